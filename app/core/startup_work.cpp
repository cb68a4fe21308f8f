/*
 * Runs each piece of work on its own thread and keeps its future in one list, which waitAll()
 * takes and waits on. The list has no lock, so call both functions from the same thread.
 */
#include "app/core/startup_work.h"

#include "platform/log/logger.h"

#include <exception>
#include <future>
#include <utility>
#include <vector>

namespace {

std::vector<std::future<void>> &running()
{
    static std::vector<std::future<void>> all;
    return all;
}

} // namespace

namespace StartupWork {

void runAside(std::function<void()> work)
{
    if (!work)
        return;
    // The future must be kept: its destructor would block here until the work ended.
    running().push_back(std::async(std::launch::async, [work = std::move(work)] {
        try {
            work();
        } catch (const std::exception &error) {
            platform::log::warning(u"StartupWork: ", QString::fromUtf8(error.what()));
        } catch (...) {
            platform::log::warning(u"StartupWork: ", u"a start-up step failed");
        }
    }));
}

void waitAll()
{
    std::vector<std::future<void>> all = std::exchange(running(), {});
    for (std::future<void> &work : all)
        work.wait();
}

} // namespace StartupWork
