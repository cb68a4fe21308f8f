// The LinkedIn connection flow on a manual clock: the cached sign-in
// address, the register path, the 20 status polls 3 s apart, closing the
// controller mid-poll, and which page addresses end the sign-in.

#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/core/shared_pref.h"
#include "app/linkedin/linkedin_dialogs.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "tests/support/screen_shots.h"
#include "platform/clock/clock.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/web_view_plugin.h"

#include <QPointer>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

const QString kStatus = u"/api/mobile/linkedin/status/"_s;
const QString kConnect = u"/api/mobile/linkedin/connect/"_s;

class LinkedinConnectPollTest : public LinkedinTest
{
protected:
    // By default the service gives a sign-in address and says "not connected", so a flow that
    // polls runs until it times out unless a test sets other answers.
    void SetUp() override
    {
        LinkedinTest::SetUp();
        answerAgents({agentJson(1, u"Ann"_s)});
        backend.answer("GET", kConnect, Answer::json(QJsonObject{{u"auth_url"_s, u"https://sign.in/abc"_s}}));
        backend.answer("GET", kStatus, Answer::json(QJsonObject{{u"connected"_s, false}}));
    }

    // The hub with the sign-in page answering `outcome` at once.
    LinkedinMainController &startHub(std::optional<QVariantMap> outcome)
    {
        auto owned = std::make_unique<LinkedinMainController>();
        LinkedinMainController *hub = owned.get();
        // The hub keeps this lambda, and that matters: a coroutine lambda's captures live in the
        // lambda object and not in the coroutine's frame. The address is taken by value for the
        // same reason, as the frame then holds its own copy.
        hub->showConnectPage = [this, outcome](QString url) -> QCoro::Task<std::optional<QVariantMap>> {
            shownUrls.append(url);
            co_return outcome;
        };
        // The locator owns the hub from here on, so the returned reference is good only until the
        // hub is removed from it.
        platform::Locator::instance().put(std::move(owned));
        // The hub's first load has to end here; otherwise isLoading could still be true for that
        // reason when a test checks the connect flow.
        EXPECT_TRUE(waitUntil([&] { return !hub->isLoading(); }));
        return *hub;
    }

    qsizetype statusPolls() const { return backend.countOf("GET", kStatus); }

    // Stores an address together with the time it was saved, counted back from the manual clock:
    // 59 gives a stamp 3540 seconds old. The stamp is local time with milliseconds and no zone.
    void cacheAuthUrl(qint64 minutesAgo)
    {
        SharedPref::saveString(PrefKeys::linkedinAuthUrl, u"https://cached/url"_s);
        SharedPref::saveString(PrefKeys::linkedinAuthUrlTs,
                               platform::Clock::currentDateTime().toLocalTime().addSecs(-60 * minutesAgo).toString(
                                   u"yyyy-MM-ddTHH:mm:ss.zzz"_s));
    }

    // As a member it exists before SetUp runs, so the hub and the cached time stamps work with
    // this clock from the start.
    platform::ManualClock clock;
    QStringList shownUrls;
};

} // namespace

TEST_F(LinkedinConnectPollTest, CachedAddressIsReusedForUnderAnHour)
{
    // An outcome of nullopt stands for a page left without a result, so each flow ends right after
    // the page and the test can look at the address alone.
    LinkedinMainController &hub = startHub(std::nullopt);
    cacheAuthUrl(59);
    runTask(hub.handleLinkedinConnect());
    EXPECT_EQ(backend.countOf("GET", kConnect), 0);
    EXPECT_EQ(shownUrls, QStringList{u"https://cached/url"_s});

    // The clock stands still between these calls, so the age is exactly 60 minutes, the first
    // value that counts as too old.
    cacheAuthUrl(60);
    runTask(hub.handleLinkedinConnect());
    EXPECT_EQ(backend.countOf("GET", kConnect), 1);
    EXPECT_EQ(shownUrls.last(), u"https://sign.in/abc"_s);
    EXPECT_EQ(SharedPref::readString(PrefKeys::linkedinAuthUrl), u"https://sign.in/abc"_s);
    // The address signs its holder in: it is kept with the secrets.
    EXPECT_FALSE(preferences->getString(PrefKeys::linkedinAuthUrl).has_value());

    // The address was stored a moment ago and is fresh; only its time is unreadable. That alone is
    // enough to ask for a new one.
    SharedPref::saveString(PrefKeys::linkedinAuthUrlTs, u"not a time"_s);
    runTask(hub.handleLinkedinConnect());
    EXPECT_EQ(backend.countOf("GET", kConnect), 2);
    EXPECT_FALSE(hub.isLoading());
    EXPECT_TRUE(toasts->texts.isEmpty()) << "the back arrow says nothing";
}

TEST_F(LinkedinConnectPollTest, MissingAddressFailsAndKeepsTheCache)
{
    LinkedinMainController &hub = startHub(std::nullopt);
    // At two hours old the cached address may not be reused, so the flow has to ask the service,
    // whose answer then holds no address.
    cacheAuthUrl(120);
    backend.answer("GET", kConnect, Answer::json(QJsonObject{}));
    runTask(hub.handleLinkedinConnect());
    EXPECT_TRUE(shownUrls.isEmpty());
    EXPECT_EQ(SharedPref::readString(PrefKeys::linkedinAuthUrl), u"https://cached/url"_s);
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to start LinkedIn connection"_s); }));
}

TEST_F(LinkedinConnectPollTest, RegisteredAccountOpensTheWizard)
{
    platform::Router::instance()->offAllNamed(u"/home"_s);
    // An account id in the outcome leads to registration instead of polling, which the count of 0
    // status polls at the end confirms.
    LinkedinMainController &hub =
        startHub(QVariantMap{{u"success"_s, true}, {u"account_id"_s, u"uni-9"_s}});
    // The request itself succeeds and only the body says no. The stored account id must then stay
    // "old".
    backend.answer("POST", u"/api/mobile/linkedin/register/"_s, Answer::json(QJsonObject{{u"success"_s, false}}));
    SharedPref::saveString(PrefKeys::linkedinAccountId, u"old"_s);
    runTask(hub.handleLinkedinConnect());
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"account_id"), u"uni-9"_s);
    EXPECT_EQ(SharedPref::readString(PrefKeys::linkedinAccountId), u"old"_s);
    EXPECT_TRUE(
        waitUntil([&] { return toasts->texts.contains(u"LinkedIn registration failed. Please try again."_s); }));

    backend.answer("POST", u"/api/mobile/linkedin/register/"_s,
                   Answer::json(QJsonObject{{u"success"_s, true}}, 201));
    // The hub has already loaded the agents once, so the count is taken here and the check asks
    // for exactly one more load after a successful registration.
    const qsizetype loads = backend.countOf("GET", u"/ai-sdr/agents/"_s);
    runTask(hub.handleLinkedinConnect());
    EXPECT_EQ(SharedPref::readString(PrefKeys::linkedinAccountId), u"uni-9"_s);
    // Once the account is registered the sign-in address is used up and is cleared, so the next
    // connection starts with a new one.
    EXPECT_EQ(SharedPref::readString(PrefKeys::linkedinAuthUrl), QString());
    EXPECT_TRUE(hub.isConnected());
    EXPECT_EQ(backend.countOf("GET", u"/ai-sdr/agents/"_s), loads + 1);
    EXPECT_EQ(statusPolls(), 0);
}

TEST_F(LinkedinConnectPollTest, TwentyPollsThreeSecondsApartThenTimesOut)
{
    // Success without an account id means that the service has to be asked, which starts the
    // polling.
    LinkedinMainController &hub = startHub(QVariantMap{{u"success"_s, true}});
    // The task is kept instead of being run to its end, since it waits on a clock that only this
    // test moves.
    auto flow = hub.handleLinkedinConnect();
    ASSERT_TRUE(waitUntil([&] { return !shownUrls.isEmpty(); }));
    // 2999 ms must bring no poll, and the 1 ms added in the first round brings it: the first pause
    // is exactly 3000 ms and there is no poll at the start.
    clock.advance(2999);
    // A short wait in real time gives a poll sent too early the chance to reach the backend and be
    // counted.
    QTest::qWait(20);
    EXPECT_EQ(statusPolls(), 0);
    for (int attempt = 1; attempt <= 20; ++attempt) {
        clock.advance(attempt == 1 ? 1 : 3000);
        ASSERT_TRUE(waitUntil([&] { return statusPolls() == attempt; })) << "attempt " << attempt;
        // The next pause starts once the answer is in.
        ASSERT_TRUE(waitUntil([&] { return clock.pendingTimers() > 0 || !hub.isConnecting(); }));
        // The last answer may end the flow before this line is reached, so the busy state is
        // checked only for the first 19 attempts.
        if (attempt < 20)
            EXPECT_TRUE(hub.isLoading()) << "busy until the flow ends";
    }
    ASSERT_TRUE(waitUntil([&] { return !hub.isConnecting(); }));
    runTask(std::move(flow));
    EXPECT_EQ(statusPolls(), 20);
    EXPECT_FALSE(hub.isLoading());
    EXPECT_TRUE(toasts->texts.contains(u"LinkedIn connection timed out. Please try again."_s));
}

TEST_F(LinkedinConnectPollTest, ConnectedByPollStoresTheAccount)
{
    // An empty account id is treated like a missing one: the flow polls and does not register.
    LinkedinMainController &hub = startHub(QVariantMap{{u"success"_s, true}, {u"account_id"_s, u""_s}});
    // A failed poll costs one attempt but does not end the flow; the second answer then brings the
    // account.
    backend.answerSequence("GET", kStatus,
                           {Answer::detail(500, u"x"_s),
                            Answer::json(QJsonObject{{u"connected"_s, true}, {u"account_id"_s, u"uni-3"_s}})});
    auto flow = hub.handleLinkedinConnect();
    ASSERT_TRUE(waitUntil([&] { return !shownUrls.isEmpty(); }));
    clock.advance(3000);
    // The timer for the next pause must be set before the clock moves again, or the 3 seconds
    // would pass unnoticed.
    ASSERT_TRUE(waitUntil([&] { return statusPolls() == 1 && clock.pendingTimers() > 0; }));
    clock.advance(3000);
    ASSERT_TRUE(waitUntil([&] { return !hub.isConnecting(); }));
    runTask(std::move(flow));
    EXPECT_EQ(SharedPref::readString(PrefKeys::linkedinAccountId), u"uni-3"_s);
    EXPECT_TRUE(hub.isConnected());
    EXPECT_TRUE(toasts->texts.contains(u"LinkedIn Connected Successfully"_s));
}

TEST_F(LinkedinConnectPollTest, ClosingAfterFourTicksStopsEverything)
{
    LinkedinMainController &hub = startHub(QVariantMap{{u"success"_s, true}});
    auto flow = hub.handleLinkedinConnect();
    ASSERT_TRUE(waitUntil([&] { return !shownUrls.isEmpty(); }));
    // A second start while the flow runs is ignored.
    runTask(hub.handleLinkedinConnect());
    EXPECT_EQ(shownUrls.size(), 1);
    for (int attempt = 1; attempt <= 4; ++attempt) {
        clock.advance(3000);
        ASSERT_TRUE(waitUntil([&] { return statusPolls() == attempt && clock.pendingTimers() > 0; }));
    }
    // This destroys the hub in the middle of a pause, so the checks below use only the backend and
    // the toasts and no longer touch the reference.
    platform::Locator::instance().remove<LinkedinMainController>();
    // Two minutes would hold 40 more pauses of 3 s, well past the limit of 20 polls, so a flow
    // still alive would either poll again or report a timeout.
    clock.advance(120000);
    QTest::qWait(50);
    EXPECT_EQ(statusPolls(), 4);
    EXPECT_FALSE(toasts->texts.contains(u"LinkedIn connection timed out. Please try again."_s));
}

TEST(LinkedinConnectOutcome, OnlyTheAiServiceEndsTheSignIn)
{
    const QUrl ai(u"https://ai.example.com"_s);
    struct Case {
        const char *address;
        // No outcome means that the page does not end the sign-in and browsing goes on; that
        // differs from an outcome with success set to false.
        std::optional<QVariantMap> outcome;
    };
    // Scheme, host and port must all match the service. Letter case in the host does not matter,
    // and :443 equals no port under https, while http or :8443 is another place. A successful
    // "done" page always yields an account id, empty if the address has none; the linkedin_success
    // form yields no such key.
    const QList<Case> cases{
        {"https://ai.example.com/mobile/linkedin/done/?status=success&account_id=A1",
         QVariantMap{{u"success"_s, true}, {u"account_id"_s, u"A1"_s}}},
        {"https://AI.example.com:443/mobile/linkedin/done/?status=success",
         QVariantMap{{u"success"_s, true}, {u"account_id"_s, u""_s}}},
        {"https://ai.example.com/mobile/linkedin/done/?status=cancelled", QVariantMap{{u"success"_s, false}}},
        {"https://ai.example.com/x?linkedin_success=true", QVariantMap{{u"success"_s, true}}},
        {"https://ai.example.com/x?linkedin_error=true", QVariantMap{{u"success"_s, false}}},
        {"https://www.linkedin.com/login", std::nullopt},
        {"https://evil.example/mobile/linkedin/done/?status=success&account_id=X", std::nullopt},
        {"http://ai.example.com/mobile/linkedin/done/?status=success", std::nullopt},
        {"https://ai.example.com:8443/mobile/linkedin/done/?status=success", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(linkedinConnectOutcome(QUrl(QString::fromUtf8(c.address)), ai), c.outcome);
    }
}

namespace {

// A web view that hands its load callbacks to the test.
class ScriptedWebView final : public platform::WebView
{
public:
    explicit ScriptedWebView(QWidget *parent) : m_widget(new QWidget(parent)) {}
    // The parent may have deleted the widget already. The QPointer is null then, and deleting null
    // does nothing.
    ~ScriptedWebView() override { delete m_widget; }
    QWidget *widget() const override { return m_widget; }
    void load(const QUrl &) override {}
    void reload() override {}
    QUrl url() const override { return {}; }
    QCoro::Task<QVariant> runJavaScript(QString) override { co_return QVariant(); }

private:
    QPointer<QWidget> m_widget;
};

class ScriptedWebPlugin final : public platform::WebViewPlugin
{
public:
    // Filled when the page creates its view and empty before that, so the test may call these only
    // once the page exists.
    platform::WebViewCallbacks callbacks;
    std::unique_ptr<platform::WebView> createWebView(const QUrl &, const platform::WebViewSettings &,
                                                     platform::WebViewCallbacks given, QWidget *parent) override
    {
        callbacks = std::move(given);
        return std::make_unique<ScriptedWebView>(parent);
    }
};

} // namespace

TEST(LinkedinConnectPage, RoundSpinnerCoversTheViewWhileAPageLoads)
{
    platform::PluginRegistry registry;
    auto web = std::make_shared<ScriptedWebPlugin>();
    registry.registerPlugin<platform::WebViewPlugin>(web);
    platform::PluginRegistry *previous = platform::PluginRegistry::instance();
    // The page gets its web view through the current registry, so this must come before the page
    // is built. The previous registry is put back at the end because this one is local to the
    // test.
    platform::PluginRegistry::setInstance(&registry);

    LinkedinConnectPage page(u"https://sign.in/abc"_s);
    page.resize(1280, 720);
    page.show();
    auto *spinner = page.findChild<LoadingSpinner *>(u"connectSpinner"_s);
    ASSERT_NE(spinner, nullptr);
    // The spinner shows before any callback has come, so the view is covered from the very start.
    EXPECT_TRUE(page.isSpinnerShown());
    web->callbacks.loadFinished(QUrl(u"https://www.linkedin.com/login"_s));
    EXPECT_FALSE(page.isSpinnerShown());
    // A later page load brings the spinner back; it is not just for the first one.
    web->callbacks.loadStarted(QUrl(u"https://www.linkedin.com/checkpoint"_s));
    EXPECT_TRUE(page.isSpinnerShown());
    saveShot(page, u"linkedin"_s, u"connect_page_loading"_s);

    platform::PluginRegistry::setInstance(previous);
}
