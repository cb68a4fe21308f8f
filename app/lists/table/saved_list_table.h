#pragma once

// The table of a saved-lists tab (the lead lists, the contact lists): the
// lists loaded so far, sorted on the client and cut into the page the page
// keeps, with a select box per row, the list's name opening its detail page
// and a bin deleting it; and the bar shown while lists are selected. The two
// pages differ in their record type, controller, texts and a few sizes; a
// SavedListTableSpec carries those.

#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_model.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

// A list time as the table shows it: "yyyy-MM-dd HH:mm" in local time; "—"
// for none or an empty text; a text that is not a date as it is.
QString savedListTimeText(const std::optional<QString> &text);
// The text, or "—" for none or a blank one.
QString savedListTextOrDash(const std::optional<QString> &text);

// Where a list record keeps the fields the table reads under other names.
template <typename List>
struct SavedListFields {
    QString List::*name = nullptr;
    std::optional<QString> List::*creator = nullptr;
};

namespace saved_list_detail {

template <typename List>
QString sortText(const List &list, const QString &key, const SavedListFields<List> &fields)
{
    if (key == u"name")
        return (list.*fields.name).toLower();
    if (key == u"description")
        return list.description.value_or(QString()).toLower();
    if (key == u"createdBy")
        return (list.*fields.creator).value_or(QString()).toLower();
    if (key == u"createdOn")
        return list.createdOn.value_or(QString());
    if (key == u"updated")
        return list.updatedAt.value_or(QString());
    return {};
}

template <typename List>
bool less(const List &a, const List &b, const QString &key, const SavedListFields<List> &fields)
{
    if (key == u"count")
        return a.recordCount < b.recordCount;
    return QString::compare(sortText(a, key, fields), sortText(b, key, fields), Qt::CaseSensitive) < 0;
}

bool knownSortKey(const QString &key);

} // namespace saved_list_detail

// `lists` in `sort` order (stable; unchanged without a known key).
template <typename List>
QList<List> sortedSavedLists(QList<List> lists, const DtSort &sort, const SavedListFields<List> &fields)
{
    if (!saved_list_detail::knownSortKey(sort.key))
        return lists;
    std::stable_sort(lists.begin(), lists.end(), [&](const List &a, const List &b) {
        return sort.ascending ? saved_list_detail::less(a, b, sort.key, fields)
                              : saved_list_detail::less(b, a, sort.key, fields);
    });
    return lists;
}

// Asks for the deletion of the selected lists, deletes them on yes and
// toasts the outcome over `context`.
template <typename Controller>
QCoro::Task<void> confirmDeleteSelectedSavedLists(QWidget *context, Controller &controller, QString plural,
                                                  QString singular)
{
    QPointer<Controller> alive(&controller);
    QPointer<QWidget> shown(context);
    const int count = int(controller.selectedIds.size());
    const bool confirmed = co_await dtConfirmBulkDelete(context, count, plural, singular);
    if (!confirmed || !alive)
        co_return;
    const ActionResult outcome = co_await alive->deleteSelectedLists();
    if (shown)
        dtTellDeleteOutcome(shown, outcome, dtDeleteTexts(count, plural, singular));
}

template <typename List, typename Controller>
struct SavedListTableSpec {
    SavedListFields<List> fields;
    platform::RxList<List> Controller::*lists = nullptr;
    QString plural;      // "lead lists"
    QString singular;    // "lead list"
    QString noListsText; // shown when the page lies beyond the loaded lists
    int headerHeight = 40;
    DtHeaderLook header;
    int selectWidth = 44;
    // The widths of the six scrolling columns, Description to Action (each
    // with its gap before it), and the rows' height, for a page whose table
    // has its own.
    std::array<int, 6> scrollingWidths{280, 140, 180, 160, 160, 100};
    int rowHeight = 48;
    // Row actions before the bin, and the bin's colour.
    QList<typename DtColumn<List>::Action> leadingActions;
    QColor deleteColor;
    std::function<void(const List &)> openDetail;
};

template <typename List, typename Controller>
class SavedListTable : public QWidget
{
public:
    using Spec = SavedListTableSpec<List, Controller>;

    SavedListTable(Controller &controller, Spec spec, int page, int pageSize, QWidget *parent = nullptr)
        : QWidget(parent), m_controller(controller), m_alive(&controller), m_spec(std::move(spec)),
          m_model(new DtRowTableModel<List>(this)), m_page(qMax(1, page)), m_pageSize(qMax(1, pageSize))
    {
        m_model->setColumns(columns());
        // The locator may destroy the controller while the table is on show:
        // the table then holds no lists and reads it no more.
        m_model->setReadsFrom(&controller);
        m_model->setSelection([this](const List &list) { return m_controller.selectedIds.values().contains(list.id); },
                              [this](const List &list) { m_controller.toggleListSelection(list.id); });
        m_model->setToggleAllHandler([this](bool selectAll) {
            QList<qint64> ids = m_controller.selectedIds.values();
            for (const List &list : shownLists()) {
                if (selectAll && !ids.contains(list.id))
                    ids.append(list.id);
                else if (!selectAll)
                    ids.removeAll(list.id);
            }
            m_controller.selectedIds.assignAll(ids);
        });

        m_shell = new DtFrozenTableShell(m_model,
                                         {.frozenWidth = kFrozenWidth,
                                          .scrollWidth = scrollWidth(),
                                          .frozenColumns = 2,
                                          .rowHeight = m_spec.rowHeight,
                                          .headerHeight = m_spec.headerHeight,
                                          .borderless = true,
                                          .header = m_spec.header},
                                         this);
        m_noLists = new QLabel(m_spec.noListsText, this);
        m_noLists->setAlignment(Qt::AlignCenter);
        m_noLists->setFont(dt_style::dtFont(13));
        m_noLists->setStyleSheet(QStringLiteral("color:#677489;"));
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        m_stack = new QStackedLayout;
        m_stack->addWidget(m_shell);
        m_stack->addWidget(m_noLists);
        outer->addLayout(m_stack);

        (m_controller.*m_spec.lists).watch(this, [this] { rebuildRows(); });
        m_controller.selectedIds.watch(this, [this] { m_model->refreshSelection(); });
        rebuildRows();
    }

    void setPage(int page, int pageSize)
    {
        m_page = qMax(1, page);
        m_pageSize = qMax(1, pageSize);
        rebuildRows();
    }

    void setSort(const DtSort &sort)
    {
        m_sort = sort;
        m_model->setSort(sort);
        rebuildRows();
    }
    DtSort sort() const { return m_sort; }
    void setSortHandler(std::function<void(const QString &key)> onSort) { m_model->setSortHandler(std::move(onSort)); }

    QList<List> shownLists() const
    {
        QList<List> lists;
        for (int i = 0; i < m_model->viewRowCount(); ++i)
            lists.append(m_model->rowAt(i));
        return lists;
    }
    // True while the page lies beyond the loaded lists.
    bool showsNoListsOnPage() const { return m_stack->currentWidget() == m_noLists; }
    DtRowTableModel<List> *model() const { return m_model; }
    DtFrozenTableShell *shell() const { return m_shell; }

    void openDetail(const List &list) const
    {
        if (m_spec.openDetail)
            m_spec.openDetail(list);
    }

    // A row's bin asks about that list alone and deletes it alone; the lists
    // ticked before stay ticked.
    QCoro::Task<void> confirmDelete(List list)
    {
        QPointer<QWidget> self(this);
        QPointer<Controller> controller(&m_controller);
        if (!controller)
            co_return;
        const QString plural = m_spec.plural;
        const QString singular = m_spec.singular;
        // Named first: a lambda made inside the co_await would be destroyed twice.
        const std::function<QCoro::Task<bool>()> ask = [this, plural, singular] {
            return dtConfirmBulkDelete(this, 1, plural, singular);
        };
        const std::function<QCoro::Task<ActionResult>()> remove = [controller] {
            return controller->deleteSelectedLists();
        };
        auto deleting = dtDeleteRowKeepingTicks(controller, m_controller.selectedIds, list.id, ask, remove);
        const std::optional<ActionResult> outcome = co_await deleting;
        if (self && outcome)
            dtTellDeleteOutcome(self, *outcome, dtDeleteTexts(1, plural, singular));
    }

private:
    static constexpr int kGap = 15;
    static constexpr int kTailGap = 12;
    static constexpr int kFrozenWidth = 311;

    int scrollWidth() const
    {
        int width = kTailGap;
        for (int column : m_spec.scrollingWidths)
            width += column + kGap;
        return width;
    }

    void rebuildRows()
    {
        if (!m_alive)
            return;
        // The whole loaded list is sorted before it is cut into pages.
        const QList<List> sorted = sortedSavedLists((m_controller.*m_spec.lists).values(), m_sort, m_spec.fields);
        const qsizetype first = qsizetype(m_page - 1) * m_pageSize;
        const QList<List> page = first < sorted.size() ? sorted.mid(first, m_pageSize) : QList<List>();
        m_model->setRows(page);
        m_stack->setCurrentWidget(page.isEmpty() ? static_cast<QWidget *>(m_noLists) : m_shell);
    }

    QList<DtColumn<List>> columns()
    {
        using namespace dt_style;
        using Column = DtColumn<List>;
        const SavedListFields<List> fields = m_spec.fields;
        QList<Column> list;
        list.append(Column{.key = QStringLiteral("select"), .width = m_spec.selectWidth, .kind = DtCellKind::Check});

        Column name{.key = QStringLiteral("name"), .label = QStringLiteral("Name"),
                    .width = kFrozenWidth - m_spec.selectWidth};
        name.text = [fields](const List &l) {
            const QString &text = l.*fields.name;
            return text.isEmpty() ? QStringLiteral("—") : text;
        };
        name.color = [](const List &) { return dtColor(kAccent); };
        name.weight = 600;
        name.sortText = [fields](const List &l) { return saved_list_detail::sortText(l, QStringLiteral("name"), fields); };
        name.onClick = [this](const List &l) { openDetail(l); };
        list.append(name);

        Column description{.key = QStringLiteral("description"), .label = QStringLiteral("Description"),
                           .width = m_spec.scrollingWidths[0] + kGap};
        description.text = [](const List &l) { return savedListTextOrDash(l.description); };
        description.sortText = [fields](const List &l) {
            return saved_list_detail::sortText(l, QStringLiteral("description"), fields);
        };
        list.append(description);

        Column count{.key = QStringLiteral("count"), .label = QStringLiteral("Record Count"),
                     .width = m_spec.scrollingWidths[1] + kGap};
        count.text = [](const List &l) { return QString::number(l.recordCount); };
        count.lessThan = [](const List &a, const List &b) { return a.recordCount < b.recordCount; };
        list.append(count);

        Column creator{.key = QStringLiteral("createdBy"), .label = QStringLiteral("Created By"),
                       .width = m_spec.scrollingWidths[2] + kGap};
        creator.text = [fields](const List &l) { return savedListTextOrDash(l.*fields.creator); };
        creator.sortText = [fields](const List &l) {
            return saved_list_detail::sortText(l, QStringLiteral("createdBy"), fields);
        };
        list.append(creator);

        Column created{.key = QStringLiteral("createdOn"), .label = QStringLiteral("Created On"),
                       .width = m_spec.scrollingWidths[3] + kGap};
        created.text = [](const List &l) { return savedListTimeText(l.createdOn); };
        created.sortText = [fields](const List &l) {
            return saved_list_detail::sortText(l, QStringLiteral("createdOn"), fields);
        };
        list.append(created);

        Column updated{.key = QStringLiteral("updated"), .label = QStringLiteral("Updated At"),
                       .width = m_spec.scrollingWidths[4] + kGap};
        updated.text = [](const List &l) { return savedListTimeText(l.updatedAt); };
        updated.sortText = [fields](const List &l) {
            return saved_list_detail::sortText(l, QStringLiteral("updated"), fields);
        };
        list.append(updated);

        Column action{.key = QStringLiteral("action"), .label = QStringLiteral("Action"),
                      .width = m_spec.scrollingWidths[5] + kGap + kTailGap, .kind = DtCellKind::Actions};
        action.actions = m_spec.leadingActions;
        action.actions.append({DtGlyph::Delete, QStringLiteral("Delete"), m_spec.deleteColor,
                               [this](const List &l) { confirmDelete(l); }});
        action.actionsOnHover = false;
        list.append(action);
        return list;
    }

    Controller &m_controller;
    QPointer<Controller> m_alive;
    Spec m_spec;
    DtRowTableModel<List> *m_model;
    DtFrozenTableShell *m_shell = nullptr;
    QLabel *m_noLists = nullptr;
    QStackedLayout *m_stack = nullptr;
    DtSort m_sort;
    int m_page = 1;
    int m_pageSize = 20;
};

// "<n> selected" with "Deselect" and "Delete" over the list selection.
template <typename Controller>
class SavedListSelectionBar : public QWidget
{
public:
    SavedListSelectionBar(Controller &controller, QString plural, QString singular, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        QPointer<Controller> guarded(&controller);
        m_bar = new DtSelectionBar(
            int(controller.selectedIds.size()),
            [guarded] {
                if (guarded)
                    guarded->clearSelection();
            },
            [this, guarded, plural, singular] {
                if (guarded)
                    confirmDeleteSelectedSavedLists(this, *guarded, plural, singular);
            },
            this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_bar);
        controller.selectedIds.watch(this, [this, guarded] {
            if (guarded)
                m_bar->setCount(int(guarded->selectedIds.size()));
        });
    }
    DtSelectionBar *bar() const { return m_bar; }

private:
    DtSelectionBar *m_bar;
};
