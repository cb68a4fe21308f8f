/*
 * Builds the cards, the hourly activity strip and the path sheet that show how workflow runs went,
 * turning plain run data into finished Qt widgets. The free functions each return a new card for
 * the caller to place, and they share the row, tint and status helpers at the top. The strip
 * rebuilds its cells through setHeat and keeps one floating tip over the tapped hour. The
 * functions in workflow_path hold the wording, icon, colour and placement rules that the lead card
 * and the sheet draw from. The sheet lays out a run's steps, opens a tip over the window for a
 * tapped step, and watches application events until that tip is dismissed.
 */
#include "app/workflows/analysis/mobile/workflow_analysis_cards.h"

#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/workflows/analysis/workflow_analysis_texts.h"
#include "app/workflows/analysis/workflow_analysis_widgets.h"

#include "platform/clock/clock.h"
#include "platform/router/router.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace workflow_texts;

namespace {

// A thin light rule across the sheet.
QWidget *workflowCardsRule()
{
    auto *rule = new QWidget;
    rule->setObjectName(u"pathRule"_s);
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background: #E2E8F0;"_s);
    return rule;
}


// QColor takes such a number as 0xAARRGGBB but ignores its alpha byte and makes the colour opaque,
// so a see-through shade has to come from workflowCardsTint or from the four-part constructor.
const QColor kCardsGrey(0xFF677489);
const QColor kCardsDark(0xFF1B1B1B);

// Clears the margins a layout would otherwise take from the style, so nested rows line up with
// their column. The row has no parent yet: the caller must set it on a widget or add it to another
// layout, which then owns it.
QHBoxLayout *workflowCardsRow(int spacing = 8)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// A widget that runs `onTap` when pressed.
class WorkflowCardsTapBox : public QWidget
{
public:
    // An empty `onTap` is accepted; the box then shows the pointing hand but a tap does nothing.
    explicit WorkflowCardsTapBox(std::function<void()> onTap) : m_onTap(std::move(onTap)) { setCursor(Qt::PointingHandCursor); }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The tap counts on release and only while the pointer is still inside, so sliding off the
        // box before letting go cancels it.
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// `color` is a copy, so the caller's colour keeps its own alpha. `alpha` runs from 0 to 1 and
// replaces the old value rather than multiplying it.
QColor workflowCardsTint(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// Fades `widget` in over `ms` through the application clock.
void workflowCardsFadeIn(QWidget *widget, int ms)
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    // The widget is made invisible before the effect is attached, so it can't be painted once at
    // full strength ahead of the first animation step.
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    // The effect and the animation are both children of the widget, so destroying it in mid-fade
    // takes them along. The effect itself stays on the widget after the fade, at opacity 1.
    auto *fade = new QPropertyAnimation(effect, "opacity", widget);
    fade->setDuration(ms);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    platform::Clock::startAnimation(fade, QAbstractAnimation::DeleteWhenStopped);
}

// Raises only the first letter and keeps the rest as it came: "running" gives "Running". A missing
// or empty status gives an empty string, which callers use to leave the status out.
QString workflowCardsStatusLabel(const std::optional<QString> &status)
{
    const QString s = status.value_or(QString());
    return s.isEmpty() ? QString() : s.left(1).toUpper() + s.mid(1);
}

// The match ignores case but not surrounding spaces. A missing status, or one outside these three,
// falls through to grey.
QColor workflowCardsStatusColor(const std::optional<QString> &status)
{
    const QString s = status.value_or(QString()).toLower();
    if (s == u"running")
        return QColor(0xFF2196F3);
    if (s == u"completed")
        return QColor(0xFF009056);
    if (s == u"failed")
        return QColor(0xFFDB0000);
    return kCardsGrey;
}

// Blank and unparsable text both end as nullopt, so callers need only one test before showing a
// time. The text is read as ISO 8601 with optional milliseconds, and a zone given in it stays with
// the result.
std::optional<QDateTime> workflowCardsWhen(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    const QDateTime when = QDateTime::fromString(text->trimmed(), Qt::ISODateWithMs);
    return when.isValid() ? std::optional<QDateTime>(when) : std::nullopt;
}

// Text and background come from the same status colour, the background thinned to `alpha`, so the
// two can't drift apart when a status colour changes.
QLabel *workflowCardsStatusPill(const std::optional<QString> &status, double alpha)
{
    const QColor color = workflowCardsStatusColor(status);
    QLabel *pill = wf_ui::pill(workflowCardsStatusLabel(status), workflowCardsTint(color, alpha), color, 10, 11);
    pill->setObjectName(u"runStatusPill"_s);
    return pill;
}

} // namespace

// `height` has two uses: with data it is the height of the chart alone and the card grows past it
// by the titles and legend, while without data it is the height of the whole card.
QWidget *commonWorkflowRunTrendChart(const QString &title, const QString &subtitle, const QList<DailyRun> &days, int height)
{
    QFrame *card = wf_ui::card(QColor(0xFFF5F5F5), 8);
    card->setObjectName(u"runTrendCard"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    if (days.isEmpty()) {
        // The empty card returns early and carries neither title, subtitle nor legend, just the
        // centred message.
        card->setFixedHeight(height);
        QLabel *empty = wf_ui::label(u"No data available"_s, 14, 400, kCardsGrey);
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
        return card;
    }
    column->addWidget(wf_ui::label(title, 14, 600, kCardsDark));
    column->addWidget(wf_ui::label(subtitle, 12, 400, kCardsGrey));
    // The keys "count", "failed" and "skipped" tie this list to the values filled in below. A key
    // changed in one place must change in the other. The legend is built from the same list, so
    // its colours follow the lines.
    const QList<wf_ui::TrendSeries> series{{u"count"_s, u"Completed"_s, QColor(0xFF009056)},
                                           {u"failed"_s, u"Failed"_s, QColor(0xFFDB0000)},
                                           {u"skipped"_s, u"Skipped"_s, QColor(0xFF677489)}};
    // The legend wraps when the card is narrow.
    auto *legend = new FlowLayout(nullptr, 12, 4);
    for (const wf_ui::TrendSeries &s : series) {
        // An 8 px dot in the series colour before its label.
        auto *entry = new QWidget;
        entry->setObjectName(u"legendEntry"_s);
        auto *entryRow = workflowCardsRow(4);
        entry->setLayout(entryRow);
        entryRow->addWidget(wf_ui::dot(s.color, 8, entry), 0, Qt::AlignVCenter);
        entryRow->addWidget(wf_ui::label(s.label, 11, 500, s.color, entry));
        // Maximum keeps an entry from growing wider than its content, so several fit on a line
        // before the legend wraps.
        entry->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        legend->addWidget(entry);
    }
    column->addLayout(legend);
    QList<wf_ui::TrendDay> trend;
    // The completed runs go in under the key "count", although the legend calls that series
    // "Completed".
    for (const DailyRun &run : days)
        trend.append({run.date, {{u"count"_s, run.completed}, {u"failed"_s, run.failed}, {u"skipped"_s, run.skipped}}});
    // The days are put through sortedTrend first, so the caller's order need not be right. The
    // faint colour uses the four-part constructor because its alpha, 102 of 255 or 0.4, would be
    // lost in the single-number form.
    auto *chart = new wf_ui::TrendChartView(wf_ui::sortedTrend(trend), series, QColor(0xE2, 0xE8, 0xF0, 102),
                                            wf_ui::TrendLook::small());
    chart->setObjectName(u"runTrendChart"_s);
    chart->setFixedHeight(height);
    column->addWidget(chart);
    return card;
}

namespace {

// An hour's tip: white text on a dark rounded card over an arrow that
// points down at the hour's cell.
class WorkflowHourTip : public QLabel
{
public:
    // The constructor reserves this height at the bottom of the label and paintEvent draws the
    // arrow in it, so both must use the same constant.
    static constexpr int kArrowHeight = 6;

    WorkflowHourTip(const QString &text, QWidget *parent) : QLabel(text, parent)
    {
        wf_ui::textLook(this, 11, 500, Qt::white);
        // The extra bottom margin lifts the text by the arrow's height, which centres it in the
        // rounded body rather than in the whole widget.
        setContentsMargins(8, 4, 8, 4 + kArrowHeight);
    }

    // Where the arrow's tip stands, from the left edge.
    void setArrowAt(int x)
    {
        m_arrowAt = x;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // This painter lives in its own block so that it ends before QLabel::paintEvent starts
            // its own, since a widget can have just one active painter at a time. The shape must
            // also come first, as the label's text is drawn over it.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xFF1E1E2E));
            const QRectF body = QRectF(rect()).adjusted(0, 0, 0, -kArrowHeight);
            painter.drawRoundedRect(body, 6, 6);
            // The arrow is 12 wide, so keeping its tip 14 from either edge starts its base 8 in,
            // clear of the 6 px rounded corners. The clamp needs a width of at least 28, otherwise
            // its lower bound would exceed the upper one.
            const qreal tipX = std::clamp<qreal>(m_arrowAt, 8 + 6, width() - 8 - 6);
            const QPointF points[] = {{tipX - 6, body.bottom()}, {tipX, qreal(height())}, {tipX + 6, body.bottom()}};
            painter.drawPolygon(points, 3);
        }
        QLabel::paintEvent(event);
    }

private:
    int m_arrowAt = 0;
};

} // namespace

WorkflowActivityHeatmap::WorkflowActivityHeatmap(const QList<HourlyHeat> &heat, QWidget *parent) : QFrame(parent)
{
    setObjectName(u"workflowHeatmap"_s);
    // The style sheet below selects by this property rather than by QFrame alone. Labels and
    // scroll areas are QFrames too, so a plain QFrame rule would give the children inside the card
    // a border and background as well.
    setProperty("wfCard", true);
    setStyleSheet(u"QFrame[wfCard=\"true\"] { background: white; border: 1px solid #F5F5F5; border-radius: 8px; }"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto *header = workflowCardsRow();
    auto *titles = new QVBoxLayout;
    titles->addWidget(wf_ui::label(u"Activity By Hour"_s, 14, 600, kCardsDark));
    titles->addWidget(wf_ui::label(u"Last 30 Days"_s, 12, 400, kCardsGrey));
    header->addLayout(titles, 1);
    m_peak = wf_ui::label(QString(), 11, 600, kCardsDark);
    m_peak->setObjectName(u"peakChip"_s);
    m_peak->setStyleSheet(u"QLabel { background: #F7F7F7; border-radius: 6px; padding: 4px 8px; }"_s);
    header->addWidget(m_peak);
    column->addLayout(header);
    auto *cellsBox = new QWidget;
    auto *cells = workflowCardsRow(6);
    cellsBox->setLayout(cells);
    // This only sets up how a row is keyed and built; no cell exists until setHeat calls update.
    // The key is the hour, so an hour keeps its identity while its step changes.
    m_hours.emplace(
        cells, [](const Hour &shown) { return shown.hour; },
        [this](const Hour &shown) -> QWidget * {
            // The hour is copied into the closure because `shown` is a reference that need not
            // outlive this call. The count is not captured: onHourTap looks it up at the time of
            // the tap.
            auto *cell = new WorkflowCardsTapBox([this, hour = shown.hour] { onHourTap(hour); });
            cell->setObjectName(u"hourCell"_s);
            cell->setProperty("step", shown.step);
            auto *stack = new QVBoxLayout(cell);
            stack->setContentsMargins(0, 0, 0, 0);
            stack->setSpacing(4);
            auto *square = new QLabel;
            square->setFixedSize(32, 32);
            square->setStyleSheet(u"background: %1; border-radius: 4px;"_s.arg(wf_ui::hex(heatPalette(shown.step))));
            stack->addWidget(square);
            QLabel *label = wf_ui::label(twoDigits(shown.hour), 10, 500, kCardsGrey);
            label->setAlignment(Qt::AlignCenter);
            stack->addWidget(label);
            return cell;
        });
    auto *scroll = new QScrollArea;
    scroll->setObjectName(u"hourStrip"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(cellsBox);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns the widget's background fill on, so this has to come after it
    // for the white card to show through.
    cellsBox->setAutoFillBackground(false);
    // A sideways drag here scrolls the hours, not the page's tabs.
    scroll->setProperty("noSwipe", true);
    column->addWidget(scroll);
    // setHeat needs both m_peak and m_hours, so it can't move above the lines that create them.
    setHeat(heat);
    // The height is read after setHeat, because until then the strip has no cells and its size
    // hint would be almost nothing.
    scroll->setFixedHeight(cellsBox->sizeHint().height() + 12);
    auto *legend = workflowCardsRow(4);
    legend->addWidget(wf_ui::label(u"Less"_s, 11, 400, workflowCardsTint(kCardsGrey, 0.5)));
    // The swatches ask heatPalette for steps 0 to 4, the same function that colours the cells, so
    // the legend follows a change of palette by itself.
    for (int step = 0; step < 5; ++step) {
        auto *swatch = new QLabel;
        swatch->setFixedSize(16, 16);
        swatch->setStyleSheet(u"background: %1; border-radius: 3px;"_s.arg(wf_ui::hex(heatPalette(step))));
        legend->addWidget(swatch);
    }
    legend->addWidget(wf_ui::label(u"More"_s, 11, 400, workflowCardsTint(kCardsGrey, 0.5)));
    legend->addStretch();
    column->addLayout(legend);
}

// The hours keep their cells by hour: a cell whose step changed is made
// again in its place, so the strip stays where it was scrolled to.
void WorkflowActivityHeatmap::setHeat(const QList<HourlyHeat> &heat)
{
    m_counts = countsPerHour(heat);
    // The scale is the largest count among the entries, and the hours are graded against it, so a
    // colour tells how busy an hour is within this data and not in absolute runs. With no entries
    // at all the scale is 1 instead of 0.
    int scale = 0;
    for (const HourlyHeat &entry : heat)
        scale = std::max(scale, entry.count);
    if (heat.isEmpty())
        scale = 1;
    const std::optional<HourlyHeat> peak = peakHour(heat);
    // The chip reads as two lines, for example "PEAK" over the hour and "12 Runs" when the peak
    // count is 12. Without a peak it is emptied and hidden, so no blank grey box remains in the
    // header.
    m_peak->setText(peak ? u"PEAK\n"_s + twelveHour(peak->hour) + u" \u2022 "_s + QString::number(peak->count) + u" Runs"_s
                         : QString());
    m_peak->setVisible(peak.has_value());
    // The list holds 24 hours in order whatever the data covers, so an hour without runs still has
    // a cell and a cell's place in the strip equals its hour.
    QList<Hour> hours;
    for (int hour = 0; hour < 24; ++hour)
        hours.append({hour, heatStep(m_counts[hour], scale)});
    m_hours->update(hours);
    // The cells must be fetched again after each update, because update may have replaced some of
    // them and onHourTap positions its tip by the widgets in m_cells.
    m_cells = m_hours->rows();
    // An open tip told the counts before.
    if (m_openHour >= 0 && m_tip)
        onHourTap(m_openHour);
}

// Shows the tip for `hour`, replacing an open one. Tapping the same hour again builds a new tip
// instead of closing it, and setHeat relies on that to refresh the count shown.
void WorkflowActivityHeatmap::onHourTap(int hour)
{
    // The old tip is hidden at once because deleteLater only removes it when control returns to
    // the event loop; otherwise both tips would be on screen for a moment.
    if (m_tip) {
        m_tip->hide();
        m_tip->deleteLater();
        m_tip = nullptr;
    }
    m_openHour = hour;
    auto *tip = new WorkflowHourTip(twelveHour(hour) + u" \u2013 "_s + QString::number(m_counts.value(hour)) + u" Runs"_s, this);
    m_tip = tip;
    m_tip->setObjectName(u"hourTip"_s);
    // The size must be settled before the placing below, which works from the tip's width and
    // height.
    m_tip->adjustSize();
    QWidget *cell = m_cells.value(hour);
    const QPoint at = cell ? cell->mapTo(this, QPoint(cell->width() / 2, 0)) : QPoint();
    // Centres the tip on the cell, then pushes it back inside the card. On a card 300 wide with a
    // tip 100 wide, a cell centred at 20 would put it at -30, so it stands at 0. The inner max
    // keeps the upper bound from falling below 0 when the tip is wider than the card.
    const int left = std::clamp(at.x() - m_tip->width() / 2, 0, std::max(0, width() - m_tip->width()));
    // The arrow is given relative to the tip, so it still aims at the cell after the tip was
    // pushed sideways: in the case above it stands at 20 and not in the middle at 50.
    tip->setArrowAt(at.x() - left);
    // The tip sits 2 px above the cell, but never above the card's top edge, where it would be cut
    // off as a child of this widget.
    m_tip->move(left, std::max(0, at.y() - m_tip->height() - 2));
    m_tip->show();
    m_tip->raise();
    workflowCardsFadeIn(m_tip, 150);
}

// `cells` and the overrides only replace what is displayed. The footer's rate is still worked out
// from `total` and `success`, so those must be right even when custom cells are passed.
QFrame *commonWorkflowDetailActionCard(const QString &title, const QString &nodeType, int total, int success, int errors,
                                       std::optional<double> avgMs, const QString &labelOverride,
                                       std::optional<QColor> colorOverride, const QList<WorkflowStatCell> &cells)
{
    const NodeKind kind = nodeKind(nodeType);
    // The override recolours the icon tile and the badge together; the numbers in the strip keep
    // the colours of their own cells.
    const QColor color = colorOverride.value_or(kind.color);
    QFrame *card = wf_ui::card(QColor(0xFFF5F5F5), 4);
    card->setObjectName(u"nodeActionCard"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto *top = workflowCardsRow(10);
    top->addWidget(wf_ui::tile(kind.icon, workflowCardsTint(color, 0.08), color, 34, 16, 6));
    top->addWidget(wf_ui::elided(title, 14, 600, kCardsDark), 1);
    QLabel *badge = wf_ui::pill(labelOverride.isEmpty() ? kind.label : labelOverride, workflowCardsTint(color, 0.1), color, 4, 11);
    badge->setObjectName(u"nodeBadge"_s);
    top->addWidget(badge);
    column->addLayout(top);
    auto *strip = new QFrame;
    strip->setObjectName(u"statStrip"_s);
    strip->setStyleSheet(u"QFrame#statStrip { background: rgba(245,245,245,0.5); border-radius: 4px; }"_s);
    auto *stripRow = workflowCardsRow(0);
    stripRow->setContentsMargins(0, 6, 0, 6);
    strip->setLayout(stripRow);
    // Custom cells replace the three standard ones as a whole; the two sets are not merged.
    const QList<WorkflowStatCell> shown = cells.isEmpty()
                                              ? QList<WorkflowStatCell>{{QColor(0xFF1B1B1B), u"Total"_s, QString::number(total)},
                                                                        {QColor(0xFF009056), u"Success"_s, QString::number(success)},
                                                                        {QColor(0xFFDB0000), u"Errors"_s, QString::number(errors)}}
                                              : cells;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // A divider goes before each cell but the first, so three cells get two dividers and a
        // single cell none.
        if (i > 0) {
            auto *divider = new QWidget;
            divider->setFixedSize(1, 32);
            divider->setStyleSheet(u"background: #F5F5F5;"_s);
            stripRow->addWidget(divider);
        }
        auto *cell = new QVBoxLayout;
        QLabel *value = wf_ui::label(shown[i].value, 16, 700, shown[i].color);
        value->setAlignment(Qt::AlignCenter);
        value->setObjectName(u"cellValue"_s);
        cell->addWidget(value);
        QLabel *label = wf_ui::label(shown[i].label, 11, 400, kCardsGrey);
        label->setAlignment(Qt::AlignCenter);
        label->setObjectName(u"cellLabel"_s);
        cell->addWidget(label);
        stripRow->addLayout(cell, 1);
    }
    column->addWidget(strip);
    // A "delay" node has no footer, so its card ends with the strip. The comparison is exact, with
    // no change of case.
    if (nodeType != u"delay") {
        // A thin rule above the footer.
        auto *rule = new QWidget;
        rule->setObjectName(u"footerRule"_s);
        rule->setFixedHeight(1);
        rule->setStyleSheet(u"background: #F5F5F5;"_s);
        column->addWidget(rule);
        auto *footer = workflowCardsRow(6);
        footer->addWidget(app_icon::view(u"circle_check"_s, 14, QColor(0xFF009056)));
        // The cast makes this a real division: 2 of 3 gives 66.67 and reads 67%, where whole
        // numbers would give 0. A total below 1 is answered with 0 before the division, so a node
        // without runs reads 0%.
        QLabel *rate = wf_ui::label(QString::number(std::llround(total < 1 ? 0.0 : double(success) / total * 100)) + u"% Success Rate"_s,
                                    12, 500, kCardsDark);
        rate->setObjectName(u"successRate"_s);
        footer->addWidget(rate);
        footer->addStretch();
        const QString avg = cardAvgText(avgMs);
        // A blank average adds no label, which leaves the success rate alone in the footer.
        if (!avg.trimmed().isEmpty())
            footer->addWidget(wf_ui::label(avg, 12, 400, kCardsGrey));
        column->addLayout(footer);
    }
    return card;
}

// Unlike the action card, this row takes its rate ready-made: `successRate` is already a
// percentage, so 66.7 reads 67%.
QFrame *commonAllNodeState(const QString &title, const QString &nodeType, int total, int failed, double successRate)
{
    const NodeKind kind = nodeKind(nodeType);
    QFrame *card = wf_ui::card(QColor(0xFFF5F5F5), 8);
    card->setObjectName(u"allNodeRow"_s);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(wf_ui::tile(kind.icon, workflowCardsTint(kind.color, 0.1), kind.color, 40, 20, 8));
    auto *texts = new QVBoxLayout;
    texts->addWidget(wf_ui::elided(title, 14, 600, kCardsDark));
    // Failures take the place of the run count instead of standing beside it. With 20 runs and 3
    // failures the line says "3 failed" in red and the 20 is not shown.
    QLabel *subtitle = failed > 0 ? wf_ui::label(kind.label + u" \u2022 "_s + QString::number(failed) + u" failed"_s, 12, 400, QColor(0xFFDB0000))
                                  : wf_ui::label(kind.label + u" \u2022 "_s + QString::number(total) + u" runs"_s, 12, 400, kCardsGrey);
    subtitle->setObjectName(u"allNodeSubtitle"_s);
    texts->addWidget(subtitle);
    row->addLayout(texts, 1);
    QLabel *rate = wf_ui::label(QString::number(std::llround(successRate)) + u'%', 14, 600,
                                successRate > 0 ? QColor(0xFF009056) : QColor(0xFFDB0000));
    rate->setObjectName(u"allNodeRate"_s);
    row->addWidget(rate);
    row->addWidget(app_icon::view(u"arrow_right_small"_s, 16, kCardsGrey));
    return card;
}

namespace workflow_path {

// Works out the tip in window coordinates. On a screen 360 wide with a 48 wide circle at 16, the
// width is 280 and the centre 40; centring would give -100, so left becomes 16 and arrowLeft 17.
// The arrow's tip is 7 further in, at 16 + 17 + 7 = 40, right under the circle's centre.
TipPlace tipPlace(int screenWidth, int circleLeft, int circleWidth)
{
    TipPlace place;
    // The card is at most 280 wide and otherwise 50 narrower than the screen. The lower bound of 0
    // keeps a very narrow window from giving a negative width.
    place.width = std::clamp(screenWidth - 50, 0, 280);
    const int centre = circleLeft + circleWidth / 2;
    // The outer max has the last word, so the left margin of 16 wins over the right edge. On the
    // right the card may touch the screen's edge: at 360 wide and 280 for the card, left goes no
    // further than 80.
    place.left = std::max(16, std::min(centre - place.width / 2, screenWidth - place.width));
    // The arrow (14 wide) points at the circle's centre as far as the card allows.
    place.arrowLeft = std::max(7, std::min(centre - place.left, place.width - 7)) - 7;
    return place;
}

// Prefers the contact's name and falls back to the workflow's. The dash appears only when the
// workflow name is absent altogether; one that is present but empty is returned as it is.
QString displayName(const WorkflowDetailsLeadModel &run)
{
    const QString name = run.triggerContactInfo ? run.triggerContactInfo->name.value_or(QString()) : QString();
    if (!name.isEmpty())
        return name;
    return run.workflowName.value_or(u"\u2014"_s);
}

// The first condition step with a clear true or false decides, and later ones are not looked at. A
// condition step whose output matches neither is passed over, and a run without any answer gives
// an empty string, which keeps the item out of the details.
QString conditionResult(const WorkflowDetailsLeadModel &run)
{
    for (const StepLog &step : run.stepLogs.value_or(QList<StepLog>())) {
        if (step.nodeType.value_or(QString()).toLower() != u"condition")
            continue;
        if (step.outputIs(u"condition_result"_s, true))
            return u"Passed"_s;
        if (step.outputIs(u"condition_result"_s, false))
            return u"Failed"_s;
    }
    return {};
}

// Keeps what follows the last dot, so "lead.contact" becomes "Contact". Text without a dot is used
// whole, and text that ends in a dot gives an empty string.
QString triggerModelLabel(const std::optional<QString> &model)
{
    const QString text = model.value_or(QString()).trimmed();
    if (text.isEmpty())
        return {};
    const QString last = text.section(u'.', -1).trimmed();
    return last.isEmpty() ? QString() : last.left(1).toUpper() + last.mid(1);
}

// The order of `all` is the order on screen. Entries without a value are dropped at the end, so
// the items after them move up and the grid has no holes.
QList<QPair<QString, QString>> executionItems(const WorkflowDetailsLeadModel &run)
{
    const std::optional<QDateTime> started = workflowCardsWhen(run.startedAt);
    QString event;
    // Puts each word in title case, so "stage CHANGED" becomes "Stage Changed". Skipping empty
    // parts stops double spaces from adding blank words.
    for (const QString &word : run.triggerEvent.value_or(QString()).trimmed().split(u' ', Qt::SkipEmptyParts))
        event += (event.isEmpty() ? QString() : u" "_s) + word.left(1).toUpper() + word.mid(1).toLower();
    const QList<QPair<QString, QString>> all{
        {u"STARTED"_s, started ? QLocale(QLocale::English).toString(started->toLocalTime(), u"MMM d, h:mm AP"_s) : QString()},
        {u"DURATION"_s, DurationFormattingExtension::formatDuration(run.durationSec)},
        {u"EVENT"_s, event},
        {u"CONDITION RESULT"_s, conditionResult(run)},
        {u"TYPE"_s, triggerModelLabel(run.triggerModel)},
        {u"WORKFLOW STATUS"_s, workflowCardsStatusLabel(run.status)}};
    QList<QPair<QString, QString>> out;
    for (const auto &item : all)
        if (!item.second.isEmpty())
            out.append(item);
    return out;
}

// Gathers what is known of the lead, leaving out empty values. A run without contact details can
// still yield the id alone, and one with neither gives an empty list, on which the sheet omits the
// whole section.
QList<QPair<QString, QString>> leadItems(const WorkflowDetailsLeadModel &run)
{
    QList<QPair<QString, QString>> all;
    if (run.triggerContactInfo) {
        all.append({u"COMPANY"_s, run.triggerContactInfo->company.value_or(QString())});
        all.append({u"MOBILE"_s, run.triggerContactInfo->mobilePhone.value_or(QString())});
        all.append({u"PHONE"_s, run.triggerContactInfo->phone.value_or(QString())});
    }
    // The id is tested before the mark is put in front; otherwise an empty id would become a lone
    // "#" and pass the filter below.
    if (run.triggerId && !run.triggerId->isEmpty())
        all.append({u"LEAD ID"_s, u'#' + *run.triggerId});
    QList<QPair<QString, QString>> out;
    for (const auto &item : all)
        if (!item.second.isEmpty())
            out.append(item);
    return out;
}

// The lookup ignores case and the table is built once, on first use. A missing or unlisted type
// gets the "status" icon, so a new kind of step still shows something.
QString stepIcon(const StepLog &step)
{
    static const QHash<QString, QString> icons{
        {u"trigger"_s, u"thunder"_s},           {u"email"_s, u"email"_s},
        {u"delay"_s, u"clock"_s},               {u"condition"_s, u"nodes"_s},
        {u"action"_s, u"setting_icon"_s},       {u"whatsapp"_s, u"whatsapp"_s},
        {u"email_validator"_s, u"email_validator"_s}, {u"send_invitation"_s, u"send_icon"_s},
        {u"end"_s, u"end"_s}};
    return icons.value(step.nodeType.value_or(QString()).toLower(), u"status"_s);
}

// Three types are judged by their output and return before the status is read. An email_validator
// step whose status is "success" is therefore red unless email_valid matches true, and a missing
// output counts the same as a false one.
QColor cardStepColor(const StepLog &step)
{
    const QString type = step.nodeType.value_or(QString()).toLower();
    const QColor blue(0xFF2196F3), red(0xFFDB0000);
    if (type == u"email_validator")
        return step.outputIs(u"email_valid"_s, true) ? blue : red;
    if (type == u"end")
        return step.outputIs(u"ended"_s, true) ? blue : red;
    if (type == u"condition")
        return step.outputIs(u"condition_result"_s, true) ? blue : red;
    // The remaining types go by status, where a running step shares the blue of a successful one.
    const QString status = step.status.value_or(QString()).toLower();
    if (status == u"success" || status == u"running")
        return blue;
    if (status == u"failed")
        return red;
    if (status == u"delayed")
        return QColor(0xFFFF9500);
    return kCardsGrey;
}

} // namespace workflow_path

// `onPath` is copied into the link's handler, so it must stay valid to call for as long as the
// card lives. It may be empty.
QFrame *commonWorkflowDetailsLeadCard(const WorkflowDetailsLeadModel &run, std::function<void()> onPath)
{
    QFrame *card = wf_ui::card(QColor(0xFFF5F5F5), 8);
    card->setObjectName(u"leadRunCard"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto *header = workflowCardsRow(10);
    CircularCommonWidget::Params avatar;
    avatar.radius = 20;
    // The avatar gets the contact's own name or nothing, not displayName, so a workflow's name or
    // the dash never stands in for a person here.
    avatar.name = run.triggerContactInfo ? run.triggerContactInfo->name.value_or(QString()) : QString();
    header->addWidget(new CircularCommonWidget(avatar));
    auto *names = new QVBoxLayout;
    QLabel *name = wf_ui::elided(workflow_path::displayName(run), 14, 600, kCardsDark);
    name->setObjectName(u"leadName"_s);
    names->addWidget(name);
    const QString email = run.triggerContactInfo ? run.triggerContactInfo->email.value_or(QString()) : QString();
    if (!email.isEmpty())
        names->addWidget(wf_ui::elided(email, 12, 400, kCardsGrey));
    header->addLayout(names, 1);
    header->addWidget(workflowCardsStatusPill(run.status, 0.1));
    header->addWidget(app_icon::view(u"arrow_right_small"_s, 16, kCardsGrey));
    column->addLayout(header);
    const std::optional<QDateTime> started = workflowCardsWhen(run.startedAt);
    QStringList meta;
    if (started)
        meta.append(u"Started "_s + QLocale(QLocale::English).toString(*started, u"MMM d"_s));
    const QString duration = DurationFormattingExtension::formatDuration(run.durationSec);
    if (!duration.isEmpty())
        meta.append(duration);
    // The parts are collected first and joined afterwards, so the separator appears only between
    // two known facts and the line is left out when there are none.
    if (!meta.isEmpty()) {
        QLabel *line = wf_ui::label(meta.join(u"  \u2022  "_s), 12, 400, kCardsGrey);
        line->setObjectName(u"leadMeta"_s);
        column->addWidget(line);
    }
    auto *bottom = workflowCardsRow();
    const QList<StepLog> steps = run.stepLogs.value_or(QList<StepLog>());
    if (!steps.isEmpty()) {
        auto *pill = new QFrame;
        pill->setObjectName(u"leadSteps"_s);
        pill->setStyleSheet(u"QFrame#leadSteps { background: #F7F7F7; border-radius: 12px; }"_s);
        keepPillRound(pill, 12);
        auto *icons = workflowCardsRow(4);
        icons->setContentsMargins(8, 4, 8, 4);
        pill->setLayout(icons);
        // At most four steps are drawn, with an arrow between neighbours. A run of six shows four
        // icons, three arrows and "+2".
        for (qsizetype i = 0; i < std::min<qsizetype>(4, steps.size()); ++i) {
            if (i > 0)
                icons->addWidget(app_icon::view(u"arrow_right_small"_s, 10, kCardsGrey));
            QLabel *icon = app_icon::view(workflow_path::stepIcon(steps[i]), 14, workflow_path::cardStepColor(steps[i]));
            icon->setObjectName(u"leadStepIcon"_s);
            icons->addWidget(icon);
        }
        if (steps.size() > 4) {
            QLabel *more = wf_ui::label(u'+' + QString::number(steps.size() - 4), 11, 600, QColor(0xFF2196F3));
            more->setObjectName(u"leadStepsMore"_s);
            icons->addWidget(more);
        }
        bottom->addWidget(pill);
    }
    // The stretch keeps the link at the right edge, also when the run has no steps and the pill is
    // missing.
    bottom->addStretch();
    auto *link = new QPushButton(u"Workflow Path"_s);
    link->setObjectName(u"workflowPathLink"_s);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(u"QPushButton { color: #2196F3; border: none; font-weight: 600; background: transparent; }"_s);
    // The card is the connection's context, so the handler is disconnected when the card is
    // destroyed.
    QObject::connect(link, &QPushButton::clicked, card, [onPath] {
        if (onPath)
            onPath();
    });
    bottom->addWidget(link);
    column->addLayout(bottom);
    return card;
}

namespace {

// The tip of one step: a white card under an arrow pointing up at the
// step's circle, holding the step's label and a line of its type, status
// and start time after an outcome mark.
class WorkflowStepTip : public QWidget
{
public:
    static constexpr int kArrowHeight = 7;

    WorkflowStepTip(const StepLog &step, int arrowLeft, QWidget *parent) : QWidget(parent), m_arrowLeft(arrowLeft)
    {
        auto *column = new QVBoxLayout(this);
        // The top margin leaves room for the arrow that paintEvent draws above the card, plus 10
        // of ordinary padding.
        column->setContentsMargins(12, kArrowHeight + 10, 12, 10);
        column->setSpacing(4);
        const QString label = step.nodeLabel.value_or(QString());
        if (!label.isEmpty()) {
            QLabel *title = wf_ui::lines(label, 3, 13, 600, kCardsDark);
            title->setObjectName(u"stepTipLabel"_s);
            column->addWidget(title);
        }
        const QString type = step.nodeType.value_or(QString()).trimmed();
        const QString status = step.status.value_or(QString()).trimmed();
        const std::optional<QDateTime> when = workflowCardsWhen(step.startedAt);
        // The line appears as soon as one of the three facts is known. With none of them it is
        // skipped, so the outcome mark never stands by itself.
        if (!type.isEmpty() || !status.isEmpty() || when) {
            auto *meta = workflowCardsRow(6);
            // Only "failed" earns the red cross. Any other status, a missing one included, gets
            // the green mark.
            const bool failed = status.toLower() == u"failed";
            meta->addWidget(app_icon::view(failed ? u"cross_btn"_s : u"circle_check"_s, 14,
                                           failed ? QColor(0xFFDB0000) : QColor(0xFF009056)));
            QString text = type;
            if (!status.isEmpty())
                text += u"  \u2022  "_s + status.left(1).toUpper() + status.mid(1);
            QLabel *facts = wf_ui::label(text, 11, 400, kCardsGrey);
            facts->setObjectName(u"stepTipFacts"_s);
            meta->addWidget(facts);
            if (when) {
                // The row already puts 6 between its items, so adding another 6 makes the gap
                // before the time 12.
                meta->addSpacing(12 - 6);
                QLabel *time = wf_ui::label(QLocale(QLocale::English).toString(when->toLocalTime(), u"MMM d, hh:mm AP"_s),
                                            11, 400, kCardsGrey);
                time->setObjectName(u"stepTipTime"_s);
                meta->addWidget(time);
            }
            meta->addStretch();
            column->addLayout(meta);
        }
    }

    int arrowLeft() const { return m_arrowLeft; }
    bool hasHeightForWidth() const override { return true; }
    // showStep asks this for the height before the tip is shown. The answer comes from the layout,
    // so a long label that wraps makes the tip taller; with nothing that wraps, the plain size
    // hint serves.
    int heightForWidth(int width) const override
    {
        return layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalSizeHint().height();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The half-pixel inset keeps the 1 px outline inside the widget, where it would otherwise
        // be clipped at the edges.
        shape.addRoundedRect(QRectF(rect()).adjusted(0.5, kArrowHeight + 0.5, -0.5, -0.5), 8, 8);
        QPainterPath arrow;
        // The arrow's base lies at 8 while the card's top is at 7.5, so the two overlap slightly
        // and unite into one shape. Drawn apart, the outline would run across the arrow's foot.
        arrow.moveTo(m_arrowLeft, kArrowHeight + 1);
        arrow.lineTo(m_arrowLeft + 7, 0.5);
        arrow.lineTo(m_arrowLeft + 14, kArrowHeight + 1);
        arrow.closeSubpath();
        shape = shape.united(arrow);
        // A faint outline keeps the white card apart from the white sheet.
        painter.setPen(QPen(QColor(0xFFE2E8F0), 1));
        painter.setBrush(Qt::white);
        painter.drawPath(shape);
    }

private:
    int m_arrowLeft;
};

} // namespace

// Lays the sheet out from top to bottom: header, step track, scrolling details, then two buttons
// that stay in place. The steps are read again from m_run when one is tapped, so its list and
// m_steps must keep the same order.
WorkflowPathBottomSheet::WorkflowPathBottomSheet(const WorkflowDetailsLeadModel &run, QWidget *parent)
    : QWidget(parent), m_run(run)
{
    setObjectName(u"WorkflowPathBottomSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 12);
    column->setSpacing(12);
    auto *header = workflowCardsRow(10);
    CircularCommonWidget::Params avatar;
    avatar.radius = 22;
    if (run.triggerContactInfo) {
        avatar.name = run.triggerContactInfo->name.value_or(QString());
        avatar.imageUrl = run.triggerContactInfo->profilePicture.value_or(QString());
    }
    header->addWidget(new CircularCommonWidget(avatar));
    auto *names = new QVBoxLayout;
    names->addWidget(wf_ui::elided(workflow_path::displayName(run), 15, 600, kCardsDark));
    const QString email = run.triggerContactInfo ? run.triggerContactInfo->email.value_or(QString()) : QString();
    if (!email.isEmpty())
        names->addWidget(wf_ui::elided(email, 12, 400, kCardsGrey));
    header->addLayout(names, 1);
    // A run without a status gets no pill here, rather than an empty one.
    if (!workflowCardsStatusLabel(run.status).isEmpty())
        header->addWidget(workflowCardsStatusPill(run.status, 0.12));
    column->addLayout(header);

    const QList<StepLog> steps = run.stepLogs.value_or(QList<StepLog>());
    if (!steps.isEmpty()) {
        auto *trackBox = new QWidget;
        auto *trackColumn = new QVBoxLayout(trackBox);
        trackColumn->setContentsMargins(0, 0, 0, 0);
        trackColumn->setSpacing(6);
        auto *trackRow = workflowCardsRow(0);
        // The spacing of 24 equals the connector's width, which keeps the captions under their
        // circles: circle and caption both advance 48 + 24 = 72 per step, so the third of each
        // starts at 144. Circle, connector and caption widths must change together.
        auto *captions = workflowCardsRow(24);
        trackColumn->addLayout(trackRow);
        trackColumn->addLayout(captions);
        trackColumn->addStretch();
        for (qsizetype i = 0; i < steps.size(); ++i) {
            if (i > 0) {
                // The connector is the same faint green whatever the steps' outcomes.
                auto *line = new QWidget;
                line->setObjectName(u"pathConnector"_s);
                line->setFixedSize(24, 4);
                line->setStyleSheet(u"background: rgba(0,144,86,0.1); border-radius: 2px;"_s);
                trackRow->addWidget(line, 0, Qt::AlignVCenter);
            }
            const QString status = steps[i].status.value_or(QString()).toLower();
            // The sheet colours a circle by status alone and doesn't use cardStepColor, so a step
            // can look different here than on the lead card. Whatever is neither failed nor
            // waiting is green.
            const QColor color = status == u"failed" ? QColor(0xFFDB0000) : status == u"waiting" ? QColor(0xFFFF9500) : QColor(0xFF009056);
            // The closure holds the step's index and not its widget; showStep uses that index for
            // both the step list and m_steps.
            auto *circle = new WorkflowCardsTapBox([this, i] { showStep(int(i)); });
            circle->setObjectName(u"pathStep"_s);
            circle->setFixedSize(48, 48);
            auto *inner = new QVBoxLayout(circle);
            inner->setContentsMargins(0, 0, 0, 0);
            inner->addWidget(wf_ui::tile(workflow_path::stepIcon(steps[i]), workflowCardsTint(color, 0.1), color, 48, 18, 24));
            trackRow->addWidget(circle);
            // One circle is added per step in step order, which makes the position in m_steps
            // equal to the step's index.
            m_steps.append(circle);
            // Under each circle its label, as wide as the circle.
            QLabel *caption = wf_ui::lines(steps[i].nodeLabel.value_or(QString()), 2, 10, 500, kCardsGrey);
            caption->setObjectName(u"pathStepLabel"_s);
            caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            QSizePolicy fixed(QSizePolicy::Fixed, QSizePolicy::Preferred);
            fixed.setHeightForWidth(true);
            caption->setSizePolicy(fixed);
            caption->setFixedWidth(48);
            captions->addWidget(caption, 0, Qt::AlignTop);
        }
        trackRow->addStretch();
        captions->addStretch();
        auto *scroll = new QScrollArea;
        scroll->setObjectName(u"pathTrack"_s);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(trackBox);
        // Room for the 48 px circle, the gap of 6, two lines of caption and 4 to spare; a line
        // spacing of 12 gives 82. Reading item 0 relies on there being at least one step, which
        // the surrounding test ensures.
        scroll->setFixedHeight(48 + 6 + 2 * captions->itemAt(0)->widget()->fontMetrics().lineSpacing() + 4);
        // A move of the track closes the open tip.
        connect(scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { dismissStep(); });
        m_track = scroll;
        // The track stands between a rule above and a rule below.
        column->addWidget(workflowCardsRule());
        column->addWidget(scroll);
        column->addWidget(workflowCardsRule());
    }

    auto *details = new QWidget;
    auto *detailColumn = new QVBoxLayout(details);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    detailColumn->setSpacing(0);
    // The lambda refers to this constructor's locals, so it can only be used while the constructor
    // runs.
    auto grid = [&](const QString &title, const QList<QPair<QString, QString>> &items) {
        // The section's title with 14 of space above and below it.
        QLabel *heading = wf_ui::label(title, 12, 600, kCardsGrey);
        heading->setObjectName(u"pathSection"_s);
        heading->setContentsMargins(0, 14, 0, 14);
        detailColumn->addWidget(heading);
        // Two items to a row, sharing its width equally; an odd last one
        // stands alone.
        auto *flow = new QGridLayout;
        flow->setHorizontalSpacing(8);
        flow->setVerticalSpacing(8);
        flow->setColumnStretch(0, 1);
        flow->setColumnStretch(1, 1);
        for (qsizetype i = 0; i < items.size(); ++i) {
            auto *item = new QVBoxLayout;
            item->setSpacing(2);
            QLabel *caption = wf_ui::label(items[i].first, 10, 600, kCardsGrey);
            // The caption's height is fixed so that spare height in a row goes to the value below
            // and the two stay close together.
            caption->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
            item->addWidget(caption);
            QLabel *value = wf_ui::label(items[i].second, 13, 600, kCardsDark);
            value->setObjectName(u"detail_"_s + items[i].first);
            // A long value wraps inside its half of the row; beside a taller
            // neighbour it stays at the top, under its caption.
            value->setWordWrap(true);
            value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Ignoring the width hint stops a long unbroken value from widening its column, so the
            // two halves stay equal.
            value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            item->addWidget(value);
            // Items fill the grid from left to right: item 3 lands in row 1, column 1, and item 4
            // begins row 2.
            flow->addLayout(item, int(i / 2), int(i % 2));
        }
        detailColumn->addLayout(flow);
    };
    const auto execution = workflow_path::executionItems(run);
    if (!execution.isEmpty())
        grid(u"EXECUTION DETAILS"_s, execution);
    const auto lead = workflow_path::leadItems(run);
    if (!lead.isEmpty()) {
        // The rule stands as far below the last item as the next title under it.
        if (!execution.isEmpty())
            detailColumn->addSpacing(14);
        detailColumn->addWidget(workflowCardsRule());
        grid(u"LEAD DETAILS"_s, lead);
    }
    detailColumn->addStretch();
    // The details scroll in the sheet's remaining height.
    auto *detailScroll = new QScrollArea;
    detailScroll->setFrameShape(QFrame::NoFrame);
    detailScroll->setWidgetResizable(true);
    detailScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    detailScroll->setWidget(details);
    column->addWidget(detailScroll, 1);
    column->addWidget(workflowCardsRule());

    auto *view = new PrimaryButton(u"View Lead"_s);
    view->setObjectName(u"viewLead"_s);
    view->setTextColor(Qt::white);
    view->setFixedButtonHeight(50);
    // `ok` stays false for an empty id, for text that isn't a number and for one too large for an
    // int, so those never lead to a contact page.
    bool ok = false;
    const int contactId = run.triggerId.value_or(QString()).toInt(&ok);
    // Only a contact's run with a whole-number record id names a contact
    // page; any other run's id belongs to another kind of record.
    const bool opensLead = ok && run.triggerModel.value_or(QString()).trimmed().toLower() == u"lead.contact";
    // The button stays visible but grey and gets no action, so the sheet keeps the same shape for
    // every run.
    if (!opensLead) {
        view->setColor(QColor(0xFFE2E8F0));
        view->setTextColor(QColor(0xFF677489));
    }
    view->setProperty("opensLead", opensLead);
    if (opensLead) {
        // The sheet is closed before the new page is asked for. Without a router the button still
        // closes the sheet and goes nowhere.
        view->setAction([this, contactId] {
            CustomBottomSheet::close(this);
            if (platform::Router *router = platform::Router::instance())
                router->toNamed(u"/contact-profile"_s, {{u"id"_s, contactId}, {u"isFromMaster"_s, false}});
        });
    }
    column->addWidget(view);
    auto *closeButton = new PrimaryButton(u"Close"_s);
    closeButton->setObjectName(u"closePath"_s);
    closeButton->setColor(Qt::white);
    closeButton->setBorderColor(QColor(0xFFE2E8F0));
    closeButton->setTextColor(kCardsDark);
    closeButton->setFixedButtonHeight(50);
    closeButton->setAction([this] { CustomBottomSheet::close(this); });
    column->addWidget(closeButton);
}

void WorkflowPathBottomSheet::show(QWidget *context, const WorkflowDetailsLeadModel &run)
{
    [[maybe_unused]] auto showing = CustomBottomSheet::showCustom(new WorkflowPathBottomSheet(run), context, u"Workflow Path"_s, 0.75);
}

// Qt drops a destroyed object from the application's event filters by itself, so only the tip
// needs clearing here.
WorkflowPathBottomSheet::~WorkflowPathBottomSheet()
{
    // The tip stands over the window, not inside the sheet.
    delete m_tip;
}

// Opens the tip of step `index` in place of the current one; if that step is already the selected
// one, it just closes the tip.
void WorkflowPathBottomSheet::showStep(int index)
{
    const QList<StepLog> steps = m_run.stepLogs.value_or(QList<StepLog>());
    // The index is checked against both lists, since the step data and the circles are both read
    // with it below.
    if (index < 0 || index >= steps.size() || index >= m_steps.size())
        return;
    // m_tip is not set to null by hand here or in dismissStep, so the later tests and deletes of
    // it count on its reading as null once the tip is gone.
    delete m_tip;
    if (index == m_selected) {
        m_selected = -1;
        return;
    }
    m_selected = index;
    // The tip is a child of the window and not of the track, so the scroll area can't clip it. Its
    // place must therefore be mapped into the window's coordinates.
    QWidget *screen = window();
    const QRect circle(m_steps[index]->mapTo(screen, QPoint(0, 0)), m_steps[index]->size());
    const workflow_path::TipPlace place = workflow_path::tipPlace(screen->width(), circle.left(), circle.width());
    auto *tip = new WorkflowStepTip(steps[index], place.arrowLeft, screen);
    tip->setObjectName(u"stepTip"_s);
    tip->setFixedWidth(place.width);
    tip->setFixedHeight(tip->heightForWidth(place.width));
    // QRect::bottom() is the last row inside the circle, so the 1 steps past it and the 4 is the
    // real gap. A circle from 100 with height 48 has its bottom at 147, and the tip starts at 152.
    tip->move(place.left, circle.bottom() + 1 + 4);
    tip->show();
    tip->raise();
    // The filter installed next may already be in place from an earlier tip. Qt doesn't register
    // the same filter twice, so a single removeEventFilter in dismissStep is enough.
    m_tip = tip;
    // Any press elsewhere closes the tip; the press still goes on.
    qApp->installEventFilter(this);
}

// Also runs when no tip is open, as on hiding the sheet or moving the track: deleting null and
// removing a filter that isn't installed both do nothing.
void WorkflowPathBottomSheet::dismissStep()
{
    delete m_tip;
    m_selected = -1;
    qApp->removeEventFilter(this);
}

// Sits on the application, so it sees events for other objects too, and returns early work to them
// untouched unless a tip is open and the event is a press.
bool WorkflowPathBottomSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (m_tip && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)) {
        // A press on a circle is that circle's tap: it opens its own tip or
        // closes the open one.
        auto *widget = qobject_cast<QWidget *>(watched);
        bool onStep = false;
        for (QWidget *step : std::as_const(m_steps))
            if (widget && (widget == step || step->isAncestorOf(widget)))
                onStep = true;
        if (widget && !onStep)
            dismissStep();
    }
    // The base class returns false, so the event is not swallowed and carries on to its target.
    return QWidget::eventFilter(watched, event);
}

// Hiding the sheet doesn't hide the tip, which belongs to the window, so it has to be removed here
// or it would be left floating.
void WorkflowPathBottomSheet::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    dismissStep();
}
