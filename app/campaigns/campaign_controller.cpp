#include "app/campaigns/campaign_controller.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/text/case_fold.h"
#include "platform/clock/debounce.h"

#include <QDateTime>
#include <QPointer>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

QString campaignChipDate(const std::optional<QDate> &date)
{
    if (!date)
        return {};
    return u"%1-%2-%3"_s.arg(date->year(), 4, 10, QChar(u'0'))
        .arg(date->month(), 2, 10, QChar(u'0'))
        .arg(date->day(), 2, 10, QChar(u'0'));
}

// The local calendar day of an ISO date-time text; none when it does not read.
std::optional<QDate> campaignLocalDay(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    QDateTime at = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(*text, Qt::ISODate);
    if (!at.isValid()) {
        const QDate day = QDate::fromString(text->left(10), Qt::ISODate);
        return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
    }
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

} // namespace

CampaignController::CampaignController(QObject *parent)
    : Controller(parent)
{
    typeOptions.assignAll(knownTypes());
    statusOptions.assignAll(knownStatuses());
    platform::makeDebounce(m_debounce, kSearchDebounceMs, [this] {
        m_loads.setPage(1);
        hasMore.set(true);
        if (isLoading()) {
            // The running load is for an older text: load again after it.
            m_searchPending = true;
            return;
        }
        fetchCampaigns();
    });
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
    fetchCampaigns();
    searchQuery.watch(this, [this] { m_debounce.start(); });
}

void CampaignController::onClose()
{
    m_debounce.stop();
}

// ---- loading ------------------------------------------------------------------

QCoro::Task<void> CampaignController::fetchCampaigns(bool loadMore)
{
    if (loadMore ? isLoadingMore() : isLoading())
        co_return;
    if (!loadMore)
        calculateAppliedFilters();
    PagedLoads::Load load;
    if (loadMore) {
        if (!hasMore()) {
            isLoadingMore.set(false);
            co_return;
        }
        isLoadingMore.set(true);
        load = m_loads.beginNextPage();
    } else {
        isLoading.set(true);
        load = m_loads.beginFirstPage();
        hasMore.set(true);
        campaigns.clear();
    }
    errorMessage.set(QString());
    loadFailure.set(std::nullopt);
    const QString search = searchQuery();
    CampaignService::Query query{{u"ordering"_s, u"-created_on"_s},
                                 {u"page_size"_s, QString::number(kPageSize)},
                                 {u"page"_s, QString::number(m_loads.page())}};
    if (!search.isEmpty())
        query.append({u"search"_s, search});

    const QPointer<CampaignController> alive(this);
    const ApiResponse response = co_await m_service.list(query);
    if (!alive)
        co_return;

    std::optional<CampaignModel> page;
    QString failure;
    if (response.isTransportError()) {
        failure = response.transportError;
    } else if (response.statusCode != 200) {
        failure = u"Server error"_s;
    } else {
        try {
            page = CampaignModel::fromBody(response.body);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
    }

    // A next page that a newer load overtook, or a first page for a search
    // text that has changed since, is dropped: the newer load fills the list.
    const bool stale = loadMore ? !m_loads.isCurrent(load) : search != searchQuery();
    if (stale) {
        // nothing: the newer load or the pending search fills the list
    } else if (page) {
        if (loadMore) {
            campaigns.addAll(page->results);
        } else {
            campaigns.assignAll(page->results);
            totalCount.set(int(page->count));
        }
        hasMore.set(page->results.size() == kPageSize || (page->next && !page->next->isEmpty()));
        updateStatusOptions();
        platform::log::debug(u"Campaigns page loaded: "_s, QString::number(page->results.size()));
    } else {
        m_loads.rollBack(load);
        errorMessage.set(failure);
        loadFailure.set(failure);
    }

    if (m_loads.finish(load)) {
        if (loadMore)
            isLoadingMore.set(false);
        else
            isLoading.set(false);
    }
    if (!loadMore && m_searchPending && !isLoading()) {
        m_searchPending = false;
        co_await fetchCampaigns();
    }
}

QCoro::Task<void> CampaignController::refreshCampaigns()
{
    m_loads.setPage(1);
    hasMore.set(true);
    co_await fetchCampaigns();
}

void CampaignController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
}

void CampaignController::clearSearch()
{
    onSearchChanged(QString());
}

void CampaignController::updateStatusOptions()
{
    QStringList options = knownStatuses();
    for (const Campaign &campaign : campaigns()) {
        const QString status = campaign.campaignStatus.trimmed();
        if (!status.isEmpty() && !options.contains(status))
            options.append(status);
    }
    if (options != statusOptions())
        statusOptions.assignAll(options);
}

// ---- filters ------------------------------------------------------------------

void CampaignController::calculateAppliedFilters()
{
    QList<CampaignFilterChip> chips;
    const QString name = filterName().trimmed();
    if (!name.isEmpty())
        chips.append({u"campaign_name"_s, name, std::nullopt});
    for (const QString &type : filterTypes())
        chips.append({u"type"_s, type, type});
    for (const QString &status : filterStatuses())
        chips.append({u"status"_s, status, status});
    if (filterClosedFrom() || filterClosedTo())
        chips.append({u"closed_date"_s, campaignChipDate(filterClosedFrom()) + u" - "_s + campaignChipDate(filterClosedTo()),
                      std::nullopt});
    appliedFilters.assignAll(chips);
}

void CampaignController::clearCampaignFilter()
{
    // The inputs first: whoever follows the chips then sees them empty.
    filterName.set(QString());
    filterTypes.clear();
    filterStatuses.clear();
    filterClosedFrom.set(std::nullopt);
    filterClosedTo.set(std::nullopt);
    appliedFilters.clear();
}

void CampaignController::removeAppliedFilter(const QString &key, const std::optional<QString> &value)
{
    if (key == u"campaign_name") {
        filterName.set(QString());
    } else if (key == u"type" && value) {
        filterTypes.removeOne(*value);
    } else if (key == u"status" && value) {
        filterStatuses.removeOne(*value);
    } else if (key == u"closed_date") {
        filterClosedFrom.set(std::nullopt);
        filterClosedTo.set(std::nullopt);
    }
    calculateAppliedFilters();
}

bool CampaignController::matchesFilters(const Campaign &campaign) const
{
    const QString name = platform::text::lowered(filterName().trimmed());
    if (!platform::text::containsLowered(campaign.campaignName, name))
        return false;
    if (!filterTypes().isEmpty() && !campaignListHas(filterTypes(), campaign.campaignType))
        return false;
    if (!filterStatuses().isEmpty() && !campaignListHas(filterStatuses(), campaign.campaignStatus))
        return false;
    const std::optional<QDate> from = filterClosedFrom();
    const std::optional<QDate> to = filterClosedTo();
    if (from || to) {
        // The close date is the last run; both ends are whole days.
        const std::optional<QDate> closed = campaignLocalDay(campaign.lastExecutedAt);
        if (!closed || (from && *closed < *from) || (to && *closed > *to))
            return false;
    }
    return true;
}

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

void CampaignController::toggleSelectionMode()
{
    isSelectionMode.set(!isSelectionMode());
    if (!isSelectionMode())
        selectedCampaignIds.clear();
}

void CampaignController::toggleCampaignSelection(qint64 id)
{
    toggleSelected(selectedCampaignIds, id);
}

void CampaignController::selectAllCampaigns()
{
    QList<qint64> ids;
    ids.reserve(campaigns.size());
    for (const Campaign &campaign : campaigns())
        ids.append(campaign.id);
    selectedCampaignIds.assignAll(ids);
}

void CampaignController::clearSelection()
{
    endSelection(selectedCampaignIds, isSelectionMode);
}

QCoro::Task<bool> CampaignController::deleteSelectedCampaigns()
{
    if (isDeleting() || selectedCampaignIds.isEmpty())
        co_return false;
    isDeleting.set(true);
    const QPointer<CampaignController> alive(this);
    const QList<qint64> ids = selectedCampaignIds();
    auto request = [this](qint64 id) { return m_service.remove(id); };
    auto dropped = [this](qint64 id) { dropDeletedRow(campaigns, selectedCampaignIds, totalCount, id); };
    const DeleteEachOutcome outcome = co_await deleteEach(this, ids, request, isOkOrNoContent, dropped);
    if (!alive)
        co_return false;
    if (outcome.failed > 0)
        errorMessage.set(u"%1 deleted, %2 failed"_s.arg(outcome.deleted).arg(outcome.failed));
    if (selectedCampaignIds.isEmpty())
        isSelectionMode.set(false);
    isDeleting.set(false);
    platform::log::debug(u"Campaigns deleted: "_s, QString::number(outcome.deleted));
    co_return outcome.deleted > 0;
}

QCoro::Task<QString> CampaignController::deleteCampaign(qint64 id)
{
    const QPointer<CampaignController> alive(this);
    const ApiResponse response = co_await m_service.remove(id);
    if (!alive)
        co_return QString();
    if (!isOkOrNoContent(response))
        co_return response.isTransportError() ? response.transportError : u"Failed to delete campaign"_s;
    dropDeletedRow(campaigns, selectedCampaignIds, totalCount, id);
    if (selectedCampaignIds.isEmpty())
        isSelectionMode.set(false);
    co_return QString();
}
