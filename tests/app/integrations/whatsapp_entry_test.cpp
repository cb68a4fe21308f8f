// The WhatsApp entry: which copy of the conversation flag decides, the
// template loop (pick, preview, back, confirm) and the busy flag.

#include "app/contacts/contact_detail_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/integrations/whatsapp/whatsapp_entry_controller.h"

#include "tests/app/home/home_fixture.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace {

// Leaves the flag unset when `started` is nullopt, so a case can tell a row that says "not
// started" from a row that says nothing.
ContactData whatsappEntryRow(qint64 id, std::optional<bool> started)
{
    ContactData row;
    row.id = id;
    row.name = u"Row %1"_s.arg(id);
    if (started)
        row.isConversationStarted = IsConversationStarted{*started};
    return row;
}

// The entry's dialogs are scripted here: picks and confirms are queues of answers, while loads,
// pickedFor, previewed and opened record what the entry asked for. A test that queues nothing sees
// the picker closed at its first question.
class WhatsAppEntryTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        entry = std::make_unique<WhatsAppEntryController>();
        // A coroutine lambda reads its captures through the lambda object, so a hook has to stay
        // stored in the entry until the task it returned has finished.
        entry->loadTemplates = [this]() -> QCoro::Task<void> {
            ++loads;
            co_return;
        };
        entry->pickTemplate = [this](QString name) -> QCoro::Task<std::optional<QString>> {
            pickedFor.append(name);
            // Answers are used up in order. An exhausted queue gives nullopt, which is a closed
            // dialog and not an empty template text.
            co_return picks.isEmpty() ? std::nullopt : picks.takeFirst();
        };
        entry->previewTemplate = [this](QString text) -> QCoro::Task<std::optional<bool>> {
            previewed.append(text);
            co_return confirms.isEmpty() ? std::nullopt : confirms.takeFirst();
        };
        entry->openChat = [this](QVariantMap args) { opened.append(args); };
    }

    void TearDown() override
    {
        // The entry goes first: its hooks point at the fixture's counters and lists, which are
        // declared after it and would otherwise be destroyed before it.
        entry.reset();
        platform::Locator::instance().reset();
        HomeTest::TearDown();
    }

    HomeController &home(const QList<ContactData> &rows)
    {
        auto &controller =
            platform::Locator::instance().findOrPut<HomeController>([] { return std::make_unique<HomeController>(); });
        // The controller starts its own loads. An answer that came after the rows below were set
        // could replace them, so all three loads have to end first.
        waitUntil([&] {
            return !controller.isAllContactsLoading() && !controller.isManualContactsLoading() &&
                   !controller.isDeviceContactsLoading();
        });
        controller.deviceContacts.clear();
        controller.allContacts.clear();
        controller.manualContacts.assignAll(rows);
        return controller;
    }

    void profile(qint64 id, bool started, const QString &name = u"Profile Name"_s)
    {
        // Creates the detail controller on the first call and reuses it until the locator is
        // reset, so a second call changes the open profile.
        auto &detail = platform::Locator::instance().findOrPut<ContactDetailController>(
            [] { return std::make_unique<ContactDetailController>(); });
        ContactDetails contact;
        contact.id = id;
        contact.name = name;
        contact.isConversationStarted = IsConversationStarted{started};
        detail.contactDetails.set(contact);
    }

    std::unique_ptr<WhatsAppEntryController> entry;
    int loads = 0;
    QList<std::optional<QString>> picks;
    QList<std::optional<bool>> confirms;
    QStringList pickedFor;
    QStringList previewed;
    QList<QVariantMap> opened;
};

TEST_F(WhatsAppEntryTest, WhichFlagDecides)
{
    struct Case
    {
        const char *what;
        std::optional<std::pair<qint64, bool>> profile;
        QList<ContactData> rows;
        // True expects the chat with no template load. False expects one load and then no chat,
        // because no pick is queued.
        bool opensAtOnce;
    };
    const QList<Case> cases{
        {"the open profile of the contact says started", std::pair<qint64, bool>{7, true}, {}, true},
        {"another contact's profile is ignored; the row decides", std::pair<qint64, bool>{9, true},
         {whatsappEntryRow(7, false)}, false},
        {"another profile, the row says started", std::pair<qint64, bool>{9, false}, {whatsappEntryRow(7, true)}, true},
        {"a row without the flag", std::nullopt, {whatsappEntryRow(7, std::nullopt)}, false},
        {"not among the rows", std::nullopt, {whatsappEntryRow(8, true)}, false},
    };
    for (const Case &c : cases) {
        // The locator keeps the controllers of the previous case, and a profile left open there
        // would take part in this one's decision.
        platform::Locator::instance().reset();
        opened.clear();
        loads = 0;
        home(c.rows);
        if (c.profile)
            profile(c.profile->first, c.profile->second);
        runTask(entry->run(7, u"Ann"_s, u"+9198"_s));
        EXPECT_EQ(loads, c.opensAtOnce ? 0 : 1) << c.what;
        if (c.opensAtOnce) {
            ASSERT_EQ(opened.size(), 1) << c.what;
            // The whole map is compared, so this also shows that no templateText is passed when no
            // template was chosen.
            EXPECT_EQ(opened[0], (QVariantMap{{u"phoneNumber"_s, u"+9198"_s}, {u"contactName"_s, u"Ann"_s}, {u"contactId"_s, 7}}));
        } else {
            EXPECT_TRUE(opened.isEmpty()) << c.what << ": the picker was closed";
        }
        EXPECT_FALSE(entry->isBusy());
    }
}

TEST_F(WhatsAppEntryTest, TheTemplateLoop)
{
    // "Back" in the preview returns to the picker; a confirmed text opens the chat with it.
    picks = {u"Hello Ann"_s, u"Hi Ann"_s};
    confirms = {false, true};
    runTask(entry->run(3, u"Ann"_s, u"+1 555"_s));
    // Traced: "Hello Ann" is previewed and answered false, the picker opens again, "Hi Ann" is
    // previewed and answered true. That makes two picks, both asked for under the same name.
    EXPECT_EQ(pickedFor, (QStringList{u"Ann"_s, u"Ann"_s}));
    EXPECT_EQ(previewed, (QStringList{u"Hello Ann"_s, u"Hi Ann"_s}));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].value(u"templateText"_s), u"Hi Ann"_s);

    // An empty body opens the chat without a template; a blank name takes
    // the open profile's only when that profile shows this contact.
    const QList<std::pair<qint64, QString>> profiles{{3, u"Bea"_s}, {99, QString()}};
    for (const auto &[profileId, greeted] : profiles) {
        opened.clear();
        pickedFor.clear();
        profile(profileId, false, u"Bea"_s);
        // An empty text is a choice, unlike nullopt. The confirms were used up above, so a preview
        // shown here would be answered as closed.
        picks = {u""_s};
        runTask(entry->run(3, u"  "_s, u"+1 555"_s));
        EXPECT_EQ(pickedFor, QStringList{greeted}) << "profile of contact " << profileId;
        ASSERT_EQ(opened.size(), 1);
        EXPECT_FALSE(opened[0].contains(u"templateText"_s));
        // Only the name given to the picker falls back to the profile; the chat still gets the
        // blank name as it was passed in.
        EXPECT_EQ(opened[0].value(u"contactName"_s), u"  "_s);
    }
}

TEST_F(WhatsAppEntryTest, BlankNumbersAndSecondCallsDoNothing)
{
    runTask(entry->run(3, u"Ann"_s, u"  "_s));
    EXPECT_EQ(loads, 0);
    EXPECT_FALSE(entry->isBusy());

    // A call while the picker is open is ignored.
    bool busyMeanwhile = false;
    // Replaces the scripted picker with one that calls run() again from inside the first run, the
    // moment at which the busy flag has to hold.
    entry->pickTemplate = [&](QString) -> QCoro::Task<std::optional<QString>> {
        busyMeanwhile = entry->isBusy();
        auto again = entry->run(3, u"Ann"_s, u"+1"_s);
        // Awaiting the second call here shows that it returns while the first is still suspended.
        // Had it been let through, loads would reach 2.
        co_await again;
        co_return std::nullopt;
    };
    runTask(entry->run(3, u"Ann"_s, u"+1"_s));
    EXPECT_TRUE(busyMeanwhile);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(entry->isBusy());
}

} // namespace
