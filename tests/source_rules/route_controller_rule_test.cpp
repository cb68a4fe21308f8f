// No coroutine reaches a controller through a plain reference or pointer
// after it has waited. A route's controllers go with the route (Back, a new
// page), and a wait (a sheet, a request, a confirmation) may outlast them:
// a page or a coroutine holds them through a guard (PageController,
// RouteController, QPointer) and checks it after each wait.

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>
#include <QSet>

using namespace source_rules;

namespace {

// The names a controller (one of `types`) is held under by plain reference
// or pointer in `text` (parameters, locals), each with where it is declared.
QList<std::pair<QString, qsizetype>> plainControllerDeclarations(const QString &text, const QSet<QString> &types)
{
    static const QRegularExpression declared(QStringLiteral("\\b(\\w+)\\s*(?:&|\\*)\\s*(\\w+)\\s*(?=[,)=;])"));
    // A controller's observable field held by reference or pointer: it goes
    // with its controller.
    static const QRegularExpression field(QStringLiteral(
        "\\b(?:platform::)?(?:Rx|RxList)\\s*<[^;(){}]*>\\s*(?:&|\\*)\\s*(\\w+)\\s*(?=[,)=;])|"
        "\\b(?:platform::)?(?:RxString|RxBool|RxInt|RxDouble)\\s*(?:&|\\*)\\s*(\\w+)\\s*(?=[,)=;])"));
    static const QRegularExpression found(
        QStringLiteral("\\bauto\\s*(?:&|\\*)\\s*(\\w+)\\s*=[^;]*\\b(?:findOrPut|find|tryFind)\\s*<\\s*(\\w+)\\s*>"));
    static const QRegularExpression foundByType(
        QStringLiteral("\\bauto\\s*(?:&|\\*)\\s*(\\w+)\\s*=\\s*(\\w+)::findOrPut\\b"));
    QList<std::pair<QString, qsizetype>> names;
    for (auto it = declared.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (types.contains(m.captured(1)))
            names.append({m.captured(2), m.capturedStart(2)});
    }
    for (const QRegularExpression *re : {&found, &foundByType})
        for (auto it = re->globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (types.contains(m.captured(2)))
                names.append({m.captured(1), m.capturedStart(1)});
        }
    for (auto it = field.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int group = m.captured(1).isEmpty() ? 2 : 1;
        names.append({m.captured(group), m.capturedStart(group)});
    }
    return names;
}

// The names `text` holds a controller's observable field under, by plain
// reference or pointer.
QSet<QString> observableFields(const QString &text)
{
    static const QRegularExpression field(QStringLiteral(
        "\\b(?:platform::)?(?:(?:Rx|RxList)\\s*<[^;(){}]*>|RxString|RxBool|RxInt|RxDouble)\\s*(?:&|\\*)\\s*(\\w+)\\s*(?=[,)=;])"));
    QSet<QString> names;
    for (auto it = field.globalMatch(codeOnly(text)); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

// The guards `text` keeps on a controller or an owner: QPointers to one of
// `types` or to a QObject.
QStringList ownerGuards(const QString &text, const QSet<QString> &types)
{
    static const QRegularExpression pointer(QStringLiteral("\\bQPointer\\s*<\\s*(?:const\\s+)?([\\w:]+)\\s*>\\s+(\\w+)"));
    QStringList guards;
    for (auto it = pointer.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString type = m.captured(1).section(QStringLiteral("::"), -1);
        if (type == QLatin1String("QObject") || types.contains(type))
            guards << m.captured(2);
    }
    return guards;
}

// The auto locals of `text` taken from a name in `held` (a member, a
// parameter, a local, a field of one): the same plain reference.
QList<std::pair<QString, qsizetype>> autoCopies(const QString &text, QSet<QString> held)
{
    static const QRegularExpression copied(
        QStringLiteral("\\bauto\\s*(?:&|\\*)\\s*(\\w+)\\s*=\\s*&?\\s*(\\w+)\\b\\s*(?:(?:\\.|->)\\s*(\\w+)\\s*)?;"));
    QList<std::pair<QString, qsizetype>> names;
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = copied.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (held.contains(m.captured(2)) && !held.contains(m.captured(1))) {
                held.insert(m.captured(1));
                names.append({m.captured(1), m.capturedStart(1)});
                grew = true;
            }
        }
    }
    return names;
}

QSet<QString> plainControllerNames(const QString &text, const QSet<QString> &types)
{
    QSet<QString> names;
    for (const auto &[name, at] : plainControllerDeclarations(text, types))
        names.insert(name);
    return names;
}

// The class whose member function holds the body opened at `body` (a
// lambda's: the function it is written in), or nothing.
QString classOfBody(const QString &code, qsizetype body)
{
    for (int hops = 0; hops < 8 && body >= 0; ++hops) {
        const qsizetype lambda = lambdaOfBody(code, body);
        if (lambda < 0)
            break;
        body = enclosingBody(code, lambda);
    }
    if (body < 0)
        return {};
    static const QRegularExpression qualified(QStringLiteral("(\\w+)::~?\\w+\\s*$"));
    qsizetype close = body - 1;
    while (close >= 0 && code[close] != u')')
        --close;
    const qsizetype open = close >= 0 ? openingOf(code, close) : -1;
    if (open < 0)
        return {};
    const QRegularExpressionMatch m = qualified.match(code.left(open));
    return m.hasMatch() ? m.captured(1) : QString();
}

// The members of class `name` in `header` held as a plain reference or
// pointer to a controller.
QSet<QString> plainMembers(const QString &header, const QString &name, const QSet<QString> &types)
{
    if (name.isEmpty())
        return {};
    const QString code = codeOnly(header);
    const QRegularExpression head(QStringLiteral("\\b(?:class|struct)\\s+%1\\b[^;{]*\\{").arg(name));
    const QRegularExpressionMatch m = head.match(code);
    if (!m.hasMatch())
        return {};
    const qsizetype open = m.capturedEnd() - 1;
    const QString body = code.mid(open, closingOf(code, open) - open);
    static const QRegularExpression member(QStringLiteral("\\b(\\w+)\\s*(?:&|\\*)\\s*(m_\\w+)\\s*(?:=\\s*nullptr\\s*)?;"));
    static const QRegularExpression field(QStringLiteral(
        "\\b(?:platform::)?(?:(?:Rx|RxList)\\s*<[^;(){}]*>|RxString|RxBool|RxInt|RxDouble)\\s*(?:&|\\*)\\s*(m_\\w+)\\s*(?:=\\s*nullptr\\s*)?;"));
    QSet<QString> members;
    for (auto it = member.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch d = it.next();
        if (types.contains(d.captured(1)))
            members.insert(d.captured(2));
    }
    for (auto it = field.globalMatch(body); it.hasNext();)
        members.insert(it.next().captured(1));
    return members;
}

// The guard a body keeps for `name` (`QPointer<T> g(&name)`, `g(name)`,
// `g = &name`; a field's `RxGuard g = name.guard()`), or nothing.
QString guardOf(const QString &body, const QString &name)
{
    const QString n = QRegularExpression::escape(name);
    const QRegularExpression declared(
        QStringLiteral("\\bQPointer<[\\w:]+>\\s+(\\w+)\\s*(?:[({]\\s*&?\\s*%1\\s*[)}]|=\\s*&?\\s*%1\\s*;)").arg(n));
    if (const QRegularExpressionMatch m = declared.match(body); m.hasMatch())
        return m.captured(1);
    const QRegularExpression fieldGuard(
        QStringLiteral("\\b(?:platform::)?RxGuard\\s+(\\w+)\\s*(?:=\\s*|[({]\\s*)%1\\s*(?:\\.|->)\\s*guard\\s*\\(\\s*\\)").arg(n));
    if (const QRegularExpressionMatch m = fieldGuard.match(body); m.hasMatch())
        return m.captured(1);
    return {};
}

// The uses of a plainly held controller after a co_await in `text` with no
// check of a guard between the wait and the use: its own members are the
// plain ones `header` declares. Each wait is read to the end of the next one
// in the same body (the next awaited call included).
QList<Site> controllersAfterAwaits(const QString &path, const QString &text, const QString &header,
                                   const QSet<QString> &types, const QSet<QString> &throughMembers = {})
{
    const QString code = codeOnly(text);
    const QMap<qsizetype, QList<qsizetype>> waits = waitsByBody(code);
    QList<Site> sites;
    for (auto it = waits.cbegin(); it != waits.cend(); ++it) {
        const qsizetype body = it.key();
        const qsizetype bodyEnd = closingOf(code, body);
        if (bodyEnd < 0)
            continue;
        const QString bodyText = code.mid(body, bodyEnd - body);
        // The class's plain members, declared in its header or in this file.
        QSet<QString> held = plainMembers(header, classOfBody(code, body), types);
        held.unite(plainMembers(text, classOfBody(code, body), types));
        held.unite(plainControllerNames(parametersOf(code, body), types));
        auto locals = plainControllerDeclarations(code.mid(body, it.value().last() - body), types);
        QSet<QString> fields = observableFields(parametersOf(code, body) + code.mid(body, it.value().last() - body));
        fields.unite(observableFields(header));
        fields.unite(observableFields(text));
        QSet<QString> known = held;
        for (const auto &[name, at] : locals)
            known.insert(name);
        locals += autoCopies(code.mid(body, it.value().last() - body), known);
        bool reported = false;
        for (qsizetype w = 0; w < it.value().size() && !reported; ++w) {
            // A local counts from its declaration on: one looked up after
            // the wait is a fresh lookup.
            QSet<QString> names = held;
            for (const auto &[name, at] : locals)
                if (body + at < it.value().at(w))
                    names.insert(name);
            const qsizetype from = statementEnd(code, it.value().at(w) + 8);
            const qsizetype to = w + 1 < it.value().size() ? statementEnd(code, it.value().at(w + 1) + 8) : bodyEnd;
            const QString region = runsAfter(code, from, to);
            // A plain member reached through another object (self->m_ctrl):
            // the object's guard says nothing of the controller.
            for (const QString &member : throughMembers) {
                const QRegularExpression reach(
                    QStringLiteral("\\b\\w+\\s*->\\s*%1\\b(?!\\s*\\()").arg(QRegularExpression::escape(member)));
                const QRegularExpressionMatch hit = reach.match(region);
                if (!hit.hasMatch())
                    continue;
                const QRegularExpression guarded(QStringLiteral("\\bQPointer<[\\w:]+>\\s+(\\w+)\\s*[({=]\\s*&?\\s*\\w+\\s*->\\s*%1\\b")
                                                     .arg(QRegularExpression::escape(member)));
                const QRegularExpressionMatch guard = guarded.match(bodyText);
                if (guard.hasMatch()) {
                    const QRegularExpression checked(
                        QStringLiteral("(!\\s*%1\\b|\\b%1\\s*&&|&&\\s*%1\\b(?!\\s*->)|\\(\\s*%1\\s*\\))").arg(guard.captured(1)));
                    const QRegularExpressionMatch check = checked.match(region);
                    if (check.hasMatch() && check.capturedStart() < hit.capturedStart())
                        continue;
                }
                const int line = lineOf(text, from + hit.capturedStart());
                sites.append({path, line, text.section(u'\n', line - 1, line - 1)});
                reported = true;
                break;
            }
            if (reported)
                break;
            for (const QString &name : std::as_const(names)) {
                const QRegularExpression use(
                    QStringLiteral("(?<![\\w.>:])%1\\b(?!\\s*\\()").arg(QRegularExpression::escape(name)));
                const QRegularExpressionMatch hit = use.match(region);
                if (!hit.hasMatch())
                    continue;
                QStringList guards{guardOf(bodyText, name)};
                guards.removeAll(QString());
                // A controller's field is kept safe by a guard on its owner: a
                // QPointer to a controller (or to the QObject given as owner).
                if (fields.contains(name))
                    guards += ownerGuards(parametersOf(code, body) + bodyText, types);
                bool checkedFirst = false;
                for (const QString &guard : std::as_const(guards)) {
                    const QRegularExpression checked(
                        QStringLiteral("(!\\s*%1\\b|\\b%1\\s*&&|&&\\s*%1\\b(?!\\s*->)|\\(\\s*%1\\s*\\))").arg(guard));
                    const QRegularExpressionMatch check = checked.match(region);
                    if (check.hasMatch() && check.capturedStart() < hit.capturedStart())
                        checkedFirst = true;
                }
                if (checkedFirst)
                    continue;
                const int line = lineOf(text, from + hit.capturedStart());
                sites.append({path, line, text.section(u'\n', line - 1, line - 1)});
                reported = true;
                break;
            }
        }
    }
    return sites;
}

const QSet<QString> kFixtureTypes{QStringLiteral("ChatWorkflowController"), QStringLiteral("FindLeadsController"),
                                  QStringLiteral("MeetingController"), QStringLiteral("TeamsController")};

} // namespace

TEST(RouteControllerRuleTest, FindsAControllerReachedPlainlyAfterAWait)
{
    struct Case {
        const char *code;
        const char *header;
    };
    const QList<Case> breaking = {
        // A page's member, after a confirmation.
        {"QCoro::Task<void> ChatPage::remove()\n{\n    const bool yes = co_await confirm(this);\n"
         "    if (yes)\n        co_await m_ctrl.deleteChat(m_id);\n}\n",
         "class ChatPage : public QWidget {\n    ChatWorkflowController &m_ctrl;\n};\n"},
        // A coroutine's pointer parameter, behind a widget guard only.
        {"QCoro::Task<void> pickSizes(QPointer<Tab> tab, FindLeadsController *controller)\n{\n"
         "    const auto picked = co_await sheet(tab);\n    if (tab && picked)\n        controller->setSizes(*picked);\n}\n",
         ""},
        // A lambda's reference parameter and a local found in the locator.
        {"auto run = [](QPointer<W> w, MeetingController &ctrl) -> QCoro::Task<void> {\n"
         "    co_await pick(w);\n    ctrl.selectedDate.set({});\n};\n",
         ""},
        // Past an if whose branch waited, with no return.
        {"QCoro::Task<void> Page::open(bool more)\n{\n    if (more) {\n        co_await sheet(this);\n    }\n"
         "    m_ctrl.reset();\n}\n",
         "class Page { TeamsController &m_ctrl; };"},
        // Checked after the first wait, not after the second.
        {"QCoro::Task<void> Page::save()\n{\n    const QPointer<TeamsController> ctrl(&m_ctrl);\n"
         "    co_await confirm(this);\n    if (!ctrl)\n        co_return;\n    co_await m_ctrl.save();\n"
         "    m_ctrl.clear();\n}\n",
         "class Page { TeamsController &m_ctrl; };"},
        {"QCoro::Task<void> go()\n{\n    auto &teams = TeamsController::findOrPut();\n    co_await teams.load();\n"
         "    teams.clear();\n}\n",
         ""},
        // A controller's field held by reference, as a parameter and as a member.
        {"QCoro::Task<void> pickMulti(QPointer<QWidget> w, platform::RxList<QString> &list)\n{\n"
         "    const QStringList picked = co_await sheet(w);\n    if (w)\n        list.assignAll(picked);\n}\n",
         ""},
        {"QCoro::Task<void> Hours::pick()\n{\n    const auto time = co_await sheet(this);\n    m_start->set(time);\n}\n",
         "class Hours : public QWidget {\n    platform::Rx<QTime> *m_start = nullptr;\n};\n"},
        // Reached through another object, behind that object's guard only.
        {"QCoro::Task<void> runSearch(QPointer<Tab> self)\n{\n    co_await delay(300);\n    if (!self)\n        co_return;\n"
         "    self->m_ctrl.search();\n}\n",
         ""},
        // A class declared in the source file itself.
        {"class LocalPage : public QWidget {\n    TeamsController &m_ctrl;\n    QCoro::Task<void> go();\n};\n"
         "QCoro::Task<void> LocalPage::go()\n{\n    co_await confirm(this);\n    m_ctrl.clear();\n}\n",
         ""},
        // An auto local taken from a plain reference.
        {"QCoro::Task<void> go(QPointer<W> w, TeamsController &teams)\n{\n    auto &held = teams;\n    co_await sheet(w);\n"
         "    if (w)\n        held.clear();\n}\n",
         ""},
    };
    for (const Case &c : breaking)
        EXPECT_EQ(controllersAfterAwaits(QStringLiteral("fixture.cpp"), QString::fromUtf8(c.code), QString::fromUtf8(c.header),
                                         kFixtureTypes, {QStringLiteral("m_ctrl")})
                      .size(),
                  1)
            << c.code;
}

TEST(RouteControllerRuleTest, LeavesGuardedControllersAndUsesBeforeTheWait)
{
    const QList<const char *> keeping = {
        // Through a guard, checked after the wait.
        "QCoro::Task<void> pickSizes(QPointer<Tab> tab, QPointer<FindLeadsController> controller)\n{\n"
        "    const auto picked = co_await sheet(tab);\n    if (tab && controller && picked)\n"
        "        controller->setSizes(*picked);\n}\n",
        // Used only up to the wait (the awaited call itself included).
        "QCoro::Task<void> Page::load()\n{\n    m_ctrl.reset();\n    co_await m_ctrl.fetch();\n}\n",
        // A guard of the member, checked after the wait before the member's use.
        "QCoro::Task<void> Page::pick()\n{\n    const QPointer<TeamsController> ctrl(&m_ctrl);\n"
        "    const auto picked = co_await sheet(this);\n    if (!ctrl || !picked)\n        co_return;\n"
        "    m_ctrl.selectedCountry.set(*picked);\n}\n",
        // The wait's own branch returns, or the use is in the other branch.
        "QCoro::Task<void> Page::open(int step)\n{\n    if (step == 1) {\n        co_await sheet(this);\n"
        "        co_return;\n    }\n    m_ctrl.reset();\n}\n",
        "QCoro::Task<void> Page::open(int step)\n{\n    if (step == 1) {\n        co_await sheet(this);\n"
        "    } else if (step == 2) {\n        m_ctrl.reset();\n    } else {\n        m_ctrl.clear();\n    }\n}\n",
        // A controller's field behind its own guard, or one on its owner, checked after the wait.
        "QCoro::Task<void> pickInto(QPointer<QWidget> w, platform::Rx<QString> *text)\n{\n"
        "    const platform::RxGuard kept = text->guard();\n    const auto picked = co_await sheet(w);\n"
        "    if (w && kept && picked)\n        text->set(*picked);\n}\n",
        "QCoro::Task<void> pickMulti(QPointer<QWidget> w, platform::RxList<QString> &list, const QObject *owner)\n{\n"
        "    const QPointer<const QObject> keeper(owner);\n    const QStringList picked = co_await sheet(w);\n"
        "    if (!keeper)\n        co_return;\n    list.assignAll(picked);\n}\n",
        "auto multi = [](QPointer<W> self, QPointer<TeamsController> ctrl, platform::RxList<QString> *target) -> QCoro::Task<void> {\n"
        "    const auto picked = co_await sheet(self);\n    if (self && ctrl && picked)\n        target->assignAll(*picked);\n};\n",
        // Not a coroutine: the controller is read at once.
        "void Page::apply(TeamsController &ctrl)\n{\n    ctrl.apply();\n}\n",
        // A later wait in another body does not count this one's uses.
        "void Page::build(TeamsController &ctrl)\n{\n    ctrl.apply();\n"
        "    connect(b, &B::clicked, this, [this]() -> QCoro::Task<void> { co_await go(); });\n    ctrl.done();\n}\n",
    };
    for (const char *code : keeping)
        EXPECT_TRUE(controllersAfterAwaits(QStringLiteral("fixture.cpp"), QString::fromUtf8(code),
                                           QStringLiteral("class Page { TeamsController &m_ctrl; };"), kFixtureTypes)
                        .isEmpty())
            << code;
}

TEST(RouteControllerRuleTest, NoControllerIsReachedPlainlyAfterAWaitInTheTree)
{
    QHash<QString, QString> headers;
    const QList<SourceFile> files = projectSources();
    const QSet<QString> types = controllerTypes(files);
    ASSERT_TRUE(types.contains(QStringLiteral("ChatWorkflowController")));
    ASSERT_FALSE(types.contains(QStringLiteral("RefreshController")));
    for (const SourceFile &file : files)
        if (file.path.endsWith(QStringLiteral(".h")))
            headers.insert(file.path.chopped(2), file.text);
    // The plain controller members of every class, reached through another object.
    QSet<QString> through;
    static const QRegularExpression member(QStringLiteral("\\b(\\w+)\\s*(?:&|\\*)\\s*(m_\\w+)\\s*(?:=\\s*nullptr\\s*)?;"));
    for (const SourceFile &file : files)
        for (auto it = member.globalMatch(codeOnly(file.text)); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (types.contains(m.captured(1)))
                through.insert(m.captured(2));
        }
    const NamedExceptions named = NamedExceptions::read(QStringLiteral("route_controllers.txt"));
    EXPECT_TRUE(named.problems().isEmpty()) << named.problems().join(u'\n').toStdString();
    QList<Site> sites;
    for (const SourceFile &file : files) {
        const QString stem = file.path.section(u'.', 0, -2);
        const QString blank = codeOnly(file.text);
        for (const Site &site : controllersAfterAwaits(file.path, file.text,
                                                       file.path.endsWith(QStringLiteral(".cpp")) ? headers.value(stem) : QString(),
                                                       types, through)) {
            qsizetype offset = 0;
            for (int line = 1; line < site.line; ++line)
                offset = file.text.indexOf(u'\n', offset) + 1;
            if (!named.covers(file.path, enclosingFunction(blank, offset)))
                sites.append(site);
        }
    }
    named.reportStale(QStringLiteral("route_controller_rule"));
    EXPECT_TRUE(sites.isEmpty()) << sites.size()
                                 << " sites. Hold the controller through PageController, RouteController or a QPointer "
                                    "and check it after the wait:\n"
                                 << qPrintable(describe(sites)) << "\nAs entries:\n"
                                 << NamedExceptions::pendingEntries(sites, files).toStdString();
}
