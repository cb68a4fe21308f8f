// The desktop saved company list page: paging the loaded records, the page
// kept across a page-size change, search on an emptied page, sorting by the
// stored added-at text, and which company a record opens.

#include "tests/app/companies/companies_fixture.h"

#include "app/companies/ui/desktop/company_list_detail_screen_desktop.h"
#include "app/companies/company_tab_controllers.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

QJsonObject listRecord(int i)
{
    return QJsonObject{{u"id"_s, 1000 + i},
                       {u"object_id"_s, i},
                       {u"added_at"_s, u"2024-05-%1T10:00:00Z"_s.arg(i % 28 + 1, 2, 10, QChar(u'0'))},
                       {u"record_data"_s,
                        QJsonObject{{u"id"_s, i},
                                    {u"company_name"_s, i <= 3 ? u"Zeta %1"_s.arg(i) : u"Acme %1"_s.arg(i)},
                                    {u"email"_s, u"c%1@x.io"_s.arg(i)}}}};
}

} // namespace

class CompanyListDetailTest : public CompaniesTest
{
};

TEST_F(CompanyListDetailTest, PagesSearchesAndSortsTheLoadedRecords)
{
    QJsonArray records;
    for (int i = 1; i <= 45; ++i)
        records.append(listRecord(i));
    backend.answer("GET", u"/lists/9/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 9}, {u"list_name"_s, u"Prospects"_s}, {u"list_records"_s, records}}));
    CompanyListDetailScreenDesktop page(9);
    page.resize(1200, 800);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return page.shownState() == u"table"_s; }));
    EXPECT_EQ(page.pageRecords().size(), 20);
    page.setPage(3);
    EXPECT_EQ(page.pageRecords().size(), 5);
    page.setRowsPerPage(50); // row 41 is on page 1 of 1
    EXPECT_EQ(page.currentPage(), 1);
    page.setRowsPerPage(20);
    page.setPage(2);
    page.controller()->onSearchChanged(u"zeta"_s);
    EXPECT_EQ(page.shownState(), u"emptyPage"_s);
    page.setPage(1);
    EXPECT_EQ(page.pageRecords().size(), 3);

    page.controller()->onSearchChanged(QString());
    page.onSort(u"addedAt"_s);
    page.onSort(u"addedAt"_s); // descending
    EXPECT_EQ(page.pageRecords().first().addedAt, u"2024-05-28T10:00:00Z"_s);
    page.onSort(u"name"_s);
    EXPECT_EQ(company_list_records::shownName(page.pageRecords().first()), u"Acme 10"_s);
}

TEST(CompanyListRecords, TheCompanyARecordOpens)
{
    CompanyListRecord withData;
    withData.objectId = 5;
    withData.recordData = CompanyRecordData{};
    EXPECT_EQ(company_list_records::companyIdOf(withData), 0); // its data names no company
    CompanyListRecord bare;
    bare.objectId = 5;
    EXPECT_EQ(company_list_records::companyIdOf(bare), 5);
    EXPECT_EQ(company_list_records::shownName(bare), u"—"_s);
}
