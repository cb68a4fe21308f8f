// EmailMainController against the sample backend's seeded agent data: what a
// user of scripts/run browses.

#include "tests/app/email_agent/email_agent_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "tools/sample_backend/routes.h"

using namespace Qt::StringLiterals;

class EmailAgentSampleBackendTest : public OnSampleBackend<EmailAgentTest>
{
};

TEST_F(EmailAgentSampleBackendTest, ListsPageSearchAndSaveATemplate)
{
    EmailMainController &c = EmailMainController::findOrPut();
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

    runTask(c.loadMore());
    runTask(c.loadMore());
    EXPECT_EQ(c.leads.size(), 45);
    EXPECT_FALSE(c.leadsHasMore());

    c.searchText.set(u"ann lee"_s);
    runTask(c.fetchLeads(true));
    ASSERT_FALSE(c.leads().isEmpty());
    for (const EmailContactModel &contact : c.leads())
        EXPECT_EQ(contact.name, u"Ann Lee"_s);

    const EmailAiTemplateModel first = c.aiTemplates().first();
    EXPECT_TRUE(runTask(c.updateTemplate(first.id, u"Renamed"_s, first.subject, first.body, true)));
    EXPECT_EQ(c.aiTemplates().first().name, u"Renamed"_s);
}
