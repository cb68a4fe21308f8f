#pragma once

// The small-screen lead finder ("/find-leads"): an app bar over the tab bar
// of the lead finder's tabs; every tab reads and drives the one
// FindLeadsController. It opens on the Search tab.

#include "platform/rx/rx.h"

#include <QWidget>

class FindLeadsController;
class AddLeadsTab;
class AiSearchTab;
class FindResultsScreen;
class SettingsTab;
class SchedulerTab;
class SearchTab;
class HistoryTab;
class PrimaryButton;
class QStackedWidget;

class FindLeadsScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSchedulerTab = 2;
    static constexpr int kHistoryTab = 3;
    static constexpr int kSettingsTab = 4;

    explicit FindLeadsScreen(QWidget *parent = nullptr);

    static QStringList tabTitles();
    int currentTab() const { return m_tab(); }
    void selectTab(int index);
    SearchTab *searchTab() const { return m_search; }
    // The AI mode's form and button, while that mode shows.
    AiSearchTab *aiSearchTab() const;
    PrimaryButton *findLeadsButton() const;
    SchedulerTab *schedulerTab() const { return m_scheduler; }
    AddLeadsTab *addLeadsTab() const { return m_addLeads; }
    SettingsTab *settingsTab() const { return m_settings; }
    // Built the first time its tab is selected.
    HistoryTab *historyTab() const { return m_history; }
    // The results of the search started last, while they are shown.
    FindResultsScreen *resultsScreen() const { return m_results; }

private:
    FindLeadsController &m_controller;
    platform::RxInt m_tab{0};
    QStackedWidget *m_root = nullptr;
    QStackedWidget *m_pages = nullptr;
    FindResultsScreen *m_results = nullptr;
    SearchTab *m_search = nullptr;
    SchedulerTab *m_scheduler = nullptr;
    AddLeadsTab *m_addLeads = nullptr;
    SettingsTab *m_settings = nullptr;
    HistoryTab *m_history = nullptr;
};
