#pragma once

// The figures, labels and colours the workflow analysis pages derive from
// the records: one place for each rule, shared by the desktop tabs and the
// small-screen page.

#include "app/workflows/analysis/workflow_analytics_model.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace workflow_texts {

// 1234567 gives "1,234,567".
QString grouped(qint64 value);
// Whole percentage, halves upwards; 0 when `total` is below 1.
int ratePercent(int part, int total);
// The dashboard's "Failed" sub-text: "33%", or "—" without runs.
QString failedShare(int failed, int total);
// Real seconds as "1h 2m" / "45m" ("0m" for 0 or less); seconds dropped.
QString hoursMinutes(double seconds);
// A lead run's duration: "—" when absent or not positive, else as above
// but minutes alone below an hour ("0m" for 30 s).
QString runDuration(std::optional<double> seconds);
// One decimal and "ms" ("1520.0ms"), "—" when absent.
QString avgMsText(std::optional<double> avgMs);
// The inspector's: "1.5s" from 1000 ms on, else whole "ms"; "—" when absent.
QString inspectorAvgText(std::optional<double> avgMs);
// The node card's: "Avg 2.4 s" / "Avg 850 ms"; "" when absent.
QString cardAvgText(std::optional<double> avgMs);
// "#" and the first 8 characters.
QString shortId(const QString &id);

// The node presentation of the desktop tabs, decided by node and action type.
struct NodeTypeSpec {
    QString label;
    QColor background;
    QColor foreground;
    QString icon; // an icon's name
};
NodeTypeSpec nodeTypeSpec(const QString &nodeType, const QString &actionType);

// The small-screen node tables: label, icon and colour by node type.
struct NodeKind {
    QString label;
    QString icon; // an icon's name
    QColor color;
};
NodeKind nodeKind(const QString &nodeType);

// The hour cells: counts per hour (later entries replace earlier ones) and
// the busiest entry (the first of equal counts), none without entries.
QList<int> countsPerHour(const QList<HourlyHeat> &heat);
std::optional<HourlyHeat> peakHour(const QList<HourlyHeat> &heat);
QColor desktopHeatColor(int count, int maximum);
// The small screen's five steps: 0 for none, else ceil(count / scale × 4) in 1..4.
int heatStep(int count, int scale);
QColor heatPalette(int step);
QString twoDigits(int hour);
// 0 → "12:00 AM", 14 → "2:00 PM".
QString twelveHour(int hour);

// Lead runs.
enum class LeadFilter { all, passed, condFailed, runFailed, skipped };
bool leadPasses(LeadFilter filter, const std::optional<QString> &status);
QColor runStatusColor(const std::optional<QString> &status);
// "run_failed" gives "Run_failed", "" gives "—".
QString runStatusChip(const std::optional<QString> &status);
// The step's label cut to 5 characters, its type, or "—".
QString stepShortLabel(const StepLog &step);
QColor stepColor(const StepLog &step);
// "d MMM, HH:mm" in local time; "—" when empty; an unreadable text unchanged.
QString runStarted(const std::optional<QString> &startedAt);

// E-mail logs: the page that keeps the current page's first row in view.
int emailPageAfterSizeChange(int currentPage, int oldSize, int newSize, int total);
int emailLastPage(int total, int pageSize);
// "08:00 – 18:00 (UTC)", "" when start and end are both empty.
QString scheduleWindow(const QString &start, const QString &end, const QString &zone);
QString delayPreview(const QString &minText, const QString &maxText);
struct PillColors {
    QColor fill;
    QColor text;
};
PillColors emailStatusColors(const QString &status);
PillColors workflowStatusPill(const QString &status, QString *label);

} // namespace workflow_texts
