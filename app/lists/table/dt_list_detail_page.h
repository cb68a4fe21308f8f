#pragma once

// The desktop page of one saved list: its records in a sortable, paged
// table with local search, a selection bar without a delete, and the
// loading, empty, empty-page and failed states. The list is loaded once by
// the kind's controller; search, sort and paging work on the loaded records.
//
// A record kind plugs in through `DtListDetailSource`: its columns, its
// texts, where its records and state come from, and how it is fetched. The
// page keeps the page, the page size, the sort and the selection.
//
// Header-only: its users link the table kit and the skeleton loaders.

#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_model.h"
#include "app/lists/table/dt_table_shell.h"
#include "app/lists/panels/page_states.h"

#include "platform/rx/rx.h"

#include <QPushButton>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <functional>
#include <optional>

class QLabel;

// When a record joined the list: "dd/MM/yyyy" in local time; "—" for none
// or empty; the text as stored when it is not a date-time.
QString dtListAddedAtText(const std::optional<QString> &addedAt);

// The centred muted line of a message over the records' place, named "message".
QLabel *dtListDetailMessageLabel(const QString &text, QWidget *parent);

// A centred muted message, with the list mark above it when `withGlyph`;
// the label is named "message".
QWidget *dtListDetailMessage(const QString &text, bool withGlyph);

template <typename Record>
bool dtListDetailKeepOrder(const Record &, const Record &)
{
    return false;
}

template <typename Record>
struct DtListDetailSource {
    // The controller the functions below read. The locator may destroy it
    // while the page is on show: the page then shows no records and reads
    // it no more.
    QObject *owner = nullptr;
    // The columns after the leading check column. The page sorts every
    // matching record before it takes a page, so a sortable column keeps the
    // order it is given (`lessThan = dtListDetailKeepOrder<Record>`).
    QList<DtColumn<Record>> columns;
    int tableWidth = 1100;
    int rowHeight = 52;
    DtHeaderLook header;
    // The header's buttons, right of the title.
    QList<QWidget *> headerActions;
    platform::RxString *search = nullptr;
    std::function<void(const QString &)> onSearch;
    // A new search shows page 1.
    bool firstPageOnSearch = true;
    // The loaded records the search matches, in the order they came.
    std::function<QList<Record>()> matching;
    std::function<QList<Record>(QList<Record>, const DtSort &)> sorted;
    std::function<bool()> isLoading;
    // Whether the list itself has come in (before it, a load shows the placeholder).
    std::function<bool()> loaded;
    std::function<std::optional<QString>()> loadError;
    std::function<void()> fetch;
    // Calls `changed` whenever what the page shows may have changed.
    std::function<void(std::function<void()> changed)> watch;
    // The messages in the table's place: no records at all, none on this page.
    QWidget *empty = nullptr;
    QWidget *emptyPage = nullptr;
    // Rows carry select boxes and the selection bar shows what they chose;
    // a page whose selection would lead to no action leaves both out.
    bool selectable = true;
};

template <typename Record>
class DtListDetailPage : public QWidget
{
public:
    explicit DtListDetailPage(QWidget *parent = nullptr) : QWidget(parent)
    {
        setAutoFillBackground(true);
        QPalette ground = palette();
        ground.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
        setPalette(ground);
    }

    QList<Record> pageRecords() const
    {
        if (gone())
            return {};
        const QList<Record> sorted = m_src.sorted(m_src.matching(), m_sort);
        const qsizetype first = qsizetype(m_page - 1) * m_rowsPerPage;
        return first < sorted.size() ? sorted.mid(first, m_rowsPerPage) : QList<Record>();
    }
    int currentPage() const { return m_page; }
    int rowsPerPage() const { return m_rowsPerPage; }
    DtSort sort() const { return m_sort; }
    const QList<qint64> &selectedIds() const { return m_selected(); }

    void onSort(const QString &key)
    {
        m_sort = dtNextSort(m_sort, key);
        rebuild();
    }

    void setPage(int page)
    {
        m_page = qMax(1, page);
        rebuild();
    }

    void setRowsPerPage(int rowsPerPage)
    {
        if (rowsPerPage == m_rowsPerPage || rowsPerPage <= 0 || gone())
            return;
        const qint64 total = m_src.matching().size();
        m_page = qMax(1, dtPageAfterSizeChange(m_page, m_rowsPerPage, rowsPerPage, total));
        m_rowsPerPage = rowsPerPage;
        rebuild();
    }

    void toggleSelection(qint64 recordId)
    {
        if (!m_selected.removeOne(recordId))
            m_selected.add(recordId);
    }

    void toggleAllOnPage(bool select)
    {
        QList<qint64> ids = m_selected();
        for (const Record &record : pageRecords()) {
            if (select && !ids.contains(record.id))
                ids.append(record.id);
            else if (!select)
                ids.removeAll(record.id);
        }
        m_selected.assignAll(ids);
    }

    void clearSelection() { m_selected.clear(); }

    void refresh()
    {
        if (gone())
            return;
        m_page = 1;
        m_selected.clear();
        rebuild();
        m_src.fetch();
    }

    DtTableShell *table() const { return m_table; }
    DtRowTableModel<Record> *model() const { return m_model; }
    DtTableFooter *footer() const { return m_footer; }
    DtSelectionBar *selectionBar() const { return m_selectionBar; }
    // "loading", "empty", "emptyPage", "failed" or "table".
    QString shownState() const
    {
        const QWidget *shown = m_area->currentWidget();
        if (shown == m_loading)
            return QStringLiteral("loading");
        if (shown == m_src.empty)
            return QStringLiteral("empty");
        if (shown == m_src.emptyPage)
            return QStringLiteral("emptyPage");
        if (shown == m_failed)
            return QStringLiteral("failed");
        return QStringLiteral("table");
    }

protected:
    // Lays the page out over `source` and asks for the list.
    void build(DtListDetailSource<Record> source)
    {
        m_src = std::move(source);
        m_owner = m_src.owner;
        m_hasOwner = m_src.owner != nullptr;
        auto *header = new DtListHeader(QStringLiteral("List Records"), QStringLiteral("View All Records in this List"),
                                        m_src.headerActions, this);
        auto *toolbar = new DtSearchToolbar(
            *m_src.search,
            [this](const QString &text) {
                if (gone())
                    return;
                if (m_src.firstPageOnSearch)
                    m_page = 1;
                m_src.onSearch(text);
            },
            QStringLiteral("Search by name, email, phone, designation"), [] {}, [this] { refresh(); }, this);

        m_selectionBar = new DtSelectionBar(0, [this] { clearSelection(); }, {}, this);
        m_selectionBar->deleteButton()->hide();

        m_model = new DtRowTableModel<Record>(this);
        QList<DtColumn<Record>> columns;
        int used = 0;
        if (m_src.selectable) {
            columns.append({.key = QStringLiteral("select"), .width = 44, .kind = DtCellKind::Check, .padding = 0});
            used = 44;
        }
        for (const DtColumn<Record> &column : m_src.columns) {
            used += column.width;
            columns.append(column);
        }
        // The free space at the end of the row.
        columns.append({.key = QStringLiteral("space"), .width = m_src.tableWidth - used});
        m_model->setColumns(columns);
        if (m_hasOwner)
            m_model->setReadsFrom(m_src.owner);
        m_model->setSortHandler([this](const QString &key) { onSort(key); });
        m_model->setSelection([this](const Record &r) { return m_selected().contains(r.id); },
                              [this](const Record &r) { toggleSelection(r.id); });
        m_model->setToggleAllHandler([this](bool select) { toggleAllOnPage(select); });

        m_area = new QStackedWidget(this);
        m_loading = pageLoadingView();
        m_table = new DtTableShell(m_model, m_src.tableWidth, m_src.rowHeight);
        m_table->setHeaderLook(m_src.header);
        m_failed = new DtLoadErrorPanel(QStringLiteral("this list"), [this] {
            if (!gone())
                m_src.fetch();
        });
        for (QWidget *state : {m_loading, m_src.empty, m_src.emptyPage, static_cast<QWidget *>(m_table),
                               static_cast<QWidget *>(m_failed)})
            m_area->addWidget(state);

        m_footer = new DtTableFooter(
            m_total, m_rowsPerPage, m_page, [this](int size) { setRowsPerPage(size); },
            [this](int page) { setPage(page); }, 24, this);

        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 16, 0, 0);
        column->setSpacing(12);
        auto *headerBox = new QWidget(this);
        auto *headerRow = new QVBoxLayout(headerBox);
        headerRow->setContentsMargins(24, 0, 24, 0);
        headerRow->addWidget(header);
        column->addWidget(headerBox);
        column->addWidget(toolbar);
        column->addWidget(m_selectionBar);
        column->addWidget(m_area, 1);
        column->addWidget(m_footer);

        m_src.watch([this] { rebuild(); });
        m_selected.watch(this, [this] {
            m_selectionBar->setCount(int(m_selected.size()));
            m_selectionBar->setVisible(m_src.selectable && !m_selected.isEmpty());
            m_model->refreshSelection();
        });
        m_selectionBar->hide();
        rebuild();
        m_src.fetch();
    }

private:
    bool gone() const { return m_hasOwner && !m_owner; }

    void rebuild()
    {
        if (gone())
            return;
        const qsizetype count = m_src.matching().size();
        const std::optional<QString> failure = m_src.loadError();
        m_total.set(int(dtFooterTotalShown(count, failure.has_value())));
        m_footer->setPageSize(m_rowsPerPage);
        m_footer->setCurrentPage(m_page);
        if (m_src.isLoading() && !m_src.loaded()) {
            m_area->setCurrentWidget(m_loading);
            return;
        }
        if (failure && !m_src.isLoading()) {
            m_failed->setReason(*failure);
            m_area->setCurrentWidget(m_failed);
            return;
        }
        if (count == 0) {
            m_model->setRows({});
            m_area->setCurrentWidget(m_src.empty);
            return;
        }
        const QList<Record> page = pageRecords();
        m_model->setRows(page);
        m_model->setSort(m_sort);
        m_area->setCurrentWidget(page.isEmpty() ? m_src.emptyPage : static_cast<QWidget *>(m_table));
    }

    DtListDetailSource<Record> m_src;
    QPointer<QObject> m_owner;
    bool m_hasOwner = false;
    int m_rowsPerPage = 20;
    int m_page = 1;
    DtSort m_sort;
    platform::RxList<qint64> m_selected;
    platform::RxInt m_total{0};

    DtSelectionBar *m_selectionBar = nullptr;
    QStackedWidget *m_area = nullptr;
    QWidget *m_loading = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    DtRowTableModel<Record> *m_model = nullptr;
    DtTableShell *m_table = nullptr;
    DtTableFooter *m_footer = nullptr;
};
