#pragma once

// Registers the task controller with the bindings and the task pages with
// the shell and the routes.
void registerTasksFeature();
