// The desktop deals page and its table against the loopback backend: the
// amount and date formats, page maths, sorting on the page, the inline
// stage change, a row's delete and the empty tabs.

#include "tests/app/deals/deals_fixture.h"

#include "app/core/desktop_nav_controller.h"
#include "app/deals/deal_list_controller.h"
#include "app/deals/my_deals_controller.h"
#include "app/deals/page/deal_list_detail_screen_desktop.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/deals/page/deals_screen_desktop.h"
#include "app/deals/page/deals_table.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_model.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "app/ui_kit/widgets/app_icon.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Amounts group the last three digits and then pairs, so 1234567 reads 12,34,567. A missing amount
// shows a dash, while zero is a real amount. A date that cannot be parsed is shown as it came, and
// an empty one becomes a dash.
TEST(DealFormats, AmountsAndDates)
{
    for (const auto &[amount, text] : std::initializer_list<std::pair<std::optional<qint64>, const char *>>{
             {999, "$ 999"}, {1000, "$ 1,000"}, {100000, "$ 1,00,000"}, {1234567, "$ 12,34,567"},
             {-2500, "-$ 2,500"}, {0, "$ 0"}, {std::nullopt, "—"}})
        EXPECT_EQ(dealAmountText(amount), QString::fromUtf8(text));
    EXPECT_EQ(dealDateText(u"2025-03-05"_s), u"05 Mar, 2025"_s);
    EXPECT_EQ(dealDateText(u"soon"_s), u"soon"_s);
    EXPECT_EQ(dealDateText(QString()), u"—"_s);
}

// Serves `rows` as a paged server would and supplies the window that pages, dialogs and toasts
// live in. A test calls openPage for the deals page, or startDeals and its own widget for another
// screen.
class DealsScreenTest : public DealsTest
{
protected:
    void SetUp() override
    {
        DealsTest::SetUp();
        SessionCache::userName = u"Sam Lee"_s;
        // Replaces the base fixture's empty stage list with the two stages that the rows below
        // use.
        backend.answer("GET", u"/deals/deal_stage/"_s,
                       Answer::json(QJsonArray{dealOption(u"won"_s, u"Won"_s, 1, false, u"#43A047"_s),
                                               dealOption(u"lost"_s, u"Lost"_s, 2, false, u"#AB1717"_s)}));
        // The handler reads `rows` when a request arrives, so it may be registered before the list
        // is filled.
        backend.handle("GET", u"/deals/"_s, [this](const RecordedRequest &request) {
            // A missing or unreadable parameter converts to 0 and is raised to 1, which keeps the
            // offset below from going negative.
            const int page = qMax(1, request.queryValue(u"page"_s).toInt());
            const int size = qMax(1, request.queryValue(u"page_size"_s).toInt());
            // Page 10 of size 20 takes rows 180 to 199; 10 * 20 is not below 200, so no next page
            // is announced. Page 9 still announces one.
            return Answer::json(dealsPage(rows.mid(qsizetype(page - 1) * size, size), int(rows.size()),
                                          qsizetype(page) * size < rows.size()));
        });
        backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
        // Odd ids are won and even ids lost, so deal 1, the first row, starts as won.
        for (int i = 1; i <= 200; ++i)
            rows.append(dealRow(i, i % 2 ? u"won"_s : u"lost"_s));
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The overlay host belongs to this window, and the helpers below look for dialogs and
        // toasts among the window's children.
        platform::OverlayHost::install(window.get());
        platform::Locator::instance().put(std::make_unique<DesktopNavController>());
    }

    void TearDown() override
    {
        // The page is a child of the window and dies with it. Both go before the base TearDown
        // empties the Locator, so the widgets are gone before the controllers they show.
        page = nullptr;
        window.reset();
        DealsTest::TearDown();
    }

    // Starts the controller and waits for its list before building the page, then shows the window
    // and waits until it is exposed, so that visibility checks and mouse clicks work on a real
    // window. The window owns the returned page through its layout.
    DealsScreenDesktop *openPage()
    {
        DealsController &deals = startDeals();
        EXPECT_TRUE(waitUntil([&] { return !deals.isLoading(); }));
        page = new DealsScreenDesktop;
        window->layout()->addWidget(page);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        return page;
    }

    // Needs openPage or startDeals to have run, since that is what registers the controller.
    DealsController &all() { return platform::Locator::instance().find<DealsController>(); }

    void shot(const QString &name)
    {
        saveSettledShot(*window, u"deals"_s, u"deals_"_s + name);
    }

    // Equal messages are kept as separate entries, so a test can count how often one was shown.
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            texts.append(card->message());
        return texts;
    }

    // Answers the open confirmation named `name` with its `button` ("cancel" or "delete").
    void answerConfirm(const QString &name, const QString &title, const QString &button)
    {
        QWidget *dialog = nullptr;
        // The dialog must be visible as well as present before it is clicked. On a timeout ASSERT
        // leaves this helper alone; the calling test goes on.
        ASSERT_TRUE(waitUntil([&] {
            dialog = window->findChild<QWidget *>(name);
            return dialog && dialog->isVisible();
        }));
        // Lets the opening animation finish so that the click lands on a button at its final
        // place.
        settleAnimations();
        EXPECT_EQ(dialog->findChild<QLabel *>(u"title"_s)->text(), title);
        EXPECT_EQ(dialog->findChild<QLabel *>(u"text"_s)->text(), u"Are you sure you want to delete this list?"_s);
        QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
        // Waits for the dialog to be gone, so that a second confirmation with the same name is not
        // mistaken for this one.
        EXPECT_TRUE(waitUntil([&] { return !window->findChild<QWidget *>(name); }));
    }

    // The server's deals in id order: index 0 holds deal 1, so page 2 of size 20 starts at deal
    // 21.
    QList<QJsonObject> rows;
    std::unique_ptr<QWidget> window;
    // Not owned, and null in tests that do not call openPage.
    DealsScreenDesktop *page = nullptr;
};

TEST_F(DealsScreenTest, PageMaths)
{
    openPage();
    // 200 deals at 20 a page make 10 pages.
    EXPECT_EQ(page->totalPages(), 10);
    runTask(page->goToPage(5));
    EXPECT_EQ(page->currentPage(), 5);
    EXPECT_EQ(dealRequests().last().queryValue(u"page"_s), u"5"_s);
    shot(u"all"_s);
    // Page 5 of size 20 starts at deal 81. With 50 a page that deal falls on page 2, which holds
    // deals 51 to 100, so the page number changes while the user's place is kept.
    runTask(page->changePageSize(50));
    EXPECT_EQ(page->currentPage(), 2);
    EXPECT_EQ(dealRequests().last().queryValue(u"page_size"_s), u"50"_s);
    EXPECT_EQ(all().deals.size(), 50);
    EXPECT_EQ(all().deals[0].id, 51);
    // The page shown, one past the last and the size in use do nothing.
    const auto sent = dealRequests().size();
    runTask(page->goToPage(2));
    // With 50 a page there are four pages, so 5 is the first number out of range.
    runTask(page->goToPage(5));
    runTask(page->changePageSize(50));
    EXPECT_EQ(dealRequests().size(), sent);
}

// A page that fails, by its status or by one row the reader refuses, says so
// in the table's place; the footer claims no rows, and Retry asks again.
TEST_F(DealsScreenTest, AFailedPageSaysSoAndRetryLoadsIt)
{
    openPage();
    // Makes page 2 fail with the given answer while other pages still load, so the failure comes
    // from moving to a page and not from opening the screen.
    const auto pageTwo = [this](Answer failure) {
        backend.handle("GET", u"/deals/"_s, [this, failure](const RecordedRequest &request) {
            if (request.queryValue(u"page"_s) == u"2")
                return failure;
            return Answer::json(dealsPage(rows.mid(0, 20), int(rows.size()), true));
        });
    };
    QJsonObject malformed = dealsPage(rows.mid(20, 20), int(rows.size()), true);
    QJsonArray results = malformed.value(u"results"_s).toArray();
    // Index 3 of page 2 is deal 24. Its id is sent as text instead of a number, and that one row
    // is enough to fail the whole page.
    results[3] = QJsonObject{{u"id"_s, u"24"_s}, {u"deal_name"_s, u"text id"_s}};
    malformed.insert(u"results"_s, results);
    const std::pair<const char *, Answer> failures[] = {
        {"a refusal", Answer::json(QJsonObject{{u"detail"_s, u"Server exploded"_s}}, 500)},
        {"one unreadable row", Answer::json(malformed)},
    };
    for (const auto &entry : failures) {
        const std::string what = entry.first;
        SCOPED_TRACE(what);
        pageTwo(entry.second);
        runTask(page->goToPage(2));
        // ASSERT stops here because the lines below dereference the panel.
        ASSERT_NE(page->loadErrorPanel(), nullptr);
        EXPECT_EQ(page->loadErrorPanel()->title(), u"Could not load deals"_s);
        // An empty message here would tell the user there are no deals, when in truth the load
        // failed.
        EXPECT_TRUE(page->emptyMessage().isEmpty());
        // The malformed body still carries a count of 200, so the zero shows that the count of a
        // refused page is not taken over.
        EXPECT_EQ(page->footer()->totalText(), u"Total Results: 0"_s);
        // The refusal is the case with a `detail` text from the server, so the exact reason is
        // compared just for it.
        if (what == "a refusal")
            EXPECT_EQ(page->loadErrorPanel()->reason(), u"Server exploded"_s);

        // The backend is mended before Retry is clicked; otherwise the new request would get the
        // same failure.
        backend.handle("GET", u"/deals/"_s, [this](const RecordedRequest &request) {
            const int number = qMax(1, request.queryValue(u"page"_s).toInt());
            return Answer::json(dealsPage(rows.mid(qsizetype(number - 1) * 20, 20), int(rows.size()), true));
        });
        page->loadErrorPanel()->retryButton()->click();
        ASSERT_TRUE(waitUntil([&] { return page->loadErrorPanel() == nullptr && !page->isBusy(); }));
        // Retry asks for the page that failed, not for page 1 again.
        EXPECT_EQ(dealRequests().last().queryValue(u"page"_s), u"2"_s);
        EXPECT_EQ(page->footer()->totalText(), u"Total Results: 200"_s);
        ASSERT_EQ(all().deals.size(), 20);
        EXPECT_EQ(all().deals[0].id, 21);
        // Going back to page 1 prepares the next round: asking for the page already shown sends no
        // request, so goToPage(2) would do nothing.
        runTask(page->goToPage(1));
    }
}

TEST_F(DealsScreenTest, SortingOrdersThePageOnScreen)
{
    openPage();
    // Sorting twice by the same column ends in descending order.
    page->onSort(u"amount"_s);
    page->onSort(u"amount"_s);
    const QList<DealModel> shown = page->dealsTable()->shownRows();
    ASSERT_EQ(shown.size(), 20);
    // Deal 20 comes first with 20,000. Were all 200 deals sorted, deal 200 would lead, so this
    // shows the sort stays within the loaded page.
    EXPECT_EQ(shown.first().id, 20);
    EXPECT_EQ(shown.last().id, 1);
}

TEST_F(DealsScreenTest, AStageChangeSendsOnlyTheStage)
{
    openPage();
    backend.answer("PUT", u"/deals/1/"_s, Answer::json(dealRow(1, u"lost"_s)));
    DtRowTableModel<DealModel> *model = page->dealsTable()->model();
    const auto &columns = model->columnList();
    // The column is found by its key, so the test does not depend on the column order.
    const auto stage = std::find_if(columns.begin(), columns.end(), [](const auto &c) { return c.key == u"stage"; });
    ASSERT_NE(stage, columns.end());
    // Choosing the current stage must send nothing. The single PUT counted at the end proves it,
    // as both choices go to the same path.
    stage->onSelected(all().deals[0], u"won"_s); // the stage it has
    stage->onSelected(all().deals[0], u"lost"_s);
    // The change is asynchronous: the controller's row turns to lost after the PUT is answered.
    ASSERT_TRUE(waitUntil([&] { return all().deals[0].dealStage == u"lost"; }));
    const auto puts = backend.requestsTo("PUT", u"/deals/1/"_s);
    ASSERT_EQ(puts.size(), 1);
    // The whole body is compared, so any additional field sent along with the stage would fail the
    // test.
    EXPECT_EQ(puts.first().jsonObject(), (QJsonObject{{u"deal_stage"_s, u"lost"_s}}));
}

// A stage the server refuses: the row keeps the stage it has and a toast says why.
TEST_F(DealsScreenTest, ARefusedStageChangeKeepsTheRowAndSaysSo)
{
    openPage();
    backend.answer("PUT", u"/deals/1/"_s, Answer::detail(500, u"nope"_s));
    DtRowTableModel<DealModel> *model = page->dealsTable()->model();
    const auto &columns = model->columnList();
    // Both inline columns are tried against the same refusal, each through its own onSelected
    // callback.
    for (const char *key : {"stage", "priority"}) {
        SCOPED_TRACE(key);
        const auto column = std::find_if(columns.begin(), columns.end(),
                                         [key](const auto &c) { return c.key == QLatin1String(key); });
        ASSERT_NE(column, columns.end());
        // The first column's toast may still be on screen when the second is tried, so the wait
        // looks for one more than before instead of for any toast.
        const qsizetype before = toastTexts().count(u"Failed to update deal (500)"_s);
        column->onSelected(all().deals[0], u"lost"_s);
        ASSERT_TRUE(waitUntil([&] { return toastTexts().count(u"Failed to update deal (500)"_s) == before + 1; }));
        EXPECT_EQ(all().deals[0].dealStage, u"won"_s);
        // dealRow gives no priority, so that column's text is empty before the attempt and must
        // still be empty after it.
        EXPECT_EQ(column->text(all().deals[0]), key == QLatin1String("stage") ? u"won"_s : QString());
    }
    // One PUT per column, so a refused change is not sent again by itself.
    EXPECT_EQ(backend.countOf("PUT", u"/deals/1/"_s), 2);
}

// A row's own delete asks about that deal alone and deletes it alone; the
// deals ticked before stay ticked, the deleted one dropping out.
TEST_F(DealsScreenTest, ARowsOwnDeleteKeepsTheEarlierTicks)
{
    backend.answer("DELETE", u"/deals/1/"_s, Answer::noContent());
    openPage();
    // Deal 1 is among the ticked deals on purpose: it must leave the selection in the end, while 2
    // and 3 must come back.
    all().selectedDealIds.assignAll({1, 2, 3});
    // The coroutine waits on the dialog, so its task is kept in a variable and checked for
    // completion after the click.
    QCoro::Task<void> deleting = page->dealsTable()->confirmDelete(all().deals[0]);
    QWidget *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<QWidget *>(u"dealDeleteConfirm"_s)) != nullptr; }));
    // While the question is open the selection is narrowed to the row's own deal.
    EXPECT_EQ(all().selectedDealIds.values(), QList<qint64>{1});
    settleAnimations();
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"delete"_s), Qt::LeftButton);
    // The task ends after the delete and the restored ticks, so the checks below need no waits of
    // their own.
    ASSERT_TRUE(waitUntil([&] { return deleting.isReady(); }));
    EXPECT_EQ(backend.countOf("DELETE", u"/deals/1/"_s), 1);
    EXPECT_EQ(backend.countOf("DELETE", u"/deals/2/"_s) + backend.countOf("DELETE", u"/deals/3/"_s), 0);
    EXPECT_EQ(all().selectedDealIds.values(), (QList<qint64>{2, 3}));
}

// The saved lists' Action column: its red delete asks about that one list;
// "Cancel" leaves nothing selected, "Delete" deletes exactly it.
TEST_F(DealsScreenTest, AListRowDeletesThatListAfterAsking)
{
    // Replaces the empty "/lists/" answer from SetUp and must come before the tab is chosen, which
    // is when the lists are loaded.
    backend.answer("GET", u"/lists/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 3},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 11}, {u"list_name"_s, u"Q1"_s}},
                                                                      QJsonObject{{u"id"_s, 12}, {u"list_name"_s, u"Q2"_s}},
                                                                      QJsonObject{{u"id"_s, 13}, {u"list_name"_s, u"Q3"_s}}}}}));
    backend.answer("DELETE", u"/lists/12/"_s, Answer::noContent());
    openPage();
    DtTabStrip *strip = page->tabStrip();
    page->selectTab(DealsScreenDesktop::DealLists);
    // The strip stays and its choice follows the tab shown.
    EXPECT_EQ(page->tabStrip(), strip);
    EXPECT_EQ(strip->currentIndex(), int(DealsScreenDesktop::DealLists));
    // Looked up after the tab is chosen, with the lists arriving later, hence the wait.
    DealListController &lists = platform::Locator::instance().find<DealListController>();
    ASSERT_TRUE(waitUntil([&] { return lists.dealLists.size() == 3; }));
    DtTableModel *model = nullptr;
    // The page may hold several table models; the wanted one is known by its last column being
    // labelled "Action".
    for (DtTableModel *candidate : page->findChildren<DtTableModel *>()) {
        if (candidate->columns() > 0 && candidate->columnInfo(candidate->columns() - 1).label == u"Action")
            model = candidate;
    }
    ASSERT_TRUE(model);
    const int action = model->columns() - 1;
    EXPECT_EQ(model->columnInfo(action).actionTooltips, QStringList{u"Delete"_s});
    EXPECT_FALSE(model->columnInfo(action).actionsOnHover);
    EXPECT_FALSE(model->columnInfo(action).sortable);
    // Scrolled to the end, where the Action column stands.
    for (QScrollBar *bar : page->findChildren<QScrollBar *>())
        if (bar->orientation() == Qt::Horizontal)
            bar->setValue(bar->maximum());
    shot(u"deal_lists"_s);

    // The ticks leave out list 12, the one about to be deleted, so a selection of just 12 can come
    // from nothing but the row's action.
    lists.selectedListIds.assignAll({11, 13});
    // Row 1 is the second list, id 12, and action 0 is "Delete", the column's single action.
    model->triggerAction(1, action, 0);
    EXPECT_EQ(lists.selectedListIds.values(), QList<qint64>{12});
    answerConfirm(u"dealListDeleteConfirm"_s, u"Delete list"_s, u"cancel"_s);
    // Cancel gives the user's ticks back as they were.
    EXPECT_TRUE(waitUntil([&] { return lists.selectedListIds.values() == QList<qint64>({11, 13}); }))
        << lists.selectedListIds.values().size();
    EXPECT_EQ(backend.countOf("DELETE", u"/lists/12/"_s), 0);

    model->triggerAction(1, action, 0);
    answerConfirm(u"dealListDeleteConfirm"_s, u"Delete list"_s, u"delete"_s);
    // The "/lists/" answer still holds three lists, so reaching two means the controller dropped
    // the row itself; a fresh load would bring back three.
    ASSERT_TRUE(waitUntil([&] { return lists.dealLists.size() == 2; }));
    EXPECT_EQ(backend.countOf("DELETE", u"/lists/12/"_s), 1);
    EXPECT_EQ(backend.countOf("DELETE", u"/lists/11/"_s) + backend.countOf("DELETE", u"/lists/13/"_s), 0);
    EXPECT_EQ(lists.totalCount(), 2);
    // The delete took the one row; the others ticked before stay ticked.
    EXPECT_TRUE(waitUntil([&] { return lists.selectedListIds.values() == QList<qint64>({11, 13}); }));
}

// A saved list shows a centred progress indicator while it loads, not "No deals in this list".
TEST_F(DealsScreenTest, ASavedListShowsProgressWhileItLoads)
{
    // The delay holds the loading state long enough to check it and take a picture before the
    // empty list arrives.
    backend.answer("GET", u"/lists/5/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 5}, {u"list_records"_s, QJsonArray()}})
                       .withDelay(std::chrono::milliseconds(400)));
    startDeals();
    // The layout hands the screen to the window, which deletes it in TearDown.
    auto *detail = new DealListDetailScreenDesktop(5);
    window->layout()->addWidget(detail);
    window->resize(1280, 720);
    window->show();
    // Checked right after showing, with no wait in between, so the indicator has to be there from
    // the start.
    EXPECT_TRUE(detail->showsLoading());
    EXPECT_TRUE(detail->emptyMessage().isEmpty());
    shot(u"list_loading"_s);
    // An empty list still sets the detail. Having a value means the load ended, not that there are
    // records.
    ASSERT_TRUE(waitUntil([&] { return detail->controller()->listDetail().has_value(); }));
    EXPECT_FALSE(detail->showsLoading());
    EXPECT_EQ(detail->emptyMessage(), u"No deals in this list"_s);
    // The inbox above the line; the header's "Export" shows, with nothing to do.
    auto *picture = detail->body()->currentWidget()->findChild<QLabel *>(u"pagePicture"_s);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->property("asset").toString(), u"assets/svg/inbox.svg"_s);
    // The property names the asset, while the pixmap shows that a picture was really made from it.
    EXPECT_FALSE(picture->pixmap().isNull());
    ASSERT_TRUE(detail->exportButton());
    EXPECT_TRUE(detail->exportButton()->isVisible());
    EXPECT_FALSE(detail->exportButton()->isEnabled());
    EXPECT_EQ(app_icon::iconNameOf(detail->exportButton()), u"download"_s);
    shot(u"list_empty"_s);
}

TEST_F(DealsScreenTest, TheOtherTabsLoadWhenChosen)
{
    openPage();
    page->selectTab(DealsScreenDesktop::MyDeals);
    // My Deals asks the same "/deals/" path as the first tab, so the `deal_owner` parameter is
    // what tells its request apart. The list is not empty here because opening the page has
    // already sent a request.
    ASSERT_TRUE(waitUntil([&] { return dealRequests().last().hasQueryItem(u"deal_owner"_s); }));
    page->selectTab(DealsScreenDesktop::DealLists);
    // Here SetUp's answer with no lists is still in place, so the tab ends in its empty state.
    ASSERT_TRUE(waitUntil([&] { return page->emptyMessage() == u"No deal lists found"; }));
    EXPECT_NE(test_support::findIcon(page->bodyWidget(), u"handshake"_s), nullptr);
    // "Add Deal" carries its add icon.
    EXPECT_NE(test_support::findIcon(page->findChild<QWidget *>(u"addDealButton"_s), u"plus"_s), nullptr);
}

TEST_F(DealsScreenTest, ASavedListIsPagedAndSearchedOnTheClient)
{
    QJsonArray entries;
    // 45 records with names "Deal 1" to "Deal 45". The one added after the loop has no record_data
    // and so no name, which makes 46 in all.
    for (int i = 1; i <= 45; ++i)
        entries.append(QJsonObject{{u"id"_s, 1000 + i}, {u"object_id"_s, i},
                                   {u"record_data"_s, QJsonObject{{u"id"_s, i}, {u"str"_s, u"Deal %1"_s.arg(i)}}}});
    entries.append(QJsonObject{{u"id"_s, 2000}, {u"object_id"_s, 77}});
    backend.answer("GET", u"/lists/4/"_s, Answer::json(QJsonObject{{u"id"_s, 4}, {u"list_name"_s, u"Q1"_s},
                                                                   {u"list_records"_s, entries}}));
    startDeals();
    auto *detail = new DealListDetailScreenDesktop(4);
    window->layout()->addWidget(detail);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return detail->controller()->listDetail().has_value(); }));
    // The backend sends all 46 records at once; the screen cuts them into pages of 20, 20 and 6.
    EXPECT_EQ(detail->shownRecords().size(), 20);
    detail->setPage(3);
    EXPECT_EQ(detail->shownRecords().size(), 6);
    detail->changePageSize(50);
    // At 50 a page everything fits on one page, so page 3 no longer exists and the view returns to
    // page 1.
    EXPECT_EQ(detail->page(), 1);
    // A sort orders every record before the page is cut: "Deal 45" of the
    // third page comes sixth on the first, sorted down by name.
    detail->changePageSize(20);
    auto *model = detail->findChild<DtTableModel *>();
    ASSERT_NE(model, nullptr);
    // The first click on the name column sorts up, the second down.
    model->headerClicked(0);
    model->headerClicked(0);
    EXPECT_FALSE(model->sort().ascending);
    QStringList firstNames;
    for (const ListRecord &record : detail->shownRecords().mid(0, 7))
        firstNames.append(dealListRecordLabel(record));
    // Names compare as text, not as numbers: "Deal 5" is above "Deal 45" because 5 is greater than
    // 4 at the first differing digit.
    EXPECT_EQ(firstNames, (QStringList{u"Deal 9"_s, u"Deal 8"_s, u"Deal 7"_s, u"Deal 6"_s, u"Deal 5"_s, u"Deal 45"_s,
                                       u"Deal 44"_s}));
    // Page 3 holds the last 6 of the 46 records in sorted order.
    detail->setPage(3);
    EXPECT_EQ(dealListRecordLabel(detail->shownRecords().last()), QString()) << "the record without a name comes last";
    detail->changePageSize(50);
    // A search matches the display text, ignoring case and the ends of the query.
    detail->controller()->onSearchChanged(u"  deal 4 "_s);
    EXPECT_EQ(detail->controller()->filteredRecords().size(), 7); // 4 and 40–45
    // The next opening starts with a fresh controller.
    DealListDetailController *first = detail->controller();
    // A second screen for the same list is opened while the first is still alive, so the two
    // controllers can be compared by address.
    auto *again = new DealListDetailScreenDesktop(4);
    EXPECT_NE(again->controller(), first);
    // This screen was given no parent or layout, so the window will not delete it.
    delete again;
}

} // namespace
