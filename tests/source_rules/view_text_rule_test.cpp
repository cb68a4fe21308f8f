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
