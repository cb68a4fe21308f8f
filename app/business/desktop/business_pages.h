#pragma once

// Opening the desktop business pages on the page stack by their registry
// names; nothing happens without a DesktopNavController.

#include <QString>
#include <QVariantMap>

namespace BusinessPages {
inline const QString business = QStringLiteral("BusinessScreenDesktop");
inline const QString profile = QStringLiteral("BusinessProfileScreenDesktop");
inline const QString addBusiness = QStringLiteral("AddBusinessScreenDesktop");

bool push(const QString &pageId, const QString &title, const QVariantMap &args = {});
void openProfile(qint64 id, const QString &name);
void openAddBusiness();
// Pops the top page when it can be popped, else goes back on the router.
void close();
} // namespace BusinessPages
