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

platform::OrderedJsonObject sendChangedAndStored(const platform::OrderedJsonObject &shown,
                                                 const platform::OrderedJsonObject &opened,
                                                 const LinkedinAccountModel &stored)
{
    const QJsonObject now = shown.toJsonObject();
    const QJsonObject before = opened.toJsonObject();
    const QJsonObject record = stored.toJsonObject();
    platform::OrderedJsonObject body;
    for (const QString &key : shown.keys()) {
        const QJsonValue value = now.value(key);
        if (!before.contains(key) || before.value(key) != value) {
            body.insert(key, value);
            continue;
        }
        const QJsonValue kept = record.value(key);
        if (!holdsNothing(kept))
            body.insert(key, kept);
    }
    return body;
}

void putList(platform::OrderedJsonObject &body, const char16_t *key, const QStringList &now, bool storedAny)
{
    if (!now.isEmpty() || storedAny)
        body.insert(key, QJsonArray::fromStringList(now));
}

} // namespace agent_update
