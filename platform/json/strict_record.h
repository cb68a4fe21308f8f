#pragma once

// The throwing ends of the strict readers: a record read whole, a reader's
// failure turned into std::invalid_argument, an answer's body that must be
// a JSON object.

#include "platform/json/strict_reader.h"

#include <QByteArray>

namespace platform::json {

// Throws std::invalid_argument with the reader's first failure, if any.
void throwIfFailed(const StrictReader &reader);

// One record read whole by `read`; throws as throwIfFailed does.
template <class T>
T readOrThrow(const QJsonObject &json, T (*read)(StrictReader &))
{
    StrictReader reader(json);
    T record = read(reader);
    throwIfFailed(reader);
    return record;
}

// An answer's body as a JSON object; throws std::invalid_argument ("the
// answer is not a JSON object") when it is none.
QJsonObject bodyObjectOrThrow(const QByteArray &body);
// What bodyObjectOrThrow throws, for a reader that found the body none.
[[noreturn]] void throwNotAnObject();

} // namespace platform::json
