#pragma once
// Firebase Authentication as the desktop build keeps it: nobody signs in to
// Firebase here, so there is never a user; listeners hear that, and signing
// out succeeds.

#include "platform/plugins/firebase_auth_plugin.h"

#include <QObject>

#include <map>

namespace host {

class DesktopFirebaseAuth final : public platform::FirebaseAuthPlugin
{
public:
    std::optional<platform::FirebaseUser> currentUser() const override;
    ListenerId addAuthStateListener(UserListener listener) override;
    ListenerId addIdTokenListener(UserListener listener) override;
    void removeListener(ListenerId id) override;
    QCoro::Task<void> signOut() override;

private:
    ListenerId addListener(UserListener listener);
    void notify(ListenerId id);

    QObject m_context; // ends pending deliveries with the plug-in
    std::map<ListenerId, UserListener> m_listeners;
    ListenerId m_nextId = 1;
};

} // namespace host
