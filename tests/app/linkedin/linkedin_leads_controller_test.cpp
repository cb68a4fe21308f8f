// The LinkedIn leads controller against the loopback backend: the query,
// the debounced search on a manual clock, one pending reload, the load-more
// rollback, deletes with a failing answer, pause and the local filter.

#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/linkedin/linkedin_leads_controller.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "platform/clock/clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

const QString kLeads = u"/ai-sdr/leads/"_s;

class LinkedinLeadsControllerTest : public LinkedinTest
{
protected:
    // The answers must be registered before a controller exists, because startLeads() sets off the
    // first load. Lead 2 is given to agent 2, so the agent filter has something to tell apart.
    void SetUp() override
    {
        LinkedinTest::SetUp();
        answerAgents({agentJson(1, u"Ann"_s), agentJson(2, u"Bob"_s)});
        backend.answer("GET", kLeads, Answer::json(leadsPage({leadJson(1), leadJson(2, 2)}, 2)));
    }

    // Hands the controller to the Locator, which owns it from then on, and returns once both the
    // leads and the hub's own loading are done. The reference is valid until the test removes the
    // controller from the Locator. One leads request has been sent by then, so the counts in the
    // tests start from 1.
    LinkedinLeadsController &startLeads()
    {
        auto owned = std::make_unique<LinkedinLeadsController>();
        LinkedinLeadsController *leads = owned.get();
        platform::Locator::instance().put(std::move(owned));
        EXPECT_TRUE(waitUntil([&] { return !leads->isFetching() && !leads->mainController()->isLoading(); }));
        return *leads;
    }

    // Includes the first load made by startLeads(), so a size of 2 means one further request.
    QList<loopback::RecordedRequest> leadLoads() const { return backend.requestsTo("GET", kLeads); }
};

// Consecutive ids from "first": rows(21, 20) gives 21 to 40, which follows on from rows(1, 20)
// without duplicates.
QList<QJsonObject> rows(qint64 first, int count)
{
    QList<QJsonObject> out;
    for (int i = 0; i < count; ++i)
        out.append(leadJson(first + i));
    return out;
}

} // namespace

TEST_F(LinkedinLeadsControllerTest, QueryOrderAndEncoding)
{
    // The "7d" filter is worked out from the current time, so the clock is fixed: 10 June 12:00
    // UTC less seven days is the 3 June 12:00 expected in the query.
    platform::ManualClock clock(QDateTime(QDate(2025, 6, 10), QTime(12, 0), Qt::UTC));
    LinkedinLeadsController &leads = startLeads();
    EXPECT_EQ(leadLoads().first().rawQuery,
              u"page=1&page_size=20&ordering=-created_at&pipeline_mode=auto&exclude_source_type=inbound"_s);
    // Set directly, without the wait that onSearchChanged() brings. The search then goes out with
    // the filters in a single request, which is why two loads in all are expected.
    leads.searchQuery.set(u"Ann Lee"_s);
    leads.applyFilters({2, u"invite_sent"_s, u"build_search"_s, u"hot"_s, u"pending"_s, u"7d"_s});
    ASSERT_TRUE(waitUntil([&] { return leadLoads().size() == 2 && !leads.isFetching(); }));
    // The raw text is compared because decoding would hide the encoding: the space in the name
    // becomes "+", so the real plus sign of the score must be sent as %2B to survive.
    EXPECT_EQ(leadLoads().last().rawQuery,
              u"page=1&page_size=20&ordering=-created_at&pipeline_mode=auto&exclude_source_type=inbound"
              "&search=Ann+Lee&agent=2&status=invite_sent&source_type=build_search&hot_lead_score=%2B60"
              "&connected_at=2025-06-03T12%3A00%3A00.000Z"_s);
    // Chips in order; the comment filter is applied locally only.
    QStringList labels;
    for (const LinkedinFilterChip &chip : leads.appliedFilters)
        labels.append(chip.label);
    // The agent chip shows "Bob", the name found for id 2 among the loaded agents, and not the id.
    EXPECT_EQ(labels, (QStringList{u"Bob"_s, u"Invite Sent"_s, u"Build Search"_s, u"Hot (61+)"_s, u"Pending"_s,
                                   u"Last 7 Days"_s}));
    // "never" has no date to send, so connected_at is left out, yet the filter still gets its
    // chip. Agent 99 has no name to show.
    leads.applyFilters({99, {}, {}, {}, {}, u"never"_s});
    ASSERT_TRUE(waitUntil([&] { return leadLoads().size() == 3 && !leads.isFetching(); }));
    EXPECT_FALSE(leadLoads().last().rawQuery.contains(u"connected_at"_s));
    ASSERT_EQ(leads.appliedFilters.size(), 1) << "an agent that is not loaded gets no chip";
    EXPECT_EQ(leads.appliedFilters.at(0).key, u"last_contacted"_s);
}

TEST_F(LinkedinLeadsControllerTest, LocalFilter)
{
    QJsonObject hot = leadJson(1);
    hot.insert(u"hot_lead_score"_s, 61);
    hot.insert(u"latest_comment"_s, u"Nice post"_s);
    QJsonObject warm = leadJson(2);
    warm.insert(u"hot_lead_score"_s, 40);
    warm.insert(u"sdr_last_action_at"_s, u"2025-01-01T00:00:00Z"_s);
    QJsonObject none = leadJson(3, 2, u"Replied "_s);
    // The backend gives the same three leads whatever the query asks, so each difference in the
    // results below comes from the filter inside the controller.
    backend.answer("GET", kLeads, Answer::json(leadsPage({hot, warm, none}, 3)));
    LinkedinLeadsController &leads = startLeads();
    const auto ids = [&] {
        QList<qint64> out;
        for (const LinkedinLeadModel &lead : leads.filteredLeads)
            out.append(lead.id);
        return out;
    };
    struct Case {
        LeadsFilterOptions filter;
        QList<qint64> expected;
    };
    // "warm" is a lower bound and not a band: scores 61 and 40 both pass, and the lead without a
    // score fails. "pending" keeps leads that have a comment, "never" those without a last action.
    // "REPLIED" finds "Replied " because case and outer spaces are ignored.
    const QList<Case> cases{
        {{}, {1, 2, 3}},
        {{{}, {}, {}, u"hot"_s, {}, {}}, {1}},
        {{{}, {}, {}, u"warm"_s, {}, {}}, {1, 2}},
        {{{}, {}, {}, {}, u"pending"_s, {}}, {1}},
        {{{}, {}, {}, {}, u"no_comment"_s, {}}, {2, 3}},
        {{{}, {}, {}, {}, {}, u"never"_s}, {1, 3}},
        {{{}, u"REPLIED"_s, {}, {}, {}, {}}, {3}},
        {{2, {}, {}, {}, {}, {}}, {3}},
    };
    for (const Case &c : cases) {
        leads.applyFilters(c.filter);
        // Applying a filter also asks the backend again, so the ids are read only after that load
        // has replaced the list.
        ASSERT_TRUE(waitUntil([&] { return !leads.isFetching() && !leads.isLoading(); }));
        EXPECT_EQ(ids(), c.expected);
    }
}

TEST_F(LinkedinLeadsControllerTest, SearchWaitsForTheLastKeystroke)
{
    platform::ManualClock clock;
    LinkedinLeadsController &leads = startLeads();
    // The keystrokes fall at 0, 300 and 600 ms, and each restarts the 400 ms wait. The request is
    // therefore due at 1000 ms: at 999 there is still only the first load, and 1 ms later "abc"
    // goes out alone.
    leads.onSearchChanged(u"a"_s);
    clock.advance(300);
    leads.onSearchChanged(u"ab"_s);
    clock.advance(300);
    leads.onSearchChanged(u"abc"_s);
    clock.advance(399);
    QTest::qWait(20);
    EXPECT_EQ(leadLoads().size(), 1);
    clock.advance(1);
    ASSERT_TRUE(waitUntil([&] { return leadLoads().size() == 2 && !leads.isFetching(); }));
    EXPECT_EQ(leadLoads().last().queryValue(u"search"_s), u"abc"_s);
    // Clearing the search waits like any other change, then leaves the parameter out instead of
    // sending it empty.
    leads.onSearchChanged(QString());
    clock.advance(400);
    ASSERT_TRUE(waitUntil([&] { return leadLoads().size() == 3 && !leads.isFetching(); }));
    EXPECT_FALSE(leadLoads().last().hasQueryItem(u"search"_s));
    // Leaves a search waiting when the controller is removed. Its timer must go with it, or it
    // would later fire for an object that no longer exists.
    leads.onSearchChanged(u"late"_s);
    platform::Locator::instance().remove<LinkedinLeadsController>();
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(LinkedinLeadsControllerTest, ReloadsAskedMeanwhileRunOnce)
{
    LinkedinLeadsController &leads = startLeads();
    Answer slow = Answer::json(leadsPage(rows(1, 2), 2));
    slow.delay = std::chrono::milliseconds(200);
    backend.answer("GET", kLeads, slow);
    // Started but not awaited, so it is still out for 200 ms while the next three calls arrive.
    // Those must return without waiting for it; otherwise each would find the controller idle and
    // send a load of its own.
    auto first = leads.fetchLeads();
    runTask(leads.fetchLeads());
    runTask(leads.fetchLeads());
    runTask(leads.fetchLeads(true));
    ASSERT_TRUE(waitUntil([&] { return leadLoads().size() == 3 && !leads.isFetching(); }, std::chrono::seconds(3)));
    // Longer than the 200 ms an answer takes, so a fourth request set off by the end of the reload
    // would show in the count.
    QTest::qWait(300);
    EXPECT_EQ(leadLoads().size(), 3) << "the first, the running one and one reload";
}

TEST_F(LinkedinLeadsControllerTest, FailedLoadMoreStepsThePageBack)
{
    backend.answer("GET", kLeads, Answer::json(leadsPage(rows(1, 20), 45)));
    LinkedinLeadsController &leads = startLeads();
    EXPECT_TRUE(leads.hasMore());
    backend.answer("GET", kLeads, Answer::detail(500, u"x"_s));
    // True means that a further page was asked for, not that it arrived; false comes only when
    // there is nothing more to load, as checked further down.
    EXPECT_TRUE(runTask(leads.onLoadMore()));
    // Without the step back, the next try would ask for page 3 and the leads of page 2 would be
    // skipped.
    EXPECT_EQ(leads.page(), 1);
    EXPECT_EQ(leads.leads.size(), 20);
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to load leads (500)"_s); }));
    // The total drops from 45 to 40 with this page, so 20 + 20 loaded leads reach it and hasMore()
    // turns false.
    backend.answer("GET", kLeads, Answer::json(leadsPage(rows(21, 20), 40)));
    runTask(leads.onLoadMore());
    EXPECT_EQ(leadLoads().last().queryValue(u"page"_s), u"2"_s);
    EXPECT_EQ(leads.leads.size(), 40);
    EXPECT_FALSE(leads.hasMore());
    const qsizetype sent = leadLoads().size();
    EXPECT_FALSE(runTask(leads.onLoadMore()));
    EXPECT_EQ(leadLoads().size(), sent);

    // A successful answer whose only row cannot be read as a lead. The reload ends with an empty
    // list and the general message, unlike the failed load-more, which kept its 20 leads.
    backend.answer("GET", kLeads, Answer::json(QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{QJsonObject{
                                                                                  {u"latest_post"_s, 5}}}}}));
    runTask(leads.fetchLeads());
    EXPECT_TRUE(leads.leads.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Something went wrong"_s); }));
}

TEST_F(LinkedinLeadsControllerTest, DeleteWithOneFailingAnswerReloads)
{
    // Three leads but a reported count of 2, so deleting all three would give 2 - 3 = -1 if the
    // total were not held at 0.
    backend.answer("GET", kLeads, Answer::json(leadsPage(rows(1, 3), 2)));
    LinkedinLeadsController &leads = startLeads();
    for (qint64 id : {1, 2, 3})
        leads.toggleLeadSelection(id);
    leads.isSelectionMode.set(true);
    backend.answer("DELETE", u"/ai-sdr/leads/1/"_s, Answer::noContent(204));
    backend.answer("DELETE", u"/ai-sdr/leads/2/"_s, Answer::detail(500, u"x"_s));
    backend.answer("DELETE", u"/ai-sdr/leads/3/"_s, Answer::json(QJsonObject{}));
    // Registered after the first load, so only the reload that follows the failed delete sees it.
    // It brings back lead 2, the one the backend refused to delete.
    backend.answer("GET", kLeads, Answer::json(leadsPage({leadJson(2)}, 1)));
    // Held so that the checks below see what changes before any answer: the leads and the
    // selection mode are gone, and the hub is marked as removing.
    auto deleting = leads.deleteSelectedLeads();
    EXPECT_EQ(leads.totalCount(), 0) << "kept between 0 and the old count";
    EXPECT_TRUE(leads.leads.isEmpty());
    EXPECT_FALSE(leads.isSelectionMode());
    EXPECT_TRUE(leads.mainController()->isRemoving());
    runTask(std::move(deleting));
    EXPECT_EQ(backend.requestsTo("DELETE", u"/ai-sdr/leads/2/"_s).size(), 1);
    ASSERT_EQ(leads.leads.size(), 1);
    EXPECT_EQ(leads.leads.at(0).id, 2);
    EXPECT_FALSE(leads.mainController()->isRemoving());
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to delete leads. Please try again."_s); }));
}

TEST_F(LinkedinLeadsControllerTest, APageAskedForBeforeADeleteLeavesTheDeletedLeadOut)
{
    LinkedinLeadsController &leads = startLeads();
    // This page still lists lead 1, as a backend would that read its data before the delete.
    Answer slow = Answer::json(leadsPage({leadJson(1), leadJson(2)}, 2));
    slow.delay = std::chrono::milliseconds(300);
    backend.answer("GET", kLeads, slow);
    backend.answer("DELETE", u"/ai-sdr/leads/1/"_s, Answer::noContent(204));
    auto reloading = leads.fetchLeads();
    leads.toggleLeadSelection(1);
    // The order makes the case: the reload is sent first, the delete is answered within its 300
    // ms, and only then does the old page land. The controller has to remember the deleted id to
    // keep lead 1 out of both lists.
    runTask(leads.deleteSelectedLeads());
    runTask(std::move(reloading));
    ASSERT_EQ(leads.leads.size(), 1);
    EXPECT_EQ(leads.leads.at(0).id, 2);
    EXPECT_EQ(leads.filteredLeads.size(), 1);
}

TEST_F(LinkedinLeadsControllerTest, APageAskedForBeforeAPauseShowsThePause)
{
    LinkedinLeadsController &leads = startLeads();
    Answer slow = Answer::json(leadsPage({leadJson(1), leadJson(2)}, 2));
    slow.delay = std::chrono::milliseconds(300);
    backend.answer("GET", kLeads, slow);
    QJsonObject paused = leadJson(1);
    paused.insert(u"agent_paused"_s, true);
    backend.answer("PATCH", u"/ai-sdr/leads/1/"_s, Answer::json(paused));
    auto reloading = leads.fetchLeads();
    // The pause is confirmed while the older page is still on its way. That page carries lead 1
    // without the pause, so taking its rows as they come would switch the lead back.
    runTask(leads.updateLeadPauseStatus(true, 1));
    runTask(std::move(reloading));
    ASSERT_EQ(leads.leads.size(), 2);
    EXPECT_TRUE(leads.leads.at(0).agentPaused);
    EXPECT_FALSE(leads.leads.at(1).agentPaused);
}

TEST_F(LinkedinLeadsControllerTest, ListClosedDuringTheDeleteReloadFreesTheHub)
{
    LinkedinLeadsController &leads = startLeads();
    // A QPointer turns null if the hub is destroyed, so the check at the end also proves that the
    // hub outlives the list controller.
    QPointer<LinkedinMainController> hub = leads.mainController();
    leads.toggleLeadSelection(1);
    backend.answer("DELETE", u"/ai-sdr/leads/1/"_s, Answer::detail(500, u"x"_s));
    Answer slow = Answer::json(leadsPage({leadJson(1)}, 1));
    slow.delay = std::chrono::milliseconds(200);
    backend.answer("GET", kLeads, slow);
    const qsizetype loadsBefore = leadLoads().size();
    auto deleting = leads.deleteSelectedLeads();
    // The refused delete starts a reload; waiting for its request ensures that the controller is
    // removed in the middle of it and not before.
    ASSERT_TRUE(waitUntil([&] { return leadLoads().size() > loadsBefore; }));
    platform::Locator::instance().remove<LinkedinLeadsController>();
    // The task still has to run to its end with its controller gone, and clear isRemoving on the
    // hub, which later lists share.
    runTask(std::move(deleting));
    ASSERT_TRUE(hub);
    EXPECT_FALSE(hub->isRemoving()) << "a later list would never delete again";
}

TEST_F(LinkedinLeadsControllerTest, PauseAnswerReplacesTheLeadById)
{
    LinkedinLeadsController &leads = startLeads();
    QJsonObject paused = leadJson(2, 2);
    paused.insert(u"agent_paused"_s, true);
    Answer slow = Answer::json(paused);
    slow.delay = std::chrono::milliseconds(100);
    backend.answer("PATCH", u"/ai-sdr/leads/2/"_s, slow);
    // Lead 2 is at index 1 when the request goes out, but at index 0 once lead 1 is forgotten. An
    // answer stored by position would miss it, so it is matched by id.
    auto pausing = leads.togglePauseLead(leads.leads.at(1));
    // The list changes while the answer is on its way.
    leads.forgetLead(1);
    runTask(std::move(pausing));
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"agent_paused":true})"));
    ASSERT_EQ(leads.leads.size(), 1);
    EXPECT_TRUE(leads.leads.at(0).agentPaused);
    EXPECT_TRUE(leads.filteredLeads.at(0).agentPaused);

    // Even a 201 with a proper lead in its body counts as a failed update, and the toast names the
    // status.
    backend.answer("PATCH", u"/ai-sdr/leads/2/"_s, Answer::json(paused, 201));
    runTask(leads.updateLeadPauseStatus(false, 2));
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to update (201)"_s); }));
}

TEST(LinkedinLeadLabels, StatusChatAndPriority)
{
    struct Case {
        std::optional<QString> status;
        QString label;
        QColor color;
    };
    // Status text is matched without regard to case or outer spaces. "meeting_booked" and "meeting
    // booked" share a label, but only the spaced form has its own colour; the underscore form gets
    // the same grey as an unknown or missing status.
    const QList<Case> cases{
        {u" Replied "_s, u"Conversation"_s, QColor(0x21, 0x96, 0xF3)},
        {u"on_hold"_s, u"On Hold"_s, QColor(0x67, 0x74, 0x89)},
        {u"meeting_booked"_s, u"Meeting Booked"_s, QColor(0x67, 0x74, 0x89)},
        {u"meeting booked"_s, u"Meeting Booked"_s, QColor(0x1B, 0x5E, 0x20)},
        {QString(), QString(), QColor(0x67, 0x74, 0x89)},
        {std::nullopt, QString(), QColor(0x67, 0x74, 0x89)},
    };
    for (const Case &c : cases) {
        const LeadStatusConfig config = LinkedinLeadsController::getStatusConfig(c.status);
        EXPECT_EQ(config.label, c.label);
        EXPECT_EQ(config.color, c.color);
    }
    LinkedinLeadModel lead;
    for (const auto &[status, label] : QList<std::pair<QString, QString>>{{u"invite_sent"_s, u"Chat"_s},
                                                                         {u"replied"_s, u"Journey"_s},
                                                                         {u"meeting booked"_s, u""_s},
                                                                         {u"captured"_s, u""_s}}) {
        lead.sdrStatus = status;
        EXPECT_EQ(LinkedinLeadsController::chatLabel(lead), label) << status.toStdString();
    }
    // Both dates are set, and the follow-up is the one shown. Only the prefix is compared, which
    // leaves the format of the date open.
    lead.followUpAt = u"2025-03-05T10:00:00Z"_s;
    lead.sdrLastActionAt = u"2025-03-01T10:00:00Z"_s;
    EXPECT_TRUE(LinkedinLeadsController::priorityLabel(lead).startsWith(u"Follow up : "_s));

    LeadsFilterOptions filter{1, u"x"_s, {}, {}, {}, {}};
    LeadsFilterOptions::Changes changes;
    // An agent set to "none" is a change, unlike a field left alone: the copy loses agent 1, keeps
    // status "x", which was not mentioned, and takes the new source "y".
    changes.agentId = std::optional<qint64>();
    changes.source = u"y"_s;
    const LeadsFilterOptions copy = filter.copyWith(changes);
    EXPECT_FALSE(copy.agentId.has_value());
    EXPECT_EQ(copy.sdrStatus, u"x"_s);
    EXPECT_EQ(copy.source, u"y"_s);
}
