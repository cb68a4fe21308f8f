#pragma once

// The desktop LinkedIn page's "+Add Lead" tab: the agent, a keyword search
// of people or posts (with refine fields) or a pasted LinkedIn search
// address, the result limit and what happens after the search, "Search
// Leads" with the results inline below, and a file import card beside the
// form.
//
// The form lives in the registered LinkedinAddLeadController (registered
// here when none is, and left registered), so it survives switching tabs.
// Each search replaces the registered LinkedinLeadsResultController, whose
// close stops the previous job's polling.

#include "app/linkedin/add_leads.h"

#include <QPointer>
#include <QWidget>

class LinkedinInlineSearchResults;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;
class QAbstractButton;

class LinkedinAddLeadTab : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinAddLeadTab(QWidget *parent = nullptr);
    ~LinkedinAddLeadTab() override;

    LinkedinAddLeadController &controller() const { return *m_ctrl; }
    int searchCount() const { return m_searchCount; }
    LinkedinInlineSearchResults *results() const { return m_results; }
    QLineEdit *maxResultsField() const { return m_maxResults; }

    // "Search Leads".
    void runSearch();

private:
    void rebuildAgentSelector();
    void rebuildResults();
    void refreshMode();

    // Registered by whoever came first; it may go before this tab.
    QPointer<LinkedinAddLeadController> m_ctrl;
    int m_searchCount = 0;
    QVBoxLayout *m_selectorSlot = nullptr;
    class LinkedinAgentSelectorDesktop *m_selector = nullptr;
    QStackedWidget *m_criteria = nullptr;
    QWidget *m_refineCard = nullptr;
    QLineEdit *m_maxResults = nullptr;
    QAbstractButton *m_searchButton = nullptr;
    QVBoxLayout *m_resultsSlot = nullptr;
    LinkedinInlineSearchResults *m_results = nullptr;
};
