// Every contact and company edit body over one awkward stored record: with
// one field touched, the body holds that field as shown and every other key
// exactly as the record stores it (nulls, numbers, blanks around a text, a
// phone without "+", an empty country, an HTML value, a key the form does
// not know is not invented).

#include "app/companies/company_model.h"
#include "app/companies/profile/company_profile_rules.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contact_screens/profile/mobile/contact_mobile_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A function-local static is built on the first call and lives to the end of the run, so the
// reference stays valid. The model parsed in the test and the final comparison therefore read one
// and the same record.
const QJsonObject &awkwardContact()
{
    // The single product tag holds a comma itself. A body that rebuilt the tags by splitting "a,
    // b" would send two entries, which no longer equals the stored one-element array.
    static const QJsonObject record{
        {u"id"_s, 7},
        {u"name"_s, u"Ann"_s},
        {u"last_name"_s, QJsonValue::Null},
        {u"title"_s, u"  CTO "_s},
        {u"seniority"_s, QJsonValue::Null},
        {u"country"_s, u""_s},
        {u"state"_s, QJsonValue::Null},
        {u"city"_s, u" Pune "_s},
        {u"keywords"_s, u"a, b"_s},
        {u"product_tags"_s, QJsonArray{u"a, b"_s}},
        {u"email"_s, u"ann@x.io"_s},
        {u"secondary_email"_s, QJsonValue::Null},
        {u"mobile_phone"_s, u"9820011223"_s},
        {u"corporate_phone"_s, u"020 7946 0958"_s},
        {u"other_phone"_s, QJsonValue::Null},
        {u"person_linkedin_url"_s, u"linkedin.com/in/ann"_s},
        {u"facebook_url"_s, QJsonValue::Null},
        {u"twitter_url"_s, u""_s},
        {u"age"_s, 31},
        {u"highest_qualification"_s, QJsonValue::Null},
        {u"lead_feedback"_s, u"<div>good <img src=\"x.png\"></div>"_s},
        {u"interested_career"_s, QJsonValue::Null},
        {u"time_to_start"_s, u" soon "_s},
        {u"call_status"_s, u"SOMETHING_NEW"_s},
        {u"custom_x"_s, u"kept"_s},
    };
    return record;
}

// The company counterpart keeps its addresses as a list under "emails" and its headcount and total
// funding as JSON numbers. Text such as "40" in place of the number 40 would count as a
// difference.
const QJsonObject &awkwardCompany()
{
    static const QJsonObject record{
        {u"id"_s, 12},
        {u"company_name"_s, u" Northwind "_s},
        {u"emails"_s, QJsonArray{u"hello@northwind.example"_s}},
        {u"industry"_s, QJsonValue::Null},
        {u"employees"_s, 40},
        {u"company_phone"_s, u"020 7946 0958"_s},
        {u"corporate_phone"_s, QJsonValue::Null},
        {u"company_country"_s, u""_s},
        {u"company_state"_s, QJsonValue::Null},
        {u"company_city"_s, u" Leeds "_s},
        {u"annual_revenue"_s, u"<div>1M</div>"_s},
        {u"total_funding"_s, 5000000},
        {u"latest_funding"_s, QJsonValue::Null},
        {u"website"_s, u"northwind.example"_s},
        {u"company_linkedin_url"_s, QJsonValue::Null},
    };
    return record;
}

// Where the company record keeps a body key under another name.
QString storedKeyOf(const QString &key)
{
    if (key == u"phone")
        return u"company_phone"_s;
    if (key == u"linkedin")
        return u"company_linkedin_url"_s;
    // Other keys have the same name on both sides. "email" is left out of this mapping because it
    // needs a list entry rather than another name, and the test loop deals with it.
    return key;
}

// One form's case: its name for failure messages, the key reported as edited, the value expected
// under it, and the call that builds the body.
struct Row {
    const char *form;
    QString touched;
    // Compared as a QJsonValue, so the type counts as well as the text: the age row expects the
    // string "32", not the number 32.
    QJsonValue sent; // the touched key as the form sends it
    // The callables in the table capture the test's locals by reference, so a Row must not outlive
    // the test body.
    std::function<edit_body::EditBody(const edit_body::EditedKeys &)> body;
    // Picks the record to compare with and turns on the key renaming. Contact rows leave it at
    // false.
    bool company = false;
};

TEST(EditBodies, OneTouchedFieldChangesOnlyThatKey)
{
    const ContactDetails contact = ContactDetails::fromJson(StoredRecord::fromAnswer(awkwardContact()));
    const CompanyDetailsModel company = CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(awkwardCompany()));
    // What each form shows for the record (trimmed, a detected country, a
    // split phone), with the touched field's new text.
    const auto basic = [&](const QString &title) {
        // Only the title varies. The stored mobile 9820011223 has no code, yet the form holds
        // "+91" beside it, so a body put together from the shown values would differ from the
        // record.
        contact_profile::BasicInfoValues v{u"Ann"_s,   title,          u""_s,         u"India"_s,
                                           u""_s,      u"Pune"_s,      u"a, b"_s,     u"ann@x.io"_s,
                                           u""_s,      u"9820011223"_s, u"+91"_s,      u"020 7946 0958"_s,
                                           u"+91"_s};
        return v;
    };
    const auto small = [&](const QString &city) {
        // This form holds the code as "91", without the plus the desktop values carry, and the
        // seniority, state and last boxes are blank where the record may hold null.
        return contact_mobile::SmallBasicInfoValues{u"Ann"_s,  u"CTO"_s, u""_s,          u"ann@x.io"_s, u"India"_s,
                                                    u""_s,     city,     u"020 7946 0958"_s, u"91"_s,       u""_s};
    };
    // The shown phone reads +9120 7946 0958 while the record holds 020 7946 0958. As only the city
    // is reported as touched, the stored text is what a sent phone is compared with.
    company_profile::DetailsValues details{u"Northwind"_s, u"hello@northwind.example"_s, std::nullopt, u"40"_s,
                                           u"+9120 7946 0958"_s, u""_s, u"India"_s, u""_s, u"Bradford"_s};
    // Starting from the model's own values leaves latestFunding as the one difference, so it has
    // to be set after this copy.
    company_profile::FinancialValues financial = company_profile::FinancialValues::of(company);
    financial.latestFunding = u"Series A"_s;

    const QList<Row> rows{
        {"contact basic information", u"title"_s, u"CEO"_s,
         [&](const auto &e) { return contact_profile::basicInfoBody(basic(u" CEO "_s), contact, e); }},
        {"contact social media", u"facebook_url"_s, u"https://facebook.com/ann"_s,
         [&](const auto &e) {
             return contact_profile::socialMediaBody(contact, u"linkedin.com/in/ann"_s, u"facebook.com/ann"_s, u""_s, e);
         }},
        {"contact basic information, small screen", u"city"_s, u"Mumbai"_s,
         [&](const auto &e) { return contact_mobile::smallBasicInfoBody(small(u"Mumbai "_s), contact, e); }},
        {"contact lead insights", u"interested_career"_s, u"Design"_s,
         [&](const auto &e) { return contact_mobile::leadInsightsBody(u"good"_s, u"Design"_s, u"soon"_s, contact, e); }},
        {"contact personal info", u"age"_s, u"32"_s,
         [&](const auto &e) { return contact_mobile::personalInfoBody(u"32"_s, u""_s, contact, e); }},
        {"company details", u"company_city"_s, u"Bradford"_s,
         [&](const auto &e) { return company_profile::detailsBody(details, company, e); }, true},
        {"company financial information", u"latest_funding"_s, u"Series A"_s,
         [&](const auto &e) { return company_profile::financialBody(company, financial, e); }, true},
        {"company social media", u"website"_s, u"https://northwind.io"_s,
         [&](const auto &e) { return company_profile::socialBody(company, u"northwind.io"_s, u""_s, e); }, true},
    };
    for (const Row &row : rows) {
        const QJsonObject &stored = row.company ? awkwardCompany() : awkwardContact();
        // Just one key is reported as edited, although several shown values also differ from the
        // stored ones. That set alone decides what may change.
        const QJsonObject sent = row.body({row.touched}).sentKeys();
        // A missing key reads as an undefined value, which equals none of the expected strings, so
        // a body that drops the touched key fails here too.
        EXPECT_EQ(sent.value(row.touched), row.sent) << row.form;
        // The walk goes over what is sent, so a stored key that a form does not send is no
        // failure.
        for (auto it = sent.begin(); it != sent.end(); ++it) {
            if (it.key() == row.touched)
                continue;
            // The company body sends one address where the record keeps a list, so it is compared
            // with the list's first entry. A contact has a plain "email" key and takes the general
            // path.
            if (it.key() == u"email" && row.company) {
                EXPECT_EQ(it.value(), stored.value(u"emails"_s).toArray().first()) << row.form;
                continue;
            }
            const QString storedKey = row.company ? storedKeyOf(it.key()) : it.key();
            // A key stored as null still counts as contained, so this catches only keys absent
            // from the record. The comparison after it then tells null from an empty text.
            EXPECT_TRUE(stored.contains(storedKey)) << row.form << ": " << it.key().toStdString() << " was made up";
            EXPECT_EQ(it.value(), stored.value(storedKey)) << row.form << ": " << it.key().toStdString();
        }
    }
}

} // namespace
