// The strict readers of the connection status records.

#include "app/integrations/integration_status.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks how connection records are read from JSON, with no network or screen: integrationObject()
// turns a literal into an object, and each test hands the result to a reader. Flags, dates and
// aliases are read leniently, while a text field of the wrong type makes the whole record come
// back empty.
QJsonObject integrationObject(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

TEST(IntegrationStatus, GmailFlagsTextsAndAliases)
{
    // Only the boolean true connects.
    for (const char *json : {R"({"connected":"true"})", R"({"connected":1})", R"({"connected":null})", "{}"}) {
        // A flag of the wrong type reads as not connected, but the record itself still arrives.
        const auto status = GmailStatus::fromJson(integrationObject(json));
        ASSERT_TRUE(status) << json;
        EXPECT_FALSE(status->connected) << json;
    }
    const auto bare = GmailStatus::fromJson(integrationObject(R"({"connected":true})"));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->connected);
    EXPECT_FALSE(bare->email);
    EXPECT_FALSE(bare->connectedAt);
    EXPECT_TRUE(bare->aliases.isEmpty());

    const auto full = GmailStatus::fromJson(
        integrationObject(R"({"connected":true,"email":"  a@b.co ","aliases":["x@b.co",5],"token_expired":true})"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->email, u"a@b.co"_s);
    // The address above loses its outer spaces, and a number among the aliases is kept as text.
    EXPECT_EQ(full->aliases, (QStringList{u"x@b.co"_s, u"5"_s}));
    // A lone string is not taken as a list of one.
    EXPECT_TRUE(GmailStatus::fromJson(integrationObject(R"({"aliases":"x@b.co"})"))->aliases.isEmpty());

    // A text field of another type makes the answer unreadable.
    EXPECT_FALSE(GmailStatus::fromJson(integrationObject(R"({"connected":true,"email":5})")));
    EXPECT_FALSE(WhatsappStatus::fromJson(integrationObject(R"({"business_name":["x"]})")));
    EXPECT_FALSE(MetaAdsStatus::fromJson(integrationObject(R"({"is_connected":true,"page_id":7})")));
    EXPECT_FALSE(MetaAdsAccount::fromJson(integrationObject(R"({"timezone_name":false})")));
}

TEST(IntegrationStatus, ConnectedAtDates)
{
    struct Case
    {
        QJsonValue value;
        std::optional<QDateTime> expected;
    };
    const QDateTime utc(QDate(2025, 6, 2), QTime(9, 30), QTimeZone::utc());
    // Offsets are resolved to the same instant: 15:00 at +05:30 and 04:30 at -0500 are both 09:30
    // UTC. Six decimals are cut to milliseconds, .123456 to 123. A date alone means local
    // midnight, and month 13 gives no date.
    const QList<Case> cases{
        {QJsonValue(u""_s), std::nullopt},
        {QJsonValue(12345), std::nullopt},
        {QJsonValue(u"yesterday"_s), std::nullopt},
        {QJsonValue(u"2025-13-02T09:30:00Z"_s), std::nullopt},
        {QJsonValue(QJsonValue::Null), std::nullopt},
        {QJsonValue(u"2025-06-02T09:30:00Z"_s), utc},
        {QJsonValue(u"2025-06-02T09:30:00.123456Z"_s), utc.addMSecs(123)},
        {QJsonValue(u"2025-06-02T15:00:00+05:30"_s), utc},
        {QJsonValue(u"2025-06-02T04:30:00-0500"_s), utc},
        {QJsonValue(u"2025-06-02"_s), QDateTime(QDate(2025, 6, 2), QTime(0, 0))},
    };
    for (const Case &c : cases) {
        const auto parsed = integration_json::dateTime(c.value);
        // Presence is compared first, because the block below dereferences both values.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.value.toVariant().toString().toStdString();
        if (parsed) {
            // Compared as instants, so the time zone each value is held in does not matter.
            EXPECT_EQ(parsed->toMSecsSinceEpoch(), c.expected->toMSecsSinceEpoch());
        }
    }
    // A bad date never fails the answer.
    const auto status = WhatsappStatus::fromJson(integrationObject(R"({"connected":true,"connected_at":42})"));
    ASSERT_TRUE(status);
    EXPECT_FALSE(status->connectedAt);
}

TEST(IntegrationStatus, MetaAccountLooseFields)
{
    const auto account = MetaAdsAccount::fromJson(integrationObject(
        R"({"id":" act_1 ","name":"Ads","currency":"INR","account_status":"2","balance":120.5,"amount_spent":" 30 "})"));
    // Types are bent here: the text "2" is read as the number 2, the number 120.5 as text, and
    // outer spaces are trimmed.
    ASSERT_TRUE(account);
    EXPECT_EQ(account->id, u"act_1"_s);
    EXPECT_EQ(account->accountStatus, 2);
    EXPECT_EQ(account->balance, u"120.5"_s);
    EXPECT_EQ(account->amountSpent, u"30"_s);
    // A status word that is no number leaves the field empty without failing the account.
    EXPECT_FALSE(MetaAdsAccount::fromJson(integrationObject(R"({"account_status":"active"})"))->accountStatus);
}

} // namespace
