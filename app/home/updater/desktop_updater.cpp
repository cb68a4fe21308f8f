/*
 * Carries one update check from the feed to a started installer. The timer and schedule() call
 * checkNow(), which admits one check at a time and turns exceptions into a logged failure;
 * runCheck() does the steps in order and stops at the first that fails. Everything external goes
 * through UpdaterEnvironment, whose standard version is built here. The updater may be destroyed
 * during any wait, so the coroutines hold a QPointer to it and work from local copies.
 */
#include "app/home/updater/desktop_updater.h"
#include "platform/clock/timer.h"

#include "app/home/updater/update_offer_dialog.h"
#include "app/home/updater/update_signature.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/log/logger.h"
#include "platform/plugins/package_info_plugin.h"
#include "platform/plugins/paths_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/url_launching_plugin.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

#include <exception>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

constexpr QStringView kLog = u"AutoUpdateService: ";

// Looked up anew on each use and possibly null, which is why the callers test it before asking for
// a plug-in.
platform::PluginRegistry *registry()
{
    return platform::PluginRegistry::instance();
}

// The names have to match the os attribute of the feed's items, which is compared in lower case.
QString currentOs()
{
#if defined(Q_OS_WIN)
    return u"windows"_s;
#elif defined(Q_OS_MACOS)
    return u"macos"_s;
#else
    return u"linux"_s;
#endif
}

void logFailure(const QString &step)
{
    platform::log::warning(kLog, step);
}

} // namespace

// The functions look up plug-ins, window and key file when they are called, not when the
// environment is built, so what appears later is still found. An absent plug-in gives no version,
// the system's temporary directory or a launch that counts as failed.
UpdaterEnvironment UpdaterEnvironment::standard()
{
    UpdaterEnvironment environment;
    environment.transport = std::make_shared<HttpsUpdateTransport>();
    environment.currentVersion = []() -> std::optional<AppVersion> {
        const auto *plugins = registry();
        const auto *info = plugins ? plugins->find<platform::PackageInfoPlugin>() : nullptr;
        if (!info)
            return std::nullopt;
        const platform::PackageInfo package = info->packageInfo();
        return AppVersion::fromParts(package.version, package.buildNumber);
    };
    environment.publicKey = []() -> std::optional<QByteArray> {
        // Read again for each check that gets this far, so a key file added while the program runs
        // is picked up by the next one.
        QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(kPublicKeyFileName));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    };
    environment.os = currentOs();
    environment.downloadDirectory = [] {
        const auto *plugins = registry();
        if (const auto *paths = plugins ? plugins->find<platform::PathsPlugin>() : nullptr)
            return paths->temporaryDirectory();
        return QDir::tempPath();
    };
    environment.offer = [](AppcastItem release) -> QCoro::Task<bool> {
        QWidget *window = DesktopToasts::mainWindow();
        // With no window to ask in, the answer is no: the check ends as Declined and a later one
        // can offer the release again.
        if (!window)
            co_return false;
        auto asking = UpdateOfferDialog::ask(window, release.version.toString());
        co_return co_await asking;
    };
    environment.run = [](QString installerPath) -> QCoro::Task<bool> {
        const auto *plugins = registry();
        auto *launcher = plugins ? plugins->find<platform::UrlLaunchingPlugin>() : nullptr;
        if (!launcher)
            co_return false;
        // The launcher takes addresses, so the saved path is passed as a file URL.
        const QUrl installer = QUrl::fromLocalFile(installerPath);
        auto launching = launcher->launch(installer, platform::LaunchMode::ExternalApplication);
        co_return co_await launching;
    };
    return environment;
}

DesktopUpdater::DesktopUpdater(QUrl feedUrl, UpdaterEnvironment environment, QObject *parent)
    : QObject(parent)
    , m_feedUrl(std::move(feedUrl))
    , m_environment(std::move(environment))
{
    // Dropping the returned task does not cancel the check: a QCoro task starts at once and runs
    // on without its handle. The outcome is not needed here because runCheck() logs each failure.
    connect(&m_timer, &platform::Timer::timeout, this, [this] { [[maybe_unused]] auto running = checkNow(); });
}

void DesktopUpdater::schedule(std::chrono::seconds interval)
{
    m_interval = interval;
    // Zero or a negative interval switches the repetition off; a check already under way is not
    // interrupted.
    if (interval <= 0s) {
        m_timer.stop();
        return;
    }
    m_timer.start(interval);
    // Queued rather than called, so schedule() returns before any work starts. With this as the
    // context, the call is dropped if the updater is destroyed first.
    QTimer::singleShot(0, this, [this] { [[maybe_unused]] auto running = checkNow(); });
}

std::optional<QString> DesktopUpdater::installerFileName(const AppcastItem &release)
{
    // Only the path is examined, so a query does not hide the extension: "/setup.EXE?x=1" gives
    // "exe".
    const QString suffix = QFileInfo(release.url.path()).suffix().toLower();
    if (suffix != u"exe" && suffix != u"msi")
        return std::nullopt;
    // The version holds digits, dots and "+" only: nothing from the feed
    // can steer where the file goes.
    return u"Rivevad-update-%1.%2"_s.arg(release.version.toString().replace(u'+', u'-'), suffix);
}

QCoro::Task<DesktopUpdater::Outcome> DesktopUpdater::checkNow()
{
    // A check can stay open for long while the user considers the offer; a timer tick in that time
    // ends here instead of starting a second download and dialog.
    if (m_checking)
        co_return Outcome::Busy;
    m_checking = true;
    QPointer<DesktopUpdater> self(this);
    // Stays Failed when runCheck() throws, as the handler only logs.
    Outcome outcome = Outcome::Failed;
    try {
        auto checking = runCheck();
        outcome = co_await checking;
    } catch (const std::exception &error) {
        logFailure(u"the update check failed: "_s + QString::fromUtf8(error.what()));
    }
    // The flag belongs to the object, which may be gone after the wait; the outcome is a local and
    // can still be returned.
    if (self)
        m_checking = false;
    co_return outcome;
}

// Called through checkNow(), which guards against overlapping runs and catches what is thrown
// here. The cheap refusals come before the download, and the user is asked only after the
// signature has been verified.
QCoro::Task<DesktopUpdater::Outcome> DesktopUpdater::runCheck()
{
    QPointer<DesktopUpdater> self(this);
    const UpdaterEnvironment environment = m_environment; // the check keeps what it started with

    if (!isHttpsAddress(m_feedUrl)) {
        logFailure(u"the update feed is not an https address: "_s + m_feedUrl.toDisplayString());
        co_return Outcome::Failed;
    }
    // None also covers a version text that AppVersion cannot parse; without a version there is
    // nothing to compare releases with.
    const std::optional<AppVersion> current = environment.currentVersion();
    if (!current) {
        logFailure(u"the program's version is unknown; no update check"_s);
        co_return Outcome::Failed;
    }

    auto fetchingFeed = environment.transport->fetch(m_feedUrl, kMaxFeedBytes);
    const QByteArray feed = co_await fetchingFeed;
    // The updater may have been destroyed during the wait; the check then ends without going
    // further. The same test follows the download and the offer.
    if (!self)
        co_return Outcome::Failed;
    const AppcastReader::Result read = AppcastReader::parse(feed);
    if (!read.error.isEmpty()) {
        logFailure(u"the update feed is unreadable: "_s + read.error);
        co_return Outcome::Failed;
    }
    // Unusable items are only reported; the remaining ones can still provide an update.
    if (read.skipped > 0)
        logFailure(u"%1 feed item(s) without a version, address or signature were skipped"_s.arg(read.skipped));

    const std::optional<AppcastItem> release = AppcastReader::newestUpdate(read.items, *current, environment.os);
    if (!release) {
        platform::log::debug(kLog, u"no newer release than "_s + current->toString());
        co_return Outcome::UpToDate;
    }
    const QString name = release->version.toString();
    // The installer's address comes from the feed and may use another scheme than the feed itself,
    // so it needs its own test.
    if (!isHttpsAddress(release->url)) {
        logFailure(u"release %1 is not offered over https: %2"_s.arg(name, release->url.toDisplayString()));
        co_return Outcome::Failed;
    }
    // Decided before the download, so an address with another extension costs no transfer.
    const std::optional<QString> fileName = installerFileName(*release);
    if (!fileName) {
        logFailure(u"release %1 is not an installer (exe or msi): %2"_s.arg(name, release->url.toDisplayString()));
        co_return Outcome::Failed;
    }
    // Without the key nothing could be verified: do not even download.
    const std::optional<QByteArray> publicKey = environment.publicKey();
    // A missing, unreadable or empty key file all end the check here.
    if (!publicKey || publicKey->isEmpty()) {
        logFailure(u"no update public key (%1 beside the program); release %2 is not offered"_s.arg(
            UpdaterEnvironment::kPublicKeyFileName, name));
        co_return Outcome::Failed;
    }

    // A length given in the feed takes the place of kMaxInstallerBytes as the limit passed to the
    // transport.
    auto downloading = environment.transport->fetch(release->url, release->length.value_or(kMaxInstallerBytes));
    const QByteArray installer = co_await downloading;
    if (!self)
        co_return Outcome::Failed;
    // The limit says nothing about too few bytes, so the exact size is compared as well. A feed
    // without a length skips this test.
    if (release->length && installer.size() != *release->length) {
        logFailure(u"release %1 has %2 bytes instead of %3"_s.arg(name, QString::number(installer.size()),
                                                                  QString::number(*release->length)));
        co_return Outcome::Failed;
    }
    // Verifies the bytes in memory, the same ones that are written to disk after the user accepts.
    const UpdateSignature::Outcome signature = UpdateSignature::verify(installer, release->dsaSignature, *publicKey);
    if (!signature.valid) {
        logFailure(u"release %1 is not offered: %2"_s.arg(name, signature.error));
        co_return Outcome::Failed;
    }

    platform::log::info(kLog, u"release %1 downloaded and verified"_s.arg(name));
    auto offering = environment.offer(*release);
    const bool accepted = co_await offering;
    if (!self)
        co_return Outcome::Failed;
    // Nothing has been written to disk yet, so declining leaves no file behind; a later check
    // downloads the release again.
    if (!accepted) {
        platform::log::debug(kLog, u"release %1 declined for now"_s.arg(name));
        co_return Outcome::Declined;
    }

    const QString directory = environment.downloadDirectory();
    const QString path = QDir(directory).filePath(*fileName);
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed write
    // leaves no half-written installer under the final name.
    QSaveFile file(path);
    // The order matters: commit() is reached only when the file opened and took every byte, and
    // the installer is run only after commit() succeeded.
    if (!file.open(QIODevice::WriteOnly) || file.write(installer) != installer.size() || !file.commit()) {
        logFailure(u"the installer could not be saved to %1: %2"_s.arg(path, file.errorString()));
        co_return Outcome::Failed;
    }
    auto running = environment.run(path);
    // No test of self is needed after this wait, because the remaining lines use only locals.
    const bool started = co_await running;
    if (!started) {
        logFailure(u"the installer of release %1 could not be started"_s.arg(name));
        co_return Outcome::Failed;
    }
    platform::log::info(kLog, u"the installer of release %1 was started"_s.arg(name));
    co_return Outcome::Started;
}
