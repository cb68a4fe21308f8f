#pragma once

// The user's workflow-sidebar preference ("/user_preference/?page=
// workflow_sidebar"): the workflows the desktop sidebar pins. The client only
// reads it. A wrong JSON type where an object or an array belongs fails the
// read as a whole (WorkflowPreferenceError).

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

class WorkflowPreferenceError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One pinned workflow.
struct ActiveWorkflow
{
    std::optional<QString> id;   // the text form of the value
    std::optional<QString> name;

    static ActiveWorkflow fromJson(const QJsonObject &object);
    QJsonObject toJson() const;

    friend bool operator==(const ActiveWorkflow &, const ActiveWorkflow &) = default;
};

struct WorkflowResponseModel
{
    struct Filters
    {
        QList<ActiveWorkflow> activeWorkflows;

        static Filters fromJson(const QJsonObject &object);
        QJsonObject toJson() const;
    };

    std::optional<Filters> filters;
    QJsonArray visibleColumns;
    std::optional<QJsonValue> currency;

    static WorkflowResponseModel fromJson(const QJsonObject &object);
    QJsonObject toJson() const;
};
