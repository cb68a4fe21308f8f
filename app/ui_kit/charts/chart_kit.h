#pragma once

// The charts of the application as plain descriptions. The charting library
// (Qt Charts with Qt OpenGL) lives in the module "charts" of the data folder,
// loaded when the first chart is drawn (see platform/plugins/lazy_module.h),
// so that no start-up maps it. Screens describe a chart here and get a widget
// back; a module that cannot be loaded gives a placeholder that says so.
//
// Every chart hides its legend and its background and draws antialiased.
// Qt Charts draws axis labels and legend entries as HTML; the module escapes
// every text of a description (categories, bar set labels), so that a
// campaign named "<b>Q3</b>" reads as typed.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QPen>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

namespace chart_kit {

struct Slice
{
    double value = 0;
    QColor colour; // the fill and the border
};

struct BarSet
{
    QString label;
    QList<double> values; // one per category
    QColor colour;        // the fill and the border
    // Columns of the set with their top corners rounded by this radius
    // (clamped to half the column and to its height); 0 draws square tops.
    // Rows (HorizontalStackedBars) round their value ends the same way.
    qreal topCornerRadius = 0;
};

struct Series
{
    enum class Kind {
        Donut,                 // slices around a hole
        StackedBars,           // columns of the sets stacked per category
        HorizontalStackedBars, // the same, as rows
        Area,                  // a natural spline over positions 0 … n-1, filled down to 0;
                               // the pen draws the curve alone, not the fill's sides
        Spline,                // a smooth line over positions 0 … n-1
    };
    Kind kind = Kind::Donut;

    // Donut.
    QList<Slice> slices;
    double holeSize = 0;  // of the chart's size, 0 to 1
    double pieSize = 0.7; // of the chart's size, 0 to 1
    double startAngle = 0;
    double endAngle = 360;

    // Bars.
    QList<BarSet> sets;
    double barWidth = 0.5; // of a category's band

    // Area and Spline.
    QList<double> values;
    QBrush brush; // Area
    QPen pen;
    bool zeroLowerLine = true; // Area: filled down to a line of zeros rather than to the axis
};

struct Axis
{
    enum class Kind {
        Value,       // numbers
        BarCategory, // one band per category, in order
        Category,    // a label at each position 0 … n-1 (repeats stay apart)
    };
    Kind kind = Kind::Value;
    Qt::Alignment alignment = Qt::AlignBottom;
    QStringList categories;
    QList<double> positions; // Category: where each label sits (0, 1, 2 … when empty)
    std::optional<std::pair<double, double>> range;
    bool visible = true;
    bool lineVisible = true;
    bool gridLineVisible = true;
    bool truncateLabels = true; // BarCategory and Category
    bool reverse = false;
    std::optional<QFont> labelsFont;
    std::optional<QColor> labelsColour;
    std::optional<QColor> gridLineColour;
    std::optional<QPen> gridLinePen;
    QString labelFormat;                // Value: a printf format such as "%d"
    std::optional<double> tickInterval; // Value: ticks every interval from tickAnchor
    double tickAnchor = 0;
    bool niceNumbers = false; // Value: the range widened to round ticks
};

struct Chart
{
    QList<Series> series; // drawn in order
    QList<Axis> axes;     // each attached to every series

    QMargins margins;
    bool zeroLayoutMargins = false; // no room around the plot for the chart's own layout
    // The series grow in over this time once the view is first shown (on
    // platform::Clock, eased out); 0 draws them at once.
    int animationMs = 0;

    // The view.
    QString objectName;
    std::optional<QSize> fixedSize;
    int fixedHeight = 0;
    QString styleSheet;
    bool frameless = false;
    std::optional<QBrush> viewBackground;

    // A bar clicked (its category's index), or a press on the chart (the
    // nearest position on the horizontal axis).
    std::function<void(int index)> clicked;
    std::function<void(int index)> pressed;
    bool pressesInsidePlotOnly = false;
    // The view's size changed.
    std::function<void()> resized;
};

// What the module implements.
class ChartKit
{
public:
    virtual ~ChartKit() = default;
    // The chart's view, a child of `parent`.
    virtual QWidget *build(const Chart &chart, QWidget *parent) const = 0;
    // The plot area of a view from build, in the view's coordinates.
    virtual QRectF plotArea(const QWidget *view) const = 0;
    // Where the value `value` lies in a view from build, in its coordinates.
    virtual QPointF mapToPosition(const QWidget *view, QPointF value) const = 0;
    // The description a view from build was drawn from (for tests and
    // callers that read it back); nullptr for any other widget.
    virtual const Chart *description(const QWidget *view) const = 0;
    // Draws a view from build with its series at `growth` (0 to 1) of their
    // values, its axes kept at the range of the full values.
    virtual void grow(QWidget *view, double growth) const = 0;
};

// The module's entry.
inline constexpr const char *kChartKitEntry = "rivevad_chart_kit";
using ChartKitEntry = const ChartKit *(*)();

// The kit, loaded on first use; nullptr with the reason when the module
// cannot be loaded.
const ChartKit *kit(QString *failure = nullptr);

// The chart's view, or when the module is missing a placeholder of the same
// size with a short text (the reason is logged once).
QWidget *build(const Chart &chart, QWidget *parent = nullptr);
// The plot area of a widget from build; empty for the placeholder.
QRectF plotArea(const QWidget *view);
// A value's position in a widget from build; the origin for the placeholder.
QPointF mapToPosition(const QWidget *view, QPointF value);
// The description behind a widget from build; nullptr for the placeholder.
const Chart *description(const QWidget *view);

// The text of the placeholder.
inline constexpr const char *kUnavailableText = "Chart unavailable";

// The module's base name ("charts"); tests point it elsewhere to see the
// placeholder.
void setModuleName(const QString &baseName);

// Another entry of the module (charts of a feature of their own), or nullptr
// with the reason.
void *resolveEntryAddress(const char *symbol, QString *failure);
template <class Function>
Function resolveEntry(const char *symbol, QString *failure)
{
    return reinterpret_cast<Function>(resolveEntryAddress(symbol, failure));
}

// The placeholder for a chart that cannot be drawn; the reason is logged
// the first time.
QWidget *unavailable(const QString &failure, QWidget *parent);

} // namespace chart_kit
