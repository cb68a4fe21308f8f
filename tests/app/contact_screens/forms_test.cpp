// The contact forms: the desktop add-contact page and the small-screen add
// and edit page over AddContactController, the lead-capture form and the
// forms page.

#include "tests/app/contact_screens/screens_fixture.h"
#include "tests/support/shown_icons.h"
#include "tests/support/app_look.h"
#include "tests/support/keeps_place.h"
#include "app/ui_kit/forms/small_form_parts.h"

#include "app/contact_screens/add_contact_screen.h"
#include "app/contact_screens/add_new_contact_screen_desktop.h"
#include "app/contact_screens/contact_us_data.h"
#include "app/contact_screens/forms_screen_desktop.h"
#include "app/contacts/add_contact_controller.h"
#include "app/core/env_settings.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/ui_kit/country_controller.h"
#include "tests/support/countries.h"
#include "tests/support/form_fields.h"
#include "tests/support/test_clock.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/core/desktop_nav_controller.h"
#include "app/ui_kit/ui_kit_settings.h"

#include "platform/plugins/clipboard_plugin.h"

#include <QLabel>
#include <QPointer>
#include <QAbstractButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Keeps each text written instead of just the latest, so a test can tell two copies of the same
// link from one.
class FakeClipboard final : public platform::ClipboardPlugin
{
public:
    QStringList written;
    void setText(const QString &text) override { written.append(text); }
    // With nothing written the index is -1, and QList::value answers an out-of-range index with an
    // empty string instead of failing.
    QString text() const override { return written.value(written.size() - 1); }
};

} // namespace

class ContactFormsTest : public ContactScreensTest
{
protected:
    void SetUp() override
    {
        ContactScreensTest::SetUp();
        UiKitSettings::current().assetsDir = QStringLiteral(RIVEVAD_SOURCE_DIR "/assets");
        // The country detection asks the loopback backend, which knows nothing: India.
        CountryController &country = putCountriesAsking(backend.baseUrl());
        // Detection answers later, not within the call above. Waiting for both the code and the
        // list lets each test start from a settled country, which is why codes of 91 are expected
        // further down.
        waitUntil([&] { return !country.dialCode().isEmpty() && !country.countries.isEmpty(); });
    }

    static void type(QWidget *page, const QString &name, const QString &text) { typeIntoField(page, name, text); }
};

// Three saves on one page: the first is stopped by the form's own checks, the second is refused by
// the backend, and the third is accepted and leaves the page.
TEST_F(ContactFormsTest, DesktopAddContactChecksBuildsTheBodyAndKeepsThePageOnARefusal)
{
    startHome();
    // The hooks are shared through current(), so they are emptied first and whatever was set
    // before cannot mix with the ones registered next.
    ContactFormHooks::current() = {};
    registerContactScreensFeature(); // the hooks as the application installs them
    auto &home = platform::Locator::instance().find<HomeController>();
    const int countBefore = home.allContactsCount();
    auto &nav = platform::Locator::instance().find<DesktopNavController>();
    // An entry underneath gives the page something to return to: the stack holds 2 entries while
    // the form is open and 1 after the accepted save.
    nav.push(new QWidget, u"Contacts"_s);
    auto *page = new AddNewContactScreenDesktop;
    nav.push(page, u"Add New Contact"_s);
    show(page);
    AddContactController &form = *page->controller();

    // The blanks are deliberate: the body must carry the trimmed name, while the form itself keeps
    // the text as typed.
    type(page, u"firstName"_s, u"  Asha "_s);
    // A last name of blanks only, together with the five-digit phone below, makes the first save
    // fail.
    type(page, u"lastName"_s, u"   "_s);
    type(page, u"email"_s, u"asha@northwind.example"_s);
    type(page, u"corporatePhone"_s, u"12345"_s);
    form.selectedCountry.set(u"India"_s);
    page->save();
    // The request count is read after saving has ended. Read earlier, a zero could just mean that
    // the request had not gone out yet.
    ASSERT_TRUE(waitUntil([&] { return !form.isSaving(); }));
    EXPECT_EQ(backend.countOf("POST", u"/contacts/"_s), 0);
    EXPECT_EQ(messages.texts().last(), u"Please fill all required fields"_s);
    // Five digits are turned down under the field itself, besides the general message. The six
    // digits typed next get through.
    EXPECT_EQ(page->findChild<PhoneNumberField *>(u"corporatePhone"_s)->shownError(), u"Enter a valid phone"_s);

    type(page, u"lastName"_s, u" Rao "_s);
    type(page, u"corporatePhone"_s, u"123456"_s);
    type(page, u"mobilePhone"_s, u"9876543210"_s);
    type(page, u"linkedin"_s, u"HTTP://linkedin.example/in/asha"_s);
    type(page, u"facebook"_s, u"facebook.example/asha"_s);
    // The refusal's own detail text is what the user must see, not a general message.
    backend.answer("POST", u"/contacts/"_s, Answer::detail(400, u"A contact with this email already exists."_s));
    page->save();
    // Both halves are needed: the backend counts the request before the form has dealt with its
    // answer, and the message is read right after this.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/contacts/"_s) == 1 && !form.isSaving(); }));
    const QJsonObject body = backend.requestsTo("POST", u"/contacts/"_s).last().jsonObject();
    // "  Asha " and " Rao " are trimmed and joined by one space.
    EXPECT_EQ(body.value(u"name"_s), u"Asha Rao"_s);
    // The corporate field does store a code, so "+91" goes in front of 123456.
    EXPECT_EQ(body.value(u"corporate_phone"_s), u"+91123456"_s);
    // "+91" is only shown on a field without a code: its digits go bare.
    EXPECT_EQ(page->findChild<PhoneNumberField *>(u"mobilePhone"_s)->dialCodeText(), u"+91"_s);
    EXPECT_EQ(body.value(u"mobile_phone"_s), u"9876543210"_s);
    // An empty phone is left out of the body altogether, whereas an unset company is sent as an
    // explicit null.
    EXPECT_FALSE(body.contains(u"other_phone"_s));
    EXPECT_EQ(body.value(u"person_linkedin_url"_s), u"HTTP://linkedin.example/in/asha"_s);
    EXPECT_EQ(body.value(u"facebook_url"_s), u"https://facebook.example/asha"_s);
    EXPECT_TRUE(body.contains(u"company_id"_s) && body.value(u"company_id"_s).isNull());
    EXPECT_EQ(body.value(u"country"_s), u"India"_s);
    EXPECT_EQ(messages.texts().last(), u"A contact with this email already exists."_s);
    EXPECT_EQ(nav.entries.size(), 2); // the page stays, with its values
    // Building the body did not write the trimmed name back into the form.
    EXPECT_EQ(form.nameController(), u"  Asha "_s);

    // The same route now accepts, so the unchanged form can simply be saved again.
    backend.answer("POST", u"/contacts/"_s, Answer::json(QJsonObject{{u"id"_s, 77}}, 201));
    page->save();
    ASSERT_TRUE(waitUntil([&] { return nav.entries.size() == 1; }));
    EXPECT_EQ(messages.texts().last(), u"Contact created successfully"_s);
    // The total on the home controller goes up by exactly one for the three attempts: neither
    // failed save may count.
    EXPECT_EQ(home.allContactsCount(), countBefore + 1);

    // The next opening starts empty, the corporate code kept.
    auto *again = new AddNewContactScreenDesktop;
    // The name typed before must not come back, although this page is opened right after the other
    // one was saved.
    EXPECT_TRUE(again->controller()->nameController().isEmpty());
    EXPECT_EQ(again->controller()->phoneDialCode(), std::optional<QString>(u"91"_s));
    // This page was never pushed or shown, so nothing else owns it.
    delete again;
}

// A country detected once the page is open still reaches it: the corporate
// code and the chosen country take it, and the page shows both.
TEST_F(ContactFormsTest, DesktopAddContactShowsACountryDetectedAfterItOpened)
{
    startHome();
    CountryController &country = platform::Locator::instance().find<CountryController>();
    // The fixture has already waited for a detected country, so it is emptied again to bring back
    // the state before detection.
    country.countryName.set(QString());
    country.dialCode.set(QString()); // the detection has not answered yet
    // Removing the controller makes the page start with a new one. A kept one could already hold
    // the code 91, and the check for an unset code would fail.
    platform::Locator::instance().remove<AddContactController>();
    auto &nav = platform::Locator::instance().find<DesktopNavController>();
    auto *page = new AddNewContactScreenDesktop;
    nav.push(page, u"Add New Contact"_s);
    show(page);
    AddContactController &form = *page->controller();
    auto *corporate = page->findChild<PhoneNumberField *>(u"corporatePhone"_s);
    // With nothing detected the field falls back to showing +91, while the controller still holds
    // no code.
    EXPECT_EQ(corporate->dialCodeText(), u"+91"_s);
    EXPECT_EQ(form.phoneDialCode(), std::nullopt) << "the code shown is not stored";

    // Nothing is reopened or refreshed by hand: setting these two values is all it takes for the
    // open page to follow.
    country.countryName.set(u"United Kingdom"_s);
    country.dialCode.set(u"44"_s);
    EXPECT_EQ(form.phoneDialCode(), std::optional<QString>(u"44"_s));
    EXPECT_EQ(form.selectedCountry(), std::optional<QString>(u"United Kingdom"_s));
    EXPECT_EQ(corporate->dialCodeText(), u"+44"_s);
    // The detected code belongs to the corporate phone alone, so the mobile field goes on showing
    // its +91.
    EXPECT_EQ(page->findChild<PhoneNumberField *>(u"mobilePhone"_s)->dialCodeText(), u"+91"_s);
    auto *countryBox = page->findChild<SearchableDropdownFormField<QString> *>(u"country"_s);
    // Stops the test here, before the pointer is used, if the field has another name or type.
    ASSERT_NE(countryBox, nullptr);
    EXPECT_EQ(countryBox->value(), std::optional<QString>(u"United Kingdom"_s));
}

// The departments arriving fill the Department drop-down on show: the box
// the user is on keeps the focus, and its list offers them.
TEST_F(ContactFormsTest, DesktopAddContactTakesTheDepartmentsInTheDropDownOnShow)
{
    startHome();
    ContactFormHooks::current() = {};
    registerContactScreensFeature();
    auto *page = new AddNewContactScreenDesktop;
    show(page);
    AddContactController &form = *page->controller();
    // The page's own loading has to finish first. Otherwise its answer could arrive later and
    // replace the list assigned below.
    ASSERT_TRUE(waitUntil([&] { return !form.isDepartmentsLoading(); }));
    // A QPointer turns null when its widget is destroyed, so a drop-down that was rebuilt shows up
    // as a failed check and not as a dangling pointer.
    const QPointer<SearchableDropdownFormField<QString>> department =
        page->findChild<SearchableDropdownFormField<QString> *>(u"departments"_s);
    ASSERT_TRUE(department);
    // Qt gives keyboard focus only within the active window, so the window is activated before the
    // field asks for it.
    window->activateWindow();
    department->field()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return department->field()->hasFocus(); }));
    form.departmentOptions.assignAll({u"Sales"_s, u"Engineering"_s});
    QCoreApplication::processEvents();
    // Qt's processEvents does not deliver deferred deletions, so they are sent explicitly. A
    // drop-down replaced through deleteLater would otherwise still look alive in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(department) << "the drop-down the user is on was made again";
    // The name must still lead to the same object, which also rules out a second drop-down added
    // beside the first.
    EXPECT_EQ(page->findChild<SearchableDropdownFormField<QString> *>(u"departments"_s), department.data());
    EXPECT_TRUE(department->field()->hasFocus());
    EXPECT_EQ(department->field()->items(), (QList<QString>{u"Sales"_s, u"Engineering"_s}));
}

// The contact forms keep the field being typed in, its caret and the place
// scrolled to while they refill: the departments arriving, a country
// detected, a refused save showing its messages, read from the foot of the
// form where the messages could pull the place up.
TEST_F(ContactFormsTest, TheFormsKeepWhatTheUserIsTypingWhileTheyRefill)
{
    startHome();
    CountryController &country = platform::Locator::instance().find<CountryController>();
    // Looks up the named field and hands back the input inside it, the part that has the focus and
    // the caret.
    const auto field = [](QWidget *page, const QString &name) { return typedInput(page->findChild<QWidget *>(name)); };
    struct Row
    {
        const char *what;
        QSize size;
        // Builds the page when its row runs, not when the table is filled, so each page is made
        // after the previous one is gone and at its own window size.
        std::function<KeepsPlace()> make;
    };
    // Each make() leaves its page here for the loop to delete.
    QPointer<QWidget> shown;
    const std::vector<Row> rows{
        {"desktop add contact, the departments arriving", {1280, 560}, [&] {
             auto *page = new AddNewContactScreenDesktop;
             shown = show(page);
             AddContactController *form = page->controller();
             // As above, the page's own department loading must be over before the test supplies
             // its list.
             waitUntil([&] { return !form->isDepartmentsLoading(); });
             auto *department = page->findChild<SearchableDropdownFormField<QString> *>(u"departments"_s);
             // The landed check tells when the refill has reached the page: here, once the
             // drop-down offers both departments.
             return KeepsPlace{.field = field(page, u"title"_s), .typed = u"CTO"_s,
                               .reload = [form] { form->departmentOptions.assignAll({u"Sales"_s, u"Engineering"_s}); },
                               .landed = [department] { return department->field()->items().size() == 2; }};
         }},
        {"desktop add contact, a country detected", {1280, 560}, [&] {
             // The same return to an undetected country as in the test above, with a new
             // controller, so that the reload has something to change.
             country.countryName.set(QString());
             country.dialCode.set(QString());
             platform::Locator::instance().remove<AddContactController>();
             auto *page = new AddNewContactScreenDesktop;
             shown = show(page);
             // Captured by value in the landed check, because this local is gone by the time that
             // check runs.
             auto *countryBox = page->findChild<SearchableDropdownFormField<QString> *>(u"country"_s);
             return KeepsPlace{.field = field(page, u"seniority"_s), .typed = u"Lead"_s, .reload = [&] {
                                   country.countryName.set(u"United Kingdom"_s);
                                   country.dialCode.set(u"44"_s);
                               },
                               .landed = [countryBox] { return countryBox->value() == std::optional<QString>(u"United Kingdom"_s); }};
         }},
        {"desktop add contact, a refused save", {1280, 560}, [&] {
             auto *page = new AddNewContactScreenDesktop;
             shown = show(page);
             return KeepsPlace{.field = field(page, u"twitter"_s), .typed = u"x.com/asha"_s,
                               .reload = [page] {
                                   // Only the twitter field has been filled in, so the save is
                                   // turned down. The wait lets the messages appear before the
                                   // place is checked.
                                   page->save();
                                   waitUntil([page] { return !page->controller()->isSaving(); });
                               },
                               .at = 1};
         }},
        {"small add contact, a refused save", {400, 760}, [&] {
             auto *page = new AddContactScreen({});
             shown = show(page);
             return KeepsPlace{.field = field(page, u"twitter"_s), .typed = u"x.com/asha"_s,
                               .reload = [page] {
                                   // Saves the way a user does, through the button. The controller
                                   // is then fetched by its shared lookup, which gives the one the
                                   // page works on.
                                   page->findChild<small_form::SaveAction *>()->button()->click();
                                   waitUntil([] { return !AddContactController::findOrPut().isSaving(); });
                               },
                               .at = 1};
         }},
        {"lead capture form, a refused save", {400, 760}, [&] {
             // Without this option the form would start a scan on opening, which has nothing to do
             // with the save being checked.
             auto *page = new ContactUsData(ContactUsData::Options{.scanOnOpen = false});
             shown = show(page);
             // Here save() is a task, and runTask drives it to its end, so no separate wait is
             // needed.
             return KeepsPlace{.field = field(page, u"companyUrl"_s), .typed = u"northwind.example"_s,
                               .reload = [page] { runTask(page->save()); },
                               .scrolls = false};
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Set before make() runs, so the page is laid out at the row's size from the start.
        AppLookScope look(*window, row.size);
        const KeepsPlace check = row.make();
        EXPECT_TRUE(keepsPlace(check));
        // Removes the page before the next row builds its own. If the page is already gone the
        // pointer is null, and deleting null does nothing.
        delete shown.data();
    }
}

TEST_F(ContactFormsTest, SmallScreenFormTitlesAndWhichIdItEdits)
{
    // The title depends on the type of the id: the number 5 means an edit, while the text "5"
    // counts as no id at all.
    EXPECT_EQ(AddContactScreen::titleFor({{u"id"_s, 5}}), u"Edit Contact"_s);
    EXPECT_EQ(AddContactScreen::titleFor({{u"id"_s, u"5"_s}}), u"Add New Contact"_s);
    EXPECT_EQ(AddContactScreen::titleFor({}), u"Add New Contact"_s);

    // Both given: the form starts from `initial`, whose id is the one edited.
    const QVariantMap initial{{u"id"_s, 9}, {u"name"_s, u"Bo"_s}, {u"email"_s, u"bo@x.example"_s},
                              {u"linkedin"_s, u"linkedin.example/in/bo"_s}};
    // The two ids differ on purpose: 9 inside the initial values wins over the outer 5 for what is
    // edited, while the outer id is what makes the title say edit.
    auto *both = new AddContactScreen({{u"initial"_s, initial}, {u"id"_s, 5}});
    EXPECT_EQ(both->title(), u"Edit Contact"_s);
    EXPECT_EQ(both->controller()->editingContactId, std::optional<qint64>(9));
    EXPECT_EQ(both->controller()->nameController(), u"Bo"_s);
    EXPECT_EQ(both->controller()->linkedinController(), u"linkedin.example/in/bo"_s);
    delete both;
    // The controller is kept by the locator and not by the page, so deleting the page is not
    // enough. Left in place, it would carry id 9 and "Bo" into the next form.
    platform::Locator::instance().remove<AddContactController>();

    // Only `initial`: titled as new, saved as an update of its id.
    auto *onlyInitial = new AddContactScreen({{u"initial"_s, initial}});
    // The title looks only at the outer id, which is absent here, although the controller takes 9
    // from the initial values.
    EXPECT_EQ(onlyInitial->title(), u"Add New Contact"_s);
    EXPECT_EQ(onlyInitial->controller()->editingContactId, std::optional<qint64>(9));
    delete onlyInitial;
    platform::Locator::instance().remove<AddContactController>();

    // Only an id: the contact is loaded and fills the form.
    backend.answer("GET", u"/contacts/12/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 12}, {u"name"_s, u"Cy"_s}, {u"email"_s, u"cy@x.example"_s}}));
    // Building the page is enough to start the load, as it is never shown. The name turning into
    // "Cy" marks the answer's arrival.
    auto *byId = new AddContactScreen({{u"id"_s, 12}});
    ASSERT_TRUE(waitUntil([&] { return byId->controller()->nameController() == u"Cy"; }));
    EXPECT_EQ(byId->controller()->editingContactId, std::optional<qint64>(12));
    delete byId;
}

// An edit opened before its contact has loaded: what the user types in the
// meantime stays when the contact arrives, the fields left alone fill from
// it, and the save sends the typed values over the stored ones.
TEST_F(ContactFormsTest, SmallScreenEditKeepsWhatIsTypedBeforeItsContactArrives)
{
    // The answer's delay runs on this clock, so the five seconds pass when the test steps it and
    // not in real waiting.
    TestClock clock;
    const QJsonObject contact{{u"id"_s, 12},          {u"name"_s, u"Cy"_s},
                              {u"email"_s, u"cy@x.example"_s}, {u"title"_s, u"CTO"_s},
                              {u"departments"_s, u"Sales"_s},  {u"corporate_phone"_s, u"+15550001111"_s}};
    // The delay equals the step taken below, which leaves a stretch in which the form is open and
    // its contact is still on the way.
    backend.answer("GET", u"/contacts/12/"_s, Answer::json(contact).withDelay(std::chrono::milliseconds(5000)));
    auto *page = show(new AddContactScreen({{u"id"_s, 12}}));
    AddContactController *form = page->controller();
    // The request must have reached the backend before the typing starts, so that the edits really
    // fall between request and answer.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/contacts/12/"_s) == 1; }));
    retype(page->findChild<AppTextField *>(u"name"_s), u"Cyrus"_s);
    // Typed over an empty field, while the contact on its way holds +15550001111. The typed digits
    // must survive its arrival.
    retype(page->phoneField(), u"9123456780"_s);
    retype(page->findChild<AppTextField *>(u"companyName"_s), u"Northwind"_s);
    retype(page->findChild<AppTextField *>(u"companyEmail"_s), u"hello@northwind.example"_s);
    clock.step(5000);
    // The email was not typed, so its value can come only from the loaded contact and shows that
    // the load has been applied.
    ASSERT_TRUE(waitUntil([&] { return form->emailController() == u"cy@x.example"_s; }));
    EXPECT_EQ(form->nameController(), u"Cyrus"_s);
    // The box is checked besides the controller, since one could be overwritten without the other.
    EXPECT_EQ(page->findChild<AppTextField *>(u"name"_s)->text(), u"Cyrus"_s);
    EXPECT_EQ(form->phoneController(), u"9123456780"_s);
    EXPECT_EQ(form->companyNameController(), u"Northwind"_s);
    EXPECT_EQ(form->titleController(), u"CTO"_s);
    EXPECT_EQ(form->departmentsController(), u"Sales"_s);

    backend.answer("PUT", u"/contacts/12/"_s, Answer::json(contact));
    // Replaces the closing step with one that does nothing, so the page stays in place until the
    // test deletes it.
    form->closeAfterSave = [] {};
    page->save();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/contacts/12/"_s) == 1; }));
    const QJsonObject body = backend.requestsTo("PUT", u"/contacts/12/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"name"_s).toString(), u"Cyrus"_s);
    // A mix of both sources: the digits are the typed ones and the code 1 comes from the loaded
    // contact, as the detected country would have given 91.
    EXPECT_EQ(body.value(u"corporate_phone"_s).toString(), u"+19123456780"_s);
    EXPECT_EQ(body.value(u"email"_s).toString(), u"cy@x.example"_s);
    EXPECT_EQ(body.value(u"title"_s).toString(), u"CTO"_s);
    delete page;
}

TEST_F(ContactFormsTest, LinkedCompanyIsAssignedAfterTheSave)
{
    // Works on the controller alone, with no page, so the two steps a page would take part in are
    // supplied here: the validation and the closing.
    AddContactController &form = AddContactController::findOrPut();
    form.formValidator = [] { return true; };
    form.closeAfterSave = [] {};
    form.nameController.set(u"Dee"_s);
    form.selectedCompanyId.set(4);
    backend.answer("POST", u"/contacts/"_s, Answer::json(QJsonObject{{u"id"_s, 31}}, 201));
    backend.answer("PUT", u"/contacts/assign_company/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    // The task runs to its end, both requests included, so the count can be read straight away.
    runTask(form.validateAndSaveAddContact(nullptr));
    ASSERT_EQ(backend.countOf("PUT", u"/contacts/assign_company/"_s), 1);
    const QJsonObject body = backend.requestsTo("PUT", u"/contacts/assign_company/"_s).first().jsonObject();
    // The id 31 exists only in the answer to the create request, so the assignment has to follow
    // it. Both ids travel as lists even when there is one of each.
    EXPECT_EQ(body.value(u"contact_ids"_s).toArray(), QJsonArray{31});
    EXPECT_EQ(body.value(u"companies_id"_s).toArray(), QJsonArray{4});
}

TEST_F(ContactFormsTest, LeadCaptureFormTellsEveryUnsuccessfulAnswerAndSendsTheStoredFormId)
{
    // With the cached id emptied, the "form-7" expected in the body can come only from the stored
    // preference.
    SessionCache::formId.clear();
    SharedPref::saveString(PrefKeys::userFormIdKey, u"form-7"_s);
    auto *page = show(new ContactUsData(ContactUsData::Options{.scanOnOpen = false}));
    page->fullName.set(u"Asha Rao"_s);
    page->email.set(u"asha@northwind.example"_s);
    page->otherInformation.set(u"Met at the fair"_s);

    // One answer from the backend and whether the form should count it as accepted.
    struct Case { Answer answer; bool accepted; };
    const QList<Case> cases{
        {Answer::json(QJsonObject{{u"success"_s, false}}), false},
        {Answer::raw("not json", "text/plain"), false},
        {Answer::detail(400, u"bad"_s), false},
        {Answer::json(QJsonObject{{u"success"_s, true}}, 201), true},
    };
    // The same page is submitted four times, so this also shows that a failed attempt does not
    // block the next one.
    for (const Case &c : cases) {
        backend.answer("POST", u"/contacts/contact_us_data/"_s, c.answer);
        // The task's result tells whether the submission was accepted. An answer without an error
        // status is not enough: it must be readable and report success.
        EXPECT_EQ(runTask(page->save()), c.accepted);
    }
    // One toast for each attempt, in order. The refusal's own text "bad" does not reach the user,
    // unlike on the add-contact page.
    EXPECT_EQ(toastTexts(), (QStringList{u"Something went wrong. Please try again later"_s,
                                         u"Something went wrong. Please try again later"_s,
                                         u"Something went wrong. Please try again later"_s,
                                         u"Your information has been successfully submitted. Thank you!"_s}));
    // The fields keep their values even after the accepted submission.
    EXPECT_EQ(page->fullName(), u"Asha Rao"_s);
    const QJsonObject body = backend.requestsTo("POST", u"/contacts/contact_us_data/"_s).last().jsonObject();
    EXPECT_EQ(body.value(u"form_id"_s), u"form-7"_s);
    // A phone left blank is sent as an empty text, where the add-contact body leaves an empty
    // phone out.
    EXPECT_EQ(body.value(u"phone"_s), u""_s);
    EXPECT_EQ(body.value(u"full_name"_s), u"Asha Rao"_s);
}

TEST_F(ContactFormsTest, ScanWithoutACameraSaysSoAndFormsPageCopiesTheLink)
{
    // The default options start a scan on opening, so no click is needed to reach the failure.
    auto *page = show(new ContactUsData(ContactUsData::Options{}));
    ASSERT_TRUE(waitUntil([&] { return !window->findChildren<PlainSnackBar *>().isEmpty(); }));
    // Only the start is compared, as the rest of the message carries the reason for the failure.
    EXPECT_TRUE(window->findChildren<PlainSnackBar *>().first()->message().startsWith(u"Failed to capture image: "_s));
    EXPECT_FALSE(page->isScanning());
    delete page;

    // The test keeps its own share of the fake, so it can read what was written after handing it
    // to the registry.
    auto clipboard = std::make_shared<FakeClipboard>();
    registry.registerPlugin<platform::ClipboardPlugin>(clipboard);
    // The address ends in a slash, and the link must still have a single one before "forms".
    EnvSettings::setValue(u"WEB_APP_URL"_s, u"https://app.example/"_s);
    EnvSettings::setValue(u"FORM_CODE"_s, u"AB12CD"_s);
    auto *forms = show(new FormsScreenDesktop);
    EXPECT_EQ(forms->shownLink(), u"https://app.example/forms/AB12CD"_s);
    forms->copyButton()->click();
    forms->copyButton()->click();
    // Copying the same link twice writes it twice and tells the user twice; a repeated click is
    // not swallowed.
    EXPECT_EQ(clipboard->written, (QStringList{u"https://app.example/forms/AB12CD"_s, u"https://app.example/forms/AB12CD"_s}));
    EXPECT_EQ(toastTexts().count(u"Copied to clipboard"_s), 2);
    // The preview's live dot and the dial code's down arrow.
    for (const QString &icon : {u"dot"_s, u"arrow_down"_s})
        EXPECT_TRUE(test_support::findIcon(forms, icon)) << icon.toStdString();
    // The arrow draws whole at its size, clear of the code box's frame and padding.
    auto *arrow = qobject_cast<QLabel *>(test_support::findIcon(forms->findChild<QWidget *>(u"previewDialCode"_s), u"arrow_down"_s));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->size(), QSize(14, 14));
    // A frame or padding inherited by the label would shrink its contents rectangle below 14 by 14
    // and cut the arrow.
    EXPECT_EQ(arrow->contentsRect().size(), QSize(14, 14));
    const QFontMetrics metrics(arrow->parentWidget()->font());
    // The limit follows the font in use: with a code text 24 pixels wide, the arrow may start no
    // further left than 10 + 24 + 4 = 38.
    EXPECT_GE(arrow->x(), 10 + metrics.horizontalAdvance(u"+91"_s) + 4); // beside the code, not over it
    // The preview and the side panel stand side by side at one height: the
    // preview's own, not the page's.
    QCoreApplication::processEvents();
    auto *preview = forms->findChild<QWidget *>(u"formPreview"_s);
    auto *redirect = forms->findChild<QWidget *>(u"redirectCard"_s);
    auto *linkCard = forms->findChild<QWidget *>(u"linkCard"_s);
    // The side column is measured at both ends: its redirect card starts level with the preview,
    // and its link card ends level with it.
    EXPECT_EQ(redirect->geometry().top(), preview->geometry().top());
    EXPECT_EQ(linkCard->geometry().bottom(), preview->geometry().bottom());
    // One pixel over the size hint is allowed. A preview stretched to fill the page would go well
    // past that.
    EXPECT_LE(preview->height(), preview->sizeHint().height() + 1);
    EXPECT_LT(preview->geometry().bottom(), forms->height() - 40);
    shot(u"forms_page"_s);
    delete forms;

    // The small form's link row: Copy URL with a link icon, Share with a share icon.
    auto *shared = show(new ContactUsData(ContactUsData::Options{.scanOnOpen = false, .showShareLink = true}));
    for (const QString &icon : {u"link"_s, u"share"_s})
        EXPECT_TRUE(test_support::findIcon(shared, icon)) << icon.toStdString();
    // A divider parts the link's section from the form, above the link.
    auto *divider = shared->findChild<QWidget *>(u"shareDivider"_s);
    ASSERT_NE(divider, nullptr);
    EXPECT_TRUE(divider->isVisible());
    // Both positions are mapped into the form first, since y() is relative to a widget's own
    // parent and the two need not share one.
    EXPECT_LT(divider->mapTo(shared, QPoint()).y(), shared->findChild<QWidget *>(u"copyUrl"_s)->mapTo(shared, QPoint()).y());
    shot(u"lead_capture_share_link"_s);
    // These settings are not tied to the page, so they are unset again and tests that run later do
    // not see this link.
    EnvSettings::setValue(u"WEB_APP_URL"_s, std::nullopt);
    EnvSettings::setValue(u"FORM_CODE"_s, std::nullopt);
}
