/*
 * Turns the backend's campaign JSON into typed records and writes some of them back out. Bytes
 * enter through a fromBody, are parsed by campaignBody and go on to the matching fromJson, which
 * reads its keys through the small helpers below. Those helpers hold the policy: a missing scalar
 * gets a default or stays none, while a nested block or list of the wrong kind throws
 * std::invalid_argument. There is no partial result, so one malformed row loses its whole page.
 * The functions keep no state between calls.
 */
#include "app/campaigns/campaign.h"

#include "platform/json/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace campaigns {

// Numbers may come as JSON numbers or as text: 42 and " 42 " both give 42, while "4.2", "" and
// true give none. The caller decides what none means: campaignInt turns it into 0, campaignOptInt
// passes it on.
std::optional<qint64> _toIntOrNull(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (value.isDouble()) {
        // A number with a fraction is no integer. Qt's parser keeps no
        // difference between 5 and 5.0, so both read as 5.
        return json::integerValue(value);
    }
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    // The base is fixed at 10, so "0x1F" is refused and "010" reads as 10, not as octal 8.
    const qint64 parsed = value.toString().trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

std::optional<double> _toDoubleOrNull(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (!value.isString())
        return std::nullopt;
    bool ok = false;
    const double parsed = value.toString().trimmed().toDouble(&ok);
    // Qt parses the texts "inf" and "nan" successfully, so ok alone is not enough; the finite
    // check turns them into none.
    return ok && qIsFinite(parsed) ? std::optional<double>(parsed) : std::nullopt;
}

// Strict about the variant's type: a double or a bool gives none instead of being rounded or read
// as 0 or 1, which could name another campaign. " 17 " gives 17 and "17a" gives none. The sign is
// not checked, so 0 and negative numbers pass through.
std::optional<qint64> idArgument(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong();
    case QMetaType::QString: {
        bool ok = false;
        const qint64 id = value.toString().trimmed().toLongLong(&ok, 10);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace campaigns

namespace {

// The 0 stands for an absent key, a null and an unreadable text such as "abc" alike, so the caller
// cannot tell them from a real 0. Fields where that difference counts are read with
// campaignOptInt.
qint64 campaignInt(const QJsonObject &json, QStringView key)
{
    return campaigns::_toIntOrNull(json.value(key)).value_or(0);
}

std::optional<qint64> campaignOptInt(const QJsonObject &json, QStringView key)
{
    return campaigns::_toIntOrNull(json.value(key));
}

QString campaignText(const QJsonObject &json, QStringView key)
{
    return json::toText(json.value(key)).value_or(QString());
}

std::optional<QString> campaignOptText(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    // Absence is settled before toText is asked, so a missing or null key is none however toText
    // treats such values.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return json::toText(value);
}

// The key goes into the message, for example "recipient_stats: expected an object", because the
// exception is all the caller gets to locate the bad part of an answer.
[[noreturn]] void campaignFail(QStringView key, const char *expected)
{
    throw std::invalid_argument(u"%1: expected %2"_s.arg(key, QLatin1StringView(expected)).toStdString());
}

// None for a missing or null value; a value of another kind fails the read.
std::optional<QJsonObject> campaignObject(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // Without this check toObject() would turn a text or a number into an empty object, and the
    // block would read as present with only default values.
    if (!value.isObject())
        campaignFail(key, "an object");
    return value.toObject();
}

// Every element must be an object; missing or null gives an empty list.
template <class F>
auto campaignObjects(const QJsonObject &json, QStringView key, F &&read)
{
    // The flag tells two failures apart: {"results": 5} reports "a list" as expected, {"results":
    // [5]} reports "a list of objects". The callback always throws, so no element is skipped
    // quietly.
    return platform::json::strictList(json, key, std::forward<F>(read), [key](bool inElement) {
        campaignFail(key, inElement ? "a list of objects" : "a list");
    });
}

QJsonObject campaignBody(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw std::invalid_argument(error.errorString().toStdString());
    // A top-level array parses without an error, so it needs its own check. Otherwise object()
    // would return an empty object, and the answer would pass for a page with no rows.
    if (!document.isObject())
        throw std::invalid_argument("The answer is not a JSON object");
    return document.object();
}

// None becomes an explicit null, so the key stays in the written object instead of disappearing
// from it.
platform::OrderedJsonValue campaignOrNull(const std::optional<QString> &value)
{
    return value ? platform::OrderedJsonValue(*value) : platform::OrderedJsonValue();
}

platform::OrderedJsonValue campaignOrNull(const std::optional<qint64> &value)
{
    return value ? platform::OrderedJsonValue(*value) : platform::OrderedJsonValue();
}

} // namespace

// Subject, body and creation time keep the difference between absent and empty; the other texts do
// not. A missing template_name is therefore written back as "", a missing template_subject as
// null.
MessageTemplateInfo MessageTemplateInfo::fromJson(const QJsonObject &json)
{
    MessageTemplateInfo info;
    info.id = campaignInt(json, u"id");
    info.templateName = campaignText(json, u"template_name");
    info.templateType = campaignText(json, u"template_type");
    info.templateStatus = campaignText(json, u"template_status");
    info.templateSubject = campaignOptText(json, u"template_subject");
    info.templateBody = campaignOptText(json, u"template_body");
    info.createdOn = campaignOptText(json, u"created_on");
    return info;
}

platform::OrderedJsonObject MessageTemplateInfo::toJson() const
{
    platform::OrderedJsonObject out;
    out.insert(u"id", id);
    out.insert(u"template_name", templateName);
    out.insert(u"template_type", templateType);
    out.insert(u"template_status", templateStatus);
    out.insert(u"template_subject", campaignOrNull(templateSubject));
    out.insert(u"template_body", campaignOrNull(templateBody));
    out.insert(u"created_on", campaignOrNull(createdOn));
    return out;
}

RecipientStats RecipientStats::fromJson(const QJsonObject &json)
{
    // The values are matched by position and must follow the order in which RecipientStats
    // declares its fields. All four are qint64, so a swap would still compile and show one count
    // under another's name.
    return {campaignInt(json, u"pending"), campaignInt(json, u"scheduled"), campaignInt(json, u"delivered"),
            campaignInt(json, u"failed")};
}

platform::OrderedJsonObject RecipientStats::toJson() const
{
    platform::OrderedJsonObject out;
    out.insert(u"pending", pending);
    out.insert(u"scheduled", scheduled);
    out.insert(u"delivered", delivered);
    out.insert(u"failed", failed);
    return out;
}

// Dates stay as the text the server sent. An unreadable date therefore does not fail the read;
// whoever needs a real date has to parse it and deal with the failure there.
Campaign Campaign::fromJson(const StoredRecord &answer)
{
    const QJsonObject &json = answer.json();
    Campaign c;
    // The whole record is kept beside the typed fields, so keys this type does not know stay
    // available to an edit. It also takes part in the defaulted comparison of two campaigns.
    c.stored = answer;
    c.id = campaignInt(json, u"id");
    c.campaignName = campaignText(json, u"campaign_name");
    c.campaignType = campaignText(json, u"campaign_type");
    c.campaignStatus = campaignText(json, u"campaign_status");
    c.sourceModelName = campaignText(json, u"source_model_name");
    c.listName = campaignOptText(json, u"list_name");
    c.startDatetime = campaignOptText(json, u"start_datetime");
    c.startDatetimeGmt = campaignOptText(json, u"start_datetime_gmt");
    c.timeSpanStartRange = campaignOptInt(json, u"time_span_start_range");
    c.timeSpanEndRange = campaignOptInt(json, u"time_span_end_range");
    c.timeSpanType = campaignOptText(json, u"time_span_type");
    c.executionCount = campaignOptInt(json, u"execution_count");
    c.lastExecutedAt = campaignOptText(json, u"last_executed_at");
    c.totalRecipients = campaignOptInt(json, u"total_recipients");
    // An absent block leaves the field none, whereas an empty object gives a present info with id
    // 0 and empty texts.
    if (const auto info = campaignObject(json, u"message_template_info"))
        c.messageTemplateInfo = MessageTemplateInfo::fromJson(*info);
    if (const auto stats = campaignObject(json, u"recipient_stats"))
        c.recipientStats = RecipientStats::fromJson(*stats);
    c.createdOn = campaignOptText(json, u"created_on");
    c.updatedAt = campaignOptText(json, u"updated_at");
    c.description = campaignOptText(json, u"description");
    return c;
}

// The description and the stored record are not among the keys written, so a campaign rebuilt from
// this output has neither.
platform::OrderedJsonObject Campaign::toJson() const
{
    platform::OrderedJsonObject out;
    out.insert(u"id", id);
    out.insert(u"campaign_name", campaignName);
    out.insert(u"campaign_type", campaignType);
    out.insert(u"campaign_status", campaignStatus);
    out.insert(u"source_model_name", sourceModelName);
    out.insert(u"list_name", campaignOrNull(listName));
    out.insert(u"start_datetime", campaignOrNull(startDatetime));
    out.insert(u"start_datetime_gmt", campaignOrNull(startDatetimeGmt));
    out.insert(u"time_span_start_range", campaignOrNull(timeSpanStartRange));
    out.insert(u"time_span_end_range", campaignOrNull(timeSpanEndRange));
    out.insert(u"time_span_type", campaignOrNull(timeSpanType));
    out.insert(u"execution_count", campaignOrNull(executionCount));
    out.insert(u"last_executed_at", campaignOrNull(lastExecutedAt));
    out.insert(u"total_recipients", campaignOrNull(totalRecipients));
    // Both branches name OrderedJsonValue because the conditional operator needs one common type
    // for the block and for null.
    out.insert(u"message_template_info", messageTemplateInfo ? platform::OrderedJsonValue(messageTemplateInfo->toJson())
                                                             : platform::OrderedJsonValue());
    out.insert(u"recipient_stats",
               recipientStats ? platform::OrderedJsonValue(recipientStats->toJson()) : platform::OrderedJsonValue());
    out.insert(u"created_on", campaignOrNull(createdOn));
    out.insert(u"updated_at", campaignOrNull(updatedAt));
    return out;
}

CampaignModel CampaignModel::fromJson(const QJsonObject &json)
{
    CampaignModel model;
    // The count is taken as sent and not compared with the rows: a page of 20 campaigns may well
    // carry a count of 120.
    model.count = campaignInt(json, u"count");
    model.next = campaignOptText(json, u"next");
    // The rows are checked as a list of objects, then read as the stored
    // records of the answer.
    const QList<QJsonObject> rows = campaignObjects(json, u"results", [](const QJsonObject &row) { return row; });
    QJsonArray answerRows;
    for (const QJsonObject &row : rows)
        answerRows.append(row);
    // Each row becomes a StoredRecord first because Campaign::fromJson takes the record, not the
    // bare object, and keeps it for later edits.
    for (const StoredRecord &record : StoredRecord::listFromAnswer(answerRows))
        model.results.append(Campaign::fromJson(record));
    return model;
}

// A parse failure and a badly shaped campaign surface as the same exception type, so one handler
// covers both.
CampaignModel CampaignModel::fromBody(const QByteArray &body)
{
    return fromJson(campaignBody(body));
}

CampaignRecipient CampaignRecipient::fromJson(const QJsonObject &json)
{
    // recipient_details is checked though its values are not kept.
    campaignObject(json, u"recipient_details");
    // The optional fields stay none when the server leaves them out, so a recipient without a
    // sent_at differs from one whose sent_at is an empty text.
    CampaignRecipient r;
    r.id = campaignInt(json, u"id");
    r.modelName = campaignText(json, u"model_name");
    r.recipientName = campaignText(json, u"recipient_name");
    r.messageStatus = campaignOptText(json, u"message_status");
    r.scheduledTime = campaignOptText(json, u"scheduled_time");
    r.sentAt = campaignOptText(json, u"sent_at");
    r.recipientEmail = campaignOptText(json, u"recipient_email");
    r.recipientPhone = campaignOptText(json, u"recipient_phone");
    return r;
}

CampaignRecipientsResponse CampaignRecipientsResponse::fromJson(const QJsonObject &json)
{
    // stats and model_breakdown are checked for their shape only.
    campaignObject(json, u"stats");
    // Only the throw matters here. The reader has to return something for each element, so it
    // returns 0 and the resulting list is dropped.
    campaignObjects(json, u"model_breakdown", [](const QJsonObject &) { return 0; });
    CampaignRecipientsResponse response;
    response.next = campaignOptText(json, u"next");
    response.results = campaignObjects(json, u"results", &CampaignRecipient::fromJson);
    return response;
}

CampaignRecipientsResponse CampaignRecipientsResponse::fromBody(const QByteArray &body)
{
    return fromJson(campaignBody(body));
}

CampaignSummary CampaignSummary::fromJson(const QJsonObject &json)
{
    campaignObjects(json, u"model_breakdown", [](const QJsonObject &) { return 0; });
    CampaignSummary summary;
    summary.campaignStatus = campaignText(json, u"campaign_status");
    // A missing recipient_stats is replaced by an empty object, from which each of the six counts
    // then reads as 0. The order follows SummaryRecipientStats, which differs from that of
    // RecipientStats.
    const QJsonObject stats = campaignObject(json, u"recipient_stats").value_or(QJsonObject());
    summary.recipientStats = {campaignInt(stats, u"total"),     campaignInt(stats, u"pending"),
                              campaignInt(stats, u"delivered"), campaignInt(stats, u"failed"),
                              campaignInt(stats, u"scheduled"), campaignInt(stats, u"sending")};
    // The progress stays none without a latest execution, and also when its value is unreadable. A
    // text such as "45.5" gives 45.5; the range is not checked.
    if (const auto latest = campaignObject(json, u"latest_execution"))
        summary.latestProgress = campaigns::_toDoubleOrNull(latest->value(u"progress"));
    return summary;
}

CampaignSummary CampaignSummary::fromBody(const QByteArray &body)
{
    return fromJson(campaignBody(body));
}
