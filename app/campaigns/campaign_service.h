#pragma once

// The client of the backend's "/campaigns/" resource: the record operations
// of every resource, a partial update, and a campaign's recipients.

#include "app/core/edit_body.h"
#include "app/core/record_resource_service.h"

class CampaignService : public RecordResourceService
{
public:
    CampaignService();

    // A PATCH of some of the campaign's keys over the stored campaign.
    QCoro::Task<ApiResponse> patch(qint64 id, edit_body::EditBody body) const;
    QCoro::Task<ApiResponse> recipients(qint64 id, Query query) const;
    QCoro::Task<ApiResponse> recipientsSummary(qint64 id) const;
};
