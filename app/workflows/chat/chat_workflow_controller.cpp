/*
 * Turns chat requests into observable state: each operation awaits a call on m_api, reads the JSON
 * reply into the chat models and writes the result into Rx fields that views can watch. List loads
 * and chat loads each have their own NewestLoad, whose tickets let a late reply be recognised and
 * dropped. sendMessage and deleteChat also take tickets from the chat loads' counter, so they
 * compete with getChatDetail over what is open. After every co_await the controller may be gone,
 * so a QPointer is tested before any member is touched again. A failure ends up in errorText and,
 * for the list, also in chatListFailure.
 */
#include "app/workflows/chat/chat_workflow_controller.h"

#include "app/core/api_path.h"
#include "app/core/user_messages.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kChatLog = u"workflow_chat";

// Gives ids and texts one string form whatever JSON type the server used. Null, missing values,
// arrays and objects become an empty string, so a caller cannot tell them from "".
QString chatText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double n = value.toDouble();
        // A whole number is printed without exponent or decimals: 1000000 gives "1000000", where
        // the default double format would give "1e+06" and spoil an id. Other numbers keep 17
        // significant digits, enough to identify the double exactly.
        return n == double(qint64(n)) ? QString::number(qint64(n)) : QString::number(n, 'g', 17);
    }
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    default:
        return {};
    }
}

std::optional<QJsonObject> chatBody(const ApiResponse &response)
{
    // Text that does not parse yields a null document, which is no object either, so broken JSON
    // and a top-level array both end as none.
    const QJsonDocument document = QJsonDocument::fromJson(response.body);
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

QString chatStatusError(const ApiResponse &response)
{
    return u"Error: "_s + QString::number(response.statusCode);
}

} // namespace

namespace workflow_chat {

// Blank text counts as absent: "  " gives none and " Ann " gives "Ann". An array or object gives
// none as well, since chatText turns it into an empty string.
std::optional<QString> nullableText(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    const QString text = chatText(value).trimmed();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

std::optional<QDateTime> dateTime(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return std::nullopt;
    // The time keeps the offset it was written with; nothing is converted to local time here. Text
    // that is not an ISO date gives none instead of failing the whole model.
    QDateTime when = QDateTime::fromString(chatText(value).trimmed(), Qt::ISODateWithMs);
    if (!when.isValid())
        return std::nullopt;
    return when;
}

} // namespace workflow_chat

WorkflowChatModel WorkflowChatModel::fromJson(const QJsonObject &json)
{
    // The values are matched to the fields by position, so their order must follow the declaration
    // in the struct. Two neighbours of the same type, such as the two dates, would swap without a
    // compile error.
    return {chatText(json.value(u"id")), chatText(json.value(u"title")), workflow_chat::nullableText(json.value(u"last_message")),
            workflow_chat::dateTime(json.value(u"created_on")), workflow_chat::dateTime(json.value(u"updated_at"))};
}

QString WorkflowChatModel::formattedCreatedAt() const
{
    // The date is taken in the stored offset: 2024-03-05T23:30:00Z reads 05/03/2024 in every time
    // zone.
    return createdOn ? createdOn->toString(u"dd/MM/yyyy"_s) : QString();
}

QString WorkflowChatModel::formattedUpdatedAt() const
{
    return updatedAt ? updatedAt->toString(u"dd/MM/yyyy"_s) : QString();
}

WorkflowChatMessageModel WorkflowChatMessageModel::fromJson(const QJsonObject &json)
{
    return {chatText(json.value(u"id")),
            chatText(json.value(u"role")),
            chatText(json.value(u"content")),
            workflow_chat::nullableText(json.value(u"workflow_id")),
            workflow_chat::nullableText(json.value(u"workflow_name")),
            workflow_chat::dateTime(json.value(u"created_on"))};
}

std::optional<WorkflowChatDetailModel> WorkflowChatDetailModel::fromJson(const QJsonObject &json)
{
    WorkflowChatDetailModel d;
    d.id = chatText(json.value(u"id"));
    d.title = chatText(json.value(u"title"));
    d.createdByName = chatText(json.value(u"created_by_name"));
    d.lastWorkflowId = workflow_chat::nullableText(json.value(u"last_workflow_id"));
    d.lastWorkflowName = workflow_chat::nullableText(json.value(u"last_workflow_name"));
    d.createdOn = workflow_chat::dateTime(json.value(u"created_on"));
    d.updatedAt = workflow_chat::dateTime(json.value(u"updated_at"));
    // A missing "messages", or one that is not an array, gives an empty array here and so a chat
    // without messages. A null element still becomes a message with empty fields, while a number
    // or string among the elements rejects the whole chat.
    for (const QJsonValue &element : json.value(u"messages").toArray()) {
        if (element.isNull())
            d.messages.append(WorkflowChatMessageModel::fromJson(QJsonObject()));
        else if (element.isObject())
            d.messages.append(WorkflowChatMessageModel::fromJson(element.toObject()));
        else
            return std::nullopt;
    }
    return d;
}

ChatWorkflowController::ChatWorkflowController()
{
    // The end of the conversation stays in view while the user types.
    messageController.watch(this, [this](const QString &text) {
        // Clearing the composer, as sendMessage does, asks for no scroll; putting text into it
        // does.
        if (!text.isEmpty())
            scrollToBottom();
    });
}

ChatWorkflowController::~ChatWorkflowController() = default;

ChatWorkflowController &ChatWorkflowController::findOrPut()
{
    return platform::Locator::instance().findOrPut<ChatWorkflowController>([] { return std::make_unique<ChatWorkflowController>(); });
}

void ChatWorkflowController::onInit()
{
    // The coroutine runs at once up to its first wait and goes on after this task object is
    // dropped. The variable only takes the returned task.
    [[maybe_unused]] auto loading = getChatList();
}

QCoro::Task<void> ChatWorkflowController::getChatList()
{
    // The ticket marks this load as the newest, so a reply to an earlier one no longer passes
    // isCurrent below. It is given back through finish even when the load was overtaken.
    const NewestLoad::Ticket ticket = m_listLoads.begin(isLoading);
    errorText.set(QString());
    // The controller can be destroyed while the request is out. The coroutine frame lives on with
    // a dangling this, so self has to be tested before any member is used.
    const QPointer<ChatWorkflowController> self(this);
    const ApiResponse response = co_await m_api.getRequest(ApiPath::getWorkflowChatList(), true);
    if (!self)
        co_return;
    if (m_listLoads.isCurrent(ticket)) {
        const std::optional<QJsonObject> body = response.statusCode == 200 ? chatBody(response) : std::nullopt;
        QList<WorkflowChatModel> chats;
        // A body without "results" still counts as readable and gives an empty list. One element
        // that is neither object nor null makes the whole reply unreadable, and the lists then
        // stay as they were, with no half-read list shown.
        bool readable = body.has_value();
        if (body) {
            for (const QJsonValue &element : body->value(u"results").toArray()) {
                if (element.isNull())
                    chats.append(WorkflowChatModel::fromJson(QJsonObject()));
                else if (element.isObject())
                    chats.append(WorkflowChatModel::fromJson(element.toObject()));
                else
                    readable = false;
            }
        }
        if (readable) {
            chatListFailure.set(std::nullopt);
            chatList.assignAll(chats);
            // filteredChats is derived from chatList, so the current search is applied again to
            // the new chats; otherwise the filtered list would still show the old ones.
            onSearchChanged(searchText());
            platform::log::debug(kChatLog, u"chats: "_s + QString::number(chats.size()));
        } else if (response.statusCode != 200 && !response.isTransportError()) {
            errorText.set(chatStatusError(response));
            chatListFailure.set(responseFailureReason(response));
        } else {
            // Reached on a transport error, or on a 200 whose body could not be read. The second
            // argument below is true just for the latter.
            errorText.set(u"Failed to load chats"_s);
            chatListFailure.set(responseFailureReason(response, !response.isTransportError()));
            platform::log::debug(kChatLog, u"Error: the chat list could not be read"_s);
        }
    }
    m_listLoads.finish(ticket, isLoading);
}

void ChatWorkflowController::onSearchChanged(const QString &text)
{
    searchText.set(text);
    // Blank text, spaces included, means no filter. Otherwise both sides are lowercased, so "DEAL"
    // finds "New deal".
    if (text.trimmed().isEmpty()) {
        filteredChats.assignAll(chatList());
        return;
    }
    QList<WorkflowChatModel> shown;
    for (const WorkflowChatModel &chat : chatList)
        if (chat.title.toLower().contains(text.toLower()))
            shown.append(chat);
    filteredChats.assignAll(shown);
}

// The id is taken by value because the coroutine outlives the call: a reference could dangle once
// the request is awaited.
QCoro::Task<void> ChatWorkflowController::getChatDetail(QString id)
{
    if (m_detailInFlight == id)
        co_return;
    const NewestLoad::Ticket ticket = m_detailLoads.begin(isDetailLoading);
    m_detailInFlight = id;
    // Reloading the open chat keeps its content on screen until the reply replaces it, which also
    // keeps a just-sent message visible during the send's reload. Opening another chat clears the
    // old one at once.
    if (!chatDetail() || chatDetail()->id != id)
        chatDetail.set(std::nullopt);
    errorText.set(QString());
    const QPointer<ChatWorkflowController> self(this);
    const ApiResponse response = co_await m_api.getRequest(ApiPath::getWorkflowChatDetail(id), true);
    if (!self)
        co_return;
    // A later chat load decides what is open.
    if (!m_detailLoads.isCurrent(ticket)) {
        m_detailLoads.finish(ticket, isDetailLoading);
        co_return;
    }
    // Cleared only after the ticket check: an overtaken load must not wipe the id that the newer
    // one has stored here.
    m_detailInFlight.reset();
    const std::optional<QJsonObject> body = response.statusCode == 200 ? chatBody(response) : std::nullopt;
    const std::optional<WorkflowChatDetailModel> detail = body ? WorkflowChatDetailModel::fromJson(*body) : std::nullopt;
    if (detail) {
        chatDetail.set(detail);
        scrollToBottom();
    } else if (response.statusCode != 200 && !response.isTransportError()) {
        errorText.set(chatStatusError(response));
    } else {
        errorText.set(u"Failed to load chat detail"_s);
        platform::log::debug(kChatLog, u"Chat Detail Error: the chat could not be read"_s);
    }
    m_detailLoads.finish(ticket, isDetailLoading);
}

QCoro::Task<void> ChatWorkflowController::createChat()
{
    isLoading.set(true);
    errorText.set(QString());
    const QPointer<ChatWorkflowController> self(this);
    QJsonObject body;
    body.insert(u"title"_s, u"New Chat"_s);
    const ApiResponse response = co_await m_api.postRequest(body, ApiPath::getWorkflowChatList(), true);
    if (!self)
        co_return;
    if (response.statusCode == 200 || response.statusCode == 201) {
        // The new chat is not inserted locally; it appears through the reloaded list. This second
        // wait needs its own test of self.
        co_await getChatList();
        if (!self)
            co_return;
    } else if (response.isTransportError()) {
        errorText.set(u"Failed to create chat"_s);
        platform::log::debug(kChatLog, u"Create Chat Error: "_s + response.transportError);
    } else {
        errorText.set(chatStatusError(response));
    }
    isLoading.set(false);
}

QCoro::Task<void> ChatWorkflowController::sendMessage(QString chatId)
{
    const QString text = messageController().trimmed();
    if (text.isEmpty())
        co_return;
    // Emptied before the request, so the user can type the next message meanwhile. The text lives
    // on in the local variable for the request and for a failed send.
    messageController.set(QString());
    // A local id from the current milliseconds, such as "pending-1700000000000". It is how the
    // failure branch finds this very bubble again.
    const QString pendingId = u"pending-"_s + QString::number(platform::Clock::currentDateTime().toMSecsSinceEpoch());
    if (chatDetail()) {
        WorkflowChatDetailModel pending = *chatDetail();
        WorkflowChatMessageModel message;
        message.id = pendingId;
        message.role = u"user"_s;
        message.content = text;
        message.createdOn = platform::Clock::currentDateTime();
        pending.messages.append(message);
        chatDetail.set(pending);
        scrollToBottom();
    }
    // The send stands in for a load of its chat: opening this chat again
    // meanwhile waits for the send's reload, opening another supersedes it.
    const NewestLoad::Ticket ticket = m_detailLoads.begin(isDetailLoading);
    m_detailInFlight = chatId;
    errorText.set(QString());
    const QPointer<ChatWorkflowController> self(this);
    QJsonObject body;
    body.insert(u"message"_s, text);
    const ApiResponse response = co_await m_api.postRequest(body, ApiPath::sendWorkflowChatMessage(chatId), true);
    if (!self)
        co_return;
    const bool stillOpen = m_detailLoads.isCurrent(ticket);
    // Must come before the reload below: getChatDetail returns at once while m_detailInFlight
    // holds the same id. If another load has taken over, the id stored is that load's and stays.
    if (stillOpen)
        m_detailInFlight.reset();
    if (response.statusCode == 200 || response.statusCode == 201) {
        if (stillOpen) {
            // The chat as it stands after the send: a load that started
            // before it does not stand in for this one.
            co_await getChatDetail(chatId);
            if (!self)
                co_return;
            scrollToBottom();
        }
        // The list is reloaded even when the user has moved to another chat. Nothing waits for it,
        // so the send ends without it.
        [[maybe_unused]] auto listing = getChatList();
    } else {
        errorText.set(response.isTransportError() ? u"Failed to send message"_s : chatStatusError(response));
        if (response.isTransportError())
            platform::log::debug(kChatLog, u"Send Message Error: "_s + response.transportError);
        // A message that did not go out does not stay as if sent: its bubble
        // leaves the conversation, its text goes back into an empty composer
        // while its chat is still the one open (another chat's composer is
        // not its place) and the user is told.
        const bool sentFromOpenChat = (chatDetail() && chatDetail()->id == chatId) || m_detailInFlight == chatId;
        if (chatDetail()) {
            WorkflowChatDetailModel shown = *chatDetail();
            const auto removed = shown.messages.removeIf([&pendingId](const WorkflowChatMessageModel &m) { return m.id == pendingId; });
            // After a reload the pending bubble may be gone already; chatDetail is then not set
            // again.
            if (removed > 0)
                chatDetail.set(shown);
        }
        // Text typed while the send was out is never overwritten by the failed message.
        if (sentFromOpenChat && messageController().isEmpty())
            messageController.set(text);
        UserMessages::show(errorText(), MessageKind::Failed);
    }
    m_detailLoads.finish(ticket, isDetailLoading);
}

QCoro::Task<void> ChatWorkflowController::deleteChat(QString id)
{
    isLoading.set(true);
    errorText.set(QString());
    const QPointer<ChatWorkflowController> self(this);
    const ApiResponse response = co_await m_api.deleteRequest(ApiPath::getWorkflowChatDetail(id));
    if (!self)
        co_return;
    if (response.statusCode == 200 || response.statusCode == 204) {
        // Chat loads and sends still on their way open nothing.
        const NewestLoad::Ticket voiding = m_detailLoads.begin();
        m_detailLoads.finish(voiding, isDetailLoading);
        // An overtaken load returns without clearing this id. If it stayed, a later getChatDetail
        // for that chat would take it for a running load and do nothing.
        m_detailInFlight.reset();
        chatDetail.set(std::nullopt);
        co_await getChatList();
        if (!self)
            co_return;
    } else if (response.isTransportError()) {
        errorText.set(u"Failed to delete chat"_s);
        platform::log::debug(kChatLog, u"Delete Chat Error: "_s + response.transportError);
    } else {
        errorText.set(chatStatusError(response));
    }
    isLoading.set(false);
}
