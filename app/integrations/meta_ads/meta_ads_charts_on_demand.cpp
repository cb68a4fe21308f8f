// The Meta Ads charts as the application calls them: each loads the "charts"
// module on first use; without it the chart's place says so.
#include "app/integrations/meta_ads/meta_ads_charts.h"

#include "app/integrations/meta_ads/meta_ads_charts_drawn.h"
#include "app/ui_kit/charts/chart_kit.h"

#include <QWidget>

namespace meta_ads_charts {

namespace {

// Equal to the minimum height of the drawn charts, so a placeholder asks for the same room.
constexpr int kMetaOnDemandHeight = 220;

// Gives either the module's function table or null with *placeholder set, never both. The callers
// rely on this: they return the placeholder exactly when the table is null.
const Drawing *metaOnDemandDrawing(QWidget *parent, QWidget **placeholder)
{
    QString failure;
    const auto entry = chart_kit::resolveEntry<DrawingEntry>(kDrawingEntry, &failure);
    // The entry returns the address of a static table inside the module, so callers must not
    // delete it.
    if (entry)
        return entry();
    *placeholder = chart_kit::unavailable(failure, parent);
    (*placeholder)->setMinimumHeight(kMetaOnDemandHeight);
    return nullptr;
}

} // namespace

// The parent goes to whichever widget is made, chart or placeholder, so the caller treats both
// alike. The three functions below follow the same pattern.
QWidget *lineChart(const QStringList &labels, const QList<Series> &series, QWidget *parent)
{
    QWidget *placeholder = nullptr;
    // Resolved anew on each call; no result, good or failed, is kept here.
    const Drawing *drawn = metaOnDemandDrawing(parent, &placeholder);
    return drawn ? drawn->lineChart(labels, series, parent) : placeholder;
}

QWidget *groupedColumns(const QStringList &labels, const QList<Series> &series, QWidget *parent)
{
    QWidget *placeholder = nullptr;
    const Drawing *drawn = metaOnDemandDrawing(parent, &placeholder);
    return drawn ? drawn->groupedColumns(labels, series, parent) : placeholder;
}

QWidget *scatterTrend(const QStringList &labels, const Series &series, const QString &valuePrefix, QWidget *parent)
{
    QWidget *placeholder = nullptr;
    const Drawing *drawn = metaOnDemandDrawing(parent, &placeholder);
    return drawn ? drawn->scatterTrend(labels, series, valuePrefix, parent) : placeholder;
}

QWidget *areaTrend(const QStringList &labels, const Series &series, const QString &valuePrefix, QWidget *parent)
{
    QWidget *placeholder = nullptr;
    const Drawing *drawn = metaOnDemandDrawing(parent, &placeholder);
    return drawn ? drawn->areaTrend(labels, series, valuePrefix, parent) : placeholder;
}

} // namespace meta_ads_charts
