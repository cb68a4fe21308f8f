/*
 * Sends the address to the backend and turns the reply into a snack bar, followed on success by a
 * move to the success page. resetPassword() is a coroutine that raises isLoading, waits for the
 * reply and lowers the flag before sorting the outcome. It does not call validateEmail() itself;
 * the caller runs that check first.
 */
#include "app/auth/password_reset/forgot_password_controller.h"

#include "app/auth/layout/auth_validators.h"
#include "app/auth/registration/server_reply.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QPointer>

ForgotPasswordController::ForgotPasswordController(QObject *parent) : platform::Controller(parent)
{}

std::optional<QString> ForgotPasswordController::validateEmail(const QString &value) const
{
    return authEmailRule(value);
}

QVariantMap ForgotPasswordController::successPayload(const QString &email)
{
    return QVariantMap{
        {QStringLiteral("title"), QStringLiteral("Forgot Password")},
        {QStringLiteral("message"), QStringLiteral("Password reset link has been sent to  ") + email},
        {QStringLiteral("buttonText"), QStringLiteral("Go to Login")},
        {QStringLiteral("nextRoute"), QStringLiteral("/login")},
    };
}

QCoro::Task<void> ForgotPasswordController::resetPassword()
{
    // The controller may be destroyed while the request is under way. The pointer is null then,
    // and the coroutine ends before it touches a member.
    const QPointer<ForgotPasswordController> self(this);
    isLoading.set(true);
    // Copied before the wait, so the success page names the address that was sent even if the
    // field has changed since.
    const QString email = emailController();
    const platform::OrderedJsonObject body{{u"email", email}};
    const ApiResponse response = co_await ApiService().postRequest(body, ApiPath::forgotPassword());
    if (!self)
        co_return;
    // Lowered ahead of the branches, so no outcome leaves the form busy.
    isLoading.set(false);

    const ServerReply reply(response);
    platform::log::debug(u"Forgot Password => ", QString::number(reply.status()));
    const QString failure = QStringLiteral("Failed to send the reset link. Please try again.");
    if (reply.isTransportError()) {
        customSnackBar(reply.transportMessage(), ToastType::failed);
    } else if (reply.isOkOrCreated()) {
        // The status says the link went out, whatever the body holds.
        customSnackBar(reply.text({u"message"}, QStringLiteral("Password reset link has been sent to your email")),
                       ToastType::success);
        if (platform::Router *router = platform::Router::instance())
            router->offAllNamed(QStringLiteral("/success"), successPayload(email));
    } else if (reply.status() == 400 || reply.status() == 401 || reply.status() == 404) {
        platform::log::debugBody(u"Error Forgot Password => ", response.body);
        // These three statuses list "detail" before "message"; the remaining ones list them the
        // other way round. Both pass the same general failure text as a fallback.
        customSnackBar(reply.text({u"detail", u"message"}, failure), ToastType::failed);
    } else {
        platform::log::debug(u"Forgot Password StatusCode => ", QString::number(reply.status()));
        platform::log::debugBody(u"Forgot Password Error  => ", response.body);
        customSnackBar(reply.text({u"message", u"detail"}, failure), ToastType::failed);
    }
}
