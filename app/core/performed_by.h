#pragma once

// Who made an entry of a record's activity log, as the log entries of leads,
// contacts and companies name them.

#include <QString>

struct PerformedBy {
    qint64 id = 0;
    QString name;

    friend bool operator==(const PerformedBy &, const PerformedBy &) = default;
};
