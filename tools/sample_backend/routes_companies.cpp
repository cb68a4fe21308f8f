// Companies: the seeded companies with their contacts and activity logs,
// the master company database, three saved company lists, and the company
// routes: the list with its search, filters and distinct industries, one
// company, its log, notes and contact allocation, and adding companies to a
// saved list.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Keys into data.collections. The seed step fills these collections and the handlers below read
// and change them, so both must go through the same names. An entry in company_logs points back to
// its company through company_id.
const QString kRoutesCompanies = QStringLiteral("companies");
const QString kRoutesCompanyLogs = QStringLiteral("company_logs");
const QString kRoutesMasterCompanies = QStringLiteral("mastercompanies");

// The current UTC time as ISO text, such as 2024-02-10T09:00:00Z. Seeded stamps are written in UTC
// in the same form, so the date filter, which compares text, can treat seeded and newly added
// companies alike.
QString routesCompaniesNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// Reads the record id from the first wildcard of the route. A missing capture and one that isn't a
// number both give 0, so callers rely on the lookup with that id to turn such requests into an
// error answer.
int routesCompaniesId(const RecordedRequest &request)
{
    return request.captures.isEmpty() ? 0 : request.captures.first().toInt();
}

// Full name for created_by and performed_by entries. An id without a user falls back to a fixed
// name, so those entries still get a name to show.
QString routesCompaniesUserName(const SampleData &data, int userId)
{
    const SampleUser *user = data.userById(userId);
    return user ? user->firstName + u' ' + user->lastName : QStringLiteral("Sample User");
}

// Builds the sample fields for position i from the position alone, so the same i gives the same
// values on each run. The tables have different lengths, which mixes the combinations. For i = 8:
// industry 8 % 7 = 1 is Retail with 50 employees, country and city 8 % 5 = 3 are Germany and
// Berlin, source 8 % 4 = 0 is Website, revenue is (8 % 9 + 1) * 250000 = 2250000, and created_on
// is 40 days after 1 January, 10 February 2024.
QJsonObject routesCompaniesFields(int i, bool master)
{
    // The modulo in the object below repeats each table's length as a plain number, so adding or
    // removing an entry means changing that number too. A number larger than the table would read
    // past its end. Industries and employees share % 7, countries and cities share % 5, so those
    // pairs must stay aligned.
    static const char *industries[] = {"Software", "Retail", "Healthcare", "Logistics", "Finance & Banking", "Energy", "Media"};
    static const char *countries[] = {"United States", "United Kingdom", "India", "Germany", "Canada"};
    static const char *cities[] = {"Austin", "London", "Pune", "Berlin", "Toronto"};
    static const char *sources[] = {"Website", "Referral", "Import", "Event"};
    static const char *tech[] = {"Salesforce, AWS", "HubSpot", "Shopify, Stripe", "Azure", ""};
    static const char *people[] = {"Priya Iyer", "James Carter", "Elena Rossi", "Rahul Mehta", "Grace Okafor", ""};
    const int employees[] = {12, 50, 120, 250, 800, 1500, 20};
    // Employees and revenue are stored as number text, while the funding and location counts are
    // JSON numbers or null. Blank text values, such as the state outside Austin, stay as empty
    // strings, so clients meet both kinds of absent value.
    QJsonObject fields{
        {QStringLiteral("industry"), QString::fromUtf8(industries[i % 7])},
        {QStringLiteral("company_country"), QString::fromUtf8(countries[i % 5])},
        {QStringLiteral("company_city"), QString::fromUtf8(cities[i % 5])},
        {QStringLiteral("company_state"), i % 5 == 0 ? QStringLiteral("Texas") : QString()},
        {QStringLiteral("source"), QString::fromUtf8(sources[i % 4])},
        {QStringLiteral("technologies"), QString::fromUtf8(tech[i % 5])},
        {QStringLiteral("contact_person"), QString::fromUtf8(people[i % 6])},
        {QStringLiteral("employees"), QString::number(employees[i % 7])},
        {QStringLiteral("annual_revenue"), QString::number((i % 9 + 1) * 250000)},
        {QStringLiteral("company_phone"), QStringLiteral("+1 512 555 %1").arg(1000 + i)},
        // Some companies keep their e-mail in the corporate phone field.
        {QStringLiteral("corporate_phone"), i % 4 == 0 ? QStringLiteral("office%1@sample.example").arg(i)
                                                       : QStringLiteral("+44 20 7946 %1").arg(1000 + i)},
        {QStringLiteral("company_linkedin_url"), QStringLiteral("https://www.linkedin.com/company/sample-%1").arg(i)},
        {QStringLiteral("total_funding"), i % 3 == 0 ? QJsonValue(1500000 + i * 1000) : QJsonValue()},
        {QStringLiteral("latest_funding"), i % 3 == 0 ? QStringLiteral("Series A") : QString()},
        {QStringLiteral("number_of_retail_locations"), i % 7 == 1 ? QJsonValue(12) : QJsonValue()},
        {QStringLiteral("created_on"),
         QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC).addDays(i * 5).toString(Qt::ISODate)},
        {QStringLiteral("updated_at"),
         QDateTime(QDate(2024, 6, 1), QTime(15, 30), Qt::UTC).addDays(i).toString(Qt::ISODate)},
    };
    // Master companies get no emails key at all. For the others, positions divisible by 4 get an
    // empty array; these are the same positions whose corporate_phone holds an e-mail, so that
    // field is where their address is found.
    if (!master)
        fields.insert(QStringLiteral("emails"), i % 4 == 0 ? QJsonArray() : QJsonArray{QStringLiteral("hello%1@sample.example").arg(i)});
    return fields;
}

// Fills the collections in dependent steps: names first, then details and logs for each company,
// then master companies, then lists that copy finished company records. Users and contacts must
// already be in data, as owners and linked contacts are taken from them. Meant to run once: the
// master and list parts check for earlier records, but the company loop would write its log
// entries again.
void routesCompaniesSeed(SampleData &data)
{
    SampleCollection &companies = data.collections[kRoutesCompanies];
    static const char *more[] = {"Harbor Point",   "Ironclad Security", "Juniper Labs",   "Keystone Legal",  "Lakeside Dental",
                                 "Maple Street",   "Nimbus Cloud",      "Oakridge Farms", "Pinnacle Travel", "Quill Publishing",
                                 "Riverbend Co",   "Sapphire Hotels",   "Tidewater Ports", "Umbra Studios",  "Valley Motors",
                                 "Willow Care",    "Xenon Optics",      "Yellowstone Gear", "Zephyr Air",    "Atlas Freight",
                                 "Beacon Schools", "Cedar Homes",       "Delta Dynamics", "Ember Foods",     "Fjord Fisheries",
                                 "Granite Works",  "Horizon Solar",     "Indigo Fashion", "Jade Gardens",    "Kite Robotics",
                                 "Lotus Wellness", "Mosaic Design",     "Nova Biotech"};
    // Tops the collection up to 45 records rather than adding a fixed number. With 40 present, the
    // first five names are added, Harbor Point to Lakeside Dental, and the loop stops. Just the
    // name and website are set here; the loop further down adds the remaining fields.
    for (const char *name : more) {
        if (companies.records.size() >= 45)
            break;
        // Derives the website from the name by dropping spaces and punctuation: Harbor Point
        // becomes harborpoint.example.
        QString domain;
        for (const QChar c : QString::fromUtf8(name).toLower())
            if (c.isLetterOrNumber())
                domain += c;
        companies.insert(QJsonObject{{QStringLiteral("company_name"), QString::fromUtf8(name)},
                                     {QStringLiteral("website"), domain + QStringLiteral(".example")}});
    }
    // Uses value() so that a missing contacts collection reads as an empty list instead of being
    // created.
    const QList<QJsonObject> contacts = data.collections.value(QStringLiteral("contacts")).records;
    SampleCollection &logs = data.collections[kRoutesCompanyLogs];
    // Covers companies that were there before as well as the ones just added. The position i picks
    // the sample values, while the record's own id is used for storing and logging, so the two
    // need not match.
    for (int i = 0; i < companies.records.size(); ++i) {
        QJsonObject company = companies.records.at(i);
        const int id = company.value(QStringLiteral("id")).toInt();
        // Generated fields overwrite values already stored under the same keys. The id,
        // company_name and website are not among them and so survive.
        const QJsonObject fields = routesCompaniesFields(i, false);
        for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
            company.insert(it.key(), it.value());
        // The first user stands as creator and updater of the seeded companies. With no users at
        // all, id 1 and a fixed name are used, so by is complete either way.
        const SampleUser *owner = data.users.isEmpty() ? nullptr : &data.users.first();
        const QJsonObject by{{QStringLiteral("id"), owner ? owner->id : 1},
                             {QStringLiteral("name"), owner ? owner->firstName + u' ' + owner->lastName : QStringLiteral("Sample User")}};
        // Positions 3, 8, 13 and so on get a null creator. The list filter reads that as creator
        // id 0, so these companies drop out when a client asks for its own companies or for those
        // of a particular user.
        company.insert(QStringLiteral("created_by"), i % 5 == 3 ? QJsonValue() : QJsonValue(by));
        company.insert(QStringLiteral("updated_by"), by);
        QJsonArray linked;
        // Links three contacts, moving three further along for each company and wrapping at the
        // end. With 10 contacts, position 3 takes 9, 0 and 1. The isEmpty check comes before the
        // modulo, which would otherwise divide by zero.
        for (int c = 0; c < 3 && !contacts.isEmpty(); ++c) {
            const QJsonObject contact = contacts.at((i * 3 + c) % contacts.size());
            // Stores a copy of a few contact fields, not a reference, so a later change to the
            // contact does not show up here. The trim removes the stray space when one half of the
            // name is missing.
            linked.append(QJsonObject{
                {QStringLiteral("id"), contact.value(QStringLiteral("id"))},
                {QStringLiteral("name"), (contact.value(QStringLiteral("name")).toString() + u' '
                                          + contact.value(QStringLiteral("last_name")).toString()).trimmed()},
                {QStringLiteral("title"), contact.value(QStringLiteral("title"))},
                {QStringLiteral("email"), contact.value(QStringLiteral("email"))}});
        }
        company.insert(QStringLiteral("associated_contacts"), linked);
        companies.replace(id, company);
        // Both entries carry the company's created_on as timestamp, so time can't tell them apart.
        // Their order does: created is written before updated, and the log route turns the stored
        // order round.
        for (const char *action : {"company_created", "company_updated"}) {
            logs.insert(QJsonObject{{QStringLiteral("object_id"), id},
                                    {QStringLiteral("company_id"), id},
                                    {QStringLiteral("company_name"), company.value(QStringLiteral("company_name"))},
                                    {QStringLiteral("action"), QString::fromUtf8(action)},
                                    {QStringLiteral("timestamp"), company.value(QStringLiteral("created_on"))},
                                    {QStringLiteral("extra_info"), QJsonObject{{QStringLiteral("company_name"), company.value(QStringLiteral("company_name"))}}},
                                    {QStringLiteral("performed_by"), by}});
        }
    }

    SampleCollection &masters = data.collections[kRoutesMasterCompanies];
    if (masters.records.isEmpty()) {
        for (int i = 0; i < 60; ++i) {
            // Starting at 7 shifts the sample values against the regular companies. The first
            // master company is Software like the first company, but 7 % 5 = 2 places it in India
            // rather than the United States. No created_by is set on these records.
            QJsonObject master = routesCompaniesFields(i + 7, true);
            // The number is padded to two digits so that names sort in numeric order, Master
            // Company 01 to 60. The website uses the plain number, as in master1.example.
            master.insert(QStringLiteral("company_name"), QStringLiteral("Master Company %1").arg(i + 1, 2, 10, QChar(u'0')));
            master.insert(QStringLiteral("website"), QStringLiteral("master%1.example").arg(i + 1));
            masters.insert(master);
        }
    }

    // The lists collection is shared with other record types, told apart by source_model_key. The
    // check therefore looks for a company list and not for an empty collection, and leaves
    // everything alone if one is found.
    SampleCollection &lists = data.collections[QStringLiteral("lists")];
    bool hasCompanyLists = false;
    for (const QJsonObject &list : lists.records)
        hasCompanyLists = hasCompanyLists || list.value(QStringLiteral("source_model_key")).toString() == u"lead.Company";
    if (hasCompanyLists)
        return;
    const QStringList names{QStringLiteral("Q3 Targets"), QStringLiteral("Enterprise Accounts"), QStringLiteral("Conference Leads")};
    for (int l = 0; l < names.size(); ++l) {
        QJsonArray entries;
        // The three lists get 4, 6 and 8 entries, starting at positions 0, 7 and 14, so with 22 or
        // more companies they don't overlap. The second covers positions 7 to 12. Stopping k at
        // the number of companies keeps a company from appearing twice in one list and keeps the
        // modulo from running on zero.
        for (int k = 0; k < 4 + l * 2 && k < companies.records.size(); ++k) {
            const QJsonObject company = companies.records.at((l * 7 + k) % companies.records.size());
            // record_data is a snapshot taken now. The company routes do not rewrite it, so a
            // renamed company keeps its old name in the list. This is why the lists are built
            // after the company loop has filled in contact_person.
            entries.append(QJsonObject{{QStringLiteral("object_id"), company.value(QStringLiteral("id"))},
                                       {QStringLiteral("added_at"), QStringLiteral("2024-07-0%1T10:00:00Z").arg(l + 1)},
                                       {QStringLiteral("record_data"),
                                        QJsonObject{{QStringLiteral("id"), company.value(QStringLiteral("id"))},
                                                    {QStringLiteral("company_name"), company.value(QStringLiteral("company_name"))},
                                                    {QStringLiteral("website"), company.value(QStringLiteral("website"))},
                                                    {QStringLiteral("contact_person"), company.value(QStringLiteral("contact_person"))}}}});
        }
        lists.insert(QJsonObject{{QStringLiteral("list_name"), names.at(l)},
                                 {QStringLiteral("list_description"), QStringLiteral("Companies to reach this quarter")},
                                 {QStringLiteral("source_model_key"), QStringLiteral("lead.Company")},
                                 {QStringLiteral("source_model"), 0},
                                 {QStringLiteral("created_by"), 1},
                                 {QStringLiteral("created_by_name"), QStringLiteral("Sample User")},
                                 {QStringLiteral("created_on"), QStringLiteral("2024-07-0%1T10:00:00Z").arg(l + 1)},
                                 {QStringLiteral("updated_at"), QStringLiteral("2024-07-1%1T10:00:00Z").arg(l + 1)},
                                 {QStringLiteral("entries"), entries}});
    }
}

// Substring match that ignores case. An empty wanted text means no filter and matches; a company
// without the field reads as empty text and fails against a non-empty one.
bool routesCompaniesContains(const QJsonObject &company, const QString &key, const QString &wanted)
{
    return wanted.isEmpty() || company.value(key).toString().contains(wanted, Qt::CaseInsensitive);
}

// "100-5000": whether the number text lies within.
bool routesCompaniesInRange(const QJsonObject &company, const QString &key, const QString &range)
{
    if (range.isEmpty())
        return true;
    // A range that does not split into exactly two parts is ignored, not rejected: "100" lets any
    // company through, and so does "-5-10", since the leading minus counts as a separator.
    const QStringList bounds = range.split(u'-');
    if (bounds.size() != 2)
        return true;
    // Going through QVariant accepts both number text and JSON numbers, which matters because the
    // seed stores text and clients may send either. Both ends are inclusive: "100-5000" keeps
    // "120" and drops "50". A missing value counts as 0.
    const double value = company.value(key).toVariant().toDouble();
    return value >= bounds.at(0).toDouble() && value <= bounds.at(1).toDouble();
}

// Shared by the company and master company lists. A row must pass each filter given, and absent or
// empty query values filter nothing. Within a comma-separated value one match is enough:
// industry=Retail,Media keeps both kinds. Industry, source and country need the exact text with
// the same case, unlike the name and website filters.
QList<QJsonObject> routesCompaniesMatching(const SampleData &data, const QString &collection, const RecordedRequest &request,
                                           int userId)
{
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    const QStringList industries = request.queryValue(QStringLiteral("industry")).split(u',', Qt::SkipEmptyParts);
    const QStringList sources = request.queryValue(QStringLiteral("source")).split(u',', Qt::SkipEmptyParts);
    const QString country = request.queryValue(QStringLiteral("company_country"));
    const QStringList creators = request.queryValue(QStringLiteral("created_by")).split(u',', Qt::SkipEmptyParts);
    // The value all=true narrows the result to companies created by the signed-in user; any other
    // value, or none, leaves it unrestricted.
    const bool mine = request.queryValue(QStringLiteral("all")) == u"true";
    QList<QJsonObject> rows;
    for (const QJsonObject &company : data.collections.value(collection).records) {
        // The search text has to appear in one of the three fields. The isEmpty test is spelled
        // out for readability of the condition; routesCompaniesContains would accept an empty text
        // as well.
        if (!search.isEmpty() && !routesCompaniesContains(company, QStringLiteral("company_name"), search)
            && !routesCompaniesContains(company, QStringLiteral("website"), search)
            && !routesCompaniesContains(company, QStringLiteral("contact_person"), search))
            continue;
        if (!industries.isEmpty() && !industries.contains(company.value(QStringLiteral("industry")).toString()))
            continue;
        if (!sources.isEmpty() && !sources.contains(company.value(QStringLiteral("source")).toString()))
            continue;
        if (!country.isEmpty() && company.value(QStringLiteral("company_country")).toString() != country)
            continue;
        // A null or missing creator becomes the text "0". Master companies are seeded without one,
        // so created_by=3 or all=true finds none of them for a user with a non-zero id.
        const QString creator = QString::number(company.value(QStringLiteral("created_by")).toObject().value(QStringLiteral("id")).toInt());
        if (!creators.isEmpty() && !creators.contains(creator))
            continue;
        if (mine && creator != QString::number(userId))
            continue;
        if (!routesCompaniesInRange(company, QStringLiteral("employees"), request.queryValue(QStringLiteral("employees")))
            || !routesCompaniesInRange(company, QStringLiteral("annual_revenue"), request.queryValue(QStringLiteral("annual_revenue")))
            || !routesCompaniesContains(company, QStringLiteral("company_name"), request.queryValue(QStringLiteral("company_name")))
            || !routesCompaniesContains(company, QStringLiteral("website"), request.queryValue(QStringLiteral("website"))))
            continue;
        // Cutting the stamp to its first 10 characters leaves yyyy-MM-dd, where text order equals
        // date order. Both bounds are inclusive: a company created on 2024-02-10 passes with after
        // and before both set to that day. The bounds are compared as sent, so they need to be
        // plain dates in the same form.
        const QString created = company.value(QStringLiteral("created_on")).toString().left(10);
        const QString after = request.queryValue(QStringLiteral("created_on_after"));
        const QString before = request.queryValue(QStringLiteral("created_on_before"));
        if ((!after.isEmpty() && created < after) || (!before.isEmpty() && created > before))
            continue;
        rows.append(company);
    }
    // No sort by created_on takes place; the order rests on records being stored oldest first, as
    // the seed does with dates five days apart.
    std::reverse(rows.begin(), rows.end()); // newest first
    return rows;
}

// The paged envelope with "totalData" beside "count".
Answer routesCompaniesPage(const RecordedRequest &request, const QList<QJsonObject> &rows)
{
    // The paged answer is already serialized, so its body is parsed, extended and written again
    // with the same status. rows holds the matches before paging, which makes totalData the full
    // match count and not the size of one page.
    Answer answer = pagedAnswer(request, rows);
    QJsonObject body = QJsonDocument::fromJson(answer.body).object();
    body.insert(QStringLiteral("totalData"), rows.size());
    return Answer::json(body, answer.status);
}

// The changes a PUT or POST may make, texts only.
QJsonObject routesCompaniesApply(QJsonObject company, const QJsonObject &body)
{
    // Keys are taken over with whatever JSON type they have, and unknown keys are stored too.
    // phone and linkedin are short names for the stored fields. The id is skipped so that a body
    // can't move a record to another id. Callers set their own stamps after this step, since
    // anything set before could be overwritten by the body.
    for (auto it = body.constBegin(); it != body.constEnd(); ++it) {
        if (it.key() == u"phone")
            company.insert(QStringLiteral("company_phone"), it.value());
        else if (it.key() == u"linkedin")
            company.insert(QStringLiteral("company_linkedin_url"), it.value());
        else if (it.key() != u"id")
            company.insert(it.key(), it.value());
    }
    return company;
}

} // namespace

// Seeds first, so the handlers find filled collections from the first request. The handlers hold
// data by reference, so it must outlive the server's use of them, and a change made by one request
// is seen by the next.
void registerCompaniesRoutes(SampleServer &server, SampleData &data)
{
    routesCompaniesSeed(data);

    server.handleSignedIn("GET", QStringLiteral("/companies/"), [&data](const RecordedRequest &request, int userId) {
        // Answers a plain array of industry names instead of a page, in order of first appearance,
        // without blanks or repeats. The other query filters have no effect here.
        if (request.queryValue(QStringLiteral("distinct_field")) == u"industry") {
            QStringList names;
            for (const QJsonObject &company : data.collections.value(kRoutesCompanies).records) {
                const QString industry = company.value(QStringLiteral("industry")).toString();
                if (!industry.isEmpty() && !names.contains(industry))
                    names.append(industry);
            }
            return Answer::json(QJsonArray::fromStringList(names));
        }
        return routesCompaniesPage(request, routesCompaniesMatching(data, kRoutesCompanies, request, userId));
    });

    server.handleSignedIn("POST", QStringLiteral("/companies/"), [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        if (body.value(QStringLiteral("company_name")).toString().trimmed().isEmpty())
            return Answer::detail(400, QStringLiteral("A company name is required."));
        // Starting from an empty object drops an id sent by the client. The stamps, creator and
        // empty contact list come afterwards, so they win over the same keys in the body.
        QJsonObject company = routesCompaniesApply(QJsonObject{}, body);
        company.insert(QStringLiteral("created_on"), routesCompaniesNow());
        company.insert(QStringLiteral("updated_at"), routesCompaniesNow());
        company.insert(QStringLiteral("created_by"),
                       QJsonObject{{QStringLiteral("id"), userId}, {QStringLiteral("name"), routesCompaniesUserName(data, userId)}});
        company.insert(QStringLiteral("associated_contacts"), QJsonArray());
        // The answer is built from what insert returns rather than from the local company, which
        // was put together without an id.
        return Answer::json(data.collections[kRoutesCompanies].insert(company), 201);
    });

    server.handleSignedIn("GET", QStringLiteral("/companies/*/"), [&data](const RecordedRequest &request, int) {
        const auto company = data.collections[kRoutesCompanies].find(routesCompaniesId(request));
        return company ? Answer::json(*company) : Answer::detail(404, QStringLiteral("No company matches the given query."));
    });

    server.handleSignedIn("PUT", QStringLiteral("/companies/*/"), [&data](const RecordedRequest &request, int userId) {
        const int id = routesCompaniesId(request);
        const auto company = data.collections[kRoutesCompanies].find(id);
        if (!company)
            return Answer::detail(404, QStringLiteral("No company matches the given query."));
        // Works as a partial update: fields not named in the body keep their stored values.
        // updated_at is set after the merge, so a client can't choose it.
        QJsonObject changed = routesCompaniesApply(*company, request.jsonObject());
        changed.insert(QStringLiteral("updated_at"), routesCompaniesNow());
        data.collections[kRoutesCompanies].replace(id, changed);
        // Records who made the change, using the name as it stands after the merge. Together with
        // custom_log this is where log entries arise once seeding is done.
        data.collections[kRoutesCompanyLogs].insert(QJsonObject{
            {QStringLiteral("object_id"), id}, {QStringLiteral("company_id"), id},
            {QStringLiteral("company_name"), changed.value(QStringLiteral("company_name"))},
            {QStringLiteral("action"), QStringLiteral("company_updated")}, {QStringLiteral("timestamp"), routesCompaniesNow()},
            {QStringLiteral("extra_info"), QJsonObject{}},
            {QStringLiteral("performed_by"), QJsonObject{{QStringLiteral("id"), userId}, {QStringLiteral("name"), routesCompaniesUserName(data, userId)}}}});
        return Answer::json(changed);
    });

    server.handleSignedIn("DELETE", QStringLiteral("/companies/*/"), [&data](const RecordedRequest &request, int) {
        // Acts on the companies collection alone. Log entries and the copies inside saved lists
        // are not cleaned up here, so the log route can still answer for a deleted company.
        return data.collections[kRoutesCompanies].remove(routesCompaniesId(request))
            ? Answer::noContent()
            : Answer::detail(404, QStringLiteral("No company matches the given query."));
    });

    server.handleSignedIn("GET", QStringLiteral("/companies/get_company_logs/"), [&data](const RecordedRequest &request, int) {
        // A missing or non-numeric company_id becomes 0. The company itself isn't looked up, so an
        // id without entries gives an empty log with total_logs 0, not a 404.
        const int id = request.queryValue(QStringLiteral("company_id")).toInt();
        QJsonArray logs;
        for (const QJsonObject &log : data.collections.value(kRoutesCompanyLogs).records)
            if (log.value(QStringLiteral("company_id")).toInt() == id)
                logs.prepend(log);
        return Answer::json(QJsonObject{{QStringLiteral("company_id"), id}, {QStringLiteral("total_logs"), logs.size()},
                                        {QStringLiteral("logs"), logs}});
    });

    server.handleSignedIn("POST", QStringLiteral("/companies/custom_log/"), [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        // Needs a JSON number: QJsonValue::toInt gives 0 for text such as "5". An unknown company
        // is answered with 400 here, together with the blank message case, and not with the 404 of
        // the other company routes.
        const int id = body.value(QStringLiteral("company_id")).toInt();
        const QString message = body.value(QStringLiteral("message")).toString().trimmed();
        if (message.isEmpty() || !data.collections[kRoutesCompanies].find(id))
            return Answer::detail(400, QStringLiteral("A company and a message are required."));
        return Answer::json(data.collections[kRoutesCompanyLogs].insert(QJsonObject{
                                {QStringLiteral("object_id"), id}, {QStringLiteral("company_id"), id},
                                {QStringLiteral("action"), QStringLiteral("custom_log")},
                                {QStringLiteral("timestamp"), routesCompaniesNow()},
                                {QStringLiteral("extra_info"), QJsonObject{{QStringLiteral("message"), message}}},
                                {QStringLiteral("performed_by"), QJsonObject{{QStringLiteral("id"), userId},
                                                                             {QStringLiteral("name"), routesCompaniesUserName(data, userId)}}}}),
                            201);
    });

    server.handleSignedIn("PATCH", QStringLiteral("/companies/*/allocate_contacts/"), [&data](const RecordedRequest &request, int) {
        const int id = routesCompaniesId(request);
        auto company = data.collections[kRoutesCompanies].find(id);
        if (!company)
            return Answer::detail(404, QStringLiteral("No company matches the given query."));
        QJsonArray linked = company->value(QStringLiteral("associated_contacts")).toArray();
        // Adds to the contacts already linked rather than replacing them. Unknown ids are skipped
        // and the request still succeeds. If contact_id is not an array, toArray gives an empty
        // one and nothing is linked.
        for (const QJsonValue contactId : request.jsonObject().value(QStringLiteral("contact_id")).toArray()) {
            const auto contact = data.collections[QStringLiteral("contacts")].find(contactId.toInt());
            if (!contact)
                continue;
            linked.append(QJsonObject{{QStringLiteral("id"), contactId},
                                      {QStringLiteral("name"), (contact->value(QStringLiteral("name")).toString() + u' '
                                                                + contact->value(QStringLiteral("last_name")).toString()).trimmed()},
                                      {QStringLiteral("email"), contact->value(QStringLiteral("email"))}});
        }
        // The extended list goes into the company first, and replace then writes the company back
        // under its id. Neither updated_at nor the log is touched by an allocation.
        company->insert(QStringLiteral("associated_contacts"), linked);
        data.collections[kRoutesCompanies].replace(id, *company);
        return Answer::json(QJsonObject{{QStringLiteral("detail"), QStringLiteral("Contacts allocated.")}});
    });

    server.handleSignedIn("GET", QStringLiteral("/mastercompanies/"), [&data](const RecordedRequest &request, int userId) {
        // Uses the same filters as the company list but answers with the plain paged envelope,
        // without totalData.
        return pagedAnswer(request, routesCompaniesMatching(data, kRoutesMasterCompanies, request, userId));
    });

    server.handleSignedIn("GET", QStringLiteral("/mastercompanies/*/"), [&data](const RecordedRequest &request, int) {
        const auto company = data.collections[kRoutesMasterCompanies].find(routesCompaniesId(request));
        return company ? Answer::json(*company) : Answer::detail(404, QStringLiteral("No company matches the given query."));
    });

    // Serves lists of other record types as well as company lists. source_model_key decides where
    // a record is looked up and what goes into record_data.
    server.handleSignedIn("POST", QStringLiteral("/lists/*/add_records/"), [&data](const RecordedRequest &request, int) {
        const int id = routesCompaniesId(request);
        auto list = data.collections[QStringLiteral("lists")].find(id);
        if (!list)
            return Answer::detail(404, QStringLiteral("No list matches the given query."));
        const bool companies = list->value(QStringLiteral("source_model_key")).toString() == u"lead.Company";
        QJsonArray entries = list->value(QStringLiteral("entries")).toArray();
        // For the three known types, an id that can't be resolved is skipped by continue before
        // the append at the end of the loop. For any other type no lookup happens, and the entry
        // holds just object_id and added_at.
        for (const QJsonValue recordId : request.jsonObject().value(QStringLiteral("record_ids")).toArray()) {
            QJsonObject entry{{QStringLiteral("object_id"), recordId}, {QStringLiteral("added_at"), routesCompaniesNow()}};
            if (list->value(QStringLiteral("source_model_key")).toString() == u"lead.BusinessRecord") {
                const auto business = sampleBusinessListRecord(data, recordId.toInt());
                if (!business)
                    continue;
                entry.insert(QStringLiteral("record_data"), *business);
            } else if (list->value(QStringLiteral("source_model_key")).toString() == u"lead.Partners") {
                const auto partner = samplePartnerListRecord(data, recordId.toInt());
                if (!partner)
                    continue;
                entry.insert(QStringLiteral("record_data"), *partner);
            } else if (companies) {
                const auto company = data.collections[kRoutesCompanies].find(recordId.toInt());
                if (!company)
                    continue;
                // A copy of the company's name and website as they are now, so the list can be
                // shown without another lookup. Seeded entries carry contact_person in addition,
                // so readers of entries can't count on that key.
                entry.insert(QStringLiteral("record_data"),
                             QJsonObject{{QStringLiteral("id"), recordId},
                                         {QStringLiteral("company_name"), company->value(QStringLiteral("company_name"))},
                                         {QStringLiteral("website"), company->value(QStringLiteral("website"))}});
            }
            entries.append(entry);
        }
        // The earlier entries were read into the array first, so this write keeps them and adds
        // the new ones at the end. The answer is the same even if no id could be resolved.
        list->insert(QStringLiteral("entries"), entries);
        data.collections[QStringLiteral("lists")].replace(id, *list);
        return Answer::json(QJsonObject{{QStringLiteral("detail"), QStringLiteral("Records added.")}});
    });
}
