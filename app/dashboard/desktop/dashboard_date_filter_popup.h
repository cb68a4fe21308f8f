#pragma once

// The dashboard's date filter panel: a week of a month, a month of a year, a
// year, or a custom range of two dates, handed back as a finished
// DashboardDateFilter. The panel changes nothing itself.

#include "app/dashboard/dashboard_models.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace dashboard_periods {

struct Period {
    QDate start;
    QString label;
    QDate end;
    friend bool operator==(const Period &, const Period &) = default;
};

enum class Mode { weekly, monthly, annual, custom };

// Week 1 starts on the 1st; each ends six days later or on the month's last
// day: "Week 5 (29-31)".
QList<Period> weeksOf(QDate anyDayOfMonth);
// "Jan 2025" … "Dec 2025".
QList<Period> monthsOf(int year);
// Y − 6 … Y + 5.
QList<Period> yearsAround(int year);
// The cursor one step back (−1) or on (+1) in `mode`.
QDate stepped(Mode mode, QDate cursor, int direction);
QString title(Mode mode, QDate cursor);
Mode modeOf(const QString &type);
DashboardDateFilter filterOf(Mode mode, const std::optional<Period> &period, std::optional<QDate> from,
                             std::optional<QDate> to);

} // namespace dashboard_periods

class DashboardDateFilterPopup : public QWidget
{
    Q_OBJECT
public:
    explicit DashboardDateFilterPopup(const DashboardDateFilter &current, QWidget *parent = nullptr);

    dashboard_periods::Mode mode() const { return m_mode; }
    QDate cursor() const { return m_cursor; }
    bool canApply() const;
    void switchMode(dashboard_periods::Mode mode);
    void step(int direction);
    void select(const dashboard_periods::Period &period);
    void setFrom(std::optional<QDate> day);
    void setTo(std::optional<QDate> day);
    QPushButton *applyButton() const { return m_apply; }
    QStringList optionLabels() const;

signals:
    void applied(const DashboardDateFilter &filter);
    void closed();

private:
    void rebuild();
    QCoro::Task<void> pickDay(bool from);

    dashboard_periods::Mode m_mode;
    QDate m_cursor;
    std::optional<dashboard_periods::Period> m_selected;
    std::optional<QDate> m_from, m_to;
    QVBoxLayout *m_content = nullptr;
    QVBoxLayout *m_sidebar = nullptr;
    QPushButton *m_apply = nullptr;
};

// Opens the panel under `anchor` (its right edge on the anchor's, 8 below
// it) over a light barrier; completes with the chosen filter, or none when
// closed or clicked beside.
QCoro::Task<std::optional<DashboardDateFilter>> showDashboardDateFilter(QWidget *anchor,
                                                                        const DashboardDateFilter &current);
