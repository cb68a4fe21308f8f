#pragma once

// The workspace's Spam Protection tab: manual warm-up e-mails from one sender
// mailbox to a few friendly inboxes, and the outcome of the last send.

#include "app/pelmora/data/pelmora_v2_models.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QWidget>

#include <optional>

class AppTextField;
class LoadingSpinner;
class PelmoraV2Controller;
class QLabel;
class QPushButton;
class QVBoxLayout;

class PelmoraV2SpamProtectionTab : public QWidget
{
    Q_OBJECT
public:
    static const QString kDefaultSubject;
    static const QString kDefaultBody;

    explicit PelmoraV2SpamProtectionTab(PelmoraV2Controller &controller, QWidget *parent = nullptr);

    std::optional<PelmoraV2Sender> selectedSender() const { return m_sender; }
    void selectSender(const PelmoraV2Sender &sender);
    int validCount() const { return m_validCount; }
    QCoro::Task<void> pickSender();
    QCoro::Task<void> send();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void startOver();
    void chooseFirstSender();
    void onRecipientsChanged();
    void showResult();
    void showSender();

    PelmoraV2Controller &m_ctrl;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_resultsCard = nullptr;
    AppTextField *m_recipients = nullptr;
    AppTextField *m_subject = nullptr;
    AppTextField *m_body = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_senderBox = nullptr;
    QLabel *m_senderText = nullptr; // the chosen sender, cut with "…" to the box
    QPushButton *m_sendButton = nullptr;
    LoadingSpinner *m_sendSpinner = nullptr;
    std::optional<PelmoraV2Sender> m_sender;
    std::optional<QJsonObject> m_result;
    int m_validCount = 0;
    bool m_sending = false;
    bool m_leftTab = false; // another workspace tab was shown since this one
    bool m_shown = false;   // the tab has come on screen once
    int m_visit = 0;        // how often the tab was come back to
};
