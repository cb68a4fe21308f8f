/*
 * Keeps the list of LinkedIn leads: loads it page by page, filters it, and pauses or deletes leads
 * while requests may still be out. Searches, filter changes and refreshes end in fetchLeads, which
 * asks for a page with buildQuery and then runs applyLocalFilter to rebuild filteredLeads from
 * leads. Pause answers and confirmed deletes are remembered, so a page asked for earlier can't
 * undo them when it arrives. The coroutines can outlive the controller, so they hold a QPointer to
 * it and test that before touching a member after a wait. onClose stops new work and keeps late
 * answers from changing the lists.
 */
#include "app/linkedin/linkedin_leads_controller.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/value_extensions.h"

#include "platform/clock/clock.h"
#include "platform/clock/debounce.h"
#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QCoro/QCoroTask>
#include <QHash>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kLog = u"LinkedinLeads => ";

// Keys are in lower case because getStatusConfig trims and lowers a status before looking it up; a
// key with a capital letter would never match. Several statuses share a label on purpose of
// grouping: "messaged" and "replied" both show as "Conversation".
const QHash<QString, LeadStatusConfig> &statusTable()
{
    static const QColor slate(0x67, 0x74, 0x89), blue(0x21, 0x96, 0xF3), orange(0xFF, 0x95, 0x00),
        green(0x1B, 0x5E, 0x20), red(0xDB, 0x00, 0x00);
    static const QHash<QString, LeadStatusConfig> table{
        {u"captured"_s, {u"New"_s, slate}},
        {u"enriched"_s, {u"New"_s, slate}},
        {u"warmed"_s, {u"Warmed"_s, slate}},
        {u"invite_sent"_s, {u"Outreach"_s, blue}},
        {u"connected"_s, {u"Outreach"_s, blue}},
        {u"chitchat active"_s, {u"Conversation"_s, blue}},
        {u"messaged"_s, {u"Conversation"_s, blue}},
        {u"replied"_s, {u"Conversation"_s, blue}},
        {u"nurturing"_s, {u"Nurturing"_s, orange}},
        {u"cta sent"_s, {u"Nurturing"_s, orange}},
        {u"meeting booked"_s, {u"Meeting Booked"_s, green}},
        {u"dormant"_s, {u"Closed"_s, red}},
        {u"disqualified"_s, {u"Closed"_s, red}},
        {u"paused"_s, {u"Paused"_s, slate}},
    };
    return table;
}

// Names the exact status for a filter chip, where statusTable groups them: "captured" is
// "Captured" here but "New" there. The lookup is case-sensitive, and an unknown value is shown as
// it is.
QString chipStatusLabel(const QString &value)
{
    static const QHash<QString, QString> labels{
        {u"captured"_s, u"Captured"_s},         {u"enriched"_s, u"Enriched"_s},
        {u"warmed"_s, u"Warmed"_s},             {u"invite_sent"_s, u"Invite Sent"_s},
        {u"connected"_s, u"Connected"_s},       {u"chitchat archived"_s, u"Chitchat Archived"_s},
        {u"messaged"_s, u"Messages"_s},         {u"replied"_s, u"Replied"_s},
        {u"nurturing"_s, u"Nurturing"_s},       {u"cta sent"_s, u"CTA Sent"_s},
        {u"meeting booked"_s, u"Meeting Booked"_s}, {u"dormant"_s, u"Dormant"_s},
        {u"disqualified"_s, u"Disqualified"_s}, {u"deferred"_s, u"Deferred"_s},
    };
    return labels.value(value, value);
}

QString chipSourceLabel(const QString &value)
{
    static const QHash<QString, QString> labels{
        {u"build_search"_s, u"Build Search"_s},     {u"build_via_url"_s, u"Build Via URL"_s},
        {u"post_search"_s, u"Post Search"_s},       {u"invite_via_url"_s, u"Invite Via URL"_s},
        {u"grow_page"_s, u"Grow Page"_s},           {u"manual_inbound"_s, u"Manual Inbound"_s},
    };
    return labels.value(value, value);
}

// The lowest score that belongs to a band, itself included: 30 fails "warm" and 31 passes. There
// is no upper end, so a score of 90 passes all three bands. An unknown band gives the smallest
// int, which lets every lead through.
int hotScoreMinimum(const QString &band)
{
    if (band == u"warm")
        return 31;
    if (band == u"hot")
        return 61;
    if (band == u"handoff")
        return 86;
    return std::numeric_limits<int>::min();
}

// Text that fits neither form gives an invalid QDateTime, so the caller has to test isValid()
// before comparing.
QDateTime parseTime(const QString &text)
{
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    return at;
}

} // namespace

// Only the fields set in the changes are overwritten; the rest keep their present values. The
// object itself is not modified.
LeadsFilterOptions LeadsFilterOptions::copyWith(const Changes &c) const
{
    LeadsFilterOptions o = *this;
    if (c.agentId)
        o.agentId = *c.agentId;
    if (c.sdrStatus)
        o.sdrStatus = *c.sdrStatus;
    if (c.source)
        o.source = *c.source;
    if (c.hotScore)
        o.hotScore = *c.hotScore;
    if (c.commentStatus)
        o.commentStatus = *c.commentStatus;
    if (c.lastContacted)
        o.lastContacted = *c.lastContacted;
    return o;
}

LinkedinLeadsController::LinkedinLeadsController(QObject *parent)
    : platform::Controller(parent), m_main(&findOrRegisterLinkedinHub()), m_debounce(new platform::Timer(this))
{
    // The typed text becomes searchQuery only when the debounce fires. A load started earlier for
    // another reason still searches for the previous text.
    platform::makeDebounce(*m_debounce, kSearchDebounceMs, [this] {
        searchQuery.set(m_pendingSearch);
        [[maybe_unused]] auto loading = fetchLeads();
    });
}

LinkedinLeadsController::~LinkedinLeadsController() = default;

void LinkedinLeadsController::onInit()
{
    // A QCoro task starts running at once and goes on after its Task object is destroyed, so the
    // unused variable neither delays nor cancels the load.
    [[maybe_unused]] auto loading = fetchLeads();
}

// The flag makes later fetches return at once and makes a running one drop its answer. Stopping
// the debounce keeps a search typed just before closing from firing.
void LinkedinLeadsController::onClose()
{
    m_closed = true;
    m_debounce->stop();
}

// Turns a window into the earliest UTC time it covers: at noon on the 10th, "7d" gives noon on the
// 3rd. Other values, "never" among them, give nullopt, and buildQuery then sends no time limit.
std::optional<QString> LinkedinLeadsController::connectedAtCutoff(const QString &window)
{
    qint64 seconds = 0;
    if (window == u"24h")
        seconds = 86400;
    else if (window == u"7d")
        seconds = 604800;
    else if (window == u"30d")
        seconds = 2592000;
    else
        return std::nullopt;
    return platform::Clock::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODateWithMs);
}

// Reads the page number and filters as they are now, so fetchLeads must set m_page before calling
// it. The comment filter and the "never" window are not sent; applyLocalFilter alone handles
// those.
QString LinkedinLeadsController::buildQuery() const
{
    platform::url::QueryBuilder query(platform::url::Encoding::Form);
    query.add(u"page", qint64(m_page));
    query.add(u"page_size", qint64(kPageSize));
    query.add(u"ordering", u"-created_at");
    query.add(u"pipeline_mode", u"auto");
    query.add(u"exclude_source_type", u"inbound");
    if (!searchQuery().isEmpty())
        query.add(u"search", searchQuery());
    const LeadsFilterOptions &f = filters();
    if (f.agentId)
        query.add(u"agent", *f.agentId);
    if (f.sdrStatus)
        query.add(u"status", *f.sdrStatus);
    if (f.source)
        query.add(u"source_type", *f.source);
    if (f.hotScore) {
        const QString band = *f.hotScore;
        // The number sent is one below the band's minimum in hotScoreMinimum: "warm" sends +30 and
        // is kept locally from 31. Change both together, along with the chip labels.
        query.add(u"hot_lead_score", band == u"warm" ? u"+30"_s
                                     : band == u"hot" ? u"+60"_s
                                     : band == u"handoff" ? u"+85"_s
                                                          : band);
    }
    if (f.lastContacted) {
        if (const auto cutoff = connectedAtCutoff(*f.lastContacted))
            query.add(u"connected_at", *cutoff);
    }
    return query.toString();
}

// Loads the first page, or the next one with loadMore. State is prepared before the wait, the
// answer is applied only if the controller is still there and the load still current, and the
// progress flags are cleared on success and failure alike.
QCoro::Task<void> LinkedinLeadsController::fetchLeads(bool loadMore)
{
    if (m_closed)
        co_return;
    // A reload that arrives during a request is remembered and run once at the end, however many
    // were asked for. A load-more is simply dropped, since the user can ask for it again.
    if (isFetching()) {
        if (!loadMore)
            m_pendingReload = true;
        co_return;
    }
    if (loadMore) {
        // Without its first page the list has no place to continue from: a
        // next page would be shown as the first.
        if (!hasMore() || !m_firstPageLoaded)
            co_return;
        // The page moves on before buildQuery reads it. If the request fails it is taken back
        // below, so no page is skipped.
        ++m_page;
        isLoadingMore.set(true);
    } else {
        m_page = 1;
        hasMore.set(true);
        // Stays false until a first page has been read, which blocks load-more after a failed
        // reload.
        m_firstPageLoaded = false;
        loadError.set(std::nullopt);
        // Loading before the lists empty: a page never takes the emptied
        // list for one without leads, and keeps the reader's place for the
        // answer.
        isLoading.set(true);
        leads.clear();
        filteredLeads.clear();
    }
    const NewestLoad::Ticket load = m_loads.begin(loadMore ? 1 : 0);
    // Page requests and pause answers draw from one counter, which gives their order. If a page is
    // asked for at 5 and a pause is answered at 6, the pause wins over that page. The next page is
    // asked for at 7, so its own copy of the lead is used.
    const quint64 askedAt = ++m_listEpoch;
    QPointer<LinkedinLeadsController> alive(this);
    const QString address = ApiPath::getLinkedinLeads() + u'?' + buildQuery();
    auto request = ApiService().getRequest(address, true);
    const ApiResponse response = co_await request;
    // The pointer has to be tested first, because m_loads is a member and is gone with the
    // controller.
    if (!alive || !m_loads.isCurrent(load))
        co_return;
    bool failed = true;
    QString failure;
    // After closing, the answer is ignored without a toast or an error, but the code below still
    // runs, so the load is finished and the flags are cleared.
    if (!m_closed) {
        if (response.statusCode == 200 || response.statusCode == 201) {
            try {
                const std::optional<QJsonObject> body = platform::json::parseObject(response.body);
                if (!body)
                    throw LinkedinLeadReadError("the answer is not a JSON object");
                // The whole page is read before any list changes, so an unreadable next page
                // leaves the leads already shown in place.
                LinkedinLeadsPaginatedModel pageRead = LinkedinLeadsPaginatedModel::fromJson(*body);
                // A page asked for before a delete still holds the leads it removed.
                pageRead.results.removeIf([this](const LinkedinLeadModel &lead) { return m_deletedIds.contains(lead.id); });
                // A lead the server answered for after the page was asked for
                // shows as answered (a pause the page does not know of yet).
                for (LinkedinLeadModel &lead : pageRead.results) {
                    const auto answered = m_answeredLeads.constFind(lead.id);
                    if (answered != m_answeredLeads.constEnd() && answered->first > askedAt)
                        lead = answered->second;
                }
                totalCount.set(pageRead.count);
                if (loadMore)
                    leads.addAll(pageRead.results);
                else
                    leads.assignAll(pageRead.results);
                // Compares the leads held with the server's total: 40 of 95 means more to load, 95
                // of 95 means the end.
                hasMore.set(leads.size() < totalCount());
                applyLocalFilter();
                failed = false;
                if (!loadMore)
                    m_firstPageLoaded = true;
            } catch (const std::exception &error) {
                platform::log::debug(kLog, u"unreadable page: "_s + QString::fromUtf8(error.what()));
                failure = u"Something went wrong"_s;
            }
        } else if (response.isTransportError()) {
            failure = u"Something went wrong"_s;
        } else {
            failure = u"Failed to load leads ("_s + QString::number(response.statusCode) + u')';
        }
        if (failed)
            customSnackBar(failure, ToastType::failed);
        loadError.set(failed ? std::optional<QString>(failure) : std::nullopt);
    }
    // A failed next page is asked for again by the next load-more.
    if (failed && loadMore)
        --m_page;
    // The load is finished before the pending reload starts, because fetchLeads turns calls away
    // while one is running.
    m_loads.finish(load);
    isLoading.set(false);
    isLoadingMore.set(false);
    if (m_pendingReload && !m_closed) {
        // Cleared before the call; left set, it would make each finished load start another. The
        // reload builds its address anew and so picks up the latest filters and search.
        m_pendingReload = false;
        [[maybe_unused]] auto reloading = fetchLeads();
    }
}

QCoro::Task<void> LinkedinLeadsController::onRefresh()
{
    co_await fetchLeads();
}

// Tells the caller whether a further page may exist. A failed load leaves hasMore true, so the
// same page can be tried again. After the wait the controller is tested before hasMore is read.
QCoro::Task<bool> LinkedinLeadsController::onLoadMore()
{
    if (!hasMore())
        co_return false;
    QPointer<LinkedinLeadsController> alive(this);
    co_await fetchLeads(true);
    co_return alive && hasMore();
}

void LinkedinLeadsController::onSearchChanged(const QString &text)
{
    if (m_closed)
        return;
    // Only the newest text is kept, so a burst of typing leads to one search for its last state.
    m_pendingSearch = text;
    m_debounce->start();
}

// Rebuilds filteredLeads from all loaded leads, keeping their order. A lead has to pass every
// filter that is set; the first one it fails drops it. The search text plays no part here, as it
// is left to the server.
void LinkedinLeadsController::applyLocalFilter()
{
    const LeadsFilterOptions f = filters();
    if (f.isEmpty()) {
        filteredLeads.assignAll(leads.values());
        return;
    }
    const QDateTime now = platform::Clock::currentDateTime().toLocalTime();
    QList<LinkedinLeadModel> out;
    for (const LinkedinLeadModel &lead : leads) {
        if (f.agentId && lead.agent != *f.agentId)
            continue;
        if (f.sdrStatus && lead.sdrStatus.value_or(QString()).trimmed().toLower() != f.sdrStatus->toLower())
            continue;
        if (f.source && lead.sourceType.value_or(QString()).trimmed().toLower() != f.source->toLower())
            continue;
        // A lead without a score counts as 0 and so fails each of the three known bands.
        if (f.hotScore && lead.hotLeadScore.value_or(0) < hotScoreMinimum(*f.hotScore))
            continue;
        if (f.commentStatus) {
            // An empty comment counts as none. A lead with an empty comment therefore matches
            // "no_comment" and neither "posted" nor "pending", whatever its posted flag says.
            const bool hasComment = lead.latestComment && !lead.latestComment->isEmpty();
            const QString &c = *f.commentStatus;
            if (c == u"posted" && !(hasComment && lead.latestCommentPosted))
                continue;
            if (c == u"pending" && !(hasComment && !lead.latestCommentPosted))
                continue;
            if (c == u"no_comment" && hasComment)
                continue;
        }
        if (f.lastContacted) {
            const QString &w = *f.lastContacted;
            if (w == u"never") {
                if (lead.sdrLastActionAt)
                    continue;
            } else {
                // A window needs a readable time of last action, so a lead with no time, or one
                // that can't be parsed, is left out. Only "never" looks for leads without a time.
                const QDateTime at = lead.sdrLastActionAt ? parseTime(*lead.sdrLastActionAt) : QDateTime();
                if (!at.isValid())
                    continue;
                QDateTime cutoff = now;
                if (w == u"24h")
                    cutoff = now.addSecs(-86400);
                else if (w == u"7d")
                    cutoff = now.addDays(-7);
                else if (w == u"30d")
                    cutoff = now.addDays(-30);
                if (at.toLocalTime() < cutoff)
                    continue;
            }
        }
        out.append(lead);
    }
    filteredLeads.assignAll(out);
}

// Rebuilds the chips from the filters. Each chip's key must be one that removeFilter knows, or
// removing that chip would clear nothing. Values without a label of their own are shown as they
// are.
void LinkedinLeadsController::buildAppliedFilters()
{
    const LeadsFilterOptions f = filters();
    QList<LinkedinFilterChip> chips;
    if (f.agentId && m_main) {
        // The chip shows the agent's name, which only the hub knows; without a known agent no chip
        // is added, though the filter still applies.
        if (const LinkedinAgent agent = m_main->getAgentById(*f.agentId))
            chips.append({u"agent"_s, agent->agentName, QVariant::fromValue(*f.agentId)});
    }
    if (f.sdrStatus)
        chips.append({u"sdr_status"_s, chipStatusLabel(*f.sdrStatus), *f.sdrStatus});
    if (f.source)
        chips.append({u"source"_s, chipSourceLabel(*f.source), *f.source});
    if (f.hotScore) {
        const QString &v = *f.hotScore;
        chips.append({u"hot_score"_s,
                      v == u"warm"      ? u"Warm (31+)"_s
                      : v == u"hot"     ? u"Hot (61+)"_s
                      : v == u"handoff" ? u"Handoff (86+)"_s
                                        : v,
                      v});
    }
    if (f.commentStatus) {
        const QString &v = *f.commentStatus;
        chips.append({u"comment"_s,
                      v == u"posted"       ? u"Posted"_s
                      : v == u"pending"    ? u"Pending"_s
                      : v == u"no_comment" ? u"No Comment"_s
                                           : v,
                      v});
    }
    if (f.lastContacted) {
        const QString &v = *f.lastContacted;
        chips.append({u"last_contacted"_s,
                      v == u"24h"     ? u"Last 24 Hours"_s
                      : v == u"7d"    ? u"Last 7 Days"_s
                      : v == u"30d"   ? u"Last 30 Days"_s
                      : v == u"never" ? u"Never Contacted"_s
                                      : v,
                      v});
    }
    appliedFilters.assignAll(chips);
}

// The chips are updated first because they depend on the filters alone and need not wait for the
// answer. The load then starts again from page 1, as pages fetched under other filters can't be
// continued.
void LinkedinLeadsController::filtersChanged()
{
    buildAppliedFilters();
    [[maybe_unused]] auto loading = fetchLeads();
}

void LinkedinLeadsController::applyFilters(const LeadsFilterOptions &options)
{
    filters.set(options);
    filtersChanged();
}

// The key alone decides which filter goes, since each filter holds one value. An unknown key
// changes no filter but still reloads the list.
void LinkedinLeadsController::removeFilter(const QString &key, const QVariant &)
{
    LeadsFilterOptions f = filters();
    if (key == u"agent")
        f.agentId.reset();
    else if (key == u"sdr_status")
        f.sdrStatus.reset();
    else if (key == u"source")
        f.source.reset();
    else if (key == u"hot_score")
        f.hotScore.reset();
    else if (key == u"comment")
        f.commentStatus.reset();
    else if (key == u"last_contacted")
        f.lastContacted.reset();
    filters.set(f);
    filtersChanged();
}

void LinkedinLeadsController::clearFilters()
{
    filters.set({});
    filtersChanged();
}

// Taking away the last selected lead also ends selection mode. Adding a lead does not turn the
// mode on; that is left to the caller.
void LinkedinLeadsController::toggleLeadSelection(qint64 id)
{
    QList<qint64> ids = selectedLeadIds.values();
    if (ids.contains(id))
        ids.removeAll(id);
    else
        ids.append(id);
    selectedLeadIds.assignAll(ids);
    if (ids.isEmpty())
        isSelectionMode.set(false);
}

void LinkedinLeadsController::clearSelection()
{
    selectedLeadIds.clear();
    isSelectionMode.set(false);
}

// Drops a lead that no longer exists. Its id is remembered even if it isn't loaded, so a page
// still on its way can't bring it back. The total goes down only if the lead was in the loaded
// list, which means a second call for the same id does not count it twice.
void LinkedinLeadsController::forgetLead(qint64 id)
{
    const auto same = [id](const LinkedinLeadModel &lead) { return lead.id == id; };
    m_deletedIds.insert(id);
    const qsizetype removed = leads.removeIf(same);
    filteredLeads.removeIf(same);
    if (removed > 0)
        totalCount.set(std::max<qint64>(0, totalCount() - 1));
}

// Removes the selected leads from view at once and then asks the server to delete them. If any
// request fails, the list is loaded again, which brings back the leads that still exist.
QCoro::Task<void> LinkedinLeadsController::deleteSelectedLeads()
{
    if (m_closed || !m_main || m_main->isRemoving() || selectedLeadIds.isEmpty())
        co_return;
    QPointer<LinkedinLeadsController> alive(this);
    QPointer<LinkedinMainController> main = m_main;
    // The flag lives on the hub, so it blocks a second delete even from another list. Each way out
    // of this method from here on has to clear it, or deleting would stay blocked.
    main->isRemoving.set(true);
    // The ids are copied because the selection is cleared below, while the requests and their
    // answers still need them.
    const QList<qint64> ids = selectedLeadIds.values();
    const auto chosen = [&ids](const LinkedinLeadModel &lead) { return ids.contains(lead.id); };
    leads.removeIf(chosen);
    filteredLeads.removeIf(chosen);
    const qint64 before = totalCount();
    // The total never drops below 0: 10 with 3 selected becomes 7, and 2 with 3 selected becomes
    // 0.
    totalCount.set(std::clamp<qint64>(before - ids.size(), 0, before));
    selectedLeadIds.clear();
    isSelectionMode.set(false);

    // Each task starts its request when it is created, so the deletes run side by side. They are
    // awaited in the order of ids, which is what lets position i name the lead an answer belongs
    // to.
    std::vector<QCoro::Task<ApiResponse>> requests;
    requests.reserve(ids.size());
    for (qint64 id : ids)
        requests.push_back(ApiService().deleteRequest(linkedinLeadAddress(id)));
    bool anyFailed = false;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const ApiResponse response = co_await requests[i];
        // Only a confirmed delete is remembered. If a failed one were too, the reload below would
        // filter out a lead that still exists.
        if (response.statusCode != 204 && response.statusCode != 200)
            anyFailed = true;
        else if (alive)
            m_deletedIds.insert(ids.at(qsizetype(i)));
    }
    if (!alive || m_closed) {
        if (main)
            main->isRemoving.set(false);
        co_return;
    }
    if (anyFailed) {
        platform::log::debug(kLog, u"some deletes failed; reloading"_s);
        co_await fetchLeads();
        if (!alive) {
            // The hub outlives this list; a new list must be able to delete.
            if (main)
                main->isRemoving.set(false);
            co_return;
        }
        if (!m_closed)
            customSnackBar(u"Failed to delete leads. Please try again."_s, ToastType::failed);
    }
    if (main)
        main->isRemoving.set(false);
}

// Swaps in the new version at the same position in both lists. A list that doesn't hold the lead
// is not assigned again. The filters are not run here, so the lead keeps its row until the next
// page is applied even if it no longer matches.
void LinkedinLeadsController::replaceLead(const LinkedinLeadModel &lead)
{
    const auto swap = [&lead](platform::RxList<LinkedinLeadModel> &list) {
        QList<LinkedinLeadModel> values = list.values();
        bool found = false;
        for (LinkedinLeadModel &entry : values) {
            if (entry.id == lead.id) {
                entry = lead;
                found = true;
            }
        }
        if (found)
            list.assignAll(values);
    };
    swap(leads);
    swap(filteredLeads);
}

// Sends the pause flag and returns the lead as the server now has it. On failure it shows the
// toast itself and returns nullopt, so callers need not report the error again. It uses no
// controller state and so needs no check that a list still exists.
QCoro::Task<std::optional<LinkedinLeadModel>> sendLeadPause(qint64 leadId, bool paused)
{
    platform::OrderedJsonObject body{{u"agent_paused", paused}};
    auto request = ApiService().patchAction(body, linkedinLeadAddress(leadId));
    const ApiResponse response = co_await request;
    if (response.statusCode == 200 || response.statusCode == 202) {
        try {
            const std::optional<QJsonObject> decoded = platform::json::parseObject(response.body);
            if (!decoded)
                throw LinkedinLeadReadError("the answer is not a JSON object");
            // A wrong type in the lead makes fromJson throw, and the catch below handles that like
            // an answer that isn't JSON.
            co_return LinkedinLeadModel::fromJson(*decoded);
        } catch (const std::exception &error) {
            platform::log::debug(kLog, u"unreadable lead: "_s + QString::fromUtf8(error.what()));
            customSnackBar(u"Something went wrong"_s, ToastType::failed);
        }
    } else if (response.isTransportError()) {
        customSnackBar(u"Something went wrong"_s, ToastType::failed);
    } else {
        customSnackBar(u"Failed to update ("_s + QString::number(response.statusCode) + u')', ToastType::failed);
    }
    co_return std::nullopt;
}

QCoro::Task<void> LinkedinLeadsController::updateLeadPauseStatus(bool paused, qint64 id)
{
    if (m_closed)
        co_return;
    QPointer<LinkedinLeadsController> alive(this);
    auto sending = sendLeadPause(id, paused);
    const std::optional<LinkedinLeadModel> updated = co_await sending;
    if (alive && !m_closed && updated) {
        // The answer is stored even when the lead is in neither list, because a page already asked
        // for may still bring an older copy. The higher number makes fetchLeads prefer this one.
        m_answeredLeads.insert(updated->id, {++m_listEpoch, *updated});
        replaceLead(*updated);
    }
}

// The lead is taken by value, since a reference into the list could dangle once the coroutine
// waits and the list changes.
QCoro::Task<void> LinkedinLeadsController::togglePauseLead(LinkedinLeadModel lead)
{
    // The answer replaces the lead by its id when it arrives, so a list
    // that changed meanwhile keeps its other rows in place.
    auto updating = updateLeadPauseStatus(!lead.agentPaused, lead.id);
    co_await updating;
}

// The status is trimmed and lowered first, so " Replied " finds "replied" and gives a blue
// "Conversation". An unknown status is shown in slate under its own name, with underscores turned
// into spaces. A missing or empty one gives an empty label.
LeadStatusConfig LinkedinLeadsController::getStatusConfig(const std::optional<QString> &status)
{
    static const QColor slate(0x67, 0x74, 0x89);
    if (!status || status->isEmpty())
        return {QString(), slate};
    const auto found = statusTable().constFind(status->trimmed().toLower());
    if (found != statusTable().constEnd())
        return *found;
    return {StringCasingExtension::capitalizeWords(QString(*status).replace(u'_', u' ')), slate};
}

// Any status containing "invite" gives "Chat", while "Journey" needs an exact match after
// lowering. An empty result means the lead has no such label.
QString LinkedinLeadsController::chatLabel(const LinkedinLeadModel &lead)
{
    const QString status = lead.sdrStatus.value_or(QString()).toLower();
    if (status.contains(u"invite"))
        return u"Chat"_s;
    if (status == u"connected" || status == u"messaged" || status == u"replied" || status == u"meeting_booked")
        return u"Journey"_s;
    return {};
}

// A planned follow-up wins over the last contact when both are set. With neither, the label is
// empty.
QString LinkedinLeadsController::priorityLabel(const LinkedinLeadModel &lead)
{
    if (lead.followUpAt)
        return u"Follow up : "_s + ReadableDateExtension::toReadableDateLabel(*lead.followUpAt);
    if (lead.sdrLastActionAt)
        return u"Last contacted : "_s + ReadableDateExtension::toRelativeTime(*lead.sdrLastActionAt);
    return {};
}

// The id is appended directly, so the leads address has to end in a slash. Lead 42 gives that
// address followed by "42/". Deleting and pausing both use it.
QString linkedinLeadAddress(qint64 id)
{
    return ApiPath::getLinkedinLeads() + QString::number(id) + u'/';
}
