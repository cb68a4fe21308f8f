// The notification drawer offscreen: opened from the shell's bell, what the
// cards show, the actions on them and the empty and failed states.
#include "tests/app/home/shell_fixture.h"

#include "app/home/notifications_drawer/notification_controller.h"
#include "app/home/notifications_drawer/notifications_drawer.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/home/shell/desktop_top_bar.h"
#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"
#include "tests/support/test_clock.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

// Tests call serve() before openFromBell(), because opening the drawer is what sends the two GET
// requests. The drawer reads the registered NotificationController, so a test can reload behind an
// open drawer by calling fetchAll() on that same instance.
class DrawerTest : public ShellTest
{
protected:
    // The base set-up runs first, since signIn() and the later answers build on it. A non-zero id
    // in the session cache is the one the controller takes first, so the loads here do not depend
    // on an id stored in the box or the preferences.
    void SetUp() override
    {
        ShellTest::SetUp();
        signIn();
        SessionCache::userId = 1;
    }

    // The two lists come under different keys, "results" and "data", so each drawer load also
    // passes through the search for a list in the body. Calling this again replaces both answers,
    // which the reload tests rely on between two loads.
    void serve(const QJsonArray &notifications, const QJsonArray &connections)
    {
        backend.answer("GET", u"/notification/"_s, Answer::json(QJsonObject{{u"results"_s, notifications}}));
        backend.answer("GET", u"/ai-sdr/notifications/"_s, Answer::json(QJsonObject{{u"data"_s, connections}}));
    }

    // Counts back from the fixture's clock and writes the result in UTC, so the stamp carries its
    // zone and reads the same on a machine in any time zone. ago(90) is shown as "1 minute ago".
    QString ago(qint64 seconds) const { return now.addSecs(-seconds).toUTC().toString(Qt::ISODate); }

    // Opens the drawer from the bell of a shown shell and waits for the load.
    NotificationsDrawer *openFromBell()
    {
        DesktopHomeScreen *shell = showShell(UserRole::partner);
        QTest::mouseClick(shell->topBar()->bellButton(), Qt::LeftButton);
        NotificationsDrawer *drawer = nullptr;
        // The lambda looks the drawer up again on each poll and stores it in the outer variable,
        // which is how the result leaves the wait. Both conditions count: a drawer that exists may
        // still be loading. EXPECT is used since a fatal ASSERT cannot stand in a function that
        // returns a value, so on a timeout the caller gets a pointer that may be null and has to
        // check it.
        EXPECT_TRUE(waitUntil([&] {
            drawer = window->findChild<NotificationsDrawer *>();
            return drawer && !NotificationController::ensureRegistered().isLoading();
        }));
        settleAnimations(); // the slide-in
        return drawer;
    }

    // Collects the text of every label below the widget at any depth, so a test can ask whether a
    // card shows a text without knowing which label holds it.
    static QStringList texts(const QWidget *widget)
    {
        QStringList out;
        for (const QLabel *label : widget->findChildren<QLabel *>())
            out.append(label->text());
        return out;
    }
};

// Each list has one full entry and one with almost nothing in it, so the same load covers the real
// texts and their fallbacks: a notification without a title reads "Notification", a connection
// without a name reads "New connection".
TEST_F(DrawerTest, ListsTheNotificationsThenTheNewConnections)
{
    // The ages round down to whole units: 90 seconds give "1 minute ago", 3 * 3600 give "3 hours
    // ago" and 2 * 86400 give "2 days ago".
    serve(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"title"_s, u"New lead assigned"_s},
                                 {u"message"_s, u"Priya was assigned to you."_s}, {u"created_at"_s, ago(90)}},
                     QJsonObject{{u"id"_s, 2}, {u"created_at"_s, ago(3 * 3600)}}},
          QJsonArray{QJsonObject{{u"id"_s, 5}, {u"lead"_s, QJsonObject{{u"full_name"_s, u"Maya Lindqvist"_s}}},
                                 {u"created_at"_s, ago(2 * 86400)}},
                     QJsonObject{{u"id"_s, 6}}});
    NotificationsDrawer *drawer = openFromBell();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->width(), NotificationsDrawer::kWidth);
    EXPECT_EQ(drawer->height(), window->height());
    EXPECT_EQ(drawer->shows(), NotificationsDrawer::Shows::List);
    EXPECT_EQ(backend.lastRequest().bearerToken(), "access-1");

    const QList<NotificationCard *> cards = drawer->notificationCards();
    // Fatal, because the at() calls below would read past the end of a shorter list.
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards.at(0)->titleText(), u"New lead assigned"_s);
    EXPECT_TRUE(texts(cards.at(0)).contains(u"1 minute ago"_s));
    EXPECT_TRUE(texts(cards.at(0)).contains(u"Priya was assigned to you."_s));
    EXPECT_EQ(cards.at(1)->titleText(), u"Notification"_s);
    EXPECT_TRUE(texts(cards.at(1)).contains(u"3 hours ago"_s));
    EXPECT_EQ(cards.at(0)->markReadButton()->toolTip(), u"Mark as read"_s);
    EXPECT_EQ(cards.at(0)->dismissButton()->toolTip(), u"Dismiss"_s);

    EXPECT_TRUE(drawer->showsConnectionsHeading());
    const QList<ConnectionCard *> connections = drawer->connectionCards();
    ASSERT_EQ(connections.size(), 2);
    EXPECT_EQ(connections.at(0)->nameText(), u"Maya Lindqvist"_s);
    EXPECT_EQ(connections.at(0)->avatar()->initials(), u"ML"_s);
    // The served connection has no message of its own, so this sentence is built from the lead's
    // name.
    EXPECT_TRUE(texts(connections.at(0)).contains(u"Maya Lindqvist accepted your connection request"_s));
    EXPECT_TRUE(texts(connections.at(0)).contains(u"2 days ago"_s));
    EXPECT_EQ(connections.at(1)->nameText(), u"New connection"_s);
    EXPECT_EQ(connections.at(1)->avatar()->initials(), QString());
    EXPECT_TRUE(drawer->clearAllButton()->isEnabled());
    saveShot(u"notifications_drawer.png"_s);
    using test_support::findIcon;
    EXPECT_NE(findIcon(drawer->clearAllButton(), u"delete"_s), nullptr);
    EXPECT_NE(findIcon(cards.at(0)->markReadButton(), u"circle_check"_s), nullptr);
    EXPECT_NE(findIcon(cards.at(0)->dismissButton(), u"close"_s), nullptr);
    // A connection without a name shows the work icon in place of initials.
    EXPECT_NE(findIcon(connections.at(1)->avatar(), u"briefcase"_s), nullptr);
}

// Walks one drawer from two notifications and a connection down to the empty state. The order
// matters: the empty text can appear only after the last entry of both lists is gone.
TEST_F(DrawerTest, TheCardActionsTakeEntriesOffTheList)
{
    // Notification 2 and the connection have the same id. They are separate records, and the PATCH
    // count at the end proves that dismissing the connection is not sent as a change to the
    // notification.
    serve(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"title"_s, u"One"_s}}, QJsonObject{{u"id"_s, 2}, {u"title"_s, u"Two"_s}}},
          QJsonArray{QJsonObject{{u"id"_s, 2}, {u"lead_name"_s, u"Ann"_s}}});
    // The two PATCH answers differ on purpose of coverage: one has no body, the other an empty
    // object, and the entry has to stay off the list after either.
    backend.answer("PATCH", u"/notification/1/"_s, Answer::noContent());
    backend.answer("PATCH", u"/notification/2/"_s, Answer::json(QJsonObject{}));
    NotificationsDrawer *drawer = openFromBell();
    ASSERT_NE(drawer, nullptr);

    QTest::mouseClick(drawer->notificationCards().at(0)->markReadButton(), Qt::LeftButton);
    // Checked straight after the click, without a wait: the card leaves the list before the server
    // has answered. The cards are fetched anew each time, as the earlier list may hold a card that
    // is gone.
    ASSERT_EQ(drawer->notificationCards().size(), 1);
    EXPECT_EQ(drawer->notificationCards().at(0)->titleText(), u"Two"_s);

    // The click goes to the card itself, not to a button on it. The heading must leave together
    // with the last connection.
    QTest::mouseClick(drawer->connectionCards().at(0), Qt::LeftButton);
    EXPECT_TRUE(drawer->connectionCards().isEmpty());
    EXPECT_FALSE(drawer->showsConnectionsHeading());

    QTest::mouseClick(drawer->notificationCards().at(0)->dismissButton(), Qt::LeftButton);
    // The request goes out asynchronously, so its arrival is waited for, while the list is
    // expected to be empty already.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", u"/notification/2/"_s) == 1; }));
    EXPECT_EQ(drawer->shows(), NotificationsDrawer::Shows::Empty);
    EXPECT_EQ(drawer->emptyText(), u"You're all caught up."_s);
    saveShot(u"notifications_drawer_empty.png"_s);
    // Gives a stray second PATCH time to reach the backend. Without the pause the count below
    // could be read too early and pass by luck.
    QTest::qWait(50);
    // The dismissed connection shares id 2 with a notification: one PATCH only,
    // the one of the notification itself.
    EXPECT_EQ(backend.countOf("PATCH", u"/notification/2/"_s), 1);
}

// Clearing covers notifications only and leaves connections alone, so with nothing but connections
// listed the button has nothing to clear, even though the drawer shows a list.
TEST_F(DrawerTest, ClearAllIsOffWhenOnlyConnectionsAreListed)
{
    serve(QJsonArray{}, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"lead_name"_s, u"Bo"_s}}});
    NotificationsDrawer *drawer = openFromBell();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->shows(), NotificationsDrawer::Shows::List);
    EXPECT_FALSE(drawer->clearAllButton()->isEnabled());
}

TEST_F(DrawerTest, ClearAllEmptiesTheListAndARefusalBringsItBack)
{
    serve(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"title"_s, u"One"_s}}}, QJsonArray{});
    // The delay keeps the refusal from arriving before the checks made right after the click.
    // Those see the emptied list and the disabled button; the wait after them sees the entry come
    // back.
    backend.answer("POST", u"/notification/mark-all-clear/"_s,
                   Answer::detail(500, u"Server error"_s).withDelay(100ms));
    NotificationsDrawer *drawer = openFromBell();
    ASSERT_NE(drawer, nullptr);
    QTest::mouseClick(drawer->clearAllButton(), Qt::LeftButton);
    EXPECT_TRUE(drawer->notificationCards().isEmpty());
    EXPECT_FALSE(drawer->clearAllButton()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return drawer->notificationCards().size() == 1; }));
    EXPECT_TRUE(drawer->clearAllButton()->isEnabled());
}

// A failed load never reads "all caught up": the kit's failure stands in
// its place with the reason, and Retry loads again.
TEST_F(DrawerTest, AFailedLoadShowsTheFailureWithRetry)
{
    // Kept because the next line overwrites the address of the loopback backend, and the second
    // half of the test needs it to reach that backend again.
    const QString reachable = EnvSettings::baseUrl().value_or(QString());
    EnvSettings::setBaseUrl(u"http://127.0.0.1:1"_s);
    NotificationsDrawer *drawer = openFromBell();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->shows(), NotificationsDrawer::Shows::Failed);
    EXPECT_EQ(drawer->failurePanel()->title(), u"Failed to load notifications"_s);
    EXPECT_NE(test_support::findIcon(drawer->failurePanel(), u"bell"_s), nullptr) << "the notifications icon";
    // Only checked for being present, as the wording of a connection error comes from below the
    // drawer. The refusal further down has a known text and is compared exactly.
    EXPECT_FALSE(drawer->errorDetail().isEmpty());
    EXPECT_FALSE(drawer->clearAllButton()->isEnabled());
    saveShot(u"notifications_drawer_failed.png"_s);

    // A refusal of either list is the same failure, never an empty list;
    // its reason takes three lines at most.
    EnvSettings::setBaseUrl(reachable);
    // Forty words of 11 letters and 39 spaces make 479 characters, far more than three lines of
    // the drawer can hold.
    const QString longReason = QStringList(40, u"unavailable"_s).join(u' ');
    backend.answer("GET", u"/notification/"_s, Answer::detail(500, longReason));
    // The connections load succeeds here with an empty list, so the failure shown comes from the
    // notifications alone.
    backend.answer("GET", u"/ai-sdr/notifications/"_s, Answer::json(QJsonArray{}));
    drawer->failurePanel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !NotificationController::ensureRegistered().isLoading(); }));
    EXPECT_EQ(drawer->shows(), NotificationsDrawer::Shows::Failed);
    // The drawer was in the Failed state before the retry too, so the state alone would not prove
    // a second load. The new reason does, and it is kept whole here although the label shows only
    // part of it.
    EXPECT_EQ(drawer->errorDetail(), longReason);
    EXPECT_EQ(drawer->emptyText(), QString());
    settleAnimations();
    auto *reason = drawer->failurePanel()->findChild<ElidedLabel *>(u"loadErrorReason"_s);
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(reason->isCut());
    // Two line breaks in the shown text mean three lines.
    EXPECT_EQ(reason->shownText().count(u'\n'), 2);

    // With both routes answering again, the same Retry button must lead from the failure back to
    // the list.
    serve(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"title"_s, u"Back"_s}}}, QJsonArray{});
    drawer->failurePanel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return drawer->shows() == NotificationsDrawer::Shows::List; }));
    EXPECT_EQ(drawer->notificationCards().size(), 1);
}

// A reload keeps the card of every entry that stays, and the list's scroll.
TEST_F(DrawerTest, AReloadKeepsTheCardsOfTheEntriesThatStay)
{
    // Twelve entries make the list taller than the drawer, which the scroll check needs.
    QJsonArray many;
    for (int id = 1; id <= 12; ++id)
        many.append(QJsonObject{{u"id"_s, id}, {u"title"_s, u"Entry %1"_s.arg(id)}, {u"message"_s, u"Body"_s}});
    serve(many, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"lead_name"_s, u"Bo"_s}}});
    NotificationsDrawer *drawer = openFromBell();
    ASSERT_NE(drawer, nullptr);
    ASSERT_EQ(drawer->notificationCards().size(), 12);
    // This is the card of id 2, at index 1. Once id 1 is removed from the answer it must be at
    // index 0 as the very same widget, so the pointers are compared rather than the titles.
    NotificationCard *kept = drawer->notificationCards().at(1);
    ConnectionCard *keptConnection = drawer->connectionCards().at(0);
    auto *scroll = drawer->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    scroll->verticalScrollBar()->setValue(120);
    // A scroll bar clamps its value to its range. If the list were too short to scroll by 120, the
    // test stops here instead of comparing a clamped position later.
    ASSERT_EQ(scroll->verticalScrollBar()->value(), 120);

    // Leaves ids 2 to 12, eleven entries. The connection is served unchanged, so its card must
    // survive as well.
    many.removeAt(0);
    serve(many, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"lead_name"_s, u"Bo"_s}}});
    runTask(NotificationController::ensureRegistered().fetchAll());
    ASSERT_EQ(drawer->notificationCards().size(), 11);
    EXPECT_EQ(drawer->notificationCards().at(0), kept);
    EXPECT_EQ(drawer->connectionCards().at(0), keptConnection);
    EXPECT_EQ(scroll->verticalScrollBar()->value(), 120);

    // The stricter check: one more entry, deferred deletes and slides done.
    EXPECT_TRUE(keepsPlace({.page = drawer, .reload = [&] {
                                // Captures the array by reference, so the answer now lists ids 2
                                // to 13. The new answer has to be in place before fetchAll() runs,
                                // or the reload would bring the old entries.
                                many.append(QJsonObject{{u"id"_s, 13}, {u"title"_s, u"Entry 13"_s}, {u"message"_s, u"Body"_s}});
                                serve(many, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"lead_name"_s, u"Bo"_s}}});
                                runTask(NotificationController::ensureRegistered().fetchAll());
                            }}));
}

// A load that fails while entries of an earlier one are listed keeps them
// and says, above them, that the notifications failed to load.
TEST_F(DrawerTest, AFailedReloadKeepsTheEntriesUnderTheFailure)
{
    serve(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"title"_s, u"One"_s}}},
          QJsonArray{QJsonObject{{u"id"_s, 5}, {u"lead_name"_s, u"Bo"_s}}});
    NotificationsDrawer *drawer = openFromBell();
    ASSERT_NE(drawer, nullptr);
    ASSERT_EQ(drawer->shows(), NotificationsDrawer::Shows::List);
    EXPECT_EQ(drawer->listFailure(), nullptr);
    // Replaces the notifications answer only. The connections route still answers well, yet both
    // lists must stay as the first load left them.
    backend.answer("GET", u"/notification/"_s, Answer::detail(500, u"Server error"_s));
    NotificationController &controller = NotificationController::ensureRegistered();
    // Reloads through the registered controller while the drawer stays open, so the drawer has to
    // pick the failure up by itself.
    runTask(controller.fetchAll());
    ASSERT_NE(drawer->listFailure(), nullptr);
    EXPECT_EQ(drawer->listFailure()->reason(), u"Server error"_s);
    EXPECT_EQ(drawer->notificationCards().size(), 1);
    EXPECT_EQ(drawer->connectionCards().size(), 1);
    saveShot(u"notifications_drawer_reload_failed.png"_s);
}

TEST_F(DrawerTest, ReopeningWhileTheLoadRunsStartsNoSecondLoad)
{
    // The 300 ms delay keeps the load running while the drawer is closed and opened again. With a
    // quick answer the second opening would find no load in progress and prove nothing.
    backend.answer("GET", u"/notification/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 1}}}}}).withDelay(300ms));
    backend.answer("GET", u"/ai-sdr/notifications/"_s, Answer::json(QJsonArray{}));
    showShell(UserRole::partner);
    // The returned task is held instead of run to its end here, because it is finished only after
    // the layer has been closed.
    auto first = showNotificationsDrawer(window.get());
    ASSERT_TRUE(waitUntil([&] { return window->findChild<NotificationsDrawer *>() != nullptr; }));
    EXPECT_EQ(window->findChild<NotificationsDrawer *>()->shows(), NotificationsDrawer::Shows::Progress);
    platform::OverlayHost::of(window.get())->closeTopLayer();
    runTask(std::move(first));
    // Waits until the first drawer widget is really gone. Otherwise the findChild() below could
    // return the old drawer in place of the reopened one.
    ASSERT_TRUE(waitUntil([&] { return window->findChild<NotificationsDrawer *>() == nullptr; }));

    auto second = showNotificationsDrawer(window.get());
    ASSERT_TRUE(waitUntil([&] { return !NotificationController::ensureRegistered().isLoading(); }));
    // One request for two openings: the second drawer is filled by the load that the first one
    // started.
    EXPECT_EQ(backend.countOf("GET", u"/notification/"_s), 1);
    auto *drawer = window->findChild<NotificationsDrawer *>();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->notificationCards().size(), 1);
    // The second drawer is closed too, so that its task can finish before the test ends.
    platform::OverlayHost::of(window.get())->closeTopLayer();
    runTask(std::move(second));
}

} // namespace
