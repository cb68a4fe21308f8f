#include "app/workflows/analysis/workflow_analytics_model.h"

#include "app/workflows/analysis/workflow_json.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using namespace workflow_json;

namespace {

QJsonValue workflowAnalyticsOpt(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonValue workflowAnalyticsAsSent(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    return value.isUndefined() ? QJsonValue() : workflowPlain(value);
}

} // namespace

DailyCount DailyCount::fromJson(const QJsonObject &json)
{
    return {text(json.value(u"date")), integer(json.value(u"count"))};
}

TopStats TopStats::fromJson(const QJsonObject &json)
{
    TopStats s;
    s.totalRuns = integer(json.value(u"total_runs"));
    s.completedRuns = integer(json.value(u"completed_runs"));
    s.failedRuns = integer(json.value(u"failed_runs"));
    s.skippedRuns = integer(json.value(u"skipped_runs"));
    s.successRate = real(json.value(u"success_rate"));
    s.avgDurationSec = real(json.value(u"avg_duration_sec"));
    s.totalInvitations = integer(json.value(u"total_invitations"));
    return s;
}

TriggerStat TriggerStat::fromJson(const QJsonObject &json)
{
    TriggerStat s;
    s.label = text(json.value(u"label"));
    s.triggerModel = text(json.value(u"trigger_model"));
    s.triggerEvent = text(json.value(u"trigger_event"));
    s.totalFires = integer(json.value(u"total_fires"));
    s.fires7d = integer(json.value(u"fires_7d"));
    s.fires30d = integer(json.value(u"fires_30d"));
    s.daily = records<DailyCount>(json.value(u"daily"));
    return s;
}

NodeStat NodeStat::fromJson(const QJsonObject &json)
{
    NodeStat s;
    s.nodeId = text(json.value(u"node_id"));
    s.label = text(json.value(u"label"));
    s.nodeType = text(json.value(u"node_type"));
    s.actionType = text(json.value(u"action_type"));
    s.total = integer(json.value(u"total"));
    s.success = integer(json.value(u"success"));
    s.failed = integer(json.value(u"failed"));
    s.skipped = integer(json.value(u"skipped"));
    s.delayed = integer(json.value(u"delayed"));
    s.running = integer(json.value(u"running"));
    s.avgMs = nullableReal(json.value(u"avg_ms"));
    return s;
}

DelayNodeStat DelayNodeStat::fromJson(const QJsonObject &json)
{
    DelayNodeStat s;
    s.label = text(json.value(u"label"));
    s.delayAmount = integer(json.value(u"delay_amount"));
    s.delayUnit = text(json.value(u"delay_unit"));
    s.total = integer(json.value(u"total"));
    s.delayed = integer(json.value(u"delayed"));
    s.success = integer(json.value(u"success"));
    return s;
}

QString DelayNodeStat::delayLabel() const
{
    return delayAmount < 1 ? delayUnit : QString::number(delayAmount) + u' ' + delayUnit;
}

FailedNode FailedNode::fromJson(const QJsonObject &json)
{
    return {text(json.value(u"node_id")), text(json.value(u"label")), text(json.value(u"node_type")),
            integer(json.value(u"fail_count")), text(json.value(u"last_error"))};
}

DailyRun DailyRun::fromJson(const QJsonObject &json)
{
    return {text(json.value(u"date")), integer(json.value(u"completed")), integer(json.value(u"failed")),
            integer(json.value(u"skipped"))};
}

HourlyHeat HourlyHeat::fromJson(const QJsonObject &json)
{
    return {integer(json.value(u"hour")), integer(json.value(u"count"))};
}

RunStep RunStep::fromJson(const QJsonObject &json)
{
    return {text(json.value(u"node__label")), text(json.value(u"node__node_type")), text(json.value(u"status")),
            nullableText(json.value(u"error"))};
}

RecentRun RecentRun::fromJson(const QJsonObject &json)
{
    RecentRun r;
    r.id = text(json.value(u"id"));
    r.status = text(json.value(u"status"));
    r.triggerEvent = text(json.value(u"trigger_event"));
    r.startedAt = date(json.value(u"started_at"));
    r.error = text(json.value(u"error"));
    r.steps = records<RunStep>(json.value(u"steps"));
    return r;
}

WorkflowAnalyticsModel WorkflowAnalyticsModel::fromJson(const QJsonObject &json)
{
    WorkflowAnalyticsModel m;
    m.workflowId = text(json.value(u"workflow_id"));
    m.workflowName = text(json.value(u"workflow_name"));
    m.workflowStatus = text(json.value(u"workflow_status"));
    m.nodeCount = integer(json.value(u"node_count"));
    m.edgeCount = integer(json.value(u"edge_count"));
    const QJsonValue top = json.value(u"top_stats");
    if (top.isObject())
        m.topStats = TopStats::fromJson(top.toObject());
    m.triggerStats = records<TriggerStat>(json.value(u"trigger_stats"));
    m.actionNodeStats = records<NodeStat>(json.value(u"action_node_stats"));
    m.delayStats = records<DelayNodeStat>(json.value(u"delay_stats"));
    m.nodeStats = records<NodeStat>(json.value(u"node_stats"));
    m.topFailedNodes = records<FailedNode>(json.value(u"top_failed_nodes"));
    m.dailyRuns = records<DailyRun>(json.value(u"daily_runs"));
    m.hourlyHeatmap = records<HourlyHeat>(json.value(u"hourly_heatmap"));
    m.recentRuns = records<RecentRun>(json.value(u"recent_runs"));
    return m;
}

TriggerContactInfo TriggerContactInfo::fromJson(const QJsonObject &json)
{
    TriggerContactInfo c;
    c.name = nullableText(json.value(u"name"));
    c.email = nullableText(json.value(u"email"));
    c.phone = nullableText(json.value(u"phone"));
    c.mobilePhone = nullableText(json.value(u"mobile_phone"));
    c.company = nullableText(json.value(u"company"));
    if (!c.company)
        c.company = nullableText(json.value(u"company_name"));
    c.profilePicture = nullableText(json.value(u"profile_picture"));
    return c;
}

QJsonObject TriggerContactInfo::toJson() const
{
    return {{u"name"_s, workflowAnalyticsOpt(name)},
            {u"email"_s, workflowAnalyticsOpt(email)},
            {u"phone"_s, workflowAnalyticsOpt(phone)},
            {u"mobile_phone"_s, workflowAnalyticsOpt(mobilePhone)},
            {u"company"_s, workflowAnalyticsOpt(company)},
            {u"profile_picture"_s, workflowAnalyticsOpt(profilePicture)}};
}

std::optional<StepLog> StepLog::fromJson(const QJsonObject &json)
{
    StepLog s;
    const QJsonValue output = json.value(u"output");
    if (output.isObject())
        s.output = workflowPlain(output.toObject());
    else if (!output.isNull() && !output.isUndefined())
        return std::nullopt;
    s.id = nullableText(json.value(u"id"));
    s.nodeLabel = nullableText(json.value(u"node_label"));
    s.nodeType = nullableText(json.value(u"node_type"));
    s.status = nullableText(json.value(u"status"));
    s.error = workflowAnalyticsAsSent(json, u"error");
    s.startedAt = nullableText(json.value(u"started_at"));
    s.completedAt = nullableText(json.value(u"completed_at"));
    s.resumeAt = nullableText(json.value(u"resume_at"));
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

bool StepLog::outputIs(const QString &key, bool wanted) const
{
    if (!output)
        return false;
    const QJsonValue value = output->value(key);
    return value.isBool() && value.toBool() == wanted;
}

std::optional<WorkflowDetailsLeadModel> WorkflowDetailsLeadModel::fromJson(const QJsonObject &json)
{
    WorkflowDetailsLeadModel run;
    const QJsonValue duration = json.value(u"duration_sec");
    if (isNumber(duration))
        run.durationSec = real(duration);
    else if (!duration.isNull() && !duration.isUndefined())
        return std::nullopt;
    const QJsonValue steps = json.value(u"step_logs");
    if (steps.isArray()) {
        QList<StepLog> logs;
        for (const QJsonValue &element : steps.toArray()) {
            if (!element.isObject())
                return std::nullopt;
            std::optional<StepLog> log = StepLog::fromJson(element.toObject());
            if (!log)
                return std::nullopt;
            logs.append(*log);
        }
        run.stepLogs = logs;
    } else if (!steps.isNull() && !steps.isUndefined()) {
        return std::nullopt;
    }
    const QJsonValue contact = json.value(u"trigger_contact_info");
    if (contact.isObject())
        run.triggerContactInfo = TriggerContactInfo::fromJson(contact.toObject());
    else if (!contact.isNull() && !contact.isUndefined())
        return std::nullopt;
    run.id = nullableText(json.value(u"id"));
    run.workflow = nullableText(json.value(u"workflow"));
    run.workflowName = nullableText(json.value(u"workflow_name"));
    run.status = nullableText(json.value(u"status"));
    run.triggerModel = nullableText(json.value(u"trigger_model"));
    run.triggerEvent = nullableText(json.value(u"trigger_event"));
    run.triggerId = nullableText(json.value(u"trigger_id"));
    run.startedAt = nullableText(json.value(u"started_at"));
    run.completedAt = nullableText(json.value(u"completed_at"));
    run.error = workflowAnalyticsAsSent(json, u"error");
    return run;
}

QJsonObject WorkflowDetailsLeadModel::toJson() const
{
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
    m.id = integer(json.value(u"id"));
    m.toEmail = text(json.value(u"to_email"));
    m.subject = text(json.value(u"subject"));
    m.status = text(json.value(u"status"));
    m.sentAt = date(json.value(u"sent_at"));
    m.scheduledAt = date(json.value(u"scheduled_at"));
    m.isOpened = json.value(u"is_opened").isBool() && json.value(u"is_opened").toBool();
    m.nodeDescription = text(json.value(u"node_description"));
    return m;
}
