#include "app/lead_screens/mobile/mobile_registration.h"

#include "app/core/app_pages.h"
#include "app/lead_screens/mobile/lead_details_screen.h"

using namespace Qt::StringLiterals;

void registerMobileLeadScreens()
{
    AppPages::registerPage(u"/lead-detail"_s, [](const QVariantMap &arguments) {
        return new LeadDetailsScreen(arguments);
    });
}
