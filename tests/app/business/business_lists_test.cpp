/*
 * Runs the controllers of the saved lists and of one list's records against the loopback backend.
 * The first part follows paging, refresh and deletion through the loaded rows and the selection;
 * the second steps a test clock to see when typed search text starts to filter records already
 * loaded.
 */
#include "tests/app/business/business_fixture.h"

#include "app/business/business_list_controllers.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

QJsonObject businessListsPage(qint64 first, int size)
{
    QJsonArray results;
    for (int i = 0; i < size; ++i)
        results.append(QJsonObject{{u"id"_s, first + i}, {u"list_name"_s, u"List %1"_s.arg(first + i)}});
    // No total and no next link are given, so whether more pages follow has to come from the
    // number of rows.
    return QJsonObject{{u"results"_s, results}};
}

QJsonObject businessListRecord(qint64 id, const QJsonValue &data)
{
    return QJsonObject{{u"id"_s, id}, {u"object_id"_s, 100 + id}, {u"record_data"_s, data}};
}

class BusinessListsTest : public BusinessTest {};

TEST_F(BusinessListsTest, PagesAndDeletesOneByOne)
{
    backend.answer("GET", u"/lists/"_s, Answer::json(businessListsPage(1, 20)));
    BusinessListController lists;
    runTask(lists.fetchBusinessLists());
    EXPECT_EQ(backend.lastRequest().rawQuery, u"source_model=lead.BusinessRecord&ordering=-created_on&page=1&page_size=20"_s);
    EXPECT_TRUE(lists.hasMore());
    // Passing true appends: 20 rows and 7 more make 27. A page of 7 where 20 were asked for is the
    // last one.
    backend.answer("GET", u"/lists/"_s, Answer::json(businessListsPage(21, 7)));
    runTask(lists.fetchBusinessLists(true));
    EXPECT_EQ(lists.businessLists.size(), 27);
    EXPECT_FALSE(lists.hasMore());
    // Null results read as an empty page, not as a failure.
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonValue()}}));
    runTask(lists.refreshBusinessLists());
    EXPECT_TRUE(lists.businessLists.isEmpty());
    EXPECT_TRUE(lists.errorMessage().isEmpty());

    backend.answer("GET", u"/lists/"_s, Answer::json(businessListsPage(1, 3)));
    runTask(lists.refreshBusinessLists());
    // List 1 fails and list 2 is deleted. The failed one stays selected, so it can be tried again,
    // and 2 of the 3 rows remain.
    backend.answer("DELETE", u"/lists/1/"_s, Answer::detail(500, u"down"_s));
    backend.answer("DELETE", u"/lists/2/"_s, Answer::noContent());
    lists.toggleListSelection(1);
    lists.toggleListSelection(2);
    EXPECT_EQ(runTask(lists.deleteSelectedLists()).failure(), u"1 deleted, 1 failed"_s);
    EXPECT_EQ(lists.selectedIds.values(), QList<qint64>{1});
    EXPECT_EQ(lists.businessLists.size(), 2);
    // With none selected a delete is refused, and nothing is sent.
    lists.selectedIds.clear();
    const qsizetype sent = backend.requests().size();
    EXPECT_EQ(runTask(lists.deleteSelectedLists()).failure(), u"No lists are selected."_s);
    EXPECT_EQ(backend.requests().size(), sent);
}

TEST_F(BusinessListsTest, DetailFiltersLocallyAfterQuiet)
{
    TestClock clock;
    BusinessListDetailController detail;
    // No list has been fetched yet, so a refresh has no id to ask for.
    runTask(detail.refreshBusinessListDetail());
    EXPECT_TRUE(backend.requests().isEmpty());

    // The search for "orbit" finds record 1 by its name and record 2 by its city. Record 4 has
    // null data, which must simply not match.
    const QJsonArray records{
        businessListRecord(1, QJsonObject{{u"business_name"_s, u"Orbit Traders"_s}}),
        businessListRecord(2, QJsonObject{{u"business_name"_s, u"Nimbus"_s}, {u"city"_s, u"Orbitville"_s}}),
        businessListRecord(3, QJsonObject{{u"business_name"_s, u"Cedar"_s}}),
        businessListRecord(4, QJsonValue()),
    };
    backend.answer("GET", u"/lists/9/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 9}, {u"name"_s, u"Key"_s}, {u"list_records"_s, records}}));
    runTask(detail.fetchBusinessListDetail(9));
    EXPECT_EQ(detail.shownRecords.size(), 4);
    EXPECT_EQ(detail.listDetail()->name, u"Key"_s);

    // Case and outer spaces are ignored. The filter waits for 300 ms of quiet: at 299 four records
    // still show, one step later two.
    detail.onSearchChanged(u"  ORBIT "_s);
    clock.step(299);
    EXPECT_EQ(detail.shownRecords.size(), 4);
    clock.step(1);
    ASSERT_EQ(detail.shownRecords.size(), 2);
    EXPECT_EQ(detail.shownRecords[1].id, 2);

    // An answer without records empties the list silently; a 404 sets the message.
    backend.answer("GET", u"/lists/9/"_s, Answer::json(QJsonObject{{u"id"_s, 9}}));
    runTask(detail.refreshBusinessListDetail());
    EXPECT_TRUE(detail.shownRecords.isEmpty());
    EXPECT_TRUE(detail.errorMessage().isEmpty());
    backend.answer("GET", u"/lists/9/"_s, Answer::detail(404, u"gone"_s));
    runTask(detail.refreshBusinessListDetail());
    EXPECT_EQ(detail.errorMessage(), u"Failed to load business list details"_s);
}

} // namespace
