/*
 * Builds the cards and charts that sum up LinkedIn activity on the small screens: stat cards,
 * progress bars, the hot leads list, the pipeline bars, the score ring and the daily graph. The
 * widgets take their data in the constructor and lay out their children there, so new data means a
 * new widget. Text and numbers pass through the helpers in linkedin_cards and the unnamed
 * namespace, which turn missing or unreadable input into a drawable value. The daily graph goes on
 * working after construction: it sorts its rows, hands them to linkedinAreaChart, and answers a
 * press through showTooltipAt, which takes its content from tooltipAt and places the line and the
 * card over the chart.
 */
#include "app/linkedin/ui/mobile/linkedin_stat_cards.h"

#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/icon_text.h"

#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/clock/clock.h"
#include "app/ui_kit/widgets/flow_layout.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;
using linkedin_mobile::css;
using linkedin_mobile::text;

namespace linkedin_cards {

// Writes the shortest digits that read back as the same number, then makes sure the result looks
// like a decimal: 12 becomes "12.0" and 12.5 stays "12.5". Exponent forms, infinity and NaN are
// left alone, since ".0" behind them would no longer be a number.
QString rateText(double rate)
{
    QString out = QString::number(rate, 'g', QLocale::FloatingPointShortest);
    if (!out.contains(u'.') && !out.contains(u'e') && !out.contains(u"inf") && !out.contains(u"nan"))
        out += u".0"_s;
    return out;
}

// Turns a percentage text into the filled share of a bar, with or without the "%". "45%" gives
// 0.45 and "150%" is held at 1.0. The lower limit of 0.05 keeps a sliver of colour visible, so
// "0%", an empty text and unreadable text all give 0.05.
double barFraction(const QString &percentage)
{
    bool ok = false;
    const double number = QString(percentage).remove(u'%').trimmed().toDouble(&ok);
    const double share = ok && std::isfinite(number) ? number / 100.0 : 0.0;
    return std::clamp(share, 0.05, 1.0);
}

// Picks the distance between the value axis ticks from the largest value. The first row whose
// limit is not below the maximum wins, so the table must stay in ascending order: 50 gives 10, 51
// gives 25, 120 gives 50. Above 10000 the range is cut in five and rounded up, so 12000 gives
// 2400.
double niceInterval(double maximum)
{
    static const QList<std::pair<double, double>> steps{{50, 10},    {100, 25},    {200, 50},    {500, 100},
                                                        {1000, 200}, {2000, 500}, {5000, 1000}, {10000, 2000}};
    for (const auto &[upTo, step] : steps) {
        if (maximum <= upTo)
            return step;
    }
    return std::ceil(maximum / 5.0);
}

} // namespace linkedin_cards

namespace {

// Makes the white panel the charts sit in and hands its column back through `body`, which must not
// be null. The caller still has to put the returned panel into a layout of its own.
QFrame *statCardsPanel(const QString &title, QWidget *parent, QVBoxLayout **body)
{
    QFrame *panel = linkedin_mobile::card(parent, 12);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    // Tests for a null title, not an empty one: QString() leaves out the heading and its divider,
    // while a non-null empty string still gets both.
    if (!title.isNull()) {
        column->addWidget(
            linkedin_mobile::elidedText(title, u"font-size:15px;font-weight:600;color:#1B1B1B;border:none;"_s, panel));
        column->addWidget(CustomDivider::line(QColor(0xEE, 0xEE, 0xEE), 1, panel));
    }
    *body = column;
    return panel;
}

// Reads an ISO date with a time, else a bare ISO date taken as midnight. A missing or unreadable
// value comes back as an invalid QDateTime, so callers must test isValid() before they format it.
QDateTime statCardsParseDate(const QVariant &value)
{
    const QString textValue = value.toString();
    QDateTime at = QDateTime::fromString(textValue, Qt::ISODate);
    if (!at.isValid()) {
        const QDate day = QDate::fromString(textValue, Qt::ISODate);
        if (day.isValid())
            at = QDateTime(day, QTime(0, 0));
    }
    return at;
}

// Reads a whole number by way of double, so that a fraction is cut towards zero: 12.7 gives 12,
// where a direct integer conversion of the variant would round to 13. A missing key or text that
// is no number gives 0.
qint64 statCardsInt(const QVariantMap &row, const QString &key)
{
    const QVariant value = row.value(key);
    if (!value.isValid())
        return 0;
    return qint64(std::trunc(value.toDouble()));
}

} // namespace

// Describes a filled curve with one point per count and a label axis below it. Nothing is drawn
// yet: the caller may add a value axis and set sizes or a press handler before it passes the
// result to chart_kit::build.
chart_kit::Chart linkedinAreaChart(const QList<qreal> &counts, const QStringList &labels, const QColor &top,
                                   const QColor &bottom, const QColor &line)
{
    chart_kit::Chart chart;
    // A reference into the chart's own list: adding another series while it is in use could move
    // the elements and leave it dangling.
    chart_kit::Series &series = chart.series.emplaceBack();
    series.kind = chart_kit::Series::Kind::Area;
    series.values = counts;
    QLinearGradient fill(QPointF(0, 0), QPointF(0, 1));
    // The gradient runs from 0 to 1 over the bounding box of the filled shape, so the fade from
    // `top` to `bottom` fits whatever height the curve has.
    fill.setCoordinateMode(QGradient::ObjectBoundingMode);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    series.brush = fill;
    series.pen = QPen(line, 2);
    chart_kit::Axis axisX;
    axisX.kind = chart_kit::Axis::Kind::Category;
    axisX.alignment = Qt::AlignBottom;
    // Labels that would overlap are left out: at most seven along the axis,
    // each under its own day and written whole.
    const qsizetype every = std::max<qsizetype>(1, qsizetype(std::ceil(double(counts.size()) / 7.0)));
    // With 30 counts the step is ceil(30 / 7) = 5, which labels the days 0, 5, 10, 15, 20 and 25.
    // With seven or fewer every day is labelled. value() gives an empty text where `labels` is
    // shorter than `counts`.
    for (qsizetype i = 0; i < counts.size(); i += every) {
        axisX.categories.append(labels.value(i));
        axisX.positions.append(qreal(i));
    }
    axisX.gridLineVisible = false;
    axisX.lineVisible = false;
    axisX.truncateLabels = false;
    QFont small;
    small.setPixelSize(10);
    axisX.labelsFont = small;
    // The first and last labels sit on the ends of the curve: room at the
    // sides for half a label, and a fifth of a day before the first (a label
    // on the very start of the axis is left out when no value axis is drawn).
    axisX.range = std::pair<double, double>(-0.2, std::max<qreal>(1, qreal(counts.size() - 1)) + 0.2);
    chart.margins = QMargins(16, 4, 16, 4);
    chart.axes.append(axisX);
    return chart;
}

// ---------------------------------------------------------------------------

CommonStatCard::CommonStatCard(const QString &title, const QString &value, const QString &percentage,
                               const QColor &color, Options options, QWidget *parent)
    : QFrame(parent)
{
    // The style sheet selects by this name. A plain QFrame rule would also reach the labels
    // inside, since QLabel is a QFrame, and draw the border around them too.
    setObjectName(u"commonStatCard"_s);
    setStyleSheet(u"QFrame#commonStatCard{background:#FFFFFF;border:1px solid #EEF0F3;border-radius:%1px;}"_s.arg(
        options.radius));
    if (options.elevation > 0) {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(6 * options.elevation);
        shadow->setOffset(0, options.elevation);
        shadow->setColor(QColor(0, 0, 0, 30));
        setGraphicsEffect(shadow);
    }
    // The red depends on the exact title "Failed", case included; a translated or reworded title
    // gets the dark colour.
    m_valueColor = title == u"Failed" ? QColor(0xDB, 0x00, 0x00) : QColor(0x1B, 0x1B, 0x1B);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    // These three flags imitate the alignment modes with stretches before, between and after the
    // blocks. spaceBetween sets just the middle one, center the two outer ones, and spaceAround
    // and spaceEvenly set all three and so look the same.
    const bool stretchBefore = options.contentAlignment == Alignment::end || options.contentAlignment == Alignment::center
                               || options.contentAlignment == Alignment::spaceAround
                               || options.contentAlignment == Alignment::spaceEvenly;
    const bool stretchBetween = options.contentAlignment == Alignment::spaceBetween
                                || options.contentAlignment == Alignment::spaceAround
                                || options.contentAlignment == Alignment::spaceEvenly;
    const bool stretchAfter = options.contentAlignment == Alignment::start || options.contentAlignment == Alignment::center
                              || options.contentAlignment == Alignment::spaceAround
                              || options.contentAlignment == Alignment::spaceEvenly;
    if (stretchBefore)
        column->addStretch();
    // One line, scaled down to fit the card's width.
    auto *titleLabel = new LinkedinFitLabel(title, 12, 400, QColor(0x67, 0x74, 0x89), this);
    titleLabel->setSmallest(8);
    // The card's content lines up on its start edge, the title with it.
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLabel->setObjectName(u"statCardTitle"_s);
    column->addWidget(titleLabel);
    if (stretchBetween)
        column->addStretch();
    // Bold, scaled down to fit the card's width, and cut with an ellipsis
    // when even its smallest size does not fit.
    auto *valueLabel = new LinkedinFitLabel(value, 22, 700, m_valueColor, this);
    valueLabel->setSmallest(12);
    valueLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    valueLabel->setObjectName(u"statCardValue"_s);
    column->addWidget(valueLabel);
    if (options.showProgress) {
        // The progress part is a third block, so the gap above it needs its own stretch to match
        // the one between title and value.
        if (stretchBetween)
            column->addStretch();
        if (options.showPercentage) {
            // A long rate is cut to the card with an ellipsis, whole in the
            // tooltip, and never widens the page.
            auto *rate = new ElidedLabel(percentage, this);
            rate->setStyleSheet(u"font-size:11px;font-weight:700;color:%1;border:none;"_s.arg(css(color)));
            rate->setToolTip(percentage);
            m_percentage = rate;
            m_percentage->setObjectName(u"statCardPercentage"_s);
            m_percentage->setAlignment(Qt::AlignRight);
            column->addWidget(m_percentage);
        }
        // The bar follows the percentage text even when that text is not shown. m_fraction is
        // assigned nowhere else in this constructor, so it is set here just for cards with a
        // progress bar.
        m_fraction = linkedin_cards::barFraction(percentage);
        column->addWidget(new LinkedinProgressBar(*m_fraction, color, this));
    }
    if (stretchAfter)
        column->addStretch();
}

// Stacks a large value over a small caption, both centred. The text is white on a transparent
// ground, so the card needs a coloured or dark parent to be readable.
GrowthCard::GrowthCard(const QString &value, const QString &caption, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto *big = text(value, u"font-size:22px;font-weight:700;color:white;background:transparent;"_s, this);
    big->setObjectName(u"growthValue"_s);
    big->setAlignment(Qt::AlignCenter);
    auto *small = text(caption, u"font-size:11px;font-weight:700;color:rgba(255,255,255,0.7);background:transparent;"_s, this);
    small->setAlignment(Qt::AlignCenter);
    column->addWidget(big);
    column->addWidget(small);
}

// Clamps the share once here, so paintEvent can multiply it with the width without drawing past
// the track. The bar takes the width it is offered and keeps a height of 6 pixels.
LinkedinProgressBar::LinkedinProgressBar(double fraction, const QColor &color, QWidget *parent)
    : QWidget(parent), m_fraction(std::clamp(fraction, 0.0, 1.0)), m_color(color)
{
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Draws the grey track over the full width and the coloured part on top of it. The corner radius
// of 3 is half the fixed height, which makes the ends round; change both together.
void LinkedinProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xE5, 0xE7, 0xEB));
    painter.drawRoundedRect(rect(), 3, 3);
    // A share of 0 leaves the bare track. barFraction never yields it, but a pipeline item with
    // the value 0 does.
    if (m_fraction <= 0)
        return;
    painter.setBrush(m_color);
    painter.drawRoundedRect(QRectF(0, 0, width() * m_fraction, height()), 3, 3);
}

// ---------------------------------------------------------------------------

HotLeadsSection::HotLeadsSection(const QList<LinkedinLeadModel> &leads, Actions actions, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"hotLeadsSection"_s);
    setStyleSheet(u"QFrame#hotLeadsSection{background:#FFFFFF;border:1px solid #EEF0F3;border-radius:12px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->addWidget(text(u"Hot Leads"_s, u"font-size:15px;font-weight:600;color:#1B1B1B;border:none;"_s, this));
    header->addStretch();
    auto *viewAll = new QPushButton(u"View all"_s, this);
    viewAll->setObjectName(u"hotLeadsViewAll"_s);
    viewAll->setCursor(Qt::PointingHandCursor);
    viewAll->setStyleSheet(u"QPushButton{border:none;background:transparent;color:#2196F3;font-size:13px;}"_s);
    // The callback is copied into the lambda because `actions` ends with the constructor, while
    // clicks come later. An unset callback makes the button do nothing.
    connect(viewAll, &QPushButton::clicked, this, [on = actions.onViewAll] {
        if (on)
            on();
    });
    header->addWidget(viewAll);
    column->addLayout(header);
    if (leads.isEmpty()) {
        auto *none = text(u"No hot leads yet"_s, u"font-size:13px;color:#9CA3AF;border:none;"_s, this);
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
        return;
    }
    // Shows the first five leads in the order given; ranking them is up to the caller. mid() copes
    // with a shorter list, so 3 leads give 3 tiles and 12 give 5.
    for (const LinkedinLeadModel &lead : leads.mid(0, 5)) {
        // Turns an action that takes a lead into the argument-free callback a tile wants. Action
        // and lead are both captured by value, since the loop variable and `actions` are gone when
        // a button is pressed. The wrapper is callable even around an unset action, so testing the
        // wrapper does not tell whether an action was given.
        const auto bind = [lead](const std::function<void(const LinkedinLeadModel &)> &action) {
            return std::function<void()>([action, lead] {
                if (action)
                    action(lead);
            });
        };
        // The first `false` turns selection mode off, in which a tile would ignore the pointer and
        // its buttons could not be pressed.
        column->addWidget(new LinkedinLeadListTile(
            lead, {bind(actions.onChat), bind(actions.onPause), bind(actions.onMore)}, false, false, this));
        ++m_shown;
    }
}

// ---------------------------------------------------------------------------

LinkedinPipelineCommonWidget::LinkedinPipelineCommonWidget(const QString &title, const QList<Item> &items,
                                                           QWidget *parent)
    : QFrame(parent)
{
    QVBoxLayout *body = nullptr;
    QFrame *panel = statCardsPanel(title, this, &body);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    // Bars are measured against the largest item, not the sum: values 40, 20 and 0 fill 1.0, 0.5
    // and 0.0 of their tracks.
    qint64 scale = items.isEmpty() ? 1 : 0;
    for (const Item &item : items)
        scale = std::max(scale, item.value);
    for (const Item &item : items) {
        auto *row = new QHBoxLayout;
        row->addWidget(linkedin_mobile::elidedText(item.title, u"font-size:13px;color:#677489;border:none;"_s, panel), 1);
        row->addWidget(text(QString::number(item.value), u"font-size:13px;font-weight:700;color:#1B1B1B;border:none;"_s,
                            panel));
        body->addLayout(row);
        // When all values are 0 the scale is 0 too, and the test avoids dividing by it. The clamp
        // turns a negative value into an empty bar.
        const double fraction = scale == 0 ? 0.0 : std::clamp(double(item.value) / double(scale), 0.0, 1.0);
        m_fractions.append(fraction);
        body->addWidget(new LinkedinProgressBar(fraction, QColor(0x21, 0x96, 0xF3), panel));
    }
}

// ---------------------------------------------------------------------------

const QMap<QString, LinkedinCircularGraphCommonWidget::Config> &LinkedinCircularGraphCommonWidget::defaultConfigs()
{
    // The keys must be lower case, because the constructor lowers each source before it looks it
    // up. The map is built on the first call and shared from then on.
    static const QMap<QString, Config> configs{{u"low"_s, {QColor(0x94, 0xA3, 0xB8), u"Low"_s}},
                                               {u"medium"_s, {QColor(0xF5, 0x9E, 0x0B), u"Medium"_s}},
                                               {u"high"_s, {QColor(0xFB, 0x92, 0x3C), u"High"_s}},
                                               {u"hot"_s, {QColor(0xEF, 0x44, 0x44), u"Hot"_s}}};
    return configs;
}

LinkedinCircularGraphCommonWidget::LinkedinCircularGraphCommonWidget(const QString &title, const QList<Entry> &data,
                                                                     const QString &centerValue,
                                                                     std::function<QString(qint64)> formatValue,
                                                                     std::optional<QMap<QString, Config>> configs,
                                                                     QWidget *parent)
    : QFrame(parent)
{
    // A table passed in replaces the defaults whole; the two are not merged. Its keys must be
    // lower case as well, or no source will match them.
    const QMap<QString, Config> &table = configs ? *configs : defaultConfigs();
    QVBoxLayout *body = nullptr;
    QFrame *panel = statCardsPanel(title, this, &body);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    chart_kit::Chart chart;

    chart_kit::Series &series = chart.series.emplaceBack();
    series.pieSize = 1.0;
    series.holeSize = 0.7;
    series.startAngle = 0;
    series.endAngle = 360;
    // Every entry gets a legend line, but just those with a positive count get a slice. Counts of
    // 3, 0 and 1 give three legend lines and two slices, and m_segments becomes 2.
    for (const Entry &entry : data) {
        // The lookup ignores the case of the source. One that is not in the table is drawn grey
        // and labelled with its own text as it came.
        const auto found = table.constFind(entry.source.toLower());
        const QColor colour = found != table.constEnd() ? found->color : QColor(0x67, 0x74, 0x89);
        m_legend.append({colour, found != table.constEnd() ? found->label : entry.source,
                         formatValue ? formatValue(entry.count) : QString::number(entry.count)});
        if (entry.count <= 0)
            continue;
        series.slices.append({double(entry.count), colour});
        ++m_segments;
    }
    chart.fixedSize = QSize(220, 220);
    chart.styleSheet = u"background:transparent;border:none;"_s;
    QWidget *view = chart_kit::build(chart, panel);
    // The caption is a plain child laid over the chart, outside any layout, so its geometry is set
    // by hand further down and has to match the chart's fixed size of 220 by 220.
    auto *centre = new QWidget(view);
    auto *centreColumn = new QVBoxLayout(centre);
    centreColumn->addStretch();
    centreColumn->addWidget(text(u"Average Score"_s, u"font-size:11px;color:#677489;"_s, centre), 0, Qt::AlignCenter);
    auto *value = text(centerValue, u"font-size:22px;font-weight:600;color:#1B1B1B;"_s, centre);
    value->setObjectName(u"doughnutCentre"_s);
    // A long average is cut to the hole of the ring, whole in the tooltip.
    value->ensurePolished();
    // The width is measured after the label is polished, because the 22 pixel font comes from the
    // style sheet; before that the metrics would be those of the default font and the cut would
    // fall in the wrong place.
    value->setText(value->fontMetrics().elidedText(centerValue, Qt::ElideRight, 130));
    value->setToolTip(centerValue);
    centreColumn->addWidget(value, 0, Qt::AlignCenter);
    centreColumn->addStretch();
    centre->setGeometry(0, 0, 220, 220);
    centre->setAttribute(Qt::WA_TransparentForMouseEvents);
    body->addWidget(view, 0, Qt::AlignHCenter);

    // The wide gap parts the entries; inside one, dot, label and value sit
    // close, so that the row fits a phone's width.
    // The legend wraps onto further lines when the entries outgrow the row.
    auto *legendBox = new QWidget(panel);
    legendBox->setObjectName(u"doughnutLegend"_s);
    auto *legendRow = new FlowLayout(legendBox, 14, 6);
    legendRow->setContentsMargins(0, 0, 0, 0);
    for (const LegendEntry &entry : std::as_const(m_legend)) {
        auto *itemBox = new QWidget(legendBox);
        itemBox->setObjectName(u"doughnutLegendEntry"_s);
        auto *item = new QHBoxLayout(itemBox);
        item->setContentsMargins(0, 0, 0, 0);
        item->setSpacing(4);
        auto *dot = new QLabel(itemBox);
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(u"background:%1;border-radius:4px;border:none;"_s.arg(css(entry.color)));
        item->addWidget(dot);
        item->addSpacing(2);
        item->addWidget(text(entry.label, u"font-size:12px;color:#677489;border:none;"_s, itemBox));
        item->addWidget(text(entry.value, u"font-size:12px;font-weight:600;color:#1B1B1B;border:none;"_s, itemBox));
        legendRow->addWidget(itemBox);
    }
    body->addWidget(legendBox);
}

// ---------------------------------------------------------------------------

// The trackball's vertical line over a chart, at the category pressed.
class LeadGraphTrackball : public QWidget
{
public:
    // Covers the chart but lets the pointer through, so presses still reach the chart below. It
    // stays hidden until showLine gives it a position.
    explicit LeadGraphTrackball(QWidget *view) : QWidget(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(view->rect());
        hide();
    }
    // Takes coordinates of this widget, which match the chart's as long as both have the same
    // rectangle. update() is needed besides show(), which does nothing when the line is already
    // visible and just moves.
    void showLine(qreal x, qreal top, qreal bottom)
    {
        m_x = x;
        m_top = top;
        m_bottom = bottom;
        show();
        update();
    }
    qreal lineX() const { return m_x; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(QColor(0x94, 0xA3, 0xB8), 1));
        p.drawLine(QPointF(m_x, m_top), QPointF(m_x, m_bottom));
    }

private:
    qreal m_x = -1, m_top = 0, m_bottom = 0;
};

LinkedinDashboardLeadGraphCommonWidget::LinkedinDashboardLeadGraphCommonWidget(const QString &title,
                                                                               const QList<QVariantMap> &data,
                                                                               bool isLeadsChart, QWidget *parent)
    : QFrame(parent), m_rows(data), m_isLeads(isLeadsChart)
{
    // Sorting comes first because the labels, the counts and the pressed index all refer to
    // positions in m_rows. The stable sort keeps rows of equal date in the order they came.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const QVariantMap &a, const QVariantMap &b) {
        const QDateTime da = statCardsParseDate(a.value(u"date"_s));
        const QDateTime db = statCardsParseDate(b.value(u"date"_s));
        const QDateTime zero(QDate(0, 1, 1), QTime(0, 0));
        return (da.isValid() ? da : zero) < (db.isValid() ? db : zero);
    });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Without rows a placeholder stands in and the constructor ends before the chart, the
    // trackball and the tooltip are made. That is why trackballX and showTooltipAt test their
    // pointers.
    if (m_rows.isEmpty()) {
        auto *box = new QFrame(this);
        box->setObjectName(u"noDataBox"_s);
        box->setFixedHeight(200);
        box->setStyleSheet(u"QFrame#noDataBox{background:#FFFFFF;border-radius:12px;}"_s);
        auto *centre = new QVBoxLayout(box);
        auto *none = text(u"No Data Available"_s, u"font-size:13px;color:#9CA3AF;"_s, box);
        none->setAlignment(Qt::AlignCenter);
        centre->addWidget(none);
        outer->addWidget(box);
        return;
    }
    // The first row after sorting decides for the whole graph: if it has a "failed" key, whatever
    // its value, tooltips list completed, failed and skipped.
    m_threeRows = m_rows.first().contains(u"failed"_s);
    // The C locale gives English month names whatever the user's language is. tooltipAt compares
    // its own formatted dates with these labels, so locale and pattern must be the same in both
    // places.
    const QLocale english = QLocale::c();
    const QString today = english.toString(platform::Clock::currentDateTime().date(), u"MMM dd"_s);
    double maximum = 0;
    for (const QVariantMap &row : std::as_const(m_rows)) {
        const QDateTime at = statCardsParseDate(row.value(u"date"_s));
        m_labels.append(at.isValid() ? english.toString(at.date(), u"MMM dd"_s) : today);
        maximum = std::max(maximum, row.value(u"count"_s).toDouble());
    }
    // For a largest count of 120 the step is 50 and the axis ends at 132, leaving a tenth of
    // headroom above the curve. When all counts are 0 the step is 1 and the axis end is 0, which
    // is raised to 1 where the range is set.
    if (!m_isLeads) {
        m_step = maximum > 0 ? linkedin_cards::niceInterval(maximum) : 1;
        m_axisMax = maximum * 1.1;
    }

    QVBoxLayout *body = nullptr;
    QFrame *panel = statCardsPanel(title, this, &body);
    outer->addWidget(panel);
    QList<qreal> counts;
    // Starting at 1 keeps the range of the leads chart from collapsing when all counts are 0: it
    // then runs from 0 to 1.1.
    double top = 1;
    for (const QVariantMap &row : std::as_const(m_rows)) {
        counts.append(row.value(u"count"_s).toDouble());
        top = std::max(top, counts.last());
    }
    chart_kit::Chart chart = linkedinAreaChart(counts, m_labels, QColor(0x21, 0x96, 0xF3, 77),
                                               QColor(0x21, 0x96, 0xF3, 13), QColor(0x2D, 0x9C, 0xDB));
    QFont small;
    small.setPixelSize(10);
    chart_kit::Axis axisY;
    axisY.alignment = Qt::AlignLeft;
    // The leads chart hides its value axis but still needs the range, which sets the scale of the
    // curve and starts it at 0.
    if (m_isLeads) {
        axisY.range = std::pair<double, double>(0, top * 1.1);
        axisY.visible = false;
    } else {
        axisY.range = std::pair<double, double>(0, std::max(m_axisMax, 1.0));
        // Ticks are counted from 0 in whole steps, so an axis that ends at 132 with a step of 50
        // is labelled 0, 50 and 100, not at its uneven end.
        axisY.tickAnchor = 0;
        axisY.tickInterval = m_step;
        axisY.labelFormat = u"%d"_s;
        axisY.labelsFont = small;
        axisY.labelsColour = QColor(0x94, 0xA3, 0xB8);
        axisY.lineVisible = false;
        QPen grid(QColor(0xE5, 0xE7, 0xEB));
        grid.setStyle(Qt::DashLine);
        axisY.gridLinePen = grid;
    }
    chart.axes.append(axisY);
    // The handler has to be in the description before build() receives it. It runs on a later
    // press, when the trackball and tooltip created below already exist.
    chart.pressed = [this](int index) { showTooltipAt(index); };
    chart.fixedHeight = 220;
    chart.styleSheet = u"background:transparent;border:none;"_s;
    QWidget *view = chart_kit::build(chart, panel);
    body->addWidget(view);
    m_view = view;
    // The trackball lies over the chart: its line and, beside it, the card.
    m_trackball = new LeadGraphTrackball(view);
    // Being a child of the chart view, the card is moved in the same coordinates that the plot
    // area and the trackball line use.
    m_tooltip = new QFrame(view);
    m_tooltip->setObjectName(u"leadGraphTooltip"_s);
    m_tooltip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tooltip->setStyleSheet(u"#leadGraphTooltip{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:6px;}"_s);
    // showTooltipAt refills this layout on each press through m_tooltip->layout(), so the card
    // must keep one.
    auto *tipColumn = new QVBoxLayout(m_tooltip);
    tipColumn->setContentsMargins(8, 6, 8, 6);
    tipColumn->setSpacing(2);
    m_tooltip->hide();
}

// The x position of the line, or -1 while none is shown. isVisible() is also false while a parent
// is hidden, so a graph on a page not on screen answers -1.
qreal LinkedinDashboardLeadGraphCommonWidget::trackballX() const
{
    return m_trackball && m_trackball->isVisible() ? m_trackball->lineX() : -1;
}

// Collects the tooltip's content without touching any widget. An index outside the labels gives an
// empty tip. The row is found by its day label, and when none matches, the header falls back to
// the label and the values read as 0.
LinkedinDashboardLeadGraphCommonWidget::Tooltip LinkedinDashboardLeadGraphCommonWidget::tooltipAt(int index) const
{
    Tooltip tip;
    if (index < 0 || index >= m_labels.size())
        return tip;
    const QString label = m_labels.at(index);
    const QLocale english = QLocale::c();
    QVariantMap row;
    for (const QVariantMap &candidate : m_rows) {
        const QDateTime at = statCardsParseDate(candidate.value(u"date"_s));
        if (at.isValid() && english.toString(at.date(), u"MMM dd"_s) == label) {
            row = candidate;
            break;
        }
    }
    const QDateTime at = statCardsParseDate(row.value(u"date"_s));
    tip.header = at.isValid() ? english.toString(at.date(), u"dd MMM yyyy"_s) : label;
    // The three-row form goes before the leads test, so rows with a "failed" key show it in either
    // kind of chart. "count" then stands for the completed ones.
    if (m_threeRows) {
        tip.rows = {{QColor(0x00, 0x90, 0x56), u"Completed"_s, statCardsInt(row, u"count"_s)},
                    {QColor(0xDB, 0x00, 0x00), u"Failed"_s, statCardsInt(row, u"failed"_s)},
                    {QColor(0xEF, 0x44, 0x44), u"Skipped"_s, statCardsInt(row, u"skipped"_s)}};
    } else if (m_isLeads) {
        tip.rows = {{QColor(0x21, 0x96, 0xF3), u"Leads"_s, statCardsInt(row, u"count"_s)}};
    } else {
        tip.rows = {{QColor(0x80, 0x00, 0x80), u"Fires"_s, statCardsInt(row, u"count"_s)}};
    }
    return tip;
}

// Rebuilds the card for the pressed day, then moves the line and the card. The content comes
// first, since the card's size, and with it the side it goes to, depends on its rows.
void LinkedinDashboardLeadGraphCommonWidget::showTooltipAt(int index)
{
    if (!m_tooltip)
        return;
    const Tooltip tip = tooltipAt(index);
    QLayout *column = m_tooltip->layout();
    // takeAt() hands over the layout item but not its widget, which stays a child of the tooltip.
    // Both are deleted, or the old rows would remain visible under the new ones.
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    column->addWidget(text(tip.header, u"font-size:11px;font-weight:600;color:#1B1B1B;"_s, m_tooltip));
    // One row per series: a dot in its colour, the label in grey, the value.
    for (const TooltipRow &row : tip.rows) {
        QLabel *line = text(QString(), u"font-size:11px;color:#677489;"_s);
        // text() makes plain-text labels, so the markup for the bold value needs the format
        // switched. The row label is escaped because it now passes through the rich text parser.
        line->setTextFormat(Qt::RichText);
        line->setText(row.label.toHtmlEscaped() + u"  <span style='color:#1B1B1B;font-weight:600'>"_s
                      + QString::number(row.value) + u"</span>"_s);
        QWidget *shown = icon_text::row(u"dot"_s, 12, row.color, line, 2, m_tooltip);
        shown->setObjectName(u"leadGraphTooltipRow"_s);
        column->addWidget(shown);
    }
    if (!m_view)
        return;
    // Plot area and position are asked for on each press, since they depend on the size the view
    // has at that moment.
    const QRectF plot = chart_kit::plotArea(m_view);
    const qreal x = chart_kit::mapToPosition(m_view, QPointF(index, 0)).x();
    // The trackball is in no layout and does not follow the chart when it is resized, so its
    // rectangle is matched again before the line is placed.
    m_trackball->setGeometry(m_view->rect());
    m_trackball->showLine(x, plot.top(), plot.bottom());
    m_trackball->raise();
    // The card must take its new size now: the width tests below would otherwise use that of the
    // previous content.
    m_tooltip->adjustSize();
    // Beside the line, on the side with room, near the plot's top.
    int left = int(x) + 8;
    // In a view 300 wide with a card of 100, a line at 50 puts the card at 58. At 250 it would end
    // at 358, so it goes to the left, at 142.
    if (left + m_tooltip->width() > m_view->width())
        left = int(x) - 8 - m_tooltip->width();
    // The lower limit of 0 keeps the card's left edge in view when neither side has room for it.
    m_tooltip->move(std::max(0, left), int(std::max<qreal>(0, plot.top() + 4)));
    m_tooltip->show();
    // Raised after the trackball, so the card lies above the line.
    m_tooltip->raise();
}
