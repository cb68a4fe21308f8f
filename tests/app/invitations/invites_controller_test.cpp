// InvitesController: the list addresses and paging of the four tabs, the
// per-tab load guards, the row map and its readers, the client-side filter
// and the writes (send, delete, resend) with their bodies and outcomes.

#include "tests/app/invitations/invitations_fixture.h"

#include "app/invitations/invitation_model.h"
#include "platform/clock/clock.h"

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

// Checks the invitations controller through what it sends and what it then holds. A test sets an
// answer for a path, starts the controller, runs its tasks to their end and reads the request log,
// the row lists and the flags; a later answer for the same path replaces the earlier one for
// requests still to come. Tests about timing create a manual clock before the controller, so
// delays pass only when the test advances them. The record test needs neither a backend nor a
// controller.
TEST_F(InvitationsTest, ListAddressesPagingAndTabs)
{
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 20, 45)));
    InvitesController &c = started();
    EXPECT_EQ(listRequests().last().rawQuery, u"ordering=-invited_date&page=1&page_size=20"_s);
    EXPECT_EQ(c.allInvites.size(), 20);
    EXPECT_EQ(c.allCount(), 45);
    EXPECT_TRUE(c.allHasMore()) << "20 rows keep has-more even when next is null";

    c.searchText.set(u"ann lee"_s);
    runTask(c.refreshInvites(u"Pending"_s));
    // The refresh filled page 1 with 20 rows and left has-more set, so this load-more asks for
    // page 2. The search text goes along with both requests, its space encoded as %20.
    runTask(c.fetchInvites(true, u"Pending"_s));
    EXPECT_EQ(listRequests().last().rawQuery,
              u"ordering=-invited_date&page=2&page_size=20&search=ann%20lee&status=Pending"_s);
    EXPECT_EQ(c.pageOf(InvitesController::Tab::pending), 2);

    // A short page ends the tab; the next load-more asks nothing.
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(50, 3, 3)));
    // Three rows are fewer than the page size of 20 and next is null, so nothing is left to load.
    runTask(c.refreshInvites(u"Opened"_s));
    EXPECT_EQ(c.openedInvites.size(), 3);
    EXPECT_FALSE(c.openedHasMore());
    const qsizetype asked = listRequests().size();
    runTask(c.fetchInvites(true, u"open"_s));
    EXPECT_EQ(listRequests().size(), asked);
    // Empty although openedInvites holds three rows, so this reader does not simply hand back that
    // tab's list. The rows the fixture built here all have the status Pending.
    EXPECT_TRUE(c.getInvitesByStatus(u"Opened"_s).isEmpty());

    // A short page with a next address keeps has-more.
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(60, 5, 30, u"http://x/?page=2"_s)));
    runTask(c.refreshInvites(u"completed"_s));
    EXPECT_TRUE(c.completedHasMore());

    // A failed load-more keeps the page and the rows and tells the user.
    backend.answer("GET", u"/invitation/"_s, Answer::detail(500, u"boom"_s));
    // The page number moves on only with a good answer. It stays at 1 here, so page 2 is not
    // skipped when the user tries again.
    runTask(c.fetchInvites(true, u"completed"_s));
    EXPECT_EQ(c.pageOf(InvitesController::Tab::completed), 1);
    EXPECT_EQ(c.completedInvites.size(), 5);
    EXPECT_EQ(c.errorMessage(), u"Failed to load invites. Please try again."_s);
    EXPECT_TRUE(c.completedHasMore());
}

TEST_F(InvitationsTest, EachTabGuardsItsOwnLoadsAndTheNewestAnswerWins)
{
    platform::ManualClock clock;
    // The delay keeps the first answer back until the clock is advanced, which holds the all tab
    // in its loading state for the steps below.
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 2, 2)).withDelay(500ms));
    InvitesController &c = InvitesController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 1; }));
    EXPECT_TRUE(c.isLoading());

    // Another tab asked for while the all tab loads loads at once.
    auto pending = c.fetchInvites(false, u"Pending"_s);
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2; }));
    // The all tab asked for again (a search typed meanwhile) runs once the
    // first answer is in, with the new text.
    c.searchText.set(u"bo"_s);
    auto again = c.fetchInvites();
    // Still two requests, one for each tab: the repeated load of the all tab is waiting and has
    // sent nothing yet.
    EXPECT_EQ(listRequests().size(), 2);
    // Set before the clock moves, so the rerun gets this one-row page. The two requests already
    // under way keep the two-row answer, which is why the pending tab ends with 2 rows and the all
    // tab with 1.
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(9, 1, 1)));
    clock.advance(500);
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 3 && !c.isLoading(); }));
    EXPECT_TRUE(listRequests().last().rawQuery.contains(u"search=bo"_s));
    EXPECT_EQ(c.allInvites.size(), 1) << "the rerun's answer fills the tab";
    EXPECT_EQ(c.pendingInvites.size(), 2);
    runTask(std::move(pending));
    runTask(std::move(again));
}

TEST_F(InvitationsTest, SearchReloadsTheTabOnShowAfterASecondOfQuiet)
{
    platform::ManualClock clock;
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 2, 2)));
    InvitesController &c = started();
    // The search reloads the tab named here, so the request below carries status=Completed.
    c.currentStatus.set(u"Completed"_s);
    c.onSearchChanged(u"a"_s);
    clock.advance(900);
    c.onSearchChanged(u"a&b="_s);
    // The second edit at 900 ms restarts the wait. At 1800 ms the first edit's second is long
    // over, yet nothing has been sent; the request leaves at 1900 ms, one second after the last
    // edit.
    clock.advance(900);
    EXPECT_EQ(listRequests().size(), 1);
    clock.advance(100);
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2; }));
    // The & and = typed by the user are encoded, otherwise they would split the search into
    // further query parameters.
    EXPECT_EQ(listRequests().last().rawQuery,
              u"ordering=-invited_date&page=1&page_size=20&search=a%26b%3D&status=Completed"_s);
}

TEST(InvitationRecords, RowMapAndReaders)
{
    QJsonObject json = invitationJson(7);
    json.insert(u"status"_s, u"Opened"_s);
    json.insert(u"signup_date"_s, u"2024-03-06T23:30:00+05:30"_s);
    json.insert(u"phone"_s, QJsonValue());
    const auto page = InvitationResponse::fromJson(QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{json}}});
    // The row is a map of strings: the numeric id becomes text, the status is lowered, dates turn
    // into day/month/year and a null phone reads as an empty string.
    const InviteRow row = inviteRowOf(page.results.at(0));
    EXPECT_EQ(row.value(u"id"_s), u"7"_s);
    EXPECT_EQ(row.value(u"status"_s), u"opened"_s);
    EXPECT_EQ(row.value(u"date"_s), u"05/03/2024"_s);
    // 23:30 at +05:30 is 18:00 UTC, which is still 6 March.
    EXPECT_EQ(row.value(u"signup_date"_s), u"06/03/2024"_s) << "a zoned text gives its UTC day";
    EXPECT_EQ(row.value(u"phone"_s), QString());
    // Text that is no date comes back unchanged, so the user sees what the server sent.
    EXPECT_EQ(invite_rows::shortDate(u"soon"_s), u"soon"_s);
    EXPECT_EQ(inviteTypeOf(u"WhatsApp"_s), InviteType::whatsapp);
    // An empty type falls back to url, and the type names are matched without regard to case.
    EXPECT_EQ(inviteTypeOf(QString()), InviteType::url);

    // In turn: a row without an id, an e-mail that is a number, a count given as text and a body
    // without results. One bad row rejects the whole page; it is not skipped.
    const QList<QJsonObject> broken = {
        QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{QJsonObject{{u"email"_s, u"x"_s}}}}},
        QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"email"_s, 5}}}}},
        QJsonObject{{u"count"_s, u"1"_s}, {u"results"_s, QJsonArray()}},
        QJsonObject{{u"count"_s, 1}},
    };
    for (const QJsonObject &body : broken)
        EXPECT_THROW(InvitationResponse::fromJson(body), std::invalid_argument);
}

TEST_F(InvitationsTest, ClientFilterAndChips)
{
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 0, 0)));
    InvitesController &c = started();
    const auto row = [](const QString &email, const QString &by, const QString &status, const QString &type,
                        const QString &date) {
        return InviteRow{{u"email"_s, email}, {u"inviter_name"_s, by}, {u"status"_s, status},
                         {u"type"_s, type}, {u"invited_date"_s, date}};
    };
    // The first row lies late on its day to test the end of a range, the second has another status
    // and type, and the third has no inviter and no readable date.
    const QList<InviteRow> rows = {
        row(u"Ann@x.com"_s, u"Sam"_s, u"pending"_s, u"email"_s, QDateTime(QDate(2024, 3, 5), QTime(23, 0)).toString(Qt::ISODate)),
        row(u"bo@y.com"_s, u"Asha"_s, u"completed"_s, u"whatsapp"_s, u"2024-03-01T09:00:00"_s),
        row(u"cy@x.com"_s, QString(), u"pending"_s, u"url"_s, u"not a date"_s),
    };
    struct FilterCase {
        const char *name;
        std::function<void()> set;
        QList<int> kept;
    };
    // The kept numbers are indexes into rows. For example, the e-mail filter is trimmed and
    // ignores case, so " X.COM " keeps rows 0 and 2. With an end day of 5 March, 23:00 on that day
    // still counts, while the undated row drops out.
    const QList<FilterCase> cases = {
        {"none", [] {}, {0, 1, 2}},
        {"e-mail", [&] { c.filterEmailController.set(u" X.COM "_s); }, {0, 2}},
        {"invited by", [&] { c.filterInvitedByController.set(u"ash"_s); }, {1}},
        {"status", [&] { c.filterStatus.set(u"Pending"_s); }, {0, 2}},
        {"type", [&] { c.filterType.set(u"WhatsApp"_s); }, {1}},
        {"end day counts whole", [&] { c.filterInvitedTo.set(QDate(2024, 3, 5)); }, {0, 1}},
        {"start drops earlier and undated", [&] { c.filterInvitedFrom.set(QDate(2024, 3, 2)); }, {0}},
        {"together", [&] { c.filterEmailController.set(u"x.com"_s); c.filterStatus.set(u"pending"_s); }, {0, 2}},
    };
    const auto kept = [&] {
        QList<int> out;
        // Rows are found again by value, which works because no two of them are equal.
        for (const InviteRow &r : c.applyInviteFilter(rows))
            out.append(int(rows.indexOf(r)));
        return out;
    };
    for (const FilterCase &fc : cases) {
        // Clearing first keeps one case's filters from narrowing the next.
        c.clearInviteFilter();
        fc.set();
        EXPECT_EQ(kept(), (QList<int>{0, 1, 2})) << fc.name << ": an edit narrows nothing before it is applied";
        // Filtering uses the applied values, not the edited ones; this call takes the edits over
        // and builds the chips.
        c.calculateAppliedFilters();
        EXPECT_EQ(kept(), fc.kept) << fc.name;
    }
    // A later edit left unapplied keeps the rows the chips tell.
    c.clearInviteFilter();
    c.filterStatus.set(u"Pending"_s);
    c.calculateAppliedFilters();
    c.filterStatus.set(u"Completed"_s);
    c.filterEmailController.set(u"bo@"_s);
    // The open edits, Completed and bo@, would keep only row 1. Rows 0 and 2 show that the applied
    // Pending still decides.
    EXPECT_EQ(kept(), (QList<int>{0, 2}));
    c.clearInviteFilter();
    EXPECT_EQ(kept(), (QList<int>{0, 1, 2})) << "Clear All";

    c.clearInviteFilter();
    c.filterEmailController.set(u" ann "_s);
    c.filterType.set(u"email"_s);
    c.filterInvitedTo.set(QDate(2024, 3, 5));
    c.calculateAppliedFilters();
    ASSERT_EQ(c.appliedFilters.size(), 3);
    EXPECT_EQ(c.appliedFilters.at(0).label, u"ann"_s);
    // A range without a start shows a dash in its place. The chip for the e-mail has its text
    // trimmed.
    EXPECT_EQ(c.appliedFilters.at(2).label, u"— - 2024-03-05"_s);
    // Removing a chip also empties the filter field behind it, so applying again does not bring it
    // back.
    c.removeAppliedFilter(u"invited_on"_s);
    EXPECT_FALSE(c.filterInvitedTo().has_value());
    EXPECT_EQ(c.appliedFilters.size(), 2);
    // A key without a chip changes nothing.
    c.removeAppliedFilter(u"other"_s);
    EXPECT_EQ(c.appliedFilters.size(), 2);
}

TEST_F(InvitationsTest, SendBodiesOutcomesAndASecondClick)
{
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 2, 2)));
    InvitesController &c = started();
    backend.answer("POST", u"/invitation/"_s, Answer::json(QJsonObject{}, 201));
    // The ordered object keeps the keys as written. A QJsonObject would sort them and put
    // country_code before phone in the body.
    platform::OrderedJsonObject phone{{u"phone", u"9876543210"}, {u"country_code", u"+91"}};
    EXPECT_TRUE(runTask(c.sendInvitations(phone)));
    EXPECT_EQ(backend.requestsTo("POST", u"/invitation/"_s).last().body, R"({"phone":"9876543210","country_code":"+91"})");
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2 && !c.isLoading(); })) << "a send reloads the all tab";

    backend.answer("POST", u"/invitation/"_s, Answer::detail(400, u"bad"_s).withDelay(0ms));
    platform::OrderedJsonObject list{{u"list_id", 4}, {u"list_type", u"lead"}};
    auto first = c.sendInvitations(list);
    // The send is already marked as running when the call returns, before its task is awaited; the
    // second click is refused because of this.
    EXPECT_TRUE(c.isSending());
    EXPECT_FALSE(runTask(c.sendInvitations(list))) << "a second click while one send runs";
    EXPECT_FALSE(runTask(std::move(first)));
    EXPECT_EQ(c.errorMessage(), u"Failed to send invitations: 400"_s);
    // One good send and one failed send make two posts, so the refused click sent nothing.
    EXPECT_EQ(backend.requestsTo("POST", u"/invitation/"_s).size(), 2);
    EXPECT_EQ(backend.requestsTo("POST", u"/invitation/"_s).last().body, R"({"list_id":4,"list_type":"lead"})");
    // The all tab is reloaded after a failed send too.
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 3 && !c.isLoading(); }));
    EXPECT_FALSE(c.isSending());
}

TEST_F(InvitationsTest, DeletesAndResends)
{
    backend.answer("GET", u"/invitation/"_s, Answer::json(invitationsPage(1, 5, 5)));
    InvitesController &c = started();
    runTask(c.refreshInvites(u"Pending"_s));
    c.currentStatus.set(u"Pending"_s);
    EXPECT_FALSE(runTask(c.deleteSelectedInvites())) << "nothing selected";
    EXPECT_TRUE(backend.requestsTo("POST", u"/invitation/bulk_delete/"_s).isEmpty());

    c.toggleSelectionMode();
    c.toggleInviteSelection(2);
    c.toggleInviteSelection(4);
    backend.answer("POST", u"/invitation/bulk_delete/"_s, Answer::json(QJsonObject{}));
    const qsizetype before = listRequests().size();
    EXPECT_TRUE(runTask(c.deleteSelectedInvites()));
    EXPECT_EQ(backend.requestsTo("POST", u"/invitation/bulk_delete/"_s).last().body, R"({"ids":[2,4]})");
    QStringList ids;
    for (const InviteRow &row : c.allInvites())
        ids.append(row.value(u"id"_s));
    // Rows 2 and 4 are gone from the all tab although only the pending tab is asked for again, so
    // the delete takes them out of the loaded rows itself.
    EXPECT_EQ(ids, (QStringList{u"1"_s, u"3"_s, u"5"_s}));
    EXPECT_FALSE(c.isSelectionMode());
    EXPECT_TRUE(c.selectedInviteIds.isEmpty());
    EXPECT_EQ(listRequests().size(), before + 1);
    EXPECT_TRUE(listRequests().last().rawQuery.contains(u"page=1"_s));
    EXPECT_TRUE(listRequests().last().rawQuery.contains(u"status=Pending"_s));

    // A failed single delete leaves the next delete possible.
    backend.answer("POST", u"/invitation/bulk_delete/"_s, Answer::detail(500, u"boom"_s));
    c.toggleInviteSelection(3);
    c.toggleInviteSelection(5);
    EXPECT_FALSE(runTask(c.deleteSingleInvite(3)));
    EXPECT_EQ(c.errorMessage(), u"Failed to delete invite"_s);
    // The flag must fall after a failure as well, or it would block the next delete.
    EXPECT_FALSE(c.isDeleting());
    backend.answer("POST", u"/invitation/bulk_delete/"_s, Answer::noContent());
    EXPECT_TRUE(runTask(c.deleteSingleInvite(3)));
    // A single delete drops only its own id from the selection; 5 stays selected.
    EXPECT_EQ(c.selectedInviteIds(), (QList<qint64>{5}));

    backend.answer("POST", u"/invitation/*/resend/"_s, Answer::detail(500, u"boom"_s));
    const qsizetype listed = listRequests().size();
    // Id 9 is in none of the loaded rows, which hold 1 to 5, and the request is sent all the same.
    EXPECT_FALSE(runTask(c.resendInvite(9)));
    EXPECT_EQ(backend.lastRequest().path, u"/invitation/9/resend/"_s);
    EXPECT_EQ(backend.lastRequest().body, QByteArray());
    EXPECT_EQ(listRequests().size(), listed) << "a resend reloads nothing";

    // Selection mode goes on and off again, after which the id 5 left from above is no longer
    // selected.
    c.toggleSelectionMode();
    c.toggleSelectionMode();
    EXPECT_FALSE(c.isSelectionMode());
    EXPECT_TRUE(c.selectedInviteIds.isEmpty());
}
