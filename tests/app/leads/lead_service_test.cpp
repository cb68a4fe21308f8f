// LeadService: one request per operation, its method, path and body, and
// the answer handed back as it came.

#include "tests/app/leads/leads_fixture.h"

#include "app/leads/lead_service.h"

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

class LeadServiceTest : public LeadsTest {};

TEST_F(LeadServiceTest, EveryOperationSendsOneRequest)
{
    // One row pairs a call with the exact request it must produce; an empty query or body means
    // that none may be sent.
    struct Case {
        const char *name;
        // Holds a function and not a started task, so the request goes out inside the loop, after
        // the earlier ones are cleared.
        std::function<QCoro::Task<ApiResponse>(const LeadService &)> call;
        QByteArray method;
        QString path;
        QString query;
        QByteArray body;
    };
    const QList<Case> cases{
        {"stages", [](const LeadService &s) { return s.getLeadStages(); }, "GET", u"/leads/lead_stage/"_s, {}, {}},
        {"remarks", [](const LeadService &s) { return s.getCallRemarks(); }, "GET", u"/leads/call_remark/"_s, {}, {}},
        {"byId", [](const LeadService &s) { return s.getLeadById(42); }, "GET", u"/records/42/"_s, {}, {}},
        {"logs", [](const LeadService &s) { return s.getLeadLogs(42); }, "GET", u"/records/get_lead_logs/"_s,
         u"lead_id=42"_s, {}},
        {"create", [](const LeadService &s) { return s.createLead({{u"name", u"Ann"}, {u"email", u"a@b"}}); }, "POST",
         u"/records/"_s, {}, R"({"name":"Ann","email":"a@b"})"},
        {"update",
         [](const LeadService &s) {
             edit_body::EditBody body(StoredRecord::fromAnswer(QJsonObject{{u"name"_s, u"Al"_s}, {u"city"_s, 3}}),
                                      {u"name"_s});
             // Only the name is changed; keepRest() carries the stored city of 3 into the body. A
             // PUT stands for the whole record, so leaving the city out could lose it.
             body.put(u"name"_s, u"Bo"_s).keepRest();
             return s.updateLead(42, body);
         },
         "PUT", u"/records/42/"_s, {}, R"({"name":"Bo","city":3})"},
        {"delete", [](const LeadService &s) { return s.deleteLead(42); }, "DELETE", u"/records/42/"_s, {}, {}},
        {"customLog", [](const LeadService &s) { return s.addCustomLog(42, u"hi"_s); }, "POST",
         u"/records/custom_log/"_s, {}, R"({"lead_id":42,"message":"hi"})"},
        {"stage", [](const LeadService &s) { return s.updateBusinessStage(42, {.stage = u"LOST"_s}); },
         "POST", u"/records/42/update_business_stage/"_s, {}, R"({"id":42,"stage":"LOST"})"},
        {"assignPartners", [](const LeadService &s) { return s.bulkAssignPartners({42}, {}); }, "PUT",
         u"/records/bulk_assign_partners/"_s, {}, R"({"lead_ids":[42],"partners_id":[]})"},
        {"assignCompany", [](const LeadService &s) { return s.assignCompany(7, 42); }, "PATCH", u"/records/42/"_s, {},
         R"({"associated_company":7})"},
        {"assignContact", [](const LeadService &s) { return s.assignContact(9, 42); }, "PATCH", u"/records/42/"_s, {},
         R"({"contact_id":9})"},
    };
    // Drops the routes the fixture set up, so every operation meets the same 404.
    backend.clearRoutes();
    const LeadService service;
    for (const Case &c : cases) {
        // Cleared for each row, so the count below covers this call alone.
        backend.clearRequests();
        // An error status comes back as an ordinary response; the service neither throws nor
        // retries, as the single request shows.
        const ApiResponse response = runTask(c.call(service));
        // Nothing answers these routes: the 404 comes back like any answer.
        EXPECT_EQ(response.statusCode, 404) << c.name;
        // Stops the test if nothing was sent, since lastRequest() would have no request to return.
        ASSERT_EQ(backend.requests().size(), 1) << c.name;
        const RecordedRequest request = backend.lastRequest();
        EXPECT_EQ(request.method, c.method) << c.name;
        EXPECT_EQ(request.path, c.path) << c.name;
        EXPECT_EQ(request.rawQuery, c.query) << c.name;
        // Compared byte for byte, so key order matters: lead_id has to come before message.
        EXPECT_EQ(request.body, c.body) << c.name;
        // The token comes from the fixture's session, and no operation may go out without it.
        EXPECT_EQ(request.bearerToken(), "access-1") << c.name;
    }
}

} // namespace
