#pragma once

// The small-screen pages of adding LinkedIn leads: "/linkedin-add-lead",
// the form on the registered LinkedinAddLeadController, whose "Search Leads"
// opens "/linkedin-leads-result", the found leads of the route's
// LinkedinLeadsResultController as cards to add or discard.

#include "app/linkedin/linkedin_lead_model.h"

#include "app/linkedin/ui/linkedin_keyed_rows.h"

#include <QCoro/QCoroTask>

#include <QFrame>
#include <QWidget>

#include <functional>
#include <memory>

class LinkedinAccountsSection;
class LinkedinAddLeadController;
class LinkedinLeadsResultController;
class QVBoxLayout;

class LinkedinAddLeadScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinAddLeadScreen(QWidget *parent = nullptr);
    LinkedinAddLeadController &controller() const { return *m_ctrl; }

    LinkedinAccountsSection *agentSection() const { return m_agent; }
    // The bottom sheets of the agent and of the comment tone.
    QCoro::Task<void> pickAgent();
    QCoro::Task<void> showTonePicker();

private:
    void buildCriteria();

    LinkedinAddLeadController *m_ctrl = nullptr;
    QVBoxLayout *m_criteriaSlot = nullptr;
    QWidget *m_criteria = nullptr;
    LinkedinAccountsSection *m_agent = nullptr;
};

// One found lead: avatar, name, "View Profile", headline, location and
// degree, and "Discard" / "Add" (or "Added").
class SearchResultTile : public QFrame
{
    Q_OBJECT
public:
    SearchResultTile(const LinkedinLeadModel &lead, std::function<void()> onDiscard, std::function<void()> onAdd,
                     bool isAdding, bool isAdded, QWidget *parent = nullptr);
    QString detailText() const { return m_detail; }

private:
    QString m_detail;
};

class LinkedinLeadsResultScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinLeadsResultScreen(QWidget *parent = nullptr);
    QList<SearchResultTile *> tiles() const;

private:
    void rebuildBody();

    LinkedinLeadsResultController *m_ctrl = nullptr;
    QVBoxLayout *m_bodySlot = nullptr;
    QWidget *m_body = nullptr;
    QString m_state;
    std::unique_ptr<LinkedinKeyedRows> m_rows;
};

// The two routes with their bindings.
void registerLinkedinAddLeadPages();
