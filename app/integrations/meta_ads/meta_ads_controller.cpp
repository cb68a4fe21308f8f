#include "app/integrations/meta_ads/meta_ads_controller.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/route_bindings.h"

#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QJsonDocument>
#include <QPointer>
#include <QUrl>

using namespace Qt::StringLiterals;

void MetaAdsController::onInit()
{
    Controller::onInit();
    fetchAnalytics();
}

QCoro::Task<void> MetaAdsController::fetchAnalytics()
{
    QPointer<MetaAdsController> alive(this);
    // A date range chosen meanwhile asked for its own figures.
    const NewestLoad::Ticket load = m_loads.begin(isLoading);
    QUrl address(ApiPath::getMetaAdsAnalytics());
    address.setQuery(platform::url::QueryBuilder().add(u"date_preset", datePreset()).toString(), QUrl::StrictMode);
    const ApiResponse response = co_await ApiService().getRequest(address.toString(QUrl::FullyEncoded), true);
    if (!alive || !m_loads.isCurrent(load))
        co_return;
    const auto read = [](const ApiResponse &answer) -> std::optional<MetaAdsAnalyticsModel> {
        QJsonParseError parse{};
        const QJsonDocument document = QJsonDocument::fromJson(answer.body, &parse);
        QString error;
        std::optional<MetaAdsAnalyticsModel> record;
        if (parse.error != QJsonParseError::NoError)
            error = parse.errorString();
        else if (!document.isObject())
            error = u"the body is not a JSON object"_s;
        else
            record = MetaAdsAnalyticsModel::fromJson(document.object(), &error);
        // The reader's message names a key and a JSON type, never a value.
        if (!error.isEmpty())
            platform::log::debug(u"Meta Ads error: ", error);
        return record;
    };
    // Only a 200 carries the record; any other status (a 201 too) fails.
    LoadResult<MetaAdsAnalyticsModel> loaded = response.statusCode == 200
        ? LoadResult<MetaAdsAnalyticsModel>::parsed(response, read)
        : LoadResult<MetaAdsAnalyticsModel>::failed(responseFailureReason(response));
    keepLoaded(std::move(loaded), analytics, analyticsFailure);
    m_loads.finish(load, isLoading);
}

void MetaAdsBinding::dependencies()
{
    // Route-scoped: the controller goes with the route.
    runBindingSteps({eager(u"MetaAdsController"_s)}, {}, u"MetaAdsBinding"_s);
}
