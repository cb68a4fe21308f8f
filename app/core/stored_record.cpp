#include "app/core/stored_record.h"

#include "app/core/api_service.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>

#include <algorithm>

std::optional<StoredRecord> StoredRecord::fromResponse(const ApiResponse &response)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return StoredRecord(document.object());
}

QList<StoredRecord> StoredRecord::listFromAnswer(const QJsonArray &answerArray)
{
    QList<StoredRecord> records;
    records.reserve(answerArray.size());
    for (const QJsonValue &entry : answerArray) {
        if (entry.isObject())
            records.append(StoredRecord(entry.toObject()));
    }
    return records;
}

StoredRecord StoredRecord::child(const QString &key) const
{
    return StoredRecord(m_json.value(key).toObject());
}

StoredRecord StoredRecord::updatedBy(const QJsonObject &sentKeys, const ApiResponse &answer) const
{
    QJsonObject merged = m_json;
    for (auto it = sentKeys.constBegin(); it != sentKeys.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    const std::optional<StoredRecord> returned = fromResponse(answer);
    if (!returned || !returned->contains(QStringLiteral("id")))
        return StoredRecord(std::move(merged));
    // The answer is the whole record only when it holds every key this one
    // holds; a PATCH's answer of the keys it changed is laid over the record.
    const QJsonObject &carried = returned->json();
    const QStringList keys = m_json.keys();
    const bool whole = std::all_of(keys.begin(), keys.end(), [&carried](const QString &key) { return carried.contains(key); });
    if (whole)
        return *returned;
    for (auto it = carried.constBegin(); it != carried.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    return StoredRecord(std::move(merged));
}
