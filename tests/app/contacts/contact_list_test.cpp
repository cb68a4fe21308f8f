// Saved contact lists: the tolerant integer, the list readers, and the two
// controllers against the loopback backend.

#include "tests/app/contacts/contacts_fixture.h"

#include "app/contacts/contact_list_controller.h"
#include "tests/support/test_clock.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Each row carries only an id and a name such as "List 7"; the rest of a list read from it is left
// to the reader's defaults.
QJsonObject listRow(qint64 id)
{
    return {{u"id"_s, id}, {u"list_name"_s, u"List %1"_s.arg(id)}};
}

// The count is independent of the number of rows, so a page can claim more rows on the server than
// it holds: listsPage(21, 19, 45) gives ids 21 to 39 with a count of 45.
QJsonObject listsPage(qint64 first, int size, int count)
{
    QJsonArray results;
    for (int i = 0; i < size; ++i)
        results.append(listRow(first + i));
    return {{u"count"_s, count}, {u"results"_s, results}};
}

// QJsonDocument accepts only an object or an array at the top level, so the value is wrapped in
// brackets and taken out again: "7" is parsed as [7]. Text that is not valid JSON gives an empty
// array, whose element 0 reads as undefined.
QJsonValue jsonValue(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().at(0);
}

TEST(ContactListToInt, Table)
{
    // Zero stands for everything that is not a whole number, so a caller cannot tell it from a
    // real 0. Text is trimmed and may carry a sign or a 0x prefix (0x1F is 31), but trailing
    // letters or a fraction in text give 0. The 25-digit number does not fit in a qint64 and also
    // gives 0, not a clamped value.
    const struct {
        const char *json;
        qint64 expected;
    } cases[] = {
        {"7", 7}, {R"("42")", 42}, {R"(" 42 ")", 42}, {R"("+5")", 5}, {R"("-3")", -3}, {R"("0x1F")", 31},
        {R"("12abc")", 0}, {R"("3.5")", 0}, {"5.5", 0}, {"true", 0}, {"null", 0}, {R"("")", 0},
        // A whole number written with a fraction is that number, not 0.
        {"5.0", 5},
        {R"("1234567890123456789012345")", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(contact_lists::toInt(jsonValue(c.json)), c.expected) << c.json;
}

TEST(ContactListModels, Readers)
{
    // The cases below separate two outcomes: a missing or null scalar falls back to another key or
    // a default, while a container of the wrong type throws std::invalid_argument.
    const auto parse = [](const char *text) { return QJsonDocument::fromJson(text).object(); };
    EXPECT_EQ(ContactList::fromJson(parse(R"({"name":"N"})")).listName, u"N"_s);
    EXPECT_EQ(ContactList::fromJson(parse(R"({})")).listName, u""_s);
    // A null record_count counts as missing, so the reader goes on to recordCount and turns its
    // text "12" into 12.
    EXPECT_EQ(ContactList::fromJson(parse(R"({"record_count":null,"recordCount":"12"})")).recordCount, 12);
    // An empty created_by_name does not block the fallback; the name then comes from full_name in
    // the created_by object.
    EXPECT_EQ(ContactList::fromJson(parse(R"({"created_by_name":"","created_by":{"full_name":"F"}})")).createdBy,
              u"F"_s);
    // A created_by that is not an object leaves the creator unset and does not throw, unlike the
    // wrong types below.
    EXPECT_FALSE(ContactList::fromJson(parse(R"({"created_by":5})")).createdBy);
    const auto page = ContactListResponse::fromJson(parse(R"({"count":4})"));
    EXPECT_EQ(page.count, 4);
    EXPECT_TRUE(page.results.isEmpty());
    // One element that is not an object fails the whole page; it is not skipped.
    EXPECT_THROW(ContactListResponse::fromJson(parse(R"({"results":[1]})")), std::invalid_argument);
    EXPECT_THROW(ContactListResponse::fromJson(parse(R"({"results":{}})")), std::invalid_argument);

    const auto detail = ContactListDetail::fromJson(parse(R"({"list_name":null,"list_records":null})"));
    EXPECT_EQ(detail.listName, u""_s);
    EXPECT_TRUE(detail.listRecords.isEmpty());
    EXPECT_THROW(ContactListDetail::fromJson(parse(R"({"source_model_display":3})")), std::invalid_argument);
    EXPECT_THROW(ContactListDetail::fromJson(parse(R"({"list_records":[{"record_data":"x"}]})")),
                 std::invalid_argument);
}

class ContactListControllerTest : public ContactsTest
{
protected:
    // The first call creates the controller and so sends its first request. A test therefore sets
    // the answer for /lists/ before it calls this.
    ContactListController &controller() { return ContactListController::findOrPut(); }
};

TEST_F(ContactListControllerTest, AsksForContactListsOnlyWithEncodedSearch)
{
    backend.answer("GET", u"/lists/"_s, Answer::json(listsPage(1, 3, 3)));
    // The temporary service lives to the end of the full expression, so it is still there while
    // runTask drives the task.
    runTask(ContactListService().fetchContactLists(2, u"sales & ops"_s));
    // The raw query is compared because a parsed one would hide the encoding. An unencoded "&"
    // would end the search at "sales " and start another parameter.
    EXPECT_EQ(backend.lastRequest().rawQuery,
              u"page=2&page_size=20&search=sales%20%26%20ops&ordering=-created_on&source_model=lead.Contact"_s);
    // With no search text the parameter is left out altogether, not sent empty.
    runTask(ContactListService().fetchContactLists(1, {}));
    EXPECT_FALSE(backend.lastRequest().rawQuery.contains(u"search"_s));
}

TEST_F(ContactListControllerTest, PagesOfTwentyAndRollBackAfterAFailure)
{
    backend.answer("GET", u"/lists/"_s, Answer::json(listsPage(1, 20, 45)));
    auto &lists = controller(); // its start loads the first page
    // Both conditions are needed: the request check keeps the wait from ending before the first
    // load has begun, and the loading check keeps it from ending halfway.
    ASSERT_TRUE(waitUntil([&] { return !backend.requests().isEmpty() && !lists.isLoading(); }));
    // A fetch without the argument starts over and replaces the rows, so the size stays 20 and
    // does not become 40.
    runTask(lists.fetchContactLists());
    EXPECT_EQ(lists.contactLists.size(), 20);
    EXPECT_TRUE(lists.hasMore());
    EXPECT_EQ(lists.totalCount(), 45);

    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{}, 500));
    // Passing true asks for the next page. When that fails the page number must return to 1, or
    // the next attempt would ask for page 3 and page 2 would never be loaded.
    runTask(lists.fetchContactLists(true));
    EXPECT_EQ(lists.currentPage(), 1);
    EXPECT_EQ(lists.errorMessage(), u"Error loading contact lists: Exception: Failed to load contact lists: 500"_s);
    EXPECT_EQ(lists.contactLists.size(), 20);
    EXPECT_FALSE(lists.isLoadingMore());

    // This page is one row short of twenty. That alone ends the paging: 20 + 19 is 39, still below
    // the count of 45, yet hasMore turns false.
    backend.answer("GET", u"/lists/"_s, Answer::json(listsPage(21, 19, 45)));
    runTask(lists.fetchContactLists(true));
    EXPECT_EQ(lists.currentPage(), 2);
    EXPECT_EQ(backend.lastRequest().query.queryItemValue(u"page"_s), u"2"_s);
    EXPECT_EQ(lists.contactLists.size(), 39);
    EXPECT_FALSE(lists.hasMore());
    // A successful load clears the message left by the failed one.
    EXPECT_EQ(lists.errorMessage(), u""_s);
}

TEST_F(ContactListControllerTest, SearchReloadsAfterFiveHundredQuietMilliseconds)
{
    backend.answer("GET", u"/lists/"_s, Answer::json(listsPage(1, 2, 2)));
    TestClock clock;
    auto &lists = controller();
    ASSERT_TRUE(waitUntil([&] { return !backend.requests().isEmpty() && !lists.isLoading(); }));
    // The first load is dropped from the record, so that the checks below see only requests caused
    // by the search.
    backend.clearRequests();
    lists.onSearchChanged(u"a"_s);
    // The second text arrives at 300 ms and restarts the wait, which moves the request from 500 to
    // 800 ms. The next step reaches 799 ms, still silent, and one more millisecond sends a single
    // request with the last text.
    clock.step(300);
    lists.onSearchChanged(u"ab"_s);
    clock.step(499);
    EXPECT_TRUE(backend.requests().isEmpty());
    clock.step(1);
    ASSERT_TRUE(waitUntil([&] { return !backend.requests().isEmpty() && !lists.isLoading(); }));
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.lastRequest().query.queryItemValue(u"search"_s), u"ab"_s);
}

TEST_F(ContactListControllerTest, DeletingTheSelection)
{
    backend.answer("GET", u"/lists/"_s, Answer::json(listsPage(1, 3, 3)));
    auto &lists = controller();
    ASSERT_TRUE(waitUntil([&] { return !backend.requests().isEmpty() && !lists.isLoading(); }));
    int refreshed = 0;
    // The hooks are shared through current(), and this one refers to a local variable. They must
    // be reset before the test returns, or a later call would reach a counter that no longer
    // exists.
    ContactListHooks::current().refreshContacts = [&refreshed] { ++refreshed; };
    // The three answers differ on purpose: an empty success and a success with a JSON body both
    // count as deleted, while "not found" counts as a failure.
    backend.answer("DELETE", u"/lists/1/"_s, Answer::noContent());
    backend.answer("DELETE", u"/lists/2/"_s, Answer::notFound());
    backend.answer("DELETE", u"/lists/3/"_s, Answer::json(QJsonObject{}));
    for (qint64 id : {1, 2, 3})
        lists.toggleListSelection(id);
    EXPECT_EQ(runTask(lists.deleteSelectedLists()).failure(), u"2 deleted, 1 failed"_s);
    // The list whose delete failed still exists: it stays, still selected.
    ASSERT_EQ(lists.contactLists.size(), 1);
    EXPECT_EQ(lists.contactLists.at(0).id, 2);
    // The total falls by the two lists that were really deleted, from 3 to 1, not by the three
    // selected.
    EXPECT_EQ(lists.totalCount(), 1);
    EXPECT_EQ(lists.selectedIds.values(), QList<qint64>{2});
    // The contacts are refreshed once for the whole batch, not once for each deleted list.
    EXPECT_EQ(refreshed, 1);

    backend.answer("GET", u"/lists/"_s, Answer::json(listsPage(1, 2, 2)));
    runTask(lists.fetchContactLists());
    backend.answer("DELETE", u"/lists/*/"_s, Answer::detail(400, u"no"_s));
    // The routes for single ids go away, so that the wildcard route is the one that answers for
    // both lists.
    backend.removeRoute("DELETE", u"/lists/1/"_s);
    backend.removeRoute("DELETE", u"/lists/2/"_s);
    // The first delete left 2 selected. Starting from an empty selection makes both toggles below
    // add their id.
    lists.clearSelection();
    lists.toggleListSelection(1);
    lists.toggleListSelection(2);
    // When no delete succeeds the result is false, and neither the rows nor the selection change.
    EXPECT_FALSE(runTask(lists.deleteSelectedLists()));
    EXPECT_EQ(lists.selectedIds.values(), (QList<qint64>{1, 2}));
    EXPECT_EQ(lists.contactLists.size(), 2);
    ContactListHooks::current() = {};
}

TEST_F(ContactListControllerTest, ListDetailSearchAndCallFieldPatch)
{
    // Every record has "ann" in its notes. A search that looked there would match all three
    // records, so the single match below shows that notes are not searched.
    const auto record = [](qint64 id, const QJsonValue &data) {
        return QJsonObject{{u"id"_s, id}, {u"notes"_s, u"ann in notes"_s}, {u"record_data"_s, data}};
    };
    // Records and contacts have separate ids: record 1 holds contact 11 and record 2 holds contact
    // 12. Record 3 has null data, which is kept as a record without data.
    backend.answer("GET", u"/lists/5/"_s,
                   Answer::json(QJsonObject{
                       {u"id"_s, 5},
                       {u"list_name"_s, u"VIP"_s},
                       {u"list_records"_s,
                        QJsonArray{record(1, QJsonObject{{u"id"_s, 11}, {u"name"_s, u"Ann Lee"_s},
                                                         {u"call_status"_s, u"NEW"_s}, {u"call_remark"_s, u"r"_s}}),
                                   record(2, QJsonObject{{u"id"_s, 12}, {u"email"_s, u"bo@x.io"_s}}),
                                   record(3, QJsonValue())}}}));
    ContactListDetailController detail;
    runTask(detail.fetchContactListDetail(5));
    EXPECT_EQ(detail.records.size(), 3);
    // The text is trimmed and compared without regard to case, so "  ANN " finds "Ann Lee".
    detail.onSearchChanged(u"  ANN "_s);
    ASSERT_EQ(detail.records.size(), 1);
    EXPECT_EQ(detail.records[0].id, 1);
    // Each search runs over all loaded records, not over the previous matches; otherwise record 2
    // could not be found after the search for "ann".
    detail.onSearchChanged(u"BO@"_s);
    EXPECT_EQ(detail.records[0].id, 2);

    QList<std::tuple<qint64, QString, bool>> sent;
    // The lambda is a coroutine, and its captures live in the lambda object, not in the coroutine
    // frame. The hook must therefore stay installed until a call to it has finished.
    ContactListHooks::current().updateContactStatus = [&sent](qint64 id, QString value, bool isStatus) -> QCoro::Task<bool> {
        sent.append({id, value, isStatus});
        co_return true;
    };
    // An empty search shows every record again, which the fixed indexes below rely on.
    detail.onSearchChanged(QString());
    // The arguments are the record id, the contact id, the new value, and true for the status or
    // false for the remark.
    runTask(detail.updateRecordCallField(1, 11, u"BUSY"_s, true));
    EXPECT_EQ(detail.records[0].recordData->callStatus, u"BUSY"_s);
    EXPECT_EQ(detail.records[0].recordData->callRemark, u"r"_s);
    runTask(detail.updateRecordCallField(3, 0, u"x"_s, false)); // no record data: left alone
    EXPECT_FALSE(detail.records[2].recordData);
    // Both changes reached the hook, so the one for record 3 was sent as well, although there was
    // no local data to patch.
    EXPECT_EQ(sent.size(), 2);

    // A refused change shows the stored value again, an empty one too, and
    // leaves the other field as it was.
    ContactListHooks::current().updateContactStatus = [](qint64, QString, bool) -> QCoro::Task<bool> { co_return false; };
    // The expected values are optional so that a field that was never set can be told from one set
    // to empty text.
    struct Refused { qint64 record; bool isStatus; std::optional<QString> status, remark; };
    // The stored status of record 1 is BUSY, not the loaded NEW, because the accepted change above
    // replaced it.
    const QList<Refused> refused{
        {1, true, u"BUSY"_s, u"r"_s},                 // a stored status comes back
        {2, true, std::nullopt, std::nullopt},        // an empty status stays empty
        {2, false, std::nullopt, std::nullopt},       // an empty remark stays empty
    };
    for (const Refused &c : refused) {
        // Adding 10 turns a record id into its contact id, 11 or 12, as in the answer above.
        runTask(detail.updateRecordCallField(c.record, c.record + 10, u"REFUSED"_s, c.isStatus));
        const auto &data = *detail.records[int(c.record - 1)].recordData;
        EXPECT_EQ(data.callStatus, c.status) << c.record << c.isStatus;
        EXPECT_EQ(data.callRemark, c.remark) << c.record << c.isStatus;
    }
    ContactListHooks::current() = {};

    // A failed reload keeps what was loaded, with the error.
    backend.answer("GET", u"/lists/5/"_s, Answer::json(QJsonObject{}, 500));
    runTask(detail.fetchContactListDetail(5));
    EXPECT_EQ(detail.records.size(), 3);
    EXPECT_EQ(detail.errorMessage(), u"Error loading contact list: Exception: Failed to load contact list: 500"_s);
}

} // namespace
