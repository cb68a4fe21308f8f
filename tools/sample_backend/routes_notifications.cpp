// The signed-in user's in-app notifications and the new LinkedIn connections
// of the outreach agents: listing, marking read and clearing.
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Fills two collections with sample records for one user and answers four signed-in routes from
// them. The handlers hold a reference to the shared SampleData, so it must outlive them, and a
// change made by one request shows in the next listing. Each handler passes the caller's id to
// belongsTo, which keeps other users' records out of the answer. Seeding runs first and takes the
// owner from the first user, so the users have to be in place before registration.
const QString kNotifications = QStringLiteral("notification");
const QString kConnections = QStringLiteral("ai_sdr_notification");

// The text is in UTC with whole seconds. The listing sorts on this text, so created_at values have
// to share one format and zone.
QString minutesAgo(qint64 minutes)
{
    // The minus sign moves back in time: 95 minutes become -5700 seconds.
    return QDateTime::currentDateTimeUtc().addSecs(-minutes * 60).toString(Qt::ISODate);
}

void seed(SampleData &data)
{
    const int owner = data.users.isEmpty() ? 1 : data.users.first().id;
    SampleCollection &notifications = data.collections[kNotifications];
    struct Seed
    {
        const char *title;
        const char *message;
        qint64 minutesAgo;
    };
    // The ages run from now to nine days back: 26 * 60 is 1,560 minutes, a little over a day, and
    // 9 * 24 * 60 is 12,960.
    const Seed seeds[] = {
        {"New lead assigned", "Priya Raman from Northwind Traders was assigned to you.", 0},
        {"Deal moved to Negotiation", "Acme Robotics - annual licence is now in Negotiation.", 4},
        {"Import finished", "312 contacts were imported from contacts_march.csv.", 95},
        {"Meeting reminder", "Product demo with Globex starts tomorrow at 10:00.", 26 * 60},
        {"Campaign report ready", "Spring outreach reached 1,240 recipients; 38% opened.", 9 * 24 * 60},
    };
    for (const Seed &s : seeds) {
        notifications.insert(QJsonObject{
            {QStringLiteral("title"), QString::fromUtf8(s.title)},
            {QStringLiteral("message"), QString::fromUtf8(s.message)},
            {QStringLiteral("created_at"), minutesAgo(s.minutesAgo)},
            {QStringLiteral("is_read"), false},
            {QStringLiteral("user"), owner},
            {QStringLiteral("created_by"), owner},
        });
    }

    // The shapes the agents send differ: the person sits under "lead" or
    // "relation", or only its name at the top level.
    SampleCollection &connections = data.collections[kConnections];
    // The connection records have no is_read flag; their route filters on user and type alone.
    connections.insert(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("new_relation")},
        {QStringLiteral("user"), owner},
        {QStringLiteral("lead"), QJsonObject{{QStringLiteral("full_name"), QStringLiteral("Maya Lindqvist")},
                                             {QStringLiteral("headline"), QStringLiteral("Head of Sales, Fjord Labs")}}},
        {QStringLiteral("created_at"), minutesAgo(12)},
    });
    connections.insert(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("new_relation")},
        {QStringLiteral("user"), owner},
        {QStringLiteral("relation"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Omar Haddad")}}},
        {QStringLiteral("message"), QStringLiteral("Omar Haddad accepted your invitation from the Q2 Fintech agent")},
        {QStringLiteral("created_at"), minutesAgo(3 * 60)},
    });
    connections.insert(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("new_relation")},
        {QStringLiteral("user"), owner},
        {QStringLiteral("lead_name"), QStringLiteral("Chen Wei")},
        {QStringLiteral("created_at"), minutesAgo(2 * 24 * 60)},
    });
}

// A user that is missing or not a number reads as 0, so such a record matches no caller with a
// positive id.
bool belongsTo(const QJsonObject &record, int userId)
{
    return record.value(QStringLiteral("user")).toInt() == userId;
}

} // namespace

void registerNotificationRoutes(SampleServer &server, SampleData &data)
{
    seed(data);

    // Only the caller's own unread notifications, whatever ids the query names.
    server.handleSignedIn("GET", QStringLiteral("/notification/"), [&data](const RecordedRequest &request, int userId) {
        // Only the exact text "false" narrows the list; with no parameter, or with "true", read
        // and unread notifications both come back.
        const bool unreadOnly = request.queryValue(QStringLiteral("is_read")) == QStringLiteral("false");
        QList<QJsonObject> found;
        for (const QJsonObject &record : data.collections[kNotifications].records) {
            if (!belongsTo(record, userId))
                continue;
            // A record without the flag reads as false here and so counts as unread.
            if (unreadOnly && record.value(QStringLiteral("is_read")).toBool())
                continue;
            found.append(record);
        }
        // Newest first; ISO texts in UTC sort as they read.
        std::sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(QStringLiteral("created_at")).toString() > b.value(QStringLiteral("created_at")).toString();
        });
        QJsonArray results;
        for (const QJsonObject &record : std::as_const(found))
            results.append(record);
        return Answer::json(QJsonObject{{QStringLiteral("count"), results.size()}, {QStringLiteral("results"), results}});
    });

    server.handleSignedIn("PATCH", QStringLiteral("/notification/*/"), [&data](const RecordedRequest &request, int userId) {
        bool numeric = false;
        const int id = request.captures.value(0).toInt(&numeric);
        SampleCollection &notifications = data.collections[kNotifications];
        // A capture such as "abc" leaves numeric false and ends in the same not-found answer as an
        // unknown id or another user's record.
        std::optional<QJsonObject> record = numeric ? notifications.find(id) : std::nullopt;
        if (!record || !belongsTo(*record, userId))
            return Answer::notFound();
        const QJsonValue isRead = request.jsonObject().value(QStringLiteral("is_read"));
        // A missing is_read is accepted and changes nothing, while null, 0 or the text "true" is
        // refused. Other keys in the body are ignored.
        if (!isRead.isUndefined() && !isRead.isBool())
            return Answer::json(QJsonObject{{QStringLiteral("is_read"), QJsonArray{QStringLiteral("Must be a valid boolean.")}}}, 400);
        if (isRead.isBool())
            record->insert(QStringLiteral("is_read"), isRead.toBool());
        // The record was changed as a copy, so without this step the new flag would appear in the
        // answer but not in the next listing.
        notifications.replace(id, *record);
        return Answer::json(*record);
    });

    server.handleSignedIn("POST", QStringLiteral("/notification/mark-all-clear/"), [&data](const RecordedRequest &, int userId) {
        // Counts just the records that go from unread to read, so a second call straight after the
        // first gives 0. The records themselves stay in the collection.
        int cleared = 0;
        for (QJsonObject &record : data.collections[kNotifications].records) {
            if (belongsTo(record, userId) && !record.value(QStringLiteral("is_read")).toBool()) {
                record.insert(QStringLiteral("is_read"), true);
                ++cleared;
            }
        }
        return Answer::json(QJsonObject{{QStringLiteral("detail"), QStringLiteral("All notifications cleared.")},
                                        {QStringLiteral("cleared"), cleared}});
    });

    server.handleSignedIn("GET", QStringLiteral("/ai-sdr/notifications/"), [&data](const RecordedRequest &request, int userId) {
        const QString type = request.queryValue(QStringLiteral("type"));
        QJsonArray results;
        for (const QJsonObject &record : data.collections[kConnections].records) {
            // An empty or missing type lets through each of the caller's connections; otherwise
            // the match is exact, including case. The order is the stored one, with no sorting by
            // date.
            if (belongsTo(record, userId) && (type.isEmpty() || record.value(QStringLiteral("type")).toString() == type))
                results.append(record);
        }
        return Answer::json(QJsonObject{{QStringLiteral("count"), results.size()}, {QStringLiteral("results"), results}});
    });
}
