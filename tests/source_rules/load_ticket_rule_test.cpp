// A load lands only where it was asked for, and nothing a wait may outlast
// is used after it unchecked:
//  - a controller's load that writes the controller's fields after its wait
//    carries a ticket (NewestLoad, RecordLoad, PagedLoads, HeldFirstPageLoads)
//    and checks it, so an older answer, or one for another record, never
//    lands over the newer one;
//  - a coroutine's raw QWidget* / QObject* parameter is not used after a
//    wait (the page may be gone: take a QPointer before the wait and check it);
//  - a page's RouteController member is checked after each wait before it is
//    used (the route may have disposed of its controller);
//  - a QPointer is checked after each wait before it is dereferenced.
// The exceptions beside the rule (load_tickets.txt) each quote the words of
// the behaviour that asks for them.

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

using namespace source_rules;

namespace {

// ---- What the tree holds ---------------------------------------------------

// The bases a class or struct declaration names, for every class of `files`.
QMultiHash<QString, QString> basesOf(const QList<SourceFile> &files)
{
    static const QRegularExpression head(QStringLiteral("\\b(?:class|struct)\\s+(\\w+)\\s*(?:final\\s*)?:([^;{]*)\\{"));
    static const QRegularExpression base(QStringLiteral("\\b(?:public|protected|private)?\\s*(?:[\\w]+::)*(\\w+)\\s*(?:<[^,{]*>)?\\s*(?:,|$)"));
    QMultiHash<QString, QString> bases;
    for (const SourceFile &file : files)
        for (auto it = head.globalMatch(codeOnly(file.text)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            for (auto b = base.globalMatch(m.captured(2).trimmed()); b.hasNext();)
                bases.insert(m.captured(1), b.next().captured(1));
        }
    return bases;
}

// The body of the class `name` declares in `code` (comments blanked), or nothing.
QString classBody(const QString &code, const QString &name)
{
    const QRegularExpression head(QStringLiteral("\\b(?:class|struct)\\s+%1\\b[^;{]*\\{").arg(name));
    const QRegularExpressionMatch m = head.match(code);
    if (!m.hasMatch())
        return {};
    const qsizetype open = m.capturedEnd() - 1;
    return code.mid(open, closingOf(code, open) - open);
}

// Every class's own observable fields (Rx, RxList, LoadFailure…), by class.
QHash<QString, QSet<QString>> observableMembers(const QList<SourceFile> &files)
{
    static const QRegularExpression head(QStringLiteral("\\b(?:class|struct)\\s+(\\w+)\\b[^;{]*\\{"));
    static const QRegularExpression field(QStringLiteral(
        "\\b(?:platform::)?(?:(?:Rx|RxList)\\s*<[^;{}()]*>|RxString|RxBool|RxInt|RxDouble|LoadFailure)\\s+(\\w+)\\s*[{=;]"));
    QHash<QString, QSet<QString>> members;
    for (const SourceFile &file : files) {
        const QString code = codeOnly(file.text);
        for (auto it = head.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const qsizetype open = m.capturedEnd() - 1;
            const QString body = code.mid(open, closingOf(code, open) - open);
            for (auto f = field.globalMatch(body); f.hasNext();)
                members[m.captured(1)].insert(f.next().captured(1));
        }
    }
    return members;
}

// The fields of `type` with those of its bases.
QSet<QString> fieldsOf(const QString &type, const QHash<QString, QSet<QString>> &members,
                       const QMultiHash<QString, QString> &bases)
{
    QSet<QString> fields;
    QSet<QString> seen;
    QStringList open{type};
    while (!open.isEmpty()) {
        const QString next = open.takeLast();
        if (seen.contains(next))
            continue;
        seen.insert(next);
        fields.unite(members.value(next));
        open += bases.values(next);
    }
    return fields;
}

// Whether `body` calls the getter `name`: any call of it, or, for an
// ambiguous name, one on a service.
bool callsGetter(const QString &body, const QString &name, const QSet<QString> &ambiguous, bool throughAnother = false)
{
    // A function of the same name as the caller counts only called on
    // another object (the service the controller's load of that name uses).
    if (throughAnother && !ambiguous.contains(name))
        return body.contains(QRegularExpression(QStringLiteral("(?<!ApiPath)(?:\\.|->|::)\\s*%1\\s*\\(").arg(name)));
    const QString call = ambiguous.contains(name)
        ? QStringLiteral("\\w*[Ss]ervice\\w*\\s*(?:\\(\\s*\\))?\\s*(?:\\.|->|::)\\s*%1\\s*\\(")
        : QStringLiteral("(?<!ApiPath::)(?<![\\w])%1\\s*\\(");
    return body.contains(QRegularExpression(call.arg(name)));
}

// The functions that send a GET and give its answer (a request's task, a
// LoadResult, a page): a body that calls getRequest, or one of them. A name
// that another function gives no answer under (a controller's own lookup of
// a row) counts only called on a service (`m_service.x(`, `XService().x(`),
// in `ambiguous`.
QSet<QString> getFunctions(const QList<SourceFile> &files, QSet<QString> *ambiguousOut = nullptr)
{
    static const QRegularExpression answerType(
        QStringLiteral("^QCoro::Task\\s*<\\s*(?:ApiResponse|LoadResult\\b|ObjectsPage|PageResult\\b)"));
    struct Candidate
    {
        QString name;
        QString body;
    };
    QList<Candidate> candidates;
    // A name some other function gives no request's answer under (a
    // controller's own lookup of a row) tells nothing of a load.
    QSet<QString> ambiguous;
    for (const SourceFile &file : files) {
        const QString code = codeOnly(file.text);
        for (const FunctionDefinition &f : functionDefinitions(code)) {
            const QString name = f.name.section(QStringLiteral("::"), -1);
            if (answerType.match(f.returnType.trimmed()).hasMatch())
                candidates.append({name, code.mid(f.bodyOpen, f.bodyClose - f.bodyOpen)});
            else if (!f.returnType.contains(QStringLiteral("QCoro::Task")))
                ambiguous.insert(name);
        }
    }
    static const QRegularExpression get(QStringLiteral("\\bgetRequest\\s*\\("));
    QSet<QString> names;
    if (ambiguousOut)
        *ambiguousOut = ambiguous;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Candidate &c : std::as_const(candidates)) {
            if (names.contains(c.name))
                continue;
            bool gets = get.match(c.body).hasMatch();
            for (auto it = names.cbegin(); !gets && it != names.cend(); ++it)
                gets = callsGetter(c.body, *it, ambiguous);
            if (gets) {
                names.insert(c.name);
                grew = true;
            }
        }
    }
    return names;
}

// ---- Shape 1: a load without a ticket ----------------------------------------

struct LoadScan
{
    QSet<QString> controllers;                // the controller types
    QHash<QString, QSet<QString>> members;    // each class's own observable fields
    QMultiHash<QString, QString> bases;
    QSet<QString> getters;                    // the functions that GET
    QSet<QString> ambiguous;                  // … whose names other functions share
};

// The fields a controller's load writes after its first wait while it names
// no ticket: one site per load (the first such write).
QList<Site> ticketlessLoads(const QString &path, const QString &text, const LoadScan &scan)
{
    static const QRegularExpression ticket(QStringLiteral(
        "\\b(?:NewestLoad::Ticket|RecordLoad::Ticket|PagedLoads::Load|HeldFirstPageLoads|beginPageLoad|endPageLoad)\\b|"
        "\\.\\s*isCurrent\\s*\\("));
    static const QRegularExpression get(QStringLiteral("\\bgetRequest\\s*\\("));
    static const QRegularExpression await(QStringLiteral("\\bco_await\\b"));
    const QString code = codeOnly(text);
    QList<Site> sites;
    for (const FunctionDefinition &f : functionDefinitions(code)) {
        if (!f.returnType.trimmed().startsWith(QStringLiteral("QCoro::Task")))
            continue;
        const QString type = f.name.section(QStringLiteral("::"), -2, -2);
        if (!scan.controllers.contains(type))
            continue;
        const QString body = code.mid(f.bodyOpen, f.bodyClose - f.bodyOpen);
        const QRegularExpressionMatch firstWait = await.match(body);
        if (!firstWait.hasMatch() || ticket.match(body).hasMatch())
            continue;
        // A load: its first wait is for a GET (sent in the wait's statement
        // or made before it). A write that reloads afterwards is no load.
        const QString own = f.name.section(QStringLiteral("::"), -1);
        const qsizetype from = statementEnd(body, firstWait.capturedStart() + 8);
        const QString upToWait = body.left(from);
        bool loads = get.match(upToWait).hasMatch();
        for (auto it = scan.getters.cbegin(); !loads && it != scan.getters.cend(); ++it)
            loads = callsGetter(upToWait, *it, scan.ambiguous, *it == own);
        if (!loads)
            continue;
        const QString after = body.mid(from);
        qsizetype first = -1;
        for (const QString &field : fieldsOf(type, scan.members, scan.bases)) {
            const QRegularExpression write(QStringLiteral(
                "(?<![\\w.>])%1\\s*(?:\\.|->)\\s*(?:set|assignAll|add|addAll|clear|removeIf|removeOne|removeAt|insert|"
                "replace|prepend|append)\\s*\\(").arg(QRegularExpression::escape(field)));
            const QRegularExpressionMatch hit = write.match(after);
            if (hit.hasMatch() && (first < 0 || hit.capturedStart() < first))
                first = hit.capturedStart();
        }
        if (first >= 0) {
            const int line = lineOf(text, f.bodyOpen + from + first);
            sites.append({path, line, text.section(u'\n', line - 1, line - 1).trimmed()});
        }
    }
    return sites;
}

// ---- Shapes 2 to 4: what a wait may outlast ---------------------------------

// A check of `guard` in `region`: !g, g &&, && g, (g), g ?, g == / != nullptr, g.isNull().
qsizetype checkOf(const QString &region, const QString &guard)
{
    const QString g = QRegularExpression::escape(guard);
    const QRegularExpression checked(QStringLiteral(
        "(!\\s*%1\\b|\\b%1\\s*&&|&&\\s*%1\\b(?!\\s*(?:->|\\.))|\\|\\|\\s*%1\\b(?!\\s*(?:->|\\.))|\\(\\s*%1\\s*\\)|"
        "\\b%1\\s*\\?|\\b%1\\s*[!=]=\\s*nullptr|\\b%1\\s*\\.\\s*isNull\\s*\\()").arg(g));
    const QRegularExpressionMatch m = checked.match(region);
    return m.hasMatch() ? m.capturedStart() : -1;
}

// The start of the function definition holding `at` (the outermost body
// that is no lambda's), or -1.
qsizetype outerBody(const QString &code, qsizetype at)
{
    qsizetype body = enclosingBody(code, at);
    for (int hops = 0; hops < 8 && body >= 0; ++hops) {
        const qsizetype lambda = lambdaOfBody(code, body);
        if (lambda < 0)
            return body;
        body = enclosingBody(code, lambda);
    }
    return body;
}

// The names a lambda whose body opens at `body` captures from `names`
// (each by name, or all with a default capture).
QSet<QString> capturedOf(const QString &code, qsizetype body, const QSet<QString> &names)
{
    const qsizetype lambda = lambdaOfBody(code, body);
    if (lambda < 0)
        return {};
    const QString captures = code.mid(lambda + 1, closingOf(code, lambda) - lambda - 1);
    static const QRegularExpression byDefault(QStringLiteral("^\\s*[=&]\\s*(?:,|$)"));
    QSet<QString> taken;
    for (const QString &name : names)
        if (byDefault.match(captures).hasMatch()
            || captures.contains(QRegularExpression(QStringLiteral("(?<![\\w.])&?\\s*%1\\b(?!\\s*=)").arg(name))))
            taken.insert(name);
    return taken;
}

// The RouteController members `code` and its header declare for `type`.
QSet<QString> routeMembers(const QString &code, const QString &header, const QString &type)
{
    static const QRegularExpression member(QStringLiteral("\\bRouteController\\s*<[^;{}()]*>\\s+(m_\\w+)\\s*[{;=]"));
    QSet<QString> names;
    for (const QString &source : {code, codeOnly(header)})
        for (auto it = member.globalMatch(classBody(source, type)); it.hasNext();)
            names.insert(it.next().captured(1));
    return names;
}

enum class Shape { RawPointer, RouteMember, UncheckedGuard };

struct Hit
{
    Site site;
    Shape shape;
};

// After each wait of each coroutine body of `text`: a raw QWidget* /
// QObject* parameter used, a RouteController member used before it is
// checked, or a QPointer dereferenced before it is checked.
QList<Hit> usesAfterWaits(const QString &path, const QString &text, const QString &header = {})
{
    static const QRegularExpression raw(QStringLiteral("\\b(?:const\\s+)?(?:QWidget|QObject)\\s*\\*\\s*(?:const\\s+)?(\\w+)\\s*(?=[,)=])"));
    static const QRegularExpression pointer(QStringLiteral("\\bQPointer\\s*<[^;{}()]*>\\s+(\\w+)\\s*(?=[,)=({;])"));
    const QString code = codeOnly(text);
    const QMap<qsizetype, QList<qsizetype>> waits = waitsByBody(code);
    const QList<FunctionDefinition> definitions = functionDefinitions(code);
    QList<Hit> hits;
    for (auto it = waits.cbegin(); it != waits.cend(); ++it) {
        const qsizetype body = it.key();
        const qsizetype bodyEnd = closingOf(code, body);
        if (bodyEnd < 0)
            continue;
        const bool lambda = lambdaOfBody(code, body) >= 0;
        const QString parameters = parametersOf(code, body);
        const qsizetype outer = lambda ? outerBody(code, body) : -1;
        const QString outerParameters = outer >= 0 ? parametersOf(code, outer) : QString();
        const QString beforeFirstWait = code.mid(body, it.value().first() - body);
        const QString outerBefore = outer >= 0 ? code.mid(outer, lambdaOfBody(code, body) - outer) : QString();

        // Raw pointers: the body's own parameters, and the enclosing
        // function's that a lambda captures.
        QSet<QString> rawNames;
        for (auto m = raw.globalMatch(parameters); m.hasNext();)
            rawNames.insert(m.next().captured(1));
        if (lambda) {
            QSet<QString> outerRaw;
            for (auto m = raw.globalMatch(outerParameters); m.hasNext();)
                outerRaw.insert(m.next().captured(1));
            rawNames.unite(capturedOf(code, body, outerRaw));
        }
        // Guards: declared as parameters, in the body before its first wait,
        // or (captured by a lambda) in the enclosing function.
        QSet<QString> guards;
        for (const QString &source : {parameters, beforeFirstWait})
            for (auto m = pointer.globalMatch(source); m.hasNext();)
                guards.insert(m.next().captured(1));
        if (lambda) {
            QSet<QString> outerGuards;
            for (const QString &source : {outerParameters, outerBefore})
                for (auto m = pointer.globalMatch(source); m.hasNext();)
                    outerGuards.insert(m.next().captured(1));
            guards.unite(capturedOf(code, body, outerGuards));
        }
        guards.subtract(rawNames);
        // The page's RouteController members, in its member functions.
        QString type;
        for (const FunctionDefinition &f : definitions)
            if (f.bodyOpen <= body && body < f.bodyClose && f.name.contains(QStringLiteral("::")))
                type = f.name.section(QStringLiteral("::"), -2, -2);
        const QSet<QString> routes = type.isEmpty() ? QSet<QString>() : routeMembers(code, header, type);

        const QString bodyText = code.mid(body, bodyEnd - body);
        for (qsizetype w = 0; w < it.value().size(); ++w) {
            const qsizetype from = statementEnd(code, it.value().at(w) + 8);
            const qsizetype to = w + 1 < it.value().size() ? statementEnd(code, it.value().at(w + 1) + 8) : bodyEnd;
            const QString region = runsAfter(code, from, to);
            // A check written in the wait's own statement, after the wait
            // (`if (!co_await sheet() || !ctrl) co_return;`).
            const QString tail = code.mid(it.value().at(w) + 8, from - it.value().at(w) - 8);
            const auto checked = [&](const QString &name, qsizetype use) {
                const qsizetype check = checkOf(region, name);
                return checkOf(tail, name) >= 0 || (check >= 0 && check < use);
            };
            const auto report = [&](qsizetype at, Shape shape) {
                const int line = lineOf(text, from + at);
                hits.append({{path, line, text.section(u'\n', line - 1, line - 1).trimmed()}, shape});
            };
            for (const QString &name : std::as_const(rawNames)) {
                const QRegularExpressionMatch use =
                    QRegularExpression(QStringLiteral("(?<![\\w.>:])%1\\b(?!\\s*\\()").arg(name)).match(region);
                if (use.hasMatch())
                    report(use.capturedStart(), Shape::RawPointer);
            }
            for (const QString &name : routes) {
                const QRegularExpressionMatch use = QRegularExpression(
                    QStringLiteral("(?<![\\w.>:])%1\\s*(?:->|\\.\\s*get\\s*\\()|\\*\\s*%1\\b").arg(name)).match(region);
                if (!use.hasMatch())
                    continue;
                // Or a guard taken from it (`QPointer<T> g = m_x.pointer()`), checked instead.
                const QRegularExpressionMatch taken = QRegularExpression(
                    QStringLiteral("\\bQPointer\\s*<[^;{}()]*>\\s+(\\w+)\\s*[({=]\\s*%1\\s*\\.\\s*pointer\\s*\\(").arg(name))
                                                          .match(bodyText);
                if (!checked(name, use.capturedStart()) && !(taken.hasMatch() && checked(taken.captured(1), use.capturedStart())))
                    report(use.capturedStart(), Shape::RouteMember);
            }
            for (const QString &name : std::as_const(guards)) {
                const QRegularExpressionMatch use = QRegularExpression(
                    QStringLiteral("(?<![\\w.>:])%1\\s*(?:->|\\.\\s*data\\s*\\(\\s*\\)\\s*->)|(?<![\\w)\\]])\\*\\s*%1\\b").arg(name))
                                                        .match(region);
                if (!use.hasMatch())
                    continue;
                if (!checked(name, use.capturedStart()))
                    report(use.capturedStart(), Shape::UncheckedGuard);
            }
        }
    }
    return hits;
}

const char *shapeName(Shape shape)
{
    switch (shape) {
    case Shape::RawPointer:
        return "a raw QWidget* / QObject* parameter used after a wait (take a QPointer before it and check it)";
    case Shape::RouteMember:
        return "a RouteController member used after a wait before it is checked";
    case Shape::UncheckedGuard:
        return "a QPointer dereferenced after a wait before it is checked";
    }
    return "";
}

LoadScan fixtureScan()
{
    LoadScan scan;
    scan.controllers = {QStringLiteral("Controller"), QStringLiteral("TypesController")};
    scan.members.insert(QStringLiteral("TypesController"),
                        {QStringLiteral("types"), QStringLiteral("isLoading"), QStringLiteral("failure")});
    scan.getters = {QStringLiteral("eventTypes")};
    return scan;
}

} // namespace

TEST(LoadTicketRuleTest, FindsALoadThatWritesItsControllerWithoutATicket)
{
    const QList<const char *> breaking = {
        // A load fired from several places: an older answer lands last.
        "QCoro::Task<void> TypesController::load()\n{\n    isLoading.set(true);\n    const QPointer<TypesController> self(this);\n"
        "    const ApiResponse response = co_await service.eventTypes();\n    if (!self)\n        co_return;\n"
        "    types.assignAll(read(response));\n    isLoading.set(false);\n}\n",
        // A GET sent directly, the failure written after it.
        "QCoro::Task<void> TypesController::refresh()\n{\n    const ApiResponse r = co_await ApiService().getRequest(path(), true);\n"
        "    failure.set(reason(r));\n}\n",
    };
    for (const char *code : breaking)
        EXPECT_EQ(ticketlessLoads(QStringLiteral("fixture.cpp"), QString::fromUtf8(code), fixtureScan()).size(), 1) << code;

    const QList<const char *> keeping = {
        // The newest load's ticket, checked after the wait.
        "QCoro::Task<void> TypesController::load()\n{\n    const NewestLoad::Ticket load = m_loads.begin(isLoading);\n"
        "    const ApiResponse response = co_await service.eventTypes();\n    if (!m_loads.isCurrent(load))\n        co_return;\n"
        "    types.assignAll(read(response));\n    m_loads.finish(load, isLoading);\n}\n",
        // A write, not a load: it sends no GET, or only reloads after its wait.
        "QCoro::Task<void> TypesController::remove(qint64 id)\n{\n    const ApiResponse r = co_await service.deleteType(id);\n"
        "    isLoading.set(false);\n    co_await service.eventTypes();\n}\n",
        // Not a controller.
        "QCoro::Task<void> TypesPage::load()\n{\n    const ApiResponse r = co_await service.eventTypes();\n    types.set(r);\n}\n",
        // Writes only before the wait.
        "QCoro::Task<void> TypesController::load()\n{\n    isLoading.set(true);\n    co_await service.eventTypes();\n}\n",
    };
    for (const char *code : keeping)
        EXPECT_TRUE(ticketlessLoads(QStringLiteral("fixture.cpp"), QString::fromUtf8(code), fixtureScan()).isEmpty()) << code;
}

TEST(LoadTicketRuleTest, FindsWhatAWaitMayOutlastUsedUnchecked)
{
    struct Case
    {
        const char *code;
        std::optional<Shape> shape; // none: nothing to find
    };
    const char *page = "class Chat : public QWidget {\n    RouteController<ChatController> m_ctrl;\n};\n";
    const QList<Case> cases{
        // A raw parameter after the wait.
        {"QCoro::Task<void> Leads::pick(QWidget *context)\n{\n    const auto all = co_await sources->companies();\n"
         "    co_await sources->pickOne(context, all);\n}\n",
         Shape::RawPointer},
        // … captured by a coroutine lambda.
        {"void open(QObject *owner)\n{\n    auto run = [owner]() -> QCoro::Task<void> {\n        co_await delay(10);\n"
         "        owner->setProperty(\"x\", 1);\n    };\n}\n",
         Shape::RawPointer},
        // … used only in the awaited call itself, or through its guard.
        {"QCoro::Task<void> Leads::pick(QWidget *context)\n{\n    const QPointer<QWidget> page(context);\n"
         "    const auto all = co_await sources->companies(context);\n    if (!page)\n        co_return;\n"
         "    co_await sources->pickOne(page, all);\n}\n",
         std::nullopt},
        // A RouteController member after a wait, unchecked, then checked.
        {"QCoro::Task<void> Chat::send()\n{\n    co_await confirm(this);\n    m_ctrl->send();\n}\n", Shape::RouteMember},
        {"QCoro::Task<void> Chat::send()\n{\n    QPointer<Chat> self(this);\n    co_await confirm(this);\n"
         "    if (!self || !m_ctrl)\n        co_return;\n    m_ctrl->send();\n}\n",
         std::nullopt},
        // A QPointer dereferenced after a wait before any check.
        {"QCoro::Task<void> Tab::save()\n{\n    QPointer<Tab> self(this);\n    co_await store();\n    self->rebuild();\n}\n",
         Shape::UncheckedGuard},
        // … in a lambda that captured it.
        {"void Tab::build()\n{\n    QPointer<Tab> self(this);\n    auto run = [self]() -> QCoro::Task<void> {\n"
         "        co_await store();\n        self->rebuild();\n    };\n}\n",
         Shape::UncheckedGuard},
        // … checked after the first wait, not after the second.
        {"QCoro::Task<void> Tab::save()\n{\n    QPointer<Tab> self(this);\n    co_await store();\n    if (!self)\n"
         "        co_return;\n    co_await reload();\n    self->rebuild();\n}\n",
         Shape::UncheckedGuard},
        {"QCoro::Task<void> Tab::save()\n{\n    QPointer<Tab> self(this);\n    co_await store();\n"
         "    if (self && self->isVisible())\n        self->rebuild();\n}\n",
         std::nullopt},
        // Checked in the wait's own statement; used only in the branch the
        // wait is not in.
        {"QCoro::Task<void> Tab::save()\n{\n    QPointer<Tab> self(this);\n    if (!co_await confirm() || !self)\n"
         "        co_return;\n    self->rebuild();\n}\n",
         std::nullopt},
        {"QCoro::Task<void> run(QPointer<Form> self, bool add)\n{\n    const qint64 id = self->id();\n    if (add)\n"
         "        co_await create();\n    else\n        co_await update(self->id());\n}\n",
         std::nullopt},
    };
    for (const Case &c : cases) {
        const QList<Hit> hits = usesAfterWaits(QStringLiteral("fixture.cpp"), QString::fromUtf8(c.code), QString::fromUtf8(page));
        if (!c.shape) {
            EXPECT_TRUE(hits.isEmpty()) << c.code;
            continue;
        }
        ASSERT_EQ(hits.size(), 1) << c.code;
        EXPECT_EQ(hits.first().shape, *c.shape) << c.code;
    }
}

TEST(LoadTicketRuleTest, NoLoadLandsWithoutATicketAndNothingAWaitOutlastsIsUsedUncheckedInTheTree)
{
    const QList<SourceFile> files = projectSources();
    LoadScan scan;
    scan.controllers = controllerTypes(files);
    scan.members = observableMembers(files);
    scan.bases = basesOf(files);
    scan.getters = getFunctions(files, &scan.ambiguous);
    ASSERT_TRUE(scan.controllers.contains(QStringLiteral("MeetingController")));
    ASSERT_TRUE(scan.getters.contains(QStringLiteral("workingHours")));
    ASSERT_TRUE(fieldsOf(QStringLiteral("LeadsController"), scan.members, scan.bases).contains(QStringLiteral("isLoadingMore")))
        << "a base's fields count";

    const NamedExceptions named = NamedExceptions::read(QStringLiteral("load_tickets.txt"));
    EXPECT_TRUE(named.problems().isEmpty()) << named.problems().join(u'\n').toStdString();
    // Each exception quotes the words that ask for it.
    QFile list(QStringLiteral(RIVEVAD_SOURCE_DIR "/tests/source_rules/load_tickets.txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    static const QRegularExpression quoted(QStringLiteral("#.*\"[^\"]{8,}\""));
    for (const QString &line : QString::fromUtf8(list.readAll()).split(u'\n')) {
        const QString entry = line.trimmed();
        if (!entry.isEmpty() && !entry.startsWith(u'#'))
            EXPECT_TRUE(quoted.match(entry).hasMatch()) << "no quoted words ask for: " << entry.toStdString();
    }
    QHash<QString, QString> headers;
    for (const SourceFile &file : files)
        if (file.path.endsWith(QStringLiteral(".h")))
            headers.insert(file.path.chopped(2), file.text);
    QList<Site> loads;
    QMap<Shape, QList<Site>> uses;
    for (const SourceFile &file : files) {
        const QString blank = codeOnly(file.text);
        const auto kept = [&](const Site &site) {
            qsizetype offset = 0;
            for (int line = 1; line < site.line; ++line)
                offset = file.text.indexOf(u'\n', offset) + 1;
            return named.covers(file.path, enclosingFunction(blank, offset));
        };
        if (file.path.endsWith(QStringLiteral(".cpp")))
            for (const Site &site : ticketlessLoads(file.path, file.text, scan))
                if (!kept(site))
                    loads.append(site);
        const QString header = file.path.endsWith(QStringLiteral(".cpp")) ? headers.value(file.path.chopped(4)) : QString();
        for (const Hit &hit : usesAfterWaits(file.path, file.text, header))
            if (!kept(hit.site))
                uses[hit.shape].append(hit.site);
    }
    named.reportStale(QStringLiteral("load_ticket_rule"));
    EXPECT_TRUE(loads.isEmpty()) << loads.size()
                                 << " loads write their controller after the wait with no ticket. Draw one from a "
                                    "NewestLoad (a RecordLoad for one record) and check it after the wait:\n"
                                 << qPrintable(describe(loads));
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        EXPECT_TRUE(it.value().isEmpty()) << it.value().size() << " sites: " << shapeName(it.key()) << ":\n"
                                          << qPrintable(describe(it.value()));
}
