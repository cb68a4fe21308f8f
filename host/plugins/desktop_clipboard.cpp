/*
 * Passes text straight to and from the system clipboard; without text there, reading gives an
 * empty string.
 */
#include "host/plugins/desktop_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace host {

void DesktopClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString DesktopClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

} // namespace host
