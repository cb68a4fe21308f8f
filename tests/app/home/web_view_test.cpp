// The "/web-view" page: which addresses it opens, hands on or refuses, and
// what the page shows.
#include "app/core/app_pages.h"
#include "app/core/svg_gen_image.h"
#include "app/home/controller/register_home_controller.h"
#include "app/home/web_view/web_view_address.h"
#include "app/home/web_view/web_view_screen.h"

#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/url_launching_plugin.h"
#include "platform/plugins/web_view_plugin.h"
#include "platform/router/router.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks how addresses are sorted into in-app, external and refused, and what the page does with
// each sort once the router opens it. Two fake plugins stand behind the page. The web view fake
// keeps its callbacks and the addresses it was given, so a test plays the engine's part by calling
// loadStarted or loadFinished itself; the launcher fake records what was handed on. The fixture
// wires both into a registry and a router over a stacked widget.
class FakeWebView final : public platform::WebView
{
public:
    FakeWebView(QUrl initial, platform::WebViewCallbacks callbacks, QWidget *parent)
        : callbacks(std::move(callbacks))
        , m_widget(new QLabel(u"web content"_s, parent))
    {
        // The initial address counts as a load, so loads has an entry from the start and url() has
        // something to answer.
        loads.append(initial);
    }
    // The label also belongs to its parent. If the parent deleted it first, the QPointer is null
    // and this delete does nothing.
    ~FakeWebView() override { delete m_widget.data(); }

    QWidget *widget() const override { return m_widget; }
    void load(const QUrl &url) override { loads.append(url); }
    void reload() override {}
    QUrl url() const override { return loads.value(loads.size() - 1); }
    QCoro::Task<QVariant> runJavaScript(QString) override { co_return QVariant(); }

    platform::WebViewCallbacks callbacks;
    QList<QUrl> loads;

private:
    QPointer<QWidget> m_widget;
};

class FakeWebViewPlugin final : public platform::WebViewPlugin
{
public:
    std::unique_ptr<platform::WebView> createWebView(const QUrl &initialUrl, const platform::WebViewSettings &,
                                                     platform::WebViewCallbacks callbacks, QWidget *parent) override
    {
        auto view = std::make_unique<FakeWebView>(initialUrl, std::move(callbacks), parent);
        // Borrowed: the caller owns the view, so the pointer holds only while the page keeps it.
        // While it is null, no view was ever asked for.
        last = view.get();
        return view;
    }
    FakeWebView *last = nullptr;
};

class RecordingLauncher final : public platform::UrlLaunchingPlugin
{
public:
    QStringList launched;
    QCoro::Task<bool> canLaunch(QUrl) override { co_return true; }
    QCoro::Task<bool> launch(QUrl url, platform::LaunchMode) override
    {
        launched.append(url.toString());
        co_return true;
    }
};

} // namespace

TEST(WebViewAddressTest, OnlyHttpsAndTheLocalPlayerOpenInTheApp)
{
    struct Case
    {
        const char *url;
        WebViewTarget target;
    };
    const Case cases[] = {
        {"https://rivevad.example/terms", WebViewTarget::InApp},
        {"HTTPS://rivevad.example/privacy?x=1", WebViewTarget::InApp},
        {"http://127.0.0.1:8253/player/index.html", WebViewTarget::InApp},
        {"http://localhost:8253/player", WebViewTarget::External},
        {"http://rivevad.example/terms", WebViewTarget::External},
        {"http://127.0.0.1.evil.example/", WebViewTarget::External},
        {"mailto:help@rivevad.example", WebViewTarget::External},
        {"tel:+15555550100", WebViewTarget::External},
        {"mailto:", WebViewTarget::Refused},
        {"file:///etc/passwd", WebViewTarget::Refused},
        {"javascript:alert(1)", WebViewTarget::Refused},
        {"data:text/html,<b>hi</b>", WebViewTarget::Refused},
        {"ftp://rivevad.example/file", WebViewTarget::Refused},
        {"https://", WebViewTarget::Refused},
        {"rivevad.example/terms", WebViewTarget::Refused},
        {"", WebViewTarget::Refused},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WebViewAddress::classify(QUrl(QString::fromLatin1(c.url))), c.target) << c.url;
}

class WebViewScreenTest : public ::testing::Test
{
protected:
    // The order matters: the registry is filled before it becomes the global one, and the home
    // pages are registered before routeDefinitions() collects them for the router.
    void SetUp() override
    {
        SvgGenImage::setAssetRoot(QStringLiteral(RIVEVAD_SOURCE_DIR));
        registry.registerPlugin<platform::WebViewPlugin>(engine);
        registry.registerPlugin<platform::UrlLaunchingPlugin>(launcher);
        platform::PluginRegistry::setInstance(&registry);
        AppPages::clearPages();
        registerHomeControllerFeature();
        // The lambda reads router when it is called, not when it is made. Until make_unique has
        // returned the pointer is null, and the route gets an empty map.
        router = std::make_unique<platform::Router>(
            AppPages::routeDefinitions([this] { return router ? router->parameters() : QMap<QString, QString>(); }),
            &pages);
        // With no transition time, open() can read the current widget straight after toNamed().
        router->setTransitionDuration(0);
        platform::Router::setInstance(router.get());
    }
    void TearDown() override
    {
        // The global pointer goes first, so nothing can look up a router that is being destroyed.
        platform::Router::setInstance(nullptr);
        router.reset();
        AppPages::clearPages();
        platform::PluginRegistry::setInstance(nullptr);
    }

    // Gives null when the page on top is of another type, so callers assert on the result before
    // using it.
    WebViewScreen *open(const QString &location)
    {
        EXPECT_TRUE(router->toNamed(location));
        return qobject_cast<WebViewScreen *>(pages.currentWidget());
    }

    platform::PluginRegistry registry;
    std::shared_ptr<FakeWebViewPlugin> engine = std::make_shared<FakeWebViewPlugin>();
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    // Declared before the router that points to it: members are destroyed in reverse order, so the
    // stack outlives the router.
    QStackedWidget pages;
    std::unique_ptr<platform::Router> router;
};

TEST_F(WebViewScreenTest, ShowsTheDecodedTitleAndLoadsTheAddress)
{
    // The title holds an escaped ampersand. The query must be split before it is decoded, or the
    // title would end at "Terms ".
    WebViewScreen *screen = open(u"/web-view?title=Terms%20%26%20Conditions&url=https%3A%2F%2Frivevad.example%2Fterms"_s);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->titleLabel()->text(), u"Terms & Conditions"_s);
    ASSERT_NE(engine->last, nullptr);
    EXPECT_EQ(engine->last->loads, QList<QUrl>{QUrl(u"https://rivevad.example/terms"_s)});
    EXPECT_TRUE(screen->messageText().isEmpty());
    EXPECT_TRUE(screen->isLoading());
    engine->last->callbacks.loadFinished(QUrl(u"https://rivevad.example/terms"_s));
    EXPECT_FALSE(screen->isLoading());

    // A link inside the page to somewhere else leaves the page where it was.
    engine->last->callbacks.loadStarted(QUrl(u"file:///etc/passwd"_s));
    TestClock::flush();
    // Holds whether the page stayed still or loaded its own address again; a last load of any
    // other address fails.
    EXPECT_EQ(engine->last->loads.last(), QUrl(u"https://rivevad.example/terms"_s));
    engine->last->callbacks.loadStarted(QUrl(u"http://tracker.example/x"_s));
    EXPECT_TRUE(waitUntil([&] { return launcher->launched.contains(u"http://tracker.example/x"_s); }));

    // Back pops the page.
    WebViewScreen *second = open(u"/web-view?title=Privacy&url=https%3A%2F%2Frivevad.example%2Fprivacy"_s);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->titleLabel()->text(), u"Privacy"_s);
    second->backButton()->click();
    // Compared by pointer: the first screen was kept beneath the second and not built anew.
    EXPECT_TRUE(waitUntil([&] { return pages.currentWidget() == screen; }));
}

TEST_F(WebViewScreenTest, OtherAddressesAreHandedOnOrRefused)
{
    WebViewScreen *external = open(u"/web-view?title=Help&url=http%3A%2F%2Fhelp.example%2F"_s);
    ASSERT_NE(external, nullptr);
    EXPECT_EQ(external->messageText(), u"This address opens outside Rivevad."_s);
    EXPECT_TRUE(waitUntil([&] { return !launcher->launched.isEmpty(); }));
    EXPECT_TRUE(launcher->launched.first().startsWith(u"http://help.example"_s));
    EXPECT_EQ(engine->last, nullptr);

    WebViewScreen *refused = open(u"/web-view?title=x&url=javascript%3Aalert(1)"_s);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->messageText(), u"This address can't be opened in Rivevad."_s);
    EXPECT_FALSE(refused->isLoading());
    EXPECT_EQ(engine->last, nullptr);
    // The one entry is the help address from above, so the refused address reached neither the
    // launcher nor the engine.
    EXPECT_EQ(launcher->launched.size(), 1);
}

TEST_F(WebViewScreenTest, WithoutAWebViewThePageSaysSo)
{
    // A null plugin takes the place of the fake engine. The address is one that would open in the
    // app, so the message comes from the lack of a web view alone.
    registry.registerPlugin<platform::WebViewPlugin>(nullptr);
    WebViewScreen screen(u"https://rivevad.example/terms"_s, u"Terms"_s);
    EXPECT_EQ(screen.messageText(), u"Web pages can't be shown on this device."_s);
}
