#pragma once

// The desktop task board: header with "Add New", the toolbar (search,
// refresh, filter, collapse or expand all, group by), the applied-filter
// chips and the board of groups. Everything it shows comes from the shared
// TaskController; the page keeps only its grouping, the expanded groups and
// its search text.

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include "app/ui_kit/widgets/anchored_popup.h"
class DtAppliedFiltersBar;
class DtListShimmer;
class DtLoadErrorPanel;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TaskBoardView;
class TaskController;
class TaskInlineComposer;
struct Task;

class TasksScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("TasksScreenDesktop");

    explicit TasksScreenDesktop(QWidget *parent = nullptr);
    ~TasksScreenDesktop() override;

    const QString &groupBy() const { return m_groupBy; }
    const QSet<QString> &expandedGroups() const { return m_expanded; }
    void setGroupBy(const QString &key);
    void toggleGroup(const QString &key);
    // Collapses every group when all are expanded, else expands them all.
    void toggleAll();
    QString toggleAllLabel() const;

    TaskBoardView *board() const { return m_board; }
    QWidget *composer() const;
    QToolButton *groupByButton() const { return m_groupButton; }
    // The status or priority menu a row's cell has open (null when none).
    AnchoredPopup *optionMenu() const { return m_optionMenu; }
    QPushButton *toggleAllButton() const { return m_toggleAll; }
    DtAppliedFiltersBar *chipsBar() const { return m_chips; }
    // The notes popup shown over the board, or null.
    QWidget *notesPopup() const { return m_notesPopup; }
    bool showsPlaceholder() const;
    // The failed-load panel while the last task load failed, else null.
    DtLoadErrorPanel *loadErrorPanel() const;

    // What a click on a cell does (the view calls it; tests too).
    void activateCell(int row, int column, QPoint local = {});
    // Status or priority chosen in a row's menu: sent first, shown after a 2xx.
    QCoro::Task<void> changeStatus(qint64 taskId, QString value);
    QCoro::Task<void> changePriority(qint64 taskId, QString value);
    QCoro::Task<void> confirmAndDelete(qint64 taskId);
    void openNewTask();
    void openTask(const Task &task);

private:
    void scheduleRebuild();
    void rebuild();
    void placeComposer();
    // Shows the popup of `task`'s notes under its cell, or hides it when it
    // is the one shown.
    void showNotesPopup(const Task &task, const QRect &cell);
    void hideNotesPopup();
    void openGroupByMenu();
    void openOptionMenu(int row, int column);

    TaskController *m_ctrl = nullptr;
    platform::RxString m_searchText;
    QString m_groupBy = QStringLiteral("status");
    QSet<QString> m_expanded;
    bool m_rebuildPending = false;
    bool m_boardShown = false; // the board has shown its rows once

    TaskBoardView *m_board = nullptr;
    DtListShimmer *m_shimmer = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QStackedWidget *m_body = nullptr;
    DtAppliedFiltersBar *m_chips = nullptr;
    QToolButton *m_groupButton = nullptr;
    QPointer<AnchoredPopup> m_optionMenu;
    QPushButton *m_toggleAll = nullptr;
    QPointer<TaskInlineComposer> m_composer;
    QString m_composerKey;
    bool m_composerShown = false;
    QPointer<QWidget> m_notesPopup;
};
