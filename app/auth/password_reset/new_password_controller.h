#pragma once
// The reset path's last step: the new password for `email`, authorised by
// the code checked on the step before, is sent to the backend; on success
// the success page replaces the whole stack.

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <optional>

class NewPasswordController : public platform::Controller
{
    Q_OBJECT

public:
    // `email` and `otp` are the route's arguments; empty when absent.
    explicit NewPasswordController(QString email = {}, QString otp = {}, QObject *parent = nullptr);

    platform::RxString passwordController;
    platform::RxString confirmPasswordController;
    platform::RxBool isLoading{false};
    platform::RxBool isPasswordVisible{false};
    platform::RxBool isConfirmPasswordVisible{false};

    const QString email;
    const QString otp;

    // "Please enter your password", then at least 5 characters.
    std::optional<QString> validatePassword(const QString &value) const;
    // "Please Enter Confirm Password", then equal to the password (exactly).
    std::optional<QString> validateConfirmPassword(const QString &value) const;
    void togglePasswordVisibility();
    void toggleConfirmPasswordVisibility();

    // Run by the screen once both fields passed.
    // Tells that the step cannot be done here (kSetUnavailable).
    QCoro::Task<void> updatePassword();
    static const QString kSetUnavailable;
};
