/*
 * Orders, pages and describes contacts for the table, then feeds the result to the shared table
 * model. Changes to the source's rows or page size lead to rebuildRows, while selection and option
 * changes just refresh what is drawn. A source paged by the server has its rows passed on as they
 * are; a source paged on the client is sorted and cut here first. Clicks travel the other way, to
 * the source, the home controller or the profile page.
 */
#include "app/contact_screens/contacts_table.h"

#include "app/contact_screens/call_field_options.h"
#include "app/contact_screens/contact_dialogs.h"
#include "app/contact_screens/contact_screen_links.h"
#include "app/home/controller/home_controller.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/iso_date.h"

#include "platform/locator/locator.h"

#include <QLabel>

#include <numeric>
#include <vector>
#include <QPainter>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

// The gaps are part of the column widths. The fifteen scrolling columns add up to 2080, plus 15
// gaps of 15 and the tail of 12, which makes the 2317 of kScrollWidth. Changing a width here means
// changing that constant too.
constexpr int kGap = 15;     // before every scrolling column
constexpr int kTailGap = 12; // after the last one
constexpr int kSelectWidth = 16 + 44;

const QString kDash = u"—"_s;

// Text of blanks alone also becomes the dash; other text comes back untrimmed.
QString orDash(const QString &text)
{
    return text.trimmed().isEmpty() ? kDash : text;
}

// Strictly less, so equal contacts are less in neither direction, as the standard sorts require.
// Assignments compare as numbers, so 9 comes before 10.
bool contactLess(const ContactData &a, const ContactData &b, const QString &key)
{
    if (key == u"assigned")
        return a.partnerAssignments.size() < b.partnerAssignments.size();
    return QString::compare(contactSortText(a, key), contactSortText(b, key), Qt::CaseSensitive) < 0;
}

const QColor kPillText(0x58, 0x58, 0x58);
const QColor kPillGround(0xF1, 0xF3, 0xF5);
const QColor kPillBorder(0xD9, 0xDE, 0xE4);

} // namespace

QString contactFullName(const ContactData &contact)
{
    return (contact.name + u' ' + contact.lastName).trimmed();
}

QString contactDateTimeText(const QString &text)
{
    // Tested before parsing, so that a missing date shows the dash while an unreadable one is
    // still shown to the user as stored.
    if (text.isEmpty())
        return kDash;
    const auto parsed = IsoDate::parse(text);
    if (!parsed)
        return text;
    return IsoDate::format(parsed->local(), u"d MMM, yyyy, HH:mm");
}

// Names and descriptive fields are lower-cased here, so the case-sensitive comparison of the
// results ignores their case. An absent company or stage counts as empty text and comes first in
// ascending order.
QString contactSortText(const ContactData &c, const QString &key)
{
    if (key == u"name") {
        // One buffer, lower-cased in place.
        QString name;
        name.reserve(c.name.size() + 1 + c.lastName.size());
        name += c.name;
        name += u' ';
        name += c.lastName;
        // Trimming after joining removes the blank left by a missing first or last name, so a
        // contact with just the last name Lee sorts as "lee".
        return std::move(name).trimmed().toLower();
    }
    if (key == u"email")
        return c.email.toLower();
    if (key == u"title")
        return c.title.toLower();
    if (key == u"source")
        return c.source.toLower();
    if (key == u"country")
        return c.country.toLower();
    if (key == u"callStatus")
        return c.callStatus.toLower();
    if (key == u"callRemark")
        return c.callRemark.toLower();
    if (key == u"seniority")
        return c.seniority.toLower();
    if (key == u"dept")
        return c.departments.toLower();
    if (key == u"company")
        return c.businessName.value_or(QString()).toLower();
    if (key == u"status")
        return c.stage.value_or(QString()).toLower();
    // Stored texts, compared as they are.
    if (key == u"created")
        return c.createdOn;
    if (key == u"updated")
        return c.updatedAt;
    // Compared character by character, not as a number: "10" comes before "9".
    if (key == u"phone")
        return c.corporatePhone;
    return {};
}

namespace {

// The positions of `rows` in `sort` order (stable).
std::vector<qsizetype> sortedOrder(const QList<ContactData> &rows, const DtSort &sort)
{
    // Positions are sorted instead of contacts, so no ContactData is moved or copied while
    // ordering. Without a sort key the positions stay 0, 1, 2 and so on.
    std::vector<qsizetype> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    if (sort.key.isEmpty())
        return order;
    if (sort.key == u"assigned") {
        // Descending order swaps the two operands instead of negating the result. Negation would
        // call equal rows less than each other, which std::stable_sort does not allow. Ties
        // therefore keep their incoming order in both directions.
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const ContactData &x = rows.at(a);
            const ContactData &y = rows.at(b);
            return sort.ascending ? contactLess(x, y, sort.key) : contactLess(y, x, sort.key);
        });
        return order;
    }
    // One key per row, computed once: sorting compares keys only.
    std::vector<QString> keys;
    keys.reserve(size_t(rows.size()));
    for (const ContactData &row : rows)
        keys.push_back(contactSortText(row, sort.key));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        // The keys are indexed by original row position, which is what the order holds, so they
        // stay valid while the positions move.
        const int cmp = QString::compare(keys[size_t(a)], keys[size_t(b)], Qt::CaseSensitive);
        return sort.ascending ? cmp < 0 : cmp > 0;
    });
    return order;
}

} // namespace

QList<ContactData> sortedContacts(QList<ContactData> rows, const DtSort &sort)
{
    if (sort.key.isEmpty())
        return rows;
    // Asks for a single page as long as the list. The lower bound of 1 keeps the page size valid
    // for an empty list.
    return sortedContactPage(rows, sort, 1, int(qMax<qsizetype>(1, rows.size())));
}

// Page and size below 1 count as 1. With 45 rows and a size of 20, page 3 starts at position 40
// and returns the last 5 rows; page 4 returns none.
QList<ContactData> sortedContactPage(const QList<ContactData> &rows, const DtSort &sort, int page, int size)
{
    if (sort.key.isEmpty())
        return contactPageSlice(rows, page, size);
    const std::vector<qsizetype> order = sortedOrder(rows, sort);
    size = qMax(1, size);
    // Converted before multiplying, so the product is computed in qsizetype and not in int.
    const qsizetype first = qsizetype(qMax(1, page) - 1) * size;
    QList<ContactData> out;
    for (qsizetype i = first; i < qsizetype(order.size()) && i < first + size; ++i)
        out.append(rows.at(order[size_t(i)]));
    return out;
}

// Cuts the rows in the order given; sortedContactPage falls back on this when there is no sort
// key, which saves building the order.
QList<ContactData> contactPageSlice(const QList<ContactData> &rows, int page, int size)
{
    size = qMax(1, size);
    const qsizetype first = qsizetype(qMax(1, page) - 1) * size;
    return first < rows.size() ? rows.mid(first, size) : QList<ContactData>();
}

// The source is kept by reference and the column callbacks use it later, so it must outlive the
// table. Columns, selection hooks and layout are set up before the first rows go in.
ContactsTable::ContactsTable(ContactsSource &source, QWidget *parent)
    : DtRecordTable(parent), m_source(source)
{
    m_model->setColumns(columns());
    // Selection goes by contact id, not by row position, so it still fits after the rows are
    // sorted or replaced.
    m_model->setSelection(
        [this](const ContactData &c) { return m_source.selectedIds().values().contains(c.id); },
        [this](const ContactData &c) { m_source.toggleSelection(c.id); });
    // The select-all box passes on just the ids now shown, so contacts selected on other pages
    // keep their state.
    m_model->setToggleAllHandler([this](bool selectAll) { m_source.setShownSelected(shownIds(), selectAll); });
    layOut({.frozenWidth = contacts_table::kFrozenWidth,
            .scrollWidth = contacts_table::kScrollWidth,
            .rowHeight = contacts_table::kRowHeight,
            .headerHeight = m_source.isMaster() ? contacts_table::kMasterHeaderHeight : contacts_table::kHeaderHeight,
            .noRowsText = u"No contacts on this page"_s});

    m_source.items().watch(this, [this] { rebuildRows(); });
    m_source.pageSize().watch(this, [this] { rebuildRows(); });
    // A changed selection leaves rows and order as they were, so a redraw is enough and the page
    // is not cut again.
    m_source.selectedIds().watch(this, [this] { m_model->refreshSelection(); });
    // Without a registered home controller there are no option lists to watch, and the table works
    // without these redraws.
    if (HomeController *home = m_source.home()) {
        // The chips show option labels and colours: redraw when the lists arrive.
        home->callStatusOptions.watch(this, [this] { m_model->refreshSelection(); });
        home->callRemarkOptions.watch(this, [this] { m_model->refreshSelection(); });
    }
    // Shows the rows the source already holds, such as those kept from an earlier visit.
    rebuildRows();
}

void ContactsTable::setSort(const DtSort &sort)
{
    // Stored before the rebuild below, because rebuildRows reads m_sort to choose the page's rows.
    m_sort = sort;
    m_model->setSort(sort);
    // A new order can bring in rows from other pages. Of 45 contacts at 20 a page, the first by
    // name may have been on page 3, so reordering the 20 shown would miss it.
    if (m_source.pagesOnClient())
        rebuildRows(); // the page is cut from all rows held in the new order
}

void ContactsTable::setPage(int page)
{
    // There is no upper limit here: a page past the end shows no rows.
    page = qMax(1, page);
    if (page == m_page)
        return;
    // Remembered for both kinds of source, but it selects rows just when the source pages on the
    // client.
    m_page = page;
    if (m_source.pagesOnClient())
        rebuildRows();
}

void ContactsTable::rebuildRows()
{
    if (!m_source.pagesOnClient()) {
        showAllRows(m_source.items().values());
        return;
    }
    // The first pair of parentheses gets the observable page size and the second reads its current
    // value.
    showPageRows(sortedContactPage(m_source.items().values(), m_sort, m_page, m_source.pageSize()()));
}

void ContactsTable::openProfile(const ContactData &contact) const
{
    ContactPages::openProfile(contact.id, m_source.isMaster(), contactFullName(contact));
}

// The contact is taken by value, so the coroutine keeps its own copy while it waits for the
// answer, even if the table's rows are replaced meanwhile.
QCoro::Task<void> ContactsTable::confirmDelete(ContactData contact)
{
    ContactsSource &source = m_source;
    // Named first: a lambda made inside the co_await would be destroyed twice.
    const std::function<QCoro::Task<bool>()> ask = [this, &source] {
        return ContactDialogs::showDeleteConfirmation(this, &source.selectedIds());
    };
    // Both hooks work on the source's selection and not on this contact, which is why the
    // selection and the contact's id are handed over together.
    const std::function<QCoro::Task<ActionResult>()> remove = [&source] { return source.deleteSelected(); };
    auto deleting = deleteRowWhenConfirmed(source.selectedIds(), contact.id, ask, remove,
                                           dtDeleteTexts(1, u"contacts"_s, u"contact"_s));
    co_await deleting;
}

// Runs once, from the constructor, so whatever is decided here holds for the table's life; values
// read inside the lambdas stay current. Columns appear in the order they are appended. The master
// flag changes the two call columns, the assignment column and the row actions.
QList<DtColumn<ContactData>> ContactsTable::columns()
{
    using Column = DtColumn<ContactData>;
    const bool master = m_source.isMaster();
    QList<Column> list;
    list.append(Column{.key = u"select"_s, .width = kSelectWidth, .kind = DtCellKind::Check});

    // Select box and name fill the frozen part exactly: 291 less 60 leaves 231 for the name.
    Column name{.key = u"name"_s, .label = u"Name"_s, .width = contacts_table::kFrozenWidth - kSelectWidth,
                .kind = DtCellKind::Custom};
    // Sorts by the stored name and not by the displayed text, so a contact without a name sorts as
    // empty and not as a dash.
    name.sortText = [](const ContactData &c) { return contactSortText(c, u"name"_s); };
    name.text = [](const ContactData &c) { return orDash(contactFullName(c)); };
    name.paint = [](QPainter &painter, const QRect &cell, const ContactData &c, const DtCellState &) {
        const QString fullName = contactFullName(c);
        // In a cell 231 wide and 48 high starting at 0, the avatar spans 12 to 40 across and 9.5
        // to 37.5 down.
        const QRectF avatar(cell.left() + 12, cell.center().y() - 13.5, 28, 28);
        paintDtAvatar(painter, avatar, fullName, c.profilePicture);
        // Continuing that example, the text starts at 51 and is 168 wide, which leaves 12 pixels
        // free at the right, like the margin before the avatar.
        const QRect text(int(avatar.right()) + 11, cell.top(), cell.right() - int(avatar.right()) - 22, cell.height());
        paintDtCellText(painter, text, orDash(fullName), dtColor(kAccent), 600, Qt::AlignLeft, 13);
    };
    name.onClick = [this](const ContactData &c) { openProfile(c); };
    list.append(name);

    // One key serves as both the column's identity and its sort field, so it must be one that
    // contactSortText knows; an unknown key would make the rows compare equal. The gap is added
    // here, so callers pass the bare width.
    const auto textColumn = [](const QString &key, const QString &label, int width,
                               std::function<QString(const ContactData &)> text) {
        Column column{.key = key, .label = label, .width = width + kGap};
        column.text = std::move(text);
        column.sortText = [key](const ContactData &c) { return contactSortText(c, key); };
        return column;
    };
    // The master list's read-only pills are taller than the kit's badges.
    const auto pill = [](Column column, std::function<QString(const ContactData &)> text) {
        // Changes a copy of the column and touches just its look and text. Key, width and sorting
        // carry over from the column passed in.
        column.kind = DtCellKind::Badge;
        column.badgeHeight = 28;
        column.text = std::move(text);
        column.color = [](const ContactData &) { return kPillText; };
        column.background = [](const ContactData &) { return kPillGround; };
        column.border = [](const ContactData &) { return kPillBorder; };
        return column;
    };
    const auto callColumn = [this, master, pill, textColumn](bool isStatus) {
        const QString key = isStatus ? u"callStatus"_s : u"callRemark"_s;
        const auto value = [isStatus](const ContactData &c) { return isStatus ? c.callStatus : c.callRemark; };
        Column column = textColumn(key, call_fields::label(isStatus), 160, value);
        // Master contacts leave here, before options and handlers are attached, so their pill
        // offers nothing to pick. "Not Set" is display text; sorting still sees the empty value.
        if (master)
            return pill(column, [value](const ContactData &c) {
                const QString text = value(c);
                return text.isEmpty() ? u"Not Set"_s : text;
            });
        column.kind = DtCellKind::OptionChip;
        // Asked for through a function, so options that arrive after the table was built are
        // included.
        column.options = [isStatus](const ContactData &) { return call_fields::options(isStatus); };
        column.placeholder = call_fields::label(isStatus);
        column.tooltip = u"Change "_s + call_fields::label(isStatus);
        column.onSelected = [isStatus](const ContactData &c, const QString &picked) {
            // Looked up at the moment of picking; with no home controller registered the pick
            // changes nothing. The call's result is not used here.
            if (auto *home = platform::Locator::instance().tryFind<HomeController>())
                [[maybe_unused]] auto sending = home->updateContactStatus(c.id, picked, isStatus);
        };
        // Decided while the columns are built, so a later change of this permission does not reach
        // an existing table.
        if (call_fields::addAllowed())
            column.onAddNew = [this, isStatus](const ContactData &) {
                [[maybe_unused]] auto adding = call_fields::addOption(this, isStatus);
            };
        return column;
    };

    list.append(textColumn(u"email"_s, u"Email"_s, 200, [](const ContactData &c) { return c.email; }));
    list.append(textColumn(u"title"_s, u"Title"_s, 130, [](const ContactData &c) { return orDash(c.title); }));
    list.append(textColumn(u"source"_s, u"Source"_s, 110, [](const ContactData &c) { return orDash(c.source); }));
    list.append(textColumn(u"country"_s, u"Country"_s, 110, [](const ContactData &c) { return orDash(c.country); }));
    // Shown in local time but sorted by the stored text.
    list.append(textColumn(u"created"_s, u"Created On"_s, 150,
                           [](const ContactData &c) { return contactDateTimeText(c.createdOn); }));
    list.append(callColumn(true));
    list.append(callColumn(false));
    list.append(textColumn(u"company"_s, u"Company"_s, 150,
                           [](const ContactData &c) { return orDash(c.businessName.value_or(QString())); }));
    list.append(textColumn(u"phone"_s, u"Corporate Phone"_s, 150,
                           [](const ContactData &c) { return orDash(c.corporatePhone); }));
    list.append(textColumn(u"seniority"_s, u"Seniority"_s, 110, [](const ContactData &c) { return orDash(c.seniority); }));
    list.append(textColumn(u"dept"_s, u"Departments"_s, 130, [](const ContactData &c) { return orDash(c.departments); }));

    Column assigned{.key = u"assigned"_s, .label = u"Assignation Status"_s, .width = 160 + kGap};
    // This column needs its own comparison, because contactSortText has no text for it and all
    // contacts would tie.
    assigned.lessThan = [](const ContactData &a, const ContactData &b) { return contactLess(a, b, u"assigned"_s); };
    if (master) {
        // The pill keeps the comparison set above, so it sorts by count although it shows text
        // such as "2 assigned".
        assigned = pill(assigned, [](const ContactData &c) {
            return c.partnerAssignments.isEmpty() ? u"Unassigned"_s
                                                  : QString::number(c.partnerAssignments.size()) + u" assigned"_s;
        });
    } else {
        assigned.kind = DtCellKind::Badge;
        // The badge words the opposite of the present state: a contact with no assignments reads
        // "Assign" in green, one with any reads "Unassign" in grey.
        assigned.text = [](const ContactData &c) { return c.partnerAssignments.isEmpty() ? u"Assign"_s : u"Unassign"_s; };
        assigned.color = [](const ContactData &c) {
            return c.partnerAssignments.isEmpty() ? QColor(0x15, 0x80, 0x3D) : kPillText;
        };
        assigned.background = [](const ContactData &c) {
            return c.partnerAssignments.isEmpty() ? QColor(0xDC, 0xFC, 0xE7) : kPillGround;
        };
    }
    list.append(assigned);

    list.append(textColumn(u"updated"_s, u"Updated At"_s, 150,
                           [](const ContactData &c) { return contactDateTimeText(c.updatedAt); }));
    list.append(textColumn(u"status"_s, u"Status"_s, 100, [](const ContactData &c) {
        const QString stage = c.stage.value_or(QString());
        // The default is for display and is not written to the contact.
        return stage.trimmed().isEmpty() ? u"New"_s : stage;
    }));

    // The last column carries the tail gap as well: 110, 15 and 12 make 137.
    Column actions{.key = u"actions"_s, .label = u"Actions"_s, .width = 110 + kGap + kTailGap,
                   .kind = DtCellKind::Actions};
    if (master) {
        actions.actions = {{DtGlyph::View, u"View"_s, dtColor(kMuted), [this](const ContactData &c) { openProfile(c); }}};
    } else {
        // Edit and Message open the profile, where the contact is edited
        // and reached.
        actions.actions = {
            {DtGlyph::Edit, u"Edit"_s, dtColor(kMuted), [this](const ContactData &c) { openProfile(c); }},
            {DtGlyph::Message, u"Message"_s, dtColor(kMuted), [this](const ContactData &c) { openProfile(c); }},
            {DtGlyph::Delete, u"Delete"_s, QColor(0xDB, 0x00, 0x00), [this](const ContactData &c) { confirmDelete(c); }},
        };
    }
    list.append(actions);
    return list;
}
