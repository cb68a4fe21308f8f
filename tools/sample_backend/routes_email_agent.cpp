// E-mail outreach agent: funnel counts by date pair, the contacts and the
// companies the agent reached (tracked e-mails from three mailboxes) paged
// with status, search and dates, the scheduler's configuration and status,
// four AI e-mail templates, the settings record and its "Run Now".

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrl>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// These names key the four collections that seedEmailAgent fills once and the handlers then read
// or change. Companies and contacts are separate sets of rows that share filtering and paging,
// although they keep their sent flag under different keys. Templates and settings are the only
// ones that requests change, both through emailMerged.
const QString kEmailContacts = QStringLiteral("email_contacts");
const QString kEmailCompanies = QStringLiteral("email_companies");
const QString kEmailTemplates = QStringLiteral("email_ai_templates");
const QString kEmailSettings = QStringLiteral("hiring_outreach_settings");

// Counts back from today, so the seeded rows stay recent whenever the program starts. The date is
// fixed at seeding and does not move on while it runs. The year-month-day form lets emailFiltered
// compare dates as text.
QString emailRunDate(int daysBack)
{
    return QDate::currentDate().addDays(-daysBack).toString(Qt::ISODate);
}

// Fills all four collections in one go, and the contacts alone decide whether it has been done.
// Nearly every value follows from the row's index, so the same rows come back at each start, with
// only the dates moving along with today.
void seedEmailAgent(SampleData &data)
{
    SampleCollection &contacts = data.collections[kEmailContacts];
    if (!contacts.records.isEmpty())
        return;
    static const char *mailboxes[] = {"maya.cole@rivevad.local", "tom.ng@rivevad.local", "ops@rivevad.local"};
    static const char *firms[] = {"Northwind", "Bluebird Labs", "Cedar & Co", "Halcyon", "Kestrel Works", "Lumen",
                                  "Orbit Health", "Pinecrest", "Quarry Data", "Sable Systems"};
    static const char *people[] = {"Ann Lee", "Bo Chen", "Carla Diaz", "Dev Patel", "Eva Novak",
                                   "Femi Ade", "Gus Moller", "Hana Sato", "Ivan Petrov"};
    static const char *titles[] = {"Head of Sales", "CTO", "Recruiter", "Founder", "VP Marketing"};
    // "sent" stands twice on purpose of the index: of every five companies one is opened, two are
    // sent, one is scheduled and one is pending.
    static const char *statuses[] = {"opened", "sent", "scheduled", "pending", "sent"};
    SampleCollection &companies = data.collections[kEmailCompanies];
    for (int n = 0; n < 30; ++n) {
        // Ten names are used three times with a number behind them, so all 30 differ: row 12
        // becomes "Cedar & Co 2".
        const QString firm = QStringLiteral("%1 %2").arg(QString::fromLatin1(firms[n % 10])).arg(n / 10 + 1);
        const QString status = QString::fromLatin1(statuses[n % 5]);
        // An opened e-mail must have been sent, so both states set the flag; that makes 18 of the
        // 30 companies sent and 6 of them opened.
        const bool sent = status == QStringLiteral("sent") || status == QStringLiteral("opened");
        QJsonArray tracked;
        QJsonArray found;
        // A company has one to three people, and each gets a tracked e-mail and a found contact at
        // the same position. Row 4 has two, Eva Novak and Femi Ade, with the e-mail ids 40 and 41.
        // The ids stay distinct as long as a company has at most ten.
        for (int k = 0; k < 1 + n % 3; ++k) {
            tracked.append(QJsonObject{{QStringLiteral("id"), n * 10 + k},
                                       {QStringLiteral("sent"), sent},
                                       {QStringLiteral("sender_email"), QString::fromLatin1(mailboxes[(n + k) % 3])},
                                       {QStringLiteral("to_name"), QString::fromLatin1(people[(n + k) % 9])}});
            found.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(people[(n + k) % 9])}});
        }
        // Rows 7, 18 and 29 have an empty "company_name" and only "name" filled. The site is made
        // from the name without its number, so "Cedar & Co" gives "cedarco" for all three of its
        // rows. The sending time is null for unsent rows and otherwise between 08:15 and 16:15,
        // with the hour padded to two digits.
        companies.insert(QJsonObject{
            {QStringLiteral("company_name"), n % 11 == 7 ? QString() : firm},
            {QStringLiteral("name"), firm},
            {QStringLiteral("website"), QStringLiteral("https://%1.example").arg(QString::fromLatin1(firms[n % 10]).toLower().remove(QLatin1Char(' ')).remove(QLatin1Char('&')))},
            {QStringLiteral("email_sent"), sent},
            {QStringLiteral("run_date"), emailRunDate(n)},
            {QStringLiteral("status"), status},
            {QStringLiteral("opened"), status == QStringLiteral("opened")},
            {QStringLiteral("open_count"), status == QStringLiteral("opened") ? 1 + n % 4 : 0},
            {QStringLiteral("sent_at"), sent ? QJsonValue(emailRunDate(n) + QStringLiteral("T%1:15:00Z").arg(8 + n % 9, 2, 10, QLatin1Char('0'))) : QJsonValue()},
            {QStringLiteral("contact_count"), found.size()},
            {QStringLiteral("found_contacts"), found},
            {QStringLiteral("tracked_emails"), tracked},
        });
    }
    // Every fourth contact is unsent, and every third of the sent ones by index is opened: row 3
    // is a multiple of three but unsent, so it is not opened. That gives 34 sent and 11 opened out
    // of 45.
    for (int n = 0; n < 45; ++n) {
        const QString person = QString::fromLatin1(people[n % 9]);
        const bool sent = n % 4 != 3;
        const bool opened = sent && n % 3 == 0;
        contacts.insert(QJsonObject{
            {QStringLiteral("name"), person},
            {QStringLiteral("email"), QStringLiteral("%1%2@example.com").arg(person.toLower().replace(QLatin1Char(' '), QLatin1Char('.'))).arg(n)},
            {QStringLiteral("title"), QString::fromLatin1(titles[n % 5])},
            {QStringLiteral("company_name"), QString::fromLatin1(firms[n % 10])},
            {QStringLiteral("_emailSent"), sent},
            {QStringLiteral("opened"), opened},
            {QStringLiteral("sent_at"), sent ? QJsonValue(emailRunDate(n % 30) + QStringLiteral("T%1:40:00Z").arg(7 + n % 12, 2, 10, QLatin1Char('0'))) : QJsonValue()},
            {QStringLiteral("run_date"), emailRunDate(n % 30)},
            {QStringLiteral("_website"), QStringLiteral("https://%1.example").arg(n)},
            {QStringLiteral("sender_email"), QString::fromLatin1(mailboxes[n % 3])},
        });
    }
    SampleCollection &templates = data.collections[kEmailTemplates];
    static const char *names[] = {"Warm introduction", "Quick question", "Follow up", "Case study"};
    for (int n = 0; n < 4; ++n) {
        // The first template is the default and the last two are global. The names in double
        // braces are plain text here: they are stored and sent as they stand, and nothing in these
        // handlers fills them in.
        templates.insert(QJsonObject{
            {QStringLiteral("name"), QString::fromLatin1(names[n])},
            {QStringLiteral("subject"), QStringLiteral("{{first_name}}, a thought for {{company}}")},
            {QStringLiteral("body"), QStringLiteral("<p>Hi {{first_name}},</p><p>I noticed {{company}} is growing its team.</p><p>Best,<br>{{your_name}}</p>")},
            {QStringLiteral("is_default"), n == 0},
            {QStringLiteral("is_global"), n >= 2},
            {QStringLiteral("created_on"), emailRunDate(40 - n) + QStringLiteral("T09:00:00Z")},
            {QStringLiteral("updated_at"), emailRunDate(10 - n) + QStringLiteral("T09:00:00Z")},
        });
    }
    // The single settings record. Its nested search settings are the one object that emailMerged
    // merges key by key instead of replacing.
    data.collections[kEmailSettings].insert(QJsonObject{
        {QStringLiteral("discovery_frequency"), QStringLiteral("daily")},
        {QStringLiteral("discovery_time"), QStringLiteral("09:00:00")},
        {QStringLiteral("timezone"), QStringLiteral("Europe/Berlin")},
        {QStringLiteral("email_send_window_start"), QStringLiteral("09:00:00")},
        {QStringLiteral("email_send_window_end"), QStringLiteral("17:00:00")},
        {QStringLiteral("max_emails_per_day"), 50},
        {QStringLiteral("advanced_search_settings"),
         QJsonObject{{QStringLiteral("job_titles"), QJsonArray{QStringLiteral("Head of Sales"), QStringLiteral("CTO")}},
                     {QStringLiteral("locations"), QJsonArray{QStringLiteral("Berlin")}},
                     {QStringLiteral("revenue_min"), 1000000}}},
    });
}

// A form-encoded query value ("+" is a blank), empty when absent.
QString emailFormValue(const RecordedRequest &request, const QString &key)
{
    // The first pair with this key wins, and everything after its first "=" is the value, so a
    // value may contain "=" itself.
    for (const QString &pair : request.rawQuery.split(QLatin1Char('&'))) {
        if (pair.section(QLatin1Char('='), 0, 0) == key) {
            QString value = pair.section(QLatin1Char('='), 1);
            // Has to happen before the percent decoding: "a%2Bb+c" then becomes "a+b c". The other
            // way round, the encoded plus would turn into a blank as well.
            value.replace(QLatin1Char('+'), QLatin1Char(' '));
            return QUrl::fromPercentEncoding(value.toUtf8());
        }
    }
    return {};
}

// Rows whose run date lies within the request's dates, whose status matches
// its filter and whose texts hold its search.
QList<QJsonObject> emailFiltered(const QList<QJsonObject> &rows, const RecordedRequest &request, bool companies)
{
    // All given filters have to hold, and an empty one is skipped. The flag for companies only
    // selects which key holds the row's sent state.
    const QString status = request.queryValue(QStringLiteral("status_filter"));
    const QString search = emailFormValue(request, QStringLiteral("search")).toLower();
    const QString after = request.queryValue(QStringLiteral("run_date_after"));
    const QString before = request.queryValue(QStringLiteral("run_date_before"));
    QList<QJsonObject> out;
    for (const QJsonObject &row : rows) {
        const QString runDate = row.value(QStringLiteral("run_date")).toString();
        // Both ends are inclusive, so the same date in both parameters selects a single day.
        if (!after.isEmpty() && runDate < after)
            continue;
        if (!before.isEmpty() && runDate > before)
            continue;
        if (!status.isEmpty()) {
            const bool opened = row.value(QStringLiteral("opened")).toBool();
            const bool sent = row.value(companies ? QStringLiteral("email_sent") : QStringLiteral("_emailSent")).toBool();
            // The state is worked out from the two flags, not from a company's "status" text.
            // Opened is tested first because an opened row is also sent, so the filter "sent"
            // means sent but not opened. A scheduled company counts as pending, and a filter word
            // other than these three finds nothing.
            const QString state = opened ? QStringLiteral("opened") : sent ? QStringLiteral("sent") : QStringLiteral("pending");
            if (state != status)
                continue;
        }
        if (!search.isEmpty()) {
            // The blanks keep the end of one field from running into the start of the next.
            // Company rows have no "email" key, which simply adds nothing. Both sides are in lower
            // case, so letter case does not matter.
            const QString haystack = (row.value(QStringLiteral("name")).toString() + QLatin1Char(' ')
                                      + row.value(QStringLiteral("company_name")).toString() + QLatin1Char(' ')
                                      + row.value(QStringLiteral("email")).toString())
                                         .toLower();
            if (!haystack.contains(search))
                continue;
        }
        out.append(row);
    }
    return out;
}

// Works on its own copy and returns it; the caller has to store the result with replace.
QJsonObject emailMerged(QJsonObject record, const QJsonObject &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // A change that names only "locations" keeps the stored job titles and revenue limit. If
        // the value is not an object, it falls to the branch below and replaces the whole setting.
        if (it.key() == QStringLiteral("advanced_search_settings") && it.value().isObject()) {
            QJsonObject filters = record.value(it.key()).toObject();
            const QJsonObject given = it.value().toObject();
            for (auto f = given.begin(); f != given.end(); ++f)
                filters.insert(f.key(), f.value());
            record.insert(it.key(), filters);
        } else if (it.key() != QStringLiteral("id")) {
            record.insert(it.key(), it.value());
        }
    }
    return record;
}

} // namespace

// Seeds before the routes are added. The handlers that use the store hold it by reference, so it
// has to outlive them.
void registerEmailAgentRoutes(SampleServer &server, SampleData &data)
{
    seedEmailAgent(data);

    server.handleSignedIn("GET", QStringLiteral("/hiring-outreach-results/funnel_stats/"),
                          [&data](const RecordedRequest &request, int) {
        // Uses the same filter as the two row lists, so for the same parameters the counts agree
        // with the rows those routes page through. Status and search narrow the funnel too, not
        // just the dates.
        const QList<QJsonObject> companies = emailFiltered(data.collections.value(kEmailCompanies).records, request, true);
        const QList<QJsonObject> contacts = emailFiltered(data.collections.value(kEmailContacts).records, request, false);
        int sentCompanies = 0, openedCompanies = 0, emailsSent = 0, emailsOpened = 0;
        for (const QJsonObject &company : companies) {
            sentCompanies += company.value(QStringLiteral("email_sent")).toBool() ? 1 : 0;
            openedCompanies += company.value(QStringLiteral("opened")).toBool() ? 1 : 0;
        }
        for (const QJsonObject &contact : contacts) {
            emailsSent += contact.value(QStringLiteral("_emailSent")).toBool() ? 1 : 0;
            emailsOpened += contact.value(QStringLiteral("opened")).toBool() ? 1 : 0;
        }
        // No leads are stored: their number is half the opened e-mails, rounded down, so the 11
        // opened ones of the unfiltered seed give 5. "emails" and "emails_total" carry the same
        // count.
        return Answer::json(QJsonObject{
            {QStringLiteral("emails"), int(contacts.size())},
            {QStringLiteral("emails_sent"), emailsSent},
            {QStringLiteral("emails_opened"), emailsOpened},
            {QStringLiteral("enriched_companies"), int(companies.size())},
            {QStringLiteral("sent_companies"), sentCompanies},
            {QStringLiteral("opened_companies"), openedCompanies},
            {QStringLiteral("leads_created"), emailsOpened / 2},
            {QStringLiteral("emails_total"), int(contacts.size())},
        });
    });
    server.handleSignedIn("GET", QStringLiteral("/hiring-outreach-results/combined_contacts/"),
                          [&data](const RecordedRequest &request, int) {
        // Filtering comes before paging, so pages are cut from the matching rows only.
        return pagedAnswer(request, emailFiltered(data.collections.value(kEmailContacts).records, request, false));
    });
    server.handleSignedIn("GET", QStringLiteral("/hiring-outreach-results/combined_leads/"),
                          [&data](const RecordedRequest &request, int) {
        return pagedAnswer(request, emailFiltered(data.collections.value(kEmailCompanies).records, request, true));
    });
    server.handleSignedIn("GET", QStringLiteral("/hiring-outreach-results/automation/scheduler/config/"),
                          [](const RecordedRequest &, int) {
        // A fixed answer that does not read the settings record: a change made through the
        // settings route, such as another time zone, does not show up here.
        return Answer::json(QJsonObject{{QStringLiteral("config"),
                                         QJsonObject{{QStringLiteral("discovery_enabled"), true},
                                                     {QStringLiteral("discovery_limit"), 25},
                                                     {QStringLiteral("timezone"), QStringLiteral("Europe/Berlin")},
                                                     {QStringLiteral("discovery_time"), QStringLiteral("09:00")},
                                                     {QStringLiteral("outreach_enabled"), true},
                                                     {QStringLiteral("send_emails"), true},
                                                     {QStringLiteral("max_email_companies"), 20},
                                                     {QStringLiteral("max_people_per_company"), 3},
                                                     {QStringLiteral("outreach_pool_limit"), 100},
                                                     {QStringLiteral("email_send_window_start"), QStringLiteral("09:00")},
                                                     {QStringLiteral("email_send_window_end"), QStringLiteral("17:00")},
                                                     {QStringLiteral("outreach_trigger_time"), QStringLiteral("10:00")}}}});
    });
    server.handleSignedIn("GET", QStringLiteral("/hiring-outreach-results/automation/scheduler/status/"),
                          [](const RecordedRequest &, int) {
        return Answer::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("running")},
                                        {QStringLiteral("active_sources"), 3}});
    });
    server.handleSignedIn("GET", QStringLiteral("/email-ai-templates/"), [&data](const RecordedRequest &, int) {
        QJsonArray results;
        // All templates are returned at once whatever the request asks for, so the count equals
        // the number of results.
        for (const QJsonObject &record : data.collections.value(kEmailTemplates).records)
            results.append(record);
        return Answer::json(QJsonObject{{QStringLiteral("count"), results.size()}, {QStringLiteral("results"), results}});
    });
    server.handleSignedIn("PATCH", QStringLiteral("/email-ai-templates/*/"), [&data](const RecordedRequest &request, int) {
        SampleCollection &templates = data.collections[kEmailTemplates];
        const int id = request.captures.value(0).toInt();
        const auto found = templates.find(id);
        if (!found)
            return Answer::notFound();
        // The changes go into a copy, and the stored template stays as it was until replace is
        // called.
        QJsonObject record = emailMerged(*found, request.jsonObject());
        // Set after the merge, so a time sent in the body is overwritten by the real time of the
        // change.
        record.insert(QStringLiteral("updated_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        templates.replace(id, record);
        return Answer::json(record);
    });
    server.handleSignedIn("GET", QStringLiteral("/hiring-outreach-settings/"), [&data](const RecordedRequest &, int) {
        QJsonArray results;
        for (const QJsonObject &record : data.collections.value(kEmailSettings).records)
            results.append(record);
        return Answer::json(QJsonObject{{QStringLiteral("count"), results.size()}, {QStringLiteral("results"), results}});
    });
    server.handleSignedIn("GET", QStringLiteral("/hiring-outreach-settings/integrations_status/"),
                          [](const RecordedRequest &, int) {
        return Answer::json(QJsonObject{{QStringLiteral("gmail"), QJsonObject{{QStringLiteral("connected"), true}}},
                                        {QStringLiteral("linkedin"), QJsonObject{{QStringLiteral("connected"), true}}}});
    });
    // Both methods get the same handler, so PUT merges like PATCH and keeps settings the body does
    // not name. Unlike the template route, it stamps no time of change.
    for (const QByteArray &method : {QByteArrayLiteral("PATCH"), QByteArrayLiteral("PUT")}) {
        server.handleSignedIn(method, QStringLiteral("/hiring-outreach-settings/*/"), [&data](const RecordedRequest &request, int) {
            SampleCollection &settings = data.collections[kEmailSettings];
            const int id = request.captures.value(0).toInt();
            const auto found = settings.find(id);
            if (!found)
                return Answer::notFound();
            const QJsonObject record = emailMerged(*found, request.jsonObject());
            settings.replace(id, record);
            return Answer::json(record);
        });
    }
    // Starts no work: it checks that the settings record exists and answers 202 with a task id.
    server.handleSignedIn("POST", QStringLiteral("/hiring-outreach-settings/*/run_now/"), [&data](const RecordedRequest &request, int) {
        if (!data.collections.value(kEmailSettings).find(request.captures.value(0).toInt()))
            return Answer::notFound();
        QString taskId;
        static const char hex[] = "0123456789abcdef";
        // Sixteen random hex digits make the id. It is not stored, so two calls give unrelated ids
        // and neither can be looked up in the data afterwards.
        for (int i = 0; i < 16; ++i)
            taskId.append(QLatin1Char(hex[QRandomGenerator::global()->bounded(16)]));
        return Answer::json(QJsonObject{{QStringLiteral("task_id"), taskId}, {QStringLiteral("status"), QStringLiteral("queued")}}, 202);
    });
}
