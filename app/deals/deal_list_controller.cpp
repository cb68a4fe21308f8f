/*
 * Pages and searches the saved deal lists, runs the deal filter, and loads the details of one
 * saved list. The filter's choices are held here, but its results go to DealsController: the
 * chosen fields become chips, then a query string, and the answer replaces or extends the deals
 * shown there. Saved lists, owner names and filtered pages each have their own load state, so a
 * newer request of one kind doesn't void another kind. The search text is shared by the saved
 * lists and the deal filter, and onInit has to run before typing triggers a search.
 */
#include "app/deals/deal_list_controller.h"

#include "app/core/api_path.h"
#include "app/core/paged_deletes.h"
#include "app/deals/deal_model.h"
#include "app/deals/deals_controller.h"
#include "app/leads/lead_json.h"
#include "app/leads/lead_list_controller.h"
#include "app/deals/deal_page_steps.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"
#include "platform/clock/debounce.h"

using namespace Qt::StringLiterals;
namespace plog = platform::log;

// Each change of the search text restarts the timer, so a burst of typing ends in one fetch after
// the last key. The page goes back to 1 first, because a page reached under the old text means
// nothing for the new one.
DealListController::DealListController(QObject *parent)
    : SearchedListController(parent)
{
    platform::makeDebounce(m_searchDebounce, kSearchDebounceMs, [this] {
        m_loads.setPage(1);
        hasMore.set(true);
        fetchDealLists();
    });
}

DealListController::~DealListController() = default;

// The option lists may be filled after this runs, so each of the five is watched and a change
// copies the labels again.
void DealListController::onInit()
{
    m_deals = platform::Locator::instance().tryFind<DealsController>();
    updateLocalLists();
    if (m_deals) {
        for (auto *list : {&m_deals->dealStages, &m_deals->priorities, &m_deals->pipelines, &m_deals->referralSources,
                           &m_deals->dealTypes})
            list->watch(this, [this] { updateLocalLists(); });
    }
    // A QCoro task starts running when it is called, so the owners load although nobody awaits it.
    // Its result is dropped here on purpose of the unused marker; a failure is only logged.
    [[maybe_unused]] auto owners = getDealOwner();
    searchText.watch(this, [this] { m_searchDebounce.start(); });
}

// When no controller is cached, the locator is asked again on each call, and what it finds is not
// stored. The result can still be null, so callers have to check it.
DealsController *DealListController::deals() const
{
    return m_deals ? m_deals.data() : platform::Locator::instance().tryFind<DealsController>();
}

// Copies only the labels; the matching values are looked up when a query is built. Without a
// DealsController the labels already held stay as they are.
void DealListController::updateLocalLists()
{
    DealsController *d = deals();
    if (!d)
        return;
    auto labelsOf = [](const QList<DropdownOptionModel> &options) {
        QList<QString> out;
        for (const DropdownOptionModel &option : options)
            out.append(option.label);
        return out;
    };
    stageLabels.assignAll(labelsOf(d->dealStages()));
    priorityLabels.assignAll(labelsOf(d->priorities()));
    pipelineLabels.assignAll(labelsOf(d->pipelines()));
    referralSourceLabels.assignAll(labelsOf(d->referralSources()));
    dealTypeLabels.assignAll(labelsOf(d->dealTypes()));
}

// ---- Saved lists -------------------------------------------------------

QString DealListController::listAddress(int page) const
{
    QString address = ApiPath::getContactLists() + u"source_model="_s + kSourceModel
        + u"&ordering=-created_on&page=%1&page_size=%2"_s.arg(QString::number(page), QString::number(pageSize()));
    // The text is encoded because the address is joined by hand: a raw "R&D" would end the search
    // at "R" and start another parameter.
    if (!searchText().isEmpty())
        address += u"&search="_s + platform::url::componentEncode(searchText());
    return address;
}

// The page is not chosen here: the loader calls listAddress with the page it wants, based on
// m_loads.
QCoro::Task<void> DealListController::fetchDealLists(bool loadMore, bool force)
{
    auto loading = loadPage<LeadListResponse>(this, m_api, m_loads, pagedRows(dealLists, totalCount), loadMore,
                                              [this](int page) { return listAddress(page); }, u"deal lists"_s, force);
    co_await loading;
}

// Pages count from 1, so zero and negative numbers are ignored. The fetch takes no page number; it
// learns the page through m_loads, which is why readyExactPage has to come first.
QCoro::Task<void> DealListController::goToPage(int page)
{
    if (page <= 0)
        co_return;
    readyExactPage(dealLists, selectedListIds, m_loads, hasMore, page);
    co_await fetchDealLists(true);
}

// Only stores the text. The watcher set in onInit starts the timer, so setting searchText directly
// has the same effect.
void DealListController::onSearchChanged(const QString &text)
{
    searchText.set(text);
}

void DealListController::toggleListSelection(qint64 id)
{
    toggleSelected(selectedListIds, id);
}

void DealListController::clearSelection()
{
    selectedListIds.clear();
}

// The shared routine works on the rows, the selection, the total and the busy flag; this class
// adds only the delete request for one id.
QCoro::Task<ActionResult> DealListController::deleteSelectedLists()
{
    auto deleting = deleteSelectedRows<LeadList>(
        this, {dealLists, selectedListIds, totalCount, isDeleting},
        [this](qint64 id) { return m_api.deleteRequest(ApiPath::getDealListById(id)); });
    co_return co_await deleting;
}

// The owner names the filter offers (no page shows them yet: the filter's
// values change only through its chips). A failure leaves the names read
// before and is handed back, never turned into an empty list.
QCoro::Task<ActionResult> DealListController::getDealOwner()
{
    // The controller may be destroyed while the request is out. After the await this pointer is
    // tested before m_ownersLoad, since that member is gone along with the object.
    QPointer<DealListController> alive(this);
    const NewestLoad::Ticket load = m_ownersLoad.begin();
    const ApiResponse response = co_await m_api.getRequest(ApiPath::createTeam(), true);
    // A newer load owns the owners now.
    if (!alive || !m_ownersLoad.finish(load))
        co_return ActionResult::failed(QString());
    const auto body = platform::json::parseObject(response.body);
    // Covers both a failed status and a 200 whose body is not a JSON object; the flag passed below
    // tells the two apart when the reason is worded.
    if (response.statusCode != 200 || !body) {
        const QString reason = responseFailureReason(response, response.statusCode == 200);
        plog::debug(u"getDealOwner error: ", reason);
        co_return ActionResult::failed(reason);
    }
    // Names are collected aside and assigned in one go after the loop, so a bad entry halfway
    // leaves the earlier options whole.
    QList<QString> owners;
    for (const QJsonValue &result : body->value(u"results").toArray()) {
        const QJsonValue user = result.toObject().value(u"user");
        if (!user.isObject()) {
            plog::debug(u"getDealOwner error: ", u"a partner without user"_s);
            co_return ActionResult::failed(u"A partner in the answer has no user."_s);
        }
        // A user without a name still gets an entry, as an empty string, and does not fail the
        // load.
        owners.append(platform::json::toText(user.toObject().value(u"name")).value_or(QString()));
    }
    dealOwnerOptions.assignAll(owners);
    co_return ActionResult::done();
}

// ---- The deal filter ---------------------------------------------------

namespace {

// Case is ignored and the first match wins, so "high" finds an option labelled "High". A label
// without a match is passed on unchanged.
QString mapByLabel(const QString &label, const QList<DropdownOptionModel> &options)
{
    for (const DropdownOptionModel &option : options)
        if (option.label.toLower() == label.toLower())
            return option.value;
    return label;
}

// Works without the dropdown options and, unlike mapByLabel, compares case exactly: "new business"
// is passed on as it is.
QString typeValue(const QString &label)
{
    if (label == u"New Business")
        return u"NEW_BUSINESS"_s;
    if (label == u"Existing Business")
        return u"EXISTING_BUSINESS"_s;
    return label;
}

// The id sent to the server sits in the nested "user" record, not at the top of the entry. An
// entry without that record throws, which applyDealFilter catches while building the address.
QString userId(const QVariantMap &entry)
{
    const QVariant user = entry.value(u"user"_s);
    if (user.typeId() != QMetaType::QVariantMap)
        throw std::invalid_argument("a chosen user has no user record");
    return user.toMap().value(u"id"_s).toString();
}

} // namespace

// Without a DealsController the label itself is sent. The three mappings below fall back the same
// way.
QString DealListController::mapPipelineToValue(const QString &label) const
{
    return deals() ? mapByLabel(label, deals()->pipelines()) : label;
}

QString DealListController::mapPriorityToValue(const QString &label) const
{
    return deals() ? mapByLabel(label, deals()->priorities()) : label;
}

QString DealListController::mapDealStageToValue(const QString &label) const
{
    return deals() ? mapByLabel(label, deals()->dealStages()) : label;
}

QString DealListController::mapReferralSourceToValue(const QString &label) const
{
    return deals() ? mapByLabel(label, deals()->referralSources()) : label;
}

// Rebuilds the chips from the chosen fields each time, so they can't drift from them. The first
// text of a chip is the key removeAppliedFilter branches on, so both have to change together. The
// last one names the entry to drop from a list; it stays empty for fields with a single value.
void DealListController::calculateAppliedFilters()
{
    QList<AppliedFilter> chips;
    if (const QString tags = tagFilterController().trimmed(); !tags.isEmpty())
        chips.append({u"tags"_s, tags, {}});
    if (!selectedPriority().isEmpty())
        chips.append({u"priority"_s, selectedPriority(), {}});
    for (const QString &stage : selectedStages())
        chips.append({u"stage"_s, stage, stage});
    if (!selectedDealType().isEmpty())
        chips.append({u"type"_s, selectedDealType(), {}});
    if (!selectedPipeline().isEmpty())
        chips.append({u"pipeline"_s, selectedPipeline(), {}});
    for (const QString &owner : selectedDealOwners())
        chips.append({u"owner"_s, owner, owner});
    for (const QString &source : selectedReferralSources())
        chips.append({u"referral"_s, source, source});
    // Both ends share one chip, and an open end is left blank: only an end date of 2030-05-31
    // reads " - 2030-05-31".
    if (closedDateFrom() || closedDateTo()) {
        const auto day = [](const std::optional<QDate> &date) {
            return date ? date->toString(u"yyyy-MM-dd"_s) : QString();
        };
        chips.append({u"date"_s, day(closedDateFrom()) + u" - "_s + day(closedDateTo()), {}});
    }
    // The full range counts as no filter. Raising the minimum to 500 is enough for a chip, which
    // then shows 500 and the ceiling.
    if (minAmount() > 0 || maxAmount() < kAmountCeiling)
        chips.append({u"amount"_s, u"%1 - %2"_s.arg(QString::number(minAmount()), QString::number(maxAmount())), {}});
    // The whole user entry travels with the chip, so removal can match it by id rather than by a
    // name two users may share.
    for (const QVariantMap &user : selectedCreatedBy())
        chips.append({u"created_by"_s, user.value(u"name"_s).toString(), user});
    for (const QVariantMap &user : selectedUpdatedBy())
        chips.append({u"updated_by"_s, user.value(u"name"_s).toString(), user});
    appliedFilters.assignAll(chips);
}

// Repeats the conditions of calculateAppliedFilters, so a field without a chip adds no parameter;
// a new filter needs both. The search text is the exception: it is sent but has no chip. May throw
// through userId.
QString DealListController::filterQuery(int page) const
{
    platform::url::QueryBuilder query(platform::url::Encoding::Form);
    if (const QString tags = tagFilterController().trimmed(); !tags.isEmpty())
        query.add(u"tags__tag_name", tags);
    if (!selectedPriority().isEmpty())
        query.add(u"priority", mapPriorityToValue(selectedPriority()));
    // Several stages go into one parameter: two chosen stages give two mapped values joined by a
    // comma. Referral sources work the same way.
    if (!selectedStages().isEmpty()) {
        QStringList values;
        for (const QString &stage : selectedStages())
            values.append(mapDealStageToValue(stage));
        query.add(u"deal_stage", values.join(u','));
    }
    if (closedDateFrom())
        query.add(u"closed_date_after", closedDateFrom()->toString(u"yyyy-MM-dd"_s));
    if (closedDateTo())
        query.add(u"closed_date_before", closedDateTo()->toString(u"yyyy-MM-dd"_s));
    if (!selectedDealType().isEmpty())
        query.add(u"type", typeValue(selectedDealType()));
    if (!selectedCreatedBy().isEmpty())
        query.add(u"created_by", userId(selectedCreatedBy().first()));
    if (!selectedUpdatedBy().isEmpty())
        query.add(u"updated_by", userId(selectedUpdatedBy().first()));
    if (!selectedReferralSources().isEmpty()) {
        QStringList values;
        for (const QString &source : selectedReferralSources())
            values.append(mapReferralSourceToValue(source));
        query.add(u"referral_source", values.join(u','));
    }
    if (!selectedPipeline().isEmpty())
        query.add(u"pipeline", mapPipelineToValue(selectedPipeline()));
    // Owners are sent by the chosen text, with no mapping to a value.
    if (!selectedDealOwners().isEmpty())
        query.add(u"deal_owner", QStringList(selectedDealOwners()).join(u','));
    if (minAmount() > 0)
        query.add(u"amount_min", qint64(minAmount()));
    // At the ceiling no upper bound is sent, so deals above that amount still match.
    if (maxAmount() < kAmountCeiling)
        query.add(u"amount_max", qint64(maxAmount()));
    if (!searchText().isEmpty())
        query.add(u"search", searchText());
    query.add(u"ordering", u"-createdAt");
    query.add(u"page", qint64(page));
    query.add(u"page_size", u"20");
    return query.toString();
}

// Chips are refreshed before the request, so they show the new choice while the old rows are still
// there. From the moment the ticket is taken, each way out has to finish it, except when the
// controller itself is gone.
QCoro::Task<void> DealListController::applyDealFilter(int page)
{
    QPointer<DealListController> alive(this);
    calculateAppliedFilters();
    // A newer filter or page supersedes this one: its answer is then void.
    const NewestLoad::Ticket ticket = m_filterLoads.begin(isFiltering);
    QString address;
    // Building the address can throw for a chosen user without a record. The ticket is already
    // taken by then, so it is finished here; no request goes out and the rows stay.
    try {
        address = ApiPath::getDeals() + u'?' + filterQuery(page);
    } catch (const std::exception &error) {
        plog::debug(u"Filter Error: ", QString::fromUtf8(error.what()));
        m_filterLoads.finish(ticket, isFiltering);
        co_return;
    }
    const ApiResponse response = co_await m_api.getRequest(address, true);
    // The ticket is not finished here because the load state was destroyed with the controller.
    if (!alive)
        co_return;
    // An overtaken answer writes nothing to DealsController, so a slow old page can't replace the
    // rows of a newer filter.
    if (!m_filterLoads.isCurrent(ticket)) {
        m_filterLoads.finish(ticket, isFiltering);
        co_return;
    }
    try {
        // Thrown so that a bad status ends in the same handler as a body that can't be read.
        if (response.statusCode != 200)
            throw std::runtime_error("Filter API failed");
        const DealResponse answer = DealResponse::fromBody(response.body);
        // Without a DealsController there is nowhere to show the rows, and the answer is dropped.
        if (DealsController *d = deals()) {
            // An empty answer shows the empty table rather than the rows of
            // an earlier query.
            d->noFilterResults.set(answer.results.isEmpty());
            // Page 1 replaces the rows and later pages extend them: 20 rows from page 1 and 5 from
            // page 2 leave 25 in the table.
            if (page == 1 || answer.results.isEmpty())
                d->deals.assignAll(answer.results);
            else
                d->deals.addAll(answer.results);
            d->totalDeals.set(int(answer.count));
            d->hasMore.set(answer.hasNext());
            d->setPage(page);
            d->errorMessage.set(QString());
            d->loadError.set(std::nullopt);
        }
    } catch (const std::exception &error) {
        plog::debug(u"Filter Error: ", QString::fromUtf8(error.what()));
        // The filtered page failed: the deals page says so instead of
        // showing the rows of an earlier query under the new chips.
        if (DealsController *d = deals())
            d->loadError.set(loadFailureReason(response, response.statusCode == 200));
    }
    m_filterLoads.finish(ticket, isFiltering);
}

// Key and value are taken by copy: a caller may pass the fields of a chip, and the chip list is
// replaced further down.
QCoro::Task<void> DealListController::removeAppliedFilter(QString key, QVariant value)
{
    const QString text = value.toString();
    // With no value the whole list is emptied; otherwise only equal entries go. With stages "Won"
    // and "Lost", the value "Won" leaves "Lost".
    auto dropOne = [&](platform::RxList<QString> &list) {
        if (!value.isValid())
            list.clear();
        else
            list.removeIf([&](const QString &entry) { return entry == text; });
    };
    // Compares the entry's own top-level id, so other differences between the two maps don't
    // matter. A value that is not a map removes nothing.
    auto dropUser = [&](platform::RxList<QVariantMap> &list) {
        if (value.typeId() != QMetaType::QVariantMap)
            return;
        const QVariant id = value.toMap().value(u"id"_s);
        list.removeIf([&](const QVariantMap &entry) { return entry.value(u"id"_s) == id; });
    };
    if (key == u"tags") {
        tagFilterController.set(QString());
        tagQuery.set(QString());
    } else if (key == u"priority") {
        selectedPriority.set(QString());
    } else if (key == u"stage") {
        dropOne(selectedStages);
    } else if (key == u"type") {
        selectedDealType.set(QString());
    } else if (key == u"pipeline") {
        selectedPipeline.set(QString());
    } else if (key == u"owner") {
        dropOne(selectedDealOwners);
    } else if (key == u"referral") {
        dropOne(selectedReferralSources);
    } else if (key == u"date") {
        closedDateFrom.set(std::nullopt);
        closedDateTo.set(std::nullopt);
    } else if (key == u"amount") {
        // The range is held in three fields. The query and the chip read minAmount and maxAmount,
        // so resetting amountRange alone would leave the filter on.
        amountRange.set({0.0, double(kAmountCeiling)});
        minAmount.set(0);
        maxAmount.set(kAmountCeiling);
    } else if (key == u"created_by") {
        dropUser(selectedCreatedBy);
    } else if (key == u"updated_by") {
        dropUser(selectedUpdatedBy);
    }
    calculateAppliedFilters();
    // Starts again at page 1, since the former page belonged to a different set of results.
    co_await applyDealFilter(1);
}

// Resets the same fields the chips are built from, then loads the plain deal list through
// DealsController instead of sending an empty filter query.
QCoro::Task<void> DealListController::clearDealFilterAndReload()
{
    QPointer<DealListController> alive(this);
    appliedFilters.clear();
    tagFilterController.set(QString());
    tagQuery.set(QString());
    selectedPriority.set(QString());
    selectedDealType.set(QString());
    selectedPipeline.set(QString());
    selectedCreatedBy.clear();
    selectedUpdatedBy.clear();
    selectedStages.clear();
    selectedReferralSources.clear();
    selectedDealOwners.clear();
    closedDateFrom.set(std::nullopt);
    closedDateTo.set(std::nullopt);
    amountRange.set({0.0, double(kAmountCeiling)});
    minAmount.set(0);
    maxAmount.set(kAmountCeiling);
    // This text also drives the saved lists, so clearing a search that was set makes them reload
    // after the debounce.
    searchText.set(QString());
    // A filtered page still out is void: the unfiltered list replaces it.
    m_filterLoads.finish(m_filterLoads.begin(), isFiltering);
    if (DealsController *d = deals()) {
        d->noFilterResults.set(false);
        // Loading is switched on before the rows are cleared, so a view reacting to the empty list
        // already sees that a load is under way.
        d->isLoading.set(true);
        d->deals.clear();
        d->hasMore.set(true);
        d->setPage(1);
        co_await d->fetchDeals(true);
    }
}

// ---- One saved list ----------------------------------------------------

DealListDetailController::DealListDetailController(QObject *parent)
    : Controller(parent)
{
}

DealListDetailController::~DealListDetailController() = default;

// The id is stored before the answer arrives, so listId names the list last asked for, even if its
// load then fails.
QCoro::Task<void> DealListDetailController::fetchDealListDetail(qint64 id)
{
    listId = id;
    auto loading = loadSavedListDetail(this, m_api, ApiPath::getDealListById(id),
                                       {listDetail, isLoading, errorMessage, loadError, &m_loads},
                                       {u"deal list details"_s});
    co_await loading;
}

// Worked out anew on each call from the loaded detail and the current search text, without a
// request. A record is matched on its str and name fields.
QList<ListRecord> DealListDetailController::filteredRecords() const
{
    return savedListRecordsMatching(listDetail(), searchText(), {&RecordData::str, &RecordData::name});
}
