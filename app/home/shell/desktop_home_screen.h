#pragma once

// The signed-in desktop: the sidebar on the left, and on the right the top
// bar over the content area, which shows the home tabs or, above them, the
// page stack of DesktopNavController.

#include <QHash>
#include <QPointer>
#include <QStackedWidget>
#include <QStringList>
#include <QWidget>

class AccessController;
class BottomNavController;
class DesktopNavController;
class DesktopSidebar;
class DesktopTopBar;

// One layer per home tab of the role, all built at once and kept alive; the
// shown one is the tab index clamped to the list.
class DtLoadErrorPanel;
class HomeController;

class DtTabContent : public QStackedWidget
{
    Q_OBJECT
public:
    explicit DtTabContent(QWidget *parent = nullptr);

    QStringList tabKeys() const { return m_keys; }
    // The layer of a tab ("__tab_" and the key is its object name).
    QWidget *tabLayer(const QString &key) const { return m_layers.value(key); }
    QString shownTabKey() const;

    // Shown in the tabs' place while the role is unknown because the user's
    // own record could not be read; none otherwise.
    DtLoadErrorPanel *accountFailurePanel() const { return m_accountFailure; }

private:
    void rebuildTabs();
    void showCurrent();
    void showAccountFailure();

    QPointer<AccessController> m_access;
    QPointer<BottomNavController> m_bottomNav;
    QPointer<HomeController> m_home;
    QStringList m_keys;
    QHash<QString, QWidget *> m_layers;
    DtLoadErrorPanel *m_accountFailure = nullptr;
};

// Layer 0 the home tabs ("__home_tabs__"), layers 1 to n the stacked pages
// in order; the top one is shown.
class DesktopContent : public QStackedWidget
{
    Q_OBJECT
public:
    explicit DesktopContent(QWidget *parent = nullptr);

    DtTabContent *homeTabs() const { return m_tabs; }
    // The shown layer's widget: a stacked page or the home tabs.
    QWidget *shownLayer() const { return currentWidget(); }

private:
    void syncPages();

    QPointer<DesktopNavController> m_nav;
    DtTabContent *m_tabs = nullptr;
};

class DesktopHomeScreen : public QWidget
{
    Q_OBJECT
public:
    // Registers a DesktopNavController when none is registered.
    explicit DesktopHomeScreen(QWidget *parent = nullptr);

    DesktopSidebar *sidebar() const { return m_sidebar; }
    DesktopTopBar *topBar() const { return m_topBar; }
    DesktopContent *content() const { return m_content; }

private:
    DesktopSidebar *m_sidebar = nullptr;
    DesktopTopBar *m_topBar = nullptr;
    DesktopContent *m_content = nullptr;
};
