/*
 * Converts a sign-in's token answer between JSON and a plain value, accepting two spellings for
 * each token on the way in.
 */
#include "app/core/auth_response.h"

#include "platform/json/json_read.h"

namespace json = platform::json;

AuthResponse AuthResponse::fromJson(const QJsonObject &object)
{
    AuthResponse response;
    response.refreshToken = json::string(object, {u"refresh_token", u"refresh"});
    response.accessToken = json::string(object, {u"access_token", u"access"});
    response.name = json::string(object, {u"name"});
    response.email = json::string(object, {u"email"});
    response.expiresIn = json::number(object, {u"expires_in"});
    return response;
}

// Writes the short token names, which fromJson() also accepts, so an object written here can be
// read back.
QJsonObject AuthResponse::toJson() const
{
    return {
        {QStringLiteral("refresh"), refreshToken},
        {QStringLiteral("access"), accessToken},
        {QStringLiteral("name"), name},
        {QStringLiteral("email"), email},
        {QStringLiteral("expires_in"), expiresIn},
    };
}
