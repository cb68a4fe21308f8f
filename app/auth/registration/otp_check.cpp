/*
 * Runs one code check as a coroutine: it refuses a code of the wrong length, posts the body, then
 * reports the failure or hands the reply to `verified`.
 */
#include "app/auth/registration/otp_check.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"

#include "platform/log/logger.h"

#include <QPointer>

// `code` and `check` are taken by value so that they outlast the wait; `isLoading` is a reference
// and must live as long as `owner`.
QCoro::Task<void> checkOtpCode(QObject *owner, platform::RxBool &isLoading, QString code, OtpCheck check)
{
    if (code.size() != 6) {
        customSnackBar(QStringLiteral("Please Enter OTP"), check.missingCodeLook);
        co_return;
    }
    const QPointer<QObject> alive(owner);
    isLoading.set(true);
    const ApiResponse response = co_await ApiService().postRequest(check.body, ApiPath::otpVerify());
    // The flag may have gone with the owner, so this test comes before it is touched again.
    if (!alive)
        co_return;

    const ServerReply reply(response);
    platform::log::debug(u"Verify OTP => ", QString::number(reply.status()));
    if (reply.isTransportError()) {
        customSnackBar(reply.transportMessage(), ToastType::failed);
    } else if (reply.isOkOrCreated()) {
        check.verified(reply);
    } else {
        check.logRefusal(reply, response);
        customSnackBar(reply.text({u"message", u"detail"}, QStringLiteral("Failed to verify OTP. Please try again.")),
                       ToastType::failed);
    }
    isLoading.set(false);
}
