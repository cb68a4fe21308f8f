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

void installUserMessageToasts(QWidget *mainWindow)
{
    DesktopToasts::setMainWindow(mainWindow);
    UserMessages::setSink([](const QString &text, MessageKind kind) { customSnackBar(text, toastTypeFor(kind)); });
}
