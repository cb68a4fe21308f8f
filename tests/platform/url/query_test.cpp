/*
 * Pins down how text is encoded for addresses: three encodings side by side, single path segments,
 * detection of dot segments, and a builder that joins encoded pairs into a query string. The
 * expected strings are written out in full, so a change to any character's treatment shows up
 * here.
 */
#include "platform/url/query.h"

#include <gtest/gtest.h>

using namespace platform::url;

TEST(UrlEncode, TableOfEncodings)
{
    struct Case { const char *text; const char *percent; const char *component; const char *form; };
    // The encodings differ in two places: a space is "+" in the form column and "%20" elsewhere,
    // and the component column leaves !*'() as they are. A literal "+" becomes "%2B" in all three,
    // or it would read as a space in form data.
    const Case cases[] = {
        {"sales & ops", "sales%20%26%20ops", "sales%20%26%20ops", "sales+%26+ops"},
        {"a+b", "a%2Bb", "a%2Bb", "a%2Bb"},
        {"AZaz09-._~", "AZaz09-._~", "AZaz09-._~", "AZaz09-._~"},
        {"!*'()", "%21%2A%27%28%29", "!*'()", "%21%2A%27%28%29"},
        {"a/b?c#d=e", "a%2Fb%3Fc%23d%3De", "a%2Fb%3Fc%23d%3De", "a%2Fb%3Fc%23d%3De"},
        {"x,y", "x%2Cy", "x%2Cy", "x%2Cy"},
        {"é中😀", "%C3%A9%E4%B8%AD%F0%9F%98%80", "%C3%A9%E4%B8%AD%F0%9F%98%80", "%C3%A9%E4%B8%AD%F0%9F%98%80"},
        {"100%", "100%25", "100%25", "100%25"},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(percentEncode(text), QString::fromUtf8(c.percent)) << c.text;
        EXPECT_EQ(componentEncode(text), QString::fromUtf8(c.component)) << c.text;
        EXPECT_EQ(formEncode(text), QString::fromUtf8(c.form)) << c.text;
    }
    EXPECT_EQ(pathSegment(u"a/b c"), u"a%2Fb%20c");
    // A dot step cannot be written as a path step: its dots are encoded, and
    // an address that still holds one (decoded) is refused by the transport.
    EXPECT_EQ(pathSegment(u".."), u"%2E%2E");
    EXPECT_EQ(pathSegment(u"."), u"%2E");
    // Only a segment that is exactly one or two dots is special; three dots or a dot within a name
    // stay as typed.
    EXPECT_EQ(pathSegment(u"..."), u"...");
    EXPECT_EQ(pathSegment(u"v1.2"), u"v1.2");
    // Encoded dots count in either letter case, while dots in the query part do not, as they are
    // no path step.
    const std::pair<const char *, bool> addresses[] = {
        {"https://h/api/sheets/Q1/rows/", false},
        {"https://h/api/sheets/../rows/", true},
        {"https://h/api/sheets/%2E%2E/rows/", true},
        {"https://h/api/sheets/%2e/rows/", true},
        {"https://h/api/sheets/.../rows/", false},
        {"https://h/api/v1.2/?q=..", false},
    };
    for (const auto &[address, climbs] : addresses)
        EXPECT_EQ(holdsDotSegment(QString::fromUtf8(address)), climbs) << address;
}

TEST(UrlQueryBuilder, KeepsOrderRepeatsAndEncodesKeys)
{
    QueryBuilder query(Encoding::Form);
    query.add(u"page", 2).add(u"search", u"a b&c=d").add(u"tag", u"x").add(u"tag", u"y");
    query.add(u"my key", QStringLiteral("v+w")).add("ordering", "-createdAt");
    // An encoding given to add() applies to that pair alone: here the space becomes "%20" though
    // the builder uses "+".
    query.add(u"raw", u"a b", Encoding::Percent);
    EXPECT_EQ(query.toString(), u"page=2&search=a+b%26c%3Dd&tag=x&tag=y&my+key=v%2Bw&ordering=-createdAt&raw=a%20b");
    EXPECT_TRUE(QueryBuilder().isEmpty());
    EXPECT_EQ(QueryBuilder().toString(), QString());
    // An empty value still writes its key and the equals sign.
    EXPECT_EQ(QueryBuilder().add(u"e", u"").toString(), u"e=");
}
