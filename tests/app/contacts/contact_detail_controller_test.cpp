// ContactDetailController against the loopback backend: loads keyed by id,
// error texts, the 2xx rule, partner removal and enrichment.

#include "tests/app/contacts/contacts_fixture.h"

#include "app/contacts/contact_detail_controller.h"
#include "app/core/env_settings.h"
#include "tests/support/test_clock.h"

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

// Runs the contact profile's controller against the loopback backend: loading a contact, its log
// and its partners, changing its links, deleting it and enriching it. Nearly every test sets an
// answer, runs one task to its end and then reads the return value, the controller's held state or
// the recorded message. Refusals surface in one of two places, the errorMessage field or a message
// to the user, depending on the action. The last test covers the function that picks the text of a
// refusal out of the answer's body.
class ContactDetailControllerTest : public ContactsTest
{
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        // Enrichment talks to a separate AI service address. Pointing it at the same backend keeps
        // those requests local and lets the tests answer and count them.
        EnvSettings::setAiBaseUrl(backend.baseUrl().toString());
    }
    // Looked up anew at each use, so the state one call leaves behind is there for the next call
    // of the same test.
    ContactDetailController &controller() { return ContactDetailController::findOrPut(); }
};

TEST_F(ContactDetailControllerTest, LoadsTheContactOrKeepsTheServersText)
{
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}, {u"name"_s, u"Ann"_s}}));
    runTask(controller().fetchContactDetails(7));
    // The contact is optional and read through a pointer-like access next, so the test stops here
    // if none was loaded and prints the reason.
    ASSERT_TRUE(controller().contactDetails()) << controller().errorMessage().toStdString();
    EXPECT_EQ(controller().contactDetails()->name, u"Ann"_s);
    EXPECT_FALSE(controller().isLoading());

    // Three ways to fail: a refusal with a text, which is shown as it is; a refusal without one,
    // which gets the fixed text; and an answer with status 200 whose id is a text, where the
    // reader's own complaint is shown.
    const struct {
        Answer answer;
        QString error;
    } failures[] = {
        {Answer::detail(404, u"Not here"_s), u"Not here"_s},
        {Answer::json(QJsonObject{}, 404), u"Failed to load contact details"_s},
        {Answer::json(QJsonObject{{u"id"_s, u"7"_s}}), u"id: expected an integer, got a text"_s},
    };
    for (const auto &f : failures) {
        backend.answer("GET", u"/contacts/7/"_s, f.answer);
        runTask(controller().fetchContactDetails(7));
        EXPECT_EQ(controller().errorMessage(), f.error);
        EXPECT_EQ(controller().contactDetails()->name, u"Ann"_s); // the held contact stays
    }
}

TEST_F(ContactDetailControllerTest, MasterContactsLoadFromTheirOwnAddress)
{
    backend.answer("GET", u"/mastercontacts/3/"_s, Answer::json(QJsonObject{{u"id"_s, 3}}));
    // The second argument selects the master contacts. No answer is set for /contacts/3/, so a
    // load from the usual address would not produce this contact.
    runTask(controller().fetchContactDetails(3, true));
    ASSERT_TRUE(controller().contactDetails());
    EXPECT_EQ(controller().contactDetails()->id, 3);
}

TEST_F(ContactDetailControllerTest, OpeningAnotherContactWhileOneLoadsShowsTheLatest)
{
    TestClock clock; // A answers when the test moves time on: last
    // One handler serves every id and returns the id it was asked for, so the contact shown tells
    // which answer won. Contact 1 is held back by 60 ms, others answer at once.
    backend.handle("GET", u"/contacts/*/"_s, [](const loopback::RecordedRequest &request) {
        const Answer answer = Answer::json(QJsonObject{{u"id"_s, request.captures.value(0).toLongLong()}});
        return request.captures.value(0) == u"1"_s ? answer.withDelay(std::chrono::milliseconds(60)) : answer;
    });
    // Kept and not awaited, so that it is still open when the next loads start.
    auto first = controller().fetchContactDetails(1);
    auto again = controller().fetchContactDetails(1); // the same contact again: replaces the first
    // Runs to its end while both loads of contact 1 are waiting.
    runTask(controller().fetchContactDetails(2));
    // Now the two old answers arrive, after the newer one. They must neither replace contact 2 nor
    // leave the loading flag set.
    clock.step(60);
    runTask(std::move(first));
    runTask(std::move(again));
    ASSERT_TRUE(controller().contactDetails());
    EXPECT_EQ(controller().contactDetails()->id, 2);
    EXPECT_FALSE(controller().isLoading());
    // The repeated load sent a request of its own instead of joining the one under way.
    EXPECT_EQ(backend.countOf("GET", u"/contacts/1/"_s), 2);
}

TEST_F(ContactDetailControllerTest, CustomLogReloadsTheLogOn201)
{
    backend.answer("POST", u"/contacts/custom_log/"_s, Answer::json(QJsonObject{}, 201));
    // A successful log entry is followed by a fresh load of the log, which is where the entry read
    // below comes from; the POST itself answers with an empty object.
    backend.answer("GET", u"/contacts/get_contact_logs/"_s,
                   Answer::json(QJsonObject{{u"logs"_s, QJsonArray{QJsonObject{{u"action"_s, u"Note"_s}}}}}));
    EXPECT_TRUE(runTask(controller().addCustomLog(5, u"hello"_s)));
    ASSERT_TRUE(controller().contactLogs());
    EXPECT_EQ(controller().contactLogs()->logs.value(0).action, u"Note"_s);

    // On a refusal the task returns false and the server's text goes to the user as a message.
    backend.answer("POST", u"/contacts/custom_log/"_s, Answer::detail(400, u"Too long"_s));
    EXPECT_FALSE(runTask(controller().addCustomLog(5, u"x"_s)));
    EXPECT_EQ(messages.texts().last(), u"Too long"_s);
}

TEST_F(ContactDetailControllerTest, EveryTwoHundredAnswerIsASuccess)
{
    backend.answer("PUT", u"/contacts/bulk_assign_partners/"_s, Answer::json(QJsonObject{}, 201));
    EXPECT_TRUE(runTask(controller().assignPartnersToContact(5, {1, 2})));
    // The action is for one contact but uses the bulk address, so its id is sent as a list of one.
    EXPECT_EQ(backend.lastRequest().body, R"({"contact_ids":[5],"partners_id":[1,2]})");
    // The empty object offers no text, so the fixed one is used.
    backend.answer("PUT", u"/contacts/bulk_assign_partners/"_s, Answer::json(QJsonObject{}, 400));
    EXPECT_FALSE(runTask(controller().assignPartnersToContact(5, {1})));
    EXPECT_EQ(controller().errorMessage(), u"Failed to assign partners"_s);

    // A 204 has no body. It must count as a success without an attempt to read one.
    backend.answer("DELETE", u"/contacts/bulk_delete/"_s, Answer::noContent());
    EXPECT_TRUE(runTask(controller().deleteContact(5)));
    backend.answer("DELETE", u"/contacts/bulk_delete/"_s, Answer::detail(400, u"No rights"_s));
    EXPECT_FALSE(runTask(controller().deleteContact(5)));
    EXPECT_EQ(controller().errorMessage(), u"No rights"_s);
}

TEST_F(ContactDetailControllerTest, LinkingACompanyReloadsTheContactAndLog)
{
    backend.answer("PUT", u"/contacts/assign_company/"_s, Answer::json(QJsonObject{}));
    backend.answer("GET", u"/contacts/8/"_s, Answer::json(QJsonObject{{u"id"_s, 8}}));
    backend.answer("GET", u"/contacts/get_contact_logs/"_s, Answer::json(QJsonObject{}));
    // Only for the profile that shows the contact.
    EXPECT_TRUE(runTask(controller().assignCompanyToContact(3, 8)));
    EXPECT_EQ(backend.countOf("GET", u"/contacts/8/"_s), 0);
    // Marks contact 8 as the one on show, so the same call now reloads it.
    controller().selectedContactId.set(8);
    EXPECT_TRUE(runTask(controller().assignCompanyToContact(3, 8)));
    EXPECT_EQ(controller().contactDetails()->id, 8);
    // The count spans both calls: one log request in total means that the first call made none.
    EXPECT_EQ(backend.countOf("GET", u"/contacts/get_contact_logs/"_s), 1);

    backend.answer("PUT", u"/contacts/assign_company/"_s, Answer::detail(400, u"Company gone"_s));
    EXPECT_FALSE(runTask(controller().assignCompanyToContact(3, 8)));
    EXPECT_EQ(controller().errorMessage(), u"Company gone"_s);

    // The contact comes first and the deal second: deal 4 is the record patched, and contact 8
    // travels in the body. The refusal carries its text under "message", where the one before used
    // "detail", and both are found.
    backend.answer("PATCH", u"/deals/4/"_s, Answer::json(QJsonObject{{u"message"_s, u"Locked"_s}}, 409));
    EXPECT_FALSE(runTask(controller().associateDealToContact(8, 4)));
    EXPECT_EQ(backend.lastRequest().body, R"({"contact_id":8})");
    EXPECT_EQ(controller().errorMessage(), u"Locked"_s);
}

TEST_F(ContactDetailControllerTest, UnassigningAPartnerTellsTheOutcome)
{
    // The status is 200, yet the action failed: here the "success" flag in the body decides.
    backend.answer("PUT", u"/records/unassign_partners_from_contact/"_s,
                   Answer::json(QJsonObject{{u"success"_s, false}, {u"message"_s, u"Not assigned"_s}}));
    runTask(controller().unassignPartnerFromContact(5, 9));
    EXPECT_EQ(backend.lastRequest().body, R"({"data":{"id__in":[5],"partner_id":9}})");
    EXPECT_EQ(messages.messages().last(), (RecordingUserMessages::Message{u"Not assigned"_s, MessageKind::Failed}));

    // Success without a text of its own gets the fixed one.
    backend.answer("PUT", u"/records/unassign_partners_from_contact/"_s,
                   Answer::json(QJsonObject{{u"success"_s, true}}));
    runTask(controller().unassignPartnerFromContact(5, 9));
    EXPECT_EQ(messages.messages().last(),
              (RecordingUserMessages::Message{u"Successfully Unassigned"_s, MessageKind::Success}));

    // An HTML body cannot be read as an answer. The task throws to its caller, but the user has
    // been told before that.
    backend.answer("PUT", u"/records/unassign_partners_from_contact/"_s, Answer::raw("<html>", "text/html", 502));
    EXPECT_THROW(runTask(controller().unassignPartnerFromContact(5, 9)), std::runtime_error);
    // The user reads what failed, not why the answer could not be read.
    EXPECT_EQ(messages.messages().last(),
              (RecordingUserMessages::Message{u"Failed to unassign partner"_s, MessageKind::Failed}));
}

TEST_F(ContactDetailControllerTest, PartnersPageAddress)
{
    // Just the end is compared, since the start depends on where the backend listens. The "&" in
    // the search must become %26, or it would begin a new parameter and cut the search down to
    // "a".
    EXPECT_TRUE(ContactDetailController::partnersUrl(2, u"a&b"_s)
                    .endsWith(u"/partners/?user_group=Partner&all=false&page_size=20&page=2&search=a%26b"_s));
    backend.answer("GET", u"/partners/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 1}}}}}));
    EXPECT_EQ(runTask(controller().fetchPartners(1, {})).value().size(), 1);
    backend.answer("GET", u"/partners/"_s, Answer::json(QJsonObject{}, 500));
    // A failed page comes back as a result that holds the reason. The caller can show it in the
    // list without catching anything.
    EXPECT_EQ(runTask(controller().fetchPartners(1, {})).failure(), u"The server answered 500."_s);
}

TEST_F(ContactDetailControllerTest, Enrichment)
{
    // A blank address is turned down before the account status is asked for, so no request is
    // made.
    EXPECT_FALSE(runTask(controller().enrichContact(5, u"  "_s)));
    EXPECT_EQ(messages.texts().last(), u"No LinkedIn profile URL to enrich from"_s);
    EXPECT_TRUE(backend.requests().isEmpty());

    // The status is asked first. An empty list of agents means no connected account, and the
    // enrichment is not sent.
    backend.answer("GET", u"/api/linkedin/status/"_s, Answer::json(QJsonObject{{u"agents"_s, QJsonArray{}}}));
    EXPECT_FALSE(runTask(controller().enrichContact(5, u"https://in/x"_s)));
    EXPECT_EQ(messages.texts().last(), u"Connect your LinkedIn account to proceed further."_s);
    // The early way out must lower the flag as well, or the page would stay busy.
    EXPECT_FALSE(controller().isEnriching());

    // One entry in the list is enough, whatever it holds; here it is a bare number.
    backend.answer("GET", u"/api/linkedin/status/"_s, Answer::json(QJsonObject{{u"agents"_s, QJsonArray{1}}}));
    backend.answer("POST", u"/api/profile/enrich-contact-sync"_s,
                   Answer::json(QJsonObject{{u"success"_s, true}, {u"message"_s, u" Done "_s}}));
    // The address is trimmed before it is sent, and so is the message that comes back.
    EXPECT_TRUE(runTask(controller().enrichContact(5, u" https://in/x "_s)));
    EXPECT_EQ(backend.lastRequest().body, R"({"id":5,"person_linkedin_url":"https://in/x"})");
    EXPECT_EQ(messages.messages().last(), (RecordingUserMessages::Message{u"Done"_s, MessageKind::Success}));

    // The text sits two levels deep, in a list under a field name. The first entry of the first
    // field is shown and the rest is dropped.
    backend.answer("POST", u"/api/profile/enrich-contact-sync"_s,
                   Answer::json(QJsonObject{{u"errors"_s, QJsonObject{{u"url"_s, QJsonArray{u"Bad url"_s, u"x"_s}}}}},
                                400));
    EXPECT_FALSE(runTask(controller().enrichContact(5, u"https://in/x"_s)));
    EXPECT_EQ(messages.messages().last(), (RecordingUserMessages::Message{u"Bad url"_s, MessageKind::Failed}));
}

TEST(ContactServerMessage, PicksTheFirstUsableText)
{
    using contact_messages::serverMessage;
    // Goes through the same decoding as a real answer, so the table can also hold bodies that are
    // not JSON.
    const auto body = [](const char *json) { return contact_messages::tryDecode(QByteArray(json)); };
    // Order matters: a blank or non-text "message" is passed over, "detail" wins over "error", and
    // a null "errors" gives way to "non_field_errors". Inside "errors" the first entry counts, and
    // there a number is accepted: [3,"b"] gives "3", while "message":5 is skipped. An empty list
    // or a body that is no object leaves the fallback.
    const struct {
        const char *json;
        const char *expected;
    } cases[] = {
        {R"({"message":" m ","detail":"d"})", "m"},
        {R"({"message":"  ","detail":"d","error":"e"})", "d"},
        {R"({"message":5,"error":"e"})", "e"},
        {R"({"errors":" list "})", "list"},
        {R"({"errors":[3,"b"]})", "3"},
        {R"({"errors":null,"non_field_errors":["nf"]})", "nf"},
        {R"({"errors":{"a":["first","second"]}})", "first"},
        {R"({"errors":{"a":"plain"}})", "plain"},
        {R"({"errors":[]})", "fallback"},
        {R"([1])", "fallback"},
        {"not json", "fallback"},
        {"{\"message\":\"\xff\"}", "fallback"}, // not UTF-8
    };
    for (const auto &c : cases)
        EXPECT_EQ(serverMessage(body(c.json), u"fallback"_s), QString::fromUtf8(c.expected)) << c.json;
}

} // namespace
