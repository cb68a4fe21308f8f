#pragma once

// The statistics answer of "/ai-sdr/dashboard/stats/": totals, the pipeline
// conversion, the score distribution, the last seven days, the daily trend
// and the hot leads. Values are read leniently; a breach of the answer's
// shape (an object where a list belongs, a hot lead that is not an object)
// fails the whole read with LinkedinStatsReadError.

#include "app/linkedin/linkedin_lead_model.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <stdexcept>

class LinkedinStatsReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct ConversionModel
{
    qint64 totalLeads = 0;
    qint64 commented = 0;
    double commentedRate = 0;
    qint64 invited = 0;
    double invitedRate = 0;
    qint64 connected = 0;
    double connectedRate = 0;
    qint64 messaged = 0;
    double messagedRate = 0;
    qint64 replied = 0;
    double repliedRate = 0;
    qint64 meetingBooked = 0;
    double meetingBookedRate = 0;
    qint64 crmSynced = 0;
    double crmSyncedRate = 0;
    friend bool operator==(const ConversionModel &, const ConversionModel &) = default;
};

struct ScoreBucketsModel
{
    qint64 low = 0, medium = 0, high = 0, hot = 0;
    friend bool operator==(const ScoreBucketsModel &, const ScoreBucketsModel &) = default;
};

struct ScoreDistributionModel
{
    ScoreBucketsModel buckets;
    double average = 0;
    friend bool operator==(const ScoreDistributionModel &, const ScoreDistributionModel &) = default;
};

struct RecentActivityModel
{
    qint64 newLeads7d = 0, connected7d = 0, replied7d = 0;
    friend bool operator==(const RecentActivityModel &, const RecentActivityModel &) = default;
};

struct DailyLeadsTrendModel
{
    QString date;
    qint64 count = 0;
    friend bool operator==(const DailyLeadsTrendModel &, const DailyLeadsTrendModel &) = default;
};

struct LinkedinStatsModel
{
    qint64 totalLeads = 0;
    ConversionModel conversion;
    ScoreDistributionModel scoreDistribution;
    RecentActivityModel recentActivity;
    QList<DailyLeadsTrendModel> dailyLeadsTrend;
    QList<LinkedinLeadModel> hotLeads;

    static LinkedinStatsModel fromJson(const QJsonObject &json);

    // The integer and real readers of the answer: numbers truncated toward
    // zero, numeric texts parsed, anything else 0.
    static qint64 toInt(const QJsonValue &value);
    static double toDouble(const QJsonValue &value);
    friend bool operator==(const LinkedinStatsModel &, const LinkedinStatsModel &) = default;
};
