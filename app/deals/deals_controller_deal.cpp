// DealsController: the open deal, its log and assignments, creating and
// updating deals, and the shared form.

#include "app/deals/deals_controller.h"

#include "app/deals/deal_options.h"

#include "app/leads/lead_json.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/json/json_read.h"
#include "platform/log/logger.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// ---- The open deal -----------------------------------------------------

QCoro::Task<std::optional<DealDetailModel>> DealsController::fetchDealDetail(qint64 id)
{
    // A load asked while another runs (the reload after a save, another
    // deal) replaces it: the newest answer is the one shown.
    QPointer<DealsController> alive(this);
    // The ticket marks this load as the newest one; a later begin for another deal or a reload
    // makes it stale, which isCurrent tells after the await.
    const NewestLoad::Ticket load = m_detailLoads.begin(isLoadingDetail);
    errorMessage.set(QString());
    const ApiResponse response = co_await m_dealService.getDealById(id);
    // The controller may be gone by now, or a newer load may have started. A stale answer writes
    // no field and leaves the busy flag to the load that replaced it.
    if (!alive || !m_detailLoads.isCurrent(load))
        co_return std::nullopt;
    std::optional<DealDetailModel> loaded;
    std::optional<QString> failure;
    if (response.statusCode == 200) {
        try {
            loaded = DealDetailModel::fromBody(response.body);
        } catch (const std::exception &error) {
            // The body was a 200 but does not read as a deal, so the deal may well exist: both the
            // message and the load failure are set, and loaded stays empty.
            errorMessage.set(QString::fromUtf8(error.what()));
            failure = errorMessage();
        }
    } else if (response.isTransportError()) {
        errorMessage.set(response.transportError);
        failure = responseFailureReason(response);
    } else {
        errorMessage.set(lead_json::detailText(response.body).value_or(u"Deal not found"_s));
        // A 404 says the deal does not exist, which is an answer and not a failed load:
        // errorMessage is set but detailLoadFailure stays empty. A 500 sets both.
        if (response.statusCode != 404)
            failure = responseFailureReason(response);
    }
    // Set before dealDetail, so whoever reacts to the detail changing already finds the outcome of
    // the same load. A failed load also empties a detail held from before.
    detailLoadFailure.set(failure);
    dealDetail.set(loaded);
    m_detailLoads.finish(load, isLoadingDetail);
    co_return loaded;
}

// Starts both loads without awaiting them, so the caller learns no outcome; that ends in
// dealDetail, dealLogs and their failure fields. With no current deal the comparison fails for
// every id and nothing is loaded.
void DealsController::reloadShownDeal(qint64 dealId)
{
    if (currentDealId() != dealId)
        return;
    fetchDealDetail(dealId);
    fetchDealLogs(dealId);
}

// Works like fetchDealDetail with its own tickets, so a log load and a detail load never supersede
// each other. A failed load changes only logsError and keeps the log entries read before.
QCoro::Task<void> DealsController::fetchDealLogs(qint64 id)
{
    QPointer<DealsController> alive(this);
    const NewestLoad::Ticket load = m_logLoads.begin(isLoadingLogs);
    logsError.set(QString());
    const ApiResponse response = co_await m_dealService.getDealLogs(id);
    if (!alive || !m_logLoads.isCurrent(load))
        co_return;
    // Written only once the answer is known to be the newest, so that the id and logsError belong
    // to the same load; logsFailureOf depends on that pairing.
    m_logsDealId = id;
    if (response.statusCode == 200) {
        try {
            dealLogs.set(DealLogsResponse::fromBody(response.body));
        } catch (const std::exception &error) {
            logsError.set(QString::fromUtf8(error.what()));
        }
    } else if (response.isTransportError()) {
        logsError.set(response.transportError);
    } else {
        logsError.set(lead_json::detailText(response.body).value_or(u"Failed to load deal logs"_s));
    }
    m_logLoads.finish(load, isLoadingLogs);
}

// Guards a page against another deal's error: when the newest log load was for deal 7 and failed,
// asking for deal 8 gives none. Before the first answer m_logsDealId is empty and matches no id.
std::optional<QString> DealsController::logsFailureOf(qint64 dealId) const
{
    if (isLoadingLogs() || logsError().isEmpty() || m_logsDealId != dealId)
        return std::nullopt;
    return logsError();
}

QCoro::Task<bool> DealsController::addCustomDealLog(qint64 dealId, QString message)
{
    QPointer<DealsController> alive(this);
    const ApiResponse response = co_await m_dealService.addCustomLog(dealId, message);
    if (!alive)
        co_return false;
    if (response.statusCode == 200 || response.statusCode == 201) {
        // Awaited, so the reload has ended before the caller sees true. The entry is stored by
        // then, so a reload that fails does not turn the result to false; it shows in logsError.
        // No member is touched afterwards, so no second alive check is needed.
        co_await fetchDealLogs(dealId);
        co_return true;
    }
    QString text;
    if (response.isTransportError())
        text = response.transportError;
    else
        text = lead_json::detailText(response.body).value_or(u"Failed to add custom log"_s);
    customSnackBar(text, ToastType::failed);
    co_return false;
}

QCoro::Task<bool> DealsController::bulkAssignToPartners(QList<qint64> partnerIds,
                                                        std::optional<QList<qint64>> specificDealIds)
{
    // A given list replaces the selection even when it is empty, in which case nothing is sent and
    // errorMessage stays as it was. The ids are copied here, so changing the selection during the
    // request does not alter it.
    const QList<qint64> dealIds = specificDealIds.value_or(selectedDealIds());
    if (dealIds.isEmpty())
        co_return false;
    QPointer<DealsController> alive(this);
    const ApiResponse response = co_await m_dealService.bulkAssignPartners(dealIds, partnerIds);
    if (!alive)
        co_return false;
    if (response.statusCode == 200 || response.statusCode == 201) {
        errorMessage.set(QString());
        co_return true;
    }
    if (response.isTransportError())
        errorMessage.set(response.transportError);
    else
        errorMessage.set(lead_json::detailText(response.body).value_or(u"Failed to assign partners"_s));
    co_return false;
}

QCoro::Task<ActionResult> DealsController::assignContactToDeal(qint64 contactId, qint64 dealId)
{
    // No member is used after this await, so the result needs no alive check. The reason for a
    // failure travels in the result, not in errorMessage.
    const ApiResponse response = co_await m_dealService.assignContact(contactId, dealId);
    co_return ActionResult::of(response);
}

QCoro::Task<ActionResult> DealsController::assignCompanyToDeal(qint64 companyId, qint64 dealId)
{
    const ApiResponse response = co_await m_dealService.assignCompany(companyId, dealId);
    co_return ActionResult::of(response);
}

// ---- Changes -----------------------------------------------------------

QCoro::Task<bool> DealsController::createDeal(platform::OrderedJsonObject body)
{
    // A second create while one runs would store the deal twice. It is refused without touching
    // errorMessage.
    if (isCreating())
        co_return false;
    QPointer<DealsController> alive(this);
    isCreating.set(true);
    // Lowers the busy flag on the way out. It reaches into the controller, so the exits taken when
    // the controller is gone return false directly instead of calling it.
    auto finish = [&](bool ok) {
        isCreating.set(false);
        return ok;
    };
    // New tags have no id until they exist, and getSelectedTagIds finds only names in the
    // catalogue, so this must come before the body gets its tags.
    auto creatingTags = ensureTagsCreated();
    const ActionResult tagsReady = co_await creatingTags;
    if (!alive)
        co_return false;
    if (!tagsReady.ok()) {
        errorMessage.set(u"Create deal error: "_s
                         + (tagsReady.failure().isEmpty() ? u"the new tags could not be created"_s : tagsReady.failure()));
        co_return finish(false);
    }
    // getSelectedTagIds throws on a tag whose id is not an integer. The create then stops before
    // any deal is sent, rather than storing it without that tag.
    try {
        QJsonArray tagIds;
        for (qint64 id : getSelectedTagIds())
            tagIds.append(id);
        // The array goes in even when no tag is chosen, so the body then carries an empty list
        // rather than lacking the key.
        body.insert(u"tags", tagIds);
    } catch (const std::exception &error) {
        errorMessage.set(u"Create deal error: "_s + QString::fromUtf8(error.what()));
        co_return finish(false);
    }
    const ApiResponse response = co_await m_dealService.createDeal(body);
    if (!alive)
        co_return false;
    if (response.statusCode == 200 || response.statusCode == 201) {
        // The deal is stored whatever its answer looks like, so the tags are cleared before the
        // body is read. The other form fields are left as they are; clearForm empties those.
        resetTags();
        try {
            // fromBody throws before anything is inserted, so the total rises only together with a
            // new row, for example from 41 to 42.
            deals.insert(0, DealModel::fromBody(response.body));
            totalDeals.set(totalDeals() + 1);
        } catch (const std::exception &) {
            // Stored, but the answer does not read: the list is read again.
            if (m_dealsAsked)
                fetchDeals(true);
        }
        // Also reached when the answer could not be read: the deal exists, and false would suggest
        // to the user that it has to be saved again.
        co_return finish(true);
    }
    if (response.isTransportError())
        errorMessage.set(u"Create deal error: "_s + response.transportError);
    else
        errorMessage.set(u"Failed to create deal (%1)"_s.arg(response.statusCode));
    co_return finish(false);
}

QCoro::Task<ActionResult> DealsController::updateDeal(qint64 id, edit_body::EditBody body)
{
    // A change asked while another is saved is refused without a reason of its own.
    if (isUpdating())
        co_return ActionResult::failed(QString());
    // Raised before the request is made and lowered by finishUpdate. changeDealChoice shares the
    // flag, so one change of either kind runs at a time.
    isUpdating.set(true);
    auto request = m_dealService.updateDeal(id, std::move(body));
    co_return co_await finishUpdate(std::move(request));
}

QCoro::Task<ActionResult> DealsController::changeDealChoice(qint64 id, DealField choice, QString value)
{
    if (isUpdating())
        co_return ActionResult::failed(QString());
    isUpdating.set(true);
    auto request = m_dealService.changeDealChoice(id, choice, std::move(value));
    co_return co_await finishUpdate(std::move(request));
}

// The common end of both kinds of update. The caller must have raised isUpdating; it is lowered
// here on every path on which the controller still lives.
QCoro::Task<ActionResult> DealsController::finishUpdate(QCoro::Task<ApiResponse> request)
{
    QPointer<DealsController> alive(this);
    const ApiResponse response = co_await request;
    if (!alive)
        co_return ActionResult::failed(QString());
    bool ok = false;
    // Only a 200 counts, since its body replaces the listed deal. A 204, for instance, ends as
    // "Failed to update deal (204)".
    if (response.statusCode == 200) {
        try {
            replaceDeal(DealModel::fromBody(response.body));
            ok = true;
        } catch (const std::exception &error) {
            errorMessage.set(u"Update deal error: "_s + QString::fromUtf8(error.what()));
        }
    } else if (response.isTransportError()) {
        errorMessage.set(u"Update deal error: "_s + response.transportError);
    } else {
        errorMessage.set(u"Failed to update deal (%1)"_s.arg(response.statusCode));
    }
    isUpdating.set(false);
    // Each path that leaves ok false has just set errorMessage, so the result carries the reason
    // for this very request.
    co_return ok ? ActionResult::done() : ActionResult::failed(errorMessage());
}

// ---- The shared form ---------------------------------------------------

std::optional<DealModel> DealsController::getDealById(qint64 id) const
{
    // Searches only the rows the list holds now; a deal on a page not loaded gives none, and the
    // caller has to read it another way. The result is a copy, so changing it does not touch the
    // list.
    for (const DealModel &deal : deals())
        if (deal.id == id)
            return deal;
    return std::nullopt;
}

// Without a matching row the form keeps what it held; it is not cleared.
void DealsController::prefillById(qint64 id)
{
    if (const auto deal = getDealById(id))
        hydrateFormFromModel(*deal);
}

namespace {

std::optional<QString> noneIfEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

// The form holds the texts the pickers show, not the stored values, so each option is translated
// through its list as it stands at this moment. Contacts and tags are not written here; whoever
// needs them empty calls clearForm first.
void DealsController::hydrateFormFromModel(const DealModel &deal)
{
    dealNameController.set(deal.dealName);
    dealAmountController.set(deal.dealAmount ? QString::number(*deal.dealAmount) : QString());
    closedDateController.set(formatDate(deal.closedDate));
    selectedPipeline.set(deal.pipeline.isEmpty() ? std::nullopt : noneIfEmpty(deal_options::shownFor(deal.pipeline, pipelines())));
    selectedStatus.set(deal.status ? noneIfEmpty(*deal.status) : std::nullopt);
    // An owner with an empty name becomes an empty choice rather than none. The add-deal page
    // treats both as nothing chosen.
    selectedDealOwner.set(deal.partnersData ? std::optional<QString>(deal.partnersData->userName) : std::nullopt);
    selectedDealType.set(deal.type.isEmpty() ? std::nullopt : noneIfEmpty(deal_options::shownFor(deal.type, dealTypes())));
    selectedPriority.set(deal.priority.isEmpty() ? std::nullopt : noneIfEmpty(deal_options::shownFor(deal.priority, priorities())));
    selectedReferralSource.set(deal.referralSource.isEmpty() ? std::nullopt
                                                             : noneIfEmpty(deal_options::shownFor(deal.referralSource, referralSources())));
    selectedDealStage.set(deal.dealStage.isEmpty() ? std::nullopt : noneIfEmpty(deal_options::shownFor(deal.dealStage, dealStages())));
    // The deal's own company, not its partner's business.
    selectedCompany.set(deal.companyData ? noneIfEmpty(deal.companyData->companyName) : std::nullopt);
}

// Copies the fields the form reads into a temporary list model, so both sources of a deal share
// one mapping. The temporary never enters the deal list. A form field added to
// hydrateFormFromModel must be copied here as well.
void DealsController::hydrateFormFromDetail(const DealDetailModel &deal)
{
    DealModel listed;
    listed.id = deal.id;
    listed.dealName = deal.dealName;
    listed.dealAmount = deal.dealAmount;
    listed.closedDate = deal.closedDate.value_or(QString());
    listed.pipeline = deal.pipeline;
    listed.status = deal.status;
    if (deal.partnersData)
        listed.partnersData = DealModel::PartnerData{deal.partnersData->id, deal.partnersData->businessName,
                                                     deal.partnersData->userName, deal.partnersData->email};
    listed.type = deal.type;
    listed.priority = deal.priority;
    listed.referralSource = deal.referralSource;
    listed.dealStage = deal.dealStage;
    if (deal.companyData) {
        DealModel::CompanyData company;
        company.id = deal.companyData->id;
        company.companyName = deal.companyData->companyName;
        listed.companyData = company;
    }
    hydrateFormFromModel(listed);
}

void DealsController::clearForm()
{
    dealNameController.set(QString());
    dealAmountController.set(QString());
    closedDateController.set(QString());
    selectedPipeline.set(std::nullopt);
    selectedStatus.set(std::nullopt);
    selectedDealOwner.set(std::nullopt);
    selectedDealType.set(std::nullopt);
    selectedPriority.set(std::nullopt);
    selectedReferralSource.set(std::nullopt);
    selectedDealStage.set(std::nullopt);
    selectedCompany.set(std::nullopt);
    // Contacts and tags are the two parts that filling the form from a deal does not overwrite, so
    // without these last steps they would carry over to the next deal.
    selectedContacts.clear();
    resetTags();
}
