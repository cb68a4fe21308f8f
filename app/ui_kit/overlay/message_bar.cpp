/*
 * Builds a word-wrapping label 288 to 568 pixels wide and hands it to the window's overlay host as
 * a bottom-left toast.
 */
#include "app/ui_kit/overlay/message_bar.h"

#include "platform/overlay/overlay_host.h"

#include <QLabel>

void showMessageBar(QWidget *context, const QString &text, int msecs)
{
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    if (!host)
        return;
    auto *bar = new QLabel;
    bar->setObjectName(QStringLiteral("messageBar"));
    // With plain text, characters such as "<" in the message are shown literally, not read as
    // markup.
    bar->setTextFormat(Qt::PlainText);
    bar->setText(text);
    bar->setMinimumWidth(288);
    bar->setMaximumWidth(568);
    bar->setWordWrap(true);
    bar->setStyleSheet(QStringLiteral("QLabel#messageBar{background:#323232;color:#FFFFFF;font-size:14px;"
                                      "padding:14px 16px;border-radius:4px;}"));
    bar->adjustSize();
    host->showToast(bar, msecs, Qt::BottomLeftCorner);
}
