/*
 * Registers a factory that ignores its arguments and makes a new, parentless LeadsScreenDesktop on
 * each call.
 */
#include "app/lead_screens/page/page_registration.h"

#include "app/home/shell/shell_pages.h"
#include "app/lead_screens/lead_screen_links.h"
#include "app/lead_screens/page/leads_screen_desktop.h"

void registerPageLeadScreens()
{
    ShellPages::registerPage(LeadPageIds::leads, [](const QVariantMap &) { return new LeadsScreenDesktop; });
}
