#include "app/auth/password_reset/otp_verification_controller.h"

#include "app/auth/registration/otp_check.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QPointer>

OtpVerificationController::OtpVerificationController(QString email, QObject *parent)
    : platform::Controller(parent)
    , email(std::move(email))
{}

QCoro::Task<void> OtpVerificationController::verifyOtp()
{
    const QString code = otpController();
    OtpCheck check{
        .body = {{u"email", email}, {u"otp", code}},
        .verified =
            [this, code](const ServerReply &) {
                if (platform::Router *router = platform::Router::instance())
                    router->offNamed(QStringLiteral("/new-password"),
                                     {{QStringLiteral("email"), email}, {QStringLiteral("otp"), code}});
                customSnackBar(QStringLiteral("OTP verified successfully"), ToastType::success);
            },
        .logRefusal = [](const ServerReply &,
                         const ApiResponse &response) { platform::log::debugBody(u"Error Verify OTP => ", response.body); },
    };
    auto checking = checkOtpCode(this, isLoading, code, std::move(check));
    co_await checking;
}

QCoro::Task<void> OtpVerificationController::resendOtp()
{
    const QPointer<OtpVerificationController> self(this);
    isLoading.set(true);
    // A new code is what the reset request e-mails.
    const platform::OrderedJsonObject body{{u"email", email}};
    const ApiResponse response = co_await ApiService().postRequest(body, ApiPath::forgotPassword());
    if (!self)
        co_return;

    const ServerReply reply(response);
    platform::log::debug(u"Resend OTP => ", QString::number(reply.status()));
    if (reply.isTransportError()) {
        customSnackBar(reply.transportMessage(), ToastType::failed);
    } else if (reply.isOkOrCreated()) {
        customSnackBar(QStringLiteral("OTP has been resent to your email"), ToastType::success);
    } else {
        platform::log::debugBody(u"Error Resend OTP => ", response.body);
        customSnackBar(reply.text({u"detail", u"message"}, QStringLiteral("Failed to resend OTP. Please try again.")),
                       ToastType::failed);
    }
    isLoading.set(false);
}
