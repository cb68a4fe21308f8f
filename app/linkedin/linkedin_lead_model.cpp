/*
 * Turns the JSON of a lead, or of a page of leads, into models, and refuses the whole answer when
 * a strictly typed key holds the wrong type. The two fromJson methods create one StrictReader and
 * pass it down through the nested read methods, so the first error, at whatever depth, ends up in
 * that shared reader. The read methods don't throw: they stop early and return a partly filled
 * model, which is usable only if the reader is still ok. The fromJson methods make that check and
 * throw LinkedinLeadReadError.
 */
#include "app/linkedin/linkedin_lead_model.h"

#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"

#include <string_view>

using namespace Qt::StringLiterals;
using platform::json::StrictReader;
namespace pj = platform::json;

namespace {

// Undefined is what a QJsonObject lookup gives for a missing key, so a missing key and an explicit
// null count as the same here.
bool absent(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined();
}

// Null gives 0, an integer itself, anything else its text form read as a
// whole decimal number (a number with a decimal point reads as 0).
qint64 toInt(const QJsonValue &value)
{
    // No caller can tell a real 0 from a value that did not read as a number. Fields where having
    // no value matters go through leadOptInt instead.
    return pj::toInteger(value).value_or(0);
}

// True for a JSON true or a text that is "true" in any case.
bool toBool(const QJsonValue &value)
{
    // A JSON boolean is taken directly. Other values are compared by their text form, so the text
    // "TRUE" gives true, while the number 1, the text "yes" and null give false.
    if (value.isBool())
        return value.toBool();
    return pj::toText(value).value_or(QString()).toLower() == u"true";
}



} // namespace

// Only the logo address is kept. The name and website are still checked, so a wrong type there
// fails the lead that carries this company even though neither value is stored.
UnipileCompanyModel UnipileCompanyModel::read(StrictReader &r)
{
    UnipileCompanyModel c;
    c.logoUrl = r.optText({u"logo_url"});
    r.expect({u"name"}, StrictReader::Kind::Text);
    r.expect({u"website"}, StrictReader::Kind::Text);
    return c;
}

// Reads the provider's profile inside a lead, with the same reader as the lead around it. Plain
// texts are read leniently; the company, the verified flag and the three lists go through the
// reader and can fail it. Keys not named here are passed over unchecked.
UnipileDataModel UnipileDataModel::read(StrictReader &r)
{
    const QJsonObject &json = r.source();
    UnipileDataModel d;
    // One walk over the keys present; the provider sends many more.
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        // Absent stays nullopt, while a value with no text form becomes an empty text. A field
        // that holds a value therefore means that the key was present and not null.
        const auto textOf = [&value]() -> std::optional<QString> {
            if (absent(value))
                return std::nullopt;
            return pj::toText(value).value_or(QString());
        };
        if (key == u"id")
            d.id = textOf();
        else if (key == u"headline")
            d.headline = textOf();
        else if (key == u"location")
            d.location = textOf();
        else if (key == u"public_profile_url")
            d.publicProfileUrl = textOf();
        else if (key == u"profile_picture_url")
            d.profilePictureUrl = textOf();
        else if (key == u"network_distance")
            d.networkDistance = textOf();
        else if (key == u"company")
            d.company = r.nested({key}, &UnipileCompanyModel::read);
        else if (key == u"verified")
            r.expect({key}, StrictReader::Kind::Boolean);
        // Skills, experience and education are checked, not kept.
        else if (key == u"skills")
            r.objectList({key}, [](StrictReader &) { return 0; });
        else if (key == u"experience")
            r.objectList({key}, [](StrictReader &item) {
                for (QStringView field : {u"title", u"company_name", u"location", u"start_date", u"end_date"})
                    item.expect({field}, StrictReader::Kind::Text);
                return 0;
            });
        else if (key == u"education")
            r.objectList({key}, [](StrictReader &item) {
                for (QStringView field : {u"school", u"degree", u"start", u"end"})
                    item.expect({field}, StrictReader::Kind::Text);
                return 0;
            });
        // Once the reader has failed, the model will be thrown away, so reading the remaining keys
        // would be wasted work.
        if (!r.ok())
            break;
    }
    return d;
}

namespace {

// The keys of a lead the reader knows, so that one walk over the object
// reads the keys present instead of looking up every known key.
enum class LeadKey {
    id, agent, sourceType, personLinkedinUrl, fullName, title, company, location, latestPost, latestPostUrl,
    latestComment, latestCommentPosted, rawUnipileData, leadScore, icpScore, hotLeadScore, hotLeadReason,
    hotLeadSignal, sdrStatus, sdrLastActionAt, agentPaused, inviteSentAt, connectedAt, messagedAt, lastReplyAt,
    followUpAt, messagePhase, crmRecordId, createdAt, leadPlan, checkedText
};

struct LeadKeyName
{
    std::u16string_view name;
    LeadKey key;
};

// Looked up by length first: a walk over a few literals costs less than
// hashing every key of every lead.
constexpr LeadKeyName kLeadKeyNames[] = {
    {u"id", LeadKey::id},
    {u"agent", LeadKey::agent},
    {u"source_type", LeadKey::sourceType},
    {u"person_linkedin_url", LeadKey::personLinkedinUrl},
    {u"full_name", LeadKey::fullName},
    {u"title", LeadKey::title},
    {u"company", LeadKey::company},
    {u"location", LeadKey::location},
    {u"latest_post", LeadKey::latestPost},
    {u"latest_post_url", LeadKey::latestPostUrl},
    {u"latest_comment", LeadKey::latestComment},
    {u"latest_comment_posted", LeadKey::latestCommentPosted},
    {u"raw_unipile_data", LeadKey::rawUnipileData},
    {u"lead_score", LeadKey::leadScore},
    {u"icp_score", LeadKey::icpScore},
    {u"hot_lead_score", LeadKey::hotLeadScore},
    {u"hot_lead_reason", LeadKey::hotLeadReason},
    {u"hot_lead_signal", LeadKey::hotLeadSignal},
    {u"sdr_status", LeadKey::sdrStatus},
    {u"sdr_last_action_at", LeadKey::sdrLastActionAt},
    {u"agent_paused", LeadKey::agentPaused},
    {u"invite_sent_at", LeadKey::inviteSentAt},
    {u"connected_at", LeadKey::connectedAt},
    {u"messaged_at", LeadKey::messagedAt},
    {u"last_reply_at", LeadKey::lastReplyAt},
    {u"follow_up_at", LeadKey::followUpAt},
    {u"message_phase", LeadKey::messagePhase},
    {u"crm_record_id", LeadKey::crmRecordId},
    {u"created_at", LeadKey::createdAt},
    {u"lead_plan", LeadKey::leadPlan},
    {u"latest_post_social_id", LeadKey::checkedText},
    {u"latest_comment_posted_at", LeadKey::checkedText},
    {u"like_status", LeadKey::checkedText},
    {u"comment_posted_at", LeadKey::checkedText},
    {u"liked_post_at", LeadKey::checkedText},
    {u"conversation_status", LeadKey::checkedText},
};

// Matching is exact and case-sensitive, and nullopt means that the reader has no use for the key.
std::optional<LeadKey> leadKeyOf(QStringView key)
{
    // This view borrows the characters of the key without copying them, which is enough because it
    // is not kept after the function returns.
    const std::u16string_view text(key.utf16(), size_t(key.size()));
    for (const LeadKeyName &entry : kLeadKeyNames) {
        if (entry.name.size() == text.size() && entry.name == text)
            return entry.key;
    }
    return std::nullopt;
}

// Keeps "no score" apart from a score of 0: null gives nullopt and the text "12" gives 12. A value
// that is present but unreadable still gives 0, as in toInt.
std::optional<qint64> leadOptInt(const QJsonValue &value)
{
    if (absent(value))
        return std::nullopt;
    return toInt(value);
}

// The lenient way to read a text: another type is turned into its text form instead of failing the
// lead. Compare strictText in LinkedinLeadModel::read, which goes through the reader.
std::optional<QString> leadTextForm(const QJsonValue &value)
{
    if (absent(value))
        return std::nullopt;
    return pj::toText(value).value_or(QString());
}

} // namespace

// Walks the keys present, so a field whose key is missing keeps its default from the struct. The
// case chosen for a key also decides how strict it is: toInt, toBool, leadOptInt and leadTextForm
// accept other types, while calls on the reader can fail the whole lead. Moving a field from one
// group to the other changes which answers are rejected.
LinkedinLeadModel LinkedinLeadModel::read(StrictReader &r)
{
    const QJsonObject &json = r.source();
    LinkedinLeadModel l;
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        const QString key = it.key();
        const std::optional<LeadKey> found = leadKeyOf(key);
        if (!found)
            continue;
        const QJsonValue value = it.value();
        const auto strictText = [&] { return r.optTextOf(key, value); };
        switch (*found) {
        case LeadKey::id: l.id = toInt(value); break;
        case LeadKey::agent: l.agent = toInt(value); break;
        case LeadKey::sourceType: l.sourceType = leadTextForm(value); break;
        case LeadKey::personLinkedinUrl: l.personLinkedinUrl = leadTextForm(value); break;
        case LeadKey::fullName: l.fullName = leadTextForm(value); break;
        case LeadKey::title: l.title = leadTextForm(value); break;
        case LeadKey::company: l.company = leadTextForm(value); break;
        case LeadKey::location: l.location = leadTextForm(value); break;
        case LeadKey::latestPost: l.latestPost = strictText(); break;
        case LeadKey::latestPostUrl: l.latestPostUrl = strictText(); break;
        case LeadKey::latestComment: l.latestComment = strictText(); break;
        case LeadKey::latestCommentPosted: l.latestCommentPosted = toBool(value); break;
        case LeadKey::rawUnipileData:
            // With no profile to take, the lead keeps its default, empty UnipileDataModel, so
            // users of the lead need no check for a missing profile.
            if (const std::optional<UnipileDataModel> profile = r.nested({key}, &UnipileDataModel::read))
                l.rawUnipileData = *profile;
            break;
        case LeadKey::leadScore: l.leadScore = leadOptInt(value); break;
        case LeadKey::icpScore: l.icpScore = leadOptInt(value); break;
        case LeadKey::hotLeadScore: l.hotLeadScore = leadOptInt(value); break;
        case LeadKey::hotLeadReason: l.hotLeadReason = strictText(); break;
        case LeadKey::hotLeadSignal: l.hotLeadSignal = strictText(); break;
        case LeadKey::sdrStatus: l.sdrStatus = leadTextForm(value); break;
        case LeadKey::sdrLastActionAt: l.sdrLastActionAt = strictText(); break;
        case LeadKey::agentPaused: l.agentPaused = toBool(value); break;
        case LeadKey::inviteSentAt: l.inviteSentAt = strictText(); break;
        case LeadKey::connectedAt: l.connectedAt = strictText(); break;
        case LeadKey::messagedAt: l.messagedAt = strictText(); break;
        case LeadKey::lastReplyAt: l.lastReplyAt = strictText(); break;
        case LeadKey::followUpAt: l.followUpAt = strictText(); break;
        case LeadKey::messagePhase: l.messagePhase = toInt(value); break;
        case LeadKey::crmRecordId: l.crmRecordId = leadOptInt(value); break;
        case LeadKey::createdAt: l.createdAt = leadTextForm(value); break;
        case LeadKey::leadPlan:
            for (const QJsonValue &item : r.array({key}))
                l.leadPlan.append(pj::toText(item).value_or(QString()));
            break;
        case LeadKey::checkedText: r.expect({key}, StrictReader::Kind::Text); break;
        }
        if (!r.ok())
            break;
    }
    return l;
}

// The check must follow the read, because a failed read still returns a model, with the keys after
// the error left at their defaults.
LinkedinLeadModel LinkedinLeadModel::fromJson(const QJsonObject &json)
{
    StrictReader reader(json);
    LinkedinLeadModel lead = read(reader);
    if (!reader.ok())
        throw LinkedinLeadReadError(reader.error().toStdString());
    return lead;
}

// All leads share one reader, so a single unreadable lead fails the page instead of leaving a gap
// in it. The count is lenient and falls back to 0. The next and previous links are only checked:
// the leads controller works out whether more pages exist from the count.
LinkedinLeadsPaginatedModel LinkedinLeadsPaginatedModel::fromJson(const QJsonObject &json)
{
    StrictReader reader(json);
    LinkedinLeadsPaginatedModel page;
    page.count = toInt(json.value(u"count"));
    page.results = reader.objectList({u"results"}, &LinkedinLeadModel::read);
    reader.expect({u"next"}, StrictReader::Kind::Text);
    reader.expect({u"previous"}, StrictReader::Kind::Text);
    if (!reader.ok())
        throw LinkedinLeadReadError(reader.error().toStdString());
    return page;
}
