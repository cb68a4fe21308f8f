// FindLeadsController against the loopback backend: the poll of a started
// run, the two search submissions, the ICP prefill and the filter lists,
// the runs history, schedules, settings and the hand-over to the contacts.

#include "tests/app/lead_finder/lead_finder_fixture.h"
#include "tests/support/stored_fixture.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The three paths are fixed to run 5, so a test that uses them has to poll run 5 or set runId to 5
// before it loads people.
const QString kStatus = u"/find-leads/runs/5/status/"_s;
const QString kLeads = u"/find-leads/runs/5/leads/"_s;
const QString kContacts = u"/leads/add-to-contacts/"_s;

// The name is built from the id, so id 7 gives "ICP 7". Without a third argument the record still
// has its "data" key, holding an empty object.
QJsonObject findLeadsIcp(qint64 id, bool isDefault, QJsonObject data = {})
{
    return QJsonObject{{u"id"_s, id}, {u"name"_s, u"ICP %1"_s.arg(id)}, {u"is_default"_s, isDefault}, {u"data"_s, data}};
}

} // namespace

// ---- Polling ------------------------------------------------------------

TEST_F(LeadFinderTest, FindLeadsPollingTest_TickWhilePollInFlightSendsNothing)
{
    // The delay has to outlast the two ticks below and be over after the further 1000 ms step. A
    // change of kPollIntervalMs therefore needs a fresh look at the 5000.
    backend.answer("GET", kStatus, findLeadsDelayed(Answer::json(findLeadsStatus(u"running"_s)), 5000));
    FindLeadsController controller;
    controller.startPolling(5);
    // The first poll must have reached the backend before the clock moves, otherwise the ticks
    // would not meet a poll in flight.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kStatus) == 1; }));
    clock.step(FindLeadsController::kPollIntervalMs);
    clock.step(FindLeadsController::kPollIntervalMs);
    EXPECT_EQ(backend.countOf("GET", kStatus), 1);
    // The held answer arrives; the next tick polls again.
    clock.step(1000);
    ASSERT_TRUE(waitUntil([&] { return controller.runStatus().has_value(); }));
    // A run status is there now, so the held poll has ended and this tick is free to send the
    // second request.
    clock.step(FindLeadsController::kPollIntervalMs);
    EXPECT_TRUE(waitUntil([&] { return backend.countOf("GET", kStatus) == 2; }));
    controller.stopPolling();
}

TEST_F(LeadFinderTest, CompletedRunLoadsItsPeopleOnceAndSendsThemToTheContacts)
{
    // The people counts 2, 4 and 6 differ so that the waits below can tell which answer the
    // controller has taken in.
    backend.answerSequence("GET", kStatus,
                           {Answer::json(findLeadsStatus(u"running"_s, 2)), Answer::json(findLeadsStatus(u"running"_s, 4)),
                            Answer::json(findLeadsStatus(u"completed"_s, 6))});
    backend.answer("GET", kLeads, Answer::json(QJsonArray{findLeadsLead(1, u"Acme"_s), findLeadsLead(2, QString())}));
    backend.answer("POST", kContacts, Answer::json(QJsonObject{{u"added"_s, 2}}, 201));
    FindLeadsController controller;
    controller.startPolling(5);
    EXPECT_TRUE(controller.isPolling());
    ASSERT_TRUE(waitUntil([&] { return controller.runStatus() && controller.runStatus()->peopleFound == 2; }));
    // The clock moves on only after the count of the answer before has shown up. A tick that met a
    // poll still in flight would send nothing, and the sequence would not reach "completed".
    clock.step(FindLeadsController::kPollIntervalMs);
    ASSERT_TRUE(waitUntil([&] { return controller.runStatus()->peopleFound == 4; }));
    clock.step(FindLeadsController::kPollIntervalMs);
    // No call here asks for the people or the hand-over: the completed answer sets off both.
    // Waiting for the flag as well as the request means the POST has been answered, not just sent.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", kContacts) == 1 && !controller.isAddingContacts(); }));
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Go to History tab"_s); }));
    EXPECT_FALSE(controller.isPolling());
    EXPECT_FALSE(controller.isPollTimerActive());
    // Three more intervals would bring more status requests if the timer still ran. The count
    // stays at the three answers of the sequence, and the people are not loaded a second time.
    clock.step(FindLeadsController::kPollIntervalMs * 3);
    EXPECT_EQ(backend.countOf("GET", kStatus), 3);
    EXPECT_EQ(backend.countOf("GET", kLeads), 1);
    EXPECT_EQ(controller.runLeads().size(), 2);

    // The body is kept as bytes because QJsonObject sorts its keys, so the order in which they
    // were written can be read from the raw text alone.
    const QByteArray body = backend.requestsTo("POST", kContacts).first().body;
    const QJsonArray people = QJsonDocument::fromJson(body).object().value(u"people"_s).toArray();
    ASSERT_EQ(people.size(), 2);
    // The first person as written: from its opening brace to its closing one.
    const qsizetype open = body.indexOf("[{") + 1;
    // The + 1 above steps over the bracket onto the brace. In {"people":[{"name":"x"}]} the pair
    // "[{" is at 10, so open is 11, the closing brace is at 22 and the length is 22 - 11 + 1 = 12.
    // This works because a person is a flat object, so the first closing brace is its own.
    const QByteArray firstPerson = body.mid(open, body.indexOf('}', open) - open + 1);
    EXPECT_EQ(keysInOrder(firstPerson),
              (QStringList{u"name"_s, u"job_title"_s, u"email"_s, u"linkedin_url"_s, u"company"_s, u"company_website"_s,
                           u"source"_s, u"email_outreached"_s, u"linkedin_outreached"_s}));
    EXPECT_EQ(people.first().toObject().value(u"company"_s).toString(), u"Acme"_s);
    EXPECT_EQ(people.at(1).toObject().value(u"email"_s).toString(), QString());
}

TEST_F(LeadFinderTest, PollEndsOrGoesOnByAnswer)
{
    // A failed run stops without loading people.
    {
        backend.answer("GET", kStatus, Answer::json(findLeadsStatus(u"failed"_s)));
        FindLeadsController controller;
        controller.startPolling(5);
        // The clock is not stepped before this wait: startPolling() sends its first request at
        // once, and that answer alone ends the poll.
        ASSERT_TRUE(waitUntil([&] { return !controller.isPolling(); }));
        clock.step(FindLeadsController::kPollIntervalMs * 2);
        EXPECT_EQ(backend.countOf("GET", kStatus), 1);
        EXPECT_EQ(backend.countOf("GET", kLeads), 0);
    }
    // This empties the request log but keeps the prepared answers, so each block counts from zero.
    // The controller of the block before is already destroyed at this point.
    backend.clearRequests();
    // A refused poll keeps polling until the screen stops it.
    {
        backend.answer("GET", kStatus, Answer::detail(500, u"busy"_s));
        FindLeadsController controller;
        controller.startPolling(5);
        // The count reaches 1 as soon as the request arrives, while its answer may still be on the
        // way. The in-flight check is needed because a tick during that time sends nothing.
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kStatus) == 1 && !controller.isPollInFlight(); }));
        clock.step(FindLeadsController::kPollIntervalMs);
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kStatus) == 2; }));
        EXPECT_TRUE(controller.isPolling());
        // The second request may still be unanswered here. Stopping has to hold even then, so the
        // two intervals that follow add no request.
        controller.stopPolling();
        clock.step(FindLeadsController::kPollIntervalMs * 2);
        EXPECT_EQ(backend.countOf("GET", kStatus), 2);
    }
    backend.clearRequests();
    // A new start drops the timer of the run before.
    {
        // Run 5 still gets the refusal from the block above, an answer that keeps a poll going.
        // The single request to run 5 at the end therefore shows that starting run 6 ended its
        // polling.
        backend.answer("GET", u"/find-leads/runs/6/status/"_s, Answer::json(findLeadsStatus(u"running"_s)));
        FindLeadsController controller;
        controller.startPolling(5);
        controller.startPolling(6);
        ASSERT_TRUE(waitUntil([&] {
            return backend.countOf("GET", u"/find-leads/runs/6/status/"_s) == 1 && !controller.isPollInFlight();
        }));
        clock.step(FindLeadsController::kPollIntervalMs);
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/find-leads/runs/6/status/"_s) == 2; }));
        // The one request is the first poll that startPolling(5) sent before run 6 took over.
        EXPECT_EQ(backend.countOf("GET", kStatus), 1);
        controller.stopPolling();
    }
}

TEST_F(LeadFinderTest, RefusedLeadsSetTheFailureFlagUntilARetryLoadsThem)
{
    backend.answer("GET", kLeads, Answer::detail(500, u"down"_s));
    backend.answer("POST", kContacts, Answer::json(QJsonObject{}, 201));
    FindLeadsController controller;
    // fetchRunLeads() takes no argument and builds its path from runId, so the id has to be set
    // first when no poll has done so.
    controller.runId = 5;
    runTask(controller.fetchRunLeads());
    EXPECT_TRUE(controller.runLeadsFailed());
    backend.answer("GET", kLeads, Answer::json(QJsonArray{findLeadsLead(1, u"Acme"_s)}));
    runTask(controller.fetchRunLeads());
    EXPECT_FALSE(controller.runLeadsFailed());
    EXPECT_EQ(controller.runLeads().size(), 1);
    // A lead of the wrong shape fails the whole answer.
    backend.answer("GET", kLeads, Answer::json(QJsonArray{QJsonObject{{u"id"_s, u"1"_s}}}));
    // The one lead has its id as a string and no other key. The load before it succeeded, so this
    // also shows that the flag follows the latest load and can go up again.
    runTask(controller.fetchRunLeads());
    EXPECT_TRUE(controller.runLeadsFailed());
}

TEST_F(LeadFinderTest, AddToContactsFromRunSendsOnceAtATime)
{
    // The held answer keeps the first hand-over open while the second call is made; the 500 then
    // leads to the failure toast.
    backend.answer("POST", kContacts, findLeadsDelayed(Answer::json(QJsonObject{}, 500), 1000));
    FindLeadsController controller;
    // The list is filled directly, so the test needs neither a run nor a request for its people.
    controller.runLeads.assignAll({FindLeadsRunLeadModel::fromJson(findLeadsLead(1, u"A"_s)),
                                   FindLeadsRunLeadModel::fromJson(findLeadsLead(2, u"B"_s))});
    // Neither call names a person: the first passes an empty argument, the second none. The body
    // that goes out still holds both leads, so an empty choice stands for all the people of the
    // run.
    auto first = controller.addToContactsFromRun({});
    auto second = controller.addToContactsFromRun();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", kContacts) == 1; }));
    // This releases the refusal. The flag checked next must fall after a failure too, or no later
    // hand-over could be sent.
    clock.step(1000);
    ASSERT_TRUE(waitUntil([&] { return !controller.isAddingContacts(); }));
    EXPECT_EQ(backend.countOf("POST", kContacts), 1);
    EXPECT_EQ(bodyOf(backend.lastRequest()).value(u"people"_s).toArray().size(), 2);
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to add contacts"_s); }));
}

TEST_F(LeadFinderTest, PickerCallbackPostsThePeopleAndThrowsOnRefusal)
{
    FindLeadsController controller;
    const QJsonArray people{QJsonObject{{u"name"_s, u"Ann"_s}, {u"email"_s, u"ann@example.com"_s}}};
    backend.answer("POST", kContacts, Answer::json(QJsonObject{}, 201));
    runTask(controller.addToContacts(people));
    // The array is posted as it was passed in, under "people", with no keys added or reordered
    // into other values.
    EXPECT_EQ(bodyOf(backend.lastRequest()).value(u"people"_s).toArray(), people);
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Contacts added successfully"_s); }));

    backend.answer("POST", kContacts, Answer::detail(400, u"no"_s));
    // runTask() passes the error of the task on to the caller. FAIL() returns from the test
    // instead of throwing, so the catch below cannot take it for the expected error.
    try {
        runTask(controller.addToContacts(people));
        FAIL() << "a refusal completes with an error";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "add-to-contacts failed");
    }
    // A refusal is reported twice: the caller gets the exception and the user sees a toast.
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to add contacts"_s); }));
}

// ---- Submissions --------------------------------------------------------

TEST_F(LeadFinderTest, SearchAnswersDecideBetweenPollingAndAToast)
{
    // The field started holds the run id expected in the signal, with 0 for a search that failed.
    // For a failed search an empty toast means that the exact text is left open, but it must be
    // something other than the general message.
    struct Case
    {
        const char *name;
        Answer answer;
        qint64 started; // 0: no run followed
        QString toast;
    };
    // The run id decides, not the status alone: 201 and 202 with a run_id start a run, while a 200
    // without one counts as a failure. For a refusal the server's detail is shown if there is one,
    // otherwise the general message.
    const QList<Case> cases = {
        {"created", Answer::json(QJsonObject{{u"run_id"_s, 5}}, 201), 5, {}},
        {"accepted", Answer::json(QJsonObject{{u"run_id"_s, 5}}, 202), 5, {}},
        {"no run id", Answer::json(QJsonObject{{u"ok"_s, true}}, 200), 0, u"Failed to start search"_s},
        {"refused with detail", Answer::detail(400, u"No credits left"_s), 0, u"No credits left"_s},
        {"refused without detail", Answer::json(QJsonObject{}, 500), 0, u"Failed to start search"_s},
        {"refused as plain text", Answer::raw("Bad Gateway", "text/plain", 502), 0, {}},
    };
    // The run stays "running" so that the poll timer is still active when it is checked after a
    // successful submission.
    backend.answer("GET", kStatus, Answer::json(findLeadsStatus(u"running"_s)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.answer("POST", u"/find-leads/find/"_s, c.answer);
        backend.clearRequests();
        FindLeadsController controller;
        QSignalSpy started(&controller, &FindLeadsController::searchStarted);
        // No prompt has been typed, and the search is sent all the same: an empty prompt does not
        // hold it back.
        runTask(controller.submitAiSearch());
        EXPECT_FALSE(controller.isSubmitting());
        if (c.started) {
            ASSERT_EQ(started.size(), 1);
            EXPECT_EQ(started.first().first().toLongLong(), c.started);
            // The controller starts to follow the new run itself, with no call to startPolling()
            // from here.
            EXPECT_TRUE(controller.isPollTimerActive());
        } else {
            EXPECT_EQ(started.size(), 0);
            EXPECT_FALSE(controller.isPollTimerActive());
            ASSERT_TRUE(waitUntil([&] { return !toastTexts().isEmpty(); }));
            // This relies on the cards of earlier cases having been removed at the end of their
            // pass, so the last toast belongs to this case.
            const QString shown = toastTexts().last();
            if (c.toast.isEmpty())
                EXPECT_FALSE(shown.isEmpty() || shown == u"Failed to start search"_s) << shown.toStdString();
            else
                EXPECT_EQ(shown, c.toast);
        }
        controller.stopPolling();
        // Pending events run first so that a toast still on its way becomes a card and is removed
        // too.
        QCoreApplication::processEvents();
        // A card left behind would satisfy the next case's wait for a toast before its own had
        // appeared. The cards are deleted directly, so they are gone when the next pass begins,
        // and findChildren() returns a list of its own that the deletions do not change.
        for (ToastCard *card : window->findChildren<ToastCard *>())
            delete card;
    }
}

TEST_F(LeadFinderTest, SearchBodiesCarryTheirKeysInOrder)
{
    // A refusal keeps the searches from starting a poll, since this test needs nothing but the
    // bodies that were sent.
    backend.answer("POST", u"/find-leads/find/"_s, Answer::detail(400, u"stop"_s));
    FindLeadsController controller;
    controller.aiPromptController.set(u"  SaaS founders in Berlin  "_s);
    runTask(controller.submitAiSearch());
    QByteArray body = backend.lastRequest().body;
    // The order is checked on the raw bytes. With no ICP selected the user_icp_id key is left out
    // altogether rather than sent as null.
    EXPECT_EQ(keysInOrder(body), (QStringList{u"prompt"_s, u"include_past_results"_s, u"source"_s}));
    EXPECT_EQ(bodyOf(backend.lastRequest()).value(u"prompt"_s).toString(), u"SaaS founders in Berlin"_s);
    EXPECT_EQ(bodyOf(backend.lastRequest()).value(u"source"_s).toString(), u"ai_search"_s);

    // Without an ICP the ICP search sends nothing.
    backend.clearRequests();
    // submit() checks for a selected ICP before it sends, so the user gets a toast and the backend
    // sees no request.
    runTask(controller.submit());
    EXPECT_EQ(backend.countOf("POST", u"/find-leads/find/"_s), 0);
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Please select an ICP profile"_s); }));

    controller.selectIcp(UserIcpModel::fromJson(StoredRecord::fromAnswer(findLeadsIcp(42, true))));
    controller.includePastResults.set(true);
    runTask(controller.submitAiSearch());
    body = backend.lastRequest().body;
    // With an ICP selected, the AI search adds its id as the last key; the ICP search below writes
    // it first.
    EXPECT_EQ(keysInOrder(body), (QStringList{u"prompt"_s, u"include_past_results"_s, u"source"_s, u"user_icp_id"_s}));
    EXPECT_EQ(bodyOf(backend.lastRequest()).value(u"user_icp_id"_s).toInteger(), 42);

    runTask(controller.submit());
    body = backend.lastRequest().body;
    EXPECT_EQ(keysInOrder(body), (QStringList{u"user_icp_id"_s, u"include_past_results"_s, u"source"_s}));
    // includePastResults was set to true above and is still on, yet the ICP search sends false: it
    // does not take this switch over.
    EXPECT_EQ(bodyOf(backend.lastRequest()).value(u"include_past_results"_s), QJsonValue(false));
    EXPECT_EQ(bodyOf(backend.lastRequest()).value(u"source"_s).toString(), u"manual"_s);
}

// ---- ICPs and the filter form ---------------------------------------------

// The revenue bounds prefill as the kind of number the answer wrote: an
// integer without a point, a decimal number with one (5.0 keeps it).
TEST_F(LeadFinderTest, RevenueBoundsPrefillAsTheNumbersTheyWere)
{
    struct Case {
        const char *min, *max;
        QString shownMin, shownMax;
    };
    // The third pair mixes the forms: 2.5 stays "2.5", and 1e2 shows as "100.0" because a number
    // written with an exponent counts as a decimal one.
    for (const Case &c : {Case{"5", "50", u"5"_s, u"50"_s}, Case{"5.0", "50.0", u"5.0"_s, u"50.0"_s},
                          Case{"2.5", "1e2", u"2.5"_s, u"100.0"_s}}) {
        // The answer is put together as text because QJsonDocument would write 5.0 as 5, and the
        // difference this test is about would be lost. The end closes the firmographic object, the
        // data, the ICP, the list and the answer, in that order.
        const QByteArray answer = QByteArray(R"({"results": [{"id": 2, "is_default": true, "data": {"firmographic": {"revenueMin": )")
                                  + c.min + R"(, "revenueMax": )" + c.max + "}}}]}";
        backend.answer("GET", u"/leads/user-icps/"_s, Answer::raw(answer, "application/json"));
        FindLeadsController controller;
        runTask(controller.fetchAndPrefillDefaultIcp());
        EXPECT_EQ(controller.revenueMinController(), c.shownMin) << c.min;
        EXPECT_EQ(controller.revenueMaxController(), c.shownMax) << c.max;
    }
}

TEST_F(LeadFinderTest, DefaultIcpIsSelectedAndPrefillsTheForm)
{
    // Each part fills another list of the form: industries the included industries, hq the
    // included countries, techStack the included keywords and exclusions the excluded industries.
    // The 0 in revenueMax is there to test a bound of zero.
    const QJsonObject data{{u"firmographic"_s, QJsonObject{{u"industries"_s, QJsonArray{u"Software"_s}},
                                                           {u"hq"_s, QJsonArray{u"Germany"_s}},
                                                           {u"revenueMin"_s, 5},
                                                           {u"revenueMax"_s, 0},
                                                           {u"revenueUnlimited"_s, false}}},
                           {u"techStack"_s, QJsonArray{u"React"_s}},
                           {u"exclusions"_s, QJsonArray{u"Gambling"_s}}};
    backend.answer("GET", u"/leads/user-icps/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{findLeadsIcp(1, false), findLeadsIcp(2, true, data)}}}));
    FindLeadsController controller;
    // Two entries are typed before the prefill: an industry, which the ICP has a value for, and a
    // city, which it says nothing about.
    controller.addIncludeIndustry(u"Typed before"_s);
    controller.addCityInclude(u"Berlin"_s);
    runTask(controller.fetchAndPrefillDefaultIcp());
    ASSERT_TRUE(controller.selectedIcp().has_value());
    // ICP 2 is second in the answer, so it was chosen by its default flag and not by its position.
    EXPECT_EQ(controller.selectedIcp()->id, 2);
    EXPECT_EQ(controller.userIcps().size(), 2);
    EXPECT_EQ(controller.includeIndustries(), QList<QString>{u"Software"_s});
    EXPECT_EQ(controller.countriesInclude(), QList<QString>{u"Germany"_s});
    EXPECT_EQ(controller.keywordsInclude(), QList<QString>{u"React"_s});
    EXPECT_EQ(controller.excludeIndustries(), QList<QString>{u"Gambling"_s});
    EXPECT_EQ(controller.revenueMinController(), u"5"_s);
    // A bound of 0 is shown as an empty field, not as "0".
    EXPECT_EQ(controller.revenueMaxController(), QString());
    // The prefill replaces the lists it has a source for and leaves the cities as the user typed
    // them, whereas "Typed before" is gone from the industries.
    EXPECT_EQ(controller.citiesInclude(), QList<QString>{u"Berlin"_s});

    // An ICP without industries empties what was typed; unlimited revenue
    // leaves both fields empty.
    QJsonObject unlimited = data;
    // The copy keeps techStack and exclusions and swaps the firmographic part. It still has a
    // revenueMin of 5, so the empty field below shows that the unlimited flag wins over a stored
    // bound.
    unlimited[u"firmographic"_s] = QJsonObject{{u"revenueMin"_s, 5}, {u"revenueUnlimited"_s, true}};
    controller.selectIcp(UserIcpModel::fromJson(StoredRecord::fromAnswer(findLeadsIcp(3, false, unlimited))));
    EXPECT_TRUE(controller.includeIndustries().isEmpty());
    EXPECT_EQ(controller.revenueMinController(), QString());

    // No default: the first; an empty list selects nothing.
    backend.answer("GET", u"/leads/user-icps/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{findLeadsIcp(7, false), findLeadsIcp(8, false)}}}));
    // ICP 3 was still selected here. The fetch replaces that choice with its own.
    runTask(controller.fetchAndPrefillDefaultIcp());
    EXPECT_EQ(controller.selectedIcp()->id, 7);
    // A new controller is needed because the first one already has an ICP selected. The "results"
    // value is null, which is treated like an empty list, and the loading flag still falls.
    FindLeadsController fresh;
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonValue()}}));
    runTask(fresh.fetchAndPrefillDefaultIcp());
    EXPECT_FALSE(fresh.selectedIcp().has_value());
    EXPECT_FALSE(fresh.isLoadingIcps());
}

TEST_F(LeadFinderTest, FilterListsTrimAndRefuseExactDuplicates)
{
    FindLeadsController controller;
    // The entry is trimmed before it is compared and stored, so "  saas " and "saas" are the same
    // entry and the blank one is dropped. Case counts, so "SaaS" is kept beside "saas".
    controller.addKeywordInclude(u"  saas "_s);
    controller.addKeywordInclude(u"saas"_s);
    controller.addKeywordInclude(u"SaaS"_s);
    controller.addKeywordInclude(u"   "_s);
    EXPECT_EQ(controller.keywordsInclude(), (QList<QString>{u"saas"_s, u"SaaS"_s}));
    controller.removeKeywordInclude(u"absent"_s);
    // Removing does not trim: " saas" matches no stored entry and both stay. A value to remove has
    // to be given exactly as the list holds it.
    controller.removeKeywordInclude(u" saas"_s);
    EXPECT_EQ(controller.keywordsInclude().size(), 2);
    controller.removeKeywordInclude(u"saas"_s);
    EXPECT_EQ(controller.keywordsInclude(), QList<QString>{u"SaaS"_s});

    controller.addStateExclude(u" Texas "_s);
    controller.addStateExclude(u"Texas"_s);
    EXPECT_EQ(controller.statesExclude(), QList<QString>{u"Texas"_s});

    // Setting the whole list takes it as given, with its order and its repeated entry, unlike the
    // add methods, which refuse a duplicate.
    controller.setCompanySizes({u"51-200"_s, u"1-10"_s, u"51-200"_s});
    EXPECT_EQ(controller.companySizes(), (QList<QString>{u"51-200"_s, u"1-10"_s, u"51-200"_s}));
    // One call removes the first match and no more: from "51-200", "1-10", "51-200" the leading
    // entry goes and the last one stays.
    controller.removeCompanySize(u"51-200"_s);
    EXPECT_EQ(controller.companySizes(), (QList<QString>{u"1-10"_s, u"51-200"_s}));
}

// ---- Runs -----------------------------------------------------------------

TEST_F(LeadFinderTest, RefreshDuringARunsLoadDropsThatAnswerAndLoadsPageOne)
{
    // The first two answers are alike on purpose: the held one belongs to the load that the
    // refresh overtakes, the second to the refresh itself.
    backend.answerSequence("GET", u"/find-leads/runs/"_s,
                           {findLeadsDelayed(Answer::json(findLeadsRunsPage({1, 2}, 25, true)), 1000),
                            Answer::json(findLeadsRunsPage({1, 2}, 25, true)),
                            Answer::json(findLeadsRunsPage({3}, 25, false))});
    FindLeadsController controller;
    auto first = controller.fetchRuns();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/find-leads/runs/"_s) == 1; }));
    // The refresh is asked for while the first load is still out, so the answer to that load is
    // already outdated when it arrives.
    auto refresh = controller.fetchRuns(true);
    clock.step(1000);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/find-leads/runs/"_s) == 2 && !controller.isLoadingRuns(); }));
    // If the held page had been used as well, its two runs would be there twice and the size would
    // be 4.
    EXPECT_EQ(controller.runs().size(), 2);
    EXPECT_EQ(controller.runsTotal(), 25);
    EXPECT_TRUE(controller.hasMoreRuns());
    // runsPage is the page to ask for next, not the one last loaded: after page one it is 2, and
    // the next request carries page=2.
    EXPECT_EQ(controller.runsPage, 2);

    runTask(controller.fetchRuns());
    EXPECT_EQ(backend.lastRequest().queryValue("page"), "2");
    EXPECT_EQ(controller.runs().size(), 3);
    // Three runs are held and the total says 25, yet there is nothing more to load: the end is
    // taken from the page's own flag, not worked out from the total.
    EXPECT_FALSE(controller.hasMoreRuns());
    // The last page is not appended again.
    runTask(controller.fetchRuns());
    // With no further page, fetchRuns() returns without a request. The sequence of three answers
    // is used up by then.
    EXPECT_EQ(backend.countOf("GET", u"/find-leads/runs/"_s), 3);
    EXPECT_EQ(controller.runs().size(), 3);
}

TEST_F(LeadFinderTest, ARunsPageWithABadRunIsDroppedWhole)
{
    QJsonObject page = findLeadsRunsPage({1}, 2, false);
    QJsonArray results = page.value(u"results"_s).toArray();
    results.append(QJsonObject{{u"id"_s, 2}}); // no created_on
    // value() returned a copy of the array, so the longer list has to be put back into the page.
    page[u"results"_s] = results;
    backend.answer("GET", u"/find-leads/runs/"_s, Answer::json(page));
    FindLeadsController controller;
    runTask(controller.fetchRuns());
    // The well-formed run 1 is not kept either, and the total of 2 is not taken over, so the list
    // and its count do not drift apart.
    EXPECT_TRUE(controller.runs().isEmpty());
    EXPECT_EQ(controller.runsTotal(), 0);
    EXPECT_FALSE(controller.isLoadingRuns());
}

// ---- Schedules --------------------------------------------------------------

TEST_F(LeadFinderTest, ActiveSwitchIsOptimisticAndRestoredOnRefusal)
{
    backend.answer("GET", u"/find-leads/schedules/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{findLeadsSchedule(1, true), findLeadsSchedule(2, true)}}}));
    // The held refusal leaves time to look at the switched state and to reorder the list before it
    // is taken back.
    backend.answer("PATCH", u"/find-leads/schedules/2/"_s, findLeadsDelayed(Answer::detail(500, u"no"_s), 1000));
    FindLeadsController controller;
    runTask(controller.fetchSchedules());
    ASSERT_EQ(controller.schedules().size(), 2);

    auto toggle = controller.toggleScheduleActive(2, false);
    // This is checked before any event runs, so the list was changed inside the call itself and
    // not by an answer.
    EXPECT_FALSE(controller.schedules().at(1).active);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", u"/find-leads/schedules/2/"_s) == 1; }));
    EXPECT_EQ(bodyOf(backend.lastRequest()), (QJsonObject{{u"active"_s, false}}));
    // The list changes order before the refusal comes back.
    QList<FindLeadsScheduleModel> reordered = controller.schedules();
    // Schedule 2 moves from index 1 to index 0. The restore has to find it by id, because the old
    // index now belongs to schedule 1.
    std::swap(reordered[0], reordered[1]);
    controller.schedules.assignAll(reordered);
    clock.step(1000);
    ASSERT_TRUE(waitUntil([&] { return controller.schedules().at(0).active; }));
    EXPECT_EQ(controller.schedules().at(0).id, 2);
    EXPECT_EQ(controller.schedules().at(1).id, 1);

    backend.clearRequests();
    // No schedule has the id 99, so there is nothing to switch and no request goes out.
    runTask(controller.toggleScheduleActive(99, false));
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Switches of one schedule go to the server one after another, and a refused
// one takes back nothing that a later switch shows: off (refused), on, off
// leaves the schedule off, as the server holds it.
TEST_F(LeadFinderTest, ARefusedSwitchLeavesTheLaterSwitchesOfItsSchedule)
{
    backend.answer("GET", u"/find-leads/schedules/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{findLeadsSchedule(1, true)}}}));
    // The answers match the three switches in the order they are made: off is refused after a
    // delay, then on and off are accepted.
    backend.answerSequence("PATCH", u"/find-leads/schedules/1/"_s,
                           {findLeadsDelayed(Answer::detail(500, u"no"_s), 1000), Answer::json(findLeadsSchedule(1, true)),
                            Answer::json(findLeadsSchedule(1, false))});
    FindLeadsController controller;
    runTask(controller.fetchSchedules());
    // The reads so far are noted so that the end of the test can show that the refusal caused no
    // new one.
    const qsizetype lists = backend.countOf("GET", u"/find-leads/schedules/"_s);

    // None of the three calls is waited for, so the second and third are made while the first is
    // still unanswered.
    auto first = controller.toggleScheduleActive(1, false);
    auto second = controller.toggleScheduleActive(1, true);
    auto third = controller.toggleScheduleActive(1, false);
    EXPECT_FALSE(controller.schedules().first().active) << "the newest switch shows at once";
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", u"/find-leads/schedules/1/"_s) >= 1; }));
    // This waits in real time with the event loop running but leaves the test clock alone. The
    // first answer stays held, while a second PATCH sent too early would have time to arrive and
    // be counted.
    QTest::qWait(50);
    EXPECT_EQ(backend.countOf("PATCH", u"/find-leads/schedules/1/"_s), 1) << "the later switches wait for the first";
    clock.step(1000);
    ASSERT_TRUE(waitUntil([&] { return first.isReady() && second.isReady() && third.isReady(); }));
    QList<QJsonObject> sent;
    for (const auto &request : backend.requestsTo("PATCH", u"/find-leads/schedules/1/"_s))
        sent.append(bodyOf(request));
    // The refusal of the first switch does not cancel those queued behind it: all three are sent,
    // in the order they were made.
    EXPECT_EQ(sent, (QList<QJsonObject>{{{u"active"_s, false}}, {{u"active"_s, true}}, {{u"active"_s, false}}}));
    EXPECT_FALSE(controller.schedules().first().active);
    EXPECT_EQ(backend.countOf("GET", u"/find-leads/schedules/"_s), lists) << "nothing to read again";
}

TEST_F(LeadFinderTest, AListAskedForBeforeAnAcceptedSwitchDoesNotUndoIt)
{
    backend.answer("GET", u"/find-leads/schedules/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{findLeadsSchedule(1, true)}}}));
    backend.answer("PATCH", u"/find-leads/schedules/1/"_s, Answer::json(findLeadsSchedule(1, false)));
    FindLeadsController controller;
    runTask(controller.fetchSchedules());
    // The held list still shows the schedule as active, the state before the switch. The second
    // answer is what the server tells a read made after it.
    backend.answerSequence("GET", u"/find-leads/schedules/"_s,
                           {findLeadsDelayed(Answer::json(QJsonObject{{u"results"_s, QJsonArray{findLeadsSchedule(1, true)}}}), 1000),
                            Answer::json(QJsonObject{{u"results"_s, QJsonArray{findLeadsSchedule(1, false)}}})});
    auto loading = controller.fetchSchedules();
    // The switch is sent and accepted while the list is still held, so the older answer arrives
    // after the newer state is known.
    runTask(controller.toggleScheduleActive(1, false));
    clock.step(1000);
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingSchedules(); }));
    // Work still queued after the loading flag falls gets its turn here, so a late change to the
    // list would be seen by the checks.
    TestClock::flush();
    ASSERT_EQ(controller.schedules().size(), 1);
    EXPECT_FALSE(controller.schedules().first().active);
}

TEST_F(LeadFinderTest, DeleteRemovesTheScheduleOnlyWhenTheServerDid)
{
    backend.answer("GET", u"/find-leads/schedules/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{findLeadsSchedule(1, true), findLeadsSchedule(2, true)}}}));
    backend.answer("DELETE", u"/find-leads/schedules/1/"_s, Answer::noContent());
    backend.answer("DELETE", u"/find-leads/schedules/2/"_s, Answer::notFound());
    FindLeadsController controller;
    runTask(controller.fetchSchedules());
    // A delete reports its outcome as an ActionResult, so a refusal comes back as a value and
    // needs no catch.
    EXPECT_TRUE(runTask<ActionResult>(controller.deleteSchedule(1)).ok());
    EXPECT_FALSE(runTask<ActionResult>(controller.deleteSchedule(2)).ok());
    // Schedule 2 stays in the list although the server answered that it was not found: an entry
    // goes only after a successful delete.
    ASSERT_EQ(controller.schedules().size(), 1);
    EXPECT_EQ(controller.schedules().first().id, 2);

    // A list asked for before a delete does not bring the schedule back.
    backend.answerSequence("GET", u"/find-leads/schedules/"_s,
                           {findLeadsDelayed(Answer::json(QJsonObject{{u"results"_s, QJsonArray{findLeadsSchedule(4, true),
                                                                                               findLeadsSchedule(5, true)}}}),
                                             1000),
                            Answer::json(QJsonObject{{u"results"_s, QJsonArray{findLeadsSchedule(5, true)}}})});
    backend.answer("DELETE", u"/find-leads/schedules/4/"_s, Answer::noContent());
    // The list is set directly because a fetch would use up the held answer that is meant for the
    // load below.
    controller.schedules.assignAll({FindLeadsScheduleModel::fromJson(StoredRecord::fromAnswer(findLeadsSchedule(4, true))),
                                    FindLeadsScheduleModel::fromJson(StoredRecord::fromAnswer(findLeadsSchedule(5, true)))});
    auto loading = controller.fetchSchedules();
    // The delete is finished before the held list arrives. That list still names schedule 4, which
    // must not come back with it.
    EXPECT_TRUE(runTask<ActionResult>(controller.deleteSchedule(4)).ok());
    clock.step(1000);
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingSchedules(); }));
    TestClock::flush();
    ASSERT_EQ(controller.schedules().size(), 1);
    EXPECT_EQ(controller.schedules().first().id, 5);
}

// ---- Settings ---------------------------------------------------------------

TEST_F(LeadFinderTest, SettingsAreClampedIntoTheFormRanges)
{
    struct Case
    {
        QJsonObject answer;
        int leadsPerRun, threshold, limit;
        bool unlimited;
    };
    // Too large values fall to the upper end, 40 to 25 and 80 to 50, and zeros rise to 1. An
    // enrich limit of 500 passes unchanged. A null limit means unlimited, and the number field
    // then shows 10.
    const QList<Case> cases = {
        {{{u"leads_per_run"_s, 40}, {u"threshold"_s, 80}, {u"email_enrich_limit"_s, 500}}, 25, 50, 500, false},
        {{{u"leads_per_run"_s, 0}, {u"threshold"_s, 0}, {u"email_enrich_limit"_s, QJsonValue()}}, 1, 1, 10, true},
    };
    for (const Case &c : cases) {
        backend.answer("GET", u"/find-leads/settings/"_s, Answer::json(c.answer));
        FindLeadsController controller;
        runTask(controller.fetchSettings());
        EXPECT_EQ(controller.leadsPerRun(), c.leadsPerRun);
        EXPECT_EQ(controller.notifyThreshold(), c.threshold);
        EXPECT_EQ(controller.emailEnrichLimit(), c.limit);
        EXPECT_EQ(controller.emailEnrichUnlimited(), c.unlimited);
        EXPECT_TRUE(controller.settings().has_value());
    }
}

// Settings stored out of the form's ranges, with a null, blanks around the
// recipients and a key the app does not read: one switch flipped, every
// other key goes back as stored (no clamped count rewrites the record).
TEST_F(LeadFinderTest, ASettingsSaveSendsTheStoredValuesExceptTheOneChanged)
{
    const QJsonObject stored = stored_fixture::record(
        {{u"leads_per_run"_s, 40}, {u"threshold"_s, 0}, {u"email_enrich_limit"_s, QJsonValue()},
         {u"recipients"_s, u" a@x.io , b@x.io "_s}, {u"slack_alerts"_s, false},
         {u"default_sequence"_s, QJsonValue()}, {u"apollo_people_per_company"_s, 9}, {u"future_flag"_s, u"on"_s}});
    backend.answer("GET", u"/find-leads/settings/"_s, Answer::json(stored));
    backend.answer("PATCH", u"/find-leads/settings/"_s, Answer::json(QJsonObject{}));
    FindLeadsController controller;
    runTask(controller.fetchSettings());
    // The form shows 25 while the record holds 40. This gap is what the test needs: a save that
    // read the form would send 25.
    ASSERT_EQ(controller.leadsPerRun(), 25);
    controller.slackAlerts.set(true);
    runTask(controller.saveSettings());
    // A settings write names only the form's keys, each as stored but the one flipped.
    EXPECT_TRUE(stored_fixture::sentPartKeepsStored(backend.lastRequest(), stored, {{u"slack_alerts"_s, true}}));
    // contains() is also true for a key whose value is null, so the null limit and the null
    // default sequence must be sent as null and not dropped. The key future_flag is not asked for,
    // since it does not belong to the form.
    for (const QString &key : {u"leads_per_run"_s, u"threshold"_s, u"email_enrich_limit"_s, u"recipients"_s,
                               u"default_sequence"_s, u"apollo_people_per_company"_s})
        EXPECT_TRUE(bodyOf(backend.lastRequest()).contains(key)) << key.toStdString();
}

TEST_F(LeadFinderTest, SaveSendsTheFormAndATypedPasswordOnce)
{
    backend.answer("PATCH", u"/find-leads/settings/"_s, Answer::json(QJsonObject{}));
    FindLeadsController controller;
    controller.recipientsController.set(u"  a@example.com  "_s);
    runTask(controller.saveSettings());
    // No settings were read: what the user changed is all there is to send.
    EXPECT_EQ(bodyOf(backend.lastRequest()), (QJsonObject{{u"recipients"_s, u"a@example.com"_s}}));
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Settings saved successfully"_s); }));

    // A null limit stands for unlimited, so the switch has to be off for the number 30 to be sent.
    controller.emailEnrichUnlimited.set(false);
    controller.emailEnrichLimit.set(30);
    controller.outreachPasswordController.set(u"  s3cret "_s);
    {
        // The capture lives for this block alone and covers the one save that carries a typed
        // password. The search is for the trimmed text, which the untrimmed input contains as
        // well.
        LogCapture log;
        runTask(controller.saveSettings());
        EXPECT_FALSE(std::any_of(log.lines().cbegin(), log.lines().cend(),
                                 [](const QString &line) { return line.contains(u"s3cret"_s); }));
    }
    const QJsonObject sent = bodyOf(backend.lastRequest());
    EXPECT_EQ(sent.value(u"email_enrich_limit"_s).toInt(), 30);
    EXPECT_EQ(sent.value(u"outreach_password"_s).toString(), u"s3cret"_s);
    // A successful save empties the field, so a later save finds no typed password to send again.
    EXPECT_EQ(controller.outreachPasswordController(), QString());

    backend.answer("PATCH", u"/find-leads/settings/"_s, Answer::json(QJsonObject{}, 400));
    runTask(controller.saveSettings());
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to save settings"_s); }));
}

TEST_F(LeadFinderTest, OutreachSheetGetsTheRunAndThePasswordFlag)
{
    backend.answer("GET", u"/find-leads/settings/"_s, Answer::json(QJsonObject{{u"has_outreach_password"_s, true}}));
    FindLeadsController controller;
    QSignalSpy requested(&controller, &FindLeadsController::outreachSheetRequested);
    // The sheet is asked for before any run or settings exist; the signal still goes out, with run
    // 0 and the flag false. The later call carries run 9 and the flag from the loaded settings.
    controller.showOutreachSheet();
    runTask(controller.fetchSettings());
    controller.runId = 9;
    controller.showOutreachSheet();
    ASSERT_EQ(requested.size(), 2);
    EXPECT_EQ(requested.at(0).at(0).toLongLong(), 0);
    EXPECT_FALSE(requested.at(0).at(1).toBool());
    EXPECT_EQ(requested.at(1).at(0).toLongLong(), 9);
    EXPECT_TRUE(requested.at(1).at(1).toBool());
}

TEST_F(LeadFinderTest, ClosingWithALoadOutDropsItsAnswer)
{
    // The settings answer is held so that it falls due after the controller has been dropped. The
    // other two loads get empty lists at once.
    backend.answer("GET", u"/find-leads/settings/"_s, findLeadsDelayed(Answer::json(QJsonObject{{u"leads_per_run"_s, 9}}), 1000));
    backend.answer("GET", u"/leads/user-icps/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    backend.answer("GET", u"/find-leads/schedules/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    // findOrPut() hands out a controller held by the locator and sets off its loads: the settings
    // request arrives although no fetch is called here.
    FindLeadsController &controller = FindLeadsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/find-leads/settings/"_s) == 1; }));
    // A QPointer turns null when its object is destroyed. After the reset the reference above must
    // not be used any more, so the final check goes through this pointer.
    QPointer<FindLeadsController> watched(&controller);
    platform::Locator::instance().reset();
    // The held answer comes due now, with its controller dropped. Whatever waits for it must end
    // without touching the destroyed object.
    clock.step(1000);
    TestClock::flush();
    EXPECT_TRUE(watched.isNull());
}
