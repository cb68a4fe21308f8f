/*
 * Posts a password sign-in or a request for a one-time code and turns the reply into stored
 * tokens, a snack bar message or a route change. A password sign-in checks the shape of the reply,
 * writes the tokens, begins the session, stores name and e-mail, passes on any groups and then
 * opens "/home". Failed requests and malformed replies travel as exceptions to the handlers at the
 * end of the coroutine, which lower isLoading. Both coroutines can outlive the controller, so they
 * keep a QPointer to it and test that before touching members after an await.
 */
#include "app/auth/login/login_controller.h"
#include "platform/clock/delay.h"

#include "app/auth/access/access_controller.h"
#include "app/auth/account/account_controller.h"
#include "app/auth/login/login_otp_controller.h"
#include "app/auth/login/login_reply.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/auth_controller.h"
#include "app/core/auth_response.h"
#include "app/core/route_bindings.h"
#include "app/core/session_cache.h"
#include "app/core/shared_pref.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/json/strict_reader.h"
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

// The token reply, read only when every member it uses is a text where
// present: anything else is a broken reply, not a sign-in.
AuthResponse readTokenReply(const QJsonObject &object)
{
    // Both spellings of the tokens are checked whichever one the reply uses: a numeric "access"
    // fails the reply even beside a good "access_token".
    platform::json::StrictReader reader(object);
    for (QStringView key : {u"access_token", u"access", u"refresh_token", u"refresh", u"name", u"email"})
        reader.expect({key}, platform::json::StrictReader::Kind::Text);
    // ReplyShapeError is a std::runtime_error, so in loginWithCredentials() it ends in the general
    // handler and the sign-in returns false.
    if (!reader.ok())
        throw ReplyShapeError(reader.error().toStdString());
    return AuthResponse::fromJson(object);
}

} // namespace

LoginController::LoginController(QObject *parent)
    : platform::Controller(parent)
{
}

QCoro::Task<bool> LoginController::loginWithCredentials(QString email, QString password)
{
    // The strings are taken by value and live in the coroutine frame across the awaits; the
    // controller does not, and this pointer turns null when it is destroyed.
    QPointer<LoginController> self(this);
    isLoading.set(true);
    try {
        platform::OrderedJsonObject body{{u"email", email}, {u"password", password}};
        // The temporary ApiService lives until the end of the full expression, so it outlasts the
        // await.
        const ApiResponse response = co_await ApiService().postRequest(body, ApiPath::login());
        // A reply that arrives after the controller has gone is dropped before anything is stored,
        // so the result is false even if the server accepted the sign-in.
        if (!self)
            co_return false;
        applog::debug(u"Login Customer StatusCode => ", QString::number(response.statusCode));
        // Tested before the status code and thrown as its own type, so that an unreachable server
        // gets its own message instead of the one for a refused account.
        if (response.isTransportError())
            throw ServerUnreachable(response.transportError.toStdString());

        if (response.statusCode == 200 || response.statusCode == 201) {
            isLoading.set(false);
            const QJsonObject reply = login_reply::decodeObject(response.body);
            // This read and the decoding above can both throw, and both come before the first
            // save: a malformed 200 reply leaves the stored tokens as they were.
            const AuthResponse auth = readTokenReply(reply);
            SharedPref::saveString(PrefKeys::userAccessTokenKey, auth.accessToken);
            SharedPref::saveString(PrefKeys::refreshTokenKey, auth.refreshToken);
            AuthController::beginSession();
            SharedPref::saveString(PrefKeys::userNameKey, auth.name);
            SharedPref::saveString(PrefKeys::userEmailKey, auth.email);
            SessionCache::userEmail = auth.email;
            SessionCache::userName = auth.name;
            applog::debug(u"Success Login Customer => ", {});
            // A token answer that names the user's groups tells the role
            // before the home shell opens; otherwise the shell waits for
            // the user self-detail.
            if (const QJsonArray groups = reply.value(u"groups").toArray(); !groups.isEmpty()) {
                // A missing "groups", or one that is not an array, becomes an empty array and does
                // not get here. A std::invalid_argument is logged and the sign-in goes on, since
                // the session is already stored; other exceptions reach the outer handlers.
                try {
                    co_await AccessController::ensureRegistered().setUserRoleFromGroups(groups);
                } catch (const std::invalid_argument &error) {
                    applog::debug(u"Login Customer groups => ", QString::fromUtf8(error.what()));
                }
                // The session is stored by now, so a vanished controller still reports true; what
                // is skipped is the preparation of the home data and the route change.
                if (!self)
                    co_return true;
            }

            co_await platform::delay(50);
            if (!self)
                co_return true;
            // Called before the route change, so that the access controller is registered and the
            // account load has begun when "/home" opens.
            prewarmHomeData();
            // Back must not return to the login screen.
            if (auto *router = platform::Router::instance())
                router->offAllNamed(QStringLiteral("/home"));
            co_return true;
        }

        // A 400 shows the server's own "detail". An absent or null one shows nothing, and one that
        // is not a text throws into the general handler below.
        if (response.statusCode == 400) {
            applog::debugBody(u"Error Login Customer => ", response.body);
            isLoading.set(false);
            const QJsonObject reply = login_reply::decodeObject(response.body);
            if (const auto detail = login_reply::text(reply, u"detail"))
                customSnackBar(*detail, ToastType::failed);
            co_return false;
        }

        // The remaining statuses, 401 and 500 alike, share one fixed message; the body goes to the
        // log.
        applog::debugBody(QStringLiteral("Login Customer %1 => ").arg(response.statusCode), response.body);
        customSnackBar(QStringLiteral("No Active Account Found!"), ToastType::failed);
        isLoading.set(false);
        co_return false;
    } catch (const ServerUnreachable &error) {
        // This handler has to stand before the std::exception one, which would otherwise catch
        // ServerUnreachable too. The controller may have gone while the request ran, hence the
        // test.
        if (self)
            isLoading.set(false);
        applog::debug(u"Error Login Customer => ", QString::fromStdString(error.what()));
        customSnackBar(QString::fromUtf16(login_reply::kServerUnreachable), ToastType::failed);
        co_return false;
    } catch (const std::exception &error) {
        if (self)
            isLoading.set(false);
        applog::debug(u"Error Login Customer => ", QString::fromStdString(error.what()));
        co_return false;
    }
}

QCoro::Task<void> LoginController::sendLoginOTP(QString contact, QString loginType)
{
    QPointer<LoginController> self(this);
    isLoading.set(true);
    try {
        // The body comes from the same function the code screen uses to resend, so both requests
        // split a phone contact alike.
        const ApiResponse response =
            co_await ApiService().postRequest(loginOtpRequestBody(contact, loginType), ApiPath::loginOtp());
        if (!self)
            co_return;
        applog::debug(u"Send Login OTP StatusCode => ", QString::number(response.statusCode));
        if (response.isTransportError())
            throw ServerUnreachable(response.transportError.toStdString());

        if (response.statusCode == 200 || response.statusCode == 201) {
            isLoading.set(false);
            // Decoded before the route opens: a 200 whose body is not a JSON object throws, and
            // the user sees the failure message instead of the code screen.
            const QJsonObject reply = login_reply::decodeObject(response.body);
            customSnackBar(login_reply::firstText(reply, {u"message"}, QStringLiteral("OTP sent successfully")),
                           ToastType::success);
            if (auto *router = platform::Router::instance()) {
                // LoginOtpController::onInit() reads these two keys by name, so they must change
                // together.
                router->toNamed(QStringLiteral("/otp-login"),
                                {{QStringLiteral("emailOrPhone"), contact}, {QStringLiteral("loginType"), loginType}},
                                platform::Router::Duplicate::Allow);
            }
            co_return;
        }

        applog::debugBody(u"Error Send Login OTP => ", response.body);
        isLoading.set(false);
        const QJsonObject reply = login_reply::decodeObject(response.body);
        // "message" is preferred to "detail"; the fixed text appears when the reply has neither.
        customSnackBar(login_reply::firstText(reply, {u"message", u"detail"}, QStringLiteral("Failed to send OTP")),
                       ToastType::failed);
    } catch (const std::exception &error) {
        if (self)
            isLoading.set(false);
        applog::debug(u"Error sending login OTP => ", QString::fromStdString(error.what()));
        customSnackBar(QStringLiteral("Failed to send OTP. Please try again."), ToastType::failed);
    }
}

void LoginController::prewarmHomeData()
{
    auto &locator = platform::Locator::instance();
    // Registered when absent, so an access controller kept from an earlier sign-in stays in place.
    if (!locator.isRegistered<AccessController>())
        locator.put(std::make_unique<AccessController>(), platform::Lifetime::Permanent);
    // The dashboard belongs to its own feature; it is registered when that
    // feature has made it available.
    if (const auto *dashboard = DependencyCatalog::find(QStringLiteral("DashboardController"));
        dashboard && !dashboard->isRegistered())
        dashboard->put({}, platform::Lifetime::Permanent);
    // Without a registered account controller the load is skipped.
    if (auto *account = locator.tryFind<AccountController>())
        account->loadData(); // not awaited: the home shell opens meanwhile
}
