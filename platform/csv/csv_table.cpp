#include "platform/csv/csv_table.h"

#include <algorithm>
#include <cstring>

namespace platform::csv {

Table::Table(std::initializer_list<QStringList> rows)
{
    for (const QStringList &row : rows)
        append(row);
}

Table Table::fromLists(const QList<QStringList> &rows)
{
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

qsizetype Table::cellStart(qsizetype cellIndex) const
{
    return cellIndex == 0 ? 0 : qsizetype(m_cellEnds.at(cellIndex - 1));
}

qsizetype Table::width(qsizetype row) const
{
    if (row < 0 || row >= size())
        return 0;
    return qsizetype(m_rowStarts.at(row + 1)) - qsizetype(m_rowStarts.at(row));
}

qsizetype Table::maxWidth() const
{
    qsizetype widest = 0;
    for (qsizetype r = 0; r < size(); ++r)
        widest = std::max(widest, width(r));
    return widest;
}

QStringView Table::cell(qsizetype row, qsizetype column) const
{
    if (column < 0 || column >= width(row))
        return {};
    const qsizetype index = qsizetype(m_rowStarts.at(row)) + column;
    const qsizetype start = cellStart(index);
    return QStringView(m_text.constData() + start, qsizetype(m_cellEnds.at(index)) - start);
}

QStringList Table::at(qsizetype row) const
{
    Q_ASSERT(row >= 0 && row < size());
    return value(row);
}

QStringList Table::value(qsizetype row) const
{
    QStringList cells;
    const qsizetype columns = width(row);
    cells.reserve(columns);
    for (qsizetype c = 0; c < columns; ++c)
        cells.append(cell(row, c).toString());
    return cells;
}

Table Table::mid(qsizetype pos, qsizetype length) const
{
    Table part;
    const qsizetype rows = size();
    pos = std::clamp<qsizetype>(pos, 0, rows);
    const qsizetype last = length < 0 ? rows : std::min(rows, pos + length);
    if (last <= pos)
        return part;
    part.m_text = m_text;
    part.m_cellEnds = m_cellEnds;
    part.m_used = m_used;
    part.m_rowStarts = m_rowStarts.mid(pos, last - pos + 1);
    part.m_isPart = true;
    return part;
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
    if (m_rowStarts.isEmpty()) {
        m_rowStarts.append(quint32(m_cellEnds.size()));
        return;
    }
    if (!m_isPart)
        return;
    // A part made by mid: rebuild it on its own before adding to it.
    *this = fromLists(toLists());
    if (m_rowStarts.isEmpty())
        m_rowStarts.append(0);
}

QChar *Table::openCell(qsizetype units)
{
    startRowIfNeeded();
    if (m_text.size() < m_used + units)
        m_text.resize(std::max(m_used + units, m_text.size() * 2));
    return m_text.data() + m_used;
}

void Table::closeCell(const QChar *end)
{
    m_used = end - m_text.constData();
    Q_ASSERT(m_used <= m_text.size() && m_used <= qsizetype(0xFFFFFFFFu));
    m_cellEnds.append(quint32(m_used));
}

void Table::appendCell(QStringView text)
{
    QChar *out = openCell(text.size());
    if (!text.isEmpty())
        std::memcpy(static_cast<void *>(out), text.data(), size_t(text.size()) * sizeof(QChar));
    closeCell(out + text.size());
}

void Table::endRow()
{
    startRowIfNeeded();
    m_rowStarts.append(quint32(m_cellEnds.size()));
}

void Table::dropRow()
{
    if (m_rowStarts.isEmpty())
        return;
    const qsizetype first = m_rowStarts.last();
    m_cellEnds.resize(first);
    m_used = cellStart(first);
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

void Table::padRowsTo(qsizetype columns)
{
    bool anyShort = false;
    for (qsizetype r = 0; r < size() && !anyShort; ++r)
        anyShort = width(r) < columns;
    if (!anyShort)
        return;
    startRowIfNeeded(); // a part made by mid becomes a table of its own
    QList<quint32> ends;
    QList<quint32> starts;
    ends.reserve(size() * columns);
    starts.reserve(size() + 1);
    for (qsizetype r = 0; r < size(); ++r) {
        starts.append(quint32(ends.size()));
        const qsizetype first = m_rowStarts.at(r);
        const qsizetype cells = width(r);
        for (qsizetype c = 0; c < cells; ++c)
            ends.append(m_cellEnds.at(first + c));
        const quint32 rowEnd = ends.isEmpty() ? 0 : ends.last();
        for (qsizetype c = cells; c < columns; ++c)
            ends.append(rowEnd);
    }
    starts.append(quint32(ends.size()));
    m_cellEnds = std::move(ends);
    m_rowStarts = std::move(starts);
}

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
