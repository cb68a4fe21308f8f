#include "app/tasks/task_service.h"

#include "app/core/api_path.h"

QCoro::Task<ApiResponse> TaskService::create(JsonBody body) const
{
    co_return co_await m_api.postRequest(std::move(body), ApiPath::getTasks(), true);
}

QCoro::Task<ApiResponse> TaskService::update(qint64 id, edit_body::EditBody body) const
{
    co_return co_await m_api.putRecord(body, ApiPath::updateTask(id));
}

QCoro::Task<ApiResponse> TaskService::patch(qint64 id, edit_body::EditBody body) const
{
    co_return co_await m_api.patchRecord(body, ApiPath::updateTask(id));
}

QCoro::Task<ApiResponse> TaskService::updateDropdown(qint64 id, JsonBody body) const
{
    co_return co_await m_api.patchAction(std::move(body), ApiPath::updateTask(id));
}

QCoro::Task<ApiResponse> TaskService::remove(qint64 id) const
{
    co_return co_await m_api.deleteRequest(ApiPath::updateTask(id));
}
