// The partner data against the sample backend's seeded partners, saved
// partner lists and allocated leads: what a user of scripts/run works with.

#include "tests/app/core/sample_backend_fixture.h"
#include "tests/app/partners/partners_fixture.h"

#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

using namespace Qt::StringLiterals;

namespace {

// PartnersTest is only an alias of MemberRecordsTest, so this class gives the suite a name of its
// own while running that fixture on the sample backend.
class PartnersSampleBackendTest : public OnSampleBackend<PartnersTest>
{
};

} // namespace

// The steps form one story and depend on their order: the partner created midway is edited, then
// added to a saved list and looked up there.
TEST_F(PartnersSampleBackendTest, PagesFiltersProfileAndLeads)
{
    PartnersController controller;
    runTask(controller.fetchPartners());
    ASSERT_TRUE(controller.errorMessage().isEmpty()) << controller.errorMessage().toStdString();
    EXPECT_EQ(controller.partners.size(), 20);
    EXPECT_EQ(controller.totalCount(), 45);
    for (const Partner &partner : controller.partners())
        EXPECT_FALSE(partner.name.isEmpty()) << "every key shape gives a name";
    // Passing true adds the next page to the rows already held: 20 + 20 + 5 gives 45, after which
    // nothing more is left to fetch.
    runTask(controller.fetchPartners(true));
    runTask(controller.fetchPartners(true));
    EXPECT_EQ(controller.partners.size(), 45);
    EXPECT_FALSE(controller.hasMore());

    controller.filterCountries.set(u"India,France"_s);
    runTask(controller.applyPartnerFilters());
    // An empty result would let the loop below pass without checking anything.
    ASSERT_FALSE(controller.partners.isEmpty());
    for (const Partner &partner : controller.partners())
        EXPECT_TRUE(partner.country == u"India"_s || partner.country == u"France"_s);
    // Clearing hands back no task to run here, so the test polls until a full first page of 20 is
    // back.
    controller.clearPartnerFilter();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && controller.partners.size() == 20; }));

    // A partner is created with a business and a dial code, then edited.
    controller.emailController.set(u"new.partner@partners.example"_s);
    controller.passwordController.set(u"secret12"_s);
    controller.contactPersonController.set(u"New Partner"_s);
    controller.phoneDialCode.set(u"91"_s);
    controller.phoneController.set(u"9876543210"_s);
    controller.selectBusiness(PartnerBusinessChoice{1, u"Rivevad Labs"_s});
    ASSERT_TRUE(runTask(controller.savePartner()));
    // The new partner is expected at the top of the list right after saving.
    const qint64 created = controller.partners[0].id;
    EXPECT_EQ(controller.partners[0].contact, u"+919876543210"_s);
    runTask(controller.fetchPartnerById(created));
    ASSERT_TRUE(controller.partnerDetail());
    // The form is filled from the fetched detail before one field changes, and passing the id to
    // savePartner makes it an edit.
    controller.prefillFromPartnerDetail(*controller.partnerDetail());
    controller.cityController.set(u"Nairobi"_s);
    EXPECT_TRUE(runTask(controller.savePartner(created)));

    runTask(controller.fetchAssignedLeads(101, 2, 20));
    const int assigned = controller.assignedLeadsCount();
    EXPECT_GE(assigned, 25);
    // Page 2 holds what is left after the first 20, at most 20: 25 leads give 5 rows, 50 give 20.
    EXPECT_EQ(controller.assignedLeads.size(), std::min(20, assigned - 20));
    EXPECT_TRUE(runTask(controller.unassignLeadFromPartner(controller.assignedLeads[0].id, 101)));
    // The count is fetched again so that it comes from the backend after the removal.
    runTask(controller.fetchAssignedLeads(101, 1, 20));
    EXPECT_EQ(controller.assignedLeadsCount(), assigned - 1);

    PartnerListController lists;
    runTask(lists.fetchPartnerLists());
    ASSERT_GE(lists.partnerLists.size(), 3);
    const qint64 listId = lists.partnerLists().last().id;
    // Emptying the selection first ensures that only the created partner is toggled on and added.
    controller.clearPartnerSelection();
    controller.togglePartnerSelection(created);
    EXPECT_TRUE(runTask(controller.addPartnersToList(listId)));
    PartnerListDetailController one;
    runTask(one.fetchPartnerListDetail(listId));
    ASSERT_TRUE(one.listDetail()) << one.errorMessage().toStdString();
    ASSERT_FALSE(one.filteredRecords.isEmpty());
    // The newly added record is expected last in the list.
    const PartnerRecord added = one.filteredRecords().last();
    EXPECT_EQ(added.objectId, created);
    ASSERT_TRUE(added.data);
    EXPECT_EQ(added.data->name, u"New Partner"_s) << "an added partner is listed as the partner it is";
}
