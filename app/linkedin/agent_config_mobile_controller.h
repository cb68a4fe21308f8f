#pragma once

// The small-screen "Configure Agent" page's state: editable copies of one
// agent's daily limits, automation switches, targeting, tone, active hours
// and languages, saved with one partial update of the agent.

#include "app/core/edit_body.h"
#include "app/linkedin/linkedin_account_model.h"

#include "platform/json/ordered_json.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QTime>
#include <QVariantMap>

class QWidget;

struct AgentConfigurationSection
{
    QString title;
    QString subtitle;
};

class AgentConfigurationController : public platform::Controller
{
    Q_OBJECT
public:
    // The route's argument map: {"agent": the record}. The record may come
    // as a LinkedinAgent or as the agent's JSON (an object or a map).
    explicit AgentConfigurationController(QVariantMap args = {}, QObject *parent = nullptr);

    static const QStringList &languages();
    static LinkedinAgent agentFromArgument(const QVariant &value);

    platform::Rx<bool> isSaving{false};
    qint64 agentId = 0;
    LinkedinAgent agent;
    platform::Rx<bool> isLimitsExpanded{false};
    platform::Rx<double> dailyInviteLimit{1.0};
    platform::Rx<double> dailyCommentLimit{1.0};
    platform::Rx<double> dailyMessageLimit{1.0};
    platform::Rx<double> dailyLeadCap{1.0};
    platform::Rx<bool> isBehaviorExpanded{false};
    platform::Rx<bool> autoGenerateEnabled{false};
    platform::Rx<bool> autoCommentEnabled{false};
    platform::Rx<bool> autoInviteEnabled{false};
    platform::Rx<bool> autoReplyEnabled{false};
    platform::Rx<bool> sendInviteWithNote{false};
    platform::Rx<bool> likeBeforeInvite{false};
    platform::Rx<bool> handleNewInvitations{false};
    platform::Rx<bool> handleNonLeadMessages{false};
    platform::Rx<bool> autoCleanupStaleInvites{false};
    platform::Rx<bool> isTargetingExpanded{false};
    platform::RxList<QString> jobTitles;
    platform::RxList<QString> industries;
    platform::Rx<QString> jobTitleController;
    platform::Rx<QString> industryController;
    platform::Rx<bool> isMessagingExpanded{false};
    platform::Rx<QString> selectedTone;
    platform::Rx<QString> customDirectionsController;
    platform::Rx<bool> isScheduleExpanded{false};
    platform::Rx<QTime> activeStartTime{QTime(0, 0)};
    platform::Rx<QTime> activeEndTime{QTime(0, 0)};
    platform::Rx<bool> isLanguagesExpanded{false};
    platform::RxList<QString> selectedLanguages;
    static const QList<AgentConfigurationSection> &sections();

    void toggleLimitsExpanded() { isLimitsExpanded.set(!isLimitsExpanded()); }
    void toggleBehaviorExpanded() { isBehaviorExpanded.set(!isBehaviorExpanded()); }
    void toggleTargetingExpanded() { isTargetingExpanded.set(!isTargetingExpanded()); }
    void toggleMessagingExpanded() { isMessagingExpanded.set(!isMessagingExpanded()); }
    void toggleScheduleExpanded() { isScheduleExpanded.set(!isScheduleExpanded()); }
    void toggleLanguagesExpanded() { isLanguagesExpanded.set(!isLanguagesExpanded()); }

    void addJobTitle() { addTo(jobTitles, jobTitleController); }
    void addIndustry() { addTo(industries, industryController); }
    void removeJobTitle(const QString &text) { jobTitles.removeOne(text); }
    void removeIndustry(const QString &text) { industries.removeOne(text); }
    void removeLanguage(const QString &text) { selectedLanguages.removeOne(text); }

    // Opens the language sheet over context (the current page when null).
    QCoro::Task<void> showLanguagePicker(QWidget *context = nullptr);
    QCoro::Task<void> updateConfigureAgent();

    // The update: what the user changed, and every value the user did not
    // change as the agent stores it (a stored 0 limit shown as 1 goes back as
    // 0; set to 1 by the user, as 1).
    edit_body::EditBody body() const;
    // The update of every value as the page shows it.
    platform::OrderedJsonObject shownBody() const;

protected:
    void onInit() override;

private:
    void populateFromModel(const LinkedinAccountModel &model);
    static void addTo(platform::RxList<QString> &list, platform::Rx<QString> &input);
    void leaveAfterSave();


    QVariantMap m_args;
    // The keys the user changed since the page opened.
    edit_body::EditedKeys m_edited;
};
