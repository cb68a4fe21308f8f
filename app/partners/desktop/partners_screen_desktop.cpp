/*
 * Builds two table tabs over controllers that the locator holds, and switches between them. The
 * column functions turn a partner or a saved list into cell text, colours and click actions. The
 * constructor packs those columns into a source object together with callbacks into the
 * controller, so the page itself stores no rows and passes loading, selecting and deleting on. The
 * open tab is recorded in m_tab: switchTab sets it, rebuilds the strip from it and then raises the
 * matching body. The strip labels, m_tabs and the stacked bodies must therefore keep the same
 * order.
 */
#include "app/partners/desktop/partners_screen_desktop.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/table/dt_paged_tab.h"
#include "app/lists/table/dt_table_model.h"
#include "app/partners/desktop/partner_filter_drawer.h"
#include "app/partners/desktop/partners_desktop_rules.h"
#include "app/partners/partner_list_controllers.h"
#include "app/partners/partners_controller.h"
#include "app/teams/desktop/teams_screen_desktop.h"

#include "platform/locator/locator.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using partners_desktop::dash;

namespace {

// Opens a page in the desktop shell. When no navigation controller is registered, tryFind gives
// null and the click does nothing; the page is created only after that test, so none is built that
// could not be shown.
void partnersPush(const QString &pageId, const QString &title, const QVariantMap &args = {})
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(ShellPages::create(pageId, title, args), title);
}

template <typename T>
T &partnersDesktopController()
{
    // A factory is registered only when the type is not yet known, so an instance that was
    // registered earlier is used again with the rows and search it holds. The locator keeps the
    // instance; callers get a plain reference and must not delete it.
    auto &locator = platform::Locator::instance();
    if (!locator.isRegistered<T>())
        locator.lazyPut<T>([] { return std::make_unique<T>(); });
    return locator.find<T>();
}

QList<DtColumn<Partner>> partnersColumns()
{
    using Column = DtColumn<Partner>;
    // Calls no row smaller than another, so this comparison by itself puts rows in no order. The
    // order comes from the sorted function that the constructor sets on each source.
    const auto none = [](const Partner &, const Partner &) { return false; };
    // The value parameter is a plain function pointer, so the lambdas passed here cannot capture
    // anything; a cell's text has to come from the row alone.
    const auto text = [none](QString key, QString label, int width, QString (*value)(const Partner &)) {
        return Column{.key = key, .label = label, .width = width, .text = value, .lessThan = none};
    };
    // The flag is always filled with true or false, never left empty, because the row fields
    // behind it are plain bools.
    const auto circle = [](QString key, QString label, int width, bool (*value)(const Partner &)) {
        return Column{.key = key, .label = label, .width = width, .kind = DtCellKind::StatusCircle,
                      .align = Qt::AlignHCenter, .avatarSize = 18,
                      .flag = [value](const Partner &p) { return std::optional<bool>(value(p)); }};
    };
    // The not-started and in-progress sum, a small grey info icon after it.
    Column statusCount = text(u"status"_s, u"Status Count"_s, 130, [](const Partner &p) {
        // A partner without status counts is treated like one whose total is 0: both show the
        // dash.
        const qint64 total = p.statusCounts ? p.statusCounts->total() : 0;
        return total > 0 ? QString::number(total) : u"—"_s;
    });
    statusCount.kind = DtCellKind::Custom;
    // Works out the same total and text as the text function above. Change both together, or the
    // painted cell and the column's text value will differ.
    statusCount.paint = [](QPainter &painter, const QRect &cell, const Partner &p, const DtCellState &) {
        const qint64 total = p.statusCounts ? p.statusCounts->total() : 0;
        const QString shown = total > 0 ? QString::number(total) : u"—"_s;
        const QRect text = cell.adjusted(12, 0, -12, 0);
        paintDtCellText(painter, text, shown, dt_style::dtColor(kDtCellColor));
        if (total > 0) {
            // The icon follows the measured number instead of sitting at a fixed place. With the
            // cell's left edge at 100 the text starts at 112, so a number 20 pixels wide puts the
            // icon at 112 + 20 + 4 = 136. The font size measured here has to match the one the
            // number is drawn with.
            const int after = text.left() + QFontMetrics(dt_style::dtFont(12)).horizontalAdvance(shown) + 4;
            app_icon::paint(painter, QRectF(after, cell.center().y() - 6.5, 14, 14), u"info"_s, QColor(0x94A3B8));
        }
    };
    Column leads = text(u"leads"_s, u"Total Leads"_s, 110, [](const Partner &p) {
        return p.leadsCount ? QString::number(*p.leadsCount) : u"—"_s;
    });
    // A known count of 0 is still a count: it shows "0" in blue. Only a missing count shows the
    // dash, with an invalid QColor in place of a colour.
    leads.color = [](const Partner &p) { return p.leadsCount ? QColor(0x2196F3) : QColor(); };
    // The type's pill, or a plain "—" cell when there is no type.
    Column type{.key = u"type"_s, .label = u"Type"_s, .width = 130, .kind = DtCellKind::Custom,
                .text = [](const Partner &p) { return dash(p.type); }, .lessThan = none};
    type.paint = [](QPainter &painter, const QRect &cell, const Partner &p, const DtCellState &) {
        const QRect box = cell.adjusted(12, 0, -12, 0);
        if (p.type.trimmed().isEmpty()) {
            paintDtCellText(painter, box, u"—"_s, dt_style::dtColor(kDtCellColor));
            return;
        }
        const partners_desktop::ChipColors colours = partners_desktop::typeColors(p.type);
        const QFont font = dt_style::dtFont(11, 600);
        const QFontMetrics metrics(font);
        // The pill grows with its text up to the cell's inner width. In the 130 pixel column the
        // inner box is 106: a text of 60 gives a width of 80, while a text of 100 would need 120,
        // is held to 106 and gets elided.
        const int width = std::min(box.width(), metrics.horizontalAdvance(p.type) + 20);
        // The half-pixel offsets put the one pixel border on whole pixels, which keeps its
        // straight edges sharp. The radius used below is half the height of 23, so the ends are
        // fully round.
        const QRectF pill(box.left() + 0.5, cell.center().y() - 11.5, width - 1, 23);
        // The painter is shared with the caller. Without the save and restore, the pen, brush,
        // font and antialiasing set here would carry over into whatever is painted next.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colours.border, 1));
        painter.setBrush(colours.fill);
        painter.drawRoundedRect(pill, 11.5, 11.5);
        painter.setFont(font);
        painter.setPen(colours.text);
        painter.drawText(pill.adjusted(9, 0, -9, 0), Qt::AlignCenter,
                         metrics.elidedText(p.type, Qt::ElideRight, int(pill.width()) - 18));
        painter.restore();
    };
    // The order matters: the constructor freezes the first two columns, so the check box and the
    // name have to stay in front.
    return {
        {.key = u"select"_s, .label = QString(), .width = 44, .kind = DtCellKind::Check},
        {.key = u"name"_s, .label = u"Name"_s, .width = 200, .kind = DtCellKind::Avatar,
         .text = [](const Partner &p) { return dash(p.name); },
         .color = [](const Partner &) { return QColor(0x2196F3); }, .weight = 600, .lessThan = none,
         .onClick = [](const Partner &p) {
             // Passes the name as it is, without the dash that the cell shows for an empty one, so
             // a nameless partner opens under an empty title.
             partnersPush(u"PartnerProfileScreenDesktop"_s, p.name, {{u"partnerId"_s, p.id}});
         }},
        text(u"company"_s, u"Company"_s, 180, [](const Partner &p) { return dash(p.businessName); }),
        text(u"email"_s, u"Email"_s, 230, [](const Partner &p) { return dash(p.email); }),
        text(u"phone"_s, u"Phone"_s, 140, [](const Partner &p) { return dash(p.contact); }),
        leads,
        statusCount,
        type,
        text(u"country"_s, u"Country"_s, 110, [](const Partner &p) { return dash(p.country); }),
        text(u"created"_s, u"Created At"_s, 120,
             [](const Partner &p) { return partners_desktop::createdText(p.createdOn); }),
        circle(u"nda"_s, u"NDA Signed"_s, 110, [](const Partner &p) { return p.ndaSigned; }),
        circle(u"agreement"_s, u"Partnership Agreement"_s, 170, [](const Partner &p) { return p.partnershipAgreement; }),
        {.key = u"actions"_s, .label = u"Actions"_s, .width = 80, .kind = DtCellKind::Actions,
         .align = Qt::AlignHCenter, .actions = {{DtGlyph::Delete, u"Delete"_s, QColor(0xEF4444), {}}},
         .actionsOnHover = false},
    };
}

// Follows the same pattern as partnersColumns. The optional description and creator become an
// empty string first, so that dash handles absent and empty alike; the record count is always
// printed, and 0 shows as "0".
QList<DtColumn<LeadList>> partnerListColumns()
{
    using Column = DtColumn<LeadList>;
    const auto none = [](const LeadList &, const LeadList &) { return false; };
    const auto text = [none](QString key, QString label, int width, QString (*value)(const LeadList &)) {
        return Column{.key = key, .label = label, .width = width, .text = value, .lessThan = none};
    };
    return {
        {.key = u"select"_s, .label = QString(), .width = 44, .kind = DtCellKind::Check},
        {.key = u"name"_s, .label = u"Name"_s, .width = 220, .text = [](const LeadList &l) { return dash(l.name); },
         .color = [](const LeadList &) { return QColor(0x2196F3); }, .weight = 600, .lessThan = none,
         .onClick = [](const LeadList &l) {
             partnersPush(u"PartnerListDetailScreenDesktop"_s, l.name, {{u"listId"_s, l.id}});
         }},
        text(u"description"_s, u"Description"_s, 280,
             [](const LeadList &l) { return dash(l.description.value_or(QString())); }),
        text(u"count"_s, u"Record Count"_s, 140, [](const LeadList &l) { return QString::number(l.recordCount); }),
        text(u"createdBy"_s, u"Created By"_s, 180,
             [](const LeadList &l) { return dash(l.creatorName.value_or(QString())); }),
        text(u"createdOn"_s, u"Created On"_s, 160,
             [](const LeadList &l) { return partners_desktop::listDateText(l.createdOn); }),
        text(u"updated"_s, u"Updated At"_s, 160,
             [](const LeadList &l) { return partners_desktop::listDateText(l.updatedAt); }),
        {.key = u"actions"_s, .label = u"Action"_s, .width = 90, .kind = DtCellKind::Actions,
         .actions = {{DtGlyph::Delete, u"Delete"_s, QColor(0xEF4444), {}}}, .actionsOnHover = false},
    };
}

} // namespace

PartnersScreenDesktop::PartnersScreenDesktop(QWidget *parent)
    : QWidget(parent), m_partners(partnersDesktopController<PartnersController>()),
      m_lists(partnersDesktopController<PartnerListController>())
{
    setObjectName(kPageId);
    // The controllers can be older than this page and may still hold a search. Copying the query
    // into the search text makes the two agree from the start.
    m_partners.searchController.set(m_partners.searchQuery());
    m_lists.searchController.set(m_lists.searchQuery());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    auto *add = new DtPrimaryButton(DtGlyph::Plus, u"Add New"_s,
                                    [] { partnersPush(u"AddPartnerScreenDesktop"_s, u"Add Partner"_s); });
    column->addWidget(new DtListHeader(u"Manage Partners"_s, u"Browse, search, and manage partners"_s,
                                       QList<QWidget *>{add}));

    // The card supplies the layouts for the strip and the tab bodies. Both pointers must be set
    // before tabs are added or switchTab runs, since makeTabStrip and switchTab use them without a
    // null test.
    const teams_desktop::MemberPageCard card = teams_desktop::memberPageCard(u"partnersCard"_s);
    m_stripHolder = card.stripHolder;
    m_bodies = card.bodies;
    column->addWidget(card.card, 1);

    const auto openFilter = [this] { [[maybe_unused]] auto drawer = showPartnerFilterDrawerDesktop(this); };
    // The callbacks below run long after the constructor has returned, so they capture this
    // pointer by value; a reference to the local variable would dangle.
    PartnersController *partners = &m_partners;
    DtPagedTabSource<Partner> rows;
    bindPagedState(rows, partners, partners->partners, partners->selectedPartnerIds);
    rows.reload = [partners] { return partners->fetchPartners(); };
    // The true argument asks for the next page to be added to the rows, where reload starts again
    // from the first page.
    rows.loadMore = [partners] { return partners->fetchPartners(true); };
    rows.deleteSelected = [partners] { return partners->deleteSelectedPartners(); };
    rows.clearSelection = [partners] { partners->clearPartnerSelection(); };
    rows.toggle = [partners](qint64 id) { partners->togglePartnerSelection(id); };
    rows.sorted = &partners_desktop::sortedPartners;
    rows.onFilter = openFilter;
    // This is a pointer to the controller's own list, not a copy, so the controller has to outlive
    // the tab.
    rows.chips = &partners->appliedFilters;
    rows.removeChip = [partners](const QString &key, const QVariant &value) { partners->removeAppliedFilter(key, value); };
    rows.clearChips = [partners] { partners->clearPartnerFilter(); };
    rows.columns = partnersColumns();
    // A selected partner is tinted in the frozen part; its other columns keep the zebra fill.
    rows.table = {.frozenWidth = 291, .scrollWidth = 1687, .frozenColumns = 2, .rowHeight = 52, .headerHeight = 42,
                  .borderless = true, .tintScrollingPart = false};
    rows.emptyText = u"No partners yet"_s;
    rows.emptyIcon = u"handshake"_s;
    rows.emptyPageText = u"No partners on this page"_s;
    rows.plural = u"partners"_s;
    rows.singular = u"partner"_s;
    // The source is moved into the tab here, so every field must be set before this line. This
    // append makes the partners tab 0; the lists follow as tab 1.
    m_tabs.append(new DtPagedTab<Partner>(std::move(rows)));

    PartnerListController *lists = &m_lists;
    DtPagedTabSource<LeadList> saved;
    // Set up like the partners source, but without the chip fields, because the lists have no
    // applied filters to show.
    bindPagedState(saved, lists, lists->partnerLists, lists->selectedListIds);
    saved.reload = [lists] { return lists->fetchPartnerLists(); };
    saved.loadMore = [lists] { return lists->fetchPartnerLists(true); };
    saved.deleteSelected = [lists] { return lists->deleteSelectedLists(); };
    saved.clearSelection = [lists] { lists->clearSelection(); };
    saved.toggle = [lists](qint64 id) { lists->toggleListSelection(id); };
    saved.sorted = &partners_desktop::sortedLists;
    saved.onFilter = openFilter; // the partner filters; the lists have none of their own
    saved.columns = partnerListColumns();
    saved.table = {.frozenWidth = 311, .scrollWidth = 1112, .frozenColumns = 2, .rowHeight = 52, .headerHeight = 42,
                   .borderless = true};
    saved.emptyText = u"No partner lists yet"_s;
    saved.emptyIcon = u"bullet_list"_s;
    saved.emptyPageText = u"No partner lists on this page"_s;
    saved.plural = u"partner lists"_s;
    saved.singular = u"partner list"_s;
    m_tabs.append(new DtPagedTab<LeadList>(std::move(saved)));
    for (PartnersTabBase *tab : std::as_const(m_tabs))
        m_bodies->addWidget(tab);
    // Comes last because it needs the filled bodies. It also creates the first tab strip, which
    // nothing above has done.
    switchTab(0);
}

PartnersScreenDesktop::~PartnersScreenDesktop() = default;

void PartnersScreenDesktop::makeTabStrip()
{
    // The strip is replaced as a whole and not updated. On the first call the pointer is null and
    // the delete does nothing; later, Qt takes the deleted strip out of its layout, so the holder
    // has one strip at a time.
    delete m_strip;
    m_strip = new DtTabStrip(QList<DtTabItem>{{u"All Partners"_s, {}}, {u"Partner List"_s, {}}}, m_tab,
                             [this](int index) {
                                 // The click arrives from inside the strip that switchTab is about
                                 // to delete. Queuing the call lets the strip's handler return
                                 // first; a direct call would destroy the strip while its code
                                 // still runs. With the page as context object, Qt drops the call
                                 // if the page is gone by then.
                                 QMetaObject::invokeMethod(this, [this, index] { switchTab(index); },
                                                           Qt::QueuedConnection);
                             });
    m_stripHolder->addWidget(m_strip);
}

void PartnersScreenDesktop::switchTab(int index)
{
    // An index out of range goes to the nearest tab: -1 gives 0 and 5 gives 1. m_tab must be set
    // before makeTabStrip, which reads it to mark the open tab.
    m_tab = std::clamp(index, 0, 1);
    makeTabStrip();
    m_bodies->setCurrentIndex(m_tab);
}
