// Contact screens: the contact list with its filters and the user's own
// contacts, the new-contact form, the contact export, saved contact lists,
// master contacts with filters, the filter drawers' option lists and the
// lead-capture form. Registered after the home and contacts routes, whose
// contact and master-contact lists it serves with filters.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Answers list and export requests by running stored contacts through one shared filter.
// Registration first completes the records and seeds the saved lists, then adds handlers that read
// the collections at request time, so a contact created by POST appears in the next listing. The
// filter's rows go either to pagedAnswer or into a workbook. The values set while seeding are the
// ones the filter compares, so the seed tables and the filter keys need to be changed together.
const QString kContacts = QStringLiteral("contacts");
const QString kMaster = QStringLiteral("mastercontacts");
const QString kLists = QStringLiteral("lists");
const QString kContactKind = QStringLiteral("lead.Contact");

// Reads a field as text whether it was stored as a string or a number, so a phone number kept as
// 4420 can still be searched as "4420". Missing, null and boolean values give an empty string.
QString text(const QJsonObject &record, const char *key)
{
    const QJsonValue value = record.value(QLatin1String(key));
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

// Splits a comma-separated parameter into trimmed values: "BUSY, ,CONNECTED" gives BUSY and
// CONNECTED. The second check is needed because a part made of spaces is not empty to split. An
// empty result means the filter was not set.
QStringList commaValues(const RecordedRequest &request, const char *key)
{
    QStringList values;
    for (const QString &value : request.formValue(QLatin1String(key)).split(u',', Qt::SkipEmptyParts))
        if (!value.trimmed().isEmpty())
            values.append(value.trimmed());
    return values;
}

// The partners a contact may be assigned to.
QJsonArray assignments(int n)
{
    // Yields n modulo 3 entries, so n = 2 gives partners 10 and 11 and n = 3 gives none. The ids
    // and names follow the same scheme as contactAssigneesAnswer, which is what lets the assignee
    // filter find these contacts.
    QJsonArray list;
    for (int k = 0; k < n % 3; ++k)
        list.append(QJsonObject{{QStringLiteral("partner_id"), 10 + k},
                                {QStringLiteral("partner_name"), QStringLiteral("Partner %1").arg(k + 1)}});
    return list;
}

// The home seed's contacts get the fields the contact tables show.
void enrichContacts(SampleData &data, QList<QJsonObject> &records, bool master)
{
    static const char *seniorities[] = {"C suite", "Director", "Manager", "Senior", ""};
    static const char *departments[] = {"Engineering & Technical", "Sales", "Marketing", "Finance", ""};
    static const char *stages[] = {"", "Contacted", "Qualified", "New"};
    static const char *statuses[] = {"NOT_CALLED", "CONNECTED", "NO_ANSWER", "BUSY", ""};
    static const char *remarks[] = {"INTERESTED", "CALL_BACK_LATER", "", "FOLLOW_UP"};
    // User 1 stands for the owner throughout the seed; the pointer may be null, and each use below
    // allows for that.
    const SampleUser *owner = data.userById(1);
    for (int i = 0; i < records.size(); ++i) {
        QJsonObject &c = records[i];
        // Skips a record that already has a seniority, so a second run changes nothing and
        // contacts completed by another seed keep their values.
        if (c.contains(QStringLiteral("seniority")))
            continue;
        // The tables differ in length, so each modulo has to match its own table. The shift by one
        // in departments keeps the blanks apart: at i = 3 the department is empty and the
        // seniority is "Senior", at i = 4 it is the other way round.
        c.insert(QStringLiteral("seniority"), QString::fromLatin1(seniorities[i % 5]));
        c.insert(QStringLiteral("departments"), QString::fromLatin1(departments[(i + 1) % 5]));
        c.insert(QStringLiteral("stage"), QString::fromLatin1(stages[i % 4]));
        c.insert(QStringLiteral("partner_assignments"), assignments(i));
        c.insert(QStringLiteral("updated_at"),
                 QDateTime(QDate(2025, 3, 5).addDays(i), QTime(9, 7), Qt::UTC).toString(Qt::ISODate));
        // The three fields from here on are filled only where the key is missing, so values from
        // an earlier seed win, even empty ones.
        if (!c.contains(QStringLiteral("business_name")))
            c.insert(QStringLiteral("business_name"), owner ? QJsonValue(owner->businessName) : QJsonValue());
        if (!c.contains(QStringLiteral("call_status")))
            c.insert(QStringLiteral("call_status"), QString::fromLatin1(statuses[i % 5]));
        if (!c.contains(QStringLiteral("call_remark")))
            c.insert(QStringLiteral("call_remark"), QString::fromLatin1(remarks[i % 4]));
        // Half of the user's contacts are the signed-in user's own.
        if (!master)
            c.insert(QStringLiteral("created_by_id"), i % 2 == 0 ? 1 : 2);
    }
}

void seedContactLists(SampleData &data)
{
    SampleCollection &lists = data.collections[kLists];
    // Looks for a list of the contact kind rather than for an empty collection, because lists of
    // other kinds may be there already and must not stop this seed.
    const bool seeded = std::any_of(lists.records.cbegin(), lists.records.cend(), [](const QJsonObject &list) {
        return list.value(QStringLiteral("source_model_key")).toString() == kContactKind;
    });
    if (seeded)
        return;
    static const char *names[] = {"Trade fair 2025", "Decision makers", "Call back this week", "Newsletter",
                                  "Warm introductions", ""};
    const QList<QJsonObject> &contacts = data.collections[kContacts].records;
    const SampleUser *owner = data.userById(1);
    for (int n = 0; n < 24; ++n) {
        QJsonArray entries;
        // Between 3 and 14 entries: n = 0 gives 3, n = 1 gives 10 and n = 5 gives 14.
        const int size = 3 + (n * 7) % 12;
        // Entries step through the contacts by 7 from a start that moves by 13 per list. With 40
        // contacts, list 1 takes indexes 13, 20, 27, 34 and then 1. Without contacts the lists are
        // still made, with no entries, and the modulo by zero is avoided.
        for (int k = 0; k < size && !contacts.isEmpty(); ++k)
            entries.append(QJsonObject{
                {QStringLiteral("object_id"), contacts[(n * 13 + k * 7) % contacts.size()].value(QStringLiteral("id"))},
                {QStringLiteral("added_at"), QDateTime(QDate(2025, 1, 1).addDays(n + k), QTime(8, 30), Qt::UTC)
                                                 .toString(Qt::ISODate)}});
        // The sixth name in the table is empty, so one list has a blank name for the screens to
        // cope with. From n = 6 on the names are numbered.
        const QString name = n < 6 ? QString::fromLatin1(names[n]) : QStringLiteral("Campaign list %1").arg(n);
        lists.insert(QJsonObject{
            {QStringLiteral("list_name"), name},
            {QStringLiteral("list_description"),
             n % 3 == 0 ? QJsonValue() : QJsonValue(QStringLiteral("Contacts gathered for outreach"))},
            {QStringLiteral("source_model_key"), kContactKind},
            {QStringLiteral("source_model"), 12},
            {QStringLiteral("business"), owner ? owner->businessId : 1},
            {QStringLiteral("created_by"), 1},
            {QStringLiteral("created_by_name"), n % 4 == 3 ? QString() : (owner ? owner->fullName() : QString())},
            {QStringLiteral("created_on"), QDateTime(QDate(2025, 2, 1).addDays(n), QTime(11, 0), Qt::UTC).toString(Qt::ISODate)},
            {QStringLiteral("updated_at"), QDateTime(QDate(2025, 2, 3).addDays(n), QTime(16, 45), Qt::UTC).toString(Qt::ISODate)},
            {QStringLiteral("entries"), entries},
        });
    }
}

// Whether a contact passes the query's search and filter keys.
bool passes(const QJsonObject &c, const RecordedRequest &request)
{
    // The filters are joined by "and": the first one that fails rejects the contact, and a
    // parameter that is absent or empty rejects nothing.
    const QString search = request.formValue(QStringLiteral("search")).trimmed();
    if (!search.isEmpty()) {
        bool hit = false;
        // The whole term must lie within one of these fields. It is not split into words, so "ann
        // lee" is not found in a name "Ann" with the last name "Lee".
        for (const char *key : {"name", "last_name", "email", "title", "corporate_phone", "mobile_phone"})
            hit = hit || text(c, key).contains(search, Qt::CaseInsensitive);
        if (!hit)
            return false;
    }
    // These keys match any part of the field, ignoring case: title "sales" finds "Head of Sales".
    for (const char *key : {"title", "email", "corporate_phone", "seniority", "departments"}) {
        const QString wanted = request.formValue(QLatin1String(key)).trimmed();
        if (!wanted.isEmpty() && !text(c, key).contains(wanted, Qt::CaseInsensitive))
            return false;
    }
    // Matches whole values instead of parts, ignoring case, and one hit among the listed values is
    // enough: "BUSY,CONNECTED" keeps contacts with either status. The parameter and the field are
    // named separately because they can differ, as country__in and country do.
    const auto within = [&](const char *queryKey, const char *field) {
        const QStringList values = commaValues(request, queryKey);
        return values.isEmpty() || values.contains(text(c, field), Qt::CaseInsensitive);
    };
    if (!within("call_status", "call_status") || !within("call_remark", "call_remark")
        || !within("country__in", "country") || !within("source", "source") || !within("business__id", "business_id"))
        return false;
    const QString notSource = request.formValue(QStringLiteral("source_not_in"));
    if (!notSource.isEmpty() && text(c, "source") == notSource)
        return false;
    // Values other than "assigned" and "unassigned" leave the list as it is.
    const QString assignation = request.formValue(QStringLiteral("assignation_status"));
    const bool assigned = !c.value(QStringLiteral("partner_assignments")).toArray().isEmpty();
    if ((assignation == u"assigned" && !assigned) || (assignation == u"unassigned" && assigned))
        return false;
    const QStringList assignees = commaValues(request, "assigned_to_user");
    if (!assignees.isEmpty()) {
        bool hit = false;
        // One matching partner is enough. The ids are compared as text, so partner_id 10 is turned
        // into "10" to meet the values from the query.
        for (const QJsonValue a : c.value(QStringLiteral("partner_assignments")).toArray())
            hit = hit || assignees.contains(QString::number(a.toObject().value(QStringLiteral("partner_id")).toInteger()));
        if (!hit)
            return false;
    }
    // The first ten characters of the stamp are its date, such as 2025-03-05, and dates in that
    // form compare correctly as text. Both bounds are inclusive and need the same form. A contact
    // without created_on has an empty date, which fails any lower bound and passes any upper one.
    const QString created = text(c, "created_on").left(10);
    const QString after = request.formValue(QStringLiteral("created_on_after"));
    const QString before = request.formValue(QStringLiteral("created_on_before"));
    if ((!after.isEmpty() && created < after) || (!before.isEmpty() && created > before))
        return false;
    return true;
}

// Keeps the stored order of the records. A mineOf of 0 turns the ownership test off; a positive
// one keeps the contacts whose created_by_id equals it.
QList<QJsonObject> filtered(const QList<QJsonObject> &records, const RecordedRequest &request, int mineOf)
{
    QList<QJsonObject> rows;
    for (const QJsonObject &c : records) {
        if (mineOf > 0 && c.value(QStringLiteral("created_by_id")).toInt() != mineOf)
            continue;
        if (passes(c, request))
            rows.append(c);
    }
    return rows;
}

// Wraps the values as an array under a single key, giving an object the caller can extend.
QJsonObject options(const QString &key, const QStringList &values)
{
    QJsonArray list;
    for (const QString &value : values)
        list.append(value);
    return {{key, list}};
}

} // namespace

// Searches the fixed tags by any part of their name, ignoring case. The id comes from the position
// in the table and not in the result, so "new" returns Newsletter with id 5, the same id it has in
// the full list.
loopback::Answer contactTagsAnswer(const loopback::RecordedRequest &request)
{
    static const char *tags[] = {"Enterprise", "SMB", "Priority", "Event lead", "Newsletter", "Partner"};
    const QString search = request.formValue(QStringLiteral("search"));
    QList<QJsonObject> rows;
    for (int i = 0; i < 6; ++i)
        if (search.isEmpty() || QString::fromLatin1(tags[i]).contains(search, Qt::CaseInsensitive))
            rows.append(QJsonObject{{QStringLiteral("id"), i + 1}, {QStringLiteral("tag_name"), QString::fromLatin1(tags[i])}});
    return pagedAnswer(request, rows);
}

loopback::Answer contactAssigneesAnswer()
{
    // Team members: most carry the person in a nested user, one at the top level.
    QJsonArray people;
    // Ids 10 to 12. The seeded assignments use 10 and 11, so filtering by 12 gives the case of a
    // person without such contacts.
    for (int k = 0; k < 3; ++k)
        people.append(QJsonObject{
            {QStringLiteral("id"), 10 + k},
            {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 10 + k},
                                                 {QStringLiteral("name"), QStringLiteral("Partner %1").arg(k + 1)},
                                                 {QStringLiteral("email"), QStringLiteral("partner%1@team.example").arg(k + 1)}}}});
    // No nested user here, so a client has to fall back to the name and email at the top level.
    people.append(QJsonObject{{QStringLiteral("id"), 20}, {QStringLiteral("name"), QStringLiteral("Rita Sales")},
                              {QStringLiteral("email"), QStringLiteral("rita@team.example")}});
    return Answer::json(people);
}

// The contacts and master contacts have to be in data before this runs, since both are completed
// in place and the saved lists take their object ids from the contacts. The handlers hold a
// reference to data, which therefore has to stay alive as long as they do.
void registerContactScreensRoutes(SampleServer &server, SampleData &data)
{
    enrichContacts(data, data.collections[kContacts].records, false);
    enrichContacts(data, data.collections[kMaster].records, true);
    seedContactLists(data);

    const auto listContacts = [&data](const RecordedRequest &request, int userId) {
        // "is_master=true" asks for the signed-in user's own contacts.
        const bool mine = request.formValue(QStringLiteral("is_master")) == u"true";
        // User id 0 switches the ownership test off, so the same filter serves the full list and
        // the user's own.
        QList<QJsonObject> rows = filtered(data.collections.value(kContacts).records, request, mine ? userId : 0);
        // Reversed before paging, so that the first page holds the newest rows. Doing it after
        // paging would only turn each page around.
        std::reverse(rows.begin(), rows.end()); // newest first
        return pagedAnswer(request, rows);
    };
    server.handleSignedIn("GET", QStringLiteral("/contacts/"), listContacts);

    server.handleSignedIn("POST", QStringLiteral("/contacts/"), [&data](const RecordedRequest &request, int userId) {
        QJsonObject body = request.jsonObject();
        const QString name = body.value(QStringLiteral("name")).toString().trimmed();
        const QString email = body.value(QStringLiteral("email")).toString().trimmed();
        if (name.isEmpty())
            return Answer::detail(400, QStringLiteral("A contact name is required."));
        for (const QJsonObject &c : data.collections.value(kContacts).records)
            if (!email.isEmpty() && text(c, "email").compare(email, Qt::CaseInsensitive) == 0)
                return Answer::detail(400, QStringLiteral("A contact with this email already exists."));
        // The form sends one full name, split here at the first space: "Mary Ann Lee" becomes
        // "Mary" and "Ann Lee". A single word leaves last_name empty, and a last_name sent in the
        // body is overwritten in both cases.
        const qsizetype blank = name.indexOf(u' ');
        body.insert(QStringLiteral("name"), blank < 0 ? name : name.left(blank));
        body.insert(QStringLiteral("last_name"), blank < 0 ? QString() : name.mid(blank + 1));
        // The company is not kept under this key; the link is associated_company_id, which the
        // assign_company route sets.
        body.remove(QStringLiteral("company_id"));
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        body.insert(QStringLiteral("created_on"), now);
        body.insert(QStringLiteral("updated_at"), now);
        // Makes the new contact one of the user's own, so it shows up under is_master=true. The
        // fields set next start it as unassigned and not yet called.
        body.insert(QStringLiteral("created_by_id"), userId);
        body.insert(QStringLiteral("partner_assignments"), QJsonArray());
        body.insert(QStringLiteral("call_status"), QString());
        body.insert(QStringLiteral("call_remark"), QString());
        return Answer::json(data.collections[kContacts].insert(body), 201);
    });

    server.handleSignedIn("PUT", QStringLiteral("/contacts/assign_company/"), [&data](const RecordedRequest &request, int) {
        const QJsonObject body = request.jsonObject();
        // One company is linked, the first of the array. An empty or missing array gives 0, an id
        // that the profile detail reads as no company.
        const qint64 company = body.value(QStringLiteral("companies_id")).toArray().first().toInteger();
        for (const QJsonValue id : body.value(QStringLiteral("contact_ids")).toArray()) {
            auto contact = data.collections[kContacts].find(int(id.toInteger()));
            // An unknown contact ends the request here, whereas the bulk partner route passes over
            // it.
            if (!contact)
                return Answer::detail(404, QStringLiteral("Contact not found."));
            contact->insert(QStringLiteral("associated_company_id"), company);
            data.collections[kContacts].replace(int(id.toInteger()), *contact);
        }
        return Answer::json(QJsonObject{{QStringLiteral("success"), true}});
    });

    server.handleSignedIn("GET", QStringLiteral("/contacts/download/"), [&data](const RecordedRequest &request, int userId) {
        const bool mine = request.formValue(QStringLiteral("section")) == u"my";
        QList<QJsonObject> rows = filtered(data.collections.value(kContacts).records, request, mine ? userId : 0);
        // A page export is cut to 20 rows after filtering; with fewer rows all of them are kept.
        if (request.formValue(QStringLiteral("download_type")) == u"page")
            rows = rows.mid(0, 20);
        // Pairs of heading and record key. Headings and cells are both built from this table in
        // the same order, so a new column needs just one new pair.
        static const char *columns[][2] = {{"Name", "name"},       {"Last name", "last_name"}, {"Email", "email"},
                                           {"Title", "title"},     {"Phone", "corporate_phone"}, {"Country", "country"},
                                           {"Source", "source"},   {"Call status", "call_status"},
                                           {"Call remark", "call_remark"}, {"Created on", "created_on"}};
        QStringList headers;
        for (const auto &column : columns)
            headers.append(QString::fromLatin1(column[0]));
        QList<QStringList> cells;
        for (const QJsonObject &c : rows) {
            QStringList row;
            // Reading through text puts numbers into the cells as digits, and a missing field
            // still yields an empty cell, which keeps the columns lined up.
            for (const auto &column : columns)
                row.append(text(c, column[1]));
            cells.append(row);
        }
        // The result can be empty when no workbook was made, so it is checked before it is
        // dereferenced.
        const auto bytes = sampleWorkbook(QStringLiteral("Contacts"), headers, cells, data.dataDir);
        if (!bytes)
            return Answer::detail(500, QStringLiteral("The workbook could not be built."));
        return Answer::raw(*bytes, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")
            .withHeader("Content-Disposition", "attachment; filename=\"contacts.xlsx\"");
    });

    // The ownership test stays off because the seed gives master contacts no created_by_id.
    server.handleSignedIn("GET", QStringLiteral("/mastercontacts/"), [&data](const RecordedRequest &request, int) {
        return pagedAnswer(request, filtered(data.collections.value(kMaster).records, request, 0));
    });

    server.handleSignedIn("GET", QStringLiteral("/contacts/filter-dropdowns/"), [](const RecordedRequest &, int) {
        // The last department consists of two spaces and is sent as it is, so a client has to drop
        // blank options itself.
        QJsonObject answer = options(QStringLiteral("departments"),
                                     {QStringLiteral("Engineering & Technical"), QStringLiteral("Sales"),
                                      QStringLiteral("Marketing"), QStringLiteral("Finance"), QStringLiteral("  ")});
        answer.insert(QStringLiteral("seniority"), QJsonArray{QStringLiteral("C suite"), QStringLiteral("Director")});
        return Answer::json(answer);
    });

    server.handleSignedIn("GET", QStringLiteral("/tags/autocomplete/"), [](const RecordedRequest &request, int) {
        return contactTagsAnswer(request);
    });

    server.handleSignedIn("GET", QStringLiteral("/partners/get-all-partners/"), [](const RecordedRequest &, int) {
        return contactAssigneesAnswer();
    });

    server.handleSignedIn("POST", QStringLiteral("/contacts/contact_us_data/"), [](const RecordedRequest &request, int) {
        // Both fields must be strings with something besides spaces. A form_id sent as a number
        // reads as empty text and is refused with 400. Nothing is stored on success.
        const QJsonObject body = request.jsonObject();
        if (body.value(QStringLiteral("full_name")).toString().trimmed().isEmpty()
            || body.value(QStringLiteral("form_id")).toString().trimmed().isEmpty())
            return Answer::detail(400, QStringLiteral("full_name and form_id are required."));
        return Answer::json(QJsonObject{{QStringLiteral("success"), true}});
    });
}
