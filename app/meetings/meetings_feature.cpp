#include "app/meetings/meetings_feature.h"

#include "app/core/route_bindings.h"
#include "app/meetings/meeting_controller.h"

void registerMeetingsFeature()
{
    DependencyCatalog::provide<MeetingController>();
}
