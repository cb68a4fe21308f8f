#pragma once

// The outreach pipeline's history: log lines, timeline entries, the totals by
// event and level, and the pipeline runs. Read strictly like the pipeline's
// other records (pelmora_json.h).

#include "app/pelmora/data/pelmora_json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

// Event key (or level) -> count, in the answer's order.
using PelmoraCountMap = QList<std::pair<QString, qint64>>;

inline qint64 pelmoraCountOf(const PelmoraCountMap &map, const QString &key)
{
    for (const auto &[name, count] : map)
        if (name == key)
            return count;
    return 0;
}

struct ActivityLogEntry {
    qint64 id = 0;
    QString level;
    QString message;
    std::optional<QString> contactName;

    static ActivityLogEntry read(PelmoraReader &r);
    bool operator==(const ActivityLogEntry &) const = default;
};

struct ActivityTimelineEntry {
    QString id;
    QString kind; // "send", "enrich", ...
    QDateTime time;
    int companies = 0;
    int contacts = 0;
    int drafted = 0;
    int scheduled = 0;
    int sent = 0;
    int errors = 0;
    QString note;

    static ActivityTimelineEntry read(PelmoraReader &r);
    bool operator==(const ActivityTimelineEntry &) const = default;
};

struct ActivitySummary {
    PelmoraCountMap byEvent;
    PelmoraCountMap byLevel;
    int total = 0;

    static ActivitySummary read(PelmoraReader &r);
    bool operator==(const ActivitySummary &) const = default;
};

struct ActivityRun {
    QString runId;
    QDateTime firstTime;
    QDateTime lastTime;
    int total = 0;
    int errors = 0;
    PelmoraCountMap byEvent;

    static ActivityRun read(PelmoraReader &r);
    bool operator==(const ActivityRun &) const = default;
};
