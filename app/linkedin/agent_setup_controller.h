#pragma once

// The four-step set-up of a newly connected LinkedIn agent: every value the
// user enters, the walk through the steps, the checks of the first step and
// the one partial update of the agent at the end.

#include "app/core/paged_loads.h"
#include "app/core/edit_body.h"
#include "platform/json/ordered_json.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>

#include <optional>

class QScrollArea;

// One answer to "How old is this LinkedIn account?" with the daily limits
// that go with it.
struct AccountAgeOption
{
    QString ageLabel;
    QString riskLabel;
    QColor riskColor;
    int invitesPerDay = 0;
    int messagesPerDay = 0;

    // "5 Invites • 10 Messages/Day"
    QString limitsText() const;
    static const QList<AccountAgeOption> &all();
};

// The body of the set-up update. Texts and lists are left out when absent;
// the limits and flags are always sent.
struct AgentSetupModel
{
    std::optional<QString> agentName, companyName, meetingLink, productDescription, valueProposition, commentTone,
        customDirections;
    std::optional<QStringList> allowedLanguages, icpTitles, icpIndustries, monitoredPages;
    std::optional<QString> personaText, agentPurpose;
    int dailyInviteLimit = 0, dailyMessageLimit = 0, dailyLeadCap = 0, dailyCommentLimit = 0;
    bool autoGenerateEnabled = true, autoCommentEnabled = true, autoInviteEnabled = true, autoReplyEnabled = false,
         sendInviteWithNote = true;

    platform::OrderedJsonObject toJson() const;
};

class AgentController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kTotalSteps = 4;

    explicit AgentController(QObject *parent = nullptr);

    platform::Rx<int> currentStep{1};
    platform::Rx<int> selectedAgeIndex{0};
    platform::Rx<QString> agentNameController;
    platform::Rx<QString> companyNameController;
    platform::Rx<QString> meetingLinkController;
    const QList<AccountAgeOption> &ageOptions = AccountAgeOption::all();
    platform::Rx<QString> productDescriptionController;
    platform::Rx<QString> valuePropositionController;
    platform::Rx<QString> jobTitleController;
    platform::RxList<QString> jobTitles;
    platform::Rx<QString> industriesController;
    platform::Rx<bool> isMonitorPagesExpanded{false};
    platform::Rx<QString> personaController;
    platform::Rx<QString> agentPurposeController;
    platform::Rx<bool> isMessagingExpanded{false};
    platform::Rx<bool> isLimitsExpanded{false};
    platform::Rx<QString> selectedTone;
    platform::Rx<QString> customDirectionsController;
    platform::RxList<QString> selectedLanguages{QStringList{QStringLiteral("English")}};
    platform::Rx<double> commentsPerDay{10};
    platform::Rx<double> leadsPerDay{10};
    platform::Rx<bool> autoGenerateLeads{true};
    platform::Rx<bool> autoComment{true};
    platform::Rx<bool> autoInvite{true};
    platform::Rx<bool> autoReply{false};
    platform::Rx<bool> personalizedInviteNote{true};
    platform::Rx<std::optional<qint64>> agentId;
    platform::Rx<bool> isSaving{false};
    platform::Rx<QString> monitoredPagesController;

    // The step body's scroll area, attached by the screen.
    void attachScrollArea(QScrollArea *area) { m_scroll = area; }

    void onAgeSelected(int index);
    void addJobTitle();
    void removeJobTitle(const QString &title);
    void toggleLanguage(const QString &language);
    void onContinue();
    void onBack();
    // Saves and, once saved, shows the closing step. Skip runs it too.
    QCoro::Task<void> finishSetup();
    // Replaces the wizard with the LinkedIn dashboard.
    void goToDashboard();

    AgentSetupModel buildModel() const;
    // The agent being set up: the one whose provider account id the
    // connection stored, looked up in the hub's agents and, when the hub is
    // gone or does not list it yet, in the backend's list. None when no
    // agent matches: nothing is then written.
    QCoro::Task<void> resolveAgentId();

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<bool> saveToApi();
    void scrollToTop();
    void markEdits();

    QPointer<QScrollArea> m_scroll;
    // The agent as the server sent it, and the keys the user set in the
    // wizard: the save goes over that record.
    StoredRecord m_stored;
    edit_body::EditedKeys m_edited;
    NewestLoad m_agentIdLoad;
};
