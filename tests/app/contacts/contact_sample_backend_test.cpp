// The contact controllers against the sample backend's seeded contacts and
// master contacts: what a user of scripts/run sees.

#include "tests/app/contacts/contacts_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/contacts/add_contact_list_controller.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/contacts/contact_lists_controllers.h"
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"
#include "tests/support/task_runner.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

class ContactSampleBackendTest : public OnSampleBackend<ContactsTest>
{
};

TEST_F(ContactSampleBackendTest, MasterContactsPageAndPicker)
{
    auto &master = MasterContactsController::findOrPut();
    // The wait also ends on an error, so a failed load shows up as a message in the next check and
    // not as a mere timeout.
    ASSERT_TRUE(waitUntil([&] { return !master.contacts.isEmpty() || !master.errorMessage().isEmpty(); }));
    EXPECT_EQ(master.errorMessage(), u""_s);
    EXPECT_EQ(master.contacts.size(), 20);
    EXPECT_EQ(master.totalCount(), 45);
    // The second page is appended: 20 + 20 gives 40 of the 45.
    runTask(master.fetchMasterContacts(true));
    EXPECT_EQ(master.contacts.size(), 40);

    // The locator takes ownership of the controller, which is why it is looked up again below. It
    // loads its contacts without a further call.
    platform::Locator::instance().put(std::make_unique<AddContactListController>());
    ASSERT_TRUE(waitUntil(
        [] { return !platform::Locator::instance().find<AddContactListController>().visibleContacts().isEmpty(); }));
    const auto visible = platform::Locator::instance().find<AddContactListController>().visibleContacts();
    EXPECT_LT(visible.size(), 20); // those without an e-mail are left out
    EXPECT_GT(visible.size(), 0);

    // True is passed for an id taken from the master contacts; the next test leaves the argument
    // out for the user's own contacts.
    runTask(ContactDetailController::findOrPut().fetchContactDetails(master.contacts[0].id, true));
    ASSERT_TRUE(ContactDetailController::findOrPut().contactDetails());
    // Comparing the name shows that the details belong to the same contact as the row.
    EXPECT_EQ(ContactDetailController::findOrPut().contactDetails()->name, master.contacts[0].name);
}

TEST_F(ContactSampleBackendTest, ContactDetailAndCustomLog)
{
    auto &mine = MyContactsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !mine.contacts.isEmpty() || !mine.errorMessage().isEmpty(); }));
    ASSERT_FALSE(mine.contacts.isEmpty()) << mine.errorMessage().toStdString();
    // The id is copied, so it does not depend on the list staying unchanged during the calls
    // below.
    const qint64 id = mine.contacts[0].id;
    auto &detail = ContactDetailController::findOrPut();
    runTask(detail.fetchContactDetails(id));
    ASSERT_TRUE(detail.contactDetails()) << detail.errorMessage().toStdString();
    EXPECT_TRUE(runTask(detail.addCustomLog(id, u"Called, no answer"_s)));
    // Adding a log also makes the logs available in the controller; the test does not fetch them
    // itself.
    ASSERT_TRUE(detail.contactLogs());
    // A single entry means that this contact had no logs before.
    ASSERT_EQ(detail.contactLogs()->logs.size(), 1);
    // The call passes only the contact and the text, so the performer is filled in elsewhere.
    EXPECT_EQ(detail.contactLogs()->logs[0].performedBy.id, 1);
}

} // namespace
