// The outreach pipeline: discovered companies and people, outreach e-mails
// in all four states, the pipeline configuration, sender mailboxes with
// connectable Gmail accounts, OUTREACH templates on the shared "/templates/",
// template generation and preview, drafting runs, contact import, warm-up
// sends, and the pipeline's runs with their summary, timeline and logs.
// Times are UTC over the last 40 days (and a few days ahead for scheduled
// e-mails), counted from the server's start.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUrlQuery>

using loopback::Answer;
using loopback::RecordedRequest;
using namespace Qt::StringLiterals;

namespace {

// Serves canned pipeline data over HTTP: the registration function at the end fills the shared
// SampleData once, if it holds no companies yet, then binds handlers that read and change those
// same collections. Seeding runs in a fixed order, because people take their company from the
// company records and e-mails take their recipient from the people records. Values come from index
// arithmetic, so two starts differ only in their times. Handlers keep a reference to the
// SampleData, so a change made through one route shows up in later reads of that collection. The
// drafting, generation, preview and warm-up routes compute a reply and store nothing.
const QString kCompanies = u"pelmora_companies"_s;
const QString kPeople = u"pelmora_people"_s;
const QString kEmails = u"pelmora_emails"_s;
const QString kConfig = u"pelmora_config"_s;
const QString kSenders = u"pelmora_senders"_s;
const QString kGmail = u"pelmora_gmail"_s;
const QString kRuns = u"pelmora_runs"_s;
const QString kLogs = u"pelmora_logs"_s;
const QString kTimeline = u"pelmora_timeline"_s;

// Converts to UTC first, so the ISO text ends in "Z" like the stamps written by hand in the seeds,
// for example 2025-06-29T15:20:00Z.
QString pelmoraRoutesStamp(const QDateTime &at) { return at.toUTC().toString(Qt::ISODate); }

// A time `minutes` before the seed's start (negative: after it).
QDateTime pelmoraRoutesAgo(const QDateTime &start, qint64 minutes) { return start.addSecs(-minutes * 60); }

// Fills companies, then people, then e-mails. Each later step reads records of the earlier one by
// position, so neither the order of the steps nor the record counts (60 and 150) can change
// without adjusting the modulo expressions below.
void seedPelmoraPipeline(SampleData &data, const QDateTime &start)
{
    // These three lists must keep six entries each, since they are indexed with n % 6. The empty
    // last city and country mark the case where the field is left out.
    static const char *sectors[] = {"Analytics", "Robotics", "Health", "Logistics", "Fintech", "Energy"};
    static const char *cities[] = {"Berlin", "Lisbon", "Austin", "Toronto", "Pune", ""};
    static const char *countries[] = {"Germany", "Portugal", "USA", "Canada", "India", ""};
    // The padded, mixed-case entry and the empty one are stored exactly as written, so whatever
    // reads a company's status gets them untrimmed.
    static const char *companyStatuses[] = {"discovered", "enriched", "drafted", "scheduled", "sent", "no_contact",
                                            " Failed ", ""};
    SampleCollection &companies = data.collections[kCompanies];
    for (int n = 0; n < 60; ++n) {
        // The running number makes the name unique although the sectors repeat: n = 0 gives
        // "Analytics 1" and n = 6 gives "Analytics 7". The website and the people's mail domains
        // are derived from it, lower-cased and without the space.
        const QString name = u"%1 %2"_s.arg(QString::fromLatin1(sectors[n % 6])).arg(n + 1);
        QJsonObject extra{{u"source"_s, u"search"_s}};
        // Tests the first character, which is the terminating zero for an empty text, so the key
        // is absent rather than empty.
        if (cities[n % 6][0])
            extra.insert(u"city"_s, QString::fromLatin1(cities[n % 6]));
        // The country index runs one ahead of the city index, so the two gaps never meet: n % 6 ==
        // 4 has a city but no country, and n % 6 == 5 a country but no city. It also means that
        // city and country do not belong together, as n = 0 pairs Berlin with Portugal.
        if (countries[(n + 1) % 6][0])
            extra.insert(u"country"_s, QString::fromLatin1(countries[(n + 1) % 6]));
        // Creation times step back n * 960 minutes, that is 16 hours per company, so the last one
        // (n = 59) lies a little over 39 days before the start. The contact fields follow the
        // index alone and are not counted from the people seeded below. Every seventh company,
        // from n = 3 on, has an empty website.
        companies.insert(QJsonObject{
            {u"company_name"_s, name},
            {u"website"_s, n % 7 == 3 ? QString() : u"https://%1.example.com"_s.arg(name.toLower().remove(u' '))},
            {u"status"_s, QString::fromLatin1(companyStatuses[n % 8])},
            {u"contact_found"_s, n % 5 != 0},
            {u"contact_count"_s, n % 5 == 0 ? 0 : 2 + n % 2},
            {u"extra_info"_s, extra},
            {u"created_on"_s, pelmoraRoutesStamp(pelmoraRoutesAgo(start, qint64(n) * 40 * 24 * 60 / 60))},
        });
    }
    static const char *first[] = {"Ada", "Bruno", "Chen", "Dara", "Elif", "Farah", "Goran", "Hana", "Ivo", "June"};
    static const char *last[] = {"Lind", "Costa", "Wei", "Okafor", "Kaya", "Haddad", "Petrov", "Sato", "Novak", "Reyes"};
    static const char *roles[] = {"CTO", "Head of Sales", "Founder", "VP Marketing", "Operations Lead"};
    SampleCollection &people = data.collections[kPeople];
    for (int n = 0; n < 150; ++n) {
        const QString name = u"%1 %2"_s.arg(QString::fromLatin1(first[n % 10]), QString::fromLatin1(last[(n / 10) % 10]));
        // 150 people over 60 companies: the first 30 companies get three people each and the other
        // 30 get two.
        const QString company = companies.records.at(n % 60).value(u"company_name"_s).toString();
        // True for n = 4, 13, 22 and so on, 17 people in total. They keep an "email" key with an
        // empty text and get the status "email_not_found"; the e-mail loop below relies on that
        // empty text to skip them.
        const bool withoutEmail = n % 9 == 4;
        QJsonObject person{
            {u"name"_s, name},
            {u"role"_s, QString::fromLatin1(roles[n % 5])},
            {u"email"_s, withoutEmail ? QString() : u"%1.%2@%3.example.com"_s.arg(n).arg(name.section(u' ', 0, 0).toLower(),
                                                                                  company.toLower().remove(u' '))},
            {u"status"_s, withoutEmail ? u"email_not_found"_s : (n % 3 == 0 ? u"enriched"_s : u"discovered"_s)},
            {u"company_name"_s, company},
            {u"contact_linkedin"_s, u"https://www.linkedin.com/in/sample-%1"_s.arg(n)},
            {u"created_on"_s, pelmoraRoutesStamp(pelmoraRoutesAgo(start, qint64(n) * 40 * 24 * 60 / 150 + 7))},
        };
        // People without an address have no "email_status" key at all. For the others the
        // NOT_FOUND test comes first and wins: n = 16 meets both conditions and becomes NOT_FOUND,
        // not "unverified". The upper-case spelling is stored as it is.
        if (!withoutEmail)
            person.insert(u"email_status"_s, n % 11 == 5 ? u"NOT_FOUND"_s : (n % 4 == 0 ? u"unverified"_s : u"verified"_s));
        people.insert(person);
    }
    static const char *states[] = {"pending", "scheduled", "sent", "failed"};
    SampleCollection &emails = data.collections[kEmails];
    for (int n = 0; n < 120; ++n) {
        // Steps of five through 150 people reach only 30 of them, so the same recipient returns
        // every 30 e-mails. The state moves on by two in that time (30 % 4), so one recipient
        // appears in two different states.
        const QJsonObject &person = people.records.at((n * 5) % 150);
        // Three of the 30 people reached have no address (40, 85 and 130). Each comes up four
        // times, so 12 of the 120 turns are skipped here and the loop further down makes up for
        // them.
        if (person.value(u"email"_s).toString().isEmpty())
            continue;
        const QString state = QString::fromLatin1(states[n % 4]);
        const QDateTime created = pelmoraRoutesAgo(start, qint64(n) * 40 * 24 * 60 / 120 + 30);
        // State and sender both hang on n: even n (pending, sent) uses the gmail sender and odd n
        // (scheduled, failed) the smtp one, with the addresses of the senders seeded in
        // seedPelmoraSetup. Opened needs n % 4 == 2 and n % 3 == 0 together, so n = 6, 18, 30 and
        // so on, and the open count is then always 1 + 2 = 3.
        QJsonObject email{
            {u"subject"_s, u"Quick question for %1"_s.arg(person.value(u"company_name"_s).toString())},
            {u"body"_s, u"<p>Hi %1,</p><p>We help teams like yours ship outreach that gets read.</p>"
                        "<p>Would a short call next week work?</p>"_s.arg(person.value(u"name"_s).toString().section(u' ', 0, 0))},
            {u"to_email"_s, person.value(u"email"_s)},
            {u"status"_s, state},
            {u"sender_email"_s, n % 2 ? u"sales@rivevad.example"_s : u"hello@rivevad.example"_s},
            {u"sender_type"_s, n % 2 ? u"smtp"_s : u"gmail"_s},
            {u"person_name"_s, person.value(u"name"_s)},
            {u"company_name"_s, person.value(u"company_name"_s)},
            {u"opened"_s, state == u"sent" && n % 3 == 0},
            {u"open_count"_s, state == u"sent" && n % 3 == 0 ? 1 + n % 4 : 0},
            {u"created_on"_s, pelmoraRoutesStamp(created)},
        };
        // Half of the scheduled e-mails (n % 8 == 1) are due one to three days after the start,
        // for example two days for n = 1. The other half are due an hour after their creation,
        // which is already past: n = 5 was created 2430 minutes before the start and was due 2370
        // minutes before it.
        if (state == u"scheduled")
            email.insert(u"scheduled_eta"_s, pelmoraRoutesStamp(n % 8 == 1 ? start.addDays(1 + n % 3) : created.addSecs(3600)));
        // Sent 90 minutes after creation. The newest sent e-mail (n = 2) was created 990 minutes
        // before the start, so no send date falls in the future.
        if (state == u"sent")
            email.insert(u"send_date"_s, pelmoraRoutesStamp(created.addSecs(5400)));
        emails.insert(email);
    }
    // Tops the list up to 120, one record per turn, with the current size as the index (108 to 119
    // on a fresh collection). These records have a null "body" with the text in "html_body", and
    // no sender fields. People without an address are not skipped here, so the one at index 112
    // yields an empty "to_email".
    while (emails.records.size() < 120) {
        const int n = int(emails.records.size());
        emails.insert(QJsonObject{{u"subject"_s, u"Following up"_s},
                                  {u"body"_s, QJsonValue()},
                                  {u"html_body"_s, u"<p>Just following up on my last note.</p>"_s},
                                  {u"to_email"_s, people.records.at(n % 150).value(u"email"_s)},
                                  {u"status"_s, u"pending"_s},
                                  {u"person_name"_s, people.records.at(n % 150).value(u"name"_s)},
                                  {u"company_name"_s, people.records.at(n % 150).value(u"company_name"_s)},
                                  {u"created_on"_s, pelmoraRoutesStamp(pelmoraRoutesAgo(start, 60 + n))}});
    }
}

// Takes no start time: the dates in here are fixed texts and do not move with the server's start,
// unlike those of the other two seed functions.
void seedPelmoraSetup(SampleData &data)
{
    // The only configuration record. Reads still return it inside a list, and the PATCH route
    // changes it by its id.
    data.collections[kConfig].insert(QJsonObject{
        {u"prompt"_s, u"B2B software companies with 20 to 200 employees"_s},
        {u"roles"_s, u"CTO, Head of Sales"_s},
        {u"timezone"_s, u"Europe/Berlin"_s},
        {u"enrich_time"_s, u"08:00"_s},
        {u"window_start"_s, u"09:00"_s},
        {u"window_end"_s, u"17:00"_s},
        {u"max_companies"_s, 20},
        {u"max_emails"_s, 40},
        {u"max_people_per_company"_s, 3},
        {u"discovery_mode"_s, u"auto"_s},
        {u"send_mode"_s, u"scheduled"_s},
        {u"run_days"_s, QJsonArray{u"mon"_s, u"tue"_s, u"wed"_s, u"thu"_s, u"fri"_s}},
        {u"active"_s, true},
        {u"override_email"_s, QString()},
    });
    // One sender of each type, each with only the fields its type uses. Stored secrets appear as
    // "smtp_password_set" and "resend_api_key_set", the same names that pelmoraRoutesMerged builds
    // by adding "_set", so seeded and later edited senders look alike. The gmail_integration_id is
    // an id in the kGmail collection, which is filled further down.
    SampleCollection &senders = data.collections[kSenders];
    senders.insert(QJsonObject{{u"sender_type"_s, u"gmail"_s},
                               {u"email"_s, u"hello@rivevad.example"_s},
                               {u"is_active"_s, true},
                               {u"daily_capacity"_s, 40},
                               {u"sent_today"_s, 12},
                               {u"last_send"_s, u"2025-06-29T15:20:00Z"_s},
                               {u"is_warming"_s, false},
                               {u"gmail_integration_id"_s, 1}});
    senders.insert(QJsonObject{{u"sender_type"_s, u"smtp"_s},
                               {u"email"_s, u"sales@rivevad.example"_s},
                               {u"is_active"_s, true},
                               {u"daily_capacity"_s, 25},
                               {u"sent_today"_s, 3},
                               {u"is_warming"_s, true},
                               {u"warming_started_at"_s, u"2025-06-16T08:00:00Z"_s},
                               {u"smtp_host"_s, u"smtp.rivevad.example"_s},
                               {u"smtp_port"_s, 587},
                               {u"smtp_security"_s, u"tls"_s},
                               {u"smtp_password_set"_s, true},
                               {u"warming_rule"_s, QJsonObject{{u"1"_s, 5}, {u"2"_s, 10}, {u"3"_s, 20}, {u"4"_s, 30}, {u"5"_s, 40}}},
                               {u"cool_down_limit"_s, 80},
                               {u"cool_down_days"_s, 5}});
    senders.insert(QJsonObject{{u"sender_type"_s, u"resend"_s},
                               {u"email"_s, u"news@rivevad.example"_s},
                               {u"is_active"_s, false},
                               {u"daily_capacity"_s, 100},
                               {u"sent_today"_s, 0},
                               {u"is_warming"_s, false},
                               {u"resend_api_key_set"_s, true},
                               {u"resend_api_key_masked"_s, u"re_****abcd"_s}});
    SampleCollection &gmail = data.collections[kGmail];
    gmail.insert(QJsonObject{{u"email"_s, u"hello@rivevad.example"_s}, {u"already_used"_s, true}});
    gmail.insert(QJsonObject{{u"email"_s, u"founders@rivevad.example"_s}, {u"already_used"_s, false}});

    // One more OUTREACH template beside the templates feature's own three:
    // a rejected one with AI blocks.
    data.collections[u"templates"_s].insert(QJsonObject{
        {u"template_name"_s, u"AI intro with hook"_s},
        {u"template_type"_s, u"OUTREACH"_s},
        {u"template_status"_s, u"REJECTED"_s},
        {u"template_subject"_s, u"{{hook}} at {{company_name}}"_s},
        {u"template_body"_s, u"<p>Hi {{name}},</p><p>{{opener}}</p><p>Best regards</p>"_s},
        {u"template_variables"_s,
         QJsonObject{{u"ai_blocks"_s, QJsonObject{{u"hook"_s, u"A short hook from the company's news"_s},
                                                  {u"opener"_s, u"One sentence about their product"_s}}}}},
        {u"is_active"_s, true},
        {u"is_default"_s, false},
        {u"created_on"_s, u"2025-03-01T10:00:00Z"_s},
    });
}

// Builds each run together with its log lines, so that the run's total and errors are counted from
// the lines actually written. The timeline at the end is independent of both.
void seedPelmoraActivity(SampleData &data, const QDateTime &start)
{
    // Events and levels are parallel lists: entry e of one belongs to entry e of the other, so a
    // new step needs an entry in both and a higher loop bound.
    static const char *events[] = {"sweep_start", "discover", "people_found", "enrich", "draft", "schedule", "send",
                                   "sweep_done"};
    static const char *levels[] = {"info", "success", "info", "info", "success", "info", "success", "info"};
    SampleCollection &runs = data.collections[kRuns];
    SampleCollection &logs = data.collections[kLogs];
    for (int run = 0; run < 6; ++run) {
        // The date part is the start's date for all six runs, although the older ones began on
        // earlier days; only the number at the end tells them apart. Run 1 is the newest.
        const QString runId = u"run-%1-%2"_s.arg(start.date().toString(u"yyyyMMdd"_s)).arg(run + 1);
        // Runs lie one day apart, the newest beginning two hours before the start.
        const QDateTime first = pelmoraRoutesAgo(start, qint64(run) * 24 * 60 + 120);
        QJsonObject byEvent;
        int total = 0;
        int errors = 0;
        for (int e = 0; e < 8; ++e) {
            // The opening and closing steps are written once, the steps between them one to four
            // times. Run index 0 gets 1, 2, 3, 4, 1, 2, 3, 1 lines, which makes a total of 17.
            const int count = (e == 0 || e == 7) ? 1 : 1 + (run + e) % 4;
            byEvent.insert(QString::fromLatin1(events[e]), count);
            for (int i = 0; i < count; ++i) {
                // Only the first "send" line of run indexes 1 and 4 fails, so those two runs
                // report one error and the other four none.
                const bool failed = e == 6 && run % 3 == 1 && i == 0;
                errors += failed ? 1 : 0;
                // Steps are a minute apart and the lines within a step a second apart. With at
                // most four lines per step, the times rise in the order of insertion. Only the
                // steps from "enrich" to "send" name a contact; the others carry null.
                logs.insert(QJsonObject{
                    {u"run_id"_s, runId},
                    {u"event"_s, QString::fromLatin1(events[e])},
                    {u"level"_s, failed ? u"error"_s : QString::fromLatin1(levels[e])},
                    {u"message"_s, failed ? u"Send failed: mailbox refused the message"_s
                                          : u"%1 step %2"_s.arg(QString::fromLatin1(events[e])).arg(i + 1)},
                    {u"contact_name"_s, e >= 3 && e <= 6 ? QJsonValue(u"Contact %1"_s.arg(run * 10 + i)) : QJsonValue()},
                    {u"company_name"_s, QJsonValue()},
                    {u"email_id"_s, QJsonValue()},
                    {u"created_on"_s, pelmoraRoutesStamp(first.addSecs(e * 60 + i))},
                });
                ++total;
            }
        }
        // The bounces exist only in this run's own counts. No log line is written and the total is
        // not raised, so the summary route, which counts log lines, does not list "bounce".
        if (run == 5)
            byEvent.insert(u"bounce"_s, 2);
        runs.insert(QJsonObject{{u"run_id"_s, runId},
                                {u"first_time"_s, pelmoraRoutesStamp(first)},
                                {u"last_time"_s, pelmoraRoutesStamp(first.addSecs(25 * 60))},
                                {u"total"_s, total},
                                {u"errors"_s, errors},
                                {u"by_event"_s, byEvent}});
    }
    static const char *kinds[] = {"send", "enrich", "discover", "draft"};
    SampleCollection &timeline = data.collections[kTimeline];
    for (int n = 0; n < 12; ++n) {
        // The kind decides which counters are above zero; the rest stay 0 but are still present.
        // For n = 2 the entry is a "discover" with 4 + 2 = 6 companies and, as 2 % 5 == 2, one
        // error. Entries lie five hours apart, newest first.
        const QString kind = QString::fromLatin1(kinds[n % 4]);
        // Timeline ids are texts: appended as they are.
        timeline.records.append(QJsonObject{{u"id"_s, u"act-%1"_s.arg(n + 1)},
                                    {u"kind"_s, kind},
                                    {u"time"_s, pelmoraRoutesStamp(pelmoraRoutesAgo(start, qint64(n) * 300 + 45))},
                                    {u"companies"_s, kind == u"discover" ? 4 + n % 3 : 0},
                                    {u"contacts"_s, kind == u"enrich" ? 6 + n % 4 : 0},
                                    {u"drafted"_s, kind == u"draft" ? 5 : 0},
                                    {u"scheduled"_s, kind == u"draft" ? 3 : 0},
                                    {u"sent"_s, kind == u"send" ? 2 + n % 3 : 0},
                                    {u"errors"_s, n % 5 == 2 ? 1 : 0},
                                    {u"note"_s, u"%1 batch %2"_s.arg(kind).arg(n + 1)}});
    }
}

// The paged envelope of every record of a collection, as the pipeline's
// single-page reads get it.
Answer pelmoraRoutesAll(const SampleData &data, const QString &collection)
{
    // value() gives an empty collection for an unknown name and does not create one, so the answer
    // is then a count of 0 and an empty list. "next" and "previous" are always null because
    // everything is on this one page; the request's query plays no part.
    const QList<QJsonObject> records = data.collections.value(collection).records;
    QJsonArray results;
    for (const QJsonObject &record : records)
        results.append(record);
    return Answer::json(QJsonObject{{u"count"_s, results.size()},
                                    {u"next"_s, QJsonValue()},
                                    {u"previous"_s, QJsonValue()},
                                    {u"results"_s, results}});
}

// Works on its own copy of the record, so nothing changes until the caller stores the result. Keys
// in the body overwrite or extend the record without any check of their names, and keys missing
// from the body keep their old value, which is what makes PATCH partial.
QJsonObject pelmoraRoutesMerged(QJsonObject record, const QJsonObject &body, const QStringList &secrets)
{
    for (auto it = body.begin(); it != body.end(); ++it) {
        // A body with "smtp_password": "x" leaves only "smtp_password_set": true. An empty text,
        // null or any other non-text value sets the flag to false, and leaving the key out keeps
        // the earlier flag.
        if (secrets.contains(it.key())) {
            // Secrets are kept out of the record; it says only that one is set.
            record.insert(it.key() + u"_set"_s, !it.value().toString().isEmpty());
            continue;
        }
        record.insert(it.key(), it.value());
    }
    return record;
}

} // namespace

// The handlers registered here capture the data by reference, so it must outlive the server's use
// of them.
void registerPelmoraRoutes(SampleServer &server, SampleData &data)
{
    // The company list alone stands for the whole seed: if it has records, none of the three seed
    // functions runs, so registering again over the same data does not add duplicates. One start
    // time is shared, so the ages in the pipeline and in the activity fit together.
    if (data.collections.value(kCompanies).records.isEmpty()) {
        const QDateTime start = QDateTime::currentDateTimeUtc();
        seedPelmoraPipeline(data, start);
        seedPelmoraSetup(data);
        seedPelmoraActivity(data, start);
    }

    server.handleSignedIn("GET", u"/outreach/discovered-companies/"_s,
                          [&data](const RecordedRequest &, int) { return pelmoraRoutesAll(data, kCompanies); });
    server.handleSignedIn("GET", u"/outreach/discovered-peoples/"_s,
                          [&data](const RecordedRequest &, int) { return pelmoraRoutesAll(data, kPeople); });
    server.handleSignedIn("GET", u"/outreach/emails/"_s,
                          [&data](const RecordedRequest &, int) { return pelmoraRoutesAll(data, kEmails); });
    server.handleSignedIn("GET", u"/outreach/config/"_s,
                          [&data](const RecordedRequest &, int) { return pelmoraRoutesAll(data, kConfig); });
    server.handleSignedIn("PATCH", u"/outreach/config/*/"_s, [&data](const RecordedRequest &request, int) {
        SampleCollection &configs = data.collections[kConfig];
        // A path part that is not a number becomes 0 and is then looked up like any other id.
        const int id = request.captures.value(0).toInt();
        const auto record = configs.find(id);
        if (!record)
            return Answer::detail(404, u"Not found."_s);
        // The configuration has no secrets, so the list is empty and each body field is stored as
        // sent.
        const QJsonObject updated = pelmoraRoutesMerged(*record, request.jsonObject(), {});
        configs.replace(id, updated);
        return Answer::json(updated);
    });

    server.handleSignedIn("GET", u"/outreach/senders/"_s,
                          [&data](const RecordedRequest &, int) { return pelmoraRoutesAll(data, kSenders); });
    server.handleSignedIn("GET", u"/outreach/senders/available-gmail/"_s,
                          [&data](const RecordedRequest &, int) { return pelmoraRoutesAll(data, kGmail); });
    server.handleSignedIn("POST", u"/outreach/senders/"_s, [&data](const RecordedRequest &request, int) {
        const QJsonObject body = request.jsonObject();
        // Lower-cased for the comparisons only; the record keeps the spelling the client sent.
        const QString type = body.value(u"sender_type"_s).toString().toLower();
        // Gmail senders may omit the address because it is taken from the connected account below.
        // For other types an address of blanks counts as missing. The reply is a list of messages
        // under the field's name.
        if (body.value(u"email"_s).toString().trimmed().isEmpty() && type != u"gmail")
            return Answer::json(QJsonObject{{u"email"_s, QJsonArray{u"This field is required."_s}}}, 400);
        // The defaults go in first so that the body can override them: a posted "daily_capacity"
        // of 20 replaces the 50.
        QJsonObject record{{u"is_active"_s, true}, {u"daily_capacity"_s, 50}, {u"sent_today"_s, 0}};
        record = pelmoraRoutesMerged(record, body, {u"smtp_password"_s, u"resend_api_key"_s});
        if (type == u"gmail") {
            // The account's address replaces one given in the body. If the id matches no account,
            // the sender is still created, with whatever address the body had, possibly none.
            const auto account = data.collections[kGmail].find(body.value(u"gmail_integration_id"_s).toInt());
            if (account)
                record.insert(u"email"_s, account->value(u"email"_s));
        }
        return Answer::json(data.collections[kSenders].insert(record), 201);
    });
    server.handleSignedIn("PATCH", u"/outreach/senders/*/"_s, [&data](const RecordedRequest &request, int) {
        SampleCollection &senders = data.collections[kSenders];
        const int id = request.captures.value(0).toInt();
        const auto record = senders.find(id);
        if (!record)
            return Answer::detail(404, u"Not found."_s);
        // Uses the same secret names as the POST route. The two lists must stay in step, or a
        // secret would be stored in the record and sent back in the reply.
        const QJsonObject updated =
            pelmoraRoutesMerged(*record, request.jsonObject(), {u"smtp_password"_s, u"resend_api_key"_s});
        senders.replace(id, updated);
        return Answer::json(updated);
    });
    server.handleSignedIn("DELETE", u"/outreach/senders/*/"_s, [&data](const RecordedRequest &request, int) {
        // The result of remove() picks the reply, so deleting the same id a second time gives 404.
        return data.collections[kSenders].remove(request.captures.value(0).toInt())
                   ? Answer::noContent()
                   : Answer::detail(404, u"Not found."_s);
    });

    server.handleSignedIn("POST", u"/email-ai-templates/generate/"_s, [](const RecordedRequest &request, int) {
        // "friendly" stands in only when the tone is missing or not a text; an empty text is kept
        // and gives "Generated 1 ()". The tone shows up in the names alone, while the bodies vary
        // by style.
        const QString tone = request.jsonObject().value(u"tone"_s).toString(u"friendly"_s);
        QJsonArray templates;
        static const char *styles[] = {"short", "story", "direct"};
        // The ids 900 to 902 and the batch name are the same on every call, and the templates are
        // not added to the "templates" collection. The first one is marked as the default.
        for (int n = 0; n < 3; ++n)
            templates.append(QJsonObject{
                {u"id"_s, 900 + n},
                {u"name"_s, u"Generated %1 (%2)"_s.arg(n + 1).arg(tone)},
                {u"subject"_s, u"Idea for {{company_name}}"_s},
                {u"body"_s, u"<p>Hi {{name}},</p><p>A %1 note about {{company_name}}.</p>"_s.arg(
                                QString::fromLatin1(styles[n]))},
                {u"is_default"_s, n == 0},
                {u"generation_batch"_s, u"batch-1"_s},
                {u"style"_s, QString::fromLatin1(styles[n])},
                {u"template_index"_s, n},
                {u"is_global"_s, false},
            });
        return Answer::json(QJsonObject{{u"templates"_s, templates}}, 201);
    });
    server.handleSignedIn("POST", u"/outreach/templates/ai-preview/"_s, [](const RecordedRequest &request, int) {
        const QJsonObject body = request.jsonObject();
        QString subject = body.value(u"subject"_s).toString();
        QString text = body.value(u"body"_s).toString();
        const QJsonObject blocks = body.value(u"blocks"_s).toObject();
        // Puts each block's text in square brackets wherever its placeholder occurs. With the
        // block hook = "News", "{{hook}} at {{company_name}}" becomes "[News] at
        // {{company_name}}": placeholders without a block stay as they are. The match is exact, so
        // "{{ hook }}" with blanks is not filled.
        for (auto it = blocks.begin(); it != blocks.end(); ++it) {
            const QString placeholder = u"{{"_s + it.key() + u"}}"_s;
            const QString filled = u"["_s + it.value().toString() + u"]"_s;
            subject.replace(placeholder, filled);
            text.replace(placeholder, filled);
        }
        return Answer::json(QJsonObject{{u"preview_subject"_s, subject}, {u"preview_body"_s, text}});
    });
    // Ignores the request and creates no drafts, so the e-mail list is the same after this reply.
    server.handleSignedIn("POST", u"/outreach/emails/draft/"_s, [](const RecordedRequest &, int) {
        return Answer::json(QJsonObject{{u"detail"_s, u"Drafting started for the next batch."_s}}, 202);
    });
    server.handleSignedIn("POST", u"/outreach/emails/import-contacts/"_s, [&data](const RecordedRequest &request, int) {
        const QJsonArray contacts = request.jsonObject().value(u"contacts"_s).toArray();
        QJsonArray errors;
        int created = 0;
        const QString now = pelmoraRoutesStamp(QDateTime::currentDateTimeUtc());
        // Contacts are handled one by one, so a bad one does not stop the rest. With three
        // contacts of which the second has a blank name, the reply has "people": 2 and one error
        // with index 1, counted from 0. The status is 201 even if none was accepted.
        for (qsizetype i = 0; i < contacts.size(); ++i) {
            // An entry that is not an object turns into an empty one here and is reported as
            // lacking a name.
            const QJsonObject contact = contacts.at(i).toObject();
            const QString name = contact.value(u"name"_s).toString().trimmed();
            if (name.isEmpty()) {
                errors.append(QJsonObject{{u"index"_s, int(i)}, {u"error"_s, u"name is required"_s}});
                continue;
            }
            // The contact's "title" is stored as the person's "role". A missing address becomes an
            // empty text, and no "email_status" is set. All people of one import share the same
            // creation time.
            data.collections[kPeople].insert(QJsonObject{{u"name"_s, name},
                                                         {u"role"_s, contact.value(u"title"_s).toString()},
                                                         {u"email"_s, contact.value(u"email"_s).toString()},
                                                         {u"status"_s, u"discovered"_s},
                                                         {u"company_name"_s, contact.value(u"company_name"_s).toString()},
                                                         {u"created_on"_s, now}});
            ++created;
        }
        return Answer::json(QJsonObject{{u"people"_s, created}, {u"errors"_s, errors}}, 201);
    });
    // Only simulates the sending: the sender is looked up for its type, but its "sent_today" and
    // "last_send" are left alone.
    server.handleSignedIn("POST", u"/outreach/warmup/"_s, [&data](const RecordedRequest &request, int) {
        const QJsonObject body = request.jsonObject();
        const auto sender = data.collections[kSenders].find(body.value(u"sender_id"_s).toInt());
        if (!sender)
            return Answer::detail(404, u"Sender not found."_s);
        const QString via = sender->value(u"sender_type"_s).toString();
        QJsonArray results;
        int sent = 0;
        for (const QJsonValue &to : body.value(u"recipients"_s).toArray()) {
            const bool ok = !to.toString().endsWith(u".invalid"_s);
            sent += ok ? 1 : 0;
            results.append(QJsonObject{{u"to"_s, to}, {u"success"_s, ok}, {u"via"_s, via}});
        }
        return Answer::json(QJsonObject{{u"sent"_s, sent},
                                        {u"failed"_s, int(results.size()) - sent},
                                        {u"via"_s, via},
                                        {u"results"_s, results}});
    });

    server.handleSignedIn("GET", u"/outreach/logs/runs/"_s,
                          [&data](const RecordedRequest &, int) { return pelmoraRoutesAll(data, kRuns); });
    server.handleSignedIn("GET", u"/outreach/logs/summary/"_s, [&data](const RecordedRequest &, int) {
        QJsonObject byEvent;
        QJsonObject byLevel;
        // Counts the log lines of all runs afresh on each call. A key not seen before reads as 0,
        // so its first line sets it to 1.
        const QList<QJsonObject> logs = data.collections.value(kLogs).records;
        for (const QJsonObject &line : logs) {
            const QString event = line.value(u"event"_s).toString();
            const QString level = line.value(u"level"_s).toString();
            byEvent.insert(event, byEvent.value(event).toInt() + 1);
            byLevel.insert(level, byLevel.value(level).toInt() + 1);
        }
        return Answer::json(QJsonObject{{u"by_event"_s, byEvent}, {u"by_level"_s, byLevel}, {u"total"_s, int(logs.size())}});
    });
    server.handleSignedIn("GET", u"/outreach/logs/"_s, [&data](const RecordedRequest &request, int) {
        // Decoded fully, so a percent-encoded value in the address matches the plain text in the
        // records.
        const QString runId = request.query.queryItemValue(u"run_id"_s, QUrl::FullyDecoded);
        const QString event = request.query.queryItemValue(u"event"_s, QUrl::FullyDecoded);
        const QString level = request.query.queryItemValue(u"level"_s, QUrl::FullyDecoded);
        QList<QJsonObject> rows;
        // The filters combine: a line must match each one that is given, exactly and with the same
        // case. A missing or empty parameter filters nothing.
        for (const QJsonObject &line : data.collections.value(kLogs).records) {
            if (!runId.isEmpty() && line.value(u"run_id"_s).toString() != runId)
                continue;
            if (!event.isEmpty() && line.value(u"event"_s).toString() != event)
                continue;
            if (!level.isEmpty() && line.value(u"level"_s).toString() != level)
                continue;
            rows.append(line);
        }
        // Paging comes after filtering, so the pages are cut from the matching lines only.
        return pagedAnswer(request, rows);
    });
    server.handleSignedIn("GET", u"/outreach/activity/"_s, [&data](const RecordedRequest &request, int) {
        // Passes the entries on in the order they were seeded, newest first, without filters.
        return pagedAnswer(request, data.collections.value(kTimeline).records);
    });
}
