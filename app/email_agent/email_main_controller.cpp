/*
 * Loads and holds the main screen's state: requests go out as coroutines, and their answers are
 * written to the reactive fields. A load takes a ticket from its NewestLoad before it suspends;
 * after the answer it first checks that the controller still exists, then that the ticket is still
 * the newest, and only then writes. Handlers set the filter fields before they start a load,
 * because the query is built from those fields before the request is sent. The contacts and
 * companies share these filters and one paging routine, fetchList, but have separate tickets, rows
 * and page numbers.
 */
#include "app/email_agent/email_main_controller.h"

#include "app/core/api_path.h"
#include "app/lists/panels/app_smart_refresh.h"

#include "platform/clock/clock.h"
#include "platform/clock/debounce.h"
#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QPointer>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;
using platform::url::Encoding;
using platform::url::QueryBuilder;

namespace {

constexpr auto kEmailMainLog = u"email-agent";
// The network's own message may hold the address and so a search text: the
// log says only that no answer came.
constexpr const char *kEmailMainNoAnswer = "no answer from the server";

// The answer's object, or a failure naming why there is none.
QJsonObject emailMainBody(const ApiResponse &response)
{
    // Only 200 counts as success; another 2xx status throws too. Callers run this inside a try
    // block and turn the text into an error field or a log line.
    if (response.statusCode != 200)
        throw std::runtime_error(response.isTransportError() ? kEmailMainNoAnswer
                                                             : "status " + std::to_string(response.statusCode));
    const auto body = json::parseObject(response.body);
    if (!body)
        throw std::runtime_error("the answer is not a JSON object");
    return *body;
}

QString emailMainFailure(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

EmailMainController::EmailMainController()
{
    m_searchDebounce = new platform::Timer(this);
    // The search becomes effective only here: searchText is what buildListQuery reads, so it must
    // be set before the reload. Only the last pending text is used, so "ac" followed within 400 ms
    // by "acme" loads the lists for "acme".
    platform::makeDebounce(*m_searchDebounce, kSearchDebounceMs, [this] {
        searchText.set(m_pendingSearch);
        reloadBothLists();
    });
}

EmailMainController::~EmailMainController() = default;

EmailMainController &EmailMainController::findOrPut()
{
    return platform::Locator::instance().findOrPut<EmailMainController>(
        [] { return std::make_unique<EmailMainController>(); });
}

void EmailMainController::onInit()
{
    leadsView.set(u"By Contacts"_s);
    // Not awaited: a QCoro task starts at once and runs on after its handle is dropped, so onInit
    // returns while the loads are under way.
    [[maybe_unused]] auto loading = initAll();
}

void EmailMainController::onClose()
{
    // A search still waiting would otherwise start two new loads after the close.
    m_searchDebounce->stop();
    // Answers still on their way land nowhere.
    m_statsLoads.begin();
    // Starting a load without sending a request makes the tickets in flight outdated, so their
    // answers fail the isCurrent check.
    m_leadsLoad.begin();
    m_companiesLoad.begin();
}

QCoro::Task<void> EmailMainController::initAll()
{
    const QPointer<EmailMainController> self(this);
    const NewestLoad::Ticket load = m_initLoad.begin(isLoading);
    // All five tasks are started before the first co_await, so the requests overlap instead of
    // queuing. isLoading ends when the slowest has come back, whether or not the loads succeeded.
    auto stats = fetchStats();
    auto contacts = fetchLeads(true);
    auto companies = fetchCompanyLeads(true);
    auto settings = fetchSettings();
    auto templates = fetchTemplates();
    co_await std::move(stats);
    co_await std::move(contacts);
    co_await std::move(companies);
    co_await std::move(settings);
    co_await std::move(templates);
    if (self)
        m_initLoad.finish(load, isLoading);
}

// ---- Statistics ---------------------------------------------------------------

QString EmailMainController::buildDateFilters() const
{
    // One bound alone gives no filter at all, unlike buildListQuery, which sends each bound on its
    // own.
    if (!dateFrom() || !dateTo())
        return {};
    QueryBuilder query(Encoding::Form);
    query.add(u"run_date_after", email_dates::dayText(*dateFrom()));
    query.add(u"run_date_before", email_dates::dayText(*dateTo()));
    return query.toString();
}

email_dates::Range EmailMainController::getDateRange(const QString &label) const
{
    return email_dates::rangeForLabel(label, platform::Clock::currentDateTime());
}

QCoro::Task<void> EmailMainController::fetchStats()
{
    co_await loadStats(false);
}

QCoro::Task<void> EmailMainController::loadStats(bool showBusy)
{
    const QPointer<EmailMainController> self(this);
    // The filters are read before the request is sent, so a range chosen during the wait does not
    // change this address; it starts a load of its own.
    const QString filters = buildDateFilters();
    QString address = ApiPath::getEmailFunnelStats();
    if (!filters.isEmpty())
        address += u'?' + filters;
    // The newest range decides; only its load ends the range's busy flag.
    const NewestLoad::Ticket ticket = showBusy ? m_statsLoads.begin(isStatsLoading) : m_statsLoads.begin();
    const ApiResponse response = co_await m_api.getRequest(address, true);
    // The controller may be destroyed during the wait, so this check has to precede any use of a
    // member.
    if (!self)
        co_return;
    if (!m_statsLoads.isCurrent(ticket)) {
        m_statsLoads.finish(ticket, isStatsLoading);
        co_return;
    }
    try {
        if (response.statusCode != 200 && !response.isTransportError()) {
            // The message for a refusal is set here, and the throw only leads to the log line: the
            // handler below sets statsError just for a 200 it could not read or for no answer.
            statsError.set(u"Failed to load stats (%1)"_s.arg(response.statusCode));
            throw std::runtime_error("status " + std::to_string(response.statusCode));
        }
        const QJsonObject body = emailMainBody(response);
        // Parsing throws before set is reached, so a failed load leaves the former figures in
        // funnelStats, and statsError is what marks them as outdated.
        funnelStats.set(EmailFunnelStatsModel::fromJson(body));
        statsError.set(QString());
    } catch (const std::exception &error) {
        // No answer or an unreadable one is a failure as much as a refusal:
        // the dashboard must not go on showing another range's figures.
        if (response.statusCode == 200 || response.isTransportError())
            statsError.set(u"Failed to load stats ("_s + emailMainFailure(error) + u')');
        platform::log::debug(kEmailMainLog, u"Email stats error: "_s + emailMainFailure(error));
    }
    m_statsLoads.finish(ticket, isStatsLoading);
}

QCoro::Task<void> EmailMainController::retryStats()
{
    // Goes through the handler again, so a named range is worked out anew from the current time:
    // "Today" retried after midnight asks for the new day. A custom range reuses its stored
    // bounds.
    co_await onDateRangeSelected(selectedDateRange(), dateFrom(), dateTo());
}

QCoro::Task<void> EmailMainController::onDateRangeSelected(QString label, std::optional<QDateTime> customFrom,
                                                           std::optional<QDateTime> customTo)
{
    selectedDateRange.set(label);
    // A custom range needs both bounds. With one missing it takes the other branch, where the
    // label is unknown to rangeForLabel, so both bounds are cleared and the statistics cover all
    // dates, as with "All Time".
    if (label == u"Custom Range" && customFrom && customTo) {
        dateFrom.set(customFrom);
        dateTo.set(customTo);
    } else {
        const email_dates::Range range = getDateRange(label);
        dateFrom.set(range.from);
        dateTo.set(range.to);
    }
    // Must follow the assignments above, since loadStats reads both bounds as soon as it starts.
    co_await loadStats(true);
}

// ---- Lists ------------------------------------------------------------------

QString EmailMainController::buildListQuery(int page) const
{
    QueryBuilder query(Encoding::Form);
    query.add(u"page", QString::number(page));
    query.add(u"page_size", QString::number(kPageSize));
    // Filters that are not in use are left out instead of being sent empty. Page 2 with status
    // "sent" and the search " acme " gives page=2&page_size=20&status_filter=sent&search=acme.
    if (statusFilter() != u"all")
        query.add(u"status_filter", statusFilter());
    if (const QString search = searchText().trimmed(); !search.isEmpty())
        query.add(u"search", search);
    if (leadsDateFrom())
        query.add(u"run_date_after", email_dates::dayText(*leadsDateFrom()));
    if (leadsDateTo())
        query.add(u"run_date_before", email_dates::dayText(*leadsDateTo()));
    return query.toString();
}

// Loads one page of either list; the references are fields of this controller, while path and
// logText are copies that live in the coroutine. True means that nothing went wrong, which
// includes a call that was ignored or overtaken. hasMore is not consulted here, so the caller
// decides whether a further page is worth asking for.
template <class Response, class Row>
QCoro::Task<bool> EmailMainController::fetchList(bool reset, QString path, QString logText, NewestLoad &load,
                                                 platform::RxList<Row> &rows, platform::RxInt &total,
                                                 platform::RxBool &hasMore, platform::RxBool &loading, int &page,
                                                 platform::RxString &error, Response (*read)(const QJsonObject &))
{
    // Returning true keeps an ignored load-more from looking like a failure. A reset passes this
    // test and overtakes the running load.
    if (!reset && load.isRunning())
        co_return true;
    if (reset) {
        // A next page still on its way is void now.
        page = 1;
        hasMore.set(true);
        rows.clear();
    }
    const NewestLoad::Ticket ticket = load.begin(loading);
    // Kept in a local because a reset during the wait sets page back to 1.
    const int asked = page;
    const QString address = path + u'?' + buildListQuery(asked);

    const QPointer<EmailMainController> self(this);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    // The reference parameters point into the controller, so load, rows and page must not be
    // touched once it is gone.
    if (!self)
        co_return false;
    if (!load.isCurrent(ticket)) {
        load.finish(ticket, loading); // a newer load of this list decides
        co_return true;
    }
    bool ok = false;
    QString reason;
    try {
        if (response.statusCode == 200) {
            const QJsonObject body = emailMainBody(response);
            // The whole page is read before a row is added, so an unreadable answer throws with
            // the list, total and page unchanged.
            const Response parsed = read(body);
            rows.addAll(parsed.results);
            total.set(parsed.count);
            hasMore.set(parsed.hasNextPage());
            // Moves on only after success: if page 3 fails, page stays 3 and the next load-more
            // asks for 3 again, with no gap and no duplicate.
            page = asked + 1;
            ok = true;
            platform::log::debug(kEmailMainLog,
                                 u"page %1: %2 of %3 rows"_s.arg(QString::number(asked),
                                                                 QString::number(parsed.results.size()),
                                                                 QString::number(parsed.count)));
        } else {
            emailMainBody(response); // throws with the status, or that no answer came
        }
    } catch (const std::exception &failure) {
        reason = emailMainFailure(failure);
        platform::log::debug(kEmailMainLog, logText + reason);
    }
    // A failed first page leaves the list empty: the page shows why instead
    // of "none found". A failed further page keeps the rows and says so below.
    if (ok)
        error.set(QString());
    else if (reset)
        error.set(reason);
    // Comes after the rows and the error are set, so when the busy flag drops the outcome is
    // already in place.
    load.finish(ticket, loading);
    co_return ok;
}

QCoro::Task<bool> EmailMainController::fetchLeads(bool reset)
{
    const QString path = ApiPath::getEmailCombinedContacts();
    const QString logText = u"Email leads error: "_s;
    co_return co_await fetchList<EmailContactListResponse, EmailContactModel>(
        reset, path, logText, m_leadsLoad, leads, leadsTotal, leadsHasMore, isLeadsLoading, leadsPage, leadsError,
        &emailContactListFromJson);
}

// Has its own NewestLoad, so a companies load neither overtakes nor blocks one of the contacts,
// though both use the same filters.
QCoro::Task<bool> EmailMainController::fetchCompanyLeads(bool reset)
{
    const QString path = ApiPath::getEmailCombinedLeads();
    const QString logText = u"Email company leads error: "_s;
    co_return co_await fetchList<EmailCompanyListResponse, EmailCompanyLeadModel>(
        reset, path, logText, m_companiesLoad, companyLeads, companiesTotal, companiesHasMore, isCompaniesLoading,
        companiesPage, companiesError, &emailCompanyListFromJson);
}

// Each load builds its query before it first suspends, so the filter fields must hold their new
// values when this is called. The outcomes show only in the fields, since the results are dropped.
void EmailMainController::reloadBothLists()
{
    [[maybe_unused]] auto contacts = fetchLeads(true);
    [[maybe_unused]] auto companies = fetchCompanyLeads(true);
}

void EmailMainController::onStatusFilterChanged(const QString &status)
{
    statusFilter.set(status);
    reloadBothLists();
}

void EmailMainController::onDateFilterApplied(std::optional<QDateTime> from, const QString &preset,
                                              std::optional<QDateTime> to)
{
    // The preset is only stored; the query uses the two bounds, so the caller has to pass bounds
    // that match it.
    leadsDatePreset.set(preset);
    leadsDateFrom.set(from);
    leadsDateTo.set(to);
    reloadBothLists();
}

void EmailMainController::onSearchChanged(const QString &text)
{
    // searchText keeps the former text until the timer fires. A filter change in the meantime
    // reloads with the old search, and the timer then reloads with the new one.
    m_pendingSearch = text;
    m_searchDebounce->start();
}

QCoro::Task<bool> EmailMainController::onRefresh()
{
    auto contacts = fetchLeads(true);
    // Runs on its own: the refresh ends with the contacts, and a failure of the companies shows
    // only in companiesError.
    [[maybe_unused]] auto companies = fetchCompanyLeads(true);
    co_return co_await std::move(contacts);
}

QCoro::Task<bool> EmailMainController::loadMore()
{
    co_return co_await fetchLeads(false);
}

QCoro::Task<bool> EmailMainController::onRefreshCompanies()
{
    co_return co_await fetchCompanyLeads(true);
}

QCoro::Task<bool> EmailMainController::loadMoreCompanies()
{
    co_return co_await fetchCompanyLeads(false);
}

// ---- Scheduler ----------------------------------------------------------------

QCoro::Task<void> EmailMainController::fetchSettings()
{
    const QPointer<EmailMainController> self(this);
    isSettingsLoading.set(true);
    // Both requests are started before either is awaited, so the flag covers the longer of the two
    // waits and not their sum.
    auto config = fetchConfig();
    auto status = fetchStatus();
    co_await std::move(config);
    co_await std::move(status);
    if (self)
        isSettingsLoading.set(false);
}

QCoro::Task<void> EmailMainController::fetchConfig()
{
    const QPointer<EmailMainController> self(this);
    const NewestLoad::Ticket load = m_configLoad.begin();
    const QString address = ApiPath::getEmailSchedulerConfig();
    const ApiResponse response = co_await m_api.getRequest(address, true);
    // The test of self comes first because finish touches a member; finish also tells whether this
    // load is still the newest. A refusal ends here without a trace, while a missing answer goes
    // on to be logged below. Either way schedulerConfig keeps its last value.
    if (!self || !m_configLoad.finish(load) || (response.statusCode != 200 && !response.isTransportError()))
        co_return;
    try {
        const QJsonObject body = emailMainBody(response);
        schedulerConfig.set(EmailSchedulerConfigModel::fromJson(body));
    } catch (const std::exception &error) {
        platform::log::debug(kEmailMainLog, u"Email config error: "_s + emailMainFailure(error));
    }
}

QCoro::Task<void> EmailMainController::fetchStatus()
{
    const QPointer<EmailMainController> self(this);
    const NewestLoad::Ticket load = m_statusLoad.begin();
    const QString address = ApiPath::getEmailSchedulerStatus();
    const ApiResponse response = co_await m_api.getRequest(address, true);
    if (!self || !m_statusLoad.finish(load))
        co_return;
    if (response.statusCode != 200 && !response.isTransportError()) {
        schedulerStatusFailure.set(responseFailureReason(response));
        co_return;
    }
    try {
        const QJsonObject body = emailMainBody(response);
        const QJsonValue running = body.value(u"is_running"_s);
        // Either sign is enough: is_running as the boolean true, or a status of exactly "running"
        // in lower case. The flag is set before active_sources is checked, so after a throw there
        // schedulerStatusFailure tells that it cannot be relied on.
        isSchedulerRunning.set((running.isBool() && running.toBool())
                               || body.value(u"status"_s).toString() == u"running");
        const QJsonValue sources = body.value(u"active_sources"_s);
        // Absent and null count as 0 sources; a text such as "3" is a failure, not a 3.
        if (!sources.isUndefined() && !sources.isNull() && !sources.isDouble())
            throw std::runtime_error("active_sources: a number is required");
        activeSources.set(int(sources.toDouble()));
        schedulerStatusFailure.set(std::nullopt);
    } catch (const std::exception &error) {
        platform::log::debug(kEmailMainLog, u"Email status error: "_s + emailMainFailure(error));
        // Only a 200 or a missing answer gets this far, so the second argument is true exactly
        // when an answer came but could not be read.
        schedulerStatusFailure.set(responseFailureReason(response, !response.isTransportError()));
    }
}

// ---- Templates ----------------------------------------------------------------

QCoro::Task<void> EmailMainController::fetchTemplates()
{
    const QPointer<EmailMainController> self(this);
    const NewestLoad::Ticket load = m_templatesLoad.begin(isTemplatesLoading);
    const QString address = ApiPath::getEmailAiTemplates();
    const ApiResponse response = co_await m_api.getRequest(address, true);
    // An overtaken load leaves the list, the error and the busy flag to the newer one.
    if (!self || !m_templatesLoad.isCurrent(load))
        co_return;
    try {
        if (response.statusCode == 200) {
            const QJsonObject body = emailMainBody(response);
            const QJsonValue results = body.value(u"results"_s);
            if (!results.isUndefined() && !results.isNull() && !results.isArray())
                throw std::runtime_error("results: a list is required");
            // Collected apart and assigned in one step, so a single bad element leaves the
            // templates shown before untouched. Absent or null results give an empty list, which
            // is a success.
            QList<EmailAiTemplateModel> templates;
            for (const QJsonValue &element : results.toArray()) {
                if (!element.isObject())
                    throw std::runtime_error("results: every element must be an object");
                EmailAiTemplateModel entry = EmailAiTemplateModel::fromJson(element.toObject());
                // Keeps the template's JSON object beside the parsed fields, as the base that a
                // later edit is built on.
                entry.stored = StoredRecord::fromAnswer(element.toObject());
                templates.append(std::move(entry));
            }
            aiTemplates.assignAll(templates);
            templatesError.set(QString());
        } else {
            emailMainBody(response); // throws with the status, or that no answer came
        }
    } catch (const std::exception &error) {
        templatesError.set(emailMainFailure(error));
        platform::log::debug(kEmailMainLog, u"Email templates error: "_s + emailMainFailure(error));
    }
    m_templatesLoad.finish(load, isTemplatesLoading);
}

// The body is taken by value because it is needed again after the wait, to work out the new stored
// record.
QCoro::Task<ActionResult> EmailMainController::updateTemplate(qint64 id, edit_body::EditBody body)
{
    const QPointer<EmailMainController> self(this);
    const QString address = ApiPath::updateEmailAiTemplate(id);
    const ApiResponse response = co_await m_api.patchRecord(body, address);
    if (response.statusCode != 200 && !response.isTransportError())
        co_return ActionResult::failed(responseFailureReason(response));
    try {
        const QJsonObject answer = emailMainBody(response);
        // The answer is checked before this, so a caller learns of a failed save even when the
        // controller is gone. After a good save there is just no list left to update.
        if (!self)
            co_return ActionResult::done();
        EmailAiTemplateModel saved = EmailAiTemplateModel::fromJson(answer);
        // The new record comes from the one the edit started from, the keys that were sent and the
        // answer, so the next edit builds on the saved state.
        saved.stored = body.storedRecord().updatedBy(body.sentKeys(), response);
        QList<EmailAiTemplateModel> templates = aiTemplates();
        // Works on a copy and assigns it back whole. If a reload has dropped the template
        // meanwhile, the list stays as it is and the save still counts as done.
        for (EmailAiTemplateModel &entry : templates) {
            if (entry.id == id) {
                entry = saved;
                aiTemplates.assignAll(templates);
                break;
            }
        }
        co_return ActionResult::done();
    } catch (const std::exception &error) {
        platform::log::debug(kEmailMainLog, u"Update template error: "_s + emailMainFailure(error));
        co_return ActionResult::failed(emailMainFailure(error));
    }
}
