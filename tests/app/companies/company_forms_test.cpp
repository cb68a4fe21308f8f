// The company forms over AddCompanyController: the desktop page's checks
// and create body, an update that sends only what changed, the phone's dial
// code, and the small-screen page's edit mode and checks.

#include "tests/app/companies/companies_fixture.h"
#include "tests/support/stored_fixture.h"

#include "app/companies/add_company_controller.h"
#include "app/companies/ui/desktop/add_new_company_screen_desktop.h"
#include "app/companies/ui/mobile/add_new_company.h"
#include "app/contacts/add_contact_controller.h"
#include "app/core/desktop_nav_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "platform/overlay/overlay_host.h"

#include <QVBoxLayout>
#include "app/ui_kit/country_controller.h"
#include "tests/support/countries.h"
#include "tests/support/form_fields.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/ui_kit_settings.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Adds to CompaniesTest what both company pages need: icon files on disk and a country list served
// by the loopback backend. Tests queue their answers on the backend, drive a page or the shared
// AddCompanyController, and then read back the requests and the messages shown.
class CompanyFormsTest : public CompaniesTest
{
protected:
    // The base set-up runs first because the countries are asked from its backend's address.
    // Replacing the whole method without that call would leave no server to ask.
    void SetUp() override
    {
        CompaniesTest::SetUp();
        UiKitSettings::current().assetsDir = QStringLiteral(RIVEVAD_SOURCE_DIR "/assets");
        CountryController &country = putCountriesAsking(backend.baseUrl());
        // Both values have to arrive before a test starts: later checks expect India as the
        // detected country and 91 as its dial code without waiting again. A timeout here is fatal,
        // so the test body does not run on half-loaded countries.
        ASSERT_TRUE(waitUntil([&] { return !country.dialCode().isEmpty() && !country.countries.isEmpty(); }));
    }

    void show(QWidget *page)
    {
        page->resize(1100, 900);
        page->show();
    }

    static void type(QWidget *page, const QString &name, const QString &text) { typeIntoField(page, name, text); }

    // The desktop page is built from DrawerTextField and the small one from AppTextField, so both
    // types are tried under the same object name.
    static QString error(QWidget *page, const QString &name)
    {
        if (auto *field = page->findChild<DrawerTextField *>(name))
            return field->shownError();
        if (auto *field = page->findChild<AppTextField *>(name))
            return field->shownError();
        // A marker instead of an empty string, because an empty string means "no error shown" and
        // a misspelt field name would then look like a valid field.
        return u"<no field>"_s;
    }
};

// A company under the names the server stores it by, which differ from the names the form sends:
// "company_phone" against "phone", "company_linkedin_url" against "linkedin", "social.facebook"
// against "facebook". The dashed phone, the capital scheme and the null technologies are values
// that would change if the form rebuilt them from its fields.
QJsonObject storedCompanyJson()
{
    QJsonObject json = stored_fixture::record(QJsonObject{
        {u"id"_s, 12},
        {u"company_name"_s, u"Northwind"_s},
        {u"website"_s, u"https://northwind.example"_s},
        {u"company_phone"_s, u"+44 20-7946-0958"_s},
        {u"company_country"_s, u"United Kingdom"_s},
        {u"industry"_s, u"Retail"_s},
        {u"employees"_s, u"40"_s},
        {u"company_linkedin_url"_s, u"HTTPS://linkedin.example/company/northwind"_s},
        {u"social"_s, QJsonObject{{u"facebook"_s, u"https://facebook.example/northwind"_s}}},
        {u"emails"_s, QJsonArray{u"hello@northwind.example"_s}},
        {u"technologies"_s, QJsonValue::Null},
        {u"annual_revenue"_s, stored_fixture::padded()},
    });
    // A company keeps its phone as "company_phone"; "phone" is the key the
    // form sends it under.
    json.remove(u"phone"_s);
    return json;
}

// Goes through StoredRecord so that the model carries the raw record along with its parsed fields;
// the update body is later compared with that raw record.
CompanyDetailsModel storedCompany()
{
    return CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(storedCompanyJson()));
}

} // namespace

// One page goes through a refused save and then a good one, so the second half also shows that the
// errors of the first do not block a corrected form.
TEST_F(CompanyFormsTest, DesktopFormChecksThenCreatesWithTheTypedValuesAndCloses)
{
    auto &nav = platform::Locator::instance().findOrPut<DesktopNavController>(
        [] { return std::make_unique<DesktopNavController>(); });
    // A page underneath gives the form something to close back to; the check for one remaining
    // entry after the save counts on it.
    nav.push(new QWidget, u"Companies"_s);
    // Set before the form is built, since it is the opening of the form that has to clear it.
    AddContactController::findOrPut().setSelectedContactNames({u"Old Name"_s});
    auto *page = new AddNewCompanyScreenDesktop;
    nav.push(page, u"Add New Company"_s);
    show(page);
    AddCompanyController &form = *page->controller();
    EXPECT_TRUE(AddContactController::findOrPut().selectedContactNames.isEmpty()); // an earlier form's names go

    // "info@acme" has no dot after the @, and the name and contact person are still empty, so a
    // single save has to mark three fields at once.
    type(page, u"email"_s, u"info@acme"_s);
    page->save();
    ASSERT_TRUE(waitUntil([&] { return !form.isLoading(); }));
    // The refusal must happen before anything is sent, so the request count matters as much as the
    // messages.
    EXPECT_EQ(backend.countOf("POST", u"/companies/"_s), 0);
    EXPECT_EQ(messages.texts().last(), u"Please fill all required fields"_s);
    EXPECT_EQ(error(page, u"companyName"_s), u"Company name is required"_s);
    EXPECT_EQ(error(page, u"contactPerson"_s), u"Contact person is required"_s);
    EXPECT_EQ(error(page, u"email"_s), u"Enter a valid email"_s);

    // The outer spaces are typed on purpose: the body below carries "Acme" without them.
    type(page, u"companyName"_s, u"  Acme  "_s);
    type(page, u"contactPerson"_s, u"Jane Cooper"_s);
    type(page, u"employees"_s, u"120"_s);
    // Clearing the bad address is enough, as the e-mail is optional and an empty one goes as "".
    type(page, u"email"_s, u""_s);
    type(page, u"website"_s, u"Acme.example"_s);
    type(page, u"linkedin"_s, u"  HTTPS://linkedin.example/acme "_s);
    type(page, u"phone"_s, u"9876543210"_s);
    form.selectedCountry.set(u"India"_s);
    // Queued before the save, so the create finds its 201 answer waiting.
    backend.answer("POST", u"/companies/"_s, Answer::json(QJsonObject{{u"id"_s, 99}}, 201));
    page->save();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/companies/"_s) == 1 && !form.isLoading(); }));
    // Compared as text and not as parsed JSON, which also fixes the key order, the empty strings
    // for untouched fields and the nulls for unset ids. The phone joins the dial code and the
    // digits: 91 and "9876543210" give "+919876543210".
    EXPECT_EQ(QString::fromUtf8(backend.requestsTo("POST", u"/companies/"_s).last().body),
              uR"({"company_name":"Acme","contact_person":"Jane Cooper","employees":"120","email":"",)"
              uR"("phone":"+919876543210","annual_revenue":"","industry":"","technology":"","company_country":"India",)"
              uR"("partner_id":null,"contact_person_id":null,"website":"https://Acme.example",)"
              uR"("linkedin":"HTTPS://linkedin.example/acme"})"_s);
    EXPECT_EQ(messages.texts().last(), u"Company created successfully"_s);
    // Waited for separately, since the page may leave the stack after loading has ended.
    EXPECT_TRUE(waitUntil([&] { return nav.entries.size() == 1; }));

    // The next opening is empty again; the country stays.
    auto *again = new AddNewCompanyScreenDesktop;
    nav.push(again, u"Add New Company"_s);
    EXPECT_TRUE(again->controller()->companyNameController().isEmpty());
    EXPECT_FALSE(again->controller()->editingCompanyId.has_value());
    EXPECT_EQ(again->controller()->selectedCountry(), u"India"_s);
    // With a name selected, the form shows a chip that has its own close icon.
    AddContactController::findOrPut().setSelectedContactNames({u"Jane Cooper"_s});
    EXPECT_NE(test_support::findIcon(again->findChild<QWidget *>(u"contactChip"_s), u"close"_s), nullptr);
    saveShot(*again, u"companies"_s, u"add_company_desktop"_s, QSize(1280, 720));
}

TEST_F(CompanyFormsTest, AnUpdateSendsWhatChangedAndTheRestAsStored)
{
    AddCompanyController &form = AddCompanyController::findOrPut();
    // Starts on another country, so that the United Kingdom found below can only come from the
    // prefill.
    form.phoneCountry.set(u"India"_s);
    form.prefillFromDetailsModel(storedCompany());
    // The stored "+44" comes back as the dial code, and the picker shows it.
    EXPECT_EQ(form.countryCode(), u"44"_s);
    // "+44 20-7946-0958" is split into the code 44 and the digits 2079460958; the dashes and the
    // space are lost in the field, which is why the untouched body must not be rebuilt from it.
    EXPECT_EQ(form.phoneController(), u"2079460958"_s);
    EXPECT_EQ(form.phoneCountry(), u"United Kingdom"_s);
    EXPECT_EQ(form.websiteController(), u"northwind.example"_s);
    EXPECT_EQ(form.linkedinController(), u"HTTPS://linkedin.example/company/northwind"_s); // capitals stay
    EXPECT_EQ(form.emailController(), u"hello@northwind.example"_s);
    const StoredRecord stored = storedCompany().stored;
    // Built with no edit made. The phone therefore goes as the stored "+44 20-7946-0958", not as
    // the "+442079460958" the fields would give.
    const QJsonObject untouched = form.buildUpdateBody().sentKeys();
    EXPECT_EQ(untouched.value(u"company_name"_s), stored.value(u"company_name"_s));
    EXPECT_EQ(untouched.value(u"phone"_s), stored.value(u"company_phone"_s));
    EXPECT_EQ(untouched.value(u"linkedin"_s), stored.value(u"company_linkedin_url"_s));
    EXPECT_EQ(untouched.value(u"website"_s), stored.value(u"website"_s));

    // Three kinds of edit: a replaced text, a cleared one and a changed phone number.
    form.industryController.set(u"Groceries"_s);
    form.facebookController.set(QString());
    form.phoneController.set(u"2079460999"_s);
    const QJsonObject edited = form.buildUpdateBody().sentKeys();
    // Once the digits differ, the phone is put together anew from the code 44 and 2079460999,
    // without the stored dashes.
    EXPECT_EQ(edited.value(u"phone"_s), u"+442079460999"_s);
    EXPECT_EQ(edited.value(u"industry"_s), u"Groceries"_s);
    // A cleared field is sent as an empty string; leaving the key out would not tell the server to
    // clear it.
    EXPECT_EQ(edited.value(u"facebook"_s), u""_s);
    for (const QString &key : {u"company_name"_s, u"website"_s, u"linkedin"_s})
        EXPECT_EQ(edited.value(key), untouched.value(key)) << key.toStdString();
    // Every other key the edit sends goes as the company stores it.
    const stored_fixture::StoredAt storedAt{{u"phone"_s, {u"company_phone"_s}},
                                            {u"linkedin"_s, {u"company_linkedin_url"_s}},
                                            {u"technology"_s, {u"technologies"_s}},
                                            {u"facebook"_s, {u"social"_s, u"facebook"_s}},
                                            {u"email"_s, {u"emails"_s, u"0"_s}}};
    // Takes the sent body, the stored record, the values that were meant to change, and where each
    // renamed key is stored. A path may go into an object or an array: "email" is looked up as
    // item 0 of "emails". A new form key stored under another name needs an entry in that map.
    EXPECT_TRUE(stored_fixture::bodyKeepsStored(edited, storedCompanyJson(),
                                                {{u"phone"_s, u"+442079460999"_s}, {u"industry"_s, u"Groceries"_s},
                                                 {u"facebook"_s, u""_s}},
                                                storedAt));
}

// A company object a route gives fills the form, but it is no stored record:
// the edit of the company it names goes over the record the server holds.
TEST_F(CompanyFormsTest, ARoutesCompanyIsEditedOverTheRecordTheServerHolds)
{
    // Name and industry differ from the route's object below, so the body shows which of the two
    // sources it was built on.
    const QJsonObject server{{u"id"_s, 9},          {u"company_name"_s, u"Server Co"_s}, {u"industry"_s, u"Retail"_s},
                             {u"employees"_s, u"40"_s}, {u"website"_s, u"https://server.example"_s}};
    // The answer has to be in place before the prefill, because the record of company 9 is awaited
    // right after it.
    backend.answer("GET", u"/companies/9/"_s, Answer::json(server));
    AddCompanyController &form = AddCompanyController::findOrPut();
    form.prefillFromInitial(QJsonObject{{u"id"_s, 9}, {u"company_name"_s, u"Route Co"_s}, {u"industry"_s, u"Toys"_s}});
    // The route's values fill the fields at once, before the server's record is there.
    EXPECT_EQ(form.companyNameController(), u"Route Co"_s);
    EXPECT_EQ(form.editingCompanyId, std::optional<qint64>(9));
    // The stored record stays empty until the server's answer lands. Building the checked body
    // earlier would leave nothing to compare the edit with.
    ASSERT_TRUE(waitUntil([&] { return !form.buildUpdateBody().storedRecord().isEmpty(); }));
    form.employeesController.set(u"50"_s);
    const QJsonObject body = form.buildUpdateBody().sentKeys();
    EXPECT_EQ(body.value(u"employees"_s), u"50"_s);
    // The fields were filled with "Route Co" and "Toys", but the user did not edit them, so the
    // server's "Server Co" and "Retail" are sent. Only employees goes from 40 to 50.
    EXPECT_EQ(body.value(u"company_name"_s), u"Server Co"_s);
    EXPECT_EQ(body.value(u"industry"_s), u"Retail"_s);
}

TEST_F(CompanyFormsTest, PhoneAndLinkRules)
{
    AddCompanyController &form = AddCompanyController::findOrPut();
    // Set first, because the number is cleaned against the code in force when it is set.
    form.countryCode.set(u"91"_s);
    form.phoneController.set(u"919"_s); // typed digits that look like the code stay
    EXPECT_EQ(form.phoneController(), u"919"_s);
    // The plus sign makes the difference: "919" without it is kept whole, while "+91" in front of
    // a number is recognised as the dial code and removed.
    form.phoneController.set(u"+919876543210"_s); // a pasted "+91" goes
    EXPECT_EQ(form.phoneController(), u"9876543210"_s);

    struct Case {
        QString typed, sent;
    };
    for (const Case &c : {Case{u""_s, u""_s}, Case{u"  "_s, u""_s}, Case{u"a.example"_s, u"https://a.example"_s},
                          Case{u" HTTP://A.example "_s, u"HTTP://A.example"_s}, Case{u"https://b"_s, u"https://b"_s}})
        EXPECT_EQ(AddCompanyController::withScheme(c.typed), c.sent) << c.typed.toStdString();
    EXPECT_EQ(AddCompanyController::removeHttpsPrefix(u" https://a.example "_s), u"a.example"_s);
    EXPECT_EQ(AddCompanyController::removeHttpsPrefix(u"HTTPS://a.example"_s), u"HTTPS://a.example"_s);

    // Without a dial code the number goes as bare digits.
    form.countryCode.set(std::nullopt);
    form.companyNameController.set(u"X"_s);
    form.phoneController.set(u"12345"_s);
    // The quote right before the digits is part of the match, so a leading plus or a code would
    // fail it.
    EXPECT_TRUE(form.buildBody().toJson().contains(R"("phone":"12345")"));
}

TEST_F(CompanyFormsTest, SmallFormEditsACompanyThatIsNotLoadedAndNeverCreatesOnAFailedRead)
{
    backend.answer("GET", u"/companies/7/"_s, Answer::detail(404, u"Not found."_s));
    // The id alone puts the page in edit mode; the title says so without any company data.
    auto *page = new AddNewCompany(QVariantMap{{u"id"_s, 7}});
    show(page);
    EXPECT_EQ(page->title(), u"Edit Company"_s);
    AddCompanyController &form = *page->controller();
    // The request count is part of the wait because isLoading may also be false before the read
    // has begun.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/companies/7/"_s) == 1 && !form.isLoading(); }));
    EXPECT_TRUE(form.loadFailed());
    // A typed name makes sure the save is not stopped merely because that field is empty.
    form.companyNameController.set(u"Typed"_s);
    page->save();
    ASSERT_TRUE(waitUntil([&] { return !form.isLoading(); }));
    // After a failed read there is no record to edit over, so neither a create nor an update may
    // go out. A create would leave a second company behind.
    EXPECT_EQ(backend.countOf("POST", u"/companies/"_s), 0);
    EXPECT_EQ(backend.countOf("PUT", u"/companies/7/"_s), 0);
    EXPECT_EQ(messages.texts().last(), u"Failed to load company"_s);
    // The page has no parent, so the test has to free it.
    delete page;
}

TEST_F(CompanyFormsTest, SmallFormChecksInAddMode)
{
    auto *page = new AddNewCompany;
    show(page);
    EXPECT_EQ(page->title(), u"Add New Company"_s);
    AddCompanyController &form = *page->controller();
    EXPECT_EQ(form.selectedCountry(), u"India"_s); // the detected country
    // Validates one field by hand, without a save, and returns the error it then shows. An empty
    // result means the text was accepted.
    const auto check = [&](const QString &field, const QString &text) {
        auto *input = page->findChild<AppTextField *>(field);
        input->setText(text);
        input->validate();
        return input->shownError();
    };
    EXPECT_EQ(check(u"industry"_s, u"IT"_s), QString());
    // One character is below the minimum of two, which "IT" above just meets.
    EXPECT_EQ(check(u"industry"_s, u"I"_s), u"Industry must be at least 2 characters"_s);
    EXPECT_EQ(check(u"industry"_s, u"R&D"_s), u"Industry may contain letters, spaces, and . , / -"_s);
    EXPECT_EQ(check(u"linkedin"_s, u"linkedin.example/acme"_s), u"URL must start with https://"_s);
    // The leading space and the capital scheme are both accepted, in line with what withScheme
    // keeps.
    EXPECT_EQ(check(u"linkedin"_s, u" HTTPS://linkedin.example/acme"_s), QString());
    EXPECT_EQ(check(u"email"_s, u"a@b"_s), u"Please enter a valid email"_s);
    EXPECT_EQ(check(u"email"_s, u"a@b.io"_s), QString());
    EXPECT_EQ(check(u"domain"_s, u""_s), u"Please enter company domain"_s);

    CountryCodePickerField *phone = page->phoneField();
    // Nine digits are too few for India. The text is put in both the field and the controller, so
    // the two agree when the check runs.
    phone->setText(u"987654321"_s);
    form.phoneController.set(u"987654321"_s);
    phone->validate();
    EXPECT_EQ(phone->phoneInput()->shownError(), u"Enter a valid phone number"_s);
    form.countryCode.set(std::nullopt);
    // Now ten digits, a full number, so that the missing dial code is the one thing left to
    // complain about.
    phone->setText(u"9876543210"_s);
    phone->validate();
    EXPECT_EQ(phone->phoneInput()->shownError(), u"Please select country code"_s);

    AddContactController::findOrPut().setSelectedContactNames({u"Jane Cooper"_s});
    EXPECT_NE(test_support::findIcon(page->findChild<QWidget *>(u"contactChip"_s), u"close"_s), nullptr);
    page->grab(); // the sections paint their chevrons
    for (const QString &icon : {u"back"_s, u"arrow_up"_s, u"arrow_down"_s}) // app bar, open sections, pickers
        EXPECT_NE(test_support::findIcon(page, icon), nullptr) << icon.toStdString();
    form.isLoading.set(true); // the save shows a spinner in place of "Save"
    saveShot(*page, u"companies"_s, u"add_company_small_saving"_s, QSize(390, 844));
    form.isLoading.set(false);
    delete page;
}


TEST_F(CompanyFormsTest, SmallFormsContactPickTellsAFailedContactLoadNotNoContacts)
{
    // Registered before the page exists, because the contact pick reads its contacts and its load
    // error from here.
    HomeController &home = HomeController::ensureRegistered();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // The host is installed on the window, so the snack bars turn up among the window's children,
    // where the helper below looks for them.
    platform::OverlayHost::install(&window);
    auto *page = new AddNewCompany;
    // Adding the page to the layout makes the window its owner, so it is not deleted by hand as in
    // the other tests.
    layout->addWidget(page);
    window.resize(390, 844);
    window.show();
    // Searches the window anew on each call, as bars appear between the checks.
    const auto snacks = [&] {
        QStringList texts;
        for (const PlainSnackBar *bar : window.findChildren<PlainSnackBar *>())
            texts.append(bar->message());
        return texts;
    };
    // The list is empty in both halves of the test; only the load error tells "could not load"
    // from "there are none".
    home.allContacts.assignAll({});
    home.allContactsLoadError.set(u"down"_s);
    // The message is checked straight after the call, with no wait, so the pick has to report the
    // failure before it first suspends.
    [[maybe_unused]] auto failed = page->pickContacts();
    EXPECT_EQ(messages.texts().last(), u"Failed to load contacts: down"_s);
    EXPECT_FALSE(snacks().contains(u"No contacts found"_s));

    // Loaded without a failure and still none: that is the fact.
    home.allContactsLoadError.set(std::nullopt);
    home.isAllContactsLoading.set(false);
    [[maybe_unused]] auto none = page->pickContacts();
    EXPECT_TRUE(snacks().contains(u"No contacts found"_s));
}

// Both add forms keep what the user is doing while they refill: a refused
// save shows its messages, contacts and countries arrive. The reader is at
// the foot, typing into a field there.
TEST_F(CompanyFormsTest, BothFormsKeepTheReadersPlaceAsChecksAndOptionsArrive)
{
    HomeController &home = HomeController::ensureRegistered();
    const auto contact = [](qint64 id, const QString &name) {
        ContactData row;
        row.id = id;
        row.name = name;
        return row;
    };
    home.allContacts.assignAll({contact(1, u"Ana"_s)});
    // Uses find and not findOrPut, since the fixture's set-up has already registered the
    // controller with its countries.
    CountryController &countries = platform::Locator::instance().find<CountryController>();

    auto *desktop = new AddNewCompanyScreenDesktop;
    // A low window makes the form scroll, so there is a place to lose when its content changes.
    desktop->resize(1100, 520);
    desktop->show();
    auto *twitter = desktop->findChild<DrawerTextField *>(u"twitter"_s);
    ASSERT_TRUE(twitter);
    // No company name is entered, so the save is refused and the errors appear above the reader.
    // The pieces typed here and in the next two steps read on as one address, "x.com/acme", "/co"
    // and "m".
    EXPECT_TRUE(keepsPlace({.page = desktop, .field = twitter->editor(), .typed = u"x.com/acme"_s,
                            .reload = [&] { desktop->save(); }, .at = 1}))
        << "a refused save";
    // The landed condition waits until the form offers Bea; without it the place could be measured
    // before the refill has happened.
    EXPECT_TRUE(keepsPlace({.page = desktop, .field = twitter->editor(), .typed = u"/co"_s,
                            .reload = [&] { home.allContacts.add(contact(2, u"Bea"_s)); }, .at = 1,
                            .landed = [&] { return desktop->offeredContactNames().contains(u"Bea"_s); }}))
        << "contacts arriving";
    // The same for the country field, whose item list has to hold the new name before the place is
    // judged.
    EXPECT_TRUE(keepsPlace({.page = desktop, .field = twitter->editor(), .typed = u"m"_s,
                            .reload = [&] { countries.countries.add(u"Atlantis"_s); }, .at = 1,
                            .landed = [&] { return desktop->countryField()->field()->items().contains(u"Atlantis"_s); }}))
        << "countries arriving";
    delete desktop;

    auto *small = new AddNewCompany;
    small->resize(390, 844);
    small->show();
    auto *smallTwitter = small->findChild<AppTextField *>(u"twitter"_s);
    ASSERT_TRUE(smallTwitter);
    EXPECT_TRUE(keepsPlace({.page = small, .field = smallTwitter->editor(), .typed = u"x.com/acme"_s,
                            .reload = [&] { small->save(); }, .at = 1}))
        << "a refused save on the small form";
    // Associating a contact changes the small form's contact section while the reader is typing
    // further down.
    EXPECT_TRUE(keepsPlace({.page = small, .field = smallTwitter->editor(), .typed = u"/co"_s,
                            .reload = [&] { AddContactController::findOrPut().setSelectedContactNames({u"Ana"_s}); },
                            .at = 1}))
        << "a contact associated";
    delete small;
}
