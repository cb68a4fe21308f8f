#include "app/integrations/meta_ads/meta_ads_main_screen.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/table/dt_section_failure.h"

#include "app/integrations/integration_controller.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/integrations/meta_ads/meta_ads_charts.h"
#include "app/integrations/meta_ads/meta_ads_controller.h"
#include "app/integrations/meta_ads/meta_ads_format.h"
#include "app/linkedin/ui/mobile/linkedin_stat_cards.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/kpi_card.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace fmt = meta_ads_format;

namespace {

const QColor kMetaAdsBlue{0x21, 0x96, 0xF3};
const QColor kMetaAdsGreen{0x00, 0x90, 0x56};
const QColor kMetaAdsGrey{0x67, 0x74, 0x89};
const QColor kMetaAdsInk{0x1B, 0x1B, 0x1B};

MetaAdsController &metaAdsController()
{
    return platform::Locator::instance().findOrPut<MetaAdsController>(
        [] { return std::make_unique<MetaAdsController>(); }, platform::Lifetime::RouteScoped);
}

// The ad account's currency, as the integration status has it.
QString metaAdsSymbol()
{
    auto *integration = platform::Locator::instance().tryFind<IntegrationController>();
    if (!integration)
        return fmt::currencySymbol({});
    if (const auto &account = integration->metaAdsAccount(); account && account->currency)
        return fmt::currencySymbol(*account->currency);
    if (const auto &status = integration->metaAdsStatus(); status && status->currency)
        return fmt::currencySymbol(*status->currency);
    return fmt::currencySymbol({});
}

QLabel *metaAdsText(const QString &text, const QString &style, QWidget *parent = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// One line of outside text, cut with "…" where it does not fit (whole in
// its tooltip); text() keeps the whole of it.
ElidedLabel *metaAdsElidedLabel(const QString &text, const QString &style,
                                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *label = new ElidedLabel(text);
    label->setStyleSheet(style);
    label->setAlignment(align);
    return label;
}

QWidget *metaAdsCentred(QWidget *inner, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->addStretch(1);
    layout->addWidget(inner, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return box;
}

QWidget *metaAdsLoading(QWidget *parent)
{
    auto *ring = new LoadingSpinner;
    ring->setDiameter(32);
    ring->setColor(kMetaAdsBlue);
    QWidget *box = metaAdsCentred(ring, parent);
    box->setObjectName(u"metaAdsLoading"_s);
    return box;
}

QWidget *metaAdsEmpty(const QString &text, QWidget *parent)
{
    QWidget *box = metaAdsCentred(metaAdsText(text, u"color:#677489;font-size:14px;"_s), parent);
    box->setObjectName(u"metaAdsEmpty"_s);
    return box;
}

QScrollArea *metaAdsScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->setStyleSheet(u"QScrollArea{background:#F5F7FA;}"_s);
    content->setObjectName(u"metaAdsScrollContent"_s);
    content->setStyleSheet(u"#metaAdsScrollContent{background:#F5F7FA;}"_s);
    return scroll;
}

// The frame of a dashboard card: a bold title, an optional grey subtitle and
// right-hand control, then the content.
class MetaAdsChartCard : public QFrame
{
public:
    MetaAdsChartCard(const QString &title, const QString &subtitle, QWidget *control = nullptr)
    {
        setObjectName(u"metaAdsCard"_s);
        setProperty("cardTitle", title);
        setStyleSheet(u"#metaAdsCard{background:white;border-radius:12px;}"_s);
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(12);
        shadow->setOffset(0, 2);
        shadow->setColor(QColor(0, 0, 0, 20));
        setGraphicsEffect(shadow);
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(16, 14, 16, 14);
        m_column->setSpacing(8);
        auto *head = new QHBoxLayout;
        auto *titles = new QVBoxLayout;
        titles->setSpacing(2);
        titles->addWidget(metaAdsText(title, u"font-size:15px;font-weight:700;color:#1B1B1B;"_s));
        if (!subtitle.isEmpty())
            titles->addWidget(metaAdsText(subtitle, u"font-size:12px;color:#677489;"_s));
        head->addLayout(titles, 1);
        if (control)
            head->addWidget(control, 0, Qt::AlignTop);
        m_column->addLayout(head);
    }
    QVBoxLayout *content() const { return m_column; }

private:
    QVBoxLayout *m_column;
};

// A bar filled to `fill` (0 … 1) in `color` on light grey.
class MetaAdsBar : public QWidget
{
public:
    MetaAdsBar(double fill, QColor color, int height) : m_fill(fill), m_color(color)
    {
        setObjectName(u"metaAdsBar"_s);
        setProperty("fill", fill);
        setFixedHeight(height);
        setMinimumWidth(40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal radius = height() / 2.0;
        painter.setBrush(QColor(0xEE, 0xF0, 0xF3));
        painter.drawRoundedRect(rect(), radius, radius);
        if (m_fill > 0) {
            painter.setBrush(m_color);
            painter.drawRoundedRect(QRectF(0, 0, width() * m_fill, height()), radius, radius);
        }
    }

private:
    double m_fill;
    QColor m_color;
};

// A small rounded tag in `color` on its 10 % tint (and a 30 % border when
// `bordered`).
QLabel *metaAdsTag(const QString &text, QColor color, bool bordered)
{
    auto *tag = metaAdsText(text, u"background:%1;color:%2;border-radius:9px;padding:2px 8px;font-size:11px;"
                                  "font-weight:600;%3"_s
                                      .arg(widget_style::withOpacity(color, 0.1).name(QColor::HexArgb), color.name(),
                                           bordered ? u"border:1px solid %1;"_s.arg(
                                                          widget_style::withOpacity(color, 0.3).name(QColor::HexArgb))
                                                    : QString()));
    tag->setObjectName(u"metaAdsTag"_s);
    keepPillRound(tag, 9);
    return tag;
}

// A small grey label over its value in bold.
QWidget *metaAdsMetric(const QString &label, const QString &value)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(metaAdsText(label, u"font-size:11px;color:#677489;"_s));
    auto *shown = metaAdsText(value, u"font-size:14px;font-weight:700;color:#1B1B1B;"_s);
    shown->setObjectName(u"metric:"_s + label);
    column->addWidget(shown);
    return box;
}

QFrame *metaAdsPlainCard()
{
    auto *card = new QFrame;
    card->setObjectName(u"metaAdsListCard"_s);
    card->setStyleSheet(u"#metaAdsListCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    return card;
}

QString metaAdsLeadField(const QJsonValue &entry, const QString &key)
{
    const QJsonValue value = entry.toObject().value(key);
    if (value.isUndefined() || value.isNull())
        return u"—"_s;
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    return u"—"_s;
}

} // namespace

// --- dashboard --------------------------------------------------------------------------------

namespace {

QWidget *metaAdsKpiGrid(const MetaAdsAnalyticsModel &record, const QString &symbol)
{
    const MetaAdsKpiModel &k = record.kpis;
    struct Kpi
    {
        QString label, value;
        std::optional<QString> subtitle;
    };
    const QList<Kpi> kpis{
        {u"Total Spend"_s, fmt::money(k.spend, 0, symbol), {}},
        {u"Total Leads"_s, QString::number(k.leads), {}},
        {u"Cost per Lead"_s, fmt::money(k.cpl, 0, symbol), {}},
        {u"Active Campaigns"_s, QString::number(record.activeCampaigns),
         u"of "_s + QString::number(record.totalCampaigns) + u" total"_s},
        {u"Frequency"_s, QString::number(k.frequency, 'f', 2), u"per person"_s},
        {u"Impressions"_s, fmt::count(k.impressions), {}},
        {u"Reach"_s, fmt::count(k.reach), {}},
        {u"Link Clicks"_s, fmt::count(k.clicks), {}},
        {u"CTR (Link)"_s, fmt::percent(k.ctr), {}},
        {u"Lead CVR"_s, fmt::leadConversionRate(k), u"impressions → lead"_s},
    };
    auto *grid = new QWidget;
    grid->setObjectName(u"metaAdsKpiGrid"_s);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (qsizetype i = 0; i < kpis.size(); ++i) {
        auto *card = new CommonKpiCard(kpis[i].label, kpis[i].value, kpis[i].subtitle, kMetaAdsBlue);
        card->setObjectName(u"kpi:"_s + kpis[i].label);
        card->setProperty("kpiValue", kpis[i].value);
        layout->addWidget(card, int(i / 2), int(i % 2));
    }
    return grid;
}

QWidget *metaAdsDoughnut(const MetaAdsAnalyticsModel &record)
{
    QList<LinkedinCircularGraphCommonWidget::Entry> items;
    qint64 total = 0;
    for (const MetaAdsPlatformModel &platform : record.platformBreakdown) {
        items.append({platform.platform, platform.leads});
        total += platform.leads;
    }
    QMap<QString, LinkedinCircularGraphCommonWidget::Config> looks;
    for (const auto &[key, look] : fmt::doughnutLooks())
        looks.insert(key, {look.color, look.label});
    auto *card = new LinkedinCircularGraphCommonWidget(u"Leads By Platform"_s, items, fmt::count(total),
                                                       [](qint64 value) { return fmt::count(value); }, looks);
    card->setObjectName(u"leadsByPlatformCard"_s);
    // The shared doughnut names a score in its centre; here it holds leads.
    for (QLabel *caption : card->findChildren<QLabel *>()) {
        if (caption->text() == u"Average Score")
            caption->setText(u"Leads"_s);
    }
    return card;
}

QWidget *metaAdsSpendVsLeads(const MetaAdsAnalyticsModel &record, const QString &symbol)
{
    QStringList labels;
    meta_ads_charts::Series spend{u"Spend (%1K)"_s.arg(symbol.trimmed()), kMetaAdsBlue, {}};
    meta_ads_charts::Series leads{u"Leads"_s, kMetaAdsGreen, {}};
    for (const MetaAdsCampaignModel &campaign : record.campaigns) {
        labels << fmt::campaignLabel(campaign.name);
        spend.values << campaign.spend / 1000.0;
        leads.values << double(campaign.leads);
    }
    auto *card = new MetaAdsChartCard(u"Spend vs Leads by Campaign"_s,
                                      u"Spend in %1K / lead count"_s.arg(symbol.trimmed()));
    card->content()->addWidget(meta_ads_charts::groupedColumns(labels, {spend, leads}));
    card->setProperty("categoryLabels", labels);
    return card;
}

QWidget *metaAdsFunnel(const MetaAdsKpiModel &kpis)
{
    auto *card = new MetaAdsChartCard(u"Conversion Funnel"_s, u"Impressions → Leads"_s);
    const QList<fmt::FunnelStage> stages = fmt::funnelStages(kpis);
    for (qsizetype i = 0; i < stages.size(); ++i) {
        const fmt::FunnelStage &stage = stages[i];
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        auto *label = metaAdsText(stage.label, u"font-size:13px;color:#1B1B1B;"_s);
        label->setFixedWidth(84);
        row->addWidget(label);
        row->addWidget(new MetaAdsBar(stage.fill, stage.color, 14), 1);
        auto *value = metaAdsText(fmt::funnel(stage.value), u"font-size:13px;font-weight:700;color:#1B1B1B;"_s);
        value->setObjectName(u"funnel:"_s + stage.label);
        value->setMinimumWidth(56);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(value);
        card->content()->addLayout(row);
        if (i + 1 < stages.size()) {
            auto *step = metaAdsText(fmt::stepRate(stage.value, stages[i + 1].value) + u" conversion"_s,
                                     u"font-size:11px;color:#677489;"_s);
            step->setObjectName(u"funnelStep"_s);
            QWidget *stepRow = icon_text::row(u"arrow_narrow_down"_s, 12, QColor(0x67, 0x74, 0x89), step, 3);
            stepRow->setContentsMargins(24, 0, 0, 0);
            card->content()->addWidget(stepRow, 0, Qt::AlignLeft);
        }
    }
    return card;
}

QWidget *metaAdsCplTrend(const MetaAdsAnalyticsModel &record, const QString &symbol)
{
    const QList<MetaAdsDayModel> days = fmt::cplDays(record.dailySeries);
    if (days.isEmpty())
        return nullptr;
    QStringList labels;
    meta_ads_charts::Series cpl{u"CPL (%1)"_s.arg(symbol.trimmed()), QColor(0xE6, 0x51, 0x00), {}};
    for (const MetaAdsDayModel &day : days) {
        labels << fmt::dayLabel(day.date);
        cpl.values << *day.cpl;
    }
    auto *card = new MetaAdsChartCard(u"CPL Trend"_s, u"All Time average cost per lead"_s);
    card->content()->addWidget(meta_ads_charts::scatterTrend(labels, cpl, symbol));
    return card;
}

QWidget *metaAdsDailySpend(const MetaAdsAnalyticsModel &record, const QString &symbol)
{
    const QList<MetaAdsDayModel> days = fmt::sortedDays(record.dailySeries);
    if (days.isEmpty())
        return nullptr;
    QStringList labels;
    meta_ads_charts::Series spend{u"Daily Spend (%1)"_s.arg(symbol.trimmed()), QColor(0x4A, 0x90, 0xD9), {}};
    for (const MetaAdsDayModel &day : days) {
        labels << fmt::dayLabel(day.date);
        spend.values << day.spend;
    }
    auto *card = new MetaAdsChartCard(u"Daily Spend"_s, u"All Time"_s);
    card->content()->addWidget(meta_ads_charts::areaTrend(labels, spend, symbol));
    return card;
}

QWidget *metaAdsTopCampaigns(const MetaAdsAnalyticsModel &record, const QString &symbol)
{
    auto *card = new MetaAdsChartCard(u"Top Campaigns"_s, {});
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    const QStringList heads{u"Campaign"_s, u"Leads"_s, u"CPL"_s, u"CTR"_s, u"Spend"_s, u"Status"_s};
    for (int c = 0; c < heads.size(); ++c) {
        grid->setColumnStretch(c, c == 0 ? 3 : 1);
        grid->addWidget(metaAdsText(heads[c], u"font-size:12px;font-weight:600;color:#677489;"_s), 0, c,
                        c == 0 ? Qt::AlignLeft : Qt::AlignCenter);
    }
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E2E8F0;"_s);
    grid->addWidget(divider, 1, 0, 1, int(heads.size()));
    int row = 2;
    for (const MetaAdsCampaignModel &campaign : record.campaigns) {
        const QString nameStyle = u"font-size:13px;font-weight:600;color:%1;"_s.arg(
            campaign.leads >= 1 ? kMetaAdsBlue.name() : kMetaAdsInk.name());
        auto *name = metaAdsElidedLabel(campaign.name, nameStyle);
        name->setObjectName(u"topCampaignName"_s);
        grid->addWidget(name, row, 0);
        const QString cell = u"font-size:13px;color:#1B1B1B;"_s;
        grid->addWidget(metaAdsText(QString::number(campaign.leads), cell), row, 1, Qt::AlignCenter);
        grid->addWidget(metaAdsText(campaign.cpl ? fmt::money(*campaign.cpl, 0, symbol) : u"—"_s, cell), row, 2,
                        Qt::AlignCenter);
        grid->addWidget(metaAdsText(fmt::percent(campaign.ctr), u"font-size:13px;color:#2196F3;"_s), row, 3,
                        Qt::AlignCenter);
        grid->addWidget(metaAdsText(fmt::money(campaign.spend, 0, symbol), cell), row, 4, Qt::AlignCenter);
        grid->addWidget(metaAdsTag(campaign.status.isEmpty() ? u"—"_s : campaign.status,
                                   campaign.isActive() ? kMetaAdsGreen : kMetaAdsGrey, false),
                        row, 5, Qt::AlignCenter);
        ++row;
    }
    card->content()->addLayout(grid);
    return card;
}

QWidget *metaAdsRecentLeads(const MetaAdsAnalyticsModel &record)
{
    auto *card = new MetaAdsChartCard(u"Recent Leads"_s, {});
    if (record.recentLeads.isEmpty()) {
        auto *none = metaAdsText(u"No recent leads"_s, u"font-size:13px;color:#677489;"_s);
        none->setAlignment(Qt::AlignCenter);
        card->content()->addWidget(none);
        return card;
    }
    auto *grid = new QGridLayout;
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    const QString head = u"font-size:12px;font-weight:600;color:#677489;"_s;
    grid->addWidget(metaAdsText(u"Name"_s, head), 0, 0);
    grid->addWidget(metaAdsText(u"Form"_s, head), 0, 1);
    grid->addWidget(metaAdsText(u"Time"_s, head), 0, 2, Qt::AlignRight);
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E2E8F0;"_s);
    grid->addWidget(divider, 1, 0, 1, 3);
    int row = 2;
    const QString cell = u"font-size:13px;color:#1B1B1B;"_s;
    for (const QJsonValue &lead : record.recentLeads) {
        auto *name = metaAdsElidedLabel(metaAdsLeadField(lead, u"name"_s), cell);
        name->setObjectName(u"recentLeadName"_s);
        grid->addWidget(name, row, 0);
        grid->addWidget(metaAdsElidedLabel(metaAdsLeadField(lead, u"form_name"_s), cell), row, 1);
        grid->addWidget(metaAdsElidedLabel(metaAdsLeadField(lead, u"created_time"_s), cell,
                                               Qt::AlignRight | Qt::AlignVCenter),
                        row, 2);
        ++row;
    }
    card->content()->addLayout(grid);
    return card;
}

} // namespace

MetaAdsTabView::MetaAdsTabView(const QString &name, QWidget *parent) : QWidget(parent), m_ctrl(metaAdsController())
{
    setObjectName(name);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_ctrl.isLoading.watch(this, [this] { rebuild(); });
    m_ctrl.analytics.watch(this, [this] { rebuild(); });
    m_ctrl.analyticsFailure.watch(this, [this] { rebuild(); });
    IntegrationController &integration = IntegrationController::findOrPut();
    const auto followSymbol = [this] {
        if (metaAdsSymbol() != m_symbol)
            rebuild();
    };
    integration.metaAdsAccount.watch(this, followSymbol);
    integration.metaAdsStatus.watch(this, followSymbol);
}

void MetaAdsTabView::rebuild()
{
    m_symbol = metaAdsSymbol();
    QWidget *next = nullptr;
    if (!m_ctrl.isLoading() && m_ctrl.analyticsFailure()) {
        // Every tab tells the failed load in its own place, not as no data.
        const QPointer<MetaAdsController> ctrl(&m_ctrl);
        auto *failure = new DtSectionFailure(u"Meta Ads analytics"_s, [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto loading = ctrl->fetchAnalytics();
        });
        failure->setReason(*m_ctrl.analyticsFailure());
        next = failure;
    } else {
        next = buildBody();
    }
    // Scrolled figures drawn again go into the scroll area on show, which
    // keeps the reader's place.
    auto *shown = qobject_cast<QScrollArea *>(m_body);
    auto *fresh = qobject_cast<QScrollArea *>(next);
    if (shown && fresh) {
        const ScrollHold hold(shown->viewport());
        shown->setWidget(fresh->takeWidget());
        delete fresh;
        return;
    }
    delete m_body;
    m_body = next;
    m_column->addWidget(m_body);
}

MetaAdsAnalyticsTab::MetaAdsAnalyticsTab(QWidget *parent) : MetaAdsTabView(u"MetaAdsAnalyticsTab"_s, parent)
{
    rebuild();
}

QWidget *MetaAdsAnalyticsTab::buildBody()
{
    m_leadsCard = nullptr;
    if (m_ctrl.isLoading())
        return metaAdsLoading(this);
    if (!m_ctrl.analytics())
        return metaAdsEmpty(u"No data available"_s, this);
    const MetaAdsAnalyticsModel &record = *m_ctrl.analytics();
    const QString symbol = metaAdsSymbol();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(14);
    column->addWidget(metaAdsKpiGrid(record, symbol));
    m_leadsCard = new QWidget;
    m_leadsCard->setObjectName(u"leadsOverTimeSlot"_s);
    new QVBoxLayout(m_leadsCard);
    m_leadsCard->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_leadsCard);
    column->addWidget(metaAdsDoughnut(record));
    if (!record.campaigns.isEmpty())
        column->addWidget(metaAdsSpendVsLeads(record, symbol));
    column->addWidget(metaAdsFunnel(record.kpis));
    if (QWidget *cpl = metaAdsCplTrend(record, symbol))
        column->addWidget(cpl);
    if (QWidget *daily = metaAdsDailySpend(record, symbol))
        column->addWidget(daily);
    if (!record.campaigns.isEmpty())
        column->addWidget(metaAdsTopCampaigns(record, symbol));
    column->addWidget(metaAdsRecentLeads(record));
    column->addStretch(1);
    QWidget *body = metaAdsScroll(content, this);
    rebuildLeadsOverTime();
    return body;
}

void MetaAdsAnalyticsTab::rebuildLeadsOverTime()
{
    if (!m_leadsCard || !m_ctrl.analytics())
        return;
    auto *slot = static_cast<QVBoxLayout *>(m_leadsCard->layout());
    while (QLayoutItem *item = slot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<fmt::SeriesPoint> points = fmt::leadsOverTime(m_ctrl.analytics()->dailySeries, m_monthly);
    QStringList labels;
    meta_ads_charts::Series leads{u"Leads"_s, QColor(0x4A, 0x90, 0xD9), {}};
    meta_ads_charts::Series clicks{u"Clicks"_s, QColor(0x9B, 0x59, 0xB6), {}};
    for (const fmt::SeriesPoint &point : points) {
        labels << fmt::dayLabel(point.date, m_monthly);
        leads.values << double(point.leads);
        clicks.values << double(point.clicks);
    }
    auto *toggle = new QWidget;
    auto *chips = new QHBoxLayout(toggle);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(6);
    for (const bool monthly : {false, true}) {
        auto *chip = new QPushButton(monthly ? u"Monthly"_s : u"Daily"_s);
        chip->setObjectName(monthly ? u"monthlyChip"_s : u"dailyChip"_s);
        chip->setCursor(Qt::PointingHandCursor);
        const bool selected = monthly == m_monthly;
        chip->setStyleSheet(selected ? u"QPushButton{background:#2196F3;color:white;border:none;border-radius:12px;"
                                       "padding:4px 12px;font-size:12px;}"_s
                                     : u"QPushButton{background:#EEF0F3;color:#1B1B1B;border:none;border-radius:12px;"
                                       "padding:4px 12px;font-size:12px;}"_s);
        keepPillRound(chip, 12);
        connect(chip, &QPushButton::clicked, this, [this, monthly] {
            if (m_monthly == monthly)
                return;
            m_monthly = monthly;
            // The chip that was clicked goes with the card: rebuild once the click is over.
            QMetaObject::invokeMethod(this, [this] { rebuildLeadsOverTime(); }, Qt::QueuedConnection);
        });
        chips->addWidget(chip);
    }
    auto *card = new MetaAdsChartCard(u"Leads Over Time"_s, {}, toggle);
    card->setProperty("pointLabels", labels);
    card->content()->addWidget(meta_ads_charts::lineChart(labels, {leads, clicks}));
    slot->addWidget(card);
    card->show();
}

// --- campaigns and platforms ------------------------------------------------------------------

namespace {

QWidget *metaAdsCampaignCard(const MetaAdsCampaignModel &campaign, const QString &symbol)
{
    QFrame *card = metaAdsPlainCard();
    card->setProperty("campaignName", campaign.name);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    head->addWidget(metaAdsElidedLabel(campaign.name, u"font-size:14px;font-weight:700;color:#1B1B1B;"_s), 1);
    QLabel *badge = metaAdsTag(campaign.status.isEmpty() ? u"Inactive"_s : campaign.status,
                               campaign.isActive() ? kMetaAdsGreen : kMetaAdsGrey, true);
    badge->setObjectName(u"statusBadge"_s);
    head->addWidget(badge);
    column->addLayout(head);
    auto line = [column](std::initializer_list<std::pair<QString, QString>> metrics) {
        auto *row = new QHBoxLayout;
        for (const auto &[label, value] : metrics)
            row->addWidget(metaAdsMetric(label, value), 1);
        column->addLayout(row);
    };
    line({{u"Spend"_s, fmt::money(campaign.spend, 2, symbol)},
          {u"Impressions"_s, fmt::cardCount(campaign.impressions)},
          {u"Clicks"_s, fmt::cardCount(campaign.clicks)}});
    line({{u"CTR"_s, QString::number(campaign.ctr, 'f', 2) + u'%'},
          {u"Leads"_s, QString::number(campaign.leads)},
          {u"CPL"_s, campaign.cpl ? fmt::money(*campaign.cpl, 2, symbol) : u"—"_s}});
    return card;
}

QWidget *metaAdsPlatformCard(const MetaAdsPlatformModel &platform, double totalSpend, const QString &symbol)
{
    const QColor colour = fmt::platformCardColor(platform.platform);
    QFrame *card = metaAdsPlainCard();
    card->setProperty("platformName", platform.displayName());
    card->setProperty("platformColor", colour);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    auto *head = new QHBoxLayout;
    auto *dot = new QLabel;
    dot->setFixedSize(10, 10);
    dot->setStyleSheet(u"background:%1;border-radius:5px;"_s.arg(colour.name()));
    head->addWidget(dot);
    head->addWidget(metaAdsText(platform.displayName(), u"font-size:14px;font-weight:700;color:#1B1B1B;"_s), 1);
    auto *spend = metaAdsText(fmt::money(platform.spend, 2, symbol),
                              u"font-size:14px;font-weight:700;color:%1;"_s.arg(colour.name()));
    spend->setObjectName(u"platformSpend"_s);
    head->addWidget(spend);
    column->addLayout(head);
    column->addWidget(new MetaAdsBar(fmt::spendShare(platform.spend, totalSpend), colour, 6));
    auto *row = new QHBoxLayout;
    row->addWidget(metaAdsMetric(u"Impressions"_s, fmt::cardCount(platform.impressions)), 1);
    row->addWidget(metaAdsMetric(u"Clicks"_s, fmt::cardCount(platform.clicks)), 1);
    row->addWidget(metaAdsMetric(u"Leads"_s, QString::number(platform.leads)), 1);
    column->addLayout(row);
    return card;
}

// A scrolling list of cards with a small gap between them.
QWidget *metaAdsCardList(const QList<QWidget *> &cards, QWidget *parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    for (QWidget *card : cards)
        column->addWidget(card);
    column->addStretch(1);
    return metaAdsScroll(content, parent);
}

} // namespace

MetaAdsCampaignsTab::MetaAdsCampaignsTab(QWidget *parent) : MetaAdsTabView(u"MetaAdsCampaignsTab"_s, parent)
{
    rebuild();
}

QWidget *MetaAdsCampaignsTab::buildBody()
{
    if (m_ctrl.isLoading())
        return metaAdsLoading(this);
    const QList<MetaAdsCampaignModel> campaigns = m_ctrl.analytics() ? m_ctrl.analytics()->campaigns
                                                                     : QList<MetaAdsCampaignModel>();
    if (campaigns.isEmpty())
        return metaAdsEmpty(u"No campaigns found"_s, this);
    const QString symbol = metaAdsSymbol();
    QList<QWidget *> cards;
    for (const MetaAdsCampaignModel &campaign : campaigns)
        cards << metaAdsCampaignCard(campaign, symbol);
    return metaAdsCardList(cards, this);
}

MetaAdsPlatformsTab::MetaAdsPlatformsTab(QWidget *parent) : MetaAdsTabView(u"MetaAdsPlatformsTab"_s, parent)
{
    rebuild();
}

QWidget *MetaAdsPlatformsTab::buildBody()
{
    if (m_ctrl.isLoading())
        return metaAdsLoading(this);
    const QList<MetaAdsPlatformModel> platforms = m_ctrl.analytics() ? m_ctrl.analytics()->platformBreakdown
                                                                     : QList<MetaAdsPlatformModel>();
    if (platforms.isEmpty())
        return metaAdsEmpty(u"No platform data"_s, this);
    const QString symbol = metaAdsSymbol();
    double total = 0;
    for (const MetaAdsPlatformModel &platform : platforms)
        total += platform.spend;
    QList<QWidget *> cards;
    for (const MetaAdsPlatformModel &platform : platforms)
        cards << metaAdsPlatformCard(platform, total, symbol);
    return metaAdsCardList(cards, this);
}

// --- page -------------------------------------------------------------------------------------

MetaAdsMainScreen::MetaAdsMainScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"MetaAdsMainScreen"_s);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xFA));
    setPalette(background);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomAppBar({.title = u"Meta Ads"_s, .showBackButton = true, .centerTitle = true}, this));
    column->addWidget(new AppTabBarCommonWidget({u"  Dashboard  "_s, u"  Campaigns  "_s, u"  Platforms  "_s},
                                                [](int) {}, &m_tab, this));
    // The views follow a sideways drag or swipe as well as the tab bar.
    m_views = new SwipeTabView(this);
    m_views->setObjectName(u"metaAdsTabViews"_s);
    m_views->addView(new MetaAdsAnalyticsTab(m_views));
    m_views->addView(new MetaAdsCampaignsTab(m_views));
    m_views->addView(new MetaAdsPlatformsTab(m_views));
    m_views->bindIndex(m_tab, this);
    column->addWidget(m_views, 1);
}
