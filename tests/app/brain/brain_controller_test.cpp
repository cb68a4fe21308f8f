// The brain controller against the loopback backend: the configuration
// save, uploads and crawls, agent switches during lead-plan and preview
// requests, the regeneration's waits, and the profile operations.

#include "tests/app/brain/brain_fixture.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// A lead of the given agent whose plan is the given list of steps. The lead's id comes first, then
// the agent's.
QJsonObject planLead(qint64 id, qint64 agent, const QStringList &plan)
{
    QJsonObject lead = leadJson(id, agent);
    lead.insert(u"lead_plan"_s, QJsonArray::fromStringList(plan));
    return lead;
}

// One page of the lead list. `more` fills "next" with a link to a second page, otherwise it is
// null; the load-more test reads leadPlanHasMore from that difference.
QJsonObject planPage(const QList<QJsonObject> &leads, bool more = false)
{
    QJsonArray results;
    for (const QJsonObject &lead : leads)
        results.append(lead);
    return QJsonObject{{u"results"_s, results}, {u"next"_s, more ? QJsonValue(u"?page=2"_s) : QJsonValue()}};
}

// Adds nothing to BrainTest. TEST_F takes the suite's name from the class, so the controller's
// tests get a suite of their own.
class BrainControllerTest : public BrainTest
{
};

} // namespace

TEST_F(BrainControllerTest, SaveConfigurationSendsTheChangesOverTheStoredAgent)
{
    QJsonObject agent = brainAgentJson(1, u"Ann"_s);
    // A profile on the agent, there so that the test can see it is left out of the saved body.
    agent.insert(u"icps"_s, QJsonArray{QJsonObject{{u"id"_s, u"7"_s}, {u"name"_s, u"kept"_s}}});
    agent.insert(u"stop_after_keywords"_s, QJsonArray{u"pricing"_s});
    BrainController &brain = startBrain({agent});
    EXPECT_EQ(brain.meetingLinkController(), u"https://cal.example/1"_s);

    // The two texts are treated differently: the company name goes out trimmed, "  Acme  " as
    // "Acme", while the opening template keeps its outer spaces as typed.
    brain.companyNameController.set(u"  Acme  "_s);
    brain.openingTemplateController.set(u"  Hi {{first_name}}  "_s);
    // Mode 1 travels as the word "template".
    brain.openingMode.set(1);
    // Keywords are trimmed before they are compared, so "  demo " and "demo" are one. With the
    // stored "pricing" the body carries pricing and demo.
    brain.addStopKeyword(u"  demo "_s);
    brain.addStopKeyword(u"demo"_s);
    // The order is key, body, title. The section is sent below knowledge_base, sections, about,
    // with "About" as its title and "We sell" as body_md.
    brain.updateKnowledgeSection(u"about"_s, u"We sell"_s, u"About"_s);
    // The 200 ms delay keeps the save out long enough to read the busy flag and to try a second
    // write against it.
    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::json(QJsonObject{}).withDelay(200ms));
    TestClock clock;
    auto saving = brain.saveConfiguration();
    EXPECT_TRUE(brain.isSaving());
    // One busy flag for every write: a profile write waits its turn.
    EXPECT_FALSE(runTask(brain.setDefaultUserIcp(3, true)));
    // The write was refused before it reached the network: it gave false, and no request was sent.
    EXPECT_EQ(backend.countOf("PATCH", u"/leads/user-icps/3/"_s), 0);
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isSaving(); }, 50));

    const QJsonObject body = backend.requestsTo("PATCH", u"/ai-sdr/agents/1/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"company_name").toString(), u"Acme"_s);
    EXPECT_EQ(body.value(u"opening_template_text").toString(), u"  Hi {{first_name}}  "_s);
    EXPECT_EQ(body.value(u"opening_mode").toString(), u"template"_s);
    EXPECT_EQ(body.value(u"stop_after_keywords").toArray(), (QJsonArray{u"pricing"_s, u"demo"_s}));
    EXPECT_EQ(body.value(u"meeting_link").toString(), u"https://cal.example/1"_s) << "untouched: as stored";
    EXPECT_FALSE(body.contains(u"icps"_s)) << "the profiles are not this form's";
    EXPECT_EQ(body.value(u"knowledge_base").toObject().value(u"sections").toObject().value(u"about").toObject(),
              (QJsonObject{{u"title"_s, u"About"_s}, {u"body_md"_s, u"We sell"_s}}));
    EXPECT_TRUE(toasts->texts.contains(u"Agent configuration updated successfully."_s));
    // The saved record is the selection now, and the fields show it.
    EXPECT_EQ(brain.selectedAgent()->companyName, u"Acme"_s);
    // The reply was an empty object, so the new name cannot come from the server. The controller
    // lays what it sent over the stored record and refills the field from that, which is also why
    // the spaces are gone.
    EXPECT_EQ(brain.companyNameController(), u"Acme"_s);
    EXPECT_EQ(brain.openingMode(), 1);

    // The toasts of the whole test pile up in one list, so the failure is looked for with contains
    // and not by comparing the list.
    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::detail(400, u"bad"_s));
    runTask(brain.saveConfiguration());
    EXPECT_TRUE(toasts->texts.contains(u"Failed to save. Please try again."_s));
}

// A save's answer that lands after the user went on: the agent list keeps
// what was stored, the page stays with what the user is doing.
TEST_F(BrainControllerTest, ASaveLandingLateNeitherReselectsItsAgentNorOverwritesEdits)
{
    // The profile with id 7 is for the profile writes at the end of this test.
    QJsonObject ann = brainAgentJson(1, u"Ann"_s);
    ann.insert(u"icps"_s, QJsonArray{QJsonObject{{u"id"_s, u"7"_s}, {u"name"_s, u"old"_s}}});
    BrainController &brain = startBrain({ann, brainAgentJson(2, u"Bob"_s)});
    TestClock clock;
    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::json(QJsonObject{}).withDelay(200ms));

    // The configuration save, then the user picks Bob and types.
    brain.companyNameController.set(u" Acme "_s);
    // The save goes out for Ann, and the switch to Bob below happens inside its 200 ms delay.
    auto saving = brain.saveConfiguration();
    brain.onAgentChanged(brain.agents.at(1));
    brain.companyNameController.set(u"Bob's company, edited"_s);
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isSaving(); }, 50));
    EXPECT_TRUE(toasts->texts.contains(u"Agent configuration updated successfully."_s));
    EXPECT_EQ(brain.selectedAgent()->id, 2);
    EXPECT_EQ(brain.companyNameController(), u"Bob's company, edited"_s);
    // Bob's link has to come from his own record; Ann's late answer must not refill the fields
    // while he is selected.
    EXPECT_EQ(brain.meetingLinkController(), u"https://cal.example/2"_s);
    // Picked again, Ann reads as stored.
    EXPECT_EQ(brain.agents.at(0)->companyName, u"Acme"_s);
    // Ann's entry in the list was updated although Bob was selected, so picking her again fills
    // the field with the stored "Acme".
    brain.onAgentChanged(brain.agents.at(0));
    EXPECT_EQ(brain.companyNameController(), u"Acme"_s);

    // Still on Ann: a field edited while the save is out keeps the edit; one
    // left alone shows what was stored.
    brain.meetingLinkController.set(u"  https://cal.example/new  "_s);
    auto again = brain.saveConfiguration();
    // Typed after the request was built, so this text is not part of the save that is out.
    brain.productDescriptionController.set(u"typed meanwhile"_s);
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isSaving(); }, 50));
    EXPECT_EQ(brain.selectedAgent()->meetingLink, u"https://cal.example/new"_s);
    // This field was left alone after the save began, so it takes the stored value, now without
    // the spaces around the link.
    EXPECT_EQ(brain.meetingLinkController(), u"https://cal.example/new"_s);
    EXPECT_EQ(brain.productDescriptionController(), u"typed meanwhile"_s);
    // The edit lives in the field alone. The stored record has the product description as it was
    // when the save was sent.
    EXPECT_EQ(brain.selectedAgent()->productDescription, QString());

    // A profile write leaves every field as it is, and its late answer does
    // not take the page back to Ann either.
    brain.companyNameController.set(u"unsaved edit"_s);
    // A profile write also patches the agent, yet the unsaved company name must outlive it: it
    // refreshes the record's profiles and no form field.
    auto writing = brain.updateIcp(u"7"_s, QJsonObject{{u"name"_s, u"new"_s}});
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isSaving(); }, 50));
    EXPECT_EQ(brain.companyNameController(), u"unsaved edit"_s);
    EXPECT_EQ(brain.selectedAgent()->icps.first().toObject().value(u"name").toString(), u"new"_s);
    // The same write again, this time with the switch to Bob while it is out. Ann's list entry
    // must take "newer" and Bob must stay selected.
    auto late = brain.updateIcp(u"7"_s, QJsonObject{{u"name"_s, u"newer"_s}});
    brain.onAgentChanged(brain.agents.at(1));
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isSaving(); }, 50));
    EXPECT_EQ(brain.selectedAgent()->id, 2);
    EXPECT_EQ(brain.agents.at(0)->icps.first().toObject().value(u"name").toString(), u"newer"_s);
}

TEST_F(BrainControllerTest, UploadAndCrawlFormsCarryTheTokenInTheirField)
{
    BrainController &brain = startBrain();
    backend.answer("POST", u"/api/rag/upload"_s, Answer::json(QJsonObject{}, 201));
    backend.answer("POST", u"/api/rag/agents/1/crawl-url"_s, Answer::json(QJsonObject{}));
    // Starts before the first upload, so the log lines of all the requests below are caught.
    LogCapture log;

    struct Case {
        QString fileName;
        QByteArray contentType;
    };
    // The type follows the file's ending whatever its case, so Deck.PDF is application/pdf. A name
    // with no ending, like README, goes as text/plain.
    for (const Case &c : {Case{u"Deck.PDF"_s, "application/pdf"}, Case{u"notes.txt"_s, "text/plain"},
                          Case{u"README"_s, "text/plain"}}) {
        SCOPED_TRACE(c.fileName.toStdString());
        brain.pickedDocument.set(platform::PickedFile{c.fileName, {}, 3, "abc"});
        runTask(brain.addDocument());
        const RecordedRequest upload = backend.lastRequest();
        // The part is asserted before it is read, as a field that was not sent comes back as null.
        ASSERT_NE(upload.part(u"file"), nullptr);
        EXPECT_EQ(upload.part(u"file")->contentType, c.contentType);
        EXPECT_EQ(upload.part(u"file")->filename, c.fileName);
        EXPECT_EQ(upload.part(u"token")->data, "access-1");
        EXPECT_EQ(upload.part(u"agent_id")->data, "1");
        EXPECT_EQ(upload.part(u"display_name")->data, c.fileName.toUtf8());
        // A stored upload clears the picked file, so the next round starts from an empty choice.
        EXPECT_EQ(brain.pickedDocument(), std::nullopt);
    }
    EXPECT_EQ(brain.documents().last().value(u"name"_s), u"README"_s);

    // A file with no bytes is turned down with a request to select it again.
    brain.pickedDocument.set(platform::PickedFile{u"empty.txt"_s, {}, 0, {}});
    runTask(brain.addDocument());
    EXPECT_TRUE(toasts->texts.contains(u"File data unavailable. Please re-select the file."_s));

    // The address is trimmed before it is sent or listed.
    brain.webLinkUrlController.set(u" https://acme.io/pricing "_s);
    runTask(brain.addWebLink());
    const RecordedRequest crawl = backend.lastRequest();
    // With no label typed the request uses the address in its place, while the list entry below
    // keeps the label empty.
    EXPECT_EQ(crawl.part(u"label")->data, "https://acme.io/pricing");
    EXPECT_EQ(crawl.part(u"url")->data, "https://acme.io/pricing");
    EXPECT_EQ(crawl.part(u"token")->data, "access-1");
    EXPECT_EQ(brain.webLinks().last(), (BrainTextMap{{u"url"_s, u"https://acme.io/pricing"_s}, {u"label"_s, u""_s}}));
    EXPECT_EQ(brain.webLinkUrlController(), QString());

    // With nothing captured the loop below would pass without checking a single line.
    EXPECT_FALSE(log.lines().isEmpty());
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(u"access-1"_s)) << line.toStdString();
}

TEST_F(BrainControllerTest, NoAgentSendsNothing)
{
    BrainController &brain = startBrain({});
    // Counted after the start, so requests made by the start itself do not matter; what counts is
    // that none are added.
    const qsizetype before = backend.requests().size();
    // The document and the link are filled in, so an empty form cannot be the reason that nothing
    // is sent. The one thing lacking is an agent.
    brain.pickedDocument.set(platform::PickedFile{u"a.pdf"_s, {}, 1, "x"});
    brain.webLinkUrlController.set(u"https://a.io"_s);
    runTask(brain.saveConfiguration());
    runTask(brain.addDocument());
    runTask(brain.addWebLink());
    runTask(brain.fetchAiStopKeywords());
    runTask(brain.fetchStagePreview(brain_stage::pitch));
    EXPECT_EQ(backend.requests().size(), before);
    // The calls return quietly as well: with no agent there is neither a request nor a toast.
    EXPECT_TRUE(toasts->texts.isEmpty());
}

TEST_F(BrainControllerTest, StopKeywordSuggestions)
{
    QJsonObject agent = brainAgentJson(1, u"Ann"_s);
    // With no company name the prompt speaks of "our company", and the two titles are joined as
    // "CEO, CTO".
    agent.insert(u"company_name"_s, u""_s);
    agent.insert(u"icp_titles"_s, QJsonArray{u"CEO"_s, u"CTO"_s});
    agent.insert(u"stop_after_keywords"_s, QJsonArray{u"pricing"_s});
    BrainController &brain = startBrain({agent});
    // The reply covers the cases for merging: "pricing" is already held and is skipped, " demo "
    // is trimmed, and the blank entry is dropped. Together with the stored keyword the list then
    // has three entries.
    backend.answer("POST", u"/api/sdr/agents/generate-text"_s,
                   Answer::json(QJsonObject{{u"items"_s, QJsonArray{u"pricing"_s, u" demo "_s, u"demo"_s, u""_s}}}));
    runTask(brain.fetchAiStopKeywords());
    EXPECT_EQ(brain.stopKeywords(), (QList<QString>{u"pricing"_s, u"demo"_s, u"demo"_s}));
    const QJsonObject body = backend.lastRequest().jsonObject();
    const QString prompt = body.value(u"prompt").toString();
    EXPECT_TRUE(prompt.startsWith(u"Suggest 12 LinkedIn DM stop-after keywords for a sales agent for our company "
                                  u"targeting CEO, CTO."_s));
    EXPECT_EQ(prompt.split(u'\n').size(), 6);
    // The prompt ends with a sample list written as a JSON array; the raw string keeps its quotes
    // readable.
    EXPECT_TRUE(prompt.endsWith(uR"(["pricing", "book a demo", "send more info", "our CEO wants to see this"])"_s));
    EXPECT_EQ(body.value(u"agent_id").toInt(), 1);

    // A refused or unreadable suggestion changes nothing and says so.
    for (const Answer &refused : {Answer::detail(500, u"x"_s), Answer::json(QJsonObject{{u"other"_s, 1}})}) {
        // Emptied each round, so the comparison below proves exactly one toast for each kind of
        // failure.
        toasts->texts.clear();
        backend.answer("POST", u"/api/sdr/agents/generate-text"_s, refused);
        runTask(brain.fetchAiStopKeywords());
        EXPECT_EQ(brain.stopKeywords().size(), 3);
        EXPECT_EQ(toasts->texts, QStringList{u"Something went wrong. Please try again."_s});
    }
}

// An AI suggestion or a crawl answered after the user picked another agent
// leaves that agent's keywords and links as they are.
TEST_F(BrainControllerTest, SuggestionsAndLinksAnsweredAfterAnAgentSwitchStayOff)
{
    BrainController &brain = startBrain();
    TestClock clock;
    // Both answers are held back 300 ms so that they land after the switch to Bob.
    backend.answer("POST", u"/api/sdr/agents/generate-text"_s,
                   Answer::json(QJsonObject{{u"items"_s, QJsonArray{u"demo"_s}}}).withDelay(300ms));
    backend.answer("POST", u"/api/rag/agents/1/crawl-url"_s, Answer::json(QJsonObject{}).withDelay(300ms));
    auto suggesting = brain.fetchAiStopKeywords();
    brain.webLinkUrlController.set(u"https://ann.io"_s);
    auto crawling = brain.addWebLink();
    brain.onAgentChanged(brain.agents.at(1));
    // Typed after the switch. A finished crawl normally empties this field, so the text would
    // vanish if Ann's crawl still acted on the page.
    brain.webLinkUrlController.set(u"typed for Bob"_s);
    // Both flags have to fall even though the results are not used, or the page would stay busy
    // for Bob.
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isSuggestingStopKeywords() && !brain.isCrawling(); }, 50));
    EXPECT_EQ(brain.selectedAgent()->id, 2);
    EXPECT_TRUE(brain.stopKeywords().isEmpty());
    EXPECT_TRUE(brain.webLinks().isEmpty());
    EXPECT_EQ(brain.webLinkUrlController(), u"typed for Bob"_s);
    EXPECT_TRUE(toasts->texts.contains(u"URL crawled successfully."_s)) << "the crawl itself was done";
}

// A failed load of the profiles or the lead plans is held, so the pages
// show it with Retry in place of their "none yet" notice.
TEST_F(BrainControllerTest, FailedProfileAndPlanLoadsAreHeld)
{
    BrainController &brain = startBrain();
    EXPECT_EQ(brain.icpsFailure(), std::nullopt);
    // Two ways to fail: an error status, whose detail "down" is kept word for word, and a body
    // that is not JSON, for which the test asks just that some reason is held.
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::detail(500, u"down"_s));
    backend.answer("GET", u"/ai-sdr/leads/"_s, Answer::raw("not json", "text/plain"));
    runTask(brain.fetchUserIcps());
    runTask(brain.fetchLeadPlanLeads());
    EXPECT_EQ(brain.icpsFailure(), std::optional<QString>(u"down"_s));
    EXPECT_TRUE(brain.leadPlansFailure().has_value());
    EXPECT_TRUE(brain.leadPlanLeads.isEmpty());

    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonArray{}));
    // A load that succeeds clears the failure, even when the list it brings is empty.
    runTask(brain.fetchUserIcps());
    EXPECT_EQ(brain.icpsFailure(), std::nullopt);
    brain.onAgentChanged(brain.agents.at(1));
    EXPECT_EQ(brain.leadPlansFailure(), std::nullopt) << "another agent's list starts afresh";
}

TEST_F(BrainControllerTest, LeadPlanAnswerForAnAgentNoLongerSelectedIsDropped)
{
    BrainController &brain = startBrain();
    TestClock clock;
    // The lead's id tells whose list it came from: agent 1 gives lead 10, agent 2 gives lead 20.
    // Agent 1's answer is held back 500 ms, so it is still out when the switch happens.
    backend.handle("GET", u"/ai-sdr/leads/"_s, [](const RecordedRequest &request) {
        const qint64 agent = request.queryValue(u"agent"_s).toLongLong();
        const Answer page = Answer::json(planPage({planLead(agent * 10, agent, {u"step"_s})}));
        return agent == 1 ? page.withDelay(500ms) : page;
    });
    auto first = brain.fetchLeadPlanLeads();
    brain.onAgentChanged(brain.agents.at(1));
    // Three requests: the one made at the start, the one asked for here, and one that the agent
    // switch sends by itself, since the test does not ask for Bob's list.
    ASSERT_TRUE(stepUntil(clock, [&] { return backend.countOf("GET", u"/ai-sdr/leads/"_s) >= 3; }, 100));
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isLoadingLeadPlans(); }));
    ASSERT_EQ(brain.leadPlanLeads.size(), 1);
    EXPECT_EQ(brain.leadPlanLeads.at(0).id, 20);
    const RecordedRequest last = backend.lastRequest();
    // The list is asked for by these three statuses and in pages of twenty.
    EXPECT_EQ(last.queryValue(u"sdr_status"_s), u"connected,chitchat_active,replied"_s);
    EXPECT_EQ(last.queryValue(u"page_size"_s), u"20"_s);
}

TEST_F(BrainControllerTest, ALeadPlanReloadSupersedesTheLoadItInterrupts)
{
    BrainController &brain = startBrain();
    TestClock clock;
    // Answers are handed out in the order the requests arrive, so the first load gets the slow
    // "old" page and the reload gets "new" at once.
    backend.answerSequence("GET", u"/ai-sdr/leads/"_s,
                           {Answer::json(planPage({planLead(10, 1, {u"old"_s})})).withDelay(500ms),
                            Answer::json(planPage({planLead(20, 1, {u"new"_s})}))});
    auto older = brain.fetchLeadPlanLeads();
    auto newer = brain.fetchLeadPlanLeads();
    // A next page asked meanwhile waits for nothing: it is not sent.
    auto more = brain.fetchLeadPlanLeads(true);
    // Loading ends with the newer load, although the older one may still be out.
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isLoadingLeadPlans(); }, 20));
    ASSERT_EQ(brain.leadPlanLeads.size(), 1);
    EXPECT_EQ(brain.leadPlanLeads.at(0).id, 20);
    // Goes past the 500 ms of the first answer, so it does arrive. The checks after it show that
    // it replaces nothing and leaves the loading flag down.
    clock.step(600);
    ASSERT_TRUE(waitUntil([&] { return older.isReady(); }));
    EXPECT_EQ(brain.leadPlanLeads.at(0).id, 20);
    EXPECT_FALSE(brain.isLoadingLeadPlans());
    // The refused next page has not moved the page number.
    EXPECT_EQ(brain.leadPlanPage(), 1);
    EXPECT_EQ(backend.countOf("GET", u"/ai-sdr/leads/"_s), 3); // the first load of startBrain and these two
}

TEST_F(BrainControllerTest, LoadMorePages)
{
    BrainController &brain = startBrain();
    // Four replies for four calls: a page that names a next one, the last page, an error status,
    // and an unreadable body. The page number goes 1, 2, and then stays at 2.
    backend.answerSequence("GET", u"/ai-sdr/leads/"_s,
                           {Answer::json(planPage({planLead(1, 1, {})}, true)),
                            Answer::json(planPage({planLead(2, 1, {})})), Answer::detail(404, u"gone"_s),
                            Answer::raw("not json", "application/json")});
    runTask(brain.fetchLeadPlanLeads());
    EXPECT_TRUE(brain.leadPlanHasMore());
    // Passing true adds to the list where a plain load replaces it, so the leads of both pages are
    // there.
    runTask(brain.fetchLeadPlanLeads(true));
    EXPECT_EQ(brain.leadPlanLeads.size(), 2);
    EXPECT_EQ(brain.leadPlanPage(), 2);
    EXPECT_FALSE(brain.leadPlanHasMore());
    // A failed load-more, by status or by body, gives its page back.
    runTask(brain.fetchLeadPlanLeads(true));
    EXPECT_EQ(brain.leadPlanPage(), 2);
    runTask(brain.fetchLeadPlanLeads(true));
    EXPECT_EQ(brain.leadPlanPage(), 2);
    // Neither failure costs the reader the leads already loaded.
    EXPECT_EQ(brain.leadPlanLeads.size(), 2);
}

TEST_F(BrainControllerTest, PreviewsAreKeptPerAgentAndStaleOnesDropped)
{
    BrainController &brain = startBrain();
    TestClock clock;
    // The message names the agent it was made for, and agent 1's is held back 500 ms. A preview
    // filed under the wrong agent would read "for 1".
    backend.handle("POST", u"/api/sdr/stage-prompts/preview"_s, [](const RecordedRequest &request) {
        const qint64 agent = request.jsonObject().value(u"agent_id").toInteger();
        const Answer answer = Answer::json(QJsonObject{{u"message"_s, u"for %1"_s.arg(agent)}});
        return agent == 1 ? answer.withDelay(500ms) : answer;
    });
    auto first = brain.fetchStagePreview(brain_stage::pitch);
    // Ann's preview is still out at this point; Bob asks for the same stage and must get his own.
    brain.onAgentChanged(brain.agents.at(1));
    auto second = brain.fetchStagePreview(brain_stage::pitch);
    ASSERT_TRUE(stepUntil(clock, [&] { return brain.stagePreviews().contains(brain_stage::pitch); }, 100));
    EXPECT_EQ(brain.stagePreviews().value(brain_stage::pitch), u"for 2"_s);
    const QJsonObject body = backend.lastRequest().jsonObject();
    EXPECT_EQ(body.value(u"stage_prompts").toObject(), QJsonObject());
    // Asked once per stage and agent.
    runTask(brain.fetchStagePreview(brain_stage::pitch));
    // One request for each agent. The third call found Bob's preview already kept and sent
    // nothing.
    EXPECT_EQ(backend.countOf("POST", u"/api/sdr/stage-prompts/preview"_s), 2);

    struct Case {
        Answer answer;
        std::optional<QString> stored;
    };
    // What is stored for each reply: JSON that is no object is kept as its text, so the array
    // reads ["a"]; an object without a message gives an empty string; an error status stores
    // nothing and leaves a failure.
    const QList<Case> cases{{Answer::raw(R"(["a"])", "application/json"), u"[\"a\"]"_s},
                            {Answer::json(QJsonObject{{u"other"_s, 1}}), u""_s},
                            {Answer::detail(500, u"x"_s), std::nullopt}};
    for (const Case &c : cases) {
        backend.answer("POST", u"/api/sdr/stage-prompts/preview"_s, c.answer);
        // Emptied each round, because a preview that is already kept stops the next request.
        brain.stagePreviews.set({});
        runTask(brain.fetchStagePreview(brain_stage::followUp));
        EXPECT_EQ(brain.stagePreviews().contains(brain_stage::followUp), c.stored.has_value());
        // A refused preview keeps why, for the preview to say; the next ask clears it.
        EXPECT_EQ(brain.stagePreviewFailures().contains(brain_stage::followUp), !c.stored.has_value());
        // The expected text is read just where there is one, as dereferencing an empty optional is
        // undefined.
        if (c.stored)
            EXPECT_EQ(brain.stagePreviews().value(brain_stage::followUp), *c.stored);
    }
}

TEST_F(BrainControllerTest, RegenerationWaitsOnTheClock)
{
    BrainController &brain = startBrain();
    TestClock clock;
    // The first reload brings the plan unchanged and the second adds step b, so the controller has
    // to wait twice.
    backend.answerSequence("GET", u"/ai-sdr/leads/"_s,
                           {Answer::json(planPage({planLead(5, 1, {u"a"_s})})),
                            Answer::json(planPage({planLead(5, 1, {u"a"_s, u"b"_s})}))});
    backend.answer("POST", u"/api/sdr/leads/5/regenerate-plan"_s, Answer::json(QJsonObject{}));
    // The plan as it stands before the regeneration. The controller holds each reloaded plan
    // against it to tell whether the new one is there.
    brain.selectedLeadPlanLead.set(LinkedinLeadModel::fromJson(planLead(5, 1, {u"a"_s})));
    // The start has loaded leads already, so the test counts from here.
    const qsizetype loadsBefore = backend.countOf("GET", u"/ai-sdr/leads/"_s);
    auto regenerating = brain.regenerateLeadPlan();
    // The wait begins after the server has answered the request. Stepping the clock earlier would
    // spend the time before there is a timer to run down.
    ASSERT_TRUE(waitUntil([&] { return brain.isWaitingForPlan(); }));
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{u"force"_s, true}, {u"agent_id"_s, 1}}));
    // The wait is ten seconds: nothing is loaded after 9000 ms, and the next 1000 bring exactly
    // one load.
    clock.step(9000);
    EXPECT_EQ(backend.countOf("GET", u"/ai-sdr/leads/"_s), loadsBefore);
    clock.step(1000);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/ai-sdr/leads/"_s) == loadsBefore + 1; }));
    TestClock::flush();
    EXPECT_TRUE(brain.isRegeneratingPlan()); // unchanged plan: one more wait
    // The second wait has to be running before the clock moves again, for the same reason as the
    // first.
    ASSERT_TRUE(waitUntil([&] { return brain.isWaitingForPlan(); }));
    // Ten more seconds bring the second load. Its plan has a and b against the old a, so the
    // regeneration ends after two loads.
    clock.step(10000);
    ASSERT_TRUE(waitUntil([&] { return !brain.isRegeneratingPlan(); }));
    EXPECT_EQ(backend.countOf("GET", u"/ai-sdr/leads/"_s), loadsBefore + 2);
    // The selected lead itself was replaced by the reloaded one, not just its entry in the list.
    EXPECT_EQ(brain.selectedLeadPlanLead()->leadPlan, (QStringList{u"a"_s, u"b"_s}));
}

TEST_F(BrainControllerTest, RegenerationWaitEndsWithTheController)
{
    BrainController &brain = startBrain();
    TestClock clock;
    backend.answer("POST", u"/api/sdr/leads/5/regenerate-plan"_s, Answer::json(QJsonObject{}));
    brain.selectedLeadPlanLead.set(LinkedinLeadModel::fromJson(planLead(5, 1, {u"a"_s})));
    const qsizetype loadsBefore = backend.countOf("GET", u"/ai-sdr/leads/"_s);
    auto regenerating = brain.regenerateLeadPlan();
    // The reset has to fall inside the wait, so the test makes sure that the wait has begun.
    ASSERT_TRUE(waitUntil([&] { return brain.isWaitingForPlan(); }));
    // The controller goes with the locator's contents, so `brain` must not be used after this; the
    // test asks the backend alone.
    platform::Locator::instance().reset();
    // Thirty seconds is three times the wait, so a timer that outlived the controller would have
    // asked for the leads by now.
    clock.step(30000);
    TestClock::flush();
    EXPECT_EQ(backend.countOf("GET", u"/ai-sdr/leads/"_s), loadsBefore);
}

TEST_F(BrainControllerTest, NewestProfileListWins)
{
    BrainController &brain = startBrain();
    TestClock clock;
    // The older request gets profile 1 after 500 ms, the newer one gets profile 2 at once. The
    // newer reply wraps its list in "results", where other tests here send a plain array; both
    // forms are read.
    backend.answerSequence("GET", u"/leads/user-icps/"_s,
                           {Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}}}).withDelay(500ms),
                            Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 2}}}}})});
    auto older = brain.fetchUserIcps();
    auto newer = brain.fetchUserIcps();
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isLoadingIcps(); }, 100));
    // Lets the older reply land after the newer one. Profile 2 has to stay.
    clock.step(600);
    TestClock::flush();
    ASSERT_EQ(brain.userIcps.size(), 1);
    EXPECT_EQ(brain.userIcps.at(0).id, 2);

    // An object without "results" counts as an empty list, so the profile from before is gone.
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonObject{{u"count"_s, 0}}));
    runTask(brain.fetchUserIcps());
    EXPECT_TRUE(brain.userIcps.isEmpty());
}

TEST_F(BrainControllerTest, AListAskedForBeforeADeleteDoesNotBringTheProfileBack)
{
    BrainController &brain = startBrain();
    TestClock clock;
    const auto icp = [](qint64 id) { return QJsonObject{{u"id"_s, id}}; };
    // The first reply was asked for before the delete and still lists profile 4; its 500 ms delay
    // makes it land afterwards. The second, without profile 4, answers a list asked for later.
    backend.answerSequence("GET", u"/leads/user-icps/"_s,
                           {Answer::json(QJsonArray{icp(4), icp(5)}).withDelay(500ms), Answer::json(QJsonArray{icp(5)})});
    backend.answer("DELETE", u"/leads/user-icps/4/"_s, Answer::noContent());
    // Filled by hand so that the delete has profile 4 to remove and profile 5 to leave.
    brain.userIcps.assignAll({UserIcpModel::fromJson(StoredRecord::fromAnswer(icp(4))),
                              UserIcpModel::fromJson(StoredRecord::fromAnswer(icp(5)))});
    auto loading = brain.fetchUserIcps();
    EXPECT_TRUE(runTask(brain.deleteUserIcp(4)));
    ASSERT_TRUE(stepUntil(clock, [&] { return !brain.isLoadingIcps(); }, 100));
    // Brings in the slow reply that still has profile 4, which must not put it back.
    clock.step(600);
    TestClock::flush();
    ASSERT_EQ(brain.userIcps.size(), 1);
    EXPECT_EQ(brain.userIcps.at(0).id, 5);
}

TEST_F(BrainControllerTest, ProfileWrites)
{
    BrainController &brain = startBrain();
    // A create whose reply cannot be read still counts as stored.
    backend.answer("POST", u"/leads/user-icps/"_s, Answer::raw("created", "text/plain", 201));
    const IcpCreateResult created = runTask(brain.createUserIcp(QJsonObject{{u"name"_s, u"A"_s}}));
    // The result keeps the two facts apart: the server took the profile, but there is no record to
    // hand on.
    EXPECT_TRUE(created.stored);
    EXPECT_FALSE(created.icp);
    EXPECT_TRUE(toasts->texts.contains(u"ICP created successfully."_s));

    backend.answer("DELETE", u"/leads/user-icps/4/"_s, Answer::noContent());
    // A reply with no body is enough for the delete to count, and the list loses the entry.
    brain.userIcps.assignAll({UserIcpModel::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 4}}))});
    EXPECT_TRUE(runTask(brain.deleteUserIcp(4)));
    EXPECT_TRUE(brain.userIcps.isEmpty());

    const QJsonObject proposal{{u"name"_s, u"P"_s}, {u"techStack"_s, QJsonArray{u"AWS"_s}},
                               {u"firmographic"_s, QJsonObject{{u"employeesMin"_s, 10}}}};
    // The proposal may come wrapped in "icp" or bare, and both have to give the same draft.
    for (const QJsonObject &reply : {QJsonObject{{u"icp"_s, proposal}}, proposal}) {
        backend.answer("POST", u"/leads/user-icps/generate/"_s, Answer::json(reply));
        const std::optional<UserIcpModel> draft = runTask(brain.generateIcpFromAi(u"we sell"_s));
        ASSERT_TRUE(draft);
        // The proposal carries no id, so the draft has 0. Fields it leaves out, such as the
        // requirements and personas, come out empty.
        EXPECT_EQ(draft->id, 0);
        EXPECT_EQ(draft->techStack, QStringList{u"AWS"_s});
        EXPECT_EQ(draft->firmographic.employeesMin, 10);
        EXPECT_EQ(draft->additionalRequirements, QString());
        EXPECT_TRUE(draft->personas.isEmpty());
    }

    // The second question names no type, which makes it the plain text case below.
    backend.answer("POST", u"/leads/user-icps/questionnaire/"_s,
                   Answer::json(QJsonObject{{u"questions"_s, QJsonArray{QJsonObject{{u"id"_s, u"q"_s},
                                                                                    {u"type"_s, u"multiselect"_s}},
                                                                        QJsonObject{{u"id"_s, u"t"_s}}}}}));
    const auto loaded = runTask(brain.fetchIcpQuestionnaire(u"SaaS"_s));
    // Asserted before the value is taken, since a failed load has a reason in place of questions.
    ASSERT_TRUE(loaded.ok());
    const QList<IcpQuestionnaireQuestion> questions = loaded.value();
    ASSERT_EQ(questions.size(), 2);
    // A multiselect answer is an array even with nothing chosen. A text answer is trimmed, "  B2B
    // " to "B2B".
    EXPECT_EQ(BrainController::questionnaireAnswer(questions[0], {}, {}).value(u"answer"), QJsonValue(QJsonArray()));
    EXPECT_EQ(BrainController::questionnaireAnswer(questions[1], u"  B2B  "_s, {}).value(u"answer").toString(),
              u"B2B"_s);
    // A refused questionnaire is a failure with its reason, not an empty list of questions.
    backend.answer("POST", u"/leads/user-icps/questionnaire/"_s, Answer::detail(500, u"questions down"_s));
    const auto refused = runTask(brain.fetchIcpQuestionnaire(u"SaaS"_s));
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.failure().contains(u"questions down"_s)) << refused.failure().toStdString();
}

TEST_F(BrainControllerTest, AgentProfileEntriesMatchByValue)
{
    QJsonObject agent = brainAgentJson(1, u"Ann"_s);
    // The id is stored as the number 5 while the update names it as the text "5"; the two have to
    // match.
    agent.insert(u"icps"_s, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"name"_s, u"old"_s}}});
    BrainController &brain = startBrain({agent});
    backend.answer("PATCH", u"/ai-sdr/agents/1/"_s, Answer::json(QJsonObject{}));
    EXPECT_TRUE(runTask(brain.updateIcp(u"5"_s, QJsonObject{{u"name"_s, u"new"_s}})));
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"icps").toArray().first().toObject(),
              (QJsonObject{{u"id"_s, 5}, {u"name"_s, u"new"_s}})) << "the id as stored";
    EXPECT_TRUE(toasts->texts.contains(u"ICP updated successfully."_s));

    // Counted before the next call, which names a profile the agent does not have. That call must
    // give false and send no patch.
    const qsizetype patches = backend.countOf("PATCH", u"/ai-sdr/agents/1/"_s);
    EXPECT_FALSE(runTask(brain.updateIcp(u"9"_s, QJsonObject{})));
    EXPECT_EQ(backend.countOf("PATCH", u"/ai-sdr/agents/1/"_s), patches);
    EXPECT_TRUE(toasts->texts.contains(u"Something went wrong. Please try again."_s));
}

TEST_F(BrainControllerTest, PrefillFromAnAgent)
{
    QJsonObject agent = brainAgentJson(1, u"Ann"_s);
    agent.insert(u"opening_mode"_s, u"template"_s);
    // A null label reads as an empty string, so the entry has both keys as text.
    agent.insert(u"web_links"_s, QJsonArray{QJsonObject{{u"url"_s, u"https://a.io"_s}, {u"label"_s, QJsonValue()}}});
    BrainController &brain = startBrain({agent, brainAgentJson(2, u"Bob"_s)});
    EXPECT_EQ(brain.openingMode(), 1);
    EXPECT_EQ(brain.webLinks().first(), (BrainTextMap{{u"url"_s, u"https://a.io"_s}, {u"label"_s, u""_s}}));
    // Added by hand to show the difference on a switch: the web links and the knowledge base are
    // refilled from the new agent, while the documents stay as they are.
    brain.documents.add(BrainTextMap{{u"name"_s, u"d"_s}});
    brain.onAgentChanged(brain.agents.at(1));
    // The template mode of the first agent does not carry over to Bob.
    EXPECT_EQ(brain.openingMode(), 0);
    EXPECT_TRUE(brain.webLinks().isEmpty());
    EXPECT_TRUE(brain.knowledgeBase().isEmpty());
    EXPECT_EQ(brain.documents.size(), 1);

    backend.answer("GET", u"/api/sdr/stage-prompts"_s,
                   Answer::json(QJsonObject{{u"OPENING"_s, u"o"_s}, {u"PITCH"_s, u"p"_s}}));
    // The prompt under PITCH fills the pitch field.
    runTask(brain.fetchStagePrompts());
    EXPECT_EQ(brain.pitchPromptController(), u"p"_s);
    // Prompts already loaded are not asked for again, so the count stays at one.
    runTask(brain.fetchStagePrompts());
    EXPECT_EQ(backend.countOf("GET", u"/api/sdr/stage-prompts"_s), 1);
}

TEST_F(BrainControllerTest, NewControllerStartsEmptyAndIdle)
{
    BrainController brain; // not started: no request, the fields as created
    EXPECT_TRUE(brain.companyNameController().isEmpty());
    EXPECT_TRUE(brain.valuePropositionController().isEmpty());
    EXPECT_TRUE(brain.userIcps.isEmpty());
    EXPECT_TRUE(brain.documents.isEmpty());
    EXPECT_TRUE(brain.knowledgeBase().isEmpty());
    // Page counting starts at 1, and more is assumed to be there until a load says otherwise.
    EXPECT_EQ(brain.leadPlanPage(), 1);
    EXPECT_TRUE(brain.leadPlanHasMore());
    EXPECT_EQ(brain.openingMode(), 0);
    // Prompts and the selected lead are optionals with no value at first, which is not the same as
    // an empty text or an empty lead.
    EXPECT_FALSE(brain.stagePrompts().has_value());
    EXPECT_FALSE(brain.selectedLeadPlanLead().has_value());
    for (bool busy : {brain.isLoadingIcps(), brain.isGeneratingIcp(), brain.isSuggestingStopKeywords(),
                      brain.isLoadingLeadPlans(), brain.isRegeneratingPlan(), brain.isUploadingDocument(),
                      brain.isCrawling(), brain.isLoadingStagePrompts(), brain.isSaving()})
        EXPECT_FALSE(busy);
    // Preview loading is tracked for each stage, so idle here means an empty collection and not a
    // false flag.
    EXPECT_TRUE(brain.stagePreviewLoading().isEmpty());
}
