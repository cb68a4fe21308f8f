// The Meta Ads charts' label thinning and tooltip text: plain functions that
// both the application and the "charts" module use.
#include "app/integrations/meta_ads/meta_ads_charts.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace meta_ads_charts {

int labelStep(int count, int width, int labelWidth)
{
    if (count <= 1 || width <= 0)
        return 1;
    const int fit = std::max(1, width / std::max(1, labelWidth));
    return std::max(1, int(std::ceil(double(count) / double(fit))));
}

QString trendTooltip(const QStringList &labels, const Series &series, int index, const QString &valuePrefix)
{
    return labels.value(index) + u'\n' + valuePrefix + QString::number(series.values.value(index), 'f', 2);
}

} // namespace meta_ads_charts
