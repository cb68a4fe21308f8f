// The notification drawer's data: reading the bodies, the relative times,
// and the controller's loads and rollbacks against the loopback backend.
#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/page_window.h"

#include "app/home/notifications_drawer/notification_controller.h"
#include "app/home/notifications_drawer/notification_models.h"
#include "app/home/notifications_drawer/notification_time.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>
#include "tests/support/qt_printers.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

// Turns a test value into a response body. Anything that is not an array goes through toObject(),
// so a plain text or number would become an empty object.
QByteArray bytes(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson();
}

// A complete notification in which only id and title vary; the tests tell entries apart by id.
QJsonObject note(int id, const QString &title)
{
    return {{u"id"_s, id}, {u"title"_s, title}, {u"message"_s, u"m"_s}, {u"created_at"_s, u"2024-03-05T10:00:00Z"_s}};
}

// Reduces a list to its ids in order, so one comparison covers content, count and position.
QList<qint64> ids(const QList<NotificationItem> &items)
{
    QList<qint64> out;
    for (const NotificationItem &item : items)
        out.append(item.id);
    return out;
}

// --- reading ------------------------------------------------------------------

TEST(NotificationList, IsFoundAtTheTopUnderAKeyOrInsideANestedObject)
{
    struct Case
    {
        const char *what;
        QJsonValue body;
        QList<qint64> ids;
    };
    // A list directly in the body is read as it is, and its text element is dropped, leaving 1 and
    // 2. When "results" is a text, the search goes on to "list" and finds 4. An empty "data.items"
    // does not end the search, so "notifications.list" still yields 6. A body without any list
    // gives no entries.
    const Case cases[] = {
        {"a list", QJsonArray{note(1, u"a"_s), u"skipped"_s, note(2, u"b"_s)}, {1, 2}},
        {"results", QJsonObject{{u"results"_s, QJsonArray{note(3, u"c"_s)}}}, {3}},
        {"the first key holding a list", QJsonObject{{u"results"_s, u"text"_s}, {u"list"_s, QJsonArray{note(4, u"d"_s)}}}, {4}},
        {"data.items", QJsonObject{{u"count"_s, 1}, {u"data"_s, QJsonObject{{u"items"_s, QJsonArray{note(5, u"e"_s)}}}}}, {5}},
        {"an empty nested list is passed over",
         QJsonObject{{u"data"_s, QJsonObject{{u"items"_s, QJsonArray{}}}},
                     {u"notifications"_s, QJsonObject{{u"list"_s, QJsonArray{note(6, u"f"_s)}}}}},
         {6}},
        {"no list", QJsonObject{{u"detail"_s, u"nothing"_s}}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ids(notification_json::readNotifications(bytes(c.body))), c.ids) << c.what;
    // A body that is not JSON counts as an empty list here; it must not crash the reader.
    EXPECT_TRUE(notification_json::readNotifications("not json").isEmpty());
}

TEST(NotificationItem, TakesTheFirstKeyWithText)
{
    // The title is only spaces, so "subject" is used, trimmed to "Stage changed". The null message
    // gives way to "body", whose number 42 becomes text. The id arrives as the text "12" and is
    // read as a number, and "timestamp" stands in for the creation time.
    const NotificationItem item = NotificationItem::fromJson(QJsonObject{
        {u"id"_s, u"12"_s},
        {u"title"_s, u"   "_s},
        {u"subject"_s, u"  Stage changed "_s},
        {u"message"_s, QJsonValue::Null},
        {u"body"_s, 42},
        {u"timestamp"_s, u"2024-03-05T10:00:00Z"_s},
    });
    EXPECT_EQ(item.id, 12);
    EXPECT_EQ(item.title, u"Stage changed"_s);
    EXPECT_EQ(item.message, u"42"_s);
    EXPECT_EQ(item.createdAt, u"2024-03-05T10:00:00Z"_s);
    // An id that is no number reads as 0.
    EXPECT_EQ(NotificationItem::fromJson({{u"id"_s, u"abc"_s}}).id, 0);
    EXPECT_EQ(NotificationItem::fromJson({}).title, QString());
}

TEST(ConnectionNotification, NameAvatarAndMessageFallBackInOrder)
{
    // Only the outer spaces are trimmed, so the two spaces inside "ana  maria" stay in the name
    // and the message. The initials must not take the gap for a word of its own: they are "AM".
    const ConnectionNotification spaced = ConnectionNotification::fromJson(QJsonObject{
        {u"id"_s, 3},
        {u"lead"_s, QJsonObject{{u"full_name"_s, u"  ana  maria  "_s}}},
        {u"lead_profile_picture_url"_s, u"https://img.example/ana.png"_s},
    });
    EXPECT_EQ(spaced.name, u"ana  maria"_s);
    EXPECT_EQ(spaced.message, u"ana  maria accepted your connection request"_s);
    EXPECT_EQ(spaced.avatarUrl, u"https://img.example/ana.png"_s);
    EXPECT_EQ(notification_json::initials(spaced.name), u"AM"_s);

    // "lead" is text, so the person is the "relation" object.
    const ConnectionNotification relation = ConnectionNotification::fromJson(QJsonObject{
        {u"lead"_s, u"Someone"_s},
        {u"relation"_s, QJsonObject{{u"name"_s, u"Omar Haddad Jr"_s}, {u"avatar"_s, u"https://img.example/o.png"_s}}},
        {u"name"_s, u"Root Name"_s},
        {u"message"_s, u"Connected through the agent"_s},
    });
    // The nested person wins over the "name" at the root, and a message sent by the server wins
    // over the built sentence.
    EXPECT_EQ(relation.name, u"Omar Haddad Jr"_s);
    EXPECT_EQ(relation.avatarUrl, u"https://img.example/o.png"_s);
    EXPECT_EQ(relation.message, u"Connected through the agent"_s);
    // Three words give two letters, from the first two words.
    EXPECT_EQ(notification_json::initials(relation.name), u"OH"_s);

    const ConnectionNotification rootOnly = ConnectionNotification::fromJson({{u"lead_name"_s, u"Chen"_s}});
    EXPECT_EQ(rootOnly.name, u"Chen"_s);
    EXPECT_EQ(notification_json::initials(rootOnly.name), u"C"_s);

    // Without a name the sentence starts at "accepted", with no leading space, and there are no
    // initials.
    const ConnectionNotification nameless = ConnectionNotification::fromJson({{u"user"_s, QJsonObject{}}});
    EXPECT_EQ(nameless.name, QString());
    EXPECT_EQ(nameless.message, u"accepted your connection request"_s);
    EXPECT_EQ(notification_json::initials(nameless.name), QString());
}

TEST(NotificationTime, CountsUnitsAndSwitchesToTheDateAfterAWeek)
{
    // A fixed noon in UTC, so the expected texts do not depend on when the test runs.
    const QDateTime now = QDateTime(QDate(2024, 3, 20), QTime(12, 0), Qt::UTC);
    const auto ago = [&](qint64 seconds) { return now.addSecs(-seconds).toString(Qt::ISODate); };
    // After a week the text is a date in local time, so the expected day is converted the same
    // way. In zones far enough from UTC it is not the UTC day.
    const QDate tenDaysAgo = now.addDays(-10).toLocalTime().date();
    struct Case
    {
        QString createdAt;
        QString shown;
    };
    // Units round down: 59 * 60 seconds are still minutes, 3600 are one hour and 25 * 3600 one
    // day. The stamp at 11:59:59.5 is half a second more than 24 hours before now and gives "1 day
    // ago"; the one just after noon is slightly less and gives "23 hours ago". Text that is no
    // date is shown unchanged.
    const Case cases[] = {
        {ago(30), u"Just now"_s},
        {ago(-120), u"Just now"_s}, // a clock running ahead
        {ago(90), u"1 minute ago"_s},
        {ago(59 * 60), u"59 minutes ago"_s},
        {ago(3 * 3600), u"3 hours ago"_s},
        {ago(3600), u"1 hour ago"_s},
        {ago(25 * 3600), u"1 day ago"_s},
        {ago(6 * 86400), u"6 days ago"_s},
        {ago(10 * 86400),
         u"%1/%2/%3"_s.arg(tenDaysAgo.day()).arg(tenDaysAgo.month()).arg(tenDaysAgo.year())},
        {u"2024-03-19T11:59:59.500000Z"_s, u"1 day ago"_s}, // fractions of any length
        {u"2024-03-19T12:00:00.123456Z"_s, u"23 hours ago"_s},
        {u"yesterday"_s, u"yesterday"_s},
    };
    // The current time is passed as local while most stamps are in UTC, so the ages come out right
    // only if moments are compared, not clock readings.
    for (const Case &c : cases)
        EXPECT_EQ(notificationRelativeTime(c.createdAt, now.toLocalTime()), c.shown) << c.createdAt.toStdString();
}

TEST(NotificationTime, TenDaysAgoHasNoLeadingZeros)
{
    // Here the stamp carries no zone and is read as local time. Day comes before month: 5 March
    // 2024 is "5/3/2024".
    const QDateTime created(QDate(2024, 3, 5), QTime(12, 0));
    EXPECT_EQ(notificationRelativeTime(created.toString(Qt::ISODate), created.addDays(10)), u"5/3/2024"_s);
}

// --- controller -------------------------------------------------------------------

class NotificationControllerTest : public DataLayerTest
{
protected:
    // Every test starts with notifications 1, 2 and 3 and connections 2 and 8 on the backend. Id 2
    // is in both lists, which the dismissal test needs.
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        SessionCache::userId = 7;
        backend.answer("GET", u"/notification/"_s,
                       Answer::json(QJsonObject{{u"results"_s, QJsonArray{note(1, u"one"_s), note(2, u"two"_s),
                                                                           note(3, u"three"_s)}}}));
        backend.answer("GET", u"/ai-sdr/notifications/"_s,
                       Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 2}, {u"lead_name"_s, u"Ann"_s}},
                                                                           QJsonObject{{u"id"_s, 8}, {u"lead_name"_s, u"Bo"_s}}}}}));
    }

    // Brings the controller to a known state and then forgets the requests, so later counts cover
    // only what the test itself sends. A failed ASSERT in here leaves this helper only; the
    // calling test goes on.
    void loaded()
    {
        runTask(controller.fetchAll());
        ASSERT_EQ(ids(controller.notifications.values()), (QList<qint64>{1, 2, 3}));
        backend.clearRequests();
    }

    // Points the client at a port nobody listens on.
    static void unreachable() { EnvSettings::setBaseUrl(u"http://127.0.0.1:1"_s); }

    NotificationController controller;
};

TEST_F(NotificationControllerTest, FetchAllAsksForTheUsersUnreadNotificationsAndTheNewConnections)
{
    runTask(controller.fetchAll());
    const auto notes = backend.requestsTo("GET", u"/notification/"_s);
    ASSERT_EQ(notes.size(), 1);
    // The raw query is compared, so the order of the parameters is fixed as well. The session's id
    // 7 goes into both "user" and "created_by".
    EXPECT_EQ(notes.first().rawQuery, u"is_read=false&user=7&created_by=7"_s);
    EXPECT_EQ(notes.first().bearerToken(), "access-1");
    const auto connections = backend.requestsTo("GET", u"/ai-sdr/notifications/"_s);
    ASSERT_EQ(connections.size(), 1);
    EXPECT_EQ(connections.first().queryValue(u"type"_s), u"new_relation"_s);
    EXPECT_EQ(controller.newConnections.size(), 2);
    EXPECT_FALSE(controller.isLoading());
    EXPECT_TRUE(controller.errorText().isEmpty());
}

TEST_F(NotificationControllerTest, TheUserIdComesFromTheSessionThenTheBoxThenThePreferences)
{
    // An id of 0 counts as not set, in the session and in the box, so the 9 from the preferences
    // is used. It is then stored in the session, which is why each step below first sets the
    // session back to 0.
    SessionCache::userId = 0;
    box->setInt(BoxKeys::userIdKey, 0);
    preferences->setInt(PrefKeys::userIdKey, 9);
    EXPECT_EQ(NotificationController::resolveUserId(), 9);
    EXPECT_EQ(SessionCache::userId, 9);

    SessionCache::userId = 0;
    // The preferences still hold 9, so getting 5 shows that the box is asked before them.
    box->setInt(BoxKeys::userIdKey, 5);
    EXPECT_EQ(NotificationController::resolveUserId(), 5);

    SessionCache::userId = 0;
    // With no id anywhere the result is 0, and the session stays at 0 too.
    box->remove(BoxKeys::userIdKey);
    preferences->remove(PrefKeys::userIdKey);
    EXPECT_EQ(NotificationController::resolveUserId(), 0);
    EXPECT_EQ(SessionCache::userId, 0);
}

// A refused list is a failed load, not an empty one: both lists stay as
// they were and the reason is there for the drawer to show.
TEST_F(NotificationControllerTest, ARefusedFetchKeepsBothListsAndSaysWhy)
{
    loaded();
    // Only the notifications are refused. The connections answer arrives as usual, and the fetch
    // still counts as failed as a whole.
    backend.answer("GET", u"/notification/"_s, Answer::detail(500, u"boom"_s));
    runTask(controller.fetchAll());
    EXPECT_EQ(ids(controller.notifications.values()), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(controller.newConnections.size(), 2);
    EXPECT_EQ(controller.errorText(), u"boom"_s);
    EXPECT_FALSE(controller.isLoading());
}

TEST_F(NotificationControllerTest, AnUnansweredFetchKeepsBothListsAndSaysWhy)
{
    loaded();
    // Must follow loaded(), which needs the backend to be reachable.
    unreachable();
    runTask(controller.fetchAll());
    EXPECT_EQ(ids(controller.notifications.values()), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(controller.newConnections.size(), 2);
    EXPECT_FALSE(controller.errorText().isEmpty());
    EXPECT_FALSE(controller.isLoading());
}

TEST_F(NotificationControllerTest, ALoadAskedForWhileOneRunsSendsNothing)
{
    backend.answer("GET", u"/notification/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{note(1, u"one"_s)}}}).withDelay(150ms));
    // The load begins with the call, before the task is run to its end, so the second call already
    // finds it in progress. The delay above keeps it open for that long.
    auto first = controller.fetchAll();
    runTask(controller.fetchAll()); // returns at once
    EXPECT_TRUE(controller.isLoading());
    runTask(std::move(first));
    EXPECT_EQ(backend.countOf("GET", u"/notification/"_s), 1);
    EXPECT_EQ(backend.countOf("GET", u"/ai-sdr/notifications/"_s), 1);
    EXPECT_EQ(controller.notifications.size(), 1);
}

TEST_F(NotificationControllerTest, MarkAsReadRemovesTheEntryAndPatchesIt)
{
    loaded();
    backend.answer("PATCH", u"/notification/2/"_s, Answer::noContent());
    // The task is held so that the list can be checked between the call and the answer: the entry
    // is removed at once, and a successful answer changes nothing more.
    auto marking = controller.markAsRead(2);
    EXPECT_EQ(ids(controller.notifications.values()), (QList<qint64>{1, 3})); // before the answer
    runTask(std::move(marking));
    EXPECT_EQ(ids(controller.notifications.values()), (QList<qint64>{1, 3}));
    const auto patches = backend.requestsTo("PATCH", u"/notification/2/"_s);
    ASSERT_EQ(patches.size(), 1);
    EXPECT_EQ(patches.first().jsonObject(), (QJsonObject{{u"is_read"_s, true}}));
}

// The same with a window whose toasts a user reads.
class NotificationToastTest : public NotificationControllerTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        NotificationControllerTest::SetUp();
        openPageWindow(QSize(1280, 720));
    }
    // Undoes the set-up in reverse: the window closes while the base fixture still exists.
    void TearDown() override
    {
        closePageWindow();
        NotificationControllerTest::TearDown();
    }
};

// A refusal and a request without an answer both put the entry back and
// say so: the notification is still unread on the server.
TEST_F(NotificationToastTest, ARefusedOrUnansweredMarkAsReadPutsTheEntryBackInItsPlace)
{
    loaded();
    backend.answer("PATCH", u"/notification/2/"_s, Answer::detail(403, u"no"_s));
    // Entry 2 comes from the middle of the list, so the order 1, 2, 3 shows that it returns to its
    // old place and is not appended. The toast joins a fixed sentence and the server's reason.
    runTask(controller.markAsRead(2));
    EXPECT_EQ(ids(controller.notifications.values()), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(toastTexts(), QStringList{u"Could not mark the notification as read. no"_s});

    unreachable();
    // Now the entry is the first of the list, and there is no answer at all. The earlier toast is
    // still counted, hence two.
    runTask(controller.markAsRead(1));
    EXPECT_EQ(ids(controller.notifications.values()), (QList<qint64>{1, 2, 3}));
    ASSERT_EQ(toastTexts().size(), 2);
    EXPECT_TRUE(toastTexts().last().startsWith(u"Could not mark the notification as read. "_s));
}

TEST_F(NotificationControllerTest, DismissingAConnectionNeverTouchesTheNotificationsAndStaysDismissed)
{
    loaded();
    controller.dismissConnection(2); // notification 2 has the same id
    ASSERT_EQ(controller.newConnections.size(), 1);
    EXPECT_EQ(controller.newConnections.at(0).id, 8);
    // No request is expected, so there is nothing to wait for; the pause gives a wrong one time to
    // arrive before the count.
    QTest::qWait(50);
    EXPECT_EQ(backend.countOf("PATCH", u"/notification/2/"_s), 0);
    EXPECT_EQ(ids(controller.notifications.values()), (QList<qint64>{1, 2, 3}));

    // The backend still returns both connections, so the controller itself has to leave out the
    // dismissed id 2 after each load.
    runTask(controller.fetchAll());
    ASSERT_EQ(controller.newConnections.size(), 1);
    EXPECT_EQ(controller.newConnections.at(0).id, 8);

    // After a restart (a new controller over the same box store) it stays dismissed.
    NotificationController restarted;
    runTask(restarted.fetchAll());
    ASSERT_EQ(restarted.newConnections.size(), 1);
    EXPECT_EQ(restarted.newConnections.at(0).id, 8);
}

TEST_F(NotificationControllerTest, ClearAllEmptiesTheNotificationsOnlyAndPostsAnEmptyObject)
{
    loaded();
    backend.answer("POST", u"/notification/mark-all-clear/"_s, Answer::json(QJsonObject{}));
    auto clearing = controller.clearAll();
    EXPECT_TRUE(controller.notifications.isEmpty());
    EXPECT_TRUE(controller.isClearing());
    // Returns without sending, because the first clear is still running; the single POST counted
    // below depends on it.
    runTask(controller.clearAll()); // refused while one runs
    runTask(std::move(clearing));
    EXPECT_TRUE(controller.notifications.isEmpty());
    EXPECT_EQ(controller.newConnections.size(), 2);
    EXPECT_FALSE(controller.isClearing());
    const auto posts = backend.requestsTo("POST", u"/notification/mark-all-clear/"_s);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().jsonObject(), QJsonObject{});
}

TEST_F(NotificationToastTest, ARefusedOrUnansweredClearAllPutsTheListBack)
{
    loaded();
    backend.answer("POST", u"/notification/mark-all-clear/"_s, Answer::detail(500, u"boom"_s));
    runTask(controller.clearAll());
    EXPECT_EQ(ids(controller.notifications.values()), (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(toastTexts(), QStringList{u"Could not clear the notifications. boom"_s});

    // The list restored by the refusal is cleared again, this time without an answer.
    unreachable();
    runTask(controller.clearAll());
    EXPECT_EQ(ids(controller.notifications.values()), (QList<qint64>{1, 2, 3}));
    // The flag has to fall after a failure too, since a clear is refused for as long as it is set.
    EXPECT_FALSE(controller.isClearing());
    ASSERT_EQ(toastTexts().size(), 2);
    EXPECT_TRUE(toastTexts().last().startsWith(u"Could not clear the notifications. "_s));
}

} // namespace
