#pragma once
// The "Email Open Timing" chart: for each hour of the day, how many e-mails
// were sent and how many of those were opened, as stacked columns, with the
// best hour and the total number of opens above it.

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class QLabel;

struct BarDataPoint {
    QString label; // the hour of day, "0" to "23"
    int count = 0;
    friend bool operator==(const BarDataPoint &, const BarDataPoint &) = default;
};

// What buildFromLeads reads of a record: its opened flag and send time.
struct HourlyOpenRecord {
    bool opened = false;
    std::optional<QString> sentAt; // an ISO 8601 date-time
};

class CommonHourlyOpenBarGraph : public QWidget
{
    Q_OBJECT
public:
    CommonHourlyOpenBarGraph(QList<BarDataPoint> sent, QList<BarDataPoint> opens, const QString &title,
                             const QString &subtitle, QWidget *parent = nullptr);

    // One pass over the records: the opens per local hour and the sends per
    // local hour, 24 points each (hours 0 to 23). Records without a readable
    // send time are left out of both.
    struct Series {
        QList<BarDataPoint> opens;
        QList<BarDataPoint> sent;
    };
    static Series buildFromLeads(const QList<HourlyOpenRecord> &records);

    // "9 AM - 10:00 AM", "11 PM - 12:00 AM".
    static QString hourRange(int hour);
    // "12a", "4a", "12p", "8p"…; empty for a label that is not a number.
    static QString xLabel(const QString &label);
    // The first point with the largest count; none when that count is below 1.
    static std::optional<int> bestOpen(const QList<BarDataPoint> &opens);
    static int totalOpens(const QList<BarDataPoint> &opens);

    QString bestTimeText() const;  // the range, or "—"
    QString totalText() const;     // "<n> OPENS"
    // The columns' chart (or its placeholder when charts cannot be drawn).
    QWidget *chartView() const { return m_view; }
    // What the chart's columns hold: the grey part (sent − opens, 0 to
    // 99,999) and the blue part, per hour.
    QList<int> greyParts() const;
    QList<int> blueParts() const;
    // The tooltip of a column: its range and the raw opens and sent counts
    // (empty for an index outside the series).
    QString tooltipText(int index) const;
    // Shows the tooltip of a column, as a tap on it does.
    void showTooltip(int index);
    QWidget *tooltip() const { return m_tooltip; }

private:
    QList<BarDataPoint> m_sent;
    QList<BarDataPoint> m_opens;
    QWidget *m_view = nullptr;
    QLabel *m_best = nullptr;
    QLabel *m_total = nullptr;
    QWidget *m_tooltip = nullptr;
};
