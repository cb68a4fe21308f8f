/*
 * Runs a LinkedIn lead search as a chain of awaited requests: create the job, trigger it, then ask
 * for its progress on a timer until a reply ends the run. The run's ticket travels through these
 * steps, and an answer is applied only while its ticket is still the newest. Plain functions
 * between the awaits judge the replies and either store the result in the observable fields or end
 * the run through fail(). Selecting, adding and discarding work beside the search and are keyed by
 * lead id, because a progress reply can replace the whole lead list.
 */
#include "app/linkedin/linkedin_search.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/linkedin/add_leads.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/timer.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView kSearchLog = u"LinkedIn search => ";

// An absent key and a JSON null both give none, while an empty text counts as a value. Any other
// type throws with the key in the message, so the debug log tells which field was wrong.
std::optional<QString> searchJobText(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw LinkedinJobReadError(key.toString().toStdString() + ": expected a text");
    return value.toString();
}

// JSON numbers arrive as doubles, so a whole number is recognised by having no fraction: 25 and
// 25.0 give 25, while 25.5 throws.
std::optional<qint64> searchJobInt(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const double number = value.toDouble();
    if (!value.isDouble() || number != std::trunc(number))
        throw LinkedinJobReadError(key.toString().toStdString() + ": expected an integer");
    return qint64(number);
}

// Only a real JSON true or false is taken; 1 or "true" throws instead of being converted.
std::optional<bool> searchJobFlag(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isBool())
        throw LinkedinJobReadError(key.toString().toStdString() + ": expected a flag");
    return value.toBool();
}

// The body as one JSON object; none for anything else.
std::optional<QJsonObject> searchJsonObject(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

// Puts the HTTP status behind the message: "Failed to trigger job" with 500 becomes "Failed to
// trigger job (500)".
QString searchStatusText(const QString &prefix, int status)
{
    return prefix + u" ("_s + QString::number(status) + u")"_s;
}

} // namespace

// The id is the one required field, and a null id counts as missing. One optional field of a wrong
// type makes the whole job unreadable, even when the id was fine.
LinkedinJobModel LinkedinJobModel::fromJson(const QJsonObject &json)
{
    LinkedinJobModel job;
    const auto id = searchJobInt(json, u"id");
    if (!id)
        throw LinkedinJobReadError("id: missing");
    job.id = *id;
    job.agent = searchJobInt(json, u"agent");
    job.name = searchJobText(json, u"name");
    job.unipileAccountId = searchJobText(json, u"unipile_account_id");
    job.keywords = searchJobText(json, u"keywords");
    job.jobTitle = searchJobText(json, u"job_title");
    job.company = searchJobText(json, u"company");
    job.location = searchJobText(json, u"location");
    job.industry = searchJobText(json, u"industry");
    job.networkDistance = searchJobText(json, u"network_distance");
    job.maxResults = searchJobInt(json, u"max_results");
    job.status = searchJobText(json, u"status");
    job.sourceType = searchJobText(json, u"source_type");
    job.resultsFetched = searchJobInt(json, u"results_fetched");
    job.autoPipeline = searchJobFlag(json, u"auto_pipeline");
    job.createdAt = searchJobText(json, u"created_at");
    job.updatedAt = searchJobText(json, u"updated_at");
    return job;
}

LinkedinLeadsResultController::LinkedinLeadsResultController(std::optional<QVariantMap> initialArgs, QObject *parent)
    : platform::Controller(parent), m_initialArgs(std::move(initialArgs))
{
}

LinkedinLeadsResultController::~LinkedinLeadsResultController() = default;

// Given arguments win over the route's, even when the map is empty. With neither, the empty map
// makes applyArgs fall back to its defaults. The arguments must be applied before the search
// starts, since the job body is built from them.
void LinkedinLeadsResultController::onInit()
{
    QVariantMap args;
    if (m_initialArgs)
        args = *m_initialArgs;
    else if (auto *router = platform::Router::instance())
        args = router->arguments();
    applyArgs(args);
    // The task runs at once up to its first wait, so the loading state is already set when this
    // method returns. Dropping the task object does not cancel it.
    [[maybe_unused]] auto running = searchLeads();
}

// Requests already out are not cancelled here. Their continuations read m_closed when the answer
// comes, and stopping the timer keeps new progress requests from starting.
void LinkedinLeadsResultController::onClose()
{
    m_closed = true;
    stopPolling();
}

// Overwrites every search value, so one set on the fields before start-up is lost.
void LinkedinLeadsResultController::applyArgs(const QVariantMap &args)
{
    // The fallback stands in for a missing key only. Without "network_distance" the value is
    // "1st", but a key that holds an empty text leaves it empty.
    const auto text = [&args](const QString &key, const QString &fallback = {}) {
        return args.contains(key) ? args.value(key).toString() : fallback;
    };
    keyword = text(u"keyword"_s);
    url = text(u"url"_s);
    agent = args.value(u"agent"_s, 0).toLongLong();
    unipileAccountId = text(u"unipile_account_id"_s);
    autoPipeline = args.value(u"auto_pipeline"_s, false).toBool();
    company = text(u"company"_s);
    industry = text(u"industry"_s);
    jobTitle = text(u"job_title"_s);
    location = text(u"location"_s);
    maxResults = args.value(u"max_results"_s, 10).toInt();
    networkDistance = text(u"network_distance"_s, u"1st"_s);
    sourceType = text(u"source_type"_s);
}

// The source type picks the body's shape. A search by address sends that address and none of the
// filters; the others send the filters and put their search into "keywords".
QJsonObject LinkedinLeadsResultController::jobBody() const
{
    if (sourceType == u"build_via_url")
        return QJsonObject{{u"agent"_s, agent},
                           {u"auto_pipeline"_s, autoPipeline},
                           {u"max_results"_s, maxResults},
                           {u"source_type"_s, sourceType},
                           {u"unipile_account_id"_s, unipileAccountId},
                           {u"url"_s, url}};
    // A post search sends the keyword as typed. Every other type, an empty one included, sends a
    // people-search address with the keyword percent-encoded: "C++ (dev)" becomes
    // "C%2B%2B%20(dev)". The characters !*'() are excluded from the encoding and stay as they are.
    const QString keywords =
        sourceType == u"build_via_post_search"
            ? keyword
            : LinkedinAddLeadController::kLinkedinWebAddress + u"/search/results/people/?keywords="_s
                  + QString::fromLatin1(QUrl::toPercentEncoding(keyword, "!*'()"));
    return QJsonObject{{u"agent"_s, agent},
                       {u"auto_pipeline"_s, autoPipeline},
                       {u"company"_s, company},
                       {u"industry"_s, industry},
                       {u"job_title"_s, jobTitle},
                       {u"keywords"_s, keywords},
                       {u"location"_s, location},
                       {u"max_results"_s, maxResults},
                       {u"network_distance"_s, networkDistance},
                       {u"source_type"_s, sourceType},
                       {u"unipile_account_id"_s, unipileAccountId}};
}

// Does not stop the poll timer, so a caller that may be polling has to do that first. The reason
// is stored before loading ends, so code reacting to isLoading turning false already finds it.
// Leads found so far stay listed.
void LinkedinLeadsResultController::fail(const QString &message)
{
    searchFailure.set(message);
    isLoading.set(false);
    customSnackBar(message, ToastType::failed);
}

QCoro::Task<void> LinkedinLeadsResultController::searchLeads()
{
    if (m_closed)
        co_return;
    QPointer<LinkedinLeadsResultController> alive(this);
    // A new search supersedes the run before it, its steps and its polls.
    const NewestLoad::Ticket run = m_runs.begin();
    const QJsonObject body = resetRun();
    auto request = ApiService().postRequest(body, ApiPath::getLinkedinSearchJobs(), true);
    const ApiResponse response = co_await request;
    // The controller can be destroyed during the wait, so `alive` must be tested first: the other
    // two checks read members.
    if (!alive || m_closed || !m_runs.isCurrent(run))
        co_return;
    const std::optional<qint64> jobId = readCreatedJob(response);
    if (jobId)
        co_await triggerJob(*jobId, run);
}

// Clears what the previous run showed. The selection, the added ids and the discarded ids are
// kept, so a lead discarded in one search also stays out of the next.
QJsonObject LinkedinLeadsResultController::resetRun()
{
    stopPolling();
    searchFailure.set(QString());
    isLoading.set(true);
    leads.clear();
    job.set(std::nullopt);
    jobStatus.set(QString());
    progressPercent.set(0);
    const QJsonObject body = jobBody();
    // Only the names of the body's fields are logged, not the search values.
    platform::log::debug(kSearchLog, u"[searchLeads] POST "_s + ApiPath::getLinkedinSearchJobs() + u" body: "_s
                                         + QStringList(body.keys()).join(u','));
    return body;
}

// Gives the new job's id, or none once fail() has already reported the reason, so the caller only
// has to stop.
std::optional<qint64> LinkedinLeadsResultController::readCreatedJob(const ApiResponse &response)
{
    if (response.isTransportError()) {
        platform::log::debug(kSearchLog, u"[searchLeads] error: "_s + response.transportError);
        fail(u"Something went wrong"_s);
        return std::nullopt;
    }
    platform::log::debug(kSearchLog, u"[searchLeads] response "_s + QString::number(response.statusCode));
    if (!response.isSuccess()) {
        fail(searchStatusText(u"Failed to create search job"_s, response.statusCode));
        return std::nullopt;
    }
    try {
        const auto object = searchJsonObject(response.body);
        if (!object)
            throw LinkedinJobReadError("the job is not an object");
        // The reply is read completely before `job` is set; a bad one throws here and leaves `job`
        // empty.
        const LinkedinJobModel created = LinkedinJobModel::fromJson(*object);
        job.set(created);
        platform::log::debug(kSearchLog, u"[searchLeads] job created id="_s + QString::number(created.id));
        return created.id;
    } catch (const std::exception &error) {
        platform::log::debug(kSearchLog, u"[searchLeads] error: "_s + QString::fromUtf8(error.what()));
        fail(u"Something went wrong"_s);
        return std::nullopt;
    }
}

// Works under the ticket of searchLeads instead of drawing its own, so a newer search also cancels
// a trigger still waiting for its answer.
QCoro::Task<void> LinkedinLeadsResultController::triggerJob(qint64 jobId, NewestLoad::Ticket run)
{
    QPointer<LinkedinLeadsResultController> alive(this);
    platform::log::debug(kSearchLog, u"[_triggerJob] POST "_s + ApiPath::triggerLinkedinJob() + u" body: {job_id: "_s
                                         + QString::number(jobId) + u"}"_s);
    auto request = ApiService().postRequest(QJsonObject{{u"job_id"_s, jobId}}, ApiPath::triggerLinkedinJob(), true);
    const ApiResponse response = co_await request;
    if (!alive || m_closed || !m_runs.isCurrent(run))
        co_return;
    if (acceptTrigger(response))
        startPolling(jobId, run);
}

// The status alone decides; the reply's body is not read. On false the failure has already been
// shown.
bool LinkedinLeadsResultController::acceptTrigger(const ApiResponse &response)
{
    if (response.isTransportError()) {
        platform::log::debug(kSearchLog, u"[_triggerJob] error: "_s + response.transportError);
        fail(u"Something went wrong while triggering job"_s);
        return false;
    }
    platform::log::debug(kSearchLog, u"[_triggerJob] response "_s + QString::number(response.statusCode));
    if (!response.isSuccess()) {
        platform::log::debug(kSearchLog, u"[_triggerJob] unexpected status "_s + QString::number(response.statusCode)
                                             + u", not starting polling"_s);
        fail(searchStatusText(u"Failed to trigger job"_s, response.statusCode));
        return false;
    }
    platform::log::debug(kSearchLog, u"[_triggerJob] job triggered, starting polling"_s);
    return true;
}

// Sends no request itself; the first one goes out on the first timeout. The timer is created once
// as a child of the controller and reused by later runs.
void LinkedinLeadsResultController::startPolling(qint64 jobId, NewestLoad::Ticket run)
{
    stopPolling();
    if (!m_pollTimer)
        m_pollTimer = new platform::Timer(this);
    // Drops the previous run's connection. Without this each new search would add one more
    // handler, and a single tick would also ask for the older jobs.
    m_pollTimer->disconnect(this);
    m_pollTimer->setInterval(kPollMs);
    connect(m_pollTimer, &platform::Timer::timeout, this,
            [this, jobId, run] { [[maybe_unused]] auto tick = fetchProgress(jobId, run); });
    platform::log::debug(kSearchLog, u"[_startPolling] polling every 1500ms for job "_s + QString::number(jobId));
    m_pollTimer->start();
}

// Does nothing before the first startPolling, when there is no timer yet. A progress request
// already out still gets its answer.
void LinkedinLeadsResultController::stopPolling()
{
    if (m_pollTimer)
        m_pollTimer->stop();
}

bool LinkedinLeadsResultController::isPolling() const
{
    return m_pollTimer && m_pollTimer->isActive();
}

// A tick that finds a request still out is skipped, not queued. If a request sent at 1500 ms is
// answered at 5500 ms, the ticks at 3000 and 4500 do nothing and the next request leaves at 6000.
QCoro::Task<void> LinkedinLeadsResultController::fetchProgress(qint64 jobId, NewestLoad::Ticket run)
{
    if (m_isFetchingProgress || m_closed)
        co_return;
    m_isFetchingProgress = true;
    QPointer<LinkedinLeadsResultController> alive(this);
    platform::log::debug(kSearchLog, u"[_fetchProgress] GET "_s + ApiPath::getLinkedinJobProgress(jobId));
    auto request = ApiService().getRequest(ApiPath::getLinkedinJobProgress(jobId), true);
    const ApiResponse response = co_await request;
    if (!alive)
        co_return;
    // Must be cleared before the ticket is checked. The flag is shared by all runs, so if a
    // superseded run's answer left it set, every tick of the new run would return early.
    m_isFetchingProgress = false;
    if (!m_closed && m_runs.isCurrent(run))
        applyProgress(response);
}

// Reads the whole reply into locals first and changes the observable fields only afterwards, so a
// reply that fails halfway leaves the shown status, percent and leads as they were.
void LinkedinLeadsResultController::applyProgress(const ApiResponse &response)
{
    const auto failProgress = [this](const QString &message) {
        stopPolling();
        fail(message);
    };
    if (response.isTransportError()) {
        platform::log::debug(kSearchLog, u"[_fetchProgress] error: "_s + response.transportError);
        failProgress(u"Something went wrong while fetching progress"_s);
        return;
    }
    platform::log::debug(kSearchLog, u"[_fetchProgress] progress "_s + QString::number(response.statusCode));
    // Stricter than the create and trigger steps: only 200 is accepted here, as the body is
    // needed.
    if (response.statusCode != 200) {
        failProgress(searchStatusText(u"Failed to fetch progress"_s, response.statusCode));
        return;
    }
    QString status;
    int percent = 0;
    std::optional<QList<LinkedinLeadModel>> found;
    qsizetype replyLeads = 0;
    try {
        const auto object = searchJsonObject(response.body);
        if (!object)
            throw LinkedinJobReadError("the progress is not an object");
        // A missing or mistyped status reads as empty and a mistyped percent as 0. Neither ends
        // the run, so polling goes on. Fractions are cut off: 42.9 shows as 42.
        const QJsonValue statusValue = object->value(u"status");
        status = statusValue.isString() ? statusValue.toString() : QString();
        const QJsonValue percentValue = object->value(u"percent");
        percent = percentValue.isDouble() ? int(std::trunc(percentValue.toDouble())) : 0;
        const QJsonValue list = object->value(u"leads");
        // An absent or empty list leaves `found` unset, and the leads on screen stay. A list whose
        // leads were all discarded sets `found` to an empty list, which does clear the screen.
        if (list.isArray() && !list.toArray().isEmpty()) {
            QList<LinkedinLeadModel> read;
            for (const QJsonValue &item : list.toArray()) {
                if (!item.isObject())
                    throw LinkedinLeadReadError("a lead is not an object");
                // Counted before discarded leads are left out, so the log shows how many the
                // backend sent, which can be more than are listed.
                ++replyLeads;
                LinkedinLeadModel lead = LinkedinLeadModel::fromJson(item.toObject());
                if (!m_discardedIds.contains(lead.id))
                    read.append(std::move(lead));
            }
            found = std::move(read);
        }
    } catch (const std::exception &error) {
        platform::log::debug(kSearchLog, u"[_fetchProgress] error: "_s + QString::fromUtf8(error.what()));
        failProgress(u"Something went wrong while fetching progress"_s);
        return;
    }
    platform::log::debug(kSearchLog, u"[_fetchProgress] status="_s + status + u" percent="_s
                                         + QString::number(percent) + u" leads="_s + QString::number(replyLeads));
    jobStatus.set(status);
    progressPercent.set(percent);
    if (found)
        leads.assignAll(*found);
    if (status == u"completed") {
        platform::log::debug(kSearchLog, u"[_fetchProgress] job complete, stopping polling"_s);
        stopPolling();
        isLoading.set(false);
    } else if (status == u"failed") {
        platform::log::debug(kSearchLog, u"[_fetchProgress] job failed, stopping polling"_s);
        // Polling stops before fail(), which leaves the timer alone but ends the loading state
        // itself.
        stopPolling();
        fail(u"Search job failed. Please try again."_s);
        auto *router = platform::Router::instance();
        // Goes back only when there is another route underneath. It stays the last step, since
        // leaving the page may end this controller.
        if (leavesRouteOnFailure && router && router->stackNames().size() > 1)
            router->back();
    }
}

// An id that is being added or was added is ignored, so a double click sends one request. After a
// failed add the id is in neither set and can be tried again. No ticket is involved: the answer
// still counts when a new search has started meanwhile.
QCoro::Task<void> LinkedinLeadsResultController::addLead(qint64 id)
{
    if (m_closed || addingIds().contains(id) || addedIds().contains(id))
        co_return;
    QPointer<LinkedinLeadsResultController> alive(this);
    markAdding(id, true);
    platform::log::debug(kSearchLog, u"[addLead] POST "_s + ApiPath::triggerLeadPipeline() + u" lead_ids=["_s
                                         + QString::number(id) + u"]"_s);
    auto request =
        ApiService().postRequest(QJsonObject{{u"lead_ids"_s, QJsonArray{id}}}, ApiPath::triggerLeadPipeline(), true);
    const ApiResponse response = co_await request;
    if (!alive)
        co_return;
    markAdding(id, false);
    if (!m_closed)
        applyAdd(id, response);
}

// Changes a copy and stores it back through set(). Only this one id is touched, because adds of
// other leads may be under way.
void LinkedinLeadsResultController::markAdding(qint64 id, bool adding)
{
    QSet<qint64> ids = addingIds();
    if (adding)
        ids.insert(id);
    else
        ids.remove(id);
    addingIds.set(ids);
}

// Shows failures as a toast without using fail(), which would end the loading state and mark the
// search itself as failed.
void LinkedinLeadsResultController::applyAdd(qint64 id, const ApiResponse &response)
{
    if (response.isTransportError()) {
        platform::log::debug(kSearchLog, u"[addLead] error: "_s + response.transportError);
        customSnackBar(u"Something went wrong"_s, ToastType::failed);
        return;
    }
    platform::log::debug(kSearchLog, u"[addLead] response "_s + QString::number(response.statusCode));
    if (!response.isSuccess()) {
        customSnackBar(searchStatusText(u"Failed to add lead"_s, response.statusCode), ToastType::failed);
        return;
    }
    QSet<qint64> added = addedIds();
    added.insert(id);
    addedIds.set(added);
}

// The id is remembered for applyProgress, which filters later replies with it. It also leaves the
// selection, or addSelected would still send a lead that is no longer listed.
void LinkedinLeadsResultController::discardLead(qint64 id)
{
    m_discardedIds.insert(id);
    QList<LinkedinLeadModel> kept;
    for (const LinkedinLeadModel &each : leads) {
        if (each.id != id)
            kept.append(each);
    }
    leads.assignAll(kept);
    QList<qint64> selected = selectedIds();
    selected.removeAll(id);
    selectedIds.set(selected);
}

void LinkedinLeadsResultController::toggleSelect(qint64 id)
{
    QList<qint64> selected = selectedIds();
    // removeAll returns how many entries it removed; 0 means the id was not selected and is
    // appended. Toggling 4 in [4, 7] gives [7], and toggling it again gives [7, 4].
    if (!selected.removeAll(id))
        selected.append(id);
    selectedIds.set(selected);
}

// The empty list needs its own answer, because all_of is true for an empty range and a page
// without leads would count as fully selected.
bool LinkedinLeadsResultController::allSelected() const
{
    if (leads.isEmpty())
        return false;
    const QList<qint64> &selected = selectedIds();
    return std::all_of(leads.begin(), leads.end(),
                       [&selected](const LinkedinLeadModel &lead) { return selected.contains(lead.id); });
}

// A partial selection is completed, not inverted, and keeps its order. With leads 4, 7, 9 and
// selection [7] the result is [7, 4, 9]; the next call clears it.
void LinkedinLeadsResultController::toggleSelectAll()
{
    if (allSelected()) {
        clearSelection();
        return;
    }
    QList<qint64> selected = selectedIds();
    for (const LinkedinLeadModel &lead : leads) {
        if (!selected.contains(lead.id))
            selected.append(lead.id);
    }
    selectedIds.set(selected);
}

void LinkedinLeadsResultController::clearSelection()
{
    selectedIds.set({});
}

// Sends the adds one after another in selection order. The ids are collected up front because the
// selection can change while an add is awaited. A failed add does not stop the ones after it.
QCoro::Task<void> LinkedinLeadsResultController::addSelected()
{
    QPointer<LinkedinLeadsResultController> alive(this);
    QList<qint64> pending;
    for (qint64 id : selectedIds()) {
        if (!addedIds().contains(id) && !addingIds().contains(id))
            pending.append(id);
    }
    for (qint64 id : pending) {
        // addLead checks the id again at its turn, so a lead added on its own in the meantime is
        // not sent twice. After a close the remaining calls return at once.
        co_await addLead(id);
        if (!alive)
            co_return;
    }
    // Clears the whole selection, including ids whose add failed; those can be selected again.
    clearSelection();
}

// Splits the list in one pass into remembered discards and kept leads. A selected id that is not
// in the list only leaves the selection and is not remembered as discarded.
void LinkedinLeadsResultController::discardSelected()
{
    const QList<qint64> selected = selectedIds();
    QList<LinkedinLeadModel> kept;
    for (const LinkedinLeadModel &lead : leads) {
        if (selected.contains(lead.id))
            m_discardedIds.insert(lead.id);
        else
            kept.append(lead);
    }
    leads.assignAll(kept);
    clearSelection();
}
