/*
 * Ties two page names to factories that build a company page from a QVariantMap of arguments.
 */
#include "app/companies/profile/company_profile_registration.h"

#include "app/companies/profile/company_profile_screen.h"
#include "app/companies/profile/company_profile_screen_desktop.h"
#include "app/core/app_pages.h"
#include "app/home/shell/shell_pages.h"

using namespace Qt::StringLiterals;

void registerCompanyProfilePages()
{
    // Without "id" or "isMaster" in the map, the page gets 0 and false, as an empty QVariant
    // converts.
    ShellPages::registerPage(u"CompanyProfileScreenDesktop"_s, [](const QVariantMap &args) {
        return new CompanyProfileScreenDesktop(args.value(u"id"_s).toLongLong(), args.value(u"isMaster"_s).toBool());
    });
    AppPages::registerPage(u"/company-profile"_s, [](const QVariantMap &args) { return new CompanyProfileScreen(args); });
}
