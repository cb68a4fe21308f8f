/*
 * Turns loosely typed JSON values into texts and whole numbers; the integer reader tries the value
 * itself first, then its text form through the decimal parse.
 */
#include "app/leads/lead_json.h"

#include "platform/json/json_read.h"
#include "platform/json/json_view.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lead_json {

std::optional<QString> textForm(const QJsonValue &value)
{
    return platform::json::toTextOrJson(value);
}

std::optional<QString> textForm(const platform::json::JsonView &value)
{
    return platform::json::toTextOrJson(value);
}

std::optional<qint64> parseDecimal(QStringView text)
{
    bool ok = false;
    // " 42 " gives 42; "4.5", an empty text and a number beyond 64 bits leave `ok` false and give
    // none, which keeps a real 0 distinct from an unreadable text.
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

std::optional<qint64> tolerantInteger(const QJsonValue &value)
{
    return tolerantInteger(platform::json::JsonView(value));
}

std::optional<qint64> tolerantInteger(const platform::json::JsonView &value)
{
    if (auto integer = value.integer())
        return integer;
    if (const auto text = textForm(value))
        return parseDecimal(*text);
    return std::nullopt;
}

} // namespace lead_json

namespace lead_json {

std::optional<QString> detailText(const QByteArray &body)
{
    const auto object = platform::json::parseObject(body);
    if (!object)
        return std::nullopt;
    return textForm(object->value(u"detail"));
}

} // namespace lead_json
