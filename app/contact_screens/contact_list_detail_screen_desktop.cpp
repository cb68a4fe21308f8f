#include "app/contact_screens/contact_list_detail_screen_desktop.h"

#include "app/contact_screens/call_field_options.h"
#include "app/contact_screens/contact_screen_links.h"
#include "app/contacts/contact_list_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_shell.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;
namespace records = contact_list_records;

namespace {

constexpr int kRowHeight = 52;
constexpr int kTableWidth = 1426;
const QString kDash = u"—"_s;

QString orDash(const std::optional<QString> &text)
{
    return !text || text->trimmed().isEmpty() ? kDash : *text;
}

QWidget *message(const QString &text, DtGlyph glyph, bool withGlyph)
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->addStretch();
    if (withGlyph)
        column->addWidget(dtGlyphView(glyph, QColor(0xCB, 0xD5, 0xE1), 64, panel), 0, Qt::AlignHCenter);
    auto *label = new QLabel(text, panel);
    label->setObjectName(u"message"_s);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(dtFont(14, 500));
    label->setStyleSheet(u"color:#677489;"_s);
    column->addWidget(label);
    column->addStretch();
    return panel;
}

QString sortText(const ContactListRecord &record, const QString &key)
{
    const ContactRecordData data = record.recordData.value_or(ContactRecordData());
    if (key == u"name")
        return data.name.value_or(QString()).toLower();
    if (key == u"email")
        return data.email.value_or(QString()).toLower();
    if (key == u"addedAt")
        return record.addedAt.value_or(QString());
    return {};
}

} // namespace

QString records::shownName(const ContactListRecord &record)
{
    return orDash(record.recordData ? record.recordData->name : std::nullopt);
}

QString records::addedAtText(const std::optional<QString> &addedAt)
{
    if (!addedAt || addedAt->isEmpty())
        return kDash;
    const auto parsed = IsoDate::parse(*addedAt);
    if (!parsed)
        return *addedAt;
    return IsoDate::format(parsed->local(), u"dd/MM/yyyy");
}

QList<ContactListRecord> records::sorted(QList<ContactListRecord> list, const DtSort &sort)
{
    static const QStringList keys{u"name"_s, u"email"_s, u"addedAt"_s};
    if (!keys.contains(sort.key))
        return list;
    std::stable_sort(list.begin(), list.end(), [&](const ContactListRecord &a, const ContactListRecord &b) {
        const int order = QString::compare(sortText(a, sort.key), sortText(b, sort.key), Qt::CaseSensitive);
        return sort.ascending ? order < 0 : order > 0;
    });
    return list;
}

qint64 records::contactIdOf(const ContactListRecord &record)
{
    return record.recordData ? record.recordData->id : 0;
}

ContactListDetailScreenDesktop::ContactListDetailScreenDesktop(qint64 listId, QWidget *parent)
    : QWidget(parent), m_listId(listId)
{
    setObjectName(u"ContactListDetailScreenDesktop"_s);
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(ground);

    // Every opening starts from a new controller and an empty search.
    platform::Locator &locator = platform::Locator::instance();
    locator.remove<ContactListDetailController>();
    auto owned = std::make_unique<ContactListDetailController>();
    m_ctrl = owned.get();
    locator.put(std::move(owned));

    // What the list's export and filter should cover is not settled: the
    // buttons are shown and do nothing.
    auto *exportButton = new DtSecondaryButton(DtGlyph::ArrowDown, u"Export"_s, [] {});
    exportButton->setObjectName(u"export"_s);
    auto *header = new DtListHeader(u"List Records"_s, u"View All Records in this List"_s, {exportButton}, this);
    auto *toolbar = new DtSearchToolbar(
        m_ctrl->searchQuery,
        [this](const QString &text) {
            m_page = 1;
            m_ctrl->onSearchChanged(text);
        },
        u"Search by name, email, phone, designation"_s, [] {}, [this] { refresh(); }, this);

    m_selectionBar = new DtSelectionBar(0, [this] { clearSelection(); }, {}, this);
    m_selectionBar->deleteButton()->hide();

    m_model = new DtRowTableModel<ContactListRecord>(this);
    // The page sorts every matching record before it takes a page, so the
    // table keeps the order it is given: its sortable columns compare equal.
    const auto keepOrder = [](const ContactListRecord &, const ContactListRecord &) { return false; };
    QList<DtColumn<ContactListRecord>> columns;
    columns.append({.key = u"select"_s, .width = 44, .kind = DtCellKind::Check, .padding = 0});
    DtColumn<ContactListRecord> name{.key = u"name"_s, .label = u"Name"_s, .width = 280, .kind = DtCellKind::Avatar};
    name.text = [](const ContactListRecord &r) { return records::shownName(r); };
    name.color = [](const ContactListRecord &) { return dtColor(kAccent); };
    name.weight = 500;
    name.lessThan = keepOrder;
    name.onClick = [this](const ContactListRecord &r) { openRecord(r); };
    columns.append(name);
    DtColumn<ContactListRecord> email{.key = u"email"_s, .label = u"Email"_s, .width = 360};
    email.text = [](const ContactListRecord &r) { return orDash(r.recordData ? r.recordData->email : std::nullopt); };
    email.lessThan = keepOrder;
    columns.append(email);
    DtColumn<ContactListRecord> added{.key = u"addedAt"_s, .label = u"Added At"_s, .width = 200};
    added.text = [](const ContactListRecord &r) { return records::addedAtText(r.addedAt); };
    added.lessThan = keepOrder;
    columns.append(added);
    for (const bool isStatus : {true, false}) {
        DtColumn<ContactListRecord> chip{.key = isStatus ? u"callStatus"_s : u"callRemark"_s,
                                         .label = call_fields::label(isStatus), .width = 160,
                                         .kind = DtCellKind::OptionChip};
        chip.text = [isStatus](const ContactListRecord &r) {
            if (records::contactIdOf(r) == 0)
                return kDash;
            return (isStatus ? r.recordData->callStatus : r.recordData->callRemark).value_or(QString());
        };
        chip.options = [isStatus](const ContactListRecord &r) {
            return records::contactIdOf(r) == 0 ? QList<DropdownOptionModel>() : call_fields::options(isStatus);
        };
        chip.placeholder = call_fields::label(isStatus);
        chip.tooltip = u"Change "_s + call_fields::label(isStatus);
        chip.onSelected = [this, isStatus](const ContactListRecord &r, const QString &value) {
            changeCallField(r, value, isStatus);
        };
        if (call_fields::addAllowed())
            chip.onAddNew = [this, isStatus](const ContactListRecord &) {
                [[maybe_unused]] auto adding = call_fields::addOption(this, isStatus);
            };
        columns.append(chip);
    }
    // The free space at the end of the row.
    columns.append({.key = u"space"_s, .width = kTableWidth - 44 - 280 - 360 - 200 - 160 - 160});
    m_model->setColumns(columns);
    m_model->setSortHandler([this](const QString &key) { onSort(key); });
    m_model->setSelection([this](const ContactListRecord &r) { return m_selected().contains(r.id); },
                          [this](const ContactListRecord &r) { toggleSelection(r.id); });
    m_model->setToggleAllHandler([this](bool select) { toggleAllOnPage(select); });

    m_area = new QStackedWidget(this);
    m_loading = new DtListShimmer(m_rowsPerPage, true);
    m_empty = message(u"No records in this list"_s, DtGlyph::BulletList, true);
    m_emptyPage = message(u"No records on this page"_s, DtGlyph::BulletList, false);
    m_table = new DtTableShell(m_model, kTableWidth, kRowHeight);
    m_failed = new DtLoadErrorPanel(u"this list"_s, [this] {
        if (m_ctrl)
            m_ctrl->fetchContactListDetail(m_listId);
    });
    for (QWidget *state : {m_loading, m_empty, m_emptyPage, static_cast<QWidget *>(m_table), static_cast<QWidget *>(m_failed)})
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

    m_ctrl->contactListDetail.watch(this, [this] { rebuild(); });
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->loadError.watch(this, [this] { rebuild(); });
    m_ctrl->records.watch(this, [this] { rebuild(); });
    if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
        home->callStatusOptions.watch(this, [this] { m_model->refreshSelection(); });
        home->callRemarkOptions.watch(this, [this] { m_model->refreshSelection(); });
    }
    m_selected.watch(this, [this] {
        m_selectionBar->setCount(int(m_selected.size()));
        m_selectionBar->setVisible(!m_selected.isEmpty());
        m_model->refreshSelection();
    });
    m_selectionBar->hide();
    rebuild();
    m_ctrl->fetchContactListDetail(m_listId);
}

ContactListDetailScreenDesktop::~ContactListDetailScreenDesktop() = default;

QList<ContactListRecord> ContactListDetailScreenDesktop::pageRecords() const
{
    if (!m_ctrl)
        return {};
    const QList<ContactListRecord> sorted = records::sorted(m_ctrl->records.values(), m_sort);
    const qsizetype first = qsizetype(m_page - 1) * m_rowsPerPage;
    return first < sorted.size() ? sorted.mid(first, m_rowsPerPage) : QList<ContactListRecord>();
}

QString ContactListDetailScreenDesktop::shownState() const
{
    const QWidget *shown = m_area->currentWidget();
    if (shown == m_loading)
        return u"loading"_s;
    if (shown == m_empty)
        return u"empty"_s;
    if (shown == m_emptyPage)
        return u"emptyPage"_s;
    if (shown == m_failed)
        return u"failed"_s;
    return u"table"_s;
}

void ContactListDetailScreenDesktop::rebuild()
{
    const qsizetype count = m_ctrl ? m_ctrl->records.size() : 0;
    const std::optional<QString> failure = m_ctrl ? m_ctrl->loadError() : std::nullopt;
    m_total.set(int(dtFooterTotalShown(count, failure.has_value())));
    m_footer->setPageSize(m_rowsPerPage);
    m_footer->setCurrentPage(m_page);
    if (m_ctrl && m_ctrl->isLoading() && !m_ctrl->contactListDetail()) {
        m_area->setCurrentWidget(m_loading);
        return;
    }
    if (failure && !(m_ctrl && m_ctrl->isLoading())) {
        m_failed->setReason(*failure);
        m_area->setCurrentWidget(m_failed);
        return;
    }
    if (count == 0) {
        m_model->setRows({});
        m_area->setCurrentWidget(m_empty);
        return;
    }
    const QList<ContactListRecord> page = pageRecords();
    m_model->setRows(page);
    m_model->setSort(m_sort);
    m_area->setCurrentWidget(page.isEmpty() ? m_emptyPage : static_cast<QWidget *>(m_table));
}

void ContactListDetailScreenDesktop::onSort(const QString &key)
{
    m_sort = dtNextSort(m_sort, key);
    rebuild();
}

void ContactListDetailScreenDesktop::setPage(int page)
{
    m_page = qMax(1, page);
    rebuild();
}

void ContactListDetailScreenDesktop::setRowsPerPage(int rowsPerPage)
{
    if (rowsPerPage == m_rowsPerPage || rowsPerPage <= 0)
        return;
    const qint64 total = m_ctrl ? m_ctrl->records.size() : 0;
    m_page = qMax(1, dtPageAfterSizeChange(m_page, m_rowsPerPage, rowsPerPage, total));
    m_rowsPerPage = rowsPerPage;
    rebuild();
}

void ContactListDetailScreenDesktop::toggleSelection(qint64 recordId)
{
    if (!m_selected.removeOne(recordId))
        m_selected.add(recordId);
}

void ContactListDetailScreenDesktop::toggleAllOnPage(bool select)
{
    QList<qint64> ids = m_selected();
    for (const ContactListRecord &record : pageRecords()) {
        if (select && !ids.contains(record.id))
            ids.append(record.id);
        else if (!select)
            ids.removeAll(record.id);
    }
    m_selected.assignAll(ids);
}

void ContactListDetailScreenDesktop::clearSelection()
{
    m_selected.clear();
}

void ContactListDetailScreenDesktop::refresh()
{
    m_page = 1;
    m_selected.clear();
    rebuild();
    if (m_ctrl)
        m_ctrl->fetchContactListDetail(m_listId);
}

void ContactListDetailScreenDesktop::openRecord(const ContactListRecord &record)
{
    const qint64 contactId = records::contactIdOf(record);
    if (contactId == 0)
        return;
    ContactPages::openProfile(contactId, false, records::shownName(record));
}

QCoro::Task<void> ContactListDetailScreenDesktop::changeCallField(ContactListRecord record, QString value, bool isStatus)
{
    const qint64 contactId = records::contactIdOf(record);
    if (contactId == 0 || !m_ctrl)
        co_return;
    QPointer<ContactListDetailController> controller(m_ctrl);
    co_await controller->updateRecordCallField(record.id, contactId, value, isStatus);
}
