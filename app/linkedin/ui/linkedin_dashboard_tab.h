#pragma once

// The Dashboard tab of the desktop LinkedIn page: the agent and date-range
// filters, five headline figures, the pipeline funnel, the hot-score ring,
// the leads-per-day chart and the hot-leads table. It reads the dashboard
// controller and one statistics record and sends nothing itself.

#include "app/linkedin/linkedin_stats_model.h"

#include <QList>
#include <QWidget>

class LinkedinDashboardController;

// The funnel outline of `counts` over a W × H canvas: stage i at x = i·W/(n−1),
// half-thickness from 0.08·H (0) to 0.45·H (the largest count).
class QPainterPath;
QPainterPath linkedinFunnelPath(const QList<qint64> &counts, qreal width, qreal height);
qreal linkedinFunnelHalfThickness(qint64 count, qint64 largest, qreal height);

// "just now", "3 hours ago", "1 days ago", "about 1 month ago" or "—".
QString linkedinTimeAgo(const std::optional<QString> &text);

class LinkedinDashboardTab : public QWidget
{
    Q_OBJECT
public:
    LinkedinDashboardTab(LinkedinDashboardController &controller, const LinkedinStatsModel &stats,
                         QWidget *parent = nullptr);
};

class LinkedinFunnelDrawing : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinFunnelDrawing(QList<qint64> counts, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<qint64> m_counts;
};
