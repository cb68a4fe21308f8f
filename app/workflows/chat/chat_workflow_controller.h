#pragma once

// The AI workflow chat: the user's chats, the open conversation and the
// composer. One instance serves the desktop page and both small-screen
// screens. The chat loads and sends follow the newest-request rule: the
// newest chat load decides which chat is open, and a send's reload of its
// chat is skipped once the user has opened another meanwhile. A failed send
// keeps the user's message in the conversation and gives its text back to
// an empty composer.

#include "app/core/api_service.h"
#include "app/core/section_load.h"
#include "app/core/paged_loads.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct WorkflowChatModel
{
    QString id;
    QString title;
    std::optional<QString> lastMessage;
    std::optional<QDateTime> createdOn;
    std::optional<QDateTime> updatedAt;

    static WorkflowChatModel fromJson(const QJsonObject &json);
    // "dd/MM/yyyy" of the time as stored; "" when absent.
    QString formattedCreatedAt() const;
    QString formattedUpdatedAt() const;
    bool operator==(const WorkflowChatModel &) const = default;
};

struct WorkflowChatMessageModel
{
    QString id;
    QString role;
    QString content;
    std::optional<QString> workflowId;
    std::optional<QString> workflowName;
    std::optional<QDateTime> createdOn;

    static WorkflowChatMessageModel fromJson(const QJsonObject &json);
    bool isUser() const { return role == u"user"; }
    bool operator==(const WorkflowChatMessageModel &) const = default;
};

struct WorkflowChatDetailModel
{
    QString id;
    QString title;
    QString createdByName;
    std::optional<QString> lastWorkflowId;
    std::optional<QString> lastWorkflowName;
    std::optional<QDateTime> createdOn;
    std::optional<QDateTime> updatedAt;
    QList<WorkflowChatMessageModel> messages;

    // None when an element of "messages" is neither an object nor null.
    static std::optional<WorkflowChatDetailModel> fromJson(const QJsonObject &json);
    bool operator==(const WorkflowChatDetailModel &) const = default;
};

namespace workflow_chat {
// Trimmed text, none when empty or null.
std::optional<QString> nullableText(const QJsonValue &value);
std::optional<QDateTime> dateTime(const QJsonValue &value);
} // namespace workflow_chat

class ChatWorkflowController : public platform::Controller
{
    Q_OBJECT
public:
    ChatWorkflowController();
    ~ChatWorkflowController() override;
    static ChatWorkflowController &findOrPut();

    platform::RxList<WorkflowChatModel> chatList;
    platform::RxList<WorkflowChatModel> filteredChats;
    platform::Rx<std::optional<WorkflowChatDetailModel>> chatDetail;
    platform::RxBool isLoading{false};
    platform::RxBool isDetailLoading{false};
    platform::RxString errorText;
    // Why the newest chat list load failed (the lists are then kept as they
    // were); none once one was read. With no chat held the screens show it
    // with Retry in place of "no chats yet".
    LoadFailure chatListFailure;
    platform::RxString searchText;
    platform::RxString searchController; // the small-screen search field
    platform::RxString messageController; // the composer's text
    // Counts the requests to bring the end of the conversation into view.
    platform::RxInt scrollRequests{0};

    QCoro::Task<void> getChatList();
    void onSearchChanged(const QString &text);
    // Loads chat `id` and opens it. While that chat's load is on its way a
    // second call sends nothing more: the running load opens it.
    QCoro::Task<void> getChatDetail(QString id);
    QCoro::Task<void> createChat();
    QCoro::Task<void> sendMessage(QString chatId);
    QCoro::Task<void> deleteChat(QString id);

protected:
    void onInit() override;

private:
    void scrollToBottom() { scrollRequests.set(scrollRequests() + 1); }

    ApiService m_api;
    NewestLoad m_listLoads;
    // The chat loads and the sends, whose reload is one.
    NewestLoad m_detailLoads;
    // The chat whose load (or send) is on its way and still decides; none
    // when idle.
    std::optional<QString> m_detailInFlight;
};
