/*
 * Describes one saved list to the generic DtListDetailPage: the constructor fills a
 * DtListDetailSource with columns and functions and hands it to build(). Rows start as the
 * controller's filteredRecords(), so the search is applied first, and are then ordered by
 * LeadListRecords::sorted(). Changes of the controller's values reach the page through
 * source.watch. A click on a name goes to openRecord(), which leads on to the lead's profile.
 */
#include "app/lead_screens/add/lead_list_detail_screen_desktop.h"

#include "app/lead_screens/add/lead_list_records.h"
#include "app/lead_screens/lead_screen_links.h"
#include "app/leads/lead_list_controller.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/lists/table/dt_table_shell.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "platform/locator/locator.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;
namespace records = LeadListRecords;

namespace {

constexpr int kRowHeight = 52;
constexpr int kTableWidth = 1301;

// A centred message, with an inbox mark above it when `inbox` is set.
class AreaMessage : public QWidget
{
public:
    AreaMessage(const QString &text, bool inbox, QWidget *parent = nullptr) : QWidget(parent)
    {
        auto *column = new QVBoxLayout(this);
        column->addStretch();
        if (inbox) {
            column->addWidget(dtGlyphView(DtGlyph::Inbox, dtColor(kMuted), 48, this), 0, Qt::AlignHCenter);
            column->addSpacing(12);
        }
        column->addWidget(dtListDetailMessageLabel(text, this));
        column->addStretch();
    }
};

} // namespace

LeadListDetailScreenDesktop::LeadListDetailScreenDesktop(qint64 listId, QWidget *parent)
    : DtListDetailPage<ListRecord>(parent), m_listId(listId)
{
    setObjectName(u"LeadListDetailScreenDesktop"_s);

    // Every opening starts from a new controller of its own (m_ctrl) and an
    // empty search; another page's controller stays where it is.

    DtListDetailSource<ListRecord> source;
    auto *exportButton = new DtSecondaryButton(DtGlyph::Download, u"Export"_s, [] {});
    exportButton->setObjectName(u"export"_s);
    source.headerActions = {exportButton};
    // The page gets a pointer to the controller's own search text, not a second copy to keep in
    // step; typed text goes back through onSearchChanged().
    source.search = &m_ctrl->searchText;
    source.onSearch = [this](const QString &text) { m_ctrl->onSearchChanged(text); };
    source.firstPageOnSearch = false;

    // Columns carry this in place of a comparison of their own, since the order comes from
    // source.sorted, which picks the compared text by the column's key. A new sortable column
    // therefore also needs its key in LeadListRecords.
    const auto keepOrder = dtListDetailKeepOrder<ListRecord>;
    DtColumn<ListRecord> name{.key = records::kSortName, .label = u"Name"_s, .width = 240,
                              .kind = DtCellKind::Avatar};
    name.text = [](const ListRecord &r) { return records::shownName(r); };
    name.color = [](const ListRecord &) { return dtColor(kAccent); };
    name.weight = 500;
    name.lessThan = keepOrder;
    name.onClick = [this](const ListRecord &r) { openRecord(r); };
    source.columns.append(name);
    // Holds source and keepOrder by reference, so it may be called only inside this constructor
    // and before source is moved into build().
    const auto textColumn = [&](const QString &key, const QString &label, int width,
                                std::function<QString(const ListRecord &)> text) {
        DtColumn<ListRecord> column{.key = key, .label = label, .width = width};
        column.text = std::move(text);
        column.lessThan = keepOrder;
        source.columns.append(column);
    };
    // An entry without record data gives an empty RecordData, so its company, email and phone
    // cells show the dash. The columns capture this helper by value because they draw their cells
    // after the constructor has returned.
    const auto data = [](const ListRecord &r) { return r.recordData.value_or(RecordData()); };
    textColumn(records::kSortCompany, u"Company"_s, 200,
               [data](const ListRecord &r) { return records::cellText(data(r).companyName); });
    textColumn(records::kSortEmail, u"Email"_s, 280,
               [data](const ListRecord &r) { return records::cellText(data(r).email); });
    textColumn(records::kSortPhone, u"Phone"_s, 160,
               [data](const ListRecord &r) { return records::cellText(data(r).phone); });
    textColumn(records::kSortAddedAt, u"Added At"_s, 170,
               [](const ListRecord &r) { return records::formatAddedAt(r.addedAt); });
    // The entries cannot be taken out of a saved list here (the backend has
    // no way to): a selection would lead to nothing, so rows have no boxes.
    source.selectable = false;
    source.tableWidth = kTableWidth;
    source.rowHeight = kRowHeight;

    // The functions below hold a guarded pointer, as the controller can be removed while the page
    // still stands. They then report no rows, no loading and no error, and fetch does nothing.
    const QPointer<LeadListDetailController> ctrl = m_ctrl.pointer();
    source.matching = [ctrl] { return ctrl ? ctrl->filteredRecords() : QList<ListRecord>(); };
    source.sorted = [](QList<ListRecord> list, const DtSort &sort) {
        return records::sorted(std::move(list), sort.key, sort.ascending);
    };
    source.isLoading = [ctrl] { return ctrl && ctrl->isLoading(); };
    // Without a controller the list counts as loaded, since no load could ever complete it.
    source.loaded = [ctrl] { return !ctrl || ctrl->leadListDetail().has_value(); };
    source.loadError = [ctrl] { return ctrl ? ctrl->loadError() : std::nullopt; };
    source.fetch = [ctrl, listId] {
        if (ctrl)
            ctrl->fetchLeadListDetail(listId);
    };
    // The table's content depends on each of these four values, so all of them report to the same
    // callback. A further controller value read by the functions above would need its own watch
    // here.
    source.watch = [this](const std::function<void()> &changed) {
        m_ctrl->leadListDetail.watch(this, changed);
        m_ctrl->isLoading.watch(this, changed);
        m_ctrl->loadError.watch(this, changed);
        m_ctrl->searchText.watch(this, changed);
    };
    source.empty = new AreaMessage(u"No leads in this list"_s, true);
    source.emptyPage = new AreaMessage(u"No leads on this page"_s, false);
    // Must stay last: source is moved away here, so anything set on it afterwards would not reach
    // the page.
    build(std::move(source));
}

LeadListDetailScreenDesktop::~LeadListDetailScreenDesktop() = default;

// Uses the same filter and sort function as the table's source, with the page's current sort, so
// both give the same order; empty once the controller is gone.
QList<ListRecord> LeadListDetailScreenDesktop::sortedRecords() const
{
    if (!m_ctrl)
        return {};
    return records::sorted(m_ctrl->filteredRecords(), sort().key, sort().ascending);
}

void LeadListDetailScreenDesktop::openRecord(const ListRecord &record)
{
    const qint64 leadId = records::leadIdOf(record);
    // An id of 0 means the entry names no lead, so the click does nothing.
    if (leadId == 0)
        return;
    // Passes displayName() and not shownName(), so a nameless lead is handed on with an empty name
    // and not with the word "Unknown".
    LeadPages::openLeadProfile(leadId, records::displayName(record));
}
