#include "app/core/startup_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

// Work runs off the UI thread, all of it has ended once waitAll returns, and
// one failing step neither stops the others nor reaches the caller.
TEST(StartupWork, RunsAsideAndWaitAllAwaitsEveryStep)
{
    const std::thread::id uiThread = std::this_thread::get_id();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> ended = 0;
    std::atomic<bool> onUiThread = false;
    for (int i = 0; i < 3; ++i) {
        StartupWork::runAside([&, released] {
            released.wait(); // nothing ends before the test lets it
            onUiThread = onUiThread || std::this_thread::get_id() == uiThread;
            ++ended;
        });
    }
    StartupWork::runAside([] { throw std::runtime_error("a failing step"); });
    EXPECT_EQ(ended, 0) << "runAside does not run the work in place";
    release.set_value();
    EXPECT_NO_THROW(StartupWork::waitAll());
    EXPECT_EQ(ended, 3);
    EXPECT_FALSE(onUiThread);
    EXPECT_NO_THROW(StartupWork::waitAll()) << "nothing left to wait for";
}
