#pragma once

// Everything a campaign's detail pages show: the record, the summary of its
// recipients, and its recipients page by page. Each of the three loads
// follows the newest-request rule: a newer load of the record, the summary or
// the recipients makes the answers of an older one void (a first page of
// recipients also voids a next page on its way).

#include "app/campaigns/campaign.h"
#include "app/core/section_load.h"
#include "app/campaigns/campaign_service.h"
#include "app/core/paged_loads.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <optional>

class CampaignDetailController : public platform::Controller
{
    Q_OBJECT

public:
    static constexpr int kRecipientsPageSize = 20;

    explicit CampaignDetailController(QObject *parent = nullptr);
    ~CampaignDetailController() override;

    // A fresh controller for a desktop profile, replacing any registered one.
    static CampaignDetailController &replaceRegistered();

    std::optional<qint64> campaignId() const { return m_campaignId; }
    // Set once; a second assignment of another id throws std::logic_error.
    void setCampaignId(qint64 id);

    platform::Rx<std::optional<Campaign>> campaign;
    platform::Rx<std::optional<CampaignSummary>> summary;
    platform::RxList<CampaignRecipient> recipients;
    platform::RxBool isLoadingDetail{false};
    platform::RxBool isLoadingSummary{false};
    platform::RxBool isLoadingRecipients{false};
    platform::RxBool isLoadingMoreRecipients{false};
    platform::RxString errorMessage;
    // Why the newest record or first-page recipients load failed; none once
    // it worked. A campaign the server does not know (404) is no failure:
    // the record is then absent and the profile says it is not found.
    LoadFailure campaignFailure;
    LoadFailure recipientsFailure;
    // Why the newest recipients summary load failed; none once it worked.
    // While it stands the summary's counters are not known, not zero.
    LoadFailure summaryFailure;
    platform::RxBool hasMoreRecipients{true};
    int recipientsPage() const { return m_recipientLoads.page(); }

    bool isLoadingAll() const { return isLoadingDetail() || isLoadingSummary() || isLoadingRecipients(); }

    QCoro::Task<void> fetchAll();
    QCoro::Task<void> fetchDetail();
    QCoro::Task<void> fetchSummary();
    QCoro::Task<void> fetchRecipients();
    // The next page of recipients, while hasMoreRecipients.
    QCoro::Task<void> loadMoreRecipients();

protected:
    void onInit() override;

private:
    CampaignService m_service;
    std::optional<qint64> m_campaignId;
    NewestLoad m_detailLoads;
    NewestLoad m_summaryLoads;
    PagedLoads m_recipientLoads;
};
