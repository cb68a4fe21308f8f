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
#include <vector>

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
    // The body keys the user changed since the dialog opened, marked by each
    // edit (set, addTo, removeFrom) as it is made.
    edit_body::EditedKeys edited;

    static AgentConfigurationState fromAgent(const LinkedinAccountModel &agent);
    static QString normaliseTone(const QString &text);
    static bool selectable(Section section) { return section != Section::aiLearning && section != Section::followUp; }

    QVariantMap snapshot() const;
    bool isDirty() const;

    // An edit of one field: the value, and its body keys marked edited.
    template <class T>
    void set(T AgentConfigurationState::*field, T value)
    {
        this->*field = std::move(value);
        markKeysOf(field);
    }
    // A list edit: add (unless held exactly) or remove every equal item.
    void addTo(QStringList AgentConfigurationState::*field, const QString &text)
    {
        add(this->*field, text);
        markKeysOf(field);
    }
    void removeFrom(QStringList AgentConfigurationState::*field, const QString &text)
    {
        remove(this->*field, text);
        markKeysOf(field);
    }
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

private:
    // The body keys a field is sent under.
    static QStringList keysOf(double AgentConfigurationState::*field);
    static QStringList keysOf(int AgentConfigurationState::*field);
    static QStringList keysOf(bool AgentConfigurationState::*field);
    static QStringList keysOf(QString AgentConfigurationState::*field);
    static QStringList keysOf(QStringList AgentConfigurationState::*field);
    static QStringList keysOf(LinkedinMessagingMode AgentConfigurationState::*field);
    template <class Field>
    void markKeysOf(Field field)
    {
        for (const QString &key : keysOf(field))
            edited.mark(key);
    }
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
    // After an edit of editState(): the pane's controls that show an edited
    // value follow it in place (a focused input keeps its focus and text),
    // and the footer follows the unsaved-changes test.
    void changed();
    void save();
    bool isSaving() const { return m_saving; }
    QPushButton *saveButton() const { return m_save; }

    // Opens the hour list over the dialog: the hour picked, none when
    // dismissed.
    static QCoro::Task<std::optional<int>> pickHour(QWidget *context, int current);

private:
    void rebuildRail();
    void rebuildPane();
    void rebuildFooter();
    // `update` runs after every edit while the current pane shows.
    void follow(std::function<void()> update) { m_follow.push_back(std::move(update)); }
    QWidget *chipSection(QStringList AgentConfigurationState::*field, const QString &labelText, const QString &hint,
                         const QString &placeholder, const QString &name, const QString &accent);
    QWidget *hourField(const QString &caption, int AgentConfigurationState::*field, const QString &name);
    QWidget *toneDropdown();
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
    std::vector<std::function<void()>> m_follow;
};
