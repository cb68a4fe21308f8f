#pragma once

// The desktop dialog of a lead's conversation: the header with the lead,
// the messages (own at the right), a one-line input that sends on Enter and
// a Send button that waits for the send in flight. A send the service
// refuses puts the text back and says so.

#include "app/linkedin/linkedin_lead_chat.h"
#include "app/ui_kit/widgets/dialog_content.h"

#include <QCoro/QCoroTask>

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QScrollArea;

class LinkedinLeadChatDialog : public DialogContent
{
    Q_OBJECT
public:
    explicit LinkedinLeadChatDialog(const LinkedinLeadModel &lead, QWidget *parent = nullptr);
    ~LinkedinLeadChatDialog() override;
    static QCoro::Task<void> show(QWidget *context, LinkedinLeadModel lead);

    LinkedInLeadChatController &controller() const { return *m_ctrl; }
    QLineEdit *input() const { return m_input; }
    QPushButton *sendButton() const { return m_send; }
    // The sub line under the name: headline, else title, else company.
    static QString subLine(const LinkedinLeadModel &lead);
    QCoro::Task<void> send();

private:
    void rebuildMessages();
    void refreshSend();

    LinkedInLeadChatController *m_ctrl = nullptr;
    QVBoxLayout *m_list = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLineEdit *m_input = nullptr;
    QPushButton *m_send = nullptr;
};
