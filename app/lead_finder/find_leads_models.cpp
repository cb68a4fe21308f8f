/*
 * Turns the server's JSON answers into the typed records that the lead finder works with, and
 * groups a run's leads by company. Each fromJson goes through findLeadsReadWhole, which hands a
 * StrictReader to the record's own reading code and asks about errors only once that code is done,
 * so a caller gets a complete record or an exception. readRunLeads starts one step earlier, from
 * raw bytes, and passes each array item to the same path. Nothing here keeps state between calls.
 */
#include "app/lead_finder/find_leads_models.h"

#include "platform/json/strict_reader.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::json::StrictReader;

namespace {

// Runs `read` over the object and lets the record out only if the reader reports no error. `read`
// may be a static member function or a lambda, as long as it takes the reader by reference and
// returns a T.
template <class T, class F>
T findLeadsReadWhole(const QJsonObject &json, F &&read)
{
    StrictReader reader(json);
    T record = read(reader);
    // Asked after the whole read, so the reading code needs no checks of its own between fields.
    // The half-filled record is dropped by the throw.
    if (!reader.ok())
        throw std::invalid_argument(reader.error().toStdString());
    return record;
}

// Any JSON number, truncated toward zero.
qint64 findLeadsNumber(StrictReader &reader, QStringView key, qint64 fallback = 0)
{
    const std::optional<double> value = reader.optNumber({key});
    // 12.9 gives 12 and -12.9 gives -12. With the default fallback a caller can't tell a missing
    // number from a sent 0; fields where that matters use an optional instead.
    return value ? qint64(std::trunc(*value)) : fallback;
}

// Leaves the handling of an unreadable date to the caller: a run is refused, a schedule's last run
// stays empty, and its created and updated times become the current time.
std::optional<QDateTime> findLeadsDate(const QString &text)
{
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// A date-time text; missing, null or unreadable give the time of reading.
QDateTime findLeadsDateOrNow(StrictReader &reader, QStringView key)
{
    const std::optional<QString> text = reader.optText({key});
    if (text) {
        if (const auto date = findLeadsDate(*text))
            return *date;
    }
    // The result is not stable: reading the same answer twice gives two different times when the
    // text is missing or unreadable.
    return QDateTime::currentDateTime();
}

} // namespace

// Does not ask whether the reader failed. A caller that passes its own reader must check ok()
// before using the run, as fromJson does through findLeadsReadWhole.
FindLeadsRunModel FindLeadsRunModel::read(StrictReader &reader)
{
    FindLeadsRunModel run;
    run.id = findLeadsNumber(reader, u"id");
    // The results of the expect calls are not stored: these keys are named to the reader with
    // their kind, but the run has no value from them.
    reader.expect({u"schedule"}, StrictReader::Kind::Number);
    run.scheduleName = reader.text({u"schedule_name"});
    reader.expect({u"user_icp"}, StrictReader::Kind::Number);
    run.userIcpName = reader.text({u"user_icp_name"});
    run.trigger = reader.text({u"trigger"});
    run.searchQuery = reader.text({u"search_query"});
    reader.expect({u"current_step"}, StrictReader::Kind::Text);
    reader.expect({u"task_id"}, StrictReader::Kind::Text);
    run.companiesFound = reader.integer({u"companies_found"});
    run.peopleFound = reader.integer({u"people_found"});
    run.leadsCount = reader.integer({u"leads_count"});
    run.emailsEnriched = reader.integer({u"emails_enriched"});
    run.creditsUsed = reader.integer({u"credits_used"});
    reader.expect({u"has_emails"}, StrictReader::Kind::Boolean);
    reader.expect({u"has_linkedin"}, StrictReader::Kind::Boolean);
    run.status = reader.text({u"status"});
    reader.expect({u"error"}, StrictReader::Kind::Text);
    const std::optional<QString> created = reader.optText({u"created_on"});
    const std::optional<QDateTime> date = created ? findLeadsDate(*created) : std::nullopt;
    // Unlike a schedule's dates, this one has no fallback: a missing text and an unreadable one
    // both end here and are reported as a failure, which makes fromJson throw.
    if (!date)
        reader.fail(u"created_on: expected a date-time"_s);
    else
        run.createdOn = *date;
    return run;
}

FindLeadsRunModel FindLeadsRunModel::fromJson(const QJsonObject &json)
{
    return findLeadsReadWhole<FindLeadsRunModel>(json, &FindLeadsRunModel::read);
}

FindLeadsRunLeadModel FindLeadsRunLeadModel::read(StrictReader &reader)
{
    FindLeadsRunLeadModel lead;
    lead.id = findLeadsNumber(reader, u"id");
    lead.name = reader.text({u"name"});
    lead.jobTitle = reader.text({u"job_title"});
    lead.email = reader.text({u"email"});
    lead.linkedinUrl = reader.text({u"linkedin_url"});
    lead.companyName = reader.text({u"company_name"});
    lead.website = reader.text({u"website"});
    lead.companyIndustry = reader.text({u"company_industry"});
    lead.companyCity = reader.text({u"company_city"});
    lead.companyCountry = reader.text({u"company_country"});
    reader.expect({u"company_linkedin_url"}, StrictReader::Kind::Text);
    reader.expect({u"company_description"}, StrictReader::Kind::Text);
    lead.source = reader.text({u"source"});
    lead.emailOutreached = reader.boolean({u"email_outreached"});
    lead.linkedinOutreached = reader.boolean({u"linkedin_outreached"});
    reader.expect({u"outreach_error"}, StrictReader::Kind::Text);
    // Declared as text only and never parsed as a date, so an odd date text here does not go
    // through findLeadsDate as a run's does.
    reader.expect({u"created_on"}, StrictReader::Kind::Text);
    return lead;
}

FindLeadsRunLeadModel FindLeadsRunLeadModel::fromJson(const QJsonObject &json)
{
    return findLeadsReadWhole<FindLeadsRunLeadModel>(json, &FindLeadsRunLeadModel::read);
}

// The match is exact and case-sensitive. Any other status, an empty one included, counts as still
// running.
bool FindRunStatusModel::isFinished() const { return status == u"completed"_s || status == u"failed"_s; }

FindRunStatusModel FindRunStatusModel::fromJson(const QJsonObject &json)
{
    return findLeadsReadWhole<FindRunStatusModel>(json, [](StrictReader &reader) {
        FindRunStatusModel status;
        // The id is not kept, so the record does not tell which run it describes; the caller has
        // to remember which one it asked for.
        reader.expect({u"run_id"}, StrictReader::Kind::Integer);
        status.status = reader.text({u"status"});
        status.currentStep = reader.text({u"current_step"});
        status.companiesFound = reader.integer({u"companies_found"});
        status.peopleFound = reader.integer({u"people_found"});
        status.leadsCount = reader.integer({u"leads_count"});
        status.error = reader.text({u"error"});
        return status;
    });
}

FindLeadsSettingsModel FindLeadsSettingsModel::fromJson(const QJsonObject &json)
{
    return findLeadsReadWhole<FindLeadsSettingsModel>(json, [](StrictReader &reader) {
        FindLeadsSettingsModel settings;
        settings.id = reader.integer({u"id"});
        settings.emailNotify = reader.boolean({u"email_notify"});
        settings.recipients = reader.text({u"recipients"});
        // The fallbacks 1, 1, 1 and 5 in this function equal the values the controller's form
        // starts with, so a change to one side needs the same change on the other.
        settings.threshold = reader.integer({u"threshold"}, 1);
        settings.slackAlerts = reader.boolean({u"slack_alerts"});
        settings.askBeforeOutreach = reader.boolean({u"ask_before_outreach"});
        settings.defaultSequence = reader.text({u"default_sequence"});
        settings.pushToDeals = reader.boolean({u"push_to_deals"});
        reader.expect({u"default_owner"}, StrictReader::Kind::Text);
        // The password text is not copied into the record; only the has_outreach_password flag is.
        reader.expect({u"outreach_password"}, StrictReader::Kind::Text);
        settings.apolloPeoplePerCompany = reader.integer({u"apollo_people_per_company"}, 1);
        settings.linkedinPeoplePerCompany = reader.integer({u"linkedin_people_per_company"}, 1);
        settings.leadsPerRun = reader.integer({u"leads_per_run"}, 5);
        settings.emailEnrichEnabled = reader.boolean({u"email_enrich_enabled"});
        // Kept optional, so that no limit stays distinct from a limit of 0.
        settings.emailEnrichLimit = reader.optInteger({u"email_enrich_limit"});
        settings.hasOutreachPassword = reader.boolean({u"has_outreach_password"});
        return settings;
    });
}

FindLeadsScheduleModel FindLeadsScheduleModel::fromJson(const StoredRecord &answer)
{
    return findLeadsReadWhole<FindLeadsScheduleModel>(answer.json(), [&answer](StrictReader &reader) {
        FindLeadsScheduleModel schedule;
        // Keeps the answer itself beside the typed fields, so keys that are not read below remain
        // available from the record.
        schedule.stored = answer;
        schedule.id = findLeadsNumber(reader, u"id");
        schedule.name = reader.text({u"name"});
        schedule.prompt = reader.text({u"prompt"});
        schedule.userIcp = findLeadsNumber(reader, u"user_icp");
        schedule.userIcpName = reader.text({u"user_icp_name"});
        schedule.frequency = reader.text({u"frequency"});
        schedule.day = reader.text({u"day"});
        schedule.runTime = reader.text({u"run_time"});
        schedule.cap = findLeadsNumber(reader, u"cap");
        schedule.destination = reader.text({u"destination"});
        // No assignee stays empty, whereas a missing user_icp above becomes 0.
        if (const auto assignee = reader.optNumber({u"assignee"}))
            schedule.assignee = qint64(std::trunc(*assignee));
        schedule.notify = reader.boolean({u"notify"});
        schedule.active = reader.boolean({u"active"});
        if (const auto lastRun = reader.optText({u"last_run_at"}))
            schedule.lastRunAt = findLeadsDate(*lastRun);
        schedule.lastFound = findLeadsNumber(reader, u"last_found");
        schedule.createdOn = findLeadsDateOrNow(reader, u"created_on");
        schedule.updatedAt = findLeadsDateOrNow(reader, u"updated_at");
        return schedule;
    });
}

// Changes the flag in the copy alone. The copy's `stored` is still the answer as it was read, so
// it can hold the earlier active value.
FindLeadsScheduleModel FindLeadsScheduleModel::copyWith(bool isActive) const
{
    FindLeadsScheduleModel copy = *this;
    copy.active = isActive;
    return copy;
}

// Groups appear in the order their company is first met, and leads keep their order within a
// group: leads of Acme, Beta, Acme give Acme with two leads, then Beta with one. Names are
// compared exactly, so "Acme" and "acme" form two groups.
QList<LeadsCompanyGroup> groupLeadsByCompany(const QList<FindLeadsRunLeadModel> &leads)
{
    QList<LeadsCompanyGroup> groups;
    // Maps a company to its position in `groups`. Positions stay valid when the list grows and
    // moves its elements, which pointers to them would not.
    QHash<QString, qsizetype> index;
    for (const FindLeadsRunLeadModel &lead : leads) {
        // All leads without a company name share one group under the dash.
        const QString key = lead.companyName.isEmpty() ? u"—"_s : lead.companyName;
        const auto found = index.constFind(key);
        if (found != index.cend()) {
            groups[*found].leads.append(lead);
            continue;
        }
        // The size before the append is the position the new group is about to get; after the
        // append it would be one too high.
        index.insert(key, groups.size());
        // Industry, city, country and website come from the company's first lead. Later leads
        // don't fill in what that one left blank.
        groups.append(LeadsCompanyGroup{key, lead.companyIndustry, lead.companyCity, lead.companyCountry, lead.website,
                                        {lead}});
    }
    return groups;
}

// All or nothing: one bad lead discards the entire list. An unusable body throws
// std::runtime_error, but a lead whose fields are refused throws std::invalid_argument, which is
// not derived from it, so a handler for both needs std::exception. An empty array gives an empty
// list, while an empty body is a parse error.
QList<FindLeadsRunLeadModel> readRunLeads(const QByteArray &body)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(error.errorString().toStdString());
    if (!document.isArray())
        throw std::runtime_error("expected a list of leads");
    const QJsonArray items = document.array();
    QList<FindLeadsRunLeadModel> leads;
    leads.reserve(items.size());
    for (const QJsonValue &item : items) {
        // toObject() gives an empty object for any other kind of value, so without this test a
        // stray number or null would be read as if it were a lead with no keys.
        if (!item.isObject())
            throw std::runtime_error("a lead is not an object");
        leads.append(FindLeadsRunLeadModel::fromJson(item.toObject()));
    }
    return leads;
}
