#pragma once
#include "platform/clock/timer.h"

// The update check of the desktop build: it reads the update feed, and when
// the feed offers a newer release for this platform it downloads the
// installer, checks its DSA signature against the publisher's public key,
// offers it to the user and, when accepted, runs it. A release whose
// signature does not check out is never offered or run. Every step that
// fails is logged and the application goes on.

#include "app/home/updater/appcast.h"
#include "app/home/updater/app_version.h"
#include "app/home/updater/update_transport.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// What the check reaches outside itself. standard() gives the real ones;
// tests put fakes in their place.
struct UpdaterEnvironment
{
    std::shared_ptr<UpdateTransport> transport;
    // The running program's version; none when the package does not say.
    std::function<std::optional<AppVersion>()> currentVersion;
    // The publisher's public key (PEM); none when the deployment has none.
    std::function<std::optional<QByteArray>()> publicKey;
    QString os; // "windows", "macos" or "linux"
    std::function<QString()> downloadDirectory;
    // Asks the user whether to install the release now.
    std::function<QCoro::Task<bool>(AppcastItem release)> offer;
    // Starts the installer; false when it could not be started.
    std::function<QCoro::Task<bool>(QString installerPath)> run;

    // The public key file the deployment puts beside the program.
    static inline const QString kPublicKeyFileName = QStringLiteral("update_public_key.pem");

    static UpdaterEnvironment standard();
};

class DesktopUpdater : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kMaxFeedBytes = 1024 * 1024;
    // Without a length in the feed, an installer may be at most this large.
    static constexpr qint64 kMaxInstallerBytes = qint64(1024) * 1024 * 1024;

    enum class Outcome {
        UpToDate, // no newer release for this platform
        Declined, // the user chose to install later
        Started,  // the verified installer was started
        Failed,   // a step failed (logged)
        Busy,     // a check was running already
    };

    DesktopUpdater(QUrl feedUrl, UpdaterEnvironment environment, QObject *parent = nullptr);

    QUrl feedUrl() const { return m_feedUrl; }

    // Checks on the next turn of the event loop, then every `interval`.
    void schedule(std::chrono::seconds interval);
    std::chrono::seconds interval() const { return m_interval; }
    bool isScheduled() const { return m_timer.isActive(); }

    QCoro::Task<Outcome> checkNow();

    // The name the installer of `release` is saved under: fixed text, the
    // version's digits and the installer's extension (exe or msi); none for
    // an address whose file has another extension.
    static std::optional<QString> installerFileName(const AppcastItem &release);

private:
    QCoro::Task<Outcome> runCheck();

    QUrl m_feedUrl;
    UpdaterEnvironment m_environment;
    platform::Timer m_timer;
    std::chrono::seconds m_interval{0};
    bool m_checking = false;
};
