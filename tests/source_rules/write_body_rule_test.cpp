// Every record write goes through an edit body, so that a save sends the
// record as stored with what the user changed:
// - the raw PUT / PATCH of ApiService (putRequest, patchRequest) is called
//   nowhere outside ApiService itself;
// - an action write (putAction, patchAction) is called only from the
//   functions named in action_writes.txt beside this file;
// - StoredRecord::fromAnswer is fed the object of an answer, never one the
//   code built (a toJson() of a typed model, a braced object), and a typed
//   record's fromJson does not make one from whatever object it is given;
// - an EditBody starts from a record the server sent, never an empty one;
// - set() is never fed a value rebuilt from a typed model (a nested edit
//   goes through nested() or putFrom() on the stored child);
// - a key is marked by the user's edit, never by comparing values;
// - an action (putAction / patchAction) takes its few typed arguments, not
//   any body;
// - nothing writes past ApiService: no send of the transport itself, no
//   network manager of its own posting or putting, and a POST or a DELETE
//   with a body to a record's own address is a named action.
// - a stored record is made only of an answer: the readers of records take
//   an AnswerReader (never a StrictReader over any object), no route's
//   argument becomes one, and a record not loaded has no empty stand-in.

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
    static const QRegularExpression call(QStringLiteral(R"(\b(putAction|patchAction|postAction)\s*\()"));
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

// An EditBody over no record: StoredRecord() or {} as its first argument.
QList<Site> emptyRecordBodies(const SourceFile &file)
{
    static const QRegularExpression body(QStringLiteral(R"(\bEditBody\s+\w+\s*[\(\{]\s*(?:StoredRecord\s*(?:\(\s*\)|\{\s*\})|\{\s*\})\s*,|\bEditBody\s*\(\s*(?:StoredRecord\s*(?:\(\s*\)|\{\s*\})|\{\s*\})\s*,|\?[^;:]*:\s*StoredRecord\s*(?:\(\s*\)|\{\s*\}))"));
    QList<Site> sites;
    const QString code = codeOnly(file.text);
    for (auto match = body.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        // A fallback to no record inside an EditBody's arguments counts too.
        if (hit.captured().startsWith(u'?')) {
            const QString before = code.mid(std::max<qsizetype>(0, hit.capturedStart() - 80), std::min<qsizetype>(hit.capturedStart(), 80));
            if (!before.contains(QLatin1String("EditBody")))
                continue;
        }
        sites.append(siteAt(file, hit.capturedStart(), QStringLiteral("an edit over no stored record (a new one is EditBody::forNew)")));
    }
    return sites;
}

// set() of a value a typed model rebuilt (toJson(), toJsonObject(), toMap()).
QList<Site> rebuiltSets(const SourceFile &file)
{
    static const QRegularExpression set(QStringLiteral(R"((?:\.|->)\s*set\s*\(\s*[^,;]+,\s*[^;]*?\b(?:toJson|toJsonObject|toJsonArray|toVariantMap)\s*\()"));
    static const QRegularExpression body(QStringLiteral(R"(\bEditBody\b|\bbody\w*\s*(?:\.|->)\s*set\b)"));
    QList<Site> sites;
    const QString code = codeOnly(file.text);
    if (!body.match(code).hasMatch())
        return sites;
    for (auto match = set.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        // Only a body's set: a receiver named for a body, or a chain off one.
        const QString before = code.mid(std::max<qsizetype>(0, hit.capturedStart() - 60), std::min<qsizetype>(hit.capturedStart(), 60));
        static const QRegularExpression receiver(QStringLiteral(R"((?:[Bb]ody\w*|\)|nested\([^;]*\))\s*$)"));
        if (!receiver.match(before).hasMatch())
            continue;
        sites.append(siteAt(file, hit.capturedStart(), QStringLiteral("set() of a value a model rebuilt")));
    }
    return sites;
}

// A mark made by comparing values: mark() (or an option's editedKeys) inside
// an if whose condition compares with == or !=.
QList<Site> markedByComparison(const SourceFile &file)
{
    static const QRegularExpression mark(QStringLiteral(R"((?:\.|->)\s*mark\s*\(|\beditedKeys\s*\.\s*insert\s*\()"));
    static const QRegularExpression compares(QStringLiteral(R"([^=!<>]==[^=]|!=)"));
    QList<Site> sites;
    const QString code = codeOnly(file.text);
    for (auto match = mark.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        // The condition of the if this statement stands under, if any.
        qsizetype i = hit.capturedStart();
        int depth = 0;
        QString condition;
        for (qsizetype k = i - 1; k >= 0 && i - k < 400; --k) {
            const QChar c = code[k];
            if (c == u'}' || c == u')') {
                ++depth;
            } else if (c == u'(') {
                if (depth > 0) {
                    --depth;
                    continue;
                }
                break; // inside a call's arguments
            } else if (c == u'{' ) {
                if (depth > 0) {
                    --depth;
                    continue;
                }
                // The block's head.
                qsizetype h = k - 1;
                while (h >= 0 && code[h].isSpace())
                    --h;
                if (h >= 0 && code[h] == u')') {
                    const qsizetype open = openingOf(code, h);
                    static const QRegularExpression ifHead(QStringLiteral(R"(\bif\s*$)"));
                    if (open > 0 && ifHead.match(code.left(open)).hasMatch())
                        condition = code.mid(open + 1, h - open - 1);
                }
                break;
            } else if (c == u';' && depth == 0) {
                // An unbraced if right before: `if (x != y) edited.mark(k);`
                break;
            }
        }
        if (condition.isEmpty()) {
            // The statement's own unbraced if.
            const QString before = code.mid(std::max<qsizetype>(0, i - 300), std::min<qsizetype>(i, 300));
            static const QRegularExpression unbraced(QStringLiteral(R"(\bif\s*(\((?:[^;{}]*)\))\s*[\w.\->\[\]]*\s*$)"));
            const QRegularExpressionMatch head = unbraced.match(before);
            if (head.hasMatch())
                condition = head.captured(1);
        }
        if (compares.match(condition).hasMatch())
            sites.append(siteAt(file, hit.capturedStart(), QStringLiteral("a key marked by comparing values")));
    }
    return sites;
}

// An action (putAction / patchAction) whose function takes a whole body.
QList<Site> actionsTakingAnyBody(const SourceFile &file)
{
    static const QRegularExpression action(QStringLiteral(R"(\b(?:putAction|patchAction|postAction)\s*\()"));
    static const QRegularExpression anyBody(QStringLiteral(R"(\b(?:JsonBody|(?:platform::)?OrderedJsonObject|QJsonObject|QJsonValue|QVariantMap|QJsonArray)\b\s*&?\s*\w+)"));
    QList<Site> sites;
    if (isApiService(file.path))
        return sites;
    const QString code = codeOnly(file.text);
    for (const FunctionDefinition &function : functionDefinitions(code)) {
        const QString body = code.mid(function.bodyOpen, function.bodyClose - function.bodyOpen);
        if (action.match(body).hasMatch() && anyBody.match(function.parameters).hasMatch())
            sites.append(siteAt(file, function.start, QStringLiteral("an action that takes any body")));
    }
    return sites;
}

// Writes past ApiService: the transport's own send, a network manager of
// the code's own posting or putting, and a POST or a DELETE with a body to a
// record's own address (ApiPath::update…).
QList<Site> writesPastTheService(const SourceFile &file)
{
    QList<Site> sites;
    if (isApiService(file.path) || file.path.startsWith(QLatin1String("app/net/")))
        return sites;
    const QString code = codeOnly(file.text);
    static const QRegularExpression transport(QStringLiteral(R"(\b(\w+)\s*=\s*NetTransports::current\s*\()"));
    for (auto match = transport.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        const QRegularExpression send(QStringLiteral(R"(\b%1\s*->\s*(?:send|sendMultipart)\s*\()").arg(hit.captured(1)));
        if (send.match(code, hit.capturedEnd()).hasMatch())
            sites.append(siteAt(file, hit.capturedStart(), QStringLiteral("the transport's own send")));
    }
    static const QRegularExpression direct(QStringLiteral(R"(\bNetTransports::current\s*\([^;]*\)\s*->\s*(?:send|sendMultipart)\s*\()"));
    for (auto match = direct.globalMatch(code); match.hasNext();)
        sites.append(siteAt(file, match.next().capturedStart(), QStringLiteral("the transport's own send")));
    static const QRegularExpression manager(QStringLiteral(R"(\bQNetworkAccessManager\s*&?\s*(\w+)\s*[;({=]|\b(appNetwork\s*\(\s*\)))"));
    for (auto match = manager.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        const QString name = hit.captured(1).isEmpty() ? QStringLiteral("appNetwork\\s*\\(\\s*\\)") : hit.captured(1);
        const QRegularExpression write(QStringLiteral(R"(\b%1\s*(?:\.|->)\s*(?:post|put|deleteResource|sendCustomRequest)\s*\()").arg(name));
        for (auto w = write.globalMatch(code); w.hasNext();)
            sites.append(siteAt(file, w.next().capturedStart(), QStringLiteral("a network manager's own write")));
    }
    static const QRegularExpression recordPost(QStringLiteral(R"(\b(?:postRequest|deleteRequest)\s*\()"));
    static const QRegularExpression recordAddress(QStringLiteral(R"(\bApiPath::update\w*\s*\()"));
    for (auto match = recordPost.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        const qsizetype open = hit.capturedEnd() - 1;
        const qsizetype close = closingOf(code, open);
        if (close < 0)
            continue;
        const QString arguments = code.mid(open + 1, close - open - 1);
        const bool isDelete = hit.captured().startsWith(QLatin1String("delete"));
        if (isDelete && !arguments.contains(u','))
            continue; // a DELETE without a body
        if (recordAddress.match(arguments).hasMatch())
            sites.append(siteAt(file, hit.capturedStart(), QStringLiteral("a record written by ") + (isDelete ? QStringLiteral("DELETE") : QStringLiteral("POST"))));
    }
    // Duplicates of one manager's writes found twice.
    std::sort(sites.begin(), sites.end(), [](const Site &a, const Site &b) { return a.line < b.line; });
    sites.erase(std::unique(sites.begin(), sites.end(), [](const Site &a, const Site &b) { return a.line == b.line; }), sites.end());
    return sites;
}

// A typed record's fromJson that makes the stored record from the object it
// is given, whatever that object is (a route argument, a copy): the reader
// of the answer makes it (fromAnswer) and the model takes it.
QList<Site> storedRecordsOfAnyObject(const SourceFile &file)
{
    QList<Site> sites;
    const QString code = codeOnly(file.text);
    static const QRegularExpression made(QStringLiteral(R"(\bStoredRecord::fromAnswer\s*\()"));
    for (const FunctionDefinition &function : functionDefinitions(code)) {
        if (!function.name.endsWith(QLatin1String("fromJson")) || !function.parameters.contains(QLatin1String("QJsonObject")))
            continue;
        const QString body = code.mid(function.bodyOpen, function.bodyClose - function.bodyOpen);
        if (const auto hit = made.match(body); hit.hasMatch())
            sites.append(siteAt(file, function.bodyOpen + hit.capturedStart(), QStringLiteral("a stored record made of any object")));
    }
    return sites;
}

// A stored record made from what no answer is: a reader helper over any
// object (a StrictReader, where the readers of records take the
// AnswerReader of app/core/answer_reader.h and keep its record()), a route's
// argument (a QVariant's object, the route's map), or an empty fallback for
// a record not loaded (a StoredRecord function answering {} or
// StoredRecord(), a local falling back to one).
QList<Site> storedRecordsOfNoAnswer(const SourceFile &file)
{
    QList<Site> sites;
    if (file.path.startsWith(QLatin1String("app/core/stored_record")) || file.path.startsWith(QLatin1String("app/core/answer_reader")))
        return sites;
    const QString code = codeOnly(file.text);
    static const QRegularExpression made(QStringLiteral(R"(\bStoredRecord::fromAnswer\s*\()"));
    static const QRegularExpression anyReader(QStringLiteral(R"(\bStrictReader\s*&)"));
    static const QRegularExpression routeArgument(
        QStringLiteral(R"(\.\s*toJsonObject\s*\(\s*\)|\bfromVariantMap\b|\b(?:args|arguments)\s*(?:\.|->|\[))"));
    static const QRegularExpression emptyReturn(QStringLiteral(R"(\breturn\s*(?:\{\s*\}|StoredRecord\s*(?:\(\s*\)|\{\s*\}))\s*;)"));
    static const QRegularExpression fallbackLocal(
        QStringLiteral(R"(\bStoredRecord\s+\w+\s*=\s*[^;]*\?[^;]*:\s*StoredRecord\s*(?:\(\s*\)|\{\s*\})\s*;)"));
    for (const FunctionDefinition &function : functionDefinitions(code)) {
        const QString body = code.mid(function.bodyOpen, function.bodyClose - function.bodyOpen);
        if (anyReader.match(function.parameters).hasMatch()) {
            if (const auto hit = made.match(body); hit.hasMatch())
                sites.append(siteAt(file, function.bodyOpen + hit.capturedStart(),
                                    QStringLiteral("a stored record read by a reader of any object (take an AnswerReader)")));
        }
        if (function.returnType.contains(QLatin1String("StoredRecord")) && !function.returnType.contains(u'<')) {
            for (auto hit = emptyReturn.globalMatch(body); hit.hasNext();)
                sites.append(siteAt(file, function.bodyOpen + hit.next().capturedStart(),
                                    QStringLiteral("an empty record as a fallback")));
        }
    }
    for (auto match = made.globalMatch(code); match.hasNext();) {
        const auto hit = match.next();
        const qsizetype open = hit.capturedEnd() - 1;
        const qsizetype close = closingOf(code, open);
        if (close > 0 && routeArgument.match(code.mid(open + 1, close - open - 1)).hasMatch())
            sites.append(siteAt(file, hit.capturedStart(), QStringLiteral("a route's argument as a stored record")));
    }
    for (auto match = fallbackLocal.globalMatch(code); match.hasNext();)
        sites.append(siteAt(file, match.next().capturedStart(), QStringLiteral("an empty record as a fallback")));
    return sites;
}

QList<Site> allSites(const SourceFile &file, const QList<ActionWrite> &named)
{
    return rawWrites(file) + unnamedActionWrites(file, named) + builtStoredRecords(file) + emptyRecordBodies(file)
        + rebuiltSets(file) + markedByComparison(file) + actionsTakingAnyBody(file) + writesPastTheService(file)
        + storedRecordsOfNoAnswer(file);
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

TEST(WriteBodyRuleTest, TheHolesAroundTheEditBodyAreCaught)
{
    const SourceFile fixture{
        QStringLiteral("app/x/agent.cpp"),
        QStringLiteral(
            "QCoro::Task<bool> Agent::save()\n"
            "{\n"
            "    edit_body::EditBody body(StoredRecord(), {});\n"                                    // 3: no record
            "    edit_body::EditBody notes(task ? task->stored : StoredRecord(), {u\"notes\"_s});\n" // 4: no record
            "    body.set(u\"data\"_s, icp.toJson());\n"                                             // 5: a model rebuilt
            "    body.nested(u\"data\"_s, edited).set(u\"tags\"_s, model.toJsonObject());\n"          // 6: a model rebuilt
            "    body.set(u\"id\"_s, id);\n"
            "    if (code != values.startDialCodes.value(key))\n"
            "        values.edited.mark(key);\n"                                                     // 9: by comparison
            "    for (const QString &key : now.keys()) {\n"
            "        if (!was.contains(key) || was.value(key) != is.value(key))\n"
            "            edited.mark(key);\n"                                                        // 12: by comparison
            "    }\n"
            "    if (m_marking)\n"
            "        m_edited.mark(u\"name\"_s);\n"
            "    co_return true;\n"
            "}\n"
            "QCoro::Task<ApiResponse> TaskService::updateDropdown(qint64 id, JsonBody body) const\n"  // 18: any body
            "{\n"
            "    co_return co_await m_api.patchAction(std::move(body), path(id));\n"
            "}\n"
            "QCoro::Task<ApiResponse> Upload::send(QByteArray csv)\n"
            "{\n"
            "    NetTransport *transport = NetTransports::current(&failure);\n"                      // 24: the transport
            "    auto answer = transport->send(\"PATCH\", address, headers, csv);\n"
            "    QNetworkAccessManager network;\n"
            "    network.post(request, form);\n"                                                     // 27: own manager
            "    co_return co_await m_api.postRequest(body, ApiPath::updateStage(id), true);\n"      // 28: a record by POST
            "}\n"
            "Agent Agent::fromJson(const QJsonObject &json)\n"
            "{\n"
            "    Agent a;\n"
            "    a.stored = StoredRecord::fromAnswer(json);\n"                                      // 33: any object
            "    return a;\n"
            "}\n")};
    QList<int> lines;
    for (const Site &site : allSites(fixture, {{QStringLiteral("app/x/agent.cpp"), QStringLiteral("TaskService::updateDropdown")}})
                                + storedRecordsOfAnyObject(fixture))
        lines.append(site.line);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<int>{3, 4, 5, 6, 9, 12, 18, 24, 27, 28, 33}))
        << describe(allSites(fixture, {}) + storedRecordsOfAnyObject(fixture)).toStdString();
}

TEST(WriteBodyRuleTest, AStoredRecordOfNoAnswerIsCaught)
{
    const SourceFile fixture{
        QStringLiteral("app/x/x_model.cpp"),
        QStringLiteral(
            "XRow XRow::read(StrictReader &r)\n"
            "{\n"
            "    XRow row;\n"
            "    row.stored = StoredRecord::fromAnswer(r.source());\n"                               // 4: any object
            "    return row;\n"
            "}\n"
            "XRow XRow::read(AnswerReader &r)\n"
            "{\n"
            "    XRow row;\n"
            "    row.stored = r.record();\n"
            "    return row;\n"
            "}\n"
            "std::unique_ptr<XEditor> xEditor(const QVariantMap &args)\n"
            "{\n"
            "    const QVariant given = args.value(u\"row\"_s);\n"
            "    auto row = XRow::fromJson(StoredRecord::fromAnswer(given.toJsonObject()));\n"      // 16: a route's argument
            "    auto other = XRow::fromJson(StoredRecord::fromAnswer(args[u\"row\"_s].toMap()));\n" // 17: a route's argument
            "    return std::make_unique<XEditor>(row);\n"
            "}\n"
            "StoredRecord storedX(const XController &c, qint64 id)\n"
            "{\n"
            "    if (c.open() && c.open()->id == id)\n"
            "        return c.open()->stored;\n"
            "    return {};\n"                                                                         // 24: a fallback
            "}\n"
            "void XController::save()\n"
            "{\n"
            "    const StoredRecord stored = open() ? open()->stored : StoredRecord();\n"             // 28: a fallback
            "    m_stored = StoredRecord();\n"
            "}\n")};
    QList<int> lines;
    for (const Site &site : storedRecordsOfNoAnswer(fixture))
        lines.append(site.line);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<int>{4, 16, 17, 24, 28})) << describe(storedRecordsOfNoAnswer(fixture)).toStdString();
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
    const NamedExceptions holes = NamedExceptions::read(QStringLiteral("write_holes.txt"));
    EXPECT_TRUE(holes.problems().isEmpty()) << holes.problems().join(u'\n').toStdString();
    QList<Site> found;
    for (const SourceFile &file : files) {
        const QString blank = codeOnly(file.text);
        for (const Site &site : allSites(file, named) + storedRecordsOfAnyObject(file)) {
            qsizetype offset = 0;
            for (int line = 1; line < site.line; ++line)
                offset = file.text.indexOf(u'\n', offset) + 1;
            if (!holes.covers(file.path, enclosingFunction(blank, offset)))
                found.append(site);
        }
    }
    holes.reportStale(QStringLiteral("write_body_rule"));
    EXPECT_TRUE(found.isEmpty())
        << "a record write outside the edit body (send an EditBody through putRecord / patchRecord; a pure action "
           "through putAction / patchAction, named in tests/source_rules/action_writes.txt):\n"
        << describe(found).toStdString() << "\nAs entries:\n" << NamedExceptions::pendingEntries(found, files).toStdString();
}
