/*
 * Converts the sidebar preference between JSON and structs, one level per type: the model hands
 * its filters object to Filters, which hands each list element to ActiveWorkflow. A present value
 * of the wrong JSON type throws at once, so the caller never receives a partly filled model.
 * Writing is not an exact mirror of reading, because defaults are written out where the input had
 * nothing.
 */
#include "app/auth/account/workflow_sidebar_preference.h"

#include "platform/json/json_read.h"

namespace {

// QJsonObject::value() gives Undefined for an absent key and Null for a key written as null. Both
// count as not given, so neither reaches the type checks that throw.
bool isMissing(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

QJsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

} // namespace

ActiveWorkflow ActiveWorkflow::fromJson(const QJsonObject &object)
{
    return ActiveWorkflow{platform::json::optString(object, {u"id"}), platform::json::optString(object, {u"name"})};
}

QJsonObject ActiveWorkflow::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), textOrNull(id)}, {QStringLiteral("name"), textOrNull(name)}};
}

WorkflowResponseModel::Filters WorkflowResponseModel::Filters::fromJson(const QJsonObject &object)
{
    Filters filters;
    const QJsonValue list = object.value(QStringLiteral("activeWorkflows"));
    if (isMissing(list))
        return filters;
    if (!list.isArray())
        throw WorkflowPreferenceError("\"activeWorkflows\" is not a list");
    // One bad element fails the whole list; elements before it are discarded with the local
    // result.
    for (const QJsonValue &element : list.toArray()) {
        if (!element.isObject())
            throw WorkflowPreferenceError("an element of \"activeWorkflows\" is not an object");
        filters.activeWorkflows.append(ActiveWorkflow::fromJson(element.toObject()));
    }
    return filters;
}

QJsonObject WorkflowResponseModel::Filters::toJson() const
{
    QJsonArray list;
    for (const ActiveWorkflow &workflow : activeWorkflows)
        list.append(workflow.toJson());
    return QJsonObject{{QStringLiteral("activeWorkflows"), list}};
}

WorkflowResponseModel WorkflowResponseModel::fromJson(const QJsonObject &object)
{
    WorkflowResponseModel model;
    const QJsonValue filters = object.value(QStringLiteral("filters"));
    if (!isMissing(filters)) {
        if (!filters.isObject())
            throw WorkflowPreferenceError("\"filters\" is not an object");
        model.filters = Filters::fromJson(filters.toObject());
    }
    const QJsonValue columns = object.value(QStringLiteral("visible_columns"));
    if (!isMissing(columns)) {
        if (!columns.isArray())
            throw WorkflowPreferenceError("\"visible_columns\" is not a list");
        model.visibleColumns = columns.toArray();
    }
    // Unlike the two keys above, an explicit null is kept here: {"currency": null} stores a Null
    // value, an absent key leaves the optional empty.
    if (object.contains(QStringLiteral("currency")))
        model.currency = object.value(QStringLiteral("currency"));
    return model;
}

QJsonObject WorkflowResponseModel::toJson() const
{
    QJsonObject object;
    // An unset filters is left out entirely, while the other two keys are written in any case,
    // visible_columns as [] when nothing was read.
    if (filters)
        object.insert(QStringLiteral("filters"), filters->toJson());
    object.insert(QStringLiteral("visible_columns"), visibleColumns);
    // An empty optional and a stored Null both come out as null, so that difference does not
    // survive a round trip.
    object.insert(QStringLiteral("currency"), currency.value_or(QJsonValue(QJsonValue::Null)));
    return object;
}
