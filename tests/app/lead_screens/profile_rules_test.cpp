// The value rules of the desktop lead profile.

#include "app/lead_screens/profile/profile_rules.h"
#include "tests/app/ui_kit/local_zone.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace lead_profile;

TEST(LeadProfileRules, DisplayNameAndInitials)
{
    // An absent last name and an empty one must give the same result: the first name alone,
    // without a trailing blank.
    struct Case {
        QString name;
        std::optional<QString> lastName;
        QString display;
        QString initials;
    };
    const Case cases[] = {
        {u"Asha"_s, u"Verma"_s, u"Asha Verma"_s, u"AV"_s},
        {u"Asha"_s, std::nullopt, u"Asha"_s, u"A"_s},
        {u"  asha  "_s, u""_s, u"asha"_s, u"A"_s},
        {u""_s, u"Verma"_s, u"Verma"_s, u"V"_s},
        {u""_s, std::nullopt, u""_s, u"?"_s},
        {u"mary  ann"_s, u"van der berg"_s, u"mary  ann van der berg"_s, u"MA"_s},
        // A letter outside the basic plane is kept whole, not cut to half a pair.
        {u"\U0001D400sha"_s, u"Verma"_s, u"\U0001D400sha Verma"_s, u"\U0001D400V"_s},
    };
    // The initials are computed from the finished display name, so trimming is settled before they
    // are taken. "mary  ann" with "van der berg" keeps its inner double blank in the name, and its
    // initials are those of the first two words, MA, not one from each field. An empty name gives
    // "?".
    for (const Case &c : cases) {
        LeadDetails lead;
        lead.name = c.name;
        lead.lastName = c.lastName;
        EXPECT_EQ(displayName(lead), c.display) << qPrintable(c.name);
        EXPECT_EQ(initials(displayName(lead)), c.initials) << qPrintable(c.name);
    }
    // A JSON null last name counts as missing and leaves no blank behind the first name.
    EXPECT_EQ(contactDisplayName(QJsonObject{{u"name"_s, u"Ravi"_s}, {u"last_name"_s, QJsonValue()}}), u"Ravi"_s);
    // The colour is stable for a name and one of the six.
    EXPECT_EQ(avatarColor(u"Asha Verma"_s), avatarColor(u"Asha Verma"_s));
}

TEST(LeadProfileRules, HumanizedActions)
{
    // Underscores part the words, and each word gets one capital with the rest in lower case.
    // Empty pieces are dropped, so "__LEAD__updated_" yields just two words.
    EXPECT_EQ(humanize(u"lead_partner_assign"_s), u"Lead Partner Assign"_s);
    EXPECT_EQ(humanize(u"custom_log"_s), u"Custom Log"_s);
    EXPECT_EQ(humanize(u"__LEAD__updated_"_s), u"Lead Updated"_s);
    EXPECT_EQ(humanize(u""_s), u""_s);
}

TEST(LeadProfileRules, LinkLabels)
{
    // Known profile addresses are cut to what follows their prefix, less a closing slash. Other
    // sites show their host, so "/about/team" is lost from the label. A query behind a profile
    // name is kept.
    const std::pair<QString, QString> cases[] = {
        {u"https://www.linkedin.com/in/asha-verma"_s, u"asha-verma"_s},
        {u"linkedin.com/in/asha/"_s, u"asha"_s},
        {u"https://www.linkedin.com/company/acme"_s, u"acme"_s},
        {u"https://acme.example.com/about/team"_s, u"acme.example.com"_s},
        // The scheme is recognised in any case.
        {u"HTTPS://acme.example.com/x"_s, u"acme.example.com"_s},
        {u"Http://www.facebook.com/asha.v"_s, u"asha.v"_s},
        {u"x.com/asha"_s, u"asha"_s},
        {u"twitter.com/asha?ref=1"_s, u"asha?ref=1"_s},
        {u"  www.acme.com  "_s, u"www.acme.com"_s},
        // Nothing after the prefix: the address itself stays clickable.
        {u"https://linkedin.com/in/"_s, u"https://linkedin.com/in/"_s},
    };
    for (const auto &[address, label] : cases)
        EXPECT_EQ(linkLabel(address), label) << qPrintable(address);
}

TEST(LeadProfileRules, AssignedDateIsTheLocalDay)
{
    // The zone must be in place before anything is formatted. 03:00 UTC on 1 June is 20:00 on 31
    // May in Los Angeles, seven hours behind in summer.
    LocalZone zone("America/Los_Angeles");
    EXPECT_EQ(formatAssignedDate(u"2024-06-01T03:00:00Z"_s), u"31 May 2024"_s);
    EXPECT_EQ(formatAssignedDate(u"2024-06-09T20:00:00Z"_s), u"9 Jun 2024"_s);
    EXPECT_EQ(formatAssignedDate(u""_s), u""_s);
    // Text that is no date gives an empty string.
    EXPECT_EQ(formatAssignedDate(u"yesterday"_s), u""_s);
}

TEST(LeadProfileRules, PartnerViewsAndQuickActionPhone)
{
    // The word "null" stored as text is read as an empty e-mail.
    const PartnerView named = PartnerView::from(QJsonObject{{u"partner_name"_s, u"Ravi"_s},
                                                            {u"business_name"_s, u"Kumar Traders"_s},
                                                            {u"partner_email"_s, u"null"_s},
                                                            {u"status"_s, u"active"_s}});
    EXPECT_EQ(named.name, u"Ravi"_s);
    EXPECT_TRUE(named.showsBusiness());
    EXPECT_EQ(named.email, u""_s);
    EXPECT_EQ(partnerStatusColor(named.status), QColor(0x22C55E));

    // Without a partner name the business name moves up to be the name, and showsBusiness() turns
    // false so that it is not shown twice.
    const PartnerView business = PartnerView::from(QJsonObject{{u"business_name"_s, u"Nova"_s}});
    EXPECT_EQ(business.name, u"Nova"_s);
    EXPECT_FALSE(business.showsBusiness());
    EXPECT_EQ(PartnerView::from(QJsonObject{}).name, u"—"_s);
    // An unknown status falls back to a colour of its own.
    EXPECT_EQ(partnerStatusColor(u"whatever"_s), QColor(0x64748B));

    // Entries that are not objects are dropped, so four values leave two.
    EXPECT_EQ(assignmentObjects(QJsonArray{QJsonObject{}, u"x"_s, 3, QJsonObject{}}).size(), 2);

    LeadDetails lead;
    // A mobile number of blanks does not count, so the corporate one is used, trimmed. Once a real
    // mobile number is set it wins.
    lead.mobilePhone = u"   "_s;
    lead.corporatePhone = u" +1 (415) 555-0100 "_s;
    EXPECT_EQ(quickActionPhone(lead), u"+1 (415) 555-0100"_s);
    EXPECT_EQ(digitsOnly(quickActionPhone(lead)), u"14155550100"_s);
    lead.mobilePhone = u"+919876543210"_s;
    EXPECT_EQ(quickActionPhone(lead), u"+919876543210"_s);
}
