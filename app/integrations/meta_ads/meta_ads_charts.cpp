// The Meta Ads charts drawn with Qt Charts: this file goes into the "charts"
// module; the application reaches it through meta_ads_charts.h.
#include "app/integrations/meta_ads/meta_ads_charts_drawn.h"
#include "app/ui_kit/charts/natural_spline.h"
#include "platform/text/plain_tool_tip.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsLineItem>
#include <QLegend>
#include <QLineSeries>
#include <QMouseEvent>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace meta_ads_charts {

namespace {

constexpr int kMetaChartHeight = 220;
// Without a drawn value axis beside it, a date label on the axis's very start
// is left out by the chart: the lines keep a fifth of a step of room.
constexpr double kLineSidePad = 0.2;

QChart *metaChartFrame()
{
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    // Room at the sides for half a date label: the first and last labels sit
    // on the first and last points, at the ends of the plot.
    chart->setMargins({16, 4, 16, 4});
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// Index positions 0 … n-1, labelled with every step-th label, with sidePad
// steps of room before the first and after the last.
QCategoryAxis *metaIndexAxis(const QStringList &labels, int step, double sidePad)
{
    auto *axis = new QCategoryAxis;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A lone point gets room on both sides too, or the axis has no length.
    const double pad = labels.size() <= 1 ? 0.5 : sidePad;
    axis->setRange(-pad, std::max(0.0, double(labels.size() - 1)) + pad);
    for (qsizetype i = 0; i < labels.size(); i += step) {
        // Qt Charts draws a label as HTML: a campaign's name is escaped.
        // Category labels must differ: keep them apart with trailing blanks.
        QString label = labels.at(i).toHtmlEscaped();
        while (axis->categoriesLabels().contains(label))
            label += u' ';
        axis->append(label, double(i));
    }
    axis->setGridLineVisible(false);
    axis->setLabelsFont(QFont(axis->labelsFont().family(), 8));
    axis->setLabelsColor(QColor(0x67, 0x74, 0x89));
    return axis;
}

QValueAxis *metaValueAxis(const QList<Series> &series, bool visible)
{
    double top = 0;
    for (const Series &one : series) {
        for (double v : one.values)
            top = std::max(top, v);
    }
    auto *axis = new QValueAxis;
    axis->setRange(0, top > 0 ? top * 1.1 : 1.0);
    axis->setVisible(visible);
    axis->setLabelsFont(QFont(axis->labelsFont().family(), 8));
    axis->setGridLineColor(QColor(0xEE, 0xF0, 0xF3));
    return axis;
}

class MetaChartView;
using MetaPick = std::function<void(MetaChartView &, int, QPoint)>;

// A chart view that answers a click with the index nearest to it.
class MetaChartView : public QChartView
{
public:
    MetaChartView(QChart *chart, int points, MetaPick onPick, QWidget *parent)
        : QChartView(chart, parent), m_points(points), m_onPick(std::move(onPick))
    {
        setRenderHint(QPainter::Antialiasing);
        setMinimumHeight(kMetaChartHeight);
        setStyleSheet(u"background:transparent;border:none;"_s);
    }

    void showLineAt(int index)
    {
        if (chart()->series().isEmpty())
            return;
        QAbstractSeries *first = chart()->series().first();
        const QRectF plot = chart()->plotArea();
        const double x = chart()->mapToPosition(QPointF(index, 0), first).x();
        if (!m_line) {
            m_line = new QGraphicsLineItem(chart());
            m_line->setPen(QPen(QColor(0x67, 0x74, 0x89), 1, Qt::DashLine));
            m_line->setZValue(10);
        }
        m_line->setLine(x, plot.top(), x, plot.bottom());
        m_line->show();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QChartView::resizeEvent(event);
        if (m_onResize)
            m_onResize(width());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        QChartView::mousePressEvent(event);
        if (m_points <= 0 || chart()->series().isEmpty())
            return;
        const QPointF value = chart()->mapToValue(event->position(), chart()->series().first());
        const int index = std::clamp(int(std::lround(value.x())), 0, m_points - 1);
        m_onPick(*this, index, event->globalPosition().toPoint());
    }

public:
    std::function<void(int)> m_onResize;

private:
    int m_points;
    MetaPick m_onPick;
    QGraphicsLineItem *m_line = nullptr;
};

// Re-labels the index axis when the view's width changes.
void metaRelabelOnResize(MetaChartView *view, const QStringList &labels, double sidePad)
{
    view->m_onResize = [view, labels, sidePad](int width) {
        auto axes = view->chart()->axes(Qt::Horizontal);
        if (axes.isEmpty())
            return;
        auto *old = qobject_cast<QCategoryAxis *>(axes.first());
        if (!old)
            return;
        const int step = labelStep(int(labels.size()), width - 40);
        if (old->property("step").toInt() == step)
            return;
        const QList<QAbstractSeries *> series = view->chart()->series();
        view->chart()->removeAxis(old);
        delete old;
        QCategoryAxis *axis = metaIndexAxis(labels, step, sidePad);
        axis->setProperty("step", step);
        view->chart()->addAxis(axis, Qt::AlignBottom);
        for (QAbstractSeries *one : series)
            one->attachAxis(axis);
    };
}

QString metaPointText(const Series &series, int index)
{
    const double value = series.values.value(index);
    return series.name + u": "_s + QString::number(value, 'f', value == std::floor(value) ? 0 : 2);
}

// A click shows the label and every series' value there.
MetaPick metaSeriesPick(const QStringList &labels, const QList<Series> &series)
{
    return [labels, series](MetaChartView &, int index, QPoint at) {
        QStringList lines{labels.value(index)};
        for (const Series &one : series)
            lines << metaPointText(one, index);
        platform::showPlainToolTip(at, lines.join(u'\n'));
    };
}

} // namespace

QWidget *drawnLineChart(const QStringList &labels, const QList<Series> &series, QWidget *parent)
{
    QChart *chart = metaChartFrame();
    auto *xAxis = metaIndexAxis(labels, 1, kLineSidePad);
    QValueAxis *yAxis = metaValueAxis(series, false);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    for (const Series &one : series) {
        auto *line = new QLineSeries;
        line->setName(one.name.toHtmlEscaped());
        line->setColor(one.color);
        line->setPen(QPen(one.color, 2));
        line->setPointsVisible(true);
        for (qsizetype i = 0; i < one.values.size(); ++i)
            line->append(double(i), one.values.at(i));
        chart->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
    }
    auto *view = new MetaChartView(chart, int(labels.size()), metaSeriesPick(labels, series), parent);
    view->setObjectName(u"metaAdsLineChart"_s);
    metaRelabelOnResize(view, labels, kLineSidePad);
    return view;
}

QWidget *drawnGroupedColumns(const QStringList &labels, const QList<Series> &series, QWidget *parent)
{
    QChart *chart = metaChartFrame();
    auto *bars = new QBarSeries;
    for (const Series &one : series) {
        auto *set = new QBarSet(one.name.toHtmlEscaped());
        set->setColor(one.color);
        set->setBorderColor(one.color);
        for (double v : one.values)
            set->append(v);
        bars->append(set);
    }
    chart->addSeries(bars);
    auto *xAxis = metaIndexAxis(labels, 1, 0.5);
    QValueAxis *yAxis = metaValueAxis(series, true);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    bars->attachAxis(xAxis);
    bars->attachAxis(yAxis);
    auto *view = new MetaChartView(chart, int(labels.size()), metaSeriesPick(labels, series), parent);
    view->setObjectName(u"metaAdsColumnChart"_s);
    metaRelabelOnResize(view, labels, 0.5);
    return view;
}

// The trend charts' click: the vertical line and the point's tooltip.
static MetaPick metaTrendPick(const QStringList &labels, const Series &series, const QString &valuePrefix)
{
    return [labels, series, valuePrefix](MetaChartView &view, int index, QPoint at) {
        view.showLineAt(index);
        platform::showPlainToolTip(at, trendTooltip(labels, series, index, valuePrefix));
    };
}

QWidget *drawnScatterTrend(const QStringList &labels, const Series &series, const QString &valuePrefix, QWidget *parent)
{
    QChart *chart = metaChartFrame();
    chart->legend()->hide();
    auto *points = new QScatterSeries;
    points->setName(series.name.toHtmlEscaped());
    points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    points->setMarkerSize(9);
    points->setColor(series.color);
    points->setBorderColor(series.color);
    for (qsizetype i = 0; i < series.values.size(); ++i)
        points->append(double(i), series.values.at(i));
    chart->addSeries(points);
    // Half a step of room on each side keeps the end markers whole.
    auto *xAxis = metaIndexAxis(labels, 1, 0.5);
    QValueAxis *yAxis = metaValueAxis({series}, false);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    points->attachAxis(xAxis);
    points->attachAxis(yAxis);
    auto *view = new MetaChartView(chart, int(labels.size()), metaTrendPick(labels, series, valuePrefix), parent);
    view->setObjectName(u"metaAdsScatterChart"_s);
    metaRelabelOnResize(view, labels, 0.5);
    return view;
}

QWidget *drawnAreaTrend(const QStringList &labels, const Series &series, const QString &valuePrefix, QWidget *parent)
{
    QChart *chart = metaChartFrame();
    chart->legend()->hide();
    // A smooth fill with the thin line along its top alone.
    const QList<QPointF> curve = chart_kit::naturalSplinePoints(series.values, 1);
    auto *top = new QLineSeries;
    top->replace(curve);
    auto *area = new QAreaSeries(top);
    area->setName(series.name.toHtmlEscaped());
    QColor fill = series.color;
    fill.setAlphaF(0.3);
    area->setBrush(fill);
    area->setPen(Qt::NoPen);
    chart->addSeries(area);
    auto *edge = new QLineSeries;
    edge->replace(curve);
    edge->setPen(QPen(series.color, 1.5));
    chart->addSeries(edge);
    auto *xAxis = metaIndexAxis(labels, 1, 0.0);
    QValueAxis *yAxis = metaValueAxis({series}, true);
    yAxis->setGridLineVisible(false);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    for (QAbstractSeries *drawn : {static_cast<QAbstractSeries *>(area), static_cast<QAbstractSeries *>(edge)}) {
        drawn->attachAxis(xAxis);
        drawn->attachAxis(yAxis);
    }
    auto *view = new MetaChartView(chart, int(labels.size()), metaTrendPick(labels, series, valuePrefix), parent);
    view->setObjectName(u"metaAdsAreaChart"_s);
    metaRelabelOnResize(view, labels, 0.0);
    return view;
}

const Drawing *drawing()
{
    static const Drawing table{drawnLineChart, drawnGroupedColumns, drawnScatterTrend, drawnAreaTrend};
    return &table;
}

} // namespace meta_ads_charts

extern "C" __attribute__((visibility("default"))) const meta_ads_charts::Drawing *rivevad_meta_ads_charts()
{
    return meta_ads_charts::drawing();
}
