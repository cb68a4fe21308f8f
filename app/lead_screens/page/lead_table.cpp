/*
 * Turns the leads of a LeadsSource into table rows: free functions derive the texts shown and
 * compared, and the table gives the model its columns and rows. A change of items or page size
 * rebuilds the rows, while a change of selection or option lists only refreshes the cells. Clicks
 * go the other way, through the source, and come back as changes to its watched values. On a
 * source that pages on the client the rows are sorted in full before the page is cut; otherwise
 * they are handed over uncut and the model is told the sort.
 */
#include "app/lead_screens/page/lead_table.h"

#include "app/lead_screens/lead_screen_links.h"
#include "app/lead_screens/page/lead_delete_confirm.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/iso_date.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

// The widths must add up to lead_table::kScrollWidth: the twelve scrolling columns are 1820 wide
// by themselves, their gaps take 12 * 15 = 180 and the tail 12, which makes 2012. Change a column
// or a gap and that constant has to follow.
constexpr int kLeadTableGap = 15;    // before every scrolling column
constexpr int kTailGap = 12; // after the last one

const QString kLeadTableDash = u"—"_s;

QString orDash(const QString &text)
{
    // Trimming serves only the test: a text of blanks becomes the dash, while one with content
    // keeps its own blanks.
    return text.trimmed().isEmpty() ? kLeadTableDash : text;
}

// The option value the chip shows: the code when an option has it, else
// nothing, so that the chip falls back to its hint.
QString matchedValue(const QString &code, const QList<DropdownOptionModel> &options)
{
    for (const DropdownOptionModel &option : options)
        if (option.value == code)
            return code;
    return {};
}

} // namespace

QString leadFullName(const Lead &lead)
{
    // The outer trim removes the joining blank when one part is empty, so "" and "Rao" give "Rao";
    // with both empty the result is empty and callers add the dash themselves.
    return (lead.name + u' ' + lead.lastName).trimmed();
}

QString leadLocation(const Lead &lead)
{
    QStringList parts;
    // A part of blanks leaves no stray comma: "Pune", " " and "India" give "Pune, India".
    for (const QString &part : {lead.city, lead.state, lead.country})
        if (const QString trimmed = part.trimmed(); !trimmed.isEmpty())
            parts.append(trimmed);
    return parts.join(u", "_s);
}

QString leadCreatedOnText(const QString &createdOn)
{
    if (createdOn.isEmpty())
        return kLeadTableDash;
    const auto parsed = IsoDate::parse(createdOn);
    if (!parsed)
        return createdOn;
    return IsoDate::format(parsed->local(), u"d MMM, yyyy");
}

QString leadSortText(const Lead &lead, const QString &key)
{
    // The keys are those of the columns built in columns(), so a new sortable column needs a
    // branch here. Lower-casing is done at this point because sortedLeads() compares with regard
    // to case.
    if (key == u"name")
        return leadFullName(lead).toLower();
    if (key == u"email")
        return lead.email.toLower();
    // Compared as text, character by character, so "10" comes before "9".
    if (key == u"mobile")
        return lead.corporatePhone;
    if (key == u"company")
        return lead.company.toLower();
    if (key == u"location")
        return leadLocation(lead).toLower();
    if (key == u"title")
        return lead.seniority.toLower();
    if (key == u"industry")
        return lead.industry.toLower();
    if (key == u"callRemark")
        return lead.businessInfo ? lead.businessInfo->callRemark.value_or(QString()).toLower() : QString();
    if (key == u"stage")
        return lead.leadStage.toLower();
    if (key == u"assigned")
        return lead.assignedStatus.value_or(QString()).toLower();
    if (key == u"created")
        return lead.createdOn;
    return {};
}

QList<Lead> sortedLeads(QList<Lead> rows, const DtSort &sort)
{
    if (sort.key.isEmpty())
        return rows;
    // Each key is built once per lead instead of in every comparison; the index beside it leads
    // back to the row.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        keys.emplace_back(leadSortText(rows.at(i), sort.key), i);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto &a, const auto &b) {
        // Descending turns the comparison round rather than reversing the result, so equal leads
        // keep their incoming order both ways: keys b, a, b at 0, 1, 2 come out as 0, 2, 1.
        const int order = QString::compare(a.first, b.first, Qt::CaseSensitive);
        return sort.ascending ? order < 0 : order > 0;
    });
    QList<Lead> sorted;
    sorted.reserve(rows.size());
    for (const auto &entry : keys)
        sorted.append(rows.at(entry.second));
    return sorted;
}

LeadsTable::LeadsTable(LeadsSource &source, QWidget *parent)
    : DtRecordTable(parent), m_source(source)
{
    m_model->setColumns(columns());
    m_model->setSelection(
        [this](const Lead &lead) { return m_source.selectedIds().values().contains(lead.id); },
        [this](const Lead &lead) {
            m_source.toggleSelection(lead.id);
            // Selection mode follows the ticks: the first one turns it on and taking the last one
            // away ends it.
            m_source.selectionMode().set(!m_source.selectedIds().isEmpty());
        });
    // The box in the header acts on the ids shownIds() gives at the time of the click, not on a
    // list fixed here.
    m_model->setToggleAllHandler([this](bool selectAll) { m_source.setShownSelected(shownIds(), selectAll); });
    layOut({.frozenWidth = lead_table::kFrozenWidth,
            .scrollWidth = lead_table::kScrollWidth,
            .rowHeight = lead_table::kRowHeight,
            .headerHeight = lead_table::kHeaderHeight});

    m_source.items().watch(this, [this] { rebuildRows(); });
    m_source.pageSize().watch(this, [this] { rebuildRows(); });
    m_source.selectedIds().watch(this, [this] { m_model->refreshSelection(); });
    // The chips show option labels and colours: redraw when the lists arrive.
    m_source.leadStages().watch(this, [this] { m_model->refreshSelection(); });
    m_source.leadCallRemarks().watch(this, [this] { m_model->refreshSelection(); });
    // Shows what the source holds already, without waiting for its next change.
    rebuildRows();
}

void LeadsTable::setSort(const DtSort &sort)
{
    // Stored before anything else, since rebuildRows() sorts by m_sort.
    m_sort = sort;
    if (m_source.pagesOnClient()) {
        // The page is cut from all rows held in the new order.
        m_model->setSort(sort);
        rebuildRows();
    } else {
        m_model->setSort(sort);
    }
}

void LeadsTable::setPage(int page)
{
    if (page == m_page)
        return;
    // Numbers below 1 count as page 1. The page is remembered for every source, but only client
    // paging cuts rows by it.
    m_page = qMax(1, page);
    if (m_source.pagesOnClient())
        rebuildRows();
}

void LeadsTable::rebuildRows()
{
    const QList<Lead> &all = m_source.items().values();
    if (!m_source.pagesOnClient()) {
        m_model->setRows(all);
        return;
    }
    const QList<Lead> sorted = sortedLeads(all, m_sort);
    // A page size of 0 or less counts as 1, so a page has room for at least one row.
    const qsizetype size = qMax(1, m_source.pageSize()());
    // Page 3 at size 20 starts at index 40: of 45 rows it shows the last five, of 40 or fewer
    // none. The product is formed in qsizetype so that large page numbers do not overflow an int.
    const qsizetype first = qsizetype(m_page - 1) * size;
    m_model->setRows(first < sorted.size() ? sorted.mid(first, size) : QList<Lead>());
}

void LeadsTable::openProfile(const Lead &lead) const
{
    LeadPages::openLeadProfile(lead.id, leadFullName(lead));
}

QCoro::Task<void> LeadsTable::confirmDelete(Lead lead)
{
    // The table may be destroyed while the question or the request is pending, for instance when
    // the tab is changed, so this guard is tested after the wait.
    QPointer<QWidget> self(this);
    // Going through a reference to the source lets the deletion run without touching the table.
    // The lead itself came in by value, so it does not depend on the row staying in the model.
    LeadsSource &source = m_source;
    const QString name = leadFullName(lead);
    // Named first: a lambda made inside the co_await would be destroyed twice.
    const std::function<QCoro::Task<bool>()> ask = [this, &source, name] {
        source.selectionMode().set(true);
        return confirmLeadDelete(this, leadRowDeleteTexts(name));
    };
    // deleteSelected() works on the ticks, so one row is deleted by way of the selection: the
    // selected ids are handed to the helper along with this lead's id.
    const std::function<QCoro::Task<ActionResult>()> remove = [&source] { return source.deleteSelected(); };
    auto deleting = deleteRowWhenConfirmed(source.selectedIds(), lead.id, ask, remove,
                                           dtDeleteTexts(1, u"leads"_s, u"lead"_s));
    co_await deleting;
    // The ticks given back keep the page in selection while there are any.
    if (self)
        source.selectionMode().set(!source.selectedIds().isEmpty());
}

QList<DtColumn<Lead>> LeadsTable::columns()
{
    using Column = DtColumn<Lead>;
    // Select and name together fill the frozen part, 44 + 267 = 311. Lambdas capturing `this` ask
    // the source when they are called, so a column never holds an outdated option list.
    QList<Column> list;
    list.append(Column{.key = u"select"_s, .width = 44, .kind = DtCellKind::Check});

    Column name{.key = u"name"_s, .label = u"Name"_s, .width = lead_table::kFrozenWidth - 44,
                .kind = DtCellKind::Custom};
    name.sortText = [](const Lead &lead) { return leadSortText(lead, u"name"_s); };
    name.text = [](const Lead &lead) { return orDash(leadFullName(lead)); };
    name.paint = [](QPainter &painter, const QRect &cell, const Lead &lead, const DtCellState &) {
        const QString fullName = leadFullName(lead);
        // In a cell 267 wide starting at 0, the avatar covers 12 to 40 and the text 51 to 255,
        // which leaves 12 free at the right edge.
        const QRectF avatar(cell.left() + 12, cell.center().y() - 13.5, 28, 28);
        paintDtAvatar(painter, avatar, fullName, lead.profilePicture.value_or(QString()));
        const QRect text(int(avatar.right()) + 11, cell.top(), cell.right() - int(avatar.right()) - 22, cell.height());
        paintDtCellText(painter, text, orDash(fullName), dtColor(kAccent), 600, Qt::AlignLeft, 13);
    };
    name.onClick = [this](const Lead &lead) { openProfile(lead); };
    list.append(name);

    const auto textColumn = [](const QString &key, const QString &label, int width,
                               std::function<QString(const Lead &)> text) {
        Column column{.key = key, .label = label, .width = width + kLeadTableGap};
        column.text = [text](const Lead &lead) { return orDash(text(lead)); };
        // The dash belongs to the shown text only. A missing value is compared as empty, so such
        // leads come first in ascending order.
        column.sortText = [key](const Lead &lead) { return leadSortText(lead, key); };
        return column;
    };
    list.append(textColumn(u"email"_s, u"Email"_s, 210, [](const Lead &l) { return l.email; }));
    // The list record has no mobile phone or title: the corporate phone and
    // the seniority stand in.
    list.append(textColumn(u"mobile"_s, u"Mobile Phone"_s, 140, [](const Lead &l) { return l.corporatePhone; }));
    list.append(textColumn(u"company"_s, u"Company"_s, 160, [](const Lead &l) { return l.company; }));
    list.append(textColumn(u"location"_s, u"Location"_s, 150, leadLocation));
    list.append(textColumn(u"title"_s, u"Title"_s, 140, [](const Lead &l) { return l.seniority; }));
    list.append(textColumn(u"industry"_s, u"Industry"_s, 140, [](const Lead &l) { return l.industry; }));

    Column remark{.key = u"callRemark"_s, .label = u"Call Remark"_s, .width = 170 + kLeadTableGap,
                  .kind = DtCellKind::OptionChip};
    remark.text = [this](const Lead &lead) {
        // A lead without business info passes no remark at all. A value the option list does not
        // hold yet gives an empty text until that list arrives and the cells are refreshed.
        return matchedValue(m_source.getCallRemarkValue(lead.businessInfo ? lead.businessInfo->callRemark : std::nullopt),
                            m_source.leadCallRemarks().values());
    };
    remark.options = [this](const Lead &) { return m_source.leadCallRemarks().values(); };
    remark.placeholder = u"Call Remark"_s;
    remark.chipDotted = true;
    remark.tooltip = u"Change Call Remark"_s;
    remark.sortText = [](const Lead &lead) { return leadSortText(lead, u"callRemark"_s); };
    // Choosing the current remark or stage again sends it again.
    remark.reselects = true;
    remark.onSelected = [this](const Lead &lead, const QString &value) {
        // Only the remark is filled in; the stage column likewise sends a change holding nothing
        // but the stage.
        m_source.updateBusinessStageWithId(lead.id, LeadStageChange{.callRemark = value});
    };
    list.append(remark);

    Column stage{.key = u"stage"_s, .label = u"Lead Stage"_s, .width = 170 + kLeadTableGap, .kind = DtCellKind::OptionChip};
    stage.text = [this](const Lead &lead) {
        return matchedValue(m_source.getStageValue(lead.leadStage), m_source.leadStages().values());
    };
    stage.options = [this](const Lead &) { return m_source.leadStages().values(); };
    stage.placeholder = u"Stage"_s;
    stage.chipDotted = true;
    stage.tooltip = u"Change Stage"_s;
    stage.sortText = [](const Lead &lead) { return leadSortText(lead, u"stage"_s); };
    stage.reselects = true;
    stage.onSelected = [this](const Lead &lead, const QString &value) {
        m_source.updateBusinessStageWithId(lead.id, LeadStageChange{.stage = value});
    };
    list.append(stage);

    Column assigned{.key = u"assigned"_s, .label = u"Assigned Status"_s, .width = 150 + kLeadTableGap,
                    .kind = DtCellKind::Badge};
    // The badge names the step open to the lead: "Assign" on green without partner assignments,
    // "Unassign" on grey with some. Text, colour and background test the same condition and have
    // to change together.
    assigned.text = [](const Lead &lead) { return lead.partnerAssignments.isEmpty() ? u"Assign"_s : u"Unassign"_s; };
    assigned.color = [](const Lead &lead) {
        return lead.partnerAssignments.isEmpty() ? QColor(0x16, 0x65, 0x34) : dtColor(kMuted);
    };
    assigned.background = [](const Lead &lead) {
        return lead.partnerAssignments.isEmpty() ? QColor(0xDC, 0xFC, 0xE7) : QColor(0xF1, 0xF5, 0xF9);
    };
    assigned.sortText = [](const Lead &lead) { return leadSortText(lead, u"assigned"_s); };
    list.append(assigned);

    // The list record names no creator.
    list.append(Column{.key = u"createdBy"_s, .label = u"Created By"_s, .width = 140 + kLeadTableGap,
                       .text = [](const Lead &) { return kLeadTableDash; }});

    Column created{.key = u"created"_s, .label = u"Created On"_s, .width = 140 + kLeadTableGap};
    created.text = [](const Lead &lead) { return leadCreatedOnText(lead.createdOn); };
    // The stored text is compared, not the shown one, because "5 Mar, 2024" would order by the day
    // first.
    created.sortText = [](const Lead &lead) { return lead.createdOn; };
    list.append(created);

    // The last column also carries the tail gap. Its "Delete" drops the task confirmDelete()
    // returns; a QCoro task starts at once and runs on without being awaited.
    Column actions{.key = u"actions"_s, .label = u"Actions"_s, .width = 110 + kLeadTableGap + kTailGap,
                   .kind = DtCellKind::Actions};
    // "Edit" and "View" open the profile, where the lead is viewed and its
    // field groups are edited.
    actions.actions = {
        {DtGlyph::Edit, u"Edit"_s, dtColor(kMuted), [this](const Lead &lead) { openProfile(lead); }},
        {DtGlyph::View, u"View"_s, dtColor(kMuted), [this](const Lead &lead) { openProfile(lead); }},
        {DtGlyph::Delete, u"Delete"_s, dtColor(kDanger), [this](const Lead &lead) { confirmDelete(lead); }},
    };
    list.append(actions);
    return list;
}
