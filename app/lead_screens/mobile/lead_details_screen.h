#pragma once

// The small-screen profile of one lead, the page of the route
// "/lead-detail" ({id}). A collapsing header with the name, e-mail, chips,
// the Call, Email and Meet actions and a "more" menu that deletes the lead;
// under it the Overview, Allocation and Activity Logs tabs. All state lives
// in the shared LeadsController: the page shows the controller's lead when
// it is the lead this page was opened for, and nothing of another lead.

#include "app/leads/lead_details.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class LeadActivityLogsTab;
class LeadAllocationTab;
class CallButtonUpdate;
class EmailButtonUpdate;
class MeetingButtonUpdate;
class LeadOverviewTab;
class LeadsController;
class OwnRecordAsk;
class CustomSliverAppBar;
class QLabel;
class QStackedWidget;
class SwipeTabView;
class QTabBar;
class QVBoxLayout;

class LeadDetailsScreen : public QWidget
{
    Q_OBJECT
public:
    enum class State { InvalidId, Loading, LoadError, Profile, NotFound };

    // The values the header shows, worked out from a record.
    struct Display {
        QString fullName;
        QString email;
        QString phone;
        QString role;
        QStringList chips;
        friend bool operator==(const Display &, const Display &) = default;
    };
    static Display displayOf(const LeadDetails &lead);

    explicit LeadDetailsScreen(const QVariantMap &arguments = {}, QWidget *parent = nullptr);

    State state() const { return m_state; }
    std::optional<qint64> leadId() const { return m_leadId; }
    QString errorText() const;

    // The profile's parts; null while another state shows.
    CustomSliverAppBar *header() const { return m_header; }
    QStringList chipTexts() const { return m_display.chips; }
    CallButtonUpdate *callButton() const { return m_call; }
    EmailButtonUpdate *emailButton() const { return m_email; }
    MeetingButtonUpdate *meetButton() const { return m_meet; }
    bool showsVerifiedMark() const { return m_verified; }
    QTabBar *tabBar() const { return m_tabBar; }
    SwipeTabView *tabViews() const { return m_tabs; }
    LeadOverviewTab *overviewTab() const { return m_overview; }
    LeadAllocationTab *allocationTab() const { return m_allocation; }
    LeadActivityLogsTab *activityTab() const { return m_activity; }

    // "Delete lead" of the more menu.
    QCoro::Task<void> deleteLead();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateState();
    void showState(State state);
    const LeadDetails *heldRecord() const;
    void buildProfile(const LeadDetails &lead);
    void updateProfile(const LeadDetails &lead);
    void rebuildHeader(const LeadDetails &lead);
    QWidget *plainPage(QWidget *body, const QString &objectName);
    void followActiveTab();
    void setHeaderOffset(int offset);
    LeadsController *controller() const;

    std::optional<qint64> m_leadId;
    OwnRecordAsk *m_ownRecord = nullptr;
    State m_state = State::InvalidId;
    Display m_display;
    bool m_verified = false;
    qint64 m_headerLeadId = 0;
    int m_headerWidth = 0; // the width the open header's height was worked out for
    bool m_recordChanged = false; // a record was stored since the profile last drew
    QStackedWidget *m_states = nullptr;
    QWidget *m_invalidPage = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_errorPage = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_notFoundPage = nullptr;
    QWidget *m_profilePage = nullptr;
    QVBoxLayout *m_profileLayout = nullptr;
    CustomSliverAppBar *m_header = nullptr;
    CallButtonUpdate *m_call = nullptr;
    EmailButtonUpdate *m_email = nullptr;
    MeetingButtonUpdate *m_meet = nullptr;
    QTabBar *m_tabBar = nullptr;
    SwipeTabView *m_tabs = nullptr;
    LeadOverviewTab *m_overview = nullptr;
    LeadAllocationTab *m_allocation = nullptr;
    LeadActivityLogsTab *m_activity = nullptr;
};
