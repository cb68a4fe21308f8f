#pragma once

// The tabbed body of the small-screen company page: "Companies", "My
// Companies" (Master Admin only) and "Company Lists ". The chosen tab lives
// in HomeController (companyTabIndex, activeCompanyTab), so the page's app
// bar and add button follow it and reopening the page restores it.
//
// The tab bodies and their list controllers belong to the companies feature,
// which describes each list once at start-up:
//
//   CompanyTab::setList(CompanyTab::Kind::MyCompanies, {
//       .createBody = [] { return new MyCompaniesTabContent(...); },
//       .isSelectionMode = [] { return myCompanies().isSelectionMode(); }, ...});
//
// A tab whose list is not described yet shows the feature-unavailable page.

#include "app/auth/access/user_role.h"

#include "platform/rx/rx.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class AccessController;
class AppTabBarCommonWidget;
class HomeController;
class SwipeTabView;

class CompanyTab : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Companies, MyCompanies, CompanyLists };

    // What the tab change asks of one tab's list; an empty operation is skipped.
    struct List
    {
        std::function<QWidget *()> createBody; // a new body, each time the tab set is built
        std::function<bool()> isSelectionMode;
        // Leaves multi-select: Companies clears its selection, the others toggle it off.
        std::function<void()> leaveSelectionMode;
        std::function<void()> clearSearch;
        std::function<bool()> isLoading;
        std::function<bool()> isEmpty;
        std::function<void()> fetchFirstPage; // My Companies and Company Lists
    };

    static void setList(Kind kind, List list);
    static void clearLists(); // tests

    // The tabs of the role, in order.
    static QList<Kind> tabsFor(UserRole role);
    // "Companies", "My Companies", "Company Lists " (with its trailing blank).
    static QString label(Kind kind);
    // The name kept in activeCompanyTab: the label without the trailing blank.
    static QString activeName(Kind kind);

    explicit CompanyTab(QWidget *parent = nullptr);

    int currentIndex() const { return m_selection(); }
    QList<Kind> tabs() const { return m_tabs; }
    AppTabBarCommonWidget *tabBar() const { return m_bar; }
    QWidget *currentBody() const;
    // The tab bodies: they follow the tab bar and can be swiped.
    SwipeTabView *bodies() const { return m_bodies; }

    // What a settled change to `position` does: every list leaves multi-select,
    // the position and the tab's name are stored, the other tabs' searches
    // are cleared and an empty list that is not loading loads. Errors are
    // swallowed; the change stands.
    void tabSettled(int position);

private:
    void rebuild();

    QPointer<HomeController> m_home;
    QPointer<AccessController> m_access;
    QList<Kind> m_tabs;
    platform::Rx<int> m_selection{0};
    AppTabBarCommonWidget *m_bar = nullptr;
    SwipeTabView *m_bodies = nullptr;
    bool m_building = false;
};
