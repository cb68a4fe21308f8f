#include "app/lead_screens/page/lead_list_table.h"

#include "app/lead_screens/lead_screen_links.h"
#include "app/leads/lead_list_controller.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/iso_date.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

constexpr int kLeadListTableGap = 15;
constexpr int kLeadListTableTailGap = 12;
constexpr int kFrozenWidth = 311;
constexpr int kScrollWidth = 1122;

const QString kLeadListTableDash = u"—"_s;
const QString kPlural = u"lead lists"_s;
const QString kSingular = u"lead list"_s;

QString listSortText(const LeadList &list, const QString &key)
{
    if (key == u"name")
        return list.name.toLower();
    if (key == u"description")
        return list.description.value_or(QString()).toLower();
    if (key == u"createdBy")
        return list.creatorName.value_or(QString()).toLower();
    if (key == u"createdOn")
        return list.createdOn.value_or(QString());
    if (key == u"updated")
        return list.updatedAt.value_or(QString());
    return {};
}

bool listLess(const LeadList &a, const LeadList &b, const QString &key)
{
    if (key == u"count")
        return a.recordCount < b.recordCount;
    return QString::compare(listSortText(a, key), listSortText(b, key), Qt::CaseSensitive) < 0;
}

bool knownKey(const QString &key)
{
    static const QStringList keys{u"name"_s, u"description"_s, u"count"_s, u"createdBy"_s, u"createdOn"_s, u"updated"_s};
    return keys.contains(key);
}

QString leadListTableOrDash(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty() ? kLeadListTableDash : *text;
}

} // namespace

QString leadListTimeText(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return kLeadListTableDash;
    const auto parsed = IsoDate::parse(*text);
    if (!parsed)
        return *text;
    return IsoDate::format(parsed->local(), u"yyyy-MM-dd HH:mm");
}

QList<LeadList> sortedLeadLists(QList<LeadList> lists, const DtSort &sort)
{
    if (!knownKey(sort.key))
        return lists;
    std::stable_sort(lists.begin(), lists.end(), [&](const LeadList &a, const LeadList &b) {
        return sort.ascending ? listLess(a, b, sort.key) : listLess(b, a, sort.key);
    });
    return lists;
}

QCoro::Task<void> confirmDeleteSelectedLists(QWidget *context, LeadListController &controller)
{
    QPointer<LeadListController> alive(&controller);
    const bool confirmed =
        co_await dtConfirmBulkDelete(context, int(controller.selectedIds.size()), kPlural, kSingular);
    if (confirmed && alive)
        co_await alive->deleteSelectedLists();
}

LeadListTable::LeadListTable(LeadListController &controller, int page, int pageSize, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_model(new DtRowTableModel<LeadList>(this)), m_page(qMax(1, page)),
      m_pageSize(qMax(1, pageSize))
{
    m_model->setColumns(columns());
    m_model->setSelection([this](const LeadList &list) { return m_controller.selectedIds.values().contains(list.id); },
                          [this](const LeadList &list) { m_controller.toggleListSelection(list.id); });
    m_model->setToggleAllHandler([this](bool selectAll) {
        QList<qint64> ids = m_controller.selectedIds.values();
        for (const LeadList &list : shownLists()) {
            if (selectAll && !ids.contains(list.id))
                ids.append(list.id);
            else if (!selectAll)
                ids.removeAll(list.id);
        }
        m_controller.selectedIds.assignAll(ids);
    });

    m_shell = new DtFrozenTableShell(m_model,
                                     {.frozenWidth = kFrozenWidth,
                                      .scrollWidth = kScrollWidth,
                                      .frozenColumns = 2,
                                      .rowHeight = 48,
                                      .headerHeight = 40,
                                      .borderless = true},
                                     this);
    m_noLists = new QLabel(u"No lead lists on this page"_s, this);
    m_noLists->setAlignment(Qt::AlignCenter);
    m_noLists->setFont(dtFont(13));
    m_noLists->setStyleSheet(u"color:#677489;"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedLayout;
    m_stack->addWidget(m_shell);
    m_stack->addWidget(m_noLists);
    outer->addLayout(m_stack);

    m_controller.leadLists.watch(this, [this] { rebuildRows(); });
    m_controller.selectedIds.watch(this, [this] { m_model->refreshSelection(); });
    rebuildRows();
}

void LeadListTable::setPage(int page, int pageSize)
{
    m_page = qMax(1, page);
    m_pageSize = qMax(1, pageSize);
    rebuildRows();
}

void LeadListTable::setSort(const DtSort &sort)
{
    m_sort = sort;
    m_model->setSort(sort);
    rebuildRows();
}

void LeadListTable::setSortHandler(std::function<void(const QString &)> onSort)
{
    m_model->setSortHandler(std::move(onSort));
}

void LeadListTable::rebuildRows()
{
    // The whole loaded list is sorted before it is cut into pages.
    const QList<LeadList> sorted = sortedLeadLists(m_controller.leadLists.values(), m_sort);
    const qsizetype first = qsizetype(m_page - 1) * m_pageSize;
    const QList<LeadList> page = first < sorted.size() ? sorted.mid(first, m_pageSize) : QList<LeadList>();
    m_model->setRows(page);
    m_stack->setCurrentWidget(page.isEmpty() ? static_cast<QWidget *>(m_noLists) : m_shell);
}

QList<LeadList> LeadListTable::shownLists() const
{
    QList<LeadList> lists;
    for (int i = 0; i < m_model->viewRowCount(); ++i)
        lists.append(m_model->rowAt(i));
    return lists;
}

bool LeadListTable::showsNoListsOnPage() const
{
    return m_stack->currentWidget() == m_noLists;
}

void LeadListTable::openDetail(const LeadList &list) const
{
    LeadPages::openLeadListDetail(list.id, list.name.isEmpty() ? u"List Records"_s : list.name);
}

QCoro::Task<void> LeadListTable::confirmDelete(LeadList list)
{
    QPointer<LeadListTable> self(this);
    QPointer<LeadListController> controller(&m_controller);
    // A row's bin acts on that list alone: the selection becomes it.
    m_controller.selectedIds.assignAll({list.id});
    const bool confirmed = co_await dtConfirmBulkDelete(this, 1, kPlural, kSingular);
    if (!self || !controller)
        co_return;
    if (confirmed)
        co_await controller->deleteSelectedLists();
    else
        controller->clearSelection();
}

QList<DtColumn<LeadList>> LeadListTable::columns()
{
    using Column = DtColumn<LeadList>;
    QList<Column> list;
    list.append(Column{.key = u"select"_s, .width = 44, .kind = DtCellKind::Check});

    Column name{.key = u"name"_s, .label = u"Name"_s, .width = kFrozenWidth - 44};
    name.text = [](const LeadList &l) { return l.name.isEmpty() ? kLeadListTableDash : l.name; };
    name.color = [](const LeadList &) { return dtColor(kAccent); };
    name.weight = 600;
    name.sortText = [](const LeadList &l) { return listSortText(l, u"name"_s); };
    name.onClick = [this](const LeadList &l) { openDetail(l); };
    list.append(name);

    Column description{.key = u"description"_s, .label = u"Description"_s, .width = 280 + kLeadListTableGap};
    description.text = [](const LeadList &l) { return leadListTableOrDash(l.description); };
    description.sortText = [](const LeadList &l) { return listSortText(l, u"description"_s); };
    list.append(description);

    Column count{.key = u"count"_s, .label = u"Record Count"_s, .width = 140 + kLeadListTableGap};
    count.text = [](const LeadList &l) { return QString::number(l.recordCount); };
    count.lessThan = [](const LeadList &a, const LeadList &b) { return a.recordCount < b.recordCount; };
    list.append(count);

    Column creator{.key = u"createdBy"_s, .label = u"Created By"_s, .width = 180 + kLeadListTableGap};
    creator.text = [](const LeadList &l) { return leadListTableOrDash(l.creatorName); };
    creator.sortText = [](const LeadList &l) { return listSortText(l, u"createdBy"_s); };
    list.append(creator);

    Column created{.key = u"createdOn"_s, .label = u"Created On"_s, .width = 160 + kLeadListTableGap};
    created.text = [](const LeadList &l) { return leadListTimeText(l.createdOn); };
    created.sortText = [](const LeadList &l) { return listSortText(l, u"createdOn"_s); };
    list.append(created);

    Column updated{.key = u"updated"_s, .label = u"Updated At"_s, .width = 160 + kLeadListTableGap};
    updated.text = [](const LeadList &l) { return leadListTimeText(l.updatedAt); };
    updated.sortText = [](const LeadList &l) { return listSortText(l, u"updated"_s); };
    list.append(updated);

    Column action{.key = u"action"_s, .label = u"Action"_s, .width = 100 + kLeadListTableGap + kLeadListTableTailGap, .kind = DtCellKind::Actions};
    action.actions = {{DtGlyph::Delete, u"Delete"_s, dtColor(kDanger), [this](const LeadList &l) { confirmDelete(l); }}};
    action.actionsOnHover = false;
    list.append(action);
    return list;
}

LeadListSelectionBar::LeadListSelectionBar(LeadListController &controller, QWidget *parent) : QWidget(parent)
{
    QPointer<LeadListController> guarded(&controller);
    m_bar = new DtSelectionBar(
        int(controller.selectedIds.size()),
        [guarded] {
            if (guarded)
                guarded->clearSelection();
        },
        [this, guarded] {
            if (guarded)
                confirmDeleteSelectedLists(this, *guarded);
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
