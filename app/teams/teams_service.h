#pragma once

// Thin services over the member resource "/partners/" and the role and
// permission resources "/group/" and "/permission/". Every request carries
// the bearer header set; the answers go back unjudged.

#include "app/core/api_service.h"
#include "app/core/edit_body.h"
#include "app/teams/member_record_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <utility>

// Query pairs in order; values are encoded when the address is built.
using TeamQuery = QList<std::pair<QString, QString>>;

// `base` followed by "&" and the pairs, each key and value encoded.
QString teamsQueryAddress(const QString &base, const TeamQuery &query);

class TeamsService : public MemberRecordService
{
public:
    QCoro::Task<ApiResponse> list(TeamQuery query) const;
    QCoro::Task<ApiResponse> moveToPartners(QList<qint64> ids) const;
    QCoro::Task<ApiResponse> bulkAssignBusiness(QList<qint64> businessIds, QList<qint64> memberIds) const;
};

class RolesService
{
public:
    QCoro::Task<ApiResponse> list(TeamQuery query) const;
    QCoro::Task<ApiResponse> getAllPermissions() const;
    QCoro::Task<ApiResponse> details(qint64 id) const;
    QCoro::Task<ApiResponse> create(QJsonObject body) const;
    // PUT of an edit of the role: its name and permission ids as the user left them.
    QCoro::Task<ApiResponse> update(qint64 id, edit_body::EditBody body) const;
    QCoro::Task<ApiResponse> remove(qint64 id) const;

private:
    ApiService m_api;
};
