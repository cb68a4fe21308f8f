/*
 * Sets up the single updater of the process and holds it in one shared State. initialize() checks
 * the platform and the setting, tells the plug-in the feed address, then creates and schedules a
 * DesktopUpdater; the other methods read or replace that state. Options have to be set before
 * initialize() to decide whether it runs at all.
 */
#include "app/home/updater/auto_update_service.h"

#include "app/core/env_settings.h"

#include "platform/log/logger.h"
#include "platform/plugins/auto_update_plugin.h"
#include "platform/plugins/plugin_registry.h"

#include <QCoreApplication>
#include <QPointer>

#include <exception>

using namespace Qt::StringLiterals;

namespace {

struct State
{
    AutoUpdateService::Options options = AutoUpdateService::defaultOptions();
    bool configured = false;
    bool configuring = false;
    // The application owns the updater; this pointer turns null by itself when the updater is
    // destroyed.
    QPointer<DesktopUpdater> updater;
};

State &state()
{
    // Built on first use, so no other static object's initialization order matters.
    static State s;
    return s;
}

} // namespace

AutoUpdateService::Options AutoUpdateService::defaultOptions()
{
    Options options;
#if defined(Q_OS_WIN)
    options.supported = true;
#endif
    return options;
}

void AutoUpdateService::setOptions(Options options)
{
    state().options = std::move(options);
}

void AutoUpdateService::reset()
{
    State &s = state();
    // Deleting the updater also ends its timer; with no updater this deletes a null pointer, which
    // does nothing.
    delete s.updater.data();
    s.updater.clear();
    s.configured = false;
    s.configuring = false;
    s.options = defaultOptions();
}

bool AutoUpdateService::isSupported()
{
    return state().options.supported;
}

bool AutoUpdateService::isConfigured()
{
    return state().configured;
}

DesktopUpdater *AutoUpdateService::updater()
{
    return state().updater.data();
}

QCoro::Task<void> AutoUpdateService::initialize()
{
    State &s = state();
    // A second caller while the first configures would configure twice.
    if (s.configured || s.configuring || !isSupported())
        co_return;

    const QString feed = EnvSettings::appcastUrl().value_or(QString()).trimmed();
    if (feed.isEmpty()) {
        platform::log::debug(u"", u"AutoUpdateService: APPCAST_URL not set \u2014 updater disabled."_s);
        co_return;
    }

    // Set before the first suspension, because a second call can arrive while the plug-in's answer
    // is awaited.
    s.configuring = true;
    try {
        const QUrl feedUrl(feed, QUrl::StrictMode);
        // Checked before the plug-in hears of the address; the exception is caught below and only
        // logged.
        if (!isHttpsAddress(feedUrl))
            throw UpdateError(u"the update feed must be an https address: "_s + feed);
        auto *plugins = platform::PluginRegistry::instance();
        if (!plugins)
            throw platform::MissingPluginError(platform::AutoUpdatePlugin::kChannel);
        auto setting = plugins->get<platform::AutoUpdatePlugin>().setFeedUrl(feedUrl);
        co_await setting;

        // Copied after the wait, so the updater is built from the options in force at this moment.
        const Options options = s.options;
        // The application object is the parent and destroys the updater when it goes.
        auto *updater = new DesktopUpdater(feedUrl, options.environment(), QCoreApplication::instance());
        // Scheduling only queues the first check, so updater() and isConfigured() already answer
        // correctly when that check runs.
        updater->schedule(kCheckInterval);
        s.updater = updater;
        s.configured = true;
        platform::log::debug(u"", u"AutoUpdateService: initialized with feed "_s + feed);
    } catch (const std::exception &error) {
        platform::log::debug(u"AutoUpdateService.initialize failed: ", QString::fromUtf8(error.what()));
    }
    // Reached after success and after a caught failure alike; after a failure configured is still
    // false, so a later call can try again.
    s.configuring = false;
}
