// The outreach pipeline's strict readers and its service's answers.

#include "tests/app/pelmora/pelmora_fixture.h"

#include "app/pelmora/data/pelmora_v2_service.h"

using loopback::Answer;
using namespace Qt::StringLiterals;

namespace {

Answer pelmoraServiceRaw(const char *text, int status = 200)
{
    return Answer::raw(QByteArray(text), "application/json", status);
}

class PelmoraServiceTest : public PelmoraTest
{
protected:
    PelmoraV2Service service;
};

} // namespace

// Each row: one answer text and whether the list reads; a failing read throws.
TEST_F(PelmoraServiceTest, ListReadersAreStrict)
{
    struct Case {
        const char *what;
        const char *path;
        const char *body;
        bool reads;
    };
    const Case cases[] = {
        {"valid company", "/outreach/discovered-companies/",
         R"({"results":[{"id":1,"created_on":"2025-01-05T10:00:00Z","extra_info":{"city":"Oslo"}}]})", true},
        {"id as text", "/outreach/discovered-companies/",
         R"({"results":[{"id":1,"created_on":"2025-01-05T10:00:00Z"},{"id":"2","created_on":"2025-01-05T10:00:00Z"}]})",
         false},
        {"missing created_on", "/outreach/discovered-companies/", R"({"results":[{"id":1}]})", false},
        {"integer written 5.0", "/outreach/discovered-companies/",
         R"({"results":[{"id":1,"contact_count":5.0,"created_on":"2025-01-05T10:00:00Z"}]})", false},
        {"a real elsewhere under the same key", "/outreach/discovered-companies/",
         R"({"meta":{"id":1.5},"results":[{"id":1,"created_on":"2025-01-05T10:00:00Z"}]})", true},
        {"integer written 5.", "/outreach/discovered-companies/",
         R"({"results":[{"id":1,"contact_count":5.,"created_on":"2025-01-05T10:00:00Z"}]})", false},
        {"unknown escape, read as Qt reads it", "/outreach/discovered-companies/",
         R"({"results":[{"id":1,"website":"a\qb","created_on":"2025-01-05T10:00:00Z"}]})", true},
        {"source not a text", "/outreach/discovered-companies/",
         R"({"results":[{"id":1,"created_on":"2025-01-05T10:00:00Z","extra_info":{"source":3}}]})", false},
        {"results not an array", "/outreach/discovered-peoples/", R"({"results":{}})", false},
        {"linkedin not a text", "/outreach/discovered-peoples/",
         R"({"results":[{"id":1,"created_on":"2025-01-05T10:00:00","contact_linkedin":true}]})", false},
        {"opened as text", "/outreach/emails/",
         R"({"results":[{"id":1,"opened":"true","created_on":"2025-01-05T10:00:00Z"}]})", false},
        {"unparsable lenient date", "/outreach/emails/",
         R"({"results":[{"id":1,"send_date":"soon","created_on":"2025-01-05T10:00:00Z"}]})", true},
        {"warming as text", "/outreach/senders/", R"({"results":[{"id":1,"is_warming":"true"}]})", false},
        {"run day not a text", "/outreach/config/", R"({"results":[{"id":1,"run_days":["mon",2]}]})", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        backend.answer("GET", QString::fromLatin1(c.path), pelmoraServiceRaw(c.body));
        bool read = true;
        try {
            const QString path = QString::fromLatin1(c.path);
            if (path == kCompanies)
                runTask(service.getCompanies());
            else if (path == kPeoples)
                runTask(service.getPeoples());
            else if (path == kEmails)
                runTask(service.getEmails());
            else if (path == kSenders)
                runTask(service.getSenders());
            else
                runTask(service.getConfig());
        } catch (const std::exception &) {
            read = false;
        }
        EXPECT_EQ(read, c.reads);
    }
}

// A failure names its place, nested objects included.
TEST_F(PelmoraServiceTest, FailuresNameTheirPlace)
{
    const auto failure = [](const char *text) {
        try {
            pelmoraReadResults(PelmoraJsonBody::parse(QByteArray(text)),
                               [](PelmoraReader &r) { return PelmoraV2Company::read(r); });
        } catch (const std::invalid_argument &error) {
            return QString::fromUtf8(error.what());
        }
        return QString();
    };
    EXPECT_EQ(failure(R"({"results":[{"id":1,"created_on":"2025-01-05T10:00:00Z"},{"id":"2"}]})"),
              u"results[1].id: expected an integer, got a text"_s);
    EXPECT_EQ(failure(R"({"results":[{"id":1,"created_on":"2025-01-05T10:00:00Z","extra_info":{"source":3}}]})"),
              u"results[0].extra_info.source: expected a text, got an integer"_s);
    EXPECT_EQ(failure(R"({"results":[{"id":1,"contact_count":5.0}]})"),
              u"results[0].contact_count: expected an integer, got a real number"_s);
    EXPECT_EQ(failure(R"({"results":[7]})"), u"results[0]: expected an object, got an integer"_s);
}

TEST_F(PelmoraServiceTest, RecordsTakeTheirDefaultsAndFallbacks)
{
    backend.answer("GET", kCompanies, pelmoraServiceRaw(R"({"results":[
        {"id":1,"city":"Top","created_on":"2025-01-05T10:00:00Z"},
        {"id":2,"extra_info":{"city":"Oslo","country":null},"created_on":"2025-01-05T10:00:00+02:00"}]})"));
    const QList<PelmoraV2Company> companies = runTask(service.getCompanies());
    ASSERT_EQ(companies.size(), 2);
    EXPECT_FALSE(companies[0].city);
    EXPECT_EQ(companies[1].city, u"Oslo"_s);
    EXPECT_FALSE(companies[1].country);
    EXPECT_EQ(companies[1].createdOn.toUTC(), QDateTime(QDate(2025, 1, 5), QTime(8, 0), Qt::UTC));

    backend.answer("GET", kEmails, pelmoraServiceRaw(R"({"results":[
        {"id":1,"body":null,"html_body":"x","created_on":"2025-01-05T10:00:00Z"},
        {"id":2,"body":"","html_body":"y","created_on":"2025-01-05T10:00:00Z"},
        {"id":3,"content":"z","scheduled_eta":"2025-01-06T09:05:00Z","created_on":"2025-01-05T10:00:00Z"}]})"));
    const QList<PelmoraV2Email> emails = runTask(service.getEmails());
    ASSERT_EQ(emails.size(), 3);
    EXPECT_EQ(emails[0].body, u"x"_s);
    EXPECT_EQ(emails[1].body, QString());
    EXPECT_EQ(emails[2].body, u"z"_s);
    EXPECT_EQ(emails[2].activeTime(), QDateTime(QDate(2025, 1, 6), QTime(9, 5), Qt::UTC));

    backend.answer("GET", kSenders, pelmoraServiceRaw(R"({"results":[
        {"id":4,"warming_rule":{"1":5,"2":10.0,"3":2.7},"smtp_port":587}]})"));
    const QList<PelmoraV2Sender> senders = runTask(service.getSenders());
    ASSERT_EQ(senders.size(), 1);
    EXPECT_EQ(senders[0].warmingRule.value(u"2"_s), 10);
    EXPECT_EQ(senders[0].warmingRule.value(u"3"_s), 2);
    EXPECT_EQ(senders[0].coolDownLimit, 100);
    EXPECT_EQ(senders[0].coolDownDays, 6);
    EXPECT_EQ(senders[0].smtpPort, 587);

    backend.answer("GET", kConfig, pelmoraServiceRaw(R"({"results":[]})"));
    EXPECT_FALSE(runTask(service.getConfig()));
    backend.answer("GET", kConfig, pelmoraServiceRaw(R"({"results":[{"id":3,"max_emails":40}]})"));
    const auto config = runTask(service.getConfig());
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxEmails, 40);
    EXPECT_EQ(config->maxPeoplePerCompany, 0);

    backend.answer("GET", kTemplates, pelmoraServiceRaw(R"({"results":[
        {"id":9,"template_variables":{"ai_blocks":{"hook":"news"}},"created_on":"whenever"}]})"));
    const QList<PelmoraV2Template> templates = runTask(service.getTemplates());
    ASSERT_EQ(templates.size(), 1);
    EXPECT_EQ(templates[0].aiBlocks, (QList<std::pair<QString, QJsonValue>>{{u"hook"_s, u"news"_s}}));
    EXPECT_EQ(templates[0].createdOn, u"whenever"_s);
    EXPECT_EQ(backend.lastRequest().queryValue("template_type"), "OUTREACH");
}

TEST_F(PelmoraServiceTest, RefusedReadsFailWithTheReasonAndWritesNeverThrow)
{
    // A refused read is a failure with the server's reason, never an empty list.
    const auto failureOf = [](auto task) {
        try {
            runTask(std::move(task));
        } catch (const std::exception &error) {
            return QString::fromUtf8(error.what());
        }
        return u"(no failure)"_s;
    };
    backend.answer("GET", kEmails, Answer::detail(500, u"down"_s));
    EXPECT_EQ(failureOf(service.getEmails()), u"down"_s);
    backend.answer("GET", kConfig, Answer::raw("", "text/plain", 404));
    EXPECT_EQ(failureOf(service.getConfig()), u"The server answered 404."_s);

    backend.answer("DELETE", u"/outreach/senders/5/"_s, Answer::noContent());
    EXPECT_TRUE(runTask(service.deleteSender(5)));
    backend.answer("DELETE", u"/outreach/senders/5/"_s, Answer::json(QJsonObject{}, 200));
    EXPECT_TRUE(runTask(service.deleteSender(5)));
    backend.answer("DELETE", u"/outreach/senders/5/"_s, Answer::json(QJsonObject{}, 202));
    EXPECT_FALSE(runTask(service.deleteSender(5)));
    // A refused write says why: the server's detail, else its status.
    backend.answer("DELETE", u"/outreach/senders/5/"_s, Answer::detail(403, u"Not your sender"_s));
    EXPECT_EQ(runTask(service.deleteSender(5)).failure(), u"Not your sender"_s);
    backend.answer("PATCH", u"/outreach/senders/5/"_s, Answer::raw("", "text/plain", 500));
    EXPECT_EQ(runTask(service.setSenderActive(5, false)).failure(), u"The server answered 500."_s);

    backend.answer("POST", u"/outreach/emails/draft/"_s, Answer::json(QJsonObject{{u"detail"_s, u"ok"_s}}, 202));
    EXPECT_EQ(runTask(service.runDraft()).value().value(u"detail"_s).toString(), u"ok"_s);

    backend.answer("POST", kTemplates, Answer::json(QJsonObject{{u"success"_s, false}, {u"detail"_s, u"Name taken"_s}}, 201));
    EXPECT_EQ(runTask(service.createTemplate(QJsonObject{})).failure(), u"Name taken"_s);
    backend.answer("POST", kTemplates, Answer::json(QJsonObject{{u"id"_s, 3}}, 201));
    EXPECT_TRUE(runTask(service.createTemplate(QJsonObject{})));

    backend.answer("POST", u"/email-ai-templates/generate/"_s, Answer::json(QJsonObject{}, 200));
    const auto generated = runTask(service.generateTemplates(QJsonObject{}));
    ASSERT_TRUE(generated.ok());
    EXPECT_TRUE(generated.value().isEmpty());

    backend.answer("GET", u"/outreach/senders/available-gmail/"_s, pelmoraServiceRaw(R"({"results":[{"id":"x"}]})"));
    // The linked accounts hold a failure as one, never as "no accounts".
    const auto unreadable = runTask(service.getAvailableGmailAccounts());
    ASSERT_FALSE(unreadable.ok());
    EXPECT_FALSE(unreadable.failure().isEmpty());
    backend.answer("GET", u"/outreach/senders/available-gmail/"_s, Answer::detail(503, u"Google is away"_s));
    const auto refused = runTask(service.getAvailableGmailAccounts());
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure(), u"Google is away"_s);
    backend.answer("GET", u"/outreach/senders/available-gmail/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    const auto none = runTask(service.getAvailableGmailAccounts());
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().isEmpty());
}

// The writes that bring an answer back hold why they failed: the server's
// detail, else its status, or that an accepted answer was not an object.
TEST_F(PelmoraServiceTest, AnsweringWritesSayWhyTheyFailed)
{
    using Write = std::function<QCoro::Task<QString>(const PelmoraV2Service &)>;
    const auto failureOf = [](auto task) -> QCoro::Task<QString> {
        const auto result = co_await std::move(task);
        co_return result.ok() ? u"(done)"_s : result.failure();
    };
    struct Case {
        const char *what;
        QString path;
        Write write;
    };
    const Case writes[] = {
        {"preview", u"/outreach/templates/ai-preview/"_s,
         [&](const PelmoraV2Service &s) { return failureOf(s.aiPreview(QJsonObject{})); }},
        {"drafting", u"/outreach/emails/draft/"_s, [&](const PelmoraV2Service &s) { return failureOf(s.runDraft()); }},
        {"import", u"/outreach/emails/import-contacts/"_s,
         [&](const PelmoraV2Service &s) { return failureOf(s.importContacts(QJsonArray{})); }},
        {"warm-up", u"/outreach/warmup/"_s,
         [&](const PelmoraV2Service &s) { return failureOf(s.sendWarmup(QJsonObject{})); }},
        {"generation", u"/email-ai-templates/generate/"_s,
         [&](const PelmoraV2Service &s) { return failureOf(s.generateTemplates(QJsonObject{})); }},
    };
    for (const Case &c : writes) {
        SCOPED_TRACE(c.what);
        backend.answer("POST", c.path, Answer::detail(422, u"Sender is not verified"_s));
        EXPECT_EQ(runTask(c.write(service)), u"Sender is not verified"_s);
        backend.answer("POST", c.path, Answer::raw("", "text/plain", 500));
        EXPECT_EQ(runTask(c.write(service)), u"The server answered 500."_s);
        backend.answer("POST", c.path, pelmoraServiceRaw("[1]"));
        EXPECT_EQ(runTask(c.write(service)), u"The server's answer could not be read."_s);
        backend.answer("POST", c.path, Answer::json(QJsonObject{}, 201));
        EXPECT_EQ(runTask(c.write(service)), u"(done)"_s);
    }
}

TEST_F(PelmoraServiceTest, ActivityReadersKeepOrderAndFailWhole)
{
    backend.answer("GET", u"/outreach/logs/runs/"_s, pelmoraServiceRaw(R"({"results":[
        {"run_id":"a","first_time":"2025-03-05T23:50:00","last_time":"2025-03-06T00:10:00",
         "by_event":{"send":2,"draft":1.0,"bounce":2}},
        {"run_id":"b","first_time":"2025-03-05T10:00:00Z","last_time":"2025-03-05T10:10:00Z",
         "by_event":{"enrich":3,"discover":1}}]})"));
    const QList<ActivityRun> runs = runTask(service.getActivityRuns());
    ASSERT_EQ(runs.size(), 2);
    ASSERT_EQ(runs[0].byEvent.size(), 3);
    EXPECT_EQ(runs[0].byEvent[0].first, u"send"_s);
    EXPECT_EQ(runs[0].byEvent[1], std::make_pair(u"draft"_s, qint64(1)));
    EXPECT_EQ(runs[1].byEvent[0].first, u"enrich"_s);

    backend.answer("GET", u"/outreach/logs/summary/"_s,
                   pelmoraServiceRaw(R"({"by_level":{"error":2.0},"by_event":{"send":"x"}})"));
    EXPECT_FALSE(runTask(service.getActivitySummary()));
    backend.answer("GET", u"/outreach/logs/summary/"_s, pelmoraServiceRaw(R"({"by_level":{"error":2.0},"total":5})"));
    const auto summary = runTask(service.getActivitySummary());
    ASSERT_TRUE(summary);
    EXPECT_EQ(pelmoraCountOf(summary->byLevel, u"error"_s), 2);

    backend.answer("GET", u"/outreach/activity/"_s, pelmoraServiceRaw(R"({"count":0})"));
    EXPECT_TRUE(runTask(service.getActivityTimeline()).isEmpty());
    backend.answer("GET", u"/outreach/activity/"_s,
                   pelmoraServiceRaw(R"({"results":[{"id":"t1","time":"2025-03-05T10:00:00Z"},{"id":2,"time":"2025-03-05T10:00:00Z"}]})"));
    EXPECT_TRUE(runTask(service.getActivityTimeline()).isEmpty());

    backend.answer("GET", u"/outreach/logs/"_s, pelmoraServiceRaw(R"({"count":7,"results":[
        {"id":1,"level":"info","message":"m","created_on":"2025-03-05T10:00:00Z"}]})"));
    const auto page = runTask(service.getLogs(u"all"_s, 20));
    EXPECT_EQ(page.total, 7);
    EXPECT_EQ(page.entries.size(), 1);
    EXPECT_EQ(backend.lastRequest().queryValue("page_size"), "20");
    EXPECT_FALSE(backend.lastRequest().query.hasQueryItem(u"level"_s));
    runTask(service.getLogs(u"warning"_s, 20));
    EXPECT_EQ(backend.lastRequest().queryValue("level"), "warning");

    // Outside text stays a query value.
    runTask(service.getRunLogs(u"run&1=2"_s, u"send #1"_s));
    const auto request = backend.lastRequest();
    EXPECT_EQ(request.queryValue("run_id"), "run&1=2");
    EXPECT_EQ(request.queryValue("event"), "send #1");
    EXPECT_EQ(request.queryValue("page_size"), "100");
}
