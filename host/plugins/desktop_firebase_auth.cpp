#include "host/plugins/desktop_firebase_auth.h"

#include <QTimer>

namespace host {

std::optional<platform::FirebaseUser> DesktopFirebaseAuth::currentUser() const
{
    return std::nullopt;
}

DesktopFirebaseAuth::ListenerId DesktopFirebaseAuth::addAuthStateListener(UserListener listener)
{
    return addListener(std::move(listener));
}

DesktopFirebaseAuth::ListenerId DesktopFirebaseAuth::addIdTokenListener(UserListener listener)
{
    return addListener(std::move(listener));
}

void DesktopFirebaseAuth::removeListener(ListenerId id)
{
    m_listeners.erase(id);
}

QCoro::Task<void> DesktopFirebaseAuth::signOut()
{
    // Nobody is signed in, so nothing changes and no listener hears of it.
    co_return;
}

DesktopFirebaseAuth::ListenerId DesktopFirebaseAuth::addListener(UserListener listener)
{
    const ListenerId id = m_nextId++;
    m_listeners.emplace(id, std::move(listener));
    // The current state arrives on a later turn, as it does from the service.
    QTimer::singleShot(0, &m_context, [this, id] { notify(id); });
    return id;
}

void DesktopFirebaseAuth::notify(ListenerId id)
{
    const auto it = m_listeners.find(id);
    if (it == m_listeners.end() || !it->second)
        return;
    const UserListener listener = it->second; // it may remove itself
    listener(std::nullopt);
}

} // namespace host
