/*
 * Compares the project's own lower-casing and case-insensitive search with Qt's toLower() and
 * contains() over fixed samples. Qt's answer is the expected value, so no results are written out
 * by hand.
 */
#include "platform/text/case_fold.h"

#include <gtest/gtest.h>

using platform::text::containsLowered;
using platform::text::lowered;
using namespace Qt::StringLiterals;

namespace {

// The quick ASCII path must agree with Qt's own rules on every input,
// including text that leaves ASCII part-way through.
TEST(CaseFoldTest, LoweredAgreesWithQt)
{
    // The last sample holds the neighbours of the ASCII letter ranges: "@" and "[" around the
    // capitals, "`" before the small letters. They must stay unchanged.
    const QStringList samples = {u""_s,       u"abc"_s,         u"Template 12 Follow-up"_s,
                                 u"ALL CAPS"_s, u"Ärger im Büro"_s, u"Big ÄRGER"_s,
                                 u"İstanbul"_s, u"Straße"_s,       u"[Z@a`]"_s};
    for (const QString &s : samples)
        EXPECT_EQ(lowered(s), s.toLower()) << s.toStdString();
}

TEST(CaseFoldTest, ContainsLoweredAgreesWithQt)
{
    struct Case {
        QString text;
        QString needle;
    };
    // The needles are already in lower case, as the function expects. "aaab" with "aab" needs a
    // restart after a partial match, and "@" and "`" differ only in the bit that separates ASCII
    // cases, so folding that bit blindly would match them.
    const QList<Case> cases = {
        {u"Template 12 Follow-up"_s, u"follow"_s}, {u"Template 12 Follow-up"_s, u"up"_s},
        {u"Template"_s, u"templates"_s},           {u"aaab"_s, u"aab"_s},
        {u"Bureau"_s, u""_s},                      {u""_s, u"a"_s},
        {u"Ärger im Büro"_s, u"büro"_s},           {u"Ärger im Büro"_s, u"ärger"_s},
        {u"plain ascii"_s, u"ärger"_s},            {u"[Z@a`]"_s, u"z@a"_s},
        {u"@"_s, u"`"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(containsLowered(c.text, c.needle), c.text.contains(c.needle, Qt::CaseInsensitive))
            << c.text.toStdString() << " / " << c.needle.toStdString();
}

} // namespace
