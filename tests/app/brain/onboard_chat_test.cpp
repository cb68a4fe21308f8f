// The onboarding chat against the loopback backend: the reply stream read
// line by line as it arrives, the bodies of the three requests, finalize's
// knowledge base and profiles, and closing mid-stream.

#include "tests/app/brain/brain_fixture.h"

#include "app/brain/onboard_chat_controller.h"
#include "app/brain/sse_line_reader.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

// Adds two helpers to the brain fixture: one starts a chat that the Locator owns, the other picks
// the finished replies out of the conversation. Tests that need a configured agent call startBrain
// before startChat.
class OnboardChatTest : public BrainTest
{
protected:
    OnboardChatController &startChat(const QString &domain = QString(), qint64 agentId = 1)
    {
        // The plain pointer is taken before the move, because owned is empty afterwards. The
        // Locator owns the chat from then on, so the returned reference holds until the Locator is
        // reset or the chat is removed from it.
        auto owned = std::make_unique<OnboardChatController>(agentId, domain);
        OnboardChatController *chat = owned.get();
        platform::Locator::instance().put(std::move(owned));
        return *chat;
    }

    QStringList assistantTexts(const OnboardChatController &chat) const
    {
        // Text still streaming is not in messages(), so this list holds completed replies alone,
        // in the order they came.
        QStringList out;
        for (const OnboardChatMessage &m : chat.messages())
            if (m.role == u"assistant")
                out.append(m.content);
        return out;
    }
};

} // namespace

// Each case cuts the stream differently and states the replies that must come out. Pieces of the
// network stream and lines of text are independent: a line counts when its end arrives, wherever
// the cuts fall.
TEST_F(OnboardChatTest, StreamLinesAsTheyArrive)
{
    const QByteArray cafe = sseDelta(u"café"_s);
    const qsizetype accent = cafe.indexOf("\xC3\xA9") + 1; // between the two bytes of "é"
    struct Case {
        const char *name;
        QList<QByteArray> chunks;
        QStringList replies;
    };
    // In "unterminated last line" chopped(1) drops the final newline, so the end of the stream has
    // to complete that line. In "done then more" the done mark closes the first reply, and the
    // text after it becomes a second one. In the last case nothing counts as a reply: an event
    // line, an empty line, "data:" without its space, and a JSON array where an object is needed.
    const QList<Case> cases{
        {"split mid-line", {sseDelta(u"Hello"_s).left(20), sseDelta(u"Hello"_s).mid(20), kSseDone}, {u"Hello"_s}},
        {"split mid-UTF-8", {cafe.left(accent), cafe.mid(accent), kSseDone}, {u"café"_s}},
        {"CR LF line ends",
         {sseDelta(u"a"_s).replace("\n", "\r\n"), sseDelta(u"b"_s).replace("\n", "\r\n"),
          QByteArray(kSseDone).replace("\n", "\r\n")},
         {u"ab"_s}},
        {"unterminated last line", {sseDelta(u"x"_s), sseDelta(u"y"_s).chopped(1)}, {u"xy"_s}},
        {"done then more", {sseDelta(u"one"_s), kSseDone, sseDelta(u"two"_s)}, {u"one"_s, u"two"_s}},
        {"no done", {sseDelta(u"a"_s), sseDelta(u"b"_s), sseDelta(u"c"_s)}, {u"abc"_s}},
        {"no data lines", {"event: ping\n", "\n", "data:{\"type\":\"text_delta\",\"delta\":\"z\"}\n", "data: [1]\n"}, {}},
    };
    TestClock clock;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.answer("POST", u"/onboarding/chat"_s, Answer::stream(c.chunks, 60ms));
        OnboardChatController &chat = startChat();
        chat.inputController.set(u"What do we sell?"_s);
        auto sending = chat.sendMessage();
        EXPECT_TRUE(chat.isStreaming());
        // An empty string means that a reply is awaited and has no words yet; nullopt, checked
        // after the end, means that no stream is running.
        EXPECT_EQ(chat.streamingText(), std::optional<QString>(QString()));
        ASSERT_TRUE(stepUntil(clock, [&] { return !chat.isStreaming(); }));
        EXPECT_EQ(assistantTexts(chat), c.replies);
        EXPECT_EQ(chat.streamingText(), std::nullopt);
        EXPECT_EQ(chat.messages().first().content, u"What do we sell?"_s);
        // Dropping the chat gives the next case an empty conversation; otherwise earlier replies
        // would be counted again.
        platform::Locator::instance().reset();
    }
}

TEST_F(OnboardChatTest, PiecesShowLiveBeforeTheReplyCompletes)
{
    TestClock clock;
    backend.answer("POST", u"/onboarding/chat"_s,
                   Answer::stream({sseDelta(u"Hi "_s), sseDelta(u"there"_s), kSseDone}, 60ms));
    OnboardChatController &chat = startChat();
    // The input field is left empty, so the picked question is what gets sent. Sending also clears
    // the pick, as the last check shows.
    chat.selectedQuestion.set(u"Who are our buyers?"_s);
    auto sending = chat.sendMessage();
    // The wait ends on exactly "Hi ", the state after the first piece and before the second, which
    // proves that text shows before the reply is complete.
    ASSERT_TRUE(stepUntil(clock, [&] { return chat.streamingText().value_or(QString()) == u"Hi "_s; }, 5));
    EXPECT_EQ(chat.messages().size(), 1); // only the question so far
    ASSERT_TRUE(stepUntil(clock, [&] { return !chat.isStreaming(); }));
    EXPECT_EQ(assistantTexts(chat), QStringList{u"Hi there"_s});
    EXPECT_EQ(chat.messages().first().content, u"Who are our buyers?"_s);
    EXPECT_EQ(chat.selectedQuestion(), std::nullopt);
}

TEST_F(OnboardChatTest, ClosingMidStreamAbortsIt)
{
    TestClock clock;
    backend.answer("POST", u"/onboarding/chat"_s,
                   Answer::stream({sseDelta(u"partial"_s), sseDelta(u" more"_s), kSseDone}, 1000ms));
    OnboardChatController &chat = startChat();
    // The reference from startChat is no longer valid after the Locator is reset. The QPointer can
    // still be asked, and it is null once the chat is destroyed.
    QPointer<OnboardChatController> alive(&chat);
    chat.inputController.set(u"q"_s);
    auto sending = chat.sendMessage();
    // The chat is closed after the first piece has come and while others are due, so the stream is
    // cut off in the middle and not before it began.
    ASSERT_TRUE(stepUntil(clock, [&] { return chat.streamingText().value_or(QString()) == u"partial"_s; }, 10));
    platform::Locator::instance().reset();
    EXPECT_FALSE(alive);
    // The rest of the answer would come now: nothing is left to receive it.
    clock.step(3000);
    TestClock::flush();
    EXPECT_EQ(backend.countOf("POST", u"/onboarding/chat"_s), 1);
}

TEST_F(OnboardChatTest, RequestBodies)
{
    // With no stored user name the requests fall back to "SDR" as sdr_name, which the expected
    // bodies below rely on.
    SharedPref::saveString(PrefKeys::userNameKey, QString());
    backend.answer("POST", u"/onboarding/kickoff"_s,
                   Answer::json(QJsonObject{{u"greeting"_s, u"Hello from Lunqis"_s},
                                            {u"follow_up_questions"_s, QJsonArray{u"Q1"_s, 2}}}));
    backend.answer("POST", u"/onboarding/chat"_s, Answer::stream({sseDelta(u"ok"_s), kSseDone}, 0ms));
    OnboardChatController &chat = startChat(u"acme.io"_s);
    // Both conditions are needed: the loading flag may also be down before the kickoff has begun,
    // and the greeting shows that its answer was read. The number 2 in the question list comes out
    // as the text "2".
    ASSERT_TRUE(waitUntil([&] { return !chat.isKickoffLoading() && !chat.greeting().isEmpty(); }));
    EXPECT_EQ(chat.followUpQuestions(), (QList<QString>{u"Q1"_s, u"2"_s}));

    const loopback::RecordedRequest kickoff = backend.requestsTo("POST", u"/onboarding/kickoff"_s).first();
    // The raw bytes are compared, so the order of the keys counts too. A QJsonObject would sort
    // them and put ai_name first.
    EXPECT_EQ(kickoff.body, R"({"company_domain":"acme.io","sdr_name":"SDR","ai_name":"Lunqis"})");
    EXPECT_FALSE(kickoff.hasHeader("Authorization"));
    EXPECT_EQ(kickoff.header("Content-Type"), "application/json");

    // The spaces around the question are there to be trimmed; the message checked below has none.
    chat.inputController.set(u"  What do we sell?  "_s);
    runTask(chat.sendMessage());
    const QJsonObject body = backend.requestsTo("POST", u"/onboarding/chat"_s).first().jsonObject();
    const QJsonArray sent = body.value(u"messages").toArray();
    // The greeting goes first as the assistant's message, so the backend sees the conversation as
    // the user did, and the question follows it.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].toObject(), (QJsonObject{{u"role"_s, u"assistant"_s}, {u"content"_s, u"Hello from Lunqis"_s}}));
    EXPECT_EQ(sent[1].toObject(), (QJsonObject{{u"role"_s, u"user"_s}, {u"content"_s, u"What do we sell?"_s}}));
    EXPECT_EQ(body.value(u"ai_name").toString(), u"Lunqis"_s);
    EXPECT_EQ(body.value(u"sdr_name").toString(), u"SDR"_s);
    EXPECT_FALSE(backend.lastRequest().hasHeader("Authorization"));
    // The greeting is sent, never listed.
    EXPECT_EQ(chat.messages().size(), 2);

    // Spaces only and no suggestion: nothing is sent.
    chat.inputController.set(u"   "_s);
    runTask(chat.sendMessage());
    EXPECT_EQ(backend.countOf("POST", u"/onboarding/chat"_s), 1);
}

TEST_F(OnboardChatTest, NoDomainNoKickoff)
{
    OnboardChatController &chat = startChat();
    // Work queued by the start of the chat is run first, so a kickoff sent by mistake would
    // already be counted.
    TestClock::flush();
    EXPECT_EQ(backend.countOf("POST", u"/onboarding/kickoff"_s), 0);
    EXPECT_FALSE(chat.isKickoffLoading());
    runTask(chat.finalizeOnboarding()); // an empty conversation sends nothing
    EXPECT_EQ(backend.countOf("POST", u"/onboarding/finalize"_s), 0);
}

TEST_F(OnboardChatTest, FinalizeWritesKnowledgeAndProfiles)
{
    BrainController &brain = startBrain();
    backend.answer("POST", u"/onboarding/chat"_s, Answer::stream({sseDelta(u"ok"_s), kSseDone}, 0ms));
    // Traced: "about" comes with v1, the entries with an empty or missing key are dropped, "offer"
    // follows, and the second "about" replaces the first but keeps its place. That gives the order
    // about, offer and the body v2. In icps the plain string is dropped, which leaves one profile.
    const QJsonObject reply{
        {u"sections"_s,
         QJsonArray{QJsonObject{{u"key"_s, u"about"_s}, {u"title"_s, u"About"_s}, {u"body_md"_s, u"v1"_s}},
                    QJsonObject{{u"key"_s, u""_s}, {u"title"_s, u"dropped"_s}},
                    QJsonObject{{u"title"_s, u"no key"_s}},
                    QJsonObject{{u"key"_s, u"offer"_s}, {u"title"_s, u"Offer"_s}, {u"body_md"_s, u"o"_s}},
                    QJsonObject{{u"key"_s, u"about"_s}, {u"title"_s, u"About us"_s}, {u"body_md"_s, u"v2"_s}}}},
        {u"company_name"_s, u"Acme"_s},
        {u"icps"_s, QJsonArray{QJsonObject{{u"id"_s, u"i1"_s}}, u"not an object"_s}}};
    backend.answer("POST", u"/onboarding/finalize"_s, Answer::json(reply));
    // The name in the form and the name in the knowledge base are separate: the reply's "Acme"
    // goes into the knowledge base, and the form keeps what was typed.
    brain.companyNameController.set(u"typed before"_s);
    OnboardChatController &chat = startChat(QString(), 1);
    bool closedChat = false;
    chat.closeChat = [&] { closedChat = true; };
    chat.inputController.set(u"q"_s);
    runTask(chat.sendMessage());
    runTask(chat.finalizeOnboarding());

    const QJsonObject finalize = backend.requestsTo("POST", u"/onboarding/finalize"_s).first().jsonObject();
    EXPECT_EQ(finalize.value(u"agent_id").toInt(), 1);
    // The two messages are the question and its reply; this chat has no domain, so there is no
    // greeting to send along.
    EXPECT_EQ(finalize.value(u"messages").toArray().size(), 2);
    EXPECT_TRUE(closedChat);
    EXPECT_TRUE(toasts->texts.contains(u"Knowledge base updated successfully."_s));

    const QJsonObject knowledge = brain.knowledgeBase();
    EXPECT_EQ(knowledge.value(u"section_order").toArray(), (QJsonArray{u"about"_s, u"offer"_s}));
    EXPECT_EQ(knowledge.value(u"sections").toObject().value(u"about").toObject().value(u"body_md").toString(), u"v2"_s);
    EXPECT_EQ(knowledge.value(u"company_name").toString(), u"Acme"_s);
    EXPECT_EQ(knowledge.value(u"company_domain").toString(), QString());
    ASSERT_TRUE(brain.selectedAgent());
    EXPECT_EQ(brain.selectedAgent()->icps.size(), 1);
    EXPECT_EQ(brain.selectedAgent()->knowledgeBase, knowledge);
    EXPECT_EQ(brain.companyNameController(), u"typed before"_s) << "an edit made before the chat stays";

    // What the chat made reaches the agent record with the next save.
    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::json(QJsonObject{}));
    // Finalizing changes the agent held in memory, and this save is what sends it to the backend.
    // The company name it sends comes from the form, not from the reply.
    runTask(brain.saveConfiguration());
    const QJsonObject saved = backend.requestsTo("PATCH", u"/ai-sdr/agents/1/"_s).first().jsonObject();
    EXPECT_EQ(saved.value(u"knowledge_base").toObject(), knowledge);
    EXPECT_EQ(saved.value(u"icps").toArray(), (QJsonArray{QJsonObject{{u"id"_s, u"i1"_s}}}));
    EXPECT_EQ(saved.value(u"company_name").toString(), u"typed before"_s);
    EXPECT_EQ(saved.value(u"meeting_link").toString(), u"https://cal.example/1"_s) << "untouched: as stored";
}

TEST_F(OnboardChatTest, AFailedSaveOrReplyIsToldAndTheChatStays)
{
    BrainController &brain = startBrain();
    const QString saveFailed = u"Failed to update the knowledge base. Please try again."_s;
    const QString replyFailed = u"Failed to get a reply. Please try again."_s;
    // chatAgent is 1 unless a case says otherwise, the agent that the page shows; the last case
    // sets 2 to make them differ.
    struct Case {
        const char *name;
        Answer finalize;
        qint64 chatAgent = 1;
    };
    const QJsonObject goodReply{{u"sections"_s, QJsonArray{QJsonObject{{u"key"_s, u"about"_s}, {u"body_md"_s, u"v"_s}}}},
                                {u"icps"_s, QJsonArray{QJsonObject{{u"id"_s, u"i9"_s}}}}};
    const QList<Case> cases{
        {"refused", Answer::detail(500, u"boom"_s)},
        {"not an object", Answer::json(QJsonArray{})},
        {"icps not a list", Answer::json(QJsonObject{{u"icps"_s, u"x"_s}})},
        // The chat was for agent 2 and the page shows agent 1: its knowledge
        // must not become agent 1's next save.
        {"the page shows another agent", Answer::json(goodReply), 2},
    };
    // Every case starts a chat, gets a good reply and then fails to finalize. Each must end the
    // same way: one message to the user, the chat still open with its conversation, and the brain
    // unchanged.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.answer("POST", u"/onboarding/chat"_s, Answer::stream({sseDelta(u"ok"_s), kSseDone}, 0ms));
        backend.answer("POST", u"/onboarding/finalize"_s, c.finalize);
        toasts->texts.clear();
        const QJsonObject before = brain.knowledgeBase();
        // The -1 stands for no selected agent, so that state cannot be mistaken for an agent with
        // 0 profiles.
        const qsizetype icpsBefore = brain.selectedAgent() ? brain.selectedAgent()->icps.size() : -1;
        OnboardChatController &chat = startChat(QString(), c.chatAgent);
        bool closedChat = false;
        chat.closeChat = [&] { closedChat = true; };
        chat.inputController.set(u"q"_s);
        runTask(chat.sendMessage());
        EXPECT_FALSE(toasts->texts.contains(replyFailed)) << "a reply that came is no failure";
        runTask(chat.finalizeOnboarding());
        EXPECT_EQ(toasts->texts, QStringList{saveFailed});
        EXPECT_FALSE(closedChat);
        EXPECT_FALSE(chat.isFinalizing());
        // The question and the reply are still there after the failure, so finalizing can be tried
        // again without asking anew.
        EXPECT_EQ(chat.messages().size(), 2);
        EXPECT_EQ(brain.knowledgeBase(), before);
        EXPECT_EQ(brain.selectedAgent() ? brain.selectedAgent()->icps.size() : -1, icpsBefore);
        // Just the chat is removed here, not everything in the Locator, because the next case goes
        // on using the same brain.
        platform::Locator::instance().remove<OnboardChatController>();
    }

    // A refused reply leaves the question unanswered and says so.
    backend.answer("POST", u"/onboarding/chat"_s, Answer::detail(503, u"busy"_s));
    toasts->texts.clear();
    OnboardChatController &chat = startChat();
    chat.inputController.set(u"q"_s);
    runTask(chat.sendMessage());
    EXPECT_TRUE(assistantTexts(chat).isEmpty());
    EXPECT_EQ(toasts->texts, QStringList{replyFailed});
}

TEST_F(OnboardChatTest, AnswersAfterCloseChangeNothing)
{
    BrainController &brain = startBrain();
    TestClock clock;
    backend.answer("POST", u"/onboarding/chat"_s, Answer::stream({sseDelta(u"ok"_s), kSseDone}, 0ms));
    backend.answer("POST", u"/onboarding/finalize"_s,
                   Answer::json(QJsonObject{{u"sections"_s, QJsonArray{QJsonObject{{u"key"_s, u"k"_s}}}}})
                       .withDelay(500ms));
    // The test owns this chat itself instead of giving it to the Locator, so it can call onInit
    // and onClose and destroy the chat at the exact moment it needs.
    auto owned = std::make_unique<OnboardChatController>(1, QString());
    OnboardChatController *chat = owned.get();
    bool closedChat = false;
    chat->closeChat = [&] { closedChat = true; };
    owned->onInit();
    chat->inputController.set(u"q"_s);
    auto sending = chat->sendMessage();
    ASSERT_TRUE(stepUntil(clock, [&] { return !chat->isStreaming(); }));
    const QJsonObject before = brain.knowledgeBase();
    auto finalizing = chat->finalizeOnboarding();
    // The request must have reached the backend before the chat is closed. Otherwise there would
    // be no late answer, and the checks at the end would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/onboarding/finalize"_s) == 1; }));
    const qsizetype sentBefore = backend.answersSent();
    owned->onClose();
    owned.reset(); // the dialog closed
    // The count of sent answers shows that the delayed reply really went out after the chat was
    // gone. The extra 100 ms lets the client's side handle it if anything still listens.
    ASSERT_TRUE(stepUntil(clock, [&] { return backend.answersSent() > sentBefore; }, 100));
    clock.step(100);
    EXPECT_FALSE(closedChat);
    EXPECT_EQ(brain.knowledgeBase(), before);
}

// Tests the line reader without a network. A line over the limit is dropped up to its newline and
// reading goes on, while invalid UTF-8 is an error that lasts until reset.
TEST(SseLineReaderTest, LongLinesAndBadText)
{
    SseLineReader reader;
    // The line is 10 bytes over the limit and arrives in two pieces, so its length has to be added
    // up across calls. "next" then comes out as if the long line had not been there.
    QByteArray huge(SseLineReader::kMaxLineBytes + 10, 'a');
    QStringList lines = reader.feed(huge.left(1000));
    lines += reader.feed(huge.mid(1000));
    lines += reader.feed("\nnext\n");
    EXPECT_EQ(lines, QStringList{u"next"_s});

    reader.reset();
    // Lines come out trimmed at both ends. A payload needs "data:" followed by a space, so
    // "data:x" has none, and neither has "data:  " once trimming has taken its spaces.
    EXPECT_EQ(reader.feed("  data: x \n"), QStringList{u"data: x"_s});
    EXPECT_EQ(SseLineReader::dataPayload(u"data: x"_s), std::optional<QString>(u"x"_s));
    EXPECT_EQ(SseLineReader::dataPayload(u"data:x"_s), std::nullopt);
    EXPECT_EQ(SseLineReader::dataPayload(u"data:  "_s.trimmed()), std::nullopt);

    reader.feed("ok\n\xFF\xFE\n");
    EXPECT_TRUE(reader.hasError());
    EXPECT_TRUE(reader.feed("later\n").isEmpty());

    reader.reset();
    // 0xC3 is the first byte of a two-byte character. While more input may come it is just
    // incomplete; finish finds that the second byte is missing and reports the error.
    reader.feed("cut \xC3");
    EXPECT_TRUE(reader.finish().isEmpty());
    EXPECT_TRUE(reader.hasError());
}

TEST_F(OnboardChatTest, InvalidUtf8EndsTheStream)
{
    TestClock clock;
    backend.answer("POST", u"/onboarding/chat"_s,
                   Answer::stream({sseDelta(u"kept"_s), QByteArray("data: \xFF\xFE\n"), sseDelta(u" lost"_s)}, 60ms));
    OnboardChatController &chat = startChat();
    chat.inputController.set(u"q"_s);
    // The capture has to exist before the message is sent, so that it sees what is logged while
    // the stream runs.
    LogCapture log;
    auto sending = chat.sendMessage();
    ASSERT_TRUE(stepUntil(clock, [&] { return !chat.isStreaming(); }));
    // Text received before the bad line is kept as a reply, and what follows it is not read. The
    // user is told of the failure as well, since the reply is incomplete.
    EXPECT_EQ(assistantTexts(chat), QStringList{u"kept"_s});
    EXPECT_TRUE(log.contains(u"sendMessage stream error: "_s));
    EXPECT_TRUE(toasts->texts.contains(u"Failed to get a reply. Please try again."_s));
}
