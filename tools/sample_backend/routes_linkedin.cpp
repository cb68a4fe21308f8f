// LinkedIn agents and leads: three seeded agents (one paused, one not
// connected, one with a saved autopilot search), about sixty leads spread
// over them, the agent and lead routes of the backend, the statistics
// computed from the leads, and the AI side: the LinkedIn sign-in (a sample
// page that links to the done address), register, status, disconnect and
// profile sync.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QHash>
#include <memory>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;
using namespace Qt::StringLiterals;

namespace {

// Key of the agent collection in SampleData::collections. The seeding, the agent routes and the
// LinkedIn account routes reach the same records through it, so an agent added by register shows
// up in the agent list at once.
const QString kAgents = u"linkedin_agents"_s;
const QString kLeads = u"linkedin_leads"_s;
// The figure suits the cycles in seedLeads: 60 is a multiple of the 12 statuses, so each status
// gets five leads, and it stays below the points where names (120) and scores (100) would start to
// repeat.
constexpr int kSeededLeads = 60;

// Turning the time to UTC first gives each date the same layout and zone mark. The lead list
// relies on that when it sorts created_at as plain text, and stats when it parses the text back
// with the same format.
QString iso(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

// Fills the agent collection only while it is empty, so records that are already there are kept.
// The ids are written out because seedLeads refers to agents by number.
void seedAgents(SampleData &data)
{
    SampleCollection &agents = data.collections[kAgents];
    if (!agents.records.isEmpty())
        return;
    // Dates are set relative to the moment of seeding, so the sample data looks recent whenever it
    // is created.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The saved search carries the agent's own account id, uni-maya, a second time inside
    // autopilot_search_config. Change both together, or the search would name another account.
    agents.insert(QJsonObject{
        {u"id"_s, 1},
        {u"agent_name"_s, u"Maya Patel"_s},
        {u"business_record"_s, 1},
        {u"business_name"_s, u"Rivevad Sample"_s},
        {u"partner"_s, 101},
        {u"partner_name"_s, u"Priya Nair"_s},
        {u"unipile_account_id"_s, u"uni-maya"_s},
        {u"linkedin_username"_s, u"maya-patel"_s},
        {u"company_name"_s, u"Northwind Analytics"_s},
        {u"is_active"_s, true},
        {u"daily_invite_limit"_s, 25},
        {u"daily_comment_limit"_s, 10},
        {u"daily_message_limit"_s, 40},
        {u"daily_lead_cap"_s, 250},
        {u"comment_max_post_age_days"_s, 7},
        {u"invite_withdraw_after_days"_s, 14},
        {u"auto_invite_enabled"_s, true},
        {u"auto_reply_enabled"_s, true},
        {u"messaging_mode"_s, u"full"_s},
        {u"allowed_languages"_s, QJsonArray{u"English"_s}},
        {u"icp_titles"_s, QJsonArray{u"Head of Sales"_s, u"VP Marketing"_s}},
        {u"autopilot_search_config"_s,
         QJsonObject{{u"name"_s, u"SaaS sales leaders"_s}, {u"keywords"_s, u"sales director saas"_s},
                     {u"location"_s, u"Berlin"_s}, {u"max_results"_s, 50}, {u"source_type"_s, u"build_search"_s},
                     {u"auto_pipeline"_s, true}, {u"network_distance"_s, u"2nd"_s},
                     {u"unipile_account_id"_s, u"uni-maya"_s}}},
        {u"daily_email_report_frequency"_s, u"daily"_s},
        {u"created_at"_s, iso(now.addDays(-90))},
    });
    // The paused agent: is_active is false although an account is set. Its sleep hours, 22 to 7,
    // run over midnight, so the start is greater than the end.
    agents.insert(QJsonObject{
        {u"id"_s, 2},
        {u"agent_name"_s, u"Jonas Weber"_s},
        {u"business_record"_s, 1},
        {u"business_name"_s, u"Rivevad Sample"_s},
        {u"unipile_account_id"_s, u"uni-jonas"_s},
        {u"linkedin_username"_s, u"jonas-weber"_s},
        {u"company_name"_s, u"Berg & Co"_s},
        {u"is_active"_s, false},
        {u"daily_invite_limit"_s, 15},
        {u"daily_lead_cap"_s, 100},
        {u"messaging_mode"_s, u"opening_only"_s},
        {u"sleep_time_enabled"_s, true},
        {u"sleep_start_hour"_s, 22},
        {u"sleep_end_hour"_s, 7},
        {u"created_at"_s, iso(now.addDays(-40))},
    });
    // The agent without an account. Its unipile_account_id is a JSON null, which toString() reads
    // as an empty string; the status and disconnect routes both treat an empty id as no account.
    agents.insert(QJsonObject{
        {u"id"_s, 3},
        {u"agent_name"_s, u"Sara Lind"_s},
        {u"business_record"_s, 1},
        {u"business_name"_s, u"Rivevad Sample"_s},
        {u"unipile_account_id"_s, QJsonValue()},
        {u"company_name"_s, u"Lind Studio"_s},
        {u"is_active"_s, true},
        {u"messaging_mode"_s, u"none"_s},
        {u"created_at"_s, iso(now.addDays(-5))},
    });
}

// Builds each lead from its index alone, with remainders of different lengths picking the values,
// so apart from the dates the same leads come out on every run. Like seedAgents, it does nothing
// when the collection already has records.
void seedLeads(SampleData &data)
{
    SampleCollection &leads = data.collections[kLeads];
    if (!leads.records.isEmpty())
        return;
    static const char *first[] = {"Anna", "Ben", "Chloe", "David", "Elif", "Felix", "Grace", "Hugo", "Ines", "Jakob",
                                  "Kira", "Luca", "Mila", "Nils", "Olga"};
    static const char *last[] = {"Schmidt", "Rossi", "Dubois", "Novak", "Jensen", "Kowalski", "Garcia", "Brown"};
    static const char *companies[] = {"Acme Cloud", "Bluefin Labs", "Cobalt AI", "Delta Freight", "Evergreen Health"};
    static const char *titles[] = {"Head of Sales", "VP Marketing", "CTO", "Growth Lead", "Founder"};
    static const char *statuses[] = {"captured", "enriched", "warmed", "invite_sent", "connected", "messaged",
                                     "replied", "chitchat active", "nurturing", "meeting booked", "disqualified",
                                     "invite_failed"};
    static const char *sources[] = {"build_search", "build_via_url", "post_search", "invite_via_url"};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The tables are indexed with their lengths written as numbers (15, 8, 12, 5, 4). Adding or
    // removing an entry means changing the matching remainder: one too large reads past the end of
    // the table, one too small leaves entries unused.
    for (int i = 0; i < kSeededLeads; ++i) {
        // 15 first and 8 last names have no common factor, and stepping the last names by 7 still
        // reaches all 8, so a full name repeats only after 120 leads. Lead 1 takes first[1] and
        // last[7], which gives Ben Brown.
        const QString name = QString::fromUtf8(first[i % 15]) + u' ' + QString::fromUtf8(last[(i * 7) % 8]);
        const QString status = QString::fromUtf8(statuses[i % 12]);
        // 37 shares no factor with 100, so the scores are scattered over 0 to 99 without repeating
        // among the 60 leads. Lead 3 gets 111 % 100 = 11.
        const int score = (i * 37) % 100;
        // The agent formula yields only 1 or 2: indexes 0 to 5 give 1, 2, 2, 2, 1, 2, so agent 1
        // gets 20 leads, agent 2 gets 40 and agent 3 none. Title and company share one index, so a
        // title always comes with the same company. Creation dates go back up to 44 days plus ten
        // minutes per index, which keeps leads of the same day apart.
        QJsonObject lead{
            {u"id"_s, 1000 + i},
            {u"agent"_s, 1 + (i % 3 == 2 ? 1 : i % 2)},
            {u"full_name"_s, name},
            {u"title"_s, QString::fromUtf8(titles[i % 5])},
            {u"company"_s, QString::fromUtf8(companies[i % 5])},
            {u"location"_s, i % 2 ? u"Berlin, Germany"_s : u"Vienna, Austria"_s},
            {u"person_linkedin_url"_s, u"https://www.linkedin.com/in/sample-%1"_s.arg(i)},
            {u"source_type"_s, QString::fromUtf8(sources[i % 4])},
            {u"sdr_status"_s, status},
            {u"hot_lead_score"_s, score},
            {u"lead_score"_s, (score + 20) % 100},
            {u"agent_paused"_s, i % 9 == 0},
            {u"created_at"_s, iso(now.addDays(-(i % 45)).addSecs(-i * 600))},
            {u"raw_unipile_data"_s, QJsonObject{{u"headline"_s, QString::fromUtf8(titles[i % 5]) + u" at "_s
                                                                     + QString::fromUtf8(companies[i % 5])}}},
        };
        // The same limit of 60 separates the hot leads in stats, so the seeded leads that have a
        // reason are the ones listed there.
        if (score > 60)
            lead.insert(u"hot_lead_reason"_s, u"Replied quickly and asked about pricing"_s);
        // Every third lead has a comment, and of these only the even indexes count as posted: lead
        // 0 is posted, lead 3 still waits. Other leads lack both keys, which matters because stats
        // tests for the key itself.
        if (i % 3 == 0) {
            lead.insert(u"latest_comment"_s, u"Great point about pipeline hygiene!"_s);
            lead.insert(u"latest_comment_posted"_s, i % 2 == 0);
        }
        // Indexes 1, 5, 9 and so on get a follow-up one to five days ahead. Lead 9 gets 1 + 9 % 5
        // = 5 days.
        if (i % 4 == 1)
            lead.insert(u"follow_up_at"_s, iso(now.addDays(1 + i % 5)));
        if (i % 2 == 0)
            lead.insert(u"sdr_last_action_at"_s, iso(now.addSecs(-3600 * (i + 1))));
        if (i % 6 == 0)
            lead.insert(u"last_reply_at"_s, iso(now.addSecs(-7200 * (i + 1))));
        if (i % 5 == 0)
            lead.insert(u"crm_record_id"_s, 1 + i);
        leads.insert(lead);
    }
}

// Takes the agent by value and adds lead_counts to that copy, so the tally is part of the answer
// and is worked out afresh from the leads for each request. A status that no lead of the agent has
// is missing from the object instead of being 0.
QJsonObject withCounts(const SampleData &data, QJsonObject agent)
{
    QJsonObject counts;
    const int id = agent.value(u"id"_s).toInt();
    for (const QJsonObject &lead : data.collections.value(kLeads).records) {
        if (lead.value(u"agent"_s).toInt() != id)
            continue;
        const QString status = lead.value(u"sdr_status"_s).toString();
        // A status met for the first time has no entry yet; its missing value reads as 0, so the
        // count starts at 1.
        counts.insert(status, counts.value(status).toInt() + 1);
    }
    agent.insert(u"lead_counts"_s, counts);
    return agent;
}

// Reads the part of the path that the * in a route pattern matched. Text that is not a number
// becomes 0, an id no seeded record has, so such a request normally ends as not found.
int idAt(const RecordedRequest &request)
{
    return request.captures.value(0).toInt();
}

// Merges the top level only. A nested object in the changes replaces the stored one whole: sending
// autopilot_search_config with just max_results drops its name and keywords. A null is stored as
// null and does not remove the key.
QJsonObject merged(QJsonObject record, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

// Applies the filters of the lead list one after another; a lead has to pass all of them. Apart
// from exclude_source_type and search, each filter is skipped unless its parameter is in the
// query.
bool leadMatches(const QJsonObject &lead, const RecordedRequest &request)
{
    if (lead.value(u"source_type"_s).toString() == request.queryValue(u"exclude_source_type"_s))
        return false;
    const QString search = request.queryValue(u"search"_s).toLower();
    if (!search.isEmpty()) {
        // Name, company and title are joined with spaces and searched as one lower-case text, so a
        // search may run across two fields: "schmidt acme" finds Anna Schmidt of Acme Cloud.
        const QString hay = (lead.value(u"full_name"_s).toString() + u' ' + lead.value(u"company"_s).toString() + u' '
                             + lead.value(u"title"_s).toString())
                                .toLower();
        if (!hay.contains(search))
            return false;
    }
    // A value that is not a number turns into 0 and matches no seeded lead. This differs from
    // stats, where agent 0 stands for all agents.
    if (request.hasQueryItem(u"agent"_s) && lead.value(u"agent"_s).toInt() != request.queryValue(u"agent"_s).toInt())
        return false;
    if (request.hasQueryItem(u"status"_s) && lead.value(u"sdr_status"_s).toString() != request.queryValue(u"status"_s))
        return false;
    if (request.hasQueryItem(u"source_type"_s)
        && lead.value(u"source_type"_s).toString() != request.queryValue(u"source_type"_s))
        return false;
    // A comma list of statuses ("connected,replied"): the lead's must be one.
    if (request.hasQueryItem(u"sdr_status"_s)
        && !request.queryValue(u"sdr_status"_s).split(u',').contains(lead.value(u"sdr_status"_s).toString()))
        return false;
    if (request.hasQueryItem(u"hot_lead_score"_s)) {
        // The value may be written with a plus sign, as in "60+". The sign is removed and the
        // comparison is strict, so 60 is left out and 61 passes, the same border stats uses for
        // hot leads.
        const int minimum = request.queryValue(u"hot_lead_score"_s).remove(u'+').toInt();
        if (lead.value(u"hot_lead_score"_s).toInt() <= minimum)
            return false;
    }
    return true;
}

// Picks the leads by agent and date first and computes every figure from that one list, so totals,
// rates, buckets and trend describe the same leads. With no match the rates and the average are 0
// and the lists are empty.
QJsonObject stats(const SampleData &data, const RecordedRequest &request)
{
    // A missing or unreadable agent gives 0, which the loop below takes as no filter.
    const int agent = request.queryValue(u"agent"_s).toInt();
    const QDate from = QDate::fromString(request.queryValue(u"date_from"_s), Qt::ISODate);
    const QDate to = QDate::fromString(request.queryValue(u"date_to"_s), Qt::ISODate);
    QList<QJsonObject> picked;
    for (const QJsonObject &lead : data.collections.value(kLeads).records) {
        if (agent && lead.value(u"agent"_s).toInt() != agent)
            continue;
        const QDate created = QDateTime::fromString(lead.value(u"created_at"_s).toString(), Qt::ISODateWithMs).date();
        // The date range applies only when both ends are valid; a single date has no effect. Both
        // end days are included.
        if (from.isValid() && to.isValid() && (created < from || created > to))
            continue;
        picked.append(lead);
    }
    // Counts the picked leads whose status is any of the given ones. It captures by reference, so
    // picked has to be complete before the first call.
    const auto count = [&](std::initializer_list<const char *> statuses) {
        return int(std::count_if(picked.cbegin(), picked.cend(), [&](const QJsonObject &lead) {
            const QString status = lead.value(u"sdr_status"_s).toString();
            return std::any_of(statuses.begin(), statuses.end(),
                               [&](const char *s) { return status == QString::fromUtf8(s); });
        }));
    };
    const int total = int(picked.size());
    // From here to invited, each step adds the one before it, because a lead keeps only its latest
    // status but has passed the earlier stages. The order of the lines therefore matters. With all
    // 60 seeded leads, five per status: 5 meetings, 15 + 5 = 20 replied, 25 messaged, 30 connected
    // and 35 invited. Captured, enriched, warmed, disqualified and invite_failed count only in the
    // total.
    const int meetings = count({"meeting booked"});
    const int replied = count({"replied", "chitchat active", "nurturing"}) + meetings;
    const int messaged = count({"messaged"}) + replied;
    const int connected = count({"connected"}) + messaged;
    const int invited = count({"invite_sent"}) + connected;
    // Comments are counted by the presence of the key, whatever the status or
    // latest_comment_posted says. Of the 60 seeded leads, 20 have one.
    const int commented = int(std::count_if(picked.cbegin(), picked.cend(),
                                            [](const QJsonObject &l) { return l.contains(u"latest_comment"_s); }));
    // Percentage of the picked leads, 0 for an empty selection to avoid dividing by zero. 30
    // connected of 60 gives 50.0.
    const auto rate = [&](int n) { return total ? 100.0 * n / total : 0.0; };
    // All four buckets are set to 0 up front, so a reader of the answer finds each of them even
    // when no score falls into it.
    QJsonObject buckets{{u"low"_s, 0}, {u"medium"_s, 0}, {u"high"_s, 0}, {u"hot"_s, 0}};
    double sum = 0;
    QList<QJsonObject> hot;
    // A QMap walks its keys in order, and ISO dates sort by time as text, so the trend comes out
    // from oldest to newest. Days without leads have no entry.
    QMap<QString, int> perDay;
    const QDate today = QDate::currentDate();
    int new7 = 0;
    for (const QJsonObject &lead : picked) {
        const int score = lead.value(u"hot_lead_score"_s).toInt();
        sum += score;
        // The limits are tested from the top down and are exclusive: up to 30 is low, 31 to 60
        // medium, 61 to 85 high, and 86 or more hot.
        const QString bucket = score > 85 ? u"hot"_s : score > 60 ? u"high"_s : score > 30 ? u"medium"_s : u"low"_s;
        buckets.insert(bucket, buckets.value(bucket).toInt() + 1);
        // The hot list is wider than the hot bucket: it also takes the high scores, from 61 on.
        if (score > 60)
            hot.append(lead);
        const QDate created = QDateTime::fromString(lead.value(u"created_at"_s).toString(), Qt::ISODateWithMs).date();
        perDay[created.toString(Qt::ISODate)] += 1;
        // The distance is 0 for today, so this counts today and the six days before it. A date
        // after today gives a negative distance and counts as well.
        if (created.daysTo(today) < 7)
            ++new7;
    }
    std::sort(hot.begin(), hot.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value(u"hot_lead_score"_s).toInt() > b.value(u"hot_lead_score"_s).toInt();
    });
    QJsonArray trend;
    for (auto it = perDay.cbegin(); it != perDay.cend(); ++it)
        trend.append(QJsonObject{{u"date"_s, it.key()}, {u"count"_s, it.value()}});
    QJsonArray hotArray;
    for (const QJsonObject &lead : hot)
        hotArray.append(lead);
    // connected_7d and replied_7d are a quarter of the full counts in whole numbers, not taken
    // from dates: 30 connected gives 7, 20 replied gives 5. Only new_leads_7d looks at the day of
    // creation.
    return QJsonObject{
        {u"total_leads"_s, total},
        {u"conversion"_s,
         QJsonObject{{u"total_leads"_s, total},           {u"commented"_s, commented},
                     {u"commented_rate"_s, rate(commented)}, {u"invited"_s, invited},
                     {u"invited_rate"_s, rate(invited)},     {u"connected"_s, connected},
                     {u"connected_rate"_s, rate(connected)}, {u"messaged"_s, messaged},
                     {u"messaged_rate"_s, rate(messaged)},   {u"replied"_s, replied},
                     {u"replied_rate"_s, rate(replied)},     {u"meeting_booked"_s, meetings},
                     {u"meeting_booked_rate"_s, rate(meetings)}, {u"crm_synced"_s, 0},
                     {u"crm_synced_rate"_s, 0.0}}},
        {u"score_distribution"_s, QJsonObject{{u"buckets"_s, buckets}, {u"average"_s, total ? sum / total : 0.0}}},
        {u"recent_activity"_s,
         QJsonObject{{u"new_leads_7d"_s, new7}, {u"connected_7d"_s, connected / 4}, {u"replied_7d"_s, replied / 4}}},
        {u"daily_leads_trend"_s, trend},
        {u"hot_leads"_s, hotArray},
    };
}

// The sign-in route fills %1 through QString::arg, so text added here with a percent sign right
// before a digit could be taken for a place marker. The links must keep the path of the done route
// registered below.
const char *kSignInPage = R"(<!doctype html><html><head><title>Sign in to LinkedIn (sample)</title></head>
<body style="font-family:sans-serif;max-width:420px;margin:80px auto;text-align:center">
<h2>Sample LinkedIn sign-in</h2><p>This page stands in for LinkedIn's own sign-in.</p>
<p><a href="/mobile/linkedin/done/?status=success&account_id=uni-sample-%1">Allow access</a></p>
<p><a href="/mobile/linkedin/done/?status=cancelled">Cancel</a></p></body></html>)";

// Search jobs: a job finds its leads over about five progress polls and
// keeps them aside until the user adds one (trigger-pipeline), which stores
// it as a lead of the job's agent. A keyword containing "fail" makes the
// job fail on its third poll, for trying the failure path by hand.
struct SampleSearchJob
{
    // The job as it was answered on creation. The progress route reads its settings from here and
    // writes status and results_fetched back.
    QJsonObject record;
    // Set by the trigger route. Until then, progress polls answer "pending" and do not count.
    bool triggered = false;
    // Number of polls since the trigger. It is the job's only clock: nothing advances between
    // requests.
    int polls = 0;
    // Leads found so far, in a fixed order. They are not in the lead collection until
    // trigger-pipeline copies them there.
    QList<QJsonObject> found;
};

// Registers the job routes in the order a client uses them: create, trigger, poll the progress,
// then add leads. The handlers outlive this call, so they share the job table and the id counter
// through shared pointers; data is held by reference and has to live as long as the server can
// call them.
void registerLinkedinSearchJobRoutes(SampleServer &server, SampleData &data)
{
    auto jobs = std::make_shared<QHash<int, SampleSearchJob>>();
    auto nextJob = std::make_shared<int>(1);
    server.handleSignedIn("POST", u"/ai-sdr/jobs/"_s, [jobs, nextJob](const RecordedRequest &request, int) {
        const QJsonObject body = request.jsonObject();
        const QString source = body.value(u"source_type"_s).toString();
        if (source != u"build_search" && source != u"build_via_post_search" && source != u"build_via_url")
            return Answer::detail(400, u"Unknown source_type"_s);
        // Only a URL search depends on the url field. Spaces alone count as empty.
        if (source == u"build_via_url" && body.value(u"url"_s).toString().trimmed().isEmpty())
            return Answer::detail(400, u"A search URL is required"_s);
        const int id = (*nextJob)++;
        const QString now = iso(QDateTime::currentDateTimeUtc());
        // For a URL search the address is stored as the keywords, so an address containing "fail"
        // also triggers the failure path. max_results defaults to 10 when it is missing or not a
        // number, and is limited only when progress is computed.
        QJsonObject job{{u"id"_s, id},
                        {u"agent"_s, body.value(u"agent"_s).toInt()},
                        {u"name"_s, u"Search %1"_s.arg(id)},
                        {u"unipile_account_id"_s, body.value(u"unipile_account_id"_s).toString()},
                        {u"keywords"_s, source == u"build_via_url" ? body.value(u"url"_s).toString()
                                                                   : body.value(u"keywords"_s).toString()},
                        {u"max_results"_s, body.value(u"max_results"_s).toInt(10)},
                        {u"status"_s, u"pending"_s},
                        {u"source_type"_s, source},
                        {u"results_fetched"_s, 0},
                        {u"auto_pipeline"_s, body.value(u"auto_pipeline"_s).toBool()},
                        {u"created_at"_s, now},
                        {u"updated_at"_s, now}};
        // These optional fields are always present in the job; one missing from the request
        // becomes an empty string.
        for (const QString key : {u"job_title"_s, u"company"_s, u"location"_s, u"industry"_s, u"network_distance"_s})
            job.insert(key, body.value(key).toString());
        (*jobs)[id] = SampleSearchJob{job, false, 0, {}};
        return Answer::json(job, 201);
    });
    server.handleSignedIn("POST", u"/api/sdr/jobs/trigger/"_s, [jobs](const RecordedRequest &request, int) {
        // A missing job_id reads as 0, and job ids start at 1, so it ends as not found. Triggering
        // a job twice changes nothing, since polls is not reset.
        const int id = request.jsonObject().value(u"job_id"_s).toInt();
        if (!jobs->contains(id))
            return Answer::notFound();
        (*jobs)[id].triggered = true;
        return Answer::json(QJsonObject{{u"success"_s, true}, {u"job_id"_s, id}});
    });
    // Each poll of a triggered job moves it one step on, so this GET changes state: two clients
    // polling the same job finish it twice as fast.
    server.handleSignedIn("GET", u"/ai-sdr/jobs/*/progress/"_s, [jobs](const RecordedRequest &request, int) {
        const int id = idAt(request);
        if (!jobs->contains(id))
            return Answer::notFound();
        // A reference into the hash, so the changes below reach the stored job. It stays valid
        // because nothing is inserted into the hash before the handler returns.
        SampleSearchJob &job = (*jobs)[id];
        if (!job.triggered)
            return Answer::json(QJsonObject{{u"status"_s, u"pending"_s}, {u"percent"_s, 0}, {u"leads"_s, QJsonArray{}}});
        ++job.polls;
        static const char *first[] = {"Amir", "Bea", "Carl", "Dana", "Emil", "Fay", "Gus", "Hana", "Ivo", "Jill"};
        static const char *last[] = {"Hoffmann", "Moreau", "Silva", "Berg", "Kaya", "Lund"};
        static const char *titles[] = {"Sales Director", "Head of Growth", "VP Revenue", "Account Executive"};
        static const char *places[] = {"Berlin, Germany", "Munich, Germany", "Zurich, Switzerland", ""};
        // Keeps the number of leads between 1 and 24: a request for 50 yields 24, one for 0 yields
        // 1. The lead ids below need fewer than 100 leads per job.
        const int total = std::clamp(job.record.value(u"max_results"_s).toInt(), 1, 24);
        const bool failing = job.record.value(u"keywords"_s).toString().contains(u"fail"_s, Qt::CaseInsensitive);
        // The first two polls of a failing job still find leads. The failed answer lists none, but
        // they remain in job.found, so trigger-pipeline can still add them by id.
        if (failing && job.polls >= 3)
            return Answer::json(QJsonObject{{u"status"_s, u"failed"_s}, {u"percent"_s, 40.0}, {u"leads"_s, QJsonArray{}}});
        // A fifth of the total per poll, rounded up, so even a total of 1 shows a lead on the
        // first poll. For 24 the polls reach 5, 10, 15, 20 and 24; the minimum holds that figure
        // when polling goes on after the fifth.
        const int due = std::min(total, (total * job.polls + 4) / 5);
        const int agent = job.record.value(u"agent"_s).toInt();
        // Appends only the leads still missing, so those already reported keep their id and data
        // on later polls.
        while (job.found.size() < due) {
            const int k = int(job.found.size());
            const QString name = QString::fromUtf8(first[(id + k) % 10]) + u' ' + QString::fromUtf8(last[(id * 3 + k) % 6]);
            const QString slug = name.toLower().replace(u' ', u'-') + u"-%1%2"_s.arg(id).arg(k);
            // Each job has its own block of 100 ids: job 1 starts at 90100, job 2 at 90200. With
            // at most 24 leads the blocks never overlap, and they lie well above the seeded ids
            // 1000 to 1059. Every third lead has a null company and every fourth an empty
            // location, to show incomplete profiles.
            job.found.append(QJsonObject{
                {u"id"_s, 90000 + id * 100 + k},
                {u"agent"_s, agent},
                {u"search_job"_s, id},
                {u"full_name"_s, name},
                {u"title"_s, QString::fromUtf8(titles[k % 4])},
                {u"company"_s, k % 3 == 0 ? QJsonValue() : QJsonValue(u"Company %1"_s.arg(k + 1))},
                {u"location"_s, QString::fromUtf8(places[k % 4])},
                {u"person_linkedin_url"_s, u"https://www.linkedin.com/in/"_s + slug},
                {u"source_type"_s, job.record.value(u"source_type"_s).toString()},
                {u"sdr_status"_s, u"captured"_s},
                {u"raw_unipile_data"_s,
                 QJsonObject{{u"headline"_s, QString::fromUtf8(titles[k % 4]) + u" · B2B SaaS"_s},
                             {u"network_distance"_s, u"DISTANCE_%1"_s.arg(1 + k % 4)}}},
            });
        }
        const bool done = job.polls >= 5;
        QJsonArray leads;
        // The answer carries the whole list found so far, not just the new leads, so a client
        // replaces its list rather than adding to it.
        for (const QJsonObject &lead : job.found)
            leads.append(lead);
        job.record.insert(u"status"_s, done ? u"completed"_s : u"running"_s);
        job.record.insert(u"results_fetched"_s, int(job.found.size()));
        // A running job reports 19.5, 39.5, 59.5 and 79.5 percent; 100 appears only together with
        // "completed", on the fifth poll.
        return Answer::json(QJsonObject{{u"status"_s, done ? u"completed"_s : u"running"_s},
                                        {u"percent"_s, done ? 100.0 : job.polls * 20.0 - 0.5},
                                        {u"leads"_s, leads}});
    });
    server.handleSignedIn("POST", u"/api/sdr/leads/trigger-pipeline/"_s, [jobs, &data](const RecordedRequest &request, int) {
        const QJsonArray ids = request.jsonObject().value(u"lead_ids"_s).toArray();
        if (ids.isEmpty())
            return Answer::detail(400, u"lead_ids is required"_s);
        SampleCollection &stored = data.collections[kLeads];
        int queued = 0;
        // Looks for each id in the found leads of every job, as the request does not say which job
        // a lead came from. Unknown ids are skipped as long as at least one is found.
        for (const QJsonValue &id : ids) {
            for (const SampleSearchJob &job : std::as_const(*jobs)) {
                for (const QJsonObject &lead : job.found) {
                    if (lead.value(u"id"_s).toInt() != id.toInt())
                        continue;
                    // Asking for the same lead again does not store it twice, but it still counts
                    // as queued, so a repeated request succeeds. A found lead has no created_at;
                    // it is set here because the list sorts by it and stats reads it.
                    if (!stored.find(id.toInt())) {
                        QJsonObject added = lead;
                        added.insert(u"created_at"_s, iso(QDateTime::currentDateTimeUtc()));
                        stored.insert(added);
                    }
                    ++queued;
                }
            }
        }
        if (queued == 0)
            return Answer::notFound();
        return Answer::json(QJsonObject{{u"success"_s, true}, {u"queued"_s, queued}});
    });
    // Only checks the request and confirms the number of URLs; no lead is created. A missing
    // agent_id reads as 0 and is refused. delay_seconds is returned as it was sent.
    server.handleSignedIn("POST", u"/api/sdr/leads/import-csv/"_s, [](const RecordedRequest &request, int) {
        const QJsonObject body = request.jsonObject();
        const QJsonArray urls = body.value(u"urls"_s).toArray();
        if (body.value(u"agent_id"_s).toInt() <= 0 || urls.isEmpty())
            return Answer::detail(400, u"agent_id and urls are required"_s);
        return Answer::json(QJsonObject{{u"queued"_s, urls.size()}, {u"delay_seconds"_s, body.value(u"delay_seconds"_s)}},
                            202);
    });
}

} // namespace

// Seeds first, so the handlers find the sample records from the first request on. Most handlers
// keep a reference to data, which therefore has to outlive the server's use of them.
void registerLinkedinRoutes(SampleServer &server, SampleData &data)
{
    seedAgents(data);
    seedLeads(data);

    server.handleSignedIn("GET", u"/ai-sdr/agents/"_s, [&data](const RecordedRequest &, int) {
        QJsonArray list;
        for (const QJsonObject &agent : data.collections.value(kAgents).records)
            list.append(withCounts(data, agent));
        return Answer::json(QJsonObject{{u"count"_s, list.size()}, {u"results"_s, list}});
    });
    server.handleSignedIn("GET", u"/ai-sdr/agents/*/"_s, [&data](const RecordedRequest &request, int) {
        const auto agent = data.collections[kAgents].find(idAt(request));
        return agent ? Answer::json(withCounts(data, *agent)) : Answer::notFound();
    });
    server.handleSignedIn("PATCH", u"/ai-sdr/agents/*/"_s, [&data](const RecordedRequest &request, int) {
        SampleCollection &agents = data.collections[kAgents];
        const auto agent = agents.find(idAt(request));
        if (!agent)
            return Answer::notFound();
        // The changes are merged into a copy that then replaces the record. The lead counts are
        // added only to the answer, so they are not written into the stored agent.
        const QJsonObject updated = merged(*agent, request.jsonObject());
        agents.replace(idAt(request), updated);
        return Answer::json(withCounts(data, updated));
    });
    server.handleSignedIn("DELETE", u"/ai-sdr/agents/*/"_s, [&data](const RecordedRequest &request, int) {
        // Touches the agent only: its leads stay in the lead collection and still count in stats
        // when no agent is chosen.
        return data.collections[kAgents].remove(idAt(request)) ? Answer::noContent() : Answer::notFound();
    });
    server.handleSignedIn("GET", u"/ai-sdr/dashboard/stats/"_s,
                          [&data](const RecordedRequest &request, int) { return Answer::json(stats(data, request)); });

    server.handleSignedIn("GET", u"/ai-sdr/leads/"_s, [&data](const RecordedRequest &request, int) {
        QList<QJsonObject> picked;
        for (const QJsonObject &lead : data.collections.value(kLeads).records) {
            if (leadMatches(lead, request))
                picked.append(lead);
        }
        // Newest first. Comparing the text is enough because iso() writes these dates in one fixed
        // UTC layout. Filtering and sorting come before pagedAnswer, which gets the complete list.
        std::sort(picked.begin(), picked.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(u"created_at"_s).toString() > b.value(u"created_at"_s).toString();
        });
        return pagedAnswer(request, picked);
    });
    server.handleSignedIn("PATCH", u"/ai-sdr/leads/*/"_s, [&data](const RecordedRequest &request, int) {
        SampleCollection &leads = data.collections[kLeads];
        const auto lead = leads.find(idAt(request));
        if (!lead)
            return Answer::notFound();
        const QJsonObject updated = merged(*lead, request.jsonObject());
        leads.replace(idAt(request), updated);
        return Answer::json(updated);
    });
    server.handleSignedIn("DELETE", u"/ai-sdr/leads/*/"_s, [&data](const RecordedRequest &request, int) {
        return data.collections[kLeads].remove(idAt(request)) ? Answer::noContent() : Answer::notFound();
    });

    // The AI side.
    server.handleSignedIn("GET", u"/api/mobile/linkedin/connect/"_s, [](const RecordedRequest &request, int) {
        // The address is built from the Host header, so it leads back to the host and port the
        // client used for this request.
        const QString host = QString::fromLatin1(request.header("Host"));
        return Answer::json(QJsonObject{{u"auth_url"_s, u"http://%1/sample/linkedin/sign-in/"_s.arg(host)}});
    });
    // Puts the next free agent id into the link: with nextId at 4, Allow access leads to
    // account_id=uni-sample-4. Reading the id does not use it up, so opening the page twice before
    // registering shows the same account.
    server.handle("GET", u"/sample/linkedin/sign-in/"_s, [&data](const RecordedRequest &) {
        const int next = data.collections[kAgents].nextId;
        return Answer::raw(QString::fromUtf8(kSignInPage).arg(next).toUtf8(), "text/html; charset=utf-8");
    });
    // Ignores the query, so success and cancel look alike here. An account becomes an agent only
    // when the client sends its account_id to the register route.
    server.handle("GET", u"/mobile/linkedin/done/"_s, [](const RecordedRequest &) {
        return Answer::raw("<html><body>You can close this page.</body></html>", "text/html; charset=utf-8");
    });
    server.handleSignedIn("POST", u"/api/mobile/linkedin/register/"_s, [&data](const RecordedRequest &request, int) {
        const QString account = request.jsonObject().value(u"account_id"_s).toString();
        if (account.isEmpty())
            return Answer::json(QJsonObject{{u"success"_s, false}}, 400);
        // No id is given, unlike in the seeded agents, so it is left to the collection. The new
        // agent starts inactive and has neither limits nor a messaging mode until a PATCH sets
        // them.
        data.collections[kAgents].insert(QJsonObject{{u"agent_name"_s, u"New LinkedIn agent"_s},
                                                     {u"unipile_account_id"_s, account},
                                                     {u"is_active"_s, false},
                                                     {u"business_record"_s, 1},
                                                     {u"created_at"_s, iso(QDateTime::currentDateTimeUtc())}});
        return Answer::json(QJsonObject{{u"success"_s, true}}, 201);
    });
    // Judges by the last agent record alone, not by whether any agent has an account. While seeded
    // agent 3 is last, its null id reads as empty and connected is false.
    server.handleSignedIn("GET", u"/api/mobile/linkedin/status/"_s, [&data](const RecordedRequest &, int) {
        const auto &agents = data.collections.value(kAgents).records;
        const QString last = agents.isEmpty() ? QString() : agents.last().value(u"unipile_account_id"_s).toString();
        return Answer::json(QJsonObject{{u"connected"_s, !last.isEmpty()}, {u"account_id"_s, last}});
    });
    server.handleSignedIn("POST", u"/api/linkedin/disconnect/"_s, [&data](const RecordedRequest &request, int) {
        const QString account = request.jsonObject().value(u"account_id"_s).toString();
        SampleCollection &agents = data.collections[kAgents];
        for (const QJsonObject &agent : agents.records) {
            // The test for an empty account matters: an agent with a null id also reads as an
            // empty string, so a request without account_id would otherwise remove it.
            if (!account.isEmpty() && agent.value(u"unipile_account_id"_s).toString() == account) {
                // Removing changes the list this loop walks over, so the handler has to return
                // right after it and not go on to the next agent.
                agents.remove(agent.value(u"id"_s).toInt());
                return Answer::json(QJsonObject{{u"success"_s, true}});
            }
        }
        return Answer::json(QJsonObject{{u"success"_s, false}, {u"detail"_s, u"Unknown account"_s}});
    });
    server.handleSignedIn("POST", u"/api/sdr/agents/*/sync-profile"_s, [&data](const RecordedRequest &request, int) {
        SampleCollection &agents = data.collections[kAgents];
        const auto agent = agents.find(idAt(request));
        if (!agent)
            return Answer::notFound();
        QJsonObject updated = *agent;
        // The sync only renews updated_at; the profile fields stay as they are.
        updated.insert(u"updated_at"_s, iso(QDateTime::currentDateTimeUtc()));
        agents.replace(idAt(request), updated);
        return Answer::json(QJsonObject{{u"success"_s, true}});
    });

    // Lead chats: a short seeded exchange per lead, and what the user sends.
    auto chats = std::make_shared<QHash<int, QJsonArray>>();
    // Returns the chat of a lead and creates it with two messages on first use. The return type
    // must stay a reference: a copy would lose the message the send route appends. The reference
    // is into the hash, so use it before asking for another chat. An id without a lead also gets a
    // chat, greeted with "there"; Anna Schmidt is greeted as Anna.
    const auto chatOf = [chats, &data](int leadId) -> QJsonArray & {
        if (!chats->contains(leadId)) {
            const auto lead = data.collections.value(kLeads).find(leadId);
            const QString name = lead ? lead->value(u"full_name"_s).toString() : u"there"_s;
            const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-2);
            (*chats)[leadId] = QJsonArray{
                QJsonObject{{u"id"_s, u"m%1a"_s.arg(leadId)}, {u"is_me"_s, true},
                            {u"text"_s, u"Hi %1, thanks for connecting!"_s.arg(name.section(u' ', 0, 0))},
                            {u"created_at"_s, iso(start)}},
                QJsonObject{{u"id"_s, u"m%1b"_s.arg(leadId)}, {u"is_me"_s, false},
                            {u"text"_s, u"Happy to connect. What do you work on?"_s},
                            {u"created_at"_s, iso(start.addSecs(3600))}}};
        }
        return (*chats)[leadId];
    };
    server.handleSignedIn("GET", u"/api/sdr/chat/leads/*/history"_s, [chatOf](const RecordedRequest &request, int) {
        return Answer::json(QJsonObject{{u"messages"_s, chatOf(idAt(request))}});
    });
    server.handleSignedIn("POST", u"/api/sdr/chat/leads/*/send"_s, [chatOf](const RecordedRequest &request, int) {
        const QString text = request.jsonObject().value(u"text"_s).toString().trimmed();
        if (text.isEmpty())
            return Answer::json(QJsonObject{{u"detail"_s, u"Empty message"_s}}, 400);
        QJsonArray &chat = chatOf(idAt(request));
        // The id uses the size before the append, so the first message sent to lead 1000 becomes
        // m1000_2 after the two seeded ones, and the growing size keeps later ids distinct.
        chat.append(QJsonObject{{u"id"_s, u"m%1_%2"_s.arg(idAt(request)).arg(chat.size())},
                                {u"is_me"_s, true},
                                {u"text"_s, text},
                                {u"created_at"_s, iso(QDateTime::currentDateTimeUtc())}});
        return Answer::json(QJsonObject{{u"success"_s, true}});
    });

    // Each lead's worker: the next task fires a few minutes after the first
    // look and counts down live; skip-next moves on to the following task.
    auto workers = std::make_shared<QHash<int, QPair<QDateTime, int>>>();
    server.handleSignedIn("GET", u"/api/sdr/leads/*/worker-status"_s, [workers](const RecordedRequest &request, int) {
        const int lead = idAt(request);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The time is fixed at the first look and kept, otherwise each poll would restart the
        // countdown. It lies 3 to 7 minutes ahead: lead 1003 gets 180 + 3 * 60 = 360 seconds.
        if (!workers->contains(lead))
            (*workers)[lead] = {now.addSecs(180 + (lead % 5) * 60), 0};
        const auto [eta, step] = workers->value(lead);
        static const QStringList labels{u"Send connection invite"_s, u"Send opening message"_s, u"Comment on latest post"_s,
                                        u"Follow up message"_s};
        // Stays at 0 once the time has passed. The worker does not move on by itself; only
        // skip-next raises the step.
        const qint64 left = std::max<qint64>(0, now.secsTo(eta));
        QJsonArray pending;
        // Lists the current task and those after it, each an hour later than the one before: with
        // 360 seconds left, the second shows 3960. The task name is the first word of the label in
        // lower case.
        for (int i = step; i < labels.size(); ++i)
            pending.append(QJsonObject{{u"task_id"_s, u"t%1_%2"_s.arg(lead).arg(i)},
                                       {u"task_name"_s, labels.at(i).section(u' ', 0, 0).toLower()},
                                       {u"label"_s, labels.at(i)},
                                       {u"seconds_remaining"_s, left + (i - step) * 3600}});
        // Has to come before the answer below, which reads labels.at(step) and would go out of
        // range after the fourth task has been skipped.
        if (step >= labels.size())
            return Answer::json(QJsonObject{{u"ui_state"_s, u"idle"_s}, {u"status_message"_s, u"nothing queued"_s}});
        return Answer::json(QJsonObject{
            {u"ui_state"_s, u"queued"_s},
            {u"status_message"_s, u"waiting for the next task"_s},
            {u"seconds_remaining"_s, left},
            {u"checked_at"_s, iso(now)},
            {u"next_task"_s, QJsonObject{{u"task_id"_s, u"t%1_%2"_s.arg(lead).arg(step)},
                                        {u"label"_s, labels.at(step)},
                                        {u"eta_utc"_s, iso(eta)},
                                        {u"dispatched_at"_s, iso(now.addSecs(-60))},
                                        {u"celery_state"_s, u"scheduled"_s},
                                        {u"seconds_remaining"_s, left}}},
            {u"all_pending"_s, pending}});
    });
    server.handleSignedIn("POST", u"/api/sdr/leads/*/skip-next"_s, [workers](const RecordedRequest &request, int) {
        const int lead = idAt(request);
        // A lead nobody has looked at yet starts at step 0, so skipping moves it straight to the
        // second task, due in four minutes. The step may grow past the last task; the status route
        // then keeps answering "idle".
        auto entry = workers->value(lead, {QDateTime::currentDateTimeUtc(), 0});
        (*workers)[lead] = {QDateTime::currentDateTimeUtc().addSecs(240), entry.second + 1};
        return Answer::json(QJsonObject{{u"success"_s, true}}, 202);
    });

    // Scheduling a lead's warm-up comment or connection invite.
    for (const QString &what : {u"schedule_invite"_s, u"schedule_comment"_s}) {
        // Both routes share one handler that does not know which of the two was called. It only
        // checks that the lead exists and confirms; nothing is stored.
        server.handleSignedIn("POST", u"/ai-sdr/leads/*/"_s + what + u"/"_s, [&data](const RecordedRequest &request, int) {
            if (!data.collections[kLeads].find(idAt(request)))
                return Answer::notFound();
            return Answer::json(QJsonObject{{u"scheduled"_s, true}}, 202);
        });
    }
    registerLinkedinSearchJobRoutes(server, data);
}
