#pragma once

// The Meta Ads charts as the "charts" module draws them (meta_ads_charts.cpp).
// The application calls the functions of meta_ads_charts.h, which load the
// module on first use and pass on to these.

#include "app/integrations/meta_ads/meta_ads_charts.h"

namespace meta_ads_charts {

QWidget *drawnLineChart(const QStringList &labels, const QList<Series> &series, QWidget *parent);
QWidget *drawnGroupedColumns(const QStringList &labels, const QList<Series> &series, QWidget *parent);
QWidget *drawnScatterTrend(const QStringList &labels, const Series &series, const QString &valuePrefix,
                           QWidget *parent);
QWidget *drawnAreaTrend(const QStringList &labels, const Series &series, const QString &valuePrefix,
                        QWidget *parent);

struct Drawing
{
    QWidget *(*lineChart)(const QStringList &, const QList<Series> &, QWidget *);
    QWidget *(*groupedColumns)(const QStringList &, const QList<Series> &, QWidget *);
    QWidget *(*scatterTrend)(const QStringList &, const Series &, const QString &, QWidget *);
    QWidget *(*areaTrend)(const QStringList &, const Series &, const QString &, QWidget *);
};

const Drawing *drawing();

// The module's entry.
inline constexpr const char *kDrawingEntry = "rivevad_meta_ads_charts";
using DrawingEntry = const Drawing *(*)();

} // namespace meta_ads_charts
