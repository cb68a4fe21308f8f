// A worker thread's end is caught from before the thread starts. Checking
// isFinished() and then awaiting QThread::finished loses an end that comes
// between the two: the wait never ends (a file's parse that spins for ever).
// The work hands its end over through a QPromise whose future is awaited.

#include "tests/source_rules/source_scan.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace source_rules;

namespace {

QList<Site> awaitedThreadEnds(const SourceFile &file)
{
    QList<Site> sites;
    static const QRegularExpression wait(QStringLiteral(R"(\bco_await\s+qCoro\s*\([^;]*&\s*QThread\s*::\s*finished\b)"));
    const QString code = codeOnly(file.text);
    for (auto it = wait.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        sites.append({file.path, lineOf(code, match.capturedStart()), match.captured()});
    }
    return sites;
}

TEST(ThreadEndRuleTest, AWorkersEndIsNotAwaitedAsASignalAfterItStarted)
{
    const SourceFile fixture{QStringLiteral("app/x/reader.cpp"),
                             QStringLiteral("// co_await qCoro(worker, &QThread::finished) in a comment is fine\n"
                                            "worker->start();\n"
                                            "if (!worker->isFinished())\n"
                                            "    co_await qCoro(worker, &QThread::finished);\n")};
    const QList<Site> caught = awaitedThreadEnds(fixture);
    ASSERT_EQ(caught.size(), 1);
    EXPECT_EQ(caught.first().line, 4);

    QList<Site> sites;
    for (const SourceFile &file : projectSources())
        sites += awaitedThreadEnds(file);
    EXPECT_TRUE(sites.isEmpty()) << describe(sites).toStdString();
}

} // namespace
