#include "app/leads/lead_list_controller.h"
#include "platform/clock/debounce.h"

#include "app/core/api_path.h"
#include "app/core/paged_deletes.h"
#include "app/leads/lead_json.h"
#include "app/leads/lead_page_loads.h"
#include "platform/json/json_read.h"
#include "platform/url/query.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// ---- LeadListController ---------------------------------------------------

LeadListController::LeadListController(QObject *parent)
    : Controller(parent)
{
    platform::makeDebounce(m_searchDebounce, kSearchDebounce, [this] {
        m_loads.setPage(1);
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

QString LeadListController::listAddress(int page) const
{
    QString address = ApiPath::getContactLists() + u"source_model="_s + kSourceModel
        + u"&ordering=-created_on&page=%1&page_size=%2"_s.arg(page).arg(kPageSize);
    if (!searchText().isEmpty())
        address += u"&search="_s + platform::url::componentEncode(searchText());
    return address;
}

QCoro::Task<void> LeadListController::fetchLeadLists(bool loadMore)
{
    QPointer<LeadListController> alive(this);
    const PagedRows<LeadList> tab{leadLists, totalCount, isLoading, isLoadingMore, hasMore, errorMessage, loadError};
    const auto load = beginPageLoad(m_loads, tab, loadMore, listAddress(1));
    if (!load)
        co_return;
    const ApiResponse response = co_await m_api.getRequest(listAddress(m_loads.page()), true);
    if (!alive)
        co_return;
    endPageLoad<LeadListResponse>(m_loads, tab, *load, loadMore, response, u"lead lists"_s);
}

void LeadListController::onSearchChanged(const QString &text)
{
    searchText.set(text);
}

void LeadListController::toggleListSelection(qint64 id)
{
    toggleSelected(selectedIds, id);
}

void LeadListController::clearSelection()
{
    endSelection(selectedIds, isSelectionMode);
}

QCoro::Task<bool> LeadListController::deleteSelectedLists()
{
    auto deleting = deleteSelectedRows<LeadList>(
        this, {leadLists, selectedIds, totalCount, isDeleting, &isSelectionMode},
        [this](qint64 id) { return m_api.deleteRequest(ApiPath::getLeadListById(id)); });
    co_return co_await deleting;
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
    std::optional<QString> failure;
    if (response.isTransportError()) {
        errorMessage.set(u"Error loading lead list details: "_s + response.transportError);
        failure = loadFailureReason(response);
    } else if (response.statusCode == 200) {
        try {
            const auto body = platform::json::parseObject(response.body);
            if (!body)
                throw std::invalid_argument("the answer is not a JSON object");
            leadListDetail.set(LeadListDetail::fromJson(*body));
        } catch (const std::exception &error) {
            errorMessage.set(u"Error loading lead list details: "_s + QString::fromUtf8(error.what()));
            failure = loadFailureReason(response, true);
        }
    } else if (!platform::json::parseObject(response.body) && !response.body.trimmed().isEmpty()) {
        errorMessage.set(u"Error loading lead list details: the answer is not JSON"_s);
        failure = loadFailureReason(response);
    } else {
        errorMessage.set(lead_json::detailText(response.body).value_or(u"Failed to load lead list details"_s));
        failure = loadFailureReason(response);
    }
    loadError.set(failure);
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
