#include "app/lead_screens/lead_screens_feature.h"

void registerLeadScreensFeature()
{
}
