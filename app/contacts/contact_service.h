#pragma once

// The thin service over the backend's contact resources. Each operation
// sends one request with the bearer header set and hands the answer back as
// it came, whatever its status: judging the status and reading the body is
// the caller's work. Only the contact search reads records itself.

#include "app/contacts/contact_data.h"
#include "app/core/api_service.h"
#include "app/core/edit_body.h"
#include "app/core/load_result.h"

#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class ContactService
{
public:
    static constexpr int kSearchPageSize = 20;

    // The host the contact search goes to: its own setting when one is set,
    // else BASE_URL. Never a fixed host, so the bearer token only ever goes
    // to a configured backend.
    static std::optional<QString> searchHost();
    static void setSearchHost(std::optional<QString> host);

    QCoro::Task<ApiResponse> getContactById(qint64 id) const;
    QCoro::Task<ApiResponse> createContact(platform::OrderedJsonObject body) const;
    // PUT of an edit: the contact as stored with what the user changed.
    QCoro::Task<ApiResponse> updateContact(qint64 id, edit_body::EditBody body) const;
    QCoro::Task<ApiResponse> getContactLogs(qint64 id) const;
    // Members a custom log entry carries after its contact and message, in
    // the order given.
    using CustomLogFields = QList<std::pair<QString, QJsonValue>>;

    // POST {contact_id, message, …extra}
    QCoro::Task<ApiResponse> addCustomLog(qint64 contactId, QString message, CustomLogFields extra = {}) const;
    // DELETE with the body {id__in}
    QCoro::Task<ApiResponse> bulkDelete(QList<qint64> ids) const;
    // POST {contact_ids}
    QCoro::Task<ApiResponse> moveToLeads(QList<qint64> ids) const;
    // PUT {contact_ids, partners_id}
    QCoro::Task<ApiResponse> bulkAssignPartners(QList<qint64> contactIds, QList<qint64> partnerIds) const;
    // PUT {contact_ids: [contact], companies_id: [company]}
    QCoro::Task<ApiResponse> assignCompany(qint64 companyId, qint64 contactId) const;
    // PUT of the contact's update holding only {business_id}: the company a
    // contact's company drawer has just created, linked to it.
    QCoro::Task<ApiResponse> linkCompany(qint64 contactId, qint64 companyId) const;
    // PUT {contact_id, remark}
    QCoro::Task<ApiResponse> updateRemark(qint64 contactId, QString remark) const;
    // PUT {contact_id, call_status?, call_remark?}: each only when given.
    QCoro::Task<ApiResponse> updateCallStatus(qint64 contactId, std::optional<QString> callStatus,
                                              std::optional<QString> callRemark) const;
    // One page of 20 rows matching `query`, or why it could not be read.
    QCoro::Task<LoadResult<QList<ContactData>>> searchContactsPage(QString query, int page = 1) const;

    // The search address for a query and page.
    static QString searchUrl(const QString &query, int page);

private:
    ApiService m_api;
};
