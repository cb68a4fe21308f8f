// Outside connections of each sample user: Gmail starts connected (so the
// e-mail and meeting buttons work), WhatsApp Business and Meta Ads (an INR
// ad account) connected. "/google/login/" hands out an example https sign-in address
// and connects Gmail again.

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QHash>
#include <QJsonArray>
#include <QDateTime>
#include <QTimeZone>
#include <QJsonObject>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Answers the integration requests of signed-in users from memory kept in function-local statics,
// so changes last until the process ends. Connection flags are held per user id, and the status,
// login and disconnect handlers read or flip them. WhatsApp conversations are held per contact id
// alone, so signed-in users share them; reading or sending creates a conversation on first use.
// The unsubscribe rows are built once and then filtered, ordered and paged on copies, while the ad
// figures are computed from fixed formulas on each request.
struct IntegrationsSampleState
{
    bool gmail = true;
    bool whatsapp = true;
    bool meta = true;
};

// Status handlers read through value(), which returns the all-connected defaults for an unknown
// user without storing an entry. Login and disconnect handlers write through operator[], which
// first inserts those defaults, so changing one flag leaves the other two connected.
QHash<int, IntegrationsSampleState> &integrationsSampleStates()
{
    static QHash<int, IntegrationsSampleState> states;
    return states;
}

// Fixed text rather than a clock reading: disconnecting and signing in again does not change the
// connection time that the status answers report.
const QString kIntegrationsConnectedAt = QStringLiteral("2025-06-02T09:30:00Z");

// The WhatsApp conversation of each contact: seeded for the contacts whose
// conversation flag is set (every seventh), grown by the sends.
struct IntegrationsChat
{
    QJsonArray messages;
    // Counts the messages posted through the send route only; seeded messages and automatic
    // replies do not raise it, so the reply rhythm is the same for seeded and empty conversations.
    int sends = 0;
};

QHash<qint64, IntegrationsChat> &integrationsChats()
{
    static QHash<qint64, IntegrationsChat> chats;
    return chats;
}

// Returns a reference so that the caller can advance the counter in place. One counter serves all
// conversations, which keeps message ids unique across contacts.
int &integrationsNextMessageId()
{
    static int next = 1000;
    return next;
}

QJsonObject integrationsMessage(qint64 contactId, const QString &text, bool outbound, const QDateTime &when)
{
    // The increment comes before the value is used, so the first message made gets id 1001, not
    // 1000.
    return QJsonObject{{QStringLiteral("id"), ++integrationsNextMessageId()},
                       {QStringLiteral("contact_id"), contactId},
                       {QStringLiteral("text"), text},
                       {QStringLiteral("direction"), outbound ? QStringLiteral("outbound") : QStringLiteral("inbound")},
                       {QStringLiteral("status"), outbound ? QStringLiteral("delivered") : QString()},
                       {QStringLiteral("timestamp"), when.toUTC().toString(Qt::ISODate)}};
}

// Finds the conversation or creates it, so callers need no check for an unknown contact. The
// returned reference points into the hash and must not be kept across a call that may insert
// another contact, since a growing QHash moves its entries.
IntegrationsChat &integrationsChat(qint64 contactId)
{
    auto found = integrationsChats().find(contactId);
    if (found != integrationsChats().end())
        return *found;
    IntegrationsChat chat;
    // Contact 14 starts with three messages and contact 15 with none. Id 0 also passes this test,
    // and it is what an unparsable id turns into in the handlers below.
    if (contactId % 7 == 0) {
        // The times count back from the first access to this contact, not from server start: the
        // three messages lie 3 h, 2 h 50 min and 2 h 40 min in the past. They are stored, so later
        // reads return the same times.
        const QDateTime start = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
        chat.messages.append(integrationsMessage(contactId, QStringLiteral("Hello, thanks for reaching out!"), true, start));
        chat.messages.append(integrationsMessage(contactId, QStringLiteral("Hi, could you share the price list?"), false,
                                                 start.addSecs(600)));
        chat.messages.append(integrationsMessage(contactId, QStringLiteral("Sure, sending it over today."), true,
                                                 start.addSecs(1200)));
    }
    return *integrationsChats().insert(contactId, chat);
}

// 65 unsubscribed people, newest first: some of contact records, a name
// with a comma and a suggestion that a spreadsheet would read as a formula.
QList<QJsonObject> integrationsUnsubscribes()
{
    // The lambda runs once, on the first call; later calls get a cheap, implicitly shared copy of
    // the same list. A caller may reorder or drop rows in its own list without changing this one.
    static const QList<QJsonObject> rows = [] {
        const QStringList reasons{QStringLiteral("Too many emails"), QStringLiteral("Not relevant"),
                                  QStringLiteral("Never signed up"), QStringLiteral("Other")};
        const QStringList countries{QStringLiteral("India"), QStringLiteral("United States"), QStringLiteral("Germany")};
        QList<QJsonObject> out;
        const QDateTime newest(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC);
        // Counting from 1 makes the modulo picks start at the second entry: row 1 gets "United
        // States" and "Not relevant". Row 4 gets "Too many emails" and, as a multiple of four, the
        // suggestion "Send less often".
        for (int i = 1; i <= 65; ++i) {
            QJsonObject row{{QStringLiteral("id"), i},
                            {QStringLiteral("email"), QStringLiteral("person%1@example.com").arg(i)},
                            {QStringLiteral("user"), QJsonValue()},
                            {QStringLiteral("user_name"), i == 3 ? QStringLiteral("Rao, Priya") : QStringLiteral("Person %1").arg(i)},
                            {QStringLiteral("contact_id"), i % 3 == 0 ? QJsonValue(100 + i) : QJsonValue()},
                            {QStringLiteral("country"), countries[i % 3]},
                            {QStringLiteral("suggestions"), i == 5 ? QStringLiteral("=HYPERLINK(\"http://x\")")
                                                            : i % 4 == 0 ? QStringLiteral("Send less often") : QJsonValue()},
                            {QStringLiteral("unsubscribed_at"), newest.addSecs(-qint64(i) * 7 * 3600).toString(Qt::ISODate)},
                            {QStringLiteral("reason"), reasons[i % 4]}};
            out.append(row);
        }
        return out;
    }();
    return rows;
}

// Sixty days of the ad account with five campaigns, four placements and ten
// recent leads; the same figures on every call.
QJsonObject integrationsMetaAnalytics()
{
    // Day 0 is 1 January 2025, which puts the last day, index 59, on 1 March.
    const QDate first(2025, 1, 1);
    QJsonArray days;
    double spend = 0;
    qint64 impressions = 0, clicks = 0, leads = 0;
    for (int i = 0; i < 60; ++i) {
        // The modulo terms make the figures vary without randomness. Day 1 gives a spend of 837,
        // 9613 impressions, 137 clicks and 7 leads.
        const double daySpend = 800 + (i * 37) % 500;
        const qint64 dayImpressions = 9000 + (i * 613) % 4000;
        const qint64 dayClicks = 120 + (i * 17) % 90;
        // Gives 0 to 10 leads, and 0 whenever the day index is a multiple of 11 (0, 11, 22 and so
        // on). Those days have a null cost per lead, which avoids a division by zero and lets a
        // client tell "no leads" from "free leads".
        const qint64 dayLeads = (i * 7) % 11;
        spend += daySpend;
        impressions += dayImpressions;
        clicks += dayClicks;
        leads += dayLeads;
        days.append(QJsonObject{{QStringLiteral("date"), first.addDays(i).toString(Qt::ISODate)},
                                {QStringLiteral("spend"), daySpend},
                                {QStringLiteral("impressions"), dayImpressions},
                                {QStringLiteral("clicks"), dayClicks},
                                {QStringLiteral("leads"), dayLeads},
                                {QStringLiteral("cpl"), dayLeads > 0 ? QJsonValue(daySpend / double(dayLeads)) : QJsonValue()}});
    }
    const QStringList names{QStringLiteral("Spring Lead Drive"), QStringLiteral("Retargeting"),
                            QStringLiteral("Webinar Sign-ups 2025"), QStringLiteral("Brand Awareness"),
                            QStringLiteral("Festive Offer")};
    // Read by campaign index, so it must stay as long as the list of names. The mixed case and the
    // empty last entry give a client status texts that it has to normalise.
    const QStringList statuses{QStringLiteral("ACTIVE"), QStringLiteral("ACTIVE"), QStringLiteral("PAUSED"),
                               QStringLiteral("active"), QString()};
    QJsonArray campaigns;
    for (int c = 0; c < names.size(); ++c) {
        // The leads run 40, 31, 22, 0, 4. The fourth campaign is forced to zero so that one row
        // has a null cost per lead; the first costs 12000 / 40 = 300 per lead. A sixth name would
        // make the formula negative.
        const qint64 campaignLeads = c == 3 ? 0 : 40 - c * 9;
        const double campaignSpend = 12000 + c * 4500;
        campaigns.append(QJsonObject{{QStringLiteral("id"), 23850000 + c},
                                     {QStringLiteral("name"), names[c]},
                                     {QStringLiteral("spend"), campaignSpend},
                                     {QStringLiteral("impressions"), 90000 + c * 21000},
                                     {QStringLiteral("clicks"), 1400 + c * 230},
                                     {QStringLiteral("ctr"), 1.2 + c * 0.35},
                                     {QStringLiteral("leads"), campaignLeads},
                                     {QStringLiteral("cpl"), campaignLeads > 0 ? QJsonValue(campaignSpend / double(campaignLeads))
                                                                               : QJsonValue()},
                                     {QStringLiteral("status"), statuses[c]}});
    }
    const QStringList platforms{QStringLiteral("facebook"), QStringLiteral("instagram"), QStringLiteral("messenger"),
                                QStringLiteral("audience_network")};
    QJsonArray breakdown;
    // The platforms get 4, 3, 2 and 1 tenths of the totals. The whole-number figures are
    // truncated, so they can add up to slightly less than the total: 301 leads split into 120, 90,
    // 60 and 30, which is 300. Spend is divided as a double and keeps its fraction.
    for (int p = 0; p < platforms.size(); ++p) {
        breakdown.append(QJsonObject{{QStringLiteral("platform"), platforms[p]},
                                     {QStringLiteral("impressions"), impressions * (4 - p) / 10},
                                     {QStringLiteral("clicks"), clicks * (4 - p) / 10},
                                     {QStringLiteral("spend"), spend * (4 - p) / 10.0},
                                     {QStringLiteral("leads"), leads * (4 - p) / 10}});
    }
    QJsonArray recent;
    const QStringList people{QStringLiteral("Asha Rao"), QStringLiteral("Vikram Shah"), QStringLiteral("Meera Iyer"),
                             QStringLiteral("Rahul Nair"), QStringLiteral("Sana Khan")};
    // Lead 0 falls on the last day of the series and each further one a day earlier, down to 20
    // February, so the list is newest first. The ids are sent as strings, unlike the numeric
    // campaign ids.
    for (int l = 0; l < 10; ++l) {
        recent.append(QJsonObject{{QStringLiteral("id"), QString::number(9100 + l)},
                                  {QStringLiteral("name"), people[l % people.size()]},
                                  {QStringLiteral("form_name"), l % 2 ? QStringLiteral("Webinar form") : QStringLiteral("Spring offer form")},
                                  {QStringLiteral("created_time"),
                                   QDateTime(first.addDays(59 - l), QTime(10, 15), QTimeZone::utc()).toString(Qt::ISODate)}});
    }
    // The overall figure falls back to 0 when there are no leads, while the per-day and
    // per-campaign values use null.
    const double cpl = leads > 0 ? spend / double(leads) : 0;
    // The click rate casts to double before dividing, since whole-number division would give 0.
    // Reach is six tenths of the impressions, which matches the fixed frequency of 1.67 (10 / 6).
    // The active count of 3 is a constant that takes "ACTIVE" and "active" alike, so it has to be
    // changed by hand along with the statuses.
    return QJsonObject{{QStringLiteral("success"), true},
                       {QStringLiteral("kpis"), QJsonObject{{QStringLiteral("spend"), spend},
                                                            {QStringLiteral("impressions"), impressions},
                                                            {QStringLiteral("clicks"), clicks},
                                                            {QStringLiteral("ctr"), double(clicks) / double(impressions) * 100.0},
                                                            {QStringLiteral("reach"), impressions * 6 / 10},
                                                            {QStringLiteral("frequency"), 1.67},
                                                            {QStringLiteral("leads"), leads},
                                                            {QStringLiteral("cpl"), cpl}}},
                       {QStringLiteral("active_campaigns"), 3},
                       {QStringLiteral("total_campaigns"), campaigns.size()},
                       {QStringLiteral("daily_series"), days},
                       {QStringLiteral("campaigns"), campaigns},
                       {QStringLiteral("platform_breakdown"), breakdown},
                       {QStringLiteral("recent_leads"), recent}};
}

} // namespace

// The Gmail status handler keeps a reference to the sample data, so that object must outlive the
// server's handlers.
void registerIntegrationsRoutes(SampleServer &server, SampleData &data)
{
    server.handleSignedIn("GET", QStringLiteral("/gmail/status/"), [&data](const RecordedRequest &, int userId) {
        const IntegrationsSampleState state = integrationsSampleStates().value(userId);
        if (!state.gmail)
            return Answer::json(QJsonObject{{QStringLiteral("connected"), false}, {QStringLiteral("token_expired"), false}});
        // The lookup may yield no user, in which case a fixed address is reported, so a connected
        // answer still carries an e-mail and an alias list.
        const SampleUser *user = data.userById(userId);
        const QString email = user ? user->email : QStringLiteral("sales@example.com");
        return Answer::json(QJsonObject{{QStringLiteral("connected"), true},
                                        {QStringLiteral("email"), email},
                                        {QStringLiteral("connected_at"), kIntegrationsConnectedAt},
                                        {QStringLiteral("token_expired"), false},
                                        {QStringLiteral("aliases"), QJsonArray{email, QStringLiteral("team@example.com")}}});
    });
    // The client opens only https sign-in addresses, so this one is an
    // example address that leads nowhere; handing it out stands for the
    // finished sign-in, and the next status reads connected.
    server.handleSignedIn("GET", QStringLiteral("/google/login/"), [](const RecordedRequest &, int userId) {
        integrationsSampleStates()[userId].gmail = true;
        return Answer::json(QJsonObject{
            {QStringLiteral("success"), true},
            {QStringLiteral("auth_url"), QStringLiteral("https://accounts.example.com/o/oauth2/auth?client=sample&user=%1").arg(userId)}});
    });
    server.handleSignedIn("POST", QStringLiteral("/gmail/disconnect/"), [](const RecordedRequest &, int userId) {
        integrationsSampleStates()[userId].gmail = false;
        return Answer::json(QJsonObject{{QStringLiteral("success"), true}});
    });
    server.handleSignedIn("GET", QStringLiteral("/whatsapp/status/"), [](const RecordedRequest &, int userId) {
        if (!integrationsSampleStates().value(userId).whatsapp)
            return Answer::json(QJsonObject{{QStringLiteral("connected"), false}});
        return Answer::json(QJsonObject{{QStringLiteral("connected"), true},
                                        {QStringLiteral("business_name"), QStringLiteral("Sample Traders")},
                                        {QStringLiteral("phone_number"), QStringLiteral("+91 98200 11223")},
                                        {QStringLiteral("connected_at"), kIntegrationsConnectedAt}});
    });
    server.handleSignedIn("POST", QStringLiteral("/whatsapp/disconnect/"), [](const RecordedRequest &, int userId) {
        // No handler here sets this flag back to true, so WhatsApp stays disconnected for this
        // user until the process restarts. The Meta Ads flag behaves the same way; only Gmail can
        // be connected again.
        integrationsSampleStates()[userId].whatsapp = false;
        return Answer::noContent();
    });
    server.handleSignedIn("GET", QStringLiteral("/meta-ads/status/"), [](const RecordedRequest &, int userId) {
        const bool connected = integrationsSampleStates().value(userId).meta;
        // The account details are added only while connected, so a disconnected answer has the
        // flag alone. Unlike the Gmail and WhatsApp answers, the flag is named "is_connected" and
        // sits inside a "data" object.
        QJsonObject status{{QStringLiteral("is_connected"), connected}};
        if (connected) {
            status.insert(QStringLiteral("currency"), QStringLiteral("INR"));
            status.insert(QStringLiteral("connected_at"), kIntegrationsConnectedAt);
            status.insert(QStringLiteral("ad_account_id"), QStringLiteral("act_1001"));
        }
        return Answer::json(QJsonObject{{QStringLiteral("data"), status}});
    });
    server.handleSignedIn("GET", QStringLiteral("/meta-ads/account/"), [](const RecordedRequest &, int userId) {
        if (!integrationsSampleStates().value(userId).meta)
            return Answer::detail(404, QStringLiteral("Meta Ads is not connected"));
        return Answer::json(QJsonObject{{QStringLiteral("data"),
                                         QJsonObject{{QStringLiteral("id"), QStringLiteral("act_1001")},
                                                     {QStringLiteral("name"), QStringLiteral("Sample Ads")},
                                                     {QStringLiteral("currency"), QStringLiteral("INR")},
                                                     {QStringLiteral("account_status"), 1}}}});
    });
    server.handleSignedIn("GET", QStringLiteral("/meta-ads/analytics/"), [](const RecordedRequest &, int userId) {
        // A disconnected account gives 400 here but 404 on the account route, so a client has to
        // handle both codes.
        if (!integrationsSampleStates().value(userId).meta)
            return Answer::detail(400, QStringLiteral("Meta Ads is not connected"));
        return Answer::json(integrationsMetaAnalytics());
    });
    server.handleSignedIn("POST", QStringLiteral("/meta-ads/disconnect/"), [](const RecordedRequest &, int userId) {
        integrationsSampleStates()[userId].meta = false;
        return Answer::json(QJsonObject{{QStringLiteral("success"), true}});
    });

    server.handleSignedIn("GET", QStringLiteral("/whatsapp/messages/*/"), [](const RecordedRequest &request, int) {
        // The path ends in a slash, so its last section is empty and the id is the one before it:
        // "/whatsapp/messages/21/" gives 21. Text that is not a number gives 0.
        const qint64 contactId = request.path.section(u'/', -2, -2).toLongLong();
        return Answer::json(QJsonObject{{QStringLiteral("messages"), integrationsChat(contactId).messages}});
    });
    // Every third send gets a reply.
    server.handleSignedIn("POST", QStringLiteral("/whatsapp/send/"), [](const RecordedRequest &request, int) {
        const QJsonObject body = request.jsonObject();
        const qint64 contactId = body.value(QStringLiteral("contact_id")).toInteger();
        // Holding this reference through the handler works because building a message touches only
        // the id counter and never inserts into the conversation hash.
        IntegrationsChat &chat = integrationsChat(contactId);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        chat.messages.append(integrationsMessage(contactId, body.value(QStringLiteral("message")).toString(), true, now));
        // The reply is stamped one second after the send so that it sorts behind it. Three sends
        // to contact 7 leave seven messages: three seeded, three sent and one reply.
        if (++chat.sends % 3 == 0)
            chat.messages.append(integrationsMessage(contactId, QStringLiteral("Thanks, got it!"), false, now.addSecs(1)));
        return Answer::json(QJsonObject{{QStringLiteral("success"), true}});
    });
    server.handleSignedIn("GET", QStringLiteral("/unsubscribe-list/"), [](const RecordedRequest &request, int) {
        const QString term = request.queryValue(QStringLiteral("search")).toLower();
        QList<QJsonObject> rows;
        // The term is matched as a case-insensitive part of the address or the name: "rao" finds
        // row 3 alone, while "person1" finds row 1 and rows 10 to 19.
        for (const QJsonObject &row : integrationsUnsubscribes()) {
            if (term.isEmpty() || row.value(QStringLiteral("email")).toString().toLower().contains(term) ||
                row.value(QStringLiteral("user_name")).toString().toLower().contains(term))
                rows.append(row);
        }
        // Reversing is enough for oldest first because the source rows are strictly newest first.
        // It has to happen before the page is cut, or each page would only be reversed within
        // itself.
        if (request.queryValue(QStringLiteral("ordering")) == QStringLiteral("unsubscribed_at"))
            std::reverse(rows.begin(), rows.end());
        // A missing, non-numeric or negative value becomes 1, so a request without a page size
        // gets one row per page.
        const int size = qMax(1, request.queryValue(QStringLiteral("page_size")).toInt());
        const int page = qMax(1, request.queryValue(QStringLiteral("page")).toInt());
        QJsonArray results;
        // With 65 rows, page 3 of size 25 covers indexes 50 to 64, which is 15 rows. A page past
        // the end gives an empty result list, not an error.
        for (int i = (page - 1) * size; i < qMin(int(rows.size()), page * size); ++i)
            results.append(rows[i]);
        // The count is the number of rows after the search and before paging, which is what a
        // client needs to work out the number of pages, since the next and previous links are null
        // on every page.
        return Answer::json(QJsonObject{{QStringLiteral("count"), int(rows.size())},
                                        {QStringLiteral("next"), QJsonValue()},
                                        {QStringLiteral("previous"), QJsonValue()},
                                        {QStringLiteral("results"), results}});
    });
}
