#pragma once

// The sign-up and password-reset tests' fixture: the shared screens' one
// with every route these screens open.

#include "tests/app/auth/auth_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

class RegistrationTest : public AuthScreenTest
{
protected:
    void SetUp() override
    {
        AuthScreenTest::SetUp();
        useRoutes({"/login", "/home", "/registration", "/otp-registration", "/create-password", "/create-fl-name",
                   "/create-industry", "/create-role", "/create-company-info", "/success", "/forgot-password",
                   "/otp-forgot-password", "/new-password", "/web-view"});
    }

    // Points the backend address at a port where nothing listens.
    void unreachableBackend() { EnvSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:9")); }

    static QJsonObject message(const QString &text) { return {{QStringLiteral("message"), text}}; }

};
