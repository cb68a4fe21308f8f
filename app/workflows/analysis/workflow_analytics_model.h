/*
 * Carries one workflow's statistics, run history and e-mail log as value structs without shared
 * state. Data enters through the static fromJson functions, and two of the structs gather the
 * others: WorkflowAnalyticsModel holds the counters as lists, WorkflowDetailsLeadModel holds the
 * steps and the contact of a single run. The counting structs use plain members with defaults, so
 * an absent count and a real 0 look alike unless the member is optional. The lead run structs use
 * optionals instead, can be written back with toJson, and two of them can refuse their input.
 */
#pragma once

// How one workflow has been running: the analytics summary, the lead runs
// and the e-mail log rows, read from the backend's answers (parsed with
// parseWorkflowBody) by the tolerant readers. Plain values, built once.

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The day is text, not a QDate, so two spellings of the same day compare as different.
struct DailyCount
{
    QString date;
    int count = 0;
    static DailyCount fromJson(const QJsonObject &json);
    bool operator==(const DailyCount &) const = default;
};

struct TopStats
{
    int totalRuns = 0;
    int completedRuns = 0;
    int failedRuns = 0;
    int skippedRuns = 0;
    double successRate = 0;
    double avgDurationSec = 0;
    int totalInvitations = 0;
    static TopStats fromJson(const QJsonObject &json);
    // The defaulted comparison takes the doubles exactly: rates of 66.7 and 66.70001 make two
    // unequal summaries.
    bool operator==(const TopStats &) const = default;
};

struct TriggerStat
{
    QString label;
    QString triggerModel;
    QString triggerEvent;
    int totalFires = 0;
    int fires7d = 0;
    int fires30d = 0;
    QList<DailyCount> daily;
    static TriggerStat fromJson(const QJsonObject &json);
    bool operator==(const TriggerStat &) const = default;
};

// Serves both actionNodeStats and nodeStats of the model below, so a field added here appears in
// both lists and joins their comparison.
struct NodeStat
{
    QString nodeId;
    QString label;
    QString nodeType;
    QString actionType;
    int total = 0;
    int success = 0;
    int failed = 0;
    int skipped = 0;
    int delayed = 0;
    int running = 0;
    // None keeps "no average" apart from an average of 0; test it before using the value.
    std::optional<double> avgMs;
    static NodeStat fromJson(const QJsonObject &json);
    bool operator==(const NodeStat &) const = default;
};

struct DelayNodeStat
{
    QString label;
    // The default 0 is below 1, so a struct left without an amount has a label of the unit alone.
    int delayAmount = 0;
    QString delayUnit;
    int total = 0;
    int delayed = 0;
    int success = 0;
    static DelayNodeStat fromJson(const QJsonObject &json);
    // "5 minutes"; the unit alone when the amount is below 1.
    QString delayLabel() const;
    bool operator==(const DelayNodeStat &) const = default;
};

struct FailedNode
{
    QString nodeId;
    QString label;
    QString nodeType;
    int failCount = 0;
    QString lastError;
    static FailedNode fromJson(const QJsonObject &json);
    bool operator==(const FailedNode &) const = default;
};

struct DailyRun
{
    QString date;
    int completed = 0;
    int failed = 0;
    int skipped = 0;
    static DailyRun fromJson(const QJsonObject &json);
    bool operator==(const DailyRun &) const = default;
};

struct HourlyHeat
{
    // The type sets no bounds on the hour; check the range before using it as an index.
    int hour = 0;
    int count = 0;
    static HourlyHeat fromJson(const QJsonObject &json);
    bool operator==(const HourlyHeat &) const = default;
};

struct RunStep
{
    QString nodeLabel;
    QString nodeType;
    QString status;
    // None and an empty text are different here, whereas the plain error of RecentRun cannot tell
    // them apart.
    std::optional<QString> error;
    static RunStep fromJson(const QJsonObject &json);
    bool operator==(const RunStep &) const = default;
};

struct RecentRun
{
    QString id;
    QString status;
    QString triggerEvent;
    // Compared as a moment: the same instant given in UTC and in local time counts as equal.
    std::optional<QDateTime> startedAt;
    QString error;
    QList<RunStep> steps;
    static RecentRun fromJson(const QJsonObject &json);
    bool operator==(const RecentRun &) const = default;
};

struct WorkflowAnalyticsModel
{
    QString workflowId;
    QString workflowName;
    QString workflowStatus;
    int nodeCount = 0;
    int edgeCount = 0;
    TopStats topStats;
    QList<TriggerStat> triggerStats;
    QList<NodeStat> actionNodeStats;
    QList<DelayNodeStat> delayStats;
    QList<NodeStat> nodeStats;
    QList<FailedNode> topFailedNodes;
    QList<DailyRun> dailyRuns;
    QList<HourlyHeat> hourlyHeatmap;
    QList<RecentRun> recentRuns;
    static WorkflowAnalyticsModel fromJson(const QJsonObject &json);
    // Lists compare element by element in order, so the same statistics in another order make an
    // unequal model.
    bool operator==(const WorkflowAnalyticsModel &) const = default;
};

struct TriggerContactInfo
{
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> mobilePhone;
    std::optional<QString> company;
    std::optional<QString> profilePicture;
    static TriggerContactInfo fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const TriggerContactInfo &) const = default;
};

// Since fromJson returns an optional, this type does not fit workflow_json::records, which appends
// the result of T::fromJson directly; a list of steps needs its own loop that handles the refusal.
struct StepLog
{
    std::optional<QString> id;
    std::optional<QString> nodeLabel;
    std::optional<QString> nodeType;
    std::optional<QString> status;
    std::optional<QJsonObject> output;
    QJsonValue error; // as sent; null when absent
    // The times of a step stay as text, so "10:00Z" and "10:00+00:00" differ here although they
    // name one moment; parse them before comparing or subtracting.
    std::optional<QString> startedAt;
    std::optional<QString> completedAt;
    std::optional<QString> resumeAt;
    // None when "output" is neither an object nor null.
    static std::optional<StepLog> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    // `output[key]` is the boolean `wanted`.
    bool outputIs(const QString &key, bool wanted) const;
    bool operator==(const StepLog &) const = default;
};

struct WorkflowDetailsLeadModel
{
    std::optional<QString> id;
    std::optional<QString> workflow;
    std::optional<QString> workflowName;
    std::optional<QString> status;
    std::optional<QString> triggerModel;
    std::optional<QString> triggerEvent;
    std::optional<QString> triggerId;
    std::optional<QString> startedAt;
    std::optional<QString> completedAt;
    // May hold any JSON type, and a default-made one is null. QJsonValue::toString gives an empty
    // text for an object or a number, so look at the type first.
    QJsonValue error;
    std::optional<double> durationSec;
    // None means that there is no list at all, which differs from a list with no steps; code that
    // loops over it must test for none first.
    std::optional<QList<StepLog>> stepLogs;
    std::optional<TriggerContactInfo> triggerContactInfo;
    // None when "duration_sec" is no number, "step_logs" no array of readable
    // step objects or "trigger_contact_info" no object (null allowed for all).
    static std::optional<WorkflowDetailsLeadModel> fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const WorkflowDetailsLeadModel &) const = default;
};

struct WorkflowEmailLogModel
{
    // A number, while the ids of the runs above are text, so matching one against the other needs
    // a conversion.
    int id = 0;
    QString toEmail;
    QString subject;
    QString status;
    std::optional<QDateTime> sentAt;
    std::optional<QDateTime> scheduledAt;
    bool isOpened = false;
    QString nodeDescription;
    static WorkflowEmailLogModel fromJson(const QJsonObject &json);
    bool operator==(const WorkflowEmailLogModel &) const = default;
};
