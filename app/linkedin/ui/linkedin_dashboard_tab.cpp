/*
 * Draws the LinkedIn dashboard's figures and the full hot-leads table, both fed by one
 * LinkedinStatsModel that the dashboard controller holds. The dashboard tab makes its filter row
 * once and rebuilds everything below it in setStats, while the filters send choices back to the
 * controller. The hot-leads screen watches the controller's stats, loading flag and error, and
 * each change, search, sort or page step ends in rebuild(), which picks one state to show. Rows
 * come from a single path: linkedinHotLeadsFiltered filters and sorts, then shownLeads cuts out
 * the page. Both lists share LinkedinHotLeadRow and hotLeadCell, so headers and rows must use the
 * same column order and weights.
 */
#include "app/linkedin/ui/linkedin_dashboard_tab.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_table_footer.h"
#include "app/linkedin/ui/mobile/linkedin_stat_cards.h"

#include "app/core/desktop_nav_controller.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/home/shell/shell_pages.h"
#include "app/linkedin/linkedin_dashboard_controller.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/linkedin/ui/linkedin_settings_tab.h"
#include "app/ui_kit/widgets/date_range_picker.h"
#include "app/ui_kit/widgets/platform_pickers.h"

#include "platform/clock/clock.h"
#include "platform/text/case_fold.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"
#include "platform/text/plain_tool_tip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <memory>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

// Scales a count linearly between 8% and 45% of the height, so a zero stage still shows as a thin
// band and the largest leaves a margin. At height 90 the range is 7.2 to 40.5, and a count of 50
// against a largest of 100 gives 23.85. The floor of 1 on the largest avoids dividing by zero when
// every count is zero.
qreal linkedinFunnelHalfThickness(qint64 count, qint64 largest, qreal height)
{
    const qreal a = 0.08 * height, b = 0.45 * height;
    return a + (qreal(count) / qreal(std::max<qint64>(largest, 1))) * (b - a);
}

// Outlines the funnel as one closed shape, mirrored about the middle line: along the top edge from
// left to right, down the right side, then back along the bottom edge. Stages are spread evenly,
// the first at x = 0 and the last at the full width. No counts give an empty path.
QPainterPath linkedinFunnelPath(const QList<qint64> &counts, qreal width, qreal height)
{
    QPainterPath path;
    const qsizetype n = counts.size();
    if (n == 0)
        return path;
    // The early return for an empty list has to come first, since max_element would otherwise
    // yield an end iterator that must not be dereferenced.
    const qint64 largest = std::max<qint64>(1, *std::max_element(counts.cbegin(), counts.cend()));
    const qreal y0 = height / 2;
    const qreal s = n > 1 ? width / qreal(n - 1) : width;
    // Control points lie 40% of a step from each stage, at that stage's own height. The edge
    // therefore runs level through every stage and the curves join without a kink. With 8 counts
    // over a width of 700 the step is 100, so the first curve has its controls at x = 40 and x =
    // 60.
    const qreal c = 0.4 * s;
    const auto x = [s](qsizetype i) { return qreal(i) * s; };
    const auto h = [&](qsizetype i) { return linkedinFunnelHalfThickness(counts.at(i), largest, height); };
    path.moveTo(x(0), y0 - h(0));
    for (qsizetype i = 0; i + 1 < n; ++i)
        path.cubicTo(x(i) + c, y0 - h(i), x(i + 1) - c, y0 - h(i + 1), x(i + 1), y0 - h(i + 1));
    path.lineTo(x(n - 1), y0 + h(n - 1));
    // The way back swaps the two control points of each segment, which makes the bottom edge an
    // exact mirror of the top one.
    for (qsizetype i = n - 2; i >= 0; --i)
        path.cubicTo(x(i + 1) - c, y0 + h(i + 1), x(i) + c, y0 + h(i), x(i), y0 + h(i));
    path.closeSubpath();
    return path;
}

// Turns an ISO time into a rough age, checking the largest unit first. Divisions drop the
// remainder: 200000 seconds is "2 days ago", and 45 days is "about 1 month ago". Exactly 30 days
// still counts in days. A missing, empty or unreadable time gives a dash.
QString linkedinTimeAgo(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return u"—"_s;
    QDateTime at = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(*text, Qt::ISODate);
    if (!at.isValid())
        return u"—"_s;
    // secsTo compares both times in UTC, so a text with its own offset is measured correctly
    // against the local clock. A time in the future gives a negative number, passes none of the
    // thresholds and ends as "just now".
    const qint64 seconds = at.secsTo(platform::Clock::currentDateTime());
    const qint64 days = seconds / 86400;
    if (days > 30)
        return u"about "_s + QString::number(days / 30) + u" month ago"_s;
    if (days >= 1)
        return QString::number(days) + u" days ago"_s;
    const qint64 hours = seconds / 3600;
    if (hours >= 1)
        return QString::number(hours) + u" hours ago"_s;
    return u"just now"_s;
}

// The counts are taken once, at construction; setStats makes a new drawing for new figures instead
// of updating this one.
LinkedinFunnelDrawing::LinkedinFunnelDrawing(QList<qint64> counts, QWidget *parent)
    : QWidget(parent), m_counts(std::move(counts))
{
    setFixedHeight(90);
    setObjectName(u"linkedinFunnel"_s);
}

void LinkedinFunnelDrawing::paintEvent(QPaintEvent *)
{
    // Besides having nothing to draw, an empty list must stop here because of the max_element call
    // further down.
    if (m_counts.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width(), h = height();
    QLinearGradient gradient(0, 0, w, 0);
    QColor left(0x3B, 0x82, 0xF6), right(0x60, 0xA5, 0xFA);
    left.setAlphaF(0.85f);
    right.setAlphaF(0.7f);
    gradient.setColorAt(0, left);
    gradient.setColorAt(1, right);
    // The path is computed from the current size at each paint, so the drawing follows the
    // widget's width without a resize handler.
    p.fillPath(linkedinFunnelPath(m_counts, w, h), gradient);
    // The largest count and the step are worked out exactly as in linkedinFunnelPath. If the two
    // differed, the divider lines would miss the stages or end short of the funnel's edge.
    const qint64 largest = std::max<qint64>(1, *std::max_element(m_counts.cbegin(), m_counts.cend()));
    const qreal s = m_counts.size() > 1 ? w / qreal(m_counts.size() - 1) : w;
    QColor line(Qt::white);
    line.setAlphaF(0.4f);
    p.setPen(QPen(line, 1));
    // Dividers are drawn at the inner stages only, as the first and last fall on the widget's own
    // sides. Eight counts give six lines; one or two give none.
    for (qsizetype i = 1; i + 1 < m_counts.size(); ++i) {
        const qreal half = linkedinFunnelHalfThickness(m_counts.at(i), largest, h);
        p.drawLine(QPointF(i * s, h / 2 - half), QPointF(i * s, h / 2 + half));
    }
}

namespace {

// The rate is already a percentage and is not multiplied: 12.34 becomes "12.3%".
QString rateText(double rate)
{
    return QString::number(rate, 'f', 1) + u'%';
}

// Plain text format keeps names and other loaded values that contain markup characters from being
// rendered as rich text.
QLabel *text(const QString &value, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// Hands back the frame and, through `body`, its column, in which the title label is already item
// 0. The hot-leads card in setStats relies on that position. The style is bound to the object
// name, so labels and nested frames inside do not inherit the border rule.
QFrame *card(const QString &title, QWidget *parent, QVBoxLayout **body)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(u"linkedinCard"_s);
    frame->setStyleSheet(u"QFrame#linkedinCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    column->addWidget(text(title, u"font-size:15px;font-weight:600;color:#1B1B1B;border:none;"_s, frame));
    *body = column;
    return frame;
}

} // namespace

// The least width of the hot-lead column at `index` (status 3rd, agent 6th).
static int hotLeadColumnMinimum(int index)
{
    // The index is the row's item count taken before the new cell is added, so the third call for
    // a row sees 2 and gets 140, and the sixth sees 5 and gets 80. Moving a column or adding
    // another item to the row shifts these minimums to the wrong cells.
    return index == 2 ? 140 : index == 5 ? 80 : 0;
}

// One column of a hot-lead row or header: as wide as its share of the row
// whatever it holds, so the columns line up under their titles.
static QHBoxLayout *hotLeadCell(QHBoxLayout *row, int weight, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    // Ignored makes the layout disregard the content's preferred width, leaving the weight to
    // decide the share. Without it a long name would widen its own row's column and break the
    // alignment with the header.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The status and agent columns hold badges that are never cut: they
    // keep the width of the longest one, in the header and every row alike.
    cell->setMinimumWidth(hotLeadColumnMinimum(row->count()));
    auto *inside = new QHBoxLayout(cell);
    inside->setContentsMargins(0, 0, 6, 0);
    inside->setSpacing(8);
    row->addWidget(cell, weight);
    return inside;
}

// A cell holding one widget of its own width at its left.
static void hotLeadFixedCell(QHBoxLayout *row, int weight, QWidget *content, QWidget *parent)
{
    QHBoxLayout *inside = hotLeadCell(row, weight, parent);
    inside->addWidget(content);
    // The stretch takes the spare width, so the badge keeps its natural size at the left of the
    // cell.
    inside->addStretch(1);
}

// A text cut with an ellipsis to its column, whole in its tooltip.
static QLabel *hotLeadText(const QString &value, const QString &style, QWidget *parent)
{
    auto *label = new ElidedLabel(value, parent);
    label->setStyleSheet(style);
    label->setToolTip(value);
    return label;
}

// Builds the six cells in the order name, score, status, reason, last reply, agent, with weights
// 5, 2, 2, 2, 3, 2. headerBand and rebuildHeader repeat that order, those weights and the side
// margins and spacing of 8 and 6; a change here has to be made there too.
LinkedinHotLeadRow::LinkedinHotLeadRow(const LinkedinLeadModel &lead, QWidget *parent) : QWidget(parent), m_lead(lead)
{
    setObjectName(u"hotLeadRow"_s);
    setCursor(Qt::PointingHandCursor);
    // Hover tracking makes Qt repaint the row when the pointer enters or leaves, which paintEvent
    // needs to show and remove its highlight.
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(6);
    const QString name = lead.fullName.value_or(u"—"_s);
    QHBoxLayout *nameCell = hotLeadCell(row, 5, this);
    nameCell->addWidget(new DtAvatar(name, lead.rawUnipileData.profilePictureUrl.value_or(QString()), 32, this));
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(hotLeadText(name, u"font-weight:500;color:#1B1B1B;"_s, this));
    // An empty headline counts as missing, so the company is used instead. With neither, no second
    // line is added and the name stands alone.
    const QString subtitle = lead.rawUnipileData.headline && !lead.rawUnipileData.headline->isEmpty()
        ? *lead.rawUnipileData.headline
        : lead.company.value_or(QString());
    if (!subtitle.isEmpty())
        names->addWidget(hotLeadText(subtitle, u"color:#677489;font-size:11px;"_s, this));
    nameCell->addLayout(names, 1);
    // A lead without a score shows 0, the same value the sort in linkedinHotLeadsFiltered gives
    // it.
    const qint64 score = lead.hotLeadScore.value_or(0);
    hotLeadFixedCell(row, 2, new LinkedinFlameScore(score, this), this);
    hotLeadFixedCell(row, 2, new LinkedinStatusBadge(lead.sdrStatus.value_or(QString()), std::nullopt, this), this);
    hotLeadCell(row, 2, this)->addWidget(hotLeadText(lead.hotLeadReason.value_or(u"—"_s), u"color:#585858;"_s, this), 1);
    hotLeadCell(row, 3, this)->addWidget(hotLeadText(linkedinTimeAgo(lead.lastReplyAt), u"color:#585858;"_s, this), 1);
    hotLeadFixedCell(row, 2, new LinkedinStatusBadge(lead.agentPaused ? u"paused"_s : u"active"_s, std::nullopt, this),
                     this);
}

void LinkedinHotLeadRow::paintEvent(QPaintEvent *)
    {
        QPainter p(this);
        if (underMouse())
            p.fillRect(rect(), QColor(0xEF, 0xF6, 0xFF));
        // The separator is the row's own bottom pixel line, painted after the highlight so that it
        // stays visible under the pointer.
        p.fillRect(QRect(0, height() - 1, width(), 1), QColor(0xE2, 0xE8, 0xF0));
    }
void LinkedinHotLeadRow::mouseReleaseEvent(QMouseEvent *event)
    {
        // The position test lets the reader cancel a click by dragging off the row before
        // releasing the button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            openLinkedinContactProfile(m_lead);
    }

namespace {

// The plain, unsortable header of the dashboard's card. It goes through hotLeadCell like the rows
// do, so the titles get the same shares and minimum widths as the cells below them.
QWidget *headerBand(QWidget *parent)
{
    auto *band = new QWidget(parent);
    band->setStyleSheet(u"background:#F8FAFC;"_s);
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(6);
    const QList<std::pair<QString, int>> columns{{u"Name"_s, 5}, {u"Score"_s, 2},      {u"Status"_s, 2},
                                                 {u"Reason"_s, 2}, {u"Last reply"_s, 3}, {u"Agent"_s, 2}};
    for (const auto &[title, weight] : columns)
        hotLeadCell(row, weight, band)->addWidget(text(title, u"font-size:12px;font-weight:600;color:#677489;"_s, band));
    return band;
}

QWidget *ringChart(const ScoreDistributionModel &distribution, QWidget *parent)
{
    chart_kit::Chart chart;
    chart_kit::Series &series = chart.series.emplaceBack();
    series.holeSize = 0.68;
    series.pieSize = 1.0;
    // The four colours are repeated in the legend that setStats builds; change both together or
    // the legend no longer matches the ring.
    const QList<std::pair<qint64, QRgb>> buckets{{distribution.buckets.low, 0xFF94A3B8},
                                                 {distribution.buckets.medium, 0xFFF59E0B},
                                                 {distribution.buckets.high, 0xFFFB923C},
                                                 {distribution.buckets.hot, 0xFFEF4444}};
    // A zero bucket is drawn as 1 so that its colour stays on the ring. Counts 0, 3, 0, 0 are
    // drawn as 1, 3, 1, 1, and four zeros give four equal quarters. The true numbers stand in the
    // legend.
    for (const auto &[count, colour] : buckets)
        series.slices.append({count == 0 ? 1 : double(count), QColor::fromRgba(colour)});
    chart.fixedSize = QSize(180, 180);
    chart.styleSheet = u"background:transparent;border:none;"_s;
    QWidget *view = chart_kit::build(chart, parent);
    // The average is an overlay laid on the chart, not part of it, so its geometry has to repeat
    // the chart's fixed size of 180 by 180 to stay centred in the hole.
    auto *centre = new QWidget(view);
    auto *column = new QVBoxLayout(centre);
    column->addStretch();
    column->addWidget(text(u"Avg score"_s, u"color:#677489;font-size:11px;border:none;"_s, centre), 0, Qt::AlignCenter);
    column->addWidget(text(QString::number(distribution.average, 'f', 1),
                           u"font-size:22px;font-weight:700;color:#1B1B1B;border:none;"_s, centre),
                      0, Qt::AlignCenter);
    column->addStretch();
    centre->setGeometry(0, 0, 180, 180);
    // Without this the overlay, which covers the whole ring, would take the mouse events meant for
    // the chart.
    centre->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

// Shows one point per day in date order, or a message of the same height, 220, when there is no
// trend, so the card does not change size between the two.
QWidget *leadsChart(const QList<DailyLeadsTrendModel> &trend, QWidget *parent)
{
    if (trend.isEmpty()) {
        auto *empty = text(u"No data available"_s, u"color:#94A3B8;border:none;"_s, parent);
        empty->setAlignment(Qt::AlignCenter);
        empty->setFixedHeight(220);
        return empty;
    }
    QList<std::pair<QDate, qint64>> days;
    // The first ten characters hold the year, month and day, so a time after them is dropped. A
    // text that does not parse gives an invalid date, which the sort and the labels below handle.
    for (const DailyLeadsTrendModel &day : trend)
        days.append({QDate::fromString(day.date.left(10), Qt::ISODate), day.count});
    // Days with an invalid date sort before the dated ones. The sort is stable, so days that
    // compare equal keep the order they came in.
    std::stable_sort(days.begin(), days.end(), [](const auto &a, const auto &b) {
        const QDate da = a.first.isValid() ? a.first : QDate(0, 1, 1);
        const QDate db = b.first.isValid() ? b.first : QDate(0, 1, 1);
        return da < db;
    });
    // Starting at 1 keeps the vertical range from collapsing to nothing when every day has zero
    // leads.
    qint64 top = 1;
    // Stands in as the label of a day whose date could not be read.
    const QString today = platform::Clock::currentDateTime().toString(u"MM-dd"_s);
    QList<qreal> counts;
    QStringList labels;
    for (const auto &[day, count] : std::as_const(days)) {
        counts.append(qreal(count));
        labels.append(day.isValid() ? day.toString(u"MM-dd"_s) : today);
        top = std::max(top, count);
    }
    QColor a(0x3B, 0x82, 0xF6), b(0x3B, 0x82, 0xF6);
    a.setAlphaF(0.25f);
    b.setAlphaF(0.03f);
    chart_kit::Chart chart = linkedinAreaChart(counts, labels, a, b, QColor(0x3B, 0x82, 0xF6));
    chart.axes.first().labelsColour = QColor(0x94, 0xA3, 0xB8);
    chart_kit::Axis axisY;
    axisY.alignment = Qt::AlignLeft;
    // The 15% of headroom keeps the highest point off the top edge: a top of 20 gives an axis up
    // to 23.
    axisY.range = std::pair<double, double>(0, qreal(top) * 1.15);
    axisY.visible = false;
    chart.axes.append(axisY);
    chart.fixedHeight = 220;
    chart.styleSheet = u"background:transparent;border:none;"_s;
    // A press shows the nearest day's point: its label and count in a tip
    // over the point.
    auto shownView = std::make_shared<QPointer<QWidget>>();
    // The handler must exist before chart_kit::build makes the view it needs, so it captures a
    // shared holder that is filled right after the build. The holder keeps a QPointer, which turns
    // null once the view is destroyed. Labels and counts are copied in, as they are locals of this
    // function.
    chart.pressed = [shownView, labels, counts](int index) {
        QWidget *view = *shownView;
        // Index and position share one numbering, the order of the sorted days, so an index
        // outside the list has no label or count to show.
        if (!view || index < 0 || index >= counts.size())
            return;
        const QPointF point = chart_kit::mapToPosition(view, QPointF(index, counts.at(index)));
        platform::showPlainToolTip(view->mapToGlobal(point.toPoint()),
                                   u"%1 : %2"_s.arg(labels.at(index), QString::number(qint64(counts.at(index)))), view);
    };
    chart.objectName = u"leadsChart"_s;
    QWidget *view = chart_kit::build(chart, parent);
    *shownView = view;
    return view;
}

} // namespace

// Takes the controller as a QPointer because it can be destroyed while the coroutine is suspended
// waiting for the reader's answer.
static QCoro::Task<void> linkedinPickCustomRange(QWidget *anchor, QPointer<LinkedinDashboardController> ctrl)
{
    // A cancelled or dismissed picker changes nothing.
    const QDate today = platform::Clock::currentDateTime().date();
    auto asking = DateRangePickerDialog::pick(anchor, QDate(2020, 1, 1), today, DateRangePickerDialog::OkRule::StartAlone);
    const std::optional<std::pair<QDate, QDate>> range = co_await asking;
    // The controller is tested here, after the wait, since a test made before it would prove
    // nothing by now.
    if (!range || !ctrl)
        co_return;
    // The picker returns bare dates. The range runs from midnight of the first day to 23:59:59 of
    // the last, so the last day is included in full.
    ctrl->onDateRangeSelected(u"Custom Range"_s, QDateTime(range->first, QTime(0, 0)),
                              QDateTime(range->second, QTime(23, 59, 59)));
}

// Lays out a scrolling column with the filter row as item 0 and a stretch after it, then lets
// setStats put the figures between them. The given stats fill only the first display; later ones
// arrive through setStats.
LinkedinDashboardTab::LinkedinDashboardTab(LinkedinDashboardController &controller, const LinkedinStatsModel &stats,
                                           QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"linkedinDashboardTab"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"linkedinDashboardScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    // Filter row: made once; the selector follows the agents and the
    // choice, the dropdown the chosen range.
    auto *filters = new QHBoxLayout;
    // The callbacks below hold this guarded pointer rather than the reference, so a choice made
    // after the controller is gone does nothing.
    QPointer<LinkedinDashboardController> ctrl(&controller);
    auto *selector = new LinkedinAgentSelectorDesktop(
        controller.agents.values(), controller.selectedAgent(),
        [ctrl](LinkedinAgent agent) {
            if (ctrl)
                ctrl->onAgentChanged(agent);
        },
        {}, content);
    // Reads both the list and the choice from the controller at each call, so one function serves
    // both watches and the selector gets a matching pair.
    const auto follow = [selector, ctrl] {
        if (ctrl)
            selector->setAgents(ctrl->agents.values(), ctrl->selectedAgent());
    };
    controller.agents.watch(selector, follow);
    controller.selectedAgent.watch(selector, follow);
    filters->addWidget(selector);
    QList<LinkedinDropdownItem<QString>> rangeItems;
    for (const QString &option : LinkedinDashboardController::dateRangeOptions())
        rangeItems.append({option, option});
    auto *range = new LinkedinDesktopDropdown(
        rangeItems, controller.selectedDateRange(),
        [ctrl, content](const QString &option) {
            if (!ctrl)
                return;
            // The custom entry has no range of its own, so it opens the picker, and the controller
            // hears of it only once dates are chosen. The other options go to the controller
            // directly.
            if (option == u"Custom Range")
                [[maybe_unused]] auto picking = linkedinPickCustomRange(content, ctrl);
            else
                ctrl->onDateRangeSelected(option);
        },
        170, content);
    range->setObjectName(u"dateRange"_s);
    range->setFixedHeight(46);
    controller.selectedDateRange.watch(range, [range](const QString &chosen) { range->setCurrent(chosen); });
    filters->addWidget(range);
    filters->addStretch();
    column->addLayout(filters);
    column->addStretch();
    // setStats works through m_column, so this has to be set before the call that follows.
    m_column = column;
    setStats(stats);
}

void LinkedinDashboardTab::setStats(const LinkedinStatsModel &stats)
{
    // The figures below the filters follow the newest record; the reader's
    // place in the column stays.
    // The new figures are made before the old ones go, so the column never
    // shrinks under the scroll bar in between.
    QWidget *old = m_figures;
    QWidget *content = m_column->parentWidget();
    m_figures = new QWidget(content);
    m_figures->setObjectName(u"linkedinDashboardFigures"_s);
    auto *column = new QVBoxLayout(m_figures);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Index 1 is the place just below the filter row. The earlier figures, if any, move down to
    // index 2 until they are retired.
    m_column->insertWidget(1, m_figures);
    // The guard runs when the function ends, after the new figures are filled. The new container
    // is captured by value here.
    const auto retire = qScopeGuard([old, made = m_figures] { linkedinRetireReplaced(old, made); });
    // From here on `content` is the new container, so all widgets made below belong to it and go
    // when it is replaced. Parenting them to the outer page would leave them behind.
    content = m_figures;

    // Headline figures.
    const ConversionModel &c = stats.conversion;
    auto *figures = new QHBoxLayout;
    figures->setSpacing(12);
    figures->addWidget(new DtStatCard(u"Total leads"_s, QString::number(stats.totalLeads), u"—"_s,
                                      QColor(0x3B, 0x82, 0xF6), content), 1);
    figures->addWidget(new DtStatCard(u"Connected"_s, QString::number(c.connected), rateText(c.connectedRate),
                                      QColor(0x22, 0xC5, 0x5E), content), 1);
    figures->addWidget(new DtStatCard(u"Replied"_s, QString::number(c.replied), rateText(c.repliedRate),
                                      QColor(0xF5, 0x9E, 0x0B), content), 1);
    figures->addWidget(new DtStatCard(u"Meetings booked"_s, QString::number(c.meetingBooked),
                                      rateText(c.meetingBookedRate), QColor(0x8B, 0x5C, 0xF6), content), 1);
    figures->addWidget(new DtStatCard(u"CRM synced"_s, QString::number(c.crmSynced), rateText(c.crmSyncedRate),
                                      QColor(0x3B, 0x82, 0xF6), content), 1);
    column->addLayout(figures);

    // Pipeline funnel.
    QVBoxLayout *funnelBody = nullptr;
    column->addWidget(card(u"Pipeline funnel"_s, content, &funnelBody));
    struct Stage {
        QString label;
        qint64 count;
        std::optional<double> rate;
    };
    // Enrolled is read from the conversion record, not from the stats.totalLeads of the first
    // headline card. It has no rate, as the empty optional shows, and gets a dash. The order of
    // this list is the order of both the labels and the funnel's points.
    const QList<Stage> stages{{u"Enrolled"_s, c.totalLeads, std::nullopt},
                              {u"Commented"_s, c.commented, c.commentedRate},
                              {u"Invited"_s, c.invited, c.invitedRate},
                              {u"Accepted"_s, c.connected, c.connectedRate},
                              {u"Follow-ups"_s, c.messaged, c.messagedRate},
                              {u"Responded"_s, c.replied, c.repliedRate},
                              {u"Qualified"_s, 0, 0.0},
                              {u"Meeting"_s, c.meetingBooked, c.meetingBookedRate}};
    auto *slots_ = new QHBoxLayout;
    QList<qint64> counts;
    for (const Stage &stage : stages) {
        counts.append(stage.count);
        auto *slot = new QVBoxLayout;
        slot->setSpacing(2);
        slot->addWidget(text(QString::number(stage.count), u"font-size:20px;font-weight:700;color:#1B1B1B;border:none;"_s,
                             content));
        slot->addWidget(text(stage.label, u"font-size:11px;color:#677489;border:none;"_s, content));
        slot->addWidget(stage.rate ? text(rateText(*stage.rate), u"font-size:11px;color:#3B82F6;border:none;"_s, content)
                                   : text(u"—"_s, u"font-size:11px;color:#94A3B8;border:none;"_s, content));
        slots_->addLayout(slot, 1);
    }
    funnelBody->addLayout(slots_);
    funnelBody->addWidget(new LinkedinFunnelDrawing(counts, content));

    // Score ring and leads chart.
    auto *charts = new QHBoxLayout;
    charts->setSpacing(16);
    QVBoxLayout *ringBody = nullptr;
    QFrame *ringCard = card(u"Hot score distribution"_s, content, &ringBody);
    ringBody->addWidget(ringChart(stats.scoreDistribution, ringCard), 0, Qt::AlignHCenter);
    const ScoreBucketsModel &b = stats.scoreDistribution.buckets;
    // The legend wraps onto a further line where the card is narrow.
    auto *legendBox = new QWidget(ringCard);
    legendBox->setObjectName(u"scoreLegend"_s);
    auto *legend = new FlowLayout(legendBox, 14, 6);
    legend->setContentsMargins(0, 0, 0, 0);
    const QList<std::tuple<QString, qint64, QString>> legendEntries{{u"Low"_s, b.low, u"#94A3B8"_s},
                                                                   {u"Medium"_s, b.medium, u"#F59E0B"_s},
                                                                   {u"High"_s, b.high, u"#FB923C"_s},
                                                                   {u"Hot"_s, b.hot, u"#EF4444"_s}};
    for (const auto &[label, count, colour] : legendEntries) {
        auto *entry = new QLabel(label + u": "_s + QString::number(count));
        entry->setTextFormat(Qt::PlainText);
        entry->setStyleSheet(u"color:#585858;font-size:12px;border:none;"_s);
        QWidget *item = icon_text::row(u"dot"_s, 12, QColor(colour), entry, 2, legendBox);
        item->setObjectName(u"scoreLegendEntry"_s);
        legend->addWidget(item);
    }
    ringBody->addWidget(legendBox);
    // Stretch factors 4 and 6 share the row 40 to 60. Aligning to the top lets each card keep its
    // own height instead of growing to match its neighbour.
    charts->addWidget(ringCard, 4, Qt::AlignTop);
    QVBoxLayout *chartBody = nullptr;
    QFrame *chartCard = card(u"Leads added (14 days)"_s, content, &chartBody);
    chartBody->addWidget(leadsChart(stats.dailyLeadsTrend, chartCard));
    charts->addWidget(chartCard, 6, Qt::AlignTop);
    column->addLayout(charts);

    // Hot leads.
    QVBoxLayout *hotBody = nullptr;
    QFrame *hotCard = card(u"Hot leads"_s, content, &hotBody);
    auto *viewAll = new QPushButton(u"View all"_s, hotCard);
    viewAll->setObjectName(u"viewAll"_s);
    viewAll->setFlat(true);
    viewAll->setCursor(Qt::PointingHandCursor);
    viewAll->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-weight:600;}"_s);
    // The navigation controller is looked up at the click, not when the button is made, and with
    // none registered the click does nothing.
    QObject::connect(viewAll, &QPushButton::clicked, viewAll, [] {
        if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
            nav->push(ShellPages::create(u"LinkedinHotLeadsScreenDesktop"_s, u"Hot Leads"_s), u"Hot Leads"_s);
    });
    // Takes the title label that card() placed first and moves it into a line shared with "View
    // all". This must happen before anything else is inserted at the top. removeWidget only takes
    // the label out of the layout and does not delete it. If card() put something other than a
    // QLabel first, the cast would give null.
    auto *titleRow = qobject_cast<QLabel *>(hotBody->itemAt(0)->widget());
    hotBody->removeWidget(titleRow);
    auto *titleLine = new QHBoxLayout;
    titleLine->addWidget(titleRow);
    titleLine->addStretch();
    titleLine->addWidget(viewAll);
    hotBody->insertLayout(0, titleLine);
    hotBody->addWidget(headerBand(hotCard));
    // The column titles stay above the message when there are no leads, and the loop after it then
    // adds nothing.
    if (stats.hotLeads.isEmpty()) {
        auto *none = text(u"No hot leads yet"_s, u"color:#94A3B8;border:none;padding:24px;"_s, hotCard);
        none->setAlignment(Qt::AlignCenter);
        hotBody->addWidget(none);
    }
    for (const LinkedinLeadModel &lead : stats.hotLeads)
        hotBody->addWidget(new LinkedinHotLeadRow(lead, hotCard));
    column->addWidget(hotCard);
}

// Filters first, then sorts the remaining leads. The list is taken by value, so the caller's own
// list keeps its order and content. An empty query keeps every lead.
QList<LinkedinLeadModel> linkedinHotLeadsFiltered(QList<LinkedinLeadModel> leads, const QString &query,
                                                  const QString &sortKey, bool ascending)
{
    // The query is lowered once here because containsLowered is given it as already lowered text
    // for every field of every lead.
    const QString q = platform::text::lowered(query);
    if (!q.isEmpty()) {
        const auto has = [&q](const std::optional<QString> &field) {
            return field && platform::text::containsLowered(*field, q);
        };
        // A lead stays when at least one of the five fields contains the query. A missing field
        // counts as no match, so a lead with all five absent goes as soon as anything is typed.
        leads.removeIf([&has](const LinkedinLeadModel &lead) {
            return !(has(lead.fullName) || has(lead.rawUnipileData.headline) || has(lead.company)
                     || has(lead.hotLeadReason) || has(lead.sdrStatus));
        });
    }
    // No sort key means the default ranking, highest score first, and `ascending` is ignored.
    // Leads with equal scores keep the order of the loaded record.
    if (sortKey.isEmpty()) {
        std::stable_sort(leads.begin(), leads.end(), [](const LinkedinLeadModel &a, const LinkedinLeadModel &b) {
            return a.hotLeadScore.value_or(0) > b.hotLeadScore.value_or(0);
        });
        return leads;
    }
    if (sortKey == u"name") {
        // Each name is lowered once, not at every comparison.
        QList<std::pair<QString, qsizetype>> keys;
        keys.reserve(leads.size());
        for (qsizetype i = 0; i < leads.size(); ++i)
            keys.append({platform::text::lowered(leads.at(i).fullName.value_or(QString())), i});
        // Descending order swaps the operands instead of negating the result. A negated "less"
        // would call equal names smaller than each other, which std::stable_sort does not allow.
        // Swapping also keeps equal names in their incoming order.
        std::stable_sort(keys.begin(), keys.end(), [ascending](const auto &a, const auto &b) {
            return ascending ? a.first < b.first : b.first < a.first;
        });
        QList<LinkedinLeadModel> sorted;
        sorted.reserve(leads.size());
        // Each index occurs once in the keys, so every lead is moved out exactly once, and `leads`
        // is not read again after this.
        for (const auto &key : keys)
            sorted.append(std::move(leads[key.second]));
        return sorted;
    }
    // Compares in ascending terms for each key. A missing status or reply time counts as empty
    // text and so comes first. Reply times are compared as text, which follows time order when
    // they share one ISO format and offset. Any other key, such as "agent", puts active leads
    // before paused ones.
    const auto less = [&sortKey](const LinkedinLeadModel &a, const LinkedinLeadModel &b) {
        if (sortKey == u"score")
            return a.hotLeadScore.value_or(0) < b.hotLeadScore.value_or(0);
        if (sortKey == u"status")
            return a.sdrStatus.value_or(QString()) < b.sdrStatus.value_or(QString());
        if (sortKey == u"lastReply")
            return a.lastReplyAt.value_or(QString()) < b.lastReplyAt.value_or(QString());
        return !a.agentPaused && b.agentPaused;
    };
    std::stable_sort(leads.begin(), leads.end(), [&](const LinkedinLeadModel &a, const LinkedinLeadModel &b) {
        return ascending ? less(a, b) : less(b, a);
    });
    return leads;
}

// Builds search bar, header, rows area and footer in that order, and only then starts watching the
// controller. rebuild() uses m_headRow, m_body, m_rows and m_footer, so all four must exist before
// the first call.
LinkedinHotLeadsScreenDesktop::LinkedinHotLeadsScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"linkedinHotLeadsScreenDesktop"_s);
    m_ctrl = &LinkedinDashboardController::findOrRegisterForDesktop();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    column->addWidget(new DtListHeader(u"Hot Leads"_s,
                                       u"High-intent LinkedIn leads scored by the SDR agent — ranked by hot score"_s, {},
                                       this));
    auto *search = new DtSearchBar(m_searchText, [this](const QString &typed) { onSearchChanged(typed); },
                                   u"Search by name, company, headline or reason…"_s, 40, std::nullopt, this);
    search->setObjectName(u"hotLeadSearch"_s);
    column->addWidget(search);
    // The table: a bordered card holding the column titles over the rows.
    auto *tableCard = new QFrame(this);
    m_tableCard = tableCard;
    tableCard->setObjectName(u"hotLeadsTableCard"_s);
    auto *tableColumn = new QVBoxLayout(tableCard);
    tableColumn->setContentsMargins(1, 1, 1, 1);
    tableColumn->setSpacing(0);
    auto *head = new QWidget(tableCard);
    head->setObjectName(u"hotLeadsHeader"_s);
    head->setStyleSheet(u"QWidget#hotLeadsHeader{background:#F8FAFC;border-top-left-radius:10px;"
                        "border-top-right-radius:10px;}"_s);
    m_headRow = new QHBoxLayout(head);
    m_headRow->setContentsMargins(8, 4, 8, 4);
    m_headRow->setSpacing(6);
    tableColumn->addWidget(head);
    tableColumn->addWidget(linkedinRowsArea(tableCard, &m_body), 1);
    column->addWidget(tableCard, 1);
    // Rows are matched by lead id, so an id has to identify one lead within the list.
    m_rows = std::make_unique<KeyedRows<qint64, LinkedinLeadModel>>(
        m_body, [](const LinkedinLeadModel &lead) { return lead.id; },
        [this](const LinkedinLeadModel &lead) { return new LinkedinHotLeadRow(lead, this); });
    // The footer is handed m_total itself, which rebuild() updates through set(); page size and
    // current page are passed on by explicit calls there.
    m_footer = new DtTableFooter(
        m_total, m_pageSize, m_page, [this](int size) { changePageSize(size); }, [this](int page) { goToPage(page); },
        16, this);
    m_footer->setObjectName(u"hotLeadsFooter"_s);
    column->addWidget(m_footer);
    rebuildHeader();
    m_ctrl->stats.watch(this, [this] { rebuild(); });
    m_ctrl->statsLoading.watch(this, [this] { rebuild(); });
    m_ctrl->errorText.watch(this, [this] { rebuild(); });
    rebuild();
}

// Makes the titles anew so that the arrow and accent colour follow m_sortKey and m_ascending.
// onSort calls this from the click of a button that stands in this very row, so that button must
// outlive its own signal; hence clearLayoutLater.
void LinkedinHotLeadsScreenDesktop::rebuildHeader()
{
    clearLayoutLater(m_headRow);
    QWidget *head = m_headRow->parentWidget();
    // Title, sort key and weight of each column. The weights repeat those of LinkedinHotLeadRow.
    // An empty key, as for Reason, makes a plain label that cannot be clicked; the other keys are
    // those linkedinHotLeadsFiltered understands.
    const QList<std::tuple<QString, QString, int>> columns{{u"Name"_s, u"name"_s, 5},        {u"Score"_s, u"score"_s, 2},
                                                          {u"Status"_s, u"status"_s, 2},    {u"Reason"_s, QString(), 2},
                                                          {u"Last reply"_s, u"lastReply"_s, 3}, {u"Agent"_s, u"agent"_s, 2}};
    const QColor accent = dt_style::dtColor(dt_style::kAccent);
    const QColor grey(0x67, 0x74, 0x89);
    for (const auto &[title, key, weight] : columns) {
        QWidget *cell = nullptr;
        if (key.isEmpty()) {
            cell = text(title, u"font-size:12px;font-weight:600;color:#677489;padding:4px 0;"_s, head);
        } else {
            // The title, then the up or down arrow of the active sort, else
            // the neutral mark; the active one in the accent colour.
            const bool active = key == m_sortKey;
            const QColor colour = active ? accent : grey;
            auto *b = new QPushButton(platform::mnemonicSafe(title), head);
            b->setObjectName(u"sort_"_s + key);
            b->setProperty("sortMark", active ? (m_ascending ? u"up"_s : u"down"_s) : u"neutral"_s);
            b->setCursor(Qt::PointingHandCursor);
            // Right-to-left layout puts the icon after the title instead of before it.
            b->setLayoutDirection(Qt::RightToLeft);
            b->setIcon(dtGlyphIcon(active ? (m_ascending ? DtGlyph::ArrowUp : DtGlyph::ArrowDown) : DtGlyph::Unfold,
                                   active ? colour : QColor(0xB0, 0xBA, 0xC7), 12));
            b->setIconSize(QSize(12, 12));
            b->setStyleSheet(u"QPushButton{text-align:left;border:none;background:transparent;padding:4px 0;"
                             "font-size:12px;font-weight:600;color:%1;}"_s.arg(colour.name()));
            // The key is copied into the handler, because the loop's binding refers to a local
            // list that is gone by the time of the click.
            connect(b, &QPushButton::clicked, this, [this, key = key] { onSort(key); });
            cell = b;
        }
        cell->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        // The cell takes its column index from the header row's item count, so the row must
        // already be empty when the first title is added.
        QHBoxLayout *inside = hotLeadCell(m_headRow, weight, head);
        inside->addWidget(cell);
        inside->addStretch(1);
    }
}

// Keeps the first visible lead on screen. On page 3 with 10 rows the first has index 20: a size of
// 25 leads to page 1, a size of 5 to page 5. The index is worked out with the old size, so
// m_pageSize may change only afterwards.
void LinkedinHotLeadsScreenDesktop::changePageSize(int size)
{
    if (size == m_pageSize || size <= 0)
        return;
    const int first = (m_page - 1) * m_pageSize;
    m_page = std::max(1, first / size + 1);
    m_pageSize = size;
    rebuild();
}

// Filters and sorts afresh at every call, with no cached copy to go stale. Statistics that have
// not been loaded count as an empty list.
QList<LinkedinLeadModel> LinkedinHotLeadsScreenDesktop::filtered() const
{
    return linkedinHotLeadsFiltered(m_ctrl->stats() ? m_ctrl->stats()->hotLeads : QList<LinkedinLeadModel>(), m_query,
                                    m_sortKey, m_ascending);
}

// Rounds up: 41 leads at 20 to a page give (41 + 19) / 20 = 3 pages. An empty list still counts as
// one page, which keeps the clamps on m_page valid.
int LinkedinHotLeadsScreenDesktop::pageCount() const
{
    return std::max<int>(1, int((filtered().size() + m_pageSize - 1) / m_pageSize));
}

// With 41 leads at 20 to a page, page 3 starts at index 40 and mid() returns the single lead left.
// Clamping the start to the list's size turns a page past the end into an empty list.
QList<LinkedinLeadModel> LinkedinHotLeadsScreenDesktop::shownLeads() const
{
    const QList<LinkedinLeadModel> all = filtered();
    const qsizetype start = std::clamp<qsizetype>(qsizetype(m_page - 1) * m_pageSize, 0, all.size());
    return all.mid(start, m_pageSize);
}

// Trimming makes a search of blanks equal to no search. The page goes back to 1 because the
// earlier number refers to a different set of matches.
void LinkedinHotLeadsScreenDesktop::onSearchChanged(const QString &value)
{
    m_query = value.trimmed();
    m_page = 1;
    rebuild();
}

// The first click on a column sorts it ascending and a further click reverses it. Keys here come
// from the sortable titles and are not empty, so after the first click the default score ranking
// does not come back. The page number is kept.
void LinkedinHotLeadsScreenDesktop::onSort(const QString &key)
{
    if (key == m_sortKey) {
        m_ascending = !m_ascending;
    } else {
        m_sortKey = key;
        m_ascending = true;
    }
    rebuildHeader();
    rebuild();
}

// Clamps against the filtered page count, so a request below 1 or past the end lands on the
// nearest existing page.
void LinkedinHotLeadsScreenDesktop::goToPage(int page)
{
    m_page = std::clamp(page, 1, pageCount());
    rebuild();
}

// The rows stand in a bordered card under the column titles; the loading,
// empty and no-match states stand alone in its place.
void LinkedinHotLeadsScreenDesktop::showTableCard(bool rows)
{
    m_headRow->parentWidget()->setVisible(rows);
    m_tableCard->setStyleSheet(
        rows ? u"QFrame#hotLeadsTableCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s
             : u"QFrame#hotLeadsTableCard{background:transparent;border:none;}"_s);
}

// Brings the whole screen in line with the controller and the search, sort and page fields. It
// shows one of five states: failed, loading, empty, noMatches or rows. Loading and failure take
// over only while there are no statistics, so a reload, even one that fails, leaves the earlier
// rows in place.
void LinkedinHotLeadsScreenDesktop::rebuild()
{
    // A reload may leave fewer pages: stay on the last one there is.
    m_page = std::clamp(m_page, 1, pageCount());
    // The rows are kept by lead while rows show: a reload that leaves a lead
    // as it was keeps its row. Any other state takes the body's place.
    const auto clearBody = [this] {
        // The keyed rows are dropped before the layout is emptied, so that m_rows does not go on
        // tracking widgets that the second call disposes of.
        m_rows->clear();
        clearLayoutLater(m_body);
    };
    const bool none = !m_ctrl->stats() || m_ctrl->stats()->hotLeads.isEmpty();
    // Statistics never read are a failed load, not "no hot leads".
    if (!m_ctrl->statsLoading() && !m_ctrl->stats() && !m_ctrl->errorText().isEmpty()) {
        // The retry handler stays with the failure view, so it holds the controller weakly and
        // tests it when used.
        const QPointer<LinkedinDashboardController> ctrl(m_ctrl);
        clearBody();
        dtPlaceSectionFailure(m_body, u"hot leads"_s, m_ctrl->errorText(), [ctrl] {
            // Again for the agent and range the selectors show.
            if (ctrl)
                [[maybe_unused]] auto loading = ctrl->fetchStats(ctrl->buildFilters());
        });
        m_state = u"failed"_s;
        showTableCard(false);
        // This branch returns early, so it has to reset the footer's total itself; otherwise the
        // count of an earlier list would remain.
        m_total.set(0);
        m_footer->setCurrentPage(m_page);
        return;
    }
    const QColor grey(0x94, 0xA3, 0xB8);
    // Loading must be tested before `none`, which is also true while nothing has been read. In the
    // other order the first load would claim that there are no hot leads.
    if (m_ctrl->statsLoading() && !m_ctrl->stats()) {
        clearBody();
        m_state = u"loading"_s;
        m_body->addWidget(pageLoadingView({.diameter = 32}, this), 1);
    } else if (none) {
        clearBody();
        m_state = u"empty"_s;
        m_body->addWidget(pageMessageView({.picture = PagePicture{.svg = u"assets/svg/fire_line.svg"_s, .size = 72,
                                                                  .tint = QColor(0xCB, 0xD5, 0xE1)},
                                           .text = u"No hot leads yet"_s,
                                           .textColor = grey},
                                          this),
                          1);
    } else if (filtered().isEmpty()) {
        // Reached when leads exist but the search hides them all, which is why it has its own
        // message and not the one for an empty record.
        clearBody();
        m_state = u"noMatches"_s;
        m_body->addWidget(pageMessageView({.text = u"No hot leads match the current filter"_s, .textColor = grey}, this),
                          1);
    } else {
        // Coming from another state, the placeholder is cleared and a stretch added so that few
        // rows stay at the top. While rows already show, the body is left alone; clearing it would
        // throw away the rows that update() is there to reuse.
        if (m_state != u"rows") {
            clearBody();
            m_body->addStretch();
        }
        m_state = u"rows"_s;
        m_rows->update(shownLeads());
    }
    showTableCard(m_state == u"rows");
    // The total counts all matches, not the rows on the page: 41 matches at 20 to a page give 41
    // here even when the last page shows a single row.
    m_total.set(int(filtered().size()));
    m_footer->setPageSize(m_pageSize);
    m_footer->setCurrentPage(m_page);
}
