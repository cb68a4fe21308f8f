#include "app/leads/lead_list_controller.h"

#include "app/core/api_path.h"
#include "app/leads/lead_json.h"
#include "platform/json/json_read.h"
#include "platform/url/query.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// ---- LeadListController ---------------------------------------------------

LeadListController::LeadListController(QObject *parent)
    : Controller(parent)
{
    m_searchDebounce.setSingleShot(true);
    m_searchDebounce.setInterval(kSearchDebounce);
    connect(&m_searchDebounce, &QTimer::timeout, this, [this] {
        m_currentPage = 1;
        hasMore.set(true);
        fetchLeadLists();
    });
}

LeadListController::~LeadListController() = default;

void LeadListController::onInit()
{
    fetchLeadLists();
    searchText.watch(this, [this] { m_searchDebounce.start(); });
}

void LeadListController::onClose()
{
    m_searchDebounce.stop();
}

QString LeadListController::listAddress() const
{
    QString address = ApiPath::getContactLists() + u"source_model="_s + kSourceModel
        + u"&ordering=-created_on&page=%1&page_size=%2"_s.arg(m_currentPage).arg(kPageSize);
    if (!searchText().isEmpty())
        address += u"&search="_s + platform::url::componentEncode(searchText());
    return address;
}

QCoro::Task<void> LeadListController::fetchLeadLists(bool loadMore)
{
    QPointer<LeadListController> alive(this);
    quint64 generation = 0;
    if (loadMore) {
        if (isLoadingMore() || isLoading())
            co_return;
        generation = ++m_generation;
        m_nextPageLoad = generation;
        isLoadingMore.set(true);
        ++m_currentPage;
    } else {
        const int previousPage = m_currentPage;
        m_currentPage = 1;
        const QString address = listAddress();
        if (isLoading() && address == m_firstPageAddress) {
            m_currentPage = previousPage;
            co_return;
        }
        // Another search while one loads: the newer one wins.
        generation = ++m_generation;
        m_firstPageAddress = address;
        m_firstPageLoad = generation;
        isLoading.set(true);
        hasMore.set(true);
        leadLists.clear();
    }
    errorMessage.set(QString());

    const ApiResponse response = co_await m_api.getRequest(listAddress(), true);
    if (!alive)
        co_return;

    if (generation == m_generation) {
        QString failure;
        if (response.statusCode == 200) {
            try {
                const auto body = platform::json::parseObject(response.body);
                if (!body)
                    throw std::invalid_argument("the answer is not a JSON object");
                const LeadListResponse page = LeadListResponse::fromJson(*body);
                if (loadMore) {
                    leadLists.addAll(page.results);
                } else {
                    leadLists.assignAll(page.results);
                    totalCount.set(int(page.count));
                }
                hasMore.set(page.hasNext());
            } catch (const std::exception &error) {
                failure = QString::fromUtf8(error.what());
            }
        } else if (response.isTransportError()) {
            failure = response.transportError;
        } else {
            failure = u"Exception: Failed to load lead lists"_s;
        }
        if (!failure.isEmpty()) {
            errorMessage.set(u"Error loading lead lists: "_s + failure);
            if (loadMore)
                --m_currentPage;
        }
    }
    if (loadMore && m_nextPageLoad == generation) {
        m_nextPageLoad = 0;
        isLoadingMore.set(false);
    }
    if (!loadMore && m_firstPageLoad == generation) {
        m_firstPageLoad = 0;
        isLoading.set(false);
    }
}

void LeadListController::onSearchChanged(const QString &text)
{
    searchText.set(text);
}

void LeadListController::toggleListSelection(qint64 id)
{
    if (!selectedIds.removeOne(id))
        selectedIds.add(id);
}

void LeadListController::clearSelection()
{
    selectedIds.clear();
    isSelectionMode.set(false);
}

QCoro::Task<bool> LeadListController::deleteSelectedLists()
{
    if (isDeleting() || selectedIds.isEmpty())
        co_return false;
    QPointer<LeadListController> alive(this);
    isDeleting.set(true);
    int deleted = 0;
    const QList<qint64> ids = selectedIds();
    for (qint64 id : ids) {
        const ApiResponse response = co_await m_api.deleteRequest(ApiPath::getLeadListById(id));
        if (!alive)
            co_return false;
        if (response.statusCode == 200 || response.statusCode == 204) {
            leadLists.removeIf([id](const LeadList &list) { return list.id == id; });
            selectedIds.removeIf([id](qint64 selected) { return selected == id; });
            totalCount.set(totalCount() - 1);
            ++deleted;
        }
    }
    if (selectedIds.isEmpty())
        isSelectionMode.set(false);
    isDeleting.set(false);
    co_return deleted > 0;
}

// ---- LeadListDetailController --------------------------------------------

LeadListDetailController::LeadListDetailController(QObject *parent)
    : Controller(parent)
{
}

LeadListDetailController::~LeadListDetailController() = default;

QCoro::Task<void> LeadListDetailController::fetchLeadListDetail(qint64 id)
{
    if (isLoading())
        co_return;
    QPointer<LeadListDetailController> alive(this);
    m_listId = id;
    isLoading.set(true);
    errorMessage.set(QString());
    const ApiResponse response = co_await m_api.getRequest(ApiPath::getLeadListById(id), true);
    if (!alive)
        co_return;
    if (response.isTransportError()) {
        errorMessage.set(u"Error loading lead list details: "_s + response.transportError);
    } else if (response.statusCode == 200) {
        try {
            const auto body = platform::json::parseObject(response.body);
            if (!body)
                throw std::invalid_argument("the answer is not a JSON object");
            leadListDetail.set(LeadListDetail::fromJson(*body));
        } catch (const std::exception &error) {
            errorMessage.set(u"Error loading lead list details: "_s + QString::fromUtf8(error.what()));
        }
    } else if (!platform::json::parseObject(response.body) && !response.body.trimmed().isEmpty()) {
        errorMessage.set(u"Error loading lead list details: the answer is not JSON"_s);
    } else {
        errorMessage.set(lead_json::detailText(response.body).value_or(u"Failed to load lead list details"_s));
    }
    isLoading.set(false);
}

void LeadListDetailController::onSearchChanged(const QString &text)
{
    searchText.set(text);
}

QList<ListRecord> LeadListDetailController::filteredRecords() const
{
    if (!leadListDetail())
        return {};
    const QList<ListRecord> &records = leadListDetail()->listRecords;
    const QString term = searchText().toLower().trimmed();
    if (term.isEmpty())
        return records;
    QList<ListRecord> matches;
    for (const ListRecord &record : records) {
        if (!record.recordData)
            continue;
        const RecordData &data = *record.recordData;
        for (const auto *field : {&data.name, &data.lastName, &data.email, &data.phone, &data.companyName}) {
            if (field->value_or(QString()).toLower().contains(term)) {
                matches.append(record);
                break;
            }
        }
    }
    return matches;
}
