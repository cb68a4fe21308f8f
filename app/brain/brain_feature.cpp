#include "app/brain/brain_feature.h"

#include "app/brain/brain_controller.h"
#include "app/core/route_bindings.h"

void registerBrainFeature()
{
    DependencyCatalog::provide<BrainController>();
}
