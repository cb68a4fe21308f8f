// The statistics controller and the desktop LinkedIn page: the stats
// answer's shape rules, the query of an agent and a range, the newest load
// winning, one controller under both types closed with its route, and the
// page's header and tabs against the loopback backend.

#include "tests/support/shown_icons.h"
#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/home/shell/shell_pages.h"
#include "app/linkedin/linkedin_dashboard_controller.h"
#include "app/linkedin/linkedin_feature.h"
#include "app/linkedin/linkedin_leads_controller.h"
#include "app/linkedin/ui/linkedin_dashboard_tab.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/table/dt_row_menu.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/linkedin/ui/linkedin_settings_tab.h"
#include "app/linkedin/ui/linkedin_stat_screen_desktop.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/date_range_picker.h"
#include "platform/clock/clock.h"
#include "app/ui_kit/charts/chart_kit.h"
#include "tests/support/keeps_place.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"
#include "tests/support/test_clock.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QMenu>
#include <QTimer>
#include <QApplication>
#include <QJsonDocument>
#include <QImage>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QAbstractScrollArea>
#include <QGraphicsTextItem>
#include <QGraphicsView>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Path of the statistics requests. The tests both set its answer and count its requests through
// this one text, so the two cannot drift apart.
const QString kStats = u"/ai-sdr/dashboard/stats/"_s;

// Builds a statistics answer in which just the total and the hot leads vary. The conversion block
// is fixed, and the page test relies on 33.333 there reading as "33.3%". Trend and score
// distribution are left out, so a test that needs them inserts them itself.
QJsonObject statsBody(qint64 total, const QList<QJsonObject> &hot = {})
{
    QJsonArray hotLeads;
    for (const QJsonObject &lead : hot)
        hotLeads.append(lead);
    return QJsonObject{{u"total_leads"_s, total},
                       {u"conversion"_s, QJsonObject{{u"connected"_s, 4}, {u"connected_rate"_s, 33.333}}},
                       {u"hot_leads"_s, hotLeads}};
}

// Gives the tests two agents, a total of 7 without hot leads and one lead on the leads page. A
// test that needs other figures replaces the answer before the first load, that is before
// startDashboard() or before it makes a page.
class LinkedinDashboardTest : public LinkedinTest
{
protected:
    void SetUp() override
    {
        LinkedinTest::SetUp();
        answerAgents({agentJson(12, u"Ann"_s), agentJson(13, u"Bob"_s)});
        backend.answer("GET", kStats, Answer::json(statsBody(7)));
        backend.answer("GET", u"/ai-sdr/leads/"_s, Answer::json(leadsPage({leadJson(1, 12)}, 1)));
    }

    // Gets the dashboard controller and pumps events until neither the agents nor the statistics
    // are loading. That first load counts as statistics request number 1, which the later request
    // counts include. The wait is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    LinkedinDashboardController &startDashboard()
    {
        auto &dashboard = LinkedinDashboardController::findOrRegisterForDesktop();
        EXPECT_TRUE(waitUntil([&] { return !dashboard.isLoading() && !dashboard.statsLoading(); }));
        return dashboard;
    }
};

} // namespace

// The model is lenient about single values and strict about structure: a number sent as text is
// read and an unreadable one becomes 0, while a list in place of an object, or a null hot lead,
// throws.
TEST(LinkedinStatsModel, ShapeRules)
{
    // Text that is not valid JSON gives an empty object here, so a typing slip in one of the
    // literals would be read as "{}" and not reported as a parse error.
    const auto read = [](const char *json) {
        return LinkedinStatsModel::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
    };
    const LinkedinStatsModel empty = read("{}");
    EXPECT_EQ(empty.totalLeads, 0);
    EXPECT_EQ(empty.conversion.connectedRate, 0.0);
    EXPECT_TRUE(empty.hotLeads.isEmpty());
    EXPECT_EQ(read(R"({"total_leads":"12"})").totalLeads, 12);
    // The fraction is cut, not rounded: 12.9 gives 12.
    EXPECT_EQ(read(R"({"total_leads":12.9})").totalLeads, 12);
    EXPECT_EQ(read(R"({"total_leads":"many"})").totalLeads, 0);
    EXPECT_EQ(read(R"({"conversion":{"connected_rate":"33.5"}})").conversion.connectedRate, 33.5);
    // A hot_leads value that is not a list counts as an empty one. A list with a null in it is a
    // different case and throws, as the loop below checks.
    EXPECT_TRUE(read(R"({"hot_leads":"x"})").hotLeads.isEmpty());
    // A null day is kept as an entry with no date and is not skipped, so the list has two entries
    // and the real day stays at index 1.
    const LinkedinStatsModel trend = read(R"({"daily_leads_trend":[null,{"date":"2025-03-01","count":"4"}]})");
    ASSERT_EQ(trend.dailyLeadsTrend.size(), 2);
    EXPECT_EQ(trend.dailyLeadsTrend.at(0).date, QString());
    EXPECT_EQ(trend.dailyLeadsTrend.at(1).count, 4);
    // One wrong shape each: a null lead, a number as a date, a list where the conversion object
    // belongs and a list where the buckets object belongs. The type of the exception is left open.
    for (const char *bad : {R"({"hot_leads":[null]})", R"({"daily_leads_trend":[{"date":5}]})",
                            R"({"conversion":[]})", R"({"score_distribution":{"buckets":[]}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_ANY_THROW(read(bad));
    }
}

// Checks the two drawing helpers without a widget: the funnel's geometry from its counts, and the
// age text from a time stamp.
TEST(LinkedinDashboardDrawing, FunnelAndTimeAgo)
{
    // All counts 0: a flat band at the least thickness; the largest count
    // reaches 0.45 of the height.
    EXPECT_DOUBLE_EQ(linkedinFunnelHalfThickness(0, 0, 90), 0.08 * 90);
    EXPECT_DOUBLE_EQ(linkedinFunnelHalfThickness(50, 50, 90), 0.45 * 90);
    // In a box 90 high the middle line is at 45. The largest count, 10, has a half thickness of
    // 0.45 * 90 = 40.5, so the path's top is at 4.5, and it spans the full width of 200. Without
    // counts there is no path at all.
    const QPainterPath path = linkedinFunnelPath({10, 5, 0}, 200, 90);
    EXPECT_NEAR(path.boundingRect().left(), 0, 0.01);
    EXPECT_NEAR(path.boundingRect().right(), 200, 0.01);
    EXPECT_NEAR(path.boundingRect().top(), 45 - 0.45 * 90, 0.01);
    EXPECT_TRUE(linkedinFunnelPath({}, 200, 90).isEmpty());

    // The clock is not passed to linkedinTimeAgo, so it has to exist before the first call. It
    // stands at noon UTC, the same moment from which the lambda below counts back.
    platform::ManualClock clock(QDateTime(QDate(2025, 6, 10), QTime(12, 0), Qt::UTC));
    // Gives the age text of a moment the given seconds before the fixed noon. A negative number
    // lies in the future.
    const auto ago = [](qint64 seconds) {
        return linkedinTimeAgo(QDateTime(QDate(2025, 6, 10), QTime(12, 0), Qt::UTC).addSecs(-seconds).toString(Qt::ISODate));
    };
    // Day counts run up to and including 30; from 31 days on the text changes to months, and 60
    // days read as 2.
    EXPECT_EQ(ago(30 * 86400), u"30 days ago"_s);
    EXPECT_EQ(ago(31 * 86400), u"about 1 month ago"_s);
    EXPECT_EQ(ago(60 * 86400), u"about 2 month ago"_s);
    EXPECT_EQ(ago(86400), u"1 days ago"_s);
    EXPECT_EQ(ago(3 * 3600), u"3 hours ago"_s);
    // Twenty minutes is below the hour texts and reads "just now", and so does a time in the
    // future. Text that is no date, or no value, gives a dash and not an age.
    EXPECT_EQ(ago(20 * 60), u"just now"_s);
    EXPECT_EQ(ago(-86400), u"just now"_s);
    EXPECT_EQ(linkedinTimeAgo(u"soon"_s), u"—"_s);
    EXPECT_EQ(linkedinTimeAgo(std::nullopt), u"—"_s);
}

// Checks how a status code becomes a label and a colour, how the badge adds a count and shortens
// its text, and how initials are made from a name.
TEST(LinkedinStatusBadge, Vocabulary)
{
    struct Case {
        QString code;
        QString label;
        QRgb color;
    };
    // Codes are trimmed and read without regard to case, underscores become spaces and each word
    // gets a capital. Note "invite_fail_x": it holds both "invite" and "fail" and takes the red of
    // a failure, not the purple of "invite_pending", so the order of the colour rules matters. A
    // blank code gives a dash in a grey of its own, different from the grey of "on hold".
    const QList<Case> cases{
        {u" Warmed "_s, u"Warmed"_s, 0xFFE65100},
        {u"INVITE_SENT"_s, u"Invite Sent"_s, 0xFF7C3AED},
        {u"email_failed"_s, u"Email Failed"_s, 0xFFDB0000},
        {u"invite_pending"_s, u"Invite Pending"_s, 0xFF7C3AED},
        {u"lead_disqualified_manual"_s, u"Lead Disqualified Manual"_s, 0xFFEC4899},
        {u"invite_fail_x"_s, u"Invite Fail X"_s, 0xFFDB0000},
        {u"messaged_2"_s, u"Messaged 2"_s, 0xFF1E9BE1},
        {u"   "_s, u"—"_s, 0xFF94A3B8},
        {u"on hold"_s, u"On Hold"_s, 0xFF64748B},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(linkedin_status::label(c.code), c.label);
        EXPECT_EQ(linkedin_status::color(c.code), QColor::fromRgba(c.color));
    }
    // The second argument is text put after the label, so "0" is still shown. Without it the label
    // stands alone.
    EXPECT_EQ(LinkedinStatusBadge(u"connected"_s, u"0"_s).text(), u"Connected 0"_s);
    EXPECT_EQ(LinkedinStatusBadge(u"connected"_s).text(), u"Connected"_s);
    // Narrower than its word, the pill cuts it with an ellipsis.
    LinkedinStatusBadge narrow(u"lead_disqualified_manual"_s);
    // The width has to lie between the minimum hint and the full hint. If the 20 extra pixels
    // reached the full width, nothing would be cut and the ellipsis check would fail.
    narrow.resize(narrow.minimumSizeHint().width() + 20, narrow.sizeHint().height());
    EXPECT_LT(narrow.minimumSizeHint().width(), narrow.sizeHint().width());
    EXPECT_TRUE(narrow.shownText().endsWith(QChar(0x2026))) << narrow.shownText().toStdString();
    // text() is the whole label and shownText() what fits. At the full hint the two agree again,
    // so the shortening is worked out from the current width.
    narrow.resize(narrow.sizeHint());
    EXPECT_EQ(narrow.shownText(), u"Lead Disqualified Manual"_s);
    // A blank or null name gives "?", a single name its first letter as a capital, and a longer
    // one the first letters of its first and last word: "Mary Ann Lee" gives "ML" and skips "Ann".
    EXPECT_EQ(linkedinInitials(u"  "_s), u"?"_s);
    EXPECT_EQ(linkedinInitials(QString()), u"?"_s);
    EXPECT_EQ(linkedinInitials(u"ada"_s), u"A"_s);
    EXPECT_EQ(linkedinInitials(u"Mary Ann Lee"_s), u"ML"_s);
}

// A pill's corner is outside its fill, as on a rounded box; a style sheet's
// radius above half the box's height would draw the box square.
TEST(LinkedinStatusBadge, PillsKeepRoundCorners)
{
    QWidget host;
    // A white ground makes an uncovered corner differ from the pill's fill, which is what the
    // pixel comparison below depends on.
    host.setStyleSheet(u"QWidget{background:white;}"_s);
    host.resize(300, 80);
    auto *badge = new LinkedinStatusBadge(u"connected"_s, u"12"_s, &host);
    // The 9 handed to keepPillRound is the same radius as in the style sheet; change the two
    // together.
    auto *pill = keepPillRound(linkedinPlainLabel(u"SaaS"_s, u"background:#F3E8FF;color:#800080;border-radius:9px;"
                                                             "padding:2px 8px;font-size:11px;font-weight:600;"_s,
                                                  &host),
                               9);
    badge->move(10, 10);
    pill->move(10, 45);
    host.show();
    for (QWidget *shown : {static_cast<QWidget *>(badge), pill}) {
        shown->resize(shown->sizeHint().expandedTo(shown->minimumSize()));
        // Grabbed anew for each pill, after its resize, so the image matches the geometry read on
        // the next line. Widget positions are used directly as image pixels, which holds at a
        // device pixel ratio of 1.
        const QImage image = host.grab().toImage();
        const QRect box = shown->geometry();
        const QColor inside = image.pixelColor(box.center().x(), box.top() + 1); // above the words
        // On a square box the corner pixel would have the colour of the fill. Two opposite corners
        // are sampled.
        EXPECT_NE(image.pixelColor(box.topLeft()), inside) << box.height();
        EXPECT_NE(image.pixelColor(box.bottomRight()), inside);
    }
}

TEST(LinkedinAgentSelector, AllAgentsEntry)
{
    const LinkedinAgent ann = std::make_shared<const LinkedinAccountModel>(5, u"Ann"_s);
    // Two kinds of "nothing" must stay apart: an empty optional means the callback never ran,
    // while an optional holding a null agent means that all agents were picked.
    std::optional<LinkedinAgent> picked;
    // No current agent is passed, which the selector reads as all agents: the title says so, the
    // subtitle counts the agents, and the entry at index 0 is checked ahead of the one for Ann.
    LinkedinAgentSelectorDesktop all({ann}, {}, [&](LinkedinAgent agent) { picked = agent; }, {});
    EXPECT_EQ(all.titleText(), u"All Agents"_s);
    EXPECT_EQ(all.subtitleText(), u"1 agent"_s);
    ASSERT_EQ(all.entries().size(), 2);
    EXPECT_TRUE(all.entries().at(0).checked);
    all.choose(all.entries().at(0).agent);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, nullptr);
    // With these options the entry for all agents is gone, so one agent gives one entry, and the
    // same null choice now reads "Select Agent".
    LinkedinAgentSelectorDesktop none({ann}, {}, {}, {300, 48, true, false});
    EXPECT_EQ(none.titleText(), u"Select Agent"_s);
    EXPECT_EQ(none.entries().size(), 1);
}

// The menu: 56-high rows, each with its picture, its name over its second
// line and the check mark on the current choice; names keep their "&".
TEST(LinkedinAgentSelector, MenuRowsShowPictureTwoLinesAndTheCheck)
{
    // The models are filled in first and then copied into shared pointers to const, because the
    // agents the selector holds cannot be changed through those pointers.
    LinkedinAccountModel ann(5, u"Ann"_s);
    ann.companyName = u"Acme"_s;
    LinkedinAccountModel rd(6, u"R&D"_s);
    rd.companyName = u"Smith & Co"_s;
    const LinkedinAgent annAgent = std::make_shared<const LinkedinAccountModel>(ann);
    const LinkedinAgent rdAgent = std::make_shared<const LinkedinAccountModel>(rd);
    std::optional<LinkedinAgent> picked;
    QWidget window;
    window.resize(600, 400);
    auto *selector = new LinkedinAgentSelectorDesktop({annAgent, rdAgent}, annAgent,
                                                      [&](LinkedinAgent agent) { picked = agent; }, {}, &window);
    selector->move(20, 20);
    window.show();
    // The menu opens from a real click on a shown window, so the window has to be exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    selector->click();
    DtRowMenu *menu = selector->menu();
    ASSERT_TRUE(menu);
    // Lets the menu finish its layout before its width and row heights are read.
    QApplication::processEvents();
    // The menu is at least as wide as its selector and at most 360.
    EXPECT_GE(menu->width(), selector->width());
    EXPECT_LE(menu->width(), 360);
    const QList<QAbstractButton *> rows = menu->rows();
    ASSERT_EQ(rows.size(), 3);
    // What one menu row should show; "stacked" marks the row with the overlapping pictures of
    // several agents.
    struct Row
    {
        QString title;
        QString subtitle;
        bool stacked;
        bool checked;
    };
    // Ann is the current choice, so her row alone has the check mark. The first row stands for all
    // agents: its second line is the count, where the others show the company.
    const QList<Row> expected{{u"All Agents"_s, u"2 agents"_s, true, false},
                              {u"Ann"_s, u"Acme"_s, false, true},
                              {u"R&D"_s, u"Smith & Co"_s, false, false}};
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].title.toStdString());
        QAbstractButton *row = rows[i];
        EXPECT_EQ(row->height(), 56);
        // The row is named by its agent as given, and "R&D" claims no Alt key.
        EXPECT_EQ(row->accessibleName(), expected[i].title);
        EXPECT_TRUE(row->shortcut().isEmpty()) << row->shortcut().toString().toStdString();
        EXPECT_EQ(row->findChild<QLabel *>(u"title"_s)->text(), expected[i].title);
        EXPECT_EQ(row->findChild<QLabel *>(u"subtitle"_s)->text(), expected[i].subtitle);
        // The pictures come in two widget types: stacked ones for all agents, and a single one, 28
        // wide, for an agent. The row must hold the right type, not just some picture.
        EXPECT_EQ(row->findChild<LinkedinStackedMiniAvatars *>() != nullptr, expected[i].stacked);
        if (!expected[i].stacked)
            EXPECT_EQ(row->findChild<LinkedinMiniAvatar *>()->width(), 28);
        // The check widget is looked up in each row and must exist there, hidden or not.
        // isVisibleTo(row) asks for its state relative to the row, whatever the state of the
        // windows above it.
        EXPECT_EQ(row->findChild<QWidget *>(u"check"_s)->isVisibleTo(row), expected[i].checked);
    }
    saveShot(window, u"linkedin"_s, u"agent_selector_menu"_s);
    rows[2]->click();
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ((*picked)->id, 6);
    // The selector's menu pointer goes back to null once the menu has closed, which may take a
    // turn of the event loop.
    EXPECT_TRUE(waitUntil([&] { return selector->menu() == nullptr; }));
}

// Follows the raw query through the changes of filter. Each change sends its own request, so the
// expected counts grow by one per call, starting from the first load.
TEST_F(LinkedinDashboardTest, QueryOfAnAgentAndARange)
{
    // Fixed so that the relative range has known dates: "Last Week" on 10 March runs from 3 March
    // to 10 March, both ends written in the query.
    platform::ManualClock clock(QDateTime(QDate(2025, 3, 10), QTime(12, 0)));
    LinkedinDashboardController &dashboard = startDashboard();
    EXPECT_EQ(backend.requestsTo("GET", kStats).first().rawQuery, QString());
    EXPECT_EQ(dashboard.selectedAgent(), nullptr) << "all agents after the agents load";
    ASSERT_TRUE(dashboard.stats().has_value());
    EXPECT_EQ(dashboard.stats()->totalLeads, 7);

    dashboard.onAgentChanged(dashboard.agents.at(0));
    dashboard.onDateRangeSelected(u"Last Week"_s);
    // Three requests: the first load, the agent and the range. Waiting on the count alone could
    // end while the last answer is still on its way, so the loading flag is part of the condition.
    // The last request carries both filters, which shows that the range did not drop the agent.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kStats) == 3 && !dashboard.statsLoading(); }));
    EXPECT_EQ(backend.lastRequest().rawQuery, u"agent=12&date_from=2025-03-03&date_to=2025-03-10"_s);
    dashboard.onDateRangeSelected(u"Custom Range"_s, QDateTime(QDate(2025, 3, 1), QTime(0, 0)),
                                  QDateTime(QDate(2025, 3, 15), QTime(0, 0)));
    // The sentinel is the selector's value for all agents. After it the query has no agent part,
    // while the custom range chosen just before stays.
    dashboard.onAgentChanged(linkedinAllAgentsSentinel());
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kStats) == 5 && !dashboard.statsLoading(); }));
    EXPECT_EQ(backend.lastRequest().rawQuery, u"date_from=2025-03-01&date_to=2025-03-15"_s);
    // A custom range without dates sets no date filter. It still loads once more, now with an
    // empty query.
    dashboard.onDateRangeSelected(u"Custom Range"_s);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kStats) == 6 && !dashboard.statsLoading(); }));
    EXPECT_EQ(backend.lastRequest().rawQuery, QString());
}

// An agent reload leaves all agents chosen: the figures of the agent chosen
// before are loaded again for all of them, in the chosen period; a reload
// with all agents chosen already asks for nothing more.
TEST_F(LinkedinDashboardTest, AnAgentReloadBringsTheFiguresOfAllAgents)
{
    LinkedinDashboardController &dashboard = startDashboard();
    dashboard.onAgentChanged(dashboard.agents.at(0));
    dashboard.onDateRangeSelected(u"Last Week"_s);
    ASSERT_TRUE(waitUntil([&] { return !dashboard.statsLoading(); }));
    // The starting point has to be proven, since the check after the reload means nothing unless
    // an agent was part of the query before it.
    ASSERT_TRUE(backend.lastRequest().rawQuery.contains(u"agent=12"_s));

    // A total other than the fixture's 7 shows that the figures really come from the load the
    // agent reload sets off.
    backend.answer("GET", kStats, Answer::json(statsBody(30)));
    backend.clearRequests();
    auto reloading = dashboard.fetchAgents();
    // Waits for the agents and for the statistics load that follows them, before the requests are
    // counted.
    ASSERT_TRUE(waitUntil([&] { return reloading.isReady() && !dashboard.statsLoading(); }));
    ASSERT_EQ(backend.countOf("GET", kStats), 1);
    EXPECT_EQ(dashboard.selectedAgent(), nullptr);
    const QString query = backend.lastRequest().rawQuery;
    EXPECT_FALSE(query.contains(u"agent="_s)) << query.toStdString();
    EXPECT_TRUE(query.contains(u"date_from="_s)) << query.toStdString();
    ASSERT_TRUE(dashboard.stats().has_value());
    EXPECT_EQ(dashboard.stats()->totalLeads, 30);

    // Now no agent is chosen beforehand, so the reload changes nothing in the filter: one agents
    // request and no statistics request.
    backend.clearRequests();
    auto again = dashboard.fetchAgents();
    ASSERT_TRUE(waitUntil([&] { return again.isReady(); }));
    EXPECT_EQ(backend.countOf("GET", u"/ai-sdr/agents/"_s), 1);
    EXPECT_EQ(backend.countOf("GET", kStats), 0);
}

// A failed load leaves no statistics: no figures of an earlier filter stay
// beside its failure.
TEST_F(LinkedinDashboardTest, StaleAnswerIsDroppedAndAFailureLeavesNoStats)
{
    LinkedinDashboardController &dashboard = startDashboard();
    Answer slow = Answer::json(statsBody(99));
    // Long enough for the second load to start and finish while the first is still waiting for its
    // answer.
    slow.delay = std::chrono::milliseconds(300);
    backend.answer("GET", kStats, slow);
    auto older = dashboard.fetchStats();
    // The older request must have reached the backend before the answer is replaced; otherwise it
    // would be served the quick answer too and nothing would be stale.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kStats) == 2; }));
    backend.answer("GET", kStats, Answer::json(statsBody(3)));
    runTask(dashboard.fetchStats());
    // The older load is still running here, yet the flag is already off: it follows the newest
    // load.
    EXPECT_FALSE(dashboard.statsLoading());
    // Lets the late answer with 99 arrive. The total must still be 3 afterwards, so an overtaken
    // answer is thrown away when it comes in.
    runTask(std::move(older));
    EXPECT_EQ(dashboard.stats()->totalLeads, 3);

    EXPECT_FALSE(dashboard.statsFailure());
    // Each failure has a general text and a reason. An error status gives its code in the text and
    // the server's own detail as the reason; a "null" body gives the same words for both. For the
    // wrongly shaped body the reason is left empty here, which means that just its presence is
    // checked.
    const struct {
        Answer answer;
        QString errorText, reason;
    } failures[] = {
        {Answer::detail(500, u"x"_s), u"Failed to load data (500)"_s, u"x"_s},
        {Answer::raw("null", "application/json"), u"Empty response from server"_s, u"Empty response from server"_s},
        {Answer::raw(R"({"hot_leads":[null]})", "application/json"), u"Something went wrong"_s, {}},
    };
    for (const auto &failure : failures) {
        // Each round starts from a good load, so that there are figures for the failure to remove.
        backend.answer("GET", kStats, Answer::json(statsBody(3)));
        runTask(dashboard.fetchStats());
        ASSERT_TRUE(dashboard.stats());
        backend.answer("GET", kStats, failure.answer);
        runTask(dashboard.fetchStats());
        EXPECT_EQ(dashboard.errorText(), failure.errorText);
        ASSERT_TRUE(dashboard.statsFailure());
        if (!failure.reason.isEmpty())
            EXPECT_EQ(*dashboard.statsFailure(), failure.reason);
        EXPECT_FALSE(dashboard.stats()) << failure.errorText.toStdString();
    }
}

// Takes one hot lead through a pause change that works, one that is refused, and a delete that is
// first declined and then confirmed.
TEST_F(LinkedinDashboardTest, HotLeadPauseAndConfirmedDelete)
{
    QJsonObject hot = leadJson(5, 12);
    hot.insert(u"agent_paused"_s, true);
    // Set before the controller starts, so that the first load already brings the paused lead.
    backend.answer("GET", kStats, Answer::json(statsBody(1, {hot})));
    LinkedinDashboardController &dashboard = startDashboard();
    QJsonObject resumed = hot;
    resumed.insert(u"agent_paused"_s, false);
    backend.answer("PATCH", u"/ai-sdr/leads/5/"_s, Answer::json(resumed, 202));
    // The call sends the opposite of the lead's current state: paused is true, so the body asks
    // for false. The held lead then shows the new state without a new statistics load being asked
    // for here.
    runTask(dashboard.onHotLeadPause(dashboard.stats()->hotLeads.at(0)));
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"agent_paused":false})"));
    EXPECT_FALSE(dashboard.stats()->hotLeads.at(0).agentPaused);
    backend.answer("PATCH", u"/ai-sdr/leads/5/"_s, Answer::detail(404, u"gone"_s));
    runTask(dashboard.onHotLeadPause(dashboard.stats()->hotLeads.at(0)));
    // A refused change is reported by a toast with the status code. The toast is waited for, as it
    // need not be there when the task ends.
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to update (404)"_s); }));

    QStringList asked;
    bool answer = false;
    // Stands in for the confirm dialog. It captures by reference, so changing "answer" later is
    // enough to turn the no into a yes. The request is taken by value because a coroutine may
    // outlive what a reference parameter points to.
    dashboard.confirm = [&](LinkedinConfirmRequest request) -> QCoro::Task<bool> {
        asked.append(request.text);
        co_return answer;
    };
    // Stands in for the lead's menu and picks the delete entry each time, so that onHotLeadMore
    // goes straight on to the confirmation.
    dashboard.showLeadMenu = []() -> QCoro::Task<std::optional<LinkedinDashboardController::LeadMenuChoice>> {
        co_return LinkedinDashboardController::LeadMenuChoice::deleteLead;
    };
    backend.answer("DELETE", u"/ai-sdr/leads/5/"_s, Answer::noContent());
    // First with a no: the question is asked once with the lead's name, and neither the request
    // nor the toast about deleting follows.
    runTask(dashboard.onHotLeadMore(dashboard.stats()->hotLeads.at(0)));
    EXPECT_EQ(asked, QStringList{u"Remove \"Lead 5\"? This cannot be undone."_s});
    EXPECT_EQ(backend.countOf("DELETE", u"/ai-sdr/leads/5/"_s), 0);
    EXPECT_FALSE(toasts->texts.contains(u"Deleting lead..."_s)) << "only after a yes";
    answer = true;
    runTask(dashboard.onHotLeadMore(dashboard.stats()->hotLeads.at(0)));
    EXPECT_EQ(backend.countOf("DELETE", u"/ai-sdr/leads/5/"_s), 1);
    // The backend's statistics answer still holds this lead, so the empty list shows that the lead
    // is taken out of the held figures and not fetched away.
    EXPECT_TRUE(dashboard.stats()->hotLeads.isEmpty());
}

// The dashboard controller also serves as the main controller. Both registrations must lead to one
// object and end with the route under which it was made.
TEST_F(LinkedinDashboardTest, OneControllerUnderBothTypesGoesWithItsRoute)
{
    auto &locator = platform::Locator::instance();
    // Has to come before the controller is registered, since the registration belongs to the route
    // that is current at that moment.
    locator.setCurrentRoute(77);
    LinkedinDashboardController &dashboard = startDashboard();
    EXPECT_EQ(locator.tryFind<LinkedinMainController>(), &dashboard);
    // The leads controller reads the same agents.
    auto &leads = locator.findOrPut<LinkedinLeadsController>([] { return std::make_unique<LinkedinLeadsController>(); });
    EXPECT_EQ(leads.mainController(), &dashboard);
    // From here on "dashboard" refers to a controller that has been disposed of, so it must not be
    // used below this line.
    locator.disposeRoute(77);
    EXPECT_FALSE(locator.isRegistered<LinkedinMainController>());
    EXPECT_FALSE(locator.isRegistered<LinkedinDashboardController>());
    QTest::qWait(5);

    // A hub registered first keeps its place; the dashboard gets its own type only.
    locator.put(std::make_unique<LinkedinMainController>());
    LinkedinDashboardController &second = startDashboard();
    // The cast brings both sides to the same base type, so that the comparison is between two main
    // controllers.
    EXPECT_NE(static_cast<LinkedinMainController *>(&second), locator.tryFind<LinkedinMainController>());
}

// Walks through the whole desktop page: header pill, figures, legend and chart, then the Settings
// and Leads tabs. The page is made without startDashboard(), so it sets up its controller and
// starts the loading itself.
TEST_F(LinkedinDashboardTest, DesktopPageShowsTheDashboardAndSwitchesTabs)
{
    QList<QJsonObject> agents;
    // Seven agents are more than the pill has room for: five discs and a "+2" for the rest.
    for (int i = 1; i <= 7; ++i)
        agents.append(agentJson(i, u"Agent %1"_s.arg(i)));
    answerAgents(agents);
    QJsonObject stats = statsBody(7, {leadJson(5, 1)});
    // The later day comes first on purpose. The chart has to put the days in order, which makes 2
    // March with its 9 leads the point at index 1 below.
    stats.insert(u"daily_leads_trend"_s, QJsonArray{QJsonObject{{u"date"_s, u"2025-03-02"_s}, {u"count"_s, 9}},
                                                    QJsonObject{{u"date"_s, u"2025-03-01"_s}, {u"count"_s, 4}}});
    backend.answer("GET", kStats, Answer::json(stats));
    auto *page = new LinkedinStatScreenDesktop;
    window->layout()->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return page->findChild<LinkedinDashboardTab *>() != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return page->accountsPill() != nullptr; }));
    auto *more = page->accountsPill()->findChild<QLabel *>(u"more"_s);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->text(), u"+2"_s);
    // Five letter discs, each in the accent blue whatever the name.
    const QList<LinkedinMiniAvatar *> discs = page->accountsPill()->findChildren<LinkedinMiniAvatar *>();
    ASSERT_EQ(discs.size(), 5);
    for (const LinkedinMiniAvatar *disc : discs)
        EXPECT_EQ(disc->paletteColor(), QColor(0x3B, 0x82, 0xF6)) << disc->letter().toStdString();
    QStringList texts;
    for (auto *label : page->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"Pipeline funnel"_s));
    // The rate 33.333 from the answer, shown with one decimal.
    EXPECT_TRUE(texts.contains(u"33.3%"_s));
    EXPECT_TRUE(texts.contains(u"Lead 5"_s));
    // The score legend: a dot in each bucket's colour before "Low: n".
    const QList<QWidget *> legend = page->findChildren<QWidget *>(u"scoreLegendEntry"_s);
    // The answer has no score distribution, yet the legend still has its four entries.
    ASSERT_EQ(legend.size(), 4);
    EXPECT_TRUE(test_support::findIcon(legend.first(), u"dot"_s));
    EXPECT_TRUE(legend.first()->findChildren<QLabel *>().last()->text().startsWith(u"Low: "_s));
    // In a narrow card the legend wraps onto a further line.
    auto *legendBox = page->findChild<QWidget *>(u"scoreLegend"_s);
    ASSERT_NE(legendBox, nullptr);
    // Without a height that depends on the width, the layout could not give the wrapped legend a
    // further line. At 140 it must be taller than at 1000, where it has room to spread.
    ASSERT_TRUE(legendBox->layout()->hasHeightForWidth());
    EXPECT_GT(legendBox->layout()->heightForWidth(140), legendBox->layout()->heightForWidth(1000));
    // A press on the leads chart shows the nearest day's point in a tip.
    auto *chart = page->findChild<QWidget *>(u"leadsChart"_s);
    ASSERT_NE(chart, nullptr);
    // Lets the chart take its final size; the label and point positions read below depend on it.
    QCoreApplication::processEvents();
    // The first and last day labels are drawn whole inside the chart.
    QStringList dayLabels;
    // The labels are text items in the chart's scene. Those that stick out on the left or right
    // are skipped, so a day label that is cut off will be missing from the list and fail the
    // check.
    for (const QGraphicsItem *item : qobject_cast<QGraphicsView *>(chart)->scene()->items())
        if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item); text && text->isVisible()) {
            const QRectF at = item->sceneBoundingRect();
            if (at.left() >= 0 && at.right() <= chart->width())
                dayLabels.append(text->toPlainText());
        }
    EXPECT_TRUE(dayLabels.contains(u"03-01"_s) && dayLabels.contains(u"03-02"_s)) << dayLabels.join(u'|').toStdString();
    const QPointF last = chart_kit::mapToPosition(chart, QPointF(1, 9));
    // A scroll area gets its mouse events on its viewport, so the press has to go there; a chart
    // of another kind takes it itself.
    QWidget *surface = qobject_cast<QAbstractScrollArea *>(chart) ? qobject_cast<QAbstractScrollArea *>(chart)->viewport() : chart;
    QTest::mousePress(surface, Qt::LeftButton, {}, last.toPoint());
    EXPECT_EQ(QToolTip::text(), u"03-02 : 9"_s);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, last.toPoint());
    // The tip is shared by the whole application, so it is put away before the test goes on.
    QToolTip::hideText();

    // A guarded pointer turns null when its object is deleted. Checked again after the tab change,
    // it shows that the strip was kept and not replaced.
    const QPointer<DtTabStrip> strip = page->findChild<DtTabStrip *>();
    ASSERT_TRUE(strip);
    static_cast<QPushButton *>(page->accountsPill())->click();
    EXPECT_EQ(page->selectedTab(), LinkedinStatScreenDesktop::kSettings);
    // The strip is made once and its choice moves with the tab.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->currentIndex(), LinkedinStatScreenDesktop::kSettings);
    EXPECT_EQ(page->findChildren<DtTabStrip *>().size(), 1);
    ASSERT_TRUE(waitUntil([&] { return page->findChildren<QWidget *>(u"agentCard"_s).size() == 7; }));
    page->selectTab(LinkedinStatScreenDesktop::kLeads);
    ASSERT_TRUE(waitUntil([&] {
        auto *tab = page->findChild<LinkedinLeadsTab *>();
        return tab && tab->pageRows().size() == 1;
    }));
    // The page is taken down inside the test, before the fixture's own teardown runs.
    delete page;
}

// A reload keeps the tab, its filters and the reader's place: the held
// figures stay while it runs and the new ones take their place; the agent
// selector and the range box follow the controller's choices.
TEST_F(LinkedinDashboardTest, AReloadKeepsTheTabItsFiltersAndThePlace)
{
    QList<QJsonObject> hot;
    // Thirty rows make the tab much taller than the window, so there is a real place to keep: the
    // test scrolls to 300.
    for (int i = 1; i <= 30; ++i)
        hot.append(leadJson(i, 12));
    backend.answer("GET", kStats, Answer::json(statsBody(7, hot)));
    LinkedinDashboardController &dashboard = startDashboard();
    auto *page = new LinkedinStatScreenDesktop;
    window->layout()->addWidget(page);
    window->resize(1280, 720);
    ASSERT_TRUE(waitUntil([&] { return page->findChild<LinkedinDashboardTab *>() != nullptr; }));
    auto *tab = page->findChild<LinkedinDashboardTab *>();
    auto *selector = tab->findChild<LinkedinAgentSelectorDesktop *>();
    auto *range = tab->findChild<LinkedinDesktopDropdown *>(u"dateRange"_s);
    auto *bar = tab->findChild<QScrollArea *>()->verticalScrollBar();
    // The scroll range grows as the layout settles. A value set earlier would be cut to the range
    // of that moment.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 300; }));
    bar->setValue(300);

    // The delay keeps the reload running long enough to look at the page in the middle of it.
    backend.answer("GET", kStats, Answer::json(statsBody(9, hot)).withDelay(std::chrono::milliseconds(50)));
    dashboard.onDateRangeSelected(u"Today"_s);
    ASSERT_TRUE(dashboard.statsLoading());
    EXPECT_EQ(page->findChild<LinkedinDashboardTab *>(), tab) << "the held figures stay while the reload runs";
    ASSERT_TRUE(waitUntil([&] { return !dashboard.statsLoading(); }));
    // Clears away widgets waiting for deletion, so the list of tabs below holds just what really
    // stays. The same pointer as before means that the tab was updated in place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->findChildren<LinkedinDashboardTab *>(), QList<LinkedinDashboardTab *>{tab});
    EXPECT_EQ(tab->findChild<LinkedinAgentSelectorDesktop *>(), selector);
    EXPECT_EQ(range->currentLabel(), u"Today"_s);
    EXPECT_EQ(bar->value(), 300);
    QStringList texts;
    for (auto *label : tab->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"9"_s)) << "the new total";

    // Set on the controller directly and not through the selector, so the title can be right only
    // if the selector listens to the controller. The list of agents is checked the same way
    // further down: with Bob removed, one agent is left.
    dashboard.selectedAgent.set(dashboard.agents.at(0));
    EXPECT_EQ(selector->titleText(), u"Ann"_s);
    dashboard.selectedAgent.set({});
    EXPECT_EQ(selector->titleText(), u"All Agents"_s) << "a cleared choice never names the old agent";
    dashboard.agents.removeAt(1);
    EXPECT_EQ(selector->subtitleText(), u"1 agent"_s);
    delete page;
}

// A refused statistics load never reads "No data available": the page shows
// the kit's failure with Retry, also when a new range fails after another
// range's figures were on show.
TEST_F(LinkedinDashboardTest, DesktopPageShowsAFailedLoadWithRetry)
{
    answerAgents({agentJson(1, u"Agent 1"_s)});
    backend.answer("GET", kStats, Answer::json(statsBody(7, {leadJson(5, 1)})));
    auto *page = new LinkedinStatScreenDesktop;
    window->layout()->addWidget(page);
    // The figures must be on show before the failure is set up, because the case of interest is a
    // failure that replaces them.
    ASSERT_TRUE(waitUntil([&] { return page->findChild<LinkedinDashboardTab *>() != nullptr; }));

    backend.answer("GET", kStats, Answer::detail(503, u"stats down"_s));
    page->controller().onDateRangeSelected(u"Today"_s);
    ASSERT_TRUE(waitUntil([&] { return page->findChild<DtLoadErrorPanel *>(u"linkedinStatsFailure"_s) != nullptr; }));
    // The old tab is deleted later, not at once, so it has to be cleared away before its absence
    // can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(page->findChild<LinkedinDashboardTab *>());
    auto *panel = page->findChild<DtLoadErrorPanel *>(u"linkedinStatsFailure"_s);
    EXPECT_EQ(panel->title(), u"Could not load statistics"_s);
    // The panel shows the detail sent by the server as the reason, under a title of its own.
    EXPECT_EQ(panel->reason(), u"stats down"_s);
    for (auto *label : page->findChildren<QLabel *>())
        EXPECT_NE(label->text(), u"No data available"_s);

    backend.answer("GET", kStats, Answer::json(statsBody(4)));
    backend.clearRequests();
    panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->findChild<LinkedinDashboardTab *>() != nullptr; }));
    // Retry asks for the range now chosen.
    EXPECT_TRUE(backend.lastRequest().rawQuery.contains(u"date_from="_s)) << backend.lastRequest().rawQuery.toStdString();
    delete page;
}

// Covers the range box from its default to a custom range: the options offered, a cancelled
// picker, picking days and the one request that an OK sends.
TEST_F(LinkedinDashboardTest, DateRangeBoxReadsAndOffersACustomRange)
{
    // Fixes "today", which the picker uses as its last selectable day.
    TestClock clock(QDateTime(QDate(2025, 3, 20), QTime(12, 0)));
    LinkedinDashboardController &dashboard = startDashboard();
    auto *page = new LinkedinStatScreenDesktop;
    window->layout()->addWidget(page);
    window->resize(1280, 720);
    ASSERT_TRUE(waitUntil([&] { return page->findChild<LinkedinDesktopDropdown *>(u"dateRange"_s) != nullptr; }));
    auto *range = page->findChild<LinkedinDesktopDropdown *>(u"dateRange"_s);
    EXPECT_EQ(range->currentLabel(), u"All Time"_s);
    EXPECT_GE(drawnContrast(*range), 3.0) << "the label stands out from the box";
    QStringList labels;
    for (const auto &item : range->items())
        labels.append(item.label);
    // Compared as whole lists, so the order of the options counts as well as their names.
    EXPECT_EQ(labels, LinkedinDashboardController::dateRangeOptions());
    saveShot(*window, u"linkedin"_s, u"dashboard"_s);

    // Custom Range opens the range picker, from 1 January 2020 to today; a
    // cancel changes nothing.
    const qsizetype loads = backend.countOf("GET", kStats);
    range->choose(u"Custom Range"_s);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<DateRangePickerDialog *>() != nullptr; }));
    auto *picker = window->findChild<DateRangePickerDialog *>();
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2025, 3, 20));
    EXPECT_FALSE(picker->okButton()->isEnabled()) << "no preset range";
    picker->cancelButton()->click();
    // The dialog leaves with an animation, and it has to be over before the dialog is gone from
    // the window.
    settleAnimations();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<DateRangePickerDialog *>() == nullptr; }));
    // Choosing "Custom Range" alone changes nothing; the choice takes effect with the picker's OK.
    // After the cancel the old label is still in place and no request was sent.
    EXPECT_EQ(dashboard.selectedDateRange(), u"All Time"_s);
    EXPECT_EQ(backend.countOf("GET", kStats), loads);

    // The first tap picks the start, the second the end; a day before the
    // start begins again from it.
    range->choose(u"Custom Range"_s);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<DateRangePickerDialog *>() != nullptr; }));
    picker = window->findChild<DateRangePickerDialog *>();
    picker->pickDay(QDate(2025, 3, 5));
    // 2 March is before the start of 5 March, so it becomes the new start and the end stays open.
    // The next tap, 9 March, then closes the range from 2 to 9 March.
    picker->pickDay(QDate(2025, 3, 2));
    EXPECT_EQ(picker->start(), QDate(2025, 3, 2));
    EXPECT_FALSE(picker->end().isValid());
    EXPECT_TRUE(picker->okButton()->isEnabled()) << "a start alone is the range of that day";
    picker->pickDay(QDate(2025, 3, 9));
    EXPECT_EQ(picker->rangeLine()->text(), u"Mar 2, 2025 – Mar 9, 2025"_s);
    saveShot(*picker, u"linkedin"_s, u"dashboard_range_picker"_s);
    picker->okButton()->click();
    settleAnimations();
    // Exactly one load for the whole choice: the taps in the picker send nothing.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kStats) == loads + 1 && !dashboard.statsLoading(); }));
    EXPECT_EQ(backend.lastRequest().rawQuery, u"date_from=2025-03-02&date_to=2025-03-09"_s);
    EXPECT_EQ(dashboard.selectedDateRange(), u"Custom Range"_s);
    delete page;
}

// A score of 1 or more shows the orange flame before it; below 1 only "—".
TEST(LinkedinHotLeads, ScoreCellShowsTheFlameOnlyForAScore)
{
    for (const auto &[score, text, flame] : {std::tuple{qint64(0), u"—"_s, false}, std::tuple{qint64(-3), u"—"_s, false},
                                             std::tuple{qint64(1), u"1"_s, true}, std::tuple{qint64(87), u"87"_s, true}}) {
        LinkedinFlameScore cell(score);
        cell.resize(cell.sizeHint());
        // Draws the cell once without showing it on screen, before the icon is looked for.
        cell.grab();
        EXPECT_EQ(cell.text(), text) << score;
        EXPECT_EQ(test_support::findIcon(&cell, u"flame"_s) != nullptr, flame) << score;
    }
}

// Checks the filter function directly. Its arguments are the leads, the search text, the sort
// column and whether the order is ascending.
TEST(LinkedinHotLeads, SearchAndSort)
{
    const auto lead = [](qint64 id, const char *name, std::optional<qint64> score, bool paused = false) {
        LinkedinLeadModel l;
        l.id = id;
        l.fullName = QString::fromUtf8(name);
        l.hotLeadScore = score;
        l.agentPaused = paused;
        return l;
    };
    // The leads differ in what the sorts look at: mixed upper and lower case in the names, one
    // missing score and one paused agent. Lead 2 has both the missing score and the pause.
    const QList<LinkedinLeadModel> leads{lead(1, "bo", 70), lead(2, "Al", std::nullopt, true), lead(3, "Cy", 90)};
    const auto ids = [](const QList<LinkedinLeadModel> &list) {
        QList<qint64> out;
        for (const auto &l : list)
            out.append(l.id);
        return out;
    };
    // Without a column the highest score comes first and the lead without a score last, even
    // though the ascending flag is true: 90, 70, none.
    EXPECT_EQ(ids(linkedinHotLeadsFiltered(leads, {}, {}, true)), (QList<qint64>{3, 1, 2}));
    // Case is ignored: Al, bo, Cy. A plain comparison of characters would put "Cy" before "bo" and
    // give 2, 3, 1.
    EXPECT_EQ(ids(linkedinHotLeadsFiltered(leads, {}, u"name"_s, true)), (QList<qint64>{2, 1, 3}));
    EXPECT_EQ(ids(linkedinHotLeadsFiltered(leads, {}, u"score"_s, false)), (QList<qint64>{3, 1, 2}));
    // Under the agent column, ascending, the paused lead comes last. The order of the other two is
    // left open.
    EXPECT_EQ(ids(linkedinHotLeadsFiltered(leads, {}, u"agent"_s, true)).last(), 2);
    EXPECT_EQ(ids(linkedinHotLeadsFiltered(leads, u"C"_s, {}, true)), (QList<qint64>{3}));
}

TEST_F(LinkedinDashboardTest, HotLeadsPageIsClampedAfterAReload)
{
    QList<QJsonObject> hot;
    for (int i = 0; i < 45; ++i) {
        QJsonObject lead = leadJson(100 + i);
        lead.insert(u"hot_lead_score"_s, 99 - i);
        hot.append(lead);
    }
    backend.answer("GET", kStats, Answer::json(statsBody(45, hot)));
    LinkedinDashboardController &dashboard = startDashboard();
    LinkedinHotLeadsScreenDesktop page;
    // 45 leads at 20 a page make pages of 20, 20 and 5, so page 3 is the last.
    EXPECT_EQ(page.pageCount(), 3);
    // The search is the kit's desktop search bar.
    EXPECT_TRUE(page.findChild<DtSearchBar *>(u"hotLeadSearch"_s));
    page.goToPage(3);
    EXPECT_EQ(page.shownLeads().size(), 5);
    // A reload with the same leads keeps their rows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Kept as pointers, so that the comparison after the reload tells whether the same row widgets
    // are still in use and not just equal rows.
    const QList<LinkedinHotLeadRow *> before = page.findChildren<LinkedinHotLeadRow *>();
    ASSERT_EQ(before.size(), 5);
    runTask(dashboard.fetchStats());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.findChildren<LinkedinHotLeadRow *>(), before);
    // 21 leads make two pages, so the reader on page 3 is moved to page 2 with its single row. The
    // total of 2 in the answer plays no part: the pages follow the length of the list.
    backend.answer("GET", kStats, Answer::json(statsBody(2, hot.mid(0, 21))));
    runTask(dashboard.fetchStats());
    EXPECT_EQ(page.page(), 2);
    EXPECT_EQ(page.shownLeads().size(), 1);
    // The spaces around the text are ignored, and a new search goes back to page 1.
    page.onSearchChanged(u"  Lead 100 "_s);
    EXPECT_EQ(page.page(), 1);
    ASSERT_EQ(page.shownLeads().size(), 1);
    EXPECT_EQ(page.shownLeads().at(0).id, 100);
}

// The hot leads' Retry asks again for the agent and range the dashboard's
// selectors show, not for every agent over all time.
TEST_F(LinkedinDashboardTest, HotLeadsRetryKeepsTheChosenAgentAndRange)
{
    answerAgents({agentJson(1, u"Agent 1"_s), agentJson(2, u"Agent 2"_s)});
    LinkedinDashboardController &dashboard = startDashboard();
    ASSERT_TRUE(waitUntil([&] { return dashboard.agents.size() == 2; }));
    // Both filter changes below meet this refusal, so the agent and the range are chosen while no
    // figures are held.
    backend.answer("GET", kStats, Answer::detail(503, u"stats down"_s));
    dashboard.onAgentChanged(dashboard.agents.at(1));
    dashboard.onDateRangeSelected(u"Last Week"_s);
    ASSERT_TRUE(waitUntil([&] { return !dashboard.statsLoading(); }));
    dashboard.stats.set(std::nullopt);
    LinkedinHotLeadsScreenDesktop page;
    ASSERT_TRUE(waitUntil([&] { return page.findChild<DtSectionFailure *>() != nullptr; }));
    backend.answer("GET", kStats, Answer::json(statsBody(1, {leadJson(5, 2)})));
    // From here the count starts at zero, so the one request waited for below is the one from
    // Retry.
    backend.clearRequests();
    page.findChild<DtSectionFailure *>()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kStats) == 1 && !dashboard.statsLoading(); }));
    const QString query = backend.lastRequest().rawQuery;
    EXPECT_TRUE(query.contains(u"agent=2"_s)) << query.toStdString();
    EXPECT_TRUE(query.contains(u"date_from="_s) && query.contains(u"date_to="_s)) << query.toStdString();
}

// No record while the statistics load: a centred progress indicator; none
// and nothing loading: the large light-grey flame over "No hot leads yet".
TEST_F(LinkedinDashboardTest, HotLeadsLoadingAndEmptyStates)
{
    LinkedinDashboardController &dashboard = startDashboard();
    // The states are set by hand on the controller, without a request, so that loading and empty
    // can each be looked at for as long as needed.
    dashboard.stats.set(std::nullopt);
    dashboard.statsLoading.set(true);
    LinkedinHotLeadsScreenDesktop page;
    page.resize(1280, 720);
    EXPECT_EQ(page.shownState(), u"loading"_s);
    EXPECT_TRUE(page.findChild<QWidget *>(u"pageSpinner"_s));
    dashboard.statsLoading.set(false);
    // The loading state's widgets may still wait for deletion; they are cleared before the empty
    // state is examined.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.shownState(), u"empty"_s);
    QLabel *picture = nullptr;
    for (QLabel *label : page.findChildren<QLabel *>(u"pagePicture"_s))
        picture = label;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->property("asset").toString(), u"assets/svg/fire_line.svg"_s);
    EXPECT_GE(picture->width(), 64) << "a large flame";
    const QImage drawn = picture->pixmap().toImage();
    ASSERT_FALSE(drawn.isNull());
    // Looks for one fully opaque pixel of the exact grey. The softened edges of the drawing are
    // partly transparent, so they do not count. The loops stop at the first match.
    bool grey = false;
    for (int y = 0; y < drawn.height() && !grey; ++y)
        for (int x = 0; x < drawn.width() && !grey; ++x)
            grey = qAlpha(drawn.pixel(x, y)) == 255 && drawn.pixelColor(x, y).rgb() == QColor(0xCB, 0xD5, 0xE1).rgb();
    EXPECT_TRUE(grey) << "light grey";
    // isVisible() is false for everything inside a page that is not shown. Without this call the
    // next check would pass whether or not the header was hidden.
    page.show();
    EXPECT_FALSE(page.findChild<QWidget *>(u"hotLeadsHeader"_s)->isVisible()) << "no column titles over the empty state";
    saveShot(page, u"linkedin"_s, u"hot_leads_empty_1280x720"_s);
}

TEST_F(LinkedinDashboardTest, HotLeadsFooterPagesAndSortableTitles)
{
    QList<QJsonObject> hot;
    // Leads 100 to 219 with scores from 200 down to 81, so the default order and the order of the
    // ids are the same.
    for (int i = 0; i < 120; ++i) {
        QJsonObject lead = leadJson(100 + i);
        lead.insert(u"hot_lead_score"_s, 200 - i);
        hot.append(lead);
    }
    backend.answer("GET", kStats, Answer::json(statsBody(120, hot)));
    startDashboard();
    LinkedinHotLeadsScreenDesktop page;
    auto *footer = page.findChild<DtTableFooter *>(u"hotLeadsFooter"_s);
    ASSERT_NE(footer, nullptr);
    // The rows stand in a bordered card, the column titles on top.
    auto *tableCard = page.findChild<QFrame *>(u"hotLeadsTableCard"_s);
    ASSERT_NE(tableCard, nullptr);
    EXPECT_TRUE(tableCard->styleSheet().contains(u"border:1px solid"_s));
    EXPECT_EQ(page.findChild<QWidget *>(u"hotLeadsHeader"_s)->parentWidget(), tableCard);
    EXPECT_FALSE(page.findChild<QWidget *>(u"hotLeadsHeader"_s)->isHidden());
    EXPECT_TRUE(footer->totalText().contains(u"120"_s)) << footer->totalText().toStdString();
    page.onSearchChanged(u"Lead 11"_s);
    EXPECT_TRUE(footer->totalText().contains(u"10"_s)) << "the filtered count (110 to 119)";
    // The search is cleared again, because the page numbers below are worked out for all 120
    // leads.
    page.onSearchChanged(QString());

    struct Case {
        int page, from, to, expected;
    };
    // A new page size keeps the first row of the old page in view. Page 3 at 20 starts at row
    // index 40, and 40 / 50 gives page 1; page 5 starts at 80, which gives page 2; page 2 at 50
    // starts at 50, and 50 / 20 gives page 3. The same size again changes nothing.
    for (const Case &c : {Case{3, 20, 50, 1}, Case{5, 20, 50, 2}, Case{2, 50, 20, 3}, Case{2, 20, 20, 2}}) {
        // The size goes first, since a change of size moves the page as well.
        page.changePageSize(c.from);
        page.goToPage(c.page);
        ASSERT_EQ(page.page(), c.page);
        page.changePageSize(c.to);
        EXPECT_EQ(page.page(), c.expected) << c.page << " at " << c.from << " to " << c.to;
        EXPECT_EQ(page.pageSize(), c.to);
        // The footer has its own page and size, and both must follow those of the page.
        EXPECT_EQ(footer->pageSize(), c.to);
        EXPECT_EQ(footer->shownPage(), c.expected);
    }

    page.goToPage(1);
    // The titles are made anew after a sort, so a pointer from before a click must not be kept.
    // Each use looks the button up again, once the old ones are gone.
    const auto title = [&](const QString &key) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the titles before the last sort
        return page.findChild<QPushButton *>(u"sort_"_s + key);
    };
    // Reads the sort mark of a title; a title that cannot be found gives "missing" and so a
    // readable failure in place of a crash.
    const auto mark = [&](const QString &key) {
        QPushButton *title = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        title = page.findChild<QPushButton *>(u"sort_"_s + key);
        return title ? title->property("sortMark").toString() : u"missing"_s;
    };
    // The list starts out with the highest score first, but no title is marked until the reader
    // picks one.
    EXPECT_EQ(mark(u"score"_s), u"neutral"_s);
    EXPECT_EQ(page.findChild<QPushButton *>(u"sort_"_s), nullptr) << "Reason is plain text";
    title(u"score"_s)->click();
    EXPECT_EQ(mark(u"score"_s), u"up"_s);
    EXPECT_TRUE(title(u"score"_s)->styleSheet().contains(u"#2196f3"_s, Qt::CaseInsensitive));
    // The lowest score belongs to the last lead made: 200 - 119 = 81.
    EXPECT_EQ(page.shownLeads().first().hotLeadScore, std::optional<qint64>(81)) << "lowest score first";
    title(u"score"_s)->click();
    EXPECT_EQ(mark(u"score"_s), u"down"_s);
    // Another column starts with ascending order again, and the mark of the column used before
    // goes back to neutral.
    title(u"name"_s)->click();
    EXPECT_EQ(mark(u"name"_s), u"up"_s);
    EXPECT_EQ(mark(u"score"_s), u"neutral"_s);
    showInShellFrame(&page);
    saveShot(*window, u"linkedin"_s, u"hot_leads_footer_and_titles"_s);
    // The page lives on the stack, so it is taken out of the frame before it goes out of scope.
    page.setParent(nullptr);
}

// The dashboard and the hot leads keep the reader's place across a reload
// that brings other figures: a new range on the dashboard, a refetch with a
// lead more under a search on the hot leads.
TEST_F(LinkedinDashboardTest, TheDashboardAndTheHotLeadsKeepThePlaceAcrossAReload)
{
    QList<QJsonObject> hot;
    for (int i = 0; i < 30; ++i) {
        QJsonObject lead = leadJson(100 + i, 12);
        lead.insert(u"hot_lead_score"_s, 90 - i);
        hot.append(lead);
    }
    backend.answer("GET", kStats, Answer::json(statsBody(7, hot)));
    LinkedinDashboardController &dashboard = startDashboard();
    auto *stats = new LinkedinStatScreenDesktop;
    window->layout()->addWidget(stats);
    window->resize(1280, 720);
    stats->show();
    ASSERT_TRUE(waitUntil([&] { return stats->findChild<LinkedinDashboardTab *>() != nullptr; }));
    auto *tab = stats->findChild<LinkedinDashboardTab *>();
    // A place can be kept only where there is something to scroll, so the tab has to be visible
    // and taller than its view first.
    ASSERT_TRUE(waitUntil([&] { return tab->isVisible() && tab->findChild<QScrollArea *>()->verticalScrollBar()->maximum() > 0; }));
    // Once from the middle and once from the very end. Each round has a range and a total of its
    // own, so that the reload really brings other figures.
    for (const double at : {0.5, 1.0}) {
        SCOPED_TRACE(at);
        backend.answer("GET", kStats, Answer::json(statsBody(at == 1.0 ? 11 : 9, hot)));
        EXPECT_TRUE(keepsPlace({.page = tab, .reload = [&] {
                                    dashboard.onDateRangeSelected(at == 1.0 ? u"Last Week"_s : u"Today"_s);
                                    // The reload function may return only when the load is over,
                                    // because the place is compared after it.
                                    waitUntil([&] { return !dashboard.statsLoading(); });
                                }, .at = at}));
    }
    // Both pages use the same window layout, so the first has to go before the second is added.
    delete stats;

    auto *page = new LinkedinHotLeadsScreenDesktop;
    window->layout()->addWidget(page);
    page->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"rows"_s; }));
    QJsonObject newest = leadJson(200, 12);
    // 95 is above the highest score so far, 90, so the new lead is put in at the top and pushes
    // the rows below it down.
    newest.insert(u"hot_lead_score"_s, 95);
    backend.answer("GET", kStats, Answer::json(statsBody(8, QList<QJsonObject>{newest} + hot)));
    EXPECT_TRUE(keepsPlace({.page = page,
                            .field = page->findChild<DtSearchBar *>(u"hotLeadSearch"_s),
                            .typed = u"Lead"_s,
                            .reload = [&] { runTask(dashboard.fetchStats()); }}));
    EXPECT_EQ(page->shownLeads().first().id, 200);
    delete page;
}

TEST_F(LinkedinDashboardTest, ALeadWithoutAContactSaysSoUnderItsTitle)
{
    // The lead has no linked contact, so a toast with a title and an explanation appears where a
    // profile would open.
    openLinkedinContactProfile(LinkedinLeadModel::fromJson(leadJson(5)));
    ASSERT_TRUE(waitUntil([&] { return !window->findChildren<ToastCard *>().isEmpty(); }));
    const ToastCard *card = window->findChildren<ToastCard *>().last();
    EXPECT_EQ(card->title(), u"No contact linked"_s);
    EXPECT_EQ(card->message(), u"This LinkedIn lead has not been imported as a CRM contact yet."_s);
}

TEST_F(LinkedinDashboardTest, TheSidebarPageIsRegistered)
{
    // The registry is shared by the whole process. It is emptied first, so that the pages found
    // below come from this feature, and again at the end, so that nothing is left for other tests.
    ShellPages::clear();
    registerLinkedinFeature();
    std::unique_ptr<QWidget> page(ShellPages::create(u"LinkedinStatScreenDesktop"_s, u"LinkedIn"_s));
    // The cast gives null for a missing page as well as for one of another type, so both show up
    // as a failure here.
    EXPECT_NE(qobject_cast<LinkedinStatScreenDesktop *>(page.get()), nullptr);
    std::unique_ptr<QWidget> hot(ShellPages::create(u"LinkedinHotLeadsScreenDesktop"_s, u"Hot Leads"_s));
    EXPECT_NE(qobject_cast<LinkedinHotLeadsScreenDesktop *>(hot.get()), nullptr);
    ShellPages::clear();
}
