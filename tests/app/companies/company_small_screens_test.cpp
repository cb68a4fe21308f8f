// The small-screen company pages: the company rows and their selection, the
// master page's empty state under a search, the saved list page's states,
// and the filter form's buttons and bounds.

#include "tests/app/companies/companies_fixture.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/companies/companies_feature.h"
#include "app/companies/master_company_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/home/shell/company_tab.h"
#include "app/companies/ui/mobile/company_common_list.h"
#include "app/companies/ui/mobile/company_filter.h"
#include "app/companies/ui/mobile/company_screen.h"
#include "app/companies/ui/mobile/company_tab_contents.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/table/showing_list_count.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/ui_kit_settings.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/ui_kit/widgets/small_views.h"

#include "app/core/app_pages.h"
#include "app/core/user_messages.h"
#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "tests/support/shown_icons.h"
#include "tests/support/test_clock.h"

#include <QAbstractButton>
#include <QImage>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QStackedWidget>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;
using loopback::Answer;

// Drives the company rows, tabs, screens and filter form against a scripted backend and reads the
// results back through the widgets' own accessors. A test usually sets the backend's answers
// first, starts or finds a controller, waits for its load, and only then builds the widget on it.
// Controllers are shared: a page finds the one the test holds, so setting a value on the
// controller shows in the widget, and a click on the widget shows in the controller. Widget
// pointers are compared before and after a reload to tell a kept widget from a remade one, after
// pending deferred deletions have run. Tests that replace the global router or register tab bodies
// put that back at their end.
TEST(CompanyCommonListTexts, TheRevenueAndDateLine)
{
    // An empty part is dropped together with its separator, so a company without revenue gets a
    // line that starts with the date and not with a bullet.
    EXPECT_EQ(JoinNonEmpty::joinNonEmpty({u""_s, u"05 Mar 2024"_s}), u"05 Mar 2024"_s);
    EXPECT_EQ(JoinNonEmpty::joinNonEmpty({u"$5.0M"_s, u"05 Mar 2024"_s}), u"$5.0M • 05 Mar 2024"_s);
    CompanyData company;
    company.companyName = u"Acme"_s;
    // A revenue of "0" counts as no revenue: paramsOf turns it into an empty text, which the join
    // then leaves out of the detail line.
    company.annualRevenue = u"0"_s;
    company.createdOn = QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC);
    const CompanyCommonList::Params params = CompanyCommonList::paramsOf(company);
    EXPECT_EQ(params.revenue, QString());
    EXPECT_FALSE(params.onVisit); // no website: "Visit" does nothing
    CompanyCommonList row(params);
    // Both steps together: revenue "0" becomes empty and the creation time loses its hour, so
    // 2024-03-05 10:00 UTC leaves just "05 Mar 2024".
    EXPECT_EQ(row.detailLine(), u"05 Mar 2024"_s);
}

// Adds to the companies fixture what these widget tests share: the assets directory and two
// helpers that put one page or one filter form in a window 400 wide.
class CompanySmallScreensTest : public CompaniesTest
{
protected:
    // The base set-up runs first because the backend, router and launcher the tests use come from
    // the fixture. The assets directory is set before a test body builds its first widget, so the
    // icons are looked up in the source tree.
    void SetUp() override
    {
        CompaniesTest::SetUp();
        UiKitSettings::current().assetsDir = QStringLiteral(RIVEVAD_SOURCE_DIR "/assets");
    }

    // The small filter form alone in a window of the given height, shown.
    // `page` alone in `host`, 400 wide and `height` high, shown: its rows
    // view (the page itself, or the one it holds).
    static CompanyRowsView *showRows(QWidget &host, QWidget *page, int height)
    {
        // The size is fixed before the page goes in, so the page is laid out at small-screen width
        // from its first show. The height decides how much of the list has to scroll.
        host.resize(400, height);
        // Adding the page to this layout makes it a child of `host`, which then owns it: callers
        // pass a page made with new and never delete it themselves.
        auto *layout = new QVBoxLayout(&host);
        // Without the zero margins the page would be narrower than the 400 pixels asked for.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        host.show();
        // CompaniesTabContent and its like may be the rows view themselves, while a screen holds
        // one further down. The result is null when neither is the case, so callers assert on it
        // before use.
        auto *view = qobject_cast<CompanyRowsView *>(page);
        return view ? view : page->findChild<CompanyRowsView *>();
    }

    // Builds the form as a child of `window`, which owns it and has to outlive the returned
    // pointer. The call comes back only after the window is exposed, so clicks and scroll ranges
    // work on a real layout. Start the controller and set any starting filters before calling it.
    CompanyFilter *showFilterForm(QWidget &window, int height, bool overlays = true)
    {
        window.resize(400, height);
        auto *column = new QVBoxLayout(&window);
        auto *form = new CompanyFilter;
        column->addWidget(form);
        // Picker sheets and snack bars are looked up under this window, so tests that open them
        // need the overlay host. Tests that only type, scroll or clear pass false.
        if (overlays)
            platform::OverlayHost::install(&window);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return form;
    }
};

// Follows one selection from start to empty. The companies have the ids 1 to 3, and toggling works
// by id, not by row position. Deselecting the last company does not end the selection mode; it
// only disables Delete.
TEST_F(CompanySmallScreensTest, CompanyRowsCountSelectAndLeaveSelection)
{
    // Three rows come with a total of 45, so the count line can be told apart from the number of
    // rows held.
    backend.answer("GET", u"/companies/"_s, Answer::json(companiesPage(companyRows(1, 3), 45)));
    CompaniesController &companies = startCompanies();
    ASSERT_TRUE(waitUntil([&] { return companies.companies.size() == 3; }));
    CompaniesTabContent tab;
    tab.resize(400, 800);
    tab.show();
    EXPECT_EQ(tab.shownState(), u"list"_s);
    EXPECT_EQ(tab.rows().size(), 3);
    EXPECT_EQ(tab.countText(), u"Showing 45 Companies"_s); // the server's total
    EXPECT_NE(test_support::findIcon(tab.rows().first(), u"visit_icon"_s), nullptr);

    // The mode is set before the toggle, and the bar is looked up only after both, since the tab
    // shows it as part of selecting.
    companies.isSelectionMode.set(true);
    companies.toggleCompanySelection(2);
    ASSERT_NE(tab.selectionBar(), nullptr);
    for (const QString &icon : {u"delete"_s, u"close"_s}) // Delete, Cancel
        EXPECT_NE(test_support::findIcon(tab.selectionBar(), icon), nullptr) << icon.toStdString();
    EXPECT_EQ(tab.selectionBar()->findChild<QLabel *>(u"selectedCount"_s)->text(), u"1 Selected"_s);
    EXPECT_TRUE(tab.selectionBar()->findChild<QPushButton *>(u"delete"_s)->isEnabled());
    companies.toggleCompanySelection(2); // the last one deselected: still selecting
    EXPECT_EQ(tab.selectionBar()->findChild<QLabel *>(u"selectedCount"_s)->text(), u"0 Selected"_s);
    // With "0 Selected" the bar stays up but Delete has nothing to act on, so it has to be
    // disabled while Cancel remains the way out.
    EXPECT_FALSE(tab.selectionBar()->findChild<QPushButton *>(u"delete"_s)->isEnabled());
    EXPECT_FALSE(tab.findChild<CommonListCountSortWidget *>(u"count"_s)->isVisible()) << "the tab's selection takes the count's place";
}

// "Apply", then the chips' "Clear" while the filtered page loads: the tab
// leaves its spinner with the unfiltered rows, and the filtered answer that
// comes last changes nothing.
TEST_F(CompanySmallScreensTest, AFilteredLoadClearedWhileItRunsEndsOnTheUnfilteredRows)
{
    // The delayed answer waits on this clock, so the filtered load stays open until the test steps
    // it and the order of the two answers is fixed.
    TestClock clock;
    // The two kinds of request are told apart by the is_master item, which the filtered one
    // carries. The filtered answer holds a single company with id 100, the unfiltered one the ids
    // 1 to 3, so the rows on screen show which answer won.
    backend.handle("GET", u"/companies/"_s, [](const loopback::RecordedRequest &request) {
        if (request.hasQueryItem(u"is_master"_s))
            return Answer::json(companiesPage(companyRows(100, 1), 1)).withDelay(std::chrono::milliseconds(300));
        return Answer::json(companiesPage(companyRows(1, 3), 3));
    });
    CompaniesController &companies = startCompanies();
    CompaniesTabContent tab;
    tab.resize(400, 760);
    tab.show();
    ASSERT_EQ(tab.rows().size(), 3);

    // The filter is set on the controller directly, without the form. One industry gives one chip,
    // which is what the chip count below relies on.
    companies.selectedIndustries.assignAll({u"SaaS"_s});
    // The load is started but not awaited, so it is still in flight while the test goes on. The
    // task is kept so that its end can be waited for further down.
    [[maybe_unused]] auto applying = companies.fetchFilteredCompanies();
    EXPECT_EQ(tab.shownState(), u"filtering"_s);
    auto *chips = tab.findChild<AppliedFiltersList *>();
    ASSERT_NE(chips, nullptr);
    ASSERT_EQ(chips->chips().size(), 1);
    QTest::mouseClick(chips->clearButton(), Qt::LeftButton);
    // The unfiltered answer has no delay, so it arrives while the filtered one is still held back.
    // Waiting for both conditions rules out a moment where the load has ended but the spinner is
    // still shown.
    ASSERT_TRUE(waitUntil([&] { return !companies.isLoading() && tab.shownState() == u"list"_s; }));
    EXPECT_EQ(tab.rows().size(), 3);
    EXPECT_TRUE(companies.appliedFilters.isEmpty());

    clock.step(300); // the filtered answer, late
    // The late task has to finish before anything is checked; otherwise the checks below would
    // pass simply because its answer had not been handled yet.
    ASSERT_TRUE(waitUntil([&] { return applying.isReady(); }));
    // Lets work that the late answer queued run too, so a delayed change of the rows would be
    // seen.
    TestClock::flush();
    EXPECT_EQ(tab.shownState(), u"list"_s);
    EXPECT_FALSE(companies.isFiltering());
    EXPECT_EQ(tab.rows().size(), 3);
    // The row count alone would not say which company comes first: id 1 belongs to the unfiltered
    // answer, id 100 to the filtered one.
    EXPECT_EQ(companies.companies.values().first().id, 1);
}

// An empty master list has two faces. Without a search there is nothing to look through and the
// search row is hidden; with a search the row has to stay, or the reader could not change or clear
// the words that found nothing.
TEST_F(CompanySmallScreensTest, MasterSearchThatFindsNothingKeepsTheSearchRow)
{
    backend.answer("GET", u"/mastercompanies/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}, {u"next"_s, QJsonValue()}}));
    MasterCompanyController &master = MasterCompanyController::findOrPut();
    // The page is built after the first load has ended, so its first state is already "empty" and
    // not a loading one.
    ASSERT_TRUE(waitUntil([&] { return !master.isLoading(); }));
    MasterCompanyScreen page;
    page.show();
    EXPECT_EQ(page.list()->shownState(), u"empty"_s);
    EXPECT_FALSE(page.list()->searchShown());
    EXPECT_NE(test_support::findIcon(&page, u"company_list"_s), nullptr);
    master.searchQuery.set(u"zeta"_s);
    // Switching the loading flag on and off plays a search that ran and found nothing, without
    // waiting for a request. The page settles again on its empty state, this time with the query
    // "zeta" in its message.
    master.isLoading.set(true);
    master.isLoading.set(false);
    EXPECT_TRUE(page.list()->searchShown());
    const auto labels = page.list()->findChildren<QLabel *>();
    const bool said = std::any_of(labels.cbegin(), labels.cend(), [](QLabel *label) {
        // The message is rich text, so the quotation marks around the query are stored as entities
        // in the label's text. Searching for plain quotes would not find them.
        return label->text().contains(u"find any companies matching &quot;zeta&quot;"_s);
    });
    EXPECT_TRUE(said);
}

// Follows a tap on a master row through the router to the arguments the profile page is opened
// with, then checks what the list shows while selecting. The id alone is not enough for the
// profile page: isMaster has to travel with it.
TEST_F(CompanySmallScreensTest, AMasterRowOpensItsMasterRecordReadOnly)
{
    QJsonObject row{{u"id"_s, 7}, {u"company_name"_s, u"Zeta"_s}};
    backend.answer("GET", u"/mastercompanies/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{row}}, {u"next"_s, QJsonValue()}}));
    // The route below writes the arguments it was opened with here. It is declared before the
    // router, so it outlives the route that refers to it.
    QVariantMap opened;
    AppPages::registerPage(u"/company-profile"_s, [](const QVariantMap &) { return new QWidget; });
    QStackedWidget host;
    // This test uses a router of its own, with just a home and a profile route, whose pages go
    // into `host`.
    platform::Router profileRouter(
        {{u"/home"_s, {}, [](const QVariantMap &) { return new QWidget; }},
         {u"/company-profile"_s, {}, [&opened](const QVariantMap &args) { opened = args; return new QWidget; }}},
        &host);
    // Without a transition the profile page is opened within the click itself, so `opened` can be
    // read on the very next line.
    profileRouter.setTransitionDuration(0);
    // Rows navigate through the global instance, so the local router has to be installed there
    // before the click. The home route that follows gives the tap a page to open on top of.
    platform::Router::setInstance(&profileRouter);
    profileRouter.offAllNamed(u"/home"_s);

    MasterCompanyController &master = MasterCompanyController::findOrPut();
    // The load flag and the row count are both waited for, so the page is built on a finished list
    // and has its row at once.
    ASSERT_TRUE(waitUntil([&] { return !master.isLoading() && master.companies().size() == 1; }));
    MasterCompanyScreen page;
    page.resize(400, 700);
    page.show();
    const auto rows = page.list()->findChildren<CompanyCommonList *>();
    ASSERT_EQ(rows.size(), 1);
    for (const QString &icon : {u"search"_s, u"filter"_s, u"visit_icon"_s})
        EXPECT_NE(test_support::findIcon(&page, icon), nullptr) << icon.toStdString();
    auto *appBar = page.findChild<CustomAppBar *>();
    ASSERT_NE(appBar, nullptr);
    EXPECT_NE(appBar->backButton(), nullptr) << "the page has a way back to where it was opened";
    QTest::mouseClick(rows.first(), Qt::LeftButton, {}, rows.first()->rect().center());
    EXPECT_EQ(opened.value(u"id"_s).toLongLong(), 7);
    EXPECT_TRUE(opened.value(u"isMaster"_s).toBool()) << "a master id read as a company of that id shows another record";
    master.isSelectionMode.set(true);
    // The master list keeps its count line under the selection bar.
    const auto *count = page.list()->findChild<CommonListCountSortWidget *>(u"count"_s);
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->count()->text(), u"Showing 1 Companies"_s);
    for (const QString &icon : {u"delete"_s, u"close"_s})
        EXPECT_NE(test_support::findIcon(page.list(), icon), nullptr) << icon.toStdString();
    saveSettledShot(page, u"companies"_s, u"master_companies_small_selecting"_s);
    // The fixture's router goes back in before `profileRouter` leaves scope; otherwise the global
    // instance would point at a destroyed object. The pages registered for this test are dropped
    // as well.
    platform::Router::setInstance(router.get());
    AppPages::clearPages();
}

// Walks the saved list page through its states: no id, a list with rows, a reload that changes
// nothing, and a search without a match.
TEST_F(CompanySmallScreensTest, SavedListPageStates)
{
    {
        // Opened without arguments the page has no list to ask for, so it goes straight to
        // "noList" and uses its general title.
        CompanyListDetailScreen page;
        EXPECT_EQ(page.shownState(), u"noList"_s);
        EXPECT_EQ(page.title(), u"Company Lists"_s);
    }
    // Three shapes of record: one without record data, one whose data has no company name, and one
    // with texts too long for a small screen. The order matters, since the checks below pick the
    // rows by index.
    const QJsonArray records{
        QJsonObject{{u"id"_s, 1}, {u"object_id"_s, 7}},
        QJsonObject{{u"id"_s, 2}, {u"object_id"_s, 8}, {u"record_data"_s, QJsonObject{{u"id"_s, 8}}}},
        QJsonObject{{u"id"_s, 3},
                    {u"object_id"_s, 9},
                    {u"record_data"_s,
                     QJsonObject{{u"id"_s, 9},
                                 {u"company_name"_s, u"Northwind Global Logistics and Freight Forwarding Holdings"_s},
                                 {u"contact_person"_s, u"Alexandra Montgomery-Fitzgerald of the Northern Regional Sales Office"_s},
                                 {u"website"_s, u"https://northwind-global-logistics.example"_s},
                                 {u"company_email"_s, u"partnerships@northwind-global-logistics.example"_s}}}},
    };
    backend.answer("GET", u"/lists/4/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 4}, {u"list_name"_s, u""_s}, {u"list_records"_s, records}}));
    CompanyListDetailScreen page(QVariantMap{{u"id"_s, 4}});
    page.show();
    // Waiting for "list" covers both the answer's arrival and the building of the rows.
    ASSERT_TRUE(waitUntil([&] { return page.shownState() == u"list"_s; }));
    EXPECT_EQ(page.title(), QString()); // an empty name gives an empty title
    // A record without data still gets a row, so row indexes go on matching record indexes.
    ASSERT_EQ(page.rows().size(), 3);
    EXPECT_EQ(page.rows().at(0)->height(), 0); // no record data: a row of no height
    // Here the record data exists but has no company name, so the row is shown with "Unknown" as
    // its title.
    EXPECT_EQ(page.rows().at(1)->findChild<QLabel *>(u"title"_s)->text(), u"Unknown"_s);
    // A light grey rule parts each row from the one above, the empty row's too.
    for (int i = 0; i < 3; ++i) {
        // The rule is not part of the row but sits beside it under the same parent, which is why
        // the search starts from the parent widget. The first row has one too, only hidden.
        auto *rule = page.rows().at(i)->parentWidget()->findChild<CustomDivider *>(u"recordRule"_s);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->isVisibleTo(&page), i > 0) << i;
    }
    // Long texts stay on their one line each, cut with "…", inside a small screen.
    page.resize(400, 760);
    // The new width reaches the rows through layout events, so these have to run before widths and
    // cut texts are measured.
    QCoreApplication::processEvents();
    QWidget *longRow = page.rows().at(2);
    EXPECT_LE(longRow->width(), 400);
    for (const QString &line : {u"title"_s, u"contactPerson"_s, u"links"_s}) {
        SCOPED_TRACE(line.toStdString());
        auto *label = longRow->findChild<ElidedLabel *>(line);
        ASSERT_NE(label, nullptr);
        // The cut is asserted along with the missing line break, because a text that wrapped or
        // pushed the row wider would not be cut.
        EXPECT_TRUE(label->isCut());
        EXPECT_FALSE(label->shownText().contains(u'\n'));
    }
    saveShot(page, u"companies"_s, u"list_detail_small"_s, QSize(400, 760));
    // A reload with the same records keeps their rows.
    QWidget *second = page.rows().at(1);
    // Assigning the list its own values announces a change although the records are equal, which
    // is what a reload with the same answer looks like to the page.
    page.controller()->filteredRecords.assignAll(page.controller()->filteredRecords.values());
    // Deferred deletions do not run by themselves here. Sending them now means the comparison sees
    // the rows as they are after the old ones, if any were replaced, are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page.rows().at(1), second);
    // The search works on the records already loaded and takes effect at once, so the state is
    // read without waiting. A search without a match ends in "empty", like a list that has no
    // records.
    page.controller()->onSearchChanged(u"nothing-like-it"_s);
    EXPECT_EQ(page.shownState(), u"empty"_s);
    EXPECT_TRUE(page.rows().isEmpty());
}

// Pulling down refreshes only while rows are shown; the empty and failed
// states offer their own buttons instead.
TEST_F(CompanySmallScreensTest, OnlyTheSavedListRowsPullToRefresh)
{
    // One complete record, used only by the case that is expected to show rows.
    const QJsonObject row{{u"id"_s, 1}, {u"object_id"_s, 7}, {u"record_data"_s, QJsonObject{{u"company_name"_s, u"Acme"_s}}}};
    // One way of opening the page: what the backend says and the state the page has to end in.
    struct Case {
        const char *name;
        std::optional<Answer> answer; // none: opened without an id
        QString state;
    };
    const QList<Case> cases = {
        {"no id", std::nullopt, u"noList"_s},
        {"failed", Answer::detail(500, u"lists down"_s), u"error"_s},
        {"no records", Answer::json(QJsonObject{{u"id"_s, 4}, {u"list_records"_s, QJsonArray{}}}), u"empty"_s},
        {"rows", Answer::json(QJsonObject{{u"id"_s, 4}, {u"list_records"_s, QJsonArray{row}}}), u"list"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same path gets a new answer for each case that has one, set before the page is built
        // because building and showing it starts the load.
        if (c.answer)
            backend.answer("GET", u"/lists/4/"_s, *c.answer);
        CompanyListDetailScreen page(c.answer ? QVariantMap{{u"id"_s, 4}} : QVariantMap{});
        page.show();
        ASSERT_TRUE(waitUntil([&] { return page.shownState() == c.state; })) << page.shownState().toStdString();
        const bool listed = c.state == u"list"_s;
        EXPECT_EQ(page.refresher()->enablePullDown(), listed);
        // Requests are counted from here, after the first load, so the check below sees only what
        // the pull causes.
        const qsizetype asked = backend.countOf("GET", u"/lists/4/"_s);
        // The pull goes 20 past the threshold, so letting go would start a refresh wherever
        // pulling is enabled. A shorter pull would prove nothing for the other states.
        page.refresher()->pullDown(AppSmartRefresh::kThreshold + 20);
        page.refresher()->releasePull();
        if (listed)
            EXPECT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/lists/4/"_s) == asked + 1; }));
        else
            EXPECT_EQ(page.refresher()->state()->refreshState(), RefreshController::RefreshState::Idle);
        // The refresh started by the pull has to end before the page is destroyed at the end of
        // this round, so it does not run on into the next case.
        EXPECT_TRUE(waitUntil([&] { return !page.controller()->isLoading(); }));
    }
}

// Apply and Clear are enabled by what is set on the controller, not by what was clicked in the
// form. Changes are therefore made on the controller and the buttons read straight after.
TEST_F(CompanySmallScreensTest, FilterButtonsFollowTheFiltersAndTheBoundsFollowTheSliders)
{
    CompaniesController &companies = startCompanies();
    CompanyFilter form;
    form.show();
    EXPECT_FALSE(form.applyButton()->isEnabled());
    EXPECT_FALSE(form.clearButton()->isEnabled());
    EXPECT_EQ(form.employeeBoundsText(), u"0 - 10000"_s);
    EXPECT_EQ(form.revenueBoundsText(), u"0 - 100000000"_s);
    // The bounds are cut to whole numbers, not rounded: 120.4 shows as 120 and 9000.9 as 9000,
    // where rounding would give 9001.
    companies.updateRange({120.4, 9000.9});
    EXPECT_EQ(form.employeeBoundsText(), u"120 - 9000"_s);
    EXPECT_TRUE(form.applyButton()->isEnabled());
    // Clearing puts the range back to its full width as well, so the moved slider no longer counts
    // as a filter and Apply has nothing to do.
    form.clear();
    EXPECT_FALSE(form.applyButton()->isEnabled());
    companies.searchQuery.set(u"acme"_s); // a search counts as a filter
    EXPECT_TRUE(form.clearButton()->isEnabled());
    EXPECT_NE(test_support::findIcon(form.findChild<QWidget *>(u"Industry"_s), u"arrow_down"_s), nullptr);

    // A running apply shows a spinner in place of its label, and its label again after.
    companies.isFiltering.set(true);
    // While the apply runs the button is disabled although a filter, the search "acme", is set: a
    // second apply cannot be started on top of the first.
    EXPECT_NE(buttonSpinner(form.applyButton()), nullptr);
    EXPECT_TRUE(form.applyButton()->text().isEmpty());
    EXPECT_FALSE(form.applyButton()->isEnabled());
    companies.isFiltering.set(false);
    EXPECT_EQ(buttonSpinner(form.applyButton()), nullptr);
    EXPECT_EQ(form.applyButton()->text(), u"Apply"_s);
    // The search still stands, so the end of the apply gives the button back.
    EXPECT_TRUE(form.applyButton()->isEnabled());
    // Now the filters and the search are both gone before another apply starts and ends. The end
    // of an apply must not enable the button by itself; it has to look at the filters again.
    form.clear();
    companies.searchQuery.set(QString());
    companies.isFiltering.set(true);
    companies.isFiltering.set(false);
    EXPECT_FALSE(form.applyButton()->isEnabled()); // nothing to apply once it has ended
}

// The sliders draw a 6 high track, blue between the thumbs and light grey
// outside them, and the revenue slider steps in whole numbers, not in
// hundred-thousands.
TEST_F(CompanySmallScreensTest, TheFilterSlidersDrawTheirTrackAndStepInWholeNumbers)
{
    CompaniesController &companies = startCompanies();
    // With the employee range running from 0 to 10000, thumbs at 0 and 5000 put 2500 between them
    // and 7500 outside, which are the two places sampled below.
    companies.updateRange({0, 5000});
    CompanyFilter form;
    form.resize(400, 800);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const auto sliders = form.findChildren<CustomLabeledRangeSlider *>();
    // The form has two range sliders, employees first and revenue last; the checks below depend on
    // that order.
    ASSERT_EQ(sliders.size(), 2);
    RangeSlider *employees = sliders.first()->slider();
    // The colours are read from the slider as it was really painted, so this has to come after the
    // window is exposed and laid out.
    const QImage drawn = employees->grab().toImage();
    // The row just inside the bottom edge of a 6 high track (a 4 high one
    // leaves it bare).
    const int edge = employees->height() / 2 + 2;
    // A 6 high track reaches 3 pixels to each side of the middle, so the row at +2 is still inside
    // it. A 4 high one reaches only 2 and ends just before that row.
    EXPECT_EQ(drawn.pixelColor(int(employees->xOf(2500)), edge), QColor(CustomLabeledRangeSlider::kActiveTrack));
    EXPECT_EQ(drawn.pixelColor(int(employees->xOf(7500)), edge), QColor(CustomLabeledRangeSlider::kInactiveTrack));

    RangeSlider *revenue = sliders.last()->slider();
    // The value goes to a position and back, so it may come out slightly different from
    // 12,345,678. What counts is its step: a whole number, but not a multiple of 100,000 such as
    // 12,300,000.
    const double value = revenue->valueAt(revenue->xOf(12'345'678));
    EXPECT_EQ(value, std::round(value));
    EXPECT_NE(std::fmod(value, 100'000.0), 0.0) << value;
    saveShot(form, u"companies"_s, u"filter_small"_s, QSize(400, 760));
}

// The industry and source pickers run their sheet after the tap that opened
// it has returned: what they picked still lands in the filter.
TEST_F(CompanySmallScreensTest, TheIndustryAndSourcePickersKeepWhatIsPicked)
{
    CompaniesController &companies = startCompanies();
    // With options already present a tap opens the sheet directly. With none, the tap would first
    // ask the backend for them.
    companies.industries.assignAll({u"Tech"_s, u"Retail"_s});
    QWidget window;
    CompanyFilter *form = showFilterForm(window, 800);
    // What is typed stays through the picks: the form is not remade.
    auto *name = form->findChild<AppTextField *>(u"Company Name"_s);
    ASSERT_NE(name, nullptr);
    // A field can only take the keyboard focus in the active window, so the window is made active
    // before setFocus.
    QApplication::setActiveWindow(&window);
    name->editor()->setFocus();
    QTest::keyClicks(name->editor(), u"Acme"_s);
    ASSERT_EQ(name->text(), u"Acme"_s);
    for (const QString &caption : {u"Industry"_s, u"Source"_s}) {
        SCOPED_TRACE(caption.toStdString());
        auto *field = form->findChild<CustomPickerField *>(caption);
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field, Qt::LeftButton);
        // Set from inside the wait below: the sheet appears some time after the click has
        // returned, so it cannot be looked up right away.
        PickListSheet *sheet = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (sheet = window.findChild<PickListSheet *>()) != nullptr; }));
        // The sheet has to stand still first, as clicks on a moving row or button could miss.
        settleAnimations();
        // Row 1 is the second option, which for Industry is "Retail". The pick counts once Done is
        // pressed.
        QTest::mouseClick(sheet->row(1), Qt::LeftButton);
        QTest::mouseClick(sheet->doneButton(), Qt::LeftButton);
        settleAnimations();
        // The sheet must be gone before the next picker is opened; otherwise the search for a
        // sheet would find the old one.
        ASSERT_TRUE(waitUntil([&] { return window.findChild<PickListSheet *>() == nullptr; }));
    }
    EXPECT_EQ(companies.selectedIndustries.values(), QStringList{u"Retail"_s});
    // The source options are not set by this test, so only the number of picks is checked and not
    // the name.
    EXPECT_EQ(companies.selectedSources.size(), 1);
    EXPECT_EQ(form->findChild<CustomPickerField *>(u"Industry"_s)->shownText(), u"Retail"_s);
    // The same pointer as before the picks shows that the field itself was kept, and its text that
    // nothing refilled it.
    EXPECT_EQ(form->findChild<AppTextField *>(u"Company Name"_s), name);
    EXPECT_EQ(name->text(), u"Acme"_s);
}

// A tap on Industry with no options loads them again: a failed load says
// why, a load that works opens the sheet.
TEST_F(CompanySmallScreensTest, TheIndustryPickerTellsAFailedLoad)
{
    CompaniesController &companies = startCompanies();
    // The options are emptied after the controller's start, so the tap finds none and has to load
    // them.
    companies.industries.clear();
    QWidget window;
    CompanyFilter *form = showFilterForm(window, 800);
    auto *industry = form->findChild<CustomPickerField *>(u"Industry"_s);
    ASSERT_NE(industry, nullptr);
    // Collects the messages of the snack bars now under the window. It is called again on each
    // look, since the bar appears only after the failed answer has come in.
    const auto said = [&] {
        QStringList texts;
        for (const PlainSnackBar *bar : window.findChildren<PlainSnackBar *>())
            texts.append(bar->message());
        return texts;
    };
    // Industry options are asked for on the companies path, so this answer is the one the tap
    // gets. The server's detail has to come back in the message after the fixed opening words.
    backend.answer("GET", u"/companies/"_s, Answer::detail(500, u"industries down"_s));
    QTest::mouseClick(industry, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return said().contains(u"Failed to load industries: industries down"_s); }))
        << said().join(u'|').toStdString();
    // A failed load must not open a sheet with nothing to pick from.
    EXPECT_EQ(window.findChild<PickListSheet *>(), nullptr);

    // The same tap now gets a list of names. The earlier failure leaves nothing behind that would
    // stop a second try.
    backend.answer("GET", u"/companies/"_s, Answer::json(QJsonArray{u"Tech"_s}));
    QTest::mouseClick(industry, Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return window.findChild<PickListSheet *>() != nullptr; }));
    EXPECT_EQ(companies.industries.values(), QStringList{u"Tech"_s});
}

// "Clear All" empties the fields it has: the form is not remade, so it keeps
// its scroll.
TEST_F(CompanySmallScreensTest, ClearAllEmptiesTheFilterFormInPlace)
{
    // The filters are set before the form is built, so it starts out filled and clearing has
    // something to empty. Each kind of field is covered: typed text, a date, a picked option and a
    // range.
    CompaniesController &companies = startCompanies();
    companies.companyNameFilter.set(u"Acme"_s);
    companies.createdFromText.set(u"2024-01-02"_s);
    companies.selectedIndustries.assignAll({u"Tech"_s});
    companies.updateRange({100, 500});
    QWidget window;
    // The form is taller than 500 pixels, so it scrolls; the assertion on the scroll bar's maximum
    // guards that. No sheet is opened, so no overlay host is needed.
    CompanyFilter *form = showFilterForm(window, 500, false);
    auto *name = form->findChild<AppTextField *>(u"Company Name"_s);
    auto *industry = form->findChild<CustomPickerField *>(u"Industry"_s);
    auto *after = form->findChild<QWidget *>(u"createdAfter"_s);
    ASSERT_TRUE(name && industry && after);
    EXPECT_EQ(industry->shownText(), u"Tech"_s);
    auto *scroll = form->findChild<QScrollArea *>();
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    // The middle is used because a form that lost its place would jump to the top or, if it grew
    // shorter, be pushed to its new end. Either would change the value.
    const int place = scroll->verticalScrollBar()->maximum() / 2;
    scroll->verticalScrollBar()->setValue(place);
    QTest::mouseClick(form->clearButton(), Qt::LeftButton);
    // Fields that had been replaced would be deleted only now, and layout changes run after that.
    // Both could still move the scroll position, so it is compared only afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->findChild<AppTextField *>(u"Company Name"_s), name);
    EXPECT_EQ(form->findChild<QWidget *>(u"createdAfter"_s), after);
    EXPECT_TRUE(name->text().isEmpty());
    // The empty picker may show a hint in place of a value, so the check asks only that "Tech" is
    // gone.
    EXPECT_NE(industry->shownText(), u"Tech"_s);
    EXPECT_EQ(form->employeeBoundsText(), u"0 - 10000"_s);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), place);
}

// Puts the whole page together: tab bar, first tab's body, add button and the selection toggle,
// with the bodies registered as in the application. The registration has to come before the page
// is built.
TEST_F(CompanySmallScreensTest, CompaniesPageShowsTheTabsWithTheirBodies)
{
    registerCompaniesFeature(); // the tab bodies and home hooks as the application installs them
    backend.answer("GET", u"/companies/"_s, Answer::json(companiesPage(companyRows(1, 2), 2)));
    CompaniesController &companies = startCompanies();
    // This load belongs to the controller's own start. A second one follows once the page is up,
    // and is waited for separately below.
    ASSERT_TRUE(waitUntil([&] { return companies.companies.size() == 2; }));
    CompanyScreen page;
    page.resize(400, 800);
    page.show();
    auto *tab = page.findChild<CompanyTab *>();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->tabs().last(), CompanyTab::Kind::CompanyLists);
    // The body shown first is the companies tab's real content, which proves that the registered
    // builder was used.
    EXPECT_NE(qobject_cast<CompaniesTabContent *>(tab->currentBody()), nullptr);
    // The home controller's start asks for the first page again.
    ASSERT_TRUE(waitUntil([&] { return !companies.isLoading() && companies.companies.size() == 2; }));
    EXPECT_EQ(HomeController::ensureRegistered().getCurrentCompanyTabCount(), 2);
    EXPECT_FALSE(page.addButton()->isHidden()); // the tab has rows
    EXPECT_EQ(app_icon::iconNameOf(page.addButton()), u"plus"_s);
    // The page's toggle acts on the shared controller, so the mode can be read from there.
    page.toggleSelection();
    EXPECT_TRUE(companies.isSelectionMode());
    // The registration is static, so it is cleared here and does not carry over into later tests.
    CompanyTab::clearLists();
}

// Every small-screen company list loads page after page by pulling up: the
// footer is ready again after each page, says "Load Failed! Click retry!"
// after a failed one (the next pull asks for the same page again) and "No
// more data" after the last.
TEST_F(CompanySmallScreensTest, TheCountLineAndTheLoadMoreFooterFollowEveryNextPage)
{
    // Remembers which lists have already had their one refusal. It is shared because both handlers
    // hold a copy of the pointer and have to see the same set.
    auto failedOnce = std::make_shared<QSet<QString>>();
    // Makes a handler for one path. The pointer and the path's name are captured by value, since
    // the handler is kept by the backend after this call has returned.
    const auto pages = [failedOnce](const QString &kind) {
        return [failedOnce, kind](const loopback::RecordedRequest &request) {
            // The filter options are asked for on the same path. They get an empty answer of their
            // own, so they neither count as a page nor use up the refusal.
            if (request.hasQueryItem(u"distinct_field"_s))
                return Answer::json(QJsonObject{{u"results"_s, QJsonArray()}});
            // A request without a page number reads as 0, which is raised to 1, the first page.
            const int page = qMax(1, request.queryValue(u"page"_s).toInt());
            // The companies and my companies lists share a path and differ in their `all` item.
            // With it in the key each of them gets its own refusal of page 3.
            const QString key = kind + request.queryValue(u"all"_s);
            // The first request for page 3 is refused and noted, the second one finds the note and
            // is answered. That gives 20, 40, still 40, and then 55 rows.
            if (page == 3 && !failedOnce->contains(key)) {
                failedOnce->insert(key);
                return Answer::detail(500, u"busy"_s);
            }
            // The last page is short: the master list pages by full pages.
            return Answer::json(companiesPage(companyRows(page * 100, page < 3 ? 20 : 15), 55, page < 3));
        };
    };
    backend.handle("GET", u"/companies/"_s, pages(u"companies"_s));
    backend.handle("GET", u"/mastercompanies/"_s, pages(u"master"_s));
    startCompanies();

    // One list to page through. The widget is made by a function so that it is built inside its
    // own round of the loop, where its host then owns it.
    struct Kind {
        const char *name;
        std::function<QWidget *()> open;
        QString count; // the shared count line, the server's total
    };
    const QList<Kind> kinds{
        {"companies", [] { return new CompaniesTabContent; }, u"Showing 55 Companies"_s},
        {"my companies", [] { return new MyCompaniesTabContent; }, u"Showing 55 My Companies"_s},
        {"master companies", [] { return new MasterCompanyScreen; }, u"Showing 55 Companies"_s},
    };
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        QWidget host;
        QWidget *page = kind.open();
        CompanyRowsView *view = showRows(host, page, 760);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitUntil([&] { return view->rows().size() == 20; }));
        ASSERT_NE(view->findChild<CommonListCountSortWidget *>(u"count"_s), nullptr);
        EXPECT_EQ(view->countText(), kind.count);
        AppSmartRefresh *list = view->refreshList();
        // Pulls 10 past the threshold and lets go; the load starts with the release, not with the
        // pull.
        const auto pull = [&] {
            list->pullUp(AppSmartRefresh::kThreshold + 10);
            list->releasePull();
        };
        // The rows can be there before the footer has changed its state, so the waits below ask
        // for both where the row count changes.
        const auto settled = [&] { return view->refreshState()->loadState() != RefreshController::LoadState::Loading; };

        pull(); // page 2
        ASSERT_TRUE(waitUntil([&] { return view->rows().size() == 40 && settled(); }));
        EXPECT_EQ(list->footer()->text(), u"Pull to load more"_s);
        pull(); // page 3, refused
        // A refused page adds no rows, so the load state is the only sign that it has ended. This
        // relies on the release having set the state to Loading already.
        ASSERT_TRUE(waitUntil(settled));
        EXPECT_EQ(view->refreshState()->loadState(), RefreshController::LoadState::Failed);
        EXPECT_EQ(list->footer()->text(), u"Load Failed! Click retry!"_s);
        EXPECT_EQ(view->rows().size(), 40); // the rows loaded stay
        // The refused page must not have moved the page number on: asking for page 4 here would
        // leave the 15 rows of page 3 out and the count short of 55.
        pull(); // page 3 again
        ASSERT_TRUE(waitUntil([&] { return view->rows().size() == 55 && settled(); }));
        EXPECT_EQ(view->refreshState()->loadState(), RefreshController::LoadState::NoMore);
        EXPECT_EQ(list->footer()->text(), u"No more data"_s);
        if (std::string(kind.name) == "master companies")
            saveSettledShot(host, u"companies"_s, u"master_companies_small_footer"_s);
    }
}

// "Visit" opens the website in the browser, "https://" in front of a bare
// address; when nothing opens it the user is told so.
TEST_F(CompanySmallScreensTest, AVisitThatOpensNothingSaysSo)
{
    // Collects what the user is told from here on, so it has to exist before the first launch.
    RecordingUserMessages told;
    CompanyData company;
    company.companyName = u"Acme"_s;
    company.website = u"acme.example"_s;
    const CompanyCommonList::Params params = CompanyCommonList::paramsOf(company);
    // With a website set the row gets its visit action, the opposite of the row without one in the
    // first test.
    ASSERT_TRUE(params.onVisit);

    // Refuses whatever launch mode is tried, so the launch goes through its fallback and fails in
    // the end.
    launcher->accept = [](const QString &, platform::LaunchMode) { return false; };
    EXPECT_FALSE(runTask(launchCompanyWebsite(company.website)));
    EXPECT_EQ(launcher->urls(), (QStringList{u"https://acme.example"_s, u"https://acme.example"_s})); // both ways tried
    EXPECT_EQ(told.texts(), QStringList{u"Failed to launch URL"_s});

    // The earlier attempts are forgotten, so the list below holds only those of the second launch.
    launcher->attempts.clear();
    // Accepting just the external application shows that this mode is tried first: the single
    // address recorded below means no other attempt came before it.
    launcher->accept = [](const QString &, platform::LaunchMode mode) { return mode == platform::LaunchMode::ExternalApplication; };
    EXPECT_TRUE(runTask(launchCompanyWebsite(u"HTTP://acme.example/about"_s)));
    EXPECT_EQ(launcher->urls(), QStringList{u"http://acme.example/about"_s});
    EXPECT_EQ(told.texts().size(), 1); // nothing more said
}

// The search row is made once and floats over the list: typing keeps the
// focus and the caret while the search loads, a search that finds nothing
// keeps the row with its clear button, the row slides away on the way down
// and back on the way up, and a row whose company did not change stays the
// same widget.
TEST_F(CompanySmallScreensTest, TheSearchRowKeepsTheFocusThroughASearchAndAnEmptyResult)
{
    // The search goes out only after a quiet time on this clock, so the test decides when typing
    // turns into a request.
    TestClock clock;
    backend.handle("GET", u"/companies/"_s, [](const loopback::RecordedRequest &request) {
        // Only the search "zz" finds nothing; the same handler answers the start and the cleared
        // search with the 20 companies.
        if (request.queryValue(u"search"_s) == u"zz"_s)
            return Answer::json(companiesPage({}, 0));
        return Answer::json(companiesPage(companyRows(1, 20), 20));
    });
    CompaniesController &companies = startCompanies();
    ASSERT_TRUE(waitUntil([&] { return companies.companies.size() == 20; }));
    CompaniesTabContent tab;
    tab.resize(400, 760);
    tab.show();
    // Keyboard focus and caret can only be checked in the active window.
    QApplication::setActiveWindow(&tab);
    ASSERT_EQ(tab.rows().size(), 20);
    QWidget *firstRow = tab.rows().first();
    QLineEdit *edit = tab.searchBar()->lineEdit();
    // A search that finds nothing leaves nothing to scroll: the field is checked.
    EXPECT_TRUE(keepsPlace({.field = edit, .typed = u"zz"_s, .reload = [&] {
                                // Steps past the search's quiet time, so the request for "zz" is
                                // sent. The wait that follows ends when the empty answer has
                                // reached the page.
                                clock.step(1000);
                                ASSERT_TRUE(waitUntil([&] {
                                    return !companies.isLoading() && tab.shownState() == u"empty"_s;
                                }));
                            }, .scrolls = false}));
    EXPECT_TRUE(tab.searchShown());
    EXPECT_TRUE(tab.searchBar()->clearButton()->isVisibleTo(&tab));

    QTest::mouseClick(tab.searchBar()->clearButton(), Qt::LeftButton);
    // The cleared search waits for its quiet time as well, so the clock has to be stepped again
    // before the rows come back.
    clock.step(1000);
    ASSERT_TRUE(waitUntil([&] { return !companies.isLoading() && tab.rows().size() == 20; }));
    EXPECT_EQ(tab.searchBar()->lineEdit(), edit);
    EXPECT_TRUE(edit->text().isEmpty());

    // The same companies again: the rows are kept, one changed company is remade.
    firstRow = tab.rows().first();
    // Row pointers are taken again at this point, because the empty result removed the rows seen
    // at the start.
    QWidget *secondRow = tab.rows().at(1);
    // A copy of the list with only its second company changed. Assigned back, it leaves the row at
    // 0 equal to what it shows and the row at 1 different.
    QList<CompanyData> rows = companies.companies.values();
    rows[1].companyName = u"Renamed"_s;
    companies.companies.assignAll(rows);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tab.rows().first(), firstRow);
    EXPECT_NE(tab.rows().at(1), secondRow);
    EXPECT_EQ(static_cast<CompanyCommonList *>(tab.rows().at(1))->params().companyName, u"Renamed"_s);
    // Selection follows in place.
    companies.isSelectionMode.set(true);
    // Id 1 is the first row's company. The row takes its new selected state without being remade,
    // unlike the row whose name changed.
    companies.toggleCompanySelection(1);
    EXPECT_EQ(tab.rows().first(), firstRow);
    EXPECT_TRUE(static_cast<CompanyCommonList *>(firstRow)->params().selected);
    EXPECT_FALSE(tab.searchShown()); // the selection bar takes its place
    companies.clearSelection();
    EXPECT_TRUE(tab.searchShown());

    // Down the list the row slides away; a step back up brings it back.
    auto *scroll = tab.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar *bar = scroll->verticalScrollBar();
    // The scroll range is known only after layout. It has to exceed 400, because a scroll bar cuts
    // a larger value down to its maximum and the steps below would then be others.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 400; })) << bar->maximum();
    bar->setValue(400);
    EXPECT_EQ(tab.searchHeader()->shownHeight(), 0);
    // Moving from 400 to 360 is far from the top of the list, so it is the direction, and not the
    // position, that brings the row back.
    bar->setValue(360);
    EXPECT_GT(tab.searchHeader()->shownHeight(), 0);
    saveShot(tab, u"companies"_s, u"company_rows_floating_search.png"_s);
}

// Every small-screen company list keeps the reader's place (the search
// typed, its caret and selection, and the rows' scroll) across a search that
// finds companies, a refresh and the next page, each answered with rows that
// differ from those shown; the saved lists tab and one list's records across
// a refresh, and the page with the tabs across a refresh of its first tab.
TEST_F(CompanySmallScreensTest, EveryListKeepsTheReadersPlaceAcrossItsReloads)
{
    TestClock clock; // the searches' quiet ends when the check steps it
    // Raised before each reload and written into the first row's name, such as "Company 100 v1".
    // Without it a reload could bring equal rows, and keeping the place would be no test.
    int version = 0;
    const auto pages = [&](const loopback::RecordedRequest &request) {
        if (request.hasQueryItem(u"distinct_field"_s))
            return Answer::json(QJsonObject{{u"results"_s, QJsonArray()}});
        // Three pages of 20 make up the total of 60. Ids start at 100, 200 and 300, so no two
        // pages share a company.
        const int page = qMax(1, request.queryValue(u"page"_s).toInt());
        QList<QJsonObject> rows = companyRows(page * 100, 20);
        rows[0].insert(u"company_name"_s, u"Company %1 v%2"_s.arg(page * 100).arg(version));
        return Answer::json(companiesPage(rows, 60, page < 3));
    };
    backend.handle("GET", u"/companies/"_s, pages);
    backend.handle("GET", u"/mastercompanies/"_s, pages);
    startCompanies();
    // The reload's answer differs from the one shown; it has ended once
    // `done` holds (the rows are back).
    const auto answered = [&](const QString &path, const std::function<void()> &load,
                              const std::function<bool()> &done) {
        // The parameters are captured by value because this function runs after `answered` has
        // returned; the test's own locals are captured by reference and outlive it.
        return [&, path, load, done] {
            ++version;
            // Counted before the load starts. `done` already holds at that moment, so without a
            // new request to wait for, the wait would end before anything had happened.
            const qsizetype asked = backend.requestsTo("GET", path).size();
            load();
            waitUntil([&] { return backend.requestsTo("GET", path).size() > asked && done(); });
            // The place is checked only when everything has stopped moving, as a running animation
            // could still shift the rows.
            settleAnimations();
        };
    };
    // One list and the ways to reload it: a search, once its quiet time has passed, a refresh, and
    // the next page.
    struct Kind {
        const char *name;
        std::function<QWidget *()> open;
        QString path;
        int debounceMs;
        std::function<QCoro::Task<void>()> refresh;
        std::function<QCoro::Task<void>()> nextPage;
    };
    const QList<Kind> kinds{
        {"companies", [] { return new CompaniesTabContent; }, u"/companies/"_s, CompaniesController::kSearchDebounceMs,
         [] { return CompaniesController::findOrPut().refreshCompanies(); },
         [] { return CompaniesController::findOrPut().fetchCompanies(true); }},
        {"my companies", [] { return new MyCompaniesTabContent; }, u"/companies/"_s,
         MyCompaniesController::kSearchDebounceMs, [] { return MyCompaniesController::findOrPut().refreshMyCompanies(); },
         [] { return MyCompaniesController::findOrPut().fetchMyCompanies(true); }},
        {"master companies", [] { return new MasterCompanyScreen; }, u"/mastercompanies/"_s,
         MasterCompanyController::kSearchDebounceMs,
         [] { return MasterCompanyController::findOrPut().refreshMasterCompany(); },
         [] { return MasterCompanyController::findOrPut().fetchMasterCompany(true); }},
    };
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.name);
        QWidget host;
        QWidget *page = kind.open();
        CompanyRowsView *view = showRows(host, page, 700);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitUntil([&] { return view->rows().size() == 20; }));
        QLineEdit *field = view->searchBar()->lineEdit();
        // The rows are back when the list state is shown and no further page is still loading.
        const auto listed = [view] {
            return view->shownState() == u"list"_s
                   && view->refreshState()->loadState() != RefreshController::LoadState::Loading;
        };
        // The text typed here stays in the field for the two checks after it, so the refresh and
        // the next page run with the search still set.
        EXPECT_TRUE(keepsPlace({.page = page, .field = field, .typed = u"Co"_s,
                                .reload = answered(kind.path, [&] { clock.step(kind.debounceMs); }, listed)}))
            << "a search";
        EXPECT_TRUE(keepsPlace({.page = page, .field = field,
                                .reload = answered(kind.path, [&] { runTask(kind.refresh()); }, listed)}))
            << "a refresh";
        EXPECT_TRUE(keepsPlace({.page = page, .field = field,
                                .reload = answered(kind.path, [&] { runTask(kind.nextPage()); }, listed)}))
            << "the next page";
    }

    // The saved lists tab.
    const auto listsPage = [&](const loopback::RecordedRequest &) {
        // Only the first list's name changes between versions, which is enough to make the answer
        // differ while the other rows stay as they are.
        QJsonArray results;
        for (int i = 1; i <= 20; ++i)
            results.append(QJsonObject{{u"id"_s, i},
                                       {u"list_name"_s, i == 1 ? u"List 1 v%1"_s.arg(version) : u"List %1"_s.arg(i)},
                                       {u"name"_s, i == 1 ? u"List 1 v%1"_s.arg(version) : u"List %1"_s.arg(i)},
                                       {u"record_count"_s, i}});
        return Answer::json(QJsonObject{{u"count"_s, 20}, {u"results"_s, results}, {u"next"_s, QJsonValue()}});
    };
    backend.handle("GET", u"/lists/"_s, listsPage);
    {
        QWidget host;
        auto *lists = new CompanyListTabContent;
        // Used here only to size and show the host; the rows are read from the tab itself, so the
        // returned view is not needed.
        showRows(host, lists, 700);
        ASSERT_TRUE(waitUntil([&] { return lists->rows().size() == 20; }));
        EXPECT_TRUE(keepsPlace({.page = lists, .field = lists->searchBar()->lineEdit(), .typed = u"Li"_s,
                                .reload = answered(u"/lists/"_s, [&] {
                                    runTask(CompanyListController::findOrPut().refreshCompanyLists());
                                }, [&] { return !CompanyListController::findOrPut().isLoading(); })}))
            << "the saved lists";
    }

    // One saved list's records.
    const auto records = [&](const loopback::RecordedRequest &) {
        // Thirty records are more than the 600 high page can show, so there is a scroll position
        // to keep.
        QJsonArray rows;
        for (int id = 1; id <= 30; ++id)
            rows.append(QJsonObject{{u"id"_s, id},
                                    {u"object_id"_s, 100 + id},
                                    {u"record_data"_s, QJsonObject{{u"id"_s, 100 + id},
                                                                   {u"company_name"_s, id == 1 ? u"Acme v%1"_s.arg(version)
                                                                                               : u"Company %1"_s.arg(id)}}}});
        return Answer::json(QJsonObject{{u"id"_s, 4}, {u"list_name"_s, u"Key"_s}, {u"list_records"_s, rows}});
    };
    backend.handle("GET", u"/lists/4/"_s, records);
    {
        CompanyListDetailScreen detail(QVariantMap{{u"id"_s, 4}});
        detail.resize(400, 600);
        detail.show();
        ASSERT_TRUE(waitUntil([&] { return detail.shownState() == u"list"_s; }));
        // No search field is given here, so this one is about the place in the records alone.
        EXPECT_TRUE(keepsPlace({.page = &detail, .reload = answered(u"/lists/4/"_s, [&] {
                                    runTask(detail.controller()->refreshCompanyListDetail());
                                }, [&] { return !detail.controller()->isLoading(); })}))
            << "a saved list's records";
    }

    // The page with the tabs, on its first tab.
    registerCompaniesFeature();
    {
        CompanyScreen page;
        page.resize(400, 760);
        page.show();
        auto *tab = page.findChild<CompanyTab *>();
        ASSERT_NE(tab, nullptr);
        auto *companies = qobject_cast<CompaniesTabContent *>(tab->currentBody());
        ASSERT_NE(companies, nullptr);
        // At least 20 and not exactly 20: the controller is the one used in the loop above and may
        // still hold the next page it loaded there.
        ASSERT_TRUE(waitUntil([&] { return companies->rows().size() >= 20; }));
        EXPECT_TRUE(keepsPlace({.page = &page, .field = companies->searchBar()->lineEdit(), .typed = u"Co"_s,
                                .reload = answered(u"/companies/"_s, [&] {
                                    runTask(CompaniesController::findOrPut().refreshCompanies());
                                }, [&] { return !CompaniesController::findOrPut().isLoading(); })}))
            << "the companies page";
    }
    // Clears the static registration made for the last part, so later tests start without it.
    CompanyTab::clearLists();
}

// The filter form keeps what is typed and where it is scrolled while it
// refills: an apply shows its spinner, a range moved shows its bounds.
TEST_F(CompanySmallScreensTest, TheFilterFormKeepsTheReadersPlaceWhileItRefills)
{
    // Both reloads change a value on the controller and send nothing, so their effect on the form
    // is there at once and no answer has to be waited for.
    CompaniesController &companies = startCompanies();
    QWidget window;
    // The low window makes the form scroll, which gives the check a scroll position as well as the
    // typed text to watch.
    CompanyFilter *form = showFilterForm(window, 500, false);
    auto *name = form->findChild<AppTextField *>(u"Company Name"_s);
    ASSERT_TRUE(name);
    EXPECT_TRUE(keepsPlace({.page = form, .field = name->editor(), .typed = u"Acme"_s,
                            .reload = [&] { companies.isFiltering.set(true); }}))
        << "an apply running";
    // The apply is ended first, so the second check starts from the form with its label and not
    // its spinner.
    companies.isFiltering.set(false);
    EXPECT_TRUE(keepsPlace({.page = form, .field = name->editor(), .typed = u" Co"_s,
                            .reload = [&] { companies.updateRange({120, 9000}); }}))
        << "a range moved";
}
