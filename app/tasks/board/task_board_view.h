#pragma once

// The board body: every group of the task board as rows of one table view
// over one model. A group is a header row and, when expanded, its column
// header, its "Add Task" row (or the open composer) and one row per task
// with its subtask composer and subtask rows under it. Cells are painted by
// the delegate; only the one open composer is a widget of its own.

#include "app/tasks/board/task_board_groups.h"

#include <QAbstractTableModel>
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
};

} // namespace task_board

class TaskBoardModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TaskBoardModel(TaskController &controller, QObject *parent = nullptr);

    // Rebuilds the rows from the controller's tasks.
    void rebuild(const QString &groupBy, const QSet<QString> &expanded);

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
    std::optional<qint64> m_notesPopupTask;
};

class TaskBoardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TaskBoardDelegate(TaskController &controller, TaskBoardModel &model, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setHoverRow(int row) { m_hoverRow = row; }

private:
    void paintGroupHeader(QPainter *p, const QRect &r, const task_board::BoardRow &row) const;
    void paintTaskCell(QPainter *p, const QRect &r, int column, const task_board::BoardRow &row) const;

    TaskController &m_controller;
    TaskBoardModel &m_model;
    int m_hoverRow = -1;
};

class TaskBoardView : public QTableView
{
    Q_OBJECT
public:
    TaskBoardView(TaskController &controller, QWidget *parent = nullptr);

    TaskBoardModel *boardModel() const { return m_model; }
    void rebuild(const QString &groupBy, const QSet<QString> &expanded);
    // Where a cell is on screen (the row actions anchor their menus there).
    QRect cellRect(int row, int column) const;
    void setNotesPopupTask(std::optional<qint64> taskId);

    // What a click on a row does; the page fills these in.
    std::function<void(const QString &groupKey)> onToggleGroup;
    std::function<void(int row, int column, QPoint local)> onCellClicked;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applyLayout();

    TaskController &m_controller;
    TaskBoardModel *m_model;
    TaskBoardDelegate *m_delegate;
    bool m_resizing = false;
    int m_resizeStartX = 0;
    double m_resizeStartWidth = 0;
};
