#pragma once

// The desktop LinkedIn page: the header with the connected-accounts pill
// over a card with the Dashboard, Leads, +Add Lead and Settings tabs. The
// page uses one dashboard controller, registered also as the hub controller
// when none is registered, so every tab reads one agent list.

#include "app/linkedin/ui/linkedin_leads_tab.h"
#include "app/linkedin/ui/linkedin_settings_tab.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class LinkedinDashboardController;
class QVBoxLayout;
class DtTabStrip;

class LinkedinStatScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDashboard = 0, kLeads = 1, kAddLead = 2, kSettings = 3;

    explicit LinkedinStatScreenDesktop(QWidget *parent = nullptr);

    int selectedTab() const { return m_selected; }
    void selectTab(int index);
    LinkedinDashboardController &controller() const { return *m_ctrl; }
    QWidget *tabContent() const { return m_content; }
    QWidget *accountsPill() const { return m_pill; }

private:
    void rebuildPill();
    void rebuildContent();
    void rebuildDashboard();

    LinkedinDashboardController *m_ctrl = nullptr;
    int m_selected = kDashboard;
    QVBoxLayout *m_header = nullptr;
    QWidget *m_pill = nullptr;
    DtTabStrip *m_tabs = nullptr;
    QVBoxLayout *m_card = nullptr;
    QWidget *m_content = nullptr;
    // What the dashboard content shows, and which record it shows.
    QString m_dashboardState;
    int m_statsSeen = 0;
    int m_shownStats = -1;
};

