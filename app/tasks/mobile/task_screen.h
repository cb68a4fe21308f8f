#pragma once

// The small-screen task list ("/tasks"): four status tabs, each a page of
// its own (search, the quick-add row, the applied-filter chips, the task
// cards with pull-to-refresh and load-more), swiped or tapped between, and a
// selection mode with bulk delete. All state is in the shared TaskController.

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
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
class QScrollArea;
class QVBoxLayout;
class SmallSelectionBar;
class SwipeTabView;
class TaskController;
class TaskListTile;

// The time between `due` and `now` as the card shows it: "… ago" for a
// past due date, "in …" for a future one.
QString relativeDueText(const QDateTime &due, const QDateTime &now);

// The "‹" of a small task page's bar: a flat button that goes back.
QPushButton *taskBackButton(QWidget *parent);

// The ids of a tab's tasks, in list order: every task for "all", else
// those whose status, in any case, is the tab's.
class TaskListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    TaskListModel(TaskController &controller, QString status, QObject *parent = nullptr);
    void reload();
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    qint64 taskIdAt(int row) const;

private:
    QPointer<TaskController> m_controller;
    QString m_status;
    QList<qint64> m_ids;
};

class TaskScreen;

// One status tab of the list, a page of its own with its own scroll: the
// selection bar or the floating search and the quick-add row, the applied
// filters' chips, the count and the cards of the tab's tasks, with pull to
// refresh and load more.
class TaskTabContent : public QWidget
{
    Q_OBJECT
public:
    // `onDelete` is the selection bar's Delete.
    TaskTabContent(TaskScreen &screen, TaskController &ctrl, QString status, std::function<void()> onDelete,
                   QWidget *parent = nullptr);

    const QString &status() const { return m_status; }
    TaskListModel *listModel() const { return m_model; }
    QList<TaskListTile *> tiles() const;
    InlineTaskQuickAdd *quickAddRow() const { return m_quickRow; }
    SmallSelectionBar *selectionBar() const { return m_selectionBar; }
    AppSmartRefresh *smartRefresh() const { return m_smart; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *placeholder() const { return m_placeholder; }
    EmptyStateWidget *emptyState() const { return m_empty; }
    DtLoadErrorPanel *loadErrorPanel() const { return m_failed; }
    FloatingHeader *searchHeader() const { return m_searchHeader; }
    TaskFilterChipsRow *chipsRow() const { return m_chips; }
    int tilesMade() const { return m_tilesMade; }

private:
    void refresh();
    void rebuildList();
    // The search, quick-add and selection bar for the picking state, and
    // each card's look, without making a card anew.
    void followSelection();

    TaskScreen &m_screen;
    QPointer<TaskController> m_ctrl;
    QString m_status;
    TaskListModel *m_model = nullptr;
    QScrollArea *m_scroll = nullptr;
    AppSmartRefresh *m_smart = nullptr;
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

// The screen: the app bar, the four tabs' labels and their pages, which can
// also be swiped; a tap or a swipe that comes to rest on a tab loads it.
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

    // Shows tab `index` (sliding there) and loads it.
    void selectTab(int index);
    QCoro::Task<void> deleteSelected();
    // A status or priority picked in a card's chip: the task changes in
    // place and the list reloads; picking the current value sends nothing.
    QCoro::Task<void> changeStatus(qint64 id, QString status);
    QCoro::Task<void> changePriority(qint64 id, QString priority);
    void tap(qint64 id);
    void longPress(qint64 id);

    SwipeTabView *tabViews() const { return m_views; }
    // The page of each tab, and the one shown.
    TaskTabContent *tabContent(int index) const { return m_pages.value(index); }
    TaskTabContent *currentTab() const;
    // The shown tab's parts.
    TaskListModel *listModel() const { return currentTab()->listModel(); }
    QList<TaskListTile *> tiles() const { return currentTab()->tiles(); }
    InlineTaskQuickAdd *quickAddRow() const { return currentTab()->quickAddRow(); }
    QLineEdit *quickAdd() const;
    QAbstractButton *quickAddConfirm() const;
    QPushButton *deleteButton() const;
    AppSmartRefresh *smartRefresh() const { return currentTab()->smartRefresh(); }
    // The placeholder tiles, or null when none show.
    QWidget *placeholder() const { return currentTab()->placeholder(); }
    // The empty state, or null when none shows.
    EmptyStateWidget *emptyState() const { return currentTab()->emptyState(); }
    // Shown in the list's place while a failed load left no task.
    DtLoadErrorPanel *loadErrorPanel() const { return currentTab()->loadErrorPanel(); }
    FloatingHeader *searchHeader() const { return currentTab()->searchHeader(); }
    TaskFilterChipsRow *chipsRow() const { return currentTab()->chipsRow(); }
    // How many cards the shown tab made since the screen opened (a card is
    // kept while its task reads the same).
    int tilesMade() const { return currentTab()->tilesMade(); }

private:
    // The controller's tab, the saved index and the load for tab `index`.
    void applyTab(int index);
    void followTabs();
    QCoro::Task<void> changeField(qint64 id, std::optional<QString> status, std::optional<QString> priority);

    QPointer<TaskController> m_ctrl;
    QList<QPushButton *> m_tabs;
    QWidget *m_tabBar = nullptr;
    SwipeTabView *m_views = nullptr;
    QList<TaskTabContent *> m_pages;
};
