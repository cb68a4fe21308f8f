#include "app/lists/controls/lists_sheets_feature.h"

#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/lists/controls/success_screen.h"
#include "app/lists/customization/sub_category_controller.h"
#include "app/lists/sheets/custom_bottom_sheet.h"

void registerListsSheetsFeature()
{
    // The initial binding registers it lazily for the whole run.
    DependencyCatalog::provide<SubCategoryController>();
    AppPages::registerPage(QStringLiteral("/success"),
                           [](const QVariantMap &args) { return new SuccessScreen(args); });
    CustomBottomSheet::installAsMultiSelectSheet();
}
