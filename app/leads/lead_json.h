#pragma once

// Small reading helpers shared by the lead models.

#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <optional>

namespace platform::json {
class JsonView;
}

namespace lead_json {

// The text form of any present value: scalars as the tolerant readers write
// them, objects and arrays as compact JSON; none for null and absent.
std::optional<QString> textForm(const QJsonValue &value);
std::optional<QString> textForm(const platform::json::JsonView &value);

// A decimal whole number, white space around it allowed; none otherwise.
std::optional<qint64> parseDecimal(QStringView text);

// An integer as it is, any other value's text form parsed as a decimal
// whole number; none for null, absent and unreadable values.
std::optional<qint64> tolerantInteger(const QJsonValue &value);
std::optional<qint64> tolerantInteger(const platform::json::JsonView &value);

} // namespace lead_json

class QByteArray;

namespace lead_json {

// The text form of the `detail` of a JSON object body; none when the body is
// not an object or has no detail.
std::optional<QString> detailText(const QByteArray &body);

} // namespace lead_json
