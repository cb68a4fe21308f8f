#pragma once
// Start-up work that needs neither the UI thread nor the window, run on a
// thread of its own while the start-up goes on (the credential store read,
// the application library's other steps), and awaited before the first page
// is built. Only thread-safe work belongs here (e.g. registering fonts).

#include <functional>

namespace StartupWork {

// Starts `work` on a thread of its own. An exception it throws is logged and
// ends only that work.
void runAside(std::function<void()> work);

// Returns once every work started so far has ended.
void waitAll();

} // namespace StartupWork
