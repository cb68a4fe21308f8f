#pragma once

// The state behind both login screens: signs a user in with e-mail and
// password against the token endpoint, keeps the session, prepares what the
// home shell needs at once and opens "/home". It also asks the backend for a
// one-time sign-in code and opens the code screen (see LoginOtpController).
//
// Registered by the "/login" route (and lazily by the initial binding); the
// screens find it by type. It holds no form data: the screens pass what the
// user typed.

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QString>

class LoginController : public platform::Controller
{
    Q_OBJECT

public:
    explicit LoginController(QObject *parent = nullptr);

    // True while a password sign-in or a code request is in flight.
    platform::RxBool isLoading{false};

    // True once the session is stored and "/home" is open; false on every
    // failure, after telling the user what the server said where it said
    // something. The e-mail and password go out exactly as typed.
    QCoro::Task<bool> loginWithCredentials(QString email, QString password);

    // Asks the backend to send a sign-in code to `contact` ("email" or
    // "phone" channel) and, when it did, opens "/otp-login".
    QCoro::Task<void> sendLoginOTP(QString contact, QString loginType);

private:
    // Registers the home shell's first controllers when absent and starts
    // the account load.
    void prewarmHomeData();
};
