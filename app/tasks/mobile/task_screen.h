#pragma once

// The small-screen task list ("/tasks"): status tabs, search, the quick-add
// row, the applied-filter chips, the task cards with pull-to-refresh and
// load-more, and a selection mode with bulk delete. All state is in the
// shared TaskController.

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class AppSmartRefresh;
class DtLoadErrorPanel;
class EmptyStateWidget;
class FloatingHeader;
class TaskFilterChipsRow;
class InlineTaskQuickAdd;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class SmallSelectionBar;
class TaskController;
class TaskListTile;

// The time between `due` and `now` as the card shows it: "… ago" for a
// past due date, "in …" for a future one.
QString relativeDueText(const QDateTime &due, const QDateTime &now);

// The "‹" of a small task page's bar: a flat button that goes back.
QPushButton *taskBackButton(QWidget *parent);

// The ids of the tab's tasks, in list order: every task for "all", else
// those whose status, in any case, is the tab's.
class TaskListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TaskListModel(TaskController &controller, QObject *parent = nullptr);
    void reload();
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    qint64 taskIdAt(int row) const;

private:
    QPointer<TaskController> m_controller;
    QList<qint64> m_ids;
};

class TaskScreen : public QWidget
{
    Q_OBJECT
public:
    static inline const QStringList kTabLabels{QStringLiteral("All"), QStringLiteral("Todo"),
                                               QStringLiteral("In-Progress"), QStringLiteral("Completed")};
    static inline const QStringList kTabValues{QStringLiteral("all"), QStringLiteral("to-do"),
                                               QStringLiteral("in_progress"), QStringLiteral("completed")};
    // Placeholder tiles while the first page loads.
    static constexpr int kPlaceholderTiles = 8;

    explicit TaskScreen(QWidget *parent = nullptr);

    void selectTab(int index);
    QCoro::Task<void> deleteSelected();
    // A status or priority picked in a card's chip: the task changes in
    // place and the list reloads; picking the current value sends nothing.
    QCoro::Task<void> changeStatus(qint64 id, QString status);
    QCoro::Task<void> changePriority(qint64 id, QString priority);
    void tap(qint64 id);
    void longPress(qint64 id);

    TaskListModel *listModel() const { return m_model; }
    QList<TaskListTile *> tiles() const;
    InlineTaskQuickAdd *quickAddRow() const { return m_quickRow; }
    QLineEdit *quickAdd() const;
    QAbstractButton *quickAddConfirm() const;
    QPushButton *deleteButton() const;
    AppSmartRefresh *smartRefresh() const { return m_smart; }
    // The placeholder tiles, or null when none show.
    QWidget *placeholder() const { return m_placeholder; }
    // The empty state, or null when none shows.
    EmptyStateWidget *emptyState() const { return m_empty; }
    // Shown in the list's place while a failed load left no task.
    DtLoadErrorPanel *loadErrorPanel() const { return m_failed; }
    FloatingHeader *searchHeader() const { return m_searchHeader; }
    TaskFilterChipsRow *chipsRow() const { return m_chips; }
    // How many cards were made since the screen opened (a card is kept
    // while its task reads the same).
    int tilesMade() const { return m_tilesMade; }

private:
    void refresh();
    void rebuildList();
    // The tab bar, search, quick-add and selection bar for the picking
    // state, and each card's look, without making a card anew.
    void followSelection();
    QCoro::Task<void> changeField(qint64 id, std::optional<QString> status, std::optional<QString> priority);
    // The first page again or the next one; the indicator ends as it went.

    QPointer<TaskController> m_ctrl;
    TaskListModel *m_model = nullptr;
    AppSmartRefresh *m_smart = nullptr;
    QList<QPushButton *> m_tabs;
    QWidget *m_tabBar = nullptr;
    QWidget *m_search = nullptr;
    FloatingHeader *m_searchHeader = nullptr;
    TaskFilterChipsRow *m_chips = nullptr;
    QHash<qint64, TaskListTile *> m_tiles;
    int m_tilesMade = 0;
    InlineTaskQuickAdd *m_quickRow = nullptr;
    SmallSelectionBar *m_selectionBar = nullptr;
    QLabel *m_count = nullptr;
    QVBoxLayout *m_list = nullptr;
    QWidget *m_placeholder = nullptr;
    EmptyStateWidget *m_empty = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
};
