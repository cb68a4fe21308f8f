// AddContactController: the phone split, the prefill, the saved body and the
// save outcomes against the loopback backend.

#include "tests/app/contacts/contacts_fixture.h"
#include "tests/support/stored_fixture.h"

#include "app/contacts/add_contact_controller.h"
#include "app/contacts/contact_details.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"

#include <chrono>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Drives the contact form's controller through its public fields and checks what a prefill loads,
// what a save sends and what the user is told. The phone split is a plain table check; the other
// tests run on the shared contacts fixture, whose backend records the requests and whose message
// recorder keeps the texts. In an edit test the path is reset, prefill, overwrite some fields,
// then either run the save and read the request back, or read buildUpdateBody() without sending.
// The reset comes first because the controller is found or created through a shared locator, and a
// form that was filled once ignores a second prefill.
TEST(AddContactPhoneSplit, Table)
{
    // The last ten digits are the number and whatever stands before them is the code, so 13 digits
    // give a code of three. Exactly ten digits leave nothing for a code, and the text then comes
    // back whole, plus sign included. Without a plus there is no split at all. The row with "01"
    // shows that the code is cut by length alone: 12 digits minus ten gives two, even when these
    // start with a zero.
    const struct {
        QString phone;
        PhoneSplit split;
    } cases[] = {
        {u"+919876543210"_s, {u"91"_s, u"9876543210"_s}},  // 12 digits: a code of 2
        {u"+91 98765-43210"_s, {u"91"_s, u"9876543210"_s}}, // blanks and hyphens go
        {u"+14155550123"_s, {u"1"_s, u"4155550123"_s}},    // 11 digits: a code of 1
        {u"+9714155550123"_s, {u"971"_s, u"4155550123"_s}}, // 13: a code of 3
        {u"+4155550123"_s, {std::nullopt, u"+4155550123"_s}}, // 10: not split
        {u"+012345678901"_s, {u"01"_s, u"2345678901"_s}},
        {u"9876543210"_s, {std::nullopt, u"9876543210"_s}},
    };
    // The phone is streamed into the failure text, since the loop would otherwise not tell which
    // row failed. A missing code is nullopt, which does not compare equal to an empty string.
    for (const auto &c : cases)
        EXPECT_EQ(AddContactController::parsePhoneNumber(c.phone), c.split) << c.phone.toStdString();
}

class AddContactTest : public ContactsTest
{
protected:
    // Hands out the controller the locator holds, made ready for a save without a page.
    AddContactController &form()
    {
        auto &controller = AddContactController::findOrPut();
        // No real form widget exists here, so the validator is replaced by one that passes. A test
        // that wants a refusal must set its own validator after calling form(), because every call
        // puts this one back.
        controller.formValidator = [] { return true; };
        return controller;
    }
};

TEST_F(AddContactTest, PrefillsOnceAndNeverClearsWithEmptyValues)
{
    auto &f = form();
    // Set before the prefill, so that the check below can tell a code that was kept from one that
    // was cleared: the row's phone carries no code of its own.
    f.phoneDialCode.set(u"91"_s);
    ContactData row;
    row.id = 7;
    row.name = u"Ann"_s;
    row.corporatePhone = u"5550123"_s;
    row.country = u"India"_s;
    f.prefillFromModel(row);
    EXPECT_EQ(f.editingContactId, 7);
    EXPECT_EQ(f.phoneController(), u"5550123"_s);
    EXPECT_EQ(f.phoneDialCode(), u"91"_s); // no "+": the detected code stays
    EXPECT_EQ(f.selectedCountry(), u"India"_s);
    // The same contact comes again with another name. The form keeps the first one, or a repeated
    // prefill would wipe what the user has typed since.
    row.name = u"Other"_s;
    f.prefillFromModel(row);
    EXPECT_EQ(f.nameController(), u"Ann"_s);

    // The reset is what lets the next prefill through.
    f.resetForm();
    // The row now has both phones and the mobile one fills the field. Its blanks are trimmed
    // before the split, and its 11 digits then give the code 1 and ten digits of number, replacing
    // the earlier 91.
    row.mobilePhone = u" +14155550123 "_s;
    f.prefillFromModel(row);
    EXPECT_EQ(f.phoneDialCode(), u"1"_s);
    EXPECT_EQ(f.phoneController(), u"4155550123"_s);
}

TEST_F(AddContactTest, CreateSendsTheBodyInOrder)
{
    backend.answer("POST", u"/contacts/"_s, Answer::json(QJsonObject{{u"id"_s, 9}}, 201));
    int created = 0;
    // The hook stands for the page that wants to hear of a new contact; the counter shows that it
    // is called once per save and not twice.
    ContactFormHooks::current().contactCreated = [&created] { ++created; };
    auto &f = form();
    // The blanks around the name must be gone in the body below.
    f.nameController.set(u" Ann "_s);
    f.phoneController.set(u"5550123"_s);
    f.linkedinController.set(u"linkedin.com/in/ann"_s);
    f.twitterController.set(u"HTTPS://x.com/Ann"_s);
    f.companyNameController.set(u"Acme"_s);
    runTask(f.validateAndSaveAddContact(nullptr));
    // The body is compared as text, because a parsed object would not show the key order. Fields
    // left blank go out as empty strings, while company_id is null: a company name was typed, but
    // no stored company was picked.
    EXPECT_EQ(backend.lastRequest().body,
              R"({"name":"Ann","title":"","email":"","corporate_phone":"5550123","seniority":"","departments":"",)"
              R"("country":"","keywords":"","source":"app","company_id":null,"company_name":"Acme",)"
              R"("person_linkedin_url":"https://linkedin.com/in/ann","twitter_url":"HTTPS://x.com/Ann"})");
    EXPECT_EQ(messages.texts().last(), u"Contact created successfully"_s);
    EXPECT_EQ(created, 1);
    EXPECT_FALSE(f.isSaving());
    // The hooks are shared by the whole process and the lambda above holds a reference to the
    // local counter. Left in place, it would be called by a later create after that counter is
    // gone.
    ContactFormHooks::current() = {};
}

TEST_F(AddContactTest, UpdateKeepsTheCompanyLinkAndReportsRefusals)
{
    // The refusal has none of the usual message keys, just a field name, which decides the text
    // expected further down.
    backend.answer("PUT", u"/contacts/7/"_s, Answer::json(QJsonObject{{u"email"_s, u"taken"_s}}, 400));
    auto &f = form();
    f.resetForm();
    // The id of the record turns the save into a PUT to that contact's address instead of a POST.
    f.prefillFromDetails(ContactDetails::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 7}, {u"name"_s, u"Ann"_s}})));
    f.nameController.set(u"Ann"_s);
    f.lastNameController.set(u"Lee"_s);
    f.phoneDialCode.set(u"91"_s);
    f.phoneController.set(u"98765"_s);
    f.mobileDialCode.set(u"1"_s);
    f.mobilePhoneController.set(u"4155550123"_s);
    runTask(f.validateAndSaveAddContact(nullptr));
    const QJsonObject sent = backend.lastRequest().jsonObject();
    // contains() is used because value() would not separate an absent key from a null one clearly
    // enough. A create sends company_id as null; the update of a record without that key leaves it
    // out.
    EXPECT_FALSE(sent.contains(u"company_id"_s));
    EXPECT_EQ(sent.value(u"name"_s), u"Ann"_s);
    EXPECT_EQ(sent.value(u"last_name"_s), u"Lee"_s);
    // The inverse of the phone split: plus sign, code and number are joined, so 91 and 98765 give
    // +9198765. The length plays no part here, unlike in the split.
    EXPECT_EQ(sent.value(u"corporate_phone"_s), u"+9198765"_s);
    EXPECT_EQ(sent.value(u"mobile_phone"_s), u"+14155550123"_s);
    // With no known message key in the answer, the user gets the whole JSON body in compact form.
    EXPECT_EQ(messages.texts().last(), QString::fromUtf8(R"({"email":"taken"})"));

    // A body that is not JSON must not reach the user, so the fixed text takes its place. The form
    // still holds its values after the refusal, which is why the save can simply be run again.
    backend.answer("PUT", u"/contacts/7/"_s, Answer::raw("<html>", "text/html", 500));
    runTask(f.validateAndSaveAddContact(nullptr));
    EXPECT_EQ(messages.texts().last(), u"Failed to create contact"_s);

    f.formValidator = [] { return false; };
    // Two saves have been recorded already; without this the check for no requests would count
    // them.
    backend.clearRequests();
    runTask(f.validateAndSaveAddContact(nullptr));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(messages.texts().last(), u"Please fill all required fields"_s);
}

// The edit loads the stored last name, and each name goes back on its own:
// a last name changed on a contact that has one is never appended to the
// first name (which the record would show as "Ann Lee-Smith Lee").
TEST_F(AddContactTest, AnEditLoadsTheLastNameAndSendsEachNameOnItsOwn)
{
    auto &f = form();
    f.resetForm();
    f.prefillFromDetails(ContactDetails::fromJson(
        StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 7}, {u"name"_s, u"Ann"_s}, {u"last_name"_s, u"Lee"_s}})));
    EXPECT_EQ(f.nameController(), u"Ann"_s);
    EXPECT_EQ(f.lastNameController(), u"Lee"_s);
    // The stored last name is replaced, which must leave the first name untouched.
    f.lastNameController.set(u"Lee-Smith"_s);
    // buildUpdateBody() gives the body a save would send, so no backend answer is needed for this
    // test.
    const QJsonObject body = f.buildUpdateBody().sentKeys();
    EXPECT_EQ(body.value(u"name"_s), u"Ann"_s);
    EXPECT_EQ(body.value(u"last_name"_s), u"Lee-Smith"_s);
}

// A contact object a route gives fills the form, but it is no stored
// record: the edit of the contact it names goes over the server's record, and
// no save goes out before that record is in.
TEST_F(AddContactTest, ARoutesContactIsEditedOverTheRecordTheServerHolds)
{
    // The delay opens the gap this test is about: the form is filled from the route while the
    // server's record is still on its way.
    backend.answer("GET", u"/contacts/9/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 9}, {u"name"_s, u"Server"_s}, {u"email"_s, u"s@x.example"_s},
                                            {u"title"_s, u"CFO"_s}})
                       .withDelay(std::chrono::milliseconds(50)));
    auto &f = form();
    f.resetForm();
    // The route's values show at once, and the load of the stored record starts behind them. Name
    // and title differ from the server's on purpose, to tell later which source the body came
    // from.
    f.prefillFromInitial(QJsonObject{{u"id"_s, 9}, {u"name"_s, u"Route"_s}, {u"title"_s, u"Intern"_s}});
    EXPECT_EQ(f.nameController(), u"Route"_s);
    runTask(f.validateAndSaveAddContact(nullptr));
    // PUT requests are counted by themselves, as the backend also records the GET that loads the
    // contact.
    EXPECT_EQ(backend.countOf("PUT", u"/contacts/9/"_s), 0);
    EXPECT_EQ(messages.texts().last(), u"Failed to load contact"_s);
    // A non-empty stored record is the sign that the load has finished. The checks below mean
    // nothing without it, hence the assert.
    ASSERT_TRUE(waitUntil([&] { return !f.buildUpdateBody().storedRecord().isEmpty(); }));
    f.emailController.set(u"new@x.example"_s);
    // Just the e-mail was edited, so it alone differs from the server's record. Name and title go
    // out as "Server" and "CFO"; sending the route's "Route" and "Intern" would overwrite stored
    // values nobody touched.
    const QJsonObject body = f.buildUpdateBody().sentKeys();
    EXPECT_EQ(body.value(u"email"_s), u"new@x.example"_s);
    EXPECT_EQ(body.value(u"name"_s), u"Server"_s);
    EXPECT_EQ(body.value(u"title"_s), u"CFO"_s);
}

// The form's page may close while its update runs: the answer still tells
// the outcome and touches nothing of the form that is gone.
TEST_F(AddContactTest, AnUpdateThatOutlivesItsFormStillTellsTheOutcome)
{
    // The delayed answer waits for the test to move time on, so the form is sure to be removed
    // before the answer comes.
    TestClock clock;
    backend.answer("PUT", u"/contacts/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7}}).withDelay(std::chrono::milliseconds(50)));
    auto &f = form();
    f.resetForm();
    f.prefillFromDetails(ContactDetails::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 7}, {u"name"_s, u"Ann"_s}})));
    // The task is kept and not awaited, because the form has to go away while it is still running.
    auto saving = f.validateAndSaveAddContact(nullptr);
    // The request must have reached the backend first, or the removal would not hit an update in
    // flight.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/contacts/7/"_s) == 1; }));
    // From here on the reference f no longer points to a live form and must not be used.
    platform::Locator::instance().remove<AddContactController>();
    clock.step(50);
    runTask(std::move(saving));
    EXPECT_EQ(messages.texts().last(), u"Contact updated successfully"_s);
}

// An edit sends back what the record holds, overlaid with what was edited:
// the fields the form does not show keep their stored values and the phone
// goes back under the key it was filled from.
TEST_F(AddContactTest, AnEditSendsTheStoredRecordWithTheEditsOnly)
{
    // The record mixes fields the test edits, fields it leaves alone and a null last name, so that
    // the comparison at the end covers values which are easily changed on the way through a form.
    const QJsonObject stored = stored_fixture::record(QJsonObject{
        {u"id"_s, 12},          {u"name"_s, u"Cy"_s},
        {u"email"_s, u"cy@x.example"_s}, {u"title"_s, u"CTO"_s},
        {u"seniority"_s, u"Director"_s}, {u"keywords"_s, u"crm, ai"_s},
        {u"departments"_s, u"Sales"_s},  {u"country"_s, u"India"_s},
        {u"mobile_phone"_s, u"+14155550123"_s}, {u"corporate_phone"_s, u"+442071234567"_s},
        {u"source"_s, u"linkedin"_s}, {u"last_name"_s, QJsonValue::Null}, {u"company_name"_s, stored_fixture::padded()}});
    // The first two texts are what the record holds, the last two what must go back.
    struct Case { const char *what; QString mobile, corporate, sentMobile, sentCorporate; };
    const QList<Case> cases{
        {"mobile fills the field", u"+14155550123"_s, u"+442071234567"_s, u"+14155550123"_s, u"+442071234567"_s},
        {"no mobile: the corporate phone", QString(), u"+442071234567"_s, QString(), u"+442071234567"_s},
    };
    for (const Case &c : cases) {
        auto &f = form();
        // Needed in every round: the form would ignore the second record if it still counted as
        // filled from the first.
        f.resetForm();
        QJsonObject record = stored;
        // The second case stores an empty mobile phone, so the corporate one fills the field. It
        // must go back as corporate_phone and leave mobile_phone empty, not turn into a mobile
        // number.
        record.insert(u"mobile_phone"_s, c.mobile);
        record.insert(u"corporate_phone"_s, c.corporate);
        f.prefillFromDetails(ContactDetails::fromJson(StoredRecord::fromAnswer(record)));
        f.titleController.set(u"CEO"_s);
        const QJsonObject body = f.buildUpdateBody().sentKeys();
        EXPECT_EQ(body.value(u"title"_s), u"CEO"_s) << c.what;
        EXPECT_EQ(body.value(u"seniority"_s), u"Director"_s) << c.what;
        EXPECT_EQ(body.value(u"keywords"_s), u"crm, ai"_s) << c.what;
        EXPECT_EQ(body.value(u"departments"_s), u"Sales"_s) << c.what;
        EXPECT_EQ(body.value(u"source"_s), u"linkedin"_s) << c.what;
        EXPECT_EQ(body.value(u"corporate_phone"_s).toString(), c.sentCorporate) << c.what;
        EXPECT_EQ(body.value(u"mobile_phone"_s).toString(), c.sentMobile) << c.what;
        EXPECT_FALSE(body.contains(u"id"_s)) << c.what; // only the form's keys
        EXPECT_FALSE(body.contains(u"company_id"_s)) << c.what;
        // Compares the body with the stored record as a whole, with the title named as the one
        // expected change. It catches a lost or altered field that has no check of its own above.
        EXPECT_TRUE(stored_fixture::bodyKeepsStored(body, record, {{u"title"_s, u"CEO"_s}})) << c.what;
    }
}

TEST_F(AddContactTest, DepartmentsAndContactNames)
{
    // The options keep the order and the repeats of the answer: blanks are trimmed, the empty
    // entry is dropped and the number 5 becomes the text "5", which leaves three entries.
    backend.answer("GET", u"/contacts/filter-dropdowns/"_s,
                   Answer::json(QJsonObject{{u"departments"_s, QJsonArray{u" Sales "_s, u""_s, 5, u"Sales"_s}}}));
    auto &f = form();
    runTask(f.getDepartmentDrop());
    EXPECT_EQ(f.departmentOptions.values(), (QStringList{u"Sales"_s, u"5"_s, u"Sales"_s}));
    EXPECT_FALSE(f.isDepartmentsLoading());

    // Unlike the departments, repeated names are dropped, and the comparison comes after the trim:
    // the second entry differs from the first by its blanks alone.
    f.setSelectedContactNames({u"Ann"_s, u" Ann "_s, u""_s, u"Bo"_s});
    EXPECT_EQ(f.selectedContactNames.values(), (QStringList{u"Ann"_s, u"Bo"_s}));
    // The names offered come from the home page through a hook. They are trimmed, made unique and
    // sorted, so four entries in mixed order give three.
    ContactFormHooks::current().homeContactNames = [] { return QStringList{u"zed"_s, u" Amy"_s, u"Bob"_s, u"zed"_s}; };
    f.syncAvailableContactNamesFromHome();
    EXPECT_EQ(f.availableContactNames.values(), (QStringList{u"Amy"_s, u"Bob"_s, u"zed"_s}));
    ContactFormHooks::current() = {};
    // A blank search is a success with an empty list, not a failure. ok() is asked first, so
    // value() is not read from a failed result.
    const LoadResult<QList<ContactData>> none = runTask(f.searchContacts(u"  "_s));
    EXPECT_TRUE(none.ok() && none.value().isEmpty());
}

} // namespace
