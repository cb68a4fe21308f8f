#pragma once

// The WhatsApp chat with one contact (the "/whatsapp-chat" page): the
// messages, newest at the bottom, a composer and the template button. It
// shows the route's WhatsAppController.

#include "app/integrations/whatsapp/whatsapp_message.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class WhatsAppController;

class WhatsAppChatScreen : public QWidget
{
    Q_OBJECT

public:
    explicit WhatsAppChatScreen(WhatsAppController &controller, QWidget *parent = nullptr);

    QPlainTextEdit *composer() const { return m_composer; }
    QWidget *messageList() const { return m_list; }
    // The texts of the bubbles, oldest first.
    QStringList bubbleTexts() const;

private:
    void syncBubbles();
    void scrollToNewest();

    WhatsAppController &m_ctrl;
    QStackedWidget *m_area = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QPlainTextEdit *m_composer = nullptr;
    QList<WhatsAppMessage> m_built;
};
