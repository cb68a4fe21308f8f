#pragma once

// The four charts of the Meta Ads dashboard. Only this file and its source
// know the charting library: callers hand over labels and values and get a
// widget, so the charts can be loaded apart from the rest of the page.
//
// Every chart takes one label per point (index on the horizontal axis);
// labels that would not fit are thinned out, the points all stay.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace meta_ads_charts {

struct Series
{
    QString name;
    QColor color;
    QList<double> values; // one per label
};

// The labels shown for `count` points at `width` pixels: every step-th one
// so that no two of about `labelWidth` pixels overlap. Always at least 1.
int labelStep(int count, int width, int labelWidth = 48);

// "Leads Over Time": lines over the labels, no value axis, the legend below;
// a click on a point shows its value.
QWidget *lineChart(const QStringList &labels, const QList<Series> &series, QWidget *parent = nullptr);
// "Spend vs Leads by Campaign": grouped columns, the value axis from 0, the
// legend below; a click on a column shows its value.
QWidget *groupedColumns(const QStringList &labels, const QList<Series> &series, QWidget *parent = nullptr);
// "CPL Trend": round markers, no value axis, no legend. A click shows a
// vertical line at the nearest point and its label over `valuePrefix` and
// the value.
QWidget *scatterTrend(const QStringList &labels, const Series &series, const QString &valuePrefix,
                      QWidget *parent = nullptr);
// "Daily Spend": a smooth filled area under a thin line, both axes drawn,
// no grid lines, no legend; the same click tooltip as the trend.
QWidget *areaTrend(const QStringList &labels, const Series &series, const QString &valuePrefix,
                   QWidget *parent = nullptr);

// The tooltip text of the trend charts at `index`: the label, then the
// prefix and the value with two decimals.
QString trendTooltip(const QStringList &labels, const Series &series, int index, const QString &valuePrefix);

} // namespace meta_ads_charts
