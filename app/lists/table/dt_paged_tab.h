#pragma once

// One tab of a desktop list page: the search toolbar, the applied-filter
// chips, the selection bar, a frozen table paged over the rows a list
// controller has loaded so far (asking it for further server pages until a
// chosen page is covered), the placeholder, empty and failed states, and the
// footer.
// The tab keeps its page, page size and sort; the rows, the search text,
// the selection and every request belong to the controller, which the tab
// reaches through the functions of its source.
//
// Header-only: its users link the table kit and the skeleton loaders.

#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_model.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>

// What a page or a test asks of one tab.
class DtPagedTabBase : public QWidget
{
public:
    using QWidget::QWidget;
    virtual int page() const = 0;
    virtual int pageSize() const = 0;
    virtual void choosePage(int page) = 0;
    virtual void choosePageSize(int size) = 0;
    // "table", "placeholder", "empty" or "error" (the failed-load panel).
    virtual QString shownState() const = 0;
    virtual QString emptyText() const = 0;
    // The ids of the rows shown on the current page, in order.
    virtual QList<qint64> shownIds() const = 0;
    // The header box: selects or clears the current page only.
    virtual void toggleAllShown() = 0;
    virtual void sortBy(const QString &key) = 0;
    virtual QWidget *table() const = 0;
    virtual DtLoadErrorPanel *loadErrorPanel() const = 0;
    virtual DtTableFooter *footer() const = 0;
};

// What one tab reads from and asks of its controller.
template <typename Row>
struct DtPagedTabSource {
    // The controller everything below belongs to. The locator may destroy
    // it while the tab is still on show: the tab then shows no rows and
    // reads and asks nothing of it again.
    QObject *owner = nullptr;
    platform::RxList<Row> *rows = nullptr;
    platform::RxBool *isLoading = nullptr;
    platform::RxBool *isLoadingMore = nullptr;
    platform::RxBool *hasMore = nullptr;
    platform::RxInt *total = nullptr;
    platform::RxList<qint64> *selected = nullptr;
    platform::RxString *searchBox = nullptr;
    // Set while the last load failed, to its reason (possibly empty).
    platform::Rx<std::optional<QString>> *loadError = nullptr;
    std::function<void(const QString &)> onSearch;
    std::function<QCoro::Task<void>()> reload;
    std::function<QCoro::Task<void>()> loadMore;
    // Deletes the selection; the tab toasts the outcome ("<Singular> deleted
    // successfully" / "<Plural> deleted successfully", or the failure).
    std::function<QCoro::Task<ActionResult>()> deleteSelected;
    std::function<void()> clearSelection;
    std::function<void(qint64)> toggle;
    std::function<QList<Row>(QList<Row>, const QString &, bool)> sorted;
    std::function<void()> onFilter; // none: no filter button
    // Rows the page never deletes.
    std::function<bool(const Row &)> locked;
    platform::RxList<AppliedFilter> *chips = nullptr; // none: no chips bar
    AppliedFilterRemove removeChip;
    std::function<void()> clearChips;
    QList<DtColumn<Row>> columns;
    DtFrozenTableOptions table;
    QString emptyText, emptyPageText, plural, singular;
    QString emptyIcon; // drawn large above `emptyText` when set (not above `emptyPageText`)
    QString what; // the failed panel's "Could not load <what>"; empty: `plural`
    QString searchHint = QStringLiteral("Search by name, email, phone, designation");
};

// Points `source` at a list controller's usual members: its loading flags,
// "totalCount", "loadError", "searchController" and "onSearchChanged", with `rows` and
// `selected` as the rows and the selection.
template <typename Row, typename Controller>
void bindPagedState(DtPagedTabSource<Row> &source, Controller *controller, platform::RxList<Row> &rows,
                    platform::RxList<qint64> &selected)
{
    source.owner = controller;
    source.rows = &rows;
    source.isLoading = &controller->isLoading;
    source.isLoadingMore = &controller->isLoadingMore;
    source.hasMore = &controller->hasMore;
    source.total = &controller->totalCount;
    source.loadError = &controller->loadError;
    source.selected = &selected;
    source.searchBox = &controller->searchController;
    source.onSearch = [controller](const QString &text) { controller->onSearchChanged(text); };
}

template <typename Row>
class DtPagedTab final : public DtPagedTabBase
{
public:
    explicit DtPagedTab(DtPagedTabSource<Row> source)
        : m_src(std::move(source)), m_owner(m_src.owner), m_hasOwner(m_src.owner != nullptr)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        const std::function<void()> onFilter = [this] {
            if (m_src.onFilter && !gone())
                m_src.onFilter();
        };
        auto *toolbar = new DtSearchToolbar(
            *m_src.searchBox,
            [this](const QString &text) {
                if (gone())
                    return;
                m_src.onSearch(text);
                choosePage(1);
            },
            m_src.searchHint, onFilter,
            [this] {
                if (gone())
                    return;
                // The first page alone: the rows after it follow once it is in.
                showPage(1);
                [[maybe_unused]] auto loading = m_src.reload();
            });
        toolbar->filterButton()->setVisible(bool(m_src.onFilter));
        column->addWidget(toolbar);
        if (m_src.chips) {
            column->addWidget(new DtAppliedFiltersBar(
                *m_src.chips,
                [this](const QString &key, const QVariant &value) {
                    if (m_src.removeChip && !gone())
                        m_src.removeChip(key, value);
                },
                [this] {
                    if (m_src.clearChips && !gone())
                        m_src.clearChips();
                }));
            m_src.chips->watch(this, [this] {
                if (m_page != 1)
                    choosePage(1);
            });
        }
        m_selection = new DtSelectionBar(
            0,
            [this] {
                if (!gone())
                    m_src.clearSelection();
            },
            [this] { [[maybe_unused]] auto deleting = deleteSelected(); });
        column->addWidget(m_selection);

        m_model = new DtRowTableModel<Row>(this);
        QList<DtColumn<Row>> columns = m_src.columns;
        for (DtColumn<Row> &c : columns) {
            for (auto &action : c.actions) {
                if (action.glyph != DtGlyph::Delete || action.onTap)
                    continue;
                action.onTap = [this](const Row &row) {
                    if (m_src.locked && m_src.locked(row))
                        return;
                    [[maybe_unused]] auto deleting = deleteRow(row.id);
                };
            }
        }
        m_model->setColumns(columns);
        if (m_hasOwner)
            m_model->setReadsFrom(m_src.owner);
        m_model->setRowsComeSorted(true);
        m_model->setSortHandler([this](const QString &key) { sortBy(key); });
        m_model->setSelection([this](const Row &row) { return m_src.selected->values().contains(row.id); },
                              [this](const Row &row) { m_src.toggle(row.id); });
        m_model->setToggleAllHandler([this](bool) { toggleAllShown(); });
        m_table = new DtFrozenTableShell(m_model, m_src.table);
        auto *areaHolder = new QWidget;
        m_area = new QStackedLayout(areaHolder);
        m_shimmer = new DtListShimmer(m_pageSize, true);
        m_emptyBox = new QWidget;
        auto *emptyColumn = new QVBoxLayout(m_emptyBox);
        emptyColumn->setSpacing(12);
        emptyColumn->addStretch(1);
        if (!m_src.emptyIcon.isEmpty()) {
            m_emptyIcon = app_icon::view(m_src.emptyIcon, 64, QColor(0x94A3B8), m_emptyBox);
            m_emptyIcon->setObjectName(QStringLiteral("dtPagedTabEmptyIcon"));
            emptyColumn->addWidget(m_emptyIcon, 0, Qt::AlignHCenter);
        }
        m_empty = new QLabel;
        m_empty->setObjectName(QStringLiteral("dtPagedTabEmpty"));
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->setStyleSheet(QStringLiteral("color:#6B7280;font-size:14px;"));
        emptyColumn->addWidget(m_empty);
        emptyColumn->addStretch(1);
        m_area->addWidget(m_table);
        m_area->addWidget(m_shimmer);
        m_area->addWidget(m_emptyBox);
        m_error = new DtLoadErrorPanel(m_src.what.isEmpty() ? m_src.plural : m_src.what, [this] { retry(); });
        m_area->addWidget(m_error);
        column->addWidget(areaHolder, 1);
        m_footer = new DtTableFooter(
            m_shownTotal, m_pageSize, m_page, [this](int size) { choosePageSize(size); },
            [this](int page) { choosePage(page); }, 20);
        column->addWidget(m_footer);

        m_src.rows->watch(this, [this] { rebuild(); });
        m_src.isLoading->watch(this, [this] { rebuild(); });
        m_src.total->watch(this, [this] { rebuild(); });
        if (m_src.loadError)
            m_src.loadError->watch(this, [this] { rebuild(); });
        m_src.selected->watch(this, [this] { showSelection(); });
        showSelection();
        rebuild();
    }

    // The footer reads the total this tab owns: it goes first.
    ~DtPagedTab() override { delete m_footer; }

    int page() const override { return m_page; }
    int pageSize() const override { return m_pageSize; }
    QWidget *table() const override { return m_table; }
    DtLoadErrorPanel *loadErrorPanel() const override { return m_error; }
    DtTableFooter *footer() const override { return m_footer; }
    QString emptyText() const override { return m_empty->text(); }
    QString shownState() const override
    {
        if (m_area->currentWidget() == m_table)
            return QStringLiteral("table");
        if (m_area->currentWidget() == m_error)
            return QStringLiteral("error");
        return m_area->currentWidget() == m_shimmer ? QStringLiteral("placeholder") : QStringLiteral("empty");
    }

    QList<qint64> shownIds() const override
    {
        QList<qint64> ids;
        if (gone())
            return ids;
        for (const Row &row : slice())
            ids.append(row.id);
        return ids;
    }

    void toggleAllShown() override
    {
        if (gone())
            return;
        const QList<qint64> ids = shownIds();
        const QList<qint64> &selected = m_src.selected->values();
        const bool all = !ids.isEmpty()
                         && std::all_of(ids.cbegin(), ids.cend(), [&](qint64 id) { return selected.contains(id); });
        for (qint64 id : ids) {
            if (all == m_src.selected->values().contains(id))
                m_src.toggle(id);
        }
    }

    void sortBy(const QString &key) override
    {
        m_model->setSort(dtNextSort(m_model->sort(), key));
        rebuild();
    }

    void choosePage(int page) override
    {
        showPage(page);
        [[maybe_unused]] auto loading = ensureLoadedForPage(m_page);
    }

    void choosePageSize(int size) override
    {
        if (size == m_pageSize)
            return;
        m_page = dtPageAfterSizeChange(m_page, m_pageSize, size, m_shownTotal());
        m_pageSize = size;
        m_footer->setPageSize(size);
        m_footer->setCurrentPage(m_page);
        rebuild();
        [[maybe_unused]] auto loading = ensureLoadedForPage(m_page);
    }

private:
    void showPage(int page)
    {
        m_page = std::max(1, page);
        m_footer->setCurrentPage(m_page);
        rebuild();
    }

    bool gone() const { return m_hasOwner && !m_owner; }
    bool failed() const { return m_src.loadError && (*m_src.loadError)().has_value(); }

    // A failed first page loads again; a failed later page asks for the
    // rows of the page shown.
    void retry()
    {
        if (gone())
            return;
        if (m_src.rows->isEmpty()) {
            [[maybe_unused]] auto loading = m_src.reload();
            return;
        }
        [[maybe_unused]] auto loading = ensureLoadedForPage(m_page);
    }

    QList<Row> slice() const
    {
        const QList<Row> sorted = m_src.sorted(m_src.rows->values(), m_model->sort().key, m_model->sort().ascending);
        const qsizetype start = qsizetype(m_page - 1) * m_pageSize;
        return start >= sorted.size() ? QList<Row>() : sorted.mid(start, m_pageSize);
    }

    void showSelection()
    {
        if (gone())
            return;
        m_selection->setCount(int(m_src.selected->size()));
        m_selection->setVisible(!m_src.selected->isEmpty());
        m_model->refreshSelection();
    }

    void rebuild()
    {
        if (gone())
            return;
        showArea();
        // The footer claims no rows while none came in: a failed first
        // page, a load under way or an empty list.
        const int total = int(dtFooterTotalShown((*m_src.total)(), m_src.rows->isEmpty()));
        if (m_shownTotal() != total)
            m_shownTotal.set(total);
    }

    void showArea()
    {
        if ((*m_src.isLoading)() && m_src.rows->isEmpty()) {
            // As many strips as the page has rows.
            if (m_shimmer->rowCount() != m_pageSize) {
                m_area->removeWidget(m_shimmer);
                delete m_shimmer;
                m_shimmer = new DtListShimmer(m_pageSize, true);
                m_area->addWidget(m_shimmer);
            }
            m_area->setCurrentWidget(m_shimmer);
            return;
        }
        if (failed() && slice().isEmpty()) {
            m_error->setReason(*(*m_src.loadError)());
            m_area->setCurrentWidget(m_error);
            return;
        }
        if (m_src.rows->isEmpty()) {
            m_empty->setText(m_src.emptyText);
            if (m_emptyIcon)
                m_emptyIcon->show();
            m_area->setCurrentWidget(m_emptyBox);
            return;
        }
        const QList<Row> rows = slice();
        if (rows.isEmpty()) {
            m_empty->setText(m_src.emptyPageText);
            if (m_emptyIcon)
                m_emptyIcon->hide();
            m_area->setCurrentWidget(m_emptyBox);
            return;
        }
        m_model->setRows(rows);
        m_area->setCurrentWidget(m_table);
    }

    QCoro::Task<void> ensureLoadedForPage(int page)
    {
        const QPointer<QWidget> self(this);
        while (self && !gone() && m_src.rows->size() < qsizetype(page) * m_pageSize) {
            // Later pages follow the first one: none is asked while it runs
            // or before it brought rows.
            if (!(*m_src.hasMore)() || (*m_src.isLoadingMore)() || (*m_src.isLoading)() || m_src.rows->isEmpty())
                co_return;
            const qsizetype before = m_src.rows->size();
            co_await m_src.loadMore();
            // A load that adds no rows (a failure among them) ends the series.
            if (!self || gone() || m_src.rows->size() == before)
                co_return;
        }
    }

    QCoro::Task<void> deleteSelected()
    {
        const QPointer<QWidget> self(this);
        if (gone())
            co_return;
        const int count = int(m_src.selected->size());
        const QString plural = m_src.plural;
        const QString singular = m_src.singular;
        if (count == 0 || !co_await dtConfirmBulkDelete(this, count, plural, singular) || !self || gone())
            co_return;
        const ActionResult outcome = co_await m_src.deleteSelected();
        if (self)
            dtTellDeleteOutcome(this, outcome, dtDeleteTexts(count, plural, singular));
    }

    // A row's own delete asks about that row alone and deletes it alone; the
    // rows the user had ticked stay ticked.
    QCoro::Task<void> deleteRow(qint64 id)
    {
        if (gone())
            co_return;
        const QPointer<QWidget> self(this);
        const QString plural = m_src.plural;
        const QString singular = m_src.singular;
        // Named first: a lambda made inside the co_await would be destroyed twice.
        const std::function<QCoro::Task<bool>()> ask = [this, plural, singular] {
            return dtConfirmBulkDelete(this, 1, plural, singular);
        };
        auto deleting = dtDeleteRowKeepingTicks(m_src.owner, *m_src.selected, id, ask, m_src.deleteSelected);
        const std::optional<ActionResult> outcome = co_await deleting;
        if (self && outcome)
            dtTellDeleteOutcome(this, *outcome, dtDeleteTexts(1, plural, singular));
    }

    DtPagedTabSource<Row> m_src;
    QPointer<QObject> m_owner;
    bool m_hasOwner = false;
    int m_page = 1;
    int m_pageSize = 20;
    DtRowTableModel<Row> *m_model = nullptr;
    DtFrozenTableShell *m_table = nullptr;
    DtTableFooter *m_footer = nullptr;
    DtSelectionBar *m_selection = nullptr;
    QStackedLayout *m_area = nullptr;
    QWidget *m_emptyBox = nullptr;
    QLabel *m_emptyIcon = nullptr;
    QLabel *m_empty = nullptr;
    DtLoadErrorPanel *m_error = nullptr;
    DtListShimmer *m_shimmer = nullptr;
    platform::RxInt m_shownTotal{0};
};
