// MasterContactsController and MyContactsController against the loopback
// backend: addresses, paging, roll-back, debounce and the bulk delete.

#include "tests/app/contacts/contacts_fixture.h"

#include "app/contacts/contact_lists_controllers.h"
#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

class MasterContactsTest : public ContactsTest {};

TEST_F(MasterContactsTest, PagesRollBackAndKeepTheFirstCount)
{
    // The answer must be in place before findOrPut, since creating the controller already requests
    // page 1.
    backend.answer("GET", u"/mastercontacts/"_s, Answer::json(contactsPage(1, 20, 70)));
    auto &master = MasterContactsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !backend.requests().isEmpty() && !master.isLoading(); }));
    EXPECT_EQ(master.contacts.size(), 20);
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page=1&page_size=20"_s);

    // This page reports 99, but the total stays 70: the count is taken from the first page and
    // later pages do not change it.
    backend.answer("GET", u"/mastercontacts/"_s, Answer::json(contactsPage(21, 20, 99)));
    runTask(master.fetchMasterContacts(true));
    EXPECT_EQ(master.totalCount(), 70);
    EXPECT_EQ(master.currentPage(), 2);

    backend.answer("GET", u"/mastercontacts/"_s, Answer::json(QJsonObject{}, 500));
    // The failed request was for page 3. The page number goes back to 2 and the 40 loaded rows
    // stay, so the next call asks for page 3 again.
    runTask(master.fetchMasterContacts(true));
    EXPECT_EQ(master.currentPage(), 2);
    EXPECT_EQ(master.errorMessage(), u"Server error"_s);
    EXPECT_EQ(master.contacts.size(), 40);

    // Five rows are fewer than a full page and end the paging, even though 45 loaded rows are
    // below the total of 70.
    backend.answer("GET", u"/mastercontacts/"_s, Answer::json(contactsPage(41, 5, 70)));
    runTask(master.fetchMasterContacts(true));
    EXPECT_FALSE(master.hasMore());
    EXPECT_TRUE(master.noMoreData());
    backend.clearRequests();
    // Once the end is known, asking for more sends no request at all.
    runTask(master.fetchMasterContacts(true));
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(MasterContactsTest, SearchIsDebouncedEncodedAndFiltered)
{
    TestClock clock;
    backend.answer("GET", u"/mastercontacts/"_s, Answer::json(contactsPage(1, 2, 2)));
    auto &master = MasterContactsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !backend.requests().isEmpty() && !master.isLoading(); }));
    backend.clearRequests();
    // Setting a filter sends nothing by itself; the value goes out with the request that the
    // search triggers.
    master.filterController.titleController.set(u"vp & cto"_s);
    // The five texts arrive with no time between them, so each restarts the wait and only "ann&"
    // is sent, 500 ms after the last.
    for (const QString &text : {u"a"_s, u"an"_s, u"ann"_s, u"ann "_s, u"ann&"_s})
        master.onSearchChanged(text);
    EXPECT_TRUE(backend.requests().isEmpty());
    clock.step(499);
    EXPECT_TRUE(backend.requests().isEmpty());
    clock.step(1);
    ASSERT_TRUE(waitUntil([&] { return !backend.requests().isEmpty() && !master.isLoading(); }));
    ASSERT_EQ(backend.requests().size(), 1);
    // An "&" inside a value must become %26, or the rest of the value would be read as another
    // parameter.
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page=1&page_size=20&search=ann%26&title=vp%20%26%20cto"_s);
}

class MyContactsTest : public ContactsTest {};

TEST_F(MyContactsTest, AddressEndsWithTheFilterQuery)
{
    backend.answer("GET", u"/contacts/"_s, Answer::json(contactsPage(1, 20, 30)));
    auto &mine = MyContactsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !backend.requests().isEmpty() && !mine.isLoading(); }));
    mine.filterController.emailController.set(u"a@b"_s);
    mine.onSearchChanged(u"ann lee"_s);
    // The new search text has started the debounce timer. Stopping it leaves the explicit fetch as
    // the only source of a request, and that fetch already uses the new text.
    mine.searchDebounceTimer().stop();
    runTask(mine.fetchMyContacts());
    EXPECT_EQ(backend.lastRequest().rawQuery,
              u"page=1&page_size=20&search=ann%20lee&ordering=-createdAt&all=false&is_master=true&email=a%40b"_s);
    // 20 of the 30 rows are loaded.
    EXPECT_TRUE(mine.hasMore());

    backend.answer("GET", u"/contacts/"_s, Answer::json(QJsonObject{}, 502));
    runTask(mine.fetchMyContacts(true));
    EXPECT_EQ(mine.currentPage(), 1);
    EXPECT_EQ(mine.errorMessage(), u"Error loading my contacts: Exception: Failed to load my contacts: 502"_s);
}

TEST_F(MyContactsTest, BulkDelete)
{
    backend.answer("GET", u"/contacts/"_s, Answer::json(contactsPage(1, 5, 30)));
    auto &mine = MyContactsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !backend.requests().isEmpty() && !mine.isLoading(); }));
    // Id 99 is not among the five loaded rows, but it can be selected all the same.
    for (qint64 id : {2, 4, 99})
        mine.toggleContactSelection(id);

    backend.answer("DELETE", u"/contacts/bulk_delete/"_s, Answer::detail(400, u"no"_s));
    // The whole selection goes out in one request, so a refusal leaves rows, total and selection
    // as they were and a retry needs no new selection.
    EXPECT_FALSE(runTask(mine.deleteSelectedContacts()));
    EXPECT_EQ(mine.errorMessage(), u"Failed to delete contacts"_s);
    EXPECT_EQ(mine.contacts.size(), 5);
    EXPECT_EQ(mine.totalCount(), 30);
    EXPECT_EQ(mine.selectedIds.size(), 3);

    backend.answer("DELETE", u"/contacts/bulk_delete/"_s, Answer::noContent());
    EXPECT_TRUE(runTask(mine.deleteSelectedContacts()));
    // The body is compared as exact text, so the ids must go out in this order and without spaces.
    EXPECT_EQ(backend.lastRequest().body, R"({"id__in":[2,4,99]})");
    EXPECT_EQ(mine.contacts.size(), 3);
    // The total falls by all three selected ids, 30 to 27, while only the two loaded rows among
    // them leave the list, 5 to 3.
    EXPECT_EQ(mine.totalCount(), 27);
    EXPECT_TRUE(mine.selectedIds.isEmpty());
}

} // namespace
