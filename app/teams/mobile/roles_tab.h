#pragma once

// The small-screen roles: the "Roles" tab of "/teams" (a searchable, paged
// list with multi-select and bulk delete) and "/role-detail", one role's
// name over its read-only permission table.

#include "app/teams/roles_controller.h"

#include <QCheckBox>
#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class AppSmartRefresh;
class FloatingHeader;
class InlineSearchBar;
class SmallSelectionBar;
class QStackedLayout;
class QVBoxLayout;

class RolesTab : public QWidget
{
    Q_OBJECT
public:
    explicit RolesTab(QWidget *parent = nullptr);

    // "placeholder", "error", "empty" or "list".
    QString shownState() const { return m_state; }
    SmallSelectionBar *selectionBar() const { return m_selection; }
    bool showsSearch() const;
    FloatingHeader *searchHeader() const { return m_header; }
    // What a row's tap and long press do.
    void tapRole(qint64 id);
    void longPressRole(qint64 id);
    QCoro::Task<void> deleteSelected();

private:
    void rebuild();

    RolesController &m_ctrl;
    InlineSearchBar *m_search = nullptr;
    FloatingHeader *m_header = nullptr;
    SmallSelectionBar *m_selection = nullptr;
    QWidget *m_count = nullptr;
    QVBoxLayout *m_list = nullptr;
    AppSmartRefresh *m_smart = nullptr;
    QString m_state;
};

// One cell of a permission table, 20 across: a filled blue circle with a
// white tick when on, an empty grey ring at half opacity when off. The
// editor's cells are clicked; the read-only table's take no clicks.
class RoleTickBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit RoleTickBox(bool on = false, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

// The permission table: a tinted header row and one row per model name, a
// filled blue tick where the grid holds the action. Read-only, or, given
// `onToggle`, a table whose cells the user ticks (the editor's).
class RolePermissionTable : public QWidget
{
    Q_OBJECT
public:
    using Toggle = std::function<void(const QString &model, const QString &action)>;
    explicit RolePermissionTable(const QMap<QString, PermissionRow> &grid, Toggle onToggle = {},
                                 QWidget *parent = nullptr);
    int tickCount() const;
    RoleTickBox *tick(const QString &model, const QString &action) const;
    // Marks the cells as `grid` holds them, in place.
    void setTicks(const QMap<QString, PermissionRow> &grid);

private:
    QMap<QString, RoleTickBox *> m_cells;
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
