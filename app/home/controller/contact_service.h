#pragma once

// The requests of the contact resource that the home shell sends: moving
// contacts to leads, deleting them, saving a remark or a call field, and the
// contact search of the pickers. Every request carries the bearer header
// set; the callers read the status themselves.

#include "app/core/api_service.h"
#include "app/home/controller/contact_data.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class ContactService
{
public:
    static constexpr int kSearchPageSize = 20;

    // POST {contact_ids}.
    QCoro::Task<ApiResponse> moveToLeads(QList<qint64> ids) const;
    // PUT {contact_id, remark}.
    QCoro::Task<ApiResponse> updateRemark(qint64 contactId, QString remark) const;
    // PUT {contact_id} with call_status and call_remark only when given.
    QCoro::Task<ApiResponse> updateCallStatus(std::optional<QString> callRemark, std::optional<QString> callStatus,
                                              qint64 contactId) const;
    // DELETE with {id__in}.
    QCoro::Task<ApiResponse> bulkDelete(QList<qint64> ids) const;
    // One page of 20 contacts matching `query` (sent unchanged, an empty one
    // included); empty on any failure.
    QCoro::Task<QList<ContactData>> searchContacts(QString query, int page = 1) const;

    // The search address of `query` and `page`.
    static QString searchAddress(const QString &query, int page);

private:
    ApiService m_api;
};
