#pragma once

// The meeting resources of the backend: the meetings list, create, update
// and bulk delete; event types; working hours; the free slots of a day.

#include "app/core/api_service.h"
#include "app/core/edit_body.h"

#include <QCoro/QCoroTask>
#include <QDate>

class MeetingService
{
public:
    // GET "/meetings/?page=…&page_size=20[&search=…]".
    QCoro::Task<ApiResponse> list(int page, QString search) const;
    QCoro::Task<ApiResponse> create(JsonBody body) const;
    QCoro::Task<ApiResponse> update(qint64 id, edit_body::EditBody body) const;
    // DELETE "/meetings/bulk_delete/" with {"id__in": [...]}.
    QCoro::Task<ApiResponse> bulkDelete(QList<qint64> ids) const;

    QCoro::Task<ApiResponse> eventTypes() const;
    QCoro::Task<ApiResponse> createEventType(JsonBody body) const;
    QCoro::Task<ApiResponse> updateEventType(qint64 id, edit_body::EditBody body) const;
    QCoro::Task<ApiResponse> deleteEventType(qint64 id) const;

    QCoro::Task<ApiResponse> workingHours() const;
    QCoro::Task<ApiResponse> updateWorkingHours(qint64 id, edit_body::EditBody body) const;

    // GET "/google/calendar/slots/?date=yyyy-MM-dd&timezone=…", values encoded.
    QCoro::Task<ApiResponse> freeSlots(QDate date, QString zone) const;
    static QString freeSlotsAddress(const QDate &date, const QString &zone);

private:
    ApiService m_api;
};
