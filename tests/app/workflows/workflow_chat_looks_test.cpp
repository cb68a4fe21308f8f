// The workflow pages as a user sees them: the template gallery and a
// template's preview, the desktop chat at 1280 × 720 and the small-screen
// chat list and conversation on a phone, with chats and messages. With
// RIVEVAD_SHOTS_DIR set, each is saved.

#include "tests/app/workflows/workflows_fixture.h"
#include "tests/support/shown_icons.h"
#include "tests/support/app_look.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"

#include "app/lists/panels/circular_avatars.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/workflows/chat/chat_workflow_controller.h"
#include "app/workflows/chat/chat_workflow_screens.h"
#include "app/workflows/desktop/workflow_template_preview_dialog.h"
#include "app/workflows/desktop/workflow_template_screen_desktop.h"

#include <QScrollBar>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Every row carries the same fixed time, so the rows differ only in id, title and last message.
QJsonObject lookChatRow(const QString &id, const QString &title, const QString &last)
{
    return {{u"id"_s, id}, {u"title"_s, title}, {u"last_message"_s, last}, {u"updated_at"_s, u"2026-12-14T09:30:00Z"_s}};
}

QJsonObject lookMessage(const QString &role, const QString &content, const QString &workflow = {})
{
    // The id joins the role and the first four characters, such as "userSend" or "assistantHere".
    // Two messages of one role that begin alike would share an id.
    QJsonObject message{{u"id"_s, role + content.left(4)}, {u"role"_s, role}, {u"content"_s, content},
                        {u"created_on"_s, u"2026-12-14T09:30:00Z"_s}};
    // The two workflow keys come together or not at all: a message without a workflow name has
    // neither.
    if (!workflow.isEmpty()) {
        message.insert(u"workflow_id"_s, u"w7"_s);
        message.insert(u"workflow_name"_s, workflow);
    }
    return message;
}

// Gives its tests two chats and one conversation from the backend and a clock that stands still. A
// test that needs another answer sets it for the same route before it creates the page.
class WorkflowChatLooksTest : public WorkflowsTest
{
protected:
    void SetUp() override
    {
        WorkflowsTest::SetUp();
        // One long title and one short: the long one puts the narrow layouts to the test. The
        // small-screen test waits for exactly these two rows, so a change in their number must be
        // made there too.
        backend.answer("GET", u"/workflow-chats/"_s,
                       Answer::json(QJsonObject{
                           {u"results"_s,
                            QJsonArray{lookChatRow(u"1"_s, u"Welcome e-mails for new trial sign-ups in Europe"_s,
                                                   u"Here is a workflow that sends a welcome e-mail"_s),
                                       lookChatRow(u"2"_s, u"Deal won follow-up"_s, u"Done."_s)}}}));
        // Only chat 1 has a conversation here; a test that opens chat 2 must add an answer for it.
        // The conversation holds one message of each role, which lets tests find a user's or an
        // AI's widget by name alone.
        backend.answer(
            "GET", u"/workflow-chats/1/"_s,
            Answer::json(QJsonObject{
                {u"id"_s, u"1"_s},
                {u"title"_s, u"Welcome e-mails for new trial sign-ups in Europe"_s},
                {u"messages"_s,
                 QJsonArray{lookMessage(u"user"_s, u"Send a welcome e-mail when a new contact signs up for a trial."_s),
                            lookMessage(u"assistant"_s,
                                        u"Here is a workflow that sends a welcome e-mail to every new trial contact, "
                                        "waits two days and follows up when they have not opened it."_s,
                                        u"Trial welcome"_s)}}}));
    }

    // The labels and buttons of `root` that a user cannot read whole.
    static QStringList cutTexts(QWidget &root)
    {
        // Hidden widgets are passed over, so the result means something only once `root` is on
        // screen and laid out: for a hidden page the list is empty too.
        QStringList faults;
        for (QPushButton *button : root.findChildren<QPushButton *>())
            if (button->isVisible() && !button->text().isEmpty() && !textFitsButton(*button))
                faults.append(button->text());
        // Labels that wrap are left out, and so are those with an Ignored horizontal policy, whose
        // layout may make them narrower than their text.
        for (QLabel *label : root.findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()
                && label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored && !textFitsLabel(*label))
                faults.append(label->text());
        return faults;
    }

    // As a member it is built before SetUp runs, so the time is already set when a page is
    // created. It stands on the day after the date in the chat rows.
    TestClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
};

} // namespace

TEST_F(WorkflowChatLooksTest, DesktopPageReadsWholeAt1280x720)
{
    AppLookScope look(*window, QSize(1280, 720));
    auto *page = new ChatWorkflowScreenDesktop;
    // The layout hands the page to the window, which then owns it, so the test does not delete it.
    window->layout()->addWidget(page);
    ChatWorkflowController &c = ChatWorkflowController::findOrPut();
    // The test asks for no conversation itself: the page has to open one on its own for this wait
    // to end.
    ASSERT_TRUE(waitUntil([&] { return c.chatDetail().has_value(); }));
    // The data is there, but timers and animations may still be under way; the shot and the
    // measurements need the page at rest.
    TestClock::flush();
    settleAnimations();
    saveShot(*window, u"workflows"_s, u"chat_desktop"_s);
    auto *create = page->findChild<PrimaryButton *>(u"newChat"_s);
    ASSERT_TRUE(create);
    auto *title = create->findChild<QLabel *>(u"title"_s);
    ASSERT_TRUE(title);
    // Checked by itself, because cutTexts would pass over this label if it were hidden, wrapped or
    // had an Ignored policy.
    EXPECT_TRUE(textFitsLabel(*title));
    EXPECT_TRUE(cutTexts(*page).isEmpty()) << cutTexts(*page).join(u"; "_s).toStdString();

    // The composer is one line high when empty and grows with its text,
    // wrapped lines too, up to five lines.
    auto *composer = page->findChild<QPlainTextEdit *>(u"chatComposer"_s);
    ASSERT_TRUE(composer);
    // Taken from the composer's own font, so the heights hold for any font. With a spacing of 20,
    // one line gives 36 pixels, three give 76 and five give 116.
    const int line = composer->fontMetrics().lineSpacing();
    EXPECT_EQ(composer->height(), line + 16);
    composer->setPlainText(u"first\nsecond\nthird"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(composer->height(), 3 * line + 16);
    // About 1,080 characters with no line break are a single paragraph. A height counted from
    // paragraphs would stay at one line here; only counting the wrapped lines reaches the limit of
    // five.
    composer->setPlainText(QString(u"a long sentence that wraps "_s).repeated(40));
    QCoreApplication::processEvents();
    EXPECT_EQ(composer->height(), 5 * line + 16);
    composer->clear();
    QCoreApplication::processEvents();
    EXPECT_EQ(composer->height(), line + 16);
}

// A refused chat list is never "no chats yet": the desktop list and the small
// list show the failure with Retry, which loads the list again (and no toast).
TEST_F(WorkflowChatLooksTest, ARefusedChatListShowsTheFailureWithRetry)
{
    AppLookScope look(*window, QSize(1280, 720));
    // Takes the place of the answer from SetUp, and must do so before the page is created and the
    // list is loaded.
    backend.answer("GET", u"/workflow-chats/"_s, Answer::detail(500, u"chats down"_s));
    auto *page = new ChatWorkflowScreenDesktop;
    window->layout()->addWidget(page);
    ChatWorkflowController &c = ChatWorkflowController::findOrPut();
    // Both conditions are needed: "not loading" alone can also be true before the first request
    // has started.
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading() && c.chatListFailure().has_value(); }));
    TestClock::flush();
    auto *failure = page->findChild<DtSectionFailure *>(u"chatListFailure"_s);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->title(), u"Could not load chats"_s);
    EXPECT_EQ(failure->reason(), u"chats down"_s);
    settleAnimations();
    saveShot(*window, u"workflows"_s, u"chat_desktop_list_failed"_s);

    // The small screen joins the desktop page in the same window, while the failure from the one
    // load is still held by the controller.
    auto *small = new ChatWorkflowScreen;
    window->layout()->addWidget(small);
    TestClock::flush();
    QCoreApplication::processEvents();
    EXPECT_TRUE(small->findChild<DtSectionFailure *>(u"chatListFailure"_s));
    // isVisibleTo asks whether the widget would show if `small` did, so the answer does not hang
    // on the window's state. The empty hint must exist even when hidden, as its pointer is used
    // unchecked.
    EXPECT_FALSE(small->findChild<QWidget *>(u"chatsEmpty"_s)->isVisibleTo(small));
    delete small;

    // The good answer must be in place before the click. Its single row cannot be mistaken for the
    // two rows of SetUp.
    backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{lookChatRow(u"1"_s, u"Deal won"_s, u"Done."_s)}}}));
    failure->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading() && c.chatList.size() == 1; }));
    EXPECT_FALSE(c.chatListFailure().has_value());
    TestClock::flush();
    // Searched for again rather than through `failure`, which must not be used once the reload has
    // taken the widget away.
    EXPECT_FALSE(page->findChild<DtSectionFailure *>(u"chatListFailure"_s));
}

TEST_F(WorkflowChatLooksTest, SmallScreenListAndConversationReadWhole)
{
    AppLookScope look(*window, QSize(390, 844));
    auto *list = new ChatWorkflowScreen;
    window->layout()->addWidget(list);
    ChatWorkflowController &c = ChatWorkflowController::findOrPut();
    // The row count is part of the wait, since an untouched controller is not loading either.
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading() && c.chatList.size() == 2; }));
    TestClock::flush();
    settleAnimations();
    saveShot(*window, u"workflows"_s, u"chat_list_small"_s);
    EXPECT_TRUE(cutTexts(*list).isEmpty()) << cutTexts(*list).join(u"; "_s).toStdString();
    // Both screens would share the window's layout, so the list goes first and the conversation
    // gets the whole phone size.
    delete list;

    auto *details = new ChatWorkflowDetailsScreen;
    window->layout()->addWidget(details);
    // Starts the load and goes on; the wait below sees it finish. The task is kept to the end of
    // the test though nothing reads it.
    [[maybe_unused]] auto opening = c.getChatDetail(u"1"_s);
    ASSERT_TRUE(waitUntil([&] { return c.chatDetail().has_value(); }));
    TestClock::flush();
    settleAnimations();
    saveShot(*window, u"workflows"_s, u"chat_details_small"_s);
    EXPECT_TRUE(cutTexts(*details).isEmpty()) << cutTexts(*details).join(u"; "_s).toStdString();
    // The composer grows with its text to five lines before a scroll bar shows.
    auto *composer = details->findChild<QPlainTextEdit *>(u"chatComposer"_s);
    ASSERT_TRUE(composer);
    EXPECT_FALSE(composer->verticalScrollBar()->isVisible());
    composer->setPlainText(u"1\n2\n3"_s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(composer->verticalScrollBar()->isVisible());
    // Only a lower bound here; the exact heights are checked on the desktop page.
    EXPECT_GE(composer->height(), 3 * composer->fontMetrics().lineSpacing());
    // Seven lines go past the limit of five, so from here on the scroll bar must be allowed to
    // appear.
    composer->setPlainText(u"1\n2\n3\n4\n5\n6\n7"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(composer->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    composer->clear();
    // The shared round avatars: the user's initial, the AI's icon.
    auto *you = qobject_cast<CircularCommonWidget *>(details->findChild<QWidget *>(u"userAvatar"_s));
    auto *ai = qobject_cast<CircularCommonWidget *>(details->findChild<QWidget *>(u"aiAvatar"_s));
    ASSERT_TRUE(you && ai);
    EXPECT_EQ(you->shows(), CircularCommonWidget::Shows::Letter);
    EXPECT_EQ(you->letter(), u"Y"_s);
    EXPECT_EQ(ai->shows(), CircularCommonWidget::Shows::Icon);
    // The AI's words in 0xFF2A2A2A, the user's in white.
    QWidget *aiBox = details->findChild<QWidget *>(u"aiMessage"_s);
    QWidget *userBox = details->findChild<QWidget *>(u"userMessage"_s);
    ASSERT_TRUE(aiBox && userBox);
    // Each text is looked up inside its own box, because both labels bear the same name.
    EXPECT_EQ(aiBox->findChild<QLabel *>(u"messageText"_s)->palette().color(QPalette::WindowText), QColor(0xFF2A2A2A));
    EXPECT_EQ(userBox->findChild<QLabel *>(u"messageText"_s)->palette().color(QPalette::WindowText), QColor(Qt::white));

    // The menu button draws its three dots alone: no menu arrow beside them.
    auto *menu = details->findChild<QToolButton *>(u"chatMenu"_s);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(test_support::findIcon(details, u"more_vertical"_s), menu);
    EXPECT_NE(test_support::findIcon(details, u"flow_chart"_s), nullptr) << "the title's chart badge";
    // Measures how wide the drawing is: the corner pixel serves as background, and the loop finds
    // the leftmost and rightmost columns that stand out from it.
    const QImage drawn = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor ground = drawn.pixelColor(0, 0);
    // Starting values that no pixel can leave in this order: if nothing is drawn, `last` stays at
    // -1, below `first`, and the assertion after the loop fails.
    int first = drawn.width();
    int last = -1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            // Lightness runs from 0 to 255, and faint edge pixels should not count. On a ground of
            // 255, a pixel of 190 counts and one of 200 does not.
            if (qAbs(pixel.lightness() - ground.lightness()) > 60) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    ASSERT_GE(last, first) << "the icon is drawn";
    // Both end columns count, hence the + 1: columns 8 to 11 are 4 wide. An arrow beside the dots
    // would push `last` to the right and break the limit. The image counts device pixels and
    // iconSize logical ones, so this presumes a scale of 1.
    EXPECT_LE(last - first + 1, menu->iconSize().width() + 2);
}

TEST_F(WorkflowChatLooksTest, TemplateGalleryAndPreviewReadWhole)
{
    // Where the shell shows a page in a 1280 × 720 window.
    AppLookScope look(*window, QSize(1280 - 220, 720 - 60));
    auto *page = new WorkflowTemplateScreenDesktop(window.get());
    window->layout()->addWidget(page);
    QCoreApplication::processEvents();
    settleAnimations();
    saveShot(*window, u"workflows"_s, u"template_gallery"_s);
    EXPECT_TRUE(cutTexts(*page).isEmpty()) << cutTexts(*page).join(u"; "_s).toStdString();

    // A card is 1.45 times as wide as high at whatever width the window
    // gives it (three and four columns, and a narrow two), and its parts
    // stand one below the other.
    for (const int width : {1060, 940, 1400, 620}) {
        SCOPED_TRACE(width);
        window->resize(width, 660);
        QCoreApplication::processEvents();
        const QList<QFrame *> cards = shownTemplateCards(page);
        // No width may drop a card: the number of columns changes, the eight cards stay.
        ASSERT_EQ(cards.size(), 8);
        for (QFrame *card : cards) {
            // The narrowest width, 620, is left out of the ratio check. Elsewhere a card 290 wide
            // must be 200 high, give or take a pixel for rounding.
            if (width >= 700)
                EXPECT_NEAR(card->height(), card->width() / 1.45, 1.0);
            const QRect icon = card->findChild<QLabel *>(u"emojiCircle"_s)->geometry();
            QLabel *nameLabel = card->findChild<QLabel *>(u"templateName"_s);
            const QRect name = nameLabel->geometry();
            // Up to two lines of the name, none of them clipped.
            EXPECT_GE(name.height(), nameLabel->heightForWidth(name.width()));
            const QRect pill = card->findChild<QLabel *>(u"categoryPill"_s)->geometry();
            // QRect's bottom() is top + height - 1, so a 38 high icon that starts at 10 ends at
            // 47, and the name may start at 47 or lower.
            EXPECT_LE(icon.bottom(), name.top()) << card->property("templateId").toString().toStdString();
            EXPECT_LE(name.bottom(), pill.top());
            EXPECT_EQ(icon.height(), 38);
            EXPECT_LE(pill.bottom(), card->height());
        }
        EXPECT_TRUE(cutTexts(*page).isEmpty()) << cutTexts(*page).join(u"; "_s).toStdString();
    }
    window->resize(1060, 660);
    QCoreApplication::processEvents();

    // The cards are fetched anew after the resizing instead of keeping pointers from the loop.
    QTest::mouseClick(shownTemplateCards(page).at(0), Qt::LeftButton);
    QWidget *preview = waitForVisible<QWidget>(WorkflowTemplatePreviewDialog::kObjectName);
    ASSERT_NE(preview, nullptr);
    settleAnimations();
    saveShot(*window, u"workflows"_s, u"template_preview"_s);
    EXPECT_TRUE(cutTexts(*preview).isEmpty()) << cutTexts(*preview).join(u"; "_s).toStdString();
    // "Use Template" takes the theme's filled look, with no fill of its own.
    auto *use = preview->findChild<QPushButton *>(u"useTemplateButton"_s);
    ASSERT_NE(use, nullptr);
    // The look must come from the theme through the "role" property: a style sheet on the button
    // itself would override it. The contrast is measured on the button as drawn, so a theme that
    // fails to apply shows up too.
    EXPECT_EQ(use->property("role").toString(), u"primary"_s);
    EXPECT_EQ(use->styleSheet(), QString());
    EXPECT_GE(drawnContrast(*use), 3.0);
    EXPECT_TRUE(textFitsButton(*use));
}
