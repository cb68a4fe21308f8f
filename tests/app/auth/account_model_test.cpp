// Reading the business account from the shapes the backend answers in, and
// the workflow-sidebar preference.
#include "app/auth/account/account_model.h"
#include "app/auth/account/workflow_sidebar_preference.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks how account answers and the workflow-sidebar preference turn from JSON into typed models,
// without a controller, window or backend. Each reading test sends a JSON literal through parse().
// The account tests then wrap the object with answer() and give it to AccountModel::fromJson,
// while the preference tests pass it straight to WorkflowResponseModel::fromJson. A literal that
// isn't valid JSON parses to an empty object instead of failing, so a typo in one shows up as
// missing fields.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// An account answer as a reader takes it in.
StoredRecord answer(const char *json)
{
    return StoredRecord::fromAnswer(parse(json));
}

TEST(AccountModelTest, KeysAreTriedInOrderAndNullCountsAsMissing)
{
    // The values "ignored" and "Nope" are decoys that a wrong key order would let through. The
    // e-mail is found only inside "user", and with no contact person given the two names are
    // joined into one.
    const AccountModel model = AccountModel::fromJson(answer(R"({
        "id": 12, "first_name": null, "firstName": "Ada", "lname": "Lovelace",
        "mobile": "+4412", "contact_number": "ignored", "company_name": "Engines", "name": "ignored",
        "domain": "engines.example", "country": "UK", "state": null,
        "user": {"email": "ada@example.com", "first_name": "Nope"}})"));
    EXPECT_EQ(model.id, 12);
    EXPECT_EQ(model.firstName, u"Ada"_s);
    EXPECT_EQ(model.lastName, u"Lovelace"_s);
    EXPECT_EQ(model.email, u"ada@example.com"_s);
    EXPECT_EQ(model.contact, u"+4412"_s);
    EXPECT_EQ(model.businessName, u"Engines"_s);
    EXPECT_EQ(model.website, u"engines.example"_s);
    EXPECT_EQ(model.country, u"UK"_s);
    EXPECT_EQ(model.state, std::nullopt);
    EXPECT_EQ(model.contactPerson, u"Ada Lovelace"_s);
}

TEST(AccountModelTest, TheUsersFullNameFillsMissingNames)
{
    // Runs of blanks collapse: the words are Ada, King and Lovelace, the first becomes the first
    // name and the other two are joined with a single blank as the last name.
    const AccountModel three = AccountModel::fromJson(answer(R"({"user": {"name": "  Ada  King   Lovelace "}})"));
    EXPECT_EQ(three.firstName, u"Ada"_s);
    EXPECT_EQ(three.lastName, u"King Lovelace"_s);
    EXPECT_EQ(three.contactPerson, u"Ada King Lovelace"_s);

    // One word: it becomes the first name and the last name read before goes.
    const AccountModel one = AccountModel::fromJson(answer(R"({"last_name": "Byron", "user": {"name": "Ada"}})"));
    EXPECT_EQ(one.firstName, u"Ada"_s);
    EXPECT_EQ(one.lastName, std::nullopt);
    EXPECT_EQ(one.contactPerson, u"Ada"_s);
}

TEST(AccountModelTest, ABlankContactPersonIsAbsent)
{
    EXPECT_EQ(AccountModel::fromJson(answer(R"({"contact_person": "  "})")).contactPerson, std::nullopt);
    // A blank contact person doesn't block the fallback to the names, so " " with first name "Ada"
    // gives "Ada".
    EXPECT_EQ(AccountModel::fromJson(answer(R"({"contact_person": " ", "first_name": "Ada"})")).contactPerson,
              u"Ada"_s);
}

TEST(AccountModelTest, IdsFromNumbersAndDigitTexts)
{
    struct Case
    {
        const char *json;
        std::optional<qint64> id;
    };
    // A fraction gives no id instead of being cut to 1, whether it comes as a number or as text.
    // Unlike a wrongly typed e-mail, an unusable id doesn't throw.
    const Case cases[] = {
        {R"({"id": 5})", 5},       {R"({"id": "42"})", 42},  {R"({"id": "1.5"})", std::nullopt},
        {R"({"id": 1.5})", std::nullopt}, {R"({"id": "seven"})", std::nullopt}, {R"({})", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AccountModel::fromJson(answer(c.json)).id, c.id) << c.json;
}

TEST(AccountModelTest, AWrongTypeFailsTheRead)
{
    // Only null counts as missing. A value of another type throws, also inside "user".
    EXPECT_THROW(AccountModel::fromJson(answer(R"({"email": 5})")), AccountError);
    EXPECT_THROW(AccountModel::fromJson(answer(R"({"user": {"email": true}})")), AccountError);
    EXPECT_THROW(AccountModel::fromJson(answer(R"({"website": ["a"]})")), AccountError);
}

TEST(AccountModelTest, FullName)
{
    AccountModel model;
    // One model is filled step by step, so the order of these checks matters: the e-mail stands in
    // only until a name is there, and the names are trimmed.
    EXPECT_EQ(model.fullName(), u""_s);
    model.email = u"ada@example.com"_s;
    EXPECT_EQ(model.fullName(), u"ada@example.com"_s);
    model.lastName = u" Lovelace "_s;
    EXPECT_EQ(model.fullName(), u"Lovelace"_s);
    model.firstName = u"Ada"_s;
    EXPECT_EQ(model.fullName(), u"Ada Lovelace"_s);
}

TEST(AccountModelTest, WritesItsKeysInOrderWithNullsForAbsentFields)
{
    AccountModel model;
    model.id = 3;
    model.contact = u"+1555"_s;
    // The bytes are compared, so key order counts too, which comparing two QJsonObjects would not
    // notice. The contact is written under "phone".
    EXPECT_EQ(model.toJson().toJson(),
              QByteArray(R"({"id":3,"first_name":null,"last_name":null,"email":null,"phone":"+1555","country":null,)"
                         R"("state":null,"city":null,"businessName":null,"website":null,"contactPerson":null})"));
}

TEST(WorkflowSidebarPreferenceTest, ReadsThePinnedWorkflows)
{
    const WorkflowResponseModel model = WorkflowResponseModel::fromJson(parse(R"({
        "filters": {"activeWorkflows": [{"id": 9, "name": "Follow up"}, {"name": null}]},
        "visible_columns": ["a"], "currency": "EUR"})"));
    ASSERT_TRUE(model.filters.has_value());
    ASSERT_EQ(model.filters->activeWorkflows.size(), 2);
    // The numeric id 9 is read as the text "9".
    EXPECT_EQ(model.filters->activeWorkflows[0], (ActiveWorkflow{u"9"_s, u"Follow up"_s}));
    // An entry with neither id nor name stays in the list, so the list keeps its length.
    EXPECT_EQ(model.filters->activeWorkflows[1], (ActiveWorkflow{std::nullopt, std::nullopt}));
    EXPECT_EQ(model.visibleColumns.size(), 1);
    EXPECT_EQ(model.currency, QJsonValue(u"EUR"_s));

    // A null "filters" is absent, while an empty object is present with no workflows.
    EXPECT_FALSE(WorkflowResponseModel::fromJson(parse(R"({"filters": null})")).filters.has_value());
    EXPECT_TRUE(WorkflowResponseModel::fromJson(parse(R"({"filters": {}})")).filters->activeWorkflows.isEmpty());
}

TEST(WorkflowSidebarPreferenceTest, WrongContainerTypesFailTheRead)
{
    // The last literal has the right containers but a number as a list element, which must fail as
    // well.
    for (const char *json : {R"({"filters": []})", R"({"visible_columns": {}})",
                             R"({"filters": {"activeWorkflows": {}}})", R"({"filters": {"activeWorkflows": [1]}})"})
        EXPECT_THROW(WorkflowResponseModel::fromJson(parse(json)), WorkflowPreferenceError) << json;
}

} // namespace
