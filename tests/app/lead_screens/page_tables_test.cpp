// Sorting on the rows held and the cell texts of the lead and saved-list tables.

#include "tests/app/lead_screens/page_fixture.h"

#include "tests/app/ui_kit/local_zone.h"
#include "tests/support/shown_text.h"
#include "tests/support/test_clock.h"

#include <QLabel>

namespace {

// Fills only the id and the two name parts; other fields keep their defaults, so a test adds just
// the values it sorts or prints.
Lead lead(qint64 id, const QString &name, const QString &lastName = {})
{
    Lead l;
    l.id = id;
    l.name = name;
    l.lastName = lastName;
    return l;
}

// Reduces rows to their ids in the order held, so one comparison checks both which rows came back
// and their order.
QList<qint64> pageTablesIdsOf(const QList<Lead> &rows)
{
    QList<qint64> ids;
    for (const Lead &row : rows)
        ids.append(row.id);
    return ids;
}

} // namespace

TEST(LeadTableTexts, NameLocationAndCreationDate)
{
    // The joined name is trimmed only at its ends: the space after "Ada" and the joining space
    // both stay, hence two spaces in the result. The location differs, as its city loses its own
    // outer spaces before the comma is added.
    Lead l = lead(1, QStringLiteral(" Ada "), QStringLiteral("Lovelace "));
    l.city = QStringLiteral("  Pune ");
    l.country = QStringLiteral("India");
    EXPECT_EQ(leadFullName(l), QStringLiteral("Ada  Lovelace"));
    EXPECT_EQ(leadLocation(l), QStringLiteral("Pune, India"));
    EXPECT_EQ(leadLocation(Lead{}), QString());

    // An empty date gives a dash, while text that is no date is passed through unchanged, so odd
    // backend values stay visible.
    EXPECT_EQ(leadCreatedOnText(QString()), QStringLiteral("—"));
    EXPECT_EQ(leadCreatedOnText(QStringLiteral("soon")), QStringLiteral("soon"));
    {
        // 23:30 UTC is the next day five and a half hours east.
        LocalZone zone("Asia/Kolkata");
        EXPECT_EQ(leadCreatedOnText(QStringLiteral("2024-03-04T23:30:00Z")), QStringLiteral("5 Mar, 2024"));
        // 23:30 plus 5:30 is 29:00, which is 05:00 on the following day. Both formats must convert
        // to local time before they take the date part.
        EXPECT_EQ(leadListTimeText(QStringLiteral("2024-03-04T23:30:00Z")), QStringLiteral("2024-03-05 05:00"));
    }
    EXPECT_EQ(leadListTimeText(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(leadListTimeText(QStringLiteral("later")), QStringLiteral("later"));
}

TEST(LeadTableSort, KeysAndDirections)
{
    // Has no name, city, phone or creation date, so it stands for the missing value under each
    // sorted key.
    Lead nameless = lead(1, QString());
    Lead bob = lead(2, QStringLiteral("bob"));
    bob.corporatePhone = QStringLiteral("b-2");
    bob.city = QStringLiteral("Pune");
    bob.createdOn = QStringLiteral("2024-01-02");
    Lead alice = lead(3, QStringLiteral("Alice"));
    alice.corporatePhone = QStringLiteral("B-1");
    alice.city = QStringLiteral("agra");
    alice.createdOn = QStringLiteral("2024-01-10");
    // The held order is 2, 3, 1. The ascending cases with a known key expect 1, 3, 2, so a sort
    // that left the rows alone would fail them.
    const QList<Lead> rows{bob, alice, nameless};

    struct Case {
        QString key;
        bool ascending;
        QList<qint64> order;
    };
    for (const Case &c : {
             // For location, "agra" before "Pune" also needs case ignored: by character code "P"
             // (80) would come before "a" (97).
             Case{QStringLiteral("name"), true, {1, 3, 2}},     // empty name first; case ignored
             Case{QStringLiteral("name"), false, {2, 3, 1}},
             Case{QStringLiteral("location"), true, {1, 3, 2}}, // no location first
             Case{QStringLiteral("mobile"), true, {1, 3, 2}},   // "B-1" < "b-2" by character code
             Case{QStringLiteral("created"), false, {3, 2, 1}},
             Case{QStringLiteral("nothing"), true, {2, 3, 1}},  // all equal: held order
             Case{QString(), true, {2, 3, 1}},
         }) {
        // The key is printed on failure because the cases share this one line.
        EXPECT_EQ(pageTablesIdsOf(sortedLeads(rows, DtSort{c.key, c.ascending})), c.order) << c.key.toStdString();
    }
}

TEST(LeadListTableSort, CountsAsNumbersAbsentTextsFirst)
{
    // Counts 9 and 100 tell numbers from text: compared as text, "9" is above "100" and descending
    // order would put list 1 first.
    LeadList small{.id = 1, .name = QStringLiteral("b"), .description = QStringLiteral("x"), .recordCount = 9};
    // The description is left unset, and ascending order must put it before "x". This list is
    // passed second but expected first in all three checks, so input order alone cannot pass.
    LeadList large{.id = 2, .name = QStringLiteral("A"), .recordCount = 100};
    const auto ids = [](const QList<LeadList> &lists) {
        QList<qint64> out;
        for (const LeadList &l : lists)
            out.append(l.id);
        return out;
    };
    EXPECT_EQ(ids(sortedLeadLists({small, large}, {QStringLiteral("count"), false})), (QList<qint64>{2, 1}));
    EXPECT_EQ(ids(sortedLeadLists({small, large}, {QStringLiteral("description"), true})), (QList<qint64>{2, 1}));
    EXPECT_EQ(ids(sortedLeadLists({small, large}, {QStringLiteral("name"), true})), (QList<qint64>{2, 1}));
}

TEST_F(LeadPageTest, HeaderClicksSortTheRowsHeldWithoutReloading)
{
    leads = {leadRow(1), leadRow(2), leadRow(3)};
    leads[0].insert(QStringLiteral("email"), QStringLiteral("c@x"));
    leads[1].insert(QStringLiteral("email"), QStringLiteral("A@x"));
    leads[2].insert(QStringLiteral("email"), QStringLiteral("b@x"));
    openPage();
    // Drops the requests made while the page opened, so the final check that none were sent speaks
    // only of the header clicks.
    backend.clearRequests();
    auto *table = page->leadsTable();
    int emailColumn = -1;
    for (int c = 0; c < table->model()->columns(); ++c)
        if (table->model()->columnInfo(c).key == QStringLiteral("email"))
            emailColumn = c;

    // The call remark and stage pickers are grey boxes with a dot in the option's colour.
    for (int c = 0; c < table->model()->columns(); ++c) {
        const DtColumnInfo info = table->model()->columnInfo(c);
        if (info.kind == DtCellKind::OptionChip)
            EXPECT_TRUE(info.chipDotted) << info.key.toStdString();
    }

    // The first click on a column sorts it ascending: A@x, b@x, c@x are rows 2, 3, 1. The second
    // click on the same column turns the order round.
    table->model()->headerClicked(emailColumn);
    EXPECT_EQ(page->sort(), (DtSort{QStringLiteral("email"), true}));
    EXPECT_EQ(pageTablesIdsOf(table->shownRows()), (QList<qint64>{2, 3, 1}));
    table->model()->headerClicked(emailColumn);
    EXPECT_EQ(pageTablesIdsOf(table->shownRows()), (QList<qint64>{1, 3, 2}));
    EXPECT_TRUE(recordRequests().isEmpty());
}

TEST_F(LeadPageTest, SavedListsSortAcrossLoadedPagesAndPageOnTheClient)
{
    // Each list's count equals its number except list 30, whose 999 makes it the largest although
    // it arrives with the second page of 20.
    for (int i = 1; i <= 45; ++i)
        savedLists.append(savedList(i, QStringLiteral("List %1").arg(i), i == 30 ? 999 : i));
    openPage();
    page->selectTab(LeadsScreenDesktop::LeadLists);
    ASSERT_TRUE(waitUntil([&] { return !lists().isLoading() && lists().leadLists.size() == 20; }));
    ASSERT_NE(page->listTable(), nullptr);

    // Going forward adds to the lists already loaded, 20 to 40 to 45, while the table shows just
    // the current page's slice. Page 3 therefore holds the last five, from 41.
    run(page->goToPage(2));
    EXPECT_EQ(lists().leadLists.size(), 40);
    run(page->goToPage(3));
    EXPECT_EQ(lists().leadLists.size(), 45);
    EXPECT_EQ(page->listTable()->shownLists().size(), 5);
    EXPECT_EQ(page->listTable()->shownLists().first().id, 41);

    run(page->goToPage(1));
    page->onSort(QStringLiteral("count"));
    page->onSort(QStringLiteral("count")); // descending
    // If only page 1's own lists were sorted, list 20 would lead. List 30 leading shows that the
    // sort covers everything loaded before the page is cut.
    EXPECT_EQ(page->listTable()->shownLists().first().id, 30);
    lists().toggleListSelection(30);
    shot(QStringLiteral("lists"));

    // The name opens the list's detail page, titled by the name or "List Records".
    page->listTable()->openDetail(LeadList{.id = 5});
    // Must stop the test on failure, since the next line reads entry 0. The list passed above has
    // no name, so the title is the fallback.
    ASSERT_EQ(nav().entries.size(), 1);
    EXPECT_EQ(nav().entries.at(0).title, QStringLiteral("List Records"));
}

TEST_F(LeadPageTest, SavedListBinAsksAboutOneListAndCancelKeepsTheEarlierTicks)
{
    savedLists = {savedList(1, QStringLiteral("A"), 1), savedList(2, QStringLiteral("B"), 2),
                  savedList(3, QStringLiteral("C"), 3)};
    openPage();
    page->selectTab(LeadsScreenDesktop::LeadLists);
    ASSERT_TRUE(waitUntil([&] { return lists().leadLists.size() == 3; }));
    // Lists 1 and 2 are ticked, then the bin is used on list 3, so a mix-up between the ticks and
    // the asked-about list would show.
    lists().toggleListSelection(1);
    lists().toggleListSelection(2);
    ASSERT_NE(page->selectionBar(), nullptr);

    // The task is kept while the dialog is up and run to its end only after Cancel is clicked;
    // waiting for it here would come before the click that answers the dialog.
    auto task = page->listTable()->confirmDelete(page->listTable()->shownLists().at(2));
    QWidget *dialog = waitForVisible<QWidget>(QStringLiteral("dtConfirmBulkDelete"));
    ASSERT_NE(dialog, nullptr);
    settleAnimations();
    // The singular wording shows that the question covers the one list, not the two ticked ones.
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("title"))->text(), QStringLiteral("Delete lead list?"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancel")), Qt::LeftButton);
    runTask(std::move(task));
    EXPECT_TRUE(waitUntil([&] { return !window->findChild<QWidget *>(QStringLiteral("dtConfirmBulkDelete")); }));
    EXPECT_EQ(lists().selectedIds.values(), (QList<qint64>{1, 2}));
    EXPECT_NE(page->selectionBar(), nullptr);
}

namespace {

// A company name cut short in its cell shows whole in the cell's tip, as
// typed: the bold tag stays text and no image is read.
TEST_F(LeadPageTest, ACutCompanyCellTipShowsTheNameAsTyped)
{
    const QString company = QStringLiteral("<b>Mk</b> Tundra Textiles");
    QJsonObject row = leadRow(1);
    row.insert(QStringLiteral("company"), company);
    // The row must be in place before the page opens, because opening is what loads it.
    leads.append(row);
    auto *table = openPage()->findChild<DtFrozenTableShell *>();
    ASSERT_NE(table, nullptr);
    int column = -1;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        if (table->model()->headerData(c, Qt::Horizontal).toString().compare(QStringLiteral("Company"), Qt::CaseInsensitive) == 0)
            column = c;
    ASSERT_GE(column, 0);
    // The table is drawn by two views, with the first frozenColumns columns in the frozen one. The
    // tip has to be asked of the view that shows the cell; the column index is the same in both.
    QTableView *view = column < table->options().frozenColumns ? table->frozenView() : table->scrollView();
    const QModelIndex index = table->model()->index(0, column);
    // Scrolled into view first, as visualRect below gives a position relative to the visible part.
    view->scrollTo(index);
    // Narrow enough that the name is cut.
    view->setColumnWidth(column, 60);
    QCoreApplication::processEvents();
    EXPECT_EQ(test_support::shownToolTip(view->viewport(), view->visualRect(index).center()), company);
}

} // namespace
