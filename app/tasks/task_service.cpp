/*
 * Turns task operations into API requests and hands the raw ApiResponse back, leaving status
 * checks to the caller. TaskPick wraps the few JSON keys of a dropdown change, and updateDropdown
 * sends just those. Bodies and picks are taken by value, so the coroutine owns them while a
 * request is pending.
 */
#include "app/tasks/task_service.h"

#include "app/core/api_path.h"

#include <QJsonArray>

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

TaskPick TaskPick::status(const QString &value)
{
    return TaskPick(QJsonObject{{QStringLiteral("status"), value}});
}

TaskPick TaskPick::priority(const QString &value)
{
    return TaskPick(QJsonObject{{QStringLiteral("priority"), value}});
}

TaskPick TaskPick::assignee(qint64 userId, const QString &name, const std::optional<QString> &email)
{
    QJsonObject detail{{QStringLiteral("id"), userId}, {QStringLiteral("name"), name}};
    // The email key is left out when there is none, rather than sent empty.
    if (email && !email->isEmpty())
        detail.insert(QStringLiteral("email"), *email);
    return TaskPick(QJsonObject{{QStringLiteral("assigned_to"), userId}, {QStringLiteral("assigned_to_detail"), detail}});
}

// Carries the whole new tag set, not a difference: ids 4 and 7 give {"tags": [4, 7]}, and an empty
// list gives an empty array.
TaskPick TaskPick::tags(const QList<qint64> &tagIds)
{
    QJsonArray ids;
    for (const qint64 tagId : tagIds)
        ids.append(tagId);
    return TaskPick(QJsonObject{{QStringLiteral("tags"), ids}});
}

QCoro::Task<ApiResponse> TaskService::updateDropdown(qint64 id, TaskPick pick) const
{
    co_return co_await m_api.patchAction(pick.changes(), ApiPath::updateTask(id));
}

QCoro::Task<ApiResponse> TaskService::remove(qint64 id) const
{
    co_return co_await m_api.deleteRequest(ApiPath::updateTask(id));
}
