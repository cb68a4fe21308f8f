#pragma once

// The pieces the workflow chat pages share: the conversation view, the empty
// conversation with its prompts, the composer, the send button, the failed
// list panel and the slide to the end of a conversation.

#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/workflows/chat/chat_workflow_controller.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace chat_parts {

inline const QColor kChatGrey(0xFF677489);
inline const QColor kChatDark(0xFF1B1B1B);
inline const QString kChatDeleteText =
    QStringLiteral("Are you sure you want to delete this chat? This action cannot be undone.");

// Brings the end of the conversation into view over 300 ms, once laid out.
void chatScrollToEnd(QScrollArea *scroll);
// The welcome text and the six prompts; a prompt fills the composer.
QWidget *chatEmptyState(QPlainTextEdit *composer, bool focusComposer);
QPlainTextEdit *chatComposer(ChatWorkflowController &ctrl, const QString &hint, QWidget *owner);
// The send button draws the app's send icon: blue, grey while no chat is open,
// white on the round blue button of small screens.
QPushButton *chatSendButton(bool small);
// The failed list load with Retry (which loads the list again), while no
// chat is held to show; null otherwise.
QWidget *chatListFailure(ChatWorkflowController &ctrl);

// One message as the conversation shows it: on small screens, the day's
// chip above the first message of each day.
struct ChatShownMessage {
    WorkflowChatMessageModel message;
    QString dateChip;
    bool operator==(const ChatShownMessage &) const = default;
};

} // namespace chat_parts

// The open chat's messages, each bubble kept while its message is unchanged,
// and the typing bubble at the end while a reply is awaited. Only the page
// scrolls it, where a chat opens and after a send.
class ChatConversationView : public QWidget
{
public:
    explicit ChatConversationView(bool smallScreen);
    void follow(const QList<WorkflowChatMessageModel> &messages, bool typing);
    QScrollArea *scroll() const { return m_scroll; }

private:
    bool m_small;
    QWidget *m_typing = nullptr;
    QScrollArea *m_scroll = nullptr;
    std::optional<KeyedRows<QString, chat_parts::ChatShownMessage>> m_rows;
};
