/*
 * Runs TeamsController, with Team parsing and one RolesController case, against a scripted backend
 * and checks both the requests sent and the state left behind. A test first registers answers by
 * method and path, then starts a controller task through runTask or a plain call, and then reads
 * the recorded requests and the controller's observable fields. Work that a controller starts by
 * itself has no task to run, so those tests poll with waitUntil. Several tests hold an early
 * answer back with a delay so that a second request overlaps it, which makes the order of the
 * calls part of what is tested. Registering an answer for a path again replaces the earlier one,
 * and answerSequence hands its answers out in request order.
 */
#include "tests/app/teams/teams_fixture.h"
#include "tests/support/countries.h"
#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Gives the table test below a plain function of controller and mode, so that a case differs in
// its inputs alone. The creating flag picks between the create and the update rules.
QJsonObject teamsTestBody(TeamsController &controller, bool creating)
{
    return controller.buildTeamBody(creating);
}

} // namespace

// The row mixes types on purpose. The id "7" and the count "12" are strings that hold whole
// numbers, so they are read as 7 and 12, while "2.5" is no whole number and falls back to 0. The
// name is blank once trimmed, so the user's full_name stands in for it, trimmed to "Ada Byron".
// Status counts that are absent give a default StatusCounts, not an error.
TEST(TeamModel, ReadsTolerantly)
{
    const Team team = Team::fromJson(QJsonObject{
        {u"id"_s, u"7"_s},
        {u"name"_s, u"   "_s},
        {u"user"_s, QJsonObject{{u"full_name"_s, u"  Ada Byron "_s}, {u"email"_s, u"ada@example.com"_s}, {u"id"_s, 70}}},
        {u"leads_count"_s, u"12"_s},
        {u"deals_count"_s, u"2.5"_s},
    });
    EXPECT_EQ(team.id, 7);
    EXPECT_EQ(team.userId, 70);
    EXPECT_EQ(team.name, u"Ada Byron"_s);
    EXPECT_EQ(team.email, u"ada@example.com"_s);
    EXPECT_EQ(team.leadsCount, 12);
    EXPECT_EQ(team.dealsCount, 0);
    EXPECT_EQ(team.statusCounts, StatusCounts{});
}

TEST_F(TeamsTest, FirstPageAddressIsExactAndTwentyRowsKeepMore)
{
    // The arguments are the first id, the number of rows and the total: 20 rows starting at id 1,
    // out of 25.
    backend.answer("GET", u"/partners/"_s, Answer::json(teamsPageJson(1, 20, 25)));
    TeamsController controller;
    runTask(controller.fetchTeams());
    ASSERT_EQ(listRequests().size(), 1);
    // The raw query is compared as one string, so the order of the parameters counts as well as
    // their values. Adding or moving a parameter in the controller has to be matched here.
    EXPECT_EQ(listRequests().last().rawQuery,
              u"user_group_exclude=Partner&from_source=teams&ordering=-createdAt&all=false&page_size=20&page=1"_s);
    EXPECT_EQ(controller.teams.size(), 20);
    EXPECT_EQ(controller.totalCount(), 25);
    EXPECT_TRUE(controller.hasMore());

    // The second page comes back empty although the total still says 25 and 20 rows are held. The
    // empty page has to end the paging; going by 20 < 25 alone would keep asking for more.
    backend.answer("GET", u"/partners/"_s, Answer::json(teamsPageJson(21, 0, 25)));
    runTask(controller.fetchTeams(true));
    EXPECT_EQ(listRequests().last().queryValue(u"page"_s), u"2"_s);
    EXPECT_FALSE(controller.hasMore());

    // A failed next page asks for the same page again.
    backend.answer("GET", u"/partners/"_s, Answer::detail(500, u"down"_s));
    // The empty page cleared hasMore, so it is set again by hand before another next page is asked
    // for.
    controller.hasMore.set(true);
    runTask(controller.fetchTeams(true));
    EXPECT_EQ(controller.errorMessage(), u"Server error"_s);
    // The page counter has to be back at 2 after the failure. If it kept the advance made for the
    // failed request, the next attempt would skip a page of rows.
    EXPECT_EQ(controller.page, 2);
}

TEST_F(TeamsTest, SearchTypedDuringALoadRunsAfterIt)
{
    // The 50 ms delay keeps the first load running while the search changes. The two answers
    // differ in their ids, 1 to 3 against 9, so the final list shows which one was applied.
    backend.answerSequence("GET", u"/partners/"_s,
                           {Answer::json(teamsPageJson(1, 3, 3)).withDelay(std::chrono::milliseconds(50)),
                            Answer::json(teamsPageJson(9, 1, 1))});
    TeamsController controller;
    auto first = controller.fetchTeams();
    controller.onSearchChanged(u"ada"_s);
    runTask(controller.fetchTeams()); // dropped as busy, remembered
    runTask(std::move(first));
    // The follow-up load is started by the controller once the first one ends, so there is no task
    // to run for it. Waiting for two requests and an idle flag covers the gap between the two
    // loads, when isLoading alone might already read false.
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2 && !controller.isLoading(); }));
    EXPECT_EQ(listRequests().last().queryValue(u"search"_s), u"ada"_s);
    ASSERT_EQ(controller.teams.size(), 1);
    EXPECT_EQ(controller.teams[0].id, 9);
}

TEST_F(TeamsTest, FilterApplyBuildsTheQueryAndChips)
{
    backend.answer("GET", u"/partners/"_s, Answer::json(teamsPageJson(1, 1, 1)));
    TeamsController controller;
    // Filter businesses are picked by name but sent by id, and this map does the translation.
    // "Unknown" is left out of it on purpose.
    controller.businessIdByName = {{u"Acme"_s, u"4"_s}, {u"Blue & Co"_s, u"9"_s}};
    controller.filterNameController.set(u" Ada "_s);
    controller.filterStatusCountController.set(u"3"_s);
    controller.selectedCountries.set(u"India, Nepal ,,Peru"_s);
    controller.selectedFilterBusinesses.assignAll({u"Acme"_s, u"Unknown"_s, u"Blue & Co"_s});
    controller.searchQuery.set(u"box text"_s);
    runTask(controller.applyTeamFilters());

    // The search box and the name filter travel separately, as search and contact_person, and the
    // name is trimmed. "Acme" and "Blue & Co" become "4,9", while "Unknown" has no id and is left
    // out of the query. The country text goes out exactly as typed, with its spaces and its empty
    // entry.
    const auto request = listRequests().last();
    EXPECT_EQ(request.queryValue(u"search"_s), u"box text"_s);
    EXPECT_EQ(request.queryValue(u"contact_person"_s), u"Ada"_s);
    EXPECT_EQ(request.queryValue(u"publisher__id__in"_s), u"4,9"_s);
    EXPECT_EQ(request.queryValue(u"country"_s), u"India, Nepal ,,Peru"_s);
    EXPECT_EQ(request.queryValue(u"status_count"_s), u"3"_s);
    EXPECT_TRUE(controller.isFilterApplied());
    // After an apply the inputs equal the applied filter, so no pending change is reported.
    EXPECT_FALSE(controller.hasFilterChanges());

    QStringList chips;
    for (const AppliedFilter &chip : controller.appliedFilters())
        chips.append(chip.key + u'=' + chip.label);
    // The chips read the same inputs differently from the query. The country text is split at
    // commas, trimmed and rid of empty entries, so "India, Nepal ,,Peru" gives three chips. The
    // businesses share one chip, which still names "Unknown" although no id was sent for it.
    EXPECT_EQ(chips, (QStringList{u"name=Ada"_s, u"status_count=3"_s, u"country=India"_s, u"country=Nepal"_s,
                                  u"country=Peru"_s, u"business=Acme, Unknown, Blue & Co"_s}));

    // Typing afterwards leaves the applied query alone.
    controller.searchQuery.set(u"other"_s);
    runTask(controller.refreshTeams());
    EXPECT_EQ(listRequests().last().queryValue(u"search"_s), u"box text"_s);

    // Removing one country keeps the other entries as written.
    controller.removeAppliedFilter(u"country"_s, u"Nepal"_s);
    // The entries that remain are joined with bare commas, and the empty one between Nepal and
    // Peru is gone.
    EXPECT_EQ(controller.selectedCountries(), u"India,Peru"_s);
    // Without a second argument the whole filter under that key is removed, which empties its
    // input.
    controller.removeAppliedFilter(u"status_count"_s);
    EXPECT_TRUE(controller.filterStatusCountController().isEmpty());
    // Both removals ask for the list again, so the applying flag has to fall before the filter is
    // cleared; otherwise a load still on its way would overlap the checks below.
    ASSERT_TRUE(waitUntil([&] { return !controller.isApplyingFilters(); }));

    // The results are read straight after the call, so clearing has to reset the flag, the chips
    // and the stored query at once and not when the list next answers.
    controller.clearTeamFilter();
    EXPECT_FALSE(controller.isFilterApplied());
    EXPECT_TRUE(controller.appliedFilters.isEmpty());
    EXPECT_FALSE(controller.activeFilterQuery.has_value());
}

// A drawer dismissed by its dimmed area keeps its edits in the inputs: a
// refresh and a removed chip still ask for what Apply took, and the chips
// say so.
TEST_F(TeamsTest, AnEditLeftInADismissedDrawerIsNotSentNorShown)
{
    backend.answer("GET", u"/partners/"_s, Answer::json(teamsPageJson(1, 1, 1)));
    TeamsController controller;
    controller.filterEmailController.set(u"ada@x.io"_s);
    controller.selectedCountries.set(u"India,Nepal"_s);
    runTask(controller.applyTeamFilters());
    // A copy of the chips as Apply left them, to compare with after the inputs have changed.
    const QList<AppliedFilter> chips = controller.appliedFilters.values();

    // One edit changes a filter that was applied and the other fills one that was not, so a leak
    // would show either as a wrong value or as an extra parameter.
    controller.filterEmailController.set(u"bo@x.io"_s);
    controller.filterStatusCountController.set(u"3"_s);
    runTask(controller.refreshTeams());
    EXPECT_EQ(listRequests().last().queryValue(u"email"_s), u"ada@x.io"_s);
    EXPECT_FALSE(listRequests().last().hasQueryItem(u"status_count"_s));
    EXPECT_EQ(controller.appliedFilters.values(), chips);

    // The removal has to send exactly one more request. Counting from here keeps the apply and the
    // refresh out of it.
    const qsizetype before = listRequests().size();
    controller.removeAppliedFilter(u"country"_s, u"Nepal"_s);
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == before + 1 && !controller.isApplyingFilters(); }));
    EXPECT_EQ(listRequests().last().queryValue(u"email"_s), u"ada@x.io"_s);
    EXPECT_EQ(listRequests().last().queryValue(u"country"_s), u"India"_s);
    EXPECT_FALSE(listRequests().last().hasQueryItem(u"status_count"_s));
    // The third field is what tells chips of the same key apart: a country chip carries its own
    // entry, while the email chip stands for its whole filter and leaves the field empty.
    EXPECT_EQ(controller.appliedFilters.values(), (QList<AppliedFilter>{{u"email"_s, u"ada@x.io"_s, {}},
                                                                         {u"country"_s, u"India"_s, u"India"_s}}));
    EXPECT_EQ(controller.filterEmailController(), u"bo@x.io"_s) << "the drawer keeps its edit";
}

TEST_F(TeamsTest, BulkDeleteCountsFailuresAndKeepsTheRefused)
{
    // The three outcomes are tied to ids by path. An answer without a body and a 200 with an empty
    // object both count as deleted, and the 500 is the one failure.
    backend.answer("DELETE", u"/partners/1/"_s, Answer::noContent());
    backend.answer("DELETE", u"/partners/2/"_s, Answer::detail(500, u"no"_s));
    backend.answer("DELETE", u"/partners/3/"_s, Answer::json(QJsonObject{}));
    TeamsController controller;
    controller.teams.assignAll({Team::fromJson(teamRowJson(1)), Team::fromJson(teamRowJson(2)),
                                Team::fromJson(teamRowJson(3))});
    controller.toggleSelectionMode();
    for (qint64 id : {1, 2, 3})
        controller.toggleTeamSelection(id);
    // One refusal makes the whole result a failure even though two rows went. The text has both
    // counts, and the same text is put in errorMessage.
    EXPECT_EQ(runTask(controller.deleteSelectedTeams()).failure(), u"2 deleted, 1 failed"_s);
    ASSERT_EQ(controller.teams.size(), 1);
    EXPECT_EQ(controller.teams[0].id, 2);
    // The refused row stays both listed and selected, and selection mode stays on, so the same
    // call can be made again for just that row.
    EXPECT_EQ(controller.selectedTeamIds(), QList<qint64>{2});
    EXPECT_TRUE(controller.isSelectionMode());
    EXPECT_EQ(controller.errorMessage(), u"2 deleted, 1 failed"_s);

    // Once nothing is left selected, a delete does nothing and says so.
    controller.clearTeamSelection();
    EXPECT_FALSE(runTask(controller.deleteSelectedTeams()).ok());
    EXPECT_EQ(controller.teams.size(), 1);
}

TEST_F(TeamsTest, MoveAndAssignSendTheirBodiesAndReadTheDetail)
{
    TeamsController controller;
    controller.teams.assignAll({Team::fromJson(teamRowJson(1)), Team::fromJson(teamRowJson(2))});
    // Row 2 is selected before row 1, and the bodies below expect [2, 1]: ids are sent in the
    // order of selection, not in list order. QJsonArray comparison depends on order, so sorting
    // the ids would fail here.
    controller.toggleTeamSelection(2);
    controller.toggleTeamSelection(1);

    backend.answer("PUT", u"/partners/bulk_assign_business/"_s, Answer::detail(400, u"Business closed"_s));
    const QList<qint64> businesses{5};
    EXPECT_FALSE(runTask(controller.bulkAssignToBusiness(businesses)));
    EXPECT_EQ(backend.lastRequest().jsonObject(),
              (QJsonObject{{u"partner_ids"_s, QJsonArray{2, 1}}, {u"business_ids"_s, QJsonArray{5}}}));
    // When the refusal carries a detail text, that text is shown as it is.
    EXPECT_EQ(controller.errorMessage(), u"Business closed"_s);

    // Two refusals without a usable detail. The plain text body need only leave some message,
    // while the JSON object without a detail gives the fixed fallback text.
    backend.answer("POST", u"/partners/move_to_partners/"_s, Answer::raw("oops", "text/plain", 400));
    EXPECT_FALSE(runTask(controller.moveToPartners()));
    EXPECT_FALSE(controller.errorMessage().isEmpty());
    backend.answer("POST", u"/partners/move_to_partners/"_s, Answer::json(QJsonObject{}, 400));
    EXPECT_FALSE(runTask(controller.moveToPartners()));
    EXPECT_EQ(controller.errorMessage(), u"Failed to move to partners"_s);
    // Failed moves leave the selection alone, which is why the successful call below can send the
    // same two ids without selecting again.
    EXPECT_EQ(controller.selectedTeamIds().size(), 2);

    backend.answer("POST", u"/partners/move_to_partners/"_s, Answer::json(QJsonObject{}));
    EXPECT_TRUE(runTask(controller.moveToPartners()));
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{u"partner_ids"_s, QJsonArray{2, 1}}}));
    // A successful move takes the moved rows out of the list and ends selection mode.
    EXPECT_TRUE(controller.teams.isEmpty());
    EXPECT_FALSE(controller.isSelectionMode());
}

TEST_F(TeamsTest, MemberBodyFollowsCreateAndUpdateRules)
{
    // One row of inputs with the exact body they must give. Whole objects are compared, so a key
    // that should be absent fails the case just as a wrong value does.
    struct Case {
        const char *name;
        bool creating;
        QString dial;
        QString phone;
        QString password;
        std::optional<TeamBusinessPick> business;
        QJsonObject expected;
    };
    // Creating sends the password untrimmed, both agreement flags and business_record_id, which is
    // null when no business is picked and otherwise the id as a number, "3" becoming 3. The phone
    // is "+", dial code and number, so "44" and "7700900123" give "+447700900123", and an empty
    // number drops the key even with a dial code set. Updating leaves out the password even when
    // one was typed, the flags, and the business unless one is picked.
    const QList<Case> cases{
        {"dial code and number", true, u"44"_s, u"7700900123"_s, u"secret"_s, std::nullopt,
         {{u"business_record_id"_s, QJsonValue()}, {u"email"_s, u"a@example.com"_s}, {u"password"_s, u"secret"_s},
          {u"phone"_s, u"+447700900123"_s}, {u"nda_signed"_s, true}, {u"partnership_agreement"_s, true}}},
        {"empty number drops phone", true, u"44"_s, u""_s, u" padded "_s, TeamBusinessPick{u"3"_s, u"Acme"_s},
         {{u"business_record_id"_s, 3}, {u"email"_s, u"a@example.com"_s}, {u"password"_s, u" padded "_s},
          {u"nda_signed"_s, true}, {u"partnership_agreement"_s, true}}},
        {"update without password, flags or business", false, QString(), u"123"_s, u"secret"_s, std::nullopt,
         {{u"email"_s, u"a@example.com"_s}, {u"phone"_s, u"123"_s}}},
        {"update with a picked business", false, QString(), QString(), QString(), TeamBusinessPick{u"8"_s, u"B"_s},
         {{u"business_record_id"_s, 8}, {u"email"_s, u"a@example.com"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh controller for each case keeps a dial code, password or business from carrying
        // over into the next.
        TeamsController controller;
        controller.emailController.set(u" a@example.com "_s);
        // With no dial code in the case the controller keeps its initial one, and the phone is
        // then sent as typed: "123" stays "123", with no plus sign.
        if (!c.dial.isEmpty())
            controller.selectedDialCode.set(c.dial);
        controller.phoneController.set(c.phone);
        controller.passwordController.set(c.password);
        controller.selectBusiness(c.business);
        EXPECT_EQ(teamsTestBody(controller, c.creating), c.expected);
    }
}

TEST_F(TeamsTest, PrefillSplitsTheContactAndMatchesTheRole)
{
    TeamsController controller;
    RoleModel sales;
    sales.id = 4;
    sales.name = u"Sales"_s;
    // The roles have to be loaded before the prefill, since the stored group is a bare id that is
    // looked up among them.
    controller.roles.assignAll({sales});
    TeamDetails details = TeamDetails::fromJson(StoredRecord::fromAnswer(QJsonObject{
        {u"id"_s, 5},
        {u"country"_s, u" Kenya "_s},
        {u"group"_s, 4},
        {u"user"_s, QJsonObject{{u"first_name"_s, u"Ada"_s}, {u"last_name"_s, u"Byron"_s},
                                {u"contact"_s, u"+254712345678"_s}}},
    }));
    controller.prefillFromTeamDetail(details);
    EXPECT_EQ(controller.contactPersonController(), u"Ada Byron"_s);
    // The 12 digits of "+254712345678" are split into the first two, "25", and the last ten,
    // "4712345678". The check of the body further down joins them again to the stored number, so
    // opening and saving a member leaves the contact unchanged.
    EXPECT_EQ(controller.selectedDialCode(), std::optional<QString>(u"25"_s));
    EXPECT_EQ(controller.phoneController(), u"4712345678"_s);
    EXPECT_EQ(controller.selectedCountry(), u"Kenya"_s);
    ASSERT_TRUE(controller.selectedRole());
    EXPECT_EQ(controller.selectedRole()->id, 4);
    EXPECT_EQ(controller.buildTeamBody(false).value(u"phone"_s).toString(), u"+254712345678"_s);

    // No loaded role has id 99. The second prefill has to clear the role chosen by the first, or
    // the form would show a role that belongs to the earlier details.
    details.group = 99;
    controller.prefillFromTeamDetail(details);
    EXPECT_FALSE(controller.selectedRole());
}

// A country detected while a member with no phone and no country is open
// shows in the form, but it is no edit: the save keeps both as stored.
TEST_F(TeamsTest, ADetectionThatArrivesDuringAnEditIsNoEdit)
{
    CountryController &countries = putQuietCountries();
    TeamsController &controller = TeamsController::findOrPut();
    controller.prefillFromTeamDetail(TeamDetails::fromJson(StoredRecord::fromAnswer(
        QJsonObject{{u"id"_s, 5}, {u"city"_s, u"Oslo"_s}, {u"user"_s, QJsonObject{{u"name"_s, u"Ada"_s}}}})));
    // The order matters: the prefill has already taken its picture of the member when the detected
    // values come in. The form follows the detection, as the dial code "91" shows, but the body is
    // built against what was stored.
    countries.countryName.set(u"India"_s);
    countries.dialCode.set(u"91"_s);
    EXPECT_EQ(controller.selectedDialCode(), std::optional<QString>(u"91"_s));
    // A real edit beside the detection. The body has to hold the city, changed from Oslo to
    // Bergen, so the missing country and phone can't be put down to an empty body.
    controller.cityController.set(u"Bergen"_s);
    const QJsonObject body = controller.buildTeamUpdateBody().sentKeys();
    EXPECT_EQ(body.value(u"city"_s), u"Bergen"_s);
    EXPECT_FALSE(body.contains(u"country"_s));
    EXPECT_FALSE(body.contains(u"phone"_s));
}

TEST_F(TeamsTest, UpdateAnsweredWithoutBodyReloadsTheRow)
{
    // The save succeeds but brings no row back, so the controller has to fetch the member itself
    // to refresh the list.
    backend.answer("PUT", u"/partners/1/"_s, Answer::noContent());
    backend.answer("GET", u"/partners/1/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 1}, {u"user"_s, QJsonObject{{u"name"_s, u"Renamed"_s}}}}));
    TeamsController controller;
    controller.teams.assignAll({Team::fromJson(teamRowJson(1))});
    // The edit body is built from the stored row and the keys the form may change, here just the
    // city.
    edit_body::EditBody body(StoredRecord::fromAnswer(teamRowJson(1)), {u"city"_s});
    body.put(u"city"_s, u"Oslo"_s);
    EXPECT_TRUE(runTask(controller.updateTeam(1, body)));
    // The edit sent a city and no name, so "Renamed" can have come only from the GET that
    // followed.
    EXPECT_EQ(controller.teams[0].name, u"Renamed"_s);
}

TEST_F(TeamsTest, ProfileShowsOnlyTheOpenedMember)
{
    // Member 1 answers 40 ms late, so member 2 is opened while that load is still running. The id
    // is accepted both as the string "1" and as a number.
    backend.answer("GET", u"/partners/1/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 1}, {u"user"_s, QJsonObject{{u"name"_s, u"One"_s}}}})
                       .withDelay(std::chrono::milliseconds(40)));
    backend.answer("GET", u"/partners/2/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 2}, {u"user"_s, QJsonObject{{u"name"_s, u"Two"_s}}}}));
    TeamsController controller;
    controller.initTeamProfile({{u"id"_s, u"1"_s}});
    controller.initTeamProfile({{u"id"_s, 2}}); // supersedes the load of member 1
    ASSERT_TRUE(waitUntil([&] { return controller.teamUser() && !controller.isDetailLoading(); }));
    EXPECT_EQ(controller.teamUser()->name, u"Two"_s);
    EXPECT_EQ(backend.countOf("GET", u"/partners/2/"_s), 1);

    // Opening the member that is already loaded sends no second request.
    controller.initTeamProfile({{u"id"_s, 2}});
    EXPECT_EQ(backend.countOf("GET", u"/partners/2/"_s), 1);
    // Arguments without an id clear the details, so the member opened before does not stay on
    // show.
    controller.initTeamProfile({});
    EXPECT_FALSE(controller.teamDetails());
}

// A load asked for while one runs wins over it: the reload after a save
// while the first load of the same member runs, a role opened while another
// loads. The older answer, coming last, changes nothing.
TEST_F(TeamsTest, TheNewestDetailLoadWins)
{
    TestClock clock;
    // Queues two answers for one path: the first request gets the old content after 5000 ms, the
    // second gets the new content without delay. The older request therefore finishes last.
    const auto slowThenFast = [this](const QString &path, const QJsonObject &before, const QJsonObject &after) {
        Answer slow = Answer::json(before);
        slow.delay = std::chrono::milliseconds(5000);
        backend.answerSequence("GET", path, {slow, Answer::json(after)});
    };
    slowThenFast(u"/partners/7/"_s, QJsonObject{{u"id"_s, 7}, {u"user"_s, QJsonObject{{u"name"_s, u"Before"_s}}}},
                 QJsonObject{{u"id"_s, 7}, {u"user"_s, QJsonObject{{u"name"_s, u"Saved"_s}}}});
    TeamsController members;
    auto first = members.fetchTeamById(7);
    ASSERT_TRUE(members.isDetailLoading());
    // Unlike fetchTeams, which drops a call made while it is busy, this second load is sent at
    // once. The count of two requests at the end confirms it.
    runTask(members.fetchTeamById(7));
    ASSERT_TRUE(members.teamUser());
    EXPECT_EQ(members.teamUser()->name, u"Saved"_s);
    EXPECT_FALSE(members.isDetailLoading()) << "the newest load clears the flag";
    // Steps the clock past the 5000 ms delay so that the stale "Before" answer is delivered. The
    // name has to stay "Saved" after it.
    clock.step(6000);
    runTask(std::move(first));
    EXPECT_EQ(members.teamUser()->name, u"Saved"_s);
    EXPECT_EQ(backend.countOf("GET", u"/partners/7/"_s), 2);

    Answer slowRole = Answer::json(QJsonObject{{u"id"_s, 4}, {u"name"_s, u"A"_s}});
    slowRole.delay = std::chrono::milliseconds(5000);
    backend.answer("GET", u"/group/4/"_s, slowRole);
    backend.answer("GET", u"/group/5/"_s, Answer::json(QJsonObject{{u"id"_s, 5}, {u"name"_s, u"B"_s}}));
    RolesController roles;
    // The same rule for roles, this time with two different ids: role 5 is opened while role 4 is
    // still loading.
    roles.initRoleProfile({{u"id"_s, 4}});
    roles.initRoleProfile({{u"id"_s, 5}});
    ASSERT_TRUE(waitUntil([&] { return roles.roleDetail().has_value(); }));
    EXPECT_EQ(roles.roleDetail()->name, u"B"_s);
    EXPECT_FALSE(roles.isDetailLoading());
    clock.step(6000);
    // Waits until the late answer for role 4 has really been sent and handled. Without this the
    // checks below could pass just because it had not arrived yet.
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
    TestClock::flush();
    EXPECT_EQ(roles.roleDetail()->name, u"B"_s);
    EXPECT_TRUE(roles.detailError().isEmpty());
}

// The business names of the filter and the member form: each account with
// a name and an id, from a list or a page's "results"; a refusal keeps the
// names held and tells why, and a load that a newer one overtook tells
// nothing, so the form shows no failure over names that came.
TEST_F(TeamsTest, BusinessNamesReadNamedAccountsAndOnlyTheNewestLoadTells)
{
    TestClock clock;
    TeamsController members;
    // A null id or name leaves the key out of the row altogether, which is how the accounts
    // without a name or an id are made.
    const auto account = [](QJsonValue id, QJsonValue name) {
        QJsonObject row;
        if (!id.isNull())
            row.insert(u"id"_s, id);
        if (!name.isNull())
            row.insert(u"business_name"_s, name);
        return row;
    };
    struct Case {
        const char *what;
        Answer answer;
        QStringList names;
        std::optional<QString> failure;
    };
    // The first case holds four accounts, and two of them survive: 4 has no name and another has
    // no id. The two named "Acme" both stay in the list of names, although a map by name can hold
    // just one id.
    const QList<Case> cases{
        {"a list", Answer::json(QJsonArray{account(3, u"Acme"_s), account(4, QJsonValue()),
                                           account(QJsonValue(), u"No id"_s), account(5, u"Acme"_s)}),
         {u"Acme"_s, u"Acme"_s}, std::nullopt},
        {"a page", Answer::json(QJsonObject{{u"results"_s, QJsonArray{account(7, u"Beta"_s)}}}), {u"Beta"_s},
         std::nullopt},
        {"refused", Answer::detail(500, u"boom"_s), {u"Beta"_s}, u"Server error"_s},
        {"no list", Answer::json(QJsonObject{{u"count"_s, 0}}), {}, std::nullopt},
    };
    // One controller serves all the cases, so their order matters. The refusal expects "Beta" from
    // the case before it, and the last case expects both the names and the earlier failure to be
    // gone, since an object without results counts as a successful empty list.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        backend.answer("GET", u"/business/"_s, c.answer);
        runTask(members.fetchAllBusinessNames());
        EXPECT_EQ(members.businessNames.values(), c.names);
        EXPECT_EQ(members.businessNamesFailure(), c.failure);
        EXPECT_EQ(members.errorMessage(), c.failure.value_or(QString()));
        EXPECT_FALSE(members.isBusinessNamesLoading());
        if (QString(c.what) == u"a list") {
            EXPECT_EQ(members.businessIdByName.value(u"Acme"_s), u"5"_s) << "the later account of a name wins";
            EXPECT_EQ(members.businessIds, (QStringList{u"3"_s, u"5"_s}));
        }
    }
    EXPECT_EQ(backend.requestsTo("GET", u"/business/"_s).last().rawQuery, u"all=true&ordering=-createdAt"_s);

    Answer slowRefusal = Answer::detail(500, u"boom"_s);
    slowRefusal.delay = std::chrono::milliseconds(5000);
    // The first request gets the slow refusal and the second the good list.
    backend.answerSequence("GET", u"/business/"_s, {slowRefusal, Answer::json(QJsonArray{account(9, u"Gamma"_s)})});
    auto overtaken = members.fetchAllBusinessNames();
    // The names are empty at this point, and the load already running does not satisfy the call:
    // it sends its own request and succeeds with "Gamma".
    ASSERT_TRUE(runTask(members.ensureBusinessNames()).ok());
    // Now the overtaken refusal arrives. It may not replace the names, set a failure or leave an
    // error message.
    clock.step(6000);
    runTask(std::move(overtaken));
    EXPECT_EQ(members.businessNames.values(), QStringList{u"Gamma"_s});
    EXPECT_FALSE(members.businessNamesFailure());
    EXPECT_TRUE(members.errorMessage().isEmpty());
}

TEST_F(TeamsTest, AssignedLeadsLoadAndUnassign)
{
    // The count comes as the string "1" and has to be read as a number.
    backend.answer("GET", u"/records/"_s,
                   Answer::json(QJsonObject{{u"count"_s, u"1"_s},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 31}, {u"name"_s, u"L"_s}}}}}));
    backend.answer("DELETE", u"/records/unassign_partners_from_lead/"_s, Answer::noContent());
    TeamsController controller;
    runTask(controller.fetchAssignedLeads(5));
    EXPECT_EQ(backend.lastRequest().rawQuery, u"ordering=-createdAt&all=false&partner_id__in=5"_s);
    ASSERT_EQ(controller.assignedLeads.size(), 1);
    EXPECT_EQ(controller.assignedLeadsCount(), 1);
    // The arguments are the lead and then the member, and both go in the body of the DELETE. The
    // answer has no content, so the row is removed and the count lowered from 1 to 0 locally.
    EXPECT_TRUE(runTask(controller.unassignLeadFromTeam(31, 5)));
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{u"lead_id"_s, 31}, {u"partner_id"_s, 5}}));
    EXPECT_TRUE(controller.assignedLeads.isEmpty());
    EXPECT_EQ(controller.assignedLeadsCount(), 0);
}

TEST_F(TeamsTest, CountryOptionsPageByTwenty)
{
    TeamsController controller;
    QStringList names;
    // Names run from "Land 0" to "Land 44", which makes pages of 20, 20 and 5. Pages count from 1,
    // and one past the end is empty, not an error.
    for (int i = 0; i < 45; ++i)
        names.append(u"Land %1"_s.arg(i));
    controller.countries.assignAll(names);
    EXPECT_EQ(controller.fetchCountryOptions(1, {}).size(), 20);
    EXPECT_EQ(controller.fetchCountryOptions(3, {}).size(), 5);
    EXPECT_TRUE(controller.fetchCountryOptions(4, {}).isEmpty());
    // The search ignores case and matches part of a name: "Land 4" and "Land 40" to "Land 44" make
    // six.
    EXPECT_EQ(controller.fetchCountryOptions(1, u"LAND 4"_s).size(), 6);
}

TEST_F(TeamsTest, ApplyingFlagHoldsUntilTheLastFilteredPageAnswers)
{
    // The slow first answer keeps the filtered load running while the chip is removed. Ids 1 and 7
    // tell the two lists apart.
    backend.answerSequence("GET", u"/partners/"_s,
                           {Answer::json(teamsPageJson(1, 1, 1)).withDelay(std::chrono::milliseconds(50)),
                            Answer::json(teamsPageJson(7, 1, 1))});
    TeamsController controller;
    controller.filterEmailController.set(u"ada@example.com"_s);
    auto first = controller.applyTeamFilters();
    controller.removeAppliedFilter(u"email"_s); // asks again while the first runs
    EXPECT_TRUE(controller.isApplyingFilters()) << "the filtered list is still on its way";
    // The end of the first load must not be taken for the end of the filtering, because the
    // request without the email is still to come. The flag is therefore polled until it falls, and
    // by then both requests have been made and the list holds row 7.
    runTask(std::move(first));
    ASSERT_TRUE(waitUntil([&] { return !controller.isApplyingFilters(); }));
    EXPECT_EQ(listRequests().size(), 2);
    EXPECT_FALSE(listRequests().last().hasQueryItem(u"email"_s));
    ASSERT_EQ(controller.teams.size(), 1);
    EXPECT_EQ(controller.teams[0].id, 7);
}
