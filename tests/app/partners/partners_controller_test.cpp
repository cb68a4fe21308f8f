/*
 * Runs the partner controllers against a loopback backend and checks both sides: the requests it
 * recorded and the state the controllers were left in. A test first sets the answers for a method
 * and path, then runs a controller call to its end with runTask, or waits on a flag where the call
 * starts its own reload. Calls kept in a variable are finished later, so that a second call can
 * overtake them. Those overlaps share one rule: the newest request decides what is shown, whatever
 * order the answers come in.
 */
#include "tests/app/partners/partners_fixture.h"
#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

TEST_F(PartnersTest, PageQueryOrderAndHasMore)
{
    backend.answer("GET", u"/partners/"_s, Answer::json(partnersPageJson(1, 20, 45, u""_s)));
    PartnersController controller;
    controller.searchQuery.set(u"ann lee"_s);
    runTask(controller.fetchPartners());
    ASSERT_EQ(listRequests().size(), 1);
    // The raw query is compared as a whole, so the order of the parameters and the "+" for a space
    // are fixed too.
    EXPECT_EQ(listRequests().last().rawQuery,
              u"user_group=Partner&all=false&page_size=20&page=1&ordering=-createdAt&search=ann+lee"_s);
    EXPECT_EQ(controller.partners.size(), 20);
    EXPECT_EQ(controller.totalCount(), 45);
    // More pages are expected because the page came back full, 20 rows for a page_size of 20. The
    // empty next link does not end the list.
    EXPECT_TRUE(controller.hasMore()) << "20 rows with an empty next";

    // A failed page 2 is asked for again as page 2.
    backend.answer("GET", u"/partners/"_s, Answer::detail(500, u"down"_s));
    runTask(controller.fetchPartners(true));
    EXPECT_EQ(controller.errorMessage(), u"Server error"_s);
    // The page number moves on only when rows arrive. Had the failed call raised it to 2, the
    // retry would ask for page 3 and 20 partners would be missing from the list.
    EXPECT_EQ(controller.currentPage, 1);
    backend.answer("GET", u"/partners/"_s, Answer::json(partnersPageJson(21, 19, 45, u""_s)));
    runTask(controller.fetchPartners(true));
    EXPECT_EQ(listRequests().last().queryValue(u"page"_s), u"2"_s);
    // The second page is appended: 20 + 19. It is one row short of full, which ends the list even
    // though the total says 45.
    EXPECT_EQ(controller.partners.size(), 39);
    EXPECT_FALSE(controller.hasMore()) << "19 rows with an empty next";
}

TEST_F(PartnersTest, NextPageOfAResetListIsDropped)
{
    // Answers are handed out in the order of the requests: the first page, its slow second page,
    // then the new search.
    backend.answerSequence("GET", u"/partners/"_s,
                           {Answer::json(partnersPageJson(1, 20, 40)),
                            Answer::json(partnersPageJson(21, 20, 40)).withDelay(std::chrono::milliseconds(50)),
                            Answer::json(partnersPageJson(100, 2, 2))});
    PartnersController controller;
    runTask(controller.fetchPartners());
    // Started but not awaited, so this request is still open when the search replaces the list.
    auto nextPage = controller.fetchPartners(true);
    controller.searchQuery.set(u"x"_s);
    runTask(controller.fetchPartners());
    // The late page has to run to its end before the checks. If its rows were still accepted, the
    // list would hold 22 partners, 20 of them from the old search.
    runTask(std::move(nextPage));
    ASSERT_EQ(controller.partners.size(), 2);
    EXPECT_EQ(controller.partners[0].id, 100);
}

TEST_F(PartnersTest, CountryChipsFollowTheFilter)
{
    backend.answer("GET", u"/partners/"_s, Answer::json(partnersPageJson(1, 1, 1)));
    PartnersController controller;
    controller.filterNameController.set(u"   "_s);
    controller.filterCountries.set(u"India,France"_s);
    runTask(controller.applyPartnerFilters());
    const auto sent = listRequests().last();
    EXPECT_EQ(sent.queryValue(u"country"_s), u"India,France"_s);
    EXPECT_FALSE(sent.hasQueryItem(u"name"_s)) << "a blank field sends nothing";
    // One comma-separated value gives one chip for each country, and the blank name gives none.
    ASSERT_EQ(controller.appliedFilters.size(), 2);
    EXPECT_EQ(controller.appliedFilters[1].label, u"France"_s);

    // Removing a chip takes only its own country out of the joined value and reloads the list. The
    // wait needs both conditions, because the request is recorded before its answer has been
    // applied.
    controller.removeAppliedFilter(u"country"_s, u"France"_s);
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 2 && !controller.isApplyingFilters(); }));
    EXPECT_EQ(listRequests().last().queryValue(u"country"_s), u"India"_s);
    ASSERT_EQ(controller.appliedFilters.size(), 1);

    // Clearing reloads by itself as well, so this is the third list request.
    controller.clearPartnerFilter();
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 3 && !controller.isLoading(); }));
    EXPECT_FALSE(listRequests().last().hasQueryItem(u"country"_s));
    EXPECT_TRUE(controller.appliedFilters.isEmpty());
}

TEST_F(PartnersTest, BulkDeleteKeepsTheFailedIdSelected)
{
    backend.answer("GET", u"/partners/"_s, Answer::json(partnersPageJson(1, 3, 3)));
    backend.answer("DELETE", u"/partners/1/"_s, Answer::noContent());
    backend.answer("DELETE", u"/partners/2/"_s, Answer::detail(500, u"no"_s));
    backend.answer("DELETE", u"/partners/3/"_s, Answer::noContent());
    PartnersController controller;
    runTask(controller.fetchPartners());
    controller.toggleSelectionMode();
    // All three rows are selected, but the backend refuses to delete partner 2.
    for (qint64 id : {1, 2, 3})
        controller.togglePartnerSelection(id);
    EXPECT_EQ(runTask(controller.deleteSelectedPartners()).failure(), u"2 deleted, 1 failed"_s);
    ASSERT_EQ(controller.partners.size(), 1);
    EXPECT_EQ(controller.partners[0].id, 2);
    // The deleted ids leave the selection and the failed one stays, with selection mode still on,
    // so the same delete can be run again for just that partner.
    EXPECT_EQ(controller.selectedPartnerIds(), QList<qint64>{2});
    EXPECT_TRUE(controller.isSelectionMode());
    EXPECT_EQ(controller.errorMessage(), u"2 deleted, 1 failed"_s);
    // The total is the one from the last fetch; deleting rows does not count it down.
    EXPECT_EQ(controller.totalCount(), 3);
}

TEST_F(PartnersTest, FormBodyForCreateAndUpdate)
{
    PartnersController controller;
    controller.phoneDialCode.set(u"91"_s);
    controller.phoneController.set(u"9876543210"_s);
    controller.emailController.set(u" ann@example.com "_s);
    controller.passwordController.set(u" secret 1"_s);
    controller.selectBusiness(PartnerBusinessChoice{7, u"Acme"_s});
    controller.countryTextController.set(u"Kenya"_s);
    // True asks for the body of a new partner, false for that of an update.
    QJsonObject body = controller.buildPartnerBody(true);
    // The number is joined from the dial code and the field, with a plus sign in front.
    EXPECT_EQ(body.value(u"phone"_s), u"+919876543210"_s);
    EXPECT_EQ(body.value(u"business_record_id"_s), 7);
    EXPECT_EQ(body.value(u"password"_s), u" secret 1"_s) << "sent as typed";
    // With no country selected, the typed text is used. Further down India is selected while Kenya
    // is still in the text field, and the selection wins.
    EXPECT_EQ(body.value(u"country"_s), u"Kenya"_s);
    EXPECT_EQ(body.value(u"group_name"_s), u"Partner"_s);
    // Fields left empty are omitted, not sent as empty strings.
    EXPECT_FALSE(body.contains(u"type"_s));
    EXPECT_FALSE(body.contains(u"city"_s));

    controller.selectedCountry.set(u"India"_s);
    controller.passwordController.set(QString());
    controller.phoneController.set(QString());
    body = controller.buildPartnerBody(false);
    // Acme is still selected, but an update does not send the business at all.
    EXPECT_FALSE(body.contains(u"business_record_id"_s));
    // An empty password is left out, so an update that does not touch it cannot send a blank one.
    EXPECT_FALSE(body.contains(u"password"_s));
    EXPECT_FALSE(body.contains(u"phone"_s));
    EXPECT_EQ(body.value(u"country"_s), u"India"_s);
}

TEST_F(PartnersTest, PhoneLosesOnlyAPastedDialCode)
{
    PartnersController controller;
    controller.phoneDialCode.set(u"91"_s);
    struct Case {
        QString previous, text, expected;
    };
    // The code is cut only when the number arrives in one change, with or without the plus sign,
    // and spaces and dashes go with it. In the fourth case the previous text is one digit shorter,
    // so the leading 91 was typed as part of the number and stays. A lone "91" stays too, since
    // cutting it would leave nothing.
    const Case cases[] = {
        {u""_s, u"+919876543210"_s, u"9876543210"_s},
        {u""_s, u"+91 98765-43210"_s, u"9876543210"_s},
        {u""_s, u"919876543210"_s, u"9876543210"_s},
        {u"9198765432"_s, u"91987654321"_s, u"91987654321"_s}, // typed digit by digit
        {u""_s, u"91"_s, u"91"_s},
    };
    for (const Case &c : cases) {
        // The field already holds the new text when the handler runs, and the handler writes its
        // result back to the same field.
        controller.phoneController.set(c.text);
        controller.onPhoneChanged(c.previous, c.text);
        EXPECT_EQ(controller.phoneController(), c.expected) << c.text.toStdString();
    }
}

TEST_F(PartnersTest, CreateInsertsTheRowAndClearsThePassword)
{
    backend.answer("POST", u"/partners/"_s, Answer::json(QJsonObject{{u"id"_s, 77}, {u"user_name"_s, u"New"_s}}, 201));
    backend.answer("PUT", u"/partners/77/"_s, Answer::noContent());
    PartnersController controller;
    controller.passwordController.set(u"secret12"_s);
    // Without an id the save is a POST. The row comes from the answer itself, as the list was
    // never fetched in this test.
    EXPECT_TRUE(runTask(controller.savePartner()));
    ASSERT_EQ(controller.partners.size(), 1);
    EXPECT_EQ(controller.partners[0].id, 77);
    EXPECT_TRUE(controller.passwordController().isEmpty());
    // Any 2xx is a saved update, a body or none.
    EXPECT_TRUE(runTask(controller.savePartner(77)));
    // The password was cleared after the create. If it were kept, this update would send it a
    // second time.
    EXPECT_FALSE(backend.requestsTo("PUT", u"/partners/77/"_s).last().jsonObject().contains(u"password"_s));
}

TEST_F(PartnersTest, ProfileOpensOnceAndNeverShowsAnotherPartner)
{
    backend.answer("GET", u"/partners/12/"_s, Answer::json(QJsonObject{{u"id"_s, 12}}));
    backend.answer("GET", u"/partners/13/"_s, Answer::detail(500, u"no"_s));
    PartnersController controller;
    // The id may come as text or as a number; "12" and 12 name the same partner, so the second
    // call finds the profile already open and sends nothing.
    controller.initPartnerProfile({{u"id"_s, u"12"_s}});
    ASSERT_TRUE(waitUntil([&] { return controller.partnerDetail().has_value(); }));
    controller.initPartnerProfile({{u"id"_s, 12}});
    EXPECT_EQ(backend.countOf("GET", u"/partners/12/"_s), 1);

    controller.initPartnerProfile({{u"id"_s, 13}});
    // This is checked before 13 has answered: the old profile goes as soon as the id changes, not
    // when the new one arrives. As 13 fails, it would otherwise stay on screen.
    EXPECT_FALSE(controller.partnerDetail()) << "12's profile does not show under 13";
    ASSERT_TRUE(waitUntil([&] { return !controller.isDetailLoading(); }));
    EXPECT_EQ(controller.detailError(), u"Server error"_s);
    // Opening without an id clears both the profile and the error left by 13.
    controller.initPartnerProfile({});
    EXPECT_FALSE(controller.partnerDetail());
    EXPECT_TRUE(controller.detailError().isEmpty());
}

TEST_F(PartnersTest, AssignedLeadsComeAPageAtATime)
{
    QJsonArray leads;
    // Page 2 of 25 leads at 20 a page: the last five, 21 to 25.
    for (int id = 21; id <= 25; ++id)
        leads.append(QJsonObject{{u"id"_s, id}, {u"name"_s, u"Lead"_s}});
    backend.answer("GET", u"/records/"_s, Answer::json(QJsonObject{{u"count"_s, 25}, {u"results"_s, leads}}));
    backend.answer("DELETE", u"/records/unassign_partners_from_lead/"_s, Answer::noContent());
    PartnersController controller;
    runTask(controller.fetchAssignedLeads(4, 2, 20));
    const auto sent = backend.requestsTo("GET", u"/records/"_s).last();
    EXPECT_EQ(sent.queryValue(u"partner_id__in"_s), u"4"_s);
    EXPECT_EQ(sent.queryValue(u"page"_s), u"2"_s);
    EXPECT_EQ(sent.queryValue(u"page_size"_s), u"20"_s);
    EXPECT_EQ(controller.assignedLeads.size(), 5);
    EXPECT_EQ(controller.assignedLeadsCount(), 25);

    // The lead is removed from the rows and the count without another fetch. The count drops from
    // 25 to 24, not to the 4 rows held, because it covers all pages.
    EXPECT_TRUE(runTask(controller.unassignLeadFromPartner(22, 4)));
    EXPECT_EQ(controller.assignedLeads.size(), 4);
    EXPECT_EQ(controller.assignedLeadsCount(), 24) << "the server's count less one";
    // Both ids travel in the body of the DELETE, not in its path.
    const QJsonObject body = backend.requestsTo("DELETE", u"/records/unassign_partners_from_lead/"_s).last().jsonObject();
    EXPECT_EQ(body.value(u"lead_id"_s), 22);
    EXPECT_EQ(body.value(u"partner_id"_s), 4);
}

TEST_F(PartnersTest, SavedListsPageAndDetailFilterLocally)
{
    QJsonArray lists;
    for (int id = 1; id <= 20; ++id)
        lists.append(QJsonObject{{u"id"_s, id}, {u"list_name"_s, u"List %1"_s.arg(id)}});
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 21}, {u"results"_s, lists}}));
    backend.answer("DELETE", u"/lists/1/"_s, Answer::noContent());
    backend.answer("DELETE", u"/lists/2/"_s, Answer::notFound());
    PartnerListController lists20;
    lists20.searchQuery.set(u"q 1"_s);
    runTask(lists20.fetchPartnerLists());
    // 20 of 21 lists are in, so one more page remains.
    EXPECT_TRUE(lists20.hasMore());
    // This query writes the space as %20, where the partner list writes "+".
    EXPECT_TRUE(backend.lastRequest().rawQuery.contains(u"&search=q%201"_s));
    lists20.toggleSelectionMode();
    lists20.toggleListSelection(1);
    lists20.toggleListSelection(2);
    // A 404 on delete counts as a failure like any other, so list 2 stays selected.
    EXPECT_EQ(runTask(lists20.deleteSelectedLists()).failure(), u"1 deleted, 1 failed"_s);
    EXPECT_EQ(lists20.selectedListIds(), QList<qint64>{2});
    EXPECT_TRUE(lists20.isSelectionMode());

    // The second record has no record_data. It must still load and be listed, and simply not match
    // a search.
    const QJsonObject detail{
        {u"id"_s, 5}, {u"name"_s, u"Harbour"_s},
        {u"list_records"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"object_id"_s, 9},
                                                   {u"record_data"_s, QJsonObject{{u"business_name"_s, u"Blue Harbour Ltd"_s}}}},
                                       QJsonObject{{u"id"_s, 2}}}}};
    backend.answer("GET", u"/lists/5/"_s, Answer::json(detail));
    PartnerListDetailController one;
    runTask(one.fetchPartnerListDetail(5));
    EXPECT_EQ(one.listDetail()->name, u"Harbour"_s);
    EXPECT_EQ(one.filteredRecords.size(), 2);
    one.searchQuery.set(u"HARBOUR"_s);
    // The filter works on the records already loaded and ignores case, so "HARBOUR" finds "Blue
    // Harbour Ltd".
    one.filterRecords();
    ASSERT_EQ(one.filteredRecords.size(), 1);
    EXPECT_EQ(one.filteredRecords[0].objectId, 9);
}

TEST_F(PartnersTest, BusinessPickerReusesTheHeldAccounts)
{
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 8}, {u"business_name"_s, u"Acme"_s}}}}}));
    PartnersController controller;
    BusinessController::findOrPut(); // its start-up loads the shared list
    ASSERT_TRUE(waitUntil([&] { return controller.businesses().size() == 1; }));
    // The start-up load has finished by now, so any request above this number would come from the
    // picker.
    const qsizetype asked = backend.countOf("GET", u"/business/"_s);
    const QList<QJsonObject> items = runTask(controller.businessPickerPage(1, QString())).value();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(backend.countOf("GET", u"/business/"_s), asked) << "the held accounts serve page 1";
    // A search is not answered from the held accounts; it goes to the backend.
    runTask(controller.businessPickerPage(1, u"ac me"_s)).value();
    EXPECT_EQ(backend.requestsTo("GET", u"/business/"_s).last().queryValue(u"search"_s), u"ac me"_s);
    // The backend returns the same row for the search, so the 2 counts entries in the list, not
    // different businesses.
    EXPECT_EQ(controller.businesses().size(), 2) << "fetched pages join the shared list";
    controller.selectBusiness(controller.businesses().first());
    EXPECT_EQ(controller.selectedBusiness()->id, 8);
    platform::Locator::instance().reset();
}

// The reload after a save, asked while the first load of the same partner
// runs, wins; so does the newest page of the assigned leads. The older
// answers, coming last, change nothing.
TEST_F(PartnersTest, TheNewestProfileLoadWins)
{
    // Time stands still until it is stepped, so the answers delayed by 5000 ms cannot arrive
    // before the test lets them, however slow the machine is.
    TestClock clock;
    Answer before = Answer::json(QJsonObject{{u"id"_s, 7}, {u"user"_s, QJsonObject{{u"name"_s, u"Before"_s}}}});
    before.delay = std::chrono::milliseconds(5000);
    backend.answerSequence(
        "GET", u"/partners/7/"_s,
        {before, Answer::json(QJsonObject{{u"id"_s, 7}, {u"user"_s, QJsonObject{{u"name"_s, u"Saved"_s}}}})});
    // Only page 1 is delayed, and each page's single row has the page number as its id, so the
    // rows show which page was kept.
    backend.handle("GET", u"/records/"_s, [](const loopback::RecordedRequest &request) {
        const int page = request.queryValue(u"page"_s).toInt();
        Answer answer = Answer::json(
            QJsonObject{{u"count"_s, 40}, {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, page}}}}});
        if (page == 1)
            answer.delay = std::chrono::milliseconds(5000);
        return answer;
    });
    PartnersController controller;
    // Both slow loads are started first and left open; the newer ones below then finish before
    // them.
    auto first = controller.fetchPartnerById(7);
    auto firstPage = controller.fetchAssignedLeads(7, 1);
    runTask(controller.fetchPartnerById(7));
    runTask(controller.fetchAssignedLeads(7, 2));
    ASSERT_TRUE(controller.partnerUser());
    EXPECT_EQ(controller.partnerUser()->name, u"Saved"_s);
    // The newest load clears the flag at its own end, although the older one is still waiting for
    // its answer.
    EXPECT_FALSE(controller.isDetailLoading());
    EXPECT_EQ(controller.assignedLeads[0].id, 2);
    EXPECT_FALSE(controller.isAssignedLeadsLoading());
    // 6000 ms is past the delay, so both old answers are now due. Their tasks are run to the end,
    // which gives them the chance to overwrite the newer state.
    clock.step(6000);
    runTask(std::move(first));
    runTask(std::move(firstPage));
    EXPECT_EQ(controller.partnerUser()->name, u"Saved"_s);
    EXPECT_EQ(controller.assignedLeads[0].id, 2);
    EXPECT_EQ(controller.assignedLeadsPage, 2);
}

TEST_F(PartnersTest, ApplyingFlagHoldsUntilTheLastFilteredPageAnswers)
{
    // A chip removed while an apply runs asks again; the second ask is held
    // behind the first, and the flag stays on until the list it asked for is in.
    backend.answerSequence("GET", u"/partners/"_s,
                           {Answer::json(partnersPageJson(1, 1, 1)).withDelay(std::chrono::milliseconds(50)),
                            Answer::json(partnersPageJson(7, 1, 1))});
    PartnersController controller;
    controller.filterCountries.set(u"India,France"_s);
    auto first = controller.applyPartnerFilters();
    controller.filterCountries.set(u"India"_s);
    // This task ends before its list has arrived, since its request still waits behind the first.
    // The flag, not the task, therefore tells when the filters are in effect.
    runTask(controller.applyPartnerFilters());
    EXPECT_TRUE(controller.isApplyingFilters()) << "the filtered list is still on its way";
    runTask(std::move(first));
    ASSERT_TRUE(waitUntil([&] { return !controller.isApplyingFilters(); }));
    // The held ask is sent once, after the first, and carries the narrowed filter.
    EXPECT_EQ(listRequests().size(), 2);
    EXPECT_EQ(listRequests().last().queryValue(u"country"_s), u"India"_s);
    ASSERT_EQ(controller.partners.size(), 1);
    // Partner 7 is from the second answer; the first list held partner 1 and was replaced.
    EXPECT_EQ(controller.partners[0].id, 7);
}
