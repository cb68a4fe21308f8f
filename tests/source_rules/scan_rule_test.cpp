// The reader the rules stand on: comments and literals blanked in place.

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

using namespace source_rules;

// Checks codeOnly and lineOf on a planted snippet, and projectSources on the real tree.
TEST(SourceScanTest, BlanksCommentsAndLiteralsKeepingOffsets)
{
    const QString code = QStringLiteral("a(\"x; co_await\"); // co_await\n/* [x]{} */ b('\\''); c(R\"(q\")\")\");\n"
                                        "int n = 1'000;");
    const QString only = codeOnly(code);
    // Rules find offsets in the blanked text and use them on the original, so the lengths must
    // match.
    ASSERT_EQ(only.size(), code.size());
    EXPECT_FALSE(only.contains(QStringLiteral("co_await")));
    EXPECT_FALSE(only.contains(QLatin1Char('[')));
    EXPECT_FALSE(only.contains(QLatin1Char('q')));
    EXPECT_TRUE(only.contains(QStringLiteral("b(")));
    // This apostrophe is a digit separator; taken for an opening quote, it would blank what
    // follows.
    EXPECT_TRUE(only.contains(QStringLiteral("int n = 1'000;")));
    // One newline precedes b(, so line numbers start at 1.
    EXPECT_EQ(lineOf(code, code.indexOf(QStringLiteral("b("))), 2);
    // With true as second argument, string literals survive.
    EXPECT_TRUE(codeOnly(code, true).contains(QStringLiteral("\"x; co_await\"")));
}

TEST(SourceScanTest, FindsTheProjectsSources)
{
    const QList<SourceFile> files = projectSources({QStringLiteral("platform")});
    const bool found = std::any_of(files.begin(), files.end(), [](const SourceFile &f) {
        // The match is on the whole path, so moving that header breaks this test.
        return f.path == QStringLiteral("platform/text/plain_labels.h");
    });
    EXPECT_TRUE(found);
}
