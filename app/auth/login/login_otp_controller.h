#pragma once
#include "platform/clock/timer.h"

// The state of one visit to the one-time-code screen ("/otp-login"): the
// contact the code went to and its masked form, the 120-second countdown
// before a new code may be asked for, the resend and the verification, after
// which the session is stored and "/home" opens.
//
// Each visit has its own controller: the screen registers a fresh one when
// it opens and removes it when it goes, which stops the countdown.

#include "platform/json/ordered_json.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <chrono>

// The body of a code request for `contact` on the `loginType` channel. A
// phone contact ("+", dial code and national digits) is cut into
// `country_code` and `phone`; any other channel sends `email`.
platform::OrderedJsonObject loginOtpRequestBody(const QString &contact, const QString &loginType);

// How the code screen shows the contact on `channel` ("phone", "email";
// anything else gives ""): "+91 98XXXXX210", "jxxx@example.com".
QString maskLoginContact(const QString &contact, const QString &channel);

class LoginOtpController : public platform::Controller
{
    Q_OBJECT

public:
    static constexpr int kResendSeconds = 120;

    // `arguments`: the route's map with "emailOrPhone" and "loginType".
    explicit LoginOtpController(QVariantMap arguments = {}, QObject *parent = nullptr);
    ~LoginOtpController() override;

    platform::RxBool isLoading{false};
    // Seconds before a new code may be asked for; 0 means now.
    platform::RxInt resendCountdown{0};

    QString emailOrPhone() const { return m_emailOrPhone; }
    QString loginType() const { return m_loginType; }
    QString maskedContact() const { return m_maskedContact; }

    // (Re)starts the countdown at 120, lowering it once a second to 0.
    void startResendTimer();
    bool isTimerRunning() const { return m_resendTimer.isActive(); }
    // One second unless changed; tests run the countdown faster.
    void setTickInterval(std::chrono::milliseconds interval) { m_resendTimer.setInterval(interval); }
    // "M:SS": 120 gives "2:00", 65 "1:05", 9 "0:09".
    QString resendCountdownText() const;

    QCoro::Task<void> resendOtp();
    // Checks a six-digit code with the backend and signs in with it.
    QCoro::Task<void> verifyLoginOtp(QString code);

protected:
    void onInit() override;
    void onClose() override;

private:
    void tick();
    // Reads the user's name, e-mail and group after the tokens are stored.
    QCoro::Task<void> storeUserDetails();

    QVariantMap m_arguments;
    QString m_emailOrPhone;
    QString m_loginType;
    QString m_maskedContact;
    platform::Timer m_resendTimer;
};
