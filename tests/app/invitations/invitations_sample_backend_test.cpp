// The invitation pages against the sample backend's seeded invitations and
// saved lists: what a user of scripts/run sees.

#include "tests/app/invitations/invitations_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/invitations/desktop/invites_screen_desktop.h"
#include "app/invitations/desktop/send_invite_screen_desktop.h"
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Drives the desktop invitations page and its controller against the sample backend's seeded rows.
// The single test carries one state forward: it loads the all tab, switches tabs, sends one
// invitation, deletes it, resends another and then opens each kind of saved list. The steps depend
// on that order, since the total of 61 builds on the 60 seeded rows and the deletion takes the row
// that the send put first.
class InvitationsSampleBackendTest : public OnSampleBackend<InvitationsWindowTest>
{
};

} // namespace

TEST_F(InvitationsSampleBackendTest, TabsSendDeleteAndEveryListKind)
{
    auto *page = new InvitesScreenDesktop;
    window->layout()->addWidget(page);
    window->show();
    InvitesController &c = InvitesController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return c.allInvites.size() == 20 && !c.isLoading(); }));
    EXPECT_EQ(c.allCount(), 60);
    page->switchTab(1);
    ASSERT_TRUE(waitUntil([&] { return !c.pendingInvites.isEmpty() && !c.isLoading(); }));
    // Rows hold the status in lower case, so the comparison is with pending and not with the
    // Pending used in requests.
    for (const InviteRow &row : c.pendingInvites())
        EXPECT_EQ(row.value(u"status"_s), u"pending"_s);
    page->switchTab(3);
    ASSERT_TRUE(waitUntil([&] { return !c.openedInvites.isEmpty() && !c.isLoading(); }));

    platform::OrderedJsonObject body;
    body.insert(u"emails", platform::OrderedJsonArray{u"new.person@example.com"});
    EXPECT_TRUE(runTask(c.sendInvitations(body)));
    ASSERT_TRUE(waitUntil([&] { return c.allCount() == 61 && !c.isLoading(); }));
    EXPECT_EQ(c.allInvites.at(0).value(u"email"_s), u"new.person@example.com"_s) << "the newest first";

    const qint64 newest = invite_rows::idOf(c.allInvites.at(0)).value_or(0);
    c.toggleInviteSelection(newest);
    EXPECT_TRUE(runTask(c.deleteSelectedInvites()));
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading() && !c.isDeleting(); }));
    EXPECT_TRUE(runTask(c.resendInvite(invite_rows::idOf(c.allInvites.at(0)).value_or(0))));

    InviteFromListTab lists(c);
    for (int kind = 0; kind < InviteFromListTab::kinds().size(); ++kind) {
        lists.chooseKind(kind);
        // Leaving the spinner marks only the end of the load; the check after it decides whether
        // the lists were really shown.
        ASSERT_TRUE(waitUntil([&] { return lists.shownState() != u"spinner"_s; }));
        EXPECT_EQ(lists.shownState(), u"lists"_s) << InviteFromListTab::kinds().at(kind).label.toStdString();
    }
}
