// The LinkedIn connection flow of LinkedinMainController: the sign-in
// address (cached for an hour), the sign-in page, then registering the new
// account or polling the AI service until it shows up.

#include "app/linkedin/linkedin_main_controller.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/env_settings.h"
#include "app/core/shared_pref.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/clock.h"
#include "platform/clock/delay.h"
#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QJsonDocument>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kLog = u"LinkedIn => ";

// Cuts the first "Exception: " (11 characters) so that the user sees only the message: "Exception:
// No network" becomes "No network". Text before the marker stays, and a message without it is
// returned whole.
QString flowError(const std::exception &error)
{
    QString text = QString::fromUtf8(error.what());
    const qsizetype at = text.indexOf(u"Exception: "_s);
    if (at >= 0)
        text.remove(at, 11);
    return text;
}

// Empties the address and its stamp together; getAuthUrl needs both, so the next connection asks
// the server for a new address. Called once an account is linked.
void forgetAuthUrl()
{
    SharedPref::saveString(PrefKeys::linkedinAuthUrl, QString());
    SharedPref::saveString(PrefKeys::linkedinAuthUrlTs, QString());
}

} // namespace

// Returns the cached address while it is fresh, otherwise asks the server and caches the answer.
// Every failure gives nullopt, and so does a controller that was closed meanwhile; the caller
// shows the message.
QCoro::Task<std::optional<QString>> LinkedinMainController::getAuthUrl()
{
    const QString cached = SharedPref::readString(PrefKeys::linkedinAuthUrl);
    const QString stamp = SharedPref::readString(PrefKeys::linkedinAuthUrlTs);
    if (!cached.isEmpty() && !stamp.isEmpty()) {
        const QDateTime at = QDateTime::fromString(stamp, Qt::ISODateWithMs);
        // With a lifetime of one hour, an address stamped 10:00 is still used at 10:59 but no
        // longer at 11:00, as the comparison is strict. An unreadable stamp counts as expired.
        if (at.isValid() && at.msecsTo(platform::Clock::currentDateTime()) < kAuthUrlLifetimeMs)
            co_return cached;
    }
    // The controller can be destroyed while the request is pending. The QPointer then turns null,
    // so it has to be tested before m_closed, which is a member, is read.
    QPointer<LinkedinMainController> alive(this);
    auto request = ApiService().getRequest(ApiPath::getLinkedinMobileConnect(), true);
    const ApiResponse response = co_await request;
    if (!alive || m_closed)
        co_return std::nullopt;
    if (response.statusCode != 200) {
        if (response.isTransportError())
            platform::log::debug(kLog, u"Error getting LinkedIn auth URL: "_s + response.transportError);
        co_return std::nullopt;
    }
    const std::optional<QJsonObject> body = platform::json::parseObject(response.body);
    if (!body) {
        platform::log::debug(kLog, u"Error getting LinkedIn auth URL: the answer is not a JSON object"_s);
        co_return std::nullopt;
    }
    const QJsonValue url = body->value(u"auth_url");
    // An answer without an address ends quietly; one of the wrong type is logged below.
    if (url.isNull() || url.isUndefined())
        co_return std::nullopt;
    if (!url.isString()) {
        platform::log::debug(kLog, u"Error getting LinkedIn auth URL: auth_url is not a text"_s);
        co_return std::nullopt;
    }
    SharedPref::saveString(PrefKeys::linkedinAuthUrl, url.toString());
    // Written as local time without a zone, which is how the ISO parser above reads a text that
    // names none.
    SharedPref::saveString(PrefKeys::linkedinAuthUrlTs,
                           platform::Clock::currentDateTime().toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s));
    co_return url.toString();
}

// Takes the id by value so that the coroutine owns it across the wait. True needs status 200 or
// 201 and a JSON true under "success"; a 1 or "true" there counts as failure.
QCoro::Task<bool> LinkedinMainController::registerAccount(QString accountId)
{
    QPointer<LinkedinMainController> alive(this);
    platform::OrderedJsonObject body{{u"account_id", accountId}};
    auto request = ApiService().postRequest(body, ApiPath::getLinkedinMobileRegister(), true);
    const ApiResponse response = co_await request;
    if (!alive || m_closed)
        co_return false;
    if (response.statusCode != 200 && response.statusCode != 201) {
        if (response.isTransportError())
            platform::log::debug(kLog, u"Error registering LinkedIn account: "_s + response.transportError);
        co_return false;
    }
    const std::optional<QJsonObject> decoded = platform::json::parseObject(response.body);
    co_return decoded && decoded->value(u"success").toBool(false);
}

// Waits one interval before each request, including the first. A transport error, another status
// or an unreadable body uses up an attempt without ending the loop, so a short outage does not
// break the connection.
QCoro::Task<void> LinkedinMainController::pollUntilConnected()
{
    QPointer<LinkedinMainController> alive(this);
    const QString address = EnvSettings::aiBaseUrl().value_or(QString()) + u"/api/mobile/linkedin/status/"_s;
    for (int attempt = 0; attempt < kPollAttempts; ++attempt) {
        co_await platform::delay(kPollIntervalMs);
        if (!alive || m_closed)
            co_return;
        auto request = ApiService().getRequest(address, true);
        const ApiResponse response = co_await request;
        if (!alive || m_closed)
            co_return;
        if (response.isTransportError()) {
            platform::log::debug(kLog, u"LinkedIn status poll error: "_s + response.transportError);
            continue;
        }
        if (response.statusCode != 200)
            continue;
        const std::optional<QJsonObject> body = platform::json::parseObject(response.body);
        if (!body) {
            platform::log::debug(kLog, u"LinkedIn status poll error: the answer is not a JSON object"_s);
            continue;
        }
        // Only a JSON true ends the wait; a missing key, a 1 or the text "true" leads to the next
        // attempt.
        if (body->value(u"connected").toBool(false) != true || !body->value(u"connected").isBool())
            continue;
        // The account id is saved and the cached address dropped before isConnected turns true, so
        // code that acts on the flag finds both done.
        SharedPref::saveString(PrefKeys::linkedinAccountId,
                               platform::json::toText(body->value(u"account_id")).value_or(QString()));
        forgetAuthUrl();
        isConnected.set(true);
        co_await fetchAgents();
        if (!alive || m_closed)
            co_return;
        customSnackBar(u"LinkedIn Connected Successfully"_s, ToastType::success);
        co_return;
    }
    // Reached only when all attempts are spent; success and a closed controller return earlier.
    customSnackBar(u"LinkedIn connection timed out. Please try again."_s, ToastType::failed);
}

// Runs the whole flow: address, sign-in page, then registration or polling. After each wait it
// checks that the controller still exists before touching a member. m_connecting is cleared on
// every way out with the controller alive, since a flag left set would block all later starts.
QCoro::Task<void> LinkedinMainController::handleLinkedinConnect()
{
    // One flow at a time: a second start while one runs is ignored.
    if (m_connecting || m_closed)
        co_return;
    QPointer<LinkedinMainController> alive(this);
    m_connecting = true;
    isLoading.set(true);
    try {
        const std::optional<QString> authUrl = co_await getAuthUrl();
        if (!alive)
            co_return;
        // Closed but not destroyed: the flag is still reset, but nothing is shown.
        if (m_closed) {
            m_connecting = false;
            co_return;
        }
        if (!authUrl) {
            customSnackBar(u"Failed to start LinkedIn connection"_s, ToastType::failed);
        } else {
            auto showing = showConnectPage(*authUrl);
            const std::optional<QVariantMap> result = co_await showing;
            if (!alive)
                co_return;
            if (m_closed) {
                m_connecting = false;
                co_return;
            }
            if (!result) {
                // Left with the back arrow: nothing to say.
            } else if (result->value(u"success"_s).toBool()) {
                const QString accountId = result->value(u"account_id"_s).toString();
                bool registered = false;
                // With an account id the account is registered directly. Without one there is
                // nothing to register, so the status is polled until the service reports the
                // account.
                if (!accountId.isEmpty()) {
                    auto registering = registerAccount(accountId);
                    registered = co_await registering;
                }
                if (accountId.isEmpty()) {
                    co_await pollUntilConnected();
                } else if (registered) {
                    if (!alive)
                        co_return;
                    if (!m_closed) {
                        // Same order as after polling: save the id, drop the address, raise the
                        // flag, then load the agents, so the list is fetched before the setup page
                        // opens.
                        SharedPref::saveString(PrefKeys::linkedinAccountId, accountId);
                        forgetAuthUrl();
                        isConnected.set(true);
                        co_await fetchAgents();
                        if (!alive)
                            co_return;
                        // Above the desktop shell the wizard opens on top, so
                        // the shell stays; elsewhere it takes this page's place.
                        if (!m_closed) {
                            if (auto *router = platform::Router::instance()) {
                                if (platform::Locator::instance().isRegistered<DesktopNavController>())
                                    router->toNamed(u"/agent-setup"_s);
                                else
                                    router->offNamed(u"/agent-setup"_s);
                            }
                        }
                    }
                } else if (alive && !m_closed) {
                    // registerAccount also returns false when the controller is gone or closed, so
                    // both are ruled out before a failure is reported.
                    customSnackBar(u"LinkedIn registration failed. Please try again."_s, ToastType::failed);
                }
            } else {
                customSnackBar(u"LinkedIn Connection Failed"_s, ToastType::failed);
            }
        }
    } catch (const std::exception &error) {
        // The exception may arrive after the controller was destroyed, so this check comes before
        // any member is used. The error text is set even on a closed controller; only the message
        // on screen is held back.
        if (!alive)
            co_return;
        const QString text = flowError(error);
        connectErrorText().set(text);
        if (!m_closed)
            customSnackBar(text, ToastType::failed);
    }
    // Polling and registration return normally when the controller goes away, so reaching this
    // point does not prove that it still exists.
    if (!alive)
        co_return;
    m_connecting = false;
    isLoading.set(false);
}
