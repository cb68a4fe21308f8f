#pragma once

// The workspace's Activity tab: the pipeline's runs or its timeline, a search
// field, a log-level filter and the totals per pipeline event; a run opens a
// sheet of its log lines grouped by event, fetched for that run alone.

#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/pelmora/data/pelmora_v2_service.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QWidget>

#include <optional>

class PelmoraV2ActivityController;
class QHBoxLayout;
class QStackedWidget;
class QLabel;
class QVBoxLayout;
class PelmoraListArea;

struct PelmoraEventMeta {
    QString label;
    QColor color;
};

namespace pelmora_activity {
// The eight known events in display order.
const QList<std::pair<QString, PelmoraEventMeta>> &eventTable();
// A known event's label and colour; any other key as itself in grey.
PelmoraEventMeta metaFor(const QString &key);
QColor levelColor(const QString &level);
QString formatDate(const QDateTime &time);
QString formatTime(const QDateTime &time);
// "5 Mar 2025 · 23:50 – 00:10": the last time's date is not shown.
QString formatRange(const QDateTime &first, const QDateTime &last);
QString errorCount(int n);
QString capitalize(const QString &text);
} // namespace pelmora_activity

class PelmoraRunDetailSheet : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraRunDetailSheet(ActivityRun run, QWidget *parent = nullptr);
    bool isLoading() const { return m_loading; }
    const QList<std::pair<QString, QList<ActivityLogEntry>>> &logsByEvent() const { return m_logsByEvent; }

private:
    QCoro::Task<void> fetchLogs();
    void rebuild();

    ActivityRun m_run;
    PelmoraV2Service m_service;
    bool m_loading = true;
    QString m_loadError; // why a run's lines could not be read
    QList<std::pair<QString, QList<ActivityLogEntry>>> m_logsByEvent;
    QVBoxLayout *m_body = nullptr;
};

class PelmoraActivityFilterSheet : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraActivityFilterSheet(PelmoraV2ActivityController *controller, QWidget *parent = nullptr);
    QString level() const { return m_level; }
    void choose(const QString &level);
    void apply();

private:
    void rebuild();
    PelmoraV2ActivityController *m_ctrl;
    QString m_level;
    QLayout *m_chips = nullptr;
};

class PelmoraV2ActivityTab : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraV2ActivityTab(QWidget *parent = nullptr);

    PelmoraV2ActivityController *controller() const { return m_ctrl; }
    PelmoraListArea *list() const { return m_list; }
    void openRun(const ActivityRun &run);

private:
    void rebuildChips();
    void rebuildList();

    PelmoraV2ActivityController *m_ctrl;
    QHBoxLayout *m_chipRow = nullptr;
    QWidget *m_chipStrip = nullptr;
    PelmoraListArea *m_list = nullptr;
    // The run cards and the timeline cards kept by id.
    std::optional<KeyedRows<QString, ActivityRun>> m_runs;
    std::optional<KeyedRows<QString, ActivityTimelineEntry>> m_entries;
};
