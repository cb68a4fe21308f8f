// The academy's data: ids from pasted links and stored records, the list
// reader's many shapes, the record reader's fallbacks, and AcademyController's
// fetch (a refusal keeps the list), player, selection and guarded add.

#include "tests/app/core/data_layer_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/dashboard/academy/academy_controller.h"
#include "tests/app/dashboard/academy_fakes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

const QString kAcademyPath = u"/academy_videos/"_s;

QJsonArray academyCatalogue()
{
    // The two records differ on purpose: the second has its title under "name" and its id only
    // inside a link, so tests that use both also cover those fallbacks.
    return QJsonArray{QJsonObject{{u"id"_s, 1}, {u"title"_s, u"Welcome"_s}, {u"video_id"_s, u"dQw4w9WgXcQ"_s}},
                      QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Pipelines"_s},
                                  {u"youtube_url"_s, u"https://www.youtube.com/watch?v=aaaaaaaaaaa&t=3"_s}}};
}

class AcademyTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        // The controller fetches by itself once it is made, so the answer has to be in place
        // before started() is called.
        backend.answer("GET", kAcademyPath, Answer::json(academyCatalogue()));
    }

    void TearDown() override
    {
        // The controller goes while the backend and registry of the base fixture still stand. The
        // short wait then turns the event loop, so that work queued by its end runs before they
        // are torn down.
        platform::Locator::instance().reset();
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    AcademyController &started()
    {
        // Returns once the controller's own first fetch has ended, so tests begin with a filled
        // list and may then change the backend's answer without disturbing that fetch.
        AcademyController &c = AcademyController::findOrPut();
        EXPECT_TRUE(waitUntil([&] { return !c.isLoading(); }));
        return c;
    }
};

} // namespace

TEST(AcademyIds, FromPastedLinks)
{
    // In a youtu.be link the path wins over the v parameter. Plain text gives its first eleven
    // characters, so "abcdefghijklmnop" becomes "abcdefghijk", while text with no run of eleven id
    // characters gives an empty id.
    const QList<std::pair<QString, QString>> cases{
        {u"  dQw4w9WgXcQ  "_s, u"dQw4w9WgXcQ"_s},
        {u"https://www.youtube.com/watch?v=dQw4w9WgXcQ&list=PL1&t=42s"_s, u"dQw4w9WgXcQ"_s},
        {u"https://youtu.be/AAAAAAAAAAA?v=BBBBBBBBBBB"_s, u"AAAAAAAAAAA"_s},
        {u"https://www.youtube.com/embed/CCCCCCCCCCC?rel=0"_s, u"CCCCCCCCCCC"_s},
        {u"https://youtube.com/shorts/DDDDDDDDDDD?feature=share"_s, u"DDDDDDDDDDD"_s},
        {u"abcdefghijklmnop"_s, u"abcdefghijk"_s},
        {u"youtuXbe/EEEEEEEEEEE?v=FFFFFFFFFFF"_s, u"FFFFFFFFFFF"_s}, // the domain's dot is literal
        {u"   "_s, QString()},
        {u"too short"_s, QString()},
    };
    for (const auto &[input, id] : cases)
        EXPECT_EQ(AcademyController::extractYouTubeId(input), id) << input.toStdString();
}

TEST(AcademyIds, OfStoredRecords)
{
    struct Case {
        QJsonObject json;
        QString id;
    };
    // Stored records follow other rules than pasted links. A videoId that is too long is cut to
    // its first eleven characters, but a url gives the eleven at its end: "abcdefghijklmnop"
    // becomes "fghijklmnop". That is why the shorts link gives an id when it ends with it and none
    // when a query follows.
    const QList<Case> cases{
        {{{u"video_id"_s, u" dQw4w9WgXcQ "_s}}, u"dQw4w9WgXcQ"_s},
        {{{u"videoId"_s, u"xx-FFFFFFFFFFF-"_s}}, u"xx-FFFFFFFF"_s},
        {{{u"url"_s, u"https://youtu.be/AAAAAAAAAAA?v=BBBBBBBBBBB"_s}}, u"AAAAAAAAAAA"_s},
        {{{u"youtube_url"_s, u"abcdefghijklmnop"_s}}, u"fghijklmnop"_s},
        {{{u"url"_s, u"https://youtube.com/shorts/DDDDDDDDDDD?feature=share"_s}}, QString()},
        {{{u"url"_s, u"https://youtube.com/shorts/DDDDDDDDDDD"_s}}, u"DDDDDDDDDDD"_s},
        {{{u"url"_s, u"short"_s}}, QString()},
        {{}, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AcademyVideo::fromJson(c.json).idOrFromUrl(), c.id) << QJsonDocument(c.json).toJson().toStdString();
    // Without an id the address keeps its shape with an empty segment, hence the double slash.
    EXPECT_EQ(AcademyVideo::fromJson({}).thumbUrl(), u"https://img.youtube.com/vi//mqdefault.jpg"_s);
    EXPECT_EQ(AcademyVideo::fromJson({{u"video_id"_s, u"dQw4w9WgXcQ"_s}}).thumbUrl(),
              u"https://img.youtube.com/vi/dQw4w9WgXcQ/mqdefault.jpg"_s);
}

TEST(AcademyReaders, RecordsAndLists)
{
    // An empty title falls through to name, and an empty name to the word "Video". The id may
    // arrive as text: "12" is read as 12, while "12.5" further down gives no id at all.
    const AcademyVideo bare = AcademyVideo::fromJson(
        {{u"id"_s, u"12"_s}, {u"title"_s, u""_s}, {u"name"_s, u""_s}, {u"thumbnail"_s, u""_s},
         {u"thumbnail_url"_s, u"https://x/t.jpg"_s}, {u"videoDuration"_s, u"4:05"_s}, {u"description"_s, QJsonValue()}});
    EXPECT_EQ(bare.id, 12);
    EXPECT_EQ(bare.title, u"Video"_s);
    EXPECT_EQ(bare.thumbnail, QString()) << "an empty thumbnail is kept; the other key is not read";
    EXPECT_EQ(bare.duration, u"4:05"_s);
    EXPECT_FALSE(bare.description.has_value());
    EXPECT_FALSE(AcademyVideo::fromJson({{u"id"_s, u"12.5"_s}}).id.has_value());
    EXPECT_EQ(AcademyVideo::fromJson({{u"thumbnail_url"_s, u"https://x/t.jpg"_s}}).thumbnail, u"https://x/t.jpg"_s);
    EXPECT_EQ(AcademyVideo::fromJson({{u"name"_s, u"Named"_s}, {u"url"_s, u"u"_s}}).title, u"Named"_s);

    // The count is of videos kept, not of entries sent. In the first body the null "results" is
    // passed over for "data", whose entry 3 is dropped for not being an object, which leaves 2.
    // QJsonObject sorts its keys, so picking the first array from one would meet "alpha" before
    // "zeta" and give 1 instead of 2.
    const QList<std::pair<QByteArray, qsizetype>> bodies{
        {R"({"results":null,"data":[{"title":"a"},{"title":"b"},3]})", 2},
        {R"({"count":2,"videos":[{"title":"a"}]})", 1},
        {R"({"zeta":[{},{}],"alpha":[{}]})", 2}, // the first array as written
        {R"({"results":{"x":1},"more":[{}]})", 1},
        {R"([])", 0},
        {R"([{"title":"a"},"b",null])", 1},
        {R"({"detail":"Not allowed"})", 0},
        {R"("text")", 0},
        {R"(5)", 0},
    };
    for (const auto &[body, count] : bodies)
        EXPECT_EQ(AcademyVideosResponse::parse(body).videos.size(), count) << body.toStdString();
    // Text that is not JSON throws, whereas valid JSON of an unexpected shape gives an empty list.
    // The controller's tests below rely on that difference.
    EXPECT_THROW(AcademyVideosResponse::parse("{not json"), std::runtime_error);
}

TEST_F(AcademyTest, FetchSelectsTheFirstAndKeepsTheListOnARefusal)
{
    AcademyController &c = started();
    ASSERT_EQ(c.videos.size(), 2);
    EXPECT_EQ(c.selectedVideo()->title, u"Welcome"_s);
    EXPECT_EQ(c.playerController(), nullptr);
    EXPECT_FALSE(c.errorText().isEmpty()) << "no player on this host: the failure is told";

    backend.answer("GET", kAcademyPath, Answer::detail(500, u"boom"_s));
    runTask(c.fetchVideos());
    EXPECT_EQ(c.videos.size(), 2) << "a refusal keeps the catalogue";
    EXPECT_EQ(c.errorText(), u"Failed to load videos (500)"_s);
    EXPECT_FALSE(c.isLoading());

    // A page of HTML cannot be read as a catalogue, so it counts as a failure and the two videos
    // stay.
    backend.answer("GET", kAcademyPath, Answer::raw("<html>", "text/html"));
    runTask(c.fetchVideos());
    EXPECT_EQ(c.videos.size(), 2);
    EXPECT_FALSE(c.errorText().isEmpty());

    // This body is readable but holds no array, so it is taken as an empty catalogue: the list is
    // replaced and the earlier error cleared.
    backend.answer("GET", kAcademyPath, Answer::json(QJsonObject{{u"detail"_s, u"nothing"_s}}));
    runTask(c.fetchVideos());
    EXPECT_TRUE(c.videos.isEmpty());
    EXPECT_TRUE(c.errorText().isEmpty());
}

TEST_F(AcademyTest, PlayerIsMadeOnceAndLoadsTheChosenVideo)
{
    auto plugin = std::make_shared<FakeAcademyPlayerPlugin>();
    // Registered before the controller exists, because the player is made during its first fetch;
    // without the plug-in that fetch ends with an error, as the test above shows.
    registry.registerPlugin<AcademyPlayerPlugin>(plugin);
    AcademyController &c = started();
    EXPECT_TRUE(c.errorText().isEmpty());
    ASSERT_NE(c.playerController(), nullptr);
    c.select(c.videos.at(1));
    EXPECT_EQ(c.selectedVideo()->title, u"Pipelines"_s);
    runTask(c.fetchVideos());
    // Two entries cover the whole run: the first fetch makes the player with the first video, the
    // choice loads the second into it, and the refetch adds no entry.
    EXPECT_EQ(plugin->log, (QStringList{u"create dQw4w9WgXcQ"_s, u"load aaaaaaaaaaa"_s}));
    EXPECT_EQ(c.selectedVideo()->title, u"Welcome"_s) << "every fetch selects the first again";
    // Removing the controller ends its player, which writes "close". The log can still be read
    // because the test shares ownership of the plug-in that holds it.
    platform::Locator::instance().remove<AcademyController>();
    EXPECT_EQ(plugin->log.last(), u"close"_s);
}

TEST_F(AcademyTest, AddIsGuardedAndReportsRefusals)
{
    AcademyController &c = started();
    backend.answer("POST", kAcademyPath, Answer::json(QJsonObject{{u"id"_s, 3}}, 201));
    // QCoro tasks start running when called, so this add is already under way when the second one
    // is asked for. The second is run to its end first, to see it refused while the first still
    // waits for its answer.
    auto first = c.createVideo(u" Intro "_s, u" About us "_s, u"dQw4w9WgXcQ"_s, QString(), true);
    auto second = c.createVideo(u"Again"_s, QString(), u"dQw4w9WgXcQ"_s, QString(), false);
    EXPECT_FALSE(runTask(std::move(second))) << "an add while one runs";
    EXPECT_TRUE(runTask(std::move(first)));
    const auto posts = backend.requestsTo("POST", kAcademyPath);
    // The refused add never reached the backend.
    ASSERT_EQ(posts.size(), 1);
    // Compared as bytes, so the order of the keys counts as well. The id goes out under both
    // names, title and description are trimmed, and a duration not given is sent as empty text.
    EXPECT_EQ(posts.first().body,
              R"({"video_id":"dQw4w9WgXcQ","videoId":"dQw4w9WgXcQ","title":"Intro","description":"About us","duration":"","is_featured":true})");
    EXPECT_FALSE(c.isSaving());

    backend.answer("POST", kAcademyPath, Answer::detail(400, u"bad"_s));
    EXPECT_FALSE(runTask(c.createVideo(u"T"_s, QString(), u"dQw4w9WgXcQ"_s, QString(), false)));
    EXPECT_EQ(c.errorText(), u"Failed to add video (400)"_s);
    // A refused add leaves the list as it was.
    EXPECT_EQ(c.videos.size(), 2);
}

using AcademySampleRoadTest = OnSampleBackend<AcademyTest>;

// Runs the same fixture on the sample backend, so an added video really joins the catalogue and
// the list can grow.
TEST_F(AcademySampleRoadTest, CatalogueAndAddByLink)
{
    AcademyController &c = started();
    ASSERT_EQ(c.videos.size(), 6);
    // The last sample record shows the title fallback at work on a full catalogue.
    EXPECT_EQ(c.videos.at(5).title, u"Video"_s);
    EXPECT_EQ(c.videos.at(5).idOrFromUrl(), u"dQw4w9WgXcQ"_s);
    for (const AcademyVideo &video : c.videos.values())
        EXPECT_EQ(video.idOrFromUrl().size(), 11) << video.title.toStdString();

    const QString id = AcademyController::extractYouTubeId(u"https://www.youtube.com/watch?v=M7lc1UVf-VE&t=9"_s);
    EXPECT_TRUE(runTask(c.createVideo(u"Reports"_s, QString(), id, u"3:00"_s, false)));
    // The controller's list has the new video as soon as the add has ended, with no fetch asked
    // for here.
    ASSERT_EQ(c.videos.size(), 7);
    EXPECT_EQ(c.videos.at(6).title, u"Reports"_s);
    // The controller lets an empty title through; the 400 in the message is the backend's refusal.
    EXPECT_FALSE(runTask(c.createVideo(QString(), QString(), id, QString(), false)));
    EXPECT_EQ(c.errorText(), u"Failed to add video (400)"_s);
}
