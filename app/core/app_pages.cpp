/*
 * Keeps a fixed table of routes and a separate registry of page builders, and joins the two into
 * definitions a router can call. Features hand in their builders through registerPage, which
 * checks the name against the table; routeDefinitions then walks the table and wraps each
 * registered builder in lambdas. When such a lambda runs, it completes the argument map first,
 * then runs the route's binding or builds its page. The table is constant once built while the
 * registry changes, so registration has to come before routeDefinitions: a page added afterwards
 * is missing from a list already returned.
 */
#include "app/core/app_pages.h"

#include "platform/log/logger.h"

#include <QHash>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// What a feature handed over for one route. The page is non-null, since registerPage refuses a
// null builder; the binding may be empty, and runBinding tests for that before calling it.
struct RegisteredPage {
    AppPages::PageBuilder page;
    AppPages::BindingFunction binding;
};

// The registry, keyed by route name. The function-local static is built on first call, so a
// registration made while other globals are still being initialised finds a usable hash. It is
// returned by reference because registerPage and clearPages change it in place.
QHash<QString, RegisteredPage> &pages()
{
    static QHash<QString, RegisteredPage> registered;
    return registered;
}

// Relies on RouteBindingRef's default of Kind::None; routeDefinitions leaves the binding unset for
// such a route.
RouteBindingRef none()
{
    return {};
}

// Stores the name alone; runBinding passes it to RouteBindings::run when the route opens. The name
// is not checked while the table is built, so a misspelt one does not show up at this point.
RouteBindingRef core(const QString &className)
{
    return {RouteBindingRef::Kind::Core, className, {}};
}

// Here the class name is a label: runBinding does not look it up but calls the function that came
// with the page in registerPage. The kind matters, because registerPage drops a binding given for
// a route of a different kind.
RouteBindingRef feature(const QString &className)
{
    return {RouteBindingRef::Kind::Feature, className, {}};
}

// The steps are only kept here. runBinding hands them to runBindingSteps when the route opens, and
// does so again on a later opening.
RouteBindingRef inlineSteps(QList<BindingStep> steps)
{
    return {RouteBindingRef::Kind::Inline, {}, std::move(steps)};
}

// "puts X": created and started now unless an X is registered already.
RouteBindingRef puts(const QString &type)
{
    return inlineSteps({eager(type)});
}

// "X lazily, unless registered".
RouteBindingRef lazyUnless(const QString &type)
{
    return inlineSteps({lazyUnlessRegistered(type)});
}

// A row reads: route name, page class, binding, argument keys, defaults. The route name is the
// key, not the page class: AssociatedDetailScreen serves /team-profile, /partner-profile and
// /business-profile. The argument keys describe what callers pass and filter nothing; an argument
// under an unlisted key still reaches the binding and the page. A default applies when neither the
// caller nor the query gives the key.
QList<AppRoute> buildTable()
{
    // Shared by the rows whose single argument key is "id". QStringList is implicitly shared, so
    // copying it into the rows is cheap.
    const QStringList id{u"id"_s};
    return {
        // Start, sign-in and registration
        {u"/splash"_s, u"SplashScreen"_s, none(), {}, {}},
        {u"/onboarding"_s, u"OnboardingScreen"_s, none(), {}, {}},
        {u"/login"_s, u"LoginScreen"_s, puts(u"LoginController"_s), {}, {}},
        // Opened even when it is on top already (Router::Duplicate::Allow).
        {u"/otp-login"_s, u"OtpLoginScreen"_s, puts(u"LoginOtpController"_s), {u"emailOrPhone"_s, u"loginType"_s}, {}},
        {u"/forgot-password"_s, u"ForgotPasswordScreen"_s, puts(u"ForgotPasswordController"_s), {}, {}},
        // The binding builds the controller with the e-mail address.
        {u"/otp-forgot-password"_s, u"OtpForgotPasswordScreen"_s, puts(u"OtpVerificationController"_s),
         {u"email"_s}, {{u"email"_s, u""_s}}},
        {u"/new-password"_s, u"NewPasswordScreen"_s, puts(u"NewPasswordController"_s), {u"email"_s, u"otp"_s}, {}},
        {u"/success"_s, u"SuccessScreen"_s, none(), {u"title"_s, u"message"_s, u"buttonText"_s, u"nextRoute"_s},
         {{u"title"_s, u"Success"_s},
          {u"message"_s, u"Operation completed successfully"_s},
          {u"buttonText"_s, u"Continue"_s},
          {u"nextRoute"_s, u"/login"_s}}},
        {u"/registration"_s, u"RegistrationScreen"_s, puts(u"RegistrationController"_s), {}, {}},
        {u"/otp-registration"_s, u"OtpRegistrationScreen"_s, puts(u"RegistrationController"_s), {}, {}},
        {u"/create-password"_s, u"CreatePasswordScreen"_s, puts(u"RegistrationController"_s), {u"email"_s, u"otp"_s}, {}},
        {u"/create-fl-name"_s, u"CreateFLNameScreen"_s, none(), {}, {}},
        {u"/create-industry"_s, u"CreateIndustryScreen"_s, puts(u"RegistrationController"_s), {}, {}},
        {u"/create-role"_s, u"CreateRoleScreen"_s, puts(u"RegistrationController"_s), {}, {}},
        {u"/create-company-info"_s, u"CreateCompanyInfoScreen"_s, puts(u"RegistrationController"_s), {}, {}},
        {u"/home"_s, u"HomeScreen"_s, core(u"HomeBinding"_s), {}, {}},
        // Query items of the location, each percent-encoded by the caller.
        {u"/web-view"_s, u"WebViewScreen"_s, none(), {u"title"_s, u"url"_s}, {{u"title"_s, u""_s}, {u"url"_s, u""_s}}},

        // Leads, contacts, companies and deals
        {u"/add-new-lead"_s, u"AddLeadScreen"_s, inlineSteps({lazy(u"CountryController"_s)}), {}, {}},
        {u"/lead-detail"_s, u"LeadDetailsScreen"_s, none(), {}, {}},
        {u"/contact-profile"_s, u"ContactProfileScreen"_s, none(), {u"id"_s, u"isFromMaster"_s}, {}},
        {u"/add-new-contact"_s, u"AddContactScreen"_s,
         inlineSteps({eager(u"AddContactController"_s), lazy(u"CountryController"_s)}), {}, {}},
        {u"/contact-us-data"_s, u"ContactUsData"_s, none(), {}, {}},
        {u"/add-note-page"_s, u"AddNotePage"_s, feature(u"AddNoteBinding"_s), {}, {}},
        {u"/master-contacts"_s, u"MasterContactsScreen"_s, core(u"MasterContactsBinding"_s), {}, {}},
        {u"/companies"_s, u"CompanyScreen"_s, none(), {}, {}},
        {u"/company-profile"_s, u"CompanyProfileScreen"_s, none(), id, {}},
        {u"/add-new-company"_s, u"AddNewCompany"_s,
         inlineSteps({eager(u"AddCompanyController"_s), lazy(u"CountryController"_s)}), {}, {}},
        {u"/master-company"_s, u"MasterCompanyScreen"_s, core(u"MasterCompanyBinding"_s), {}, {}},
        {u"/deal-detail"_s, u"DealDetailScreen"_s, none(), id, {}},

        // Tasks and meetings
        {u"/tasks"_s, u"TaskScreen"_s, lazyUnless(u"TaskController"_s), {}, {}},
        {u"/task-detail"_s, u"TaskDetailScreen"_s, lazyUnless(u"TaskController"_s), {u"task"_s}, {}},
        {u"/add-new-task"_s, u"AddTaskScreen"_s, lazyUnless(u"TaskController"_s), {u"task"_s}, {}},
        {u"/meetings"_s, u"MeetingScreen"_s, core(u"MeetingBinding"_s), {}, {}},
        {u"/add-new-meeting"_s, u"AddMeetings"_s, core(u"MeetingBinding"_s), {}, {}},
        {u"/edit-meeting"_s, u"EditMeeting"_s, core(u"MeetingBinding"_s), {}, {}},
        {u"/meeting-detail"_s, u"MeetingDetailScreen"_s, core(u"MeetingBinding"_s), {u"meeting"_s}, {}},

        // LinkedIn agents and leads
        {u"/linkedin-stat"_s, u"LinkedinStatScreen"_s, feature(u"LinkedinStatBinding"_s), {}, {}},
        {u"/linkedin-dashboard"_s, u"LinkedinDashboardScreen"_s, feature(u"LinkedinDashboardBinding"_s), {}, {}},
        {u"/manage-linkedin-accounts"_s, u"ManageLinkedinAccountsScreen"_s,
         feature(u"ManageLinkedinAccountsBinding"_s), {}, {}},
        {u"/agent-setup"_s, u"AgentScreen"_s, feature(u"AgentBinding"_s), {}, {}},
        {u"/agent-detail"_s, u"AgentDetailScreen"_s, feature(u"AgentDetailBinding"_s), {}, {}},
        {u"/linkedin-agent-configuration"_s, u"AgentConfigurationScreen"_s,
         feature(u"AgentConfigurationBinding"_s), {u"agent"_s}, {}},
        {u"/grow-your-page"_s, u"GrowYourPageScreen"_s, feature(u"GrowYourPageBinding"_s), {}, {}},
        {u"/auto-post"_s, u"AutoPostScreen"_s, feature(u"AutoPostBinding"_s), {}, {}},
        {u"/linkedin-leads"_s, u"LinkedinLeadsScreen"_s, feature(u"LinkedinLeadsBinding"_s), {}, {}},
        {u"/linkedin-lead-detail"_s, u"LinkedinLeadDetailsScreen"_s, feature(u"LinkedinLeadDetailsBinding"_s),
         {u"lead"_s}, {}},
        {u"/linkedin-lead-chat"_s, u"LinkedInLeadChatScreen"_s, feature(u"LinkedInLeadChatBinding"_s), {}, {}},
        {u"/linkedin-add-lead"_s, u"LinkedinAddLeadScreen"_s, feature(u"LinkedinAddLeadBinding"_s), {}, {}},
        {u"/linkedin-leads-result"_s, u"LinkedinLeadsResultScreen"_s, feature(u"LinkedinLeadsResultBinding"_s),
         {}, {}},

        // Knowledge base and lead finder
        {u"/brain"_s, u"BrainScreen"_s, core(u"BrainBinding"_s), {}, {}},
        {u"/lead-plan-detail"_s, u"LeadPlanDetailScreen"_s, none(), {}, {}},
        {u"/find-leads"_s, u"FindLeadsScreen"_s, core(u"FindLeadsBinding"_s), {}, {}},
        {u"/find-leads/run"_s, u"RunLeadsScreen"_s, core(u"RunLeadsBinding"_s), {}, {}},
        {u"/find-leads/schedule"_s, u"AddScheduleScreen"_s, core(u"AddScheduleBinding"_s), {}, {}},

        // Workflows
        {u"/workflow-list"_s, u"WorkflowListScreen"_s, feature(u"WorkflowListBindings"_s), {}, {}},
        {u"/workflow-template"_s, u"WorkflowTemplateScreen"_s, feature(u"WorkflowTemplateBindings"_s), {}, {}},
        {u"/workflow-chat"_s, u"ChatWorkflowScreen"_s, feature(u"ChatWorkflowBindings"_s), {}, {}},
        {u"/workflow-chat-details"_s, u"ChatWorkflowDetailsScreen"_s, feature(u"ChatWorkflowBindings"_s), {}, {}},
        {u"/workflow-analysis-details"_s, u"WorkflowAnalysisDashboard"_s, feature(u"WorkflowAnalysisBinding"_s),
         {u"workflowId"_s, u"fromChat"_s}, {}},

        // Outreach
        {u"/pelmorav2"_s, u"PelmoraV2Screen"_s, core(u"PelmoraV2Binding"_s), {}, {}},
        {u"/add-contact-list"_s, u"AddContactScreen"_s, core(u"AddContactListBinding"_s), {}, {}},
        {u"/add-from-leads"_s, u"AddFromLeadsScreen"_s, core(u"AddFromLeadsBinding"_s), {}, {}},
        {u"/import-csv"_s, u"ImportCsvScreen"_s, core(u"ImportCsvBinding"_s), {}, {}},
        {u"/email-stat"_s, u"EmailMainScreen"_s, feature(u"EmailMainBinding"_s), {}, {}},
        {u"/email-settings"_s, u"EmailSettingsScreen"_s, feature(u"EmailMainBinding"_s), {}, {}},
        {u"/email-outreach-schedule"_s, u"OutreachScheduleScreen"_s, none(), {}, {}},
        {u"/email-discovery-frequency"_s, u"DiscoveryFrequencyScreen"_s, none(), {}, {}},
        {u"/email-search-filters"_s, u"SearchFiltersScreen"_s, none(), {}, {}},

        // Templates and campaigns
        {u"/templates"_s, u"TemplatesScreen"_s, lazyUnless(u"TemplateController"_s), {}, {}},
        {u"/template-preview"_s, u"TemplatePreviewScreen"_s, lazyUnless(u"TemplateController"_s), id, {}},
        {u"/add-email-template"_s, u"AddEmailTemplateScreen"_s, lazyUnless(u"TemplateController"_s), {}, {}},
        {u"/add-whatsapp-template"_s, u"AddWhatsappTemplateScreen"_s, lazyUnless(u"TemplateController"_s), {}, {}},
        {u"/campaigns"_s, u"CampaignScreen"_s, lazyUnless(u"CampaignController"_s), {}, {}},
        {u"/campaign-detail"_s, u"CampaignDetailScreen"_s, lazyUnless(u"CampaignDetailController"_s), id, {}},
        {u"/add-edit-campaign"_s, u"AddEditCampaignScreen"_s, lazyUnless(u"AddEditCampaignController"_s),
         {u"type"_s, u"id"_s}, {}},

        // Teams, partners, business accounts and invitations
        {u"/teams"_s, u"TeamsScreen"_s, lazyUnless(u"TeamsController"_s), {}, {}},
        {u"/team-profile"_s, u"AssociatedDetailScreen"_s, lazyUnless(u"TeamsController"_s), id, {}},
        {u"/add-new-team"_s, u"AddTeamScreen"_s, lazyUnless(u"TeamsController"_s), id, {}},
        {u"/role-detail"_s, u"RoleDetailScreen"_s, lazyUnless(u"RolesController"_s), id, {}},
        {u"/add-edit-role"_s, u"AddEditRoleScreen"_s, lazyUnless(u"RolesController"_s), id, {}},
        {u"/team-performance"_s, u"TeamPerformanceScreen"_s, feature(u"TeamPerformanceBinding"_s), {}, {}},
        {u"/partners"_s, u"PartnersScreen"_s, lazyUnless(u"PartnersController"_s), {}, {}},
        {u"/partner-profile"_s, u"AssociatedDetailScreen"_s, lazyUnless(u"PartnersController"_s),
         {u"id"_s, u"source"_s}, {}},
        {u"/add-new-partner"_s, u"AddPartnerScreen"_s, lazyUnless(u"PartnersController"_s), id, {}},
        {u"/business"_s, u"BusinessScreen"_s, lazyUnless(u"BusinessController"_s), {}, {}},
        {u"/business-profile"_s, u"AssociatedDetailScreen"_s, lazyUnless(u"BusinessController"_s),
         {u"id"_s, u"source"_s}, {}},
        {u"/add-new-business"_s, u"AddBusinessScreen"_s, lazyUnless(u"BusinessController"_s), {}, {}},
        {u"/invites"_s, u"InvitesScreen"_s, lazyUnless(u"InvitesController"_s), {}, {}},

        // Imports, integrations, invoices, academy and customization
        {u"/bulk-import-contact"_s, u"BulkImportContactScreen"_s, core(u"ImportContactBinding"_s), {}, {}},
        {u"/import-contact-from-source"_s, u"ImportContactFromSourceScreen"_s, core(u"ImportContactBinding"_s), {},
         {}},
        {u"/import-google-sheet"_s, u"ImportGoogleSheetScreen"_s, core(u"ImportContactBinding"_s), {}, {}},
        {u"/integration"_s, u"IntegrationScreen"_s, lazyUnless(u"IntegrationController"_s), {}, {}},
        {u"/meta-ads"_s, u"MetaAdsMainScreen"_s, feature(u"MetaAdsBinding"_s), {}, {}},
        {u"/whatsapp-chat"_s, u"WhatsAppChatScreen"_s, puts(u"WhatsAppController"_s),
         {u"phoneNumber"_s, u"contactName"_s, u"contactId"_s, u"templateText"_s}, {}},
        {u"/unsubscribe-list"_s, u"UnsubscribeListPage"_s, core(u"UnsubscribeListBinding"_s), {}, {}},
        {u"/customization"_s, u"CustomizationScreen"_s, feature(u"CustomizationBinding"_s), {}, {}},
        {u"/academy"_s, u"AcademyScreen"_s, lazyUnless(u"AcademyController"_s), {}, {}},
        {u"/invoices"_s, u"InvoicesScreen"_s, core(u"InvoiceBinding"_s), {}, {}},
        {u"/invoice-detail"_s, u"InvoiceDetailScreen"_s, none(), {}, {}},
        {u"/add-invoice"_s, u"AddInvoiceScreen"_s, core(u"AddInvoiceBinding"_s), {u"clientType"_s}, {}},
    };
}

// Adds the entries of `extra` whose keys `args` lacks.
template <class Map>
void fillMissing(QVariantMap &args, const Map &extra)
{
    // Key and value are read through the iterator because Map is a QVariantMap for the defaults
    // and a QMap of strings for the query; a string becomes a QVariant on insert.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it) {
        // The test is for the key, not for a useful value: an argument that is present but empty
        // or null is kept. Without the test, insert would replace the caller's value, as a QMap
        // holds one value per key.
        if (!args.contains(it.key()))
            args.insert(it.key(), it.value());
    }
}

// Runs what the table says for `route` before its page is built.
void runBinding(const AppRoute &route, const AppPages::BindingFunction &featureBinding, const QVariantMap &args)
{
    // There is no default case, so a compiler can warn when a new Kind is added without being
    // handled here.
    switch (route.binding.kind) {
    case RouteBindingRef::Kind::None:
        break;
    case RouteBindingRef::Kind::Core:
        RouteBindings::run(route.binding.className, args);
        break;
    case RouteBindingRef::Kind::Feature:
        // A Feature route can be registered without a binding, since that parameter of
        // registerPage is optional. Calling an empty std::function throws std::bad_function_call,
        // so the step is skipped and the page is built without it.
        if (featureBinding)
            featureBinding(args);
        break;
    case RouteBindingRef::Kind::Inline:
        runBindingSteps(route.binding.steps, args, route.name);
        break;
    }
}

} // namespace

const QList<AppRoute> &AppPages::routes()
{
    // Built by the first call and constant from then on, so the pointers into it that route()
    // returns stay valid while the program runs.
    static const QList<AppRoute> table = buildTable();
    return table;
}

// Compares whole names, case included: "/teams" is found, "teams" and "/Teams" are not. A query is
// not cut off either, so "/web-view?title=News" gives nullptr. Callers must test for null and must
// not delete the result, which points into the table.
const AppRoute *AppPages::route(const QString &name)
{
    // The entry has to be a reference: the address of a loop copy would dangle as soon as the
    // function returned.
    for (const AppRoute &entry : routes()) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

// The refusals come before the insert, so a false return leaves the registry as it was.
bool AppPages::registerPage(const QString &name, PageBuilder page, BindingFunction binding)
{
    const AppRoute *entry = route(name);
    if (!entry) {
        platform::log::warning(u"ROUTES => ", u"no route named %1; page not registered"_s.arg(name));
        return false;
    }
    // Refusing an empty builder here lets the page lambda in routeDefinitions call it without a
    // test of its own.
    if (!page) {
        platform::log::warning(u"ROUTES => ", u"no page builder given for "_s + name);
        return false;
    }
    // QHash::insert replaces the value of an existing key, so without this check the last
    // registration would win. Replacing a page takes clearPages first, which drops the other pages
    // too.
    if (pages().contains(name)) {
        platform::log::warning(u"ROUTES => ", name + u" has a page already; the first one stays"_s);
        return false;
    }
    if (binding && entry->binding.kind != RouteBindingRef::Kind::Feature) {
        // The table owns this route's binding; a second one would register
        // controllers the route does not name.
        platform::log::warning(u"ROUTES => ", u"the binding given for %1 is ignored: the table binds it"_s.arg(name));
        // Just the binding is dropped; the page is still stored and the call returns true. A
        // binding passed for "/home" is cleared here, and opening that route runs HomeBinding as
        // the table says.
        binding = {};
    }
    pages().insert(name, {std::move(page), std::move(binding)});
    return true;
}

// Tells whether a page is registered, not whether the route exists: an unknown name and a table
// route without a page both give false.
bool AppPages::hasPage(const QString &name)
{
    return pages().contains(name);
}

// Empties the registry and leaves the table alone. Definitions returned earlier hold their own
// copies of the builders and bindings, so they are not affected.
void AppPages::clearPages()
{
    pages().clear();
}

// Works on a copy, so the caller's map is unchanged. For /success with title "Done", the title
// stays "Done", while message, buttonText and nextRoute come from the table, the last as "/login".
// A route without defaults gives back the arguments as they came.
QVariantMap AppPages::withDefaults(const AppRoute &route, const QVariantMap &args)
{
    QVariantMap completed = args;
    fillMissing(completed, route.argumentDefaults);
    return completed;
}

// The result is a snapshot of the registry at the time of the call, in table order rather than the
// hash's unspecified order.
QList<platform::RouteDefinition> AppPages::routeDefinitions(QuerySource currentQuery)
{
    QList<platform::RouteDefinition> definitions;
    for (const AppRoute &entry : routes()) {
        const auto found = pages().constFind(entry.name);
        if (found == pages().constEnd())
            continue;
        // A copy, so that nothing below depends on the hash entry, which a later insert may move
        // and clearPages removes.
        const RegisteredPage registered = found.value();
        // The router calls binding and page while the new route is current,
        // so `currentQuery` answers the query of the location being opened.
        auto complete = [route = entry, currentQuery](const QVariantMap &args) {
            // The order of filling sets the precedence: argument, then query, then default.
            // Opening "/web-view?title=News" with a url in the argument map takes the url from the
            // map and "News" from the query. Were the defaults filled in first, the table's title
            // would already hold the key and "News" would be dropped.
            QVariantMap completed = args;
            // The query source is optional and may be empty. When given, it is asked on each call,
            // so the binding and the page of one opening each read the query for themselves.
            if (currentQuery)
                fillMissing(completed, currentQuery());
            return withDefaults(route, completed);
        };
        platform::RouteDefinition definition;
        definition.name = entry.name;
        // With Kind::None the definition's binding stays as constructed, so runBinding's None case
        // is not reached from here.
        if (entry.binding.kind != RouteBindingRef::Kind::None) {
            // Captures by value, because the lambda outlives this loop and its locals. For a route
            // of another kind than Feature, featureBinding is empty here, since registerPage
            // cleared it.
            definition.binding = [route = entry, featureBinding = registered.binding, complete](const QVariantMap &args) {
                runBinding(route, featureBinding, complete(args));
            };
        }
        // The widget pointer from the builder is passed straight on; nothing here keeps or deletes
        // it.
        definition.page = [builder = registered.page, complete](const QVariantMap &args) {
            return builder(complete(args));
        };
        definitions.append(std::move(definition));
    }
    return definitions;
}
