/*
 * Shows the task board as one table whose rows are group headers, column headers, an add line or
 * composer, tasks and subtasks. A rebuild has the model compare the new rows with those shown and
 * apply the difference as removals, insertions and updates; the model's signals make the view set
 * spans and heights for the rows concerned. The view then turns the chevrons and lays the composer
 * widget over its row. The delegate paints straight from the model's rows, with cached pills and
 * texts. Clicks leave through callbacks, and the rows stay as they are until rebuild is called
 * again.
 */
#include "app/tasks/board/task_board_view.h"

#include "app/lists/table/dt_style.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/tasks/task_controller.h"

#include "platform/clock/clock.h"

#include <QAbstractScrollArea>
#include <QHeaderView>
#include <QVariantAnimation>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QStaticText>

using namespace Qt::StringLiterals;
using namespace task_board;
using namespace dt_style;

namespace task_board {

// The first entry of the table is a placeholder, since the title's width is the one passed in.
// Callers asking for another column may pass 0, as taskRowHeight does. The column is used as an
// index unchecked and must be one of the ten.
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

namespace task_board {

// The rectangles count from 0,0, so the painter moves them to its cell, and taskRowHeight needs
// just the number of lines. In 184 pixels, texts of 60, 80 and 50 give chips of 76, 96 and 66: the
// first two end at 178, the third would end at 250 and starts a second line at y 28.
TagChipLayout tagChipRects(const QStringList &names, const QFontMetrics &metrics, int width)
{
    // Chips of the text and 8 on each side, 22 high, 6 apart both ways; a
    // chip wider than the cell is cut to it.
    TagChipLayout layout;
    int x = 0;
    int y = 0;
    for (const QString &name : names) {
        const int w = std::min(width, metrics.horizontalAdvance(name) + 16);
        // The first chip of a line is not moved down, or a chip as wide as the cell would leave an
        // empty line above it.
        if (x > 0 && x + w > width) {
            x = 0;
            y += 22 + 6;
            ++layout.lines;
        }
        layout.rects.append(QRect(x, y, w, 22));
        x += w + 6;
    }
    // The loop counts a line when it is left, so the last one is added here. No names give 0
    // lines.
    if (!names.isEmpty())
        ++layout.lines;
    return layout;
}

// Names a row across rebuilds, so rebuild can tell a row that stayed from a new one. Task 12 is
// "t:12" in whichever group it stands, its subtask composer is "k:12". An add line that turns into
// a composer changes from "a:" to "c:" and is therefore replaced as a new row.
QString boardRowKey(const BoardRow &row, const QList<TaskGroup> &groups)
{
    const QString &group = groups.at(row.group).key;
    switch (row.kind) {
    case RowKind::GroupHeader:
        return u"g:"_s + group;
    case RowKind::ColumnHeader:
        return u"h:"_s + group;
    case RowKind::AddTask:
        return u"a:"_s + group;
    case RowKind::Composer:
        return u"c:"_s + group;
    case RowKind::SubtaskComposer:
        return u"k:"_s + QString::number(row.task.id);
    case RowKind::TaskRow:
        break;
    }
    return (row.isSubtask ? u"s:"_s : u"t:"_s) + QString::number(row.task.id);
}

namespace {

// The parts of a task a row draws.
bool tasksDrawSame(const Task &a, const Task &b)
{
    // A field that a cell starts to draw has to be added here too, or rebuild would store its new
    // value without reporting the row as changed. Subtasks are left out because they are rows of
    // their own.
    return a.id == b.id && a.title == b.title && a.status == b.status && a.priority == b.priority
           && a.assignedToDetail == b.assignedToDetail && a.tags == b.tags && a.associateWith == b.associateWith
           && a.dueDate == b.dueDate && a.reminder == b.reminder && a.notes == b.notes;
}

bool groupsDrawSame(const TaskGroup &a, const TaskGroup &b)
{
    // The header shows how many tasks there are, not which, so comparing the counts is enough.
    return a.key == b.key && a.label == b.label && a.color == b.color && a.tasks.size() == b.tasks.size();
}

// The positions (in `sequence`) of one longest increasing run of its
// non-negative values: the rows that keep their order and stay.
QList<bool> longestIncreasing(const QList<int> &sequence)
{
    QList<int> tailValue;   // the smallest last value of a run of each length
    QList<int> tailAt;      // where that value stands
    QList<int> before(sequence.size(), -1);
    for (int i = 0; i < sequence.size(); ++i) {
        const int value = sequence.at(i);
        if (value < 0)
            continue;
        // Finds how long a run this value can end. For 2, 0, -1, 1, 3 the value 0 replaces 2 as
        // the best end of a run of one, then 1 and 3 extend it; the kept positions are those of 0,
        // 1 and 3. The row that stood at 2 is the one that has to move.
        const int length = int(std::lower_bound(tailValue.begin(), tailValue.end(), value) - tailValue.begin());
        if (length > 0)
            before[i] = tailAt.at(length - 1);
        if (length == tailValue.size()) {
            tailValue.append(value);
            tailAt.append(i);
        } else {
            tailValue[length] = value;
            tailAt[length] = i;
        }
    }
    QList<bool> kept(sequence.size(), false);
    // Walks back from the end of the longest run through the stored predecessors. When no value
    // was usable the walk starts at -1 and nothing is kept.
    for (int i = tailAt.isEmpty() ? -1 : tailAt.last(); i >= 0; i = before.at(i))
        kept[i] = true;
    return kept;
}

} // namespace

bool boardRowsDrawSame(const BoardRow &a, const BoardRow &b, const QList<TaskGroup> &groupsA,
                       const QList<TaskGroup> &groupsB)
{
    if (a.kind != b.kind)
        return false;
    // Compares only what the kind of row paints. Column headers have fixed texts, and composer
    // rows are a plain ground beneath the composer widget, so two of the same kind look alike.
    switch (a.kind) {
    case RowKind::GroupHeader:
        return a.open == b.open && groupsDrawSame(groupsA.at(a.group), groupsB.at(b.group));
    case RowKind::AddTask:
        return groupsDrawSame(groupsA.at(a.group), groupsB.at(b.group));
    case RowKind::ColumnHeader:
    case RowKind::Composer:
    case RowKind::SubtaskComposer:
        return true;
    case RowKind::TaskRow:
        break;
    }
    // The shade follows the index's parity only.
    return a.isSubtask == b.isSubtask && a.stripe % 2 == b.stripe % 2 && a.open == b.open
           && tasksDrawSame(a.task, b.task);
}

} // namespace task_board

// Builds the complete new row list, matches it by key with the rows shown, removes those that do
// not stay, then walks the new list to overwrite or insert. Changing rows this way rather than
// resetting the model lets the view keep the spans and heights of the rows that stay.
void TaskBoardModel::rebuild(const QString &groupBy, const QSet<QString> &expanded)
{
    QList<TaskGroup> groups = buildGroups(groupBy, m_controller.topLevelTasks(), m_controller.taskStatusOptions(),
                                          m_controller.taskTypeOptions(), m_controller.taskPriorityOptions());
    // Room for every row at once: a row holds its task, and growing the list
    // would copy them all again.
    qsizetype rowCount = 0;
    for (const TaskGroup &group : std::as_const(groups)) {
        // An upper bound: three rows for the group header, column header and add line, and one for
        // a possible subtask composer. A group of 4 tasks with 2 subtasks in all reserves 10, and
        // a closed group reserves its rows too although it shows one.
        rowCount += 3 + group.tasks.size() + 1;
        for (const Task &task : group.tasks)
            rowCount += task.subtasks.size();
    }
    QList<BoardRow> rows;
    rows.reserve(rowCount);
    const std::optional<QString> composer = m_controller.openComposerKey();
    // The task whose subtask composer is open, read once for all the rows.
    std::optional<qint64> openSubtasks;
    for (const TaskGroup &group : std::as_const(groups))
        for (const Task &task : group.tasks)
            if (!openSubtasks && composer && m_controller.isSubtaskComposerOpen(task.id))
                openSubtasks = task.id;
    for (int g = 0; g < groups.size(); ++g) {
        const TaskGroup &group = groups.at(g);
        const bool shown = expanded.contains(group.key);
        rows.append({RowKind::GroupHeader, g, {}, false, 0, shown});
        if (!shown)
            continue;
        rows.append({RowKind::ColumnHeader, g, {}, false, 0});
        // Without an open composer the optional is empty and equals no group key, so the group
        // gets its add line. The composer takes the place of that line; the two are not shown
        // together.
        rows.append({composer == group.key ? RowKind::Composer : RowKind::AddTask, g, {}, false, 0});
        for (int t = 0; t < group.tasks.size(); ++t) {
            const Task &task = group.tasks.at(t);
            const bool open = openSubtasks == task.id;
            rows.append({RowKind::TaskRow, g, task, false, t, open});
            if (open)
                rows.append({RowKind::SubtaskComposer, g, task, false, t});
            // Subtasks take their parent's index, not one of their own, so a task and its subtasks
            // share one background shade.
            for (const Task &sub : task.subtasks)
                rows.append({RowKind::TaskRow, g, sub, true, t});
        }
    }

    // Keys, made unique should the answer list one task twice.
    auto keysOf = [](const QList<BoardRow> &list, const QList<TaskGroup> &of) {
        QStringList keys;
        keys.reserve(list.size());
        QSet<QString> seen;
        seen.reserve(list.size());
        for (const BoardRow &row : list) {
            const QString plain = boardRowKey(row, of);
            QString key = plain;
            // A repeated "t:12" becomes "t:12#2", then "t:12#3". Without this, the lookup of old
            // positions would hold one place for both rows, and two new rows would claim the same
            // old one.
            for (int n = 2; seen.contains(key); ++n)
                key = plain + u'#' + QString::number(n);
            seen.insert(key);
            keys.append(key);
        }
        return keys;
    };
    // The keys of the rows shown were made by the last rebuild.
    const QStringList oldKeys = std::exchange(m_rowKeys, keysOf(rows, groups));
    const QStringList &newKeys = m_rowKeys;
    QHash<QString, int> oldIndex;
    oldIndex.reserve(oldKeys.size());
    for (int i = 0; i < oldKeys.size(); ++i)
        oldIndex.insert(oldKeys.at(i), i);
    // Holds where a new row stood before, or -1 when it was not shown. An increasing stretch of
    // these positions is a set of rows that can stay without being moved.
    QList<int> oldAt(newKeys.size(), -1);
    for (int j = 0; j < newKeys.size(); ++j)
        oldAt[j] = oldIndex.value(newKeys.at(j), -1);
    // The rows that stay are the longest run kept in order; the others
    // leave and come back where they now stand.
    const QList<bool> keptNew = longestIncreasing(oldAt);
    QList<bool> keptOld(m_rows.size(), false);
    for (int j = 0; j < newKeys.size(); ++j)
        if (keptNew.at(j))
            keptOld[oldAt.at(j)] = true;

    // Labels and colours of cells are looked up in the options while painting, so changed options
    // alter the look of rows whose tasks are the same. In that case the rows that stay are
    // reported as well.
    const bool optionsChanged = m_drawnStatuses != m_controller.taskStatusOptions()
                                || m_drawnTypes != m_controller.taskTypeOptions()
                                || m_drawnPriorities != m_controller.taskPriorityOptions();
    m_drawnStatuses = m_controller.taskStatusOptions();
    m_drawnTypes = m_controller.taskTypeOptions();
    m_drawnPriorities = m_controller.taskPriorityOptions();
    m_lastChanges = {};

    // Goes from the bottom up, so a removal does not shift the rows still to be looked at.
    // Neighbours leave together: with rows 1, 2 and 4 to go out of 0 to 4, row 4 is removed first,
    // then 1 to 2 in one step.
    for (int i = int(m_rows.size()) - 1; i >= 0;) {
        if (keptOld.at(i)) {
            --i;
            continue;
        }
        int first = i;
        while (first > 0 && !keptOld.at(first - 1))
            --first;
        beginRemoveRows({}, first, i);
        m_rows.remove(first, i - first + 1);
        endRemoveRows();
        m_lastChanges.removed += i - first + 1;
        i = first - 1;
    }

    // Swapped after the removals, because until then the rows shown carry group numbers that point
    // into the old list. The old groups are held on to, as the comparison below needs both.
    const QList<TaskGroup> oldGroups = std::exchange(m_groups, std::move(groups));
    m_expanded = expanded;
    // Rows to redraw, and whether each may change its height (its tags did).
    QList<std::pair<int, bool>> redraw;
    int at = 0;
    for (int j = 0; j < rows.size();) {
        // After the removals the model holds exactly the rows that stay, in their new order, so
        // the next kept row is the one at the current position.
        if (keptNew.at(j)) {
            const BoardRow &was = m_rows.at(at);
            const BoardRow &now = rows.at(j);
            if (optionsChanged || !boardRowsDrawSame(was, now, oldGroups, m_groups))
                redraw.append({at, was.kind != RowKind::TaskRow || was.task.tags != now.task.tags});
            // Stored even when the row looks the same: its group number, stripe or subtask list
            // may have changed. The comparison above has to come first, since this empties the new
            // row.
            m_rows[at] = std::move(rows[j]);
            ++at;
            ++j;
            continue;
        }
        int last = j;
        while (last + 1 < rows.size() && !keptNew.at(last + 1))
            ++last;
        beginInsertRows({}, at, at + last - j);
        // Blank rows are put in and filled before the insertion is announced as finished, because
        // the view reads them at once in layoutRows.
        m_rows.insert(at, last - j + 1, BoardRow{});
        for (int k = j; k <= last; ++k)
            m_rows[at + k - j] = std::move(rows[k]);
        endInsertRows();
        m_lastChanges.inserted += last - j + 1;
        at += last - j + 1;
        j = last + 1;
    }
    m_lastChanges.redrawn = int(redraw.size());
    // A row whose look alone changed (its shade, its status) keeps its
    // height: the view relays only rows changed with the size role.
    for (int k = 0; k < redraw.size();) {
        // Joins neighbouring rows that need the same roles into one signal. Rows 3 and 4 with a
        // new look and rows 5 and 7 with new tags give three signals: 3 to 4, then 5, then 7.
        int end = k;
        while (end + 1 < redraw.size() && redraw.at(end + 1).first == redraw.at(end).first + 1
               && redraw.at(end + 1).second == redraw.at(k).second)
            ++end;
        const QList<int> roles = redraw.at(k).second ? QList<int>{Qt::DisplayRole, Qt::SizeHintRole}
                                                     : QList<int>{Qt::DisplayRole};
        emit dataChanged(index(redraw.at(k).first, 0), index(redraw.at(end).first, ColumnCount - 1), roles);
        k = end + 1;
    }
    // Looked up afresh, because rows above may have come or gone. With no composer row it stays
    // -1, which makes placeComposer hide the widget.
    m_composerRow = -1;
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).kind == RowKind::Composer || m_rows.at(r).kind == RowKind::SubtaskComposer) {
            m_composerRow = r;
            break;
        }
}

int TaskBoardModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TaskBoardModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

// Rows that span the table have their text in the first column and answer empty for the others; a
// group header reads "To Do (3)". The delegate recognises "—" and "Assign…" by their text to draw
// them muted, so a change to either belongs in paintTaskCell too.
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

// Reports the whole Notes column, since both the task that had the popup and the one that gets it
// change their link. No roles are named, so the view also checks the heights again, which leaves
// unchanged rows alone.
void TaskBoardModel::setNotesPopupTask(std::optional<qint64> taskId)
{
    if (m_notesPopupTask == taskId)
        return;
    m_notesPopupTask = taskId;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, Notes), index(int(m_rows.size()) - 1, Notes));
}

// Empty when the note fits its preview, which tells the delegate to draw no link and to give the
// preview the full room.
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
    if (role == Qt::ToolTipRole && m_rows.at(index.row()).kind == RowKind::TaskRow) {
        if (index.column() == Status)
            return u"Change status"_s;
        if (index.column() == Priority)
            return u"Change priority"_s;
    }
    return {};
}

// ---- Delegate ---------------------------------------------------------------------

TaskBoardDelegate::TaskBoardDelegate(TaskController &controller, TaskBoardModel &model, QObject *parent)
    : QStyledItemDelegate(parent), m_controller(controller), m_model(model)
{
}

// A nominal size. The rows' real heights are set by layoutRows on a header in fixed mode.
QSize TaskBoardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const { return {100, 52}; }

namespace {

// Outlining a rounded shape is the dearest thing a cell paints, and the
// board paints the same few pills (one size and colour per column, per tag
// width) on every row: each is drawn once into a cached picture, its outline
// included, and copied from then on.
void drawPill(QPainter *p, const QRectF &r, const QColor &fill, const QColor &border, qreal radius)
{
    // Screens with a ratio above 1 get a picture with more pixels, so the pill stays sharp; a
    // painter without a device counts as ratio 1.
    const qreal ratio = p->device() ? std::max<qreal>(1.0, p->device()->devicePixelRatioF()) : 1.0;
    // Sizes, radius and ratio in hundredths: a decimal text of a double takes
    // longer to make than the lookup it serves.
    const auto hundredths = [](qreal value) { return QString::number(qRound64(value * 100)); };
    // Whatever changes the look of a pill must be part of the key, or another pill's picture would
    // be shown. A pill 96 by 26 with radius 6 at ratio 1.5 starts from 9600, 2600, 600 and 150.
    // The position is left out, so pills in different rows share a picture.
    const QString key = u"taskBoardPill:%1:%2:%3:%4:%5:%6"_s.arg(
        hundredths(r.width()), hundredths(r.height()), QString::number(fill.rgba(), 16),
        QString::number(border.isValid() ? border.rgba() : 0u, 16), hundredths(radius), hundredths(ratio));
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        // One pixel of room on each side for the outline's outer half.
        const QSizeF room = r.size() + QSizeF(2, 2);
        // With the margin, 96 by 26 becomes 98 by 28, and at ratio 1.5 the picture has 147 by 42
        // pixels. Setting the ratio below lets the drawing go on in unscaled units.
        picture = QPixmap((room * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter q(&picture);
        q.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(1, 1), r.size()), radius, radius);
        q.fillPath(path, fill);
        if (border.isValid()) {
            q.setPen(QPen(border, 1));
            q.drawPath(path);
        }
        q.end();
        QPixmapCache::insert(key, picture);
    }
    // Steps back by the one-pixel margin, so the pill itself begins at the rounded corner of its
    // rectangle. The local picture is drawn, whether or not the cache took it.
    p->drawPixmap(QPointF(std::round(r.left()) - 1, std::round(r.top()) - 1), picture);
}

// Laying words out is most of what a cell's text costs, and the board draws
// the same words in the same room on many rows and on every frame: each
// text, in its font and room, is cut to fit and laid out once.
struct CellText {
    QStaticText laid;
    QString shown; // the text as cut to fit
    int width = 0; // its advance
    int height = 0;
};

// A negative room means the text is not cut. The caches are unguarded statics, so this belongs on
// the thread that paints. The entry is answered as a copy, because a later call may clear the
// cache.
CellText cellText(const QFont &font, const QString &text, int room)
{
    static QHash<QString, CellText> laid;
    // A cell draws in one of a few fonts, mostly the one of the cell before:
    // its key (long to make) is made once for each change of font.
    static QFont keyed;
    static QString fontKey;
    if (fontKey.isEmpty() || !(font == keyed)) {
        keyed = font;
        fontKey = font.key();
    }
    // The separators keep the parts from running into each other: room 12 with text "3 a" and room
    // 123 with text " a" would otherwise make the same key.
    const QString key = fontKey + QChar(0x1F) + QString::number(room) + QChar(0x1F) + text;
    if (const auto found = laid.constFind(key); found != laid.cend())
        return *found;
    // Drops the whole cache once it has grown past the limit; the texts on screen are laid out
    // again as they are next drawn.
    if (laid.size() > 8192)
        laid.clear();
    const QFontMetrics metrics(font);
    CellText entry;
    // A text whose measured advance fits is kept whole (the eliding's own
    // finer measure would cut a text sized to its room by a fraction).
    entry.shown = room < 0 || metrics.horizontalAdvance(text) <= room ? text
                                                                       : metrics.elidedText(text, Qt::ElideRight, room);
    entry.width = metrics.horizontalAdvance(entry.shown);
    entry.height = metrics.height();
    entry.laid = QStaticText(entry.shown);
    // Without this, QStaticText guesses the format, and a title typed as "<b>x</b>" would lose its
    // tags and turn bold.
    entry.laid.setTextFormat(Qt::PlainText);
    // Does the layout now, for the font it will be drawn in. Drawing it later with another font
    // would lay it out again, which is why drawCellText passes the painter's own font.
    entry.laid.prepare(QTransform(), font);
    laid.insert(key, entry);
    return entry;
}

// Draws `text` in the painter's font and pen inside `area` at `align`
// (left or centred; top, centred or bottom), cut with "…" to `room` pixels
// (the area's width when -1; whole when `whole`). Answers the drawn width.
int drawCellText(QPainter *p, const QRectF &area, Qt::Alignment align, const QString &text, int room = -1,
                 bool whole = false)
{
    const CellText laid = cellText(p->font(), text, whole ? -1 : (room < 0 ? int(area.width()) : room));
    qreal x = area.left();
    // A text of 60 in an area of 100 starts 20 from the left. Without a horizontal flag it starts
    // at the left edge, as most callers want.
    if (align & Qt::AlignHCenter)
        x += (area.width() - laid.width) / 2;
    qreal y = area.top();
    if (align & Qt::AlignVCenter)
        y += (area.height() - laid.height) / 2;
    else if (align & Qt::AlignBottom)
        y = area.bottom() - laid.height;
    p->drawStaticText(QPointF(std::round(x), std::round(y)), laid.laid);
    return laid.width;
}

// The thin line under a row, as a filled pixel row (a stroked line costs
// several times as much).
void drawRowLine(QPainter *p, const QRect &r, const QColor &color)
{
    p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), color);
}

void drawArrow(QPainter *p, QPointF c, bool down, const QColor &color)
{
    app_icon::paint(*p, QRectF(c.x() - 7, c.y() - 7, 14, 14), down ? u"arrow_down"_s : u"arrow_right_small"_s, color);
}

// A right chevron turned by `degrees` about its centre.
void drawTurnedChevron(QPainter *p, QPointF c, qreal degrees, const QColor &color)
{
    p->save();
    p->translate(c);
    p->rotate(degrees);
    app_icon::paint(*p, QRectF(-7, -7, 14, 14), u"arrow_right_small"_s, color);
    p->restore();
}

} // namespace

void TaskBoardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Kept as a reference, not a copy: paintTaskCell works out the row number from its address.
    const BoardRow &row = m_model.row(index.row());
    QRect r = option.rect;
    // Pairs with the restore after the switch, so pens, brushes and fonts do not carry over into
    // the next cell. A case must leave by break, not by return.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    switch (row.kind) {
    case RowKind::GroupHeader: {
        // The group's header line is the card's own, above its table: it
        // stays in view as the table scrolls sideways.
        const auto *view = qobject_cast<const QAbstractScrollArea *>(option.widget);
        // The rectangle is in viewport coordinates and starts left of 0 once scrolled. A row from
        // -300 to 1100 in a viewport 900 wide is cut to 0 to 900, so the card fills the visible
        // width.
        const QRect shown = view ? QRect(0, r.top(), view->viewport()->width(), r.height()).intersected(r) : r;
        paintGroupHeader(p, shown.isEmpty() ? r : shown, row);
        break;
    }
    case RowKind::ColumnHeader: {
        p->fillRect(r, dtColor(0xFFF8FAFC));
        drawRowLine(p, r, dtColor(kLine));
        p->setFont(dtFont(12, 600));
        p->setPen(dtColor(kMuted));
        const QRect text = r.adjusted(index.column() == Title ? 12 : 8, 0, -8, 0);
        const int labelWidth = drawCellText(p, text, Qt::AlignVCenter | Qt::AlignLeft, columnLabel(index.column()), -1, true);
        if (showsSortGlyph(index.column())) {
            const int after = text.left() + labelWidth + 4;
            app_icon::paint(*p, QRectF(after, r.center().y() - 6, 12, 12), u"sort_updown"_s, dtColor(kMuted));
        }
        if (index.column() == Title) {
            // The grip for resizing the title column. It lies inside the last 8 pixels, the zone
            // which the mouse handlers treat as the handle.
            p->fillRect(QRect(r.right() - 3, r.center().y() - 9, 2, 18), dtColor(0xFFCBD5E1));
        }
        break;
    }
    case RowKind::AddTask: {
        p->fillRect(r, Qt::white);
        // The button is just painted: a press anywhere in this row reaches onCellClicked with its
        // offset in the cell.
        const QRectF button(r.left() + 12, r.center().y() - 13, 96, 26);
        drawPill(p, button, Qt::white, dtAlpha(kAccent, 0.6), 6);
        p->setPen(dtColor(kAccent));
        p->setFont(dtFont(12, 600));
        app_icon::paint(*p, QRectF(button.left() + 12, button.center().y() - 6, 12, 12), u"plus"_s, dtColor(kAccent));
        p->drawText(button.adjusted(20, 0, 0, 0), Qt::AlignCenter, u"Add Task"_s);
        drawRowLine(p, r, dtColor(kLine));
        break;
    }
    case RowKind::Composer:
    case RowKind::SubtaskComposer:
        // The ground under the composer, a real widget that placeComposer lays over the row.
        p->fillRect(r, dtColor(0xFFF8FBFF));
        break;
    case RowKind::TaskRow: {
        // The hovered row's tint wins over the stripe. Stripe numbers start at 0 in each group, so
        // the first task of a group is white.
        const QColor background = index.row() == m_hoverRow ? dtColor(0xFFF1F7FF)
                                  : (row.stripe % 2 == 1)    ? dtColor(0xFFFAFAFB)
                                                             : QColor(Qt::white);
        p->fillRect(r, background);
        drawRowLine(p, r, dtColor(0xFFF1F5F9));
        paintTaskCell(p, r, index.column(), row);
        break;
    }
    }
    p->restore();
}

// Moves from left to right, adding each part's width. With the card's left edge at 4, the arrow is
// centred at 22, the dot at 40 and the label starts at 52; a label 60 wide puts the count badge at
// 124.
void TaskBoardDelegate::paintGroupHeader(QPainter *p, const QRect &r, const BoardRow &row) const
{
    const TaskGroup &group = m_model.groups().at(row.group);
    p->fillRect(r, dtColor(0xFFF5F7FA));
    const QRectF card = QRectF(r).adjusted(4, 8, -4, 0);
    drawPill(p, card, Qt::white, dtColor(kLine), 8);
    int x = int(card.left()) + 14;
    const int cy = int(card.center().y());
    drawArrow(p, QPointF(x + 4, cy), row.open, dtColor(kMuted));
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
    // The badge is at least 22 wide, so a single digit still sits in a near-round shape: a count 7
    // wide gives 22, one 20 wide gives 32. The font is set first because the measure comes from
    // the painter.
    const QRectF badge(x, cy - 10, std::max(22, p->fontMetrics().horizontalAdvance(count) + 12), 20);
    drawPill(p, badge, dtColor(0xFFEFF2F6), {}, 10);
    p->setPen(dtColor(kMuted));
    p->drawText(badge, Qt::AlignCenter, count);
}

void TaskBoardDelegate::paintTaskCell(QPainter *p, const QRect &r, int column, const BoardRow &row) const
{
    const Task &task = row.task;
    // The distance between two elements of the model's row list is the row number. This holds only
    // for a reference into that list; a copy of the row would give a meaningless number.
    const int rowIndex = int(&row - &m_model.row(0));
    // The tags, the due date and the actions draw from the task itself.
    const QString text = column == Tags || column == Due || column == Actions ? QString()
                                                                               : m_model.cellText(rowIndex, column);
    const QRect inner = r.adjusted(8, 0, -8, 0);
    switch (column) {
    case Title: {
        // A subtask's text starts at 30 with a dot before it. A task's text starts at 28, after
        // the chevron, so the two nearly line up and the dot marks the difference.
        int x = r.left() + (row.isSubtask ? 30 : 8);
        if (row.isSubtask) {
            p->setPen(Qt::NoPen);
            p->setBrush(dtColor(0xFF94A3B8));
            p->drawEllipse(QPointF(x - 10, r.center().y()), 2.5, 2.5);
        } else {
            // The view's callback gives the angle during a turn. Without one, the chevron points
            // right when closed and down when open.
            drawTurnedChevron(p, QPointF(x + 6, r.center().y()), m_turns ? m_turns(row) : (row.open ? 90 : 0),
                              dtColor(kMuted));
            x += 20;
        }
        p->setFont(dtFont(13, row.isSubtask ? 400 : 500));
        p->setPen(row.isSubtask ? dtColor(kStrong) : dtColor(kAccent));
        const QRect area(x, r.top(), r.right() - x - 4, r.height());
        drawCellText(p, area, Qt::AlignVCenter, text);
        break;
    }
    case Status:
    case Priority: {
        const bool isStatus = column == Status;
        // A status without an option is drawn in the muted colour, whereas an unknown priority
        // goes through priorityColor's own fallbacks.
        const QColor color = isStatus ? ([&] {
            const DropdownOptionModel *o = findOption(m_controller.taskStatusOptions(), task.status);
            return o ? o->color() : dtColor(kMuted);
        })()
                                      : priorityColor(m_controller.taskPriorityOptions(), task.priority);
        const QRectF box(inner.left(), r.center().y() - 14, inner.width() - 4, 28);
        drawPill(p, box, isStatus ? dtAlpha(color.rgba(), 0.10) : Qt::white, dtAlpha(color.rgba(), 0.4), 6);
        p->setFont(dtFont(12, 600));
        p->setPen(isStatus ? dtColor(kStrong) : color);
        // Leaves 10 pixels on the left and 20 on the right for the arrow. A cell 130 wide has a
        // box of 110 and room for 80 pixels of text.
        drawCellText(p, box.adjusted(10, 0, -20, 0), Qt::AlignVCenter, text);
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
            drawCellText(p, chip.adjusted(14, 0, 0, 0), Qt::AlignCenter, u"Add tags"_s, -1, true);
            break;
        }
        // The tags wrap over as many lines as they need; the row is as high.
        p->setFont(dtFont(11, 600));
        QStringList names;
        for (const QJsonObject &tag : task.tags)
            names << tagName(tag);
        // Must use the same font and the same width as taskRowHeight, which works out the row's
        // height from this layout; otherwise chips could wrap onto a line the row has no room for.
        const TagChipLayout chips = tagChipRects(names, p->fontMetrics(), inner.width());
        // Two lines take 22 + 6 + 22 = 50 pixels, and the block is centred in the row as a whole.
        const int height = chips.lines * 22 + (chips.lines - 1) * 6;
        const QPoint origin(inner.left(), r.center().y() - height / 2);
        for (int i = 0; i < names.size(); ++i) {
            const QRectF chip = chips.rects.at(i).translated(origin);
            drawPill(p, chip, tagBackground(task.tags.at(i)), {}, 6);
            p->setPen(tagForeground(task.tags.at(i)));
            // A chip is its text plus 16, so a text that fitted is drawn whole; one whose chip was
            // narrowed to the cell is cut with an ellipsis.
            drawCellText(p, chip.adjusted(8, 0, -8, 0), Qt::AlignCenter, names.at(i), int(chip.width()) - 16);
        }
        break;
    }
    case Due: {
        const DueText due = dueText(task.dueDate);
        p->setFont(dtFont(12, 500));
        // The dash is what dueText answers for a missing date. A date text that could not be read
        // also has no time, but keeps the strong colour.
        p->setPen(due.time.isEmpty() && due.date == u"—" ? dtColor(kMuted) : dtColor(kStrong));
        if (due.time.isEmpty()) {
            drawCellText(p, inner, Qt::AlignVCenter, due.date, -1, true);
        } else {
            // The date ends at the row's middle and the time starts there, so the pair stays
            // centred when tags make the row taller.
            drawCellText(p, inner.adjusted(0, 8, 0, -r.height() / 2), Qt::AlignBottom, due.date, -1, true);
            p->setFont(dtFont(11));
            p->setPen(dtColor(kMuted));
            drawCellText(p, inner.adjusted(0, r.height() / 2, 0, -6), Qt::AlignTop, due.time, -1, true);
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
            drawCellText(p, chip.adjusted(14, 0, 0, 0), Qt::AlignCenter, u"Add notes"_s, -1, true);
            break;
        }
        p->setFont(dtFont(12));
        QRect area = inner.adjusted(0, 0, -18, 0);
        // The link keeps its place after the preview; the preview gives way.
        if (const QString link = m_model.notesLink(rowIndex); !link.isEmpty()) {
            const int linkWidth = cellText(p->font(), link, -1).width;
            // The preview gets what the link and a gap of 6 leave over: 146 pixels with a link of
            // 60 leave 80. It stops at 0 because drawCellText reads a negative room as the full
            // width of the area.
            const int room = std::max(0, area.width() - linkWidth - 6);
            p->setPen(dtColor(kCellText));
            const int previewWidth = text.isEmpty() ? 0 : drawCellText(p, area, Qt::AlignVCenter, text, room);
            const int x = area.left() + previewWidth + (previewWidth == 0 ? 0 : 6);
            p->setPen(dtColor(kAccent));
            drawCellText(p, QRect(x, area.top(), area.right() - x + 1, area.height()), Qt::AlignVCenter, link, -1, true);
        } else {
            p->setPen(dtColor(kCellText));
            drawCellText(p, area, Qt::AlignVCenter, text);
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
            const int after = inner.left() + drawCellText(p, inner, Qt::AlignVCenter, text, inner.width() - 16) + 4;
            app_icon::paint(*p, QRectF(after, r.center().y() - 6, 12, 12), u"edit"_s, dtColor(kMuted));
            break;
        }
        drawCellText(p, inner, Qt::AlignVCenter, text);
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
    // The delegate has no animations of its own and asks the view for a chevron's current angle.
    m_delegate->setTurns([this](const BoardRow &row) { return chevronTurn(row); });
    setModel(m_model);
    setItemDelegate(m_delegate);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Fixed mode keeps the header from sizing rows by itself; the heights are those that
    // layoutRows sets.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(52);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    // Move events are needed without a pressed button, for the row tint and the resize cursor.
    setMouseTracking(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(u"QTableView { background: #F5F7FA; }"_s);
    // Only the rows that come in are laid out; the others keep their span
    // and height.
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { layoutRows(first, last); });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to, const QList<int> &roles) {
                // An empty role list means that anything may have changed. A change of look alone
                // names its role and skips the layout.
                if (roles.isEmpty() || roles.contains(Qt::SizeHintRole))
                    layoutRows(from.row(), to.row());
            });
    m_controller.nameColumnWidth.watch(this, [this] {
        applyColumnWidths();
        // The composer is as wide as its row, so it has to follow when the title column changes.
        placeComposer();
    });
    applyColumnWidths();
}

void TaskBoardView::rebuild(const QString &groupBy, const QSet<QString> &expanded)
{
    // The model goes first: both calls after it read the new rows.
    m_model->rebuild(groupBy, expanded);
    followChevrons();
    placeComposer();
}

void TaskBoardView::applyColumnWidths()
{
    for (int c = 0; c < ColumnCount; ++c)
        horizontalHeader()->resizeSection(c, task_board::columnWidth(c, m_controller.nameColumnWidth()));
}

int TaskBoardView::taskRowHeight(const Task &task)
{
    if (task.tags.isEmpty())
        return 52;
    QStringList names;
    for (const QJsonObject &tag : task.tags)
        names << tagName(tag);
    // Many rows carry the same tags: their height is measured once.
    static QHash<QString, int> measured;
    // The names alone identify the height, because the font and the Tags column's width are fixed.
    // If either became adjustable, it would have to be part of the key.
    const QString key = names.join(QChar(0x1F));
    if (const auto found = measured.constFind(key); found != measured.cend())
        return *found;
    const QFontMetrics metrics(dtFont(11, 600));
    const int lines = int(tagChipRects(names, metrics, task_board::columnWidth(Tags, 0) - 16).lines);
    // One line would need 24 + 22 = 46 and gets the minimum of 52; two lines get 74, three get
    // 102.
    const int height = std::max(52, 2 * 12 + lines * 22 + (lines - 1) * 6);
    if (measured.size() > 4096)
        measured.clear();
    measured.insert(key, height);
    return height;
}

// The setters are called only for a value that differs, as they make the table lay itself out
// again. An add line and a composer are equally high, so opening a composer does not shift the
// rows below.
void TaskBoardView::layoutRows(int first, int last)
{
    for (int r = first; r <= last && r < m_model->rowCount(); ++r) {
        const BoardRow &row = m_model->row(r);
        switch (row.kind) {
        case RowKind::GroupHeader:
            if (columnSpan(r, 0) != ColumnCount)
                setSpan(r, 0, 1, ColumnCount);
            if (rowHeight(r) != 56)
                setRowHeight(r, 56);
            break;
        case RowKind::ColumnHeader:
            if (rowHeight(r) != 44)
                setRowHeight(r, 44);
            break;
        case RowKind::AddTask:
        case RowKind::Composer:
        case RowKind::SubtaskComposer:
            if (columnSpan(r, 0) != ColumnCount)
                setSpan(r, 0, 1, ColumnCount);
            if (rowHeight(r) != 48)
                setRowHeight(r, 48);
            break;
        case RowKind::TaskRow:
            if (const int height = taskRowHeight(row.task); height != rowHeight(r))
                setRowHeight(r, height);
            break;
        }
    }
}

void TaskBoardView::setComposer(QWidget *composer)
{
    if (m_composer == composer)
        return;
    m_composer = composer;
    if (composer) {
        // The viewport becomes the parent because the row's rectangle is in its coordinates.
        // Changing the parent hides a widget, and placeComposer shows it again when there is a row
        // for it. A null composer is just let go of, not deleted here.
        composer->setParent(viewport());
        placeComposer();
    }
}

void TaskBoardView::placeComposer()
{
    if (!m_composer)
        return;
    const int row = m_model->composerRow();
    if (row < 0) {
        m_composer->hide();
        return;
    }
    // The composer's row spans the table, so the rectangle of its first cell is the whole row. A
    // row scrolled out of sight gives a place outside the viewport, where the widget is clipped
    // away.
    m_composer->setGeometry(visualRect(m_model->index(row, 0)));
    m_composer->show();
}

void TaskBoardView::updateGeometries()
{
    QTableView::updateGeometries();
    placeComposer();
}

void TaskBoardView::scrollContentsBy(int dx, int dy)
{
    // The base call shifts the pixels already drawn, pinned group headers included, so a sideways
    // move needs the full repaint below. A vertical move shifts headers and rows alike and does
    // not.
    QTableView::scrollContentsBy(dx, dy);
    // The group header lines hold still while the columns move under them.
    if (dx != 0)
        viewport()->update();
    placeComposer();
}

qreal TaskBoardView::chevronTurn(const BoardRow &row) const
{
    // A chevron on its way answers its running angle; one at rest has no entry and follows the
    // row.
    return m_turns.value(row.task.id, row.open ? 90.0 : 0.0);
}

void TaskBoardView::followChevrons()
{
    // The open task is read from the rows, not from the controller, so a composer inside a closed
    // group counts as closed.
    std::optional<qint64> open;
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->row(r).kind == RowKind::SubtaskComposer) {
            open = m_model->row(r).task.id;
            break;
        }
    if (open == m_openChevron)
        return;
    const auto turn = [this](qint64 id, qreal to) {
        auto *animation = new QVariantAnimation(this);
        animation->setDuration(150);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        // A chevron still turning goes on from its present angle. One at rest starts from the
        // opposite end: 90 when closing, 0 when opening.
        animation->setStartValue(m_turns.value(id, 90.0 - to));
        animation->setEndValue(to);
        connect(animation, &QVariantAnimation::valueChanged, this, [this, id](const QVariant &value) {
            m_turns.insert(id, value.toReal());
            viewport()->update();
        });
        connect(animation, &QVariantAnimation::finished, this, [this, id] {
            // Once the entry is gone, the row's own state decides the angle again.
            m_turns.remove(id);
            viewport()->update();
        });
        platform::Clock::startAnimation(animation, QAbstractAnimation::DeleteWhenStopped);
    };
    // Moving the composer from task 5 to task 9 runs two turns at once: 5 goes from 90 back to 0
    // while 9 goes from 0 to 90.
    if (m_openChevron)
        turn(*m_openChevron, 0.0);
    if (open)
        turn(*open, 90.0);
    m_openChevron = open;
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
    // The handle is the last 8 pixels of the title's column header, the same zone as in
    // mouseMoveEvent; the two must agree, or the cursor would promise a drag that does not start.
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
    // The position is given relative to the cell, so the receiver can tell which part was hit
    // without knowing the scroll offset. The callback comes last: if it rebuilds the board, the
    // row and index read above are stale.
    if (onCellClicked)
        onCellClicked(index.row(), index.column(), event->position().toPoint() - cell.topLeft());
}

void TaskBoardView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_resizing) {
        // Measured from where the drag began, not from the last move, so going past a limit and
        // back does not drift. From width 240, a drag from 238 to 300 gives 302; the result stays
        // within 160 and 600.
        const double width = std::clamp(m_resizeStartWidth + (event->position().x() - m_resizeStartX), 160.0, 600.0);
        m_controller.nameColumnWidth.set(width);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    // Headers, add lines and composers give -1, which tints no row.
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
    // No move event follows once the pointer is outside, so the last row would otherwise stay
    // tinted.
    m_delegate->setHoverRow(-1);
    viewport()->update();
    QTableView::leaveEvent(event);
}
