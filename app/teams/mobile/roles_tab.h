#pragma once

// The small-screen roles: the "Roles" tab of "/teams" (a searchable, paged
// list with multi-select and bulk delete) and "/role-detail", one role's
// name over its read-only permission table.

#include "app/teams/roles_controller.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>

class AppSmartRefresh;
class InlineSearchBar;
class SmallSelectionBar;
class QStackedLayout;
class QVBoxLayout;

class RolesTab : public QWidget
{
    Q_OBJECT
public:
    explicit RolesTab(QWidget *parent = nullptr);

    // "placeholder", "empty" or "list".
    QString shownState() const { return m_state; }
    SmallSelectionBar *selectionBar() const { return m_selection; }
    bool showsSearch() const;
    // What a row's tap and long press do.
    void tapRole(qint64 id);
    void longPressRole(qint64 id);
    QCoro::Task<void> deleteSelected();

private:
    void rebuild();

    RolesController &m_ctrl;
    InlineSearchBar *m_search = nullptr;
    SmallSelectionBar *m_selection = nullptr;
    QWidget *m_count = nullptr;
    QVBoxLayout *m_list = nullptr;
    AppSmartRefresh *m_smart = nullptr;
    QString m_state;
};

// The read-only permission table: a tinted header row and one row per model
// name, a filled blue tick where the grid holds the action.
class RolePermissionTable : public QWidget
{
    Q_OBJECT
public:
    explicit RolePermissionTable(const QMap<QString, PermissionRow> &grid, QWidget *parent = nullptr);
    int tickCount() const { return m_ticks; }

private:
    int m_ticks = 0;
};

class RoleDetailScreen : public QWidget
{
    Q_OBJECT
public:
    explicit RoleDetailScreen(const QVariantMap &arguments, QWidget *parent = nullptr);

    // "placeholder", "error", "missing" or "role".
    QString shownState() const { return m_state; }
    RolePermissionTable *table() const { return m_table; }
    // The app bar's "Edit": the editor for the role's id.
    void edit();

private:
    void rebuild();

    RolesController &m_ctrl;
    QVariantMap m_arguments;
    QVBoxLayout *m_body = nullptr;
    RolePermissionTable *m_table = nullptr;
    QString m_state;
};
