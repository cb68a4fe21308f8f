// Leads: a seeded set of leads ("records") with stages, call remarks,
// partner allocations and activity logs, the saved lists of "/lists/", the
// partner users the allocation picker lists, and the lead routes, including
// the XLSX download built with libxlsxwriter.
//
// "/lists/" serves every kind of saved list, told apart by `source_model`;
// features that keep other kinds add their lists to the "lists" collection
// with their own `source_model_key`.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_seed.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <functional>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Seeders fill these collections of SampleData once at registration, and the route handlers then
// read and change the same records in place of any state of their own. Each constant is the key of
// one collection in `data.collections`. Leads carry copies of partner names and stages, logs point
// to leads by `lead_id`, and saved lists hold lead ids that are resolved when a list is opened, so
// a change to one collection does not spread to the others by itself.
const QString kRecords = QStringLiteral("records");
const QString kLogs = QStringLiteral("lead_logs");
const QString kLists = QStringLiteral("lists");
const QString kPartners = QStringLiteral("partners");
// Lists store this text under `source_model_key`, and the `source_model` parameter of "/lists/" is
// compared with it. The number next to it is what the lists show under their own `source_model`
// field, so the same name means text in a request and a number in an answer.
const QString kLeadSourceModel = QStringLiteral("lead.DynamicDataRecord");
constexpr int kLeadContentType = 14;
// With seven hours between leads, 320 of them run from 2024-01-08 09:00 to 2024-04-10 10:00 UTC,
// which is the span the created-on filters can work with.
constexpr int kSeededLeads = 320;

// Turns a UTF-8 literal into a QString, which lets the seed tables and key lists below stay plain
// `const char *` arrays.
QString routesLeadsS(const char *text)
{
    return QString::fromUtf8(text);
}

// Lower-case letters and digits only: "Berg & Co" gives "bergco".
QString slug(const QString &text)
{
    QString out;
    for (const QChar c : text.toLower()) {
        // The test knows Unicode, so an accented letter would stay in the result; spaces,
        // ampersands and punctuation are dropped.
        if (c.isLetterOrNumber())
            out += c;
    }
    return out;
}

// ---- seeding --------------------------------------------------------------

struct Place {
    // City, state and country sit together so that one random draw picks all three and a lead
    // never pairs a city with the wrong country.
    const char *city;
    const char *state;
    const char *country;
};

// Builds a partner record, with id, name and email repeated in the nested `user` object.
// Assignments copy their names from here, so a later change to a partner would not reach leads
// already assigned.
QJsonObject partnerUser(int id, const char *first, const char *last, const char *business)
{
    const QString name = routesLeadsS(first) + u' ' + routesLeadsS(last);
    const QString email = routesLeadsS(first).toLower() + u'@' + slug(routesLeadsS(business)) + QStringLiteral(".example");
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("first_name"), routesLeadsS(first)},
        {QStringLiteral("last_name"), routesLeadsS(last)},
        {QStringLiteral("email"), email},
        {QStringLiteral("business_name"), routesLeadsS(business)},
        {QStringLiteral("user_group"), QStringLiteral("Partner")},
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), name},
                                             {QStringLiteral("email"), email}}},
    };
}

// Takes a snapshot of the partner and the lead's stage at the time of assignment. Later stage
// updates leave `lead_stage` here as it was. `user_name` has to stay filled, because the unassign
// route rebuilds the lead's partner names from it.
QJsonObject assignment(int id, const QJsonObject &partner, const QString &stage, const QString &at)
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("partner_id"), partner.value(QStringLiteral("id"))},
        {QStringLiteral("business_name"), partner.value(QStringLiteral("business_name"))},
        {QStringLiteral("user_name"), partner.value(QStringLiteral("name"))},
        {QStringLiteral("partner_name"), partner.value(QStringLiteral("name"))},
        {QStringLiteral("status"), QStringLiteral("Assigned")},
        {QStringLiteral("lead_stage"), stage},
        {QStringLiteral("assigned_at"), at},
        {QStringLiteral("remarks"), QJsonValue()},
    };
}

// Appends one activity entry with the lead's name and email as they are now, so old entries keep
// the old name after a rename. The lead must already have its id, since `lead_id` is the link
// get_lead_logs searches by; a new lead is therefore inserted first and logged second.
void addLog(SampleData &data, const QJsonObject &lead, const QString &action, const QJsonObject &extra, int userId,
            const QString &when)
{
    data.collections[kLogs].insert(QJsonObject{
        {QStringLiteral("action"), action},
        {QStringLiteral("timestamp"), when},
        {QStringLiteral("extra_info"), extra},
        {QStringLiteral("performed_by"), samplePerformer(data, userId)},
        {QStringLiteral("lead_id"), lead.value(QStringLiteral("id"))},
        {QStringLiteral("lead_name"), lead.value(QStringLiteral("name"))},
        {QStringLiteral("lead_email"), lead.value(QStringLiteral("email"))},
    });
}

// Derives the text that the `status` filter compares with. It has to be stored again whenever
// `partner_assignments` changes, as both partner routes do, or the filter would go by an outdated
// value.
QString assignedStatus(const QJsonArray &assignments)
{
    return assignments.isEmpty() ? QStringLiteral("UnAssigned") : QStringLiteral("Assigned");
}

// Has to run before seedLeads, which copies partner names and ids into the assignments it makes.
void seedPartners(SampleData &data)
{
    SampleCollection &partners = data.collections[kPartners];
    // Records already in the collection mean there is nothing to seed; without the return, a
    // second call would insert the six partners again.
    if (!partners.records.isEmpty())
        return;
    partners.insert(partnerUser(101, "Priya", "Nair", "Nair Consulting"));
    partners.insert(partnerUser(102, "Tomas", "Berg", "Berg & Co"));
    partners.insert(partnerUser(103, "Amara", "Okafor", "Okafor Partners"));
    partners.insert(partnerUser(104, "Lena", "Fischer", "Fischer Sales"));
    partners.insert(partnerUser(105, "Diego", "Santos", "Santos Group"));
    partners.insert(partnerUser(106, "Mei", "Chen", "Chen Advisory"));
}

// Fills the leads and their logs from one number sequence with a fixed seed. Every draw moves the
// sequence on, so adding, removing or reordering a `random.next` call, even among the entries of a
// braced list, changes the data of that lead and the ones after it.
void seedLeads(SampleData &data)
{
    SampleCollection &records = data.collections[kRecords];
    if (!records.records.isEmpty())
        return;
    static const char *firstNames[] = {"Aarav", "Olivia", "Noah", "Emma", "Liam", "Ava", "Ethan", "Sofia", "Mason",
                                       "Isla", "Lucas", "Maya", "Arjun", "Zara", "Leo", "Chloe", "Kabir", "Nina",
                                       "Oscar", "Ruby"};
    static const char *lastNames[] = {"Sharma", "Johnson", "Williams", "Brown", "Garcia", "Miller", "Davis", "Patel",
                                      "Wilson", "Anderson", "Thomas", "Moore", "Martin", "Lee", "Clark", "Lewis"};
    static const char *companies[] = {"Northwind Traders", "Blue Harbor Labs", "Acme Robotics", "Greenfield Foods",
                                      "Summit Analytics", "Crescent Health", "Vertex Logistics", "Lumen Energy",
                                      "Orbit Media", "Pioneer Retail", "Quartz Finance", "Redwood Builders"};
    static const char *industries[] = {"Software", "Healthcare", "Manufacturing", "Retail", "Finance", "Logistics",
                                       "Education", "Energy"};
    static const char *titles[] = {"CEO", "CTO", "VP Sales", "Head of Marketing", "Operations Manager",
                                   "Procurement Lead", "Founder", "Director of IT"};
    static const char *seniorities[] = {"C-Level", "VP", "Director", "Manager", "Senior", "Owner"};
    static const char *sources[] = {"Website", "Referral", "LinkedIn", "Event", "Cold Outreach"};
    static const Place places[] = {{"Pune", "Maharashtra", "India"},        {"Bengaluru", "Karnataka", "India"},
                                   {"Austin", "Texas", "United States"},    {"Denver", "Colorado", "United States"},
                                   {"Manchester", "England", "United Kingdom"}, {"Berlin", "Berlin", "Germany"},
                                   {"Toronto", "Ontario", "Canada"},        {"Sydney", "New South Wales", "Australia"}};
    static const char *stages[] = {"LEAD_CAPTURED", "OUTREACH_STARTED", "RESPONDED", "SALES_QUALIFIED", "LOST"};
    static const char *remarks[] = {"NOT_STARTED",   "IN_PROGRESS",      "NOT_POTENTIAL", "WILLING_TO_MEET",
                                    "UNSUBSCRIBED",  "NOT_INTERESTED",   "NOT_RIGHT_PERSON",
                                    "OUT_OF_OFFICE", "REFERRED",         "FOLLOW_UP_QUESTION"};
    static const char *dialCodes[] = {"+91", "+1", "+44", "+49", "+61"};

    // May be empty, in which case the leads are seeded without assignments.
    const QList<QJsonObject> partners = data.collections[kPartners].records;
    SampleSequence random(20240501u);
    const QDateTime start(QDate(2024, 1, 8), QTime(9, 0), Qt::UTC);
    int assignmentId = 1;
    for (int i = 0; i < kSeededLeads; ++i) {
        const int id = i + 1;
        // Each bound given to `next` is the length of the table it indexes: 20 first names, 16
        // last names, 12 companies and so on. A table and its bound must change together, or
        // entries are never picked or the index runs past the end.
        const QString first = routesLeadsS(firstNames[random.next(20)]);
        const QString last = routesLeadsS(lastNames[random.next(16)]);
        // Kept because industry, head count and revenue are computed from it further down, which
        // makes all leads of one company agree. Index 3, "Greenfield Foods", gives Retail, 430
        // employees and a revenue of 5500000.
        const int companyIndex = random.next(12);
        const QString company = routesLeadsS(companies[companyIndex]);
        const Place &place = places[random.next(8)];
        const QString stage = routesLeadsS(stages[random.next(5)]);
        const QString remark = routesLeadsS(remarks[random.next(10)]);
        // Creation time rises with the id, so id order and date order are the same for seeded
        // leads. The second lead is created at 16:00 on 2024-01-08.
        const QDateTime created = start.addSecs(qint64(i) * 7 * 3600);
        const QString createdOn = created.toString(Qt::ISODate);
        // A remainder of 1 gives user 3 and a remainder of 2 gives user 4, so user 2 has created
        // none of the seeded leads.
        const int creator = i % 3 == 0 ? 1 : 2 + i % 3; // every third lead is the sample user's own
        const QString domain = slug(company) + QStringLiteral(".example");

        QJsonArray assignments;
        QJsonArray partnerNames;
        // Only the leads with remainder 1 get partners, which are also the ones created by user 3.
        // The check for an empty list keeps the modulo below from dividing by zero.
        if (i % 3 == 1 && !partners.isEmpty()) {
            const int count = 1 + random.next(2);
            for (int p = 0; p < count; ++p) {
                // Steps through the partners two apart, so the two picks for a lead differ. With
                // six partners, i = 4 gives index 4 and then index 0: Lena Fischer and Priya Nair.
                const QJsonObject &partner = partners[(i + p * 2) % partners.size()];
                assignments.append(assignment(assignmentId++, partner, stage, created.addDays(1).toString(Qt::ISODate)));
                partnerNames.append(partner.value(QStringLiteral("name")));
            }
        }

        // Holds a second copy of the stage, which stageOf falls back on, and the call remark that
        // the `lead_status` and `call_remark` filters read. The flags are true for about one lead
        // in two, three, four or six, depending on the bound of their draw.
        QJsonObject businessInfo{
            {QStringLiteral("id"), id},
            {QStringLiteral("lead_stage"), stage},
            {QStringLiteral("assigned_at"), assignments.isEmpty() ? QString() : created.addDays(1).toString(Qt::ISODate)},
            {QStringLiteral("call_remark"), remark},
            {QStringLiteral("address_shared"), random.next(2) == 1},
            {QStringLiteral("aadhar_shared"), random.next(3) == 1},
            {QStringLiteral("pan_shared"), random.next(3) == 1},
            {QStringLiteral("ogt_completed"), random.next(4) == 1},
            {QStringLiteral("documentation_completed"), random.next(4) == 1},
            {QStringLiteral("no_show"), random.next(6) == 1},
            {QStringLiteral("remarks"), i % 5 == 0 ? QJsonValue(QStringLiteral("Asked for a demo next week")) : QJsonValue()},
        };

        // `employees` and `annual_revenue` are stored as text, and the range filters parse them
        // back into numbers. The phone number is 9000000000 plus 7919 per lead, so the third lead
        // has 9000015838; the `LL` is needed as that exceeds 32 bits. Names can repeat, and so can
        // emails, but the id at the end of the LinkedIn address keeps that one distinct.
        QJsonObject lead{
            {QStringLiteral("id"), id},
            {QStringLiteral("name"), first},
            {QStringLiteral("last_name"), last},
            {QStringLiteral("email"), first.toLower() + u'.' + last.toLower() + u'@' + domain},
            {QStringLiteral("secondary_email"), i % 4 == 0 ? first.toLower() + QStringLiteral("@mail.example") : QString()},
            {QStringLiteral("corporate_phone"),
             routesLeadsS(dialCodes[random.next(5)]) + QString::number(9000000000LL + qint64(i) * 7919)},
            {QStringLiteral("mobile_phone"), QString()},
            {QStringLiteral("company"), company},
            {QStringLiteral("title"), routesLeadsS(titles[random.next(8)])},
            {QStringLiteral("seniority"), routesLeadsS(seniorities[random.next(6)])},
            {QStringLiteral("department"), QStringLiteral("Sales")},
            {QStringLiteral("industry"), routesLeadsS(industries[companyIndex % 8])},
            {QStringLiteral("employees"), QString::number(10 + companyIndex * 140)},
            {QStringLiteral("annual_revenue"), QString::number(250000 + companyIndex * 1750000)},
            {QStringLiteral("city"), routesLeadsS(place.city)},
            {QStringLiteral("state"), routesLeadsS(place.state)},
            {QStringLiteral("country"), routesLeadsS(place.country)},
            {QStringLiteral("website"), QStringLiteral("https://") + domain},
            {QStringLiteral("person_linkedin_url"),
             QStringLiteral("https://www.linkedin.com/in/%1-%2-%3").arg(first.toLower(), last.toLower()).arg(id)},
            {QStringLiteral("company_linkedin_url"), QStringLiteral("https://www.linkedin.com/company/") + domain},
            {QStringLiteral("facebook_url"), QString()},
            {QStringLiteral("twitter_url"), QString()},
            {QStringLiteral("source"), routesLeadsS(sources[random.next(5)])},
            {QStringLiteral("created_on"), createdOn},
            {QStringLiteral("updated_on"), created.addDays(2).toString(Qt::ISODate)},
            {QStringLiteral("updated_at"), created.addDays(2).toString(Qt::ISODate)},
            {QStringLiteral("created_by"), creator},
            {QStringLiteral("partners_count"), assignments.size()},
            {QStringLiteral("partners"), partnerNames},
            {QStringLiteral("partner_assignments"), assignments},
            {QStringLiteral("assigned_status"), assignedStatus(assignments)},
            {QStringLiteral("business_info"), businessInfo},
            {QStringLiteral("associated_company"), QJsonValue()},
            {QStringLiteral("associated_contact"), QJsonValue()},
            {QStringLiteral("associated_contact_ids"), QJsonArray()},
            {QStringLiteral("associated_contact_names"), QJsonArray()},
            {QStringLiteral("deleted"), false},
            {QStringLiteral("profile_picture"), QJsonValue()},
        };
        // Some older records keep their stage only in the business info.
        if (i % 7 == 3)
            lead.remove(QStringLiteral("lead_stage"));
        else
            lead.insert(QStringLiteral("lead_stage"), stage);
        // Ids 4, 11, 18 and so on go in without a `lead_stage` at the top level. Code that needs a
        // lead's stage has to call stageOf, as reading the field directly gives an empty value for
        // these.
        records.insert(lead);

        // The entries of a lead are added in time order: created, assigned a day later, updated
        // two days later. get_lead_logs relies on insertion order and does not sort by timestamp,
        // so this order must hold.
        addLog(data, lead, QStringLiteral("lead_created"), {}, creator, createdOn);
        if (!assignments.isEmpty())
            addLog(data, lead, QStringLiteral("lead_partner_assign"), {}, 1, created.addDays(1).toString(Qt::ISODate));
        // A lead still in its first stage has had no change to record, so it gets no update entry.
        if (stage != u"LEAD_CAPTURED")
            addLog(data, lead, QStringLiteral("lead_updated"),
                   QJsonObject{{QStringLiteral("field"), QStringLiteral("lead_stage")},
                               {QStringLiteral("old_value"), QStringLiteral("LEAD_CAPTURED")},
                               {QStringLiteral("new_value"), stage}},
                   creator, created.addDays(2).toString(Qt::ISODate));
    }
}

// Needs the leads in place, because list entries take their ids from them.
void seedLeadLists(SampleData &data)
{
    SampleCollection &lists = data.collections[kLists];
    // Looks for a lead list and not just for a non-empty collection: other features share "lists",
    // and their entries must not stop the lead lists from being seeded.
    const bool seeded = std::any_of(lists.records.cbegin(), lists.records.cend(), [](const QJsonObject &list) {
        return list.value(QStringLiteral("source_model_key")).toString() == kLeadSourceModel;
    });
    if (seeded)
        return;
    static const char *names[] = {"Hot prospects", "Q3 conference", "Enterprise accounts", "Follow up in May",
                                  "Partner referrals", "Healthcare push", "Reactivation", "Demo requested"};
    const QList<QJsonObject> &leads = data.collections[kRecords].records;
    // May be null when there is no user 1; the fields below then fall back to business 1 and an
    // empty name.
    const SampleUser *owner = data.userById(1);
    for (int n = 0; n < 8; ++n) {
        QJsonArray entries;
        // The eight lists grow from 4 to 18 entries.
        const int size = 4 + n * 2;
        for (int k = 0; k < size && !leads.isEmpty(); ++k) {
            // Spreads the picks over the whole set: the second list (n = 1) starts at index 37,
            // then 48, then 59. Since 11 and 320 have no common factor, no lead appears twice in
            // one list. The loop condition stops before the modulo when there are no leads.
            const QJsonObject &lead = leads[(n * 37 + k * 11) % leads.size()];
            entries.append(QJsonObject{{QStringLiteral("object_id"), lead.value(QStringLiteral("id"))},
                                       {QStringLiteral("added_at"), sampleNow()}});
        }
        // Entries hold only an id and a time. The lead's name and email are looked up when the
        // list is opened, so a list shows the current data.
        lists.insert(QJsonObject{
            {QStringLiteral("list_name"), routesLeadsS(names[n])},
            {QStringLiteral("list_description"), n % 2 == 0 ? QJsonValue(QStringLiteral("Seeded sample list")) : QJsonValue()},
            {QStringLiteral("source_model_key"), kLeadSourceModel},
            {QStringLiteral("source_model"), kLeadContentType},
            {QStringLiteral("business"), owner ? owner->businessId : 1},
            {QStringLiteral("created_by"), 1},
            {QStringLiteral("created_by_name"), owner ? owner->fullName() : QString()},
            {QStringLiteral("created_on"), QDateTime(QDate(2024, 4, 1 + n), QTime(10, 0), Qt::UTC).toString(Qt::ISODate)},
            {QStringLiteral("updated_at"), QDateTime(QDate(2024, 4, 2 + n), QTime(10, 0), Qt::UTC).toString(Qt::ISODate)},
            {QStringLiteral("entries"), entries},
        });
    }
}

// ---- reading requests -----------------------------------------------------

QStringList commaList(const QString &value)
{
    // Splits on commas, trims each part and drops blank ones: "Pune,, Berlin ," gives "Pune" and
    // "Berlin". Blank input gives an empty list, which the filters take as no filter. A value that
    // itself contains a comma cannot be asked for.
    QStringList out;
    for (const QString &entry : value.split(u',', Qt::SkipEmptyParts)) {
        if (const QString trimmed = entry.trimmed(); !trimmed.isEmpty())
            out.append(trimmed);
    }
    return out;
}

// Reads a field as text whether it is stored as a string or as a number, so `created_by` 3 becomes
// "3" and can be compared with a request parameter. A missing field, null or a boolean gives an
// empty string.
QString field(const QJsonObject &lead, const QString &key)
{
    const QJsonValue value = lead.value(key);
    return value.isDouble() ? QString::number(value.toInteger()) : value.toString();
}

// The top-level stage wins, and the copy in `business_info` counts only when that one is empty or
// missing. Filters, the export, new assignments and the change log all go through here so that
// they agree on a lead's stage.
QString stageOf(const QJsonObject &lead)
{
    const QString root = lead.value(QStringLiteral("lead_stage")).toString();
    return root.isEmpty() ? lead.value(QStringLiteral("business_info")).toObject().value(QStringLiteral("lead_stage")).toString()
                          : root;
}

// Matches part of a value without regard to case, whereas the comma lists in `matches` need the
// whole value.
bool containsText(const QJsonObject &lead, const QString &key, const QString &term)
{
    return field(lead, key).contains(term, Qt::CaseInsensitive);
}

// Whether a lead passes the list filters of the request.
bool matches(const QJsonObject &lead, const RecordedRequest &request, int userId)
{
    // A parameter that is blank after trimming sets no filter, and the filters that are set must
    // all pass.
    const auto value = [&](const char *key) { return request.formValue(routesLeadsS(key)).trimmed(); };
    if (const QString search = value("search"); !search.isEmpty()) {
        static const char *searched[] = {"name", "last_name", "email", "company"};
        // One matching field is enough, but each field is searched alone: "emma" or "brown" finds
        // Emma Brown, while "emma brown" does not, as the first and last name are stored apart.
        const bool found = std::any_of(std::begin(searched), std::end(searched),
                                       [&](const char *key) { return containsText(lead, routesLeadsS(key), search); });
        if (!found)
            return false;
    }
    for (const char *key : {"name", "email", "designation", "industry"}) {
        const QString wanted = value(key);
        // The request says `designation` for what the lead stores as `title`; the other three
        // names are the same on both sides.
        const QString stored = routesLeadsS(key) == u"designation" ? QStringLiteral("title") : routesLeadsS(key);
        if (!wanted.isEmpty() && !containsText(lead, stored, wanted))
            return false;
    }
    // Passes when the stored value equals one of the comma-separated values, ignoring case:
    // `country__in=india,germany` lets "India" through. An empty list lets every lead through.
    const auto inList = [&](const char *key, const QString &stored) {
        const QStringList wanted = commaList(value(key));
        return wanted.isEmpty()
            || std::any_of(wanted.cbegin(), wanted.cend(),
                           [&](const QString &w) { return stored.compare(w, Qt::CaseInsensitive) == 0; });
    };
    const QJsonObject info = lead.value(QStringLiteral("business_info")).toObject();
    // `lead_status` and `call_remark` are two request names for the same stored remark, so when
    // both are sent, both lists must contain it.
    if (!inList("company", field(lead, QStringLiteral("company"))) || !inList("state__in", field(lead, QStringLiteral("state")))
        || !inList("country__in", field(lead, QStringLiteral("country"))) || !inList("lead_stage", stageOf(lead))
        || !inList("lead_status", info.value(QStringLiteral("call_remark")).toString())
        || !inList("call_remark", info.value(QStringLiteral("call_remark")).toString())
        || !inList("source", field(lead, QStringLiteral("source")))
        || !inList("status", field(lead, QStringLiteral("assigned_status"))))
        return false;
    // Keeps the date part, such as "2024-01-08". Dates in this form sort correctly as plain text,
    // so the two bounds must use it too. Both bounds are inclusive: a lead created on the given
    // day passes either one.
    const QString created = field(lead, QStringLiteral("created_on")).left(10);
    if (const QString after = value("created_on_after"); !after.isEmpty() && created < after)
        return false;
    if (const QString before = value("created_on_before"); !before.isEmpty() && created > before)
        return false;
    if (const QString creator = value("created_by"); !creator.isEmpty() && field(lead, QStringLiteral("created_by")) != creator)
        return false;
    // `all=true` narrows the result to leads the signed-in user created; without it, leads of
    // other creators pass as well.
    if (value("all") == u"true" && lead.value(QStringLiteral("created_by")).toInt() != userId)
        return false;
    // `partner_id` takes precedence when both parameters are sent. The stored id is turned into
    // text for the comparison.
    if (const QString partner = value("partner_id").isEmpty() ? value("partner_id__in") : value("partner_id");
        !partner.isEmpty()) {
        const QJsonArray assignments = lead.value(QStringLiteral("partner_assignments")).toArray();
        const bool allocated = std::any_of(assignments.begin(), assignments.end(), [&](const QJsonValue &a) {
            return QString::number(a.toObject().value(QStringLiteral("partner_id")).toInteger()) == partner;
        });
        if (!allocated)
            return false;
    }
    // Expects "low-high" with both ends included, so 430 employees pass "200-500". A value that
    // does not split into exactly two parts, a blank one among them, sets no limit.
    const auto inRange = [&](const char *key, const QString &stored) {
        const QStringList bounds = value(key).split(u'-');
        if (bounds.size() != 2)
            return true;
        const qint64 number = stored.toLongLong();
        return number >= bounds[0].toLongLong() && number <= bounds[1].toLongLong();
    };
    return inRange("employees_range", field(lead, QStringLiteral("employees")))
        && inRange("revenue_range", field(lead, QStringLiteral("annual_revenue")));
}

// Filters and then sorts. The records list and the XLSX download both use it, so the same
// parameters give the same leads in the same order in both.
QList<QJsonObject> matchingLeads(const SampleData &data, const RecordedRequest &request, int userId)
{
    QList<QJsonObject> leads;
    for (const QJsonObject &lead : data.collections.value(kRecords).records) {
        if (matches(lead, request, userId))
            leads.append(lead);
    }
    // Only the leading minus of `ordering` matters, as the sort is by `created_on` whatever field
    // is named. An empty value or "-created_on" gives newest first, and a value without the minus
    // gives oldest first.
    const QString ordering = request.formValue(QStringLiteral("ordering"));
    const bool ascending = !ordering.startsWith(u'-') && !ordering.isEmpty();
    // Compares the timestamps as text. The stable sort leaves leads with equal times in stored
    // order, so they do not move between pages from one request to the next.
    std::stable_sort(leads.begin(), leads.end(), [ascending](const QJsonObject &a, const QJsonObject &b) {
        const QString left = a.value(QStringLiteral("created_on")).toString();
        const QString right = b.value(QStringLiteral("created_on")).toString();
        return ascending ? left < right : left > right;
    });
    return leads;
}

// The paged envelope of the records list, which also carries `totalData`.
Answer recordsAnswer(const RecordedRequest &request, const QList<QJsonObject> &leads, int total)
{
    // Lets pagedAnswer build the page, then parses its body again to add one key. The result is a
    // new JSON answer, so a status or header set on the first one would not carry over. The caller
    // decides what `total` counts.
    Answer answer = pagedAnswer(request, leads);
    QJsonObject body = QJsonDocument::fromJson(answer.body).object();
    body.insert(QStringLiteral("totalData"), total);
    return Answer::json(body);
}

// The id is what the `*` in the route matched. Text that is not a number becomes 0, so such a path
// ends in a lookup of id 0, like that of any other id.
int recordId(const RecordedRequest &request)
{
    return request.captures.isEmpty() ? 0 : request.captures.first().toInt();
}

// ---- the XLSX export ------------------------------------------------------

std::optional<QByteArray> workbookOf(const QList<QJsonObject> &leads, const QString &folder)
{
    // Pairs each column heading with the lead field below it, so a new line here extends both the
    // header row and the data rows.
    static const char *columns[][2] = {{"Name", "name"},         {"Last name", "last_name"}, {"Email", "email"},
                                       {"Phone", "corporate_phone"}, {"Company", "company"},  {"Industry", "industry"},
                                       {"City", "city"},         {"State", "state"},         {"Country", "country"},
                                       {"Created on", "created_on"}};
    QStringList headers;
    for (const auto &column : columns)
        headers.append(routesLeadsS(column[0]));
    // Stage is added apart from the table because it has to come from stageOf: a plain field
    // lookup would leave it blank for leads that store it only in `business_info`. It must be last
    // in the headers and in the rows alike.
    headers.append(QStringLiteral("Stage"));
    QList<QStringList> rows;
    for (const QJsonObject &lead : leads) {
        QStringList row;
        for (const auto &column : columns)
            row.append(field(lead, routesLeadsS(column[1])));
        row.append(stageOf(lead));
        rows.append(row);
    }
    return sampleWorkbook(QStringLiteral("Leads"), headers, rows, folder);
}

// ---- one lead ---------------------------------------------------------------

QJsonObject listSummary(const QJsonObject &list)
{
    // Works on a copy, so the stored list keeps its entries. The internal key and the entries are
    // taken out, and the bare `created_by` id becomes an object with id and name.
    QJsonObject summary = list;
    summary.remove(QStringLiteral("entries"));
    summary.remove(QStringLiteral("source_model_key"));
    // Counts the stored entries, including any whose record has since been deleted.
    summary.insert(QStringLiteral("record_count"), list.value(QStringLiteral("entries")).toArray().size());
    summary.insert(QStringLiteral("created_by"),
                   QJsonObject{{QStringLiteral("id"), list.value(QStringLiteral("created_by"))},
                               {QStringLiteral("name"), list.value(QStringLiteral("created_by_name"))}});
    return summary;
}

QJsonObject listDetail(const QJsonObject &list, const SampleCollection &records)
{
    QJsonObject detail = list;
    detail.remove(QStringLiteral("entries"));
    detail.remove(QStringLiteral("source_model_key"));
    QJsonArray entries;
    // Entry ids are not stored but counted up from the list's id: list 7 gives 7001, 7002 and so
    // on. They follow the position in the list, and stay apart from those of the next list up to
    // 999 entries.
    int entryId = list.value(QStringLiteral("id")).toInt() * 1000;
    for (const QJsonValue value : list.value(QStringLiteral("entries")).toArray()) {
        const QJsonObject entry = value.toObject();
        const int objectId = entry.value(QStringLiteral("object_id")).toInt();
        // Lists of other kinds carry their own record data.
        QJsonValue recordData = entry.value(QStringLiteral("record_data"));
        // Data stored in the entry itself takes precedence over a lookup. If there is none and the
        // record is gone, the value stays undefined; QJsonObject leaves out undefined values, so
        // the entry is still listed but has no `record_data`.
        if (recordData.isUndefined() && records.find(objectId)) {
            const auto lead = records.find(objectId);
            recordData = QJsonObject{
                {QStringLiteral("id"), objectId},
                {QStringLiteral("str"), field(*lead, QStringLiteral("name")) + u' ' + field(*lead, QStringLiteral("last_name"))},
                {QStringLiteral("name"), lead->value(QStringLiteral("name"))},
                {QStringLiteral("last_name"), lead->value(QStringLiteral("last_name"))},
                {QStringLiteral("email"), lead->value(QStringLiteral("email"))},
                {QStringLiteral("corporate_phone"), lead->value(QStringLiteral("corporate_phone"))},
                {QStringLiteral("company_name"), lead->value(QStringLiteral("company"))},
                {QStringLiteral("type"), QStringLiteral("lead")},
            };
            // A saved contact list names contacts, with their call fields.
            if (list.value(QStringLiteral("source_model_key")).toString() == u"lead.Contact") {
                // Starts from the lead form built above and overwrites what differs. A contact's
                // company comes from `business_name`, so the value read from `company` has to be
                // replaced. Fields the contact lacks are undefined and are left out.
                QJsonObject contact = recordData.toObject();
                contact.insert(QStringLiteral("type"), QStringLiteral("contact"));
                contact.insert(QStringLiteral("company_name"), lead->value(QStringLiteral("business_name")));
                for (const char *key : {"title", "call_status", "call_remark"})
                    contact.insert(QLatin1String(key), lead->value(QLatin1String(key)));
                contact.insert(QStringLiteral("phone"), lead->value(QStringLiteral("corporate_phone")));
                recordData = contact;
            }
        }
        entries.append(QJsonObject{
            {QStringLiteral("id"), ++entryId},
            {QStringLiteral("list"), list.value(QStringLiteral("id"))},
            {QStringLiteral("object_id"), objectId},
            {QStringLiteral("content_type"), list.value(QStringLiteral("source_model"))},
            {QStringLiteral("record_data"), recordData},
            {QStringLiteral("added_at"), entry.value(QStringLiteral("added_at"))},
            {QStringLiteral("notes"), QJsonValue()},
        });
    }
    detail.insert(QStringLiteral("record_count"), entries.size());
    detail.insert(QStringLiteral("source_model_display"),
                  QJsonObject{{QStringLiteral("id"), list.value(QStringLiteral("source_model"))},
                              {QStringLiteral("app_label"), QStringLiteral("lead")},
                              {QStringLiteral("model"), QStringLiteral("dynamicdatarecord")}});
    detail.insert(QStringLiteral("list_records"), entries);
    return detail;
}

// The lead's stage, call remark and checklist from an update body.
void applyBusinessUpdate(QJsonObject &lead, const QJsonObject &body)
{
    QJsonObject info = lead.value(QStringLiteral("business_info")).toObject();
    // Leads made through the create route start without `business_info`, so it is begun here with
    // the lead's id, the way seeded leads have it.
    if (info.isEmpty())
        info.insert(QStringLiteral("id"), lead.value(QStringLiteral("id")));
    // The request calls it `stage`; it is stored as `lead_stage` in both places. Writing just the
    // nested copy would have no effect on a lead with a top-level stage, because stageOf prefers
    // that one.
    if (body.contains(QStringLiteral("stage"))) {
        info.insert(QStringLiteral("lead_stage"), body.value(QStringLiteral("stage")));
        lead.insert(QStringLiteral("lead_stage"), body.value(QStringLiteral("stage")));
    }
    if (body.contains(QStringLiteral("call_remark")))
        info.insert(QStringLiteral("call_remark"), body.value(QStringLiteral("call_remark")));
    // Only JSON true or false changes a flag. A missing flag, null, 1 or the text "true" leaves
    // the stored value alone.
    for (const char *flag : {"no_show", "documentation_completed", "ogt_completed", "pan_shared", "aadhar_shared",
                             "address_shared"}) {
        if (body.value(routesLeadsS(flag)).isBool())
            info.insert(routesLeadsS(flag), body.value(routesLeadsS(flag)));
    }
    // `info` is a copy of the nested object, so without this line the changes above would be lost.
    lead.insert(QStringLiteral("business_info"), info);
}

// The stored form of a created or edited lead: the fields the form sends.
void applyLeadFields(QJsonObject &lead, const QJsonObject &body)
{
    // Every field the client sends is kept, as the real resource does; the
    // record's own bookkeeping is not the client's to set.
    static const QStringList kServerOwned{QStringLiteral("id"), QStringLiteral("created_by"),
                                          QStringLiteral("created_on"), QStringLiteral("updated_on"),
                                          QStringLiteral("partner_assignments"), QStringLiteral("partners_count")};
    // Merges into the lead: fields the body does not name keep their value, and one sent as null
    // is overwritten with null.
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (!kServerOwned.contains(it.key()))
            lead.insert(it.key(), it.value());
    }
    // The add-lead form has no seniority of its own: its title stands in.
    if (body.contains(QStringLiteral("title")) && !body.contains(QStringLiteral("seniority")))
        lead.insert(QStringLiteral("seniority"), body.value(QStringLiteral("title")).toString());
}

} // namespace

// Seeds the data, then registers the handlers. They hold `data` by reference, so it has to live
// for as long as the server can call them. The seeding order matters: leads copy partners, and
// lists take the ids of leads.
void registerLeadsRoutes(SampleServer &server, SampleData &data)
{
    seedPartners(data);
    seedLeads(data);
    seedLeadLists(data);

    // ---- the list, create, one lead ----
    server.handleSignedIn("GET", QStringLiteral("/records/"), [&data](const RecordedRequest &request, int userId) {
        // The distinct industries (a page of rows) or states (one list).
        const QString distinct = request.formValue(QStringLiteral("distinct_field"));
        // Answers with distinct values instead of leads, and the other filters are not applied.
        // Empty values are skipped and the rest keep the order in which they first occur. States
        // come back as a plain array, industries as paged rows such as {"industry": "Retail"}.
        if (distinct == u"industry" || distinct == u"state") {
            QStringList values;
            for (const QJsonObject &lead : data.collections.value(kRecords).records) {
                const QString value = field(lead, distinct);
                if (!value.isEmpty() && !values.contains(value))
                    values.append(value);
            }
            if (distinct == u"state")
                return Answer::json(QJsonArray::fromStringList(values));
            QList<QJsonObject> rows;
            for (const QString &value : std::as_const(values))
                rows.append(QJsonObject{{distinct, value}});
            return recordsAnswer(request, rows, int(rows.size()));
        }
        const QList<QJsonObject> leads = matchingLeads(data, request, userId);
        // The total passed on counts all stored leads and not those matching the filters, so it
        // stays the same while the user searches.
        return recordsAnswer(request, leads, int(data.collections.value(kRecords).records.size()));
    });

    server.handleSignedIn("POST", QStringLiteral("/records/"), [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        // A name of blanks counts as missing. The error is keyed by field name, unlike the
        // `detail` answers used by most other routes here.
        if (body.value(QStringLiteral("name")).toString().trimmed().isEmpty())
            return Answer::json(
                QJsonObject{{QStringLiteral("name"), QJsonArray{QStringLiteral("This field is required.")}}}, 400);
        // The defaults go in before the body is applied, so a client can send its own
        // `lead_stage`, while the creator, the dates and the assignments are on the server-owned
        // list and stay as set here.
        QJsonObject lead{{QStringLiteral("created_on"), sampleNow()},
                         {QStringLiteral("updated_on"), sampleNow()},
                         {QStringLiteral("created_by"), userId},
                         {QStringLiteral("lead_stage"), QStringLiteral("LEAD_CAPTURED")},
                         {QStringLiteral("assigned_status"), QStringLiteral("UnAssigned")},
                         {QStringLiteral("partners_count"), 0},
                         {QStringLiteral("partner_assignments"), QJsonArray()}};
        applyLeadFields(lead, body);
        // Continues with the record that insert returns, so that the log entry and the answer
        // carry the id it was stored under.
        lead = data.collections[kRecords].insert(lead);
        addLog(data, lead, QStringLiteral("lead_created"), {}, userId, sampleNow());
        return Answer::json(lead, 201);
    });

    server.handleSignedIn("GET", QStringLiteral("/records/*/"), [&data](const RecordedRequest &request, int) {
        const auto lead = data.collections[kRecords].find(recordId(request));
        return lead ? Answer::json(*lead) : Answer::detail(404, QStringLiteral("No DynamicDataRecord matches the given query."));
    });

    // Serves PUT and PATCH alike. Both merge the body into the lead, so a PUT does not clear the
    // fields it leaves out.
    const auto edit = [&data](const RecordedRequest &request, int userId) {
        SampleCollection &records = data.collections[kRecords];
        auto lead = records.find(recordId(request));
        if (!lead)
            return Answer::detail(404, QStringLiteral("No DynamicDataRecord matches the given query."));
        const QJsonObject body = request.jsonObject();
        applyLeadFields(*lead, body);
        // Replaces the linked contact: the id list is set to this one id, and earlier ids are not
        // kept.
        if (body.contains(QStringLiteral("contact_id"))) {
            lead->insert(QStringLiteral("associated_contact"), body.value(QStringLiteral("contact_id")));
            lead->insert(QStringLiteral("associated_contact_ids"), QJsonArray{body.value(QStringLiteral("contact_id"))});
        }
        lead->insert(QStringLiteral("updated_on"), sampleNow());
        // Writes the edited lead back, then answers with the record read from the collection
        // again, so the client sees what is stored.
        records.replace(recordId(request), *lead);
        addLog(data, *lead, QStringLiteral("lead_updated"), {}, userId, sampleNow());
        return Answer::json(*records.find(recordId(request)));
    };
    server.handleSignedIn("PUT", QStringLiteral("/records/*/"), edit);
    server.handleSignedIn("PATCH", QStringLiteral("/records/*/"), edit);

    server.handleSignedIn("DELETE", QStringLiteral("/records/*/"), [&data](const RecordedRequest &request, int) {
        // Only the lead is removed here. Its log entries and its places in saved lists are not
        // touched; listDetail then shows such a place without record data.
        if (!data.collections[kRecords].remove(recordId(request)))
            return Answer::detail(404, QStringLiteral("No DynamicDataRecord matches the given query."));
        return Answer::noContent();
    });

    // ---- stages, logs, partners ----
    server.handleSignedIn("POST", QStringLiteral("/records/*/update_business_stage/"),
                          [&data](const RecordedRequest &request, int userId) {
        SampleCollection &records = data.collections[kRecords];
        auto lead = records.find(recordId(request));
        if (!lead)
            return Answer::detail(404, QStringLiteral("Lead not found"));
        // Must be read before the update, which overwrites both copies of the stage.
        const QString before = stageOf(*lead);
        applyBusinessUpdate(*lead, request.jsonObject());
        records.replace(recordId(request), *lead);
        // Only a real change of stage is logged. A new call remark, a flag or the same stage sent
        // again adds no entry.
        if (stageOf(*lead) != before)
            addLog(data, *lead, QStringLiteral("lead_updated"),
                   QJsonObject{{QStringLiteral("field"), QStringLiteral("lead_stage")},
                               {QStringLiteral("old_value"), before},
                               {QStringLiteral("new_value"), stageOf(*lead)}},
                   userId, sampleNow());
        return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Business stage updated")},
                                        {QStringLiteral("business_info"), lead->value(QStringLiteral("business_info"))}});
    });

    server.handleSignedIn("GET", QStringLiteral("/records/get_lead_logs/"), [&data](const RecordedRequest &request, int) {
        const int leadId = request.formValue(QStringLiteral("lead_id")).toInt();
        const auto lead = data.collections[kRecords].find(leadId);
        if (!lead)
            return Answer::detail(404, QStringLiteral("Lead not found"));
        // Walks the entries from last to first, which puts the newest at the top, as entries are
        // appended when they happen.
        QJsonArray logs;
        const QList<QJsonObject> &all = data.collections[kLogs].records;
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            if (it->value(QStringLiteral("lead_id")).toInt() == leadId)
                logs.append(*it);
        }
        return Answer::json(QJsonObject{{QStringLiteral("lead_id"), leadId},
                                        {QStringLiteral("lead_name"), lead->value(QStringLiteral("name"))},
                                        {QStringLiteral("lead_email"), lead->value(QStringLiteral("email"))},
                                        {QStringLiteral("total_logs"), logs.size()},
                                        {QStringLiteral("logs"), logs}});
    });

    server.handleSignedIn("POST", QStringLiteral("/records/custom_log/"), [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        // An unknown lead is reported before an empty message, so a request with both problems
        // gets the 404.
        const auto lead = data.collections[kRecords].find(body.value(QStringLiteral("lead_id")).toInt());
        const QString message = body.value(QStringLiteral("message")).toString().trimmed();
        if (!lead)
            return Answer::detail(404, QStringLiteral("Lead not found"));
        if (message.isEmpty())
            return Answer::detail(400, QStringLiteral("A message is required."));
        addLog(data, *lead, QStringLiteral("custom_log"), QJsonObject{{QStringLiteral("custom_log_message"), message}},
               userId, sampleNow());
        return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Log added")}}, 201);
    });

    server.handleSignedIn("PUT", QStringLiteral("/records/bulk_assign_partners/"),
                          [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        SampleCollection &records = data.collections[kRecords];
        const SampleCollection &partners = data.collections[kPartners];
        // New assignment ids start at 100000 plus the number of log entries, well clear of the
        // seeded ones, which count up from 1 to at most 214.
        int nextAssignment = 100000 + int(data.collections[kLogs].records.size());
        // Ids of unknown leads are skipped without an error, so one bad id does not stop the rest
        // of the batch.
        for (const QJsonValue leadId : body.value(QStringLiteral("lead_ids")).toArray()) {
            auto lead = records.find(leadId.toInt());
            if (!lead)
                continue;
            QJsonArray assignments = lead->value(QStringLiteral("partner_assignments")).toArray();
            QJsonArray names = lead->value(QStringLiteral("partners")).toArray();
            for (const QJsonValue partnerId : body.value(QStringLiteral("partners_id")).toArray()) {
                const auto partner = partners.find(partnerId.toInt());
                // Checks the local array, which grows as partners are added, so a partner named
                // twice in one request is assigned once.
                const bool already = std::any_of(assignments.begin(), assignments.end(), [&](const QJsonValue &a) {
                    return a.toObject().value(QStringLiteral("partner_id")).toInt() == partnerId.toInt();
                });
                if (!partner || already)
                    continue;
                assignments.append(assignment(nextAssignment++, *partner, stageOf(*lead), sampleNow()));
                names.append(partner->value(QStringLiteral("name")));
            }
            // The four partner fields describe the same thing and have to be written together. The
            // list filter uses the assignments and the status, and would contradict the count and
            // names if one were left behind.
            lead->insert(QStringLiteral("partner_assignments"), assignments);
            lead->insert(QStringLiteral("partners"), names);
            lead->insert(QStringLiteral("partners_count"), assignments.size());
            lead->insert(QStringLiteral("assigned_status"), assignedStatus(assignments));
            records.replace(leadId.toInt(), *lead);
            // One entry is written for each lead found, even if all the named partners were
            // assigned already.
            addLog(data, *lead, QStringLiteral("lead_partner_assign"), {}, userId, sampleNow());
        }
        return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Partners assigned")}});
    });

    server.handleSignedIn("DELETE", QStringLiteral("/records/unassign_partners_from_lead/"),
                          [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        SampleCollection &records = data.collections[kRecords];
        auto lead = records.find(body.value(QStringLiteral("lead_id")).toInt());
        if (!lead)
            return Answer::detail(404, QStringLiteral("Lead not found"));
        const int partnerId = body.value(QStringLiteral("partner_id")).toInt();
        QJsonArray kept;
        // The names are rebuilt from the assignments that remain instead of being removed from
        // `partners`, so the two arrays stay in the same order and two partners with the same name
        // are not mixed up.
        QJsonArray names;
        for (const QJsonValue a : lead->value(QStringLiteral("partner_assignments")).toArray()) {
            // Drops every assignment of that partner. If there is none, the lead stays as it was,
            // but the request is still logged and answered as a success.
            if (a.toObject().value(QStringLiteral("partner_id")).toInt() == partnerId)
                continue;
            kept.append(a);
            names.append(a.toObject().value(QStringLiteral("user_name")));
        }
        lead->insert(QStringLiteral("partner_assignments"), kept);
        lead->insert(QStringLiteral("partners"), names);
        lead->insert(QStringLiteral("partners_count"), kept.size());
        lead->insert(QStringLiteral("assigned_status"), assignedStatus(kept));
        records.replace(lead->value(QStringLiteral("id")).toInt(), *lead);
        addLog(data, *lead, QStringLiteral("lead_partner_unassign"), {}, userId, sampleNow());
        return Answer::noContent();
    });

    server.handleSignedIn("GET", QStringLiteral("/partners/"), [&data](const RecordedRequest &request, int) {
        // The same route also serves team members; the remaining steps apply only to partner
        // users.
        if (request.formValue(QStringLiteral("from_source")) == u"teams")
            return teamMembersAnswer(data, request);
        const QString search = request.formValue(QStringLiteral("search")).trimmed();
        QList<QJsonObject> partners;
        for (const QJsonObject &partner : data.collections.value(kPartners).records) {
            if (search.isEmpty() || partner.value(QStringLiteral("name")).toString().contains(search, Qt::CaseInsensitive)
                || partner.value(QStringLiteral("business_name")).toString().contains(search, Qt::CaseInsensitive))
                partners.append(partner);
        }
        return pagedAnswer(request, partners);
    });

    // ---- the XLSX download ----
    server.handleSignedIn("GET", QStringLiteral("/records/download/"), [&data](const RecordedRequest &request, int userId) {
        QList<QJsonObject> leads = matchingLeads(data, request, userId);
        // Pages here have a fixed 20 leads: page 3 skips 40 and exports leads 41 to 60. Without a
        // page, or with one that is not a positive number, all matching leads are exported. A page
        // past the end gives a workbook with just the header row.
        if (const int page = request.formValue(QStringLiteral("page")).toInt(); page > 0)
            leads = leads.mid(qsizetype(page - 1) * 20, 20);
        const auto bytes = workbookOf(leads, data.dataDir);
        if (!bytes)
            return Answer::detail(500, QStringLiteral("The workbook could not be built."));
        return Answer::raw(*bytes, "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")
            .withHeader("Content-Disposition", "attachment; filename=\"leads.xlsx\"");
    });

    // ---- saved lists ----
    server.handleSignedIn("GET", QStringLiteral("/lists/"), [&data](const RecordedRequest &request, int) {
        const QString kind = request.formValue(QStringLiteral("source_model"));
        const QString search = request.formValue(QStringLiteral("search")).trimmed();
        QList<QJsonObject> lists;
        for (const QJsonObject &list : data.collections.value(kLists).records) {
            // With no kind given, lists of all kinds are returned. Both tests read the stored
            // list, since listSummary takes out `source_model_key`.
            if (!kind.isEmpty() && list.value(QStringLiteral("source_model_key")).toString() != kind)
                continue;
            if (!search.isEmpty() && !list.value(QStringLiteral("list_name")).toString().contains(search, Qt::CaseInsensitive))
                continue;
            lists.append(listSummary(list));
        }
        // Lists are stored in the order they were made, so reversing them is enough, and no dates
        // are compared.
        std::reverse(lists.begin(), lists.end()); // newest first
        return pagedAnswer(request, lists);
    });

    server.handleSignedIn("POST", QStringLiteral("/lists/"), [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        const QString name = body.value(QStringLiteral("list_name")).toString().trimmed();
        if (name.isEmpty())
            return Answer::detail(400, QStringLiteral("A list name is required."));
        const SampleUser *user = data.userById(userId);
        QJsonArray entries;
        // Ids are stored as sent, repeats included, with no lookup of the records. An id that
        // matches nothing shows up in the list's detail without record data.
        for (const QJsonValue id : body.value(QStringLiteral("record_ids")).toArray())
            entries.append(QJsonObject{{QStringLiteral("object_id"), id}, {QStringLiteral("added_at"), sampleNow()}});
        // A request without a kind makes a contact list. The numeric `source_model` is 14 for lead
        // lists and 0 for the others.
        const QString kind = body.value(QStringLiteral("source_model")).toString();
        const QJsonObject list = data.collections[kLists].insert(QJsonObject{
            {QStringLiteral("list_name"), name},
            {QStringLiteral("list_description"), body.value(QStringLiteral("list_description"))},
            {QStringLiteral("source_model_key"), kind.isEmpty() ? QStringLiteral("lead.Contact") : kind},
            {QStringLiteral("source_model"), kind == kLeadSourceModel ? kLeadContentType : 0},
            {QStringLiteral("business"), user ? user->businessId : 0},
            {QStringLiteral("created_by"), userId},
            {QStringLiteral("created_by_name"), user ? user->fullName() : QString()},
            {QStringLiteral("created_on"), sampleNow()},
            {QStringLiteral("updated_at"), sampleNow()},
            {QStringLiteral("entries"), entries},
        });
        return Answer::json(listSummary(list), 201);
    });

    server.handleSignedIn("GET", QStringLiteral("/lists/*/"), [&data](const RecordedRequest &request, int) {
        const auto list = data.collections[kLists].find(recordId(request));
        if (!list)
            return Answer::detail(404, QStringLiteral("No list matches the given query."));
        // Contact lists look up their ids in "contacts" and all others in the leads. Kinds that
        // store `record_data` in each entry need no lookup.
        const bool contacts = list->value(QStringLiteral("source_model_key")).toString() == u"lead.Contact";
        return Answer::json(listDetail(*list, data.collections[contacts ? QStringLiteral("contacts") : kRecords]));
    });

    server.handleSignedIn("DELETE", QStringLiteral("/lists/*/"), [&data](const RecordedRequest &request, int) {
        // Deletes the list with its entries; the records it pointed to stay.
        if (!data.collections[kLists].remove(recordId(request)))
            return Answer::detail(404, QStringLiteral("No list matches the given query."));
        return Answer::noContent();
    });
}

// Writes a one-sheet workbook to a temporary file in `folder` and returns its bytes, since
// libxlsxwriter is given a path here and not a buffer. Returns nullopt if the file cannot be
// created, written or read back.
std::optional<QByteArray> sampleWorkbook(const QString &sheetName, const QStringList &headers,
                                         const QList<QStringList> &rows, const QString &folder)
{
    // Used to reserve a unique name in `folder`. QTemporaryFile removes its file when it goes out
    // of scope, so the early returns leave nothing behind.
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("export-XXXXXX.xlsx")));
    if (!file.open())
        return std::nullopt;
    const QByteArray path = QFile::encodeName(file.fileName());
    // Closed before the library opens the same path, as two open handles to one file can fail on
    // Windows. The name remains reserved because the file still exists.
    file.close();

    lxw_workbook *workbook = workbook_new(path.constData());
    if (!workbook)
        return std::nullopt;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    for (qsizetype c = 0; c < headers.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c].toUtf8().constData(), bold);
    // Data starts in the second row, below the headers. Each cell is written as a string, so a
    // phone number keeps its leading plus and long digits are not rounded.
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), rows[r][c].toUtf8().constData(), nullptr);
    // Writing to disk happens only here. The call also frees the workbook with its sheet and
    // format, even when it fails, so none of those pointers may be used afterwards.
    const lxw_error closed = workbook_close(workbook);
    QFile written(QFile::decodeName(path));
    if (closed != LXW_NO_ERROR || !written.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = written.readAll();
    // Closed before removal, because Windows does not delete a file that is still open.
    written.close();
    written.remove();
    return bytes;
}
