// LeadsController: construction, hooks, the paged list, search, paging,
// selection and bulk delete. The other parts live in leads_controller_*.cpp.

#include "app/leads/leads_controller.h"

#include "app/core/api_path.h"
#include "app/leads/lead_scope.h"
#include "platform/json/json_read.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QPointer>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

LeadsController::LeadsController(QObject *parent)
    : Controller(parent)
{
    m_searchDebounce.setSingleShot(true);
    m_searchDebounce.setInterval(kSearchDebounce);
    connect(&m_searchDebounce, &QTimer::timeout, this, [this] {
        m_currentPage = 1;
        hasMore.set(true);
        fetchLeads();
    });
}

LeadsController::~LeadsController() = default;

void LeadsController::onInit()
{
    // Nothing here is awaited: the option loads and the first page go out together.
    fetchLeadStages();
    fetchCallRemarks();
    initializeCountryCode();
    fetchLeads();
    loadCountries();
    searchText.watch(this, [this] { m_searchDebounce.start(); });
    filters.watchAll(this, [this] { hasPendingFilterChanges.set(true); });
}

void LeadsController::onClose()
{
    m_searchDebounce.stop();
}

QString LeadsController::listAddress() const
{
    const QString page = u"page=%1&page_size=%2&ordering=%3"_s.arg(m_currentPage).arg(pageSize()).arg(
        platform::url::componentEncode(ordering()));
    const QString records = ApiPath::getRecords();
    if (const auto query = filterQueryWithSearch(searchText()); query && !query->isEmpty()) {
        const QChar joiner = records.endsWith(u'?') ? QChar() : records.contains(u'?') ? u'&' : u'?';
        return records + (joiner.isNull() ? QString() : QString(joiner)) + *query + u'&' + page;
    }
    platform::url::QueryBuilder query(platform::url::Encoding::Form);
    query.add(u"page", m_currentPage);
    query.add(u"page_size", pageSize());
    query.add(u"ordering", ordering());
    query.add(u"all", u"false");
    if (const auto partner = LeadScope::partnerScope()) {
        query.add(u"partner_id", *partner);
        query.add(u"include_partners", u"true");
    }
    if (!searchText().isEmpty())
        query.add(u"search", searchText());
    return records + query.toString();
}

QCoro::Task<void> LeadsController::fetchLeads(bool force, bool loadMore)
{
    QPointer<LeadsController> alive(this);
    quint64 generation = 0;
    if (loadMore) {
        if (!force && (isLoadingMore() || isLoading()))
            co_return;
        if (!hasMore())
            co_return;
        generation = ++m_listGeneration;
        m_nextPageLoad = generation;
        isLoadingMore.set(true);
        ++m_currentPage;
    } else {
        const int previousPage = m_currentPage;
        m_currentPage = 1;
        const QString address = listAddress();
        if (!force && isLoading() && address == m_firstPageAddress) {
            m_currentPage = previousPage;
            co_return;
        }
        generation = ++m_listGeneration;
        m_firstPageAddress = address;
        m_firstPageLoad = generation;
        isLoading.set(true);
        hasMore.set(true);
        leads.clear();
    }
    errorMessage.set(QString());
    const QString searchAtStart = searchText();
    const bool filtered = filterQuery().has_value();
    const QString address = listAddress();

    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (!alive)
        co_return;

    const bool latest = generation == m_listGeneration;
    if (latest) {
        QString failure;
        if (response.statusCode == 200) {
            try {
                LeadsModel page = LeadsModel::fromBody(response.body);
                if (plog::debugEnabled())
                    plog::debugJson(u"Leads Data: ", page.toJson().toJsonObject().value(u"results"));
                const bool stale = !filtered && !loadMore && searchText() != searchAtStart && !searchText().isEmpty();
                if (!stale) {
                    if (loadMore) {
                        leads.addAll(page.results);
                    } else {
                        leads.assignAll(page.results);
                        totalCount.set(page.count);
                    }
                    startStageBackfill(page.results);
                    hasMore.set(page.hasNext());
                }
            } catch (const std::exception &error) {
                failure = u"Error fetching leads: "_s + QString::fromUtf8(error.what());
            }
        } else if (response.isTransportError()) {
            failure = u"Error fetching leads: "_s + response.transportError;
        } else {
            failure = u"Failed to load leads"_s;
        }
        if (!failure.isEmpty()) {
            errorMessage.set(failure);
            if (loadMore)
                --m_currentPage;
        }
    }
    // Each load clears its own flag, and only while no newer load of its kind runs.
    if (loadMore && m_nextPageLoad == generation) {
        m_nextPageLoad = 0;
        isLoadingMore.set(false);
    }
    if (!loadMore && m_firstPageLoad == generation) {
        m_firstPageLoad = 0;
        isLoading.set(false);
    }
}

void LeadsController::startStageBackfill(const QList<Lead> &rows)
{
    int started = 0;
    for (const Lead &row : rows) {
        if (started == kStageBackfillLimit)
            break;
        if (!row.leadStage.trimmed().isEmpty())
            continue;
        ++started;
        backfillStage(row.id); // runs on by itself; patches its row when it answers
    }
}

QCoro::Task<void> LeadsController::backfillStage(qint64 leadId)
{
    QPointer<LeadsController> alive(this);
    const ApiResponse response = co_await m_leadService.getLeadById(leadId);
    if (!alive || response.statusCode != 200)
        co_return;
    try {
        const auto object = platform::json::parseObject(response.body);
        if (!object)
            co_return;
        const QString stage = Lead::fromJson(*object).leadStage.trimmed();
        if (stage.isEmpty())
            co_return;
        const auto row = std::find_if(leads.begin(), leads.end(), [leadId](const Lead &l) { return l.id == leadId; });
        if (row != leads.end())
            replaceRow(leadId, row->copyWith({.leadStage = stage}));
    } catch (const std::exception &) {
        // A lead that cannot be read keeps its row as it is.
    }
}

void LeadsController::replaceRow(qint64 id, const Lead &lead)
{
    QList<Lead> rows = leads();
    for (Lead &row : rows) {
        if (row.id == id) {
            row = lead;
            leads.assignAll(std::move(rows));
            return;
        }
    }
}

QCoro::Task<void> LeadsController::refreshLeads()
{
    QPointer<LeadsController> alive(this);
    m_currentPage = 1;
    hasMore.set(true);
    co_await fetchLeads();
    if (!alive)
        co_return;
    co_await fetchLeadStages();
    if (!alive)
        co_return;
    co_await fetchCallRemarks();
}

QCoro::Task<void> LeadsController::goToPage(int page)
{
    if (page <= 0 || isLoading() || isLoadingMore())
        co_return;
    m_currentPage = page - 1;
    hasMore.set(true);
    leads.clear();
    co_await fetchLeads(false, true);
}

void LeadsController::onSearchChanged(const QString &text)
{
    searchText.set(text);
}

void LeadsController::toggleLeadSelection(qint64 id)
{
    if (!selectedIds.removeOne(id))
        selectedIds.add(id);
}

void LeadsController::clearSelection()
{
    selectedIds.clear();
    isSelectionMode.set(false);
}

QCoro::Task<bool> LeadsController::deleteSelectedLeads()
{
    if (isDeleting() || selectedIds.isEmpty())
        co_return false;
    QPointer<LeadsController> alive(this);
    isDeleting.set(true);
    QList<qint64> ids;
    for (qint64 id : selectedIds) {
        if (!ids.contains(id))
            ids.append(id);
    }
    int deleted = 0;
    int failed = 0;
    for (qint64 id : std::as_const(ids)) {
        const ApiResponse response = co_await m_leadService.deleteLead(id);
        if (!alive)
            co_return false;
        if (response.statusCode == 200 || response.statusCode == 204) {
            leads.removeIf([id](const Lead &lead) { return lead.id == id; });
            selectedIds.removeIf([id](qint64 selected) { return selected == id; });
            totalCount.set(totalCount() - 1);
            ++deleted;
        } else {
            ++failed;
        }
    }
    if (failed > 0)
        errorMessage.set(u"%1 deleted, %2 failed"_s.arg(deleted).arg(failed));
    if (selectedIds.isEmpty())
        isSelectionMode.set(false);
    isDeleting.set(false);
    co_return deleted > 0;
}

QCoro::Task<QList<Lead>> LeadsController::fetchLeadsForPicker(int page, QString search)
{
    QString address = ApiPath::getRecords() + u"page=%1&page_size=20&ordering=-createdAt"_s.arg(page);
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    if (response.statusCode != 200) {
        if (response.isTransportError())
            plog::debug(u"LeadsController.fetchLeadsForPicker error: ", response.transportError);
        co_return QList<Lead>();
    }
    try {
        co_return LeadsModel::fromBody(response.body).results;
    } catch (const std::exception &error) {
        plog::debug(u"LeadsController.fetchLeadsForPicker error: ", QString::fromUtf8(error.what()));
        co_return QList<Lead>();
    }
}
