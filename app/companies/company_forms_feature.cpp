/*
 * Describes the three company tabs to the small-screen shell and registers the company forms and
 * list pages. Each tab is a set of small functions that forward to that tab's own controller, so
 * selection, search and loading state stay separate between tabs. Pages go to two registries:
 * AppPages under slash-prefixed names and ShellPages under screen names. The page factories pass
 * on the route arguments where a page needs them.
 */
#include "app/companies/company_forms_feature.h"

#include "app/companies/add_company_controller.h"
#include "app/companies/ui/desktop/add_new_company_screen_desktop.h"
#include "app/companies/ui/desktop/company_list_detail_screen_desktop.h"
#include "app/companies/ui/mobile/add_new_company.h"
#include "app/companies/companies_controller.h"
#include "app/companies/company_tab_controllers.h"
#include "app/companies/ui/mobile/company_screen.h"
#include "app/companies/ui/mobile/company_tab_contents.h"
#include "app/auth/access/access_controller.h"
#include "app/core/app_pages.h"
#include "app/home/shell/company_tab.h"

#include <QLabel>
#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"

using namespace Qt::StringLiterals;

namespace {

// Each function finds its controller at the moment it is called, so a controller that was replaced
// since is picked up without describing the tabs again. The designated initializers must follow
// the order in which the struct declares its fields; a new entry has to go in at its declared
// place.
void describeCompanyTabs()
{
    // Unlike the other two tabs, this one supplies no fetchFirstPage: a new CompaniesController
    // starts its first page itself. Code that uses the field has to allow for it being empty.
    CompanyTab::setList(CompanyTab::Kind::Companies,
                        {.createBody = [] { return new CompaniesTabContent; },
                         .isSelectionMode = [] { return CompaniesController::findOrPut().isSelectionMode(); },
                         .leaveSelectionMode = [] { CompaniesController::findOrPut().clearSelection(); },
                         .clearSearch = [] { CompaniesController::findOrPut().clearSearch(); },
                         .isLoading = [] { return CompaniesController::findOrPut().isLoading(); },
                         .isEmpty = [] { return CompaniesController::findOrPut().companies.isEmpty(); },
                         .fetchFirstPage = {}});
    // The same shape over MyCompaniesController, with an explicit first-page fetch. Clearing the
    // selection here leaves the one in the Companies tab as it is.
    CompanyTab::setList(CompanyTab::Kind::MyCompanies,
                        {.createBody = [] { return new MyCompaniesTabContent; },
                         .isSelectionMode = [] { return MyCompaniesController::findOrPut().isSelectionMode(); },
                         .leaveSelectionMode = [] { MyCompaniesController::findOrPut().clearSelection(); },
                         .clearSearch = [] { MyCompaniesController::findOrPut().clearSearch(); },
                         .isLoading = [] { return MyCompaniesController::findOrPut().isLoading(); },
                         .isEmpty = [] { return MyCompaniesController::findOrPut().companies.isEmpty(); },
                         .fetchFirstPage = [] { MyCompaniesController::findOrPut().fetchMyCompanies(); }});
    // Emptiness is judged by companyLists here, the saved lists, and not by a list of companies.
    CompanyTab::setList(CompanyTab::Kind::CompanyLists,
                        {.createBody = [] { return new CompanyListTabContent; },
                         .isSelectionMode = [] { return CompanyListController::findOrPut().isSelectionMode(); },
                         .leaveSelectionMode = [] { CompanyListController::findOrPut().clearSelection(); },
                         .clearSearch = [] { CompanyListController::findOrPut().clearSearch(); },
                         .isLoading = [] { return CompanyListController::findOrPut().isLoading(); },
                         .isEmpty = [] { return CompanyListController::findOrPut().companyLists.isEmpty(); },
                         .fetchFirstPage = [] { CompanyListController::findOrPut().fetchCompanyLists(); }});
}

// The master company database is the Master Admin's alone.
QWidget *masterCompanySmallPage()
{
    // Checked on each build of the page, as the desktop page does, so both layouts refuse the same
    // roles. The refusal is an ordinary label returned in place of the screen, which means the
    // caller still gets a widget.
    if (AccessController::ensureRegistered().role() != UserRole::masterAdmin) {
        auto *refused = new QLabel(u"Master companies are available to Master Admins only."_s);
        refused->setObjectName(u"masterCompaniesRefused"_s);
        refused->setAlignment(Qt::AlignCenter);
        // Lets the sentence break over several lines on a narrow screen.
        refused->setWordWrap(true);
        refused->setStyleSheet(u"color:#677489;font-size:14px;"_s);
        return refused;
    }
    return new MasterCompanyScreen;
}

} // namespace

// Sets the tabs before it registers the page that holds them, and provides AddCompanyController
// before the form pages.
void registerCompanyFormsFeature()
{
    describeCompanyTabs();
    AppPages::registerPage(u"/companies"_s, [](const QVariantMap &) { return new CompanyScreen; });
    AppPages::registerPage(u"/master-company"_s, [](const QVariantMap &) { return masterCompanySmallPage(); });
    DependencyCatalog::provide<AddCompanyController>();
    // The whole argument map goes to the form, which picks out what it needs.
    AppPages::registerPage(u"/add-new-company"_s, [](const QVariantMap &args) { return new AddNewCompany(args); });
    ShellPages::registerPage(u"AddNewCompanyScreenDesktop"_s,
                             [](const QVariantMap &) { return new AddNewCompanyScreenDesktop; });
    // A missing or non-numeric listId becomes 0, because toLongLong gives 0 when the conversion
    // fails; the text "42" becomes 42.
    ShellPages::registerPage(u"CompanyListDetailScreenDesktop"_s, [](const QVariantMap &args) {
        return new CompanyListDetailScreenDesktop(args.value(u"listId"_s).toLongLong());
    });
}
