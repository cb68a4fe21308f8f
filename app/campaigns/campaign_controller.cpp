/*
 * Drives the campaign list: it loads pages, narrows the loaded rows by filters, and manages the
 * selection and deletes. Paging and bulk delete come from SearchedPageList, which campaignListKind
 * configures. The filter inputs are bound to m_applied, and only the applied values narrow rows
 * and produce chips, so an edited input has no effect until calculateAppliedFilters runs.
 * Filtering happens here, on the rows already loaded, and is not part of the page query. After a
 * filter is applied or removed, the selection is cut back to the rows still shown.
 */
#include "app/campaigns/campaign_controller.h"

#include "platform/locator/locator.h"
#include "platform/text/case_fold.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Pads by hand to a fixed year-month-day form: 7 March 2024 gives "2024-03-07". No date gives an
// empty text.
QString campaignChipDate(const std::optional<QDate> &date)
{
    if (!date)
        return {};
    return u"%1-%2-%3"_s.arg(QString::number(date->year()).rightJustified(4, QChar(u'0')),
                             QString::number(date->month()).rightJustified(2, QChar(u'0')),
                             QString::number(date->day()).rightJustified(2, QChar(u'0')));
}

// The local calendar day of an ISO date-time text; none when it does not read.
std::optional<QDate> campaignLocalDay(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    // The form with milliseconds is tried first, then plain ISO. If neither reads, the first ten
    // characters may still hold a day, which is then used as written, with no zone shift.
    QDateTime at = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(*text, Qt::ISODate);
    if (!at.isValid()) {
        const QDate day = QDate::fromString(text->left(10), Qt::ISODate);
        return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
    }
    // The day is the user's, not the one in the text: "2024-03-07T23:30:00Z" falls on 8 March for
    // someone at UTC+2.
    return at.toLocalTime().date();
}

bool campaignListHas(const QList<QString> &chosen, const QString &value)
{
    for (const QString &item : chosen) {
        if (item.compare(value, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The ordering is the same for each page requested; pages cut from different orders could repeat
// or skip campaigns.
SearchedPageList<Campaign, CampaignModel, CampaignService>::Kind campaignListKind()
{
    return {[](int page) -> RecordResourceService::Query {
                return {{u"ordering"_s, u"-created_on"_s},
                        {u"page_size"_s, QString::number(CampaignController::kPageSize)},
                        {u"page"_s, QString::number(page)}};
            },
            u"Campaigns page loaded: "_s, u"Campaigns deleted: "_s};
}

} // namespace

CampaignController::CampaignController(QObject *parent)
    : Controller(parent), SearchedPageList(this, campaignListKind())
{
    // The option lists are filled before the first page arrives, so the filter can offer choices
    // at once. afterPageLoaded extends the statuses later.
    typeOptions.assignAll(knownTypes());
    statusOptions.assignAll(knownStatuses());
    m_applied.bind(u"campaign_name"_s, &AppliedCampaignFilter::name, filterName);
    m_applied.bind(u"business"_s, &AppliedCampaignFilter::business, filterBusiness);
    m_applied.bind(u"partner"_s, &AppliedCampaignFilter::partner, filterPartner);
    m_applied.bind(u"type"_s, &AppliedCampaignFilter::types, filterTypes);
    m_applied.bind(u"status"_s, &AppliedCampaignFilter::statuses, filterStatuses);
    // Both ends of the range use the key closed_date and the same formatter, so the key alone does
    // not tell which end a chip stands for.
    m_applied.bind(u"closed_date"_s, &AppliedCampaignFilter::closedFrom, filterClosedFrom, campaignChipDate);
    m_applied.bind(u"closed_date"_s, &AppliedCampaignFilter::closedTo, filterClosedTo, campaignChipDate);
    m_applied.onChange([this] { showAppliedChips(); });
}

CampaignController::~CampaignController() = default;

CampaignController &CampaignController::findOrPut()
{
    return platform::Locator::instance().findOrPut<CampaignController>(
        [] { return std::make_unique<CampaignController>(); });
}

const QStringList &CampaignController::knownStatuses()
{
    static const QStringList statuses{u"PENDING"_s, u"IN_PROGRESS"_s, u"COMPLETED"_s};
    return statuses;
}

const QStringList &CampaignController::knownTypes()
{
    static const QStringList types{u"BULK_EMAIL"_s, u"BULK_WHATSAPP"_s};
    return types;
}

void CampaignController::onInit()
{
    startLoading();
}

void CampaignController::onClose()
{
    stopLoading();
}

// Rebuilds the options from the known statuses plus those found on the loaded rows. With rows in
// PENDING and FAILED the result is PENDING, IN_PROGRESS, COMPLETED, FAILED. Starting from the
// known list, not the current options, lets a status go once no loaded row has it.
void CampaignController::afterPageLoaded()
{
    QStringList options = knownStatuses();
    for (const Campaign &campaign : campaigns()) {
        const QString status = campaign.campaignStatus.trimmed();
        if (!status.isEmpty() && !options.contains(status))
            options.append(status);
    }
    // Assigning only on a difference spares the watchers a redraw when a page brings no new
    // status.
    if (options != statusOptions())
        statusOptions.assignAll(options);
}

// ---- filters ------------------------------------------------------------------

void CampaignController::calculateAppliedFilters()
{
    // The rows narrow by what the chips say: taken here, before the chips'
    // watchers draw the rows again.
    m_applied.apply();
    // Has to follow apply(), because the rows shown are worked out from the applied values.
    keepShownSelection();
}

// Runs on each change of m_applied, as registered in the constructor. A chip with an invalid value
// is passed on with none, which removeAppliedFilter turns back into an invalid QVariant.
void CampaignController::showAppliedChips()
{
    QList<CampaignFilterChip> chips;
    for (const AppliedFilter &chip : m_applied.chips())
        chips.append({chip.key, chip.label, chip.value.isValid() ? std::optional(chip.value.toString()) : std::nullopt});
    appliedFilters.assignAll(chips);
}

void CampaignController::clearCampaignFilter()
{
    // The inputs and what they narrowed first: whoever follows the chips
    // then sees them empty.
    m_applied.clearAll();
}

// Takes only loaded rows that pass the filters and replaces the earlier selection. Ids are stored,
// not positions, since positions shift when rows are added or dropped.
void CampaignController::selectAllCampaigns()
{
    QList<qint64> ids;
    for (const qsizetype i : filteredPositions())
        ids.append(campaigns().at(i).id);
    selectedCampaignIds.assignAll(ids);
}

// Drops selected campaigns that the filters hide, so that a bulk action does not reach rows the
// user cannot see. With 4, 7 and 9 selected and 7, 9 and 12 shown, 7 and 9 remain, in their
// selection order.
void CampaignController::keepShownSelection()
{
    if (selectedCampaignIds.isEmpty())
        return;
    QSet<qint64> shown;
    for (const qsizetype i : filteredPositions())
        shown.insert(campaigns().at(i).id);
    QList<qint64> kept;
    for (const qint64 id : selectedCampaignIds())
        if (shown.contains(id))
            kept.append(id);
    // Ids are only ever removed here, so an equal size means an unchanged selection and the
    // watchers need not be told.
    if (kept.size() != selectedCampaignIds.size())
        selectedCampaignIds.assignAll(kept);
}

QCoro::Task<ActionResult> CampaignController::deleteSelectedCampaigns()
{
    // Trims once more before deleting: pages loaded since the last filter change may have altered
    // which rows match, and loading does not trim the selection.
    keepShownSelection();
    co_return co_await deleteSelection();
}

void CampaignController::removeAppliedFilter(const QString &key, const std::optional<QString> &value)
{
    m_applied.remove(key, value ? QVariant(*value) : QVariant());
    // Removing a value can hide rows as well as reveal them: with two types chosen, dropping one
    // leaves only the other type's campaigns.
    keepShownSelection();
}

// The filters must all agree, while within the types or the statuses one match is enough. An empty
// filter does not restrict.
bool CampaignController::matchesFilters(const Campaign &campaign) const
{
    const AppliedCampaignFilter &applied = m_applied();
    const QString name = platform::text::lowered(applied.name);
    if (!platform::text::containsLowered(campaign.campaignName, name))
        return false;
    const QString business = platform::text::lowered(applied.business);
    // The business text is looked for in the list name. A campaign without one counts as an empty
    // text and is hidden once this filter is set.
    if (!business.isEmpty() && !platform::text::containsLowered(campaign.listName.value_or(QString()), business))
        return false;
    // A campaign names no partner: none is the one asked for.
    if (!applied.partner.isEmpty())
        return false;
    if (!applied.types.isEmpty() && !campaignListHas(applied.types, campaign.campaignType))
        return false;
    if (!applied.statuses.isEmpty() && !campaignListHas(applied.statuses, campaign.campaignStatus))
        return false;
    const std::optional<QDate> from = applied.closedFrom;
    const std::optional<QDate> to = applied.closedTo;
    if (from || to) {
        // The close date is the last run; both ends are whole days.
        const std::optional<QDate> closed = campaignLocalDay(campaign.lastExecutedAt);
        // A campaign with no readable last run is hidden as soon as either end is set. The ends
        // are inclusive: with a range of 1 to 31 March, a run late on 31 March local time still
        // matches.
        if (!closed || (from && *closed < *from) || (to && *closed > *to))
            return false;
    }
    return true;
}

// The positions index the current campaigns() and hold only until that list changes, so callers
// use them at once. They avoid copying whole campaigns where only ids are needed.
QList<qsizetype> CampaignController::filteredPositions() const
{
    const QList<Campaign> &rows = campaigns();
    QList<qsizetype> out;
    out.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (matchesFilters(rows.at(i)))
            out.append(i);
    }
    return out;
}

QList<Campaign> CampaignController::filteredCampaigns() const
{
    QList<Campaign> out;
    for (const qsizetype i : filteredPositions())
        out.append(campaigns().at(i));
    return out;
}

// ---- selection and delete -------------------------------------------------------

QCoro::Task<ActionResult> CampaignController::deleteCampaign(qint64 id)
{
    // The controller may be destroyed while the request is pending, so its life is checked after
    // the await and before its lists are touched. If it is gone, the result is still done, because
    // the server accepted the delete.
    const QPointer<CampaignController> alive(this);
    const ApiResponse response = co_await m_service.remove(id);
    if (!isOkOrNoContent(response))
        co_return ActionResult::failed(response.isTransportError() ? response.transportError : u"Failed to delete campaign"_s);
    if (!alive)
        co_return ActionResult::done();
    // The row, its selection and the total are updated in place, with no page reload requested
    // here.
    dropDeletedRow(campaigns, selectedCampaignIds, totalCount, id);
    // Deleting the last selected campaign also ends selection mode, which would otherwise stay on
    // with nothing selected.
    if (selectedCampaignIds.isEmpty())
        isSelectionMode.set(false);
    co_return ActionResult::done();
}
