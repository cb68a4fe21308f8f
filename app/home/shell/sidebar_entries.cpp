/*
 * Builds the sidebar's sections for a role as plain data and decides which entry is highlighted.
 * Small helpers fill an entry according to its kind: a tab carries a tab key, while a page carries
 * a route key, a page name and the steps that prepare its controllers. The sections are built anew
 * on each call and nothing is cached, so a changed role needs a new call. Highlighting compares
 * the keys stored here with the current route key and tab key, so a key changed in one place must
 * change in the other.
 */
#include "app/home/shell/sidebar_entries.h"

#include "app/home/shell/main_tabs.h"

using namespace Qt::StringLiterals;

namespace {

QString svg(QStringView name)
{
    return u"assets/svg/"_s.append(name);
}

// Leaves routeKey and pageId at their defaults, since a tab is matched by its tab key alone.
SidebarEntry tab(const QString &label, QStringView icon, const QString &key)
{
    SidebarEntry entry;
    entry.kind = SidebarEntry::Kind::Tab;
    entry.label = label;
    entry.icon = svg(icon);
    entry.tabKey = key;
    return entry;
}

// The title starts as the label; a caller that wants another heading overwrites it afterwards, as
// workflowGroup() does. Preparation and binding are optional, and a page may have neither.
SidebarEntry page(const QString &label, QStringView icon, const QString &routeKey, const QString &pageId,
                  QList<BindingStep> preparation = {}, const QString &binding = {})
{
    SidebarEntry entry;
    entry.kind = SidebarEntry::Kind::Page;
    entry.label = label;
    entry.icon = svg(icon);
    entry.routeKey = routeKey;
    entry.pageId = pageId;
    entry.title = label;
    entry.preparation = std::move(preparation);
    entry.binding = binding;
    return entry;
}

// The route key is a parameter because two sidebar entries can open this same page, and only
// different keys let isActive() tell them apart.
SidebarEntry companies(QStringView icon, const QString &routeKey)
{
    return page(u"Companies"_s, icon, routeKey, u"CompanyScreenDesktop"_s,
                {lazyUnlessRegistered(u"CompaniesController"_s)});
}

SidebarEntry workflowGroup()
{
    SidebarEntry group;
    group.kind = SidebarEntry::Kind::WorkflowGroup;
    group.label = u"Workflow"_s;
    group.icon = svg(u"flow-chart.svg");
    SidebarEntry list = page(u"All Workflow"_s, u"flow-chart.svg", sidebar::kWorkflowListKey,
                             u"WorkflowListScreenDesktop"_s, {lazy(u"WorkflowListController"_s)});
    // The menu says "All Workflow" while the opened page is titled "Workflow".
    list.title = u"Workflow"_s;
    SidebarEntry chat = page(u"Chat"_s, u"chats_tab.svg", sidebar::kWorkflowChatKey, u"ChatWorkflowScreenDesktop"_s,
                             {lazy(u"ChatWorkflowController"_s)});
    // The group itself has no route key; its children carry them, and isWorkflowRoute() must know
    // the key of each child added here.
    group.children = {list, chat};
    return group;
}

} // namespace

namespace sidebar {

// Section order and entry order here are the order in the returned lists. A section is appended
// even when the role leaves it without entries, so a reader of the result must cope with empty
// ones.
QList<SidebarSection> sectionsFor(UserRole role)
{
    const bool master = role == UserRole::masterAdmin;
    const bool admin = role == UserRole::admin;
    const bool subAdmin = role == UserRole::subAdmin;
    const bool partner = role == UserRole::partner;
    const bool canViewDashboard = master || admin || subAdmin;
    const bool canManage = master || admin; // teams and partners

    QList<SidebarSection> sections;

    SidebarSection top;
    // For a Sub-Admin or a Partner this untitled section stays empty but is still appended, so the
    // agents section has index 1 for every role.
    if (master || admin)
        top.entries.append(tab(u"Dashboard"_s, u"dashboard.svg", main_tabs::kDashboard));
    sections.append(top);

    SidebarSection agents{u"AGENTS"_s, {}};
    agents.entries.append(page(u"Brain"_s, u"brain.svg", u"brain"_s, u"BrainScreenDesktop"_s, {}, u"BrainBinding"_s));
    agents.entries.append(page(u"LinkedIn"_s, u"linkedin.svg", u"linkedin"_s, u"LinkedinStatScreenDesktop"_s));
    // Only a Master Admin gets the group, so the two workflow pages are not listed for other
    // roles.
    if (master)
        agents.entries.append(workflowGroup());
    sections.append(agents);

    SidebarSection crm{u"CRM"_s, {}};
    crm.entries.append(tab(u"Contacts"_s, u"contact_tab.svg", main_tabs::kContacts));
    crm.entries.append(tab(u"Leads"_s, u"lead_tab.svg", main_tabs::kLeads));
    crm.entries.append(tab(u"Deals"_s, u"deal_tab.svg", main_tabs::kDeals));
    if (master || admin || partner)
        crm.entries.append(tab(u"Task"_s, u"task.svg", main_tabs::kTasks));
    // A Partner meets only this condition, a Master Admin or an Admin only the next one, and a
    // Sub-Admin both. A Sub-Admin thus gets two Companies entries, "companies1" and "companies2",
    // and just the one whose key is the current route is highlighted.
    if (!master && !admin)
        crm.entries.append(companies(u"company.svg", u"companies1"_s));
    if (master || admin || subAdmin)
        crm.entries.append(companies(u"company_border.svg", u"companies2"_s));
    sections.append(crm);

    SidebarSection marketing{u"Marketing"_s, {}};
    // A Partner skips these three and sees only Meetings in this section.
    if (canViewDashboard) {
        marketing.entries.append(page(u"Campaigns"_s, u"campaign_more.svg", u"campaigns"_s, u"CampaignsScreenDesktop"_s));
        marketing.entries.append(page(u"Templates"_s, u"template_more.svg", u"templates"_s, u"TemplatesScreenDesktop"_s));
        marketing.entries.append(page(u"Forms"_s, u"forms_more.svg", u"forms"_s, u"FormsScreenDesktop"_s));
    }
    marketing.entries.append(page(u"Meetings"_s, u"meeting.svg", u"meetings"_s, u"MeetingsScreenDesktop"_s));
    sections.append(marketing);

    SidebarSection users{u"Users"_s, {}};
    if (canViewDashboard)
        users.entries.append(page(u"Teams"_s, u"teams_more.svg", u"teams"_s, u"TeamsScreenDesktop"_s));
    if (canManage) {
        // The page needs the BusinessController, so its registration travels with the entry as a
        // preparation step.
        users.entries.append(page(u"Partners"_s, u"partners_more.svg", u"partners"_s, u"PartnersScreenDesktop"_s,
                                  {lazyUnlessRegistered(u"BusinessController"_s)}));
    }
    if (master)
        users.entries.append(page(u"Business"_s, u"company_border.svg", u"business"_s, u"BusinessScreenDesktop"_s));
    // Leaves out the Sub-Admin, who sees only Teams in this section.
    if (partner || canManage)
        users.entries.append(page(u"Invites"_s, u"invites.svg", u"invites"_s, u"InvitesScreenDesktop"_s));
    sections.append(users);

    // Assembled for Master Admin and Sub-Admin only; a Sub-Admin's is empty.
    if (!partner && !admin) {
        // Partner and Admin get no such section at all, so their list is one shorter: seven
        // sections for a Master Admin, six for an Admin. Don't address the sections after this
        // point by a fixed index.
        SidebarSection data{u"Data"_s, {}};
        if (master) {
            data.entries.append(page(u"Master Companies"_s, u"master_company.svg", u"master_companies"_s,
                                     u"MasterCompaniesScreenDesktop"_s));
            data.entries.append(page(u"Master Contacts"_s, u"contact_tab.svg", u"master_contacts"_s,
                                     u"MasterContactsScreenDesktop"_s));
            data.entries.append(page(u"Unsubscribe List"_s, u"email.svg", u"unsubscribe"_s,
                                     u"UnsubscribeListScreenDesktop"_s));
        }
        sections.append(data);
    }

    SidebarSection addOns{u"Add Ons"_s, {}};
    addOns.entries.append(page(u"Integration"_s, u"integration.svg", u"integration"_s, u"IntegrationScreenDesktop"_s));
    if (partner || canViewDashboard)
        addOns.entries.append(page(u"Academy"_s, u"academy.svg", u"academy"_s, u"AcademyScreenDesktop"_s));
    if (canManage) {
        addOns.entries.append(page(u"Customization"_s, u"customization.svg", u"customization"_s,
                                   u"CustomizationScreenDesktop"_s));
    }
    // Built by hand because it is neither a tab nor a page: it has no key of either sort, and
    // isActive() never highlights it.
    SidebarEntry deleteData;
    deleteData.kind = SidebarEntry::Kind::DeleteData;
    deleteData.label = u"Delete Data"_s;
    deleteData.icon = svg(u"delete.svg");
    addOns.entries.append(deleteData);
    sections.append(addOns);

    return sections;
}

// Flattens the sections by one level only: the workflow group stays a single entry, and its two
// pages are reached through its children.
QList<SidebarEntry> entriesFor(UserRole role)
{
    QList<SidebarEntry> entries;
    for (const SidebarSection &section : sectionsFor(role))
        entries.append(section.entries);
    return entries;
}

// An empty route key means that no page is pushed and a tab is showing. Tabs match only then and
// pages only otherwise, so a tab and a page are never highlighted together. With route key "teams"
// and tab "leads", Teams is active and Leads is not.
bool isActive(const SidebarEntry &entry, const QString &routeKey, const QString &currentTabKey)
{
    switch (entry.kind) {
    case SidebarEntry::Kind::Tab:
        return routeKey.isEmpty() && entry.tabKey == currentTabKey;
    case SidebarEntry::Kind::Page:
        // The test for an empty key keeps a page entry without a route key from matching while a
        // tab is shown.
        return !routeKey.isEmpty() && entry.routeKey == routeKey;
    case SidebarEntry::Kind::WorkflowGroup:
        // The group lights up for either of its pages; the child entry, being a page, matches its
        // own key as well.
        return isWorkflowRoute(routeKey);
    case SidebarEntry::Kind::DeleteData:
        return false;
    }
    return false;
}

// An empty key gives false as long as both constants hold text, so the group is dark while a tab
// is shown.
bool isWorkflowRoute(const QString &routeKey)
{
    return routeKey == kWorkflowListKey || routeKey == kWorkflowChatKey;
}

} // namespace sidebar
