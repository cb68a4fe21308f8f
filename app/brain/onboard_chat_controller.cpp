/*
 * Runs one onboarding chat over three POST requests: a kickoff, a streamed reply for each
 * question, and a finalize whose result goes to the brain page. Reactive fields such as messages,
 * streamingText and isStreaming publish the state. Each request coroutine checks a QPointer and
 * m_closed after its await, because the controller may be closed or destroyed while it waits.
 * Streamed lines arrive in handleSseLine and grow streamingText until finaliseStreaming moves the
 * text into messages. A NewestLoad ticket lets a reset void a reply that is still arriving.
 */
#include "app/brain/onboard_chat_controller.h"

#include "app/brain/brain_controller.h"
#include "app/brain/user_icp_model.h"
#include "app/core/api_path.h"
#include "app/core/shared_pref.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/clock/clock.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QJsonDocument>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
const QString kChatLog = u"OnboardChatController: "_s;
// A failed save or reply is told, so the user does not take it for one that
// worked (or for a short answer); the log line stays as well.
const QString kFinalizeFailed = u"Failed to update the knowledge base. Please try again."_s;
const QString kReplyFailed = u"Failed to get a reply. Please try again."_s;
}

OnboardChatController::OnboardChatController(qint64 agentId, QString companyDomain, QObject *parent)
    : platform::Controller(parent), agentId(agentId), companyDomain(std::move(companyDomain))
{
}

OnboardChatController::~OnboardChatController()
{
    // Must come before the abort: abort() resumes a waiting sendMessage inside the call, and its
    // QPointer still reads as alive here because QObject clears it only in its own destructor. The
    // flag is what makes that coroutine stop.
    m_closed = true;
    abortStream();
}

void OnboardChatController::onInit()
{
    // Read here as well as in fetchKickoff, which returns before its own read when the company
    // domain is empty.
    loadSdrName();
    // A QCoro task starts at once and runs on after the returned object is gone, so nobody has to
    // hold it.
    [[maybe_unused]] auto kickoff = fetchKickoff();
}

void OnboardChatController::onClose()
{
    m_closed = true;
    abortStream();
}

void OnboardChatController::abortStream()
{
    if (!m_stream)
        return;
    // The local reference keeps the stream alive through its own abort(): the resumed sendMessage
    // drops its reference there, and m_stream is already empty.
    const std::shared_ptr<SseStream> keep = m_stream;
    m_stream.reset();
    keep->abort();
}

void OnboardChatController::loadSdrName()
{
    const QString stored = SharedPref::readString(PrefKeys::userNameKey);
    sdrName = stored.isEmpty() ? u"SDR"_s : stored;
}

OnboardChatMessage OnboardChatController::makeMessage(const QString &role, const QString &content) const
{
    // One clock reading gives both the id (milliseconds since the epoch, as text) and the local
    // time, so the two agree.
    const QDateTime now = platform::Clock::currentDateTime();
    return {QString::number(now.toMSecsSinceEpoch()), role, content, now.toLocalTime()};
}

QCoro::Task<void> OnboardChatController::fetchKickoff()
{
    // Without a domain no request goes out, the loading flag is never raised, and greeting and
    // questions stay as they are.
    if (companyDomain.isEmpty() || m_closed)
        co_return;
    QPointer<OnboardChatController> alive(this);
    isKickoffLoading.set(true);
    loadSdrName();
    const platform::OrderedJsonObject body{
        {u"company_domain", companyDomain}, {u"sdr_name", sdrName}, {u"ai_name", kAiName}};
    auto request = postPlainJson(ApiPath::getOnboardingKickoff(), body.toJson());
    const ApiResponse response = co_await request;
    // Tests the QPointer first, since m_closed may only be read while the object exists. The
    // loading flag stays set on this path, as nothing changes after a close.
    if (!alive || m_closed)
        co_return;
    if (response.isTransportError()) {
        platform::log::debug(kChatLog, u"_fetchKickoff error: "_s + response.transportError);
    } else if (response.statusCode == 200) {
        const QJsonDocument document = QJsonDocument::fromJson(response.body);
        if (!document.isObject()) {
            platform::log::debug(kChatLog, u"_fetchKickoff error: the body is not an object"_s);
        } else {
            const QJsonObject reply = document.object();
            // A missing or null greeting reads as empty text, which conversation() then leaves
            // out.
            greeting.set(icp_read::text(reply.value(u"greeting")));
            const QJsonValue questions = reply.value(u"follow_up_questions");
            if (questions.isArray()) {
                QStringList read;
                // Items are read leniently: the number 5 becomes "5" and a null becomes an empty
                // entry, so positions match the reply.
                for (const QJsonValue &item : questions.toArray())
                    read.append(icp_read::text(item));
                followUpQuestions.assignAll(read);
            }
        }
    }
    // Reached on success, transport errors, other statuses and unreadable bodies alike, so a
    // failed kickoff does not leave the list loading.
    isKickoffLoading.set(false);
}

QJsonArray OnboardChatController::conversation() const
{
    QJsonArray out;
    // The greeting is not part of `messages`, so it is put in front as an assistant turn. A
    // greeting and one question give two entries: assistant, then user.
    if (!greeting().isEmpty())
        out.append(platform::OrderedJsonObject{{u"role", u"assistant"_s}, {u"content", greeting()}}.toJsonObject());
    for (const OnboardChatMessage &message : messages())
        out.append(platform::OrderedJsonObject{{u"role", message.role}, {u"content", message.content}}.toJsonObject());
    return out;
}

void OnboardChatController::toggleQuestion(const QString &question)
{
    // An empty optional equals no question, so with nothing picked the else branch picks.
    if (selectedQuestion() == question)
        selectedQuestion.set(std::nullopt);
    else
        selectedQuestion.set(question);
}

QCoro::Task<void> OnboardChatController::sendMessage()
{
    // One reply at a time: a send during a stream is dropped and the typed text stays in the
    // input.
    if (isStreaming() || m_closed)
        co_return;
    // Typed text wins over the picked suggestion. Blank input counts as none, so "  " with a
    // picked question sends the picked one.
    QString question = inputController().trimmed();
    if (question.isEmpty())
        question = selectedQuestion().value_or(QString());
    if (question.isEmpty())
        co_return;
    inputController.set(QString());
    selectedQuestion.set(std::nullopt);
    Q_EMIT inputFocusCleared();
    messages.add(makeMessage(u"user"_s, question));
    Q_EMIT scrollToBottomRequested();

    // Built after the question joined `messages`, so the conversation sent already ends with it.
    const platform::OrderedJsonObject body{{u"company_domain", companyDomain},
                                           {u"sdr_name", sdrName},
                                           {u"messages", conversation()},
                                           {u"ai_name", kAiName}};
    const NewestLoad::Ticket reply = m_streams.begin(isStreaming);
    // An empty string, unlike nullopt, means a reply is under way with no text yet.
    streamingText.set(QString());
    QPointer<OnboardChatController> alive(this);
    // The handler can hold a bare `this`: onClose and the destructor abort the stream, and no line
    // is handed over after an abort.
    auto stream = std::make_shared<SseStream>(ApiPath::getOnboardingChat(), body.toJson(),
                                              [this](const QString &line) { handleSseLine(line); });
    m_stream = stream;
    auto ending = stream->finished();
    const SseStream::Outcome outcome = co_await ending;
    // After a reset the members may already belong to a newer question, so a voided reply must
    // leave without touching them.
    if (!alive || m_closed || !m_streams.isCurrent(reply))
        co_return; // closed or reset: the partial reply goes with it
    if (!outcome.error.isEmpty())
        platform::log::debug(kChatLog, u"sendMessage stream error: "_s + outcome.error);
    // An HTTP error such as 500 leaves outcome.error empty, so the status range is tested too.
    if (!outcome.error.isEmpty() || outcome.statusCode < 200 || outcome.statusCode > 299)
        customSnackBar(kReplyFailed, ToastType::failed);
    // Text received before a failure is kept as a message. After a "done" line streamingText is
    // already empty and this adds nothing, so the reply is not listed twice.
    finaliseStreaming();
    // Every end of a reply clears the live reply.
    streamingText.set(std::nullopt);
    m_streams.finish(reply, isStreaming);
    m_stream.reset();
}

void OnboardChatController::handleSseLine(const QString &line)
{
    if (m_closed)
        return;
    const std::optional<QString> payload = SseLineReader::dataPayload(line);
    if (!payload)
        return;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(payload->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return;
    const QJsonObject event = document.object();
    const QString type = event.value(u"type").toString();
    if (type == u"text_delta") {
        const QJsonValue delta = event.value(u"delta");
        // Pieces append: "Hel" then "lo" gives "Hello". A delta that is not a string adds nothing.
        streamingText.set(streamingText().value_or(QString()) + (delta.isString() ? delta.toString() : QString()));
        Q_EMIT scrollToBottomRequested();
    } else if (type == u"done") {
        finaliseStreaming();
    }
}

void OnboardChatController::finaliseStreaming()
{
    const std::optional<QString> text = streamingText();
    if (!text || text->isEmpty())
        return;
    messages.add(makeMessage(u"assistant"_s, *text));
    streamingText.set(std::nullopt);
    Q_EMIT scrollToBottomRequested();
}

void OnboardChatController::resetConversation()
{
    // Cancelled before the abort, because the abort resumes sendMessage at once and its ticket
    // must be out of date by then. The greeting and the suggested questions are kept.
    m_streams.cancel(isStreaming);
    abortStream();
    messages.clear();
    streamingText.set(std::nullopt);
    selectedQuestion.set(std::nullopt);
}

QJsonObject OnboardChatController::knowledgeBaseFromReply(const QJsonObject &reply)
{
    const QJsonValue sectionsValue = reply.value(u"sections");
    // Missing or null sections read as an empty list; any other type throws, which
    // finalizeOnboarding turns into the failure message.
    if (!sectionsValue.isUndefined() && !sectionsValue.isNull() && !sectionsValue.isArray())
        throw IcpReadError("sections is not a list");
    QJsonObject sections;
    // QJsonObject sorts its keys, so the reply's order is kept apart: "market", "company" stays in
    // that order here, while `sections` iterates "company" first.
    QJsonArray order;
    for (const QJsonValue &item : sectionsValue.toArray()) {
        // An item that is not an object becomes an empty one, has no key and is skipped below.
        const QJsonObject section = item.toObject();
        const QString key = icp_read::text(section.value(u"key"));
        if (key.isEmpty())
            continue;
        QJsonObject entry;
        if (section.contains(u"title"))
            entry.insert(u"title"_s, section.value(u"title"));
        if (section.contains(u"body_md"))
            entry.insert(u"body_md"_s, section.value(u"body_md"));
        // A key sent twice keeps the later item and is listed once.
        if (!sections.contains(key))
            order.append(key);
        sections.insert(key, entry);
    }
    return QJsonObject{{u"sections"_s, sections},
                       {u"section_order"_s, order},
                       {u"company_name"_s, icp_read::text(reply.value(u"company_name"))},
                       {u"company_domain"_s, icp_read::text(reply.value(u"company_domain"))}};
}

QCoro::Task<void> OnboardChatController::finalizeOnboarding()
{
    // The greeting alone is not enough to finalize, as it is not in `messages`.
    if (isFinalizing() || messages.isEmpty() || m_closed)
        co_return;
    const platform::OrderedJsonObject body{{u"company_domain", companyDomain},
                                           {u"sdr_name", sdrName},
                                           {u"messages", conversation()},
                                           {u"agent_id", agentId}};
    QPointer<OnboardChatController> alive(this);
    isFinalizing.set(true);
    auto request = postPlainJson(ApiPath::getOnboardingFinalize(), body.toJson());
    const ApiResponse response = co_await request;
    if (!alive || m_closed)
        co_return; // the chat closed meanwhile: nothing changes, nothing closes
    if (response.isTransportError()) {
        platform::log::debug(kChatLog, u"finalizeOnboarding error: "_s + response.transportError);
    } else if (response.statusCode == 200) {
        // Every unusable answer is thrown inside this block, so all of them end in the shared
        // failure message below with the chat still open.
        try {
            const QJsonDocument document = QJsonDocument::fromJson(response.body);
            if (!document.isObject())
                throw IcpReadError("the body is not an object");
            const QJsonObject reply = document.object();
            const QJsonObject knowledge = knowledgeBaseFromReply(reply);
            const QJsonValue icpsValue = reply.value(u"icps");
            if (!icpsValue.isUndefined() && !icpsValue.isNull() && !icpsValue.isArray())
                throw IcpReadError("icps is not a list");
            QJsonArray icps;
            for (const QJsonValue &item : icpsValue.toArray())
                if (item.isObject())
                    icps.append(item.toObject());
            // The page moved to another agent meanwhile: the chat stays open
            // with its conversation, so that nothing lands on that agent and
            // nothing is lost.
            auto *brain = platform::Locator::instance().tryFind<BrainController>();
            if (brain && !brain->takeOnboardingKnowledge(agentId, knowledge, icps))
                throw IcpReadError("the page shows another agent");
            // Cleared before closing, since closing may destroy this controller; no member is used
            // after that.
            isFinalizing.set(false);
            if (closeChat)
                closeChat();
            else if (auto *router = platform::Router::instance())
                router->back();
            customSnackBar(u"Knowledge base updated successfully."_s, ToastType::success);
            co_return;
        } catch (const std::exception &error) {
            platform::log::debug(kChatLog, u"finalizeOnboarding error: "_s + QString::fromUtf8(error.what()));
        }
    }
    isFinalizing.set(false);
    customSnackBar(kFinalizeFailed, ToastType::failed);
}
