/*
 * Reads workflow JSON tolerantly: an absent or unusable value becomes an empty text, 0 or an unset
 * date instead of an error. fromJson passes each field through textOf or integerOf, and the status
 * stays as sent until kindOf sorts it into one of the kinds.
 */
#include "app/workflows/list/workflow_list_model.h"

#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace workflow_status {

Kind kindOf(const QString &status)
{
    const QString lowered = status.toLower();
    if (lowered == u"active")
        return Kind::active;
    if (lowered == u"paused")
        return Kind::paused;
    // Draft is the catch-all: an empty or unknown status ends here too.
    return Kind::draft;
}

QString textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // A whole number below 9.0e15 in size becomes plain digits, so an id sent as 42 reads
        // "42"; other numbers keep up to 17 significant digits, and 7.5 reads "7.5".
        if (number == double(qint64(number)) && qAbs(number) < 9.0e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    default:
        return {};
    }
}

int integerOf(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        // A number with a fraction is no integer; a whole number sent as
        // 7.0 arrives as the same double as 7 and reads as 7.
        if (number != double(qint64(number)) || qAbs(number) > 2147483647.0)
            return 0;
        return int(number);
    }
    if (!value.isString())
        return 0;
    bool ok = false;
    const int parsed = value.toString().toInt(&ok, 10);
    return ok ? parsed : 0;
}

} // namespace workflow_status

WorkflowListModel WorkflowListModel::fromJson(const QJsonObject &json)
{
    using workflow_status::integerOf;
    using workflow_status::textOf;
    WorkflowListModel item;
    item.id = textOf(json.value(u"id"));
    item.name = textOf(json.value(u"name"));
    item.description = textOf(json.value(u"description"));
    item.status = textOf(json.value(u"status"));
    const QJsonValue updated = json.value(u"updated_at");
    // A date that is absent, null or not in ISO form leaves updatedAt unset, which the card shows
    // as a dash.
    if (!updated.isUndefined() && !updated.isNull()) {
        QDateTime when = QDateTime::fromString(textOf(updated), Qt::ISODateWithMs);
        if (when.isValid())
            item.updatedAt = when;
    }
    item.createdByName = textOf(json.value(u"created_by_name"));
    item.nodeCount = integerOf(json.value(u"node_count"));
    item.runCount = integerOf(json.value(u"run_count"));
    return item;
}

// Replaces the status alone; the id, the counts and updatedAt carry over unchanged.
WorkflowListModel WorkflowListModel::copyWith(const QString &newStatus) const
{
    WorkflowListModel copy = *this;
    copy.status = newStatus;
    return copy;
}
