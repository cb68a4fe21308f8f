#pragma once

// The table of a desktop list page over rows its controller has loaded:
// one page of the rows that pass the controller's filters, sorted on the
// client by the column the page picked, in a frozen table shell (select box
// and name held still beside the columns that scroll sideways), with a line
// of its own when the page holds none. The rows, the filter, the sort
// order and the selection are the controller's; the page owns the window
// (page, size and sort) and hands it in.
//
// A table supplies its columns and a source (`DtWindowedTableSource`);
// DtLoadedListPage (dt_loaded_list_page.h) drives it.
//
// Header-only: its users link the table kit.

#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_model.h"
#include "app/lists/table/dt_watch.h"

#include "platform/rx/rx.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>
#include <numeric>
#include <vector>

// What a list page asks of its table.
class DtWindowedTableBase : public QWidget
{
public:
    using QWidget::QWidget;
    virtual void setWindow(int page, int pageSize, const DtSort &sort) = 0;
    // The page shows no row.
    virtual bool pageIsEmpty() const = 0;
    // The table's own line for a page that holds no row is on show.
    virtual bool showsEmptyText() const = 0;
};

// The order of the rows at `positions` sorted by column `key`, as positions.
template <typename Row>
using DtSortedOrder =
    std::function<std::vector<qsizetype>(const QList<Row> &rows, const QList<qsizetype> &positions, const QString &key,
                                         bool ascending)>;

// The rows of page `page` (from 1) at `pageSize` out of the rows at
// `positions` in the order `sorted` gives them: only the page's rows are
// copied.
template <typename Row>
QList<Row> dtPageRows(const QList<Row> &rows, const QList<qsizetype> &positions, int page, int pageSize,
                      const DtSort &sort, const DtSortedOrder<Row> &sorted)
{
    const std::vector<qsizetype> order = sorted(rows, positions, sort.key, sort.ascending);
    const qsizetype start = qsizetype(qMax(1, page) - 1) * pageSize;
    QList<Row> out;
    if (pageSize <= 0 || start >= qsizetype(order.size()))
        return out;
    const qsizetype end = qMin(qsizetype(order.size()), start + pageSize);
    out.reserve(end - start);
    for (qsizetype i = start; i < end; ++i)
        out.append(rows.at(order[size_t(i)]));
    return out;
}

// The positions of every row of `rows`.
template <typename Row>
QList<qsizetype> dtAllPositions(const QList<Row> &rows)
{
    QList<qsizetype> all(rows.size());
    std::iota(all.begin(), all.end(), qsizetype(0));
    return all;
}

// What a windowed table reads from its controller.
template <typename Row>
struct DtWindowedTableSource {
    // The controller everything below belongs to. The locator may destroy
    // it while the page is still on show: the table then shows no rows and
    // reads none of the rest again.
    QObject *owner = nullptr;
    platform::RxList<Row> *rows = nullptr;
    // The positions in `rows` of the rows that pass the filters.
    std::function<QList<qsizetype>()> filtered;
    DtSortedOrder<Row> sorted;
    platform::RxList<qint64> *selected = nullptr;
    std::function<void(qint64)> toggle;
    // The filter fields: the page is cut anew when one changes.
    QList<DtWatch> filters;
    DtFrozenTableOptions table;
    QString objectName;
    QString emptyPageText; // "No campaigns on this page"
};

template <typename Row>
class DtWindowedTable : public DtWindowedTableBase
{
public:
    DtWindowedTable(DtWindowedTableSource<Row> source, std::function<void(const QString &key)> onSort,
                    QWidget *parent = nullptr)
        : DtWindowedTableBase(parent), m_src(std::move(source)), m_owner(m_src.owner),
          m_model(new DtRowTableModel<Row>(this))
    {
        Q_ASSERT(m_src.owner);
        setObjectName(m_src.objectName);
        m_model->setReadsFrom(m_src.owner);
        m_model->setRowsComeSorted(true); // refresh() cuts the page from rows sorted already
        m_model->setSelection([this](const Row &row) { return m_src.selected->values().contains(row.id); },
                              [this](const Row &row) { m_src.toggle(row.id); });
        // The header box adds or removes this page's ids only.
        m_model->setToggleAllHandler([this](bool selectAll) {
            QList<qint64> ids = m_src.selected->values();
            for (const Row &row : m_model->rows()) {
                if (selectAll && !ids.contains(row.id))
                    ids.append(row.id);
                else if (!selectAll)
                    ids.removeAll(row.id);
            }
            m_src.selected->assignAll(ids);
        });
        m_model->setSortHandler(std::move(onSort));
    }

    void setWindow(int page, int pageSize, const DtSort &sort) override
    {
        m_page = page;
        m_pageSize = pageSize;
        m_sort = sort;
        refresh();
    }

    bool pageIsEmpty() const override { return m_model->rows().isEmpty(); }
    bool showsEmptyText() const override { return m_stack->currentWidget() == m_empty; }

    // The rows on show, in order.
    QList<Row> pageRows() const { return m_model->rows(); }
    DtRowTableModel<Row> *model() const { return m_model; }
    DtFrozenTableShell *shell() const { return m_shell; }

protected:
    // Called once by the table's constructor, whose columns may reach it.
    void start(const QList<DtColumn<Row>> &columns)
    {
        m_model->setColumns(columns);
        m_stack = new QStackedWidget(this);
        m_shell = new DtFrozenTableShell(m_model, m_src.table, m_stack);
        m_stack->addWidget(m_shell);
        m_empty = new QLabel(m_src.emptyPageText, m_stack);
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->setFont(dt_style::dtFont(14));
        m_empty->setStyleSheet(QStringLiteral("color:#677489;"));
        m_stack->addWidget(m_empty);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_stack);

        if (m_owner) {
            m_src.rows->watch(this, [this] { refresh(); });
            for (const DtWatch &watch : m_src.filters)
                watch(this, [this] { refresh(); });
            m_src.selected->watch(this, [this] { m_model->refreshSelection(); });
            // The rows on show are copies; once the controller is gone the
            // page holds none and says so.
            connect(m_owner, &QObject::destroyed, this, [this] { m_stack->setCurrentWidget(m_empty); });
        }
        refresh();
    }

private:
    void refresh()
    {
        if (!m_owner) {
            m_model->setRows({});
            m_stack->setCurrentWidget(m_empty);
            return;
        }
        const QList<Row> rows = dtPageRows(m_src.rows->values(), m_src.filtered(), m_page, m_pageSize, m_sort, m_src.sorted);
        m_model->setSort(m_sort);
        m_model->setRows(rows);
        m_stack->setCurrentWidget(rows.isEmpty() ? static_cast<QWidget *>(m_empty) : m_shell);
    }

    DtWindowedTableSource<Row> m_src;
    QPointer<QObject> m_owner;
    int m_page = 1;
    int m_pageSize = 20;
    DtSort m_sort;
    DtRowTableModel<Row> *m_model;
    DtFrozenTableShell *m_shell = nullptr;
    QStackedWidget *m_stack = nullptr;
    QLabel *m_empty = nullptr;
};
