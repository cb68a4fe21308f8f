// A signed-in user's road through the lead screens against the sample
// backend's seeded leads and lists: the lead page, paging, sorting, search,
// a filter and its chip, an inline stage change, a lead's profile with each
// field group saved from its drawer, a new lead and a saved list.

#include "tests/app/leads/leads_fixture.h"
#include "tests/support/form_fields.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/controller/home_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lead_screens/add/add_lead_screen_desktop.h"
#include "app/lead_screens/add/lead_list_detail_screen_desktop.h"
#include "app/lead_screens/fields/lead_edit_drawers.h"
#include "app/lead_screens/lead_screen_links.h"
#include "app/lead_screens/lead_screens_feature.h"
#include "app/lead_screens/page/lead_table.h"
#include "app/lead_screens/page/leads_screen_desktop.h"
#include "app/lead_screens/profile/lead_profile_screen_desktop.h"
#include "app/leads/lead_list_controller.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"

#include "platform/overlay/overlay_host.h"
#include "tests/support/test_clock.h"
#include "tests/support/screen_shots.h"
#include "tests/support/page_window.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Adds a page window to the leads fixture running on the sample backend. The test below is one
// long walk, and later steps rely on what earlier ones left: the page total, the lead held as
// first, the navigation stack and the records already changed.
class LeadJourneyTest : public OnSampleBackend<LeadsTest>, protected PageWindow
{
protected:
    // The page registry is static, so it is emptied before the feature registers its pages and
    // again in TearDown; otherwise pages registered by one test would still be there for the next.
    // The navigation controller must be in the locator before nav() or topPage() is used.
    void SetUp() override
    {
        OnSampleBackend::SetUp();
        setRole(UserRole::masterAdmin);

        openPageWindow(QSize(1280, 800));
        ShellPages::clear();
        registerLeadScreensFeature();
        platform::Locator::instance().put(std::make_unique<DesktopNavController>());
        platform::Locator::instance().put(std::make_unique<HomeController>());
    }

    void TearDown() override
    {
        // The window closes first, so that the pages in it go while the controllers and backend
        // they work with still exist.
        closePageWindow();
        ShellPages::clear();
        LeadsTest::TearDown();
    }

    DesktopNavController &nav() { return platform::Locator::instance().find<DesktopNavController>(); }

    // Gives null both for an empty stack and for a top page of another type, so one ASSERT_NE at
    // the caller covers a page that did not open and a wrong page that did.
    template <typename Page>
    Page *topPage()
    {
        const QList<QWidget *> pages = nav().stackPages();
        return pages.isEmpty() ? nullptr : qobject_cast<Page *>(pages.last());
    }

    // Puts the top page of the stack in the window, as the shell does.
    void show(QWidget *page)
    {
        // Adding the page to the layout also makes it a child of the window, where
        // window->findChildren can reach what it holds. A failed ASSERT here leaves only this
        // helper; the calling test goes on.
        window->layout()->addWidget(page);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void shot(const QString &name)
    {
        saveSettledShot(*window, u"leads"_s, u"journey_"_s + name);
    }

    // Reads the sample backend's own records and not the controller's copy, so a check through it
    // proves that a change was stored. An unknown id gives an empty object, whose values then read
    // as empty text.
    QJsonObject storedLead(qint64 id) const
    {
        for (const QJsonObject &lead : data.collections.value(u"records"_s).records)
            if (lead.value(u"id"_s).toInteger() == id)
                return lead;
        return {};
    }
};

TEST_F(LeadJourneyTest, BrowseEditAddAndOpenAList)
{
    LeadsController &leads = startLeads();
    auto *page = qobject_cast<LeadsScreenDesktop *>(ShellPages::create(LeadPageIds::leads, u"Leads"_s));
    ASSERT_NE(page, nullptr);
    show(page);
    // Not loading is also true before a load has begun, so the row count is awaited with it.
    ASSERT_TRUE(waitUntil([&] { return !leads.isLoading() && leads.leads.size() == 20; }));
    const qint64 total = leads.totalCount();
    EXPECT_GE(total, 300);
    // Rounds up to whole pages of 20: 300 leads give 319 / 20 = 15 pages, 301 give 320 / 20 = 16.
    EXPECT_EQ(page->totalPages(), int((total + 19) / 20));
    shot(u"page"_s);

    // Paging asks the server for the page.
    runTask(page->goToPage(2));
    EXPECT_EQ(page->currentPage(), 2);
    EXPECT_EQ(backend.requests().size(), 0); // everything went to the sample backend
    ASSERT_EQ(leads.leads.size(), 20);

    // Sorting orders the rows held.
    page->onSort(u"name"_s);
    const QList<Lead> shown = page->leadsTable()->shownRows();
    ASSERT_EQ(shown.size(), 20);
    for (int i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i - 1].name.compare(shown[i].name, Qt::CaseInsensitive), 0) << i;

    // A search reloads the first page with the hits.
    const QString wanted = leads.leads.at(0).email;
    page->onSearchChanged(wanted);
    // The row's e-mail is part of the condition because the loading flag may still be down, with
    // the old rows in place, when the search has not started yet.
    ASSERT_TRUE(waitUntil([&] {
        return !leads.isLoading() && leads.leads.size() == 1 && leads.leads.at(0).email == wanted;
    }, std::chrono::seconds(3)));
    page->onSearchChanged(QString());
    ASSERT_TRUE(waitUntil([&] { return !leads.isLoading() && leads.leads.size() == 20; }, std::chrono::seconds(3)));

    // A filter narrows the list and shows its chip; removing the chip lifts it.
    leads.filters.selectedLeadStage.set(u"LOST"_s);
    runTask(leads.applyLeadFilters());
    // Checked first, as the loop below would pass without testing anything on an empty list.
    ASSERT_FALSE(leads.leads.isEmpty());
    for (const Lead &lead : leads.leads)
        EXPECT_EQ(lead.leadStage, u"LOST"_s);
    ASSERT_FALSE(leads.appliedFilters.isEmpty());
    shot(u"filtered"_s);
    // Held by value, since the removal empties the list this entry sits in.
    const AppliedFilter chip = leads.appliedFilters.at(0);
    leads.removeAppliedFilter(chip.key, chip.value);
    ASSERT_TRUE(waitUntil([&] { return !leads.isLoading() && leads.appliedFilters.isEmpty(); }));
    // Waited for separately: the chip can be gone before the unfiltered count has arrived.
    ASSERT_TRUE(waitUntil([&] { return leads.totalCount() == total; }));

    // An inline stage change reaches the record.
    const Lead first = leads.leads.at(0);
    // The lead is a copy too, so its id and name stay usable below whatever happens to the list.
    runTask(leads.updateBusinessStageWithId(first.id, LeadStageChange{u"RESPONDED"_s, std::nullopt}));
    // The stage may be stored inside business_info or at the record's top level, and either place
    // counts. A missing key reads as an empty value, so the lookups need no checks of their own.
    EXPECT_TRUE(waitUntil([&] {
        return storedLead(first.id).value(u"business_info"_s).toObject().value(u"lead_stage"_s).toString()
                   == u"RESPONDED"_s
            || storedLead(first.id).value(u"lead_stage"_s).toString() == u"RESPONDED"_s;
    }));

    // The name opens the profile with the lead's name as the title.
    LeadPages::openLeadProfile(first.id, first.name);
    auto *profile = topPage<LeadProfileScreenDesktop>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(nav().pageTitleValue(), first.name);
    // Both pages share the window's layout; the list is hidden so that the profile gets the whole
    // area.
    page->hide();
    show(profile);
    ASSERT_TRUE(waitUntil([&] { return profile->state() == LeadProfileScreenDesktop::State::Data; },
                          std::chrono::seconds(3)));
    shot(u"profile"_s);

    // Each field group saves from its drawer and the profile reloads.
    for (int g = 0; g < kLeadFieldGroupCount; ++g) {
        // The cast relies on the groups being numbered from 0 without gaps up to
        // kLeadFieldGroupCount.
        const auto group = LeadFieldGroup(g);
        ASSERT_TRUE(leads.leadDetails());
        // Counted before the drawer opens, so that a higher count after the save can only come
        // from a new request for this lead.
        const qsizetype loadsBefore = sample.countOf("GET", u"/records/%1/"_s.arg(first.id));
        ASSERT_TRUE(LeadEditors::openDrawer(group, profile, *leads.leadDetails(), profile->refreshCallback()));
        LeadEditDrawerForm *form = nullptr;
        // Forms of drawers closed in earlier rounds may still be children of the window, so the
        // form must be both shown and of this round's group.
        ASSERT_TRUE(waitUntil([&] {
            for (LeadEditDrawerForm *candidate : window->findChildren<LeadEditDrawerForm *>())
                if (candidate->isShown() && candidate->group() == group)
                    form = candidate;
            return form != nullptr;
        })) << g;
        if (group == LeadFieldGroup::BasicInfo) {
            // This is the value looked up in the stored record after the loop.
            retype(form->textField(u"city"_s), u"Lisbon"_s);
            if (form->phoneField(u"mobile_phone"_s)->number().isEmpty()) // required here
                form->phoneField(u"mobile_phone"_s)->setNumber(u"9876543210"_s);
        }
        if (group == LeadFieldGroup::ProfessionalDetails && g == 1)
            shot(u"drawer"_s);
        // The drawer closes (and its form goes) once the save succeeded.
        const QPointer<LeadEditDrawerForm> open(form);
        form->save();
        // The guard turns null if the form is deleted, and a form that still exists reports that
        // it is hidden; both count as closed. A refused save would leave the drawer open until the
        // time limit.
        ASSERT_TRUE(waitUntil([&] { return !open || !open->isShown(); }, std::chrono::seconds(3))) << g;
        EXPECT_TRUE(waitUntil([&] {
            return sample.countOf("GET", u"/records/%1/"_s.arg(first.id)) > loadsBefore;
        })) << g;
        settleAnimations(); // the drawer slides out
    }
    // Looked up only after the last group was saved, so it also shows that the later saves did not
    // put the old city back.
    EXPECT_EQ(storedLead(first.id).value(u"city"_s).toString(), u"Lisbon"_s);

    // A new lead is created from the add-lead page.
    nav().closePage();
    LeadPages::openAddLead();
    auto *add = topPage<AddLeadScreenDesktop>();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(nav().pageTitleValue(), u"Create New Lead"_s);
    show(add);
    // Inputs are found by their object names. The ASSERT leaves only this lambda, so a missing
    // field is reported and the remaining ones are still filled.
    const auto type = [&](const QString &field, const QString &text) {
        auto *input = add->findChild<DrawerTextField *>(field);
        ASSERT_NE(input, nullptr) << field.toStdString();
        input->setText(text);
    };
    type(u"firstName"_s, u"Journey"_s);
    type(u"lastName"_s, u"Tester"_s);
    type(u"companyName"_s, u"Journey Ltd"_s);
    type(u"email"_s, u"journey.tester@example.com"_s);
    add->findChild<PhoneNumberField *>(u"phone"_s)->setNumber(u"9876543210"_s);
    const qsizetype before = data.collections.value(u"records"_s).records.size();
    shot(u"add"_s);
    EXPECT_TRUE(runTask(add->save()));
    ASSERT_EQ(data.collections.value(u"records"_s).records.size(), before + 1);
    // New records are expected at the end of the collection; the count check above makes sure that
    // the last one is the one just added.
    const QJsonObject created = data.collections.value(u"records"_s).records.last();
    EXPECT_EQ(created.value(u"email"_s).toString(), u"journey.tester@example.com"_s);
    EXPECT_EQ(created.value(u"last_name"_s).toString(), u"Tester"_s);

    // A saved list opens with its records.
    auto &lists = platform::Locator::instance().findOrPut<LeadListController>(
        [] { return std::make_unique<LeadListController>(); });
    ASSERT_TRUE(waitUntil([&] { return !lists.isLoading() && !lists.leadLists.isEmpty(); }, std::chrono::seconds(3)));
    // Held by value because its id and name are needed after the current page has been closed.
    const LeadList list = lists.leadLists.at(0);
    nav().closePage();
    LeadPages::openLeadListDetail(list.id, list.name);
    auto *detail = topPage<LeadListDetailScreenDesktop>();
    ASSERT_NE(detail, nullptr);
    show(detail);
    // The page fetches its records after it opens, so the table state is awaited before the rows
    // are looked at.
    EXPECT_TRUE(waitUntil([&] { return detail->shownState() == u"table"_s; }, std::chrono::seconds(3)));
    EXPECT_FALSE(detail->sortedRecords().isEmpty());
    shot(u"list"_s);
}

} // namespace
