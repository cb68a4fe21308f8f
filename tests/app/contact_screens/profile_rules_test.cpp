// The value rules of the desktop contact profile: counts and tiers, career
// dates, timeline day labels and action looks, the server text of a refused
// save, and the bodies of the basic-information and social-media drawers.

#include "app/contact_screens/profile/contact_profile_rules.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace contact_profile;

namespace {

// Reads the key order from the JSON text because QJsonObject sorts its keys, so parsed() cannot
// show the order. It takes every quote directly followed by a colon as the end of a key. Nested
// objects would add their keys to the list, and a text value holding that pair would add a false
// one, so it suits flat bodies with plain values.
QStringList keysOf(const platform::OrderedJsonObject &body)
{
    QStringList keys;
    const QByteArray json = body.toJson();
    // The ordered writer keeps insertion order; read the keys back in order.
    int at = 0;
    // Here at is the closing quote of a key, and -1 ends the loop. In {"name":"Mary"} the match is
    // at 6 and the opening quote at 1, so mid(2, 4) gives name.
    while ((at = json.indexOf("\":", at)) > 0) {
        const int start = json.lastIndexOf('"', at - 1);
        keys << QString::fromUtf8(json.mid(start + 1, at - start - 1));
        // Steps past the quote and the colon; without it the next search would find the same key
        // again and never end.
        at += 2;
    }
    return keys;
}

// For checking values only. Text that does not parse gives an empty object, in which every value
// reads as undefined.
QJsonObject parsed(const platform::OrderedJsonObject &body)
{
    return QJsonDocument::fromJson(body.toJson()).object();
}

TEST(ContactProfileRules, CountsTiersAndLevels)
{
    // The unit follows from the raw number before rounding: 999999 is still below a million, so
    // 999.999 rounds to 1000K and not to 1M. A negative count shows as 0, and a whole result such
    // as 25K has no decimal.
    const QList<std::pair<qint64, QString>> counts{{-3, u"0"_s},       {0, u"0"_s},        {742, u"742"_s},
                                                   {1500, u"1.5K"_s},  {9949, u"9.9K"_s},  {25000, u"25K"_s},
                                                   {999999, u"1000K"_s}, {2300000, u"2.3M"_s}};
    for (const auto &[value, text] : counts)
        EXPECT_EQ(fmtCount(value), text) << value;
    // Zero has a tier of its own, apart from small counts; 999 and 1000 stand on the two sides of
    // a boundary.
    const QList<std::pair<qint64, QString>> tiers{{0, u"NO DATA"_s},      {999, u"EMERGING"_s},
                                                  {1000, u"GROWING"_s},   {10000, u"ESTABLISHED"_s},
                                                  {100000, u"INFLUENCER"_s}};
    for (const auto &[value, label] : tiers)
        EXPECT_EQ(followerTier(value).label, label) << value;
    const QList<std::pair<qint64, QString>> levels{{0, u"Inactive"_s}, {2, u"Occasional"_s}, {3, u"Active"_s}, {10, u"Highly active"_s}};
    for (const auto &[value, label] : levels)
        EXPECT_EQ(postLevel(value).label, label) << value;
}

TEST(ContactProfileRules, CareerDates)
{
    using namespace CareerDates;
    // A fixed day, so the tenures of jobs still running do not change with the date of the test
    // run.
    const QDate today(2024, 3, 20);
    EXPECT_EQ(range(u"2019-06-01"_s, u"2020-06-15"_s), u"Jun 2019 — Jun 2020"_s);
    // Tenure counts calendar months: June to June is 12, shown as whole years, and the 14 extra
    // days add nothing.
    EXPECT_EQ(tenure(u"2019-06-01"_s, u"2020-06-15"_s, today), u"1 yr"_s);
    // Start and end in one month make zero months, which gives no text instead of "0mo".
    EXPECT_EQ(tenure(u"2019-06-01"_s, u"2019-06-30"_s, today), QString());
    // December 2021 to March 2024 is 27 months, so two years and three months.
    EXPECT_EQ(tenure(u"2021-12-10"_s, std::nullopt, today), u"2y 3mo"_s); // up to today
    // An empty end date means a running job, just like a missing one: August to March is 7 months.
    EXPECT_EQ(tenure(u"2023-08-01"_s, u""_s, today), u"7mo"_s);
    EXPECT_EQ(tenure(u"2018-01-01"_s, u"2021-01-05"_s, today), u"3 yrs"_s);
    EXPECT_EQ(range(u"3/15/2021"_s, std::nullopt), u"Mar 2021 — Present"_s);
    EXPECT_EQ(monYear(u"13/1/2020"_s), u"Jan 2021"_s); // months roll over
    // Without a start the end stands alone, with no dash before it.
    EXPECT_EQ(range(std::nullopt, u"2020-01-05T10:00:00Z"_s), u"Jan 2020"_s);
    // An unreadable start with no end gives nothing, not a lone "Present".
    EXPECT_EQ(range(u"soon"_s, std::nullopt), QString());
    EXPECT_EQ(yearRange(u"2016-09-01"_s, u"2016-12-01"_s), u"2016"_s);
    EXPECT_EQ(yearRange(u"2016-09-01"_s, u"2020-06-01"_s), u"2016 — 2020"_s);
    EXPECT_EQ(yearRange(u"2016-09-01"_s, std::nullopt), u"2016 — Present"_s);
}

TEST(ContactProfileRules, TimelineDayLabelsAndActions)
{
    const QDate today(2024, 3, 15); // a Friday
    EXPECT_EQ(dayLabel(today, today), u"Today"_s);
    EXPECT_EQ(dayLabel(today.addDays(-1), today), u"Yesterday"_s);
    EXPECT_EQ(dayLabel(today.addDays(-3), today), u"Tuesday"_s);
    // Ten days back, a weekday name would no longer tell which week is meant, so the full date is
    // shown.
    EXPECT_EQ(dayLabel(today.addDays(-10), today), u"05 Mar 2024"_s);
    EXPECT_EQ(dayLabel(today.addDays(1), today), u"Saturday"_s);

    // A known action has its own wording; one built from the key would read "Note Added".
    EXPECT_EQ(actionLook(u"note_added"_s).label, u"Added Note"_s);
    // An unknown action falls back to the bolt icon and a label made from its key: underscores
    // become spaces and each word's first letter is raised, while the other letters stay as they
    // came.
    const ActionLook capitals = actionLook(u"CONTACT_CREATED"_s);
    EXPECT_EQ(capitals.label, u"CONTACT CREATED"_s);
    EXPECT_EQ(capitals.icon, u"bolt"_s);
    EXPECT_EQ(actionLook(u"lead_moved_to_stage"_s).label, u"Lead Moved To Stage"_s);
    // The lookup is case-sensitive, so this key misses the known note_added and gets the fallback
    // label and icon.
    EXPECT_EQ(actionLook(u"Note_added"_s).label, u"Note Added"_s);
    EXPECT_EQ(actionLook(u"Note_added"_s).icon, u"bolt"_s);
}

TEST(ContactProfileRules, ServerTextOfARefusedSave)
{
    EXPECT_EQ(serverText(R"({"detail":"Email already used"})", u"Failed"_s), u"Email already used"_s);
    // An answer that is not JSON never reaches the user; the caller's fallback text does.
    EXPECT_EQ(serverText("<html>502 Bad Gateway</html>", u"Failed"_s), u"Failed"_s);
    EXPECT_EQ(serverText(R"({"email":["invalid"]})", u"Failed"_s), uR"({"email":["invalid"]})"_s);
    // A null detail counts as none, so the whole JSON body is shown, as for field errors.
    EXPECT_EQ(serverText(R"({"detail":null,"x":1})", u"Failed"_s), uR"({"detail":null,"x":1})"_s);
}

TEST(ContactProfileRules, SourcesAndLinks)
{
    for (const QString &ai : {u"Drummel Agent"_s, u"LinkedIn AI"_s, u"openai"_s})
        EXPECT_TRUE(isAiSource(ai)) << ai.toStdString();
    // Both words contain the letters "ai", so a plain search for them would wrongly match here.
    EXPECT_FALSE(isAiSource(u"Email campaign"_s));
    EXPECT_EQ(normalizeUrl(u"  linkedin.com/in/ada "_s), u"https://linkedin.com/in/ada"_s);
    EXPECT_EQ(normalizeUrl(u"HTTPS://x.com/ada"_s), u"HTTPS://x.com/ada"_s); // the scheme in any case
    EXPECT_EQ(normalizeUrl(u"   "_s), QString());
    EXPECT_EQ(socialLinkError(u"LinkedIn.com/in/ada"_s, {u"linkedin.com"_s}, u"bad"_s), std::optional(u"bad"_s));
    EXPECT_EQ(socialLinkError(u"https://mybox.com/ada"_s, {u"twitter.com"_s, u"x.com"_s}, u"bad"_s), std::nullopt);
    EXPECT_EQ(socialLinkError(u""_s, {u"facebook.com"_s}, u"bad"_s), std::nullopt);
}

TEST(ContactProfileRules, BasicInfoBodyKeepsOrderNamesTagsAndPhones)
{
    const ContactDetails stored = ContactDetails::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 1},
                                                            {u"name"_s, u"Mary"_s},
                                                            {u"mobile_phone"_s, u"9820011223"_s},          // no code stored
                                                            {u"corporate_phone"_s, u"+1 415 555 0100"_s}})); // a code stored
    BasicInfoValues values;
    values.name = u"  Mary   Ann  Smith "_s;
    values.productTags = u"a, ,b,,"_s;
    values.email = u" mary@example.com "_s;
    // A number stored without a code still gets +91 as its shown code; the second body below
    // reveals it.
    std::tie(values.mobileDialCode, values.mobilePhone) = splitStoredPhone(*stored.mobilePhone);
    std::tie(values.workDialCode, values.workPhone) = splitStoredPhone(*stored.corporatePhone);
    EXPECT_EQ(values.workDialCode, u"+1"_s);
    EXPECT_EQ(values.workPhone, u"4155550100"_s);

    // The phones are left out on purpose, yet the body carries them with their stored text. It
    // also adds last_name beside name and keywords beside product_tags.
    edit_body::EditedKeys edited{u"name"_s,    u"title"_s, u"seniority"_s,       u"country"_s, u"state"_s,
                                 u"city"_s,    u"product_tags"_s, u"email"_s, u"secondary_email"_s};
    const platform::OrderedJsonObject body = basicInfoBody(values, stored, edited).body();
    EXPECT_EQ(keysOf(body), (QStringList{u"name"_s, u"last_name"_s, u"title"_s, u"seniority"_s, u"country"_s, u"state"_s,
                                         u"city"_s, u"product_tags"_s, u"keywords"_s, u"email"_s, u"secondary_email"_s,
                                         u"mobile_phone"_s, u"corporate_phone"_s}));
    const QJsonObject json = parsed(body);
    // Runs of spaces collapse, then the first word becomes the name and the rest the last name.
    EXPECT_EQ(json.value(u"name"_s).toString(), u"Mary"_s);
    EXPECT_EQ(json.value(u"last_name"_s).toString(), u"Ann Smith"_s);
    // Tags are split at commas and trimmed, and blank ones dropped; keywords carries the same list
    // as one text.
    EXPECT_EQ(json.value(u"product_tags"_s).toArray(), (QJsonArray{u"a"_s, u"b"_s}));
    EXPECT_EQ(json.value(u"keywords"_s).toString(), u"a, b"_s);
    EXPECT_EQ(json.value(u"email"_s).toString(), u"mary@example.com"_s);
    // A missing key would read as empty too; the key list above shows that country is really sent.
    EXPECT_EQ(json.value(u"country"_s).toString(), QString());
    EXPECT_EQ(json.value(u"mobile_phone"_s).toString(), u"9820011223"_s); // untouched: no "+91" invented
    EXPECT_EQ(json.value(u"corporate_phone"_s).toString(), u"+1 415 555 0100"_s); // untouched: as stored

    values.name = u"Cher"_s;
    values.productTags.clear();
    values.mobilePhone = u"9820011224"_s; // changed: the shown code goes in front
    // Emptying the number must drop its +1 as well, so that no bare code is sent.
    values.workPhone.clear();
    edited.mark(u"mobile_phone"_s);
    edited.mark(u"corporate_phone"_s);
    const QJsonObject second = parsed(basicInfoBody(values, stored, edited).body());
    EXPECT_EQ(second.value(u"last_name"_s).toString(), QString());
    EXPECT_EQ(second.value(u"product_tags"_s).toArray(), QJsonArray());
    EXPECT_EQ(second.value(u"mobile_phone"_s).toString(), u"+919820011224"_s);
    EXPECT_EQ(second.value(u"corporate_phone"_s).toString(), QString());
}

TEST(ContactProfileRules, SocialMediaBodySendsTheNamePartsAsStored)
{
    const ContactDetails contact = ContactDetails::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 1},
                                                             {u"name"_s, u"Ada"_s},
                                                             {u"last_name"_s, u"Lovelace"_s},
                                                             {u"email"_s, QJsonValue::Null},
                                                             {u"facebook_url"_s, u"facebook.com/ada"_s}}));
    // The three links are passed by position: LinkedIn, Facebook, Twitter.
    const platform::OrderedJsonObject body =
        socialMediaBody(contact, u"linkedin.com/in/ada"_s, u""_s, u"HTTPS://x.com/ada"_s,
                        {u"person_linkedin_url"_s, u"facebook_url"_s, u"twitter_url"_s})
            .body();
    // Name, last name and email go along although none of them was edited.
    EXPECT_EQ(keysOf(body), (QStringList{u"name"_s, u"last_name"_s, u"email"_s, u"person_linkedin_url"_s, u"facebook_url"_s,
                                         u"twitter_url"_s}));
    const QJsonObject json = parsed(body);
    EXPECT_EQ(json.value(u"name"_s).toString(), u"Ada"_s);
    EXPECT_EQ(json.value(u"last_name"_s).toString(), u"Lovelace"_s);
    // The stored null stays null and does not turn into an empty text; a missing key would fail
    // here, since undefined is not null.
    EXPECT_TRUE(json.value(u"email"_s).isNull());
    EXPECT_EQ(json.value(u"person_linkedin_url"_s).toString(), u"https://linkedin.com/in/ada"_s);
    EXPECT_EQ(json.value(u"facebook_url"_s).toString(), QString()); // an emptied link clears it
    EXPECT_EQ(json.value(u"twitter_url"_s).toString(), u"HTTPS://x.com/ada"_s);
}

} // namespace
