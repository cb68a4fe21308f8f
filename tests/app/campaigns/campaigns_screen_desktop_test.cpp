// The desktop campaign page against the loopback backend: client paging
// over the loaded campaigns, stopping after a failed load, a row delete
// that keeps the selection, and how the table's cells read.

#include "tests/app/campaigns/campaigns_fixture.h"
#include "tests/support/app_look.h"
#include "tests/support/overlay_clicks.h"
#include "tests/support/shown_icons.h"
#include "tests/support/keeps_place.h"
#include "tests/support/list_page_states.h"
#include "tests/support/test_clock.h"

#include "app/campaigns/campaign_display.h"
#include "app/campaigns/desktop/campaign_filter_drawer.h"
#include "app/campaigns/desktop/campaign_table.h"
#include "app/lists/filters/filter_rows.h"
#include "app/campaigns/desktop/campaigns_screen_desktop.h"
#include "app/core/desktop_nav_controller.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_footer.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;
namespace cd = campaign_display;

namespace {

// Runs the desktop campaign page against a list route whose answers are worked out from two
// fixture members, total and failFromPage. SetUp installs that route before a controller or page
// exists; openPage() then waits for the first load, puts the page in the window and shows it. The
// route reads both members again on each request, so a test can turn failures on or off in
// mid-run, while total has to be set before openPage() to shape the first load. Tests act through
// the page or through ctrl() and judge by rows, texts and the number of list requests. The
// CampaignDisplay tests call the formatting functions directly and need no fixture.
class CampaignsDesktopTest : public CampaignsTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it signs in and opens the window that openPage() adds the page to.
        CampaignsTest::SetUp();
        backend.handle("GET", u"/campaigns/"_s, [this](const RecordedRequest &request) {
            // A missing or unreadable page parameter converts to 0, which qMax raises to page 1.
            const int page = qMax(1, request.queryValue(u"page"_s).toInt());
            // Zero switches failures off. With 9, pages 1 to 8 still load and page 9 onwards
            // answers 500.
            if (failFromPage && page >= failFromPage)
                return Answer::json(QJsonObject{}, 500);
            // Ids run on from 1 without gaps, so page 6 starts at (6 - 1) * 20 + 1 = 101.
            const int first = (page - 1) * 20 + 1;
            // With a total of 5, page 1 gets 5 rows; page 2 would work out at 5 - 21 + 1 = -15 and
            // is held at 0.
            const int size = qBound(0, total - first + 1, 20);
            // Only a full page carries a next link, so page 10 of 200 rows still has one although
            // nothing follows it.
            return Answer::json(campaignsPage(first, size, total, size == 20 ? u"http://x/?page=n"_s : QString()));
        });
        // Put in the locator before a page is built; the base TearDown resets the locator and so
        // drops it again.
        platform::Locator::instance().put(std::make_unique<DesktopNavController>());
    }

    CampaignsScreenDesktop *openPage()
    {
        // Waits for the first page of campaigns, so the tests start from a loaded list and can
        // count requests from there.
        started();
        page = new CampaignsScreenDesktop;
        // The layout makes the window the page's parent, so the window deletes it and the tests
        // don't.
        window->layout()->addWidget(page);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return page;
    }

    // Looks the controller up on each call, so it can only be used while one is registered.
    CampaignController &ctrl() { return platform::Locator::instance().find<CampaignController>(); }

    template <typename T>
    T *waitForVisible(const QString &name) { return PageWindow::waitForVisible<T>(name, std::chrono::seconds(30)); }

    // A running total, so tests take it before an action and compare afterwards to see what that
    // action sent.
    qsizetype listRequests() const { return backend.countOf("GET", u"/campaigns/"_s); }


    int total = 200;
    // The first server page that fails; 0 means none does.
    int failFromPage = 0;
    CampaignsScreenDesktop *page = nullptr;
};

// Table pages are cut from the rows the controller has loaded, while the backend serves blocks of
// 20 whatever the table's page size. The test follows row 101 through a change of page size, then
// runs into a failing block.
TEST_F(CampaignsDesktopTest, PageSizeChangeKeepsTheFirstRowAndFarPagesLoad)
{
    openPage();
    EXPECT_EQ(page->bodyState(), u"table"_s);
    EXPECT_EQ(page->footer()->pageCount(), 10);
    shot(u"page"_s);
    // Table page 6 shows rows 101 to 120, so blocks 1 to 6 have to be loaded first, which gives
    // the 120 campaigns.
    runTask(page->goToPage(6));
    EXPECT_EQ(ctrl().campaigns.size(), 120);
    EXPECT_EQ(page->table()->pageRows().first().id, 101);
    // Row 101 has index 100, and 100 / 50 = 2, so it opens the third page of 50. That page ends at
    // row 150, which takes 8 blocks, or 160 rows.
    runTask(page->changePageSize(50));
    EXPECT_EQ(page->currentPage(), 3);
    EXPECT_EQ(page->table()->pageRows().first().id, 101);

    // A failing next page is asked once, not again and again.
    EXPECT_EQ(ctrl().campaigns.size(), 160);
    // Blocks 1 to 8 are held, so block 9 is the next one asked for and the first to fail.
    failFromPage = 9;
    const qsizetype sent = listRequests();
    // The target needs rows beyond the 160 loaded. A loop that went on until it had enough rows
    // would keep asking for block 9, so exactly one request shows that it stops at the failure.
    runTask(page->goToPage(5));
    EXPECT_EQ(listRequests() - sent, 1);
    EXPECT_EQ(page->bodyState(), u"error"_s);
}

// A failed first page is shown as a failure in the list's place with the
// reason, and the footer claims no rows; Retry loads the list.
TEST_F(CampaignsDesktopTest, AFailedLoadShowsTheFailureAndRetryLoads)
{
    openPage();
    ASSERT_EQ(page->footer()->totalText(), u"Total Results: 200"_s);
    failFromPage = 1;
    runTask(page->reload());
    EXPECT_EQ(page->bodyState(), u"error"_s);
    auto *panel = page->findChild<DtLoadErrorPanel *>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->title(), u"Could not load campaigns"_s);
    EXPECT_EQ(panel->reason(), u"Server error"_s);
    // The backend's total is still 200; the footer drops to 0 because the load failed.
    EXPECT_EQ(page->footer()->totalText(), u"Total Results: 0"_s);
    shot(u"load_failed"_s);
    // Cleared before the click, because the route looks at it when the request arrives.
    failFromPage = 0;
    panel->retryButton()->click();
    // A click hands back no task to run, so the test waits on the controller's state instead.
    ASSERT_TRUE(waitUntil([&] { return !ctrl().isLoading() && ctrl().campaigns.size() == 20; }));
    EXPECT_EQ(page->bodyState(), u"table"_s);
    EXPECT_EQ(page->footer()->totalText(), u"Total Results: 200"_s);
}

// A sign-out resets the locator while the page may still be on show: the
// page then shows no rows from the controller that went and asks nothing of
// it (paint, select-all, paging, sort, search, refresh).
TEST_F(CampaignsDesktopTest, ThePageOutlivingItsControllerShowsAndAsksNothingOfIt)
{
    openPage();
    ctrl().toggleCampaignSelection(1);
    ASSERT_EQ(page->table()->pageRows().size(), 20);
    const qsizetype sent = listRequests();

    // A QPointer turns null when its object is destroyed, so the wait below lasts until the
    // controller is really gone and not just unregistered.
    const QPointer<CampaignController> controller(&ctrl());
    platform::Locator::instance().remove<CampaignController>();
    ASSERT_TRUE(waitUntil([&] { return controller.isNull(); }));
    EXPECT_TRUE(page->table()->pageRows().isEmpty());
    EXPECT_TRUE(page->table()->showsEmptyText());
    // Grabbing renders the window at once, so the paint code runs without a controller.
    window->grab();
    page->table()->model()->headerClicked(0);
    page->onSort(u"name"_s);
    runTask(page->goToPage(3));
    runTask(page->changePageSize(50));
    runTask(page->reload());
    page->onSearchChanged(u"spring"_s);
    // Types into the search field as well, so the path from the widget is covered along with the
    // direct call above.
    QTest::keyClicks(page->toolbar()->searchBar()->lineEdit(), u"x"_s);
    // Lets queued events run before the requests are counted.
    QTest::qWait(5);
    EXPECT_EQ(listRequests(), sent);
    EXPECT_TRUE(page->table()->pageRows().isEmpty());
}

// The deleted row, 4, is not one of the selected rows, 1 and 2, so the selection and its bar have
// to come through unchanged.
TEST_F(CampaignsDesktopTest, RowDeleteAsksAndKeepsTheSelection)
{
    total = 5;
    openPage();
    ctrl().toggleCampaignSelection(1);
    ctrl().toggleCampaignSelection(2);
    backend.answer("DELETE", u"/campaigns/4/"_s, Answer::noContent());
    // The task is kept and finished later: it waits for the dialog, which is only answered by the
    // click further down.
    auto task = page->table()->confirmAndDelete(4);
    QWidget *dialog = waitForVisible<QWidget>(u"dtConfirmBulkDelete"_s);
    ASSERT_NE(dialog, nullptr);
    // The dialog has to be at rest before it is photographed and clicked.
    settleAnimations();
    EXPECT_EQ(dialog->findChild<QLabel *>(u"title"_s)->text(), u"Delete campaign?"_s);
    shot(u"delete_row"_s);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"delete"_s), Qt::LeftButton);
    runTask(std::move(task));
    EXPECT_EQ(ctrl().campaigns.size(), 4);
    EXPECT_EQ(ctrl().selectedCampaignIds(), (QList<qint64>{1, 2}));
    EXPECT_TRUE(page->selectionBar()->isVisible());
    EXPECT_TRUE(toastTexts().contains(u"Campaign deleted successfully"_s));
}

// The page as the shell shows it at 1280 x 720 (beside the sidebar, under
// the top bar) reads whole with rows, with none and after a failed load.
TEST_F(CampaignsDesktopTest, ReadsWholeAt1280With720)
{
    // What the sidebar and top bar leave of the window: 1060 by 656.
    AppLookScope look(*window, QSize(1280 - 220, 720 - 64));
    // The helper gets the two members the route reads, a way to open the page and the checks to
    // make in each state.
    forEachListPageState<CampaignsScreenDesktop>(
        total, failFromPage, [this] { return openPage(); },
        [this](CampaignsScreenDesktop &shown, const QString &state) {
            // Comparing with an empty list, not just testing for emptiness, prints the cut texts
            // when the check fails.
            EXPECT_EQ(cutLabels(shown), QStringList()) << state.toStdString();
            auto *add = shown.findChild<QAbstractButton *>(u"addCampaignButton"_s);
            // An ASSERT inside this lambda leaves the lambda only, not the whole test.
            ASSERT_TRUE(add);
            EXPECT_TRUE(add->isVisible());
            EXPECT_GE(drawnContrast(*add), 3.0);
            if (state == u"empty"_s)
                EXPECT_TRUE(test_support::findIcon(&shown, u"megaphone"_s));
            shot(u"page_1280_"_s + state);
        });
}

TEST(CampaignDisplay, CellTexts)
{
    // A type written in capitals keeps them and loses only its underscore, whereas humanise()
    // below turns IN_PROGRESS into "In Progress".
    EXPECT_EQ(cd::typeLabel(u"BULK_EMAIL"_s), u"BULK EMAIL"_s);
    EXPECT_EQ(cd::typeLabel(u"bulk_whatsapp"_s), u"Bulk Whatsapp"_s);
    EXPECT_EQ(cd::typeLabel(QString()), cd::kDash);
    // Both the prefix, whether it ends in a dot or an underscore, and the plural "s" are dropped.
    EXPECT_EQ(cd::sourceLabel(u"lead.Contacts"_s), u"Contact"_s);
    EXPECT_EQ(cd::sourceLabel(u"crm_company"_s), u"Company"_s);
    EXPECT_EQ(cd::humanise(u"IN_PROGRESS"_s), u"In Progress"_s);
    EXPECT_EQ(cd::humanise(u"re-scheduled"_s), u"Re Scheduled"_s);

    Campaign c;
    EXPECT_EQ(cd::timeSpan(c), cd::kDash);
    c.timeSpanStartRange = 1;
    c.timeSpanEndRange = 2;
    // Without a unit the range stands alone; the unit is then added as it was received.
    EXPECT_EQ(cd::timeSpan(c), u"1-2"_s);
    c.timeSpanType = u"SECONDS"_s;
    EXPECT_EQ(cd::timeSpan(c), u"1-2 SECONDS"_s);
    EXPECT_EQ(cd::formatDateTime(std::nullopt), cd::kDash);
    // Text that is no date is shown as it came instead of being replaced by the dash.
    EXPECT_EQ(cd::formatDateTime(u"soon"_s), u"soon"_s);
}

TEST(CampaignDisplay, StatusColoursAndSort)
{
    struct Case
    {
        QString status;
        QString label;
        QColor text;
    };
    // One status stands for each colour group, so the cases below check the grouping and not exact
    // colour values.
    const QColor green = cd::statusPalette(u"COMPLETED"_s).text;
    const QColor blue = cd::statusPalette(u"IN_PROGRESS"_s).text;
    const QColor red = cd::statusPalette(u"FAILED"_s).text;
    const QColor slate = cd::statusPalette(u"PAUSED"_s).text;
    const QColor neutral = cd::statusPalette(u"whatever"_s).text;
    // Five different colours are needed first; if two groups shared one, a status in the wrong
    // group could still pass.
    EXPECT_EQ(QSet<QRgb>({green.rgb(), blue.rgb(), red.rgb(), slate.rgb(), neutral.rgb()}).size(), 5);
    const Case cases[] = {
        {u"IN_PROGRESS"_s, u"In Progress"_s, blue}, {u"inactive"_s, u"Inactive"_s, blue},
        {u"incomplete"_s, u"Incomplete"_s, green},  {u"Paused"_s, u"Paused"_s, slate},
        {u"stopped"_s, u"Stopped"_s, red},          {u"  "_s, cd::kDash, neutral},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cd::statusPalette(c.status).label, c.label) << c.status.toStdString();
        EXPECT_EQ(cd::statusPalette(c.status).text, c.text) << c.status.toStdString();
    }

    // Row 1 has no start date and row 2 no recipients set, which shows where rows without a value
    // are sorted.
    QList<Campaign> rows(3);
    rows[0].startDatetime = u"2025-03-05"_s;
    rows[2].startDatetime = u"2025-01-01"_s;
    rows[0].totalRecipients = 9;
    rows[1].totalRecipients = 45;
    const QList<qsizetype> all{0, 1, 2};
    // The result lists row indices. Ascending, the missing date comes first, then January (row 2),
    // then March (row 0).
    EXPECT_EQ(cd::sortedOrder(rows, all, u"start"_s, true), (std::vector<qsizetype>{1, 2, 0}));
    // Descending gives 45, then 9, then the row with no number set.
    EXPECT_EQ(cd::sortedOrder(rows, all, u"recipients"_s, false), (std::vector<qsizetype>{1, 0, 2}));
    // An empty column key leaves the order as given.
    EXPECT_EQ(cd::sortedOrder(rows, all, QString(), true), (std::vector<qsizetype>{0, 1, 2}));
}

} // namespace

namespace {

// The drawer's rows in their order; the business and partner rows write
// through, and "Clear All" empties them with the rest and stays open.
TEST_F(CampaignsDesktopTest, FilterDrawerRowsAndClearAll)
{
    openPage();
    auto *body = new CampaignFilterBody;
    window->layout()->addWidget(body);
    QStringList captions;
    // Child widgets are found in the order they were added to their parent, so the captions also
    // prove the order of the rows.
    for (FilterTextRow *row : body->findChildren<FilterTextRow *>())
        captions << row->findChild<QLabel *>()->text();
    EXPECT_EQ(captions, (QStringList{u"Campaign Name"_s, u"Business"_s, u"Partner"_s}));
    QList<FilterTextRow *> rows = body->findChildren<FilterTextRow *>();
    QTest::keyClicks(rows.at(1)->lineEdit(), u"Acme"_s);
    QTest::keyClicks(rows.at(2)->lineEdit(), u"Northwind"_s);
    // The text reaches the controller's inputs as it is typed, without Apply.
    EXPECT_EQ(ctrl().filterBusiness(), u"Acme"_s);
    EXPECT_EQ(ctrl().filterPartner(), u"Northwind"_s);
    {
        // The drawer as it opens beside the page: 420 wide, the window's height.
        QWidget drawer;
        // A second body in a window of its own, gone at the end of the block, so it adds nothing
        // to the row count checked below.
        drawer.resize(420, 720);
        auto *column = new QVBoxLayout(&drawer);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new CampaignFilterBody);
        drawer.show();
        settleAnimations();
        saveShot(drawer, u"campaigns"_s, u"filter_drawer"_s);
    }
    // If clear() rebuilt the form, the form pointer would differ and the guarded row would turn
    // null, which the checks after it would show.
    const QPointer<QWidget> form = body->form();
    const QPointer<FilterTextRow> business = rows.at(1);
    runTask(body->clear());
    EXPECT_TRUE(ctrl().filterBusiness().isEmpty());
    EXPECT_TRUE(ctrl().filterPartner().isEmpty());
    // The same rows, emptied.
    EXPECT_EQ(body->form(), form.data());
    ASSERT_TRUE(business);
    EXPECT_TRUE(business->lineEdit()->text().isEmpty());
    EXPECT_EQ(body->findChildren<FilterTextRow *>().size(), 3);
}

// "Clear All" empties the rows in place: the drawer stays where it is read.
TEST_F(CampaignsDesktopTest, ClearAllKeepsTheDrawersPlace)
{
    openPage();
    CampaignFilterBody drawer;
    CampaignFilterBody *body = &drawer;
    drawer.resize(420, 300);
    drawer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&drawer));
    ctrl().filterBusiness.set(u"Acme"_s);
    ctrl().filterPartner.set(u"Northwind"_s);
    EXPECT_TRUE(keepsPlace({.page = body, .reload = [&] { runTask(body->clear()); }, .at = 1}));
    // Proves that the clear really ran; a clear that did nothing would keep the place too.
    EXPECT_TRUE(ctrl().filterPartner().isEmpty());
}

// The table narrows by the filters as applied: what is typed in the open
// drawer changes nothing until Apply, and a drawer dismissed by its dimmed
// area leaves the rows as they were. A partner, which no campaign names,
// leaves none, under its chip.
TEST_F(CampaignsDesktopTest, TheTableFollowsTheFiltersAsApplied)
{
    total = 3;
    openPage();
    ASSERT_TRUE(waitUntil([&] { return ctrl().campaigns.size() == 3 && page->table()->pageRows().size() == 3; }));
    const auto openDrawer = [&] {
        // The task lasts as long as the drawer is open, so it is returned unfinished and run to
        // its end after the drawer has been closed or applied.
        auto showing = showCampaignFilterDrawerDesktop(page);
        settleAnimations();
        return showing;
    };
    const auto typeInto = [&](const QString &caption, const QString &text) {
        for (FilterTextRow *row : window->findChildren<FilterTextRow *>())
            if (row->findChild<QLabel *>()->text() == caption)
                QTest::keyClicks(row->lineEdit(), text);
        // Handles queued updates, so a table that narrowed while typing would be caught by the
        // next check.
        QCoreApplication::processEvents();
    };
    auto showing = openDrawer();
    typeInto(u"Campaign Name"_s, u"campaign 2"_s);
    EXPECT_EQ(page->table()->pageRows().size(), 3) << "typing narrows nothing";
    auto *body = window->findChild<CampaignFilterBody *>();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(test_support::clickBesideLayer(window.get(), body)); // the dimmed area
    runTask(std::move(showing));
    settleAnimations();
    EXPECT_EQ(page->table()->pageRows().size(), 3) << "a dismissed drawer applies nothing";
    EXPECT_TRUE(ctrl().appliedFilters.isEmpty());

    // Nothing is typed this time: Apply takes the name left in the input by the dismissed drawer.
    // It was typed in lower case and still finds "Campaign 2".
    showing = openDrawer();
    runTask(window->findChild<CampaignFilterBody *>()->apply());
    runTask(std::move(showing));
    ASSERT_TRUE(waitUntil([&] { return !ctrl().isLoading() && page->table()->pageRows().size() == 1; }));
    EXPECT_EQ(page->table()->pageRows().first().campaignName, u"Campaign 2"_s);
    ASSERT_EQ(ctrl().appliedFilters.size(), 1);

    ctrl().clearCampaignFilter();
    ctrl().filterPartner.set(u"Northwind"_s);
    // Setting the input alone changes nothing in the table; this call turns the inputs into the
    // applied filters, as Apply does in the drawer.
    ctrl().calculateAppliedFilters();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->table()->pageRows().isEmpty());
    EXPECT_EQ(ctrl().appliedFilters().first().label, u"Northwind"_s);
    // Removing the chip by its key also lifts its filter, so the three rows return.
    ctrl().removeAppliedFilter(u"partner"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->table()->pageRows().size(), 3);
}

} // namespace
