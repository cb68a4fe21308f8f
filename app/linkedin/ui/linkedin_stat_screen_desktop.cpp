#include "app/linkedin/ui/linkedin_stat_screen_desktop.h"

#include "app/linkedin/linkedin_dashboard_controller.h"
#include "app/linkedin/linkedin_leads_controller.h"
#include "app/linkedin/ui/agent_configuration_dialog_desktop.h"
#include "app/linkedin/ui/linkedin_dashboard_tab.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/skeletons/linkedin_shimmers.h"

#include "platform/locator/locator.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *plain(const QString &value, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

QPushButton *button(const QString &label, const QString &style, QWidget *parent)
{
    auto *b = new QPushButton(label, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(style);
    return b;
}

const QString kOutlined = u"QPushButton{background:white;color:#334155;border:1px solid #CBD5E1;border-radius:6px;"
                          "padding:5px 12px;}QPushButton:hover{background:#F8FAFC;}"_s;
const QString kPrimaryOutlined = u"QPushButton{background:white;color:#2563EB;border:1px solid #93C5FD;border-radius:6px;"
                                  "padding:5px 12px;}QPushButton:hover{background:#EFF6FF;}"_s;
const QString kDanger = u"QPushButton{background:white;color:#EF4444;border:1px solid #FCA5A5;border-radius:6px;"
                        "padding:5px 12px;}QPushButton:hover{background:#FEF2F2;}"_s;

void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        else if (QLayout *inner = item->layout())
            clearLayout(inner);
        delete item;
    }
}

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
            avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
            avatar->move(x + i * step, 6);
        }
        int width = x + (shown - 1) * step + size + 8;
        if (agents.size() > 5) {
            auto *more = plain(u"+"_s + QString::number(agents.size() - 5),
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
    titles->addWidget(plain(u"LinkedIn Automation"_s, u"font-size:22px;font-weight:700;color:#1B1B1B;"_s, this));
    titles->addWidget(
        plain(u"Search, enrich and connect with LinkedIn profiles"_s, u"font-size:13px;color:#677489;"_s, this));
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
        if (m_selected == kDashboard)
            rebuildDashboard();
    });
    m_ctrl->statsLoading.watch(this, [this] {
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
    rebuildContent();
}

void LinkedinStatScreenDesktop::rebuildContent()
{
    if (m_tabs)
        m_tabs->deleteLater();
    if (m_content)
        m_content->deleteLater();
    m_content = nullptr;
    m_tabs = new DtTabStrip({{u"Dashboard"_s, {}}, {u"Leads"_s, {}}, {u"+Add Lead"_s, {}}, {u"Settings"_s, {}}},
                            m_selected, [this](int index) { selectTab(index); }, this);
    m_card->insertWidget(0, m_tabs);
    switch (m_selected) {
    case kDashboard:
        rebuildDashboard();
        return;
    case kLeads:
        m_content = new LinkedinLeadsTab(this);
        break;
    case kAddLead: {
        auto *soon = plain(u"Adding leads by search, address or file is coming to this tab."_s,
                           u"color:#94A3B8;font-size:14px;"_s, this);
        soon->setAlignment(Qt::AlignCenter);
        m_content = soon;
        break;
    }
    default:
        m_content = new LinkedinSettingsTab(this);
        break;
    }
    m_card->addWidget(m_content, 1);
}

void LinkedinStatScreenDesktop::rebuildDashboard()
{
    if (m_content)
        m_content->deleteLater();
    if (m_ctrl->stats()) {
        m_content = new LinkedinDashboardTab(*m_ctrl, *m_ctrl->stats(), this);
    } else if (m_ctrl->statsLoading()) {
        m_content = new LinkedinDashboardShimmer(this);
    } else {
        auto *none = plain(u"No data available"_s, u"color:#94A3B8;font-size:14px;"_s, this);
        none->setAlignment(Qt::AlignCenter);
        m_content = none;
    }
    m_card->addWidget(m_content, 1);
}

// ---- Settings -------------------------------------------------------------

LinkedinSettingsTab::LinkedinSettingsTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"linkedinSettingsTab"_s);
    auto &hub = findOrRegisterLinkedinHub();
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 16, 16, 16);
    m_column->setSpacing(12);
    auto *toolbar = new QHBoxLayout;
    auto *search = new QLineEdit(this);
    search->setObjectName(u"agentSearch"_s);
    search->setPlaceholderText(u"Search agents..."_s);
    search->setFixedWidth(260);
    search->setText(hub.searchText());
    search->setStyleSheet(u"QLineEdit{border:1px solid #E2E8F0;border-radius:8px;padding:7px 10px;}"_s);
    QPointer<LinkedinMainController> ctrl(&hub);
    connect(search, &QLineEdit::textChanged, this, [ctrl](const QString &text) {
        if (ctrl)
            ctrl->searchText.set(text);
    });
    toolbar->addWidget(search);
    for (const QString &filter : {u"Total"_s, u"Active"_s, u"Paused"_s, u"Connected"_s}) {
        auto *chip = button(filter, QString(), this);
        chip->setObjectName(u"filter_"_s + filter);
        chip->setCheckable(true);
        chip->setStyleSheet(u"QPushButton{background:white;border:1px solid #E2E8F0;border-radius:14px;padding:5px 12px;}"
                            "QPushButton:checked{background:#2196F3;color:white;border-color:#2196F3;}"_s);
        chip->setChecked(hub.statusFilter() == filter);
        connect(chip, &QPushButton::clicked, this, [ctrl, filter] {
            if (ctrl)
                ctrl->statusFilter.set(filter);
        });
        toolbar->addWidget(chip);
    }
    toolbar->addStretch();
    toolbar->addWidget(new DtRefreshButton([ctrl] {
        if (ctrl)
            [[maybe_unused]] auto loading = ctrl->fetchAgents();
    }, 36, this));
    m_column->addLayout(toolbar);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid = new QWidget(scroll);
    scroll->setWidget(m_grid);
    new QGridLayout(m_grid);
    m_column->addWidget(scroll, 1);
    hub.agents.watch(this, [this] { rebuildGrid(); });
    hub.searchText.watch(this, [this] { rebuildGrid(); });
    hub.statusFilter.watch(this, [this] {
        for (auto *chip : findChildren<QPushButton *>()) {
            if (chip->objectName().startsWith(u"filter_"_s))
                chip->setChecked(chip->objectName().mid(7) == findOrRegisterLinkedinHub().statusFilter());
        }
        rebuildGrid();
    });
    rebuildGrid();
}

void LinkedinSettingsTab::rebuildGrid()
{
    auto &hub = findOrRegisterLinkedinHub();
    auto *grid = static_cast<QGridLayout *>(m_grid->layout());
    clearLayout(grid);
    grid->setSpacing(12);
    const QList<LinkedinAgent> agents = hub.filteredAgents();
    if (agents.isEmpty()) {
        grid->addWidget(plain(hub.agents.isEmpty() ? u"No LinkedIn accounts connected yet."_s
                                                   : u"No agents match the current filters."_s,
                              u"color:#94A3B8;font-size:14px;padding:40px;"_s, m_grid),
                        0, 0, Qt::AlignCenter);
        return;
    }
    QPointer<LinkedinMainController> ctrl(&hub);
    for (qsizetype i = 0; i < agents.size(); ++i) {
        const LinkedinAgent agent = agents.at(i);
        auto *card = new QFrame(m_grid);
        card->setObjectName(u"agentCard"_s);
        card->setStyleSheet(u"QFrame#agentCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(14, 12, 14, 12);
        auto *top = new QHBoxLayout;
        top->addWidget(new LinkedinMiniAvatar(agent->agentName, agent->agentAvatarUrl, 40, false, card));
        auto *names = new QVBoxLayout;
        names->setSpacing(0);
        names->addWidget(plain(agent->agentName.isEmpty() ? u"Agent"_s : agent->agentName,
                               u"font-weight:600;font-size:14px;color:#1B1B1B;border:none;"_s, card));
        names->addWidget(plain(agent->companyName.isEmpty() ? agent->linkedinUsername : agent->companyName,
                               u"color:#677489;font-size:12px;border:none;"_s, card));
        top->addLayout(names, 1);
        auto *active = new QCheckBox(agent->isActive ? u"Active"_s : u"Paused"_s, card);
        active->setObjectName(u"activeSwitch"_s);
        active->setChecked(agent->isActive);
        connect(active, &QCheckBox::clicked, card, [ctrl, agent](bool on) {
            if (ctrl)
                [[maybe_unused]] auto toggling = ctrl->toggleAgentActive(agent, on);
        });
        top->addWidget(active);
        column->addLayout(top);
        auto *state = new QHBoxLayout;
        state->addWidget(new LinkedinStatusBadge(agent->unipileAccountId.isEmpty() ? u"not_connected"_s : u"connected"_s,
                                                 std::nullopt, card));
        state->addWidget(new LinkedinStatusBadge(agent->isActive ? u"active"_s : u"paused"_s, std::nullopt, card));
        state->addStretch();
        column->addLayout(state);
        auto *counts = new QHBoxLayout;
        for (const QString &key : {u"invited"_s, u"connected"_s, u"replied"_s}) {
            counts->addWidget(
                new LinkedinStatusBadge(key, QString::number(agent->getLeadCount(key)), card));
        }
        counts->addStretch();
        column->addLayout(counts);
        auto *actions = new QHBoxLayout;
        actions->addStretch();
        auto *configure = button(u"Configure"_s, kPrimaryOutlined, card);
        configure->setObjectName(u"configure"_s);
        connect(configure, &QPushButton::clicked, card, [ctrl, agent, card] {
            if (!ctrl)
                return;
            // A save reloads the agents from the backend.
            [[maybe_unused]] auto showing = AgentConfigurationDialogDesktop::show(card, agent, [ctrl] {
                if (ctrl)
                    [[maybe_unused]] auto loading = ctrl->fetchAgents();
            });
        });
        actions->addWidget(configure);
        auto *sync = button(u"Sync"_s, kOutlined, card);
        sync->setObjectName(u"sync"_s);
        connect(sync, &QPushButton::clicked, card, [ctrl, id = agent->id] {
            if (ctrl)
                [[maybe_unused]] auto syncing = ctrl->syncAgentProfile(id);
        });
        auto *remove = button(u"Remove"_s, kDanger, card);
        remove->setObjectName(u"remove"_s);
        connect(remove, &QPushButton::clicked, card, [ctrl, agent] {
            if (ctrl)
                [[maybe_unused]] auto removing = ctrl->deleteAccount(agent);
        });
        actions->addWidget(sync);
        actions->addWidget(remove);
        column->addLayout(actions);
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
        grid->addWidget(card, int(i / 3), int(i % 3));
    }
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    grid->setRowStretch(int((agents.size() + 2) / 3), 1);
}

// ---- Leads ----------------------------------------------------------------

LinkedinLeadsTab::LinkedinLeadsTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"linkedinLeadsTab"_s);
    auto &locator = platform::Locator::instance();
    m_leads = &locator.findOrPut<LinkedinLeadsController>([] { return std::make_unique<LinkedinLeadsController>(); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    column->setSpacing(10);
    auto *toolbar = new QHBoxLayout;
    auto *search = new QLineEdit(this);
    search->setObjectName(u"leadSearch"_s);
    search->setPlaceholderText(u"Search leads..."_s);
    search->setFixedWidth(280);
    search->setText(m_leads->searchQuery());
    search->setStyleSheet(u"QLineEdit{border:1px solid #E2E8F0;border-radius:8px;padding:7px 10px;}"_s);
    QPointer<LinkedinLeadsController> leads(m_leads);
    connect(search, &QLineEdit::textChanged, this, [leads](const QString &text) {
        if (leads)
            leads->onSearchChanged(text);
    });
    toolbar->addWidget(search);
    LinkedinMainController *hub = m_leads->mainController();
    LinkedinAgent chosen = hub && m_leads->filters().agentId ? hub->getAgentById(*m_leads->filters().agentId)
                                                             : LinkedinAgent();
    toolbar->addWidget(new LinkedinAgentSelectorDesktop(
        hub ? hub->agents.values() : QList<LinkedinAgent>(), chosen,
        [leads](LinkedinAgent agent) {
            if (!leads)
                return;
            LeadsFilterOptions::Changes change;
            change.agentId = agent ? std::optional<qint64>(agent->id) : std::optional<qint64>();
            leads->applyFilters(leads->filters().copyWith(change));
        },
        {180, 34, false, true}, this));
    toolbar->addStretch();
    toolbar->addWidget(new DtRefreshButton([leads] {
        if (leads)
            [[maybe_unused]] auto loading = leads->fetchLeads();
    }, 34, this));
    column->addLayout(toolbar);

    m_selectionBar = new QWidget(this);
    column->addWidget(m_selectionBar);
    QScrollArea *scroll = linkedinRowsArea(this, &m_rows);
    m_rowsHost = scroll->widget();
    column->addWidget(scroll, 1);

    auto *footer = new QHBoxLayout;
    m_footer = plain(QString(), u"color:#677489;"_s, this);
    m_footer->setObjectName(u"footer"_s);
    auto *previous = button(u"‹ Previous"_s, kOutlined, this);
    previous->setObjectName(u"previous"_s);
    auto *next = button(u"Next ›"_s, kOutlined, this);
    next->setObjectName(u"next"_s);
    connect(previous, &QPushButton::clicked, this, [this] { goToPage(m_page - 1); });
    connect(next, &QPushButton::clicked, this, [this] { goToPage(m_page + 1); });
    footer->addWidget(m_footer);
    footer->addStretch();
    footer->addWidget(previous);
    footer->addWidget(next);
    column->addLayout(footer);

    m_leads->filteredLeads.watch(this, [this] { rebuildRows(); });
    m_leads->selectedLeadIds.watch(this, [this] { rebuildRows(); });
    m_leads->isLoading.watch(this, [this] {
        if (!m_leads->isLoading()) {
            // A reload starts over on page 1 and fills it.
            m_page = 1;
            [[maybe_unused]] auto filling = ensureLoadedForPage(m_page);
        }
        rebuildRows();
    });
    rebuildRows();
}

int pageCountOf(qint64 total, int pageSize)
{
    return std::max<int>(1, int((total + pageSize - 1) / pageSize));
}

void LinkedinLeadsTab::goToPage(int page)
{
    const int last = pageCountOf(m_leads->totalCount(), kPageSize);
    page = std::clamp(page, 1, last);
    if (page == m_page)
        return;
    m_page = page;
    rebuildRows();
    [[maybe_unused]] auto filling = ensureLoadedForPage(page);
}

QCoro::Task<void> LinkedinLeadsTab::ensureLoadedForPage(int page)
{
    QPointer<LinkedinLeadsTab> self(this);
    QPointer<LinkedinLeadsController> leads(m_leads);
    while (leads && self && leads->hasMore() && leads->leads.size() < qsizetype(page) * kPageSize) {
        if (leads->isFetching())
            co_return;
        const qsizetype before = leads->leads.size();
        co_await leads->fetchLeads(true);
        // A load that adds nothing (or fails) ends the walk.
        if (!leads || leads->leads.size() <= before)
            co_return;
    }
}

QCoro::Task<void> LinkedinLeadsTab::deleteChosen(QList<qint64> ids)
{
    QPointer<LinkedinLeadsController> leads(m_leads);
    LinkedinMainController *hub = leads ? leads->mainController() : nullptr;
    if (!hub)
        co_return;
    const int n = int(ids.size());
    auto asking = hub->confirm({u"Delete Leads"_s,
                                u"Delete "_s + QString::number(n) + u" selected lead"_s + (n == 1 ? u""_s : u"s"_s)
                                    + u"? This cannot be undone."_s,
                                u"Delete"_s});
    const bool yes = co_await asking;
    if (!yes || !leads)
        co_return;
    // A single row's delete keeps the other leads selected.
    const QList<qint64> kept = [&] {
        QList<qint64> rest = leads->selectedLeadIds.values();
        for (qint64 id : ids)
            rest.removeAll(id);
        return rest;
    }();
    leads->selectedLeadIds.assignAll(ids);
    co_await leads->deleteSelectedLeads();
    if (leads && !kept.isEmpty()) {
        leads->selectedLeadIds.assignAll(kept);
        leads->isSelectionMode.set(true);
    }
}

void LinkedinLeadsTab::rebuildRows()
{
    clearLayout(m_rows);
    // Selection bar.
    delete m_selectionBar->layout();
    qDeleteAll(m_selectionBar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const QList<qint64> selected = m_leads->selectedLeadIds.values();
    if (!selected.isEmpty()) {
        auto *bar = new QHBoxLayout(m_selectionBar);
        bar->setContentsMargins(8, 4, 8, 4);
        bar->addWidget(plain(QString::number(selected.size()) + u" selected"_s, u"font-weight:600;"_s, m_selectionBar));
        bar->addStretch();
        auto *clear = button(u"Deselect"_s, kOutlined, m_selectionBar);
        connect(clear, &QPushButton::clicked, this, [this] { m_leads->clearSelection(); });
        auto *remove = button(u"Delete"_s, kDanger, m_selectionBar);
        remove->setObjectName(u"deleteSelected"_s);
        connect(remove, &QPushButton::clicked, this,
                [this, selected] { [[maybe_unused]] auto deleting = deleteChosen(selected); });
        bar->addWidget(clear);
        bar->addWidget(remove);
    }
    if (m_leads->isLoading() && m_leads->filteredLeads.isEmpty()) {
        m_rows->addWidget(new LinkedinLeadsTableShimmer(8, m_rowsHost));
    } else if (m_leads->filteredLeads.isEmpty()) {
        m_rows->addWidget(plain(m_leads->searchQuery().isEmpty() && m_leads->appliedFilters.isEmpty()
                                    ? u"No Leads Yet"_s
                                    : u"No Results Found"_s,
                                u"color:#94A3B8;font-size:14px;padding:40px;"_s, m_rowsHost),
                          0, Qt::AlignCenter);
    }
    const qsizetype first = qsizetype(m_page - 1) * kPageSize;
    const qsizetype last = std::min<qsizetype>(first + kPageSize, m_leads->filteredLeads.size());
    LinkedinMainController *hub = m_leads->mainController();
    for (qsizetype i = first; i < last; ++i) {
        const LinkedinLeadModel lead = m_leads->filteredLeads.at(i);
        auto *row = new QWidget(m_rowsHost);
        row->setObjectName(u"leadRow"_s);
        row->setStyleSheet(u"QWidget#leadRow{border-bottom:1px solid #E2E8F0;}"_s);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(8, 6, 8, 6);
        auto *check = new QCheckBox(row);
        check->setChecked(selected.contains(lead.id));
        connect(check, &QCheckBox::clicked, this, [this, id = lead.id] { m_leads->toggleLeadSelection(id); });
        line->addWidget(check);
        line->addWidget(new LinkedinMiniAvatar(lead.fullNameText(), lead.rawUnipileData.profilePictureUrl.value_or(QString()),
                                               32, false, row));
        auto *names = new QVBoxLayout;
        names->setSpacing(0);
        names->addWidget(plain(lead.fullName.value_or(u"—"_s), u"font-weight:500;color:#1B1B1B;"_s, row));
        names->addWidget(plain(lead.rawUnipileData.headline.value_or(lead.company.value_or(QString())),
                               u"color:#677489;font-size:11px;"_s, row));
        line->addLayout(names, 4);
        auto *status = new QHBoxLayout;
        status->addWidget(new LinkedinStatusBadge(lead.sdrStatus.value_or(QString()), std::nullopt, row));
        status->addStretch();
        line->addLayout(status, 2);
        const qint64 score = lead.hotLeadScore.value_or(0);
        line->addWidget(new LinkedinFlameScore(score, row), 1);
        line->addWidget(plain(lead.followUpAt ? LinkedinLeadsController::priorityLabel(lead) : u"—"_s,
                              u"color:#585858;"_s, row),
                        3);
        const LinkedinAgent agent = hub ? hub->getAgentById(lead.agent) : LinkedinAgent();
        line->addWidget(plain(agent ? agent->agentName : u"—"_s, u"color:#585858;"_s, row), 2);
        auto *pause = button(lead.agentPaused ? u"Resume"_s : u"Pause"_s, kOutlined, row);
        pause->setObjectName(u"pause"_s);
        connect(pause, &QPushButton::clicked, this,
                [this, lead] { [[maybe_unused]] auto toggling = m_leads->togglePauseLead(lead); });
        line->addWidget(pause);
        auto *remove = button(u"Delete"_s, kDanger, row);
        remove->setObjectName(u"deleteRow"_s);
        connect(remove, &QPushButton::clicked, this,
                [this, id = lead.id] { [[maybe_unused]] auto deleting = deleteChosen({id}); });
        line->addWidget(remove);
        m_rows->addWidget(row);
    }
    m_rows->addStretch();
    const int pages = pageCountOf(m_leads->totalCount(), kPageSize);
    m_footer->setText(u"Page %1 of %2 · Total Results: %3"_s.arg(std::min(m_page, pages)).arg(pages).arg(
        m_leads->totalCount()));
}
