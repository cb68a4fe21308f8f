// The deal controllers against the loopback backend: list addresses and
// scoping, paging, bulk delete, option lists and owners, tags and the create
// body, the detail, My Deals and the deal filter.

#include "tests/app/deals/deals_fixture.h"

#include "app/core/box_store.h"
#include "app/deals/deal_form.h"
#include "app/deals/deal_list_controller.h"
#include "app/deals/deals_feature.h"
#include "app/deals/my_deals_controller.h"
#include "app/home/controller/home_neighbours.h"
#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Adds nothing to DealsTest; the separate type only gives these cases their own suite name. The
// create and filter suites further down derive from the same base and add their own preparation.
class DealsControllerTest : public DealsTest {};

// Keeps the order of the rows and any repeated id, so comparing the result with a literal list
// checks content, order and duplicates at once.
QList<qint64> ids(const platform::RxList<DealModel> &deals)
{
    QList<qint64> out;
    for (const DealModel &deal : deals)
        out.append(deal.id);
    return out;
}

// ---- the list address ------------------------------------------------------

// The controller starts with the home screen: its option lists load then,
// the deal list only when a page asks for it; the home screen's reloads leave
// a list nobody asked for alone.
TEST_F(DealsControllerTest, StartingAsksForNoDealList)
{
    registerDealsFeature();
    // With false the controller is started without its first list load, so the request count below
    // begins at zero.
    DealsController &deals = startDeals(false);
    EXPECT_TRUE(dealRequests().isEmpty());
    // An assertion rather than an expectation, because the next line calls the hook and must not
    // run if it is unset.
    ASSERT_TRUE(HomeNeighbours::current().fetchDeals);
    runTask(HomeNeighbours::current().fetchDeals(true));
    EXPECT_TRUE(dealRequests().isEmpty());
    EXPECT_FALSE(deals.dealsAsked());

    // This direct call is what marks the list as asked for. The same home hook that sent nothing
    // above now reloads it, so the count goes 0, 0, 1, 2.
    runTask(deals.fetchDeals());
    EXPECT_EQ(dealRequests().size(), 1);
    runTask(HomeNeighbours::current().fetchDeals(true));
    EXPECT_EQ(dealRequests().size(), 2);
}

TEST_F(DealsControllerTest, TheListAddressByRole)
{
    // The role has to be set before the start, because the first list request goes out during it
    // and its address depends on the role.
    setRole(UserRole::admin);
    startDeals();
    ASSERT_EQ(dealRequests().size(), 1);
    // Comparing the raw query pins the order of the parameters, the empty search that is still
    // sent, and the absence of a partner_id for an admin.
    EXPECT_EQ(dealRequests().first().rawQuery, u"search=&ordering=-createdAt&page=1&page_size=20"_s);
}

TEST_F(DealsControllerTest, APartnerIsScopedByTheStoredPartnerId)
{
    setRole(UserRole::partner);
    // Stored before the start, since the scoping id is needed for the very first request. The last
    // check shows that the same 57 also ends up in the session cache.
    box->setInt(BoxKeys::partnerIdKey, 57);
    startDeals();
    EXPECT_EQ(dealRequests().first().rawQuery, u"search=&ordering=-createdAt&page=1&page_size=20&partner_id=57"_s);
    EXPECT_EQ(SessionCache::partnerId, 57);
}

TEST_F(DealsControllerTest, APartnerWithoutAnIdGetsAnErrorNotEveryDeal)
{
    setRole(UserRole::partner);
    DealsController &deals = startDeals();
    // Without an id the request could only go out unscoped, so it must be held back altogether.
    // The start therefore ends in an error with no traffic.
    EXPECT_TRUE(dealRequests().isEmpty());
    EXPECT_FALSE(deals.errorMessage().isEmpty());
    // The early exit has to leave the busy flag off as well, or the page would show a spinner for
    // a load that was never sent.
    EXPECT_FALSE(deals.isLoading());
    // The deal picker tells the same reason rather than an empty list.
    const LoadResult<QList<DealModel>> picked = runTask(deals.fetchDealsForPicker(1, u"a b"_s));
    ASSERT_FALSE(picked.ok());
    EXPECT_EQ(picked.failure(), u"this partner account has no partner id"_s);
    // Only the end is compared, which leaves room for a lead-in before the reason in the list's
    // message; the picker returns the bare reason.
    EXPECT_TRUE(deals.errorMessage().endsWith(picked.failure()));
    EXPECT_TRUE(dealRequests().isEmpty());
}

TEST_F(DealsControllerTest, ThePickerEncodesABlankAsPercentTwenty)
{
    DealsController &deals = startDeals();
    // Registered after the start on purpose: row 4 can then reach the controller only through the
    // picker, which gives the last check, that the list is still empty, its meaning.
    backend.answer("GET", u"/deals/"_s, Answer::json(dealsPage({dealRow(4)}, 1)));
    const QList<DealModel> page = runTask(deals.fetchDealsForPicker(2, u"big deal"_s)).value();
    ASSERT_EQ(page.size(), 1);
    // The picker builds its own parameter order, with page first and search last, unlike the list
    // address. A blank must become %20 and not a plus sign.
    EXPECT_EQ(dealRequests().last().rawQuery, u"page=2&page_size=20&ordering=-createdAt&search=big%20deal"_s);
    EXPECT_TRUE(deals.deals.isEmpty()); // the picker changes nothing
}

TEST_F(DealsControllerTest, ASearchTypedDuringALoadRunsAfterIt)
{
    DealsController &deals = startDeals();
    // The handler tells the two loads apart by their search: the unfiltered one answers row 1
    // after 600 ms, the search answers row 9 at once.
    backend.handle("GET", u"/deals/"_s, [](const RecordedRequest &request) {
        if (request.queryValue(u"search"_s).isEmpty())
            return Answer::json(dealsPage({dealRow(1)}, 1)).withDelay(std::chrono::milliseconds(600));
        return Answer::json(dealsPage({dealRow(9)}, 1));
    });
    // Not awaited, so the load is still running when the search text changes on the next line.
    deals.fetchDeals(true);
    deals.onSearchChanged(u"acme"_s);
    // Three requests are the load at the start, the unfiltered reload and the search. Waiting for
    // the flag too means the search's answer has been handled.
    ASSERT_TRUE(waitUntil([&] { return dealRequests().size() == 3 && !deals.isLoading(); }));
    // 700 ms is longer than the 600 ms delay, so row 1 has had its chance to overwrite row 9
    // before the list is checked.
    QTest::qWait(700); // the older answer arrives and is dropped
    EXPECT_EQ(ids(deals.deals), (QList<qint64>{9}));
    EXPECT_EQ(dealRequests().last().queryValue(u"search"_s), u"acme"_s);
}

// The tag catalogue can land while the user is already searching it (the
// import pages load it when they open): the search stays applied.
TEST_F(DealsControllerTest, ALateTagCatalogueKeepsTheSearch)
{
    DealsController &deals = startDeals();
    backend.answer("GET", u"/tags/autocomplete/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"tag_name"_s, u"VIP"_s}},
                                           QJsonObject{{u"id"_s, 2}, {u"tag_name"_s, u"Vendor"_s}}}));
    // The search comes before the load here, so the filter text is already set when the two tags
    // arrive. Case is ignored: "vip" keeps VIP and drops Vendor.
    deals.searchTags(u"vip"_s);
    ASSERT_TRUE(runTask(deals.fetchAllTags()).ok());
    ASSERT_EQ(deals.filteredTags.size(), 1);
    EXPECT_EQ(deals.filteredTags.at(0).value(u"tag_name"_s).toString(), u"VIP"_s);
    EXPECT_EQ(deals.newTagText(), QString()); // "vip" names a known tag

    // The reset also drops the search text, so the same catalogue loaded again now shows both
    // tags.
    deals.resetTags();
    ASSERT_TRUE(runTask(deals.fetchAllTags()).ok());
    EXPECT_EQ(deals.filteredTags.size(), 2);
}

TEST_F(DealsControllerTest, AFailedNextPageStepsBack)
{
    DealsController &deals = startDeals();
    backend.answer("GET", u"/deals/"_s, Answer::detail(500, u"down"_s));
    // Set by hand because a next-page load is sent only while more pages are expected, as the
    // second half of this test shows.
    deals.hasMore.set(true);
    runTask(deals.fetchDeals(false, true));
    // The page number must not stay at 2 after the failure, or the next attempt would ask for page
    // 3 and the rows of page 2 would never be loaded.
    EXPECT_EQ(deals.currentPage(), 1);
    EXPECT_EQ(deals.errorMessage(), u"Error loading deals: Exception: Failed to load deals"_s);
    // No next page: nothing is sent.
    deals.hasMore.set(false);
    // Earlier loads are in the record too, so the check compares with the count at this point
    // instead of with zero.
    const auto before = dealRequests().size();
    runTask(deals.fetchDeals(false, true));
    EXPECT_EQ(dealRequests().size(), before);
    EXPECT_FALSE(deals.isLoadingMore());
}

TEST_F(DealsControllerTest, APageJumpLoadsExactlyThatPage)
{
    DealsController &deals = startDeals();
    // With 20 rows a page and 45 deals, page 3 begins at the 41st deal; two rows are enough to
    // show that the jump replaces the list.
    backend.answer("GET", u"/deals/"_s, Answer::json(dealsPage({dealRow(41), dealRow(42)}, 45)));
    // Deal 3 is not on the page jumped to. Its selection has to go, or a later bulk action would
    // touch a row the user no longer sees.
    deals.selectedDealIds.add(3);
    runTask(deals.goToPage(3));
    EXPECT_EQ(dealRequests().last().queryValue(u"page"_s), u"3"_s);
    EXPECT_EQ(ids(deals.deals), (QList<qint64>{41, 42}));
    EXPECT_TRUE(deals.selectedDealIds.isEmpty());
}

// ---- bulk delete -----------------------------------------------------------

TEST_F(DealsControllerTest, BulkDeleteWithOneFailure)
{
    DealsController &deals = startDeals();
    backend.answer("GET", u"/deals/"_s, Answer::json(dealsPage({dealRow(1), dealRow(2), dealRow(3)}, 30)));
    runTask(deals.fetchDeals(true));
    // An empty answer and a JSON one both count as deleted, so deals 1 and 3 succeed and only deal
    // 2 is refused.
    backend.answer("DELETE", u"/deals/1/"_s, Answer::noContent());
    backend.answer("DELETE", u"/deals/2/"_s, Answer::detail(500, u"no"_s));
    backend.answer("DELETE", u"/deals/3/"_s, Answer::json(QJsonObject{}));
    for (qint64 id : {1, 2, 3})
        deals.toggleDealSelection(id);
    // One refusal makes the whole action a failure, although the other two deletes stand; the
    // reason carries both counts.
    EXPECT_EQ(runTask(deals.deleteSelectedDeals()).failure(), u"2 deleted, 1 failed"_s);
    EXPECT_EQ(ids(deals.deals), (QList<qint64>{2}));
    // The total given by the server was 30, and only the two deleted deals are taken off it: 30 -
    // 2 = 28.
    EXPECT_EQ(deals.totalDeals(), 28);
    EXPECT_EQ(deals.errorMessage(), u"2 deleted, 1 failed"_s);
    // The refused deal stays selected, so the user can try it again without searching for it.
    EXPECT_EQ(deals.selectedDealIds(), (QList<qint64>{2}));
}

// ---- option lists and owners -----------------------------------------------

TEST_F(DealsControllerTest, OptionListsKeepTheVisibleInOrder)
{
    // Answered before the start because the option lists load during it. The four options come out
    // of order; h, passed true, and n, passed an undefined value, are both left out, and the rest
    // are sorted by number: a with 1, then b with 2.
    backend.answer("GET", u"/deals/deal_stage/"_s,
                   Answer::json(QJsonArray{dealOption(u"b"_s, u"B"_s, 2), dealOption(u"a"_s, u"A"_s, 1),
                                           dealOption(u"h"_s, u"H"_s, 0, true),
                                           dealOption(u"n"_s, u"N"_s, 0, QJsonValue::Undefined)}));
    DealsController &deals = startDeals();
    // Guards the index on the next line, which is invalid on an empty list.
    ASSERT_EQ(deals.dealStages.size(), 2);
    EXPECT_EQ(deals.dealStages[0].value, u"a"_s);
    EXPECT_EQ(deals.getDealStageLabel(u"B"_s), u"B"_s);
}

TEST_F(DealsControllerTest, OwnersFromTheirThreeShapes)
{
    // Names come from user.name, from user.first_name or from user_name, and an entry that is no
    // object is skipped. The first is trimmed and then equals the third, so four entries give two
    // owners.
    backend.answer("GET", u"/partners/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{
        QJsonObject{{u"user"_s, QJsonObject{{u"name"_s, u"  Priya Nair "_s}}}},
        QJsonObject{{u"user"_s, QJsonObject{{u"first_name"_s, u"Tomas"_s}}}},
        QJsonObject{{u"user_name"_s, u"Priya Nair"_s}},
        u"not an object"_s}}}));
    DealsController &deals = startDeals();
    // The owners may still be loading when the start returns, so the test waits for them before it
    // compares.
    ASSERT_TRUE(waitUntil([&] { return !deals.dealOwnerOptions.isEmpty(); }));
    EXPECT_EQ(deals.dealOwnerOptions(), (QList<QString>{u"Priya Nair"_s, u"Tomas"_s}));
    // An answer without a usable label keeps them.
    backend.answer("GET", u"/partners/"_s, Answer::json(QJsonArray{QJsonObject{{u"id"_s, 3}}}));
    // An answer that could be read but names nobody is still a success; only the list is left as
    // it was.
    EXPECT_TRUE(runTask(deals.fetchDealOwners()).ok());
    EXPECT_EQ(deals.dealOwnerOptions().size(), 2);
    // A refused load says why and keeps them too.
    backend.answer("GET", u"/partners/"_s, Answer::detail(500, u"owners down"_s));
    EXPECT_EQ(runTask(deals.fetchDealOwners()).failure(), u"owners down"_s);
    EXPECT_EQ(deals.dealOwnerOptions().size(), 2);
    // A 200 that is not JSON is a failure as well, not an empty answer.
    backend.answer("GET", u"/partners/"_s, Answer::raw("not json", "text/plain"));
    const ActionResult garbled = runTask(deals.fetchDealOwners());
    EXPECT_FALSE(garbled.ok());
    // The server gave no reason here, so the controller has to supply a text of its own.
    EXPECT_FALSE(garbled.failure().isEmpty());
    EXPECT_EQ(deals.dealOwnerOptions().size(), 2);
}

// ---- tags and create -------------------------------------------------------

class DealsCreateTest : public DealsTest
{
protected:
    // Starts the controller with one pipeline, one stage and one tag, Hot with id 4, so the tests
    // can follow a label to the value that is sent. The answers must be registered first, because
    // these lists load during the start.
    DealsController &startWithOptions()
    {
        backend.answer("GET", u"/deals/pipeline/"_s, Answer::json(QJsonArray{dealOption(u"sales"_s, u"Sales"_s, 1)}));
        backend.answer("GET", u"/deals/deal_stage/"_s, Answer::json(QJsonArray{dealOption(u"won"_s, u"Won"_s, 1)}));
        backend.answer("GET", u"/tags/autocomplete/"_s,
                       Answer::json(QJsonArray{QJsonObject{{u"id"_s, 4}, {u"tag_name"_s, u"Hot"_s}}}));
        DealsController &deals = startDeals();
        // Waits because names are matched against the catalogue and a test that ran ahead of it
        // would take Hot for a new tag. It is an expectation because a fatal assertion cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(waitUntil([&] { return deals.allTags.size() == 1; }));
        return deals;
    }
};

TEST_F(DealsCreateTest, TheBodyOfTheDesktopForm)
{
    DealsController &deals = startWithOptions();
    // The blanks around the name are there to be trimmed: the body carries "Big deal".
    deals.dealNameController.set(u"  Big deal "_s);
    deals.selectedPipeline.set(u"Sales"_s);
    deals.selectedDealStage.set(u"Won"_s);
    // No priority option has this label. It must be sent unchanged rather than dropped, so that a
    // deal keeps a value whose option has gone.
    deals.selectedPriority.set(u"Gone label"_s);
    // The thousands comma is removed before the number is read, so "1,500" becomes 1500.
    deals.dealAmountController.set(u"1,500"_s);
    deals.closedDateController.set(u"05-03-2025"_s);
    // Matches the catalogue's Hot without regard to case, which gives tag id 4 in the body.
    deals.selectedTagNames.assignAll({u"hot"_s});
    const auto body = deal_form::createBody(
        deals, {.owner = u"Priya Nair"_s, .phone = deal_form::phoneWithDialCode(u"+91"_s, u"98765"_s)});
    ASSERT_TRUE(body);
    // Checked on the ordered body, before it is turned into a QJsonObject, which sorts its keys
    // and would lose the order.
    EXPECT_EQ(body->keys(), (QStringList{u"deal_name"_s, u"pipeline"_s, u"priority"_s, u"referral_source"_s,
                                         u"partners"_s, u"deal_owner"_s, u"partner_id"_s, u"type"_s, u"deal_stage"_s,
                                         u"deal_amount"_s, u"closed_date"_s, u"company_id"_s, u"company"_s,
                                         u"contact_id"_s, u"contacts"_s, u"tag_ids"_s, u"phone"_s}));
    const QJsonObject json = body->toJsonObject();
    EXPECT_EQ(json.value(u"deal_name"_s), u"Big deal"_s);
    EXPECT_EQ(json.value(u"pipeline"_s), u"sales"_s);
    EXPECT_EQ(json.value(u"deal_stage"_s), u"won"_s);
    EXPECT_EQ(json.value(u"priority"_s), u"Gone label"_s);
    EXPECT_EQ(json.value(u"deal_owner"_s), u"Priya Nair"_s);
    // toInteger gives 0 for a string, so this also proves that the amount is sent as a number.
    EXPECT_EQ(json.value(u"deal_amount"_s).toInteger(), 1500);
    // The form's date is day first and means local midnight, which is sent in UTC. At UTC+5:30,
    // for example, 5 March becomes 2025-03-04T18:30:00Z, so the expected text is computed in the
    // zone of the machine.
    EXPECT_EQ(json.value(u"closed_date"_s).toString(),
              QDateTime(QDate(2025, 3, 5), QTime(0, 0)).toUTC().toString(u"yyyy-MM-dd'T'HH:mm:ss'Z'"_s));
    EXPECT_EQ(json.value(u"tag_ids"_s).toArray(), (QJsonArray{4}));
    EXPECT_EQ(json.value(u"phone"_s), u"+9198765"_s);
    // A missing key would read as undefined and not as null, so this proves that the key is sent
    // with an explicit null.
    EXPECT_TRUE(json.value(u"contact_id"_s).isNull());

    // A cleared amount goes out as null and not as 0, which would be a real amount.
    deals.dealAmountController.set(QString());
    EXPECT_TRUE(deal_form::createBody(deals, {})->toJsonObject().value(u"deal_amount"_s).isNull());
    // Only whole amounts are accepted. For 12.5 no body is made at all, so nothing is rounded
    // without the user knowing.
    deals.dealAmountController.set(u"12.5"_s);
    EXPECT_FALSE(deal_form::createBody(deals, {}));
    // An about edit refuses it only when the user changed the amount.
    EXPECT_FALSE(deal_form::aboutBody(deals, StoredRecord(), {u"deal_amount"_s}));
    // The field still holds 12.5; the only difference from the call above is that the set of
    // changed fields does not name the amount.
    EXPECT_TRUE(deal_form::aboutBody(deals, StoredRecord(), {}));
}

TEST_F(DealsCreateTest, NewTagsAreCreatedFirstThenTheDealCarriesBothIds)
{
    DealsController &deals = startWithOptions();
    // The new tag's id, 11, is known only from this answer, so the deal can be sent only after it.
    backend.answer("POST", u"/tags/bulk-create/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 11}, {u"tag_name"_s, u"Fresh"_s}}}, 201));
    backend.answer("POST", u"/deals/"_s, Answer::json(dealRow(77), 201));
    // "HOT" is the known tag 4 in another case, so Fresh alone counts as new.
    deals.selectedTagNames.assignAll({u"HOT"_s, u"Fresh"_s});
    EXPECT_EQ(deals.newTagNames(), (QStringList{u"Fresh"_s}));
    // The body passed in has no tags; createDeal adds them itself, after the missing ones have
    // been made.
    EXPECT_TRUE(runTask(deals.createDeal(platform::OrderedJsonObject{{u"deal_name", u"x"}})));
    const auto tagPosts = backend.requestsTo("POST", u"/tags/bulk-create/"_s);
    ASSERT_EQ(tagPosts.size(), 1);
    EXPECT_EQ(tagPosts.first().jsonObject().value(u"tags"_s).toArray(), (QJsonArray{u"Fresh"_s}));
    const auto posts = backend.requestsTo("POST", u"/deals/"_s);
    ASSERT_EQ(posts.size(), 1);
    // Known and newly made tags are sent together as ids: 4 from the catalogue, 11 from the answer
    // above.
    EXPECT_EQ(posts.first().jsonObject().value(u"tags"_s).toArray(), (QJsonArray{4, 11}));
    EXPECT_TRUE(deals.selectedTagNames.isEmpty());
    // Row 77 exists only in the POST answer, so the new deal is placed in the list from there.
    // value(0) gives 0 for an empty list, where an index would abort the test.
    EXPECT_EQ(ids(deals.deals).value(0), 77);
    EXPECT_EQ(deals.totalDeals(), 1);
}

TEST_F(DealsCreateTest, TagsThatCannotBeCreatedFailTheCreate)
{
    DealsController &deals = startWithOptions();
    // Creating the tags comes before the deal, so a refusal here must stop the deal's POST.
    // Otherwise a deal would be stored without the tags the user chose.
    backend.answer("POST", u"/tags/bulk-create/"_s, Answer::detail(400, u"no"_s));
    deals.selectedTagNames.assignAll({u"Fresh"_s});
    EXPECT_FALSE(runTask(deals.createDeal({})));
    EXPECT_TRUE(backend.requestsTo("POST", u"/deals/"_s).isEmpty());
    EXPECT_FALSE(deals.errorMessage().isEmpty());
    // The creating flag has to be cleared on the failure path as well, or the form would stay
    // busy.
    EXPECT_FALSE(deals.isCreating());
}

// A catalogue that cannot be read is a failure held for whoever matches
// names against it: the tags read before stay, and nothing is created until
// a load has worked, so an existing tag is never made twice.
TEST_F(DealsCreateTest, AFailedTagCatalogueIsHeldAndCreatesNothing)
{
    // The first catalogue load works here and leaves Hot in the list; the answer that follows
    // makes the second one fail.
    DealsController &deals = startWithOptions();
    backend.answer("GET", u"/tags/autocomplete/"_s, Answer::detail(500, u"tags down"_s));
    const ActionResult failed = runTask(deals.fetchAllTags());
    EXPECT_FALSE(failed.ok());
    // The server's reason is kept in the controller, beyond the result of this one call, so later
    // matching can be refused with the same text.
    EXPECT_EQ(deals.tagCatalogueFailure(), std::optional<QString>(u"tags down"_s));
    EXPECT_EQ(deals.allTags.size(), 1) << "the tags read before stay";

    // Still down: the import's tag and the form's new tags make nothing.
    deals.selectedTagNames.assignAll({u"Hot"_s, u"Fresh"_s});
    const ActionResult ensured = runTask(deals.ensureTagsCreated());
    EXPECT_FALSE(ensured.ok());
    EXPECT_TRUE(ensured.failure().contains(u"tags down"_s));
    // Hot is still among the tags kept from the first load, yet even a known name is not handed
    // out while the failure stands.
    const LoadResult<QJsonObject> tag = runTask(deals.findOrCreateTag(u"hot"_s));
    EXPECT_FALSE(tag.ok());
    EXPECT_TRUE(backend.requestsTo("POST", u"/tags/bulk-create/"_s).isEmpty());

    // Back: the catalogue is read again first, the known tag is found, only
    // the new one is made.
    backend.answer("GET", u"/tags/autocomplete/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 4}, {u"tag_name"_s, u"Hot"_s}},
                                           QJsonObject{{u"id"_s, 5}, {u"tag_name"_s, u"Fresh"_s}}}));
    // Blanks and case are ignored, so " FRESH " finds the tag with id 5. It first appears in this
    // new answer, which shows that the catalogue was read again before matching.
    const LoadResult<QJsonObject> found = runTask(deals.findOrCreateTag(u" FRESH "_s));
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.value().value(u"id"_s).toInt(), 5);
    EXPECT_FALSE(deals.tagCatalogueFailure());
    // Hot and Fresh are both in the catalogue now, so ensuring the selected tags succeeds with
    // nothing to create.
    EXPECT_TRUE(runTask(deals.ensureTagsCreated()).ok());
    EXPECT_TRUE(backend.requestsTo("POST", u"/tags/bulk-create/"_s).isEmpty());

    // A refused create is a failure with its reason, never an empty list.
    backend.answer("POST", u"/tags/bulk-create/"_s, Answer::detail(400, u"name taken"_s));
    // Called directly, the bulk create returns the server's text exactly as it came.
    const LoadResult<QList<QJsonObject>> created = runTask(deals.bulkCreateTags({u"New"_s}));
    EXPECT_FALSE(created.ok());
    EXPECT_EQ(created.failure(), u"name taken"_s);
    // "New" is not in the catalogue, so this call goes on to the create and is refused there; the
    // reason is passed on inside the message.
    const LoadResult<QJsonObject> made = runTask(deals.findOrCreateTag(u"New"_s));
    EXPECT_FALSE(made.ok());
    EXPECT_TRUE(made.failure().contains(u"name taken"_s));
}

TEST_F(DealsCreateTest, AStoredDealWithAnUnreadableAnswerIsSuccessAndReloads)
{
    DealsController &deals = startWithOptions();
    // Status 201 means the deal is stored, and reporting a failure would invite the user to save
    // it twice. The text gives no row to insert, so the list has to be loaded again.
    backend.answer("POST", u"/deals/"_s, Answer::raw("created", "text/plain", 201));
    const auto before = dealRequests().size();
    EXPECT_TRUE(runTask(deals.createDeal({})));
    // The reload may still be on its way when createDeal ends, so the test waits for exactly one
    // request more than before.
    EXPECT_TRUE(waitUntil([&] { return dealRequests().size() == before + 1; }));
}

TEST_F(DealsCreateTest, UpdateAcceptsOnly200)
{
    DealsController &deals = startWithOptions();
    // The row in the answer is well formed; the status alone makes the update fail, and it is
    // named in the message.
    backend.answer("PUT", u"/deals/5/"_s, Answer::json(dealRow(5), 201));
    EXPECT_FALSE(runTask(deals.updateDeal(5, edit_body::EditBody(StoredRecord(), {}))).ok());
    EXPECT_EQ(deals.errorMessage(), u"Failed to update deal (201)"_s);
}

// ---- the form --------------------------------------------------------------

TEST_F(DealsCreateTest, HydratingTheFormFromADeal)
{
    DealsController &deals = startWithOptions();
    DealModel deal = DealModel::fromJson(StoredRecord::fromAnswer(QJsonObject{
        {u"id"_s, 3}, {u"deal_name"_s, u"Renewal"_s}, {u"pipeline"_s, u"SALES"_s},
        {u"closed_date"_s, u"2025-03-05T00:00:00"_s},
        {u"partners_data"_s, QJsonObject{{u"user_name"_s, u"Priya"_s}, {u"business_name"_s, u"Nair Co"_s}}},
        {u"company_data"_s, QJsonObject{{u"company_name"_s, u"Acme"_s}}}}));
    // A value left from an earlier form. The deal has no amount, so filling the form must clear
    // it, or 99 would be saved on the wrong deal.
    deals.dealAmountController.set(u"99"_s);
    deals.hydrateFormFromModel(deal);
    EXPECT_EQ(deals.dealAmountController(), QString());
    // The stored 2025-03-05 is shown day first, the same form that createBody reads back.
    EXPECT_EQ(deals.closedDateController(), u"05-03-2025"_s);
    // The stored "SALES" matches the option's value "sales" without regard to case, and the field
    // takes the option's label.
    EXPECT_EQ(deals.selectedPipeline(), u"Sales"_s);
    EXPECT_EQ(deals.selectedDealOwner(), u"Priya"_s);
    EXPECT_EQ(deals.selectedCompany(), u"Acme"_s); // the deal's company, not the partner's business
    // The deal names no stage, so the field stays unset even though a stage option is loaded.
    EXPECT_FALSE(deals.selectedDealStage());
    deals.prefillById(404); // not listed: nothing changes
    EXPECT_EQ(deals.dealNameController(), u"Renewal"_s);
}

// ---- the open deal ---------------------------------------------------------

TEST_F(DealsControllerTest, TheNewestDetailLoadWinsForTheSameDealAndForAnother)
{
    DealsController &deals = startDeals();
    // Asked again while it loads (a reload after a save), the same deal is
    // sent again and the later answer is the one kept; so is another deal's.
    for (const qint64 again : {qint64(1), qint64(2)}) {
        SCOPED_TRACE(again);
        // Requests of the previous round would otherwise satisfy the wait below before this
        // round's first load has been sent.
        backend.clearRequests();
        backend.answer("GET", u"/deals/1/"_s,
                       Answer::json(QJsonObject{{u"id"_s, 1}, {u"deal_name"_s, u"Before"_s}})
                           .withDelay(std::chrono::milliseconds(300)));
        // Kept and not awaited, so that it is still open when the second load starts.
        auto first = deals.fetchDealDetail(1);
        // The slow answer may be replaced only once the first request has reached the backend;
        // before that, the first load could get the "After" answer.
        ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", u"/deals/1/"_s).size() == 1; }));
        backend.answer("GET", u"/deals/%1/"_s.arg(again),
                       Answer::json(QJsonObject{{u"id"_s, again}, {u"deal_name"_s, u"After"_s}}));
        const auto second = runTask(deals.fetchDealDetail(again));
        ASSERT_TRUE(second);
        EXPECT_EQ(second->dealName, u"After"_s);
        // The first task still has to end, but with no value, even though its answer was valid.
        // Awaiting it before the checks below lets it do any harm it could.
        EXPECT_FALSE(runTask(std::move(first))) << "the older answer is void";
        ASSERT_TRUE(deals.dealDetail());
        EXPECT_EQ(deals.dealDetail()->id, again);
        EXPECT_EQ(deals.dealDetail()->dealName, u"After"_s);
        EXPECT_FALSE(deals.isLoadingDetail());
    }
}

TEST_F(DealsControllerTest, ACustomLogAddedWhileTheLogLoadsIsShown)
{
    DealsController &deals = startDeals();
    // Builds a log for deal 8 with the given number of equal entries, so the count alone tells
    // which answer is being shown.
    const auto logs = [](int count) {
        QJsonArray entries;
        for (int i = 0; i < count; ++i)
            entries.append(QJsonObject{{u"action"_s, u"custom"_s}, {u"timestamp"_s, u"2025-01-02T10:00:00Z"_s}});
        return QJsonObject{{u"deal_id"_s, 8}, {u"logs"_s, entries}};
    };
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(logs(1)).withDelay(std::chrono::milliseconds(300)));
    auto loading = deals.fetchDealLogs(8);
    // The one-entry request has to be under way before the answers change, or both reads would get
    // two entries.
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("GET", u"/deals/get_deal_logs/"_s).size() == 1; }));
    backend.answer("POST", u"/deals/custom_log/"_s, Answer::json(QJsonObject{}));
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::json(logs(2)));
    // Adding the note posts it and then reads the log again; that second read overtakes the first,
    // which is still delayed.
    EXPECT_TRUE(runTask(deals.addCustomDealLog(8, u"Called back"_s)));
    // Lets the older read finish before the check, so that a late overwrite with one entry would
    // be seen.
    runTask(std::move(loading));
    ASSERT_TRUE(deals.dealLogs());
    EXPECT_EQ(deals.dealLogs()->logs.size(), 2) << "the log read after the note is the one shown";
    EXPECT_FALSE(deals.isLoadingLogs());
}

TEST_F(DealsControllerTest, DetailAndLogFailures)
{
    DealsController &deals = startDeals();
    // The body has no detail text, so the controller uses its own message for a 404.
    backend.answer("GET", u"/deals/8/"_s, Answer::raw("{}", "application/json", 404));
    EXPECT_FALSE(runTask(deals.fetchDealDetail(8)));
    EXPECT_EQ(deals.errorMessage(), u"Deal not found"_s);
    // Here the server gives a reason and it is shown as it is. Log failures go to their own field,
    // apart from the deal's message.
    backend.answer("GET", u"/deals/get_deal_logs/"_s, Answer::detail(404, u"Not yours"_s));
    runTask(deals.fetchDealLogs(8));
    EXPECT_EQ(deals.logsError(), u"Not yours"_s);
}

TEST_F(DealsControllerTest, BulkAssignSendsObjectsOfIds)
{
    DealsController &deals = startDeals();
    backend.answer("PUT", u"/deals/bulk_assign/"_s, Answer::json(QJsonObject{}));
    // No deals are passed and none are selected, so there is nothing to assign and the call fails.
    EXPECT_FALSE(runTask(deals.bulkAssignToPartners({101})));
    EXPECT_TRUE(runTask(deals.bulkAssignToPartners({101}, QList<qint64>{5, 6})));
    // Taking the first request also proves that the refused call above sent nothing, since its
    // body would come first.
    const QJsonObject body = backend.requestsTo("PUT", u"/deals/bulk_assign/"_s).first().jsonObject();
    // Each deal id is wrapped in an object, while the partner ids are plain numbers.
    EXPECT_EQ(body.value(u"deal_ids"_s).toArray(),
              (QJsonArray{QJsonObject{{u"id"_s, 5}}, QJsonObject{{u"id"_s, 6}}}));
    EXPECT_EQ(body.value(u"partners_id"_s).toArray(), (QJsonArray{101}));
}

// ---- My Deals --------------------------------------------------------------

TEST_F(DealsControllerTest, MyDealsAsksForTheUsersOwnDeals)
{
    // The name is the whole scope of this list: it goes out as deal_owner, with its blank encoded
    // as %20.
    SessionCache::userName = u"Sam Lee"_s;
    MyDealsController mine;
    mine.searchText.set(u"big deal"_s);
    runTask(mine.fetchMyDeals());
    EXPECT_EQ(dealRequests().last().rawQuery,
              u"ordering=-createdAt&page=1&page_size=20&deal_owner=Sam%20Lee&search=big%20deal"_s);
}

TEST_F(DealsControllerTest, MyDealsNeverListsEveryDeal)
{
    MyDealsController mine;
    // No user name is set in this test. A request without deal_owner would list everybody's deals,
    // so the load has to end in an error before it is sent.
    runTask(mine.fetchMyDeals());
    EXPECT_TRUE(dealRequests().isEmpty());
    EXPECT_FALSE(mine.errorMessage().isEmpty());
    EXPECT_FALSE(mine.isLoading());
}

// ---- the deal filter -------------------------------------------------------

class DealFilterTest : public DealsTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the backend and the start used below come from it.
        DealsTest::SetUp();
        // Two stages whose labels differ from their values, so the filter tests can see the
        // translation. They must be registered before the start, which loads them.
        backend.answer("GET", u"/deals/deal_stage/"_s,
                       Answer::json(QJsonArray{dealOption(u"won"_s, u"Won"_s, 1),
                                               dealOption(u"proposal_sent"_s, u"Proposal Sent"_s, 2)}));
        deals = &startDeals();
        auto owned = std::make_unique<DealListController>();
        // The plain pointer is taken before the move, after which the locator owns the controller
        // and the local owner is empty.
        lists = owned.get();
        platform::Locator::instance().put(std::move(owned));
    }

    // Needs at least one recorded deal request, as last() is not valid on an empty list.
    RecordedRequest lastFilter() const { return dealRequests().last(); }

    // Neither pointer owns its controller; both are set anew in SetUp for each test.
    DealsController *deals = nullptr;
    DealListController *lists = nullptr;
};

TEST_F(DealFilterTest, TheQueryAndItsChips)
{
    // Labels are sent as values: "Proposal Sent" becomes proposal_sent. A label without an option,
    // Unknown, goes through as it is, so the filter does not quietly widen.
    lists->selectedStages.assignAll({u"Won"_s, u"Proposal Sent"_s, u"Unknown"_s});
    lists->selectedDealType.set(u"Existing Business"_s);
    // Only the lower bound is set, so the address has amount_min alone, while the chip shows the
    // full range with 100000 as its upper end.
    lists->minAmount.set(5000);
    // The outer id and the nested user's id differ on purpose: created_by takes the user's 31 and
    // not the outer 1.
    lists->selectedCreatedBy.assignAll({QVariantMap{{u"id"_s, 1}, {u"name"_s, u"A"_s},
                                                    {u"user"_s, QVariantMap{{u"id"_s, 31}}}},
                                        QVariantMap{{u"id"_s, 2}, {u"name"_s, u"B"_s},
                                                    {u"user"_s, QVariantMap{{u"id"_s, 32}}}}});
    backend.answer("GET", u"/deals/"_s, Answer::json(dealsPage({dealRow(3)}, 1)));
    runTask(lists->applyDealFilter());
    EXPECT_EQ(lastFilter().rawQuery,
              u"deal_stage=won%2Cproposal_sent%2CUnknown&type=EXISTING_BUSINESS&created_by=31&amount_min=5000"
              "&ordering=-createdAt&page=1&page_size=20"_s);
    QStringList chips;
    // Key and label are joined into one text, so a single comparison covers the order, the kind
    // and the wording of the chips.
    for (const AppliedFilter &chip : lists->appliedFilters)
        chips.append(chip.key + u'=' + chip.label);
    EXPECT_EQ(chips, (QStringList{u"stage=Won"_s, u"stage=Proposal Sent"_s, u"stage=Unknown"_s,
                                  u"type=Existing Business"_s, u"amount=5000 - 100000"_s, u"created_by=A"_s,
                                  u"created_by=B"_s}));
    // The filter controller has no rows of its own to show: the filtered page and its total are
    // written into the deal controller.
    EXPECT_EQ(ids(deals->deals), (QList<qint64>{3}));
    EXPECT_EQ(deals->totalDeals(), 1);
}

TEST_F(DealFilterTest, RemovingTheLastChipSendsOnlyThePaging)
{
    lists->selectedPriority.set(u"High"_s);
    // Builds the chip from the selected priority without a load, so there is something to remove.
    lists->calculateAppliedFilters();
    backend.answer("GET", u"/deals/"_s, Answer::json(dealsPage({dealRow(1), dealRow(2)}, 2)));
    runTask(lists->removeAppliedFilter(u"priority"_s));
    // Removing the chip clears the field behind it and loads again. The filter leaves out what is
    // unset, so there is not even an empty search here.
    EXPECT_EQ(lastFilter().rawQuery, u"ordering=-createdAt&page=1&page_size=20"_s);
    EXPECT_TRUE(lists->appliedFilters.isEmpty());
    EXPECT_EQ(ids(deals->deals), (QList<qint64>{1, 2}));
}

TEST_F(DealFilterTest, AnEmptyFilteredPageShowsTheEmptyTable)
{
    backend.answer("GET", u"/deals/"_s, Answer::json(dealsPage({dealRow(1)}, 1)));
    // Puts a row in the list first, so that the empty table at the end can only come from the
    // filtered page.
    runTask(deals->fetchDeals(true));
    lists->closedDateTo.set(QDate(2025, 1, 31));
    backend.answer("GET", u"/deals/"_s, Answer::json(dealsPage({}, 0)));
    runTask(lists->applyDealFilter());
    EXPECT_TRUE(deals->noFilterResults());
    EXPECT_TRUE(deals->deals.isEmpty());
    EXPECT_EQ(deals->totalDeals(), 0);
    // With no start date the label begins with the separator, and its left side stays blank.
    EXPECT_EQ(lists->appliedFilters.at(0).label, u" - 2025-01-31"_s);
}

// Two filters asked one after the other: whichever answers first, the rows
// are the newer filter's and only its end clears the busy flag.
TEST_F(DealFilterTest, OnlyTheNewestFilterAnswerShowsAndEndsTheBusyFlag)
{
    struct Case
    {
        const char *name;
        int olderMs;
        int newerMs;
    };
    for (const Case &c : {Case{"older answers last", 500, 50}, Case{"older answers first", 50, 500}}) {
        SCOPED_TRACE(c.name);
        // Both rounds end with row 2, so rows left from the first would hide a failure in the
        // second.
        deals->deals.clear();
        // The delays are captured by value, because the handler stays registered after this round
        // of the loop is over.
        backend.handle("GET", u"/deals/"_s, [c](const RecordedRequest &request) {
            const bool older = request.queryValue(u"priority"_s) == u"Older";
            return Answer::json(dealsPage({dealRow(older ? 1 : 2)}, 1))
                .withDelay(std::chrono::milliseconds(older ? c.olderMs : c.newerMs));
        });
        lists->selectedPriority.set(u"Older"_s);
        // Not awaited: the request must already carry "Older" when the selection changes on the
        // next line, as the handler tells the two apart by that value.
        auto older = lists->applyDealFilter(1);
        lists->selectedPriority.set(u"Newer"_s);
        auto newer = lists->applyDealFilter(1);
        EXPECT_TRUE(lists->isFiltering());
        // The tasks are awaited in the order in which their answers arrive, so the state between
        // the two can be checked.
        if (c.olderMs < c.newerMs) {
            runTask(std::move(older));
            EXPECT_TRUE(deals->deals.isEmpty()); // the older answer is void
            EXPECT_TRUE(lists->isFiltering());   // and ends nothing
            runTask(std::move(newer));
        } else {
            runTask(std::move(newer));
            // The newer filter ends the busy flag although the older request is still open.
            EXPECT_FALSE(lists->isFiltering());
            runTask(std::move(older));
        }
        EXPECT_EQ(ids(deals->deals), (QList<qint64>{2}));
        EXPECT_FALSE(lists->isFiltering());
    }
    // Clearing the filter voids a filtered page still out.
    backend.handle("GET", u"/deals/"_s, [](const RecordedRequest &request) {
        // The priority is still "Newer" from the loop, so the filtered request has the parameter
        // and the reload after clearing does not.
        const bool filtered = request.hasQueryItem(u"priority"_s);
        return Answer::json(dealsPage({dealRow(filtered ? 7 : 8)}, 1))
            .withDelay(std::chrono::milliseconds(filtered ? 400 : 20));
    });
    auto filtered = lists->applyDealFilter(1);
    runTask(lists->clearDealFilterAndReload());
    EXPECT_FALSE(lists->isFiltering());
    // The filtered answer, row 7, arrives after 400 ms, long after the reload's 20 ms. It is
    // awaited so that it would replace row 8 if it were still accepted.
    runTask(std::move(filtered));
    EXPECT_EQ(ids(deals->deals), (QList<qint64>{8}));
}

// ---- saved lists -----------------------------------------------------------

TEST_F(DealFilterTest, SavedListsAreAskedForByKindAndSearch)
{
    // The page has no rows but a count of 45, so the total has to come from the count and not from
    // the rows received.
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 45}, {u"next"_s, u"n"_s},
                                                                 {u"results"_s, QJsonArray{}}}));
    lists->searchText.set(u"q one"_s);
    runTask(lists->fetchDealLists(false, true));
    // The source_model parameter limits the answer to lists of deals; the search text has its
    // blank encoded as in the deal addresses.
    EXPECT_EQ(backend.requestsTo("GET", u"/lists/"_s).last().rawQuery,
              u"source_model=lead.DealsAndOpportunity&ordering=-created_on&page=1&page_size=20&search=q%20one"_s);
    EXPECT_EQ(lists->totalCount(), 45);
    EXPECT_TRUE(lists->hasMore());
}

// A refresh or another list asked for while one loads replaces that load:
// the list shown is the last one asked for, and the older answer ends nothing.
TEST_F(DealsControllerTest, AListOpenedWhileAnotherLoadsIsTheOneShown)
{
    TestClock clock; // list 5 answers when the test moves time on
    backend.answer("GET", u"/lists/5/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 5}, {u"list_name"_s, u"Hot"_s}}).withDelay(std::chrono::milliseconds(500)));
    backend.answer("GET", u"/lists/6/"_s, Answer::json(QJsonObject{{u"id"_s, 6}, {u"list_name"_s, u"Cold"_s}}));
    DealListDetailController controller;
    auto first = controller.fetchDealListDetail(5);
    EXPECT_TRUE(controller.isLoading());
    // List 6 has no delay, so it finishes while the clock stands still and list 5 is still
    // waiting.
    runTask(controller.fetchDealListDetail(6));
    ASSERT_TRUE(controller.listDetail());
    EXPECT_EQ(controller.listDetail()->listName, u"Cold"_s);
    EXPECT_EQ(controller.listId, 6);
    // The newer load ends the busy flag by itself, without waiting for the one it replaced.
    EXPECT_FALSE(controller.isLoading());
    // Exactly the delay of list 5, which releases its answer; awaiting the first task then lets
    // the late "Hot" try to replace "Cold".
    clock.step(500);
    runTask(std::move(first));
    EXPECT_EQ(controller.listDetail()->listName, u"Cold"_s);
    EXPECT_FALSE(controller.isLoading());
    // The replaced load was sent once and is not sent again after its answer has been dropped.
    EXPECT_EQ(backend.requestsTo("GET", u"/lists/5/"_s).size(), 1);
}

} // namespace
