#pragma once

// The WhatsApp chat with one contact (the "/whatsapp-chat" page): the
// messages, newest at the bottom, a composer and the template button. It
// shows the route's WhatsAppController.

#include "app/integrations/whatsapp/whatsapp_message.h"

#include <QList>
#include <QWidget>

class DtLoadErrorPanel;
class QLabel;
class GrowingTextField;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class WhatsAppController;

class WhatsAppChatScreen : public QWidget
{
    Q_OBJECT

public:
    explicit WhatsAppChatScreen(WhatsAppController &controller, QWidget *parent = nullptr);

    GrowingTextField *composer() const { return m_composer; }
    // The failure of the first load, shown with Retry in the list's place.
    DtLoadErrorPanel *failurePanel() const { return m_failed; }
    QScrollArea *messageScroll() const { return m_scroll; }
    QWidget *messageList() const { return m_list; }
    // The texts of the bubbles, oldest first.
    QStringList bubbleTexts() const;

private:
    void syncBubbles();
    void scrollToNewest();

    WhatsAppController &m_ctrl;
    QStackedWidget *m_area = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    GrowingTextField *m_composer = nullptr;
    // The messages on show and their bubbles, oldest first: an unchanged
    // message keeps its bubble.
    QList<WhatsAppMessage> m_built;
    QList<QWidget *> m_bubbles;
};
