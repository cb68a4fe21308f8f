// The desktop Leads page: paging maths and page changes, tabs, the row link
// to the profile, inline stage changes, deletes and the loading placeholder.

#include "tests/app/lead_screens/page_fixture.h"

#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_option_chip.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_delegate.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "tests/support/shown_icons.h"
#include "tests/support/test_clock.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A lead row with a chosen name. Both name fields are written even when empty, so an empty string
// here replaces whatever leadRow() put there.
QJsonObject person(qint64 id, const QString &name, const QString &lastName = {})
{
    QJsonObject row = leadRow(id);
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("last_name"), lastName);
    return row;
}

// Finds a column by its key, so the tests do not depend on the order of the columns. Gives -1 when
// no column has that key.
int columnOf(const DtTableModel *model, const QString &key)
{
    for (int c = 0; c < model->columns(); ++c)
        if (model->columnInfo(c).key == key)
            return c;
    return -1;
}

} // namespace

TEST_F(LeadPageTest, PageCountForTotalsAndSizes)
{
    openPage();
    struct Case {
        int total;
        int size;
        int pages;
    };
    // The count is the total divided by the size, rounded up, but at least 1 and at most 9999. So
    // 21 rows at 20 make 2 pages and 0 rows still make 1. 199980 rows fill 9999 pages exactly, and
    // one row more would need 10000 but stays at 9999. With 500 a page, 2000000 rows need just
    // 4000, below the limit.
    for (const Case &c : {Case{0, 20, 1}, Case{1, 20, 1}, Case{20, 20, 1}, Case{21, 20, 2}, Case{45, 20, 3},
                          Case{45, 500, 1}, Case{199980, 20, 9999}, Case{199981, 20, 9999}, Case{2000000, 20, 9999},
                          Case{2000000, 500, 4000}}) {
        // Size and total are set straight on the controller, so the page and its footer must both
        // follow these values without a load.
        all().pageSize.set(c.size);
        all().totalCount.set(c.total);
        EXPECT_EQ(page->totalPages(), c.pages) << c.total << " at " << c.size;
        EXPECT_EQ(page->footer()->pageCount(), c.pages) << c.total << " at " << c.size;
    }
}

TEST_F(LeadPageTest, NoLeadsShowsOnePageAndTheEmptyMessage)
{
    // `leads` is left empty, so the backend reports a total of 0.
    openPage();
    EXPECT_EQ(page->emptyMessage(), QStringLiteral("No leads found"));
    EXPECT_EQ(page->footer()->pageCount(), 1);
    // The header's export (upload), import (download) and add (plus) icons,
    // and the pale person-search mark over the message.
    for (const char *name : {"upload", "download", "plus", "user-search-line"})
        EXPECT_NE(test_support::findIcon(page, QString::fromLatin1(name)), nullptr) << name;
    // Each row of the export menu shows a table icon.
    page->exportButton()->click();
    QWidget *menu = nullptr;
    // The open menu need not be a child of the page, so it is looked for by object name below
    // every top-level widget of the application.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = top->findChild<QWidget *>(QStringLiteral("leadExportMenu")))
            menu = found;
    ASSERT_NE(menu, nullptr);
    // Comparing the whole list also fixes the number of icons: two rows, one table icon in each.
    EXPECT_EQ(test_support::shownIconNames(menu), (QStringList{QStringLiteral("table"), QStringLiteral("table")}));
}

TEST_F(LeadPageTest, GoingToAPageLoadsExactlyThatPageAndIgnoresPagesOutOfReach)
{
    // At twenty a page, 45 leads give two full pages and a third with 5 rows.
    leads = leadRows(1, 45);
    openPage();
    ASSERT_EQ(page->totalPages(), 3);
    backend.clearRequests();

    // None of these three calls may reach the backend: the first and last are out of range, and
    // the middle one is already on screen.
    run(page->goToPage(4)); // beyond the last page
    run(page->goToPage(1)); // the page shown
    run(page->goToPage(0));
    EXPECT_TRUE(recordRequests().isEmpty());

    run(page->goToPage(3));
    ASSERT_EQ(recordRequests().size(), 1);
    EXPECT_EQ(recordRequests().first().queryValue("page"), QStringLiteral("3"));
    EXPECT_EQ(page->currentPage(), 3);
    EXPECT_EQ(page->leadsTable()->shownRows().size(), 5);
    EXPECT_EQ(page->footer()->shownPage(), 3);

    // While a refresh runs (the placeholder shows), page requests are ignored.
    recordsDelay = std::chrono::milliseconds(150);
    // The task starts running as soon as it is made, before anything waits for it. It is kept in a
    // variable so that the page can be examined while the delayed answer is still out.
    auto refresh = page->refreshActiveTab();
    EXPECT_TRUE(page->isPaging());
    EXPECT_EQ(page->bodyWidget(), page->placeholder());
    // Page 2 exists, so it is turned down here only because the refresh is running.
    run(page->goToPage(2));
    // A task can be moved but not copied, hence the move into the helper that runs it to its end.
    runTask(std::move(refresh));
    EXPECT_FALSE(page->isPaging());
    // The refresh began on page 3 and ends on page 1.
    EXPECT_EQ(page->currentPage(), 1);
    // The list still holds the earlier request for page 3 and now the refresh; a request for page
    // 2 would show that the ignored call had only been put off.
    for (const auto &request : recordRequests())
        EXPECT_NE(request.queryValue("page"), QStringLiteral("2"));
}

// A refused page says so in the table's place and the footer claims no
// rows; Retry asks for the same page again.
TEST_F(LeadPageTest, ARefusedPageSaysSoAndRetryLoadsIt)
{
    leads = leadRows(1, 45);
    openPage();
    // From here on every "/records/" request is refused, so the first page loaded well and the
    // second cannot.
    backend.answer("GET", QStringLiteral("/records/"),
                   loopback::Answer::json(QJsonObject{{QStringLiteral("detail"), QStringLiteral("Busy")}}, 500));
    run(page->goToPage(2));
    ASSERT_NE(page->loadErrorPanel(), nullptr);
    EXPECT_EQ(page->loadErrorPanel()->title(), QStringLiteral("Could not load leads"));
    EXPECT_EQ(page->loadErrorPanel()->reason(), QStringLiteral("Busy"));
    // The panel and the "No leads found" message must not appear together, since a refused load
    // says nothing about whether there are leads.
    EXPECT_TRUE(page->emptyMessage().isEmpty());
    // The first load had reported 45, but that total may not stay beside a table that shows no
    // rows.
    EXPECT_EQ(page->footer()->totalText(), QStringLiteral("Total Results: 0"));

    // Brings back paged answers so that Retry can succeed. The local is called `number` because
    // `page` is the fixture's member.
    backend.handle("GET", QStringLiteral("/records/"), [this](const loopback::RecordedRequest &request) {
        const int number = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
        const int size = qMax(1, request.queryValue(QStringLiteral("page_size")).toInt());
        return loopback::Answer::json(recordsPage(leads.mid(qsizetype(number - 1) * size, size), int(leads.size()),
                                                  qsizetype(number) * size < leads.size()));
    });
    page->loadErrorPanel()->retryButton()->click();
    // A click gives no task to run to its end, so the test waits for the panel to go and for the
    // paging to finish.
    ASSERT_TRUE(waitUntil([&] { return page->loadErrorPanel() == nullptr && !page->isPaging(); }));
    // Retry has to remember the page that failed and not fall back to the first.
    EXPECT_EQ(recordRequests().last().queryValue("page"), QStringLiteral("2"));
    EXPECT_EQ(page->footer()->totalText(), QStringLiteral("Total Results: 45"));
    EXPECT_EQ(page->leadsTable()->shownRows().size(), 20);
}

TEST_F(LeadPageTest, PageSizeChangeKeepsTheFirstRowOnScreen)
{
    leads = leadRows(1, 200);
    openPage();
    run(page->goToPage(5)); // rows 81-100
    backend.clearRequests();

    // The first row on screen has index (5 - 1) * 20 = 80. At fifty a page that index falls on
    // page 80 / 50 + 1 = 2.
    run(page->changePageSize(50));
    EXPECT_EQ(page->currentPage(), 2); // rows 51-100 hold row 81
    // The change of size and the change of page must go out together as one request.
    ASSERT_EQ(recordRequests().size(), 1);
    EXPECT_EQ(recordRequests().first().queryValue("page"), QStringLiteral("2"));
    EXPECT_EQ(recordRequests().first().queryValue("page_size"), QStringLiteral("50"));
    EXPECT_EQ(page->footer()->pageSize(), 50);
    // The ids count up from 1, so page 2 of fifty begins with id 51. The old first row stays on
    // the page but is no longer at its top.
    EXPECT_EQ(page->leadsTable()->shownRows().first().id, 51);

    backend.clearRequests();
    run(page->changePageSize(50)); // the size in use: nothing
    EXPECT_TRUE(recordRequests().isEmpty());

    leads = leadRows(1, 45);
    // The smaller list has not been loaded yet, so the controller is told its new total by hand.
    all().totalCount.set(45);
    run(page->changePageSize(20));
    run(page->goToPage(3));
    // Page 3 of twenty starts at index 40, and 40 / 500 + 1 gives page 1.
    run(page->changePageSize(500));
    EXPECT_EQ(page->currentPage(), 1);
}

TEST_F(LeadPageTest, MyLeadsPagesOnTheClientOverServerPagesOfTwenty)
{
    leads = leadRows(1, 45);
    openPage();
    page->selectTab(LeadsScreenDesktop::MyLeads);
    // Twenty loaded leads are the first server page alone, the starting point for the request
    // count below.
    ASSERT_TRUE(waitUntil([&] { return !mine().isLoading() && mine().leads.size() == 20; }));
    backend.clearRequests();

    // Rows 41 to 45 can be shown only once all the rows before them are loaded, so the list has to
    // grow from 20 to 40 to 45.
    run(page->goToPage(3));
    EXPECT_EQ(mine().leads.size(), 45); // two more server pages
    EXPECT_EQ(recordRequests().size(), 2);
    QList<qint64> ids;
    for (const Lead &lead : page->leadsTable()->shownRows())
        ids.append(lead.id);
    EXPECT_EQ(ids, (QList<qint64>{41, 42, 43, 44, 45}));

    // A failing next page ends the loading instead of retrying for ever.
    run(page->goToPage(1));
    // Puts the controller back to one loaded page with more to come. Otherwise page 2 would be
    // filled from the rows already held and no request would be made.
    mine().leads.assignAll(mine().leads.values().mid(0, 20));
    mine().hasMore.set(true);
    backend.answer("GET", QStringLiteral("/records/"), loopback::Answer::detail(500, QStringLiteral("down")));
    // Page 2 needs rows 21 to 40, which never arrive. This call returns only if the loading gives
    // up after the failure; going on until enough rows are there would never end.
    run(page->goToPage(2));
    EXPECT_FALSE(page->isPaging());
}

TEST_F(LeadPageTest, TabsKeepTheirOwnSearchResetTheSortAndReloadOnlyMyLeads)
{
    leads = leadRows(1, 5);
    openPage();
    page->searchToolbar()->searchBar()->lineEdit()->setText(QStringLiteral("ada"));
    // setText() does not count as an edit by the user. A space typed and taken away again leaves
    // "ada" in place but sends real key strokes through the field.
    QTest::keyClick(page->searchToolbar()->searchBar()->lineEdit(), Qt::Key_Space);
    QTest::keyClick(page->searchToolbar()->searchBar()->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(all().searchText(), QStringLiteral("ada"));
    // Sets a sort, so that its reset by the tab change can be seen.
    page->onSort(QStringLiteral("email"));
    // The typed search loads again once its pause runs out; on a slow run
    // that load would land among the tab changes counted below.
    QTest::qWait(int(LeadsController::kSearchDebounce.count()) + 50);
    // The search load has to be over before the requests are cleared, as the exact counts below
    // would include it.
    ASSERT_TRUE(waitUntil([&] { return !all().isLoading(); }));
    backend.clearRequests();

    page->selectTab(LeadsScreenDesktop::MyLeads);
    // A default-made DtSort stands for no sort.
    EXPECT_EQ(page->sort(), DtSort{});
    EXPECT_TRUE(page->searchToolbar()->searchBar()->lineEdit()->text().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !mine().isLoading(); }));
    // One request in all: My Leads loads afresh, and All Leads does not load along with it.
    ASSERT_EQ(recordRequests().size(), 1);
    // On this endpoint My Leads sends all=true, while the All Leads list sends all=false.
    EXPECT_EQ(recordRequests().first().queryValue("all"), QStringLiteral("true"));
    EXPECT_TRUE(mine().searchText().isEmpty());

    backend.clearRequests();
    page->selectTab(LeadsScreenDesktop::AllLeads);
    EXPECT_EQ(page->searchToolbar()->searchBar()->lineEdit()->text(), QStringLiteral("ada"));
    // Gives a load started by mistake the time to be recorded; checking at once could pass too
    // early.
    QTest::qWait(20);
    EXPECT_TRUE(recordRequests().isEmpty());
}

TEST_F(LeadPageTest, AppliedFilterChangeSetsTheFooterBackToPageOne)
{
    leads = leadRows(1, 60);
    openPage();
    run(page->goToPage(3));
    all().filters.nameFilter.set(QStringLiteral("Lead"));
    // The filters are applied on the controller and not through the page, so the page has to
    // notice the change by itself. The fixture's backend ignores the name and still reports 60
    // leads, which means page 3 would still exist and the return to page 1 is due to the filter
    // alone.
    runTask(all().applyLeadFilters());
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(page->footer()->shownPage(), 1);
}

TEST_F(LeadPageTest, NameLinkPushesTheProfileTitledByTheFullName)
{
    // The second lead has neither a first nor a last name, for the case without a title.
    leads = {person(7, QStringLiteral("Ada"), QStringLiteral("Lovelace")), person(8, QString())};
    openPage();
    LeadsTable *table = page->leadsTable();
    const int nameColumn = columnOf(table->model(), QStringLiteral("name"));

    clickCell(table->shell(), 0, nameColumn);
    ASSERT_EQ(nav().entries.size(), 1);
    EXPECT_EQ(nav().entries.at(0).title, QStringLiteral("Ada Lovelace"));
    // The id reached the registered page factory, so the link opened the profile of the row that
    // was clicked.
    EXPECT_EQ(openedProfiles, QList<qint64>{7});

    clickCell(table->shell(), 1, nameColumn);
    ASSERT_EQ(nav().entries.size(), 2);
    // The cell shows a dash in place of a missing name, but the dash must not turn into the title
    // of the page.
    EXPECT_EQ(nav().entries.at(1).title, QString()); // no name: no title
    EXPECT_EQ(table->model()->cellContent(1, nameColumn).text, QStringLiteral("—"));
}

TEST_F(LeadPageTest, ChoosingAStageOrRemarkInTheRowSendsItEvenWhenCurrent)
{
    backend.answer("GET", QStringLiteral("/leads/lead_stage/"),
                   loopback::Answer::json(QJsonArray{option(1, QStringLiteral("LEAD_CAPTURED"), QStringLiteral("New"), 1),
                                                     option(2, QStringLiteral("SALES_QUALIFIED"), QStringLiteral("Qualified"), 2)}));
    backend.answer("GET", QStringLiteral("/leads/call_remark/"),
                   loopback::Answer::json(QJsonArray{option(1, QStringLiteral("NOT_STARTED"), QStringLiteral("Not started"), 1)}));
    // The star stands for the lead id, so one answer serves the updates of whichever lead is
    // changed.
    backend.answer("POST", QStringLiteral("/records/*/update_business_stage/"),
                   loopback::Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("ok")}}));
    leads = {person(7, QStringLiteral("Ada"))};
    openPage();
    LeadsTable *table = page->leadsTable();
    const int stageColumn = columnOf(table->model(), QStringLiteral("stage"));
    // The cell's text holds the option's value and not its label "New".
    EXPECT_EQ(table->model()->cellContent(0, stageColumn).text, QStringLiteral("LEAD_CAPTURED"));

    // The chip opens its menu; the "Qualified" entry sends the change.
    QTableView *view = table->shell()->scrollView();
    // The rectangle below depends on the scroll position, so the column is scrolled into view and
    // the events are worked off before it is read.
    view->scrollTo(table->model()->index(0, stageColumn));
    QCoreApplication::processEvents();
    const QRect cell = view->visualRect(table->model()->index(0, stageColumn));
    // The delegate's own calculation gives the place of the chip. The chip need not fill the cell,
    // so the centre of the cell would be a less certain target.
    const QRect chip = DtTableDelegate::chipRect(cell, table->model()->columnInfo(stageColumn),
                                                 table->model()->cellContent(0, stageColumn));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, chip.center());
    auto *menu = waitForVisible<DtOptionMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->entries().size(), 2);
    QTest::mouseClick(menu->entries().at(1), Qt::LeftButton);

    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", QStringLiteral("/records/7/update_business_stage/")) == 1; }));
    const auto request = backend.requestsTo("POST", QStringLiteral("/records/7/update_business_stage/")).first();
    // The whole object is compared, so the request may carry the id and the changed field and
    // nothing else.
    EXPECT_EQ(request.jsonObject(), (QJsonObject{{QStringLiteral("id"), 7}, {QStringLiteral("stage"), QStringLiteral("SALES_QUALIFIED")}}));
    EXPECT_TRUE(waitUntil([&] { return messages.texts().contains(QStringLiteral("Updated successfully")); }));
    // The new value must also be in the controller's row, without the list being loaded again by
    // the test.
    EXPECT_EQ(all().leads.at(0).leadStage, QStringLiteral("SALES_QUALIFIED"));

    // The current stage or call remark chosen again is sent again.
    const int remarkColumn = columnOf(table->model(), QStringLiteral("callRemark"));
    // Pairs a column with the field name the backend expects; for the remark the two differ,
    // "callRemark" against "call_remark".
    for (const auto &[column, key] : {std::pair{stageColumn, QStringLiteral("stage")},
                                      std::pair{remarkColumn, QStringLiteral("call_remark")}}) {
        SCOPED_TRACE(key.toStdString());
        // For the stage this is already the value sent above, so choosing it changes nothing and
        // yet must be sent.
        const QString current = table->model()->cellContent(0, column).text;
        ASSERT_FALSE(current.isEmpty());
        // The requests of the whole test add up, so only the growth is checked: the stage goes
        // from 1 to 2 and the remark from 2 to 3.
        const qsizetype before = backend.countOf("POST", QStringLiteral("/records/7/update_business_stage/"));
        table->model()->chooseOption(0, column, current);
        ASSERT_TRUE(waitUntil(
            [&] { return backend.countOf("POST", QStringLiteral("/records/7/update_business_stage/")) == before + 1; }));
        EXPECT_EQ(backend.requestsTo("POST", QStringLiteral("/records/7/update_business_stage/")).last().jsonObject(),
                  (QJsonObject{{QStringLiteral("id"), 7}, {key, current}}));
    }
}

TEST_F(LeadPageTest, UnmatchedOptionsShowTheHint)
{
    // Only the remark options are answered here. In the test above the stage cell reads
    // "LEAD_CAPTURED" because the options include it; with no stage options the text is empty,
    // although the row has a stage.
    backend.answer("GET", QStringLiteral("/leads/call_remark/"),
                   loopback::Answer::json(QJsonArray{option(1, QStringLiteral("NOT_STARTED"), QStringLiteral("Not started"), 1)}));
    leads = {person(7, QStringLiteral("Ada"))}; // no business_info: the remark is "not started"
    openPage();
    const auto *model = page->leadsTable()->model();
    EXPECT_EQ(model->cellContent(0, columnOf(model, QStringLiteral("callRemark"))).text, QStringLiteral("NOT_STARTED"));
    // No stage options loaded: the stage chip falls back to its hint.
    EXPECT_EQ(model->cellContent(0, columnOf(model, QStringLiteral("stage"))).text, QString());
}

// Adds the handling of the confirm dialog. The delete task must be started and kept before
// answerDialog() is called, and run to its end only afterwards: the task waits for the answer, so
// finishing it first would wait for a click that never comes.
class LeadDeleteTest : public LeadPageTest
{
protected:
    // Answers the delete dialog that opens with `button` ("delete" or "cancel").
    void answerDialog(const QString &expectedTitle, const QString &expectedText, const QString &button)
    {
        // An ASSERT that fails here leaves the helper only, and the calling test goes on.
        QWidget *dialog = waitForVisible<QWidget>(QStringLiteral("leadDeleteConfirm"));
        ASSERT_NE(dialog, nullptr);
        // The buttons have to be at rest before one of them is clicked.
        settleAnimations();
        EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("title"))->text(), expectedTitle);
        EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("text"))->text(), expectedText);
        QTest::mouseClick(dialog->findChild<QPushButton *>(button), Qt::LeftButton);
        // The dialog plays out and goes before the next one is looked for.
        EXPECT_TRUE(waitUntil([&] { return !window->findChild<QWidget *>(QStringLiteral("leadDeleteConfirm")); }));
    }
};

TEST_F(LeadDeleteTest, BulkDeleteAsksFirstAndDeletesOnlyOnYes)
{
    // Accepts the delete of whichever lead is asked for and leaves `leads` as it is.
    backend.answer("DELETE", QStringLiteral("/records/*/"), loopback::Answer::noContent());
    leads = leadRows(1, 4);
    openPage();
    all().toggleLeadSelection(1);
    all().toggleLeadSelection(3);
    // The ticks were set on the controller, so selection mode is turned on by hand as well; the
    // bar is expected to be there after that.
    all().isSelectionMode.set(true);
    auto *bar = qobject_cast<DtSelectionBar *>(page->selectionBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), QStringLiteral("2 selected"));

    // The task is held while the dialog is open and is finished after the answer.
    auto cancelled = page->deleteSelectedLeads();
    answerDialog(QStringLiteral("Delete leads?"), QStringLiteral("Are you sure you want to delete 2 lead(s)?"),
                 QStringLiteral("cancel"));
    runTask(std::move(cancelled));
    // Cancel must leave the ticks alone, so that the second round can use the same two leads.
    EXPECT_EQ(all().selectedIds.values(), (QList<qint64>{1, 3}));
    EXPECT_EQ(backend.countOf("DELETE", QStringLiteral("/records/1/")), 0);

    // This time the bar's own button starts the delete. It returns no task, so the end is seen
    // from the controller's state instead.
    QTest::mouseClick(bar->deleteButton(), Qt::LeftButton);
    answerDialog(QStringLiteral("Delete leads?"), QStringLiteral("Are you sure you want to delete 2 lead(s)?"),
                 QStringLiteral("delete"));
    ASSERT_TRUE(waitUntil([&] { return all().selectedIds.isEmpty() && !all().isDeleting(); }));
    EXPECT_EQ(backend.countOf("DELETE", QStringLiteral("/records/1/")), 1);
    EXPECT_EQ(backend.countOf("DELETE", QStringLiteral("/records/3/")), 1);
    // The backend would still serve four leads, so two rows show that the page took the deleted
    // ones out itself.
    EXPECT_EQ(page->leadsTable()->shownRows().size(), 2);
    // Once nothing is selected the bar is gone, and asking for it gives null. `bar` must not be
    // used after this point.
    EXPECT_EQ(page->selectionBar(), nullptr);
}

TEST_F(LeadDeleteTest, RowDeleteActsOnThatRowAlone)
{
    leads = leadRows(1, 3);
    leads.append(person(4, QStringLiteral("Ada"), QStringLiteral("Lovelace")));
    openPage();
    // Three other rows are ticked first, to see that they are neither deleted with the row nor
    // forgotten.
    for (qint64 id : {1, 2, 3})
        all().toggleLeadSelection(id);
    LeadsTable *table = page->leadsTable();

    auto task = table->confirmDelete(table->shownRows().at(3));
    // While the question is open, the row's own id takes the place of the ticks held before.
    EXPECT_EQ(all().selectedIds.values(), QList<qint64>{4});
    // Makes sure the dialog is showing when the picture is taken; answerDialog() then looks it up
    // for itself.
    waitForVisible<QWidget>(QStringLiteral("leadDeleteConfirm"));
    shot(QStringLiteral("row_delete"));
    answerDialog(QStringLiteral("Delete lead?"), QStringLiteral("Are you sure you want to delete \"Ada Lovelace\"?"),
                 QStringLiteral("cancel"));
    runTask(std::move(task));
    // Cancel gives back the ticks held before, the page still selecting.
    EXPECT_EQ(all().selectedIds.values(), (QList<qint64>{1, 2, 3}));
    EXPECT_TRUE(all().isSelectionMode());
    EXPECT_EQ(backend.countOf("DELETE", QStringLiteral("/records/4/")), 0);
}

// A delete from the desktop table is told however it ends: refused (the row
// stays) or done, from the selection bar or from a row's bin.
TEST_F(LeadDeleteTest, ADeleteIsToldWhetherTheServerTookItOrNot)
{
    int status = 500;
    // The handler reads `status` through a reference, so each case below chooses the answer by
    // setting the variable.
    backend.handle("DELETE", QStringLiteral("/records/*/"), [&status](const loopback::RecordedRequest &) {
        return status == 204 ? loopback::Answer::noContent() : loopback::Answer::json(QJsonObject{}, status);
    });
    leads = leadRows(1, 4);
    openPage();
    // The refusals come first because they leave all four rows in place, which the following case
    // counts on. The delete that succeeds comes last and brings the count to three.
    const struct {
        bool fromRow;
        int status;
        qint64 id;
        QString told;
        int rowsAfter;
    } cases[] = {
        {true, 500, 2, QStringLiteral("Failed to delete lead: The server answered 500."), 4},
        {false, 500, 2, QStringLiteral("Failed to delete lead: The server answered 500."), 4},
        {true, 204, 3, QStringLiteral("Lead deleted successfully"), 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.told.toStdString() + (c.fromRow ? " (row)" : " (bar)"));
        status = c.status;
        const QString path = QStringLiteral("/records/%1/").arg(c.id);
        // Two cases use lead 2, so the number of requests made so far is noted and only one more
        // is expected.
        const int before = backend.countOf("DELETE", path);
        // The task is made in one of two branches, so it starts out empty and is filled by the
        // branch taken.
        std::optional<QCoro::Task<void>> task;
        if (c.fromRow) {
            LeadsTable *table = page->leadsTable();
            // A local copy of the rows keeps both iterators on the same list and the found lead
            // alive while it is being used.
            const auto rows = table->shownRows();
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const Lead &lead) { return lead.id == c.id; });
            // The end iterator must not be followed, so the test stops here if the lead is not
            // shown.
            ASSERT_NE(row, rows.end());
            task.emplace(table->confirmDelete(*row));
            answerDialog(QStringLiteral("Delete lead?"),
                         QStringLiteral("Are you sure you want to delete \"Lead %1\"?").arg(c.id), QStringLiteral("delete"));
        } else {
            // Sets the selection to exactly this lead, which is why the dialog speaks of 1 lead.
            all().selectedIds.assignAll({c.id});
            all().isSelectionMode.set(true);
            task.emplace(page->deleteSelectedLeads());
            answerDialog(QStringLiteral("Delete leads?"), QStringLiteral("Are you sure you want to delete 1 lead(s)?"),
                         QStringLiteral("delete"));
        }
        runTask(std::move(*task));
        // The request is sent once even when it is refused; a refusal is not tried again.
        EXPECT_EQ(backend.countOf("DELETE", path), before + 1);
        // The message may come up after the task has ended, so it is waited for. On failure the
        // toasts that did show are printed.
        EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(c.told); })) << toastTexts().join(u" | ").toStdString();
        EXPECT_EQ(page->leadsTable()->shownRows().size(), c.rowsAfter) << "a refused lead stays";
        if (c.status == 500 && c.fromRow)
            shot(QStringLiteral("row_delete_refused"));
        // Takes away the ticks a case leaves behind, so that the next one starts with none.
        all().clearSelection();
    }
}

TEST_F(LeadPageTest, SelectAllTicksTheShownRowsAndKeepsOthers)
{
    leads = leadRows(1, 3);
    openPage();
    // The backend serves ids 1 to 3, so 99 stands for a tick made on another page.
    all().selectedIds.assignAll({99}); // a row not shown
    DtTableModel *model = page->leadsTable()->model();
    model->toggleAll();
    // Asks about the shown rows only; the extra id 99 does not get in its way.
    EXPECT_TRUE(model->allRowsSelected());
    EXPECT_TRUE(all().isSelectionMode());
    // With all shown rows ticked, the same call unticks them: 1, 2 and 3 go and 99 stays.
    model->toggleAll();
    EXPECT_EQ(all().selectedIds.values(), QList<qint64>{99});
}

TEST_F(LeadPageTest, ImportOpensTheImportPageAndAddLeadTheAddPage)
{
    openPage();
    page->openImport();
    ASSERT_EQ(nav().entries.size(), 1);
    EXPECT_EQ(nav().entries.at(0).title, QStringLiteral("Import Leads"));
    // The cast gives null for a page of another type, so this also fixes which page the import
    // opens.
    EXPECT_NE(qobject_cast<FeatureUnavailablePage *>(nav().entries.at(0).page.data()), nullptr);
    page->openAddLead();
    // The add page is pushed on top of the import page and does not replace it, which makes two
    // entries.
    EXPECT_EQ(nav().entries.size(), 2);
}

TEST_F(LeadPageTest, ExportCoversAllLeadsWhateverTheTab)
{
    // The answer is a failure, so there is no file to deal with; the request is all this test
    // looks at.
    backend.answer("GET", QStringLiteral("/records/download/"), loopback::Answer::detail(500, QStringLiteral("no")));
    openPage();
    // The search belongs to the All Leads controller. The export must use it even though the saved
    // lists tab is chosen next.
    all().searchText.set(QStringLiteral("ada"));
    page->selectTab(LeadsScreenDesktop::LeadLists);
    run(page->exportLeads(LeadsScreenDesktop::ExportMode::AllData));
    ASSERT_EQ(backend.countOf("GET", QStringLiteral("/records/download/")), 1);
    const auto request = backend.requestsTo("GET", QStringLiteral("/records/download/")).first();
    EXPECT_EQ(request.queryValue("search"), QStringLiteral("ada"));
    // A page number would limit the export to one page of the leads.
    EXPECT_FALSE(request.hasQueryItem("page"));
}

TEST_F(LeadPageTest, ScreensWithDataAndWhileLoading)
{
    backend.answer("GET", QStringLiteral("/leads/lead_stage/"),
                   loopback::Answer::json(QJsonArray{option(1, QStringLiteral("LEAD_CAPTURED"), QStringLiteral("New"), 1, false, QStringLiteral("#2196F3")),
                                                     option(2, QStringLiteral("SALES_QUALIFIED"), QStringLiteral("Qualified"), 2, false, QStringLiteral("#22C55E"))}));
    // Thirty leads are more than one page of twenty, and the table gets mixed content: the name
    // changes with i % 4, and every third row has the second stage.
    for (int i = 1; i <= 30; ++i) {
        QJsonObject row = person(i, QStringList{"Ada", "Ravi", "Meera", "John"}.at(i % 4), QStringLiteral("Smith"));
        row.insert(QStringLiteral("city"), QStringLiteral("Pune"));
        row.insert(QStringLiteral("country"), QStringLiteral("India"));
        row.insert(QStringLiteral("company"), QStringLiteral("Company %1").arg(i));
        row.insert(QStringLiteral("created_on"), QStringLiteral("2024-03-05T10:00:00Z"));
        if (i % 3 == 0)
            row.insert(QStringLiteral("lead_stage"), QStringLiteral("SALES_QUALIFIED"));
        leads.append(row);
    }
    openPage();
    all().toggleLeadSelection(2);
    // With the data loaded, the body must be the table and not the placeholder.
    EXPECT_NE(page->bodyWidget(), page->placeholder());
    shot(QStringLiteral("data"));
    // The far columns: the call remark and stage pickers, the assignment chip.
    for (QScrollBar *bar : page->findChildren<QScrollBar *>()) {
        // Pushes the visible horizontal bars to their far end, which brings the last columns into
        // the picture.
        if (bar->orientation() == Qt::Horizontal && bar->isVisible())
            bar->setValue(bar->maximum());
    }
    shot(QStringLiteral("data_far_columns"));

    // The long delay keeps the page loading while the checks are made and the picture is taken.
    recordsDelay = std::chrono::milliseconds(400);
    auto refresh = page->refreshActiveTab();
    EXPECT_EQ(page->bodyWidget(), page->placeholder());
    // The placeholder has one row for each lead of a full page, 20, and not one for each of the 30
    // leads.
    EXPECT_EQ(page->placeholder()->rowCount(), 20);
    shot(QStringLiteral("loading"));
    // Runs the refresh to its end, so that no load is left running when the fixture takes the
    // window down.
    runTask(std::move(refresh));
}
