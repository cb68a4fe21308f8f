/*
 * Drives the desktop teams screen against the loopback backend, from its sorting and date rules up
 * to clicks on table icons. Most tests add the screen to the fixture's window, find the controller
 * it works with through the locator, wait for the first load, and then act on a tab and compare
 * its shown state with the controller's rows. Loading is asynchronous, so an action is followed by
 * a wait on both the loading flag and the expected result. Where the number of requests matters,
 * the recorded ones are cleared just before the action.
 */
#include "tests/app/teams/teams_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "app/lists/table/dt_frozen_table_shell.h"

#include "app/teams/desktop/team_filter_drawer.h"
#include "app/teams/desktop/teams_screen_desktop.h"

#include "app/core/desktop_nav_controller.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/filters/multi_select_picker_dialog.h"
#include "app/lists/table/dt_table_delegate.h"

#include <QTableView>

#include <QDir>

using namespace Qt::StringLiterals;

namespace {

// A row with only the fields the rules look at. The third status count is fixed at 0, so the first
// two alone decide the order by status.
Team teamsScreenTeam(qint64 id, const QString &type, int willing, int notStarted, const QString &company = {})
{
    Team team;
    team.id = id;
    team.userType = type;
    team.businessName = company;
    team.statusCounts = {willing, notStarted, 0};
    return team;
}

// Reduces rows to their ids, so that an order can be compared, and printed on failure, as a plain
// list.
QList<qint64> teamsScreenIds(const QList<Team> &rows)
{
    QList<qint64> ids;
    for (const Team &row : rows)
        ids.append(row.id);
    return ids;
}

// Keeps this file's pictures together in one folder.
void teamsScreenShot(QWidget *window, const QString &name)
{
    saveShot(*window, u"f33"_s, name);
}

} // namespace

TEST(TeamsDesktopRules, AdminBadgeSortingAndDates)
{
    // The type is matched on part of its text and whatever its case: "Sub Admin" and "MASTER" both
    // count, "Partner Manager" does not.
    EXPECT_TRUE(teams_desktop::isAdmin(teamsScreenTeam(1, u"Sub Admin"_s, 0, 0)));
    EXPECT_TRUE(teams_desktop::isAdmin(teamsScreenTeam(1, u"MASTER"_s, 0, 0)));
    EXPECT_FALSE(teams_desktop::isAdmin(teamsScreenTeam(1, u"Partner Manager"_s, 0, 0)));

    // The input order 1, 2, 3 differs from every sorted order expected below, so a sort that does
    // nothing would be noticed. By status the counts rise from row 2 (1 and 0) over row 3 (2 and
    // 2) to row 1 (3 and 3); by company the order is Alpha, beta, gamma. An empty key leaves the
    // rows as they came.
    const QList<Team> rows{teamsScreenTeam(1, {}, 3, 3, u"beta"_s), teamsScreenTeam(2, {}, 1, 0, u"Alpha"_s),
                           teamsScreenTeam(3, {}, 2, 2, u"gamma"_s)};
    EXPECT_EQ(teamsScreenIds(teams_desktop::sortedTeams(rows, u"status"_s, true)), (QList<qint64>{2, 3, 1}));
    EXPECT_EQ(teamsScreenIds(teams_desktop::sortedTeams(rows, u"status"_s, false)), (QList<qint64>{1, 3, 2}));
    EXPECT_EQ(teamsScreenIds(teams_desktop::sortedTeams(rows, u"company"_s, true)), (QList<qint64>{2, 1, 3}));
    EXPECT_EQ(teamsScreenIds(teams_desktop::sortedTeams(rows, QString(), true)), (QList<qint64>{1, 2, 3}));

    // No date gives a dash, a text that is no date is shown as it is, and an ISO date is written
    // day first: 2026-03-05 becomes 05/03/2026.
    EXPECT_EQ(teams_desktop::createdText(QString()), u"—"_s);
    EXPECT_EQ(teams_desktop::createdText(u"soon"_s), u"soon"_s);
    EXPECT_EQ(teams_desktop::createdText(u"2026-03-05T12:00:00"_s), u"05/03/2026"_s);
}

// The table pages over the rows the controller has loaded and fetches more only when a chosen page
// needs them. The backend has 45 members.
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

    // Page 3 starts at the 41st row while only 20 are loaded, so pages 2 and 3 both have to come
    // in. The last page is then a short one, with ids 41 to 45.
    members->choosePage(3);
    ASSERT_TRUE(waitUntil([&] { return controller.teams.size() == 45 && !controller.isLoadingMore(); }));
    EXPECT_EQ(members->shownIds(), (QList<qint64>{41, 42, 43, 44, 45}));
    // The first row shown was number 41, at index 40. With 50 rows a page, 40 / 50 is 0, so that
    // row now lies on page 1, together with all the others.
    members->choosePageSize(50);
    EXPECT_EQ(members->page(), 1);
    EXPECT_EQ(members->shownIds().size(), 45);

    // A page past the loaded rows, with the server run out.
    members->choosePageSize(20);
    // With 20 rows a page, page 4 would start at index 60, past the 45 rows there are. The tab
    // says so instead of showing an error or jumping back.
    members->choosePage(4);
    EXPECT_EQ(members->shownState(), u"empty"_s);
    EXPECT_EQ(members->emptyText(), u"No teams on this page"_s);
}

// The members' table keeps the reader's place when it is refreshed and the
// answer has one member more.
TEST_F(TeamsWindowTest, MembersTableKeepsTheReadersPlaceAcrossARefresh)
{
    window->resize(1280, 560);
    auto *page = new TeamsScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    TeamsController &controller = platform::Locator::instance().find<TeamsController>();
    ASSERT_TRUE(waitUntil([&] { return controller.teams.size() == 20 && !controller.isLoading(); }));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                // `members` refers to the row count the backend serves from, so
                                // raising it changes the next answer but not the rows already
                                // shown. The assertions inside this callback leave only the
                                // callback when they fail, not the test.
                                ++members;
                                ASSERT_TRUE(clickShownRefresh(page));
                                ASSERT_TRUE(waitUntil([&] { return !controller.isLoading(); }));
                            }}));
}

// The header box selects or clears the rows of the shown page, and a selection made on another
// page must survive both.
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
    // The 3 rows chosen on page 1 and the 20 of page 2 make 23. The second press takes away the 20
    // and leaves ids 1, 2 and 3.
    EXPECT_EQ(controller.selectedTeamIds.size(), 23);
    members->toggleAllShown();
    EXPECT_EQ(controller.selectedTeamIds(), (QList<qint64>{1, 2, 3}));
}

TEST_F(TeamsWindowTest, RolesTabShowsTheRoles)
{
    QJsonArray results;
    // The ids follow the position in the list: "admin" gets 1 and "Sales" gets 2.
    for (const auto &name : {u"admin"_s, u"Sales"_s})
        results.append(QJsonObject{{u"id"_s, int(results.size() + 1)}, {u"name"_s, name}});
    // Set before the page is made, so the roles' first load already meets these two.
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
    // The role table is one plain table: no rule stands after the name
    // column (the member table keeps its rule).
    QCoreApplication::processEvents();
    // The options alone would not show a line that is still painted, so the table is also drawn to
    // an image and looked at. The events handled above let the layout settle before that.
    auto *shell = page->tab(1)->findChild<DtFrozenTableShell *>();
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->options().divider);
    const QImage table = shell->grab().toImage();
    // The point just past the right edge of the frozen columns, 60 pixels down, in the shell's own
    // coordinates. This is where a rule between the two views would stand; the pixel there must
    // not have the rule's colour.
    const QPoint edge = shell->frozenView()->mapTo(shell, QPoint(shell->frozenView()->width(), 60));
    EXPECT_NE(QColor(table.pixel(edge)), QColor(QRgb(0xFFE2E8F0))) << "no rule after the name column";
}

TEST_F(TeamsWindowTest, FilterDrawerAppliesAndClears)
{
    auto *page = new TeamsScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    TeamsController &controller = platform::Locator::instance().find<TeamsController>();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && controller.teams.size() == 20; }));
    // Moves off page 1 first, so that the return to page 1 after applying can be seen.
    page->tab(0)->choosePage(2);
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingMore(); }));

    auto drawer = showTeamFilterDrawerDesktop(page);
    TeamFilterBody *body = nullptr;
    // The drawer's body is looked up anew at each try and kept once it appears, since it may not
    // exist as soon as the call above returns.
    ASSERT_TRUE(waitUntil([&] { return (body = window->findChild<TeamFilterBody *>()) != nullptr; }));
    controller.filterNameController.set(u"Ada"_s);
    controller.selectedCountries.set(u"India,Kenya"_s);
    saveSettledShot(*window, u"f33"_s, u"teams_filter_drawer"_s);
    // The values were set on the controller, not typed into the drawer; applying sends them with
    // the next list request, which is the last one recorded.
    runTask(body->apply());
    EXPECT_EQ(listRequests().last().queryValue(u"contact_person"_s), u"Ada"_s);
    EXPECT_EQ(listRequests().last().queryValue(u"country"_s), u"India,Kenya"_s);
    // The name counts as one filter and each country as one, although both countries travel in a
    // single value: Ada, India and Kenya make 3.
    EXPECT_EQ(controller.appliedFilters.size(), 3);
    EXPECT_EQ(page->tab(0)->page(), 1);

    // The search matches anywhere in the option and ignores case: "ind" finds "Indigo" and "WIND"
    // but not "Blue". The options all come on page 1, so page 2 is empty, which tells a picker
    // that there is nothing more to load.
    EXPECT_EQ(TeamFilterBody::staticOptions({u"Indigo"_s, u"Blue"_s, u"WIND"_s}, 1, u"ind"_s),
              (QStringList{u"Indigo"_s, u"WIND"_s}));
    EXPECT_TRUE(TeamFilterBody::staticOptions({u"Indigo"_s}, 2, {}).isEmpty());
}

// The drawer's Business picker shows a failed load of the business names as
// the picker's failure with Retry, never as no options.
TEST_F(TeamsWindowTest, FilterBusinessPickerShowsAFailedLoadWithRetry)
{
    // The handler reads this flag by reference on every request, so the same route first fails and
    // later succeeds without being set up again.
    bool fail = true;
    backend.handle("GET", u"/business/"_s, [&fail](const loopback::RecordedRequest &) {
        return fail ? loopback::Answer::detail(500, u"accounts down"_s)
                    : loopback::Answer::json(QJsonArray{QJsonObject{{u"id"_s, 5}, {u"business_name"_s, u"Acme Biz"_s}}});
    });
    auto *page = new TeamsScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    TeamsController &controller = platform::Locator::instance().find<TeamsController>();
    // Waits for the names' own first load too, so that its failure is already behind when the
    // picker opens.
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && !controller.isBusinessNamesLoading(); }));
    auto drawer = showTeamFilterDrawerDesktop(page);
    TeamFilterBody *body = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (body = window->findChild<TeamFilterBody *>()) != nullptr; }));
    const QList<FilterPickerBox *> rows = body->findChildren<FilterPickerBox *>();
    ASSERT_FALSE(rows.isEmpty());
    // The business picker is taken as the last of the drawer's picker boxes; a box added after it
    // would make this click open another one.
    QTest::mouseClick(rows.last()->box(), Qt::LeftButton);
    MultiSelectPickerPanel *panel = nullptr;
    // The panel has to exist before it is asked anything, hence the order of the conditions.
    // Waiting for the end of loading as well keeps a passing state from being taken for the
    // outcome.
    ASSERT_TRUE(waitUntil([&] {
        panel = window->findChild<MultiSelectPickerPanel *>();
        return panel && !panel->isLoading() && panel->showsLoadFailure();
    }));
    EXPECT_FALSE(panel->showsNoOptions());
    EXPECT_FALSE(panel->loadFailure().isEmpty());
    // Switched before the click, because the retry sends its request with that click.
    fail = false;
    QTest::mouseClick(panel->retryButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !panel->isLoading() && panel->shownLabels() == QStringList{u"Acme Biz"_s}; }));
}

namespace {

// The tab's toolbar refresh, pressed as a user does.
void teamsPressRefresh(TeamsTabBase *tab)
{
    // When the toolbar is missing, the assertion ends this helper only; the calling test goes on
    // with its failure recorded.
    auto *toolbar = tab->findChild<DtSearchToolbar *>();
    ASSERT_NE(toolbar, nullptr);
    QTest::mouseClick(toolbar->refreshButton(), Qt::LeftButton);
}

// The page numbers asked for, in the order of the requests. Comparing the whole list shows a
// surplus request as well as a wrong page. A value that is no number counts as 0.
QList<int> teamsAskedPages(const QList<loopback::RecordedRequest> &requests)
{
    QList<int> pages;
    for (const auto &request : requests)
        pages.append(request.queryValue(u"page"_s).toInt());
    return pages;
}

} // namespace

// Goes through the whole round for each kind of failure: good rows, failed refresh, second failed
// refresh, retry.
TEST_F(TeamsWindowTest, AFailedLoadShowsInTheListsPlaceAndRetryBringsTheRowsBack)
{
    struct Case {
        const char *name;
        loopback::Answer answer;
    };
    // One answer fails by its status, the other by its body, which breaks off inside a key and so
    // cannot be parsed. Both must end in the same error state, though the second still names a
    // total of 45.
    const QList<Case> cases{
        {"server error", loopback::Answer::detail(500, u"Database is down"_s)},
        {"cut body", loopback::Answer::raw(R"({"totalData":45,"results":[{"id":1,"user_na)", "application/json")},
    };
    auto *page = new TeamsScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    TeamsController &controller = platform::Locator::instance().find<TeamsController>();
    TeamsTabBase *members = page->tab(0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the good pages back, since the case before may have left another answer on the
        // route. Every case thus starts from a filled table, and the failure has rows to replace.
        servePages();
        teamsPressRefresh(members);
        ASSERT_TRUE(waitUntil([&] { return controller.teams.size() == 20 && !controller.isLoading(); }));
        EXPECT_EQ(members->footer()->totalText(), u"Total Results: 45"_s);

        backend.answer("GET", u"/partners/"_s, c.answer);
        // Cleared right before the press, so that the list of asked pages holds this refresh and
        // nothing earlier.
        backend.clearRequests();
        teamsPressRefresh(members);
        ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && members->shownState() == u"error"_s; }));
        // One request, for the first page: no later page goes ahead of it.
        EXPECT_EQ(teamsAskedPages(listRequests()), QList<int>{1});
        EXPECT_EQ(members->loadErrorPanel()->title(), u"Could not load team members"_s);
        EXPECT_FALSE(members->loadErrorPanel()->reason().isEmpty());
        // The total falls to 0 with the rows; the 45 of the earlier load must not stay beside an
        // error.
        EXPECT_EQ(members->footer()->totalText(), u"Total Results: 0"_s);
        EXPECT_TRUE(members->loadErrorPanel()->isVisible());
        teamsScreenShot(window.get(), u"teams_members_failed.png"_s);

        // A refresh of the failed list asks for its first page alone.
        backend.clearRequests();
        teamsPressRefresh(members);
        ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && members->shownState() == u"error"_s; }));
        EXPECT_EQ(teamsAskedPages(listRequests()), QList<int>{1});

        servePages();
        backend.clearRequests();
        // The retry asks for page 1 only, like a refresh, and brings back both the table and the
        // total.
        members->loadErrorPanel()->retryButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && members->shownState() == u"table"_s; }));
        EXPECT_EQ(teamsAskedPages(listRequests()), QList<int>{1});
        EXPECT_EQ(members->footer()->totalText(), u"Total Results: 45"_s);
    }
}

// A failure on a later page must neither hide the rows already loaded nor be asked for again and
// again.
TEST_F(TeamsWindowTest, AFailedLaterPageShowsTheFailureOnThatPageOnly)
{
    backend.handle("GET", u"/partners/"_s, [](const loopback::RecordedRequest &request) {
        if (request.queryValue(u"page"_s) == u"2"_s)
            return loopback::Answer::detail(502, u"Bad gateway"_s);
        // A row that is not an object and one of odd types do not keep the rest out.
        QJsonObject first = teamsPageJson(1, 20, 45);
        // The 20 good rows get two odd entries, 22 in all. The plain string is dropped, while the
        // object with wrong types is still taken as a row, so the controller ends up with 21.
        QJsonArray results = first.value(u"results"_s).toArray();
        results.insert(3, u"not a member"_s);
        results.insert(5, QJsonObject{{u"id"_s, u"x"_s}, {u"user_name"_s, QJsonArray{}}, {u"leads_count"_s, u"many"_s}});
        first.insert(u"results"_s, results);
        // A next page is named, so the controller goes on to ask for page 2, the one that fails.
        first.insert(u"next"_s, u"page=2"_s);
        return loopback::Answer::json(first);
    });
    auto *page = new TeamsScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    TeamsController &controller = platform::Locator::instance().find<TeamsController>();
    TeamsTabBase *members = page->tab(0);
    ASSERT_TRUE(waitUntil([&] { return controller.teams.size() == 21 && !controller.isLoading(); }));
    EXPECT_EQ(members->shownState(), u"table"_s);
    // The 21 rows do not fit on one page of 20, so the table shows 20 and the last one waits for
    // page 2.
    EXPECT_EQ(members->shownIds().size(), 20);

    // Page 3 can only be reached through page 2, whose load fails. The error therefore shows on
    // the chosen page, and page 2 must have been asked for exactly once.
    members->choosePage(3);
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingMore() && members->shownState() == u"error"_s; }));
    EXPECT_EQ(teamsAskedPages(listRequests()).count(2), 1);
    // The rows already in stay on their page.
    members->choosePage(1);
    EXPECT_EQ(members->shownState(), u"table"_s);
}

// Looks at the icons each role's row offers and at what a click on them opens. It needs the routes
// fixture, which signs in a master admin, so a missing icon is due to the role and not to the
// user's rights.
TEST_F(TeamsRoutesTest, BuiltInRolesOfferOnlyView)
{
    QJsonArray results;
    // The odd case and the blanks around "sub-admin" are meant: built-in roles must be known in
    // spite of them. Only "Sales", in the fourth row, is not built in.
    for (const auto &name : {u"Partner"_s, u" sub-admin "_s, u"ADMIN"_s, u"Sales"_s})
        results.append(QJsonObject{{u"id"_s, int(results.size() + 1)}, {u"name"_s, name}});
    backend.answer("GET", u"/group/"_s, loopback::Answer::json(QJsonObject{{u"count"_s, 4}, {u"results"_s, results}}));
    // Registered before the page is made and the icons are clicked; its entries are how the test
    // sees what a click has opened.
    platform::Locator::instance().put(std::make_unique<DesktopNavController>());
    auto &nav = platform::Locator::instance().find<DesktopNavController>();
    auto *page = new TeamsScreenDesktop;
    window->layout()->addWidget(page);
    page->switchTab(1);
    RolesController &roles = platform::Locator::instance().find<RolesController>();
    ASSERT_TRUE(waitUntil([&] { return roles.roles.size() == 4 && !roles.isLoading(); }));
    auto *shell = qobject_cast<DtFrozenTableShell *>(page->tab(1)->table());
    ASSERT_NE(shell, nullptr);
    DtTableModel *model = shell->model();
    // The column is found by its kind, so that a change in the order of columns does not break the
    // test. The check after the loop keeps a -1 from being used as a column.
    int actionsColumn = -1;
    for (int c = 0; c < model->columns(); ++c)
        if (model->columnInfo(c).kind == DtCellKind::Actions)
            actionsColumn = c;
    ASSERT_GE(actionsColumn, 0);
    QTableView *view = shell->scrollView();
    // A cell lists its icons as positions in the column's tooltips. Turning them into texts makes
    // the comparison depend on what is offered, not on position numbers.
    const auto iconsOf = [&](int row) {
        QStringList tips;
        for (int i : model->cellContent(row, actionsColumn).actions)
            tips.append(model->columnInfo(actionsColumn).actionTooltips.value(i));
        return tips;
    };
    // Clicks the icon at `slot`, counted among the icons this row has. The delegate needs that
    // number to place them: row 0 has one icon, row 3 has three.
    const auto clickSlot = [&](int row, int slot) {
        const QModelIndex index = model->index(row, actionsColumn);
        // Scrolled into view first, because the cell's rectangle is relative to the viewport and a
        // click outside it would not reach the icon.
        view->scrollTo(index);
        const QRect cell = view->visualRect(index);
        const int count = int(model->cellContent(row, actionsColumn).actions.size());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          DtTableDelegate::actionRect(cell, model->columnInfo(actionsColumn), slot, count).center());
    };
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(iconsOf(row), QStringList{u"View"_s}) << row;
    EXPECT_EQ(iconsOf(3), (QStringList{u"View"_s, u"Edit"_s, u"Delete"_s}));
    teamsScreenShot(window.get(), u"teams_roles_builtin.png"_s);

    // The one icon of a built-in role opens it to view.
    clickSlot(0, 0);
    ASSERT_EQ(nav.entries.size(), 1);
    EXPECT_EQ(nav.entries.values().last().title, u"Partner"_s);
    // A role of the business's own is edited from its second icon.
    clickSlot(3, 1);
    ASSERT_EQ(nav.entries.size(), 2);
    EXPECT_EQ(nav.entries.values().last().title, u"Sales"_s);
}
