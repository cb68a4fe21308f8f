/*
 * Builds the desktop knowledge page: a header whose right side follows the state of the agent
 * list, a white panel with a tab strip over one tab body, and a save button floating above the
 * scroll area. The controller comes from the locator, and its observables drive the header and the
 * strip. The body is replaced only on construction and on a tab change, with the tab index
 * deciding the body, the strip's choice, the space at the bottom and whether the save button
 * shows. A free function at the end opens the detail page of one profile, as a pushed page or as a
 * sheet.
 */
#include "app/brain/desktop/brain_screen_desktop.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/skeletons/skeleton_kit.h"
#include "app/ui_kit/skeletons/skeleton_view.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/desktop/tabs/brain_conversation_tab.h"
#include "app/brain/desktop/tabs/brain_icp_tab.h"
#include "app/brain/desktop/tabs/brain_identity_tab.h"
#include "app/brain/desktop/tabs/brain_knowledge_tab.h"
#include "app/brain/desktop/tabs/brain_lead_plan_tab.h"
#include "app/brain/desktop/tabs/brain_onboarding_tab.h"
#include "app/brain/desktop/icp_detail_screen_desktop.h"
#include "app/brain/mobile/icp_detail_screen.h"
#include "platform/overlay/overlay_host.h"
#include <QApplication>
#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"

#include "platform/locator/locator.h"
#include "app/ui_kit/widgets/soft_shadow.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The position of a label is the tab's number everywhere else: the strip's counts, the body
// switch, the fetches in selectTab() and the save button's range all use these numbers. A new
// order here has to be carried through to all of them.
const QStringList &BrainScreenDesktop::tabLabels()
{
    static const QStringList labels{u"ICP"_s,          u"Onboarding"_s, u"Identity"_s,
                                    u"Knowledge"_s,    u"Conversation"_s, u"Lead Plan"_s};
    return labels;
}

// Lays out empty slots first and fills them last. The three rebuild calls at the end need the
// slots, the bottom spacer and the save button's holder to exist already.
BrainScreenDesktop::BrainScreenDesktop(QWidget *parent)
    : QWidget(parent),
      m_brain(&platform::Locator::instance().findOrPut<BrainController>([] { return std::make_unique<BrainController>(); }))
{
    setObjectName(u"brainScreenDesktop"_s);
    // A plain QWidget subclass paints its style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#brainScreenDesktop{background:#F7F7F7;}"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    auto *content = new QWidget(m_scroll);
    content->setObjectName(u"brainContent"_s);
    content->setStyleSheet(u"#brainContent{background:#F7F7F7;}"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 0);
    column->setSpacing(16);
    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(brain_kit::text(u"Knowledge Base"_s, 22, 700, brain_kit::ink, content));
    titles->addWidget(brain_kit::text(u"A centralized brain for managing agent knowledge and information."_s, 13, 400,
                                      brain_kit::slate, content));
    header->addLayout(titles, 1);
    header->addSpacing(24);
    m_selectorSlot = new QVBoxLayout;
    header->addLayout(m_selectorSlot);
    column->addLayout(header);
    auto *panel = new QFrame(content);
    panel->setObjectName(u"brainPanel"_s);
    panel->setStyleSheet(u"#brainPanel{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(0);
    m_stripSlot = new QVBoxLayout;
    m_bodySlot = new QVBoxLayout;
    panelColumn->addLayout(m_stripSlot);
    panelColumn->addLayout(m_bodySlot);
    column->addWidget(panel);
    m_bottomSpace = new QWidget(content);
    column->addWidget(m_bottomSpace);
    // Takes up spare height in a tall window, so the panel keeps its natural height instead of
    // stretching.
    column->addStretch(1);
    m_scroll->setWidget(content);
    outer->addWidget(m_scroll);

    QPointer<BrainController> ctrl(m_brain);
    m_save = new BrainPrimaryButton(u"Save Configuration"_s, [ctrl] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->saveConfiguration();
    }, this);
    m_save->setObjectName(u"brainSaveConfiguration"_s);
    m_save->setIcon(u"save"_s, false, 18);
    // It floats over the page: a soft blue shadow lifts it off the content.
    m_saveHolder = withSoftShadow(m_save, SoftShadow{QColor(0x21, 0x96, 0xF3), 70, {0, 4}, 18}, 8);
    // The holder belongs to the page itself and sits in no layout, so it stays put while the
    // content scrolls; placeSaveButton() positions it by hand.
    m_saveHolder->setParent(this);
    m_saveHolder->setObjectName(u"brainSaveConfigurationHolder"_s);
    m_brain->isSaving.watch(m_save, [this](bool saving) { m_save->setBusy(saving); });
    // The controller may already have existed before this page, so a save can be running at this
    // point; the button takes over that state at once.
    m_save->setBusy(m_brain->isSaving());

    // The page created last receives the go-to-onboarding calls.
    QPointer<BrainScreenDesktop> self(this);
    // The controller can still hold this callback after the page is gone, hence the guarded
    // pointer. Tab 1 is Onboarding.
    m_brain->onGoToOnboardingTab = [self] {
        if (self)
            self->selectTab(1);
    };
    m_brain->agents.watch(this, [this] { rebuildHeader(); });
    // The strip depends on the agent too, because the Knowledge count is taken from the selected
    // agent's sections.
    m_brain->selectedAgent.watch(this, [this] {
        rebuildHeader();
        rebuildStrip();
    });
    m_brain->isLoading.watch(this, [this] { rebuildHeader(); });
    m_brain->agentsFailure.watch(this, [this] { rebuildHeader(); });
    m_brain->userIcps.watch(this, [this] { rebuildStrip(); });
    rebuildHeader();
    rebuildStrip();
    rebuildBody();
}

// True for Onboarding to Conversation (1 to 4); ICP (0) and Lead Plan (5) go without the button.
bool BrainScreenDesktop::showsSaveButton() const
{
    return m_tab >= 1 && m_tab <= 4;
}

void BrainScreenDesktop::rebuildHeader()
{
    // A key for what the header shows. Loaded agents win over loading and failure, so a reload
    // over an existing list keeps the selector. The failure text is part of the key, and the order
    // of the tests must match the if chain below.
    const QString state = !m_brain->agents.isEmpty()            ? u"selector"_s
                          : m_brain->isLoading()                 ? u"loading"_s
                          : !m_brain->agentsFailure().isEmpty() ? u"failed:"_s + m_brain->agentsFailure()
                                                                 : u"connect"_s;
    QList<LinkedinAgent> offered;
    for (const LinkedinAgent &agent : m_brain->agents())
        if (agent->isActive)
            offered.append(agent);
    // With no active agent the whole list is offered, so the selector is not left empty while
    // agents exist.
    if (offered.isEmpty())
        offered = m_brain->agents();
    const LinkedinAgent selected = m_brain->selectedAgent();
    // The selected agent may have been filtered out as inactive; it is then put first so the box
    // can still show it. With A inactive but selected and B active, the list goes from [B] to [A,
    // B]. Comparing ids keeps a reloaded object for the same agent from being listed twice.
    if (selected && std::none_of(offered.begin(), offered.end(), [&](const LinkedinAgent &a) { return a->id == selected->id; }))
        offered.prepend(selected);
    // The selector stays while agents show: a reload or a choice updates the
    // box in place (an open menu stays open).
    if (state == m_headerState && m_selector) {
        m_selector->setAgents(offered, selected);
        return;
    }
    m_headerState = state;
    brain_kit::clearLayout(m_selectorSlot);
    if (!m_brain->agents.isEmpty()) {
        QPointer<BrainController> ctrl(m_brain);
        auto *selector = new LinkedinAgentSelectorDesktop(offered, selected, [ctrl](LinkedinAgent agent) {
            if (ctrl)
                ctrl->onAgentChanged(agent);
        }, {300, 48, true, false}, this);
        // It keeps its own object name: its style sheet is written against it.
        m_selectorSlot->addWidget(selector);
        m_selector = selector;
    } else if (m_brain->isLoading()) {
        // A white 300 by 48 box under a sweep while the agents load.
        auto *placeholder = new SkeletonView(sweep(whiteBox(48, 300, 8), kSmallScreenShimmer), this);
        placeholder->setObjectName(u"brainAgentLoading"_s);
        placeholder->setFixedSize(300, 48);
        m_selectorSlot->addWidget(placeholder);
    } else if (!m_brain->agentsFailure().isEmpty()) {
        // A failed agent load is told with Retry, never as "Connect LinkedIn".
        auto *failed = new QFrame(this);
        failed->setObjectName(u"brainAgentsFailure"_s);
        failed->setFixedSize(300, 48);
        // The label shows just a general title on one line; the failure's own text is reached
        // through the tooltip.
        failed->setToolTip(m_brain->agentsFailure());
        failed->setStyleSheet(u"#brainAgentsFailure{background:white;border:1px solid #E2E8F0;border-radius:8px;}"_s);
        auto *row = new QHBoxLayout(failed);
        row->setContentsMargins(12, 0, 6, 0);
        row->setSpacing(8);
        row->addWidget(app_icon::view(u"alert_circle"_s, 16, QColor(0xDC, 0x26, 0x26), failed));
        row->addWidget(brain_kit::text(DtLoadErrorPanel::titleFor(u"agents"_s), 13, 500, brain_kit::ink, 1, failed), 1);
        auto *retry = new QPushButton(u"Retry"_s, failed);
        retry->setObjectName(u"brainAgentsRetry"_s);
        retry->setCursor(Qt::PointingHandCursor);
        retry->setStyleSheet(u"QPushButton{color:#2196F3;font-size:13px;font-weight:600;border:none;background:transparent;padding:0 8px;}"_s);
        QPointer<BrainController> ctrl(m_brain);
        // The click only starts the fetch; the header changes through the watches on agents,
        // isLoading and agentsFailure.
        QObject::connect(retry, &QPushButton::clicked, this, [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto again = ctrl->fetchAgents();
        });
        row->addWidget(retry);
        m_selectorSlot->addWidget(failed);
    } else {
        auto *connect = new QPushButton(u"Connect LinkedIn"_s, this);
        connect->setObjectName(u"brainConnectLinkedin"_s);
        app_icon::setIcon(connect, u"plus"_s, 16, Qt::white);
        connect->setFixedHeight(48);
        connect->setStyleSheet(u"QPushButton{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #2196F3,stop:1 #2563EB);"
                               u"color:white;border-radius:8px;padding:0 18px;font-size:13px;font-weight:600;}"_s);
        QObject::connect(connect, &QPushButton::clicked, this, [] {
            // Without a navigation controller, or with no page registered under that name, the
            // click does nothing.
            auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
            if (nav && ShellPages::hasPage(u"IntegrationScreenDesktop"_s))
                nav->push(ShellPages::create(u"IntegrationScreenDesktop"_s, u"Integration"_s), u"Integration"_s);
        });
        m_selectorSlot->addWidget(connect);
    }
}

void BrainScreenDesktop::rebuildStrip()
{
    QList<DtTabItem> items;
    const LinkedinAgent agent = m_brain->selectedAgent();
    // No selected agent, or a knowledge base without a "sections" object, counts as 0.
    const int sections = agent ? int(agent->knowledgeBase.value(u"sections").toObject().size()) : 0;
    for (int i = 0; i < tabLabels().size(); ++i) {
        // Stays empty for tabs without a count, which differs from a count of 0. Two profiles and
        // three sections give 2, none, none, 3, none, none.
        std::optional<int> count;
        if (i == 0)
            count = int(m_brain->userIcps.size());
        else if (i == 3)
            count = sections;
        items.append({tabLabels()[i], count});
    }
    // The strip is made once: its counts and its choice change in place, so
    // a tap's move runs to its end.
    if (m_strip) {
        const QList<DtMainTabPill *> pills = m_strip->pills();
        for (qsizetype i = 0; i < pills.size() && i < items.size(); ++i)
            pills.at(i)->setCount(items.at(i).count);
        m_strip->setCurrentIndex(m_tab, true);
        return;
    }
    QPointer<BrainScreenDesktop> self(this);
    auto *strip = new DtTabStrip(items, m_tab, [self](int index) {
        // Queued, so the strip's own tap handling has returned before selectTab() calls back into
        // the strip and replaces the body. The page is checked both when the tap arrives and when
        // the queued call runs.
        if (self)
            QMetaObject::invokeMethod(self, [self, index] { if (self) self->selectTab(index); }, Qt::QueuedConnection);
    }, this);
    strip->setObjectName(u"brainTabStrip"_s);
    m_stripSlot->addWidget(strip);
    m_strip = strip;
}

// Choosing the current tab again does nothing, so its widgets stay and no fetch is repeated.
void BrainScreenDesktop::selectTab(int index)
{
    if (index == m_tab)
        return;
    // Set before the rebuilds, since both read m_tab rather than take an index.
    m_tab = index;
    rebuildStrip();
    rebuildBody();
    // Stage prompts and lead plan leads are asked for each time their tab is entered from another
    // one, after its body is in place.
    if (index == 4)
        [[maybe_unused]] auto t = m_brain->fetchStagePrompts();
    if (index == 5)
        [[maybe_unused]] auto t = m_brain->fetchLeadPlanLeads();
}

// Deletes the old tab's widgets and builds the new tab from scratch, so whatever must survive a
// switch has to live in the controller, not in a tab's widgets.
void BrainScreenDesktop::rebuildBody()
{
    brain_kit::clearLayout(m_bodySlot);
    QWidget *body = nullptr;
    switch (m_tab) {
    case 1: body = buildBrainOnboardingTab(*m_brain, this); break;
    case 2: body = buildBrainIdentityTab(*m_brain, this); break;
    case 3: body = buildBrainKnowledgeTab(*m_brain, this); break;
    case 4: body = buildBrainConversationTab(*m_brain, this); break;
    case 5: body = buildBrainLeadPlanTab(*m_brain, this); break;
    default: body = buildBrainIcpTab(*m_brain, this); break;
    }
    m_bodySlot->addWidget(body);
    // The taller space lets the end of the content scroll clear of the floating button: 96 less
    // the button's 20 gap leaves 76 for the button and some air.
    m_bottomSpace->setFixedHeight(showsSaveButton() ? 96 : 24);
    m_saveHolder->setVisible(showsSaveButton());
    placeSaveButton();
}

void BrainScreenDesktop::placeSaveButton()
{
    // The button stands 24 from the right and 20 from the bottom; its
    // holder keeps the shadow's room round it.
    m_saveHolder->adjustSize();
    // Runs the holder's layout now; otherwise the button's geometry read below could date from
    // before the resize.
    if (QLayout *holding = m_saveHolder->layout())
        holding->activate();
    const QRect button = m_save->geometry();
    // The button's rectangle is relative to the holder, and QRect::right() is left + width - 1,
    // hence the extra 1. On a page 1200 wide, with the button at x 26 and 200 wide, right() is 225
    // and the holder moves to 950; the button then ends at 950 + 226 = 1176, which is 24 from the
    // edge.
    m_saveHolder->move(width() - 24 - button.right() - 1, height() - 20 - button.bottom() - 1);
    m_saveHolder->raise();
}

// No layout manages the save button's holder, so each new page size has to place it again.
void BrainScreenDesktop::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSaveButton();
}

void openBrainIcpDetail(const UserIcpModel &icp, const QString &title, bool titleAsGiven)
{
    auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
    if (nav) {
        // An empty title becomes "Untitled ICP" unless `titleAsGiven` is set, in which case it is
        // passed on empty.
        nav->push(new IcpDetailScreenDesktop(icp), title.isEmpty() && !titleAsGiven ? u"Untitled ICP"_s : title);
        return;
    }
    // Small screens have no page stack: the stored profile's page slides up
    // as a sheet.
    if (icp.id == 0)
        return;
    QWidget *window = QApplication::activeWindow();
    // The page is created only once a host is found, so nothing is left without an owner when
    // there is no active window or overlay.
    if (auto *host = window ? platform::OverlayHost::of(window) : nullptr) {
        auto *page = new IcpDetailScreen(icp);
        page->setMinimumHeight(520);
        host->showSheet(page, {0.9});
    }
}
