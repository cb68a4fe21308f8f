/*
 * Turns a JSON object of ad figures into a MetaAdsAnalyticsModel, or into an error text when the
 * read fails. fromJson puts one StrictReader over the object and hands the small functions of the
 * unnamed namespace to it, one for each kind of nested object. Those functions only fill fields;
 * whether the read as a whole succeeded is asked once, at the end. Apart from the parsing,
 * displayName turns a platform key into a label for people.
 */
#include "app/integrations/meta_ads/meta_ads_models.h"

#include "platform/json/strict_reader.h"

#include <cmath>

using platform::json::StrictReader;
using namespace Qt::StringLiterals;

namespace {

// Any JSON number, cut toward zero.
qint64 metaAdsCount(StrictReader &reader, QStringView key)
{
    // Reading as a double first lets a count written as 12.0 or 12.9 through; both become 12, and
    // -0.5 becomes 0.
    return qint64(std::trunc(reader.number({key})));
}

MetaAdsKpiModel metaAdsKpis(StrictReader &r)
{
    MetaAdsKpiModel kpis;
    kpis.spend = r.number({u"spend"});
    kpis.impressions = metaAdsCount(r, u"impressions");
    kpis.clicks = metaAdsCount(r, u"clicks");
    kpis.ctr = r.number({u"ctr"});
    kpis.reach = metaAdsCount(r, u"reach");
    kpis.frequency = r.number({u"frequency"});
    kpis.leads = metaAdsCount(r, u"leads");
    kpis.cpl = r.number({u"cpl"});
    return kpis;
}

MetaAdsDayModel metaAdsDay(StrictReader &r)
{
    MetaAdsDayModel day;
    day.date = r.textForm({u"date"});
    day.spend = r.number({u"spend"});
    day.impressions = metaAdsCount(r, u"impressions");
    day.clicks = metaAdsCount(r, u"clicks");
    day.leads = metaAdsCount(r, u"leads");
    // Read through optNumber, unlike the cpl of the totals, which goes through number like its
    // neighbours.
    day.cpl = r.optNumber({u"cpl"});
    return day;
}

MetaAdsCampaignModel metaAdsCampaign(StrictReader &r)
{
    MetaAdsCampaignModel campaign;
    campaign.id = r.textForm({u"id"});
    campaign.name = r.textForm({u"name"});
    campaign.spend = r.number({u"spend"});
    campaign.impressions = metaAdsCount(r, u"impressions");
    campaign.clicks = metaAdsCount(r, u"clicks");
    campaign.ctr = r.number({u"ctr"});
    campaign.leads = metaAdsCount(r, u"leads");
    campaign.cpl = r.optNumber({u"cpl"});
    campaign.status = r.textForm({u"status"});
    return campaign;
}

MetaAdsPlatformModel metaAdsPlatform(StrictReader &r)
{
    MetaAdsPlatformModel platform;
    platform.platform = r.textForm({u"platform"});
    platform.impressions = metaAdsCount(r, u"impressions");
    platform.clicks = metaAdsCount(r, u"clicks");
    platform.spend = r.number({u"spend"});
    platform.leads = metaAdsCount(r, u"leads");
    return platform;
}

} // namespace

QString MetaAdsPlatformModel::displayName() const
{
    // Lower-cased for the comparisons only, so "FACEBOOK" and "facebook" share a label.
    const QString key = platform.toLower();
    if (key == u"facebook")
        return u"Facebook"_s;
    if (key == u"instagram")
        return u"Instagram"_s;
    if (key == u"messenger")
        return u"Messenger"_s;
    if (key == u"audience_network")
        return u"Audience Network"_s;
    if (platform.isEmpty())
        return u"—"_s;
    // Built from the key as received, not the lower-cased copy: "newFeed_x" becomes "NewFeed_x",
    // underscore and inner capitals kept.
    return platform.left(1).toUpper() + platform.mid(1);
}

std::optional<MetaAdsAnalyticsModel> MetaAdsAnalyticsModel::fromJson(const QJsonObject &json, QString *error)
{
    StrictReader r(json);
    MetaAdsAnalyticsModel model;
    model.success = r.boolean({u"success"});
    // Without `kpis` every total is 0; a `kpis` of another type fails the read.
    if (auto kpis = r.nested({u"kpis"}, metaAdsKpis))
        model.kpis = *kpis;
    model.activeCampaigns = metaAdsCount(r, u"active_campaigns");
    model.totalCampaigns = metaAdsCount(r, u"total_campaigns");
    model.dailySeries = r.objectList({u"daily_series"}, metaAdsDay);
    model.campaigns = r.objectList({u"campaigns"}, metaAdsCampaign);
    model.platformBreakdown = r.objectList({u"platform_breakdown"}, metaAdsPlatform);
    // Kept as a raw JSON array; no row function gives its entries a type here.
    model.recentLeads = r.array({u"recent_leads"});
    // Must stay after the last read, so that a failure in any field above discards the half-filled
    // model. The caller's error text is written only on failure, and a null pointer is accepted.
    if (!r.ok()) {
        if (error)
            *error = r.error();
        return std::nullopt;
    }
    return model;
}
