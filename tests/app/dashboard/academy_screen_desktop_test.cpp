// The desktop academy as a user sees it: the body's states, the wide and
// narrow layouts sharing one player, choosing a video, full-window mode from
// the current position, and the add drawer's checks.

#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/app/dashboard/academy_fakes.h"
#include "tests/support/test_clock.h"
#include "tests/support/keeps_place.h"

#include "app/dashboard/academy/academy_controller.h"
#include "app/dashboard/academy/academy_in_app_player.h"
#include "app/dashboard/academy/academy_screen_desktop.h"
#include "app/ui_kit/widgets/growing_text_field.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/overlay/overlay_host.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "tests/support/overlay_clicks.h"

#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

const QString kDesktopAcademy = u"/academy_videos/"_s;

// Shows the real page in a window of its own, with the backend's answers and the web view faked. A
// test starts with three videos listed and the first one in the player.
class AcademyDesktopTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        // Has to come before the page is made, because the page asks for its web view as soon as
        // the first video is there.
        registry.registerPlugin<platform::WebViewPlugin>(web);
        academy_links::setThumbnailServer(u"none:"_s); // no fetches leave the machine
        // The third video's link holds no id. It gives the tests a video that is listed and can be
        // chosen but not played.
        backend.answer("GET", kDesktopAcademy,
                       Answer::json(QJsonArray{
                           QJsonObject{{u"id"_s, 1}, {u"title"_s, u"Welcome"_s}, {u"description"_s, u"Start here."_s},
                                       {u"video_id"_s, u"dQw4w9WgXcQ"_s}},
                           QJsonObject{{u"id"_s, 2}, {u"title"_s, u"Pipelines"_s}, {u"video_id"_s, u"aaaaaaaaaaa"_s}},
                           QJsonObject{{u"id"_s, 3}, {u"title"_s, u"Broken link"_s}, {u"url"_s, u"https://example.com/x"_s}}}));
        window = std::make_unique<QWidget>();
        window->resize(1200, 800);
        auto *layout = new QVBoxLayout(window.get());
        // Without margins the page is as wide as the window, which the width checks depend on.
        layout->setContentsMargins(0, 0, 0, 0);
        // Drawers, toasts and the full-window player appear inside this window, which is where the
        // tests look for them.
        platform::OverlayHost::install(window.get());
        page = new AcademyScreenDesktop;
        layout->addWidget(page);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Waits for the tiles as well as the state, since tests click tiles by their position
        // straight away.
        ASSERT_TRUE(waitUntil([&] { return page->bodyState() == u"videos"_s && page->tiles().size() == 3; }));
    }

    void TearDown() override
    {
        // The page goes first, while the controller and the fakes it uses still exist, and the
        // controller second. The thumbnail server is a process-wide setting and has to be put back
        // for later tests.
        window.reset();
        platform::Locator::instance().reset();
        academy_links::setThumbnailServer(QString::fromUtf16(academy_links::kThumbnailServer));
        // Turns the event loop, so that deletions and answers still queued are dealt with before
        // the backend goes.
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    void click(QWidget *tile) { QTest::mouseClick(tile, Qt::LeftButton); }

    std::shared_ptr<FakePlayerWebPlugin> web = std::make_shared<FakePlayerWebPlugin>();
    std::unique_ptr<QWidget> window;
    // Owned by the window through its layout and gone once the window is reset.
    AcademyScreenDesktop *page = nullptr;
};

} // namespace

TEST_F(AcademyDesktopTest, LayoutsSelectionAndFullWindow)
{
    // Lets running animations end, so the picture is not taken halfway through one.
    settleAnimations();
    saveShot(*window, u"f32a"_s, u"academy"_s);
    // Kept to prove below that the change of layout moves this same object and does not build
    // another.
    AcademyInAppPlayer *player = page->mainPlayer();
    ASSERT_EQ(web->log.created.size(), 1);
    EXPECT_TRUE(web->log.created.first().toString().contains(u"v=dQw4w9WgXcQ"_s));

    // The page's sides take up 80 of the window's width, so 960 leaves exactly 880 for the
    // content. One less, 879, has to switch to the narrow layout.
    window->resize(880 + 80, 800);
    // The layout follows the resize through events, so these have to run before the state is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->isSideBySide()) << "880 wide stands side by side";
    window->resize(879 + 80, 800);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->isSideBySide());
    EXPECT_EQ(page->mainPlayer(), player);
    EXPECT_EQ(web->log.created.size(), 1) << "the player is not reloaded";

    click(page->tiles().at(1));
    // Choosing a video may rebuild the list, so the wait comes first and the tile is then asked
    // for afresh; a pointer from before the click might be dead.
    ASSERT_TRUE(waitUntil([&] { return page->tiles().size() == 3; }));
    click(page->tiles().at(1));
    EXPECT_EQ(web->log.scripts, (QStringList{u"load('aaaaaaaaaaa');"_s})) << "the shown video sends nothing";

    // Set before the click, because the page asks for the position on its way into full-window
    // mode.
    web->log.time = 42.9;
    page->fullscreenButton()->click();
    ASSERT_TRUE(waitUntil([&] { return web->log.created.size() == 2; }));
    EXPECT_EQ(web->log.created.last().query(), u"v=aaaaaaaaaaa&start=42"_s);
    // The position is read before the player in the page is paused, and that player stays loaded
    // behind the full window.
    EXPECT_EQ(web->log.scripts.mid(1), (QStringList{u"getTime();"_s, u"pauseVideo();"_s}));
    settleAnimations();
    // Takes the first tool button found in the window; the tooltip and icon checks confirm that it
    // is the one that leaves full-window mode.
    auto *exit = window->findChild<QToolButton *>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->toolTip(), u"Exit Fullscreen"_s);
    EXPECT_NE(test_support::findIcon(exit, u"fullscreen_exit"_s), nullptr);
    exit->click();
    // Leaving full-window mode lets the player in the page go on, without making a third view.
    ASSERT_TRUE(waitUntil([&] { return web->log.scripts.last() == u"playVideo();"_s; }));

    ASSERT_TRUE(waitUntil([&] { return page->tiles().size() == 3; }));
    click(page->tiles().at(2));
    ASSERT_TRUE(waitUntil([&] { return !page->fullscreenButton()->isEnabled(); }))
        << "a video without an id cannot go full-window";
}

// The header and the title with no video picked name this product.
TEST_F(AcademyDesktopTest, TheTextsNameRivevad)
{
    // Visibility is judged relative to the window, so a label counts when neither it nor a parent
    // below the window is hidden.
    const auto shown = [&](const QString &text) {
        for (const QLabel *label : window->findChildren<QLabel *>())
            if (label->text() == text && label->isVisibleTo(window.get()))
                return true;
        return false;
    };
    window->resize(1280, 720);
    EXPECT_TRUE(shown(u"A Comprehensive Guide On How To Use Rivevad"_s));
    // Sets the controller's value directly. The page follows it on its own, perhaps not at once,
    // hence the wait for the new title.
    AcademyController::findOrPut().selectedVideo.set(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return shown(u"How to manage Rivevad"_s); }));
    settleAnimations();
    // With no video the black player area waits with a small white spinner.
    const LoadingSpinner *waiting = page->mainPlayer()->findChild<LoadingSpinner *>();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(waiting->isVisibleTo(window.get()));
    EXPECT_EQ(waiting->color(), QColor(Qt::white));
    saveShot(*window, u"f32a"_s, u"academy_no_video"_s);
    // Goes through hidden labels too, so a stale text cannot lie unnoticed in a part not on show.
    for (const QLabel *label : window->findChildren<QLabel *>())
        EXPECT_FALSE(label->text().contains(u"Vived"_s)) << label->text().toStdString();
}

TEST_F(AcademyDesktopTest, AddDrawerChecksItsFields)
{
    page->addButton()->click();
    AcademyAddVideoForm *form = nullptr;
    // The drawer may need turns of the event loop to appear. The assignment inside the condition
    // keeps the form that ended the wait.
    ASSERT_TRUE(waitUntil([&] { return (form = window->findChild<AcademyAddVideoForm *>()) != nullptr; }));
    form->titleField()->setText(u"Reports"_s);
    form->linkField()->setText(u"https://www.youtube.com/watch?v=M7lc1UVf-VE"_s);
    // Title and link are filled in by now, so the missing description is what keeps the button
    // off.
    EXPECT_FALSE(form->header()->actionButton()->isEnabled()) << "the description is required";
    form->descriptionField()->setPlainText(u"  How reports work  "_s);
    EXPECT_TRUE(form->header()->actionButton()->isEnabled());

    // An empty error text means that the field must show no error.
    struct Case {
        QString link, duration, linkError, durationError;
    };
    // A link may be a bare id of eleven characters. The duration needs three parts of two digits:
    // "05:30" lacks a part, and "1:2:3" has three parts but single digits.
    const QList<Case> cases{
        {u"not a link"_s, QString(), u"Enter a valid YouTube URL or 11-char ID"_s, QString()},
        {u"M7lc1UVf-VE"_s, u"05:30"_s, QString(), u"Use HH:MM:SS, e.g. 00:05:30"_s},
        {u"M7lc1UVf-VE"_s, u"1:2:3"_s, QString(), u"Use HH:MM:SS, e.g. 00:05:30"_s},
    };
    for (const Case &c : cases) {
        form->linkField()->setText(c.link);
        form->durationField()->setText(c.duration);
        // Both messages are compared after a save, so an error left over from the case before
        // would be noticed.
        form->save();
        EXPECT_EQ(form->linkError(), c.linkError) << c.link.toStdString();
        EXPECT_EQ(form->durationError(), c.durationError) << c.duration.toStdString();
    }
    // The last case left an error on the duration. Editing a different field, the title, has to
    // clear it as well.
    form->titleField()->setText(u"Reports "_s);
    EXPECT_TRUE(form->durationError().isEmpty()) << "an edit clears the errors";
    // None of the three saves above got as far as the backend.
    EXPECT_TRUE(backend.requestsTo("POST", kDesktopAcademy).isEmpty());

    backend.answer("POST", kDesktopAcademy, Answer::json(QJsonObject{{u"id"_s, 4}}, 201));
    // Three pairs of digits pass the check although no clock shows such a time, and the text is
    // sent as typed.
    form->durationField()->setText(u"99:99:99"_s);
    // The description shows three lines at first and grows to five; a click
    // on the featured row's note toggles the box as the box does.
    EXPECT_EQ(form->descriptionField()->shownLines(), 3);
    // Seven lines of text are more than the field shows at once; it stops growing at five.
    form->descriptionField()->setPlainText(QStringList(7, u"How reports work"_s).join(u'\n'));
    EXPECT_EQ(form->descriptionField()->shownLines(), 5);
    form->descriptionField()->setPlainText(u"  How reports work  "_s);
    auto *row = form->findChild<QWidget *>(u"featuredRow"_s);
    ASSERT_TRUE(row);
    QLabel *note = nullptr;
    // The note has no name to look for, so it is found by how its text begins.
    for (QLabel *label : row->findChildren<QLabel *>())
        if (label->text().startsWith(u"Display this video"_s))
            note = label;
    ASSERT_TRUE(note);
    // A real mouse click, so the test covers the way from the label to the box and not just the
    // box's state.
    QTest::mouseClick(note, Qt::LeftButton);
    EXPECT_TRUE(form->featuredBox()->isChecked());
    settleAnimations();
    saveShot(*window, u"f32a"_s, u"academy_add"_s);
    form->save();
    // A successful add closes the drawer by itself.
    ASSERT_TRUE(waitUntil([&] { return !window->findChild<AcademyAddVideoForm *>(); }));
    const auto posts = backend.requestsTo("POST", kDesktopAcademy);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().json.toObject().value(u"duration"_s), u"99:99:99"_s) << "only the shape is checked";
    // The spaces typed around the description are gone in what was sent.
    EXPECT_EQ(posts.first().json.toObject().value(u"description"_s), u"How reports work"_s);
    EXPECT_EQ(posts.first().json.toObject().value(u"is_featured"_s), true);
}

// A drawer dismissed while its add runs: a failed add is still told in the
// window, a successful one goes without a word.
TEST_F(AcademyDesktopTest, AnAddFailingAfterTheDrawerClosedIsTold)
{
    // Gathers the messages afresh at each call, so a toast that comes late is still seen.
    const auto toasts = [&] {
        QStringList texts;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            texts.append(card->message());
        return texts;
    };
    struct Case {
        Answer answer;
        QString toast; // empty: none
    };
    // The same steps run with a success and a failure; the answer alone decides whether a toast is
    // due.
    const QList<Case> cases{
        {Answer::json(QJsonObject{{u"id"_s, 9}}, 201), QString()},
        {Answer::detail(500, u"Storage is full"_s), u"Failed to add video (500)"_s},
    };
    for (const Case &c : cases) {
        // Cards left from the case before would spoil the check that none is shown. Deleting them
        // inside the loop is fine, as findChildren returned a list of its own.
        for (ToastCard *card : window->findChildren<ToastCard *>())
            delete card;
        // The delay keeps the add running long enough for the drawer to be dismissed before the
        // answer comes.
        backend.answer("POST", kDesktopAcademy, c.answer.withDelay(std::chrono::milliseconds(800)));
        page->addButton()->click();
        AcademyAddVideoForm *form = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (form = window->findChild<AcademyAddVideoForm *>()) != nullptr; }));
        form->titleField()->setText(u"Reports"_s);
        form->descriptionField()->setPlainText(u"How reports work"_s);
        form->linkField()->setText(u"M7lc1UVf-VE"_s);
        // The drawer has to stand in its final place before the click beside it. This is done
        // ahead of save(), so the animation does not use up the delay.
        settleAnimations();
        form->save();
        // Confirms that the add really is under way when the drawer is dismissed; otherwise the
        // case would prove nothing.
        ASSERT_TRUE(AcademyController::findOrPut().isSaving());
        ASSERT_TRUE(test_support::clickBesideLayer(window.get(), form));
        ASSERT_TRUE(waitUntil([&] { return !window->findChild<AcademyAddVideoForm *>(); }));
        // The add must run to its end though its form is gone, so the controller is watched and
        // not the form.
        ASSERT_TRUE(waitUntil([&] { return !AcademyController::findOrPut().isSaving(); }));
        // Gives a toast time to appear, which matters most for the case that expects none.
        QTest::qWait(20);
        if (c.toast.isEmpty())
            EXPECT_TRUE(toasts().isEmpty()) << toasts().join(u", "_s).toStdString();
        else
            EXPECT_TRUE(toasts().contains(c.toast)) << toasts().join(u", "_s).toStdString();
    }
}

// A catalogue that fails to load is told with Retry in the list's place,
// never as "No videos yet"; one that reads empty says so.
TEST_F(AcademyDesktopTest, AFailedFetchIsNoEmptyCatalogue)
{
    // The same controller the page listens to, so fetches run here show up in the page.
    AcademyController &ctrl = AcademyController::findOrPut();
    backend.answer("GET", kDesktopAcademy, Answer::json(QJsonArray{}));
    runTask(ctrl.fetchVideos());
    EXPECT_EQ(page->bodyState(), u"empty"_s);

    // The list is still empty from the fetch before, so its size cannot tell the two states apart;
    // the page has to go by the error.
    backend.answer("GET", kDesktopAcademy, Answer::detail(500, u"down"_s));
    runTask(ctrl.fetchVideos());
    ASSERT_EQ(page->bodyState(), u"failed"_s);
    auto *panel = page->findChild<DtLoadErrorPanel *>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisibleTo(page));
    // The label may exist as long as it is hidden, so visibility and text are checked together.
    for (QLabel *label : page->findChildren<QLabel *>())
        EXPECT_FALSE(label->isVisibleTo(page) && label->text() == u"No videos yet"_s);
    saveShot(*window, u"f32a"_s, u"academy_failed"_s);

    backend.answer("GET", kDesktopAcademy,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 4}, {u"title"_s, u"Back"_s}, {u"video_id"_s, u"bbbbbbbbbbb"_s}}}));
    // Retry has to fetch again and leave the failed state without any other help from the test.
    panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->bodyState() == u"videos"_s && page->tiles().size() == 1; }));
}

// A refetch that brings one more video, and picking another, keep the
// reader's place in the scrolled page; the add drawer keeps it while its
// messages show.
TEST_F(AcademyDesktopTest, AReloadKeepsTheReadersPlace)
{
    // A window this low makes the page taller than its view; without something to scroll there
    // would be no place to keep.
    window->resize(1200, 360);
    QCoreApplication::processEvents();
    AcademyController &ctrl = AcademyController::findOrPut();
    QJsonArray videos;
    // The one-digit number completes the id to eleven characters, so all eight videos can be
    // played.
    for (int id = 1; id <= 8; ++id)
        videos.append(QJsonObject{{u"id"_s, id}, {u"title"_s, u"Video %1"_s.arg(id)}, {u"video_id"_s, u"aaaaaaaaaa%1"_s.arg(id)}});
    backend.answer("GET", kDesktopAcademy, Answer::json(videos));
    runTask(ctrl.fetchVideos());
    ASSERT_EQ(page->tiles().size(), 8);

    // The array is captured by reference, so the ninth video joins the eight already served and
    // the second answer is the longer list.
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                videos.append(QJsonObject{{u"id"_s, 9}, {u"title"_s, u"Video 9"_s}, {u"video_id"_s, u"bbbbbbbbbbb"_s}});
                                backend.answer("GET", kDesktopAcademy, Answer::json(videos));
                                runTask(ctrl.fetchVideos());
                            }}));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                // The tile at index 4 is the video with id 5. ASSERT_TRUE returns
                                // from this lambda alone, and the test itself goes on.
                                click(page->tiles().at(4));
                                ASSERT_TRUE(waitUntil([&] { return ctrl.selectedVideo() && ctrl.selectedVideo()->id == 5; }));
                            }}));

    // The add drawer, read from its foot, keeps the title being typed while
    // a refused save shows the link's message.
    page->addButton()->click();
    AcademyAddVideoForm *form = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (form = window->findChild<AcademyAddVideoForm *>()) != nullptr; }));
    // The drawer must have stopped moving before its scroll position means anything.
    settleAnimations();
    form->descriptionField()->setPlainText(u"How reports work"_s);
    // Makes the save fail its check, so the drawer stays open and a message takes up room among
    // the fields.
    form->linkField()->setText(u"not a link"_s);
    EXPECT_TRUE(keepsPlace({.page = form, .field = form->titleField(), .typed = u"Reports"_s,
                            .reload = [&] { form->save(); }, .at = 1}));
}
