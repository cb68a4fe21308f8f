#pragma once

// The small-screen LinkedIn lead pages: the list with its selection bar and
// filter sheet, one lead's details with its controller, and the chat.

#include "app/linkedin/ui/linkedin_keyed_rows.h"
#include "app/linkedin/linkedin_account_model.h"
#include "app/linkedin/linkedin_lead_chat.h"
#include "app/linkedin/linkedin_leads_controller.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <memory>
#include <QPointer>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QTextEdit;
class QAbstractButton;
class CustomPickerField;
class LinkedinLeadsController;

// The options of the filter sheet, as (label, stored value) in order.
namespace linkedin_lead_filters {
using Options = QList<QPair<QString, QString>>;
const Options &sdrStatuses();
const Options &sources();
const Options &hotScores();
const Options &commentStates();
const Options &lastContacted();
// The label of the first option whose value is `value`; none without one.
std::optional<QString> labelOf(const Options &options, const std::optional<QString> &value);
} // namespace linkedin_lead_filters

// The filter sheet's body: the six pickers, "Clear All" and "Apply".
class LinkedinLeadsFilterSheet : public QWidget
{
    Q_OBJECT
public:
    LinkedinLeadsFilterSheet(QList<LinkedinAgent> agents, const LeadsFilterOptions &current, QWidget *parent = nullptr);

    // The applied options; none when the sheet is closed another way.
    static QCoro::Task<std::optional<LeadsFilterOptions>> show(QWidget *context, QList<LinkedinAgent> agents,
                                                               LeadsFilterOptions current);

    // What "Apply" would return now.
    LeadsFilterOptions chosen() const;
    void clearAll();
    // The field's shown text (its hint when nothing is chosen).
    QString shownText(const QString &field) const;
    bool hasAgentField() const { return !m_agents.isEmpty(); }
    // A picker's choice, as the picker sheet would hand it over.
    void choose(const QString &field, const QString &label);
    void chooseAgent(const LinkedinAgent &agent);

private:
    QCoro::Task<void> pick(QString field);
    QCoro::Task<void> pickAgent();
    void refreshFields();

    QList<LinkedinAgent> m_agents;
    LinkedinAgent m_agent;
    QMap<QString, std::optional<QString>> m_values;
    QMap<QString, CustomPickerField *> m_fields;
};

class LinkedinLeadsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinLeadsScreen(QWidget *parent = nullptr);
    ~LinkedinLeadsScreen() override;

    LinkedinLeadsController &controller() const { return *m_ctrl; }
    // What the content shows: "loading", "list", "empty" or "failed".
    QString state() const { return m_state; }
    QString emptyTitle() const { return m_emptyTitle; }
    QString countText() const { return m_countText; }
    bool showsSearch() const;
    QList<QWidget *> rows() const;
    void tapRow(int index);
    void longPressRow(int index);
    QCoro::Task<void> confirmDeleteSelected();
    QCoro::Task<void> openFilters();
    QCoro::Task<void> openMenu(LinkedinLeadModel lead);

private:
    void rebuildHeader();
    void rebuildContent();
    QWidget *buildSelectionBar(QWidget *parent);

    LinkedinLeadsController *m_ctrl = nullptr;
    QVBoxLayout *m_column = nullptr;
    class FloatingHeader *m_search = nullptr;
    QWidget *m_header = nullptr;
    class QLabel *m_selectionCount = nullptr;
    class QPushButton *m_selectionDelete = nullptr;
    class CommonListCountSortWidget *m_count = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    std::unique_ptr<LinkedinKeyedRows> m_rows;
    class AppSmartRefresh *m_smart = nullptr;
    QString m_state;
    QString m_stateKey;
    QString m_emptyTitle;
    QString m_countText;
    platform::RxList<struct AppliedFilter> *m_chips = nullptr;
};

// One lead's details: schedule an invite or a comment, pause or resume the
// automation, delete the lead, and the labels of its dates and agent.
class LinkedinLeadDetailsController : public platform::Controller
{
    Q_OBJECT
public:
    explicit LinkedinLeadDetailsController(QVariantMap args = {}, QObject *parent = nullptr);

    platform::Rx<std::optional<LinkedinLeadModel>> lead;
    platform::Rx<bool> isUpdating{false};

    QCoro::Task<void> scheduleInvite();
    QCoro::Task<void> scheduleComment();
    QCoro::Task<void> togglePause();
    QCoro::Task<void> deleteLead();
    QCoro::Task<void> launchLinkedinProfile();

    bool isRunning() const;
    LinkedinAgent agent() const;
    QString formattedAddedOn() const;
    QString formattedFollowUp() const;
    QString relativeLastContacted() const;

    static QString formatStage(const QString &text);
    static QString readableDate(const std::optional<QString> &text);
    static QString formatTime(const QDateTime &at);
    struct StatusLook
    {
        QString label;
        QColor text;
        QColor background;
    };
    static StatusLook mapSdrStatus(const std::optional<QString> &status);
    struct StageLook
    {
        QString label;
        QString icon;
        QColor color;
    };
    static StageLook stageConfig(const LinkedinLeadModel &lead);

    // The yes/no question before a delete (default: the in-window dialog).
    std::function<QCoro::Task<bool>(QString title, QString text, QString confirm)> confirm;

protected:
    void onInit() override;
    void onClose() override { m_closed = true; }

private:
    QCoro::Task<void> schedule(QString rest, QString done, QString failed);
    QVariantMap m_args;
    bool m_closed = false;
};

// Asks "Delete Lead", deletes it and drops it from the registered leads
// lists; true when the backend deleted it.
QCoro::Task<bool> deleteLinkedinLeadConfirmed(LinkedinLeadModel lead,
                                              std::function<QCoro::Task<bool>(QString, QString, QString)> confirm);

class LinkedinLeadDetailsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinLeadDetailsScreen(QWidget *parent = nullptr);
    LinkedinLeadDetailsController &controller() const { return *m_ctrl; }
    bool showsProgress() const { return m_progress; }

private:
    void rebuild();
    LinkedinLeadDetailsController *m_ctrl = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_waiting = nullptr;
    class QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_pages = nullptr;
    QWidget *m_body = nullptr;
    bool m_progress = true;
};

class LinkedInLeadChatScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedInLeadChatScreen(const QVariantMap &args, QWidget *parent = nullptr);
    ~LinkedInLeadChatScreen() override;

    LinkedInLeadChatController *controller() const { return m_ctrl; }
    QTextEdit *input() const { return m_input; }
    QAbstractButton *sendButton() const { return m_send; }
    // The date chips and bubbles shown, top to bottom ("chip:Today", "me:hi").
    QStringList shownEntries() const { return m_entries; }
    // The chips and bubbles shown, top to bottom.
    QList<QWidget *> shownRows() const { return m_rows->rows(); }
    class QScrollArea *scrollArea() const { return m_scroll; }
    QCoro::Task<void> send();

private:
    void showMessages();

    LinkedInLeadChatController *m_ctrl = nullptr;
    QVBoxLayout *m_list = nullptr;
    class QScrollArea *m_scroll = nullptr;
    QTextEdit *m_input = nullptr;
    QAbstractButton *m_send = nullptr;
    QStringList m_entries;
    std::unique_ptr<LinkedinKeyedRows> m_rows;
    QPointer<QWidget> m_stateView;
    QString m_stateShown;
    // The list goes to its end once the first history is in, and after a send.
    bool m_toEnd = true;
};
