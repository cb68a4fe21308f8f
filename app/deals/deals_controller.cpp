// DealsController: start-up, option lists, owners, tags and the list. The
// open deal, the changes and the form live in deals_controller_deal.cpp.

#include "app/deals/deals_controller.h"

#include "app/core/api_path.h"
#include "app/deals/deal_options.h"
#include "app/deals/deal_page_steps.h"
#include "app/leads/lead_scope.h"
#include "app/leads/lead_stages.h"
#include "platform/json/json_read.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"
#include "platform/clock/debounce.h"

#include <QJsonArray>
#include <QPointer>
#include <QSet>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

namespace {
// Why a partner account without its partner id gets no deals: nothing else
// would be safe to ask for.
const QString kNoPartnerId = u"this partner account has no partner id"_s;
} // namespace

DealsController::DealsController(QObject *parent)
    : SearchedListController(parent)
{
    platform::makeDebounce(m_searchDebounce, kSearchDebounceMs, [this] {
        // The page number, the next address and the end-of-list mark belong to the results of the
        // former search, so they are reset before the new one loads.
        m_loads.setPage(1);
        nextPageUrl.reset();
        hasMore.set(true);
        // A search typed while a first page loads has another address, so
        // this load supersedes it.
        fetchDeals();
    });
}

DealsController::~DealsController() = default;

// Dropping a QCoro task does not cancel its coroutine, so the loads run on after this method
// returns, and each must cope with a controller that is gone by then. Their results are not looked
// at here, and the deal rows are not asked for.
void DealsController::onInit()
{
    // Started together; none waits for another.
    // A list that fails is asked for again by the choice that needs it.
    [[maybe_unused]] auto stagesLoad = fetchDealStages();
    [[maybe_unused]] auto pipelinesLoad = fetchPipelines();
    [[maybe_unused]] auto prioritiesLoad = fetchPriorities();
    [[maybe_unused]] auto sourcesLoad = fetchReferralSources();
    [[maybe_unused]] auto typesLoad = fetchDealTypes();
    [[maybe_unused]] auto owners = fetchDealOwners();
    [[maybe_unused]] auto tags = fetchAllTags();
}

// ---- Option lists ------------------------------------------------------

QCoro::Task<ActionResult> DealsController::loadOptions(platform::RxList<DropdownOptionModel> &list,
                                                       platform::RxBool &busy, QCoro::Task<ApiResponse> request,
                                                       QStringView logPrefix)
{
    // Each option list has its own busy flag: different lists load side by side, while a second
    // load of the same list is turned away.
    if (busy())
        co_return ActionResult::failed(u"The options are still loading."_s);
    // `list` and `busy` refer to members of the controller, so after the wait neither may be
    // touched before `alive` is checked.
    QPointer<DealsController> alive(this);
    // A view does not own its text, so the prefix is copied before the coroutine suspends.
    const QString prefix = logPrefix.toString();
    busy.set(true);
    const ApiResponse response = co_await std::move(request);
    if (!alive)
        co_return ActionResult::failed(QString());
    ActionResult result = ActionResult::of(response);
    if (response.statusCode == 200) {
        try {
            // The body is read in full before the list is assigned. If visibleOptions throws, the
            // previous options stay and the result becomes a failure.
            list.assignAll(LeadStages::visibleOptions(response.body));
        } catch (const std::exception &error) {
            plog::debug(prefix, QString::fromUtf8(error.what()));
            result = ActionResult::failed(responseFailureReason(response, true));
        }
    } else {
        plog::debug(prefix, result.ok() ? u"unexpected status %1"_s.arg(response.statusCode) : result.failure());
        // ActionResult::of may accept an answer whose status is not 200. Such an answer filled no
        // list, so it must not be reported as done.
        if (result.ok())
            result = ActionResult::failed(responseFailureReason(response, true));
    }
    // Reached after a good answer, a bad status and an unreadable body alike; a flag left set
    // would turn away every later load of this list.
    busy.set(false);
    co_return result;
}

// Not a coroutine itself: it binds the member list and flag by reference and hands on the task of
// loadOptions. The four loads below do the same with their own list, flag and log prefix.
QCoro::Task<ActionResult> DealsController::fetchDealStages()
{
    return loadOptions(dealStages, isLoadingDealStages, m_dealService.getDealStages(), u"fetchDealStages error: ");
}

QCoro::Task<ActionResult> DealsController::fetchPipelines()
{
    return loadOptions(pipelines, isLoadingPipelines, m_dealService.getPipelines(), u"fetchPipelines error: ");
}

QCoro::Task<ActionResult> DealsController::fetchPriorities()
{
    return loadOptions(priorities, isLoadingPriorities, m_dealService.getPriorities(), u"fetchPriorities error: ");
}

QCoro::Task<ActionResult> DealsController::fetchReferralSources()
{
    return loadOptions(referralSources, isLoadingReferralSources, m_dealService.getReferralSources(),
                       u"fetchReferralSources error: ");
}

QCoro::Task<ActionResult> DealsController::fetchDealTypes()
{
    return loadOptions(dealTypes, isLoadingDealTypes, m_dealService.getDealTypes(), u"fetchDealTypes error: ");
}

// The look-ups read the list as it is at the time of the call. Before the stages have loaded, a
// stored "won" is therefore shown as "won", and its label appears only when the caller asks again.
QString DealsController::getDealStageLabel(const QString &value) const { return deal_options::labelOf(value, dealStages()); }
QString DealsController::getPipelineLabel(const QString &value) const { return deal_options::labelOf(value, pipelines()); }
QString DealsController::getPriorityLabel(const QString &value) const { return deal_options::labelOf(value, priorities()); }
QString DealsController::getDealTypeLabel(const QString &value) const { return deal_options::labelOf(value, dealTypes()); }
QString DealsController::getReferralSourceLabel(const QString &value) const
{
    return deal_options::labelOf(value, referralSources());
}
// Until the stages have loaded no value matches, so the colour is the grey of
// deal_options::colorOf.
QColor DealsController::getDealStageColor(const QString &value) const { return deal_options::colorOf(value, dealStages()); }
QColor DealsController::getPriorityColor(const QString &value) const { return deal_options::colorOf(value, priorities()); }
// The choices are built from the deal stages, anew on each call, so a Choices kept by a caller
// does not follow a later reload.
deal_options::Choices DealsController::leadStageValueByLabel() const { return deal_options::valueByLabel(dealStages()); }
deal_options::Choices DealsController::pipelineValueByLabel() const { return deal_options::valueByLabel(pipelines()); }
deal_options::Choices DealsController::priorityValueByLabel() const { return deal_options::valueByLabel(priorities()); }
deal_options::Choices DealsController::referralSourceValueByLabel() const
{
    return deal_options::valueByLabel(referralSources());
}
deal_options::Choices DealsController::dealTypeValueByLabel() const { return deal_options::valueByLabel(dealTypes()); }
// Takes the keys of Choices, not the plain labels, so that a picked text can be turned back into
// its value through priorityValueByLabel even when two priorities share a label.
QStringList DealsController::priorityOptions() const { return deal_options::valueByLabel(priorities()).keys(); }

// ---- Owners ------------------------------------------------------------

namespace {

// The owner label of one partner record; empty when it has none.
QString ownerLabel(const QJsonValue &element)
{
    if (!element.isObject())
        return {};
    const QJsonObject entry = element.toObject();
    // A `user` object decides alone: once it is there, the flat keys below are not tried, even if
    // it yields no text. Within it a non-null `name` goes before the two name parts. Parts "Ann"
    // and "Lee" give "Ann Lee"; with an empty last name the trim removes the space left over.
    const QJsonValue user = entry.value(u"user");
    if (user.isObject()) {
        const QJsonObject u = user.toObject();
        const QJsonValue name = u.value(u"name");
        if (!name.isUndefined() && !name.isNull())
            return platform::json::toText(name).value_or(QString()).trimmed();
        return (platform::json::toText(u.value(u"first_name")).value_or(QString()) + u' '
                + platform::json::toText(u.value(u"last_name")).value_or(QString()))
            .trimmed();
    }
    // The order of the keys is their rank, and null counts as absent: {"user_name": null, "name":
    // "Ann"} gives "Ann".
    for (const QStringView key : {u"user__name", u"user_name", u"name", u"deal_owner", u"owner"}) {
        const QJsonValue value = entry.value(key);
        if (!value.isUndefined() && !value.isNull())
            return platform::json::toText(value).value_or(QString());
    }
    const QJsonValue value = entry.value(u"value");
    if (!value.isUndefined() && !value.isNull())
        return platform::json::toText(value).value_or(QString()).trimmed();
    return {};
}

} // namespace

QCoro::Task<ActionResult> DealsController::fetchDealOwners()
{
    QPointer<DealsController> alive(this);
    // The ticket marks this load as the newest, so a slow answer to an earlier call cannot
    // overwrite the owners of a later one.
    const NewestLoad::Ticket load = m_ownersLoad.begin();
    const ApiResponse response = co_await m_api.getRequest(ApiPath::getDealOwnersRecords(), true);
    // A newer load owns the owners now.
    if (!alive || !m_ownersLoad.finish(load))
        co_return ActionResult::failed(QString());
    if (response.statusCode != 200)
        co_return ActionResult::failed(responseFailureReason(response));
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    // A 200 that is not JSON is a failed load, not an empty one: the old
    // owners stay and the page says why.
    if (!document.isArray() && !document.isObject())
        co_return ActionResult::failed(responseFailureReason(response, true));
    // Both a bare array and an object with the records under `results` are accepted. An object
    // without that array counts as no records, not as a failure.
    QJsonArray records;
    if (document.isArray())
        records = document.array();
    else
        records = document.object().value(u"results").toArray();
    QStringList owners;
    for (const QJsonValue &record : std::as_const(records)) {
        const QString label = ownerLabel(record);
        // Records without a label are skipped, and a repeated label keeps its first place. The
        // comparison is exact, so "Ann" and "ann" stay two owners.
        if (!label.isEmpty() && !owners.contains(label))
            owners.append(label);
    }
    // An answer without a single usable owner leaves the former options in place, yet the load
    // still counts as done.
    if (!owners.isEmpty())
        dealOwnerOptions.assignAll(owners);
    co_return ActionResult::done();
}

// ---- Tags --------------------------------------------------------------

namespace {

// A missing name comes back as empty text, so callers can compare names without checking for the
// key.
QString tagName(const QJsonObject &tag)
{
    return platform::json::toText(tag.value(u"tag_name")).value_or(QString());
}

// A JSON array of objects; none for anything else.
std::optional<QList<QJsonObject>> tagObjects(const QByteArray &body)
{
    const auto array = platform::json::parseArray(body);
    if (!array)
        return std::nullopt;
    QList<QJsonObject> tags;
    for (const QJsonValue &element : *array) {
        // One element that is not an object rejects the whole body, so a caller gets the complete
        // list or none, never a part of it.
        if (!element.isObject())
            return std::nullopt;
        tags.append(element.toObject());
    }
    return tags;
}

} // namespace

// The catalogue as the server holds it, or why it could not be read. A
// failure keeps the tags read before and is held in `tagCatalogueFailure`,
// so a step that matches names against the catalogue (the add forms, the
// import's tag card) can tell a tag that is not there from a catalogue it
// does not have.
QCoro::Task<ActionResult> DealsController::fetchAllTags()
{
    QPointer<DealsController> alive(this);
    const NewestLoad::Ticket load = m_tagsLoad.begin();
    const ApiResponse response = co_await m_api.getRequest(ApiPath::getTagsAutocomplete(), true);
    // A newer load owns the catalogue now.
    if (!alive || !m_tagsLoad.finish(load))
        co_return ActionResult::failed(QString());
    const LoadResult<QList<QJsonObject>> read =
        LoadResult<QList<QJsonObject>>::parsed(response, [](const ApiResponse &answer) { return tagObjects(answer.body); });
    if (!read.ok()) {
        plog::debug(u"fetchAllTags error: ", read.failure());
        tagCatalogueFailure.set(read.failure());
        co_return ActionResult::failed(read.failure());
    }
    // Set only after a good read and not taken back by a later failure. ensureTagCatalogue
    // therefore looks at tagCatalogueFailure as well.
    m_tagsLoaded = true;
    tagCatalogueFailure.set(std::nullopt);
    allTags.assignAll(read.value());
    // A catalogue that lands while the user searches keeps the search.
    searchTags(m_tagQuery);
    co_return ActionResult::done();
}

QCoro::Task<ActionResult> DealsController::ensureTagCatalogue()
{
    // After a failed reload the older tags are still there and m_tagsLoaded is still true, but the
    // recorded failure makes this method ask the server again.
    if (m_tagsLoaded && !tagCatalogueFailure())
        co_return ActionResult::done();
    auto loading = fetchAllTags();
    // No member is touched after this wait, so no check for a destroyed controller is needed here;
    // callers that go on to use members make their own.
    const ActionResult loaded = co_await loading;
    if (!loaded.ok())
        co_return ActionResult::failed(u"Could not load the tags: "_s + loaded.failure());
    co_return loaded;
}

void DealsController::searchTags(const QString &text)
{
    // The text is kept as typed, so that fetchAllTags can repeat the same search over a new
    // catalogue.
    m_tagQuery = text;
    const QString query = text.trimmed().toLower();
    if (query.isEmpty()) {
        filteredTags.assignAll(allTags());
        newTagText.set(QString());
        return;
    }
    // With the tags "VIP" and "VIP East", the text " vip " matches both and equals the first, so
    // newTagText stays empty. The text "vi" also matches both but equals neither, so "vi" is
    // offered as a new tag beside the matches.
    QList<QJsonObject> matches;
    bool exact = false;
    for (const QJsonObject &tag : allTags()) {
        const QString name = tagName(tag).toLower();
        if (name.contains(query)) {
            matches.append(tag);
            exact = exact || name == query;
        }
    }
    filteredTags.assignAll(matches);
    newTagText.set(exact ? QString() : text.trimmed());
}

QStringList DealsController::newTagNames() const
{
    // The catalogue is compared in lower case, while the names returned keep the spelling of the
    // selection: with "VIP" in the catalogue, the selection "vip", "North" gives only "North".
    QSet<QString> known;
    for (const QJsonObject &tag : allTags())
        known.insert(tagName(tag).toLower());
    QStringList names;
    for (const QString &name : selectedTagNames())
        if (!known.contains(name.toLower()) && !names.contains(name))
            names.append(name);
    return names;
}

QCoro::Task<LoadResult<QList<QJsonObject>>> DealsController::bulkCreateTags(QStringList names)
{
    QPointer<DealsController> alive(this);
    QJsonArray list;
    for (const QString &name : names)
        list.append(name);
    const QJsonObject body{{u"tags"_s, list}};
    // Built in its own statement: temporaries inside a co_await expression
    // trip this compiler.
    auto posting = m_api.postRequest(body, ApiPath::backend(u"/tags/bulk-create/"), true);
    const ApiResponse response = co_await posting;
    if (!alive)
        co_return LoadResult<QList<QJsonObject>>::failed(QString());
    // Only status 201 with an array of objects counts as created. Another success status has no
    // failure reason of its own, so the message names the number, as in "The server answered 200."
    LoadResult<QList<QJsonObject>> created =
        response.statusCode == 201
            ? LoadResult<QList<QJsonObject>>::parsed(response, [](const ApiResponse &answer) { return tagObjects(answer.body); })
            : LoadResult<QList<QJsonObject>>::failed(response.isSuccess()
                                                         ? u"The server answered "_s + QString::number(response.statusCode) + u'.'
                                                         : responseFailureReason(response));
    if (!created.ok()) {
        plog::debug(u"Bulk tag create error: ", created.failure());
        co_return created;
    }
    // The new tags join the catalogue at once, so newTagNames and getSelectedTagIds find them
    // without another load.
    allTags.addAll(created.value());
    // The search is dropped and the full catalogue shown, so that the tags just made are among the
    // suggestions.
    m_tagQuery.clear();
    filteredTags.assignAll(allTags());
    co_return created;
}

QCoro::Task<ActionResult> DealsController::ensureTagsCreated()
{
    QPointer<DealsController> alive(this);
    if (selectedTagNames.isEmpty())
        co_return ActionResult::done();
    // Names are matched against the catalogue: without it, a tag that
    // exists would be created again.
    auto catalogue = ensureTagCatalogue();
    const ActionResult loaded = co_await catalogue;
    if (!alive)
        co_return ActionResult::failed(QString());
    if (!loaded.ok())
        co_return loaded;
    // Computed only after the catalogue is there, and before bulkCreateTags changes it.
    const QStringList names = newTagNames();
    if (names.isEmpty())
        co_return ActionResult::done();
    auto creating = bulkCreateTags(names);
    const LoadResult<QList<QJsonObject>> created = co_await creating;
    if (!alive)
        co_return ActionResult::failed(QString());
    if (!created.ok())
        co_return ActionResult::failed(u"Could not create the tags: "_s + created.failure());
    // bulkCreateTags has added the answer's tags to the catalogue, so a selected name that is
    // still unknown was not in the answer. If "North" and "South" were sent and only "North" came
    // back, "South" is left and the step fails.
    if (!newTagNames().isEmpty())
        co_return ActionResult::failed(u"Could not create the tags: the answer did not hold every new tag."_s);
    co_return ActionResult::done();
}

QCoro::Task<LoadResult<QJsonObject>> DealsController::findOrCreateTag(QString name)
{
    QPointer<DealsController> alive(this);
    const QString wanted = name.trimmed();
    if (wanted.isEmpty())
        co_return LoadResult<QJsonObject>::failed(u"A tag needs a name."_s);
    // `wanted` is a local of this coroutine and lives in its frame across the waits, so the lambda
    // may hold it by reference. It serves both for the catalogue and for the server's answer.
    const auto named = [&wanted](const QList<QJsonObject> &tags) -> std::optional<QJsonObject> {
        for (const QJsonObject &tag : tags)
            if (tagName(tag).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
                return tag;
        return std::nullopt;
    };
    auto catalogue = ensureTagCatalogue();
    const ActionResult loaded = co_await catalogue;
    if (!alive)
        co_return LoadResult<QJsonObject>::failed(QString());
    if (!loaded.ok())
        co_return LoadResult<QJsonObject>::failed(loaded.failure());
    // The tag is returned as the catalogue holds it: "vip " finds "VIP", and no create request is
    // sent.
    if (const std::optional<QJsonObject> known = named(allTags()))
        co_return LoadResult<QJsonObject>::loaded(*known);
    auto creating = bulkCreateTags(QStringList{wanted});
    const LoadResult<QList<QJsonObject>> created = co_await creating;
    if (!alive)
        co_return LoadResult<QJsonObject>::failed(QString());
    if (!created.ok())
        co_return LoadResult<QJsonObject>::failed(u"Could not create the tag: "_s + created.failure());
    // Only the tags of this answer are searched. The server may return the name in other case or
    // with outer spaces, and it still matches.
    if (const std::optional<QJsonObject> made = named(created.value()))
        co_return LoadResult<QJsonObject>::loaded(*made);
    co_return LoadResult<QJsonObject>::failed(u"Could not create the tag: the answer did not hold it."_s);
}

QList<qint64> DealsController::getSelectedTagIds() const
{
    // Needs a catalogue that already holds the selected names, which ensureTagsCreated sees to.
    // Names are keyed trimmed and in lower case; if two tags share a key, the later one's id
    // replaces the earlier.
    QMap<QString, qint64> ids;
    for (const QJsonObject &tag : allTags()) {
        const auto id = platform::json::integerValue(tag.value(u"id"));
        // The check covers the whole catalogue, so a tag without an integer id throws even when it
        // is not selected.
        if (!id)
            throw std::invalid_argument("a tag id is not an integer");
        ids.insert(tagName(tag).trimmed().toLower(), *id);
    }
    QList<qint64> chosen;
    // The ids follow the order of the selection. A name the catalogue does not know is left out
    // without an error.
    for (const QString &name : selectedTagNames()) {
        const auto it = ids.constFind(name.trimmed().toLower());
        if (it != ids.constEnd())
            chosen.append(*it);
    }
    return chosen;
}

void DealsController::resetTags()
{
    selectedTagNames.clear();
    tagInputController.set(QString());
    // An empty search also clears m_tagQuery and newTagText and puts the full catalogue back into
    // the suggestions.
    searchTags(QString());
    showTagSuggestions.set(false);
}

// ---- The list ----------------------------------------------------------

std::optional<QString> DealsController::listAddress(int page) const
{
    QString address = ApiPath::getDeals();
    address += address.contains(u'?') ? u'&' : u'?';
    // arg() applies to the last literal alone, not to the joined text. Otherwise a percent escape
    // from the encoded search, such as %26, could be taken for a placeholder.
    address += u"search="_s + platform::url::formEncode(searchQuery())
        + u"&ordering=-createdAt&page=%1&page_size=%2"_s.arg(QString::number(page), QString::number(pageSize()));
    if (LeadScope::isPartner()) {
        // A partner sees only their own deals; without a known id there is
        // nothing safe to ask for.
        const auto partner = LeadScope::partnerId();
        if (!partner)
            return std::nullopt;
        address += u"&partner_id=%1"_s.arg(*partner);
    }
    return address;
}

QCoro::Task<void> DealsController::fetchDeals(bool force, bool loadMore)
{
    QPointer<DealsController> alive(this);
    // A next-page load ends here once the list is known to be complete, unless it is forced. A
    // first-page load does not look at hasMore.
    if (loadMore && !hasMore() && !force)
        co_return;
    m_dealsAsked = true;
    const PagedRows<DealModel> tab = pagedRows(deals, totalDeals);
    // The address of page 1 stands for the search, page size and partner of this load, whichever
    // page is fetched. beginPageLoad gets it so that a load for another search can be told from a
    // repeated one.
    const auto first = listAddress(1);
    const auto started = beginPageLoad(m_loads, tab, loadMore, first.value_or(QString()), force);
    if (!started)
        co_return;
    const PagedLoads::Load load = *started;
    // The next address belongs to the rows being replaced; a next-page load keeps it until its own
    // answer arrives.
    if (!loadMore)
        nextPageUrl.reset();
    // Built only now, because the page number to ask for is read from m_loads after the load has
    // begun.
    const auto address = listAddress(m_loads.page());
    if (!address) {
        // The load has already begun, so it has to be ended properly: refuseLoad sets the error,
        // rolls the load back and clears the loading flag if the load was still current.
        refuseLoad(m_loads, tab, load, loadMore, u"Error loading deals: "_s + kNoPartnerId);
        co_return;
    }
    const ApiResponse response = co_await m_api.getRequest(*address, true);
    if (!alive)
        co_return;
    // Only the current load may set the next address; an outdated answer would point into the
    // results of another search.
    if (m_loads.isCurrent(load) && response.statusCode == 200) {
        if (const auto object = platform::json::parseObject(response.body))
            nextPageUrl = platform::json::optString(*object, {u"next"});
    }
    // Called for failed and outdated answers too, as the load that was begun has to be ended in
    // each case.
    endPageLoad<DealResponse>(m_loads, tab, load, loadMore, response, u"deals"_s);
}

QCoro::Task<void> DealsController::goToPage(int page)
{
    // Pages count from 1, so zero and negative numbers are ignored and the present rows stay.
    if (page <= 0)
        co_return;
    // For page 3 the rows and the selection are emptied and the counter is set to 2, so the
    // next-page load that follows brings page 3. hasMore is set as well, since fetchDeals would
    // otherwise stop at a list that had reached its end.
    readyExactPage(deals, selectedDealIds, m_loads, hasMore, page);
    co_await fetchDeals(false, true);
}

void DealsController::onSearchChanged(const QString &text)
{
    // Without this check, setting the same text again would start another load.
    if (text == searchQuery())
        return;
    // The query changes at once and only the load waits for the timer, so a page load started in
    // between already carries the new text.
    searchQuery.set(text);
    m_searchDebounce.start();
}

void DealsController::toggleDealSelection(qint64 id)
{
    toggleSelected(selectedDealIds, id);
}

void DealsController::clearDealSelection()
{
    selectedDealIds.clear();
}

QCoro::Task<ActionResult> DealsController::deleteSelectedDeals()
{
    // Checked before anything else, so that a second call cannot start while the first is still
    // deleting. The flag is raised only after the check for an empty selection, which returns
    // without clearing it.
    if (isDeleting())
        co_return deleteAlreadyRunning();
    if (selectedDealIds.isEmpty())
        co_return ActionResult::done();
    QPointer<DealsController> alive(this);
    isDeleting.set(true);
    // Built in its own statement: lambdas converted inside a co_await
    // expression are destroyed twice by this compiler.
    auto deleting = deleteEach(
        this, selectedDealIds(), [this](qint64 id) { return m_dealService.deleteDeal(id); }, isOkOrNoContent,
        [this](qint64 id) { dropDeletedRow(deals, selectedDealIds, totalDeals, id); });
    const DeleteEachOutcome outcome = co_await deleting;
    // The outcome is a local, so it can still be reported when the controller is gone; only the
    // members are off limits.
    if (!alive)
        co_return outcome.result();
    // A run without failures leaves an existing error message as it is.
    if (outcome.failed > 0)
        errorMessage.set(outcome.summary());
    isDeleting.set(false);
    co_return outcome.result();
}

QCoro::Task<LoadResult<QList<DealModel>>> DealsController::fetchDealsForPicker(int page, QString search)
{
    using Page = LoadResult<QList<DealModel>>;
    QPointer<DealsController> alive(this);
    // The picker pages on its own: 20 deals at a time, without touching the rows, the selection or
    // the page counter of the main list. Unlike there, the `search` key is left out when the text
    // is empty.
    QString address = ApiPath::getDeals() + u"?page=%1&page_size=20&ordering=-createdAt"_s.arg(page);
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    if (LeadScope::isPartner()) {
        const auto partner = LeadScope::partnerId();
        if (!partner)
            co_return Page::failed(kNoPartnerId); // nothing safe to ask for
        address += u"&partner_id=%1"_s.arg(*partner);
    }
    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (!alive)
        co_return Page::loaded({});
    if (response.statusCode != 200) {
        // Only a request that got no HTTP answer is logged; an error status reaches the caller
        // through the result alone.
        if (response.isTransportError())
            plog::debug(u"DealsController.fetchDealsForPicker error: ", response.transportError);
        co_return Page::failedRequest(response);
    }
    // fromBody may throw on a body it cannot read, so a 200 with such a body becomes a failed page
    // and not an empty one.
    try {
        co_return Page::loaded(DealResponse::fromBody(response.body).results);
    } catch (const std::exception &error) {
        plog::debug(u"DealsController.fetchDealsForPicker error: ", QString::fromUtf8(error.what()));
        co_return Page::failed(responseFailureReason(response, true));
    }
}

void DealsController::replaceDeal(const DealModel &deal)
{
    // The change is made in a copy and assigned back as a whole, so the list is replaced in one
    // step. If the deal is not among the loaded rows, nothing is assigned or added and the total
    // stays as it was.
    QList<DealModel> rows = deals();
    for (DealModel &row : rows) {
        if (row.id == deal.id) {
            row = deal;
            deals.assignAll(std::move(rows));
            return;
        }
    }
}
