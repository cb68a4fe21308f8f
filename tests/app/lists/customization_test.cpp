// The option-list vocabulary, the customization service against the loopback
// backend, and SubCategoryController: ids and slugs, reorder, default and
// restricted marking, the delayed save, and the guards that keep the stored
// list whole.

#include "tests/app/lists/sheets_fixture.h"

#include "app/lists/customization/customization_service.h"
#include "app/lists/customization/sub_category_controller.h"
#include "tests/support/test_clock.h"


using namespace Qt::StringLiterals;
using S = CustomizationSubCategory;
using C = CustomizationCategory;

namespace {

// Checks the option lists at three levels: the fixed table of paths, titles and modules, the
// service's requests and answers, and the controller that edits one list in memory and saves the
// whole of it with a bulk PUT. In the controller tests load() scripts a list's GET and PUT and
// loads it, an edit changes allItems, and syncImmediate() or the delayed save sends the result,
// which saves() reads back from the recorded requests. A test that needs a slow or refused PUT has
// to script it after load(), which sets a good answer of its own.
QStringList labelsOf(const QList<DropdownOptionModel> &items)
{
    QStringList out;
    for (const auto &item : items)
        out.append(item.label);
    return out;
}

// A body that is not an array yields an empty list, because toArray() then returns an empty array,
// so a wrong shape shows as a mismatch of labels.
QStringList labelsOf(const QJsonValue &body)
{
    QStringList out;
    for (const QJsonValue &entry : body.toArray())
        out.append(entry.toObject().value(u"label"_s).toString());
    return out;
}

// A missing or null order reads as 0 through toInt(), so the result cannot tell an absent order
// from a first place.
QList<int> ordersOf(const QJsonValue &body)
{
    QList<int> out;
    for (const QJsonValue &entry : body.toArray())
        out.append(entry.toObject().value(u"order"_s).toInt());
    return out;
}

} // namespace

TEST(CustomizationCategoryTest, EveryListHasItsOwnPathsTitleAndModule)
{
    struct Row {
        S sub;
        const char *path;
        const char *title;
        C module;
    };
    const QList<Row> rows = {
        {S::callRemark, "/contacts/call_remark/", "Call Remark", C::contacts},
        {S::callStatus, "/contacts/call_status/", "Call Status", C::contacts},
        {S::bulkImportMappings, "/contacts/contact_import_mapping/", "Contact Import Mapping", C::contacts},
        {S::leadStage, "/leads/lead_stage/", "Lead Stage", C::leads},
        {S::leadCallRemark, "/leads/call_remark/", "Lead Call Remark", C::leads},
        {S::leadBulkImportMappings, "/leads/lead_import_mapping/", "Lead Import Mapping", C::leads},
        {S::dealStage, "/deals/deal_stage/", "Deal Stage", C::deals},
        {S::referralSource, "/deals/referral_source/", "Referral Source", C::deals},
        {S::dealType, "/deals/type/", "Deal Type", C::deals},
        {S::dealPipeline, "/deals/pipeline/", "Deal Pipeline", C::deals},
        {S::dealPriority, "/deals/priority/", "Deal Priority", C::deals},
        {S::taskType, "/tasks/task_type/", "Task Type", C::tasks},
        {S::priority, "/tasks/priority/", "Task Priority", C::tasks},
        {S::status, "/tasks/status/", "Task Status", C::tasks},
    };
    // The loop reads all() at the index of each row, so a difference in size has to stop the test
    // before it starts.
    ASSERT_EQ(CustomizationSubCategoryExt::all().size(), rows.size());
    // Equal paths collapse in the set: the 14 rows must leave 14 paths, or two lists would be
    // stored in one place.
    QSet<QString> paths;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(row.title);
        // The position counts too: all() has to give the lists in the order of the table.
        EXPECT_EQ(CustomizationSubCategoryExt::all().at(i), row.sub);
        EXPECT_EQ(CustomizationSubCategoryExt::listPath(row.sub), QString::fromUtf8(row.path));
        // The save path is the list path with a suffix, as "/deals/type/" gives
        // "/deals/type/bulk-sync/", so the closing slash of the list path matters.
        EXPECT_EQ(CustomizationSubCategoryExt::bulkSyncPath(row.sub), QString::fromUtf8(row.path) + u"bulk-sync/"_s);
        EXPECT_EQ(CustomizationSubCategoryExt::title(row.sub), QString::fromUtf8(row.title));
        EXPECT_EQ(CustomizationSubCategoryExt::module(row.sub), row.module);
        paths.insert(CustomizationSubCategoryExt::listPath(row.sub));
    }
    EXPECT_EQ(paths.size(), rows.size());
    EXPECT_EQ(CustomizationSubCategoryExt::description(S::leadBulkImportMappings),
              u"Define and manage lead import mapping"_s);
    EXPECT_EQ(CustomizationSubCategoryExt::text(S::leadStage), u"CustomizationSubCategory.leadStage"_s);
}

class CustomizationServiceTest : public SheetsTest
{
};

TEST_F(CustomizationServiceTest, ReadsTheListInOrderAndTellsARefusalApartFromAnEmptyList)
{
    // The entries arrive with orders 1 and 0, and the service is expected to hand them on as
    // received; sorting by order is checked on the controller. The first entry has no colour and a
    // number for its business, to test how both are read.
    backend.answer("GET", u"/deals/type/"_s,
                   loopback::Answer::json(QJsonArray{
                       QJsonObject{{u"id"_s, 4}, {u"label"_s, u"New"_s}, {u"order"_s, 1}, {u"business"_s, 12}},
                       optionJson(2, u"Renewal"_s, 0)}));
    backend.answer("GET", u"/deals/pipeline/"_s, loopback::Answer::json(QJsonArray()));
    backend.answer("GET", u"/deals/priority/"_s, loopback::Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));

    const CustomizationService service;
    const auto types = runTask(service.fetchSubCategoryData(S::dealType));
    ASSERT_TRUE(types.ok());
    EXPECT_EQ(labelsOf(types.value()), (QStringList{u"New"_s, u"Renewal"_s}));
    // The absent colour becomes the grey default, and the number 12 becomes the text "12".
    EXPECT_EQ(types.value().at(0).colorHex, u"#9E9E9E"_s);
    EXPECT_EQ(types.value().at(0).business, std::optional<QString>(u"12"_s));
    EXPECT_EQ(backend.lastRequest().bearerToken(), QByteArray("access-1"));

    const auto pipelines = runTask(service.fetchSubCategoryData(S::dealPipeline));
    ASSERT_TRUE(pipelines.ok());
    EXPECT_TRUE(pipelines.value().isEmpty());
    // No answer is scripted for the task types, so the backend refuses this request.
    const auto refused = runTask(service.fetchSubCategoryData(S::taskType));
    ASSERT_FALSE(refused.ok()) << "a 404 is no list";
    EXPECT_FALSE(refused.failure().isEmpty());
    const auto unreadable = runTask(service.fetchSubCategoryData(S::dealPriority));
    EXPECT_FALSE(unreadable.ok()) << "an object is no list";
}

TEST_F(CustomizationServiceTest, SavesAnAddedEntryWithTheTenKeysInOrder)
{
    // The two answers are given in turn: the first save gets 201 with a list, the second 204
    // without a body.
    backend.answerSequence("PUT", u"/deals/type/bulk-sync/"_s,
                           {loopback::Answer::json(QJsonArray(), 201), loopback::Answer::noContent(204)});
    DropdownOptionModel entry;
    entry.id = 1;
    entry.value = u"new"_s;
    entry.label = u"New"_s;
    entry.colorHex = u"#123456"_s;
    entry.business = u"12"_s;
    const CustomizationService service;
    EXPECT_TRUE(runTask(service.updateSubCategoryData(S::dealType, {entry})).ok());
    // The body is compared as bytes, not as parsed JSON, so the order of the keys is checked as
    // well. The custom field, which was left unset, goes out as empty text, and the flags go out
    // as false.
    EXPECT_EQ(backend.lastRequest().body,
              QByteArray(R"([{"id":1,"value":"new","label":"New","color":"#123456","order":0,"custom_field":"",)"
                         R"("business":"12","is_default":false,"is_hidden":false,"is_restricted":false}])"));
    EXPECT_FALSE(runTask(service.updateSubCategoryData(S::dealType, {entry})).ok()) << "204 is not a saved list";
}

class SubCategoryControllerTest : public SheetsTest
{
protected:
    SubCategoryController &controller() { return SubCategoryController::ensureRegistered(); }

    // Both answers are scripted before the load, so a save started by any later edit finds its
    // own. The PUT answers with the list as first loaded, not as edited, so what was saved has to
    // be read from the request. The category is leads unless the caller names another, also for
    // lists of deals and tasks.
    void load(S sub, const QJsonArray &list, C category = C::leads)
    {
        backend.answer("GET", CustomizationSubCategoryExt::listPath(sub), loopback::Answer::json(list));
        backend.answer("PUT", CustomizationSubCategoryExt::bulkSyncPath(sub), loopback::Answer::json(list));
        runTask(controller().loadData(sub, category));
    }

    // The requests come back oldest first, and those of earlier loads of the same list in one test
    // are among them.
    QList<loopback::RecordedRequest> saves(S sub) const
    {
        return backend.requestsTo("PUT", CustomizationSubCategoryExt::bulkSyncPath(sub));
    }

    // The wait ends at count or more saves, so a test that allows no further save has to check the
    // exact number itself.
    bool waitForSaves(S sub, qsizetype count)
    {
        return waitUntil([&] { return saves(sub).size() >= count; });
    }
};

TEST_F(SubCategoryControllerTest, LoadingMarksTheProtectedEntriesAndSortsByOrder)
{
    // The orders 2, 0, 1 differ from the order of arrival, so the sort shows. The first two labels
    // differ in case and in a trailing blank, to tell which difference still counts as the
    // protected word.
    load(S::leadStage, QJsonArray{optionJson(1, u"QuaLified"_s, 2), optionJson(2, u"qualified "_s, 0),
                                  optionJson(3, u"New"_s, 1)});
    EXPECT_EQ(labelsOf(controller().allItems.values()), (QStringList{u"qualified "_s, u"New"_s, u"QuaLified"_s}));
    // Without a search text the visible list equals the whole list.
    EXPECT_EQ(controller().visibleItems.values(), controller().allItems.values());
    EXPECT_FALSE(controller().allItems.at(0).isRestricted) << "a trailing blank is another word";
    EXPECT_TRUE(controller().allItems.at(2).isRestricted);
    EXPECT_TRUE(controller().isLoaded());

    // The same word is loaded into two call remark lists, and the protection has to follow the
    // list as well as the label. The check ignores case here too.
    load(S::callRemark, QJsonArray{optionJson(1, u"INTERESTED"_s, 0)}, C::contacts);
    EXPECT_TRUE(controller().allItems.at(0).isRestricted);
    load(S::leadCallRemark, QJsonArray{optionJson(1, u"Interested"_s, 0)});
    EXPECT_FALSE(controller().allItems.at(0).isRestricted) << "only the contacts' call remarks";
}

TEST_F(SubCategoryControllerTest, NewEntriesTakeTheNextIdTheLastPlaceAndASlugOfTheirLabel)
{
    // An empty list has no highest id and no last place to count from, so the first entry starts
    // at id 1 and order 0.
    load(S::taskType, QJsonArray());
    controller().addItem(u"#AB1717"_s, u"Two  Words"_s);
    const DropdownOptionModel first = controller().allItems.at(0);
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.order, 0);
    // The label is lower-cased and each blank becomes a dash without joining neighbours: two
    // blanks give two dashes.
    EXPECT_EQ(first.value, u"two--words"_s);
    EXPECT_EQ(first.colorHex, u"#AB1717"_s);
    EXPECT_FALSE(first.business.has_value());

    // The next id follows the highest one, 7 + 1 = 8, while the count of two entries would give 3.
    // The next order follows the last place: orders 0 and 1 are taken, so it is 2.
    load(S::taskType, QJsonArray{optionJson(7, u"B"_s, 1), optionJson(3, u"A"_s, 0)});
    controller().addItem(u"#43A047"_s, u"Follow up"_s);
    EXPECT_EQ(controller().allItems.at(2).id, 8);
    EXPECT_EQ(controller().allItems.at(2).order, 2);
    EXPECT_EQ(controller().allItems.at(2).value, u"follow-up"_s);
}

// The second argument of reorder() is a slot counted before the entry is taken out, so a move down
// ends one position above that number, while a move up ends at the number itself.
TEST_F(SubCategoryControllerTest, ReorderMovesWithinTheWholeListAlsoDuringASearch)
{
    load(S::dealStage, optionList({u"Alpha"_s, u"Beta"_s, u"Gamma"_s, u"Delta"_s}));
    controller().reorder(1, 3); // the slot before "Delta": "Beta" goes to position 2
    EXPECT_EQ(labelsOf(controller().allItems.values()), (QStringList{u"Alpha"_s, u"Gamma"_s, u"Beta"_s, u"Delta"_s}));
    // Each move renumbers the orders from 0 without gaps, so order and position agree for every
    // entry, including those that did not move.
    for (qsizetype i = 0; i < controller().allItems.size(); ++i)
        EXPECT_EQ(controller().allItems.at(i).order, i);

    // Narrowed to the entries with "ta" in any case.
    controller().searchController.set(u"TA"_s);
    controller().onSearchChanged(u"TA"_s);
    EXPECT_EQ(labelsOf(controller().visibleItems.values()), (QStringList{u"Beta"_s, u"Delta"_s}));
    // During a search the indices count in the visible list: 1 is "Delta" and 0 is the slot before
    // "Beta". In the whole list these stand at 3 and 2, and "Delta" has to land before "Beta"
    // there as well, with "Alpha" and "Gamma" left where they are.
    controller().reorder(1, 0);
    EXPECT_EQ(labelsOf(controller().visibleItems.values()), (QStringList{u"Delta"_s, u"Beta"_s}));
    EXPECT_EQ(labelsOf(controller().allItems.values()), (QStringList{u"Alpha"_s, u"Gamma"_s, u"Delta"_s, u"Beta"_s}))
        << "the hidden entries keep their places and stay in the list";

    ASSERT_TRUE(waitForSaves(S::dealStage, 1));
    // The last save is read, so an earlier one that held just the first move would not disturb the
    // check. The body has to be the whole list although a search narrows the view, since a save
    // replaces what is stored.
    EXPECT_EQ(labelsOf(saves(S::dealStage).last().json),
              (QStringList{u"Alpha"_s, u"Gamma"_s, u"Delta"_s, u"Beta"_s}));
    EXPECT_EQ(ordersOf(saves(S::dealStage).last().json), (QList<int>{0, 1, 2, 3}));
}

TEST_F(SubCategoryControllerTest, AMasterAdminsReorderIsSaved)
{
    setRole(UserRole::masterAdmin);
    load(S::dealStage, optionList({u"A"_s, u"B"_s}));
    // Slot 2 is the end of a list of two, one past the last index, so "A" moves behind "B".
    controller().reorder(0, 2);
    ASSERT_TRUE(waitForSaves(S::dealStage, 1));
    EXPECT_EQ(labelsOf(saves(S::dealStage).last().json), (QStringList{u"B"_s, u"A"_s}));
}

TEST_F(SubCategoryControllerTest, ChangesThatChangeNothingStartNoSave)
{
    QJsonArray list = optionList({u"A"_s, u"B"_s});
    // toObject() returns a copy, so the changed object has to be put back into the array for the
    // flag to count.
    QJsonObject b = list[1].toObject();
    b.insert(u"is_default"_s, true);
    list[1] = b;
    load(S::dealType, list);

    // Each of these three calls asks for what is already there: entry 2 is the default, entry 1
    // keeps its colour and label, and slot 2 lies directly behind index 1. A save started here
    // would send an unchanged list.
    controller().setDefaultItem(2);
    controller().editItem(u"#123456"_s, 1, u"A"_s);
    controller().reorder(1, 2); // its own slot
    EXPECT_FALSE(controller().hasPendingSync());

    // Marking entry 1 has to clear the mark on entry 2 in the same step, so that one default is
    // left.
    controller().setDefaultItem(1);
    EXPECT_TRUE(controller().allItems.at(0).isDefault);
    EXPECT_FALSE(controller().allItems.at(1).isDefault);
    EXPECT_TRUE(controller().hasPendingSync());
}

TEST_F(SubCategoryControllerTest, QuickChangesEndInOneSaveOfTheFinalListAfterTheLastOne)
{
    TestClock clock;
    load(S::priority, optionList({u"Low"_s, u"High"_s}));
    // Each addition starts the half second anew. The steps of 100 ms are shorter than that, so no
    // save falls due between the additions.
    for (int i = 0; i < 5; ++i) {
        controller().addItem(u"#1E88E5"_s, u"Extra %1"_s.arg(i));
        clock.step(100);
    }
    // The loop ended 100 ms after the last addition. 399 more make 499, one short of the delay,
    // and the next single step reaches 500.
    clock.step(399);
    EXPECT_TRUE(saves(S::priority).isEmpty()) << "half a second after the last change, not before";
    clock.step(1);
    ASSERT_TRUE(waitForSaves(S::priority, 1));
    // waitForSaves() accepts more than one save, so another second passes before the exact count
    // is taken.
    clock.step(1000);
    ASSERT_EQ(saves(S::priority).size(), 1);
    // Two loaded and five added entries make seven, all in one body.
    EXPECT_EQ(saves(S::priority).first().json.toArray().size(), 7);
}

TEST_F(SubCategoryControllerTest, NothingIsSavedAfterAFailedLoad)
{
    // load() is not used here, as it would script a good answer for the GET.
    backend.answer("GET", u"/deals/deal_stage/"_s, loopback::Answer::detail(500, u"down"_s));
    runTask(controller().loadData(S::dealStage, C::deals));
    EXPECT_FALSE(controller().isLoaded());
    EXPECT_EQ(controller().loadFailure(), std::optional<QString>(u"down"_s));
    EXPECT_TRUE(controller().allItems.isEmpty());

    // The entry is added to a list that was not loaded. The sync has to report failure without
    // sending a request, since a body made of this one entry would replace everything stored.
    controller().addItem(u"#AB1717"_s, u"Won"_s);
    EXPECT_FALSE(runTask(controller().syncImmediate()));
    EXPECT_EQ(saves(S::dealStage).size(), 0) << "an empty list would replace the stored one";
    EXPECT_TRUE(toasts().contains(u"Error: "_s + SubCategoryController::kSaveFailed));
}

TEST_F(SubCategoryControllerTest, APendingSaveGoesToItsOwnListBeforeAnotherLoads)
{
    TestClock clock;
    load(S::dealType, optionList({u"New"_s}));
    // The addition leaves a delayed save waiting. The load of the other list has to send it first,
    // while the entries in memory are still the deal types.
    controller().addItem(u"#AB1717"_s, u"Renewal"_s);
    load(S::dealPipeline, optionList({u"Main"_s}));
    ASSERT_TRUE(waitForSaves(S::dealType, 1)) << "sent when the other list loads, not after the delay";
    EXPECT_EQ(labelsOf(saves(S::dealType).first().json), (QStringList{u"New"_s, u"Renewal"_s}));
    // The moment of the original delay passes here. If the old timer were still running it would
    // now save the pipelines, which nobody changed.
    clock.step(1000);
    EXPECT_EQ(saves(S::dealPipeline).size(), 0);
    EXPECT_EQ(labelsOf(controller().allItems.values()), QStringList{u"Main"_s});
}

TEST_F(SubCategoryControllerTest, SavesRunOneAfterAnother)
{
    TestClock clock; // the backend answers when the test moves time on
    load(S::status, optionList({u"Open"_s}));
    // The slow answer is set after load(), which scripts a PUT that answers without this delay.
    backend.answer("PUT", u"/tasks/status/bulk-sync/"_s,
                   loopback::Answer::json(QJsonArray()).withDelay(std::chrono::milliseconds(300)));
    controller().addItem(u"#AB1717"_s, u"Done"_s);
    // The task is kept and not awaited, so the test can add another entry while the first save is
    // still unanswered.
    auto first = controller().syncImmediate();
    controller().addItem(u"#AB1717"_s, u"Blocked"_s);
    auto second = controller().syncImmediate();
    ASSERT_TRUE(waitForSaves(S::status, 1));
    // The answer takes 300 ms. After 150 the first save is still open and the second must not have
    // been sent; the next 150 complete the first and let the second go.
    clock.step(150);
    EXPECT_EQ(saves(S::status).size(), 1) << "the second waits for the first answer";
    clock.step(150);
    EXPECT_TRUE(runTask(std::move(first)));
    ASSERT_TRUE(waitForSaves(S::status, 2));
    clock.step(300);
    EXPECT_TRUE(runTask(std::move(second)));
    ASSERT_EQ(saves(S::status).size(), 2);
    // The second save carries both additions, so it does not undo what the first one stored.
    EXPECT_EQ(labelsOf(saves(S::status).at(1).json), (QStringList{u"Open"_s, u"Done"_s, u"Blocked"_s}));
}

TEST_F(SubCategoryControllerTest, ADeleteIsToldOnlyOnceItsSaveSucceeded)
{
    load(S::dealType, optionList({u"A"_s, u"B"_s, u"C"_s}));
    // The entry leaves the list at once and the two that remain are numbered 0 and 1 in the body
    // to be sent, but the message waits for the save's answer.
    controller().deleteItem(1);
    EXPECT_EQ(ordersOf(CustomizationService::syncBody(controller().allItems.values()).body().toJsonArray()),
              (QList<int>{0, 1}));
    EXPECT_TRUE(toasts().isEmpty());
    // Nothing calls syncImmediate() here, so it is the delayed save that has to bring the message.
    ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{u"Success: Deleted successfully"_s});

    // The next save is refused. The error must be the last message and the count of success
    // messages has to stay at one, from the first deletion.
    backend.answer("PUT", u"/deals/type/bulk-sync/"_s, loopback::Answer::detail(400, u"no"_s));
    controller().deleteItem(2);
    EXPECT_FALSE(runTask(controller().syncImmediate()));
    EXPECT_EQ(toasts().last(), u"Error: "_s + SubCategoryController::kSaveFailed);
    EXPECT_EQ(toasts().count(u"Success: Deleted successfully"_s), 1);
}

TEST_F(SubCategoryControllerTest, ASuccessfulSaveStartsTheReloadOfThatListOnly)
{
    // Callbacks are set for two lists and none for the deal priority, so the middle part shows
    // that a save of a list without one calls no other list's.
    QList<S> reloaded;
    for (S sub : {S::leadStage, S::dealStage})
        OptionListRefetch::setRefetch(sub, [&reloaded, sub] { reloaded.append(sub); });

    load(S::leadStage, optionList({u"New"_s}));
    // No edit comes before this sync, and it still has to save the list and start the reload.
    EXPECT_TRUE(runTask(controller().syncImmediate()));
    EXPECT_EQ(reloaded, QList<S>{S::leadStage});

    load(S::dealPriority, optionList({u"High"_s}));
    EXPECT_TRUE(runTask(controller().syncImmediate()));
    EXPECT_EQ(reloaded, QList<S>{S::leadStage});

    load(S::dealStage, optionList({u"Won"_s}));
    // Set after load(), whose own PUT answer would let the save succeed.
    backend.answer("PUT", u"/deals/deal_stage/bulk-sync/"_s, loopback::Answer::detail(500, u"down"_s));
    EXPECT_FALSE(runTask(controller().syncImmediate()));
    EXPECT_EQ(reloaded, QList<S>{S::leadStage}) << "no reload after a refused save";
}

TEST_F(SubCategoryControllerTest, SearchHiddenToggleAndActionRows)
{
    load(S::bulkImportMappings, optionList({u"First Name"_s, u"Last Name"_s, u"Email"_s}), C::contacts);
    // The search ignores case, and an empty text brings back all three entries.
    controller().onSearchChanged(u"NAME"_s);
    EXPECT_EQ(labelsOf(controller().visibleItems.values()), (QStringList{u"First Name"_s, u"Last Name"_s}));
    controller().onSearchChanged(QString());
    EXPECT_EQ(controller().visibleItems.size(), 3);

    // Hiding an entry sets a flag and is no filter: entry 3 stays in both lists, marked.
    controller().toggleHidden(3);
    EXPECT_TRUE(controller().allItems.at(2).isHidden);
    EXPECT_TRUE(controller().visibleItems.at(2).isHidden);

    // One row at a time shows its actions: opening row 2 closes row 1, and a second toggle of row
    // 2 closes it as well.
    controller().toggleActions(1);
    controller().toggleActions(2);
    EXPECT_FALSE(controller().visibleItems.at(0).showActions);
    EXPECT_TRUE(controller().visibleItems.at(1).showActions);
    controller().toggleActions(2);
    EXPECT_FALSE(controller().visibleItems.at(1).showActions);
    ASSERT_TRUE(waitForSaves(S::bulkImportMappings, 1));
    EXPECT_TRUE(saves(S::bulkImportMappings).last().json.toArray().at(2).toObject().value(u"is_hidden"_s).toBool());
    // Which row shows its actions is state of the page and not part of the saved entry, unlike the
    // hidden flag checked above.
    EXPECT_FALSE(saves(S::bulkImportMappings).last().json.toArray().at(1).toObject().contains(u"showActions"_s));
}

TEST_F(SubCategoryControllerTest, OnlyMasterAdminsAndAdminsMayChangeOptionLists)
{
    const QList<std::pair<UserRole, bool>> rows = {
        {UserRole::masterAdmin, true}, {UserRole::admin, true}, {UserRole::subAdmin, false}, {UserRole::partner, false}};
    // The role changes between the checks on the same session, so the answer must come from the
    // current role and not from one remembered earlier.
    for (const auto &[role, may] : rows) {
        setRole(role);
        EXPECT_EQ(SubCategoryController::mayChangeOptionLists(), may) << userRoleLabel(role).toStdString();
    }
}

#include "tests/support/stored_fixture.h"

// Entries as stored, with a null colour, custom field and order, a number
// for business and keys the app does not read; one change made as the user
// would: the sync sends every entry as stored but for what that change set.
TEST_F(SubCategoryControllerTest, ASyncSendsTheStoredEntriesButTheUsersChange)
{
    // The value is the lower-cased label, so a rename that also rewrote the value would be seen.
    // The nulls are there because a model could easily turn them into defaults on the way back,
    // such as 0 for the order or empty text for the custom field.
    const auto entry = [](int id, const QString &label) {
        return stored_fixture::record({{u"id"_s, id},
                                       {u"value"_s, label.toLower()},
                                       {u"label"_s, label},
                                       {u"color"_s, QJsonValue::Null},
                                       {u"order"_s, QJsonValue::Null},
                                       {u"custom_field"_s, QJsonValue::Null},
                                       {u"business"_s, 12},
                                       {u"is_default"_s, false}});
    };
    const QJsonArray stored{entry(1, u"Alpha"_s), entry(2, u"Beta"_s)};
    struct Row
    {
        const char *change;
        std::function<void()> make;
        // The keys each stored entry sends changed, by entry.
        QList<QJsonObject> touched;
    };
    // Each row lists what may differ for each stored entry, and an empty object means nothing may.
    // Marking entry 2 touches that entry alone, as neither was the default before. Moving it to
    // the top gives both entries an order in place of null, while the other three changes must
    // leave the null orders alone.
    const Row rows[] = {
        {"renamed", [&] { controller().editItem(2, {.label = u"Beta 2"_s}); },
         {{}, {{u"label"_s, u"Beta 2"_s}}}},
        {"colour picked", [&] { controller().editItem(1, {.colorHex = u"#43A047"_s}); }, {{{u"color"_s, u"#43A047"_s}}, {}}},
        {"made default", [&] { controller().setDefaultItem(2); }, {{}, {{u"is_default"_s, true}}}},
        {"moved to the top", [&] { controller().reorder(1, 0); }, {{{u"order"_s, 1}}, {{u"order"_s, 0}}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.change);
        load(S::dealType, stored);
        // The rows share one backend whose requests add up over the loop, so the count is compared
        // with the one before the change.
        const qsizetype before = saves(S::dealType).size();
        row.make();
        ASSERT_TRUE(runTask(controller().syncImmediate()));
        ASSERT_EQ(saves(S::dealType).size(), before + 1);
        const QJsonArray sent = saves(S::dealType).last().json.toArray();
        ASSERT_EQ(sent.size(), 2);
        for (qsizetype i = 0; i < sent.size(); ++i) {
            // The entry sent at place i: found by its id among the stored ones.
            const int id = sent.at(i).toObject().value(u"id"_s).toInt();
            // After the move entry 2 is sent first, so place i in the body does not name the
            // stored entry. The ids are 1 and 2, hence the index is 0 or 1.
            const qsizetype at = id == 1 ? 0 : 1;
            // sentStoredExcept() compares a request with one stored record, so each entry of the
            // list is wrapped in a request of its own.
            loopback::RecordedRequest one;
            one.method = "PUT";
            one.json = sent.at(i);
            EXPECT_TRUE(stored_fixture::sentStoredExcept(one, stored.at(at).toObject(), row.touched.at(at))) << "entry " << id;
        }
    }
}
