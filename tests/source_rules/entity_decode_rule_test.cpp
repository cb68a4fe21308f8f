// Character references are decoded in one pass from left to right
// (TemplateHtml::decodeReferences): replacing them one after another reads
// what an earlier one produced, so a typed "&lt;" (stored "&amp;lt;") would
// come out "<". No code replaces an entity by itself.

#include "tests/source_rules/source_scan.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace source_rules;

namespace {

QList<Site> entityReplacements(const SourceFile &file)
{
    static const QRegularExpression replace(QStringLiteral(
        R"re((?:->|\.)\s*replace\s*\(\s*(?:u8?|QStringLiteral\(|QLatin1String\()?\s*"&(?:[A-Za-z]+|#\d+|#[xX][0-9A-Fa-f]+);")re"));
    QList<Site> sites;
    const QString code = codeOnly(file.text, true);
    const QString blanked = codeOnly(file.text);
    for (auto it = replace.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        // Only a call in code, not text that looks like one inside a literal.
        if (blanked.mid(match.capturedStart(), 8) != code.mid(match.capturedStart(), 8))
            continue;
        sites.append({file.path, lineOf(code, match.capturedStart()), match.captured(0)});
    }
    return sites;
}

TEST(EntityDecodeRuleTest, EntitiesAreDecodedInOnePass)
{
    const SourceFile fixture{QStringLiteral("app/x/preview.cpp"),
                             QStringLiteral("QString f(QString t) {\n"
                                            "    t.replace(u\"&amp;\"_s, u\"&\"_s).replace(u\"&lt;\"_s, u\"<\"_s);\n"
                                            "    t.replace(u\"&\"_s, u\"&amp;\"_s); // escaping, not decoding\n"
                                            "    out->replace(QStringLiteral(\"&#39;\"), u\"'\"_s);\n"
                                            "    return TemplateHtml::decodeReferences(t);\n"
                                            "}\n")};
    QList<int> lines;
    for (const Site &site : entityReplacements(fixture))
        lines << site.line;
    EXPECT_EQ(lines, (QList<int>{2, 2, 4}));

    QList<Site> sites;
    for (const SourceFile &file : projectSources())
        sites += entityReplacements(file);
    EXPECT_TRUE(sites.isEmpty()) << describe(sites).toStdString();
}

} // namespace
