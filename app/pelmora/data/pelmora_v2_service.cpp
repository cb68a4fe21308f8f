#include "app/pelmora/data/pelmora_v2_service.h"

#include "app/core/api_path.h"
#include "app/core/load_result.h"

#include "platform/log/logger.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kPelmoraServiceLog = u"pelmora: ";

// Throws unless the read was answered with 200: a refused read is a failure
// (with the reason a page shows), never an empty list.
void pelmoraServiceAnswered(const ApiResponse &response)
{
    if (response.isTransportError())
        throw std::runtime_error("no answer from the server");
    if (response.statusCode != 200)
        throw PelmoraRefusedRead(responseFailureReason(response).toStdString());
}

// The body of a 200 answer; throws for any other answer or a body that is
// not a JSON object.
std::optional<PelmoraJsonBody> pelmoraServiceReadActivity(const ApiResponse &response)
{
    pelmoraServiceAnswered(response);
    return PelmoraJsonBody::parse(response.body);
}

// The records of a list answer's "results" array, each with the object it
// was read from when the record keeps one.
template <class T>
QList<T> pelmoraServiceResults(const PelmoraJsonBody &body)
{
    QList<T> records = pelmoraReadResults(body, [](PelmoraReader &r) { return T::read(r); });
    if constexpr (requires(T record) { record.stored = StoredRecord(); }) {
        const QList<StoredRecord> stored = StoredRecord::listFromAnswer(body.object().value(u"results"_s).toArray());
        for (qsizetype i = 0; i < records.size() && i < stored.size(); ++i)
            records[i].stored = stored[i];
    }
    return records;
}

// A list answer: the "results" array of an object (`bareArray`: or the body
// itself when it is an array).
template <class T>
QList<T> pelmoraServiceList(const ApiResponse &response, bool bareArray = false)
{
    pelmoraServiceAnswered(response);
    if (bareArray && response.body.trimmed().startsWith('[')) {
        QByteArray wrapped = "{\"results\":" + response.body + '}';
        return pelmoraServiceResults<T>(PelmoraJsonBody::parse(wrapped));
    }
    return pelmoraServiceResults<T>(PelmoraJsonBody::parse(response.body));
}

platform::OrderedJsonObject oneFlagBody(const QString &key, bool value)
{
    return platform::OrderedJsonObject{{key, value}};
}

// The codes are plain arguments, not a braced list: GCC 12 cannot take a
// braced list inside a coroutine's return.
template <typename... Codes>
bool pelmoraServiceAccepted(const ApiResponse &response, Codes... accepted)
{
    return ((response.statusCode == accepted) || ...);
}

// A write's outcome: done when answered with one of the `accepted` codes,
// else why not (the server's detail or status, or the transport's error).
template <typename... Codes>
ActionResult pelmoraServiceOutcome(const ApiResponse &response, Codes... accepted)
{
    if (pelmoraServiceAccepted(response, accepted...))
        return ActionResult::done();
    return ActionResult::failed(responseFailureReason(response));
}

// The decoded object of an answer with one of the `accepted` codes; else
// why not (the server's detail or status, the transport's error, or that the
// answer is not a JSON object).
template <typename... Codes>
LoadResult<QJsonObject> pelmoraServiceAnswer(const ApiResponse &response, Codes... accepted)
{
    if (!pelmoraServiceAccepted(response, accepted...))
        return LoadResult<QJsonObject>::failed(responseFailureReason(response));
    try {
        return LoadResult<QJsonObject>::loaded(PelmoraJsonBody::parse(response.body).object());
    } catch (const std::exception &) {
        return LoadResult<QJsonObject>::failed(responseFailureReason(response, true));
    }
}

// The stored record after an accepted edit; none when refused or failed.
std::optional<StoredRecord> pelmoraServiceUpdated(const edit_body::EditBody &body, const ApiResponse &response)
{
    if (!pelmoraServiceAccepted(response, 200))
        return std::nullopt;
    return body.storedRecord().updatedBy(body.sentKeys(), response);
}

void pelmoraServiceLogFailure(const char *operation, const std::exception &error,
                              const PelmoraV2Service::FailureSink &failure = {})
{
    if (failure)
        *failure = QString::fromUtf8(error.what());
    platform::log::debug(kPelmoraServiceLog, QString::fromLatin1(operation) + u" failed: "_s
                                                 + QString::fromUtf8(error.what()));
}

// A list answer as a load's outcome: a refused or unreadable answer is held
// as why the list could not be loaded (and logged), never as an empty list.
template <class T>
LoadResult<QList<T>> pelmoraServiceLoaded(const ApiResponse &response, const char *operation)
{
    try {
        return LoadResult<QList<T>>::loaded(pelmoraServiceList<T>(response));
    } catch (const std::exception &error) {
        pelmoraServiceLogFailure(operation, error);
        return LoadResult<QList<T>>::failed(response.isSuccess() ? responseFailureReason(response, true)
                                                                 : responseFailureReason(response));
    }
}

// The generated templates of an accepted answer ("templates" absent or
// null: none); else why not, the unreadable answer logged.
LoadResult<QList<PelmoraV2GeneratedTemplate>> pelmoraServiceGenerated(const ApiResponse &response)
{
    using Generated = LoadResult<QList<PelmoraV2GeneratedTemplate>>;
    if (!pelmoraServiceAccepted(response, 200, 201))
        return Generated::failed(responseFailureReason(response));
    try {
        return Generated::loaded(pelmoraReadList(PelmoraJsonBody::parse(response.body), u"templates",
                                                 [](PelmoraReader &r) { return PelmoraV2GeneratedTemplate::read(r); }));
    } catch (const std::exception &error) {
        pelmoraServiceLogFailure("generateTemplates", error);
        return Generated::failed(responseFailureReason(response, true));
    }
}

} // namespace

QCoro::Task<QList<PelmoraV2Company>> PelmoraV2Service::getCompanies() const
{
    const ApiResponse response = co_await m_api.getRequest(ApiPath::pelmoraV2Companies(), true);
    co_return pelmoraServiceList<PelmoraV2Company>(response);
}

QCoro::Task<QList<PelmoraV2People>> PelmoraV2Service::getPeoples() const
{
    const ApiResponse response = co_await m_api.getRequest(ApiPath::pelmoraV2Peoples(), true);
    co_return pelmoraServiceList<PelmoraV2People>(response);
}

QCoro::Task<QList<PelmoraV2Email>> PelmoraV2Service::getEmails() const
{
    const ApiResponse response = co_await m_api.getRequest(ApiPath::pelmoraV2Emails(), true);
    co_return pelmoraServiceList<PelmoraV2Email>(response);
}

QCoro::Task<std::optional<PelmoraV2Config>> PelmoraV2Service::getConfig() const
{
    const ApiResponse response = co_await m_api.getRequest(ApiPath::pelmoraV2Config(), true);
    const QList<PelmoraV2Config> configs = pelmoraServiceList<PelmoraV2Config>(response);
    if (configs.isEmpty())
        co_return std::nullopt;
    co_return configs.first();
}

QCoro::Task<QList<PelmoraV2Sender>> PelmoraV2Service::getSenders() const
{
    const ApiResponse response = co_await m_api.getRequest(ApiPath::pelmoraV2Senders(), true);
    co_return pelmoraServiceList<PelmoraV2Sender>(response, true);
}

QCoro::Task<QList<PelmoraV2Template>> PelmoraV2Service::getTemplates() const
{
    const ApiResponse response = co_await m_api.getRequest(ApiPath::pelmoraV2Templates(), true);
    co_return pelmoraServiceList<PelmoraV2Template>(response, true);
}

QCoro::Task<LoadResult<QList<PelmoraV2GmailAccount>>> PelmoraV2Service::getAvailableGmailAccounts() const
{
    const ApiResponse response = co_await m_api.getRequest(ApiPath::pelmoraV2AvailableGmail(), true);
    co_return pelmoraServiceLoaded<PelmoraV2GmailAccount>(response, "getAvailableGmailAccounts");
}

QCoro::Task<std::optional<StoredRecord>> PelmoraV2Service::updateConfig(qint64 id, edit_body::EditBody body) const
{
    const ApiResponse response = co_await m_api.patchRecord(body, ApiPath::pelmoraV2UpdateConfig(id));
    co_return pelmoraServiceUpdated(body, response);
}

QCoro::Task<ActionResult> PelmoraV2Service::setConfigActive(qint64 id, bool active) const
{
    // The body is built outside the coroutine: GCC 12 cannot keep a braced
    // list of pairs alive across the await.
    const ApiResponse response = co_await m_api.patchAction(oneFlagBody(u"active"_s, active), ApiPath::pelmoraV2UpdateConfig(id));
    co_return pelmoraServiceOutcome(response, 200);
}

QCoro::Task<ActionResult> PelmoraV2Service::createSender(JsonBody body) const
{
    const ApiResponse response = co_await m_api.postRequest(std::move(body), ApiPath::pelmoraV2Senders(), true);
    co_return pelmoraServiceOutcome(response, 200, 201);
}

QCoro::Task<std::optional<StoredRecord>> PelmoraV2Service::updateSender(qint64 id, edit_body::EditBody body) const
{
    const ApiResponse response = co_await m_api.patchRecord(body, ApiPath::pelmoraV2UpdateSender(id));
    co_return pelmoraServiceUpdated(body, response);
}

QCoro::Task<ActionResult> PelmoraV2Service::setSenderActive(qint64 id, bool active) const
{
    const ApiResponse response =
        co_await m_api.patchAction(oneFlagBody(u"is_active"_s, active), ApiPath::pelmoraV2UpdateSender(id));
    co_return pelmoraServiceOutcome(response, 200);
}

QCoro::Task<ActionResult> PelmoraV2Service::deleteSender(qint64 id) const
{
    const ApiResponse response = co_await m_api.deleteRequest(ApiPath::pelmoraV2UpdateSender(id));
    co_return pelmoraServiceOutcome(response, 204, 200);
}

QCoro::Task<ActionResult> PelmoraV2Service::createTemplate(JsonBody body) const
{
    const ApiResponse response = co_await m_api.postRequest(std::move(body), ApiPath::createTemplate(), true);
    const ActionResult answered = pelmoraServiceOutcome(response, 200, 201);
    if (!answered.ok())
        co_return answered;
    const LoadResult<QJsonObject> answer = pelmoraServiceAnswer(response, 200, 201);
    if (!answer.ok())
        co_return ActionResult::failed(answer.failure());
    // An answer that says "success": false refused the template all the same.
    const QJsonValue success = answer.value().value(u"success"_s);
    if (success.isBool() && !success.toBool())
        co_return ActionResult::failed(responseFailureReason(response));
    if (success.isBool() || success.isUndefined() || success.isNull())
        co_return ActionResult::done();
    co_return ActionResult::failed(responseFailureReason(response, true));
}

QCoro::Task<LoadResult<QList<PelmoraV2GeneratedTemplate>>> PelmoraV2Service::generateTemplates(JsonBody body) const
{
    const ApiResponse response =
        co_await m_api.postRequest(std::move(body), ApiPath::pelmoraV2GenerateTemplate(), true);
    co_return pelmoraServiceGenerated(response);
}

QCoro::Task<LoadResult<QJsonObject>> PelmoraV2Service::aiPreview(JsonBody body) const
{
    const ApiResponse response = co_await m_api.postRequest(std::move(body), ApiPath::pelmoraV2AiPreview(), true);
    co_return pelmoraServiceAnswer(response, 200, 201);
}

QCoro::Task<LoadResult<QJsonObject>> PelmoraV2Service::runDraft() const
{
    const ApiResponse response = co_await m_api.postRequest(QJsonObject(), ApiPath::pelmoraV2Draft(), true);
    co_return pelmoraServiceAnswer(response, 200, 201, 202);
}

QCoro::Task<LoadResult<QJsonObject>> PelmoraV2Service::importContacts(QJsonArray contacts) const
{
    QJsonObject body;
    body.insert(u"contacts"_s, contacts);
    const ApiResponse response = co_await m_api.postRequest(body, ApiPath::pelmoraV2ImportContacts(), true);
    co_return pelmoraServiceAnswer(response, 200, 201);
}

QCoro::Task<LoadResult<QJsonObject>> PelmoraV2Service::sendWarmup(JsonBody body) const
{
    const ApiResponse response = co_await m_api.postRequest(std::move(body), ApiPath::pelmoraV2Warmup(), true);
    co_return pelmoraServiceAnswer(response, 200, 201);
}

// ---- Activity ----------------------------------------------------------------

QCoro::Task<PelmoraV2Service::LogPage> PelmoraV2Service::getLogs(QString level, int pageSize, FailureSink failure) const
{
    try {
        const ApiResponse response = co_await m_api.getRequest(ApiPath::pelmoraV2Logs(level, pageSize), true);
        if (const std::optional<PelmoraJsonBody> body = pelmoraServiceReadActivity(response)) {
            LogPage page;
            page.entries = pelmoraReadResults(*body, [](PelmoraReader &r) { return ActivityLogEntry::read(r); });
            page.total = int(pelmoraReadRecord(*body, [](PelmoraReader &r) { return r.truncated(u"count"); }));
            co_return page;
        }
    } catch (const std::exception &error) {
        pelmoraServiceLogFailure("getLogs", error, failure);
    }
    co_return LogPage{};
}

QCoro::Task<QList<ActivityTimelineEntry>> PelmoraV2Service::getActivityTimeline(FailureSink failure) const
{
    try {
        const ApiResponse response = co_await m_api.getRequest(ApiPath::pelmoraV2ActivityTimeline(), true);
        if (const std::optional<PelmoraJsonBody> body = pelmoraServiceReadActivity(response))
            co_return pelmoraReadResults(*body, [](PelmoraReader &r) { return ActivityTimelineEntry::read(r); },
                                         false);
    } catch (const std::exception &error) {
        pelmoraServiceLogFailure("getActivityTimeline", error, failure);
    }
    co_return {};
}

QCoro::Task<std::optional<ActivitySummary>> PelmoraV2Service::getActivitySummary(FailureSink failure) const
{
    try {
        const ApiResponse response = co_await m_api.getRequest(ApiPath::pelmoraV2ActivitySummary(), true);
        if (const std::optional<PelmoraJsonBody> body = pelmoraServiceReadActivity(response))
            co_return pelmoraReadRecord(*body, [](PelmoraReader &r) { return ActivitySummary::read(r); });
    } catch (const std::exception &error) {
        pelmoraServiceLogFailure("getActivitySummary", error, failure);
    }
    co_return std::nullopt;
}

QCoro::Task<QList<ActivityRun>> PelmoraV2Service::getActivityRuns(FailureSink failure) const
{
    try {
        const ApiResponse response = co_await m_api.getRequest(ApiPath::pelmoraV2ActivityRuns(), true);
        if (const std::optional<PelmoraJsonBody> body = pelmoraServiceReadActivity(response))
            co_return pelmoraReadResults(*body, [](PelmoraReader &r) { return ActivityRun::read(r); });
    } catch (const std::exception &error) {
        pelmoraServiceLogFailure("getActivityRuns", error, failure);
    }
    co_return {};
}

QCoro::Task<QList<ActivityLogEntry>> PelmoraV2Service::getRunLogs(QString runId, QString event, FailureSink failure) const
{
    try {
        const ApiResponse response = co_await m_api.getRequest(ApiPath::pelmoraV2RunLogs(runId, event), true);
        if (const std::optional<PelmoraJsonBody> body = pelmoraServiceReadActivity(response))
            co_return pelmoraReadResults(*body, [](PelmoraReader &r) { return ActivityLogEntry::read(r); });
    } catch (const std::exception &error) {
        pelmoraServiceLogFailure("getRunLogs", error, failure);
    }
    co_return {};
}
