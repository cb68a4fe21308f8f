#pragma once

// One workflow as the workflow lists show it, read tolerantly from the
// backend's list, duplicate and status answers, and the status vocabulary the
// list pages and the analysis page share ("active", "paused", anything else a
// draft; compared in lower case).

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

struct WorkflowListModel
{
    QString id;
    QString name;
    QString description;
    QString status; // as sent
    std::optional<QDateTime> updatedAt;
    QString createdByName;
    int nodeCount = 0;
    int runCount = 0;

    static WorkflowListModel fromJson(const QJsonObject &json);
    WorkflowListModel copyWith(const QString &newStatus) const;

    bool operator==(const WorkflowListModel &) const = default;
};

namespace workflow_status {

enum class Kind { active, paused, draft };
Kind kindOf(const QString &status);

// The text of a value as the workflow readers take it: a number as its
// decimal text, "" for an absent key or null.
QString textOf(const QJsonValue &value);
// A base-10 integer read from the value's text; 0 when absent, null or not
// an integer (7 and "7" give 7; 7.5 and "7.0" give 0).
int integerOf(const QJsonValue &value);

} // namespace workflow_status
