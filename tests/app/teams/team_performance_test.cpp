// The team performance pages: the filter dialog's ranges, the rate and
// avatar colours, the desktop table's search, sort, paging and selection
// over the dashboard's rows, and the small screen's search and states.

#include "tests/app/teams/teams_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"

#include "app/dashboard/dashboard_controller.h"
#include "app/dashboard/desktop/dashboard_screen_desktop.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/teams/performance/team_filter_popup.h"
#include "app/teams/performance/team_performance_rules.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/table/dt_header_view.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/teams/performance/team_performance_screen.h"
#include "app/teams/performance/team_performance_screen_desktop.h"
#include "app/ui_kit/widgets/elided_label.h"

#include <QScrollBar>
#include <QDir>
#include <QPointer>
#include <QPushButton>

#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;
namespace perf = team_performance;

namespace {

// The rate is the id itself and has nothing to do with deals won over created: id 4 has 3 of 4 won
// and a rate of 4. So sorting by rate gives the order of the ids, and a screen that worked out the
// rate on its own would be noticed.
QJsonObject teamPerfRow(qint64 id)
{
    // Every third member has no deals; the rates climb with the id.
    const int created = id % 3 == 0 ? 0 : 4;
    return QJsonObject{{u"id"_s, id},
                       {u"name"_s, u"Member %1"_s.arg(id)},
                       {u"email"_s, u"m%1@example.com"_s.arg(id)},
                       {u"leads"_s, id % 3 == 0 ? 0 : 2},
                       {u"dealsCreated"_s, created},
                       {u"dealsWon"_s, created ? 3 : 0},
                       {u"winRate"_s, double(id)}};
}

// One deal is created, so the member counts as having a rate; with no deals a card shows "-NA-"
// instead.
TeamMember teamPerfMember(qint64 id, const QString &name, const QString &email, double rate)
{
    TeamMember m;
    m.id = id;
    m.name = name;
    m.email = email;
    m.winRate = rate;
    m.dealsCreated = 1;
    return m;
}

} // namespace

TEST(TeamPerformanceRules, FilterRanges)
{
    // "from" and "to" are what the user picked and matter for the custom preset only; "start" and
    // "end" are the range that must come out.
    struct Case {
        perf::Preset preset;
        QDate today;
        std::optional<QDate> from, to;
        QString type, label;
        QDate start, end;
    };
    // Weeks run from Monday to Sunday: Wednesday 14 and Sunday 18 January 2026 both give the 12th
    // to the 18th, so a Sunday closes its week and does not open the next. February is taken in a
    // leap year and in a common one, ending on the 29th and the 28th.
    const QList<Case> cases{
        {perf::Preset::thisWeek, QDate(2026, 1, 14), {}, {}, u"week"_s, u"This Week"_s, QDate(2026, 1, 12), QDate(2026, 1, 18)},
        {perf::Preset::thisWeek, QDate(2026, 1, 18), {}, {}, u"week"_s, u"This Week"_s, QDate(2026, 1, 12), QDate(2026, 1, 18)},
        {perf::Preset::thisMonth, QDate(2024, 2, 10), {}, {}, u"month"_s, u"This Month"_s, QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {perf::Preset::thisMonth, QDate(2025, 2, 10), {}, {}, u"month"_s, u"This Month"_s, QDate(2025, 2, 1), QDate(2025, 2, 28)},
        {perf::Preset::thisYear, QDate(2026, 6, 1), {}, {}, u"year"_s, u"This Year"_s, QDate(2026, 1, 1), QDate(2026, 12, 31)},
        {perf::Preset::custom, QDate(2026, 6, 1), QDate(2026, 1, 5), QDate(2026, 1, 9), u"custom"_s,
         u"05/01/2026 – 09/01/2026"_s, QDate(2026, 1, 5), QDate(2026, 1, 9)},
        // A start after the end goes out as chosen.
        {perf::Preset::custom, QDate(2026, 6, 1), QDate(2026, 1, 9), QDate(2026, 1, 5), u"custom"_s,
         u"09/01/2026 – 05/01/2026"_s, QDate(2026, 1, 9), QDate(2026, 1, 5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " " + c.type.toStdString());
        // Today is handed in, so the ranges do not depend on the day the tests run.
        const auto filter = perf::buildFilter(c.preset, c.from, c.to, c.today);
        // Stops before the filter is read, as an empty optional must not be dereferenced.
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->type, c.type);
        EXPECT_EQ(filter->label, c.label);
        EXPECT_EQ(filter->startDate, c.start);
        EXPECT_EQ(filter->endDate, c.end);
    }
    // A custom range with one date missing gives no filter at all, not a range with an open end.
    EXPECT_FALSE(perf::buildFilter(perf::Preset::custom, QDate(2026, 1, 5), std::nullopt, QDate(2026, 6, 1)));
    EXPECT_EQ(perf::presetOf(DashboardDateFilter()), perf::Preset::thisMonth);
}

TEST(TeamPerformanceRules, RatesSearchAndSort)
{
    struct Rate {
        double rate;
        QString text;
        QRgb colour;
    };
    // The text rounds but the colour goes by the exact rate: 89.6 reads "90%" and still has the
    // colour of 70, and 49.99 reads "50%" in the colour below 50. The bands start at 90, 70 and
    // 50, each bound belonging to the upper band.
    for (const Rate &r : QList<Rate>{{89.6, u"90%"_s, 0x50E3C2}, {90, u"90%"_s, 0x27AE60}, {70, u"70%"_s, 0x50E3C2},
                                     {50, u"50%"_s, 0xF5A623}, {49.99, u"50%"_s, 0xE74C3C}}) {
        EXPECT_EQ(perf::winRateText(r.rate), r.text) << r.rate;
        EXPECT_EQ(dashboard_looks::winRateColor(r.rate), QColor(r.colour)) << r.rate;
    }

    // Chosen so that "ann" is in the name of 1 (Joanne) and only in the e-mail of 2 (annex.io),
    // which separates the search over both from the one over names.
    const QList<TeamMember> members{teamPerfMember(1, u"Joanne"_s, u"j@x.io"_s, 40),
                                    teamPerfMember(2, u"Bob"_s, u"bob@annex.io"_s, 90),
                                    teamPerfMember(3, u"Carl"_s, u"c@x.io"_s, 10)};
    // Reduces rows to their ids, so a comparison checks which rows are there and their order at
    // once.
    const auto ids = [](const QList<TeamMember> &rows) {
        QList<qint64> out;
        for (const TeamMember &m : rows)
            out.append(m.id);
        return out;
    };
    EXPECT_EQ(ids(perf::applyFilters(members, u"ANN"_s, {}, true)), (QList<qint64>{1, 2})); // name or e-mail
    EXPECT_EQ(ids(perf::applyFilters(members, {}, u"winRate"_s, true)), (QList<qint64>{3, 1, 2}));
    EXPECT_EQ(ids(perf::applyFilters(members, {}, u"winRate"_s, false)), (QList<qint64>{2, 1, 3}));
    // The addresses sort as bob@, c@, j@, which gives 2, 3, 1 and differs from both orders by
    // rate.
    EXPECT_EQ(ids(perf::applyFilters(members, {}, u"email"_s, true)), (QList<qint64>{2, 3, 1}));
    EXPECT_EQ(ids(perf::matchingNames(members, u" ann "_s)), (QList<qint64>{1})); // names only, trimmed
}

TEST(TeamPerformanceFilterPopup, PresetsAndCustomDates)
{
    TeamFilterPopup popup(DashboardDateFilter(), {}, {});
    EXPECT_EQ(popup.preset(), perf::Preset::thisMonth);
    EXPECT_TRUE(popup.applyButton()->isEnabled());
    // The date fields exist only under the custom preset. True asks for the start field, false for
    // the end field.
    EXPECT_EQ(popup.dateField(true), nullptr);
    popup.show();
    // Lets the layout settle, as the sizes and pixels below are read from the shown popup.
    QCoreApplication::processEvents();
    {
        // A 420 card on a soft shadow: darkest just under the card and
        // fading out further down.
        const QMargins room = popup.contentsMargins();
        // The popup is wider than the card by its margins, the room the shadow is drawn in, so
        // these are taken off first.
        EXPECT_EQ(popup.width() - room.left() - room.right(), 420);
        const QImage image = popup.grab().toImage();
        const int x = image.width() / 2;
        // Two pixels below the card's bottom edge, where the shadow begins; it is compared with
        // the last row of the image. Margins are used as image pixels here, which holds at a
        // device pixel ratio of 1.
        const int under = image.height() - room.bottom() + 2;
        EXPECT_LT(QColor(image.pixel(x, under)).lightness(), QColor(image.pixel(x, image.height() - 1)).lightness());
        EXPECT_EQ(QColor(image.pixel(x, image.height() - room.bottom() - 4)), QColor(Qt::white)) << "the card";
    }
    // The four presets wrap inside the 420 card, 8 apart, none cut at its edge.
    EXPECT_EQ(popup.chip(perf::Preset::thisMonth)->x(),
              popup.chip(perf::Preset::thisWeek)->geometry().right() + 1 + 8);
    for (const perf::Preset preset : {perf::Preset::thisWeek, perf::Preset::thisMonth, perf::Preset::thisYear,
                                      perf::Preset::custom}) {
        QPushButton *chip = popup.chip(preset);
        // The chip's right edge is translated into the popup's coordinates, because its own
        // position is relative to its parent, and must end at least 20 before the popup's edge.
        EXPECT_LE(chip->mapTo(&popup, QPoint(chip->width(), 0)).x(), popup.width() - 20);
        // A chip narrower than its size hint would have its label cut.
        EXPECT_GE(chip->width(), chip->sizeHint().width());
    }
    popup.chip(perf::Preset::custom)->click();
    ASSERT_NE(popup.dateField(true), nullptr);
    EXPECT_EQ(popup.dateField(true)->text(), u"Select date"_s);
    popup.setFrom(QDate(2026, 1, 5));
    // One date is not enough: Apply stays off until both are set, in line with buildFilter, which
    // returns nothing for half a range.
    EXPECT_FALSE(popup.applyButton()->isEnabled());
    popup.setTo(QDate(2026, 1, 9));
    EXPECT_TRUE(popup.applyButton()->isEnabled());
    // Another preset takes the date fields away and custom brings them back; the picked dates have
    // to outlive that.
    popup.chip(perf::Preset::thisYear)->click();
    popup.chip(perf::Preset::custom)->click();
    EXPECT_EQ(popup.dateField(false)->text(), u"09/01/2026"_s); // the dates stay

    // The label "x" is deliberately not what the dates would give. Applying unchanged must return
    // the label made from the dates, so the filter is built anew and not handed back as it came.
    DashboardDateFilter custom{u"custom"_s, QDate(2026, 2, 1), QDate(2026, 2, 3), u"x"_s};
    // Stays empty unless the popup calls back, which tells "not applied" from any filter.
    std::optional<DashboardDateFilter> applied;
    TeamFilterPopup reopened(custom, {}, [&](const DashboardDateFilter &f) { applied = f; });
    EXPECT_EQ(reopened.preset(), perf::Preset::custom);
    EXPECT_EQ(reopened.dateField(true)->text(), u"01/02/2026"_s);
    reopened.applyButton()->click();
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->label, u"01/02/2026 – 03/02/2026"_s);
}

// Serves the dashboard's team rows from a small handler in place of fixed answers, so that paging
// works for any page and size. The handler reads the fields below at each request, so a test can
// change the number of members, slow one page down or make loads fail between two requests.
class TeamPerformanceTest : public TeamsWindowTest
{
protected:
    void SetUp() override
    {
        TeamsWindowTest::SetUp();
        backend.handle("GET", u"/dashboard/team-performance/"_s, [this](const loopback::RecordedRequest &request) {
            if (failing)
                return Answer::detail(500, u"Reports are down"_s);
            const int size = request.queryValue(u"page_size"_s).toInt();
            const int page = request.queryValue(u"page"_s).toInt();
            QJsonArray rows;
            // Cuts the page out of the ids 1 to "performers": page 3 of 20 with 45 members gives
            // 41 to 45. A page past the end gives no rows, while the total still counts everyone.
            for (int id = (page - 1) * size + 1; id <= std::min(page * size, performers); ++id)
                rows.append(teamPerfRow(id));
            Answer answer = Answer::json(QJsonObject{
                {u"success"_s, true},
                {u"data"_s, QJsonObject{{u"team_performance"_s, rows}, {u"total_team_members"_s, performers}}}});
            // The delay is five seconds so that the answer stays out until a test steps the clock
            // past it.
            if (page == slowPage)
                answer.delay = std::chrono::milliseconds(5000);
            return answer;
        });
    }

    // Each request as "page/size", for example "1/50", in the order they were sent.
    QStringList pageQueries() const
    {
        QStringList queries;
        for (const auto &request : backend.requestsTo("GET", u"/dashboard/team-performance/"_s))
            queries.append(u"%1/%2"_s.arg(request.queryValue(u"page"_s), request.queryValue(u"page_size"_s)));
        return queries;
    }

    TestClock clock;
    int performers = 45;
    // No page has the number -1, so nothing is slow until a test picks one.
    int slowPage = -1;
    bool failing = false;
};

TEST_F(TeamPerformanceTest, DesktopPagesSortsSelectsAndFilters)
{
    auto *page = new TeamPerformanceScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    DashboardController &dashboard = DashboardController::findOrPut();
    // The table can be up before its rows are all in, so the first full page of 20 is waited for
    // as well.
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s && dashboard.teamMembers.size() == 20; }));
    EXPECT_FALSE(page->resetButton()->isVisible());

    runTask(page->goToPage(3));
    // 45 members in pages of 20 leave five for the third.
    EXPECT_EQ(dashboard.teamMembers.size(), 5);
    runTask(page->changePageSize(50));
    // Page 3 would not exist at 50 rows a page, so changing the size leads back to the first.
    EXPECT_EQ(page->page(), 1);
    EXPECT_EQ(pageQueries().last(), u"1/50"_s);
    settleAnimations();
    saveShot(*window, u"f33b"_s, u"team_performance_desktop"_s);
    // The members' header row stands on a light grey band.
    const QList<DtHeaderView *> headers = page->findChildren<DtHeaderView *>();
    ASSERT_EQ(headers.size(), 2); // the frozen part's and the scrolling part's
    for (DtHeaderView *header : headers) {
        const QImage headerRow = header->grab().toImage();
        EXPECT_EQ(headerRow.pixel(2, headerRow.height() / 2), dt_style::kHeaderGrey);
    }
    // The card's rule shows on all four sides round the toolbar, table and footer.
    if (auto *card = page->findChild<QWidget *>(u"teamPerformanceCard"_s)) {
        const QImage drawn = card->grab().toImage();
        const QString rule = QColor(0xE5E7EB).name();
        EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, 0).name(), rule);
        EXPECT_EQ(drawn.pixelColor(0, drawn.height() / 2).name(), rule);
        EXPECT_EQ(drawn.pixelColor(drawn.width() - 1, drawn.height() / 2).name(), rule);
        EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() - 1).name(), rule);
    } else {
        ADD_FAILURE() << "no team performance card";
    }
    {
        // The date filter opens as a card over the page; its close icon ends
        // it with nothing.
        auto opening = page->openFilter();
        // The task stays open as long as the popup does, so it is held and the event loop runs for
        // a moment until the popup is there.
        QTest::qWait(50);
        auto *popup = window->findChild<TeamFilterPopup *>();
        ASSERT_NE(popup, nullptr);
        settleAnimations();
        saveShot(*window, u"f33b"_s, u"team_performance_filter"_s);
        popup->findChild<QPushButton *>(u"closeIcon"_s)->click();
        // Only after the close icon can the task end. Waiting for it here keeps it from running on
        // into the steps below.
        runTask(std::move(opening));
    }

    // Win rate: low to high, then high to low; members without deals count
    // their rate as it is.
    page->onSort(u"winRate"_s);
    EXPECT_EQ(page->shownRows().first().id, 1);
    // Sorting by the same column again turns the direction round.
    page->onSort(u"winRate"_s);
    EXPECT_EQ(page->shownRows().first().id, 45);

    // The padding and the capitals must not matter to the search.
    page->onSearch(u"  MEMBER 4 "_s);
    EXPECT_EQ(page->shownRows().size(), 7); // 4, 40 … 45
    page->toggleRow(4);
    page->toggleRow(40);
    // Two of the seven shown rows are ticked already. With a part selected the toggle completes
    // the selection; only with all of them selected does the next call clear it.
    page->toggleAllShown();
    EXPECT_EQ(page->selectedIds().size(), 7);
    page->toggleAllShown();
    EXPECT_TRUE(page->selectedIds().isEmpty());
    EXPECT_FALSE(page->selectionBar()->isVisible());
    // A search without a hit has a state of its own, apart from a failed load.
    page->onSearch(u"nobody"_s);
    EXPECT_EQ(page->shownState(), u"nomatch"_s);
    page->onSearch({});

    // A filter shows Reset; a reset hides it again.
    runTask(page->applyFilter(*perf::buildFilter(perf::Preset::thisYear, {}, {}, QDate(2026, 1, 14))));
    EXPECT_TRUE(page->resetButton()->isVisible());
    EXPECT_EQ(backend.requestsTo("GET", u"/dashboard/team-performance/"_s).last().queryValue(u"type"_s), u"year"_s);
    // Applying the filter must not leave a load running, or the size below could be read from the
    // rows before it.
    ASSERT_TRUE(waitUntil([&] { return !dashboard.isTeamLoading(); }));
    EXPECT_EQ(dashboard.teamMembers.size(), 45); // the page's size wins over the dashboard's own 20
    runTask(page->reset());
    EXPECT_FALSE(page->resetButton()->isVisible());
}

TEST_F(TeamPerformanceTest, OnlyTheNewestPageLoadIsShown)
{
    auto *page = new TeamPerformanceScreenDesktop;
    window->layout()->addWidget(page);
    DashboardController &dashboard = DashboardController::findOrPut();
    // The first load has to be over before the race begins, or it would be a third one taking
    // part.
    ASSERT_TRUE(waitUntil([&] { return dashboard.teamMembers.size() == 20 && !dashboard.isTeamLoading(); }));
    slowPage = 2;
    // Started and kept open: page 2 is the slow one, so the request for page 3 overtakes it.
    auto older = page->goToPage(2);
    runTask(page->goToPage(3));
    EXPECT_EQ(dashboard.teamMembers.at(0).id, 41);
    // Past the five seconds, so the overtaken answer arrives now. Page 2 would begin with id 21;
    // the rows must still begin with 41.
    clock.step(6000);
    runTask(std::move(older));
    EXPECT_EQ(dashboard.teamMembers.at(0).id, 41);
    EXPECT_EQ(page->page(), 3);
    EXPECT_FALSE(page->isPaging());

    // The older load ending first leaves the page paging until the newer one is in.
    slowPage = 1;
    // The other way round: page 1 is slow now, so the load that was asked for first also ends
    // first.
    auto first = page->goToPage(2);
    auto newest = page->goToPage(1);
    runTask(std::move(first));
    // Ending an overtaken load must not clear the paging state, which belongs to the newest one;
    // otherwise the spinner would vanish with the wanted page still on its way.
    EXPECT_TRUE(page->isPaging());
    EXPECT_EQ(page->shownState(), u"spinner"_s);
    clock.step(6000);
    runTask(std::move(newest));
    EXPECT_FALSE(page->isPaging());
    EXPECT_EQ(page->shownState(), u"table"_s);
    EXPECT_EQ(dashboard.teamMembers.at(0).id, 1);
}

TEST_F(TeamPerformanceTest, SmallScreenSearchesTheLoadedRows)
{
    performers = 3;
    // Registers the controller that is fetched from the locator below, so it has to run before the
    // screen is made.
    TeamPerformanceBinding::dependencies();
    auto *screen = new TeamPerformanceScreen;
    window->layout()->addWidget(screen);
    window->show();
    auto &controller = platform::Locator::instance().find<TeamPerformanceController>();
    ASSERT_TRUE(waitUntil([&] { return screen->shownState() == u"list"_s; }));
    EXPECT_TRUE(screen->showsSearch());
    EXPECT_TRUE(screen->showsCount());
    EXPECT_EQ(screen->findChildren<TeamPerformanceListTile *>().size(), 3);
    QStringList rates;
    for (auto *tile : screen->findChildren<TeamPerformanceListTile *>())
        rates.append(tile->findChild<QLabel *>(u"winRate"_s)->text());
    // Member 3 has no deals, so the card says "-NA-" although the row carries a rate of 3.
    EXPECT_EQ(rates, (QStringList{u"1%"_s, u"2%"_s, u"-NA-"_s}));
    settleAnimations();
    saveShot(*window, u"f33b"_s, u"team_performance_small"_s);

    // Blanks alone count as no search, so the list stays.
    controller.onSearchChanged(u"   "_s);
    EXPECT_EQ(screen->shownState(), u"list"_s);
    controller.onSearchChanged(u" zed "_s);
    EXPECT_EQ(screen->shownState(), u"empty"_s);
    EXPECT_EQ(screen->emptyTitle(), u"No results for 'zed'"_s);
    // The search field must remain when nothing matches, or there would be no way to clear it.
    EXPECT_TRUE(screen->showsSearch());
    EXPECT_FALSE(screen->smartRefresh()->enablePullUp()); // the only page came back short
}

// A name too long for its card stays on one line, cut with "…", the whole
// name in its tooltip.
TEST_F(TeamPerformanceTest, ASmallCardCutsALongNameWithAnEllipsis)
{
    TeamMember member;
    member.id = 7;
    member.name = u"Alexandra Konstantinopoulou-Vanderbilt of the Northern Sales Office"_s;
    member.leads = 4;
    member.dealsCreated = 2;
    member.dealsWon = 1;
    member.winRate = 50;
    auto *tile = new TeamPerformanceListTile(member);
    window->layout()->addWidget(tile);
    window->resize(360, 200);
    window->show();
    // The layout has to have run first: whether the name is cut depends on the width the label
    // got.
    QCoreApplication::processEvents();
    auto *name = tile->findChild<ElidedLabel *>(u"memberName"_s);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isCut());
    EXPECT_TRUE(name->shownText().endsWith(u"…"_s));
    EXPECT_FALSE(name->shownText().contains(u'\n'));
    EXPECT_EQ(name->toolTip(), member.name);
    // A label asking for its full text width would push the card wider than the window instead of
    // cutting the name.
    EXPECT_LE(tile->width(), window->width()) << "the card keeps the window's width";
}

TEST_F(TeamPerformanceTest, SmallScreenSearchSlidesAwayAndBack)
{
    // Enough rows to scroll well past the search header.
    performers = 20;
    TeamPerformanceBinding::dependencies();
    window->resize(400, 760);
    auto *screen = new TeamPerformanceScreen;
    window->layout()->addWidget(screen);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return screen->shownState() == u"list"_s; }));
    FloatingHeader *search = screen->searchHeader();
    QScrollBar *bar = search->scrollArea()->verticalScrollBar();
    // The steps below go back by up to 100 from the end, so the range must be longer than that,
    // and it is known only after the rows are laid out.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 150; }));
    EXPECT_EQ(search->shownHeight(), search->slot()->height());
    bar->setValue(bar->maximum());
    EXPECT_EQ(search->shownHeight(), 0) << "gone with the rows on the way down";
    bar->setValue(bar->maximum() - 20);
    EXPECT_EQ(search->shownHeight(), 20) << "back at once on the way up";
    // The header moves with the finger: after 20 back up, 20 of it is visible and the rest is
    // still above the top edge, hence the negative position.
    EXPECT_EQ(search->headerTop(), 20 - search->slot()->height());
    bar->setValue(bar->maximum() - 100);
    // 100 is more than the header's height, so it stops at the top and does not move on into the
    // rows.
    EXPECT_EQ(search->headerTop(), 0);
    settleAnimations();
    saveShot(*window, u"f33b"_s, u"team_performance_small_search_back"_s);
}

// The small list keeps the reader's place (and the search row with the focus
// in it) when a refresh brings the first page again, one more member in all,
// and when the next page arrives.
TEST_F(TeamPerformanceTest, SmallScreenKeepsTheReadersPlaceAcrossTheNextPageAndARefresh)
{
    performers = 45;
    TeamPerformanceBinding::dependencies();
    window->resize(400, 760);
    auto *screen = new TeamPerformanceScreen;
    window->layout()->addWidget(screen);
    window->show();
    auto &controller = platform::Locator::instance().find<TeamPerformanceController>();
    ASSERT_TRUE(waitUntil([&] { return screen->shownState() == u"list"_s; }));
    DashboardController &dashboard = *controller.dashboardController;
    // Turns a load into a reload for keepsPlace that returns only when both loading flags are
    // down, so the place is compared on the finished list. "load" is copied because the returned
    // lambda outlives this call's parameter.
    const auto loaded = [&](const std::function<QCoro::Task<void>()> &load) {
        return [&, load] {
            runTask(load());
            ASSERT_TRUE(waitUntil([&] { return !dashboard.isTeamLoading() && !dashboard.isTeamLoadingMore(); }));
        };
    };
    QLineEdit *search = screen->searchHeader()->header()->findChild<QLineEdit *>();
    ASSERT_NE(search, nullptr);
    // Raised after the first load, so the refresh brings the same first rows with a total of 46.
    performers = 46;
    EXPECT_TRUE(keepsPlace({.page = screen, .field = search, .reload = loaded([&] { return controller.onRefresh(); })}))
        << "a refresh";
    EXPECT_TRUE(keepsPlace({.page = screen, .field = search, .reload = loaded([&] { return controller.onLoading(); })}))
        << "the next page";
}

// The desktop table keeps the reader's place when it is refreshed and the
// answer counts one member more.
TEST_F(TeamPerformanceTest, DesktopKeepsTheReadersPlaceAcrossARefresh)
{
    window->resize(1280, 560);
    auto *page = new TeamPerformanceScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    DashboardController &dashboard = DashboardController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s && dashboard.teamMembers.size() == 20; }));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                // Set inside the reload, so the place is noted with 45 members and
                                // compared with 46.
                                performers = 46;
                                runTask(page->refresh());
                                ASSERT_TRUE(waitUntil([&] { return !dashboard.isTeamLoading(); }));
                            }}));
}

// A failed load reads as a failure with Retry on both screens, never as "no
// team members"; Retry brings the rows.
TEST_F(TeamPerformanceTest, AFailedLoadOffersRetryOnBothScreens)
{
    // The two screens are used through QWidget here, so each row brings its own way to open one
    // and to read its state.
    const struct {
        const char *name;
        std::function<QWidget *()> open;
        std::function<QString(QWidget *)> state;
        const char *shown;
    } screens[] = {
        {"small screen",
         [] {
             TeamPerformanceBinding::dependencies();
             return new TeamPerformanceScreen;
         },
         [](QWidget *w) { return static_cast<TeamPerformanceScreen *>(w)->shownState(); }, "list"},
        {"desktop", [] { return new TeamPerformanceScreenDesktop; },
         [](QWidget *w) { return static_cast<TeamPerformanceScreenDesktop *>(w)->shownState(); }, "table"},
    };
    for (const auto &screen : screens) {
        SCOPED_TRACE(screen.name);
        // Set before the screen is opened, so its very first load is the one that fails.
        failing = true;
        QWidget *page = screen.open();
        window->layout()->addWidget(page);
        window->show();
        ASSERT_TRUE(waitUntil([&] { return screen.state(page) == u"failed"_s; }));
        auto *panel = page->findChild<DtSectionFailure *>();
        ASSERT_NE(panel, nullptr);
        // A widget put into a shown layout shows on the next turn of the loop.
        EXPECT_TRUE(waitUntil([&] { return panel->isVisible(); }));
        EXPECT_EQ(panel->title(), u"Could not load team performance"_s);
        EXPECT_EQ(panel->reason(), u"Reports are down"_s);
        // Only the small screen has an empty title, and it must stay blank: a failure must not
        // read as an empty team.
        if (auto *small = qobject_cast<TeamPerformanceScreen *>(page)) {
            EXPECT_TRUE(small->emptyTitle().isEmpty());
            settleAnimations();
            saveShot(*window, u"sections"_s, u"team_performance_failed_small"_s);
        }
        // Switched back before the click, because Retry sends its request at once.
        failing = false;
        panel->retryButton()->click();
        EXPECT_TRUE(waitUntil([&] { return screen.state(page) == QString::fromLatin1(screen.shown); }));
        // The page goes before the controller it works with, and both go before the next turn
        // opens its own screen in the same window.
        delete page;
        platform::Locator::instance().remove<TeamPerformanceController>();
    }
}

TEST_F(TeamsRoutesTest, TheDashboardsViewAllAndTheRouteReachThePagesForTheRolesThatMaySeeThem)
{
    // No parent takes the page over, so the test owns it.
    std::unique_ptr<QWidget> desktop(ShellPages::create(TeamPerformanceScreenDesktop::kPageId, u"Team Performance"_s));
    EXPECT_NE(qobject_cast<TeamPerformanceScreenDesktop *>(desktop.get()), nullptr);
    auto *small = open<TeamPerformanceScreen>(u"/team-performance"_s);
    ASSERT_NE(small, nullptr);
    EXPECT_TRUE(platform::Locator::instance().isRegistered<TeamPerformanceController>());

    // Access is decided when the page is created: the same page id now gives the "teamsDenied"
    // page, as the role changed in between.
    AccessController::ensureRegistered().role.set(UserRole::partner);
    std::unique_ptr<QWidget> denied(ShellPages::create(TeamPerformanceScreenDesktop::kPageId, u"Team Performance"_s));
    EXPECT_EQ(denied->objectName(), u"teamsDenied"_s);
}

// The small-screen page outlives its route for a moment (it is deleted
// later); a change of the dashboard meanwhile reads nothing of the route's
// controller, which went with the route, and rebuilds nothing.
TEST_F(TeamsRoutesTest, APoppedPerformancePageIgnoresTheDashboard)
{
    DashboardController &dashboard = DashboardController::findOrPut(); // outlives the routes
    // A route underneath, so that going back has somewhere to land.
    open<QWidget>(u"/teams"_s);
    // A QPointer turns null when the widget is deleted, which lets the test tell "still there"
    // from "gone" without touching a dead object.
    QPointer<TeamPerformanceScreen> screen = open<TeamPerformanceScreen>(u"/team-performance"_s);
    ASSERT_TRUE(screen);
    // State and number of tiles are noted before the route goes, to be compared after the
    // dashboard has changed.
    const QString state = screen->shownState();
    const qsizetype tiles = screen->findChildren<TeamPerformanceListTile *>().size();
    router->back();
    ASSERT_FALSE(platform::Locator::instance().isRegistered<TeamPerformanceController>());
    ASSERT_TRUE(screen) << "deleted later, not at once";
    TeamMember late;
    late.id = 9;
    late.name = u"Late"_s;
    late.dealsCreated = 1;
    // One member replaces the rows, which would redraw the list if the page were still listening.
    dashboard.teamMembers.assignAll({late});
    // Flipped and not set to a fixed value, so it is a change whatever it was before.
    dashboard.hasMoreTeam.set(!dashboard.hasMoreTeam());
    EXPECT_EQ(screen->shownState(), state);
    EXPECT_EQ(screen->findChildren<TeamPerformanceListTile *>().size(), tiles);
    // Runs the pending deletion, after which the pointer must be null.
    TestClock::flush();
    EXPECT_FALSE(screen);
}
