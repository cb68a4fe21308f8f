// The real Rivevad program, copied into a folder of its own and started
// with the application library that a test puts into its data folder.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Carries what one start of the program left behind, so a test can check the exit code and both
// output channels after the process is gone.
struct ProgramRun
{
    // Stays -1 when the program times out or does not exit normally, so such a run matches neither
    // the 0 nor the 1 that the tests expect.
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// GoogleTest builds a new fixture for each test, so a library installed by one test is not there
// for the next.
class HostProgram : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so no test starts a program that
    // was not copied.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_program = m_dir.filePath(QStringLiteral("Rivevad"));
        // QFile::copy takes the permissions along, which keeps the copy executable.
        ASSERT_TRUE(QFile::copy(QStringLiteral(RIVEVAD_PROGRAM), m_program));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("home")));
    }

    // Call this at most once per test: QFile::copy does not replace an existing file, so a second
    // app.so would fail the assertion.
    void installApplication(const char *module)
    {
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("data")));
        ASSERT_TRUE(QFile::copy(QString::fromLatin1(module), m_dir.filePath(QStringLiteral("data/app.so"))));
    }

    // Starts the program through the shell so that an argument can be a
    // byte string that is not UTF-8.
    ProgramRun run(const QString &shellArguments, const QStringList &environment = {})
    {
        QProcess process;
        // Starts from the inherited environment, so that settings such as library paths still
        // reach the program, and replaces only what has to differ.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = m_dir.filePath(QStringLiteral("home"));
        env.insert(QStringLiteral("HOME"), home);
        // The XDG variables take precedence over HOME where they are set, so setting HOME alone
        // could still lead to the real user's folders.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Runs after the defaults, so an entry can replace them. The split is at the first "="
        // alone: "QT_QPA_PLATFORM=offscreen:configfile=/x" gives the value
        // "offscreen:configfile=/x".
        for (const QString &entry : environment)
            env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
        process.setProcessEnvironment(env);
        // The operand after the command text becomes $0, so the shell does not parse the program's
        // path. With exec the program takes over the shell's process, and the kill and the exit
        // status below apply to the program itself.
        process.start(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QStringLiteral("exec \"$0\" ") + shellArguments, m_program});
        ProgramRun result;
        if (!process.waitForFinished(30000)) {
            process.kill();
            // Waits for the killed process to be gone before the QProcess is destroyed.
            process.waitForFinished();
            ADD_FAILURE() << "the program did not end";
            return result;
        }
        // exitCode() has a meaning only after a normal exit; a crash is turned into -1.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.output = process.readAllStandardOutput();
        result.errors = process.readAllStandardError();
        return result;
    }

    // Describes one 3840 x 2160 screen for Qt's offscreen platform. The base is 96 dpi, so a dpi
    // of 144 stands for a scale of 1.5 while the device pixel ratio stays 1.
    QString writeScreenConfig(int dpi)
    {
        const QString path = m_dir.filePath(QStringLiteral("screens.json"));
        // Being local, the file is closed and flushed on return, before the caller can start the
        // program that reads it.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(QJsonObject{
                                     {"windowFrameMargins", false},
                                     {"screens", QJsonArray{QJsonObject{{"name", "Screen"},
                                                                        {"x", 0},
                                                                        {"y", 0},
                                                                        {"width", 3840},
                                                                        {"height", 2160},
                                                                        {"logicalDpi", dpi},
                                                                        {"logicalBaseDpi", 96},
                                                                        {"dpr", 1}}}},
                                 })
                       .toJson());
        return path;
    }

    // Holds the program, its data folder and its home, and removes them when the fixture goes.
    QTemporaryDir m_dir;
    QString m_program;
};

} // namespace

TEST_F(HostProgram, EndsWithOneWithoutTheApplicationLibrary)
{
    const ProgramRun result = run(QString());
    EXPECT_EQ(result.exitCode, 1) << result.errors.toStdString();
    EXPECT_TRUE(result.errors.contains("cannot load the application library")) << result.errors.toStdString();
}

// Here app.so exists, unlike in the test before, so the failure comes from what the library lacks
// and not from a missing file.
TEST_F(HostProgram, EndsWithOneWhenTheLibraryHasNoEntryPoint)
{
    installApplication(NO_ENTRY_MODULE);
    EXPECT_EQ(run(QString()).exitCode, 1);
}

TEST_F(HostProgram, EndsWithOneWhenTheEntryPointFails)
{
    installApplication(FAKE_APP_MODULE);
    const ProgramRun result = run(QString(), {QStringLiteral("RIVEVAD_FAKE_APP=fail")});
    EXPECT_EQ(result.exitCode, 1);
    // The fake application's report is read from standard output in the other tests, so empty
    // output means that no report was written.
    EXPECT_TRUE(result.output.isEmpty()) << "the window was never shown";
}

TEST_F(HostProgram, StartsTheApplicationAndEndsWithZeroWhenTheWindowCloses)
{
    installApplication(FAKE_APP_MODULE);
    // Qt's own scaling off, so that the screen reports its 144 dpi to us.
    const ProgramRun result = run(QStringLiteral("plain \"two words\" \"$(printf 'bad\\377')\" last"),
                           {QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=") + writeScreenConfig(144),
                            QStringLiteral("QT_ENABLE_HIGHDPI_SCALING=0")});
    // Stops here on a failed run, so that the errors of the program are shown rather than a row of
    // mismatches from an empty report.
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();

    const QJsonObject report = QJsonDocument::fromJson(result.output.trimmed()).object();
    // Output that is not a JSON object also parses to an empty object, so this catches a malformed
    // report as well as a missing one.
    ASSERT_FALSE(report.isEmpty()) << result.output.toStdString();
    EXPECT_FALSE(report[QStringLiteral("visibleAtEntry")].toBool());
    // printf turns \377 into the byte 0xFF, which is not valid UTF-8. That argument arrives as an
    // empty string but keeps its place, so "last" is still the fourth.
    EXPECT_EQ(report[QStringLiteral("arguments")].toArray(),
              (QJsonArray{"plain", "two words", "", "last"}));
    EXPECT_EQ(report[QStringLiteral("title")].toString(), QStringLiteral("Rivevad"));
    // The program's own icon, one 256 x 256 picture (blue below the letter).
    EXPECT_EQ(report[QStringLiteral("iconSizes")].toArray(), (QJsonArray{QJsonValue(QJsonArray{256, 256})}));
    EXPECT_EQ(report[QStringLiteral("iconPixel")].toString(), QStringLiteral("#2196f3"));
    // At 144 dpi the scale is 144 / 96 = 1.5, so these values match a position of 10, 10, a size
    // of 1280 x 720 and a minimum of 1200 x 700 at 96 dpi.
    EXPECT_EQ(report[QStringLiteral("position")].toArray(), (QJsonArray{15, 15}));
    EXPECT_EQ(report[QStringLiteral("size")].toArray(), (QJsonArray{1920, 1080}));
    EXPECT_EQ(report[QStringLiteral("minimumSize")].toArray(), (QJsonArray{1800, 1050}));
    EXPECT_EQ(report[QStringLiteral("dataDir")].toString(), m_dir.filePath(QStringLiteral("data")));

    // The application's own copy of the channel layer finds the host's
    // plug-ins by channel and catches the host's failures.
    EXPECT_EQ(report[QStringLiteral("plugins")].toArray().size(), 17);
    EXPECT_EQ(report[QStringLiteral("plugins")].toArray().first().toString(), QStringLiteral("auto_update"));
    EXPECT_EQ(report[QStringLiteral("version")].toString(), QStringLiteral("1.3.0"));
    EXPECT_EQ(report[QStringLiteral("missing")].toString(),
              QStringLiteral("No implementation found on channel push_messaging"));
    EXPECT_EQ(report[QStringLiteral("cameraFailure")].toString(),
              QStringLiteral("No camera capture is available on this platform"));
    // The web engine is not part of the start.
    EXPECT_FALSE(report[QStringLiteral("webEngineAtEntry")].toBool());
}

TEST_F(HostProgram, AWebViewWithoutItsLibraryGivesThePluginErrorAndTheRunGoesOn)
{
    installApplication(FAKE_APP_MODULE); // the data folder holds no web_view.so
    const ProgramRun result = run(QString(), {QStringLiteral("RIVEVAD_FAKE_APP=web_view")});
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QJsonObject report = QJsonDocument::fromJson(result.output.trimmed()).object();
    // Compares the beginning only, because the reason after the colon comes from the system's
    // loader and can vary.
    EXPECT_TRUE(report[QStringLiteral("webViewFailure")].toString().startsWith(
        QStringLiteral("The web view library web_view.so cannot be loaded: ")))
        << result.output.toStdString();
    EXPECT_TRUE(result.errors.contains("The web view library web_view.so cannot be loaded")) << "logged as well";
}
