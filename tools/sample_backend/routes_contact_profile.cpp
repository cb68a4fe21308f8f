// Contact profile: a dozen contacts with the LinkedIn fields of every
// audience tier, work history and education, flags, a linked company,
// partner assignments and an activity log over several days; the contact's
// detail with its company and deals, its update, partner (un)assignment, the
// country list and the LinkedIn enrichment of the AI service.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <algorithm>
#include <QJsonArray>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Serves a contact's profile from the collections of SampleData, which the handlers capture by
// reference and so share with whatever else uses that object. Registration seeds first and adds
// the handlers afterwards, so the first request already finds enriched contacts. A handler that
// changes a contact looks it up by id, edits it and hands it back through replace. Company
// details, deals and the partner count are worked out by profileDetail at reply time from the
// other collections and the assignment array. Log entries live in a collection of their own and
// are tied to their contact by contact_id.
const QString kProfileContacts = QStringLiteral("contacts");
const QString kProfileLogs = QStringLiteral("contact_logs");
const QString kProfilePartners = QStringLiteral("partners");
const QString kProfileCompanies = QStringLiteral("companies");
const QString kProfileDeals = QStringLiteral("deals");

// Gives a UTC time as ISO text to the second, such as 2025-03-05T09:07:00Z; a negative offset lies
// in the past. The fixed width and the common zone matter, because the log route sorts these
// stamps as plain text.
QString profileNow(qint64 offsetSecs = 0)
{
    return QDateTime::currentDateTimeUtc().addSecs(offsetSecs).toString(Qt::ISODate);
}

// Builds one entry of a contact's partner_assignments. The partner's name and email are copied in,
// so a later change to the partner record does not reach existing entries. The phone is the text
// "null" while remarks is a real JSON null, so a reader meets both forms.
QJsonObject profileAssignment(const QJsonObject &partner, const QString &status, const QString &at)
{
    return QJsonObject{{QStringLiteral("partner_id"), partner.value(QStringLiteral("id"))},
                       {QStringLiteral("partner_name"), partner.value(QStringLiteral("name"))},
                       {QStringLiteral("business_name"), partner.value(QStringLiteral("business_name"))},
                       {QStringLiteral("partner_email"), partner.value(QStringLiteral("email"))},
                       {QStringLiteral("partner_phone"), QStringLiteral("null")},
                       {QStringLiteral("status"), status},
                       {QStringLiteral("assigned_at"), at},
                       {QStringLiteral("remarks"), QJsonValue()}};
}

// Stores one log entry dated secondsAgo before the present; handlers pass 0 for something that has
// just happened. The performer's id is 1 whatever name is given.
void profileAddLog(SampleData &data, int contactId, const QString &action, qint64 secondsAgo, const QString &who,
                   const QString &message = {})
{
    QJsonObject log{{QStringLiteral("contact_id"), contactId},
                    {QStringLiteral("action"), action},
                    {QStringLiteral("timestamp"), profileNow(-secondsAgo)},
                    {QStringLiteral("performed_by"), QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("name"), who}}}};
    // Without a message the extra_info key is left out altogether, so readers must expect it to be
    // missing rather than empty.
    if (!message.isEmpty())
        log.insert(QStringLiteral("extra_info"), QJsonObject{{QStringLiteral("message"), message}});
    data.collections[kProfileLogs].insert(log);
}

void seedRichContacts(SampleData &data)
{
    SampleCollection &contacts = data.collections[kProfileContacts];
    // Seeds once: a headline key on the first record means the work is done. The test is for the
    // key and not its text, since the first contact is deliberately given an empty headline, which
    // still counts as seeded.
    if (contacts.records.isEmpty() || contacts.records.first().contains(QStringLiteral("headline")))
        return;
    // These tables are read by the contact's position in the collection, not by its id. The loop
    // below stops at 12 to match their length, so a table that is shortened, or a higher limit,
    // would read past the end.
    static const qint64 followers[] = {0, 420, 1500, 9949, 25000, 180000, 2300000, 742, 12000, 3100, 0, 64000};
    static const qint64 connections[] = {0, 150, 640, 2200, 8000, 27000, 30000, 500, 24000, 1200, 5, 9000};
    static const qint64 posts[] = {0, 1, 2, 4, 7, 12, 30, 0, 3, 9, 0, 15};
    static const char *headlines[] = {"", "Building B2B sales teams", "Founder, Fintech", "Procurement at scale",
                                      "CTO, Cloud platforms", "Growth marketing", "Investor and advisor",
                                      "Sales engineer", "Partnerships", "Operations lead", "", "Product leader"};
    static const char *cities[] = {"Pune", "Austin", "Milan", "Mumbai", "Lagos", "Prague", "Karachi", "Berlin",
                                   "Shanghai", "Dubai", "Madrid", "Lyon"};
    const QList<QJsonObject> partners = data.collections.value(kProfilePartners).records;
    const QList<QJsonObject> companies = data.collections.value(kProfileCompanies).records;
    // Without users the seed still works, falling back to id 1 and the name "Sample User".
    const SampleUser *owner = data.users.isEmpty() ? nullptr : &data.users.first();
    const QString ownerName = owner ? owner->fullName() : QStringLiteral("Sample User");
    const QJsonObject by{{QStringLiteral("id"), owner ? owner->id : 1}, {QStringLiteral("name"), ownerName}};
    for (int i = 0; i < 12 && i < contacts.records.size(); ++i) {
        // This is a copy, so the inserts below reach the collection only through the replace call
        // further down.
        QJsonObject c = contacts.records.at(i);
        const int id = c.value(QStringLiteral("id")).toInt();
        // Name and last name in lower case, joined by a hyphen: "Ana" and "Silva" give
        // "ana-silva". The profile links and the second email are built from it.
        const QString slug = c.value(QStringLiteral("name")).toString().toLower() + u'-' + c.value(QStringLiteral("last_name")).toString().toLower();
        c.insert(QStringLiteral("headline"), QString::fromLatin1(headlines[i]));
        // The modulo tests from here on leave fields empty in different rhythms, so the contacts
        // show many mixes of filled and blank. The summary is missing at positions 0, 4 and 8, the
        // location at 0, 3, 6 and 9.
        c.insert(QStringLiteral("summary"), i % 4 == 0 ? QString()
                                                        : QStringLiteral("Works with regional teams on pipeline, pricing and the first "
                                                                         "ninety days of every new account. Speaks at trade fairs, "
                                                                         "mentors founders and writes about sales operations."));
        c.insert(QStringLiteral("location"), i % 3 == 0 ? QString() : QString::fromLatin1(cities[i]) + QStringLiteral(" Area"));
        c.insert(QStringLiteral("city"), QString::fromLatin1(cities[i]));
        c.insert(QStringLiteral("state"), i % 2 ? QStringLiteral("Maharashtra") : QString());
        c.insert(QStringLiteral("follower_count"), followers[i]);
        c.insert(QStringLiteral("connections_count"), connections[i]);
        c.insert(QStringLiteral("recent_post_count"), posts[i]);
        // Premium falls on positions 1, 5 and 9 and open to work on 2 and 7, so no seeded contact
        // carries both flags.
        c.insert(QStringLiteral("is_premium"), i % 4 == 1);
        c.insert(QStringLiteral("open_to_work"), i % 5 == 2);
        c.insert(QStringLiteral("person_linkedin_url"), i == 0 ? QString() : QStringLiteral("https://www.linkedin.com/in/") + slug);
        // Position modulo 3 decides the network: remainder 1 gets Facebook, 2 gets X, and 0 gets
        // neither.
        c.insert(QStringLiteral("facebook_url"), i % 3 == 1 ? QStringLiteral("https://facebook.com/") + slug : QString());
        c.insert(QStringLiteral("twitter_url"), i % 3 == 2 ? QStringLiteral("https://x.com/") + slug : QString());
        c.insert(QStringLiteral("secondary_email"), i % 2 ? slug + QStringLiteral("@personal.example") : QString());
        c.insert(QStringLiteral("keywords"), QStringLiteral("crm, outreach"));
        c.insert(QStringLiteral("seniority"), i % 2 ? QStringLiteral("Director") : QStringLiteral("Manager"));
        c.insert(QStringLiteral("departments"), QStringLiteral("Sales"));
        // Three days further back per position, so the first contact was reached today and the
        // twelfth 33 days ago.
        c.insert(QStringLiteral("last_contacted"), QDate::currentDate().addDays(-i * 3).toString(Qt::ISODate));
        c.insert(QStringLiteral("created_by"), by);
        c.insert(QStringLiteral("updated_by"), by);
        c.insert(QStringLiteral("updated_at"), profileNow(-3600 * (i + 1)));
        QJsonArray experience;
        // One to four jobs, the newest first, each starting three years before the one above it.
        // For i = 3 there are four, at Company 4, 5, 6 and 1, starting on 1 April of 2022, 2019,
        // 2016 and 2013. The first has an empty end date, which marks the current job; the second
        // ends on 2021-06-15, before the next one begins.
        for (int e = 0; e < 1 + i % 4; ++e)
            experience.append(QJsonObject{
                {QStringLiteral("company_name"), QStringLiteral("Company %1").arg((i + e) % 6 + 1)},
                {QStringLiteral("position"), e == 0 ? c.value(QStringLiteral("title")).toString() : QStringLiteral("Account Executive")},
                {QStringLiteral("location"), QString::fromLatin1(cities[(i + e) % 12])},
                {QStringLiteral("start_date"), QDate(2022 - e * 3, 1 + (i % 12), 1).toString(Qt::ISODate)},
                {QStringLiteral("end_date"), e == 0 ? QString() : QDate(2022 - e * 3 + 2, 6, 15).toString(Qt::ISODate)}});
        // The first contact gets an empty history even though the loop has built a job for it,
        // which gives the profile a case with nothing to show.
        c.insert(QStringLiteral("experience"), i == 0 ? QJsonArray() : experience);
        QJsonArray education;
        if (i % 3 != 0)
            education.append(QJsonObject{{QStringLiteral("school"), QStringLiteral("State University")},
                                         {QStringLiteral("degree"), QStringLiteral("MBA")},
                                         {QStringLiteral("field_of_study"), QStringLiteral("Marketing")},
                                         {QStringLiteral("start_date"), QStringLiteral("2014-09-01")},
                                         {QStringLiteral("end_date"), QStringLiteral("2016-06-30")}});
        c.insert(QStringLiteral("education"), education);
        QJsonArray assigned;
        // Zero, one or two partners by position modulo 3, taken from the partner list with
        // wrap-around. For i = 5 and eight partners these are indexes 5 and 6, the first ACTIVE
        // since two days ago and the second pending since three. The emptiness test also keeps the
        // modulo from dividing by zero.
        for (int p = 0; p < i % 3 && !partners.isEmpty(); ++p)
            assigned.append(profileAssignment(partners.at((i + p) % partners.size()), p == 0 ? QStringLiteral("ACTIVE")
                                                                                                 : QStringLiteral("pending"),
                                              profileNow(-86400 * (p + 2))));
        c.insert(QStringLiteral("partner_assignments"), assigned);
        // Positions 3, 7 and 11 get no company here. The others share the companies in turn: with
        // five companies, position 6 takes index 1.
        if (i % 4 != 3 && !companies.isEmpty())
            c.insert(QStringLiteral("associated_company_id"), companies.at(i % companies.size()).value(QStringLiteral("id")));
        contacts.replace(id, c);

        const QString who = ownerName;
        // Newest first, as the server lists them.
        profileAddLog(data, id, QStringLiteral("lead_moved_to_stage"), 3600, QString());
        // The one seeded entry with a message, and that message is HTML with bold text and a link,
        // so a reader of the log has markup to deal with. The entry is a day and ten minutes old.
        profileAddLog(data, id, QStringLiteral("note_added"), 86400 + 600, who,
                      QStringLiteral("<p>Asked for <b>pricing</b> and a <a href=\"https://example.com/deck\">deck</a>.</p>"));
        profileAddLog(data, id, QStringLiteral("contact_updated"), 86400 * 3, who);
        profileAddLog(data, id, QStringLiteral("contact_created"), 86400 * 12, who);
    }
}

// The detail as the profile reads it: the stored record with its company and deals.
QJsonObject profileDetail(const SampleData &data, QJsonObject contact)
{
    // The contact came in by value, so what is added below belongs to the reply and leaves the
    // stored record as it was.
    const int id = contact.value(QStringLiteral("id")).toInt();
    // A missing, null or non-numeric company id reads as 0 and skips the lookup. An id that
    // matches no company leaves the contact without associated_company_info, so the reply still
    // succeeds.
    if (const int companyId = contact.value(QStringLiteral("associated_company_id")).toInt(); companyId > 0) {
        if (const auto company = data.collections.value(kProfileCompanies).find(companyId)) {
            QJsonObject info = *company;
            contact.insert(QStringLiteral("associated_company_info"), info);
            // The linked company's name replaces the contact's own business_name in the reply, so
            // the two cannot disagree there.
            contact.insert(QStringLiteral("business_name"), info.value(QStringLiteral("company_name")));
        }
    }
    QJsonArray deals;
    for (const QJsonObject &deal : data.collections.value(kProfileDeals).records) {
        // A deal refers to its contact through the nested contact_data object. Where that object
        // or its id is missing the value reads as 0, and the deal is passed over for a contact
        // with a real id.
        if (deal.value(QStringLiteral("contact_data")).toObject().value(QStringLiteral("id")).toInt() != id)
            continue;
        deals.append(QJsonObject{{QStringLiteral("id"), deal.value(QStringLiteral("id"))},
                                 {QStringLiteral("deal_name"), deal.value(QStringLiteral("deal_name"))},
                                 {QStringLiteral("deal_stage"), deal.value(QStringLiteral("deal_stage"))},
                                 {QStringLiteral("deal_amount"), deal.value(QStringLiteral("deal_amount"))}});
    }
    contact.insert(QStringLiteral("associated_deals"), deals);
    // Counted from the array on each call, so the assignment routes have no counter to maintain.
    contact.insert(QStringLiteral("partners_count"), contact.value(QStringLiteral("partner_assignments")).toArray().size());
    return contact;
}

QJsonArray profileCountries()
{
    static const char *rows[][4] = {{"India", "91", "IN", "IND"},          {"United States", "1", "US", "USA"},
                                    {"United Kingdom", "44", "GB", "GBR"}, {"Germany", "49", "DE", "DEU"},
                                    {"Italy", "39", "IT", "ITA"},          {"United Arab Emirates", "971", "AE", "ARE"}};
    QJsonArray list;
    // Numbers follow the order of the table: India is 1 and the United Arab Emirates 6. Adding a
    // row in the middle therefore shifts the ids after it.
    int id = 1;
    for (const auto &row : rows)
        list.append(QJsonObject{{QStringLiteral("id"), id++},
                                {QStringLiteral("name"), QString::fromLatin1(row[0])},
                                {QStringLiteral("dialcode"), QString::fromLatin1(row[1])},
                                {QStringLiteral("isoalpha2"), QString::fromLatin1(row[2])},
                                {QStringLiteral("isoalpha3"), QString::fromLatin1(row[3])},
                                {QStringLiteral("enabled"), true}});
    // A disabled entry without a dialcode, numbered 7 because the loop has already moved id on. It
    // lets a client be tried against a country it has to leave out and against a missing key.
    list.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), QStringLiteral("Atlantis")},
                            {QStringLiteral("isoalpha2"), QStringLiteral("AT")}, {QStringLiteral("isoalpha3"), QStringLiteral("ATL")},
                            {QStringLiteral("enabled"), false}});
    return list;
}

} // namespace

// Expects the contacts, partners, companies and users to be in data already, since seeding draws
// on them. The handlers keep a reference to data, so it has to outlive the server's use of them.
void registerContactProfileRoutes(SampleServer &server, SampleData &data)
{
    seedRichContacts(data);

    server.handleSignedIn("GET", QStringLiteral("/contacts/*/"), [&data](const RecordedRequest &request, int) {
        // A path part that is not a number becomes 0 and ends in the 404 unless a record has that
        // id.
        const auto contact = data.collections[kProfileContacts].find(request.captures.value(0).toInt());
        if (!contact)
            return Answer::detail(404, QStringLiteral("Not found."));
        return Answer::json(profileDetail(data, *contact));
    });

    server.handleSignedIn("PUT", QStringLiteral("/contacts/*/"), [&data](const RecordedRequest &request, int) {
        const int id = request.captures.value(0).toInt();
        auto contact = data.collections[kProfileContacts].find(id);
        if (!contact)
            return Answer::detail(404, QStringLiteral("Not found."));
        const QJsonObject body = request.jsonObject();
        // A merge, not a replacement: keys absent from the body keep their stored value, and a key
        // sent as null is stored as null.
        for (auto it = body.begin(); it != body.end(); ++it)
            contact->insert(it.key(), it.value());
        // The form's business_id is the company link under another name. Copying it after the
        // merge makes it win over an associated_company_id in the same body, and profileDetail
        // then finds the new company.
        if (body.contains(QStringLiteral("business_id")))
            contact->insert(QStringLiteral("associated_company_id"), body.value(QStringLiteral("business_id")));
        // Set after the merge, so a timestamp sent by the client does not survive.
        contact->insert(QStringLiteral("updated_at"), profileNow());
        data.collections[kProfileContacts].replace(id, *contact);
        profileAddLog(data, id, QStringLiteral("contact_updated"), 0, QStringLiteral("Sample User"));
        return Answer::json(profileDetail(data, *contact));
    });

    server.handleSignedIn("PUT", QStringLiteral("/contacts/bulk_assign_partners/"), [&data](const RecordedRequest &request, int) {
        const QJsonObject body = request.jsonObject();
        for (const QJsonValue contactId : body.value(QStringLiteral("contact_ids")).toArray()) {
            // Unknown contacts are skipped and the rest are still handled; the answer reports
            // success either way.
            auto contact = data.collections[kProfileContacts].find(contactId.toInt());
            if (!contact)
                continue;
            QJsonArray assigned = contact->value(QStringLiteral("partner_assignments")).toArray();
            for (const QJsonValue partnerId : body.value(QStringLiteral("partners_id")).toArray()) {
                const auto partner = data.collections.value(kProfilePartners).find(partnerId.toInt());
                // Checked against the growing array, so a partner id repeated in the request is
                // added once: [4, 4] on a contact without partner 4 gives one entry.
                const bool already = std::any_of(assigned.begin(), assigned.end(), [&](const QJsonValue &a) {
                    return a.toObject().value(QStringLiteral("partner_id")).toInt() == partnerId.toInt();
                });
                // An id without a partner record is dropped. New entries start as NEW, a status
                // the seed does not use.
                if (partner && !already)
                    assigned.append(profileAssignment(*partner, QStringLiteral("NEW"), profileNow()));
            }
            contact->insert(QStringLiteral("partner_assignments"), assigned);
            data.collections[kProfileContacts].replace(contactId.toInt(), *contact);
        }
        return Answer::json(QJsonObject{{QStringLiteral("success"), true}});
    });

    server.handleSignedIn("PUT", QStringLiteral("/records/unassign_partners_from_contact/"), [&data](const RecordedRequest &request, int) {
        // Unlike the assign route, the fields sit inside a "data" object, the contacts come as
        // id__in and a single partner is named.
        const QJsonObject body = request.jsonObject().value(QStringLiteral("data")).toObject();
        const int partnerId = body.value(QStringLiteral("partner_id")).toInt();
        for (const QJsonValue contactId : body.value(QStringLiteral("id__in")).toArray()) {
            auto contact = data.collections[kProfileContacts].find(contactId.toInt());
            if (!contact)
                continue;
            // Rebuilds the array without that partner. A partner who was not assigned leaves it
            // unchanged, so repeating the request does no harm.
            QJsonArray kept;
            for (const QJsonValue a : contact->value(QStringLiteral("partner_assignments")).toArray())
                if (a.toObject().value(QStringLiteral("partner_id")).toInt() != partnerId)
                    kept.append(a);
            contact->insert(QStringLiteral("partner_assignments"), kept);
            data.collections[kProfileContacts].replace(contactId.toInt(), *contact);
        }
        return Answer::json(QJsonObject{{QStringLiteral("success"), true}});
    });

    // The activity log newest first, whatever order the entries were added in.
    server.handleSignedIn("GET", QStringLiteral("/contacts/get_contact_logs/"), [&data](const RecordedRequest &request, int) {
        const int contactId = request.queryValue(QStringLiteral("contact_id")).toInt();
        QList<QJsonObject> logs;
        for (const QJsonObject &log : data.collections.value(kProfileLogs).records)
            if (log.value(QStringLiteral("contact_id")).toInt() == contactId)
                logs.append(log);
        // Comparing text gives time order because profileNow writes every stamp in one format and
        // zone. Entries of the same second compare equal, and the stable sort keeps them in stored
        // order.
        std::stable_sort(logs.begin(), logs.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(QStringLiteral("timestamp")).toString() > b.value(QStringLiteral("timestamp")).toString();
        });
        QJsonArray list;
        for (const QJsonObject &log : logs)
            list.append(log);
        return Answer::json(QJsonObject{{QStringLiteral("contact_id"), contactId},
                                        {QStringLiteral("total_logs"), list.size()},
                                        {QStringLiteral("logs"), list}});
    });

    // The country list is read without a token.
    server.handle("GET", QStringLiteral("/country/"), [](const RecordedRequest &) { return Answer::json(profileCountries()); });

    // The AI service: a connected LinkedIn account and a quick enrichment.
    server.handleSignedIn("GET", QStringLiteral("/api/linkedin/status/"), [](const RecordedRequest &, int) {
        return Answer::json(QJsonObject{{QStringLiteral("agents"), QJsonArray{QJsonObject{{QStringLiteral("id"), 1}}}}});
    });
    server.handleSignedIn("POST", QStringLiteral("/api/profile/enrich-contact-sync"), [&data](const RecordedRequest &request, int) {
        const int id = request.jsonObject().value(QStringLiteral("id")).toInt();
        auto contact = data.collections[kProfileContacts].find(id);
        // Failure here has the success and message shape of the good answer, with status 404, so a
        // client can read both replies alike.
        if (!contact)
            return Answer::json(QJsonObject{{QStringLiteral("success"), false}, {QStringLiteral("message"), QStringLiteral("Contact not found")}}, 404);
        // Adds to the current numbers, so every call raises them again: 420 followers and 150
        // connections become 540 and 185, then 660 and 220. A missing count starts from 0.
        contact->insert(QStringLiteral("follower_count"), contact->value(QStringLiteral("follower_count")).toInt() + 120);
        contact->insert(QStringLiteral("connections_count"), contact->value(QStringLiteral("connections_count")).toInt() + 35);
        // An existing headline is kept; among the seeded contacts the ones at positions 0 and 10
        // are blank and get this text.
        if (contact->value(QStringLiteral("headline")).toString().isEmpty())
            contact->insert(QStringLiteral("headline"), QStringLiteral("Enriched from LinkedIn"));
        contact->insert(QStringLiteral("verified"), true);
        data.collections[kProfileContacts].replace(id, *contact);
        profileAddLog(data, id, QStringLiteral("contact_enriched"), 0, QStringLiteral("Sample User"));
        return Answer::json(QJsonObject{{QStringLiteral("success"), true}, {QStringLiteral("message"), QStringLiteral("Profile enriched successfully")}});
    });
}
