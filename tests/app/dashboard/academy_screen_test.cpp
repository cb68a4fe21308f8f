// The small-screen academy: the failure text in place of the body, the empty
// text, the playlist with its selected row, stills and durations, and a tap
// playing that video.

#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "tests/app/dashboard/academy_fakes.h"

#include "app/dashboard/academy/academy_screen.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Runs the small academy screen against a loopback backend and reads back its state, rows and
// labels. SetUp prepares an answer with two videos, a test registers a player plugin or leaves it
// out, and then open() builds the screen and waits for its first load to end. Later steps change
// the backend's answer and fetch through AcademyController, so the screen that is already open has
// to follow the controller.
const QString kSmallAcademy = u"/academy_videos/"_s;

class AcademySmallTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        academy_links::setThumbnailServer(u"none:"_s); // no fetches leave the machine
        backend.answer("GET", kSmallAcademy,
                       Answer::json(QJsonArray{
                           QJsonObject{{u"id"_s, 1}, {u"title"_s, u"Welcome"_s}, {u"video_id"_s, u"dQw4w9WgXcQ"_s},
                                       {u"duration"_s, u"4:12"_s}, {u"thumbnail"_s, backend.url(u"/still.jpg"_s)}},
                           QJsonObject{{u"id"_s, 2}, {u"title"_s, u"Pipelines"_s}, {u"video_id"_s, u"aaaaaaaaaaa"_s},
                                       {u"thumbnail"_s, u"file:///etc/passwd"_s}}}));
    }

    void TearDown() override
    {
        // The screen goes before the Locator is reset. A test that never called open() leaves the
        // QPointer null, and deleting null does nothing.
        delete screen;
        platform::Locator::instance().reset();
        // SetUp's replacement is not held by the fixture, so the default server has to be put back
        // here for the tests that follow.
        academy_links::setThumbnailServer(QString::fromUtf16(academy_links::kThumbnailServer));
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    AcademyScreen *open()
    {
        screen = new AcademyScreen;
        screen->resize(400, 800);
        screen->show();
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value. A
        // screen still loading is returned all the same, so callers check state() themselves.
        EXPECT_TRUE(waitUntil([&] { return screen->state() != u"loading"_s; }));
        return screen;
    }

    bool shows(const QString &text) const
    {
        for (QLabel *label : screen->findChildren<QLabel *>())
            if (label->isVisibleTo(screen) && label->text() == text)
                return true;
        return false;
    }

    QPointer<AcademyScreen> screen;
};

} // namespace

TEST_F(AcademySmallTest, WithoutAPlayerTheReasonTakesTheBody)
{
    open();
    EXPECT_EQ(screen->state(), u"error"_s);
    EXPECT_TRUE(screen->rows().isEmpty()) << "only the error text, though videos came";
    EXPECT_TRUE(shows(AcademyController::findOrPut().errorText()));

    backend.answer("GET", kSmallAcademy, Answer::json(QJsonArray()));
    // Still no player is registered, yet an empty list gives the empty text and not the error.
    runTask(AcademyController::findOrPut().fetchVideos());
    EXPECT_EQ(screen->state(), u"empty"_s);
    EXPECT_TRUE(shows(u"No academy videos"_s));
}

TEST_F(AcademySmallTest, PlaylistPlaysTheTappedVideo)
{
    auto plugin = std::make_shared<FakeAcademyPlayerPlugin>();
    registry.registerPlugin<AcademyPlayerPlugin>(plugin);
    open();
    ASSERT_EQ(screen->state(), u"playlist"_s);
    QCoreApplication::processEvents();
    saveShot(*screen, u"f32a"_s, u"academy_small"_s);
    QList<QWidget *> rows = screen->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->findChildren<QLabel *>(u"duration"_s).size(), 1);
    EXPECT_TRUE(rows[1]->findChildren<QLabel *>(u"duration"_s).isEmpty()) << "no duration: the title only";

    const auto &videos = AcademyController::findOrPut().videos;
    EXPECT_EQ(AcademyScreen::stillUrl(videos.at(0)), backend.url(u"/still.jpg"_s));
    // The second thumbnail is a file address, so the still is built from SetUp's server and the
    // video id: "none:" + "/vi/aaaaaaaaaaa/mqdefault.jpg".
    EXPECT_EQ(AcademyScreen::stillUrl(videos.at(1)), u"none:/vi/aaaaaaaaaaa/mqdefault.jpg"_s) << "only web stills load";

    QTest::mouseClick(rows[1], Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return AcademyController::findOrPut().selectedVideo()->title == u"Pipelines"_s; }));
    // Opening created the player with the first video. The tap loads into that same player, so a
    // second "create" here would mean it had been rebuilt.
    EXPECT_EQ(plugin->log, (QStringList{u"create dQw4w9WgXcQ"_s, u"load aaaaaaaaaaa"_s}));

    // A refetch that brings more videos keeps the reader's place in the playlist.
    const auto answer = [&](int count) {
        QJsonArray more;
        for (int id = 1; id <= count; ++id)
            more.append(QJsonObject{{u"id"_s, id}, {u"title"_s, u"Video %1"_s.arg(id)}, {u"video_id"_s, u"aaaaaaaaaaa"_s}});
        backend.answer("GET", kSmallAcademy, Answer::json(more));
        runTask(AcademyController::findOrPut().fetchVideos());
    };
    answer(10);
    // The reload grows the list from 10 videos to 11 while the screen stays open.
    EXPECT_TRUE(keepsPlace({.page = screen, .reload = [&] { answer(11); }}));
}
