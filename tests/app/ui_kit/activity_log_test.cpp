/*
 * Checks how an activity code becomes a title, a pair of tag colours and an HTML sentence. A table
 * sends each code through the three functions with one name, one actor and no data, so its
 * sentences show what is said when the data is missing. The other tests call the sentence builder
 * alone, first with JSON data and then with texts that hold markup. Nothing is shared between the
 * tests but the colour constants.
 */
#include "app/ui_kit/activity_log.h"

#include <gtest/gtest.h>

namespace {

// Written as 0xAARRGGBB, the layout of QRgb. The FF alpha matters: the tag's text colour is
// compared as a whole, alpha included.
constexpr QRgb kGreen = 0xFF2E7D32, kPurple = 0xFF800080, kRed = 0xFFDB0000, kBlue = 0xFF2196F3, kOrange = 0xFFE65100,
               kAmber = 0xFFFF6F00;

struct LogCase {
    const char *code;
    const char *title;
    // Zero is free to mark grey because the named colours have full alpha and so can't be 0.
    QRgb tag; // 0: the grey tag
    const char *sentence;
};

TEST(ActivityLog, EveryCodeOfTheTable)
{
    // Where no sentence is made, the code itself is the sentence, with blanks for underscores:
    // stage_moved gives "stage moved". The remark rows keep their quotes around nothing. In the
    // last rows a run of blanks counts as one separator, so "Lead \t  Partner-Assign" is read as
    // lead_partner_assign.
    const LogCase cases[] = {
        {"contact_created", "Created Contact", kGreen, "Created contact Ann added by Bo"},
        {"contact_updated", "Contact Updated", kPurple, "Contact details updated by Bo"},
        {"contact_company_assign", "Contact Company Assign", kRed, "contact company assign"},
        {"company_created", "Created Company", kGreen, "Created company Ann added by Bo"},
        {"company_updated", "Company Updated", kPurple, "Company details updated by Bo"},
        {"company_deleted", "Company Deleted", kRed, "Company deleted by Bo"},
        {"company_contact_assign", "Contact Assigned", kRed, "Contact assigned to company by Bo"},
        {"lead_created", "Lead Created", kGreen, "Lead Ann created by Bo"},
        {"lead_updated", "Lead Updated", kPurple, "Lead details updated by Bo"},
        {"lead_deleted", "Lead Deleted", kRed, "Lead deleted by Bo"},
        {"lead_partner_assign", "Partner Assigned", kBlue, "Partner assigned to lead by Bo"},
        {"lead_partner_unassign", "Partner Unassigned", kOrange, "Partner unassigned from lead by Bo"},
        {"deal_created", "Deal Created", kGreen, "Deal Ann created by Bo"},
        {"deal_updated", "Deal Updated", kPurple, "Deal details updated by Bo"},
        {"deal_deleted", "Deal Deleted", kRed, "Deal deleted by Bo"},
        {"deal_partner_assign", "Partner Assigned", kBlue, "Partner assigned to deal by Bo"},
        {"deal_partner_unassign", "Partner Unassigned", kOrange, "Partner unassigned from deal by Bo"},
        {"deal_stage_updated", "DEAL STAGE UPDATED", kRed, "deal stage updated"},
        {"custom_log", "Custom Log", kAmber, "custom log"},
        {"remark_added", "REMARK ADDED", 0, "Remark '' added by Bo"},
        {"remark_edited", "REMARK EDITED", 0, "Remark updated from '' to '' by Bo"},
        {"stage_moved", "STAGE MOVED", 0, "stage moved"},
        // Normalisation: blanks, capitals and hyphens.
        {"  Lead Created ", "Lead Created", kGreen, "Lead Ann created by Bo"},
        {"deal-stage-updated", "DEAL STAGE UPDATED", kRed, "deal stage updated"},
        {"Lead \t  Partner-Assign", "Partner Assigned", kBlue, "Partner assigned to lead by Bo"},
    };
    for (const auto &c : cases) {
        // Names the row in a failure message; the expectations don't stop the loop, so one run
        // reports all failing rows.
        SCOPED_TRACE(c.code);
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(getLogTitleByAction(code), QString::fromUtf8(c.title));
        const LogTagColors colours = getLogTagColors(code);
        if (c.tag == 0) {
            EXPECT_EQ(colours.text.rgba(), 0xFF677489u);
            // rgb() leaves the alpha out, so the alpha needs a check of its own. Grey is the one
            // tag whose background is a different colour from its text.
            EXPECT_EQ(colours.bg.rgb(), QColor(0xE2, 0xE8, 0xF0).rgb());
            EXPECT_EQ(colours.bg.alpha(), 128);
        } else {
            // A coloured tag uses one colour twice: opaque for the text, and at alpha 31 of 255,
            // about 12 percent, for the background.
            EXPECT_EQ(colours.text.rgba(), c.tag);
            EXPECT_EQ(colours.bg.rgb(), QColor::fromRgba(c.tag).rgb());
            EXPECT_EQ(colours.bg.alpha(), 31);
        }
        EXPECT_EQ(buildLogDescription(code, QStringLiteral("Ann"), {}, QStringLiteral("Bo")).markup(), QString::fromUtf8(c.sentence));
    }
}

TEST(ActivityLog, SentencesFromTheData)
{
    // A note is stored as HTML by the composers or as plain text: HTML reads
    // as HTML, plain text as typed (escaped, its line breaks kept).
    const struct {
        const char *stored;
        const char *sentence;
    } notes[] = {
        {"<p>Follow up<br>next week</p>", "<p>Follow up<br>next week</p>"},
        {"Call <after 5pm>", "Call &lt;after 5pm&gt;"},
        {"a & b\nc", "a &amp; b<br>c"},
    };
    // In the third note the ampersand is escaped but the break tag made from the newline is not,
    // so the break can't be put in before the escaping.
    for (const auto &note : notes) {
        const QJsonObject custom{{QStringLiteral("custom_log_message"), QString::fromUtf8(note.stored)}};
        EXPECT_EQ(buildLogDescription(QStringLiteral("custom_log"), {}, custom, {}).markup(), QString::fromUtf8(note.sentence)) << note.stored;
    }
    // A null message gives an empty sentence, unlike a missing key, for which the table expects
    // "custom log".
    const QJsonObject customNull{{QStringLiteral("custom_log_message"), QJsonValue::Null}};
    EXPECT_EQ(buildLogDescription(QStringLiteral("custom_log"), {}, customNull, {}).markup(), QString());
    // A message that is not a string is read as its text instead of being dropped.
    const QJsonObject customNumber{{QStringLiteral("custom_log_message"), 42}};
    EXPECT_EQ(buildLogDescription(QStringLiteral("custom_log"), {}, customNumber, {}).markup(), QStringLiteral("42"));

    // One object serves both codes: remark_added reads only the new remark, remark_edited puts the
    // previous one before it.
    const QJsonObject remarks{{QStringLiteral("new_remark"), QStringLiteral("Call back")},
                              {QStringLiteral("previous_contact_remark"), QStringLiteral("No answer")}};
    EXPECT_EQ(buildLogDescription(QStringLiteral("remark_added"), {}, remarks, QStringLiteral("Bo")).markup(),
              QStringLiteral("Remark 'Call back' added by Bo"));
    EXPECT_EQ(buildLogDescription(QStringLiteral("remark_edited"), {}, remarks, QStringLiteral("Bo")).markup(),
              QStringLiteral("Remark updated from 'No answer' to 'Call back' by Bo"));
}

// Names, actors and remarks are escaped whatever they look like; only a custom note may bring its
// own HTML into the sentence.
TEST(ActivityLog, OutsideTextsReadAsTextInTheHtmlSentence)
{
    EXPECT_EQ(buildLogDescription(QStringLiteral("lead_created"), QStringLiteral("<a href=\"x\">A & B</a>"), {}, QStringLiteral("<i>Bo</i>")).markup(),
              QStringLiteral("Lead &lt;a href=&quot;x&quot;&gt;A &amp; B&lt;/a&gt; created by &lt;i&gt;Bo&lt;/i&gt;"));
    const QJsonObject remark{{QStringLiteral("new_remark"), QStringLiteral("<script>x</script>")}};
    EXPECT_EQ(buildLogDescription(QStringLiteral("remark_added"), {}, remark, QStringLiteral("Bo")).markup(),
              QStringLiteral("Remark '&lt;script&gt;x&lt;/script&gt;' added by Bo"));
    // An unknown code falls back to its own text, so that path has to escape as well.
    EXPECT_EQ(buildLogDescription(QStringLiteral("<img src=x>"), {}, {}, {}).markup(), QStringLiteral("&lt;img src=x&gt;"));
}

} // namespace
