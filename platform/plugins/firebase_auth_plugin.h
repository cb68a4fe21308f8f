#pragma once
// Firebase Authentication: the signed-in user and its listeners.

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace platform {

struct FirebaseUser
{
    QString uid;
    QString email;
    QString displayName;
};

class FirebaseAuthPlugin
{
public:
    static constexpr const char *kChannel = "firebase_auth";

    using UserListener = std::function<void(const std::optional<FirebaseUser> &user)>;
    using ListenerId = int;

    virtual ~FirebaseAuthPlugin() = default;

    virtual std::optional<FirebaseUser> currentUser() const = 0;

    // A listener hears the current state soon after it is added (on a later
    // turn of the event loop) and then every change, until it is removed.
    virtual ListenerId addAuthStateListener(UserListener listener) = 0;
    virtual ListenerId addIdTokenListener(UserListener listener) = 0;
    virtual void removeListener(ListenerId id) = 0;

    virtual QCoro::Task<void> signOut() = 0;
};

} // namespace platform
