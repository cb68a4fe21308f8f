#pragma once
// The platform's background task scheduler. No desktop implementation is
// registered.

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <functional>

namespace platform {

class BackgroundTasksPlugin
{
public:
    static constexpr const char *kChannel = "background_tasks";

    // Runs one scheduled task; true when it ran.
    using TaskHandler = std::function<QCoro::Task<bool>(QString taskName, QVariantMap input)>;

    virtual ~BackgroundTasksPlugin() = default;

    virtual void initialize(TaskHandler handler) = 0;
};

} // namespace platform
