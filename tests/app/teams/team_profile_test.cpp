#include "tests/app/teams/teams_fixture.h"
#include "tests/support/screen_shots.h"

#include "app/teams/desktop/team_profile_screen_desktop.h"

#include <QDir>
#include <QPushButton>

#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

TEST_F(TeamsWindowTest, MemberProfileShowsItsOwnDetailsAndUnassigns)
{
    backend.answer("GET", u"/partners/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7},
                                            {u"leads_count"_s, 1},
                                            {u"user"_s, QJsonObject{{u"name"_s, u"Noor Ali"_s},
                                                                    {u"email"_s, u"noor@example.com"_s},
                                                                    {u"contact"_s, u"+44 7700 900123"_s}}}}));
    backend.answer("GET", u"/records/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 31}, {u"name"_s, u"Lee"_s}}}}}));
    backend.answer("DELETE", u"/records/unassign_partners_from_lead/"_s, Answer::noContent());
    TeamsController &controller = TeamsController::findOrPut();
    TeamDetails other;
    other.id = 3;
    controller.teamDetails.set(other); // left from an earlier profile
    auto *page = new TeamProfileScreenDesktop(7);
    window->layout()->addWidget(page);
    window->show();
    EXPECT_EQ(page->shownState(), u"loading"_s);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));

    page->findChild<QPushButton *>(u"teamEmail"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !launcher->attempts.isEmpty(); }));
    EXPECT_TRUE(launcher->urls().first().startsWith(u"mailto:noor@example.com"_s));

    page->switchTab(1);
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QPushButton *>(u"unassign_31"_s) != nullptr; }));
    settleAnimations();
    saveShot(*window, u"f33"_s, u"team_profile_leads"_s);
    page->findChild<QPushButton *>(u"unassign_31"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return controller.assignedLeads.isEmpty(); }));
    EXPECT_EQ(controller.assignedLeadsCount(), 0);
    page->switchTab(0);
    page->switchTab(1);
    EXPECT_EQ(backend.countOf("GET", u"/records/"_s), 1); // loaded once
}
