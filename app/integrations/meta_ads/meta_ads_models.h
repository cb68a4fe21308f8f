#pragma once

// The analytics record of the connected Meta ad account: account totals, a
// day-by-day series, one entry per campaign and per placement platform, and
// the latest leads of the lead forms.
//
// The readers are strict about types: an integer or real field takes any JSON
// number (an integer cuts a real toward zero), a text field takes any value in
// its text form, and a list of records takes an array of objects. Anything
// else (a number sent as text, an array where an object belongs) makes the
// whole answer unreadable: fromJson then gives none and `error` says where.
// Missing and null values read as 0, empty text or an empty list.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct MetaAdsKpiModel
{
    double spend = 0;
    qint64 impressions = 0;
    qint64 clicks = 0;
    double ctr = 0; // percent: 1.25 is 1.25 %
    qint64 reach = 0;
    double frequency = 0;
    qint64 leads = 0;
    double cpl = 0;

    friend bool operator==(const MetaAdsKpiModel &, const MetaAdsKpiModel &) = default;
};

struct MetaAdsDayModel
{
    QString date; // "yyyy-MM-dd" as the backend sends it
    double spend = 0;
    qint64 impressions = 0;
    qint64 clicks = 0;
    qint64 leads = 0;
    std::optional<double> cpl; // a day without a cost per lead holds none

    friend bool operator==(const MetaAdsDayModel &, const MetaAdsDayModel &) = default;
};

struct MetaAdsCampaignModel
{
    QString id;
    QString name;
    double spend = 0;
    qint64 impressions = 0;
    qint64 clicks = 0;
    double ctr = 0;
    qint64 leads = 0;
    std::optional<double> cpl;
    QString status;

    bool isActive() const { return status.toUpper() == QStringLiteral("ACTIVE"); }

    friend bool operator==(const MetaAdsCampaignModel &, const MetaAdsCampaignModel &) = default;
};

struct MetaAdsPlatformModel
{
    QString platform; // "facebook", "instagram", "messenger", "audience_network", …
    qint64 impressions = 0;
    qint64 clicks = 0;
    double spend = 0;
    qint64 leads = 0;

    // "Facebook", "Audience Network", …; "—" for no key; another key as
    // received with its first character in upper case.
    QString displayName() const;

    friend bool operator==(const MetaAdsPlatformModel &, const MetaAdsPlatformModel &) = default;
};

struct MetaAdsAnalyticsModel
{
    bool success = false; // read, not acted upon
    MetaAdsKpiModel kpis;
    qint64 activeCampaigns = 0;
    qint64 totalCampaigns = 0;
    QList<MetaAdsDayModel> dailySeries;
    QList<MetaAdsCampaignModel> campaigns;
    QList<MetaAdsPlatformModel> platformBreakdown;
    QJsonArray recentLeads; // entries kept exactly as received

    static std::optional<MetaAdsAnalyticsModel> fromJson(const QJsonObject &json, QString *error = nullptr);

    friend bool operator==(const MetaAdsAnalyticsModel &, const MetaAdsAnalyticsModel &) = default;
};
