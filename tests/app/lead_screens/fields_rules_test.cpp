// The field-group rules without widgets or network: link normalisation,
// phone start and join, the field checks and the server's failure text.

#include "app/lead_screens/fields/lead_field_groups.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(LeadFieldRules, EnsureHttpsKeepsAnySchemeCaseAndPrefixesTheRest)
{
    const std::pair<QString, QString> cases[] = {
        {u""_s, u""_s},
        {u"   "_s, u""_s},
        {u" acme.example "_s, u"https://acme.example"_s},
        {u"www.acme.example"_s, u"https://www.acme.example"_s},
        {u"http://acme.example"_s, u"http://acme.example"_s},
        {u"https://acme.example"_s, u"https://acme.example"_s},
        {u"HTTPS://acme.example"_s, u"HTTPS://acme.example"_s}, // no second scheme in front
        {u"Http://acme.example"_s, u"Http://acme.example"_s},
        {u"ftp://acme.example"_s, u"https://ftp://acme.example"_s},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ensureHttps(in), out) << in.toStdString();
}

TEST(LeadFieldRules, PhoneStartsFromTheSplitOrTheFallbackAndJoinsBack)
{
    struct Case {
        QString stored;
        QString fallback;
        LeadPhoneStart start;
        QString typed;  // the number at save; empty: as started
        QString sent;
    };
    const Case cases[] = {
        // a two-digit code and ten digits: unchanged in, unchanged out
        {u"+919876543210"_s, u"49"_s, {u"9876543210"_s, u"91"_s}, {}, u"+919876543210"_s},
        {u"+1 (415) 555-0100"_s, {}, {u"4155550100"_s, u"1"_s}, {}, u"+14155550100"_s},
        // no "+": shown whole beside the detected code; untouched, sent back as stored
        {u"9876543210"_s, u"49"_s, {u"9876543210"_s, u"49"_s}, {}, u"9876543210"_s},
        {u"0221 555 10138"_s, u"49"_s, {u"0221 555 10138"_s, u"49"_s}, {}, u"0221 555 10138"_s},
        // … and a changed number takes the code
        {u"9876543210"_s, u"49"_s, {u"9876543210"_s, u"49"_s}, u"9876543211"_s, u"+499876543211"_s},
        // no code known at all: the number as typed
        {u"9876543210"_s, {}, {u"9876543210"_s, std::nullopt}, {}, u"9876543210"_s},
        // "+" but too short to split: shown whole and sent back as stored
        {u"+12345"_s, u"91"_s, {u"+12345"_s, u"91"_s}, u"12345"_s, u"+12345"_s},
        // … unless the user typed another number
        {u"+12345"_s, u"91"_s, {u"+12345"_s, u"91"_s}, u"123456"_s, u"+91123456"_s},
        // a split whose code no country has is not used
        {u"+990123456789"_s, {}, {u"+990123456789"_s, std::nullopt}, {}, u"+990123456789"_s},
        // a cleared number sends nothing
        {u"+919876543210"_s, {}, {u"9876543210"_s, u"91"_s}, u" "_s, u""_s},
    };
    for (const Case &c : cases) {
        const LeadPhoneStart start = startLeadPhone(c.stored, c.fallback);
        EXPECT_EQ(start, c.start) << c.stored.toStdString();
        const QString typed = c.typed.isNull() ? start.number : c.typed;
        EXPECT_EQ(joinLeadPhone(start.dialCode, typed, c.stored, start.dialCode), c.sent) << c.stored.toStdString();
    }
    // A code picked for an untouched number applies to it.
    EXPECT_EQ(joinLeadPhone(u"44"_s, u"9876543210"_s, u"9876543210"_s, u"49"_s), u"+449876543210"_s);
    EXPECT_EQ(heldDialCode(u"+91"_s), u"91"_s);
    EXPECT_EQ(heldDialCode(u"+"_s), std::nullopt);
    EXPECT_EQ(localNumber(u"+919876543210"_s), u"9876543210"_s);
    EXPECT_EQ(localNumber(u"12345"_s), u"12345"_s);
}

TEST(LeadFieldRules, FieldChecksGiveTheirMessages)
{
    const LeadFieldGroupDef &basic = leadFieldGroupDef(LeadFieldGroup::BasicInfo);
    const LeadFieldGroupDef &professional = leadFieldGroupDef(LeadFieldGroup::ProfessionalDetails);
    struct Case {
        const LeadFieldGroupDef &group;
        QString key;
        QString text;
        std::optional<QString> error;
    };
    const Case cases[] = {
        {basic, u"name"_s, u"  "_s, u"Please enter first name"_s},
        {basic, u"last_name"_s, u""_s, u"Please enter last name"_s},
        {basic, u"email"_s, u""_s, u"Please enter email"_s},
        {basic, u"email"_s, u"asha@"_s, u"Please enter a valid email"_s},
        {basic, u"email"_s, u" asha@example.com "_s, std::nullopt},
        {basic, u"email"_s, u"a@[10.0.0.1]"_s, std::nullopt},
        {basic, u"secondary_email"_s, u""_s, std::nullopt},
        {basic, u"secondary_email"_s, u"asha@example"_s, u"Please enter a valid email"_s},
        {basic, u"tertiary_email"_s, u"a b@example.com"_s, u"Please enter a valid email"_s},
        {basic, u"mobile_phone"_s, u" "_s, u"Please enter mobile phone"_s},
        {basic, u"city"_s, u""_s, std::nullopt},
        {professional, u"company"_s, u""_s, u"Please enter company name"_s},
        {professional, u"company_phone"_s, u""_s, std::nullopt},
    };
    for (const Case &c : cases) {
        const LeadFieldDef *field = c.group.field(c.key);
        ASSERT_TRUE(field) << c.key.toStdString();
        EXPECT_EQ(validateLeadField(*field, c.text), c.error) << c.key.toStdString() << " " << c.text.toStdString();
    }
}

TEST(LeadFieldRules, FailureTextIsTheDetailTheWholeObjectOrTheFallback)
{
    const QString fallback = u"Failed to update lead"_s;
    const std::pair<QByteArray, QString> cases[] = {
        {R"({"detail":"Email already used"})", u"Email already used"_s},
        {R"({"email":["taken"]})", uR"({"email":["taken"]})"_s},
        {R"({"detail":null})", uR"({"detail":null})"_s},
        {"<html>Bad gateway</html>", fallback},
        {R"(["a","b"])", fallback},
        {"", fallback},
    };
    for (const auto &[body, text] : cases)
        EXPECT_EQ(leadFailureText(body, fallback), text) << body.toStdString();
}
