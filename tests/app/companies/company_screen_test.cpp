// The desktop companies page against the loopback backend: paging a server
// page, My Companies showing the chosen page only, the empty tabs, sorting
// on the page and the dates of the table.

#include "tests/app/companies/companies_fixture.h"

#include "app/lists/table/dt_page_chrome.h"
#include "app/companies/ui/desktop/company_screen_desktop.h"
#include "app/companies/master_company_controller.h"
#include "app/companies/ui/desktop/company_table.h"
#include "app/companies/ui/desktop/master_companies_screen_desktop.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/support/test_clock.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

TEST(CompanyTableTexts, DatesAndSortKeys)
{
    const QDateTime utc(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC);
    EXPECT_EQ(companyDateText(utc), u"5 Mar, 2024"_s);
    CompanyData hundred;
    hundred.employees = u"100"_s;
    CompanyData twenty;
    twenty.employees = u"20"_s;
    CompanyData none;
    const QList<CompanyData> sorted = sortedCompanies({twenty, hundred, none}, DtSort{u"employees"_s, true});
    EXPECT_EQ(sorted.at(0).employees, QString());
    EXPECT_EQ(sorted.at(1).employees, u"100"_s);
    // The row avatar's letter: one, upper-cased; "?" for no name.
    EXPECT_EQ(companyInitial(u"blue harbor"_s), u"B"_s);
    EXPECT_EQ(companyInitial(QString()), u"?"_s);
}

class CompanyScreenTest : public CompaniesTest
{
protected:
    void SetUp() override
    {
        CompaniesTest::SetUp();
        for (int i = 1; i <= 45; ++i)
            rows.append(companyRow(i));
        backend.handle("GET", u"/companies/"_s, [this](const RecordedRequest &request) {
            const int page = qMax(1, request.queryValue(u"page"_s).toInt());
            const int size = qMax(1, request.queryValue(u"page_size"_s).toInt());
            return Answer::json(companiesPage(rows.mid(qsizetype(page - 1) * size, size), int(rows.size()),
                                              qsizetype(page) * size < rows.size()));
        });
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        platform::OverlayHost::install(window.get());
        page = new CompanyScreenDesktop(window.get());
        layout->addWidget(page);
        window->show();
        EXPECT_TRUE(waitUntil([&] {
            return !CompaniesController::findOrPut().isLoading() && !MyCompaniesController::findOrPut().isLoading()
                && !CompanyListController::findOrPut().isLoading();
        }));
    }

    void TearDown() override
    {
        window.reset();
        CompaniesTest::TearDown();
    }

    // The master companies page over 60 rows, page 1 loaded, whose further
    // server pages answer 300 ms late; null when page 1 did not come.
    MasterCompaniesScreenDesktop *showSlowMasters()
    {
        QList<QJsonObject> masters;
        for (int i = 1; i <= 60; ++i)
            masters.append(companyRow(i, u"Master %1"_s.arg(i)));
        backend.handle("GET", u"/mastercompanies/"_s, [masters](const RecordedRequest &request) {
            const int p = qMax(1, request.queryValue(u"page"_s).toInt());
            return Answer::json(companiesPage(masters.mid(qsizetype(p - 1) * 20, 20), 60, p * 20 < 60))
                .withDelay(std::chrono::milliseconds(p == 1 ? 0 : 300));
        });
        auto *screen = new MasterCompaniesScreenDesktop(window.get());
        window->layout()->addWidget(screen);
        MasterCompanyController &master = MasterCompanyController::findOrPut();
        if (!waitUntil([&] { return !master.isLoading() && master.companies.size() == 20; }))
            return nullptr;
        return screen;
    }

    QList<QJsonObject> rows;
    std::unique_ptr<QWidget> window;
    CompanyScreenDesktop *page = nullptr;
};

TEST_F(CompanyScreenTest, AllCompaniesPagesOneServerPage)
{
    ASSERT_NE(page->companyTable(), nullptr);
    EXPECT_EQ(page->companyTable()->shownRows().size(), 20);
    runTask(page->goToPage(3));
    EXPECT_EQ(listRequests().last().queryValue(u"page"_s), u"3"_s);
    EXPECT_EQ(page->companyTable()->shownRows().size(), 5);
    EXPECT_EQ(page->companyTable()->shownRows().first().id, 41);
    EXPECT_EQ(page->totalPages(), 3);

    runTask(page->changePageSize(50));
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(page->companyTable()->shownRows().size(), 45);
    EXPECT_NE(test_support::findIcon(page, u"download"_s), nullptr); // "Import Companies"

    saveShot(*window, u"companies"_s, u"companies_desktop.png"_s);
    // Its header row is light grey between rules above and below.
    const QImage header = page->companyTable()->shell()->scrollView()->horizontalHeader()->grab().toImage();
    EXPECT_EQ(header.pixel(2, header.height() / 2), dt_style::kHeaderGrey);
    EXPECT_EQ(header.pixel(2, 0), dt_style::kLine);
    EXPECT_EQ(header.pixel(2, header.height() - 1), dt_style::kLine);
}

TEST_F(CompanyScreenTest, MyCompaniesShowsTheChosenPageOnly)
{
    page->selectTab(CompanyScreenDesktop::MyCompanies);
    runTask(page->goToPage(3));
    EXPECT_GE(MyCompaniesController::findOrPut().companies.size(), 45);
    ASSERT_NE(page->companyTable(), nullptr);
    const QList<CompanyData> shown = page->companyTable()->shownRows();
    ASSERT_EQ(shown.size(), 5);
    EXPECT_EQ(shown.first().id, 41);
}

// While a tab reloads, its placeholder is as long as the page the user chose:
// every tab at its own page size.
TEST_F(CompanyScreenTest, APlaceholderHasTheRowsOfTheChosenPageSize)
{
    struct Case {
        CompanyScreenDesktop::Tab tab;
        int size;
    };
    for (const Case &c : {Case{CompanyScreenDesktop::AllCompanies, 50}, Case{CompanyScreenDesktop::MyCompanies, 10},
                          Case{CompanyScreenDesktop::CompanyLists, 50}}) {
        SCOPED_TRACE(int(c.tab));
        page->selectTab(c.tab);
        runTask(page->changePageSize(c.size));
        ASSERT_EQ(page->activePageSize(), c.size);
        // The reload's answer comes after these checks.
        auto refresh = page->refreshActiveTab();
        ASSERT_NE(page->placeholder(), nullptr);
        EXPECT_EQ(page->bodyWidget(), page->placeholder());
        EXPECT_EQ(page->placeholder()->rowCount(), c.size);
        runTask(std::move(refresh));
    }
}

// A page asked for on My Companies and answered after the user moved to All
// Companies lands on My Companies: All Companies keeps its own page.
TEST_F(CompanyScreenTest, APageAnsweredAfterATabChangeStaysWithItsTab)
{
    page->selectTab(CompanyScreenDesktop::MyCompanies);
    backend.handle("GET", u"/companies/"_s, [this](const RecordedRequest &request) {
        const int number = qMax(1, request.queryValue(u"page"_s).toInt());
        const int size = qMax(1, request.queryValue(u"page_size"_s).toInt());
        const Answer answer = Answer::json(companiesPage(rows.mid(qsizetype(number - 1) * size, size), int(rows.size()),
                                                         qsizetype(number) * size < rows.size()));
        // My Companies' pages come late.
        return request.queryValue(u"all"_s) == u"true" ? answer.withDelay(std::chrono::milliseconds(200)) : answer;
    });
    auto going = page->goToPage(3);
    page->selectTab(CompanyScreenDesktop::AllCompanies);
    runTask(std::move(going));
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(CompaniesController::findOrPut().currentPage(), 1);
    ASSERT_NE(page->companyTable(), nullptr);
    EXPECT_EQ(page->companyTable()->shownRows().first().id, 1);
    page->selectTab(CompanyScreenDesktop::MyCompanies);
    EXPECT_EQ(page->currentPage(), 3);
    EXPECT_EQ(page->companyTable()->shownRows().first().id, 41);
}

TEST_F(CompanyScreenTest, EmptyListsAndSort)
{
    DtTabStrip *strip = page->tabStrip();
    page->selectTab(CompanyScreenDesktop::CompanyLists);
    // The strip stays and its choice follows the tab the page shows.
    EXPECT_EQ(page->tabStrip(), strip);
    EXPECT_EQ(strip->currentIndex(), int(CompanyScreenDesktop::CompanyLists));
    EXPECT_EQ(page->emptyMessage(), u"No company lists yet"_s);
    EXPECT_TRUE(qobject_cast<QWidget *>(test_support::findIcon(page->bodyWidget(), u"building"_s))->isVisibleTo(page));
    page->selectTab(CompanyScreenDesktop::AllCompanies);
    page->onSort(u"name"_s);
    page->onSort(u"name"_s);
    EXPECT_FALSE(page->sort().ascending);
    EXPECT_EQ(page->companyTable()->shownRows().first().companyName, u"Company 9"_s);
    page->selectTab(CompanyScreenDesktop::MyCompanies);
    EXPECT_TRUE(page->sort().key.isEmpty()); // a tab change clears the sort
}

} // namespace

namespace {

TEST_F(CompanyScreenTest, MasterCompaniesFillAPageFromServerPages)
{
    QList<QJsonObject> masters;
    for (int i = 1; i <= 60; ++i)
        masters.append(companyRow(i, u"Master %1"_s.arg(i)));
    backend.handle("GET", u"/mastercompanies/"_s, [masters](const RecordedRequest &request) {
        const int p = qMax(1, request.queryValue(u"page"_s).toInt());
        return Answer::json(companiesPage(masters.mid(qsizetype(p - 1) * 20, 20), 60, p * 20 < 60));
    });
    auto *screen = new MasterCompaniesScreenDesktop(window.get());
    window->layout()->addWidget(screen);
    MasterCompanyController &master = MasterCompanyController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !master.isLoading() && master.companies.size() == 20; }));
    runTask(screen->changePageSize(50));
    EXPECT_EQ(screen->currentPage(), 1);
    ASSERT_NE(screen->table(), nullptr);
    EXPECT_EQ(screen->table()->shownRows().size(), 50); // three server pages of 20
    runTask(screen->goToPage(2));
    EXPECT_EQ(screen->table()->shownRows().size(), 10);
    EXPECT_EQ(screen->table()->shownRows().first().companyName, u"Master 51"_s);
    if (!shotsFolder(u"companies"_s).isEmpty()) {
        page->hide();
        saveShot(*screen, u"companies"_s, u"master_companies_desktop.png"_s);
    }

    // The far end of a hovered row: its view and delete icons; the active
    // sort header in blue with its arrow.
    screen->onSort(u"created"_s);
    DtFrozenTableShell *shell = screen->table()->shell();
    shell->horizontalBar()->setValue(shell->horizontalBar()->maximum());
    QTableView *view = shell->scrollView();
    const QPoint at = view->viewport()->rect().center();
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    EXPECT_GE(shell->hoveredRow(), 0);
    shell->grab();
    for (const QString &icon : {u"eye_line"_s, u"delete"_s}) // the eye and the bin
        EXPECT_TRUE(test_support::findIcon(shell, icon)) << icon.toStdString();
    saveShot(*screen, u"companies"_s, u"master_companies_desktop_end.png"_s);
    // The same table keeps a white header row on this page.
    const QImage header = shell->scrollView()->horizontalHeader()->grab().toImage();
    EXPECT_EQ(header.pixel(2, header.height() / 2), qRgb(255, 255, 255));
    EXPECT_EQ(header.pixel(2, 0), qRgb(255, 255, 255));
}

// The header stands flush over the card, bold 22 over grey 13, 16 above it;
// a further page that fails shows the failure with Retry, never an empty
// page, and Retry fills the page; a row's delete names one company.
TEST_F(CompanyScreenTest, MasterCompaniesHeaderFailedPageAndRowDelete)
{
    QList<QJsonObject> masters;
    for (int i = 1; i <= 40; ++i)
        masters.append(companyRow(i, u"Master %1"_s.arg(i)));
    bool secondFails = true;
    backend.handle("GET", u"/mastercompanies/"_s, [&](const RecordedRequest &request) {
        const int p = qMax(1, request.queryValue(u"page"_s).toInt());
        if (p == 2 && secondFails)
            return Answer::detail(500, u"masters down"_s);
        return Answer::json(companiesPage(masters.mid(qsizetype(p - 1) * 20, 20), 40, p * 20 < 40));
    });
    page->hide();
    auto *screen = new MasterCompaniesScreenDesktop(window.get());
    window->layout()->addWidget(screen);
    MasterCompanyController &master = MasterCompanyController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !master.isLoading() && master.companies.size() == 20; }));
    QCoreApplication::processEvents();

    auto *title = screen->findChild<QLabel *>(u"dtPageTitle"_s);
    auto *line = screen->findChild<QLabel *>(u"dtPageSubtitle"_s);
    auto *card = screen->findChild<QWidget *>(u"masterCompaniesCard"_s);
    ASSERT_TRUE(title && line && card);
    EXPECT_EQ(title->text(), u"Master Companies"_s);
    EXPECT_EQ(line->text(), u"Browse and view master companies"_s);
    EXPECT_EQ(title->font().pixelSize(), 22);
    EXPECT_GE(title->font().weight(), QFont::Bold);
    EXPECT_EQ(line->font().pixelSize(), 13);
    EXPECT_EQ(title->mapTo(screen, QPoint()).x(), card->x());
    EXPECT_EQ(card->y() - (line->mapTo(screen, QPoint()).y() + line->height()), 16);

    runTask(screen->goToPage(2));
    auto *failed = qobject_cast<DtLoadErrorPanel *>(screen->bodyWidget());
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->reason(), u"masters down"_s);
    EXPECT_TRUE(screen->emptyMessage().isEmpty());
    if (!shotsFolder(u"companies"_s).isEmpty())
        saveShot(*screen, u"companies"_s, u"master_companies_failed_page.png"_s);
    secondFails = false;
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->bodyWidget() == screen->table(); }));
    EXPECT_EQ(screen->table()->shownRows().first().companyName, u"Master 21"_s);

    // A row's own delete asks about that row alone; Cancel gives back the
    // earlier ticks, not an empty selection.
    const qint64 ticked = screen->table()->shownRows().at(1).id;
    master.selectedCompanyIds.assignAll({ticked});
    QCoro::Task<void> deleting = screen->table()->confirmDelete(screen->table()->shownRows().first());
    QWidget *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<QWidget *>(u"companyDeleteConfirm"_s)) != nullptr; }));
    EXPECT_EQ(dialog->findChild<QLabel *>(u"title"_s)->text(), u"Delete company?"_s);
    EXPECT_EQ(dialog->findChild<QLabel *>(u"text"_s)->text(),
              u"Are you sure you want to delete 1 company? This action cannot be undone."_s);
    EXPECT_EQ(master.selectedCompanyIds.size(), 1);
    settleAnimations();
    dialog->findChild<QPushButton *>(u"cancel"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return deleting.isReady(); }));
    EXPECT_EQ(master.selectedCompanyIds.values(), QList<qint64>{ticked});

    // Typing starts the list over at page 1, in the footer too.
    auto *search = screen->findChild<QLineEdit *>();
    ASSERT_NE(search, nullptr);
    QTest::keyClick(search, Qt::Key_M);
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_EQ(screen->findChild<DtTableFooter *>()->shownPage(), 1);
    EXPECT_EQ(screen->table()->shownRows().first().companyName, u"Master 1"_s);
}

TEST_F(CompanyScreenTest, MasterCompaniesWithNoneShowTheBuilding)
{
    backend.answer("GET", u"/mastercompanies/"_s, Answer::json(companiesPage({}, 0)));
    auto *screen = new MasterCompaniesScreenDesktop(window.get());
    window->layout()->addWidget(screen);
    MasterCompanyController &master = MasterCompanyController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !master.isLoading() && screen->emptyMessage() == u"No companies found"_s; }));
    auto *building = qobject_cast<QWidget *>(test_support::findIcon(screen, u"building"_s));
    ASSERT_NE(building, nullptr);
    EXPECT_TRUE(building->isVisibleTo(screen));
}

// A drawer dismissed without Apply leaves its edits in the filter fields:
// the next page, a refresh and a chip closed on the page still ask for what
// Apply took, and the chips say so.
TEST_F(CompanyScreenTest, AnEditLeftInADismissedMasterDrawerIsNotSentNorShown)
{
    backend.answer("GET", u"/mastercompanies/"_s, Answer::json(companiesPage(companyRows(1, 20), 60, true)));
    auto *screen = new MasterCompaniesScreenDesktop(window.get());
    window->layout()->addWidget(screen);
    MasterCompanyController &master = MasterCompanyController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !master.isLoading(); }));
    const auto lastQuery = [&] { return backend.requestsTo("GET", u"/mastercompanies/"_s).last().rawQuery; };
    master.selectedIndustries.assignAll({u"Software"_s});
    master.selectedCountry.set(u"United Kingdom"_s);
    runTask(master.applyMasterCompanyFilter());
    const QString applied =
        u"all=false&page=1&page_size=20&ordering=-createdAt&company_country=United%20Kingdom&industry=Software"_s;
    ASSERT_EQ(lastQuery(), applied);
    const QList<AppliedFilter> chips = master.appliedFilters.values();
    ASSERT_EQ(chips.size(), 2);

    // Edited, then dismissed without Apply.
    master.selectedIndustries.assignAll({u"Software"_s, u"Retail"_s});
    master.selectedCountry.set(u"France"_s);
    master.minEmployees.set(100);
    master.maxRevenue.set(5000);
    master.selectedCreatedBy.assignAll(
        {QJsonObject{{u"id"_s, 7}, {u"user"_s, QJsonObject{{u"id"_s, 507}, {u"name"_s, u"Ann"_s}}}}});

    runTask(master.fetchMasterCompany(true));
    EXPECT_EQ(lastQuery(), QString(applied).replace(u"page=1"_s, u"page=2"_s));
    runTask(master.refreshMasterCompany());
    EXPECT_EQ(lastQuery(), applied);
    EXPECT_EQ(master.appliedFilters.values(), chips);

    // The page's chip close drops that filter only.
    auto *bar = screen->findChild<DtAppliedFiltersBar *>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->chips().size(), 2);
    const qsizetype before = backend.requestsTo("GET", u"/mastercompanies/"_s).size();
    QTest::mouseClick(bar->chips().at(1)->removeButton(), Qt::LeftButton); // the country
    ASSERT_TRUE(waitUntil([&] {
        return backend.requestsTo("GET", u"/mastercompanies/"_s).size() == before + 1 && !master.isLoading();
    }));
    EXPECT_EQ(lastQuery(), u"all=false&page=1&page_size=20&ordering=-createdAt&industry=Software"_s);
    EXPECT_EQ(master.appliedFilters.values(), (QList<AppliedFilter>{{u"industry"_s, u"Software"_s, u"Software"_s}}));
    EXPECT_EQ(master.selectedCountry(), std::nullopt);
    EXPECT_EQ(master.minEmployees(), 100) << "an edit of another filter stays in the drawer";
}

// A page size chosen while a page is still loading starts the list over at
// page 1 of the new size; the page asked for before lands nowhere.
TEST_F(CompanyScreenTest, APageSizeChosenWhileAPageLoadsStartsAtPageOne)
{
    TestClock clock;
    MasterCompaniesScreenDesktop *screen = showSlowMasters();
    ASSERT_NE(screen, nullptr);
    MasterCompanyController &master = MasterCompanyController::findOrPut();

    QCoro::Task<void> third = screen->goToPage(3); // waits for two more server pages
    ASSERT_TRUE(waitUntil([&] { return master.isLoadingMore(); }));
    QCoro::Task<void> resized = screen->changePageSize(50);
    TestClock::flush();
    EXPECT_FALSE(resized.isReady()) << "its rows come with the pages on their way";
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/mastercompanies/"_s) == 2; }));
    clock.step(300); // page 2; page 3 follows, asked once
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/mastercompanies/"_s) == 3; }));
    clock.step(300);
    ASSERT_TRUE(waitUntil([&] { return third.isReady() && resized.isReady(); }));
    EXPECT_EQ(backend.countOf("GET", u"/mastercompanies/"_s), 3);
    EXPECT_EQ(screen->currentPage(), 1);
    ASSERT_NE(screen->table(), nullptr);
    EXPECT_EQ(screen->table()->shownRows().size(), 50);
    EXPECT_EQ(screen->table()->shownRows().first().companyName, u"Master 1"_s);
}

// A page chosen while a next page is on its way waits for it: the footer
// and the table move together, once the rows of the page chosen are in.
TEST_F(CompanyScreenTest, MasterCompaniesFooterMovesWithItsRows)
{
    TestClock clock;
    MasterCompaniesScreenDesktop *screen = showSlowMasters();
    ASSERT_NE(screen, nullptr);
    MasterCompanyController &master = MasterCompanyController::findOrPut();

    QCoro::Task<void> scrolled = master.fetchMasterCompany(true); // page 2, asked by another way
    ASSERT_TRUE(waitUntil([&] { return master.isLoadingMore(); }));
    QCoro::Task<void> second = screen->goToPage(2);
    TestClock::flush();
    EXPECT_EQ(screen->currentPage(), 1) << "no footer on page 2 over rows not there yet";
    // The answer's delay runs on the test clock from when page 2 reaches the
    // server: step it only once it has.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/mastercompanies/"_s) == 2; }));
    clock.step(300);
    ASSERT_TRUE(waitUntil([&] { return second.isReady() && scrolled.isReady(); }));
    EXPECT_EQ(screen->currentPage(), 2);
    ASSERT_NE(screen->table(), nullptr);
    ASSERT_FALSE(screen->table()->shownRows().isEmpty());
    EXPECT_EQ(screen->table()->shownRows().first().companyName, u"Master 21"_s);
    EXPECT_EQ(backend.countOf("GET", u"/mastercompanies/"_s), 2) << "page 2 asked once";
}

} // namespace
