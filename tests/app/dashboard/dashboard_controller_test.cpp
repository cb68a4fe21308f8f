// DashboardController: the addresses with and without a date filter, the
// section readers and their failures, team paging, the newest request
// winning, the formatters; and the date filter panel's periods and labels.

#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/app_look.h"
#include "tests/support/keeps_place.h"
#include "tests/support/page_window.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_text.h"

#include "app/dashboard/dashboard_controller.h"
#include "app/dashboard/desktop/dashboard_date_filter_popup.h"
#include "app/dashboard/desktop/dashboard_screen_desktop.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/tasks/task_controller.h"
#include "platform/clock/clock.h"

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QTest>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

// Matches the shape the dashboard's own endpoints answer with here. The /tasks/ answers are not
// wrapped in it: they carry count and results at the top level.
QJsonObject envelope(const QJsonObject &data)
{
    return QJsonObject{{u"success"_s, true}, {u"data"_s, data}};
}

// Builds rows with consecutive ids from first, while total is whatever the caller claims and need
// not match the rows sent. teamPage(1, 20, 25) gives ids 1 to 20 out of 25 members; a size of 0
// gives an empty list that still reports its total.
QJsonObject teamPage(int first, int size, int total)
{
    QJsonArray rows;
    for (int i = 0; i < size; ++i)
        rows.append(QJsonObject{{u"id"_s, first + i}, {u"name"_s, u"Member %1"_s.arg(first + i)}, {u"dealsCreated"_s, 4},
                                {u"dealsWon"_s, 3}, {u"winRate"_s, 66.7}});
    return envelope(QJsonObject{{u"team_performance"_s, rows}, {u"total_team_members"_s, total}});
}

// Signs in and puts a working answer behind each of the five section reads, so a test replaces
// only the answers it cares about. A replacement for the first load has to be set before
// started(), because creating the controller is what sends those reads.
class DashboardTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        answerEveryRead();
    }

    void answerEveryRead()
    {
        // The deals section is left out on purpose: a test checks that the missing part reads as
        // zeros rather than failing the whole section.
        backend.answer("GET", u"/dashboard/stats/"_s,
                       Answer::json(envelope(QJsonObject{{u"contacts"_s, QJsonObject{{u"total"_s, 1200}}},
                                                         {u"leads"_s, QJsonObject{{u"active"_s, 5}, {u"hot"_s, 2}}}})));
        // The stages list mixes a string and a number; the reader is expected to turn both into
        // text, giving "a" and "3".
        backend.answer("GET", u"/dashboard-deal-pipeline/pipeline-funnel/"_s,
                       Answer::json(envelope(QJsonObject{{u"funnel"_s, QJsonArray{QJsonObject{{u"stage_group"_s, u"Qualified"_s},
                                                                                              {u"stages"_s, QJsonArray{u"a"_s, 3}},
                                                                                              {u"count"_s, 4},
                                                                                              {u"percentage"_s, 40.5}}}}})));
        backend.answer("GET", u"/dashboard/contact-sources/"_s,
                       Answer::json(envelope(QJsonObject{{u"sources"_s, QJsonArray{QJsonObject{{u"source"_s, u"manual"_s}, {u"count"_s, 3}}}},
                                                         {u"total_contacts"_s, 3}})));
        backend.answer("GET", u"/tasks/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
        // 20 rows out of 25 leave the controller with more members to ask for, which the paging
        // test starts from.
        backend.answer("GET", u"/dashboard/team-performance/"_s, Answer::json(teamPage(1, 20, 25)));
    }

    // The registered controllers are dropped while the base fixture is still up, and the short
    // wait runs the event loop so that work they left queued is handled before the base is torn
    // down.
    void TearDown() override
    {
        platform::Locator::instance().reset();
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    // Returns the registered controller, creating it on the first call, and waits until none of
    // the five sections is loading. Calling it again in the same test gives the same object with
    // its filter kept, so it also serves as a wait after a change. A timeout is recorded as a
    // failure, but the reference is still returned.
    DashboardController &started()
    {
        DashboardController &c = DashboardController::findOrPut();
        EXPECT_TRUE(waitUntil([&] {
            return !c.isStatsLoading() && !c.isPipelineLoading() && !c.isSourcesLoading() && !c.isTasksLoading()
                   && !c.isTeamLoading();
        }));
        return c;
    }

    // Gives the query of the latest request to that path. The path must have been requested at
    // least once, as last() needs a non-empty list.
    QString lastQuery(const QString &path) const { return backend.requestsTo("GET", path).last().rawQuery; }
};

} // namespace

TEST_F(DashboardTest, SectionsLoadWithAndWithoutTheFilter)
{
    DashboardController &c = started();
    EXPECT_TRUE(lastQuery(u"/dashboard/stats/"_s).isEmpty()) << "no filter adds no \"?\"";
    // The tasks read has its own fixed parameters, so its query is not empty even when no filter
    // is set.
    EXPECT_EQ(lastQuery(u"/tasks/"_s), u"ordering=-created_on&page=1&page_size=3"_s);
    ASSERT_TRUE(c.stats().has_value());
    EXPECT_EQ(c.stats()->contacts.total, 1200);
    EXPECT_EQ(c.stats()->deals.pipelineValue, 0) << "an absent section reads as zeros";
    ASSERT_TRUE(c.pipeline().has_value());
    EXPECT_EQ(c.pipeline()->funnel.at(0).stages, (QStringList{u"a"_s, u"3"_s}));
    EXPECT_EQ(c.teamMembers.size(), 20);
    // After the first load teamPage already names the page to ask for next, not the one just read.
    EXPECT_EQ(c.teamPage, 2);
    EXPECT_NEAR(c.teamMembers.at(0).winRate, 66.7, 1e-9);

    // Both ends and the type go into the query as they stand; the label is only for display and
    // appears in neither query expected below.
    DashboardDateFilter march;
    march.type = u"month"_s;
    march.startDate = QDate(2025, 3, 1);
    march.endDate = QDate(2025, 3, 31);
    march.label = u"Mar 2025"_s;
    // A count of the wrong kind fails that section: its failure, and nothing
    // of the previous period.
    backend.answer("GET", u"/dashboard/contact-sources/"_s,
                   Answer::json(envelope(QJsonObject{{u"sources"_s, QJsonArray{QJsonObject{{u"count"_s, u"7"_s}}}}})));
    runTask(c.applyDateFilter(march));
    // Waits only for the three sections whose results are checked next.
    ASSERT_TRUE(waitUntil([&] { return !c.isStatsLoading() && !c.isSourcesLoading() && !c.isTasksLoading(); }));
    EXPECT_EQ(lastQuery(u"/dashboard/stats/"_s), u"startDate=2025-03-01&endDate=2025-03-31&type=month"_s);
    // The filter's parameters come after the section's own ones, in the order start, end, type.
    EXPECT_EQ(lastQuery(u"/tasks/"_s), u"ordering=-created_on&page=1&page_size=3&startDate=2025-03-01&endDate=2025-03-31&type=month"_s);
    // The first load had filled the sources, so an empty value here shows that the old period's
    // figures were cleared, not just left unread. The stats check below shows that the failure
    // stays within its own section.
    EXPECT_FALSE(c.sources().has_value());
    EXPECT_EQ(c.sourcesFailure(), std::optional<QString>(u"The server's answer could not be read."_s));
    EXPECT_FALSE(c.statsFailure().has_value());

    // A period with a start but no end does not count as a filter and adds nothing to the query,
    // so a half-filled range cannot reach the server.
    DashboardDateFilter halfWeek;
    halfWeek.type = u"week"_s;
    halfWeek.startDate = QDate(2025, 3, 1);
    EXPECT_FALSE(halfWeek.isActive());
    EXPECT_TRUE(halfWeek.queryParams().isEmpty());
}

namespace {

// Adds a page window to the dashboard fixture, with helpers that read what the window currently
// shows.
class DashboardFailuresTest : public DashboardTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        DashboardTest::SetUp();
        openPageWindow(QSize(1280, 720));
    }

    // Undoes SetUp in reverse: the window and its widgets go first, while the controller they show
    // is still registered.
    void TearDown() override
    {
        closePageWindow();
        DashboardTest::TearDown();
    }

    // All five reads fail with the same detail text, so one comparison can check the reason on any
    // failure panel.
    void failEveryRead()
    {
        for (const QString &path : {u"/dashboard/stats/"_s, u"/dashboard-deal-pipeline/pipeline-funnel/"_s,
                                    u"/dashboard/contact-sources/"_s, u"/tasks/"_s, u"/dashboard/team-performance/"_s})
            backend.answer("GET", path, Answer::detail(500, u"Reports are down"_s));
    }

    // Counts visible panels only, and sorts the titles because the order of findChildren follows
    // the widget tree, not the wording. Lists compared with the result must therefore be in
    // alphabetical order.
    QStringList failureTitles() const
    {
        QStringList titles;
        for (const DtSectionFailure *panel : window->findChildren<DtSectionFailure *>())
            if (panel->isVisible())
                titles.append(panel->title());
        titles.sort();
        return titles;
    }

    // Looks for a visible label whose whole shown text equals the given one; a label that merely
    // contains it does not count.
    bool shows(const QString &text) const
    {
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->isVisible() && test_support::shownText(label) == text)
                return true;
        return false;
    }
};

} // namespace

TEST_F(DashboardFailuresTest, EverySectionShowsItsOwnFailureAndNoFiguresOfAnotherPeriod)
{
    AppLookScope look(*window, QSize(1280, 720));
    // The second case matters because figures of an earlier period are already on screen when the
    // reads begin to fail, and they must not stay there.
    const struct {
        const char *name;
        bool loadedFirst;
    } cases[] = {{"failing from the start", false}, {"failing after a date-filter change", true}};
    for (const auto &when : cases) {
        SCOPED_TRACE(when.name);
        // Has to come before started(), or the first reads would get the working answers.
        if (!when.loadedFirst)
            failEveryRead();
        DashboardController &c = started();
        auto *page = new DashboardScreenDesktop;
        window->layout()->addWidget(page);
        window->show();
        if (when.loadedFirst) {
            // Proves that the figures were drawn before the filter change; without this, finding
            // none of them later would prove nothing.
            ASSERT_NE(window->findChild<QWidget *>(u"stat_Contacts"_s), nullptr);
            failEveryRead();
            DashboardDateFilter march;
            march.type = u"month"_s;
            march.startDate = QDate(2025, 3, 1);
            march.endDate = QDate(2025, 3, 31);
            march.label = u"Mar 2025"_s;
            runTask(c.applyDateFilter(march));
            // started() returns the existing controller here and waits for the reads of the new
            // period to end.
            ASSERT_TRUE(started().dateFilter().isActive());
            EXPECT_TRUE(page->filterButton()->text().contains(u"Mar 2025"_s));
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(failureTitles(), (QStringList{u"Could not load contact sources"_s, u"Could not load recent tasks"_s,
                                                u"Could not load statistics"_s, u"Could not load team performance"_s,
                                                u"Could not load the deal pipeline"_s}));
        for (const DtSectionFailure *panel : window->findChildren<DtSectionFailure *>())
            EXPECT_EQ(panel->reason(), u"Reports are down"_s);
        // findChild also finds hidden widgets, so null means the figures are gone, not just out of
        // sight.
        EXPECT_EQ(window->findChild<QWidget *>(u"stat_Contacts"_s), nullptr) << "no figures of another period";
        EXPECT_TRUE(window->findChildren<QWidget *>(u"funnelRow"_s).isEmpty());
        EXPECT_TRUE(window->findChildren<QWidget *>(u"teamRow"_s).isEmpty());
        // A failed section must not pass for an empty one, so none of the "nothing here" texts may
        // show beside the failures.
        for (const QString &empty : {u"No pipeline data"_s, u"No data available"_s, u"No team data"_s, u"No tasks found"_s})
            EXPECT_FALSE(shows(empty)) << empty.toStdString();
        if (when.loadedFirst)
            saveShot(*window, u"sections"_s, u"dashboard_failed_1280"_s);

        // Retry loads that section again, and a read that works shows it.
        backend.answer("GET", u"/dashboard/stats/"_s,
                       Answer::json(envelope(QJsonObject{{u"contacts"_s, QJsonObject{{u"total"_s, 12}}}})));
        // Picks the panel by its title, since all five panels are of the same type and give the
        // same reason.
        DtSectionFailure *stats = nullptr;
        for (DtSectionFailure *panel : window->findChildren<DtSectionFailure *>())
            if (panel->title() == u"Could not load statistics"_s)
                stats = panel;
        ASSERT_NE(stats, nullptr);
        stats->retryButton()->click();
        EXPECT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(u"stat_Contacts"_s) != nullptr; }));
        // Five failures less the one retried: the other four reads still fail and keep their
        // panels.
        EXPECT_EQ(failureTitles().size(), 4);

        // Resets for the next case: the page goes before the controller it shows, removing the
        // controller makes started() build a new one without a filter, and the working answers
        // return because the second case must load well first.
        delete page;
        platform::Locator::instance().remove<DashboardController>();
        answerEveryRead();
    }
}

TEST_F(DashboardTest, TeamPagingAndTheNewestRequestWins)
{
    DashboardController &c = started();
    // The total still says 25 with only 20 members held, yet the page brings no rows. That empty
    // page has to end the paging, or the controller would go on asking for it, and teamPage stays
    // at 2.
    backend.answer("GET", u"/dashboard/team-performance/"_s, Answer::json(teamPage(21, 0, 25)));
    runTask(c.fetchTeamPerformance(true));
    EXPECT_FALSE(c.hasMoreTeam());
    EXPECT_EQ(c.teamPage, 2);
    // Taken before the second call, so an equal count afterwards shows that no request was sent.
    const qsizetype asked = backend.requestsTo("GET", u"/dashboard/team-performance/"_s).size();
    runTask(c.fetchTeamPerformance(true));
    EXPECT_EQ(backend.requestsTo("GET", u"/dashboard/team-performance/"_s).size(), asked) << "no more pages";

    // Asking for a page by number leaves teamPage at that number, here 3, and a total of 120
    // against 50 rows opens paging again after it had ended.
    backend.answer("GET", u"/dashboard/team-performance/"_s, Answer::json(teamPage(41, 50, 120)));
    runTask(c.fetchTeamPerformancePage(3, 50));
    EXPECT_EQ(lastQuery(u"/dashboard/team-performance/"_s), u"page=3&page_size=50"_s);
    EXPECT_EQ(c.teamPage, 3);
    EXPECT_TRUE(c.hasMoreTeam());

    // An older answer that lands after a newer request changes nothing.
    platform::ManualClock clock;
    // With the manual clock in place the 500 ms do not pass by themselves, so this answer, total
    // 1, is held until the test moves the clock.
    backend.answer("GET", u"/dashboard/stats/"_s,
                   Answer::json(envelope(QJsonObject{{u"contacts"_s, QJsonObject{{u"total"_s, 1}}}})).withDelay(500ms));
    // Started but not awaited; the task is kept so that it can be run to its end after the newer
    // one.
    auto older = c.fetchStats();
    backend.answer("GET", u"/dashboard/stats/"_s,
                   Answer::json(envelope(QJsonObject{{u"contacts"_s, QJsonObject{{u"total"_s, 2}}}})));
    runTask(c.fetchStats());
    EXPECT_EQ(c.stats()->contacts.total, 2);
    // Moves exactly the delay, which lets the held answer land. Its total of 1 must be dropped,
    // leaving 2, and it must not leave the loading flag set.
    clock.advance(500);
    runTask(std::move(older));
    EXPECT_EQ(c.stats()->contacts.total, 2);
    EXPECT_FALSE(c.isStatsLoading());
}

TEST(DashboardFormats, NumbersAndMoney)
{
    // The unit is chosen from the raw number, before rounding: 999999 is below a million, so it is
    // divided by 1000 and 999.999 rounds to 1000.0K, not 1.0M.
    const QList<std::pair<qint64, const char16_t *>> numbers{{999, u"999"}, {1000, u"1.0K"}, {999999, u"1000.0K"},
                                                             {1500000, u"1.5M"}, {-5, u"-5"}};
    for (const auto &[n, text] : numbers)
        EXPECT_EQ(DashboardController::formatNumber(n), QString::fromUtf16(text));
    // Money follows the same order: 999.6 stays below the K limit and rounds to $1000, and
    // 999999999 gives $1000.0M. Only amounts from a billion up take the B.
    const QList<std::pair<double, const char16_t *>> money{{950, u"$950"}, {999.6, u"$1000"}, {1234567.0, u"$1.2M"},
                                                           {999999999, u"$1000.0M"}, {2.5e9, u"$2.5B"}};
    for (const auto &[x, text] : money)
        EXPECT_EQ(DashboardController::formatCurrency(x), QString::fromUtf16(text));
}

TEST(DashboardPeriods, WeeksMonthsYearsAndLabels)
{
    using namespace dashboard_periods;
    const auto labels = [](const QList<Period> &periods) {
        QStringList out;
        for (const Period &p : periods)
            out.append(p.label);
        return out;
    };
    // Weeks are blocks of seven days counted from the 1st, not calendar weeks. The 29 days of
    // February 2024 leave a fifth block of one day, the 28 of February 2025 make exactly four, and
    // April's 30 leave 29-30.
    EXPECT_EQ(labels(weeksOf(QDate(2024, 2, 10))).last(), u"Week 5 (29-29)"_s);
    EXPECT_EQ(weeksOf(QDate(2025, 2, 1)).size(), 4);
    EXPECT_EQ(labels(weeksOf(QDate(2025, 4, 3))).last(), u"Week 5 (29-30)"_s);
    EXPECT_EQ(labels(weeksOf(QDate(2025, 3, 3))).first(), u"Week 1 (01-07)"_s);
    EXPECT_EQ(monthsOf(2025).at(2).label, u"Mar 2025"_s);
    // A month's end follows the leap year; index 1 is February.
    EXPECT_EQ(monthsOf(2024).at(1).end, QDate(2024, 2, 29));
    EXPECT_EQ(yearsAround(2026).first().label, u"2020"_s);
    EXPECT_EQ(yearsAround(2026).last().label, u"2031"_s);
    // In weekly mode a step moves by a whole month and lands on its first day, here across the
    // year's end.
    EXPECT_EQ(stepped(Mode::weekly, QDate(2025, 12, 15), 1), QDate(2026, 1, 1));
    // In annual mode one step moves twelve years, 2026 to 2038, which matches the span from 2020
    // to 2031 above.
    EXPECT_EQ(stepped(Mode::annual, QDate(2026, 5, 1), 1).year(), 2038);
    EXPECT_EQ(title(Mode::weekly, QDate(2026, 1, 1)), u"January 2026"_s);

    // A custom filter takes its dates from the last two arguments and has no period; its label
    // writes the day before the month. The weekly one below does the reverse: it takes dates and
    // label from the period and leaves both ends empty.
    const DashboardDateFilter custom = filterOf(Mode::custom, std::nullopt, QDate(2026, 1, 5), QDate(2026, 1, 9));
    EXPECT_EQ(custom.label, u"05/01/2026 \u2013 09/01/2026"_s);
    EXPECT_EQ(custom.type, u"custom"_s);
    const DashboardDateFilter week = filterOf(Mode::weekly, weeksOf(QDate(2025, 3, 1)).at(1), std::nullopt, std::nullopt);
    EXPECT_EQ(week.label, u"Week 2 (08-14)"_s);
    EXPECT_EQ(week.endDate, QDate(2025, 3, 14));

    DashboardDateFilterPopup popup(DashboardDateFilter{});
    EXPECT_EQ(popup.mode(), Mode::weekly);
    EXPECT_FALSE(popup.canApply());
    // step() moves the cursor to another month but leaves the selection alone, while switchMode()
    // below drops it, since a week means nothing among months.
    popup.select(weeksOf(popup.cursor()).at(2));
    popup.step(1);
    EXPECT_TRUE(popup.canApply()) << "stepping keeps the chosen week";
    popup.switchMode(Mode::monthly);
    EXPECT_FALSE(popup.canApply());
    popup.switchMode(Mode::custom);
    popup.setFrom(QDate(2026, 3, 9));
    // Custom mode needs both ends before it can be applied.
    EXPECT_FALSE(popup.canApply());
    popup.setTo(QDate(2026, 3, 1));
    EXPECT_TRUE(popup.canApply()) << "From after To is allowed";
}

TEST_F(DashboardTest, ARefusedQuickChangeKeepsTheTaskAsTheServerHasIt)
{
    QJsonObject task{{u"id"_s, 5}, {u"title"_s, u"Call Ann"_s}, {u"status"_s, u"to_do"_s}, {u"priority"_s, u"low"_s}};
    backend.answer("GET", u"/tasks/"_s, Answer::json(QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{task}}}));
    // The locator takes ownership of the task controller, which is registered before the page is
    // built.
    platform::Locator::instance().put(std::make_unique<TaskController>(), platform::Lifetime::Permanent);
    DashboardController &c = started();
    ASSERT_EQ(c.recentTasks.size(), 1);
    DashboardScreenDesktop page;
    backend.answer("PATCH", u"/tasks/*/"_s, Answer::detail(500, u"boom"_s));
    runTask(page.changeTask(5, u"done"_s, std::nullopt));
    // Shows that the change really was sent, so the unchanged status below comes from the refusal
    // and not from a call that did nothing.
    ASSERT_FALSE(backend.requestsTo("PATCH", u"/tasks/5/"_s).isEmpty());
    EXPECT_EQ(c.recentTasks.at(0).status, u"to_do"_s) << "the chip keeps the value the server still holds";
    backend.answer("PATCH", u"/tasks/*/"_s, Answer::json(QJsonObject{{u"id"_s, 5}, {u"status"_s, u"done"_s}}));
    runTask(page.changeTask(5, u"done"_s, std::nullopt));
    EXPECT_EQ(c.recentTasks.at(0).status, u"done"_s);
}

// A task chip's menu is picked from the keyboard as well as with the mouse:
// the arrow keys move along the rows, the row they stand on is shown as
// hovered, and Enter chooses it.
TEST_F(DashboardTest, TaskChipMenusPickARowWithTheKeyboard)
{
    QJsonObject task{{u"id"_s, 5}, {u"title"_s, u"Call Ann"_s}, {u"status"_s, u"to_do"_s}, {u"priority"_s, u"low"_s}};
    backend.answer("GET", u"/tasks/"_s, Answer::json(QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{task}}}));
    backend.answer("PATCH", u"/tasks/*/"_s, Answer::json(QJsonObject{{u"id"_s, 5}, {u"status"_s, u"done"_s}}));
    platform::Locator::instance().put(std::make_unique<TaskController>(), platform::Lifetime::Permanent);
    auto &tasks = platform::Locator::instance().find<TaskController>();
    const auto option = [](const QString &value, const QString &label) {
        DropdownOptionModel o;
        o.value = value;
        o.label = label;
        return o;
    };
    // The menu's rows are expected in this order, which the walk below is checked against.
    tasks.taskStatusOptions.assignAll({option(u"to_do"_s, u"To Do"_s), option(u"in_progress"_s, u"In Progress"_s),
                                       option(u"done"_s, u"Done"_s)});
    DashboardController &c = started();
    ASSERT_EQ(c.recentTasks.size(), 1);
    DashboardScreenDesktop page;
    page.resize(1280, 720);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QPushButton *chip = page.findChild<QPushButton *>(u"statusChip"_s);
    ASSERT_NE(chip, nullptr);

    QStringList walked;
    QStringList shownActive;
    // Queued before the click because the click does not return until the menu has closed: the
    // keys must be pressed from inside the menu's own event loop. This is also why the lists can
    // be captured by reference and checked right after the click.
    QTimer::singleShot(0, &page, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // With no menu open both lists stay empty, and the checks after the click fail instead of
        // a null pointer being used.
        if (!menu)
            return;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
            QAction *active = menu->activeAction();
            walked.append(active ? active->data().toString() : QString());
            auto *row = active ? qobject_cast<QWidgetAction *>(active)->defaultWidget() : nullptr;
            // Records the value only if the row's widget is marked active as well. If the action
            // moved but the look did not, an empty entry makes the two lists differ.
            shownActive.append(row && row->property("active").toBool() ? walked.last() : QString());
        }
        // Steps back from done to in_progress, so Enter picks a row that is neither the task's
        // present status nor the last one reached.
        QTest::keyClick(menu, Qt::Key_Up);
        saveShot(*menu, u"boards"_s, u"dashboard_chip_menu_keyboard"_s);
        QTest::keyClick(menu, Qt::Key_Return);
        // If Enter did not close the menu, the click would never return and the test would hang.
        if (menu->isVisible())
            menu->close();
    });
    chip->click();
    EXPECT_EQ(walked, (QStringList{u"to_do"_s, u"in_progress"_s, u"done"_s})) << "Down walks the rows in order";
    EXPECT_EQ(shownActive, walked) << "the row the keys stand on looks hovered";
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("PATCH", u"/tasks/5/"_s).isEmpty(); })) << "Enter chose the row";
    // Checks the body that was sent, not the task afterwards: the prepared answer says done
    // whichever row was chosen.
    EXPECT_EQ(backend.requestsTo("PATCH", u"/tasks/5/"_s).last().jsonObject().value(u"status"_s).toString(), u"in_progress"_s);
}

// A refresh draws the sections again, each through its placeholder: the
// page keeps the reader's place.
TEST_F(DashboardTest, ARefreshKeepsThePageWhereItIsRead)
{
    // Gives the same six tasks each time except for the first title, so a reload brings changed
    // content with the same number of rows.
    const auto tasksAnswer = [](const QString &firstTitle) {
        QJsonArray rows;
        for (int id = 1; id <= 6; ++id)
            rows.append(QJsonObject{{u"id"_s, id}, {u"title"_s, id == 1 ? firstTitle : u"Task %1"_s.arg(id)},
                                    {u"status"_s, u"to_do"_s}, {u"priority"_s, u"low"_s}});
        return Answer::json(QJsonObject{{u"count"_s, 6}, {u"results"_s, rows}});
    };
    backend.answer("GET", u"/tasks/"_s, tasksAnswer(u"Call Ann"_s));
    DashboardController &c = started();
    DashboardScreenDesktop page;
    page.resize(1280, 480);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(waitUntil([&] { return c.recentTasks.size() == 6; }));
    backend.answer("GET", u"/tasks/"_s, tasksAnswer(u"Call Ann back"_s));
    // The reload ends only when no section is loading, so the place is compared on the finished
    // page and not on its placeholders. The lambda returns nothing because ASSERT_TRUE leaves it
    // with a plain return.
    EXPECT_TRUE(keepsPlace({.page = &page, .reload = [&] {
                                runTask(c.refreshDashboard());
                                ASSERT_TRUE(waitUntil([&] {
                                    return !c.isStatsLoading() && !c.isPipelineLoading() && !c.isSourcesLoading()
                                           && !c.isTasksLoading() && !c.isTeamLoading();
                                }));
                            }}));
}

// The recent tasks may be drawn again while a chip's menu is open (an
// earlier quick change coming back): the menu outlives the chip it was
// opened from, and a row chosen in it still changes the task.
TEST_F(DashboardTest, ATaskChipMenuOutlivesTheRowsBeingDrawnAgain)
{
    QJsonObject task{{u"id"_s, 5}, {u"title"_s, u"Call Ann"_s}, {u"status"_s, u"to_do"_s}, {u"priority"_s, u"low"_s}};
    backend.answer("GET", u"/tasks/"_s, Answer::json(QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{task}}}));
    backend.answer("PATCH", u"/tasks/*/"_s, Answer::json(QJsonObject{{u"id"_s, 5}, {u"status"_s, u"done"_s}}));
    platform::Locator::instance().put(std::make_unique<TaskController>(), platform::Lifetime::Permanent);
    auto &tasks = platform::Locator::instance().find<TaskController>();
    DropdownOptionModel todo, done;
    todo.value = u"to_do"_s;
    todo.label = u"To Do"_s;
    done.value = u"done"_s;
    done.label = u"Done"_s;
    tasks.taskStatusOptions.assignAll({todo, done});
    DashboardController &c = started();
    ASSERT_EQ(c.recentTasks.size(), 1);
    DashboardScreenDesktop page;
    page.resize(1280, 720);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // A guarded pointer, because the chip may be deleted while its own menu is open; it then turns
    // null instead of dangling.
    QPointer<QPushButton> chip = page.findChild<QPushButton *>(u"statusChip"_s);
    ASSERT_NE(chip, nullptr);

    // Starts as false, so the check after the click also fails if no menu ever opened.
    bool menuLived = false;
    QTimer::singleShot(0, &page, [&] {
        QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Works on a copy with a changed title and assigns it back, which stands in for an earlier
        // change arriving and makes the rows draw again. The event processing after it lets that
        // happen while the menu is still open.
        QList<Task> again = c.recentTasks();
        again[0].title = u"Call Ann back"_s;
        c.recentTasks.assignAll(again);
        QApplication::processEvents();
        menuLived = (!chip || !chip->isVisible()) && menu; // the chip's row is drawn again; it goes later
        if (!menu)
            return;
        // The first Down lands on to_do and the second on done, so the request is expected to
        // carry done.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        // Enter may already have closed or deleted the menu, so the guarded pointer is tested
        // again before use.
        if (menu && menu->isVisible())
            menu->close();
    });
    // The chip may be gone by the time this returns, so nothing below touches it.
    chip->click();
    EXPECT_TRUE(menuLived) << "the rows were drawn again under the open menu, which stayed";
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("PATCH", u"/tasks/5/"_s).isEmpty(); }));
    EXPECT_EQ(backend.requestsTo("PATCH", u"/tasks/5/"_s).last().jsonObject().value(u"status"_s).toString(), u"done"_s);
}
