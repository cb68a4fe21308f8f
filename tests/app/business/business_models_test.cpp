/*
 * Pins how account JSON is read and written back, and how phone numbers, web links and mail links
 * are made from stored text. Most checks are tables of input and expected output, run on the model
 * and helper functions without a backend or a window. The phone test also needs a country
 * controller in the shared locator, which it resets before and after so that nothing carries over.
 */
#include "app/business/business_model.h"
#include "app/business/business_phone_link.h"

#include "app/ui_kit/country_controller.h"
#include "platform/locator/locator.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The country controller without its start-up loads: the test sets the
// detected code itself.
class BusinessQuietCountries : public CountryController
{
protected:
    void onInit() override {}
};

} // namespace

TEST(BusinessModel, StatusGivesTheActiveFlagAndKeepsItsText)
{
    // The text has to match as a whole: "Inactive" contains "active" and still gives false. The
    // number 1 counts as active, and its text is kept as "1".
    struct Case {
        QJsonValue status;
        QString text;
        bool active;
    };
    const Case cases[] = {
        {true, u"true"_s, true},           {1, u"1"_s, true},
        {u" Active "_s, u"Active"_s, true}, {u"active"_s, u"active"_s, true},
        {u"New Business"_s, u"New Business"_s, false}, {u"Inactive"_s, u"Inactive"_s, false},
        {0, u"0"_s, false},                {QJsonValue(), QString(), false},
    };
    for (const Case &c : cases) {
        QJsonObject json{{u"id"_s, 1}};
        // A null in the table stands for a record without the key, so nothing is inserted.
        if (!c.status.isNull())
            json.insert(u"status"_s, c.status);
        const Business business = Business::fromJson(StoredRecord::fromAnswer(json));
        EXPECT_EQ(business.status, c.text) << c.text.toStdString();
        EXPECT_EQ(business.isActive, c.active) << c.text.toStdString();
    }
}

TEST(BusinessModel, ReadsTolerantlyAndWritesBack)
{
    // Each key tries one lenient read: a text id becomes 42, the name loses its spaces, a blank
    // "created_on" gives way to "createdOn", a numeric zip code becomes text and a null user
    // becomes a default one.
    const Business business = Business::fromJson(StoredRecord::fromAnswer(QJsonObject{
        {u"id"_s, u"42"_s},
        {u"business_name"_s, u"  Orbit  "_s},
        {u"created_on"_s, u"  "_s},
        {u"createdOn"_s, u"2026-01-02T10:00:00Z"_s},
        {u"zip_code"_s, 90001},
        {u"follow_up_status"_s, u"Call back"_s},
        {u"user"_s, QJsonValue()},
    }));
    EXPECT_EQ(business.id, 42);
    EXPECT_EQ(business.businessName, u"Orbit"_s);
    EXPECT_EQ(business.createdOn, u"2026-01-02T10:00:00Z"_s);
    EXPECT_EQ(business.zipCode, u"90001"_s);
    EXPECT_EQ(business.user, BusinessUser{});
    // An id that is no number reads as 0.
    EXPECT_EQ(Business::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, u"x1"_s}})).id, 0);

    // The follow-up status was read but is not written; the active flag was not in the input and
    // is.
    const QJsonObject written = business.toJson().toJsonObject();
    EXPECT_FALSE(written.contains(u"follow_up_status"_s));
    EXPECT_TRUE(written.contains(u"is_active"_s));
    // isNull() is false for a missing key, so this shows that the zip code is written, as null.
    EXPECT_TRUE(Business::fromJson(StoredRecord::fromAnswer(QJsonObject{})).toJson().toJsonObject().value(u"zip_code"_s).isNull());
    const QStringList keys = business.toJson().keys();
    EXPECT_EQ(keys.first(), u"id"_s);
    EXPECT_EQ(keys.last(), u"assigned_leads_count"_s);

    // Here the text "TRUE" counts as true while the number 1 does not, unlike the status above.
    const BusinessUser user = BusinessUser::fromJson(QJsonObject{
        {u"partnership_agreement"_s, u"TRUE"_s}, {u"nda_signed"_s, 1}, {u"userType"_s, u" Business "_s}});
    EXPECT_TRUE(user.partnershipAgreement);
    EXPECT_FALSE(user.ndaSigned);
    EXPECT_EQ(user.userType, u"Business"_s);
}

TEST(BusinessModel, PageReadsTotalFromTextAndIgnoresCount)
{
    // "count" is 3 beside a total of "57" to show which one is read. A previous link alone doesn't
    // mean that more follows.
    const BusinessModel page = BusinessModel::fromJson(
        QJsonObject{{u"totalData"_s, u"57"_s}, {u"count"_s, 3}, {u"previous"_s, u"x"_s}});
    EXPECT_EQ(page.totalData, 57);
    EXPECT_TRUE(page.results.isEmpty());
    EXPECT_FALSE(page.hasMoreAfter());
    const BusinessModel withNext = BusinessModel::fromJson(QJsonObject{{u"next"_s, u"http://x/?page=2"_s}});
    EXPECT_TRUE(withNext.hasMoreAfter());
}

TEST(BusinessPhoneLink, EnsureHttpsKeepsAnySchemeCase)
{
    const std::pair<QString, QString> cases[] = {
        {u""_s, u""_s},
        {u"   "_s, u""_s},
        {u"www.x.com"_s, u"https://www.x.com"_s},
        {u"http://"_s, u"http://"_s},
        {u" https://x.com "_s, u"https://x.com"_s},
        {u"HTTPS://x"_s, u"HTTPS://x"_s},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ensureHttps(in), out) << in.toStdString();
}

TEST(BusinessPhoneLink, SplitsStoredPhonesAndFallsBackToTheDetectedCode)
{
    platform::Locator::instance().reset();
    platform::Locator::instance().put<CountryController>(std::make_unique<BusinessQuietCountries>());
    auto &countries = businessCountryController();
    countries.dialCode.set(u"44"_s);

    // The leading digits are split off as a known code, 91 or 1, and the rest is the local number;
    // spaces, brackets and dashes are dropped.
    EXPECT_EQ(businessLocalNumber(u"+919876543210"_s), u"9876543210"_s);
    EXPECT_EQ(resolveDialCode(u"+919876543210"_s), u"91"_s);
    EXPECT_EQ(businessLocalNumber(u"+14155550100"_s), u"4155550100"_s);
    EXPECT_EQ(resolveDialCode(u"+14155550100"_s), u"1"_s);
    EXPECT_EQ(businessLocalNumber(u"+91 (98765) 432-10"_s), u"9876543210"_s);
    // Without "+": shown as stored, under the detected country's code.
    EXPECT_EQ(businessLocalNumber(u"9876543210"_s), u"9876543210"_s);
    EXPECT_EQ(resolveDialCode(u"9876543210"_s), u"44"_s);
    // With no detected code either, the result is empty rather than a blank code.
    countries.dialCode.set(QString());
    EXPECT_EQ(resolveDialCode(u"9876543210"_s), std::nullopt);

    // The code and its plus are written when both parts exist: a number alone stays bare, and a
    // blank number gives empty text, not "+91".
    EXPECT_EQ(joinBusinessPhone(u"91"_s, u" 9876543210 "_s), u"+919876543210"_s);
    EXPECT_EQ(joinBusinessPhone(std::nullopt, u"9876543210"_s), u"9876543210"_s);
    EXPECT_EQ(joinBusinessPhone(u"91"_s, u"  "_s), QString());
    platform::Locator::instance().reset();
}

TEST(BusinessPhoneLink, MailtoEncodesWhatCouldAddHeaders)
{
    EXPECT_EQ(businessMailto(u" ada@orbit.example "_s), u"mailto:ada@orbit.example"_s);
    // In a mailto link "?" starts the header fields and "&" separates them. Encoded as %3F and
    // %26, they stay part of the address.
    EXPECT_EQ(businessMailto(u"a?cc=x@y.example&body=hi"_s), u"mailto:a%3Fcc%3Dx@y.example%26body%3Dhi"_s);
    EXPECT_EQ(businessMailto(u"  "_s), std::nullopt);
}
