// The company pickers of the deal and contact forms over the companies the
// companies feature loads: the names offered, the messages without them, and
// the deal body carrying the picked company.

#include "tests/app/companies/companies_fixture.h"
#include "tests/app/deals/deals_fixture.h"

#include "app/companies/companies_feature.h"
#include "app/contact_screens/add_contact_screen.h"
#include "app/contacts/add_contact_controller.h"
#include "app/deals/mobile/add_deal_screen.h"
#include "app/deals/page/add_deal_screen_desktop.h"
#include "app/home/controller/company_picker_source.h"
#include "app/home/controller/home_neighbours.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/screen_shots.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Drives the company pickers of the desktop deal form, the small deal and contact forms and the
// lead form's company loader. SetUp answers the deal options, installs the picker source, prepares
// a window that can hold overlays and starts the deals; the tests then choose what "/companies/"
// answers before they load or open a form. TearDown destroys the window first, then blanks the
// shared CompanyPickerSource and HomeNeighbours, so that the next test does not inherit this one's
// hooks.
class CompanyPickersTest : public DealsTest
{
protected:
    void SetUp() override
    {
        DealsTest::SetUp();
        // The five option lists offer the same single choice, so "Won" can be set for the deal's
        // other choices when the save test fills the form.
        for (const char *path : {"/deals/deal_stage/", "/deals/pipeline/", "/deals/priority/", "/deals/type/",
                                 "/deals/referral_source/"})
            backend.answer("GET", QString::fromLatin1(path), Answer::json(QJsonArray{dealOption(u"won"_s, u"Won"_s, 1)}));
        backend.answer("GET", u"/business/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
        installCompanyPickerSource();
        window = std::make_unique<QWidget>();
        window->resize(1280, 860);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        platform::OverlayHost::install(window.get());
        window->show();
        startDeals();
    }
    void TearDown() override
    {
        window.reset();
        CompanyPickerSource::current() = {};
        HomeNeighbours::current() = {};
        DealsTest::TearDown();
    }
    DealsController &deals() { return platform::Locator::instance().find<DealsController>(); }
    void answerCompanies(const QList<QJsonObject> &rows)
    {
        backend.answer("GET", u"/companies/"_s, Answer::json(companiesPage(rows, int(rows.size()))));
    }
    void shot(const QString &name)
    {
        saveShot(*window, u"companies"_s, name);
    }
    // Gives an empty string when no bar is there. Bars stay children of the window until deleted,
    // so a test that reads several messages in turn must remove the old ones.
    QString lastSnack() const
    {
        const auto bars = window->findChildren<PlainSnackBar *>();
        return bars.isEmpty() ? QString() : bars.last()->message();
    }
    std::unique_ptr<QWidget> window;
};

TEST_F(CompanyPickersTest, DesktopFormOffersTheLoadedNamesAndSendsThePickedOne)
{
    // The rows hold a padded name, an exact repeat (2 and 4), a name that differs by case alone
    // (3) and a blank one, so five rows leave three names.
    answerCompanies({companyRow(1, u"  zeta labs "_s), companyRow(2, u"Acme"_s), companyRow(3, u"acme"_s),
                     companyRow(4, u"Acme"_s), companyRow(5, u"  "_s)});
    auto *page = new AddDealScreenDesktop;
    window->layout()->addWidget(page);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    SearchableDropdownBox *box = page->companyField();
    // The page hands the field out as its base type; items() needs the picker type. The cast is
    // unchecked and relies on the page making a DrawerPickerField<QString>.
    auto *company = static_cast<DrawerPickerField<QString> *>(box);
    ASSERT_TRUE(waitUntil([&] { return !company->items().isEmpty(); }));
    // Trimmed, blank and repeated names dropped, sorted ignoring case.
    EXPECT_EQ(company->items(), (QStringList{u"Acme"_s, u"acme"_s, u"zeta labs"_s}));
    // Names arriving choose nothing: the box goes on showing its prompt.
    EXPECT_EQ(box->shownText(), u"Type to search for companies"_s);

    box->open();
    ASSERT_TRUE(box->panel());
    box->panel()->setQuery(u"zeta"_s);
    EXPECT_EQ(box->panel()->shownLabels(), (QStringList{u"zeta labs"_s}));
    shot(u"add_deal_company_panel"_s);
    // The index counts the rows left by the query, so row 0 is "zeta labs" although that name is
    // third in the full list.
    box->panel()->pickShownRow(0);
    EXPECT_EQ(deals().selectedCompany(), std::optional<QString>(u"zeta labs"_s));
    EXPECT_EQ(box->shownText(), u"zeta labs"_s);

    backend.answer("POST", u"/deals/"_s, Answer::json(dealRow(90), 201));
    page->nameField()->setText(u"Renewal"_s);
    for (auto *value : {&deals().selectedDealOwner, &deals().selectedDealStage, &deals().selectedPipeline,
                        &deals().selectedPriority, &deals().selectedDealType, &deals().selectedReferralSource})
        value->set(u"Won"_s);
    deals().closedDateController.set(u"01-02-2026"_s);
    shot(u"add_deal_company"_s);
    runTask(page->save());
    const auto posts = backend.requestsTo("POST", u"/deals/"_s);
    ASSERT_EQ(posts.size(), 1);
    const QJsonObject body = posts.first().jsonObject();
    EXPECT_EQ(body.value(u"company"_s), u"zeta labs"_s);
    // The form picks by name, so the id goes out as an empty string rather than being left out.
    EXPECT_EQ(body.value(u"company_id"_s), u""_s);
}

TEST_F(CompanyPickersTest, DesktopFormWithoutCompaniesCannotBeOpened)
{
    answerCompanies({});
    // Set before the page is built, because it is the page's start that has to drop the old
    // choice.
    deals().selectedCompany.set(u"Gone Inc"_s);
    auto *page = new AddDealScreenDesktop;
    window->layout()->addWidget(page);
    // Both halves are needed: a controller that is not loading may simply not have asked yet, and
    // a request sent may still await its answer.
    ASSERT_TRUE(waitUntil([&] {
        return !backend.requestsTo("GET", u"/companies/"_s).isEmpty() && !CompaniesController::findOrPut().isLoading();
    }));
    EXPECT_FALSE(page->companyField()->isInteractive());
    EXPECT_EQ(page->companyField()->shownText(), u"Type to search for companies"_s);
    // The form starts over: nothing is sent for a company chosen earlier.
    EXPECT_FALSE(deals().selectedCompany().has_value());
}

// The pickers tell a failed company load from an empty one by the load's
// own failure: another outcome written to the controller's message line
// afterwards (a refused add to a list) does not turn it into "none".
TEST_F(CompanyPickersTest, AFailedCompanyLoadStaysFailedWhateverTheMessageLineSaysLater)
{
    backend.answer("GET", u"/companies/"_s, Answer::detail(500, u"x"_s));
    CompaniesController &companies = CompaniesController::findOrPut();
    runTask(companies.goToPage(1));
    EXPECT_FALSE(CompanyPickerSource::current().state().error.isEmpty());
    // Written straight to the controller, without a request, so the load's own outcome is
    // unchanged when the source is asked again.
    companies.errorMessage.set(u"Failed to add companies to list"_s);
    EXPECT_FALSE(CompanyPickerSource::current().state().error.isEmpty());
    // A load that works clears it.
    answerCompanies({companyRow(1, u"Acme"_s)});
    runTask(companies.goToPage(1));
    EXPECT_TRUE(CompanyPickerSource::current().state().error.isEmpty());
}

TEST_F(CompanyPickersTest, PagedPickersLoadThroughTheCompaniesController)
{
    answerCompanies({companyRow(21, u"Acme & Co"_s)});
    const LoadResult<QList<QJsonObject>> loaded = runTask(CompanyPickerSource::current().page(2, u"acme & co"_s));
    ASSERT_TRUE(loaded.ok());
    const QList<QJsonObject> page = loaded.value();
    ASSERT_EQ(page.size(), 1);
    EXPECT_EQ(page.first().value(u"id"_s).toInteger(), 21);
    // The controller may send requests of its own besides the picker's, so every query is gathered
    // and the expected one looked for among them.
    QStringList queries;
    for (const auto &request : backend.requestsTo("GET", u"/companies/"_s))
        queries.append(request.rawQuery);
    // The "&" of the name must travel as %26; sent bare, it would end the search at "acme " and
    // begin another parameter.
    EXPECT_TRUE(queries.contains(u"page=2&page_size=20&search=acme%20%26%20co&ordering=-createdAt&all=false"_s))
        << queries.join(u" | "_s).toStdString();
}

// The lead form reads the companies once: a first page still loading is
// waited for, not read as no companies.
TEST_F(CompanyPickersTest, TheLeadFormsCompaniesWaitForARunningLoad)
{
    registerCompaniesFeature();
    answerCompanies({companyRow(3, u"Gamma"_s)});
    CompaniesController &companies = CompaniesController::findOrPut();
    // Without a load still running here the test would prove nothing about waiting. The answer is
    // registered first because creating the controller starts that load.
    ASSERT_TRUE(companies.isLoading());
    const auto loaded = runTask(HomeNeighbours::current().loadedCompanies());
    EXPECT_EQ(loaded, (QList<std::pair<qint64, QString>>{{3, u"Gamma"_s}}));
}

// The small-screen deal and contact forms' company action: a message for
// each way the list can be missing, else the sheet over the names, sorted
// ignoring case; the pick is what the form keeps.
TEST_F(CompanyPickersTest, SmallFormsCompanyAction)
{
    struct Case {
        const char *what;
        Answer answer;
        QString message; // empty: the sheet opens
    };
    const QList<Case> cases{
        {"failed load", Answer::json(QJsonObject{{u"detail"_s, u"boom"_s}}, 500), u"Failed to load companies"_s},
        {"no companies", Answer::json(companiesPage({}, 0)), u"No companies found"_s},
        {"blank names only", Answer::json(companiesPage({companyRow(1, u" "_s)}, 1)), u"No companies found"_s},
        {"companies", Answer::json(companiesPage({companyRow(7, u"Beta"_s), companyRow(8, u"alpha"_s)}, 2)), {}},
    };
    // Lets the loop treat both forms alike: open builds the page, pick starts its company action
    // and picked turns what the form keeps into one text to compare.
    struct Form {
        const char *what;
        std::function<QWidget *()> open;
        std::function<QCoro::Task<void>(QWidget *)> pick;
        std::function<QString(QWidget *)> picked; // name and, where kept, id
    };
    const QList<Form> forms{
        {"deal", [&] { return new AddDealScreen({}, window.get()); },
         [](QWidget *page) { return static_cast<AddDealScreen *>(page)->pickCompany(); },
         [this](QWidget *page) {
             return deals().selectedCompany().value_or(QString()) + u" / "_s
                 + static_cast<AddDealScreen *>(page)->picker(u"Company"_s)->shownText();
         }},
        {"contact", [&] { return new AddContactScreen({}, window.get()); },
         [](QWidget *page) { return static_cast<AddContactScreen *>(page)->pickCompany(); },
         [](QWidget *page) {
             const AddContactController *form = static_cast<AddContactScreen *>(page)->controller();
             return form->selectedCompany().value_or(QString()) + u" / #"_s
                 + QString::number(form->selectedCompanyId().value_or(0));
         }},
    };
    // In step with forms. Row 1 of the sorted sheet is "Beta", company 7: the deal form is read as
    // name and shown text, the contact form as name and id.
    const QStringList expected{u"Beta / Beta"_s, u"Beta / #7"_s};
    for (qsizetype f = 0; f < forms.size(); ++f) {
        const Form &form = forms.at(f);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(form.what) + ": " + c.what);
            // Dropping the controller makes findOrPut build a new one, which loads this case's
            // answer; a kept one would still hold the companies of the case before.
            platform::Locator::instance().remove<CompaniesController>();
            backend.answer("GET", u"/companies/"_s, c.answer);
            // As the home binding leaves it: registered, its first load over.
            CompaniesController &companies = CompaniesController::findOrPut();
            ASSERT_TRUE(waitUntil([&] { return !companies.isLoading(); }));
            QWidget *page = form.open();
            page->resize(420, 860);
            page->show();
            // Started but not yet waited for: when the sheet opens, the task ends after a row is
            // clicked, so waiting here would block the click it needs.
            auto picking = form.pick(page);
            if (!c.message.isEmpty()) {
                runTask(std::move(picking));
                EXPECT_EQ(lastSnack(), c.message);
            } else {
                PickListSheet *sheet = nullptr;
                ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<PickListSheet *>()) != nullptr; }));
                EXPECT_EQ(sheet->shownLabels(), (QStringList{u"alpha"_s, u"Beta"_s}));
                QTest::mouseClick(sheet->row(1), Qt::LeftButton);
                runTask(std::move(picking));
                EXPECT_EQ(form.picked(page), expected.at(f));
            }
            // Old bars go before the next round, otherwise lastSnack could read a message left by
            // an earlier case.
            qDeleteAll(window->findChildren<PlainSnackBar *>());
            delete page;
        }
    }
}

} // namespace
