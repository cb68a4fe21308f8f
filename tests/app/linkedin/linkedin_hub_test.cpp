// The hub controller against the loopback backend: the agent list answers,
// the optimistic pause, remove and disconnect, and the newest load winning.

#include "tests/app/linkedin/linkedin_fixture.h"

#include "app/linkedin/linkedin_main_controller.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Hosts the hub controller on top of the signed-in fixture and keeps every confirmation question
// it asks. A test must register its agent list with `answerAgents` before calling `startHub`,
// because starting the hub already sends one GET for the agents.
class LinkedinHubTest : public LinkedinTest
{
protected:
    LinkedinMainController &startHub(bool confirmYes = true)
    {
        // The raw pointer is taken before the move, since `owned` is empty afterwards. The
        // returned reference stays usable until `TearDown` resets the locator, which happens while
        // the backend still exists.
        auto owned = std::make_unique<LinkedinMainController>();
        LinkedinMainController *hub = owned.get();
        // The lambda is a coroutine, so its captures live in the closure stored in `hub->confirm`,
        // not in the coroutine frame. That closure has to stay in place while a question is being
        // answered.
        hub->confirm = [this, confirmYes](LinkedinConfirmRequest request) -> QCoro::Task<bool> {
            questions.append(request);
            co_return confirmYes;
        };
        platform::Locator::instance().put(std::move(owned));
        // Waiting here lets tests index `hub.agents` straight away and count later requests from a
        // finished first load.
        EXPECT_TRUE(waitUntil([&] { return !hub->isLoading(); }));
        return *hub;
    }
    QList<LinkedinConfirmRequest> questions;
};

} // namespace

TEST_F(LinkedinHubTest, AgentListAnswers)
{
    answerAgents({agentJson(1, u"Ann"_s), agentJson(2, u"Bob"_s, false)});
    LinkedinMainController &hub = startHub();
    ASSERT_EQ(hub.agents.size(), 2);
    EXPECT_EQ(hub.selectedAgent()->id, 1);
    hub.selectedAgent.set(hub.agents.at(1));

    // An `agentsAfter` of -1 means the two agents loaded before the case must still be there; 0
    // means the answer emptied the list.
    struct Case {
        const char *name;
        Answer answer;
        int agentsAfter;
    };
    // A null inside `results` counts as an empty list, while a bare null is rejected and leaves
    // the list alone. One bad element rejects the whole answer: the well-formed id 3 beside "x" is
    // not taken either.
    const QList<Case> cases{
        {"empty list keeps the selection", Answer::raw("[]", "application/json"), 0},
        {"results null", Answer::raw(R"({"results":null})", "application/json"), 0},
        {"null changes nothing", Answer::raw("null", "application/json"), -1},
        {"a bad element changes nothing", Answer::raw(R"([{"id":3},"x"])", "application/json"), -1},
        {"a server error changes nothing", Answer::detail(500, u"boom"_s), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases empty the list, so each round loads both agents again; otherwise
        // `agents.at(1)` would be out of range.
        answerAgents({agentJson(1, u"Ann"_s), agentJson(2, u"Bob"_s, false)});
        runTask(hub.fetchAgents());
        hub.selectedAgent.set(hub.agents.at(1));
        backend.answer("GET", u"/ai-sdr/agents/"_s, c.answer);
        LogCapture log;
        runTask(hub.fetchAgents());
        EXPECT_FALSE(hub.isLoading());
        EXPECT_EQ(hub.agents.size(), c.agentsAfter < 0 ? 2 : c.agentsAfter);
        // Bob stays selected even when the new list is empty, so the selection may point to an
        // agent that the list no longer holds.
        EXPECT_EQ(hub.selectedAgent()->id, 2);
    }
    EXPECT_TRUE(toasts->texts.isEmpty());
}

TEST_F(LinkedinHubTest, CountsAndFilter)
{
    // The empty account becomes a JSON null, so Cy is not counted as connected: two of three are,
    // although only one is active.
    QJsonObject paused = agentJson(3, u"Cy"_s, false, QString());
    paused.insert(u"company_name"_s, u"ACME Labs"_s);
    answerAgents({agentJson(1, u"Ann"_s), agentJson(2, u"Bob"_s, false), paused});
    LinkedinMainController &hub = startHub();
    EXPECT_EQ(hub.totalAgents(), 3);
    EXPECT_EQ(hub.activeAgents(), 1);
    EXPECT_EQ(hub.pausedAgents(), 2);
    EXPECT_EQ(hub.connectedAgents(), 2);
    // Both conditions must hold. Bob is paused too, but his company is "Co 2", so only Cy is left.
    hub.statusFilter.set(u"Paused"_s);
    hub.searchText.set(u"ACME"_s);
    ASSERT_EQ(hub.filteredAgents().size(), 1);
    EXPECT_EQ(hub.filteredAgents().first()->id, 3);
    // The filter value is case-sensitive: lowercase "paused" matches no known status and lets all
    // three agents through instead of none.
    hub.statusFilter.set(u"paused"_s);
    hub.searchText.set(QString());
    EXPECT_EQ(hub.filteredAgents().size(), 3);
}

TEST_F(LinkedinHubTest, ToggleIsOptimisticAndRestoredOnFailure)
{
    answerAgents({agentJson(1, u"Ann"_s)});
    LinkedinMainController &hub = startHub();
    const LinkedinAgent before = hub.agents.at(0);
    hub.agentDetail.set(before);

    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::noContent(204));
    // The task runs up to its first wait as soon as it is called, so the list has already changed
    // before `runTask` lets the answer arrive.
    auto toggling = hub.toggleAgentActive(before, false);
    EXPECT_FALSE(hub.agents.at(0)->isActive) << "changed before the answer";
    runTask(std::move(toggling));
    EXPECT_FALSE(hub.agents.at(0)->isActive);
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"is_active":false})"));

    // This time the request fails, and both the list and the open detail must return to exactly
    // this agent.
    const LinkedinAgent pausedOne = hub.agents.at(0);
    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::detail(400, u"no"_s));
    runTask(hub.toggleAgentActive(pausedOne, true));
    EXPECT_EQ(hub.agents.at(0), pausedOne);
    EXPECT_EQ(hub.agentDetail(), pausedOne);
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to update account status."_s); }));

    const qsizetype sent = backend.requests().size();
    // Id 99 is not in the list, so the toggle ends without sending a request.
    runTask(hub.toggleAgentActive(std::make_shared<const LinkedinAccountModel>(99, u"Z"_s), true));
    EXPECT_EQ(backend.requests().size(), sent);
}

TEST_F(LinkedinHubTest, FailedToggleDoesNotUndoAReloadThatCameMeanwhile)
{
    answerAgents({agentJson(1, u"Ann"_s)});
    LinkedinMainController &hub = startHub();
    const LinkedinAgent before = hub.agents.at(0);
    Answer slow = Answer::detail(400, u"no"_s);
    // The delay keeps the PATCH unanswered while the reload below completes. Undoing the toggle
    // blindly after that would bring back the active "Ann" over the paused "Ann Renamed".
    slow.delay = std::chrono::milliseconds(200);
    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, slow);
    auto toggling = hub.toggleAgentActive(before, false);
    answerAgents({agentJson(1, u"Ann Renamed"_s, false)});
    runTask(hub.fetchAgents());
    runTask(std::move(toggling));
    ASSERT_EQ(hub.agents.size(), 1);
    EXPECT_EQ(hub.agents.at(0)->agentName, u"Ann Renamed"_s) << "the newer list stays";
    EXPECT_FALSE(hub.agents.at(0)->isActive);
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to update account status."_s); }));
}

TEST_F(LinkedinHubTest, RemoveAsksFirstAndClearsTheSelection)
{
    answerAgents({agentJson(1, u"Ann"_s), agentJson(2, u"Bob"_s)});
    LinkedinMainController &hub = startHub();
    // Ann is the selected agent after the first load. Removing her leaves no selection rather than
    // moving it to Bob.
    const LinkedinAgent ann = hub.agents.at(0);
    hub.agentDetail.set(ann);
    backend.answer("DELETE", u"/ai-sdr/agents/1/"_s, Answer::noContent(204));
    runTask(hub.deleteAccount(ann));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.at(0).title, u"Remove Account"_s);
    EXPECT_EQ(questions.at(0).text, u"Remove \"Ann\" from your connected LinkedIn accounts?"_s);
    EXPECT_EQ(questions.at(0).confirmLabel, u"Remove"_s);
    ASSERT_EQ(hub.agents.size(), 1);
    EXPECT_EQ(hub.selectedAgent(), nullptr);
    EXPECT_EQ(hub.agentDetail(), nullptr);
    EXPECT_FALSE(hub.isRemoving());
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Account removed successfully"_s); }));
}

TEST_F(LinkedinHubTest, DeclinedQuestionsSendNothing)
{
    answerAgents({agentJson(1, u"Ann"_s)});
    LinkedinMainController &hub = startHub(false);
    // Drops the requests of the first load, so the final check sees only what the declined actions
    // sent.
    backend.clearRequests();
    runTask(hub.deleteAccount(hub.agents.at(0)));
    runTask(hub.disconnectAccount(hub.agents.at(0)));
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(questions.at(1).text, u"Disconnect \"Ann\" from LinkedIn?"_s);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(LinkedinHubTest, DisconnectNeedsSuccessInTheAnswer)
{
    answerAgents({agentJson(1, u"Ann"_s, true, u"uni-1"_s)});
    LinkedinMainController &hub = startHub();
    // An answer that arrives but carries `success` false counts as a failure, so the agent stays
    // listed.
    backend.answer("POST", u"/api/linkedin/disconnect/"_s, Answer::json(QJsonObject{{u"success"_s, false}}));
    runTask(hub.disconnectAccount(hub.agents.at(0)));
    EXPECT_EQ(hub.agents.size(), 1);
    // The body carries the agent's `unipile_account_id`, not its numeric id.
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"account_id"), u"uni-1"_s);
    EXPECT_TRUE(waitUntil(
        [&] { return toasts->texts.contains(u"Failed to disconnect account. Please try again."_s); }));

    hub.agentDetail.set(hub.agents.at(0));
    backend.answer("POST", u"/api/linkedin/disconnect/"_s, Answer::json(QJsonObject{{u"success"_s, true}}));
    runTask(hub.disconnectAccount(hub.agents.at(0)));
    EXPECT_TRUE(hub.agents.isEmpty());
    EXPECT_EQ(hub.agentDetail(), nullptr);
    EXPECT_EQ(hub.selectedAgent(), nullptr);
}

TEST_F(LinkedinHubTest, NewestAgentLoadWins)
{
    answerAgents({agentJson(1, u"Ann"_s)});
    LinkedinMainController &hub = startHub();
    Answer slow = Answer::json(QJsonArray{agentJson(7, u"Old"_s)});
    slow.delay = std::chrono::milliseconds(300);
    backend.answer("GET", u"/ai-sdr/agents/"_s, slow);
    auto older = hub.fetchAgents();
    // The first GET came from `startHub`. Waiting for the second ensures the slow answer goes to
    // the older load before `answerAgents` replaces it.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/ai-sdr/agents/"_s) == 2; }));
    answerAgents({agentJson(8, u"New"_s)});
    runTask(hub.fetchAgents());
    // The older load ends last with id 7, yet its result must be dropped and must not leave the
    // loading flag set.
    runTask(std::move(older));
    ASSERT_EQ(hub.agents.size(), 1);
    EXPECT_EQ(hub.agents.at(0)->id, 8);
    EXPECT_FALSE(hub.isLoading());
}

TEST_F(LinkedinHubTest, SyncReloadsAndCardsOpenTheirRoutes)
{
    answerAgents({agentJson(1, u"Ann"_s)});
    LinkedinMainController &hub = startHub();
    backend.answer("POST", u"/api/sdr/agents/1/sync-profile"_s, Answer::json(QJsonObject{}));
    EXPECT_TRUE(runTask(hub.syncAgentProfile(1)));
    // One GET is from the start and one from the reload after the successful sync.
    EXPECT_EQ(backend.countOf("GET", u"/ai-sdr/agents/"_s), 2);
    backend.answer("POST", u"/api/sdr/agents/1/sync-profile"_s, Answer::detail(500, u"x"_s));
    EXPECT_FALSE(runTask(hub.syncAgentProfile(1)));
    EXPECT_TRUE(waitUntil([&] { return toasts->texts.contains(u"Failed to update profile. Please try again."_s); }));

    EXPECT_EQ(LinkedinMainController::cards().size(), 5);
    EXPECT_EQ(LinkedinMainController::cards().at(2).route, u"/linkedin-add-lead"_s);
    routeChanges.clear();
    // With five cards the valid indexes are 0 to 4, so 5 is the first past the end; both calls
    // must leave the route alone.
    hub.onCardTap(5);
    hub.onCardTap(-1);
    EXPECT_TRUE(routeChanges.isEmpty());
}
