// The conversation with a lead: how a message is read, the 10-second poll
// on the platform clock with one request at a time, sends, and the desktop
// dialog's header and its handling of a refused send.

#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/core/svg_gen_image.h"
#include "app/linkedin/linkedin_lead_chat.h"
#include "app/linkedin/ui/linkedin_lead_chat_dialog.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "platform/clock/clock.h"
#include "tests/support/keeps_place.h"
#include "tests/support/task_runner.h"
#include "tests/support/screen_shots.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The 7 in both paths is the id that chatLead() gives the lead, so the two must change together.
// Tests that use a lead with id 8 register a wildcard path instead.
const QString kHistory = u"/api/sdr/chat/leads/7/history"_s;
const QString kSend = u"/api/sdr/chat/leads/7/send"_s;

LinkedinLeadModel chatLead()
{
    return LinkedinLeadModel::fromJson(QJsonObject{{u"id"_s, 7}, {u"full_name"_s, u"Ann Lee"_s}});
}

// Puts messages under the "messages" key that a history answer carries. history({}) is thus a
// successful answer for a conversation with nothing in it, which is not the same as a failed load.
QJsonObject history(const QJsonArray &messages)
{
    return QJsonObject{{u"messages"_s, messages}};
}

using LinkedInLeadChatControllerTest = LinkedinTest;

} // namespace

TEST(LinkedInChatMessage, Reading)
{
    // A fixed "now" makes the fallback checkable: a created_at that cannot be parsed, such as
    // "nope", must give back exactly this value.
    const QDateTime now(QDate(2025, 6, 30), QTime(12, 0), Qt::UTC);
    const auto read = [&](const char *json) {
        return LinkedInChatMessage::fromJson(QJsonDocument::fromJson(QByteArray(json)).object(), now);
    };
    EXPECT_EQ(read(R"({"content":"Hi"})").text, u"Hi"_s);
    // "message" wins over "content" when both are present. With neither, the text is empty and the
    // message is still read.
    EXPECT_EQ(read(R"({"message":"A","content":"B"})").text, u"A"_s);
    EXPECT_EQ(read(R"({})").text, QString());
    // Only a JSON true marks a message as one's own. The string "true" and the number 1 both read
    // as false, so loosening this conversion would move bubbles to the other side.
    EXPECT_FALSE(read(R"({"is_me":"true"})").isMe);
    EXPECT_FALSE(read(R"({"is_me":1})").isMe);
    EXPECT_TRUE(read(R"({"is_me":true})").isMe);
    // A numeric id is kept as its decimal text, and a missing id stays nullopt instead of becoming
    // an empty string, so messages without an id remain distinguishable.
    EXPECT_EQ(read(R"({"id":12})").id, std::optional<QString>(u"12"_s));
    EXPECT_EQ(read(R"({})").id, std::nullopt);
    EXPECT_EQ(read(R"({"created_at":"nope"})").createdAt, now);
    // The text has neither Z nor an offset. Read as UTC, the label would shift by the machine's
    // offset wherever that is not zero.
    const LinkedInChatMessage at = read(R"({"created_at":"2025-06-30T09:05:00"})");
    EXPECT_EQ(at.timeLabel(), u"09:05"_s) << "a time without an offset is local";
}

TEST_F(LinkedInLeadChatControllerTest, PollsEveryTenSecondsOneAtATimeAndStopsOnClose)
{
    // The controller is not handed this clock, yet advancing it drives the poll. It is declared
    // first so that it exists before the controller starts and is destroyed after it.
    platform::ManualClock clock;
    // The answer lists the 2 June message before the 1 June one, so finding "first" at index 0
    // proves sorting by created_at, not just keeping the backend's order.
    backend.answer("GET", kHistory,
                   Answer::json(history({QJsonObject{{u"text"_s, u"later"_s}, {u"created_at"_s, u"2025-06-02T10:00:00Z"_s}},
                                         QJsonObject{{u"text"_s, u"first"_s}, {u"created_at"_s, u"2025-06-01T10:00:00Z"_s}}})));
    LinkedInLeadChatController chat(chatLead());
    chat.start();
    EXPECT_TRUE(chat.isLoading());
    ASSERT_TRUE(waitUntil([&] { return !chat.isLoading(); }));
    ASSERT_EQ(chat.messages.size(), 2);
    EXPECT_EQ(chat.messages.at(0).text, u"first"_s) << "oldest first";
    EXPECT_EQ(backend.requestsTo("GET", kHistory).at(0).queryValue(u"limit"_s), u"20"_s);

    // One millisecond short of the interval: at 9999 ms only the first load has been sent, and the
    // next 1 ms completes the 10000 and brings the second.
    clock.advance(9999);
    EXPECT_EQ(backend.countOf("GET", kHistory), 1);
    clock.advance(1);
    // Waiting for the fetch to end matters as much as the count: with a request still out, the
    // next tick would be skipped and the third request would not come.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kHistory) == 2 && !chat.isFetching(); }));

    // A slow answer: the ticks while it is out send nothing.
    backend.answer("GET", kHistory, Answer::json(history({})).withDelay(std::chrono::milliseconds(25000)));
    // This tick sends the third request, whose answer is held for 25000 ms. The advances that
    // follow, 10000 + 10000 + 5000, add up to that delay, and the two full intervals among them
    // pass with the request still out.
    clock.advance(10000);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kHistory) == 3; }));
    clock.advance(10000);
    clock.advance(10000);
    // Real time for the event loop, so that a request sent by mistake would have reached the
    // backend before the count is read.
    QTest::qWait(20);
    EXPECT_EQ(backend.countOf("GET", kHistory), 3);
    clock.advance(5000);
    // The delayed answer is an empty history, so the two earlier messages disappearing shows that
    // it has been applied.
    ASSERT_TRUE(waitUntil([&] { return chat.messages.isEmpty(); }));
    EXPECT_FALSE(chat.isLoading()) << "the silent loads never show the progress";

    chat.close();
    EXPECT_FALSE(chat.isPolling());
    // Three whole intervals after close(); a timer left running would have raised the count above
    // 3.
    clock.advance(30000);
    QTest::qWait(20);
    EXPECT_EQ(backend.countOf("GET", kHistory), 3);
}

TEST_F(LinkedInLeadChatControllerTest, SendAppendsAtOnceAndTakesBackARefusal)
{
    backend.answer("GET", kHistory, Answer::json(history({})));
    backend.answer("POST", kSend, Answer::json(QJsonObject{}, 201));
    LinkedInLeadChatController chat(chatLead());
    // Text that is blank after trimming gives false before anything goes out, hence no POST is
    // recorded.
    EXPECT_FALSE(runTask(chat.sendMessage(u"   "_s)));
    EXPECT_EQ(backend.countOf("POST", kSend), 0);
    // The task is held, not run to its end, so the next checks see the state before the answer:
    // the message is already in the list and isSending is set. Both must happen before the send
    // first waits.
    auto sending = chat.sendMessage(u"  Hello  "_s);
    ASSERT_EQ(chat.messages.size(), 1);
    EXPECT_TRUE(chat.messages.at(0).isMe);
    EXPECT_TRUE(chat.isSending());
    EXPECT_TRUE(runTask(std::move(sending)));
    // The whole body is compared, so the text must go out trimmed and with no other key beside it.
    EXPECT_EQ(QJsonDocument::fromJson(backend.requestsTo("POST", kSend).at(0).body).object(),
              (QJsonObject{{u"text"_s, u"Hello"_s}}));
    EXPECT_EQ(chat.messages.size(), 1);

    backend.answer("POST", kSend, Answer::detail(500, u"x"_s));
    // A refusal removes only the message that failed. "Again" was appended at once and is taken
    // out, while the accepted "Hello" stays.
    EXPECT_FALSE(runTask(chat.sendMessage(u"Again"_s)));
    ASSERT_EQ(chat.messages.size(), 1);
    EXPECT_EQ(chat.messages.at(0).text, u"Hello"_s);
}

TEST_F(LinkedInLeadChatControllerTest, DialogPutsARefusedTextBackAndSaysSo)
{
    backend.answer("GET", kHistory,
                   Answer::json(history({QJsonObject{{u"text"_s, u"Hi there"_s}, {u"is_me"_s, false}}})));
    backend.answer("POST", kSend, Answer::detail(500, u"x"_s));
    auto *dialog = new LinkedinLeadChatDialog(chatLead(), window.get());
    window->layout()->addWidget(dialog);
    // A lead's bubble can only come from the loaded history, so its presence means that the first
    // load has been answered and drawn.
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<QFrame *>(u"bubbleLead"_s) != nullptr; }));
    EXPECT_EQ(dialog->findChild<QLabel *>(u"chatName"_s)->text(), u"Ann Lee"_s);
    // A lead without a headline gets no sub-line label at all, not an empty one that would take up
    // room in the header.
    EXPECT_EQ(dialog->findChild<QLabel *>(u"chatSubLine"_s), nullptr);
    dialog->input()->setText(u"  "_s);
    EXPECT_FALSE(dialog->sendButton()->isEnabled());
    dialog->input()->setText(u"Are you free?"_s);
    EXPECT_TRUE(dialog->sendButton()->isEnabled());
    // While a send is in flight "Send" spins in white in place of its label.
    dialog->controller().isSending.set(true);
    EXPECT_NE(buttonSpinner(dialog->sendButton()), nullptr);
    EXPECT_TRUE(dialog->sendButton()->text().isEmpty());
    EXPECT_FALSE(dialog->sendButton()->isEnabled());
    // Clearing the flag alone brings the label back, so the button follows isSending itself and
    // not the course of send().
    dialog->controller().isSending.set(false);
    EXPECT_EQ(buttonSpinner(dialog->sendButton()), nullptr);
    EXPECT_EQ(dialog->sendButton()->text(), u"Send"_s);
    runTask(dialog->send());
    // The refused text is in the field again, so the user can send it once more without retyping.
    EXPECT_EQ(dialog->input()->text(), u"Are you free?"_s);
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to send message. Please try again."_s); }));
    saveShot(*window, u"linkedin"_s, u"lead_chat"_s);
    EXPECT_TRUE(dialog->controller().isPolling());
    delete dialog;
}

// A history that fails to load is told with Retry, never as "No messages
// yet"; Retry shows the conversation. A failed poll keeps the messages shown.
TEST_F(LinkedInLeadChatControllerTest, AFailedHistoryOffersRetryNotAnEmptyChat)
{
    platform::ManualClock clock;
    backend.answer("GET", kHistory, Answer::detail(500, u"Chat is down"_s));
    auto *dialog = new LinkedinLeadChatDialog(chatLead(), window.get());
    window->layout()->addWidget(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<DtSectionFailure *>() != nullptr; }));
    auto *panel = dialog->findChild<DtSectionFailure *>();
    EXPECT_EQ(panel->title(), u"Could not load messages"_s);
    // The reason is the detail text of the backend's answer, while the title is the dialog's own
    // wording.
    EXPECT_EQ(panel->reason(), u"Chat is down"_s);
    EXPECT_EQ(dialog->findChild<QLabel *>(u"chatEmpty"_s), nullptr);

    // The good answer must be in place before the click, because Retry sends its request from
    // there. The message has no is_me, which reads as false and so gives a lead bubble.
    backend.answer("GET", kHistory, Answer::json(history({QJsonObject{{u"text"_s, u"Hi there"_s}}})));
    panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return dialog->findChild<QFrame *>(u"bubbleLead"_s) != nullptr; }));
    backend.answer("GET", kHistory, Answer::detail(500, u"Chat is down"_s));
    clock.advance(LinkedInLeadChatController::kPollMs);
    ASSERT_TRUE(waitUntil([&] { return dialog->controller().loadFailure().has_value(); }));
    // Queued updates get a turn before the check, so a late clearing of the list would still be
    // noticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->controller().messages.size(), 1);
    delete dialog;
}

// A poll keeps the bubbles it already shows and leaves the reader where
// they scrolled to; the first history and a send go to the newest message.
TEST_F(LinkedInLeadChatControllerTest, APollKeepsTheBubblesAndTheReadersPlace)
{
    platform::ManualClock clock;
    QJsonArray messages;
    // Thirty messages a minute apart, 09:00 to 09:29, with ids m0 to m29. The index is used as the
    // minute, so the count must stay within 60 for the times to be valid.
    for (int i = 0; i < 30; ++i)
        messages.append(QJsonObject{{u"id"_s, u"m%1"_s.arg(i)},
                                    {u"text"_s, u"Message %1"_s.arg(i)},
                                    {u"created_at"_s, QDateTime(QDate(2025, 6, 1), QTime(9, i)).toString(Qt::ISODate)}});
    backend.answer("GET", kHistory, Answer::json(history(messages)));
    backend.answer("POST", kSend, Answer::json(QJsonObject{}, 201));
    auto *dialog = new LinkedinLeadChatDialog(chatLead(), window.get());
    // Deletes the dialog even when an ASSERT leaves the test early. Being declared after the
    // clock, it runs before the clock is destroyed.
    const auto cleanup = qScopeGuard([dialog] { delete dialog; });
    // The fixed height is too small for thirty bubbles, which gives the scroll bar a range to
    // test.
    dialog->setFixedSize(540, 500);
    window->layout()->addWidget(dialog);
    ASSERT_TRUE(waitUntil([&] { return dialog->bubbles().size() == 30; }));
    QScrollBar *bar = dialog->scrollArea()->verticalScrollBar();
    // Before the layout has run, value and maximum can both be 0, and the "at the newest" check
    // below would pass without any scrolling.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; }));
    clock.advance(200);
    ASSERT_TRUE(waitUntil([&] { return bar->value() == bar->maximum(); })) << "the first history shows the newest";

    // An unchanged history rebuilds nothing.
    const QList<QWidget *> before = dialog->bubbles();
    // Runs one poll to its end. "loads" is the total number of history requests so far, the first
    // load included, so the first poll is polled(2). One whole interval holds one tick even though
    // the 200 ms steps shift the starting point: here the advances cross 10000 and then 20000.
    const auto polled = [&](qsizetype loads) {
        clock.advance(LinkedInLeadChatController::kPollMs);
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kHistory) == loads && !dialog->controller().isFetching(); }));
        clock.advance(200);
    };
    polled(2);
    // Widget pointers are compared, so bubbles rebuilt with the same text would fail too.
    EXPECT_EQ(dialog->bubbles(), before);

    // A reader scrolled up with a reply half typed keeps both through a poll
    // with news, and the earlier bubbles stay.
    messages.append(QJsonObject{{u"id"_s, u"m30"_s}, {u"text"_s, u"A new one"_s},
                                {u"created_at"_s, u"2025-06-01T10:00:00"_s}});
    backend.answer("GET", kHistory, Answer::json(history(messages)));
    // The poll runs inside keepsPlace as its reload step, so the typed text and the place are set
    // up before the new message arrives and checked after it.
    EXPECT_TRUE(keepsPlace({.field = dialog->input(), .typed = u"Are you"_s, .reload = [&] { polled(3); }}));
    ASSERT_EQ(dialog->bubbles().size(), 31);
    // The new message adds one widget at the end; the first thirty are still the same objects.
    EXPECT_EQ(dialog->bubbles().mid(0, 30), before);
    dialog->input()->clear();

    dialog->input()->setText(u"Thanks"_s);
    runTask(dialog->send());
    clock.advance(200);
    ASSERT_TRUE(waitUntil([&] { return bar->value() == bar->maximum(); })) << "a send shows the message sent";
}

// The header: the lead's initials on the grey disc (no picture here), then
// the outlined "LinkedIn" button and the "more" button, both without an
// action yet and shown disabled.
TEST_F(LinkedInLeadChatControllerTest, DialogHeaderShowsInitialsAndItsTwoIdleButtons)
{
    backend.answer("GET", u"/api/sdr/chat/leads/*/history"_s, Answer::json(history({})));
    const QString assets = SvgGenImage::assetRoot();
    // The icon check below needs the source tree's assets. The root is set for the whole process,
    // so the guard puts the old one back for later tests.
    SvgGenImage::setAssetRoot(QStringLiteral(RIVEVAD_SOURCE_DIR));
    const auto restore = qScopeGuard([&] { SvgGenImage::setAssetRoot(assets); });
    // Two words give both initials, a single lower-case word gives one capital, and a null name
    // falls back to "?".
    for (const auto &[name, initials] : {std::pair{QJsonValue(u"Maya Chen"_s), u"MC"_s},
                                         std::pair{QJsonValue(u"ada"_s), u"A"_s},
                                         std::pair{QJsonValue(QJsonValue::Null), u"?"_s}}) {
        const auto lead = LinkedinLeadModel::fromJson(QJsonObject{{u"id"_s, 8}, {u"full_name"_s, name}});
        // Each round owns its dialog and destroys it at the end of the round, so the window holds
        // one dialog at a time.
        auto dialog = std::make_unique<LinkedinLeadChatDialog>(lead, window.get());
        window->layout()->addWidget(dialog.get());
        const auto *avatar = dialog->findChild<LinkedinSimpleAvatar *>();
        ASSERT_TRUE(avatar);
        EXPECT_EQ(avatar->text(), initials);
        EXPECT_EQ(avatar->size(), QSize(36, 36));
        const auto *linkedin = dialog->findChild<QPushButton *>(u"chatLinkedin"_s);
        ASSERT_TRUE(linkedin);
        EXPECT_EQ(linkedin->text(), u"LinkedIn"_s);
        EXPECT_FALSE(linkedin->icon().isNull());
        EXPECT_FALSE(linkedin->isEnabled());
        const auto *more = dialog->findChild<QToolButton *>(u"chatMore"_s);
        ASSERT_TRUE(more);
        EXPECT_FALSE(more->isEnabled());
        if (initials == u"MC"_s) {
            window->resize(640, 720);
            saveShot(*window, u"linkedin"_s, u"lead_chat_header"_s);
        }
    }
}

// A headline longer than the header's room is cut with "…" and shown whole
// in its tooltip; "Close" is the kit's text button and ends the dialog.
TEST_F(LinkedInLeadChatControllerTest, DialogCutsALongSubLineAndClosesByItsTextButton)
{
    backend.answer("GET", u"/api/sdr/chat/leads/*/history"_s, Answer::json(history({})));
    const QString headline = u"Head of Platform Engineering and Developer Experience for Europe, the Middle East "
                             "and Africa at a company with a very long name"_s;
    const auto lead = LinkedinLeadModel::fromJson(QJsonObject{
        {u"id"_s, 8}, {u"full_name"_s, u"Maya Chen"_s}, {u"raw_unipile_data"_s, QJsonObject{{u"headline"_s, headline}}}});
    auto *dialog = new LinkedinLeadChatDialog(lead, window.get());
    window->layout()->addWidget(dialog);
    // The cut depends on the width the label is given, so the window is sized, shown and laid out
    // before the text is read.
    window->resize(640, 720);
    window->show();
    QCoreApplication::processEvents();
    auto *line = dialog->findChild<ElidedLabel *>(u"chatSubLine"_s);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->shownText().endsWith(u"…"_s)) << line->shownText().toStdString();
    EXPECT_EQ(line->toolTip(), headline);
    auto *close = dialog->findChild<CustomTextButton *>(u"chatDone"_s);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), u"Close"_s);
    bool finished = false;
    QObject::connect(dialog, &DialogContent::finished, dialog, [&finished] { finished = true; });
    // The click reports finished before it returns, as the flag is read straight away. The dialog
    // does not need to be gone by then; the test deletes it itself.
    close->click();
    EXPECT_TRUE(finished);
    delete dialog;
}
