// ContactService: one request per operation, its method, path and body; the
// contact search's address, encoding and failure paths.

#include "tests/app/contacts/contacts_fixture.h"

#include "platform/log/logger.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// TEST_F takes the suite name from the fixture class, so this empty subclass gives the tests below
// a suite of their own. The inherited TearDown sets the search host back to std::nullopt after
// each one.
class ContactServiceTest : public ContactsTest {};

TEST_F(ContactServiceTest, EveryOperationSendsOneRequest)
{
    using Call = std::function<QCoro::Task<ApiResponse>(const ContactService &)>;
    // One row per call of an operation. The body is compared byte for byte, and an empty logPrefix
    // turns the log checks off for that row.
    struct Case {
        const char *name;
        Call call;
        QByteArray method;
        QString path;
        QString query;
        QByteArray body;
        QString logPrefix;
    };
    const QList<Case> cases{
        {"byId", [](const ContactService &s) { return s.getContactById(42); }, "GET", u"/contacts/42/"_s, {}, {}, {}},
        {"create", [](const ContactService &s) { return s.createContact({{u"name", u"Ann"}, {u"email", u"a@b"}}); },
         "POST", u"/contacts/"_s, {}, R"({"name":"Ann","email":"a@b"})", u"CreateContact payload => "_s},
        {"update",
         [](const ContactService &s) {
             // The stored record holds just a name, and the expected body {"name":"Bo"} shows that
             // keepRest() carries it into the PUT although the second argument is empty.
             return s.updateContact(42, edit_body::EditBody(StoredRecord::fromAnswer({{u"name"_s, u"Bo"_s}}), {}).keepRest());
         },
         "PUT",
         u"/contacts/42/"_s, {}, R"({"name":"Bo"})", u"UpdateContact[42] payload => "_s},
        {"logs", [](const ContactService &s) { return s.getContactLogs(42); }, "GET",
         u"/contacts/get_contact_logs/"_s, u"contact_id=42"_s, {}, {}},
        {"customLog", [](const ContactService &s) { return s.addCustomLog(42, u"hi"_s); }, "POST",
         u"/contacts/custom_log/"_s, {}, R"({"contact_id":42,"message":"hi"})", u"AddCustomLog payload => "_s},
        {"bulkDelete", [](const ContactService &s) { return s.bulkDelete({4, 9}); }, "DELETE",
         u"/contacts/bulk_delete/"_s, {}, R"({"id__in":[4,9]})", u"BulkDeleteContacts payload => "_s},
        {"moveToLeads", [](const ContactService &s) { return s.moveToLeads({1, 2}); }, "POST",
         u"/contacts/move_to_leads/"_s, {}, R"({"contact_ids":[1,2]})", u"MoveToLeads payload => "_s},
        {"assignPartners", [](const ContactService &s) { return s.bulkAssignPartners({1}, {5, 6}); }, "PUT",
         u"/contacts/bulk_assign_partners/"_s, {}, R"({"contact_ids":[1],"partners_id":[5,6]})",
         u"BulkAssignPartners payload => "_s},
        {"assignCompany", [](const ContactService &s) { return s.assignCompany(3, 8); }, "PUT",
         u"/contacts/assign_company/"_s, {}, R"({"contact_ids":[8],"companies_id":[3]})",
         u"AssignCompany payload => "_s},
        {"remark", [](const ContactService &s) { return s.updateRemark(8, u"call later"_s); }, "PUT",
         u"/contacts/update_remarks/"_s, {}, R"({"contact_id":8,"remark":"call later"})",
         u"UpdateRemark payload => "_s},
        {"callStatusOnly", [](const ContactService &s) { return s.updateCallStatus(8, u"BUSY"_s, std::nullopt); },
         "PUT", u"/contacts/update_call_status/"_s, {}, R"({"contact_id":8,"call_status":"BUSY"})",
         u"UpdateCallStatus payload => "_s},
        {"callRemarkOnly", [](const ContactService &s) { return s.updateCallStatus(8, std::nullopt, u"X"_s); },
         "PUT", u"/contacts/update_call_status/"_s, {}, R"({"contact_id":8,"call_remark":"X"})", {}},
        {"callNeither", [](const ContactService &s) { return s.updateCallStatus(8, std::nullopt, std::nullopt); },
         "PUT", u"/contacts/update_call_status/"_s, {}, R"({"contact_id":8})", {}},
    };
    // With the fixture's routes gone no operation has an answer prepared, so the rows need no
    // routes of their own and can all expect 404.
    backend.clearRoutes();
    const ContactService service;
    for (const Case &c : cases) {
        // The previous row's request has to go first, or the count of one below would fail from
        // the second row on.
        backend.clearRequests();
        // The capture has to exist before the call runs, because the payload line is written
        // during it.
        const LogCapture log;
        const ApiResponse response = runTask(c.call(service));
        // Nothing answers: the 404 comes back like any other answer.
        EXPECT_EQ(response.statusCode, 404) << c.name;
        // ASSERT ends the test here when no request arrived, since lastRequest() would then have
        // nothing to return.
        ASSERT_EQ(backend.requests().size(), 1) << c.name;
        const RecordedRequest request = backend.lastRequest();
        EXPECT_EQ(request.method, c.method) << c.name;
        EXPECT_EQ(request.path, c.path) << c.name;
        EXPECT_EQ(request.rawQuery, c.query) << c.name;
        // This fixes the key order as well: contact_id stands before call_status, which a
        // QJsonObject, sorting its keys, would turn round.
        EXPECT_EQ(request.body, c.body) << c.name;
        EXPECT_EQ(request.header("Authorization"), "Bearer access-1") << c.name;
        if (!c.logPrefix.isEmpty()) {
            // The payload is logged by its shape: its keys, none of its values.
            EXPECT_TRUE(log.contains(c.logPrefix + QString::fromUtf8(platform::log::bodyShape(c.body)))) << c.name;
            // The customLog row is the one that sends this text, so that is where the check can
            // fail; for the other rows it holds anyway.
            EXPECT_FALSE(log.contains(u"\"message\":\"hi\""_s)) << c.name;
        }
    }
}

TEST_F(ContactServiceTest, ASuccessfulAnswerOtherThan200ComesBackAsItIs)
{
    backend.answer("POST", u"/contacts/"_s, Answer::json(contactRow(5), 201));
    const ApiResponse response = runTask(ContactService().createContact({{u"name", u"Ann"}}));
    EXPECT_EQ(response.statusCode, 201);
    EXPECT_TRUE(response.isSuccess());
}

TEST_F(ContactServiceTest, SearchEncodesTheQueryAndAsksForThePage)
{
    // The page holds the ids 1 and 2, which is why rows[1].id is 2 below. The ASSERT on the size
    // comes before that access and keeps the index in range.
    backend.answer("GET", u"/api/v1/contacts/"_s, Answer::json(contactsPage(1, 2, 2)));
    const auto found = runTask(ContactService().searchContactsPage(u"ann lee & co+"_s, 2));
    ASSERT_TRUE(found.ok());
    const QList<ContactData> rows = found.value();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].id, 2);
    const RecordedRequest request = backend.lastRequest();
    // The space becomes "+", "&" becomes %26 and the literal "+" becomes %2B, so "ann lee & co+"
    // stays one value and adds no pair to the query.
    EXPECT_EQ(request.rawQuery, u"ordering=-createdAt&minimal_data=true&search=ann+lee+%26+co%2B&page=2&page_size=20"_s);
    EXPECT_EQ(request.header("Authorization"), "Bearer access-1");
}

TEST_F(ContactServiceTest, SearchGoesToItsOwnHostSettingWhenSet)
{
    TestBackend searchBackend;
    searchBackend.answer("GET", u"/api/v1/contacts/"_s, Answer::json(contactsPage(1, 1, 1)));
    // The deployment setting comes from the .env asset like BASE_URL.
    QMap<QString, QString> env{{EnvSettings::kContactSearchUrlKey, searchBackend.baseUrl().toString()}};
    // The base URL goes into the same map with its present value, so the load changes the search
    // address and leaves the base set. The count of zero on the main backend then shows that the
    // search setting won.
    env.insert(EnvSettings::kBaseUrlKey, EnvSettings::baseUrl().value_or(QString()));
    EnvSettings::load(env);
    EXPECT_EQ(runTask(ContactService().searchContactsPage(u"x"_s)).value().size(), 1);
    EXPECT_EQ(searchBackend.requests().size(), 1);
    EXPECT_EQ(backend.requests().size(), 0);
    // The call above names no page, so this pins the default of 1.
    EXPECT_EQ(searchBackend.lastRequest().query.queryItemValue(u"page"_s), u"1"_s);
}

TEST_F(ContactServiceTest, SearchFailuresAreFailuresNotAnEmptyList)
{
    // The 500 answer carries a well-formed page, so the status alone has to make it a failure. In
    // the bad row the id is the string "12" and not a number, and that one row fails the whole
    // page.
    const QList<std::pair<const char *, Answer>> answers{
        {"500", Answer::json(contactsPage(1, 2, 2), 500)},
        {"not an object", Answer::json(QJsonArray{1})},
        {"not JSON", Answer::raw("<html>", "text/html")},
        {"bad row", Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, u"12"_s}}}}})},
    };
    for (const auto &[name, answer] : answers) {
        // Each pass registers the same method and path again and relies on the new answer taking
        // the place of the last one.
        backend.answer("GET", u"/api/v1/contacts/"_s, answer);
        EXPECT_FALSE(runTask(ContactService().searchContactsPage(u"a"_s)).ok()) << name;
    }
    // An answer without rows is an empty page, not a failure.
    backend.answer("GET", u"/api/v1/contacts/"_s, Answer::json(QJsonObject{{u"count"_s, 3}}));
    // The answer says count 3 but has no results, so the rows come from results and the count does
    // not make the page fail.
    const auto none = runTask(ContactService().searchContactsPage(u"a"_s));
    EXPECT_TRUE(none.ok() && none.value().isEmpty());
    const LogCapture log;
    // A closed server gives no HTTP status at all, so this covers a failure before an answer
    // arrives.
    backend.close();
    EXPECT_FALSE(runTask(ContactService().searchContactsPage(u"a"_s)).ok());
}

} // namespace
