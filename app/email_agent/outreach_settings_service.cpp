/*
 * Turns the answers of the settings, integrations, save and run requests into LoadResult values,
 * so callers see a value or a failure and no parsing exception. The two reads share
 * outreachSettingsRead, which catches what the strict fromJson functions throw. Both kinds of save
 * end in patchSettings, which returns the stored record brought up to date for the next edit. The
 * two time functions convert between the API's 24-hour text and the 12-hour text of the pages.
 */
#include "app/email_agent/outreach_settings_service.h"

#include "app/core/api_path.h"

#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"
#include "platform/log/logger.h"

#include <QJsonArray>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;
using platform::json::StrictReader;

namespace {

constexpr auto kOutreachSettingsLog = u"email-settings";
// Not the network's own message, which may hold the address.

int outreachSettingsPart(const QString &text)
{
    // Base 10 with surrounding spaces ignored: "09" gives 9 and " 30 " gives 30. Anything else,
    // such as "x" or "30.5", counts as 0.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The object of a 200 answer, read by `read`; the failure on any other
// status (no log line) and on an error (logged under `what`).
template <class T, class F>
LoadResult<T> outreachSettingsRead(const ApiResponse &response, const QString &what, F read)
{
    // Transport errors are let through on purpose: they are thrown below so that they reach the
    // log line in the catch.
    if (response.statusCode != 200 && !response.isTransportError())
        return LoadResult<T>::failedRequest(response);
    try {
        if (response.isTransportError())
            throw std::runtime_error("no answer from the server");
        const auto body = json::parseObject(response.body);
        if (!body)
            throw std::runtime_error("the answer is not a JSON object");
        // `read` may throw to refuse a body; it must throw something derived from std::exception
        // to be turned into a failed result here.
        return LoadResult<T>::loaded(read(*body));
    } catch (const std::exception &error) {
        platform::log::debug(kOutreachSettingsLog, what + u" error: "_s + QString::fromUtf8(error.what()));
    }
    // Reached when no answer came or when a 200 answer was refused; the second argument tells the
    // two apart.
    return LoadResult<T>::failed(responseFailureReason(response, !response.isTransportError()));
}

} // namespace

OutreachSettingsModel OutreachSettingsModel::fromJson(const QJsonObject &json)
{
    // The reader gathers errors while the fields are read and they are checked once at the end, so
    // one wrong field refuses the whole record. The `expect` calls check the kind of keys that the
    // model has no member for.
    StrictReader r(json);
    OutreachSettingsModel m;
    m.id = r.integer64({u"id"});
    r.expect({u"timezone"}, StrictReader::Kind::Text);
    m.discoveryEnabled = r.boolean({u"discovery_enabled"});
    m.discoveryTime = r.text({u"discovery_time"});
    m.outreachEnabled = r.boolean({u"outreach_enabled"});
    r.expect({u"send_emails"}, StrictReader::Kind::Boolean);
    m.sendLinkedin = r.boolean({u"send_linkedin"});
    m.maxEmailsPerDay = r.integer({u"max_emails_per_day"});
    for (const QStringView key : {u"max_people_per_company", u"discovery_limit", u"outreach_pool_limit"})
        r.expect({key}, StrictReader::Kind::Integer);
    m.emailSendWindowStart = r.text({u"email_send_window_start"});
    m.emailSendWindowEnd = r.text({u"email_send_window_end"});
    // Without a filter object the model gets an empty one, from which prefill reads every text
    // filter as empty.
    m.advancedSearchSettings = r.object({u"advanced_search_settings"}).value_or(QJsonObject());
    for (const QStringView key :
         {u"sender_name", u"sender_title", u"sender_company", u"sender_phone", u"sender_website", u"cta_link"})
        r.expect({key}, StrictReader::Kind::Text);
    if (!r.ok())
        throw std::invalid_argument(r.error().toStdString());
    return m;
}

OutreachIntegrationsStatusModel OutreachIntegrationsStatusModel::fromJson(const QJsonObject &json)
{
    StrictReader r(json);
    r.expect({u"gmail"}, StrictReader::Kind::Object);
    OutreachIntegrationsStatusModel m;
    // Without a linkedin object the connected flag keeps the model's default.
    if (const auto linkedin = r.object({u"linkedin"})) {
        StrictReader inner(*linkedin);
        m.linkedinConnected = inner.boolean({u"connected"});
        // The inner reader keeps its own error state, so its error has to be handed to `r`, or the
        // check below would miss it. The prefix tells which object it came from.
        if (!inner.ok())
            r.fail(u"linkedin."_s + inner.error());
    }
    if (!r.ok())
        throw std::invalid_argument(r.error().toStdString());
    return m;
}

QCoro::Task<LoadResult<std::optional<OutreachSettingsModel>>> OutreachSettingsService::fetchSettings() const
{
    const QString address = ApiPath::getOutreachSettings();
    const ApiResponse response = co_await m_api.getRequest(address, true);
    co_return outreachSettingsRead<std::optional<OutreachSettingsModel>>(
        response, u"fetchSettings"_s, [](const QJsonObject &body) -> std::optional<OutreachSettingsModel> {
            // A missing, non-array or empty `results` is a successful read without a record, not a
            // failure; the controller tells the user so in different words.
            const QJsonValue results = body.value(u"results"_s);
            if (!results.isArray() || results.toArray().isEmpty())
                return std::nullopt;
            const QJsonValue first = results.toArray().first();
            // Only the first entry is used. This throw ends up in outreachSettingsRead, which logs
            // it and returns a failure.
            if (!first.isObject())
                throw std::runtime_error("results[0]: an object is required");
            OutreachSettingsModel record = OutreachSettingsModel::fromJson(first.toObject());
            // The raw object is kept beside the parsed fields, so later edits can start from keys
            // and exact values the model doesn't hold.
            record.stored = StoredRecord::fromAnswer(first.toObject());
            return record;
        });
}

QCoro::Task<LoadResult<OutreachIntegrationsStatusModel>> OutreachSettingsService::fetchIntegrationsStatus() const
{
    const QString address = ApiPath::getOutreachIntegrationsStatus();
    const ApiResponse response = co_await m_api.getRequest(address, true);
    co_return outreachSettingsRead<OutreachIntegrationsStatusModel>(
        response, u"fetchIntegrationsStatus"_s,
        [](const QJsonObject &body) { return OutreachIntegrationsStatusModel::fromJson(body); });
}

QCoro::Task<LoadResult<StoredRecord>> OutreachSettingsService::patchSettings(qint64 id, edit_body::EditBody body) const
{
    const QString address = ApiPath::patchOutreachSettings(id);
    const ApiResponse response = co_await m_api.patchRecord(body, address);
    if (!response.isSuccess()) {
        platform::log::debug(kOutreachSettingsLog, u"patchSettings error: "_s + responseFailureReason(response));
        co_return LoadResult<StoredRecord>::failedRequest(response);
    }
    // The new base combines the record the body was built on, the keys just sent and the server's
    // answer. The controller stores it, so the next save doesn't start from outdated values.
    co_return LoadResult<StoredRecord>::loaded(body.storedRecord().updatedBy(body.sentKeys(), response));
}

QCoro::Task<LoadResult<QString>> OutreachSettingsService::runNow(qint64 id) const
{
    const QString address = ApiPath::postOutreachRunNow(id);
    const JsonBody empty(QJsonObject{});
    const ApiResponse response = co_await m_api.postRequest(empty, address, true);
    // 200, 201 and 202 go on to the task id check; any other status fails here, 204 included.
    if (response.isTransportError() || response.statusCode < 200 || response.statusCode > 202) {
        platform::log::debug(kOutreachSettingsLog, u"runNow error: "_s + responseFailureReason(response));
        co_return LoadResult<QString>::failedRequest(response);
    }
    // A queued run names its task; an answer without one is no queued run.
    co_return LoadResult<QString>::parsed(response, [](const ApiResponse &answer) -> std::optional<QString> {
        const auto body = json::parseObject(answer.body);
        if (!body) {
            platform::log::debug(kOutreachSettingsLog, u"runNow error: the answer is not a JSON object"_s);
            return std::nullopt;
        }
        const QJsonValue taskId = body->value(u"task_id"_s);
        if (!taskId.isString() || taskId.toString().isEmpty())
            return std::nullopt;
        return taskId.toString();
    });
}

QCoro::Task<LoadResult<StoredRecord>> OutreachSettingsService::putAdvancedSearchSettings(
    qint64 id, StoredRecord stored, platform::OrderedJsonObject settings) const
{
    // The whole filter object counts as one edited key. Which filters carry the user's value was
    // already settled in filtersJson, so the individual marks aren't needed here.
    edit_body::EditBody body(std::move(stored), edit_body::EditedKeys{u"advanced_search_settings"_s});
    body.set(u"advanced_search_settings"_s, settings);
    co_return co_await patchSettings(id, std::move(body));
}

QString OutreachSettingsService::apiTimeToDisplay(const QString &text)
{
    if (text.isEmpty())
        return {};
    const QStringList parts = text.split(u':');
    // Text without a colon is shown unchanged. With one, only the first two parts are read, so
    // seconds are dropped.
    if (parts.size() < 2)
        return text;
    const int h = outreachSettingsPart(parts.at(0));
    const int m = outreachSettingsPart(parts.at(1));
    // Hour 0 is shown as 12 and hours above 12 lose 12: "00:05:00" becomes "12:05 AM", "12:30:00"
    // becomes "12:30 PM" and "19:30:00" becomes "7:30 PM".
    const int shown = h == 0 ? 12 : h > 12 ? h - 12 : h;
    return u"%1:%2 %3"_s.arg(QString::number(shown), QString::number(m).rightJustified(2, QLatin1Char('0')),
                             h < 12 ? u"AM"_s : u"PM"_s);
}

QString OutreachSettingsService::displayTimeToApi(const QString &text)
{
    if (text.isEmpty())
        return {};
    // Text without a PM marker is treated as AM, so a 24-hour "19:30" comes out unchanged.
    const bool pm = text.toUpper().contains(u"PM"_s);
    QString rest;
    for (const QChar c : text) {
        // Drops the spaces and the AM/PM letters in either case, leaving "7:30" of "7:30 pm".
        if (c.isSpace() || QStringView(u"AaPpMm").contains(c))
            continue;
        rest.append(c);
    }
    const QStringList parts = rest.split(u':');
    if (parts.size() < 2)
        return text;
    int h = outreachSettingsPart(parts.at(0));
    const int m = outreachSettingsPart(parts.at(1));
    // 12 is the special hour on both sides: "12:30 PM" stays "12:30" and "12:05 AM" becomes
    // "00:05", while "7:30 PM" becomes "19:30".
    if (pm && h != 12)
        h += 12;
    else if (!pm && h == 12)
        h = 0;
    return u"%1:%2"_s.arg(QString::number(h).rightJustified(2, QLatin1Char('0')),
                          QString::number(m).rightJustified(2, QLatin1Char('0')));
}
