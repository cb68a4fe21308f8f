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
// The functions a design keeps silent (a poll tick, a best-effort prefill) are
// named with their reasons in request_failures.txt beside this file.

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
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

bool tellsAFailure(const QString &body);
bool toasts(const QString &body);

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
    QSet<QString> freeWrappers; // wrappers defined outside a class, called bare
    // What each function's Task gives, by the function's name (every
    // declaration and definition): "bool", "void", "ApiResponse", …
    QHash<QString, QSet<QString>> given;
    // The functions (by name) that await a request, directly or through
    // one another: a controller's Task<bool> or Task<void> a page awaits.
    QSet<QString> backed;
    // How many functions of each name the tree defines, and how many of
    // them await a request: a name stands for a request only when all do.
    QHash<QString, int> definitionCount;
    QHash<QString, int> backedCount;
    // Of those, the ones whose every definition tells its failure to the
    // user itself (a toast): whoever awaits one has nothing left to tell.
    QSet<QString> toasting;
    // … and whose every definition tells it somewhere (a toast, a failure
    // field written, a failure handed on).
    QSet<QString> telling;

    // A function a body calls: its name, and its class when the call names
    // it (Sheet::show) or calls it bare inside a function of the class.
    struct Callee
    {
        QString name;
        QString qualifier;
        bool isEmpty() const { return name.isEmpty(); }
    };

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
        static const QRegularExpression task(QStringLiteral(R"(QCoro::Task\s*<\s*(.*?)\s*>\s+((?:\w+::)*)(\w+)\s*\()"));
        struct Body
        {
            QString name;
            QString className;
            QString body;
            bool direct = false;
            QList<Callee> callees;
        };
        QList<Body> bodies;
        for (const SourceFile &file : files) {
            const QString code = codeOnly(file.text);
            for (auto it = task.globalMatch(code); it.hasNext();) {
                const auto m = it.next();
                const QString type = m.captured(1).isEmpty() ? QStringLiteral("void") : m.captured(1);
                facts.given[m.captured(3)].insert(type);
                const QString qualifier = m.captured(2).chopped(std::min<qsizetype>(2, m.captured(2).size())).section(QStringLiteral("::"), -1);
                if (!qualifier.isEmpty())
                    facts.given[qualifier + QStringLiteral("::") + m.captured(3)].insert(type);
            }
            for (const FunctionDefinition &function : functionDefinitions(code)) {
                const QString body = code.mid(function.bodyOpen, function.bodyClose - function.bodyOpen + 1);
                const QString className = function.name.contains(QLatin1String("::")) ? function.name.section(QStringLiteral("::"), -2, -2) : QString();
                ++facts.definitionCount[function.name.section(QStringLiteral("::"), -1)];
                if (className.isEmpty() && file.path.endsWith(QLatin1String(".cpp"))
                    && function.returnType.contains(QRegularExpression(QStringLiteral(R"(Task\s*<\s*ApiResponse\s*>)"))))
                    facts.freeWrappers.insert(function.name);
                if (body.contains(QLatin1String("co_await")))
                    bodies.append({function.name.section(QStringLiteral("::"), -1), className, body, false,
                                   awaitedCallees(body, className)});
            }
        }
        // The functions that await a request, each round adding those that
        // await one found in the round before; by name, and by class and name.
        for (Body &body : bodies)
            body.direct = facts.awaitsDirectly(body.body, body.className);
        const auto awaits = [&facts](const Body &body) {
            return body.direct || std::any_of(body.callees.begin(), body.callees.end(),
                                              [&facts](const Callee &callee) { return facts.isBacked(callee); });
        };
        for (bool grew = true; grew;) {
            grew = false;
            for (const Body &body : std::as_const(bodies)) {
                const QString qualified = body.className + QStringLiteral("::") + body.name;
                const QString key = body.className.isEmpty() ? body.name : qualified;
                if (!facts.backed.contains(key) && awaits(body)) {
                    facts.backed.insert(key);
                    if (++facts.backedCount[body.name] >= facts.definitionCount.value(body.name))
                        facts.backed.insert(body.name);
                    grew = true;
                }
            }
        }
        QHash<QString, std::pair<bool, bool>> tells; // name -> every definition toasts, tells
        for (const Body &body : std::as_const(bodies)) {
            if (!awaits(body))
                continue;
            QStringList keys{body.name};
            if (!body.className.isEmpty())
                keys.append(body.className + QStringLiteral("::") + body.name);
            for (const QString &key : std::as_const(keys)) {
                auto it = tells.find(key);
                if (it == tells.end())
                    it = tells.insert(key, {true, true});
                it->first = it->first && ::request_failure_rule::toasts(body.body);
                it->second = it->second && tellsAFailure(body.body);
            }
        }
        for (auto it = tells.constBegin(); it != tells.constEnd(); ++it) {
            if (it->first)
                facts.toasting.insert(it.key());
            if (it->second)
                facts.telling.insert(it.key());
        }
        // A function whose every awaited function of the tree tells its own
        // failure tells it too (a save awaiting a patch that toasts).
        for (bool grew = true; grew;) {
            grew = false;
            for (const Body &body : std::as_const(bodies)) {
                const QString key = body.className.isEmpty() ? body.name : body.className + QStringLiteral("::") + body.name;
                if (facts.toasting.contains(key) || body.direct)
                    continue;
                bool any = false;
                bool all = true;
                for (const Callee &callee : body.callees) {
                    if (!facts.isBacked(callee))
                        continue;
                    any = true;
                    all = all && facts.toasts(callee);
                }
                if (any && all) {
                    facts.toasting.insert(key);
                    facts.telling.insert(key);
                    grew = true;
                }
            }
        }
        return facts;
    }

    // The functions whose outcome `body` awaits: the call after each
    // co_await, or the call a task awaited by its name was made by.
    static QList<Callee> awaitedCallees(const QString &body, const QString &className = {})
    {
        QList<Callee> callees;
        static const QRegularExpression awaited(QStringLiteral(R"(\bco_await\b\s*)"));
        for (auto it = awaited.globalMatch(body); it.hasNext();) {
            const auto m = it.next();
            const Callee callee = calleeOf(body, m.capturedEnd(), className);
            if (!callee.isEmpty())
                callees.append(callee);
        }
        return callees;
    }

    // The function called by the expression at `at` (an awaited call, or
    // a task's name whose declaration made the call).
    static Callee calleeOf(const QString &body, qsizetype at, const QString &className = {})
    {
        static const QRegularExpression call(QStringLiteral(R"(\G\(?\s*((?:\w+(?:\s*\(\s*\))?(?:\s*\[[^\]]*\])?\s*(?:\.|->|::)\s*)*)(\w+)\s*(\(|;|\)))"));
        static const QRegularExpression blanks(QStringLiteral(R"(\s+)"));
        const auto qualifierOf = [&className](const QString &chain) {
            const QString trimmed = QString(chain).remove(blanks);
            if (trimmed.isEmpty())
                return className;
            if (trimmed.endsWith(QLatin1String("::")))
                return trimmed.chopped(2).section(QStringLiteral("::"), -1);
            return QString();
        };
        const auto m = call.match(body, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            return {};
        if (m.captured(3) == QLatin1String("("))
            return {m.captured(2), qualifierOf(m.captured(1))};
        if (!m.captured(1).isEmpty())
            return {};
        // A task awaited by its name: the call that made it.
        const QRegularExpression made(QStringLiteral(R"(\b%1\s*=\s*((?:\w+(?:\s*\(\s*\))?(?:\s*\[[^\]]*\])?\s*(?:\.|->|::)\s*)*)(\w+)\s*\()")
                                          .arg(QRegularExpression::escape(m.captured(2))));
        Callee callee;
        for (auto it = made.globalMatch(body.left(at)); it.hasNext();) {
            const auto found = it.next();
            callee = {found.captured(2), qualifierOf(found.captured(1))};
        }
        return callee;
    }

    // Where the call awaited at `at` ends (just after its closing bracket).
    static qsizetype callEnd(const QString &body, qsizetype at)
    {
        const qsizetype open = body.indexOf(u'(', at);
        const qsizetype close = open < 0 ? -1 : closingOf(body, open);
        return close < 0 ? body.size() : close + 1;
    }

    // The key a callee's facts stand under: its class's own when known.
    QString keyOf(const Callee &callee) const
    {
        const QString qualified = callee.qualifier + QStringLiteral("::") + callee.name;
        return !callee.qualifier.isEmpty() && (given.contains(qualified) || backed.contains(qualified)) ? qualified : callee.name;
    }
    bool isBacked(const Callee &callee) const { return backed.contains(keyOf(callee)) || freeWrappers.contains(callee.name); }
    bool toasts(const Callee &callee) const { return toasting.contains(keyOf(callee)); }
    bool tells(const Callee &callee) const { return telling.contains(keyOf(callee)); }

    // Whether `body` (of a function of `className`) awaits a request,
    // directly or through a wrapper or a load.
    bool awaitsARequest(const QString &body, const QString &className) const
    {
        if (awaitsDirectly(body, className))
            return true;
        if (!body.contains(QLatin1String("co_await")))
            return false;
        for (const Callee &callee : awaitedCallees(body, className))
            if (isBacked(callee))
                return true;
        return false;
    }

    // … a request, a service's wrapper of one or a load, itself.
    bool awaitsDirectly(const QString &body, const QString &className) const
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

    // Whether the outcome the callee gives is one a failure can hide in:
    // an answer, a load's or an action's result, or a flag. Its kind then;
    // none for a name whose definitions give outcomes of different kinds.
    enum class Outcome { none, holder, flag };
    Outcome outcomeOf(const Callee &callee) const
    {
        static const QRegularExpression request(QStringLiteral(
            R"(^(?:getRequest|postRequest|putRecord|patchRecord|putRecords|putAction|patchAction|deleteRequest|multipartRequest|plainMultipartRequest|resendInvite)$)"));
        const QString &name = callee.name;
        if (request.match(name).hasMatch() || freeWrappers.contains(name))
            return Outcome::holder;
        const QString key = keyOf(callee);
        if (!backed.contains(key) && !wrappers.contains(name) && !loads.contains(name))
            return Outcome::none;
        QSet<int> kinds;
        for (const QString &type : given.value(key)) {
            static const QRegularExpression head(QStringLiteral(R"(^(?:const\s+)?(?:[\w]+::)*(\w+))"));
            kinds.insert(holders.contains(head.match(type).captured(1)) ? 1 : type == QLatin1String("bool") ? 2 : 0);
        }
        if (kinds.size() != 1)
            return Outcome::none;
        return *kinds.begin() == 1 ? Outcome::holder : *kinds.begin() == 2 ? Outcome::flag : Outcome::none;
    }

    // Whether what the callee does is a load (its failure shown in the
    // page's place) rather than an action whose outcome is told.
    bool isLoad(const Callee &callee) const
    {
        static const QRegularExpression loadName(QStringLiteral(R"(^(?:get|fetch|load|read|refresh|reload|search|ensure|list|find|details?)(?:[A-Z_]|$))"));
        // By its name: an action may hand its answer on as a LoadResult too
        // (a draft started, a preview made).
        return loadName.match(callee.name).hasMatch();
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

// Whether a body tells a failure to the user itself: a toast or a message.
bool toasts(const QString &body)
{
    static const QRegularExpression toast(QStringLiteral(
        R"(\bcustomSnackBar\s*\(|\btitledSnackBar\s*\(|\bUserMessages::show\w*\s*\(|\btell\w*\s*\(|\bshowFailed\s*\(|\bdtTell\w*\s*\(|\b(?:\w+::)?toast\w*\s*\(|\bshowMessageBar\s*\(|\b\w+Failed\s*\(\s*\))"));
    return toast.match(body).hasMatch();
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
        // A branch that logs and goes on to where the failure is told (a
        // toast, a failure field, a failure returned) loses nothing.
        static const QRegularExpression returns(QStringLiteral(R"(\b(?:co_)?return\b)"));
        const auto goesOnToTell = [&](qsizetype from) {
            if (returns.match(block).hasMatch())
                return false;
            const QString later = body.mid(from);
            static const QRegularExpression carried(QStringLiteral(R"(\b(?:co_)?return\s+[^;]*(?:[Ff]ail|[Ee]rror))"));
            return tellsAFailure(later) || toasts(later) || carried.match(later).hasMatch();
        };
        if (m.captured(1) == QLatin1String("catch")) {
            if ((onlyLogs(block) || block.trimmed().isEmpty()) && !goesOnToTell(after))
                found.append(m.capturedStart());
            continue;
        }
        if (isFailureCondition(condition) && onlyLogs(block) && !goesOnToTell(after)) {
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

// A test of `name` that holds every failure: !name, !name.ok(),
// !name.isSuccess(), a status other than the one that worked, a status of
// 3xx or more.
bool testsEveryFailure(const QString &condition, const QString &name)
{
    const QString n = QRegularExpression::escape(name);
    const QRegularExpression failed(QStringLiteral(
        R"(!\s*\(?\s*%1\b(?!\s*(?:\.|->)\s*\w+\s*\.)(?:\s*(?:\.|->)\s*(?:(?:ok|isSuccess|has_value)\s*\(\s*\)|(?!statusCode\b|body\b|transportError\b)[a-z]\w*\b(?!\s*\()))?\s*\)?(?!\s*(?:\.|->))|\b%1\s*(?:\.|->)\s*statusCode\s*(?:!=|>=?\s*[34]\d\d|<\s*200)|\b%1\s*==\s*(?:false|std::nullopt)\b)")
                                        .arg(n));
    return failed.match(condition).hasMatch();
}

// A test of `name` that holds only the outcome that worked.
bool testsSuccess(const QString &condition, const QString &name)
{
    const QString n = QRegularExpression::escape(name);
    const QRegularExpression worked(QStringLiteral(
        R"((?<![!\w.>])%1\s*(?:(?:\.|->)\s*(?:(?:ok|isSuccess|has_value)\s*\(\s*\)|(?!statusCode\b|body\b|transportError\b)[a-z]\w*\b(?!\s*\()))?\s*(?:$|\)|&&|\|\|)|\b%1\s*(?:\.|->)\s*statusCode\s*(?:==\s*20\d|>=\s*200))")
                                        .arg(n));
    return worked.match(condition.trimmed()).hasMatch() && !testsEveryFailure(condition, name);
}

// Whether a failure branch tells or hands on what went wrong: a toast, a
// failure field written, a failure handed on or returned, a call named for
// a failure, a throw.
bool branchTells(const QString &block, const QString &name)
{
    static const QRegularExpression named(QStringLiteral(
        R"(\b\w*(?:[Ff]ail|[Ee]rror)\w*\s*\(|\b(?:co_)?return\s+(?!(?:\{\s*\}|false|true|std::nullopt|QString\(\)|nullptr|\{\})\s*;)[^;\s])"));
    const QRegularExpression handed(QStringLiteral(R"([(,]\s*(?:std::move\s*\(\s*)?%1\s*\)?\s*[,)]|\b%1\s*(?:\.|->)\s*(?:failure|transportError)\b)")
                                        .arg(QRegularExpression::escape(name)));
    return tellsAFailure(block) || toasts(block) || named.match(block).hasMatch() || handed.match(block).hasMatch();
}

// The if-statements of `code` from `from` on: where each starts, its
// condition, its block, and the else after it (empty when none; "if" for an
// else-if chain), and the bracket depth it stands at.
struct IfStatement
{
    qsizetype at = 0;
    QString condition;
    QString block;
    qsizetype end = 0;
    QString orElse;
    bool elseIf = false;
    int depth = 0;
};

QList<IfStatement> ifStatements(const QString &code, qsizetype from)
{
    QList<IfStatement> found;
    static const QRegularExpression branch(QStringLiteral(R"(\bif\s*\()"));
    for (auto it = branch.globalMatch(code, from); it.hasNext();) {
        const auto m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype close = closingOf(code, open);
        if (close < 0)
            continue;
        IfStatement statement;
        statement.at = m.capturedStart();
        statement.condition = code.mid(open + 1, close - open - 1);
        const auto [block, after] = branchAt(code, close + 1);
        statement.block = block;
        statement.end = after;
        const qsizetype next = skipSpace(code, after);
        static const QRegularExpression elseWord(QStringLiteral(R"(\Gelse\b\s*)"));
        if (const auto e = elseWord.match(code, next); e.hasMatch()) {
            static const QRegularExpression ifWord(QStringLiteral(R"(\Gif\b)"));
            statement.elseIf = ifWord.match(code, e.capturedEnd()).hasMatch();
            statement.orElse = statement.elseIf ? QStringLiteral("if") : branchAt(code, e.capturedEnd()).first;
        }
        int depth = 0;
        for (qsizetype i = from; i < statement.at; ++i) {
            const QChar c = code[i];
            if (c == u'{')
                ++depth;
            else if (c == u'}')
                --depth;
        }
        statement.depth = depth;
        found.append(statement);
    }
    return found;
}

// Whether an if-statement's guard is a page moving on: the page hidden, or
// a page, form or drawer gone (a guarded pointer to one, or this page's own).
bool guardsAMovedOnPage(const QString &condition, const QString &body, const QString &className)
{
    static const QRegularExpression hidden(QStringLiteral(R"(\bisVisible\s*\(|\bisHidden\s*\(|\bisActiveWindow\s*\()"));
    if (hidden.match(condition).hasMatch())
        return true;
    static const QRegularExpression widgetish(QStringLiteral(
        R"((?:Screen|Tab|Page|Drawer|Sheet|Dialog|Form|View|Card|Panel|Desktop|Widget|Bar|Box|Content|Popup|Editor)$)"));
    static const QRegularExpression pointer(QStringLiteral(R"(\bQPointer\s*<\s*(\w+)\s*>\s*(?:const\s*)?&?\s*(\w+)\b)"));
    for (auto it = pointer.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        if (widgetish.match(m.captured(1)).hasMatch()
            && QRegularExpression(QStringLiteral(R"(!\s*%1\b)").arg(m.captured(2))).match(condition).hasMatch())
            return true;
    }
    static const QRegularExpression own(QStringLiteral(R"(!\s*(?:self|this)\b)"));
    return widgetish.match(className).hasMatch() && own.match(condition).hasMatch();
}

// The outcomes `body` awaits that may hold a failure, each read for a way
// out of it: a failure branch (a test of every failure, or a test of the
// one that worked with an else), the outcome handed on, or a callee that
// tells its own failure. A failure branch that tells nothing, a result never
// read, an outcome awaited and dropped, and a return taken when the page was
// left before the failure is told are found too.
QList<std::pair<qsizetype, QString>> resultFindings(const QString &body, const TreeFacts &facts, const QString &className,
                                                    const QString &parameters = {})
{
    QList<std::pair<qsizetype, QString>> out;
    static const QRegularExpression awaited(QStringLiteral(R"(\bco_await\b\s*)"));
    for (auto it = awaited.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        const TreeFacts::Callee callee = TreeFacts::calleeOf(body, m.capturedEnd(), className);
        const TreeFacts::Outcome outcome = facts.outcomeOf(callee);
        if (outcome == TreeFacts::Outcome::none || facts.toasts(callee))
            continue;
        // A flag whose failure its function tells (a toast, a failure field
        // a page reads) asks nothing more of whoever awaits it.
        const bool flagTold = outcome == TreeFacts::Outcome::flag && facts.tells(callee);
        // The statement the await stands in, up to it.
        qsizetype start = m.capturedStart();
        int depth = 0;
        while (start > 0) {
            const QChar c = body[start - 1];
            if (c == u')' || c == u']')
                ++depth;
            else if ((c == u'(' || c == u'[') && depth > 0)
                --depth;
            else if (depth == 0 && (c == u';' || c == u'{' || c == u'}'))
                break;
            --start;
        }
        const QString before = body.mid(start, m.capturedStart() - start).trimmed();
        qsizetype end = m.capturedEnd();
        for (int d = 0; end < body.size(); ++end) {
            const QChar c = body[end];
            if (c == u'(' || c == u'[' || c == u'{')
                ++d;
            else if (c == u')' || c == u']' || c == u'}') {
                if (--d < 0)
                    break;
            } else if (c == u';' && d == 0)
                break;
        }
        static const QRegularExpression namedResult(QStringLiteral(R"((?:^|[\s*&>])(\w+)\s*=\s*\(?$)"));
        static const QRegularExpression tested(QStringLiteral(R"(^(?:else\s+)?if\s*\((\s*!?\s*\(?\s*)$)"));
        if (before.isEmpty() || before == QLatin1String("(")) {
            // Awaited and dropped: the answer, the result or the flag.
            if (end < body.size() && body[end] == u';' && !flagTold)
                out.append({m.capturedStart(), QStringLiteral("the outcome of ") + callee.name + QStringLiteral(" is awaited and dropped")});
            continue;
        }
        if (const auto t = tested.match(before); t.hasMatch()) {
            // if (co_await …): the outcome tested where it is awaited.
            const qsizetype open = body.lastIndexOf(u'(', m.capturedStart() - t.captured(1).size());
            const qsizetype close = closingOf(body, open);
            const bool negated = t.captured(1).contains(u'!');
            if (negated || close < 0 || flagTold)
                continue;
            const qsizetype next = skipSpace(body, branchAt(body, close + 1).second);
            if (!body.mid(next, 4).startsWith(QLatin1String("else")))
                out.append({m.capturedStart(), QStringLiteral("only the success of ") + callee.name + QStringLiteral(" is tested")});
            continue;
        }
        const auto named = namedResult.match(before);
        if (!named.hasMatch())
            continue; // handed on where it is awaited (returned, passed, read in place)
        // (co_await …).ok(): the name holds a flag read from the outcome.
        static const QRegularExpression readFlag(QStringLiteral(R"(^\s*\)\s*(?:\.|->)\s*(?:ok|isSuccess)\s*\(\s*\)\s*;)"));
        const bool derivedFlag = before.endsWith(u'(') && readFlag.match(body.mid(TreeFacts::callEnd(body, m.capturedEnd()))).hasMatch();
        const TreeFacts::Outcome kind = derivedFlag ? TreeFacts::Outcome::flag : outcome;
        const QString name = named.captured(1);
        const QString rest = body.mid(end);
        const QString n = QRegularExpression::escape(name);
        if (!QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(n)).match(rest).hasMatch()) {
            if (!flagTold)
                out.append({m.capturedStart(), QStringLiteral("the outcome ") + name + QStringLiteral(" is never read")});
            continue;
        }
        const QList<IfStatement> ifs = ifStatements(rest, 0);
        // A return taken when the page was left, before the failure of an
        // action is told.
        for (const IfStatement &guard : facts.isLoad(callee) ? QList<IfStatement>() : ifs) {
            if (guard.depth != 0 || QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(n)).match(guard.condition).hasMatch()
                || QRegularExpression(QStringLiteral(R"(\b%1\b)").arg(n)).match(guard.block).hasMatch() || toasts(guard.block)
                || !QRegularExpression(QStringLiteral(R"(\b(?:co_)?return\b)")).match(guard.block).hasMatch()
                || !guardsAMovedOnPage(guard.condition, parameters + body, className))
                continue;
            if (toasts(rest.mid(guard.end)))
                out.append({end + guard.at, QStringLiteral("a failure of ") + name
                                                + QStringLiteral(" is dropped when the page was left: tell it window-wide first")});
        }
        // Its way out.
        const QRegularExpression handed(QStringLiteral(
            R"([(,]\s*(?:std::move\s*\(\s*)?%1\s*\)?\s*[,)]|\b(?:co_)?return\s+(?:std::move\s*\(\s*)?%1\b|\b%1\s*(?:(?:\.|->)\s*(?:ok|isSuccess|has_value)\s*\(\s*\)\s*)?\?|\b%1\s*(?:\.|->)\s*failure\b|=\s*%1\s*;|=[^;=]*\b%1\s*(?:\.|->)\s*(?:ok|isSuccess|statusCode|isTransportError|has_value)\b[^;]*;|\b%1\s*\.\s*take\s*\()").arg(n));
        bool out_ = handed.match(rest).hasMatch();
        // Whether the chain an if-statement starts ends in a plain else.
        const auto endsInElse = [&ifs](qsizetype index) {
            while (index >= 0 && index < ifs.size()) {
                if (!ifs[index].elseIf)
                    return !ifs[index].orElse.isEmpty();
                qsizetype next = -1;
                for (qsizetype j = index + 1; j < ifs.size(); ++j)
                    if (ifs[j].at >= ifs[index].end) {
                        next = j;
                        break;
                    }
                index = next;
            }
            return false;
        };
        // Where the whole chain an if-statement starts ends.
        const auto chainEnd = [&ifs, &rest](qsizetype index) {
            qsizetype end = ifs[index].end;
            while (ifs[index].elseIf) {
                qsizetype next = -1;
                for (qsizetype j = index + 1; j < ifs.size(); ++j)
                    if (ifs[j].at >= ifs[index].end) {
                        next = j;
                        break;
                    }
                if (next < 0)
                    break;
                index = next;
                end = ifs[index].end;
            }
            if (!ifs[index].elseIf && !ifs[index].orElse.isEmpty()) {
                // past the plain else's block
                const qsizetype elseAt = rest.indexOf(QLatin1String("else"), end);
                if (elseAt >= 0)
                    end = branchAt(rest, elseAt + 4).second;
            }
            return end;
        };
        for (qsizetype b = 0; b < ifs.size(); ++b) {
            const IfStatement &branch = ifs[b];
            if (testsEveryFailure(branch.condition, name)) {
                out_ = true;
                if (kind == TreeFacts::Outcome::holder && !branchTells(branch.block, name))
                    out.append({end + branch.at, QStringLiteral("the failure branch of ") + name + QStringLiteral(" tells nothing")});
            } else if (testsSuccess(branch.condition, name)
                       && (endsInElse(b) || QRegularExpression(QStringLiteral(R"(\b(?:co_)?return\b[^;]*;\s*$)")).match(branch.block.trimmed()).hasMatch()
                           || toasts(rest.mid(chainEnd(b))) || tellsAFailure(rest.mid(chainEnd(b))))) {
                // With an else, a return ending the block, or a failure told
                // after it: what follows is the failure's way.
                out_ = true;
            }
        }
        if (!out_ && !flagTold)
            out.append({m.capturedStart(), QStringLiteral("no failure branch for ") + name});
    }
    return out;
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
        // Through another function of the tree, the outcome is read where it
        // is awaited (below); the function awaited answers for its own.
        const bool direct = facts.awaitsDirectly(body, className);
        if (direct && !given.isEmpty() && shape == Shape::value && !sendsAFailureOut(body))
            out.append({siteAt(file, function.start, QStringLiteral("gives a bare ") + given), function.name});
        else if (direct && !given.isEmpty() && shape == Shape::flag && !tellsAFailure(body))
            out.append({siteAt(file, function.start, QStringLiteral("gives ") + given + QStringLiteral(" and tells no failure")),
                        function.name});
        for (const qsizetype at : silentBranches(body))
            out.append({siteAt(file, function.bodyOpen + at, QStringLiteral("a failure only logged")), function.name});
        for (const auto &[at, what] : resultFindings(body, facts, className, function.parameters))
            out.append({siteAt(file, function.bodyOpen + at, what), function.name});
    }
    // A coroutine lambda's outcome, as a function's.
    for (qsizetype open = code.indexOf(u'['); open >= 0; open = code.indexOf(u'[', open + 1)) {
        const qsizetype bodyOpen = lambdaBody(code, open);
        if (bodyOpen < 0)
            continue;
        static const QRegularExpression trailing(QStringLiteral(R"(->\s*((?:QCoro::)?Task\s*<.*>)\s*$)"));
        const auto type = trailing.match(code.mid(open, bodyOpen - open).simplified());
        const qsizetype bodyClose = closingOf(code, bodyOpen);
        if (!type.hasMatch() || bodyClose < 0)
            continue;
        const QString body = code.mid(bodyOpen, bodyClose - bodyOpen + 1);
        if (!facts.awaitsDirectly(body, QString()))
            continue;
        const QString given = givenType(type.captured(1));
        const QString function = enclosingFunction(code, open);
        if (shapeOf(given, facts) == Shape::flag && !given.isEmpty() && given != QLatin1String("void") && !tellsAFailure(body))
            out.append({siteAt(file, open, QStringLiteral("a coroutine lambda gives ") + given + QStringLiteral(" and tells no failure")), function});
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
    EXPECT_EQ(lines, (QList<int>{1, 4, 8, 12, 14, 19, 24, 28, 30, 31, 36, 42})) << describe(sitesOf(findingsIn(fixture.at(0), facts))).toStdString();
}

TEST(RequestFailureRuleTest, EachAwaitedOutcomeHasAFailureBranchOfItsOwn)
{
    // A failure branch for each awaited outcome, wherever it is awaited: a
    // page over a controller's Task<bool>, a free wrapper, a coroutine
    // lambda; a toast elsewhere in the function tells none of them.
    const QList<SourceFile> fixture{
        {QStringLiteral("app/x/pages.cpp"),
         QStringLiteral(
             "QCoro::Task<void> InviteTab::send()\n"                                           // 1
             "{\n"
             "    const QPointer<InviteTab> self(this);\n"
             "    const bool sent = co_await m_ctrl.sendInvitations(body);\n"
             "    if (!self || !isVisible())\n"                                                // 5: left, dropped
             "        co_return;\n"
             "    tellSendOutcome(this, sent, u\"Sent\"_s, m_ctrl.errorMessage(), u\"Failed\"_s);\n"
             "}\n"
             "QCoro::Task<void> InviteTab::sendKept()\n"
             "{\n"
             "    const QPointer<InviteTab> self(this);\n"
             "    const bool sent = co_await m_ctrl.sendInvitations(body);\n"
             "    if (!self) {\n"
             "        customSnackBar(sent ? u\"Sent\"_s : u\"Failed\"_s, ToastType::failed);\n"
             "        co_return;\n"
             "    }\n"
             "    tellSendOutcome(this, sent, u\"Sent\"_s, m_ctrl.errorMessage(), u\"Failed\"_s);\n"
             "}\n"
             "QCoro::Task<void> Setup::fetchLists()\n"
             "{\n"
             "    const ApiResponse response = co_await m_api.getRequest(url, true);\n"          // 21: 4xx falls through
             "    if (response.isTransportError()) {\n"
             "        customSnackBar(u\"Failed to load lists\"_s, ToastType::failed);\n"
             "    } else if (response.statusCode == 200) {\n"
             "        lists.assignAll(read(response.body));\n"
             "    }\n"
             "    const ApiResponse more = co_await m_api.getRequest(url, true);\n"
             "    if (!more.isSuccess())\n"                                                     // 28: tells nothing
             "        co_return;\n"
             "}\n"
             "QCoro::Task<void> SettingsPage::save()\n"
             "{\n"
             "    co_await m_ctrl->saveSettings(body);\n"                                       // 33: dropped
             "    if (co_await m_ctrl->saveSettings(body))\n"                                   // 34: success only
             "        close();\n"
             "    if (!co_await m_ctrl->saveSettings(body))\n"
             "        co_return;\n"
             "    co_await m_ctrl->saveQuietly(body);\n"
             "}\n"
             "QCoro::Task<void> SettingsPage::pick()\n"
             "{\n"
             "    try {\n"
             "        const ApiResponse page = co_await fetchPage(1);\n"
             "        if (!page.isSuccess()) {\n"
             "            customSnackBar(u\"Failed\"_s, ToastType::failed);\n"
             "            co_return;\n"
             "        }\n"
             "    } catch (...) {}\n"                                                           // 48: swallowed
             "}\n"
             "void SettingsPage::wire()\n"
             "{\n"
             "    connect(m_button, &QPushButton::clicked, this, [this]() -> QCoro::Task<bool> {\n" // 52: tells nothing
             "        const ApiResponse gone = co_await ApiService().deleteRequest(path());\n"
             "        co_return gone.isSuccess();\n"
             "    });\n"
             "}\n"
             "QCoro::Task<bool> Ctrl::saveSettings(QJsonObject body)\n"                          // 57: told by no one
             "{\n"
             "    const ApiResponse r = co_await m_api.putRecord(body, path());\n"
             "    co_return r.isSuccess();\n"
             "}\n"
             "QCoro::Task<bool> Ctrl::saveQuietly(QJsonObject body)\n"
             "{\n"
             "    const ApiResponse r = co_await m_api.putRecord(body, path());\n"
             "    if (!r.isSuccess()) {\n"
             "        customSnackBar(responseFailureReason(r), ToastType::failed);\n"
             "        co_return false;\n"
             "    }\n"
             "    co_return true;\n"
             "}\n"
             "QCoro::Task<ApiResponse> fetchPage(int page)\n"
             "{\n"
             "    co_return co_await ApiService().getRequest(path(page));\n"
             "}\n"
             "QCoro::Task<bool> InvitesController::sendInvitations(QJsonObject body)\n"
             "{\n"
             "    const ApiResponse response = co_await m_api.postRequest(JsonBody(body), path(), true);\n"
             "    if (response.statusCode == 200)\n"
             "        co_return true;\n"
             "    errorMessage.set(responseFailureReason(response));\n"
             "    co_return false;\n"
             "}\n"
             "QCoro::Task<void> saveDeal(QPointer<DealEditorForm> form, qint64 id)\n"
             "{\n"
             "    const ActionResult saved = co_await m_ctrl.updateDeal(id);\n"
             "    if (saved.ok()) {\n"
             "        customSnackBar(u\"Saved\"_s, ToastType::success);\n"
             "        co_return;\n"
             "    }\n"
             "    if (!form)\n"                                                                 // 90: a closed drawer
             "        co_return;\n"
             "    customSnackBar(form, saved.failure(), ToastType::failed);\n"
             "}\n"
             "QCoro::Task<void> DashboardTab::startDrafting()\n"
             "{\n"
             "    const QPointer<DashboardTab> self(this);\n"
             "    const LoadResult<QJsonObject> answer = co_await m_ctrl->runDraft();\n"
             "    if (!self || !self->isVisible())\n"                                          // 98: a hidden tab
             "        co_return;\n"
             "    if (!answer.ok())\n"
             "        customSnackBar(self, u\"Failed to start pipeline\"_s, ToastType::failed);\n"
             "}\n")},
        {QStringLiteral("app/x/ctrl.h"),
         QStringLiteral("class Ctrl { QCoro::Task<ActionResult> updateDeal(qint64 id); QCoro::Task<LoadResult<QJsonObject>> runDraft(); };\n")},
    };
    const TreeFacts facts = TreeFacts::read(fixture);
    QList<int> lines;
    for (const Finding &finding : findingsIn(fixture.at(0), facts))
        lines.append(finding.site.line);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<int>{5, 21, 28, 33, 34, 48, 52, 57, 90, 98})) << describe(sitesOf(findingsIn(fixture.at(0), facts))).toStdString();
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

// Each named site quotes the words it stands on: the design's words that keep
// the failure silent, or the words the user is told where it is told.
QStringList entriesWithoutQuotedWords(const QString &list)
{
    QStringList out;
    static const QRegularExpression quoted(QStringLiteral(R"("[^"]{6,}")"));
    for (const QString &line : list.split(u'\n')) {
        const QString entry = line.trimmed();
        if (entry.isEmpty() || entry.startsWith(u'#'))
            continue;
        if (!quoted.match(entry.section(u'#', 1)).hasMatch())
            out.append(entry);
    }
    return out;
}

TEST(RequestFailureRuleTest, ANamedSiteQuotesTheWordsItStandsOn)
{
    EXPECT_EQ(entriesWithoutQuotedWords(QStringLiteral("app/x/a.cpp: A::poll  # a poll tick, silent\n"
                                                       "app/x/a.cpp: A::load  # \"a failure is only logged\" (the design)\n"
                                                       "# a comment\n")),
              QStringList{QStringLiteral("app/x/a.cpp: A::poll  # a poll tick, silent")});
    QFile file(QStringLiteral(RIVEVAD_SOURCE_DIR "/tests/source_rules/request_failures.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList unquoted = entriesWithoutQuotedWords(QString::fromUtf8(file.readAll()));
    EXPECT_TRUE(unquoted.isEmpty()) << unquoted.size() << " entries quote nothing:\n" << unquoted.join(u'\n').toStdString();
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
           "page shows it, or name the function in tests/source_rules/request_failures.txt with the design's reason:\n"
        << describe(found).toStdString() << "\nAs entries:\n" << NamedExceptions::pendingEntries(found, files, functions).toStdString();
    named.reportStale(QStringLiteral("request_failure_rule"));
}

} // namespace request_failure_rule
