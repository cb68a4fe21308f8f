#pragma once

// Keeps a signed-in user signed in (token refresh) and signs the user out.
// Registered for the whole run by the initial binding and found by type by
// the HTTP client, the splash and the logout dialog. The tokens live in
// SharedPref; the only shared state is the refresh in progress and the
// sign-out in progress, both process-wide.

#include "platform/locator/controller.h"

#include <QCoro/QCoroTask>

#include <functional>

class AuthController : public platform::Controller
{
    Q_OBJECT

public:
    explicit AuthController(QObject *parent = nullptr);
    ~AuthController() override;

    // Posts the stored refresh token to "/token/refresh/" and stores the new
    // access token: true when one was stored. Callers that come while a
    // refresh is under way wait for it and get its result; exactly one
    // refresh request is in flight at a time. A rejection (400, 401, 403)
    // shows the server's `detail` and signs out before giving false.
    QCoro::Task<bool> refreshToken();

    // The same refresh, telling why it gave no token: the server refused the
    // refresh token (or none is stored), which ends the session, or the
    // server could not be reached or failed (no answer, a 5xx, an answer
    // without a token), which leaves the session as it is for a later try.
    enum class RefreshOutcome { Refreshed, Refused, Unreachable };
    QCoro::Task<RefreshOutcome> refreshSession();

    // Signs out of Firebase, erases the box store, clears the preferences and
    // tokens, blanks the session values, runs the sign-out hooks, writes the
    // first-launch flag as false and resets to "/login" (unless already
    // there). Never throws; a failure shows "Failed to logout. Please try
    // again.". A call while a sign-out runs waits for that one.
    QCoro::Task<void> logout();

    // The sign-out after a failed refresh, for a request sent when
    // sessionGeneration() was `sentAt`: when the user has been signed out
    // since, it only waits for that sign-out to end. However many requests
    // fail together, the user is signed out once.
    QCoro::Task<void> logoutAfterFailedRefresh(quint64 sentAt);

    // Goes up by one at the start of every sign-out and at every sign-in: a
    // request belongs to the session it was sent in, and an answer that
    // comes in another is not refreshed, repeated or taken as a reason to
    // sign the user out.
    static quint64 sessionGeneration();
    // Called when a sign-in has stored its tokens.
    static void beginSession();

    // Called at every sign-out after the session values are blanked, in the
    // order added; e.g. the account feature clears its controller's state when
    // that controller is registered. Gives an id for removeSignOutHook().
    using SignOutHook = std::function<void()>;
    static int addSignOutHook(SignOutHook hook);
    static void removeSignOutHook(int id);
};
