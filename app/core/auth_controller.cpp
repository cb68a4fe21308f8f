/*
 * Renews the access token and ends the session; free coroutines do the work and the methods of
 * AuthController hand over to them. Two process-wide states join concurrent callers: the first
 * does the work, later ones wait on its shared PendingResult. A generation number, raised when a
 * sign-out starts and at a sign-in, links the two: a refresh notes it before its request and
 * compares it afterwards, so an answer from an earlier session neither stores a token nor signs
 * out the present user. The states are changed without locks, so calls belong on one thread.
 */
#include "app/core/auth_controller.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/box_store.h"
#include "app/core/google_sign_in_service.h"
#include "app/core/session_cache.h"
#include "app/core/shared_pref.h"
#include "app/core/user_messages.h"
#include "platform/json/json_read.h"
#include "platform/log/logger.h"
#include "platform/router/pending_result.h"
#include "platform/router/router.h"

#include <QMap>

#include <exception>
#include <memory>
#include <stdexcept>

using platform::PendingResult;

namespace {

const QString kLoginRoute = QStringLiteral("/login");

struct RefreshState
{
    bool inProgress = false;
    std::shared_ptr<PendingResult> pending; // the result of the refresh under way
};

struct SignOutState
{
    quint64 generation = 0;
    std::shared_ptr<PendingResult> running; // set while a sign-out runs
    // Keyed by rising id: QMap iterates in key order, so the hooks run in the order they were
    // added.
    QMap<int, AuthController::SignOutHook> hooks;
    int nextHookId = 1;
};

RefreshState &refreshState()
{
    static RefreshState state;
    return state;
}

SignOutState &signOutState()
{
    static SignOutState state;
    return state;
}

// Without a router, or with the login page already current, there is nothing to do and the
// sign-out counts as complete. A refused navigation throws, which runLogout() turns into the
// user's failure message.
void resetToLogin()
{
    platform::Router *router = platform::Router::instance();
    if (!router) {
        platform::log::warning(u"logout => ", u"no router yet; staying where we are");
        return;
    }
    if (router->currentRoute() == kLoginRoute)
        return;
    if (!router->offAllNamed(kLoginRoute))
        throw std::runtime_error("the login route could not be opened");
}

QCoro::Task<void> runLogout()
{
    SignOutState &state = signOutState();
    if (state.running) {
        // An own reference to the result: the run that is under way drops state.running before it
        // resolves.
        const std::shared_ptr<PendingResult> running = state.running;
        co_await running->wait();
        co_return;
    }
    // Raised before the first suspension, so a refresh already waiting for its answer finds a
    // different number when it resumes.
    ++state.generation;
    const std::shared_ptr<PendingResult> run = PendingResult::create();
    state.running = run;

    co_await GoogleSignInService::signOut();
    // The steps run in sequence and the first exception skips the rest: if a hook throws, the
    // stores and session values are already cleared, but the flag is not written and the route
    // stays.
    try {
        BoxStore::erase();
        SharedPref::resetData();
        SessionCache::userName.clear();
        SessionCache::userEmail.clear();
        SessionCache::businessId.clear();
        SessionCache::userId = 0;
        SessionCache::partnerId = 0;
        // A copy: a hook may add or remove hooks.
        const QMap<int, AuthController::SignOutHook> hooks = state.hooks;
        for (const AuthController::SignOutHook &hook : hooks)
            hook();
        SharedPref::saveBool();
        resetToLogin();
    } catch (const std::exception &error) {
        platform::log::warning(u"logout error: ", QString::fromUtf8(error.what()));
        UserMessages::show(QStringLiteral("Failed to logout. Please try again."), MessageKind::Failed);
    }
    // Cleared before resolve(), so that a waiter resumed by it does not find this finished run and
    // wait on it again.
    state.running.reset();
    run->resolve();
}

// Example: three requests sent in generation 3 fail together. The first finds 3 and runs the
// sign-out, which raises the number to 4; the other two find 4 and wait for that run, or return at
// once if it has ended. Nothing suspends between the comparison and the increase, since QCoro
// tasks start running when called.
QCoro::Task<void> runLogoutAfterFailedRefresh(quint64 sentAt)
{
    SignOutState &state = signOutState();
    if (state.generation != sentAt) {
        if (const std::shared_ptr<PendingResult> running = state.running)
            co_await running->wait();
        co_return;
    }
    co_await runLogout();
}

// The pending result is given and the flag cleared on every way out, so that
// waiting callers always get an answer and the next refresh can start.
class RefreshTurn
{
public:
    RefreshTurn()
        : m_pending(PendingResult::create())
    {
        refreshState() = {true, m_pending};
    }
    ~RefreshTurn()
    {
        // Runs after give() as well and counts on PendingResult keeping its first result;
        // Unreachable is thus the answer for exits that gave none, such as an exception or a 500.
        m_pending->resolve(int(AuthController::RefreshOutcome::Unreachable));
        RefreshState &state = refreshState();
        if (state.pending == m_pending)
            state = {};
    }
    RefreshTurn(const RefreshTurn &) = delete;
    RefreshTurn &operator=(const RefreshTurn &) = delete;

    void give(AuthController::RefreshOutcome result) { m_pending->resolve(int(result)); }

private:
    std::shared_ptr<PendingResult> m_pending;
};

using RefreshOutcome = AuthController::RefreshOutcome;

QCoro::Task<RefreshOutcome> runRefresh()
{
    if (refreshState().inProgress) {
        const std::shared_ptr<PendingResult> pending = refreshState().pending;
        // The outcome travels through the pending result as an int, Refused as 1 for example, and
        // is turned back into the enum here. The shared pointer is copied first because the turn
        // clears the state when it ends.
        co_return RefreshOutcome((co_await pending->wait()).toInt());
    }
    RefreshTurn turn;
    const quint64 startedAt = signOutState().generation;
    try {
        const QString refresh = SharedPref::readString(PrefKeys::refreshTokenKey);
        // No request goes out and no sign-out is started here; the caller only learns that the
        // session cannot be renewed.
        if (refresh.isEmpty()) {
            turn.give(RefreshOutcome::Refused);
            co_return RefreshOutcome::Refused;
        }

        // A statement of its own: GCC 12 destroys some temporaries of a
        // co_await expression twice.
        auto posting = ApiService().postRefreshToken(QJsonObject{{QStringLiteral("refresh"), refresh}},
                                                     ApiPath::backend(u"/token/refresh/"));
        const ApiResponse response = co_await posting;
        const int status = response.statusCode;
        // Thrown to reach the handler below, which reports Unreachable and keeps the session.
        if (response.isTransportError())
            throw std::runtime_error(response.transportError.toStdString());
        platform::log::debug(u"refreshToken StatusCode => ", QString::number(status));

        if (status == 200 || status == 201) {
            const auto answer = platform::json::parseObject(response.body);
            if (!answer)
                throw std::runtime_error("the refresh answer is not a JSON object");
            // The session may have ended while the refresh was out: its
            // token belongs to a user who is no longer signed in.
            if (signOutState().generation != startedAt) {
                turn.give(RefreshOutcome::Refused);
                co_return RefreshOutcome::Refused;
            }
            const QJsonValue access = answer->value(QLatin1String("access"));
            // An empty token would only lead to the next 401.
            if (!access.isString() || access.toString().isEmpty())
                throw std::runtime_error("the refresh answer carries no access token");
            // Only the access token is replaced; the stored refresh token stays in use.
            SharedPref::saveString(PrefKeys::userAccessTokenKey, access.toString());
            platform::log::debug(u"Success refreshToken", u"");
            turn.give(RefreshOutcome::Refreshed);
            co_return RefreshOutcome::Refreshed;
        }

        if (status == 400 || status == 401 || status == 403) {
            platform::log::debugBody(u"Error refreshToken => ", response.body);
            // Given before the sign-out is awaited, so callers waiting for this refresh are not
            // held up until it ends. Those that arrive during the sign-out still find the turn in
            // progress and get Refused.
            turn.give(RefreshOutcome::Refused);
            if (const auto answer = platform::json::parseObject(response.body)) {
                const QJsonValue detail = answer->value(QLatin1String("detail"));
                if (detail.isString())
                    UserMessages::show(detail.toString(), MessageKind::Failed);
            }
            co_await runLogoutAfterFailedRefresh(startedAt);
            co_return RefreshOutcome::Refused;
        }

        platform::log::debug(u"refreshToken StatusCode => ", QString::number(status));
        platform::log::debugBody(u"refreshToken Error  => ", response.body);
        // Any other status, such as 404 or 503, says nothing about the refresh token, so nobody is
        // signed out.
        co_return RefreshOutcome::Unreachable;
    } catch (const std::exception &error) {
        platform::log::debug(u"Error refreshToken => ", QString::fromUtf8(error.what()));
    }
    co_return RefreshOutcome::Unreachable;
}

} // namespace

AuthController::AuthController(QObject *parent)
    : platform::Controller(parent)
{
}

AuthController::~AuthController() = default;

// The work runs in free coroutines that never touch the controller, so a
// controller removed from the locator meanwhile leaves nothing dangling.
QCoro::Task<bool> AuthController::refreshToken()
{
    // Refused and Unreachable both become false; a caller that must tell them apart uses
    // refreshSession().
    auto refreshing = runRefresh();
    co_return co_await refreshing == RefreshOutcome::Refreshed;
}

QCoro::Task<AuthController::RefreshOutcome> AuthController::refreshSession()
{
    return runRefresh();
}

QCoro::Task<void> AuthController::logout()
{
    return runLogout();
}

QCoro::Task<void> AuthController::logoutAfterFailedRefresh(quint64 sentAt)
{
    return runLogoutAfterFailedRefresh(sentAt);
}

// Read it when a request is sent and hand that value to logoutAfterFailedRefresh() if the request
// fails.
quint64 AuthController::sessionGeneration()
{
    return signOutState().generation;
}

void AuthController::beginSession()
{
    ++signOutState().generation;
}

// Ids start at 1 and are not reused. The hook stays until it is removed, so whatever it captures
// must live at least as long.
int AuthController::addSignOutHook(SignOutHook hook)
{
    SignOutState &state = signOutState();
    const int id = state.nextHookId++;
    state.hooks.insert(id, std::move(hook));
    return id;
}

void AuthController::removeSignOutHook(int id)
{
    signOutState().hooks.remove(id);
}
