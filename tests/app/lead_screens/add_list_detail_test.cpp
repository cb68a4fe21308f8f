// The desktop saved-list detail page against the loopback backend: loading,
// local search, sort and paging of the loaded entries, rows without select
// boxes, and a record's name opening the lead's profile.

#include "tests/app/lead_screens/add_fixture.h"

#include "app/lead_screens/add/lead_list_detail_screen_desktop.h"
#include "app/lead_screens/add/lead_list_records.h"
#include "app/lead_screens/lead_screen_links.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "tests/support/shown_icons.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// 120 entries: "Lead 001" … with companies "Co A" (odd) and "Co B" (even),
// except entry 7 (no name), entry 9 ("Zebra Corp"), entry 3 (object_id 0,
// so its record data names the lead) and entry 4 (object_id 0 and no record
// data: it names no lead).
QJsonObject listDetail(int entries = 120)
{
    QJsonArray records;
    for (int i = 1; i <= entries; ++i) {
        QJsonObject data{{u"id"_s, 5000 + i},
                         {u"name"_s, i == 7 ? QJsonValue() : QJsonValue(u"Lead %1"_s.arg(i, 3, 10, QChar(u'0')))},
                         {u"email"_s, u"lead%1@example.com"_s.arg(i)},
                         {u"phone"_s, u"+1555%1"_s.arg(i, 4, 10, QChar(u'0'))},
                         {u"company_name"_s, i == 9 ? u"Zebra Corp"_s : (i % 2 ? u"Co A"_s : u"Co B"_s)}};
        QJsonObject record{{u"id"_s, i},
                           {u"object_id"_s, i == 3 || i == 4 ? 0 : 1000 + i},
                           {u"added_at"_s, QDateTime(QDate(2024, 1, 1), QTime(12, 0)).addDays(i).toString(Qt::ISODate)}};
        if (i != 4)
            record.insert(u"record_data"_s, data);
        records.append(record);
    }
    return QJsonObject{{u"id"_s, 5}, {u"list_name"_s, u"Hot leads"_s}, {u"list_records"_s, records}};
}

QList<qint64> addListDetailIdsOf(const QList<ListRecord> &records)
{
    QList<qint64> ids;
    for (const ListRecord &record : records)
        ids.append(record.id);
    return ids;
}

} // namespace

class LeadListDetailTest : public AddScreensTest
{
protected:
    LeadListDetailScreenDesktop *openList(const QJsonObject &detail = listDetail())
    {
        backend.answer("GET", u"/lists/5/"_s, loopback::Answer::json(detail));
        page = showPage(new LeadListDetailScreenDesktop(5), u"Hot leads"_s);
        EXPECT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s; }));
        return page;
    }

    QPointer<LeadListDetailScreenDesktop> page;
};

TEST_F(LeadListDetailTest, ShowsThePlaceholderWhileTheListLoads)
{
    loopback::Answer slow = loopback::Answer::json(listDetail(3));
    slow.delay = std::chrono::milliseconds(300);
    backend.answer("GET", u"/lists/5/"_s, slow);
    page = showPage(new LeadListDetailScreenDesktop(5), u"Hot leads"_s);
    EXPECT_EQ(page->shownState(), u"loading"_s);
    const auto spinners = page->findChildren<LoadingSpinner *>();
    EXPECT_TRUE(std::any_of(spinners.begin(), spinners.end(), [&](LoadingSpinner *s) { return s->isVisibleTo(page); }));
    saveShot(u"list_detail_loading"_s);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"table"_s; }));
    EXPECT_TRUE(page->footer()->totalText().contains(u"3"_s));
    saveShot(u"list_detail"_s);
    // The header's download icon, each row's bin and the empty list's inbox.
    for (const QString &name : {u"download"_s, u"delete"_s, u"inbox"_s})
        EXPECT_NE(test_support::findIcon(page, name), nullptr) << name.toStdString();
}

TEST_F(LeadListDetailTest, SearchSortAndPagingWorkOnTheLoadedEntries)
{
    openList();
    LeadListDetailController &ctrl = *page->controller();
    struct Step {
        std::function<void()> act;
        QString state;     // what the table area shows
        int page;          // the page the footer shows
        qsizetype total;   // entries matching the search
        QList<qint64> firstIds; // the first rows of the page shown
    };
    const QList<Step> steps{
        {[] {}, u"table"_s, 1, 120, {1, 2, 3}},
        {[&] { ctrl.onSearchChanged(u"zebra"_s); }, u"table"_s, 1, 1, {9}},
        // Designations are not searched, names, e-mails, phones and companies are.
        {[&] { ctrl.onSearchChanged(u"cto"_s); }, u"empty"_s, 1, 0, {}},
        {[&] { ctrl.onSearchChanged(u"LEAD12@"_s); }, u"table"_s, 1, 1, {12}},
        {[&] { ctrl.onSearchChanged(QString()); page->setPage(5); }, u"table"_s, 5, 120, {81, 82}},
        // A search leaving fewer rows than the page starts at: nothing on this page.
        {[&] { ctrl.onSearchChanged(u" co a "_s); }, u"emptyPage"_s, 3, 59, {}},
        {[&] { page->setPage(2); }, u"table"_s, 2, 59, {43, 45}},
        {[&] { ctrl.onSearchChanged(QString()); page->setPage(1); page->setRowsPerPage(100); }, u"table"_s, 1, 120,
         {1, 2}},
        {[&] { page->setRowsPerPage(50); page->setPage(3); page->setRowsPerPage(20); }, u"table"_s, 6, 120,
         {101, 102}},
        // Entries without a name sort first; a second click reverses.
        {[&] { page->setPage(1); page->onSort(LeadListRecords::kSortName); }, u"table"_s, 1, 120, {4, 7, 1, 2}},
        {[&] { page->onSort(LeadListRecords::kSortName); }, u"table"_s, 1, 120, {120, 119}},
        {[&] { page->onSort(LeadListRecords::kSortCompany); }, u"table"_s, 1, 120, {4, 1, 3}},
        {[&] { page->onSort(LeadListRecords::kSortAddedAt); page->onSort(LeadListRecords::kSortAddedAt); },
         u"table"_s, 1, 120, {120, 119}},
    };
    int index = 0;
    for (const Step &step : steps) {
        step.act();
        SCOPED_TRACE(index++);
        EXPECT_EQ(page->shownState(), step.state);
        EXPECT_EQ(page->footer()->shownPage(), step.page);
        EXPECT_EQ(ctrl.filteredRecords().size(), step.total);
        const QList<qint64> shown = addListDetailIdsOf(page->model()->rows());
        EXPECT_EQ(shown.mid(0, step.firstIds.size()), step.firstIds);
        EXPECT_LE(shown.size(), page->rowsPerPage());
    }
    EXPECT_TRUE(page->footer()->totalText().contains(u"120"_s));
    EXPECT_TRUE(backend.requestsTo("GET", u"/lists/5/"_s).size() == 1); // all of it on the loaded entries
}

// Entries cannot be taken out of a saved list, so the rows carry no select
// boxes and no selection bar offers a lone "Deselect".
TEST_F(LeadListDetailTest, RowsHaveNoSelectBoxes)
{
    openList();
    QStringList keys;
    for (const auto &column : page->model()->columnList())
        keys << column.key;
    EXPECT_FALSE(keys.contains(u"select"_s)) << keys.join(u',').toStdString();
    EXPECT_EQ(keys.first(), records::kSortName);
    page->toggleAllOnPage(true);
    EXPECT_FALSE(page->selectionBar()->isVisible());
}

TEST_F(LeadListDetailTest, ARecordNameOpensTheLeadProfileWithItsTitle)
{
    QList<QVariantMap> opened;
    ShellPages::registerPage(LeadPageIds::leadProfile, [&opened](const QVariantMap &args) {
        opened.append(args);
        return new QLabel(u"profile"_s);
    });
    openList();
    const auto clickName = [&](qint64 entryId) {
        const QList<ListRecord> rows = page->model()->rows();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows.at(row).id == entryId)
                page->model()->clickCell(row, 0); // the name, first now that rows have no box
        }
    };
    clickName(12);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.last().value(u"leadId"_s).toLongLong(), 1012);
    EXPECT_EQ(nav().pageTitleValue(), u"Lead 012"_s);

    clickName(3); // object_id 0: the record data's id
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.last().value(u"leadId"_s).toLongLong(), 5003);

    clickName(4); // names no lead at all
    EXPECT_EQ(opened.size(), 2);
}
