// LeadsController: construction, hooks, the paged list, search, paging,
// selection and bulk delete. The other parts live in leads_controller_*.cpp.

#include "app/leads/leads_controller.h"
#include "platform/clock/debounce.h"

#include "app/auth/access/access_controller.h"
#include "app/core/api_path.h"
#include "app/core/paged_deletes.h"
#include "app/leads/lead_page_loads.h"
#include "app/leads/lead_scope.h"
#include "platform/json/json_read.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QPointer>

using namespace Qt::StringLiterals;
namespace plog = platform::log;

LeadsController::LeadsController(QObject *parent)
    : SearchedListController(parent)
{
    // Runs when typing has paused, as onInit() starts this timer at each change of the search
    // text. The list then begins again at page 1, because the old page number belongs to the old
    // search.
    platform::makeDebounce(m_searchDebounce, kSearchDebounce, [this] {
        m_loads.setPage(1);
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
    // The first page waits while the user's role (and a partner's id) is
    // not known: a partner must never be sent the unscoped list.
    AccessController &access = AccessController::ensureRegistered();
    // Acts only when holdForScope() has put a load off; other role changes start nothing. The load
    // is forced because holdForScope() left isLoading on with no request running, which
    // beginPageLoad() could take for a first page under way.
    access.roleKnown.watch(this, [this, &access] {
        if (access.roleKnown() && m_scopePending) {
            m_scopePending = false;
            fetchLeads(true);
        }
    });
    fetchLeads();
    loadCountries();
    searchText.watch(this, [this] { m_searchDebounce.start(); });
    // A filter edit only marks the filters as pending and sends no request, unlike a search edit.
    filters.watchAll(this, [this] { hasPendingFilterChanges.set(true); });
}

QString LeadsController::listAddress(int page) const
{
    // One arg() call fills all three places in a single pass, so a percent escape in the encoded
    // ordering is not taken for a place marker.
    const QString paging = u"page=%1&page_size=%2&ordering=%3"_s.arg(QString::number(page), QString::number(pageSize()),
                                                                     platform::url::componentEncode(ordering()));
    const QString records = ApiPath::getRecords();
    if (const auto query = filterQueryWithSearch(searchText()); query && !query->isEmpty()) {
        // Picks what joins the query to the records address: nothing after a closing "?", "&" when
        // a "?" stands earlier, else "?". The null QChar is turned into an empty string below,
        // since a QString made from it would hold one null character.
        const QChar joiner = records.endsWith(u'?') ? QChar() : records.contains(u'?') ? u'&' : u'?';
        return records + (joiner.isNull() ? QString() : QString(joiner)) + *query + u'&' + paging;
    }
    platform::url::QueryBuilder query(platform::url::Encoding::Form);
    query.add(u"page", page);
    query.add(u"page_size", pageSize());
    query.add(u"ordering", ordering());
    query.add(u"all", u"false");
    // An unsettled scope also gives none here and would read as unscoped, which is why
    // fetchLeads() checks the scope before it builds an address.
    if (const auto partner = LeadScope::partnerScope()) {
        query.add(u"partner_id", *partner);
        query.add(u"include_partners", u"true");
    }
    if (!searchText().isEmpty())
        query.add(u"search", searchText());
    return records + query.toString();
}

// Loads the first or the next page into the observable rows. The steps are: settle the scope,
// begin the load, send the request, then apply the answer if the load is still current, and finish
// it in either case.
QCoro::Task<void> LeadsController::fetchLeads(bool force, bool loadMore)
{
    QPointer<LeadsController> alive(this);
    if (loadMore && !hasMore())
        co_return;
    if (const LeadScope::Scope scope = LeadScope::current(); !scope.settled()) {
        holdForScope(scope, loadMore);
        co_return;
    }
    const PagedRows<Lead> tab = pagedRows(leads, totalCount);
    // The address of page 1 identifies the list being asked for, so a repeat of a running first
    // page is refused while one with another search or filter replaces it.
    const auto started = beginPageLoad(m_loads, tab, loadMore, listAddress(1), force);
    if (!started)
        co_return;
    const PagedLoads::Load load = *started;
    // Search text and filter state are noted before the wait, because the user can change both
    // until the answer comes.
    const QString searchAtStart = searchText();
    const bool filtered = filterQuery().has_value();
    // Built only after the load has begun, since beginning it settles the page number that goes
    // into the address.
    const QString address = listAddress(m_loads.page());

    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (!alive)
        co_return;

    if (m_loads.isCurrent(load)) {
        QString failure;
        bool unreadable = false;
        if (response.statusCode == 200) {
            try {
                LeadsModel page = LeadsModel::fromBody(response.body);
                plog::debug(u"Leads Data: ", u"%1 of %2 leads"_s.arg(QString::number(page.results.size()),
                                                                     QString::number(page.count)));
                // An unfiltered first page is dropped when the user has typed a new search
                // meanwhile: started with "" and now "ab", its rows would show only until the
                // debounced search loads. A search cleared to empty does not count as stale.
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
                unreadable = true;
            }
        } else if (response.isTransportError()) {
            failure = u"Error fetching leads: "_s + response.transportError;
        } else {
            failure = u"Failed to load leads"_s;
        }
        if (!failure.isEmpty()) {
            errorMessage.set(failure);
            loadError.set(loadFailureReason(response, unreadable));
            m_loads.rollBack(load);
        } else {
            loadError.set(std::nullopt);
        }
    }
    // Each load clears its own flag, and only while no newer load of its kind runs.
    if (m_loads.finish(load))
        (loadMore ? isLoadingMore : isLoading).set(false);
}

void LeadsController::holdForScope(const LeadScope::Scope &scope, bool loadMore)
{
    plog::debug(u"LeadsController: ", scope.kind == LeadScope::Scope::Kind::RolePending
                                          ? u"the list waits for the user's role"_s
                                          : u"a partner without a partner id gets no list"_s);
    // A next page that cannot go out leaves the rows shown so far; only a first page resets the
    // list.
    if (loadMore)
        return;
    leads.clear();
    totalCount.set(0);
    hasMore.set(false);
    if (scope.kind == LeadScope::Scope::Kind::RolePending) {
        m_scopePending = true;
        errorMessage.set(QString());
        loadError.set(std::nullopt);
        // Shows the list as loading although no request runs. The watcher in onInit() ends this
        // state once the role is known, by a real load or by the missing-id branch below.
        isLoading.set(true);
    } else {
        // The table tells a failed load, not a list without leads.
        errorMessage.set(u"Failed to load leads"_s);
        loadError.set(u"The partner id of this account is not known."_s);
        isLoading.set(false);
    }
}

void LeadsController::startStageBackfill(const QList<Lead> &rows)
{
    int started = 0;
    for (const Lead &row : rows) {
        // The limit counts requests, not rows: rows that already have a stage are passed over
        // without using it up.
        if (started == kStageBackfillLimit)
            break;
        if (!row.leadStage.trimmed().isEmpty())
            continue;
        ++started;
        backfillStage(row.id); // runs on by itself; patches its row when it answers
    }
}

// Fetches one lead to fill in the stage its list row lacks. A failed request, an unreadable body
// or a blank stage leaves the row alone and sets no error message.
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
        const QString stage = Lead::fromJson(StoredRecord::fromAnswer(*object)).leadStage.trimmed();
        if (stage.isEmpty())
            co_return;
        // The row is looked up after the wait because the list may have been replaced meanwhile.
        // The copy is made from the row as it is now, so only its stage is taken from this answer.
        const auto row = std::find_if(leads.begin(), leads.end(), [leadId](const Lead &l) { return l.id == leadId; });
        if (row != leads.end())
            replaceRow(leadId, row->copyWith({.leadStage = stage}));
    } catch (const std::exception &) {
        // A lead that cannot be read keeps its row as it is.
    }
}

void LeadsController::replaceRow(qint64 id, const Lead &lead)
{
    // Changes a copy and assigns the whole list back, so the change goes through the observable.
    // An id no longer in the list changes nothing.
    QList<Lead> rows = leads();
    for (Lead &row : rows) {
        if (row.id == id) {
            row = lead;
            leads.assignAll(std::move(rows));
            // Must leave at once, as the loop would otherwise go on over a list that has been
            // moved from.
            return;
        }
    }
}

QCoro::Task<void> LeadsController::refreshLeads()
{
    QPointer<LeadsController> alive(this);
    m_loads.setPage(1);
    hasMore.set(true);
    // Not forced, so while the same first page is already loading this returns without a second
    // request and the option lists are fetched next.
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
    // Loads the target as a next page, which moves one page on: for page 4 the position is set to
    // 3. hasMore must be true or fetchLeads() would stop, and the rows are emptied because a next
    // page is appended.
    m_loads.setPage(page - 1);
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
    toggleSelected(selectedIds, id);
}

void LeadsController::clearSelection()
{
    endSelection(selectedIds, isSelectionMode);
}

QCoro::Task<ActionResult> LeadsController::deleteSelectedLeads()
{
    if (isDeleting())
        co_return deleteAlreadyRunning();
    if (selectedIds.isEmpty())
        co_return ActionResult::done();
    QPointer<LeadsController> alive(this);
    // Set before the first wait, so a second call made while the deletes run is turned away above.
    isDeleting.set(true);
    QList<qint64> ids;
    // Takes a copy without duplicates, so 7, 9, 7 deletes 7 and 9 once each. The copy is needed
    // because the callback below is handed selectedIds while the deletes are still running.
    for (qint64 id : selectedIds) {
        if (!ids.contains(id))
            ids.append(id);
    }
    auto deleting = deleteEach(
        this, ids, [this](qint64 id) { return m_leadService.deleteLead(id); }, isOkOrNoContent,
        [this](qint64 id) { dropDeletedRow(leads, selectedIds, totalCount, id); });
    const DeleteEachOutcome outcome = co_await deleting;
    // With the controller gone its fields may not be touched, but the outcome is a local value and
    // can still be returned.
    if (!alive)
        co_return outcome.result();
    endBulkDelete(outcome, selectedIds, &isSelectionMode, isDeleting, &errorMessage);
    co_return outcome.result();
}

// Gives one page to the caller without touching the controller's rows, page position or busy
// flags, so a picker can page and search independently of the table.
QCoro::Task<LoadResult<QList<Lead>>> LeadsController::fetchLeadsForPicker(int page, QString search)
{
    using Page = LoadResult<QList<Lead>>;
    const LeadScope::Scope scope = LeadScope::current();
    // Whose leads to list is not known: no unscoped request goes out, and the
    // picker tells that it has no page rather than a list without leads.
    if (!scope.settled())
        co_return Page::failed(u"Failed to load leads"_s);
    QString address = ApiPath::getRecords() + u"page=%1&page_size=20&ordering=-createdAt"_s.arg(page);
    if (scope.kind == LeadScope::Scope::Kind::Partner)
        address += u"&partner_id=%1&include_partners=true"_s.arg(scope.partnerId);
    if (!search.isEmpty())
        address += u"&search="_s + platform::url::componentEncode(search);
    // Uses an ApiService of its own, which lives until the answer is in. Nothing after the wait
    // reads a member, so no check that the controller still exists is needed.
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    if (response.statusCode != 200) {
        if (response.isTransportError())
            plog::debug(u"LeadsController.fetchLeadsForPicker error: ", response.transportError);
        co_return Page::failedRequest(response);
    }
    try {
        co_return Page::loaded(LeadsModel::fromBody(response.body).results);
    } catch (const std::exception &error) {
        plog::debug(u"LeadsController.fetchLeadsForPicker error: ", QString::fromUtf8(error.what()));
        co_return Page::failed(responseFailureReason(response, true));
    }
}
