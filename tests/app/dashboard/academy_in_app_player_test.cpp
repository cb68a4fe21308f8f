// The desktop academy's embedded player: the address its web view first
// asks, the settings it is made with, switching video in place, the spinner
// without an id, and the position read before going full-window.

#include "tests/app/dashboard/academy_fakes.h"

#include "app/dashboard/academy/academy_in_app_player.h"
#include "app/dashboard/academy/academy_local_server.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/web_view_plugin.h"

#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

AcademyVideo playerVideo(const QString &id)
{
    // Built through the JSON reader, so the id passes the same handling as one from the backend.
    return AcademyVideo::fromJson(QJsonObject{{u"title"_s, u"T"_s}, {u"video_id"_s, id}});
}

// Puts a registry of its own, holding the fake web view, in the place of the process-wide one
// while a test runs.
class AcademyPlayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry.registerPlugin<platform::WebViewPlugin>(web);
        // The registry is a member and dies with the fixture, so the former one has to be put back
        // or the global pointer would dangle.
        previous = platform::PluginRegistry::instance();
        platform::PluginRegistry::setInstance(&registry);
    }
    void TearDown() override { platform::PluginRegistry::setInstance(previous); }

    platform::PluginRegistry registry;
    platform::PluginRegistry *previous = nullptr;
    // Shared with the registry, which lets a test read the log while the player uses the plug-in.
    std::shared_ptr<FakePlayerWebPlugin> web = std::make_shared<FakePlayerWebPlugin>();
};

} // namespace

TEST_F(AcademyPlayerTest, LoadsThePlayerPageAndSwitchesInPlace)
{
    AcademyInAppPlayer player(playerVideo(u"dQw4w9WgXcQ"_s), 0);
    // Read after the player is built, since the port is not known beforehand: the server may have
    // had to take another than the one it prefers.
    const quint16 port = AcademyLocalServer::instance().port();
    ASSERT_NE(port, 0);
    ASSERT_EQ(web->log.created.size(), 1);
    EXPECT_EQ(web->log.created.first().toString(),
              u"http://127.0.0.1:%1/assets/files/yt_player.html?v=dQw4w9WgXcQ"_s.arg(port));
    EXPECT_EQ(web->log.userAgents.first(), QString::fromUtf16(AcademyInAppPlayer::kUserAgent));
    EXPECT_FALSE(web->log.gestureNeeded.first()) << "plays without a tap";

    player.setVideo(playerVideo(u"aaaaaaaaaaa"_s));
    player.setVideo(playerVideo(u"aaaaaaaaaaa"_s));
    // Two calls but one script: the first switches the page in place, and the second finds that
    // video already set.
    EXPECT_EQ(web->log.scripts, (QStringList{u"load('aaaaaaaaaaa');"_s})) << "the same video sends nothing";
    EXPECT_EQ(web->log.created.size(), 1) << "no second view";

    player.pause();
    player.play();
    // The position comes as text here; the player must turn it into the number 42.9.
    web->log.time = u"42.9"_s;
    QTest::qWait(1);
    double seconds = -1;
    // The lambda takes references as parameters instead of capturing, because captures would die
    // with the temporary lambda if the coroutine were suspended. The result is read right after
    // this statement, so the whole chain has to finish in place, which it can because the fake
    // answers without waiting.
    [](AcademyInAppPlayer &p, double &out) -> QCoro::Task<void> {
        auto asking = p.currentTimeSeconds();
        out = co_await asking;
    }(player, seconds);
    EXPECT_DOUBLE_EQ(seconds, 42.9);
    // The first script is the load from above, so the comparison starts behind it.
    EXPECT_EQ(web->log.scripts.mid(1), (QStringList{u"pauseVideo();"_s, u"playVideo();"_s, u"getTime();"_s}));

    AcademyInAppPlayer fullWindow(playerVideo(u"aaaaaaaaaaa"_s), seconds);
    // The address carries whole seconds, so 42.9 becomes start=42.
    EXPECT_EQ(web->log.created.last().query(), u"v=aaaaaaaaaaa&start=42"_s);
}

TEST_F(AcademyPlayerTest, WaitsWithoutAUsableId)
{
    // No video at all and a video whose link holds no id must behave alike: no view is made and
    // nothing is asked of the plug-in.
    AcademyInAppPlayer none(std::nullopt, 0);
    AcademyInAppPlayer broken(AcademyVideo::fromJson(QJsonObject{{u"url"_s, u"https://example.com/x"_s}}), 0);
    EXPECT_FALSE(none.showsView());
    EXPECT_FALSE(broken.showsView());
    EXPECT_TRUE(web->log.created.isEmpty());
    none.play(); // nothing to drive yet
    // The command is dropped.
    EXPECT_TRUE(web->log.scripts.isEmpty());
    // The view is made as soon as a video with a usable id arrives, in the same player object.
    none.setVideo(playerVideo(u"dQw4w9WgXcQ"_s));
    EXPECT_TRUE(none.showsView());
}
