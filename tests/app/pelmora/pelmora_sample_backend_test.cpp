// The workspace against the sample backend's seeded pipeline: what a user of
// scripts/run browses and changes.

#include "tests/app/pelmora/pelmora_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/pelmora/controllers/pelmora_v2_activity_controller.h"

using namespace Qt::StringLiterals;

namespace {

// Puts the Pelmora fixture on top of the sample backend, so the lists come from its seed and not
// from answers set in the test. The counts expected below are the seed's own and change with it.
class PelmoraSampleBackendTest : public OnSampleBackend<PelmoraTest>
{
};

} // namespace

TEST_F(PelmoraSampleBackendTest, TheSeedReadsStrictlyAndTheWritesLand)
{
    auto &locator = platform::Locator::instance();
    locator.put(std::make_unique<PelmoraV2Controller>());
    PelmoraV2Controller &c = locator.find<PelmoraV2Controller>();
    // Lists, senders and templates each have a loading flag, so all three must be down before a
    // count is read.
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading() && !c.isSendersLoading() && !c.isTemplatesLoading(); }));
    EXPECT_EQ(c.companies.size(), 60);
    EXPECT_EQ(c.peoples.size(), 150);
    EXPECT_EQ(c.emails.size(), 120);
    ASSERT_TRUE(c.config());
    EXPECT_EQ(c.senders.size(), 3);
    EXPECT_EQ(c.templates.size(), 4);
    QSet<QString> states;
    int withoutAddress = 0;
    for (const PelmoraV2Email &email : c.emails())
        states.insert(email.status);
    for (const PelmoraV2People &person : c.peoples())
        withoutAddress += person.email.isEmpty() ? 1 : 0;
    EXPECT_EQ(states, (QSet<QString>{u"pending"_s, u"scheduled"_s, u"sent"_s, u"failed"_s}));
    EXPECT_GT(withoutAddress, 0);
    // Every opened e-mail counts, whatever its status; every person is enriched.
    int opened = 0;
    for (const PelmoraV2Email &email : c.emails())
        opened += email.opened ? 1 : 0;
    EXPECT_EQ(c.emailsOpened(), opened);
    // The seed has at least one person without an address, so equality with the whole list shows
    // that such a person still counts as enriched.
    EXPECT_EQ(c.contactsEnriched(), int(c.peoples.size()));

    // Held as a copy, so its id can still be used once the toggle has changed the controller's
    // list.
    const PelmoraV2Sender paused = c.senders().last();
    EXPECT_FALSE(paused.isActive);
    EXPECT_TRUE(runTask(c.toggleSenderActive(paused.id, true)));
    EXPECT_TRUE(c.senders().last().isActive);
    edit_body::EditBody limit(c.config()->stored, {u"max_emails"_s});
    limit.put(u"max_emails"_s, 12);
    EXPECT_TRUE(runTask(c.saveConfig(c.config()->id, limit)));
    EXPECT_EQ(c.config()->maxEmails, 12);
    EXPECT_TRUE(runTask(c.runDraft()).ok());

    const qsizetype before = c.peoples.size();
    const auto answer = runTask(c.importContacts(QJsonArray{QJsonObject{{u"name"_s, u"New Person"_s}}}));
    ASSERT_TRUE(answer.ok());
    // The import task ends with the server's answer; the longer list is waited for apart from it,
    // from 150 people to 151.
    EXPECT_TRUE(waitUntil([&] { return c.peoples.size() == before + 1 && !c.isLoading(); }));

    locator.put(std::make_unique<PelmoraV2ActivityController>());
    PelmoraV2ActivityController &activity = locator.find<PelmoraV2ActivityController>();
    ASSERT_TRUE(waitUntil([&] { return !activity.isLoading() && !activity.runs.isEmpty(); }));
    EXPECT_EQ(activity.runs.size(), 6);
    ASSERT_TRUE(activity.summary());
    EXPECT_FALSE(activity.timeline.isEmpty());
    const ActivityRun run = activity.runs.at(0);
    const QList<ActivityLogEntry> lines = runTask(activity.service.getRunLogs(run.runId, u"send"_s));
    // The log lines fetched for the "send" event must be as many as the run's own count of it.
    EXPECT_EQ(lines.size(), pelmoraCountOf(run.byEvent, u"send"_s));
}
