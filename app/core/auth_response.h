#pragma once

// The token answer of a sign-in.

#include <QJsonObject>
#include <QString>

struct AuthResponse
{
    QString refreshToken; // `refresh_token`, else `refresh`
    QString accessToken;  // `access_token`, else `access`
    QString name;
    QString email;
    double expiresIn = 0; // `expires_in`

    static AuthResponse fromJson(const QJsonObject &json);
    // Keys `refresh`, `access`, `name`, `email` and `expires_in`.
    QJsonObject toJson() const;

    friend bool operator==(const AuthResponse &, const AuthResponse &) = default;
};
