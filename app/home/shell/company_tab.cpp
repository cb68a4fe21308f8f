/*
 * Builds a tab bar and one body per tab for the user's role, and builds them again when a role
 * change alters the tab set. Lists are described in a shared static table, which is read when
 * bodies are built and again at each tab change. The bar and the swipeable bodies share
 * m_selection, and a change of it ends in tabSettled, which updates HomeController and calls the
 * operations of the lists. A list must be described before the tabs are built for its body to
 * appear.
 */
#include "app/home/shell/company_tab.h"

#include "app/auth/access/access_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"

#include <QHash>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

QHash<int, CompanyTab::List> &lists()
{
    static QHash<int, CompanyTab::List> described;
    return described;
}

// The pointer leads into the shared table, so it must not be kept across setList or clearLists.
const CompanyTab::List *listOf(CompanyTab::Kind kind)
{
    const auto it = lists().constFind(int(kind));
    return it == lists().cend() ? nullptr : &*it;
}

template <class F>
void callIfSet(const F &operation)
{
    if (operation)
        operation();
}

} // namespace

void CompanyTab::setList(Kind kind, List list)
{
    // A second description of the same kind replaces the first, but bodies already built stay as
    // they are.
    lists().insert(int(kind), std::move(list));
}

void CompanyTab::clearLists()
{
    lists().clear();
}

QList<CompanyTab::Kind> CompanyTab::tabsFor(UserRole role)
{
    if (role == UserRole::masterAdmin)
        return {Kind::Companies, Kind::MyCompanies, Kind::CompanyLists};
    return {Kind::Companies, Kind::CompanyLists};
}

QString CompanyTab::label(Kind kind)
{
    switch (kind) {
    case Kind::Companies:
        return u"Companies"_s;
    case Kind::MyCompanies:
        return u"My Companies"_s;
    case Kind::CompanyLists:
        return u"Company Lists "_s;
    }
    return {};
}

QString CompanyTab::activeName(Kind kind)
{
    return label(kind).trimmed();
}

CompanyTab::CompanyTab(QWidget *parent)
    : QWidget(parent)
{
    m_home = &HomeController::ensureRegistered();
    m_access = &AccessController::ensureRegistered();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The bodies follow the tab bar and a sideways swipe moves it: both go
    // through the selection.
    m_bodies = new SwipeTabView(this);
    m_bodies->setObjectName(u"companyTabBodies"_s);
    column->addWidget(m_bodies, 1);
    m_bodies->bindIndex(m_selection, this);

    m_selection.watch(this, [this](int position) { tabSettled(position); });
    m_access->role.watch(this, [this] { rebuild(); });
    rebuild();
}

void CompanyTab::rebuild()
{
    // Without an AccessController the tabs fall back to those of a partner.
    const UserRole role = m_access ? m_access->role() : UserRole::partner;
    // A role whose tabs are the ones shown (the start value giving way to
    // the loaded role) keeps the bodies and whatever the user has in them.
    if (m_bar && tabsFor(role) == m_tabs)
        return;
    m_tabs = tabsFor(role);
    platform::log::debug(u"CompanyTab: "_s, u"%1 tabs for %2"_s.arg(QString::number(m_tabs.size()),
                                                                    userRoleLabel(role)));

    m_bodies->clear();
    QStringList labels;
    for (const Kind kind : std::as_const(m_tabs)) {
        labels.append(label(kind));
        const List *list = listOf(kind);
        // A missing createBody and one that returns null both lead to the placeholder page.
        QWidget *body = list && list->createBody ? list->createBody() : nullptr;
        m_bodies->addView(body ? body : new FeatureUnavailablePage(activeName(kind), u"CompanyTab"_s));
    }

    const int stored = m_home ? m_home->companyTabIndex() : 0;
    // The stored index may come from a role with more tabs: 2 with two tabs left becomes min(2, 1)
    // = 1.
    const int initial = std::clamp(stored, 0, int(m_tabs.size()) - 1);
    delete m_bar;
    m_bar = new AppTabBarCommonWidget(
        labels,
        [this](int position) {
            if (m_home)
                m_home->companyTabIndex.set(position);
        },
        &m_selection, this);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_bar);
    // Building the tab set is no tab change.
    m_building = true;
    m_bodies->setCurrentIndex(initial, false);
    // While m_building is set tabSettled returns at once, so a notice arriving here clears no
    // search and fetches nothing.
    m_selection.set(initial);
    m_building = false;
}

QWidget *CompanyTab::currentBody() const
{
    return m_bodies->currentView();
}

void CompanyTab::tabSettled(int position)
{
    if (m_building || position < 0 || position >= m_tabs.size())
        return;
    try {
        // Goes over all three kinds, not just m_tabs, so a list without a tab for this role leaves
        // multi-select too.
        for (const Kind kind : {Kind::Companies, Kind::MyCompanies, Kind::CompanyLists}) {
            const List *list = listOf(kind);
            if (list && list->isSelectionMode && list->isSelectionMode())
                callIfSet(list->leaveSelectionMode);
        }
        const Kind shown = m_tabs.at(position);
        if (m_home) {
            m_home->companyTabIndex.set(position);
            m_home->activeCompanyTab.set(activeName(shown));
        }
        for (const Kind other : {Kind::Companies, Kind::MyCompanies, Kind::CompanyLists}) {
            if (other == shown)
                continue;
            if (const List *list = listOf(other))
                callIfSet(list->clearSearch);
        }
        if (shown != Kind::Companies) {
            const List *list = listOf(shown);
            // An unset isLoading counts as not loading and an unset isEmpty as not empty, so a
            // list that cannot tell whether it is empty is not fetched.
            const bool loading = list && list->isLoading && list->isLoading();
            const bool empty = list && list->isEmpty && list->isEmpty();
            if (list && !loading && empty)
                callIfSet(list->fetchFirstPage);
        }
    } catch (const std::exception &error) {
        // A list whose controller is gone; the tab change stands.
        platform::log::debug(u"CompanyTab: "_s, QString::fromUtf8(error.what()));
    }
}
