#pragma once
// The desktop updater: it holds the feed address and the check schedule and
// runs the update check it is given. Reading the feed belongs to that check;
// without one, a check fails instead of claiming that there is no update.

#include "platform/plugins/auto_update_plugin.h"

#include <QObject>
#include <QTimer>

namespace host {

class DesktopAutoUpdate final : public platform::AutoUpdatePlugin
{
public:
    using EventSink = std::function<void(const platform::UpdaterEvent &)>;
    // Reads the feed and reports what it found through the sink; throws on
    // failure.
    using UpdateCheck = std::function<QCoro::Task<void>(QUrl feedUrl, bool inBackground, EventSink report)>;

    explicit DesktopAutoUpdate(UpdateCheck check = {});

    void setUpdateCheck(UpdateCheck check);

    QCoro::Task<void> setFeedUrl(QUrl feedUrl) override;
    QUrl feedUrl() const override;
    QCoro::Task<void> setScheduledCheckInterval(int seconds) override;
    QCoro::Task<void> checkForUpdates(bool inBackground) override;
    void setEventCallback(std::function<void(const platform::UpdaterEvent &)> callback) override;

    int scheduledCheckInterval() const { return m_intervalSeconds; }

private:
    void report(const platform::UpdaterEvent &event) const;
    QCoro::Task<void> runScheduledCheck();

    UpdateCheck m_check;
    QUrl m_feedUrl;
    int m_intervalSeconds = 0;
    QTimer m_schedule;
    std::function<void(const platform::UpdaterEvent &)> m_eventCallback;
};

} // namespace host
