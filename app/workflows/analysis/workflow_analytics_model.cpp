/*
 * Turns JSON objects of workflow analytics into typed records and writes some of those records
 * back to JSON. WorkflowAnalyticsModel and WorkflowDetailsLeadModel are the two roots: their
 * fromJson calls the parsers of the nested records, while WorkflowEmailLogModel stands alone. The
 * dashboard side returns a plain record whatever the shape of its input, whereas StepLog and
 * WorkflowDetailsLeadModel return an empty optional when a structured field has the wrong JSON
 * type. The toJson methods write an explicit null for an absent value, which the matching fromJson
 * accepts, so a stored run can be read again.
 */
#include "app/workflows/analysis/workflow_analytics_model.h"

#include "app/workflows/analysis/workflow_json.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using namespace workflow_json;

namespace {

// An empty optional becomes JSON null, because a default-constructed QJsonValue is Null. An
// engaged but empty string stays "", so the two remain distinct in the output.
QJsonValue workflowAnalyticsOpt(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

// Keeps a value in whatever JSON type it came, for fields with no fixed type. QJsonObject::value
// gives Undefined for a missing key, and inserting Undefined into a QJsonObject drops the key;
// turning it into null here keeps the key in what toJson writes.
QJsonValue workflowAnalyticsAsSent(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    return value.isUndefined() ? QJsonValue() : workflowPlain(value);
}

} // namespace

DailyCount DailyCount::fromJson(const QJsonObject &json)
{
    // The braces fill the members by position, so this order must follow the declaration of the
    // struct.
    return {text(Field(json, "date"_L1)), integer(Field(json, "count"_L1))};
}

TopStats TopStats::fromJson(const QJsonObject &json)
{
    TopStats s;
    s.totalRuns = integer(Field(json, "total_runs"_L1));
    s.completedRuns = integer(Field(json, "completed_runs"_L1));
    s.failedRuns = integer(Field(json, "failed_runs"_L1));
    s.skippedRuns = integer(Field(json, "skipped_runs"_L1));
    s.successRate = real(Field(json, "success_rate"_L1));
    s.avgDurationSec = real(Field(json, "avg_duration_sec"_L1));
    s.totalInvitations = integer(Field(json, "total_invitations"_L1));
    return s;
}

TriggerStat TriggerStat::fromJson(const QJsonObject &json)
{
    TriggerStat s;
    s.label = text(Field(json, "label"_L1));
    s.triggerModel = text(Field(json, "trigger_model"_L1));
    s.triggerEvent = text(Field(json, "trigger_event"_L1));
    s.totalFires = integer(Field(json, "total_fires"_L1));
    s.fires7d = integer(Field(json, "fires_7d"_L1));
    s.fires30d = integer(Field(json, "fires_30d"_L1));
    // The array goes to records as a raw value and not through Field; the element type picks the
    // parser, here DailyCount::fromJson.
    s.daily = records<DailyCount>(json.value("daily"_L1));
    return s;
}

NodeStat NodeStat::fromJson(const QJsonObject &json)
{
    NodeStat s;
    s.nodeId = text(Field(json, "node_id"_L1));
    s.label = text(Field(json, "label"_L1));
    s.nodeType = text(Field(json, "node_type"_L1));
    s.actionType = text(Field(json, "action_type"_L1));
    s.total = integer(Field(json, "total"_L1));
    s.success = integer(Field(json, "success"_L1));
    s.failed = integer(Field(json, "failed"_L1));
    s.skipped = integer(Field(json, "skipped"_L1));
    s.delayed = integer(Field(json, "delayed"_L1));
    s.running = integer(Field(json, "running"_L1));
    // Read with nullableReal, unlike the average duration in TopStats, so that a missing average
    // need not pass for a measured 0 ms.
    s.avgMs = nullableReal(Field(json, "avg_ms"_L1));
    return s;
}

DelayNodeStat DelayNodeStat::fromJson(const QJsonObject &json)
{
    DelayNodeStat s;
    s.label = text(Field(json, "label"_L1));
    s.delayAmount = integer(Field(json, "delay_amount"_L1));
    s.delayUnit = text(Field(json, "delay_unit"_L1));
    s.total = integer(Field(json, "total"_L1));
    s.delayed = integer(Field(json, "delayed"_L1));
    s.success = integer(Field(json, "success"_L1));
    return s;
}

// An amount below 1 is left out and the unit stands alone: 3 with "days" gives "3 days", 0 with
// "days" gives just "days".
QString DelayNodeStat::delayLabel() const
{
    return delayAmount < 1 ? delayUnit : QString::number(delayAmount) + u' ' + delayUnit;
}

FailedNode FailedNode::fromJson(const QJsonObject &json)
{
    // Positional again, and with several strings side by side: two of them swapped would still
    // compile and show the wrong text.
    return {text(Field(json, "node_id"_L1)), text(Field(json, "label"_L1)), text(Field(json, "node_type"_L1)),
            integer(Field(json, "fail_count"_L1)), text(Field(json, "last_error"_L1))};
}

DailyRun DailyRun::fromJson(const QJsonObject &json)
{
    // The three counts share a type, so only their order here keeps completed, failed and skipped
    // apart.
    return {text(Field(json, "date"_L1)), integer(Field(json, "completed"_L1)), integer(Field(json, "failed"_L1)),
            integer(Field(json, "skipped"_L1))};
}

HourlyHeat HourlyHeat::fromJson(const QJsonObject &json)
{
    return {integer(Field(json, "hour"_L1)), integer(Field(json, "count"_L1))};
}

// The keys carry a double underscore ("node__label"), unlike the "node_label" that StepLog reads,
// so the two step parsers can't stand in for each other.
RunStep RunStep::fromJson(const QJsonObject &json)
{
    return {text(Field(json, "node__label"_L1)), text(Field(json, "node__node_type"_L1)), text(Field(json, "status"_L1)),
            nullableText(Field(json, "error"_L1))};
}

RecentRun RecentRun::fromJson(const QJsonObject &json)
{
    RecentRun r;
    r.id = text(Field(json, "id"_L1));
    r.status = text(Field(json, "status"_L1));
    r.triggerEvent = text(Field(json, "trigger_event"_L1));
    // Parsed into a date here, whereas StepLog and WorkflowDetailsLeadModel keep their times as
    // text for writing back.
    r.startedAt = date(Field(json, "started_at"_L1));
    r.error = text(Field(json, "error"_L1));
    r.steps = records<RunStep>(json.value("steps"_L1));
    return r;
}

WorkflowAnalyticsModel WorkflowAnalyticsModel::fromJson(const QJsonObject &json)
{
    WorkflowAnalyticsModel m;
    m.workflowId = text(Field(json, "workflow_id"_L1));
    m.workflowName = text(Field(json, "workflow_name"_L1));
    m.workflowStatus = text(Field(json, "workflow_status"_L1));
    m.nodeCount = integer(Field(json, "node_count"_L1));
    m.edgeCount = integer(Field(json, "edge_count"_L1));
    const QJsonValue top = json.value("top_stats"_L1);
    // When top_stats is missing, null or not an object, topStats keeps its initial value and the
    // rest of the model still loads.
    if (top.isObject())
        m.topStats = TopStats::fromJson(top.toObject());
    m.triggerStats = records<TriggerStat>(json.value("trigger_stats"_L1));
    // Action nodes and the full node list below share the NodeStat layout, hence one parser for
    // both.
    m.actionNodeStats = records<NodeStat>(json.value("action_node_stats"_L1));
    m.delayStats = records<DelayNodeStat>(json.value("delay_stats"_L1));
    m.nodeStats = records<NodeStat>(json.value("node_stats"_L1));
    m.topFailedNodes = records<FailedNode>(json.value("top_failed_nodes"_L1));
    m.dailyRuns = records<DailyRun>(json.value("daily_runs"_L1));
    m.hourlyHeatmap = records<HourlyHeat>(json.value("hourly_heatmap"_L1));
    m.recentRuns = records<RecentRun>(json.value("recent_runs"_L1));
    return m;
}

TriggerContactInfo TriggerContactInfo::fromJson(const QJsonObject &json)
{
    TriggerContactInfo c;
    c.name = nullableText(Field(json, "name"_L1));
    c.email = nullableText(Field(json, "email"_L1));
    c.phone = nullableText(Field(json, "phone"_L1));
    c.mobilePhone = nullableText(Field(json, "mobile_phone"_L1));
    c.company = nullableText(Field(json, "company"_L1));
    // The fallback key is read only when company has no value. The test is for presence, not
    // content: an engaged empty string would keep company_name from being read.
    if (!c.company)
        c.company = nullableText(Field(json, "company_name"_L1));
    c.profilePicture = nullableText(Field(json, "profile_picture"_L1));
    return c;
}

// The company goes out under "company" even if it was read from "company_name"; fromJson tries
// that key first, so it is found again.
QJsonObject TriggerContactInfo::toJson() const
{
    return {{u"name"_s, workflowAnalyticsOpt(name)},
            {u"email"_s, workflowAnalyticsOpt(email)},
            {u"phone"_s, workflowAnalyticsOpt(phone)},
            {u"mobile_phone"_s, workflowAnalyticsOpt(mobilePhone)},
            {u"company"_s, workflowAnalyticsOpt(company)},
            {u"profile_picture"_s, workflowAnalyticsOpt(profilePicture)}};
}

// Gives no step at all when output has an unusable type, and the caller then drops the whole run.
std::optional<StepLog> StepLog::fromJson(const QJsonObject &json)
{
    StepLog s;
    // Three cases: an object is kept, null or a missing key leaves output unset, and anything
    // else, such as "done" or [], rejects the step. An empty object {} still counts as an output.
    const QJsonValue output = json.value("output"_L1);
    if (output.isObject())
        s.output = workflowPlain(output.toObject());
    else if (!output.isNull() && !output.isUndefined())
        return std::nullopt;
    s.id = nullableText(Field(json, "id"_L1));
    s.nodeLabel = nullableText(Field(json, "node_label"_L1));
    s.nodeType = nullableText(Field(json, "node_type"_L1));
    s.status = nullableText(Field(json, "status"_L1));
    // Stays a JSON value, so an error sent as an object is not forced into a string.
    s.error = workflowAnalyticsAsSent(json, u"error");
    s.startedAt = nullableText(Field(json, "started_at"_L1));
    s.completedAt = nullableText(Field(json, "completed_at"_L1));
    s.resumeAt = nullableText(Field(json, "resume_at"_L1));
    return s;
}

QJsonObject StepLog::toJson() const
{
    return {{u"id"_s, workflowAnalyticsOpt(id)},
            {u"node_label"_s, workflowAnalyticsOpt(nodeLabel)},
            {u"node_type"_s, workflowAnalyticsOpt(nodeType)},
            {u"status"_s, workflowAnalyticsOpt(status)},
            {u"output"_s, output ? QJsonValue(*output) : QJsonValue()},
            {u"error"_s, error},
            {u"started_at"_s, workflowAnalyticsOpt(startedAt)},
            {u"completed_at"_s, workflowAnalyticsOpt(completedAt)},
            {u"resume_at"_s, workflowAnalyticsOpt(resumeAt)}};
}

// True only if the key holds a real boolean equal to the wanted one. With {"sent": "true"}, or
// with no output, both outputIs("sent", true) and outputIs("sent", false) are false, so one answer
// must not be read as the opposite of the other.
bool StepLog::outputIs(const QString &key, bool wanted) const
{
    if (!output)
        return false;
    const QJsonValue value = output->value(key);
    return value.isBool() && value.toBool() == wanted;
}

// Checks the type of duration_sec, step_logs and trigger_contact_info before reading the plain
// fields. For each of them null or a missing key means unset, and another wrong type rejects the
// run.
std::optional<WorkflowDetailsLeadModel> WorkflowDetailsLeadModel::fromJson(const QJsonObject &json)
{
    WorkflowDetailsLeadModel run;
    const QJsonValue duration = json.value("duration_sec"_L1);
    if (isNumber(duration))
        run.durationSec = real(duration);
    else if (!duration.isNull() && !duration.isUndefined())
        return std::nullopt;
    const QJsonValue steps = json.value("step_logs"_L1);
    if (steps.isArray()) {
        QList<StepLog> logs;
        // One bad element rejects the run instead of being skipped, so a step list that was
        // accepted is complete and in the order sent.
        for (const QJsonValue &element : steps.toArray()) {
            if (!element.isObject())
                return std::nullopt;
            std::optional<StepLog> log = StepLog::fromJson(element.toObject());
            if (!log)
                return std::nullopt;
            logs.append(*log);
        }
        // Set even when the array was empty, which keeps "no steps" ([]) apart from "steps not
        // given" (null).
        run.stepLogs = logs;
    } else if (!steps.isNull() && !steps.isUndefined()) {
        return std::nullopt;
    }
    const QJsonValue contact = json.value("trigger_contact_info"_L1);
    if (contact.isObject())
        run.triggerContactInfo = TriggerContactInfo::fromJson(contact.toObject());
    else if (!contact.isNull() && !contact.isUndefined())
        return std::nullopt;
    run.id = nullableText(Field(json, "id"_L1));
    run.workflow = nullableText(Field(json, "workflow"_L1));
    run.workflowName = nullableText(Field(json, "workflow_name"_L1));
    run.status = nullableText(Field(json, "status"_L1));
    run.triggerModel = nullableText(Field(json, "trigger_model"_L1));
    run.triggerEvent = nullableText(Field(json, "trigger_event"_L1));
    run.triggerId = nullableText(Field(json, "trigger_id"_L1));
    run.startedAt = nullableText(Field(json, "started_at"_L1));
    run.completedAt = nullableText(Field(json, "completed_at"_L1));
    run.error = workflowAnalyticsAsSent(json, u"error");
    return run;
}

QJsonObject WorkflowDetailsLeadModel::toJson() const
{
    // The array is built in any case, but is written only if stepLogs is set: an empty list goes
    // out as [], an unset one as null, just as fromJson tells them apart.
    QJsonArray logs;
    if (stepLogs)
        for (const StepLog &log : *stepLogs)
            logs.append(log.toJson());
    return {{u"id"_s, workflowAnalyticsOpt(id)},
            {u"workflow"_s, workflowAnalyticsOpt(workflow)},
            {u"workflow_name"_s, workflowAnalyticsOpt(workflowName)},
            {u"status"_s, workflowAnalyticsOpt(status)},
            {u"trigger_model"_s, workflowAnalyticsOpt(triggerModel)},
            {u"trigger_event"_s, workflowAnalyticsOpt(triggerEvent)},
            {u"trigger_id"_s, workflowAnalyticsOpt(triggerId)},
            {u"started_at"_s, workflowAnalyticsOpt(startedAt)},
            {u"completed_at"_s, workflowAnalyticsOpt(completedAt)},
            {u"error"_s, error},
            {u"duration_sec"_s, durationSec ? QJsonValue(*durationSec) : QJsonValue()},
            {u"step_logs"_s, stepLogs ? QJsonValue(logs) : QJsonValue()},
            {u"trigger_contact_info"_s, triggerContactInfo ? QJsonValue(triggerContactInfo->toJson()) : QJsonValue()}};
}

WorkflowEmailLogModel WorkflowEmailLogModel::fromJson(const QJsonObject &json)
{
    WorkflowEmailLogModel m;
    m.id = integer(Field(json, "id"_L1));
    m.toEmail = text(Field(json, "to_email"_L1));
    m.subject = text(Field(json, "subject"_L1));
    m.status = text(Field(json, "status"_L1));
    m.sentAt = date(Field(json, "sent_at"_L1));
    m.scheduledAt = date(Field(json, "scheduled_at"_L1));
    // The flag has to be a boolean before its value is looked at, so a missing or null is_opened
    // reads as not opened.
    const Field opened(json, "is_opened"_L1);
    m.isOpened = opened.isBool() && opened.toBool();
    m.nodeDescription = text(Field(json, "node_description"_L1));
    return m;
}
