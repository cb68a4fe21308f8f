// The analytics page as a user sees it: the totals, their failure text, the
// leaderboard's ranks, role colours, footer and chevrons, the 400 ms search
// and Enter, the custom range pickers, and the controller leaving with the
// page.

#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/dashboard/analytics/dashboard_analytics_screen_desktop.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "platform/clock/clock.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/test_clock.h"
#include "tests/support/keeps_place.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Shows the desktop analytics page in a real window and works it through its own controls, then
// compares its labels and states with the requests the loopback backend received. SetUp builds the
// window and the two answers, open() adds the page and waits for both loads, and settled() is the
// wait used after later changes. Tests about timing put a manual clock in place before open(), so
// that typing pauses and delayed answers move only when told to. The last groups run the same
// fixture on the sample backend and check that a reload does not move the page.
const QString kScreenTotals = u"/dashboard-analytics/"_s;
const QString kScreenBoard = u"/dashboard-analytics/entity-analytics/"_s;

// Row 0 gets a name of twelve repeats so that it has to be cut, the roles repeat after four rows,
// and activity is 2345678 divided by the row's position: 2345678, 1172839, 781892. The ids start
// at 0 whatever page is asked for, so ranks on later pages have to come from the page number.
QJsonObject screenBoard(int rows, int count, int pages)
{
    QJsonArray results;
    const QStringList roles{u"Master"_s, u"MASTER"_s, u"Master Admin"_s, u"partner"_s};
    for (int i = 0; i < rows; ++i)
        results.append(QJsonObject{{u"id"_s, i},
                                   {u"business_name"_s, i == 0 ? QStringList(12, u"Northwind Trading"_s).join(u' ')
                                                              : u"Business %1"_s.arg(i)},
                                   {u"creator_name"_s, u"Creator %1"_s.arg(i)},
                                   {u"role"_s, roles[i % roles.size()]},
                                   {u"total_activity"_s, 2345678 / (i + 1)}});
    return QJsonObject{{u"businesses"_s, QJsonObject{{u"count"_s, count}, {u"total_pages"_s, pages}, {u"results"_s, results}}}};
}

// The three bounce values fall from 14 to 6 to 2, so the chart test can compare positions without
// knowing its scale. 1500 and 1200 are there to be shortened to 1.5K and 1.2K.
QJsonObject screenTotals()
{
    return QJsonObject{{u"total_mails_sent"_s, 1500},
                       {u"total_whatsapp_sent"_s, 320},
                       {u"otp_sent"_s, 48},
                       {u"form_responses"_s, 12},
                       {u"contacts_analytics"_s, QJsonObject{{u"created"_s, 1200}, {u"deleted"_s, 3}}},
                       {u"bounce_and_error_rates"_s,
                        QJsonObject{{u"email_bounces"_s, 14}, {u"whatsapp_errors"_s, 6}, {u"otp_bounces"_s, 2}}}};
}

class AnalyticsScreenTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        window = std::make_unique<QWidget>();
        window->resize(1280, 1400);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The date pickers are later looked up among this window's children, so the overlay host
        // has to be installed here before a page opens one.
        platform::OverlayHost::install(window.get());
        backend.answer("GET", kScreenTotals, Answer::json(screenTotals()));
        backend.answer("GET", kScreenBoard, Answer::json(screenBoard(10, 57, 6)));
    }

    void TearDown() override
    {
        // The page goes before the Locator and the window. It is the window's child by then, so
        // window.reset() would delete it too; the QPointer is null if a test has already deleted
        // it, and deleting null does nothing.
        delete page;
        platform::Locator::instance().reset();
        window.reset();
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    DashboardAnalyticsScreenDesktop *open()
    {
        page = new DashboardAnalyticsScreenDesktop;
        // Adding the page to the layout also makes it a child of the window, which from then on
        // would delete it.
        window->layout()->addWidget(page);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(settled());
        return page;
    }

    // Waits only for the two loading states to end. An error, a failure or an empty board counts
    // as settled too, so callers still check which state they got.
    bool settled()
    {
        return waitUntil([&] {
            return page->totalsState() != u"shimmer" && page->leaderboardState() != u"loading";
        });
    }

    // Texts of the labels with this object name, hidden ones included. A null name, as in
    // texts({}), matches labels of every name.
    QStringList texts(const QString &name) const
    {
        QStringList out;
        for (QLabel *label : page->findChildren<QLabel *>(name))
            out.append(label->text());
        return out;
    }

    // One entry for each leaderboard request, including those without a search. The size therefore
    // counts requests, and it is 1 once the page has opened.
    QStringList searches() const
    {
        QStringList out;
        for (const auto &request : backend.requestsTo("GET", kScreenBoard))
            out.append(request.queryValue(u"search"_s));
        return out;
    }

    void save(const QString &name)
    {
        // Animations are brought to their end and pending events handled first, so the picture
        // does not show a state in between.
        settleAnimations();
        QCoreApplication::processEvents();
        saveShot(*window, u"f32a"_s, name);
    }

    std::unique_ptr<QWidget> window;
    // A QPointer, because both the window and a test may delete the page; it turns null then and
    // TearDown can still delete it.
    QPointer<DashboardAnalyticsScreenDesktop> page;
};

} // namespace

TEST(AnalyticsScreenLook, CountsRanksAndRoles)
{
    // The unit is chosen before rounding: 999999 is below a million, so it is divided by 1000 and
    // rounds to 1000.0K and not 1.0M. Below 1000 the number is written out, and 2345678 / 1000000
    // gives 2.3M.
    const QList<std::pair<qint64, QString>> counts{{0, u"0"_s},       {999, u"999"_s},       {1000, u"1.0K"_s},
                                                  {1500, u"1.5K"_s}, {999999, u"1000.0K"_s}, {1000000, u"1.0M"_s},
                                                  {2345678, u"2.3M"_s}};
    for (const auto &[value, text] : counts)
        EXPECT_EQ(DashboardAnalyticsScreenDesktop::formatCount(value), text);
    const QColor orange(0xFF, 0x95, 0x00), blue(0x21, 0x96, 0xF3);
    EXPECT_EQ(DashboardAnalyticsScreenDesktop::roleColor(u"Master"_s), orange);
    EXPECT_EQ(DashboardAnalyticsScreenDesktop::roleColor(u"MASTER"_s), orange);
    // The role is compared as a whole and not by its beginning: "Master Admin" gets the blue that
    // an empty role gets, while both spellings of "Master" are orange.
    EXPECT_EQ(DashboardAnalyticsScreenDesktop::roleColor(u"Master Admin"_s), blue);
    EXPECT_EQ(DashboardAnalyticsScreenDesktop::roleColor(u"Partner"_s), QColor(0x80, 0x00, 0x80));
    EXPECT_EQ(DashboardAnalyticsScreenDesktop::roleColor(QString()), blue);
}

TEST_F(AnalyticsScreenTest, TotalsLeaderboardAndPaging)
{
    open();
    ASSERT_EQ(page->totalsState(), u"totals"_s);
    EXPECT_EQ(texts(u"summaryValue"_s), (QStringList{u"1.5K"_s, u"320"_s, u"48"_s, u"12"_s}));
    // The first metric is the contacts created, 1200 in screenTotals().
    EXPECT_EQ(texts(u"metricValue"_s).first(), u"1.2K"_s);
    // The OTP card's lock, the Academy Clicks metric's school, the leaderboard's business table.
    for (const QString &icon : {u"lock"_s, u"school"_s, u"table"_s})
        EXPECT_NE(test_support::findIcon(page, icon), nullptr) << icon.toStdString();
    EXPECT_EQ(texts(u"rank"_s).mid(0, 3), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    const auto circles = page->findChildren<QLabel *>(u"rank"_s);
    // The colour is read from a property on the label, so the check needs no pixels. The first
    // three ranks each have their own.
    EXPECT_EQ(circles[0]->property("rankColour").value<QColor>(), QColor(0xF5, 0x9E, 0x0B));
    EXPECT_EQ(circles[1]->property("rankColour").value<QColor>(), QColor(0x94, 0xA3, 0xB8));
    EXPECT_EQ(circles[2]->property("rankColour").value<QColor>(), QColor(0xCD, 0x7F, 0x32));
    EXPECT_EQ(texts(u"count"_s).first(), u"2.3M"_s);
    // A long business name is cut with "…" to its column, whole in its tooltip.
    QCoreApplication::processEvents();
    // The first row carries the twelve-fold name. Events are handled just before, since whether it
    // is cut depends on the width the layout has given it.
    auto *business = page->findChildren<ElidedLabel *>(u"business"_s).first();
    EXPECT_TRUE(business->isCut());
    EXPECT_TRUE(business->shownText().endsWith(u"…"_s));
    EXPECT_EQ(business->toolTip(), business->text());
    // The bounce chart writes each value beyond the end of its bar: the
    // longest bar's value stands furthest right.
    QCoreApplication::processEvents();
    const auto bounce = page->findChildren<QLabel *>(u"bounceValue"_s);
    ASSERT_EQ(bounce.size(), 3);
    EXPECT_EQ(bounce[0]->text(), u"14"_s);
    // The values are 14, 6 and 2, so each label must stand to the left of the one before.
    EXPECT_GT(bounce[0]->x(), bounce[1]->x());
    EXPECT_GT(bounce[1]->x(), bounce[2]->x());
    EXPECT_GT(bounce[2]->x(), 0);
    // The categories read top to bottom in their order.
    EXPECT_LT(bounce[0]->y(), bounce[1]->y());
    EXPECT_LT(bounce[1]->y(), bounce[2]->y());
    EXPECT_TRUE(page->footerLabel()->text().contains(u"Showing top 10 results from Page 1 of </span>"_s));
    EXPECT_TRUE(page->footerLabel()->text().contains(u">57</span>"_s));
    EXPECT_EQ(page->pageLabel()->text(), u"Page 1 of 6"_s);
    {
        // The count reads whole, clear of the chevron after it.
        const QLabel *count = page->pageLabel();
        // Measures where the drawn text ends, not where the label ends: its left edge, its left
        // margin and the width of the text in its font. A label squeezed narrower than its text
        // would otherwise pass.
        const int textEnd = count->x() + count->contentsMargins().left() + count->fontMetrics().horizontalAdvance(count->text());
        EXPECT_GE(page->nextPageButton()->x() - textEnd, 4);
    }
    EXPECT_FALSE(page->previousPageButton()->isEnabled());
    EXPECT_TRUE(page->nextPageButton()->isEnabled());
    EXPECT_NE(test_support::findIcon(page->previousPageButton(), u"arrow_left"_s), nullptr);
    EXPECT_NE(test_support::findIcon(page->nextPageButton(), u"arrow_right_small"_s), nullptr);
    save(u"analytics"_s);
    // The second picture is taken scrolled to the bottom, where the leaderboard is.
    QScrollBar *scroll = page->findChild<QScrollArea *>()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    save(u"analytics_leaderboard"_s);

    page->nextPageButton()->click();
    // Both conditions are needed: the label alone does not say that the new rows have arrived.
    ASSERT_TRUE(waitUntil([&] { return page->pageLabel()->text() == u"Page 2 of 6"_s && page->leaderboardState() == u"rows"; }));
    EXPECT_EQ(backend.requestsTo("GET", kScreenBoard).last().queryValue(u"page"_s), u"2"_s);
    EXPECT_TRUE(page->previousPageButton()->isEnabled());
    EXPECT_TRUE(page->nextPageButton()->isEnabled());
    // Ranks run on across pages: 10 rows on page 1, so page 2 starts at 11, although the backend
    // answers with the same ten records.
    EXPECT_EQ(texts(u"rank"_s).first(), u"11"_s);
    // Goes straight to the last of 6 pages, where there is no next one. It also leaves page 1, so
    // the sort change below has a page to reset.
    runTask(page->controller().goToLeaderboardPage(6));
    EXPECT_FALSE(page->nextPageButton()->isEnabled());

    page->rankBox()->setCurrentIndex(page->rankBox()->findData(u"whatsapp_sent"_s));
    // QComboBox sends activated only for a user's choice and not for setCurrentIndex(), so the
    // test sends it by hand.
    emit page->rankBox()->activated(page->rankBox()->currentIndex());
    ASSERT_TRUE(waitUntil([&] { return page->pageLabel()->text() == u"Page 1 of 6"_s && settled(); }));
    EXPECT_EQ(backend.requestsTo("GET", kScreenBoard).last().queryValue(u"sort_by"_s), u"whatsapp_sent"_s);

    // Failures: the totals give way to their text; a page without records says so.
    backend.answer("GET", kScreenTotals, Answer::detail(500, u"boom"_s));
    backend.answer("GET", kScreenBoard, Answer::json(QJsonObject()));
    // "All" is already the preset at this point. Clicking it again still reloads both parts, which
    // brings in the two answers set above.
    page->presetChip(DaDatePreset::all)->click();
    ASSERT_TRUE(waitUntil([&] { return page->totalsState() == u"error"_s && page->leaderboardState() == u"empty"_s; }));
    EXPECT_EQ(texts({}).count(u"Failed to load analytics. Please try again."_s), 1);
    EXPECT_EQ(texts({}).count(u"No data found"_s), 1);
    // An answer without businesses is an empty page with 0 pages, so both chevrons are off: there
    // is nothing before page 1 and nothing after it.
    EXPECT_EQ(page->pageLabel()->text(), u"Page 1 of 0"_s);
    EXPECT_FALSE(page->previousPageButton()->isEnabled());
    EXPECT_FALSE(page->nextPageButton()->isEnabled());
    save(u"analytics_failed"_s);

    // Deleted here and not in TearDown, which resets the Locator and would hide whether the page
    // had removed its controller.
    delete page;
    EXPECT_FALSE(platform::Locator::instance().isRegistered<DashboardAnalyticsController>()) << "the page takes it along";
}

// A leaderboard page that fails to load shows its failure with Retry in the
// table's place, never the rows of the page before; Retry loads that page.
TEST_F(AnalyticsScreenTest, AFailedLeaderboardPageOffersRetryAndNoEarlierRows)
{
    open();
    ASSERT_EQ(page->leaderboardState(), u"rows"_s);
    backend.answer("GET", kScreenBoard, Answer::detail(502, u"Board is down"_s));
    // Page 1 has loaded, so there are earlier rows that could wrongly stay when page 2 fails.
    page->nextPageButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->leaderboardState() == u"failed"_s; }));
    EXPECT_TRUE(texts(u"rank"_s).isEmpty()) << "no rows of page 1 under page 2";
    auto *panel = page->findChild<DtSectionFailure *>(u"failed"_s);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), u"Could not load the leaderboard"_s);
    EXPECT_EQ(panel->reason(), u"Board is down"_s);
    // The label names the page that was asked for, and the total of 6 is kept from the last good
    // answer.
    EXPECT_EQ(page->pageLabel()->text(), u"Page 2 of 6"_s);

    backend.answer("GET", kScreenBoard, Answer::json(screenBoard(10, 57, 6)));
    panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->leaderboardState() == u"rows"_s; }));
    // Retry repeats the failed request, so page 2 is asked for again and not page 1.
    EXPECT_EQ(backend.requestsTo("GET", kScreenBoard).last().queryValue(u"page"_s), u"2"_s);
}

TEST_F(AnalyticsScreenTest, SearchWaitsForAPauseOrEnter)
{
    // Must exist before the page opens, so that the pause after typing is measured on it.
    platform::ManualClock clock;
    open();
    QTest::keyClicks(page->searchField(), u" ab"_s);
    clock.advance(300);
    // Typing again restarts the pause. After another 399 ms, 699 ms have passed since the first
    // key but only 399 since the last, so the sole request is still the one from opening; one more
    // millisecond makes 400.
    QTest::keyClicks(page->searchField(), u"c "_s);
    clock.advance(399);
    EXPECT_EQ(searches().size(), 1) << "still typing";
    clock.advance(1);
    ASSERT_TRUE(waitUntil([&] { return searches().size() == 2; }));
    // The field holds " abc " and the search is sent without the outer blanks.
    EXPECT_EQ(searches().last(), u"abc"_s);
    ASSERT_TRUE(settled());

    // The field itself was not trimmed, so typing d after the trailing blank gives " abc d".
    QTest::keyClicks(page->searchField(), u"d"_s);
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return searches().size() == 3; }));
    EXPECT_EQ(searches().last(), u"abc d"_s) << "trimmed, its inner blank kept";
    // Well past the 400 ms pause, so a timer left running would fire now. The short real wait that
    // follows gives a stray request time to reach the backend before the count is compared.
    clock.advance(1000);
    ASSERT_TRUE(settled());
    QTest::qWait(20);
    EXPECT_EQ(searches().size(), 3) << "Enter cancels the pending pause";
}

TEST_F(AnalyticsScreenTest, CustomRangeAsksTwoDates)
{
    open();
    // The next picker shown, one not handed out before.
    const auto picker = [&] {
        DatePickerDialog *shown = nullptr;
        waitUntil([&] {
            for (auto *dialog : window->findChildren<DatePickerDialog *>())
                if (dialog->isVisible() && !dialog->property("seen").toBool())
                    shown = dialog;
            return shown != nullptr;
        });
        if (shown)
            shown->setProperty("seen", true);
        return shown;
    };
    // True once no picker is visible. It does not require the dialogs to be deleted, only closed.
    const auto gone = [&] {
        return waitUntil([&] {
            for (auto *dialog : window->findChildren<DatePickerDialog *>())
                if (dialog->isVisible())
                    return false;
            return true;
        });
    };
    // Counted after opening, so the first load is not mistaken for a request made by the pickers.
    const qsizetype asked = backend.requestsTo("GET", kScreenTotals).size();

    page->presetChip(DaDatePreset::custom)->click();
    DatePickerDialog *start = picker();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->calendar()->minimumDate(), QDate(2015, 1, 1));
    start->calendar()->setSelectedDate(QDate(2024, 3, 5));
    start->okButton()->click();
    DatePickerDialog *end = picker();
    ASSERT_NE(end, nullptr);
    // The end picker's earliest day is the start just chosen, so the range cannot run backwards.
    EXPECT_EQ(end->calendar()->minimumDate(), QDate(2024, 3, 5));
    // Cancelling the second picker discards the start date as well: the preset stays and nothing
    // is requested.
    end->cancelButton()->click();
    ASSERT_TRUE(gone());
    EXPECT_EQ(page->controller().preset(), DaDatePreset::all) << "a cancelled end keeps the preset";
    EXPECT_EQ(backend.requestsTo("GET", kScreenTotals).size(), asked);

    page->presetChip(DaDatePreset::custom)->click();
    start = picker();
    ASSERT_NE(start, nullptr);
    start->calendar()->setSelectedDate(QDate(2024, 3, 5));
    start->okButton()->click();
    end = picker();
    ASSERT_NE(end, nullptr);
    end->calendar()->setSelectedDate(QDate(2024, 3, 9));
    end->okButton()->click();
    // The two dates together lead to one request for the totals; choosing the start alone asks for
    // nothing.
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", kScreenTotals).size() == asked + 1; }));
    EXPECT_EQ(backend.requestsTo("GET", kScreenTotals).last().rawQuery, u"startDate=2024-03-05&endDate=2024-03-09"_s);
    EXPECT_EQ(page->controller().preset(), DaDatePreset::custom);
}

// ---- against the sample backend ------------------------------------------------

using AnalyticsSampleRoadTest = OnSampleBackend<AnalyticsScreenTest>;

// Here the answers follow from the query and are not set by the test, so search, sort and period
// have to work together with a backend that applies them.
TEST_F(AnalyticsSampleRoadTest, PresetsSearchSortAndPages)
{
    open();
    ASSERT_EQ(page->totalsState(), u"totals"_s);
    EXPECT_EQ(page->pageLabel()->text(), u"Page 1 of 6"_s);
    EXPECT_TRUE(page->footerLabel()->text().contains(u">57</span>"_s));

    page->nextPageButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->pageLabel()->text() == u"Page 2 of 6"_s && settled(); }));
    // As with the fixed answers, the second page of ten starts at rank 11.
    EXPECT_EQ(texts(u"rank"_s).first(), u"11"_s);

    page->searchField()->setText(u"northwind"_s);
    // Enter sends the search at once, so no clock is needed for the typing pause.
    QTest::keyClick(page->searchField(), Qt::Key_Return);
    // Waits for the new page label as well, since settled() alone could already be true before the
    // search has begun. The six matches fit on one page, and the search also leaves page 2.
    ASSERT_TRUE(waitUntil([&] { return page->pageLabel()->text() == u"Page 1 of 1"_s && settled(); }));
    const QStringList businesses = texts(u"business"_s);
    EXPECT_EQ(businesses.size(), 6);
    for (const QString &name : businesses)
        EXPECT_TRUE(name.startsWith(u"Northwind"_s)) << name.toStdString();

    page->rankBox()->setCurrentIndex(page->rankBox()->findData(u"meetings_created"_s));
    // Sent by hand again, as setCurrentIndex() alone does not count as a user's choice.
    emit page->rankBox()->activated(page->rankBox()->currentIndex());
    ASSERT_TRUE(waitUntil([&] { return settled() && page->controller().sortBy() == u"meetings_created"_s; }));

    page->presetChip(DaDatePreset::week)->click();
    // The preset is part of the condition because the totals and the board are also settled before
    // the click takes effect.
    ASSERT_TRUE(waitUntil([&] { return settled() && page->controller().preset() == DaDatePreset::week; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(page->totalsState(), u"totals"_s);
    EXPECT_LT(page->controller().analytics()->operationalMetrics.businessCreated, 57) << "a week narrows the totals";
}

// With the page scrolled down to the leaderboard, a search typed there keeps
// the field's focus and caret and the page's scroll while the board reloads:
// the spinner keeps the height of the rows it stands in for.
TEST_F(AnalyticsScreenTest, ASearchKeepsThePageWhereItIs)
{
    platform::ManualClock clock;
    // Half the fixture's usual height, so that the page is taller than its view and has a scroll
    // position to lose.
    window->resize(1280, 720);
    open();
    // The search's answer (a row fewer) waits for the clock, so the spinner is on show.
    backend.answer("GET", kScreenBoard, Answer::json(screenBoard(9, 56, 6)).withDelay(std::chrono::milliseconds(60)));
    // The page may hold more than one scroll area, so the right one is recognised by the object
    // name of its content.
    QScrollArea *area = nullptr;
    for (QScrollArea *candidate : page->findChildren<QScrollArea *>())
        if (candidate->widget() && candidate->widget()->objectName() == u"analyticsContent"_s)
            area = candidate;
    ASSERT_NE(area, nullptr);
    // The first load's spinners gone and the page laid out as it stands.
    for (int i = 0; i < 3; ++i) {
        // Objects given to deleteLater() are not reliably removed by processEvents() alone, so
        // their events are sent explicitly. Removing them changes the layout, which can post
        // further events, hence three rounds before any position is noted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(keepsPlace({.field = page->searchField(),
                            .typed = u"ab"_s,
                            .reload =
                                [&] {
                                    // Taken before the clock moves, so the wait below recognises
                                    // the request caused by this typing.
                                    const qsizetype asked = searches().size();
                                    // Ends the typing pause and sends the search. The clock then
                                    // stands still, so the answer delayed by 60 ms cannot arrive
                                    // and the spinner is certain to be on show for the next check.
                                    clock.advance(400);
                                    ASSERT_TRUE(waitUntil([&] { return searches().size() > asked; }));
                                    ASSERT_EQ(page->leaderboardState(), u"loading"_s);
                                    // Lets the page lay itself out with the spinner in place, the
                                    // moment at which a shorter board would pull the scroll
                                    // position up.
                                    QCoreApplication::processEvents();
                                    // Releases the held answer, whose 9 rows in place of 10 make
                                    // the board change height a little.
                                    clock.advance(60);
                                    ASSERT_TRUE(settled());
                                    // Removes the replaced spinner before keepsPlace() compares,
                                    // so the place is judged on the page as it finally stands.
                                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                                    QCoreApplication::processEvents();
                                }}));
}
