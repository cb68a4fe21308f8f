/*
 * Builds the invites page: four status tabs over one table that shows a slice of the controller's
 * rows. The controller holds a list, a count and a load error for each tab; the page watches them
 * all and answers each change with rebuild(), which picks the error, the placeholder, the empty
 * state or the table. Rows are filtered and sorted as a whole before the slice is cut, so the
 * model itself does no ordering. Paging can ask for more rows than are loaded, and
 * ensureLoadedForPage() then fetches until the page is covered. Deletes ask first and check
 * afterwards that page and controller still exist.
 */
#include "app/invitations/desktop/invites_screen_desktop.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/invitations/invite_export_helper.h"
#include "app/invitations/invites_controller.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_sliced_table.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/ui_kit/iso_date.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using invite_rows::readFirst;

namespace {

struct InvitesTabInfo {
    QString label;
    QString status; // sent with the request; empty for the all tab
};

const QList<InvitesTabInfo> &invitesTabs()
{
    static const QList<InvitesTabInfo> tabs{{u"ALL INVITES"_s, {}},
                                            {u"PENDING"_s, u"Pending"_s},
                                            {u"COMPLETED"_s, u"Completed"_s},
                                            {u"OPENED"_s, u"Opened"_s}};
    return tabs;
}

// The index must be a valid one, as at() does not accept others. The all tab gives no value
// instead of an empty text, and the controller's calls take it in that form.
std::optional<QString> invitesTabStatus(int tab)
{
    const QString status = invitesTabs().at(tab).status;
    return status.isEmpty() ? std::nullopt : std::optional<QString>(status);
}

// Registers a factory when none is there, and find() then supplies the controller. The page keeps
// a reference, but the locator owns the object, which is why the coroutines below hold it through
// a QPointer.
InvitesController &invitesPageController()
{
    auto &locator = platform::Locator::instance();
    if (!locator.isRegistered<InvitesController>())
        locator.lazyPut<InvitesController>([] { return std::make_unique<InvitesController>(); });
    return locator.find<InvitesController>();
}

QString invitesDash(const QString &text)
{
    return text.isEmpty() ? u"—"_s : text;
}

QString invitedOnText(const InviteRow &row)
{
    return readFirst(row, {u"invited_date", u"invited_on", u"created_on", u"date"});
}

// A local date-time in `pattern`, or the text unchanged when it does not parse.
QString invitesLocal(const QString &text, const QString &pattern)
{
    const auto parsed = IsoDate::parse(text);
    return parsed ? parsed->local().toString(pattern) : text;
}

int openCountOf(const InviteRow &row)
{
    bool ok = false;
    const int count = row.value(u"open_count"_s).toInt(&ok);
    // Missing or unreadable counts sort as 0, the value the Open Count column shows for a missing
    // one.
    return ok ? count : 0;
}

std::optional<QDateTime> signupInstant(const InviteRow &row)
{
    // Compares as a point in time, so two texts with different UTC offsets still order correctly.
    // No value means that the date is missing or does not parse.
    const auto parsed = IsoDate::parse(row.value(u"signup_date"_s));
    return parsed ? std::optional<QDateTime>(parsed->instant()) : std::nullopt;
}

} // namespace

namespace invite_chips {

QString humanise(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Lowers everything after the first letter: "EXPIRED" becomes "Expired" and "SMS" becomes
    // "Sms".
    return text.left(1).toUpper() + text.mid(1).toLower();
}

ChipLook typeChip(const QString &type)
{
    const QString t = type.trimmed().toLower();
    // The first match wins. A missing type counts as email, and a type that matches neither test
    // keeps its own text on a grey chip.
    if (t.contains(u"whatsapp") || t == u"wa")
        return {u"WhatsApp"_s, QColor(0xDCFCE7), QColor(0xBBF7D0), QColor(0x15803D)};
    if (t.isEmpty() || t.contains(u"email") || t == u"mail")
        return {u"Email"_s, Qt::white, QColor(0x2196F3), QColor(0x2196F3)};
    return {humanise(type.trimmed()), QColor(0xF1F5F9), QColor(0xCBD5E1), QColor(0x475569)};
}

ChipLook statusChip(const QString &status)
{
    const QString trimmed = status.trimmed();
    // An empty status looks the same as a pending one, label included.
    if (trimmed.isEmpty())
        return {u"Pending"_s, QColor(0xFEF3C7), QColor(0xFDE68A), QColor(0xB45309)};
    const QString s = trimmed.toLower();
    const QString label = humanise(trimmed);
    // Statuses are matched by part of the word, so "Complete" and "Completed" share the green
    // chip. The tests run from top to bottom and the first hit decides the colours, while the
    // label stays the given status; "Sent" matches none and ends up grey.
    if (s.contains(u"complete") || s.contains(u"accept") || s == u"done")
        return {label, QColor(0xDCFCE7), QColor(0xBBF7D0), QColor(0x15803D)};
    if (s.contains(u"open"))
        return {label, QColor(0xDBEAFE), QColor(0xBFDBFE), QColor(0x1D4ED8)};
    if (s.contains(u"pending"))
        return {label, QColor(0xFEF3C7), QColor(0xFDE68A), QColor(0xB45309)};
    if (s.contains(u"fail") || s.contains(u"expire") || s.contains(u"cancel") || s.contains(u"reject"))
        return {label, QColor(0xFEE2E2), QColor(0xFCA5A5), QColor(0xB91C1C)};
    return {label, QColor(0xF1F5F9), QColor(0xCBD5E1), QColor(0x475569)};
}

} // namespace invite_chips

// ---- Filter drawer ------------------------------------------------------------

InviteFilterBody::InviteFilterBody(InvitesController &controller, QWidget *parent) : QWidget(parent)
{
    InvitesController *ctrl = &controller;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    // Builds a fresh set of rows on each call. QScrollArea::setWidget() deletes the widget it held
    // before, so no pointer to a row may be kept across a call.
    const auto fillRows = [ctrl, scroll] {
        auto *rows = new QWidget;
        auto *rowColumn = new QVBoxLayout(rows);
        rowColumn->addWidget(new FilterTextRow(u"Email"_s, ctrl->filterEmailController));
        rowColumn->addWidget(new FilterTextRow(u"Invited By"_s, ctrl->filterInvitedByController));
        rowColumn->addWidget(new FilterSingleSelectRow(
            u"Status"_s, {u"Pending"_s, u"Sent"_s, u"Opened"_s, u"Completed"_s, u"Expired"_s}, ctrl->filterStatus));
        rowColumn->addWidget(new FilterSingleSelectRow(u"Type"_s, {u"Email"_s, u"SMS"_s, u"Link"_s}, ctrl->filterType));
        rowColumn->addWidget(new FilterDateTimeRangeRow(u"Invited On"_s, ctrl->filterInvitedFrom, ctrl->filterInvitedTo));
        rowColumn->addStretch(1);
        scroll->setWidget(rows);
    };
    column->addWidget(new FilterDrawerHeader(
        u"Filter"_s,
        [ctrl, fillRows] {
            // The filter is cleared before the rows are built again, so that the new rows start
            // from the emptied values.
            ctrl->clearInviteFilter();
            fillRows(); // the drawer stays open with its rows emptied
        },
        [this, ctrl] {
            // Applying closes the drawer and then has the controller work out the applied filters,
            // which is what the page watches; edits in the rows alone do not reach the table.
            closeFilterDrawer(this);
            ctrl->calculateAppliedFilters();
        }));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    fillRows();
    column->addWidget(scroll, 1);
}

QCoro::Task<void> showInviteFilterDrawerDesktop(QWidget *context)
{
    // find() expects the controller to be registered; the page's constructor has seen to that by
    // the time its filter button can be used.
    co_await showFilterDrawer(new InviteFilterBody(platform::Locator::instance().find<InvitesController>()), context);
}

// ---- The page -------------------------------------------------------------------

InvitesScreenDesktop::InvitesScreenDesktop(QWidget *parent) : QWidget(parent), m_ctrl(invitesPageController())
{
    setObjectName(kPageId);
    // Puts the controller's current search back into the box, so the field agrees with the search
    // in force when the page is opened again.
    m_ctrl.searchController.set(m_ctrl.searchText());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    auto *exporting = new DtSecondaryButton(DtGlyph::Download, u"Export"_s, [this] {
        [[maybe_unused]] auto running = InviteExportHelper::exportInvites(this);
    });
    auto *send = new DtPrimaryButton(DtGlyph::PersonAdd, u"Send Invite"_s, [] {
        // Without a navigation controller the button does nothing.
        if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
            nav->push(ShellPages::create(u"SendInviteScreenDesktop"_s, u"Send Invite"_s), u"Send Invite"_s);
    });
    column->addWidget(new DtListHeader(u"Manage Invites"_s, u"Track and manage team invitations"_s,
                                       QList<QWidget *>{exporting, send}));

    QVBoxLayout *cardColumn = nullptr;
    // Fills in both cardColumn and m_tabsLayout, so it has to come before makeTabs() and before
    // the first widget is added to the card.
    QWidget *card = dtSlicedCard(u"invitesCard"_s, cardColumn, m_tabsLayout);
    makeTabs();
    // These callbacks reach m_sliced, which is assigned further down, so they must not run before
    // then. A new search and a reload both go back to page 1, as the old page number may lie past
    // the end of the new result.
    cardColumn->addWidget(new DtSearchToolbar(
        m_ctrl.searchController,
        [this](const QString &text) {
            m_ctrl.onSearchChanged(text);
            choosePage(1);
        },
        u"Search by name, email, phone, designation"_s,
        [this] { [[maybe_unused]] auto drawer = showInviteFilterDrawerDesktop(this); },
        [this] {
            choosePage(1);
            [[maybe_unused]] auto reload = m_ctrl.fetchInvites();
        }));
    cardColumn->addWidget(new DtAppliedFiltersBar(
        m_ctrl.appliedFilters, [this](const QString &key, const QVariant &) { m_ctrl.removeAppliedFilter(key); },
        [this] {
            m_ctrl.clearInviteFilter();
            rebuild();
        }));
    m_selection = new DtSelectionBar(
        0, [this] { m_ctrl.clearInviteSelection(); }, [this] { [[maybe_unused]] auto deleting = deleteSelected(); });
    cardColumn->addWidget(m_selection);

    m_model = new DtRowTableModel<InviteRow>(this);
    m_model->setReadsFrom(&m_ctrl); // the locator may destroy it while the page is on show
    using Column = DtColumn<InviteRow>;
    // Makes a badge column whose label and three colours come from one look function, so they
    // cannot disagree. The value is the first one of `keys` that is not empty: with "type" empty,
    // "invite_type" is used.
    const auto chipColumn = [](const QString &key, const QString &label, invite_chips::ChipLook (*look)(const QString &),
                               std::initializer_list<const char16_t *> keys) {
        // The list is copied because the array behind an initializer_list ends with the call,
        // while the column's lambdas go on reading the keys for as long as the model lives.
        const QList<const char16_t *> keyList(keys);
        const auto valueOf = [keyList](const InviteRow &row) {
            for (const char16_t *k : keyList) {
                const QString value = row.value(QString::fromUtf16(k));
                if (!value.isEmpty())
                    return value;
            }
            return QString();
        };
        return Column{.key = key, .label = label, .width = 130, .kind = DtCellKind::Badge,
                      .text = [=](const InviteRow &r) { return look(valueOf(r)).label; },
                      .color = [=](const InviteRow &r) { return look(valueOf(r)).text; },
                      .background = [=](const InviteRow &r) { return look(valueOf(r)).fill; },
                      .border = [=](const InviteRow &r) { return look(valueOf(r)).border; }};
    };
    QList<Column> columns{
        {.key = u"select"_s, .label = QString(), .width = 44, .kind = DtCellKind::Check},
        {.key = u"email"_s, .label = u"Invited Emails"_s, .width = 250, .kind = DtCellKind::Avatar,
         .text = [](const InviteRow &r) { return invitesDash(readFirst(r, {u"email", u"invited_email"})); }},
        {.key = u"invitedBy"_s, .label = u"Invited By"_s, .width = 150,
         .text = [](const InviteRow &r) {
             const QString by = readFirst(r, {u"inviter_name", u"invited_by_name", u"invited_by"});
             // An invite that names no inviter is credited to this fixed label; sorting still uses
             // the empty text, so such rows come first in ascending order.
             return by.isEmpty() ? u"Master Admin"_s : by;
         }},
        {.key = u"invitedOn"_s, .label = u"Invited On"_s, .width = 170,
         .text = [](const InviteRow &r) {
             const QString text = invitedOnText(r);
             // A date that cannot be parsed is shown as it came, and a dash stands for a missing
             // one.
             return text.isEmpty() ? u"—"_s : invitesLocal(text, u"yyyy-MM-dd HH:mm:ss"_s);
         }},
        {.key = u"signup"_s, .label = u"SignUp Date"_s, .width = 140,
         .text = [](const InviteRow &r) {
             const QString text = r.value(u"signup_date"_s);
             return text.isEmpty() ? u"—"_s : invitesLocal(text, u"yyyy-MM-dd"_s);
         }},
        chipColumn(u"type"_s, u"Invite Type"_s, &invite_chips::typeChip, {u"type", u"invite_type"}),
        chipColumn(u"status"_s, u"Invite Status"_s, &invite_chips::statusChip, {u"status", u"invite_status"}),
        {.key = u"openedAt"_s, .label = u"Opened At"_s, .width = 140,
         .text = [](const InviteRow &r) { return invitesDash(r.value(u"opened_at"_s)); }},
        {.key = u"openCount"_s, .label = u"Open Count"_s, .width = 110,
         .text = [](const InviteRow &r) {
             const QString count = r.value(u"open_count"_s);
             return count.isEmpty() ? u"0"_s : count;
         }},
        {.key = u"actions"_s, .label = u"Actions"_s, .width = 130, .kind = DtCellKind::Actions,
         .align = Qt::AlignHCenter,
         .actions = {{DtGlyph::Copy, u"Copy invite link"_s, QColor(0x2196F3), [](const InviteRow &) {}},
                     {DtGlyph::Refresh, u"Resend invite"_s, QColor(0x2196F3), [](const InviteRow &) {}},
                     {DtGlyph::Delete, u"Delete"_s, QColor(0xE53935),
                      [this](const InviteRow &r) {
                          // A row without an id cannot be named to the backend, so its delete does
                          // nothing.
                          if (const auto id = invite_rows::idOf(r))
                              [[maybe_unused]] auto deleting = deleteRow(*id);
                      }}},
         .actionsOnHover = false},
    };
    // Every column but the select box and the actions sorts; the page sorts
    // the whole list and shows a slice of it.
    for (Column &c : columns) {
        // This comparator calls every pair equal and so orders nothing. The real order for each of
        // these keys is in sortedRows(), and a sortable column added here needs a branch there, or
        // its rows stay in list order.
        if (c.key != u"select" && c.key != u"actions")
            c.lessThan = [](const InviteRow &, const InviteRow &) { return false; };
    }
    m_model->setColumns(columns);
    // The model holds one page of rows; sorting them there would order that page alone.
    m_model->setRowsComeSorted(true);
    // Starts with the latest invites on top; switchTab() sets the same order again.
    m_model->setSort({u"invitedOn"_s, false});
    m_model->setSelection(
        [this](const InviteRow &r) {
            // Selection goes by invite id, not by row position, so ticks follow their invites
            // through sorting and paging. A row without an id cannot be ticked.
            const auto id = invite_rows::idOf(r);
            return id && m_ctrl.selectedInviteIds().contains(*id);
        },
        [this](const InviteRow &r) {
            if (const auto id = invite_rows::idOf(r))
                m_ctrl.toggleInviteSelection(*id);
        });
    // Works on the rows in view and ignores the flag it is given, reading the controller's
    // selection instead. Ticks on other pages are left alone.
    m_model->setToggleAllHandler([this](bool) {
        QList<qint64> ids;
        for (int r = 0; r < m_model->viewRowCount(); ++r) {
            if (const auto id = invite_rows::idOf(m_model->rowAt(r)))
                ids.append(*id);
        }
        // Decided once before the loop, because each toggle below changes the selection it looks
        // at. With rows 1, 2 and 3 in view and 2 ticked, the first use ticks 1 and 3, and the next
        // one clears all three.
        const bool allSelected = !ids.isEmpty() && std::all_of(ids.cbegin(), ids.cend(), [this](qint64 id) {
            return m_ctrl.selectedInviteIds().contains(id);
        });
        for (qint64 id : ids) {
            if (allSelected || !m_ctrl.selectedInviteIds().contains(id))
                m_ctrl.toggleInviteSelection(id);
        }
    });
    // The two frozen columns are the first two in the list above, the select box and the email, so
    // moving a column to the front changes what stays in place while scrolling.
    m_table = new DtFrozenTableShell(m_model, {.frozenWidth = 341, .scrollWidth = 1232, .frozenColumns = 2,
                                               .rowHeight = 52, .borderless = true});
    m_loadError = new DtLoadErrorPanel(u"invites"_s, [this] { retryLoad(); });
    // Table, error panel and total are handed over here, so the first two have to be made before
    // this point. The hooks keep loading and drawing in this class, while the page number and size
    // live in the sliced table.
    m_sliced = std::make_unique<DtSlicedTable>(
        cardColumn, m_table, m_loadError, m_total,
        DtSlicedTable::Hooks{.redraw = [this] { rebuild(); },
                             .ensureLoaded = [this](int page) { [[maybe_unused]] auto loading = ensureLoadedForPage(page); },
                             .pageAfterSize = [](int total, int oldSize, int page, int newSize) {
                                 // The hook's arguments come in another order than the function
                                 // takes them. All four are ints, so a mix-up would compile
                                 // without a word.
                                 return dtPageAfterSizeChange(page, oldSize, newSize, total);
                             }});
    column->addWidget(card, 1);

    connect(m_model, &DtTableModel::sortChanged, this, [this] { rebuild(); });
    // Lists of hidden tabs are watched too; a change in one redraws the current tab, since
    // rebuild() reads no other.
    for (auto *list : {&m_ctrl.allInvites, &m_ctrl.pendingInvites, &m_ctrl.completedInvites, &m_ctrl.openedInvites})
        list->watch(this, [this] { rebuild(); });
    for (auto *count : {&m_ctrl.allCount, &m_ctrl.pendingCount, &m_ctrl.completedCount, &m_ctrl.openedCount})
        count->watch(this, [this] { rebuild(); });
    m_ctrl.isLoading.watch(this, [this] { rebuild(); });
    for (int tab = 0; tab < 4; ++tab)
        m_ctrl.loadErrorOf(InvitesController::tabOf(invitesTabStatus(tab))).watch(this, [this] { rebuild(); });
    // The rows narrow by the applied filters alone, which change with the
    // chips: an edit left in a drawer closed without Apply hides nothing.
    m_sliced->follow(this, m_ctrl.selectedInviteIds, m_selection, m_model, m_ctrl.appliedFilters);
    // Shows what the controller holds already, as the watchers above are there for later changes.
    rebuild();
}

QString InvitesScreenDesktop::shownState() const
{
    // Reads the state from the widget on show, so it tells what the last rebuild chose; anything
    // that is not the table, the error or the placeholder counts as empty.
    if (m_sliced->current() == m_table)
        return u"table"_s;
    if (m_sliced->current() == m_loadError)
        return u"error"_s;
    return m_sliced->current() == m_sliced->shimmer() ? u"placeholder"_s : u"empty"_s;
}

// A failed first page loads again; a failed later page asks for the rows of
// the page shown.
void InvitesScreenDesktop::retryLoad()
{
    const std::optional<QString> status = invitesTabStatus(m_tab);
    if (m_ctrl.listOf(InvitesController::tabOf(status)).isEmpty())
        [[maybe_unused]] auto loading = m_ctrl.refreshInvites(status);
    else
        [[maybe_unused]] auto loading = ensureLoadedForPage(m_sliced->page());
}

// Sorts its own copy and returns it, leaving the controller's list in its order. Any key without a
// branch, such as "select", gives the rows back unchanged.
QList<InviteRow> InvitesScreenDesktop::sortedRows(QList<InviteRow> rows, const QString &key, bool ascending)
{
    std::function<bool(const InviteRow &, const InviteRow &)> less;
    // Wraps a text getter into a comparison. QString's operator< heeds letter case, which is why
    // the getters for names, types and statuses lower their text first.
    const auto byText = [](std::function<QString(const InviteRow &)> text) {
        return [text](const InviteRow &a, const InviteRow &b) { return text(a) < text(b); };
    };
    if (key == u"email") {
        less = byText([](const InviteRow &r) { return readFirst(r, {u"email", u"invited_email"}).toLower(); });
    } else if (key == u"invitedBy") {
        less = byText([](const InviteRow &r) {
            return readFirst(r, {u"inviter_name", u"invited_by_name", u"invited_by"}).toLower();
        });
    } else if (key == u"invitedOn") {
        less = byText([](const InviteRow &r) { return readFirst(r, {u"invited_date", u"invited_on", u"created_on"}); });
    } else if (key == u"signup") {
        less = [](const InviteRow &a, const InviteRow &b) {
            const auto left = signupInstant(a);
            const auto right = signupInstant(b);
            // Two missing dates compare as equal and one missing date comes before any real one,
            // which keeps the order consistent, as the sort requires. In descending order these
            // rows end up last.
            if (!left || !right)
                return !left && right; // rows without a sign-up date first
            return *left < *right;
        };
    } else if (key == u"type") {
        less = byText([](const InviteRow &r) { return readFirst(r, {u"type", u"invite_type"}).toLower(); });
    } else if (key == u"status") {
        less = byText([](const InviteRow &r) { return readFirst(r, {u"status", u"invite_status"}).toLower(); });
    } else if (key == u"openedAt") {
        less = byText([](const InviteRow &r) { return r.value(u"opened_at"_s); });
    } else if (key == u"openCount") {
        // Compared as numbers, since as text "10" would come before "9".
        less = [](const InviteRow &a, const InviteRow &b) { return openCountOf(a) < openCountOf(b); };
    } else {
        return rows;
    }
    // Descending swaps the arguments instead of reversing the result, so rows with equal keys keep
    // their list order in both directions.
    if (ascending)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [less](const InviteRow &a, const InviteRow &b) { return less(b, a); });
    return rows;
}

void InvitesScreenDesktop::makeTabs()
{
    // Made once: a tap moves the strip's own choice eased, and a tab chosen
    // by the page moves it the same way.
    QList<DtTabItem> items;
    for (const InvitesTabInfo &tab : invitesTabs())
        items.append({tab.label, {}});
    // The strip reports a chosen index to switchTab(), which is also where a tab chosen by code
    // enters.
    m_tabs = new DtTabStrip(items, m_tab, [this](int index) { switchTab(index); });
    m_tabsLayout->addWidget(m_tabs);
}

void InvitesScreenDesktop::switchTab(int index)
{
    // Set before anything else, because each rebuild reads the tab from here. An index out of
    // range goes to the nearest end: 7 becomes 3.
    m_tab = std::clamp(index, 0, 3);
    // After a tap the strip is already in place; it is moved only when the tab was chosen from
    // elsewhere.
    if (m_tabs && m_tabs->currentIndex() != m_tab)
        m_tabs->setCurrentIndex(m_tab, true);
    m_sliced->resetPage();
    m_model->setSort({u"invitedOn"_s, false});
    const std::optional<QString> status = invitesTabStatus(m_tab);
    m_ctrl.currentStatus.set(status.value_or(QString()));
    const auto tab = InvitesController::tabOf(status);
    // Rows loaded earlier are shown again without a request, and no fetch is started while the
    // controller is loading.
    if (m_ctrl.listOf(tab).isEmpty() && !m_ctrl.isLoading()) {
        [[maybe_unused]] auto loading = m_ctrl.fetchInvites(false, status);
    }
    rebuild();
}

void InvitesScreenDesktop::choosePage(int page) { m_sliced->choosePage(page); }

void InvitesScreenDesktop::choosePageSize(int size) { m_sliced->choosePageSize(size); }

QCoro::Task<void> InvitesScreenDesktop::ensureLoadedForPage(int page)
{
    // Both guards are needed, as the page may be closed and the locator may drop the controller
    // during the wait.
    const QPointer<InvitesScreenDesktop> self(this);
    const QPointer<InvitesController> controller(&m_ctrl);
    // Tab and status are fixed at the start, so a tab switch during the wait does not send the
    // remaining loads to another list.
    const std::optional<QString> status = invitesTabStatus(m_tab);
    const auto tab = InvitesController::tabOf(status);
    // The page needs page times page size rows: page 3 at 25 a page needs 75. With 50 loaded, a
    // load that brings 20 leaves 70, so the loop asks once more. The page size is read anew on
    // each pass, after the check that the page still exists.
    while (self && controller && controller->listOf(tab).size() < qsizetype(page) * m_sliced->pageSize()) {
        // Ends when the tab has no further rows, or leaves the work to a load of more rows that is
        // already running.
        if (!controller->hasMoreOf(tab)() || controller->isLoadingMore())
            co_return;
        const qsizetype before = controller->listOf(tab).size();
        co_await controller->fetchInvites(true, status);
        // A load that adds nothing (a failure among them) ends the series.
        if (!self || !controller || controller->listOf(tab).size() == before)
            co_return;
    }
}

void InvitesScreenDesktop::rebuild()
{
    const auto tab = InvitesController::tabOf(invitesTabStatus(m_tab));
    const QList<InviteRow> &list = m_ctrl.listOf(tab)();
    const std::optional<QString> &failure = m_ctrl.loadErrorOf(tab)();
    // True when the page starts past the loaded rows: with 20 loaded, a page starting at row 20
    // has nothing to show. A failure takes over the card only then, so rows already in hand stay
    // readable after a failed load.
    const bool beyond = qsizetype(m_sliced->firstRow()) >= list.size();
    // The footer claims no rows while none came in (a failed first page among them).
    m_total.set(int(dtFooterTotalShown(m_ctrl.countOf(tab)(), list.isEmpty())));
    if (failure && beyond && !m_ctrl.isLoading()) {
        m_sliced->showLoadError(*failure);
        return;
    }
    // The placeholder is for an empty list; while later rows load, the table keeps showing what it
    // has.
    if (m_ctrl.isLoading() && list.isEmpty()) {
        m_sliced->showShimmer();
        return;
    }
    if (list.isEmpty()) {
        m_sliced->showEmpty(u"No invites yet"_s, u"mail"_s);
        return;
    }
    const QList<InviteRow> sorted = sortedRows(m_ctrl.applyInviteFilter(list), m_model->sort().key, m_model->sort().ascending);
    const int start = m_sliced->firstRow();
    // Filters can leave fewer rows than the page's start, or none at all, in which case even a
    // start of 0 lands here.
    if (start >= sorted.size()) {
        m_sliced->showEmpty(u"No invites on this page"_s);
        return;
    }
    // mid() stops at the end of the list, so the last page may be short: 53 rows from start 50
    // give three. The rows are set before the table is shown, so the previous slice does not come
    // into view.
    m_model->setRows(sorted.mid(start, m_sliced->pageSize()));
    m_sliced->showTable();
}

QCoro::Task<void> InvitesScreenDesktop::deleteSelected()
{
    const QPointer<InvitesScreenDesktop> self(this);
    const QPointer<InvitesController> ctrl(&m_ctrl);
    // Kept for both texts, the question before the delete and the outcome after it.
    const int count = int(m_ctrl.selectedInviteIds.size());
    if (count == 0)
        co_return;
    auto asking = dtConfirmBulkDelete(this, count, u"invites"_s, u"invite"_s);
    const bool confirmed = co_await asking;
    // The page, or its controller, may have gone while the question was open.
    if (!confirmed || !self || !ctrl)
        co_return;
    const ActionResult outcome = co_await ctrl->deleteSelectedInvites();
    // The controller carries out the delete even if the page closes meanwhile; then there is
    // simply no page left to tell the outcome on.
    if (self)
        dtTellDeleteOutcome(self, outcome, dtDeleteTexts(count, u"invites"_s, u"invite"_s));
}

// A row's own delete asks for that one invite and deletes it alone: the
// rows the user had ticked stay ticked, whatever the answer.
QCoro::Task<void> InvitesScreenDesktop::deleteRow(qint64 id)
{
    const QPointer<InvitesScreenDesktop> self(this);
    const QPointer<InvitesController> ctrl(&m_ctrl);
    auto asking = dtConfirmBulkDelete(this, 1, u"invites"_s, u"invite"_s);
    const bool confirmed = co_await asking;
    // The same checks as for a bulk delete, made after the question because the answer can take
    // any length of time.
    if (!confirmed || !self || !ctrl)
        co_return;
    // Passes the id itself and leaves the selection out of it, unlike deleteSelected(), which has
    // the controller work from the ticked ids.
    const ActionResult outcome = co_await ctrl->deleteSingleInvite(id);
    if (self)
        dtTellDeleteOutcome(self, outcome, dtDeleteTexts(1, u"invites"_s, u"invite"_s));
}
