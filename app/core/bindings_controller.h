#pragma once
// The initial binding: what lives from the first frame on. The root view runs
// dependencies() once, before the first route opens.

#include "app/core/route_bindings.h"

#include <QList>

class BindingsController
{
public:
    BindingsController() = delete;

    // Registers, in this order: ApiService and AuthController for the whole
    // run, then the row of featureSteps() (DealService and AccountController
    // for the whole run, the others created on first use). A registration
    // that exists already stays.
    static void dependencies();
    // Runs the steps of featureSteps() that dependencies() skipped because
    // no provider was registered then (the features library was not loaded
    // yet), for those whose provider is registered now.
    static void completeSkippedSteps();

    // The registrations after the two core services, by class name; the
    // features provide the types (DependencyCatalog).
    static const QList<BindingStep> &featureSteps();
};
