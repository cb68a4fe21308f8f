#pragma once

// One onboarding conversation with the brain's AI persona: the kickoff that
// greets the user and suggests questions, each question answered as a
// stream of text pieces, and the finalize step that turns the conversation
// into knowledge sections and profiles of the selected agent.
//
// The three requests go straight to the AI service with the header
// Content-Type alone: no credential, no retry. The live reply lives in
// `streamingText`, apart from `messages`, so each piece rebuilds one bubble;
// it joins `messages` when a "done" line comes or the stream ends.
//
// After onClose an open stream is aborted and no answer changes or closes
// anything.

#include "app/brain/brain_records.h"
#include "app/brain/sse_line_reader.h"
#include "app/core/paged_loads.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class OnboardChatController : public platform::Controller
{
    Q_OBJECT

public:
    static inline const QString kAiName = QStringLiteral("Lunqis");
    static constexpr int kScrollMs = 300;

    OnboardChatController(qint64 agentId, QString companyDomain, QObject *parent = nullptr);
    ~OnboardChatController() override;

    const qint64 agentId;
    const QString companyDomain;

    platform::RxList<OnboardChatMessage> messages;
    platform::Rx<bool> isStreaming{false};
    platform::Rx<std::optional<QString>> streamingText;
    platform::RxString greeting;
    platform::RxList<QString> followUpQuestions;
    platform::Rx<bool> isKickoffLoading{false};
    platform::Rx<std::optional<QString>> selectedQuestion;
    platform::RxString inputController;
    QString sdrName = QStringLiteral("SDR");
    platform::Rx<bool> isFinalizing{false};

    // What closes the chat after a successful finalize (the desktop dialog
    // sets it); the router's back step when unset.
    std::function<void()> closeChat;

    QCoro::Task<void> sendMessage();
    QCoro::Task<void> finalizeOnboarding();
    void resetConversation();
    // Picks a suggestion, or un-picks it when it is the picked one.
    void toggleQuestion(const QString &question);

    // The conversation as sent: the greeting first (when there is one),
    // then every message.
    QJsonArray conversation() const;
    // The knowledge base of a finalize reply's `sections`, `company_name`
    // and `company_domain`.
    static QJsonObject knowledgeBaseFromReply(const QJsonObject &reply);

    bool closed() const { return m_closed; }

Q_SIGNALS:
    // The list should move to its end (after the next layout, animated).
    void scrollToBottomRequested();
    // The question input should give up the focus.
    void inputFocusCleared();

public:
    // Public so that the desktop dialog, which owns its controller, starts
    // and ends it itself.
    void onInit() override;
    void onClose() override;

private:
    void loadSdrName();
    QCoro::Task<void> fetchKickoff();
    void handleSseLine(const QString &line);
    void finaliseStreaming();
    void abortStream();
    OnboardChatMessage makeMessage(const QString &role, const QString &content) const;

    std::shared_ptr<SseStream> m_stream;
    NewestLoad m_streams; // a reset voids the reply still streaming
    bool m_closed = false;
};
