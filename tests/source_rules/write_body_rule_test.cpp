// Every record write goes through an edit body, so that a save sends the
// record as stored with what the user changed:
// - the raw PUT / PATCH of ApiService (putRequest, patchRequest) is called
//   nowhere outside ApiService itself;
// - an action write (putAction, patchAction) is called only from the
//   functions named in action_writes.txt beside this file;
// - StoredRecord::fromAnswer is fed the object of an answer, never one the
//   code built (a toJson() of a typed model, a braced object).

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace source_rules;

namespace {

struct ActionWrite
{
    QString path;
    QString function;
};

// The named set: "<path>: <function>  # reason", comments and blanks skipped.
QList<ActionWrite> namedActionWrites(const QString &text, QStringList *problems = nullptr)
{
    QList<ActionWrite> writes;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        if (colon < 0 || hash < 0 || line.mid(hash + 1).trimmed().isEmpty()) {
            if (problems)
                problems->append(line);
            continue;
        }
        writes.append({line.left(colon).trimmed(), line.mid(colon + 2, hash - colon - 2).trimmed()});
    }
    return writes;
}

bool isApiService(const QString &path)
{
    return path == QStringLiteral("app/core/api_service.cpp") || path == QStringLiteral("app/core/api_service.h");
}

// The function whose definition holds `offset`: the last definition opened
// at the start of a line before it ("ApiResponse Service::save(…)",
// "QCoro::Task<bool> X::y(…) const {"), qualified as written.
QString enclosingFunction(const QString &code, qsizetype offset)
{
    static const QRegularExpression definition(
        QStringLiteral(R"(^[A-Za-z_][\w:<>,\s\*&]*?\b((?:\w+::)*~?\w+)\s*\([^;{}]*\)\s*(?:const\s*)?(?:->[^{;]*)?\{)"),
        QRegularExpression::MultilineOption);
    QString name;
    for (auto match = definition.globalMatch(code.left(offset)); match.hasNext();) {
        const auto hit = match.next();
        const QString found = hit.captured(1);
        if (found != QStringLiteral("if") && found != QStringLiteral("for") && found != QStringLiteral("while")
            && found != QStringLiteral("switch"))
            name = found;
    }
    return name;
}

Site siteAt(const SourceFile &file, qsizetype at, const QString &what)
{
    const int line = lineOf(file.text, at);
    return {file.path, line, what + QStringLiteral(": ") + file.text.section(QLatin1Char('\n'), line - 1, line - 1).trimmed()};
}

QList<Site> rawWrites(const SourceFile &file)
{
    static const QRegularExpression call(QStringLiteral(R"(\b(putRequest|patchRequest)\s*\()"));
    QList<Site> sites;
    if (isApiService(file.path))
        return sites;
    const QString code = codeOnly(file.text);
    for (auto match = call.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        sites.append(siteAt(file, hit.capturedStart(1), QStringLiteral("raw write")));
    }
    return sites;
}

QList<Site> unnamedActionWrites(const SourceFile &file, const QList<ActionWrite> &named)
{
    static const QRegularExpression call(QStringLiteral(R"(\b(putAction|patchAction)\s*\()"));
    QList<Site> sites;
    if (isApiService(file.path))
        return sites;
    const QString code = codeOnly(file.text);
    for (auto match = call.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        const QString function = enclosingFunction(code, hit.capturedStart(1));
        const bool isNamed = std::any_of(named.begin(), named.end(), [&](const ActionWrite &entry) {
            return entry.path == file.path && entry.function == function;
        });
        if (!isNamed)
            sites.append(siteAt(file, hit.capturedStart(1), QStringLiteral("action write in ") + function));
    }
    return sites;
}

// fromAnswer(...) whose argument is an object the code built.
QList<Site> builtStoredRecords(const SourceFile &file)
{
    static const QRegularExpression call(QStringLiteral(R"(StoredRecord::fromAnswer\s*\()"));
    static const QRegularExpression built(
        QStringLiteral(R"(\btoJson(?:Object)?\s*\(|^\s*\{|\b(?:QJsonObject|OrderedJsonObject)\s*[\{\(])"));
    QList<Site> sites;
    const QString code = codeOnly(file.text);
    for (auto match = call.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        const qsizetype open = hit.capturedEnd() - 1;
        const qsizetype close = closingOf(code, open);
        if (close < 0)
            continue;
        if (built.match(code.mid(open + 1, close - open - 1)).hasMatch())
            sites.append(siteAt(file, hit.capturedStart(), QStringLiteral("stored record built by the code")));
    }
    return sites;
}

QList<Site> allSites(const SourceFile &file, const QList<ActionWrite> &named)
{
    return rawWrites(file) + unnamedActionWrites(file, named) + builtStoredRecords(file);
}

QString namedSetText()
{
    QFile file(QStringLiteral(RIVEVAD_SOURCE_DIR "/tests/source_rules/action_writes.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(WriteBodyRuleTest, AFixtureThatWritesAroundTheEditBodyIsCaught)
{
    const SourceFile fixture{
        QStringLiteral("app/x/x_service.cpp"),
        QStringLiteral("QCoro::Task<ApiResponse> XService::update(qint64 id, JsonBody body) const\n"
                       "{\n"
                       "    co_return co_await m_api.putRequest(std::move(body), path(id));\n"  // 3: raw
                       "}\n"
                       "QCoro::Task<ApiResponse> XService::assign(QList<qint64> ids) const\n"
                       "{\n"
                       "    co_return co_await m_api.putAction(idsBody(ids), assignPath());\n"  // named
                       "}\n"
                       "QCoro::Task<ApiResponse> XService::rename(QString name) const\n"
                       "{\n"
                       "    if (name.isEmpty()) {\n"
                       "        co_return {};\n"
                       "    }\n"
                       "    return m_api.patchAction(JsonBody(QJsonObject{{\"name\", name}}), path(1));\n"  // 14: unnamed
                       "}\n"
                       "void XForm::open(const XModel &model, const QJsonObject &answer)\n"
                       "{\n"
                       "    m_stored = StoredRecord::fromAnswer(model.toJson());\n"  // 18: built
                       "    m_other = StoredRecord::fromAnswer(QJsonObject{{\"id\", 1}});\n"  // 19: built
                       "    m_kept = StoredRecord::fromAnswer(answer.value(\"data\").toObject());\n"
                       "    // m_api.patchRequest(body, url);\n"
                       "    const QString text = \"putRequest(\";\n"
                       "}\n")};
    QStringList problems;
    const QList<ActionWrite> named = namedActionWrites(
        QStringLiteral("# comment\napp/x/x_service.cpp: XService::assign  # ids to assign\n"
                       "app/x/x_service.cpp: XService::noReason\n"),
        &problems);
    EXPECT_EQ(problems, QStringList{QStringLiteral("app/x/x_service.cpp: XService::noReason")}); // a reason is required
    const QList<Site> sites = allSites(fixture, named);
    QList<int> lines;
    for (const Site &site : sites)
        lines.append(site.line);
    EXPECT_EQ(lines, (QList<int>{3, 14, 18, 19})) << describe(sites).toStdString();
}

TEST(WriteBodyRuleTest, EveryRecordWriteInTheTreeGoesThroughAnEditBody)
{
    QStringList problems;
    const QList<ActionWrite> named = namedActionWrites(namedSetText(), &problems);
    EXPECT_FALSE(named.isEmpty()) << "action_writes.txt is read";
    EXPECT_TRUE(problems.isEmpty()) << "entries without \"path: function  # reason\":\n"
                                    << problems.join(QLatin1Char('\n')).toStdString();
    const QList<SourceFile> files = projectSources();
    // Every named write is still where the set says.
    for (const ActionWrite &entry : named) {
        const auto file = std::find_if(files.begin(), files.end(), [&](const SourceFile &f) { return f.path == entry.path; });
        EXPECT_TRUE(file != files.end() && file->text.contains(entry.function.section(QStringLiteral("::"), -1)))
            << "named action write not found: " << entry.path.toStdString() << ": " << entry.function.toStdString();
    }
    QList<Site> found;
    for (const SourceFile &file : files)
        found += allSites(file, named);
    EXPECT_TRUE(found.isEmpty())
        << "a record write outside the edit body (send an EditBody through putRecord / patchRecord; a pure action "
           "through putAction / patchAction, named in tests/source_rules/action_writes.txt):\n"
        << describe(found).toStdString();
}
