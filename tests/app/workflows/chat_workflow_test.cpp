/*
 * Puts the workflow chat models, controller and pages through their paces against a scripted
 * backend. The controller tests script answers by method and path, get the shared controller with
 * its chat list read, then drive it directly or through a page's widgets. What they compare is the
 * requests sent, the controller's observable values and the widgets on screen. An answer has to be
 * scripted before the step that asks for it, and a delayed one arrives after the fixture's clock
 * has been stepped past its delay. That gap is where the tests look at pending states or open
 * another chat meanwhile.
 */
#include "tests/support/shown_icons.h"
#include "tests/app/workflows/workflows_fixture.h"
#include "tests/support/task_runner.h"
#include "tests/support/keeps_place.h"

#include "app/core/user_messages.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/workflows/chat/chat_workflow_controller.h"
#include "app/workflows/chat/chat_workflow_screens.h"
#include "app/workflows/workflows_feature.h"
#include "tests/support/app_routes.h"
#include "platform/locator/locator.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QScrollBar>
#include <QScrollArea>
#include <QApplication>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The last message is blank and the date can't be parsed, so the list tests also run over rows
// that need tolerant reading; a strict reader would fail them before their own checks are reached.
QJsonObject chatRow(const QString &id, const QString &title)
{
    return {{u"id"_s, id}, {u"title"_s, title}, {u"last_message"_s, u"  "_s}, {u"created_on"_s, u"not a date"_s}};
}

// The title comes from the id, "Chat 1" for id 1, and so differs from the titles the list rows are
// given. Passing {} for the messages makes an opened chat without bubbles.
QJsonObject chatDetail(const QString &id, const QJsonArray &messages)
{
    return {{u"id"_s, id}, {u"title"_s, u"Chat "_s + id}, {u"messages"_s, messages}};
}

// `count` messages, the user's and the AI's in turn, enough to scroll.
QJsonArray chatMessages(int count)
{
    QJsonArray messages;
    // Even numbers are the user's and odd ones the assistant's: a count of 2 gives one of each, a
    // count of 30 ends with the assistant's message 29. A message added after those takes the id
    // 30.
    for (int i = 0; i < count; ++i)
        messages.append(QJsonObject{{u"id"_s, QString::number(i)},
                                    {u"role"_s, i % 2 ? u"assistant"_s : u"user"_s},
                                    {u"content"_s, u"Message %1 with a few words to fill its line"_s.arg(i)}});
    return messages;
}

} // namespace

TEST(ChatWorkflowModelsTest, ReadsTolerantly)
{
    // One value of each awkward kind: a number as the id, null as the title, blanks as the last
    // message, a word as a date. The id turns into text, the title into an empty string, and the
    // other two count as absent, not as an empty or invalid value.
    const WorkflowChatModel chat = WorkflowChatModel::fromJson({{u"id"_s, 12}, {u"title"_s, QJsonValue()}, {u"last_message"_s, u"   "_s},
                                                                {u"created_on"_s, u"soon"_s}, {u"updated_at"_s, u"2026-12-01T10:00:00Z"_s}});
    EXPECT_EQ(chat.id, u"12"_s);
    EXPECT_TRUE(chat.title.isEmpty());
    EXPECT_FALSE(chat.lastMessage);
    EXPECT_FALSE(chat.createdOn);
    // Day first, then month. Ten in the morning UTC is still 1 December in zones from UTC-10 to
    // UTC+13, so a conversion to local time would not change the expected text there.
    EXPECT_EQ(chat.formattedUpdatedAt(), u"01/12/2026"_s);
    // A number among the messages makes the whole detail unreadable. A null is let through and
    // counts as a message of its own, which is why the next list of two entries gives two
    // messages.
    EXPECT_FALSE(WorkflowChatDetailModel::fromJson({{u"messages"_s, QJsonArray{3}}}));
    const auto detail = WorkflowChatDetailModel::fromJson({{u"messages"_s, QJsonArray{QJsonValue(), QJsonObject{{u"role"_s, u"User"_s}}}}});
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->messages.size(), 2);
    EXPECT_FALSE(detail->messages[1].isUser()); // case-sensitive
    // The first dot is at its faintest, 0.3, when the cycle starts and fully opaque halfway
    // through it.
    EXPECT_DOUBLE_EQ(WorkflowTypingDots::dotOpacity(0, 0.5), 1.0);
    EXPECT_DOUBLE_EQ(WorkflowTypingDots::dotOpacity(0, 0.0), 0.3);
}

class ChatWorkflowControllerTest : public WorkflowsTest
{
protected:
    // Gives the same controller on later calls, also when a page has already made it. The chat
    // list's answer has to be scripted first. A list request must have been seen as well as
    // loading be over, since a controller that has not yet asked is not loading either.
    ChatWorkflowController &loaded()
    {
        ChatWorkflowController &c = ChatWorkflowController::findOrPut();
        // EXPECT and not ASSERT, because ASSERT returns without a value and so can't stand in a
        // function that returns a reference.
        EXPECT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/workflow-chats/"_s) >= 1 && !c.isLoading(); }));
        return c;
    }

    // Chat 1 (two messages) open on the small conversation page, over the
    // chat list and the routes in `below`; the page's "Delete" entry.
    QAction *openSmallConversation(platform::Router &router, const QStringList &below = {})
    {
        backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{chatRow(u"1"_s, u"a"_s)}}}));
        backend.answer("GET", u"/workflow-chats/1/"_s, Answer::json(chatDetail(u"1"_s, chatMessages(2))));
        backend.answer("DELETE", u"/workflow-chats/1/"_s, Answer::noContent());
        // These routes are opened first and so lie under the chat list. They give a test something
        // further down to go back to.
        for (const QString &route : below)
            router.toNamed(route);
        router.toNamed(u"/workflow-chat"_s);
        // The chat is loaded to its end before the conversation route is opened, so that the page
        // finds an open chat when it is built.
        runTask(loaded().getChatDetail(u"1"_s));
        router.toNamed(u"/workflow-chat-details"_s);
        QCoreApplication::processEvents();
        auto *page = qobject_cast<ChatWorkflowDetailsScreen *>(router.currentPage());
        EXPECT_TRUE(page);
        // Null when the page on top is of another type. The callers assert on the returned action,
        // so a failed navigation stops the test there and not at a null pointer later.
        return page ? page->findChild<QAction *>(u"delete"_s) : nullptr;
    }

    // Time stands at this moment until a test steps it. A delayed answer therefore stays on its
    // way for as long as the checks in between need.
    TestClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
};

TEST_F(ChatWorkflowControllerTest, ListSearchAndNoResults)
{
    backend.answer("GET", u"/workflow-chats/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{chatRow(u"1"_s, u"deal won"_s), chatRow(u"2"_s, u" lead nurture"_s)}}}));
    ChatWorkflowController &c = loaded();
    EXPECT_EQ(c.chatList.size(), 2);
    // Case is ignored: DEAL finds "deal won" and leaves out " lead nurture". A query of blanks
    // alone counts as no search and brings both rows back.
    c.onSearchChanged(u"DEAL"_s);
    EXPECT_EQ(c.filteredChats.size(), 1);
    c.onSearchChanged(u"   "_s);
    EXPECT_EQ(c.filteredChats.size(), 2);
    c.onSearchChanged(u" lead"_s);
    EXPECT_EQ(c.filteredChats.size(), 1);
    // The last search applies to a reloaded list; a list without results empties it.
    backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonValue()}}));
    runTask(c.getChatList());
    EXPECT_TRUE(c.filteredChats.isEmpty());
    // Null in place of the results is read as an empty list and not told as an error.
    EXPECT_TRUE(c.errorText().isEmpty());
}

TEST_F(ChatWorkflowControllerTest, SendingShowsTheMessageThenTheChatAsTheBackendHoldsIt)
{
    // The id holds a slash on purpose. Chat a/b is read at /workflow-chats/a/b/ and sent to at the
    // same path followed by send/, so an id cut at the slash would miss the scripted answers.
    backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{chatRow(u"a/b"_s, u"x"_s)}}}));
    backend.answer("GET", u"/workflow-chats/a/b/"_s, Answer::json(chatDetail(u"a/b"_s, {})));
    ChatWorkflowController &c = loaded();
    runTask(c.getChatDetail(u"a/b"_s));
    ASSERT_TRUE(c.chatDetail());

    // Blanks send nothing and keep the composer.
    backend.clearRequests();
    c.messageController.set(u"   "_s);
    runTask(c.sendMessage(u"a/b"_s));
    // The list and the detail had been read before the requests were cleared, so anything recorded
    // by now would come from the blank send.
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(c.messageController(), u"   "_s);

    // A refused send takes its pending bubble away again, gives the text back
    // to the composer and tells the user.
    RecordingUserMessages told;
    Answer refused = Answer::detail(500, u"down"_s);
    // The second of delay keeps the send on its way while the pending bubble is looked at; the
    // later step of 1500 ms goes past it.
    refused.delay = std::chrono::milliseconds(1000);
    backend.answer("POST", u"/workflow-chats/a/b/send/"_s, refused);
    c.messageController.set(u" Notify on deal won "_s);
    // Started but not run to its end: the pending bubble and the emptied composer exist only
    // between the request and its answer.
    auto sending = c.sendMessage(u"a/b"_s);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/workflow-chats/a/b/send/"_s) == 1; }));
    EXPECT_TRUE(c.isDetailLoading());
    // The chat was opened without messages, so this one is the pending bubble, put there before
    // the backend has answered. It already has the text without the blanks around it.
    ASSERT_EQ(c.chatDetail()->messages.size(), 1);
    EXPECT_TRUE(c.chatDetail()->messages[0].isUser());
    EXPECT_EQ(c.chatDetail()->messages[0].content, u"Notify on deal won"_s);
    EXPECT_TRUE(c.messageController().isEmpty());
    clock.step(1500);
    ASSERT_TRUE(waitUntil([&] { return !c.isDetailLoading(); }));
    EXPECT_EQ(c.errorText(), u"Error: 500"_s);
    EXPECT_TRUE(c.chatDetail()->messages.isEmpty());
    // What comes back is the trimmed text that was sent, not " Notify on deal won " as it was
    // typed.
    EXPECT_EQ(c.messageController(), u"Notify on deal won"_s);
    // The user is told the status, "Error: 500", and not the backend's own word "down". The
    // comparison of the whole list also shows that the failure is told once.
    EXPECT_EQ(told.messages(), (QList<RecordingUserMessages::Message>{{u"Error: 500"_s, MessageKind::Failed}}));
    // The last request is still the POST, so a refused send is not followed by a reload of the
    // chat. Its body has the trimmed text under "message".
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastRequest().body).object().value(u"message"_s).toString(), u"Notify on deal won"_s);

    // An accepted send shows the chat as reloaded.
    const QJsonArray reply{QJsonObject{{u"role"_s, u"user"_s}, {u"content"_s, u"Notify on deal won"_s}},
                           QJsonObject{{u"role"_s, u"assistant"_s}, {u"content"_s, u"Done"_s}, {u"workflow_name"_s, u"Deal won"_s}}};
    // The POST answers with an empty object, so the two messages expected below can only have come
    // from reading the chat again.
    backend.answer("POST", u"/workflow-chats/a/b/send/"_s, Answer::json(QJsonObject{}));
    backend.answer("GET", u"/workflow-chats/a/b/"_s, Answer::json(chatDetail(u"a/b"_s, reply)));
    runTask(c.sendMessage(u"a/b"_s));
    ASSERT_EQ(c.chatDetail()->messages.size(), 2);
    EXPECT_EQ(c.chatDetail()->messages[1].workflowName, std::optional<QString>(u"Deal won"_s));
}

TEST_F(ChatWorkflowControllerTest, AnEarlierChatAnsweringLateDoesNotReplaceTheLaterAndDeleteClosesAny)
{
    backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{chatRow(u"1"_s, u"a"_s), chatRow(u"2"_s, u"b"_s)}}}));
    Answer late = Answer::json(chatDetail(u"1"_s, {}));
    // Chat 1 answers after two seconds, long after chat 2, although it was asked for first.
    late.delay = std::chrono::milliseconds(2000);
    backend.answer("GET", u"/workflow-chats/1/"_s, late);
    backend.answer("GET", u"/workflow-chats/2/"_s, Answer::json(chatDetail(u"2"_s, {})));
    ChatWorkflowController &c = loaded();
    auto first = c.getChatDetail(u"1"_s);
    // The first request has to be out before chat 2 is opened; otherwise the order of the two
    // openings would not be fixed.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/workflow-chats/1/"_s) == 1; }));
    runTask(c.getChatDetail(u"2"_s));
    clock.step(2500);
    // Three answers are the list, chat 2 and the late chat 1. Without this wait the check could
    // pass simply because the late answer had not arrived.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() >= 3; }));
    TestClock::flush();
    EXPECT_EQ(c.chatDetail()->id, u"2"_s);

    backend.answer("DELETE", u"/workflow-chats/1/"_s, Answer::noContent());
    // Chat 2 is the open one and chat 1 is deleted, yet the detail is closed afterwards: a delete
    // closes whichever chat is open.
    runTask(c.deleteChat(u"1"_s));
    EXPECT_FALSE(c.chatDetail());
}

// A send reloads its chat only while that chat is still the one being
// opened: a chat the user opened during the send stays open.
TEST_F(ChatWorkflowControllerTest, ASendLandingAfterAnotherChatOpenedLeavesThatChatOpen)
{
    backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{chatRow(u"1"_s, u"a"_s), chatRow(u"2"_s, u"b"_s)}}}));
    backend.answer("GET", u"/workflow-chats/1/"_s, Answer::json(chatDetail(u"1"_s, {})));
    backend.answer("GET", u"/workflow-chats/2/"_s, Answer::json(chatDetail(u"2"_s, {})));
    ChatWorkflowController &c = loaded();
    runTask(c.getChatDetail(u"1"_s));
    ASSERT_EQ(c.chatDetail()->id, u"1"_s);

    // One way the user may behave during the send, with the chat that should be open afterwards
    // and how often chat 1 should be read again.
    struct Case {
        const char *what;
        bool opensAnother;
        QString shownAfter;
        int reloadsOfTheFirst;
    };
    const QList<Case> cases{{"the user stays on the chat", false, u"1"_s, 1},
                            {"the user opens another chat meanwhile", true, u"2"_s, 0}};
    for (const Case &k : cases) {
        // Each round starts with chat 1 open. Its read is cleared from the record afterwards, so
        // that the count at the end holds the reload made by the send and nothing else.
        runTask(c.getChatDetail(u"1"_s));
        backend.clearRequests();
        backend.answer("POST", u"/workflow-chats/1/send/"_s, Answer::json(QJsonObject{}).withDelay(std::chrono::seconds(1)));
        c.messageController.set(u"hello"_s);
        auto sending = c.sendMessage(u"1"_s);
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/workflow-chats/1/send/"_s) == 1; })) << k.what;
        if (k.opensAnother)
            runTask(c.getChatDetail(u"2"_s));
        clock.step(1000);
        // Waits for the whole send, including the reload that may follow the POST, so a reload of
        // chat 1 would be in the count by the time it is checked.
        runTask(std::move(sending));
        TestClock::flush();
        ASSERT_TRUE(c.chatDetail()) << k.what;
        EXPECT_EQ(c.chatDetail()->id, k.shownAfter) << k.what;
        EXPECT_EQ(backend.countOf("GET", u"/workflow-chats/1/"_s), k.reloadsOfTheFirst) << k.what;
        EXPECT_FALSE(c.isDetailLoading()) << k.what;
        runTask(c.getChatDetail(u"1"_s));
    }
}

// A refused send gives its text back to the composer of the chat it was sent
// from, and only while that chat is open: another chat's composer keeps what
// the user has (or has not) typed there.
// The small conversation's "Delete" asks first, then deletes the open chat
// and goes back to the list at once.
TEST_F(ChatWorkflowControllerTest, TheSmallConversationDeletesAfterAskingAndGoesBackToTheList)
{
    // Called before the router is opened and before a route of the feature is named. Tests that
    // put a page straight into the window do without it.
    registerWorkflowsFeature();
    QStackedWidget *host = nullptr;
    platform::Router *previous = nullptr;
    std::unique_ptr<platform::Router> router = openWindowRoutes(*window, host, previous);
    QAction *remove = openSmallConversation(*router);
    ASSERT_TRUE(remove);
    ChatWorkflowController &c = ChatWorkflowController::findOrPut();
    // Cancel goes first because it has to leave both the route and the open chat alone: the second
    // pass triggers the same action on the same page.
    for (const QString button : {u"cancel"_s, u"delete"_s}) {
        remove->trigger();
        // Guarded, as the dialog may be destroyed when it closes. The wait below takes a null
        // pointer as closed, just like a hidden dialog.
        QPointer<QWidget> dialog = waitForVisible<QWidget>(u"chatDeleteConfirm"_s);
        ASSERT_TRUE(dialog);
        settleAnimations();
        QPushButton *answer = dialog->findChild<QPushButton *>(button);
        ASSERT_TRUE(answer);
        answer->click();
        EXPECT_TRUE(waitUntil([&] {
            // The clock moves inside the wait, 50 ms at each look, so that a closing that takes
            // time can run to its end.
            clock.step(50);
            return !dialog || !dialog->isVisible();
        }));
        if (button == u"cancel") {
            EXPECT_EQ(backend.countOf("DELETE", u"/workflow-chats/1/"_s), 0);
            EXPECT_EQ(router->currentRoute(), u"/workflow-chat-details"_s);
        }
    }
    EXPECT_EQ(router->currentRoute(), u"/workflow-chat"_s) << "back to the list before the delete answers";
    // The list came back before the delete was answered, so the answer has to be waited for before
    // the closed chat can be checked.
    EXPECT_TRUE(waitUntil([&] { return backend.countOf("DELETE", u"/workflow-chats/1/"_s) == 1 && !c.isLoading(); }));
    EXPECT_FALSE(c.chatDetail());
    closeWindowRoutes(router, previous);
}

// A delete confirmed after its conversation page has already gone (the
// route was replaced while the question was up) still deletes, and leaves
// the page now shown where it is.
TEST_F(ChatWorkflowControllerTest, ADeleteConfirmedAfterTheConversationWentStaysOnTheList)
{
    registerWorkflowsFeature();
    QStackedWidget *host = nullptr;
    platform::Router *previous = nullptr;
    std::unique_ptr<platform::Router> router = openWindowRoutes(*window, host, previous);
    // The stack is the workflow list, the chat list and the conversation. There is room to go
    // back, so a delete that went back regardless would be noticed.
    QAction *remove = openSmallConversation(*router, {u"/workflow-list"_s});
    ASSERT_TRUE(remove);
    QPointer<QWidget> page = router->currentPage();
    ChatWorkflowController &c = ChatWorkflowController::findOrPut();
    remove->trigger();
    QPointer<QWidget> dialog = waitForVisible<QWidget>(u"chatDeleteConfirm"_s);
    ASSERT_TRUE(dialog);
    settleAnimations();
    router->offNamed(u"/workflow-chat"_s);
    // Replacing the route does not destroy the page at once. The test waits until it is really
    // gone, since a delete confirmed over a page still alive would be the ordinary case.
    EXPECT_TRUE(waitUntil([&] {
        clock.step(50);
        return !page;
    })) << "the conversation page is gone";
    ASSERT_EQ(router->currentRoute(), u"/workflow-chat"_s);
    QWidget *shown = router->currentPage();
    ASSERT_TRUE(dialog) << "the question outlives the page";
    QPushButton *answer = dialog->findChild<QPushButton *>(u"delete"_s);
    ASSERT_TRUE(answer);
    answer->click();
    EXPECT_TRUE(waitUntil([&] { return backend.countOf("DELETE", u"/workflow-chats/1/"_s) == 1 && !c.isLoading(); }));
    // The widget is compared as well as the route: the chat list opened earlier has the name
    // /workflow-chat too, so the name alone would not show a step back to it.
    EXPECT_EQ(router->currentPage(), shown);
    EXPECT_EQ(router->currentRoute(), u"/workflow-chat"_s);
    closeWindowRoutes(router, previous);
}

TEST_F(ChatWorkflowControllerTest, ARefusedSendGivesItsTextBackOnlyToItsOwnChat)
{
    backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{chatRow(u"1"_s, u"a"_s), chatRow(u"2"_s, u"b"_s)}}}));
    backend.answer("GET", u"/workflow-chats/1/"_s, Answer::json(chatDetail(u"1"_s, {})));
    backend.answer("GET", u"/workflow-chats/2/"_s, Answer::json(chatDetail(u"2"_s, {})));
    backend.answer("POST", u"/workflow-chats/1/send/"_s, Answer::detail(500, u"down"_s).withDelay(std::chrono::seconds(1)));
    ChatWorkflowController &c = loaded();
    RecordingUserMessages told;

    // The composer is what differs between the two rounds; the removed bubble and the told failure
    // are expected in both.
    struct Case {
        const char *what;
        bool opensAnother;
        QString composerAfter;
    };
    const QList<Case> cases{{"the user stays on the chat", false, u"hello"_s},
                            {"the user opens another chat meanwhile", true, QString()}};
    for (const Case &k : cases) {
        runTask(c.getChatDetail(u"1"_s));
        // Requests are not cleared between the rounds, so the wait counts from here: one POST in
        // the first round, two in the second.
        const qsizetype sent = backend.countOf("POST", u"/workflow-chats/1/send/"_s);
        c.messageController.set(u"hello"_s);
        auto sending = c.sendMessage(u"1"_s);
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/workflow-chats/1/send/"_s) == sent + 1; })) << k.what;
        EXPECT_TRUE(c.messageController().isEmpty()) << k.what;
        if (k.opensAnother)
            runTask(c.getChatDetail(u"2"_s));
        clock.step(1000);
        runTask(std::move(sending));
        EXPECT_EQ(c.messageController(), k.composerAfter) << k.what;
        EXPECT_TRUE(c.chatDetail() && c.chatDetail()->messages.isEmpty()) << k.what;
        EXPECT_EQ(told.messages().size(), 1) << k.what << ": the failure is told either way";
        told.clear();
        // The first round leaves "hello" in the composer. Left there, it would look in the second
        // round like a text given back to the wrong chat.
        c.messageController.set(QString());
    }
}

// The open conversation keeps its bubbles and where it was read when the
// chat changes otherwise than by a load or a send (a new title); a send
// brings the end into view. The composer keeps its text and focus.
TEST_F(ChatWorkflowControllerTest, TheConversationKeepsItsPlaceUnlessASendMovesIt)
{
    const QJsonArray messages = chatMessages(30);
    backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{chatRow(u"1"_s, u"a"_s)}}}));
    backend.answer("GET", u"/workflow-chats/1/"_s, Answer::json(chatDetail(u"1"_s, messages)));
    window->resize(400, 700);
    auto *page = new ChatWorkflowDetailsScreen;
    window->layout()->addWidget(page);
    ChatWorkflowController &c = loaded();
    runTask(c.getChatDetail(u"1"_s));
    TestClock::flush();
    settleAnimations();
    QScrollBar *bar = page->conversationScroll()->verticalScrollBar();
    // Without something to scroll, the place checks below would hold whatever the page did.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the chat opens at its end";
    // Typing keeps the end in view; reading back up leaves it.
    page->composer()->setFocus();
    page->composer()->setPlainText(u"draft"_s);
    TestClock::flush();
    settleAnimations();
    // Set after the draft has been typed and settled, because typing moves the view to the end and
    // would undo it.
    bar->setValue(100);
    // Kept as pointers: the comparison after the change fails if the page builds its bubbles anew,
    // even with the same texts in them.
    const QList<QWidget *> bubbles = page->findChildren<QWidget *>(u"userMessage"_s);

    // The value is changed directly in the controller, so neither a load nor a send takes place.
    WorkflowChatDetailModel renamed = *c.chatDetail();
    renamed.title = u"Renamed"_s;
    c.chatDetail.set(renamed);
    TestClock::flush();
    settleAnimations();
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(page->findChildren<QWidget *>(u"userMessage"_s), bubbles);
    EXPECT_EQ(QApplication::focusWidget(), page->composer());
    EXPECT_EQ(page->composer()->toPlainText(), u"draft"_s);

    // The chat as the backend holds it after the send: the thirty messages and the draft as the
    // thirty-first.
    QJsonArray more = messages;
    more.append(QJsonObject{{u"id"_s, u"30"_s}, {u"role"_s, u"user"_s}, {u"content"_s, u"draft"_s}});
    backend.answer("POST", u"/workflow-chats/1/send/"_s, Answer::json(QJsonObject{}));
    backend.answer("GET", u"/workflow-chats/1/"_s, Answer::json(chatDetail(u"1"_s, more)));
    runTask(c.sendMessage(u"1"_s));
    TestClock::flush();
    settleAnimations();
    EXPECT_EQ(bar->value(), bar->maximum()) << "a send shows the end";
}

TEST_F(ChatWorkflowControllerTest, DesktopComposerSendsOnEnterAndPromptsFillIt)
{
    // With an empty list the desktop page has no chat to open. A list with chats would make it
    // load the first one, as the test of single loads relies on.
    backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    auto *page = new ChatWorkflowScreenDesktop;
    window->layout()->addWidget(page);
    ChatWorkflowController &c = loaded();
    TestClock::flush();
    // No chat: the send button is off and Enter sends nothing.
    auto *send = page->findChild<QAbstractButton *>(u"chatSend"_s);
    ASSERT_TRUE(send);
    EXPECT_TRUE(test_support::findIcon(send, u"send_icon"_s));
    EXPECT_FALSE(send->isEnabled());
    auto *prompt = page->findChild<QAbstractButton *>(u"chatPrompt"_s);
    ASSERT_TRUE(prompt);
    prompt->click();
    EXPECT_EQ(page->composer()->toPlainText(), u"Welcome email on new contact"_s);
    EXPECT_EQ(c.messageController(), u"Welcome email on new contact"_s);

    backend.answer("GET", u"/workflow-chats/5/"_s, Answer::json(chatDetail(u"5"_s, {})));
    runTask(c.getChatDetail(u"5"_s));
    TestClock::flush();
    EXPECT_TRUE(send->isEnabled());
    page->composer()->setFocus();
    // Shift with Return breaks the line and sends nothing; Return with Control sends nothing
    // either. Both are tried before the plain key, while the count of sends is still 0.
    QTest::keyClick(page->composer(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(backend.countOf("POST", u"/workflow-chats/5/send/"_s), 0);
    EXPECT_TRUE(page->composer()->toPlainText().contains(u'\n'));
    QTest::keyClick(page->composer(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(backend.countOf("POST", u"/workflow-chats/5/send/"_s), 0);
    backend.answer("POST", u"/workflow-chats/5/send/"_s, Answer::json(QJsonObject{}));
    QTest::keyClick(page->composer(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/workflow-chats/5/send/"_s) == 1; }));
    EXPECT_TRUE(page->composer()->toPlainText().isEmpty());
    // The keypad's Enter sends as well.
    page->composer()->setPlainText(u"Notify on deal won"_s);
    // Qt has a key of its own for the keypad, Key_Enter, and it comes with the keypad modifier. A
    // check for Key_Return, or for no modifiers at all, would leave it out.
    QTest::keyClick(page->composer(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/workflow-chats/5/send/"_s) == 2; }));
}

TEST_F(ChatWorkflowControllerTest, OpeningAndCreatingAChatLoadEachChatOnce)
{
    backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{chatRow(u"1"_s, u"a"_s)}}}));
    Answer slow = Answer::json(chatDetail(u"1"_s, {}));
    // Long enough for a second page to be built while the first chat is still on its way; the step
    // of 600 ms then lets it arrive.
    slow.delay = std::chrono::milliseconds(500);
    backend.answer("GET", u"/workflow-chats/1/"_s, slow);
    auto *page = new ChatWorkflowScreenDesktop;
    window->layout()->addWidget(page);
    ChatWorkflowController &c = loaded();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/workflow-chats/1/"_s) == 1; }));
    // A second page over the same controller while the chat is on its way.
    auto *again = new ChatWorkflowScreenDesktop;
    window->layout()->addWidget(again);
    TestClock::flush();
    clock.step(600);
    ASSERT_TRUE(waitUntil([&] { return c.chatDetail().has_value(); }));
    EXPECT_EQ(backend.countOf("GET", u"/workflow-chats/1/"_s), 1);

    // "+ New Chat": the list once, then the new chat once.
    backend.clearRequests();
    backend.answer("POST", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"id"_s, u"2"_s}}, 201));
    backend.answer("GET", u"/workflow-chats/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{chatRow(u"2"_s, u"New Chat"_s), chatRow(u"1"_s, u"a"_s)}}}));
    backend.answer("GET", u"/workflow-chats/2/"_s, Answer::json(chatDetail(u"2"_s, {})));
    // With no chat open, a reloaded list could lead each of the two pages to open its first chat
    // besides the opening by the button. The request list below allows one read.
    c.chatDetail.set(std::nullopt);
    auto *create = page->findChild<QAbstractButton *>(u"newChat"_s);
    ASSERT_TRUE(create);
    create->click();
    ASSERT_TRUE(waitUntil([&] { return c.chatDetail() && c.chatDetail()->id == u"2"_s; }));
    TestClock::flush();
    QStringList seen;
    for (const auto &request : backend.requests())
        seen.append(QString::fromLatin1(request.method) + u" "_s + request.path);
    // The whole sequence is compared, so an additional request or another order fails as well as a
    // missing one.
    EXPECT_EQ(seen, (QStringList{u"POST /workflow-chats/"_s, u"GET /workflow-chats/"_s, u"GET /workflow-chats/2/"_s}));
}

// The chat controller goes with its route; a "+" whose new chat answers
// after that leaves the page as it was and opens nothing.
TEST_F(ChatWorkflowControllerTest, ANewChatAnsweringAfterTheControllerIsGoneTouchesNothing)
{
    backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
    Answer slow = Answer::json(QJsonObject{{u"id"_s, u"2"_s}}, 201);
    slow.delay = std::chrono::milliseconds(500);
    backend.answer("POST", u"/workflow-chats/"_s, slow);
    auto *page = new ChatWorkflowScreen;
    window->layout()->addWidget(page);
    loaded();
    auto *create = page->findChild<QPushButton *>(u"newChatButton"_s);
    ASSERT_TRUE(create);
    EXPECT_TRUE(test_support::findIcon(create, u"add_message"_s));
    create->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/workflow-chats/"_s) == 1; }));
    platform::Locator::instance().remove<ChatWorkflowController>();
    // Objects given to deleteLater are destroyed here and now, so the controller is really gone
    // before the new chat's answer arrives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    backend.clearRequests();
    clock.step(600);
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() >= 1; }));
    TestClock::flush();
    EXPECT_EQ(backend.countOf("GET", u"/workflow-chats/2/"_s), 0);
    EXPECT_TRUE(page->isVisible() || !window->isVisible());
}

// The chat pages keep what the user is doing while the chats are read again:
// the draft in the composer (its focus and caret), the desktop list's place
// and, on the small list, the search row when nothing matches it. (Typing
// brings the conversation's end into view; its place across other changes
// is checked above.)
TEST_F(ChatWorkflowControllerTest, TheChatPagesKeepTheDraftAndThePlaceAcrossAReload)
{
    const QJsonArray messages = chatMessages(30);
    QJsonArray chats;
    for (int i = 1; i <= 30; ++i)
        chats.append(chatRow(QString::number(i), u"Chat %1"_s.arg(i)));
    backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, chats}}));
    backend.answer("GET", u"/workflow-chats/1/"_s, Answer::json(chatDetail(u"1"_s, messages)));

    // The open chat changes without being opened again (its title here):
    // only an opening and a send bring the end into view.
    const auto renameChat = [](ChatWorkflowController &c) {
        WorkflowChatDetailModel renamed = *c.chatDetail();
        renamed.title = u"Renamed"_s;
        c.chatDetail.set(renamed);
        TestClock::flush();
        settleAnimations();
    };

    // The draft is typed first: typing brings the conversation's end into
    // view, and the reader's place is taken from there.
    const auto typeDraft = [&](QWidget *composer) {
        window->activateWindow();
        composer->setFocus();
        QTest::keyClicks(composer, u"Send a welcome"_s);
        TestClock::flush();
        settleAnimations();
    };
    // A page to build, the window size it is meant for, and a function that readies it and says
    // which field to type in and how to reload.
    struct Case {
        const char *page;
        QSize size;
        std::function<QWidget *()> make;
        std::function<KeepsPlace(QWidget *, ChatWorkflowController &)> check;
    };
    const std::vector<Case> cases{
        {"desktop page", {1280, 720}, [] { return new ChatWorkflowScreenDesktop; },
         [&](QWidget *page, ChatWorkflowController &c) {
             auto *desktop = static_cast<ChatWorkflowScreenDesktop *>(page);
             typeDraft(desktop->composer());
             return KeepsPlace{.field = desktop->composer(),
                               .reload =
                                   [&, renameChat] {
                                       // The list read again has a chat renamed elsewhere.
                                       QJsonArray renamed = chats;
                                       // Index 29 is chat 30, since the chats are numbered from 1:
                                       // a row at the far end of the list changes.
                                       renamed[29] = chatRow(u"30"_s, u"Chat 30, renamed"_s);
                                       backend.answer("GET", u"/workflow-chats/"_s, Answer::json(QJsonObject{{u"results"_s, renamed}}));
                                       runTask(c.getChatList());
                                       renameChat(c);
                                   }};
         }},
        {"small conversation", {400, 700}, [] { return new ChatWorkflowDetailsScreen; },
         [&](QWidget *page, ChatWorkflowController &c) {
             auto *details = static_cast<ChatWorkflowDetailsScreen *>(page);
             typeDraft(details->composer());
             return KeepsPlace{.field = details->composer(), .reload = [&c, renameChat] { renameChat(c); }};
         }},
        {"small list", {400, 700}, [] { return new ChatWorkflowScreen; },
         [&](QWidget *page, ChatWorkflowController &) {
             auto *search = page->findChild<InlineSearchBar *>(u"chatSearch"_s);
             // A search that matches nothing empties the list under it:
             // nothing is left to scroll.
             return KeepsPlace{.field = search ? search->lineEdit() : nullptr,
                               .typed = u"zzz"_s,
                               .reload = [] {
                                   TestClock::flush();
                                   settleAnimations();
                               },
                               .scrolls = false};
         }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.page);
        window->resize(test.size);
        QWidget *page = test.make();
        window->layout()->addWidget(page);
        // The controller outlives the page of the round before, and the list request already
        // recorded satisfies the wait from the second round on.
        ChatWorkflowController &c = loaded();
        runTask(c.getChatDetail(u"1"_s));
        TestClock::flush();
        settleAnimations();
        EXPECT_TRUE(keepsPlace(test.check(page, c)));
        // The page goes before the next one is added, so that each has the window to itself.
        delete page;
        // The search belongs to the controller, not to the page, so "zzz" would go on filtering
        // the chats after its page was deleted.
        c.onSearchChanged(QString());
    }
}
