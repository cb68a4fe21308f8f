/*
 * Builds an agent editor's update body from the values shown, the keys edited and the stored
 * answer.
 */
#include "app/linkedin/agent_update_body.h"

#include <QJsonArray>
#include <QJsonObject>

namespace agent_update {

edit_body::EditBody sendChangedAndStored(const platform::OrderedJsonObject &shown, const edit_body::EditedKeys &edited,
                                         const LinkedinAccountModel &stored)
{
    const QJsonObject now = shown.toJsonObject();
    edit_body::EditBody body(stored.stored, edited);
    // The loop follows shown.keys() because a QJsonObject sorts its keys; `now` serves only to
    // look values up.
    for (const QString &key : shown.keys())
        body.put(key, now.value(key));
    return body;
}

void putList(platform::OrderedJsonObject &body, const char16_t *key, const QStringList &now, bool storedAny)
{
    if (!now.isEmpty() || storedAny)
        body.insert(key, QJsonArray::fromStringList(now));
}

} // namespace agent_update
