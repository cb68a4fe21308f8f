#pragma once

// The task resource: create, update, change single fields and delete.

#include "app/core/api_service.h"

#include <QCoro/QCoroTask>

class TaskService
{
public:
    // POST "/tasks/".
    QCoro::Task<ApiResponse> create(JsonBody body) const;
    // PUT "/tasks/<id>/".
    QCoro::Task<ApiResponse> update(qint64 id, JsonBody body) const;
    // PATCH "/tasks/<id>/" with only the changed keys.
    QCoro::Task<ApiResponse> updateDropdown(qint64 id, JsonBody body) const;
    // DELETE "/tasks/<id>/" without a body.
    QCoro::Task<ApiResponse> remove(qint64 id) const;

private:
    ApiService m_api;
};
