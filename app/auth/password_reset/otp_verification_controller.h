#pragma once
// The reset path's code step: the six-digit code e-mailed for `email` is
// checked by the backend before the new-password step replaces this one.

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QString>

class OtpVerificationController : public platform::Controller
{
    Q_OBJECT

public:
    explicit OtpVerificationController(QString email, QObject *parent = nullptr);

    platform::RxString otpController; // the code entered so far
    // Shared by verify and resend: either disables the other's control.
    platform::RxBool isLoading{false};
    const QString email;
    // What the code step tells: the backend has no reset code check.
    static const QString kCodeCheckUnavailable;

    QCoro::Task<void> verifyOtp();
    // Asks the backend to e-mail a new code.
    QCoro::Task<void> resendOtp();
};
