// The chart kit: charts drawn by the module from their descriptions, their
// clicks and presses passed back, and the placeholder when the module cannot
// be loaded.

#include "app/ui_kit/charts/chart_kit.h"
#include "tests/support/test_clock.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

chart_kit::Chart chartKitTestBars(std::function<void(int)> clicked)
{
    chart_kit::Chart chart;
    chart_kit::Series &series = chart.series.emplaceBack();
    series.kind = chart_kit::Series::Kind::StackedBars;
    series.barWidth = 1.0;
    series.sets = {{u"a"_s, {4, 4, 4}, Qt::blue}};
    chart_kit::Axis bands;
    bands.kind = chart_kit::Axis::Kind::BarCategory;
    bands.categories = {u"x"_s, u"y"_s, u"z"_s};
    chart_kit::Axis values;
    values.alignment = Qt::AlignLeft;
    values.range = std::pair<double, double>(0, 4);
    chart.axes = {bands, values};
    chart.fixedSize = QSize(300, 200);
    chart.clicked = std::move(clicked);
    return chart;
}

// The chart's view is a scroll area; mouse events go to its viewport.
QWidget *chartKitTestViewport(QWidget *view)
{
    auto *area = qobject_cast<QAbstractScrollArea *>(view);
    return area ? area->viewport() : nullptr;
}

} // namespace

TEST(ChartKit, BarsAndPressesReportTheirIndex)
{
    QWidget window;
    window.resize(320, 220);
    QList<int> clicks;
    QWidget *bars = chart_kit::build(chartKitTestBars([&](int index) { clicks.append(index); }), &window);
    ASSERT_NE(chart_kit::description(bars), nullptr);
    EXPECT_EQ(chart_kit::description(bars)->series.at(0).sets.at(0).values.size(), 3);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRectF plot = chart_kit::plotArea(bars);
    ASSERT_FALSE(plot.isEmpty());
    QWidget *viewport = chartKitTestViewport(bars);
    ASSERT_NE(viewport, nullptr);
    // The middle of the last band, then the middle of the first.
    for (const double share : {5.0 / 6.0, 1.0 / 6.0})
        QTest::mouseClick(viewport, Qt::LeftButton, {},
                          QPoint(int(plot.left() + plot.width() * share), int(plot.center().y())));
    EXPECT_EQ(clicks, (QList<int>{2, 0}));

    chart_kit::Chart area;

    chart_kit::Series &trendSeries = area.series.emplaceBack();
    trendSeries.kind = chart_kit::Series::Kind::Area;
    trendSeries.values = {1, 5, 2, 8};
    chart_kit::Axis positions;
    positions.kind = chart_kit::Axis::Kind::Category;
    positions.categories = {u"Mar 01"_s, u"Mar 01"_s, u"Mar 02"_s, u"Mar 03"_s}; // a repeat stays a position of its own
    positions.range = std::pair<double, double>(0, 3);
    chart_kit::Axis values;
    values.alignment = Qt::AlignLeft;
    values.range = std::pair<double, double>(0, 10);
    area.axes = {positions, values};
    area.fixedSize = QSize(300, 200);
    QList<int> presses;
    area.pressed = [&](int index) { presses.append(index); };
    QWidget *trend = chart_kit::build(area, &window);
    trend->move(0, 0);
    trend->show();
    trend->raise();
    QApplication::processEvents();
    const QRectF trendPlot = chart_kit::plotArea(trend);
    QWidget *trendViewport = chartKitTestViewport(trend);
    ASSERT_NE(trendViewport, nullptr);
    // Near the second position, past the right end, left of the start.
    for (const double x : {trendPlot.left() + trendPlot.width() * 0.36, trendPlot.right() + 8, 1.0})
        QTest::mousePress(trendViewport, Qt::LeftButton, {}, QPoint(int(x), int(trendPlot.center().y())));
    EXPECT_EQ(presses, (QList<int>{1, 3, 0}));

    // Held to the plot, a press beside it is no pick.
    presses.clear();
    area.pressesInsidePlotOnly = true;
    QWidget *held = chart_kit::build(area, &window);
    held->show();
    held->raise();
    QApplication::processEvents();
    QWidget *heldViewport = chartKitTestViewport(held);
    for (const double x : {1.0, trendPlot.left() + trendPlot.width() * 0.36})
        QTest::mousePress(heldViewport, Qt::LeftButton, {}, QPoint(int(x), int(trendPlot.center().y())));
    EXPECT_EQ(presses, (QList<int>{1}));
}

TEST(ChartKit, MissingModuleGivesAPlaceholderOfTheChartsSize)
{
    chart_kit::setModuleName(u"no_such_charts"_s);
    QString failure;
    EXPECT_EQ(chart_kit::kit(&failure), nullptr);
    EXPECT_TRUE(failure.contains(u"no_such_charts"_s)) << failure.toStdString();
    QWidget parent;
    QWidget *placeholder = chart_kit::build(chartKitTestBars({}), &parent);
    chart_kit::Chart tall;
    tall.fixedHeight = 160;
    QWidget *second = chart_kit::build(tall, &parent);
    chart_kit::setModuleName(u"charts"_s);

    auto *label = qobject_cast<QLabel *>(placeholder);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QString::fromLatin1(chart_kit::kUnavailableText));
    EXPECT_EQ(placeholder->parentWidget(), &parent);
    EXPECT_EQ(placeholder->minimumSize(), QSize(300, 200));
    EXPECT_EQ(placeholder->maximumSize(), QSize(300, 200));
    EXPECT_EQ(second->maximumHeight(), 160);
    EXPECT_TRUE(chart_kit::plotArea(placeholder).isEmpty());
    EXPECT_EQ(chart_kit::description(placeholder), nullptr);
    // Back at the real module, charts are drawn again.
    EXPECT_NE(chart_kit::kit(), nullptr);
}

// Qt Charts draws axis labels as HTML; the kit hands over its texts escaped.
TEST(ChartKit, CategoryLabelsReadAsTyped)
{
    QWidget window;
    window.resize(320, 220);
    chart_kit::Chart chart = chartKitTestBars({});
    chart.axes[0].categories = {u"<b>Q3</b>"_s, u"R&D"_s, u"z"_s};
    chart.axes[0].truncateLabels = false;
    chart_kit::Axis positions;
    positions.kind = chart_kit::Axis::Kind::Category;
    positions.alignment = Qt::AlignTop;
    positions.categories = {u"<i>a</i>"_s, u"b"_s, u"c"_s};
    chart.axes.append(positions);
    QWidget *bars = chart_kit::build(chart, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QStringList drawn;
    for (const QGraphicsItem *item : qobject_cast<QGraphicsView *>(bars)->scene()->items())
        if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
            drawn << text->toPlainText();
    for (const QString &label : {u"<b>Q3</b>"_s, u"R&D"_s, u"<i>a</i>"_s})
        EXPECT_TRUE(drawn.contains(label)) << label.toStdString() << " in " << drawn.join(u'|').toStdString();
}

namespace {

int chartKitTestPixelsOf(QWidget *view, QColor colour)
{
    const QImage picture = view->grab().toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

// A chart that grows in does so on the application's clock: shown, it starts
// from nothing, and once the animations have settled its series are drawn in
// full (a screenshot after settling is not an empty chart).
TEST(ChartKit, GrowingSeriesSettleOnTheClock)
{
    TestClock clock;
    QWidget window;
    window.resize(320, 220);
    chart_kit::Chart chart = chartKitTestBars({});
    chart.axes[1].range.reset(); // the value axis takes the full values' range
    chart.animationMs = 1500;
    QWidget *bars = chart_kit::build(chart, &window);
    const int full = chartKitTestPixelsOf(bars, Qt::blue);
    EXPECT_GT(full, 5000) << "a view not yet shown draws its values in full";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(platform::Clock::runningAnimations(), 1);
    EXPECT_LT(chartKitTestPixelsOf(bars, Qt::blue), full / 10);
    clock.step(150);
    const int growing = chartKitTestPixelsOf(bars, Qt::blue);
    EXPECT_GT(growing, full / 10);
    EXPECT_LT(growing, full);

    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(chartKitTestPixelsOf(bars, Qt::blue), full);
}

// An area follows the natural spline through its values (Qt's own area
// would join them with straight lines), and its pen draws that curve alone:
// neither the fill's side at the last position nor its foot is outlined.
TEST(ChartKit, AnAreaIsASmoothCurveWithOnlyItsTopStroked)
{
    QWidget window;
    window.resize(320, 220);
    chart_kit::Chart chart;
    chart_kit::Series &area = chart.series.emplaceBack();
    area.kind = chart_kit::Series::Kind::Area;
    area.values = {0, 10, 0, 10};
    area.brush = QColor(Qt::blue);
    area.pen = QPen(QColor(Qt::red), 4);
    chart_kit::Axis positions;
    positions.kind = chart_kit::Axis::Kind::Category;
    positions.categories = {u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    positions.range = std::pair<double, double>(0, 3);
    positions.gridLineVisible = false;
    chart_kit::Axis values;
    values.alignment = Qt::AlignLeft;
    values.range = std::pair<double, double>(0, 12);
    values.gridLineVisible = false;
    chart.axes = {positions, values};
    chart.fixedSize = QSize(300, 200);
    chart.frameless = true;
    QWidget *view = chart_kit::build(chart, &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage picture = view->grab().toImage();
    const auto at = [&](double x, double y) { return chart_kit::mapToPosition(view, QPointF(x, y)).toPoint(); };
    const auto red = [&](int x, int y) { return picture.pixelColor(x, y) == QColor(Qt::red); };

    // Half-way up the first rise the natural spline stands at 7.5, a
    // straight line at 5.
    const int column = at(0.5, 0).x();
    int top = -1;
    for (int y = 0; y < picture.height() && top < 0; ++y)
        if (red(column, y))
            top = y;
    ASSERT_GE(top, 0) << "the curve is drawn in the pen";
    EXPECT_NEAR(top, at(0.5, 7.5).y(), 5) << "the straight line would be at " << at(0.5, 5).y();
    EXPECT_EQ(picture.pixelColor(column, (top + at(0.5, 0).y()) / 2), QColor(Qt::blue)) << "filled under the curve";

    int outlined = 0;
    for (int y = at(3, 8).y(); y <= at(3, 1).y(); ++y)
        outlined += red(at(3, 0).x(), y) ? 1 : 0;
    for (int x = at(0.4, 0).x(); x <= at(0.6, 0).x(); ++x)
        for (int dy = -1; dy <= 1; ++dy)
            outlined += red(x, at(0, 0).y() + dy) ? 1 : 0;
    EXPECT_EQ(outlined, 0) << "the fill's side and foot carry no pen";
}
