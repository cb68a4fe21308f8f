#pragma once

// What the Meta Ads page shows of the analytics record: its number formats,
// the points of its charts and the colours of the placement platforms. The
// figures are the backend's; only rates, shares and monthly sums are
// computed here.

#include "app/integrations/meta_ads/meta_ads_models.h"

#include <QColor>
#include <QList>
#include <QString>

namespace meta_ads_format {

// Dashboard counts: 999, then 1.0K from 1000 on (2500000 gives 2500.0K).
QString count(qint64 value);
// Card counts of the campaign and platform tabs: in full up to and
// including 1000, then 1.0K.
QString cardCount(qint64 value);
// Funnel values: in full below 1000, K below a million, then 2.5M.
QString funnel(qint64 value);
// `symbol` and the amount rounded to `decimals` (a half away from zero), no
// grouping: 1234.5 with 0 decimals gives $1235.
QString money(double value, int decimals, const QString &symbol);
// Two decimals and "%".
QString percent(double value);
// Leads over impressions, times 100, four decimals and "%"; 0 without
// impressions.
QString leadConversionRate(const MetaAdsKpiModel &kpis);

// The symbol of an ISO currency code ("INR" gives "₹"); "$" when no code is
// known; an unlisted code followed by a space.
QString currencySymbol(const QString &code);

// One point of "Leads Over Time".
struct SeriesPoint
{
    QString date;
    double spend = 0;
    qint64 impressions = 0;
    qint64 clicks = 0;
    qint64 leads = 0;
};
// The days in date order; monthly, one point per month ("yyyy-MM-01")
// summing its days, leaving out dates shorter than seven characters.
QList<SeriesPoint> leadsOverTime(const QList<MetaAdsDayModel> &days, bool monthly);
// "MM-dd" (or "MM-yy" monthly) of an ISO date; the text unchanged when it
// does not read as one.
QString dayLabel(const QString &date, bool monthly = false);
// The days sorted by their date text.
QList<MetaAdsDayModel> sortedDays(const QList<MetaAdsDayModel> &days);
// The days with a cost per lead above 0, sorted.
QList<MetaAdsDayModel> cplDays(const QList<MetaAdsDayModel> &days);
// A campaign's column label: ten characters, then "…".
QString campaignLabel(const QString &name);

struct FunnelStage
{
    QString label;
    QColor color;
    qint64 value = 0;
    double fill = 0; // of the bar, 0.02 … 1
};
QList<FunnelStage> funnelStages(const MetaAdsKpiModel &kpis);
// The next stage's share of this one, "12.5%"; "—" when this one is 0.
QString stepRate(qint64 from, qint64 to);

// The "Leads By Platform" doughnut's colours and labels by lower-case key.
struct PlatformLook
{
    QColor color;
    QString label;
};
QList<std::pair<QString, PlatformLook>> doughnutLooks();
// The platform cards' colour of a key (any case); grey for others.
QColor platformCardColor(const QString &key);
// A platform's share of the total spend, 0 … 1; 0 without a total.
double spendShare(double spend, double total);

} // namespace meta_ads_format
