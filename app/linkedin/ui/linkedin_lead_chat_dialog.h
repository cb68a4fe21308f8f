#pragma once

// The desktop dialog of a lead's conversation: the header with the lead,
// the messages (own at the right), a one-line input that sends on Enter and
// a Send button that waits for the send in flight. A send the service
// refuses puts the text back and says so.

#include "app/linkedin/linkedin_lead_chat.h"
#include "app/linkedin/ui/linkedin_keyed_rows.h"
#include "app/ui_kit/widgets/dialog_content.h"

#include <QPointer>

#include <memory>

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

    // The bubbles shown, oldest first.
    QList<QWidget *> bubbles() const { return m_rows->rows(); }
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    void showMessages();
    void refreshSend();

    LinkedInLeadChatController *m_ctrl = nullptr;
    QVBoxLayout *m_list = nullptr;
    std::unique_ptr<LinkedinKeyedRows> m_rows;
    // The spinner, the empty text or the failure in the list's place.
    QPointer<QWidget> m_stateView;
    QString m_stateShown;
    // The list goes to its end once the first history is in, and after a send.
    bool m_toEnd = true;
    QScrollArea *m_scroll = nullptr;
    QLineEdit *m_input = nullptr;
    QPushButton *m_send = nullptr;
};
