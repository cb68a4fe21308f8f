#include "tests/app/teams/teams_fixture.h"
#include "tests/support/screen_shots.h"

#include "app/teams/desktop/team_filter_drawer.h"
#include "app/teams/desktop/teams_screen_desktop.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

Team teamsScreenTeam(qint64 id, const QString &type, int willing, int notStarted, const QString &company = {})
{
    Team team;
    team.id = id;
    team.userType = type;
    team.businessName = company;
    team.statusCounts = {willing, notStarted, 0};
    return team;
}

QList<qint64> teamsScreenIds(const QList<Team> &rows)
{
    QList<qint64> ids;
    for (const Team &row : rows)
        ids.append(row.id);
    return ids;
}

void teamsScreenShot(QWidget *window, const QString &name)
{
    saveShot(*window, u"f33"_s, name);
}

} // namespace

TEST(TeamsDesktopRules, AdminBadgeSortingAndDates)
{
    EXPECT_TRUE(teams_desktop::isAdmin(teamsScreenTeam(1, u"Sub Admin"_s, 0, 0)));
    EXPECT_TRUE(teams_desktop::isAdmin(teamsScreenTeam(1, u"MASTER"_s, 0, 0)));
    EXPECT_FALSE(teams_desktop::isAdmin(teamsScreenTeam(1, u"Partner Manager"_s, 0, 0)));

    const QList<Team> rows{teamsScreenTeam(1, {}, 3, 3, u"beta"_s), teamsScreenTeam(2, {}, 1, 0, u"Alpha"_s),
                           teamsScreenTeam(3, {}, 2, 2, u"gamma"_s)};
    EXPECT_EQ(teamsScreenIds(teams_desktop::sortedTeams(rows, u"status"_s, true)), (QList<qint64>{2, 3, 1}));
    EXPECT_EQ(teamsScreenIds(teams_desktop::sortedTeams(rows, u"status"_s, false)), (QList<qint64>{1, 3, 2}));
    EXPECT_EQ(teamsScreenIds(teams_desktop::sortedTeams(rows, u"company"_s, true)), (QList<qint64>{2, 1, 3}));
    EXPECT_EQ(teamsScreenIds(teams_desktop::sortedTeams(rows, QString(), true)), (QList<qint64>{1, 2, 3}));

    EXPECT_EQ(teams_desktop::createdText(QString()), u"—"_s);
    EXPECT_EQ(teams_desktop::createdText(u"soon"_s), u"soon"_s);
    EXPECT_EQ(teams_desktop::createdText(u"2026-03-05T12:00:00"_s), u"05/03/2026"_s);
}

TEST_F(TeamsWindowTest, PagesOverLoadedRowsAndKeepsTheFirstRowOnSizeChange)
{
    auto *page = new TeamsScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    TeamsController &controller = platform::Locator::instance().find<TeamsController>();
    ASSERT_TRUE(waitUntil([&] { return controller.teams.size() == 20 && !controller.isLoading(); }));
    TeamsTabBase *members = page->tab(0);
    EXPECT_EQ(members->shownState(), u"table"_s);
    teamsScreenShot(window.get(), u"teams_members.png"_s);

    members->choosePage(3);
    ASSERT_TRUE(waitUntil([&] { return controller.teams.size() == 45 && !controller.isLoadingMore(); }));
    EXPECT_EQ(members->shownIds(), (QList<qint64>{41, 42, 43, 44, 45}));
    members->choosePageSize(50);
    EXPECT_EQ(members->page(), 1);
    EXPECT_EQ(members->shownIds().size(), 45);

    // A page past the loaded rows, with the server run out.
    members->choosePageSize(20);
    members->choosePage(4);
    EXPECT_EQ(members->shownState(), u"empty"_s);
    EXPECT_EQ(members->emptyText(), u"No teams on this page"_s);
}

TEST_F(TeamsWindowTest, HeaderBoxActsOnTheShownPageOnly)
{
    auto *page = new TeamsScreenDesktop;
    window->layout()->addWidget(page);
    TeamsController &controller = platform::Locator::instance().find<TeamsController>();
    ASSERT_TRUE(waitUntil([&] { return controller.teams.size() == 20 && !controller.isLoading(); }));
    TeamsTabBase *members = page->tab(0);
    for (qint64 id : {1, 2, 3})
        controller.toggleTeamSelection(id);
    members->choosePage(2);
    ASSERT_TRUE(waitUntil([&] { return controller.teams.size() == 40 && !controller.isLoadingMore(); }));
    members->toggleAllShown();
    EXPECT_EQ(controller.selectedTeamIds.size(), 23);
    members->toggleAllShown();
    EXPECT_EQ(controller.selectedTeamIds(), (QList<qint64>{1, 2, 3}));
}

TEST_F(TeamsWindowTest, RolesTabShowsTheRoles)
{
    QJsonArray results;
    for (const auto &name : {u"admin"_s, u"Sales"_s})
        results.append(QJsonObject{{u"id"_s, int(results.size() + 1)}, {u"name"_s, name}});
    backend.answer("GET", u"/group/"_s,
                   loopback::Answer::json(QJsonObject{{u"count"_s, 2}, {u"results"_s, results}}));
    auto *page = new TeamsScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    page->switchTab(1);
    RolesController &roles = platform::Locator::instance().find<RolesController>();
    ASSERT_TRUE(waitUntil([&] { return roles.roles.size() == 2 && !roles.isLoading(); }));
    EXPECT_EQ(page->tab(1)->shownState(), u"table"_s);
    page->tab(1)->toggleAllShown();
    EXPECT_EQ(roles.selectedRoleIds(), QList<qint64>{2}); // the system role stays out
    teamsScreenShot(window.get(), u"teams_roles.png"_s);
}

TEST_F(TeamsWindowTest, FilterDrawerAppliesAndClears)
{
    auto *page = new TeamsScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    TeamsController &controller = platform::Locator::instance().find<TeamsController>();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && controller.teams.size() == 20; }));
    page->tab(0)->choosePage(2);
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingMore(); }));

    auto drawer = showTeamFilterDrawerDesktop(page);
    TeamFilterBody *body = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (body = window->findChild<TeamFilterBody *>()) != nullptr; }));
    controller.filterNameController.set(u"Ada"_s);
    controller.selectedCountries.set(u"India,Kenya"_s);
    saveShot(*window, u"f33"_s, u"teams_filter_drawer"_s);
    runTask(body->apply());
    EXPECT_EQ(listRequests().last().queryValue(u"contact_person"_s), u"Ada"_s);
    EXPECT_EQ(listRequests().last().queryValue(u"country"_s), u"India,Kenya"_s);
    EXPECT_EQ(controller.appliedFilters.size(), 3);
    EXPECT_EQ(page->tab(0)->page(), 1);

    EXPECT_EQ(TeamFilterBody::staticOptions({u"Indigo"_s, u"Blue"_s, u"WIND"_s}, 1, u"ind"_s),
              (QStringList{u"Indigo"_s, u"WIND"_s}));
    EXPECT_TRUE(TeamFilterBody::staticOptions({u"Indigo"_s}, 2, {}).isEmpty());
}
