#pragma once

// The Dashboard tab of the desktop LinkedIn page: the agent and date-range
// filters, five headline figures, the pipeline funnel, the hot-score ring,
// the leads-per-day chart and the hot-leads table. It reads the dashboard
// controller and one statistics record and sends nothing itself.

#include "app/linkedin/linkedin_stats_model.h"

#include "app/ui_kit/widgets/keyed_rows.h"
#include "platform/rx/rx.h"

#include <QList>
#include <QWidget>

#include <memory>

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
    // Shows a newer record below the filters, which stay as they are.
    void setStats(const LinkedinStatsModel &stats);

private:
    class QVBoxLayout *m_column = nullptr;
    QWidget *m_figures = nullptr;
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

// One hot lead: name with picture and headline, score, status, reason, last
// reply and whether its agent runs; a click opens the lead's CRM contact.
class LinkedinHotLeadRow : public QWidget
{
    Q_OBJECT
public:
    LinkedinHotLeadRow(const LinkedinLeadModel &lead, QWidget *parent = nullptr);
    const LinkedinLeadModel &lead() const { return m_lead; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    LinkedinLeadModel m_lead;
};

// The hot leads that match `query` (name, headline, company, reason or
// status), sorted by `sortKey` ("name", "score", "status", "lastReply",
// "agent"; empty: highest score first).
QList<LinkedinLeadModel> linkedinHotLeadsFiltered(QList<LinkedinLeadModel> leads, const QString &query,
                                                  const QString &sortKey, bool ascending);

// All hot leads of the dashboard's statistics, searched, sorted and paged.
class LinkedinHotLeadsScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinHotLeadsScreenDesktop(QWidget *parent = nullptr);

    void onSearchChanged(const QString &text);
    void onSort(const QString &key);
    void goToPage(int page);
    // Keeps the first row shown on the page of the new size.
    void changePageSize(int size);
    int page() const { return m_page; }
    int pageSize() const { return m_pageSize; }
    int pageCount() const;
    QList<LinkedinLeadModel> shownLeads() const;
    // "loading", "empty", "noMatches" or "rows".
    QString shownState() const { return m_state; }

private:
    void rebuild();
    void rebuildHeader();
    void showTableCard(bool rows);
    QList<LinkedinLeadModel> filtered() const;

    LinkedinDashboardController *m_ctrl = nullptr;
    class QHBoxLayout *m_headRow = nullptr;
    class QFrame *m_tableCard = nullptr;
    class QVBoxLayout *m_body = nullptr;
    platform::Rx<int> m_total{0};
    class DtTableFooter *m_footer = nullptr;
    platform::Rx<QString> m_searchText;
    std::unique_ptr<KeyedRows<qint64, LinkedinLeadModel>> m_rows;
    QString m_query;
    QString m_sortKey;
    bool m_ascending = true;
    int m_page = 1;
    int m_pageSize = 20;
    QString m_state;
};
