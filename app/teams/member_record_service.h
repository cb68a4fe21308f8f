#pragma once

// The requests on one record of the member resource "/partners/" that the
// team and the partner pages both send: the same record, read, written and
// removed the same way whichever group it belongs to.

#include "app/core/api_service.h"
#include "app/core/edit_body.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <optional>

class MemberRecordService
{
public:
    [[nodiscard]] QCoro::Task<ApiResponse> details(qint64 id) const;
    [[nodiscard]] QCoro::Task<ApiResponse> create(QJsonObject body) const;
    // PUT of an edit: the member as stored with what the user changed.
    [[nodiscard]] QCoro::Task<ApiResponse> update(qint64 id, edit_body::EditBody body) const;
    [[nodiscard]] QCoro::Task<ApiResponse> remove(qint64 id) const;
    // Takes the lead off the member's assigned leads.
    [[nodiscard]] QCoro::Task<ApiResponse> unassignLead(qint64 leadId, qint64 memberId) const;

protected:
    ApiService m_api;
};

// The answer to a create or an update of a member: `saved` when the server
// stored it (a create answers 200 or 201, an update any 2xx), with the
// record it sent back when its body is a JSON object.
struct MemberSaveAnswer {
    bool saved = false;
    std::optional<QJsonObject> record;
};
MemberSaveAnswer memberSaveAnswer(const ApiResponse &response, bool creating);

// Why the server refused the create or update of a member or a role, in its
// own words: its "detail", else the first message it gave for a field
// ({"email": ["user with this email already exists."]}), else "Server error";
// the transport's error when no answer came.
QString saveRefusalText(const ApiResponse &response);

// The personal details of a member's edit, each as shown when the user
// changed it, else as the member stores it: "contactPerson" (the user's
// name), "email", "phone" (the user's contact), "country", "nda_signed" and
// "partnership_agreement" (the user's flags).
struct MemberShownDetails {
    QString contactPerson;
    QString email;
    QString phone;
    QString country;
    bool ndaSigned = false;
    bool partnershipAgreement = false;
};
void putMemberDetails(edit_body::EditBody &body, const MemberShownDetails &shown);
