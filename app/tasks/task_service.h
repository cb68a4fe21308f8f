#pragma once

// The task resource: create, update, change single fields and delete.

#include "app/core/api_service.h"
#include "app/core/edit_body.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A pick that changes one field of a task from a menu or a picker: a status,
// a priority, an assignee or the task's tags. Only these can be made, so a
// pick's PATCH carries nothing but the keys of what was picked.
class TaskPick
{
public:
    static TaskPick status(const QString &value);
    static TaskPick priority(const QString &value);
    // The assignee's id, and the detail the board shows until the next load.
    static TaskPick assignee(qint64 userId, const QString &name, const std::optional<QString> &email);
    static TaskPick tags(const QList<qint64> &tagIds);

    // The keys the pick sets, as sent.
    const QJsonObject &changes() const { return m_changes; }

private:
    explicit TaskPick(QJsonObject changes) : m_changes(std::move(changes)) {}
    QJsonObject m_changes;
};

class TaskService
{
public:
    // POST "/tasks/".
    QCoro::Task<ApiResponse> create(JsonBody body) const;
    // PUT "/tasks/<id>/" of the edited task.
    QCoro::Task<ApiResponse> update(qint64 id, edit_body::EditBody body) const;
    // PATCH "/tasks/<id>/" of the keys the user changed.
    QCoro::Task<ApiResponse> patch(qint64 id, edit_body::EditBody body) const;
    // PATCH "/tasks/<id>/" of a pick: a status or priority, an assignee, tag ids.
    QCoro::Task<ApiResponse> updateDropdown(qint64 id, TaskPick pick) const;
    // DELETE "/tasks/<id>/" without a body.
    QCoro::Task<ApiResponse> remove(qint64 id) const;

private:
    ApiService m_api;
};
