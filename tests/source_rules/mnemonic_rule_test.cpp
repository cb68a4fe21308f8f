// A menu entry, a button, a check box or a tab that shows a value from
// outside shows it through platform::mnemonicSafe (or a kit piece that does),
// so that "R&D" keeps its "&" and no letter of it turns into a shortcut.
// What the rule reads: the text of each addAction(, new QPushButton( /
// QCheckBox( / QRadioButton( and addTab( / insertTab( / setTabText( call; each
// part of it (the branches of a ?:, the pieces joined by +) must be a literal,
// tr(...), QString(), a number or mnemonicSafe(...).

#include "tests/source_rules/source_scan.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace source_rules;

namespace {

// Sites whose text is fixed (the application's own words, not a value from
// outside), with their reason.
struct Exception
{
    const char *path;
    const char *text;
    const char *reason;
};
const Exception kFixedTexts[] = {
    {"app/tasks/board/tasks_screen_desktop.cpp", "label", "the board's own group-by names"},
};

struct Span
{
    qsizetype from = 0;
    qsizetype to = 0;
};

// The top-level comma-separated parts of code[from, to).
QList<Span> topLevelParts(const QString &code, qsizetype from, qsizetype to)
{
    QList<Span> parts;
    int depth = 0;
    qsizetype start = from;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            parts.append({start, i});
            start = i + 1;
        }
    }
    parts.append({start, to});
    return parts;
}

QString trimmedOf(const QString &code, Span span)
{
    return code.mid(span.from, span.to - span.from).trimmed();
}

// The parts of `text` a person sees: the branches of a top-level ?: (its
// condition decides, it is not shown) and the pieces joined by a top-level +.
QStringList shownOperands(const QString &text)
{
    QStringList operands;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'))
            --depth;
        else if (depth != 0)
            continue;
        else if (c == QLatin1Char('?'))
            start = i + 1;
        else if (c == QLatin1Char('+')
                 || (c == QLatin1Char(':') && text.mid(i, 2) != QLatin1String("::") && (i == 0 || text[i - 1] != QLatin1Char(':')))) {
            operands << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    operands << text.mid(start).trimmed();
    operands.removeAll(QString());
    return operands;
}

bool textIsSafe(QString text)
{
    text = text.trimmed();
    while (text.startsWith(QLatin1Char('(')) && closingOf(text, 0) == text.size() - 1)
        text = text.mid(1, text.size() - 2).trimmed();
    const QStringList operands = shownOperands(text);
    if (operands.size() != 1 || operands.first() != text)
        return std::all_of(operands.begin(), operands.end(), textIsSafe);
    static const QRegularExpression literal(QStringLiteral(
        R"re(^(?:(?:u8|u|U|L)?"\s*"(?:_s|_L1)?|QStringLiteral\("\s*"\)|QLatin1String\("\s*"\)|QString\(\)|\d+)$)re"));
    static const QRegularExpression safeCall(
        QStringLiteral(R"(^(?:(?:QObject::)?tr|(?:platform::)?mnemonicSafe|QString::number)\()"));
    if (literal.match(text).hasMatch())
        return true;
    const auto call = safeCall.match(text);
    return call.hasMatch() && closingOf(text, call.capturedEnd() - 1) == text.size() - 1;
}

// Whether a lone name handed to a button's constructor is a text (declared a
// QString in this file) rather than the parent widget.
bool nameIsText(const QString &code, const QString &name)
{
    const QRegularExpression declared(QStringLiteral(R"(\bQString(?:View)?\s*&?\s*)") + QRegularExpression::escape(name)
                                      + QStringLiteral(R"(\b)"));
    return declared.match(code).hasMatch();
}

QList<Site> unsafeButtonTexts(const SourceFile &file)
{
    static const QRegularExpression call(QStringLiteral(
        R"((?:->|\.)\s*(addAction|addTab|insertTab|setTabText)\s*\(|\bnew\s+(?:QPushButton|QCheckBox|QRadioButton)\s*\()"));
    static const QRegularExpression icon(QStringLiteral(R"([Ii]con\b|[Ii]con\(|QIcon|[Pp]ixmap)"));
    static const QRegularExpression action(QStringLiteral(R"([Aa]ction\b|new\s+QAction)"));
    static const QRegularExpression loneName(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
    QList<Site> sites;
    const QString code = codeOnly(file.text);
    for (auto it = call.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        const qsizetype open = match.capturedEnd() - 1;
        const qsizetype close = closingOf(code, open);
        if (close < 0)
            continue;
        const QList<Span> parts = topLevelParts(code, open + 1, close);
        const QString first = trimmedOf(code, parts.first());
        const QString kind = match.captured(1);
        Span text = parts.first();
        if (first.isEmpty())
            continue;
        if (kind == QLatin1String("addTab") || kind == QLatin1String("insertTab") || kind == QLatin1String("setTabText")) {
            text = parts.last();
        } else if (icon.match(first).hasMatch() && !first.contains(QLatin1String("mnemonicSafe"))) {
            if (parts.size() < 2 || trimmedOf(code, parts.at(1)).startsWith(QLatin1String("QLineEdit::")))
                continue; // an icon in a line edit
            text = parts.at(1);
        } else if (std::any_of(parts.begin(), parts.end(), [&](Span part) {
                       return trimmedOf(code, part).startsWith(QLatin1String("QLineEdit::"));
                   })) {
            continue; // an action placed in a line edit
        } else if (kind.isEmpty() && parts.size() == 1 && first.endsWith(QLatin1String("parentWidget()"))) {
            continue; // new QPushButton(x->parentWidget())
        } else if (kind == QLatin1String("addAction") && action.match(first).hasMatch()) {
            continue; // an action made elsewhere
        } else if (kind.isEmpty() && parts.size() == 1 && loneName.match(first).hasMatch() && !nameIsText(code, first)) {
            continue; // new QPushButton(parent)
        }
        const QString shown = trimmedOf(code, text);
        if (textIsSafe(shown))
            continue;
        const QString original = trimmedOf(file.text, text);
        const bool fixed = std::any_of(std::begin(kFixedTexts), std::end(kFixedTexts), [&](const Exception &e) {
            return file.path == QLatin1String(e.path) && original == QLatin1String(e.text);
        });
        if (!fixed)
            sites.append({file.path, lineOf(code, match.capturedStart()), original});
    }
    return sites;
}

// The names this file (and its header) declares as buttons or menus.
QStringList buttonNames(const QString &code)
{
    static const QRegularExpression declared(QStringLiteral(
        R"(\b(?:QPushButton|QToolButton|QCheckBox|QRadioButton|QAbstractButton|QMenu|QAction)\s*\*\s*(?:const\s+)?(\w+)\s*[=;,){])"));
    static const QRegularExpression made(QStringLiteral(
        R"(\b(\w+)\s*=\s*new\s+(?:QPushButton|QToolButton|QCheckBox|QRadioButton|QMenu|QAction)\b)"));
    QStringList names;
    for (const QRegularExpression *shape : {&declared, &made})
        for (auto it = shape->globalMatch(code); it.hasNext();)
            names << it.next().captured(1);
    names.removeDuplicates();
    return names;
}

// Texts set later: setText on a button or an action, setTitle on a menu,
// new QAction(text, …) and addMenu(text).
QList<Site> unsafeLaterTexts(const SourceFile &file, const QString &header)
{
    const QString code = codeOnly(file.text);
    QStringList names = buttonNames(code + QLatin1Char('\n') + codeOnly(header));
    QList<Site> sites;
    const auto check = [&](qsizetype open, qsizetype at) {
        const qsizetype close = closingOf(code, open);
        if (close < 0)
            return;
        const QList<Span> parts = topLevelParts(code, open + 1, close);
        Span text = parts.first();
        const QString first = trimmedOf(code, text);
        static const QRegularExpression icon(QStringLiteral(R"([Ii]con\b|[Ii]con\(|QIcon|[Pp]ixmap)"));
        if (icon.match(first).hasMatch() && parts.size() > 1)
            text = parts.at(1);
        const QString shown = trimmedOf(code, text);
        if (shown.isEmpty() || textIsSafe(shown))
            return;
        static const QRegularExpression lone(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
        if (lone.match(shown).hasMatch() && !nameIsText(code, shown))
            return; // a parent or a menu made elsewhere
        sites.append({file.path, lineOf(code, at), trimmedOf(file.text, text)});
    };
    for (const QString &name : std::as_const(names)) {
        const QRegularExpression call(QStringLiteral(R"(\b)") + QRegularExpression::escape(name)
                                      + QStringLiteral(R"(\s*->\s*(?:setText|setTitle)\s*\()"));
        for (auto it = call.globalMatch(code); it.hasNext();) {
            const auto match = it.next();
            check(match.capturedEnd() - 1, match.capturedStart());
        }
    }
    static const QRegularExpression made(QStringLiteral(R"(\bnew\s+QAction\s*\(|(?:->|\.)\s*addMenu\s*\()"));
    for (auto it = made.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        check(match.capturedEnd() - 1, match.capturedStart());
    }
    return sites;
}

TEST(MnemonicRuleTest, TextsSetLaterKeepTheirAmpersand)
{
    const SourceFile fixture{
        QStringLiteral("app/x/later.cpp"),
        QStringLiteral("void f(const QString &name, QWidget *parent) {\n"
                       "    auto *drop = new QPushButton(parent);\n"
                       "    drop->setText(name);\n"
                       "    m_assignee->setText(platform::mnemonicSafe(name) + u\" x\"_s);\n"
                       "    m_box->setText(name);\n"
                       "    new QAction(name, parent);\n"
                       "    menu->addMenu(name);\n"
                       "    menu->addMenu(sub);\n"
                       "    label->setText(name);\n"
                       "}\n")};
    QList<int> lines;
    for (const Site &site : unsafeLaterTexts(fixture, QStringLiteral("QToolButton *m_box = nullptr;")))
        lines << site.line;
    EXPECT_EQ(lines, (QList<int>{3, 5, 6, 7}));

    QList<Site> sites;
    const QList<SourceFile> files = projectSources();
    for (const SourceFile &file : files) {
        QString header;
        if (file.path.endsWith(QLatin1String(".cpp"))) {
            const QString headerPath = file.path.chopped(4) + QStringLiteral(".h");
            for (const SourceFile &other : files)
                if (other.path == headerPath)
                    header = other.text;
        }
        sites += unsafeLaterTexts(file, header);
    }
    EXPECT_TRUE(sites.isEmpty()) << sites.size() << " sites\n" << describe(sites).toStdString();
}

TEST(MnemonicRuleTest, OutsideTextOnAMenuEntryButtonOrTabKeepsItsAmpersand)
{
    const SourceFile fixture{
        QStringLiteral("app/x/menu.cpp"),
        QStringLiteral("void f(QMenu *menu, const QString &name, QWidget *parent) {\n"
                       "    menu->addAction(u\"Fixed\"_s);\n"
                       "    menu->addAction(tr(\"Fixed\"), this, [] {});\n"
                       "    menu->addAction(platform::mnemonicSafe(name) + u\" \\u2714\"_s);\n"
                       "    menu->addAction(name);\n"
                       "    new QPushButton(parent);\n"
                       "    new QPushButton(name + u\"  x\"_s, parent);\n"
                       "    new QPushButton(icon(), name, parent);\n"
                       "    new QCheckBox(on ? u\"A\"_s : name);\n"
                       "    tabs->addTab(page, name);\n"
                       "    edit->addAction(QIcon(x), QLineEdit::LeadingPosition);\n"
                       "}\n")};
    QList<int> lines;
    for (const Site &site : unsafeButtonTexts(fixture))
        lines << site.line;
    EXPECT_EQ(lines, (QList<int>{5, 7, 8, 9, 10}));

    QList<Site> sites;
    for (const SourceFile &file : projectSources())
        sites += unsafeButtonTexts(file);
    EXPECT_TRUE(sites.isEmpty()) << describe(sites).toStdString();
}

} // namespace
