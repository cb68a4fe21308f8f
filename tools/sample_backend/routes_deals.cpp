// Deals: about 120 seeded deals over the seeded option values, each with its
// nested partner, contact, lead, company and business records and an
// activity log; the deal tag catalogue; and three saved deal lists, which
// "/lists/" serves beside the other kinds.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_seed.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// These names key data.collections, the store that the seeders fill and the request handlers read
// and change. The partners, contacts, companies and records collections are only read here, so
// they have to be filled before registerDealsRoutes runs if the seeded deals are to carry nested
// records. Deals hold copies of those records, not links, so a later change to a partner or
// company does not reach deals already stored.
const QString kDeals = QStringLiteral("deals");
const QString kDealLogs = QStringLiteral("deal_logs");
const QString kTags = QStringLiteral("tags");
const QString kLists = QStringLiteral("lists");
const QString kPartners = QStringLiteral("partners");
const QString kContacts = QStringLiteral("contacts");
const QString kCompanies = QStringLiteral("companies");
const QString kRecords = QStringLiteral("records");
// Written on each seeded list and also used by seedDealLists to tell whether deal lists exist
// already; both uses must share one value or the check would stop finding them.
const QString kDealSourceModel = QStringLiteral("lead.DealsAndOpportunity");
// With three days between deals, 120 of them run from 8 January 2024 to 30 December 2024 (119 × 3
// = 357 days after the start).
constexpr int kSeededDeals = 120;

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Reads the part of the path that the route's "*" matched. A missing capture or text that is not a
// number gives 0, so callers look up id 0 instead of failing here.
int captureId(const RecordedRequest &request)
{
    return request.captures.isEmpty() ? 0 : request.captures.first().toInt();
}

// Renames "name" to "user_name", the key that ownerOf, the search and the owner filter read. The
// values are passed on as they are, so a field the partner lacks is left out of the result,
// because a QJsonObject does not store undefined values.
QJsonObject partnerData(const QJsonObject &partner)
{
    return QJsonObject{
        {QStringLiteral("id"), partner.value(QStringLiteral("id"))},
        {QStringLiteral("business_name"), partner.value(QStringLiteral("business_name"))},
        {QStringLiteral("user_name"), partner.value(QStringLiteral("name"))},
        {QStringLiteral("user"), partner.value(QStringLiteral("user"))},
    };
}

// Unlike partnerData, the text fields go through toString(), so a missing or null field becomes an
// empty string and its key is still present. Only the id keeps its own JSON type.
QJsonObject contactData(const QJsonObject &contact)
{
    return QJsonObject{
        {QStringLiteral("id"), contact.value(QStringLiteral("id"))},
        {QStringLiteral("name"), contact.value(QStringLiteral("name")).toString()},
        {QStringLiteral("last_name"), contact.value(QStringLiteral("last_name")).toString()},
        {QStringLiteral("business_name"), contact.value(QStringLiteral("business_name")).toString()},
        {QStringLiteral("email"), contact.value(QStringLiteral("email")).toString()},
    };
}

// The phone number changes its key on the way, from "contact_number" in the company to
// "company_phone" in the deal. It has to be stored as a JSON string, since toString() gives an
// empty string for a number.
QJsonObject companyData(const QJsonObject &company)
{
    return QJsonObject{
        {QStringLiteral("id"), company.value(QStringLiteral("id"))},
        {QStringLiteral("company_name"), company.value(QStringLiteral("company_name")).toString()},
        {QStringLiteral("company_email"), company.value(QStringLiteral("company_email")).toString()},
        {QStringLiteral("company_phone"), company.value(QStringLiteral("contact_number")).toString()},
        {QStringLiteral("website"), company.value(QStringLiteral("website")).toString()},
    };
}

// Only seedDeals calls this; applyBody has no key for a lead, so a deal's lead stays as seeded,
// and a deal made by POST has none.
QJsonObject leadData(const QJsonObject &lead)
{
    return QJsonObject{
        {QStringLiteral("id"), lead.value(QStringLiteral("id"))},
        {QStringLiteral("name"), lead.value(QStringLiteral("name")).toString()},
        {QStringLiteral("last_name"), lead.value(QStringLiteral("last_name")).toString()},
        {QStringLiteral("email"), lead.value(QStringLiteral("email")).toString()},
        {QStringLiteral("company"), lead.value(QStringLiteral("company")).toString()},
        {QStringLiteral("country"), lead.value(QStringLiteral("country")).toString()},
    };
}

QJsonObject businessRecord(int id, const QString &business, const QString &status, const QString &owner,
                           const QString &email)
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("business_name"), business},
        {QStringLiteral("status"), status},
        {QStringLiteral("user"), QJsonObject{{QStringLiteral("name"), owner}, {QStringLiteral("email"), email},
                                             {QStringLiteral("contact"), QStringLiteral("+15555550100")}}},
        {QStringLiteral("address"), QStringLiteral("12 Market Street")},
        {QStringLiteral("city"), QStringLiteral("Springfield")},
        {QStringLiteral("state"), QStringLiteral("Illinois")},
        {QStringLiteral("country"), QStringLiteral("United States")},
        {QStringLiteral("zip_code"), 62701},
        {QStringLiteral("website_url"), QStringLiteral("https://") + business.toLower().remove(u' ') + QStringLiteral(".example")},
        {QStringLiteral("linkedin_url"), QStringLiteral("https://www.linkedin.com/company/example")},
        {QStringLiteral("facebook_url"), QJsonValue()},
        {QStringLiteral("x_twitter_url"), QJsonValue()},
    };
}

// A deal log's performer names the user's group too.
QJsonObject performer(const SampleData &data, int userId)
{
    // The pointer is null when no user has this id, and the group then falls back to "Admin", so a
    // log can be written even without seeded users.
    const SampleUser *user = data.userById(userId);
    QJsonObject record = samplePerformer(data, userId);
    record.insert(QStringLiteral("groups"), QJsonArray{user ? user->groupName : QStringLiteral("Admin")});
    return record;
}

// Pass the record that the collection's insert returned, not the object it was built from: deals
// are built here without an id, and the log takes its ids from the deal. The name and pipeline are
// copied as they are at this moment, so older logs keep the old name after a rename.
void addLog(SampleData &data, const QJsonObject &deal, const QString &action, const QJsonObject &extra, int userId,
            const QString &when)
{
    // The deal's id is stored twice, as "object_id" and "deal_id"; the log route selects by
    // "deal_id".
    data.collections[kDealLogs].insert(QJsonObject{
        {QStringLiteral("action"), action},
        {QStringLiteral("object_id"), deal.value(QStringLiteral("id"))},
        {QStringLiteral("timestamp"), when},
        {QStringLiteral("extra_info"), extra},
        {QStringLiteral("model_name"), QStringLiteral("DealsAndOpportunity")},
        {QStringLiteral("performed_by"), performer(data, userId)},
        {QStringLiteral("deal_id"), deal.value(QStringLiteral("id"))},
        {QStringLiteral("deal_name"), deal.value(QStringLiteral("deal_name"))},
        {QStringLiteral("pipeline"), deal.value(QStringLiteral("pipeline"))},
    });
}

void seedTags(SampleData &data)
{
    SampleCollection &tags = data.collections[kTags];
    // Any record at all stops the seeding, so calling this again adds no second set, and tags that
    // are already there are left alone.
    if (!tags.records.isEmpty())
        return;
    // Seeded deals store bare tag ids from 1 to 6 instead of names, so they count on the catalogue
    // holding tags under those ids. An id without a tag does no harm to a search: hasTagNamed
    // passes over it.
    for (const char *name : {"Enterprise", "SMB", "Hot", "Renewal 2025", "Channel", "Strategic", "Webinar", "Trade Show",
                             "Referral", "Inbound", "Partner", "Upsell"})
        tags.insert(QJsonObject{{QStringLiteral("tag_name"), s(name)}, {QStringLiteral("tag_type"), QStringLiteral("deal")}});
}

// Builds each deal partly from its index, which decides the nulls, the company, the contact and
// the lead, and partly from numbers drawn from a sequence. Deal and logs are stored in the same
// pass, because a log needs the id of the stored deal.
void seedDeals(SampleData &data)
{
    SampleCollection &deals = data.collections[kDeals];
    if (!deals.records.isEmpty())
        return;
    static const char *products[] = {"CRM Suite", "Analytics Add-on", "Support Plan", "Onboarding", "API Access",
                                     "Data Migration", "Training", "Licence Renewal", "Premium Seats", "Integration Pack"};
    static const char *stages[] = {"prospecting", "proposal", "negotiation", "won", "lost"};
    static const char *priorities[] = {"low", "medium", "high", "urgent"};
    static const char *types[] = {"new-business", "renewal", "upsell"};
    static const char *sources[] = {"website", "referral", "linkedin", "event", "cold-outreach"};
    static const char *pipelines[] = {"sales-pipeline", "partner-pipeline"};
    static const char *statuses[] = {"Active", "Prospect", "Customer"};
    const QList<QJsonObject> partners = data.collections.value(kPartners).records;
    const QList<QJsonObject> contacts = data.collections.value(kContacts).records;
    const QList<QJsonObject> companies = data.collections.value(kCompanies).records;
    const QList<QJsonObject> leads = data.collections.value(kRecords).records;
    // The first user stands for the signed-in one. It is null when there are no users; the deals
    // then fall through to the partner branch and the logs are written under user id 1.
    const SampleUser *owner = data.users.isEmpty() ? nullptr : &data.users.first();
    // Draws follow the order of the code, since a braced list is evaluated from left to right.
    // Adding, moving or skipping a seq.next call therefore shifts the values that later fields and
    // later deals receive.
    SampleSequence seq(20241215u);
    const QDateTime start(QDate(2024, 1, 8), QTime(9, 30), Qt::UTC);
    for (int i = 0; i < kSeededDeals; ++i) {
        // The same index, i modulo the number of companies, is used for "company_data" below, so
        // the deal's name and its company record agree. With 50 companies, deal 53 takes company 3
        // in both places.
        const QString company = companies.isEmpty() ? QStringLiteral("Sample Co")
                                                    : companies.at(i % companies.size()).value(QStringLiteral("company_name")).toString();
        // Creation times rise with the index: the offset drawn within the day stays under 36000
        // seconds, or ten hours, while deals lie three days apart. The list route relies on this
        // when it reverses the stored order.
        const QDateTime created = start.addDays(i * 3).addSecs(seq.next(36000));
        // The amount is null for deals 4, 13, 22 and so on; otherwise it is 500 plus 0 to 399
        // steps of 250, so 500 to 100250. The closing date is null for deals 6, 17, 28 and so on,
        // and otherwise 30 to 119 days after creation. A null there makes matches() drop the deal
        // as soon as a bound on that field is given.
        QJsonObject deal{
            {QStringLiteral("deal_name"), company + QStringLiteral(" – ") + s(products[seq.next(10)])},
            {QStringLiteral("pipeline"), s(pipelines[seq.next(2)])},
            {QStringLiteral("priority"), s(priorities[seq.next(4)])},
            {QStringLiteral("referral_source"), s(sources[seq.next(5)])},
            {QStringLiteral("type"), s(types[seq.next(3)])},
            {QStringLiteral("deal_stage"), s(stages[seq.next(5)])},
            {QStringLiteral("deal_amount"), i % 9 == 4 ? QJsonValue() : QJsonValue(qint64(500 + seq.next(400) * 250))},
            {QStringLiteral("closed_date"), i % 11 == 6 ? QJsonValue()
                                                        : QJsonValue(created.addDays(30 + seq.next(90)).toString(Qt::ISODate))},
            {QStringLiteral("deal_description"), QStringLiteral("Opportunity with ") + company + u'.'},
            {QStringLiteral("deal_note"), i % 3 == 0 ? QStringLiteral("Follow up after the demo.") : QString()},
            {QStringLiteral("created_on"), created.toString(Qt::ISODate)},
            {QStringLiteral("updated_at"), created.addDays(2).toString(Qt::ISODate)},
            {QStringLiteral("tags"), QJsonArray{1 + seq.next(6)}},
        };
        // Every fourth deal belongs to the signed-in sample user; others to a
        // partner, and some to nobody.
        if (i % 4 == 0 && owner) {
            // Gives the same shape as partnerData, so ownerOf and the filters need not know
            // whether a user or a partner owns the deal.
            deal.insert(QStringLiteral("partners_data"),
                        QJsonObject{{QStringLiteral("id"), owner->id}, {QStringLiteral("business_name"), owner->businessName},
                                    {QStringLiteral("user_name"), owner->fullName()},
                                    {QStringLiteral("user"), QJsonObject{{QStringLiteral("name"), owner->fullName()},
                                                                         {QStringLiteral("email"), owner->email}}}});
        } else if (i % 7 != 3 && !partners.isEmpty()) {
            // Deals 3, 10 and 17 give 3 modulo 7 and stay without an owner. Deal 24 does too, but
            // it is a multiple of four and was already given to the sample user above. The draw
            // happens only inside this branch, so the number of partners also decides how the
            // sequence goes on.
            deal.insert(QStringLiteral("partners_data"), partnerData(partners.at(seq.next(int(partners.size())))));
        }
        if (!contacts.isEmpty())
            deal.insert(QStringLiteral("contact_data"), contactData(contacts.at(i % contacts.size())));
        if (!companies.isEmpty())
            deal.insert(QStringLiteral("company_data"), companyData(companies.at(i % companies.size())));
        // Stepping by seven keeps leads from running in step with companies and contacts: with 40
        // leads, deals 0, 1 and 2 take leads 0, 7 and 14, and deal 6 takes lead 2. If the number
        // of leads were a multiple of seven, only every seventh lead would be used.
        if (!leads.isEmpty())
            deal.insert(QStringLiteral("lead_data"), leadData(leads.at((i * 7) % leads.size())));
        // Has to come after "partners_data" is set, because the owner's name is read back from it;
        // a deal without an owner gets an empty name here. The ids run from 5000 to 5119.
        deal.insert(QStringLiteral("business_record_data"),
                    businessRecord(5000 + i, company, s(statuses[seq.next(3)]),
                                   deal.value(QStringLiteral("partners_data")).toObject().value(QStringLiteral("user_name")).toString(),
                                   QStringLiteral("sales@") + company.toLower().remove(u' ') + QStringLiteral(".example")));
        const QJsonObject stored = deals.insert(deal);
        const int author = owner ? owner->id : 1;
        // Logs are added in time order: creation, then the update two days later, then the call a
        // day after that. The log route turns insertion order round and does not sort, so a new
        // kind of log belongs at its place in time. Deal 10 gets all three, deal 7 only the first.
        addLog(data, stored, QStringLiteral("deal_created"), {}, author, created.toString(Qt::ISODate));
        if (i % 2 == 0)
            addLog(data, stored, QStringLiteral("deal_updated"), {}, author, created.addDays(2).toString(Qt::ISODate));
        if (i % 5 == 0)
            addLog(data, stored, QStringLiteral("custom_log"),
                   QJsonObject{{QStringLiteral("custom_log_message"), QStringLiteral("Called the buyer; demo booked.")}},
                   author, created.addDays(3).toString(Qt::ISODate));
    }
}

// Saves three lists that pick deals by position. It must run after seedDeals, since the entries
// are copied from stored deals and the lists would otherwise be saved empty.
void seedDealLists(SampleData &data)
{
    SampleCollection &lists = data.collections[kLists];
    // The collection also holds lists of other kinds, so finding it non-empty proves nothing; only
    // a list with the deals' source model means that this seeding has been done.
    for (const QJsonObject &list : lists.records)
        if (list.value(QStringLiteral("source_model_key")).toString() == kDealSourceModel)
            return;
    const QList<QJsonObject> deals = data.collections.value(kDeals).records;
    const SampleUser *owner = data.users.isEmpty() ? nullptr : &data.users.first();
    struct Seed
    {
        const char *name;
        const char *description;
        // Positions in the stored deals, not ids: entry k is the deal at first + k × step, for up
        // to count entries.
        int first, step, count;
    };
    // The first list takes deals 0, 3, 6 up to 39, the second 1, 6, 11 up to 41, and the third 2,
    // 9, 16 up to 37. The null description is stored as JSON null, not as an empty string.
    for (const Seed &seed : {Seed{"Q1 Pipeline Review", "Deals to review before the quarter ends", 0, 3, 14},
                             Seed{"Enterprise Deals", "Large opportunities", 1, 5, 9},
                             Seed{"Stalled Negotiations", nullptr, 2, 7, 6}}) {
        QJsonArray entries;
        // The second condition ends a list early when there are too few deals: with only ten, the
        // first list would hold positions 0, 3, 6 and 9.
        for (int k = 0; k < seed.count && seed.first + k * seed.step < deals.size(); ++k) {
            const QJsonObject &deal = deals.at(seed.first + k * seed.step);
            // The name is copied under both "str" and "name", so an entry keeps the name the deal
            // had at seeding, even if the deal is renamed or deleted later.
            entries.append(QJsonObject{
                {QStringLiteral("object_id"), deal.value(QStringLiteral("id"))},
                {QStringLiteral("added_at"), deal.value(QStringLiteral("updated_at"))},
                {QStringLiteral("record_data"),
                 QJsonObject{{QStringLiteral("id"), deal.value(QStringLiteral("id"))},
                             {QStringLiteral("str"), deal.value(QStringLiteral("deal_name"))},
                             {QStringLiteral("name"), deal.value(QStringLiteral("deal_name"))}}},
            });
        }
        lists.insert(QJsonObject{
            {QStringLiteral("list_name"), s(seed.name)},
            {QStringLiteral("list_description"), seed.description ? QJsonValue(s(seed.description)) : QJsonValue()},
            {QStringLiteral("source_model_key"), kDealSourceModel},
            {QStringLiteral("source_model"), 31},
            {QStringLiteral("business"), owner ? owner->businessId : 0},
            {QStringLiteral("created_by"), owner ? owner->id : 0},
            {QStringLiteral("created_by_name"), owner ? owner->fullName() : QString()},
            {QStringLiteral("created_on"), QStringLiteral("2024-06-03T10:15:00Z")},
            {QStringLiteral("updated_at"), QStringLiteral("2024-07-19T16:40:00Z")},
            {QStringLiteral("entries"), entries},
        });
    }
}

// A deal without an owner gives an empty string, because a missing "partners_data" reads as an
// empty object. Callers need no check of their own.
QString ownerOf(const QJsonObject &deal)
{
    return deal.value(QStringLiteral("partners_data")).toObject().value(QStringLiteral("user_name")).toString();
}

// Applies the filters one after the other, and a deal has to pass every one that the request fills
// in; an empty or absent value filters nothing. The tag filter is kept apart in hasTagNamed
// because it needs the tag catalogue to turn ids into names.
bool matches(const QJsonObject &deal, const RecordedRequest &request)
{
    const QString search = request.formValue(QStringLiteral("search")).trimmed();
    if (!search.isEmpty()) {
        // One hit in the deal's name, its owner's name or its pipeline is enough, anywhere in the
        // text and in any letter case.
        const bool found = deal.value(QStringLiteral("deal_name")).toString().contains(search, Qt::CaseInsensitive)
            || ownerOf(deal).contains(search, Qt::CaseInsensitive)
            || deal.value(QStringLiteral("pipeline")).toString().contains(search, Qt::CaseInsensitive);
        if (!found)
            return false;
    }
    if (const QString partner = request.formValue(QStringLiteral("partner_id")); !partner.isEmpty()) {
        // A deal without an owner reads as id 0 here, so asking for a partner with a positive id
        // leaves it out.
        if (deal.value(QStringLiteral("partners_data")).toObject().value(QStringLiteral("id")).toInt() != partner.toInt())
            return false;
    }
    if (const QString owners = request.formValue(QStringLiteral("deal_owner")); !owners.isEmpty()) {
        // Owner names are compared whole and with letter case, unlike the choice filters below.
        if (!owners.split(u',').contains(ownerOf(deal)))
            return false;
    }
    // Each of these words is both the request's parameter and the deal's key, so another plain
    // text filter only needs another entry. Commas mean "or" within a key, while different keys
    // add up: priority=high,urgent with type=renewal keeps renewals of either priority.
    for (const char *key : {"priority", "type", "pipeline", "deal_stage", "referral_source"}) {
        const QString wanted = request.formValue(s(key));
        if (!wanted.isEmpty() && !wanted.split(u',').contains(deal.value(s(key)).toString(), Qt::CaseInsensitive))
            return false;
    }
    // Both bounds are inclusive, so amount_min=500 keeps a deal of exactly 500. A null amount
    // fails either bound, since it cannot be said to lie inside.
    const QJsonValue amount = deal.value(QStringLiteral("deal_amount"));
    if (const QString min = request.formValue(QStringLiteral("amount_min")); !min.isEmpty()
        && (amount.isNull() || amount.toInteger() < min.toLongLong()))
        return false;
    if (const QString max = request.formValue(QStringLiteral("amount_max")); !max.isEmpty()
        && (amount.isNull() || amount.toInteger() > max.toLongLong()))
        return false;
    // Cuts a time such as "2024-03-05T12:00:00Z" down to "2024-03-05". Dates written year first
    // sort correctly as text, so plain string comparison works. Without the cut, a deal closing on
    // the last day asked for would compare as later than that day and drop out; with it, both ends
    // are inclusive.
    const QString closed = deal.value(QStringLiteral("closed_date")).toString().left(10);
    if (const QString after = request.formValue(QStringLiteral("closed_date_after")); !after.isEmpty()
        && (closed.isEmpty() || closed < after))
        return false;
    if (const QString before = request.formValue(QStringLiteral("closed_date_before")); !before.isEmpty()
        && (closed.isEmpty() || closed > before))
        return false;
    return true;
}

// The tags of a deal by name, for the tag filter.
bool hasTagNamed(const SampleData &data, const QJsonObject &deal, const QString &name)
{
    // Deals store only tag ids, so each one is looked up in the catalogue. Part of a name is
    // enough: "trade" finds a deal tagged "Trade Show".
    for (const QJsonValue id : deal.value(QStringLiteral("tags")).toArray())
        if (const auto tag = data.collections.value(kTags).find(id.toInt()))
            if (tag->value(QStringLiteral("tag_name")).toString().contains(name, Qt::CaseInsensitive))
                return true;
    return false;
}

// The writable keys of a deal body; nested records are rebuilt from ids.
void applyBody(SampleData &data, QJsonObject &deal, const QJsonObject &body)
{
    // Presence of the key is what counts, not its value: a null amount in the body overwrites the
    // stored one, while an absent key leaves it as it was. Keys outside this list, such as "id" or
    // "created_on", are ignored unless handled below.
    for (const char *key : {"deal_name", "pipeline", "priority", "referral_source", "type", "deal_stage", "deal_amount",
                            "closed_date", "deal_description", "deal_note"}) {
        if (body.contains(s(key)))
            deal.insert(s(key), body.value(s(key)));
    }
    // The owner may come as a full name in a string or as a partner's id in a number. Partners are
    // searched first, with no early exit, so the last match counts.
    if (body.contains(QStringLiteral("partners"))) {
        const QJsonValue owner = body.value(QStringLiteral("partners"));
        const QString name = owner.isString() ? owner.toString() : QString();
        QJsonObject partner;
        for (const QJsonObject &candidate : data.collections.value(kPartners).records)
            if (candidate.value(QStringLiteral("name")).toString() == name
                || (owner.isDouble() && candidate.value(QStringLiteral("id")).toInt() == owner.toInt()))
                partner = partnerData(candidate);
        // The sample user can own deals without being a partner, so a name not found there is
        // tried against the users. An id is not, since it stands for a partner's.
        if (partner.isEmpty() && !name.isEmpty()) {
            for (const SampleUser &user : data.users)
                if (user.fullName() == name)
                    partner = QJsonObject{{QStringLiteral("id"), user.id}, {QStringLiteral("business_name"), user.businessName},
                                          {QStringLiteral("user_name"), name}};
        }
        // A value that fits nobody leaves the owner the deal already has.
        if (!partner.isEmpty())
            deal.insert(QStringLiteral("partners_data"), partner);
    }
    // An unknown contact id is passed over without an error and the old contact stays; the company
    // id below works alike.
    if (body.contains(QStringLiteral("contact_id"))) {
        if (const auto contact = data.collections.value(kContacts).find(body.value(QStringLiteral("contact_id")).toInt()))
            deal.insert(QStringLiteral("contact_data"), contactData(*contact));
    }
    if (body.contains(QStringLiteral("company_id"))) {
        if (const auto company = data.collections.value(kCompanies).find(body.value(QStringLiteral("company_id")).toInt()))
            deal.insert(QStringLiteral("company_data"), companyData(*company));
    }
    // Runs after "company_id", so when a body gives both and the name matches a company exactly,
    // the name decides.
    if (body.contains(QStringLiteral("company")) && body.value(QStringLiteral("company")).isString()) {
        for (const QJsonObject &company : data.collections.value(kCompanies).records)
            if (company.value(QStringLiteral("company_name")).toString() == body.value(QStringLiteral("company")).toString())
                deal.insert(QStringLiteral("company_data"), companyData(company));
    }
    // The whole array is replaced, so a client has to send the tags it wants to keep as well as
    // the new ones.
    if (body.contains(QStringLiteral("tags")))
        deal.insert(QStringLiteral("tags"), body.value(QStringLiteral("tags")));
    // Merged key by key, so a body with only "city" keeps the rest of the address. The merge goes
    // one level deep: a "user" object in the changes replaces the stored one whole.
    if (body.value(QStringLiteral("business_record_data")).isObject()) {
        QJsonObject record = deal.value(QStringLiteral("business_record_data")).toObject();
        const QJsonObject changes = body.value(QStringLiteral("business_record_data")).toObject();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            record.insert(it.key(), it.value());
        deal.insert(QStringLiteral("business_record_data"), record);
    }
    // Set last and on every call, so even an empty body moves the deal's time of change.
    deal.insert(QStringLiteral("updated_at"), sampleNow());
}

} // namespace

// Seeds the store first and then adds the handlers. They hold the data by reference, so it has to
// outlive the server's use of them.
void registerDealsRoutes(SampleServer &server, SampleData &data)
{
    seedTags(data);
    seedDeals(data);
    // Last of the three because it copies from the stored deals.
    seedDealLists(data);

    server.handleSignedIn("GET", QStringLiteral("/deals/"), [&data](const RecordedRequest &request, int) {
        const QString tag = request.formValue(QStringLiteral("tags__tag_name")).trimmed();
        QList<QJsonObject> found;
        for (const QJsonObject &deal : data.collections.value(kDeals).records)
            if (matches(deal, request) && (tag.isEmpty() || hasTagNamed(data, deal, tag)))
                found.append(deal);
        std::reverse(found.begin(), found.end()); // newest first
        Answer answer = pagedAnswer(request, found);
        // The page comes back as finished JSON, so its body is parsed again to add one more key
        // and a new answer is built from it.
        QJsonObject body = QJsonDocument::fromJson(answer.body).object();
        // Counts the stored deals before filtering: if a search finds 5 of the 120 seeded deals,
        // this still says 120.
        body.insert(QStringLiteral("totalData"), data.collections.value(kDeals).records.size());
        return Answer::json(body);
    });

    server.handleSignedIn("POST", QStringLiteral("/deals/"), [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        // Checked before anything is stored or logged, so a refused request leaves no trace. A
        // name made only of blanks counts as missing.
        if (body.value(QStringLiteral("deal_name")).toString().trimmed().isEmpty())
            return Answer::detail(400, QStringLiteral("A deal name is required."));
        // The creation time is set only here; applyBody does not take it from a body, so neither
        // this request nor a later edit can choose it.
        QJsonObject deal{{QStringLiteral("created_on"), sampleNow()}};
        applyBody(data, deal, body);
        const QJsonObject stored = data.collections[kDeals].insert(deal);
        // Logs the stored record, since the deal built above has no id yet.
        addLog(data, stored, QStringLiteral("deal_created"), {}, userId, sampleNow());
        return Answer::json(stored, 201);
    });

    server.handleSignedIn("GET", QStringLiteral("/deals/*/"), [&data](const RecordedRequest &request, int) {
        const auto deal = data.collections[kDeals].find(captureId(request));
        if (!deal)
            return Answer::detail(404, QStringLiteral("No deal matches the given query."));
        return Answer::json(*deal);
    });

    // Serves both PUT and PATCH, so a PUT changes only the keys it names, too, and does not reset
    // the others. The edited record has to be handed back through replace to be kept.
    const auto change = [&data](const RecordedRequest &request, int userId) {
        SampleCollection &deals = data.collections[kDeals];
        auto deal = deals.find(captureId(request));
        if (!deal)
            return Answer::detail(404, QStringLiteral("No deal matches the given query."));
        applyBody(data, *deal, request.jsonObject());
        deals.replace(captureId(request), *deal);
        addLog(data, *deal, QStringLiteral("deal_updated"), {}, userId, sampleNow());
        return Answer::json(*deal);
    };
    server.handleSignedIn("PUT", QStringLiteral("/deals/*/"), change);
    server.handleSignedIn("PATCH", QStringLiteral("/deals/*/"), change);

    server.handleSignedIn("DELETE", QStringLiteral("/deals/*/"), [&data](const RecordedRequest &request, int) {
        // Only the deal goes. Its logs and any list entries that copied its name stay in the
        // store, but the log route answers 404 for it from then on, because it looks for the deal
        // first.
        if (!data.collections[kDeals].remove(captureId(request)))
            return Answer::detail(404, QStringLiteral("No deal matches the given query."));
        return Answer::noContent();
    });

    server.handleSignedIn("GET", QStringLiteral("/deals/get_deal_logs/"), [&data](const RecordedRequest &request, int) {
        const int dealId = request.formValue(QStringLiteral("deal_id")).toInt();
        const auto deal = data.collections[kDeals].find(dealId);
        if (!deal)
            return Answer::detail(404, QStringLiteral("Deal not found"));
        QJsonArray logs;
        // A missing or unreadable "deal_id" has become 0 above and is looked up like any other.
        // The total below counts all logs of the deal, as this answer is not split into pages.
        for (const QJsonObject &log : data.collections.value(kDealLogs).records)
            if (log.value(QStringLiteral("deal_id")).toInt() == dealId)
                logs.prepend(log); // newest first
        return Answer::json(QJsonObject{{QStringLiteral("deal_id"), dealId},
                                        {QStringLiteral("deal_name"), deal->value(QStringLiteral("deal_name"))},
                                        {QStringLiteral("total_logs"), logs.size()},
                                        {QStringLiteral("logs"), logs}});
    });

    // The deal's id comes in the body here, not in the path. The deal is looked up before the
    // message is checked, so an unknown deal with an empty message gives 404, not 400.
    server.handleSignedIn("POST", QStringLiteral("/deals/custom_log/"), [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        const auto deal = data.collections[kDeals].find(body.value(QStringLiteral("deal_id")).toInt());
        if (!deal)
            return Answer::detail(404, QStringLiteral("Deal not found"));
        const QString message = body.value(QStringLiteral("message")).toString().trimmed();
        if (message.isEmpty())
            return Answer::detail(400, QStringLiteral("A message is required."));
        addLog(data, *deal, QStringLiteral("custom_log"), QJsonObject{{QStringLiteral("custom_log_message"), message}},
               userId, sampleNow());
        return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Log added")}}, 201);
    });

    server.handleSignedIn("PUT", QStringLiteral("/deals/bulk_assign/"), [&data](const RecordedRequest &request, int userId) {
        const QJsonObject body = request.jsonObject();
        SampleCollection &deals = data.collections[kDeals];
        const QJsonArray partnerIds = body.value(QStringLiteral("partners_id")).toArray();
        if (partnerIds.isEmpty())
            return Answer::detail(400, QStringLiteral("Choose at least one partner."));
        // Of the ids sent, only the first is used, since a deal holds a single owner.
        const auto partner = data.collections.value(kPartners).find(partnerIds.first().toInt());
        for (const QJsonValue entry : body.value(QStringLiteral("deal_ids")).toArray()) {
            // Each entry has to be an object such as {"id": 5}; a bare number is read as an empty
            // object and gives id 0.
            const int id = entry.toObject().value(QStringLiteral("id")).toInt();
            auto deal = deals.find(id);
            // An unknown deal is passed over so that the others in the request are still assigned.
            if (!deal || !partner)
                continue;
            deal->insert(QStringLiteral("partners_data"), partnerData(*partner));
            deals.replace(id, *deal);
            addLog(data, *deal, QStringLiteral("deal_partner_assign"), {}, userId, sampleNow());
        }
        return Answer::json(QJsonObject{{QStringLiteral("message"), QStringLiteral("Partners assigned")}});
    });

    server.handleSignedIn("GET", QStringLiteral("/tags/autocomplete/"), [&data](const RecordedRequest &request, int) {
        const QString type = request.formValue(QStringLiteral("tag_type"));
        // One path serves every kind of tag: tasks and contacts keep theirs.
        if (type == u"task")
            return taskTagsAnswer();
        if (type.compare(u"contact", Qt::CaseInsensitive) == 0)
            return contactTagsAnswer(request);
        QJsonArray tags;
        // Without a type the whole catalogue of this store is returned; otherwise the type must
        // match exactly. Task and contact tags have already been answered above and do not come
        // from this collection.
        for (const QJsonObject &tag : data.collections.value(kTags).records)
            if (type.isEmpty() || tag.value(QStringLiteral("tag_type")).toString() == type)
                tags.append(tag);
        return Answer::json(tags);
    });

    server.handleSignedIn("POST", QStringLiteral("/tags/bulk-create/"), [&data](const RecordedRequest &request, int) {
        QJsonArray created;
        for (const QJsonValue name : request.jsonObject().value(QStringLiteral("tags")).toArray()) {
            const QString text = name.toString().trimmed();
            if (text.isEmpty())
                continue;
            // Each name that is not blank becomes a new deal tag, with no look at names already
            // there. The inserted records are sent back, so the client sees the tags as stored.
            created.append(data.collections[kTags].insert(
                QJsonObject{{QStringLiteral("tag_name"), text}, {QStringLiteral("tag_type"), QStringLiteral("deal")}}));
        }
        return Answer::json(created, 201);
    });
}
