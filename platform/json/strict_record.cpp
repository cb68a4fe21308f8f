#include "platform/json/strict_record.h"

#include <stdexcept>

namespace platform::json {

void throwIfFailed(const StrictReader &reader)
{
    if (!reader.ok())
        throw std::invalid_argument(reader.error().toStdString());
}

QJsonObject bodyObjectOrThrow(const QByteArray &body)
{
    const auto object = parseObject(body);
    if (!object)
        throw std::invalid_argument("the answer is not a JSON object");
    return *object;
}

JsonText bodyTextOrThrow(const QByteArray &body)
{
    std::optional<JsonText> text = JsonText::parse(body);
    if (!text || text->type(JsonText::root()) != JsonText::Type::Object)
        throw std::invalid_argument("the answer is not a JSON object");
    return std::move(*text);
}

} // namespace platform::json
