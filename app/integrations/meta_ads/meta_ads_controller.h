#pragma once

// The data of the Meta Ads page: one analytics load when the page's route
// opens, and again on the tabs' Retry. A failed load (any status but 200, a
// body that does not read) leaves no record and its failure, which the tabs
// show in place of their content.

#include "app/core/paged_loads.h"
#include "app/core/section_load.h"
#include "app/integrations/meta_ads/meta_ads_models.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <optional>

class MetaAdsController : public platform::Controller
{
    Q_OBJECT

public:
    using Controller::Controller;

    platform::Rx<std::optional<MetaAdsAnalyticsModel>> analytics;
    platform::RxBool isLoading{false};
    // Why the newest load failed; none when it worked.
    LoadFailure analyticsFailure;
    // The reporting period; every request asks for the whole one.
    platform::RxString datePreset{QStringLiteral("maximum")};

    QCoro::Task<void> fetchAnalytics();

protected:
    void onInit() override;

private:
    NewestLoad m_loads;
};

// What the "/meta-ads" route registers before its page is built: one
// controller, created and started at once (the feature provides it to the
// dependency catalog).
struct MetaAdsBinding
{
    static void dependencies();
};
