#pragma once

namespace host {

// The whole run of the program: 0 when the window was closed; 1 when the
// application library or its entry point cannot be loaded, the entry
// fails, or the window cannot be created.
int runHost(int argc, char **argv);

} // namespace host
