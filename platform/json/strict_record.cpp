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
        throwNotAnObject();
    return *object;
}

void throwNotAnObject()
{
    throw std::invalid_argument("the answer is not a JSON object");
}

} // namespace platform::json
