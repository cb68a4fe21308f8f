// Home shell: the contact sources, the seeded contacts with the three home
// contact lists and their actions, the companies of the company pickers, the
// device-contact upload and the update feed. The contact call statuses and
// remarks are served with the other option lists (routes_option_lists.cpp);
// the industries, partners, business accounts and saved lists by the leads
// and account routes.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QSet>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Fills the companies and contacts collections of the shared SampleData, then registers handlers
// that read and change them. The handlers hold a reference to that data, so it must outlive the
// server's use of them. Listing filters the contacts and hands them on newest first, while the
// edits go by id: look up a copy, change it and write it back, or remove the record. Moving a
// contact to the leads adds a record to a second collection and deletes the contact, so a later
// listing no longer shows it.
const QString kRoutesHomeContacts = QStringLiteral("contacts");
const QString kCompanies = QStringLiteral("companies");
// Receives the contacts that "move_to_leads" converts; nothing is seeded into it here.
const QString kRoutesHomeRecords = QStringLiteral("records");

QString routesHomeS(const char *text)
{
    return QString::fromUtf8(text);
}

// Does nothing when the collection already has records, so seeding a second time adds no
// duplicates and keeps whatever was stored before.
void seedCompanies(SampleData &data)
{
    SampleCollection &companies = data.collections[kCompanies];
    if (!companies.records.isEmpty())
        return;
    static const char *names[] = {"Northwind Traders", "Blue Harbor Labs", "Acme Robotics",   "Greenfield Foods",
                                  "Summit Analytics",  "Crescent Health",  "Vertex Logistics", "Lumen Energy",
                                  "Orbit Media",       "Pioneer Retail",   "Quartz Finance",   "Redwood Builders"};
    for (const char *name : names) {
        const QString company = routesHomeS(name);
        QString domain;
        for (const QChar c : company.toLower()) {
            if (c.isLetterOrNumber())
                domain += c;
        }
        companies.insert(QJsonObject{{QStringLiteral("company_name"), company},
                                     {QStringLiteral("website"), QStringLiteral("https://") + domain + QStringLiteral(".example")},
                                     {QStringLiteral("company_email"), QStringLiteral("hello@") + domain + QStringLiteral(".example")},
                                     {QStringLiteral("contact_number"), QStringLiteral("+15555550123")},
                                     {QStringLiteral("createdAt"), QStringLiteral("2024-02-01T09:00:00Z")}});
    }
}

// Builds 48 contacts by cycling through short lists with the loop index, so the data is the same
// on every start and tests can rely on it. Like the companies, it leaves a collection that already
// has records alone.
void seedContacts(SampleData &data)
{
    SampleCollection &contacts = data.collections[kRoutesHomeContacts];
    if (!contacts.records.isEmpty())
        return;
    // The modulo numbers in the loop are the lengths of these lists. Adding or removing an entry
    // means changing the matching modulo too, or entries stay unused or the index runs past the
    // end.
    static const char *first[] = {"Priya", "James", "Elena", "Rahul", "Grace", "Tomas", "Aisha", "Daniel",
                                  "Mei",   "Omar",  "Sara",  "Victor"};
    static const char *last[] = {"Iyer", "Carter", "Rossi", "Mehta", "Okafor", "Novak", "Khan", "Fischer"};
    static const char *sources[] = {"Manual", "Website", "Linkedin", "Bulk Upload", "Mobile"};
    static const char *statuses[] = {"NOT_CALLED", "CONNECTED", "NO_ANSWER", "BUSY", ""};
    static const char *remarks[] = {"INTERESTED", "CALL_BACK_LATER", "", "FOLLOW_UP"};
    static const char *titles[] = {"Head of Sales", "Founder", "Procurement Manager", "CTO", "Marketing Lead"};
    const QDateTime start(QDate(2024, 3, 4), QTime(10, 0), Qt::UTC);
    for (int i = 0; i < 48; ++i) {
        const QString name = routesHomeS(first[i % 12]);
        const QString lastName = routesHomeS(last[(i * 5) % 8]);
        const QString source = routesHomeS(sources[i % 5]);
        // Source, title and call status share i % 5 and so move together: a seeded "Manual"
        // contact is always NOT_CALLED and Head of Sales. The creation times rise by five hours
        // per contact, from 2024-03-04 10:00 to 2024-03-14 05:00 UTC, which makes insertion order
        // the same as date order.
        contacts.insert(QJsonObject{
            {QStringLiteral("name"), name},
            {QStringLiteral("last_name"), lastName},
            {QStringLiteral("title"), routesHomeS(titles[i % 5])},
            {QStringLiteral("email"), name.toLower() + u'.' + lastName.toLower() + QStringLiteral("@contact.example")},
            {QStringLiteral("business_id"), 1},
            {QStringLiteral("corporate_phone"), QStringLiteral("+1555%1").arg(2000000 + i * 137)},
            {QStringLiteral("mobile_phone"), QStringLiteral("+1555%1").arg(3000000 + i * 211)},
            {QStringLiteral("country"), i % 2 ? QStringLiteral("India") : QStringLiteral("United States")},
            {QStringLiteral("country_code"), i % 2 ? QStringLiteral("IN") : QStringLiteral("US")},
            {QStringLiteral("source"), source},
            {QStringLiteral("call_status"), routesHomeS(statuses[i % 5])},
            {QStringLiteral("call_remark"), routesHomeS(remarks[i % 4])},
            {QStringLiteral("remarks"), i % 6 == 0 ? QStringLiteral("Met at the trade fair") : QString()},
            {QStringLiteral("created_on"), start.addSecs(qint64(i) * 5 * 3600).toString(Qt::ISODate)},
            {QStringLiteral("partner_assignments"), QJsonArray()},
            {QStringLiteral("tags"), QJsonArray()},
            {QStringLiteral("verified"), i % 3 == 0},
            {QStringLiteral("is_conversation_started"), QJsonObject{{QStringLiteral("whatsapp"), i % 7 == 0}}},
        });
    }
}

// True when at least one of the keys holds the term, ignoring case. Fields are tested one at a
// time, so "iyer" finds Priya Iyer but "priya iyer" does not: the two names are separate fields
// and the email joins them with a dot. A missing or non-text field reads as empty and never
// matches a non-empty term.
bool matchesSearch(const QJsonObject &record, const QStringList &keys, const QString &term)
{
    if (term.isEmpty())
        return true;
    for (const QString &key : keys) {
        if (record.value(key).toString().contains(term, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Newest first, as "ordering=-createdAt" asks.
QList<QJsonObject> newestFirst(QList<QJsonObject> records)
{
    // Reverses positions and compares no dates, so the result is newest first only if the records
    // arrive oldest first. The list is a by-value parameter, which leaves the caller's list
    // untouched.
    std::reverse(records.begin(), records.end());
    return records;
}

// Reads the numeric ids out of a JSON array and drops the other elements: [3, "4", null, 7] gives
// 3 and 7. A missing or non-array value gives an empty list, which the callers turn into a 400
// answer. Duplicates are kept.
QList<qint64> idList(const QJsonValue &value)
{
    QList<qint64> ids;
    for (const QJsonValue &id : value.toArray()) {
        if (id.isDouble())
            ids.append(id.toInteger());
    }
    return ids;
}

// Hands back a copy, or an empty optional for an unknown id. Changes to the copy reach the
// collection only through replace().
std::optional<QJsonObject> contactById(SampleData &data, qint64 id)
{
    return data.collections[kRoutesHomeContacts].find(int(id));
}

// The feed of the desktop updater: the sample publishes no signed releases.
QByteArray appcast()
{
    // A well-formed channel without a single item element, so a reader can parse the feed and
    // finds no release in it.
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<rss version=\"2.0\">\n"
        "  <channel>\n"
        "    <title>Rivevad updates</title>\n"
        "    <description>Releases of the Rivevad desktop client</description>\n"
        "    <language>en</language>\n"
        "  </channel>\n"
        "</rss>\n");
}

} // namespace

// Seeds before registering, so the first request already finds data. The lambdas capture the data
// by reference and see one another's changes.
void registerHomeRoutes(SampleServer &server, SampleData &data)
{
    seedCompanies(data);
    seedContacts(data);

    server.handleSignedIn("GET", QStringLiteral("/contacts/sources/"), [](const RecordedRequest &, int) {
        // Same spellings as the sources in seedContacts. The list filter compares them exactly, so
        // a source renamed in only one place would no longer find its seeded contacts.
        return Answer::json(QJsonArray{QStringLiteral("Manual"), QStringLiteral("Website"), QStringLiteral("Linkedin"),
                                       QStringLiteral("Bulk Upload"), QStringLiteral("Mobile")});
    });

    // The contact search of the pickers asks its own host's "/api/v1" path;
    // with no host of its own set, that is this server.
    const auto listContacts = [&data](const RecordedRequest &request, int) {
        // Trimmed, so a search of blanks alone counts as no search and filters nothing out.
        const QString search = request.formValue(QStringLiteral("search")).trimmed();
        const QString source = request.formValue(QStringLiteral("source"));
        const QString notSource = request.formValue(QStringLiteral("source_not_in"));
        QList<QJsonObject> rows;
        // The three filters add up: a contact must pass all of them, and an empty filter lets
        // everything through. Both source filters compare the whole text, case included;
        // "source=Manual" keeps 10 of the 48 seeded contacts.
        for (const QJsonObject &contact : data.collections.value(kRoutesHomeContacts).records) {
            const QString contactSource = contact.value(QStringLiteral("source")).toString();
            if (!source.isEmpty() && contactSource != source)
                continue;
            if (!notSource.isEmpty() && contactSource == notSource)
                continue;
            if (!matchesSearch(contact, {QStringLiteral("name"), QStringLiteral("last_name"), QStringLiteral("email")},
                               search))
                continue;
            rows.append(contact);
        }
        // Filtering and ordering are finished before paging, so that pages are cut from the
        // matching rows and not from the whole collection.
        return pagedAnswer(request, newestFirst(rows));
    };
    server.handleSignedIn("GET", QStringLiteral("/contacts/"), listContacts);
    server.handleSignedIn("GET", QStringLiteral("/api/v1/contacts/"), listContacts);

    server.handleSignedIn("POST", QStringLiteral("/contacts/move_to_leads/"), [&data](const RecordedRequest &request, int userId) {
        const QList<qint64> ids = idList(request.jsonObject().value(QStringLiteral("contact_ids")));
        if (ids.isEmpty())
            return Answer::detail(400, QStringLiteral("contact_ids is required."));
        int moved = 0;
        // Unknown ids are skipped without an error. An id given twice moves once, since the
        // contact is gone by the second lookup: with contact 5 present and 999 absent, [5, 5, 999]
        // reports one contact moved.
        for (const qint64 id : ids) {
            const std::optional<QJsonObject> contact = contactById(data, id);
            if (!contact)
                continue;
            // Only the fields named here carry over; the mobile phone, tags, call status and
            // remarks go with the contact. The source becomes "Contacts" whatever it was, and the
            // lead stage is written both at the top level and inside business_info, so the two
            // must be kept equal.
            data.collections[kRoutesHomeRecords].insert(QJsonObject{
                {QStringLiteral("name"), contact->value(QStringLiteral("name"))},
                {QStringLiteral("last_name"), contact->value(QStringLiteral("last_name"))},
                {QStringLiteral("email"), contact->value(QStringLiteral("email"))},
                {QStringLiteral("corporate_phone"), contact->value(QStringLiteral("corporate_phone"))},
                {QStringLiteral("title"), contact->value(QStringLiteral("title"))},
                {QStringLiteral("country"), contact->value(QStringLiteral("country"))},
                {QStringLiteral("lead_stage"), QStringLiteral("LEAD_CAPTURED")},
                {QStringLiteral("business_info"), QJsonObject{{QStringLiteral("lead_stage"), QStringLiteral("LEAD_CAPTURED")}}},
                {QStringLiteral("partner_assignments"), QJsonArray()},
                {QStringLiteral("deleted"), false},
                {QStringLiteral("source"), QStringLiteral("Contacts")},
                {QStringLiteral("created_by"), userId},
                {QStringLiteral("createdAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                {QStringLiteral("created_on"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
            });
            // Comes after the insert, so the contact leaves its list only once the lead has been
            // stored.
            data.collections[kRoutesHomeContacts].remove(int(id));
            ++moved;
        }
        return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("%1 contact(s) moved to leads").arg(moved)}},
                            201);
    });

    server.handleSignedIn("DELETE", QStringLiteral("/contacts/bulk_delete/"), [&data](const RecordedRequest &request, int) {
        const QList<qint64> ids = idList(request.jsonObject().value(QStringLiteral("id__in")));
        if (ids.isEmpty())
            return Answer::detail(400, QStringLiteral("id__in is required."));
        // The results of the removals are ignored, so ids that match nothing still lead to the
        // same empty success answer.
        for (const qint64 id : ids)
            data.collections[kRoutesHomeContacts].remove(int(id));
        return Answer::noContent();
    });

    // Shared by the two PUT routes, which differ only in the keys they allow. An id sent as text,
    // such as "12", is answered with 404 just like an unknown one.
    const auto updateField = [&data](const RecordedRequest &request, const QStringList &keys) {
        const QJsonObject body = request.jsonObject();
        const QJsonValue id = body.value(QStringLiteral("contact_id"));
        std::optional<QJsonObject> contact = id.isDouble() ? contactById(data, id.toInteger()) : std::nullopt;
        if (!contact)
            return Answer::detail(404, QStringLiteral("Contact not found."));
        // Only the allowed keys are copied, so a request cannot overwrite other fields such as the
        // email. A key absent from the body keeps its old value, while one sent as null or empty
        // replaces it. The request says "remark" but the stored field is "remarks".
        for (const QString &key : keys) {
            if (body.contains(key))
                contact->insert(key == u"remark" ? QStringLiteral("remarks") : key, body.value(key));
        }
        data.collections[kRoutesHomeContacts].replace(int(id.toInteger()), *contact);
        return Answer::json(*contact);
    };
    // Captures updateField by value, because that local lambda ends with this function while the
    // handler is called later.
    server.handleSignedIn("PUT", QStringLiteral("/contacts/update_remarks/"), [updateField](const RecordedRequest &request, int) {
        return updateField(request, {QStringLiteral("remark")});
    });
    server.handleSignedIn("PUT", QStringLiteral("/contacts/update_call_status/"),
                          [updateField](const RecordedRequest &request, int) {
                              return updateField(request, {QStringLiteral("call_status"), QStringLiteral("call_remark")});
                          });

    // Checks only that the body is an array and answers with its length; the contacts are not
    // stored and do not turn up in the list. An empty array is accepted and reports 0.
    server.handleSignedIn("POST", QStringLiteral("/contacts/create_mobile_contact/"), [](const RecordedRequest &request, int) {
        if (!request.json.isArray())
            return Answer::detail(400, QStringLiteral("A list of contacts is required."));
        return Answer::json(QJsonObject{{QStringLiteral("created"), request.json.toArray().size()}}, 201);
    });

    // "/companies/" itself is served by the company routes, over the same collection.

    server.handle("GET", QStringLiteral("/appcast.xml"), [](const RecordedRequest &) {
        return Answer::raw(appcast(), QByteArrayLiteral("application/rss+xml"));
    });
}
