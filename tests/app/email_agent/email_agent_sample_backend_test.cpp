// EmailMainController against the sample backend's seeded agent data: what a
// user of scripts/run browses.

#include "tests/app/email_agent/email_agent_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/email_agent/outreach_settings_controller.h"
#include "tools/sample_backend/routes.h"

using namespace Qt::StringLiterals;

// Drives the two controllers over a sample backend's seeded records, from the first load through
// an edit to the saved result. Each test waits for the controller's own loads, checks the seeded
// figures, changes something through the controller and reads it back, from its list or by a fresh
// fetch. The expected totals and texts are the seed's, so a change to the seeded data has to be
// followed here.
class EmailAgentSampleBackendTest : public OnSampleBackend<EmailAgentTest>
{
};

TEST_F(EmailAgentSampleBackendTest, ListsPageSearchAndSaveATemplate)
{
    EmailMainController &c = EmailMainController::findOrPut();
    // Waits on the busy flag alone; started() would also ask for six requests recorded by the
    // loopback backend.
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading(); }));
    EXPECT_EQ(c.leadsTotal(), 45);
    EXPECT_EQ(c.leads.size(), 20);
    EXPECT_EQ(c.companiesTotal(), 30);
    EXPECT_EQ(c.aiTemplates.size(), 4);
    ASSERT_TRUE(c.funnelStats());
    EXPECT_EQ(c.funnelStats()->emailsTotal, 45);
    EXPECT_TRUE(c.isSchedulerRunning());
    ASSERT_TRUE(c.schedulerConfig());
    EXPECT_EQ(c.schedulerConfig()->discoveryLimit, 25);

    // 45 contacts at 20 a page arrive as 20 + 20 + 5, so two more loads reach the end.
    runTask(c.loadMore());
    runTask(c.loadMore());
    EXPECT_EQ(c.leads.size(), 45);
    EXPECT_FALSE(c.leadsHasMore());

    c.searchText.set(u"ann lee"_s);
    runTask(c.fetchLeads(true));
    // Without this an empty answer would pass, as the loop below would have nothing to check.
    ASSERT_FALSE(c.leads().isEmpty());
    for (const EmailContactModel &contact : c.leads())
        EXPECT_EQ(contact.name, u"Ann Lee"_s);

    // A copy, because the save replaces the entry in the controller's list.
    const EmailAiTemplateModel first = c.aiTemplates().first();
    edit_body::EditBody rename(first.stored, {u"name"_s, u"is_default"_s});
    rename.put(u"name"_s, u"Renamed"_s).put(u"is_default"_s, true);
    EXPECT_TRUE(runTask(c.updateTemplate(first.id, rename)));
    EXPECT_EQ(c.aiTemplates().first().name, u"Renamed"_s);
}

class OutreachSettingsSampleBackendTest : public OnSampleBackend<EmailAgentWindowTest>
{
};

TEST_F(OutreachSettingsSampleBackendTest, FiltersMergeIntoTheRecordAndARunIsQueued)
{
    OutreachSettingsController &c = OutreachSettingsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading(); }));
    ASSERT_NE(c.settingsId, 0);
    EXPECT_TRUE(c.linkedinConnected());
    EXPECT_EQ(c.discoveryTime(), u"9:00 AM"_s);
    EXPECT_EQ(c.jobTitles(), (QList<QString>{u"Head of Sales"_s, u"CTO"_s}));
    EXPECT_EQ(c.revenueMin(), u"1000000"_s) << "a number in a text key reads as its text";

    c.addToList(c.keywordTags, u"Mining"_s);
    runTask(c.saveFilters());
    c.discoveryTime.set(u"7:30 PM"_s);
    runTask(c.saveDiscoveryFrequency());
    // Both toasts have to be up at the same moment, as the condition reads the texts anew at each
    // try.
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Filters saved"_s) && toastTexts().contains(u"Discovery settings saved"_s); })) << toastTexts().join(u"|"_s).toStdString();

    // A fresh load sees both saves and the keys no page edits.
    const auto read = runTask(OutreachSettingsService().fetchSettings());
    ASSERT_TRUE(read.ok() && read.value());
    const std::optional<OutreachSettingsModel> &again = read.value();
    // The page shows "7:30 PM" while the record holds the 24-hour form, so the save has to convert
    // it.
    EXPECT_EQ(again->discoveryTime, u"19:30"_s);
    EXPECT_EQ(again->advancedSearchSettings.value(u"keyword_tags"_s).toArray(), QJsonArray{u"Mining"_s});
    // Neither save touches this key; it would be lost if a save replaced the record instead of
    // merging into it.
    EXPECT_EQ(again->maxEmailsPerDay, 50);

    runTask(c.runNow());
    EXPECT_TRUE(waitUntil([&] {
        // The opening text is 17 characters long, so an ellipsis at index 25 means the id is cut
        // to its first 8 characters.
        for (const QString &text : toastTexts())
            if (text.startsWith(u"Task queued (id: "_s) && text.indexOf(u"…"_s) == 25)
                return true;
        return false;
    }));
}
