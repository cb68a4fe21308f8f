#pragma once

// The small-screen onboarding: the card that invites the user to a chat
// with the brain's persona about the agent's company, and the chat page
// itself over its own chat controller.

#include "app/linkedin/linkedin_account_model.h"

#include <QFrame>
#include <QWidget>

#include <functional>
#include <memory>

class OnboardChatController;
class OnboardChatLog;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class BrainTextField;
class ElidedLabel;

namespace brain_onboard {
// The agent's knowledge-base domain when it has one, else its website
// without a leading scheme and "www.".
QString companyDomain(const LinkedinAccountModel &agent);
// The website as the card shows it: the first "https://", "http://" and
// "www." removed, each once.
QString shownWebsite(QString website);
} // namespace brain_onboard

class BrainOnboardingCard : public QFrame
{
    Q_OBJECT
public:
    // Without a start action the button is disabled.
    BrainOnboardingCard(const QString &companyName, const QString &website, std::function<void()> start,
                        QWidget *parent = nullptr);
    QString introText() const;
    QPushButton *startButton() const { return m_start; }

private:
    QLabel *m_intro;
    QPushButton *m_start;
};

class OnboardChatScreen : public QWidget
{
    Q_OBJECT
public:
    OnboardChatScreen(qint64 agentId, const QString &agentName, const QString &companyName, const QString &companyDomain,
                      QWidget *parent = nullptr);
    ~OnboardChatScreen() override;
    OnboardChatController &chat() const { return *m_chat; }

    // What the list shows now: "kickoffLoading", "messages", "kickoff" or "empty".
    QString listState() const { return m_state; }
    QToolButton *saveAction() const { return m_save; }
    QPushButton *sendButton() const { return m_send; }
    BrainTextField *input() const { return m_field; }

private:
    void rebuildList();
    // Marks the picked question and the Reset button's busy state on the
    // widgets the list already has.
    void showKickoffChoice();
    void refreshActions();

    std::unique_ptr<OnboardChatController> m_chat;
    QString m_companyName;
    QString m_state;
    QString m_shownKickoff; // the state before the conversation the list was made for
    QList<QPointer<class BrainQuestionTile>> m_questionTiles;
    QPointer<QPushButton> m_reset;
    QScrollArea *m_scroll;
    QWidget *m_other; // the states before the conversation
    QVBoxLayout *m_list;
    OnboardChatLog *m_log;
    QWidget *m_pickedStrip;
    ElidedLabel *m_pickedText;
    BrainTextField *m_field;
    QPushButton *m_send;
    QToolButton *m_save;
    QWidget *m_saving;
};
