/*
 * Registers the partner controllers and makes the partner pages reachable, in the desktop shell by
 * page id and in the app by route path. Each page factory passes through one role check, so a user
 * without access gets a short notice in place of the page. The check runs when a page is built,
 * not at registration, so registering does not depend on who is signed in.
 */
#include "app/partners/partners_feature.h"

#include "app/auth/access/access_controller.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"
#include "app/partners/desktop/add_partner_screen_desktop.h"
#include "app/partners/desktop/partner_list_detail_screen_desktop.h"
#include "app/partners/desktop/partner_profile_screen_desktop.h"
#include "app/partners/desktop/partners_screen_desktop.h"
#include "app/partners/partner_list_controllers.h"
#include "app/partners/partners_controller.h"
#include "app/partners/small/add_partner_screen.h"
#include "app/partners/small/partner_associated_source.h"
#include "app/partners/small/partners_screen.h"

#include <QLabel>

#include <functional>

using namespace Qt::StringLiterals;

bool partnersAllowed()
{
    return AccessController::ensureRegistered().canManagePartners();
}

namespace {

// The partner pages for the roles the sidebar offers them to; others get a
// page saying so (the server stays the authority).
QWidget *partnersPageOr(const std::function<QWidget *()> &build)
{
    // The role is tested before build runs, so a denied user's page is not constructed at all and
    // starts no loading. The label has no parent here, like the pages themselves, so its owner is
    // whoever asked for it.
    if (partnersAllowed())
        return build();
    auto *denied = new QLabel(u"Partners are not available for your role"_s);
    denied->setObjectName(u"partnersDenied"_s);
    denied->setAlignment(Qt::AlignCenter);
    denied->setStyleSheet(u"color:#64748B;font-size:14px;"_s);
    return denied;
}

} // namespace

void registerPartnersFeature()
{
    DependencyCatalog::provide<PartnersController>();
    DependencyCatalog::provide<PartnerListController>();
    registerPartnerAssociatedSource();
    ShellPages::registerPage(PartnersScreenDesktop::kPageId, [](const QVariantMap &) {
        return partnersPageOr([] { return new PartnersScreenDesktop; });
    });
    ShellPages::registerPage(AddPartnerScreenDesktop::kPageId, [](const QVariantMap &) {
        return partnersPageOr([] { return new AddPartnerScreenDesktop; });
    });
    ShellPages::registerPage(PartnerProfileScreenDesktop::kPageId, [](const QVariantMap &args) {
        // toLongLong gives 0 for a missing or non-numeric argument, so the page can be built with
        // id 0.
        const qint64 id = args.value(u"partnerId"_s).toLongLong();
        return partnersPageOr([id] { return new PartnerProfileScreenDesktop(id); });
    });
    AppPages::registerPage(u"/partners"_s, [](const QVariantMap &) {
        return partnersPageOr([] { return new PartnersScreen; });
    });
    AppPages::registerPage(u"/add-new-partner"_s, [](const QVariantMap &args) {
        // The whole argument map is passed on, because the form itself decides from it between
        // adding and editing.
        return partnersPageOr([args] { return new AddPartnerScreen(args); });
    });
    ShellPages::registerPage(PartnerListDetailScreenDesktop::kPageId, [](const QVariantMap &args) {
        const qint64 id = args.value(u"listId"_s).toLongLong();
        return partnersPageOr([id] { return new PartnerListDetailScreenDesktop(id); });
    });
}
