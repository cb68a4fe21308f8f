#include "app/auth/password_reset/otp_verification_controller.h"

#include "app/auth/registration/server_reply.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"

#include <QPointer>

OtpVerificationController::OtpVerificationController(QString email, QObject *parent)
    : platform::Controller(parent)
    , email(std::move(email))
{}

// The backend checks a code only on the sign-up path (with the token its
// e-mail check gave); a password reset is finished from the link that
// "/forgot_password/" e-mails. So this step says it cannot be done here
// rather than claiming a check that never ran.
const QString OtpVerificationController::kCodeCheckUnavailable =
    QStringLiteral("A reset code cannot be checked here. Open the link in the e-mail we sent to reset your password.");

QCoro::Task<void> OtpVerificationController::verifyOtp()
{
    if (otpController().size() != 6) {
        customSnackBar(QStringLiteral("Please Enter OTP"), ToastType::failed);
        co_return;
    }
    customSnackBar(kCodeCheckUnavailable, ToastType::failed);
}

QCoro::Task<void> OtpVerificationController::resendOtp()
{
    const QPointer<OtpVerificationController> self(this);
    isLoading.set(true);
    // What the backend sends again is the reset e-mail; its own words say so.
    const platform::OrderedJsonObject body{{u"email", email}};
    const ApiResponse response = co_await ApiService().postRequest(body, ApiPath::forgotPassword());
    if (!self)
        co_return;

    const ServerReply reply(response);
    platform::log::debug(u"Resend OTP => ", QString::number(reply.status()));
    if (reply.isTransportError()) {
        customSnackBar(reply.transportMessage(), ToastType::failed);
    } else if (reply.isOkOrCreated()) {
        customSnackBar(reply.text({u"message"}, QStringLiteral("The reset e-mail has been sent again")),
                       ToastType::success);
    } else {
        platform::log::debugBody(u"Error Resend OTP => ", response.body);
        customSnackBar(reply.text({u"detail", u"message"}, QStringLiteral("Failed to resend OTP. Please try again.")),
                       ToastType::failed);
    }
    isLoading.set(false);
}
