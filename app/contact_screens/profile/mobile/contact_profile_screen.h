#pragma once

// One contact on small screens ("/contact-profile"): a collapsing header
// with the identity, the action buttons and the call information, the
// record's dates, and the Overview, Allocation and Notes tabs. A master
// contact shows its overview alone, read-only, without the more menu.

#include "app/contacts/contact_details.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class ActivityLogsTab;
class AllocationTab;
class CollapsingHeader;
class ContactOverviewTab;
class MoreMenuButton;
class QLabel;
class QStackedLayout;
class QStackedWidget;
class QVBoxLayout;

class ContactProfileScreen : public QWidget
{
    Q_OBJECT
public:
    enum class State { Invalid, Loading, Error, Profile, NotFound };

    explicit ContactProfileScreen(const QVariantMap &arguments, QWidget *parent = nullptr);
    ~ContactProfileScreen() override;

    std::optional<qint64> requestedId() const { return m_id; }
    bool isFromMaster() const { return m_master; }
    State state() const { return m_state; }
    QStringList tabTitles() const;
    int currentTab() const { return m_tab(); }
    void selectTab(int index);
    int headerHeight() const;
    QString datesText() const;
    // The names of the action buttons shown ("call", "email", "whatsapp", "meeting").
    QStringList actionNames() const;
    MoreMenuButton *moreMenu() const;
    ContactOverviewTab *overviewTab() const { return m_overview; }
    AllocationTab *allocationTab() const { return m_allocation; }
    ActivityLogsTab *logsTab() const { return m_logs; }

    // The more menu's entries.
    QCoro::Task<void> moveToLeads();
    QCoro::Task<void> deleteContact();
    void editContact();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void refresh();
    void showState(State state);
    void buildProfile(const ContactDetails &contact);
    void rebuildHeader(const ContactDetails &contact);
    void followTab();

    std::optional<qint64> m_id;
    bool m_master = false;
    QString m_failure; // why the contact's load failed, in the Error state
    // Hidden under a page opened over it: it then leaves the shared
    // controller to the page in front and catches up when shown again.
    bool m_covered = false;
    State m_state = State::Invalid;
    platform::Rx<int> m_tab{0};
    QStackedLayout *m_states = nullptr;
    QWidget *m_statePage = nullptr;
    QWidget *m_profile = nullptr;
    QVBoxLayout *m_profileLayout = nullptr;
    CollapsingHeader *m_header = nullptr;
    // What the header shows, to make it again only when that changed.
    QStringList m_headerKey;
    QLabel *m_dates = nullptr;
    QStackedWidget *m_tabs = nullptr;
    QPointer<MoreMenuButton> m_more;
    ContactOverviewTab *m_overview = nullptr;
    AllocationTab *m_allocation = nullptr;
    ActivityLogsTab *m_logs = nullptr;
    std::optional<ContactDetails> m_shown;
    int m_headerHeight = 0;
    QStringList m_actions;
};
