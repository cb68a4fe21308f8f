/*
 * Checks how DropdownOptionModel is read from a stored JSON record, copied with changes and
 * written back. Reading goes through fromJson, which throws on a wrong type, or through
 * AnswerReader, which reports failure by ok(). A copy carries the set of keys it counts as edited,
 * and the tests separate the user's edits from values derived by a rule. The last test covers
 * turning the colour code into a QColor.
 */
#include "app/core/dropdown_option_model.h"

#include "platform/json/strict_reader.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Malformed text or a top-level array gives an empty object here, not an error, so a typo in a
// literal shows up as default values.
QJsonObject parse(const char *json) { return QJsonDocument::fromJson(json).object(); }

TEST(DropdownOptionModelTest, EmptyObjectGivesTheDefaults)
{
    const DropdownOptionModel model = DropdownOptionModel::fromJson(StoredRecord::fromAnswer({}));
    EXPECT_EQ(model.id, 0);
    EXPECT_EQ(model.value, QString());
    EXPECT_EQ(model.label, QString());
    EXPECT_EQ(model.colorHex, u"#9E9E9E");
    EXPECT_EQ(model.color(), QColor(0x9E, 0x9E, 0x9E));
    EXPECT_EQ(model.order, 0);
    EXPECT_EQ(model.customField, QString());
    EXPECT_EQ(model.business, std::nullopt);
    EXPECT_FALSE(model.isDefault);
    EXPECT_FALSE(model.isHidden);
    EXPECT_FALSE(model.isRestricted);
    EXPECT_FALSE(model.showActions);

    // Null values read as absent ones (the stored record keeps the nulls).
    DropdownOptionModel nulls = DropdownOptionModel::fromJson(StoredRecord::fromAnswer(parse(R"({"id":null,"color":null,"business":null,"is_hidden":null})")));
    EXPECT_TRUE(nulls.stored.value(u"color"_s).isNull());
    // The two stored records differ, one holding nulls and the other empty, so they are made equal
    // first and the comparison is left to the fields that were read.
    nulls.stored = model.stored;
    EXPECT_EQ(nulls, model);
}

TEST(DropdownOptionModelTest, RoundTripsEveryKey)
{
    const QJsonObject json = parse(R"({"id":5,"value":"won","label":"Won","color":"#4CAF50","order":3,
        "custom_field":"deal_stage","business":12,"is_default":true,"is_hidden":false,"is_restricted":true})");
    const DropdownOptionModel model = DropdownOptionModel::fromJson(StoredRecord::fromAnswer(json));
    EXPECT_EQ(model.business, u"12"_s);

    QJsonObject expected = json;
    expected[u"business"_s] = u"12"_s; // any value is kept and written back as its text
    EXPECT_EQ(model.toJson(), expected);
    // These are the ten keys of the input; showActions has no key of its own.
    EXPECT_EQ(model.toJson().size(), 10);
    EXPECT_TRUE(model.toJson().value(u"business"_s).isString());
    // An absent key would read as undefined, for which isNull() is false, so this also shows that
    // the key is written with an explicit null.
    EXPECT_TRUE(DropdownOptionModel{}.toJson().value(u"business"_s).isNull());
}

TEST(DropdownOptionModelTest, CopyWithKeepsIdentityAndUnchangedFields)
{
    const DropdownOptionModel model = DropdownOptionModel::fromJson(StoredRecord::fromAnswer(
        parse(R"({"id":5,"value":"won","label":"Won","color":"#4CAF50","order":3,"custom_field":"f","business":"b"})")));
    const DropdownOptionModel hidden = model.copyWith({.isHidden = true});
    // A field given is the user's edit, whatever its value; one not given is not.
    EXPECT_EQ(hidden.editedKeys, QSet<QString>{u"is_hidden"_s});
    // The label is already "Won", yet giving it to copyWith marks it as edited.
    EXPECT_EQ(model.copyWith({.label = u"Won"_s}).editedKeys, QSet<QString>{u"label"_s});
    // A value a rule of the list sets counts only where it moves.
    EXPECT_TRUE(model.copyWithDerived({.order = 3}).editedKeys.isEmpty());
    // The order moves from 3 to 4 and is marked. isDefault is already false, because the JSON has
    // no such key, and so stays unmarked.
    EXPECT_EQ(model.copyWithDerived({.order = 4, .isDefault = false}).editedKeys, QSet<QString>{u"order"_s});
    QJsonObject expected = model.toJson();
    expected[u"is_hidden"_s] = true;
    // Comparing the whole object shows that hiding the option changes one key and leaves the
    // others as they were.
    EXPECT_EQ(hidden.toJson(), expected);

    const DropdownOptionModel edited =
        model.copyWith({.label = u"Closed"_s, .colorHex = u"#000000"_s, .order = 9, .showActions = true});
    EXPECT_EQ(edited.id, 5);
    EXPECT_EQ(edited.value, u"won");
    EXPECT_EQ(edited.customField, u"f");
    EXPECT_EQ(edited.business, u"b"_s);
    EXPECT_EQ(edited.label, u"Closed");
    EXPECT_EQ(edited.order, 9);
    EXPECT_TRUE(edited.showActions);
    // showActions is carried by the copy but never goes into the JSON.
    EXPECT_FALSE(edited.toJson().contains(u"showActions"_s));
}

// A present value of the wrong JSON type is an error, and fails a whole list.
TEST(DropdownOptionModelTest, WrongTypesFailTheRead)
{
    // In turn: text for a number, a number for text, text for a boolean, a fraction for a whole
    // number, and an array for text.
    for (const char *json : {R"({"id":"5"})", R"({"label":7})", R"({"is_hidden":"true"})", R"({"order":1.5})",
                             R"({"color":["#fff"]})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW(DropdownOptionModel::fromJson(StoredRecord::fromAnswer(parse(json))), std::invalid_argument);
    }

    AnswerReader reader(StoredRecord::fromAnswer(parse(R"({"results":[{"id":1,"label":"A"},{"id":"2"}]})")));
    // The first row is valid and the second has a text id. The result is an empty list, not the
    // one good row, so a caller must check ok() to tell a failed read from an empty answer.
    const QList<DropdownOptionModel> options = reader.recordList({u"results"}, &DropdownOptionModel::read);
    EXPECT_FALSE(reader.ok());
    EXPECT_TRUE(options.isEmpty());
}

TEST(DropdownOptionModelTest, ColorReadsHexCodes)
{
    struct Case {
        const char *code;
        QColor expected;
    };
    // The "#" is optional and letter case does not matter. With eight digits the alpha comes
    // first, while QColor's constructor takes it last: "#80FF0000" is red with alpha 0x80.
    const Case cases[] = {
        {"#FF0000", QColor(255, 0, 0)},
        {"FF0000", QColor(255, 0, 0)},
        {"#80FF0000", QColor(255, 0, 0, 0x80)},
        {"80ff0000", QColor(255, 0, 0, 0x80)},
        {"#00FF0000", QColor(255, 0, 0, 0)},
        {"#FFFFFF", QColor(255, 255, 255)},
        {"not a colour", QColor(0x9E, 0x9E, 0x9E)}, // a bad code draws grey rather than failing
        {"#GG0000", QColor(0x9E, 0x9E, 0x9E)},
        {"", QColor(0x9E, 0x9E, 0x9E)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        DropdownOptionModel model;
        model.colorHex = QString::fromUtf8(c.code);
        // rgba() compares the four eight-bit channels, alpha included, whereas QColor's own
        // equality also compares the colour spec.
        EXPECT_EQ(model.color().rgba(), c.expected.rgba());
    }
}

} // namespace
