// The WhatsApp chat's records, its merge of the server's list and its
// polling and sending against the loopback backend.

#include "app/contacts/contact_detail_controller.h"
#include "app/integrations/whatsapp/whatsapp_chat_screen.h"
#include "app/integrations/whatsapp/whatsapp_controller.h"
#include "app/integrations/whatsapp/whatsapp_message.h"

#include "tests/support/keeps_place.h"
#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/app_look.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/eased_scroll.h"
#include "app/ui_kit/widgets/growing_text_field.h"
#include "app/lists/table/dt_load_error.h"
#include "tests/support/test_clock.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Builds a message by hand rather than from JSON. A message without an id stands for a bubble the
// server has not confirmed yet, which is the distinction the merge tests turn on. The fixed local
// time of 9:05 is what the time label check reads back as "9:05 AM".
WhatsAppMessage whatsappChatMessage(std::optional<qint64> id, const QString &text, bool outbound = false)
{
    WhatsAppMessage message;
    message.id = id;
    message.text = text;
    message.isOutbound = outbound;
    message.timestamp = QDateTime(QDate(2026, 12, 15), QTime(9, 5));
    return message;
}

// Flattens a list to "id:text" strings, with "-" where there is no id, so one comparison covers
// order, identity and text. Status and time are left out, so a test that cares about them has to
// check them separately.
QStringList whatsappChatTexts(const QList<WhatsAppMessage> &list)
{
    QStringList out;
    for (const WhatsAppMessage &m : list)
        out.append((m.id ? QString::number(*m.id) : u"-"_s) + u":"_s + m.text);
    return out;
}

TEST(WhatsAppMessageTest, ReadsLooseValues)
{
    // Passed in as the fallback time. It differs from the dates in the JSON, so a result equal to
    // it proves the fallback was taken.
    const QDateTime now(QDate(2026, 1, 1), QTime(8, 0));
    // Every value here is off in type or case: the id is a string, the text a number, the sender
    // and status upper case. The reader is expected to give 12, "5", an outbound message and
    // "read".
    const WhatsAppMessage a = WhatsAppMessage::fromJson(
        QJsonObject{{u"id"_s, u"12"_s}, {u"contact_id"_s, 7}, {u"text"_s, 5}, {u"sender"_s, u"ME"_s}, {u"status"_s, u"READ"_s},
                    {u"timestamp"_s, u"2026-12-15T03:35:00Z"_s}},
        now);
    EXPECT_EQ(a.id, 12);
    EXPECT_EQ(a.contactId, 7);
    EXPECT_EQ(a.text, u"5"_s);
    EXPECT_TRUE(a.isOutbound);
    EXPECT_EQ(a.status, u"read"_s);
    // QDateTime compares instants, so this holds in whichever time zone the tests run.
    EXPECT_EQ(a.timestamp, QDateTime(QDate(2026, 12, 15), QTime(3, 35), Qt::UTC).toLocalTime());
    // The unreadable counterpart: the id "x" gives no id instead of zero, "Outbound" marks the
    // direction without a sender, and the time "soon" falls back to now.
    const WhatsAppMessage b =
        WhatsAppMessage::fromJson(QJsonObject{{u"id"_s, u"x"_s}, {u"direction"_s, u"Outbound"_s}, {u"timestamp"_s, u"soon"_s}}, now);
    EXPECT_FALSE(b.id);
    EXPECT_TRUE(b.isOutbound);
    EXPECT_EQ(b.timestamp, now);
    EXPECT_EQ(whatsappChatMessage(1, u""_s).timeLabel(), u"9:05 AM"_s);
    // The array holds a bare number and an empty object. The number is skipped, while the empty
    // object still counts as a message, hence one.
    EXPECT_EQ(WhatsAppMessagesResponse::fromJson(QJsonObject{{u"messages"_s, QJsonArray{1, QJsonObject{}}}}).messages.size(), 1);
}

TEST(WhatsAppMergeTest, TheServerListWinsAndUnsentBubblesStayLast)
{
    using L = QList<WhatsAppMessage>;
    const auto m = [](std::optional<qint64> id, const QString &text, bool outbound = false) {
        return whatsappChatMessage(id, text, outbound);
    };
    // One merge: what is on show, what the server answers, and the result in the "id:text" form.
    struct Case
    {
        const char *what;
        L shown;
        L answer;
        QStringList expected;
    };
    // A bubble without an id gives way to an outbound message of the same text only if that
    // message was not on show before. With 1:a and -:hi shown, an answer of 1:a, 2:hi yields 2:hi
    // in the bubble's place. With 1:hi already shown, the answer 1:hi is the older message, so
    // -:hi remains. An empty answer keeps the list, but a non-empty one drops the messages with an
    // id that it no longer lists.
    const QList<Case> cases{
        {"the same list changes nothing", {m(1, u"a"_s), m(2, u"b"_s)}, {m(1, u"a"_s), m(2, u"b"_s)}, {u"1:a"_s, u"2:b"_s}},
        {"a failed or empty poll keeps the list", {m(1, u"a"_s)}, {}, {u"1:a"_s}},
        {"a sent bubble is replaced by the server's copy",
         {m(1, u"a"_s), m(std::nullopt, u"hi"_s, true)},
         {m(1, u"a"_s), m(2, u"hi"_s, true)},
         {u"1:a"_s, u"2:hi"_s}},
        {"a reply after a send: the copy replaces the bubble, the reply follows",
         {m(1, u"a"_s), m(std::nullopt, u"hi"_s, true)},
         {m(1, u"a"_s), m(2, u"hi"_s, true), m(3, u"hello"_s)},
         {u"1:a"_s, u"2:hi"_s, u"3:hello"_s}},
        {"not listed yet: the bubble stays last",
         {m(1, u"a"_s), m(std::nullopt, u"hi"_s, true)},
         {m(1, u"a"_s), m(3, u"new"_s)},
         {u"1:a"_s, u"3:new"_s, u"-:hi"_s}},
        {"an old message of the same text is not its copy",
         {m(1, u"hi"_s, true), m(std::nullopt, u"hi"_s, true)},
         {m(1, u"hi"_s, true)},
         {u"1:hi"_s, u"-:hi"_s}},
        {"a shorter server list wins", {m(1, u"a"_s), m(2, u"b"_s)}, {m(2, u"b"_s)}, {u"2:b"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(whatsappChatTexts(whatsapp_merge::merged(c.shown, c.answer)), c.expected) << c.what;
}

// The merge from the answer's JSON keeps what is shown where the server sends
// the same message again, and reads anew what changed.
TEST(WhatsAppMergeTest, TheAnswerIsReadOnlyWhereItChanged)
{
    const QDateTime now(QDate(2026, 12, 15), QTime(9, 5));
    // The rows say 09:00 while now is 09:05. That gap lets the test tell a message that was kept
    // from one that was read again.
    auto row = [](int id, const QString &text, const QString &status) {
        return QJsonObject{{u"id"_s, id}, {u"text"_s, text}, {u"status"_s, status}, {u"timestamp"_s, u"2026-12-15T09:00:00"_s}};
    };
    // The shown messages are read from the same kind of rows the answer repeats, so an unchanged
    // row can be recognised as such.
    QList<WhatsAppMessage> shown = WhatsAppMessagesResponse::fromJson(
        QJsonObject{{u"messages"_s, QJsonArray{row(1, u"a"_s, u"sent"_s), row(2, u"b"_s, u"sent"_s)}}}, now).messages;
    // Reading row 2 again would bring its time back to 09:00, so 09:05 survives only if the shown
    // message itself is kept.
    shown[1].timestamp = now; // a kept message keeps its own time
    shown.append(whatsappChatMessage(std::nullopt, u"hi"_s, true));
    // Row 1 comes with a new status, row 2 is identical, 7 is no message at all and row 3 is new.
    // The merge has to treat the four differently within one answer.
    const QJsonObject answer{{u"messages"_s, QJsonArray{row(1, u"a"_s, u"READ"_s), row(2, u"b"_s, u"sent"_s), 7,
                                                        row(3, u"c"_s, u"sent"_s)}}};
    const QList<WhatsAppMessage> merged = whatsapp_merge::mergedAnswer(shown, answer, now);
    EXPECT_EQ(whatsappChatTexts(merged), (QStringList{u"1:a"_s, u"2:b"_s, u"3:c"_s, u"-:hi"_s}));
    EXPECT_EQ(merged.at(0).status, u"read"_s) << "a changed status is read anew";
    EXPECT_EQ(merged.at(1).timestamp, now) << "an unchanged message is the one shown";
    // When "messages" is not an array the whole list stays as it was, the unsent bubble included.
    EXPECT_EQ(whatsapp_merge::mergedAnswer(shown, QJsonObject{{u"messages"_s, u"x"_s}}, now), shown);
}

// A server row with a fixed UTC time and no status, so a message read from it has an empty status.
QJsonObject whatsappChatRow(int id, const QString &text, bool outbound = false)
{
    return QJsonObject{{u"id"_s, id}, {u"text"_s, text}, {u"direction"_s, outbound ? u"outbound"_s : u"inbound"_s},
                       {u"timestamp"_s, u"2026-12-15T03:35:00Z"_s}};
}

// Signs in and gives contact 7 a chat of one inbound message. A test that needs other messages
// sets a new answer for the same path, which takes the place of this one.
class WhatsAppChatTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        // The base comes first, since signing in and setting answers both rely on what it
        // prepares.
        DataLayerTest::SetUp();
        signIn();
        backend.answer("GET", u"/whatsapp/messages/7/"_s,
                       Answer::json(QJsonObject{{u"messages"_s, QJsonArray{whatsappChatRow(1, u"Hello"_s)}}}));
    }

    void TearDown() override
    {
        // The locator is a single instance that outlives the test. Its controllers have to go
        // while the base fixture still stands, or the next test would find this one's chat.
        platform::Locator::instance().reset();
        TestClock::flush();
        DataLayerTest::TearDown();
    }

    // The locator owns the controller, so the reference is good only until the locator is reset.
    // The arguments count only when a controller is built: with one already held, that one is
    // returned and the new arguments are ignored.
    WhatsAppController &open(const QVariantMap &args)
    {
        return platform::Locator::instance().findOrPut<WhatsAppController>(
            [args] { return std::make_unique<WhatsAppController>(args); });
    }

    // As a member it is in place before SetUp runs and lasts until after TearDown, so the
    // controllers live wholly within it. It starts at 04:00 UTC, 25 minutes after the time in the
    // rows.
    TestClock clock{QDateTime(QDate(2026, 12, 15), QTime(4, 0), Qt::UTC)};
};

TEST_F(WhatsAppChatTest, PollsWithOneFetchOutAtATime)
{
    // Every answer takes 15 s: ticks meanwhile are skipped.
    backend.answer("GET", u"/whatsapp/messages/7/"_s,
                   Answer::json(QJsonObject{{u"messages"_s, QJsonArray{whatsappChatRow(1, u"Hello"_s)}}})
                       .withDelay(std::chrono::seconds(15)));
    // The contact id is given as a string here and as a number in the other tests. Both must lead
    // to the same path.
    auto &chat = open({{u"contactId"_s, u"7"_s}, {u"phoneNumber"_s, u"+91"_s}, {u"contactName"_s, u"Ann"_s}});
    // Waits for the request to reach the backend. Its answer is still held back, so the loading
    // state can be checked while the fetch is out.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/whatsapp/messages/7/"_s) == 1; }));
    EXPECT_TRUE(chat.isLoading());
    EXPECT_TRUE(chat.isPolling());
    // Three steps of 5 s add up to the 15 s the answer takes, so the poll falls due while the
    // first fetch is still out.
    for (int i = 0; i < 3; ++i)
        clock.step(5000);
    ASSERT_TRUE(waitUntil([&] {
        TestClock::flush();
        return !chat.isLoading();
    }));
    // Still one request after 15 s: the due poll was skipped, not queued up to run once the answer
    // came.
    EXPECT_EQ(backend.countOf("GET", u"/whatsapp/messages/7/"_s), 1);
    EXPECT_EQ(whatsappChatTexts(chat.messages.values()), QStringList{u"1:Hello"_s});
    // With the first fetch done, the next tick asks again. That answer takes 15 s too, so the
    // further 10 s below end before it arrives and must not add a third request.
    clock.step(10000);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/whatsapp/messages/7/"_s) == 2; }));
    clock.step(10000);
    EXPECT_EQ(backend.countOf("GET", u"/whatsapp/messages/7/"_s), 2) << "the second fetch is still out";

    // Dropping the controller with a fetch still out also covers a late answer, as the 30 s below
    // run past its delay. The chat reference is dead from here on and must not be used.
    platform::Locator::instance().reset();
    TestClock::flush();
    clock.step(30000);
    EXPECT_EQ(backend.countOf("GET", u"/whatsapp/messages/7/"_s), 2) << "closing stops the polling";
}

TEST_F(WhatsAppChatTest, SendingAndRefusals)
{
    // The name is present but empty, and the placeholder is written with spaces and a capital, so
    // this covers the loose form of the placeholder as well as the missing name.
    auto &chat = open({{u"contactId"_s, 7}, {u"phoneNumber"_s, u"+91"_s}, {u"contactName"_s, u""_s},
                       {u"templateText"_s, u"Hi {{ Name }}, ok"_s}});
    // The lookup of the contact fails too, which leaves no source for a name.
    backend.answer("GET", u"/contacts/7/"_s, Answer::json(QJsonObject{}, 404));
    ASSERT_TRUE(waitUntil([&] { return !chat.isLoading() && !chat.isFetching(); }));
    EXPECT_TRUE(chat.isTemplateApplied());
    // The composer keeps the raw placeholder while no name is known. It is taken out only on
    // sending.
    EXPECT_EQ(chat.messageInput(), u"Hi {{ Name }}, ok"_s);

    // No name is known: the placeholder is dropped, never sent.
    backend.answerSequence("POST", u"/whatsapp/send/"_s,
                           {Answer::json(QJsonObject{{u"success"_s, true}}), Answer::json(QJsonObject{{u"success"_s, u"true"_s}}),
                            Answer::json(QJsonObject{{u"success"_s, true}}, 500)});
    // The first of the three queued answers is a plain success. The other two are refusals despite
    // their look: one says "true" as a string, the other comes with status 500.
    runTask(chat.sendMessage());
    // Only the placeholder itself is cut, so the space before it and the comma after it remain:
    // "Hi {{ Name }}, ok" becomes "Hi , ok".
    EXPECT_EQ(backend.lastRequest().jsonObject(),
              (QJsonObject{{u"contact_id"_s, 7}, {u"message"_s, u"Hi , ok"_s}, {u"phone"_s, u"+91"_s}}));
    EXPECT_FALSE(chat.isTemplateApplied());
    EXPECT_TRUE(chat.messageInput().isEmpty());

    // Two refusals of the same text: each marks the newest equal bubble.
    chat.messageInput.set(u"  again  "_s);
    // The blanks around the text are trimmed before the bubble is made, so this one and the next
    // hold the same "again".
    runTask(chat.sendMessage());
    chat.messageInput.set(u"again"_s);
    runTask(chat.sendMessage());
    QStringList statuses;
    for (const WhatsAppMessage &m : chat.messages.values())
        statuses.append(m.text + u"="_s + m.status);
    // Neither bubble has an id, so a refusal finds its bubble by text. Were the oldest match
    // marked, the second refusal would hit the first bubble again and the last one would not read
    // failed. "Hello" has no status, as its row carries none.
    EXPECT_EQ(statuses, (QStringList{u"Hello="_s, u"Hi , ok=sent"_s, u"again=failed"_s, u"again=failed"_s}));

    // A blank composer sends nothing.
    backend.clearRequests();
    chat.messageInput.set(u"   "_s);
    runTask(chat.sendMessage());
    EXPECT_EQ(backend.countOf("POST", u"/whatsapp/send/"_s), 0);
}

// A chat opened without a name asks for its own contact's: a profile of
// another contact held meanwhile gives no name to the message and keeps
// its record.
TEST_F(WhatsAppChatTest, AChatOpenedWhileAnotherProfileIsHeldGreetsItsOwnContact)
{
    // What the lookup of contact 7 answers, and what the composer must then hold.
    struct Case {
        const char *what;
        Answer contact;
        QString greeting;
    };
    const QList<Case> cases{
        {"its own contact's name", Answer::json(QJsonObject{{u"id"_s, 7}, {u"name"_s, u"Yara"_s}}), u"Hi Yara, ok"_s},
        {"its contact could not be read: no name, never the held one's",
         Answer::detail(500, u"down"_s), u"Hi {{name}}, ok"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        backend.answer("GET", u"/contacts/3/"_s, Answer::json(QJsonObject{{u"id"_s, 3}, {u"name"_s, u"Xavier"_s}}));
        backend.answer("GET", u"/contacts/7/"_s, c.contact);
        // This controller is shared through the locator and holds contact 3 when the chat opens.
        // That is the state in which a wrong name could be picked up.
        auto &profile = ContactDetailController::findOrPut();
        runTask(profile.fetchContactDetails(3));
        ASSERT_EQ(profile.contactDetails()->name, u"Xavier"_s);

        // Counted before the chat opens, so the two further answers awaited below are the chat's
        // own: the contact and the messages.
        const qsizetype answered = backend.answersSent();
        // The name is left out altogether, which makes the chat look up contact 7.
        auto &chat = open({{u"contactId"_s, 7}, {u"phoneNumber"_s, u"+91"_s}, {u"templateText"_s, u"Hi {{name}}, ok"_s}});
        // The contact's and the messages' answers, then whatever the name does.
        ASSERT_TRUE(waitUntil([&] { return backend.answersSent() >= answered + 2 && !chat.isLoading(); }));
        // The result is ignored on purpose. In the first case the wait ends as soon as the name is
        // filled in. In the second nothing should change, so it runs its full 500 ms and gives a
        // wrong name time to show up before the check.
        waitUntil([&] { return chat.messageInput() != u"Hi {{name}}, ok"_s; }, std::chrono::milliseconds(500));
        EXPECT_EQ(chat.messageInput(), c.greeting);
        EXPECT_EQ(profile.contactDetails()->id, 3) << "the profile behind the chat keeps its contact";
        EXPECT_EQ(profile.detailsStateOf(3), RecordLoad::State::Held);
        // Without this the second case would get the first one's chat back, with its greeting
        // already filled in. Both the profile and chat references end here.
        platform::Locator::instance().reset();
        backend.clearRequests();
    }
}

TEST_F(WhatsAppChatTest, TheScreenShowsBubblesAndSendsFromTheComposer)
{
    // The markup in the first message has to come out as typed. Were it taken as rich text, the
    // tags would vanish.
    backend.answer("GET", u"/whatsapp/messages/7/"_s,
                   Answer::json(QJsonObject{{u"messages"_s, QJsonArray{whatsappChatRow(1, u"<b>Hello</b>"_s),
                                                                      whatsappChatRow(2, u"Hi there"_s, true)}}}));
    // The request itself succeeds but reports no success, which must count as a failed send.
    backend.answer("POST", u"/whatsapp/send/"_s, Answer::json(QJsonObject{{u"success"_s, false}}));
    auto &chat = open({{u"contactId"_s, 7}, {u"phoneNumber"_s, u"+91"_s}, {u"contactName"_s, u"Ann"_s},
                       {u"templateText"_s, u"Dear {{name}}"_s}});
    // The screen works on a controller it does not own. The locator keeps that controller until
    // TearDown, after this local screen is gone.
    WhatsAppChatScreen screen(chat);
    screen.resize(420, 640);
    screen.show();
    ASSERT_TRUE(waitUntil([&] { return screen.bubbleTexts().size() == 2; }));
    EXPECT_EQ(screen.bubbleTexts(), (QStringList{u"<b>Hello</b>"_s, u"Hi there"_s})) << "shown as plain text";
    // An applied template locks the composer. The name was given on opening, so the placeholder is
    // already filled in.
    EXPECT_TRUE(screen.composer()->isReadOnly());
    EXPECT_EQ(screen.composer()->toPlainText(), u"Dear Ann"_s);

    EXPECT_EQ(app_icon::iconNameOf(screen.findChild<QToolButton *>(u"whatsappSend"_s)), u"send_icon"_s);
    EXPECT_EQ(app_icon::iconNameOf(screen.findChild<QToolButton *>(u"whatsappTemplates"_s)), u"plus"_s);
    screen.findChild<QToolButton *>(u"whatsappSend"_s)->click();
    // The object name of the status icon carries the status, so finding this label is the sign
    // that the bubble was marked failed.
    ASSERT_TRUE(waitUntil([&] { return !screen.findChildren<QLabel *>(u"whatsappStatus_failed"_s).isEmpty(); }));
    EXPECT_EQ(app_icon::iconNameOf(screen.findChild<QLabel *>(u"whatsappStatus_failed"_s)), u"alert_circle"_s);
    EXPECT_EQ(screen.bubbleTexts().last(), u"Dear Ann"_s);
    // Even a failed send unlocks and empties the composer. The text is not lost, as it stays in
    // the failed bubble.
    EXPECT_FALSE(screen.composer()->isReadOnly());
    EXPECT_TRUE(screen.composer()->toPlainText().isEmpty());
    saveShot(screen, u"f37"_s, u"whatsapp_chat"_s);
}

// A failed first load is no empty chat: its reason shows with Retry, which
// loads the messages. A poll's failure later changes nothing on show, and a
// poll with nothing new keeps every bubble and the scroll.
TEST_F(WhatsAppChatTest, AFailedFirstLoadShowsRetryAndPollsKeepTheBubbles)
{
    backend.answer("GET", u"/whatsapp/messages/7/"_s, Answer::detail(503, u"Chat is resting"_s));
    auto &chat = open({{u"contactId"_s, 7}, {u"phoneNumber"_s, u"+91"_s}, {u"contactName"_s, u"Ann"_s}});
    WhatsAppChatScreen screen(chat);
    screen.resize(420, 640);
    screen.show();
    ASSERT_TRUE(waitUntil([&] { return chat.loadFailure().has_value(); }));
    // The controller knows of the failure first. The pending events have to run before the screen
    // can be expected to show it.
    QCoreApplication::processEvents();
    ASSERT_TRUE(screen.failurePanel()->isVisibleTo(&screen));
    EXPECT_EQ(screen.failurePanel()->reason(), u"Chat is resting"_s);
    saveShot(screen, u"f37"_s, u"whatsapp_chat_failed"_s);

    // Thirty messages are more than a window 640 pixels high can show, so there is something to
    // scroll.
    QJsonArray rows;
    for (int i = 1; i <= 30; ++i)
        rows.append(whatsappChatRow(i, u"Message %1"_s.arg(i), i % 2 == 0));
    backend.answer("GET", u"/whatsapp/messages/7/"_s, Answer::json(QJsonObject{{u"messages"_s, rows}}));
    screen.failurePanel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen.bubbleTexts().size() == 30; }));
    // The scroll position is set by hand below, and an animation still running would move it
    // again.
    ASSERT_TRUE(settleAnimations()); // the eased scroll to the newest ends
    EXPECT_FALSE(screen.failurePanel()->isVisibleTo(&screen));
    EXPECT_FALSE(chat.loadFailure().has_value());

    QScrollBar *bar = screen.messageScroll()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // A third of the way down, away from both ends, so that a jump to the top or to the newest
    // message would be noticed.
    bar->setValue(bar->maximum() / 3);
    const int scrolled = bar->value();
    // The list holds pointers, so comparing it later tells whether the same widgets are still
    // there. Bubbles rebuilt with equal text would fail.
    const QList<QLabel *> before = screen.messageList()->findChildren<QLabel *>();
    backend.answer("GET", u"/whatsapp/messages/7/"_s, Answer::detail(500, u"Busy"_s));
    // Taken before the clock moves, so that a higher count can only come from the poll that
    // follows.
    const qsizetype asked = backend.countOf("GET", u"/whatsapp/messages/7/"_s);
    clock.step(WhatsAppController::kPollIntervalMs);
    // Both conditions are needed: before the poll starts nothing is being fetched either, so the
    // second alone would be met at once.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/whatsapp/messages/7/"_s) > asked && !chat.isFetching(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen.failurePanel()->isVisibleTo(&screen)) << "a poll's failure shows nothing";
    // The same thirty rows again, so this poll succeeds without bringing anything new.
    backend.answer("GET", u"/whatsapp/messages/7/"_s, Answer::json(QJsonObject{{u"messages"_s, rows}}));
    const qsizetype polled = backend.countOf("GET", u"/whatsapp/messages/7/"_s);
    clock.step(WhatsAppController::kPollIntervalMs);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/whatsapp/messages/7/"_s) > polled && !chat.isFetching(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.messageList()->findChildren<QLabel *>(), before) << "unchanged bubbles stay";
    EXPECT_EQ(bar->value(), scrolled) << "a poll with nothing new keeps the scroll";
}

// A poll that brings a new message leaves the composer as the user is
// typing in it. The list eases to the newest message after any change, so
// only the composer is checked.
TEST_F(WhatsAppChatTest, APollKeepsWhatTheComposerHolds)
{
    QJsonArray rows;
    for (int i = 1; i <= 30; ++i)
        rows.append(whatsappChatRow(i, u"Message %1"_s.arg(i), i % 2 == 0));
    backend.answer("GET", u"/whatsapp/messages/7/"_s, Answer::json(QJsonObject{{u"messages"_s, rows}}));
    auto &chat = open({{u"contactId"_s, 7}, {u"phoneNumber"_s, u"+91"_s}, {u"contactName"_s, u"Ann"_s}});
    WhatsAppChatScreen screen(chat);
    screen.resize(420, 640);
    screen.show();
    ASSERT_TRUE(waitUntil([&] { return screen.bubbleTexts().size() == 30; }));
    ASSERT_TRUE(settleAnimations());
    // The answer set earlier holds its own copy of the rows, so the new message arrives only with
    // the answer set next.
    rows.append(whatsappChatRow(31, u"Are you there?"_s));
    backend.answer("GET", u"/whatsapp/messages/7/"_s, Answer::json(QJsonObject{{u"messages"_s, rows}}));
    // The helper gets the field, the text to type and a reload to run, which here is one poll
    // awaited to its end.
    EXPECT_TRUE(keepsPlace({.page = &screen,
                            .field = screen.composer(),
                            .typed = u"Yes, one moment"_s,
                            .reload = [&] {
                                const qsizetype asked = backend.countOf("GET", u"/whatsapp/messages/7/"_s);
                                clock.step(WhatsAppController::kPollIntervalMs);
                                waitUntil([&] {
                                    return backend.countOf("GET", u"/whatsapp/messages/7/"_s) > asked && !chat.isFetching();
                                });
                            },
                            .scrolls = false}));
    // Shows that the poll did bring the message. Without this the test would also pass if nothing
    // had been reloaded.
    EXPECT_EQ(screen.bubbleTexts().last(), u"Are you there?"_s);
}

// The composer grows from one line to three with its text; a send eases
// the list down to the newest message instead of jumping there.
TEST_F(WhatsAppChatTest, TheComposerGrowsAndASendEasesToTheNewest)
{
    QJsonArray rows;
    for (int i = 1; i <= 30; ++i)
        rows.append(whatsappChatRow(i, u"Message %1"_s.arg(i), i % 2 == 0));
    backend.answer("GET", u"/whatsapp/messages/7/"_s, Answer::json(QJsonObject{{u"messages"_s, rows}}));
    backend.answer("POST", u"/whatsapp/send/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    auto &chat = open({{u"contactId"_s, 7}, {u"phoneNumber"_s, u"+91"_s}, {u"contactName"_s, u"Ann"_s}});
    WhatsAppChatScreen screen(chat);
    screen.resize(420, 640);
    screen.show();
    ASSERT_TRUE(waitUntil([&] { return screen.bubbleTexts().size() == 30; }));
    ASSERT_TRUE(settleAnimations());
    QScrollBar *bar = screen.messageScroll()->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()) << "the first load ends at the newest";

    GrowingTextField *composer = screen.composer();
    EXPECT_EQ(composer->shownLines(), 1);
    // Kept as the base to compare with, since the height in pixels depends on the font.
    const int oneLine = composer->height();
    composer->setPlainText(u"one\ntwo"_s);
    EXPECT_EQ(composer->shownLines(), 2);
    EXPECT_GT(composer->height(), oneLine);
    // Five lines of text against a limit of three.
    composer->setPlainText(u"one\ntwo\nthree\nfour\nfive"_s);
    EXPECT_EQ(composer->shownLines(), 3) << "three lines at most, then it scrolls";

    // The first load left the list at its end, where a send would have little way to go. From the
    // top the easing has a distance to cover and can be caught running.
    bar->setValue(0);
    chat.messageInput.set(u"Hello again"_s);
    runTask(chat.sendMessage());
    // The position is only telling while the animation runs: a jump would already stand at the
    // maximum here.
    ASSERT_TRUE(waitUntil([&] { return eased_scroll::isRunning(bar); }));
    EXPECT_LT(bar->value(), bar->maximum()) << "eased, not a jump";
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(composer->shownLines(), 1) << "the cleared composer is one line again";
}

// The chat as a user sees it: in the desktop window at 1280 × 720 and on a
// phone, with a long name and a long message. Every one-line label reads whole.
TEST_F(WhatsAppChatTest, ReadsWholeOnTheDesktopAndOnAPhone)
{
    backend.answer("GET", u"/whatsapp/messages/7/"_s,
                   Answer::json(QJsonObject{
                       {u"messages"_s,
                        QJsonArray{whatsappChatRow(1, u"Hello, is this still the right number for the renewal?"_s),
                                   whatsappChatRow(2,
                                                   u"Yes it is. I have attached the renewal quote for next year and "
                                                   "the terms we discussed on Monday; let me know if anything is unclear."_s,
                                                   true)}}}));
    auto &chat = open({{u"contactId"_s, 7}, {u"phoneNumber"_s, u"+91 98765 43210"_s},
                       {u"contactName"_s, u"Alexandra Montgomery-Fitzgerald"_s}});
    // Both sizes share one controller, but each gets a screen of its own. The second screen
    // therefore starts from messages that are already loaded.
    for (const auto &[size, name] : {std::pair{QSize(1280, 720), u"whatsapp_chat_desktop"_s},
                                     std::pair{QSize(390, 844), u"whatsapp_chat_small"_s}}) {
        WhatsAppChatScreen screen(chat);
        AppLookScope look(screen, size);
        screen.show();
        ASSERT_TRUE(waitUntil([&] { return screen.bubbleTexts().size() == 2; }));
        QCoreApplication::processEvents();
        saveShot(screen, u"whatsapp"_s, name);
        // The composer is a pill: its corner shows what is behind it, not its fill.
        // The composer is a pill: the filled shape around its text has round
        // ends, so the corner of the shape's bounding box is not filled.
        const QColor fill(0xE2, 0xE8, 0xF0);
        const QImage drawn = screen.grab().toImage();
        // The fill is drawn around the text field, not just inside it, so the search area reaches
        // 20 pixels further sideways and 10 up and down. Cutting it to the image keeps the pixel
        // reads below within bounds.
        const QRect around = QRect(screen.composer()->mapTo(&screen, QPoint(0, 0)), screen.composer()->size())
                                 .adjusted(-20, -10, 20, 10)
                                 .intersected(drawn.rect());
        // Grows from empty to the bounding box of the pixels that have exactly the fill colour.
        QRect shape;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                if (drawn.pixelColor(x, y) == fill)
                    shape |= QRect(x, y, 1, 1);
        // Comes before the corner check because an empty shape has no corner, and the check would
        // then read an unrelated pixel.
        ASSERT_FALSE(shape.isEmpty()) << name.toStdString();
        // A plain rectangle would fill its bounding box right into the corner, so this is what
        // tells round ends from square ones.
        EXPECT_NE(drawn.pixelColor(shape.topLeft()), fill) << name.toStdString();
        EXPECT_GE(shape.height(), 36) << name.toStdString();
        // Labels that wrap, or whose width policy is Ignored, are left out, since their text is
        // not expected to fit on one line at its natural width. Hidden and empty ones have nothing
        // to read.
        for (QLabel *label : screen.findChildren<QLabel *>())
            if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()
                && label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
                EXPECT_TRUE(textFitsLabel(*label)) << name.toStdString() << ": " << label->text().toStdString();
    }
}

} // namespace
