#include "app/linkedin/ui/mobile/linkedin_dashboard_screen.h"

#include "app/linkedin/linkedin_dashboard_controller.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/linkedin/ui/mobile/linkedin_stat_cards.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/date_range_picker.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"
#include "app/linkedin/ui/linkedin_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace linkedin_mobile;

namespace {

LinkedinDashboardController &dashboardScreenController()
{
    auto &locator = platform::Locator::instance();
    if (auto *found = locator.tryFind<LinkedinDashboardController>())
        return *found;
    return locator.findOrPut<LinkedinDashboardController>([] { return std::make_unique<LinkedinDashboardController>(); });
}

} // namespace

namespace {
QCoro::Task<std::optional<LinkedinDashboardController::LeadMenuChoice>> dashboardScreenMenu(QPointer<QWidget> page)
{
    if (!page)
        co_return std::nullopt;
    auto showing = LinkedinLeadMenuBottomSheet::show(page);
    const std::optional<LinkedinLeadMenuAction> action = co_await showing;
    if (!action)
        co_return std::nullopt;
    co_return *action == LinkedinLeadMenuAction::viewDetails ? LinkedinDashboardController::LeadMenuChoice::viewDetails
                                                              : LinkedinDashboardController::LeadMenuChoice::deleteLead;
}
} // namespace

LinkedinDashboardScreen::LinkedinDashboardScreen(QWidget *parent) : QWidget(parent), m_ctrl(&dashboardScreenController())
{
    m_ctrl->showLeadMenu = [page = QPointer<QWidget>(this)] { return dashboardScreenMenu(page); };
    setObjectName(u"linkedinDashboardScreen"_s);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = u"Dashboard"_s;
    bar.showBackButton = true;
    m_column->addWidget(new CustomAppBar(bar, this));
    // The progress indicator and the scrolled column are made once; a load
    // shows the one, a record the other.
    m_progress = progress(this);
    m_column->addWidget(m_progress, 1);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"dashboardScroll"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *host = new QWidget(m_scroll);
    host->setObjectName(u"dashboardHost"_s);
    host->setStyleSheet(u"QWidget#dashboardHost{background:#F8FAFC;}"_s);
    m_host = new QVBoxLayout(host);
    m_host->setContentsMargins(16, 16, 16, 16);
    m_host->setSpacing(14);
    m_scroll->setWidget(host);
    m_host->addWidget(pickers(host));
    m_host->addStretch();
    m_column->addWidget(m_scroll, 1);
    m_ctrl->stats.watch(this, [this] {
        ++m_statsSeen;
        rebuild();
    });
    m_ctrl->statsLoading.watch(this, [this] { rebuild(); });
    rebuild();
}

QString LinkedinDashboardScreen::agentBoxText() const
{
    const LinkedinAgent agent = m_ctrl->selectedAgent();
    return agent && !agent->agentName.isEmpty() ? agent->agentName : u"All Agents"_s;
}

QString LinkedinDashboardScreen::dateBoxText() const
{
    return m_ctrl->selectedDateRange();
}

QWidget *LinkedinDashboardScreen::pickers(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    const auto box = [&](const QString &caption, const QString &value, const QString &name, auto onTap) {
        auto *column = new QVBoxLayout;
        column->setSpacing(4);
        column->addWidget(text(caption, u"font-size:12px;color:#677489;"_s, row));
        auto *button = new QPushButton(row);
        button->setObjectName(name);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(u"QPushButton{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:8px;padding:8px 10px;text-align:left;}"_s);
        auto *inner = new QHBoxLayout(button);
        inner->setContentsMargins(10, 0, 10, 0);
        auto *label = elidedText(value, u"font-size:13px;color:#1B1B1B;border:none;background:transparent;"_s, button);
        label->setObjectName(name + u"Text"_s);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(label, 1);
        QLabel *arrow = icon(u"arrow_down"_s, 14, QColor(0x67, 0x74, 0x89), button);
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(arrow);
        button->setMinimumHeight(38);
        connect(button, &QPushButton::clicked, this, onTap);
        column->addWidget(button);
        line->addLayout(column, 1);
    };
    box(u"Select Agent"_s, agentBoxText(), u"dashboardAgentBox"_s, [this] { [[maybe_unused]] auto p = pickAgent(); });
    box(u"Date Range"_s, dateBoxText(), u"dashboardDateBox"_s, [this] { [[maybe_unused]] auto p = pickDateRange(); });
    // Each box's text follows its own value.
    const auto follow = [](QLabel *label, const QString &value) {
        label->setText(value);
        label->setToolTip(value);
        label->setAccessibleName(value);
    };
    auto *agentText = row->findChild<QLabel *>(u"dashboardAgentBoxText"_s);
    auto *dateText = row->findChild<QLabel *>(u"dashboardDateBoxText"_s);
    m_ctrl->selectedAgent.watch(agentText, [this, agentText, follow] { follow(agentText, agentBoxText()); });
    m_ctrl->selectedDateRange.watch(dateText, [this, dateText, follow] { follow(dateText, dateBoxText()); });
    return row;
}

QCoro::Task<void> LinkedinDashboardScreen::pickAgent()
{
    QPointer<LinkedinDashboardScreen> alive(this);
    QPointer<LinkedinDashboardController> ctrl(m_ctrl);
    QList<LinkedinAgent> choices{std::make_shared<const LinkedinAccountModel>(0, u"All Agents"_s)};
    const QList<LinkedinAgent> agents = m_ctrl->agents.values();
    choices.append(agents);
    CustomBottomSheet::SingleOptions<LinkedinAgent> options;
    options.heightFactor = 0.8;
    options.leadingBuilder = [](const LinkedinAgent &agent) -> QWidget * {
        CircularCommonWidget::Params params;
        params.radius = 18;
        if (agent->id == 0) {
            params.iconPath = u"assets/svg/multi_person.svg"_s;
            params.iconSize = 16;
        } else {
            params.name = agent->agentName;
            params.imageUrl = agent->agentAvatarUrl;
        }
        return new CircularCommonWidget(params);
    };
    options.onSearch = [agents](QString typed) -> QCoro::Task<QList<LinkedinAgent>> {
        QList<LinkedinAgent> found;
        for (const LinkedinAgent &agent : agents) {
            if (agent->agentName.toLower().contains(typed.toLower()))
                found.append(agent);
        }
        co_return found;
    };
    auto picking = CustomBottomSheet::showSingle<LinkedinAgent>(
        this, [](const LinkedinAgent &agent) { return agent->agentName.isEmpty() ? u"Agents"_s : agent->agentName; },
        choices, u"Select Agent"_s, options);
    const std::optional<LinkedinAgent> chosen = co_await picking;
    if (!alive || !ctrl || !chosen)
        co_return;
    ctrl->onAgentChanged((*chosen)->id == 0 ? LinkedinAgent() : *chosen);
}

QCoro::Task<void> LinkedinDashboardScreen::pickDateRange()
{
    QPointer<LinkedinDashboardScreen> alive(this);
    QPointer<LinkedinDashboardController> ctrl(m_ctrl);
    CustomBottomSheet::SingleOptions<QString> options;
    options.heightFactor = 0.5;
    auto picking = CustomBottomSheet::showSingle<QString>(
        this, [](const QString &option) { return option; }, LinkedinDashboardController::dateRangeOptions(),
        u"Date Range"_s, options);
    const std::optional<QString> option = co_await picking;
    if (!alive || !ctrl || !option)
        co_return;
    if (*option != u"Custom Range") {
        ctrl->onDateRangeSelected(*option);
        co_return;
    }
    auto ranging = DateRangePickerDialog::pick(this, QDate(2020, 1, 1), platform::Clock::currentDateTime().date(),
                                               DateRangePickerDialog::OkRule::StartAlone);
    const auto range = co_await ranging;
    if (!alive || !ctrl || !range)
        co_return;
    ctrl->onDateRangeSelected(u"Custom Range"_s, QDateTime(range->first, QTime(0, 0)),
                              QDateTime(range->second, QTime(23, 59, 59)));
}

void LinkedinDashboardScreen::rebuild()
{
    const bool loading = m_ctrl->statsLoading();
    m_progress->setVisible(loading);
    m_scroll->setVisible(!loading);
    if (loading) {
        m_state = u"loading"_s;
        return;
    }
    // The sections follow the newest record; an unchanged one keeps them,
    // and a new one is made before the old goes so the reader's place stays.
    const QString state = m_ctrl->stats() ? u"stats"_s : u"failed"_s;
    if (m_sections && state == m_state && m_shownStats == m_statsSeen)
        return;
    m_state = state;
    m_shownStats = m_statsSeen;
    QWidget *host = m_scroll->widget();
    QWidget *old = m_sections;
    m_sections = new QWidget(host);
    m_sections->setObjectName(u"dashboardSections"_s);
    auto *column = new QVBoxLayout(m_sections);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    m_host->insertWidget(1, m_sections);
    const auto retire = qScopeGuard([old, made = m_sections] { linkedinRetireReplaced(old, made); });
    host = m_sections;
    {
        if (!m_ctrl->stats()) {
            // The first load failed: say why; choosing an agent or a range loads again.
            const QString why = m_ctrl->errorText().isEmpty() ? u"Something went wrong"_s : m_ctrl->errorText();
            auto *failed = text(why, u"font-size:14px;color:#677489;"_s, host);
            failed->setObjectName(u"dashboardError"_s);
            failed->setAlignment(Qt::AlignCenter);
            failed->setWordWrap(true);
            column->addSpacing(40);
            column->addWidget(failed);
        } else {
            const LinkedinStatsModel &stats = *m_ctrl->stats();
            const ConversionModel &c = stats.conversion;

            auto *total = new LinkedinTapFrame([] {
                if (auto *router = platform::Router::instance())
                    router->toNamed(u"/linkedin-leads"_s);
            }, host);
            total->setObjectName(u"dashboardTotalCard"_s);
            total->setStyleSheet(u"QFrame#dashboardTotalCard{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:12px;}"_s);
            auto *totalRow = new QHBoxLayout(total);
            totalRow->setContentsMargins(14, 14, 14, 14);
            auto *totalTexts = new QVBoxLayout;
            totalTexts->addWidget(text(u"Total Leads"_s, u"font-size:12px;color:#677489;border:none;"_s, total));
            auto *totalValue = elidedText(QString::number(stats.totalLeads),
                                          u"font-size:26px;font-weight:700;color:#1B1B1B;border:none;"_s, total);
            totalValue->setObjectName(u"dashboardTotal"_s);
            totalTexts->addWidget(totalValue);
            totalRow->addLayout(totalTexts, 1);
            auto *badge = new QFrame(total);
            badge->setFixedSize(44, 44);
            badge->setStyleSheet(u"background:#E9F5FC;border-radius:22px;border:none;"_s);
            auto *badgeLayout = new QHBoxLayout(badge);
            badgeLayout->setContentsMargins(12, 12, 12, 12);
            badgeLayout->addWidget(icon(u"assets/svg/teams_more.svg"_s, 20, QColor(0x21, 0x96, 0xF3), badge));
            totalRow->addWidget(badge);
            column->addWidget(total);

            auto *grid = new QGridLayout;
            grid->setSpacing(10);
            CommonStatCard::Options options;
            options.showProgress = true;
            options.elevation = 1;
            options.showPercentage = true;
            options.radius = 8;
            options.contentAlignment = CommonStatCard::Alignment::spaceBetween;
            const QList<std::tuple<QString, qint64, double, QRgb>> cards{
                {u"Connected"_s, c.connected, c.connectedRate, 0xFF009056},
                {u"Replied"_s, c.replied, c.repliedRate, 0xFFE65100},
                {u"CRM Synced"_s, c.crmSynced, c.crmSyncedRate, 0xFF1E9BE1},
                {u"Meetings"_s, c.meetingBooked, c.meetingBookedRate, 0xFF800080}};
            for (int i = 0; i < cards.size(); ++i) {
                const auto &[title, count, rate, colour] = cards.at(i);
                auto *statCard = new CommonStatCard(title, QString::number(count),
                                                    linkedin_cards::rateText(rate) + u"%"_s, QColor::fromRgba(colour),
                                                    options, host);
                grid->addWidget(new LinkedinAspectBox(statCard, 1.4, host), i / 2, i % 2);
            }
            column->addLayout(grid);

            auto *growth = new QFrame(host);
            growth->setObjectName(u"growthPanel"_s);
            growth->setStyleSheet(u"QFrame#growthPanel{border-radius:12px;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,stop:0 #1E88E5,stop:1 #42A5F5);}"_s);
            auto *growthColumn = new QVBoxLayout(growth);
            growthColumn->setContentsMargins(14, 14, 14, 14);
            growthColumn->addWidget(text(u"GROWTH THIS WEEK"_s, u"color:white;font-size:12px;font-weight:600;background:transparent;"_s, growth));
            auto *growthRow = new QHBoxLayout;
            const RecentActivityModel &recent = stats.recentActivity;
            for (const auto &[value, caption] : {std::pair{recent.newLeads7d, u"NEW LEADS"_s},
                                                 std::pair{recent.connected7d, u"CONNECTIONS"_s},
                                                 std::pair{recent.replied7d, u"REPLIES"_s}}) {
                growthRow->addStretch();
                growthRow->addWidget(new GrowthCard(QString::number(value), caption, growth));
                growthRow->addStretch();
            }
            growthColumn->addLayout(growthRow);
            column->addWidget(growth);

            QPointer<LinkedinDashboardController> ctrl(m_ctrl);
            HotLeadsSection::Actions actions;
            actions.onViewAll = [ctrl] {
                if (ctrl)
                    ctrl->goToLeads();
            };
            actions.onChat = [ctrl](const LinkedinLeadModel &lead) {
                if (ctrl)
                    ctrl->onHotLeadChat(lead);
            };
            actions.onPause = [ctrl](const LinkedinLeadModel &lead) {
                if (ctrl)
                    [[maybe_unused]] auto pausing = ctrl->onHotLeadPause(lead);
            };
            actions.onMore = [ctrl](const LinkedinLeadModel &lead) {
                if (ctrl)
                    [[maybe_unused]] auto menu = ctrl->onHotLeadMore(lead);
            };
            column->addWidget(new HotLeadsSection(stats.hotLeads, actions, host));

            column->addWidget(new LinkedinPipelineCommonWidget(
                u"Pipeline Performance"_s,
                {{u"Enrolled"_s, c.totalLeads},
                 {u"Commented"_s, c.commented},
                 {u"Invited"_s, c.invited},
                 {u"Accepted"_s, c.connected},
                 {u"Follow-Ups"_s, c.messaged},
                 {u"Responded"_s, c.replied},
                 {u"Qualified"_s, 0},
                 {u"Meetings"_s, c.meetingBooked}},
                host));

            const ScoreBucketsModel &b = stats.scoreDistribution.buckets;
            column->addWidget(new LinkedinCircularGraphCommonWidget(
                u"High Score Distribution"_s,
                {{u"low"_s, b.low}, {u"medium"_s, b.medium}, {u"high"_s, b.high}, {u"hot"_s, b.hot}},
                linkedin_cards::rateText(stats.scoreDistribution.average),
                [](qint64 count) { return QString::number(count); }, std::nullopt, host));

            QList<QVariantMap> trend;
            for (const DailyLeadsTrendModel &day : stats.dailyLeadsTrend)
                trend.append({{u"date"_s, day.date}, {u"count"_s, day.count}});
            column->addWidget(new LinkedinDashboardLeadGraphCommonWidget(u"Leads added (14 days)"_s, trend, true, host));
        }
    }
}
