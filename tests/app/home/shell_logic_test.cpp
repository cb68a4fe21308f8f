// What the desktop sidebar lists for each role, the home tab list, the
// highlight rules and the clamping of the tab index.
#include "app/home/shell/main_tabs.h"
#include "app/home/shell/sidebar_entries.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// "Label" for each entry; "Companies" entries carry their route key, the
// workflow group its children.
QStringList describe(const QList<SidebarEntry> &entries)
{
    QStringList out;
    for (const SidebarEntry &entry : entries) {
        // This test comes first because a Sub-Admin has two entries with the same label, which
        // only their route keys tell apart.
        if (entry.label == u"Companies")
            out.append(u"Companies(%1)"_s.arg(entry.routeKey));
        else if (entry.kind == SidebarEntry::Kind::WorkflowGroup)
            out.append(u"Workflow[%1,%2]"_s.arg(entry.children.value(0).label, entry.children.value(1).label));
        else
            out.append(entry.label);
    }
    return out;
}

// Leaves out sections without entries. A Sub-Admin's "Data" section is in the list but empty, so
// it does not appear here.
QStringList drawnSectionTitles(UserRole role)
{
    QStringList out;
    for (const SidebarSection &section : sidebar::sectionsFor(role)) {
        if (!section.entries.isEmpty())
            out.append(section.title);
    }
    return out;
}

// What one role should see. The sidebar entries and the tabs are separate lists: a Sub-Admin has
// the dashboard and tasks tabs but neither a Dashboard nor a Task entry.
struct RoleCase
{
    UserRole role;
    QStringList entries;
    QStringList sections; // drawn ones; "" is the untitled top
    QStringList tabs;
};

class SidebarByRole : public ::testing::TestWithParam<RoleCase>
{
};

TEST_P(SidebarByRole, EntriesSectionsAndTabsFollowTheRole)
{
    // The three lists are compared whole, so an entry that moves fails the case just as a missing
    // one does.
    const RoleCase &c = GetParam();
    EXPECT_EQ(describe(sidebar::entriesFor(c.role)), c.entries);
    EXPECT_EQ(drawnSectionTitles(c.role), c.sections);
    EXPECT_EQ(main_tabs::enabledTabs(c.role), c.tabs);
}

// The order is the meaning of a tab index: dashboard is 0, contacts 1, tasks 2, leads 3 and deals
// 4.
const QStringList kAllTabs{u"dashboard"_s, u"contacts"_s, u"tasks"_s, u"leads"_s, u"deals"_s};

// The Master Admin has everything here except the second Companies entry. An Admin lacks five of
// those entries: Workflow, Business, the two Master lists and the Unsubscribe List. A Sub-Admin
// and a Partner have no Dashboard entry, so their untitled top section is not drawn. The Partner
// alone has a shorter tab list.
INSTANTIATE_TEST_SUITE_P(
    Roles, SidebarByRole,
    ::testing::Values(
        RoleCase{UserRole::masterAdmin,
                 {u"Dashboard"_s, u"Brain"_s, u"LinkedIn"_s, u"Workflow[All Workflow,Chat]"_s, u"Contacts"_s,
                  u"Leads"_s, u"Deals"_s, u"Task"_s, u"Companies(companies2)"_s, u"Campaigns"_s, u"Templates"_s,
                  u"Forms"_s, u"Meetings"_s, u"Teams"_s, u"Partners"_s, u"Business"_s, u"Invites"_s,
                  u"Master Companies"_s, u"Master Contacts"_s, u"Unsubscribe List"_s, u"Integration"_s,
                  u"Academy"_s, u"Customization"_s, u"Delete Data"_s},
                 {u""_s, u"AGENTS"_s, u"CRM"_s, u"Marketing"_s, u"Users"_s, u"Data"_s, u"Add Ons"_s},
                 kAllTabs},
        RoleCase{UserRole::admin,
                 {u"Dashboard"_s, u"Brain"_s, u"LinkedIn"_s, u"Contacts"_s, u"Leads"_s, u"Deals"_s, u"Task"_s,
                  u"Companies(companies2)"_s, u"Campaigns"_s, u"Templates"_s, u"Forms"_s, u"Meetings"_s,
                  u"Teams"_s, u"Partners"_s, u"Invites"_s, u"Integration"_s, u"Academy"_s, u"Customization"_s,
                  u"Delete Data"_s},
                 {u""_s, u"AGENTS"_s, u"CRM"_s, u"Marketing"_s, u"Users"_s, u"Add Ons"_s},
                 kAllTabs},
        RoleCase{UserRole::subAdmin,
                 {u"Brain"_s, u"LinkedIn"_s, u"Contacts"_s, u"Leads"_s, u"Deals"_s, u"Companies(companies1)"_s,
                  u"Companies(companies2)"_s, u"Campaigns"_s, u"Templates"_s, u"Forms"_s, u"Meetings"_s,
                  u"Teams"_s, u"Integration"_s, u"Academy"_s, u"Delete Data"_s},
                 {u"AGENTS"_s, u"CRM"_s, u"Marketing"_s, u"Users"_s, u"Add Ons"_s},
                 kAllTabs},
        RoleCase{UserRole::partner,
                 {u"Brain"_s, u"LinkedIn"_s, u"Contacts"_s, u"Leads"_s, u"Deals"_s, u"Task"_s,
                  u"Companies(companies1)"_s, u"Meetings"_s, u"Invites"_s, u"Integration"_s, u"Academy"_s,
                  u"Delete Data"_s},
                 {u"AGENTS"_s, u"CRM"_s, u"Marketing"_s, u"Users"_s, u"Add Ons"_s},
                 {u"contacts"_s, u"tasks"_s, u"leads"_s, u"deals"_s}}));

TEST(SidebarSections, AnAdminGetsNoDataSectionAndASubAdminAnEmptyOne)
{
    // Unlike drawnSectionTitles this keeps empty sections, which is what separates a role without
    // the section from a role whose section has nothing in it.
    const auto titles = [](UserRole role) {
        QStringList out;
        for (const SidebarSection &section : sidebar::sectionsFor(role))
            out.append(section.title);
        return out;
    };
    EXPECT_FALSE(titles(UserRole::admin).contains(u"Data"_s));
    EXPECT_FALSE(titles(UserRole::partner).contains(u"Data"_s));
    const QList<SidebarSection> subAdmin = sidebar::sectionsFor(UserRole::subAdmin);
    const auto data = std::find_if(subAdmin.cbegin(), subAdmin.cend(),
                                   [](const SidebarSection &s) { return s.title == u"Data"; });
    // The iterator is dereferenced next, so the test must stop when the section was not found.
    ASSERT_NE(data, subAdmin.cend());
    EXPECT_TRUE(data->entries.isEmpty());
}

TEST(SidebarEntries, PagesCarryTheirTitlesIconsAndPreparation)
{
    const QList<SidebarEntry> entries = sidebar::entriesFor(UserRole::masterAdmin);
    // Returns a copy of the first entry with the label. The label has to exist, since the result
    // of the search is dereferenced unchecked, and a repeated label would give only its first
    // entry.
    const auto find = [&](const QString &label) {
        return *std::find_if(entries.cbegin(), entries.cend(), [&](const SidebarEntry &e) { return e.label == label; });
    };
    EXPECT_EQ(find(u"Brain"_s).binding, u"BrainBinding"_s);
    EXPECT_EQ(find(u"Brain"_s).pageId, u"BrainScreenDesktop"_s);
    EXPECT_EQ(find(u"Unsubscribe List"_s).routeKey, u"unsubscribe"_s);
    EXPECT_EQ(find(u"Unsubscribe List"_s).icon, u"assets/svg/email.svg"_s);
    // The whole list is compared, so exactly one step is expected: a lazy registration that leaves
    // an existing controller alone. Partners is prepared with BusinessController, not with one
    // named after itself.
    EXPECT_EQ(find(u"Companies"_s).preparation, QList<BindingStep>{lazyUnlessRegistered(u"CompaniesController"_s)});
    EXPECT_EQ(find(u"Partners"_s).preparation, QList<BindingStep>{lazyUnlessRegistered(u"BusinessController"_s)});
    const SidebarEntry workflow = find(u"Workflow"_s);
    ASSERT_EQ(workflow.children.size(), 2);
    EXPECT_EQ(workflow.children.at(0).title, u"Workflow"_s); // "All Workflow" opens a page titled "Workflow"
    EXPECT_EQ(workflow.children.at(0).routeKey, sidebar::kWorkflowListKey);
    EXPECT_EQ(workflow.children.at(1).title, u"Chat"_s);
    EXPECT_EQ(workflow.children.at(1).icon, u"assets/svg/chats_tab.svg"_s);
}

TEST(SidebarHighlight, ThePageEntryWinsAndTabsLightOnlyWithoutOne)
{
    const QList<SidebarEntry> entries = sidebar::entriesFor(UserRole::subAdmin);
    // Names an entry by its route key when it has one and by its label otherwise. Tab entries have
    // no key, so "Contacts" comes out as a label while the two Companies entries stay apart.
    const auto activeLabels = [&](const QString &routeKey, const QString &tab) {
        QStringList out;
        for (const SidebarEntry &entry : entries) {
            if (sidebar::isActive(entry, routeKey, tab))
                out.append(entry.routeKey.isEmpty() ? entry.label : entry.routeKey);
        }
        return out;
    };
    // An empty route key means that no sidebar page is open, and only then does the current tab
    // decide the highlight.
    EXPECT_EQ(activeLabels({}, u"contacts"_s), QStringList{u"Contacts"_s});
    // Only the Companies entry that was clicked, and no tab entry.
    EXPECT_EQ(activeLabels(u"companies1"_s, u"contacts"_s), QStringList{u"companies1"_s});
    EXPECT_EQ(activeLabels(u"companies2"_s, u"contacts"_s), QStringList{u"companies2"_s});
    // A Sub-Admin on the dashboard tab has no entry to light.
    EXPECT_TRUE(activeLabels({}, u"dashboard"_s).isEmpty());

    // Delete Data is the last entry and starts an action instead of opening a page. It must stay
    // unlit even when both the key and the tab are empty, where a plain comparison of empty values
    // could match.
    SidebarEntry deleteData = entries.last();
    ASSERT_EQ(deleteData.kind, SidebarEntry::Kind::DeleteData);
    EXPECT_FALSE(sidebar::isActive(deleteData, {}, {}));
    EXPECT_FALSE(sidebar::isActive(deleteData, u"delete"_s, {}));
}

// A Partner has no dashboard tab, so every other tab sits one position lower than for the other
// roles: contacts is 0 here and 1 there. A key that is not in the list gives -1.
TEST(MainTabs, APartnerSelectsPositionsZeroToThree)
{
    const QStringList tabs = main_tabs::enabledTabs(UserRole::partner);
    EXPECT_EQ(main_tabs::indexOf(u"contacts"_s, tabs), 0);
    EXPECT_EQ(main_tabs::indexOf(u"tasks"_s, tabs), 1);
    EXPECT_EQ(main_tabs::indexOf(u"leads"_s, tabs), 2);
    EXPECT_EQ(main_tabs::indexOf(u"deals"_s, tabs), 3);
    EXPECT_EQ(main_tabs::indexOf(u"dashboard"_s, tabs), -1);
}

// An index is clamped to the role's list. With five tabs 9 becomes 4, and with a Partner's four
// tabs 4 becomes 3; both are deals. -1 becomes 0, which is contacts for a Partner.
TEST(MainTabs, AnIndexOutsideTheListMeansTheSameTabForPageAndTitle)
{
    struct Case
    {
        UserRole role;
        int index;
        QString key;
        QString title;
    };
    const Case cases[] = {
        {UserRole::masterAdmin, 0, u"dashboard"_s, u"Dashboard"_s},
        {UserRole::masterAdmin, 2, u"tasks"_s, u"Task"_s},
        {UserRole::masterAdmin, 4, u"deals"_s, u"Deals Management"_s},
        {UserRole::masterAdmin, 9, u"deals"_s, u"Deals Management"_s},
        {UserRole::partner, 4, u"deals"_s, u"Deals Management"_s}, // the dashboard's "deals" shortcut
        {UserRole::partner, -1, u"contacts"_s, u"Contacts"_s},
        {UserRole::subAdmin, 3, u"leads"_s, u"Leads"_s},
    };
    for (const Case &c : cases) {
        const QStringList tabs = main_tabs::enabledTabs(c.role);
        // The title is then looked up from this key and not from the raw index, so page and title
        // cannot name different tabs.
        const QString key = main_tabs::tabKeyAt(c.index, tabs);
        EXPECT_EQ(key, c.key) << userRoleLabel(c.role).toStdString() << " index " << c.index;
        EXPECT_EQ(main_tabs::tabTitle(key), c.title);
    }
    // A key that is no tab falls back to contacts, for the title and for the page alike.
    EXPECT_EQ(main_tabs::tabTitle(u"anything"_s), u"Contacts"_s);
    EXPECT_EQ(main_tabs::tabPageId(u"anything"_s), u"ContactsScreenDesktop"_s);
    EXPECT_EQ(main_tabs::tabPageId(u"tasks"_s), u"TasksScreenDesktop"_s);
}

} // namespace
