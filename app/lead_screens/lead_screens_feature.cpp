/*
 * Runs the registration functions of the five lead screen areas in turn, so a caller needs this
 * one entry point and no knowledge of the areas.
 */
#include "app/lead_screens/lead_screens_feature.h"
#include "app/lead_screens/profile/profile_registration.h"

#include "app/lead_screens/add/add_registration.h"

#include "app/lead_screens/page/page_registration.h"

#include "app/lead_screens/fields/fields_registration.h"

#include "app/lead_screens/mobile/mobile_registration.h"

void registerLeadScreensFeature()
{
    registerProfileLeadScreens();
    registerAddLeadScreens();
    registerPageLeadScreens();
    registerFieldsLeadScreens();
    registerMobileLeadScreens();
}
