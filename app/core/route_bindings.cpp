/*
 * Turns the name of a route binding into registrations in the service locator. Features fill a
 * catalog that maps a type name to callbacks, and the bindings here hold only names and options,
 * so this code needs no controller headers. RouteBindings::run looks a binding up and passes its
 * steps to runBindingSteps, which resolves each name in the catalog at that moment. A feature must
 * therefore have provided its types before the binding runs, or the step is skipped.
 */
#include "app/core/route_bindings.h"

#include "platform/log/logger.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Created at first use, so a feature may provide its types even during static initialisation. The
// map has no lock, so calls to the catalog must not overlap across threads.
QHash<QString, DependencyCatalog::Provider> &providers()
{
    static QHash<QString, DependencyCatalog::Provider> catalog;
    return catalog;
}

QList<BindingStep> lazyAll(std::initializer_list<const char16_t *> types)
{
    QList<BindingStep> steps;
    // Keeps the order given. Each entry must end in a zero character, as u"" literals do, because
    // fromUtf16 gets no length.
    for (const char16_t *type : types)
        steps.append(lazy(QString::fromUtf16(type)));
    return steps;
}

} // namespace

BindingStep eager(const QString &type)
{
    return {BindingStep::Kind::Eager, type};
}

BindingStep lazy(const QString &type)
{
    return {BindingStep::Kind::Lazy, type};
}

BindingStep eagerUnlessRegistered(const QString &type)
{
    // The flag makes runBindingSteps ask the locator before it calls the factory, so no object is
    // built when the type is already there.
    return {BindingStep::Kind::Eager, type, true};
}

BindingStep lazyUnlessRegistered(const QString &type)
{
    return {BindingStep::Kind::Lazy, type, true};
}

// Works on its own copy, so it can wrap the result of the other helpers, as in
// permanent(lazy(type)), and leaves their remaining settings alone.
BindingStep permanent(BindingStep step)
{
    step.lifetime = platform::Lifetime::Permanent;
    return step;
}

const DependencyCatalog::Provider *DependencyCatalog::find(const QString &name)
{
    // The pointer returned leads into the map and holds only until the next add, remove or clear;
    // a caller that runs foreign code in between must copy the provider first.
    const auto it = providers().constFind(name);
    return it == providers().constEnd() ? nullptr : &it.value();
}

void DependencyCatalog::add(const QString &name, Provider provider)
{
    providers().insert(name, std::move(provider));
}

void DependencyCatalog::remove(const QString &name)
{
    // An unknown name is ignored. Only the catalog entry goes; what the locator already holds is
    // not touched here.
    providers().remove(name);
}

void DependencyCatalog::clear()
{
    providers().clear();
}

void runBindingSteps(const QList<BindingStep> &steps, const QVariantMap &args, const QString &context)
{
    for (const BindingStep &step : steps) {
        // Copied: a factory run by put() may itself provide types.
        const DependencyCatalog::Provider *found = DependencyCatalog::find(step.type);
        if (!found) {
            // Both values go into one arg() call, which fills the markers in a single pass, so a
            // percent sign in the binding name is not taken for a marker.
            platform::log::debug(u"BINDINGS => ", QStringLiteral("%1 skips %2: not available in this build")
                                                      .arg(context, step.type));
            continue;
        }
        const DependencyCatalog::Provider provider = *found;
        if (step.unlessRegistered && provider.isRegistered())
            continue;
        // The bool results are not looked at, so a registration that reports false does not keep
        // the later steps from running.
        if (step.kind == BindingStep::Kind::Eager)
            provider.put(args, step.lifetime);
        else
            provider.lazyPut(args, step.lifetime);
    }
}

RouteBinding::RouteBinding(QString name, QList<BindingStep> steps)
    : m_name(std::move(name))
    , m_steps(std::move(steps))
{
}

void RouteBinding::dependencies(const QVariantMap &args) const
{
    runBindingSteps(m_steps, args, m_name);
}

const QList<RouteBinding> &RouteBindings::all()
{
    // Built once, at the first call, and never changed afterwards, which is why find() can hand
    // out pointers into it. Within a binding the order counts: ImportContactBinding sees to
    // DealsController and AccessController, keeping those already registered, before it creates
    // BulkImportController.
    static const QList<RouteBinding> bindings = {
        // The lazy CompaniesController and BottomNavController come before
        // HomeController, which looks them up as it starts; the eager ones
        // start in this order before the home page is built.
        {u"HomeBinding"_s,
         {lazy(u"CompaniesController"_s), eager(u"MyContactsController"_s), eager(u"ContactListController"_s),
          lazy(u"BottomNavController"_s), eager(u"HomeController"_s), lazy(u"DealsController"_s),
          lazy(u"TeamsController"_s), lazy(u"PartnersController"_s), lazy(u"BusinessController"_s),
          lazy(u"CountryController"_s), eager(u"LeadsController"_s), eager(u"MyLeadsController"_s),
          eager(u"LeadListController"_s), lazy(u"MyDealsController"_s), lazy(u"DealListController"_s)}},
        {u"MeetingBinding"_s, lazyAll({u"MeetingController", u"IntegrationController", u"LoginController"})},
        {u"ImportContactBinding"_s,
         {eagerUnlessRegistered(u"DealsController"_s), eagerUnlessRegistered(u"AccessController"_s),
          eager(u"BulkImportController"_s)}},
        {u"MasterContactsBinding"_s, {eager(u"MasterContactsController"_s)}},
        {u"MasterCompanyBinding"_s, {lazy(u"MasterCompanyController"_s)}},
        {u"UnsubscribeListBinding"_s, {eager(u"UnsubscribeListController"_s)}},
        {u"InvoiceBinding"_s, {lazy(u"InvoiceController"_s)}},
        {u"AddInvoiceBinding"_s, {lazy(u"AddInvoiceController"_s)}},
        {u"BrainBinding"_s, {lazy(u"BrainController"_s)}},
        {u"FindLeadsBinding"_s,
         lazyAll({u"FindLeadsController", u"HistoryTabController", u"FindLeadsAddLeadsController",
                  u"FindLeadsScheduleDesktopController", u"FindLeadsHistoryDesktopController",
                  u"FindLeadsLeadsDesktopController", u"FindLeadsAnalyticsDesktopController"})},
        {u"RunLeadsBinding"_s, {lazy(u"RunLeadsController"_s), lazyUnlessRegistered(u"FindLeadsController"_s)}},
        {u"AddScheduleBinding"_s,
         {lazy(u"AddScheduleController"_s), lazyUnlessRegistered(u"FindLeadsController"_s)}},
        {u"PelmoraV2Binding"_s,
         lazyAll({u"PelmoraV2Controller", u"PelmoraV2ActivityController", u"PelmoraV2CsvImportController",
                  u"MasterContactsController"})},
        {u"ImportCsvBinding"_s, {lazy(u"PelmoraV2CsvImportController"_s)}},
        {u"AddFromLeadsBinding"_s, {lazy(u"AddFromLeadsController"_s)}},
        {u"AddContactListBinding"_s, {lazy(u"AddContactListController"_s)}},
    };
    return bindings;
}

const RouteBinding *RouteBindings::find(const QString &name)
{
    // A plain scan of a short list, where the first match wins; the match is exact, including
    // case.
    for (const RouteBinding &binding : all()) {
        if (binding.name() == name)
            return &binding;
    }
    return nullptr;
}

bool RouteBindings::run(const QString &name, const QVariantMap &args)
{
    const RouteBinding *binding = find(name);
    // The result tells only whether the name is known. If InvoiceController has no provider,
    // running InvoiceBinding logs one skipped step, registers nothing and still gives true.
    if (!binding)
        return false;
    binding->dependencies(args);
    return true;
}
