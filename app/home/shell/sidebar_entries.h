#pragma once

// What the desktop sidebar lists for each role, in order, and when an entry
// is highlighted. Pure data: the sidebar widgets draw it and run the clicks.

#include "app/auth/access/user_role.h"
#include "app/core/route_bindings.h"

#include <QList>
#include <QString>

struct SidebarEntry
{
    enum class Kind {
        Tab,           // selects a home tab
        Page,          // replaces the page stack with a feature page
        WorkflowGroup, // the expandable workflow group (its children are pages)
        DeleteData,    // the destructive "Delete Data" confirmation
    };

    Kind kind = Kind::Page;
    QString label;
    QString icon; // asset path, "assets/svg/…"
    QString tabKey;   // Tab
    QString routeKey; // Page: the key that marks the entry active
    QString pageId;   // Page: the class name of the page it opens
    QString title;    // Page: the top bar's title
    // Page: what is registered before the page is built, and a core binding
    // run first (empty for none).
    QList<BindingStep> preparation;
    QString binding;
    QList<SidebarEntry> children; // WorkflowGroup: "All Workflow", "Chat"
};

struct SidebarSection
{
    QString title; // empty for the entries above the sections
    QList<SidebarEntry> entries;
};

namespace sidebar {

inline const QString kWorkflowListKey = QStringLiteral("workflow_list");
inline const QString kWorkflowChatKey = QStringLiteral("workflow_chat");

// The sections of the role, each with its entries in order. The first
// section has no title (the Dashboard entry, or no entry at all). Sections
// without entries are kept; the sidebar draws nothing for them.
QList<SidebarSection> sectionsFor(UserRole role);

// The entries of every section in order, the workflow group as one entry.
QList<SidebarEntry> entriesFor(UserRole role);

// A page entry is active when the route key is its own; a tab entry when no
// page entry is active (empty route key) and its tab is the current one; the
// destructive entry never.
bool isActive(const SidebarEntry &entry, const QString &routeKey, const QString &currentTabKey);

// The workflow group's header is drawn active while the list or the chat is open.
bool isWorkflowRoute(const QString &routeKey);

} // namespace sidebar
