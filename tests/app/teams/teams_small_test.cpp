// "/teams" on small screens: the member tiles, selection by long press, the
// bulk delete, move and business assignment with their messages, the tab
// change ending a selection, and the filter sheet's header buttons.

#include "tests/app/teams/teams_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "tests/support/test_clock.h"
#include "tests/support/shown_text.h"

#include "app/lists/controls/small_selection_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/teams/mobile/roles_tab.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/teams/mobile/team_filter_sheet.h"
#include "app/teams/mobile/teams_screen.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/skeletons/small_list_shimmers.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using loopback::Answer;

// leadsLine is called on the type itself, so the first half needs no widget. The second half
// builds one tile on its own, without a screen or a controller.
TEST(TeamsScreenListTile, LinesAndBadge)
{
    struct Case {
        int leads, inProgress;
        QString line;
    };
    // The lead count alone decides the wording: with 0 leads the line is "No Lead" even though 3
    // are in progress, while 5 leads with 0 in progress still print both numbers.
    for (const Case &c : QList<Case>{{5, 2, u"5 Leads • 2 In Progress"_s}, {5, 0, u"5 Leads • 0 In Progress"_s}, {0, 3, u"No Lead"_s}}) {
        Team team;
        team.leadsCount = c.leads;
        team.statusCounts.inProgress = c.inProgress;
        EXPECT_EQ(TeamsScreenListTile::leadsLine(team), c.line);
    }
    Team admin;
    admin.name = u"Noor"_s;
    // Two spaces rather than an empty string, so the tile has to trim before it decides whether
    // there is an e-mail to show.
    admin.email = u"  "_s;
    admin.userType = u"admin"_s;
    TeamsScreenListTile tile({.team = admin});
    // The badge shows the user type in capitals: "admin" is stored and "ADMIN" is displayed.
    EXPECT_EQ(tile.findChild<QLabel *>(u"userTypeBadge"_s)->text(), u"ADMIN"_s);
    EXPECT_EQ(tile.findChild<QLabel *>(u"teamEmail"_s), nullptr); // a blank e-mail has no line
}

// Fixture for the tests below: a backend with five members and no roles, plus helpers to open the
// screen and read its tiles. A test that needs other data registers its own answer for the same
// path.
class TeamsSmallTest : public TeamsRoutesTest
{
protected:
    void SetUp() override
    {
        // Set before the base set-up runs, so that everything it prepares sees five. The tile
        // counts below rest on this number: 5 less 2 deleted is 3, and 5 less 1 moved is 4.
        members = 5;
        TeamsRoutesTest::SetUp();
        backend.answer("GET", u"/group/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
    }

    // Returns null when the route does not open, so callers assert on the result first. The wait
    // for the list is not checked here: if the list never comes, the screen is still returned and
    // the caller's own expectations fail.
    TeamsScreen *openTeams()
    {
        auto *screen = open<TeamsScreen>(u"/teams"_s);
        if (screen)
            (void)waitUntil([&] { return screen->memberTab()->shownState() == u"list"_s; });
        return screen;
    }

    // Reads what the list shows, not what exists: a tile that is still a child of the screen but
    // hidden is left out.
    QStringList tileIds(TeamsScreen *screen) const
    {
        QStringList ids;
        for (auto *tile : screen->findChildren<TeamsScreenListTile *>())
            if (!tile->isHidden())
                ids.append(tile->objectName());
        return ids;
    }
};

TEST_F(TeamsSmallTest, LongPressSelectsAndADeleteKeepsWhatFailed)
{
    // One answer per member, with the middle one failing, so a single bulk delete has both
    // outcomes to count and must carry on past the failure.
    backend.answer("DELETE", u"/partners/1/"_s, Answer::noContent());
    backend.answer("DELETE", u"/partners/2/"_s, Answer::detail(500, u"locked"_s));
    backend.answer("DELETE", u"/partners/3/"_s, Answer::noContent());
    TeamsScreen *screen = openTeams();
    ASSERT_NE(screen, nullptr);
    TeamsController &teams = TeamsController::findOrPut();
    TeamsMemberTab *tab = screen->memberTab();
    EXPECT_TRUE(screen->checklistButton()->isVisible());
    EXPECT_TRUE(screen->addButton()->isVisible());
    EXPECT_EQ(app_icon::iconNameOf(screen->addButton()), u"plus"_s);

    // The first long press starts selecting and ticks member 1, the second unticks it. The
    // selection is then empty with the mode still on, which is the state the next checks need.
    tab->longPressTeam(1);
    EXPECT_TRUE(teams.isSelectionMode());
    tab->longPressTeam(1); // off again, still selecting
    EXPECT_TRUE(teams.isSelectionMode());
    EXPECT_EQ(tab->selectionBar()->selectedCount()->text(), u"0 Selected"_s);
    // Selection mode alone does not enable the actions; they need at least one ticked member.
    EXPECT_FALSE(tab->bulkAssignButton()->isEnabled());
    EXPECT_FALSE(tab->moveButton()->isEnabled());
    EXPECT_FALSE(screen->addButton()->isVisible());
    // While selecting, a tap ticks a tile. Starting from an empty selection, the three taps give
    // exactly the 3 on the delete button.
    for (qint64 id : {1, 2, 3})
        tab->tapTeam(id);
    EXPECT_EQ(tab->selectionBar()->deleteButton()->text(), u"Delete (3)"_s);
    settleAnimations();
    saveShot(*window, u"f33b"_s, u"teams_small_selection"_s);

    // The delete waits for its confirmation, so the task is started and left suspended while the
    // test goes on to press the button. The tab is passed as a parameter because a coroutine keeps
    // its parameters in its own frame, whereas captures would die with the temporary lambda at the
    // end of this statement.
    [](TeamsMemberTab *tab) -> QCoro::Task<void> { co_await tab->deleteSelected(); }(tab);
    ASSERT_TRUE(pressButton(u"Delete"_s));
    ASSERT_TRUE(waitUntil([&] { return toastMessages().contains(u"2 deleted, 1 failed"_s); }));
    // Deleted members leave the selection and the failed one stays ticked, so the user can try
    // again with just that one.
    EXPECT_EQ(teams.selectedTeamIds(), QList<qint64>{2});
    // Members 1 and 3 are gone, leaving 2, 4 and 5. The count is polled because the tiles may
    // follow the message a little later.
    ASSERT_TRUE(waitUntil([&] { return tileIds(screen).size() == 3; }));

    screen->switchTab(1); // a tab change ends the selection
    EXPECT_FALSE(teams.isSelectionMode());
    screen->switchTab(0);
    // With the selection over, the search row is back where the selection bar was.
    EXPECT_TRUE(tab->showsSearch());
}

TEST_F(TeamsSmallTest, MoveAndBulkAssignSendTheSelection)
{
    backend.answer("POST", u"/partners/move_to_partners/"_s, Answer::json(QJsonObject{{u"detail"_s, u"ok"_s}}));
    backend.answer("PUT", u"/partners/bulk_assign_business/"_s, Answer::json(QJsonObject{{u"detail"_s, u"ok"_s}}));
    // The two records carry their names under different keys, "business_name" and "name"; the
    // picker must be able to label both.
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 31}, {u"business_name"_s, u"Acme"_s}},
                                                                      QJsonObject{{u"id"_s, 32}, {u"name"_s, u"Globex"_s}}}}}));
    TeamsScreen *screen = openTeams();
    ASSERT_NE(screen, nullptr);
    TeamsController &teams = TeamsController::findOrPut();
    TeamsMemberTab *tab = screen->memberTab();
    // Starts the selection with member 4 as its only entry, which is what the move then sends.
    tab->longPressTeam(4);
    for (const auto &[button, icon] : {std::pair{u"teamsBulkAssign"_s, u"assignto"_s}, {u"teamsMove"_s, u"partners_more"_s},
                                       {u"teamsChecklist"_s, u"checklist"_s}})
        EXPECT_EQ(app_icon::iconNameOf(screen->findChild<QWidget *>(button)), icon) << button.toStdString();
    // Unlike the delete, the move is run to its end here with no button pressed in between, so its
    // message and the end of the selection can be checked without waiting.
    runTask(tab->moveSelected());
    EXPECT_TRUE(toastMessages().contains(u"Teams moved to partners successfully"_s));
    EXPECT_FALSE(teams.isSelectionMode());
    ASSERT_TRUE(waitUntil([&] { return tileIds(screen).size() == 4; }));

    // The move ended selection mode, so this long press starts a new selection holding only member
    // 5.
    tab->longPressTeam(5);
    // The assignment stays suspended until the picker is confirmed, so it is started without
    // waiting for it, again with the tab as a parameter so that it lives in the coroutine's frame.
    [](TeamsMemberTab *tab) -> QCoro::Task<void> { co_await tab->bulkAssign(); }(tab);
    UnifiedPickerBottomSheet *picker = nullptr;
    // The picker is looked up anew on each poll, as it does not exist at first. Two loaded labels
    // mean that the business answer has arrived, so the rows can be clicked.
    ASSERT_TRUE(waitUntil([&] {
        picker = window->findChild<UnifiedPickerBottomSheet *>();
        return picker && picker->loadedLabels().size() == 2;
    }));
    EXPECT_EQ(picker->loadedLabels(), (QStringList{u"Acme"_s, u"Globex"_s}));
    // The row is found by the business id, not by its position; 32 is Globex, and the same id must
    // turn up in the request below.
    picker->rowFor(32)->click();
    picker->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toastMessages().contains(u"Teams assigned to business successfully"_s); }));
    // Read only after the success message, when the request has been recorded; first() needs a
    // list that is not empty.
    const QJsonObject body = backend.requestsTo("PUT", u"/partners/bulk_assign_business/"_s).first().jsonObject();
    // The ids go out as an array even when one business is chosen.
    EXPECT_EQ(body.value(u"business_ids"_s).toArray(), QJsonArray{32});
    EXPECT_FALSE(teams.isSelectionMode());
}

TEST_F(TeamsSmallTest, BusinessPagesEncodeTheSearch)
{
    // The answer is a bare array instead of an object with "results", and its record has no name
    // at all. The controller must accept that shape and fall back to "Unknown".
    backend.answer("GET", u"/business/"_s, Answer::json(QJsonArray{QJsonObject{{u"id"_s, 3}}}));
    TeamsController &teams = TeamsController::findOrPut();
    // The pages asked for, apart from the names the controller loads at start.
    const auto pagesAsked = [&] {
        QStringList queries;
        // The raw query is compared rather than decoded values, as only the raw text shows how the
        // search was encoded.
        for (const auto &request : backend.requestsTo("GET", u"/business/"_s))
            if (request.rawQuery.contains(u"page="_s))
                queries.append(request.rawQuery);
        return queries;
    };
    // The search has blanks at both ends and one inside: the outer ones are trimmed and the inner
    // one becomes %20, so " a b " is sent as "a%20b".
    const QList<TeamBusinessPick> picks = runTask(teams.fetchBusinessPage(2, u" a b "_s)).value();
    ASSERT_EQ(picks.size(), 1);
    EXPECT_EQ(picks.first().name, u"Unknown"_s);
    (void)runTask(teams.fetchBusinessPage(1, QString())).value();
    // An empty search leaves the parameter out altogether instead of sending "search=" with no
    // value. The order of the list is the order of the two calls above.
    EXPECT_EQ(pagesAsked(), (QStringList{u"ordering=-createdAt&page=2&page_size=20&search=a%20b"_s,
                                         u"ordering=-createdAt&page=1&page_size=20"_s}));
}

TEST_F(TeamsSmallTest, FilterSheetButtonsFollowTheChanges)
{
    TeamsController &teams = TeamsController::findOrPut();
    // The controller's first load must be over, or it could blur the request count and the loading
    // waits further down.
    ASSERT_TRUE(waitUntil([&] { return !teams.isLoading(); }));
    // Puts the flag in a known state before the sheet is built, so that both buttons start
    // disabled and only the typing can enable them.
    teams.hasFilterChanges.set(false);
    TeamFilterSheet sheet;
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
    EXPECT_FALSE(sheet.clearButton()->isEnabled());
    // Real key presses go through the field's own change handling, which is what has to raise the
    // flag; the test does not set it by hand.
    QTest::keyClicks(sheet.field(u"Name"_s), u"n"_s);
    EXPECT_TRUE(sheet.applyButton()->isEnabled());
    EXPECT_TRUE(sheet.clearButton()->isEnabled());
    // While the filters apply, "Apply" shows a spinner in place of its text.
    teams.isApplyingFilters.set(true);
    EXPECT_NE(buttonSpinner(sheet.applyButton()), nullptr);
    // The unsaved change is still there, but a running apply disables the button so that it cannot
    // be started twice.
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
    teams.isApplyingFilters.set(false);
    EXPECT_EQ(buttonSpinner(sheet.applyButton()), nullptr);
    EXPECT_EQ(sheet.applyButton()->text(), u"Apply"_s);
    // Counted right before the clearing, so the check for one more request below proves a single
    // reload, not one for each emptied field.
    const int listLoads = backend.countOf("GET", u"/partners/"_s);
    sheet.clearAll();
    EXPECT_TRUE(sheet.field(u"Name"_s)->text().isEmpty());
    // Clearing reloads the first page; the test ends only once it is back.
    ASSERT_TRUE(waitUntil([&] { return !teams.isLoading(); }));
    EXPECT_EQ(backend.countOf("GET", u"/partners/"_s), listLoads + 1);
    EXPECT_TRUE(backend.requestsTo("GET", u"/partners/"_s).last().rawQuery.contains(u"page=1"_s));
    // The business box: its grey hint while nothing is chosen, else the names.
    EXPECT_TRUE(sheet.businessBox()->shownText().isEmpty());
    EXPECT_EQ(sheet.businessBox()->hint(), u"Select Business"_s);
    // Sets the chosen names directly in the controller; the box has to follow and join them with a
    // comma and a blank.
    teams.selectedFilterBusinesses.assignAll({u"Acme"_s, u"Globex"_s});
    EXPECT_EQ(sheet.businessBox()->shownText(), u"Acme, Globex"_s);
    // A long choice scrolls sideways in the box (the Country box does not).
    EXPECT_TRUE(sheet.businessBox()->scrollsSideways());
    teams.selectedFilterBusinesses.assignAll(
        {u"Acme Holdings"_s, u"Globex Corporation"_s, u"Initech"_s, u"Umbrella Group"_s});
    // The sheet has not been shown until now. The focus checks below need it visible as well as
    // the picture.
    sheet.resize(400, 640);
    sheet.show();
    saveShot(sheet, u"f33b"_s, u"team_filter_sheet_long_business"_s);

    // The text boxes are the kit's text fields; a tap on the sheet beside
    // them takes the keyboard focus away.
    QLineEdit *name = sheet.field(u"Name"_s);
    // field() hands out the inner line edit, so the kit's widget around it is looked up by its
    // object name.
    EXPECT_NE(qobject_cast<AppTextField *>(sheet.findChild<QWidget *>(u"teamFilterFieldName"_s)), nullptr);
    // A widget only has focus while its window is active, hence the activation first and the wait
    // after setFocus.
    sheet.activateWindow();
    name->setFocus();
    ASSERT_TRUE(waitUntil([&] { return name->hasFocus(); }));
    // Clicks at half the width and 8 pixels above the lower edge, for example at (200, 632) in a
    // sheet of 400 by 640.
    QTest::mouseClick(&sheet, Qt::LeftButton, {}, QPoint(sheet.width() / 2, sheet.height() - 8));
    EXPECT_FALSE(name->hasFocus());

    // Read at its foot, the sheet keeps a filter being typed while countries
    // picked in their own sheet show and the buttons follow.
    sheet.resize(400, 360);
    // The low height set above leaves the sheet something to scroll. The countries are set in the
    // controller in place of opening their own sheet, while "12" stands half typed in another
    // field.
    EXPECT_TRUE(keepsPlace({.page = &sheet,
                            .field = sheet.field(u"Status Count"_s),
                            .typed = u"12"_s,
                            .reload = [&] { teams.selectedCountries.set(u"Kenya, India"_s); },
                            .at = 1}));
}

// The search row floats: it scrolls away with the tiles and comes back as
// soon as the list is scrolled up; a tab tap slides the views over.
TEST_F(TeamsSmallTest, SearchFloatsBackAndTabsSlide)
{
    // A low window, so that even five tiles are taller than the list's view and there is something
    // to scroll.
    window->resize(400, 320);
    TeamsScreen *screen = openTeams();
    ASSERT_NE(screen, nullptr);
    TeamsMemberTab *tab = screen->memberTab();
    FloatingHeader *header = tab->searchHeader();
    QScrollBar *bar = header->scrollArea()->verticalScrollBar();
    // More than 60 is needed for the step back of 30 below: with a maximum of 61 the list would
    // stand at 31, still well away from its top.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 60; }));
    bar->setValue(bar->maximum());
    EXPECT_EQ(header->shownHeight(), 0);
    bar->setValue(bar->maximum() - 30);
    EXPECT_GT(header->shownHeight(), 0) << "back on the way up, away from the list's top";
    // The header may still be partly above the upper edge after a short scroll, but it must never
    // hang below it.
    EXPECT_LE(header->headerTop(), 0);

    screen->switchTab(1);
    // The index changes at once while the views are still sliding, so both are checked before the
    // animations are settled; afterwards the position has reached 1.0 as well.
    EXPECT_EQ(screen->tabViews()->currentIndex(), 1);
    EXPECT_TRUE(screen->tabViews()->isSettling());
    settleAnimations();
    EXPECT_EQ(screen->tabViews()->position(), 1.0);
    EXPECT_EQ(screen->tabIndex(), 1);
    EXPECT_TRUE(screen->rolesTab()->searchHeader()->isVisible());
}

TEST_F(TeamsSmallTest, AFailedLoadSaysSoWithRetryInsteadOfNoTeams)
{
    // Replaces the member pages before the screen opens, so the very first load fails. The screen
    // is opened directly because openTeams would wait for a list that cannot come.
    backend.answer("GET", u"/partners/"_s, Answer::detail(503, u"Maintenance"_s));
    auto *screen = open<TeamsScreen>(u"/teams"_s);
    ASSERT_NE(screen, nullptr);
    TeamsMemberTab *tab = screen->memberTab();
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"error"_s; }));
    DtLoadErrorPanel *failed = nullptr;
    // The assignment inside the condition keeps the panel that the last poll found, ready for the
    // checks and the retry below.
    ASSERT_TRUE(waitUntil([&] { return (failed = tab->findChild<DtLoadErrorPanel *>()) != nullptr; }));
    EXPECT_EQ(failed->title(), u"Could not load team members"_s);
    settleAnimations();
    saveShot(*window, u"f33b"_s, u"teams_small_failed"_s);
    // The working pages must be back before the click, otherwise the retry would meet the same
    // 503.
    servePages();
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"list"_s; }));
}

// While a tab's list loads it shows the team-list placeholder of 8 tiles:
// the members' tab and the roles' tab alike.
TEST_F(TeamsSmallTest, BothTabsShowEightPlaceholderTilesWhileTheirListLoads)
{
    TeamsScreen *screen = openTeams();
    ASSERT_NE(screen, nullptr);
    // The slow answers are registered only after the screen has loaded normally. The 300 ms keep
    // each reload open long enough for the polling to see the placeholder.
    backend.answer("GET", u"/partners/"_s, Answer::json(teamsPageJson(1, 5, 5)).withDelay(std::chrono::milliseconds(300)));
    backend.answer("GET", u"/group/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}).withDelay(std::chrono::milliseconds(300)));
    TeamsController &members = TeamsController::findOrPut();
    RolesController &roles = RolesController::findOrPut();
    struct Tab {
        int index;
        QWidget *tab;
        std::function<QCoro::Task<void>()> reload;
        std::function<bool()> loading;
    };
    // Each reload empties the list before it refreshes, so the tab has no old rows to show and
    // needs the placeholder.
    const QList<Tab> tabs{
        {0, screen->memberTab(), [&] { members.teams.clear(); return members.refreshTeams(); }, [&] { return members.isLoading(); }},
        {1, screen->rolesTab(), [&] { roles.roles.clear(); return roles.refreshRoles(); }, [&] { return roles.isLoading(); }},
    };
    for (const Tab &t : tabs) {
        SCOPED_TRACE(t.index);
        screen->switchTab(t.index);
        settleAnimations();
        // A QCoro task starts running when it is called, so the load is already under way here;
        // the task is kept in order to wait for its end further down.
        auto loading = t.reload();
        TeamListShimmer *shimmer = nullptr;
        // Searched inside this tab only, because both tabs belong to the same screen and the other
        // one's placeholder must not count.
        ASSERT_TRUE(waitUntil([&] { return (shimmer = t.tab->findChild<TeamListShimmer *>()) != nullptr; }));
        EXPECT_EQ(shimmer->view()->skeletonLayout().countNamed("tile"), 8);
        EXPECT_EQ(t.tab->findChild<ContactsCompaniesListShimmer *>(), nullptr);
        // The load is finished before the next tab takes its turn, so no late answer falls into
        // that check. The task is moved because it cannot be copied.
        runTask(std::move(loading));
        EXPECT_FALSE(t.loading());
    }
}

// Both tabs keep the reader's place whatever remakes their rows: the search
// typed (its caret and selection) and the list's scroll across the search's
// own reload, a refresh, the next page and a tick in selection mode, each
// answered with a list that differs from the one shown.
TEST_F(TeamsSmallTest, BothTabsKeepTheReadersPlaceAcrossEveryReload)
{
    TestClock clock; // the search's quiet ends when the check steps it
    // Each answer differs from the one before: the first row is renamed.
    int memberCount = 30;
    int roleCount = 30;
    int answer = 0;
    // The handler keeps references to the row count and the answer number, so later changes reach
    // it without registering it again. The keys and the label are copied, since the parameters
    // refer to temporaries that are gone once serve returns.
    const auto serve = [&](const QString &path, int &count, const QString &nameKey, const QString &totalKey,
                           const QString &label) {
        backend.handle("GET", path, [&, nameKey, totalKey, label](const loopback::RecordedRequest &request) {
            const int size = request.queryValue(u"page_size"_s).toInt();
            // Pages count from 1: with a size of 20, page 2 starts at id 21 and, with 30 rows in
            // all, ends at 30 with ten rows.
            const int first = (request.queryValue(u"page"_s).toInt() - 1) * size + 1;
            QJsonArray results;
            // Only row 1 carries the answer number, for example "Member 1 #3" in answer 3, which
            // is enough to make each list differ from the last.
            for (int id = first; id < first + size && id <= count; ++id)
                results.append(QJsonObject{{u"id"_s, id},
                                           {nameKey, u"%1 %2%3"_s.arg(label).arg(id).arg(id == 1 ? u" #%1"_s.arg(answer) : QString())}});
            return Answer::json(QJsonObject{{totalKey, count}, {u"results"_s, results}});
        });
    };
    serve(u"/partners/"_s, memberCount, u"user_name"_s, u"totalData"_s, u"Member"_s);
    serve(u"/group/"_s, roleCount, u"name"_s, u"count"_s, u"Role"_s);
    TeamsScreen *screen = openTeams();
    ASSERT_NE(screen, nullptr);
    TeamsController &teams = TeamsController::findOrPut();
    RolesController &roles = RolesController::findOrPut();
    // Both conditions are needed: just after a trigger nothing may be loading yet, so a new
    // request must have been counted too. The assertion leaves only this lambda, not the test.
    const auto settled = [&](const QString &path, qsizetype asked, const std::function<bool()> &loading) {
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", path) > asked && !loading(); }));
    };
    // What one tab needs for the shared checks. rows is a reference to the count its handler
    // reads, so it can be written even through a const Tab.
    struct Tab {
        int index;
        QWidget *page;
        QString search;
        QString path;
        int &rows;
        std::function<bool()> loading;
        std::function<QCoro::Task<void>()> refresh;
        std::function<QCoro::Task<void>()> next;
        std::function<void(qint64)> tick;
        std::function<void(bool)> selecting;
    };
    const Tab tabs[] = {
        {0, screen->memberTab(), u"teamsSearch"_s, u"/partners/"_s, memberCount, [&] { return teams.isLoading() || teams.isLoadingMore(); },
         [&] { return teams.refreshTeams(); }, [&] { return teams.fetchTeams(true); },
         [&](qint64 id) { teams.toggleTeamSelection(id); }, [&](bool on) { teams.isSelectionMode.set(on); }},
        {1, screen->rolesTab(), u"rolesSearch"_s, u"/group/"_s, roleCount, [&] { return roles.isLoading() || roles.isLoadingMore(); },
         [&] { return roles.refreshRoles(); }, [&] { return roles.fetchRoles(true); },
         [&](qint64 id) { roles.toggleRoleSelection(id); }, [&](bool on) { roles.isSelectionMode.set(on); }},
    };
    for (const Tab &tab : tabs) {
        SCOPED_TRACE(tab.search.toStdString());
        screen->switchTab(tab.index);
        settleAnimations();
        // Anything the tab is still loading must end first, or its request would be taken for the
        // one a check triggers.
        ASSERT_TRUE(waitUntil([&] { return !tab.loading(); }));
        auto *bar = screen->findChild<InlineSearchBar *>(tab.search);
        ASSERT_NE(bar, nullptr);
        // The request count is taken before the clock moves, as the step ends the search's quiet
        // time and sends the request. The answer number goes up first so that the reload brings a
        // changed list.
        const auto search = [&] {
            ++answer;
            const qsizetype asked = backend.countOf("GET", tab.path);
            clock.step(TeamsController::kSearchDebounceMs);
            settled(tab.path, asked, tab.loading);
        };
        // Wraps a load into a reload step that waits until the list is settled. The function is
        // copied into the returned lambda, which outlives this call.
        const auto run = [&](const std::function<QCoro::Task<void>()> &load) {
            return [&, load] {
                ++answer;
                const qsizetype asked = backend.countOf("GET", tab.path);
                runTask(load());
                settled(tab.path, asked, tab.loading);
            };
        };
        EXPECT_TRUE(keepsPlace({.page = tab.page, .field = bar->lineEdit(), .typed = u"Ro"_s, .reload = search}))
            << "the search";
        EXPECT_TRUE(keepsPlace({.page = tab.page, .field = bar->lineEdit(), .reload = run(tab.refresh)})) << "a refresh";
        // Raises the total that the handler reports from 30 to 45, so ids above 30 exist for the
        // pages asked from here on.
        tab.rows = 45;
        EXPECT_TRUE(keepsPlace({.page = tab.page, .field = bar->lineEdit(), .reload = run(tab.next)})) << "the next page";
        // Switched on before the ticks, so each check sees only the change made by a tick and not
        // the change of mode. It goes off again afterwards, before the next tab.
        tab.selecting(true);
        // Two different rows, so both steps add a tick. A tick is not expected to load anything,
        // so there is no wait for a request.
        for (const qint64 id : {3, 4})
            EXPECT_TRUE(keepsPlace({.page = tab.page, .reload = [&, id] { tab.tick(id); }})) << "a tick";
        tab.selecting(false);
    }
}

// The add button's sheet offers its two rows, each a whole-row button with
// its picture; the row taken closes the sheet and opens its page.
TEST_F(TeamsSmallTest, AddSheetOpensTheChosenForm)
{
    TeamsScreen *screen = openTeams();
    ASSERT_NE(screen, nullptr);
    // The task is held in a variable while the sheet is open, since the sheet waits for a choice
    // that is made only at the end of the test.
    [[maybe_unused]] auto opening = screen->openAddSheet();
    QWidget *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<QWidget *>(u"teamsAddSheet"_s)) != nullptr; }));
    settleAnimations();
    saveShot(*window, u"f33b"_s, u"teams_add_sheet"_s);
    EXPECT_FALSE(test_support::labelsShowing(window.get(), u"Add Team or Role"_s).isEmpty());
    const struct {
        int choice;
        const char16_t *label, *icon;
    } rows[] = {{1, u"Add Team Member", u"teams_more"}, {2, u"Add Role", u"admin_settings"}};
    for (const auto &row : rows) {
        // The object name is built from the choice number, so choice 2 is looked up as
        // "addChoice_2".
        auto *button = sheet->findChild<QPushButton *>(u"addChoice_%1"_s.arg(row.choice));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf16(row.label));
        EXPECT_EQ(app_icon::iconNameOf(button), QString::fromUtf16(row.icon));
        // Leaves 40 pixels for the margins of both sides together: in a sheet 400 wide the button
        // must be at least 360.
        EXPECT_GE(button->width(), sheet->width() - 40) << "the whole row reacts";
    }
    QTest::mouseClick(sheet->findChild<QPushButton *>(u"addChoice_1"_s), Qt::LeftButton);
    // The route is polled because the page opens only after the tap has been handled and the
    // sheet's choice has come back.
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == u"/add-new-team"_s; }));
}
