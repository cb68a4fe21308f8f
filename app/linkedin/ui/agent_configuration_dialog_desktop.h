#pragma once

// The desktop dialog in which the user edits one LinkedIn agent: a header
// naming the agent, a rail of sections beside the selected pane, and a
// footer with "Close" and "Save Changes". The dialog edits a working copy
// of the agent's settings and saves it with one PATCH of the agent.

#include "app/core/edit_body.h"
#include "app/linkedin/linkedin_account_model.h"
#include "app/ui_kit/widgets/dialog_content.h"

#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The working copy of the dialog: every editable value, read from the agent
// once, with the snapshot taken when the dialog opened.
struct AgentConfigurationState
{
    enum class Section { dailyLimits, behaviour, targeting, messaging, sleepTime, language, emailReports, aiLearning, followUp };

    Section section = Section::dailyLimits;
    double dailyLeads = 50;
    int commentMaxPostAgeDays = 7;
    int inviteWithdrawAfterDays = 14;
    LinkedinMessagingMode messagingMode = LinkedinMessagingMode::openingOnly;
    bool autoGenerateLeads = false, autoCommentOnPosts = false, autoInviteLeads = false, sendInviteWithNote = false,
         likePostBeforeInvite = false, handleNewInvitations = false, handleNonLeadMessages = false,
         autoCleanupStaleInvites = false;
    QStringList icpTitles, icpIndustries, monitoredPages;
    QString meetingLink, customDirections;
    QStringList conversionEvents, stopKeywords, inclusionKeywords, exclusionKeywords;
    bool sleepEnabled = false;
    int sleepFromHour = 22, wakeAtHour = 7;
    QString sleepTimezone;
    QString commentTone;
    QStringList allowedLanguages;
    bool sendDailyReport = false;
    QStringList reportRecipients;
    QString reportFrequency;
    QVariantMap initial;
    // The body as last noted (at opening, then after each edit) and the keys
    // the user changed since the dialog opened.
    platform::OrderedJsonObject seen;
    edit_body::EditedKeys edited;

    static AgentConfigurationState fromAgent(const LinkedinAccountModel &agent);
    static QString normaliseTone(const QString &text);
    static bool selectable(Section section) { return section != Section::aiLearning && section != Section::followUp; }

    QVariantMap snapshot() const;
    bool isDirty() const;
    // Notes what the last edit changed; the dialog calls it after each one.
    void noteEdits(const LinkedinAccountModel &agent);
    // The PATCH body: what the user changed, and every value the user did
    // not change as the agent stores it (a cap of 250 shown at 100, a stored
    // 0 shown at its default go back unchanged); keys in the order of the
    // dialog's nineteen, then the lists and texts.
    edit_body::EditBody body(const LinkedinAccountModel &agent) const;
    // The body of every value as the dialog shows it.
    platform::OrderedJsonObject shownBody(const LinkedinAccountModel &agent) const;

    // Appends text unless the list already holds it exactly.
    static void add(QStringList &list, const QString &text);
    // Drops every item equal to text.
    static void remove(QStringList &list, const QString &text);
};

class AgentConfigurationDialogDesktop : public DialogContent
{
    Q_OBJECT
public:
    AgentConfigurationDialogDesktop(LinkedinAgent agent, std::function<void()> onSaved, QWidget *parent = nullptr);

    // Opens the dialog over the window of context. True after a save, false
    // when closed, none when dismissed by a click outside it.
    static QCoro::Task<std::optional<bool>> show(QWidget *context, LinkedinAgent agent,
                                                 std::function<void()> onSaved = {});

    const AgentConfigurationState &state() const { return m_state; }
    AgentConfigurationState &editState() { return m_state; }
    void selectSection(AgentConfigurationState::Section section);
    // Rebuilds the pane and the footer after an edit of editState().
    void rebuild();
    void save();
    bool isSaving() const { return m_saving; }
    QPushButton *saveButton() const { return m_save; }

private:
    void rebuildRail();
    void rebuildPane();
    void rebuildFooter();
    QWidget *buildPane();
    QWidget *dailyLimitsPane();
    QWidget *behaviourPane();
    QWidget *targetingPane();
    QWidget *messagingPane();
    QWidget *sleepTimePane();
    QWidget *languagePane();
    QWidget *emailReportsPane();
    static QCoro::Task<void> runSave(QPointer<AgentConfigurationDialogDesktop> dialog, qint64 id,
                                     edit_body::EditBody body, std::function<void()> onSaved);
    void saveEnded();

    LinkedinAgent m_agent;
    std::function<void()> m_onSaved;
    AgentConfigurationState m_state;
    bool m_saving = false;
    QVBoxLayout *m_rail = nullptr;
    QScrollArea *m_paneArea = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_save = nullptr;
};
