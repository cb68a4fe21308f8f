/*
 * Loads the lead finder's analytics for the selected range and turns the JSON answer into typed
 * figures. The readers are lenient: a missing or mistyped field becomes zero, empty text or an
 * empty list, so one odd value does not lose the rest. The controller's fetch() is stricter about
 * the answer as a whole, and reports a failed transport, an error status or a body that is not a
 * JSON object through its error fields. Each fetch takes a ticket, and only the newest one may
 * change the figures or the error shown.
 */
#include "app/lead_finder/desktop/find_leads_analytics.h"

#include "app/brain/user_icp_model.h"
#include "app/core/load_result.h"

#include "platform/log/logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Items that are not objects are skipped and the rest keep their order, so [{"label":"A"}, 5]
// gives one row. A missing or null list gives no rows.
template <typename T>
QList<T> analyticsList(const QJsonValue &value)
{
    QList<T> out;
    if (!value.isArray())
        return out;
    for (const QJsonValue &item : value.toArray()) {
        if (item.isObject())
            out.append(T::fromJson(item.toObject()));
    }
    return out;
}

// An empty object in place of a missing or mistyped one lets the nested fromJson() calls run as
// usual and yield zeros.
QJsonObject analyticsObject(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

} // namespace

// Reads a count given as a number or as text: 12 and "12" both give 12, while 2.5, "2.5", true,
// null and a missing key give 0.
qint64 analytics_read::count(const QJsonValue &value)
{
    // Qt's JSON keeps no difference between 3 and 3.0: a whole number counts,
    // a fraction does not.
    if (value.isDouble())
        return value.toVariant().typeId() == QMetaType::LongLong ? value.toInteger() : 0;
    if (value.isString()) {
        bool ok = false;
        const qint64 parsed = value.toString().toLongLong(&ok);
        return ok ? parsed : 0;
    }
    return 0;
}

// Turns any JSON value into text to show. Whole numbers are written from the integer, so large
// ones are not rounded through a double; arrays and objects become compact JSON such as [1,2];
// null and missing values become an empty string.
QString analytics_read::text(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return value.toVariant().typeId() == QMetaType::LongLong ? QString::number(value.toInteger())
                                                                  : icp_read::numberText(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default:
        return QString();
    }
}

AnalyticsLabelValue AnalyticsLabelValue::fromJson(const QJsonObject &json)
{
    return {analytics_read::text(json.value(u"label")), analytics_read::count(json.value(u"value"))};
}

AnalyticsOutreach AnalyticsOutreach::fromJson(const QJsonObject &json)
{
    using analytics_read::count;
    // The values are matched by position, so their order here must follow the order in which the
    // struct declares its fields.
    return {count(json.value(u"none")), count(json.value(u"emailed")), count(json.value(u"linkedin")),
            count(json.value(u"both"))};
}

AnalyticsPrev AnalyticsPrev::fromJson(const QJsonObject &json)
{
    using analytics_read::count;
    return {count(json.value(u"companies")), count(json.value(u"people")), count(json.value(u"total")),
            count(json.value(u"contacted"))};
}

AnalyticsBucket AnalyticsBucket::fromJson(const QJsonObject &json)
{
    using analytics_read::count;
    AnalyticsBucket bucket;
    bucket.label = analytics_read::text(json.value(u"label"));
    const QJsonValue date = json.value(u"date");
    // The date is set only when the key holds something, so a bucket without one stays distinct
    // from a bucket whose date is given. A numeric date is accepted and kept as text.
    if (!date.isUndefined() && !date.isNull())
        bucket.date = analytics_read::text(date);
    bucket.companies = count(json.value(u"companies"));
    bucket.people = count(json.value(u"people"));
    bucket.total = count(json.value(u"total"));
    return bucket;
}

FindLeadsAnalyticsModel FindLeadsAnalyticsModel::fromJson(const QJsonObject &json)
{
    using analytics_read::count;
    FindLeadsAnalyticsModel m;
    m.companies = count(json.value(u"companies"));
    m.people = count(json.value(u"people"));
    m.total = count(json.value(u"total"));
    m.withEmail = count(json.value(u"with_email"));
    m.withLinkedin = count(json.value(u"with_linkedin"));
    m.contacted = count(json.value(u"contacted"));
    m.byIndustry = analyticsList<AnalyticsLabelValue>(json.value(u"by_industry"));
    m.byCountry = analyticsList<AnalyticsLabelValue>(json.value(u"by_country"));
    m.bySource = analyticsList<AnalyticsLabelValue>(json.value(u"by_source"));
    m.topCompanies = analyticsList<AnalyticsLabelValue>(json.value(u"top_companies"));
    m.outreach = AnalyticsOutreach::fromJson(analyticsObject(json.value(u"outreach")));
    m.prev = AnalyticsPrev::fromJson(analyticsObject(json.value(u"prev")));
    m.buckets = analyticsList<AnalyticsBucket>(json.value(u"buckets"));
    return m;
}

void FindLeadsAnalyticsDesktopController::onInit()
{
    // The task is not awaited: a QCoro task starts at once and runs on after its handle is
    // dropped. Nobody receives its exceptions, which is why fetch() catches them itself.
    [[maybe_unused]] auto loading = fetch();
}

QCoro::Task<void> FindLeadsAnalyticsDesktopController::fetch()
{
    QPointer<FindLeadsAnalyticsDesktopController> self(this);
    // Taken before the wait, so that a later fetch() makes this ticket outdated. If range A is
    // asked for, then B, and A answers last, A's figures are dropped and B's stay.
    const NewestLoad::Ticket load = m_loads.begin(isLoading);
    hasError.set(false);
    try {
        const ApiResponse response = co_await service.getAnalytics(range());
        // Checked before any member is used, because the controller can be destroyed or closed
        // while the request runs.
        if (!self || isClosed())
            co_return;
        // The answer to a range asked for before the newest one is dropped.
        if (!m_loads.isCurrent(load)) {
            m_loads.finish(load, isLoading);
            co_return;
        }
        // No answer at all: the transport's own reason, as any error on the way.
        if (response.statusCode == 0)
            throw std::runtime_error(responseFailureReason(response).toStdString());
        if (response.statusCode == 200) {
            QJsonParseError parseError{};
            const QJsonDocument document = QJsonDocument::fromJson(response.body, &parseError);
            if (parseError.error != QJsonParseError::NoError)
                throw std::runtime_error(parseError.errorString().toStdString());
            if (!document.isObject())
                throw std::runtime_error("analytics answer is not an object");
            // The figures are replaced only after the whole answer has been parsed; a failed fetch
            // leaves the earlier ones in place.
            analytics.set(FindLeadsAnalyticsModel::fromJson(document.object()));
        } else {
            // A status such as 500 is reported directly as "Server error 500", without reading the
            // body.
            hasError.set(true);
            errorText.set(u"Server error %1"_s.arg(response.statusCode));
        }
    } catch (const std::exception &error) {
        // The exception may come out of the wait itself, before the check above has run, so the
        // controller's existence is tested again here.
        if (!self)
            co_return;
        const QString reason = QString::fromUtf8(error.what());
        // An outdated request must not show its error over the newer one's result, yet its ticket
        // is still finished.
        if (!m_loads.isCurrent(load)) {
            m_loads.finish(load, isLoading);
            co_return;
        }
        hasError.set(true);
        errorText.set(reason);
        platform::log::debug(u"find-leads"_s, u"Analytics fetch error: "_s + reason);
    }
    // Reached after success, an error status and a caught exception alike, so the current load is
    // closed in each of these cases.
    m_loads.finish(load, isLoading);
}
