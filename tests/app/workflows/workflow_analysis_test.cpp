/*
 * Checks how raw JSON answers become workflow records, and how the analysis controller loads,
 * shows and changes a workflow. The record tests send literal bodies through the workflow parser
 * into the models and compare single fields, often with deliberately odd values. The controller
 * tests set answers on a loopback backend by method and path, run a controller task, then look at
 * the controller's state, the messages shown and the requests recorded. Answers have to be set
 * before the task that asks for them, and a later answer for the same method and path takes the
 * place of the earlier one.
 */
#include "tests/app/workflows/workflows_fixture.h"
#include "tests/support/task_runner.h"

#include "app/workflows/analysis/workflow_analysis_controller.h"
#include "app/workflows/analysis/workflow_json.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {
// Every e-mail setting changed by the user.
const edit_body::EditedKeys kAllEmailSettings{u"send_window_active"_s, u"send_window_start"_s, u"send_window_end"_s,
                                              u"send_window_timezone"_s, u"random_delay_min"_s, u"random_delay_max"_s};
} // namespace
using loopback::Answer;

namespace {

// A body the parser refuses comes back as an empty object, so a mistyped literal in a test looks
// like a record with no keys at all, not like a parse error.
QJsonObject parsed(const char *raw)
{
    return workflow_json::parseWorkflowBody(QByteArray(raw)).value_or(QJsonObject());
}

// An empty result means the run was refused. Tests that use -> on the result directly need a
// literal that is known to read.
std::optional<WorkflowDetailsLeadModel> leadRun(const char *raw)
{
    return WorkflowDetailsLeadModel::fromJson(parsed(raw));
}

} // namespace

TEST(WorkflowAnalysisRecordsTest, TolerantReadersOfTheRawAnswer)
{
    // Whole numbers only: a whole real literal is no integer.
    const WorkflowDetailModel seven = WorkflowDetailModel::fromJson(StoredRecord::fromAnswer(parsed(R"({"run_count": "7"})")));
    // The field decides how a literal is read: 7.0 is refused as the integer run_count and gives
    // 0, while 1.0 is fine for the real viewport.x.
    const WorkflowDetailModel real = WorkflowDetailModel::fromJson(StoredRecord::fromAnswer(parsed(R"({"run_count": 7.0, "viewport": {"x": 1.0}})")));
    const WorkflowDetailModel none = WorkflowDetailModel::fromJson(StoredRecord::fromAnswer(parsed(R"({"run_count": null})")));
    EXPECT_EQ(seven.runCount, 7);
    EXPECT_EQ(real.runCount, 0);
    EXPECT_EQ(none.runCount, 0);
    EXPECT_DOUBLE_EQ(real.viewport.x, 1.0);
    EXPECT_DOUBLE_EQ(real.viewport.zoom, 0.0); // a viewport object without "zoom"
    EXPECT_DOUBLE_EQ(seven.viewport.zoom, 1.0); // no viewport at all

    // The array has four entries, but the bare 1 is no object and is dropped. The indexes below
    // therefore start at the entry with id 5, and three nodes remain.
    const WorkflowDetailModel graph = WorkflowDetailModel::fromJson(StoredRecord::fromAnswer(parsed(
        R"({"send_window_active": true, "nodes": [1, {"id": 5, "node_type": "email", "delay_amount": "15",
            "action_config": "none", "email_subject": "Hi {{name}}", "trigger_fields": ["status"], "weight": 2.0},
            {"delay_amount": "x"}, {"delay_amount": null, "action_config": {"a": 1}}]})")));
    EXPECT_EQ(graph.sendWindowActive, std::optional<bool>(true));
    ASSERT_EQ(graph.nodes.size(), 3);
    // A numeric id is turned into text, so 5 and "5" name the same node.
    EXPECT_EQ(graph.nodes[0].id, u"5"_s);
    EXPECT_EQ(graph.nodes[0].delayAmount, std::optional<int>(15));
    // Text where an object is expected reads as an empty object and does not cost the node.
    EXPECT_TRUE(graph.nodes[0].actionConfig.isEmpty());
    // Text that is no number gives 0, but null gives no value at all. The two must stay apart, as
    // a missing delay is not a delay of zero.
    EXPECT_EQ(graph.nodes[1].delayAmount, std::optional<int>(0));
    EXPECT_FALSE(graph.nodes[2].delayAmount.has_value());
    EXPECT_EQ(graph.nodes[2].actionConfig.value(u"a"_s).toInt(), 1);
    // The keys of a node that no field models go back out as they came in.
    const QJsonObject written = graph.nodes[0].toJson().toJsonObject();
    EXPECT_EQ(written.value(u"email_subject"_s).toString(), u"Hi {{name}}"_s);
    EXPECT_EQ(written.value(u"trigger_fields"_s).toArray().size(), 1);
    EXPECT_DOUBLE_EQ(written.value(u"weight"_s).toDouble(), 2.0);
    // The key was not in the answer, yet it is written. A missing key would be undefined in Qt,
    // for which isNull() is false, so this check needs a real null.
    EXPECT_TRUE(written.value(u"webhook_url"_s).isNull());
    EXPECT_EQ(written.value(u"webhook_method"_s).toString(), QString());
    // The send window's flag is a boolean or null; any other value makes the
    // whole record unreadable.
    struct Active {
        const char *json;
        std::optional<bool> read; // none with `unreadable` false: null or absent
        bool unreadable;
    };
    for (const Active &c : {Active{R"({"send_window_active": false})", false, false},
                            Active{R"({"send_window_active": null})", std::nullopt, false},
                            Active{R"({})", std::nullopt, false},
                            Active{R"({"send_window_active": "true"})", std::nullopt, true},
                            Active{R"({"send_window_active": "maybe"})", std::nullopt, true},
                            Active{R"({"send_window_active": 1})", std::nullopt, true}}) {
        // The record is built outside EXPECT_THROW, so the error has to come from the model's
        // reader and not from wrapping the answer.
        const StoredRecord record = StoredRecord::fromAnswer(parsed(c.json));
        if (c.unreadable) {
            EXPECT_THROW(WorkflowDetailModel::fromJson(record), WorkflowRecordError) << c.json;
            // Reading the record again below would throw out of the test body.
            continue;
        }
        EXPECT_EQ(WorkflowDetailModel::fromJson(record).sendWindowActive, c.read) << c.json;
    }

    const QJsonObject top = graph.toJson().toJsonObject();
    EXPECT_FALSE(top.contains(u"updated_at"_s));
    // The answer had just two top-level keys, so the others are written from defaults. The number
    // has to change along with the set of keys that toJson() writes.
    EXPECT_EQ(top.size(), 14);
}

TEST(WorkflowAnalysisRecordsTest, AnalyticsRunsAndLogs)
{
    // An array in place of the top_stats object counts as no statistics: the totals stay zero and
    // nothing is thrown.
    const WorkflowAnalyticsModel empty = WorkflowAnalyticsModel::fromJson(parsed(R"({"top_stats": []})"));
    EXPECT_EQ(empty.topStats.totalRuns, 0);
    EXPECT_TRUE(empty.nodeStats.isEmpty());
    // Three kinds of odd number meet here: the text "87.5" is read as 87.5, the text "soon" falls
    // back to 0, and 3.0 is no integer, so total_runs is 0.
    const WorkflowAnalyticsModel stats = WorkflowAnalyticsModel::fromJson(parsed(
        R"({"top_stats": {"success_rate": "87.5", "avg_duration_sec": "soon", "total_runs": 3.0},
            "node_stats": [{"avg_ms": null}, {"avg_ms": "abc"}, {"avg_ms": 12}],
            "delay_stats": [{"delay_amount": 0, "delay_unit": "hours"}, {"delay_amount": 3, "delay_unit": "days"}],
            "recent_runs": [{"steps": [{"node__label": "Send Welcome Email", "status": "success"}]}]})"));
    EXPECT_DOUBLE_EQ(stats.topStats.successRate, 87.5);
    EXPECT_DOUBLE_EQ(stats.topStats.avgDurationSec, 0.0);
    EXPECT_EQ(stats.topStats.totalRuns, 0);
    EXPECT_FALSE(stats.nodeStats[0].avgMs.has_value());
    // Unreadable text gives no value here, the same as null. A node's delay_amount differs: there
    // such text gives 0.
    EXPECT_FALSE(stats.nodeStats[1].avgMs.has_value());
    EXPECT_EQ(stats.nodeStats[2].avgMs, std::optional<double>(12.0));
    // An amount of zero is left out of the label, so 0 and "hours" give "hours", while 3 and
    // "days" give "3 days".
    EXPECT_EQ(stats.delayStats[0].delayLabel(), u"hours"_s);
    EXPECT_EQ(stats.delayStats[1].delayLabel(), u"3 days"_s);
    ASSERT_EQ(stats.recentRuns.size(), 1);
    EXPECT_EQ(stats.recentRuns[0].steps[0].nodeLabel, u"Send Welcome Email"_s);
    EXPECT_FALSE(stats.recentRuns[0].steps[0].error.has_value());

    // A lead run breaks only on its three typed keys.
    EXPECT_FALSE(leadRun(R"({"duration_sec": "12"})"));
    // Both spellings of twelve pass because the duration is a real number. The text "12" above is
    // refused, unlike the success rate of the analytics, which may come as text.
    EXPECT_EQ(leadRun(R"({"duration_sec": 12})")->durationSec, std::optional<double>(12.0));
    EXPECT_EQ(leadRun(R"({"duration_sec": 12.0})")->durationSec, std::optional<double>(12.0));
    EXPECT_FALSE(leadRun(R"({"step_logs": [{"output": "done"}]})"));
    // One bad step refuses the whole run. This is stricter than the node list, where an entry that
    // is no object is just dropped.
    EXPECT_FALSE(leadRun(R"({"step_logs": [3]})"));
    EXPECT_FALSE(leadRun(R"({"trigger_contact_info": "Ann"})"));
    const auto withStep = leadRun(R"({"step_logs": [{"output": null}]})");
    // Both the run and its list of steps are optional, so both are checked before the lines below
    // reach into them.
    ASSERT_TRUE(withStep && withStep->stepLogs);
    EXPECT_FALSE(withStep->stepLogs->at(0).output.has_value());
    EXPECT_EQ(leadRun(R"({"trigger_contact_info": {"company_name": "Acme"}})")->triggerContactInfo->company,
              std::optional<QString>(u"Acme"_s));
    // "company_name" is a fallback: it fills the company when "company" is absent, and "company"
    // wins when both are sent.
    EXPECT_EQ(leadRun(R"({"trigger_contact_info": {"company": "Own", "company_name": "Acme"}})")->triggerContactInfo->company,
              std::optional<QString>(u"Own"_s));
    // A run read from a single key still writes its full set of 13.
    EXPECT_EQ(leadRun(R"({"id": 4})")->toJson().size(), 13);

    // Log rows are lenient: the text "true" is no boolean and reads as false, and a date that
    // cannot be read leaves the field empty. Neither refuses the row.
    const WorkflowEmailLogModel log = WorkflowEmailLogModel::fromJson(parsed(R"({"is_opened": "true", "sent_at": "later"})"));
    EXPECT_FALSE(log.isOpened);
    EXPECT_FALSE(log.sentAt.has_value());
}

TEST(WorkflowAnalysisRecordsTest, WholeRealsAreFoundWhereverTheyStand)
{
    // The literal is kept as sent (text) and is no integer when it has a
    // fraction point or an exponent, at any place in the body.
    const struct
    {
        // Put into the body without quotes, exactly as it stands. Some of these, such as "1." and
        // ".0", are not valid JSON, and the parser is still expected to read them.
        const char *literal;
        // Literals whose double is a whole number keep their spelling, even 9007199254740993.5,
        // which a double rounds to a whole number. 86.45 is not whole as a double, so its text is
        // that double written with 17 digits.
        const char *text;
        // 0 stands for "no integer" here; of all the cases, the plain 7 alone gives something
        // else.
        int integer;
    } cases[] = {
        {"2.0", "2.0", 0},       {"-3.00", "-3.00", 0}, {"5e0", "5e0", 0},  {"4E+1", "4E+1", 0},
        {"7", "7", 7},           {"2.5", "2.5", 0}, {"86.45", "86.450000000000003", 0},     {"-0.0", "-0.0", 0}, {"1.0000000000000000001", "1.0000000000000000001", 0},
        {"123456789012.000", "123456789012.000", 0},
        // Whole only once read as a double, or with an empty side of the point.
        {"9007199254740993.5", "9007199254740993.5", 0}, {"1.", "1.", 0}, {".0", ".0", 0}, {"1.5e1", "1.5e1", 0},
    };
    for (const auto &c : cases) {
        // The padding moves the literal from byte offset 15 to 54 of the body, so a result that
        // depends on where the number stands would show up at some step.
        for (int pad = 0; pad < 40; ++pad) {
            const QByteArray body = "{\"p\": \"" + QByteArray(pad, 'x') + "\", \"n\": " + c.literal + "}";
            const QJsonObject json = parsed(body.constData());
            EXPECT_EQ(workflow_json::text(json.value(u"n")), QString::fromLatin1(c.text)) << body.constData();
            EXPECT_EQ(workflow_json::integer(json.value(u"n")), c.integer) << body.constData();
        }
    }
    // Digits before a point inside a string are no number.
    EXPECT_EQ(workflow_json::text(parsed(R"({"v": "version 2.0", "n": 3})").value(u"v")), u"version 2.0"_s);
}

TEST(WorkflowAnalysisRecordsTest, DatesInEveryFormReadAsQtReadsThem)
{
    // The backend's usual forms take a short way; each must land on the moment
    // and zone Qt's own ISO reader gives, and the rest must still read.
    const struct
    {
        const char *raw;
        // Forms with a zone are given in UTC: 09:30 at +05:30 is 04:00, and 23:30 at -01:00 falls
        // on the next day, here in the next year. A form without a zone stays local time, and an
        // invalid date-time stands for input that must not read.
        QDateTime expected;
    } cases[] = {
        {"2026-12-10T09:30:00Z", QDateTime(QDate(2026, 12, 10), QTime(9, 30), Qt::UTC)},
        {"2026-12-10T09:30:00.250Z", QDateTime(QDate(2026, 12, 10), QTime(9, 30, 0, 250), Qt::UTC)},
        {"2026-12-10T09:30:00+05:30", QDateTime(QDate(2026, 12, 10), QTime(4, 0), Qt::UTC)},
        {"2026-12-31T23:30:00-01:00", QDateTime(QDate(2027, 1, 1), QTime(0, 30), Qt::UTC)},
        {"2026-12-10T09:30:00.5Z", QDateTime(QDate(2026, 12, 10), QTime(9, 30, 0, 500), Qt::UTC)},
        {"2026-12-10T09:30:00.123456+00:00", QDateTime(QDate(2026, 12, 10), QTime(9, 30, 0, 123), Qt::UTC)},
        {" 2026-12-10T09:30:00Z ", QDateTime(QDate(2026, 12, 10), QTime(9, 30), Qt::UTC)},
        {"2026-12-10T09:30:00", QDateTime(QDate(2026, 12, 10), QTime(9, 30))},
        {"2026-02-30T09:30:00Z", QDateTime()},
        {"2026-12-10T25:30:00Z", QDateTime()},
        {"2026-12-10T09:30:00X", QDateTime()},
        {"2026-12-1xT09:30:00Z", QDateTime()},
    };
    for (const auto &c : cases) {
        const QJsonObject row{{u"sent_at"_s, QString::fromLatin1(c.raw)}};
        const std::optional<QDateTime> read = WorkflowEmailLogModel::fromJson(row).sentAt;
        // The second opinion comes from Qt itself. It is trimmed because one case has spaces
        // around the date, which the model is expected to ignore.
        QDateTime reference = QDateTime::fromString(QString::fromLatin1(c.raw).trimmed(), Qt::ISODateWithMs);
        // The model gives zoned dates in UTC, so the reference is brought there too. Local times
        // are left alone, or the comparison of zones would lose its meaning.
        if (reference.isValid() && reference.timeSpec() != Qt::LocalTime)
            reference = reference.toUTC();
        // No value becomes an invalid date-time, and Qt treats invalid ones as equal, so refused
        // input can be compared like the rest.
        EXPECT_EQ(read.value_or(QDateTime()), c.expected) << c.raw;
        EXPECT_EQ(read.value_or(QDateTime()), reference) << c.raw;
        // Comparing two date-times compares moments alone, so a right moment in the wrong zone
        // would pass the checks above.
        if (read)
            EXPECT_EQ(read->timeSpec(), c.expected.timeSpec()) << c.raw;
    }
}

// Adds to the shared workflow fixture a clock under the test's control and ready answers for the
// requests of one load.
class WorkflowAnalysisControllerTest : public WorkflowsTest
{
protected:
    // Runs a full load to its end before returning. The answers for the id have to be set first.
    WorkflowAnalysisController &loaded(const QString &id = u"42"_s)
    {
        WorkflowAnalysisController &c = WorkflowAnalysisController::findOrPut();
        runTask(c.refreshData(id));
        return c;
    }

    // Covers the analytics, detail and runs requests of one load. The status is in the analytics
    // answer alone, and the id goes into the path as it is, not encoded.
    void answerWorkflow(const QString &id, const QString &status = u"active"_s)
    {
        backend.answer("GET", u"/workflows/"_s + id + u"/analytics/"_s,
                       Answer::json(QJsonObject{{u"workflow_id"_s, id}, {u"workflow_status"_s, status},
                                                {u"workflow_name"_s, u"Flow "_s + id}}));
        backend.answer("GET", u"/workflows/"_s + id + u"/"_s,
                       Answer::json(QJsonObject{{u"id"_s, id}, {u"name"_s, u"Flow "_s + id}}));
        backend.answer("GET", u"/workflows/"_s + id + u"/runs/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    }

    TestClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
};

TEST_F(WorkflowAnalysisControllerTest, RouteArgumentsDecideWhatLoads)
{
    answerWorkflow(u"42"_s);
    struct Case {
        const char *what;
        QVariantMap args;
        bool loads;
        bool fromChat;
    };
    // A numeric id is accepted and becomes "42", but the chat flag has to be a real boolean: the
    // text "true" leaves it false. A null id counts as none.
    const QList<Case> cases{
        {"number id", {{u"workflowId"_s, 42}}, true, false},
        {"from chat", {{u"workflowId"_s, u"42"_s}, {u"fromChat"_s, true}}, true, true},
        {"chat flag as text", {{u"workflowId"_s, u"42"_s}, {u"fromChat"_s, u"true"_s}}, true, false},
        {"null id", {{u"workflowId"_s, QVariant()}}, false, false},
        {"no id", {}, false, false},
    };
    for (const Case &c : cases) {
        // Without the reset, findOrPut would hand back the controller of the previous case and the
        // new arguments would never be used.
        platform::Locator::instance().reset();
        backend.clearRequests();
        auto &ctrl = platform::Locator::instance().findOrPut<WorkflowAnalysisController>(
            [&] { return std::make_unique<WorkflowAnalysisController>(c.args); });
        // Nothing here calls refreshData; the load has to follow from the route arguments. Waiting
        // for the analytics as well makes sure that a load took place, since isLoading() is also
        // false when none has begun.
        if (c.loads)
            ASSERT_TRUE(waitUntil([&] { return !ctrl.isLoading() && !ctrl.analytics.isEmpty(); })) << c.what;
        EXPECT_EQ(ctrl.currentWorkflowId(), c.loads ? u"42"_s : QString()) << c.what;
        EXPECT_EQ(ctrl.fromChat, c.fromChat) << c.what;
        EXPECT_EQ(backend.requests().isEmpty(), !c.loads) << c.what;
    }
}

TEST_F(WorkflowAnalysisControllerTest, FailedAnalyticsStillLoadDetailAndRunsAndDisableActions)
{
    answerWorkflow(u"42"_s);
    backend.answer("GET", u"/workflows/42/analytics/"_s, Answer::detail(500, u"down"_s));
    // Of the three results just r1 remains: "x" is no object, and r2 has a duration sent as text,
    // which makes its run unreadable. Bad entries do not cost the good ones.
    backend.answer("GET", u"/workflows/42/runs/"_s,
                   Answer::raw(R"({"results": ["x", {"id": "r1"}, {"id": "r2", "duration_sec": "abc"}]})", "application/json"));
    WorkflowAnalysisController &c = loaded();
    EXPECT_EQ(c.analyticsFailure(), std::optional<QString>(u"down"_s));
    ASSERT_TRUE(c.workflowDetail().has_value());
    EXPECT_EQ(c.workflowDetail()->name, u"Flow 42"_s);
    ASSERT_EQ(c.leadRuns.size(), 1);
    EXPECT_EQ(c.leadRuns.at(0).id, std::optional<QString>(u"r1"_s));
    EXPECT_FALSE(c.isLoading());

    // Without an analytics id no action sends anything.
    backend.clearRequests();
    runTask(c.pauseWorkflow());
    runTask(c.deleteWorkflow());
    runTask(c.saveEmailSettings(true, u"08:00"_s, u"18:00"_s, u"UTC"_s, 2, 10, kAllEmailSettings));
    runTask(c.fetchEmailLogs(c.currentWorkflowId(), 1, 50));
    EXPECT_TRUE(backend.requests().isEmpty());
    // The actions end silently, with neither a success nor a failure message, and the failed load
    // has shown none either.
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(WorkflowAnalysisControllerTest, AnEarlierWorkflowAnsweringLateLeavesTheLaterShown)
{
    answerWorkflow(u"1"_s);
    answerWorkflow(u"2"_s);
    for (const char *path : {"/workflows/1/analytics/", "/workflows/1/", "/workflows/1/runs/"}) {
        // One body serves all three paths, so it has the keys that each of them is read for. The
        // run "old" would give a late answer away in the list.
        Answer late = Answer::json(QJsonObject{{u"workflow_id"_s, u"1"_s}, {u"id"_s, u"1"_s}, {u"name"_s, u"Flow 1"_s},
                                               {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, u"old"_s}}}}});
        late.delay = std::chrono::milliseconds(3000);
        backend.answer("GET", QString::fromLatin1(path), late);
    }
    WorkflowAnalysisController &c = WorkflowAnalysisController::findOrPut();
    // Started but not run to its end, so that the load of workflow 2 overtakes it.
    auto first = c.refreshData(u"1"_s);
    // The first load must have reached the backend before the second begins, or there would be no
    // late answer to ignore.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/workflows/1/runs/"_s) == 1; }));
    runTask(c.refreshData(u"2"_s));
    EXPECT_FALSE(c.isLoading());
    // Goes past the delay of 3000 ms, so the answers for workflow 1 are now due.
    clock.step(4000);
    // Two loads of three requests each make six answers.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == 6; }));
    // The count above tells what the backend has sent, not what the controller has handled.
    // Checking without the flush could pass before the late answers had any effect.
    TestClock::flush();
    EXPECT_EQ(c.currentWorkflowId(), u"2"_s);
    EXPECT_EQ(c.workflowDetail()->name, u"Flow 2"_s);
    EXPECT_TRUE(c.leadRuns.isEmpty());
    EXPECT_FALSE(c.isLoading());
}

TEST_F(WorkflowAnalysisControllerTest, SavingEmailSettingsSendsOnlyTheSixKeys)
{
    answerWorkflow(u"42"_s);
    backend.answer("GET", u"/workflows/42/"_s,
                   Answer::raw(R"({"id": "42", "name": "Flow", "nodes": [{"id": "e1", "node_type": "email",
                                   "email_subject": "Hi"}], "run_count": 3})", "application/json"));
    WorkflowAnalysisController &c = loaded();
    ASSERT_EQ(c.workflowDetail()->nodes.size(), 1);

    backend.answer("PATCH", u"/workflows/42/"_s, Answer::noContent());
    // The upper delay has no value but is among the edited keys, so it has to go out as null and
    // not be left out.
    runTask(c.saveEmailSettings(true, u"08:00"_s, u"18:00"_s, u"UTC"_s, 2, std::nullopt, kAllEmailSettings));
    const loopback::RecordedRequest patch = backend.lastRequest();
    EXPECT_EQ(patch.method, "PATCH");
    const QJsonObject body = QJsonDocument::fromJson(patch.body).object();
    // QJsonObject gives its keys sorted, so this list is alphabetical and says nothing about the
    // order of sending.
    EXPECT_EQ(body.keys(), (QStringList{u"random_delay_max"_s, u"random_delay_min"_s, u"send_window_active"_s,
                                        u"send_window_end"_s, u"send_window_start"_s, u"send_window_timezone"_s}));
    EXPECT_TRUE(body.value(u"random_delay_max"_s).isNull());
    EXPECT_EQ(body.value(u"random_delay_min"_s).toInt(), 2);
    // 204 keeps the loaded detail.
    EXPECT_EQ(c.workflowDetail()->nodes.size(), 1);
    EXPECT_EQ(messages.texts().last(), u"Email settings saved successfully"_s);

    // An answer with a body replaces the loaded detail, unlike the empty 204 before it.
    backend.answer("PATCH", u"/workflows/42/"_s, Answer::json(QJsonObject{{u"id"_s, u"42"_s}, {u"name"_s, u"Renamed"_s}}));
    runTask(c.saveEmailSettings(false, {}, {}, {}, std::nullopt, std::nullopt, kAllEmailSettings));
    EXPECT_EQ(c.workflowDetail()->name, u"Renamed"_s);

    backend.answer("PATCH", u"/workflows/42/"_s, Answer::detail(400, u"bad"_s));
    runTask(c.saveEmailSettings(false, {}, {}, {}, std::nullopt, std::nullopt, kAllEmailSettings));
    EXPECT_EQ(messages.texts().last(), u"Failed to save email settings"_s);
    // The saving flag has to fall after a refused request too, not just after a success.
    EXPECT_FALSE(c.isSavingEmailSettings());
}

// The cases share one controller and run in order, each starting from the state the one before it
// left. Moving one can change the status or the workflow expected in those after it.
TEST_F(WorkflowAnalysisControllerTest, ActionsAndTheirAnswers)
{
    answerWorkflow(u"42"_s);
    answerWorkflow(u"99"_s);
    WorkflowAnalysisController &c = loaded();
    struct Case {
        const char *what;
        QByteArray method;
        QString path;
        Answer answer;
        // Kept as a function so that the request starts after the case's answer has been set, not
        // while the table is built.
        std::function<QCoro::Task<void>()> run;
        QString message;
        QString status;
        // The id of the workflow on show once the action has ended.
        QString shown;
    };
    // Pausing does not accept 201, while duplicating does. A copy without an id still counts as a
    // success but leaves 42 on show; with the numeric id 99 the controller moves on to the copy,
    // whose status comes from the answers set for 99 above.
    const QList<Case> cases{
        {"pause 201 is no success", "POST", u"/workflows/42/pause/"_s, Answer::json(QJsonObject(), 201),
         [&] { return c.pauseWorkflow(); }, u"Failed to pause workflow"_s, u"active"_s, u"42"_s},
        {"pause", "POST", u"/workflows/42/pause/"_s, Answer::noContent(), [&] { return c.pauseWorkflow(); },
         u"Workflow paused successfully"_s, u"paused"_s, u"42"_s},
        {"activate", "POST", u"/workflows/42/activate/"_s, Answer::json(QJsonObject()),
         [&] { return c.activateWorkflow(); }, u"Workflow activated successfully"_s, u"active"_s, u"42"_s},
        {"duplicate without id", "POST", u"/workflows/42/duplicate/"_s, Answer::json(QJsonObject(), 201),
         [&] { return c.duplicateWorkflow(); }, u"Workflow duplicated successfully"_s, u"active"_s, u"42"_s},
        {"delete refused", "DELETE", u"/workflows/42/"_s, Answer::detail(404, u"gone"_s),
         [&] { return c.deleteWorkflow(); }, u"Failed to delete workflow"_s, u"active"_s, u"42"_s},
        {"duplicate shows the copy", "POST", u"/workflows/42/duplicate/"_s,
         Answer::json(QJsonObject{{u"id"_s, 99}}, 201), [&] { return c.duplicateWorkflow(); },
         u"Workflow duplicated successfully"_s, u"active"_s, u"99"_s},
    };
    for (const Case &k : cases) {
        // Set again for each case because several share a path and differ just in the answer.
        backend.answer(k.method, k.path, k.answer);
        runTask(k.run());
        EXPECT_EQ(messages.texts().last(), k.message) << k.what;
        EXPECT_EQ(c.workflowStatus(), k.status) << k.what;
        EXPECT_EQ(c.currentWorkflowId(), k.shown) << k.what;
    }
    EXPECT_FALSE(c.isStatusUpdating() || c.isDuplicating() || c.isDeleting());

    // The last case left 99 on show, so the deletion goes there. A 202 counts as deleted.
    backend.answer("DELETE", u"/workflows/99/"_s, Answer::noContent(202));
    runTask(c.deleteWorkflow());
    EXPECT_EQ(messages.texts().last(), u"Workflow deleted successfully"_s);
}

TEST_F(WorkflowAnalysisControllerTest, EmailLogPagesAndIdsThatNeedEncoding)
{
    const QString id = u"a/b?c"_s;
    answerWorkflow(id);
    // The count arrives as text and is read as 120. The bare 1 among the results is dropped, so
    // one log is listed while the total still follows the count.
    backend.answer("GET", u"/workflow/email-logs/"_s,
                   Answer::json(QJsonObject{{u"count"_s, u"120"_s}, {u"results"_s, QJsonArray{1, QJsonObject{{u"id"_s, 3}}}}}));
    WorkflowAnalysisController &c = loaded(id);
    EXPECT_EQ(c.currentWorkflowId(), id);
    runTask(c.fetchEmailLogs(c.currentWorkflowId(), 2, 50));
    EXPECT_EQ(c.emailLogsTotal(), 120);
    ASSERT_EQ(c.emailLogs.size(), 1);
    const loopback::RecordedRequest asked = backend.lastRequest();
    // The slash and the question mark of the id have to be escaped in the query. The comparison is
    // with the raw text, so it also fixes the order of the parameters.
    EXPECT_EQ(asked.rawQuery, u"page_size=50&page=2&workflow_id=a%2Fb%3Fc"_s);
    // The backend sees the whole id in the path. Sent unescaped, its question mark would have
    // ended the path after "/workflows/a/b" and begun a query.
    EXPECT_EQ(backend.countOf("GET", u"/workflows/a/b?c/"_s), 1);
}
