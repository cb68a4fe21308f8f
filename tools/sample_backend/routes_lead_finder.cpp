// Lead-finder data: twenty-five past runs over two pages (started by hand,
// by the AI search and by schedules), three schedules and the settings; a
// search answers with a new run whose status steps through the search with
// growing counts to "completed" (a prompt holding "fail" ends "failed"); a
// finished run has twelve people at four companies plus one without a
// company; enrich, PDF download and outreach (checked against the settings'
// outreach password); analytics; and the hand-over of people to the contacts.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QMap>

using loopback::Answer;
using loopback::RecordedRequest;
using namespace Qt::StringLiterals;

namespace {

// Simulates a lead search whose progress is driven by the client's polling, not by time. Starting
// a search stores a run in SampleData and a poll counter in LeadFinderState; each status request
// advances the counter, and the fifth one writes the final result back to the run, where the list
// then shows it. Runs and schedules live in SampleData, while the settings and poll counters sit
// in one process-wide state. The seed is dated back from a fixed day that the analytics also
// measure from, so its figures do not depend on the clock. People found are the same for each run,
// and the last route copies people into the contacts collection.
const QString kLeadFinderRuns = u"find_leads_runs"_s;
const QString kLeadFinderSchedules = u"find_leads_schedules"_s;
// What the outreach route compares the request's password with. The settings carry only a flag
// saying that a password is set.
const QString kLeadFinderPassword = u"outreach"_s;

// What the routes have to remember outside SampleData: the settings, and how far each started run
// has come.
struct LeadFinderState
{
    QJsonObject settings;
    // Seeded runs have no entry here; the first status request for one creates it, counting from
    // 0.
    QHash<int, int> polls;          // run id → status requests so far
    QHash<int, bool> failing;       // run id → ends "failed"
};

// The static is created on first use and lives as long as the process, so every caller shares it,
// even across several SampleData objects.
LeadFinderState &leadFinderState()
{
    static LeadFinderState state;
    return state;
}

// Counts back from a fixed day at 09:30 UTC instead of from today. leadFinderAnalytics() holds the
// same day, so the two must be changed together.
QString leadFinderStamp(int daysAgo)
{
    return QDateTime(QDate(2026, 12, 15).addDays(-daysAgo), QTime(9, 30), Qt::UTC).toString(Qt::ISODate);
}

// The check on the runs guards everything below it: when runs exist, the schedules and the
// settings are left alone too.
void seedLeadFinder(SampleData &data)
{
    SampleCollection &runs = data.collections[kLeadFinderRuns];
    if (!runs.records.isEmpty())
        return;
    static const char *triggers[] = {"manual", "ai_search", "scheduled"};
    static const char *queries[] = {"SaaS founders in Berlin", "Fintech CTOs in London", "Retail heads of growth"};
    // Here n is the run's age in days. Counting down inserts the oldest run first, so the
    // collection is in time order and the list route only has to reverse it.
    for (int n = 25; n >= 1; --n) {
        const QString trigger = QString::fromUtf8(triggers[n % 3]);
        // n % 3 picks trigger and query together: run 3 is manual, run 4 comes from the AI search
        // and run 5 is scheduled. Only scheduled runs carry a schedule and its name, which repeats
        // the first schedule seeded below. Ages 9 and 18 are the failed ones.
        runs.insert(QJsonObject{{u"schedule"_s, trigger == u"scheduled"_s ? QJsonValue(1) : QJsonValue()},
                                {u"schedule_name"_s, trigger == u"scheduled"_s ? u"Weekly DACH SaaS"_s : QString()},
                                {u"user_icp"_s, n % 2 ? QJsonValue(1) : QJsonValue()},
                                {u"user_icp_name"_s, n % 2 ? u"Mid-market SaaS"_s : QString()},
                                {u"trigger"_s, trigger},
                                {u"search_query"_s, QString::fromUtf8(queries[n % 3])},
                                {u"current_step"_s, u"Done"_s},
                                {u"companies_found"_s, 4},
                                {u"people_found"_s, 12},
                                {u"leads_count"_s, 12},
                                {u"emails_enriched"_s, n % 4},
                                {u"credits_used"_s, 12 + n % 4},
                                {u"has_emails"_s, true},
                                {u"has_linkedin"_s, true},
                                {u"status"_s, n % 9 == 0 ? u"failed"_s : u"completed"_s},
                                {u"error"_s, n % 9 == 0 ? u"No companies matched"_s : QString()},
                                {u"created_on"_s, leadFinderStamp(n)}});
    }
    SampleCollection &schedules = data.collections[kLeadFinderSchedules];
    // Holds only the fields in which the schedules differ. The day is a string in each case: a
    // weekday, empty for daily, or the day of the month. The inactive schedule has a null
    // last_run_at.
    const QList<QJsonObject> seeded = {
        {{u"name"_s, u"Weekly DACH SaaS"_s}, {u"frequency"_s, u"weekly"_s}, {u"day"_s, u"monday"_s},
         {u"run_time"_s, u"09:00"_s}, {u"cap"_s, 50}, {u"active"_s, true}, {u"last_run_at"_s, leadFinderStamp(3)},
         {u"last_found"_s, 12}},
        {{u"name"_s, u"Daily fintech"_s}, {u"frequency"_s, u"daily"_s}, {u"day"_s, QString()},
         {u"run_time"_s, u"07:30"_s}, {u"cap"_s, 25}, {u"active"_s, true}, {u"last_run_at"_s, leadFinderStamp(1)},
         {u"last_found"_s, 8}},
        {{u"name"_s, u"Monthly retail"_s}, {u"frequency"_s, u"monthly"_s}, {u"day"_s, u"1"_s},
         {u"run_time"_s, u"10:00"_s}, {u"cap"_s, 100}, {u"active"_s, false}, {u"last_run_at"_s, QJsonValue()},
         {u"last_found"_s, 0}},
    };
    // Takes each schedule by value, as the list is const and the shared fields are added to the
    // copy.
    for (QJsonObject schedule : seeded) {
        schedule.insert(u"prompt"_s, u"Find decision makers"_s);
        schedule.insert(u"user_icp"_s, 1);
        schedule.insert(u"user_icp_name"_s, u"Mid-market SaaS"_s);
        schedule.insert(u"destination"_s, u"contacts"_s);
        schedule.insert(u"assignee"_s, QJsonValue());
        schedule.insert(u"notify"_s, true);
        schedule.insert(u"created_on"_s, leadFinderStamp(30));
        schedule.insert(u"updated_at"_s, leadFinderStamp(2));
        schedules.insert(schedule);
    }
    // Replaces the settings as a whole, so values patched earlier in the same process do not carry
    // over into a new seed.
    leadFinderState().settings = QJsonObject{{u"id"_s, 1},
                                             {u"email_notify"_s, true},
                                             {u"recipients"_s, u"sales@rivevad.local"_s},
                                             {u"threshold"_s, 5},
                                             {u"slack_alerts"_s, false},
                                             {u"ask_before_outreach"_s, true},
                                             {u"default_sequence"_s, u"Intro sequence"_s},
                                             {u"push_to_deals"_s, false},
                                             {u"apollo_people_per_company"_s, 2},
                                             {u"linkedin_people_per_company"_s, 3},
                                             {u"leads_per_run"_s, 12},
                                             {u"email_enrich_enabled"_s, true},
                                             {u"email_enrich_limit"_s, QJsonValue()},
                                             {u"has_outreach_password"_s, true}};
}

// Eleven people are spread over the four companies (3, 3, 3 and 2) and the twelfth has none. Every
// third person lacks an e-mail and every fourth a LinkedIn address, so person 12 has neither of
// them and no company or website either.
QJsonArray leadFinderPeople()
{
    static const char *companies[] = {"Acme Analytics", "Globex Cloud", "Initech Labs", "Umbrella Data", ""};
    static const char *titles[] = {"CTO", "VP Sales", "Head of Growth"};
    QJsonArray people;
    for (int n = 1; n <= 12; ++n) {
        // Index 4 is the empty name and is reached only for person 12; the others cycle through 0
        // to 3.
        const QString company = QString::fromUtf8(companies[n == 12 ? 4 : (n - 1) % 4]);
        people.append(QJsonObject{
            {u"id"_s, n},
            {u"name"_s, u"Sample Person %1"_s.arg(n)},
            {u"job_title"_s, QString::fromUtf8(titles[n % 3])},
            {u"email"_s, n % 3 == 0 ? QString() : u"person%1@example.com"_s.arg(n)},
            {u"linkedin_url"_s, n % 4 == 0 ? QString() : u"linkedin.com/in/sample-person-%1"_s.arg(n)},
            {u"company_name"_s, company},
            {u"website"_s, company.isEmpty() ? QString() : company.section(u' ', 0, 0).toLower() + u".example"_s},
            {u"company_industry"_s, n % 2 ? u"Software"_s : u"Data"_s},
            {u"company_city"_s, u"Berlin"_s},
            {u"company_country"_s, u"Germany"_s},
            {u"source"_s, n % 3 == 1 ? u"apollo"_s : u"linkedin"_s},
            {u"email_outreached"_s, false},
            {u"linkedin_outreached"_s, false},
            {u"created_on"_s, leadFinderStamp(0)}});
    }
    return people;
}

// A one-page PDF saying which run it lists.
QByteArray leadFinderPdf(int runId)
{
    // Made of fixed words and digits only, so unlike a client's name it needs no escaping inside
    // the PDF string.
    const QByteArray text = "Run " + QByteArray::number(runId) + " leads";
    const QByteArray stream = "BT /F1 18 Tf 72 720 Td (" + text + ") Tj ET";
    QByteArray pdf = "%PDF-1.4\n";
    QList<int> offsets;
    // Object numbers follow from the position in this list, and the references between the objects
    // are written out to match.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    for (int i = 0; i < objects.size(); ++i) {
        // Recorded before the object is written, because the cross-reference table must point at
        // the first byte of its "obj" line.
        offsets.append(int(pdf.size()));
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = int(pdf.size());
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Ten digits, the generation, the letter and the space before the line break make the 20 bytes
    // a PDF reader expects of each entry.
    for (const int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// A body that is not a JSON object gives an empty one, so handlers read missing fields as empty
// strings, 0 or empty arrays and need no separate check.
QJsonObject leadFinderBody(const RecordedRequest &request) { return request.json.toObject(); }

// A schedule names its ICP as the list shows it: the name of the user's ICP
// with that id, or nothing.
void leadFinderNameIcp(const SampleData &data, QJsonObject &schedule)
{
    // Without an ICP field the schedule's name field is left untouched. A null ICP does get past
    // this and is looked up as id 0.
    if (!schedule.contains(u"user_icp"_s))
        return;
    const std::optional<QJsonObject> icp =
        data.collections.value(u"brain_user_icps"_s).find(schedule.value(u"user_icp"_s).toInt());
    schedule.insert(u"user_icp_name"_s, icp ? icp->value(u"name"_s).toString() : QString());
}

// What the runs of the last `range` days found, with the range before it and
// one bucket a week.
QJsonObject leadFinderAnalytics(SampleData &data, int range)
{
    // The end of the day that leadFinderStamp() counts back from, so a seeded run stamped n days
    // ago has age n.
    const QDateTime today(QDate(2026, 12, 15), QTime(23, 59), Qt::UTC);
    int companies = 0, people = 0, total = 0, prevCompanies = 0, prevPeople = 0, prevTotal = 0;
    QMap<int, QJsonObject> weeks;
    for (const QJsonObject &run : data.collections[kLeadFinderRuns].records) {
        const qint64 age = QDateTime::fromString(run.value(u"created_on"_s).toString(), Qt::ISODate).daysTo(today);
        const int found = run.value(u"companies_found"_s).toInt();
        const int persons = run.value(u"people_found"_s).toInt();
        const int leads = run.value(u"leads_count"_s).toInt();
        // The range includes its last day, and the earlier period covers the same number of days
        // after that. On the seeded data a range of 7 takes ages 1 to 7, which makes 28 companies
        // and 84 people, and compares them with ages 8 to 14. Older runs are ignored.
        if (age <= range) {
            companies += found;
            people += persons;
            total += leads;
            // Indexing creates an empty object for a new week, and its missing counts read as 0,
            // so the additions below need no first-time case. Ages 0 to 6 fall into week 0 and 7
            // to 13 into week 1; a week without runs gets no bucket.
            QJsonObject &week = weeks[int(age / 7)];
            week[u"label"_s] = u"Week -%1"_s.arg(age / 7);
            // The date is the newest day of the bucket: for week 1 that is 7 days before the fixed
            // day.
            week[u"date"_s] = today.addDays(-(age / 7) * 7).date().toString(Qt::ISODate);
            week[u"companies"_s] = week.value(u"companies"_s).toInt() + found;
            week[u"people"_s] = week.value(u"people"_s).toInt() + persons;
            week[u"total"_s] = week.value(u"total"_s).toInt() + leads;
        } else if (age <= 2 * range) {
            prevCompanies += found;
            prevPeople += persons;
            prevTotal += leads;
        }
    }
    QJsonArray buckets;
    // Oldest week first.
    const QList<int> ages = weeks.keys();
    for (auto it = ages.crbegin(); it != ages.crend(); ++it)
        buckets.append(weeks.value(*it));
    // Makes up a falling series by dividing by a number that grows with each label. With 28
    // companies and three labels the divisors 3, 4 and 5 give 9, 7 and 5. The parts are not meant
    // to add up to the amount.
    const auto split = [](const QStringList &labels, int amount) {
        QJsonArray out;
        for (qsizetype i = 0; i < labels.size(); ++i)
            out.append(QJsonObject{{u"label"_s, labels.at(i)}, {u"value"_s, amount / int(labels.size() + i)}});
        return out;
    };
    // Shares are fixed fractions in whole numbers. A total of 84 gives 28 contacted, 56 with
    // e-mail and 70 with LinkedIn. In the outreach split "both" takes whatever the two roundings
    // leave (14, 7 and 7 here), so with "none" the four parts add up to the total.
    const int contacted = total / 3;
    return QJsonObject{
        {u"companies"_s, companies},
        {u"people"_s, people},
        {u"total"_s, total},
        {u"with_email"_s, total * 2 / 3},
        {u"with_linkedin"_s, total * 5 / 6},
        {u"contacted"_s, contacted},
        {u"by_industry"_s, split({u"Software"_s, u"Fintech"_s, u"Retail"_s}, companies)},
        {u"by_country"_s, split({u"Germany"_s, u"Austria"_s, u"Switzerland"_s}, companies)},
        {u"by_source"_s, split({u"apollo"_s, u"scrapegraph"_s}, people)},
        {u"top_companies"_s, split({u"Acme GmbH"_s, u"Globex AG"_s, u"Initech"_s, u"Umbrella"_s}, people)},
        {u"outreach"_s, QJsonObject{{u"none"_s, total - contacted},
                                    {u"emailed"_s, contacted / 2},
                                    {u"linkedin"_s, contacted / 4},
                                    {u"both"_s, contacted - contacted / 2 - contacted / 4}}},
        {u"prev"_s, QJsonObject{{u"companies"_s, prevCompanies},
                                {u"people"_s, prevPeople},
                                {u"total"_s, prevTotal},
                                {u"contacted"_s, prevTotal / 3}}},
        {u"buckets"_s, buckets}};
}

} // namespace

// Seeding comes first so that the routes find their runs, schedules and settings. Most handlers
// hold a reference to data, which therefore has to outlive them.
void registerLeadFinderRoutes(SampleServer &server, SampleData &data)
{
    seedLeadFinder(data);

    server.handleSignedIn("POST", u"/find-leads/find/"_s, [&data](const RecordedRequest &request, int) {
        const QJsonObject body = leadFinderBody(request);
        const QString prompt = body.value(u"prompt"_s).toString();
        // Only the AI search insists on a prompt; a run from another source is accepted with an
        // empty one.
        if (body.value(u"source"_s).toString() == u"ai_search"_s && prompt.trimmed().isEmpty())
            return Answer::detail(400, u"Please describe who you are looking for"_s);
        // Starts at zero with status "running" and stays so until the status route is asked often
        // enough. If no ICP id is sent, the value is undefined and QJsonObject leaves the key out.
        const QJsonObject run = data.collections[kLeadFinderRuns].insert(QJsonObject{
            {u"trigger"_s, body.value(u"source"_s).toString()},
            {u"search_query"_s, prompt},
            {u"user_icp"_s, body.value(u"user_icp_id"_s)},
            {u"user_icp_name"_s, body.contains(u"user_icp_id"_s) ? u"Mid-market SaaS"_s : QString()},
            {u"status"_s, u"running"_s},
            {u"companies_found"_s, 0},
            {u"people_found"_s, 0},
            {u"leads_count"_s, 0},
            {u"created_on"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
        // The id exists only once insert() has returned the stored run, so the two state entries
        // have to follow it.
        const int id = run.value(u"id"_s).toInt();
        // Setting 0 explicitly matters because the state outlives a SampleData: a count left from
        // an earlier run with the same id would end this one too soon.
        leadFinderState().polls.insert(id, 0);
        // The outcome is settled here but shows only on the fifth status request; until then a
        // failing run looks like any other.
        leadFinderState().failing.insert(id, prompt.contains(u"fail"_s, Qt::CaseInsensitive));
        return Answer::json(QJsonObject{{u"run_id"_s, id}, {u"status"_s, u"running"_s}}, 201);
    });

    server.handleSignedIn("GET", u"/find-leads/runs/*/status/"_s, [&data](const RecordedRequest &request, int) {
        const int id = request.captures.value(0).toInt();
        std::optional<QJsonObject> run = data.collections[kLeadFinderRuns].find(id);
        if (!run)
            return Answer::detail(404, u"Run not found"_s);
        static const char *steps[] = {"Understanding your search", "Finding companies", "Finding people",
                                      "Enriching e-mails"};
        LeadFinderState &state = leadFinderState();
        // Every request moves the run one step on, so two clients polling the same run finish it
        // in half the requests each.
        const int poll = ++state.polls[id];
        QJsonObject status{{u"run_id"_s, id}};
        // Polls 1 to 4 show the four steps and the fifth finishes the run. The limit also keeps
        // poll - 1 within the steps array, so both must change together. A run that is already
        // finished takes this branch at once.
        if (run->value(u"status"_s).toString() != u"running"_s || poll > 4) {
            // A new run fails because of its prompt, a seeded one because it is stored as failed.
            // Looking at both keeps the answer the same on later polls.
            const bool failed = state.failing.value(id) || run->value(u"status"_s).toString() == u"failed"_s;
            run->insert(u"status"_s, failed ? u"failed"_s : u"completed"_s);
            run->insert(u"companies_found"_s, failed ? 0 : 4);
            run->insert(u"people_found"_s, failed ? 0 : 12);
            run->insert(u"leads_count"_s, failed ? 0 : 12);
            run->insert(u"error"_s, failed ? u"No companies matched this search"_s : QString());
            // find() was read into a separate object, so the result has to be written back;
            // otherwise the runs list would go on showing "running".
            data.collections[kLeadFinderRuns].replace(id, *run);
            status.insert(u"status"_s, run->value(u"status"_s));
            status.insert(u"current_step"_s, failed ? u"Failed"_s : u"Done"_s);
            status.insert(u"error"_s, run->value(u"error"_s));
        } else {
            status.insert(u"status"_s, u"running"_s);
            status.insert(u"current_step"_s, QString::fromUtf8(steps[poll - 1]));
            status.insert(u"error"_s, QString());
        }
        // Full counts are used once the run has them, and otherwise numbers that grow with the
        // poll. Companies, people and leads go from 1, 0, 0 on the first poll to 4, 9, 6 on the
        // fourth, and then to 4, 12, 12.
        status.insert(u"companies_found"_s, run->value(u"companies_found"_s).toInt() ? 4 : poll);
        status.insert(u"people_found"_s, run->value(u"people_found"_s).toInt() ? 12 : poll * 3 - 3);
        status.insert(u"leads_count"_s, run->value(u"leads_count"_s).toInt() ? 12 : poll * 2 - 2);
        // A failed run stores zeros, which the lines above take for "still running"; on the fifth
        // poll they would report 5 companies, 12 people and 8 leads. Setting the counts again
        // here, after those lines, prevents that.
        if (status.value(u"status"_s).toString() == u"failed"_s) {
            status.insert(u"companies_found"_s, 0);
            status.insert(u"people_found"_s, 0);
            status.insert(u"leads_count"_s, 0);
        }
        return Answer::json(status);
    });

    server.handleSignedIn("GET", u"/find-leads/runs/"_s, [&data](const RecordedRequest &request, int) {
        // Reverses a copy, so the stored order that later inserts build on stays oldest first.
        QList<QJsonObject> newest = data.collections[kLeadFinderRuns].records;
        std::reverse(newest.begin(), newest.end());
        return pagedAnswer(request, newest);
    });

    // The run only has to exist: its status is not looked at, and the people are the same for each
    // id.
    server.handleSignedIn("GET", u"/find-leads/runs/*/leads/"_s, [&data](const RecordedRequest &request, int) {
        if (!data.collections[kLeadFinderRuns].find(request.captures.value(0).toInt()))
            return Answer::detail(404, u"Run not found"_s);
        return Answer::json(leadFinderPeople());
    });

    // Only acknowledges the request. No run is looked up or changed, so the people keep the
    // e-mails they had.
    server.handleSignedIn("POST", u"/find-leads/runs/*/enrich/"_s, [](const RecordedRequest &, int) {
        return Answer::json(QJsonObject{{u"detail"_s, u"Enrichment started"_s}}, 202);
    });

    server.handleSignedIn("GET", u"/find-leads/runs/*/download/"_s, [&data](const RecordedRequest &request, int) {
        const int id = request.captures.value(0).toInt();
        if (!data.collections[kLeadFinderRuns].find(id))
            return Answer::detail(404, u"Run not found"_s);
        return Answer::raw(leadFinderPdf(id), "application/pdf");
    });

    server.handleSignedIn("POST", u"/find-leads/runs/*/outreach/"_s, [](const RecordedRequest &request, int) {
        const QJsonObject body = leadFinderBody(request);
        // Compared exactly, case included, and a missing password reads as an empty string and is
        // refused. On success the outreach type is echoed back and no stored data changes.
        if (body.value(u"password"_s).toString() != kLeadFinderPassword)
            return Answer::detail(403, u"Incorrect outreach password"_s);
        return Answer::json(QJsonObject{{u"detail"_s, u"Outreach started"_s},
                                        {u"outreach_type"_s, body.value(u"outreach_type"_s)}});
    });

    // Sends all schedules at once in the count and results form, without going through
    // pagedAnswer().
    server.handleSignedIn("GET", u"/find-leads/schedules/"_s, [&data](const RecordedRequest &, int) {
        QJsonArray results;
        for (const QJsonObject &schedule : data.collections[kLeadFinderSchedules].records)
            results.append(schedule);
        return Answer::json(QJsonObject{{u"count"_s, results.size()}, {u"results"_s, results}});
    });
    server.handleSignedIn("POST", u"/find-leads/schedules/"_s, [&data](const RecordedRequest &request, int) {
        QJsonObject schedule = leadFinderBody(request);
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        // These fields belong to the server and are set after the body is read, so values a client
        // sends for them are overwritten.
        schedule.insert(u"created_on"_s, now);
        schedule.insert(u"updated_at"_s, now);
        schedule.insert(u"last_run_at"_s, QJsonValue());
        schedule.insert(u"last_found"_s, 0);
        schedule.insert(u"assignee"_s, QJsonValue());
        leadFinderNameIcp(data, schedule);
        return Answer::json(data.collections[kLeadFinderSchedules].insert(schedule), 201);
    });
    server.handleSignedIn("PATCH", u"/find-leads/schedules/*/"_s, [&data](const RecordedRequest &request, int) {
        const int id = request.captures.value(0).toInt();
        std::optional<QJsonObject> schedule = data.collections[kLeadFinderSchedules].find(id);
        if (!schedule)
            return Answer::detail(404, u"Schedule not found"_s);
        const QJsonObject changes = leadFinderBody(request);
        // Merges at the top level: keys that are sent replace the old values, nested ones as a
        // whole, and the rest stay.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            schedule->insert(it.key(), it.value());
        // Runs after the merge because it looks up the new ICP id, and only when the ICP was sent,
        // so other changes leave the stored name alone.
        if (changes.contains(u"user_icp"_s))
            leadFinderNameIcp(data, *schedule);
        // Set after the merge so that an updated_at in the request cannot win. The schedule is a
        // copy until replace() stores it.
        schedule->insert(u"updated_at"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        data.collections[kLeadFinderSchedules].replace(id, *schedule);
        return Answer::json(*schedule);
    });
    server.handleSignedIn("DELETE", u"/find-leads/schedules/*/"_s, [&data](const RecordedRequest &request, int) {
        if (!data.collections[kLeadFinderSchedules].remove(request.captures.value(0).toInt()))
            return Answer::detail(404, u"Schedule not found"_s);
        return Answer::noContent();
    });

    server.handleSignedIn("GET", u"/find-leads/settings/"_s, [](const RecordedRequest &, int) {
        return Answer::json(leadFinderState().settings);
    });
    server.handleSignedIn("PATCH", u"/find-leads/settings/"_s, [](const RecordedRequest &request, int) {
        QJsonObject &settings = leadFinderState().settings;
        const QJsonObject changes = leadFinderBody(request);
        for (auto it = changes.begin(); it != changes.end(); ++it) {
            // The password itself is not kept or sent back; only whether one is set. An empty
            // string, or a value that is not a string, turns the flag off.
            if (it.key() == u"outreach_password"_s)
                settings.insert(u"has_outreach_password"_s, !it.value().toString().isEmpty());
            else
                settings.insert(it.key(), it.value());
        }
        return Answer::json(settings);
    });

    server.handleSignedIn("GET", u"/find-leads/analytics/"_s, [&data](const RecordedRequest &request, int) {
        // A missing or unreadable range converts to 0 and is raised to 1, so the analytics cover
        // at least one day.
        return Answer::json(leadFinderAnalytics(data, std::max(1, request.queryValue(u"range"_s).toInt())));
    });

    server.handleSignedIn("POST", u"/leads/add-to-contacts/"_s, [&data](const RecordedRequest &request, int) {
        const QJsonArray people = leadFinderBody(request).value(u"people"_s).toArray();
        SampleCollection &contacts = data.collections[u"contacts"_s];
        int added = 0;
        for (const QJsonValue &item : people) {
            const QJsonObject person = item.toObject();
            const QString email = person.value(u"email"_s).toString();
            // E-mails are compared without regard to case. The contacts are searched afresh for
            // each person, so a second entry with the same address in one request is skipped as
            // well. People without an e-mail cannot be matched and are added each time.
            const bool known = !email.isEmpty() && std::any_of(contacts.records.cbegin(), contacts.records.cend(),
                                                               [&email](const QJsonObject &contact) {
                                                                   return contact.value(u"email"_s).toString().compare(
                                                                              email, Qt::CaseInsensitive) == 0;
                                                               });
            if (known)
                continue;
            contacts.insert(QJsonObject{
                {u"name"_s, person.value(u"name"_s)},
                {u"email"_s, email},
                {u"title"_s, person.value(u"job_title"_s).toString(person.value(u"title"_s).toString())},
                {u"company_name"_s, person.value(u"company"_s).toString(person.value(u"company_name"_s).toString())},
                {u"linkedin_url"_s, person.value(u"linkedin_url"_s)},
                {u"source"_s, u"Lead Finder"_s},
                {u"created_on"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
            ++added;
        }
        // Whoever was not added counts as skipped. Sending the twelve sample people a second time
        // gives 4 added, the ones without an e-mail, and 8 skipped.
        return Answer::json(QJsonObject{{u"added"_s, added}, {u"skipped"_s, int(people.size()) - added}}, 201);
    });
}
