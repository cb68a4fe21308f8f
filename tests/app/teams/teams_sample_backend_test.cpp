// The teams data against the sample backend's seeded members, roles and
// permission catalogue: what a user of scripts/run works with.

#include "tests/app/core/sample_backend_fixture.h"
#include "tests/app/teams/teams_fixture.h"

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Runs the plain teams fixture, which has no window, against the seeded sample backend. The
// numbers in the tests are therefore those of the seed data and change with it.
class TeamsSampleBackendTest : public OnSampleBackend<TeamsTest>
{
};

} // namespace

TEST_F(TeamsSampleBackendTest, MembersPageSearchEditAndLeads)
{
    TeamsController controller;
    // The first call brings 20 of the 35 members; the call with true adds the other 15 to them
    // instead of replacing them, after which nothing more is left.
    runTask(controller.fetchTeams());
    EXPECT_EQ(controller.teams.size(), 20);
    EXPECT_EQ(controller.totalCount(), 35);
    runTask(controller.fetchTeams(true));
    EXPECT_EQ(controller.teams.size(), 35);
    EXPECT_FALSE(controller.hasMore());

    controller.selectedCountries.set(u"Kenya"_s);
    runTask(controller.applyTeamFilters());
    // Without this check the loop would pass on an empty list and prove nothing about the filter.
    ASSERT_FALSE(controller.teams.isEmpty());
    for (const Team &team : controller.teams())
        EXPECT_EQ(team.country, u"Kenya"_s);
    controller.clearTeamFilter();
    // The clearing is not run as a task here, so its reload has to be waited for. A size of 20
    // means the unfiltered list is back at its first page.
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && controller.teams.size() == 20; }));

    const qint64 first = 501;
    runTask(controller.fetchTeamById(first));
    ASSERT_TRUE(controller.teamDetails());
    // The form is filled from the loaded member first, so that the save changes the city and sends
    // the other fields as they were.
    controller.prefillFromTeamDetail(*controller.teamDetails());
    controller.cityController.set(u"Nairobi"_s);
    EXPECT_TRUE(runTask(controller.saveTeam(first)));

    runTask(controller.fetchAssignedLeads(first));
    ASSERT_FALSE(controller.assignedLeads.isEmpty());
    // Taken before the removal and compared after a fresh fetch, so the lower count comes from the
    // backend.
    const int before = controller.assignedLeadsCount();
    EXPECT_TRUE(runTask(controller.unassignLeadFromTeam(controller.assignedLeads[0].id, first)));
    runTask(controller.fetchAssignedLeads(first));
    EXPECT_EQ(controller.assignedLeadsCount(), before - 1);

    // One member moves to the partners, which takes the total from 35 to 34.
    controller.toggleTeamSelection(controller.teams[0].id);
    EXPECT_TRUE(runTask(controller.moveToPartners()));
    runTask(controller.refreshTeams());
    EXPECT_EQ(controller.totalCount(), 34);
}

TEST_F(TeamsSampleBackendTest, RolesCreateEditAndDelete)
{
    RolesController controller;
    EXPECT_TRUE(runTask(controller.fetchAllPermissions()).ok());
    EXPECT_EQ(controller.availablePermissions.size(), 32 * 4);
    runTask(controller.fetchRoles());
    EXPECT_EQ(controller.totalCount(), 7);

    controller.clearRoleForm();
    controller.roleNameController.set(u"Outreach"_s);
    controller.togglePermission(u"Campaign Execution"_s, u"view"_s);
    EXPECT_TRUE(runTask(controller.saveRole()));
    // Kept as a copy, because the saves and the deletion below change the controller's list. The
    // new role is expected at its front.
    const RoleModel created = controller.roles[0];
    EXPECT_EQ(created.name, u"Outreach"_s);
    ASSERT_EQ(created.permissions.size(), 1);

    controller.prefillFromRoleDetail(created);
    EXPECT_TRUE(controller.isPermissionSet(u"Campaign Execution"_s, u"view"_s));
    controller.togglePermission(u"Tag"_s, u"delete"_s);
    // With an id the save edits that role instead of creating one. The prefilled permission and
    // the newly toggled one make two.
    EXPECT_TRUE(runTask(controller.saveRole(created.id)));
    EXPECT_EQ(controller.roles[0].permissions.size(), 2);

    controller.toggleRoleSelection(created.id);
    controller.toggleRoleSelection(1); // "admin": never selected
    EXPECT_TRUE(runTask(controller.deleteSelectedRoles()));
    // Seven seeded roles and the created one made eight; only the created one goes, so "admin" is
    // still among the seven.
    EXPECT_EQ(controller.roles.size(), 7);
}
