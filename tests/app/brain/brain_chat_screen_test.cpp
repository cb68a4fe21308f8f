// The small-screen onboarding: the invitation card, the Onboard tab opening
// the chat page, and the chat page over the loopback stream (kickoff, a
// picked question streaming into the list, day chips, reset and finalize).

#include "tests/app/brain/brain_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/brain/mobile/brain_mobile_tabs.h"
#include "app/brain/mobile/onboard_chat_screen.h"
#include "app/brain/onboard_chat_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/tabs/brain_onboarding_tab.h"

#include "platform/overlay/overlay_host.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

// The body of a kickoff reply as the chat reads it. An empty question list becomes an empty array,
// which the tests use for a chat that opens with its greeting and no tiles.
QJsonObject brainChatKickoff(const QString &greeting, const QStringList &questions)
{
    return QJsonObject{{u"greeting"_s, greeting}, {u"follow_up_questions"_s, QJsonArray::fromStringList(questions)}};
}

// Searches the whole tree below `root`, so one comparison with a QStringList checks the number of
// labels, their texts and their order together.
QStringList brainChatTexts(const QWidget *root, const QString &name)
{
    QStringList out;
    for (QLabel *label : root->findChildren<QLabel *>(name))
        out.append(label->text());
    return out;
}

// Flushes pending work before the picture is taken, so the shot shows the state the test has just
// brought about.
void brainChatShot(QWidget *widget, const QString &name)
{
    TestClock::flush();
    saveShot(*widget, u"f25s"_s, name);
}

// The two pages of the onboarding chat, each opened over `window`: the small
// chat page and the desktop chat dialog.
std::vector<std::pair<const char *, std::function<QWidget *()>>> brainChatPages(QWidget *window)
{
    // Each opener holds the bare window pointer, so the window has to outlive the list. Mind the
    // argument order: the small page takes the company before the domain, the dialog takes the
    // domain before the company.
    return {
        {"small page",
         [window]() -> QWidget * {
             // The tests do not delete this page themselves: closing its overlay layer ends it, as
             // the Onboard tab test checks.
             auto *page = new OnboardChatScreen(1, u"Ann"_s, u"Acme"_s, u"acme.io"_s);
             brain_mobile::pushPage(window, page);
             return page;
         }},
        {"desktop dialog",
         [window] {
             showBrainOnboardChatDialog(window, 1, u"Ann"_s, u"acme.io"_s, u"Acme"_s);
             // The dialog is looked up by its object name below the window. If none is found the
             // opener gives null, which is why callers assert on the page before using it.
             return window->findChild<QWidget *>(u"brainOnboardChatDialog"_s);
         }},
    };
}

} // namespace

TEST_F(BrainTest, OnboardingCardTexts)
{
    struct Case {
        QString website;
        QString intro;
    };
    for (const Case &c : {Case{u"https://www.acme.io/home"_s, u"I'll do quick homework on Acme (acme.io/home) and walk you through what I found."_s},
                          Case{QString(), u"I'll do quick homework on Acme and walk you through what I found."_s}}) {
        BrainOnboardingCard card(u"Acme"_s, c.website, [] {});
        EXPECT_EQ(card.introText(), c.intro);
        EXPECT_TRUE(card.startButton()->isEnabled());
    }
    // An empty callback leaves the start button with nothing to run, so the card disables it. The
    // card above got a callback that does nothing and stays enabled.
    BrainOnboardingCard without(u"your company"_s, QString(), {});
    EXPECT_FALSE(without.startButton()->isEnabled());
    EXPECT_EQ(app_icon::iconNameOf(without.startButton()), u"sparkle"_s);

    LinkedinAccountModel agent(1, u"Ann"_s);
    agent.companyWebsite = u"http://www.acme.io/about"_s;
    EXPECT_EQ(brain_onboard::companyDomain(agent), u"acme.io/about"_s);
    agent.companyWebsite = u"www.acme.io"_s;
    EXPECT_EQ(brain_onboard::companyDomain(agent), u"www.acme.io"_s); // no scheme: used as it is
    agent.knowledgeBase = QJsonObject{{u"company_domain"_s, u"acme.com"_s}};
    EXPECT_EQ(brain_onboard::companyDomain(agent), u"acme.com"_s);
}

TEST_F(BrainTest, OnboardTabOpensTheChatWithTheAgentsDomain)
{
    // An empty company name makes the card fall back to "your company", while the domain still
    // comes from the website.
    QJsonObject agent = brainAgentJson(1, u"Ann"_s);
    agent.insert(u"company_name"_s, u""_s);
    agent.insert(u"company_website"_s, u"https://www.acme.io"_s);
    BrainController &brain = startBrain({agent});
    // Set before the start button is clicked, because opening the chat page sends the kickoff.
    backend.answer("POST", u"/onboarding/kickoff"_s, Answer::json(brainChatKickoff(u"Hello!"_s, {})));
    QWidget *tab = buildBrainOnboardScreen(brain, window.get());
    window->layout()->addWidget(tab);
    EXPECT_TRUE(tab->findChild<BrainOnboardingCard *>()->introText().startsWith(u"I'll do quick homework on your company (acme.io)"_s));
    tab->findChild<QPushButton *>(u"onboardingStart"_s)->click();
    TestClock::flush();
    auto *chat = window->findChild<OnboardChatScreen *>();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->chat().companyDomain, u"acme.io"_s);
    ASSERT_TRUE(waitUntil([&] { return chat->listState() == u"kickoff"_s; }));
    EXPECT_EQ(backend.requestsTo("POST", u"/onboarding/kickoff"_s).first().jsonObject().value(u"company_domain").toString(),
              u"acme.io"_s);
    // The back step closes the page and ends its chat.
    QPointer<OnboardChatScreen> alive(chat);
    platform::OverlayHost::of(window.get())->closeTopLayer();
    // The closing animation and the queued work have to finish first. The QPointer then turns null
    // if the page was destroyed, and stays set if it was merely hidden.
    settleAnimations();
    TestClock::flush();
    EXPECT_FALSE(alive);
}

TEST_F(BrainTest, ChatScreenStreamsAPickedQuestion)
{
    startBrain();
    TestClock clock;
    backend.answer("POST", u"/onboarding/kickoff"_s,
                   Answer::json(brainChatKickoff(u"I looked at acme.io."_s, {u"Who buys?"_s, u"What do we sell?"_s})));
    // The pieces come 60 ms apart, which leaves a moment with just the first one in, and the live
    // bubble can be looked at there.
    backend.answer("POST", u"/onboarding/chat"_s,
                   Answer::stream({sseDelta(u"Mostly "_s), sseDelta(u"CFOs."_s), kSseDone}, 60ms));
    auto *page = new OnboardChatScreen(1, u"Ann"_s, u"Acme"_s, u"acme.io"_s);
    brain_mobile::pushPage(window.get(), page);
    OnboardChatController &chat = page->chat();
    ASSERT_TRUE(stepUntil(clock, [&] { return page->listState() == u"kickoff"_s; }));
    EXPECT_FALSE(page->saveAction()->isEnabled()); // only the greeting so far
    EXPECT_EQ(brainChatTexts(page, u"chatGreeting"_s), QStringList{u"I looked at acme.io."_s});
    ASSERT_EQ(page->findChildren<QPushButton *>(u"chatQuestion"_s).size(), 2);
    // A click on a tile selects the question and shows the strip above, but sends nothing yet; the
    // send button does that.
    page->findChildren<QPushButton *>(u"chatQuestion"_s).at(0)->click();
    TestClock::flush();
    EXPECT_EQ(chat.selectedQuestion(), std::optional<QString>(u"Who buys?"_s));
    // isVisibleTo asks whether the strip would show if the page did, so the answer does not hang
    // on the window being on screen.
    EXPECT_TRUE(page->findChild<QWidget *>(u"chatPickedStrip"_s)->isVisibleTo(page));
    brainChatShot(page, u"chat_kickoff"_s);

    // Nothing was typed into the field. The picked question is what goes out, as the user bubble
    // "Who buys?" shows further down.
    page->sendButton()->click();
    TestClock::flush();
    EXPECT_EQ(page->listState(), u"messages"_s);
    EXPECT_FALSE(page->findChild<QWidget *>(u"chatPickedStrip"_s)->isVisibleTo(page));
    EXPECT_FALSE(page->sendButton()->isEnabled());
    // Waiting for the first words: the typing indicator, no bubble yet.
    EXPECT_NE(page->findChild<BrainTypingIndicator *>(), nullptr);
    // The text has to equal the first piece exactly. Were both pieces taken in one go it would
    // read "Mostly CFOs." and this wait would fail. Before any words arrive the optional is empty
    // and counts as an empty string.
    ASSERT_TRUE(stepUntil(clock, [&] { return chat.streamingText().value_or(QString()) == u"Mostly "_s; }, 5));
    TestClock::flush();
    // The first words replace the typing indicator with the live bubble; the two do not stand
    // together.
    EXPECT_EQ(page->findChild<BrainTypingIndicator *>(), nullptr);
    QWidget *live = page->findChild<QWidget *>(u"chatLive"_s);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->findChildren<QLabel *>(u"chatTime"_s).size(), 0); // the live reply has no time
    brainChatShot(page, u"chat_streaming"_s);
    ASSERT_TRUE(stepUntil(clock, [&] { return !chat.isStreaming(); }));
    TestClock::flush();
    // With the stream over, the two pieces have become one stored message: "Mostly " and "CFOs."
    // read as "Mostly CFOs.".
    EXPECT_EQ(brainChatTexts(page, u"chatUser"_s), QStringList{u"Who buys?"_s});
    EXPECT_EQ(brainChatTexts(page, u"chatAssistant"_s), QStringList{u"Mostly CFOs."_s});
    EXPECT_EQ(brainChatTexts(page, u"chatSpeaker"_s), (QStringList{u"You"_s, u"Lunqis"_s}));
    EXPECT_EQ(brainChatTexts(page, u"chatDateChip"_s), QStringList{u"Today"_s}); // two messages today, one chip
    EXPECT_GE(page->findChild<QLabel *>(u"chatDateChip"_s)->height(), 20); // twice its corner radius: round ends
    // Saving opens up once there is an exchange beyond the greeting; the same button was disabled
    // after the kickoff.
    EXPECT_TRUE(page->saveAction()->isEnabled());
    EXPECT_TRUE(page->sendButton()->isEnabled());
    brainChatShot(page, u"chat_answered"_s);

    // Save to knowledge base: the page closes and the brain takes the sections.
    backend.answer("POST", u"/onboarding/finalize"_s,
                   Answer::json(QJsonObject{{u"sections"_s, QJsonArray{QJsonObject{{u"key"_s, u"buyers"_s}, {u"title"_s, u"Buyers"_s},
                                                                                    {u"body_md"_s, u"CFOs"_s}}}}}));
    // Taken before the click, because saving ends the page. After the wait below `page` and `chat`
    // dangle, and just `alive` and the toasts may be asked.
    QPointer<OnboardChatScreen> alive(page);
    page->saveAction()->click();
    ASSERT_TRUE(stepUntil(clock, [&] { return !alive; }));
    EXPECT_TRUE(toasts->texts.contains(u"Knowledge base updated successfully."_s));
}

TEST_F(BrainTest, ChatScreenKickoffStates)
{
    startBrain();
    // Questions without a greeting are not offered: the empty state shows.
    backend.answer("POST", u"/onboarding/kickoff"_s, Answer::json(brainChatKickoff(QString(), {u"Q?"_s})));
    {
        // Built on the stack with no window. The inner block ends it before the next kickoff
        // answer is set, so the second page starts with a reply of its own.
        OnboardChatScreen page(1, u"Ann"_s, u"Acme"_s, u"acme.io"_s);
        // Waits on the controller's loading flag, not on the list state, since the list state is
        // what is being checked.
        ASSERT_TRUE(waitUntil([&] { return !page.chat().isKickoffLoading(); }));
        EXPECT_EQ(page.listState(), u"empty"_s);
        EXPECT_TRUE(page.findChild<QLabel *>(u"chatEmptyText"_s)->text().contains(u"Acme"_s));
    }
    // Reset clears a picked question and keeps the greeting and questions.
    backend.answer("POST", u"/onboarding/kickoff"_s, Answer::json(brainChatKickoff(u"Hi"_s, {u"Q1?"_s, u"Q2?"_s})));
    OnboardChatScreen page(1, u"Ann"_s, u"Acme"_s, u"acme.io"_s);
    // The constructor itself starts the kickoff: the page is loading before the event loop has run
    // once.
    EXPECT_EQ(page.listState(), u"kickoffLoading"_s);
    ASSERT_TRUE(waitUntil([&] { return page.listState() == u"kickoff"_s; }));
    // Picks through the controller, as a tile click would, so that the reset has a choice to
    // clear.
    page.chat().toggleQuestion(u"Q2?"_s);
    TestClock::flush();
    page.findChild<QPushButton *>(u"chatReset"_s)->click();
    TestClock::flush();
    EXPECT_EQ(page.chat().selectedQuestion(), std::nullopt);
    EXPECT_EQ(page.listState(), u"kickoff"_s);
    EXPECT_EQ(page.findChildren<QPushButton *>(u"chatQuestion"_s).size(), 2);
    // With 0 as the second argument the opacity is 0.3 at 0.0 and full at 0.5. The lower value is
    // compared with a tolerance because it is not exact in binary.
    EXPECT_EQ(BrainTypingIndicator::dotOpacity(0.5, 0), 1.0);
    EXPECT_NEAR(BrainTypingIndicator::dotOpacity(0.0, 0), 0.3, 1e-9);
}

// Before the conversation, picking a question marks its tile in place: the
// tiles stay, the question field keeps its focus and caret and the list its
// scroll place. The small chat page and the desktop chat dialog alike.
TEST_F(BrainTest, PickingAQuestionKeepsTheTilesAndTheReadersPlace)
{
    startBrain();
    // Many long questions, so that the list outgrows the 640 pixel high window and each text has
    // to wrap at a width of 400.
    QStringList questions;
    for (int i = 1; i <= 14; ++i)
        questions.append(u"Which teams at a company of this size buy tools like ours, question %1?"_s.arg(i));
    window->resize(400, 640);
    const auto pages = brainChatPages(window.get());
    for (const auto &[name, open] : pages) {
        SCOPED_TRACE(name);
        backend.answer("POST", u"/onboarding/kickoff"_s, Answer::json(brainChatKickoff(u"Hi"_s, questions)));
        QWidget *page = open();
        ASSERT_TRUE(page);
        ASSERT_TRUE(waitUntil([&] { return page->findChildren<QPushButton *>(u"chatQuestion"_s).size() == questions.size(); }));
        TestClock::flush();
        // Kept as pointers to compare with a later lookup: equal lists mean the same widgets in
        // the same order, not merely tiles with the same words.
        const QList<QPushButton *> tiles = page->findChildren<QPushButton *>(u"chatQuestion"_s);
        // Turns null if the tile is destroyed, so a rebuilt list shows up as a failed check and
        // not as a click on a dead button.
        const QPointer<QPushButton> third = tiles.at(2);
        auto *scroll = page->findChild<QScrollArea *>(u"chatScroll"_s);
        QPlainTextEdit *field = page->findChild<BrainTextField *>()->textEdit();
        // A long question wraps inside its full-width tile, which is as tall
        // as its lines: nothing is cut and the list never scrolls sideways.
        settleAnimations();
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        auto *words = tiles.at(0)->findChild<QLabel *>(u"chatQuestionText"_s);
        ASSERT_NE(words, nullptr);
        // The label must be at least as high as its wrapped text needs at its present width,
        // otherwise the last line would be cut.
        EXPECT_GE(words->height(), words->heightForWidth(words->width()));
        // One and a half line heights tells one line from two. With a font height of 16 the bound
        // is 24: one line gives 16 and fails, two give 32 and pass.
        EXPECT_GT(words->heightForWidth(words->width()), words->fontMetrics().height() * 3 / 2) << "two lines";
        const auto tapThird = [&] {
            third->click();
            QCoreApplication::processEvents();
            TestClock::flush();
        };
        // The tap is passed as the reload, so the reader's place is compared from before it to
        // after it.
        EXPECT_TRUE(keepsPlace({.field = field,
                                .typed = u"Who"_s,
                                .reload = [&] { tapThird(); }}));
        EXPECT_EQ(page->findChildren<QPushButton *>(u"chatQuestion"_s), tiles) << "the tiles were kept";
        ASSERT_TRUE(third);
        // The choice shows in two ways, the property and the check mark icon, and the first tile
        // is asked as well so that marking every tile would fail.
        EXPECT_TRUE(third->property("picked").toBool());
        EXPECT_TRUE(test_support::findIcon(third, u"check_mark"_s));
        EXPECT_FALSE(tiles.at(0)->property("picked").toBool());
        settleAnimations();
        brainChatShot(window.get(), u"chat_question_picked_"_s + QString::fromLatin1(name).replace(u' ', u'_'));
        tapThird();
        // Picking is a toggle, and the tile gets its forward arrow back along with the cleared
        // property.
        EXPECT_FALSE(third->property("picked").toBool()) << "a second tap takes the choice back";
        EXPECT_TRUE(test_support::findIcon(third, u"forward_arrow"_s));
        // Ends this round's page before the next one opens over the same window.
        platform::OverlayHost::of(window.get())->closeTopLayer();
        settleAnimations();
        TestClock::flush();
    }
}

// A streamed answer grows one bubble and leaves the bubbles before it as they
// are; the list follows the answer while the reader is at its end, and a reader
// scrolled up to an older message stays there, the question field keeping its
// focus and caret. The small chat page and the desktop chat dialog alike.
TEST_F(BrainTest, ChatKeepsItsBubblesAndTheReadersPlace)
{
    startBrain();
    TestClock clock;
    // Sixty lines, enough to overflow the list; the check on the scroll bar's maximum below makes
    // sure of it.
    QString longAnswer;
    for (int i = 0; i < 60; ++i)
        longAnswer += u"Line %1 of the answer.\n"_s.arg(i);
    const auto pages = brainChatPages(window.get());
    for (const auto &[name, open] : pages) {
        SCOPED_TRACE(name);
        backend.answer("POST", u"/onboarding/kickoff"_s, Answer::json(brainChatKickoff(u"Hi"_s, {})));
        backend.answer("POST", u"/onboarding/chat"_s, Answer::stream({sseDelta(longAnswer), kSseDone}, 60ms));
        QWidget *page = open();
        ASSERT_TRUE(page);
        ASSERT_TRUE(stepUntil(clock, [&] { return page->findChild<QLabel *>(u"chatGreeting"_s); }));
        auto *scroll = page->findChild<QScrollArea *>(u"chatScroll"_s);
        ASSERT_NE(scroll, nullptr);
        QScrollBar *bar = scroll->verticalScrollBar();
        QPlainTextEdit *field = page->findChild<BrainTextField *>()->textEdit();
        auto *send = page->findChild<QPushButton *>(u"chatSend"_s);
        // The flush after setting the text lets the page take it up before the click, as a click
        // on a disabled button does nothing. The one after the click lets the send button go
        // disabled, so a wait for it to be enabled cannot pass too early.
        const auto ask = [&](const QString &question) {
            field->setPlainText(question);
            TestClock::flush();
            send->click();
            TestClock::flush();
        };
        // Reads the label on screen, not the controller's text. With no live bubble it gives an
        // empty string, so the waits can ask at any moment.
        const auto liveText = [&] {
            QWidget *live = page->findChild<QWidget *>(u"chatLive"_s);
            QLabel *text = live ? live->findChild<QLabel *>(u"chatAssistant"_s) : nullptr;
            return text ? text->text() : QString();
        };

        ask(u"Who buys?"_s);
        ASSERT_TRUE(stepUntil(clock, [&] { return send->isEnabled(); }));
        TestClock::flush();
        settleAnimations();
        // Without this guard a list too short to scroll would pass the next check with 0 equal to
        // 0.
        ASSERT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), bar->maximum()); // followed the answer to its end
        // After one exchange there is a single question and a single answer, so the first match is
        // the right one.
        const QPointer<QLabel> firstQuestion = page->findChild<QLabel *>(u"chatUser"_s);
        const QPointer<QLabel> firstAnswer = page->findChild<QLabel *>(u"chatAssistant"_s);
        ASSERT_TRUE(firstQuestion && firstAnswer);

        // Pieces a second apart: the scroll after the send comes to rest between them.
        backend.answer("POST", u"/onboarding/chat"_s,
                       Answer::stream({sseDelta(u"More "_s), sseDelta(u"buyers."_s), kSseDone}, 1000ms));
        ask(u"Who else?"_s);
        ASSERT_TRUE(stepUntil(clock, [&] { return liveText() == u"More "_s; }));
        settleAnimations();
        // Makes sure that settling the animations did not let the second piece in; the growth has
        // to happen inside keepsPlace.
        ASSERT_EQ(liveText(), u"More "_s);
        const QPointer<QWidget> live = page->findChild<QWidget *>(u"chatLive"_s);
        EXPECT_TRUE(keepsPlace({.field = field,
                                .typed = u"and"_s,
                                .reload = [&] {
                                    // A failed ASSERT leaves just this lambda, not the test, so
                                    // the checks after keepsPlace still run.
                                    ASSERT_TRUE(stepUntil(clock, [&] { return liveText() == u"More buyers."_s; }));
                                    // The same widget now holds more words. Had the bubble been
                                    // replaced, the QPointer would be null or the addresses would
                                    // differ.
                                    EXPECT_EQ(page->findChild<QWidget *>(u"chatLive"_s), live.data()); // grew in place
                                    // Waits for the end of the reply as well, so the turn from
                                    // live bubble to stored message also happens while the
                                    // reader's place is watched.
                                    ASSERT_TRUE(stepUntil(clock, [&] { return send->isEnabled(); }));
                                    TestClock::flush();
                                    settleAnimations();
                                }}));
        EXPECT_TRUE(firstQuestion && firstAnswer); // the earlier bubbles were kept
        EXPECT_EQ(brainChatTexts(page, u"chatAssistant"_s), (QStringList{longAnswer, u"More buyers."_s}));
        saveShot(*window, u"brain"_s, u"chat_reader_scrolled_up_"_s + QString::fromLatin1(name).replace(u' ', u'_'));
        platform::OverlayHost::of(window.get())->closeTopLayer();
        settleAnimations();
        TestClock::flush();
    }
}
