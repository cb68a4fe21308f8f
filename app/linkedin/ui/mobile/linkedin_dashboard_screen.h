#pragma once

// The small-screen LinkedIn dashboard: agent and date-range pickers, the
// total, four conversion cards, the week's growth, the hot leads, the
// pipeline, the score doughnut and the lead trend of the dashboard
// controller's statistics.

#include "app/linkedin/linkedin_account_model.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>

#include <optional>
#include <utility>

class LinkedinDashboardController;
class QVBoxLayout;

class LinkedinDashboardScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinDashboardScreen(QWidget *parent = nullptr);
    // What shows: "loading", "stats" or "failed".
    QString state() const { return m_state; }
    QString agentBoxText() const;
    QString dateBoxText() const;

    QCoro::Task<void> pickAgent();
    QCoro::Task<void> pickDateRange();

private:
    void rebuild();
    QWidget *pickers(QWidget *parent);

    LinkedinDashboardController *m_ctrl = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_progress = nullptr;
    class QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_host = nullptr;
    QWidget *m_sections = nullptr;
    QString m_state;
    // Which record the sections show.
    int m_statsSeen = 0;
    int m_shownStats = -1;
};
