#include "app/linkedin/ui/linkedin_stat_screen_desktop.h"

#include "app/linkedin/linkedin_dashboard_controller.h"
#include "app/linkedin/ui/linkedin_add_lead_tab.h"
#include "app/linkedin/ui/linkedin_dashboard_tab.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/skeletons/linkedin_shimmers.h"

#include "platform/locator/locator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The header's capsule of the first five agents, "+n" for the rest.
class AccountsPill : public QPushButton
{
public:
    AccountsPill(const QList<LinkedinAgent> &agents, QWidget *parent) : QPushButton(parent)
    {
        setObjectName(u"linkedinAccountsPill"_s);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(u"QPushButton#linkedinAccountsPill{background:white;border:1px solid #E2E8F0;border-radius:24px;}"
                      "QPushButton#linkedinAccountsPill:hover{background:#F8FAFC;}"_s);
        const int size = 36, step = size - size / 3;
        const int shown = int(std::min<qsizetype>(agents.size(), 5));
        int x = 8;
        for (int i = 0; i < shown; ++i) {
            auto *avatar =
                new LinkedinMiniAvatar(agents.at(i)->agentName, agents.at(i)->agentAvatarUrl, size, true, this);
            // Every letter disc of the pill in the one accent blue.
            avatar->setPaletteSize(1);
            avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
            avatar->move(x + i * step, 6);
        }
        int width = x + (shown - 1) * step + size + 8;
        if (agents.size() > 5) {
            auto *more = linkedinPlainLabel(u"+"_s + QString::number(agents.size() - 5),
                               u"background:#DBEAFE;color:#2563EB;border-radius:18px;font-weight:600;"_s, this);
            more->setObjectName(u"more"_s);
            more->setAlignment(Qt::AlignCenter);
            more->setFixedSize(size, size);
            more->setAttribute(Qt::WA_TransparentForMouseEvents);
            more->move(width - 4, 6);
            width += size + 4;
        }
        setFixedSize(width, size + 12);
    }
};

} // namespace

LinkedinStatScreenDesktop::LinkedinStatScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"linkedinStatScreenDesktop"_s);
    m_ctrl = &LinkedinDashboardController::findOrRegisterForDesktop();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(linkedinPlainLabel(u"LinkedIn Automation"_s, u"font-size:22px;font-weight:700;color:#1B1B1B;"_s, this));
    titles->addWidget(
        linkedinPlainLabel(u"Search, enrich and connect with LinkedIn profiles"_s, u"font-size:13px;color:#677489;"_s, this));
    header->addLayout(titles, 1);
    m_header = new QVBoxLayout;
    header->addLayout(m_header);
    column->addLayout(header);

    auto *card = new QFrame(this);
    card->setObjectName(u"linkedinPageCard"_s);
    card->setStyleSheet(u"QFrame#linkedinPageCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    m_card = new QVBoxLayout(card);
    m_card->setContentsMargins(0, 8, 0, 0);
    m_card->setSpacing(0);
    column->addWidget(card, 1);

    m_ctrl->agents.watch(this, [this] { rebuildPill(); });
    m_ctrl->stats.watch(this, [this] {
        ++m_statsSeen;
        if (m_selected == kDashboard)
            rebuildDashboard();
    });
    m_ctrl->statsLoading.watch(this, [this] {
        if (m_selected == kDashboard)
            rebuildDashboard();
    });
    m_ctrl->statsFailure.watch(this, [this] {
        if (m_selected == kDashboard)
            rebuildDashboard();
    });
    rebuildPill();
    rebuildContent();
}

void LinkedinStatScreenDesktop::rebuildPill()
{
    if (m_pill)
        m_pill->deleteLater();
    m_pill = nullptr;
    if (m_ctrl->agents.isEmpty())
        return;
    auto *pill = new AccountsPill(m_ctrl->agents.values(), this);
    connect(pill, &QPushButton::clicked, this, [this] { selectTab(kSettings); });
    m_pill = pill;
    m_header->addWidget(pill);
}

void LinkedinStatScreenDesktop::selectTab(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    // The strip is made once: a tap's move runs to its end; a tab chosen
    // from elsewhere (the accounts pill) moves it the same way.
    if (m_tabs)
        m_tabs->setCurrentIndex(index, true);
    rebuildContent();
}

void LinkedinStatScreenDesktop::rebuildContent()
{
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = nullptr;
    if (!m_tabs) {
        m_tabs = new DtTabStrip({{u"Dashboard"_s, {}}, {u"Leads"_s, {}}, {u"+Add Lead"_s, {}}, {u"Settings"_s, {}}},
                                m_selected, [this](int index) { selectTab(index); }, this);
        m_card->insertWidget(0, m_tabs);
    }
    switch (m_selected) {
    case kDashboard:
        rebuildDashboard();
        return;
    case kLeads:
        m_content = new LinkedinLeadsTab(this);
        break;
    case kAddLead:
        m_content = new LinkedinAddLeadTab(this);
        break;
    default:
        m_content = new LinkedinSettingsTab(this);
        break;
    }
    m_card->addWidget(m_content, 1);
}

void LinkedinStatScreenDesktop::rebuildDashboard()
{
    // The held record stays on screen while a reload runs; a new record
    // updates the tab in place, a change of state replaces the content once.
    QString state;
    if (m_ctrl->stats())
        state = u"stats"_s;
    else if (m_ctrl->statsLoading())
        state = u"loading"_s;
    else if (m_ctrl->statsFailure())
        state = u"failed:"_s + *m_ctrl->statsFailure();
    else
        state = u"none"_s;
    if (m_content && state == m_dashboardState) {
        if (auto *tab = qobject_cast<LinkedinDashboardTab *>(m_content); tab && m_shownStats != m_statsSeen)
            tab->setStats(*m_ctrl->stats());
        m_shownStats = m_statsSeen;
        return;
    }
    m_dashboardState = state;
    m_shownStats = m_statsSeen;
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    if (m_ctrl->stats()) {
        m_content = new LinkedinDashboardTab(*m_ctrl, *m_ctrl->stats(), this);
    } else if (m_ctrl->statsLoading()) {
        m_content = new LinkedinDashboardShimmer(this);
    } else if (const std::optional<QString> failure = m_ctrl->statsFailure()) {
        // "No data available" only after a load that worked.
        const QPointer<LinkedinDashboardController> ctrl(m_ctrl);
        m_content = pageFailureView(u"statistics"_s, *failure, [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto again = ctrl->fetchStats(ctrl->buildFilters());
        }, this);
        m_content->setObjectName(u"linkedinStatsFailure"_s);
    } else {
        auto *none = linkedinPlainLabel(u"No data available"_s, u"color:#94A3B8;font-size:14px;"_s, this);
        none->setAlignment(Qt::AlignCenter);
        m_content = none;
    }
    m_card->addWidget(m_content, 1);
}
