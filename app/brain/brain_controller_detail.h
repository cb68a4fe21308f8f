#pragma once

// What the brain controller's source files share: the log prefix, the
// failure toast and the answer decoder.

#include <QByteArray>
#include <QJsonValue>
#include <QString>

struct ApiResponse;

namespace brain_detail {

extern const QString kBrainLog;
extern const QString kBrainSomethingWrong;

// The answer's JSON (an array, an object or null); `ok` false when it is not JSON.
QJsonValue brainDecode(const QByteArray &body, bool *ok);
// The failure toast, with the general text unless one is given.
void brainFailed(const QString &text = kBrainSomethingWrong);

} // namespace brain_detail
