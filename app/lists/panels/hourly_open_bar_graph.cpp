/*
 * Turns send records into two series of 24 hourly counts and shows them as one stacked chart with
 * a summary strip above. `buildFromLeads` makes the series, and the constructor takes them and
 * draws the chart once from `greyParts` and `blueParts`. The texts and the tooltip read the raw
 * counts in `m_sent` and `m_opens` instead, so they are not affected by the limits put on the grey
 * part. A click on the chart passes a column index to `showTooltip`, which fills and moves a
 * single reused label.
 */
#include "app/lists/panels/hourly_open_bar_graph.h"

#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/charts/chart_kit.h"
#include "app/ui_kit/screen_scale.h"

#include <QDateTime>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace {

int hourlyOpenBarGraphSw(qreal v) { return qRound(ScreenScale::current().w(v)); }
int hourlyOpenBarGraphSh(qreal v) { return qRound(ScreenScale::current().h(v)); }
qreal hourlyOpenBarGraphSsp(qreal v) { return ScreenScale::current().sp(v); }

const QColor kHourlyOpenBarGraphBlue = QColor::fromRgba(0xFF2196F3);
const QColor kGreyBar = QColor::fromRgba(0xFFEEEEEE);
const QColor kGreyText(0x67, 0x74, 0x89);
const QColor kHourlyOpenBarGraphDark(0x1B, 0x1B, 0x1B);
// Upper limit of the grey part only; the blue part and the tooltip's numbers are not limited.
constexpr int kMaxGrey = 99'999;

// The label is the hour as a plain number. It is parsed back into an hour for the axis, the best
// time and the tooltip, so it must stay numeric.
QList<BarDataPoint> hourPoints(const std::array<int, 24> &counts)
{
    QList<BarDataPoint> points;
    for (int hour = 0; hour < 24; ++hour)
        points.append({QString::number(hour), counts[size_t(hour)]});
    return points;
}

// Turns an hour from 0 to 23 into the 12-hour form: 0 gives "12 AM", 9 gives "9 AM", 15 gives "3
// PM".
QString hourStart(int h)
{
    if (h == 0)
        return QStringLiteral("12 AM");
    if (h == 12)
        return QStringLiteral("12 PM");
    return h > 12 ? QString::number(h - 12) + QStringLiteral(" PM") : QString::number(h) + QStringLiteral(" AM");
}

// Same conversion as `hourStart`, with minutes added, for the end of a range. The caller wraps the
// hour first, so the end of hour 23 arrives as 0 and reads "12:00 AM".
QString hourEnd(int e)
{
    if (e == 0)
        return QStringLiteral("12:00 AM");
    if (e == 12)
        return QStringLiteral("12:00 PM");
    return e > 12 ? QString::number(e - 12) + QStringLiteral(":00 PM") : QString::number(e) + QStringLiteral(":00 AM");
}

// The dark tooltip card: the hour's range and the two counts.
class Tooltip : public QLabel
{
public:
    // Starts hidden and is placed by hand in `showTooltip`, since no layout holds it.
    explicit Tooltip(QWidget *parent) : QLabel(parent)
    {
        setObjectName(QStringLiteral("hourTooltip"));
        setTextFormat(Qt::RichText);
        setStyleSheet(QStringLiteral("QLabel{background:#1E293B;color:white;border-radius:6px;padding:8px 10px;}"));
        hide();
    }
};

// Label and colour go into the markup unescaped, so pass fixed texts only.
QString tooltipRow(const QString &dot, const QString &label, int value)
{
    return QStringLiteral("<div><span style='color:%1'>&#9679;</span> "
                          "<span style='color:rgba(255,255,255,178)'>%2</span> "
                          "<b>%3</b></div>")
        .arg(dot, label, QString::number(value));
}

} // namespace

CommonHourlyOpenBarGraph::Series CommonHourlyOpenBarGraph::buildFromLeads(const QList<HourlyOpenRecord> &records)
{
    std::array<int, 24> sent{};
    std::array<int, 24> opened{};
    for (const HourlyOpenRecord &record : records) {
        if (!record.sentAt || record.sentAt->isEmpty())
            continue;
        // The form with milliseconds is tried first and the plain ISO form only when that fails. A
        // record that neither can read is skipped.
        QDateTime stamp = QDateTime::fromString(*record.sentAt, Qt::ISODateWithMs);
        if (!stamp.isValid())
            stamp = QDateTime::fromString(*record.sentAt, Qt::ISODate);
        if (!stamp.isValid())
            continue;
        // Hours are those of the computer's time zone: a stamp of 22:30 UTC counts at hour 1 where
        // local time is three hours ahead. A stamp without an offset is already taken as local
        // time.
        const int hour = stamp.toLocalTime().time().hour();
        ++sent[size_t(hour)];
        // An open counts at the hour the e-mail was sent, as the record holds no opening time. So
        // in these series the opens of an hour never exceed its sends.
        if (record.opened)
            ++opened[size_t(hour)];
    }
    // The order follows the fields of `Series`, opens first, while the widget's constructor takes
    // the sent list first. Both have the same type, so the compiler does not notice a swap.
    return {hourPoints(opened), hourPoints(sent)};
}

// The double modulo brings any hour into 0 to 23, negative ones too: -1 becomes 23 and gives "11
// PM - 12:00 AM", and 25 becomes 1.
QString CommonHourlyOpenBarGraph::hourRange(int hour)
{
    const int h = ((hour % 24) + 24) % 24;
    return hourStart(h) + QStringLiteral(" - ") + hourEnd((h + 1) % 24);
}

QString CommonHourlyOpenBarGraph::xLabel(const QString &label)
{
    bool ok = false;
    const int h = label.toInt(&ok);
    if (!ok)
        return {};
    if (h == 0)
        return QStringLiteral("12a");
    if (h == 12)
        return QStringLiteral("12p");
    return h > 12 ? QString::number(h - 12) + QLatin1Char('p') : QString::number(h) + QLatin1Char('a');
}

// Returns an index into the list, not an hour. The strict comparison keeps the earliest of equal
// counts: 3, 5, 5 gives index 1. An empty list leaves `best` at -1 and so gives none.
std::optional<int> CommonHourlyOpenBarGraph::bestOpen(const QList<BarDataPoint> &opens)
{
    int best = -1;
    for (int i = 0; i < opens.size(); ++i)
        if (best < 0 || opens.at(i).count > opens.at(best).count)
            best = i;
    if (best < 0 || opens.at(best).count < 1)
        return std::nullopt;
    return best;
}

int CommonHourlyOpenBarGraph::totalOpens(const QList<BarDataPoint> &opens)
{
    int total = 0;
    for (const BarDataPoint &point : opens)
        total += point.count;
    return total;
}

// One value for each sent point. With 10 sent and 3 opened the part is 7, so grey and blue
// together reach 10. A missing opens point counts as 0, and more opens than sends give 0 instead
// of a negative bar.
QList<int> CommonHourlyOpenBarGraph::greyParts() const
{
    QList<int> parts;
    for (int i = 0; i < m_sent.size(); ++i)
        parts.append(std::clamp(m_sent.at(i).count - (i < m_opens.size() ? m_opens.at(i).count : 0), 0, kMaxGrey));
    return parts;
}

QList<int> CommonHourlyOpenBarGraph::blueParts() const
{
    QList<int> parts;
    for (const BarDataPoint &point : m_opens)
        parts.append(point.count);
    return parts;
}

QString CommonHourlyOpenBarGraph::bestTimeText() const
{
    const std::optional<int> best = bestOpen(m_opens);
    if (!best)
        return QStringLiteral("—");
    // The hour comes from the point's label; the index stands in when the label is not a number.
    bool ok = false;
    const int hour = m_opens.at(*best).label.toInt(&ok);
    return hourRange(ok ? hour : *best);
}

QString CommonHourlyOpenBarGraph::totalText() const
{
    return QString::number(totalOpens(m_opens)) + QStringLiteral(" OPENS");
}

QString CommonHourlyOpenBarGraph::tooltipText(int index) const
{
    if (index < 0 || index >= m_opens.size() || index >= m_sent.size())
        return {};
    bool ok = false;
    const int hour = m_opens.at(index).label.toInt(&ok);
    return hourRange(ok ? hour : index) + QStringLiteral("\nOpens ") + QString::number(m_opens.at(index).count)
        + QStringLiteral("\nSent ") + QString::number(m_sent.at(index).count);
}

void CommonHourlyOpenBarGraph::showTooltip(int index)
{
    auto *tip = static_cast<QLabel *>(m_tooltip);
    // An index that is missing from either list hides the tooltip, so this also serves to close
    // it.
    if (index < 0 || index >= m_opens.size() || index >= m_sent.size()) {
        tip->clear();
        tip->hide();
        return;
    }
    bool ok = false;
    const int hour = m_opens.at(index).label.toInt(&ok);
    tip->setText(QStringLiteral("<div style='font-weight:600'>%1</div>").arg(hourRange(ok ? hour : index))
                 + tooltipRow(QStringLiteral("#2196F3"), QStringLiteral("Opens"), m_opens.at(index).count)
                 + tooltipRow(QStringLiteral("#BDBDBD"), QStringLiteral("Sent"), m_sent.at(index).count));
    // The label must take the size of its new text before its width and height are used for the
    // position below.
    tip->adjustSize();
    // Over the tapped column, kept inside the chart.
    const QRectF plot = chart_kit::plotArea(m_view);
    // The plot is split into 24 equal columns, and adding 0.5 gives the middle of one. With the
    // plot starting at 10 and 480 wide, a column is 20 and index 3 lies at 10 + 20 * 3.5 = 80.
    const qreal column = plot.width() / 24.0;
    const QPoint inView(int(plot.left() + column * (index + 0.5)), int(plot.top()));
    QPoint at = m_view->mapTo(this, inView) - QPoint(tip->width() / 2, tip->height() + 4);
    // `std::clamp` needs an upper bound no smaller than the lower one. The inner `qMax` ensures
    // that when the tooltip is wider than the graph, which then puts it at 0.
    at.setX(std::clamp(at.x(), 0, qMax(0, width() - tip->width())));
    at.setY(qMax(0, at.y()));
    tip->move(at);
    tip->raise();
    tip->show();
}

// Mind the order: sent first, then opens. The texts and the chart are made here from the stored
// lists, which have no setter, so new data needs a new widget.
CommonHourlyOpenBarGraph::CommonHourlyOpenBarGraph(QList<BarDataPoint> sent, QList<BarDataPoint> opens,
                                                   const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent), m_sent(std::move(sent)), m_opens(std::move(opens))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *titleLabel = new QLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    AppTextStyle::text14StyleW600().withColor(kHourlyOpenBarGraphDark).applyTo(titleLabel);
    column->addWidget(titleLabel);
    column->addSpacing(hourlyOpenBarGraphSh(4));
    auto *subtitleLabel = new QLabel(subtitle, this);
    subtitleLabel->setObjectName(QStringLiteral("subtitle"));
    AppTextStyle::text12StyleW400().withColor(kGreyText).applyTo(subtitleLabel);
    column->addWidget(subtitleLabel);
    column->addSpacing(hourlyOpenBarGraphSh(12));

    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("graphCard"));
    // The `#graphCard` selector keeps the border and background off the widgets inside the card.
    card->setStyleSheet(QStringLiteral("#graphCard{background:white;border:1px solid #E2E8F0;border-radius:%1px;}")
                            .arg(qRound(ScreenScale::current().r(4))));
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 20));
    card->setGraphicsEffect(shadow);
    auto *inner = new QVBoxLayout(card);
    const int margin = hourlyOpenBarGraphSw(16);
    inner->setContentsMargins(margin, margin, margin, margin);
    inner->setSpacing(hourlyOpenBarGraphSh(12));

    auto *strip = new QWidget(card);
    strip->setObjectName(QStringLiteral("bestStrip"));
    strip->setStyleSheet(QStringLiteral("#bestStrip{background:#F5F5F5;border-radius:4px;}"));
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(hourlyOpenBarGraphSw(10), hourlyOpenBarGraphSh(8), hourlyOpenBarGraphSw(10), hourlyOpenBarGraphSh(8));
    m_best = new QLabel(strip);
    m_best->setObjectName(QStringLiteral("bestTime"));
    m_best->setTextFormat(Qt::RichText);
    AppTextStyle::text12StyleW400().withColor(kHourlyOpenBarGraphDark).applyTo(m_best);
    m_best->setText(QStringLiteral("Best Time:&nbsp;&nbsp;<b>%1</b>").arg(bestTimeText().toHtmlEscaped()));
    m_total = new QLabel(totalText(), strip);
    m_total->setObjectName(QStringLiteral("total"));
    AppTextStyle::text12StyleW600().withColor(kHourlyOpenBarGraphBlue).applyTo(m_total);
    stripRow->addWidget(m_best, 1);
    stripRow->addWidget(m_total);
    inner->addWidget(strip);

    // Two stacked column series: the grey part not opened, the blue opens
    // on top of it with its top corners rounded.
    chart_kit::Chart chart;
    // A reference into the chart's own list: nothing may be appended to that list while it is in
    // use.
    chart_kit::Series &series = chart.series.emplaceBack();
    series.kind = chart_kit::Series::Kind::StackedBars;
    chart_kit::BarSet greySet{QStringLiteral("Sent"), {}, kGreyBar};
    chart_kit::BarSet blueSet{QStringLiteral("Opens"), {}, kHourlyOpenBarGraphBlue,
                              qreal(hourlyOpenBarGraphSw(4))}; // rounded top corners
    const QList<int> grey = greyParts();
    const QList<int> blue = blueParts();
    int tallest = 0;
    // Always 24 columns. `value(i)` gives 0 past the end, so shorter lists leave empty columns.
    for (int i = 0; i < 24; ++i) {
        const int g = grey.value(i), b = blue.value(i);
        greySet.values.append(g);
        blueSet.values.append(b);
        tallest = qMax(tallest, g + b);
    }
    // The sets are copied here, so their values must be complete by now.
    series.sets = {greySet, blueSet};
    series.barWidth = 0.6;
    chart.margins = QMargins(0, 0, 0, 0);
    chart.zeroLayoutMargins = true;
    chart_kit::Axis axisX;
    axisX.kind = chart_kit::Axis::Kind::BarCategory;
    axisX.alignment = Qt::AlignBottom;
    for (int i = 0; i < 24; ++i) {
        // Categories must differ: the hours between labels are blanks of
        // different lengths, so only every fourth hour reads.
        const QString label = i < m_opens.size() ? m_opens.at(i).label : QString::number(i);
        // With labels "0" to "23" the axis reads 12a, 4a, 8a, 12p, 4p, 8p.
        axisX.categories.append(i % 4 == 0 ? xLabel(label) : QString(i, QLatin1Char(' ')));
    }
    axisX.gridLineVisible = false;
    axisX.lineVisible = false;
    axisX.truncateLabels = false;
    QFont labelFont;
    labelFont.setPixelSize(qMax(1, qRound(hourlyOpenBarGraphSsp(10))));
    axisX.labelsFont = labelFont;
    axisX.labelsColour = kGreyText;
    chart_kit::Axis axisY;
    axisY.alignment = Qt::AlignLeft;
    // At least 1, so the axis keeps a real range when every count is 0.
    axisY.range = std::pair<double, double>(0, qMax(1, tallest));
    axisY.visible = false;
    axisY.gridLineVisible = false;
    chart.axes = {axisX, axisY};
    chart.objectName = QStringLiteral("chart");
    chart.fixedHeight = hourlyOpenBarGraphSh(160);
    chart.frameless = true;
    chart.styleSheet = QStringLiteral("background:transparent;");
    chart.clicked = [this](int index) { showTooltip(index); };
    m_view = chart_kit::build(chart, card);
    inner->addWidget(m_view);
    column->addWidget(card);
    column->addStretch(1);

    // Created after the card, so it lies above it, and left out of the layout so that it can
    // float.
    m_tooltip = new Tooltip(this);
}
