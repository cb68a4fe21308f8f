/*
 * Loads one campaign's record, recipients summary and recipients list, and keeps what came back
 * and why a load failed. The loads run side by side once the id is set, by onInit() from the route
 * or by a caller through setCampaignId(). They share m_campaignId and errorMessage, but each has
 * its own loading flag and its own counter that tells a newer request from an older one. After a
 * load's await it checks that the controller still exists, then that its request is still the
 * newest, and then publishes the answer.
 */
#include "app/campaigns/campaign_detail_controller.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QPointer>

#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The error text of a failed answer, or empty when it is a 200.
QString detailFailure(const ApiResponse &response)
{
    // A transport error is looked at first and gives its own text. Any status other than exactly
    // 200, such as 204 or 404, gives the same generic text.
    if (response.isTransportError())
        return response.transportError;
    if (response.statusCode != 200)
        return u"Server error"_s;
    return {};
}

} // namespace

CampaignDetailController::CampaignDetailController(QObject *parent)
    : Controller(parent)
{
}

CampaignDetailController::~CampaignDetailController() = default;

// The registered controller goes first. Otherwise findOrPut() would hand back the old one, whose
// id is fixed, and setCampaignId() with another id would throw.
CampaignDetailController &CampaignDetailController::replaceRegistered()
{
    auto &locator = platform::Locator::instance();
    locator.remove<CampaignDetailController>();
    return locator.findOrPut<CampaignDetailController>([] { return std::make_unique<CampaignDetailController>(); });
}

// Giving the same id again is accepted. As the id can't change to another one, two overlapping
// loads differ in age but not in campaign.
void CampaignDetailController::setCampaignId(qint64 id)
{
    if (m_campaignId && *m_campaignId != id)
        throw std::logic_error("The campaign id is set already");
    m_campaignId = id;
}

void CampaignDetailController::onInit()
{
    // Without a router or an "id" argument nothing is loaded here, so whoever sets the id must
    // also start the loads.
    auto *router = platform::Router::instance();
    const QVariantMap arguments = router ? router->arguments() : QVariantMap();
    if (!arguments.contains(u"id"_s))
        return; // the desktop profile sets the id itself
    const std::optional<qint64> id = campaigns::idArgument(arguments.value(u"id"_s));
    if (!id) {
        errorMessage.set(u"No campaign selected"_s);
        return;
    }
    setCampaignId(*id);
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    fetchAll();
}

QCoro::Task<void> CampaignDetailController::fetchAll()
{
    if (!m_campaignId) {
        errorMessage.set(u"No campaign selected"_s);
        co_return;
    }
    errorMessage.set(QString());
    // The three tasks are made before the first await, so their requests are under way together;
    // awaiting each call directly would run them one after another. No member is used after the
    // awaits, so this method needs no check that the controller still exists.
    QCoro::Task<void> detail = fetchDetail();
    QCoro::Task<void> counters = fetchSummary();
    QCoro::Task<void> rows = fetchRecipients();
    co_await detail;
    co_await counters;
    co_await rows;
}

QCoro::Task<void> CampaignDetailController::fetchDetail()
{
    if (!m_campaignId)
        co_return;
    const NewestLoad::Ticket ticket = m_detailLoads.begin(isLoadingDetail);
    const qint64 id = *m_campaignId;
    // The controller may be deleted while the answer is on its way. The pointer then reads null,
    // and no member may be touched after that.
    const QPointer<CampaignDetailController> alive(this);
    const ApiResponse response = co_await m_service.details(id);
    if (!alive)
        co_return;
    // An outdated answer closes its own ticket and changes neither the record nor the failure.
    if (!m_detailLoads.isCurrent(ticket)) {
        m_detailLoads.finish(ticket, isLoadingDetail);
        co_return;
    }
    QString failure = detailFailure(response);
    bool unreadable = false;
    if (failure.isEmpty()) {
        const auto body = platform::json::parseObject(response.body);
        // A 200 with a body that can't be read becomes a failure here, and `unreadable` hands that
        // on to the failure reason. As fromJson() throws before set() is reached, the record
        // loaded earlier stays in place.
        try {
            if (!body)
                throw std::invalid_argument("The campaign answer is not a JSON object");
            campaign.set(Campaign::fromJson(StoredRecord::fromAnswer(*body)));
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
            unreadable = true;
        }
    }
    if (!failure.isEmpty())
        errorMessage.set(failure);
    // The outcomes differ by status: 200 stores the record and clears the failure, 500 keeps the
    // old record and sets a reason, 404 drops the record and sets no reason. errorMessage gets its
    // text for a 404 too.
    if (response.statusCode == 404)
        campaign.set(std::nullopt);
    campaignFailure.set(failure.isEmpty() || response.statusCode == 404
                            ? std::nullopt
                            : std::optional<QString>(responseFailureReason(response, unreadable)));
    m_detailLoads.finish(ticket, isLoadingDetail);
}

// Follows the steps of fetchDetail(), except that a 404 counts as a failure like any other status.
// A failed load leaves the previous counters in `summary`, so readers must look at summaryFailure
// first.
QCoro::Task<void> CampaignDetailController::fetchSummary()
{
    if (!m_campaignId)
        co_return;
    const NewestLoad::Ticket ticket = m_summaryLoads.begin(isLoadingSummary);
    const qint64 id = *m_campaignId;
    const QPointer<CampaignDetailController> alive(this);
    const ApiResponse response = co_await m_service.recipientsSummary(id);
    if (!alive)
        co_return;
    if (!m_summaryLoads.isCurrent(ticket)) {
        m_summaryLoads.finish(ticket, isLoadingSummary);
        co_return;
    }
    QString failure = detailFailure(response);
    bool unreadable = false;
    if (failure.isEmpty()) {
        try {
            summary.set(CampaignSummary::fromBody(response.body));
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
            unreadable = true;
        }
    }
    if (!failure.isEmpty())
        errorMessage.set(failure);
    summaryFailure.set(failure.isEmpty() ? std::nullopt
                                         : std::optional<QString>(responseFailureReason(response, unreadable)));
    m_summaryLoads.finish(ticket, isLoadingSummary);
}

QCoro::Task<void> CampaignDetailController::fetchRecipients()
{
    if (!m_campaignId)
        co_return;
    // Starting a first page also outdates a next page still on its way, so its rows can't land in
    // the list emptied below.
    const PagedLoads::Load load = m_recipientLoads.beginFirstPage();
    isLoadingRecipients.set(true);
    hasMoreRecipients.set(true);
    // The rows go before the request is sent, so a failed first page leaves an empty list, not the
    // old rows.
    recipients.clear();
    const qint64 id = *m_campaignId;
    const CampaignService::Query query{{u"page"_s, u"1"_s}, {u"page_size"_s, QString::number(kRecipientsPageSize)}};
    const QPointer<CampaignDetailController> alive(this);
    const ApiResponse response = co_await m_service.recipients(id, query);
    if (!alive)
        co_return;
    if (!m_recipientLoads.isCurrent(load)) {
        // finish() decides whether the flag may drop, as a newer first page may still be loading.
        if (m_recipientLoads.finish(load))
            isLoadingRecipients.set(false);
        co_return;
    }
    QString failure = detailFailure(response);
    if (failure.isEmpty()) {
        try {
            const CampaignRecipientsResponse page = CampaignRecipientsResponse::fromBody(response.body);
            recipients.assignAll(page.results);
            // A full page or a next link means more rows may follow. With a page size of 20, 7
            // rows and no link end the list, while 20 rows without a link still allow another
            // request.
            hasMoreRecipients.set(page.results.size() == kRecipientsPageSize || (page.next && !page.next->isEmpty()));
            recipientsFailure.set(std::nullopt);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
            recipientsFailure.set(responseFailureReason(response, true));
        }
    } else {
        recipientsFailure.set(responseFailureReason(response));
    }
    if (!failure.isEmpty()) {
        errorMessage.set(failure);
        // No next page follows a first page that failed.
        hasMoreRecipients.set(false);
    }
    if (m_recipientLoads.finish(load))
        isLoadingRecipients.set(false);
}

QCoro::Task<void> CampaignDetailController::loadMoreRecipients()
{
    // A call made during a load is dropped, not queued, so the same page isn't asked for twice.
    if (!m_campaignId || !hasMoreRecipients() || isLoadingRecipients() || isLoadingMoreRecipients())
        co_return;
    // This must come before the query is built, because it moves page() on: after page 1 the query
    // asks for page 2.
    const PagedLoads::Load load = m_recipientLoads.beginNextPage();
    isLoadingMoreRecipients.set(true);
    const qint64 id = *m_campaignId;
    const CampaignService::Query query{{u"page"_s, QString::number(m_recipientLoads.page())},
                                       {u"page_size"_s, QString::number(kRecipientsPageSize)}};
    const QPointer<CampaignDetailController> alive(this);
    const ApiResponse response = co_await m_service.recipients(id, query);
    if (!alive)
        co_return;
    // A first page asked for since then owns the list.
    if (m_recipientLoads.isCurrent(load)) {
        QString failure = detailFailure(response);
        if (failure.isEmpty()) {
            try {
                const CampaignRecipientsResponse answer = CampaignRecipientsResponse::fromBody(response.body);
                recipients.addAll(answer.results);
                hasMoreRecipients.set(answer.results.size() == kRecipientsPageSize
                                      || (answer.next && !answer.next->isEmpty()));
            } catch (const std::exception &e) {
                failure = QString::fromUtf8(e.what());
            }
        }
        if (!failure.isEmpty()) {
            // Takes the page number back, so the next call asks for the failed page again and no
            // rows are skipped. hasMoreRecipients stays true, which lets that call through, and
            // recipientsFailure is left alone because the rows already shown still stand.
            m_recipientLoads.rollBack(load);
            errorMessage.set(failure);
        }
    }
    if (m_recipientLoads.finish(load))
        isLoadingMoreRecipients.set(false);
}
