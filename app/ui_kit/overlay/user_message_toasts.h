#pragma once
#include "app/core/user_messages.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

class QWidget;

// The toast kind of each of the core's message kinds, one to one.
ToastType toastTypeFor(MessageKind kind);

// Shows the core's user messages (UserMessages::show) as toasts in
// `mainWindow`, which also becomes DesktopToasts' main window. Called once at
// start-up, after the window exists.
void installUserMessageToasts(QWidget *mainWindow);

// Tells the user `text` as a core message once a main window is known (so it
// shows there, through UserMessages: the page that asked may be gone by
// now), else as a toast over `context`.
void tellUser(QWidget *context, const QString &text, MessageKind kind);
