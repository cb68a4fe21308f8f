/*
 * Shows the partners of one saved list in a table that is sorted and paged on the client. The
 * controller fetches the list and holds the filtered records; a change to them, to the loading
 * flag or to the error calls rebuild(), which picks what the area shows and hands the model one
 * page from slice(). Page, page size and sort live here, and their handlers end in rebuild() too.
 * The selection is a list of record ids that outlasts page changes, and removals take records only
 * out of the filtered list, not off the server.
 */
#include "app/partners/desktop/partner_list_detail_screen_desktop.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/panels/page_states.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_model.h"
#include "app/partners/desktop/partners_desktop_rules.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace partner_list_detail {

// Blank text gives the dash, for display only: sorted() reads the raw name, so nameless records
// sort as empty text and come first in ascending order.
QString name(const PartnerRecord &record)
{
    const QString text = record.data ? record.data->name.value_or(QString()) : QString();
    return text.trimmed().isEmpty() ? u"—"_s : text;
}

QString email(const PartnerRecord &record)
{
    const QString text = record.data ? record.data->email.value_or(QString()) : QString();
    return text.trimmed().isEmpty() ? u"—"_s : text;
}

// Works on its own copy and returns it untouched for a key it does not know, which leaves the
// records in list order.
QList<PartnerRecord> sorted(QList<PartnerRecord> records, const QString &key, bool ascending)
{
    std::function<QString(const PartnerRecord &)> text;
    if (key == u"name")
        text = [](const PartnerRecord &r) { return r.data ? r.data->name.value_or(QString()).toLower() : QString(); };
    else if (key == u"email")
        text = [](const PartnerRecord &r) { return r.data ? r.data->email.value_or(QString()).toLower() : QString(); };
    else if (key == u"addedAt")
        text = [](const PartnerRecord &r) { return r.addedOn.value_or(QString()); };
    else
        return records;
    // Descending swaps the two sides rather than reversing the result, so equal records keep their
    // list order both ways: Ann (id 1), Ann (id 2), Bob becomes Bob, Ann (id 1), Ann (id 2).
    std::stable_sort(records.begin(), records.end(), [&](const PartnerRecord &a, const PartnerRecord &b) {
        return ascending ? text(a) < text(b) : text(b) < text(a);
    });
    return records;
}

} // namespace partner_list_detail

PartnerListDetailScreenDesktop::PartnerListDetailScreenDesktop(qint64 listId, QWidget *parent)
    : QWidget(parent), m_listId(listId)
{
    setObjectName(kPageId);
    // Each list page has a controller of its own, replacing the last one.
    auto &locator = platform::Locator::instance();
    if (locator.isRegistered<PartnerListDetailController>())
        locator.remove<PartnerListDetailController>();
    locator.put<PartnerListDetailController>(std::make_unique<PartnerListDetailController>());
    m_ctrl = &locator.find<PartnerListDetailController>();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    auto *exportButton = new DtSecondaryButton(dtGlyphIcon(DtGlyph::Download, QColor(0x374151), 16), u"Export"_s, [] {}, 40);
    app_icon::markIcon(exportButton, dtGlyphName(DtGlyph::Download));
    column->addWidget(new DtListHeader(u"Partner List Records"_s, u"View All Records in this List"_s,
                                       QList<QWidget *>{exportButton}));
    auto *toolbar = new DtSearchToolbar(
        m_ctrl->searchController, [this](const QString &text) { m_ctrl->onSearchChanged(text); },
        u"Search by name, email, phone, designation"_s, [] {}, [this] { refresh(); });
    column->addWidget(toolbar);
    m_selection = new DtSelectionBar(
        0, [this] { selectedIds.clear(); }, [this] { [[maybe_unused]] auto removing = removeSelected(); });
    column->addWidget(m_selection);

    using Column = DtColumn<PartnerRecord>;
    // Treats all rows as equal, since the order does not come from the model: sorted() makes it,
    // for the same three keys that carry this comparison.
    const auto none = [](const PartnerRecord &, const PartnerRecord &) { return false; };
    m_model = new DtRowTableModel<PartnerRecord>(this);
    m_model->setReadsFrom(m_ctrl);
    m_model->setColumns(QList<Column>{
        {.key = u"select"_s, .label = QString(), .width = 44, .kind = DtCellKind::Check},
        {.key = u"name"_s, .label = u"Name"_s, .width = 280, .kind = DtCellKind::Avatar,
         .text = &partner_list_detail::name, .color = [](const PartnerRecord &) { return QColor(0x2196F3); },
         .lessThan = none,
         .onClick = [](const PartnerRecord &r) {
             // The profile is opened by objectId, not by id, which selection and removal use. A
             // record with objectId 0 or a missing navigation controller makes the click do
             // nothing.
             auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
             if (r.objectId == 0 || !nav)
                 return;
             const QString title = partner_list_detail::name(r);
             nav->push(ShellPages::create(u"PartnerProfileScreenDesktop"_s, title, {{u"partnerId"_s, r.objectId}}),
                       title);
         }},
        {.key = u"email"_s, .label = u"Email"_s, .width = 360, .text = &partner_list_detail::email, .lessThan = none},
        {.key = u"addedAt"_s, .label = u"Added At"_s, .width = 200,
         .text = [](const PartnerRecord &r) { return partners_desktop::createdText(r.addedOn.value_or(QString())); },
         .lessThan = none},
        {.key = u"actions"_s, .label = u"Action"_s, .width = 100, .kind = DtCellKind::Actions,
         .align = Qt::AlignHCenter,
         .actions = {{DtGlyph::Delete, u"Remove from view"_s, QColor(0xEF4444),
                      [this](const PartnerRecord &r) { [[maybe_unused]] auto removing = removeRecord(r.id); }}},
         .actionsOnHover = false},
    });
    // Rows arrive as one page cut from the fully sorted list; sorting in the model would reorder
    // that page alone.
    m_model->setRowsComeSorted(true);
    m_model->setSortHandler([this](const QString &key) { sortBy(key); });
    m_model->setSelection([this](const PartnerRecord &r) { return selectedIds.values().contains(r.id); },
                          [this](const PartnerRecord &r) {
                              if (!selectedIds.removeOne(r.id))
                                  selectedIds.add(r.id);
                          });
    m_model->setToggleAllHandler([this](bool) { toggleAllShown(); });
    m_table = new DtFrozenTableShell(m_model, {.frozenWidth = 371, .scrollWidth = 700, .frozenColumns = 2,
                                               .rowHeight = 52, .headerHeight = 42, .borderless = false});
    auto *areaHolder = new QWidget;
    // The four views share one place and rebuild() shows one at a time, so the header, toolbar and
    // footer stay put.
    m_area = new QStackedLayout(areaHolder);
    m_loading = pageLoadingView({.diameter = 32});
    // The inbox over the line while the list shows nothing; a page past the
    // end has the line alone.
    m_emptyBox = new QWidget;
    auto *emptyColumn = new QVBoxLayout(m_emptyBox);
    emptyColumn->setSpacing(12);
    emptyColumn->addStretch(1);
    m_emptyIcon = app_icon::view(u"inbox"_s, 48, QColor(0x94A3B8), m_emptyBox);
    emptyColumn->addWidget(m_emptyIcon, 0, Qt::AlignHCenter);
    m_empty = new QLabel;
    m_empty->setObjectName(u"partnerListDetailEmpty"_s);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(u"color:#6B7280;font-size:14px;"_s);
    emptyColumn->addWidget(m_empty);
    emptyColumn->addStretch(1);
    m_area->addWidget(m_table);
    m_area->addWidget(m_loading);
    m_area->addWidget(m_emptyBox);
    // A refused load says what failed, with Retry, in the table's place.
    m_failure = new DtSectionFailure(u"partner list"_s, [this] { refresh(); });
    m_failure->setObjectName(u"partnerListDetailFailure"_s);
    m_area->addWidget(m_failure);
    column->addWidget(areaHolder, 1);
    m_footer = new DtTableFooter(
        m_total, m_pageSize, m_page, [this](int size) { choosePageSize(size); },
        [this](int page) { choosePage(page); }, 20);
    column->addWidget(m_footer);

    m_ctrl->filteredRecords.watch(this, [this] { rebuild(); });
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->errorMessage.watch(this, [this] { rebuild(); });
    selectedIds.watch(this, [this] {
        m_selection->setCount(int(selectedIds.size()));
        m_selection->setVisible(!selectedIds.isEmpty());
        m_model->refreshSelection();
    });
    m_selection->setVisible(false);
    rebuild();
    [[maybe_unused]] auto loadingList = m_ctrl->fetchPartnerListDetail(listId);
}

PartnerListDetailScreenDesktop::~PartnerListDetailScreenDesktop() = default;

// Sorts the whole filtered list first and cuts the page after. Pages count from 1: with 45 records
// and 20 to a page, page 3 starts at 40 and holds 5, while page 4 would start at 60 and comes back
// empty.
QList<PartnerRecord> PartnerListDetailScreenDesktop::slice() const
{
    const QList<PartnerRecord> rows = partner_list_detail::sorted(m_ctrl->filteredRecords(), m_sortKey, m_ascending);
    const qsizetype start = qsizetype(m_page - 1) * m_pageSize;
    return start >= rows.size() ? QList<PartnerRecord>() : rows.mid(start, m_pageSize);
}

QList<qint64> PartnerListDetailScreenDesktop::shownIds() const
{
    QList<qint64> ids;
    for (const PartnerRecord &record : slice())
        ids.append(record.id);
    return ids;
}

// Acts on the shown page only; ids picked on other pages stay. With 1, 2, 3 shown and 2, 9
// selected, the first call gives 2, 9, 1, 3; the second finds the page fully ticked and leaves 9.
void PartnerListDetailScreenDesktop::toggleAllShown()
{
    const QList<qint64> ids = shownIds();
    const bool all = !ids.isEmpty() && std::all_of(ids.cbegin(), ids.cend(), [this](qint64 id) {
        return selectedIds.values().contains(id);
    });
    QList<qint64> next = selectedIds();
    for (qint64 id : ids) {
        if (all)
            next.removeAll(id);
        else if (!next.contains(id))
            next.append(id);
    }
    selectedIds.assignAll(next);
}

QString PartnerListDetailScreenDesktop::shownState() const
{
    return m_state;
}

void PartnerListDetailScreenDesktop::choosePage(int page)
{
    // Held to 1 from below but not to the last page; a page past the end is shown as such by
    // rebuild().
    m_page = std::max(1, page);
    m_footer->setCurrentPage(m_page);
    rebuild();
}

void PartnerListDetailScreenDesktop::choosePageSize(int size)
{
    if (size == m_pageSize)
        return;
    // Needs the old page size, so it comes before m_pageSize is changed.
    m_page = dtPageAfterSizeChange(m_page, m_pageSize, size, m_total());
    m_pageSize = size;
    m_footer->setPageSize(size);
    m_footer->setCurrentPage(m_page);
    rebuild();
}

// Sorts across pages, and the page number stays: on page 2 the user sees page 2 of the new order.
void PartnerListDetailScreenDesktop::sortBy(const QString &key)
{
    const DtSort next = dtNextSort({m_sortKey, m_ascending}, key);
    m_sortKey = next.key;
    m_ascending = next.ascending;
    m_model->setSort({m_sortKey, m_ascending});
    rebuild();
}

// Serves both the toolbar and Retry. Page and selection are reset before the fetch, so no old ids
// stay ticked in the new records.
void PartnerListDetailScreenDesktop::refresh()
{
    m_page = 1;
    m_footer->setCurrentPage(1);
    selectedIds.clear();
    [[maybe_unused]] auto loading = m_ctrl->fetchPartnerListDetail(m_listId);
}

// The order of the checks decides: loading, then failure, then an empty list, then an empty page.
// A failed load with no records thus reads as failed rather than as a list without records.
void PartnerListDetailScreenDesktop::rebuild()
{
    // Set ahead of the early returns, so the total is brought up to date in each state.
    m_total.set(int(m_ctrl->filteredRecords.size()));
    // Only while no list detail is held; a reload with one at hand goes on to the records instead
    // of the spinner.
    if (m_ctrl->isLoading() && !m_ctrl->listDetail()) {
        m_state = u"loading"_s;
        m_area->setCurrentWidget(m_loading);
        return;
    }
    if (!m_ctrl->isLoading() && !m_ctrl->errorMessage().isEmpty()) {
        m_state = u"failed"_s;
        m_failure->setReason(m_ctrl->errorMessage());
        m_area->setCurrentWidget(m_failure);
        return;
    }
    if (m_ctrl->filteredRecords.isEmpty()) {
        m_state = u"empty"_s;
        m_empty->setText(u"No records in this list"_s);
        m_emptyIcon->show();
        m_area->setCurrentWidget(m_emptyBox);
        return;
    }
    // Removal can lead to an empty page too: with 21 records, 20 to a page and page 2 open,
    // removing the last one leaves 20, and page 2 now starts at 20, past the end.
    const QList<PartnerRecord> rows = slice();
    if (rows.isEmpty()) {
        m_state = u"page-empty"_s;
        m_empty->setText(u"No records on this page"_s);
        m_emptyIcon->hide();
        m_area->setCurrentWidget(m_emptyBox);
        return;
    }
    m_state = u"table"_s;
    m_model->setRows(rows);
    m_area->setCurrentWidget(m_table);
}

// Removal stays on this page: no request of the backend removes a record
// from a saved list yet, so the question says "from view" and does not
// claim it is final.
QCoro::Task<void> PartnerListDetailScreenDesktop::removeRecord(qint64 id)
{
    // The dialog stays open for as long as the user likes, while the page can close and another
    // list page can replace the controller; both are checked before use.
    const QPointer<PartnerListDetailScreenDesktop> self(this);
    const QPointer<PartnerListDetailController> ctrl(m_ctrl);
    const DtBulkDeleteTexts texts{u"Remove record from view?"_s,
                                  u"Remove 1 record from this view? A refresh shows it again."_s};
    const bool yes = co_await dtConfirmDelete(this, texts, DtConfirmLook::FilledButton, u"removeRecordDialog"_s,
                                              u"Remove"_s);
    if (!self || !ctrl || !yes)
        co_return;
    // Changing filteredRecords redraws the table through its watch. The id is dropped from the
    // selection as well, or the bar would go on counting a record that is no longer listed.
    ctrl->filteredRecords.removeIf([id](const PartnerRecord &r) { return r.id == id; });
    selectedIds.removeOne(id);
}

QCoro::Task<void> PartnerListDetailScreenDesktop::removeSelected()
{
    if (selectedIds.isEmpty())
        co_return;
    const QPointer<PartnerListDetailScreenDesktop> self(this);
    const QPointer<PartnerListDetailController> ctrl(m_ctrl);
    const int count = int(selectedIds.size());
    const DtBulkDeleteTexts texts{
        count == 1 ? u"Remove record from view?"_s : u"Remove records from view?"_s,
        u"Remove %1 %2 from this view? A refresh shows them again."_s.arg(QString::number(count),
                                                                          count == 1 ? u"record"_s : u"records"_s)};
    const bool yes = co_await dtConfirmDelete(this, texts, DtConfirmLook::FilledButton, u"removeRecordDialog"_s,
                                              u"Remove"_s);
    if (!self || !ctrl || !yes)
        co_return;
    // A copy taken after the answer, so removal works from a fixed set while the filteredRecords
    // watch runs.
    const QList<qint64> ids = selectedIds();
    ctrl->filteredRecords.removeIf([&ids](const PartnerRecord &r) { return ids.contains(r.id); });
    selectedIds.clear();
}
