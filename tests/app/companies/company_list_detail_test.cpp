// The desktop saved company list page: paging the loaded records, the page
// kept across a page-size change, search on an emptied page, sorting by the
// stored added-at text, and which company a record opens.

#include "tests/app/companies/companies_fixture.h"

#include "app/companies/ui/desktop/company_list_detail_screen_desktop.h"
#include "app/companies/company_tab_controllers.h"
#include "app/companies/ui/mobile/company_screen.h"
#include "app/lists/table/dt_header_view.h"
#include "tests/support/shown_icons.h"
#include "tests/support/screen_shots.h"
#include "tests/support/test_clock.h"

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
                   Answer::json(QJsonObject{{u"id"_s, 9}, {u"list_name"_s, u"Prospects"_s}, {u"list_records"_s, records}})
                       .withDelay(std::chrono::milliseconds(100)));
    CompanyListDetailScreenDesktop page(9);
    page.resize(1200, 800);
    page.show();
    // The first load: a centred progress circle, not placeholder rows.
    EXPECT_EQ(page.shownState(), u"loading"_s);
    auto *spinner = page.findChild<QWidget *>(u"pageSpinner"_s);
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isVisibleTo(&page));
    ASSERT_TRUE(waitUntil([&] { return page.shownState() == u"table"_s; }));
    EXPECT_EQ(page.pageRecords().size(), 20);
    // Nothing acts on a selection here: no select boxes, the name first.
    QStringList keys;
    for (const auto &column : page.model()->columnList())
        keys << column.key;
    EXPECT_FALSE(keys.contains(u"select"_s)) << keys.join(u',').toStdString();
    EXPECT_EQ(keys.first(), u"name"_s);
    saveShot(page, u"companies"_s, u"list_detail_desktop"_s, QSize(1280, 720));
    // "List Records" stands on a white band over the grey page.
    const QImage drawn = page.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(8, 40), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(8, drawn.height() / 2), QColor(0xF8, 0xFA, 0xFC));
    // The records' header row is light grey with a line under it.
    auto *header = page.findChild<DtHeaderView *>();
    ASSERT_NE(header, nullptr);
    const QImage headerRow = header->grab().toImage();
    EXPECT_EQ(headerRow.pixel(2, headerRow.height() / 2), dt_style::kHeaderGrey);
    EXPECT_EQ(headerRow.pixel(2, 0), dt_style::kHeaderGrey);
    EXPECT_EQ(headerRow.pixel(2, headerRow.height() - 1), dt_style::kLine);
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

    page.controller()->onSearchChanged(u"nothing-like-it"_s);
    EXPECT_EQ(page.shownState(), u"empty"_s);
    EXPECT_NE(test_support::findIcon(&page, u"inbox"_s), nullptr); // over "No companies in this list"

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

// A page that closes takes out of the Locator only the controller it put
// there: another open page of the same list kind keeps its own, whichever
// of the two opened first.
TEST_F(CompanyListDetailTest, APageClosingLeavesAnotherPagesController)
{
    backend.answer("GET", u"/lists/*/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 9}, {u"list_name"_s, u"Prospects"_s}, {u"list_records"_s, QJsonArray{}}}));
    platform::Locator &locator = platform::Locator::instance();
    for (const bool firstCloses : {true, false}) {
        SCOPED_TRACE(firstCloses ? "the first page closes" : "the second page closes");
        auto *desktop = new CompanyListDetailScreenDesktop(9);
        auto *small = new CompanyListDetailScreen(QVariantMap{{u"id"_s, 10}});
        std::unique_ptr<QWidget> first(desktop), second(small);
        QPointer<CompanyListDetailController> firstCtrl = desktop->controller();
        QPointer<CompanyListDetailController> secondCtrl = small->controller();
        ASSERT_NE(firstCtrl, secondCtrl);
        EXPECT_EQ(locator.tryFind<CompanyListDetailController>(), firstCtrl.data());
        (firstCloses ? first : second).reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPointer<CompanyListDetailController> open = firstCloses ? secondCtrl : firstCtrl;
        ASSERT_FALSE(open.isNull()) << "the open page's controller lives";
        open->onSearchChanged(u"x"_s);
        EXPECT_EQ(open->searchQuery(), u"x"_s);
        EXPECT_EQ(locator.tryFind<CompanyListDetailController>(), firstCloses ? nullptr : firstCtrl.data());
        (firstCloses ? second : first).reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(open.isNull());
        EXPECT_EQ(locator.tryFind<CompanyListDetailController>(), nullptr);
    }
}

// A refresh asked for while the list loads is not dropped: it supersedes
// the load, and only its answer shows.
TEST_F(CompanyListDetailTest, ARefreshDuringALoadSupersedesIt)
{
    TestClock clock;
    const auto answer = [](const QString &name, int delay) {
        return Answer::json(QJsonObject{{u"id"_s, 9}, {u"list_name"_s, name}, {u"list_records"_s, QJsonArray{listRecord(1)}}})
            .withDelay(std::chrono::milliseconds(delay));
    };
    backend.answerSequence("GET", u"/lists/9/"_s, {answer(u"Before"_s, 300), answer(u"After"_s, 100)});
    CompanyListDetailController detail;
    QCoro::Task<void> first = detail.fetchCompanyListDetail(9);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/lists/9/"_s) == 1; }));
    QCoro::Task<void> refresh = detail.fetchCompanyListDetail(9);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/lists/9/"_s) == 2; }));
    clock.step(100);
    ASSERT_TRUE(waitUntil([&] { return refresh.isReady(); }));
    EXPECT_FALSE(detail.isLoading());
    ASSERT_TRUE(detail.listDetail());
    EXPECT_EQ(detail.listDetail()->listName, u"After"_s);
    clock.step(200);
    ASSERT_TRUE(waitUntil([&] { return first.isReady(); }));
    EXPECT_EQ(detail.listDetail()->listName, u"After"_s); // the older answer is void
    EXPECT_FALSE(detail.isLoading());
}
