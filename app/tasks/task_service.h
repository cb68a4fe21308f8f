#pragma once

// The task resource: create, update, change single fields and delete.

#include "app/core/api_service.h"
#include "app/core/edit_body.h"

#include <QCoro/QCoroTask>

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
    QCoro::Task<ApiResponse> updateDropdown(qint64 id, JsonBody body) const;
    // DELETE "/tasks/<id>/" without a body.
    QCoro::Task<ApiResponse> remove(qint64 id) const;

private:
    ApiService m_api;
};
