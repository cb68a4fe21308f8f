/*
 * Ties page ids and one route name to factory functions, each call of which builds a new page
 * widget; registering creates no page.
 */
#include "app/lead_screens/add/add_registration.h"

#include "app/core/app_pages.h"
#include "app/home/shell/shell_pages.h"
#include "app/lead_screens/add/add_lead_screen.h"
#include "app/lead_screens/add/add_lead_screen_desktop.h"
#include "app/lead_screens/add/lead_list_detail_screen_desktop.h"
#include "app/lead_screens/lead_screen_links.h"

using namespace Qt::StringLiterals;

void registerAddLeadScreens()
{
    ShellPages::registerPage(LeadPageIds::addLead, [](const QVariantMap &) { return new AddLeadScreenDesktop; });
    ShellPages::registerPage(LeadPageIds::leadListDetail, [](const QVariantMap &args) {
        // A "listId" that is missing or not a number converts to 0, and the page is then built for
        // list 0.
        return new LeadListDetailScreenDesktop(args.value(u"listId"_s).toLongLong());
    });
    AppPages::registerPage(u"/add-new-lead"_s, [](const QVariantMap &args) { return new AddLeadScreen(args); });
}
