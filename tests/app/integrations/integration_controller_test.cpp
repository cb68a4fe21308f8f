// IntegrationController against the loopback backend: the three status
// loads, the Google sign-in hand-over and the disconnections.

#include "app/integrations/integration_controller.h"

#include "tests/app/core/data_layer_fixture.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Drives the controller against a scripted loopback backend and compares its state, the messages
// shown and the requests made. Creating the controller starts one status load each for Gmail,
// WhatsApp and Meta ads, so the fixture signs in and scripts those answers before started() is
// called. A test then replaces the answer for a path and runs one call. The cases turn on what a
// bad answer leaves untouched, which of two overlapping loads may write, and which outcomes the
// user is told about.
class IntegrationControllerTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        // Comes before the controller exists, because its first loads already carry the token that
        // the first test reads back as "Bearer access-1".
        signIn();
        backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}, {u"email"_s, u"me@x.co"_s}}));
        backend.answer("GET", u"/whatsapp/status/"_s, Answer::json(QJsonObject{{u"connected"_s, false}}));
        // Meta wraps its status in a "data" object, unlike the other two. With is_connected false,
        // no account is asked for.
        backend.answer("GET", u"/meta-ads/status/"_s, Answer::json(QJsonObject{{u"data"_s, QJsonObject{{u"is_connected"_s, false}}}}));
    }

    void TearDown() override
    {
        // The controller goes first, while the backend is still there. The short wait then runs
        // the event loop, so leftover work ends before the base fixture is taken down.
        platform::Locator::instance().reset();
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    // The registered controller once its first three loads are back.
    IntegrationController &started()
    {
        auto &controller = IntegrationController::findOrPut();
        // The flags alone would not do: they could also be false before a load has begun. Three
        // requests seen and three flags down mean that the loads have ended.
        EXPECT_TRUE(waitUntil([&] {
            return backend.requests().size() >= 3 && !controller.isGmailLoading() && !controller.isWhatsappLoading() &&
                   !controller.isMetaLoading();
        }));
        return controller;
    }

    // Counts since the last clearRequests(), so a test that clears first reads the number of loads
    // it caused itself.
    int countOf(const QString &path) const
    {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.path == path ? 1 : 0;
        return n;
    }
};

TEST_F(IntegrationControllerTest, CreatingLoadsAllThreeAndResumeLoadsThemAgain)
{
    auto &controller = started();
    ASSERT_TRUE(controller.gmailStatus());
    EXPECT_TRUE(controller.isGmailConnected());
    EXPECT_EQ(controller.gmailStatus()->email, u"me@x.co"_s);
    ASSERT_TRUE(controller.whatsappStatus());
    EXPECT_FALSE(controller.whatsappStatus()->connected);
    ASSERT_TRUE(controller.metaAdsStatus());
    EXPECT_FALSE(controller.metaAdsAccount());
    // Whichever of the loads came last, it was sent with the signed-in user's token.
    EXPECT_EQ(backend.lastRequest().header("Authorization"), "Bearer access-1");

    backend.clearRequests();
    controller.didChangeAppLifecycleState(Qt::ApplicationInactive);
    // Leaving the foreground loads nothing; only the return to the active state does.
    EXPECT_TRUE(backend.requests().isEmpty());
    controller.didChangeAppLifecycleState(Qt::ApplicationActive);
    // Exactly three: a connected Meta status would add a fourth request, for the account.
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 3 && !controller.isMetaLoading(); }));
    EXPECT_EQ(countOf(u"/gmail/status/"_s), 1);

    // An answer that says the same notifies nobody (the pages redraw
    // nothing on a window activation); a changed one notifies once.
    int notified = 0;
    int metaNotified = 0;
    controller.gmailStatus.watch(&controller, [&] { ++notified; });
    // The status and the account share one counter, because neither may notify when the answers
    // repeat.
    controller.metaAdsStatus.watch(&controller, [&] { ++metaNotified; });
    controller.metaAdsAccount.watch(&controller, [&] { ++metaNotified; });
    runTask(controller.fetchStatus());
    controller.didChangeAppLifecycleState(Qt::ApplicationActive);
    // The third Gmail load: one from the resume above, one from fetchStatus() and one from this
    // resume.
    ASSERT_TRUE(waitUntil([&] { return countOf(u"/gmail/status/"_s) == 3 && !controller.isMetaLoading(); }));
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(metaNotified, 0);
    // Only the email differs and connected stays true, so the comparison has to cover the whole
    // status and not just the flag.
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}, {u"email"_s, u"other@x.co"_s}}));
    runTask(controller.fetchStatus());
    EXPECT_EQ(notified, 1);
}

TEST_F(IntegrationControllerTest, AFailedGmailLoadKeepsTheLastStatus)
{
    auto &controller = started();
    messages.clear();
    // A field of the wrong type, a server error, an array in place of an object, and text that is
    // not JSON. The first two also say "connected": false, so applying either would turn the
    // checked state over.
    for (const Answer &answer : {Answer::json(QJsonObject{{u"connected"_s, false}, {u"email"_s, 5}}),
                                 Answer::json(QJsonObject{{u"connected"_s, false}}, 500),
                                 Answer::json(QJsonArray{}), Answer::raw("not json", "text/plain")}) {
        backend.answer("GET", u"/gmail/status/"_s, answer);
        runTask(controller.fetchStatus());
        EXPECT_TRUE(controller.isGmailConnected());
        EXPECT_FALSE(controller.isGmailLoading());
    }
    // One message for each of the four failed loads.
    EXPECT_EQ(messages.texts(), QStringList(4, u"Something went wrong. Please try again later"_s));
}

TEST_F(IntegrationControllerTest, WhatsappAndMetaAnswers)
{
    auto &controller = started();
    messages.clear();
    // A good answer that is not an object: not connected, nothing else.
    backend.answer("GET", u"/whatsapp/status/"_s, Answer::json(QJsonArray{1}));
    // Unlike Gmail, which reports an array as an error, WhatsApp takes it as "not connected" and
    // stays silent.
    runTask(controller.fetchWhatsappStatus());
    ASSERT_TRUE(controller.whatsappStatus());
    EXPECT_FALSE(controller.whatsappStatus()->connected);
    EXPECT_FALSE(controller.whatsappStatus()->businessName);

    // Connected Meta status whose account fails: the account stays none.
    backend.answer("GET", u"/meta-ads/status/"_s, Answer::json(QJsonObject{{u"data"_s, QJsonObject{{u"is_connected"_s, true}}}}));
    // The account is a second request, made after a status that says connected. Its failure must
    // not undo that status.
    backend.answer("GET", u"/meta-ads/account/"_s, Answer::json(QJsonObject{}, 500));
    runTask(controller.fetchMetaStatus());
    ASSERT_TRUE(controller.metaAdsStatus());
    EXPECT_TRUE(controller.metaAdsStatus()->connected);
    EXPECT_FALSE(controller.metaAdsAccount());

    backend.answer("GET", u"/meta-ads/account/"_s,
                   Answer::json(QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, u"act_9"_s}, {u"name"_s, u"Ads"_s}}}}));
    runTask(controller.fetchMetaStatus());
    ASSERT_TRUE(controller.metaAdsAccount());
    EXPECT_EQ(controller.metaAdsAccount()->name, u"Ads"_s);

    // A failed status changes nothing; a good one without data clears both.
    backend.answer("GET", u"/meta-ads/status/"_s, Answer::json(QJsonObject{}, 502));
    runTask(controller.fetchMetaStatus());
    // Still the account "act_9" from the load before: the 502 did not clear it.
    EXPECT_TRUE(controller.metaAdsAccount());
    backend.answer("GET", u"/meta-ads/status/"_s, Answer::json(QJsonObject{{u"detail"_s, u"x"_s}}));
    runTask(controller.fetchMetaStatus());
    EXPECT_FALSE(controller.metaAdsStatus());
    EXPECT_FALSE(controller.metaAdsAccount());
    EXPECT_FALSE(controller.isMetaLoading());
    // Covers the whole test: neither the account's 500 nor the status's 502 was told to the user.
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(IntegrationControllerTest, ConnectGmailOpensTheAddressInTheBrowser)
{
    auto &controller = started();
    struct Case
    {
        QJsonObject body;
        int status;
        QString message; // empty: opened
    };
    const QString generic = u"Something went wrong. Please try again later"_s;
    // Each row stops at a different check. A string for success or a number for auth_url is a
    // malformed answer, and status 500 fails even with a good body; these give the general
    // message. A missing and an empty address count alike. An address that is there but is not
    // https with a host is not opened: "https:/o" parses as a path without a host.
    const QList<Case> cases{
        {{{u"success"_s, true}, {u"auth_url"_s, u"https://accounts.example.com/o?x=1"_s}}, 200, {}},
        {{{u"success"_s, true}, {u"auth_url"_s, u""_s}}, 200, u"No auth URL received"_s},
        {{{u"success"_s, true}}, 200, u"No auth URL received"_s},
        {{{u"success"_s, u"true"_s}, {u"auth_url"_s, u"https://a.example.com"_s}}, 200, generic},
        {{{u"success"_s, true}, {u"auth_url"_s, 7}}, 200, generic},
        {{{u"success"_s, true}, {u"auth_url"_s, u"https://a.example.com"_s}}, 500, generic},
        {{{u"success"_s, true}, {u"auth_url"_s, u"file:///etc/passwd"_s}}, 200, u"Could not open browser"_s},
        {{{u"success"_s, true}, {u"auth_url"_s, u"http://accounts.example.com/o"_s}}, 200, u"Could not open browser"_s},
        {{{u"success"_s, true}, {u"auth_url"_s, u"https:/o"_s}}, 200, u"Could not open browser"_s},
    };
    for (const Case &c : cases) {
        messages.clear();
        // All rows share one launcher and one message list, so both are emptied to count only this
        // row's results.
        launcher->attempts.clear();
        backend.answer("GET", u"/google/login/"_s, Answer::json(c.body, c.status));
        runTask(controller.connectGmail());
        // The flag has to fall on every way out, whether the address was opened or not.
        EXPECT_FALSE(controller.isGmailConnecting());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.texts().isEmpty());
            // An assert, because the next lines index the first attempt.
            ASSERT_EQ(launcher->attempts.size(), 1);
            EXPECT_EQ(launcher->attempts[0].url, u"https://accounts.example.com/o?x=1"_s);
            // The sign-in page goes to the browser, not to a view inside the app.
            EXPECT_EQ(launcher->attempts[0].mode, platform::LaunchMode::ExternalApplication);
        } else {
            EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.message.toStdString();
            EXPECT_TRUE(launcher->attempts.isEmpty());
        }
    }
}

TEST_F(IntegrationControllerTest, OverlappingLoadsKeepTheNewestAnswerAndClearTheFlagWithIt)
{
    auto &controller = started();
    // The first request is answered late, after the second one.
    backend.answerSequence("GET", u"/gmail/status/"_s,
                           {Answer::json(QJsonObject{{u"connected"_s, true}, {u"email"_s, u"old@x.co"_s}})
                                .withDelay(std::chrono::milliseconds(300)),
                            Answer::json(QJsonObject{{u"connected"_s, false}, {u"email"_s, u"new@x.co"_s}})});
    backend.clearRequests();
    // Kept as a task and not passed to runTask(), which would wait for its end and leave nothing
    // to overlap.
    auto first = controller.fetchStatus();
    // The answers are handed out in order of arrival. The first request must have reached the
    // backend before the second is sent, or the delayed answer could go to the wrong load.
    ASSERT_TRUE(waitUntil([&] { return countOf(u"/gmail/status/"_s) == 1; }));
    auto second = controller.fetchStatus();
    ASSERT_TRUE(waitUntil([&] { return controller.gmailStatus() && controller.gmailStatus()->email == u"new@x.co"_s; }));
    // The second load ends while the first is still held back by its 300 ms delay.
    ASSERT_TRUE(waitUntil([&] { return second.isReady(); }));
    EXPECT_FALSE(controller.isGmailLoading()) << "the newest load ended; the older one's answer is void";
    ASSERT_TRUE(waitUntil([&] { return first.isReady(); }));
    EXPECT_FALSE(controller.isGmailLoading());
    EXPECT_EQ(controller.gmailStatus()->email, u"new@x.co"_s);
    EXPECT_FALSE(controller.isGmailConnected());
    // The overtaken answer is dropped without a word; it is not treated as a failure.
    EXPECT_TRUE(messages.texts().isEmpty());
}

// An ad account answering after a newer status load (here: not connected)
// belongs to the load that is gone: it sets nothing.
TEST_F(IntegrationControllerTest, ALateAccountAnswerLeavesTheNewerStatusAlone)
{
    auto &controller = started();
    // The first load gets "connected" and goes on to ask for the account; the second gets "not
    // connected" and asks for none.
    backend.answerSequence("GET", u"/meta-ads/status/"_s,
                           {Answer::json(QJsonObject{{u"data"_s, QJsonObject{{u"is_connected"_s, true}}}}),
                            Answer::json(QJsonObject{{u"data"_s, QJsonObject{{u"is_connected"_s, false}}}})});
    backend.answer("GET", u"/meta-ads/account/"_s,
                   Answer::json(QJsonObject{{u"data"_s, QJsonObject{{u"id"_s, u"act_9"_s}, {u"name"_s, u"Old"_s}}}})
                       .withDelay(std::chrono::milliseconds(300)));
    backend.clearRequests();
    auto first = controller.fetchMetaStatus();
    // The first load is now past its status and waiting for the slow account, which is the moment
    // at which a newer load can overtake it.
    ASSERT_TRUE(waitUntil([&] { return countOf(u"/meta-ads/account/"_s) == 1; }));
    auto second = controller.fetchMetaStatus();
    ASSERT_TRUE(waitUntil([&] { return controller.metaAdsStatus() && !controller.metaAdsStatus()->connected; }));
    ASSERT_TRUE(waitUntil([&] { return !controller.isMetaLoading(); }));
    EXPECT_FALSE(controller.metaAdsStatus()->connected);
    EXPECT_FALSE(controller.metaAdsAccount()) << "the account of the older, connected status";
}

TEST_F(IntegrationControllerTest, DisconnectTellsAndReloads)
{
    auto &controller = started();
    messages.clear();
    backend.clearRequests();
    backend.answer("POST", u"/gmail/disconnect/"_s, Answer::noContent(204));
    // Scripted before the call, because disconnectGmail() loads the status again before its task
    // ends.
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, false}}));
    runTask(controller.disconnectGmail());
    // An empty 204 answer counts as success.
    EXPECT_EQ(messages.texts(), QStringList{u"Done"_s});
    // The first request is the disconnection itself, ahead of the reload, and its JSON object
    // carries no fields.
    EXPECT_EQ(backend.requests().first().jsonObject(), QJsonObject());
    EXPECT_FALSE(controller.isGmailConnected());
    EXPECT_FALSE(controller.isGmailDisconnecting());

    messages.clear();
    backend.clearRequests();
    backend.answer("POST", u"/whatsapp/disconnect/"_s, Answer::json(QJsonObject{}, 400));
    runTask(controller.disconnectWhatsapp());
    EXPECT_EQ(messages.texts(), QStringList{u"Something went wrong. Please try again later"_s});
    // Even a refusal with status 400 is followed by a reload, so the page shows what the backend
    // now holds.
    EXPECT_EQ(countOf(u"/whatsapp/status/"_s), 1);

    // No answer at all: told, and nothing reloaded.
    messages.clear();
    backend.clearRequests();
    // Points the app at a loopback port where no backend of the test listens, so the call fails
    // without any HTTP status.
    EnvSettings::setBaseUrl(u"http://127.0.0.1:1"_s);
    runTask(controller.disconnectMeta());
    EXPECT_EQ(messages.texts(), QStringList{u"Something went wrong. Please try again later"_s});
    EXPECT_TRUE(backend.requests().isEmpty());
    // A failed connection must release the flag too, or the account would look busy for good.
    EXPECT_FALSE(controller.isMetaDisconnecting());
}

} // namespace
