#include "app/linkedin/linkedin_lead_model.h"

#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"

using namespace Qt::StringLiterals;
using platform::json::StrictReader;
namespace pj = platform::json;

namespace {

bool absent(const QJsonValue &value)
{
    return value.isNull() || value.isUndefined();
}

// Null gives 0, an integer itself, anything else its text form read as a
// whole decimal number (a number with a decimal point reads as 0).
qint64 toInt(const QJsonValue &value)
{
    return pj::toInteger(value).value_or(0);
}

// True for a JSON true or a text that is "true" in any case.
bool toBool(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    return pj::toText(value).value_or(QString()).toLower() == u"true";
}

std::optional<qint64> optInt(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (absent(value))
        return std::nullopt;
    return toInt(value);
}

std::optional<QString> textForm(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (absent(value))
        return std::nullopt;
    return pj::toText(value).value_or(QString());
}


} // namespace

UnipileCompanyModel UnipileCompanyModel::read(StrictReader &r)
{
    UnipileCompanyModel c;
    c.logoUrl = r.optText({u"logo_url"});
    r.expect({u"name"}, StrictReader::Kind::Text);
    r.expect({u"website"}, StrictReader::Kind::Text);
    return c;
}

UnipileDataModel UnipileDataModel::read(StrictReader &r)
{
    const QJsonObject &json = r.source();
    UnipileDataModel d;
    d.id = textForm(json, u"id");
    d.headline = textForm(json, u"headline");
    d.location = textForm(json, u"location");
    d.publicProfileUrl = textForm(json, u"public_profile_url");
    d.profilePictureUrl = textForm(json, u"profile_picture_url");
    d.networkDistance = textForm(json, u"network_distance");
    d.company = r.nested({u"company"}, &UnipileCompanyModel::read);
    r.expect({u"verified"}, StrictReader::Kind::Boolean);
    // Skills, experience and education are checked, not kept.
    r.objectList({u"skills"}, [](StrictReader &) { return 0; });
    r.objectList({u"experience"}, [](StrictReader &item) {
        for (QStringView key : {u"title", u"company_name", u"location", u"start_date", u"end_date"})
            item.expect({key}, StrictReader::Kind::Text);
        return 0;
    });
    r.objectList({u"education"}, [](StrictReader &item) {
        for (QStringView key : {u"school", u"degree", u"start", u"end"})
            item.expect({key}, StrictReader::Kind::Text);
        return 0;
    });
    return d;
}

LinkedinLeadModel LinkedinLeadModel::read(StrictReader &r)
{
    const QJsonObject &json = r.source();
    LinkedinLeadModel l;
    l.id = toInt(json.value(u"id"));
    l.agent = toInt(json.value(u"agent"));
    l.sourceType = textForm(json, u"source_type");
    l.personLinkedinUrl = textForm(json, u"person_linkedin_url");
    l.fullName = textForm(json, u"full_name");
    l.title = textForm(json, u"title");
    l.company = textForm(json, u"company");
    l.location = textForm(json, u"location");
    l.latestPost = r.optText({u"latest_post"});
    l.latestPostUrl = r.optText({u"latest_post_url"});
    l.latestComment = r.optText({u"latest_comment"});
    l.latestCommentPosted = toBool(json.value(u"latest_comment_posted"));
    const std::optional<UnipileDataModel> profile = r.nested({u"raw_unipile_data"}, &UnipileDataModel::read);
    if (profile)
        l.rawUnipileData = *profile;
    l.leadScore = optInt(json, u"lead_score");
    l.icpScore = optInt(json, u"icp_score");
    l.hotLeadScore = optInt(json, u"hot_lead_score");
    l.hotLeadReason = r.optText({u"hot_lead_reason"});
    l.hotLeadSignal = r.optText({u"hot_lead_signal"});
    l.sdrStatus = textForm(json, u"sdr_status");
    l.sdrLastActionAt = r.optText({u"sdr_last_action_at"});
    l.agentPaused = toBool(json.value(u"agent_paused"));
    l.inviteSentAt = r.optText({u"invite_sent_at"});
    l.connectedAt = r.optText({u"connected_at"});
    l.messagedAt = r.optText({u"messaged_at"});
    l.lastReplyAt = r.optText({u"last_reply_at"});
    l.followUpAt = r.optText({u"follow_up_at"});
    l.messagePhase = toInt(json.value(u"message_phase"));
    l.crmRecordId = optInt(json, u"crm_record_id");
    l.createdAt = textForm(json, u"created_at");
    for (const QJsonValue &item : r.array({u"lead_plan"}))
        l.leadPlan.append(pj::toText(item).value_or(QString()));
    for (QStringView key : {u"latest_post_social_id", u"latest_comment_posted_at", u"like_status", u"comment_posted_at",
                            u"liked_post_at", u"conversation_status"})
        r.expect({key}, StrictReader::Kind::Text);
    return l;
}

LinkedinLeadModel LinkedinLeadModel::fromJson(const QJsonObject &json)
{
    StrictReader reader(json);
    LinkedinLeadModel lead = read(reader);
    if (!reader.ok())
        throw LinkedinLeadReadError(reader.error().toStdString());
    return lead;
}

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
