// The desktop contacts page, its tables and filter drawer, the saved-list
// detail page and the master contacts pages, against the loopback backend.

#include <QLineEdit>
#include "app/lists/table/showing_list_count.h"
#include "tests/app/contact_screens/screens_fixture.h"

#include "app/contact_screens/contact_filter_drawers.h"
#include "app/contact_screens/contact_list_detail_screen_desktop.h"
#include "app/contact_screens/contact_list_table.h"
#include "app/contact_screens/contacts_screen_desktop.h"
#include "app/contact_screens/contacts_table.h"
#include "app/contact_screens/master_contacts_screen.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/contact_screens/master_contacts_screen_desktop.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_table_delegate.h"
#include "app/lists/table/dt_table_footer.h"

#include "tests/support/app_look.h"
#include "tests/support/shown_text.h"
#include "tests/support/test_clock.h"
#include "tests/support/keeps_place.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Builds a contact as the server sends it. The assignments argument sets just the length of
// partner_assignments, with partner ids from 0. The call status is CONNECTED unless a test
// overwrites it, which the call status tests build on.
QJsonObject person(qint64 id, const QString &name, const QString &lastName, int assignments = 0)
{
    QJsonArray partners;
    for (int i = 0; i < assignments; ++i)
        partners.append(QJsonObject{{u"partner_id"_s, i}});
    return {{u"id"_s, id}, {u"name"_s, name}, {u"last_name"_s, lastName}, {u"partner_assignments"_s, partners},
            {u"call_status"_s, u"CONNECTED"_s}};
}

// Ids run from 1 in list order, so the first id shown tells which page was loaded: page 3 at 20
// rows starts with id 41.
QList<QJsonObject> people(int count)
{
    QList<QJsonObject> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(person(i, u"Person"_s, QString::number(i)));
    return rows;
}

// The height of what the delegate paints in a 48-high body cell: the rows
// it covers, less the one that the badge's half-pixel placement adds with
// its antialiased edges.
int paintedCellHeight(DtTableModel *model, int row, int column)
{
    const DtColumnInfo info = model->columnInfo(column);
    QImage image(info.width, 48, QImage::Format_ARGB32);
    // A QImage starts with undefined pixels, so it is cleared first; otherwise leftovers would
    // count as painted.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixels are read below, as drawing is
        // complete once the painter is gone.
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, info.width, 48);
        DtTableDelegate([] { return -1; }).paint(&painter, option, model->index(row, column));
    }
    int covered = 0;
    for (int y = 0; y < image.height() - 1; ++y) { // the last line is the row's rule
        // The leftmost pixel stands for the cell's background on that line, so a fill across the
        // full width does not count as covered; content starting further right does.
        const QRgb ground = image.pixel(0, y);
        for (int x = 1; x < image.width(); ++x)
            if (image.pixel(x, y) != ground) {
                // One differing pixel is enough: the break makes a line count once, however wide
                // the badge is.
                ++covered;
                break;
            }
    }
    // A 24-high badge set half a pixel off touches 25 lines, and 25 - 1 gives 24. A cell with
    // nothing painted gives -1, which matches no expected height.
    return covered - 1;
}

// Saved lists with ids from 1 upwards, so the ids on a page show where it begins, as with the
// contacts.
QList<QJsonObject> lists(int count)
{
    QList<QJsonObject> rows;
    for (int i = 1; i <= count; ++i)
        rows.append(savedContactList(i, u"List %1"_s.arg(i), i));
    return rows;
}

} // namespace

class ContactsPageTest : public ContactScreensTest
{
protected:
    // Brings up the page and lets its first saved-list load end. Contacts, savedLists and the role
    // belong before this call, as the first loads read them. The request log is emptied last, so a
    // test counts just the requests it causes itself.
    ContactsScreenDesktop *openPage()
    {
        startHome();
        page = show(new ContactsScreenDesktop);
        // tryFind is used because the controller may not be registered yet when the wait starts; a
        // missing one simply means waiting on.
        waitUntil([] {
            auto *lists = platform::Locator::instance().tryFind<ContactListController>();
            return lists && !lists->isLoading();
        });
        backend.clearRequests();
        return page;
    }

    ContactListController &listCtrl() { return platform::Locator::instance().find<ContactListController>(); }
    HomeController &home() { return platform::Locator::instance().find<HomeController>(); }

    // Null until openPage has run.
    ContactsScreenDesktop *page = nullptr;
};

// Saved lists are gathered page by page from the server in steps of 20, while the table shows one
// page of what has been gathered. Going ahead therefore has to load the server pages in between.
TEST_F(ContactsPageTest, ContactListFillLoopAsksForTheMissingServerPagesAndStopsOnAShortOne)
{
    savedLists = lists(45);
    openPage();
    DtTabStrip *strip = page->tabStrip();
    page->selectTab(ContactsScreenDesktop::ContactLists);
    EXPECT_TRUE(requestsTo(u"/lists/"_s).isEmpty()); // a tab change sends nothing
    // The strip stays and its choice follows the tab shown.
    EXPECT_EQ(page->tabStrip(), strip);
    EXPECT_EQ(strip->currentIndex(), int(ContactsScreenDesktop::ContactLists));
    ASSERT_EQ(listCtrl().contactLists.size(), 20);

    runTask(page->goToPage(3));
    // Lists 1-20 are loaded already. Page 3 begins at list 41, so server page 2 (21-40) and page 3
    // (41-45) are both needed.
    EXPECT_EQ(requestsTo(u"/lists/"_s).size(), 2);
    QList<qint64> shown;
    for (const ContactList &list : page->listTable()->shownLists())
        shown.append(list.id);
    EXPECT_EQ(shown, (QList<qint64>{41, 42, 43, 44, 45}));

    // 30 lists: the second server page is short, so the loop ends there.
    savedLists = lists(30);
    // The refresh picks up the shorter set. Its own request is cleared from the log afterwards, so
    // the next count covers goToPage alone.
    runTask(page->refreshActiveTab());
    backend.clearRequests();
    runTask(page->goToPage(2));
    // Server page 2 now holds 21-30, ten rows instead of 20. That short page ends the loop and
    // turns hasMore off, so no request for a third page follows.
    EXPECT_EQ(requestsTo(u"/lists/"_s).size(), 1);
    EXPECT_FALSE(listCtrl().hasMore());
    // A page already shown, 0 or one beyond the last sends nothing.
    backend.clearRequests();
    // 30 lists at 20 a page make two pages: 2 is the one shown, 0 lies before the first and 3
    // after the last.
    for (int target : {2, 0, 3})
        runTask(page->goToPage(target));
    EXPECT_TRUE(requestsTo(u"/lists/"_s).isEmpty());
}

// Unlike the saved lists, contacts are fetched one server page per table page, so both the page
// number and the size must be in the request.
TEST_F(ContactsPageTest, PagingAllContactsAskForThePageAtTheSizeShown)
{
    contacts = people(250);
    openPage();
    runTask(page->goToPage(7)); // rows 121-140
    runTask(page->changePageSize(100));
    // The first row shown was number 121. At 100 rows a page it falls into page 2 (101-200), so
    // the reader stays near the same contacts instead of landing on page 1.
    EXPECT_EQ(page->currentPage(), 2);
    const auto asked = requestsTo(u"/contacts/"_s);
    // One request for page 7 and one for the new size; the change of size must not load page 1 on
    // the way.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.last().queryValue(u"page"_s), u"2"_s);
    EXPECT_EQ(asked.last().queryValue(u"page_size"_s), u"100"_s);
    EXPECT_EQ(page->contactsTable()->shownRows().first().id, 101);
    EXPECT_EQ(page->footer()->pageSize(), 100);
}

// Page 2 refused, or holding one row the reader refuses: the table's place
// says the load failed, the footer claims no rows, Retry asks for page 2 again.
TEST_F(ContactsPageTest, AFailedPageSaysSoInsteadOfNoContacts)
{
    contacts = people(150);
    openPage();
    QList<QJsonObject> malformed = people(150);
    // Index 23 is the fourth row of page 2, which covers indexes 20-39. Its id is a string where
    // the other rows have a number, and that one row makes the whole page count as failed.
    malformed[23].insert(u"id"_s, u"24"_s);
    const std::pair<const char *, std::function<loopback::Answer()>> failures[] = {
        {"a refusal", [] { return Answer::json(QJsonObject{{u"detail"_s, u"Try again later"_s}}, 500); }},
        {"one unreadable row",
         [&] { return Answer::json(contactPage(malformed.mid(20, 20), int(malformed.size()))); }},
    };
    // Both tabs ask the same path but are loaded separately, so both failures are played through
    // on each of them.
    for (int tab : {int(ContactsScreenDesktop::AllContacts), int(ContactsScreenDesktop::MyContacts)}) {
        page->selectTab(tab);
        ASSERT_TRUE(waitUntil([&] { return page->contactsTable() && !page->contactsTable()->shownRows().isEmpty(); }));
        for (const auto &entry : failures) {
            // A copy local to this round, which the handler then captures by value, because the
            // backend keeps the handler after the call to handle returns.
            const std::function<loopback::Answer()> failure = entry.second;
            SCOPED_TRACE(std::string(entry.first) + (tab == ContactsScreenDesktop::AllContacts ? " on All" : " on My"));
            const QString path = u"/contacts/"_s; // both tabs ask here
            backend.handle("GET", path, [&, failure](const loopback::RecordedRequest &request) {
                // Page 1 still answers, so the tab has rows and a total before page 2 fails.
                // Without that, the footer's 0 would prove nothing.
                if (request.queryValue(u"page"_s) == u"2")
                    return failure();
                return Answer::json(contactPage(contacts.mid(0, 20), int(contacts.size())));
            });
            runTask(page->goToPage(2));
            ASSERT_NE(page->loadErrorPanel(), nullptr);
            EXPECT_EQ(page->loadErrorPanel()->title(), u"Could not load contacts"_s);
            EXPECT_NE(page->emptyMessage(), u"No contacts found"_s);
            EXPECT_EQ(page->footer()->totalText(), u"Total Results: 0"_s);

            // The working handler takes over before Retry is clicked, so the retried request finds
            // it in place.
            backend.handle("GET", path, [this](const loopback::RecordedRequest &request) {
                // A missing or unreadable parameter turns into 0 with toInt; qMax lifts it to 1,
                // which keeps the offset below from going negative.
                const int number = qMax(1, request.queryValue(u"page"_s).toInt());
                const int size = qMax(1, request.queryValue(u"page_size"_s).toInt());
                return Answer::json(contactPage(contacts.mid(qsizetype(number - 1) * size, size), int(contacts.size())));
            });
            page->loadErrorPanel()->retryButton()->click();
            ASSERT_TRUE(waitUntil([&] { return page->loadErrorPanel() == nullptr && !page->isBusy(); }));
            ASSERT_FALSE(page->contactsTable()->shownRows().isEmpty());
            // Id 21 is the first row of page 2, so Retry repeated the page that failed and did not
            // fall back to the first.
            EXPECT_EQ(page->contactsTable()->shownRows().first().id, 21);
            EXPECT_EQ(page->footer()->totalText(), u"Total Results: 150"_s);
            // Page 2 is now shown. Going back to 1 makes the next round's goToPage(2) a real
            // change of page with a request of its own.
            runTask(page->goToPage(1));
        }
    }
}

// A page chosen on My Contacts while its first page still loads shows that
// page's rows: the first page, answering later, no longer fills them.
TEST_F(ContactsPageTest, MyContactsPageChosenWhileThePageLoadsShowsItsOwnRows)
{
    contacts = people(100);
    openPage();
    page->selectTab(ContactsScreenDesktop::MyContacts);
    auto &mine = platform::Locator::instance().find<MyContactsController>();
    // The tab's own first load has to be over, so that the slow page 1 request below is the one
    // this test starts.
    ASSERT_TRUE(waitUntil([&] { return mine.contacts.size() == 20 && !mine.isLoading(); }));
    TestClock clock;
    backend.handle("GET", u"/contacts/"_s, [this](const loopback::RecordedRequest &request) {
        const int number = qMax(1, request.queryValue(u"page"_s).toInt());
        const int size = qMax(1, request.queryValue(u"page_size"_s).toInt());
        // Page 1 is held back for 5000 ms of test clock while other pages answer at once, which
        // makes the older request finish last.
        return Answer::json(contactPage(contacts.mid(qsizetype(number - 1) * size, size), int(contacts.size())))
            .withDelay(std::chrono::milliseconds(number == 1 ? 5000 : 0));
    });
    backend.clearRequests();
    // Taken before the two loads start; two more answers than this means the late page 1 reply has
    // gone out too.
    const qsizetype answeredBefore = backend.answersSent();
    // Tells whether a request for that page has reached the backend. Waiting on it fixes the
    // order: page 1 is under way before page 3 is chosen.
    const auto asked = [&](const QString &number) {
        const auto sent = requestsTo(u"/contacts/"_s);
        return std::any_of(sent.cbegin(), sent.cend(),
                           [&](const auto &request) { return request.queryValue(u"page"_s) == number; });
    };
    // The task is kept but not waited for, because its answer comes only after the clock is moved
    // on below.
    [[maybe_unused]] auto reloading = mine.fetchMyContacts(); // a search or a refresh, say
    ASSERT_TRUE(waitUntil([&] { return asked(u"1"_s); }));
    auto paging = page->goToPage(3);
    ASSERT_TRUE(waitUntil([&] { return asked(u"3"_s); }));
    // Releases the held page 1 answer now that page 3 has been asked for.
    clock.step(5000);
    ASSERT_TRUE(waitUntil([&] { return paging.isReady() && backend.answersSent() == answeredBefore + 2; }));
    // Sent is not yet handled: the flush lets the late answer reach the controller, or the checks
    // below could pass simply by running too early.
    TestClock::flush();
    EXPECT_EQ(requestsTo(u"/contacts/"_s).last().queryValue(u"page"_s), u"3"_s);
    EXPECT_EQ(page->currentPage(), 3);
    ASSERT_EQ(mine.contacts.size(), 20);
    // Page 3 at 20 rows starts with id 41. Id 1 here would mean the late first page had
    // overwritten it.
    EXPECT_EQ(mine.contacts.at(0).id, 41);
    ASSERT_FALSE(page->contactsTable()->shownRows().isEmpty());
    EXPECT_EQ(page->contactsTable()->shownRows().first().id, 41);
    EXPECT_FALSE(mine.isLoading());
}

// Apply, paging and removing a chip all work on one filter that outlives the drawer, so the body
// is built here without opening the drawer at all.
TEST_F(ContactsPageTest, FilterDrawerQueriesAndInputsKeptWithoutApply)
{
    contacts = people(30);
    openPage();
    ContactFilterBody body(ContactFilterBody::Kind::Contacts);
    // This is the filter the page itself loads with: what is set on it below goes out with the
    // page's own requests.
    ContactFilterController &filter = body.filter();
    filter.assignationStatus.set(ContactFilterController::kUnassigned);
    filter.selectedCallStatuses.assignAll({QJsonObject{{u"value"_s, u"CONNECTED"_s}, {u"label"_s, u"Connected"_s}},
                                           QJsonObject{{u"value"_s, u"BUSY"_s}, {u"label"_s, u"Busy"_s}}});
    runTask(body.apply());
    ASSERT_FALSE(requestsTo(u"/contacts/"_s).isEmpty());
    // The raw query is compared so that the encoding is checked as well: two statuses travel in
    // one parameter, joined by a comma that is sent as %2C.
    const QString sent = requestsTo(u"/contacts/"_s).last().rawQuery;
    EXPECT_TRUE(sent.contains(u"&assignation_status=unassigned"_s)) << sent.toStdString();
    EXPECT_TRUE(sent.contains(u"&call_status=CONNECTED%2CBUSY"_s)) << sent.toStdString();
    // One assignation status and two call statuses were set, and both statuses count although they
    // share a parameter.
    EXPECT_EQ(filter.appliedFilters.size(), 3);

    // A title typed and the drawer closed without Apply: no chip, but sent next time.
    filter.titleController.set(u"Head of Sales"_s);
    backend.clearRequests();
    runTask(page->goToPage(2));
    // Still 3, as the title was never applied; the request checked next carries it all the same,
    // since requests read the current inputs and not the chips.
    EXPECT_EQ(filter.appliedFilters.size(), 3);
    EXPECT_TRUE(requestsTo(u"/contacts/"_s).last().rawQuery.contains(u"&title=Head%20of%20Sales"_s));

    // Removing a chip reloads page 1, and the footer follows.
    filter.removeAppliedFilter(u"assignation_status"_s);
    // The page was on 2. It is checked without waiting, so the number has to change during the
    // removal and not when the answer arrives.
    EXPECT_EQ(page->currentPage(), 1);

    // The drawer shows the inputs kept in the filter.
    auto drawer = showContactFilterDrawerDesktop(page);
    // The drawer's task stays open as long as the drawer does, so it is held in a variable and run
    // to its end after Escape. The picture has to wait for the slide-in to finish.
    ASSERT_TRUE(settleAnimations());
    saveShot(*window, u"contacts"_s, u"contact_filter_drawer"_s, QSize(1280, 720));
    // The key goes to the focused widget, as a real key press would, or to the window itself when
    // nothing has the focus.
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.get(), Qt::Key_Escape);
    window.reset();
    runTask(std::move(drawer));
}

// Two ways of filling a picker: assignees are loaded once and then searched here, while tags are
// remembered without a search and asked from the server with one.
TEST_F(ContactsPageTest, AssigneesAreSearchedLocallyAndTagsFetchedOnce)
{
    openPage();
    // The two partners come in both shapes the reader has to accept: name and email inside a user
    // object, and directly on the partner.
    backend.answer("GET", u"/partners/get-all-partners/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1},
                                                       {u"user"_s, QJsonObject{{u"id"_s, 11}, {u"name"_s, u"Ann"_s},
                                                                               {u"email"_s, u"ann@team.example"_s}}}},
                                           QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Bo"_s}, {u"email"_s, u"bo@x.example"_s}}}));
    backend.answer("GET", u"/tags/autocomplete/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 4}, {u"tag_name"_s, u"VIP"_s}}}}}));
    ContactFilterBody body(ContactFilterBody::Kind::Contacts);
    const QList<QJsonObject> found = runTask(body.fetchAssignees(1, u"TEAM.ex"_s)).value();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(contact_filters::partnerName(found.first()), u"Ann"_s);
    // Everything is handed out as page 1; an empty page 2 tells the picker that there is no more
    // to load.
    EXPECT_TRUE(runTask(body.fetchAssignees(2, QString())).value().isEmpty());
    EXPECT_EQ(runTask(body.fetchAssignees(1, QString())).value().size(), 2);
    // Three fetches so far, one of them with a search text, and still a single request.
    EXPECT_EQ(requestsTo(u"/partners/get-all-partners/"_s).size(), 1);
    EXPECT_EQ(requestsTo(u"/partners/get-all-partners/"_s).first().queryValue(u"user_group_exclude"_s), u"Partner"_s);

    runTask(body.fetchTagOptions(1, QString())).value();
    // A second body stands for the drawer opened again. It gets its tag without a new request, so
    // the options are kept outside the body.
    ContactFilterBody reopened(ContactFilterBody::Kind::Contacts);
    EXPECT_EQ(runTask(reopened.fetchTagOptions(1, QString())).value().size(), 1);
    EXPECT_EQ(requestsTo(u"/tags/autocomplete/"_s).size(), 1);
    // A typed search does go to the server. The ampersand must arrive as %26, or "c" would become
    // a parameter of its own.
    runTask(reopened.fetchTagOptions(1, u"a b&c"_s)).value();
    EXPECT_EQ(requestsTo(u"/tags/autocomplete/"_s).last().rawQuery,
              u"tag_type=Contact&page=1&page_size=20&search=a%20b%26c"_s);
}

TEST_F(ContactsPageTest, TableSortsSelectsOpensAndDeletesRows)
{
    // The rows are picked for their edge cases: 10 against 2 assignments, where sorting as text
    // would put 10 first, a lower-case name, and a contact without any name.
    contacts = {person(1, u"Zoe"_s, u"Adams"_s, 10), person(2, u"ann"_s, u"Lee"_s, 2), person(3, QString(), QString())};
    openPage();
    ContactsTable *table = page->contactsTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->shownRows().size(), 3);
    // The own list's assign badge keeps the kit's badge height.
    EXPECT_EQ(paintedCellHeight(table->model(), 0, columnOf(table->model(), u"assigned"_s)), 24);
    EXPECT_EQ(table->shell()->scrollView()->horizontalHeader()->height(), 42);

    page->onSort(u"assigned"_s);
    // A first click sorts upwards by number: contact 3 with none, contact 2 with 2, contact 1 with
    // 10.
    EXPECT_EQ(table->shownRows().first().id, 3);
    EXPECT_EQ(table->shownRows().last().id, 1); // 10 assignments sort after 2
    // The same column again turns the order round.
    page->onSort(u"assigned"_s);
    EXPECT_EQ(table->shownRows().first().id, 1);
    // Another column starts upwards again instead of keeping the reversed direction; the true in
    // the expected sort stands for ascending.
    page->onSort(u"name"_s);
    EXPECT_EQ(page->sort(), (DtSort{u"name"_s, true}));

    // The name opens the profile under the full name; a nameless one under an empty title.
    for (int row = 0; row < 3; ++row)
        clickCell(table->shell(), row, columnOf(table->model(), u"name"_s));
    ASSERT_EQ(openedProfiles.size(), 3);
    QStringList titles;
    for (const DesktopNavEntry &entry : platform::Locator::instance().find<DesktopNavController>().entries)
        titles.append(entry.title);
    // The titles follow the name order: the empty name first, then "ann" before "Zoe". A plain
    // comparison by character code would put the capital Z first, so case is ignored.
    EXPECT_EQ(titles, (QStringList{QString(), u"ann Lee"_s, u"Zoe Adams"_s}));
    // The second profile opened is ann Lee's, contact 2, even though she was also second before
    // sorting; the titles above are what prove the order.
    EXPECT_EQ(openedProfiles[1].value(u"id"_s).toLongLong(), 2);
    EXPECT_FALSE(openedProfiles[1].value(u"isFromMaster"_s).toBool());

    // Select all, then the header box again: nothing selected, selection mode off.
    table->model()->toggleAll();
    EXPECT_EQ(home().selectedContactIds.size(), 3);
    table->model()->toggleAll();
    EXPECT_TRUE(home().selectedContactIds.isEmpty());
    EXPECT_FALSE(home().isSelectionMode());

    // A row's delete asks about that row alone; cancelled, the earlier ticks come back.
    const qint64 ticked = table->shownRows().at(1).id;
    // The tick sits on the second row while the first row is deleted, so the two selections cannot
    // be mixed up unnoticed.
    home().selectedContactIds.assignAll({ticked});
    // The task does not end until the dialog is answered, so it is held here; waiting for it
    // before the click on cancel would never finish.
    auto deleting = table->confirmDelete(table->shownRows().first());
    QPushButton *cancel = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cancel = window->findChild<QPushButton *>(u"cancel"_s)) != nullptr; }));
    // The 1 is the row being deleted; the ticked row must not be added to it.
    EXPECT_EQ(window->findChild<QLabel *>(u"text"_s)->text(), u"Are you sure you want to delete 1 contact(s)?"_s);
    cancel->click();
    runTask(std::move(deleting));
    // The dialog borrows the shared selection for its one row and has to put the old one back, or
    // cancelling would lose the user's ticks.
    EXPECT_EQ(home().selectedContactIds.values(), QList<qint64>{ticked});
    EXPECT_TRUE(requestsTo(u"/contacts/bulk_delete/"_s).isEmpty());
    shot(u"contacts_page"_s);
}

// Whether the chip offers a new value depends on the role, and picking a value sends a request
// only if it differs from the one shown.
TEST_F(ContactsPageTest, CallStatusChipOffersAddToAdminsOnly)
{
    contacts = people(2);
    // Set before the page opens, so that the first table is made under this role.
    access().role.set(UserRole::masterAdmin);
    openPage();
    const int status = columnOf(page->contactsTable()->model(), u"callStatus"_s);
    EXPECT_FALSE(page->contactsTable()->model()->columnInfo(status).hasAddNew);
    // A change of role is followed by leaving the tab and coming back, after which the column is
    // read from the table again.
    access().role.set(UserRole::admin);
    page->selectTab(ContactsScreenDesktop::MyContacts);
    page->selectTab(ContactsScreenDesktop::AllContacts);
    EXPECT_TRUE(page->contactsTable()->model()->columnInfo(status).hasAddNew);

    // Picking the value shown sends nothing; another value is sent.
    page->contactsTable()->model()->chooseOption(0, status, u"CONNECTED"_s);
    // The contacts from people() are all CONNECTED, so the pick just above was the value shown.
    // This answer is for the second pick.
    backend.answer("PUT", u"/contacts/update_call_status/"_s, Answer::json(QJsonObject{}));
    page->contactsTable()->model()->chooseOption(0, status, u"BUSY"_s);
    // Choosing an option returns before its request arrives, so the test waits for the first one
    // to appear.
    ASSERT_TRUE(waitUntil([&] { return !requestsTo(u"/contacts/update_call_status/"_s).isEmpty(); }));
    // Exactly one request, with BUSY in it, shows that picking the shown value sent nothing.
    EXPECT_EQ(requestsTo(u"/contacts/update_call_status/"_s).size(), 1);
    EXPECT_EQ(requestsTo(u"/contacts/update_call_status/"_s).first().jsonObject().value(u"call_status"_s), u"BUSY"_s);
}

// Records of a saved list wrap a contact and have ids of their own. The test keeps the two apart
// while it sorts, changes a call status and opens profiles.
TEST_F(ContactScreensTest, ListDetailUndoesARefusedCallFieldChangeAndSortsAddedAtAsText)
{
    startHome();
    QJsonArray records;
    // 08:00Z is 13:00+05:00, four hours later than 09:00+05:00. Sorting by time and sorting by
    // text therefore give different orders, and the third entry is no date at all.
    const QStringList added{u"2025-03-05T09:00:00+05:00"_s, u"2025-03-05T08:00:00Z"_s, u"not a date"_s};
    // Record ids are 100-102 and contact ids 10, 11 and 0, so using the wrong one shows at once.
    // The 0 stands for a record without a contact.
    for (int i = 0; i < 3; ++i)
        records.append(QJsonObject{{u"id"_s, 100 + i},
                                   {u"added_at"_s, added[i]},
                                   {u"record_data"_s, QJsonObject{{u"id"_s, i == 2 ? 0 : 10 + i},
                                                                  {u"name"_s, u"Person %1"_s.arg(i)},
                                                                  {u"call_status"_s, u"CONNECTED"_s}}}});
    backend.answer("GET", u"/lists/5/"_s, Answer::json(QJsonObject{{u"list_name"_s, u"Fair"_s}, {u"list_records"_s, records}}));
    auto *detail = show(new ContactListDetailScreenDesktop(5));
    ASSERT_TRUE(waitUntil([&] { return detail->shownState() == u"table"; }));

    detail->onSort(u"addedAt"_s);
    QList<qint64> order;
    for (const ContactListRecord &record : detail->pageRecords())
        order.append(record.id);
    // The stored texts compare as they are: 08:00Z before 09:00+05:00, though it is later.
    EXPECT_EQ(order, (QList<qint64>{101, 100, 102}));
    // A text that cannot be read as a date is shown unchanged rather than as a blank or an
    // invented date.
    EXPECT_EQ(contact_list_records::addedAtText(u"not a date"_s), u"not a date"_s);

    // Looks the record up by id in the controller, not by its row, since sorting has moved the
    // rows. An unknown id or an unset status gives an empty string.
    const auto statusOf = [&](qint64 recordId) {
        for (const ContactListRecord &record : detail->controller()->records)
            if (record.id == recordId)
                return record.recordData->callStatus.value_or(QString());
        return QString();
    };
    backend.answer("PUT", u"/contacts/update_call_status/"_s, Answer::detail(400, u"no"_s));
    // After the sort the second row is record 100, holding contact 10.
    runTask(detail->changeCallField(detail->pageRecords()[1], u"BUSY"_s, true));
    // The refused change must be taken back, leaving the old value in the controller's records.
    EXPECT_EQ(statusOf(100), u"CONNECTED"_s);
    // The request names the contact, 10, and not the record, 100.
    EXPECT_EQ(requestsTo(u"/contacts/update_call_status/"_s).last().jsonObject().value(u"contact_id"_s).toInt(), 10);
    // The same change is made again with the server accepting it, which shows that the first one
    // was undone because of the refusal.
    backend.answer("PUT", u"/contacts/update_call_status/"_s, Answer::json(QJsonObject{}));
    runTask(detail->changeCallField(detail->pageRecords()[1], u"BUSY"_s, true));
    EXPECT_EQ(statusOf(100), u"BUSY"_s);

    // A record without a contact opens nothing; one with opens its profile.
    detail->openRecord(detail->pageRecords()[2]);
    // The last row is record 102, whose contact id is 0.
    EXPECT_TRUE(openedProfiles.isEmpty());
    detail->openRecord(detail->pageRecords()[0]);
    ASSERT_EQ(openedProfiles.size(), 1);
    // The first row is record 101, and it is its contact, 11, that opens.
    EXPECT_EQ(openedProfiles[0].value(u"id"_s).toLongLong(), 11);
}

// The page is reached through ShellPages as in the app, because the role check sits there. The
// master table is filled by loading server pages in order, as with the saved lists.
TEST_F(ContactScreensTest, MasterContactsPageLoadsServerPagesForAPageAndOpensOnlyForMasterAdmins)
{
    startHome();
    QList<QJsonObject> master = people(75);
    // A few full rows, for the picture.
    master[0].insert(u"name"_s, u"Amelia"_s);
    master[0].insert(u"last_name"_s, u"Hartwell-Montgomery"_s);
    master[0].insert(u"email"_s, u"amelia.hartwell@northwind-logistics.example"_s);
    master[0].insert(u"title"_s, u"Head of Procurement and Vendor Relations"_s);
    master[0].insert(u"country"_s, u"United Kingdom"_s);
    master[0].insert(u"created_on"_s, u"2024-03-05T09:07:00Z"_s);
    master[0].insert(u"call_remark"_s, u"Call back next quarter about renewal"_s);
    master[0].insert(u"business_name"_s, u"Northwind Logistics"_s);
    master[0].insert(u"stage"_s, u"Qualified"_s);
    // The second row shows the other extreme: no call status, and two assignments without any
    // details.
    master[1].insert(u"call_status"_s, QString());
    master[1].insert(u"partner_assignments"_s, QJsonArray{QJsonObject{}, QJsonObject{}});
    // Always serves 20 rows a page whatever size is asked. The list is captured by reference, so
    // it has to outlive the page's requests.
    backend.handle("GET", u"/mastercontacts/"_s, [&master](const loopback::RecordedRequest &request) {
        const int pageNo = qMax(1, request.queryValue(u"page"_s).toInt());
        return Answer::json(contactPage(master.mid(qsizetype(pageNo - 1) * 20, 20), int(master.size())));
    });
    access().role.set(UserRole::admin);
    QWidget *refused = ShellPages::create(ContactPageIds::masterContacts, u"Master Contacts"_s);
    EXPECT_EQ(refused->objectName(), u"masterContactsRefused"_s);
    // It was never shown and has no window to own it, so it is deleted by hand.
    delete refused;

    access().role.set(UserRole::masterAdmin);
    // The static cast relies on the role set just before; under another role create returns a
    // different kind of widget.
    auto *masterPage = static_cast<MasterContactsScreenDesktop *>(
        show(ShellPages::create(ContactPageIds::masterContacts, u"Master Contacts"_s)));
    ASSERT_TRUE(waitUntil([&] { return masterPage->controller()->contacts.size() == 20; }));
    saveShot(*window, u"contacts"_s, u"master_contacts"_s, QSize(1280, 720));
    // The header: bold 22 over grey 13, flush with the card, 16 above it.
    auto *title = masterPage->findChild<QLabel *>(u"dtPageTitle"_s);
    auto *line = masterPage->findChild<QLabel *>(u"dtPageSubtitle"_s);
    auto *card = masterPage->findChild<QWidget *>(u"masterCard"_s);
    // Stops here if a label or the card is missing, since the checks below read through all three
    // pointers.
    ASSERT_TRUE(title && line && card);
    EXPECT_EQ(title->text(), u"Master Contacts"_s);
    EXPECT_EQ(line->text(), u"Browse and view master contacts"_s);
    EXPECT_EQ(title->font().pixelSize(), 22);
    EXPECT_GE(title->font().weight(), QFont::Bold);
    EXPECT_EQ(line->font().pixelSize(), 13);
    // Label positions are relative to their own parent, so the title is mapped to the page before
    // it is compared with the card.
    EXPECT_EQ(title->mapTo(masterPage, QPoint()).x(), card->x());
    // The gap runs from the bottom edge of the subtitle, its top plus its height, to the top of
    // the card.
    EXPECT_EQ(card->y() - (line->mapTo(masterPage, QPoint()).y() + line->height()), 16);
    backend.clearRequests();
    runTask(masterPage->goToPage(4));
    // 20 of 75 are loaded and page 4 starts at contact 61, so server pages 2, 3 and 4 are fetched
    // in turn. The last one holds 61-75, hence 15 rows.
    EXPECT_EQ(requestsTo(u"/mastercontacts/"_s).size(), 3);
    EXPECT_EQ(masterPage->table()->shownRows().size(), 15);
    EXPECT_EQ(masterPage->table()->shownRows().first().id, 61);
    // Call status, call remark and assignment are read-only grey pills with
    // a grey outline.
    DtTableModel *model = masterPage->table()->model();
    // Counted so that the loop cannot pass without having met a badge; the three expected are the
    // ones named above.
    int pills = 0;
    for (int column = 0; column < model->columns(); ++column) {
        const DtCellContent cell = model->cellContent(0, column);
        if (cell.kind != DtCellKind::Badge)
            continue;
        ++pills;
        EXPECT_TRUE(cell.border.isValid()) << column;
        // Saturation runs from 0 to 255, and a low value means grey whatever the brightness. An
        // exact colour is not demanded.
        EXPECT_LT(cell.border.hsvSaturation(), 40) << column; // grey
        EXPECT_EQ(paintedCellHeight(model, 0, column), 28) << column;
    }
    EXPECT_EQ(pills, 3);
    EXPECT_EQ(masterPage->table()->shell()->scrollView()->horizontalHeader()->height(), 40);
    // Master rows open the profile as master contacts.
    masterPage->table()->openProfile(masterPage->table()->shownRows().first());
    ASSERT_FALSE(openedProfiles.isEmpty());
    EXPECT_TRUE(openedProfiles.last().value(u"isFromMaster"_s).toBool());
    masterPage->onSearchChanged(u"x"_s);
    // Checked right after the call, so a new search leaves page 4 at once and does not wait for
    // its answer.
    EXPECT_EQ(masterPage->currentPage(), 1);
}

namespace {

// A master contacts load that fails shows its reason with Retry in the
// table's place, not "No contacts found"; Retry brings the rows.
TEST_F(ContactScreensTest, AFailedMasterContactsLoadIsShownNotReadAsEmpty)
{
    startHome();
    // The refusal is in place before the page exists, so its very first load fails and there are
    // no earlier rows to fall back on.
    backend.answer("GET", u"/mastercontacts/"_s, Answer::detail(500, u"master store away"_s));
    access().role.set(UserRole::masterAdmin);
    auto *masterPage = static_cast<MasterContactsScreenDesktop *>(
        show(ShellPages::create(ContactPageIds::masterContacts, u"Master Contacts"_s)));
    ASSERT_TRUE(waitUntil([&] { return masterPage->failurePanel()->isVisible(); }));
    // The panel must say why it is there; the wording is left open.
    EXPECT_FALSE(masterPage->failurePanel()->reason().isEmpty());
    EXPECT_FALSE(masterPage->emptyPanel()->isVisible());

    backend.answer("GET", u"/mastercontacts/"_s, Answer::json(contactPage(people(3), 3)));
    masterPage->failurePanel()->retryButton()->click();
    // Waits for both the table coming back and the three rows, as the table replaces the panel
    // only when the load has succeeded.
    ASSERT_TRUE(waitUntil([&] { return masterPage->table()->isVisible() && masterPage->table()->shownRows().size() == 3; }));
}

// A further server page that fails while a later page opens is told the
// same way, not as "No contacts on this page", and the footer claims no
// rows; Retry asks for that page again and shows it.
TEST_F(ContactScreensTest, AFailedFurtherMasterPageIsShownNotReadAsAnEmptyPage)
{
    startHome();
    const QList<QJsonObject> master = people(75);
    // Read by the handler through its reference, so switching it off later lets the same handler
    // answer Retry.
    bool refuse = true;
    backend.handle("GET", u"/mastercontacts/"_s, [&](const loopback::RecordedRequest &request) {
        const int pageNo = qMax(1, request.queryValue(u"page"_s).toInt());
        // Page 1 always succeeds, which gives the page its 20 contacts and the total of 75 before
        // the further page fails.
        if (pageNo > 1 && refuse)
            return Answer::detail(500, u"master store away"_s);
        return Answer::json(contactPage(master.mid(qsizetype(pageNo - 1) * 20, 20), int(master.size())));
    });
    access().role.set(UserRole::masterAdmin);
    auto *masterPage = static_cast<MasterContactsScreenDesktop *>(
        show(ShellPages::create(ContactPageIds::masterContacts, u"Master Contacts"_s)));
    ASSERT_TRUE(waitUntil([&] { return masterPage->controller()->contacts.size() == 20; }));
    EXPECT_EQ(masterPage->footer()->totalText(), u"Total Results: 75"_s);

    runTask(masterPage->goToPage(2));
    EXPECT_TRUE(masterPage->failurePanel()->isVisible());
    EXPECT_FALSE(masterPage->failurePanel()->reason().isEmpty());
    // The footer falls from 75 to 0: a total next to the failure panel would claim rows that are
    // not shown.
    EXPECT_EQ(masterPage->footer()->totalText(), u"Total Results: 0"_s);

    refuse = false;
    masterPage->failurePanel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return masterPage->table()->isVisible() && !masterPage->table()->shownRows().isEmpty(); }));
    // The page number survives the failure, so Retry loads contacts 21-40 and the total returns
    // with them.
    EXPECT_EQ(masterPage->currentPage(), 2);
    EXPECT_EQ(masterPage->table()->shownRows().first().id, 21);
    EXPECT_EQ(masterPage->footer()->totalText(), u"Total Results: 75"_s);
}

// The small master contacts page: the search bar and the count line come
// with the first contacts, the count names one "Contact" and more
// "Contacts", and a search that finds nothing keeps the search bar and says
// "No contacts found" without a count.
TEST_F(ContactScreensTest, SmallMasterContactsShowTheCountWithTheContactsAndKeepTheSearchRow)
{
    QList<QJsonObject> master = people(21);
    backend.handle("GET", u"/mastercontacts/"_s, [&master](const loopback::RecordedRequest &request) {
        // Whatever is searched for finds nothing, which brings up the empty state at the end of
        // the test.
        if (!request.queryValue(u"search"_s).isEmpty())
            return Answer::json(contactPage({}, 0));
        const int pageNo = qMax(1, request.queryValue(u"page"_s).toInt());
        return Answer::json(contactPage(master.mid(qsizetype(pageNo - 1) * 20, 20), int(master.size())));
    });
    // Gives the window its small size for as long as the scope object lives, here to the end of
    // the test.
    AppLookScope look(*window, QSize(400, 760));
    auto *page = static_cast<MasterContactsScreen *>(show(new MasterContactsScreen));
    EXPECT_FALSE(page->searchBar()->isVisible() && page->countLine()->isVisible()); // not while the first load runs
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"list"_s && page->tiles().size() == 20; }));
    EXPECT_TRUE(page->searchBar()->isVisible());
    EXPECT_TRUE(page->countLine()->isVisible());
    // 21 is the server's total, not the 20 tiles loaded so far.
    EXPECT_EQ(page->countLine()->count()->text(), u"Showing 21 Contacts"_s);
    auto *bar = page->findChild<CustomAppBar *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->backButton(), nullptr);
    // Each tile's avatar stands whole in its place.
    for (QWidget *tile : page->tiles()) {
        auto *avatar = tile->findChild<CircularCommonWidget *>();
        ASSERT_NE(avatar, nullptr);
        // A widget's geometry is given in its parent's coordinates, so it can be compared directly
        // with the parent's own rectangle.
        EXPECT_TRUE(avatar->parentWidget()->rect().contains(avatar->geometry()));
    }
    saveSettledShot(*window, u"contacts"_s, u"small_master_contacts"_s);

    // A next page loading keeps the count line and the search bar.
    MasterContactsController &ctrl = MasterContactsController::findOrPut();
    // The states below are set on the controller by hand. Each one can then be looked at without
    // timing a real request.
    ctrl.isLoadingMore.set(true);
    EXPECT_TRUE(page->searchBar()->isVisible());
    EXPECT_TRUE(page->countLine()->isVisible());
    ctrl.isLoadingMore.set(false);
    ctrl.totalCount.set(1);
    // The line follows the total alone: the 20 tiles are still there when it says one contact.
    EXPECT_EQ(page->countLine()->count()->text(), u"Showing 1 Contact"_s);

    // The search bar the user types in stays while a search emptied by
    // them loads its first page again.
    auto *field = page->searchBar()->findChild<QLineEdit *>();
    ASSERT_NE(field, nullptr);
    window->activateWindow();
    field->setFocus();
    // A window becomes active some time after it is asked to, so the focus is waited for before
    // the list is emptied under the user.
    ASSERT_TRUE(waitUntil([&] { return field->hasFocus(); }));
    // Loading is switched on before the contacts are cleared. In the other order the page would
    // briefly be empty and idle, which reads as a search without results.
    ctrl.isLoading.set(true);
    ctrl.contacts.clear();
    EXPECT_TRUE(page->searchBar()->isVisible());
    field->clearFocus();
    ctrl.isLoading.set(false);

    // Now a real search goes through the controller to the backend, and its answer has no rows.
    ctrl.onSearchChanged(u"nobody"_s);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"empty"_s; }));
    EXPECT_TRUE(page->searchBar()->isVisible());
    EXPECT_FALSE(page->countLine()->isVisible());
    EXPECT_FALSE(test_support::labelsShowing(page, u"No contacts found"_s).isEmpty());
}

// The small master contacts keep the reader's place and the search being
// typed while the list refills: the search typed answered, a pull to
// refresh with a contact renamed, and a further page.
TEST_F(ContactScreensTest, SmallMasterContactsKeepTheReadersPlaceWhileTheListRefills)
{
    // 45 contacts make server pages of 20, 20 and 5, enough for a further full page in the last
    // step.
    QList<QJsonObject> master = people(45);
    backend.handle("GET", u"/mastercontacts/"_s, [&master](const loopback::RecordedRequest &request) {
        const QString search = request.queryValue(u"search"_s);
        QList<QJsonObject> found;
        // The row is copied on purpose: the changed last name belongs to this answer and must not
        // stay in the master list.
        for (QJsonObject row : master) {
            // A search returns as many rows as before but with other texts, so the tiles are
            // really filled anew while their number stays at 20.
            if (!search.isEmpty())
                row.insert(u"last_name"_s, row.value(u"last_name"_s).toString() + u" found"_s);
            found.append(row);
        }
        const int pageNo = qMax(1, request.queryValue(u"page"_s).toInt());
        return Answer::json(contactPage(found.mid(qsizetype(pageNo - 1) * 20, 20), int(found.size())));
    });
    AppLookScope look(*window, QSize(400, 760));
    // With the test clock the search delay passes when the test steps it, not while it waits.
    TestClock clock;
    auto *page = static_cast<MasterContactsScreen *>(show(new MasterContactsScreen));
    MasterContactsController &ctrl = MasterContactsController::findOrPut();
    // The first load has to be over, or its answer would look like the refill being tested.
    ASSERT_TRUE(waitUntil([&] { return page->tiles().size() == 20 && !ctrl.isLoading(); }));
    EXPECT_TRUE(keepsPlace({.page = page,
                            .field = page->searchBar()->findChild<QLineEdit *>(),
                            .typed = u"Person"_s,
                            .reload = [&] {
                                // Moves past the delay between typing and searching, which sends
                                // the typed text off.
                                clock.step(MasterContactsController::kSearchDebounce.count());
                                // The number of contacts alone would not do: it is 20 before the
                                // search as well, so the query and the end of loading are checked
                                // too.
                                waitUntil([&] { return ctrl.searchQuery() == u"Person"_s && !ctrl.isLoading()
                                                       && ctrl.contacts.size() == 20; });
                            }}));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                // The handler reads this list by reference, so the new name
                                // arrives with the refresh that follows.
                                master[3].insert(u"name"_s, u"Renamed"_s);
                                runTask(ctrl.refreshMasterContacts());
                            }}));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                // Asks for the next page instead of the first again, so 20 tiles
                                // grow to 40.
                                runTask(ctrl.fetchMasterContacts(true));
                                waitUntil([&] { return page->tiles().size() == 40; });
                            }}));
}

// The filter drawer keeps its rows where they are read while a clear
// empties them and the list behind loads again.
TEST_F(ContactsPageTest, TheFilterDrawerKeepsItsPlaceAcrossAClear)
{
    contacts = people(30);
    openPage();
    // The filter belongs to the home controller and is filled before the drawer opens, so the
    // drawer starts with two inputs for the clear to remove.
    ContactFilterController &filter = home().allContactsFilter();
    filter.titleController.set(u"Head of Sales"_s);
    filter.emailController.set(u"ann@example.com"_s);
    auto drawer = showContactFilterDrawerDesktop(page);
    ASSERT_TRUE(settleAnimations());
    // The drawer builds its own body, so it is looked up in the window.
    auto *body = window->findChild<ContactFilterBody *>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(keepsPlace({.page = body, .reload = [&] {
                                body->clear();
                                // Clearing also reloads the contacts behind the drawer, and the
                                // place is compared after that load has ended.
                                waitUntil([&] { return !home().isAllContactsLoading(); });
                            }}));
    // The drawer is closed and its animation finished before its task is run to the end, since the
    // task stays open for as long as the drawer does.
    platform::OverlayHost::of(window.get())->closeAllLayers();
    settleAnimations();
    runTask(std::move(drawer));
}

} // namespace
