/*
 * Turns an agent's JSON answer into typed fields and back. Reading goes through the linkedin_read
 * helpers, which replace missing or unreadable values with empty ones, so that one odd field does
 * not cost the whole record. Writing goes through a single ordered list of keys, from which the
 * JSON object, the JSON text and the key list are all derived. The answer itself travels with the
 * record, since the typed fields no longer tell a missing key from an empty value.
 */
#include "app/linkedin/linkedin_account_model.h"

#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"

#include <QSet>

using namespace Qt::StringLiterals;
namespace pj = platform::json;

namespace linkedin_read {

// Gives 0 for whatever cannot be read as an integer, so a missing number and a stored 0 look the
// same in the field; only the stored answer still tells them apart.
qint64 toInt(const QJsonValue &value)
{
    return pj::toInteger(value).value_or(0);
}

// Null and missing are caught before the conversion, so they give an empty string however the
// converter would render them. A value it cannot turn into text ends up empty too.
QString toText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return {};
    return pj::toText(value).value_or(QString());
}

bool toBool(const QJsonValue &value)
{
    return pj::toBoolean(value);
}

// Trims before comparing, drops blanks and keeps the first of equal texts in the order received.
// The comparison is case-sensitive: [" CEO", "CEO", "", "ceo"] becomes ["CEO", "ceo"]. Anything
// but an array gives an empty list.
QStringList toUniqueStringList(const QJsonValue &value)
{
    QStringList out;
    if (!value.isArray())
        return out;
    QSet<QString> seen;
    for (const QJsonValue &element : value.toArray()) {
        const QString text = toText(element).trimmed();
        if (text.isEmpty() || seen.contains(text))
            continue;
        seen.insert(text);
        out.append(text);
    }
    return out;
}

// Keeps the objects of an array and skips other elements, so callers can read each entry as an
// object. Positions may shift against the answer: [1, {}, null, {}] comes out with two entries.
QJsonArray toList(const QJsonValue &value)
{
    QJsonArray out;
    if (!value.isArray())
        return out;
    for (const QJsonValue &element : value.toArray()) {
        if (element.isObject())
            out.append(element.toObject());
    }
    return out;
}

// A value of another type, an array for instance, gives an empty object instead of an error, just
// like a missing one.
QJsonObject toMap(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

// Null, missing and unparsable dates all give nullopt, so a bad date never makes the record fail.
// Callers must check before using the result.
std::optional<QDateTime> toDate(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    const QString text = toText(value);
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    // The form with milliseconds is tried first; the plain ISO form is the second chance for a
    // text the first one rejects.
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    return at;
}

} // namespace linkedin_read

using namespace linkedin_read;

// Case and outer spaces do not matter: " FULL " gives fullChitchat. An empty or unknown text falls
// through to openingOnly, so a record without a mode still has one.
LinkedinMessagingMode LinkedinMessagingModeX::fromApi(const QString &text)
{
    const QString mode = text.trimmed().toLower();
    if (mode == u"no_messages" || mode == u"none")
        return LinkedinMessagingMode::noMessages;
    if (mode == u"full_chitchat" || mode == u"full")
        return LinkedinMessagingMode::fullChitchat;
    return LinkedinMessagingMode::openingOnly;
}

// Writes one spelling per mode, so a mode read from "no_messages" goes out as "none". fromApi
// reads each of these three texts back to the same mode. A new enum value needs its own case here,
// or it is written as opening_only.
QString LinkedinMessagingModeX::toApi(LinkedinMessagingMode mode)
{
    switch (mode) {
    case LinkedinMessagingMode::noMessages:
        return u"none"_s;
    case LinkedinMessagingMode::fullChitchat:
        return u"full"_s;
    case LinkedinMessagingMode::openingOnly:
        break;
    }
    return u"opening_only"_s;
}

QString LinkedinMessagingModeX::label(LinkedinMessagingMode mode)
{
    // The switch has no default, which lets the compiler warn about an enum value without a case;
    // openingOnly breaks out to the shared return below.
    switch (mode) {
    case LinkedinMessagingMode::noMessages:
        return u"No messages"_s;
    case LinkedinMessagingMode::fullChitchat:
        return u"Full chitchat"_s;
    case LinkedinMessagingMode::openingOnly:
        break;
    }
    return u"Opening DM only"_s;
}

// Missing keys become empty texts, 0 or false, so an empty object gives a config equal to a
// default-made one.
AutopilotSearchConfig AutopilotSearchConfig::fromJson(const QJsonObject &json)
{
    AutopilotSearchConfig c;
    c.name = toText(json.value(u"name"));
    c.company = toText(json.value(u"company"));
    c.industry = toText(json.value(u"industry"));
    c.keywords = toText(json.value(u"keywords"));
    c.location = toText(json.value(u"location"));
    c.jobTitle = toText(json.value(u"job_title"));
    // toInt gives 64 bits while the field is an int, hence the explicit narrowing.
    c.maxResults = int(toInt(json.value(u"max_results")));
    c.sourceType = toText(json.value(u"source_type"));
    c.autoPipeline = toBool(json.value(u"auto_pipeline"));
    c.networkDistance = toText(json.value(u"network_distance"));
    c.unipileAccountId = toText(json.value(u"unipile_account_id"));
    return c;
}

namespace {

// The one place that fixes the search's keys and their order, used both by toJson and for the
// search nested in the agent. A new field must be added here and in fromJson to survive a round
// trip.
platform::OrderedJsonObject orderedSearch(const AutopilotSearchConfig &c)
{
    return {{u"name", c.name},
            {u"company", c.company},
            {u"industry", c.industry},
            {u"keywords", c.keywords},
            {u"location", c.location},
            {u"job_title", c.jobTitle},
            {u"max_results", c.maxResults},
            {u"source_type", c.sourceType},
            {u"auto_pipeline", c.autoPipeline},
            {u"network_distance", c.networkDistance},
            {u"unipile_account_id", c.unipileAccountId}};
}

} // namespace

// A QJsonObject sorts its keys, so the order set by orderedSearch is lost in this result; the
// agent's own writer therefore uses orderedSearch directly.
QJsonObject AutopilotSearchConfig::toJson() const
{
    return orderedSearch(*this).toJsonObject();
}

namespace {

QJsonArray textArray(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

// The list of written keys and their order. Every key is inserted whatever its value, and
// writtenKeys relies on that. Fields that are read but not listed here, such as business_name,
// lead_counts and created_at, never go out through this path.
platform::OrderedJsonObject ordered(const LinkedinAccountModel &a)
{
    platform::OrderedJsonObject o;
    o.insert(u"business_record", a.businessRecord);
    // A record without a partner writes an explicit null; leaving the key out would make the set
    // of keys depend on the data.
    o.insert(u"partner", a.partner ? platform::OrderedJsonValue(*a.partner) : platform::OrderedJsonValue());
    o.insert(u"agent_name", a.agentName);
    o.insert(u"unipile_account_id", a.unipileAccountId);
    o.insert(u"linkedin_username", a.linkedinUsername);
    o.insert(u"linkedin_provider_id", a.linkedinProviderId);
    o.insert(u"agent_avatar_url", a.agentAvatarUrl);
    o.insert(u"comment_tone", a.commentTone);
    o.insert(u"icp_titles", textArray(a.icpTitles));
    o.insert(u"icp_industries", textArray(a.icpIndustries));
    o.insert(u"monitored_pages", textArray(a.monitoredPages));
    o.insert(u"daily_invite_limit", a.dailyInviteLimit);
    o.insert(u"daily_comment_limit", a.dailyCommentLimit);
    o.insert(u"daily_message_limit", a.dailyMessageLimit);
    o.insert(u"daily_lead_cap", a.dailyLeadCap);
    o.insert(u"comment_max_post_age_days", a.commentMaxPostAgeDays);
    o.insert(u"invite_withdraw_after_days", a.inviteWithdrawAfterDays);
    o.insert(u"auto_generate_enabled", a.autoGenerateEnabled);
    o.insert(u"auto_invite_enabled", a.autoInviteEnabled);
    // The search follows the same rule as the partner: null when there is none, otherwise a nested
    // object that keeps its own key order.
    o.insert(u"autopilot_search_config", a.autopilotSearchConfig
                                             ? platform::OrderedJsonValue(orderedSearch(*a.autopilotSearchConfig))
                                             : platform::OrderedJsonValue());
    o.insert(u"auto_posting_config", a.autoPostingConfig);
    o.insert(u"auto_comment_enabled", a.autoCommentEnabled);
    o.insert(u"auto_reply_enabled", a.autoReplyEnabled);
    o.insert(u"messaging_mode", a.messagingMode);
    o.insert(u"opening_mode", a.openingMode);
    o.insert(u"opening_template_text", a.openingTemplateText);
    o.insert(u"send_invite_with_note", a.sendInviteWithNote);
    o.insert(u"like_before_invite", a.likeBeforeInvite);
    o.insert(u"handle_new_invitations", a.handleNewInvitations);
    o.insert(u"handle_non_lead_messages", a.handleNonLeadMessages);
    o.insert(u"auto_cleanup_stale_invites", a.autoCleanupStaleInvites);
    o.insert(u"sleep_time_enabled", a.sleepTimeEnabled);
    o.insert(u"sleep_start_hour", a.sleepStartHour);
    o.insert(u"sleep_end_hour", a.sleepEndHour);
    o.insert(u"sleep_timezone", a.sleepTimezone);
    o.insert(u"allowed_languages", textArray(a.allowedLanguages));
    o.insert(u"is_active", a.isActive);
    o.insert(u"persona_text", a.personaText);
    o.insert(u"custom_directions", a.customDirections);
    o.insert(u"agent_purpose", a.agentPurpose);
    o.insert(u"conversion_events", a.conversionEvents);
    o.insert(u"stop_after_keywords", textArray(a.stopKeywords));
    o.insert(u"inclusion_keywords", textArray(a.inclusionKeywords));
    o.insert(u"exclusion_keywords", textArray(a.exclusionKeywords));
    o.insert(u"web_links", a.webLinks);
    o.insert(u"company_name", a.companyName);
    o.insert(u"product_description", a.productDescription);
    o.insert(u"meeting_link", a.meetingLink);
    o.insert(u"value_proposition", a.valueProposition);
    o.insert(u"target_audience", a.targetAudience);
    o.insert(u"company_website", a.companyWebsite);
    o.insert(u"knowledge_base", a.knowledgeBase);
    o.insert(u"icps", a.icps);
    o.insert(u"stage_prompts", a.stagePrompts);
    o.insert(u"daily_email_report_enabled", a.dailyEmailReportEnabled);
    o.insert(u"daily_email_report_recipients", textArray(a.dailyEmailReportRecipients));
    o.insert(u"daily_email_report_frequency", a.dailyEmailReportFrequency);
    return o;
}

} // namespace

// Assigns nearly every field from the answer, so the starting values in the class do not act as
// defaults here: without comment_max_post_age_days the field becomes 0, not 7. leadCountsOrder is
// not filled, because the parsed object no longer has the order of the text.
LinkedinAccountModel LinkedinAccountModel::fromJson(const StoredRecord &answer)
{
    const QJsonObject &json = answer.json();
    // A missing key gives an undefined value, which the read helpers turn into their empty result;
    // no key has to be checked for presence first.
    const auto v = [&](QStringView key) { return json.value(key); };
    LinkedinAccountModel a(toInt(v(u"id")), toText(v(u"agent_name")));
    // The whole answer is kept next to the typed fields, so that sendChangedAndStored can return
    // an untouched value exactly as it came.
    a.stored = answer;
    a.businessRecord = toInt(v(u"business_record"));
    a.businessName = toText(v(u"business_name"));
    // The check keeps "no partner" apart from partner 0; toInt alone would turn a null into 0, and
    // the writer would then send 0 instead of null.
    if (!v(u"partner").isNull() && !v(u"partner").isUndefined())
        a.partner = toInt(v(u"partner"));
    a.partnerName = toText(v(u"partner_name"));
    a.unipileAccountId = toText(v(u"unipile_account_id"));
    a.linkedinUsername = toText(v(u"linkedin_username"));
    a.linkedinProviderId = toText(v(u"linkedin_provider_id"));
    a.agentAvatarUrl = toText(v(u"agent_avatar_url"));
    a.commentTone = toText(v(u"comment_tone"));
    a.icpTitles = toUniqueStringList(v(u"icp_titles"));
    a.icpIndustries = toUniqueStringList(v(u"icp_industries"));
    a.allowedLanguages = toUniqueStringList(v(u"allowed_languages"));
    a.monitoredPages = toUniqueStringList(v(u"monitored_pages"));
    a.dailyInviteLimit = toInt(v(u"daily_invite_limit"));
    a.dailyCommentLimit = toInt(v(u"daily_comment_limit"));
    a.dailyMessageLimit = toInt(v(u"daily_message_limit"));
    a.dailyLeadCap = toInt(v(u"daily_lead_cap"));
    a.commentMaxPostAgeDays = toInt(v(u"comment_max_post_age_days"));
    a.inviteWithdrawAfterDays = toInt(v(u"invite_withdraw_after_days"));
    a.autoGenerateEnabled = toBool(v(u"auto_generate_enabled"));
    a.autoInviteEnabled = toBool(v(u"auto_invite_enabled"));
    a.autoCommentEnabled = toBool(v(u"auto_comment_enabled"));
    a.autoReplyEnabled = toBool(v(u"auto_reply_enabled"));
    a.sendInviteWithNote = toBool(v(u"send_invite_with_note"));
    a.likeBeforeInvite = toBool(v(u"like_before_invite"));
    a.handleNewInvitations = toBool(v(u"handle_new_invitations"));
    a.handleNonLeadMessages = toBool(v(u"handle_non_lead_messages"));
    a.autoCleanupStaleInvites = toBool(v(u"auto_cleanup_stale_invites"));
    a.sleepTimeEnabled = toBool(v(u"sleep_time_enabled"));
    a.sleepStartHour = toInt(v(u"sleep_start_hour"));
    a.sleepEndHour = toInt(v(u"sleep_end_hour"));
    a.sleepTimezone = toText(v(u"sleep_timezone"));
    a.isActive = toBool(v(u"is_active"));
    a.companyName = toText(v(u"company_name"));
    a.productDescription = toText(v(u"product_description"));
    a.meetingLink = toText(v(u"meeting_link"));
    a.valueProposition = toText(v(u"value_proposition"));
    a.targetAudience = toText(v(u"target_audience"));
    a.companyWebsite = toText(v(u"company_website"));
    a.openingMode = toText(v(u"opening_mode"));
    // The one text with a fallback of its own: a missing, null or empty opening mode reads as
    // "ai", the value a newly built record starts with.
    if (a.openingMode.isEmpty())
        a.openingMode = u"ai"_s;
    a.openingTemplateText = toText(v(u"opening_template_text"));
    a.messagingMode = toText(v(u"messaging_mode"));
    a.personaText = toText(v(u"persona_text"));
    a.customDirections = toText(v(u"custom_directions"));
    a.agentPurpose = toText(v(u"agent_purpose"));
    a.stopKeywords = toUniqueStringList(v(u"stop_after_keywords"));
    a.inclusionKeywords = toUniqueStringList(v(u"inclusion_keywords"));
    a.exclusionKeywords = toUniqueStringList(v(u"exclusion_keywords"));
    a.knowledgeBase = toMap(v(u"knowledge_base"));
    a.icps = toList(v(u"icps"));
    a.stagePrompts = toMap(v(u"stage_prompts"));
    a.createdAt = toDate(v(u"created_at"));
    a.updatedAt = toDate(v(u"updated_at"));
    // Unlike the other objects, the search is not read with toMap, which would pass off a wrong
    // type as an empty search. An object is parsed, null or missing leaves the optional empty, and
    // anything else, such as [] or "x", throws.
    const QJsonValue search = v(u"autopilot_search_config");
    if (search.isObject())
        a.autopilotSearchConfig = AutopilotSearchConfig::fromJson(search.toObject());
    else if (!search.isNull() && !search.isUndefined())
        throw LinkedinRecordError("autopilot_search_config: expected an object");
    a.autoPostingConfig = toMap(v(u"auto_posting_config"));
    a.conversionEvents = toList(v(u"conversion_events"));
    a.webLinks = toList(v(u"web_links"));
    a.leadCounts = toMap(v(u"lead_counts"));
    a.dailyEmailReportEnabled = toBool(v(u"daily_email_report_enabled"));
    a.dailyEmailReportRecipients = toUniqueStringList(v(u"daily_email_report_recipients"));
    a.dailyEmailReportFrequency = toText(v(u"daily_email_report_frequency"));
    a.dailyEmailReportLastSentAt = toText(v(u"daily_email_report_last_sent_at"));
    return a;
}

// For looking up values by key; the result is sorted by key, so use toJson where the written order
// matters.
QJsonObject LinkedinAccountModel::toJsonObject() const
{
    return ordered(*this).toJsonObject();
}

// Serialises the ordered object directly, without a QJsonObject in between, which would sort the
// keys.
QByteArray LinkedinAccountModel::toJson() const
{
    return ordered(*this).toJson();
}

// A blank record is enough, since ordered() inserts the same keys for any record. Taking them from
// there keeps this list in step with the writer.
QStringList LinkedinAccountModel::writtenKeys()
{
    return ordered(LinkedinAccountModel(0, {})).keys();
}

// Returns a changed copy and leaves this record alone, as other holders may share it. `stored` is
// copied unchanged, so it still shows what the server answered and not the new values. Values are
// taken as given, without range checks.
LinkedinAccountModel LinkedinAccountModel::copyWith(const Changes &c) const
{
    LinkedinAccountModel a = *this;
    // Only an optional that holds something counts as a change, and what it holds may be empty, 0
    // or false: dailyLeadCap set to 0 overwrites a 25, while an unset one keeps the 25. A field
    // added to Changes has no effect until it gets a line below.
    const auto take = [](auto &field, const auto &change) {
        if (change)
            field = *change;
    };
    take(a.commentTone, c.commentTone);
    take(a.icpTitles, c.icpTitles);
    take(a.icpIndustries, c.icpIndustries);
    take(a.allowedLanguages, c.allowedLanguages);
    take(a.dailyInviteLimit, c.dailyInviteLimit);
    take(a.dailyCommentLimit, c.dailyCommentLimit);
    take(a.dailyMessageLimit, c.dailyMessageLimit);
    take(a.dailyLeadCap, c.dailyLeadCap);
    take(a.autoCommentEnabled, c.autoCommentEnabled);
    take(a.autoReplyEnabled, c.autoReplyEnabled);
    take(a.sendInviteWithNote, c.sendInviteWithNote);
    take(a.likeBeforeInvite, c.likeBeforeInvite);
    take(a.handleNewInvitations, c.handleNewInvitations);
    take(a.handleNonLeadMessages, c.handleNonLeadMessages);
    take(a.autoCleanupStaleInvites, c.autoCleanupStaleInvites);
    take(a.sleepTimeEnabled, c.sleepTimeEnabled);
    take(a.sleepStartHour, c.sleepStartHour);
    take(a.sleepEndHour, c.sleepEndHour);
    take(a.isActive, c.isActive);
    take(a.companyName, c.companyName);
    take(a.productDescription, c.productDescription);
    take(a.meetingLink, c.meetingLink);
    take(a.valueProposition, c.valueProposition);
    take(a.openingMode, c.openingMode);
    take(a.openingTemplateText, c.openingTemplateText);
    take(a.stopKeywords, c.stopKeywords);
    take(a.knowledgeBase, c.knowledgeBase);
    take(a.icps, c.icps);
    take(a.webLinks, c.webLinks);
    return a;
}

// An unknown status key gives an undefined value, which toInt reads as 0, so callers need not
// check for the key.
qint64 LinkedinAccountModel::getLeadCount(const QString &statusKey) const
{
    return toInt(leadCounts.value(statusKey));
}

// Built on the first call and kept until the program ends. Each call returns the same pointer, so
// a picker can recognise this choice by identity as well as by id 0.
const LinkedinAgent &linkedinAllAgentsSentinel()
{
    static const LinkedinAgent sentinel = std::make_shared<const LinkedinAccountModel>(0, u"All Agents"_s);
    return sentinel;
}
