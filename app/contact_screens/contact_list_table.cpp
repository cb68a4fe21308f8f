#include "app/contact_screens/contact_list_table.h"

#include "app/contact_screens/contact_screen_links.h"
#include "app/contacts/contact_list_controller.h"
#include "app/lead_screens/page/lead_list_table.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

constexpr int kGap = 15;
constexpr int kTailGap = 12;
constexpr int kFrozenWidth = 311;
constexpr int kScrollWidth = 1122;

const QString kDash = u"—"_s;
const QString kPlural = u"contact lists"_s;
const QString kSingular = u"contact list"_s;

QString listSortText(const ContactList &list, const QString &key)
{
    if (key == u"name")
        return list.listName.toLower();
    if (key == u"description")
        return list.description.value_or(QString()).toLower();
    if (key == u"createdBy")
        return list.createdBy.value_or(QString()).toLower();
    if (key == u"createdOn")
        return list.createdOn.value_or(QString());
    if (key == u"updated")
        return list.updatedAt.value_or(QString());
    return {};
}

bool listLess(const ContactList &a, const ContactList &b, const QString &key)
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

QString orDash(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty() ? kDash : *text;
}

} // namespace

QList<ContactList> sortedContactLists(QList<ContactList> lists, const DtSort &sort)
{
    if (!knownKey(sort.key))
        return lists;
    std::stable_sort(lists.begin(), lists.end(), [&](const ContactList &a, const ContactList &b) {
        return sort.ascending ? listLess(a, b, sort.key) : listLess(b, a, sort.key);
    });
    return lists;
}

QCoro::Task<void> confirmDeleteSelectedContactLists(QWidget *context, ContactListController &controller)
{
    QPointer<ContactListController> alive(&controller);
    const bool confirmed =
        co_await dtConfirmBulkDelete(context, int(controller.selectedIds.size()), kPlural, kSingular);
    if (confirmed && alive)
        co_await alive->deleteSelectedLists();
}

ContactListTable::ContactListTable(ContactListController &controller, int page, int pageSize, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_model(new DtRowTableModel<ContactList>(this)),
      m_page(qMax(1, page)), m_pageSize(qMax(1, pageSize))
{
    m_model->setColumns(columns());
    m_model->setSelection(
        [this](const ContactList &list) { return m_controller.selectedIds.values().contains(list.id); },
        [this](const ContactList &list) { m_controller.toggleListSelection(list.id); });
    m_model->setToggleAllHandler([this](bool selectAll) {
        QList<qint64> ids = m_controller.selectedIds.values();
        for (const ContactList &list : shownLists()) {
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
                                      .headerHeight = 42,
                                      .borderless = true},
                                     this);
    m_noLists = new QLabel(u"No contact lists on this page"_s, this);
    m_noLists->setAlignment(Qt::AlignCenter);
    m_noLists->setFont(dtFont(13));
    m_noLists->setStyleSheet(u"color:#677489;"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedLayout;
    m_stack->addWidget(m_shell);
    m_stack->addWidget(m_noLists);
    outer->addLayout(m_stack);

    m_controller.contactLists.watch(this, [this] { rebuildRows(); });
    m_controller.selectedIds.watch(this, [this] { m_model->refreshSelection(); });
    rebuildRows();
}

void ContactListTable::setPage(int page, int pageSize)
{
    m_page = qMax(1, page);
    m_pageSize = qMax(1, pageSize);
    rebuildRows();
}

void ContactListTable::setSort(const DtSort &sort)
{
    m_sort = sort;
    m_model->setSort(sort);
    rebuildRows();
}

void ContactListTable::setSortHandler(std::function<void(const QString &)> onSort)
{
    m_model->setSortHandler(std::move(onSort));
}

void ContactListTable::rebuildRows()
{
    // The whole loaded list is sorted before it is cut into pages.
    const QList<ContactList> sorted = sortedContactLists(m_controller.contactLists.values(), m_sort);
    const qsizetype first = qsizetype(m_page - 1) * m_pageSize;
    const QList<ContactList> page = first < sorted.size() ? sorted.mid(first, m_pageSize) : QList<ContactList>();
    m_model->setRows(page);
    m_stack->setCurrentWidget(page.isEmpty() ? static_cast<QWidget *>(m_noLists) : m_shell);
}

QList<ContactList> ContactListTable::shownLists() const
{
    QList<ContactList> lists;
    for (int i = 0; i < m_model->viewRowCount(); ++i)
        lists.append(m_model->rowAt(i));
    return lists;
}

bool ContactListTable::showsNoListsOnPage() const
{
    return m_stack->currentWidget() == m_noLists;
}

void ContactListTable::openDetail(const ContactList &list) const
{
    ContactPages::openListDetail(list.id, list.listName.isEmpty() ? u"List Records"_s : list.listName);
}

QCoro::Task<void> ContactListTable::confirmDelete(ContactList list)
{
    QPointer<ContactListTable> self(this);
    QPointer<ContactListController> controller(&m_controller);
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

QList<DtColumn<ContactList>> ContactListTable::columns()
{
    using Column = DtColumn<ContactList>;
    QList<Column> list;
    list.append(Column{.key = u"select"_s, .width = 16 + 44, .kind = DtCellKind::Check});

    Column name{.key = u"name"_s, .label = u"Name"_s, .width = kFrozenWidth - 60};
    name.text = [](const ContactList &l) { return l.listName.isEmpty() ? kDash : l.listName; };
    name.color = [](const ContactList &) { return dtColor(kAccent); };
    name.weight = 600;
    name.sortText = [](const ContactList &l) { return listSortText(l, u"name"_s); };
    name.onClick = [this](const ContactList &l) { openDetail(l); };
    list.append(name);

    Column description{.key = u"description"_s, .label = u"Description"_s, .width = 280 + kGap};
    description.text = [](const ContactList &l) { return orDash(l.description); };
    description.sortText = [](const ContactList &l) { return listSortText(l, u"description"_s); };
    list.append(description);

    Column count{.key = u"count"_s, .label = u"Record Count"_s, .width = 140 + kGap};
    count.text = [](const ContactList &l) { return QString::number(l.recordCount); };
    count.lessThan = [](const ContactList &a, const ContactList &b) { return a.recordCount < b.recordCount; };
    list.append(count);

    Column creator{.key = u"createdBy"_s, .label = u"Created By"_s, .width = 180 + kGap};
    creator.text = [](const ContactList &l) { return orDash(l.createdBy); };
    creator.sortText = [](const ContactList &l) { return listSortText(l, u"createdBy"_s); };
    list.append(creator);

    Column created{.key = u"createdOn"_s, .label = u"Created On"_s, .width = 160 + kGap};
    created.text = [](const ContactList &l) { return leadListTimeText(l.createdOn); };
    created.sortText = [](const ContactList &l) { return listSortText(l, u"createdOn"_s); };
    list.append(created);

    Column updated{.key = u"updated"_s, .label = u"Updated At"_s, .width = 160 + kGap};
    updated.text = [](const ContactList &l) { return leadListTimeText(l.updatedAt); };
    updated.sortText = [](const ContactList &l) { return listSortText(l, u"updated"_s); };
    list.append(updated);

    Column action{.key = u"action"_s, .label = u"Action"_s, .width = 100 + kGap + kTailGap,
                  .kind = DtCellKind::Actions};
    // The campaign set-up is not built yet: the icon opens nothing.
    action.actions = {{DtGlyph::ArrowUp, u"Send campaign"_s, dtColor(kAccent), [](const ContactList &) {}},
                      {DtGlyph::Delete, u"Delete"_s, QColor(0xDB, 0x00, 0x00),
                       [this](const ContactList &l) { confirmDelete(l); }}};
    action.actionsOnHover = false;
    list.append(action);
    return list;
}

ContactListSelectionBar::ContactListSelectionBar(ContactListController &controller, QWidget *parent)
    : QWidget(parent)
{
    QPointer<ContactListController> guarded(&controller);
    m_bar = new DtSelectionBar(
        int(controller.selectedIds.size()),
        [guarded] {
            if (guarded)
                guarded->clearSelection();
        },
        [this, guarded] {
            if (guarded)
                confirmDeleteSelectedContactLists(this, *guarded);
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
