#pragma once

#include <QString>

// Style sheets of the shell's push buttons. Each is complete: the
// application's default push-button look (a blue fill, large padding and
// font, a blue pressed state) never shows through.
namespace shell_style {

struct ButtonLook
{
    QString text = QStringLiteral("#2196F3");
    QString background = QStringLiteral("transparent");
    QString border = QStringLiteral("none");
    QString hover = QStringLiteral("#F1F5F9");
    QString pressed = QStringLiteral("#E2E8F0");
    int radius = 8;
    int fontSize = 14;
    int fontWeight = 500;
    QString padding = QStringLiteral("0px 12px");
    QString disabledText = QStringLiteral("#94A3B8");
    QString disabledBorder = QStringLiteral("#E2E8F0");
};

QString button(const ButtonLook &look);

// A round icon button of `size` without a label.
QString iconButton(int size, const QString &border = QStringLiteral("none"),
                   const QString &background = QStringLiteral("transparent"));

} // namespace shell_style
