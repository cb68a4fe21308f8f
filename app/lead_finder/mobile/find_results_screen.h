#pragma once

// Follows a started run: the step and running counts while it is polled,
// then its people or its companies with "Add to Contacts" and "Outreach";
// a failed run, a failed load and an empty result each have their panel.
// Leaving the page stops the polling.

#include "app/lead_finder/find_leads_models.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class CustomAppBar;
class FindLeadsController;
class FindResultsStepText;
class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class TabSwitcher;

class FindResultsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit FindResultsScreen(FindLeadsController &controller, QWidget *parent = nullptr);

    QString title() const;
    QStringList shownTexts() const;
    QAbstractButton *button(const QString &name) const;
    // The people (0) or companies (1) list of the results.
    QScrollArea *list(int tab) const;
    // Leaves the page: polling stops, then `left` is emitted.
    void leave();

signals:
    void left();

private:
    void follow();
    QWidget *makeLoading();
    void followLoading();
    QWidget *makeLists();
    void followLists();
    // One of the empty-state panels: a failed run, a failed load, no leads.
    void showPanel(const QString &title, const QString &description, const QString &button,
                   std::function<void()> onButton);

    FindLeadsController &m_controller;
    CustomAppBar *m_bar = nullptr;
    QStackedWidget *m_states = nullptr;
    QWidget *m_loading = nullptr;
    FindResultsStepText *m_step = nullptr;
    QLabel *m_companiesFound = nullptr;
    QLabel *m_peopleFound = nullptr;
    QLabel *m_leadsCount = nullptr;
    QWidget *m_leadsLoading = nullptr;
    QWidget *m_panel = nullptr;
    QString m_panelKey;
    QWidget *m_results = nullptr;
    QVBoxLayout *m_header = nullptr;
    QPointer<TabSwitcher> m_tabs;
    QLabel *m_heading = nullptr;
    QStackedWidget *m_lists = nullptr;
    QPushButton *m_add = nullptr;
    QList<FindLeadsRunLeadModel> m_listedLeads;
    bool m_listsBuilt = false;
    bool m_rebuildQueued = false;
};
