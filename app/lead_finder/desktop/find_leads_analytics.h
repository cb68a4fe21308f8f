#pragma once

#include "app/core/paged_loads.h"

// What the lead finder's runs found over a range (counts, breakdowns, top
// companies, buckets and the previous range's counts), and the controller
// that loads it for a desktop analytics page. The readers never fail on a
// key: a count that is not an integer (or a text holding one) reads as 0, a
// list that is not a list as empty.

#include "app/lead_finder/find_leads_service.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <optional>

struct AnalyticsLabelValue
{
    QString label;
    qint64 value = 0;
    static AnalyticsLabelValue fromJson(const QJsonObject &json);
    bool operator==(const AnalyticsLabelValue &) const = default;
};

struct AnalyticsOutreach
{
    qint64 none = 0;
    qint64 emailed = 0;
    qint64 linkedin = 0;
    qint64 both = 0;
    static AnalyticsOutreach fromJson(const QJsonObject &json);
    bool operator==(const AnalyticsOutreach &) const = default;
};

struct AnalyticsPrev
{
    qint64 companies = 0;
    qint64 people = 0;
    qint64 total = 0;
    qint64 contacted = 0;
    static AnalyticsPrev fromJson(const QJsonObject &json);
    bool operator==(const AnalyticsPrev &) const = default;
};

struct AnalyticsBucket
{
    QString label;
    std::optional<QString> date;
    qint64 companies = 0;
    qint64 people = 0;
    qint64 total = 0;
    static AnalyticsBucket fromJson(const QJsonObject &json);
    bool operator==(const AnalyticsBucket &) const = default;
};

struct FindLeadsAnalyticsModel
{
    qint64 companies = 0;
    qint64 people = 0;
    qint64 total = 0;
    qint64 withEmail = 0;
    qint64 withLinkedin = 0;
    qint64 contacted = 0;
    QList<AnalyticsLabelValue> byIndustry;
    QList<AnalyticsLabelValue> byCountry;
    QList<AnalyticsLabelValue> bySource;
    QList<AnalyticsLabelValue> topCompanies;
    AnalyticsOutreach outreach;
    AnalyticsPrev prev;
    QList<AnalyticsBucket> buckets;

    static FindLeadsAnalyticsModel fromJson(const QJsonObject &json);
    bool operator==(const FindLeadsAnalyticsModel &) const = default;
};

namespace analytics_read {
// A JSON integer, or a text holding one; anything else 0.
qint64 count(const QJsonValue &value);
// The text form of any value; empty for absent or null.
QString text(const QJsonValue &value);
} // namespace analytics_read

class FindLeadsAnalyticsDesktopController : public platform::Controller
{
    Q_OBJECT
public:
    FindLeadsService service;
    platform::RxBool isLoading{false};
    platform::RxBool hasError{false};
    platform::RxString errorText;
    platform::Rx<std::optional<FindLeadsAnalyticsModel>> analytics;
    platform::RxInt range{90};

    // Loads the range; a failure keeps the last analytics.
    QCoro::Task<void> fetch();

protected:
    void onInit() override;

private:
    NewestLoad m_loads; // a range asked for later wins over an earlier answer
};
