// Every teams and roles page, desktop and small, with long names, addresses
// and permission names: what a person sees reads whole.

#include "tests/app/teams/teams_fixture.h"
#include "tests/support/app_look.h"
#include "tests/support/readable_page.h"
#include "tests/support/screen_shots.h"
#include "tests/support/test_clock.h"

#include "app/teams/desktop/add_team_member_screen_desktop.h"
#include "app/teams/desktop/role_profile_screen_desktop.h"
#include "app/teams/desktop/team_profile_screen_desktop.h"
#include "app/teams/desktop/teams_screen_desktop.h"
#include "app/teams/mobile/add_edit_role_screen.h"
#include "app/teams/mobile/add_team_screen.h"
#include "app/teams/mobile/roles_tab.h"
#include "app/teams/mobile/teams_screen.h"
#include "app/ui_kit/widgets/elided_label.h"

#include <QComboBox>
#include <QScrollBar>

#include <functional>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Builds one permission the way the backend lists it. The content type's id repeats the
// permission's own id, so two permissions of one model, such as 11 and 12 of "contact", carry
// different content type ids; only the model string ties them together.
QJsonObject teamsLookPermission(qint64 id, const QString &codename, const QString &name, const QString &model)
{
    return QJsonObject{{u"id"_s, id},
                       {u"codename"_s, codename},
                       {u"name"_s, name},
                       {u"content_type"_s, QJsonObject{{u"id"_s, id}, {u"model"_s, model}}}};
}

// Serves the teams' routes with texts long enough to strain a layout, and checks that a shown page
// neither cuts them nor grows past its window. Desktop pages are put in the host by place(), small
// ones opened through the router, and both then go through expectReads().
class TeamsLookTest : public TeamsRoutesTest
{
protected:
    // Takes the fixture's ordinary page and only lengthens the texts, so ids, totals and page
    // sizes stay those the other teams tests work with.
    QJsonObject pageJson(qint64 first, int size, int total) const override
    {
        return withLongMemberTexts(teamsPageJson(first, size, total), u"Member"_s, u"a-rather-long-company-domain.example"_s);
    }

    void SetUp() override
    {
        // The base comes first: it brings up the window and the router, and the answers below are
        // added on top of that setup, before a page is opened.
        TeamsRoutesTest::SetUp();
        // Six permissions over three models, with ids 11 to 16. The longest names, such as "Can
        // change contact partner assignment", are the ones that a narrow role page would cut
        // first.
        backend.answer("GET", u"/permission/"_s,
                       Answer::json(QJsonArray{
                           teamsLookPermission(11, u"view_contact"_s, u"Can view contact"_s, u"contact"_s),
                           teamsLookPermission(12, u"change_contact"_s, u"Can change contact partner assignment"_s, u"contact"_s),
                           teamsLookPermission(13, u"delete_dealsandopportunity"_s, u"Can delete deals and opportunity"_s,
                                               u"dealsandopportunity"_s),
                           teamsLookPermission(14, u"add_campaignexecution"_s, u"Can add campaign execution"_s,
                                               u"campaignexecution"_s),
                           teamsLookPermission(15, u"add_dealsandopportunity"_s, u"Can add deals and opportunity"_s,
                                               u"dealsandopportunity"_s),
                           teamsLookPermission(16, u"view_dealsandopportunity"_s, u"Can view deals and opportunity"_s,
                                               u"dealsandopportunity"_s)}));
        // The role holds 11 and 12 out of the six permissions, so its pages have both set and
        // unset ones to show. The same object answers the list and the single role, which keeps
        // the two views in agreement.
        const QJsonObject role{{u"id"_s, 6},
                               {u"name"_s, u"Regional Field Sales and Partnerships Managers"_s},
                               {u"permissions"_s, QJsonArray{QJsonObject{{u"id"_s, 11}}, QJsonObject{{u"id"_s, 12}}}}};
        backend.answer("GET", u"/group/"_s, Answer::json(QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{role}}}));
        backend.answer("GET", u"/group/6/"_s, Answer::json(role));
        // The id 7 must match the one given to TeamProfileScreenDesktop below. The member has a
        // long name and address but no leads, in line with the empty records list that follows.
        backend.answer("GET", u"/partners/7/"_s,
                       Answer::json(QJsonObject{{u"id"_s, 7},
                                                {u"leads_count"_s, 0},
                                                {u"user"_s, QJsonObject{{u"name"_s, u"Noor Alexandria Konstantinopoulou"_s},
                                                                        {u"email"_s, u"noor.konstantinopoulou@a-rather-long-company-domain.example"_s},
                                                                        {u"contact"_s, u"+44 7700 900123"_s}}}}));
        backend.answer("GET", u"/records/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
        backend.answer("GET", u"/business/"_s,
                       Answer::json(QJsonArray{QJsonObject{{u"id"_s, 3}, {u"business_name"_s, u"Norvale Trading and Logistics"_s}}}));
    }

    // Shows `page` alone in the window's host.
    QWidget *place(QWidget *page)
    {
        // The stack takes the page as its child. It is also noted in `placed`, which is how the
        // test later knows that it has to remove and delete this page itself.
        host->addWidget(page);
        host->setCurrentWidget(page);
        placed.append(page);
        return page;
    }

    // The pages put in by place() and not yet taken out. Pages opened by the router never enter
    // this list.
    QList<QWidget *> placed;

    // The page reads whole and leaves the window at `size`: no page is wider
    // than its window.
    void expectReads(const QString &name, QSize size)
    {
        // Asked for once more with the page in: a page whose minimum is wider
        // keeps the window wider.
        window->resize(size);
        // Animations are finished and pending events handled before anything is measured;
        // otherwise the picture and the checks could catch a page halfway through a transition or
        // before its layout has run.
        settleAnimations();
        QCoreApplication::processEvents();
        saveShot(*window, u"teams_look"_s, name);
        // The unreadable parts are joined and compared with an empty string rather than counted,
        // so a failure prints which texts do not read.
        EXPECT_EQ(unreadableParts(*window).join(u"; ").toStdString(), std::string()) << name.toStdString();
        // Fails when a page's minimum width has kept the window from shrinking, for instance when
        // a small page needs more than the 400 pixels asked for.
        EXPECT_EQ(window->size(), size) << name.toStdString();
        // A permission's name is what the role page is for: never cut.
        for (ElidedLabel *permission : window->findChildren<ElidedLabel *>(u"rolePermissionName"_s)) {
            // Hidden labels are left out, since a label that is not on screen may have no useful
            // width yet. The message gives the full text beside the shown one.
            EXPECT_FALSE(permission->isVisible() && permission->isCut())
                << name.toStdString() << ": " << permission->text().toStdString() << " shows as "
                << permission->shownText().toStdString();
        }
        // On a phone, nothing but a tab row scrolls sideways.
        if (size.width() < 600)
            for (QScrollBar *bar : window->findChildren<QScrollBar *>())
                EXPECT_FALSE(bar->orientation() == Qt::Horizontal && bar->isVisible()) << name.toStdString() << " scrolls sideways";
    }
};

} // namespace

TEST_F(TeamsLookTest, EveryPageReadsWhole)
{
    // The width also picks the checks: 1280 and the 1060 of `inShell` are above the limit of 600
    // in expectReads(), while the 400 of `small` is below it and brings in the sideways scrolling
    // check.
    const QSize desktop(1280, 720);
    // Where the shell shows a page in a 1280 × 720 window, beside its sidebar.
    const QSize inShell(1280 - 220, 720 - 60);
    const QSize small(400, 760);
    // Each entry gives a name for the picture, a window size, a way to open the page and a test
    // for its data being in. The last is needed because pages fill from backend answers; checking
    // too early would pass on an empty page that has nothing to cut.
    const QList<MemberPageLook> pages{
        {u"teams_members"_s, desktop, [&] { return place(new TeamsScreenDesktop); },
         [](QWidget *) { return !TeamsController::findOrPut().isLoading() && !TeamsController::findOrPut().teams.isEmpty(); }},
        {u"teams_roles"_s, desktop,
         [&] {
             // The tab is switched before the page is placed, so it comes up on the roles.
             auto *page = new TeamsScreenDesktop;
             page->switchTab(1);
             return place(page);
         },
         [](QWidget *) { return !RolesController::findOrPut().roles.isEmpty(); }},
        {u"add_member"_s, desktop, [&] { return place(new AddTeamMemberScreenDesktop); },
         [](QWidget *w) { return static_cast<AddTeamMemberScreenDesktop *>(w)->picker(u"Role"_s)->items().size() == 1; }},
        {u"member_profile"_s, desktop, [&] { return place(new TeamProfileScreenDesktop(7)); },
         [](QWidget *w) { return static_cast<TeamProfileScreenDesktop *>(w)->shownState() == u"profile"_s; }},
        {u"role_profile"_s, inShell, [&] { return place(new RoleProfileScreenDesktop(6, true)); },
         [](QWidget *w) { return static_cast<RoleProfileScreenDesktop *>(w)->shownState() == u"form"_s; }},
        {u"teams_small"_s, small, [&] { return open<TeamsScreen>(u"/teams"_s); },
         [](QWidget *w) { return static_cast<TeamsScreen *>(w)->memberTab()->shownState() == u"list"_s; }},
        {u"roles_small"_s, small,
         [&] {
             auto *screen = open<TeamsScreen>(u"/teams"_s);
             screen->switchTab(1);
             return screen;
         },
         [](QWidget *) { return !RolesController::findOrPut().roles.isEmpty(); }},
        {u"role_detail_small"_s, small, [&] { return open<RoleDetailScreen>(u"/role-detail"_s, {{u"id"_s, 6}}); },
         [](QWidget *w) { return static_cast<RoleDetailScreen *>(w)->shownState() == u"role"_s; }},
        {u"add_edit_role_small"_s, small, [&] { return open<AddEditRoleScreen>(u"/add-edit-role"_s, {{u"id"_s, 6}}); },
         [](QWidget *w) { return static_cast<AddEditRoleScreen *>(w)->isFilled(); }},
        {u"add_team_small"_s, small, [&] { return open<AddTeamScreen>(u"/add-new-team"_s); }, [](QWidget *) { return true; }},
    };
    // The pages share one window and one host, so each turn has to leave them fit for the next.
    for (const MemberPageLook &page : pages) {
        AppLookScope look(*window, page.size);
        // The look scope above is made first, so the page is already built under the size it will
        // be checked at.
        QWidget *shown = page.open();
        ASSERT_NE(shown, nullptr) << page.name.toStdString();
        // An assertion, not an expectation: if the data never arrives, the checks below would only
        // judge an unfinished page.
        ASSERT_TRUE(waitUntil([&] { return page.ready(shown); })) << page.name.toStdString();
        expectReads(page.name, page.size);
        // A desktop page leaves the host, so that it does not hold the next,
        // smaller window at its own width.
        if (placed.removeOne(shown)) {
            // Removing a widget from a stack does not delete it, so both steps are needed. Router
            // pages are not in `placed` and are left to the router.
            host->removeWidget(shown);
            delete shown;
        }
    }
}
