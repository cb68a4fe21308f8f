// Partners: 45 partner users on "/partners/?user_group=Partner" (the six the
// leads are allocated to and 39 more, over three business accounts, with
// their keys in the shapes the backend mixes: flat or under `user` and
// `business`, ids as numbers or text, flags as booleans, texts or numbers),
// with search, the six filters, pages and `totalData`; one partner's full
// profile, create, update and delete; the move to teams and the business
// assignment; three saved partner lists; and at least 25 leads allocated
// to the first partner.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Seeds partners, gives leads to one of them and builds saved lists, then serves the partners
// through one shared list route and separate routes for each id. The seeding steps depend on each
// other: the allocation and the lists read the partners, and the allocation also needs the leads
// to be loaded. A partner's name and e-mail may sit under different keys, so readers go through
// partnerNameOf and partnerEmailOf. Lead counts are worked out from the leads for each answer
// instead of being stored, and so follow later changes.
const QString kPartnerUsers = QStringLiteral("partners");
// The leads. An allocation isn't a record of its own but an entry in the lead's
// "partner_assignments" array.
const QString kPartnerLeads = QStringLiteral("records");
const QString kPartnerLists = QStringLiteral("lists");
const QString kPartnerSourceModel = QStringLiteral("lead.Partners");
// The size the collection is filled up to, not the number of partners added.
constexpr int kPartnerSeedCount = 45;
// The id of the first generated partner. It has to agree with the 101 that seedPartnerUsers counts
// from, or the allocation finds nobody.
constexpr int kPartnerWithLeads = 101;
constexpr int kPartnerAssignedLeads = 25;

QString partnersText(const char *text)
{
    return QString::fromUtf8(text);
}

// Turns text and numbers alike into text, so 104 and "104" compare as equal. A flag, null, an
// object or a missing key gives empty text.
QString partnersField(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : (value.isDouble() ? QString::number(value.toInteger()) : QString());
}

// The business of a seeded partner.
struct PartnerBusiness {
    int id;
    const char *name;
    const char *phone;
    const char *country;
};

// The businesses take turns: index 0 gets the first, 4 gets the second and 5 the third. The index
// must not be negative, as the remainder would then point before the array.
const PartnerBusiness &partnerBusinessOf(int index)
{
    static const PartnerBusiness businesses[] = {{1, "Rivevad Labs", "+91 20 4000 1000", "India"},
                                                 {2, "North Star Ltd", "+44 20 7946 0000", "United Kingdom"},
                                                 {3, "Blue Harbor", "+1 512 555 0100", "United States"}};
    return businesses[index % 3];
}

// Fills in what every stored partner carries, keeping the keys a seeded row
// already has.
void completePartner(QJsonObject &partner, int index)
{
    // The last type is empty, so every fifth seeded partner has none, starting with index 4.
    static const char *types[] = {"Solution", "Technology", "Referral Agency", "Reseller", ""};
    static const char *countries[] = {"India", "France", "Kenya", "Germany", "Canada"};
    const PartnerBusiness &business = partnerBusinessOf(index);
    // A partner that is being created has no id yet and reads as 0 here. The create route later
    // replaces the contact number built from it.
    const int id = partner.value(QStringLiteral("id")).toInt();
    // Only this key is checked before it is set; the inserts below overwrite what the row held
    // under their keys.
    if (!partner.contains(QStringLiteral("business_name")))
        partner.insert(QStringLiteral("business_name"), partnersText(business.name));
    partner.insert(QStringLiteral("business_id"), business.id);
    partner.insert(QStringLiteral("country"), partnersText(countries[index % 5]));
    partner.insert(QStringLiteral("type"), partnersText(types[index % 5]));
    // Indexes 3, 7, 11 and so on have no contact. Otherwise the id makes the number differ: 101
    // gives 76543301 after the prefix.
    partner.insert(QStringLiteral("contact"), index % 4 == 3 ? QString() : QStringLiteral("+9198%1").arg(76543200 + id));
    partner.insert(QStringLiteral("nda_signed"), index % 2 == 0);
    // False for indexes 1, 4, 7 and so on, while the line above alternates, so the partners cover
    // each mix of the two flags.
    partner.insert(QStringLiteral("partnership_agreement"), index % 3 != 1);
    // Three days apart, so index 2 is created on 11 January. Storage order is therefore also
    // creation order, which the list route relies on when it reverses the rows.
    partner.insert(QStringLiteral("created_on"),
                   QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::UTC).addDays(index * 3).toString(Qt::ISODate));
    // Starts after the last seeded creation date: index 44 is created on 17 May and updated on 15
    // July.
    partner.insert(QStringLiteral("updated_at"),
                   QDateTime(QDate(2026, 6, 1), QTime(9, 30), Qt::UTC).addDays(index).toString(Qt::ISODate));
    partner.insert(QStringLiteral("address"), QStringLiteral("%1 Market Road").arg(10 + index));
    partner.insert(QStringLiteral("city"), index % 2 ? QStringLiteral("Pune") : QStringLiteral("Lyon"));
    partner.insert(QStringLiteral("state"), index % 2 ? QStringLiteral("Maharashtra") : QStringLiteral("Rhône"));
    partner.insert(QStringLiteral("zip_code"), QStringLiteral("4110%1").arg(index % 10));
    // The business is written both nested and as flat keys. The nested name comes from the table
    // above, even when the row kept its own flat business_name.
    partner.insert(QStringLiteral("business"), QJsonObject{{QStringLiteral("id"), business.id},
                                                           {QStringLiteral("business_name"), partnersText(business.name)},
                                                           {QStringLiteral("company_phone"), partnersText(business.phone)},
                                                           {QStringLiteral("company_country"), partnersText(business.country)}});
}

void seedPartnerUsers(SampleData &data)
{
    SampleCollection &partners = data.collections[kPartnerUsers];
    // With enough partners already there, the function also skips completePartner, so those rows
    // stay as they are.
    if (partners.records.size() >= kPartnerSeedCount)
        return;
    static const char *first[] = {"Arjun", "Chloe", "Kwame", "Sofia", "Hiro", "Leila", "Marek", "Nadia", "Omar",
                                  "Priyanka", "Rafael", "Sana", "Tariq"};
    static const char *last[] = {"Mehta", "Dubois", "Mensah", "Rossi", "Tanaka", "Haddad", "Novak", "Ivanova"};
    // Starts after the rows already present. With six of them the first new id is 107, which fits
    // only if those six use 101 to 106.
    for (int i = int(partners.records.size()); i < kPartnerSeedCount; ++i) {
        const int id = 101 + i;
        // The lists have 13 and 8 names, which share no factor, so a pair comes back only after
        // 104 partners and the generated names are all different.
        const QString name = partnersText(first[i % 13]) + u' ' + partnersText(last[i % 8]);
        const QString email = QStringLiteral("partner%1@partners.example").arg(id);
        // Three shapes: flat user_* keys, the name only under `user`, and
        // plain name and email.
        QJsonObject partner{{QStringLiteral("id"), id}, {QStringLiteral("user_group"), QStringLiteral("Partner")}};
        if (i % 3 == 0) {
            partner.insert(QStringLiteral("user_name"), name);
            partner.insert(QStringLiteral("user_email"), email);
            // Here the nested user has no name, just an id and the e-mail. The id is the partner's
            // plus 900, so 101 gives 1001; partnerProfile uses the same sum when no user id is
            // stored.
            partner.insert(QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 900 + id}, {QStringLiteral("email"), email}});
        } else if (i % 3 == 1) {
            // No name or e-mail at the top level, so the lookups have to reach their last
            // candidate, the nested user.
            partner.insert(QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 900 + id},
                                                               {QStringLiteral("full_name"), name},
                                                               {QStringLiteral("email"), email}});
        } else {
            partner.insert(QStringLiteral("name"), name);
            partner.insert(QStringLiteral("email"), email);
        }
        partners.insert(partner);
    }
    // Runs over the rows that were there before as well as the new ones, with the position as
    // index, so it has to come after the inserts.
    for (int i = 0; i < partners.records.size(); ++i)
        completePartner(partners.records[i], i);
}

// The lead allocation the leads routes read.
void allocatePartnerLeads(SampleData &data)
{
    SampleCollection &leads = data.collections[kPartnerLeads];
    // Without this partner no lead is changed.
    const auto partner = data.collections[kPartnerUsers].find(kPartnerWithLeads);
    if (!partner)
        return;
    const auto holds = [](const QJsonObject &lead) {
        for (const QJsonValue a : lead.value(QStringLiteral("partner_assignments")).toArray()) {
            if (a.toObject().value(QStringLiteral("partner_id")).toInt() == kPartnerWithLeads)
                return true;
        }
        return false;
    };
    // Allocations that already exist count towards the target: with 10 held, 15 more are made, and
    // with 25 or more none.
    int held = int(std::count_if(leads.records.cbegin(), leads.records.cend(), holds));
    // Ids for new assignments count up from here, one for each lead that is changed.
    int assignmentId = 90000;
    for (QJsonObject &lead : leads.records) {
        if (held >= kPartnerAssignedLeads)
            break;
        // Keeps a lead from getting a second assignment to the same partner.
        if (holds(lead))
            continue;
        // toArray gives a copy, so the extended array has to be put back into the lead below.
        // Assignments to other partners are kept.
        QJsonArray assignments = lead.value(QStringLiteral("partner_assignments")).toArray();
        assignments.append(QJsonObject{{QStringLiteral("id"), assignmentId++},
                                       {QStringLiteral("partner_id"), kPartnerWithLeads},
                                       {QStringLiteral("business_name"), partner->value(QStringLiteral("business_name"))},
                                       {QStringLiteral("user_name"), partner->value(QStringLiteral("name"))},
                                       {QStringLiteral("partner_name"), partner->value(QStringLiteral("name"))},
                                       {QStringLiteral("status"), QStringLiteral("Assigned")},
                                       {QStringLiteral("lead_stage"), lead.value(QStringLiteral("lead_stage"))},
                                       {QStringLiteral("assigned_at"), lead.value(QStringLiteral("created_on"))},
                                       {QStringLiteral("remarks"), QJsonValue()}});
        lead.insert(QStringLiteral("partner_assignments"), assignments);
        ++held;
    }
}

// Takes the first name that isn't blank, in the order user_name, name, then the nested full_name.
// Code that changes a name must therefore clear or update the earlier keys too. The result isn't
// trimmed, and is empty when no key holds a name.
QString partnerNameOf(const QJsonObject &partner)
{
    for (const QString &name : {partnersField(partner, "user_name"), partnersField(partner, "name"),
                                partnersField(partner.value(QStringLiteral("user")).toObject(), "full_name")}) {
        if (!name.trimmed().isEmpty())
            return name;
    }
    return {};
}

// Works like partnerNameOf, with user_email ahead of email and the nested user last. The create
// route uses it to find duplicates, so it has to know each shape a partner can have.
QString partnerEmailOf(const QJsonObject &partner)
{
    for (const QString &email : {partnersField(partner, "user_email"), partnersField(partner, "email"),
                                 partnersField(partner.value(QStringLiteral("user")).toObject(), "email")}) {
        if (!email.trimmed().isEmpty())
            return email;
    }
    return {};
}

// Goes through all the leads on each call, so listing the partners costs the number of rows times
// the number of leads.
int partnerLeadsCount(const SampleData &data, int partnerId)
{
    int count = 0;
    for (const QJsonObject &lead : data.collections.value(kPartnerLeads).records) {
        for (const QJsonValue a : lead.value(QStringLiteral("partner_assignments")).toArray()) {
            if (a.toObject().value(QStringLiteral("partner_id")).toInt() == partnerId) {
                ++count;
                // Counts leads, not assignments: a lead that names the partner twice still adds
                // one.
                break;
            }
        }
    }
    return count;
}

// A row of the list: the stored partner with its counts, and a few ids and
// flags in the text shapes the backend also sends.
QJsonObject partnerRow(const SampleData &data, QJsonObject partner, int index)
{
    // Read before the id may be turned into text below, since toInt would give 0 for a text id.
    // The partner was passed by value, so the changes here don't reach the store.
    const int id = partner.value(QStringLiteral("id")).toInt();
    const int leads = partnerLeadsCount(data, id);
    // Indexes 4, 9, 14 and so on send the count as text.
    partner.insert(QStringLiteral("leads_count"), index % 5 == 4 ? QJsonValue(QString::number(leads)) : QJsonValue(leads));
    // The second figure is the remainder, so the two always add up to the lead count: 25 leads
    // give 8 and 17.
    partner.insert(QStringLiteral("status_counts"), QJsonObject{{QStringLiteral("IN_PROGRESS"), leads / 3},
                                                                {QStringLiteral("NOT_STARTED"), leads - leads / 3}});
    // Indexes 3, 10, 17 and so on send the id as text, so the row at index 3 in stored order has
    // "104".
    if (index % 7 == 3)
        partner.insert(QStringLiteral("id"), QString::number(id));
    if (index % 6 == 5)
        partner.insert(QStringLiteral("nda_signed"), partner.value(QStringLiteral("nda_signed")).toBool() ? QStringLiteral("yes")
                                                                                                             : QStringLiteral("no"));
    return partner;
}

// A partner has to pass each filter that was given, and a blank filter passes everyone. The search
// differs in that a hit in any one of name, e-mail, business name or contact is enough.
bool partnerMatches(const QJsonObject &partner, const RecordedRequest &request, const SampleData &data)
{
    const auto contains = [](const QString &text, const QString &needle) {
        return needle.isEmpty() || text.contains(needle, Qt::CaseInsensitive);
    };
    const QString search = request.formValue(QStringLiteral("search")).trimmed();
    if (!search.isEmpty() && !contains(partnerNameOf(partner), search) && !contains(partnerEmailOf(partner), search)
        && !contains(partnersField(partner, "business_name"), search) && !contains(partnersField(partner, "contact"), search))
        return false;
    if (!contains(partnerNameOf(partner), request.formValue(QStringLiteral("name")).trimmed()))
        return false;
    if (!contains(partnersField(partner, "business_name"), request.formValue(QStringLiteral("business_name")).trimmed()))
        return false;
    if (!contains(partnerEmailOf(partner), request.formValue(QStringLiteral("email")).trimmed()))
        return false;
    if (!contains(partnersField(partner, "type"), request.formValue(QStringLiteral("type")).trimmed()))
        return false;
    // Compares the partner's number of leads as text, so "8" finds partners with exactly 8 leads
    // and "08" finds none. The leads are scanned only when this filter is given.
    if (const QString status = request.formValue(QStringLiteral("status_count")).trimmed(); !status.isEmpty()
        && QString::number(partnerLeadsCount(data, partner.value(QStringLiteral("id")).toInt())) != status)
        return false;
    if (const QString countries = request.formValue(QStringLiteral("country")).trimmed(); !countries.isEmpty()) {
        // The names are separated by commas and must match in full, ignoring case. They aren't
        // trimmed one by one, so "India,France" finds both countries. A lone comma leaves no names
        // and matches nobody.
        const QStringList wanted = countries.split(u',', Qt::SkipEmptyParts);
        if (!wanted.contains(partnersField(partner, "country"), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

Answer partnersListAnswer(const SampleData &data, const RecordedRequest &request)
{
    QList<QJsonObject> rows;
    int index = 0;
    // A copy, so the reversal below doesn't reorder the store.
    QList<QJsonObject> stored = data.collections.value(kPartnerUsers).records;
    // Only this exact value changes the order. It sorts by no date: it relies on partners being
    // stored in the order they were created.
    if (request.formValue(QStringLiteral("ordering")) == u"-createdAt")
        std::reverse(stored.begin(), stored.end()); // newest first
    for (const QJsonObject &partner : std::as_const(stored)) {
        if (partnerMatches(partner, request, data))
            rows.append(partnerRow(data, partner, index));
        // Counts the partners that were filtered out as well, so a row's id and flag shapes don't
        // depend on the filters, only on the ordering.
        ++index;
    }
    Answer answer = pagedAnswer(request, rows);
    // The paged answer holds its body already serialised, so it is parsed again to add a key.
    QJsonObject body = QJsonDocument::fromJson(answer.body).object();
    // The number of matches over all pages, not the number of rows on this one.
    body.insert(QStringLiteral("totalData"), int(rows.size()));
    return Answer::json(body);
}

// The full profile of one partner.
QJsonObject partnerProfile(const SampleData &data, const QJsonObject &partner)
{
    const int id = partner.value(QStringLiteral("id")).toInt();
    const QString name = partnerNameOf(partner);
    const QJsonObject stored = partner.value(QStringLiteral("user")).toObject();
    const int leads = partnerLeadsCount(data, id);
    // Splits at the first space: "Ana Maria Silva" gives "Ana" and "Maria Silva". A single word,
    // or a name that begins with a space, becomes the first name whole and leaves the last name
    // empty.
    const qsizetype space = name.indexOf(u' ');
    // Unlike a list row, the profile sends the id and the count as numbers. The flags go through
    // toBool, so a stored value that isn't a boolean, such as the text "yes", comes out as false.
    // nda_confirmed repeats the stored nda_signed.
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), stored.value(QStringLiteral("id")).toInt(900 + id)},
                                             {QStringLiteral("email"), partnerEmailOf(partner)},
                                             {QStringLiteral("first_name"), space > 0 ? name.left(space) : name},
                                             {QStringLiteral("last_name"), space > 0 ? name.mid(space + 1) : QString()},
                                             {QStringLiteral("name"), name},
                                             {QStringLiteral("user_type"), QStringLiteral("Partner")},
                                             {QStringLiteral("partnership_agreement"), partner.value(QStringLiteral("partnership_agreement")).toBool()},
                                             {QStringLiteral("nda_signed"), partner.value(QStringLiteral("nda_signed")).toBool()},
                                             {QStringLiteral("contact"), partner.value(QStringLiteral("contact"))},
                                             {QStringLiteral("custom_last_login"), QStringLiteral("Dec 12, 2026, 09:14")}}},
        {QStringLiteral("address"), partner.value(QStringLiteral("address"))},
        {QStringLiteral("city"), partner.value(QStringLiteral("city"))},
        {QStringLiteral("country"), partner.value(QStringLiteral("country"))},
        {QStringLiteral("state"), partner.value(QStringLiteral("state"))},
        {QStringLiteral("business_name"), partner.value(QStringLiteral("business_name"))},
        {QStringLiteral("zip_code"), partner.value(QStringLiteral("zip_code"))},
        {QStringLiteral("type"), partner.value(QStringLiteral("type"))},
        {QStringLiteral("created_on"), partner.value(QStringLiteral("created_on"))},
        {QStringLiteral("updated_at"), partner.value(QStringLiteral("updated_at"))},
        {QStringLiteral("leads_count"), leads},
        {QStringLiteral("status_counts"), QJsonObject{{QStringLiteral("IN_PROGRESS"), leads / 3},
                                                      {QStringLiteral("NOT_STARTED"), leads - leads / 3}}},
        {QStringLiteral("nda_confirmed"), partner.value(QStringLiteral("nda_signed")).toBool()},
        {QStringLiteral("deals_count"), 0},
        {QStringLiteral("contacts"), QJsonArray()},
        {QStringLiteral("companies"), QJsonArray()},
    };
}

// One partner's own routes; they are more particular than the staff
// members' "/partners/*/" and so win for a partner's id.
void registerPartnerRecordRoutes(SampleServer &server, SampleData &data, int id)
{
    // The id is part of the path, so each partner needs this call once. The handlers look the
    // partner up again on every request, and after a delete they answer not found.
    const QString path = QStringLiteral("/partners/%1/").arg(id);
    server.handleSignedIn("GET", path, [&data, id](const RecordedRequest &, int) {
        const auto partner = data.collections[kPartnerUsers].find(id);
        return partner ? Answer::json(partnerProfile(data, *partner)) : Answer::notFound();
    });
    server.handleSignedIn("PUT", path, [&data, id](const RecordedRequest &request, int) {
        SampleCollection &partners = data.collections[kPartnerUsers];
        auto partner = partners.find(id);
        if (!partner)
            return Answer::notFound();
        const QJsonObject body = request.jsonObject();
        QJsonObject user = partner->value(QStringLiteral("user")).toObject();
        // Only the keys in the body are touched, so fields that aren't sent keep their values.
        for (auto it = body.begin(); it != body.end(); ++it) {
            const QString key = it.key();
            if (key == u"contactPerson") {
                // partnerNameOf looks at user_name first, so the old name would go on winning if
                // it stayed. The same holds for user_email below.
                partner->remove(QStringLiteral("user_name"));
                partner->insert(QStringLiteral("name"), it.value());
                user.insert(QStringLiteral("full_name"), it.value());
            } else if (key == u"email") {
                partner->remove(QStringLiteral("user_email"));
                partner->insert(QStringLiteral("email"), it.value());
                user.insert(QStringLiteral("email"), it.value());
            } else if (key == u"phone") {
                partner->insert(QStringLiteral("contact"), it.value());
            } else if (key != u"password" && key != u"group_name" && key != u"business_record_id") {
                // Keys without a rule of their own are stored under the name they came with; the
                // three named in the condition are dropped.
                partner->insert(key, it.value());
            }
        }
        // Written back after the loop because user is a copy. It also replaces a "user" sent in
        // the body, and gives an empty one to a partner that had none.
        partner->insert(QStringLiteral("user"), user);
        partners.replace(id, *partner);
        return Answer::json(*partner);
    });
    server.handleSignedIn("DELETE", path, [&data, id](const RecordedRequest &, int) {
        // Removes just the partner's record; its assignments in the leads and its entries in the
        // saved lists aren't touched here.
        return data.collections[kPartnerUsers].remove(id) ? Answer::noContent() : Answer::notFound();
    });
}

// Declared ahead because the list seeding below uses it before its definition.
QJsonObject partnerListData(const QJsonObject &partner);

void seedPartnerLists(SampleData &data)
{
    SampleCollection &lists = data.collections[kPartnerLists];
    for (const QJsonObject &list : std::as_const(lists.records)) {
        // This one name stands for the whole set: if it is there, none of the three lists is
        // added.
        if (list.value(QStringLiteral("list_name")).toString() == u"Top referrers")
            return;
    }
    const QList<QJsonObject> partners = data.collections.value(kPartnerUsers).records;
    struct Seed {
        const char *name;
        const char *description;
        // A position among the stored partners, not an id. The three slices follow one another: 0
        // to 7, 8 to 19 and 20 to 24.
        int first;
        int count;
    };
    const Seed seeds[] = {{"Top referrers", "Partners who send the most leads", 0, 8},
                          {"EMEA resellers", "", 8, 12},
                          {"Onboarding", "Partners still signing their agreements", 20, 5}};
    // Runs on across the lists, so with enough partners the second list starts at 7008 and the
    // third at 7020.
    int entryId = 7000;
    for (const Seed &seed : seeds) {
        QJsonArray entries;
        // The second test cuts a slice short when there are fewer partners, so a list may end up
        // with fewer entries or none.
        for (int i = seed.first; i < seed.first + seed.count && i < partners.size(); ++i) {
            const QJsonObject &partner = partners.at(i);
            // record_data is taken at this moment, so a later change to the partner doesn't show
            // in the entry. object_id is the link back to the partner.
            entries.append(QJsonObject{{QStringLiteral("id"), entryId++},
                                       {QStringLiteral("object_id"), partner.value(QStringLiteral("id"))},
                                       {QStringLiteral("created_on"), partner.value(QStringLiteral("created_on"))},
                                       {QStringLiteral("record_data"), partnerListData(partner)}});
        }
        lists.insert(QJsonObject{{QStringLiteral("list_name"), partnersText(seed.name)},
                                 {QStringLiteral("list_description"), partnersText(seed.description)},
                                 {QStringLiteral("source_model_key"), kPartnerSourceModel},
                                 {QStringLiteral("created_by"), 1},
                                 {QStringLiteral("created_by_name"), QStringLiteral("Sample Admin")},
                                 {QStringLiteral("created_on"), QStringLiteral("2026-11-02T08:00:00Z")},
                                 {QStringLiteral("updated_at"), QStringLiteral("2026-12-01T08:00:00Z")},
                                 {QStringLiteral("entries"), entries}});
    }
}

// Gives the same four keys whichever shape the partner is stored in.
QJsonObject partnerListData(const QJsonObject &partner)
{
    return QJsonObject{{QStringLiteral("name"), partnerNameOf(partner)},
                       {QStringLiteral("email"), partnerEmailOf(partner)},
                       {QStringLiteral("business_name"), partner.value(QStringLiteral("business_name"))},
                       {QStringLiteral("contact"), partner.value(QStringLiteral("contact"))}};
}

// A value that isn't an array gives an empty list, which the caller refuses. An entry that isn't a
// number becomes 0.
QList<int> partnersIdsOf(const QJsonValue &value)
{
    QList<int> ids;
    for (const QJsonValue id : value.toArray())
        ids.append(id.toInt());
    return ids;
}

} // namespace

// Builds the data from the partner as it is now, unlike the entries seeded into the lists. No
// value is returned for an id that isn't a partner's.
std::optional<QJsonObject> samplePartnerListRecord(const SampleData &data, int id)
{
    const auto partner = data.collections.value(kPartnerUsers).find(id);
    if (!partner)
        return std::nullopt;
    return partnerListData(*partner);
}

void registerPartnersRoutes(SampleServer &server, SampleData &data)
{
    // Has to come first: the allocation looks for partner 101, and the lists take slices of the
    // stored partners.
    seedPartnerUsers(data);
    allocatePartnerLeads(data);
    seedPartnerLists(data);
    // Gives each partner present at this point its own routes; those created later get theirs in
    // the create handler.
    for (const QJsonObject &partner : data.collections.value(kPartnerUsers).records)
        registerPartnerRecordRoutes(server, data, partner.value(QStringLiteral("id")).toInt());

    // One list for both: the staff members ask with from_source=teams.
    server.handleSignedIn("GET", QStringLiteral("/partners/"), [&data](const RecordedRequest &request, int) {
        if (request.formValue(QStringLiteral("from_source")) == u"teams")
            return teamMembersAnswer(data, request);
        return partnersListAnswer(data, request);
    });
    // Captures the server too, because creating a partner registers new routes on it while a
    // request is being handled.
    server.handleSignedIn("POST", QStringLiteral("/partners/"), [&server, &data](const RecordedRequest &request, int) {
        const QJsonObject body = request.jsonObject();
        // Any other group name, or none at all, is treated as a new team member.
        if (body.value(QStringLiteral("group_name")).toString() != u"Partner")
            return teamMemberCreatedAnswer(data, request);
        const QString email = body.value(QStringLiteral("email")).toString().trimmed();
        if (email.isEmpty())
            return Answer::detail(400, QStringLiteral("An e-mail address is required."));
        // Compares through partnerEmailOf, so a duplicate is found whether the e-mail is flat or
        // nested, and whatever its case.
        for (const QJsonObject &partner : data.collections.value(kPartnerUsers).records) {
            if (partnerEmailOf(partner).compare(email, Qt::CaseInsensitive) == 0)
                return Answer::detail(400, QStringLiteral("A user with this e-mail already exists."));
        }
        SampleCollection &partners = data.collections[kPartnerUsers];
        QJsonObject partner{{QStringLiteral("user_name"), body.value(QStringLiteral("contactPerson"))},
                            {QStringLiteral("user_email"), email},
                            {QStringLiteral("user_group"), QStringLiteral("Partner")}};
        // The number of partners before the insert serves as the index: with 45 stored, 45 % 3 is
        // 0, so the new one gets the first business.
        completePartner(partner, int(partners.records.size()));
        // Must follow completePartner, which would otherwise overwrite the values sent with sample
        // ones.
        for (const char *key : {"country", "state", "city", "type", "nda_signed", "partnership_agreement"}) {
            if (body.contains(QLatin1String(key)))
                partner.insert(QLatin1String(key), body.value(QLatin1String(key)));
        }
        // Without a type in the body the partner gets an empty one, not the sample type chosen by
        // its index.
        if (!body.contains(QStringLiteral("type")))
            partner.insert(QStringLiteral("type"), QString());
        // Replaces the sample number in every case; a missing phone leaves the contact empty.
        partner.insert(QStringLiteral("contact"), body.value(QStringLiteral("phone")).toString());
        partner.insert(QStringLiteral("created_on"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
        // The id is read from the returned record, as the one built above has none.
        const QJsonObject stored = partners.insert(partner);
        // Without this the new partner's id would have no read, update or delete route of its own.
        registerPartnerRecordRoutes(server, data, stored.value(QStringLiteral("id")).toInt());
        // Index 0 keeps the row plain: none of the remainder tests in partnerRow match it, so id,
        // count and flag keep their types.
        return Answer::json(partnerRow(data, stored, 0), 201);
    });
    server.handleSignedIn("POST", QStringLiteral("/partners/move_to_teams/"), [&data](const RecordedRequest &request, int) {
        const QList<int> ids = partnersIdsOf(request.jsonObject().value(QStringLiteral("partner_ids")));
        if (ids.isEmpty())
            return Answer::detail(400, QStringLiteral("No partners were given."));
        // The partners leave their collection here, and a later request for one of them answers
        // not found. The number in the answer is that of the ids sent.
        for (int id : ids)
            data.collections[kPartnerUsers].remove(id);
        return Answer::json(QJsonObject{{QStringLiteral("moved"), int(ids.size())}});
    });
}
