#pragma once
// The model behind the desktop record tables. A page describes its columns
// once (what each cell shows, how it sorts, what a click does) and hands in
// the rows it holds; the table draws them with one delegate, so ten thousand
// rows cost no more widgets than ten.
//
//   auto *model = new DtRowTableModel<Lead>(this);
//   model->setColumns({
//       {.key = "name", .label = "Name", .width = 220, .kind = DtCellKind::Avatar,
//        .text = [](const Lead &l) { return fullName(l); }, .sortText = ...},
//       ...});
//   model->setRows(controller.leads.values());
//
// Sorting happens on the rows held (client side). The page decides the sort
// column and direction (`setSortHandler`), or leaves it to the usual rule
// (`dtNextSort`): a click on the active column flips the direction, a click
// on another column sorts by it ascending.

#include "app/core/dropdown_option_model.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_option_chip.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

class QPainter;

enum class DtCellKind {
    Text,         // one line of text (DtCell)
    Avatar,       // a DtAvatar followed by the text
    OptionChip,   // an inline option picker (DtOptionChip)
    StatusCircle, // the yes/no mark (DtStatusCircle)
    Check,        // the row's select box; its header is the select-all box
    Badge,        // a rounded pill with text on a background
    Actions,      // icon buttons, shown while the row is hovered (or always)
    Custom,       // painted by the column itself
};

// The state a cell is drawn in.
struct DtCellState {
    int viewRow = 0;
    bool selected = false;
    bool hovered = false;
};

// Everything the delegate needs to draw one cell.
struct DtCellContent {
    DtCellKind kind = DtCellKind::Text;
    QString text;
    QColor color;       // text colour (invalid: the kit's default)
    int weight = 400;
    QString imageUrl;   // Avatar
    std::optional<bool> flag; // StatusCircle; the tick of Check
    QList<DropdownOptionModel> options; // OptionChip
    QColor background;  // Badge
    QColor border;      // Badge (invalid: none)
    QList<int> actions; // Actions: the indexes of the actions this row offers, in order
};

// The fixed description of a column, independent of the row type.
struct DtColumnInfo {
    QString key;
    QString label;
    int width = 120;
    Qt::Alignment align = Qt::AlignLeft;
    DtCellKind kind = DtCellKind::Text;
    int padding = 12;          // inner space left and right of header and cells
    bool sortable = false;
    bool clickable = false;    // a click on the cell does something
    int avatarSize = 28;
    int badgeHeight = 24;      // Badge: the pill's height (round ends at any height)
    QString placeholder;       // OptionChip
    QString tooltip;           // OptionChip: the chip's hover text
    bool hasAddNew = false;    // OptionChip
    QString addLabel;
    bool plainItems = false;
    bool chipDotted = false;   // OptionChip: the dotted look
    QList<DtGlyph> actionGlyphs; // Actions
    QStringList actionTooltips;
    QList<QColor> actionColors;
    bool actionsOnHover = true;
};

// The next sort after a click on `clickedKey`.
struct DtSort {
    QString key;          // empty: rows in the page's order
    bool ascending = true;
    friend bool operator==(const DtSort &, const DtSort &) = default;
};
DtSort dtNextSort(const DtSort &current, const QString &clickedKey);

// The row-type independent half: Qt's model interface, the sort state, the
// selection look and the cell events the delegate forwards.
class DtTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    virtual int viewRowCount() const = 0;
    virtual int columns() const = 0;
    virtual DtColumnInfo columnInfo(int column) const = 0;
    virtual DtCellContent cellContent(int viewRow, int column) const = 0;
    virtual void paintCustom(QPainter &painter, const QRect &rect, int viewRow, int column,
                             const DtCellState &state) const = 0;

    // Cell events, forwarded by the delegate.
    virtual void clickCell(int viewRow, int column) = 0;
    virtual void chooseOption(int viewRow, int column, const QString &value) = 0;
    virtual void triggerAction(int viewRow, int column, int action) = 0;
    virtual void toggleRow(int viewRow) = 0;

    // Selection, owned by the page: the model asks and reports.
    virtual bool isRowSelected(int viewRow) const = 0;
    // The select-all box: ticked when at least one row is shown and all are
    // selected.
    bool allRowsSelected() const;
    void setToggleAllHandler(std::function<void(bool selectAll)> handler) { m_toggleAll = std::move(handler); }
    bool hasToggleAll() const { return bool(m_toggleAll); }
    // A click on the select-all box: select all when not all are, else none.
    void toggleAll();
    // The page's selection changed: redraw.
    void refreshSelection();

    // Sorting of the rows held.
    DtSort sort() const { return m_sort; }
    void setSort(const DtSort &sort);
    // Called with the clicked column's key instead of applying dtNextSort.
    void setSortHandler(std::function<void(const QString &key)> handler) { m_sortHandler = std::move(handler); }
    // A click on a sortable header.
    void headerClicked(int column);

    // Light stripes on odd rows.
    bool striped() const { return m_striped; }
    void setStriped(bool striped) { m_striped = striped; }

    // An object the columns, the selection and the handlers read (call once
    // for each): the page's controllers, which the locator may destroy while
    // the table is still on show (a sign-out resets it). Once one is gone the
    // model holds no rows and calls none of them, so nothing drawn, clicked
    // or toggled reaches it.
    void setReadsFrom(QObject *source);
    bool sourceGone() const;

signals:
    void sortChanged(const DtSort &sort);

protected:
    // Re-orders the shown rows after the sort or the rows changed.
    virtual void resort() = 0;
    // Lets go of every row held (the source is gone).
    virtual void dropRows() = 0;

private:
    QList<QPointer<QObject>> m_sources;
    DtSort m_sort;
    std::function<void(const QString &)> m_sortHandler;
    std::function<void(bool)> m_toggleAll;
    bool m_striped = true;
};

// A column over rows of type Row. Give `sortText` (compared by character
// code) or `lessThan` to make it sortable.
template <typename Row>
struct DtColumn {
    QString key;
    QString label;
    int width = 120;
    DtCellKind kind = DtCellKind::Text;
    Qt::Alignment align = Qt::AlignLeft;
    int padding = 12;

    std::function<QString(const Row &)> text;   // the text; a chip's value; a badge's label
    std::function<QColor(const Row &)> color;   // text colour; a badge's text colour
    int weight = 400;
    std::function<QString(const Row &)> imageUrl; // Avatar
    int avatarSize = 28;
    std::function<std::optional<bool>(const Row &)> flag; // StatusCircle
    std::function<QColor(const Row &)> background;        // Badge
    std::function<QColor(const Row &)> border;            // Badge: an outline (none when unset)
    int badgeHeight = 24;                                 // Badge

    std::function<QString(const Row &)> sortText;
    std::function<bool(const Row &, const Row &)> lessThan;

    // OptionChip
    std::function<QList<DropdownOptionModel>(const Row &)> options;
    QString placeholder;
    QString tooltip;
    std::function<void(const Row &, const QString &value)> onSelected;
    std::function<void(const Row &)> onAddNew;
    QString addLabel = QStringLiteral("Add");
    bool plainItems = false;
    // The closed chip is a grey box with a dot in the option's colour.
    bool chipDotted = false;
    // A choice of the current value reaches onSelected too (it is sent
    // again); otherwise it is dropped.
    bool reselects = false;

    // Actions
    struct Action {
        DtGlyph glyph = DtGlyph::Edit;
        QString tooltip;
        QColor color;
        std::function<void(const Row &)> onTap;
        // The rows that offer it; unset: every row.
        std::function<bool(const Row &)> shownFor;
    };
    QList<Action> actions;
    bool actionsOnHover = true;

    // Custom
    std::function<void(QPainter &, const QRect &, const Row &, const DtCellState &)> paint;

    // A click anywhere on the cell (not for Check, OptionChip and Actions).
    std::function<void(const Row &)> onClick;
};

template <typename Row>
class DtRowTableModel : public DtTableModel
{
public:
    using DtTableModel::DtTableModel;

    void setColumns(QList<DtColumn<Row>> columns)
    {
        beginResetModel();
        m_columns = std::move(columns);
        // The delegate asks for a column's description on every cell it
        // paints: build each once here.
        m_infos.clear();
        m_infos.reserve(m_columns.size());
        for (const DtColumn<Row> &column : m_columns)
            m_infos.append(describe(column));
        endResetModel();
    }
    const QList<DtColumn<Row>> &columnList() const { return m_columns; }

    // Replaces the rows held and shows them in the current sort (none once
    // the source is gone).
    void setRows(QList<Row> rows)
    {
        if (sourceGone())
            rows.clear();
        beginResetModel();
        m_rows = std::move(rows);
        sortRows();
        endResetModel();
    }
    const QList<Row> &rows() const { return m_rows; }
    // The page hands its rows over already in the sort shown (it sorted all
    // its rows before cutting a page): they are kept as they come, and the
    // sort only marks the header.
    void setRowsComeSorted(bool sorted) { m_rowsComeSorted = sorted; }
    // `rows` in the sort the header shows, by its column's own key: for a
    // page that sorts all its rows before it cuts a page of them.
    QList<Row> sortedRows(const QList<Row> &rows) const
    {
        QList<Row> sorted;
        sorted.reserve(rows.size());
        for (const int index : orderOf(rows, sortColumn()))
            sorted.append(rows.at(index));
        return sorted;
    }
    // The row shown at `viewRow`.
    const Row &rowAt(int viewRow) const { return m_rows.at(m_order.at(size_t(viewRow))); }
    int sourceRow(int viewRow) const { return m_order.at(size_t(viewRow)); }

    // Selection: whether a row is selected, and what a click on its box does.
    void setSelection(std::function<bool(const Row &)> isSelected, std::function<void(const Row &)> onToggle)
    {
        m_isSelected = std::move(isSelected);
        m_onToggle = std::move(onToggle);
        refreshSelection();
    }

    int viewRowCount() const override { return int(m_order.size()); }
    int columns() const override { return int(m_columns.size()); }

    DtColumnInfo columnInfo(int column) const override { return m_infos.at(column); }

    DtCellContent cellContent(int viewRow, int column) const override
    {
        const DtColumn<Row> &c = m_columns.at(column);
        const Row &row = rowAt(viewRow);
        DtCellContent content;
        content.kind = c.kind;
        if (c.text)
            content.text = c.text(row);
        if (c.color)
            content.color = c.color(row);
        content.weight = c.weight;
        switch (c.kind) {
        case DtCellKind::Avatar:
            if (c.imageUrl)
                content.imageUrl = c.imageUrl(row);
            break;
        case DtCellKind::StatusCircle:
            if (c.flag)
                content.flag = c.flag(row);
            break;
        case DtCellKind::Check:
            content.flag = isRowSelected(viewRow);
            break;
        case DtCellKind::OptionChip:
            if (c.options)
                content.options = c.options(row);
            break;
        case DtCellKind::Badge:
            if (c.background)
                content.background = c.background(row);
            if (c.border)
                content.border = c.border(row);
            break;
        case DtCellKind::Actions:
            for (int i = 0; i < c.actions.size(); ++i)
                if (!c.actions.at(i).shownFor || c.actions.at(i).shownFor(row))
                    content.actions.append(i);
            break;
        default:
            break;
        }
        return content;
    }

    void paintCustom(QPainter &painter, const QRect &rect, int viewRow, int column,
                     const DtCellState &state) const override
    {
        const DtColumn<Row> &c = m_columns.at(column);
        if (c.paint)
            c.paint(painter, rect, rowAt(viewRow), state);
    }

    void clickCell(int viewRow, int column) override
    {
        if (!takesEvent(viewRow, column))
            return;
        if (const auto &handler = m_columns.at(column).onClick)
            handler(Row(rowAt(viewRow))); // a copy: the handler may replace the rows
    }

    void chooseOption(int viewRow, int column, const QString &value) override
    {
        if (!takesEvent(viewRow, column))
            return;
        const DtColumn<Row> &c = m_columns.at(column);
        const Row row = rowAt(viewRow); // a copy: the handler may replace the rows
        const QString current = c.text ? c.text(row) : QString();
        if (value == kDtAddNewValue) {
            if (c.onAddNew)
                c.onAddNew(row);
        } else if ((value != current || c.reselects) && c.onSelected) {
            c.onSelected(row, value);
        }
    }

    void triggerAction(int viewRow, int column, int action) override
    {
        if (!takesEvent(viewRow, column))
            return;
        const auto &actions = m_columns.at(column).actions;
        if (action < 0 || action >= actions.size() || !actions.at(action).onTap)
            return;
        const Row row = rowAt(viewRow);
        if (!actions.at(action).shownFor || actions.at(action).shownFor(row))
            actions.at(action).onTap(row);
    }

    void toggleRow(int viewRow) override
    {
        if (m_onToggle && takesEvent(viewRow, 0))
            m_onToggle(Row(rowAt(viewRow)));
    }

    bool isRowSelected(int viewRow) const override
    {
        return m_isSelected && !sourceGone() && viewRow >= 0 && viewRow < viewRowCount()
               && m_isSelected(rowAt(viewRow));
    }

protected:
    void dropRows() override
    {
        beginResetModel();
        m_rows.clear();
        m_order.clear();
        endResetModel();
    }

    void resort() override
    {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        sortRows();
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

private:
    // A cell event the delegate forwarded for a row still held.
    bool takesEvent(int viewRow, int column) const
    {
        return !sourceGone() && viewRow >= 0 && viewRow < viewRowCount() && column >= 0 && column < columns();
    }

    static DtColumnInfo describe(const DtColumn<Row> &c)
    {
        DtColumnInfo info;
        info.key = c.key;
        info.label = c.label;
        info.width = c.width;
        info.align = c.align;
        info.kind = c.kind;
        info.padding = c.padding;
        info.sortable = bool(c.sortText) || bool(c.lessThan);
        info.clickable = bool(c.onClick);
        info.avatarSize = c.avatarSize;
        info.badgeHeight = c.badgeHeight;
        info.placeholder = c.placeholder;
        info.tooltip = c.tooltip;
        info.hasAddNew = bool(c.onAddNew);
        info.addLabel = c.addLabel;
        info.plainItems = c.plainItems;
        info.chipDotted = c.chipDotted;
        for (const auto &action : c.actions) {
            info.actionGlyphs.append(action.glyph);
            info.actionTooltips.append(action.tooltip);
            info.actionColors.append(action.color);
        }
        info.actionsOnHover = c.actionsOnHover;
        return info;
    }

    const DtColumn<Row> *sortColumn() const
    {
        const QString key = sort().key;
        if (key.isEmpty())
            return nullptr;
        for (const auto &column : m_columns)
            if (column.key == key && (column.sortText || column.lessThan))
                return &column;
        return nullptr;
    }

    void sortRows() { m_order = orderOf(m_rows, m_rowsComeSorted ? nullptr : sortColumn()); }

    // The positions of `rows` in the order `column` sorts them (stable; as
    // they are without a column).
    std::vector<int> orderOf(const QList<Row> &rows, const DtColumn<Row> *column) const
    {
        std::vector<int> order(size_t(rows.size()));
        std::iota(order.begin(), order.end(), 0);
        if (!column)
            return order;
        const bool ascending = sort().ascending;
        if (column->sortText) {
            // One key per row, computed once: sorting compares keys only.
            std::vector<QString> keys;
            keys.reserve(rows.size());
            for (const Row &row : rows)
                keys.push_back(column->sortText(row));
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                const int compared = QString::compare(keys[size_t(a)], keys[size_t(b)], Qt::CaseSensitive);
                return ascending ? compared < 0 : compared > 0;
            });
        } else {
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return ascending ? column->lessThan(rows.at(a), rows.at(b)) : column->lessThan(rows.at(b), rows.at(a));
            });
        }
        return order;
    }

    QList<DtColumn<Row>> m_columns;
    QList<DtColumnInfo> m_infos; // one per column, from m_columns
    QList<Row> m_rows;
    std::vector<int> m_order; // view row -> row held
    bool m_rowsComeSorted = false;
    std::function<bool(const Row &)> m_isSelected;
    std::function<void(const Row &)> m_onToggle;
};
