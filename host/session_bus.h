#pragma once

#include <QProcessEnvironment>

namespace host {

// Whether a session message bus can be reached from `environment`: its
// address is set, the user's bus socket is in the runtime folder, or the
// launcher that starts a bus on demand is installed. Always true where
// nothing of the desktop talks over such a bus.
bool sessionBusReachable(const QProcessEnvironment &environment);

// The same for this process's environment as it was at the first call.
bool sessionBusReachable();

// Whether `registered` or `activatable` (the names on the session bus, and
// those it can start) hold a credential store: the freedesktop secret
// service, GNOME Keyring or KWallet.
bool credentialStoreListed(const QStringList &registered, const QStringList &activatable);

// Whether the credential store can answer: on Linux and the BSDs, a session
// bus is reachable and it lists a credential store. Asked once (a bus round
// trip) and cached for the run; safe from any thread.
bool credentialStoreReachable();

// Whether the tray's messages go to the desktop's notification service over
// the session bus (a status notifier host is registered there, so Qt shows
// the tray through it), whose servers draw a message's body as markup. Asked
// once and cached for the run.
bool trayMessagesDrawMarkup();

// Where no session bus can be reached, points the bus libraries at an
// address that fails at once: each library that asks for the bus (the
// accessibility bridge, the credential store, notifications) would otherwise
// first try to start one and wait for that to fail. Call before any thread
// starts.
void failSessionBusAtOnceWhereUnreachable();

} // namespace host
