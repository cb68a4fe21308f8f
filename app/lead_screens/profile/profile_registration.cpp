#include "app/lead_screens/profile/profile_registration.h"

#include "app/home/shell/shell_pages.h"
#include "app/lead_screens/lead_screen_links.h"
#include "app/lead_screens/profile/lead_profile_screen_desktop.h"

using namespace Qt::StringLiterals;

void registerProfileLeadScreens()
{
    ShellPages::registerPage(LeadPageIds::leadProfile, [](const QVariantMap &args) -> QWidget * {
        bool ok = false;
        const qint64 leadId = args.value(u"leadId"_s).toLongLong(&ok);
        // Without a lead id there is nothing to show; the shell then opens
        // its "not available" page.
        if (!ok)
            return nullptr;
        return new LeadProfileScreenDesktop(leadId);
    });
}
