// The desktop company filter drawers: the option and label helpers, and a
// drawer's rows writing the controller so "Apply" sends them and "Clear
// All" takes them back.

#include "tests/support/keeps_place.h"
#include "tests/app/companies/companies_fixture.h"

#include "app/companies/master_company_controller.h"
#include "app/companies/ui/desktop/company_filter_drawers.h"
#include "app/lists/filters/multi_select_picker_dialog.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/ui_kit_settings.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/page_window.h"
#include "tests/support/screen_shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

TEST(CompanyFilterHelpers, OptionsLabelsAndAmounts)
{
    using namespace company_filters;
    // The arguments are the full list, the page and the search text. Matching ignores case: "MAIL"
    // finds "Gmail".
    EXPECT_EQ(staticOptions(sourceNames(), 1, u"MAIL"_s), QStringList{u"Gmail"_s});
    // The text may stand anywhere in a name, and the hits keep the order of sourceNames() instead
    // of being sorted.
    EXPECT_EQ(staticOptions(sourceNames(), 1, u"a"_s),
              (QStringList{u"Apollo"_s, u"KSA"_s, u"Gmail"_s, u"Manual"_s}));
    // Page 1 already holds the whole list, so page 2 is empty.
    EXPECT_EQ(staticOptions(sourceNames(), 2, QString()), QStringList());
    EXPECT_EQ(staticOptions(sourceNames(), 1, QString()), sourceNames());

    // The three shapes are a nested user with an empty email, a nested user with both fields, and
    // a record with the fields at its top level. An empty email drops the bullet as well, leaving
    // just "Ravi".
    const QJsonObject nested{{u"id"_s, 3}, {u"user"_s, QJsonObject{{u"name"_s, u"Ravi"_s}, {u"email"_s, u""_s}}}};
    const QJsonObject nestedMail{{u"user"_s, QJsonObject{{u"name"_s, u"Ravi"_s}, {u"email"_s, u"r@x.io"_s}}}};
    const QJsonObject flat{{u"name"_s, u"Mia"_s}, {u"email"_s, u"m@x.io"_s}};
    EXPECT_EQ(partnerDisplay(nested), u"Ravi"_s);
    EXPECT_EQ(partnerDisplay(nestedMail), u"Ravi • r@x.io"_s);
    EXPECT_EQ(partnerDisplay(flat), u"Mia • m@x.io"_s);

    // Thousands are shortened without decimals and millions with one, so 750000 reads "$750K" and
    // 100000000 reads "$100.0M".
    EXPECT_EQ(dollarFormat(0), u"$0"_s);
    EXPECT_EQ(dollarFormat(750000), u"$750K"_s);
    EXPECT_EQ(dollarFormat(100000000), u"$100.0M"_s);
}

class CompanyFilterDrawerTest : public CompaniesTest
{
};

// Runs one filter round trip: a row changes the controller, apply() sends one list request, and a
// second drawer reads the same controller and clears it with another request.
TEST_F(CompanyFilterDrawerTest, RowsWriteTheControllerApplySendsThemAndClearAllResets)
{
    UiKitSettings::current().assetsDir = QStringLiteral(RIVEVAD_SOURCE_DIR "/assets");
    CompaniesController &companies = startCompanies();
    auto *body = new CompanyFilterBody(CompanyFilterBody::Kind::Companies);
    body->resize(420, 900);
    body->show();
    // row() finds a row by its label, and the cast gives null for a row of another kind, so the
    // ASSERT has to come before the pointer is used.
    auto *employees = qobject_cast<FilterRangeSliderRow *>(body->row(u"Employees"_s));
    ASSERT_NE(employees, nullptr);
    EXPECT_EQ(employees->endText(), u"10K"_s);
    // Emitting the slider's signal stands in for a drag. The controller holds the new range at
    // once, before apply() is called.
    emit employees->slider()->moved(FilterRange{100, 5000});
    EXPECT_EQ(companies.minEmployees(), 100);
    EXPECT_EQ(companies.maxEmployees(), 5000);
    auto *revenue = qobject_cast<FilterRangeSliderRow *>(body->row(u"Annual Revenue"_s));
    ASSERT_NE(revenue, nullptr);
    EXPECT_EQ(revenue->startText(), u"$0"_s);
    EXPECT_EQ(revenue->endText(), u"$100.0M"_s);
    // The source is set on the controller rather than through its row; the events are processed so
    // the drawer can catch up before the picture is taken.
    companies.selectedSources.assignAll({u"Gmail"_s});
    QCoreApplication::processEvents();
    saveShot(*body, u"companies"_s, u"company_filter_drawer"_s);

    // The count before the call is the baseline: one more request means that apply() caused a
    // single reload. Waiting for isLoading() to end as well lets the answer arrive before the
    // state is checked.
    const qsizetype before = listRequests().size();
    [[maybe_unused]] auto applying = body->apply();
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == before + 1 && !companies.isLoading(); }));
    // The filters come before the paging fields. The revenue range was not moved and is left out,
    // although its row shows "$0" to "$100.0M".
    EXPECT_EQ(listRequests().last().rawQuery,
              u"employees=100-5000&source=Gmail&page=1&page_size=20&ordering=-createdAt&all=false&is_master=true"_s);
    // The employee range counts as one applied filter, not one for each end; the source is the
    // second.
    EXPECT_EQ(companies.appliedFilters.size(), 2);

    companies.companyNameFilter.set(u"Acme"_s);
    auto *again = new CompanyFilterBody(CompanyFilterBody::Kind::Companies);
    // This drawer is lower than the first so that its rows overflow and the scroll bar gets a
    // range to test with.
    again->resize(420, 400);
    again->show();
    // A reopened drawer shows what was set.
    auto *shownEmployees = qobject_cast<FilterRangeSliderRow *>(again->row(u"Employees"_s));
    EXPECT_EQ(shownEmployees->startText(), u"100"_s);
    auto *name = qobject_cast<FilterTextRow *>(again->row(u"Company Name"_s));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->lineEdit()->text(), u"Acme"_s);
    QScrollBar *bar = again->findChild<QScrollArea *>()->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; })) << "the drawer has nothing to scroll";
    bar->setValue(bar->maximum() / 2);
    // The position is read back from the bar, so the later comparison uses the value it really
    // took.
    const int place = bar->value();
    [[maybe_unused]] auto clearing = again->clear();
    // Clearing reloads the list too, hence the second request since the baseline.
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == before + 2 && !companies.isLoading(); }));
    EXPECT_EQ(companies.maxEmployees(), CompaniesController::kMaxEmployees);
    EXPECT_TRUE(companies.appliedFilters.isEmpty());
    // With no filters the query starts directly with "&page=1", and "is_master=true" from the
    // filtered request is gone.
    EXPECT_EQ(listRequests().last().rawQuery, u"&page=1&page_size=20&ordering=-createdAt&all=false"_s);
    // The emptied rows are the ones the drawer had, where it was scrolled.
    QCoreApplication::processEvents();
    // This compares pointers: clearing must reset the existing widgets. Rebuilding them would
    // leave the pointers taken earlier dangling and could lose the scroll position checked below.
    EXPECT_EQ(again->row(u"Employees"_s), shownEmployees);
    EXPECT_EQ(shownEmployees->startText(), u"0"_s);
    EXPECT_EQ(again->row(u"Company Name"_s), name);
    EXPECT_TRUE(name->lineEdit()->text().isEmpty());
    EXPECT_EQ(bar->value(), place);
    delete again;
}

// The country list arriving while the user types keeps every row, the text
// and the focus, and fills the country row. A drawer left open after its
// controller went writes, sends and clears nothing.
TEST_F(CompanyFilterDrawerTest, TheRowsStayAsTheCountriesArriveAndOutliveTheController)
{
    startCompanies();
    auto &countries = platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
    auto *body = new CompanyFilterBody(CompanyFilterBody::Kind::Companies);
    body->show();
    // Qt reports a focus widget only within the active window, so the drawer is activated before
    // the field takes focus.
    QApplication::setActiveWindow(body);
    auto *name = qobject_cast<FilterTextRow *>(body->row(u"Company Name"_s));
    ASSERT_TRUE(name);
    name->lineEdit()->setFocus();
    QTest::keyClicks(name->lineEdit(), u"Acme"_s);
    // Assigning the list stands in for the server's answer, arriving after "Acme" was typed.
    countries.countries.assignAll({u"India"_s, u"Japan"_s});
    EXPECT_EQ(body->row(u"Company Name"_s), name);
    EXPECT_EQ(name->lineEdit()->text(), u"Acme"_s);
    EXPECT_EQ(QApplication::focusWidget(), name->lineEdit());
    auto *country = qobject_cast<FilterChoiceRow *>(body->row(u"Country"_s));
    ASSERT_TRUE(country);
    // Two countries give two entries, so the box holds no extra entry for "nothing chosen".
    EXPECT_EQ(country->comboBox()->count(), 2);
    // This checks the other direction: a value set on the controller shows up in the row.
    CompaniesController::findOrPut().selectedCountry.set(u"Japan"_s);
    EXPECT_EQ(country->shownChoice(), u"Japan"_s);
    // Another list of countries keeps the rows where they are read.
    body->resize(420, 260);
    // The lower drawer gives the helper something to scroll. The reload counts as landed once the
    // country box holds three entries, which shows that the new list reached the row.
    EXPECT_TRUE(keepsPlace({.page = body, .field = name->lineEdit(), .typed = u" Co"_s,
                            .reload = [&] { countries.countries.assignAll({u"India"_s, u"Japan"_s, u"Chile"_s}); },
                            .landed = [&] { return country->comboBox()->count() == 3; }}));

    ASSERT_TRUE(platform::Locator::instance().remove<CompaniesController>());
    // Delivers pending deleteLater() calls now, so that whatever the removal deferred is destroyed
    // before the rows are used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qsizetype before = listRequests().size();
    // The rows reach the controller's fields through their guards: a new
    // country list, a country chosen or a name typed now write nothing.
    countries.countries.assignAll({u"India"_s, u"Japan"_s, u"Peru"_s});
    // The country row still fills, because its options come from CountryController, which stays
    // registered; only CompaniesController was removed.
    EXPECT_EQ(country->comboBox()->count(), 3);
    country->comboBox()->setCurrentIndex(2);
    QTest::keyClicks(name->lineEdit(), u" Ltd"_s);
    // A multi-choice row reads its list only while the list lives: a tap
    // opens no picker over it.
    auto *industry = qobject_cast<FilterPickerBox *>(body->row(u"Industry"_s));
    ASSERT_TRUE(industry);
    QTest::mouseClick(industry->box(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(body->window()->findChild<MultiSelectPickerPanel *>(), nullptr);
    // runTask sees each task through to its end, so the unchanged request count below means
    // nothing was sent, not that a request is still on its way.
    runTask(body->clear());
    runTask(body->apply());
    EXPECT_EQ(listRequests().size(), before);
    delete body;
}

// The drawer's business filter holds names while the request carries ids: "Acme Biz" is picked and
// business_id=5 is sent.
TEST_F(CompanyFilterDrawerTest, MasterDrawerSendsBusinessesByTheirIdsAndTheRevenueItsChipNames)
{
    // Replaces the fixture's empty business list. It has to be registered before findOrPut()
    // creates the controller, whose start-up load reads it.
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 5},
                                                                                  {u"business_name"_s, u"Acme Biz"_s}}}}}));
    backend.answer("GET", u"/mastercompanies/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}, {u"next"_s, QJsonValue()}}));
    CompaniesController &companies = CompaniesController::findOrPut();
    // The business must have arrived before the filter is applied, as its id is known only from
    // this answer.
    ASSERT_TRUE(waitUntil([&] { return companies.businessNames.size() == 1; }));
    MasterCompanyController &master = MasterCompanyController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !master.isLoading(); }));
    auto *body = new CompanyFilterBody(CompanyFilterBody::Kind::Master);
    body->show();
    EXPECT_NE(body->row(u"Business"_s), nullptr);
    auto *revenue = qobject_cast<FilterRangeSliderRow *>(body->row(u"Annual Revenue"_s));
    ASSERT_NE(revenue, nullptr);
    EXPECT_EQ(revenue->endText(), u"$100.0M"_s);
    emit revenue->slider()->moved(FilterRange{1000000, 50000000});
    EXPECT_EQ(master.minRevenue(), 1000000);
    EXPECT_EQ(master.maxRevenue(), 50000000);
    master.selectedBusinessNames.assignAll({u"Acme Biz"_s});
    // Counts are taken afresh on each call, so the same lambda serves as baseline and as
    // condition.
    const auto masterRequests = [&] { return backend.requestsTo("GET", u"/mastercompanies/"_s); };
    const qsizetype before = masterRequests().size();
    [[maybe_unused]] auto applying = body->apply();
    ASSERT_TRUE(waitUntil([&] { return masterRequests().size() == before + 1; }));
    // Only the end of the query is compared, which leaves the paging fields before it free; the
    // business comes before the revenue.
    EXPECT_TRUE(masterRequests().last().rawQuery.endsWith(u"&business_id=5&annual_revenue=1000000-50000000"_s))
        << masterRequests().last().rawQuery.toStdString();
    ASSERT_EQ(master.appliedFilters.size(), 2);
    EXPECT_EQ(master.appliedFilters.at(1).key, u"revenue"_s);
    // The chip shows the plain numbers, not the short dollar form of the slider's ends.
    EXPECT_EQ(master.appliedFilters.at(1).label, u"1000000 - 50000000"_s);
    // Its chip taken off, the range is whole again and no longer sent.
    master.removeAppliedFilter(u"revenue"_s, {});
    EXPECT_EQ(master.maxRevenue(), MasterCompanyController::kMaxRevenue);
    EXPECT_EQ(master.appliedFilters.size(), 1);
    // The parameters are asked for directly, so the check does not depend on a further request.
    EXPECT_FALSE(master.buildFilterParams().contains(u"annual_revenue"_s));
    delete body;
}

// A partner record as "/partners/" lists it: the user's id and name nested.
QJsonObject masterPickerPartner(int id, const QString &name)
{
    // The user's id is the record's plus 500, so the two cannot be confused: partner 90 has user
    // id 590, and a filter that sent 90 would be caught.
    return QJsonObject{{u"id"_s, id}, {u"user"_s, QJsonObject{{u"id"_s, 500 + id}, {u"name"_s, name}}}};
}

// Adds a page window and a paged partner answer to the company fixture. The answers are registered
// after the base SetUp and before a test creates MasterCompanyController.
class MasterPickerTest : public CompaniesTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        CompaniesTest::SetUp();
        UiKitSettings::current().assetsDir = QStringLiteral(RIVEVAD_SOURCE_DIR "/assets");
        // Page 1 holds 20 partners, page 2 one more; a search finds one.
        backend.handle("GET", u"/partners/"_s, [](const RecordedRequest &request) {
            QJsonArray results;
            // The search is tested first because a search request also carries page=1 and would
            // otherwise get the 20 partners.
            if (!request.queryValue(u"search"_s).isEmpty())
                results.append(masterPickerPartner(90, u"Ann & Bo"_s));
            else if (request.queryValue(u"page"_s) == u"1"_s)
                for (int i = 1; i <= 20; ++i)
                    results.append(masterPickerPartner(i, u"Partner %1"_s.arg(i)));
            else
                results.append(masterPickerPartner(21, u"Partner 21"_s));
            return Answer::json(QJsonObject{{u"count"_s, 21}, {u"results"_s, results}});
        });
        backend.answer("GET", u"/mastercompanies/"_s, Answer::json(companiesPage({}, 0)));
        openPageWindow(QSize(1280, 720));
    }

    void TearDown() override
    {
        // The window closes first, so that the widgets in it go while the controllers they use are
        // still registered.
        closePageWindow();
        CompaniesTest::TearDown();
    }

    QList<RecordedRequest> partnerPages() const { return backend.requestsTo("GET", u"/partners/"_s); }
};

// "Created By" and "Updated By" of the master drawer offer the partners,
// 20 a page (the next as the dialog scrolls to its end, the typed text as
// "&search="), and a pick filters the list by the partner's user id.
TEST_F(MasterPickerTest, CreatedAndUpdatedByPageThroughThePartners)
{
    MasterCompanyController &master = MasterCompanyController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !master.isLoading(); }));
    auto *body = show(new CompanyFilterBody(CompanyFilterBody::Kind::Master));
    for (const QString &label : {u"Created By"_s, u"Updated By"_s}) {
        SCOPED_TRACE(label.toStdString());
        auto *row = qobject_cast<FilterPickerBox *>(body->row(label));
        ASSERT_NE(row, nullptr);
        // Requests pile up over both passes of the loop, so each pass takes its own baseline.
        const qsizetype before = partnerPages().size();
        QTest::mouseClick(row->box(), Qt::LeftButton);
        MultiSelectPickerPanel *panel = waitForVisible<MultiSelectPickerPanel>();
        ASSERT_NE(panel, nullptr);
        // The request is recorded before its answer is shown, so the count alone would be too
        // early for reading the labels.
        ASSERT_TRUE(waitUntil([&] { return partnerPages().size() == before + 1 && !panel->isLoading(); }));
        EXPECT_EQ(partnerPages().last().rawQuery, u"user_group=Partner&all=false&page_size=20&page=1"_s);
        ASSERT_EQ(panel->shownLabels().size(), 20);
        EXPECT_EQ(panel->shownLabels().first(), u"Partner 1"_s); // the user's name

        QScrollBar *bar = panel->list()->verticalScrollBar();
        // Without a range to scroll, setting the maximum would change nothing and the next page
        // would not be asked for.
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
        ASSERT_TRUE(waitUntil([&] { return partnerPages().size() == before + 2 && !panel->isLoading(); }));
        EXPECT_EQ(partnerPages().last().rawQuery, u"user_group=Partner&all=false&page_size=20&page=2"_s);
        EXPECT_EQ(panel->shownLabels().last(), u"Partner 21"_s);

        // The ampersand tests the encoding: sent raw it would end the search value, so it must
        // arrive as "%26". The new text also starts again at page 1 after page 2 was loaded.
        panel->searchField()->setText(u"ann & b"_s);
        ASSERT_TRUE(waitUntil([&] { return panel->shownLabels() == QStringList{u"Ann & Bo"_s} && !panel->isLoading(); }));
        EXPECT_EQ(partnerPages().last().rawQuery, u"user_group=Partner&all=false&page_size=20&page=1&search=ann%20%26%20b"_s);
        // The dialog's rows are keyed by the partner record's id, 90, while the filter later sends
        // the user's id.
        QTest::mouseClick(panel->rowFor(u"90"_s), Qt::LeftButton);
        QTest::mouseClick(panel->doneButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return row->shownText() == u"Ann & Bo"_s; }));
        // The panel must be gone before the next pass, or waitForVisible could find the old one.
        ASSERT_TRUE(waitUntil([&] { return !window->findChild<MultiSelectPickerPanel *>(); }));
    }
    EXPECT_TRUE(backend.requestsTo("GET", u"/partners/get-all-partners/"_s).isEmpty()) << "the other group of users";

    const qsizetype loads = backend.requestsTo("GET", u"/mastercompanies/"_s).size();
    [[maybe_unused]] auto applying = body->apply();
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", u"/mastercompanies/"_s).size() == loads + 1; }));
    // Both rows picked partner 90, so both parameters carry 500 + 90 = 590.
    EXPECT_TRUE(backend.requestsTo("GET", u"/mastercompanies/"_s).last().rawQuery.endsWith(
        u"&created_by=590&updated_by=590"_s));

    // A refused page fails, with the server's reason.
    backend.answer("GET", u"/partners/"_s, Answer::detail(500, u"x"_s));
    // The controller is called directly here, without a picker, and the detail text of the 500
    // answer comes back as the task's failure.
    EXPECT_EQ(runTask(master.fetchPartners(1, QString())).failure(), u"x"_s);
}


// The Industry and Business pickers show a failed load of their options as
// the picker's failure with Retry, never as no options; Retry loads again.
TEST_F(MasterPickerTest, IndustryAndBusinessShowAFailedLoadWithRetry)
{
    CompaniesController &companies = CompaniesController::findOrPut();
    // The start-up loads end on the fixture's empty answers first, so the failures below come from
    // the pickers' own loads.
    ASSERT_TRUE(waitUntil([&] { return !companies.isLoading(); }));
    bool fail = true;
    // The handlers read the flag by reference at each request, so the test can switch between
    // failure and success without registering them again. Plain list requests to this path keep
    // succeeding.
    backend.handle("GET", u"/companies/"_s, [&fail](const RecordedRequest &request) {
        if (request.queryValue(u"distinct_field"_s) == u"industry")
            return fail ? Answer::detail(500, u"industries down"_s) : Answer::json(QJsonArray{u"Tech"_s, u"Retail"_s});
        return Answer::json(companiesPage({}, 0));
    });
    backend.handle("GET", u"/business/"_s, [&fail](const RecordedRequest &) {
        return fail ? Answer::detail(500, u"businesses down"_s)
                    : Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"business_name"_s, u"Acme Biz"_s}}}}});
    });
    auto *body = show(new CompanyFilterBody(CompanyFilterBody::Kind::Companies));
    // One pass of the loop: the row's label, the server's reason, and the labels expected after
    // Retry. The industries are sent as Tech, Retail and expected as Retail, Tech, so the picker
    // shows them sorted.
    struct Case {
        QString row, reason;
        QStringList shown;
    };
    for (const Case &c : {Case{u"Industry"_s, u"industries down"_s, {u"Retail"_s, u"Tech"_s}},
                          Case{u"Business"_s, u"businesses down"_s, {u"Acme Biz"_s}}}) {
        SCOPED_TRACE(c.row.toStdString());
        // The previous pass left the flag false, and this row's first load has to fail again.
        fail = true;
        auto *row = qobject_cast<FilterPickerBox *>(body->row(c.row));
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row->box(), Qt::LeftButton);
        MultiSelectPickerPanel *panel = waitForVisible<MultiSelectPickerPanel>();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !panel->isLoading() && panel->showsLoadFailure(); }));
        EXPECT_FALSE(panel->showsNoOptions());
        EXPECT_EQ(panel->loadFailure(), c.reason);
        if (c.row == u"Industry") {
            // Animations are settled first so that the picture shows the failure in its final
            // state.
            settleAnimations();
            saveShot(*panel->window(), u"companies"_s, u"industry_picker_failed"_s);
        }
        // The flag changes before the click, since the handler decides when the repeated request
        // arrives.
        fail = false;
        QTest::mouseClick(panel->retryButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !panel->isLoading() && panel->shownLabels() == c.shown; }));
        // Cancel leaves the filter unpicked, and the wait keeps this panel from being taken for
        // the next row's.
        QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !window->findChild<MultiSelectPickerPanel *>(); }));
    }
}
