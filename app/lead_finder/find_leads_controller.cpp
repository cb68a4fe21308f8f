/*
 * Runs the lead finder: it starts a search, follows the run until it ends, reads the people found
 * and hands them to the contacts, and it also holds the ICPs, the run list, the schedules and the
 * settings. submit() and submitAiSearch() build a body for sendSearch(), whose run id goes to
 * startPolling(); doPoll() repeats until the run is finished, and a completed run leads on to
 * fetchRunLeads() and addToContactsFromRun(). Tickets mark which load or poll still counts, and
 * code that resumes after a wait checks that the controller is still open before it writes state.
 */
#include "app/lead_finder/find_leads_controller.h"

#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/timer.h"
#include "platform/json/strict_reader.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QJsonDocument>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>
#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::OrderedJsonObject;
using platform::OrderedJsonValue;

namespace {

const QString kFindResults = u"[FindResults]"_s;

// The body as JSON; throws std::runtime_error with the parser's description.
QJsonDocument findLeadsDecode(const QByteArray &body)
{
    // An empty body is a parse error too and throws. JSON of another shape does not: object() of a
    // list is an empty object, so callers simply find their keys missing.
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(error.errorString().toStdString());
    return document;
}

// Why a list answer other than 200 was not read.
QString findLeadsRefusal(const ApiResponse &response)
{
    if (response.isTransportError())
        return u"No answer from the server."_s;
    return u"The server answered %1."_s.arg(response.statusCode);
}

// The `detail` of an error answer as text, or `fallback`; throws when the
// body is not JSON.
QString findLeadsDetail(const QByteArray &body, const QString &fallback)
{
    const QJsonDocument document = findLeadsDecode(body);
    // A body that is a list has no `detail` either and ends in the fallback, like an explicit
    // null.
    const QJsonValue detail = document.object().value(u"detail"_s);
    if (detail.isUndefined() || detail.isNull())
        return fallback;
    if (detail.isString())
        return detail.toString();
    if (detail.isDouble())
        return QString::number(detail.toDouble());
    if (detail.isBool())
        return detail.toBool() ? u"true"_s : u"false"_s;
    // What is left is a list or an object, for instance field names with their messages, and it is
    // shown as compact JSON.
    return QString::fromUtf8(QJsonDocument::fromVariant(detail.toVariant()).toJson(QJsonDocument::Compact));
}

} // namespace

FindLeadsController::FindLeadsController()
{
    // The controller is the timer's parent, so the timer is deleted with it and needs no delete in
    // the destructor.
    m_pollTimer = new platform::Timer(this);
    m_pollTimer->setInterval(kPollIntervalMs);
    connect(m_pollTimer, &platform::Timer::timeout, this, [this] { [[maybe_unused]] auto poll = doPoll(); });
    // The settings fields mark what the user changes (not their fill from the answer).
    markSettingsEdit(emailNotify, u"email_notify"_s);
    markSettingsEdit(recipientsController, u"recipients"_s);
    markSettingsEdit(notifyThreshold, u"threshold"_s);
    markSettingsEdit(slackAlerts, u"slack_alerts"_s);
    markSettingsEdit(askBeforeOutreach, u"ask_before_outreach"_s);
    markSettingsEdit(defaultSequence, u"default_sequence"_s);
    markSettingsEdit(pushToDeals, u"push_to_deals"_s);
    markSettingsEdit(apolloPeoplePerCompany, u"apollo_people_per_company"_s);
    markSettingsEdit(leadsPerRun, u"leads_per_run"_s);
    markSettingsEdit(linkedinPeoplePerCompany, u"linkedin_people_per_company"_s);
    markSettingsEdit(emailEnrichEnabled, u"email_enrich_enabled"_s);
    // This switch and the number below are two fields for one key: settingsBody() sends null when
    // unlimited and the number otherwise. A change to either therefore has to mark
    // email_enrich_limit.
    markSettingsEdit(emailEnrichUnlimited, u"email_enrich_limit"_s);
    markSettingsEdit(emailEnrichLimit, u"email_enrich_limit"_s);
}

FindLeadsController::~FindLeadsController() = default;

FindLeadsController &FindLeadsController::findOrPut()
{
    return platform::Locator::instance().findOrPut<FindLeadsController>(
        [] { return std::make_unique<FindLeadsController>(); });
}

void FindLeadsController::onInit()
{
    // The three loads run side by side and do not wait for each other. The run list is not among
    // them; the page that shows it calls fetchRuns().
    [[maybe_unused]] auto loadSettings = fetchSettings();
    [[maybe_unused]] auto loadIcps = fetchAndPrefillDefaultIcp();
    [[maybe_unused]] auto loadSchedules = fetchSchedules();
}

void FindLeadsController::onClose()
{
    // Stopping the timer prevents new polls, while cancelling voids the one that may still be out.
    // Both are needed, as a stopped timer does not hold back an answer already on its way.
    m_pollTimer->stop();
    m_polls.cancel();
    // A typed password that was not saved does not outlive the page.
    outreachPasswordController.set(QString());
}

// Reads a member, so after a wait the QPointer has to be tested first; `!self || gone()` relies on
// that order.
bool FindLeadsController::gone() const { return isClosed(); }

// ---- Search -------------------------------------------------------------

QCoro::Task<void> FindLeadsController::fetchAndPrefillDefaultIcp()
{
    QPointer<FindLeadsController> self(this);
    const NewestLoad::Ticket ticket = m_icpLoads.begin(isLoadingIcps);
    const ApiResponse response = co_await service.getUserIcps();
    if (!self || gone())
        co_return;
    // A later load has taken over the list, so this answer must neither replace it nor select an
    // ICP over the later choice.
    if (!m_icpLoads.isCurrent(ticket)) {
        m_icpLoads.finish(ticket, isLoadingIcps);
        co_return;
    }
    if (response.statusCode == 200) {
        try {
            // The list itself, or an object holding it under "results", as the
            // brain reads the same resource.
            const QJsonDocument document = findLeadsDecode(response.body);
            const QJsonArray results = document.isArray() ? document.array()
                                                          : document.object().value(u"results"_s).toArray();
            QList<UserIcpModel> icps;
            for (const QJsonValue &item : results)
                icps.append(UserIcpModel::fromJson(StoredRecord::fromAnswer(item.toObject())));
            // Has to come before the list is assigned and an ICP selected, because both take the
            // records as they are now; a change made to `icps` afterwards would not reach them.
            keepIcpNumberKinds(icps, response.body);
            userIcps.assignAll(icps);
            const auto byDefault = std::find_if(icps.cbegin(), icps.cend(), [](const UserIcpModel &icp) {
                return icp.isDefault;
            });
            // The first ICP marked as default wins, so of three with the second and third marked
            // the second is chosen. Without a mark the first of the list is taken, and an empty
            // list leaves the selection as it was. Selecting also refills the search fields, so
            // each successful load replaces what they held.
            if (byDefault != icps.cend())
                selectIcp(*byDefault);
            else if (!icps.isEmpty())
                selectIcp(icps.first());
            icpsError.set(QString());
        } catch (const std::exception &error) {
            icpsError.set(responseFailureReason(response, true));
            platform::log::debug(u"find-leads"_s, u"ICP list not read: %1"_s.arg(QString::fromUtf8(error.what())));
        }
    } else {
        icpsError.set(findLeadsRefusal(response));
    }
    m_icpLoads.finish(ticket, isLoadingIcps);
}

void FindLeadsController::selectIcp(const UserIcpModel &icp)
{
    // prefillFromIcp() writes only what the ICP has, so the fields are emptied first. Otherwise an
    // ICP without industries would keep those of the one chosen before it.
    includeIndustries.clear();
    countriesInclude.clear();
    keywordsInclude.clear();
    excludeIndustries.clear();
    revenueMinController.set(QString());
    revenueMaxController.set(QString());
    selectedIcp.set(icp);
    prefillFromIcp(icp);
}

void FindLeadsController::prefillFromIcp(const UserIcpModel &icp)
{
    const IcpFirmographic &firm = icp.firmographic;
    if (!firm.industries.isEmpty())
        includeIndustries.assignAll(firm.industries);
    if (!firm.hq.isEmpty())
        countriesInclude.assignAll(firm.hq);
    // A bound of 0 or less counts as not set: with a minimum of 0 and a maximum of 50 only the
    // maximum field is filled. An unlimited revenue leaves both fields as they are, even if the
    // record holds bounds.
    if (!firm.revenueUnlimited) {
        // Each bound as the kind of number it was received: 5.0 keeps its point.
        if (firm.revenueMin > 0)
            revenueMinController.set(firm.revenueMinText());
        if (firm.revenueMax > 0)
            revenueMaxController.set(firm.revenueMaxText());
    }
    if (!icp.techStack.isEmpty())
        keywordsInclude.assignAll(icp.techStack);
    if (!icp.exclusions.isEmpty())
        excludeIndustries.assignAll(icp.exclusions);
}

void FindLeadsController::addListText(platform::RxList<QString> &list, const QString &text)
{
    const QString trimmed = text.trimmed();
    // Compared after trimming but with case: once "SaaS" is in the list, " SaaS " is dropped while
    // "saas" is added as a second entry.
    if (trimmed.isEmpty() || list().contains(trimmed))
        return;
    list.add(trimmed);
}

OrderedJsonObject FindLeadsController::aiSearchBody() const
{
    OrderedJsonObject body;
    body.insert(u"prompt", aiPromptController().trimmed());
    body.insert(u"include_past_results", includePastResults());
    body.insert(u"source", u"ai_search"_s);
    // A prompt search works without an ICP, unlike submit(), so the key is left out instead of
    // being sent empty.
    if (selectedIcp())
        body.insert(u"user_icp_id", selectedIcp()->id);
    return body;
}

QCoro::Task<void> FindLeadsController::submitAiSearch()
{
    // Raised here and lowered at the end of sendSearch(), which does not raise it itself; a new
    // caller of sendSearch() has to do the same.
    isSubmitting.set(true);
    OrderedJsonObject body = aiSearchBody();
    co_await sendSearch(std::move(body));
}

QCoro::Task<void> FindLeadsController::submit()
{
    // Tested before the flag is raised, so this early return leaves nothing to lower.
    if (!selectedIcp()) {
        customSnackBar(u"Please select an ICP profile"_s, ToastType::failed);
        co_return;
    }
    isSubmitting.set(true);
    OrderedJsonObject body;
    body.insert(u"user_icp_id", selectedIcp()->id);
    body.insert(u"include_past_results", false);
    body.insert(u"source", u"manual"_s);
    co_await sendSearch(std::move(body));
}

QCoro::Task<void> FindLeadsController::sendSearch(OrderedJsonObject body)
{
    QPointer<FindLeadsController> self(this);
    const ApiResponse response = co_await service.findLeads(std::move(body));
    if (!self || gone())
        co_return;
    const QString failed = u"Failed to start search"_s;
    try {
        // A transport error has no body worth decoding, so its own text is thrown and shown by the
        // catch below.
        if (response.isTransportError())
            throw std::runtime_error(response.transportError.toStdString());
        // Accepts 200, 201 and 202, since the search only has to be started here; its result comes
        // through polling.
        if (response.statusCode >= 200 && response.statusCode <= 202) {
            const QJsonValue id = findLeadsDecode(response.body).object().value(u"run_id"_s);
            // Only a JSON number counts. A run_id that is missing, null or a text such as "17"
            // becomes 0 and ends in the failure toast below.
            const qint64 started = id.isDouble() ? qint64(id.toDouble()) : 0;
            // Without a run there is nothing to follow.
            if (started <= 0) {
                customSnackBar(failed, ToastType::failed);
            } else {
                // Comes before the signal, so that a listener already finds the new runId, the
                // polling flag and the emptied results.
                startPolling(started);
                emit searchStarted(started);
            }
        } else {
            // findLeadsDetail() throws on a body that is not JSON, such as an HTML error page; the
            // catch below then shows the parser's message instead of the fallback.
            customSnackBar(findLeadsDetail(response.body, failed), ToastType::failed);
        }
    } catch (const std::exception &error) {
        customSnackBar(QString::fromUtf8(error.what()), ToastType::failed);
    }
    isSubmitting.set(false);
}

// ---- Polling ------------------------------------------------------------

void FindLeadsController::startPolling(qint64 id)
{
    // The order matters: doPoll() copies m_pollRun and runId when it is called, so the new ticket
    // and id must be in place before the first poll further down.
    m_pollTimer->stop();
    m_pollRun = m_polls.begin(); // answers for the run before no longer count
    runId = id;
    pollCount = 0;
    isPolling.set(true);
    runStatus.set(std::nullopt);
    // A leads load of the run before is void now.
    m_runLeadsLoads.cancel(isLoadingRunLeads);
    // Emptied before the first poll, so the people of the previous run are not shown beside the
    // status of this one.
    runLeads.clear();
    runLeadsFailed.set(false);
    resultsTab.set(0);
    platform::log::debug(kFindResults, u"Step 1: screen opened for runId=%1"_s.arg(id));
    // Polls at once, because the timer's first timeout comes only after a full interval.
    [[maybe_unused]] auto first = doPoll();
    m_pollTimer->start();
}

void FindLeadsController::stopPolling()
{
    platform::log::debug(kFindResults, u"Step 6: disposed after %1 polls"_s.arg(pollCount));
    m_pollTimer->stop();
    // An answer still out is dropped in doPoll(), so it can no longer finish the run and load its
    // people. isPolling keeps its value here, unlike in finishPolling().
    m_polls.cancel();
}

bool FindLeadsController::isPollTimerActive() const { return m_pollTimer->isActive(); }

QCoro::Task<void> FindLeadsController::doPoll()
{
    // Ticket, count and id are copied before the wait, because startPolling() may replace the
    // members while the answer is out.
    const NewestLoad::Ticket run = m_pollRun;
    // One poll per run at a time: when an answer takes longer than the interval, the timeouts in
    // between return here and are not counted. The generation is compared rather than a plain
    // flag, so a poll still out for the previous run does not block the first one of a new run.
    if (m_pollInFlight.generation == run.generation)
        co_return;
    m_pollInFlight = run;
    const int n = ++pollCount;
    const qint64 id = runId;
    platform::log::debug(kFindResults, u"Step 2.%1: polling runId=%2"_s.arg(QString::number(n), QString::number(id)));
    QPointer<FindLeadsController> self(this);
    const ApiResponse response = co_await service.getRunStatus(id);
    if (!self)
        co_return;
    // Frees the slot before the checks below, so that an answer about to be dropped frees it too.
    // If a new run has begun meanwhile, the slot holds that run's ticket and has to stay, or two
    // polls of the new run could be out at once.
    if (m_pollInFlight.generation == run.generation)
        m_pollInFlight = {};
    if (gone() || !m_polls.isCurrent(run))
        co_return;
    platform::log::debug(kFindResults, u"Step 2.%1: %2 — %3 bytes"_s.arg(QString::number(n),
                                                                         QString::number(response.statusCode),
                                                                         QString::number(response.body.size())));
    // A failed poll does not end the run: the timer keeps going and the next timeout asks again.
    // An unreadable answer, caught below, is treated the same way.
    if (response.statusCode != 200) {
        if (response.isTransportError())
            platform::log::debug(kFindResults, u"Step 2.%1: poll error — %2"_s
                .arg(QString::number(n), response.transportError));
        co_return;
    }
    try {
        const FindRunStatusModel status = FindRunStatusModel::fromJson(findLeadsDecode(response.body).object());
        // Set for unfinished runs as well, so the page can show the progress after each readable
        // answer.
        runStatus.set(status);
        if (!status.isFinished())
            co_return;
        platform::log::debug(kFindResults, u"Step 3: done — %1 step=\"%2\" companies=%3 people=%4 leads=%5"_s
                                               .arg(status.status, status.currentStep,
                                                    QString::number(status.companiesFound),
                                                    QString::number(status.peopleFound),
                                                    QString::number(status.leadsCount)));
        // Ends the polling before the people are asked for, so a further timeout cannot find the
        // run finished again and load them twice.
        finishPolling();
        // A run that finished with any other status stops polling too, but its people are not
        // loaded.
        if (status.status == u"completed"_s) {
            [[maybe_unused]] auto leads = fetchRunLeads();
        }
    } catch (const std::exception &error) {
        platform::log::debug(kFindResults, u"Step 2.%1: poll error — %2"_s.arg(QString::number(n),
                                                                               QString::fromUtf8(error.what())));
    }
}

void FindLeadsController::finishPolling()
{
    m_pollTimer->stop();
    // Answers still out for this run end nothing a second time.
    m_polls.cancel();
    isPolling.set(false);
}

QCoro::Task<void> FindLeadsController::fetchRunLeads()
{
    QPointer<FindLeadsController> self(this);
    // Cleared at the start, so that a retry does not show the earlier failure while it is loading.
    runLeadsFailed.set(false);
    const qint64 id = runId;
    // The newest load wins: a "Retry" or a newer run voids an answer still out.
    const NewestLoad::Ticket ticket = m_runLeadsLoads.begin(isLoadingRunLeads);
    platform::log::debug(kFindResults, u"Step 4: fetching leads for runId=%1"_s.arg(id));
    const ApiResponse response = co_await service.getRunLeads(id);
    if (!self || gone())
        co_return;
    if (!m_runLeadsLoads.isCurrent(ticket)) {
        m_runLeadsLoads.finish(ticket, isLoadingRunLeads);
        co_return;
    }
    // The load counts as ended before the answer is read: sending the people to the contacts
    // afterwards has its own flag, isAddingContacts.
    m_runLeadsLoads.finish(ticket, isLoadingRunLeads);
    platform::log::debug(kFindResults, u"Step 4: response %1"_s.arg(response.statusCode));
    if (response.statusCode != 200) {
        platform::log::debug(kFindResults, u"Step 4: failed — %1 (%2 bytes)"_s
            .arg(QString::number(response.statusCode), QString::number(response.body.size())));
        runLeadsFailed.set(true);
        co_return;
    }
    try {
        QList<FindLeadsRunLeadModel> leads = readRunLeads(response.body);
        platform::log::debug(kFindResults, u"Step 5: parsed %1 leads"_s.arg(leads.size()));
        // Assigned before addToContactsFromRun() is called below, since without an argument that
        // method sends what runLeads holds.
        runLeads.assignAll(std::move(leads));
    } catch (const std::exception &error) {
        platform::log::debug(kFindResults, u"Step 4: exception — %1"_s.arg(QString::fromUtf8(error.what())));
        runLeadsFailed.set(true);
        co_return;
    }
    // Follows each load that was read, a retry included. A run without people sends nothing, as
    // the called method returns on an empty list. The task is not awaited, so this load ends
    // without waiting for the contacts.
    [[maybe_unused]] auto send = addToContactsFromRun();
}

OrderedJsonObject FindLeadsController::personMap(const FindLeadsRunLeadModel &lead)
{
    OrderedJsonObject person;
    // Most keys follow the model's names, but companyName goes out as "company" and website as
    // "company_website".
    person.insert(u"name", lead.name);
    person.insert(u"job_title", lead.jobTitle);
    person.insert(u"email", lead.email);
    person.insert(u"linkedin_url", lead.linkedinUrl);
    person.insert(u"company", lead.companyName);
    person.insert(u"company_website", lead.website);
    person.insert(u"source", lead.source);
    person.insert(u"email_outreached", lead.emailOutreached);
    person.insert(u"linkedin_outreached", lead.linkedinOutreached);
    return person;
}

QCoro::Task<void> FindLeadsController::addToContactsFromRun(QList<FindLeadsRunLeadModel> only)
{
    // An empty `only` stands for all people of the run, not for none, so a caller with an empty
    // selection must not call this. The list is copied because runLeads may be replaced while the
    // request is out.
    const QList<FindLeadsRunLeadModel> people = only.isEmpty() ? runLeads() : only;
    // A call made while another is being sent is dropped, not queued.
    if (isAddingContacts() || people.isEmpty())
        co_return;
    QPointer<FindLeadsController> self(this);
    isAddingContacts.set(true);
    platform::log::debug(kFindResults, u"addToContacts: sending %1 people"_s.arg(people.size()));
    platform::OrderedJsonArray list;
    for (const FindLeadsRunLeadModel &lead : people)
        list.append(personMap(lead));
    const ApiResponse response = co_await service.addToContacts(std::move(list));
    if (!self || gone())
        co_return;
    if (response.isTransportError())
        platform::log::debug(kFindResults, u"addToContacts: error — %1"_s.arg(response.transportError));
    else
        platform::log::debug(kFindResults, u"addToContacts: response %1"_s.arg(response.statusCode));
    if (response.statusCode == 200 || response.statusCode == 201)
        customSnackBar(u"Go to History tab"_s, ToastType::success);
    else
        customSnackBar(u"Failed to add contacts"_s, ToastType::failed);
    isAddingContacts.set(false);
}

QCoro::Task<void> FindLeadsController::addToContacts(QJsonArray people)
{
    QPointer<FindLeadsController> self(this);
    platform::OrderedJsonArray list;
    for (const QJsonValue &person : people)
        list.append(person);
    // Unlike addToContactsFromRun(), this method reports a failure to its caller by throwing, and
    // it leaves isAddingContacts alone.
    const ApiResponse response = co_await service.addToContacts(std::move(list));
    // No toast is shown for a transport error, so the caller has to tell the user. A refusal
    // further down both shows a toast and throws.
    if (response.isTransportError())
        throw std::runtime_error(response.transportError.toStdString());
    const bool added = response.statusCode == 200 || response.statusCode == 201;
    // Only the toast depends on the controller; the result reaches the caller even after the page
    // closed, because `added` is a local.
    if (self && !gone())
        customSnackBar(added ? u"Contacts added successfully"_s : u"Failed to add contacts"_s,
                       added ? ToastType::success : ToastType::failed);
    if (!added)
        throw std::runtime_error("add-to-contacts failed");
}

// ---- Runs -----------------------------------------------------------------

QCoro::Task<void> FindLeadsController::fetchRuns(bool refresh)
{
    if (refresh) {
        // Page 1 over an emptied list; an answer still out belongs to the
        // list just emptied and is void.
        runsPage = 1;
        runs.clear();
        hasMoreRuns.set(false);
        m_runsLastPageLoaded = false;
    } else if (isLoadingRuns() || m_runsLastPageLoaded) {
        // runsPage moves on only once an answer has been read, so a second call during a load
        // would ask for the same page and append its runs twice. After the last page only a
        // refresh loads again.
        co_return;
    }
    QPointer<FindLeadsController> self(this);
    const NewestLoad::Ticket ticket = m_runsLoads.begin(isLoadingRuns);
    // Kept for the log line below, because runsPage may have changed by the time the answer is in.
    const int page = runsPage;
    const ApiResponse response = co_await service.getRuns(page);
    if (!self || gone())
        co_return;
    if (!m_runsLoads.isCurrent(ticket)) {
        m_runsLoads.finish(ticket, isLoadingRuns);
        co_return;
    }
    // A refusal changes only the error text. The runs shown and runsPage stay, so the next call
    // asks for the same page again.
    if (response.statusCode != 200)
        runsError.set(findLeadsRefusal(response));
    if (response.statusCode == 200) {
        try {
            platform::json::StrictReader reader(findLeadsDecode(response.body).object());
            const int count = reader.integer({u"count"});
            if (!reader.source().value(u"results"_s).isArray())
                reader.fail(u"results: expected a list"_s);
            const QList<FindLeadsRunModel> items = reader.objectList({u"results"}, &FindLeadsRunModel::read);
            // Only the presence of `next` is used, not its content; the page number is counted
            // here. Absent or null means this was the last page.
            const QJsonValue next = reader.source().value(u"next"_s);
            const bool more = !next.isUndefined() && !next.isNull();
            // The reader collects failures instead of throwing, so it is asked once, after the
            // whole page is read and before anything is shown. A broken row thus leaves the list,
            // the total and the page number unchanged.
            if (!reader.ok())
                throw std::invalid_argument(reader.error().toStdString());
            runsTotal.set(count);
            runs.addAll(items);
            // Example: page 1 with a `next` sets hasMoreRuns and moves runsPage to 2. If page 2
            // has none, hasMoreRuns turns false and m_runsLastPageLoaded holds back further calls
            // until a refresh.
            hasMoreRuns.set(more);
            if (more)
                ++runsPage;
            else
                m_runsLastPageLoaded = true;
            runsError.set(QString());
        } catch (const std::exception &error) {
            runsError.set(QString::fromUtf8(error.what()));
            platform::log::debug(u"find-leads"_s, u"runs page %1 not read: %2"_s
                .arg(QString::number(page), QString::fromUtf8(error.what())));
        }
    }
    m_runsLoads.finish(ticket, isLoadingRuns);
}

// ---- Schedules ------------------------------------------------------------

QCoro::Task<void> FindLeadsController::fetchSchedules(bool refresh)
{
    // A refresh (after a save) does not wait behind a load that started
    // before the change: it asks again, and the older answer is dropped.
    if (isLoadingSchedules() && !refresh)
        co_return;
    // The page shows an empty list until the answer is in, and it stays empty if that answer
    // fails.
    if (refresh)
        schedules.clear();
    // Clearing is left to this method: deleteSchedule() and toggleScheduleActive() call
    // loadSchedules() directly, so the list they show stays until the new one replaces it.
    co_await loadSchedules();
}

QCoro::Task<void> FindLeadsController::loadSchedules()
{
    QPointer<FindLeadsController> self(this);
    const NewestLoad::Ticket ticket = m_scheduleLoads.begin(isLoadingSchedules);
    const ApiResponse response = co_await service.getSchedules();
    if (!self || gone())
        co_return;
    // A later load owns the list and the error text now, so neither is touched for this answer.
    if (!m_scheduleLoads.isCurrent(ticket)) {
        m_scheduleLoads.finish(ticket, isLoadingSchedules);
        co_return;
    }
    if (response.statusCode != 200)
        schedulesError.set(findLeadsRefusal(response));
    if (response.statusCode == 200) {
        try {
            platform::json::StrictReader reader(findLeadsDecode(response.body).object());
            if (!reader.source().value(u"results"_s).isArray())
                reader.fail(u"results: expected a list"_s);
            QList<FindLeadsScheduleModel> list;
            for (const QJsonValue &item : reader.source().value(u"results"_s).toArray()) {
                // One item that is not an object refuses the whole answer. The new list is built
                // aside and assigned only at the end, so the schedules shown before stay complete.
                if (!item.isObject())
                    throw std::invalid_argument("a schedule is not an object");
                list.append(FindLeadsScheduleModel::fromJson(StoredRecord::fromAnswer(item.toObject())));
            }
            if (!reader.ok())
                throw std::invalid_argument(reader.error().toStdString());
            schedules.assignAll(list);
            schedulesError.set(QString());
        } catch (const std::exception &error) {
            schedulesError.set(QString::fromUtf8(error.what()));
            platform::log::debug(u"find-leads"_s, u"schedules not read: %1"_s.arg(QString::fromUtf8(error.what())));
        }
    }
    m_scheduleLoads.finish(ticket, isLoadingSchedules);
}

QCoro::Task<ActionResult> FindLeadsController::deleteSchedule(qint64 id)
{
    QPointer<FindLeadsController> self(this);
    const ApiResponse response = co_await service.deleteSchedule(id);
    // This failure says only that the controller closed before the answer was handled; the server
    // may have deleted the schedule all the same.
    if (!self || gone())
        co_return ActionResult::failed(u"The lead finder was closed."_s);
    if (response.statusCode != 200 && response.statusCode != 204)
        co_return ActionResult::failed(responseFailureReason(response));
    // Taken after the wait, not before it, so a list that was reloaded while the request was out
    // is the one the schedule is removed from. If it is already gone there, nothing is removed.
    QList<FindLeadsScheduleModel> kept = schedules();
    kept.removeIf([id](const FindLeadsScheduleModel &schedule) { return schedule.id == id; });
    schedules.assignAll(kept);
    // A list asked for before the delete still holds the schedule: it is
    // asked for again over the list shown, and the older answer is void.
    if (m_scheduleLoads.isRunning())
        [[maybe_unused]] auto reloading = loadSchedules();
    co_return ActionResult::done();
}

QCoro::Task<void> FindLeadsController::toggleScheduleActive(qint64 id, bool active)
{
    // Looks the schedule up afresh at each call, because an index found before a wait may point to
    // another schedule after it. Gives -1 when the id is not in the list.
    const auto position = [this](qint64 wanted) -> qsizetype {
        for (qsizetype i = 0; i < schedules.size(); ++i) {
            if (schedules.at(i).id == wanted)
                return i;
        }
        return -1;
    };
    // Puts `value` on the schedule wherever it is now in the list (a reload
    // may have moved it), leaving the rest of its record as it is.
    const auto show = [this, &position](qint64 wanted, bool value) {
        const qsizetype now = position(wanted);
        if (now < 0)
            return;
        QList<FindLeadsScheduleModel> list = schedules();
        list[now] = list.at(now).copyWith(value);
        schedules.assignAll(list);
    };
    const qsizetype at = position(id);
    // A schedule that is not in the list has no state to show or to restore, so nothing is sent
    // for it.
    if (at < 0)
        co_return;
    // Shown at once; sent once the schedule's earlier switches ended.
    if (!m_scheduleSwitches.isWriting(id))
        m_scheduleActiveStored.insert(id, schedules.at(at).active);
    // Must follow the insert above, which keeps the state to fall back to before it is overwritten
    // on screen. Example: an active schedule is switched off and at once on again. The first call
    // stores true and shows false; the second finds a write under way, leaves the stored true and
    // shows true. Without that test the unconfirmed false would be stored as the server's state.
    show(id, active);
    // Taken before the wait, so that quick switches of one schedule queue in the order they were
    // made and the last one is also sent last.
    RowWrites::Turn turn = m_scheduleSwitches.begin(id);
    QPointer<FindLeadsController> self(this);
    co_await turn.ready();
    if (!self || gone())
        co_return;
    const ApiResponse response = co_await service.updateScheduleActive(id, active);
    if (!self || gone())
        co_return;
    if (response.statusCode == 200 || response.statusCode == 204) {
        // Recorded even when a later switch is already shown: if that one is refused, this is the
        // state it falls back to.
        m_scheduleActiveStored.insert(id, active);
        // A list asked for before the switch shows, or would show, the old
        // state: it is asked for again.
        const qsizetype now = position(id);
        // Only the newest switch asks again. A reload for an earlier one would bring back a state
        // that the switch still waiting is about to change. A schedule no longer in the list has
        // no state to compare.
        if (turn.isNewest()
            && (m_scheduleLoads.isRunning() || (now >= 0 && schedules.at(now).active != active)))
            [[maybe_unused]] auto reloading = loadSchedules();
        co_return;
    }
    // Refused: the server keeps what it held, and so does the switch, unless
    // a later switch of the schedule is shown over this one (it settles it).
    if (turn.isNewest())
        show(id, m_scheduleActiveStored.value(id, !active));
}

// ---- Settings ---------------------------------------------------------------

QCoro::Task<void> FindLeadsController::fetchSettings()
{
    QPointer<FindLeadsController> self(this);
    const NewestLoad::Ticket ticket = m_settingsLoads.begin(isLoadingSettings);
    const ApiResponse response = co_await service.getSettings();
    if (!self || gone())
        co_return;
    if (!m_settingsLoads.isCurrent(ticket)) {
        m_settingsLoads.finish(ticket, isLoadingSettings);
        co_return;
    }
    // An answer other than 200 leaves the fields and the stored record as they are.
    if (response.statusCode == 200) {
        try {
            const QJsonObject answer = findLeadsDecode(response.body).object();
            const FindLeadsSettingsModel read = FindLeadsSettingsModel::fromJson(answer);
            // Filling the fields (clamped to their ranges) is not an edit.
            const QScopedValueRollback filling(m_fillingSettings, true);
            // The record and the set of edits belong together: a fresh record starts with no
            // edits. Both change only after the answer was read above, so an unreadable one leaves
            // them as they were.
            m_storedSettings = StoredRecord::fromAnswer(answer);
            m_settingsEdits.clear();
            // The fields are clamped, while `settings` further down keeps the values as read. A
            // stored 40 appears here as 25, and because filling is not an edit, that difference
            // alone does not mark leads_per_run as changed.
            leadsPerRun.set(std::clamp(read.leadsPerRun, 1, 25));
            linkedinPeoplePerCompany.set(std::clamp(read.linkedinPeoplePerCompany, 1, 10));
            apolloPeoplePerCompany.set(std::clamp(read.apolloPeoplePerCompany, 1, 5));
            emailNotify.set(read.emailNotify);
            notifyThreshold.set(std::clamp(read.threshold, 1, 50));
            slackAlerts.set(read.slackAlerts);
            askBeforeOutreach.set(read.askBeforeOutreach);
            pushToDeals.set(read.pushToDeals);
            emailEnrichEnabled.set(read.emailEnrichEnabled);
            // No limit in the answer means unlimited. The number field still gets 10, so there is
            // a usable value once the user turns unlimited off.
            emailEnrichUnlimited.set(!read.emailEnrichLimit.has_value());
            emailEnrichLimit.set(read.emailEnrichLimit.value_or(10));
            recipientsController.set(read.recipients);
            defaultSequence.set(read.defaultSequence);
            // Set last, so whoever reacts to the new settings finds the fields above already
            // filled.
            settings.set(read);
        } catch (const std::exception &error) {
            platform::log::debug(u"find-leads"_s, u"settings not read: %1"_s.arg(QString::fromUtf8(error.what())));
        }
    }
    m_settingsLoads.finish(ticket, isLoadingSettings);
}

edit_body::EditBody FindLeadsController::settingsBody() const
{
    // The keys below must be spelled as in the constructor's markSettingsEdit() calls; an edit
    // recorded under another spelling would match no field put here. A new setting therefore needs
    // a line in both places, and one in fetchSettings() to be filled.
    edit_body::EditBody body(m_storedSettings, m_settingsEdits);
    body.put(u"email_notify"_s, emailNotify())
        .put(u"recipients"_s, recipientsController().trimmed())
        .put(u"threshold"_s, notifyThreshold())
        .put(u"slack_alerts"_s, slackAlerts())
        .put(u"ask_before_outreach"_s, askBeforeOutreach())
        .put(u"default_sequence"_s, defaultSequence())
        .put(u"push_to_deals"_s, pushToDeals())
        .put(u"apollo_people_per_company"_s, apolloPeoplePerCompany())
        .put(u"leads_per_run"_s, leadsPerRun())
        .put(u"linkedin_people_per_company"_s, linkedinPeoplePerCompany())
        .put(u"email_enrich_enabled"_s, emailEnrichEnabled())
        .put(u"email_enrich_limit"_s, emailEnrichUnlimited() ? OrderedJsonValue() : OrderedJsonValue(emailEnrichLimit()));
    // A typed password is set on the server; an empty field leaves it.
    const QString password = outreachPasswordController().trimmed();
    // Trimmed first, so a password of spaces alone counts as empty. The constructor marks no edits
    // for this field, which is why it is added with set() and not with put().
    if (!password.isEmpty())
        body.set(u"outreach_password"_s, password);
    return body;
}

QCoro::Task<void> FindLeadsController::saveSettings()
{
    QPointer<FindLeadsController> self(this);
    isSavingSettings.set(true);
    // Kept in a local for the whole request, because its sent keys are needed again once the
    // answer is in.
    edit_body::EditBody body = settingsBody();
    // Noted before the wait, as the field may change while the request is out. A password typed
    // only after the save began was not sent, and with false here it stays in the field.
    const bool sentPassword = !outreachPasswordController().trimmed().isEmpty();
    const ApiResponse response = co_await service.updateSettings(body);
    if (!self || gone())
        co_return;
    try {
        if (response.isTransportError())
            throw std::runtime_error(response.transportError.toStdString());
        if (response.statusCode == 200 || response.statusCode == 201) {
            // Carries the stored record forward with the keys just sent, so the next body is built
            // on what this save changed and not on the older answer.
            m_storedSettings = m_storedSettings.updatedBy(body.sentKeys(), response);
            // Wiped only after an accepted save; a refused one leaves the password in place for
            // another try.
            if (sentPassword)
                outreachPasswordController.set(QString());
            customSnackBar(u"Settings saved successfully"_s, ToastType::success);
        } else {
            // As in sendSearch(), an error body that is not JSON throws here and the catch below
            // shows the parser's message.
            customSnackBar(findLeadsDetail(response.body, u"Failed to save settings"_s), ToastType::failed);
        }
    } catch (const std::exception &error) {
        customSnackBar(QString::fromUtf8(error.what()), ToastType::failed);
    }
    // Lowered after success, refusal and exception alike, since none of them leaves the method
    // early.
    isSavingSettings.set(false);
}

void FindLeadsController::showOutreachSheet()
{
    // Until the settings have been read there is no record to ask, and the sheet is told that no
    // password is set.
    const bool hasPassword = settings() ? settings()->hasOutreachPassword : false;
    emit outreachSheetRequested(runId, hasPassword);
}
