#include "app/linkedin/agent_update_body.h"

#include <QJsonArray>
#include <QJsonObject>

namespace agent_update {

namespace {

bool holdsNothing(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull() || (value.isString() && value.toString().isEmpty())
        || (value.isArray() && value.toArray().isEmpty());
}

} // namespace

void noteChanges(const platform::OrderedJsonObject &before, const platform::OrderedJsonObject &now,
                 edit_body::EditedKeys &edited)
{
    const QJsonObject was = before.toJsonObject();
    const QJsonObject is = now.toJsonObject();
    for (const QString &key : now.keys()) {
        if (!was.contains(key) || was.value(key) != is.value(key))
            edited.mark(key);
    }
    for (const QString &key : before.keys()) {
        if (!is.contains(key))
            edited.mark(key);
    }
}

platform::OrderedJsonObject sendChangedAndStored(const platform::OrderedJsonObject &shown,
                                                 const edit_body::EditedKeys &edited,
                                                 const LinkedinAccountModel &stored)
{
    const QJsonObject now = shown.toJsonObject();
    QJsonObject kept;
    const QJsonObject record = stored.toJsonObject();
    for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
        if (!holdsNothing(it.value()))
            kept.insert(it.key(), it.value());
    }
    edit_body::EditBody body(kept, edited);
    for (const QString &key : shown.keys())
        body.put(key, now.value(key));
    return body.body();
}

void putList(platform::OrderedJsonObject &body, const char16_t *key, const QStringList &now, bool storedAny)
{
    if (!now.isEmpty() || storedAny)
        body.insert(key, QJsonArray::fromStringList(now));
}

} // namespace agent_update
