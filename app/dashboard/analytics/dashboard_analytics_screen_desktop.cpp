/*
 * Draws the analytics page and keeps it in step with its DashboardAnalyticsController. The
 * constructor creates the controller, builds the fixed parts, attaches watches to the controller's
 * fields and then registers it, which starts the loading. User actions go to the controller, and
 * its changed fields come back through the watches, which rebuild the totals or the leaderboard as
 * a whole new widget or refresh the chips, the ranking box and the footer. The object name of the
 * widget on show also serves as the state that totalsState() and leaderboardState() report.
 */
#include "app/dashboard/analytics/dashboard_analytics_screen_desktop.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_chevron_combo_box.h"

#include "app/dashboard/dashboard_controller.h"
#include "app/ui_kit/charts/chart_kit.h"
#include "app/ui_kit/overlay/overlay_icons.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/platform_pickers.h"

#include "platform/clock/clock.h"
#include "platform/clock/debounce.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"
#include "platform/text/plain_tool_tip.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>
#include <QTimer>
#include <QVariantAnimation>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QColor kAnalyticsBlue(0x21, 0x96, 0xF3);
const QColor kAnalyticsSlate(0x47, 0x55, 0x69);
const QColor kAnalyticsGrey(0x6B, 0x72, 0x80);
const QColor kAnalyticsPlaceholder(0xE8, 0xEA, 0xED);

struct AnalyticsMetricItem {
    QString label;
    qint64 value;
    // Read by the summary cards. The metric cards leave it empty and find their icon from the
    // label through analyticsMetricIcon.
    QString icon = {};
};

struct AnalyticsChartData {
    QString label;
    qint64 value;
    QColor colour;
};

// A style sheet colour with its opacity as a fraction: the "master" role colour at 0.12 gives
// "rgba(255,149,0,0.12)".
QString analyticsRgba(const QColor &c, qreal alpha)
{
    return u"rgba(%1,%2,%3,%4)"_s.arg(QString::number(c.red()), QString::number(c.green()), QString::number(c.blue()),
                                      QString::number(alpha));
}

// Mixes the two colours channel by channel; `t` must lie between 0 and 1, where 0 gives `from` and
// 1 gives `to`. White to kAnalyticsBlue at 0.5 has red 255 + (33 - 255) * 0.5 = 144. Alpha is not
// carried over, so the result is opaque.
QColor analyticsBlend(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

// `label` in the page's type: `pixelSize`, `weight`, `colour`.
template<typename Label>
Label *analyticsStyled(Label *label, int pixelSize, const QColor &colour, int weight)
{
    // Changes a copy of the label's own font, so the family stays as it was. The colour goes in
    // through the palette, so a style sheet with its own "color", as on the rank circle and the
    // role pill, takes precedence over it.
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QLabel *analyticsLabel(const QString &text, int pixelSize, const QColor &colour, int weight = QFont::Normal,
                       QWidget *parent = nullptr)
{
    // Without a parent the label belongs to the caller until a layout or setParent() takes it
    // over.
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText); // names and roles come from the server
    return analyticsStyled(label, pixelSize, colour, weight);
}

// A name in a table cell: cut with "…" to the room its column gives, whole
// in its tooltip.
ElidedLabel *analyticsElided(const QString &text, int pixelSize, const QColor &colour, int weight = QFont::Normal)
{
    return analyticsStyled(new ElidedLabel(text), pixelSize, colour, weight);
}

// An icon in a square tinted with its colour at 12 %.
QWidget *analyticsIcon(const QString &icon, const QColor &colour, int side)
{
    // The tint is the icon's own colour made mostly transparent, so it follows the card's accent.
    // The icon takes half the side: 22 in the 44 pixel tile of a summary card.
    QColor ground = colour;
    ground.setAlphaF(0.12f);
    return app_icon::tile(icon, side / 2, colour, ground, side);
}

QFrame *analyticsCard(QWidget *parent = nullptr)
{
    auto *card = new QFrame(parent);
    // The style sheet below selects by this name. A plain QFrame rule would reach the labels
    // inside too, since QLabel is a QFrame, and draw a border round them.
    card->setObjectName(u"analyticsCard"_s);
    card->setStyleSheet(u"QFrame#analyticsCard{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:12px;}"_s);
    return card;
}

// Paints a chip at a point between unselected (0) and selected (1). showPreset calls it with the
// values in between while a chip fades, so fill, text and border move together.
void styleChip(QPushButton *chip, qreal selected)
{
    const QColor fill = analyticsBlend(Qt::white, kAnalyticsBlue, selected);
    const QColor text = analyticsBlend(kAnalyticsSlate, Qt::white, selected);
    const QColor border = analyticsBlend(QColor(0xD1, 0xD5, 0xDB), kAnalyticsBlue, selected);
    chip->setStyleSheet(u"QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:16px;padding:0 14px;}"_s
                            .arg(fill.name(), text.name(), border.name()));
    // Records the look just drawn. showPreset reads it to learn where a fade has to start and
    // whether one is needed.
    chip->setProperty("selectedLook", selected);
}

QWidget *analyticsSummaryCard(const AnalyticsMetricItem &item, const QColor &colour)
{
    QFrame *card = analyticsCard();
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(16, 16, 16, 16);
    auto *text = new QVBoxLayout;
    text->addWidget(analyticsLabel(item.label, 13, kAnalyticsGrey));
    QLabel *value = analyticsLabel(DashboardAnalyticsScreenDesktop::formatCount(item.value), 26, QColor(0x11, 0x18, 0x27),
                                   QFont::Bold);
    value->setObjectName(u"summaryValue"_s);
    text->addWidget(value);
    row->addLayout(text, 1);
    row->addWidget(analyticsIcon(item.icon, colour, 44));
    return card;
}

// The grey icon beside a metric, by its label.
QString analyticsMetricIcon(const QString &label)
{
    // Built once, on the first call. The keys are the exact labels that analyticsTotals passes, so
    // a label renamed there has to be renamed here too; one that is not listed gets an empty icon
    // name.
    static const QHash<QString, QString> icons{
        {u"Created"_s, u"add_circle"_s},        {u"Bulk Uploads"_s, u"upload"_s},          {u"Exports"_s, u"download"_s},
        {u"Assigned"_s, u"person_add"_s},       {u"Moved to Leads"_s, u"forward_arrow"_s}, {u"Moved to Deal"_s, u"forward_arrow"_s},
        {u"Added to List"_s, u"playlist_add"_s}, {u"Emails Sent"_s, u"send_icon"_s},       {u"WhatsApp Sent"_s, u"chat"_s},
        {u"Deleted"_s, u"delete"_s},            {u"Stage Changes"_s, u"swap"_s},           {u"Templates Created"_s, u"document"_s},
        {u"Forms Created"_s, u"form"_s},        {u"Meetings"_s, u"videocam"_s},            {u"Business Created"_s, u"building"_s},
        {u"Academy Clicks"_s, u"school"_s},
    };
    return icons.value(label);
}

QWidget *analyticsMetricCard(const AnalyticsMetricItem &item)
{
    QFrame *card = analyticsCard();
    // One width for the metric cards, whatever their label or number, so they line up in columns
    // when the flow layout wraps them.
    card->setFixedWidth(155);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    auto *text = new QVBoxLayout;
    text->addWidget(analyticsLabel(item.label, 11, kAnalyticsGrey));
    QLabel *value = analyticsLabel(DashboardAnalyticsScreenDesktop::formatCount(item.value), 18, QColor(0x11, 0x18, 0x27),
                                   QFont::Bold);
    value->setObjectName(u"metricValue"_s);
    text->addWidget(value);
    row->addLayout(text, 1);
    row->addWidget(app_icon::view(analyticsMetricIcon(item.label), 18, kAnalyticsGrey));
    return card;
}

QWidget *analyticsSection(const QString &title, const QString &icon, const QColor &colour,
                          const QList<AnalyticsMetricItem> &items)
{
    auto *section = new QWidget;
    // The visible title doubles as the object name, so renaming a section also changes the name it
    // is found by.
    section->setObjectName(title);
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 8, 0, 0);
    auto *heading = new QHBoxLayout;
    heading->addWidget(app_icon::view(icon, 18, colour));
    heading->addWidget(analyticsLabel(title, 16, QColor(0x11, 0x18, 0x27), QFont::DemiBold));
    heading->addStretch();
    column->addLayout(heading);
    auto *cards = new QWidget;
    auto *flow = new FlowLayout(cards, 12, 12);
    // The cards appear in the order of the list that analyticsTotals hands in.
    for (const AnalyticsMetricItem &item : items)
        flow->addWidget(analyticsMetricCard(item));
    column->addWidget(cards);
    return section;
}

// Builds three horizontal bars and writes their values on top as separate labels. Two orders are
// in play: `data` runs from the top bar down, and `bands` is the same list reversed for the chart.
// Much of what is set up here runs again after the function has returned, so the callbacks hold
// copies or shared pointers and no references to locals.
QWidget *analyticsBounceChart(const BounceAndErrorRates &rates)
{
    const QList<AnalyticsChartData> data{
        {u"Email Bounce"_s, rates.emailBounces, QColor(0x67, 0x74, 0x89)},
        {u"WhatsApp Errors"_s, rates.whatsappErrors, QColor(0xEF, 0x44, 0x44)},
        {u"OTP Bounces"_s, rates.otpBounces, QColor(0xCB, 0xD5, 0xE1)},
    };
    QFrame *card = analyticsCard();
    // A property marks this card, because its object name is already taken by the style sheet
    // selector of analyticsCard.
    card->setProperty("bounceChart", true);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    auto *heading = new QHBoxLayout;
    heading->addWidget(analyticsLabel(u"Bounce & Error Rates"_s, 16, QColor(0x11, 0x18, 0x27), QFont::DemiBold));
    heading->addWidget(app_icon::view(u"info"_s, 16, kAnalyticsBlue));
    heading->addStretch();
    column->addLayout(heading);

    chart_kit::Chart chart;

    // This refers to an element inside chart.series. Adding another series while the reference is
    // still in use could leave it dangling.
    chart_kit::Series &series = chart.series.emplaceBack();
    chart.margins = QMargins(0, 0, 24, 0);
    chart_kit::Axis categories;
    categories.kind = chart_kit::Axis::Kind::BarCategory;
    categories.alignment = Qt::AlignLeft;
    chart_kit::Axis values;
    values.alignment = Qt::AlignBottom;
    // The chart counts its bands from the bottom: fed last to first, the
    // first category stands on top.
    const QList<AnalyticsChartData> bands(data.crbegin(), data.crend());
    // Entry i of `data` lies in band last - i. With three entries last is 2, so Email Bounce (0)
    // is in band 2 at the top and OTP Bounces (2) in band 0 at the bottom.
    const qsizetype last = bands.size() - 1;
    // Starting at 1 keeps the value axis from collapsing to the range 0 to 0 when the three rates
    // are zero; it then runs from 0 to 1.15.
    qint64 top = 1;
    for (const AnalyticsChartData &d : bands) {
        categories.categories.append(d.label);
        top = std::max(top, d.value);
    }
    categories.gridLineVisible = false;
    // The extra 15 % leaves space to the right of the longest bar for its number: a highest value
    // of 200 gives an axis up to 230.
    values.range = std::pair<double, double>(0, double(top) * 1.15);
    values.gridLineColour = QColor(0xF1, 0xF5, 0xF9);
    values.labelFormat = u"%d"_s;
    chart.axes = {categories, values};
    // One stacked set per category, holding its value in its own band only,
    // so each bar takes its band's width in its own colour.
    series.kind = chart_kit::Series::Kind::HorizontalStackedBars;
    series.barWidth = 0.7;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        // Each bar rounded by 4 at its value end.
        chart_kit::BarSet set{bands[i].label, {}, bands[i].colour, 4};
        // With OTP 5, WhatsApp 12 and Email 40 the sets become {5, 0, 0}, {0, 12, 0} and {0, 0,
        // 40}. Stacking then adds only zeros to a bar, so its length is its own value.
        for (qsizetype j = 0; j < bands.size(); ++j)
            set.values.append(i == j ? double(bands[i].value) : 0.0);
        series.sets.append(set);
    }
    // `bands` is copied into the callback, since the local list is gone by the time of a click.
    // Sets and bands share one order, so index 0 is OTP Bounces. An index outside the list shows
    // nothing.
    chart.clicked = [bands](int index) {
        if (index >= 0 && index < bands.size())
            platform::showPlainToolTip(QCursor::pos(), bands[index].label + u": "_s + QString::number(bands[index].value));
    };
    chart.viewBackground = QBrush(Qt::white);
    chart.fixedHeight = 220;
    // Each value is written just beyond the end of its bar, placed again
    // whenever the view's size (and so the plot) changes.
    auto placed = std::make_shared<QList<QPointer<QLabel>>>();
    // Holds the view for the callbacks, which have to be handed to the chart before build() has
    // created it. The shared pointer lets them see the value filled in later, and the QPointer
    // inside turns null when the view is destroyed.
    auto shown = std::make_shared<QPointer<QWidget>>();
    const auto place = [placed, shown, data, last] {
        // Null until build() has returned and again once the view is gone; there is nothing to
        // place in either case.
        const QWidget *view = *shown;
        if (!view)
            return;
        // The second bound covers a call that comes before the value labels have been added to
        // `placed`.
        for (qsizetype i = 0; i < data.size() && i < placed->size(); ++i) {
            QLabel *label = placed->at(i);
            if (!label)
                continue;
            // No layout manages these labels, so they must take the size of their text here,
            // before the height is used for centring.
            label->adjustSize();
            // Asks the chart where the bar ends: the value along the axis and the band across it.
            // A bar ending at (300, 50) with a label 16 high puts the label at (306, 42), six
            // pixels to the right and centred on the bar.
            const QPointF end = chart_kit::mapToPosition(view, QPointF(double(data[i].value), double(last - i)));
            label->move(int(end.x()) + 6, int(end.y()) - label->height() / 2);
            label->raise();
        }
    };
    // The chart lays its plot out after the resize: place the values then.
    chart.resized = [shown, place] {
        // The view is the timer's context, so the call is dropped if the view is destroyed before
        // the event loop gets to it.
        if (QWidget *view = *shown)
            QTimer::singleShot(0, view, place);
    };
    // `shown` is filled right after this call, which is what brings `place` to life; until then a
    // resize has no effect on the labels.
    QWidget *view = chart_kit::build(chart, card);
    *shown = view;
    // The labels must be added in the order of `data`, because `place` pairs placed[i] with
    // data[i] and with band last - i.
    for (const AnalyticsChartData &d : data) {
        QLabel *value = analyticsLabel(QString::number(d.value), 12, kAnalyticsGrey);
        value->setObjectName(u"bounceValue"_s);
        value->setParent(view);
        // Clicks pass through the number to the chart beneath.
        value->setAttribute(Qt::WA_TransparentForMouseEvents);
        // setParent() hides a widget, so the label has to be shown explicitly.
        value->show();
        placed->append(value);
    }
    // A first placement with the size the view has now; the resize callback corrects it later.
    place();
    column->addWidget(view);
    return card;
}

// Builds the whole block anew from one model and keeps no link to it. Later figures arrive by
// replacing the block in rebuildTotals.
QWidget *analyticsTotals(const DashboardAnalyticsModel &m)
{
    auto *totals = new QWidget;
    totals->setObjectName(u"totals"_s);
    auto *column = new QVBoxLayout(totals);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *summary = new QHBoxLayout;
    summary->setSpacing(16);
    // The four summary cards have the same stretch, so they share the row's width evenly whatever
    // their numbers.
    summary->addWidget(analyticsSummaryCard({u"Total Mails Sent"_s, m.totalMailsSent, u"mail"_s}, kAnalyticsBlue), 1);
    summary->addWidget(analyticsSummaryCard({u"Total WhatsApp"_s, m.totalWhatsappSent, u"chat"_s}, QColor(0x22, 0xC5, 0x5E)), 1);
    summary->addWidget(analyticsSummaryCard({u"OTP Sent"_s, m.otpSent, u"lock"_s}, QColor(0x80, 0x00, 0x80)), 1);
    summary->addWidget(analyticsSummaryCard({u"Form Responses"_s, m.formResponses, u"form"_s}, QColor(0xFF, 0x95, 0x00)), 1);
    column->addLayout(summary);

    const auto &c = m.contactsAnalytics;
    // The metric labels below are also the keys of analyticsMetricIcon. The order written here is
    // the order on the page.
    column->addWidget(analyticsSection(u"Contacts Analytics"_s, u"group"_s, kAnalyticsBlue,
                                       {{u"Created"_s, c.created},
                                        {u"Bulk Uploads"_s, c.bulkUploads},
                                        {u"Exports"_s, c.exports},
                                        {u"Assigned"_s, c.assigned},
                                        {u"Moved to Leads"_s, c.movedToLeads},
                                        {u"Added to List"_s, c.addedToList},
                                        {u"Emails Sent"_s, c.emailsSent},
                                        {u"WhatsApp Sent"_s, c.whatsappSent},
                                        {u"Deleted"_s, c.deleted}}));
    const auto &l = m.leadsAnalytics;
    column->addWidget(analyticsSection(u"Leads Analytics"_s, u"trending_up"_s, QColor(0xFF, 0x95, 0x00),
                                       {{u"Created"_s, l.created},
                                        {u"Bulk Uploads"_s, l.bulkUploads},
                                        {u"Exports"_s, l.exports},
                                        {u"Assigned"_s, l.assigned},
                                        {u"Moved to Deal"_s, l.movedToDeal},
                                        {u"Added to List"_s, l.addedToList},
                                        {u"Deleted"_s, l.deleted},
                                        {u"Stage Changes"_s, l.stageChanges}}));
    const auto &d = m.dealsAnalytics;
    column->addWidget(analyticsSection(u"Deals Analytics"_s, u"table"_s, QColor(0x00, 0x90, 0x56),
                                       {{u"Created"_s, d.created},
                                        {u"Bulk Uploads"_s, d.bulkUploads},
                                        {u"Exports"_s, d.exports},
                                        {u"Assigned"_s, d.assigned},
                                        {u"Added to List"_s, d.addedToList},
                                        {u"Emails Sent"_s, d.emailsSent},
                                        {u"WhatsApp Sent"_s, d.whatsappSent},
                                        {u"Stage Changes"_s, d.stageChanges},
                                        {u"Deleted"_s, d.deleted}}));
    const auto &co = m.companyAnalytics;
    column->addWidget(analyticsSection(u"Company Analytics"_s, u"table"_s, QColor(0xEC, 0x48, 0x99),
                                       {{u"Created"_s, co.created},
                                        {u"Bulk Uploads"_s, co.bulkUploads},
                                        {u"Added to List"_s, co.addedToList}}));
    const auto &o = m.operationalMetrics;
    column->addWidget(analyticsSection(u"Operational Metrics"_s, u"bar-chart-2-line"_s, QColor(0x25, 0x63, 0xEB),
                                       {{u"Templates Created"_s, o.templatesCreated},
                                        {u"Forms Created"_s, o.formsCreated},
                                        {u"Meetings"_s, o.meetings},
                                        {u"Business Created"_s, o.businessCreated},
                                        {u"Academy Clicks"_s, o.academyClicks}}));
    column->addWidget(analyticsBounceChart(m.bounceAndErrorRates));
    return totals;
}

// A still placeholder in the rough shape of the totals: four blocks of 80 for the summary cards,
// then three of 100 for what follows. It takes the totals' place during a load, so older figures
// are not shown meanwhile.
QWidget *analyticsShimmer()
{
    auto *shimmer = new QWidget;
    shimmer->setObjectName(u"shimmer"_s);
    auto *column = new QVBoxLayout(shimmer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    const auto block = [](int height) {
        auto *b = new QFrame;
        b->setFixedHeight(height);
        b->setStyleSheet(u"background:%1;border-radius:12px;"_s.arg(kAnalyticsPlaceholder.name()));
        return b;
    };
    auto *row = new QHBoxLayout;
    row->setSpacing(16);
    for (int i = 0; i < 4; ++i)
        row->addWidget(block(80), 1);
    column->addLayout(row);
    for (int i = 0; i < 3; ++i)
        column->addWidget(block(100));
    return shimmer;
}

// A date from first … last (initial preselected) under `help`, or none when
// cancelled.
QCoro::Task<std::optional<QDate>> analyticsPickDate(QWidget *anchor, QDate first, QDate initial, QDate last,
                                                    QString help)
{
    auto *dialog = new DatePickerDialog(first, initial, last);
    // The heading is found by its text, compared in the dialog's own translation so that it
    // matches in another language too. If no label matches, the dialog keeps its own wording.
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->text() == DatePickerDialog::tr("Select date"))
            label->setText(help);
    }
    auto asking = presentDialog(anchor, dialog);
    // The coroutine is suspended here while the dialog is open. Its parameters are taken by value,
    // so the dates and the text live in its frame and do not depend on the caller.
    const QVariant chosen = co_await asking;
    // An invalid value stands for a cancelled dialog and becomes nullopt, which tells the caller
    // to stop.
    if (!chosen.isValid())
        co_return std::nullopt;
    co_return chosen.toDate();
}

// Swaps the single child of `host` for `next`.
void analyticsReplace(QWidget *host, QWidget *&current, QWidget *next)
{
    // Deletion is put off to the event loop, because the swap can be set off from inside the old
    // widget, for instance by the retry of the failure panel. Deleting it at once would destroy an
    // object whose signal is still being handled.
    if (current)
        current->deleteLater();
    // `current` refers to the screen's own member, so the reported state changes together with the
    // widget. The host must already have a layout.
    current = next;
    host->layout()->addWidget(next);
    next->show();
}

// Column stretches of the leaderboard: Rank, Creator Name, Business, Role, Count.
constexpr std::array<int, 5> kAnalyticsColumns{1, 3, 3, 1, 1};

// The header and the rows share these margins and this spacing. Together with the same stretches,
// nine parts of which the creator and the business take three each, this keeps the separate row
// layouts aligned as columns.
QHBoxLayout *analyticsRowLayout(QWidget *row)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setSpacing(8);
    return layout;
}

QWidget *analyticsLeaderboardRow(const EntityRecord &record, int rank)
{
    auto *row = new QWidget;
    row->setObjectName(u"leaderboardRow"_s);
    QHBoxLayout *layout = analyticsRowLayout(row);

    // The circle sits in a cell of its own, so the column's stretch widens the cell while the
    // circle stays 28 pixels wide at the left. The role pill below is wrapped for the same reason.
    auto *rankCell = new QWidget;
    auto *rankLayout = new QHBoxLayout(rankCell);
    rankLayout->setContentsMargins(0, 0, 0, 0);
    QLabel *circle = analyticsLabel(QString::number(rank), 12, Qt::white, QFont::Bold);
    circle->setObjectName(u"rank"_s);
    circle->setAlignment(Qt::AlignCenter);
    circle->setFixedSize(28, 28);
    circle->setProperty("rankColour", DashboardAnalyticsScreenDesktop::rankColor(rank));
    // The radius of 14 is half the fixed side of 28, which makes the square a circle; change the
    // two together.
    circle->setStyleSheet(u"background:%1;color:#FFFFFF;border-radius:14px;"_s.arg(
        DashboardAnalyticsScreenDesktop::rankColor(rank).name()));
    rankLayout->addWidget(circle);
    rankLayout->addStretch();
    layout->addWidget(rankCell, kAnalyticsColumns[0]);

    ElidedLabel *creator = analyticsElided(record.creatorName, 13, QColor(0x11, 0x18, 0x27), QFont::DemiBold);
    creator->setObjectName(u"creator"_s);
    layout->addWidget(creator, kAnalyticsColumns[1]);

    auto *businessCell = new QWidget;
    auto *businessLayout = new QHBoxLayout(businessCell);
    businessLayout->setContentsMargins(0, 0, 0, 0);
    businessLayout->addWidget(app_icon::view(u"table"_s, 12, kAnalyticsGrey));
    ElidedLabel *business = analyticsElided(record.businessName, 13, QColor(0x37, 0x41, 0x51));
    business->setObjectName(u"business"_s);
    business->setMinimumWidth(40);
    businessLayout->addWidget(business, 1);
    layout->addWidget(businessCell, kAnalyticsColumns[2]);

    auto *roleCell = new QWidget;
    auto *roleLayout = new QHBoxLayout(roleCell);
    roleLayout->setContentsMargins(0, 0, 0, 0);
    // One colour serves as the text and, at 12 %, as the ground of the pill, so a new role needs
    // an entry in roleColor and nothing here.
    const QColor roleColour = DashboardAnalyticsScreenDesktop::roleColor(record.role);
    QLabel *role = analyticsLabel(record.role, 11, roleColour, QFont::DemiBold);
    role->setObjectName(u"role"_s);
    role->setProperty("roleColour", roleColour);
    role->setStyleSheet(u"background:%1;color:%2;border-radius:10px;padding:2px 8px;"_s.arg(analyticsRgba(roleColour, 0.12),
                                                                                          roleColour.name()));
    // The 10 repeats the border radius of the style sheet above, and the two have to stay equal.
    keepPillRound(role, 10);
    roleLayout->addWidget(role);
    roleLayout->addStretch();
    layout->addWidget(roleCell, kAnalyticsColumns[3]);

    QLabel *count = analyticsLabel(DashboardAnalyticsScreenDesktop::formatCount(record.totalActivity), 13,
                                   kAnalyticsBlue, QFont::Bold);
    count->setObjectName(u"count"_s);
    count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(count, kAnalyticsColumns[4]);
    return row;
}

// Builds the header and, for each record, a divider and a row. `page` serves only to work out the
// ranks and must be the page the rows came from: the fifth row of page 3 gets (3 - 1) * 10 + 4 + 1
// = 25. The 10 has to stay equal to the controller's pageSize.
QWidget *analyticsLeaderboardTable(const QList<EntityRecord> &rows, int page)
{
    auto *table = new QWidget;
    table->setObjectName(u"rows"_s);
    auto *column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QWidget;
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(u"background:#F8FAFC;"_s);
    QHBoxLayout *headerLayout = analyticsRowLayout(header);
    const QStringList titles{u"Rank"_s, u"Creator Name"_s, u"Business"_s, u"Role"_s, u"Count"_s};
    for (qsizetype i = 0; i < titles.size(); ++i) {
        QLabel *title = analyticsLabel(titles[i], 12, kAnalyticsGrey, QFont::DemiBold);
        // The last title is aligned right to stand over the right-aligned counts.
        if (i == titles.size() - 1)
            title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        headerLayout->addWidget(title, kAnalyticsColumns[size_t(i)]);
    }
    column->addWidget(header);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto *line = new QFrame;
        line->setFixedHeight(1);
        // The line under the header is a little darker than those between rows.
        line->setStyleSheet(i == 0 ? u"background:#E5E7EB;"_s : u"background:#F1F5F9;"_s);
        column->addWidget(line);
        // The rank counts ten to a page, the server's page size.
        column->addWidget(analyticsLeaderboardRow(rows[i], (page - 1) * 10 + int(i) + 1));
    }
    return table;
}

// Centres a message or a spinner in a box at least 160 high, so the area does not collapse when
// there are no rows. `name` becomes the state the screen reports.
QWidget *analyticsCentred(QWidget *content, const QString &name)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    box->setMinimumHeight(160);
    auto *layout = new QVBoxLayout(box);
    layout->addStretch();
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addStretch();
    return box;
}

} // namespace

DashboardAnalyticsScreenDesktop::DashboardAnalyticsScreenDesktop(QWidget *parent) : QWidget(parent)
{
    auto &locator = platform::Locator::instance();
    locator.remove<DashboardAnalyticsController>(); // an opening starts afresh
    // The controller stays in this local pointer until the watches are attached. m_ctrl is a plain
    // pointer to it and remains so after the locator has taken ownership.
    auto owned = std::make_unique<DashboardAnalyticsController>();
    m_ctrl = owned.get();

    m_debounce = new platform::Timer(this);
    // Restarting the timer puts the search off again, so a run of keystrokes ends in one request,
    // sent kSearchDelayMs after the last.
    platform::makeDebounce(*m_debounce, kSearchDelayMs, [this] { sendSearch(); });

    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(palette);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    content->setObjectName(u"analyticsContent"_s);
    content->setStyleSheet(u"QWidget#analyticsContent{background:#F8FAFC;}"_s);
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);

    // The build calls have to come before the watches and the first updateFooter(), which use the
    // chips, the ranking box and the footer labels they create. buildLeaderboard also reads
    // sortBy, so m_ctrl must be set by now.
    buildHeader(column);
    m_totalsHost = new QWidget;
    auto *totalsLayout = new QVBoxLayout(m_totalsHost);
    totalsLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_totalsHost);
    buildLeaderboard(column);
    column->addStretch();

    m_ctrl->preset.watch(this, [this](DaDatePreset p) { showPreset(p); });
    // Three fields decide what the totals show, and a change of one rebuilds them from the current
    // values of the three. The order in which the controller sets them therefore does not affect
    // the final picture, though one load can cause several rebuilds. The leaderboard below works
    // the same way.
    m_ctrl->isLoading.watch(this, [this] { rebuildTotals(); });
    m_ctrl->analytics.watch(this, [this] { rebuildTotals(); });
    m_ctrl->analyticsFailure.watch(this, [this] { rebuildTotals(); });
    m_ctrl->isLeaderboardLoading.watch(this, [this] { rebuildLeaderboard(); });
    m_ctrl->leaderboard.watch(this, [this] { rebuildLeaderboard(); });
    m_ctrl->leaderboardFailure.watch(this, [this] { rebuildLeaderboard(); });
    for (auto *field : {&m_ctrl->leaderboardPage})
        field->watch(this, [this] { updateFooter(); });
    m_ctrl->leaderboardCount.watch(this, [this] { updateFooter(); });
    m_ctrl->leaderboardTotalPages.watch(this, [this] { updateFooter(); });
    // Keeps the box in step when the sort key changes in the controller. An unknown key gives -1
    // and leaves the box alone, and after the user's own pick the index already matches.
    m_ctrl->sortBy.watch(this, [this](const QString &key) {
        const int index = m_rank->findData(key);
        if (index >= 0 && index != m_rank->currentIndex()) {
            // A change that comes from the controller is not announced by the box as a new one.
            const QSignalBlocker block(m_rank);
            m_rank->setCurrentIndex(index);
        }
    });

    // The chips were drawn unselected, so the starting preset, "All" by default, fades in here.
    showPreset(m_ctrl->preset());
    updateFooter();
    // Registering starts the loads of the totals and of page 1.
    locator.put(std::move(owned), platform::Lifetime::Permanent);
    // Draws whatever state the registration has left, so the two hosts have content before the
    // first answer arrives.
    rebuildTotals();
    rebuildLeaderboard();
}

DashboardAnalyticsScreenDesktop::~DashboardAnalyticsScreenDesktop()
{
    // A search still waiting must not be sent while the page is being taken down.
    m_debounce->stop();
    auto &locator = platform::Locator::instance();
    // Removal goes by type, so the address is compared first. If a newer page has already
    // registered its own controller, this destructor leaves that one in place.
    if (locator.isRegistered<DashboardAnalyticsController>()
        && &locator.find<DashboardAnalyticsController>() == m_ctrl)
        locator.remove<DashboardAnalyticsController>();
}

QString DashboardAnalyticsScreenDesktop::formatCount(qint64 value) { return DashboardController::formatNumber(value); }

// Ranks 1 and 3 have colours of their own; 2 shares the grey of 4 and beyond.
QColor DashboardAnalyticsScreenDesktop::rankColor(int rank)
{
    if (rank == 1)
        return QColor(0xF5, 0x9E, 0x0B);
    if (rank == 3)
        return QColor(0xCD, 0x7F, 0x32);
    return QColor(0x94, 0xA3, 0xB8);
}

QColor DashboardAnalyticsScreenDesktop::roleColor(const QString &role)
{
    // Case does not matter, so "Master" and "MASTER" look alike. An unknown or empty role gets
    // blue.
    const QString lower = role.toLower();
    if (lower == u"master")
        return QColor(0xFF, 0x95, 0x00);
    if (lower == u"partner")
        return QColor(0x80, 0x00, 0x80);
    return kAnalyticsBlue;
}

// One of "shimmer", "error" or "totals", or empty before the first rebuild.
QString DashboardAnalyticsScreenDesktop::totalsState() const { return m_totals ? m_totals->objectName() : QString(); }

// One of "loading", "failed", "empty" or "rows", or empty before the first rebuild.
QString DashboardAnalyticsScreenDesktop::leaderboardState() const { return m_board ? m_board->objectName() : QString(); }

void DashboardAnalyticsScreenDesktop::buildHeader(QVBoxLayout *column)
{
    auto *header = new QHBoxLayout;
    header->addWidget(analyticsLabel(u"Master Admin Dashboard & Leaderboard"_s, 22, QColor(0x11, 0x18, 0x27), QFont::Bold));
    header->addStretch();
    const std::array<std::pair<DaDatePreset, QString>, 6> presets{{{DaDatePreset::day, u"Day"_s},
                                                                    {DaDatePreset::week, u"Week"_s},
                                                                    {DaDatePreset::month, u"Month"_s},
                                                                    {DaDatePreset::year, u"Year"_s},
                                                                    {DaDatePreset::all, u"All"_s},
                                                                    {DaDatePreset::custom, u"Custom"_s}}};
    for (const auto &[preset, label] : presets) {
        auto *chip = new QPushButton(platform::mnemonicSafe(label));
        chip->setCursor(Qt::PointingHandCursor);
        // Twice its radius high, so that the corners are drawn round.
        chip->setFixedHeight(32);
        // This also sets the recorded look to 0, which showPreset needs as its starting point.
        styleChip(chip, 0);
        // The place in m_chips is the value of the enum, not the position in the list above.
        // showPreset relies on this when it compares an index with the preset, so a new preset
        // needs room in m_chips too.
        m_chips[size_t(preset)] = chip;
        header->addWidget(chip);
        // The preset is copied into the handler, since the loop's own variable is gone when the
        // click comes.
        connect(chip, &QPushButton::clicked, this, [this, p = preset] {
            // A click does not mark the chip. The look changes when the controller's preset does,
            // so cancelling the custom dates leaves the earlier chip selected.
            if (p == DaDatePreset::custom)
                chooseCustomRange();
            else
                m_ctrl->applyPreset(p);
        });
    }
    column->addLayout(header);
}

// Fades the chips whose look differs from what the preset asks for. Going from Day to Week runs
// Day from 1 to 0 and Week from 0 to 1, and the other four are skipped.
void DashboardAnalyticsScreenDesktop::showPreset(DaDatePreset preset)
{
    for (size_t i = 0; i < m_chips.size(); ++i) {
        QPushButton *chip = m_chips[i];
        const qreal target = i == size_t(preset) ? 1.0 : 0.0;
        const qreal from = chip->property("selectedLook").toReal();
        // An exact comparison works here, because a finished fade ends on its end value, exactly 0
        // or 1.
        if (from == target)
            continue;
        // The chip owns the animation, so it cannot outlive the button it paints; otherwise it
        // deletes itself when it stops.
        auto *fade = new QVariantAnimation(chip);
        fade->setDuration(150);
        fade->setStartValue(from);
        fade->setEndValue(target);
        connect(fade, &QVariantAnimation::valueChanged, chip, [chip](const QVariant &v) { styleChip(chip, v.toReal()); });
        platform::Clock::startAnimation(fade, QAbstractAnimation::DeleteWhenStopped);
    }
}

// Asks for the two dates one after the other and applies them together, so a cancelled second
// dialog leaves the period as it was.
void DashboardAnalyticsScreenDesktop::chooseCustomRange()
{
    const QPointer<DashboardAnalyticsScreenDesktop> self(this);
    // The lambda captures nothing on purpose of lifetime: it is a temporary that is gone after
    // this statement, while the coroutine goes on after its first suspension. The page comes in as
    // a parameter, which is copied into the coroutine's frame.
    [](QPointer<DashboardAnalyticsScreenDesktop> page) -> QCoro::Task<void> {
        // Taken before the first wait, while the page is known to exist. The controller is tracked
        // apart from the page because the locator owns it.
        const QPointer<DashboardAnalyticsController> ctrl(page->m_ctrl);
        const QDate today = platform::Clock::currentDateTime().date();
        const QDate first(2015, 1, 1);
        QWidget *anchor = page;
        auto askStart = analyticsPickDate(anchor, first, today, today, u"Select Start Date"_s);
        const std::optional<QDate> start = co_await askStart;
        // The page may have been closed while the dialog was open, so it is checked after each
        // wait and before it is used again.
        if (!start || !page)
            co_return;
        anchor = page;
        // The chosen start is passed as the earliest date of the second dialog, which sets the
        // range from it up to today.
        auto askEnd = analyticsPickDate(anchor, *start, today, today, u"Select End Date"_s);
        const std::optional<QDate> end = co_await askEnd;
        if (!end || !page)
            co_return;
        if (!ctrl)
            co_return;
        auto applying = ctrl->applyCustomRange(*start, *end);
        co_await applying;
    }(self);
}

void DashboardAnalyticsScreenDesktop::rebuildTotals()
{
    // The order of the tests matters. Loading comes first and hides older figures; a failure comes
    // next, so totals left from an earlier load are not shown as if they belonged to the new
    // period. Without a failure but also without a model, the error text appears too.
    QWidget *next = nullptr;
    if (m_ctrl->isLoading())
        next = analyticsShimmer();
    else if (m_ctrl->analyticsFailure() || !m_ctrl->analytics())
        next = analyticsCentred(analyticsLabel(u"Failed to load analytics. Please try again."_s, 14, kAnalyticsGrey), u"error"_s);
    else
        next = analyticsTotals(*m_ctrl->analytics());
    analyticsReplace(m_totalsHost, m_totals, next);
}

// Builds the lasting frame of the leaderboard: the titles, the search field, the ranking box and
// the footer. Later only the child of m_boardHost is exchanged, so the search field keeps its text
// and focus while results reload.
void DashboardAnalyticsScreenDesktop::buildLeaderboard(QVBoxLayout *column)
{
    auto *heading = new QHBoxLayout;
    heading->addWidget(app_icon::view(u"trending_up"_s, 18, kAnalyticsBlue));
    heading->addWidget(analyticsLabel(u"Leaderboard & Rankings"_s, 18, QColor(0x11, 0x18, 0x27), QFont::Bold));
    heading->addStretch();
    column->addLayout(heading);

    QFrame *card = analyticsCard();
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(16, 16, 16, 16);
    top->setSpacing(12);
    auto *titles = new QVBoxLayout;
    titles->addWidget(analyticsLabel(u"Action Leaderboard"_s, 15, QColor(0x11, 0x18, 0x27), QFont::DemiBold));
    titles->addWidget(analyticsLabel(u"Ranking users by activity volume"_s, 12, kAnalyticsGrey));
    top->addLayout(titles);
    top->addStretch();
    m_search = new QLineEdit;
    m_search->setFixedSize(220, 36);
    m_search->setPlaceholderText(u"Search Business, Creator..."_s);
    m_search->addAction(overlay_icons::icon(overlay_icons::Glyph::Magnifier, kAnalyticsGrey, 16), QLineEdit::LeadingPosition);
    m_search->setStyleSheet(u"QLineEdit{border:1px solid #E5E7EB;border-radius:8px;padding-left:8px;background:#FFFFFF;}"_s);
    top->addWidget(m_search);
    // Drawn as the search field beside it, with the kit's chevron.
    m_rank = new DtChevronComboBox;
    m_rank->setPlaceholderText(u"Rank By Action"_s);
    m_rank->setFixedHeight(36);
    m_rank->setMinimumWidth(170);
    m_rank->setStyleSheet(u"QComboBox{border:1px solid #E5E7EB;border-radius:8px;padding:0 10px;background:#FFFFFF;color:#111827;}"
                          "QComboBox:focus{border-color:#2196F3;}"_s
                          + DtChevronComboBox::arrowPlaceStyle());
    // The label is what the user reads, and the key travels as item data. Lookups and requests go
    // by the key, so a label can change freely.
    for (const auto &key : DashboardAnalyticsController::sortKeys())
        m_rank->addItem(QString::fromUtf16(key.label), QString::fromUtf16(key.key));
    m_rank->setCurrentIndex(m_rank->findData(m_ctrl->sortBy()));
    top->addWidget(m_rank);
    cardColumn->addLayout(top);

    // textEdited reports typing but not text set by the program, so filling the field from code
    // would not start a search.
    connect(m_search, &QLineEdit::textEdited, this, [this] { m_debounce->start(); });
    // Enter sends at once. The timer is stopped first, or the same text would be sent again when
    // the delay ran out.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        m_debounce->stop();
        sendSearch();
    });
    // activated fires for a pick by the user and not for setCurrentIndex(), so the sortBy watch
    // above cannot send the key back to the controller.
    connect(m_rank, &QComboBox::activated, this, [this](int index) {
        const QString key = m_rank->itemData(index).toString();
        // The task is not awaited. A QCoro coroutine starts when it is called and goes on after
        // its task object is dropped, and the outcome reaches the page through the watches. The
        // paging and search calls do the same.
        [[maybe_unused]] auto sorting = m_ctrl->setSortBy(key);
    });

    m_boardHost = new QWidget;
    auto *boardLayout = new QVBoxLayout(m_boardHost);
    boardLayout->setContentsMargins(0, 0, 0, 0);
    cardColumn->addWidget(m_boardHost);

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(16, 12, 16, 12);
    m_footer = new QLabel;
    // Rich text is needed for the coloured spans of updateFooter, which puts nothing but numbers
    // into them.
    m_footer->setTextFormat(Qt::RichText);
    footer->addWidget(m_footer);
    footer->addStretch();
    m_previous = new QPushButton;
    m_next = new QPushButton;
    m_previous->setObjectName(u"previousPage"_s);
    m_next->setObjectName(u"nextPage"_s);
    for (QPushButton *chevron : {m_previous, m_next}) {
        chevron->setFixedSize(32, 32);
        chevron->setCursor(Qt::PointingHandCursor);
        app_icon::setIcon(chevron, chevron == m_previous ? u"arrow_left"_s : u"arrow_right_small"_s, 18,
                          kAnalyticsSlate);
    }
    m_pageText = analyticsLabel({}, 13, kAnalyticsSlate);
    // Room on both sides, so the page count never runs into a chevron.
    m_pageText->setContentsMargins(8, 0, 8, 0);
    footer->addWidget(m_previous);
    footer->addWidget(m_pageText);
    footer->addWidget(m_next);
    // The page is read at the time of the click, so the step counts from the current one.
    // updateFooter disables this button on page 1, which keeps page 0 from being asked for.
    connect(m_previous, &QPushButton::clicked, this, [this] {
        [[maybe_unused]] auto paging = m_ctrl->goToLeaderboardPage(m_ctrl->leaderboardPage() - 1);
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        [[maybe_unused]] auto paging = m_ctrl->goToLeaderboardPage(m_ctrl->leaderboardPage() + 1);
    });
    cardColumn->addLayout(footer);
    column->addWidget(card);
}

// Reached from the timer and from Enter. Spaces at the ends are cut, and an emptied field is
// passed on as empty text.
void DashboardAnalyticsScreenDesktop::sendSearch()
{
    const QString text = m_search->text().trimmed();
    [[maybe_unused]] auto searching = m_ctrl->setSearch(text);
}

// Chooses one of four states, with loading first, then failure, then no rows, then the table. "No
// data found" therefore appears only for a finished load without a failure.
void DashboardAnalyticsScreenDesktop::rebuildLeaderboard()
{
    QWidget *next = nullptr;
    if (m_ctrl->isLeaderboardLoading()) {
        auto *spinner = new LoadingSpinner;
        // m_board is still the old widget at this point, because the swap comes at the end. Its
        // height replaces the 160 set by analyticsCentred: over a board 450 high the spinner's box
        // is at least 450. On the first build there is no board and the 160 stays.
        next = analyticsCentred(spinner, u"loading"_s);
        // The spinner keeps the height of the rows it stands in for, so a
        // search or a page change leaves the page where it is scrolled.
        if (m_board)
            next->setMinimumHeight(m_board->height());
    } else if (m_ctrl->leaderboardFailure()) {
        // The retry holds a guarded pointer, so a click after the controller is gone does nothing.
        // fetchLeaderboard() is called with its default, which does not ask for a reset to page 1.
        const QPointer<DashboardAnalyticsController> ctrl(m_ctrl);
        auto *panel = new DtSectionFailure(u"the leaderboard"_s, [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto loading = ctrl->fetchLeaderboard();
        });
        panel->setReason(*m_ctrl->leaderboardFailure());
        // The panel brings its own layout, so it is not wrapped by analyticsCentred and needs its
        // state name set here.
        panel->setObjectName(u"failed"_s);
        next = panel;
    } else if (m_ctrl->leaderboard.isEmpty()) {
        next = analyticsCentred(analyticsLabel(u"No data found"_s, 14, kAnalyticsGrey), u"empty"_s);
    } else {
        next = analyticsLeaderboardTable(m_ctrl->leaderboard.values(), m_ctrl->leaderboardPage());
    }
    analyticsReplace(m_boardHost, m_board, next);
    updateFooter();
}

// Writes both texts and sets the two chevrons from the page, the page count and the total. It has
// watches of its own and is also called after a rebuild, so it must cope with repeated calls; it
// only overwrites.
void DashboardAnalyticsScreenDesktop::updateFooter()
{
    const int page = m_ctrl->leaderboardPage();
    const qint64 pages = m_ctrl->leaderboardTotalPages();
    // The first number is the page size, not the rows on show, and the last is the total count.
    // With page 3 and a count of 57 it reads "Showing top 10 results from Page 3 of 57".
    m_footer->setText(u"<span style=\"color:#6B7280\">Showing top %1 results from Page %2 of </span>"
                      "<span style=\"color:#2196F3;font-weight:600\">%3</span>"_s
                          .arg(QString::number(m_ctrl->pageSize), QString::number(page),
                               QString::number(m_ctrl->leaderboardCount())));
    m_pageText->setText(u"Page %1 of %2"_s.arg(QString::number(page), QString::number(pages)));
    // On page 3 of 6 both buttons work. With one page, or a page count of 0, page 1 leaves both
    // disabled.
    m_previous->setEnabled(page >= 2);
    m_next->setEnabled(page < pages);
}
