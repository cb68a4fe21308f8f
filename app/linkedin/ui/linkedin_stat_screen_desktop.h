#pragma once

// The desktop LinkedIn page: the header with the connected-accounts pill
// over a card with the Dashboard, Leads, +Add Lead and Settings tabs. The
// page uses one dashboard controller, registered also as the hub controller
// when none is registered, so every tab reads one agent list.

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
    QWidget *m_tabs = nullptr;
    QVBoxLayout *m_card = nullptr;
    QWidget *m_content = nullptr;
};

// The Settings tab: the agents as cards with their state, lead counts and
// actions, filtered by status and searched by name.
class LinkedinSettingsTab : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinSettingsTab(QWidget *parent = nullptr);

private:
    void rebuildGrid();
    QWidget *m_grid = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_filterRow = nullptr;
};

// The Leads tab: the LinkedIn leads with search, agent filter, selection,
// pause and delete, twenty rows a page.
class LinkedinLeadsController;
class LinkedinLeadsTab : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    explicit LinkedinLeadsTab(QWidget *parent = nullptr);

    int currentPage() const { return m_page; }
    void goToPage(int page);

private:
    void rebuildRows();
    QCoro::Task<void> ensureLoadedForPage(int page);
    QCoro::Task<void> deleteChosen(QList<qint64> ids);

    LinkedinLeadsController *m_leads = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_rowsHost = nullptr;
    QWidget *m_selectionBar = nullptr;
    class QLabel *m_footer = nullptr;
    int m_page = 1;
};
