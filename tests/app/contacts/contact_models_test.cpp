/*
 * Turns short JSON texts into contact rows, pages, details and logs, and checks what the readers
 * accept, replace by a default or refuse. Most texts pass through parse and then
 * StoredRecord::fromAnswer before a fromJson reads them; the log reader takes the parsed object
 * directly. A refusal is a std::invalid_argument, and one bad entry fails the answer around it.
 * Contact rows are mostly strict about types, while contact details convert many numbers and texts
 * but stay strict about ids, booleans and containers. The tests share no state and may run in any
 * order.
 */
#include "app/contacts/contact_data.h"
#include "app/contacts/contact_details.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Malformed text is reported as a failure but still returns an empty object. Without the check, a
// typing error in a test's JSON would look like a record with no fields. EXPECT is used because
// ASSERT works only in functions that return void.
QJsonObject parse(const char *text)
{
    QJsonParseError error;
    const auto doc = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return doc.object();
}

TEST(ContactModel, EnvelopeCountAndResults)
{
    EXPECT_EQ(ContactModel::fromJson(StoredRecord::fromAnswer({})).count, 0);
    EXPECT_TRUE(ContactModel::fromJson(StoredRecord::fromAnswer(parse(R"({"results":null})"))).results.isEmpty());
    // The envelope gives both totalData and count with different numbers, which shows that count
    // is read from its own key. A null next is accepted.
    const auto model = ContactModel::fromJson(StoredRecord::fromAnswer(
        parse(R"({"totalData":40,"count":25,"next":null,"previous":"p","results":[{"id":1},{"id":2}]})")));
    EXPECT_EQ(model.count, 25);
    ASSERT_EQ(model.results.size(), 2);
    EXPECT_EQ(model.results[1].id, 2);
}

TEST(ContactData, RowWithOnlyIdTakesDefaults)
{
    // Missing plain fields become empty text, 0 or false. The optional ones stay unset, so that
    // "not given" can still be told from a default.
    const auto row = ContactData::fromJson(StoredRecord::fromAnswer(parse(R"({"id":7})")));
    EXPECT_EQ(row.id, 7);
    EXPECT_EQ(row.name, "");
    EXPECT_EQ(row.countryCode, "");
    EXPECT_EQ(row.businessId, 0);
    EXPECT_FALSE(row.verified);
    EXPECT_TRUE(row.partnerAssignments.isEmpty());
    EXPECT_TRUE(row.tags.isEmpty());
    EXPECT_FALSE(row.tertiaryEmail);
    EXPECT_FALSE(row.associatedCompanyId);
    EXPECT_FALSE(row.createdBy);
    EXPECT_FALSE(row.isConversationStarted);
}

TEST(ContactData, CountryObjectWinsOverCountryCode)
{
    EXPECT_EQ(ContactData::fromJson(StoredRecord::fromAnswer(parse(R"({"country_object":{"code":"IN"},"country_code":"US"})"))).countryCode, "IN");
    // A country object without a code does not win: the reader falls back to country_code and
    // gives US.
    EXPECT_EQ(ContactData::fromJson(StoredRecord::fromAnswer(parse(R"({"country_object":{"name":"x"},"country_code":"US"})"))).countryCode, "US");
    EXPECT_EQ(ContactData::fromJson(StoredRecord::fromAnswer(parse(R"({})"))).countryCode, "");
}

TEST(ContactData, WhatsappFlagIsReadTolerantlyFromObjectsOnly)
{
    // There are three outcomes. Anything but an object leaves the field unset, an object without
    // the flag reads as false, and otherwise the flag is converted: text is trimmed and compared
    // without regard to case, and a number other than 0, such as 2, is true.
    const struct {
        const char *json;
        std::optional<bool> whatsapp;
    } cases[] = {
        {R"({"is_conversation_started":{"whatsapp":"Yes "}})", true},
        {R"({"is_conversation_started":{"whatsapp":"no"}})", false},
        {R"({"is_conversation_started":{"whatsapp":2}})", true},
        {R"({"is_conversation_started":{"whatsapp":0}})", false},
        {R"({"is_conversation_started":{}})", false},
        {R"({"is_conversation_started":true})", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto row = ContactData::fromJson(StoredRecord::fromAnswer(parse(c.json)));
        // Presence is compared first and stops the test on a mismatch, because dereferencing an
        // empty optional below would be undefined behaviour.
        ASSERT_EQ(row.isConversationStarted.has_value(), c.whatsapp.has_value()) << c.json;
        if (c.whatsapp) {
            EXPECT_EQ(row.isConversationStarted->whatsapp, *c.whatsapp) << c.json;
        }
    }
}

TEST(ContactData, WrongJsonTypeFailsTheRowAndItsPage)
{
    // Each text has exactly one value of the wrong type. Rows do not convert between text and
    // numbers, so "12" is refused as an id.
    const char *bad[] = {
        R"({"id":"12"})",
        R"({"verified":"true"})",
        R"({"name":5})",
        R"({"partner_assignments":{}})",
        R"({"tags":"a"})",
        R"({"created_by":[]})",
        R"({"created_by":{"id":1,"email":3}})",
        R"({"country_object":"IN"})",
        R"({"associated_company_id":"3"})",
    };
    for (const char *json : bad) {
        EXPECT_THROW(ContactData::fromJson(StoredRecord::fromAnswer(parse(json))), std::invalid_argument) << json;
        // The same bad row is placed in an otherwise valid page, for example
        // {"count":1,"results":[{"id":"12"}]}. The page must fail as a whole, not drop the row.
        const QByteArray page = QByteArray(R"({"count":1,"results":[)") + json + "]}";
        EXPECT_THROW(ContactModel::fromJson(StoredRecord::fromAnswer(parse(page.constData()))), std::invalid_argument) << json;
    }
    EXPECT_THROW(ContactModel::fromJson(StoredRecord::fromAnswer(parse(R"({"next":3})"))), std::invalid_argument);
    EXPECT_THROW(ContactModel::fromJson(StoredRecord::fromAnswer(parse(R"({"totalData":"3"})"))), std::invalid_argument);
    EXPECT_THROW(ContactModel::fromJson(StoredRecord::fromAnswer(parse(R"({"results":[1]})"))), std::invalid_argument);
    // fromBody starts from raw bytes. Text that is not JSON raises the same exception type as a
    // wrong field, so one catch covers both.
    EXPECT_THROW(ContactModel::fromBody("not json"), std::invalid_argument);
}

TEST(ContactData, CopyWithReplacesOnlyWhatIsGiven)
{
    const auto row = ContactData::fromJson(StoredRecord::fromAnswer(
        parse(R"({"id":3,"call_status":"a","call_remark":"b","remarks":"c","tags":["x"],"created_by":{"id":9}})")));
    // The arguments are call status, call remark and remark, in that order; those left out keep
    // the value of the row.
    const auto copy = row.copyWith(QStringLiteral("new"));
    EXPECT_EQ(copy.callStatus, "new");
    EXPECT_EQ(copy.callRemark, "b");
    EXPECT_EQ(copy.remark, "c");
    EXPECT_EQ(copy.id, 3);
    EXPECT_EQ(copy.tags, row.tags);
    EXPECT_EQ(copy.createdBy, row.createdBy);
    // An empty string is a value and clears the remark, while std::nullopt means "keep". Mixing
    // them up would erase a field or make it impossible to clear.
    EXPECT_EQ(row.copyWith(std::nullopt, std::nullopt, QString()).remark, "");
}

TEST(ContactDetails, BodyWithOnlyIdTakesDefaults)
{
    // The id is the only key given, so every other value here is a default: empty text, an unset
    // optional or an empty list.
    const auto d = ContactDetails::fromJson(StoredRecord::fromAnswer(parse(R"({"id":7})")));
    EXPECT_EQ(d.id, 7);
    EXPECT_EQ(d.name, "");
    EXPECT_EQ(d.createdOn, "");
    EXPECT_FALSE(d.lastName);
    EXPECT_FALSE(d.verified);
    EXPECT_FALSE(d.websiteUrl);
    EXPECT_TRUE(d.partnerAssignments.isEmpty());
    EXPECT_TRUE(d.associatedDeals.isEmpty());
    EXPECT_TRUE(d.experience.isEmpty());
    EXPECT_TRUE(d.education.isEmpty());
}

TEST(ContactDetails, TolerantScalars)
{
    // Adjacent literals are joined by the compiler into one JSON object.
    const auto d = ContactDetails::fromJson(StoredRecord::fromAnswer(parse(
        R"({"partners_count":"3","business_id":"12","follower_count":1520.7,"connections_count":"1.5k",)"
        R"("recent_post_count":"8","name":5,"title":true})")));
    EXPECT_EQ(d.partnersCount, 3);
    EXPECT_EQ(d.businessId, 12);
    // The fraction is cut off, not rounded: 1520.7 gives 1520, not 1521.
    EXPECT_EQ(d.followerCount, 1520);
    // Text that is only partly a number gives no value; "1.5k" becomes neither 1 nor 1500.
    EXPECT_FALSE(d.connectionsCount);
    EXPECT_EQ(d.recentPostCount, 8);
    // Text fields accept other scalars and keep their written form, so 5 becomes "5" and true
    // becomes "true".
    EXPECT_EQ(d.name, "5");
    EXPECT_EQ(d.title, "true");
    // An unreadable count is unset, not 0, so it cannot be mistaken for a contact without
    // partners.
    EXPECT_FALSE(ContactDetails::fromJson(StoredRecord::fromAnswer(parse(R"({"partners_count":"x"})"))).partnersCount);
    // A whole count written with a fraction is that count, not absent.
    EXPECT_EQ(ContactDetails::fromJson(StoredRecord::fromAnswer(parse(R"({"partners_count":3.0})"))).partnersCount, 3);
}

TEST(ContactDetails, WebsiteFallsBackToTheLinkedCompany)
{
    const auto fromCompany = ContactDetails::fromJson(StoredRecord::fromAnswer(
        parse(R"({"associated_company_info":{"id":"4","website":"https://a.example"}})")));
    EXPECT_EQ(fromCompany.websiteUrl, "https://a.example");
    ASSERT_TRUE(fromCompany.associatedCompanyInfo);
    // The id of the linked company may be text, "4" here, whereas the contact's own id must be a
    // number.
    EXPECT_EQ(fromCompany.associatedCompanyInfo->id, 4);
    const auto own = ContactDetails::fromJson(StoredRecord::fromAnswer(
        parse(R"({"website_url":"https://own.example","associated_company_info":{"website":"https://a.example"}})")));
    // The contact's own address has priority; the company's is used only when there is none.
    EXPECT_EQ(own.websiteUrl, "https://own.example");
}

TEST(ContactDetails, ExperienceAndEducationEntries)
{
    const auto d = ContactDetails::fromJson(StoredRecord::fromAnswer(parse(
        R"({"experience":[{"company":"Acme","title":"CTO","start_date":"2020"},"text",null],)"
        R"("education":[{"school":"","institution":"MIT","field":"CS","logo_url":"l"}],)"
        R"("associated_deals":[{"id":"5","deal_name":"D","deal_amount":"12.5"}]})")));
    // Only the object among the three entries is kept; the text and the null are skipped without
    // an error. Associated deals are stricter, and a number in that list throws.
    ASSERT_EQ(d.experience.size(), 1);
    EXPECT_EQ(d.experience[0].company, "Acme");
    // Entries are read under alternative keys: here title fills the position and start_date the
    // start.
    EXPECT_EQ(d.experience[0].position, "CTO");
    EXPECT_EQ(d.experience[0].start, "2020");
    EXPECT_FALSE(d.experience[0].end);
    ASSERT_EQ(d.education.size(), 1);
    EXPECT_EQ(d.education[0].school, ""); // an empty text counts as present
    EXPECT_EQ(d.education[0].fieldOfStudy, "CS");
    EXPECT_EQ(d.education[0].logo, "l");
    ASSERT_EQ(d.associatedDeals.size(), 1);
    EXPECT_EQ(d.associatedDeals[0].id, 5);
    // The amount comes from text. 12.5 has an exact binary form, so comparing with == is reliable.
    EXPECT_EQ(d.associatedDeals[0].dealAmount, 12.5);
}

TEST(ContactDetails, WrongContainerOrBooleanTypeFails)
{
    // Booleans are not converted: the number 1 and the text "false" are both refused. A list or
    // nested object of another type fails the whole record.
    const char *bad[] = {
        R"({"id":"7"})",
        R"({"verified":"true"})",
        R"({"is_premium":1})",
        R"({"open_to_work":"false"})",
        R"({"partner_assignments":{}})",
        R"({"associated_deals":{}})",
        R"({"associated_deals":[1]})",
        R"({"experience":"x"})",
        R"({"education":{}})",
        R"({"associated_company_info":"x"})",
        R"({"created_by":"x"})",
        R"({"updated_by":{"id":"1"}})",
    };
    for (const char *json : bad)
        EXPECT_THROW(ContactDetails::fromJson(StoredRecord::fromAnswer(parse(json))), std::invalid_argument) << json;
}

TEST(ContactDetails, CopyWithReplacesOnlyTheRemark)
{
    const auto d = ContactDetails::fromJson(StoredRecord::fromAnswer(parse(R"({"id":1,"call_status":"s","call_remark":"r","remarks":"old"})")));
    // The two std::nullopt arguments skip the call fields to reach the remark, the third argument.
    const auto copy = d.copyWith(std::nullopt, std::nullopt, QStringLiteral("new"));
    EXPECT_EQ(copy.remark, "new");
    EXPECT_EQ(copy.callStatus, "s");
    EXPECT_EQ(copy.callRemark, "r");
}

TEST(ContactLogs, ReadsEntriesInOrder)
{
    // The contact_name of 5 is accepted although it is not text, while a total_logs given as text
    // is refused by the test below.
    const auto response = ContactLogsResponse::fromJson(parse(
        R"({"contact_id":3,"total_logs":2,"contact_name":5,"logs":[)"
        R"({"action":"Created","timestamp":"t1","extra_info":{"a":1},"performed_by":{"id":2,"name":"Ann","groups":["x"]},"contact_name":"C"},)"
        R"({"action":"Edited","object_id":4}]})"));
    ASSERT_EQ(response.logs.size(), 2);
    EXPECT_EQ(response.logs[0].action, "Created");
    // The groups in the input do not affect this comparison, though a value for them that is not a
    // list is still an error.
    EXPECT_EQ(response.logs[0].performedBy, (PerformedBy{2, QStringLiteral("Ann")}));
    EXPECT_EQ(response.logs[0].extraInfo.value("a").toInt(), 1);
    // An entry without performed_by gets a default PerformedBy, so readers of an entry need no
    // check for a missing one.
    EXPECT_EQ(response.logs[1].performedBy, PerformedBy{});
    EXPECT_TRUE(ContactLogsResponse::fromJson({}).logs.isEmpty());
}

TEST(ContactLogs, WrongTypesFail)
{
    const char *bad[] = {
        R"({"logs":{}})",
        R"({"total_logs":"2"})",
        R"({"contact_id":"2"})",
        R"({"logs":[{"extra_info":[]}]})",
        R"({"logs":[{"performed_by":"x"}]})",
        R"({"logs":[{"performed_by":{"id":"1"}}]})",
        R"({"logs":[{"performed_by":{"groups":"x"}}]})",
        R"({"logs":[{"object_id":"1"}]})",
    };
    // An error deep inside a single entry, such as a text id in performed_by, fails the whole
    // response.
    for (const char *json : bad)
        EXPECT_THROW(ContactLogsResponse::fromJson(parse(json)), std::invalid_argument) << json;
}

} // namespace
