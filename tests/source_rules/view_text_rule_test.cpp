// A text reaches a view that draws markup with its kind (platform::ViewText):
// plain text escaped with its line breaks, HTML as HTML. The kit's HTML view
// takes nothing else by its type; this rule holds Qt's own markup entries
// (setHtml and insertHtml of a document or a text edit,
// QTextDocumentFragment::fromHtml) to the same: what they are fed is a
// ViewText's markup().

#include "tests/source_rules/source_scan.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace source_rules;

namespace {

// The piece that turns a ViewText into markup reads its own text.
const char *const kOwnFiles[] = {"platform/text/view_text.cpp"};

bool fedAViewText(const QString &code, QString argument)
{
    argument = argument.trimmed();
    static const QRegularExpression markup(QStringLiteral(R"(\.\s*markup\s*\(\s*\)$)"));
    static const QRegularExpression made(QStringLiteral(R"(^(?:platform::)?ViewText::(?:plain|html|stored)\s*\()"));
    static const QRegularExpression loneName(QStringLiteral(R"(^[A-Za-z_][\w.]*$)"));
    if (markup.match(argument).hasMatch())
        return true;
    if (const auto call = made.match(argument); call.hasMatch())
        return closingOf(argument, call.capturedEnd() - 1) == argument.size() - 1;
    if (!loneName.match(argument).hasMatch())
        return false;
    // A name this file declares a ViewText (the kit's view takes one).
    const QString name = argument.section(QLatin1Char('.'), -1);
    const QRegularExpression declared(QStringLiteral(R"(\bViewText\s*&?\s*)") + QRegularExpression::escape(name)
                                      + QStringLiteral(R"(\b)"));
    return declared.match(code).hasMatch();
}

QList<Site> rawMarkup(const SourceFile &file)
{
    if (std::any_of(std::begin(kOwnFiles), std::end(kOwnFiles), [&](const char *own) { return file.path == QLatin1String(own); }))
        return {};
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
    QStringList parts;
    int depth = 0;
    qsizetype start = 0;
    *joined = false;
    // The structure is read with the literals' insides blanked.
    const QString mask = codeOnly(text);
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
    parts << text.mid(start).trimmed();
    // The values of .arg(…) calls.
    QStringList out;
    static const QRegularExpression arg(QStringLiteral(R"(\.\s*arg\s*\()"));
    for (const QString &part : std::as_const(parts)) {
        qsizetype from = 0;
        bool hadArg = false;
        const QString partMask = codeOnly(part);
        for (auto m = arg.match(partMask, from); m.hasMatch(); m = arg.match(partMask, from)) {
            const qsizetype open = m.capturedEnd() - 1;
            const qsizetype close = closingOf(partMask, open);
            if (close < 0)
                break;
            int d = 0;
            qsizetype s = open + 1;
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
        if (!hadArg)
            out << part;
        else
            out << part.left(partMask.indexOf(arg)).trimmed();
    }
    out.removeAll(QString());
    return out;
}

// Whether a part joined into markup is fixed or escaped: a literal, a
// number, a named constant (kColour), an escaped text, a ViewText's markup,
// a caption the kit escapes.
bool escapedPart(const QString &part)
{
    static const QRegularExpression fixed(QStringLiteral(
        R"re(^(?:(?:(?:u8|u|U|L)?"(?:[^"\\]|\\.)*"\s*)+(?:_s|_L1|_qs)?|QStringLiteral\((?:\s*"(?:[^"\\]|\\.)*")+\s*\)|QLatin1String\("[^"]*"\)|QString\(\)|\d+|(?:\w+::)*k[A-Z]\w*)$|\.\s*toHtmlEscaped\s*\(\s*\)$|\.\s*markup\s*\(\s*\)$|^(?:QString::number|QLocale\(\)\.toString|requiredCaptionHtml|tr)\s*\()re"));
    QString trimmed = part.trimmed();
    if (fixed.match(trimmed).hasMatch())
        return true;
    // A bracketed choice of texts: each branch fixed or escaped.
    if (trimmed.startsWith(u'(') && closingOf(codeOnly(trimmed), 0) == trimmed.size() - 1) {
        trimmed = trimmed.mid(1, trimmed.size() - 2).trimmed();
        const QString mask = codeOnly(trimmed);
        int depth = 0;
        qsizetype question = -1;
        qsizetype colon = -1;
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
        const auto branchFixed = [](const QString &branch) {
            bool joined = false;
            const QStringList parts = joinedParts(branch, &joined);
            return escapedPart(branch)
                   || (joined && std::all_of(parts.begin(), parts.end(), [](const QString &p) { return escapedPart(p); }));
        };
        if (question > 0 && colon > question)
            return branchFixed(trimmed.mid(question + 1, colon - question - 1)) && branchFixed(trimmed.mid(colon + 1));
        return branchFixed(trimmed);
    }
    // A fixed text filled from fixed or escaped values: kLink.arg(kTerms).
    bool joined = false;
    const QStringList parts = joinedParts(trimmed, &joined);
    return joined && parts.size() > 1 && parts.size() < 12 && parts.first() != trimmed
           && std::all_of(parts.begin(), parts.end(), [](const QString &p) { return escapedPart(p); });
}

// A text joined from parts one of which is neither fixed nor escaped.
bool joinsAnOutsideValue(const QString &text)
{
    bool joined = false;
    const QStringList parts = joinedParts(text, &joined);
    return joined && std::any_of(parts.begin(), parts.end(), [](const QString &part) { return !escapedPart(part); });
}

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

// Markup made from outside values without its kind: a rich label, a label
// set to draw rich text, or ViewText::html given a joined text with an
// unescaped part; a text edit's guessing setText / append, setMarkdown and a
// rich editor's initial HTML given anything but a ViewText's markup.
QList<Site> unescapedMarkup(const SourceFile &file)
{
    if (!file.path.startsWith(QLatin1String("app/")) && !file.path.startsWith(QLatin1String("host/")))
        return {};
    const QString code = codeOnly(file.text, true);
    QList<Site> sites;
    const auto add = [&](qsizetype at, const QString &what) { sites.append(siteAt(file, at, what)); };
    // Rich labels and ViewText::html, fed a joined text.
    static const QRegularExpression joinedInto(QStringLiteral(R"(\b(?:platform::)?(richLabel|ViewText::html)\s*\()"));
    for (auto it = joinedInto.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        if (joinsAnOutsideValue(argumentOf(code, m.capturedEnd() - 1)))
            add(m.capturedStart(), m.captured(1) + QStringLiteral(" of an unescaped value"));
    }
    // Labels this file sets to draw rich text, and their texts.
    static const QRegularExpression rich(QStringLiteral(R"(\b(\w+)\s*->\s*setTextFormat\s*\(\s*Qt::RichText\s*\))"));
    QStringList richNames;
    for (auto it = rich.globalMatch(code); it.hasNext();)
        richNames << it.next().captured(1);
    for (const QString &name : std::as_const(richNames)) {
        const QRegularExpression set(QStringLiteral(R"((?<![\w.>])%1\s*->\s*setText\s*\()").arg(QRegularExpression::escape(name)));
        for (auto it = set.globalMatch(code); it.hasNext();) {
            const auto m = it.next();
            if (joinsAnOutsideValue(argumentOf(code, m.capturedEnd() - 1)))
                add(m.capturedStart(), QStringLiteral("a rich label's unescaped value"));
        }
    }
    // Text edits that guess the kind.
    static const QRegularExpression edit(QStringLiteral(R"(\b(?:QTextEdit|QTextBrowser)\s*\*\s*(\w+)|\b(\w+)\s*=\s*new\s+(?:QTextEdit|QTextBrowser)\b)"));
    QStringList edits;
    for (auto it = edit.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        edits << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    static const QRegularExpression markupOnly(QStringLiteral(R"(\.\s*markup\s*\(\s*\)\s*$|^\s*(?:u8?)?"[^"]*"(?:_s)?\s*$|^\s*(?:QString\(\)|\{\})\s*$)"));
    for (const QString &name : std::as_const(edits)) {
        const QRegularExpression set(QStringLiteral(R"((?<![\w.>])%1\s*->\s*(setText|append)\s*\()").arg(QRegularExpression::escape(name)));
        for (auto it = set.globalMatch(code); it.hasNext();) {
            const auto m = it.next();
            if (!markupOnly.match(argumentOf(code, m.capturedEnd() - 1)).hasMatch())
                add(m.capturedStart(), QStringLiteral("a text edit's ") + m.captured(1) + QStringLiteral(" guesses the kind"));
        }
    }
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
    return sites;
}

// The fields whose records keep HTML or plain text, read as one kind only.
QList<Site> mixedFieldsReadPlain(const SourceFile &file)
{
    const QString code = codeOnly(file.text);
    static const QRegularExpression plain(QStringLiteral(
        R"(\bViewText::plain\s*\(\s*[\w.>\-\(\)\*]*?(?:\.|->)(?:notes|description|customLogMessage)\b[^,;]*?\))"));
    QList<Site> sites;
    for (auto it = plain.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        sites.append(siteAt(file, m.capturedStart(), QStringLiteral("a field of HTML or plain read as plain")));
    }
    return sites;
}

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
                       "}\n")};
    QList<int> lines;
    for (const Site &site : unescapedMarkup(fixture))
        lines << site.line;
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<int>{2, 4, 6, 8, 11, 13, 14, 19, 22})) << describe(unescapedMarkup(fixture)).toStdString();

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
    for (const SourceFile &file : files) {
        const QString blank = codeOnly(file.text);
        for (const Site &site : unescapedMarkup(file) + mixedFieldsReadPlain(file)) {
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
