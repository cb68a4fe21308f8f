#pragma once

// Reading the sign-in replies. A reply whose body is not what the request
// promises (not a JSON object, a text member holding something else) is a
// failed request, told apart from a refusal: the callers report the two
// differently.

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <initializer_list>
#include <optional>
#include <stdexcept>

class ReplyShapeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A request that got no answer at all: the server could not be reached.
class ServerUnreachable : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace login_reply {

// What the password sign-in says when the server could not be reached, so
// that a dead network is not taken for a refusal or a slow server (the
// one-time-code steps say their own "Failed to … OTP. Please try again.").
inline constexpr const char16_t *kServerUnreachable =
    u"Could not reach the server. Check your connection and try again.";

// The body as a JSON object; throws ReplyShapeError otherwise.
QJsonObject decodeObject(const QByteArray &body);

// The member as text; none when absent or null. Throws ReplyShapeError when
// it holds anything but a text.
std::optional<QString> text(const QJsonObject &object, QStringView key);

// The first of `keys` that holds a text, else `fallback`. Each key is
// checked as text() does.
QString firstText(const QJsonObject &object, std::initializer_list<QStringView> keys, const QString &fallback);

} // namespace login_reply
