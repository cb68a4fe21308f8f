// The notification controller against the sample backend's routes: the
// seeded notifications and connections load, and marking read and clearing
// stick on the server.
#include "tests/app/core/data_layer_fixture.h"

#include "app/home/notifications_drawer/notification_controller.h"
#include "tests/app/core/sample_backend_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Runs a controller of its own, without a drawer, against the sample server. Changes are checked
// by loading again, so what counts is the state the server kept and not the controller's local
// lists.
class NotificationSampleBackendTest : public OnSampleBackend<DataLayerTest>
{
protected:
    void SetUp() override
    {
        // Both settings go before the base set-up, so they are in place while it runs. The user id
        // comes after it, as it is read from the seeded data.
        sampleUserPassword = u"Sample!Pass1"_s;
        sampleRefreshToken = true;
        OnSampleBackend::SetUp();
        SessionCache::userId = data.users.first().id;
    }

    SampleServer &server = sample;
    NotificationController controller;
};

TEST_F(NotificationSampleBackendTest, TheSeededListsLoadAndChangesStick)
{
    runTask(controller.fetchAll());
    ASSERT_EQ(controller.notifications.size(), 5);
    EXPECT_EQ(controller.notifications.at(0).title, u"New lead assigned"_s); // newest first
    ASSERT_EQ(controller.newConnections.size(), 3);
    EXPECT_EQ(controller.newConnections.at(0).name, u"Maya Lindqvist"_s);
    EXPECT_EQ(controller.newConnections.at(1).name, u"Omar Haddad"_s);
    EXPECT_EQ(controller.newConnections.at(2).message, u"Chen Wei accepted your connection request"_s);

    // The id is kept in a variable because marking removes the entry, after which index 0 is
    // another notification. The reload then returns four of the five.
    const qint64 first = controller.notifications.at(0).id;
    runTask(controller.markAsRead(first));
    runTask(controller.fetchAll());
    EXPECT_EQ(controller.notifications.size(), 4);

    // Clearing empties the notifications on the server, and the three connections must still be
    // there after the reload.
    runTask(controller.clearAll());
    runTask(controller.fetchAll());
    EXPECT_TRUE(controller.notifications.isEmpty());
    EXPECT_EQ(controller.newConnections.size(), 3);
}

TEST_F(NotificationSampleBackendTest, AnotherUsersNotificationCannotBeMarked)
{
    runTask(controller.fetchAll());
    const qint64 id = controller.notifications.at(0).id;
    // The second user is a copy of the first with its own id and email, added to the server's data
    // so that tokens issued for id 2 belong to a known user.
    SampleUser other = data.users.first();
    other.id = 2;
    other.email = u"other@rivevad.local"_s;
    data.users.append(other);
    // The switch comes after the load: the controller still lists the first user's entries while
    // its next request carries the other user's token.
    signIn(QString::fromLatin1(server.tokens().issue(SampleTokens::Kind::Access, other.id)),
           QString::fromLatin1(server.tokens().issue(SampleTokens::Kind::Refresh, other.id)));
    runTask(controller.markAsRead(id));
    EXPECT_EQ(server.requestsTo("PATCH", u"/notification/%1/"_s.arg(id)).size(), 1);
    // The refusal is about the entry, not about the token, so the client must not try to renew the
    // token and send the request again.
    EXPECT_EQ(server.countOf("POST", u"/token/refresh/"_s), 0);
    // Refused (404): the entry is back in its place.
    EXPECT_EQ(controller.notifications.at(0).id, id);
    EXPECT_EQ(controller.notifications.size(), 5);
}

} // namespace
