/*
 * Sends the two analytics GET requests and turns each answer into a typed model or a failure. Each
 * method builds its address through ApiPath, awaits the response and hands it with a log prefix to
 * one shared template, which checks the transport, then the status, then the JSON shape, and last
 * lets the model read its fields.
 */
#include "app/dashboard/analytics/dashboard_analytics_service.h"

#include "app/core/api_path.h"

#include "platform/json/json_read.h"
#include "platform/log/logger.h"

#include <exception>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kAnalyticsServiceLog = u"DashboardAnalyticsService";

// The model read from a 200 answer, or why there is none (with a log line).
template <typename T>
LoadResult<T> analyticsAnswer(const ApiResponse &response, const QString &what)
{
    if (response.isTransportError()) {
        platform::log::debug(kAnalyticsServiceLog, what + response.transportError);
        return LoadResult<T>::failedRequest(response);
    }
    if (response.statusCode != 200) {
        platform::log::debug(kAnalyticsServiceLog, what + u"status "_s + QString::number(response.statusCode));
        return LoadResult<T>::failedRequest(response);
    }
    const auto body = platform::json::parseObject(response.body);
    if (!body) {
        platform::log::debug(kAnalyticsServiceLog, what + u"the answer is not a JSON object"_s);
        return LoadResult<T>::failed(responseFailureReason(response, true));
    }
    // A 200 with a well-formed object can still hold fields the model refuses. Catching
    // std::exception turns that into a failed result, so it does not travel through the coroutine
    // to the awaiting caller.
    try {
        return LoadResult<T>::loaded(T::fromJson(*body));
    } catch (const std::exception &error) {
        platform::log::debug(kAnalyticsServiceLog, what + QString::fromUtf8(error.what()));
    }
    return LoadResult<T>::failed(responseFailureReason(response, true));
}

} // namespace

QCoro::Task<LoadResult<DashboardAnalyticsModel>>
DashboardAnalyticsService::fetchAnalytics(std::optional<QString> startDate, std::optional<QString> endDate) const
{
    const QString address = ApiPath::dashboardAnalytics(startDate, endDate);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    const QString what = u"fetchAnalytics: "_s;
    co_return analyticsAnswer<DashboardAnalyticsModel>(response, what);
}

// Arguments come by value because a coroutine keeps them in its frame; references could dangle
// once the caller goes on during the await.
QCoro::Task<LoadResult<EntityAnalyticsModel>>
DashboardAnalyticsService::fetchEntityAnalytics(std::optional<QString> startDate, std::optional<QString> endDate,
                                                int page, int pageSize, QString search, QString sortBy) const
{
    const QString address = ApiPath::dashboardEntityAnalytics(startDate, endDate, page, pageSize, search, sortBy);
    const ApiResponse response = co_await m_api.getRequest(address, true);
    const QString what = u"fetchEntityAnalytics: "_s;
    co_return analyticsAnswer<EntityAnalyticsModel>(response, what);
}
