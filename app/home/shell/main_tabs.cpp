/*
 * Derives the tab list from the role and turns an index into a key, and a key into a title or page
 * name. An index has meaning only together with its list: 0 is "dashboard" for an Admin but
 * "contacts" for a Partner.
 */
#include "app/home/shell/main_tabs.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace main_tabs {

QStringList enabledTabs(UserRole role)
{
    QStringList tabs;
    // The same rule as AccessController::canViewDashboard.
    if (role != UserRole::partner)
        tabs.append(kDashboard);
    tabs << kContacts << kTasks << kLeads << kDeals;
    return tabs;
}

int clampedIndex(int index, const QStringList &tabs)
{
    if (tabs.isEmpty())
        return 0;
    // A Partner has four tabs, so index 4 becomes 3, "deals", and -1 becomes 0. The empty list
    // returned earlier, since std::clamp needs an upper bound not below the lower one.
    return std::clamp(index, 0, int(tabs.size()) - 1);
}

QString tabKeyAt(int index, const QStringList &tabs)
{
    return tabs.isEmpty() ? kContacts : tabs.at(clampedIndex(index, tabs));
}

QString tabTitle(const QString &key)
{
    if (key == kDashboard)
        return u"Dashboard"_s;
    if (key == kTasks)
        return u"Task"_s;
    if (key == kLeads)
        return u"Leads"_s;
    if (key == kDeals)
        return u"Deals Management"_s;
    return u"Contacts"_s;
}

QString tabPageId(const QString &key)
{
    if (key == kDashboard)
        return u"DashboardScreenDesktop"_s;
    if (key == kTasks)
        return u"TasksScreenDesktop"_s;
    if (key == kLeads)
        return u"LeadsScreenDesktop"_s;
    if (key == kDeals)
        return u"DealsScreenDesktop"_s;
    return u"ContactsScreenDesktop"_s;
}

} // namespace main_tabs
