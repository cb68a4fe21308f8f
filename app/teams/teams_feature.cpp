/*
 * Registers the teams and roles pages with two registries, ShellPages for the desktop pages and
 * AppPages for the ones with an address, and puts a role check in front of them.
 * registerTeamsFeature provides the two controllers and stores one builder lambda per page, so no
 * page exists until its builder runs. The builder goes through teamsPageOr, which asks
 * teamsAllowed at that moment and returns either the real page or a notice. A change of role
 * therefore counts from the next page built, without registering again.
 */
#include "app/teams/teams_feature.h"

#include "app/auth/access/access_controller.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"
#include "app/teams/desktop/add_team_member_screen_desktop.h"
#include "app/teams/desktop/role_profile_screen_desktop.h"
#include "app/teams/desktop/team_profile_screen_desktop.h"
#include "app/teams/desktop/teams_screen_desktop.h"
#include "app/teams/mobile/add_edit_role_screen.h"
#include "app/teams/mobile/add_team_screen.h"
#include "app/teams/mobile/roles_tab.h"
#include "app/teams/mobile/teams_screen.h"
#include "app/teams/performance/team_performance_screen.h"
#include "app/teams/performance/team_performance_screen_desktop.h"
#include "app/teams/roles_controller.h"
#include "app/teams/teams_controller.h"

#include <QLabel>

using namespace Qt::StringLiterals;

bool teamsAllowed()
{
    return AccessController::ensureRegistered().canViewDashboard();
}

namespace {

// The teams pages for the roles the sidebar offers them to; others get a
// page saying so.
QWidget *teamsPageOr(const std::function<QWidget *()> &build)
{
    // build runs after the check has passed, so for a denied role the page's constructor does not
    // run at all. The label below has no parent and is the caller's to place and own.
    if (teamsAllowed())
        return build();
    auto *denied = new QLabel(u"Teams are not available for your role"_s);
    denied->setObjectName(u"teamsDenied"_s);
    denied->setAlignment(Qt::AlignCenter);
    denied->setStyleSheet(u"color:#64748B;font-size:14px;"_s);
    return denied;
}

} // namespace

void registerTeamsFeature()
{
    DependencyCatalog::provide<TeamsController>();
    DependencyCatalog::provide<RolesController>();
    ShellPages::registerPage(TeamsScreenDesktop::kPageId, [](const QVariantMap &) {
        return teamsPageOr([] { return new TeamsScreenDesktop; });
    });
    ShellPages::registerPage(AddTeamMemberScreenDesktop::kPageId, [](const QVariantMap &) {
        return teamsPageOr([] { return new AddTeamMemberScreenDesktop; });
    });
    ShellPages::registerPage(TeamProfileScreenDesktop::kPageId, [](const QVariantMap &args) {
        // A missing or non-numeric memberId comes out as 0, and the page is still built with it.
        // The string "42" and the number 42 both give 42.
        const qint64 id = args.value(u"memberId"_s).toLongLong();
        return teamsPageOr([id] { return new TeamProfileScreenDesktop(id); });
    });
    ShellPages::registerPage(RoleProfileScreenDesktop::kPageId, [](const QVariantMap &args) {
        const qint64 id = args.value(u"id"_s).toLongLong();
        // An absent flag reads as false, so a caller that wants edit mode has to pass it.
        const bool editing = args.value(u"isEditMode"_s).toBool();
        return teamsPageOr([id, editing] { return new RoleProfileScreenDesktop(id, editing); });
    });
    ShellPages::registerPage(TeamPerformanceScreenDesktop::kPageId, [](const QVariantMap &) {
        return teamsPageOr([] { return new TeamPerformanceScreenDesktop; });
    });
    AppPages::registerPage(
        u"/team-performance"_s,
        [](const QVariantMap &) { return teamsPageOr([] { return new TeamPerformanceScreen; }); },
        [](const QVariantMap &) {
            // Repeats the check of the page builder: a denied role gets the plain label, which has
            // no use for the page's dependencies.
            if (teamsAllowed())
                TeamPerformanceBinding::dependencies();
        });
    AppPages::registerPage(u"/teams"_s, [](const QVariantMap &) {
        return teamsPageOr([] { return new TeamsScreen; });
    });
    AppPages::registerPage(u"/add-new-team"_s, [](const QVariantMap &args) {
        return teamsPageOr([args] { return new AddTeamScreen(args); });
    });
    AppPages::registerPage(u"/role-detail"_s, [](const QVariantMap &args) {
        return teamsPageOr([args] { return new RoleDetailScreen(args); });
    });
    AppPages::registerPage(u"/add-edit-role"_s, [](const QVariantMap &args) {
        return teamsPageOr([args] { return new AddEditRoleScreen(args); });
    });
}
