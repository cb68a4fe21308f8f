#include "app/ui_kit/charts/chart_kit.h"

#include "platform/log/logger.h"
#include "platform/plugins/lazy_module.h"

#include <QAtomicInteger>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace chart_kit {

namespace {

struct ChartKitModuleState
{
    QMutex mutex;
    QString baseName = u"charts"_s;
};

ChartKitModuleState &chartKitModuleState()
{
    static ChartKitModuleState state;
    return state;
}

QAtomicInteger<int> chartKitFailureLogged{0};

} // namespace

void setModuleName(const QString &baseName)
{
    ChartKitModuleState &state = chartKitModuleState();
    const QMutexLocker lock(&state.mutex);
    state.baseName = baseName;
}

void *resolveEntryAddress(const char *symbol, QString *failure)
{
    QString baseName;
    {
        ChartKitModuleState &state = chartKitModuleState();
        const QMutexLocker lock(&state.mutex);
        baseName = state.baseName;
    }
    return platform::LazyModule::resolveAddress(baseName, symbol, failure);
}

const ChartKit *kit(QString *failure)
{
    const auto entry = resolveEntry<ChartKitEntry>(kChartKitEntry, failure);
    return entry ? entry() : nullptr;
}

QWidget *unavailable(const QString &failure, QWidget *parent)
{
    if (chartKitFailureLogged.testAndSetRelaxed(0, 1))
        platform::log::warning(u"Charts: "_s, failure);
    auto *placeholder = new QLabel(QString::fromLatin1(kUnavailableText), parent);
    placeholder->setObjectName(u"chartUnavailable"_s);
    placeholder->setAlignment(Qt::AlignCenter);
    placeholder->setStyleSheet(u"color:#94A3B8;font-size:12px;background:transparent;border:none;"_s);
    return placeholder;
}

QWidget *build(const Chart &chart, QWidget *parent)
{
    QString failure;
    if (const ChartKit *charts = kit(&failure))
        return charts->build(chart, parent);
    QWidget *placeholder = unavailable(failure, parent);
    if (chart.fixedSize)
        placeholder->setFixedSize(*chart.fixedSize);
    else if (chart.fixedHeight > 0)
        placeholder->setFixedHeight(chart.fixedHeight);
    return placeholder;
}

QRectF plotArea(const QWidget *view)
{
    const ChartKit *charts = kit();
    return charts ? charts->plotArea(view) : QRectF();
}

QPointF mapToPosition(const QWidget *view, QPointF value)
{
    const ChartKit *charts = kit();
    return charts ? charts->mapToPosition(view, value) : QPointF();
}

const Chart *description(const QWidget *view)
{
    const ChartKit *charts = kit();
    return charts ? charts->description(view) : nullptr;
}

} // namespace chart_kit
