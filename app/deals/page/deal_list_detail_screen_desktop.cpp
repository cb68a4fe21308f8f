/*
 * Builds a page that shows a list's records as a two-column table with search, sort, paging and
 * refresh. The controller supplies the filtered records, the load state and the error; this widget
 * holds the page number and page size, and the table model holds the sort. Nearly all changes end
 * in rebuild(), which reads the controller again and picks one body state: loading, failed, rows
 * or empty. The controller is reached through a QPointer that can become null while the widget
 * lives, so the methods that use it check it first.
 */
#include "app/deals/page/deal_list_detail_screen_desktop.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/deals/deal_list_controller.h"
#include "app/deals/page/deal_pages.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_list_page_frame.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/iso_date.h"

#include "platform/locator/locator.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

// Returns an empty string, not a dash, when nothing usable is found: sorting uses the bare label,
// and the name column puts in the dash for display. A display text of only spaces counts as
// missing, so "  " with the name " Acme " gives "Acme".
QString dealListRecordLabel(const ListRecord &record)
{
    if (!record.recordData)
        return {};
    const QString str = record.recordData->str.value_or(QString()).trimmed();
    return str.isEmpty() ? record.recordData->name.value_or(QString()).trimmed() : str;
}

namespace {

// The inbox above the list's empty line.
PageMessage dealListEmpty(const QString &text)
{
    return {.picture = PagePicture{.svg = u"assets/svg/inbox.svg"_s, .size = 48}, .text = text};
}

} // namespace

DealListDetailScreenDesktop::DealListDetailScreenDesktop(qint64 listId, QWidget *parent)
    : QWidget(parent), m_listId(listId)
{
    setObjectName(u"DealListDetailScreenDesktop"_s);
    // A fresh controller for every opening.
    auto &locator = platform::Locator::instance();
    // findOrPut would hand back a controller that is already registered, along with whatever it
    // holds, so any earlier one has to go first.
    if (locator.isRegistered<DealListDetailController>())
        locator.remove<DealListDetailController>();
    m_ctrl = &locator.findOrPut<DealListDetailController>([] { return std::make_unique<DealListDetailController>(); });

    // The list's records are not exported from here: the button shows, disabled.
    m_export = new DtSecondaryButton(app_icon::icon(u"download"_s, 16, dt_style::dtColor(dt_style::kAccent)),
                                     u"Export"_s, [] {});
    m_export->setObjectName(u"listExport"_s);
    app_icon::markIcon(m_export, u"download"_s);
    m_export->setEnabled(false);
    QVBoxLayout *cardColumn = dtListPageFrame(this, {.title = u"List Records"_s,
                                                     .subtitle = u"View All Records in this List"_s,
                                                     .actions = {m_export},
                                                     .cardName = u"listCard"_s,
                                                     .cardMargins = {1, 1, 1, 1}});
    auto *toolbar = new DtSearchToolbar(
        m_search, [this](const QString &text) {
            if (!m_ctrl)
                return;
            // The search text goes to the controller first, because rebuild() reads
            // filteredRecords(). Going back to page 1 keeps a shorter result from being cut at an
            // offset past its end.
            m_ctrl->onSearchChanged(text);
            setPage(1);
            rebuild();
        },
        u"Search by name, email, phone, designation"_s, [] {}, [this] { refresh(); });
    cardColumn->addWidget(toolbar);

    using Column = DtColumn<ListRecord>;
    m_model = new DtRowTableModel<ListRecord>(this);
    m_model->setReadsFrom(m_ctrl);
    Column name{.key = u"name"_s, .label = u"Name"_s, .width = 320, .kind = DtCellKind::Avatar};
    name.text = [](const ListRecord &r) {
        const QString label = dealListRecordLabel(r);
        return label.isEmpty() ? u"—"_s : label;
    };
    name.color = [](const ListRecord &) { return dtColor(kAccent); };
    name.weight = 600;
    name.sortText = [](const ListRecord &r) { return dealListRecordLabel(r).toLower(); };
    name.onClick = [](const ListRecord &r) {
        // A record without recordData still opens through its objectId. An id of 0 means there is
        // nothing to open, and the click is ignored.
        const qint64 id = r.recordData ? r.recordData->id : r.objectId;
        if (id == 0)
            return;
        const QString label = dealListRecordLabel(r);
        DealPages::openDealProfile(id, label.isEmpty() ? u"—"_s : label);
    };
    Column added{.key = u"addedAt"_s, .label = u"Added At"_s, .width = 200};
    added.text = [](const ListRecord &r) {
        const QString text = r.addedAt.value_or(QString());
        if (text.isEmpty())
            return u"—"_s;
        const auto parsed = IsoDate::parse(text);
        // Text that cannot be parsed as a date is shown as it came rather than hidden.
        return parsed ? parsed->local().toString(u"dd/MM/yyyy"_s) : text;
    };
    // Sorts on the stored text, not the displayed one: as dd/MM/yyyy strings, 02/01/2025 would
    // come before 15/12/2024.
    added.sortText = [](const ListRecord &r) { return r.addedAt.value_or(QString()); };
    m_model->setColumns({name, added});
    // The sort orders every record the search keeps, then the page is cut.
    m_model->setRowsComeSorted(true);
    // Sorting keeps the current page number, unlike a search, so the same page then shows
    // different records.
    m_model->setSortHandler([this](const QString &key) {
        m_model->setSort(dtNextSort(m_model->sort(), key));
        rebuild();
    });

    m_body = new PageStates({.spinner = {.diameter = 32, .color = dtColor(kAccent)},
                             .empty = dealListEmpty(u"No deals in this list"_s),
                             .failedWhat = u"this list"_s,
                             .retry = [this] { refresh(); }});
    // The widths 320 and 200 match those of the name and date columns above; change them together.
    m_table = new DtFrozenTableShell(m_model, {.frozenWidth = 320, .scrollWidth = 200, .frozenColumns = 1,
                                               .rowHeight = 52, .headerHeight = 42, .borderless = true});
    m_body->setContent(m_table);
    cardColumn->addWidget(m_body, 1);
    m_footer = new DtTableFooter(m_total, m_pageSize, m_page, [this](int size) { changePageSize(size); },
                                 [this](int page) {
                                     setPage(page);
                                     rebuild();
                                 }, 20);
    cardColumn->addWidget(m_footer);

    // These watches come after the body, model and footer exist, since rebuild() uses them, and
    // before the fetch, so that changes made during that call are noticed too.
    m_ctrl->listDetail.watch(this, [this] { rebuild(); });
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->loadError.watch(this, [this] { rebuild(); });
    m_ctrl->fetchDealListDetail(listId);
    rebuild();
}

DealListDetailScreenDesktop::~DealListDetailScreenDesktop()
{
    // Only the controller of this page leaves the locator, never a later page's.
    auto &locator = platform::Locator::instance();
    // If a later page has already registered its own controller, the pointers differ and that one
    // stays.
    if (m_ctrl && locator.tryFind<DealListDetailController>() == m_ctrl.data())
        locator.remove<DealListDetailController>();
}

bool DealListDetailScreenDesktop::showsLoading() const
{
    return m_body->state() == PageStates::State::Loading;
}

// Moves only the page number and the footer; the rows follow at the next rebuild(). There is no
// upper limit here, so a page past the end is possible and shows as empty.
void DealListDetailScreenDesktop::setPage(int page)
{
    m_page = qMax(1, page);
    m_footer->setCurrentPage(m_page);
}

void DealListDetailScreenDesktop::changePageSize(int size)
{
    // Besides skipping a change to the same size, this keeps zero out of the division below.
    if (size == m_pageSize || size <= 0 || !m_ctrl)
        return;
    const int pages = dtPageCount(m_ctrl->filteredRecords().size(), size);
    // Keeps the first visible record in view. On page 3 with 20 rows, that record has index 40: a
    // size of 10 gives 40 / 10 + 1 = page 5, a size of 50 gives page 1. The result is held within
    // the page count for the new size.
    const int page = qBound(1, (m_page - 1) * m_pageSize / size + 1, pages);
    m_pageSize = size;
    m_footer->setPageSize(size);
    setPage(page);
    rebuild();
}

// Draws nothing itself after the fetch; the watches set in the constructor call rebuild() when the
// controller's state changes.
void DealListDetailScreenDesktop::refresh()
{
    setPage(1);
    if (m_ctrl)
        m_ctrl->fetchDealListDetail(m_listId);
}

QList<ListRecord> DealListDetailScreenDesktop::shownRecords() const
{
    if (!m_ctrl)
        return {};
    // Sorts the whole filtered list before cutting, so the order runs across pages. With 45
    // records and 20 per page, page 3 starts at 40 and holds 5; with 40 records it starts past the
    // end and is empty.
    const QList<ListRecord> all = m_model->sortedRows(m_ctrl->filteredRecords());
    const qsizetype first = qsizetype(m_page - 1) * m_pageSize;
    return first < all.size() ? all.mid(first, m_pageSize) : QList<ListRecord>();
}

QString DealListDetailScreenDesktop::emptyMessage() const
{
    return m_body->shownText();
}

void DealListDetailScreenDesktop::rebuild()
{
    if (!m_ctrl)
        return;
    // The spinner is only for a load with no list yet. During a reload with listDetail still set,
    // the code goes on to show the rows.
    if (m_ctrl->isLoading() && !m_ctrl->listDetail()) {
        m_total.set(0);
        m_body->showLoading();
        return;
    }
    const QList<ListRecord> all = m_ctrl->filteredRecords();
    const std::optional<QString> failure = m_ctrl->loadError();
    m_total.set(int(dtFooterTotalShown(all.size(), failure.has_value())));
    // Checked before the rows, so a failed load takes over the body even when records are still
    // held.
    if (failure) {
        m_body->showFailed(*failure);
        return;
    }
    m_model->setRows(shownRecords());
    if (!shownRecords().isEmpty()) {
        m_body->showContent();
        return;
    }
    // The list's own emptiness under its picture; a page past its rows says so alone.
    m_body->setEmptyMessage(all.isEmpty() ? dealListEmpty(u"No deals in this list"_s)
                                          : PageMessage{.text = u"No deals on this page"_s});
    m_body->showEmpty();
}
