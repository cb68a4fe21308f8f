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

// The date-range picker: two dates between `first` and `last`; none when
// cancelled. The start is never after the end.
QCoro::Task<std::optional<std::pair<QDate, QDate>>> linkedinPickDateRange(QWidget *context, QDate first, QDate last);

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
    QWidget *m_body = nullptr;
    QString m_state;
};
