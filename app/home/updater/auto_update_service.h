#pragma once

// Starts the desktop update check once per run: the feed named by
// APPCAST_URL, checked at start and every 6 hours. Without the setting (or
// with a blank one) there is no update check. The feed must be an https
// address.
//
// The auto-update plug-in is told the feed address. Its own scheduled
// checks are not used: the check that reads the feed, verifies the
// installer's signature and offers it lives here (DesktopUpdater), because
// the plug-in offers the application no way to hand it one.

#include "app/home/updater/desktop_updater.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

class AutoUpdateService
{
public:
    AutoUpdateService() = delete;

    static constexpr std::chrono::seconds kCheckInterval{21600};

    // Never raises; its caller does not wait for it. Returns at once once
    // the updater is configured; a call that found no setting or failed
    // leaves it unconfigured, so a later call tries again.
    static QCoro::Task<void> initialize();

    // Whether the updater runs on this platform (Windows).
    static bool isSupported();
    static bool isConfigured();
    // The running updater; nullptr until configured.
    static DesktopUpdater *updater();

    // For tests and other deployments: whether the platform counts as
    // supported, and what the updater is built from.
    struct Options
    {
        bool supported = false;
        std::function<UpdaterEnvironment()> environment = &UpdaterEnvironment::standard;
    };
    static Options defaultOptions();
    static void setOptions(Options options);
    // Back to the start of a run: unconfigured, default options.
    static void reset();
};
