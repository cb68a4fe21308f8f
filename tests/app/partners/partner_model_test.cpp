/*
 * Feeds small JSON texts to the partner records' readers and checks the values that come out, or
 * that the reader throws. List rows are read leniently: numbers and flags may come as text, and a
 * blank value falls back to another key. The profile, read through StoredRecord, is stricter about
 * flags and leaves texts as they came. The page reader wraps the rows and adds a total, and the
 * last step of a row's path, writing it back as JSON, is compared character by character.
 */
#include "app/partners/partner_model.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Parse errors are not reported: malformed text yields an empty object, so a typo in a test's JSON
// would quietly be tested as {}.
QJsonObject partnerModelTestJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

TEST(PartnerModel, RowKeysFallBackInOrder)
{
    // Text of spaces alone counts as missing. The name therefore passes over user_name to
    // user.full_name, trimmed, and the contact passes over user.contact to the business phone.
    const Partner named = Partner::fromJson(partnerModelTestJson(
        R"({"id":"17","user_name":"  ","user":{"full_name":" Ann Lee ","contact":"   "},
            "business":{"company_phone":"+44 20 1234"},"leads_count":"12",
            "status_counts":{"IN_PROGRESS":"3"}})"));
    EXPECT_EQ(named.id, 17);
    EXPECT_EQ(named.name, u"Ann Lee"_s);
    EXPECT_EQ(named.contact, u"+44 20 1234"_s);
    EXPECT_EQ(named.leadsCount, 12);
    ASSERT_TRUE(named.statusCounts);
    EXPECT_EQ(named.statusCounts->inProgress, 3);
    // A status the answer leaves out stays unset, which keeps it apart from a count of 0.
    EXPECT_FALSE(named.statusCounts->notStarted);

    // Text that is not wholly a number is not read in part: "x17" does not give 17. The id then
    // falls back to 0, but the leads count to unset.
    const Partner broken = Partner::fromJson(partnerModelTestJson(R"({"id":"x17","leads_count":"many"})"));
    EXPECT_EQ(broken.id, 0);
    EXPECT_TRUE(broken.name.isEmpty());
    EXPECT_FALSE(broken.leadsCount);

    // user_id wins even as 0; user.id only stands in for a missing one.
    EXPECT_EQ(Partner::fromJson(partnerModelTestJson(R"({"user":{"id":9}})")).userId, 9);
    EXPECT_EQ(Partner::fromJson(partnerModelTestJson(R"({"user_id":0,"user":{"id":9}})")).userId, 0);
    EXPECT_EQ(Partner::fromJson(partnerModelTestJson(R"({"user_id":null,"user":{"id":9}})")).userId, 9);
}

TEST(PartnerModel, FlagWalkStopsAtARecognisedAnswer)
{
    struct Case {
        const char *json;
        bool expected;
    };
    // "no" is a recognised answer, so the true under user is never reached. "maybe" is not, so the
    // walk goes on to ndaSigned. Text is matched without regard to case or outer spaces. Of the
    // numbers here 1 means true, while 2 settles nothing and the result ends as false.
    const Case cases[] = {
        {R"({"nda_signed":"no","user":{"nda_signed":true}})", false},
        {R"({"nda_signed":"maybe","ndaSigned":"YES"})", true},
        {R"({"nda_signed":1})", true},
        {R"({"nda_signed":2})", false},
        {R"({"nda_signed":null,"user":{"nda_signed":" True "}})", true},
        {R"({})", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Partner::fromJson(partnerModelTestJson(c.json)).ndaSigned, c.expected) << c.json;
}

TEST(PartnerModel, NestedValuesOfTheWrongKindFail)
{
    EXPECT_THROW(Partner::fromJson(partnerModelTestJson(R"({"user":"Ann"})")), std::invalid_argument);
    EXPECT_THROW(Partner::fromJson(partnerModelTestJson(R"({"status_counts":[1]})")), std::invalid_argument);
    // Null stands for an absent object, so only a value of another kind is an error.
    EXPECT_NO_THROW(Partner::fromJson(partnerModelTestJson(R"({"user":null,"business":null})")));
    // One row that is not an object fails the whole page; it is not skipped.
    EXPECT_THROW(PartnersModel::fromJson(partnerModelTestJson(R"({"results":[1]})")), std::invalid_argument);
    // The profile accepts neither "yes" nor 1 as a flag, although the row reader takes both forms.
    EXPECT_THROW(PartnerDetails::fromJson(StoredRecord::fromAnswer(partnerModelTestJson(R"({"nda_confirmed":"yes"})"))), std::invalid_argument);
    EXPECT_THROW(PartnerDetails::fromJson(StoredRecord::fromAnswer(partnerModelTestJson(R"({"user":{"nda_signed":1}})"))),
                 std::invalid_argument);
    EXPECT_THROW(PartnerDetails::fromJson(StoredRecord::fromAnswer(partnerModelTestJson(R"({"companies":{}})"))), std::invalid_argument);
}

TEST(PartnerModel, PageTotalComesFromTotalData)
{
    const PartnersModel page = PartnersModel::fromJson(partnerModelTestJson(R"({"totalData":"42","count":40})"));
    EXPECT_EQ(page.totalData, 42);
    EXPECT_TRUE(page.results.isEmpty());
    // A count is not used even when it is the only total there is.
    EXPECT_EQ(PartnersModel::fromJson(partnerModelTestJson(R"({"count":40})")).totalData, 0);
}

TEST(PartnerModel, ToJsonWritesEveryKeyInOrderWithNulls)
{
    const Partner partner = Partner::fromJson(partnerModelTestJson(R"({"id":5})"));
    // The keys are not in alphabetical order, and QJsonObject sorts its keys, so it could not
    // produce this text. Missing texts are written as "", unset numbers as null.
    EXPECT_EQ(partner.toJson().toJson(),
              R"({"id":5,"userId":null,"name":"","email":"","businessName":"","country":"","contact":"",)"
              R"("userType":"","createdOn":"","type":"","leadsCount":null,"statusCounts":null,)"
              R"("nda_signed":false,"partnership_agreement":false})");
}

TEST(PartnerModel, ProfileKeepsTextsAsReceived)
{
    const PartnerDetails details = PartnerDetails::fromJson(StoredRecord::fromAnswer(partnerModelTestJson(
        R"({"id":3,"city":" Pune ","status_counts":[1,2],"zip_code":411001})")));
    // The spaces stay, where a row's name would lose them.
    EXPECT_EQ(details.city, u" Pune "_s);
    EXPECT_EQ(details.zipCode, u"411001"_s);
    // A list in place of the counts leaves them unset here; the same value makes the row reader
    // throw.
    EXPECT_FALSE(details.statusCounts);
    // Without a user in the answer there is still a default one, so its members can be read
    // without a check.
    EXPECT_EQ(details.user.id, 0);
    EXPECT_TRUE(details.user.email.isEmpty());
}
