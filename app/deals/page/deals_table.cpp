/*
 * Turns deals into cell text, sort keys and table columns. The constructor builds the columns,
 * wires row selection and select-all to the supplied actions, sets the layout and then follows the
 * row and selection lists. Cell text and sort keys are worked out from the deal on demand, with
 * labels and chip options looked up in the options controller, so a changed option list needs only
 * a refresh, not new columns. Chip edits and deletions leave through m_actions; no deal is
 * modified here.
 */
#include "app/deals/page/deals_table.h"

#include "app/deals/deals_controller.h"
#include "app/deals/page/deal_pages.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/iso_date.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

// Added to the widths of the scrolling columns. Those widths must add up to
// deals_table::kScrollWidth: with the gaps, the twelve columns come to 1862.
constexpr int kGap = 15;
constexpr int kTailGap = 12;
const QString kDash = u"—"_s;

// Blank means empty or spaces only. Other text comes back untrimmed, so " Acme" keeps its leading
// space.
QString orDash(const QString &text)
{
    return text.trimmed().isEmpty() ? kDash : text;
}

// Needs a valid date: month() is 0 for an invalid one, which would index before the array. Callers
// pass only successfully parsed dates. The month names are fixed English, whatever the system
// locale.
QString monthDay(const QDateTime &local)
{
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return u"%1 %2, %3"_s.arg(QString::number(local.date().day()).rightJustified(2, QChar(u'0')),
                              QString::fromLatin1(months[local.date().month() - 1]),
                              QString::number(local.date().year()));
}

// The option value a chip shows: the deal's value when an option has it
// (case-blind), else the raw value for the chip to show in grey.
QString chipValue(const QString &value, const QList<DropdownOptionModel> &options)
{
    // With an option "High", a deal holding "high" yields "High", so the chip gets a value that
    // matches its option list exactly.
    for (const DropdownOptionModel &option : options)
        if (option.value.compare(value, Qt::CaseInsensitive) == 0)
            return option.value;
    return value;
}

} // namespace

QString dealAmountText(const std::optional<qint64> &amount)
{
    if (!amount)
        return kDash;
    // The sign is set aside so that only digits are counted for grouping, then put before the
    // currency sign: -1500 becomes "-$ 1,500".
    const QString digits = QString::number(*amount < 0 ? -*amount : *amount);
    QString grouped;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype fromRight = n - i;
        grouped += digits.at(i);
        // fromRight - 1 is the number of digits still to come. A comma follows when that is 3, or
        // 3 plus an even number: in 1234567 it falls after the 2 (5 left) and after the 4 (3
        // left), giving 12,34,567. The last digit never gets one.
        if (fromRight > 1 && (fromRight - 1 == 3 || (fromRight - 1 > 3 && (fromRight - 1 - 3) % 2 == 0)))
            grouped += u',';
    }
    return (*amount < 0 ? u"-"_s : QString()) + u"$ "_s + grouped;
}

QString dealDateText(const QString &text)
{
    if (text.isEmpty())
        return kDash;
    const auto parsed = IsoDate::parse(text);
    return parsed ? monthDay(parsed->local()) : text;
}

QString dealDateTimeText(const QString &text)
{
    if (text.isEmpty())
        return kDash;
    const auto parsed = IsoDate::parse(text);
    if (!parsed)
        return text;
    const QDateTime local = parsed->local();
    return monthDay(local) + u", "_s + local.toString(u"HH:mm"_s);
}

// Labelled fields sort by the label the user reads, not by the stored value or the order of the
// options. Lower-casing makes the order ignore case.
QString dealSortText(const DealsController &options, const DealModel &deal, const QString &key)
{
    if (key == u"name")
        return deal.dealName.toLower();
    if (key == u"stage")
        return options.getDealStageLabel(deal.dealStage).toLower();
    if (key == u"priority")
        return options.getPriorityLabel(deal.priority).toLower();
    // Dates compare as raw text, so the order follows time only among values written in the same
    // format. The displayed "05 Mar, 2025" would sort by day first.
    if (key == u"closeDate")
        return deal.closedDate;
    if (key == u"type")
        return options.getDealTypeLabel(deal.type).toLower();
    if (key == u"owner")
        return deal.partnersData ? deal.partnersData->userName.toLower() : QString();
    if (key == u"refSource")
        return options.getReferralSourceLabel(deal.referralSource).toLower();
    if (key == u"pipeline")
        return options.getPipelineLabel(deal.pipeline).toLower();
    if (key == u"createdOn")
        return deal.createdOn;
    // Reached by the tags and createdBy columns, which have no data to compare. The amount column
    // also has no key here; it brings its own comparison.
    return {};
}

// The options, rows and selection are kept as references, so their owner must outlive the table.
DealsTable::DealsTable(DealsController &options, platform::RxList<DealModel> &rows,
                       platform::RxList<qint64> &selected, DealsTableActions actions, QWidget *parent)
    : DtRecordTable(parent), m_options(options), m_rows(rows), m_selected(selected), m_actions(std::move(actions))
{
    setObjectName(u"dealsTable"_s);
    m_model->setColumns(columns());
    m_model->setSelection([this](const DealModel &deal) { return m_selected.values().contains(deal.id); },
                          [this](const DealModel &deal) { m_actions.toggle(deal.id); });
    // Select-all works on the ids of the rows shown, not on every deal the controller may know of.
    m_model->setToggleAllHandler(
        [this](bool selectAll) { dtSelectShown(m_selected, shownIds(), selectAll, m_actions.clear); });
    layOut({.frozenWidth = deals_table::kFrozenWidth,
            .scrollWidth = deals_table::kScrollWidth,
            .rowHeight = deals_table::kRowHeight,
            .headerHeight = deals_table::kHeaderHeight,
            .header = kDtGreyRuledHeader});
    // Chips read their text and options from these lists when asked, so a list that changes after
    // the rows are shown has to trigger a refresh.
    m_options.dealStages.watch(this, [this] { m_model->refreshSelection(); });
    m_options.priorities.watch(this, [this] { m_model->refreshSelection(); });
    followRows(m_rows, m_selected);
}

void DealsTable::setSort(const DtSort &sort)
{
    m_model->setSort(sort);
}

void DealsTable::openProfile(const DealModel &deal) const
{
    DealPages::openDealProfile(deal.id, deal.dealName);
}

// The deal is taken by value: the coroutine is suspended while the question is open, and a
// reference to a row could dangle if the rows were reloaded meanwhile.
QCoro::Task<void> DealsTable::confirmDelete(DealModel deal)
{
    // Named first: a lambda made inside the co_await would be destroyed twice.
    const std::function<QCoro::Task<bool>()> ask = [this] {
        return dtConfirmDelete(this, {u"Delete deal"_s, u"Are you sure you want to delete this deal?"_s},
                               DtConfirmLook::TextButtons, u"dealDeleteConfirm"_s);
    };
    auto deleting = deleteRowWhenConfirmed(m_selected, deal.id, ask, m_actions.deleteSelected,
                                           dtDeleteTexts(1, u"deals"_s, u"deal"_s));
    co_await deleting;
}

QList<DtColumn<DealModel>> DealsTable::columns()
{
    using Column = DtColumn<DealModel>;
    QList<Column> list;
    list.append(Column{.key = u"select"_s, .width = 44, .kind = DtCellKind::Check});

    // Takes what the 44 pixel select box leaves of the frozen part: 311 - 44 = 267.
    Column name{.key = u"name"_s, .label = u"Name"_s, .width = deals_table::kFrozenWidth - 44,
                .kind = DtCellKind::Custom};
    name.sortText = [this](const DealModel &d) { return dealSortText(m_options, d, u"name"_s); };
    name.text = [](const DealModel &d) { return orDash(d.dealName); };
    name.paint = [](QPainter &painter, const QRect &cell, const DealModel &deal, const DtCellState &) {
        // The 28 pixel avatar starts 12 from the left edge and is centred vertically. The name
        // starts 8 after it, and the 20 taken off the width is that gap plus a 12 pixel right
        // margin.
        const QRectF avatar(cell.left() + 12, cell.center().y() - 13.5, 28, 28);
        paintDtAvatar(painter, avatar, deal.dealName, QString());
        const QRect text(int(avatar.right()) + 8, cell.top(), cell.right() - int(avatar.right()) - 20, cell.height());
        paintDtCellText(painter, text, orDash(deal.dealName), dtColor(kAccent), 600, Qt::AlignLeft, 13);
    };
    name.onClick = [this](const DealModel &deal) { openProfile(deal); };
    list.append(name);

    // Builds a plain text column whose sort goes through dealSortText, so a new key needs a branch
    // there or its rows all compare equal.
    const auto textColumn = [this](const QString &key, const QString &label, int width,
                                   std::function<QString(const DealModel &)> text) {
        Column column{.key = key, .label = label, .width = width + kGap};
        column.text = std::move(text);
        column.sortText = [this, key](const DealModel &d) { return dealSortText(m_options, d, key); };
        return column;
    };
    Column amount = textColumn(u"amount"_s, u"Deal Amount"_s, 130,
                               [](const DealModel &d) { return dealAmountText(d.dealAmount); });
    // Amounts must compare as numbers, since as text 1000 would come before 200. The text key is
    // dropped in favour of lessThan, where a missing amount counts as 0 and so sorts after
    // negative ones.
    amount.sortText = {};
    amount.lessThan = [](const DealModel &a, const DealModel &b) {
        return a.dealAmount.value_or(0) < b.dealAmount.value_or(0);
    };
    list.append(amount);

    // The member pointers choose which option list and which deal field the chip works on, letting
    // stage and priority share one builder.
    const auto chipColumn = [this](const QString &key, const QString &label, const QString &placeholder,
                                   const QString &tooltip, DealField choice,
                                   platform::RxList<DropdownOptionModel> DealsController::*options,
                                   QString DealModel::*field) {
        Column chip{.key = key, .label = label, .width = (key == u"stage" ? 170 : 130) + kGap,
                    .kind = DtCellKind::OptionChip};
        chip.text = [this, options, field](const DealModel &d) {
            return chipValue(d.*field, (m_options.*options).values());
        };
        chip.options = [this, options](const DealModel &) { return (m_options.*options).values(); };
        chip.placeholder = placeholder;
        chip.tooltip = tooltip;
        chip.sortText = [this, key](const DealModel &d) { return dealSortText(m_options, d, key); };
        // Compares with the stored value, not the one the chip shows, and the case must match:
        // picking "High" on a deal holding "high" is still sent.
        chip.onSelected = [this, choice, field](const DealModel &d, const QString &value) {
            if (value == d.*field)
                return; // the stage it already has: nothing to send
            m_actions.update(d.id, choice, value);
        };
        return chip;
    };
    list.append(chipColumn(u"stage"_s, u"Deal Stage"_s, u"Stage"_s, u"Change stage"_s, DealField::stage,
                           &DealsController::dealStages, &DealModel::dealStage));
    list.append(chipColumn(u"priority"_s, u"Priority"_s, u"Priority"_s, u"Change priority"_s, DealField::priority,
                           &DealsController::priorities, &DealModel::priority));
    list.append(textColumn(u"closeDate"_s, u"Close Date"_s, 130, [](const DealModel &d) { return dealDateText(d.closedDate); }));
    // The empty check comes before the label lookup, so a deal without a type shows a dash
    // whatever the lookup gives for an empty value. Reference source and pipeline do the same.
    list.append(textColumn(u"type"_s, u"Type"_s, 120, [this](const DealModel &d) {
        return d.type.isEmpty() ? kDash : m_options.getDealTypeLabel(d.type);
    }));
    // The owner's record is optional, so it is tested before its name is read.
    list.append(textColumn(u"owner"_s, u"Deal Owner"_s, 160, [](const DealModel &d) {
        return d.partnersData && !d.partnersData->userName.isEmpty() ? d.partnersData->userName : kDash;
    }));
    list.append(textColumn(u"refSource"_s, u"Reference Source"_s, 140, [this](const DealModel &d) {
        return d.referralSource.isEmpty() ? kDash : m_options.getReferralSourceLabel(d.referralSource);
    }));
    list.append(textColumn(u"pipeline"_s, u"Pipeline"_s, 140, [this](const DealModel &d) {
        return d.pipeline.isEmpty() ? kDash : m_options.getPipelineLabel(d.pipeline);
    }));
    // Tags and creator show a dash for every deal, keeping their place in the layout and their
    // share of the scroll width.
    list.append(textColumn(u"tags"_s, u"Product Tags"_s, 140, [](const DealModel &) { return kDash; }));
    list.append(textColumn(u"createdBy"_s, u"Created By"_s, 150, [](const DealModel &) { return kDash; }));
    list.append(textColumn(u"createdOn"_s, u"Created On"_s, 150,
                           [](const DealModel &d) { return dealDateTimeText(d.createdOn); }));

    // The last column adds kTailGap as well, making it 137 wide and completing the 1862 total.
    Column actions{.key = u"actions"_s, .label = u"Actions"_s, .width = 110 + kGap + kTailGap,
                   .kind = DtCellKind::Actions};
    // "Edit" and "View" open the profile, where the deal is viewed and edited.
    actions.actions = {
        {DtGlyph::Edit, u"Edit"_s, dtColor(kAccent), [this](const DealModel &d) { openProfile(d); }},
        {DtGlyph::View, u"View"_s, dtColor(kAccent), [this](const DealModel &d) { openProfile(d); }},
        {DtGlyph::Delete, u"Delete"_s, QColor(0xDB, 0x00, 0x00), [this](const DealModel &d) { confirmDelete(d); }},
    };
    list.append(actions);
    return list;
}
