// sample_backend --port N [--data-dir DIR]: serves the sample data set on
// 127.0.0.1 so the application can run without the real backend.
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Flushes after each line, because stdout into a pipe or file is usually block-buffered and a
// reader waiting for the listening line would not see it in time.
void say(std::FILE *stream, const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sample_backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The local sample backend of Rivevad, on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("Port to listen on; 0 picks a free one."),
                                        QStringLiteral("N"), QStringLiteral("8765"));
    const QCommandLineOption dataDirOption(QStringLiteral("data-dir"),
                                           QStringLiteral("Folder for the files of this run; a sample_backend.ini "
                                                          "in it replaces the one next to the program."),
                                           QStringLiteral("DIR"));
    parser.addOption(portOption);
    parser.addOption(dataDirOption);
    // Ends the program itself on --help or an unknown option.
    parser.process(app);

    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    // Checked before the narrowing to quint16 further down, where 65536 would wrap to 0 and
    // quietly pick a free port. A negative number or plain text already fails in toUInt().
    if (!portOk || port > 65535) {
        say(stderr, QStringLiteral("sample_backend: --port needs a number from 0 to 65535, not \"%1\"")
                        .arg(parser.value(portOption)));
        return 2;
    }

    // Lives until main() returns and then removes its folder, so without --data-dir the files of a
    // run go with it.
    QTemporaryDir scratch;
    QString dataDir = parser.value(dataDirOption);
    if (dataDir.isEmpty()) {
        dataDir = scratch.path();
    } else if (!QDir().mkpath(dataDir)) {
        say(stderr, QStringLiteral("sample_backend: cannot create the data folder %1").arg(dataDir));
        return 1;
    }

    const QString iniPath = SampleSettings::locate(dataDir, QCoreApplication::applicationDirPath());
    QString error;
    const auto settings = SampleSettings::read(iniPath, &error);
    if (!settings) {
        say(stderr, QStringLiteral("sample_backend: ") + error);
        return 1;
    }

    // The data outlives the server: the routes refer to it.
    SampleData data;
    data.settings = *settings;
    // Made absolute so that a relative --data-dir keeps its meaning if the working folder changes.
    data.dataDir = QDir(dataDir).absolutePath();
    SampleServer server;
    // Registered before listen(), so the first request already finds its route.
    registerAllRoutes(server, data);

    // A long-running program keeps no record of requests; it only logs the
    // method and path (never queries or bodies, which may carry secrets).
    QObject::connect(&server, &SampleServer::requestRecorded, &server, [&server](int index) {
        // Read and printed before clearRequests() drops the entry it comes from.
        const auto &request = server.requests().at(index);
        say(stdout, QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
        server.clearRequests();
    });

    // Port 0 leaves the choice to the system, so the address printed below comes from the server
    // and not from the option.
    if (!server.listen(quint16(port))) {
        say(stderr, QStringLiteral("sample_backend: cannot listen on 127.0.0.1:%1: %2").arg(port).arg(server.errorString()));
        return 1;
    }
    say(stdout, QStringLiteral("Sample backend listening on %1").arg(server.baseUrl().toString()));
    // Names the settings file that holds the password, so the password itself isn't printed.
    say(stdout, QStringLiteral("Sign in as sam@rivevad.local with the password under user/password in %1").arg(iniPath));
    return app.exec();
}
