/*
 * Turns JSON objects into the brain's small records, with icp_read::text reading each text value.
 * Only the options of a question are checked for their kind here, and a wrong one throws to the
 * caller.
 */
#include "app/brain/brain_records.h"

#include "app/brain/user_icp_model.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

StagePromptsModel StagePromptsModel::fromJson(const QJsonObject &json)
{
    return {icp_read::text(json.value(u"OPENING")), icp_read::text(json.value(u"PITCH")),
            icp_read::text(json.value(u"FOLLOW_UP"))};
}

IcpQuestionnaireQuestion IcpQuestionnaireQuestion::fromJson(const QJsonObject &json)
{
    IcpQuestionnaireQuestion q;
    q.id = icp_read::text(json.value(u"id"));
    q.question = icp_read::text(json.value(u"question"));
    q.hint = icp_read::text(json.value(u"hint"));
    const QJsonValue type = json.value(u"type");
    // A missing or null type keeps the default "text", so the question is not a multiselect.
    if (!type.isUndefined() && !type.isNull())
        q.type = icp_read::text(type);
    const QJsonValue options = json.value(u"options");
    if (!options.isUndefined() && !options.isNull()) {
        if (!options.isArray())
            throw IcpReadError("options is not a list");
        for (const QJsonValue &item : options.toArray()) {
            // Options that read as empty are dropped; duplicates stay.
            const QString t = icp_read::text(item);
            if (!t.isEmpty())
                q.options.append(t);
        }
    }
    return q;
}
