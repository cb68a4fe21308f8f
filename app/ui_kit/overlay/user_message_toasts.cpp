#include "app/ui_kit/overlay/user_message_toasts.h"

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
}
