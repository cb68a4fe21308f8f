// The "charts" module: the chart kit drawn with Qt Charts. Only Qt goes into
// this library; its one visible symbol is the kit's entry.
#include "app/ui_kit/charts/chart_kit.h"
#include "app/ui_kit/charts/natural_spline.h"

#include <QAbstractBarSeries>
#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QHorizontalStackedBarSeries>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QSplineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QXYSeries>

#include <algorithm>
#include <cmath>
#include <concepts>

namespace chart_kit {

namespace {

// Qt gives each slice its share of the sum of the values, spread over the sweep from start to end
// angle: values 1 and 3 over 0 to 360 take 90 and 270 degrees. grow later moves the end angle
// alone and leaves the values as set here.
QAbstractSeries *kitDonut(const Series &description)
{
    auto *series = new QPieSeries;
    series->setPieSize(description.pieSize);
    series->setHoleSize(description.holeSize);
    series->setPieStartAngle(description.startAngle);
    series->setPieEndAngle(description.endAngle);
    for (const Slice &one : description.slices) {
        QPieSlice *slice = series->append(QString(), one.value);
        slice->setColor(one.colour);
        slice->setBorderColor(one.colour);
        slice->setLabelVisible(false);
    }
    return series;
}

// A column with its top corners rounded by `radius`, its foot square.
QPainterPath roundedTopColumn(const QRectF &column, qreal radius)
{
    // Two corners share the width but each side holds one, hence half the width and the whole
    // height. A column 20 wide and 6 high with radius 8 gets min(8, 10, 6) = 6, so a low column
    // does not bulge below its foot.
    const qreal r = std::min({radius, column.width() / 2, column.height()});
    QPainterPath path;
    path.moveTo(column.bottomLeft());
    path.lineTo(column.left(), column.top() + r);
    // Qt counts arc angles counter-clockwise from three o'clock, so 180 with a sweep of -90 runs
    // clockwise from the left side up to the top edge, where the next line picks up.
    path.arcTo(QRectF(column.left(), column.top(), 2 * r, 2 * r), 180, -90);
    path.lineTo(column.right() - r, column.top());
    path.arcTo(QRectF(column.right() - 2 * r, column.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(column.bottomRight());
    path.closeSubpath();
    return path;
}

// The same row with its value end (the right) rounded.
QPainterPath roundedEndRow(const QRectF &row, qreal radius)
{
    // Here the two rounded corners share the right edge, so the height is halved and the width is
    // not: a row 30 long and 10 high is limited to a radius of 5.
    const qreal r = std::min({radius, row.height() / 2, row.width()});
    QPainterPath path;
    path.moveTo(row.topLeft());
    path.lineTo(row.right() - r, row.top());
    path.arcTo(QRectF(row.right() - 2 * r, row.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(row.right(), row.bottom() - r);
    path.arcTo(QRectF(row.right() - 2 * r, row.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(row.bottomLeft());
    path.closeSubpath();
    return path;
}

// The sets of an upright column series that round their tops (or of a row
// series that round their value ends): Qt Charts
// draws square bars, so those sets' own bars stay clear (they still take the
// clicks) and this item paints them from the plot's positions.
class RoundedTopColumns : public QGraphicsItem
{
public:
    RoundedTopColumns(QChart *chart, QAbstractSeries *series, Series description)
        : QGraphicsItem(chart), m_chart(chart), m_series(series), m_description(std::move(description))
    {
        // Takes no mouse button, so a press goes to the transparent bars below, whose series emits
        // the click.
        setAcceptedMouseButtons(Qt::NoButton);
        // Lifts the item above the chart's series, so that square bars of the same stack do not
        // cover the rounded ones.
        setZValue(1000);
        QObject::connect(chart, &QChart::plotAreaChanged, chart, [this] {
            prepareGeometryChange();
            update();
        });
    }

    QRectF boundingRect() const override { return m_chart->plotArea(); }

    void setGrowth(double growth)
    {
        m_growth = growth;
        update();
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        // In series coordinates category i is centred on i, so a bar width of 0.5 makes category 2
        // reach from 1.75 to 2.25.
        const qreal half = m_description.barWidth / 2;
        // The longest set decides the number of categories. A shorter set reads as 0 beyond its
        // end, which paints nothing and leaves the stack's base where it was.
        qsizetype categories = 0;
        for (const BarSet &set : m_description.sets)
            categories = std::max(categories, set.values.size());
        for (qsizetype i = 0; i < categories; ++i) {
            double base = 0;
            for (const BarSet &set : m_description.sets) {
                const double value = set.values.value(i) * m_growth;
                // Square sets are skipped because Qt draws them itself, but they still move the
                // base below, or the rounded sets above them would sit too low. With values 3 and
                // 2 at growth 0.5 the first spans 0 to 1.5 and the second 1.5 to 2.5.
                if (set.topCornerRadius > 0 && value > 0) {
                    painter->setBrush(set.colour);
                    if (m_description.kind == Series::Kind::HorizontalStackedBars) {
                        const QPointF end = m_chart->mapToPosition(QPointF(base + value, qreal(i) - half), m_series);
                        const QPointF start = m_chart->mapToPosition(QPointF(base, qreal(i) + half), m_series);
                        painter->drawPath(roundedEndRow(QRectF(start, end).normalized(), set.topCornerRadius));
                    } else {
                        // Value coordinates grow upwards and chart positions downwards, and an
                        // axis may be reversed; normalized turns the two opposite corners into a
                        // rectangle of positive size whichever way they fall.
                        const QPointF top = m_chart->mapToPosition(QPointF(qreal(i) - half, base + value), m_series);
                        const QPointF foot = m_chart->mapToPosition(QPointF(qreal(i) + half, base), m_series);
                        painter->drawPath(roundedTopColumn(QRectF(top, foot).normalized(), set.topCornerRadius));
                    }
                }
                base += value;
            }
        }
    }

private:
    // The chart and the series are borrowed, the chart being this item's parent; the description
    // is a copy, so paint does not rely on the one given to build.
    QChart *m_chart;
    QAbstractSeries *m_series;
    Series m_description;
    double m_growth = 1;
};

// The view that the kit recognises as its own. Its copy of the description holds the full values,
// and grow scales from these each time, so repeated calls do not compound and a growth of 1
// restores them exactly.
class KitChartView : public QChartView
{
public:
    KitChartView(QChart *chart, Chart description, QWidget *parent)
        : QChartView(chart, parent), m_description(std::move(description))
    {
    }

    const Chart &kitDescription() const { return m_description; }

    // The first two lists run parallel to the description's series, with a null edge where a
    // series has none; the rounded items have no such index. Call it before grow, which does
    // nothing while the lists are empty.
    void setDrawn(QList<QAbstractSeries *> drawn, QList<QLineSeries *> edges, QList<RoundedTopColumns *> rounded)
    {
        m_drawn = std::move(drawn);
        m_edges = std::move(edges);
        m_rounded = std::move(rounded);
    }

    // Draws every series at `growth` (0 to 1) of its values: columns and
    // lines rise from zero, a donut sweeps round from its start angle.
    void grow(double growth)
    {
        for (qsizetype i = 0; i < m_drawn.size() && i < m_description.series.size(); ++i) {
            const Series &one = m_description.series.at(i);
            QAbstractSeries *series = m_drawn.at(i);
            if (auto *pie = qobject_cast<QPieSeries *>(series)) {
                // Scales the sweep and not the angle itself, so a donut that starts at 90 and ends
                // at 450 stands at 180 at growth 0.25.
                pie->setPieEndAngle(one.startAngle + (one.endAngle - one.startAngle) * growth);
            } else if (auto *bars = qobject_cast<QAbstractBarSeries *>(series)) {
                const QList<QBarSet *> sets = bars->barSets();
                for (qsizetype s = 0; s < sets.size() && s < one.sets.size(); ++s) {
                    // Overwrites the values in place. The indices exist because kitBars appended
                    // one bar per value, in the same order.
                    for (qsizetype v = 0; v < one.sets.at(s).values.size(); ++v)
                        sets.at(s)->replace(v, one.sets.at(s).values.at(v) * growth);
                }
            } else if (auto *area = qobject_cast<QAreaSeries *>(series)) {
                // Fill and edge receive the same points, so the pen line stays on the rim of the
                // fill at every step; the lower line does not move.
                const QList<QPointF> curve = naturalSplinePoints(one.values, growth);
                area->upperSeries()->replace(curve);
                if (QLineSeries *edge = m_edges.value(i))
                    edge->replace(curve);
            } else if (auto *line = qobject_cast<QXYSeries *>(series)) {
                line->replace(grownPoints(one.values, growth));
            }
        }
        // The clear bars were scaled above and the painted ones take the same factor here, which
        // keeps the clickable area under the visible column.
        for (RoundedTopColumns *columns : std::as_const(m_rounded))
            columns->setGrowth(growth);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The event is in widget coordinates while the plot area and mapToValue use the chart's,
        // so the point goes through the scene first.
        const QPointF inChart = chart()->mapFromScene(mapToScene(event->position().toPoint()));
        if (m_description.pressed
            && (!m_description.pressesInsidePlotOnly || chart()->plotArea().contains(inChart))) {
            const QPointF value = chart()->mapToValue(inChart);
            const qsizetype points = m_description.series.isEmpty() ? 0 : m_description.series.first().values.size();
            // Rounds to the nearest position and keeps it within the first series' values: with 5
            // values, 2.6 gives 3, -0.8 gives 0 and 9 gives 4. Without values the upper bound is
            // held at 0, so the callback gets 0 and not -1.
            m_description.pressed(std::clamp(int(std::lround(value.x())), 0, std::max(0, int(points) - 1)));
        }
        QChartView::mousePressEvent(event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        // The base class fits the chart to the new size first, so the callback can ask for
        // positions that match it.
        QChartView::resizeEvent(event);
        if (m_description.resized)
            m_description.resized();
    }

private:
    static QList<QPointF> grownPoints(const QList<double> &values, double growth)
    {
        QList<QPointF> points;
        points.reserve(values.size());
        for (qsizetype i = 0; i < values.size(); ++i)
            points.append(QPointF(qreal(i), values.at(i) * growth));
        return points;
    }

    Chart m_description;
    QList<QAbstractSeries *> m_drawn;
    QList<QLineSeries *> m_edges; // an area's top line, by the index of its series
    QList<RoundedTopColumns *> m_rounded;
};

// Builds either kind of stacked series. The receiver bounds the life of the click connection, and
// the handler is copied into it, since the description may be gone when a bar is clicked.
template <class BarSeries>
BarSeries *kitBars(const Chart &chart, const Series &description, QObject *receiver)
{
    auto *series = new BarSeries;
    series->setBarWidth(description.barWidth);
    for (const BarSet &one : description.sets) {
        auto *set = new QBarSet(one.label.toHtmlEscaped());
        for (double value : one.values)
            set->append(value);
        // Rounded tops are painted over the chart (RoundedTopColumns).
        const bool rounded = one.topCornerRadius > 0
                             && (std::same_as<BarSeries, QStackedBarSeries> || std::same_as<BarSeries, QHorizontalStackedBarSeries>);
        set->setColor(rounded ? QColor(Qt::transparent) : one.colour);
        set->setBorderColor(rounded ? QColor(Qt::transparent) : one.colour);
        series->append(set);
    }
    if (chart.clicked)
        QObject::connect(series, &BarSeries::clicked, receiver,
                         [clicked = chart.clicked](int index, QBarSet *) { clicked(index); });
    return series;
}

QSplineSeries *kitSpline(const Series &description)
{
    auto *line = new QSplineSeries;
    for (qsizetype i = 0; i < description.values.size(); ++i)
        line->append(qreal(i), description.values.at(i));
    line->setPen(description.pen);
    return line;
}

// A smooth area: the fill under the curve, unstroked, and the curve itself
// as `edge`, so that only the top is drawn in the pen.
QAbstractSeries *kitArea(const Series &description, QLineSeries **edge)
{
    const QList<QPointF> curve = naturalSplinePoints(description.values, 1);
    auto *upper = new QLineSeries;
    upper->replace(curve);
    QLineSeries *lower = nullptr;
    // Two lines bound the fill: on an axis from -10 to 10 the line of zeros stops it at 0. One
    // point per value is enough here, as the line is straight and spans the same 0 to n-1 as the
    // curve.
    if (description.zeroLowerLine) {
        lower = new QLineSeries;
        for (qsizetype i = 0; i < description.values.size(); ++i)
            lower->append(qreal(i), 0);
    }
    auto *area = new QAreaSeries(upper, lower);
    area->setBrush(description.brush);
    area->setPen(Qt::NoPen);
    area->setPointLabelsVisible(false);
    *edge = new QLineSeries;
    (*edge)->replace(curve);
    (*edge)->setPen(description.pen);
    return area;
}

// Creates the axis for its kind, then applies the settings shared by all kinds. It is not yet tied
// to a chart; build adds it and attaches the series.
QAbstractAxis *kitAxis(const Axis &description)
{
    QAbstractAxis *axis = nullptr;
    switch (description.kind) {
    case Axis::Kind::BarCategory: {
        auto *bands = new QBarCategoryAxis;
        for (const QString &category : description.categories) {
            const QString label = category.toHtmlEscaped();
            bands->append(label);
        }
        bands->setTruncateLabels(description.truncateLabels);
        axis = bands;
        break;
    }
    case Axis::Kind::Category: {
        auto *positions = new QCategoryAxis;
        // By default a category's label is centred in the span that ends at its value; this puts
        // it on the value, under its data point.
        positions->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        for (qsizetype i = 0; i < description.categories.size(); ++i) {
            // Category labels must be unique; a repeat gets an invisible mark.
            QString label = description.categories.at(i).toHtmlEscaped();
            // Loops because a marked label may be taken too: of three labels "Mon" the second gets
            // one mark and the third two.
            while (positions->categoriesLabels().contains(label))
                label += QChar(0x200B);
            // Qt ignores a category whose value is not above the previous one, so positions must
            // rise. A label past the end of the list falls back to its index: after positions 0
            // and 5 a third label would land on 2 and be dropped, so give a position for every
            // label or for none.
            positions->append(label, description.positions.value(i, qreal(i)));
        }
        positions->setTruncateLabels(description.truncateLabels);
        axis = positions;
        break;
    }
    case Axis::Kind::Value: {
        auto *values = new QValueAxis;
        if (description.tickInterval) {
            // Ticks now fall at the anchor plus multiples of the interval, wherever the range
            // begins: anchor 0 and interval 25 on a range of 10 to 90 give 25, 50 and 75.
            values->setTickType(QValueAxis::TicksDynamic);
            values->setTickAnchor(description.tickAnchor);
            values->setTickInterval(*description.tickInterval);
        }
        if (!description.labelFormat.isEmpty())
            values->setLabelFormat(description.labelFormat);
        axis = values;
        break;
    }
    }
    if (description.range)
        axis->setRange(description.range->first, description.range->second);
    // Has to follow setRange, as it widens the range that is set at that moment.
    if (auto *values = qobject_cast<QValueAxis *>(axis); values && description.niceNumbers)
        values->applyNiceNumbers();
    axis->setVisible(description.visible);
    axis->setLineVisible(description.lineVisible);
    axis->setGridLineVisible(description.gridLineVisible);
    axis->setReverse(description.reverse);
    if (description.labelsFont)
        axis->setLabelsFont(*description.labelsFont);
    if (description.labelsColour)
        axis->setLabelsColor(*description.labelsColour);
    if (description.gridLineColour)
        axis->setGridLineColor(*description.gridLineColour);
    // Applied after the colour, so when both are given the pen's own colour wins.
    if (description.gridLinePen)
        axis->setGridLinePen(*description.gridLinePen);
    return axis;
}

// Holds no state: everything about a chart lives in its view, so one shared const instance serves
// all callers.
class QtChartKit final : public ChartKit
{
public:
    QWidget *build(const Chart &description, QWidget *parent) const override
    {
        auto *chart = new QChart;
        QList<QAbstractSeries *> drawn;
        QList<QLineSeries *> edges;
        for (const Series &one : description.series) {
            QLineSeries *edge = nullptr;
            switch (one.kind) {
            case Series::Kind::Donut:
                drawn.append(kitDonut(one));
                break;
            case Series::Kind::StackedBars:
                drawn.append(kitBars<QStackedBarSeries>(description, one, chart));
                break;
            case Series::Kind::HorizontalStackedBars:
                drawn.append(kitBars<QHorizontalStackedBarSeries>(description, one, chart));
                break;
            case Series::Kind::Area:
                drawn.append(kitArea(one, &edge));
                break;
            case Series::Kind::Spline:
                drawn.append(kitSpline(one));
                break;
            }
            // A series must be in the chart before an axis can be attached to it, which is why the
            // axes wait for a second loop.
            chart->addSeries(drawn.last());
            // Appended even when null, so that an edge keeps the index of its area series.
            edges.append(edge);
            if (edge)
                chart->addSeries(edge);
        }
        chart->legend()->hide();
        chart->setBackgroundVisible(false);
        chart->setPlotAreaBackgroundVisible(false);
        chart->setMargins(description.margins);
        if (description.zeroLayoutMargins)
            chart->layout()->setContentsMargins(0, 0, 0, 0);
        for (const Axis &one : description.axes) {
            QAbstractAxis *axis = kitAxis(one);
            chart->addAxis(axis, one.alignment);
            for (QAbstractSeries *series : std::as_const(drawn))
                series->attachAxis(axis);
            for (QLineSeries *edge : std::as_const(edges))
                if (edge)
                    edge->attachAxis(axis);
        }
        // The axes keep the range of the full values while the series grow
        // into it (the app side runs the growth on its clock).
        for (QAbstractAxis *axis : chart->axes()) {
            // Must come after the attaching, when an axis without a range of its own takes one
            // from the series. The cast also matches category axes, since QCategoryAxis derives
            // from QValueAxis.
            if (auto *values = qobject_cast<QValueAxis *>(axis))
                values->setRange(values->min(), values->max());
        }
        QList<RoundedTopColumns *> roundedColumns;
        for (qsizetype i = 0; i < description.series.size(); ++i) {
            const Series &one = description.series.at(i);
            const bool rounded = std::any_of(one.sets.cbegin(), one.sets.cend(),
                                             [](const BarSet &set) { return set.topCornerRadius > 0; });
            // The same condition under which kitBars makes a set transparent; if the two drifted
            // apart, bars would vanish or be painted twice. Each i finds its series in drawn
            // because the first loop appended one entry per series.
            if ((one.kind == Series::Kind::StackedBars || one.kind == Series::Kind::HorizontalStackedBars) && rounded)
                roundedColumns.append(new RoundedTopColumns(chart, drawn.at(i), one));
        }

        auto *view = new KitChartView(chart, description, parent);
        view->setDrawn(drawn, edges, roundedColumns);
        view->setObjectName(description.objectName);
        view->setRenderHint(QPainter::Antialiasing);
        if (description.fixedSize)
            view->setFixedSize(*description.fixedSize);
        else if (description.fixedHeight > 0)
            view->setFixedHeight(description.fixedHeight);
        if (description.frameless)
            view->setFrameShape(QFrame::NoFrame);
        if (description.viewBackground)
            view->setBackgroundBrush(*description.viewBackground);
        if (!description.styleSheet.isEmpty())
            view->setStyleSheet(description.styleSheet);
        return view;
    }

    QRectF plotArea(const QWidget *view) const override
    {
        // KitChartView has no Q_OBJECT macro, so dynamic_cast tells it apart. A null pointer or a
        // foreign widget, the placeholder included, gives an empty rectangle.
        const auto *chartView = dynamic_cast<const KitChartView *>(view);
        return chartView ? chartView->chart()->plotArea() : QRectF();
    }

    QPointF mapToPosition(const QWidget *view, QPointF value) const override
    {
        const auto *chartView = dynamic_cast<const KitChartView *>(view);
        // No series is named, so Qt reads the value against the axes of the chart's first series.
        return chartView ? chartView->chart()->mapToPosition(value) : QPointF();
    }

    const Chart *description(const QWidget *view) const override
    {
        const auto *chartView = dynamic_cast<const KitChartView *>(view);
        // Points into the view's own copy, so it is valid only as long as the view lives.
        return chartView ? &chartView->kitDescription() : nullptr;
    }

    void grow(QWidget *view, double growth) const override
    {
        if (auto *chartView = dynamic_cast<KitChartView *>(view))
            chartView->grow(growth);
    }
};

} // namespace

} // namespace chart_kit

// C linkage keeps the symbol name unmangled, so it must stay equal to kChartKitEntry. The
// signature must match ChartKitEntry as well: the address is cast to that type without a check.
extern "C" __attribute__((visibility("default"))) const chart_kit::ChartKit *rivevad_chart_kit()
{
    // Created on the first call and owned by the module; callers must not delete it.
    static const chart_kit::QtChartKit kit;
    return &kit;
}
