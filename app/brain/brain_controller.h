#pragma once

// What the selected LinkedIn agent knows of the user's business and how it
// opens conversations, and every operation on it: the identity texts, the
// knowledge sections, documents, web links, stop-after keywords, the stage
// prompts and previews, the lead plans and the user's ideal customer
// profiles. One instance serves the desktop brain page and the small-screen
// brain pages; it is found by type.
//
// Each request kind has its own busy flag, tested on entry, so a repeated
// tap is ignored while one runs; every write of the agent record or of a
// profile shares `isSaving`. Edits change only this controller's copies
// until saveConfiguration sends the whole agent record in one PATCH.
//
// Answers that come back for an agent that is no longer selected are
// dropped: the load the switch asked for supersedes them (the newest load
// wins). A save's answer becomes the agent's record in the list; it becomes
// the selection only while its agent is still the selected one, and it never
// writes over a field edited while the save was out. After onClose no answer
// changes anything and the waits of a regeneration end.

#include "app/brain/brain_records.h"
#include "app/brain/user_icp_model.h"
#include "app/core/api_service.h"
#include "app/core/edit_body.h"
#include "app/core/paged_loads.h"
#include "app/core/section_load.h"
#include "app/linkedin/linkedin_lead_model.h"
#include "app/linkedin/linkedin_main_controller.h"

#include "platform/plugins/file_picking_plugin.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>


namespace platform {
class Timer;
}

using BrainTextMap = QMap<QString, QString>;

// The outcome of a profile create: the record the server answered, and
// whether the server stored one at all (a 2xx whose body could not be read
// stored a profile this client cannot name).
struct IcpCreateResult
{
    std::optional<UserIcpModel> icp;
    bool stored = false;
};

class BrainController : public LinkedinMainController
{
    Q_OBJECT

public:
    // The pauses of a plan regeneration before each reload.
    static constexpr int kRegenerationWaitMs = 10000;
    static constexpr int kLeadPlanPageSize = 20;

    explicit BrainController(QObject *parent = nullptr);
    ~BrainController() override;

    // Identity
    platform::RxString companyNameController;
    platform::RxString meetingLinkController;
    platform::RxString productDescriptionController;
    platform::RxString valuePropositionController;
    std::function<void()> onGoToOnboardingTab;

    // Ideal customer profiles and targeting
    platform::RxString icpSearchQuery;
    platform::RxList<UserIcpModel> userIcps;
    platform::Rx<bool> isLoadingIcps{false};
    // Why the newest profile load failed; none after one that worked.
    LoadFailure icpsFailure;
    platform::Rx<bool> isGeneratingIcp{false};
    platform::RxList<QString> stopKeywords;
    platform::Rx<bool> isSuggestingStopKeywords{false};

    // Lead plans
    platform::RxList<LinkedinLeadModel> leadPlanLeads;
    platform::Rx<bool> isLoadingLeadPlans{false};
    // Why the newest first page of lead plans failed; none after one that
    // worked. A next page that fails keeps the rows and says so here too.
    LoadFailure leadPlansFailure;
    platform::Rx<int> leadPlanPage{1};
    platform::Rx<bool> leadPlanHasMore{true};
    platform::Rx<std::optional<LinkedinLeadModel>> selectedLeadPlanLead;
    platform::Rx<bool> isRegeneratingPlan{false};

    // Knowledge
    platform::RxString documentNameController;
    platform::RxString webLinkUrlController;
    platform::RxString webLinkLabelController;
    platform::Rx<QJsonObject> knowledgeBase;
    platform::Rx<std::optional<platform::PickedFile>> pickedDocument;
    platform::RxList<BrainTextMap> documents;
    platform::Rx<bool> isUploadingDocument{false};
    platform::RxList<BrainTextMap> webLinks;
    platform::Rx<bool> isCrawling{false};

    // Conversation
    platform::RxString openingPromptController;
    platform::RxString openingTemplateController;
    platform::RxString pitchPromptController;
    platform::RxString followUpPromptController;
    platform::Rx<int> openingMode{0};
    platform::Rx<bool> isLoadingStagePrompts{false};
    platform::Rx<std::optional<StagePromptsModel>> stagePrompts;
    platform::Rx<BrainTextMap> stagePreviews;
    platform::Rx<QMap<QString, bool>> stagePreviewLoading;
    // Why a stage's newest preview request failed; no entry after one that
    // worked or while one runs.
    platform::Rx<BrainTextMap> stagePreviewFailures;

    platform::Rx<bool> isSaving{false};

    // Agent and configuration
    void onAgentChanged(LinkedinAgent agent);
    // The knowledge base and profiles the onboarding chat made: they replace
    // the page's knowledge and, with an agent selected, its profiles, both
    // marked as edits so that the next saveConfiguration sends them. Only
    // while the page still shows the chat's own agent (0: none): false when
    // another agent is on the page, which then keeps its own knowledge.
    bool takeOnboardingKnowledge(qint64 agentId, const QJsonObject &knowledge, const QJsonArray &icps);
    QCoro::Task<void> saveConfiguration();
    void goToOnboardingTab();

    // Knowledge
    void updateKnowledgeSection(const QString &key, const QString &bodyMd, const QString &title);
    QCoro::Task<void> pickDocument();
    QCoro::Task<void> addDocument();
    void removeDocument(int index);
    QCoro::Task<void> addWebLink();
    void removeWebLink(int index);
    void addStopKeyword(const QString &text);
    void removeStopKeyword(const QString &keyword);
    QCoro::Task<void> fetchAiStopKeywords();
    // The prompt of the keyword suggestion for an agent.
    static QString stopKeywordsPrompt(const LinkedinAccountModel &agent);

    // Conversation
    QCoro::Task<void> fetchStagePrompts();
    QCoro::Task<void> fetchStagePreview(QString stage);

    // Lead plans
    QCoro::Task<void> fetchLeadPlanLeads(bool loadMore = false);
    QCoro::Task<void> onLeadPlanRefresh();
    QCoro::Task<void> onLeadPlanLoadMore();
    QCoro::Task<void> regenerateLeadPlan();

    // Ideal customer profiles
    QCoro::Task<void> fetchUserIcps();
    QCoro::Task<IcpCreateResult> createUserIcp(QJsonObject body);
    QCoro::Task<bool> updateUserIcp(qint64 id, edit_body::EditBody body);
    QCoro::Task<bool> setDefaultUserIcp(qint64 id, bool isDefault);
    QCoro::Task<bool> deleteUserIcp(qint64 id);
    QCoro::Task<std::optional<UserIcpModel>> generateIcpFromAi(QString description);
    QCoro::Task<std::optional<UserIcpModel>> generateIcpFromQuestionnaire(QString industry, QJsonArray answers);
    // The questions for an industry, or why they could not be had.
    QCoro::Task<LoadResult<QList<IcpQuestionnaireQuestion>>> fetchIcpQuestionnaire(QString industry);
    // Writes the keys of `changes` over the agent's own profile entry of that
    // id, every other key of the entry as the agent stores it; false when no
    // entry matches (a failure toast says so) or the write failed.
    QCoro::Task<bool> updateIcp(QString id, QJsonObject changes);

    // The answer map of one questionnaire question.
    static QJsonObject questionnaireAnswer(const IcpQuestionnaireQuestion &question, const QString &text,
                                           const QStringList &chosen);
    // A proposal reply read as an unsaved profile; none without a profile.
    static std::optional<UserIcpModel> proposalFromReply(const QJsonValue &reply);

    // The profiles whose name or description holds the search text.
    QList<UserIcpModel> filteredIcps() const;

    // The sections of the knowledge base in their shown order: the
    // `section_order` keys the map holds, else the map's own order.
    static QStringList orderedSectionKeys(const QJsonObject &knowledgeBase);

    bool closed() const { return isClosed() || m_brainClosed; }
    // A regeneration is waiting before its next reload.
    bool isWaitingForPlan() const;

Q_SIGNALS:
    void regenerationWaitEnded();

protected:
    void onInit() override;
    void onClose() override;

private:
    // The page's fields as a configuration save read them when it began.
    // (The identity texts as typed: what is sent is them trimmed.)
    struct SentFields
    {
        QString companyName, meetingLink, productDescription, valueProposition;
    };
    // A stored agent record after a save: `sent` the fields that save sent,
    // none when it sent none of them.
    void applySavedAgent(const LinkedinAgent &saved, const std::optional<SentFields> &sent);
    void prefillFields(const LinkedinAgent &agent);
    void applyConversationPrompts();
    qint64 selectedAgentId() const;
    QCoro::Task<std::optional<UserIcpModel>> generateIcp(QString path, QJsonObject body);
    QCoro::Task<bool> persistIcps(QJsonArray list);
    // Marks the controller saving and sends `body`, an edit over the agent as
    // stored.
    QCoro::Task<ApiResponse> sendAgent(qint64 id, edit_body::EditBody body);
    // `updated` holding, as its stored record, what the server keeps after
    // the save of `body` that `answer` confirmed.
    static LinkedinAgent savedAgent(const LinkedinAgent &updated, const edit_body::EditBody &body,
                                    const ApiResponse &answer);
    // A PATCH of one profile under the shared busy flag, sent by `send` once
    // it may go; the list reloads on success, and `success` (when not empty)
    // is toasted.
    QCoro::Task<bool> patchUserIcp(std::function<QCoro::Task<ApiResponse>()> send, QString success, QString logPrefix);
    // Marks `key` edited on every change of `field` the page makes (not the
    // fill from the agent).
    template <class Field>
    void markAgentEdits(Field &field, const QString &key)
    {
        field.watch(this, [this, key] {
            if (!m_filling)
                m_agentEdits.mark(key);
        });
    }
    QCoro::Task<bool> waitForRegeneration();

    std::unique_ptr<platform::Timer> m_regenerationTimer;
    NewestLoad m_icpLoads;
    // First pages (kind 0) and next pages (kind 1) of the lead plans.
    NewestLoad m_leadPlanLoads;
    // A save's record is being made the selection: the fields stay.
    bool m_keepFields = false;
    // The agent's fields are being filled from its record: not an edit.
    bool m_filling = false;
    // The agent keys the user changed since the agent was picked.
    edit_body::EditedKeys m_agentEdits;
    QMap<QString, qint64> m_previewAgent; // the agent of each preview in flight
    QSet<QString> m_previewWanted;
    bool m_brainClosed = false;
    NewestLoad m_stagePromptsLoad;
};
