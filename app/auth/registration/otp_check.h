#pragma once
// The code check of the sign-up and the password reset paths: the six-digit
// code the user typed goes to the backend's code check, whose answer alone
// decides whether the path moves on.

#include "app/auth/registration/server_reply.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/json/ordered_json.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>

// What one path's check adds to the shared steps.
struct OtpCheck
{
    // How "Please Enter OTP" shows when the code is not six characters long.
    ToastType missingCodeLook = ToastType::failed;
    // Sent to the code check with the code.
    platform::OrderedJsonObject body;
    // A 200 or 201: tells the user and moves the path on.
    std::function<void(const ServerReply &)> verified;
    // Logs a refused check (an answer other than 200 or 201).
    std::function<void(const ServerReply &, const ApiResponse &)> logRefusal;
};

// Checks `code`: not six characters long, "Please Enter OTP" and nothing is
// sent; else `check.body` goes to the code check while `isLoading` is set.
// No answer tells the transport's words, a refused one the answer's
// "message" or "detail", else "Failed to verify OTP. Please try again.".
// Nothing more happens once `owner` is gone.
QCoro::Task<void> checkOtpCode(QObject *owner, platform::RxBool &isLoading, QString code, OtpCheck check);
