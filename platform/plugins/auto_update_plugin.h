#pragma once
// The desktop auto-updater: it watches an update feed, checks it on a
// schedule or when asked, and reports what it finds through one callback.

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <functional>

namespace platform {

struct UpdaterEvent
{
    enum class Kind {
        CheckingForUpdate,
        UpdateAvailable,
        UpdateNotAvailable,
        Error,
    };

    Kind kind = Kind::Error;
    QString message; // the version found, or what went wrong
};

class AutoUpdatePlugin
{
public:
    static constexpr const char *kChannel = "auto_update";

    virtual ~AutoUpdatePlugin() = default;

    // An absolute http(s) address; anything else fails with PluginError.
    virtual QCoro::Task<void> setFeedUrl(QUrl feedUrl) = 0;
    virtual QUrl feedUrl() const = 0;

    // The updater then checks the feed by itself every `seconds`; 0 turns the
    // scheduled checks off. A negative interval fails with PluginError.
    virtual QCoro::Task<void> setScheduledCheckInterval(int seconds) = 0;

    // One check now: silently (`inBackground`) or with the updater's own
    // user interface. Fails with PluginError when no feed address is set.
    virtual QCoro::Task<void> checkForUpdates(bool inBackground) = 0;

    // Receives every event of the updater, scheduled checks included.
    virtual void setEventCallback(std::function<void(const UpdaterEvent &)> callback) = 0;
};

} // namespace platform
