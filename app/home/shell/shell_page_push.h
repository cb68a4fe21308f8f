#pragma once

// Opening a desktop page on the shell's page stack.

#include <QString>
#include <QVariantMap>

// A new page built by ShellPages under `pageId`, pushed on the registered
// DesktopNavController under `title`; false (and nothing built) when none
// is registered.
bool pushShellPage(const QString &pageId, const QString &title, const QVariantMap &args = {});
