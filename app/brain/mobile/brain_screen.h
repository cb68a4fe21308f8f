#pragma once

// The small-screen brain: the "/brain" page with its six tabs over the
// shared brain controller and the floating save button, and the
// "/lead-plan-detail" page of one lead's plan.

#include "app/linkedin/linkedin_lead_model.h"

#include <QVariantMap>
#include <QWidget>

class BrainController;
class QVBoxLayout;

class BrainScreen : public QWidget
{
    Q_OBJECT
public:
    static const QStringList &tabLabels();
    explicit BrainScreen(QWidget *parent = nullptr);
    int currentTab() const { return m_tab; }
    void showTab(int index);

private:
    BrainController *m_brain;
    QVBoxLayout *m_body;
    QWidget *m_tabs;
    int m_tab = -1;
};

class LeadPlanDetailScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LeadPlanDetailScreen(const QVariantMap &args, QWidget *parent = nullptr);
    // The "View Contact" link shows only for a lead with a CRM record.
    bool showsViewContact() const;

private:
    void rebuild();
    BrainController *m_brain;
    QVBoxLayout *m_column;
    bool m_viewContact = false;
};
