#include "app/home/shell/desktop_home_screen.h"

#include "app/auth/access/access_controller.h"
#include "app/core/desktop_nav_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/home/shell/bottom_nav_controller.h"
#include "app/home/shell/desktop_sidebar.h"
#include "app/home/shell/desktop_top_bar.h"
#include "app/home/shell/main_tabs.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/table/dt_load_error.h"

#include "platform/locator/locator.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DtTabContent::DtTabContent(QWidget *parent)
    : QStackedWidget(parent)
{
    setObjectName(u"__home_tabs__"_s);
    auto &locator = platform::Locator::instance();
    m_access = locator.tryFind<AccessController>();
    m_bottomNav = locator.tryFind<BottomNavController>();
    if (m_access) {
        m_access->role.watch(this, [this] { rebuildTabs(); });
        m_access->roleKnown.watch(this, [this] { rebuildTabs(); });
    }
    if (m_bottomNav)
        m_bottomNav->currentIndex.watch(this, [this] { showCurrent(); });
    m_home = locator.tryFind<HomeController>();
    if (m_home)
        m_home->selfDetailFailure.watch(this, [this] { showAccountFailure(); });
    rebuildTabs();
}

void DtTabContent::showAccountFailure()
{
    // The tabs follow the role, which comes with the user's own record: when
    // that read failed, say so where the tabs would be, and read it again on
    // Retry, so that one passing server error does not leave an empty shell.
    const bool failed = m_access && !m_access->roleKnown() && m_home && m_home->selfDetailFailure().has_value();
    if (!failed) {
        if (m_accountFailure)
            m_accountFailure->hide();
        showCurrent();
        return;
    }
    if (!m_accountFailure) {
        m_accountFailure = new DtLoadErrorPanel(u"your account"_s, [home = m_home] {
            if (home)
                [[maybe_unused]] auto reading = home->getUserSelfDetail();
        });
        m_accountFailure->setObjectName(u"accountLoadError"_s);
        addWidget(m_accountFailure);
    }
    m_accountFailure->setReason(m_home->selfDetailFailure().value_or(QString()));
    m_accountFailure->show();
    setCurrentWidget(m_accountFailure);
}

void DtTabContent::rebuildTabs()
{
    // Until the role is known no tab is shown: a staff user's shell must not
    // open as a partner's and change under the user's hand.
    const QStringList keys = m_access && !m_access->roleKnown()
                                 ? QStringList()
                                 : main_tabs::enabledTabs(m_access ? m_access->role() : UserRole::partner);
    // Tabs that stay keep their page and its state; a tab the role lost goes.
    for (auto it = m_layers.begin(); it != m_layers.end();) {
        if (!keys.contains(it.key())) {
            removeWidget(it.value());
            it.value()->deleteLater();
            it = m_layers.erase(it);
        } else {
            ++it;
        }
    }
    for (const QString &key : keys) {
        QWidget *layer = m_layers.value(key);
        if (!layer) {
            layer = ShellPages::create(main_tabs::tabPageId(key), main_tabs::tabTitle(key));
            layer->setObjectName(u"__tab_"_s + key);
            m_layers.insert(key, layer);
        }
        removeWidget(layer);
    }
    for (const QString &key : keys)
        addWidget(m_layers.value(key));
    m_keys = keys;
    showAccountFailure();
}

void DtTabContent::showCurrent()
{
    const QString key = shownTabKey();
    if (QWidget *layer = m_layers.value(key))
        setCurrentWidget(layer);
}

QString DtTabContent::shownTabKey() const
{
    return main_tabs::tabKeyAt(m_bottomNav ? m_bottomNav->currentIndex() : 0, m_keys);
}

DesktopContent::DesktopContent(QWidget *parent)
    : QStackedWidget(parent)
{
    m_nav = platform::Locator::instance().tryFind<DesktopNavController>();
    m_tabs = new DtTabContent(this);
    addWidget(m_tabs);
    if (m_nav)
        m_nav->entries.watch(this, [this] { syncPages(); });
    syncPages();
}

void DesktopContent::syncPages()
{
    const QList<QWidget *> pages = m_nav ? m_nav->stackPages() : QList<QWidget *>{};
    // Take every stacked page out (the controller owns them and deletes those
    // that left the stack), then put the stack back in order: pages that stay
    // keep their state.
    while (count() > 1)
        removeWidget(widget(1));
    for (QWidget *page : pages) {
        if (page)
            addWidget(page);
    }
    setCurrentIndex(count() - 1);
}

DesktopHomeScreen::DesktopHomeScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"desktopHomeScreen"_s);
    auto &locator = platform::Locator::instance();
    locator.findOrPut<DesktopNavController>([] { return std::make_unique<DesktopNavController>(); });
    locator.findOrPut<BottomNavController>([] { return std::make_unique<BottomNavController>(); });
    AccessController::ensureRegistered();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sidebar = new DesktopSidebar(this);
    row->addWidget(m_sidebar);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_topBar = new DesktopTopBar(this);
    column->addWidget(m_topBar);
    m_content = new DesktopContent(this);
    column->addWidget(m_content, 1);
    row->addLayout(column, 1);
}
