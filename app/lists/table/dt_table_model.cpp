/*
 * Answers Qt's questions about a record table from the row and column hooks a subclass supplies,
 * and turns header clicks into sorting or select-all. A sort click goes either to the page's
 * handler or through the next-sort rule into the stored sort, which re-orders the rows before the
 * views are told. Registered sources gate these clicks: once one is destroyed, the rows are
 * dropped and header clicks do nothing.
 */
#include "app/lists/table/dt_table_model.h"

#include <algorithm>

DtSort dtNextSort(const DtSort &current, const QString &clickedKey)
{
    // The empty-key test keeps an unsorted table from matching a column without a key. From "name"
    // ascending, a click on "name" gives descending, another ascending again.
    if (!current.key.isEmpty() && current.key == clickedKey)
        return {clickedKey, !current.ascending};
    return {clickedKey, true};
}

int DtTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : viewRowCount();
}

int DtTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns();
}

QVariant DtTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= viewRowCount() || index.column() >= columns())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const DtCellContent content = cellContent(index.row(), index.column());
        if (content.kind == DtCellKind::OptionChip) {
            const DtColumnInfo info = columnInfo(index.column());
            for (const DropdownOptionModel &option : content.options)
                if (option.value == content.text)
                    return option.label;
            // A value that matches no option is shown as it is; the placeholder replaces only an
            // empty one.
            return content.text.isEmpty() ? info.placeholder : content.text;
        }
        if (content.kind == DtCellKind::StatusCircle || content.kind == DtCellKind::Check)
            return content.flag.value_or(false);
        return content.text;
    }
    return {};
}

QVariant DtTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columns()
        && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return columnInfo(section).label;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DtTableModel::allRowsSelected() const
{
    const int count = viewRowCount();
    // Without this the loop would report an empty table as fully selected.
    if (count == 0)
        return false;
    for (int row = 0; row < count; ++row)
        if (!isRowSelected(row))
            return false;
    return true;
}

void DtTableModel::toggleAll()
{
    if (m_toggleAll && !sourceGone())
        m_toggleAll(!allRowsSelected());
}

void DtTableModel::refreshSelection()
{
    if (viewRowCount() > 0 && columns() > 0)
        emit dataChanged(index(0, 0), index(viewRowCount() - 1, columns() - 1));
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columns() - 1));
}

void DtTableModel::setSort(const DtSort &sort)
{
    if (sort == m_sort)
        return;
    // Stored first, because the row model's resort() reads it back through sort().
    m_sort = sort;
    resort();
    emit sortChanged(m_sort);
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columns() - 1));
}

void DtTableModel::headerClicked(int column)
{
    if (column < 0 || column >= columns() || sourceGone())
        return;
    const DtColumnInfo info = columnInfo(column);
    if (info.kind == DtCellKind::Check) {
        toggleAll();
        return;
    }
    if (!info.sortable)
        return;
    // With a handler, m_sort stays unchanged until the page calls setSort().
    if (m_sortHandler)
        m_sortHandler(info.key);
    else
        setSort(dtNextSort(m_sort, info.key));
}

bool DtTableModel::sourceGone() const
{
    return std::any_of(m_sources.cbegin(), m_sources.cend(), [](const QPointer<QObject> &s) { return s.isNull(); });
}

void DtTableModel::setReadsFrom(QObject *source)
{
    // A null source is kept too, so sourceGone() stays true and later setRows() calls show
    // nothing.
    m_sources.append(QPointer<QObject>(source));
    if (!source) {
        dropRows();
        return;
    }
    // At once: the rows go while the source does, before anything draws again.
    connect(source, &QObject::destroyed, this, [this] { dropRows(); });
}
