#include "app/auth/password_reset/new_password_controller.h"

#include "app/auth/layout/auth_validators.h"
#include "app/auth/registration/server_reply.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QPointer>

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

QVariantMap NewPasswordController::successPayload()
{
    return QVariantMap{
        {QStringLiteral("title"), QStringLiteral("Password Reset Successful")},
        {QStringLiteral("message"), QStringLiteral("You can now login with your new password.")},
        {QStringLiteral("buttonText"), QStringLiteral("Go to Login")},
        {QStringLiteral("nextRoute"), QStringLiteral("/login")},
    };
}

QCoro::Task<void> NewPasswordController::updatePassword()
{
    const QPointer<NewPasswordController> self(this);
    isLoading.set(true);
    // No token exists before sign-in: the checked code stands for the user.
    const platform::OrderedJsonObject body{
        {u"email", email},
        {u"otp", otp},
        {u"new_password", passwordController()},
    };
    const ApiResponse response = co_await ApiService().postRequest(body, ApiPath::resetOldPassword());
    if (!self)
        co_return;

    const ServerReply reply(response);
    platform::log::debug(u"Reset Password => ", QString::number(reply.status()));
    if (reply.isTransportError()) {
        customSnackBar(reply.transportMessage(), ToastType::failed);
    } else if (reply.isOkOrCreated()) {
        customSnackBar(QStringLiteral("Your password has been updated successfully"), ToastType::success);
        if (platform::Router *router = platform::Router::instance())
            router->offAllNamed(QStringLiteral("/success"), successPayload());
    } else {
        platform::log::debugBody(u"Error Reset Password => ", response.body);
        customSnackBar(reply.text({u"message", u"detail"}, QStringLiteral("Failed to update password")),
                       ToastType::failed);
    }
    isLoading.set(false);
}
