/*
 * Passes chart calls on to a kit object that lives in a lazily loaded module, and stands in a text
 * label when that object cannot be had. Each call goes through kit, which looks the entry up by
 * symbol under a module base name kept in one mutex-guarded state. build hands the description to
 * the kit and, for an animated chart, attaches a helper that waits for the view's first Show event
 * and then drives the kit's grow from 0 to 1. The query functions give empty results without a
 * kit.
 */
#include "app/ui_kit/charts/chart_kit.h"

#include "platform/clock/clock.h"
#include "platform/log/logger.h"
#include "platform/plugins/lazy_module.h"

#include <QAtomicInteger>
#include <QEasingCurve>
#include <QEvent>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QVariantAnimation>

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

// Grows a chart's series in once its view is first shown. The growth runs
// on platform::Clock as the kit's other animations do, so a test's manual
// clock (and settleAnimations) brings it to its end. Until then the view
// shows the full values: a picture of a view never shown is not empty.
class ChartGrowth final : public QObject
{
public:
    // The view is the parent, so this object is deleted with it; build can therefore drop the
    // pointer it gets from new.
    ChartGrowth(const ChartKit *kit, QWidget *view, int ms) : QObject(view), m_kit(kit), m_view(view), m_ms(ms)
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && event->type() == QEvent::Show && m_view) {
            // Only the first Show counts: with the filter gone, hiding the view and showing it
            // again does not replay the growth.
            m_view->removeEventFilter(this);
            auto *animation = new QVariantAnimation(this);
            animation->setStartValue(0.0);
            animation->setEndValue(1.0);
            animation->setDuration(m_ms);
            animation->setEasingCurve(QEasingCurve::OutQuart);
            connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &growth) {
                if (m_view)
                    m_kit->grow(m_view, growth.toDouble());
            });
            // Puts the series at zero while still inside the Show event, so the first paint does
            // not depend on when the clock delivers its first value.
            m_kit->grow(m_view, 0);
            platform::Clock::startAnimation(animation, QAbstractAnimation::DeleteWhenStopped);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const ChartKit *m_kit;
    QPointer<QWidget> m_view;
    int m_ms;
};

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
        // Copies the name in a scope of its own, so the mutex is released before the module is
        // resolved and a slow load does not block setModuleName.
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
    // The swap from 0 to 1 succeeds for one caller even when several threads fail together.
    // Nothing sets the flag back, so later failures show the label without a log line.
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
    if (const ChartKit *charts = kit(&failure)) {
        QWidget *view = charts->build(chart, parent);
        if (chart.animationMs > 0)
            new ChartGrowth(charts, view, chart.animationMs);
        return view;
    }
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
