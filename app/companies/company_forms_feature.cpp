#include "app/companies/company_forms_feature.h"

#include "app/companies/add_company_controller.h"
#include "app/companies/ui/desktop/add_new_company_screen_desktop.h"
#include "app/companies/ui/desktop/company_list_detail_screen_desktop.h"
#include "app/companies/ui/mobile/add_new_company.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"

using namespace Qt::StringLiterals;

void registerCompanyFormsFeature()
{
    DependencyCatalog::provide<AddCompanyController>();
    AppPages::registerPage(u"/add-new-company"_s, [](const QVariantMap &args) { return new AddNewCompany(args); });
    ShellPages::registerPage(u"AddNewCompanyScreenDesktop"_s,
                             [](const QVariantMap &) { return new AddNewCompanyScreenDesktop; });
    ShellPages::registerPage(u"CompanyListDetailScreenDesktop"_s, [](const QVariantMap &args) {
        return new CompanyListDetailScreenDesktop(args.value(u"listId"_s).toLongLong());
    });
}
