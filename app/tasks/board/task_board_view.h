#pragma once

// The board body: every group of the task board as rows of one table view
// over one model. A group is a header row and, when expanded, its column
// header, its "Add Task" row (or the open composer) and one row per task
// with its subtask composer and subtask rows under it. Cells are painted by
// the delegate; only the one open composer is a widget of its own, which
// the page makes once and the view lays over the composer's row.
//
// A change of the controller's list updates the rows by key: a row whose
// task and place are unchanged is left alone, a changed one is redrawn, new
// ones are inserted and gone ones removed, so a change to one task costs
// one row and the scroll position stays where the user left it.

#include "app/tasks/board/task_board_groups.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <optional>

class TaskController;

namespace task_board {

enum Column { Title, Status, Assigned, Tags, Associated, Due, Reminder, Priority, Notes, Actions, ColumnCount };
// The fixed widths of the columns after the title.
int columnWidth(int column, double titleWidth);
QString columnLabel(int column);
// Whether the column's header shows the up-down glyph (decoration: no header sorts).
bool showsSortGlyph(int column);

enum class RowKind { GroupHeader, ColumnHeader, AddTask, Composer, TaskRow, SubtaskComposer };

struct BoardRow {
    RowKind kind = RowKind::TaskRow;
    int group = 0;
    Task task;             // task rows; the parent for a subtask composer
    bool isSubtask = false;
    int stripe = 0;        // the top-level task's index in its group
    // A group header: the group is expanded. A top-level task row: its
    // subtask composer is open.
    bool open = false;
};

// Where the chips of `names` stand in a cell `width` wide (from its top
// left) and on how many lines.
struct TagChipLayout {
    QList<QRect> rects;
    int lines = 0;
};
TagChipLayout tagChipRects(const QStringList &names, const QFontMetrics &metrics, int width);

// What identifies a row across updates ("t:<id>" for a task, "g:<key>" for
// a group header …).
QString boardRowKey(const BoardRow &row, const QList<TaskGroup> &groups);
// Whether two rows of the same key draw the same.
bool boardRowsDrawSame(const BoardRow &a, const BoardRow &b, const QList<TaskGroup> &groupsA,
                       const QList<TaskGroup> &groupsB);

} // namespace task_board

class TaskBoardModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TaskBoardModel(TaskController &controller, QObject *parent = nullptr);

    // Brings the rows up to the controller's tasks: inserts, removes and
    // redraws only the rows that differ.
    void rebuild(const QString &groupBy, const QSet<QString> &expanded);
    // The row of the open composer (group or subtask), or -1.
    int composerRow() const { return m_composerRow; }
    // How many rows the last rebuild inserted, removed and redrew.
    struct Changes {
        int inserted = 0;
        int removed = 0;
        int redrawn = 0;
    };
    const Changes &lastChanges() const { return m_lastChanges; }

    const QList<TaskGroup> &groups() const { return m_groups; }
    const task_board::BoardRow &row(int index) const { return m_rows.at(index); }
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The shown text of a cell (tests and accessibility).
    QString cellText(int row, int column) const;
    // The task whose notes popup is shown: its notes link reads "View less".
    void setNotesPopupTask(std::optional<qint64> taskId);
    // The link after a task row's notes preview: "Read more" for long notes,
    // "View less" while their popup is shown, else empty.
    QString notesLink(int row) const;

private:
    TaskController &m_controller;
    QList<TaskGroup> m_groups;
    QSet<QString> m_expanded;
    QList<task_board::BoardRow> m_rows;
    QStringList m_rowKeys; // each shown row's key, in order
    std::optional<qint64> m_notesPopupTask;
    int m_composerRow = -1;
    Changes m_lastChanges;
    // The option lists the rows were drawn with: a change redraws them all.
    QList<DropdownOptionModel> m_drawnStatuses, m_drawnTypes, m_drawnPriorities;
};

class TaskBoardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TaskBoardDelegate(TaskController &controller, TaskBoardModel &model, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setHoverRow(int row) { m_hoverRow = row; }
    void setTurns(std::function<qreal(const task_board::BoardRow &)> turns) { m_turns = std::move(turns); }

private:
    void paintGroupHeader(QPainter *p, const QRect &r, const task_board::BoardRow &row) const;
    void paintTaskCell(QPainter *p, const QRect &r, int column, const task_board::BoardRow &row) const;

    TaskController &m_controller;
    TaskBoardModel &m_model;
    int m_hoverRow = -1;
    std::function<qreal(const task_board::BoardRow &)> m_turns;
};

class TaskBoardView : public QTableView
{
    Q_OBJECT
public:
    TaskBoardView(TaskController &controller, QWidget *parent = nullptr);

    TaskBoardModel *boardModel() const { return m_model; }
    void rebuild(const QString &groupBy, const QSet<QString> &expanded);
    // The open composer, laid over its row while the row is shown (hidden
    // while its group is collapsed). The view takes it as a child of its
    // viewport; the page decides when it is made and when it goes.
    void setComposer(QWidget *composer);
    void placeComposer();
    // How far a top-level row's chevron is turned (0 closed, 90 open); it
    // turns a quarter in 150 ms when the row's subtask composer opens or
    // closes.
    qreal chevronTurn(const task_board::BoardRow &row) const;
    // The height of a task row: its tags wrap in their cell.
    static int taskRowHeight(const Task &task);
    // Where a cell is on screen (the row actions anchor their menus there).
    QRect cellRect(int row, int column) const;
    void setNotesPopupTask(std::optional<qint64> taskId);

    // What a click on a row does; the page fills these in.
    std::function<void(const QString &groupKey)> onToggleGroup;
    std::function<void(int row, int column, QPoint local)> onCellClicked;

protected:
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applyColumnWidths();
    void layoutRows(int first, int last);
    void followChevrons();

    TaskController &m_controller;
    TaskBoardModel *m_model;
    TaskBoardDelegate *m_delegate;
    QPointer<QWidget> m_composer;
    std::optional<qint64> m_openChevron;
    QHash<qint64, qreal> m_turns;
    bool m_resizing = false;
    int m_resizeStartX = 0;
    double m_resizeStartWidth = 0;
};
