/*
 * Shows the loaded businesses one page at a time in a table with a frozen left part and a
 * scrolling right part. The rows and ticked ids live in the controller; the table keeps just its
 * page, page size and sort. A change to any of these or to the loaded list runs rebuildRows, which
 * sorts all loaded rows and then cuts out the page, while a change of ticks refreshes the
 * selection alone. The free functions turn raw field values into chip labels, colours, dates and
 * link targets, and columns() ties them to cells, clicks and row actions.
 */
#include "app/business/desktop/business_table.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "app/business/business_controller.h"
#include "app/business/business_phone_link.h"
#include "app/business/desktop/business_pages.h"
#include "app/core/link_launcher.h"
#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"

#include "platform/url/query.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

// Added to each column's own width in columns(), so a column given as 200 takes up 215.
constexpr int kBusinessTableGap = 15;
constexpr int kBusinessTableTail = 12;
// Must equal the widths of the two leading columns: select is 16 + 44 + 15 = 75, and name takes
// the remaining 216. Changing this number alone resizes the name column.
constexpr int kBusinessTableFrozen = 291;
// The sum of all columns after the name, gaps included: text 840, chips 395, links 460, dates 290
// and actions 157 make 2142. Adding, removing or resizing a column means updating this by hand,
// since nothing computes it.
constexpr int kBusinessTableScroll = 2142;

QString businessTableOrDash(const QString &text)
{
    return text.trimmed().isEmpty() ? u"—"_s : text;
}

// Gives the text a column sorts by, lower-cased where case should not count. Phone and both dates
// come back as stored, so dates sort in time order only when they share one year-first format. An
// unlisted key yields an empty string for every row, which makes all rows equal and leaves their
// order alone.
QString businessTableSortText(const Business &b, const QString &key)
{
    if (key == u"name")
        return b.businessName.toLower();
    if (key == u"email")
        return b.user.email.toLower();
    if (key == u"phone")
        return b.user.contact;
    if (key == u"country")
        return b.country.toLower();
    if (key == u"state")
        return b.state.toLower();
    if (key == u"city")
        return b.city.toLower();
    if (key == u"follow")
        return b.followUpStatus.toLower();
    if (key == u"opens")
        return b.emailOpenStatus.toLower();
    if (key == u"lastLogin")
        return b.user.customLastLogin;
    if (key == u"created")
        return b.createdOn;
    return {};
}

bool businessTableLess(const Business &a, const Business &b, const QString &key)
{
    // Compared as numbers, because as text 10 would come before 9.
    if (key == u"leads")
        return a.assignedLeadsCount < b.assignedLeadsCount;
    // Ascending puts inactive rows before active ones. The status wording plays no part, so
    // inactive rows with different labels count as equal.
    if (key == u"status")
        return !a.isActive && b.isActive;
    return QString::compare(businessTableSortText(a, key), businessTableSortText(b, key), Qt::CaseSensitive) < 0;
}

} // namespace

BusinessChipColors businessChipColors(BusinessChipKind kind)
{
    switch (kind) {
    case BusinessChipKind::Green:
        return {QColor::fromRgba(0xFFDCFCE7), QColor::fromRgba(0xFFBBF7D0), QColor::fromRgba(0xFF15803D)};
    case BusinessChipKind::Blue:
        return {QColor::fromRgba(0xFFDBEAFE), QColor::fromRgba(0xFFBFDBFE), QColor::fromRgba(0xFF1D4ED8)};
    case BusinessChipKind::Amber:
        return {QColor::fromRgba(0xFFFEF3C7), QColor::fromRgba(0xFFFDE68A), QColor::fromRgba(0xFFB45309)};
    case BusinessChipKind::Red:
        return {QColor::fromRgba(0xFFFEE2E2), QColor::fromRgba(0xFFFCA5A5), QColor::fromRgba(0xFFB91C1C)};
    // Grey leaves the switch for the return below it, which also gives every path a result. Having
    // no default case lets the compiler warn when a new kind is added without colours.
    case BusinessChipKind::Grey:
        break;
    }
    return {QColor::fromRgba(0xFFF1F5F9), QColor::fromRgba(0xFFCBD5E1), QColor::fromRgba(0xFF475569)};
}

namespace {

QFont businessChipFont()
{
    return dt_style::dtFont(11, 600);
}

} // namespace

// The pill hugs its label but never outgrows the cell less 12 pixels on each side. In a cell 125
// wide the limit is 101: a label of 60 gets a pill of 84, and one of 90 is held at 101 and cut
// when painted.
QRectF businessChipRect(const QRect &cell, const QString &label)
{
    const QFontMetrics metrics(businessChipFont());
    const QRect box = cell.adjusted(12, 0, -12, 0);
    const int height = metrics.height() + 8;
    const int width = std::min(box.width(), metrics.horizontalAdvance(label) + 24);
    return QRectF(box.left(), cell.center().y() - height / 2.0 + 0.5, width, height);
}

void paintBusinessChip(QPainter &painter, const QRect &cell, const QString &label, const BusinessChipColors &colours)
{
    const QRectF pill = businessChipRect(cell, label);
    // Radius 20, as round as the pill's height lets it be.
    const qreal radius = std::min(20.0, pill.height() / 2.0);
    // Saved and restored around the drawing so that the pen, brush, font and antialiasing set here
    // don't carry over into the next cell.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colours.border.isValid() ? QPen(colours.border, 1) : QPen(Qt::NoPen));
    painter.setBrush(colours.fill);
    // The half-pixel inset keeps a border one pixel wide inside the pill's rectangle, as a pen is
    // drawn centred on its path.
    painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    const QFont font = businessChipFont();
    painter.setFont(font);
    painter.setPen(colours.text);
    // A pixel of slack: the text's own width can be a fraction over its advance.
    painter.drawText(pill.adjusted(11, 0, -11, 0), Qt::AlignCenter,
                     QFontMetrics(font).elidedText(label, Qt::ElideRight, int(pill.width()) - 22));
    painter.restore();
}

// Tests run top to bottom and the first match wins, on parts of words in any case: "IN_PROGRESS"
// is blue. An empty value is amber to go with the "Pending" label that the follow-up column shows
// for it.
BusinessChipKind businessFollowUpKind(const QString &value)
{
    const QString v = value.toLower();
    if (v.isEmpty() || v.contains(u"pending"))
        return BusinessChipKind::Amber;
    if (v.contains(u"done") || v.contains(u"complete") || v.contains(u"success"))
        return BusinessChipKind::Green;
    if (v.contains(u"progress") || v.contains(u"active"))
        return BusinessChipKind::Blue;
    if (v.contains(u"fail") || v.contains(u"cancel"))
        return BusinessChipKind::Red;
    return BusinessChipKind::Grey;
}

BusinessChipKind businessEmailOpensKind(const QString &value)
{
    const QString v = value.toLower();
    // Has to come before the test for "open": "not_opened" contains both words and must end up
    // grey. Empty is grey too, matching the "N/A" label of its column.
    if (v.isEmpty() || v.contains(u"n/a") || v.contains(u"not"))
        return BusinessChipKind::Grey;
    if (v.contains(u"open") || v.contains(u"read"))
        return BusinessChipKind::Blue;
    if (v.contains(u"fail") || v.contains(u"bounce"))
        return BusinessChipKind::Red;
    return BusinessChipKind::Blue;
}

// Makes a stored code readable: "in_progress" becomes "In Progress". Runs of spaces shrink to one,
// and a value made up of separators alone is returned unchanged rather than as an empty label.
QString businessChipLabel(const QString &value)
{
    QString spaced = value;
    spaced.replace(u'_', u' ').replace(u'-', u' ');
    spaced = spaced.trimmed();
    if (spaced.isEmpty())
        return value;
    QStringList words = spaced.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    for (QString &word : words)
        word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

// Converts to local time before formatting, so the day can differ from the stored one:
// "2024-03-05T23:30:00Z" shows as 06/03/2024 at UTC+5:30. Blank text gives a dash, and text that
// doesn't parse is shown as it came.
QString businessTableDate(const QString &text)
{
    if (text.trimmed().isEmpty())
        return u"—"_s;
    const QDateTime time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (!time.isValid())
        return text;
    return time.toLocalTime().toString(u"dd/MM/yyyy"_s);
}

// Works on its own copy of the list, so the caller's order is untouched. An empty key means no
// sort and keeps the loaded order.
QList<Business> sortedBusinesses(QList<Business> rows, const DtSort &sort)
{
    if (sort.key.isEmpty())
        return rows;
    // Descending swaps the arguments instead of negating the result; a negated "less" would call
    // equal rows less than each other, which std::stable_sort doesn't allow. Being stable, it
    // keeps equal rows in loaded order in both directions.
    std::stable_sort(rows.begin(), rows.end(), [&sort](const Business &a, const Business &b) {
        return sort.ascending ? businessTableLess(a, b, sort.key) : businessTableLess(b, a, sort.key);
    });
    return rows;
}

// The link columns' text, colour, painting and click all ask this one function, so a cell can't
// look like a link and have nothing to open. A missing value is treated like an empty one.
std::optional<QString> businessLinkTarget(const std::optional<QString> &stored)
{
    const QString address = ensureHttps(stored.value_or(QString()));
    if (address.isEmpty())
        return std::nullopt;
    return address;
}

// Page and size are held at 1 or more, here and in setPage, so the row offset in rebuildRows is
// never negative.
BusinessTable::BusinessTable(BusinessController &controller, int page, int pageSize, QWidget *parent)
    : DtRecordTable(parent), m_ctrl(controller), m_page(qMax(1, page)),
      m_pageSize(qMax(1, pageSize))
{
    setObjectName(u"businessTable"_s);
    m_model->setColumns(columns());
    m_model->setReadsFrom(&controller); // the locator may destroy it while the table is on show
    // rebuildRows hands over rows already in order, since the sort has to cover all loaded rows
    // and not just the page on show.
    m_model->setRowsComeSorted(true);
    m_model->setSelection([this](const Business &b) { return m_ctrl.selectedIds.values().contains(b.id); },
                          [this](const Business &b) { m_ctrl.toggleBusinessSelection(b.id); });
    // Changes the ticks of the shown rows only, and writes the list back once. With 3 and 40
    // ticked and rows 3, 4 and 5 on show, ticking all gives 3, 40, 4, 5; clearing all then leaves
    // 40.
    m_model->setToggleAllHandler([this](bool selectAll) {
        QList<qint64> ids = m_ctrl.selectedIds.values();
        for (const Business &b : shownRows()) {
            if (selectAll && !ids.contains(b.id))
                ids.append(b.id);
            else if (!selectAll)
                ids.removeAll(b.id);
        }
        m_ctrl.selectedIds.assignAll(ids);
    });
    layOut({.frozenWidth = kBusinessTableFrozen,
            .scrollWidth = kBusinessTableScroll,
            .rowHeight = 52,
            .headerHeight = 42,
            .noRowsText = u"No business on this page"_s,
            .tintScrollingPart = false, // the selection tint stays in the frozen part
            .header = kDtGreyHeader});
    m_ctrl.businessList.watch(this, [this] { rebuildRows(); });
    m_ctrl.selectedIds.watch(this, [this] { m_model->refreshSelection(); });
    rebuildRows();
}

void BusinessTable::setPage(int page, int pageSize)
{
    m_page = qMax(1, page);
    m_pageSize = qMax(1, pageSize);
    rebuildRows();
}

// Keeps the current page number, so the same page is refilled from the new order. m_sort must be
// set before rebuildRows, which reads it.
void BusinessTable::setSort(const DtSort &sort)
{
    m_sort = sort;
    m_model->setSort(sort);
    rebuildRows();
}

void BusinessTable::rebuildRows()
{
    // m_ctrl is a reference and can't be tested itself, so this check has to come before the first
    // use of it.
    if (m_model->sourceGone())
        return;
    const QList<Business> sorted = sortedBusinesses(m_ctrl.businessList.values(), m_sort);
    // Page 3 at size 20 starts at row 40: with 45 rows loaded it shows the last 5, with 40 or
    // fewer it is empty. The multiplication is done in qsizetype so that large values don't
    // overflow an int.
    const qsizetype first = qsizetype(m_page - 1) * m_pageSize;
    showPageRows(first < sorted.size() ? sorted.mid(first, m_pageSize) : QList<Business>());
}

void tellBusinessDeleteOutcome(QWidget *context, const ActionResult &deleted)
{
    if (deleted.ok())
        customSnackBar(context, u"Business deleted successfully"_s, ToastType::success);
    else
        customSnackBar(context, deleted.failure().isEmpty() ? u"Failed to delete business"_s : deleted.failure(),
                       ToastType::failed);
}

// The business is taken by value because the coroutine outlives the click, and the row it came
// from may be replaced while the question is open.
QCoro::Task<void> BusinessTable::confirmDelete(Business business)
{
    // Either object may be destroyed during the wait, so both are held through QPointer. Once
    // resumed, self is checked before a toast is shown, and no result means no toast.
    QPointer<BusinessTable> self(this);
    QPointer<BusinessController> ctrl(&m_ctrl);
    // A row's delete acts on that row alone; the businesses ticked before stay ticked.
    // Named first: a lambda made inside the co_await would be destroyed twice.
    const std::function<QCoro::Task<bool>()> ask = [this] {
        return dtConfirmBulkDelete(this, 1, u"businesses"_s, u"business"_s);
    };
    const std::function<QCoro::Task<ActionResult>()> remove = [ctrl] { return ctrl->deleteSelectedBusiness(); };
    auto deleting = dtDeleteRowKeepingTicks(ctrl, m_ctrl.selectedIds, business.id, ask, remove);
    const std::optional<ActionResult> deleted = co_await deleting;
    if (self && deleted)
        tellBusinessDeleteOutcome(self, *deleted);
}

QList<DtColumn<Business>> BusinessTable::columns()
{
    using Column = DtColumn<Business>;
    QList<Column> list;
    list.append(Column{.key = u"select"_s, .width = 16 + 44 + kBusinessTableGap, .kind = DtCellKind::Check});

    Column name{.key = u"name"_s, .label = u"Business Name"_s, .width = kBusinessTableFrozen - (16 + 44 + kBusinessTableGap),
                .kind = DtCellKind::Avatar};
    name.text = [](const Business &b) { return businessTableOrDash(b.businessName); };
    name.color = [](const Business &) { return dtColor(kAccent); };
    name.weight = 600;
    name.sortText = [](const Business &b) { return businessTableSortText(b, u"name"_s); };
    name.onClick = [](const Business &b) { BusinessPages::openProfile(b.id, b.businessName); };
    list.append(name);

    // The stored lambdas outlive this function, so they capture the key by value; list is captured
    // by reference just for the calls made here. Sorting uses the same comparison as
    // sortedBusinesses.
    const auto textColumn = [&list](const QString &key, const QString &label, int width,
                                    std::function<QString(const Business &)> text, bool sortable = true) {
        Column column{.key = key, .label = label, .width = width + kBusinessTableGap};
        column.text = std::move(text);
        if (sortable)
            column.lessThan = [key](const Business &a, const Business &b) { return businessTableLess(a, b, key); };
        list.append(column);
    };
    textColumn(u"email"_s, u"Email"_s, 200, [](const Business &b) { return businessTableOrDash(b.user.email); });
    textColumn(u"phone"_s, u"Phone"_s, 140, [](const Business &b) { return businessTableOrDash(b.user.contact.trimmed()); });
    textColumn(u"country"_s, u"Country"_s, 110, [](const Business &b) { return businessTableOrDash(b.country); });
    textColumn(u"state"_s, u"State"_s, 100, [](const Business &b) { return businessTableOrDash(b.state); });
    textColumn(u"city"_s, u"City"_s, 100, [](const Business &b) { return businessTableOrDash(b.city); });
    textColumn(u"leads"_s, u"Total Leads"_s, 100, [](const Business &b) { return QString::number(b.assignedLeadsCount); });

    // One function supplies both label and kind, so the cell's text and its painted pill stay in
    // step.
    const auto chipColumn = [&list](const QString &key, const QString &label, int width,
                                    std::function<std::pair<QString, BusinessChipKind>(const Business &)> chip) {
        Column column{.key = key, .label = label, .width = width + kBusinessTableGap, .kind = DtCellKind::Custom};
        column.text = [chip](const Business &b) { return chip(b).first; };
        column.paint = [chip](QPainter &painter, const QRect &cell, const Business &b, const DtCellState &) {
            const auto [text, kind] = chip(b);
            paintBusinessChip(painter, cell, text, businessChipColors(kind));
        };
        column.lessThan = [key](const Business &a, const Business &b) { return businessTableLess(a, b, key); };
        list.append(column);
    };
    // isActive decides first: an active business reads "Active" whatever its status says.
    // Otherwise a status of "on_hold" shows as "On Hold" in grey.
    chipColumn(u"status"_s, u"Status"_s, 110, [](const Business &b) {
        if (b.isActive)
            return std::pair{u"Active"_s, BusinessChipKind::Green};
        return std::pair{b.status.isEmpty() ? u"Inactive"_s : businessChipLabel(b.status), BusinessChipKind::Grey};
    });
    chipColumn(u"follow"_s, u"Follow-up Status"_s, 130, [](const Business &b) {
        return std::pair{b.followUpStatus.isEmpty() ? u"Pending"_s : businessChipLabel(b.followUpStatus),
                         businessFollowUpKind(b.followUpStatus)};
    });
    chipColumn(u"opens"_s, u"Email Opens"_s, 110, [](const Business &b) {
        return std::pair{b.emailOpenStatus.isEmpty() ? u"N/A"_s : businessChipLabel(b.emailOpenStatus),
                         businessEmailOpensKind(b.emailOpenStatus)};
    });

    // The member pointer picks which address field the column reads, so one builder serves all
    // four. These columns get no comparison, and businessTableSortText has no key for them either.
    const auto linkColumn = [this, &list](const QString &key, const QString &header, const QString &label,
                                          std::optional<QString> Business::*field) {
        Column column{.key = key, .label = header, .width = 100 + kBusinessTableGap};
        column.text = [label, field](const Business &b) { return businessLinkTarget(b.*field) ? label : u"—"_s; };
        column.color = [field](const Business &b) {
            return businessLinkTarget(b.*field) ? dtColor(kAccent) : QColor();
        };
        column.weight = 500;
        // The label reads as a link: blue, medium, underlined, cut with "…".
        column.kind = DtCellKind::Custom;
        column.paint = [label, field](QPainter &painter, const QRect &cell, const Business &b, const DtCellState &) {
            const QRect box = cell.adjusted(12, 0, -12, 0);
            if (!businessLinkTarget(b.*field)) {
                paintDtCellText(painter, box, u"—"_s, dtColor(kDtCellColor));
                return;
            }
            QFont font = dtFont(12, 500);
            font.setUnderline(true);
            painter.save();
            painter.setFont(font);
            painter.setPen(dtColor(kAccent));
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             QFontMetrics(font).elidedText(label, Qt::ElideRight, box.width()));
            painter.restore();
        };
        column.onClick = [this, field](const Business &b) {
            if (const auto target = businessLinkTarget(b.*field))
                LinkLauncher::open(*target, this);
        };
        list.append(column);
    };
    linkColumn(u"linkedin"_s, u"LinkedIn"_s, u"LinkedIn"_s, &Business::linkedinUrl);
    linkColumn(u"facebook"_s, u"Facebook"_s, u"Facebook"_s, &Business::facebookUrl);
    linkColumn(u"website"_s, u"Website"_s, u"Website"_s, &Business::websiteUrl);
    linkColumn(u"twitter"_s, u"X (Twitter)"_s, u"Profile"_s, &Business::xTwitterUrl);

    textColumn(u"lastLogin"_s, u"Last Login"_s, 130, [](const Business &b) { return businessTableDate(b.user.customLastLogin); });
    textColumn(u"created"_s, u"Created At"_s, 130, [](const Business &b) { return businessTableDate(b.createdOn); });

    Column actions{.key = u"actions"_s, .label = u"Actions"_s, .width = 130 + kBusinessTableGap + kBusinessTableTail,
                   .kind = DtCellKind::Actions, .align = Qt::AlignHCenter};
    // Without an address to write to, the action stays in its place in pale
    // grey with its tooltip, and a click does nothing.
    const auto hasEmail = [](const Business &b) { return businessMailto(b.user.email).has_value(); };
    const auto hasPhone = [](const Business &b) { return !b.user.contact.trimmed().isEmpty(); };
    const QColor off = QColor::fromRgba(kBusinessActionOff);
    // Email and WhatsApp are each listed twice with opposite conditions, so exactly one of each
    // pair applies to a row and the icons keep their places. Change a condition and its negated
    // twin together. Delete has no condition.
    actions.actions = {
        {DtGlyph::Mail, u"Email"_s, QColor::fromRgba(0xFFEA4335),
         [this](const Business &b) {
             if (const auto mailto = businessMailto(b.user.email))
                 LinkLauncher::open(*mailto, this);
         },
         hasEmail},
        {DtGlyph::Mail, u"Email"_s, off, [](const Business &) {}, [hasEmail](const Business &b) { return !hasEmail(b); }},
        {DtGlyph::Chat, u"WhatsApp"_s, QColor::fromRgba(0xFF25D366),
         [this](const Business &b) { LinkLauncher::whatsapp(b.user.contact, this); }, hasPhone},
        {DtGlyph::Chat, u"WhatsApp"_s, off, [](const Business &) {}, [hasPhone](const Business &b) { return !hasPhone(b); }},
        {DtGlyph::Delete, u"Delete"_s, QColor::fromRgba(0xFFEF4444), [this](const Business &b) { confirmDelete(b); }},
    };
    actions.actionsOnHover = false;
    list.append(actions);
    return list;
}
