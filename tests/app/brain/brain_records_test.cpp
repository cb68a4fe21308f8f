// The profile record's reading rules, derived values, labels and written
// form, and the brain's small records.

#include "app/brain/brain_records.h"
#include "app/brain/user_icp_model.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Parses a literal into the object the readers take. A parse error is not reported: QJsonDocument
// gives a null document and object() then gives an empty object, so a slip in a literal shows up
// as a record with no keys, not as a failure here.
QJsonObject brainJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

// With no "data" key, what is read from it falls back to empty lists, empty text, zero or false.
// The two ranges come back as empty lists too, not as {0, 0}, so a caller can tell "no range" by
// isEmpty().
TEST(UserIcpModelTest, RecordWithoutDataReadsEmpty)
{
    const UserIcpModel icp = UserIcpModel::fromJson(StoredRecord::fromAnswer(brainJson(R"({"id": 4, "name": "Mid-market"})")));
    EXPECT_EQ(icp.id, 4);
    EXPECT_EQ(icp.name, u"Mid-market"_s);
    EXPECT_TRUE(icp.personas.isEmpty());
    EXPECT_TRUE(icp.techStack.isEmpty() && icp.exclusions.isEmpty() && icp.painPoints.isEmpty()
                && icp.fundingStage.isEmpty() && icp.growthSignals.isEmpty());
    EXPECT_EQ(icp.additionalRequirements, QString());
    EXPECT_TRUE(icp.firmographic.hq.isEmpty() && icp.firmographic.industries.isEmpty());
    EXPECT_EQ(icp.firmographic.revenueMin, 0);
    EXPECT_FALSE(icp.firmographic.revenueUnlimited || icp.firmographic.employeesUnlimited);
    EXPECT_TRUE(icp.data.isEmpty());
    EXPECT_TRUE(icp.headcountRange().isEmpty());
    EXPECT_TRUE(icp.revenueRangeUsdM().isEmpty());
}

TEST(UserIcpModelTest, ValueRules)
{
    // One row holds the record's JSON and the three values expected from it; a key the JSON leaves
    // out is expected as false or zero.
    struct Case {
        const char *json;
        bool isDefault;
        qint64 employeesMin;
        double revenueMax;
    };
    // The flag and the numbers follow different rules. For is_default the text "TRUE" counts in
    // capitals and so does the number 1, but the text "1" and the number 2 do not. For
    // employeesMin the text "250" reads as 250, while 12.7 is not cut to 12 but reads as 0, just
    // as "abc" does.
    const QList<Case> cases{
        {R"({"is_default": "TRUE", "data": {"firmographic": {"employeesMin": "250", "revenueMax": "12.5"}}})", true,
         250, 12.5},
        {R"({"is_default": 1, "data": {"firmographic": {"employeesMin": 12.7}}})", true, 0, 0},
        {R"({"is_default": "1", "data": {"firmographic": {"employeesMin": "abc"}}})", false, 0, 0},
        {R"({"is_default": 2})", false, 0, 0},
        {R"({})", false, 0, 0},
    };
    for (const Case &c : cases) {
        // The rows share the same three checks, so the JSON in the trace is what tells which row
        // failed.
        SCOPED_TRACE(c.json);
        const UserIcpModel icp = UserIcpModel::fromJson(StoredRecord::fromAnswer(brainJson(c.json)));
        EXPECT_EQ(icp.isDefault, c.isDefault);
        EXPECT_EQ(icp.firmographic.employeesMin, c.employeesMin);
        EXPECT_EQ(icp.firmographic.revenueMax, c.revenueMax);
    }
}

TEST(UserIcpModelTest, ListsAndPersonas)
{
    const UserIcpModel icp = UserIcpModel::fromJson(StoredRecord::fromAnswer(brainJson(
        R"({"data": {"techStack": [" AWS ", "", 3], "painPoints": "churn",
                     "personas": ["x", {"name": "CFO"}, {"titles": "VP Sales, CRO", "roles": ["champion"]}]}})")));
    // Items are trimmed, blank ones dropped and numbers turned into text, so " AWS ", "" and 3
    // leave "AWS" and "3". A bare text where a list belongs, as in painPoints, reads as an empty
    // list and is not wrapped into one item.
    EXPECT_EQ(icp.techStack, (QStringList{u"AWS"_s, u"3"_s}));
    EXPECT_TRUE(icp.painPoints.isEmpty());
    // The text "x" among the personas is skipped because it is not an object, which leaves two of
    // three. The size is asserted because the lines below index into the list.
    ASSERT_EQ(icp.personas.size(), 2);
    EXPECT_EQ(icp.personas[0].name, u"CFO"_s);
    EXPECT_EQ(icp.personas[0].titles, QString());
    // The label uses whichever of name and titles is there: the first persona has a name alone,
    // the second titles alone.
    EXPECT_EQ(icp.personas[0].displayLabel(), u"CFO"_s);
    EXPECT_EQ(icp.personas[1].displayLabel(), u"VP Sales, CRO"_s);
    const QList<BuyingCommitteeMember> committee = icp.buyingCommittee();
    ASSERT_EQ(committee.size(), 2);
    EXPECT_EQ(committee[1].roles, QStringList{u"champion"_s});

    // Personas are read more strictly than the tag lists: an object in place of the list throws,
    // where painPoints above just came back empty.
    EXPECT_THROW(UserIcpModel::fromJson(StoredRecord::fromAnswer(brainJson(R"({"data": {"personas": {"name": "CFO"}}})"))), IcpReadError);
    // A profile whose personas are null reads with none, as one without them.
    EXPECT_TRUE(UserIcpModel::fromJson(StoredRecord::fromAnswer(brainJson(R"({"data": {"personas": null}})"))).personas.isEmpty());
}

TEST(UserIcpModelTest, RangesAndLabels)
{
    struct Case {
        double revenueMin, revenueMax;
        qint64 employeesMin, employeesMax;
        bool revenueUnlimited, employeesUnlimited;
        QString employees, revenue;
    };
    // A maximum of 0 means no upper end, so 10 and 0 give "10+". The unlimited flags win over a
    // maximum that is set: 50 and 200 in the third row are not shown. Revenue is in millions,
    // keeps its decimals (2.5) and does not change unit at 1000.
    const QList<Case> cases{
        {5, 50, 50, 500, false, false, u"50–500 employees"_s, u"$5M–$50M"_s},
        {2.5, 0, 10, 0, false, false, u"10+ employees"_s, u"$2.5M+"_s},
        {5, 50, 10, 200, true, true, u"10+ employees"_s, u"$5M+"_s},
        {1, 1000, 10, 200, false, false, u"10–200 employees"_s, u"$1M–$1000M"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.employees.toStdString());
        IcpFirmographic f;
        f.revenueMin = c.revenueMin;
        f.revenueMax = c.revenueMax;
        f.employeesMin = c.employeesMin;
        f.employeesMax = c.employeesMax;
        f.revenueUnlimited = c.revenueUnlimited;
        f.employeesUnlimited = c.employeesUnlimited;
        EXPECT_EQ(f.employeesLabel(), c.employees);
        EXPECT_EQ(f.revenueLabel(), c.revenue);
        EXPECT_EQ(f.statLabel(), c.employees + u" · "_s + c.revenue);
    }

    UserIcpModel icp;
    icp.firmographic.employeesMin = 50;
    // The range keeps both places when just the minimum is set, with 0 standing for the missing
    // maximum.
    EXPECT_EQ(icp.headcountRange(), (QList<qint64>{50, 0}));
    // With both bounds at 0 the unlimited flag does not make a range by itself.
    icp.firmographic.employeesMin = 0;
    icp.firmographic.employeesUnlimited = true;
    EXPECT_TRUE(icp.headcountRange().isEmpty());
}

TEST(UserIcpModelTest, WrittenFormKeepsUnknownDataKeys)
{
    UserIcpModel icp = UserIcpModel::fromJson(StoredRecord::fromAnswer(brainJson(
        R"({"id": 9, "name": "A", "description": "d", "is_default": true,
            "data": {"additional_requirements": "SOC 2", "scoring": {"w": 3},
                     "firmographic": {"revenueMin": 5, "employeesMax": 200, "revenueUnlimited": true}}})")));
    icp.techStack = {u"AWS"_s};
    // The braces fill the persona by position, so a new order of its text fields would still
    // compile here but put the values under other keys.
    icp.personas = {IcpPersona{u"p1"_s, u"CFO"_s, u"CFO, VP Finance"_s, u"saves"_s, u"d"_s, {u"decision maker"_s}}};

    const QJsonObject created = icp.toWrittenJson(true);
    // The create form writes is_default as false although this record was read as true; the update
    // form leaves the key out, so an update says nothing about the default.
    EXPECT_EQ(created.value(u"is_default"), QJsonValue(false));
    EXPECT_FALSE(icp.toWrittenJson(false).contains(u"is_default"));
    const QJsonObject data = created.value(u"data").toObject();
    EXPECT_EQ(data.value(u"additional_requirements").toString(), u"SOC 2"_s);
    EXPECT_EQ(data.value(u"scoring").toObject().value(u"w").toInt(), 3);
    EXPECT_EQ(data.value(u"techStack").toArray(), QJsonArray{u"AWS"_s});
    const QJsonObject firmographic = data.value(u"firmographic").toObject();
    // isDouble() is true for whole numbers too; the check is that 5 goes out as a number and not
    // as text.
    EXPECT_TRUE(firmographic.value(u"revenueMin").isDouble());
    EXPECT_EQ(firmographic.value(u"employeesMax").toInteger(), 200);
    EXPECT_EQ(firmographic.value(u"revenueUnlimited"), QJsonValue(true));
    const QJsonObject persona = data.value(u"personas").toArray().first().toObject();
    // QJsonObject gives its keys sorted, so this list is alphabetical. As a full list it also
    // fails on an extra key.
    EXPECT_EQ(persona.keys(), (QStringList{u"description"_s, u"id"_s, u"name"_s, u"roles"_s, u"titles"_s,
                                           u"valueProp"_s}));
    // What was written reads back to the same record.
    QJsonObject stored = created;
    stored.insert(u"id"_s, 9);
    const UserIcpModel again = UserIcpModel::fromJson(StoredRecord::fromAnswer(stored));
    // Whole records would differ here, since the create form turned is_default from true to false;
    // the personas and the firmographic label are compared instead.
    EXPECT_EQ(again.personas, icp.personas);
    EXPECT_EQ(again.firmographic.statLabel(), icp.firmographic.statLabel());
}

TEST(BrainRecordsTest, QuestionnaireAndStagePrompts)
{
    // The type is matched without regard to case and the blank option is dropped, so a user is not
    // offered an empty choice.
    const IcpQuestionnaireQuestion multi = IcpQuestionnaireQuestion::fromJson(
        brainJson(R"({"id": "q1", "question": "Which?", "type": "MultiSelect", "options": ["A", "", "B"]})"));
    EXPECT_TRUE(multi.isMultiselect());
    EXPECT_EQ(multi.options, (QStringList{u"A"_s, u"B"_s}));
    // A question with no type becomes a text question, and a numeric id is kept as text.
    const IcpQuestionnaireQuestion text = IcpQuestionnaireQuestion::fromJson(brainJson(R"({"id": 2})"));
    EXPECT_EQ(text.type, u"text"_s);
    EXPECT_EQ(text.id, u"2"_s);
    EXPECT_FALSE(text.isMultiselect());
    EXPECT_THROW(IcpQuestionnaireQuestion::fromJson(brainJson(R"({"options": "A"})")), IcpReadError);

    // The stage keys are upper case in the answer. The missing middle prompt reads as empty and
    // does not fail the others.
    const StagePromptsModel prompts = StagePromptsModel::fromJson(brainJson(R"({"OPENING": "o", "FOLLOW_UP": "f"})"));
    EXPECT_EQ(prompts, (StagePromptsModel{u"o"_s, QString(), u"f"_s}));
}
