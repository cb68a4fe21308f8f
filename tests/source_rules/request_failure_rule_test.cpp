// A request's failure cannot be lost on its way to the page. A function that
// awaits a request (an ApiService operation, a service's wrapper of one, or
// a load that hands on a LoadResult / ActionResult) hands its outcome on in
// a type that holds the failure: ApiResponse, LoadResult<T>, ActionResult,
// or a type of the project's own that carries a reason. The rule fails on:
// - such a function returning a bare value (a list, an object, a number, a
//   text, an optional, a model): a failure has no way to read as anything
//   but an empty or absent value;
// - one returning bool or nothing that tells the failure nowhere (no toast,
//   no failure field written, no failure handed on);
// - a failure branch (a failed status, a transport error, a caught error)
//   that only logs and returns, or only logs and goes on.
// The functions a Part keeps silent (a poll tick, a best-effort prefill) are
// named with their reasons in request_failures.txt beside this file.

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace source_rules;

namespace request_failure_rule {
namespace {

const QRegularExpression &requestCall()
{
    static const QRegularExpression call(QStringLiteral(
        R"(\b(?:getRequest|postRequest|putRecord|patchRecord|putRecords|putAction|patchAction|deleteRequest|multipartRequest|plainMultipartRequest|resendInvite)\s*\()"));
    return call;
}

// What the tree's sources declare once read together: the wrappers of a
// request (functions returning a Task of ApiResponse, called on a service)
// and the loads that hand a failure on (a Task of LoadResult, ActionResult or
// ObjectsPage), and the project's types that carry a failure.
struct TreeFacts
{
    QSet<QString> wrappers;
    QSet<QString> memberWrappers; // "Class::name", called bare inside the class
    QSet<QString> loads;
    QSet<QString> holders;

    static TreeFacts read(const QList<SourceFile> &files)
    {
        TreeFacts facts;
        static const QRegularExpression wrapper(
            QStringLiteral(R"(QCoro::Task\s*<\s*ApiResponse\s*>\s+(?:(\w+)::)?(\w+)\s*\()"));
        static const QRegularExpression load(QStringLiteral(
            R"(QCoro::Task\s*<\s*(?:LoadResult\s*<.*?>|ActionResult|ObjectsPage)\s*>\s+(?:\w+::)*(\w+)\s*\()"));
        static const QRegularExpression type(QStringLiteral(R"(\b(?:struct|class)\s+(?:\[\[\w+\]\]\s*)?(\w+)\s*(?:final\s*)?(?::[^;{]*)?\{)"));
        static const QRegularExpression carries(QStringLiteral(
            R"(\b(?:QString|std::optional<QString>)\s+(?:failure|error|errorMessage|reason|message|m_failure)\b|\b(?:LoadFailure|ActionResult|LoadResult\s*<[^;]*>)\s+\w+\s*[;{=]|\bbool\s+ok\s*\(\s*\)\s*const)"));
        for (const SourceFile &file : files) {
            const QString code = codeOnly(file.text);
            for (auto it = wrapper.globalMatch(code); it.hasNext();) {
                const auto m = it.next();
                facts.wrappers.insert(m.captured(2));
                if (!m.captured(1).isEmpty())
                    facts.memberWrappers.insert(m.captured(1) + QStringLiteral("::") + m.captured(2));
            }
            for (auto it = load.globalMatch(code); it.hasNext();)
                facts.loads.insert(it.next().captured(1));
            for (auto it = type.globalMatch(code); it.hasNext();) {
                const auto m = it.next();
                const qsizetype open = m.capturedEnd() - 1;
                const qsizetype close = closingOf(code, open);
                if (close > open && carries.match(code.mid(open, close - open)).hasMatch())
                    facts.holders.insert(m.captured(1));
            }
        }
        facts.holders.unite({QStringLiteral("ApiResponse"), QStringLiteral("ActionResult"), QStringLiteral("ObjectsPage"),
                             QStringLiteral("LoadResult"), QStringLiteral("NetFetch")});
        return facts;
    }

    // Whether `body` (of a function of `className`) awaits a request,
    // directly or through a wrapper or a load.
    bool awaitsARequest(const QString &body, const QString &className) const
    {
        if (!body.contains(QLatin1String("co_await")))
            return false;
        if (requestCall().match(body).hasMatch())
            return true;
        static const QRegularExpression member(QStringLiteral(R"(([\w\)\]]+)\s*(?:\.|->)\s*(\w+)\s*\()"));
        for (auto it = member.globalMatch(body); it.hasNext();) {
            const auto m = it.next();
            const QString receiver = m.captured(1);
            const QString name = m.captured(2);
            const bool onService = receiver.contains(QLatin1String("ervice")) || receiver.contains(QLatin1String("api"))
                || receiver.endsWith(QLatin1Char(')'));
            if ((onService && wrappers.contains(name)) || loads.contains(name))
                return true;
        }
        if (className.isEmpty())
            return false;
        static const QRegularExpression bare(QStringLiteral(R"((?<![\w.>:])(\w+)\s*\()"));
        for (auto it = bare.globalMatch(body); it.hasNext();)
            if (memberWrappers.contains(className + QStringLiteral("::") + it.next().captured(1)))
                return true;
        return false;
    }
};

// The value a Task gives, or the return type itself when it is no Task.
QString givenType(const QString &returnType)
{
    static const QRegularExpression task(QStringLiteral(R"(^(?:QCoro::)?Task\s*<\s*(.*)\s*>$)"));
    const auto m = task.match(returnType.trimmed());
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

enum class Shape { holder, flag, value };

Shape shapeOf(const QString &given, const TreeFacts &facts)
{
    if (given.isEmpty() || given == QLatin1String("void") || given == QLatin1String("bool"))
        return Shape::flag;
    static const QRegularExpression head(QStringLiteral(R"(^(?:const\s+)?(?:[\w]+::)*(\w+))"));
    const QString name = head.match(given).captured(1);
    return facts.holders.contains(name) ? Shape::holder : Shape::value;
}

// Whether a body sends a failure out past the value it gives: thrown for
// the caller to catch, told to the user, written to a failure field.
bool sendsAFailureOut(const QString &body)
{
    static const QRegularExpression outlet(QStringLiteral(
        R"(\bthrow\b|\bcustomSnackBar\s*\(|\btitledSnackBar\s*\(|\bUserMessages::show\w*\s*\(|\btell(?:User|Failed)\s*\(|\bshowFailed\s*\(|\bdtTell\w*\s*\(|\bemit\s+\w*[Ff]ail|\b\w*(?:[Ee]rror|[Ff]ailure|[Ff]ailed)\w*\s*(?:\.\s*set\s*\(|=(?!=)|\.\s*assign)|\bset\w*(?:Error|Failure|Failed)\s*\(|[(,]\s*(?:std::move\s*\(\s*)?(?:failure|onFailure|onFailed)\s*\)?\s*[,)])"));
    return outlet.match(body).hasMatch();
}

// Whether a body tells a failure somewhere: a toast or a message, a failure
// field written, a failure handed on (a failure sink given to the helper
// that fills it).
bool tellsAFailure(const QString &body)
{
    static const QRegularExpression outlet(QStringLiteral(
        R"(\bcustomSnackBar\s*\(|\btitledSnackBar\s*\(|\bUserMessages::show\w*\s*\(|\btell(?:User|Failed)\s*\(|\bshowFailed\s*\(|\bdtTell\w*\s*\(|\bkeepLoaded\s*\(|\bendPageLoad\b|\bLoadResult\b|\bActionResult\b|\bemit\s+\w*[Ff]ail|\bthrow\b|\b\w*(?:[Ee]rror|[Ff]ailure|[Ff]ailed)\w*\s*(?:\.\s*set\s*\(|=(?!=)|\.\s*assign)|\bset\w*(?:Error|Failure|Failed)\s*\(|[(,]\s*(?:std::move\s*\(\s*)?(?:failure|onFailure|onFailed)\s*\)?\s*[,)])"));
    return outlet.match(body).hasMatch();
}

// The statements of a block's text, at its top level.
QStringList statementsOf(const QString &block)
{
    QStringList out;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < block.size(); ++i) {
        const QChar c = block[i];
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (c == u';' && depth == 0) {
            out.append(block.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    if (!block.mid(start).trimmed().isEmpty())
        out.append(block.mid(start).trimmed());
    out.removeAll(QString());
    return out;
}

// Whether a branch only logs (and returns nothing that carries the failure,
// or clears a busy flag, or goes on).
bool onlyLogs(const QString &block)
{
    static const QRegularExpression log(QStringLiteral(
        R"(^(?:(?:platform::)?(?:log|applog)::\w+|(?:platform::log::)?\w*[Ll]og\w*|qDebug|qWarning|qInfo|qCritical)\s*\()"));
    static const QRegularExpression returned(QStringLiteral(R"(^(?:co_)?return\b(.*)$)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression carried(QStringLiteral(
        R"([Ff]ail|[Ee]rror|[Rr]esponse|[Aa]nswer|[Rr]eply|Result|::of\b|[Rr]eason|co_await)"));
    static const QRegularExpression busy(QStringLiteral(
        R"(^\w*(?:[Ll]oading|[Bb]usy|[Ss]aving|[Ff]etching|[Uu]pdating|[Ss]ending|[Ss]ubmitting|[Dd]eleting)\w*\s*(?:\.\s*set\s*\(\s*false\s*\)|=\s*false)$)"));
    const QStringList statements = statementsOf(block);
    bool logged = false;
    for (const QString &statement : statements) {
        if (log.match(statement).hasMatch()) {
            logged = true;
            continue;
        }
        if (const auto r = returned.match(statement); r.hasMatch()) {
            if (carried.match(r.captured(1)).hasMatch())
                return false;
            continue;
        }
        if (statement == QLatin1String("break") || statement == QLatin1String("continue") || busy.match(statement).hasMatch())
            continue;
        return false;
    }
    return logged;
}

// The block or statement after `from` (a condition's closing bracket, an
// "else"): its text and where it ends.
std::pair<QString, qsizetype> branchAt(const QString &code, qsizetype from)
{
    const qsizetype at = skipSpace(code, from);
    if (at < code.size() && code[at] == u'{') {
        const qsizetype close = closingOf(code, at);
        if (close < 0)
            return {{}, code.size()};
        return {code.mid(at + 1, close - at - 1), close + 1};
    }
    qsizetype end = at;
    int depth = 0;
    for (; end < code.size(); ++end) {
        const QChar c = code[end];
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (c == u';' && depth == 0)
            break;
    }
    return {code.mid(at, end - at + 1), end + 1};
}

bool isFailureCondition(const QString &condition)
{
    static const QRegularExpression failed(QStringLiteral(
        R"(!\s*[\w.>\-\(\)]*?(?:isSuccess|\bok)\s*\(\s*\)|statusCode\s*!=|\bstatus\s*!=|statusCode\s*>=?\s*[34]\d\d|statusCode\s*<\s*200|isTransportError\s*\(|\bstatusCode\s*==\s*0\b)"));
    return failed.match(condition).hasMatch();
}

bool isSuccessCondition(const QString &condition)
{
    static const QRegularExpression success(QStringLiteral(
        R"((?<!!)\b(?:\w+\s*(?:\.|->)\s*)*isSuccess\s*\(\s*\)|statusCode\s*==\s*20\d|\bstatus\s*==\s*20\d|(?<!!)\b\w+\s*\.\s*ok\s*\(\s*\))"));
    return success.match(condition).hasMatch() && !isFailureCondition(condition);
}

// The failure branches of `body` (at `offset` in the file) that only log.
QList<qsizetype> silentBranches(const QString &body)
{
    QList<qsizetype> found;
    static const QRegularExpression branch(QStringLiteral(R"(\b(if|catch)\s*\()"));
    for (auto it = branch.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype close = closingOf(body, open);
        if (close < 0)
            continue;
        const QString condition = body.mid(open + 1, close - open - 1);
        const auto [block, after] = branchAt(body, close + 1);
        if (m.captured(1) == QLatin1String("catch")) {
            if (onlyLogs(block))
                found.append(m.capturedStart());
            continue;
        }
        if (isFailureCondition(condition) && onlyLogs(block)) {
            found.append(m.capturedStart());
        } else if (isSuccessCondition(condition)) {
            const qsizetype next = skipSpace(body, after);
            static const QRegularExpression elseOnly(QStringLiteral(R"(\Gelse\b(?!\s*if\b))"));
            if (elseOnly.match(body, next).hasMatch() && onlyLogs(branchAt(body, next + 4).first))
                found.append(next);
        }
    }
    return found;
}

struct Finding
{
    Site site;
    QString function;
};

QList<Finding> findingsIn(const SourceFile &file, const TreeFacts &facts)
{
    QList<Finding> out;
    if (file.path.startsWith(QLatin1String("app/core/api_service")) || file.path.startsWith(QLatin1String("app/net/")))
        return out;
    const QString code = codeOnly(file.text);
    for (const FunctionDefinition &function : functionDefinitions(code)) {
        const QString body = code.mid(function.bodyOpen, function.bodyClose - function.bodyOpen + 1);
        const QString className = function.name.contains(QLatin1String("::")) ? function.name.section(QStringLiteral("::"), -2, -2) : QString();
        if (!facts.awaitsARequest(body, className))
            continue;
        const QString given = givenType(function.returnType);
        const Shape shape = shapeOf(given, facts);
        // A bare value is sound only when the failure leaves another way
        // (thrown for the caller to catch, written to a failure field).
        if (!given.isEmpty() && shape == Shape::value && !sendsAFailureOut(body))
            out.append({siteAt(file, function.start, QStringLiteral("gives a bare ") + given), function.name});
        else if (!given.isEmpty() && shape == Shape::flag && !tellsAFailure(body))
            out.append({siteAt(file, function.start, QStringLiteral("gives ") + given + QStringLiteral(" and tells no failure")),
                        function.name});
        for (const qsizetype at : silentBranches(body))
            out.append({siteAt(file, function.bodyOpen + at, QStringLiteral("a failure only logged")), function.name});
    }
    return out;
}

QList<Site> sitesOf(const QList<Finding> &findings)
{
    QList<Site> sites;
    for (const Finding &finding : findings)
        sites.append(finding.site);
    return sites;
}

} // namespace

TEST(RequestFailureRuleTest, EachShapeThatLosesAFailureIsCaught)
{
    // Each shape of the faults found: a list that reads a failure as empty,
    // an object caught into {}, a load whose failure is only logged, a status
    // check that keeps the last value, a create that answers an empty list,
    // a delete whose refusal tells nothing, a transport failure logged only.
    const QList<SourceFile> fixture{
        {QStringLiteral("app/x/notice_service.cpp"),
         QStringLiteral(
             "QCoro::Task<QList<Notice>> NoticeService::fetchAll() const\n"                     // 1: a bare list
             "{\n"
             "    const ApiResponse response = co_await m_api.getRequest(path(), true);\n"
             "    if (response.statusCode != 200)\n"
             "        co_return {};\n"
             "    co_return read(response.body);\n"
             "}\n"
             "QCoro::Task<QJsonObject> NoticeService::accounts() const\n"                      // 8: a bare object
             "{\n"
             "    try {\n"
             "        auto fetching = fetchRaw();\n"
             "        const ApiResponse response = co_await fetching;\n"
             "        co_return parse(response.body);\n"
             "    } catch (const std::exception &error) {\n"                                   // 14: caught, logged
             "        platform::log::debug(u\"accounts: \", QString::fromUtf8(error.what()));\n"
             "    }\n"
             "    co_return {};\n"
             "}\n"
             "QCoro::Task<void> Brain::fetchIcps()\n"                                        // 19: void, no outlet
             "{\n"
             "    const ApiResponse response = co_await ApiService().getRequest(path(), true);\n"
             "    if (response.statusCode == 200) {\n"
             "        icps.assignAll(read(response.body));\n"
             "    } else {\n"                                                                   // 24: else, logged
             "        platform::log::debug(kLog, u\"fetchIcps failed\");\n"
             "    }\n"
             "}\n"
             "QCoro::Task<void> Brain::fetchPlans()\n"                                       // 28: void, no outlet
             "{\n"
             "    const ApiResponse response = co_await ApiService().getRequest(path(), true);\n"
             "    if (response.isTransportError())\n"                                          // 31: logged, goes on
             "        platform::log::debug(kLog, response.transportError);\n"
             "    if (response.statusCode == 200)\n"
             "        plans.assignAll(read(response.body));\n"
             "}\n"
             "QCoro::Task<bool> Invites::remove(qint64 id)\n"                                  // 36: bool, told nowhere
             "{\n"
             "    auto deleting = m_service.deleteInvite(id);\n"
             "    const ApiResponse response = co_await deleting;\n"
             "    co_return response.isSuccess();\n"
             "}\n"
             "QCoro::Task<int> Analytics::count()\n"                                           // 42: a bare number
             "{\n"
             "    auto loading = m_ctrl->loadFigures();\n"
             "    const LoadResult<Figures> figures = co_await loading;\n"
             "    co_return figures.ok() ? figures.value().count : 0;\n"
             "}\n"
             "QCoro::Task<ApiResponse> NoticeService::fetchRaw() const\n"
             "{\n"
             "    co_return co_await m_api.getRequest(path(), true);\n"
             "}\n")},
        {QStringLiteral("app/x/service.h"),
         QStringLiteral("class InviteService { QCoro::Task<ApiResponse> deleteInvite(qint64 id) const; };\n"
                        "class Ctrl { QCoro::Task<LoadResult<Figures>> loadFigures(); };\n")},
    };
    const TreeFacts facts = TreeFacts::read(fixture);
    QList<int> lines;
    for (const Finding &finding : findingsIn(fixture.at(0), facts))
        lines.append(finding.site.line);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<int>{1, 8, 14, 19, 24, 28, 31, 36, 42})) << describe(sitesOf(findingsIn(fixture.at(0), facts))).toStdString();
}

TEST(RequestFailureRuleTest, LeavesOutcomesThatHoldOrTellTheFailure)
{
    const SourceFile fixture{
        QStringLiteral("app/x/kept.cpp"),
        QStringLiteral(
            "QCoro::Task<LoadResult<QList<Notice>>> NoticeService::fetchAll() const\n"
            "{\n"
            "    const ApiResponse response = co_await m_api.getRequest(path(), true);\n"
            "    if (!response.isSuccess())\n"
            "        co_return LoadResult<QList<Notice>>::failedRequest(response);\n"
            "    co_return LoadResult<QList<Notice>>::loaded(read(response.body));\n"
            "}\n"
            "QCoro::Task<ApiResponse> NoticeService::markRead(qint64 id) const\n"
            "{\n"
            "    co_return co_await m_api.patchAction(body(id), path(id));\n"
            "}\n"
            "QCoro::Task<bool> Ctrl::save()\n"
            "{\n"
            "    const ApiResponse response = co_await ApiService().postRequest(body(), path());\n"
            "    if (!response.isSuccess()) {\n"
            "        platform::log::debug(u\"save: \", response.transportError);\n"
            "        customSnackBar(u\"Failed to save\"_s, ToastType::failed);\n"
            "        co_return false;\n"
            "    }\n"
            "    co_return true;\n"
            "}\n"
            "QCoro::Task<void> Ctrl::load()\n"
            "{\n"
            "    const ApiResponse response = co_await ApiService().getRequest(path());\n"
            "    if (!response.isSuccess()) {\n"
            "        loadError.set(responseFailureReason(response));\n"
            "        co_return;\n"
            "    }\n"
            "}\n"
            "QList<Notice> read(const QByteArray &body) { return {}; }\n")};
    const TreeFacts facts = TreeFacts::read({fixture});
    const QList<Finding> findings = findingsIn(fixture, facts);
    EXPECT_TRUE(findings.isEmpty()) << describe(sitesOf(findings)).toStdString();
}

TEST(RequestFailureRuleTest, NoRequestInTheTreeLosesItsFailure)
{
    const NamedExceptions named = NamedExceptions::read(QStringLiteral("request_failures.txt"));
    EXPECT_TRUE(named.problems().isEmpty()) << "entries without \"path: function  # reason\":\n"
                                            << named.problems().join(u'\n').toStdString();
    const QList<SourceFile> files = projectSources();
    const TreeFacts facts = TreeFacts::read(files);
    QList<Site> found;
    QStringList functions;
    for (const SourceFile &file : files)
        for (const Finding &finding : findingsIn(file, facts))
            if (!named.covers(file.path, finding.function)) {
                found.append(finding.site);
                functions.append(finding.function);
            }
    EXPECT_TRUE(found.isEmpty())
        << found.size()
        << " sites. Hand the outcome on as a LoadResult / ActionResult (or the answer), tell the failure where the "
           "page shows it, or name the function in tests/source_rules/request_failures.txt with the Part's reason:\n"
        << describe(found).toStdString() << "\nAs entries:\n" << NamedExceptions::pendingEntries(found, files, functions).toStdString();
    named.reportStale(QStringLiteral("request_failure_rule"));
}

} // namespace request_failure_rule
