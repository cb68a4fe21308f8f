// The company records: strict list rows against tolerant detail fields, the
// linked contacts, the e-mail held as a phone, the industry names, the log
// and saved-list readers.

#include "app/companies/company_log_list_models.h"
#include "app/companies/company_model.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Text that does not parse gives an empty object and no error, so a slip in a literal shows up as
// missing fields in the test that uses it.
QJsonObject object(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Keeps an array an array, since the industry reader takes either shape. A bare number or string
// would come out as an empty object, so such a case has to build its QJsonValue directly.
QJsonValue value(const char *text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text));
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// The same number meets two readers: the list row takes revenue only as text, and one bad row
// fails the whole response, while the detail turns 5000 into "5000".
TEST(CompanyRecords, ANumericRevenueFailsTheRowButTheDetailReadsIt)
{
    EXPECT_THROW(CompanyResponse::fromJson(StoredRecord::fromAnswer(object(R"({"results":[{"id":1,"annual_revenue":5000}]})"))),
                 std::invalid_argument);
    EXPECT_EQ(CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(object(R"({"id":1,"annual_revenue":5000})"))).annualRevenue, u"5000"_s);
}

TEST(CompanyRecords, RowDatesAndOptionalTexts)
{
    // Has neither a date, an e-mail nor a contact person, to show the three ways a row treats an
    // absent key: a substitute date, an unset optional and an empty string.
    const CompanyData row = CompanyData::fromJson(StoredRecord::fromAnswer(object(R"({"id":3,"company_name":"Acme"})")));
    EXPECT_TRUE(row.createdOn.isValid()); // the time of reading
    EXPECT_FALSE(row.companyEmail.has_value());
    EXPECT_EQ(row.contactPerson, QString());
    // A missing date is filled in, but one that is present and unreadable throws.
    EXPECT_THROW(CompanyData::fromJson(StoredRecord::fromAnswer(object(R"({"id":3,"created_on":"yesterday"})"))), std::invalid_argument);
    // The detail record drops a date it cannot read.
    EXPECT_FALSE(CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(object(R"({"id":3,"created_on":12})"))).createdOn.has_value());
}

TEST(CompanyRecords, AssociatedContactsOfAnyShape)
{
    const CompanyDetailsModel detail = CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(object(
        R"({"id":1,"associated_contacts":[12,"15","x",null,
            {"role":"CTO","contact_data":{"name":"Ann","phone":"+1 555","id":"9"}}]})")));
    // Entries that cannot be read still take their place in the list; nothing is dropped.
    ASSERT_EQ(detail.associatedContacts.size(), 5);
    QList<qint64> ids;
    for (const AssociatedContact &contact : detail.associatedContacts)
        ids.append(contact.id);
    // The number 12 and the text "15" are read as ids, "x" and null become 0, and the object gives
    // the 9 held as text inside its contact_data.
    EXPECT_EQ(ids, (QList<qint64>{12, 15, 0, 0, 9}));
    EXPECT_EQ(detail.associatedContacts.at(0).name, QString());
    const AssociatedContact &nested = detail.associatedContacts.at(4);
    EXPECT_EQ(nested.name, u"Ann"_s);
    // The title comes from the outer "role", while name, phone and id come from the nested
    // contact_data.
    EXPECT_EQ(nested.title, u"CTO"_s);
    EXPECT_EQ(nested.phone, u"+1 555"_s);
}

TEST(CompanyRecords, AnEmailHeldAsCorporatePhoneIsNeverAPhone)
{
    // The @ decides: this value serves as the e-mail and the phone number stays empty.
    const auto detail = CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(object(R"({"id":1,"corporate_phone":"info@acme.io"})")));
    EXPECT_EQ(detail.primaryEmail(), u"info@acme.io"_s);
    EXPECT_EQ(detail.corporatePhoneNumber(), QString());
    // With a real number in the same key, the first entry of "emails" is the primary address and
    // the number is given as the phone.
    const auto withEmails = CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(
        object(R"({"id":1,"emails":["sales@acme.io"],"corporate_phone":"+44 20 1234"})")));
    EXPECT_EQ(withEmails.primaryEmail(), u"sales@acme.io"_s);
    EXPECT_EQ(withEmails.corporatePhoneNumber(), u"+44 20 1234"_s);
}

TEST(CompanyRecords, DetailRoundTripKeepsKeyOrderAndRawValues)
{
    const auto detail = CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(
        object(R"({"id":4,"total_funding":1200,"social":{"x":"y"},"associated_deals":[{"id":"42","deal_amount":"1500.50"}]})")));
    // Parsed back to compare values only. QJsonObject sorts its keys, so the order has to be
    // checked on the raw text further down.
    const QJsonObject written = QJsonDocument::fromJson(detail.toJson().toJson()).object();
    EXPECT_EQ(written.value(u"total_funding").toInt(), 1200);
    EXPECT_EQ(written.value(u"latest_funding").toString(), QString()); // absent: the empty text
    EXPECT_EQ(written.value(u"associated_deals").toArray().first().toObject().value(u"deal_amount").toDouble(), 1500.5);
    const QByteArray text = detail.toJson().toJson();
    // Sorted by name, "associated_contacts" would come before "id", so this holds only if the
    // writer keeps its own order.
    EXPECT_LT(text.indexOf("\"id\""), text.indexOf("\"associated_contacts\""));
    EXPECT_LT(text.indexOf("\"source\""), text.indexOf("\"associated_deals\""));
}

TEST(CompanyRecords, IndustryNames)
{
    // Names are trimmed before they are compared, so "  Retail " and "Retail" count as one. Plain
    // strings are taken next to objects, while the empty text, the null and the 5 are skipped.
    EXPECT_EQ(IndustryModel::parseNames(value(
                  R"({"results":[{"industry":"  Retail "},{"industry":"Retail"},"Tech","",{"industry":null},5]})")),
              (QStringList{u"Retail"_s, u"Tech"_s}));
    // Duplicates go, but the order of first appearance stays; the result is not sorted.
    EXPECT_EQ(IndustryModel::parseNames(value(R"(["B","A","B"])")), (QStringList{u"B"_s, u"A"_s}));
    EXPECT_TRUE(IndustryModel::parseNames(QJsonValue(3)).isEmpty());
}

TEST(CompanyLogAndLists, Readers)
{
    // A missing "logs" key reads as no logs, whereas a count held as text in the next check is
    // refused.
    EXPECT_TRUE(CompanyLogsResponse::fromJson(object(R"({"company_id":1})")).logs.isEmpty());
    EXPECT_THROW(CompanyLogsResponse::fromJson(object(R"({"total_logs":"3"})")), std::invalid_argument);
    // Even a log with nothing but its action is kept, with 0 for the person's id and empty extra
    // info.
    const CompanyLog log = CompanyLogsResponse::fromJson(object(R"({"logs":[{"action":"company_created"}]})")).logs.first();
    EXPECT_EQ(log.performedBy.id, 0);
    EXPECT_TRUE(log.extraInfo.isEmpty());

    // The list reader is the tolerant one: it accepts the camel-case keys and turns the count "7"
    // into a number.
    const CompanyList list = CompanyList::fromJson(
        object(R"({"name":"Q1","description":"d","recordCount":"7","createdAt":"2024","created_by":{"full_name":"Bo"}})"));
    EXPECT_EQ(list.name, u"Q1"_s);
    EXPECT_EQ(list.recordCount, 7);
    EXPECT_EQ(list.createdByName, u"Bo"_s);
    // A bare number names nobody, so the creator's name stays unset instead of becoming "5".
    EXPECT_FALSE(CompanyList::fromJson(object(R"({"created_by":5})")).createdByName.has_value());

    const CompanyListDetail detail = CompanyListDetail::fromJson(object(
        R"({"id":2,"source_model":"lead.Company","list_records":[{"id":1,"record_data":{"name":"N","email":"e@x"}}]})"));
    // A model given by name instead of by number reads as 0 and does not fail the detail.
    EXPECT_EQ(detail.sourceModel, 0);
    // Inside record_data the short key "name" fills companyName.
    EXPECT_EQ(detail.listRecords.first().recordData->companyName, u"N"_s);
    EXPECT_EQ(detail.listRecords.first().recordData->email, u"e@x"_s);
}

} // namespace
