#pragma once

// The thin service over the partner resource "/partners/". Every request
// carries the bearer header set; the answers go back unjudged.

#include "app/core/api_service.h"
#include "app/teams/member_record_service.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <utility>

// Query pairs in order; values are form-encoded when the address is built.
using PartnerQuery = QList<std::pair<QString, QString>>;

// "/partners/?user_group=Partner" with `query` after it; a pair whose key is
// already there replaces that value where it stands.
QString partnersListAddress(const PartnerQuery &query);

class PartnersService : public MemberRecordService
{
public:
    static constexpr QStringView kSourceModel = u"lead.Partners";

    [[nodiscard]] QCoro::Task<ApiResponse> list(PartnerQuery query) const;
    [[nodiscard]] QCoro::Task<ApiResponse> addToList(qint64 listId, QList<qint64> partnerIds) const;
    [[nodiscard]] QCoro::Task<ApiResponse> moveToTeams(QList<qint64> partnerIds) const;
    [[nodiscard]] QCoro::Task<ApiResponse> bulkAssignBusiness(QList<qint64> businessIds, QList<qint64> partnerIds) const;
};
