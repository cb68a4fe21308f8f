/*
 * Makes the invitations controller available and registers its pages: two desktop pages under
 * their page ids and the small-screen one under a route. The three builders go through
 * invitationsPageOr, which asks for the role when a page is built, not at registration, so a role
 * that changes later counts for the next page built.
 */
#include "app/invitations/invitations_feature.h"

#include "app/auth/access/access_controller.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"
#include "app/invitations/desktop/invites_screen_desktop.h"
#include "app/invitations/desktop/send_invite_screen_desktop.h"
#include "app/invitations/invites_controller.h"
#include "app/invitations/mobile/invites_screen.h"

#include <QLabel>

using namespace Qt::StringLiterals;

bool invitationsAllowed()
{
    const UserRole role = AccessController::ensureRegistered().role();
    return role == UserRole::partner || role == UserRole::masterAdmin || role == UserRole::admin;
}

namespace {

// The invitation pages for the roles the sidebar offers them to; others get
// a page saying so.
QWidget *invitationsPageOr(std::function<QWidget *()> build)
{
    // The screen arrives as a function, not as a finished widget, so a refused role never
    // constructs it.
    if (invitationsAllowed())
        return build();
    auto *denied = new QLabel(u"Invitations are not available for your role"_s);
    denied->setObjectName(u"invitationsDenied"_s);
    denied->setAlignment(Qt::AlignCenter);
    denied->setStyleSheet(u"color:#64748B;font-size:14px;"_s);
    return denied;
}

} // namespace

void registerInvitationsFeature()
{
    // Provided ahead of the pages, whose screens work with this controller.
    DependencyCatalog::provide<InvitesController>();
    ShellPages::registerPage(InvitesScreenDesktop::kPageId, [](const QVariantMap &) {
        return invitationsPageOr([] { return new InvitesScreenDesktop; });
    });
    ShellPages::registerPage(SendInviteScreenDesktop::kPageId, [](const QVariantMap &) {
        return invitationsPageOr([] { return new SendInviteScreenDesktop; });
    });
    AppPages::registerPage(u"/invites"_s, [](const QVariantMap &) {
        return invitationsPageOr([] { return new InvitesScreen; });
    });
}
