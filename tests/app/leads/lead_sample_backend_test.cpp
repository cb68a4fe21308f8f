// The lead controllers against the sample backend's seeded leads: what a user
// of scripts/run sees on the lead pages.

#include "tests/app/leads/leads_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/leads/lead_export_helper.h"
#include "app/leads/lead_list_controller.h"
#include "app/leads/my_leads_controller.h"
#include "platform/plugins/file_selection_plugin.h"
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the system's file dialogs: saving answers with the preset path, and the other
// dialogs answer as if the user had cancelled.
class SaveInto final : public platform::FileSelectionPlugin
{
public:
    // Has to be set before the export asks for a location, since it is the whole answer.
    QString path;
    QCoro::Task<std::optional<QString>> openFile(platform::OpenFileOptions) override { co_return std::nullopt; }
    QCoro::Task<QStringList> openFiles(platform::OpenFileOptions) override { co_return QStringList(); }
    QCoro::Task<std::optional<QString>> saveLocation(platform::SaveLocationOptions) override
    {
        const QString chosen = path; // a copy: the member must outlive the answer
        co_return chosen;
    }
    QCoro::Task<std::optional<QString>> directoryPath(QString, QString) override { co_return std::nullopt; }
};

// Adds nothing of its own: it takes the leads set-up and points it at the sample backend, so the
// answers come from seeded data instead of routes written for each test.
class LeadSampleBackendTest : public OnSampleBackend<LeadsTest>
{
};

TEST_F(LeadSampleBackendTest, TheSeededLeadsReadAndFilter)
{
    LeadsController &leads = startLeads();
    EXPECT_EQ(leads.errorMessage(), u""_s);
    // Only the first page is loaded here, while totalCount() speaks for all the leads on the
    // server.
    EXPECT_EQ(leads.leads.size(), 20);
    EXPECT_GE(leads.totalCount(), 300);
    EXPECT_TRUE(leads.hasMore());
    // Older records keep their stage in the business info only.
    for (const Lead &lead : leads.leads)
        EXPECT_FALSE(lead.leadStage.isEmpty()) << lead.id;

    // The next page is added to the loaded one, so 20 leads grow to 40.
    runTask(leads.fetchLeads(false, true));
    EXPECT_EQ(leads.leads.size(), 40);

    leads.filters.selectedLeadStage.set(u"LOST"_s);
    leads.filters.selectedCountries.set(u"India,Germany"_s);
    // Setting the filters fetches nothing by itself; the list changes when they are applied.
    runTask(leads.applyLeadFilters());
    // An empty list would let the loop below pass without checking a single lead.
    ASSERT_FALSE(leads.leads.isEmpty());
    for (const Lead &lead : leads.leads) {
        // Different filters narrow each other, while the countries within one filter are
        // alternatives: a lead must be LOST and in either of the two.
        EXPECT_EQ(lead.leadStage, u"LOST"_s);
        EXPECT_TRUE(lead.country == u"India" || lead.country == u"Germany") << lead.country.toStdString();
    }
}

TEST_F(LeadSampleBackendTest, OneLeadItsLogAndItsStage)
{
    LeadsController &leads = startLeads();
    const qint64 id = leads.leads().first().id;
    runTask(leads.fetchLeadById(id));
    ASSERT_TRUE(leads.leadDetails());
    EXPECT_EQ(leads.leadDetails()->id, id);
    EXPECT_EQ(leads.detailsError(), u""_s);
    runTask(leads.fetchLeadLogs(id));
    ASSERT_TRUE(leads.leadLogs());
    // Copied before the new entry is added, because leadLogs() then holds the refreshed log.
    const qsizetype entries = leads.leadLogs()->logs.size();
    EXPECT_GE(entries, 1);

    EXPECT_TRUE(runTask(leads.addCustomLeadLog(id, u"Called, will follow up"_s)));
    // No fetch stands in between: adding an entry also brings the shown log up to date, with the
    // newest entry first.
    EXPECT_EQ(leads.leadLogs()->logs.size(), entries + 1);
    EXPECT_EQ(leads.leadLogs()->logs.first().action, u"custom_log"_s);

    leads.selectedLeadId.set(id); // its profile shows it: the stage change reloads it
    runTask(leads.updateBusinessStageWithId(id, {.stage = u"SALES_QUALIFIED"_s}));
    // The change must reach both the row in the list and the open details. first() still finds the
    // same lead because the update keeps its place.
    EXPECT_EQ(leads.leads().first().leadStage, u"SALES_QUALIFIED"_s);
    EXPECT_EQ(leads.leadDetails()->businessInfo->leadStage, u"SALES_QUALIFIED"_s);

    // Emptied first, so nothing from earlier input is saved along with this lead's values.
    leads.clearLeadForm();
    leads.prefillFromLead(leads.leads().first());
    leads.form.companyField.set(u"Renamed Ltd"_s);
    EXPECT_TRUE(runTask(leads.saveLead(id)));
    EXPECT_EQ(leads.leads().first().company, u"Renamed Ltd"_s);
}

TEST_F(LeadSampleBackendTest, PartnersAreAllocated)
{
    LeadsController &leads = startLeads();
    const QList<QJsonObject> partners = runTask(leads.fetchPartners(1, QString())).value();
    ASSERT_GE(partners.size(), 2);
    const qint64 partner = partners.first().value(u"id"_s).toInteger();
    const qint64 id = leads.leads().last().id;
    EXPECT_TRUE(runTask(leads.assignPartnersToLead(id, {partner})).ok());
    runTask(leads.fetchLeadById(id));
    // Reads the current details on each call, so the lead must be fetched again after every
    // change; otherwise the answer describes the state before it.
    const auto has = [&] {
        for (const QJsonValue a : leads.leadDetails()->partnerAssignments)
            if (a.toObject().value(u"partner_id"_s).toInteger() == partner)
                return true;
        return false;
    };
    EXPECT_TRUE(has());
    EXPECT_TRUE(runTask(leads.unassignPartnerFromLead(id, partner)).ok());
    runTask(leads.fetchLeadById(id));
    EXPECT_FALSE(has());
}

TEST_F(LeadSampleBackendTest, MyLeadsAndSavedLists)
{
    MyLeadsController mine;
    runTask(mine.fetchMyLeads());
    EXPECT_EQ(mine.errorMessage(), u""_s);
    EXPECT_FALSE(mine.leads.isEmpty());

    LeadListController lists;
    runTask(lists.fetchLeadLists());
    EXPECT_EQ(lists.errorMessage(), u""_s);
    ASSERT_GE(lists.leadLists.size(), 8);
    LeadListDetailController detail;
    runTask(detail.fetchLeadListDetail(lists.leadLists().first().id));
    ASSERT_TRUE(detail.leadListDetail());
    // The count announced in the overview must equal the number of records the detail delivers.
    EXPECT_EQ(detail.leadListDetail()->listRecords.size(), lists.leadLists().first().recordCount);
    EXPECT_TRUE(detail.leadListDetail()->listRecords.first().recordData.has_value());
}

TEST_F(LeadSampleBackendTest, TheExportIsAWorkbook)
{
    // The test keeps its own pointer, so it can still read the path after handing the plugin to
    // the registry.
    auto files = std::make_shared<SaveInto>();
    files->path = dir.filePath(u"leads.xlsx"_s);
    registry.registerPlugin<platform::FileSelectionPlugin>(files);
    startLeads();
    runTask(LeadExportHelper::exportXlsxPageWise(nullptr, 1));
    // The message gives the file name alone, without its folder.
    EXPECT_EQ(messages.texts().last(), u"Saved leads.xlsx"_s);
    QFile saved(files->path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.read(2) == "PK"); // a zip container, as every XLSX is
}

} // namespace
