// A text reaches a view that draws markup with its kind (platform::ViewText):
// plain text escaped with its line breaks, HTML as HTML. The kit's HTML view
// takes nothing else by its type; this rule holds Qt's own markup entries
// (setHtml and insertHtml of a document or a text edit,
// QTextDocumentFragment::fromHtml) to the same: what they are fed is a
// ViewText's markup().

#include "tests/source_rules/source_scan.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace source_rules;

namespace {

// The piece that turns a ViewText into markup reads its own text.
const char *const kOwnFiles[] = {"platform/text/view_text.cpp"};

// Decides by the argument's shape, not by types. It passes when it ends in .markup(), when it is
// one whole ViewText::plain, html or stored call, or when it is a lone name that this file
// declares as a ViewText. Anything else counts as raw, so a new way to build a ViewText has to be
// added here before pages can use it.
bool fedAViewText(const QString &code, QString argument)
{
    argument = argument.trimmed();
    static const QRegularExpression markup(QStringLiteral(R"(\.\s*markup\s*\(\s*\)$)"));
    static const QRegularExpression made(QStringLiteral(R"(^(?:platform::)?ViewText::(?:plain|html|stored)\s*\()"));
    static const QRegularExpression loneName(QStringLiteral(R"(^[A-Za-z_][\w.]*$)"));
    if (markup.match(argument).hasMatch())
        return true;
    // The call has to span the entire argument. In "ViewText::plain(a)" the bracket opens at 15
    // and closes at 17, which is size 18 minus 1. In "ViewText::plain(a) + b" it closes earlier,
    // so the join is refused.
    if (const auto call = made.match(argument); call.hasMatch())
        return closingOf(argument, call.capturedEnd() - 1) == argument.size() - 1;
    // Dots are allowed but arrows are not: "row.text" goes on to the declaration search,
    // "row->text" is refused here.
    if (!loneName.match(argument).hasMatch())
        return false;
    // A name this file declares a ViewText (the kit's view takes one).
    const QString name = argument.section(QLatin1Char('.'), -1);
    // Looks for the last segment of the name after the word ViewText anywhere in the file, with no
    // regard to scope. A parameter "const platform::ViewText &shown" is enough to let
    // setHtml(shown) through.
    const QRegularExpression declared(QStringLiteral(R"(\bViewText\s*&?\s*)") + QRegularExpression::escape(name)
                                      + QStringLiteral(R"(\b)"));
    return declared.match(code).hasMatch();
}

// Calls are searched in the blanked code, so a setHtml inside a comment or a literal is not taken
// for one. The excerpt is then cut from file.text at the same offsets, which relies on codeOnly
// keeping every character's position.
QList<Site> rawMarkup(const SourceFile &file)
{
    if (std::any_of(std::begin(kOwnFiles), std::end(kOwnFiles), [&](const char *own) { return file.path == QLatin1String(own); }))
        return {};
    // The pattern ends on the opening bracket, so capturedEnd() - 1 is the position handed to
    // closingOf. Anything added after the bracket here would break that arithmetic.
    static const QRegularExpression call(
        QStringLiteral(R"((?:(?:->|\.)\s*(?:setHtml|insertHtml)|\bQTextDocumentFragment\s*::\s*fromHtml)\s*\()"));
    QList<Site> sites;
    const QString code = codeOnly(file.text);
    for (auto it = call.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        const qsizetype open = match.capturedEnd() - 1;
        const qsizetype close = closingOf(code, open);
        if (close < 0)
            continue;
        // A declaration (void setHtml(const ViewText &html)) is no call.
        const QString argument = code.mid(open + 1, close - open - 1);
        if (argument.contains(QLatin1String("ViewText &")))
            continue;
        // The argument comes from blanked code, which is enough here because only its shape is
        // judged, not what a literal says.
        if (!fedAViewText(code, argument))
            sites.append({file.path, lineOf(code, match.capturedStart()),
                          file.text.mid(match.capturedStart(), close + 1 - match.capturedStart())});
    }
    return sites;
}

// The parts a text is joined from at its top level: the operands of "+"
// and, for a "...".arg(...) chain, the values handed to it.
QStringList joinedParts(const QString &text, bool *joined)
{
    // Gathers the operands of "+" first; the second half then opens the .arg(…) chains inside each
    // operand.
    QStringList parts;
    int depth = 0;
    qsizetype start = 0;
    *joined = false;
    // The structure is read with the literals' insides blanked.
    const QString mask = codeOnly(text);
    // Only a lone "+" at bracket depth 0 splits. A "++" is passed over by looking at both
    // neighbours, and a plus inside a literal is blanked in the mask, so u"a+b"_s + x gives two
    // operands, not three.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = mask[i];
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (c == u'+' && depth == 0 && (i + 1 >= text.size() || mask[i + 1] != u'+') && (i == 0 || mask[i - 1] != u'+')) {
            parts << text.mid(start, i - start).trimmed();
            start = i + 1;
            *joined = true;
        }
    }
    // The tail after the last "+", or the whole text when there was none, so parts holds at least
    // one entry.
    parts << text.mid(start).trimmed();
    // The values of .arg(…) calls.
    QStringList out;
    static const QRegularExpression arg(QStringLiteral(R"(\.\s*arg\s*\()"));
    for (const QString &part : std::as_const(parts)) {
        qsizetype from = 0;
        bool hadArg = false;
        // The operand was trimmed when it was cut, so offsets in the outer mask no longer fit it
        // and it needs a mask of its own.
        const QString partMask = codeOnly(part);
        // Each round resumes after the previous call's closing bracket. An .arg nested in a value
        // therefore stays inside that value, to be taken apart when the value itself is judged.
        for (auto m = arg.match(partMask, from); m.hasMatch(); m = arg.match(partMask, from)) {
            const qsizetype open = m.capturedEnd() - 1;
            const qsizetype close = closingOf(partMask, open);
            if (close < 0)
                break;
            int d = 0;
            qsizetype s = open + 1;
            // Runs up to and including the closing bracket, which ends the last value as a comma
            // ends the others; it is kept out of the depth count for that reason. From .arg(a,
            // f(b, c)) come "a" and "f(b, c)".
            for (qsizetype i = open + 1; i <= close; ++i) {
                const QChar c = partMask[i];
                if (c == u'(' || c == u'[' || c == u'{')
                    ++d;
                else if ((c == u')' || c == u']' || c == u'}') && i != close)
                    --d;
                if ((c == u',' && d == 0) || i == close) {
                    out << part.mid(s, i - s).trimmed();
                    s = i + 1;
                }
            }
            from = close + 1;
            hadArg = true;
            *joined = true;
        }
        // An operand with .arg calls is replaced by its values followed by the text in front of
        // the first call. kLink.arg(kTerms) thus yields kTerms and then kLink, so the order of the
        // result is not the order in the source.
        if (!hadArg)
            out << part;
        else
            out << part.left(partMask.indexOf(arg)).trimmed();
    }
    // A call without values, or a "+" at the very end, leaves empty strings that would otherwise
    // be judged as parts.
    out.removeAll(QString());
    return out;
}

// Whether a part joined into markup is fixed or escaped: a literal, a
// number, a named constant (kColour), an escaped text, a ViewText's markup,
// a caption the kit escapes.
// Where a part is read: the code before it (a local text is followed to
// its value) and the returns of the project's functions (a call is escaped
// when each of its returns is). Set while a file is read.
struct ReadingContext
{
    // Null switches off the following of names and calls: escapedWhereMade then answers false at
    // once.
    const QString *code = nullptr;
    // Assignments and lambdas are looked up only before this offset. Whoever judges a site has to
    // set it first, or the value is sought from the previous site's position.
    qsizetype at = 0;
    const QHash<QString, QStringList> *returns = nullptr;
    // How many names or calls are being followed at the moment, one inside another.
    int depth = 0;
};
// One shared object, so that the functions calling each other below need not hand it along.
// Because it is static state, only one file can be read at a time; unescapedMarkup fills it on
// entry and clears it on leaving.
ReadingContext &readingContext()
{
    static ReadingContext context;
    return context;
}

// Declared ahead because it and escapedWhereMade call each other.
bool escapedPart(const QString &part);

// A lone name or a call whose value is fixed or escaped where it is made.
bool escapedWhereMade(const QString &part)
{
    ReadingContext &context = readingContext();
    // The limit ends circular lookups. For "s = s + x" the value of s contains s again, and the
    // same assignment would be found without end; at the sixth level the answer is false, so the
    // site is reported rather than passed.
    if (!context.code || context.depth > 4)
        return false;
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
    static const QRegularExpression call(QStringLiteral(R"(^(?:[A-Za-z_]\w*::)*([A-Za-z_]\w*)\s*\()"));
    struct Deeper
    {
        // The counter goes up and down with the scope, so each of the returns below leaves it
        // balanced.
        Deeper() { ++readingContext().depth; }
        ~Deeper() { --readingContext().depth; }
    } deeper;
    if (name.match(part).hasMatch()) {
        // The local's last value before the site (a parameter has none).
        const QRegularExpression assigned(QStringLiteral(R"((?<![\w.>:])%1\s*=(?!=)\s*([^;]+);)").arg(part));
        QString value;
        // The last assignment in the text before the site wins, whatever branch it stands in. With
        // "who = lead.name.toHtmlEscaped();" above it, richLabel(who) is judged by that right-hand
        // side. A parameter has no assignment, so value stays empty and the name counts as
        // unescaped.
        for (auto it = assigned.globalMatch(context.code->left(context.at)); it.hasNext();)
            value = it.next().captured(1);
        return !value.isEmpty() && escapedPart(value);
    }
    // The call has to be the entire part: its bracket closes on the last character. "title(x)"
    // qualifies, "title(x).trimmed()" does not, because the returns of title say nothing about
    // what is done to them afterwards.
    const auto m = call.match(part);
    if (!m.hasMatch() || !context.returns || closingOf(codeOnly(part), m.capturedEnd() - 1) != part.size() - 1)
        return false;
    // Looked up by the unqualified name, so functions of the same name in different classes share
    // one list and each of their returns has to pass.
    QStringList returns = context.returns->value(m.captured(1));
    // A local lambda of that name: what its body returns.
    const QRegularExpression lambda(QStringLiteral(R"((?<![\w.>:])%1\s*=\s*\[[^\]]*\]\s*\([^)]*\)\s*(?:->\s*[\w:]+\s*)?\{)")
                                        .arg(QRegularExpression::escape(m.captured(1))));
    qsizetype open = -1;
    // As with assignments, the nearest lambda above the site is the one that counts.
    for (auto it = lambda.globalMatch(context.code->left(context.at)); it.hasNext();)
        open = it.next().capturedEnd() - 1;
    // A local lambda hides the project's functions of that name, so its returns replace theirs
    // instead of joining them.
    if (open >= 0) {
        // Brackets and "return" are matched in the blanked text, where a literal cannot disturb
        // them; the values themselves are cut from the kept text at the same offsets, since the
        // literals are what escapedPart has to see.
        const QString blank = codeOnly(*context.code);
        const qsizetype close = closingOf(blank, open);
        static const QRegularExpression returned(QStringLiteral(R"(\breturn\s+([^;]+);)"));
        returns.clear();
        for (auto it = returned.globalMatch(blank.mid(open, close - open)); it.hasNext();) {
            const auto r = it.next();
            returns.append(context.code->mid(open + r.capturedStart(1), r.capturedLength(1)));
        }
    }
    // Nothing is known about a function without recorded returns, and the unknown counts as
    // unescaped. Without this line all_of over an empty list would answer true.
    if (returns.isEmpty())
        return false;
    // Names in a return belong to the function it stands in, not to the code before this site.
    // With the code pointer null, a return that is itself just a local name or another call is
    // refused, so calls are followed one step deep. The pointer has to be put back afterwards for
    // the remaining parts of the same site.
    const QString *code = context.code;
    const qsizetype at = context.at;
    context.code = nullptr; // a return is read where it stands, not here
    const bool all = std::all_of(returns.begin(), returns.end(), [](const QString &r) { return escapedPart(r); });
    context.code = code;
    context.at = at;
    return all;
}

// Tries the forms that need no lookup first, then a choice or a bracketed text, then a joined
// text, and follows a lone name or call last. It recurses on smaller pieces, and false is the
// answer for whatever it does not recognise.
bool escapedPart(const QString &part)
{
    // A name of the form kSomething, with or without a namespace, is taken as a constant by its
    // spelling alone; its value is not looked up. Giving such a name to a variable that holds
    // outside text would hide that text from the rule.
    static const QRegularExpression fixed(QStringLiteral(
        R"re(^(?:(?:(?:u8|u|U|L)?"(?:[^"\\]|\\.)*"\s*)+(?:_s|_L1|_qs)?|QStringLiteral\((?:\s*"(?:[^"\\]|\\.)*")+\s*\)|QLatin1String\("[^"]*"\)|QString\(\)|\d+|(?:\w+::)*k[A-Z]\w*)$|\.\s*toHtmlEscaped\s*\(\s*\)$|\.\s*markup\s*\(\s*\)$|^[\w.>\-]*[Cc]olou?r\w*\s*(?:\.|->)\s*name\s*\(\s*\)$|^(?:QString::number|QLocale\(\)\.toString|requiredCaptionHtml|tr)\s*\()re"));
    QString trimmed = part.trimmed();
    if (fixed.match(trimmed).hasMatch())
        return true;
    // A choice of texts, bracketed or not: each branch fixed or escaped.
    const auto topLevelChoice = [](const QString &text) {
        const QString mask = codeOnly(text);
        int depth = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = mask[i];
            if (c == u'(' || c == u'[' || c == u'{')
                ++depth;
            else if (c == u')' || c == u']' || c == u'}')
                --depth;
            else if (depth == 0 && c == u'?')
                return true;
        }
        return false;
    };
    // A bare choice is put in brackets so that the block below handles both spellings. A text that
    // already starts with a bracket is left as it is.
    if (!trimmed.startsWith(u'(') && topLevelChoice(trimmed))
        trimmed = u'(' + trimmed + u')';
    // The first bracket has to close at the very end. In "(a) + (b)" it closes early, and
    // stripping the ends would leave the nonsense "a) + (b".
    if (trimmed.startsWith(u'(') && closingOf(codeOnly(trimmed), 0) == trimmed.size() - 1) {
        trimmed = trimmed.mid(1, trimmed.size() - 2).trimmed();
        const QString mask = codeOnly(trimmed);
        int depth = 0;
        qsizetype question = -1;
        qsizetype colon = -1;
        // Finds the first "?" and the first single ":" after it, both outside brackets. A "::" is
        // ruled out by its neighbours, so "ok ? Page::text : x" splits before x. Reading mask[i -
        // 1] stays in range because a question mark has been found earlier. In "a ? b : c ? d : e"
        // the second branch is "c ? d : e", which is split again on recursion.
        for (qsizetype i = 0; i < trimmed.size(); ++i) {
            const QChar c = mask[i];
            if (c == u'(' || c == u'[' || c == u'{')
                ++depth;
            else if (c == u')' || c == u']' || c == u'}')
                --depth;
            else if (depth == 0 && c == u'?' && question < 0)
                question = i;
            else if (depth == 0 && c == u':' && question >= 0 && colon < 0 && (i + 1 >= trimmed.size() || mask[i + 1] != u':')
                     && mask[i - 1] != u':')
                colon = i;
        }
        // A branch may itself be a join, such as u" ("_s + site.toHtmlEscaped() + u")"_s, so its
        // parts are tried as well as the whole.
        const auto branchFixed = [](const QString &branch) {
            bool joined = false;
            const QStringList parts = joinedParts(branch, &joined);
            return escapedPart(branch)
                   || (joined && std::all_of(parts.begin(), parts.end(), [](const QString &p) { return escapedPart(p); }));
        };
        // Only the two branches are judged, as the condition is not drawn: lead.site.isEmpty()
        // before the "?" does no harm, though it names an outside value.
        if (question > 0 && colon > question)
            return branchFixed(trimmed.mid(question + 1, colon - question - 1)) && branchFixed(trimmed.mid(colon + 1));
        return branchFixed(trimmed);
    }
    // A fixed text filled from fixed or escaped values: kLink.arg(kTerms).
    bool joined = false;
    const QStringList parts = joinedParts(trimmed, &joined);
    // A join passes when each of its 2 to 11 parts does; one of twelve or more is refused without
    // a look at them. The comparison with trimmed keeps the recursion from starting over on the
    // very same text.
    if (joined && parts.size() > 1 && parts.size() < 12 && parts.first() != trimmed
        && std::all_of(parts.begin(), parts.end(), [](const QString &p) { return escapedPart(p); }))
        return true;
    // A join that failed above stays failed. Only a single name or call is worth tracing to where
    // it was made.
    return !joined && escapedWhereMade(trimmed);
}

// Returns the first argument of the call whose bracket opens at `open`, so f(a, b) gives "a", and
// an empty string when the bracket does not close. The text is left untrimmed on purpose:
// unescapedMarkup compares its length with the space between the brackets to learn whether it was
// the sole argument.
QString argumentOf(const QString &code, qsizetype open)
{
    const qsizetype close = closingOf(code, open);
    if (close < 0)
        return {};
    int depth = 0;
    for (qsizetype i = open + 1; i < close; ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (c == u',' && depth == 0)
            return code.mid(open + 1, i - open - 1);
    }
    return code.mid(open + 1, close - open - 1);
}

// What the tree declares once read together: the text edits (QTextEdit,
// QTextBrowser and their subclasses, whose setText guesses the kind), the
// label classes that set themselves to draw rich text, the functions that
// return a label drawing rich text, and the members each class makes rich
// (in whichever of its files).
struct RichFacts
{
    // The two Qt classes are the seed; read() adds the project's subclasses, and subclasses of
    // those.
    QSet<QString> editClasses{QStringLiteral("QTextEdit"), QStringLiteral("QTextBrowser")};
    QSet<QString> richClasses;
    // name -> the headers that declare it (the source's own stem)
    QHash<QString, QSet<QString>> richMakers;
    // Keyed by class name, with the receivers as receiverText writes them, so that a member made
    // rich in one file is recognised in the class's other files.
    QHash<QString, QSet<QString>> richMembers;
    // What each function of the project returns, by its name.
    QHash<QString, QStringList> returns;

    static RichFacts read(const QList<SourceFile> &files);
};

// A receiver as written, without its blanks: "m_ui.title", "row->label".
QString receiverText(QString receiver)
{
    // The same receiver may be written with blanks or a line break around its dots and arrows.
    // Both the recorded names and the ones looked up later pass through here, otherwise they would
    // not compare equal.
    receiver.remove(QRegularExpression(QStringLiteral(R"(\s+)")));
    return receiver;
}

const QRegularExpression &madeRich()
{
    // Captures the entire receiver chain, "row.caption" rather than "caption", because two rows
    // may hold members of the same name.
    static const QRegularExpression rich(QStringLiteral(
        R"(((?:[A-Za-z_]\w*\s*(?:\.|->)\s*)*[A-Za-z_]\w*)\s*->\s*setTextFormat\s*\(\s*Qt::RichText\s*\))"));
    return rich;
}

const QRegularExpression &bareRich()
{
    // The lookbehind refuses a preceding dot, arrow, colon or word character, which leaves the
    // call an object makes on itself.
    static const QRegularExpression rich(QStringLiteral(R"((?<![\w.>:])setTextFormat\s*\(\s*Qt::RichText\s*\))"));
    return rich;
}

QString classOf(const QString &function)
{
    // Takes the segment before the last "::": "ui::Page::refresh" gives "Page", and a free
    // function gives an empty string, which callers treat as no class.
    return function.contains(QLatin1String("::")) ? function.section(QStringLiteral("::"), -2, -2) : QString();
}

// Reads the files in three passes: class families, then the returned texts of functions, then what
// each function body makes rich. It needs all the files together, since a class, its base and its
// members may stand in different ones.
RichFacts RichFacts::read(const QList<SourceFile> &files)
{
    RichFacts facts;
    static const QRegularExpression subclass(QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+(\w+)[^;{]*\{)"));
    QList<std::pair<QString, QString>> blanks;
    // Kept in the order of `files`, because the pass over the returns pairs the two lists by
    // index.
    for (const SourceFile &file : files)
        blanks.append({file.path, codeOnly(file.text)});
    // A subclass may be read before its base. If C derives from B in the first file and B from
    // QTextEdit in the second, B is added in round one and C in round two. The loop ends because
    // the sets only grow and a round that adds nothing is the last.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto &[path, code] : std::as_const(blanks))
            for (auto it = subclass.globalMatch(code); it.hasNext();) {
                const auto m = it.next();
                const qsizetype open = m.capturedEnd() - 1;
                const QString body = code.mid(open, closingOf(code, open) - open);
                // The second test matters for ending the loop: without it a known class would set
                // grew again in each round.
                if (facts.editClasses.contains(m.captured(2)) && !facts.editClasses.contains(m.captured(1))) {
                    facts.editClasses.insert(m.captured(1));
                    grew = true;
                }
                const bool label = m.captured(2) == QLatin1String("QLabel") || facts.richClasses.contains(m.captured(2));
                // Being a label is not enough; the class body itself has to call
                // setTextFormat(Qt::RichText).
                if (label && bareRich().match(body).hasMatch() && !facts.richClasses.contains(m.captured(1))) {
                    facts.richClasses.insert(m.captured(1));
                    grew = true;
                }
            }
    }
    static const QRegularExpression returned(QStringLiteral(R"(\breturn\s+(\w+)\s*;)"));
    static const QRegularExpression anyReturn(QStringLiteral(R"(\b(?:co_)?return\s+)"));
    for (qsizetype f = 0; f < files.size(); ++f) {
        const QString &code = blanks.at(f).second;
        const QString kept = codeOnly(files.at(f).text, true);
        for (const FunctionDefinition &function : functionDefinitions(code)) {
            // Any return type that mentions QString is read, a wrapped one such as
            // std::optional<QString> included.
            if (!function.returnType.contains(QLatin1String("QString")))
                continue;
            const QString name = function.name.section(QStringLiteral("::"), -1);
            // Cutting the code at the body's end while starting from its opening keeps the search
            // inside the function and still gives offsets that are valid for the whole file.
            for (auto it = anyReturn.globalMatch(code.left(function.bodyClose), function.bodyOpen); it.hasNext();) {
                const qsizetype from = it.next().capturedEnd();
                int depth = 0;
                qsizetype end = from;
                // The value ends at the first semicolon outside brackets, so a lambda with
                // statements of its own inside the returned expression does not cut it short.
                for (; end < function.bodyClose; ++end) {
                    const QChar c = code[end];
                    if (c == u'(' || c == u'[' || c == u'{')
                        ++depth;
                    else if (c == u')' || c == u']' || c == u'}')
                        --depth;
                    else if (c == u';' && depth == 0)
                        break;
                }
                // Overloads and namesakes append to the same entry. One unescaped return among
                // them makes calls by that name count as unescaped.
                facts.returns[name].append(kept.mid(from, end - from).trimmed());
            }
        }
    }
    for (const auto &[path, code] : std::as_const(blanks))
        for (const FunctionDefinition &function : functionDefinitions(code)) {
            // Makers are filed under the header a caller would include: app/x/page.cpp is recorded
            // as app/x/page.h.
            const QString header = path.endsWith(QLatin1String(".cpp")) ? path.chopped(4) + QStringLiteral(".h") : path;
            const QString body = code.mid(function.bodyOpen, function.bodyClose - function.bodyOpen + 1);
            // A constructor reads as "Page::" before its name "Page".
            const QString type = function.returnType.trimmed();
            // For a constructor the class comes out of the return type, "Page::" giving "Page";
            // for other functions it comes out of the qualified name.
            const QString owner = type.endsWith(QLatin1String("::")) ? type.chopped(2).section(QStringLiteral("::"), -1)
                                                                     : classOf(function.name);
            if (!owner.isEmpty() && bareRich().match(body).hasMatch())
                facts.richClasses.insert(owner); // a label class setting itself rich outside its body
            QSet<QString> rich;
            for (auto it = madeRich().globalMatch(body); it.hasNext();)
                rich.insert(receiverText(it.next().captured(1)));
            for (const QString &receiver : std::as_const(rich)) {
                // A local pointer means nothing outside its function, so only m_ names and dotted
                // or arrowed receivers are kept for the class.
                if (!owner.isEmpty() && (receiver.startsWith(QLatin1String("m_")) || receiver.contains(u'.') || receiver.contains(u'>')))
                    facts.richMembers[owner].insert(receiver);
            }
            // A helper counts as a maker when it returns, by its plain name, a label that was made
            // rich in the same body.
            if (function.returnType.contains(QLatin1String("QLabel")))
                for (auto it = returned.globalMatch(body); it.hasNext();)
                    if (rich.contains(it.next().captured(1)))
                        facts.richMakers[function.name.section(QStringLiteral("::"), -1)].insert(header);
        }
    return facts;
}

// Whether a lone argument is a parent widget rather than a text.
bool isParentArgument(const QString &code, const QString &argument)
{
    // Tells new QLabel(this) from new QLabel(text). Anything not recognised as a widget is treated
    // as text, so a doubtful argument is judged rather than skipped.
    const QString a = argument.trimmed();
    if (a == QLatin1String("this") || a == QLatin1String("nullptr") || a.endsWith(QLatin1String("parentWidget()")))
        return true;
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
    if (!name.match(a).hasMatch())
        return false;
    // A pointer to a capitalised type, or an auto pointer with an initial value, is taken for a
    // widget; QString is excluded because a pointer to it would still lead to a text.
    const QRegularExpression pointer(QStringLiteral(R"(\b(?!QString\b)[A-Z]\w*\s*\*\s*(?:const\s+)?%1\b|\bauto\s*\*\s*%1\s*=)")
                                         .arg(QRegularExpression::escape(a)));
    return pointer.match(code).hasMatch();
}

// A rich label's text: fixed parts and escaped values, and no stored HTML
// (a ViewText's markup only from ViewText::plain; stored HTML is drawn by
// the kit's HTML view).
bool richLabelText(const QString &text)
{
    // Stricter than escapedPart, which accepts any .markup(). Here a part with .markup() must also
    // contain ViewText::plain(, so buildLogDescription(entry).markup() is refused and
    // ViewText::plain(lead.name).markup() passes.
    if (!escapedPart(text))
        return false;
    static const QRegularExpression markup(QStringLiteral(R"(\.\s*markup\s*\(\s*\))"));
    static const QRegularExpression plain(QStringLiteral(R"(ViewText::plain\s*\()"));
    bool joined = false;
    const QStringList parts = joinedParts(text, &joined);
    return std::all_of(parts.begin(), parts.end(), [](const QString &part) {
        return !markup.match(part).hasMatch() || plain.match(part).hasMatch();
    });
}

// Markup made from outside values without its kind: a rich label (made
// rich here, through a helper that returns one, by a label class of its
// own, or as a member its class makes rich in another file, dotted
// receivers too) given a text with an unescaped or stored-HTML part, at its
// construction or later; ViewText::html given an unescaped value; a text
// edit's guessing setText / append (a subclass's too), setMarkdown and a
// rich editor's initial HTML given anything but a ViewText's markup.
QList<Site> unescapedMarkup(const SourceFile &file, const RichFacts &facts = {}, const QString &header = {})
{
    if (!file.path.startsWith(QLatin1String("app/")) && !file.path.startsWith(QLatin1String("host/")))
        return {};
    const QString code = codeOnly(file.text, true);
    const QString blank = codeOnly(file.text);
    // Member pointers are declared in the header, so type lookups read both texts. Offsets found
    // in this joined text are not used for sites.
    const QString declarations = code + u'\n' + header;
    // Has to come before the first check, as escapedPart reads names through it. It points at the
    // local `code`, which is why the object below clears it on every way out; being declared
    // later, it is destroyed before `code` is.
    readingContext() = {&code, 0, &facts.returns, 0};
    struct Leave
    {
        ~Leave() { readingContext() = {}; }
    } leave;
    QList<Site> sites;
    const auto add = [&](qsizetype at, const QString &what) { sites.append(siteAt(file, at, what)); };
    const QString chain = QStringLiteral(R"(((?:[A-Za-z_]\w*\s*(?:\.|->)\s*)*[A-Za-z_]\w*))");

    // Rich labels and ViewText::html.
    static const QRegularExpression joinedInto(QStringLiteral(R"(\b(?:platform::)?(richLabel|ViewText::html)\s*\()"));
    for (auto it = joinedInto.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const QString argument = argumentOf(code, m.capturedEnd() - 1);
        const bool label = m.captured(1) == QLatin1String("richLabel");
        readingContext().at = m.capturedStart();
        // A label must not draw stored HTML, so it gets the stricter test; ViewText::html may
        // carry markup that already has its kind.
        if (label ? !richLabelText(argument) : !escapedPart(argument))
            add(m.capturedStart(), m.captured(1) + QStringLiteral(" of an unescaped value"));
    }

    // The receivers drawing rich text here, and where each was made so.
    QHash<QString, qsizetype> rich;
    for (auto it = madeRich().globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const QString receiver = receiverText(m.captured(1));
        // The first setTextFormat of a receiver is kept, because the text it was constructed with
        // is searched for before that point.
        if (!rich.contains(receiver))
            rich.insert(receiver, m.capturedStart());
    }
    // The helpers whose header this file includes (or that it defines).
    QStringList makers{QStringLiteral("richLabel")};
    for (auto maker = facts.richMakers.constBegin(); maker != facts.richMakers.constEnd(); ++maker)
        for (const QString &header : maker.value())
            if (file.text.contains(u'"' + header + u'"') || header == file.path
                || (file.path.endsWith(QLatin1String(".cpp")) && header == file.path.chopped(4) + QStringLiteral(".h")))
                makers.append(maker.key());
    // richLabel is spelled out in the pattern below with its optional platform:: prefix, so it
    // must not appear again among the helpers. If that empties the list, (?!) takes its place and
    // matches nothing, where an empty alternative would match everywhere.
    makers.removeAll(QStringLiteral("richLabel"));
    // platform::richLabel, and the project's helpers called as themselves
    // (another namespace's helper of the same name is another helper).
    const QRegularExpression fromMaker(
        QStringLiteral(R"((?:\bauto\s*\*\s*|\bQLabel\s*\*\s*|(?<![\w.>]))(\w+)\s*=\s*(?:(?:platform::)?richLabel|(?<![\w:])(?:%1))\s*\()")
            .arg(makers.isEmpty() ? QStringLiteral("(?!)") : makers.join(u'|')));
    // An offset of -1 says the receiver is rich by its origin, with no setTextFormat to search
    // back from. It replaces an offset recorded earlier, and the construction check below skips
    // it.
    for (auto it = fromMaker.globalMatch(code); it.hasNext();)
        rich.insert(it.next().captured(1), -1);
    // With no rich classes the joined pattern would hold an empty alternative and take unrelated
    // pointers for rich labels.
    if (!facts.richClasses.isEmpty()) {
        const QString classes = QStringList(facts.richClasses.values()).join(u'|');
        const QRegularExpression typed(QStringLiteral(R"(\b(?:%1)\s*\*\s*(?:const\s+)?(\w+)\b(?!\s*\()|(?<![\w.>])(\w+)\s*=\s*new\s+(?:%1)\b)").arg(classes));
        for (auto it = typed.globalMatch(declarations); it.hasNext();) {
            const auto m = it.next();
            // The first group holds a name declared with the type, the second a name given "new"
            // of it; just one of them is filled in a match.
            rich.insert(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1), -1);
        }
    }
    // The text a label is made with before it is set to draw rich text.
    for (auto it = rich.constBegin(); it != rich.constEnd(); ++it) {
        if (it.value() < 0)
            continue;
        // receiverText removed the blanks, so the pattern has to allow them again around each dot.
        const QString name = QRegularExpression::escape(it.key()).replace(QStringLiteral("\\."), QStringLiteral(R"(\s*\.\s*)"));
        // Covers "f = new QLabel(", "h = textLabel(" and a member initializer "m_x(new QLabel(".
        // Each form ends on the bracket that holds the text.
        const QRegularExpression made(QStringLiteral(R"((?<![\w.>])%1\s*(?:=\s*(?:new\s+\w+|(?:[\w:]+::)?\w+)\s*\(|\(\s*new\s+\w+\s*\())").arg(name));
        qsizetype open = -1;
        for (auto found = made.globalMatch(code.left(it.value())); found.hasNext();)
            open = found.next().capturedEnd() - 1;
        // No construction before setTextFormat in this file, so there is no first text to judge.
        if (open < 0)
            continue;
        const qsizetype close = closingOf(code, open);
        const QString first = argumentOf(code, open);
        // For new QLabel(lead.name, this) the first argument has 9 characters and the brackets
        // hold 15, so it is not alone. Only a sole argument can be the parent; one followed by
        // others is read as the text.
        const bool alone = close > open && first.size() == close - open - 1;
        if (first.trimmed().isEmpty() || (alone && isParentArgument(declarations, first)))
            continue;
        readingContext().at = it.value();
        // The site is placed at setTextFormat, the step that turns the plain text into markup, and
        // not at the constructor. That is why the fixture expects 24 and not 23.
        if (!richLabelText(first))
            add(it.value(), QStringLiteral("a rich label made with an unescaped value"));
    }
    // Their texts set later.
    static const QRegularExpression set(QStringLiteral(R"(((?:[A-Za-z_]\w*\s*(?:\.|->)\s*)*[A-Za-z_]\w*)\s*->\s*setText\s*\()"));
    for (auto it = set.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        // A dot or arrow just before the match means the pattern caught the tail of a longer
        // expression, such as "label" in row()->label. Its real receiver is unknown, so it is left
        // out.
        if (m.capturedStart() > 0 && (code[m.capturedStart() - 1] == u'.' || code[m.capturedStart() - 1] == u'>'))
            continue;
        const QString receiver = receiverText(m.captured(1));
        const QString owner = classOf(enclosingFunction(blank, m.capturedStart()));
        // Rich either in this file or, through the class of the enclosing function, in another
        // file of that class. The fixture's m_summary is caught this way, while m_title, made rich
        // nowhere, is not.
        if (!rich.contains(receiver) && !facts.richMembers.value(owner).contains(receiver))
            continue;
        readingContext().at = m.capturedStart();
        if (!richLabelText(argumentOf(code, m.capturedEnd() - 1)))
            add(m.capturedStart(), QStringLiteral("a rich label's unescaped value"));
    }
    // A rich label class's own setText, and a text edit subclass's.
    static const QRegularExpression bareSet(QStringLiteral(R"((?<![\w.>:])(setText|append)\s*\()"));
    // Narrower than escapedPart: a ViewText's markup, one literal or an empty text. A text edit
    // guesses the kind from the content, so even an escaped join is refused.
    static const QRegularExpression markupOnly(QStringLiteral(R"(\.\s*markup\s*\(\s*\)\s*$|^\s*(?:u8?)?"[^"]*"(?:_s)?\s*$|^\s*(?:QString\(\)|\{\})\s*$)"));
    for (auto it = bareSet.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const QString before = blank.left(m.capturedStart()).trimmed();
        // A word, "*" or "&" right before the name is a return type, as in "void setText(". The
        // word "return" is the exception, since what follows it is a call.
        if (!before.isEmpty() && (before.back().isLetterOrNumber() || before.back() == u'_' || before.back() == u'*' || before.back() == u'&')
            && !before.endsWith(QLatin1String("return")))
            continue; // a declaration
        const QString owner = classOf(enclosingFunction(blank, m.capturedStart()));
        const QString argument = argumentOf(code, m.capturedEnd() - 1);
        readingContext().at = m.capturedStart();
        // Both branches depend on the enclosing function's class. append matters only for text
        // edits, so the label branch asks for setText by name.
        if (facts.editClasses.contains(owner) && !markupOnly.match(argument).hasMatch())
            add(m.capturedStart(), QStringLiteral("a text edit's own ") + m.captured(1) + QStringLiteral(" guesses the kind"));
        else if (m.captured(1) == QLatin1String("setText") && facts.richClasses.contains(owner) && !richLabelText(argument))
            add(m.capturedStart(), QStringLiteral("a rich label's unescaped value"));
    }
    // Text edits that guess the kind.
    const QString edits = QStringList(facts.editClasses.values()).join(u'|');
    const QRegularExpression edit(QStringLiteral(R"(\b(?:%1)\s*\*\s*(?:const\s+)?(\w+)\b(?!\s*\()|(?<![\w.>])(\w+)\s*=\s*new\s+(?:%1)\b)").arg(edits));
    QSet<QString> editNames;
    for (auto it = edit.globalMatch(declarations); it.hasNext();) {
        const auto m = it.next();
        editNames.insert(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    // A name two classes here declare, one of them no text edit, is not
    // known to be one.
    static const QRegularExpression pointerDeclared(QStringLiteral(R"(\b([A-Z]\w*)\s*\*\s*(?:const\s+)?(\w+)\s*(?:=|;|\{))"));
    // Names are collected without their scope, so one name may stand for a QLabel in one class and
    // an edit in another. Such a name is dropped, which prefers an unreported site to a wrong
    // report.
    for (auto it = pointerDeclared.globalMatch(declarations); it.hasNext();) {
        const auto m = it.next();
        if (editNames.contains(m.captured(2)) && !facts.editClasses.contains(m.captured(1)))
            editNames.remove(m.captured(2));
    }
    static const QRegularExpression editSet(QStringLiteral(R"(((?:[A-Za-z_]\w*\s*(?:\.|->)\s*)*[A-Za-z_]\w*)\s*->\s*(setText|append)\s*\()"));
    for (auto it = editSet.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedStart() > 0 && (code[m.capturedStart() - 1] == u'.' || code[m.capturedStart() - 1] == u'>'))
            continue;
        // editNames holds bare declared names, so only the last segment is compared: "row->notes"
        // is looked up as "notes".
        const QString last = receiverText(m.captured(1)).section(QRegularExpression(QStringLiteral(R"(\.|->)")), -1);
        if (!editNames.contains(last))
            continue;
        if (!markupOnly.match(argumentOf(code, m.capturedEnd() - 1)).hasMatch())
            add(m.capturedStart(), QStringLiteral("a text edit's ") + m.captured(2) + QStringLiteral(" guesses the kind"));
    }
    Q_UNUSED(chain);
    static const QRegularExpression markdown(QStringLiteral(R"((?:->|\.)\s*setMarkdown\s*\(|\.\s*initialHtml\s*=)"));
    for (auto it = markdown.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        QString value;
        if (m.captured().contains(QLatin1String("setMarkdown"))) {
            value = argumentOf(code, m.capturedEnd() - 1);
        } else {
            // A designated initializer: up to the next top-level "," or "}".
            int depth = 0;
            qsizetype end = m.capturedEnd();
            // Brackets opened inside the value are counted, and the one that closes the
            // surrounding initializer is met at depth 0 and ends it. In {.initialHtml =
            // ViewText::plain(x).markup()} the round brackets return to 0 and the "}" stops the
            // scan, leaving a value that ends in .markup().
            for (; end < code.size(); ++end) {
                const QChar c = code[end];
                if (c == u'(' || c == u'[' || c == u'{')
                    ++depth;
                else if ((c == u')' || c == u']' || c == u'}') && depth-- == 0)
                    break;
                else if ((c == u',' || c == u';') && depth == 0)
                    break;
            }
            value = code.mid(m.capturedEnd(), end - m.capturedEnd());
        }
        if (!markupOnly.match(value).hasMatch())
            add(m.capturedStart(), QStringLiteral("markup of no kind"));
    }
    // Sites come grouped by check, not by line, so a caller that compares lines has to sort them.
    return sites;
}

// The fields whose records keep HTML or plain text, read as one kind only.
QList<Site> mixedFieldsReadPlain(const SourceFile &file)
{
    const QString code = codeOnly(file.text);
    // Goes by the field's name after a dot or arrow, whatever the record's type. A new field that
    // may hold either kind has to be added to this list to be covered.
    static const QRegularExpression plain(QStringLiteral(
        R"(\bViewText::plain\s*\(\s*[\w.>\-\(\)\*]*?(?:\.|->)(?:notes|description|customLogMessage)\b[^,;]*?\))"));
    QList<Site> sites;
    for (auto it = plain.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        sites.append(siteAt(file, m.capturedStart(), QStringLiteral("a field of HTML or plain read as plain")));
    }
    return sites;
}

// The numbers beside the fixture's lines count lines of the fixture and have to follow when a line
// is added. Lines without a number are the accepted counterparts and matter as much, because they
// show the rule does not report too widely.
TEST(ViewTextRuleTest, OutsideValuesJoinedIntoMarkupAndTextsOfNoKindAreCaught)
{
    const SourceFile fixture{
        QStringLiteral("app/x/page.cpp"),
        QStringLiteral("void f(const Lead &lead, const Task &task, const Meeting &m) {\n"
                       "    auto *a = platform::richLabel(u\"<b>\"_s + lead.name + u\"</b>\"_s);\n"                  // 2
                       "    auto *b = platform::richLabel(u\"<b>%1</b>\"_s.arg(lead.name.toHtmlEscaped()));\n"
                       "    auto *c = platform::richLabel(u\"<b>%1</b> of %2\"_s.arg(QString::number(n), lead.city));\n" // 4
                       "    m_line->setTextFormat(Qt::RichText);\n"
                       "    m_line->setText(u\"Hello \"_s + lead.name);\n"                                          // 6
                       "    m_line->setText(u\"Hello \"_s + lead.name.toHtmlEscaped());\n"
                       "    view->setHtml(ViewText::html(u\"<p>\"_s + lead.note + u\"</p>\"_s));\n"                 // 8
                       "    view->setHtml(ViewText::html(u\"<p>\"_s + ViewText::plain(lead.note).markup()));\n"
                       "    auto *edit = new QTextEdit;\n"
                       "    edit->setText(lead.bio);\n"                                                             // 11
                       "    edit->append(ViewText::plain(lead.bio).markup());\n"
                       "    browser->setMarkdown(lead.readme);\n"                                                   // 13
                       "    TemplateRichTextEditor editor({.initialHtml = lead.subject, .hintText = u\"x\"_s});\n" // 14
                       "    TemplateRichTextEditor kept({.initialHtml = ViewText::plain(lead.subject).markup()});\n"
                       "    auto *other = new QLabel(lead.name + u\"!\"_s);\n"
                       "    m_line->setText(QStringLiteral(\"<span style='color:%1'>Total: </span>\"\n"
                       "                                   \"<b>%2</b>\").arg(kColor, kLink.arg(kTerms)));\n"
                       "    m_line->setText(u\"<div style=\\\"line-height:150%;\\\">%1</div>\"_s.arg(lead.city));\n" // 19
                       "    auto *d = platform::richLabel(u\"on <b>\"_s + lead.name.toHtmlEscaped()\n"
                       "        + (lead.site.isEmpty() ? QString() : u\" (\"_s + lead.site.toHtmlEscaped() + u\")\"_s));\n"
                       "    auto *e = platform::richLabel(u\"on \"_s + (lead.site.isEmpty() ? QString() : lead.site));\n" // 22
                       "    auto *f = new QLabel(lead.name, this);\n"
                       "    f->setTextFormat(Qt::RichText);\n"                                                   // 24: made with it
                       "    auto *g = platform::richLabel(lead.name);\n"                                          // 25: a lone value
                       "    view->setHtml(ViewText::html(reply.note));\n"                                         // 26: a lone value
                       "    row.caption->setTextFormat(Qt::RichText);\n"
                       "    row.caption->setText(lead.city);\n"                                                   // 28: dotted
                       "    m_notes->setText(task.notes);\n"                                                      // 29: a subclass
                       "    auto *h = textLabel(lead.name, style, this);\n"
                       "    h->setTextFormat(Qt::RichText);\n"                                                   // 31: a helper's text
                       "    auto *k = new QLabel(this);\n"
                       "    k->setTextFormat(Qt::RichText);\n"
                       "    auto *log = platform::richLabel(buildLogDescription(entry).markup());\n"             // 34: stored HTML
                       "    auto *q = platform::richLabel(ViewText::plain(lead.name).markup());\n"
                       "    auto *t = new Tip(this);\n"
                       "    t->setText(lead.name);\n"                                                             // 37: a rich class
                       "}\n"
                       "void Page::refresh() {\n"
                       "    m_summary->setText(lead.name);\n"                                                     // 40: rich elsewhere
                       "    m_title->setText(lead.name);\n"
                       "}\n"
                       "void GrowingTextField::fill(const Lead &lead) { setText(lead.bio); }\n")};             // 43
    // Gives the fixture what it cannot know alone: Page makes m_summary rich in another file, and
    // Tip is a label class that makes itself rich.
    const SourceFile elsewhere{QStringLiteral("app/x/page_build.cpp"),
                               QStringLiteral("Page::Page() { m_summary->setTextFormat(Qt::RichText); }\n"
                                              "class Tip : public QLabel { Tip(QWidget *p) : QLabel(p) { setTextFormat(Qt::RichText); } };\n")};
    // Supplies the types: m_notes is a subclass of QTextEdit, while m_title is an ordinary label
    // whose setText has to stay unreported.
    const SourceFile header{QStringLiteral("app/x/page.h"),
                            QStringLiteral("class GrowingTextField : public QTextEdit {};\n"
                                           "class Page { GrowingTextField *m_notes = nullptr; QLabel *m_summary; QLabel *m_title; };\n")};
    const RichFacts facts = RichFacts::read({fixture, elsewhere, header});
    QList<int> lines;
    for (const Site &site : unescapedMarkup(fixture, facts, codeOnly(header.text)))
        lines << site.line;
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<int>{2, 4, 6, 8, 11, 13, 14, 19, 22, 24, 25, 26, 28, 29, 31, 34, 37, 40, 43}))
        << describe(unescapedMarkup(fixture, facts, codeOnly(header.text))).toStdString();

    const SourceFile mixed{QStringLiteral("app/x/notes.cpp"),
                           QStringLiteral("view->setHtml(platform::ViewText::plain(task.notes));\n"
                                          "html.html = ViewText::plain(m.description);\n"
                                          "view->setHtml(ViewText::stored(task.notes));\n"
                                          "view->setHtml(ViewText::plain(lead.name));\n")};
    lines.clear();
    for (const Site &site : mixedFieldsReadPlain(mixed))
        lines << site.line;
    EXPECT_EQ(lines, (QList<int>{1, 2}));

    const NamedExceptions named = NamedExceptions::read(QStringLiteral("view_texts.txt"));
    EXPECT_TRUE(named.problems().isEmpty()) << named.problems().join(u'\n').toStdString();
    QList<Site> sites;
    const QList<SourceFile> files = projectSources();
    // Read once from the whole tree before any file is judged, since a helper or base class may
    // stand in a file that comes later.
    const RichFacts tree = RichFacts::read(files);
    QHash<QString, QString> headers;
    for (const SourceFile &file : files)
        if (file.path.endsWith(QLatin1String(".h")))
            headers.insert(file.path, codeOnly(file.text));
    for (const SourceFile &file : files) {
        const QString blank = codeOnly(file.text);
        // Only a .cpp file is given its header's declarations; a header already contains its own.
        const QString header = file.path.endsWith(QLatin1String(".cpp")) ? headers.value(file.path.chopped(4) + QStringLiteral(".h")) : QString();
        for (const Site &site : unescapedMarkup(file, tree, header) + mixedFieldsReadPlain(file)) {
            // The function the site is in, for the named list.
            qsizetype offset = 0;
            for (int line = 1; line < site.line; ++line)
                offset = file.text.indexOf(u'\n', offset) + 1;
            if (!named.covers(file.path, enclosingFunction(blank, offset)))
                sites.append(site);
        }
    }
    EXPECT_TRUE(sites.isEmpty()) << sites.size()
                                 << " sites. Escape each outside part (toHtmlEscaped, ViewText::plain(x).markup()), hand a "
                                    "text edit or editor a ViewText's markup, read a field of HTML or plain through "
                                    "ViewText::stored, or name the site in tests/source_rules/view_texts.txt:\n"
                                 << describe(sites).toStdString() << "\nAs entries:\n"
                                 << NamedExceptions::pendingEntries(sites, files).toStdString();
    named.reportStale(QStringLiteral("view_text_rule"));
}

TEST(ViewTextRuleTest, MarkupViewsAreFedATextWithItsKind)
{
    const SourceFile fixture{
        QStringLiteral("app/x/notes.cpp"),
        QStringLiteral("void f(AppHtmlView *view, QTextDocument &doc, const Task &task, const platform::ViewText &shown) {\n"
                       "    view->setHtml(task.notes);\n"
                       "    view->setHtml(platform::ViewText::plain(task.notes));\n"
                       "    doc.setHtml(ViewText::html(body).markup());\n"
                       "    doc.setHtml(u\"<b>\"_s + name + u\"</b>\"_s);\n"
                       "    view->setHtml(shown);\n"
                       "    QTextDocumentFragment::fromHtml(description).toPlainText();\n"
                       "    cursor.insertHtml(ViewText::plain(a).markup() + b);\n"
                       "    view->setHtml(ViewText::plain(a) /* ok */);\n"
                       "}\n"
                       "void AppHtmlView::setHtml(const platform::ViewText &html) {}\n")};
    QList<int> lines;
    for (const Site &site : rawMarkup(fixture))
        lines << site.line;
    EXPECT_EQ(lines, (QList<int>{2, 5, 7, 8}));

    QList<Site> sites;
    for (const SourceFile &file : projectSources())
        sites += rawMarkup(file);
    EXPECT_TRUE(sites.isEmpty()) << describe(sites).toStdString();
}

} // namespace
