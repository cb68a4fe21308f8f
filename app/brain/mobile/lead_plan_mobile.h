#pragma once

// The small-screen lead plans: the active-plans card of the brain's lead
// plan tab, one lead's card with its stage and progress, and the
// "/lead-plan-detail" page with the lead's profile, journey and roadmap.

#include "app/linkedin/linkedin_lead_model.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QColor>
#include <QFrame>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class BrainController;
class QLabel;
class QHBoxLayout;
class QVBoxLayout;

namespace lead_plan {
// The card's stage of a message phase (limited to 0 to 4): name, text
// colour and background.
struct Stage
{
    QString name;
    QColor text;
    QColor background;
};
Stage cardStage(qint64 messagePhase);
// The detail page's name of step `index`: Rapport, Discovery, Pitch, Close,
// Follow-Up, then "Step <n>".
QString detailStageName(int index);
// The card's progress: the step count (phase + 1, limited to 0..steps) over
// the number of steps.
struct Progress
{
    int done = 0;
    int total = 0;
};
Progress cardProgress(const LinkedinLeadModel &lead);
// What the detail page derives from a lead.
struct Journey
{
    int current = 0;  // the phase limited to 0..4
    int total = 5;    // the plan's steps, 5 for an empty plan
    int step = 1;     // current + 1 limited to 1..total
    int stations = 5; // total limited to 1..5
};
Journey journey(const LinkedinLeadModel &lead);
} // namespace lead_plan

class LeadPlanCard : public QFrame
{
    Q_OBJECT
public:
    explicit LeadPlanCard(LinkedinLeadModel lead, QWidget *parent = nullptr);
    const LinkedinLeadModel lead;
    QString stageText() const;
    QString progressText() const;
    // The bar's fill, 0 to 1.
    qreal progressFill() const { return m_fill; }
    void viewPlan();

private:
    QLabel *m_stage;
    QLabel *m_progress;
    qreal m_fill = 0;
};

class BrainActivePlansCard : public QFrame
{
    Q_OBJECT
public:
    explicit BrainActivePlansCard(BrainController &brain, QWidget *parent = nullptr);
    // "loading", "cards" or "empty".
    QString state() const { return m_state; }

private:
    void rebuild();
    BrainController &m_brain;
    QVBoxLayout *m_head;
    QVBoxLayout *m_body;
    // The loading, failure and empty states; the cards follow it in m_body,
    // kept by lead.
    QVBoxLayout *m_stateBox;
    std::unique_ptr<KeyedRows<qint64, LinkedinLeadModel>> m_cards;
    QString m_state;
};

class LeadPlanDetailScreen : public QWidget
{
    Q_OBJECT
public:
    // `args` holds the lead under "lead".
    explicit LeadPlanDetailScreen(const QVariantMap &args, QWidget *parent = nullptr);
    // The "View Contact" link shows only for a lead with a CRM record.
    bool showsViewContact() const;
    QString journeyHeader() const;
    // Per station: whether its circle is filled blue.
    QList<bool> stationsFilled() const;
    // The roadmap's entries: title, and whether it carries "• Current".
    QList<QPair<QString, bool>> roadmap() const;
    QString currentStageText() const;

private:
    void rebuild();
    // The regenerate button, or its progress ring while a plan is remade.
    void showRegenerate();
    BrainController *m_brain;
    QVBoxLayout *m_column;
    QHBoxLayout *m_regenerateSlot = nullptr;
    bool m_viewContact = false;
    QString m_journeyHeader;
    QList<bool> m_stations;
    QList<QPair<QString, bool>> m_roadmap;
    QString m_currentStage;
};
