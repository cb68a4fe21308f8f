/*
 * Builds the one-time-code requests, counts down to the next resend and turns an accepted code
 * into a stored session. onInit() unpacks the route arguments into the contact and channel that
 * the later requests read. A repeating timer drives tick(), and the countdown starts afresh on
 * opening and after a successful resend. Verification stores the tokens, begins the session,
 * awaits the user's details and then opens "/home". The controller may be destroyed during an
 * await, so the coroutines hold a QPointer or copy what they need beforehand.
 */
#include "app/auth/login/login_otp_controller.h"
#include "platform/clock/delay.h"
#include "platform/clock/timer.h"

#include "app/auth/access/access_controller.h"
#include "app/auth/login/login_reply.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/auth_controller.h"
#include "app/core/auth_response.h"
#include "app/core/session_cache.h"
#include "app/core/shared_pref.h"
#include "app/ui_kit/country_catalogue.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <QPointer>

#include <chrono>

using namespace std::chrono_literals;
namespace applog = platform::log;

namespace {

// Used for a phone contact without a leading "+", and for one too short to be split.
const QString kDefaultCountryCode = QStringLiteral("+91");

// The dial code at the start of `digits`: calling codes form a prefix code,
// so the shortest one to three digits that name a country are the code. A
// number whose start names none keeps one digit as its code. At least one
// digit is left for the number.
qsizetype dialCodeLength(const QString &digits)
{
    // For "91" this is 1, so "9" alone is tried and one digit remains for the number. The caller
    // has ruled out fewer than two digits; with one, the returned 1 would use up the whole number.
    const qsizetype longest = std::min<qsizetype>(3, digits.size() - 1);
    for (qsizetype length = 1; length <= longest; ++length) {
        if (CountryCatalogue::firstByDialCode(QStringView(digits).left(length)))
            return length;
    }
    return 1;
}

} // namespace

platform::OrderedJsonObject loginOtpRequestBody(const QString &contact, const QString &loginType)
{
    // Any channel but "phone", an empty one included, is sent as e-mail, and `login_type` then
    // says "email" rather than repeating the argument.
    if (loginType != u"phone")
        return {{u"email", contact}, {u"login_type", u"email"}};

    QString countryCode = kDefaultCountryCode;
    QString phone = contact;
    if (contact.startsWith(u'+')) {
        const QString digits = contact.mid(1);
        // "+" or "+5" cannot be split into code and number: the default code stays and the rest
        // goes out as the phone, here "" or "5".
        if (digits.size() < 2) {
            phone = QString(contact).remove(u'+');
        } else {
            // "+919812345210" gives the digits "919812345210". If "9" names no country and "91"
            // does, the length is 2, the code "+91" and the phone "9812345210".
            const qsizetype codeLength = dialCodeLength(digits);
            countryCode = u'+' + digits.left(codeLength);
            phone = digits.mid(codeLength);
        }
    }
    return {{u"phone", phone}, {u"country_code", countryCode}, {u"login_type", u"phone"}};
}

QString maskLoginContact(const QString &contact, const QString &channel)
{
    if (channel == u"phone") {
        // The mask shows seven digits, the first four and the last three, so a contact of six
        // characters or fewer is returned as it is.
        if (contact.size() <= 6)
            return contact;
        const QString digits = QString(contact).remove(u'+').remove(u' ');
        // Checked again without "+" and spaces: "+12 3456" has eight characters but six digits,
        // and the two visible ends would overlap.
        if (digits.size() <= 6)
            return contact;
        // The five X are fixed, whatever the number of hidden digits, and the first two digits are
        // set apart whatever the length of the dial code.
        return u'+' + digits.left(2) + u' ' + digits.mid(2, 2) + QStringLiteral("XXXXX") + digits.right(3);
    }
    if (channel == u"email") {
        const QStringList parts = contact.split(u'@');
        // Without exactly one "@", or with a single character before it, the contact is returned
        // unmasked.
        if (parts.size() != 2 || parts.first().size() <= 1)
            return contact;
        const QString &local = parts.first();
        // One x stands for each hidden character, so "jane" becomes "jxxx".
        return local.left(1) + QString(local.size() - 1, u'x') + u'@' + parts.last();
    }
    return {};
}

LoginOtpController::LoginOtpController(QVariantMap arguments, QObject *parent)
    : platform::Controller(parent)
    , m_arguments(std::move(arguments))
{
    m_resendTimer.setInterval(1s);
    connect(&m_resendTimer, &platform::Timer::timeout, this, &LoginOtpController::tick);
}

LoginOtpController::~LoginOtpController() = default;

void LoginOtpController::onInit()
{
    // A missing key gives an empty string, not an error.
    m_emailOrPhone = m_arguments.value(QStringLiteral("emailOrPhone")).toString();
    m_loginType = m_arguments.value(QStringLiteral("loginType")).toString();
    // The mask follows the channel that LoginForm::submit() put in the session cache, while the
    // requests use m_loginType from the route.
    m_maskedContact = maskLoginContact(m_emailOrPhone, SessionCache::loginChannel);
    startResendTimer();
}

void LoginOtpController::onClose()
{
    m_resendTimer.stop();
}

void LoginOtpController::startResendTimer()
{
    // Stopping first gives the new countdown a full first interval even when one is still running.
    m_resendTimer.stop();
    resendCountdown.set(kResendSeconds);
    m_resendTimer.start();
}

void LoginOtpController::tick()
{
    // From 120, the first 119 ticks lead down to 1 and the 120th takes the other branch.
    if (resendCountdown() > 1) {
        resendCountdown.set(resendCountdown() - 1);
    } else {
        // Stopped before 0 is set, so that whoever reacts to the 0 finds isTimerRunning() false.
        m_resendTimer.stop();
        resendCountdown.set(0);
    }
}

QString LoginOtpController::resendCountdownText() const
{
    const int seconds = resendCountdown();
    return QStringLiteral("%1:%2").arg(QString::number(seconds / 60),
                                       QString::number(seconds % 60).rightJustified(2, QLatin1Char('0')));
}

QCoro::Task<void> LoginOtpController::resendOtp()
{
    // The countdown is not consulted here: a call sends a request whatever it shows.
    QPointer<LoginOtpController> self(this);
    isLoading.set(true);
    try {
        const ApiResponse response =
            co_await ApiService().postRequest(loginOtpRequestBody(m_emailOrPhone, m_loginType), ApiPath::loginOtp());
        if (!self)
            co_return;
        applog::debug(u"Resend Login OTP StatusCode => ", QString::number(response.statusCode));
        if (response.isTransportError())
            throw ServerUnreachable(response.transportError.toStdString());

        const bool sent = response.statusCode == 200 || response.statusCode == 201;
        // Logged before decoding, so a refusal whose body is not JSON still leaves its text in the
        // log.
        if (!sent)
            applog::debugBody(u"Error Resend Login OTP => ", response.body);
        const QJsonObject reply = login_reply::decodeObject(response.body);
        if (sent) {
            // Read before the countdown restarts: a "message" that is not a text throws and leaves
            // the countdown as it was. A refused resend does not restart it either.
            const QString message =
                login_reply::firstText(reply, {u"message"}, QStringLiteral("OTP has been resent to your email"));
            startResendTimer();
            customSnackBar(message, ToastType::success);
        } else {
            customSnackBar(
                login_reply::firstText(reply, {u"message", u"detail"}, QStringLiteral("Failed to resend OTP")),
                ToastType::failed);
        }
    } catch (const std::exception &error) {
        applog::debug(u"Error resending login OTP => ", QString::fromStdString(error.what()));
        customSnackBar(QStringLiteral("Failed to resend OTP. Please try again."), ToastType::failed);
    }
    // Success, refusal and exception all meet here; the early return above is taken when the
    // controller is already gone.
    if (self)
        isLoading.set(false);
}

QCoro::Task<void> LoginOtpController::verifyLoginOtp(QString code)
{
    // The length is all that is checked here; the backend judges the code itself.
    if (code.size() != 6) {
        customSnackBar(QStringLiteral("Please Enter OTP"), ToastType::failed);
        co_return;
    }
    QPointer<LoginOtpController> self(this);
    isLoading.set(true);
    try {
        // The contact goes out whole under one key, not cut into dial code and number as in
        // loginOtpRequestBody().
        platform::OrderedJsonObject body{{u"emailOrPhone", m_emailOrPhone}, {u"otp", code}, {u"login_type", m_loginType}};
        const ApiResponse response = co_await ApiService().postRequest(body, ApiPath::verifyLoginOtp());
        if (!self)
            co_return;
        applog::debug(u"Verify Login OTP StatusCode => ", QString::number(response.statusCode));
        if (response.isTransportError())
            throw ServerUnreachable(response.transportError.toStdString());

        if (response.statusCode == 200 || response.statusCode == 201) {
            const AuthResponse auth = AuthResponse::fromJson(login_reply::decodeObject(response.body));
            SharedPref::saveString(PrefKeys::userAccessTokenKey, auth.accessToken);
            SharedPref::saveString(PrefKeys::refreshTokenKey, auth.refreshToken);
            AuthController::beginSession();
            applog::debug(u"Success Login with OTP => ", {});

            // Awaited so that name, e-mail and role are settled before "/home" opens. It logs its
            // own failures, so a failed detail request does not undo the sign-in. The controller
            // may be gone afterwards, and no member is used until `self` is tested at the end.
            co_await storeUserDetails();
            if (auto *router = platform::Router::instance())
                router->offAllNamed(QStringLiteral("/home"));
            // Opening "/home" removes the code screen and this controller
            // with it (on the next turn); the message goes out regardless.
            co_await platform::delay(300);
            customSnackBar(QStringLiteral("Login successful"), ToastType::success);
        } else {
            applog::debugBody(u"Error Login with OTP => ", response.body);
            const QJsonObject reply = login_reply::decodeObject(response.body);
            customSnackBar(
                login_reply::firstText(reply, {u"message", u"detail"}, QStringLiteral("Failed to verify OTP")),
                ToastType::failed);
        }
    } catch (const std::exception &error) {
        applog::debug(u"Error verifying login OTP => ", QString::fromStdString(error.what()));
        customSnackBar(QStringLiteral("Failed to verify OTP. Please try again."), ToastType::failed);
    }
    if (self)
        isLoading.set(false);
}

QCoro::Task<void> LoginOtpController::storeUserDetails()
{
    // Captured before the request: the controller may be gone when it ends.
    const QString contact = m_emailOrPhone;
    try {
        const ApiResponse response = co_await ApiService().getRequest(ApiPath::userSelfDetail(), true);
        // Any other status leaves the stored name, e-mail and group untouched.
        if (response.statusCode != 200)
            co_return;
        namespace json = platform::json;
        const QJsonObject detail = login_reply::decodeObject(response.body);
        const QString name = json::string(detail, {u"name", u"username"});
        // The contact the user signed in with is the fallback for a reply without an e-mail.
        const QString email = json::string(detail, {u"email"}, contact);
        SharedPref::saveString(PrefKeys::userNameKey, name);
        SharedPref::saveString(PrefKeys::userEmailKey, email);
        SessionCache::userEmail = email;
        SessionCache::userName = name;
        const QJsonArray groups = json::array(detail, {u"groups"});
        if (!groups.isEmpty()) {
            // The first group decides; later ones are ignored.
            const QString group = json::string(groups.first().toObject(), {u"name"});
            if (!group.isEmpty()) {
                SharedPref::saveString(PrefKeys::userGroupKey, group);
                // A role controller kept from an earlier sign-in of this run
                // learns the new user's role before the home shell opens.
                if (auto *access = platform::Locator::instance().tryFind<AccessController>())
                    co_await access->loadUserRole();
            }
        }
    } catch (const std::exception &error) {
        applog::debug(u"Error fetching user details => ", QString::fromStdString(error.what()));
    }
}
