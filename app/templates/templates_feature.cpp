#include "app/templates/templates_feature.h"

#include "app/core/route_bindings.h"
#include "app/templates/template_controller.h"

void registerTemplatesFeature()
{
    DependencyCatalog::provide<TemplateController>();
}
