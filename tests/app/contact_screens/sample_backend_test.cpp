// The contact screens against the sample backend's seeded data: what a user
// of scripts/run sees (with RIVEVAD_SHOTS_DIR set, each page is saved).

#include "tests/app/contact_screens/sample_fixture.h"
#include "tests/support/form_fields.h"

#include "app/contact_screens/add_new_contact_screen_desktop.h"
#include "app/contact_screens/contact_filter_drawers.h"
#include "app/contact_screens/contact_list_detail_screen_desktop.h"
#include "app/contact_screens/contact_list_table.h"
#include "app/contact_screens/contacts_screen_desktop.h"
#include "app/contact_screens/contacts_table.h"
#include "app/contact_screens/master_contacts_screen_desktop.h"
#include "app/contact_screens/profile/contact_profile_screen_desktop.h"
#include "app/contact_screens/profile/mobile/contact_profile_screen.h"
#include "app/contact_screens/profile/mobile/contact_profile_tabs.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/contact_screens/profile/mobile/contact_profile_sheets.h"
#include "app/contacts/contact_detail_controller.h"
#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;

static qsizetype assignmentCount(const ContactDetails &contact)
{
    return contact.partnerAssignments.size();
}

// One long walk over several pages that share the home controller and the sample data, so the
// order of the steps matters: the last one takes an e-mail from the contacts loaded at the start.
TEST_F(ContactScreensSampleTest, BrowsesFiltersAndEditsTheSeededContacts)
{
    // The role is set before the home controller starts, so its first loads already run as master
    // admin.
    access().role.set(UserRole::masterAdmin);
    HomeController &home = startHome();
    auto *page = show(new ContactsScreenDesktop);
    // allContacts holds one page of rows, here 20, while allContactsCount() is the total over all
    // pages.
    ASSERT_TRUE(waitUntil([&] { return home.allContacts.size() == 20; }));
    EXPECT_EQ(home.allContactsCount(), 48);
    shot(u"live_contacts"_s);

    // Two call statuses and a country, applied.
    ContactFilterBody body(ContactFilterBody::Kind::Contacts);
    body.filter().selectedCallStatuses.assignAll({QJsonObject{{u"value"_s, u"CONNECTED"_s}, {u"label"_s, u"Connected"_s}},
                                                  QJsonObject{{u"value"_s, u"BUSY"_s}, {u"label"_s, u"Busy"_s}}});
    body.filter().selectedCountries.assignAll({u"India"_s});
    runTask(body.apply());
    // Without this the loop below would pass on an empty result, having checked nothing.
    ASSERT_FALSE(home.allContacts.isEmpty());
    for (const ContactData &c : home.allContacts) {
        EXPECT_TRUE(c.callStatus == u"CONNECTED" || c.callStatus == u"BUSY") << c.callStatus.toStdString();
        EXPECT_EQ(c.country, u"India"_s);
    }
    shot(u"live_contacts_filtered"_s);
    home.clearAllContactFilters();
    ASSERT_TRUE(waitUntil([&] { return home.allContacts.size() == 20; }));

    page->selectTab(ContactsScreenDesktop::MyContacts);
    // Running the refresh to its end lets the total be read straight away, with no further wait.
    runTask(page->refreshActiveTab());
    auto &mine = platform::Locator::instance().find<MyContactsController>();
    EXPECT_EQ(mine.totalCount(), 24);

    page->selectTab(ContactsScreenDesktop::ContactLists);
    auto &lists = platform::Locator::instance().find<ContactListController>();
    // Not loading is also true before a load has begun, so the row count is checked with it.
    ASSERT_TRUE(waitUntil([&] { return !lists.isLoading() && lists.contactLists.size() == 20; }));
    EXPECT_EQ(lists.totalCount(), 24);
    // 24 lists by 20 leave 4 rows for the second page.
    runTask(page->goToPage(2));
    EXPECT_EQ(page->listTable()->shownLists().size(), 4);
    shot(u"live_contact_lists"_s);

    // A saved list's records come with their contacts' call fields.
    const qint64 listId = lists.contactLists[0].id;
    // replacePage hides the earlier page and doesn't delete it. The id was copied out first, so
    // the new page needs nothing from the old one.
    auto *detail = replacePage(new ContactListDetailScreenDesktop(listId));
    // first() needs a list that isn't empty, so the records are read only once the table is on
    // show.
    ASSERT_TRUE(waitUntil([&] { return detail->shownState() == u"table"; }));
    const ContactListRecord record = detail->pageRecords().first();
    ASSERT_TRUE(record.recordData);
    // With false as the last argument the value goes into the call remark, as the two checks below
    // show.
    runTask(detail->changeCallField(record, u"LATER"_s, false));
    // The change is checked on both sides: in the controller's row and in the backend's stored
    // contact. The stored one is looked up by the id in recordData, since the edit belongs to the
    // contact and not to the list's record.
    EXPECT_EQ(detail->controller()->records[0].recordData->callRemark, std::optional<QString>(u"LATER"_s));
    EXPECT_EQ(data.collections[u"contacts"_s].find(int(record.recordData->id))->value(u"call_remark"_s), u"LATER"_s);
    shot(u"live_list_detail"_s);

    // Master contacts, filtered by country.
    auto *master = replacePage(static_cast<MasterContactsScreenDesktop *>(
        ShellPages::create(ContactPageIds::masterContacts, u"Master Contacts"_s)));
    // The static_cast above is unchecked and relies on the feature having registered this class
    // under that page id.
    ASSERT_TRUE(waitUntil([&] { return master->controller()->contacts.size() == 20; }));
    master->controller()->filterController.selectedCountries.assignAll({u"Germany"_s});
    runTask(master->controller()->applyMasterContactsFilters());
    // The total of 22 is more than a page of 20, so it has to come from the server's count and not
    // from the rows loaded.
    EXPECT_EQ(master->controller()->totalCount(), 22);
    shot(u"live_master_contacts"_s);

    // A new contact with an e-mail already taken is refused with the server's words.
    auto *add = replacePage(new AddNewContactScreenDesktop);
    shot(u"live_add_contact"_s);
    AddContactController &form = *add->controller();
    // The form's own check is replaced by one that accepts everything, so the save reaches the
    // server and the refusal comes from there.
    form.formValidator = [] { return true; };
    form.nameController.set(u"Priya"_s);
    form.emailController.set(home.allContacts[0].email);
    runTask(form.validateAndSaveAddContact(add));
    EXPECT_EQ(messages.texts().last(), u"A contact with this email already exists."_s);
}

TEST_F(ContactScreensSampleTest, ASeededContactProfileEnrichesAndUnassigns)
{
    // The fixture's sample set-up gives the main base address; the AI address is pointed at the
    // same server here.
    EnvSettings::setAiBaseUrl(sample.baseUrl().toString());
    // Drops the fake profile registered by the fixture, so that registering the feature again puts
    // the real page in its place. Otherwise create() would return a plain QWidget and the cast
    // below would give null.
    ShellPages::clear();
    registerContactScreensFeature();
    auto *page = qobject_cast<ContactProfileScreenDesktop *>(
        ShellPages::create(ContactPageIds::contactProfile, u"Contact"_s, {{u"id"_s, 3}}));
    replacePage(page);
    ASSERT_TRUE(waitUntil([&] { return page->state() == ContactProfileScreenDesktop::State::columns; }));
    auto &controller = ContactDetailController::findOrPut();
    // The page can be on show before the logs have come, so they get a wait of their own.
    ASSERT_TRUE(waitUntil([&] { return controller.contactLogs().has_value(); }));
    // A copy, so the old values are still there to compare with after the contact is enriched and
    // reloaded.
    const ContactDetails before = *controller.contactDetails();
    ASSERT_TRUE(before.associatedCompanyInfo.has_value());
    EXPECT_EQ(before.experience.size(), 3);
    EXPECT_EQ(assignmentCount(before), 2);
    EXPECT_GE(controller.contactLogs()->logs.size(), 4);
    shot(u"live_contact_profile"_s);

    runTask(page->enrich());
    // Enriching adds 120 followers in the sample backend. A contact without a count is taken to
    // start from 0, so 120 would be expected.
    ASSERT_TRUE(waitUntil([&] { return controller.contactDetails()->followerCount == before.followerCount.value_or(0) + 120; }));

    page->selectTab(contact_profile::ContactTab::notes);
    QCoreApplication::processEvents();
    shot(u"live_contact_notes"_s);

    // The partner is read from the contact's own assignments and not written as a fixed id;
    // removing the first of two must leave one.
    runTask(controller.unassignPartnerFromContact(3, before.partnerAssignments.first().toObject().value(u"partner_id"_s).toInteger()));
    page->_refresh();
    ASSERT_TRUE(waitUntil([&] { return assignmentCount(*controller.contactDetails()) == 1; }));
}

// Uses the same seeded contact 3 as the desktop profile test, so two partners are expected here as
// well.
TEST_F(ContactScreensSampleTest, TheSmallProfileShowsAndEditsASeededContact)
{
    startHome();
    auto *screen = replacePage(new ContactProfileScreen({{u"id"_s, 3}}));
    ASSERT_TRUE(waitUntil([&] { return screen->state() == ContactProfileScreen::State::Profile; }));
    auto &controller = ContactDetailController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return controller.contactLogs().has_value(); }));
    const ContactDetails before = *controller.contactDetails();
    // Index 1 is the allocation tab, whose rows are read next. They are waited for, as they may
    // fill after the tab is chosen.
    screen->selectTab(1);
    ASSERT_TRUE(waitUntil([&] { return screen->allocationTab()->rows(u"Partners"_s).size() == 2; }));
    EXPECT_EQ(screen->allocationTab()->rows(u"Company"_s).size(), 1);
    EXPECT_EQ(screen->allocationTab()->rows(u"Deals"_s).size(), before.associatedDeals.size());
    shot(u"live_small_contact_allocation"_s);

    // A social link saved from its sheet comes back with the reloaded contact.
    [[maybe_unused]] auto opening = ContactSocialMediaBottomSheet::show(before, window.get(), [screen] {
        screen->overviewTab()->refreshAfterEdit();
    });
    ASSERT_TRUE(settleAnimations());
    // value(0) gives null when no sheet was found, which the next assertion reports; first() would
    // need a list that isn't empty.
    auto *sheet = window->findChildren<ContactSocialMediaBottomSheet *>().value(0);
    ASSERT_NE(sheet, nullptr);
    retype(sheet->field(u"twitter_url"_s), u"x.com/seeded"_s);
    sheet->save();
    ASSERT_TRUE(waitUntil([&] { return controller.contactDetails()->twitterUrl == u"https://x.com/seeded"_s; }));
    // The sheet edits links only, so saving it must not blank or change the contact's names.
    EXPECT_EQ(controller.contactDetails()->name, before.name);
    EXPECT_EQ(controller.contactDetails()->lastName, before.lastName);
}
