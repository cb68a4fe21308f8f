#include "app/lists/controls/lists_sheets_feature.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/lists/controls/success_screen.h"
#include "app/lists/customization/sub_category_controller.h"
#include "app/lists/customization/customization_category.h"
#include "app/lists/customization/ui/small/sub_category_item_add.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/priority_dropdown.h"

#include <QPointer>

#include <optional>

namespace {

// The option chips of the forms name their list by its value name
// ("leadStage") or its full text ("CustomizationSubCategory.leadStage").
std::optional<CustomizationSubCategory> subCategoryNamed(const QString &name)
{
    for (CustomizationSubCategory sub : CustomizationSubCategoryExt::all()) {
        if (name == CustomizationSubCategoryExt::name(sub) || name == CustomizationSubCategoryExt::text(sub))
            return sub;
    }
    return std::nullopt;
}

} // namespace

void registerListsSheetsFeature()
{
    // The inline "Add" entry of option chips opens the option form of that
    // list, for the roles that may change option lists.
    PriorityDropdown::setAddAllowed(&SubCategoryController::mayChangeOptionLists);
    PriorityDropdown::setAddOptionOpener(
        [](QWidget *anchor, const QString &, const QString &subCategory) -> QCoro::Task<> {
            const std::optional<CustomizationSubCategory> sub = subCategoryNamed(subCategory);
            if (!sub) {
                qWarning("OPTIONS => no option list named %s", qPrintable(subCategory));
                co_return;
            }
            // The shared controller may hold any list (the last one a page
            // showed): the add sheet works on this one, loaded first.
            QPointer<QWidget> alive(anchor);
            SubCategoryController &options = SubCategoryController::ensureRegistered();
            auto loading = options.loadData(*sub, CustomizationSubCategoryExt::module(*sub));
            co_await loading;
            if (!alive)
                co_return;
            auto showing = SubCategoryItemAdd::show(alive, *sub);
            co_await showing;
        });
    // The initial binding registers it lazily for the whole run.
    DependencyCatalog::provide<SubCategoryController>();
    AppPages::registerPage(QStringLiteral("/success"),
                           [](const QVariantMap &args) { return new SuccessScreen(args); });
    CustomBottomSheet::installAsMultiSelectSheet();
}
