/*
 * Loads the signed-in user's own deals page by page and keeps the list, the selection and the
 * total up to date. A search change goes through a debounce timer, which returns to page 1 and
 * fetches; listAddress() then builds the query or refuses when the owner or partner is not known.
 * Loads share `m_loads`, which beginPageLoad() and endPageLoad() use around each request. Requests
 * are awaited, so a guarded pointer is tested before members are used again.
 */
#include "app/deals/my_deals_controller.h"

#include "app/core/api_path.h"
#include "app/core/paged_deletes.h"
#include "app/core/session_cache.h"
#include "app/deals/deal_page_steps.h"
#include "app/leads/lead_scope.h"
#include "platform/url/query.h"
#include "platform/clock/debounce.h"

#include <QPointer>

using namespace Qt::StringLiterals;

MyDealsController::MyDealsController(QObject *parent)
    : SearchedListController(parent)
{
    // Runs once the typing pauses. The page goes back to 1 and `hasMore` to true before the fetch,
    // since both belonged to the previous search.
    platform::makeDebounce(m_searchDebounce, kSearchDebounceMs, [this] {
        m_loads.setPage(1);
        hasMore.set(true);
        fetchMyDeals();
    });
}

MyDealsController::~MyDealsController() = default;

void MyDealsController::onInit()
{
    // Watching the value means that any change to the search text starts the timer, not just one
    // made through onSearchChanged().
    searchText.watch(this, [this] { m_searchDebounce.start(); });
}

std::optional<QString> MyDealsController::listAddress(int page) const
{
    // A name made of blanks counts as no name. An empty result makes the caller refuse the load.
    const QString owner = SessionCache::userName.trimmed();
    if (owner.isEmpty())
        return std::nullopt;
    QString address = ApiPath::getDeals()
        + u"?ordering=-createdAt&page=%1&page_size=%2"_s.arg(QString::number(page), QString::number(pageSize()))
        + u"&deal_owner="_s + platform::url::componentEncode(owner);
    // Partners get a further filter. Without a known id there is no address, because leaving the
    // filter out would widen the list.
    if (LeadScope::isPartner()) {
        const auto partner = LeadScope::partnerId();
        if (!partner)
            return std::nullopt;
        address += u"&partner_id=%1"_s.arg(*partner);
    }
    // The search text is encoded, so "a&b" travels as "a%26b" and does not start a new parameter.
    if (!searchText().isEmpty())
        address += u"&search="_s + platform::url::componentEncode(searchText());
    return address;
}

QCoro::Task<void> MyDealsController::fetchMyDeals(bool loadMore, bool force)
{
    QPointer<MyDealsController> alive(this);
    const PagedRows<DealModel> tab = pagedRows(deals, totalCount);
    // The address of page 1 names the list being asked for, whatever page is loaded; it is empty
    // when no address can be built. An empty result from this call means that no load is to start.
    const auto started = beginPageLoad(m_loads, tab, loadMore, listAddress(1).value_or(QString()), force);
    if (!started)
        co_return;
    const PagedLoads::Load load = *started;
    // The page is read only after the load has begun, so that the request matches the page
    // `m_loads` then holds.
    const auto address = listAddress(m_loads.page());
    if (!address) {
        // Never the whole deal list in place of the user's own.
        refuseLoad(m_loads, tab, load, loadMore, u"Error loading my deals: the signed-in user is not known"_s);
        co_return;
    }
    const ApiResponse response = co_await m_api.getRequest(*address, true);
    if (!alive)
        co_return;
    endPageLoad<DealResponse>(m_loads, tab, load, loadMore, response, u"my deals"_s);
}

QCoro::Task<void> MyDealsController::goToPage(int page)
{
    if (page <= 0)
        co_return;
    // The list, the selection and the page are made ready first, because fetchMyDeals() takes its
    // page from `m_loads`.
    readyExactPage(deals, selectedDealIds, m_loads, hasMore, page);
    co_await fetchMyDeals(true);
}

void MyDealsController::onSearchChanged(const QString &text)
{
    searchText.set(text);
}

void MyDealsController::toggleDealSelection(qint64 id)
{
    toggleSelected(selectedDealIds, id);
}

void MyDealsController::clearSelection()
{
    selectedDealIds.clear();
}

QCoro::Task<ActionResult> MyDealsController::deleteSelectedDeals()
{
    auto deleting = deleteSelectedRows<DealModel>(this, {deals, selectedDealIds, totalCount, isDeleting},
                                                  [this](qint64 id) { return m_dealService.deleteDeal(id); });
    co_return co_await deleting;
}

QCoro::Task<ActionResult> MyDealsController::changeDealChoice(qint64 id, DealField choice, QString value)
{
    QPointer<MyDealsController> alive(this);
    auto request = m_dealService.changeDealChoice(id, choice, std::move(value));
    const ApiResponse response = co_await request;
    // With the controller gone the failure carries no reason, and the list is not touched.
    if (!alive)
        co_return ActionResult::failed(QString());
    if (response.statusCode != 200)
        co_return ActionResult::failed(responseFailureReason(response));
    try {
        const DealModel updated = DealModel::fromBody(response.body);
        QList<DealModel> rows = deals();
        for (DealModel &row : rows) {
            if (row.id == id) {
                // The row keeps its place and takes all values from the answer, not only the
                // changed one.
                row = updated;
                deals.assignAll(std::move(rows));
                // Leaving the loop here is required: `rows` has just been moved away and must not
                // be walked further.
                break;
            }
        }
        // A deal that is not among the loaded rows still counts as changed, since the request
        // itself succeeded.
        co_return ActionResult::done();
    } catch (const std::exception &) {
        // Reached when the answer had status 200 but its body could not be read as a deal; the
        // list stays as it was.
        co_return ActionResult::failed(responseFailureReason(response, true));
    }
}
