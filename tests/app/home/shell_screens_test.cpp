// The desktop shell offscreen: the sidebar for each role, what its entries
// open, the top bar's title and back arrow, the user menu and the logout and
// delete-data confirmations.
#include "tests/app/home/shell_fixture.h"
#include "app/lists/table/dt_load_error.h"
#include "app/home/controller/home_controller.h"

#include "app/auth/account/account_controller.h"
#include "app/auth/account/ui/desktop/account_screen_desktop.h"
#include "app/auth/account/ui/desktop/edit_password_screen_desktop.h"
#include "app/core/desktop_nav_controller.h"
#include "app/core/rivevad_splash_screen.h"
#include "app/home/shell/bottom_nav_controller.h"
#include "app/home/shell/desktop_dialogs.h"
#include "app/home/shell/desktop_sidebar.h"
#include "app/home/shell/desktop_top_bar.h"
#include "app/home/shell/home_screen.h"
#include "app/home/shell/home_shell_feature.h"
#include "app/home/controller/home_controller.h"
#include "app/core/shared_pref.h"
#include "tests/support/app_look.h"
#include "tests/support/readable_page.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/support/shown_text.h"
#include "tests/support/test_clock.h"
#include "tests/support/keeps_place.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

class ShellScreenTest : public ShellTest
{
protected:
    // Both controllers are looked up on each call and not kept, so no reference outlives the
    // locator's reset in TearDown.
    DesktopNavController &nav() { return platform::Locator::instance().find<DesktopNavController>(); }
    BottomNavController &bottomNav() { return platform::Locator::instance().find<BottomNavController>(); }

    // isVisibleTo asks whether an entry would show once the sidebar does. Entries that are
    // scrolled out of view still count, while those in a folded section do not.
    static QStringList visibleLabels(const DesktopSidebar *sidebar)
    {
        QStringList out;
        for (SidebarItem *item : sidebar->items()) {
            if (item->isVisibleTo(sidebar))
                out.append(item->label());
        }
        return out;
    }
    static QStringList activeLabels(const DesktopSidebar *sidebar)
    {
        QStringList out;
        for (SidebarItem *item : sidebar->items()) {
            if (item->isActive())
                out.append(item->label());
        }
        return out;
    }
    // Returns an identifier, not the heading: the page id when the feature's page is unavailable,
    // the object name for any other layer. The heading is read from the top bar instead.
    static QString shownPageTitle(DesktopHomeScreen *shell)
    {
        if (auto *unavailable = qobject_cast<FeatureUnavailablePage *>(shell->content()->shownLayer()))
            return unavailable->pageId();
        return shell->content()->shownLayer()->objectName();
    }
};

// The expected shell of one role right after it opens. firstTab is a tab key and title the text of
// the top bar, which can differ, as "deals" and "Deals Management" do.
struct RoleShell
{
    UserRole role;
    QStringList sidebar;
    QString firstTab;
    QString title;
    const char *shot;
};

// Uses WithParamInterface because ShellScreenTest already derives from testing::Test;
// TestWithParam would bring in that base a second time.
class ShellForRole : public ShellScreenTest, public ::testing::WithParamInterface<RoleShell>
{
};

TEST_P(ShellForRole, ShowsTheRolesSidebarAndStartsOnTheFirstTab)
{
    const RoleShell &c = GetParam();
    DesktopHomeScreen *shell = showShell(c.role);
    EXPECT_EQ(shell->sidebar()->width(), DesktopSidebar::kWidth);
    EXPECT_EQ(shell->topBar()->height(), DesktopTopBar::kHeight);
    EXPECT_EQ(visibleLabels(shell->sidebar()), c.sidebar);
    EXPECT_EQ(shell->content()->homeTabs()->shownTabKey(), c.firstTab);
    // The tabs are the layer shown while no page is stacked above them, which is also why there is
    // no back arrow.
    EXPECT_EQ(shell->content()->shownLayer(), shell->content()->homeTabs());
    EXPECT_EQ(shell->topBar()->titleText(), c.title);
    EXPECT_FALSE(shell->topBar()->showsBackArrow());
    // No tab feature is built into this test: each tab says so plainly.
    auto *tab = qobject_cast<FeatureUnavailablePage *>(shell->content()->homeTabs()->currentWidget());
    ASSERT_NE(tab, nullptr);
    // A tab's page is named after its key, for example "__tab_contacts" for a Partner.
    EXPECT_EQ(tab->objectName(), u"__tab_"_s + c.firstTab);
    saveShot(QString::fromLatin1(c.shot));
    // Entries, section arrows and the top bar draw the set's pictures.
    using test_support::findIcon;
    // Brain and Leads are entries of all four roles, so these lookups hold in every case. The
    // Dashboard entry would not do, as two roles lack it.
    EXPECT_NE(findIcon(shell->sidebar()->item(u"Brain"_s), u"brain"_s), nullptr);
    EXPECT_NE(findIcon(shell->sidebar()->item(u"Leads"_s), u"lead_tab"_s), nullptr);
    EXPECT_NE(findIcon(shell->sidebar(), u"arrow_down"_s), nullptr);
    EXPECT_NE(findIcon(shell->topBar(), u"bell"_s), nullptr);
    EXPECT_NE(findIcon(shell->topBar()->userMenuButton(), u"arrow_down"_s), nullptr);
}

// A Sub-Admin starts on the dashboard tab without having a Dashboard entry, and lists Companies
// twice. A Partner starts on contacts, the first of the four tabs of that role.
INSTANTIATE_TEST_SUITE_P(
    Roles, ShellForRole,
    ::testing::Values(
        RoleShell{UserRole::masterAdmin,
                  {u"Dashboard"_s, u"Brain"_s, u"LinkedIn"_s, u"Workflow"_s, u"Contacts"_s, u"Leads"_s, u"Deals"_s,
                   u"Task"_s, u"Companies"_s, u"Campaigns"_s, u"Templates"_s, u"Forms"_s, u"Meetings"_s, u"Teams"_s,
                   u"Partners"_s, u"Business"_s, u"Invites"_s, u"Master Companies"_s, u"Master Contacts"_s,
                   u"Unsubscribe List"_s, u"Integration"_s, u"Academy"_s, u"Customization"_s, u"Delete Data"_s},
                  u"dashboard"_s, u"Dashboard"_s, "shell_master_admin.png"},
        RoleShell{UserRole::admin,
                  {u"Dashboard"_s, u"Brain"_s, u"LinkedIn"_s, u"Contacts"_s, u"Leads"_s, u"Deals"_s, u"Task"_s,
                   u"Companies"_s, u"Campaigns"_s, u"Templates"_s, u"Forms"_s, u"Meetings"_s, u"Teams"_s,
                   u"Partners"_s, u"Invites"_s, u"Integration"_s, u"Academy"_s, u"Customization"_s, u"Delete Data"_s},
                  u"dashboard"_s, u"Dashboard"_s, "shell_admin.png"},
        RoleShell{UserRole::subAdmin,
                  {u"Brain"_s, u"LinkedIn"_s, u"Contacts"_s, u"Leads"_s, u"Deals"_s, u"Companies"_s, u"Companies"_s,
                   u"Campaigns"_s, u"Templates"_s, u"Forms"_s, u"Meetings"_s, u"Teams"_s, u"Integration"_s,
                   u"Academy"_s, u"Delete Data"_s},
                  u"dashboard"_s, u"Dashboard"_s, "shell_sub_admin.png"},
        RoleShell{UserRole::partner,
                  {u"Brain"_s, u"LinkedIn"_s, u"Contacts"_s, u"Leads"_s, u"Deals"_s, u"Task"_s, u"Companies"_s,
                   u"Meetings"_s, u"Invites"_s, u"Integration"_s, u"Academy"_s, u"Delete Data"_s},
                  u"contacts"_s, u"Contacts"_s, "shell_partner.png"}));

TEST_F(ShellScreenTest, APageEntryReplacesTheStackAndATabEntryEmptiesIt)
{
    DesktopHomeScreen *shell = showShell(UserRole::masterAdmin);
    DesktopSidebar *sidebar = shell->sidebar();
    QTest::mouseClick(sidebar->item(u"Brain"_s), Qt::LeftButton);
    EXPECT_EQ(sidebar->routeKey(), u"brain"_s);
    // A page opened from the sidebar becomes the only entry of the stack and cannot be popped, so
    // no back arrow is shown for it.
    ASSERT_EQ(nav().entries.size(), 1);
    EXPECT_FALSE(nav().canPop());
    EXPECT_EQ(shell->topBar()->titleText(), u"Brain"_s);
    EXPECT_FALSE(shell->topBar()->showsBackArrow());
    auto *page = qobject_cast<FeatureUnavailablePage *>(shell->content()->shownLayer());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pageId(), u"BrainScreenDesktop"_s);
    EXPECT_TRUE(page->message().contains(u"not available yet"_s));
    EXPECT_EQ(activeLabels(sidebar), QStringList{u"Brain"_s});

    // The same entry again: a fresh page replaces the old one.
    QPointer<QWidget> first = page;
    sidebar->item(u"Brain"_s)->click();
    ASSERT_EQ(nav().entries.size(), 1);
    // The QPointer turns null when the old page is destroyed. The comparison therefore holds even
    // if the new page were given the old one's address.
    EXPECT_NE(nav().stackPages().first(), first.data());

    // The current tab's entry still empties the stack.
    sidebar->item(u"Dashboard"_s)->click();
    // The dashboard was the current tab all along, so its index does not change with this click.
    // Emptying the stack must not depend on a change of index.
    EXPECT_TRUE(nav().entries.isEmpty());
    EXPECT_TRUE(sidebar->routeKey().isEmpty());
    EXPECT_EQ(shell->content()->shownLayer(), shell->content()->homeTabs());
    EXPECT_EQ(shell->topBar()->titleText(), u"Dashboard"_s);
    EXPECT_EQ(activeLabels(sidebar), QStringList{u"Dashboard"_s});

    sidebar->item(u"Leads"_s)->click();
    // Leads is position 3 in the Master Admin's list, after dashboard, contacts and tasks.
    EXPECT_EQ(bottomNav().currentIndex(), 3);
    EXPECT_EQ(shell->topBar()->titleText(), u"Leads"_s);
    EXPECT_EQ(shell->content()->homeTabs()->shownTabKey(), u"leads"_s);
    EXPECT_EQ(activeLabels(sidebar), QStringList{u"Leads"_s});
}

TEST_F(ShellScreenTest, ARegisteredFeaturePageIsOpenedWithItsPreparation)
{
    // Registered under the page id that the Teams entry carries. The factory makes a new widget on
    // each call, as opening an entry again replaces its page. TearDown clears the registration.
    ShellPages::registerPage(u"TeamsScreenDesktop"_s, [](const QVariantMap &) {
        auto *page = new QLabel(u"the teams page"_s);
        page->setObjectName(u"teamsPage"_s);
        return page;
    });
    DesktopHomeScreen *shell = showShell(UserRole::admin);
    shell->sidebar()->item(u"Teams"_s)->click();
    EXPECT_EQ(shell->content()->shownLayer()->objectName(), u"teamsPage"_s);
    // The title comes from the sidebar entry, not from the page, whose own text is different.
    EXPECT_EQ(shell->topBar()->titleText(), u"Teams"_s);
}

TEST_F(ShellScreenTest, OnlyTheClickedCompaniesEntryOfASubAdminIsHighlighted)
{
    DesktopHomeScreen *shell = showShell(UserRole::subAdmin);
    DesktopSidebar *sidebar = shell->sidebar();
    // The second argument counts equal labels from zero, so 1 is the second Companies entry, the
    // one with the key "companies2".
    SidebarItem *second = sidebar->item(u"Companies"_s, 1);
    ASSERT_NE(second, nullptr);
    second->click();
    EXPECT_EQ(sidebar->routeKey(), u"companies2"_s);
    EXPECT_TRUE(second->isActive());
    EXPECT_FALSE(sidebar->item(u"Companies"_s, 0)->isActive());
    EXPECT_EQ(shownPageTitle(shell), u"CompanyScreenDesktop"_s);
    EXPECT_EQ(shell->topBar()->titleText(), u"Companies"_s);

    // A Sub-Admin's list starts with the dashboard, which has no entry.
    sidebar->item(u"Contacts"_s)->click();
    // Contacts is therefore index 1 here, whereas the same click by a Partner would give 0.
    EXPECT_EQ(bottomNav().currentIndex(), 1);
}

TEST_F(ShellScreenTest, APushedPageShowsABackArrowAndPoppingShowsTheTabAgain)
{
    DesktopHomeScreen *shell = showShell(UserRole::partner);
    auto *record = new QLabel(u"record"_s);
    // A pushed page can be popped even when it is the only entry. A page from the sidebar also
    // stands alone but has no arrow, so the number of entries does not decide it.
    nav().push(record, u"Lead Details"_s);
    EXPECT_EQ(shell->content()->shownLayer(), record);
    EXPECT_EQ(shell->topBar()->titleText(), u"Lead Details"_s);
    ASSERT_TRUE(shell->topBar()->showsBackArrow());
    QTest::mouseClick(shell->topBar()->backButton(), Qt::LeftButton);
    EXPECT_TRUE(nav().entries.isEmpty());
    EXPECT_EQ(shell->content()->shownLayer(), shell->content()->homeTabs());
    // With the stack empty the title falls back to that of the current tab.
    EXPECT_EQ(shell->topBar()->titleText(), u"Contacts"_s);
}

TEST_F(ShellScreenTest, PagesBelowTheTopStayAlive)
{
    DesktopHomeScreen *shell = showShell(UserRole::partner);
    // Held by a QPointer, which turns null if the page is destroyed, so its survival can be
    // checked without touching a dead widget.
    QPointer<QLabel> list = new QLabel(u"list"_s);
    // replace makes the list the bottom of the stack, and the push that follows covers it.
    // Destroying it there would lose what the user had on it, such as the scroll position.
    nav().replace(list, u"Invites"_s);
    auto *record = new QLabel(u"record"_s);
    nav().push(record, u"Invite"_s);
    EXPECT_EQ(shell->content()->shownLayer(), record);
    nav().pop();
    QCoreApplication::processEvents();
    ASSERT_FALSE(list.isNull());
    EXPECT_EQ(shell->content()->shownLayer(), list.data());
}

TEST_F(ShellScreenTest, AnIndexPastTheListShowsTitlesAndHighlightsTheLastTab)
{
    DesktopHomeScreen *shell = showShell(UserRole::masterAdmin);
    // The Master Admin has five tabs, so 9 is clamped to 4. The tab key, the page, the title and
    // the highlight all have to follow the clamped index; reading the raw one in any of them would
    // make them disagree.
    bottomNav().changePage(9);
    EXPECT_EQ(shell->content()->homeTabs()->shownTabKey(), u"deals"_s);
    EXPECT_EQ(shell->content()->homeTabs()->currentWidget()->objectName(), u"__tab_deals"_s);
    EXPECT_EQ(shell->topBar()->titleText(), u"Deals Management"_s);
    EXPECT_EQ(activeLabels(shell->sidebar()), QStringList{u"Deals"_s});
}

TEST_F(ShellScreenTest, TheSidebarFollowsTheRoleWhenItIsLoaded)
{
    DesktopHomeScreen *shell = showShell(UserRole::partner);
    EXPECT_EQ(shell->sidebar()->item(u"Dashboard"_s), nullptr);
    EXPECT_EQ(shell->content()->homeTabs()->tabKeys().size(), 4);
    // The role changes while the shell is open and without any click. The first position was
    // contacts for a Partner and is the dashboard now, so the title changes with the list. Entries
    // are looked up again afterwards because the sidebar has been filled anew.
    access().role.set(UserRole::masterAdmin);
    ASSERT_NE(shell->sidebar()->item(u"Dashboard"_s), nullptr);
    EXPECT_EQ(shell->content()->homeTabs()->tabKeys().first(), u"dashboard"_s);
    EXPECT_EQ(shell->topBar()->titleText(), u"Dashboard"_s);
}

// A first sign-in against a slow backend: nothing stored tells the role, so
// the shell holds its sidebar, tabs and title until the user self-detail
// answers, and then opens straight as the Master Admin's, never as a
// partner's first.
TEST_F(ShellScreenTest, BeforeTheRoleIsKnownTheShellHoldsItsRolePartsWithASlowBackend)
{
    // The delay keeps the answer back long enough to look at the shell while the request is under
    // way. The role is read from the name of the group in this record.
    backend.answer("GET", u"/user/self_detail/"_s,
                   Answer::json(QJsonObject{{u"groups"_s, QJsonArray{QJsonObject{{u"name"_s, u"Master Admin"_s}}}}})
                       .withDelay(1500ms));
    // The shell is built by hand here, since showShell would declare the role known.
    ASSERT_FALSE(access().roleKnown());
    auto *shell = new DesktopHomeScreen;
    window->layout()->addWidget(shell);
    window->show();
    QStringList tabsSeen;
    // Takes the tab list at the moment the role becomes known. If roleKnown changed before the
    // role itself, a Partner's list starting with contacts would be caught here, although the
    // final state would look right.
    access().roleKnown.watch(shell, [&] { tabsSeen = shell->content()->homeTabs()->tabKeys(); });
    // Checked twice, before the request and while it is out, because sending the request must not
    // release the shell either.
    const auto held = [&] {
        EXPECT_TRUE(shell->sidebar()->items().isEmpty());
        EXPECT_TRUE(shell->content()->homeTabs()->tabKeys().isEmpty());
        EXPECT_TRUE(shell->topBar()->titleText().isEmpty());
    };
    held();

    HomeController home;
    // The coroutine starts at once and its task is kept, so the test can look at the shell before
    // it waits for the end.
    auto reading = home.getUserSelfDetail();
    // Once the backend has counted the request, the delayed answer is still to come, and the
    // second check falls in that gap.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/user/self_detail/"_s) == 1; }));
    held(); // the request is out, its answer not yet in
    saveShot(u"shell_role_pending.png"_s);
    runTask(std::move(reading));

    EXPECT_TRUE(access().isMasterAdmin());
    // value(0) gives an empty text when no tabs were seen, so the failure is a plain mismatch and
    // not an access out of range.
    EXPECT_EQ(tabsSeen.value(0), u"dashboard"_s) << "the first tabs shown are the Master Admin's";
    ASSERT_NE(shell->sidebar()->item(u"Dashboard"_s), nullptr);
    EXPECT_EQ(shell->content()->homeTabs()->shownTabKey(), u"dashboard"_s);
    EXPECT_EQ(shell->topBar()->titleText(), u"Dashboard"_s);
}

// One server error on the user's own record right after sign-in: the shell
// says so where its tabs would be, and Retry reads the record again and
// opens the tabs of the role it names.
TEST_F(ShellScreenTest, AFailedReadOfTheUsersOwnRecordOffersRetry)
{
    backend.answer("GET", u"/user/self_detail/"_s, Answer::detail(500, u"Service unavailable"_s));
    ASSERT_FALSE(access().roleKnown());
    // Registered so that the shell and the test work with the same controller. The test starts no
    // read itself, but waits for the failure to show.
    HomeController &home = HomeController::ensureRegistered();
    auto *shell = new DesktopHomeScreen;
    window->layout()->addWidget(shell);
    window->show();
    DtTabContent *tabs = shell->content()->homeTabs();
    // The pointer is tested first because there may be no panel until the read has failed.
    ASSERT_TRUE(waitUntil([&] { return tabs->accountFailurePanel() && tabs->accountFailurePanel()->isVisible(); }));
    EXPECT_EQ(tabs->accountFailurePanel()->title(), u"Could not load your account"_s);
    // The reason is the text the server sent; only the title is the application's own.
    EXPECT_EQ(tabs->accountFailurePanel()->reason(), u"Service unavailable"_s);
    EXPECT_TRUE(tabs->tabKeys().isEmpty());
    saveShot(u"shell_account_failed.png"_s);

    // Takes the place of the failing answer for the same method and path, so only a request sent
    // from now on can succeed.
    backend.answer("GET", u"/user/self_detail/"_s,
                   Answer::json(QJsonObject{{u"groups"_s, QJsonArray{QJsonObject{{u"name"_s, u"Master Admin"_s}}}}}));
    tabs->accountFailurePanel()->retryButton()->click();
    // Waits for both, because a known role does not by itself say that the read has ended. The
    // failure checked below could otherwise be looked at too early.
    ASSERT_TRUE(waitUntil([&] { return access().roleKnown() && !home.isSelfDetailLoading(); }));
    EXPECT_FALSE(tabs->accountFailurePanel()->isVisible());
    EXPECT_FALSE(home.selfDetailFailure().has_value());
    EXPECT_EQ(tabs->shownTabKey(), u"dashboard"_s);
    ASSERT_NE(shell->sidebar()->item(u"Dashboard"_s), nullptr);
}

// A role stored by an earlier run is known from the first frame.
TEST_F(ShellScreenTest, AStoredGroupShowsTheRoleFromTheFirstFrame)
{
    // Stored before the shell is built, since the role has to be there when the shell first asks
    // for it.
    SharedPref::saveString(PrefKeys::userGroupKey, u"Master Admin"_s);
    auto *shell = new DesktopHomeScreen;
    window->layout()->addWidget(shell);
    EXPECT_TRUE(access().roleKnown());
    ASSERT_NE(shell->sidebar()->item(u"Dashboard"_s), nullptr);
    EXPECT_EQ(shell->content()->homeTabs()->shownTabKey(), u"dashboard"_s);
    // No events have been processed and no request was sent, so the role can only have come from
    // the stored group.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(ShellScreenTest, SectionsFoldFromTheirHeaders)
{
    DesktopHomeScreen *shell = showShell(UserRole::partner);
    // A Partner has no untitled top section, which puts AGENTS at 0 and CRM at 1. The title is
    // checked next, so a change of order stops the test.
    SidebarSectionView *crm = shell->sidebar()->sections().at(1);
    ASSERT_EQ(crm->title(), u"CRM"_s);
    EXPECT_TRUE(crm->isExpanded());
    crm->header()->click();
    EXPECT_FALSE(crm->isExpanded());
    // isExpanded changes with the click, but the entries are hidden by the end of the fold.
    // Checking them before the animation has settled would still find them visible.
    ASSERT_TRUE(settleAnimations());
    EXPECT_FALSE(shell->sidebar()->item(u"Leads"_s)->isVisibleTo(shell->sidebar()));
    crm->header()->click();
    ASSERT_TRUE(settleAnimations());
    EXPECT_TRUE(shell->sidebar()->item(u"Leads"_s)->isVisibleTo(shell->sidebar()));
}

// A pinned workflow's name shows as given in its row and claims no Alt key.
TEST_F(ShellScreenTest, APinnedWorkflowsNameTakesNoShortcut)
{
    // Fetches the account controller, or creates it, through the locator, so the sidebar built
    // later reads the same list of pinned workflows.
    auto &account = platform::Locator::instance().findOrPut<AccountController>(
        [] { return std::make_unique<AccountController>(); });
    account.activeWorkflows.assignAll({ActiveWorkflow{u"w1"_s, u"R&D Flow"_s}});
    DesktopHomeScreen *shell = showShell(UserRole::masterAdmin);
    WorkflowAgentExpandable *group = shell->sidebar()->workflowGroup();
    ASSERT_NE(group, nullptr);
    group->header()->click();
    ASSERT_EQ(group->rows().size(), 1);
    WorkflowListRow *row = group->rows().first();
    // Qt takes a single & in a button's text as the mark of a shortcut, so "R&D" would claim Alt+D
    // and be painted without its ampersand.
    EXPECT_TRUE(row->shortcut().isEmpty()) << row->shortcut().toString().toStdString();
    // The accessible name has to carry the name as given, without any doubling of the & that
    // display text may need.
    EXPECT_EQ(row->accessibleName(), u"R&D Flow"_s);
    // Only the first word of a name is painted in its row, so the text to look for is "R&D" and
    // not the full name.
    EXPECT_TRUE(test_support::paintedTexts(row).contains(u"R&D"_s)) << test_support::paintedTexts(row).join(u'|').toStdString();
}

TEST_F(ShellScreenTest, TheWorkflowGroupListsThePinnedWorkflowsAndOpensThem)
{
    auto &account = platform::Locator::instance().findOrPut<AccountController>(
        [] { return std::make_unique<AccountController>(); });
    account.activeWorkflows.assignAll({ActiveWorkflow{u"w1"_s, u"Lead Nurture Flow"_s}});
    DesktopHomeScreen *shell = showShell(UserRole::masterAdmin);
    DesktopSidebar *sidebar = shell->sidebar();
    WorkflowAgentExpandable *group = sidebar->workflowGroup();
    ASSERT_NE(group, nullptr);
    // The group starts folded, although a workflow is pinned, and opens from its header.
    EXPECT_FALSE(group->isExpanded());
    group->header()->click();
    ASSERT_TRUE(group->isExpanded());
    EXPECT_TRUE(group->showsDivider());
    ASSERT_EQ(group->rows().size(), 1);
    WorkflowListRow *row = group->rows().first();
    // Both are taken from the full name "Lead Nurture Flow": its first letter and its first word.
    EXPECT_EQ(row->initial(), u"L"_s);
    EXPECT_EQ(row->shortName(), u"Lead"_s);
    saveShot(u"shell_workflow_group.png"_s);

    row->click();
    // A pinned workflow opens a page without a sidebar route key. No page entry claims the
    // highlight, so the current tab's entry stays lit, while the title shows the full name.
    EXPECT_TRUE(sidebar->routeKey().isEmpty());
    EXPECT_EQ(shell->topBar()->titleText(), u"Lead Nurture Flow"_s);
    EXPECT_EQ(shownPageTitle(shell), u"WorkflowAnalysisScreenDesktop"_s);
    EXPECT_EQ(activeLabels(sidebar), (QStringList{u"Dashboard"_s, u"Workflow"_s})); // the tab, and the open group

    group->children().first()->click();
    // The group's own children do carry a route key. "All Workflow" sets it, and so lights up
    // where a pinned row does not.
    EXPECT_EQ(sidebar->routeKey(), u"workflow_list"_s);
    EXPECT_EQ(shell->topBar()->titleText(), u"Workflow"_s);
    EXPECT_TRUE(group->children().first()->isActive());

    // The list is emptied while the group is open, and rows and divider have to go at once,
    // without folding the group or drawing the shell again.
    account.activeWorkflows.clear();
    EXPECT_TRUE(group->rows().isEmpty());
    EXPECT_FALSE(group->showsDivider());
}

// The sidebar drawn again for a role that arrives, and its pinned workflows
// listed again, keep the reader's place in the sidebar.
TEST_F(ShellScreenTest, TheSidebarKeepsTheReadersPlaceWhenItsEntriesChange)
{
    auto &account = platform::Locator::instance().findOrPut<AccountController>(
        [] { return std::make_unique<AccountController>(); });
    QList<ActiveWorkflow> pinned;
    // Twelve workflows and a window only 420 high make the sidebar taller than its view. Without
    // that there would be no scroll position to lose.
    for (int i = 1; i <= 12; ++i)
        pinned.append(ActiveWorkflow{u"w%1"_s.arg(i), u"Flow %1"_s.arg(i)});
    account.activeWorkflows.assignAll(pinned);
    window->resize(1280, 420);
    DesktopHomeScreen *shell = showShell(UserRole::admin);
    DesktopSidebar *sidebar = shell->sidebar();
    // Kept to tell when the reload has landed: the Master Admin's labels differ from these by the
    // five added entries.
    const QStringList adminEntries = visibleLabels(sidebar);
    EXPECT_TRUE(keepsPlace({.page = sidebar,
                            .reload = [&] { access().role.set(UserRole::masterAdmin); },
                            .landed = [&] { return visibleLabels(sidebar) != adminEntries; }}));

    // An Admin has no workflow group, so it can only be looked up after the change of role.
    WorkflowAgentExpandable *group = sidebar->workflowGroup();
    ASSERT_NE(group, nullptr);
    group->header()->click();
    // The rows must have reached their full height before the place in the sidebar is taken.
    ASSERT_TRUE(settleAnimations());
    ASSERT_EQ(group->rows().size(), 12);
    EXPECT_TRUE(keepsPlace({.page = sidebar,
                            .reload = [&] {
                                // The whole list is assigned again with a thirteenth entry at its
                                // end, so all rows are reported as new although only one was
                                // added.
                                pinned.append(ActiveWorkflow{u"w13"_s, u"Flow 13"_s});
                                account.activeWorkflows.assignAll(pinned);
                            },
                            .landed = [&] { return group->rows().size() == 13; }}));
}

TEST_F(ShellScreenTest, TheWorkflowGroupOpensByItselfWhileItsPageIsShown)
{
    DesktopHomeScreen *shell = showShell(UserRole::masterAdmin);
    // Opens a page under the key of the Chat entry without any click on the group. The group has
    // to unfold by itself, or the lit entry would be hidden inside it.
    shell->sidebar()->pushWidget(u"workflow_chat"_s, new QLabel, u"Chat"_s);
    EXPECT_TRUE(shell->sidebar()->workflowGroup()->isExpanded());
    EXPECT_TRUE(shell->sidebar()->workflowGroup()->children().at(1)->isActive());
}

// --- user menu ---------------------------------------------------------------

TEST_F(ShellScreenTest, WithoutANameTheMenuButtonSaysUser)
{
    DesktopHomeScreen *shell = showShell(UserRole::partner);
    // With no name in the session the button falls back to "User", and the initial is taken from
    // that fallback.
    EXPECT_EQ(shell->topBar()->userMenuButton()->displayName(), u"User"_s);
    EXPECT_EQ(shell->topBar()->userMenuButton()->initial(), u"U"_s);
}

TEST_F(ShellScreenTest, TheMenuShowsTheUserAndOpensTheAccountPages)
{
    // The spaces around both values are there to be trimmed. The name keeps its lower case, and
    // only the initial is turned into a capital.
    SessionCache::userName = u"  ada lovelace "_s;
    SessionCache::userEmail = u" ada@example.com "_s;
    DesktopHomeScreen *shell = showShell(UserRole::masterAdmin);
    shell->sidebar()->item(u"Teams"_s)->click();
    UserMenuButton *button = shell->topBar()->userMenuButton();
    EXPECT_EQ(button->displayName(), u"ada lovelace"_s);
    EXPECT_EQ(button->initial(), u"A"_s);

    QTest::mouseClick(button, Qt::LeftButton);
    // The card does not have to exist as soon as the click returns, so the test waits for it
    // before reading from it.
    ASSERT_TRUE(waitUntil([&] { return button->openCard() != nullptr; }));
    EXPECT_TRUE(button->isOpen());
    UserMenuCard *card = button->openCard();
    EXPECT_EQ(card->nameText(), u"ada lovelace"_s);
    EXPECT_EQ(card->emailText(), u"ada@example.com"_s);
    // The card shows a short form of the role, not the group name "Master Admin".
    EXPECT_EQ(card->roleText(), u"Master"_s);
    // Under the button, right edges aligned.
    const QPoint cardTopRight = card->mapTo(window.get(), QPoint(card->width(), 0));
    // Card and button have different parents, so both corners are mapped to the window before they
    // are compared. The card hangs 8 pixels below the button.
    const QPoint buttonBottomRight = button->mapTo(window.get(), QPoint(button->width(), button->height()));
    EXPECT_EQ(cardTopRight.x(), buttonBottomRight.x());
    EXPECT_EQ(cardTopRight.y(), buttonBottomRight.y() + 8);
    saveShot(u"shell_user_menu.png"_s);
    EXPECT_NE(test_support::findIcon(card, u"arrow_right_small"_s), nullptr);

    card->profileRow()->click();
    ASSERT_TRUE(waitUntil([&] { return !button->isOpen(); }));
    EXPECT_EQ(shell->topBar()->titleText(), u"Account"_s);
    // The account page lies above the Teams page opened earlier and has no sidebar entry of its
    // own.
    EXPECT_NE(qobject_cast<AccountScreenDesktop *>(shell->content()->shownLayer()), nullptr);
    // The sidebar keeps its highlight.
    EXPECT_EQ(activeLabels(shell->sidebar()), QStringList{u"Teams"_s});

    button->click();
    // Each opening is waited for and its card fetched anew. The pointer from the first opening is
    // not used again, since that menu has been closed.
    ASSERT_TRUE(waitUntil([&] { return button->openCard() != nullptr; }));
    button->openCard()->changePasswordButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !button->isOpen(); }));
    EXPECT_EQ(shell->topBar()->titleText(), u"Change Password"_s);
    EXPECT_NE(qobject_cast<EditPasswordScreenDesktop *>(shell->content()->shownLayer()), nullptr);
}

TEST_F(ShellScreenTest, AClickOutsideClosesTheMenu)
{
    DesktopHomeScreen *shell = showShell(UserRole::partner);
    UserMenuButton *button = shell->topBar()->userMenuButton();
    button->click();
    ASSERT_TRUE(waitUntil([&] { return button->openCard() != nullptr; }));
    // The card's parent is the layer that takes clicks beside it. Sending the click there, at a
    // point outside the card, is how a click elsewhere in the window arrives while the menu is
    // open.
    QWidget *layer = button->openCard()->parentWidget();
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(300, 400));
    ASSERT_TRUE(waitUntil([&] { return !button->isOpen(); }));
    // The click only closes the menu and must not open anything beneath it.
    EXPECT_TRUE(nav().entries.isEmpty());
}

TEST_F(ShellScreenTest, LoggingOutFromTheMenuEndsOnTheLoginPage)
{
    // Puts an access token in the store, so that its absence at the end shows the logout and not
    // an empty start.
    signIn();
    DesktopHomeScreen *shell = showShell(UserRole::partner);
    UserMenuButton *button = shell->topBar()->userMenuButton();
    button->click();
    ASSERT_TRUE(waitUntil([&] { return button->openCard() != nullptr; }));
    button->openCard()->logoutButton()->click();
    // Looks for a visible dialog, as the menu and the dialog open and close over several rounds of
    // events.
    ASSERT_TRUE(waitUntil([&] { return shown<DesktopLogoutDialog>() != nullptr; }));
    DesktopLogoutDialog *dialog = shown<DesktopLogoutDialog>();
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    QStringList texts;
    for (const QLabel *label : labels)
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"Log out of your account?"_s));
    EXPECT_TRUE(texts.contains(u"Are you sure you want to logout?"_s));
    EXPECT_EQ(dialog->cancelButton()->text(), u"Cancel"_s);
    EXPECT_EQ(dialog->logoutButton()->text(), u"Log out"_s);
    saveShot(u"shell_logout_dialog.png"_s);
    EXPECT_NE(test_support::findIcon(dialog, u"close"_s), nullptr);
    EXPECT_NE(test_support::findIcon(dialog->logoutButton(), u"logout"_s), nullptr);

    QTest::mouseClick(dialog->logoutButton(), Qt::LeftButton);
    // The route is awaited first, and the token has to be gone by the time the login page is
    // reached.
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == u"/login"; }));
    EXPECT_TRUE(SharedPref::readString(PrefKeys::userAccessTokenKey).isEmpty());
}

TEST_F(ShellScreenTest, CancellingTheLogoutDialogKeepsTheUserSignedIn)
{
    signIn();
    DesktopHomeScreen *shell = showShell(UserRole::partner);
    // The task ends only when the dialog closes. It is kept while the test clicks and awaited
    // afterwards; waiting for it first would never return.
    auto dialog = showDesktopLogoutDialog(shell);
    ASSERT_TRUE(waitUntil([&] { return shown<DesktopLogoutDialog>() != nullptr; }));
    shown<DesktopLogoutDialog>()->cancelButton()->click();
    runTask(std::move(dialog));
    EXPECT_EQ(router->currentRoute(), u"/home"_s);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), u"access-1"_s);
    // The task may end before the dialog widget is destroyed. Waiting until no such widget is left
    // keeps the second round from finding the first dialog.
    ASSERT_TRUE(waitUntil([&] { return window->findChildren<DesktopLogoutDialog *>().isEmpty(); }));

    auto closing = showDesktopLogoutDialog(shell);
    ASSERT_TRUE(waitUntil([&] { return shown<DesktopLogoutDialog>() != nullptr; }));
    // Closing by the cross counts as cancelling, so the route stays the same.
    shown<DesktopLogoutDialog>()->closeButton()->click();
    runTask(std::move(closing));
    EXPECT_EQ(router->currentRoute(), u"/home"_s);
}

TEST_F(ShellScreenTest, DeleteDataAsksFirstAndThenHandsOverToTheAccount)
{
    DesktopHomeScreen *shell = showShell(UserRole::partner);
    SidebarItem *deleteData = shell->sidebar()->item(u"Delete Data"_s);
    ASSERT_TRUE(deleteData->isDestructive());
    deleteData->click();
    // The entry asks a question and opens no page, so it takes no highlight.
    EXPECT_FALSE(deleteData->isActive());
    ASSERT_TRUE(waitUntil([&] { return shown<DeleteAccountDialog>() != nullptr; }));
    shown<DeleteAccountDialog>()->cancelButton()->click();
    // Waits for the dialog to disappear before the entry is clicked again, otherwise the next
    // search could return the dialog that was just cancelled.
    ASSERT_TRUE(waitUntil([&] { return shown<DeleteAccountDialog>() == nullptr; }));
    EXPECT_EQ(backend.countOf("DELETE", u"/user/delete_account/"_s), 0);

    deleteData->click();
    ASSERT_TRUE(waitUntil([&] { return shown<DeleteAccountDialog>() != nullptr; }));
    shown<DeleteAccountDialog>()->deleteButton()->click();
    // No account is loaded: the deletion says so and sends nothing.
    ASSERT_TRUE(waitUntil([&] {
        // The list is checked for being empty before last() is used. The newest toast is the one
        // that reports the refused deletion.
        const auto cards = window->findChildren<ToastCard *>();
        return !cards.isEmpty() && cards.last()->message() == u"Error";
    }));
    EXPECT_EQ(backend.countOf("DELETE", u"/user/delete_account/"_s), 0);
}

// --- home page -----------------------------------------------------------------

template <int N>
class Recorded : public platform::Controller
{
public:
    explicit Recorded(QStringList *log, QString name)
        : m_log(log)
        , m_name(std::move(name))
    {
    }

protected:
    // Adds the name when the controller is started, not when it is registered or constructed, so
    // the list shows the order of starting.
    void onInit() override { m_log->append(m_name); }

private:
    // Points to a list owned by the test and is used in onInit only.
    QStringList *m_log;
    QString m_name;
};

// The number only makes each recorder a type of its own. The locator tells controllers apart by
// type, so recorders of one type would be taken for the same controller.
template <int N>
void provideRecorded(const QString &name, QStringList *log)
{
    DependencyCatalog::provideAs<Recorded<N>>(name, [log, name] { return std::make_unique<Recorded<N>>(log, name); });
}

TEST_F(ShellScreenTest, TheHomePageRegistersWhatIsMissingInOrderAndShowsTheShell)
{
    QStringList started;
    const QStringList &order = HomeScreen::registrationOrder();
    ASSERT_EQ(order.size(), 17);
    // The numbers are positions counted from one, so 3 belongs to at(2). Fourteen of the seventeen
    // names get a recorder; positions 1, 2 and 15 do not.
    provideRecorded<3>(order.at(2), &started);
    provideRecorded<4>(order.at(3), &started);
    provideRecorded<5>(order.at(4), &started);
    provideRecorded<6>(order.at(5), &started);
    provideRecorded<7>(order.at(6), &started);
    provideRecorded<8>(order.at(7), &started);
    provideRecorded<9>(order.at(8), &started);
    provideRecorded<10>(order.at(9), &started);
    provideRecorded<11>(order.at(10), &started);
    provideRecorded<12>(order.at(11), &started);
    provideRecorded<13>(order.at(12), &started);
    provideRecorded<14>(order.at(13), &started);
    provideRecorded<16>(order.at(15), &started);
    provideRecorded<17>(order.at(16), &started);
    registerHomeShellFeature();
    // Registered lazily by the route's binding: counts as registered.
    DependencyCatalog::find(u"DealsController"_s)->lazyPut({}, platform::Lifetime::RouteScoped);

    auto *home = new HomeScreen;
    window->layout()->addWidget(home);
    // Thirteen of the fourteen recorders start, in exactly this order. DealsController is absent
    // because it was already registered lazily: the home page must neither register it again nor
    // build it early.
    EXPECT_EQ(started, (QStringList{u"CompaniesController"_s, u"MyContactsController"_s, u"ContactListController"_s,
                                    u"MyCompaniesController"_s, u"CompanyListController"_s, u"LeadsController"_s,
                                    u"MyLeadsController"_s, u"LeadListController"_s, u"MyDealsController"_s,
                                    u"DealListController"_s, u"HomeController"_s, u"DashboardController"_s,
                                    u"TaskController"_s}));
    auto &locator = platform::Locator::instance();
    EXPECT_TRUE(locator.isRegistered<ApiService>());
    EXPECT_TRUE(locator.isRegistered<AccessController>());
    ASSERT_TRUE(locator.isRegistered<BottomNavController>());
    // The tabs start at position 0 whatever the role.
    EXPECT_EQ(locator.find<BottomNavController>().currentIndex(), 0);
    EXPECT_TRUE(locator.isRegistered<DesktopNavController>());
    ASSERT_NE(home->shell(), nullptr);

    // The catalog outlives this test, and its factories point to the local list of names. They are
    // removed so that a later test cannot start a controller that writes to it.
    for (const QString &name : order)
        DependencyCatalog::remove(name);
}

} // namespace

// The side bar and the top bar from 1280 down to the small-screen breakpoint.
TEST_F(ShellScreenTest, ShellReadsWholeDownToTheSmallScreenWidth)
{
    // A long name puts the top bar under pressure, where the title and the user button share the
    // width that shrinks.
    SessionCache::userName = u"Alexandra Montgomery-Smithson"_s;
    DesktopHomeScreen *shell = showShell(UserRole::masterAdmin);
    for (const int width : {1280, 1100, 1000, 901}) {
        // Sets the look and size for one pass and ends with it, so no width inherits from the one
        // before.
        AppLookScope look(*window, QSize(width, 720));
        // Laying out the new size can queue more events, and the second call delivers those before
        // the picture is taken.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QString shot = QStringLiteral("shell_%1").arg(width);
        ::saveShot(*window, u"home"_s, shot);
        // The parts are joined into one text, so a failure names each of them along with the width
        // at which it occurred.
        EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << shot.toStdString();
    }
    Q_UNUSED(shell);
}
// The splash once its entrance has played.
TEST(SplashLookTest, TheSplashReadsWhole)
{
    // Created before the splash, so the entrance runs on this clock and not on real time, and
    // every picture shows the same moment.
    TestClock clock{QDateTime(QDate(2026, 12, 15), QTime(4, 0), Qt::UTC)};
    for (const QSize size : {QSize(1280, 720), QSize(400, 760)}) {
        // Made anew for each size, so the entrance plays from its beginning both times.
        RivevadSplashScreen screen;
        screen.setVersion(QStringLiteral("1.3.0"));
        screen.resize(size);
        screen.show();
        // 150 steps of 16 ms move the clock by 2400 ms. Small steps let the animation pass through
        // its frames instead of jumping to the end.
        for (int i = 0; i < 150; ++i)
            clock.step(16);
        QCoreApplication::processEvents();
        const QString shot = QStringLiteral("splash_%1").arg(size.width());
        ::saveShot(screen, u"home"_s, shot);
        EXPECT_EQ(unreadableParts(screen).join(u"; "), QString()) << shot.toStdString();
    }
}
