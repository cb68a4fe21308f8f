#include "app/tasks/board/task_board_view.h"

#include "app/lists/table/dt_style.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/tasks/task_controller.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;
using namespace task_board;
using namespace dt_style;

namespace task_board {

int columnWidth(int column, double titleWidth)
{
    static const int widths[] = {0, 130, 150, 200, 140, 150, 140, 130, 180, 70};
    return column == Title ? int(titleWidth) : widths[column];
}

bool showsSortGlyph(int column)
{
    // Decoration only: no header sorts.
    return column != Tags && column != Reminder && column != Actions;
}

QString columnLabel(int column)
{
    static const char *labels[] = {"Task Title", "Status", "Assigned To", "Tags", "Associated With",
                                   "Due Date", "Reminder", "Priority", "Notes", "Actions"};
    return QString::fromLatin1(labels[column]);
}

} // namespace task_board

// ---- Model ---------------------------------------------------------------------

TaskBoardModel::TaskBoardModel(TaskController &controller, QObject *parent)
    : QAbstractTableModel(parent), m_controller(controller)
{
}

void TaskBoardModel::rebuild(const QString &groupBy, const QSet<QString> &expanded)
{
    beginResetModel();
    m_expanded = expanded;
    m_groups = buildGroups(groupBy, m_controller.topLevelTasks(), m_controller.taskStatusOptions(),
                           m_controller.taskTypeOptions(), m_controller.taskPriorityOptions());
    m_rows.clear();
    const std::optional<QString> composer = m_controller.openComposerKey();
    for (int g = 0; g < m_groups.size(); ++g) {
        const TaskGroup &group = m_groups.at(g);
        m_rows.append({RowKind::GroupHeader, g, {}, false, 0});
        if (!expanded.contains(group.key))
            continue;
        m_rows.append({RowKind::ColumnHeader, g, {}, false, 0});
        m_rows.append({composer == group.key ? RowKind::Composer : RowKind::AddTask, g, {}, false, 0});
        for (int t = 0; t < group.tasks.size(); ++t) {
            const Task &task = group.tasks.at(t);
            m_rows.append({RowKind::TaskRow, g, task, false, t});
            if (m_controller.isSubtaskComposerOpen(task.id))
                m_rows.append({RowKind::SubtaskComposer, g, task, false, t});
            for (const Task &sub : task.subtasks)
                m_rows.append({RowKind::TaskRow, g, sub, true, t});
        }
    }
    endResetModel();
}

int TaskBoardModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TaskBoardModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString TaskBoardModel::cellText(int rowIndex, int column) const
{
    const BoardRow &row = m_rows.at(rowIndex);
    switch (row.kind) {
    case RowKind::GroupHeader: {
        const TaskGroup &group = m_groups.at(row.group);
        return column == 0 ? group.label + u" ("_s + QString::number(group.tasks.size()) + u')' : QString();
    }
    case RowKind::ColumnHeader:
        return columnLabel(column);
    case RowKind::AddTask:
        return column == 0 ? u"Add Task"_s : QString();
    case RowKind::Composer:
    case RowKind::SubtaskComposer:
        return {};
    case RowKind::TaskRow:
        break;
    }
    const Task &task = row.task;
    switch (column) {
    case Title:
        return task.title.isEmpty() ? u"—"_s : task.title;
    case Status:
        return optionLabel(m_controller.taskStatusOptions(), task.status);
    case Assigned:
        return task.assignedToDetail && !task.assignedToDetail->name.isEmpty() ? task.assignedToDetail->name
                                                                                : u"Assign…"_s;
    case Tags: {
        QStringList names;
        for (const QJsonObject &tag : task.tags)
            names << tagName(tag);
        return names.isEmpty() ? u"Add tags"_s : names.join(u", "_s);
    }
    case Associated:
        return associatedText(task.associateWith);
    case Due: {
        const DueText due = dueText(task.dueDate);
        return due.time.isEmpty() ? due.date : due.date + u'\n' + due.time;
    }
    case Reminder:
        return reminderLabel(task.reminder);
    case Priority:
        return optionLabel(m_controller.taskPriorityOptions(), task.priority);
    case Notes:
        return task.notes.isEmpty() ? u"Add notes"_s : notesPreview(task.notes);
    default:
        return {};
    }
}

void TaskBoardModel::setNotesPopupTask(std::optional<qint64> taskId)
{
    if (m_notesPopupTask == taskId)
        return;
    m_notesPopupTask = taskId;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, Notes), index(int(m_rows.size()) - 1, Notes));
}

QString TaskBoardModel::notesLink(int rowIndex) const
{
    const BoardRow &row = m_rows.at(rowIndex);
    if (row.kind != RowKind::TaskRow || row.task.notes.isEmpty() || !notesAreLong(row.task.notes))
        return {};
    return m_notesPopupTask == row.task.id ? u"View less"_s : u"Read more"_s;
}

QVariant TaskBoardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return cellText(index.row(), index.column());
    return {};
}

// ---- Delegate ---------------------------------------------------------------------

TaskBoardDelegate::TaskBoardDelegate(TaskController &controller, TaskBoardModel &model, QObject *parent)
    : QStyledItemDelegate(parent), m_controller(controller), m_model(model)
{
}

QSize TaskBoardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const { return {100, 52}; }

namespace {

void drawPill(QPainter *p, const QRectF &r, const QColor &fill, const QColor &border, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p->fillPath(path, fill);
    if (border.isValid()) {
        p->setPen(QPen(border, 1));
        p->drawPath(path);
    }
}

void drawArrow(QPainter *p, QPointF c, bool down, const QColor &color)
{
    app_icon::paint(*p, QRectF(c.x() - 7, c.y() - 7, 14, 14), down ? u"arrow_down"_s : u"arrow_right_small"_s, color);
}

} // namespace

void TaskBoardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const BoardRow &row = m_model.row(index.row());
    QRect r = option.rect;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    switch (row.kind) {
    case RowKind::GroupHeader:
        paintGroupHeader(p, r, row);
        break;
    case RowKind::ColumnHeader: {
        p->fillRect(r, dtColor(0xFFF8FAFC));
        p->setPen(dtColor(kLine));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->setFont(dtFont(12, 600));
        p->setPen(dtColor(kMuted));
        const QRect text = r.adjusted(index.column() == Title ? 12 : 8, 0, -8, 0);
        const QString label = columnLabel(index.column());
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, label);
        if (showsSortGlyph(index.column())) {
            const int after = text.left() + p->fontMetrics().horizontalAdvance(label) + 4;
            app_icon::paint(*p, QRectF(after, r.center().y() - 6, 12, 12), u"sort_updown"_s, dtColor(kMuted));
        }
        if (index.column() == Title) {
            p->fillRect(QRect(r.right() - 3, r.center().y() - 9, 2, 18), dtColor(0xFFCBD5E1));
        }
        break;
    }
    case RowKind::AddTask: {
        p->fillRect(r, Qt::white);
        const QRectF button(r.left() + 12, r.center().y() - 13, 96, 26);
        drawPill(p, button, Qt::white, dtAlpha(kAccent, 0.6), 6);
        p->setPen(dtColor(kAccent));
        p->setFont(dtFont(12, 600));
        app_icon::paint(*p, QRectF(button.left() + 12, button.center().y() - 6, 12, 12), u"plus"_s, dtColor(kAccent));
        p->drawText(button.adjusted(20, 0, 0, 0), Qt::AlignCenter, u"Add Task"_s);
        p->setPen(dtColor(kLine));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        break;
    }
    case RowKind::Composer:
    case RowKind::SubtaskComposer:
        p->fillRect(r, dtColor(0xFFF8FBFF));
        break;
    case RowKind::TaskRow: {
        const QColor background = index.row() == m_hoverRow ? dtColor(0xFFF1F7FF)
                                  : (row.stripe % 2 == 1)    ? dtColor(0xFFFAFAFB)
                                                             : QColor(Qt::white);
        p->fillRect(r, background);
        p->setPen(dtColor(0xFFF1F5F9));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        paintTaskCell(p, r, index.column(), row);
        break;
    }
    }
    p->restore();
}

void TaskBoardDelegate::paintGroupHeader(QPainter *p, const QRect &r, const BoardRow &row) const
{
    const TaskGroup &group = m_model.groups().at(row.group);
    p->fillRect(r, dtColor(0xFFF5F7FA));
    const QRectF card = QRectF(r).adjusted(4, 8, -4, 0);
    drawPill(p, card, Qt::white, dtColor(kLine), 8);
    int x = int(card.left()) + 14;
    const int cy = int(card.center().y());
    const int at = int(&row - &m_model.row(0));
    const bool open = at + 1 < m_model.rowCount() && m_model.row(at + 1).kind == RowKind::ColumnHeader;
    drawArrow(p, QPointF(x + 4, cy), open, dtColor(kMuted));
    x += 18;
    p->setPen(Qt::NoPen);
    p->setBrush(group.color);
    p->drawEllipse(QPointF(x + 4, cy), 4, 4);
    x += 16;
    p->setFont(dtFont(14, 700));
    p->setPen(dtColor(kStrong));
    const int labelWidth = p->fontMetrics().horizontalAdvance(group.label);
    p->drawText(QRect(x, int(card.top()), labelWidth + 4, int(card.height())), Qt::AlignVCenter, group.label);
    x += labelWidth + 12;
    const QString count = QString::number(group.tasks.size());
    p->setFont(dtFont(11, 600));
    const QRectF badge(x, cy - 10, std::max(22, p->fontMetrics().horizontalAdvance(count) + 12), 20);
    drawPill(p, badge, dtColor(0xFFEFF2F6), {}, 10);
    p->setPen(dtColor(kMuted));
    p->drawText(badge, Qt::AlignCenter, count);
}

void TaskBoardDelegate::paintTaskCell(QPainter *p, const QRect &r, int column, const BoardRow &row) const
{
    const Task &task = row.task;
    const int rowIndex = int(&row - &m_model.row(0));
    const QString text = m_model.cellText(rowIndex, column);
    const QRect inner = r.adjusted(8, 0, -8, 0);
    switch (column) {
    case Title: {
        int x = r.left() + (row.isSubtask ? 30 : 8);
        if (row.isSubtask) {
            p->setPen(Qt::NoPen);
            p->setBrush(dtColor(0xFF94A3B8));
            p->drawEllipse(QPointF(x - 10, r.center().y()), 2.5, 2.5);
        } else {
            drawArrow(p, QPointF(x + 6, r.center().y()), m_controller.isSubtaskComposerOpen(task.id), dtColor(kMuted));
            x += 20;
        }
        p->setFont(dtFont(13, row.isSubtask ? 400 : 500));
        p->setPen(row.isSubtask ? dtColor(kStrong) : dtColor(kAccent));
        const QRect area(x, r.top(), r.right() - x - 4, r.height());
        p->drawText(area, Qt::AlignVCenter, p->fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
        break;
    }
    case Status:
    case Priority: {
        const bool isStatus = column == Status;
        const QColor color = isStatus ? ([&] {
            const DropdownOptionModel *o = findOption(m_controller.taskStatusOptions(), task.status);
            return o ? o->color() : dtColor(kMuted);
        })()
                                      : priorityColor(m_controller.taskPriorityOptions(), task.priority);
        const QRectF box(inner.left(), r.center().y() - 14, inner.width() - 4, 28);
        drawPill(p, box, isStatus ? dtAlpha(color.rgba(), 0.10) : Qt::white, dtAlpha(color.rgba(), 0.4), 6);
        p->setFont(dtFont(12, 600));
        p->setPen(isStatus ? dtColor(kStrong) : color);
        const QRectF label = box.adjusted(10, 0, -20, 0);
        p->drawText(label, Qt::AlignVCenter, p->fontMetrics().elidedText(text, Qt::ElideRight, int(label.width())));
        drawArrow(p, QPointF(box.right() - 11, box.center().y()), true, isStatus ? dtColor(kMuted) : color);
        break;
    }
    case Tags: {
        if (task.tags.isEmpty()) {
            const QRectF chip(inner.left(), r.center().y() - 12, 84, 24);
            drawPill(p, chip, Qt::white, dtColor(kLine), 12);
            p->setFont(dtFont(11, 500));
            p->setPen(dtColor(kMuted));
            app_icon::paint(*p, QRectF(chip.left() + 9, chip.center().y() - 5, 10, 10), u"plus"_s, dtColor(kMuted));
            p->drawText(chip.adjusted(14, 0, 0, 0), Qt::AlignCenter, u"Add tags"_s);
            break;
        }
        int x = inner.left();
        p->setFont(dtFont(11, 600));
        for (const QJsonObject &tag : task.tags) {
            const QString name = tagName(tag);
            const int w = p->fontMetrics().horizontalAdvance(name) + 16;
            if (x + w > inner.right()) {
                p->setPen(dtColor(kMuted));
                p->drawText(QRect(x, r.top(), inner.right() - x, r.height()), Qt::AlignVCenter, u"…"_s);
                break;
            }
            const QRectF chip(x, r.center().y() - 11, w, 22);
            drawPill(p, chip, tagBackground(tag), {}, 6);
            p->setPen(tagForeground(tag));
            p->drawText(chip, Qt::AlignCenter, name);
            x += w + 6;
        }
        break;
    }
    case Due: {
        const DueText due = dueText(task.dueDate);
        p->setFont(dtFont(12, 500));
        p->setPen(due.time.isEmpty() && due.date == u"—" ? dtColor(kMuted) : dtColor(kStrong));
        if (due.time.isEmpty()) {
            p->drawText(inner, Qt::AlignVCenter, due.date);
        } else {
            p->drawText(inner.adjusted(0, 8, 0, -r.height() / 2), Qt::AlignBottom, due.date);
            p->setFont(dtFont(11));
            p->setPen(dtColor(kMuted));
            p->drawText(inner.adjusted(0, r.height() / 2, 0, -6), Qt::AlignTop, due.time);
        }
        break;
    }
    case Notes: {
        if (task.notes.isEmpty()) {
            const QRectF chip(inner.left(), r.center().y() - 12, 88, 24);
            drawPill(p, chip, Qt::white, dtColor(kLine), 12);
            p->setFont(dtFont(11, 500));
            p->setPen(dtColor(kMuted));
            app_icon::paint(*p, QRectF(chip.left() + 9, chip.center().y() - 5, 10, 10), u"plus"_s, dtColor(kMuted));
            p->drawText(chip.adjusted(14, 0, 0, 0), Qt::AlignCenter, u"Add notes"_s);
            break;
        }
        p->setFont(dtFont(12));
        QRect area = inner.adjusted(0, 0, -18, 0);
        // The link keeps its place after the preview; the preview gives way.
        if (const QString link = m_model.notesLink(rowIndex); !link.isEmpty()) {
            const int linkWidth = p->fontMetrics().horizontalAdvance(link);
            const int room = area.width() - linkWidth - 6;
            const QString preview = p->fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, room));
            p->setPen(dtColor(kCellText));
            p->drawText(area, Qt::AlignVCenter, preview);
            const int x = area.left() + p->fontMetrics().horizontalAdvance(preview) + (preview.isEmpty() ? 0 : 6);
            p->setPen(dtColor(kAccent));
            p->drawText(QRect(x, area.top(), area.right() - x + 1, area.height()), Qt::AlignVCenter, link);
        } else {
            p->setPen(dtColor(kCellText));
            p->drawText(area, Qt::AlignVCenter, p->fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
        }
        app_icon::paint(*p, QRectF(inner.right() - 13, r.center().y() - 6, 12, 12), u"edit"_s, dtColor(kAccent));
        break;
    }
    case Actions: {
        app_icon::paint(*p, QRectF(inner.left() + 6, r.center().y() - 8, 16, 16), u"delete"_s, dtColor(kDanger));
        break;
    }
    default: {
        const bool muted = text == u"—" || text == u"Assign…";
        p->setFont(dtFont(12, column == Assigned ? 500 : 400));
        p->setPen(muted ? dtColor(kMuted) : dtColor(kCellText));
        if (column == Assigned) {
            // The name, then a small pencil: a tap anywhere edits the assignee.
            const QString shown = p->fontMetrics().elidedText(text, Qt::ElideRight, inner.width() - 16);
            p->drawText(inner, Qt::AlignVCenter, shown);
            const int after = inner.left() + p->fontMetrics().horizontalAdvance(shown) + 4;
            app_icon::paint(*p, QRectF(after, r.center().y() - 6, 12, 12), u"edit"_s, dtColor(kMuted));
            break;
        }
        p->drawText(inner, Qt::AlignVCenter, p->fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
        break;
    }
    }
}

// ---- View -------------------------------------------------------------------------

TaskBoardView::TaskBoardView(TaskController &controller, QWidget *parent)
    : QTableView(parent), m_controller(controller)
{
    setObjectName(u"taskBoard"_s);
    m_model = new TaskBoardModel(controller, this);
    m_delegate = new TaskBoardDelegate(controller, *m_model, this);
    setModel(m_model);
    setItemDelegate(m_delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(52);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(u"QTableView { background: #F5F7FA; }"_s);
    m_controller.nameColumnWidth.watch(this, [this] { applyLayout(); });
}

void TaskBoardView::rebuild(const QString &groupBy, const QSet<QString> &expanded)
{
    m_model->rebuild(groupBy, expanded);
    applyLayout();
}

void TaskBoardView::applyLayout()
{
    for (int c = 0; c < ColumnCount; ++c)
        horizontalHeader()->resizeSection(c, task_board::columnWidth(c, m_controller.nameColumnWidth()));
    clearSpans();
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const RowKind kind = m_model->row(r).kind;
        switch (kind) {
        case RowKind::GroupHeader:
            setSpan(r, 0, 1, ColumnCount);
            setRowHeight(r, 56);
            break;
        case RowKind::ColumnHeader:
            setRowHeight(r, 44);
            break;
        case RowKind::AddTask:
        case RowKind::Composer:
        case RowKind::SubtaskComposer:
            setSpan(r, 0, 1, ColumnCount);
            setRowHeight(r, 48);
            break;
        case RowKind::TaskRow:
            break;
        }
    }
}

QRect TaskBoardView::cellRect(int row, int column) const { return visualRect(m_model->index(row, column)); }

void TaskBoardView::setNotesPopupTask(std::optional<qint64> taskId)
{
    m_model->setNotesPopupTask(taskId);
    viewport()->update();
}

void TaskBoardView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || event->button() != Qt::LeftButton) {
        QTableView::mousePressEvent(event);
        return;
    }
    const task_board::BoardRow &row = m_model->row(index.row());
    const QRect cell = visualRect(index);
    if (row.kind == RowKind::ColumnHeader && index.column() == Title
        && event->position().x() >= cell.right() - 8) {
        m_resizing = true;
        m_resizeStartX = int(event->position().x());
        m_resizeStartWidth = m_controller.nameColumnWidth();
        return;
    }
    if (row.kind == RowKind::GroupHeader) {
        if (onToggleGroup)
            onToggleGroup(m_model->groups().at(row.group).key);
        return;
    }
    if (onCellClicked)
        onCellClicked(index.row(), index.column(), event->position().toPoint() - cell.topLeft());
}

void TaskBoardView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_resizing) {
        const double width = std::clamp(m_resizeStartWidth + (event->position().x() - m_resizeStartX), 160.0, 600.0);
        m_controller.nameColumnWidth.set(width);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    const int hover = index.isValid() && m_model->row(index.row()).kind == RowKind::TaskRow ? index.row() : -1;
    m_delegate->setHoverRow(hover);
    const bool onHandle = index.isValid() && m_model->row(index.row()).kind == RowKind::ColumnHeader
                          && index.column() == Title && event->position().x() >= visualRect(index).right() - 8;
    viewport()->setCursor(onHandle ? Qt::SplitHCursor : Qt::ArrowCursor);
    viewport()->update();
    QTableView::mouseMoveEvent(event);
}

void TaskBoardView::mouseReleaseEvent(QMouseEvent *event)
{
    m_resizing = false;
    QTableView::mouseReleaseEvent(event);
}

void TaskBoardView::leaveEvent(QEvent *event)
{
    m_delegate->setHoverRow(-1);
    viewport()->update();
    QTableView::leaveEvent(event);
}
