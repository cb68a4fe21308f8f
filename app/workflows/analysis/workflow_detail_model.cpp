/*
 * Turns the JSON of one workflow into WorkflowDetailModel and back into JSON with a fixed key
 * order. WorkflowDetailModel::fromJson reads the top level and hands the arrays to records, which
 * calls fromJson of the node or edge for each object element; toJson walks the same tree the other
 * way. The readers expect values from parseWorkflowBody, where a whole real such as 7.0 is a
 * marked string, so values copied without a reader must pass through workflowPlain. Most wrong
 * types fall back to an empty value or 0, but a wrong "send_window_active" throws.
 */
#include "app/workflows/analysis/workflow_detail_model.h"

#include "app/workflows/analysis/workflow_json.h"

#include "platform/json/json_read.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;
using namespace workflow_json;

namespace {

// An empty optional becomes a default-made value, so its key is still listed; an optional holding
// "" stays "". Absent and null were both read as none and therefore go out alike.
platform::OrderedJsonValue workflowDetailOptText(const std::optional<QString> &value)
{
    return value ? platform::OrderedJsonValue(*value) : platform::OrderedJsonValue();
}

platform::OrderedJsonValue workflowDetailOptInt(const std::optional<int> &value)
{
    return value ? platform::OrderedJsonValue(*value) : platform::OrderedJsonValue();
}

// Must name exactly the keys that WorkflowNode::fromJson reads into fields. A modelled key left
// out here would also land in otherKeys and be inserted a second time by toJson; a key listed here
// without a field would be lost on the way through.
const QStringList kWorkflowNodeKeys{
    u"id"_s, u"node_type"_s, u"label"_s, u"description"_s, u"pos_x"_s, u"pos_y"_s, u"trigger_model"_s,
    u"trigger_event"_s, u"condition_logic"_s, u"condition_filters"_s, u"delay_amount"_s, u"delay_unit"_s,
    u"delay_type"_s, u"action_type"_s, u"action_config"_s, u"linkedin_invite_to"_s, u"linkedin_invite_note"_s,
    u"linkedin_message_to"_s, u"linkedin_message_text"_s, u"webhook_url"_s, u"webhook_method"_s};

} // namespace

WorkflowViewport WorkflowViewport::fromJson(const QJsonObject &json)
{
    // Filled by position, so the order must follow the members x, y, zoom. A key that is absent or
    // no number reads as 0.
    return {real(json.value(u"x")), real(json.value(u"y")), real(json.value(u"zoom"))};
}

platform::OrderedJsonObject WorkflowViewport::toJson() const
{
    return {{u"x", x}, {u"y", y}, {u"zoom", zoom}};
}

WorkflowConditionFilter WorkflowConditionFilter::fromJson(const QJsonObject &json)
{
    // The three members are all QString, so a changed order here or in the struct would still
    // compile and swap their contents.
    return {text(json.value(u"field")), text(json.value(u"value")), text(json.value(u"operator"))};
}

platform::OrderedJsonObject WorkflowConditionFilter::toJson() const
{
    return {{u"field", field}, {u"value", value}, {u"operator", op}};
}

WorkflowNode WorkflowNode::fromJson(const QJsonObject &json)
{
    WorkflowNode node;
    // Ids are kept as text whatever the server sent: a numeric 5 becomes "5" and toJson writes it
    // as a string.
    node.id = text(json.value(u"id"));
    node.nodeType = text(json.value(u"node_type"));
    node.label = text(json.value(u"label"));
    // nullableText keeps null apart from "", which text would merge; toJson relies on this to
    // write the two differently.
    node.description = nullableText(json.value(u"description"));
    node.posX = real(json.value(u"pos_x"));
    node.posY = real(json.value(u"pos_y"));
    node.triggerModel = nullableText(json.value(u"trigger_model"));
    node.triggerEvent = nullableText(json.value(u"trigger_event"));
    node.conditionLogic = text(json.value(u"condition_logic"));
    // Elements that are not objects are dropped, and null or an absent key gives an empty list,
    // which toJson writes as an empty array.
    node.conditionFilters
        = records<WorkflowConditionFilter>(json.value(u"condition_filters"));
    // Only null or an absent key gives none. 5 and "5" give 5, while 5.0 arrives marked and gives
    // 0, as does a text like "abc".
    node.delayAmount = nullableInteger(json.value(u"delay_amount"));
    node.delayUnit = nullableText(json.value(u"delay_unit"));
    node.delayType = text(json.value(u"delay_type"));
    node.actionType = nullableText(json.value(u"action_type"));
    const QJsonValue config = json.value(u"action_config");
    // The settings are copied whole, so workflowPlain must turn marked reals into numbers, or
    // toJson would write them as strings with the mark in front. Anything but an object leaves
    // actionConfig empty, and it goes out as an empty object.
    if (config.isObject())
        node.actionConfig = workflowPlain(config.toObject());
    node.linkedinInviteTo = nullableText(json.value(u"linkedin_invite_to"));
    node.linkedinInviteNote = nullableText(json.value(u"linkedin_invite_note"));
    node.linkedinMessageTo = nullableText(json.value(u"linkedin_message_to"));
    node.linkedinMessageText = nullableText(json.value(u"linkedin_message_text"));
    node.webhookUrl = nullableText(json.value(u"webhook_url"));
    node.webhookMethod = text(json.value(u"webhook_method"));
    // Collects what the fields do not hold, so that writing the node back loses no key. Marks are
    // removed here too, since no reader sees these values later.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (!kWorkflowNodeKeys.contains(it.key()))
            node.otherKeys.insert(it.key(), workflowPlain(it.value()));
    return node;
}

platform::OrderedJsonObject WorkflowNode::toJson() const
{
    platform::OrderedJsonArray filters;
    for (const WorkflowConditionFilter &filter : conditionFilters)
        filters.append(filter.toJson());
    // The list fixes the order in which the modelled keys are written; keep it in step with
    // kWorkflowNodeKeys.
    platform::OrderedJsonObject out{
        {u"id", id},
        {u"node_type", nodeType},
        {u"label", label},
        {u"description", workflowDetailOptText(description)},
        {u"pos_x", posX},
        {u"pos_y", posY},
        {u"trigger_model", workflowDetailOptText(triggerModel)},
        {u"trigger_event", workflowDetailOptText(triggerEvent)},
        {u"condition_logic", conditionLogic},
        {u"condition_filters", filters},
        {u"delay_amount", workflowDetailOptInt(delayAmount)},
        {u"delay_unit", workflowDetailOptText(delayUnit)},
        {u"delay_type", delayType},
        {u"action_type", workflowDetailOptText(actionType)},
        {u"action_config", actionConfig},
        {u"linkedin_invite_to", workflowDetailOptText(linkedinInviteTo)},
        {u"linkedin_invite_note", workflowDetailOptText(linkedinInviteNote)},
        {u"linkedin_message_to", workflowDetailOptText(linkedinMessageTo)},
        {u"linkedin_message_text", workflowDetailOptText(linkedinMessageText)},
        {u"webhook_url", workflowDetailOptText(webhookUrl)},
        {u"webhook_method", webhookMethod},
    };
    // The other keys follow in the sorted order of QJsonObject, not in the order the server sent.
    // After fromJson they share no name with the keys above; code that fills otherKeys itself must
    // keep it so.
    for (auto it = otherKeys.begin(); it != otherKeys.end(); ++it)
        out.insert(it.key(), QJsonValue(it.value()));
    return out;
}

WorkflowEdge WorkflowEdge::fromJson(const QJsonObject &json)
{
    // Also filled by position: exchanging source and target would compile and reverse the edge. An
    // "edge_order" of 2 or "2" gives 2, but 2.0 gives 0.
    return {text(json.value(u"id")), text(json.value(u"source_id")), text(json.value(u"target_id")),
            text(json.value(u"label")), integer(json.value(u"edge_order"))};
}

platform::OrderedJsonObject WorkflowEdge::toJson() const
{
    return {{u"id", id}, {u"source_id", sourceId}, {u"target_id", targetId}, {u"label", label}, {u"edge_order", edgeOrder}};
}

WorkflowDetailModel WorkflowDetailModel::fromJson(const StoredRecord &answer)
{
    const QJsonObject &json = answer.json();
    WorkflowDetailModel detail;
    // Keeps the record beside the parsed fields, so it still has keys that no field of this model
    // holds.
    detail.stored = answer;
    detail.id = text(json.value(u"id"));
    detail.name = text(json.value(u"name"));
    detail.description = text(json.value(u"description"));
    detail.status = text(json.value(u"status"));
    const QJsonValue viewport = json.value(u"viewport");
    // Without a viewport object the defaults of the struct stay: x 0, y 0, zoom 1.
    if (viewport.isObject())
        detail.viewport = WorkflowViewport::fromJson(viewport.toObject());
    detail.updatedAt = date(json.value(u"updated_at"));
    // Edges name their nodes by id text, and nothing here checks that such a node exists; look the
    // id up before relying on it.
    detail.nodes = records<WorkflowNode>(json.value(u"nodes"));
    detail.edges = records<WorkflowEdge>(json.value(u"edges"));
    detail.runCount = integer(json.value(u"run_count"));
    const QJsonValue active = json.value(u"send_window_active");
    // value() gives undefined for an absent key, so both null and undefined must be let through as
    // none. Anything else, such as "true" or 1, throws, and the half-filled detail is discarded
    // with it.
    if (active.isBool())
        detail.sendWindowActive = active.toBool();
    else if (!active.isNull() && !active.isUndefined())
        throw WorkflowRecordError("send_window_active: expected a boolean or null");
    detail.sendWindowStart = nullableText(json.value(u"send_window_start"));
    detail.sendWindowEnd = nullableText(json.value(u"send_window_end"));
    detail.sendWindowTimezone = nullableText(json.value(u"send_window_timezone"));
    // The two bounds are read independently and never compared, so either may be none, and the
    // minimum may exceed the maximum.
    detail.randomDelayMin = nullableInteger(json.value(u"random_delay_min"));
    detail.randomDelayMax = nullableInteger(json.value(u"random_delay_max"));
    return detail;
}

platform::OrderedJsonObject WorkflowDetailModel::toJson() const
{
    platform::OrderedJsonArray nodeArray;
    for (const WorkflowNode &node : nodes)
        nodeArray.append(node.toJson());
    platform::OrderedJsonArray edgeArray;
    for (const WorkflowEdge &edge : edges)
        edgeArray.append(edge.toJson());
    // Built from the fields alone: updatedAt and stored have no key here, nor do top-level keys
    // the model does not know. Those remain available only through stored.
    return {
        {u"id", id},
        {u"name", name},
        {u"description", description},
        {u"status", status},
        {u"viewport", viewport.toJson()},
        {u"nodes", nodeArray},
        {u"edges", edgeArray},
        {u"run_count", runCount},
        {u"send_window_active", sendWindowActive ? platform::OrderedJsonValue(*sendWindowActive) : platform::OrderedJsonValue()},
        {u"send_window_start", workflowDetailOptText(sendWindowStart)},
        {u"send_window_end", workflowDetailOptText(sendWindowEnd)},
        {u"send_window_timezone", workflowDetailOptText(sendWindowTimezone)},
        {u"random_delay_min", workflowDetailOptInt(randomDelayMin)},
        {u"random_delay_max", workflowDetailOptInt(randomDelayMax)},
    };
}
