/*
 * Connects the company controllers and desktop pages to the home shell and to the company pickers.
 * registerCompaniesFeature provides the controllers, stores the hooks and registers page
 * factories; the hooks are lambdas that look a controller up when they are called, so they hold on
 * to no instance. Hooks that start or await a load go through findOrPut, while hooks that just
 * report a state go through the registered helper and cope with a missing controller. The home
 * shell's list of loaded companies is read from CompanyPickerSource, so both installers have to
 * run before that hook is used.
 */
#include "app/companies/companies_feature.h"

#include "app/companies/companies_controller.h"
#include "app/companies/company_forms_feature.h"
#include "app/companies/company_tab_controllers.h"
#include "app/companies/master_company_controller.h"
#include "app/companies/profile/company_profile_registration.h"
#include "app/auth/access/access_controller.h"
#include "app/companies/ui/desktop/company_screen_desktop.h"
#include "app/companies/ui/desktop/master_companies_screen_desktop.h"
#include "app/core/route_bindings.h"
#include "app/home/controller/company_picker_source.h"
#include "app/home/controller/home_neighbours.h"
#include "app/home/shell/shell_pages.h"

#include "platform/locator/locator.h"

#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QTimer>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

// Looks a controller up through tryFind rather than findOrPut. The callers test the pointer for
// null, which lets them report "no controller yet" as its own case.
template <class T>
T *registered()
{
    return platform::Locator::instance().tryFind<T>();
}

// Fills the home shell's hooks. The three count hooks return nullopt when no controller is found
// and a number once there is one, so 0 means a controller whose list is empty, not a missing one.
void installHomeHooks()
{
    HomeNeighbours &home = HomeNeighbours::current();
    home.startCompanies = [] {
        // A new controller starts its first page itself; a second ask while
        // that load runs is dropped.
        CompaniesController::findOrPut().fetchCompanies();
    };
    home.loadedCompanies = []() -> QCoro::Task<QList<std::pair<qint64, QString>>> {
        // Held through a QPointer because the controller can be destroyed while this coroutine is
        // suspended; it is tested again before isLoading is read.
        QPointer<CompaniesController> companies(&CompaniesController::findOrPut());
        co_await companies->ensureCompaniesLoaded();
        // The lead form reads the list once: a load already running (the
        // controller's first page) is waited for rather than read empty.
        if (companies && companies->isLoading()) {
            // Fires once the load has ended; goes with the controller.
            QPointer<QTimer> ended(new QTimer(companies.data()));
            // No await stands between the isLoading test above and the watch below, so on one
            // thread the load cannot end unnoticed in that gap.
            ended->setSingleShot(true);
            // The watcher starts a 0 ms timer instead of resuming the coroutine itself. The
            // timeout comes from the event loop, so the coroutine continues after the code that
            // changed isLoading has returned.
            companies->isLoading.watch(ended.data(), [ended](bool loading) {
                if (!loading && ended)
                    ended->start(0);
            });
            co_await qCoro(ended.data(), &QTimer::timeout);
            if (ended)
                ended->deleteLater();
        }
        // Reads the id and name pairs through the picker source, not through the controller
        // pointer, which may be null by now.
        co_return CompanyPickerSource::current().state().companies;
    };
    home.companiesLoaded = []() -> std::optional<int> {
        if (auto *c = registered<CompaniesController>())
            return int(c->companies.size());
        return std::nullopt;
    };
    home.myCompaniesLoaded = []() -> std::optional<int> {
        if (auto *c = registered<MyCompaniesController>())
            return int(c->companies.size());
        return std::nullopt;
    };
    home.companyListsLoaded = []() -> std::optional<int> {
        if (auto *c = registered<CompanyListController>())
            return int(c->companyLists.size());
        return std::nullopt;
    };
}

} // namespace

// The company pickers of the deal and lead forms.
void installCompanyPickerSource()
{
    CompanyPickerSource &source = CompanyPickerSource::current();
    source.ensureLoaded = []() -> QCoro::Task<void> { co_await CompaniesController::findOrPut().ensureCompaniesLoaded(); };
    // Builds a fresh snapshot on each call. Without a controller it is a default State: no names,
    // no companies and no error text.
    source.state = [] {
        CompanyPickerSource::State state;
        const CompaniesController *companies = registered<CompaniesController>();
        if (!companies)
            return state;
        state.loading = companies->isLoading();
        // The company pages' own failure, which no other outcome writes (the
        // message line also carries the industry list, adds and deletions).
        if (const std::optional<QString> &failure = companies->loadError())
            state.error = failure->isEmpty() ? u"Error loading companies"_s : u"Error loading companies: "_s + *failure;
        state.names = companies->companyNameList();
        for (const CompanyData &company : companies->companies)
            state.companies.append({company.id, company.companyName});
        return state;
    };
    // The search text is taken by value, so the coroutine frame owns it until it is moved into the
    // fetch.
    source.page = [](int page, QString search) -> QCoro::Task<ObjectsPage> {
        co_return co_await CompaniesController::findOrPut().fetchCompaniesForPicker(page, std::move(search));
    };
    source.watch = [](QObject *owner, std::function<void()> changed) {
        // One callback serves three sources. A single load can change the rows, the flag and the
        // error, so the callback may run several times and should read the state afresh each time.
        CompaniesController &companies = CompaniesController::findOrPut();
        companies.companies.watch(owner, changed);
        companies.isLoading.watch(owner, changed);
        companies.loadError.watch(owner, changed);
    };
}

namespace {

// Master companies are the Master Admin's alone.
QWidget *masterCompaniesPage()
{
    // The role is read when the page is built, not when it is registered, so a changed role counts
    // from the next build on.
    if (AccessController::ensureRegistered().role() != UserRole::masterAdmin) {
        auto *refused = new QLabel(u"Master companies are available to Master Admins only."_s);
        refused->setObjectName(u"masterCompaniesRefused"_s);
        refused->setAlignment(Qt::AlignCenter);
        refused->setStyleSheet(u"color:#677489;font-size:14px;"_s);
        return refused;
    }
    return new MasterCompaniesScreenDesktop;
}

} // namespace

// Provides the controllers first, then the hooks and pages that look them up. Installing a hook
// just stores a lambda; no company is fetched at this point.
void registerCompaniesFeature()
{
    DependencyCatalog::provide<CompaniesController>();
    DependencyCatalog::provide<MyCompaniesController>();
    DependencyCatalog::provide<CompanyListController>();
    DependencyCatalog::provide<CompanyListDetailController>();
    DependencyCatalog::provide<MasterCompanyController>();
    installHomeHooks();
    installCompanyPickerSource();

    // Each factory returns a new widget built without a parent, so the caller has to give it an
    // owner.
    ShellPages::registerPage(u"CompanyScreenDesktop"_s, [](const QVariantMap &) { return new CompanyScreenDesktop; });
    ShellPages::registerPage(u"MasterCompaniesScreenDesktop"_s, [](const QVariantMap &) { return masterCompaniesPage(); });
    registerCompanyFormsFeature();
    registerCompanyProfilePages();
}
