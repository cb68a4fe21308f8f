#pragma once

// Registers the workflow controllers, the workflow pages and their
// bindings.
void registerWorkflowsFeature();
