// Campaigns: "/campaigns/" with paging, ordering and search, one campaign's
// detail, update, partial update and delete, and its recipients and their
// summary. Campaigns send seeded templates to seeded contact lists.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Answers campaign requests from several collections of the shared SampleData. A campaign stores
// copies of its template block and list name, while its recipients are separate records tied to it
// by campaign id. Their counters are not stored: statsOf counts them again for an answer, and
// campaignView puts them into a copy of the campaign. Writes pass campaignRefusal first and
// applyCampaignWrite second, then the result is stored. Seeding reads templates, lists and
// contacts, so those must be in the data before these routes are registered.
const QString kCampaignsCollection = QStringLiteral("campaigns");
const QString kCampaignRecipients = QStringLiteral("campaign_recipients");
const QString kCampaignTemplates = QStringLiteral("templates");
const QString kCampaignLists = QStringLiteral("lists");
const QString kCampaignContacts = QStringLiteral("contacts");

QString campaignKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Gives a fixed layout in UTC, such as 2025-05-01T09:00:00.000Z. Because of that, comparing two
// stamps as text also orders them by time, which the campaign list relies on for its default
// order.
QString campaignStamp(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

// Exact, case-sensitive match on a text field, in storage order. A missing or non-text field
// counts as an empty string. The records returned are copies.
QList<QJsonObject> campaignRecordsWhere(const SampleData &data, const QString &collection, const QString &key,
                                        const QString &value)
{
    QList<QJsonObject> out;
    for (const QJsonObject &record : data.collections.value(collection).records) {
        if (record.value(key).toString() == value)
            out.append(record);
    }
    return out;
}

// Picks the template fields that a campaign carries along. The campaign stores this copy, so a
// later change to the template shows up in it after message_template is written again.
QJsonObject templateInfoOf(const QJsonObject &t)
{
    return QJsonObject{{campaignKey("id"), t.value(campaignKey("id"))},
                       {campaignKey("template_name"), t.value(campaignKey("template_name"))},
                       {campaignKey("template_type"), t.value(campaignKey("template_type"))},
                       {campaignKey("template_status"), t.value(campaignKey("template_status"))},
                       {campaignKey("template_subject"), t.value(campaignKey("template_subject"))},
                       {campaignKey("template_body"), t.value(campaignKey("template_body"))},
                       {campaignKey("created_on"), t.value(campaignKey("created_on"))}};
}

// The recipients of one campaign, stored apart with its id.
void addRecipients(SampleData &data, int campaignId, const QJsonArray &entries, int count, bool run)
{
    // Cycled by position. DELIVERED stands twice, so two of every five recipients of a campaign
    // that has run are delivered.
    static const char *states[] = {"DELIVERED", "SENT", "FAILED", "PENDING", "DELIVERED"};
    SampleCollection &recipients = data.collections[kCampaignRecipients];
    const SampleCollection &contacts = data.collections[kCampaignContacts];
    for (int k = 0; k < count; ++k) {
        // Goes round the entries again when count is larger: with 3 entries and a count of 45,
        // each entry is used 15 times. Without entries the contact ids 1 to count are tried, and
        // the test for empty also keeps the remainder from dividing by zero.
        const int objectId = entries.isEmpty() ? k + 1
                                               : entries.at(k % entries.size()).toObject().value(campaignKey("object_id")).toInt();
        const auto contact = contacts.find(objectId);
        const QString first = contact ? contact->value(campaignKey("name")).toString() : QStringLiteral("Recipient");
        const QString last = contact ? contact->value(campaignKey("last_name")).toString() : QString::number(k + 1);
        // A campaign that has not run has nothing but PENDING recipients; the cycle of states
        // applies to the others.
        const QString status = run ? QString::fromLatin1(states[k % 5]) : QStringLiteral("PENDING");
        // The remainder by 60 keeps the minute valid for long lists: k = 61 is scheduled at
        // 09:01:00. The send time is 30 seconds later, and null while the recipient is PENDING.
        recipients.insert(QJsonObject{
            {campaignKey("campaign"), campaignId},
            {campaignKey("model_name"), QStringLiteral("Contact")},
            {campaignKey("recipient_name"), (first + u' ' + last).trimmed()},
            {campaignKey("message_status"), status},
            {campaignKey("scheduled_time"), campaignStamp(QDateTime(QDate(2025, 5, 1), QTime(9, k % 60), Qt::UTC))},
            {campaignKey("sent_at"), status == u"PENDING" ? QJsonValue() : QJsonValue(campaignStamp(QDateTime(QDate(2025, 5, 1), QTime(9, k % 60, 30), Qt::UTC)))},
            {campaignKey("recipient_email"), contact ? contact->value(campaignKey("email")) : QJsonValue(QStringLiteral("recipient%1@example.com").arg(k + 1))},
            {campaignKey("recipient_phone"), contact ? contact->value(campaignKey("corporate_phone")) : QJsonValue()},
            {campaignKey("contact_id"), objectId},
            {campaignKey("is_removed"), false},
        });
    }
}

// Counts by walking the whole recipients collection, so the numbers follow inserts and deletes
// without a stored counter to maintain. A campaign without recipients gives zeros.
QJsonObject statsOf(const SampleData &data, int campaignId)
{
    int pending = 0, scheduled = 0, delivered = 0, failed = 0, sent = 0;
    for (const QJsonObject &r : data.collections.value(kCampaignRecipients).records) {
        if (r.value(campaignKey("campaign")).toInt() != campaignId)
            continue;
        const QString status = r.value(campaignKey("message_status")).toString();
        if (status == u"PENDING")
            ++pending;
        else if (status == u"SCHEDULED")
            ++scheduled;
        else if (status == u"DELIVERED")
            ++delivered;
        else if (status == u"FAILED")
            ++failed;
        else if (status == u"SENT")
            ++sent;
    }
    // The total is the sum of the five counters, so a recipient with some other status is in none
    // of them. For 45 recipients seeded as run, that is 18 delivered and 9 each of sent, failed
    // and pending.
    return QJsonObject{{campaignKey("total"), pending + scheduled + delivered + failed + sent},
                       {campaignKey("pending"), pending},
                       {campaignKey("scheduled"), scheduled},
                       {campaignKey("sending"), 0},
                       {campaignKey("sent"), sent},
                       {campaignKey("delivered"), delivered},
                       {campaignKey("failed"), failed},
                       {campaignKey("removed"), 0}};
}

// A stored campaign as the backend answers it, with live counters.
QJsonObject campaignView(const SampleData &data, QJsonObject campaign)
{
    // The campaign comes in by value, so the counters are added to a copy and the stored record
    // stays without them.
    const QJsonObject stats = statsOf(data, campaign.value(campaignKey("id")).toInt());
    // The sent count is left out of this block but is part of total_recipients. With the 45
    // recipients above, the four numbers here add up to 36.
    campaign.insert(campaignKey("recipient_stats"),
                    QJsonObject{{campaignKey("pending"), stats.value(campaignKey("pending"))},
                                {campaignKey("scheduled"), stats.value(campaignKey("scheduled"))},
                                {campaignKey("delivered"), stats.value(campaignKey("delivered"))},
                                {campaignKey("failed"), stats.value(campaignKey("failed"))}});
    campaign.insert(campaignKey("total_recipients"), stats.value(campaignKey("total")));
    return campaign;
}

// Fills the collection with 30 campaigns that are the same on each start, as they are derived from
// the loop number and the seeded templates, lists and contacts.
void seedCampaigns(SampleData &data)
{
    SampleCollection &campaigns = data.collections[kCampaignsCollection];
    // Existing campaigns mean the seeding is done; running it again would double them and their
    // recipients.
    if (!campaigns.records.isEmpty())
        return;
    // Kept as two pools so that an email campaign is given an email template and a WhatsApp
    // campaign a WhatsApp one.
    const QList<QJsonObject> emails = campaignRecordsWhere(data, kCampaignTemplates, campaignKey("template_type"), QStringLiteral("EMAIL"));
    const QList<QJsonObject> whatsapps = campaignRecordsWhere(data, kCampaignTemplates, campaignKey("template_type"), QStringLiteral("WHATSAPP"));
    const QList<QJsonObject> lists = campaignRecordsWhere(data, kCampaignLists, campaignKey("source_model_key"), QStringLiteral("lead.Contact"));
    static const char *statuses[] = {"PENDING", "IN_PROGRESS", "COMPLETED", "PAUSED", "FAILED"};
    static const char *topics[] = {"Spring launch", "Webinar invite", "Renewal reminder", "Trade fair follow-up",
                                   "Product tour", "Holiday offer"};
    for (int n = 0; n < 30; ++n) {
        const bool email = n % 2 == 0;
        const QList<QJsonObject> &pool = email ? emails : whatsapps;
        // An empty pool gives an empty object, which also avoids a remainder by zero. The campaign
        // is then stored without a template id and with a null template block.
        const QJsonObject t = pool.isEmpty() ? QJsonObject() : pool.at(n % pool.size());
        const QJsonObject list = lists.isEmpty() ? QJsonObject() : lists.at(n % lists.size());
        const QString status = QString::fromLatin1(statuses[n % 5]);
        // Every fifth campaign, starting with n = 0, is PENDING. Its execution count is 0, its
        // last execution is null and its recipients are all PENDING, so the three agree.
        const bool run = status != u"PENDING";
        // Four days apart, so created_on differs for each campaign and the default order is
        // definite: from 1 January for n = 0 to 27 April for n = 29.
        const QDateTime created(QDate(2025, 1, 1).addDays(n * 4), QTime(8, 0), Qt::UTC);
        // Local and GMT fields describe the same instant. For n = 0 the start is
        // 2025-01-03T13:30:00.000+05:30 in one and 2025-01-03T08:00:00.000Z in the other.
        const QDateTime start = created.addDays(2);
        // The six topics repeat with a rising number, which keeps names distinct: n = 13 gives
        // topic 1 and number 3, "Webinar invite 3".
        QJsonObject record{
            {campaignKey("campaign_name"), QStringLiteral("%1 %2").arg(QString::fromLatin1(topics[n % 6])).arg(n / 6 + 1)},
            {campaignKey("campaign_type"), email ? QStringLiteral("BULK_EMAIL") : QStringLiteral("BULK_WHATSAPP")},
            {campaignKey("campaign_status"), status},
            {campaignKey("source_model_name"), QStringLiteral("Contact")},
            {campaignKey("list_id"), list.value(campaignKey("id"))},
            {campaignKey("list_name"), list.value(campaignKey("list_name"))},
            {campaignKey("description"), n % 3 == 0 ? QJsonValue(QStringLiteral("Seeded sample campaign")) : QJsonValue()},
            {campaignKey("start_datetime"), start.toOffsetFromUtc(19800).toString(Qt::ISODateWithMs)},
            {campaignKey("start_datetime_gmt"), campaignStamp(start)},
            {campaignKey("end_datetime"), start.addDays(14).toOffsetFromUtc(19800).toString(Qt::ISODateWithMs)},
            {campaignKey("end_datetime_gmt"), campaignStamp(start.addDays(14))},
            {campaignKey("time_span_start_range"), 30},
            {campaignKey("time_span_end_range"), 90},
            {campaignKey("time_span_type"), QStringLiteral("SECONDS")},
            {campaignKey("time_zone"), QStringLiteral("Asia/Kolkata")},
            {campaignKey("execution_count"), run ? 1 + n % 3 : 0},
            {campaignKey("last_executed_at"), run ? QJsonValue(campaignStamp(start.addDays(1 + n % 10))) : QJsonValue()},
            {campaignKey("message_template"), t.value(campaignKey("id"))},
            {campaignKey("message_template_info"), t.isEmpty() ? QJsonValue() : QJsonValue(templateInfoOf(t))},
            {campaignKey("created_on"), campaignStamp(created)},
            {campaignKey("updated_at"), campaignStamp(created.addDays(1))},
        };
        // The recipients refer to the campaign by id, so it has to be stored first and the id read
        // from what insert returns.
        const QJsonObject stored = campaigns.insert(record);
        const QJsonArray entries = list.value(campaignKey("entries")).toArray();
        // The newest running campaign has a long recipient list.
        const int count = n == 28 ? 45 : int(entries.size());
        addRecipients(data, stored.value(campaignKey("id")).toInt(), entries, count, run);
    }
}

// The writable keys of a campaign; the template and list carry their names
// and template block along.
QJsonObject applyCampaignWrite(const SampleData &data, QJsonObject record, const QJsonObject &body)
{
    // Starts from the record passed in and overlays the body, so keys not sent keep their old
    // value. Counters that a client sends back from an earlier answer do no harm, because
    // campaignView overwrites them.
    for (auto it = body.constBegin(); it != body.constEnd(); ++it) {
        // These keys belong to the server: the id ties the recipients to the campaign, the status
        // is not changed through a write, and the creation time stays fixed.
        if (it.key() == u"id" || it.key() == u"campaign_status" || it.key() == u"created_on")
            continue;
        record.insert(it.key(), it.value());
    }
    // The copied template block has to change together with the id, or the campaign would show the
    // old template. The null is for an id that is not found, which campaignRefusal has already
    // turned away in the handlers here.
    if (body.contains(campaignKey("message_template"))) {
        const auto t = data.collections.value(kCampaignTemplates).find(body.value(campaignKey("message_template")).toInt());
        record.insert(campaignKey("message_template_info"), t ? QJsonValue(templateInfoOf(*t)) : QJsonValue());
    }
    // The list name is refreshed for the same reason, and the search in the campaign list reads
    // it.
    if (body.contains(campaignKey("list_id"))) {
        const auto list = data.collections.value(kCampaignLists).find(body.value(campaignKey("list_id")).toInt());
        record.insert(campaignKey("list_name"), list ? list->value(campaignKey("list_name")) : QJsonValue());
    }
    // Set after the overlay, so an updated_at in the body does not win.
    record.insert(campaignKey("updated_at"), campaignStamp(QDateTime::currentDateTimeUtc()));
    return record;
}

// Returns the answer to send back, or nullopt when the body is acceptable. With partial set, a key
// is checked only if the body has it, so an empty PATCH passes while an empty PUT fails on the
// name.
std::optional<Answer> campaignRefusal(const SampleData &data, const QJsonObject &body, bool partial)
{
    // Blank text, null and, for a full write, an absent key all count as missing. A PATCH with the
    // name " " is therefore refused, and one without the name is not.
    const auto missing = [&](const char *key) {
        return (!partial || body.contains(campaignKey(key)))
            && body.value(campaignKey(key)).toVariant().toString().trimmed().isEmpty();
    };
    if (missing("campaign_name"))
        return Answer::json(QJsonObject{{campaignKey("message"), QStringLiteral("Campaign name is required.")}}, 400);
    // The id must be a JSON number: a text such as "5", like an absent key, reads as 0 and is
    // looked up as 0.
    if (!partial || body.contains(campaignKey("message_template"))) {
        if (!data.collections.value(kCampaignTemplates).find(body.value(campaignKey("message_template")).toInt()))
            return Answer::json(QJsonObject{{campaignKey("message"), QStringLiteral("Select a valid message template.")}}, 400);
    }
    if (!partial || body.contains(campaignKey("list_id"))) {
        if (!data.collections.value(kCampaignLists).find(body.value(campaignKey("list_id")).toInt()))
            return Answer::json(QJsonObject{{campaignKey("message"), QStringLiteral("Select a valid contact list.")}}, 400);
    }
    return std::nullopt;
}

// Takes the part of the path matched by "*". Text that is not a number gives 0, which goes through
// the same lookup as other ids.
int campaignIdOf(const RecordedRequest &request)
{
    return request.captures.value(0).toInt();
}

} // namespace

void registerCampaignsRoutes(SampleServer &server, SampleData &data)
{
    seedCampaigns(data);

    server.handleSignedIn("GET", QStringLiteral("/campaigns/"), [&data](const RecordedRequest &request, int) {
        // Full decoding turns a query of trade%20fair into "trade fair" before it is compared with
        // the names.
        const QString search = request.query.queryItemValue(campaignKey("search"), QUrl::FullyDecoded).trimmed();
        QString ordering = request.query.queryItemValue(campaignKey("ordering"), QUrl::FullyDecoded);
        QList<QJsonObject> rows;
        for (const QJsonObject &c : data.collections.value(kCampaignsCollection).records) {
            // The stored record is enough for the match, so the view, with its walk over the
            // recipients, is built for the hits alone.
            if (search.isEmpty() || c.value(campaignKey("campaign_name")).toString().contains(search, Qt::CaseInsensitive)
                || c.value(campaignKey("list_name")).toString().contains(search, Qt::CaseInsensitive))
                rows.append(campaignView(data, c));
        }
        // A leading minus asks for descending order and must come off before the rest can serve as
        // a key. A bare "-" leaves nothing, so it falls back to created_on, still descending.
        const bool descending = ordering.startsWith(u'-');
        if (descending)
            ordering.remove(0, 1);
        if (ordering.isEmpty())
            ordering = campaignKey("created_on");
        // Compares as text, which suits the stamps. Both branches are strict comparisons, as
        // sorting requires, and equal rows keep their storage order in either direction. A key
        // that no row has makes them all equal.
        std::stable_sort(rows.begin(), rows.end(), [&](const QJsonObject &a, const QJsonObject &b) {
            const QString left = a.value(ordering).toVariant().toString();
            const QString right = b.value(ordering).toVariant().toString();
            return descending ? left > right : left < right;
        });
        return pagedAnswer(request, rows);
    });
    server.handleSignedIn("POST", QStringLiteral("/campaigns/"), [&data](const RecordedRequest &request, int) {
        const QJsonObject body = request.jsonObject();
        if (auto refusal = campaignRefusal(data, body, false))
            return *refusal;
        const QString now = campaignStamp(QDateTime::currentDateTimeUtc());
        QJsonObject record = applyCampaignWrite(data, QJsonObject{}, body);
        // These four come after applyCampaignWrite because it copies execution_count and
        // last_executed_at from the body; a new campaign must start as not yet run.
        record.insert(campaignKey("campaign_status"), QStringLiteral("PENDING"));
        record.insert(campaignKey("execution_count"), 0);
        record.insert(campaignKey("last_executed_at"), QJsonValue());
        record.insert(campaignKey("created_on"), now);
        const QJsonObject stored = data.collections[kCampaignsCollection].insert(record);
        const auto list = data.collections.value(kCampaignLists).find(body.value(campaignKey("list_id")).toInt());
        const QJsonArray entries = list ? list->value(campaignKey("entries")).toArray() : QJsonArray();
        // One recipient per list entry, all PENDING because run is false. An empty list gives a
        // campaign without recipients.
        addRecipients(data, stored.value(campaignKey("id")).toInt(), entries, int(entries.size()), false);
        // The view is built after the recipients are in, otherwise the answer would report a total
        // of 0.
        return Answer::json(campaignView(data, stored), 201);
    });
    server.handleSignedIn("GET", QStringLiteral("/campaigns/*/"), [&data](const RecordedRequest &request, int) {
        const auto record = data.collections[kCampaignsCollection].find(campaignIdOf(request));
        return record ? Answer::json(campaignView(data, *record)) : Answer::detail(404, QStringLiteral("Not found."));
    });
    // PUT and PATCH share one handler and differ in how strictly the body is checked. The flag is
    // captured by value because the loop variable is gone by the time a request arrives.
    for (const QByteArray method : {QByteArray("PUT"), QByteArray("PATCH")}) {
        const bool partial = method == "PATCH";
        server.handleSignedIn(method, QStringLiteral("/campaigns/*/"), [&data, partial](const RecordedRequest &request, int) {
            const int id = campaignIdOf(request);
            SampleCollection &campaigns = data.collections[kCampaignsCollection];
            const auto record = campaigns.find(id);
            if (!record)
                return Answer::detail(404, QStringLiteral("Not found."));
            const QJsonObject body = request.jsonObject();
            // Checked before the record is replaced, so a refused body leaves the stored campaign
            // as it was.
            if (auto refusal = campaignRefusal(data, body, partial))
                return *refusal;
            const QJsonObject updated = applyCampaignWrite(data, *record, body);
            campaigns.replace(id, updated);
            return Answer::json(campaignView(data, updated));
        });
    }
    server.handleSignedIn("DELETE", QStringLiteral("/campaigns/*/"), [&data](const RecordedRequest &request, int) {
        const int id = campaignIdOf(request);
        if (!data.collections[kCampaignsCollection].remove(id))
            return Answer::detail(404, QStringLiteral("Not found."));
        auto &recipients = data.collections[kCampaignRecipients].records;
        // Recipients live in their own collection, so they have to be removed here or they would
        // stay behind without a campaign.
        recipients.removeIf([id](const QJsonObject &r) { return r.value(campaignKey("campaign")).toInt() == id; });
        return Answer::noContent();
    });
    server.handleSignedIn("GET", QStringLiteral("/campaigns/*/recipients/"), [&data](const RecordedRequest &request, int) {
        const int id = campaignIdOf(request);
        // Separates an unknown campaign, which is a 404, from a known one without recipients,
        // which is an empty page.
        if (!data.collections[kCampaignsCollection].find(id))
            return Answer::detail(404, QStringLiteral("Not found."));
        QList<QJsonObject> rows;
        for (const QJsonObject &r : data.collections.value(kCampaignRecipients).records) {
            if (r.value(campaignKey("campaign")).toInt() == id)
                rows.append(r);
        }
        // The paged body is parsed again so that further keys can be added. The stats and the
        // model count cover the whole campaign, not the rows of this page.
        Answer answer = pagedAnswer(request, rows);
        QJsonObject page = QJsonDocument::fromJson(answer.body).object();
        page.insert(campaignKey("stats"), statsOf(data, id));
        page.insert(campaignKey("model_breakdown"),
                    QJsonArray{QJsonObject{{campaignKey("model_name"), QStringLiteral("Contact")},
                                           {campaignKey("count"), int(rows.size())}}});
        return Answer::json(page);
    });
    server.handleSignedIn("GET", QStringLiteral("/campaigns/*/recipients_summary/"), [&data](const RecordedRequest &request, int) {
        const int id = campaignIdOf(request);
        const auto record = data.collections[kCampaignsCollection].find(id);
        if (!record)
            return Answer::detail(404, QStringLiteral("Not found."));
        const QJsonObject stats = statsOf(data, id);
        const int total = stats.value(campaignKey("total")).toInt();
        // Whatever is no longer pending counts as done, failures included. With 45 recipients and
        // 9 pending, done is 36 and the progress below is 0.8.
        const int done = total - stats.value(campaignKey("pending")).toInt();
        // A campaign that has not run has a null last_executed_at and so a null latest_execution.
        // With no recipients the progress is given as 0.0, since dividing by a total of 0 would
        // yield NaN, which JSON cannot hold.
        return Answer::json(QJsonObject{
            {campaignKey("campaign_id"), id},
            {campaignKey("campaign_name"), record->value(campaignKey("campaign_name"))},
            {campaignKey("campaign_status"), record->value(campaignKey("campaign_status"))},
            {campaignKey("source_model"), QStringLiteral("Contact")},
            {campaignKey("recipient_stats"), stats},
            {campaignKey("model_breakdown"), QJsonArray{}},
            {campaignKey("latest_execution"),
             record->value(campaignKey("last_executed_at")).isNull()
                 ? QJsonValue()
                 : QJsonValue(QJsonObject{{campaignKey("id"), 1},
                                          {campaignKey("status"), record->value(campaignKey("campaign_status"))},
                                          {campaignKey("started_at"), record->value(campaignKey("last_executed_at"))},
                                          {campaignKey("progress"), total ? double(done) / total : 0.0}})},
        });
    });
}
