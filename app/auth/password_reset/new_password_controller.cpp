#include "app/auth/password_reset/new_password_controller.h"

#include "app/auth/layout/auth_validators.h"
#include "app/ui_kit/overlay/desktop_toasts.h"


NewPasswordController::NewPasswordController(QString email, QString otp, QObject *parent)
    : platform::Controller(parent)
    , email(std::move(email))
    , otp(std::move(otp))
{}

std::optional<QString> NewPasswordController::validatePassword(const QString &value) const
{
    return authPasswordRule(value);
}

std::optional<QString> NewPasswordController::validateConfirmPassword(const QString &value) const
{
    return confirmPasswordRule(value, passwordController());
}

void NewPasswordController::togglePasswordVisibility()
{
    isPasswordVisible.set(!isPasswordVisible());
}

void NewPasswordController::toggleConfirmPasswordVisibility()
{
    isConfirmPasswordVisible.set(!isConfirmPasswordVisible());
}

// "/reset_old_password/" changes the password of a signed-in user (bearer
// and old password); before sign-in there is neither, and the backend sets a
// forgotten password from the link its reset e-mail holds. So the page says
// the step cannot be done here rather than claiming a change that never ran.
const QString NewPasswordController::kSetUnavailable =
    QStringLiteral("A new password cannot be set here. Use the link in the reset e-mail we sent you.");

QCoro::Task<void> NewPasswordController::updatePassword()
{
    customSnackBar(kSetUnavailable, ToastType::failed);
    co_return;
}
