/*
 * Exercises the host's desktop plugins directly, without the application around them. Calls that
 * return a task go through runTask, which finishes them and lets their exceptions reach the test;
 * results that arrive on a later turn of the event loop are awaited with waitUntil. The tests
 * build their own plugin objects and keep their files in temporary folders, so they pass no plugin
 * state to one another. The secret storage test also searches the user's configuration and data
 * folders, since a leak could land there.
 */
#include "host/plugins/desktop_auto_update.h"
#include "host/plugins/desktop_firebase_auth.h"
#include "host/plugins/desktop_firebase_core.h"
#include "host/plugins/desktop_url_launching.h"
#include "host/plugins/file_dialogs.h"
#include "host/plugins/ini_preferences_storage.h"
#include "host/plugins/keychain_secure_storage.h"
#include "host/plugins/register_plugins.h"
#include "host/plugins/tray_local_notifications.h"
#include "platform/plugins/package_info_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/stores/key_value_store.h"
#include "platform/stores/secret_store.h"
#include "tests/support/task_runner.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

using namespace host;
using namespace platform;

// The expected list depends on the two calls being made in this order, the host's plugins before
// the application's. Adding, dropping or moving a registration means changing the list here too.
TEST(HostPlugins, RegisterInTheHostsOrderThenTheApplications)
{
    QTemporaryDir dir;
    PluginRegistry registry;
    const HostPluginContext context{nullptr, dir.path(), QStringLiteral("Rivevad"), QStringLiteral("1.3.0"),
                                    QStringLiteral("30")};
    registerHostPlugins(registry, context);
    registerApplicationPlugins(registry, context);

    EXPECT_EQ(registry.registrationOrder(),
              (QStringList{"auto_update", "file_selection", "firebase_auth", "firebase_core", "web_view",
                           "secure_storage", "permissions", "share", "url_launching", "file_picking",
                           "local_notifications", "image_picking", "package_info", "paths",
                           "preferences_storage", "clipboard", "mail_composer"}));
    // The services without a desktop implementation are left out.
    for (const char *channel :
         {"push_messaging", "device_contacts", "text_recognition", "background_tasks"})
        EXPECT_FALSE(registry.contains(channel)) << channel;
    EXPECT_EQ(registry.get<PackageInfoPlugin>().packageInfo().buildNumber, QStringLiteral("30"));
}

// A notification's text from outside reads as typed where the tray takes its
// body for markup, and is left alone where it draws plain text.
TEST(TrayLocalNotifications, TheBodyIsEscapedWhereTheTrayDrawsMarkup)
{
    const QString typed = QStringLiteral("<b>Mk</b> & R&D <img src=x>");
    // The document plays the tray that renders markup: if the body were passed unescaped, the b
    // tags would vanish from its plain text and the comparison would fail.
    QTextDocument drawn;
    drawn.setHtml(host::trayMessageBody(typed, true));
    EXPECT_EQ(drawn.toPlainText(), typed);
    EXPECT_EQ(host::trayMessageBody(typed, false), typed);
}

TEST(DesktopUrlLaunching, OnlyTheSchemesTheApplicationOpensReachTheSystem)
{
    const QList<std::pair<const char *, bool>> cases{
        {"https://example.com/path?q=1", true},
        {"http://example.com", true},
        {"mailto:ana@example.com", true},
        {"tel:+4915112345678", true},
        {"whatsapp://send?phone=4915112345678&text=Hi%20there", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"https://", false},
        {"file:///C:/Windows/System32/cmd.exe", false},
        {"ms-msdt:/id PCWDiagnostic", false},
        {"javascript:alert(1)", false},
        {"example.com", false},
        {"", false},
    };
    for (const auto &[text, launchable] : cases)
        EXPECT_EQ(DesktopUrlLaunching::isLaunchable(QUrl(QString::fromLatin1(text))), launchable) << text;

    // A refused address makes launch return false instead of throwing, so callers have to look at
    // the result.
    DesktopUrlLaunching launcher;
    EXPECT_FALSE(runTask(launcher.launch(QUrl(QStringLiteral("file:///etc/passwd")),
                                         LaunchMode::ExternalApplication)));
}

TEST(FileDialogs, SavingReplacesAnExistingFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("leads_all_20250101_120000.xlsx"));
    // The first content is far longer than the second: writing three bytes over 4096 without
    // truncating would leave 4093 old ones behind.
    writeFileReplacing(path, QByteArray(4096, 'o'));
    writeFileReplacing(path, QByteArray("new"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("new")) << "no tail of the old file may remain";

    // The parent folder is not created on demand; its absence is reported as a PluginError.
    EXPECT_THROW(writeFileReplacing(dir.filePath(QStringLiteral("missing/folder/x.csv")), "x"), PluginError);
}

TEST(FileDialogs, PickedFilesAndTheirFilters)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Contacts.CSV"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("name,email\n");
    file.close();

    // The second argument decides whether the contents are read: with true the bytes are filled
    // in, with false they stay empty. The name keeps its upper case while the extension comes back
    // in lower case.
    const PickedFile withData = pickedFile(path, true);
    EXPECT_EQ(withData.name, QStringLiteral("Contacts.CSV"));
    EXPECT_EQ(withData.extension(), QStringLiteral("csv"));
    EXPECT_EQ(withData.bytes, QByteArray("name,email\n"));
    // Ten characters of text and one line break make 11 bytes.
    EXPECT_EQ(withData.size, 11);
    EXPECT_TRUE(pickedFile(path, false).bytes.isEmpty());
    EXPECT_THROW(pickedFile(dir.filePath(QStringLiteral("gone.csv")), true), PluginError);

    // Extensions are accepted with or without a leading dot, and both forms end up as *.ext.
    // Without a label and extensions the filter lets all files through.
    EXPECT_EQ(nameFilter(QStringLiteral("Sheets"), {QStringLiteral("xlsx"), QStringLiteral(".csv")}),
              QStringLiteral("Sheets (*.xlsx *.csv)"));
    EXPECT_EQ(nameFilter(QString(), {}), QStringLiteral("(*)"));
}

TEST(DesktopFirebaseCore, ASecondSetUpMustMatchTheFirst)
{
    DesktopFirebaseCore core;
    const FirebaseOptions options{QStringLiteral("key-1"), QStringLiteral("app"), QStringLiteral("sender"),
                                  QStringLiteral("project"), QStringLiteral("auth"), QStringLiteral("bucket-1"),
                                  QStringLiteral("measure")};
    const QString name = QString::fromLatin1(FirebaseCorePlugin::kDefaultAppName);
    EXPECT_EQ(runTask(core.initializeApp(options, name)).name, QStringLiteral("[DEFAULT]"));

    FirebaseOptions otherSender = options;
    // A different sender under the same name is no conflict: the call succeeds but returns the
    // options of the first set-up, so the new sender is dropped.
    otherSender.messagingSenderId = QStringLiteral("other");
    EXPECT_EQ(runTask(core.initializeApp(otherSender, name)).options, options) << "the first app is kept";

    // Each round starts from the matching options and changes a single field through a member
    // pointer, so the error can be traced to that field alone.
    for (auto change : {&FirebaseOptions::apiKey, &FirebaseOptions::storageBucket}) {
        FirebaseOptions different = options;
        different.*change = QStringLiteral("different");
        try {
            runTask(core.initializeApp(different, name));
            ADD_FAILURE() << "expected a duplicate-app error";
        } catch (const FirebaseError &error) {
            EXPECT_EQ(error.code(), QStringLiteral("duplicate-app"));
        }
    }
    // The conflict check goes by app name: another name gets an app of its own, even with the same
    // options.
    EXPECT_TRUE(runTask(core.initializeApp(options, QStringLiteral("second"))).name == QStringLiteral("second"));
}

TEST(DesktopFirebaseAuth, ListenersHearThatNobodyIsSignedIn)
{
    DesktopFirebaseAuth auth;
    int heard = 0;
    bool sawUser = false;
    auth.addAuthStateListener([&](const std::optional<FirebaseUser> &user) { ++heard, sawUser |= user.has_value(); });
    const auto removed = auth.addIdTokenListener([&](const std::optional<FirebaseUser> &) { ++heard; });
    // Removed before any event has been processed, so even the first report of the state must not
    // reach this listener.
    auth.removeListener(removed);
    EXPECT_EQ(heard, 0) << "the state arrives on a later turn";

    runTask(auth.signOut());
    ASSERT_TRUE(waitUntil([&] { return heard > 0; }));
    // One more round of events gives a second call the chance to arrive, from the removed listener
    // or from signOut, before the count is compared with 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, 1) << "a removed listener hears nothing";
    EXPECT_FALSE(sawUser);
    EXPECT_EQ(auth.currentUser(), std::nullopt);
}

TEST(DesktopAutoUpdate, AChecksNeedsAFeedAndACheck)
{
    DesktopAutoUpdate updater;
    // The updater needs its parts in order: first a feed address, then a check function. Until
    // both are set, checkForUpdates throws, and the event callback is needed only to hear the
    // outcome.
    EXPECT_THROW(runTask(updater.checkForUpdates(true)), PluginError) << "no feed address";
    // A file address is refused as a feed, and a negative interval is refused too.
    EXPECT_THROW(runTask(updater.setFeedUrl(QUrl(QStringLiteral("file:///tmp/appcast.xml")))), PluginError);
    EXPECT_THROW(runTask(updater.setScheduledCheckInterval(-1)), PluginError);

    runTask(updater.setFeedUrl(QUrl(QStringLiteral("https://updates.example.com/appcast.xml"))));
    EXPECT_THROW(runTask(updater.checkForUpdates(false)), PluginError) << "no check: no answer is made up";

    QUrl checkedFeed;
    bool checkedInBackground = false;
    // The check receives the stored feed, the background flag of the call and a sink. What it puts
    // into the sink reaches the event callback set below, so the test sees both directions.
    updater.setUpdateCheck([&](QUrl feed, bool inBackground, DesktopAutoUpdate::EventSink report) -> QCoro::Task<void> {
        checkedFeed = feed;
        checkedInBackground = inBackground;
        report({UpdaterEvent::Kind::UpdateNotAvailable, QStringLiteral("1.3.0")});
        co_return;
    });
    QList<UpdaterEvent::Kind> events;
    updater.setEventCallback([&](const UpdaterEvent &event) { events.append(event.kind); });
    runTask(updater.checkForUpdates(true));

    EXPECT_EQ(checkedFeed, QUrl(QStringLiteral("https://updates.example.com/appcast.xml")));
    EXPECT_TRUE(checkedInBackground);
    EXPECT_EQ(events, QList<UpdaterEvent::Kind>{UpdaterEvent::Kind::UpdateNotAvailable});
}

TEST(DesktopAutoUpdate, AFailedScheduledCheckIsReportedAsAnEvent)
{
    // The co_return after the throw is never reached, but it makes the lambda a coroutine: the
    // exception is kept in the task and surfaces when the task is awaited, not when the lambda is
    // called.
    DesktopAutoUpdate updater([](QUrl, bool, DesktopAutoUpdate::EventSink) -> QCoro::Task<void> {
        throw PluginError("the feed is unreachable");
        co_return;
    });
    QList<UpdaterEvent> events;
    updater.setEventCallback([&](const UpdaterEvent &event) { events.append(event); });
    runTask(updater.setFeedUrl(QUrl(QStringLiteral("https://updates.example.com/appcast.xml"))));
    // Nothing here calls checkForUpdates, so the event awaited below can come only from the
    // schedule; an interval of 1 has to fire within the three seconds allowed.
    runTask(updater.setScheduledCheckInterval(1));
    EXPECT_EQ(updater.scheduledCheckInterval(), 1);

    ASSERT_TRUE(waitUntil([&] { return !events.isEmpty(); }, std::chrono::seconds(3)));
    EXPECT_EQ(events.first().kind, UpdaterEvent::Kind::Error);
    EXPECT_EQ(events.first().message, QStringLiteral("the feed is unreachable"));
}

TEST(IniPreferencesStorage, NamesStayInsideTheFolderAndOpenTheSameStore)
{
    QTemporaryDir dir;
    IniPreferencesStorage storage(dir.path());
    const auto preferences = storage.open(QStringLiteral("preferences"));
    preferences->setString(QStringLiteral("userNameKey"), QStringLiteral("Ana"));

    // Both calls must give the same object, not merely equal contents, so that two users of one
    // name do not work on separate copies.
    EXPECT_EQ(storage.open(QStringLiteral("preferences")), preferences);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("preferences.ini"))));
    // Names become file names, so path separators, dot names, the empty name, spaces and line
    // breaks are rejected with an exception and not rewritten.
    for (const char *name : {"../escape", "a/b", "a\\b", "..", ".", "", "/etc/passwd", "preferences\n", "a b"})
        EXPECT_THROW(storage.open(QString::fromLatin1(name)), std::invalid_argument) << name;
    EXPECT_THROW(storage.open(QStringLiteral("pr\u00e9f")), std::invalid_argument);
    // Letters, digits, underscore, dot and hyphen are allowed; a dot is a problem only when the
    // name consists of dots.
    EXPECT_NO_THROW(storage.open(QStringLiteral("Box_2.v-1")));
}

namespace {

// Every file below `root` changed since `since` that holds `needle`.
QStringList filesHolding(const QString &root, const QByteArray &needle, const QDateTime &since)
{
    QStringList found;
    // Hidden has to be asked for, or files whose names start with a dot would be left out of the
    // search.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        // Files untouched since the start cannot hold the new secret, and the 4 MiB limit keeps
        // the search from loading large files whole.
        if (info.lastModified() < since || info.size() > 4 * 1024 * 1024)
            continue;
        QFile file(path);
        // A file that cannot be opened is passed over without a failure, as the user's folders may
        // contain some.
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            found.append(path);
    }
    return found;
}

} // namespace

TEST(KeychainSecureStorage, SecretsNeverLandInAFile)
{
    QTemporaryDir dir;
    // One second is taken off because file times can be coarser than the clock; a file written
    // right after the start might otherwise look older.
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    // The random part makes the secret unique to this run, so a hit cannot come from an earlier
    // one.
    const QByteArray secret = "tok-" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    KeychainSecureStorage storage(QStringLiteral("RivevadTests"), dir.filePath(QStringLiteral("keys.ini")),
                                  std::chrono::milliseconds(3000));
    {
        SecretStore secrets(&storage);
        runTask(secrets.preload({QStringLiteral("userAccessTokenKey")}), std::chrono::seconds(10));
        secrets.setValue(QStringLiteral("userAccessTokenKey"), QString::fromLatin1(secret));
        // Writes run on after setValue returns, so they must finish before the search for leaked
        // files means anything. The value is expected back whether or not a credential store
        // answered.
        runTask(secrets.waitForWrites(), std::chrono::seconds(10));
        EXPECT_EQ(secrets.value(QStringLiteral("userAccessTokenKey")), QString::fromLatin1(secret));
        // Where a credential store answers, leave nothing of the test in it.
        secrets.remove(QStringLiteral("userAccessTokenKey"));
        // The removal is waited for as well, while the store object still exists; it goes away at
        // the end of this block.
        runTask(secrets.waitForWrites(), std::chrono::seconds(10));
    }

    // The temporary folder is searched along with the user's own, since keys.ini lies in it and
    // could be where a secret ends up.
    QStringList roots{dir.path()};
    for (auto location : {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
                          QStandardPaths::AppDataLocation, QStandardPaths::AppConfigLocation})
        roots.append(QStandardPaths::writableLocation(location));
    for (const QString &root : roots)
        EXPECT_EQ(filesHolding(root, secret, started), QStringList()) << root.toStdString();
}

TEST(KeychainSecureStorage, WithoutABusEveryCallFailsAtOnceAndSecretsStayInMemory)
{
    QTemporaryDir dir;
    // The limit of five minutes is far above the ten seconds given to each call below, so a call
    // that waited for an answer instead of asking the bus probe first would fail the test.
    KeychainSecureStorage storage(QStringLiteral("RivevadTests"), dir.filePath(QStringLiteral("keys.ini")),
                                  std::chrono::minutes(5), [] { return false; });

    // The callables stay alive for the whole loop, which matters because a coroutine lambda
    // reaches its captures through the lambda object while it runs.
    for (const auto &call : std::initializer_list<std::function<QCoro::Task<void>()>>{
             [&]() -> QCoro::Task<void> { co_await storage.read(QStringLiteral("userAccessTokenKey")); },
             [&]() -> QCoro::Task<void> { co_await storage.write(QStringLiteral("userAccessTokenKey"), QStringLiteral("v")); },
             [&]() -> QCoro::Task<void> { co_await storage.remove(QStringLiteral("userAccessTokenKey")); }}) {
        try {
            runTask(call(), std::chrono::seconds(10));
            ADD_FAILURE() << "a call without a bus succeeded";
        } catch (const PluginError &error) {
            EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("no session message bus"))) << error.what();
        }
    }

    SecretStore secrets(&storage);
    // The failed read does not escape from preload: the store carries on, reports itself as not
    // persistent and keeps values in memory.
    runTask(secrets.preload({QStringLiteral("userAccessTokenKey")}), std::chrono::seconds(10));
    EXPECT_FALSE(secrets.isPersistent());
    secrets.setValue(QStringLiteral("userAccessTokenKey"), QStringLiteral("kept for this run"));
    EXPECT_EQ(secrets.value(QStringLiteral("userAccessTokenKey")), QStringLiteral("kept for this run"));
}
