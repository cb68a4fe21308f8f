#pragma once

// Rows of cell texts, kept compactly: every cell's text lies back to back in
// one UTF-16 buffer and each cell costs one 32-bit end offset, so a table
// takes little more than twice its file's UTF-8 size, where a list of string
// lists takes six to eight times it.
//
//   platform::csv::Table rows = platform::csv::readCsv(bytes);
//   for (qsizetype r = 0; r < rows.size(); ++r)
//       … rows.cell(r, 2) …          // a view, no copy
//   const QStringList header = rows.at(0); // a row as a list, made on demand
//
// Reading is shaped like a QList<QStringList> (size, at, value, mid, range-for
// over rows as QStringList), so callers that only read keep their code.
// Copies share their buffers. Rows are added through append or the builder
// calls (appendCell, endRow); a table holds at most 4 G UTF-16 units.
//
// Rows are as long as their cells: a short row stays short, and a cell past
// a row's end reads as empty. Sheets with holes are kept sparse: rows skipped
// with appendEmptyRows and columns skipped with appendCellAt cost nothing per
// missing cell (the table then keeps each stored row's number, and each
// cell's column, 4 bytes apiece).
//
// Texts that many cells repeat (a workbook's shared strings) can be held
// once: setSharedText hands the table the texts back to back, and
// appendSharedCellAt adds a cell that shows a piece of them without a copy
// (the table then keeps each cell's start too, 4 bytes apiece).

#include "platform/rx/rx.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <iterator>

namespace platform::csv {

class Table
{
public:
    Table() = default;
    Table(std::initializer_list<QStringList> rows);
    // NOLINTNEXTLINE(google-explicit-constructor): lists of rows read as tables
    Table(const QList<QStringList> &rows) : Table(fromLists(rows)) {}
    static Table fromLists(const QList<QStringList> &rows);
    QList<QStringList> toLists() const;

    qsizetype size() const { return m_rows; }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return size() == 0; }

    // Cells in row `row`; 0 out of range.
    qsizetype width(qsizetype row) const;
    // The widest row's cell count.
    qsizetype maxWidth() const;
    // One cell; an empty view out of range.
    QStringView cell(qsizetype row, qsizetype column) const;
    QString cellText(qsizetype row, qsizetype column) const { return cell(row, column).toString(); }

    // A row as a list (made on each call); out of range, an empty list for value.
    QStringList at(qsizetype row) const;
    QStringList operator[](qsizetype row) const { return at(row); }
    QStringList value(qsizetype row) const;
    QStringList first() const { return at(0); }
    QStringList last() const { return at(size() - 1); }

    // Rows pos … pos + length - 1 (all to the end when length < 0), sharing
    // this table's text.
    Table mid(qsizetype pos, qsizetype length = -1) const;

    void reserve(qsizetype rows, qsizetype cells, qsizetype textUnits);
    void append(const QStringList &row);
    // Builder: cells of the row being built, then endRow; dropRow forgets them.
    void appendCell(QStringView text);
    // A cell at `column` of the row being built, at or after the columns it
    // has; the columns skipped read as empty.
    void appendCellAt(qsizetype column, QStringView text);
    // `count` rows without cells after the last row; between rows only.
    void appendEmptyRows(qsizetype count);
    // Adds room for `units` UTF-16 units at the end of the cell being built and
    // returns where they go; closeCell(end) ends the cell there.
    QChar *openCell(qsizetype units);
    void closeCell(const QChar *end);
    void endRow();
    void dropRow();

    // The text shared cells show; on an empty table only.
    void setSharedText(QString text);
    // A cell at `column` of the row being built (as appendCellAt) showing
    // units start … start + length - 1 of the shared text.
    void appendSharedCellAt(qsizetype column, qsizetype start, qsizetype length);
    // When the shared cells show less than half of the shared text (a
    // workbook whose other sheets use the rest), copies what they show and
    // lets the shared text go.
    void dropUnusedSharedText();

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = QStringList;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QStringList;

        const_iterator() = default;
        const_iterator(const Table *table, qsizetype row) : m_table(table), m_row(row) {}
        QStringList operator*() const { return m_table->at(m_row); }
        const_iterator &operator++() { ++m_row; return *this; }
        const_iterator operator++(int) { const_iterator was = *this; ++m_row; return was; }
        const_iterator &operator--() { --m_row; return *this; }
        const_iterator &operator+=(qsizetype n) { m_row += n; return *this; }
        const_iterator operator+(qsizetype n) const { return {m_table, m_row + n}; }
        qsizetype operator-(const const_iterator &other) const { return m_row - other.m_row; }
        bool operator==(const const_iterator &other) const { return m_row == other.m_row; }
        bool operator!=(const const_iterator &other) const { return m_row != other.m_row; }

    private:
        const Table *m_table = nullptr;
        qsizetype m_row = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const Table &a, const Table &b);
    friend bool operator!=(const Table &a, const Table &b) { return !(a == b); }

private:
    qsizetype cellStart(qsizetype cellIndex) const;
    // Offsets count the shared text first, then m_text.
    qsizetype textBase() const { return m_shared.size(); }
    QStringView span(qsizetype start, qsizetype end) const;
    // The stored row that holds row `row`; -1 for a row without cells.
    qsizetype storedRow(qsizetype row) const;
    // The index of the cell in `column` of stored row `stored`; -1 for none.
    qsizetype cellIndex(qsizetype stored, qsizetype column) const;
    qsizetype storedWidth(qsizetype stored) const;
    qsizetype pendingCells() const;
    void startRowIfNeeded();
    void keepColumns();
    void keepStarts();
    // Makes `column` the column of the next cell of the row being built.
    void moveToColumn(qsizetype column);
    void recordColumn();
    // A table of its own with the same rows; with copyShared, shared cells'
    // texts are copied into it.
    Table detached(bool copyShared = false) const;

    QString m_shared;             // text that cells share; empty without shared cells
    QString m_text;               // every other cell's text back to back
    QList<quint32> m_cellEnds;    // end offset of each cell
    QList<quint32> m_cellStarts;  // start offset of each cell; empty while no cell is shared
    QList<quint32> m_cellColumns; // each cell's column; empty while no row skips a column
    QList<quint32> m_rowStarts;   // index of each stored row's first cell, then one past the last
    QList<quint32> m_rowNumbers;  // each stored row's number; empty while every row is stored
    qsizetype m_rows = 0;         // rows, stored or skipped
    qsizetype m_used = 0;         // units of m_text in use (m_text may be reserved ahead)
    qsizetype m_cellColumn = -1;  // the column of the cell being closed, when appendCellAt names it
    qsizetype m_sharedUnits = 0;  // units of m_shared that the cells show, repeats counted
    bool m_startsKept = false;    // m_cellStarts is kept
    bool m_columnsKept = false;   // m_cellColumns is kept
    bool m_rowsNumbered = false;  // m_rowNumbers is kept
    bool m_isPart = false;        // made by mid: shares a larger table's offsets
};

// An observable table, read like an observable list of rows. Setting it
// always notifies, as assigning a list does.
class RxTable : public platform::Rx<Table>
{
public:
    void set(Table rows)
    {
        const bool same = value() == rows;
        Rx<Table>::set(std::move(rows));
        if (same)
            refresh();
    }
    const Table &values() const { return value(); }
    qsizetype size() const { return value().size(); }
    bool isEmpty() const { return value().isEmpty(); }
    QStringList at(qsizetype row) const { return value().at(row); }
    void assignAll(Table rows) { set(std::move(rows)); }
    void clear() { set(Table()); }
};

} // namespace platform::csv
