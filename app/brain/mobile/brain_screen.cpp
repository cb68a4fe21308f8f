/*
 * Builds the small-screen brain page: an app bar, a strip of tab pills, one sliding view per tab
 * and a save button that floats above them. showTab() is the one place where the tab changes; the
 * strip reaches it through m_tabIndex, a swipe through currentChanged, and the controller through
 * its onGoToOnboardingTab hook. It builds the tab's body on first use and starts the slide, and
 * once the views settle, loadSettledTab() asks the controller for that tab's data. The field last
 * used in a tab is remembered in m_focused and gets the focus back at once, or through
 * m_pendingFocus and the event filter when its tab is not visible yet.
 */
#include "app/brain/mobile/brain_screen.h"

#include "app/brain/brain_controller.h"
#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/brain/mobile/brain_mobile_kit.h"
#include "app/brain/mobile/brain_mobile_tabs.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

QScrollArea *brainScreenScroll(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(u"QScrollArea{background:#F7F7F7;}"_s);
    // The style sheet below selects by object name, so a body without a name gets one first; a
    // body already named by its builder keeps that name.
    content->setObjectName(content->objectName().isEmpty() ? u"brainTabBody"_s : content->objectName());
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(u"#%1{background:#F7F7F7;}"_s.arg(content->objectName()));
    scroll->setWidget(content);
    return scroll;
}

} // namespace

// The position of a label is the tab's index. buildTab(), loadSettledTab() and leadPlanList() use
// the same numbers, so a label moved or inserted here means changing them too.
const QStringList &BrainScreen::tabLabels()
{
    static const QStringList labels{u"  Onboard  "_s, u"  Identity  "_s, u"  Knowledge  "_s,
                                    u"  ICP  "_s,     u"  Conversation  "_s, u"  Lead Plan  "_s};
    return labels;
}

BrainScreen::BrainScreen(QWidget *parent)
    : QWidget(parent),
      m_brain(&platform::Locator::instance().findOrPut<BrainController>([] { return std::make_unique<BrainController>(); }))
{
    setObjectName(u"brainScreen"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#brainScreen{background:#F7F7F7;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = u"Brain"_s;
    bar.showBackButton = true;
    column->addWidget(new CustomAppBar(bar, this));

    // The pill strip over the tab index; the index does the switching, so a
    // tap needs no handler of its own.
    m_tabs = new AppTabBarCommonWidget(tabLabels(), nullptr, &m_tabIndex, this);
    m_tabs->setObjectName(u"brainTabStrip"_s);
    for (int i = 0; i < tabLabels().size(); ++i)
        m_tabs->pill(i)->setObjectName(u"brainTab%1"_s.arg(i));
    column->addWidget(m_tabs);
    // The tab views slide to the tab chosen and follow a sideways swipe.
    m_body = new SwipeTabView(this);
    m_body->setObjectName(u"brainTabBodies"_s);
    // Each label gets an empty holder, so view indexes match tab indexes before any body exists.
    // The filter on the holder lets eventFilter() notice when it is shown.
    for (int i = 0; i < tabLabels().size(); ++i) {
        auto *holder = new QWidget;
        auto *place = new QVBoxLayout(holder);
        place->setContentsMargins(0, 0, 0, 0);
        m_body->addView(holder);
        holder->installEventFilter(this);
    }
    // showTab() returns at once for the tab that is already current, so a report of a change it
    // started itself goes no further.
    connect(m_body, &SwipeTabView::currentChanged, this, [this](int index) { showTab(index); });
    connect(m_body, &SwipeTabView::settled, this, [this](int index) { loadSettledTab(index); });
    // A tap on the strip moves the index; the tab follows after the tap,
    // to the index as it is then (a later move wins over an earlier one).
    m_tabIndex.watch(this, [this] {
        QMetaObject::invokeMethod(this, [this] { showTab(m_tabIndex()); }, Qt::QueuedConnection);
    });
    column->addWidget(m_body, 1);
    // Sized before the first showTab(), which writes to m_bodies[index] directly and needs the
    // entry to exist.
    m_bodies.resize(tabLabels().size());
    m_focused.resize(tabLabels().size());
    // The field a tab's user was in, so that coming back to the tab puts
    // the caret where it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // A null `now` means no widget has the focus. The loop then ends at once and the
        // remembered fields stay, even when showTab() clears the focus of the tab being left.
        for (qsizetype i = 0; now && i < m_bodies.size(); ++i)
            if (m_bodies[i] && m_bodies[i]->isAncestorOf(now))
                m_focused[i] = now;
    });

    // The controller is held through the locator and not by this page, so its hook can outlast the
    // page; the guarded pointer turns a late call into nothing.
    QPointer<BrainScreen> self(this);
    m_brain->onGoToOnboardingTab = [self] {
        if (self)
            self->showTab(0);
    };
    m_save = new QPushButton(this);
    app_icon::setIcon(m_save, brain_mobile::saveIcon, 24, Qt::white);
    m_save->setIconSize(QSize(24, 24));
    m_save->setObjectName(u"brainMobileSave"_s);
    m_save->setToolTip(u"Save Configuration"_s);
    m_save->setFixedSize(56, 56);
    m_save->setCursor(Qt::PointingHandCursor);
    connect(m_save, &QPushButton::clicked, this, [ctrl = QPointer<BrainController>(m_brain)] {
        if (ctrl)
            [[maybe_unused]] auto t = ctrl->saveConfiguration();
    });
    m_saving = brain_mobile::spinner(22, m_save);
    // Centres the 22 pixel ring in the 56 pixel button: (56 - 22) / 2 = 17.
    m_saving->move(17, 17);
    m_brain->isSaving.watch(this, [this](bool saving) { showSaving(saving); });
    // Applied once by hand, so a page opened while a save is running starts with the spinner.
    showSaving(m_brain->isSaving());
    // Comes last, since showTab() needs the holders, the resized lists and m_save.
    showTab(0);
}

// Disabling the button blocks a second save while one runs. The icon is shrunk to nothing instead
// of being removed, so ending the save only has to restore its size.
void BrainScreen::showSaving(bool saving)
{
    m_save->setEnabled(!saving);
    m_save->setIconSize(saving ? QSize(0, 0) : QSize(24, 24));
    m_save->setStyleSheet(u"QPushButton{background:#2196F3;border:none;border-radius:28px;}"
                          u"QPushButton:disabled{background:#90CAF9;}"_s);
    m_saving->setVisible(saving);
    if (auto *ring = qobject_cast<LoadingSpinner *>(m_saving))
        ring->setColor(Qt::white);
}

// Gives the waiting field its focus when the holder of the current tab is shown. The event is not
// consumed; it goes on to the base class.
bool BrainScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && m_pendingFocus && watched == m_body->view(m_tab)) {
        // The exchange empties m_pendingFocus, so a later show of the same tab does not pull the
        // focus again.
        const QPointer<QWidget> field = std::exchange(m_pendingFocus, nullptr);
        // Queued so that the focus moves after the show event has been handled. The field is
        // checked again because it may be gone or hidden by then.
        QMetaObject::invokeMethod(this, [field] {
            if (field && field->isVisible())
                field->setFocus(Qt::OtherFocusReason);
        }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void BrainScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSave();
}

// The button is in no layout, so it is placed by hand: in a page of 360 by 640 it lands at x = 360
// - 56 - 16 = 288 and y = 640 - 56 - 20 = 564. raise() keeps it above the tab views.
void BrainScreen::placeSave()
{
    m_save->move(width() - m_save->width() - 16, height() - m_save->height() - 20);
    m_save->raise();
}

// value() yields null for an index out of range as well as for a tab not built yet.
QWidget *BrainScreen::tabBody(int index) const
{
    return m_bodies.value(index);
}

// Makes a new body on each call; showTab() calls it only when the tab has none. Index 0 is served
// by the default branch.
QWidget *BrainScreen::buildTab(int index)
{
    switch (index) {
    case 1: return brainScreenScroll(buildBrainIdentityScreen(*m_brain, this), this);
    case 2: return brainScreenScroll(buildBrainKnowledgeScreen(*m_brain, this), this);
    case 3: return brainScreenScroll(buildBrainIcpScreen(*m_brain, this), this);
    case 4: return brainScreenScroll(buildBrainConversationScreen(*m_brain, this), this);
    case 5: {
        QScrollArea *list = brainScreenScroll(buildBrainLeadPlanScreen(*m_brain, this), this);
        QPointer<BrainController> ctrl(m_brain);
        SmartRefreshLoads loads;
        loads.guard = ctrl;
        loads.refresh = [ctrl] { return ctrl->onLeadPlanRefresh(); };
        loads.loadMore = [ctrl] { return ctrl->onLeadPlanLoadMore(); };
        // The paging state and the footer must be set before `loads` is moved into the list below.
        followNextPages(loads, &m_brain->isLoadingLeadPlans, nullptr, &m_brain->leadPlanHasMore,
                        &m_brain->leadPlansFailure);
        loads.footer = SmartRefreshLoads::Footer::List;
        m_refresh = new AppSmartRefresh(list, std::move(loads), this);
        return m_refresh;
    }
    default: return brainScreenScroll(buildBrainOnboardScreen(*m_brain, this), this);
    }
}

void BrainScreen::showTab(int index)
{
    // An index out of range falls back to the first tab.
    if (index < 0 || index >= tabLabels().size())
        index = 0;
    // m_tab starts at -1, so the constructor's showTab(0) gets past this check and builds the
    // first tab.
    if (index == m_tab)
        return;
    // m_tab is set before the index: the index watcher queues another showTab() for the same tab,
    // which then stops at the check above.
    m_tab = index;
    m_tabIndex.set(index);
    // The field left behind lets go of the focus first: hiding it with the
    // focus would hand the focus on inside its tab and scroll that tab.
    QWidget *focus = QApplication::focusWidget();
    if (QWidget *leaving = m_body->currentView(); focus && leaving && leaving != m_body->view(index)
                                                    && leaving->isAncestorOf(focus))
        focus->clearFocus();
    // Copied now, because a focus change during the switch below may overwrite the entry.
    const QPointer<QWidget> focused = m_focused.value(index);
    // The entries are guarded pointers, so a body that was destroyed reads as null and is built
    // again.
    if (!m_bodies[index]) {
        m_bodies[index] = buildTab(index);
        m_body->view(index)->layout()->addWidget(m_bodies[index]);
    }
    m_body->setCurrentIndex(index, true);
    // Drops a field still waiting for an earlier tab; the tab chosen last decides where the focus
    // goes.
    m_pendingFocus = nullptr;
    if (focused && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);
    else if (focused)
        m_pendingFocus = focused; // given back when its tab slides into view
    placeSave();
}

// A tab's data loads once the views have come to rest on it, so a tap that
// slides past other tabs loads only the one it ends on.
void BrainScreen::loadSettledTab(int index)
{
    // The views may settle on a tab that has been left in the meantime; nothing is loaded for it.
    if (index != m_tab)
        return;
    // Tabs 3, 4 and 5 fetch again each time the views settle on them, while tabs 0 to 2 request
    // nothing here.
    if (index == 3)
        [[maybe_unused]] auto t = m_brain->fetchUserIcps();
    if (index == 4)
        [[maybe_unused]] auto t = m_brain->fetchStagePrompts();
    if (index == 5)
        [[maybe_unused]] auto t = m_brain->fetchLeadPlanLeads();
}
