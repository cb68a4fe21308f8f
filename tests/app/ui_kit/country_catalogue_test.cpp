/*
 * Checks the country catalogue and the functions that split, join and validate phone numbers. The
 * catalogue is tested as a whole, through its lookups, and against the names file in the assets,
 * whose entries must all be found by name. The phone tests show that a stored number is split by
 * its count of digits without asking the catalogue, so the calling code that comes out may differ
 * from the one that went in.
 */
#include "app/ui_kit/country_catalogue.h"
#include "app/ui_kit/phone_format.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(CountryCatalogue, RecordsAndCallingCodes)
{
    const QList<Country> &all = CountryCatalogue::all();
    ASSERT_EQ(all.size(), 246);
    QSet<QString> codes;
    // One to four digits with no leading zero and no plus sign: "1876" matches, "+44" does not.
    const QRegularExpression digits(QStringLiteral("^[1-9][0-9]{0,3}$"));
    int nanpAreaCodes = 0;
    for (const Country &c : all) {
        EXPECT_EQ(c.code.size(), 2) << c.name.toStdString();
        EXPECT_TRUE(digits.match(c.dialCode).hasMatch()) << c.code.toStdString();
        EXPECT_FALSE(c.name.isEmpty());
        codes.insert(c.code);
        // Counts the codes that carry an area code after the 1: Jamaica's 1876 counts, the plain 1
        // of the United States does not.
        if (c.dialCode.size() == 4 && c.dialCode.startsWith(QLatin1Char('1')))
            ++nanpAreaCodes;
    }
    // A set drops duplicates, so reaching the full count proves that no two records share a code.
    EXPECT_EQ(codes.size(), 246);
    EXPECT_EQ(nanpAreaCodes, 22);

    const std::pair<const char *, const char *> dial[] = {
        {"IN", "91"}, {"US", "1"}, {"CA", "1"}, {"MP", "1"}, {"JM", "1876"}, {"AS", "1684"}, {"GB", "44"}, {"RU", "7"},
        {"KZ", "7"},  {"AX", "358"}, {"EH", "212"}, {"CW", "599"}, {"AE", "971"},
    };
    for (const auto &[code, calling] : dial) {
        const Country *country = CountryCatalogue::byCode(QString::fromLatin1(code));
        // An unknown code gives a null pointer, so this must stop the test before the next line
        // reads through it.
        ASSERT_NE(country, nullptr) << code;
        EXPECT_EQ(country->dialCode, QString::fromLatin1(calling)) << code;
    }
    EXPECT_EQ(CountryCatalogue::byCode(u"IN")->flag, QStringLiteral("🇮🇳"));
    // A flag emoji is a pair of regional indicator symbols, one for each letter. Lower case is
    // accepted; a digit has no such symbol, so "G1" gives an empty string.
    EXPECT_EQ(CountryCatalogue::flagEmoji(u"gb"), QStringLiteral("🇬🇧"));
    EXPECT_EQ(CountryCatalogue::flagEmoji(u"G1"), QString());
}

TEST(CountryCatalogue, Lookups)
{
    // Blanks around the code and its case are ignored.
    EXPECT_EQ(CountryCatalogue::byCode(u" in ")->name, QStringLiteral("India"));
    EXPECT_EQ(CountryCatalogue::byCode(u"XX"), nullptr);
    EXPECT_EQ(CountryCatalogue::byCode(u""), nullptr);
    EXPECT_EQ(CountryCatalogue::byName(u"india")->code, QStringLiteral("IN"));
    // Both names must lead to the same record, so a name lookup can't rely on a single spelling
    // per country.
    EXPECT_EQ(CountryCatalogue::byName(u"Korea, Republic of")->code, QStringLiteral("KR"));
    EXPECT_EQ(CountryCatalogue::byName(u"South Korea")->code, QStringLiteral("KR"));
    EXPECT_EQ(CountryCatalogue::byName(u"Åland Islands")->code, QStringLiteral("AX"));
    EXPECT_EQ(CountryCatalogue::byName(u"Atlantis"), nullptr);
    EXPECT_EQ(CountryCatalogue::byCodeOrName(u"us")->name, QStringLiteral("United States"));
    EXPECT_EQ(CountryCatalogue::byCodeOrName(u"Jamaica")->dialCode, QStringLiteral("1876"));
    EXPECT_EQ(CountryCatalogue::byCodeOrName(u"nowhere"), nullptr);
    // Shared codes resolve to the first record in catalogue order.
    EXPECT_EQ(CountryCatalogue::firstByDialCode(u"1")->code, QStringLiteral("CA"));
    // The whole calling code is compared: 1876 finds Jamaica, not the first country whose code is
    // 1.
    EXPECT_EQ(CountryCatalogue::firstByDialCode(u"1876")->code, QStringLiteral("JM"));
    EXPECT_EQ(CountryCatalogue::firstByDialCode(u"999"), nullptr);
}

TEST(CountryCatalogue, AssetNamesAreCatalogueNames)
{
    QFile file(QStringLiteral(RIVEVAD_SOURCE_DIR "/assets/files/countries.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray names = QJsonDocument::fromJson(file.readAll()).array();
    // A file that doesn't parse gives an empty array, which would pass the loop below unnoticed;
    // the size check catches it.
    ASSERT_EQ(names.size(), 246);
    for (const QJsonValue &name : names)
        EXPECT_NE(CountryCatalogue::byName(name.toString()), nullptr) << name.toString().toStdString();
    EXPECT_EQ(names.first().toString(), QStringLiteral("Afghanistan"));
}

TEST(PhoneFormat, SplitByLengthAlone)
{
    struct Case {
        const char *stored;
        std::optional<PhoneFormat::Split> expected;
    };
    // Only digits count, and the last ten are the national number. Ten digits or fewer leave
    // nothing for a code, so there is no split. "+971 50 123 4567" has twelve digits, so two are
    // left for the code; "+971-5012345678" has thirteen, so three are.
    const Case cases[] = {
        {"", std::nullopt},
        {"9876543210", std::nullopt},
        {"+1234567", std::nullopt},
        {"+1234567890", std::nullopt},
        {"+1 (555) 123-4567", PhoneFormat::Split{QStringLiteral("1"), QStringLiteral("5551234567")}},
        {"+919876543210", PhoneFormat::Split{QStringLiteral("91"), QStringLiteral("9876543210")}},
        // Only the length decides: a 3-digit code with nine national digits splits as two.
        {"+971 50 123 4567", PhoneFormat::Split{QStringLiteral("97"), QStringLiteral("1501234567")}},
        {"+971-5012345678", PhoneFormat::Split{QStringLiteral("971"), QStringLiteral("5012345678")}},
        {"\t+44\u00a02071234567 ", PhoneFormat::Split{QStringLiteral("44"), QStringLiteral("2071234567")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PhoneFormat::parsePhoneNumber(QString::fromUtf8(c.stored)), c.expected) << c.stored;
}

// The calling code may change on the way through, but joining the split parts again must give the
// same stored text.
TEST(PhoneFormat, JoinAndSplitRoundTrips)
{
    struct Case {
        const char *dial;
        const char *number;
        const char *stored;
        // The code the split finds, not the one joined: 18765551234 has eleven digits, so 1876
        // comes back as 1 and the number as 8765551234.
        const char *splitCode;
    };
    const Case cases[] = {
        {"91", "9876543210", "+919876543210", "91"},
        {"+1", "555 123 4567", "+15551234567", "1"},
        // A +1 area code joins into the same eleven digits as +1 and a ten-digit number.
        {"1876", "5551234", "+18765551234", "1"},
        {"1684", "6331234", "+16846331234", "1"},
        {"44", "2071234567", "+442071234567", "44"},
        {"971", "5012345678", "+9715012345678", "971"},
    };
    for (const auto &c : cases) {
        // Joining drops blanks and a plus already present, so "+1" with "555 123 4567" gives a
        // single plus and eleven digits.
        const QString stored = PhoneFormat::joinPhoneNumber(QString::fromUtf8(c.dial), QString::fromUtf8(c.number));
        EXPECT_EQ(stored, QString::fromUtf8(c.stored)) << c.dial;
        const auto split = PhoneFormat::parsePhoneNumber(stored);
        ASSERT_TRUE(split) << c.stored;
        EXPECT_EQ(split->countryCode, QString::fromUtf8(c.splitCode));
        EXPECT_EQ(PhoneFormat::joinPhoneNumber(split->countryCode, split->number), stored);
    }
    // Without a calling code the number stays as it is and gets no plus. Without a number the
    // result is empty, so a calling code is never stored alone; " - " has no digits and counts as
    // no number.
    EXPECT_EQ(PhoneFormat::joinPhoneNumber(QString(), QStringLiteral("12345")), QStringLiteral("12345"));
    EXPECT_EQ(PhoneFormat::joinPhoneNumber(QStringLiteral("91"), QString()), QString());
    EXPECT_EQ(PhoneFormat::joinPhoneNumber(QStringLiteral("91"), QStringLiteral(" - ")), QString());
}

TEST(PhoneFormat, StandardPhoneCheck)
{
    // No value means no error. An empty field passes, so a required field needs its own check;
    // otherwise exactly ten digits pass here, blanks aside, while five or eleven are refused.
    EXPECT_EQ(PhoneFormat::validatePhone(QString()), std::nullopt);
    EXPECT_EQ(PhoneFormat::validatePhone(QStringLiteral("98765 43210")), std::nullopt);
    EXPECT_EQ(PhoneFormat::validatePhone(QStringLiteral("12345")), QStringLiteral("Enter a valid phone number"));
    EXPECT_EQ(PhoneFormat::validatePhone(QStringLiteral("98765432101")), QStringLiteral("Enter a valid phone number"));
}

} // namespace
