/*
 * Runs the team member list with its search, filters, selection and bulk actions, and feeds the
 * business and country pickers. Requests are coroutines on the service or ApiService: each copies
 * what it needs before it waits, and those that touch the controller afterwards first check
 * through a QPointer that it still exists. List loads go through fetchTeams, which asks pageQuery
 * for the parameters; the filter code stores its query in activeFilterQuery first and then
 * refreshes. Overlapping loads are sorted out by m_loads for the list and m_businessNamesLoad for
 * the names, so an overtaken answer does not replace a newer one.
 */
#include "app/teams/teams_controller.h"

#include "app/teams/id_selection.h"

#include "app/core/api_path.h"
#include "app/leads/lead_country_names.h"
#include "app/lists/controls/form_dial_code.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/phone_format.h"

#include "platform/clock/debounce.h"
#include "platform/json/json_read.h"
#include "platform/url/query.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QPointer>

#include <utility>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

constexpr auto kTeamsLog = u"teams";

} // namespace

// The text is chosen in steps: the transport error, then the parse error of a body that is not
// JSON, then its "detail", then the fallback. A valid body that is no object, such as [], ends at
// the fallback, since document.object() is then empty.
QString teamsDetailText(const ApiResponse &response, const QString &fallback)
{
    if (response.isTransportError())
        return response.transportError;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError)
        return error.errorString();
    const QString detail = json::string(document.object(), {u"detail"});
    return detail.isEmpty() ? fallback : detail;
}

TeamsController::TeamsController()
{
    m_searchDebounce = new platform::Timer(this);
    // The search text is not passed along: fetchTeams reads searchQuery when the timer fires. The
    // page goes back to 1 because a page number of the old search means nothing for the new one.
    platform::makeDebounce(*m_searchDebounce, kSearchDebounceMs, [this] {
        page = 1;
        hasMore.set(true);
        [[maybe_unused]] auto loading = fetchTeams();
    });
    // Has to run before filters are applied or removed, as m_applied learns its fields here.
    bindAppliedFilters();
}

TeamsController::~TeamsController() = default;

TeamsController &TeamsController::findOrPut()
{
    return platform::Locator::instance().findOrPut<TeamsController>([] { return std::make_unique<TeamsController>(); });
}

void TeamsController::onInit()
{
    copyDialCode();
    loadCountries();
    // A QCoro task starts running at once and goes on after its Task object is dropped, so these
    // three requests overlap and may finish in any order.
    [[maybe_unused]] auto names = fetchAllBusinessNames();
    [[maybe_unused]] auto list = fetchTeams();
    [[maybe_unused]] auto roleList = fetchRoles();
    // Typing starts the debounce timer instead of a load; the load comes from the callback set in
    // the constructor.
    searchQuery.watch(this, [this] { m_searchDebounce->start(); });
    // Marks the form as differing from what the list shows; loadAppliedFilters and clearTeamFilter
    // take the mark away.
    const auto changed = [this] { hasFilterChanges.set(true); };
    filterNameController.watch(this, changed);
    filterBusinessNameController.watch(this, changed);
    filterEmailController.watch(this, changed);
    filterStatusCountController.watch(this, changed);
    selectedCountries.watch(this, changed);
    selectedFilterBusinesses.watch(this, changed);
}

void TeamsController::onClose()
{
    // A pending search would otherwise still start a load after the controller was closed.
    m_searchDebounce->stop();
    passwordController.set(QString());
}

void TeamsController::copyDialCode()
{
    copyGuessedDialCode(this, selectedDialCode, selectedCountry, phoneCountry, m_formQuiet);
}

// ---- List ---------------------------------------------------------------------

TeamQuery TeamsController::pageQuery(int pageNumber, const QString &search) const
{
    TeamQuery query{{u"ordering"_s, u"-createdAt"_s},
                    {u"all"_s, u"false"_s},
                    {u"page_size"_s, QString::number(kPageSize)},
                    {u"page"_s, QString::number(pageNumber)}};
    // An active filter query takes the place of the search text, since it can hold a search entry
    // of its own, put there by loadAppliedFilters.
    if (activeFilterQuery && !activeFilterQuery->isEmpty())
        query.append(*activeFilterQuery);
    else if (!search.isEmpty())
        query.emplaceBack(u"search"_s, search);
    return query;
}

QCoro::Task<void> TeamsController::fetchTeams(bool loadMore)
{
    // No value means that no request is to be sent now. The callback lets the helper empty the
    // list without knowing about members.
    const auto load = beginPageLoad(m_loads, loadMore, [this] { teams.clear(); });
    if (!load)
        co_return;
    // Page and search are copied before the wait because the user can change both while the
    // request runs; the answer is judged against these copies.
    const int asked = load->page;
    const QString search = searchQuery();
    const TeamQuery query = pageQuery(asked, search);

    const QPointer<TeamsController> self(this);
    const ApiResponse response = co_await m_service.list(query);
    if (!self)
        co_return;
    // A next page that a newer first page overtook is no longer this list's.
    const bool current = m_loads.isCurrent(*load);
    // An answer that is no longer current changes neither list nor page, but it still has to reach
    // m_loads.end below.
    if (current) {
        const auto body = json::parseObject(response.body);
        if (response.statusCode == 200 && body) {
            // Applies to first pages. If "an" was asked for and the box now says "anna", the rows
            // for "an" are dropped.
            if (!loadMore && search != searchQuery()) {
                // The search box moved on: its own load follows.
            } else {
                const TeamsModel model = TeamsModel::fromJson(*body);
                if (loadMore) {
                    // A next page adds to the list and leaves totalCount as the first page set it.
                    teams.addAll(model.results);
                } else {
                    teams.assignAll(model.results);
                    totalCount.set(model.totalData);
                }
                // Either sign is enough: a full page counts as "more may follow" even without a
                // next link, and a short page does if the link is not empty.
                hasMore.set(model.results.size() == kPageSize || !model.next.value_or(QString()).isEmpty());
            }
        } else {
            // Steps back so that the next attempt asks for the page that failed: after a failed
            // page 3, page is 2 again.
            if (loadMore)
                page = asked - 1;
            failPageLoad(response.statusCode == 200 ? u"The answer is not a JSON object"_s : teamsFailureText(response));
        }
        platform::log::debug(kTeamsLog, u"page %1: status %2, %3 members"_s.arg(QString::number(asked),
                                                                                QString::number(response.statusCode),
                                                                                QString::number(teams.size())));
    }
    // Ends the load on every path that still has a controller. When it returns true, a first page
    // is loaded from here, and whoever awaits this call waits for that one too.
    if (m_loads.end(*load))
        co_await fetchTeams();
}

QCoro::Task<void> TeamsController::refreshTeams()
{
    // Both are reset before the load starts, because fetchTeams works from them.
    page = 1;
    hasMore.set(true);
    co_await fetchTeams();
}

QString TeamsController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
    return text;
}

void TeamsController::clearSearch()
{
    // The box and the query are separate values. The reload follows from the searchQuery watcher
    // set in onInit, not from this method.
    searchController.set(QString());
    onSearchChanged(QString());
}

void TeamsController::toggleSelectionMode()
{
    id_selection::flipMode(isSelectionMode, selectedTeamIds);
}

void TeamsController::clearTeamSelection()
{
    id_selection::end(isSelectionMode, selectedTeamIds);
}

void TeamsController::toggleTeamSelection(qint64 id)
{
    id_selection::toggle(selectedTeamIds, id);
}

QCoro::Task<ActionResult> TeamsController::deleteSelectedTeams()
{
    // Keeps a second bulk delete from running over the same selection; isDeleting goes off again
    // at the end.
    if (isDeleting())
        co_return deleteAlreadyRunning();
    if (selectedTeamIds.isEmpty())
        co_return ActionResult::failed(u"No members are selected."_s);
    isDeleting.set(true);
    // A copy, because the deleted step below takes ids out of selectedTeamIds while the run goes
    // on.
    const QList<qint64> ids = selectedTeamIds();
    const id_selection::RemoveStep remove = [this](qint64 id) { return m_service.remove(id); };
    // Row and selection entry go together, member by member, so the list shows progress and a
    // failed id stays selected.
    const id_selection::DeletedStep deleted = [this](qint64 id) {
        teams.removeIf([id](const Team &team) { return team.id == id; });
        selectedTeamIds.removeOne(id);
    };
    const QPointer<QObject> owner(this);
    const DeleteEachOutcome outcome = co_await id_selection::deleteInTurn(ids, remove, deleted, owner);
    // With the controller gone, the outcome can still be returned, but no member may be touched.
    if (!owner)
        co_return outcome.result();
    platform::log::debug(kTeamsLog, u"bulk delete: "_s + outcome.summary());
    errorMessage.set(id_selection::outcomeText(outcome.deleted, outcome.failed));
    // Selection mode lasts while ids are left. With 3, 5 and 8 selected and 5 failing, 5 stays
    // selected and the mode stays on for another try.
    if (selectedTeamIds.isEmpty())
        isSelectionMode.set(false);
    isDeleting.set(false);
    co_return outcome.result();
}

QCoro::Task<bool> TeamsController::moveToPartners()
{
    if (selectedTeamIds.isEmpty())
        co_return false;
    const QList<qint64> ids = selectedTeamIds();
    const QPointer<TeamsController> self(this);
    const ApiResponse response = co_await m_service.moveToPartners(ids);
    if (!self)
        co_return false;
    if (response.statusCode == 200 || response.statusCode == 201) {
        errorMessage.set(QString());
        // Works on the copied ids, so the rows are found whatever happened to the selection during
        // the request. A failure leaves rows and selection alone.
        teams.removeIf([&ids](const Team &team) { return ids.contains(team.id); });
        clearTeamSelection();
        co_return true;
    }
    errorMessage.set(teamsDetailText(response, u"Failed to move to partners"_s));
    co_return false;
}

QCoro::Task<bool> TeamsController::bulkAssignToBusiness(QList<qint64> businessIds)
{
    if (selectedTeamIds.isEmpty())
        co_return false;
    const QList<qint64> ids = selectedTeamIds();
    const QPointer<TeamsController> self(this);
    const ApiResponse response = co_await m_service.bulkAssignBusiness(businessIds, ids);
    if (!self)
        co_return false;
    // Success clears the error but changes neither rows nor selection, unlike moveToPartners.
    if (response.statusCode == 200 || response.statusCode == 201) {
        errorMessage.set(QString());
        co_return true;
    }
    errorMessage.set(teamsDetailText(response, u"Failed to assign business"_s));
    co_return false;
}

// ---- Filter -------------------------------------------------------------------

void TeamsController::bindAppliedFilters()
{
    using Applied = AppliedTeamFilter;
    // These keys are the ones calculateAppliedFilters puts on its chips and removeAppliedFilter
    // hands back, so a key renamed in one place must be renamed in the other.
    m_applied.bind(u"name"_s, &Applied::name, filterNameController);
    m_applied.bind(u"businessName"_s, &Applied::businessName, filterBusinessNameController);
    m_applied.bind(u"email"_s, &Applied::email, filterEmailController);
    m_applied.bind(u"status_count"_s, &Applied::statusCount, filterStatusCountController);
    // A country chip drops its one country; one without a value all of them.
    const auto without = [](const QString &countries, const QVariant &value) {
        // From "France, Spain", removing "France" leaves " Spain": entries are compared trimmed
        // but kept as they were, which is why readers of the list trim again.
        const QString removed = value.toString().trimmed();
        if (removed.isEmpty())
            return QString();
        QStringList kept;
        for (const QString &entry : countries.split(u','))
            if (!entry.trimmed().isEmpty() && entry.trimmed() != removed)
                kept.append(entry);
        return kept.join(u',');
    };
    // Removing a chip changes the applied text and the picker's selection alike; otherwise the
    // next apply would bring the country back.
    m_applied.bindMade<QString>(
        u"country"_s, &Applied::countries, [this] { return selectedCountries(); },
        [this, without](QString &applied, const QVariant &value) {
            applied = without(applied, value);
            selectedCountries.set(without(selectedCountries(), value));
        },
        [](const QString &countries) { return countries; });
    // All chosen businesses share one chip, so removing it clears the whole selection and needs no
    // value.
    m_applied.bindMade<QList<QString>>(
        u"business"_s, &Applied::businesses, [this] { return selectedFilterBusinesses(); },
        [this] { selectedFilterBusinesses.clear(); },
        [](const QList<QString> &names) { return names.join(u", "_s); });
}

QCoro::Task<void> TeamsController::applyTeamFilters()
{
    // Applying comes first because loadAppliedFilters reads the applied values, not the form. The
    // returned task ends when the list has loaded.
    m_applied.apply();
    return loadAppliedFilters();
}

QCoro::Task<void> TeamsController::loadAppliedFilters()
{
    // Applies may overlap (a chip removed while one runs): the flag stays on
    // until the last of them has its list.
    ++m_applyingFilters;
    isApplyingFilters.set(true);
    // Read before the wait and not after it, as another apply may have changed the values by then.
    const AppliedTeamFilter &applied = m_applied();
    TeamQuery query;
    // Replaces the value of a key that is already there, so no parameter is sent twice; "search"
    // can come from two sources below.
    const auto put = [&query](const QString &key, const QString &value) {
        for (auto &entry : query) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        query.emplaceBack(key, value);
    };
    if (!applied.name.isEmpty()) {
        // One name field feeds two parameters, the general search and the contact person.
        put(u"search"_s, applied.name);
        put(u"contact_person"_s, applied.name);
    }
    if (!applied.businessName.isEmpty())
        put(u"business_name"_s, applied.businessName);
    if (!applied.email.isEmpty())
        put(u"email"_s, applied.email);
    if (!applied.statusCount.isEmpty())
        put(u"status_count"_s, applied.statusCount);
    if (!applied.countries.trimmed().isEmpty())
        put(u"country"_s, applied.countries.trimmed());
    if (!applied.businesses.isEmpty()) {
        // The backend filters by id while the picker works with names, so names are translated
        // through the map loadAllBusinessNames fills: two names with ids 4 and 9 give "4,9".
        QStringList ids;
        for (const QString &name : applied.businesses) {
            const QString id = businessIdByName.value(name);
            if (!id.isEmpty())
                ids.append(id);
        }
        if (!ids.isEmpty())
            put(u"publisher__id__in"_s, ids.join(u','));
    }
    // Comes last so that the search box wins over the name filter: name "Ann" with box text "Bob"
    // sends search=Bob and contact_person=Ann.
    if (const QString search = searchQuery().trimmed(); !search.isEmpty())
        put(u"search"_s, search);
    // Must be stored before the refresh, because pageQuery reads it when the load starts.
    activeFilterQuery = query;
    isFilterApplied.set(true);
    calculateAppliedFilters();
    const QPointer<TeamsController> self(this);
    co_await refreshTeams();
    if (!self)
        co_return;
    hasFilterChanges.set(false);
    // With two applies running the counter is 2; the first to finish brings it to 1 and the flag
    // stays on, the second brings it to 0 and turns it off.
    if (--m_applyingFilters == 0)
        isApplyingFilters.set(false);
}

void TeamsController::calculateAppliedFilters()
{
    const AppliedTeamFilter &applied = m_applied();
    QList<AppliedFilter> chips;
    const auto field = [&chips](const QString &key, const QString &text) {
        if (!text.isEmpty())
            chips.append({key, text, {}});
    };
    field(u"name"_s, applied.name);
    field(u"businessName"_s, applied.businessName);
    field(u"email"_s, applied.email);
    field(u"status_count"_s, applied.statusCount);
    // Each country gets a chip of its own that carries the country as its value, which tells the
    // removal which one to drop. Blank entries between commas give no chip.
    for (const QString &entry : applied.countries.split(u',')) {
        const QString country = entry.trimmed();
        if (!country.isEmpty())
            chips.append({u"country"_s, country, country});
    }
    if (!applied.businesses.isEmpty())
        chips.append({u"business"_s, applied.businesses.join(u", "_s), {}});
    appliedFilters.assignAll(chips);
}

void TeamsController::removeAppliedFilter(const QString &key, const QVariant &value)
{
    // The value is taken out first, then the query is rebuilt from what is left, so the other
    // filters stay in force.
    m_applied.remove(key, value);
    activeFilterQuery.reset();
    [[maybe_unused]] auto applying = loadAppliedFilters();
}

void TeamsController::clearTeamFilter()
{
    m_applied.clearAll();
    // Has to come before refreshTeams, which runs as far as its first wait right away and would
    // otherwise build its request from the old filter.
    activeFilterQuery.reset();
    isFilterApplied.set(false);
    hasFilterChanges.set(false);
    [[maybe_unused]] auto reloading = refreshTeams();
    calculateAppliedFilters();
}

namespace {

// The accounts of a business answer: a JSON list, or a page's "results".
QJsonArray teamsBusinessList(const QByteArray &body)
{
    // A body that is not JSON gives a null document, which passes both tests below and ends as an
    // empty list.
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isArray())
        return document.array();
    if (document.isObject() && document.object().value(u"results").isArray())
        return document.object().value(u"results").toArray();
    return {};
}

} // namespace

QCoro::Task<void> TeamsController::fetchAllBusinessNames()
{
    // A call made while one is running returns at once without waiting for that one's result.
    if (isBusinessNamesLoading())
        co_return;
    isBusinessNamesLoading.set(true);
    errorMessage.set(QString());
    const QPointer<TeamsController> self(this);
    auto loading = loadAllBusinessNames();
    const ActionResult outcome = co_await loading;
    if (!self)
        co_return;
    // A load that a newer one overtook has no outcome of its own: the
    // newer one tells it.
    if (!outcome.ok() && !outcome.failure().isEmpty())
        errorMessage.set(outcome.failure());
    isBusinessNamesLoading.set(false);
}

QCoro::Task<LoadResult<QStringList>> TeamsController::ensureBusinessNames()
{
    // Names already held are returned without a request, so a picker can call this each time it
    // opens.
    if (!businessNames.isEmpty())
        co_return LoadResult<QStringList>::loaded(businessNames.values());
    const QPointer<TeamsController> self(this);
    auto loading = loadAllBusinessNames();
    const ActionResult outcome = co_await loading;
    // The failure text is empty when the load was overtaken or the controller is gone, so a caller
    // can tell this from a real error.
    if (!self || !outcome.ok())
        co_return LoadResult<QStringList>::failed(outcome.failure());
    co_return LoadResult<QStringList>::loaded(businessNames.values());
}

QCoro::Task<ActionResult> TeamsController::loadAllBusinessNames()
{
    const QString address = ApiPath::backend(u"/business/?all=true&ordering=-createdAt");
    const ApiService api;
    const QPointer<TeamsController> self(this);
    // The ticket is drawn before the request so that a later call can overtake this one; finish
    // then tells after the wait whether this load is still the newest.
    const NewestLoad::Ticket load = m_businessNamesLoad.begin();
    const ApiResponse response = co_await api.getRequest(address, true);
    // A newer load owns the names now.
    if (!self || !m_businessNamesLoad.finish(load))
        co_return ActionResult::failed(QString());
    // The newest load's outcome is the pickers' (the member form shows a
    // failure with Retry).
    businessNamesFailure.set(response.statusCode == 200 ? std::nullopt
                                                        : std::optional<QString>(teamsFailureText(response)));
    if (response.statusCode == 200) {
        const QJsonArray accounts = teamsBusinessList(response.body);
        // Old names are dropped only once a good answer is here, so a failed load leaves the
        // pickers with what they had.
        businessIdByName.clear();
        businessIds.clear();
        QStringList names;
        for (const QJsonValue &entry : std::as_const(accounts)) {
            const QJsonObject account = entry.toObject();
            const auto name = json::optString(account, {u"business_name"});
            const auto id = json::optString(account, {u"id"});
            // An account needs both name and id. Skipping it whole keeps businessIds and names in
            // step: the same index means the same account.
            if (!name || !id)
                continue;
            businessIdByName.insert(*name, *id);
            businessIds.append(*id);
            names.append(*name);
        }
        businessNames.assignAll(names);
        platform::log::debug(kTeamsLog, u"List Data : %1 accounts"_s.arg(names.size()));
        co_return ActionResult::done();
    }
    co_return ActionResult::failed(teamsFailureText(response));
}

namespace {

TeamBusinessAccounts &teamBusinessAccounts()
{
    // Created on first use and shared by the whole program; callers get a reference, so
    // setTeamBusinessAccounts changes what later calls see.
    static TeamBusinessAccounts accounts;
    return accounts;
}

// An account's name and id as a picker shows it; none without an id.
std::optional<TeamBusinessPick> teamBusinessPick(const QJsonObject &account)
{
    const auto id = json::optInteger64(account, {u"id"});
    if (!id)
        return std::nullopt;
    // Tries business_name, then name, then settles for "Unknown", so a pick never has an empty
    // label.
    QString name = json::optString(account, {u"business_name"}).value_or(QString());
    if (name.isEmpty())
        name = json::optString(account, {u"name"}).value_or(QString());
    return TeamBusinessPick{QString::number(*id), name.isEmpty() ? u"Unknown"_s : name};
}

} // namespace

void setTeamBusinessAccounts(TeamBusinessAccounts accounts)
{
    teamBusinessAccounts() = std::move(accounts);
}

QCoro::Task<LoadResult<QList<TeamBusinessPick>>> TeamsController::fetchFormBusinessPage(int page, QString search)
{
    const TeamBusinessAccounts &accounts = teamBusinessAccounts();
    // Held accounts can stand in for the plain first page only; a search or a later page has to
    // ask the backend. The callback may be unset, hence the test before the call.
    if (page == 1 && search.trimmed().isEmpty() && accounts.held) {
        const QList<TeamBusinessPick> held = accounts.held();
        if (!held.isEmpty())
            co_return LoadResult<QList<TeamBusinessPick>>::loaded(held);
    }
    const ObjectsPage fetched = co_await fetchBusinessObjects(page, std::move(search));
    if (!fetched.ok())
        co_return LoadResult<QList<TeamBusinessPick>>::failed(fetched.failure());
    // Hands on the fetched accounts as raw objects, including those without an id that the picks
    // below leave out.
    if (teamBusinessAccounts().add)
        teamBusinessAccounts().add(fetched.value());
    QList<TeamBusinessPick> picks;
    for (const QJsonObject &account : fetched.value())
        if (const auto pick = teamBusinessPick(account))
            picks.append(*pick);
    co_return LoadResult<QList<TeamBusinessPick>>::loaded(picks);
}

QCoro::Task<ObjectsPage> TeamsController::fetchBusinessObjects(int page, QString search)
{
    // Page and size are always sent, the search only when something is left after trimming. The
    // text is a by-value parameter, so it lives in the coroutine and not with the caller.
    platform::url::QueryBuilder query(platform::url::Encoding::Component);
    query.add(u"ordering", u"-createdAt");
    query.add(u"page", qint64(page));
    query.add(u"page_size", qint64(kPageSize));
    if (!search.trimmed().isEmpty())
        query.add(u"search", search.trimmed());
    const ApiService api;
    const ApiResponse response = co_await api.getRequest(ApiPath::getBusiness() + query.toString(), true);
    co_return resultObjectsPage(response);
}

QCoro::Task<LoadResult<QList<TeamBusinessPick>>> TeamsController::fetchBusinessPage(int page, QString search)
{
    // Goes to the backend each time and neither reads nor feeds the held accounts, unlike
    // fetchFormBusinessPage.
    const ObjectsPage accounts = co_await fetchBusinessObjects(page, std::move(search));
    if (!accounts.ok())
        co_return LoadResult<QList<TeamBusinessPick>>::failed(accounts.failure());
    QList<TeamBusinessPick> picks;
    for (const QJsonObject &account : accounts.value())
        if (const auto pick = teamBusinessPick(account))
            picks.append(*pick);
    co_return LoadResult<QList<TeamBusinessPick>>::loaded(picks);
}

QCoro::Task<LoadResult<QList<TeamBusinessPick>>> teamsBusinessPage(QPointer<TeamsController> controller, int page,
                                                                   QString search)
{
    // A picker that outlives its controller gets an empty page rather than an error to show.
    if (!controller)
        co_return LoadResult<QList<TeamBusinessPick>>::loaded({});
    auto loading = controller->fetchBusinessPage(page, search);
    co_return co_await loading;
}

CountryController &TeamsController::ensurePickerLists()
{
    auto &countries = platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
    countries.ensureCountries();
    // Asks only while there are no names; if a load is already running, fetchAllBusinessNames
    // returns at once.
    if (businessNames.isEmpty())
        [[maybe_unused]] auto names = fetchAllBusinessNames();
    return countries;
}

void TeamsController::loadCountries()
{
    QString error;
    // A failed read is only logged and leaves the list as it was, so fetchCountryOptions tries
    // again while it is empty.
    if (const auto names = readCountryNames(&error))
        countries.assignAll(*names);
    else
        platform::log::debug(kTeamsLog, u"Error loading countries: "_s + error);
}

QStringList TeamsController::fetchCountryOptions(int pageNumber, const QString &search)
{
    if (countries.isEmpty())
        loadCountries();
    // Searching and paging happen on the list in memory, so the result is there at once without a
    // request.
    return localOptionPage(countries(), pageNumber, search, kPageSize);
}
