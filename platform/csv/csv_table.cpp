/*
 * Stores a table of cell texts as flat arrays: a text buffer, the end offset of each cell and the
 * index of the first cell of each stored row. Cells are appended left to right and become a row at
 * endRow(), or are taken back by dropRow(); the last row start marks where the unfinished row
 * begins. Optional arrays join in when this plain layout no longer fits: cell starts for cells in
 * the shared text, cell columns after a wide gap, row numbers after a longer run of empty rows.
 * Readers translate through these, so callers see the same table whatever the layout.
 */
#include "platform/csv/csv_table.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform::csv {

namespace {

// Holes up to this many cells or rows are stored as empty cells or rows,
// which keeps ordinary sheets in the plain layout.
constexpr qsizetype kTableSmallGap = 2;

} // namespace

Table::Table(std::initializer_list<QStringList> rows)
{
    for (const QStringList &row : rows)
        append(row);
}

Table Table::fromLists(const QList<QStringList> &rows)
{
    // The first pass only adds up sizes, so that the buffers are reserved once.
    Table table;
    qsizetype cells = 0;
    qsizetype units = 0;
    for (const QStringList &row : rows) {
        cells += row.size();
        for (const QString &cell : row)
            units += cell.size();
    }
    table.reserve(rows.size(), cells, units);
    for (const QStringList &row : rows)
        table.append(row);
    return table;
}

QList<QStringList> Table::toLists() const
{
    QList<QStringList> rows;
    rows.reserve(size());
    for (qsizetype r = 0; r < size(); ++r)
        rows.append(at(r));
    return rows;
}

// Without recorded starts a cell begins where the previous one ends: with ends 3 and 7 and no
// shared text, cell 1 covers units 3 to 6. The first cell begins at textBase(), where the table's
// own text starts.
qsizetype Table::cellStart(qsizetype cellIndex) const
{
    if (m_startsKept)
        return qsizetype(m_cellStarts.at(cellIndex));
    return cellIndex == 0 ? textBase() : qsizetype(m_cellEnds.at(cellIndex - 1));
}

// Offsets run through both texts as if joined, shared text first: with 100 shared units, offset
// 130 is unit 30 of m_text.
QStringView Table::span(qsizetype start, qsizetype end) const
{
    if (start < textBase())
        return QStringView(m_shared.constData() + start, end - start);
    return QStringView(m_text.constData() + (start - textBase()), end - start);
}

// Gives the position among the stored rows, or -1 for a row that is out of range or empty and not
// stored. With row numbers 0, 1 and 9, row 9 is at position 2 and row 5 gives -1.
qsizetype Table::storedRow(qsizetype row) const
{
    if (row < 0 || row >= m_rows)
        return -1;
    if (!m_rowsNumbered)
        return row;
    const auto found = std::lower_bound(m_rowNumbers.cbegin(), m_rowNumbers.cend(), quint32(row));
    if (found == m_rowNumbers.cend() || *found != quint32(row))
        return -1;
    return found - m_rowNumbers.cbegin();
}

qsizetype Table::storedWidth(qsizetype stored) const
{
    const qsizetype first = m_rowStarts.at(stored);
    const qsizetype end = m_rowStarts.at(stored + 1);
    if (end == first)
        return 0;
    // Columns rise within a row, so the last one sets the width: cells in columns 0 and 7 make a
    // width of 8.
    return m_columnsKept ? qsizetype(m_cellColumns.at(end - 1)) + 1 : end - first;
}

qsizetype Table::cellIndex(qsizetype stored, qsizetype column) const
{
    const qsizetype first = m_rowStarts.at(stored);
    const qsizetype end = m_rowStarts.at(stored + 1);
    if (!m_columnsKept)
        return column < end - first ? first + column : -1;
    const auto begin = m_cellColumns.cbegin() + first;
    const auto last = m_cellColumns.cbegin() + end;
    const auto found = std::lower_bound(begin, last, quint32(column));
    return found != last && *found == quint32(column) ? found - m_cellColumns.cbegin() : -1;
}

qsizetype Table::pendingCells() const
{
    return m_rowStarts.isEmpty() ? 0 : m_cellEnds.size() - qsizetype(m_rowStarts.last());
}

qsizetype Table::width(qsizetype row) const
{
    const qsizetype stored = storedRow(row);
    return stored < 0 ? 0 : storedWidth(stored);
}

qsizetype Table::maxWidth() const
{
    qsizetype widest = 0;
    for (qsizetype k = 0; k + 1 < m_rowStarts.size(); ++k)
        widest = std::max(widest, storedWidth(k));
    return widest;
}

QStringView Table::cell(qsizetype row, qsizetype column) const
{
    const qsizetype stored = storedRow(row);
    if (stored < 0 || column < 0)
        return {};
    const qsizetype index = cellIndex(stored, column);
    if (index < 0)
        return {};
    return span(cellStart(index), qsizetype(m_cellEnds.at(index)));
}

QStringList Table::at(qsizetype row) const
{
    Q_ASSERT(row >= 0 && row < size());
    return value(row);
}

// Unlike at(), takes any row number: one out of range gives an empty list, as does a row that is
// not stored.
QStringList Table::value(qsizetype row) const
{
    const qsizetype stored = storedRow(row);
    if (stored < 0)
        return {};
    const qsizetype first = m_rowStarts.at(stored);
    const qsizetype end = m_rowStarts.at(stored + 1);
    const auto text = [&](qsizetype index) { return span(cellStart(index), qsizetype(m_cellEnds.at(index))).toString(); };
    QStringList cells;
    if (!m_columnsKept) {
        cells.reserve(end - first);
        for (qsizetype i = first; i < end; ++i)
            cells.append(text(i));
        return cells;
    }
    // Sized to the full width first, so columns without a cell stay empty strings.
    cells.resize(storedWidth(stored));
    for (qsizetype i = first; i < end; ++i)
        cells[m_cellColumns.at(i)] = text(i);
    return cells;
}

// Only the row bounds are cut; the text and cell arrays are taken whole, so the cell indices in
// m_rowStarts stay valid. A negative length means up to the last row.
Table Table::mid(qsizetype pos, qsizetype length) const
{
    Table part;
    const qsizetype rows = size();
    pos = std::clamp<qsizetype>(pos, 0, rows);
    const qsizetype last = length < 0 ? rows : std::min(rows, pos + length);
    if (last <= pos)
        return part;
    part.m_shared = m_shared;
    part.m_text = m_text;
    part.m_cellEnds = m_cellEnds;
    part.m_cellStarts = m_cellStarts;
    part.m_startsKept = m_startsKept;
    part.m_sharedUnits = m_sharedUnits;
    part.m_cellColumns = m_cellColumns;
    part.m_columnsKept = m_columnsKept;
    part.m_used = m_used;
    if (!m_rowsNumbered) {
        // One start more than there are rows, since each row ends where the next begins: mid(2, 3)
        // takes starts 2 to 5.
        part.m_rowStarts = m_rowStarts.mid(pos, last - pos + 1);
    } else {
        const auto begin = m_rowNumbers.cbegin();
        const qsizetype from = std::lower_bound(begin, m_rowNumbers.cend(), quint32(pos)) - begin;
        const qsizetype to = std::lower_bound(begin, m_rowNumbers.cend(), quint32(last)) - begin;
        part.m_rowStarts = m_rowStarts.mid(from, to - from + 1);
        part.m_rowNumbers.reserve(to - from);
        // Row numbers count from the part's own first row: row 9 becomes row 4 in a part that
        // begins at 5.
        for (qsizetype k = from; k < to; ++k)
            part.m_rowNumbers.append(m_rowNumbers.at(k) - quint32(pos));
        part.m_rowsNumbered = true;
    }
    part.m_rows = last - pos;
    part.m_isPart = true;
    return part;
}

// Rebuilds the ended rows cell by cell through the append methods, leaving behind text that no row
// refers to; cells of an unfinished row are not carried over. With copyShared, shared cells are
// copied into the new table's own text, otherwise they go on pointing into the shared text.
Table Table::detached(bool copyShared) const
{
    Table copy;
    if (!copyShared)
        copy.setSharedText(m_shared);
    copy.reserve(m_rowStarts.size(), m_rowStarts.isEmpty() ? 0 : m_rowStarts.last() - m_rowStarts.first(),
                 copyShared ? m_used + m_sharedUnits : 0);
    for (qsizetype k = 0; k + 1 < m_rowStarts.size(); ++k) {
        // Recreates the empty rows skipped before this one: if the copy holds rows 0 and 1 and the
        // next stored row is 9, that is seven. Without row numbers the count is 0.
        copy.appendEmptyRows((m_rowsNumbered ? qsizetype(m_rowNumbers.at(k)) : k) - copy.m_rows);
        const qsizetype first = m_rowStarts.at(k);
        for (qsizetype i = first; i < qsizetype(m_rowStarts.at(k + 1)); ++i) {
            const qsizetype column = m_columnsKept ? qsizetype(m_cellColumns.at(i)) : i - first;
            const qsizetype start = cellStart(i);
            const qsizetype end = qsizetype(m_cellEnds.at(i));
            if (start < textBase() && !copyShared)
                copy.appendSharedCellAt(column, start, end - start);
            else
                copy.appendCellAt(column, span(start, end));
        }
        copy.endRow();
    }
    // Empty rows at the end may have no stored row after them, so only m_rows tells of them.
    copy.appendEmptyRows(m_rows - copy.m_rows);
    return copy;
}

void Table::reserve(qsizetype rows, qsizetype cells, qsizetype textUnits)
{
    m_rowStarts.reserve(rows + 1);
    m_cellEnds.reserve(cells);
    // Units reserved ahead stay untouched, so they cost address space only.
    if (m_text.size() < m_used + textUnits)
        m_text.resize(m_used + textUnits);
}

void Table::startRowIfNeeded()
{
    // The last row start of a part may lie before cells of later rows in the copied arrays, and
    // pendingCells() would count those as unfinished.
    if (m_isPart) // a part made by mid: rebuild it on its own before adding to it
        *this = detached();
    if (m_rowStarts.isEmpty())
        m_rowStarts.append(quint32(m_cellEnds.size()));
}

void Table::keepColumns()
{
    if (m_columnsKept)
        return;
    m_cellColumns.reserve(m_cellEnds.capacity());
    for (qsizetype k = 0; k < m_rowStarts.size(); ++k) {
        const qsizetype first = m_rowStarts.at(k);
        // The last start has no successor; its cells are those of the unfinished row and run to
        // the end of m_cellEnds.
        const qsizetype end = k + 1 < m_rowStarts.size() ? qsizetype(m_rowStarts.at(k + 1)) : m_cellEnds.size();
        for (qsizetype i = first; i < end; ++i)
            m_cellColumns.append(quint32(i - first));
    }
    m_columnsKept = true;
}

// Gives room for `units` at the end of the text, to be filled and then handed to closeCell().
// m_text.size() is the room and m_used the part in use. The pointer holds only until the buffer is
// resized, so close one cell before opening the next.
QChar *Table::openCell(qsizetype units)
{
    startRowIfNeeded();
    // Growing by half keeps the room reserved ahead to a third of the text.
    if (m_text.size() < m_used + units)
        m_text.resize(std::max(m_used + units, m_text.size() + m_text.size() / 2 + 64));
    return m_text.data() + m_used;
}

void Table::keepStarts()
{
    if (m_startsKept)
        return;
    m_cellStarts.reserve(m_cellEnds.capacity());
    for (qsizetype i = 0; i < m_cellEnds.size(); ++i)
        m_cellStarts.append(quint32(cellStart(i)));
    // Set last, since cellStart() would otherwise read the array that is being filled.
    m_startsKept = true;
}

void Table::recordColumn()
{
    if (!m_columnsKept)
        return;
    const qsizetype pending = pendingCells();
    // A column set by moveToColumn() wins; otherwise the cell follows its left neighbour, or takes
    // column 0 in a new row.
    m_cellColumns.append(quint32(m_cellColumn >= 0 ? m_cellColumn
                                 : pending == 0 ? 0
                                                : qsizetype(m_cellColumns.last()) + 1));
}

void Table::closeCell(const QChar *end)
{
    // Column and start are recorded before the end: recordColumn() needs the count of cells before
    // this one, and m_used is still where this cell starts.
    recordColumn();
    if (m_startsKept)
        m_cellStarts.append(quint32(textBase() + m_used));
    m_used = end - m_text.constData();
    Q_ASSERT(m_used <= m_text.size() && textBase() + m_used <= qsizetype(0xFFFFFFFFu));
    m_cellEnds.append(quint32(textBase() + m_used));
}

void Table::appendCell(QStringView text)
{
    QChar *out = openCell(text.size());
    if (!text.isEmpty())
        std::memcpy(static_cast<void *>(out), text.data(), size_t(text.size()) * sizeof(QChar));
    closeCell(out + text.size());
}

// Fills a gap of up to two columns with empty cells; a wider one switches the table to recorded
// columns. With column 1 next, column 3 adds two empty cells, while column 9 stores just its
// number. Once columns are recorded, narrow gaps are stored that way too. Columns must rise within
// a row, as cellIndex() relies on a binary search.
void Table::moveToColumn(qsizetype column)
{
    startRowIfNeeded();
    const qsizetype pending = pendingCells();
    const qsizetype next = pending == 0 ? 0 : m_columnsKept ? qsizetype(m_cellColumns.last()) + 1 : pending;
    Q_ASSERT(column >= next);
    if (column > next && (m_columnsKept || column - next > kTableSmallGap)) {
        keepColumns();
        m_cellColumn = column;
        return;
    }
    for (qsizetype c = next; c < column; ++c)
        appendCell({});
}

void Table::appendCellAt(qsizetype column, QStringView text)
{
    moveToColumn(column);
    appendCell(text);
    m_cellColumn = -1;
}

void Table::setSharedText(QString text)
{
    // Stored offsets would change meaning if textBase() moved, so the shared text comes before any
    // cell or row.
    Q_ASSERT(m_cellEnds.isEmpty() && m_rows == 0);
    Q_ASSERT(text.size() <= qsizetype(0xFFFFFFFFu));
    m_shared = std::move(text);
}

void Table::appendSharedCellAt(qsizetype column, qsizetype start, qsizetype length)
{
    Q_ASSERT(start >= 0 && length >= 0 && start + length <= textBase());
    if (length == 0) { // stored as a plain empty cell, so every shared cell starts inside the shared text
        appendCellAt(column, {});
        return;
    }
    moveToColumn(column);
    // From here on a cell may start elsewhere than at the previous one's end, so the starts so far
    // are written out before this cell is added.
    keepStarts();
    recordColumn();
    m_cellColumn = -1;
    m_cellStarts.append(quint32(start));
    m_cellEnds.append(quint32(start + length));
    m_sharedUnits += length;
}

void Table::dropUnusedSharedText()
{
    // Rebuilds when less than half the shared text is in use: of 1000 units, 400 in use lead to a
    // copy and 500 do not. Units are tallied per cell, so a stretch used by two cells counts
    // twice.
    if (m_sharedUnits * 2 < textBase())
        *this = detached(true);
}

void Table::appendEmptyRows(qsizetype count)
{
    if (count <= 0)
        return;
    Q_ASSERT(pendingCells() == 0);
    startRowIfNeeded();
    if (!m_rowsNumbered && count <= kTableSmallGap) {
        for (qsizetype i = 0; i < count; ++i)
            endRow();
        return;
    }
    // Until now each row was stored, so the existing ones are numbered 0 to m_rows - 1. The new
    // rows are then merely counted: a jump of 1000 rows adds no entry.
    if (!m_rowsNumbered) {
        m_rowNumbers.reserve(m_rowStarts.capacity());
        for (qsizetype r = 0; r < m_rows; ++r)
            m_rowNumbers.append(quint32(r));
        m_rowsNumbered = true;
    }
    m_rows += count;
}

void Table::endRow()
{
    startRowIfNeeded();
    if (m_rowsNumbered) {
        if (pendingCells() == 0) { // an empty row costs nothing here
            ++m_rows;
            return;
        }
        m_rowNumbers.append(quint32(m_rows));
    }
    // The end of this row is also the start of the next.
    m_rowStarts.append(quint32(m_cellEnds.size()));
    ++m_rows;
}

void Table::dropRow()
{
    if (m_rowStarts.isEmpty())
        return;
    const qsizetype first = m_rowStarts.last();
    if (m_startsKept) {
        // The row's own text begins at its first cell that is not shared.
        for (qsizetype i = first; i < m_cellEnds.size(); ++i) {
            const qsizetype start = m_cellStarts.at(i);
            if (start < textBase())
                m_sharedUnits -= qsizetype(m_cellEnds.at(i)) - start;
            else
                m_used = std::min(m_used, start - textBase());
        }
        m_cellStarts.resize(first);
    } else {
        // Without shared cells the text lies in cell order, so going back to the first cell's
        // start gives up the whole row's text.
        m_used = cellStart(first) - textBase();
    }
    m_cellEnds.resize(first);
    if (m_columnsKept)
        m_cellColumns.resize(first);
    if (m_rowStarts.size() == 1)
        m_rowStarts.clear();
}

void Table::append(const QStringList &row)
{
    startRowIfNeeded();
    for (const QString &cell : row)
        appendCell(cell);
    endRow();
}

// Compares what readers see, not how it is stored: a gap held as empty cells equals one held by
// column numbers. Width counts, so a row with one cell differs from the same row followed by an
// empty cell.
bool operator==(const Table &a, const Table &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype r = 0; r < a.size(); ++r) {
        const qsizetype columns = a.width(r);
        if (columns != b.width(r))
            return false;
        for (qsizetype c = 0; c < columns; ++c) {
            if (a.cell(r, c) != b.cell(r, c))
                return false;
        }
    }
    return true;
}

} // namespace platform::csv
