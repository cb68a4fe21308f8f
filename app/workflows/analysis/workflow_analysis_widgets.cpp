/*
 * Builds the labels, pills, cards and scroll areas of the analysis tabs, and the trend chart with
 * its read-out. The free functions hand back new widgets; those that take no parent return them
 * unparented, for the caller to place in a layout. LiveRegion and ScrolledRegion keep a build
 * function and replace their content with its result on each rebuild, at once or, through later(),
 * from the event loop. TrendChartView gives its data to the chart once, in the constructor, and
 * after that a press only moves a line and refills a card. The failure panels read the
 * controller's flags and offer a retry.
 */
#include "app/workflows/analysis/workflow_analysis_widgets.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/workflows/analysis/workflow_analysis_controller.h"

#include "app/ui_kit/charts/chart_kit.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include <QDateTime>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace wf_ui {

namespace {

// The day is taken as written, with no change to local time: "2024-05-01T23:30:00Z" stays 1 May
// wherever it is shown. Empty or unreadable text gives no date, and each caller decides what that
// means.
std::optional<QDate> wfUiDateOf(const QString &text)
{
    QDateTime when = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    if (when.isValid())
        return when.date();
    const QDate day = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (day.isValid())
        return day;
    return std::nullopt;
}

} // namespace

QString hex(const QColor &color)
{
    // The "#rrggbb" form has no room for transparency, so a translucent colour is written as rgba
    // with alpha as a fraction: black at alpha 51 gives "rgba(0,0,0,0.2)".
    return color.alpha() == 255 ? color.name(QColor::HexRgb)
                                : u"rgba(%1,%2,%3,%4)"_s.arg(QString::number(color.red()),
                                                             QString::number(color.green()),
                                                             QString::number(color.blue()),
                                                             QString::number(color.alphaF()));
}

void textLook(QLabel *l, int px, int weight, const QColor &color)
{
    // Names and messages from the data are shown as typed; otherwise QLabel would guess and might
    // render markup found in them.
    l->setTextFormat(Qt::PlainText);
    QFont font = l->font();
    font.setPixelSize(px);
    font.setWeight(QFont::Weight(weight));
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
}


void textColourRule(QLabel *l, const QColor &color)
{
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    // The palette alone can lose to a style sheet set on an ancestor; a rule on the label itself
    // wins. setStyleSheet replaces the label's whole sheet, so this has to run before pillLook,
    // which states the text colour again in its own rule.
    l->setStyleSheet(u"QLabel { color: %1; }"_s.arg(hex(color)));
}

QLabel *label(const QString &text, int px, int weight, const QColor &color, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    textLook(l, px, weight, color);
    textColourRule(l, color);
    return l;
}

QWidget *dot(const QColor &color, int diameter, QWidget *parent)
{
    // The dot picture fills 10 of its 24 units: drawn large enough for a dot
    // `diameter` px across, in a box that holds just the dot.
    QLabel *d = app_icon::view(u"dot"_s, int(std::lround(diameter * 2.4)), color, parent);
    d->setObjectName(u"seriesDot"_s);
    // For 7 px the picture is 17 px wide and its dot 17 × 10 / 24, about 7 px. The fixed size
    // comes last so that the box ends up as small as the dot.
    d->setFixedSize(diameter, diameter);
    return d;
}

QLabel *elided(const QString &text, int px, int weight, const QColor &color, QWidget *parent)
{
    auto *l = new ElidedLabel(text, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLook(l, px, weight, color);
    textColourRule(l, color);
    return l;
}

QLabel *lines(const QString &text, int maxLines, int px, int weight, const QColor &color, QWidget *parent)
{
    auto *l = new ElidedLabel(text, parent);
    l->setMaxLines(maxLines);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    textLook(l, px, weight, color);
    textColourRule(l, color);
    return l;
}

namespace {

// Takes a finished label, because the height is measured from its font: the size must be set
// before this call, as label() and elided() do.
QLabel *pillLook(QLabel *l, const QColor &fill, const QColor &textColor, int radius)
{
    // A corner wider than half the pill's height draws no curve at all.
    const int height = l->fontMetrics().height() + 4;
    // The 4 added above are the 2 px of padding at top and bottom. With a font 15 px high the pill
    // is 19 px, so any radius above 9 is drawn as 9 and gives round ends.
    l->setStyleSheet(u"QLabel { background: %1; color: %2; border-radius: %3px; padding: 2px 7px; }"_s.arg(
        hex(fill), hex(textColor), QString::number(std::min(radius, height / 2))));
    // Maximum stops a layout from stretching the pill past the width its text asks for.
    l->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return l;
}

} // namespace

QLabel *pill(const QString &text, const QColor &fill, const QColor &textColor, int radius, int px, QWidget *parent)
{
    return pillLook(label(text, px, 600, textColor, parent), fill, textColor, radius);
}

QLabel *elidedPill(const QString &text, const QColor &fill, const QColor &textColor, int radius, int px,
                   QWidget *parent)
{
    return pillLook(elided(text, px, 600, textColor, parent), fill, textColor, radius);
}

QFrame *card(const QColor &border, int radius, const QColor &fill, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    // QLabel is itself a QFrame, so a rule on QFrame alone would put a border round the labels
    // inside the card. The property narrows it to cards, and is set before the sheet so that the
    // selector matches when the style is first applied.
    frame->setProperty("wfCard", true);
    frame->setStyleSheet(u"QFrame[wfCard=\"true\"] { background: %1; border: 1px solid %2; border-radius: %3px; }"_s.arg(
        hex(fill), hex(border), QString::number(radius)));
    return frame;
}

QWidget *tile(const QString &icon, const QColor &background, const QColor &foreground, int size, int iconPx, int radius,
              QWidget *parent)
{
    // A radius of half the size or more is a circle: size 32 with radius 16 goes this way, radius
    // 8 does not.
    if (radius * 2 >= size)
        return app_icon::circle(icon, iconPx, foreground, background, size, parent);
    return app_icon::tile(icon, iconPx, foreground, background, size, radius, parent);
}

QWidget *iconText(const QString &icon, const QString &text, int px, int weight, const QColor &color, int iconPx, int gap,
                  QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);
    // An `iconPx` of 0 or less means "fit the text": 13 px text gets a 15 px icon.
    layout->addWidget(app_icon::view(icon, iconPx > 0 ? iconPx : px + 2, color, row));
    layout->addWidget(label(text, px, weight, color, row));
    layout->addStretch();
    row->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return row;
}

QWidget *centredText(const QString &text, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    QLabel *l = label(text, 13, 400, QColor(0xFF677489), box);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    layout->addStretch();
    layout->addWidget(l);
    layout->addStretch();
    return box;
}

QWidget *spinnerBox()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new LoadingSpinner, 0, Qt::AlignCenter);
    return box;
}

QScrollArea *scroll(QWidget *content, Qt::ScrollBarPolicy horizontal)
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(horizontal);
    // The area takes ownership of `content`.
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which switches the content's background filling on; before it, this
    // would be undone and the area would cover the colour behind it.
    content->setAutoFillBackground(false);
    return area;
}

QWidget *hLine(const QColor &color)
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: %1;"_s.arg(hex(color)));
    return line;
}

// The build function runs once before the constructor returns, so whatever it captures must be
// ready by then.
LiveRegion::LiveRegion(std::function<QWidget *()> build, QWidget *parent) : QWidget(parent), m_build(std::move(build))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void LiveRegion::rebuild()
{
    if (m_child) {
        // rebuild may be called from a signal of a widget inside the old child, so that child is
        // deleted later and not on the spot. Hiding it now keeps it from showing beside its
        // successor until then.
        m_layout->removeWidget(m_child);
        m_child->hide();
        m_child->deleteLater();
    }
    // The function must return a widget, not null: a builder that uses analyticsFailure or
    // leadRunsFailure needs something else to return when those give null.
    m_child = m_build();
    m_layout->addWidget(m_child);
}

void LiveRegion::later()
{
    // Lets the current handler finish first. As the call is bound to this object, Qt drops it if
    // the region is destroyed before it runs. Calls are not merged: two of them rebuild twice.
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// The scroll area and its column are made once and stay; a rebuild changes only what is in the
// column. Like LiveRegion, this calls both functions before it returns.
ScrolledRegion::ScrolledRegion(std::function<QWidget *()> build, std::function<bool()> waiting, QWidget *parent)
    : QWidget(parent), m_build(std::move(build)), m_waiting(std::move(waiting))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The namespace is needed: inside the class, plain `scroll` would find QWidget::scroll and
    // hide the free function.
    layout->addWidget(wf_ui::scroll(content));
    rebuild();
}

void ScrolledRegion::rebuild()
{
    // Must be a named object made before the new content is added: it then lives to the end of the
    // function and spans the whole exchange. m_waiting is asked at that moment whether what comes
    // next is a placeholder or real rows.
    const ColumnRefill refill(m_column, m_waiting() ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    // The stretch lets content shorter than the area fill its height.
    m_column->addWidget(m_build(), 1);
}

void ScrolledRegion::later()
{
    QMetaObject::invokeMethod(this, [this] { rebuild(); }, Qt::QueuedConnection);
}

// The share is held within 0 to 1, so 1.4 draws a full bar and a negative value just the track.
Bar::Bar(double fraction, const QColor &track, const QColor &fill, int height, QWidget *parent)
    : QWidget(parent), m_fraction(std::clamp(fraction, 0.0, 1.0)), m_track(track), m_fill(fill)
{
    setFixedHeight(height);
    setMinimumWidth(20);
}

void Bar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal r = height() / 2.0;
    painter.setBrush(m_track);
    painter.drawRoundedRect(rect(), r, r);
    if (m_fraction > 0) {
        painter.setBrush(m_fill);
        painter.drawRoundedRect(QRectF(0, 0, width() * m_fraction, height()), r, r);
    }
}

QString trendLabel(const QString &date)
{
    const std::optional<QDate> day = wfUiDateOf(date);
    // An unreadable date is labelled with today's, so a label alone does not prove that the day
    // had a date; readOut looks for a readable one.
    return QLocale(QLocale::English).toString(day.value_or(QDate::currentDate()), u"MMM dd"_s);
}

// Works on its own copy, so the caller's list keeps its order. Days of equal date stay in the
// order they came.
QList<TrendDay> sortedTrend(QList<TrendDay> days)
{
    std::stable_sort(days.begin(), days.end(), [](const TrendDay &a, const TrendDay &b) {
        const std::optional<QDate> da = wfUiDateOf(a.date), db = wfUiDateOf(b.date);
        // Unreadable dates go first. Two of them must compare as equal, hence the test of `db`: if
        // each came before the other, the order would be contradictory and std::stable_sort
        // undefined.
        if (!da || !db)
            return !da && db.has_value();
        return *da < *db;
    });
    return days;
}

TrendChartView::TrendChartView(const QList<TrendDay> &days, const QList<TrendSeries> &series, const QColor &gridColor, const TrendLook &look, QWidget *parent)
    : QWidget(parent), m_days(days), m_series(series)
{
    chart_kit::Chart chart;
    chart.margins = QMargins(10, 10, 10, 10);
    chart.animationMs = 1500;
    // At most about eight labels along the axis, each under its own day.
    chart_kit::Axis axisX;
    axisX.kind = chart_kit::Axis::Kind::Category;
    axisX.alignment = Qt::AlignBottom;
    // 30 days give 30 / 8 = 3.75, so every 4th day is labelled: days 0, 4 and so on to 28, eight
    // labels. Up to 8 days each get one.
    const int every = std::max<int>(1, int(std::ceil(days.size() / 8.0)));
    for (int i = 0; i < days.size(); i += every) {
        // The label gets 0, 1, 2 and so on zero-width spaces. They take no room but make each
        // string different, so two days with the same text cannot be taken for one category.
        axisX.categories.append(trendLabel(days[i].date) + QString(i / every, QChar(0x200B)));
        axisX.positions.append(i);
    }
    // Each day stands in the middle of its own band, its label under it:
    // the first and the last day are not pushed onto the plot's edges.
    axisX.range = std::pair<double, double>(-0.5, std::max<int>(1, int(days.size())) - 0.5);
    axisX.lineVisible = false;
    axisX.gridLineVisible = false;
    // A label stands for its day alone and has room beside its neighbours;
    // the axis would otherwise cut it to the space up to the previous one.
    axisX.truncateLabels = false;
    QFont axisFont;
    axisFont.setPixelSize(look.axisPx);
    axisX.labelsFont = axisFont;
    axisX.labelsColour = QColor(0xFF677489);
    chart_kit::Axis axisY;
    axisY.alignment = Qt::AlignLeft;
    axisY.lineVisible = false;
    axisY.labelsFont = axisFont;
    axisY.labelsColour = QColor(0xFF677489);
    axisY.labelFormat = u"%d"_s;
    QPen grid(gridColor);
    grid.setWidthF(1);
    grid.setStyle(Qt::CustomDashLine);
    // Dash lengths count in pen widths, so at width 1 they are pixels.
    grid.setDashPattern(look.gridDash);
    axisY.gridLinePen = grid;
    int maximum = 0;
    for (int s = 0; s < series.size(); ++s) {
        chart_kit::Series &line = chart.series.emplaceBack();
        line.kind = chart_kit::Series::Kind::Spline;
        for (int i = 0; i < days.size(); ++i) {
            // A series without a count for a day gets 0 and not a gap, so position i means the
            // same day in every line.
            const int value = days[i].values.value(series[s].key, 0);
            maximum = std::max(maximum, value);
            line.values.append(value);
        }
        QPen pen(series[s].color);
        pen.setWidthF(look.lineWidth);
        line.pen = pen;
        line.brush = Qt::transparent;
        line.zeroLowerLine = false;
    }
    // A tenth of headroom above the highest value of all series: 42 gives 46.2, rounded up to 47.
    // Without data the top is 1, so the range is not empty.
    axisY.range = std::pair<double, double>(0, std::max(1, int(std::ceil(maximum * 1.1))));
    axisY.niceNumbers = true;
    // A step of 0 or less leaves the interval to the chart.
    if (look.valueStep > 0)
        axisY.tickInterval = double(look.valueStep);
    chart.axes = {axisX, axisY};
    chart.frameless = true;
    chart.styleSheet = u"background: transparent;"_s;
    chart.pressesInsidePlotOnly = true;
    chart.pressed = [this](int index) { showTrackball(index); };
    // The line and card are placed in pixels, so a new size leaves them beside the wrong spot
    // until they are placed again. The card is made after the chart view, hence the test for it.
    chart.resized = [this] {
        if (m_index >= 0 && m_card && m_card->isVisible())
            showTrackball(m_index);
    };
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    m_view = chart_kit::build(chart, this);
    fill->addWidget(m_view);

    // The line and the card are children of the chart view but in no layout; showTrackball places
    // them by hand.
    m_line = new QWidget(m_view);
    m_line->setStyleSheet(u"background: %1;"_s.arg(hex(look.trackball)));
    m_line->hide();
    m_card = new QFrame(m_view);
    m_card->setObjectName(u"wfTrackball"_s);
    // Naming the object keeps the white fill and the corners off the labels and rows inside the
    // card.
    m_card->setStyleSheet(u"QFrame#wfTrackball { background: white; border-radius: %1px; }"_s.arg(look.cardRadius));
    auto *shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 3);
    shadow->setColor(QColor(0, 0, 0, 30));
    m_card->setGraphicsEffect(shadow);
    auto *cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(8, 6, 8, 6);
    cardLayout->setSpacing(2);
    m_cardText = label(QString(), look.headingPx, 600, QColor(0xFF2A2A2A), m_card);
    cardLayout->addWidget(m_cardText);
    m_cardRows = new QVBoxLayout;
    m_cardRows->setSpacing(2);
    cardLayout->addLayout(m_cardRows);
    m_card->hide();
}

// Gives the title first, then one line per series in the order of m_series; showTrackball relies
// on that order to pair lines with colours.
QStringList TrendChartView::readOut(int index) const
{
    if (index < 0 || index >= m_days.size())
        return {};
    const QString category = trendLabel(m_days[index].date);
    // The first day whose readable date carries the touched label.
    const TrendDay *match = nullptr;
    for (const TrendDay &day : m_days) {
        const std::optional<QDate> date = wfUiDateOf(day.date);
        if (date && QLocale(QLocale::English).toString(*date, u"MMM dd"_s) == category) {
            match = &day;
            break;
        }
    }
    QStringList lines;
    // "2024-05-01" gives the title "01 May 2024". Without a match the bare label is the title and
    // the counts read 0.
    lines.append(match ? QLocale(QLocale::English).toString(*wfUiDateOf(match->date), u"dd MMM yyyy"_s) : category);
    for (const TrendSeries &series : m_series)
        lines.append(series.label + u": "_s + QString::number(match ? match->values.value(series.key, 0) : 0));
    return lines;
}

void TrendChartView::showTrackball(int index)
{
    if (index < 0 || index >= m_days.size())
        return;
    // Kept so that a resize can show the same day again.
    m_index = index;
    // Days stand at whole positions on the axis, so the index is the x value. Only the x of the
    // result is used, which is why the 0 does not matter.
    const QPointF at = chart_kit::mapToPosition(m_view, QPointF(index, 0));
    const QRectF plot = chart_kit::plotArea(m_view);
    m_line->setGeometry(int(at.x()), int(plot.top()), 1, int(plot.height()));
    m_line->show();
    // The title, then one line per series after a dot in its colour.
    const QStringList lines = readOut(index);
    m_cardText->setText(lines.value(0));
    // takeAt only takes the item out of the layout; the row widget and the item each have to be
    // deleted, or rows of earlier presses would stay in the card.
    while (QLayoutItem *item = m_cardRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 1; i < lines.size() && i - 1 < m_series.size(); ++i) {
        auto *row = new QWidget(m_card);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(4);
        rowLayout->addWidget(dot(m_series.at(i - 1).color, 7, row));
        rowLayout->addWidget(label(lines.at(i), 10, 400, QColor(0xFF2A2A2A), row));
        rowLayout->addStretch();
        m_cardRows->addWidget(row);
    }
    // The card takes the size of its new text first, since the placing below depends on its width.
    m_card->adjustSize();
    int x = int(at.x()) + 8;
    // The card goes to the left of the line when it would pass the right edge: at x 300 in a width
    // of 400, a card of 120 would end at 428, so it moves to 300 - 8 - 120 = 172. In a very narrow
    // chart it starts at 0.
    if (x + m_card->width() > width())
        x = int(at.x()) - 8 - m_card->width();
    m_card->move(std::max(0, x), int(plot.top()));
    m_card->show();
    m_card->raise();
}

QWidget *analyticsFailure(WorkflowAnalysisController &ctrl)
{
    // Null means there is nothing to tell, which includes a retry that is still running; callers
    // must test for it.
    if (ctrl.isLoading() || !ctrl.analyticsFailure())
        return nullptr;
    // The panel may outlive the controller; the guarded pointer turns a late click on Retry into
    // nothing.
    const QPointer<WorkflowAnalysisController> self(&ctrl);
    // The workflow id is read when Retry is pressed, not when the panel is built. The task is not
    // awaited: a QCoro coroutine starts at the call and runs on after its Task object is gone.
    auto *panel = new DtSectionFailure(u"the analytics"_s, [self] {
        if (self)
            [[maybe_unused]] auto loading = self->refreshData(self->currentWorkflowId());
    });
    panel->setReason(*ctrl.analyticsFailure());
    return panel;
}

QWidget *leadRunsFailure(WorkflowAnalysisController &ctrl)
{
    if (ctrl.isLeadRunsLoading() || !ctrl.leadRunsFailure())
        return nullptr;
    const QPointer<WorkflowAnalysisController> self(&ctrl);
    // Retry loads the lead runs alone and leaves the analytics and the workflow as they are,
    // unlike the panel above, which refreshes the page's data.
    auto *panel = new DtSectionFailure(u"lead runs"_s, [self] {
        if (self)
            [[maybe_unused]] auto loading = self->fetchLeadRuns(self->currentWorkflowId());
    });
    panel->setObjectName(u"leadRunsFailure"_s);
    panel->setReason(*ctrl.leadRunsFailure());
    return panel;
}

} // namespace wf_ui
