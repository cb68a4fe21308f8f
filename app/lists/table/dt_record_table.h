#pragma once

// The table of a record list tab: a frozen select box and name beside the
// columns that scroll sideways, over one `DtRowTableModel<Row>`. A record
// kind derives from it, gives its columns and what its rows do; the piece
// lays the shell out, optionally with a "no rows on this page" line for a
// page cut on the client past the rows held, and keeps the sort handler,
// the rows on screen and the select-all of the rows shown.

#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QWidget>

#include <functional>

struct DtRecordTableLook {
    int frozenWidth = 311;
    int scrollWidth = 1000;
    int rowHeight = 48;
    int headerHeight = 40;
    // The line in the rows' place while a page cut on the client holds none;
    // empty: the table has no such line.
    QString noRowsText;
    bool tintScrollingPart = true; // false: the selection tint stays in the frozen part
    DtHeaderLook header;
};

struct DtRecordTableParts {
    DtFrozenTableShell *shell = nullptr;
    QLabel *noRows = nullptr;
    QStackedLayout *stack = nullptr;
};

// Fills `table` with a borderless frozen shell (two frozen columns) over
// `model`, stacked with the no-rows line when the look has one.
DtRecordTableParts dtLayOutRecordTable(QWidget *table, DtTableModel *model, const DtRecordTableLook &look);

// What a select-all does to `selected` over the rows on screen: adds the
// shown ids it lacks, or takes them all out (then `noneLeft` runs once the
// selection is empty).
void dtSelectShown(platform::RxList<qint64> &selected, const QList<qint64> &shown, bool selectAll,
                   const std::function<void()> &noneLeft = {});

template <typename Row>
class DtRecordTable : public QWidget
{
public:
    // A click on a sortable header calls this with the column's key.
    void setSortHandler(std::function<void(const QString &key)> onSort) { m_model->setSortHandler(std::move(onSort)); }
    // The rows on screen, top to bottom.
    QList<Row> shownRows() const
    {
        QList<Row> rows;
        rows.reserve(m_model->viewRowCount());
        for (int i = 0; i < m_model->viewRowCount(); ++i)
            rows.append(m_model->rowAt(i));
        return rows;
    }
    // True while a page cut on the client lies beyond the rows held.
    bool showsNoRowsOnPage() const { return m_parts.stack && m_parts.stack->currentWidget() == m_parts.noRows; }
    DtRowTableModel<Row> *model() const { return m_model; }
    DtFrozenTableShell *shell() const { return m_parts.shell; }

protected:
    explicit DtRecordTable(QWidget *parent) : QWidget(parent), m_model(new DtRowTableModel<Row>(this)) {}

    void layOut(const DtRecordTableLook &look) { m_parts = dtLayOutRecordTable(this, m_model, look); }
    // The model shows `rows` and `selected` as they change (from now on,
    // and the rows held now at once).
    void followRows(platform::RxList<Row> &rows, platform::RxList<qint64> &selected)
    {
        rows.watch(this, [this, &rows] { m_model->setRows(rows.values()); });
        selected.watch(this, [this] { m_model->refreshSelection(); });
        m_model->setRows(rows.values());
    }
    // Shows one page cut on the client: its rows, or the no-rows line for none.
    void showPageRows(QList<Row> rows)
    {
        const bool none = rows.isEmpty();
        m_model->setRows(std::move(rows));
        if (m_parts.stack)
            m_parts.stack->setCurrentWidget(none ? static_cast<QWidget *>(m_parts.noRows) : m_parts.shell);
    }
    // Shows the rows as they are, never the no-rows line.
    void showAllRows(QList<Row> rows)
    {
        m_model->setRows(std::move(rows));
        if (m_parts.stack)
            m_parts.stack->setCurrentWidget(m_parts.shell);
    }
    // A row's own delete: `ask` asks about the row `id` alone (the selection
    // holds it alone while asked and deleted), `remove` deletes the selection
    // when confirmed, and its outcome is toasted in `texts`' words. The ticks
    // held before come back after, less `id` once it is deleted. Nothing is
    // touched once the table is gone.
    QCoro::Task<void> deleteRowWhenConfirmed(platform::RxList<qint64> &selected, qint64 id,
                                             std::function<QCoro::Task<bool>()> ask,
                                             std::function<QCoro::Task<ActionResult>()> remove, DtDeleteTexts texts)
    {
        QPointer<QWidget> self(this);
        auto deleting = dtDeleteRowKeepingTicks(this, selected, id, std::move(ask), std::move(remove));
        const std::optional<ActionResult> outcome = co_await deleting;
        if (self && outcome)
            dtTellDeleteOutcome(self, *outcome, texts);
    }
    QList<qint64> shownIds() const
    {
        QList<qint64> ids;
        for (int i = 0; i < m_model->viewRowCount(); ++i)
            ids.append(m_model->rowAt(i).id);
        return ids;
    }

    DtRowTableModel<Row> *m_model;

private:
    DtRecordTableParts m_parts;
};
