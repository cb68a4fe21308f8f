// The contact pages while their loads overlap: the newest request decides
// what the master contacts page and the small-screen edit form show.

#include "tests/app/contact_screens/screens_fixture.h"

#include "app/contact_screens/add_contact_screen.h"
#include "app/contact_screens/contacts_table.h"
#include "app/contact_screens/master_contacts_screen_desktop.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/lists/table/dt_page_chrome.h"
#include "tests/support/countries.h"
#include "tests/support/test_clock.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

class ContactNewestLoadTest : public ContactScreensTest
{
protected:
    static QList<qint64> ids(const platform::RxList<ContactData> &rows)
    {
        QList<qint64> out;
        for (const ContactData &row : rows)
            out.append(row.id);
        return out;
    }

    // Every answer sent has reached the controllers.
    void waitForEveryAnswer()
    {
        ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
        QTest::qWait(50);
    }
};

TEST_F(ContactNewestLoadTest, MasterContactsShowTheSearchTypedWhilePagesLoad)
{
    startHome();
    access().role.set(UserRole::masterAdmin);
    TestClock clock;
    // Without a search every page is slow; "ann" has three full pages, of
    // which the second is slow; "bob" has two contacts.
    backend.handle("GET", u"/mastercontacts/"_s, [](const loopback::RecordedRequest &request) {
        const QString search = request.queryValue(u"search"_s);
        const int page = qMax(1, request.queryValue(u"page"_s).toInt());
        if (search == u"bob")
            return Answer::json(contactPage(contactRows(700, 2), 2));
        if (search == u"ann")
            return Answer::json(contactPage(contactRows(900 + (page - 1) * 20, 20), 60))
                .withDelay(page == 1 ? 0ms : 5000ms);
        return Answer::json(contactPage(contactRows(1, 20), 75)).withDelay(5000ms);
    });
    auto *page = static_cast<MasterContactsScreenDesktop *>(
        show(ShellPages::create(ContactPageIds::masterContacts, u"Master Contacts"_s)));
    MasterContactsController &master = *page->controller();
    ASSERT_TRUE(waitUntil([&] { return requestsTo(u"/mastercontacts/"_s).size() == 1; }));

    // Typed while the first page loads: the search is loaded, and the older
    // answer, arriving after it, changes nothing.
    QLineEdit *search = page->findChild<DtSearchBar *>()->lineEdit();
    QTest::keyClicks(search, u"ann"_s);
    clock.step(MasterContactsController::kSearchDebounce.count());
    ASSERT_TRUE(waitUntil([&] { return master.contacts.size() == 20 && !master.isLoading(); }));
    EXPECT_EQ(master.contacts.at(0).id, 900);
    clock.step(5000);
    waitForEveryAnswer();
    EXPECT_EQ(master.contacts.size(), 20);
    EXPECT_EQ(master.contacts.at(0).id, 900);
    EXPECT_EQ(master.totalCount(), 60);
    EXPECT_EQ(page->table()->shownRows().first().id, 900);

    // A next page of "ann" on its way when "bob" is typed: its rows are not
    // added to bob's.
    [[maybe_unused]] auto paging = page->goToPage(2);
    ASSERT_TRUE(waitUntil([&] {
        const auto sent = requestsTo(u"/mastercontacts/"_s);
        return sent.last().queryValue(u"page"_s) == u"2";
    }));
    search->clear();
    QTest::keyClicks(search, u"bob"_s);
    clock.step(MasterContactsController::kSearchDebounce.count());
    ASSERT_TRUE(waitUntil([&] { return ids(master.contacts) == QList<qint64>{700, 701} && !master.isLoading(); }));
    clock.step(5000);
    waitForEveryAnswer();
    EXPECT_EQ(ids(master.contacts), (QList<qint64>{700, 701}));
    EXPECT_EQ(master.totalCount(), 2);
    EXPECT_FALSE(master.isLoadingMore());
    EXPECT_EQ(master.currentPage(), 1);
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(page->table()->shownRows().size(), 2);
    shot(u"master_contacts_after_search.png"_s);
}

// A second page click while a page loads is not dropped: the page stays
// busy until the rows of the page clicked last are in, and shows them.
TEST_F(ContactNewestLoadTest, ASecondPageClickWhileAPageLoadsShowsItsOwnRows)
{
    startHome();
    access().role.set(UserRole::masterAdmin);
    TestClock clock;
    backend.handle("GET", u"/mastercontacts/"_s, [](const loopback::RecordedRequest &request) {
        const int page = qMax(1, request.queryValue(u"page"_s).toInt());
        return Answer::json(contactPage(contactRows(1 + (page - 1) * 20, 20), 100))
            .withDelay(page == 1 ? 0ms : 5000ms);
    });
    auto *page = static_cast<MasterContactsScreenDesktop *>(
        show(ShellPages::create(ContactPageIds::masterContacts, u"Master Contacts"_s)));
    MasterContactsController &master = *page->controller();
    ASSERT_TRUE(waitUntil([&] { return master.contacts.size() == 20 && !master.isLoading(); }));
    ASSERT_EQ(page->rowsPerPage(), 20);

    auto second = page->goToPage(2);
    ASSERT_TRUE(waitUntil([&] { return requestsTo(u"/mastercontacts/"_s).size() == 2; }));
    auto third = page->goToPage(3);
    QTest::qWait(20);
    EXPECT_TRUE(page->isPageLoading()) << "the click on page 3 waits for page 2's rows, then loads its own";
    EXPECT_EQ(page->bodyWidget(), page->placeholder());
    clock.step(5000);
    ASSERT_TRUE(waitUntil([&] { return requestsTo(u"/mastercontacts/"_s).size() == 3; }));
    EXPECT_TRUE(page->isPageLoading()) << "page 2's answer does not end page 3's wait";
    clock.step(5000);
    ASSERT_TRUE(waitUntil([&] { return second.isReady() && third.isReady(); }));
    EXPECT_FALSE(page->isPageLoading());
    EXPECT_EQ(page->currentPage(), 3);
    ASSERT_FALSE(page->table()->shownRows().isEmpty());
    EXPECT_EQ(page->table()->shownRows().first().id, 41);
    EXPECT_EQ(page->bodyWidget(), static_cast<QWidget *>(page->table()));
    shot(u"master_contacts_third_page.png"_s);
}

TEST_F(ContactNewestLoadTest, TheSmallScreenEditFormFillsWhileItsContactIsAlreadyLoading)
{
    CountryController &country = putCountriesAsking(backend.baseUrl());
    waitUntil([&] { return !country.dialCode().isEmpty(); });
    TestClock clock;
    const QJsonObject contact{{u"id"_s, 12}, {u"name"_s, u"Cy"_s}, {u"email"_s, u"cy@x.example"_s}};
    backend.answer("GET", u"/contacts/12/"_s, Answer::json(contact).withDelay(5000ms));
    // The profile's load of the contact is on its way as the form opens, and
    // so is the form's own.
    ContactDetailController &detail = ContactDetailController::findOrPut();
    [[maybe_unused]] auto profileLoad = detail.fetchContactDetails(12);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/contacts/12/"_s) == 1; }));
    auto *form = new AddContactScreen({{u"id"_s, 12}});
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/contacts/12/"_s) == 2; }));

    // A later load of it (the profile reloading) supersedes both and brings
    // the contact: the form fills from it.
    backend.answer("GET", u"/contacts/12/"_s, Answer::json(contact));
    [[maybe_unused]] auto reload = detail.fetchContactDetails(12);
    ASSERT_TRUE(waitUntil([&] { return form->controller()->nameController() == u"Cy"; }));
    EXPECT_EQ(form->controller()->editingContactId, std::optional<qint64>(12));
    EXPECT_FALSE(detail.isLoading());

    // What the user types stays when the older loads answer.
    form->controller()->nameController.set(u"Cyrus"_s);
    clock.step(5000);
    waitForEveryAnswer();
    EXPECT_EQ(form->controller()->nameController(), u"Cyrus"_s);
    EXPECT_FALSE(detail.isLoading());
    saveShot(*form, u"contacts"_s, u"edit_contact_small_filled.png"_s, QSize(400, 760));
    delete form;
}

} // namespace
