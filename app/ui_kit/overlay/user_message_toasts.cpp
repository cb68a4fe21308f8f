/*
 * Routes the core's messages to widgets. installUserMessageToasts registers a toast sink and a bar
 * sink with UserMessages, and tellUser goes through that same core path once a main window is set,
 * or draws a toast directly over its context before that.
 */
#include "app/ui_kit/overlay/user_message_toasts.h"

#include "app/ui_kit/overlay/message_bar.h"

#include <QPointer>

ToastType toastTypeFor(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Success: return ToastType::success;
    case MessageKind::Failed: return ToastType::failed;
    case MessageKind::Warning: return ToastType::warning;
    }
    return ToastType::warning;
}

void tellUser(QWidget *context, const QString &text, MessageKind kind)
{
    // A null context also takes the core path, since there is no widget to place a toast over.
    if (DesktopToasts::mainWindow() || !context) {
        UserMessages::show(text, kind);
        return;
    }
    customSnackBar(context, text, toastTypeFor(kind));
}

void installUserMessageToasts(QWidget *mainWindow)
{
    DesktopToasts::setMainWindow(mainWindow);
    UserMessages::setSink([](const QString &text, MessageKind kind) { customSnackBar(text, toastTypeFor(kind)); });
    // A bar shows in the window of the widget that asked, else the main one.
    UserMessages::setBarSink([](const QString &text, int msecs, QWidget *context) {
        showMessageBar(context && context->window() ? context : DesktopToasts::mainWindow(), text, msecs);
    });
}
