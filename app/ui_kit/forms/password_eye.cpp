/*
 * Hides a password field's text and adds an eye action that flips it; showEye takes the same flag
 * as the echo mode, so picture and text agree.
 */
#include "app/ui_kit/forms/password_eye.h"

#include "app/ui_kit/widgets/app_icon.h"

#include <QAction>
#include <QColor>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

void showEye(QAction *eye, bool hidden)
{
    app_icon::setIcon(eye, hidden ? u"eye_off_line"_s : u"eye_line"_s, 20, QColor(0x64, 0x74, 0x8B));
    eye->setToolTip(hidden ? u"Show password"_s : u"Hide password"_s);
}

} // namespace

QAction *addPasswordEye(QLineEdit *password)
{
    password->setEchoMode(QLineEdit::Password);
    auto *eye = password->addAction(QIcon(), QLineEdit::TrailingPosition);
    eye->setObjectName(u"passwordEye"_s);
    showEye(eye, true);
    QObject::connect(eye, &QAction::triggered, password, [password, eye] {
        // The new state comes from the field's own echo mode: Normal makes `hidden` true, so this
        // click hides again.
        const bool hidden = password->echoMode() != QLineEdit::Password;
        password->setEchoMode(hidden ? QLineEdit::Password : QLineEdit::Normal);
        showEye(eye, hidden);
    });
    return eye;
}
