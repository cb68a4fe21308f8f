// AddContactListController: the payload, names, visibility and the single
// and bulk adds through a callback or the outreach workspace.

#include "tests/app/contacts/contacts_fixture.h"

#include "app/contacts/add_contact_list_controller.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Checks the picker that adds known contacts to an outreach list, from the payload built for one
// contact up to the bulk add. The picker has two ways out: a callback given at construction, or
// else the import hook of the outreach workspace, and this choice also decides which contacts are
// visible. The fixture serves one page of four contacts, one of them without an e-mail, and
// start() waits for that page before a test acts. After an add, the tests read the picker's sets
// of selected, adding and added ids, the payloads the import received and the last message.
ContactData contact(qint64 id, const QString &name, const QString &lastName, const QString &email = {})
{
    ContactData row;
    row.id = id;
    row.name = name;
    row.lastName = lastName;
    row.email = email;
    return row;
}

TEST(AddContactListPayload, NamesAndPayload)
{
    EXPECT_EQ(AddContactListController::fullName(contact(1, u"Ann"_s, {})), u"Ann"_s);
    // A contact without names still needs something to show, so a question mark stands in.
    EXPECT_EQ(AddContactListController::initials(contact(1, {}, {})), u"?"_s);
    // One letter is taken from each name field, in upper case. "de la cruz" is a single field and
    // gives just "D".
    EXPECT_EQ(AddContactListController::initials(contact(1, u"ann"_s, u"de la cruz"_s)), u"AD"_s);
    EXPECT_EQ(AddContactListController::initials(contact(1, u"bo"_s, {})), u"B"_s);
    ContactData row = contact(1, u"Ann"_s, {}, u"a@x.io"_s);
    row.title = u"CTO"_s;
    row.personLinkedinUrl = u"https://in/ann"_s;
    const QJsonObject payload = AddContactListController::toPayload(row);
    // The whole object is compared, so an extra key would fail too: the id is not part of the
    // payload. Unset fields go out as empty strings, and the profile address travels under the key
    // linkedin_url.
    EXPECT_EQ(payload, (QJsonObject{{u"name"_s, u"Ann"_s}, {u"email"_s, u"a@x.io"_s}, {u"title"_s, u"CTO"_s},
                                    {u"company_name"_s, u""_s}, {u"linkedin_url"_s, u"https://in/ann"_s},
                                    {u"website"_s, u""_s}}));
}

class AddContactListTest : public ContactsTest
{
protected:
    void SetUp() override
    {
        ContactsTest::SetUp();
        // The fourth row has no e-mail. It makes the difference between three and four visible
        // contacts in the tests below.
        QJsonArray rows{contactRow(1), contactRow(2), contactRow(3), QJsonObject{{u"id"_s, 4}, {u"name"_s, u"No mail"_s}}};
        backend.answer("GET", u"/mastercontacts/"_s, Answer::json(QJsonObject{{u"count"_s, 4}, {u"results"_s, rows}}));
    }
    void TearDown() override
    {
        // The hook is shared by the whole process and the lambda set by workspaceAnswers() holds
        // this fixture's address, so it must be gone before the fixture is.
        OutreachImportHook::current() = {};
        ContactsTest::TearDown();
    }

    AddContactListController &start(ContactImportCallback callback = {})
    {
        // Constructed here because the callback is a constructor argument. An empty callback
        // selects the way through the workspace.
        platform::Locator::instance().put(std::make_unique<AddContactListController>(std::move(callback)));
        auto &picker = platform::Locator::instance().find<AddContactListController>();
        // The first page loads in the background. EXPECT is used since a gtest ASSERT needs a
        // function that returns void.
        EXPECT_TRUE(waitUntil([&] { return !picker.visibleContacts().isEmpty(); })) << "the first page came";
        return picker;
    }

    // A workspace import that answers `answer` and counts its calls.
    void workspaceAnswers(std::optional<QJsonObject> answer)
    {
        // The answer is captured by value, as the hook is called long after this function has
        // returned. Calling workspaceAnswers() again replaces the earlier answer.
        OutreachImportHook::current().importContacts = [this, answer](QJsonArray payloads) -> QCoro::Task<std::optional<QJsonObject>> {
            imports.append(payloads);
            co_return answer;
        };
    }

    // One entry per import call, each holding the payloads sent together.
    QList<QJsonArray> imports;
};

TEST_F(AddContactListTest, WithoutACallbackOnlyContactsWithAnEmail)
{
    EXPECT_EQ(start().visibleContacts().size(), 3);
}

TEST_F(AddContactListTest, WithACallbackEveryoneAndOneImportPerContact)
{
    QList<QJsonArray> received;
    // The pause keeps the first add running long enough for the second one to meet it.
    auto &picker = start([&received](QJsonArray payloads) -> QCoro::Task<void> {
        received.append(payloads);
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    });
    EXPECT_EQ(picker.visibleContacts().size(), 4);
    // A copy, so that the row does not depend on the picker's list while the add runs.
    const ContactData row = picker.visibleContacts().at(0);
    // Started but not awaited: its id now counts as being added, which is what makes the next call
    // return without an import.
    auto first = picker.addContact(row);
    runTask(picker.addContact(row)); // already adding: nothing
    runTask(std::move(first));
    EXPECT_EQ(received.size(), 1);
    EXPECT_EQ(picker.addedIds.values(), QList<qint64>{1});
    EXPECT_TRUE(picker.addingIds.isEmpty());
}

TEST_F(AddContactListTest, WorkspaceSingleAdd)
{
    auto &picker = start();
    // The import did answer, but an entry in "errors" makes it a failure. The contact is not
    // marked as added, so the user may try again, as happens below.
    workspaceAnswers(QJsonObject{{u"errors"_s, QJsonArray{u"dup"_s}}});
    runTask(picker.addContact(picker.visibleContacts().at(1)));
    EXPECT_TRUE(picker.addedIds.isEmpty());
    EXPECT_EQ(messages.texts().last(), u"Failed to add contact"_s);
    // An "errors" key with an empty list is a success; the content decides, not the key.
    workspaceAnswers(QJsonObject{{u"errors"_s, QJsonArray{}}});
    runTask(picker.addContact(picker.visibleContacts().at(1)));
    EXPECT_EQ(picker.addedIds.values(), QList<qint64>{2});
    EXPECT_EQ(messages.texts().last(), u"Contact 2 added"_s);
}

TEST_F(AddContactListTest, WorkspaceBulkAddTellsTheAnswersCountAndMarksEveryoneSent)
{
    auto &picker = start();
    for (qint64 id : {1, 2, 3, 4}) // 4 has no e-mail: not a candidate
        picker.toggleSelect(id);
    // Three contacts are sent and the answer speaks of two. The message gives the answer's number,
    // while all three sent ids are marked as added.
    workspaceAnswers(QJsonObject{{u"people"_s, 2}});
    runTask(picker.addSelected());
    // An assert, since the next line reads the first entry.
    ASSERT_EQ(imports.size(), 1);
    EXPECT_EQ(imports[0].size(), 3);
    EXPECT_EQ(messages.texts().last(), u"2 contacts added"_s);
    EXPECT_EQ(picker.addedIds.values(), (QList<qint64>{1, 2, 3})); // none can be sent twice
    EXPECT_TRUE(picker.selectedIds.isEmpty());
    EXPECT_FALSE(picker.isAdding());

    picker.toggleSelect(1); // added already: nothing to send
    runTask(picker.addSelected());
    EXPECT_EQ(imports.size(), 1);

    picker.addedIds.clear(); // as on a new visit
    picker.toggleSelect(2);
    // The answer is a refusal this time. The selection is cleared all the same, so contact 3 has
    // to be selected anew below.
    workspaceAnswers(QJsonObject{{u"errors"_s, QJsonArray{u"x"_s}}});
    runTask(picker.addSelected());
    EXPECT_EQ(messages.texts().last(), u"Failed to add contacts"_s);
    EXPECT_TRUE(picker.selectedIds.isEmpty());

    OutreachImportHook::current() = {}; // no workspace: fails without hanging
    picker.toggleSelect(3);
    runTask(picker.addSelected());
    EXPECT_FALSE(picker.isAdding());
    EXPECT_EQ(messages.texts().last(), u"Failed to add contacts"_s);
}

} // namespace
