/*
 * Turns the JSON of one unsubscribe list page into typed values, or into nothing when a key holds
 * the wrong type. The page reader goes through the results and hands each object to the entry
 * reader, which uses the small helpers for its typed keys. One bad value therefore travels up as
 * an empty optional and discards the whole page. Missing and null keys are not errors: they leave
 * the field empty.
 */
#include "app/integrations/unsubscribe/unsubscribe_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

using namespace Qt::StringLiterals;

namespace {

// A strict reader: false when the value is of another type.
bool unsubscribeInteger(const QJsonValue &value, std::optional<qint64> &out)
{
    // True here means "acceptable", not "found": the output stays empty, and callers tell the two
    // apart by looking at the optional.
    if (value.isNull() || value.isUndefined())
        return true;
    // JSON has one number type, so a whole number is recognised by surviving the round trip: 12.0
    // gives 12, while 12.5 becomes 12 and is refused. The string "12" is refused as well.
    if (!value.isDouble() || value.toDouble() != double(qint64(value.toDouble())))
        return false;
    out = qint64(value.toDouble());
    return true;
}

bool unsubscribeText(const QJsonValue &value, std::optional<QString> &out)
{
    if (value.isNull() || value.isUndefined())
        return true;
    if (!value.isString())
        return false;
    out = value.toString();
    return true;
}

QString unsubscribePlainText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Whole numbers are printed without a fraction or exponent: 7.0 gives "7" and 0.5 gives
        // "0.5".
        return number == double(qint64(number)) ? QString::number(qint64(number)) : QString::number(number);
    }
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // Only objects should arrive here; the caller filters out null and missing values first, which
    // would otherwise come out as "{}".
    return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

} // namespace

std::optional<UnsubscribeData> UnsubscribeData::fromJson(const QJsonObject &json)
{
    UnsubscribeData entry;
    // The chain stops at the first key of a wrong type, and the partly filled entry is then
    // dropped.
    const bool ok = unsubscribeInteger(json.value(u"id"_s), entry.id) &&
                    unsubscribeText(json.value(u"email"_s), entry.email) &&
                    unsubscribeInteger(json.value(u"user"_s), entry.user) &&
                    unsubscribeText(json.value(u"user_name"_s), entry.userName) &&
                    unsubscribeInteger(json.value(u"contact_id"_s), entry.contactId) &&
                    unsubscribeText(json.value(u"country"_s), entry.country) &&
                    unsubscribeText(json.value(u"unsubscribe_token"_s), entry.unsubscribeToken) &&
                    unsubscribeText(json.value(u"unsubscribed_at"_s), entry.unsubscribedAt) &&
                    unsubscribeText(json.value(u"reason"_s), entry.reason) &&
                    unsubscribeText(json.value(u"ip_address"_s), entry.ipAddress) &&
                    unsubscribeText(json.value(u"user_agent"_s), entry.userAgent);
    if (!ok)
        return std::nullopt;
    // Suggestions may have any JSON type, so they are read outside the strict chain and cannot
    // fail the entry.
    const QJsonValue suggestions = json.value(u"suggestions"_s);
    if (!suggestions.isNull() && !suggestions.isUndefined())
        entry.suggestions = unsubscribePlainText(suggestions);
    return entry;
}

std::optional<UnsubscribeModel> UnsubscribeModel::fromJson(const QJsonObject &json)
{
    UnsubscribeModel model;
    std::optional<qint64> count;
    if (!unsubscribeInteger(json.value(u"count"_s), count) || !unsubscribeText(json.value(u"next"_s), model.next) ||
        !unsubscribeText(json.value(u"previous"_s), model.previous))
        return std::nullopt;
    model.count = int(count.value_or(0));
    // A page without results is a valid empty page, whereas results of another type than an array
    // fail it.
    const QJsonValue results = json.value(u"results"_s);
    if (results.isNull() || results.isUndefined())
        return model;
    if (!results.isArray())
        return std::nullopt;
    for (const QJsonValue &element : results.toArray()) {
        if (!element.isObject())
            return std::nullopt;
        std::optional<UnsubscribeData> entry = UnsubscribeData::fromJson(element.toObject());
        if (!entry)
            return std::nullopt;
        model.results.append(std::move(*entry));
    }
    return model;
}
