/*
 * Checks the parts the host uses around start-up: window geometry per screen density, decoding of
 * command-line arguments, the first offscreen frame, the bundled fonts and the look for a session
 * bus. The geometry, argument and bus checks are tables of inputs and expected results, with the
 * bus lookup fed a made-up environment and temporary folders. The frame tests depend on the order
 * of calls: the window is sized and filled, handed to showAfterFirstFrame, and becomes visible
 * once events are processed.
 */
#include "host/command_line.h"
#include "host/first_frame.h"
#include "host/session_bus.h"
#include "host/startup_warm_up.h"
#include "host/window_geometry.h"

#include <QVBoxLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace host;

struct DpiCase
{
    // Screen density in dots per inch; 96 is a scale of 1, so the first row of the table holds the
    // unscaled numbers.
    qreal dpi;
    QRect geometry;
    QSize minimum;
};

class WindowGeometryForDpi : public ::testing::TestWithParam<DpiCase>
{
};

TEST_P(WindowGeometryForDpi, ScalesAndTruncatesTowardZero)
{
    const DpiCase &c = GetParam();
    EXPECT_EQ(initialWindowGeometry(c.dpi), c.geometry);
    EXPECT_EQ(minimumWindowSize(c.dpi), c.minimum);
}

// In the 100 dpi row the width 1280 × 100 / 96 = 1333.33 becomes 1333 and the minimum height 700 ×
// 100 / 96 = 729.17 becomes 729, while the height 720 gives exactly 750.
INSTANTIATE_TEST_SUITE_P(Screens, WindowGeometryForDpi,
                         ::testing::Values(DpiCase{96, QRect(10, 10, 1280, 720), QSize(1200, 700)},
                                           // 10 × 1.25 = 12.5 becomes 12.
                                           DpiCase{120, QRect(12, 12, 1600, 900), QSize(1500, 875)},
                                           DpiCase{144, QRect(15, 15, 1920, 1080), QSize(1800, 1050)},
                                           // 1200 × 100 / 96 is exactly 1250: no rounding down to 1249.
                                           DpiCase{100, QRect(10, 10, 1333, 750), QSize(1250, 729)}));

TEST(CommandLine, ArgumentsAfterTheProgramKeepTheirPlaces)
{
    // The entry at index 0 is the program and is dropped, so six entries give five arguments. The
    // undecodable one turns into an empty string rather than disappearing, which keeps the
    // arguments after it at their positions.
    const char *argv[] = {"/opt/Rivevad/Rivevad", "plain", "two words", "Zo\xc3\xab", "bad\xff\xfe", ""};
    EXPECT_EQ(argumentsFromArgv(6, argv), (QStringList{QStringLiteral("plain"), QStringLiteral("two words"),
                                                      QStringLiteral("Zoë"), QString(), QString()}));

    const char *onlyProgram[] = {"Rivevad"};
    EXPECT_TRUE(argumentsFromArgv(1, onlyProgram).isEmpty());
}

TEST(CommandLine, InvalidTextBecomesEmpty)
{
    struct Case
    {
        QByteArray utf8;
        QString expected;
    };
    const QList<Case> utf8Cases{
        {QByteArray("\xe6\x9d\xb1\xe4\xba\xac"), QStringLiteral("東京")},
        {QByteArray("\xef\xbb\xbfx"), QStringLiteral("\ufeffx")}, // a byte-order mark stays a character
        {QByteArray("\xc3"), QString()},                          // cut sequence
        {QByteArray("\xc0\xaf"), QString()},                      // overlong form
        {QByteArray("\xed\xa0\x80"), QString()},                  // encoded surrogate
    };
    // The bytes are printed as hex on failure because several of them are not valid text.
    for (const Case &c : utf8Cases)
        EXPECT_EQ(argumentFromUtf8(c.utf8), c.expected) << c.utf8.toHex().toStdString();

    // 0xD83D followed by 0xDE00 is a valid surrogate pair, one character in two units. The closing
    // 0 is not part of the text: a QStringView made from an array ends at the first null.
    const char16_t pair[] = {u'a', 0xD83D, 0xDE00, 0};
    const char16_t loneHigh[] = {u'a', 0xD83D, u'b', 0};
    const char16_t loneLow[] = {0xDE00, 0};
    const char16_t trailingHigh[] = {u'a', 0xD83D, 0};
    EXPECT_EQ(argumentFromUtf16(QStringView(pair)), QString::fromUtf16(pair));
    EXPECT_EQ(argumentFromUtf16(QStringView(loneHigh)), QString());
    EXPECT_EQ(argumentFromUtf16(QStringView(loneLow)), QString());
    EXPECT_EQ(argumentFromUtf16(QStringView(trailingHigh)), QString());
}

namespace {

// Counts its paints and notes how many had happened when it was shown.
class PaintCounter final : public QWidget
{
public:
    int paints = 0;
    // Starts at -1 so that a widget that was never shown cannot be mistaken for one shown after
    // zero paints.
    int paintsWhenShown = -1;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
    void showEvent(QShowEvent *) override { paintsWhenShown = paints; }
};

} // namespace

TEST(FirstFrame, TheWindowShowsOnlyFromTheEventLoop)
{
    QMainWindow window;
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new PaintCounter;
    auto *bottom = new PaintCounter; // in the last, partial band of rows
    top->setFixedHeight(10);
    bottom->setFixedHeight(10);
    layout->addWidget(top);
    layout->addStretch();
    layout->addWidget(bottom);
    window.setCentralWidget(content);
    // 301 is odd, so bands of any even height leave a shorter one at the end, which is where the
    // bottom counter sits.
    window.resize(400, 301);

    showAfterFirstFrame(window);
    EXPECT_FALSE(window.isVisible()) << "not before the caller has returned to the event loop";

    // Waiting processes events, which is what lets the deferred show happen; two seconds is the
    // limit before the test gives up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 2000));
    EXPECT_EQ(content->size(), window.size()) << "laid out before it was shown";
    // The count is taken at the show event because ordinary on-screen painting may raise paints
    // afterwards.
    EXPECT_EQ(top->paintsWhenShown, 1) << "painted offscreen once before it was shown";
    EXPECT_EQ(bottom->paintsWhenShown, 1) << "painted offscreen once before it was shown";
}

TEST(FirstFrame, RunUntilShownReturnsOnceTheWindowIsShown)
{
    QMainWindow window;
    window.resize(200, 100);
    showAfterFirstFrame(window);
    // No event loop runs in this test besides the one inside this call, so the call itself must
    // process the events that show the window.
    runUntilShown(window);
    EXPECT_TRUE(window.isVisible());
    runUntilShown(window); // a shown window: returns at once
}

TEST(StartupWarmUp, TheBundledFontsAreInTheFontListOnceAdded)
{
    const QString bundled = QStringLiteral(RIVEVAD_SOURCE_DIR "/assets/fonts");
    // With the family already listed, the check at the end would pass without the warm-up having
    // done anything.
    if (QFontDatabase::families().contains(QStringLiteral("Poppins")))
        GTEST_SKIP() << "the bundled family is installed on this machine or was added before";
    // Whether the font configuration took the folder or the list was read
    // before it did (the application object's fonts were in use), the
    // family is there once the wait ends.
    const StartupWarmUp warmUp(bundled, readFontConfigurationAside(bundled));
    // fontsAdded() hands back a callable, and the second pair of parentheses runs it; the family
    // is looked up only after that wait.
    warmUp.fontsAdded()();
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("Poppins")));

    QTemporaryDir empty;
    const StartupWarmUp none(empty.path(), readFontConfigurationAside(empty.path()));
    none.fontsAdded()(); // nothing to add: returns
}

TEST(SessionBus, FoundReachableByAnAddressTheUsersSocketOrALauncher)
{
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
    GTEST_SKIP() << "nothing of the desktop talks over a session bus here";
#endif
    if (QFileInfo::exists(QStringLiteral("/usr/bin/dbus-launch")))
        GTEST_SKIP() << "this machine can start a bus on demand";
    QTemporaryDir runtime, withBus, emptyPath, launcherPath;
    // A plain file named bus takes the place of the socket; the second case below expects its
    // presence in the runtime folder to be enough.
    QFile(withBus.filePath(QStringLiteral("bus"))).open(QIODevice::WriteOnly);
    QFile launcher(launcherPath.filePath(QStringLiteral("dbus-launch")));
    ASSERT_TRUE(launcher.open(QIODevice::WriteOnly));
    // The execute bit makes the empty file count as a program on the PATH; nothing here runs it.
    launcher.setPermissions(launcher.permissions() | QFileDevice::ExeOwner);
    launcher.close();

    struct Case
    {
        const char *what;
        QString address, runtimeDir, path;
        bool reachable;
    };
    const Case cases[] = {
        {"an address", QStringLiteral("unix:path=/nowhere"), runtime.path(), emptyPath.path(), true},
        {"the user's bus socket", {}, withBus.path(), emptyPath.path(), true},
        {"a launcher on the PATH", {}, runtime.path(), launcherPath.path(), true},
        {"nothing", {}, runtime.path(), emptyPath.path(), false},
        {"no runtime folder", {}, {}, emptyPath.path(), false},
    };
    // Empty fields leave their variable out of the environment altogether, so those cases test an
    // absent variable and not an empty one. PATH is set in each case, and one of them points it at
    // the folder with the launcher.
    for (const Case &c : cases) {
        QProcessEnvironment environment;
        if (!c.address.isEmpty())
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), c.address);
        if (!c.runtimeDir.isEmpty())
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), c.runtimeDir);
        environment.insert(QStringLiteral("PATH"), c.path);
        EXPECT_EQ(sessionBusReachable(environment), c.reachable) << c.what;
    }
}

TEST(SessionBus, ACredentialStoreIsListedWhenRunningOrStartable)
{
    const QStringList other{QStringLiteral("org.freedesktop.DBus"), QStringLiteral("org.a11y.Bus")};
    EXPECT_FALSE(credentialStoreListed(other, other));
    EXPECT_FALSE(credentialStoreListed({}, {}));
    // A known store name in either list is enough, so each list is tried as the one that has it,
    // once with the other list empty.
    EXPECT_TRUE(credentialStoreListed(other + QStringList{QStringLiteral("org.freedesktop.secrets")}, other));
    EXPECT_TRUE(credentialStoreListed(other, QStringList{QStringLiteral("org.kde.kwalletd5")}));
    EXPECT_TRUE(credentialStoreListed(QStringList{QStringLiteral("org.kde.kwalletd6")}, {}));
}
