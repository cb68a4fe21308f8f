#pragma once

// The home tabs of the desktop shell: fixed keys in a fixed order, the
// dashboard only for the roles that may view it. BottomNavController's index
// is a position in this list.

#include "app/auth/access/user_role.h"

#include <QString>
#include <QStringList>

namespace main_tabs {

inline const QString kDashboard = QStringLiteral("dashboard");
inline const QString kContacts = QStringLiteral("contacts");
inline const QString kTasks = QStringLiteral("tasks");
inline const QString kLeads = QStringLiteral("leads");
inline const QString kDeals = QStringLiteral("deals");

// "dashboard" (Master Admin, Admin, Sub-Admin), then "contacts", "tasks",
// "leads", "deals".
QStringList enabledTabs(UserRole role);

// The index clamped to the list: every reader (the page shown, its title,
// the highlighted entry) takes the same tab, so an index past the end means
// the last tab everywhere.
int clampedIndex(int index, const QStringList &tabs);
QString tabKeyAt(int index, const QStringList &tabs);

// "Dashboard", "Contacts", "Task", "Leads", "Deals Management"; any other
// key "Contacts".
QString tabTitle(const QString &key);

// The class name of the page a tab shows; any other key the contacts page.
QString tabPageId(const QString &key);

// The position of `key` in the list, or -1.
inline int indexOf(const QString &key, const QStringList &tabs) { return int(tabs.indexOf(key)); }

} // namespace main_tabs
