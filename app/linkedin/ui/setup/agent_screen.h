#pragma once

// The page of "/agent-setup": the four steps of the agent set-up wizard
// (profile, targeting, automation, and the closing "Your Agent Is Ready"),
// a read-only view of AgentController that rebuilds on each step change.

#include <QWidget>

class AgentController;
class PrimaryButton;
class QScrollArea;
class QVBoxLayout;

class AgentScreen : public QWidget
{
    Q_OBJECT
public:
    // Finds AgentController in the locator.
    explicit AgentScreen(QWidget *parent = nullptr);
    explicit AgentScreen(AgentController &controller, QWidget *parent = nullptr);

    // The display name of the closing step: the trimmed names joined with
    // " from ", "Your Agent" when both are blank.
    static QString displayName(const QString &agentName, const QString &companyName);

    AgentController &controller() const { return m_controller; }
    QScrollArea *body() const { return m_scroll; }

private:
    void rebuild();
    QWidget *buildStepBody(int step);
    QWidget *profileSetupBody();
    QWidget *targetingBody();
    QWidget *automationBody();
    QWidget *limitsBehaviorContent();
    QWidget *reviewBody();

    AgentController &m_controller;
    QVBoxLayout *m_frame = nullptr;
    QWidget *m_page = nullptr;
    QScrollArea *m_scroll = nullptr;
};
