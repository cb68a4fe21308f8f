// The deal records and the pure deal rules: reading list pages, full deals
// and logs; option look-ups; the amount rule of the forms.

#include "app/deals/deal_form.h"
#include "app/deals/deal_model.h"
#include "app/deals/deal_options.h"
#include "tests/support/json_text.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

QJsonObject parse(const char *json) { return parsedJson(json); }

// An empty object stands for an answer with neither key. Both read as zero and hasNext() is false,
// so a caller can stop paging without checking first.
TEST(DealRecords, APageWithoutResultsOrCountIsEmpty)
{
    const DealResponse page = DealResponse::fromJson(StoredRecord::fromAnswer(parse("{}")));
    EXPECT_TRUE(page.results.isEmpty());
    EXPECT_EQ(page.count, 0);
    EXPECT_FALSE(page.hasNext());
}

// A null amount and a missing one both give an optional without a value. A fraction (12.5) and a
// quoted number ("1500") are not converted: they throw. In the first bad sample the deal with id 1
// is sound, yet the page as a whole is refused.
TEST(DealRecords, TheAmountIsAWholeNumberOrNothing)
{
    EXPECT_EQ(DealModel::fromJson(StoredRecord::fromAnswer(parse(R"({"deal_amount": 1500})"))).dealAmount, 1500);
    EXPECT_FALSE(DealModel::fromJson(StoredRecord::fromAnswer(parse(R"({"deal_amount": null})"))).dealAmount);
    EXPECT_FALSE(DealModel::fromJson(StoredRecord::fromAnswer(parse("{}"))).dealAmount);
    // One bad amount fails the whole page.
    for (const char *bad : {R"({"results": [{"id": 1}, {"deal_amount": 12.5}]})",
                            R"({"results": [{"deal_amount": "1500"}]})"})
        EXPECT_THROW(DealResponse::fromJson(StoredRecord::fromAnswer(parse(bad))), std::invalid_argument) << bad;
}

TEST(DealRecords, AMissingClosingDateIsEmptyInAListAndNoneInTheDetail)
{
    // Qt counts a null and an empty string as equal, so this holds for either; the detail below
    // has an optional with no value instead.
    EXPECT_EQ(DealModel::fromJson(StoredRecord::fromAnswer(parse("{}"))).closedDate, QString());
    EXPECT_FALSE(DealDetailModel::fromJson(StoredRecord::fromAnswer(parse("{}"))).closedDate);
}

// A null user_name counts as missing, and the name of the nested user takes its place; the e-mail
// is read from there too. With neither, the name is empty and the e-mail has no value. A user that
// is text instead of an object throws.
TEST(DealRecords, ThePartnersUserNameFallsBackToItsUser)
{
    const DealModel fromUser = DealModel::fromJson(StoredRecord::fromAnswer(
        parse(R"({"partners_data": {"id": 3, "user_name": null, "user": {"name": "Priya", "email": "p@x.example"}}})")));
    EXPECT_EQ(fromUser.partnersData->userName, u"Priya"_s);
    EXPECT_EQ(fromUser.partnersData->email, u"p@x.example"_s);
    const DealModel bare = DealModel::fromJson(StoredRecord::fromAnswer(parse(R"({"partners_data": {"id": 3}})")));
    EXPECT_EQ(bare.partnersData->userName, QString());
    EXPECT_FALSE(bare.partnersData->email);
    EXPECT_THROW(DealModel::fromJson(StoredRecord::fromAnswer(parse(R"({"partners_data": {"user": "Priya"}})"))), std::invalid_argument);
}

// The numeric zip_code 62701 becomes the text "62701", the contact comes out of the nested user,
// and the deal's own status is that of its business record. A null website gives no value.
TEST(DealRecords, TheDetailKeepsItsOwnBusinessRecord)
{
    const DealDetailModel deal = DealDetailModel::fromJson(StoredRecord::fromAnswer(parse(R"({
        "business_record_data": {"id": 9, "business_name": "Acme", "status": "Active", "zip_code": 62701,
                                 "user": {"name": "Ana", "contact": "+155"}},
        "company_data": {"id": 4, "company_name": "Acme", "website": null}})")));
    ASSERT_TRUE(deal.businessRecordData);
    EXPECT_EQ(deal.businessRecordData->zipCode, u"62701"_s);
    EXPECT_EQ(deal.businessRecordData->contact, u"+155"_s);
    EXPECT_EQ(deal.status, u"Active"_s);
    EXPECT_FALSE(deal.companyData->website);
    EXPECT_FALSE(DealDetailModel::fromJson(StoredRecord::fromAnswer(parse("{}"))).status);
}

TEST(DealRecords, ALogEntryAlwaysHasAnAuthor)
{
    // The first entry has no performed_by and still gets an author, with id 0 and an empty name,
    // so a reader needs no check. The groups mix a number and a text; both end as text, 5 as "5".
    const DealLogsResponse logs = DealLogsResponse::fromJson(parse(R"({"deal_id": 7, "logs": [
        {"action": "deal_created"},
        {"action": "custom_log", "performed_by": {"id": 2, "name": "Sam", "groups": [5, "Admin"]},
         "extra_info": {"custom_log_message": "Called"}}]})"));
    ASSERT_EQ(logs.logs.size(), 2);
    EXPECT_EQ(logs.logs[0].performedBy.id, 0);
    EXPECT_EQ(logs.logs[0].performedBy.name, QString());
    EXPECT_EQ(logs.logs[1].performedBy.groups, (QStringList{u"5"_s, u"Admin"_s}));
    EXPECT_EQ(logs.logs[1].extraInfo->value(u"custom_log_message"_s).toString(), u"Called"_s);
}

// ---- option look-ups -------------------------------------------------------

DropdownOptionModel opt(const QString &value, const QString &label, const QString &color = u"#43A047"_s)
{
    DropdownOptionModel option;
    option.value = value;
    option.label = label;
    option.colorHex = color;
    return option;
}

TEST(DealOptions, LabelsColoursAndValues)
{
    // The second stage has a colour that cannot be read, and the third repeats the label of the
    // first under another value.
    const QList<DropdownOptionModel> stages{opt(u"won"_s, u"Won"_s), opt(u"lost"_s, u"Lost"_s, u"zz"_s),
                                            opt(u"won2"_s, u"Won"_s)};
    EXPECT_EQ(deal_options::labelOf(u"WON"_s, stages), u"Won"_s); // case-blind
    EXPECT_EQ(deal_options::labelOf(QString(), stages), u"N/A"_s);
    // A value missing from the list is shown as it is, while an empty one reads "N/A".
    EXPECT_EQ(deal_options::labelOf(u"gone"_s, stages), u"gone"_s);
    EXPECT_EQ(deal_options::colorOf(u"won"_s, stages), QColor(0x43, 0xA0, 0x47));
    EXPECT_EQ(deal_options::colorOf(u"lost"_s, stages), QColor(0x9E, 0x9E, 0x9E)); // unreadable colour
    EXPECT_EQ(deal_options::colorOf(QString(), stages), QColor(0x9E, 0x9E, 0x9E));
    // Every option in the list's order; a repeated label is told apart by its value.
    const deal_options::Choices choices = deal_options::valueByLabel(stages);
    // The first "Won" keeps its plain label; the later one gets its value in brackets, so both can
    // be chosen and lead back to their own values.
    EXPECT_EQ(choices.keys(), (QStringList{u"Won"_s, u"Lost"_s, u"Won (won2)"_s}));
    EXPECT_EQ(choices.value(u"Won"_s), u"won"_s);
    EXPECT_EQ(choices.value(u"Won (won2)"_s), u"won2"_s);
    EXPECT_EQ(deal_options::shownFor(u"WON2"_s, stages), u"Won (won2)"_s);
    // A label that is not among the choices comes back unchanged.
    EXPECT_EQ(deal_options::valueFor(u"Stale label"_s, stages), u"Stale label"_s);
}

// ---- the amount rule -------------------------------------------------------

TEST(DealForm, AmountsAreWholeNumbersOrEmpty)
{
    struct Case
    {
        const char *text;
        bool ok;
        std::optional<qint64> value;
    };
    // Commas and blanks are dropped before reading: " 12 34 567 " gives 1234567. " , " leaves
    // nothing, which is a valid empty amount, so ok has to be checked before a missing value is
    // taken as "no amount".
    for (const Case &c : {Case{"1,500", true, 1500}, Case{" 12 34 567 ", true, 1234567}, Case{"", true, {}},
                          Case{" , ", true, {}}, Case{"12.5", false, {}}, Case{"ten", false, {}}}) {
        const deal_form::Amount amount = deal_form::parseAmount(QString::fromUtf8(c.text));
        EXPECT_EQ(amount.ok, c.ok) << c.text;
        EXPECT_EQ(amount.value, c.value) << c.text;
    }
}

TEST(DealForm, ThePhoneCarriesTheDialCodeShown)
{
    // The code is put straight before the number. Without a code the number stands alone, and a
    // blank number gives no value, not a bare "+91".
    EXPECT_EQ(deal_form::phoneWithDialCode(u"+91"_s, u"9876543210"_s), u"+919876543210"_s);
    EXPECT_EQ(deal_form::phoneWithDialCode(QString(), u"555"_s), u"555"_s);
    EXPECT_FALSE(deal_form::phoneWithDialCode(u"+91"_s, u"  "_s));
}

} // namespace
