/*
 * Serves two parallel option lists through one flag, where true means call status and false means
 * call remark. Reads come from the lists HomeController holds in memory. Adding goes through
 * SubCategoryController and its form, after which HomeController fetches the affected list again
 * so that later reads can show the new option.
 */
#include "app/contact_screens/call_field_options.h"

#include "app/auth/access/access_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/lists/customization/customization_category.h"
#include "app/lists/customization/sub_category_controller.h"
#include "app/lists/customization/ui/small/sub_category_item_add.h"

#include "platform/locator/locator.h"

#include <QPointer>

using namespace Qt::StringLiterals;

QString call_fields::label(bool isStatus)
{
    return isStatus ? u"Call Status"_s : u"Call Remark"_s;
}

QList<DropdownOptionModel> call_fields::options(bool isStatus)
{
    auto *home = platform::Locator::instance().tryFind<HomeController>();
    if (!home)
        return {};
    return isStatus ? home->callStatusOptions.values() : home->callRemarkOptions.values();
}

bool call_fields::addAllowed()
{
    return AccessController::ensureRegistered().role() == UserRole::admin;
}

QCoro::Task<void> call_fields::addOption(QWidget *context, bool isStatus)
{
    // The widget may be destroyed while the options load, so it is held weakly and checked before
    // the form is opened over it.
    QPointer<QWidget> alive(context);
    const CustomizationSubCategory sub =
        isStatus ? CustomizationSubCategory::callStatus : CustomizationSubCategory::callRemark;
    SubCategoryController &options = SubCategoryController::ensureRegistered();
    auto loading = options.loadData(sub, CustomizationCategory::contacts);
    co_await loading;
    if (!alive)
        co_return;
    auto showing = SubCategoryItemAdd::show(alive, sub);
    co_await showing;
    // Looked up only after the form has closed, so no pointer is kept across the wait. The reload
    // runs whether or not an option was added, because the form's result is not examined.
    if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
        auto reloading = isStatus ? home->fetchCallStatusFromApi() : home->fetchCallRemarkFromApi();
        co_await reloading;
    }
}
