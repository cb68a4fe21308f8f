/*
 * Turns the figures of one analytics record into what the page draws: number texts, chart points,
 * funnel stages, labels and colours. The functions keep no state between calls and work on copies,
 * so the record they are given stays as it was. The count formats share one thousands helper and
 * differ only in where they switch to it. The day functions build on sortedDays(), whose order the
 * monthly sums depend on.
 */
#include "app/integrations/meta_ads/meta_ads_format.h"

#include <QDate>
#include <QDateTime>
#include <QMap>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace meta_ads_format {

namespace {

// Knows no unit above K, so large values keep growing in front of it: 1234567 becomes "1234.6K".
QString metaAdsThousands(qint64 value)
{
    return QString::number(double(value) / 1000.0, 'f', 1) + u'K';
}

// Compares text, not dates. That gives time order for ISO dates because they are zero-padded with
// the largest unit first: "2024-09-30" sorts before "2024-10-01".
bool metaAdsDateLess(const QString &a, const QString &b)
{
    return a < b;
}

} // namespace

QString count(qint64 value)
{
    return value < 1000 ? QString::number(value) : metaAdsThousands(value);
}

QString cardCount(qint64 value)
{
    // Differs from count() at one value only: 1000 stays "1000" here and becomes "1.0K" there.
    return value <= 1000 ? QString::number(value) : metaAdsThousands(value);
}

QString funnel(qint64 value)
{
    // Millions are tested first because count() would go on in K.
    if (value >= 1'000'000)
        return QString::number(double(value) / 1'000'000.0, 'f', 1) + u'M';
    return count(value);
}

QString money(double value, int decimals, const QString &symbol)
{
    const double scale = std::pow(10.0, decimals);
    // Rounds before formatting so that a half goes away from zero: 2.5 with 0 decimals is 3.
    double rounded = std::round(value * scale) / scale;
    // A small negative amount rounds to negative zero, which compares equal to 0 and is replaced:
    // -0.4 with 0 decimals prints as "0".
    if (rounded == 0)
        rounded = 0; // no "-0"
    return symbol + QString::number(rounded, 'f', decimals);
}

QString percent(double value)
{
    return QString::number(value, 'f', 2) + u'%';
}

QString leadConversionRate(const MetaAdsKpiModel &kpis)
{
    // 5 leads from 40000 impressions give 0.0125 %, which is why four decimals are kept. The test
    // on impressions also avoids a division by zero.
    const double rate = kpis.impressions > 0 ? double(kpis.leads) / double(kpis.impressions) * 100.0 : 0.0;
    return QString::number(rate, 'f', 4) + u'%';
}

QString currencySymbol(const QString &code)
{
    static const QMap<QString, QString> symbols{
        {u"USD"_s, u"$"_s},  {u"INR"_s, u"₹"_s},   {u"EUR"_s, u"€"_s},   {u"GBP"_s, u"£"_s},
        {u"JPY"_s, u"¥"_s},  {u"CNY"_s, u"¥"_s},   {u"AUD"_s, u"A$"_s},  {u"CAD"_s, u"CA$"_s},
        {u"SGD"_s, u"S$"_s}, {u"AED"_s, u"AED "_s}, {u"BRL"_s, u"R$"_s}, {u"KRW"_s, u"₩"_s},
        {u"RUB"_s, u"₽"_s},  {u"TRY"_s, u"₺"_s},   {u"NGN"_s, u"₦"_s},   {u"PHP"_s, u"₱"_s},
        {u"ILS"_s, u"₪"_s},  {u"VND"_s, u"₫"_s},   {u"THB"_s, u"฿"_s},   {u"MXN"_s, u"MX$"_s},
    };
    const QString key = code.trimmed().toUpper();
    if (key.isEmpty())
        return u"$"_s;
    // The fallback's trailing space separates code and amount, because money() joins them
    // directly: "chf" gives "CHF " and then "CHF 12".
    return symbols.value(key, key + u' ');
}

QList<MetaAdsDayModel> sortedDays(const QList<MetaAdsDayModel> &days)
{
    // Sorts a copy, and stably, so days with the same date text keep the order they came in.
    QList<MetaAdsDayModel> sorted = days;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const MetaAdsDayModel &a, const MetaAdsDayModel &b) { return metaAdsDateLess(a.date, b.date); });
    return sorted;
}

QList<SeriesPoint> leadsOverTime(const QList<MetaAdsDayModel> &days, bool monthly)
{
    QList<SeriesPoint> points;
    const QList<MetaAdsDayModel> sorted = sortedDays(days);
    if (!monthly) {
        points.reserve(sorted.size());
        for (const MetaAdsDayModel &day : sorted)
            points.append({day.date, day.spend, day.impressions, day.clicks, day.leads});
        return points;
    }
    // The days are sorted, so one month's days are neighbours.
    for (const MetaAdsDayModel &day : sorted) {
        if (day.date.size() < 7)
            continue;
        // A whole date rather than "yyyy-MM", so that dayLabel() can read it: "2024-03-17" falls
        // into "2024-03-01".
        const QString month = day.date.left(7) + u"-01"_s;
        if (points.isEmpty() || points.last().date != month)
            points.append({month, 0, 0, 0, 0});
        // Taken only after the append above, so it is the point of this day's month, whether just
        // opened or already there.
        SeriesPoint &point = points.last();
        point.spend += day.spend;
        point.impressions += day.impressions;
        point.clicks += day.clicks;
        point.leads += day.leads;
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const SeriesPoint &a, const SeriesPoint &b) { return metaAdsDateLess(a.date, b.date); });
    return points;
}

QString dayLabel(const QString &date, bool monthly)
{
    // Tries a plain date, then a date with a time. "2024-03-17" becomes "03-17", or "03-24" when
    // monthly.
    QDate day = QDate::fromString(date, Qt::ISODate);
    if (!day.isValid())
        day = QDateTime::fromString(date, Qt::ISODateWithMs).date();
    if (!day.isValid())
        return date;
    return day.toString(monthly ? u"MM-yy"_s : u"MM-dd"_s);
}

QList<MetaAdsDayModel> cplDays(const QList<MetaAdsDayModel> &days)
{
    QList<MetaAdsDayModel> kept;
    for (const MetaAdsDayModel &day : sortedDays(days)) {
        // Callers may read `cpl` of a kept day without testing it again.
        if (day.cpl && *day.cpl > 0)
            kept.append(day);
    }
    return kept;
}

QString campaignLabel(const QString &name)
{
    // A name of ten characters stays whole; one of eleven loses its last character to the "…".
    return name.size() <= 10 ? name : name.left(10) + u'…';
}

QList<FunnelStage> funnelStages(const MetaAdsKpiModel &kpis)
{
    // With no impressions the base is 1, which keeps the divisions below defined.
    const double base = kpis.impressions > 0 ? double(kpis.impressions) : 1.0;
    auto stage = [base](const QString &label, QColor color, qint64 value) {
        // The lower bound leaves a sliver of bar for tiny or zero stages: 50 of 10000 is 0.005 and
        // is drawn as 0.02. The value itself is passed on unchanged.
        return FunnelStage{label, color, value, std::clamp(double(value) / base, 0.02, 1.0)};
    };
    // The order matters: step rates are worked out between neighbours in this list.
    return {stage(u"Impressions"_s, QColor(0x4A, 0x90, 0xD9), kpis.impressions),
            stage(u"Reach"_s, QColor(0x6C, 0x63, 0xFF), kpis.reach),
            stage(u"Clicks"_s, QColor(0x9B, 0x59, 0xB6), kpis.clicks),
            stage(u"Leads"_s, QColor(0x2E, 0xCC, 0x71), kpis.leads)};
}

QString stepRate(qint64 from, qint64 to)
{
    if (from <= 0)
        return u"—"_s;
    return QString::number(double(to) / double(from) * 100.0, 'f', 1) + u'%';
}

QList<std::pair<QString, PlatformLook>> doughnutLooks()
{
    // These colours are separate from platformCardColor(), and some differ for the same key, so a
    // change here does not reach the cards.
    return {{u"facebook"_s, {QColor(0x21, 0x96, 0xF3), u"Facebook"_s}},
            {u"instagram"_s, {QColor(0xEC, 0x48, 0x99), u"Instagram"_s}},
            {u"messenger"_s, {QColor(0x00, 0x90, 0x56), u"Messenger"_s}},
            {u"audience_network"_s, {QColor(0xFF, 0x95, 0x00), u"Audience Network"_s}},
            {u"unknown"_s, {QColor(0x67, 0x74, 0x89), u"Unknown"_s}}};
}

QColor platformCardColor(const QString &key)
{
    const QString lower = key.toLower();
    if (lower == u"facebook")
        return QColor(0x18, 0x77, 0xF2);
    if (lower == u"instagram")
        return QColor(0xE1, 0x30, 0x6C);
    if (lower == u"messenger")
        return QColor(0x00, 0x84, 0xFF);
    if (lower == u"audience_network")
        return QColor(0xE6, 0x51, 0x00);
    return QColor(0x67, 0x74, 0x89);
}

double spendShare(double spend, double total)
{
    // The clamp keeps the result usable as a bar's fill even when a spend is negative.
    return total > 0 ? std::clamp(spend / total, 0.0, 1.0) : 0.0;
}

} // namespace meta_ads_format
