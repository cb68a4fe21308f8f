#include "app/business/business_feature.h"

#include "app/auth/access/access_controller.h"
#include "app/business/business_controller.h"
#include "app/business/business_list_controllers.h"
#include "app/business/desktop/add_business_screen_desktop.h"
#include "app/business/desktop/business_profile_screen_desktop.h"
#include "app/business/desktop/business_screen_desktop.h"
#include "app/business/small/associated_builtin_sources.h"
#include "app/business/small/add_business_screen.h"
#include "app/business/small/associated_detail_screen.h"
#include "app/business/small/business_screen.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"

#include <QLabel>

using namespace Qt::StringLiterals;

bool businessAllowed()
{
    return AccessController::ensureRegistered().isMasterAdmin();
}

QWidget *businessPageOr(const std::function<QWidget *()> &build)
{
    if (businessAllowed())
        return build();
    auto *denied = new QLabel(u"Business accounts are not available for your role"_s);
    denied->setObjectName(u"businessDenied"_s);
    denied->setAlignment(Qt::AlignCenter);
    denied->setStyleSheet(u"color:#64748B;font-size:14px;"_s);
    return denied;
}

void registerBusinessFeature()
{
    registerBuiltinAssociatedSources();
    // The three profile routes share one page; the business one is for the
    // master admin, like the rest of the business pages.
    AppPages::registerPage(u"/business-profile"_s, [](const QVariantMap &args) {
        return businessPageOr([args] { return new AssociatedDetailScreen(args, u"/business-profile"_s); });
    });
    AppPages::registerPage(u"/business"_s, [](const QVariantMap &) {
        return businessPageOr([] { return new BusinessScreen; });
    });
    AppPages::registerPage(u"/add-new-business"_s, [](const QVariantMap &args) {
        return businessPageOr([args] { return new AddBusinessScreen(args); });
    });
    AppPages::registerPage(u"/partner-profile"_s, [](const QVariantMap &args) {
        return new AssociatedDetailScreen(args, u"/partner-profile"_s);
    });
    AppPages::registerPage(u"/team-profile"_s, [](const QVariantMap &args) {
        return new AssociatedDetailScreen(args, u"/team-profile"_s);
    });
    DependencyCatalog::provide<BusinessController>();
    DependencyCatalog::provide<BusinessListController>();
    ShellPages::registerPage(BusinessScreenDesktop::kPageId, [](const QVariantMap &) {
        return businessPageOr([] { return new BusinessScreenDesktop; });
    });
    ShellPages::registerPage(AddBusinessScreenDesktop::kPageId, [](const QVariantMap &) {
        return businessPageOr([] { return new AddBusinessScreenDesktop; });
    });
    ShellPages::registerPage(BusinessProfileScreenDesktop::kPageId, [](const QVariantMap &args) {
        const qint64 id = args.value(u"id"_s).toLongLong();
        return businessPageOr([id] { return new BusinessProfileScreenDesktop(id); });
    });
}
