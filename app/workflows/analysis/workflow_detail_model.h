#pragma once

// One workflow with its graph as GET /workflows/{id}/ answers it. The client
// never edits a graph; a node keeps the keys it does not model (the e-mail
// node's recipient, subject and body, a trigger's fields, …) so that what is
// written back from a record holds everything that was read.

#include "app/core/stored_record.h"
#include "platform/json/ordered_json.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

struct WorkflowViewport
{
    double x = 0;
    double y = 0;
    double zoom = 1;

    static WorkflowViewport fromJson(const QJsonObject &json);
    platform::OrderedJsonObject toJson() const;
    bool operator==(const WorkflowViewport &) const = default;
};

struct WorkflowConditionFilter
{
    QString field;
    QString value;
    QString op; // "operator"

    static WorkflowConditionFilter fromJson(const QJsonObject &json);
    platform::OrderedJsonObject toJson() const;
    bool operator==(const WorkflowConditionFilter &) const = default;
};

struct WorkflowNode
{
    QString id;
    QString nodeType;
    QString label;
    std::optional<QString> description;
    double posX = 0;
    double posY = 0;
    std::optional<QString> triggerModel;
    std::optional<QString> triggerEvent;
    QString conditionLogic;
    QList<WorkflowConditionFilter> conditionFilters;
    std::optional<int> delayAmount;
    std::optional<QString> delayUnit;
    QString delayType;
    std::optional<QString> actionType;
    QJsonObject actionConfig;
    std::optional<QString> linkedinInviteTo;
    std::optional<QString> linkedinInviteNote;
    std::optional<QString> linkedinMessageTo;
    std::optional<QString> linkedinMessageText;
    std::optional<QString> webhookUrl;
    QString webhookMethod;
    // The keys of the node that the fields above do not hold, as sent.
    QJsonObject otherKeys;

    static WorkflowNode fromJson(const QJsonObject &json);
    // The 21 modelled keys in order, then the other keys.
    platform::OrderedJsonObject toJson() const;
    bool operator==(const WorkflowNode &) const = default;
};

struct WorkflowEdge
{
    QString id;
    QString sourceId;
    QString targetId;
    QString label;
    int edgeOrder = 0;

    static WorkflowEdge fromJson(const QJsonObject &json);
    platform::OrderedJsonObject toJson() const;
    bool operator==(const WorkflowEdge &) const = default;
};

// A workflow record this client cannot read.
class WorkflowRecordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct WorkflowDetailModel
{
    QString id;
    QString name;
    QString description;
    QString status;
    WorkflowViewport viewport;
    std::optional<QDateTime> updatedAt;
    QList<WorkflowNode> nodes;
    QList<WorkflowEdge> edges;
    int runCount = 0;
    // A boolean, or none (null or absent).
    std::optional<bool> sendWindowActive;
    std::optional<QString> sendWindowStart;
    std::optional<QString> sendWindowEnd;
    std::optional<QString> sendWindowTimezone;
    std::optional<int> randomDelayMin;
    std::optional<int> randomDelayMax;
    // The workflow as the answer held it: the e-mail settings' save starts from it.
    StoredRecord stored;

    // The workflow of an answer (its object as parseWorkflowBody gives it),
    // which it keeps as its stored record. Throws WorkflowRecordError when
    // "send_window_active" is neither a boolean nor null: the record is
    // unreadable as a whole.
    static WorkflowDetailModel fromJson(const StoredRecord &answer);
    platform::OrderedJsonObject toJson() const;
    bool operator==(const WorkflowDetailModel &) const = default;
};
