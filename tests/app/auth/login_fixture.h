/*
 * Starts each sign-in test on a router whose stack is "/login" alone and supplies a complete token
 * reply for the backend to answer with.
 */
#pragma once

// The sign-in tests' fixture: the shared screens' one with the routes the
// sign-in screens open.

#include "tests/app/auth/auth_fixture.h"

#include <QJsonObject>

class LoginTest : public AuthScreenTest
{
protected:
    void SetUp() override
    {
        AuthScreenTest::SetUp();
        useRoutes({u"/login"_qs, u"/home"_qs, u"/otp-login"_qs, u"/forgot-password"_qs, u"/registration"_qs,
                   u"/onboarding"_qs});
    }

    // The texts access-new and refresh-new are what tests later look for in SharedPref, the bearer
    // header and the log.
    static QJsonObject tokenReply()
    {
        return {{QStringLiteral("access"), QStringLiteral("access-new")},
                {QStringLiteral("refresh"), QStringLiteral("refresh-new")},
                {QStringLiteral("name"), QStringLiteral("Sam Sample")},
                {QStringLiteral("email"), QStringLiteral("sam@example.com")},
                {QStringLiteral("expires_in"), 3600}};
    }
};
