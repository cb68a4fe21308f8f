// A menu entry, a button, a check box or a tab that shows a value from
// outside shows it through platform::mnemonicSafe (or a kit piece that does),
// so that "R&D" keeps its "&" and no letter of it turns into a shortcut.
// What the rule reads: the text handed to addAction(, addMenu(, addTab( /
// insertTab( / setTabText(, new QPushButton( / QCheckBox( / QRadioButton( /
// QAction(, QDialogButtonBox::addButton(text, role), the base-class
// constructor of a button subclass, and setText / setTitle on a push button,
// tool button, check box, radio button, action or menu (or a subclass that
// leaves its drawing to the style). Each part of the text (the branches of a
// ?:, the pieces joined by +, the values of a "%1".arg(...)) must be a
// literal, tr(...), a number, a date or time formatted with a fixed format,
// mnemonicSafe(...), a local text made only of those, or a call of a function
// of the project whose every return is one of those.

#include "tests/source_rules/source_scan.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace source_rules;

namespace mnemonic_rule {
namespace {

// A half-open stretch [from, to) of offsets. The string it indexes is whichever one was handed to
// the function that made it: a file's code, or only the expression isFixed is looking at, so a
// span from one must not be applied to the other.
struct Span
{
    qsizetype from = 0;
    qsizetype to = 0;
};

// The top-level comma-separated parts of code[from, to).
QList<Span> topLevelParts(const QString &code, qsizetype from, qsizetype to)
{
    // The list has at least one part even when nothing stands between the brackets: for an empty
    // stretch it is one empty span. Callers rely on this when they take parts.first() without
    // asking. For "a, g(b, c)" the parts are "a" and " g(b, c)", since the second comma lies at
    // depth 1.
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
    // The last part has no comma after it, so it is added once the walk is over.
    parts.append({start, to});
    return parts;
}

// Blanked code and the original text have equal offsets, so one span can be read from the code to
// judge an expression and from the text to report it as written.
QString trimmedOf(const QString &code, Span span)
{
    return code.mid(span.from, span.to - span.from).trimmed();
}

// The parts of `text` a person sees: the branches of a top-level ?: (its
// condition decides, it is not shown) and the pieces joined by a top-level +.
QStringList shownOperands(const QString &text)
{
    // Traced for `on ? u" "_s : name`: the "?" moves start past the condition, the ":" adds `u"
    // "_s`, and the end of the text adds `name`. The condition `on` is never added. A text wholly
    // inside brackets comes back as one operand, which isFixed then has to unwrap.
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
    // The last branch or piece has no separator after it.
    operands << text.mid(start).trimmed();
    // Empty pieces go, so an empty text gives an empty list; isFixed takes that as fixed, since
    // nothing is shown.
    operands.removeAll(QString());
    return operands;
}

// The offset of the bracket opening the one closed at `close`, or -1.
qsizetype openingOf(const QString &code, qsizetype close)
{
    // The walk starts on the closing bracket itself, which brings the depth to 1; the opening
    // bracket that brings it back to 0 is the partner. In the second test the depth is lowered
    // only for an opening bracket, because && stops before it for other characters. The three
    // kinds of bracket share one count.
    int depth = 0;
    for (qsizetype i = close; i >= 0; --i) {
        const QChar c = code[i];
        if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'))
            ++depth;
        else if ((c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) && --depth == 0)
            return i;
    }
    return -1;
}

// The expression of a statement starting at `from`: up to its top-level ";".
QString statementAt(const QString &code, qsizetype from)
{
    // Gives an empty string both for a bare `return;` and when the code ends before the statement
    // does, so an empty answer means there is no expression to read.
    int depth = 0;
    for (qsizetype i = from; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            // A closing bracket that was opened before `from` ends the expression too, as in `if
            // (ok = ready())`, where reading from behind the "=" must stop at the last ")" and not
            // run on into the next statement.
            if (--depth < 0)
                return code.mid(from, i - from).trimmed();
        } else if (c == QLatin1Char(';') && depth == 0)
            return code.mid(from, i - from).trimmed();
    }
    return {};
}

// The same characters as \w in the patterns below, as far as the names in the code go, so a name
// found by hand and one found by a pattern are cut alike.
bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Gives "mnemonicSafe" for "platform::mnemonicSafe" and an empty string for "menu->", whose last
// character belongs to no name. Callers use the empty answer to tell that no name stands there.
QString lastIdentifier(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    // The end stays where the trailing blanks begin, while start walks back over the name.
    qsizetype start = end;
    while (start > 0 && isIdentifierChar(text[start - 1]))
        --start;
    return text.mid(start, end - start);
}

// The kit's button for a text it paints itself: it keeps the text as given
// (setLabel) and hands none to QAbstractButton::setText.
constexpr const char *kKitTextButton = "PaintedTextButton";
// Compared whole with a file's path in sitesIn. If the widget moves, this has to move with it, or
// the label the widget passes on is checked like any page's text.
constexpr const char *kKitTextButtonFile = "app/ui_kit/widgets/painted_text_button.cpp";

// The Qt classes the search for subclasses starts from. They are named here because their own
// declarations are not read from the project; a class of the project is reached only through a
// chain of public bases that ends in one of these.
const QStringList kStyledButtons = {u"QPushButton"_qs, u"QToolButton"_qs, u"QCheckBox"_qs, u"QRadioButton"_qs,
                                    u"QCommandLinkButton"_qs, u"QAbstractButton"_qs};

// The project's sources read together: which classes are buttons the style
// draws (so "&" marks a shortcut), which functions make one, and what each
// function of the project returns.
class TextReader
{
public:
    // Everything the checks look up is gathered here, in one go, so sites() can be called on the
    // finished reader. The files come first because the header links and both searches walk
    // m_files.
    explicit TextReader(const QList<SourceFile> &sources)
    {
        // The header starts as -1, meaning none, and is filled in below once every file has its
        // index.
        for (const SourceFile &source : sources)
            m_files.append({source.path, source.text, codeOnly(source.text), -1});
        for (qsizetype i = 0; i < m_files.size(); ++i) {
            if (!m_files[i].path.endsWith(QLatin1String(".cpp")))
                continue;
            // Pairs a .cpp with the header of the same name in the same folder: "app/x/menu.cpp"
            // loses its last 4 characters and becomes "app/x/menu.h". A member such as m_box,
            // declared only in the header, gets its type through this link.
            const QString header = m_files[i].path.chopped(4) + QStringLiteral(".h");
            for (qsizetype j = 0; j < m_files.size(); ++j)
                if (m_files[j].path == header)
                    m_files[i].header = int(j);
        }
        // Classes and the functions that make them are settled before any call is judged, since a
        // call in one file may use a button class declared in another.
        findButtonTypes();
        findReturns();
    }

    // The sites come file by file, but within a file in the order of the passes sitesIn makes, not
    // by line. That is why the tests sort the lines before they compare them.
    QList<Site> sites() const
    {
        QList<Site> found;
        for (int i = 0; i < m_files.size(); ++i)
            found += sitesIn(i);
        return found;
    }

private:
    // One source in two forms of the same length: `text` as written and `code` with comments and
    // the insides of literals blanked. Every search runs on `code`, so a bracket or a word inside
    // a string cannot mislead it; `text` is read for the report and for the "&" of a literal.
    struct File
    {
        QString path;
        QString text;
        QString code;
        // An index into m_files, or -1. It is set for .cpp files alone.
        int header;
    };
    struct Return
    {
        // An index into m_files. The names in a returned expression must be looked up in the file
        // that holds the function, not in the one that calls it.
        int file;
        // The offset just behind the `return` keyword. Only declarations before this point count
        // when a name in the expression is looked up.
        qsizetype at;
        QString text;
        // Empty for a free function and for one defined inside its class body, where no "Name::"
        // stands before it.
        QString scope; // the class or namespace named in the definition
    };
    QList<File> m_files;
    // Classes whose text the style draws. Starts with the Qt classes and grows by the project's
    // subclasses; it shares no name with m_painted, and each text is checked by the rule of the
    // set its class is in.
    QSet<QString> m_buttons = {kStyledButtons.begin(), kStyledButtons.end()};
    // The project's own classes out of m_buttons, kept apart because only their methods can hold a
    // bare setText( that is worth reading.
    QSet<QString> m_subclasses;
    // Names of functions declared to return a pointer to one of m_buttons. A type is written
    // "maker:iconButton" when all that is known of a button is the function that gave it.
    QSet<QString> m_makers;
    // Buttons that paint their own text, where QAbstractButton::setText
    // would still take a lone "&" for a shortcut (and mnemonicSafe's "&&"
    // would be drawn as it stands): their bodies, and what makes one.
    struct Body
    {
        // An index into m_files, so sitesIn can pick the bodies that lie in the file it is
        // reading.
        int file;
        qsizetype open;
        // Comes from closingOf and may be negative when no partner was found, so it is compared
        // with `open` before use.
        qsizetype close;
    };
    // Class names without their namespace, as in m_buttons: two classes of one name are treated as
    // one.
    QSet<QString> m_painted;
    QList<Body> m_paintedBodies;
    QSet<QString> m_paintedMakers;
    // Whether mnemonicSafe counts as fixed: not for a painted button.
    mutable bool m_mnemonicSafeFixed = true;
    // Every returned expression in the project by the bare name of its function. Overloads and
    // same-named functions of different classes share one list; everyReturn narrows it to the ones
    // a call most likely means.
    QHash<QString, QList<Return>> m_returns;

    void findButtonTypes()
    {
        // Captures the class name and its first public base, and ends on the "{" of the body. The
        // stretch before the brace allows further bases but no ";", so a forward declaration does
        // not match.
        static const QRegularExpression subclass(QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+)[^;{]*\{)"));
        // Passes are repeated until one adds nothing, because a subclass may be read before its
        // base: if C derives from B in an earlier file than B derives from QPushButton, the first
        // pass finds B and the second finds C. A class already known is skipped, so each further
        // pass needs a new name and the loop ends.
        for (bool grew = true; grew;) {
            grew = false;
            for (const File &file : std::as_const(m_files))
                for (auto it = subclass.globalMatch(file.code); it.hasNext();) {
                    const auto match = it.next();
                    const QString name = match.captured(1);
                    if (m_buttons.contains(name) || !m_buttons.contains(match.captured(2)) || name == QLatin1String(kKitTextButton))
                        continue; // the kit's text button paints (its subclasses do)
                    // The match ends just behind the "{", so one step back is the brace that
                    // closingOf needs.
                    const qsizetype open = match.capturedEnd() - 1;
                    const QString body = file.code.mid(open, closingOf(file.code, open) - open);
                    if (body.contains(QLatin1String("paintEvent")))
                        continue; // draws its own text, where "&" is only a character
                    m_buttons.insert(name);
                    m_subclasses.insert(name);
                    grew = true;
                }
        }
        const QString types = m_buttons.values().join(QLatin1Char('|'));
        // Matches `QToolButton *iconButton(` and `QToolButton *Bar::iconButton(` alike and keeps
        // only the last name. It is built after the loop so that functions returning a project
        // subclass are found as well.
        const QRegularExpression maker(QStringLiteral(R"(\b(?:%1)\s*\*\s*(?:\w+::)*(\w+)\s*\()").arg(types));
        for (const File &file : std::as_const(m_files))
            for (auto it = maker.globalMatch(file.code); it.hasNext();)
                m_makers.insert(it.next().captured(1));
        // Must come after m_buttons is complete: what is in that set is left out of the painted
        // classes, and a painted class is partly known by its base being in it.
        findPaintedButtons();
    }

    // The button classes that paint their own text (a paintEvent of their
    // own, or a base that does; the kit's text button is one), and the
    // functions that make one.
    void findPaintedButtons()
    {
        // Same shape as in findButtonTypes: name, first public base, and a match that ends on the
        // opening brace.
        static const QRegularExpression subclass(QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+)[^;{]*\{)"));
        m_painted.insert(QString::fromLatin1(kKitTextButton));
        for (bool grew = true; grew;) {
            grew = false;
            for (const File &file : std::as_const(m_files))
                for (auto it = subclass.globalMatch(file.code); it.hasNext();) {
                    const auto match = it.next();
                    const QString name = match.captured(1);
                    const QString base = match.captured(2);
                    // Skipping the names already in either set keeps the two apart and lets the
                    // outer loop come to rest.
                    if (m_painted.contains(name) || m_buttons.contains(name))
                        continue;
                    const qsizetype open = match.capturedEnd() - 1;
                    const bool paints = file.code.mid(open, closingOf(file.code, open) - open).contains(QLatin1String("paintEvent"));
                    // Two ways in: any class whose base is painted, with or without a paintEvent
                    // of its own, or a class that derives from a styled button and has one. So
                    // Row, a QAbstractButton with a paintEvent, is painted, and so is a plain
                    // subclass of Row.
                    if (m_painted.contains(base) || (m_buttons.contains(base) && paints)) {
                        m_painted.insert(name);
                        grew = true;
                    }
                }
        }
        // A second walk, once the set is final, because a class may have been recognised only in a
        // late pass. It notes the bodies so that an inline setText( in them can be read.
        for (int f = 0; f < m_files.size(); ++f) {
            const QString &code = m_files[f].code;
            for (auto it = subclass.globalMatch(code); it.hasNext();) {
                const auto match = it.next();
                // The kit's own class is left out: it is the piece that handles the text for the
                // others.
                if (m_painted.contains(match.captured(1)) && match.captured(1) != QLatin1String(kKitTextButton)) {
                    const qsizetype open = match.capturedEnd() - 1;
                    m_paintedBodies.append({f, open, closingOf(code, open)});
                }
            }
        }
        const QRegularExpression maker(
            QStringLiteral(R"(\b(?:%1)\s*\*\s*(?:\w+::)*(\w+)\s*\()").arg(m_painted.values().join(QLatin1Char('|'))));
        for (const File &file : std::as_const(m_files))
            for (auto it = maker.globalMatch(file.code); it.hasNext();)
                m_paintedMakers.insert(it.next().captured(1));
    }

    // Takes either a class name or the "maker:" form. The prefix is 6 characters long, so
    // "maker:makeRow" is looked up as "makeRow".
    bool isPaintedType(const QString &type) const
    {
        return m_painted.contains(type) || (type.startsWith(QLatin1String("maker:")) && m_paintedMakers.contains(type.mid(6)));
    }

    // Finds function definitions by their shape, a name, a bracketed list and then a "{", and
    // files each returned expression under that name. Calls have the first two parts as well; what
    // follows the closing bracket decides.
    void findReturns()
    {
        static const QRegularExpression call(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*\()"));
        // What may stand between the parameters and the body: qualifiers and a trailing return
        // type. The \G ties it to the place where the match is asked for; without it any later
        // brace in the file would turn a plain call into a definition.
        static const QRegularExpression tail(QStringLiteral(R"(\G\s*(?:(?:const|noexcept|override|final)\b\s*)*(?:->\s*[\w:<>\s*&,]+?)?\s*\{)"));
        static const QRegularExpression returned(QStringLiteral(R"(\b(?:co_)?return\b)"));
        // Finds the opening brace of a lambda: the "]" of its capture, then an optional parameter
        // list, `mutable` and a return type. The parameter list may hold one further level of
        // brackets.
        static const QRegularExpression lambda(QStringLiteral(R"(\]\s*(?:\([^()]*(?:\([^()]*\)[^()]*)*\))?\s*(?:mutable\s*)?(?:->\s*[\w:<>]+\s*)?\{)"));
        // Words that are also followed by "(...)" and often by "{". Without this list, `if (x) {`
        // would be taken for a function called "if".
        static const QSet<QString> keywords = {u"if"_qs, u"for"_qs, u"while"_qs, u"switch"_qs, u"catch"_qs, u"return"_qs,
                                               u"sizeof"_qs, u"decltype"_qs, u"co_return"_qs, u"co_await"_qs};
        for (int f = 0; f < m_files.size(); ++f) {
            const QString &code = m_files[f].code;
            // Gathered for the whole file first, since a function's returns can be sorted out only
            // when the lambdas inside it are known.
            QList<Span> lambdas;
            for (auto it = lambda.globalMatch(code); it.hasNext();) {
                const qsizetype open = it.next().capturedEnd() - 1;
                lambdas.append({open, closingOf(code, open)});
            }
            for (auto it = call.globalMatch(code); it.hasNext();) {
                const auto match = it.next();
                if (keywords.contains(match.captured(1)))
                    continue;
                // The match ends on the "(", so its partner ends the parameter or argument list. A
                // bracket without a partner is passed over.
                const qsizetype close = closingOf(code, match.capturedEnd() - 1);
                if (close < 0)
                    continue;
                // Asked for directly behind the ")"; both the \G and the match option hold it
                // there.
                const auto body = tail.match(code, close + 1, QRegularExpression::NormalMatch,
                                             QRegularExpression::AnchorAtOffsetMatchOption);
                if (!body.hasMatch())
                    continue;
                const qsizetype open = body.capturedEnd() - 1;
                const qsizetype end = closingOf(code, open);
                // The search runs on a copy that begins at the brace, so its offsets are counted
                // from there; adding `open` turns them back into offsets of the file.
                for (auto r = returned.globalMatch(code.mid(open, end - open)); r.hasNext();) {
                    const qsizetype at = open + r.next().capturedEnd();
                    // Only a lambda that starts inside this body takes a return away from it. One
                    // that encloses the whole function does not, which is what `l.from > open` is
                    // for.
                    if (std::any_of(lambdas.begin(), lambdas.end(),
                                    [&](Span l) { return l.from > open && l.from < at && at < l.to; }))
                        continue; // a lambda's own answer
                    const QString text = statementAt(code, at);
                    const QString before = code.left(match.capturedStart()).trimmed();
                    // For `QString Deal::label(` the text before the name ends in "::", and with
                    // that cut off the last name is "Deal".
                    const QString scope = before.endsWith(QLatin1String("::")) ? lastIdentifier(before.chopped(2)) : QString();
                    // A bare `return;` is not stored, so a function that returns no value has no
                    // entry and a call of it does not count as fixed.
                    if (!text.isEmpty())
                        m_returns[match.captured(1)].append({f, at, text, scope});
                }
            }
        }
    }

    // Whether `text` (at `at` in file `f`) is a fixed text of the program.
    bool isFixed(int f, qsizetype at, QString text, int depth = 0) const
    {
        // A text assigned from itself, or a function that calls itself, would lead back here
        // without end. Past six nested steps the answer is no, so a text that cannot be settled is
        // reported and not let through.
        if (depth > 6)
            return false;
        text = text.trimmed();
        // Outer brackets go only when the first one closes at the very end: `(a + b)` is
        // unwrapped, `(a) + (b)` is not, as its first bracket closes after "a".
        while (text.startsWith(QLatin1Char('(')) && closingOf(text, 0) == text.size() - 1)
            text = text.mid(1, text.size() - 2).trimmed();
        // A text of several parts is fixed when each part is. The comparison with `text` also
        // catches the case where one operand is left but something was cut off around it; when the
        // operand is the text itself the function must go on, or it would call itself with the
        // same input.
        const QStringList operands = shownOperands(text);
        if (operands.size() != 1 || operands.first() != text)
            return std::all_of(operands.begin(), operands.end(),
                               [&](const QString &operand) { return isFixed(f, at, operand, depth + 1); });
        // Literals are matched as two quotes with only blanks between them, because the code has
        // their contents blanked. Numbers, an empty QString() and {} count as well, since none of
        // them can show a "&".
        static const QRegularExpression literal(QStringLiteral(
            R"re(^(?:(?:u8|u|U|L)?"\s*"(?:_s|_L1|_qs)?|(?:u|U|L)?'\s*'|QStringLiteral\("\s*"\)|QLatin1String\("\s*"\)|QLatin1Char\('\s*'\)|QChar\([\w']*\)|QString\(\)|\{\}|\d+)$)re"));
        static const QRegularExpression safeCall(QStringLiteral(
            R"(^(?:(?:QObject::)?tr|(?:platform::)?mnemonicSafe|QString::number|QLocale\(\)\.toString)\()"));
        // For a painted button the doubled "&&" would be drawn, so a text that mentions
        // mnemonicSafe anywhere is turned down before the patterns below could accept it.
        if (!m_mnemonicSafeFixed && text.contains(QLatin1String("mnemonicSafe")))
            return false;
        static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
        if (literal.match(text).hasMatch())
            return true;
        const auto safe = safeCall.match(text);
        // The call must span the whole text. `tr(" ").arg(name)` also starts with tr(, but that
        // bracket closes early, so it goes on to the `arg` case, where `name` is looked at.
        if (safe.hasMatch() && closingOf(text, safe.capturedEnd() - 1) == text.size() - 1)
            return true;
        if (name.match(text).hasMatch())
            return nameIsFixed(f, at, text, depth);
        if (text == QLatin1String("text()"))
            return true; // the text the button already shows
        if (!text.endsWith(QLatin1Char(')')))
            return false;
        // The last bracket belongs to the outermost call of a chain, so the chain is taken apart
        // from its right end.
        const qsizetype open = openingOf(text, text.size() - 1);
        if (open <= 0)
            return false;
        const QString callee = text.left(open).trimmed();
        const QList<Span> args = topLevelParts(text, open + 1, text.size() - 1);
        const QString function = lastIdentifier(callee);
        // Traced for `u" "_s.arg(name)`: callee is `u" "_s.arg`, function is "arg", receiver is
        // `u" "_s.` and object is `u" "_s`. A free function has an empty receiver, and
        // `Deal::label(x)` has "Deal::".
        const QString receiver = callee.chopped(function.size()).trimmed();
        const bool member = receiver.endsWith(QLatin1Char('.')) || receiver.endsWith(QLatin1String("->"));
        const QString object = receiver.chopped(receiver.endsWith(QLatin1Char('.')) ? 1 : 2);
        // Both the pattern and every value put into it are shown, so one value from outside is
        // enough to make the whole text not fixed.
        if (member && function == QLatin1String("arg"))
            return isFixed(f, at, object, depth + 1) && std::all_of(args.begin(), args.end(), [&](Span arg) {
                       return isFixed(f, at, trimmedOf(text, arg), depth + 1);
                   });
        // The format is the last argument in both forms, `date.toString(format)` and
        // `locale.toString(date, format)`. It has to be a literal, because a format may carry
        // plain characters of its own.
        if (member && function == QLatin1String("toString") && (args.size() == 1 || args.size() == 2)
            && literal.match(trimmedOf(text, args.last())).hasMatch())
            return true; // a date or a time in a fixed format
        QString scope;
        // Only a "::" names the class. For a call through "." or "->" the scope stays empty, and
        // everyReturn falls back on the files.
        if (receiver.endsWith(QLatin1String("::")))
            scope = lastIdentifier(receiver.chopped(2));
        return callIsFixed(f, function, scope, depth);
    }

    // Whether every return of the function called (the one of the named
    // class or namespace, else the one of this file and its header when it
    // has one, else any of that name) is fixed.
    bool callIsFixed(int f, const QString &function, const QString &scope, int depth) const
    {
        // Each return is judged in its own file and at its own place, since its names mean
        // something there and not at the call.
        return everyReturn(f, function, scope, [&](const Return &r) { return isFixed(r.file, r.at, r.text, depth + 1); });
    }

    // Whether every leaf of a braced list is a fixed text or a constant (a
    // kName or an enumerator).
    bool leavesFixed(int f, qsizetype at, const QString &list, int depth) const
    {
        static const QRegularExpression constant(QStringLiteral(R"(^(?:k[A-Z]\w*|[\w:]+::\w+|true|false)$)"));
        // The brace must close at the end of the text, so that `{...}.value(0)` and the like are
        // not read as a list.
        if (!list.startsWith(QLatin1Char('{')) || closingOf(list, 0) != list.size() - 1)
            return false;
        const QList<Span> parts = topLevelParts(list, 1, list.size() - 1);
        return std::all_of(parts.begin(), parts.end(), [&](Span part) {
            const QString leaf = trimmedOf(list, part);
            // An empty leaf is what a trailing comma leaves behind. `{{Kind::A, u" "_s}, }`
            // passes: the inner list holds an enumerator and a literal, and the leaf after the
            // last comma is empty. Nested lists keep the same depth, since each one is shorter
            // than the list around it.
            return leaf.isEmpty() || (leaf.startsWith(QLatin1Char('{')) ? leavesFixed(f, at, leaf, depth)
                                                                       : constant.match(leaf).hasMatch() || isFixed(f, at, leaf, depth + 1));
        });
    }

    // Whether each element a range-for walks (a local braced list, or what
    // a function returns as one) is fixed.
    bool rangeIsFixed(int f, qsizetype at, const QString &range, int depth) const
    {
        const QString &code = m_files[f].code;
        static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
        // A plain name is looked up only as a braced list in the same file.
        if (name.match(range).hasMatch()) {
            const QRegularExpression declared(QStringLiteral(R"(\b%1\s*=?\s*\{)").arg(range));
            qsizetype open = -1;
            // The last declaration before the loop wins, as the nearest one is the one most likely
            // in scope.
            for (auto it = declared.globalMatch(code.left(at)); it.hasNext();)
                open = it.next().capturedEnd() - 1;
            // The list is cut with both of its braces, as leavesFixed asks for. Names inside it
            // are looked up from the list's own place, not from the loop's.
            return open > 0 && leavesFixed(f, open, code.mid(open, closingOf(code, open) - open + 1), depth);
        }
        // What is left is a call: the name in front of its first bracket is split into function
        // and scope as in isFixed.
        const qsizetype paren = range.indexOf(QLatin1Char('('));
        if (paren <= 0 || !range.endsWith(QLatin1Char(')')))
            return false;
        const QString callee = range.left(paren).trimmed();
        const QString function = lastIdentifier(callee);
        const QString receiver = callee.chopped(function.size()).trimmed();
        const QString scope = receiver.endsWith(QLatin1String("::")) ? lastIdentifier(receiver.chopped(2)) : QString();
        // Here a returned expression has to be a braced list itself; a function that returns a
        // variable does not pass.
        return everyReturn(f, function, scope, [&](const Return &r) { return leavesFixed(r.file, r.at, r.text, depth + 1); });
    }

    template <typename Check>
    bool everyReturn(int f, const QString &function, const QString &scope, Check &&check) const
    {
        // Starts from all returns under this name and narrows them by preference, not by demand.
        QList<Return> returns = m_returns.value(function);
        const auto keep = [&](auto &&pred) {
            QList<Return> kept;
            std::copy_if(returns.begin(), returns.end(), std::back_inserter(kept), pred);
            // A filter that would leave nothing is dropped. A call of a function from another file
            // therefore still finds its returns, and must then have every function of that name
            // fixed.
            if (!kept.isEmpty())
                returns = kept;
        };
        if (!scope.isEmpty())
            keep([&](const Return &r) { return r.scope == scope; });
        else
            keep([&](const Return &r) {
                // For a call without a scope the closest functions come first: those of the same
                // file, of its header, or of the .cpp whose header this file is.
                return r.file == f || r.file == m_files[f].header || m_files[r.file].header == f;
            });
        // The test for an empty list matters, because all_of is true for no elements. Without it
        // every function unknown to the project, such as one of a library, would count as fixed.
        return !returns.isEmpty() && std::all_of(returns.begin(), returns.end(), check);
    }

    // A local text whose every value (from its declaration on to `at`) is
    // fixed, or a member of the class whose every value in the file is; a
    // parameter or a loop's element is a text from outside.
    bool nameIsFixed(int f, qsizetype at, const QString &name, int depth) const
    {
        const QString &code = m_files[f].code;
        const QString escaped = QRegularExpression::escape(name);
        // Captures the character behind the name, which tells what the declaration is: "=", "{" or
        // "(" begins a value, while ",", ")" or ":" marks a parameter or the element of a loop.
        const QRegularExpression declared(QStringLiteral(
            R"(\b(?:QString|QStringView|auto|QLatin1String)\s*(?:const\s*)?&?\s*%1\s*([=,):{(]))").arg(escaped));
        // Matches "=" and "+=" but not "==", and only for the bare name: `other.name =` and
        // `p->name =` are kept out by the look-behind. The "=" of the declaration itself matches
        // too, which is how a first value gets checked.
        const QRegularExpression assigned(QStringLiteral(R"((?<![\w.>:])%1\s*\+?=(?!=))").arg(escaped));
        qsizetype from = -1;
        qsizetype start = 0;
        bool parameter = false; // or a loop's element
        // Later matches overwrite earlier ones, so the declaration nearest before `at` is kept.
        // Its start bounds the assignments read below, which leaves out those of a variable of the
        // same name higher up in the file.
        for (auto it = declared.globalMatch(code.left(at)); it.hasNext();) {
            const auto match = it.next();
            from = match.capturedStart(1);
            start = match.capturedStart();
            const QChar next = code[from];
            parameter = next != QLatin1Char('=') && next != QLatin1Char('{') && next != QLatin1Char('(');
        }
        const QRegularExpression number(QStringLiteral(
            R"(\b(?:int|qsizetype|qint64|long|double|size_t|std::size_t)\s*(?:const\s*)?&?\s*%1\b)").arg(escaped));
        if (number.match(code.left(at)).hasMatch())
            return true; // a number shows no "&"
        // Covers both a plain element, `for (const QString &label : labels)`, and a name in a
        // structured binding, `for (const auto &[key, label] : rows)`. The match ends behind the
        // ":", where the range begins.
        const QRegularExpression element(QStringLiteral(
            R"(\bfor\s*\(\s*(?:const\s+)?(?:auto|QString)\s*&?\s*(?:\[[^\]]*\b%1\b[^\]]*\]|%1)\s*:)").arg(escaped));
        qsizetype loop = -1;
        for (auto it = element.globalMatch(code.left(at)); it.hasNext();)
            loop = it.next().capturedEnd();
        // Compares which came last, the loop or the declaration. For `const QString &label :` both
        // patterns match; `from` is the offset of the ":" and `loop` the one after it, so the loop
        // wins and its range is examined. A parameter declared further down has the larger offset
        // and wins instead.
        if (loop > from) {
            // The nearest "(" before the range is the one of the `for`, so its partner marks where
            // the range ends.
            const qsizetype close = closingOf(code, code.lastIndexOf(QLatin1Char('('), loop));
            return close > loop && rangeIsFixed(f, at, code.mid(loop, close - loop).trimmed(), depth + 1);
        }
        if (parameter)
            return false;
        // Only a name with no declaration in sight and the m_ prefix is taken for a member; other
        // unknown names count as text from outside.
        const bool member = from < 0 && name.startsWith(QLatin1String("m_"));
        if (from < 0 && !member)
            return false;
        bool any = false;
        // A member may be set by any method, so the whole file is read for it; a local text is
        // read only from its declaration up to the place where it is shown.
        const QString range = member ? code : code.left(at);
        for (auto it = assigned.globalMatch(range, member ? 0 : start); it.hasNext();) {
            const auto match = it.next();
            const QString value = statementAt(code, match.capturedEnd());
            // One value from outside settles it. The names in the value are looked up from the
            // assignment, not from the place where the text is shown.
            if (!isFixed(f, match.capturedEnd(), value, depth + 1))
                return false;
            any = true;
        }
        // A value given in brackets has no "=", so the loop above did not see it. `from` is the
        // offset of that bracket, and what stands inside is judged as one text.
        if (!member && (code[from] == QLatin1Char('{') || code[from] == QLatin1Char('('))) {
            const qsizetype close = closingOf(code, from);
            return close > 0 && isFixed(f, from, code.mid(from + 1, close - from - 1), depth + 1);
        }
        // Without a single assignment nothing is known of the value, and the name does not count
        // as fixed.
        return any;
    }

    // The type a name declared before `at` (or in the file's header) points
    // to: a class, "maker:<function>" for what a function made, or empty.
    QString typeOf(int f, qsizetype at, const QString &name) const
    {
        const QString escaped = QRegularExpression::escape(name);
        // The last part keeps out a function that returns a pointer: in `QToolButton *iconButton(`
        // the name is followed by a bracket.
        const QRegularExpression pointer(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*(?:<[^;(){}]*>)?\s*\*\s*(?:const\s+)?%1\b(?!\s*\())").arg(escaped));
        const QRegularExpression made(QStringLiteral(R"(\b(?:auto|QPointer<\w+>)\s*\*?\s*(?:const\s+)?%1\s*=\s*)").arg(escaped));
        // A guarded pointer, and a list or array of pointers (its element).
        const QRegularExpression guarded(QStringLiteral(R"(\b(?:QPointer|QList|QVector|std::vector)\s*<\s*(\w+)\s*\*?\s*>\s*(?:const\s*)?&?\s*%1\b(?!\s*\())").arg(escaped));
        const QRegularExpression array(QStringLiteral(R"(\b(?:std::array\s*<\s*(\w+)\s*\*\s*,[^>]*>\s*%1\b|(\w+)\s*\*\s*%1\s*\[))").arg(escaped));
        const QRegularExpression assignedNew(QStringLiteral(R"((?<![\w.>:])%1\s*=\s*new\s+(\w+))").arg(escaped));
        // All the patterns compete by position: whichever declaration starts last before the given
        // offset gives the type.
        const auto nearest = [&](const QString &code, qsizetype before) {
            QString type;
            qsizetype best = -1;
            for (auto it = pointer.globalMatch(code.left(before)); it.hasNext();) {
                const auto match = it.next();
                best = match.capturedStart();
                type = match.captured(1);
            }
            for (auto it = made.globalMatch(code.left(before)); it.hasNext();) {
                const auto match = it.next();
                // An equal offset must not be skipped. For `auto *b = new QToolButton` the pointer
                // pattern has already matched at the same place with the type "auto", and this
                // match has to replace it with "QToolButton".
                if (match.capturedStart() < best)
                    continue;
                best = match.capturedStart();
                type = madeBy(statementAt(code, match.capturedEnd()));
                // When the value says nothing about the type, the name between the angle brackets
                // of the QPointer is used.
                if (type.isEmpty() && match.captured().startsWith(QLatin1String("QPointer")))
                    type = match.captured().section(u'<', 1).section(u'>', 0, 0);
            }
            for (const QRegularExpression *kept : {&guarded, &array})
                for (auto it = kept->globalMatch(code.left(before)); it.hasNext();) {
                    const auto match = it.next();
                    if (match.capturedStart() < best)
                        continue;
                    best = match.capturedStart();
                    // The array pattern has two alternatives, each with its own group, so one of
                    // the two is empty.
                    type = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
                }
            return type;
        };
        const File &file = m_files[f];
        QString type = nearest(file.code, at);
        // Only when the file itself says nothing is the header read, and then as a whole, since a
        // member's declaration may stand anywhere in it.
        if (type.isEmpty() && file.header >= 0)
            type = nearest(m_files[file.header].code, m_files[file.header].code.size());
        // A pointer may be declared with a more general type than what it holds. If `m_box` is a
        // QWidget pointer and the file has `m_box = new QCheckBox`, the type becomes "QCheckBox".
        // The first such assignment in the file is taken.
        if (!m_buttons.contains(type)) {
            const auto refined = assignedNew.match(file.code);
            if (refined.hasMatch())
                type = refined.captured(1);
        }
        return type;
    }

    QString madeBy(const QString &value) const
    {
        // Reads the class from `new X` or from the angle brackets of a cast or findChild. One of
        // the two groups is empty, so joining them gives the one that matched.
        static const QRegularExpression made(QStringLiteral(R"(^new\s+(\w+)|^(?:[\w:]+\s*(?:\.|->)\s*)?(?:findChild|qobject_cast|static_cast|dynamic_cast)\s*<\s*(\w+))"));
        const auto match = made.match(value);
        if (match.hasMatch())
            return match.captured(1) + match.captured(2);
        if (value.contains(QLatin1String("addAction(")))
            return QStringLiteral("QAction");
        if (value.contains(QLatin1String("addMenu(")))
            return QStringLiteral("QMenu");
        const qsizetype open = value.indexOf(QLatin1Char('('));
        // For any other call only the name of the function is kept. Whether it makes a button is
        // decided later, by looking the name up among the makers.
        return open > 0 ? QStringLiteral("maker:") + lastIdentifier(value.left(open)) : QString();
    }

    bool isButtonType(const QString &type) const
    {
        // The counterpart of isPaintedType for buttons the style draws, with the same 6 characters
        // cut off.
        return m_buttons.contains(type) || (type.startsWith(QLatin1String("maker:")) && m_makers.contains(type.mid(6)));
    }

    // What the receiver of a call whose "->" or "." starts at `dot` is.
    QString receiverType(int f, qsizetype dot) const
    {
        const QString &code = m_files[f].code;
        // Blanks are skipped so that a chain broken over several lines is read like one written in
        // a row.
        qsizetype end = dot;
        while (end > 0 && code[end - 1].isSpace())
            --end;
        // The receiver is the result of a call, so its type comes from the cast's angle brackets
        // or from the function's name.
        if (end > 0 && code[end - 1] == QLatin1Char(')')) {
            const qsizetype open = openingOf(code, end - 1);
            if (open <= 0)
                return {};
            // A short stretch before the bracket is enough, as only the end of it is read: the
            // `<Tile *>` of a cast or the name of the function. The start is held at 0 near the
            // top of the file.
            QString callee = code.mid(std::max<qsizetype>(open - 80, 0), open - std::max<qsizetype>(open - 80, 0)).trimmed();
            static const QRegularExpression cast(QStringLiteral(R"(<\s*(\w+)\s*\*?\s*>$)"));
            const auto match = cast.match(callee);
            if (match.hasMatch())
                return match.captured(1);
            const QString function = lastIdentifier(callee);
            // `box->button(QDialogButtonBox::Ok)` gives a push button, and the enumerator in the
            // argument is what tells it from another function called button.
            if (function == QLatin1String("button") && code.mid(open, end - open).contains(QLatin1String("QDialogButtonBox::")))
                return QStringLiteral("QPushButton");
            return QStringLiteral("maker:") + function;
        }
        if (end > 0 && code[end - 1] == QLatin1Char(']')) {
            // An element: the type the array or list holds.
            const qsizetype open = openingOf(code, end - 1);
            if (open <= 0)
                return {};
            // For `m_tabs[1]` the name before the bracket is "m_tabs", and typeOf gives the class
            // its list or array holds.
            const QString name = lastIdentifier(code.left(open));
            return name.isEmpty() ? QString() : typeOf(f, open, name);
        }
        const QString name = lastIdentifier(code.left(end));
        return name.isEmpty() ? QString() : typeOf(f, end, name);
    }

    // Whether what starts at `open` (a "(") in parameter is a widget that
    // is the parent rather than a text.
    bool isParent(int f, qsizetype at, const QString &part) const
    {
        // Expressions that name a widget without any declaration to look up.
        if (part == QLatin1String("this") || part == QLatin1String("nullptr") || part.endsWith(QLatin1String("parentWidget()"))
            || part.endsWith(QLatin1String("widget()")))
            return true;
        static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
        if (!name.match(part).hasMatch())
            return false;
        // typeOf finds pointers and lists of them, so a name it knows is an object and not a text.
        // An unknown name is not taken for a parent; the text is then checked rather than passed
        // over.
        const QString type = typeOf(f, at, part);
        return !type.isEmpty() && type != QLatin1String("QString");
    }

    // Reads one file in three passes: the calls that hand over a text, the texts constructors give
    // to a button base, and the bare setText( calls inside button classes. Painted classes go
    // through checkPainted, the others through check.
    QList<Site> sitesIn(int f) const
    {
        const File &file = m_files[f];
        if (file.path == QLatin1String(kKitTextButtonFile))
            return {}; // the kit's text button hands the label on itself
        const QString &code = file.code;
        QList<Site> sites;
        // Judges the blanked code, but reports the stretch as it was written, so the literal can
        // be read in the message.
        const auto check = [&](qsizetype at, Span text) {
            const QString shown = trimmedOf(code, text);
            if (!shown.isEmpty() && !isFixed(f, at, shown))
                sites.append({file.path, lineOf(code, at), trimmedOf(file.text, text)});
        };
        // A painted button's text: fixed, and no "&" in it (mnemonicSafe's
        // "&&" would be painted as it stands).
        const auto checkPainted = [&](qsizetype at, Span text) {
            const QString shown = trimmedOf(code, text);
            if (shown.isEmpty())
                return;
            bool ampersand = false;
            // A "&" counts only where the code has a blank in its place, which means it stood
            // inside a literal or a comment. The "&" of an operator or a reference is still
            // present in the code and is ignored. `u"Q&A"_s` is reported through this although it
            // is a literal.
            for (qsizetype i = text.from; i < text.to; ++i)
                ampersand = ampersand || (code[i] == QLatin1Char(' ') && file.text[i] == QLatin1Char('&'));
            // The switch applies to this one question and must be set back at once, or the next
            // ordinary button would have its mnemonicSafe text reported. As it is a member, one
            // reader must not be used by two threads at the same time.
            m_mnemonicSafeFixed = false;
            const bool fixed = isFixed(f, at, shown);
            m_mnemonicSafeFixed = true;
            if (ampersand || !fixed)
                sites.append({file.path, lineOf(code, at),
                              trimmedOf(file.text, text) + QStringLiteral("  (a painted button: give it to the kit's text button's setLabel)")});
        };
        static const QRegularExpression icon(QStringLiteral(R"([Ii]con\b|[Ii]con\(|QIcon|[Pp]ixmap)"));
        // An icon in front moves the text to the second argument: `new QPushButton(icon(), name,
        // parent)` gives `name`. With an icon alone there is no text, hence the optional. A first
        // argument that mentions mnemonicSafe or "text" is taken as the text even if "icon"
        // appears in it.
        const auto textAfterIcon = [&](const QList<Span> &parts) -> std::optional<Span> {
            const QString first = trimmedOf(code, parts.first());
            if (icon.match(first).hasMatch() && !first.contains(QLatin1String("mnemonicSafe")) && !first.contains(QLatin1String("text")))
                return parts.size() > 1 ? std::optional<Span>(parts.at(1)) : std::nullopt;
            return parts.first();
        };

        // Texts a call hands over.
        static const QRegularExpression call(QStringLiteral(
            R"(((?:->|\.)\s*)(addAction|addMenu|addTab|insertTab|setTabText|addButton|setText|setTitle)\s*\(|\bnew\s+(QPushButton|QCheckBox|QRadioButton|QAction|QMenu|QGroupBox)\s*\(|\b(setButtonBusy)\s*\()"));
        // One loop serves all kinds of call. The groups tell them apart: 1 is the arrow or dot, 2
        // a method, 3 a class after `new`, 4 the free function.
        for (auto it = call.globalMatch(code); it.hasNext();) {
            const auto match = it.next();
            const qsizetype open = match.capturedEnd() - 1;
            const qsizetype close = closingOf(code, open);
            if (close < 0)
                continue;
            const QList<Span> parts = topLevelParts(code, open + 1, close);
            const QString kind = !match.captured(2).isEmpty() ? match.captured(2)
                : !match.captured(3).isEmpty()                ? match.captured(3)
                                                              : match.captured(4);
            // The start of the match gives both the line of the report and the point before which
            // names are looked up.
            const qsizetype at = match.capturedStart();
            const QString first = trimmedOf(code, parts.first());
            // A call without arguments hands over no text.
            if (first.isEmpty())
                continue;
            if (kind == QLatin1String("addTab") || kind == QLatin1String("insertTab") || kind == QLatin1String("setTabText")) {
                // In each of the three tab calls the label is the last argument, with or without
                // an icon before it.
                check(at, parts.last());
            } else if (kind == QLatin1String("setButtonBusy")) {
                // The kit's busy button: its label is the button's text again
                // (a declaration of the piece itself names its parameters).
                if (parts.size() >= 3 && !first.contains(QLatin1Char('*')))
                    check(at, parts.at(2));
            } else if (kind == QLatin1String("setText") || kind == QLatin1String("setTitle")) {
                // The kit's busy button puts back the label each caller gave
                // it, and each call of it is read above.
                if (enclosingFunction(code, at) == QLatin1String("setButtonBusy"))
                    continue;
                // The arrow or dot marks where the receiver ends. A receiver that is none of the
                // types below is passed over: a QLabel's setText shows a "&" as it is, and a type
                // that could not be found is not guessed at.
                const QString type = receiverType(f, match.capturedStart(1));
                if (kind == QLatin1String("setText") && isPaintedType(type))
                    checkPainted(at, parts.first());
                else if (isButtonType(type) || type == QLatin1String("QAction") || type == QLatin1String("QMenu")
                    || (type == QLatin1String("QGroupBox") && kind == QLatin1String("setTitle")))
                    check(at, parts.first());
            } else if (kind == QLatin1String("addButton")) {
                // The role tells a dialog's button box from other classes with an addButton. With
                // one argument, or a second one that is no role, no text is checked.
                if (parts.size() == 2 && trimmedOf(code, parts.last()).contains(QLatin1String("Role")))
                    check(at, parts.first());
            } else if (std::any_of(parts.begin(), parts.end(), [&](Span part) {
                           return trimmedOf(code, part).startsWith(QLatin1String("QLineEdit::"));
                       })) {
                continue; // an icon or an action placed in a line edit
            } else if (parts.size() == 1 && isParent(f, at, first)) {
                // A single argument may be a parent, an action or a menu. With more arguments this
                // test is not made, as the first one or the one after the icon is then the text.
                continue; // new QPushButton(parent), addAction(action), addMenu(menu)
            } else if (const auto text = textAfterIcon(parts)) {
                // Nothing is checked when only an icon was given.
                check(at, *text);
            }
        }

        // The text a button subclass hands to its base, and the text it
        // sets on itself.
        const QString subclasses = m_buttons.values().join(QLatin1Char('|'));
        // Matches the end of a constructor's parameters, the ":" and a button base that comes
        // first in the list, as in `) : QPushButton(`.
        const QRegularExpression base(QStringLiteral(R"(\)\s*(?:noexcept\s*)?:\s*(?:%1)\s*\()").arg(subclasses));
        for (auto it = base.globalMatch(code); it.hasNext();) {
            const auto match = it.next();
            // The match begins on the ")" of the parameters. Its partner leads to the name before
            // it, so `Chip::Chip(...)` gives "Chip".
            const qsizetype parameters = openingOf(code, match.capturedStart());
            const QString constructed = parameters <= 0 ? QString() : lastIdentifier(code.left(parameters));
            const bool painted = m_painted.contains(constructed);
            // The class under construction has to be a known button too, which keeps out other
            // code of the same shape.
            if (!painted && !m_buttons.contains(constructed))
                continue;
            const qsizetype open = match.capturedEnd() - 1;
            const qsizetype close = closingOf(code, open);
            const QList<Span> parts = topLevelParts(code, open + 1, close);
            // `QPushButton(parent)` hands over no text and is left alone, while in
            // `QPushButton(text, parent)` the first argument is the text. The parent is looked up
            // from the base's bracket, so the constructor's own parameters lie before it and are
            // found.
            if (parts.size() > 1 || !isParent(f, open, trimmedOf(code, parts.first()))) {
                if (painted)
                    checkPainted(match.capturedStart(), parts.first());
                else
                    check(match.capturedStart(), parts.first());
            }
        }
        // A painted button's own setText, in its class body or in a
        // method defined outside it.
        static const QRegularExpression bareText(QStringLiteral(R"((?<![\w.>:])setText\s*\()"));
        const auto ownTexts = [&](qsizetype from, qsizetype to) {
            // The code is cut at the end but not at the start, so offsets stay those of the file
            // and the look-behind still sees the character before the first match.
            for (auto own = bareText.globalMatch(code.left(to), from); own.hasNext();) {
                const auto found = own.next();
                const qsizetype open = found.capturedEnd() - 1;
                const qsizetype close = closingOf(code, open);
                // Tells a call from a declaration by what stands before it: a type name, "*" or
                // "&" means a declaration, as in `void setText(`. `return setText(` also has a
                // word before it, and is let through as a call.
                const QString before = code.left(found.capturedStart()).trimmed();
                const bool declared = (!before.isEmpty() && (isIdentifierChar(before.back()) || before.endsWith(QLatin1Char('*'))
                                                             || before.endsWith(QLatin1Char('&'))))
                                      && lastIdentifier(before) != QLatin1String("return");
                // A "{" shortly after the closing bracket marks a definition, so that is left out
                // as well.
                if (close > open && !declared && !code.mid(close + 1, 12).trimmed().startsWith(QLatin1Char('{')))
                    checkPainted(found.capturedStart(), topLevelParts(code, open + 1, close).first());
            }
        };
        // Inline bodies of the painted classes that lie in this file; the methods defined outside
        // them follow below.
        for (const Body &body : m_paintedBodies)
            if (body.file == f && body.close > body.open)
                ownTexts(body.open, body.close);
        QStringList paintedClasses = m_painted.values();
        paintedClasses.removeAll(QString::fromLatin1(kKitTextButton));
        const QRegularExpression paintedMethod(QStringLiteral(R"(\b(?:%1)::~?\w+\s*\()").arg(paintedClasses.join(QLatin1Char('|'))));
        // The test for an empty list is needed because the pattern would then have an empty
        // alternative and match a method of any class at all.
        for (auto it = paintedMethod.globalMatch(code); !paintedClasses.isEmpty() && it.hasNext();) {
            const auto match = it.next();
            const qsizetype close = closingOf(code, match.capturedEnd() - 1);
            // The first brace behind the parameters is taken as the body. A ";" on the way to it
            // means a mere declaration or a call, and the brace then belongs to something else.
            const qsizetype open = close < 0 ? -1 : code.indexOf(QLatin1Char('{'), close);
            const qsizetype end = open < 0 ? -1 : closingOf(code, open);
            if (end < 0 || code.mid(close + 1, open - close - 1).contains(QLatin1Char(';')))
                continue;
            ownTexts(open, end);
        }
        // The same search for buttons the style draws, limited to methods defined outside the
        // class. Their texts go to check, where mnemonicSafe is accepted.
        const QRegularExpression method(QStringLiteral(R"(\b(?:%1)::~?\w+\s*\()").arg(m_subclasses.values().join(QLatin1Char('|'))));
        static const QRegularExpression ownText(QStringLiteral(R"((?<![\w.>:])setText\s*\()"));
        // As above, an empty list of classes would make the pattern match too much.
        if (!m_subclasses.isEmpty())
            for (auto it = method.globalMatch(code); it.hasNext();) {
                const auto match = it.next();
                const qsizetype close = closingOf(code, match.capturedEnd() - 1);
                const qsizetype open = close < 0 ? -1 : code.indexOf(QLatin1Char('{'), close);
                const qsizetype end = open < 0 ? -1 : closingOf(code, open);
                if (end < 0 || code.mid(close + 1, open - close - 1).contains(QLatin1Char(';')))
                    continue;
                for (auto own = ownText.globalMatch(code.left(end), open); own.hasNext();) {
                    const auto found = own.next();
                    const qsizetype from = found.capturedEnd() - 1;
                    // The argument is checked at the place of the call, so a parameter of the
                    // method is found as the nearest declaration before it and the text counts as
                    // coming from outside.
                    check(found.capturedStart(), topLevelParts(code, from + 1, closingOf(code, from)).first());
                }
            }
        return sites;
    }
};

TEST(MnemonicRuleTest, TheKitsBusyLabelGuardedAndListedButtonsGroupAndMenuTitles)
{
    const QList<SourceFile> fixture{
        {QStringLiteral("app/x/form.h"),
         QStringLiteral("struct Form { QPointer<QPushButton> m_save; QAbstractButton *m_any = nullptr; QList<QToolButton *> m_tabs; };\n")},
        {QStringLiteral("app/x/form.cpp"),
         QStringLiteral("void Form::f(const QString &name, QPushButton *buttons[2]) {\n"
                        "    setButtonBusy(m_save, true, name);\n"                       // 2
                        "    setButtonBusy(m_save, false, u\"Save\"_s);\n"
                        "    m_save->setText(name);\n"                                    // 4
                        "    m_any->setText(name);\n"                                     // 5
                        "    buttons[0]->setText(name);\n"                                // 6
                        "    m_tabs[1]->setText(name);\n"                                 // 7
                        "    auto *box = new QGroupBox(name, this);\n"                    // 8
                        "    box->setTitle(name);\n"                                      // 9
                        "    auto *menu = new QMenu(name, this);\n"                       // 10
                        "    menu->setTitle(platform::mnemonicSafe(name));\n"
                        "    auto *plain = new QGroupBox(this);\n"
                        "}\n"
                        "void setButtonBusy(QAbstractButton *button, bool busy, const QString &label) {}\n")},
    };
    QList<int> lines;
    for (const Site &site : TextReader(fixture).sites())
        if (site.path.endsWith(QLatin1String(".cpp")))
            lines << site.line;
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<int>{2, 4, 5, 6, 7, 8, 9, 10})) << describe(TextReader(fixture).sites()).toStdString();
}

// A button that paints its own text still has QAbstractButton::setText take
// a lone "&" for a shortcut, and would paint mnemonicSafe's "&&" as it
// stands: its text goes to the kit's text button (setLabel), never setText.
TEST(MnemonicRuleTest, APaintedButtonTakesNoTextThroughSetText)
{
    // Three ways to be a painted button: Row paints over QAbstractButton, Tile derives from the
    // kit's button, and Sort paints over a QPushButton. Entry adds a class written inside the
    // .cpp, with its setText in the body.
    const QList<SourceFile> fixture{
        {QStringLiteral("app/x/rows.h"),
         QStringLiteral("class Row : public QAbstractButton { void paintEvent(QPaintEvent *) override; };\n"
                        "class Tile : public PaintedTextButton { void paintEvent(QPaintEvent *) override; };\n"
                        "class Sort : public QPushButton { void paintEvent(QPaintEvent *) override; void setText(const QString &t); };\n"
                        "Row *makeRow(const QString &name);\n")},
        {QStringLiteral("app/x/rows.cpp"),
         QStringLiteral("class Entry : public QAbstractButton {\n"
                        "public:\n"
                        "    Entry(const QString &label) { setText(label); }\n"                    // 3: an inline body
                        "    void paintEvent(QPaintEvent *) override {}\n"
                        "};\n"
                        "Row::Row(const Workflow &w) { setText(w.name); setText(u\"Fixed\"_s); }\n"   // 6
                        "Sort::Sort(const QString &label) : QPushButton(label) {}\n"                  // 7: the base's text
                        "void Sort::relabel(const QString &label) { setText(platform::mnemonicSafe(label)); }\n" // 8: \"&&\" painted
                        "void f(const Company &c) {\n"
                        "    auto *tile = static_cast<Tile *>(m_tile);\n"
                        "    tile->setText(c.name.isEmpty() ? u\"Select Company\"_s : c.name);\n"      // 11
                        "    tile->setLabel(c.name);\n"
                        "    makeRow(c.name)->setText(c.name);\n"                                      // 13
                        "    tile->setText(u\"Q&A\"_s);\n"                                             // 14: a literal's shortcut
                        "    tile->setText(u\"Select\"_s);\n"
                        "}\n")},
    };
    QList<int> lines;
    for (const Site &site : TextReader(fixture).sites())
        if (site.path.endsWith(QLatin1String(".cpp")))
            lines << site.line;
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<int>{3, 6, 7, 8, 11, 13, 14})) << describe(TextReader(fixture).sites()).toStdString();
}

TEST(MnemonicRuleTest, OutsideTextOnAMenuEntryButtonOrTabKeepsItsAmpersand)
{
    const QList<SourceFile> fixture{
        {QStringLiteral("app/x/menu.h"),
         QStringLiteral("class Chip : public QPushButton {};\n"
                        "class Painted : public QPushButton { void paintEvent(QPaintEvent *) override; };\n"
                        "QToolButton *iconButton(const QString &glyph);\n"
                        "struct Menu { QToolButton *m_box = nullptr; QLabel *m_caption = nullptr; QPushButton *m_state; };\n")},
        {QStringLiteral("app/x/menu.cpp"),
         QStringLiteral("QString stageLabel(int s) { if (s) return tr(\"Won\"); return u\"Open\"_s; }\n"
                        "QString ownerName(const Deal &d) { return d.owner; }\n"
                        "void f(QMenu *menu, const QString &name, QWidget *parent, QAction *action, const Item &item) {\n"
                        "    menu->addAction(u\"Fixed\"_s);\n"
                        "    menu->addAction(tr(\"Fixed\"), this, [] {});\n"
                        "    menu->addAction(platform::mnemonicSafe(name) + u\" \\u2714\"_s);\n"
                        "    menu->addAction(name);\n"                                       // 7
                        "    menu->addAction(action);\n"
                        "    menu->addAction(action->text());\n"                              // 9
                        "    new QPushButton(parent);\n"
                        "    new QPushButton(name + u\"  x\"_s, parent);\n"                   // 11
                        "    new QPushButton(icon(), name, parent);\n"                        // 12
                        "    new QCheckBox(on ? u\"A\"_s : name);\n"                          // 13
                        "    tabs->addTab(page, name);\n"                                     // 14
                        "    edit->addAction(QIcon(x), QLineEdit::LeadingPosition);\n"
                        "    auto *drop = new QPushButton(parent);\n"
                        "    drop->setText(name);\n"                                          // 17
                        "    m_box->setText(item.label);\n"                                   // 18
                        "    m_caption->setText(name);\n"
                        "    const QString fixed = count > 0 ? u\"%1 (%2)\"_s.arg(tr(\"Delete\"), QString::number(count)) : u\"Delete\"_s;\n"
                        "    m_state->setText(fixed + u\" \"_s + stageLabel(2) + due.toString(u\"MMM d\"_s));\n"
                        "    m_state->setText(ownerName(deal));\n"                            // 22
                        "    m_state->setText(u\"%1 x\"_s.arg(name));\n"                      // 23
                        "    iconButton(u\"+\"_s)->setText(name);\n"                          // 24
                        "    new QAction(name, parent);\n"                                    // 25
                        "    new QAction(parent);\n"
                        "    menu->addMenu(name);\n"                                          // 27
                        "    menu->addMenu(menu);\n"
                        "    menu->setTitle(name);\n"                                         // 29
                        "    box->addButton(name, QDialogButtonBox::AcceptRole);\n"           // 30
                        "    box->button(QDialogButtonBox::Ok)->setText(name);\n"             // 31
                        "    for (const QString &label : labels) m_state->setText(label);\n"  // 32
                        "}\n"
                        "Chip::Chip(const QString &text, QWidget *parent) : QPushButton(text, parent) {}\n" // 34
                        "Chip::Chip(QWidget *parent) : QPushButton(parent) {}\n"
                        "void Chip::rename(const QString &text) { setText(text); }\n"        // 36
                        "Painted::Painted(const QString &text) : QPushButton(text) {}\n"
                        "QToolButton *iconButton(const QString &glyph) { auto *b = new QToolButton; b->setText(glyph); return b; }\n")}, // 38
    };
    QList<int> lines;
    for (const Site &site : TextReader(fixture).sites())
        if (site.path.endsWith(QLatin1String(".cpp")))
            lines << site.line;
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<int>{7, 9, 11, 12, 13, 14, 17, 18, 22, 23, 24, 25, 27, 29, 30, 31, 32, 34, 36, 37, 38}));

    // With the fixture behind it, the rule is put to the project itself. All sources go into one
    // reader, because a button class or a function that returns a label is often used in another
    // file than its own.
    const QList<Site> sites = TextReader(projectSources()).sites();
    EXPECT_TRUE(sites.isEmpty()) << sites.size() << " sites\n" << describe(sites).toStdString();
}

} // namespace
} // namespace mnemonic_rule
