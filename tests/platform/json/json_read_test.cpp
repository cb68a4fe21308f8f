/*
 * Pins the rules by which loosely typed JSON fields become C++ values. Most tests parse a literal
 * object, read a field through a list of candidate keys, and check either the optional form, which
 * shows whether a value was usable, or the plain form with its fallback. Booleans and integers
 * have a stricter and a looser reader that may disagree on the same kind of input: padded text
 * such as " true" is false to the strict boolean reader, while the loose one takes " T" as true.
 * Lists likewise come in a form that skips unsuitable elements and one that fails on them.
 */
#include "platform/json/json_read.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace platform;

namespace {

// One object parsed from text, so numbers arrive the way the network gives them.
QJsonObject parsed(const char *text)
{
    const auto object = json::parseObject(QByteArray(text));
    // A literal that does not parse is recorded as a failure with its text, and the test carries
    // on with an empty object instead of reading an empty optional.
    EXPECT_TRUE(object.has_value()) << text;
    return object.value_or(QJsonObject{});
}

QString str(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

TEST(JsonReadKeys, FirstPresentNonNullKeyWins)
{
    const QJsonObject o = parsed(R"({"a": null, "b": "second", "c": "third", "n": 5})");
    // The null under "a" is passed over like a missing key, so the answer comes from "b" and "c"
    // is not consulted.
    EXPECT_EQ(json::string(o, {u"a", u"b", u"c"}), u"second");
    EXPECT_EQ(json::string(o, {u"missing", u"c"}), u"third");
    EXPECT_EQ(json::string(o, {u"a", u"missing"}, QStringLiteral("fb")), u"fb");
    // A present value settles the field even when it has no text form.
    const QJsonObject nested = parsed(R"({"x": {"k": 1}, "y": "text"})");
    // "x" is present, so the search stops there; an object has no text form, and the fallback
    // comes back rather than the text under "y".
    EXPECT_EQ(json::string(nested, {u"x", u"y"}, QStringLiteral("fb")), u"fb");
    // A key holding null gives undefined, not a null value, so callers have one case to check for
    // "nothing there".
    EXPECT_TRUE(json::find(o, {u"a"}).isUndefined());
}

TEST(JsonReadText, TextFormOfEveryScalar)
{
    // The value of "big" is the largest qint64, which a double cannot hold exactly, so its digits
    // show that integers are not formatted through a double. "huge" is past 64 bits and takes the
    // exponent form.
    const QJsonObject o = parsed(R"({"s": "héllo", "empty": "", "i": 42, "neg": -7, "real": 12.5,
        "wholeReal": 5.0, "big": 9223372036854775807, "huge": 1e21, "t": true, "f": false,
        "obj": {}, "arr": [1]})");
    struct Case { const char16_t *key; std::optional<QString> expected; };
    const Case cases[] = {
        {u"s", str("héllo")}, {u"empty", QString()}, {u"i", QStringLiteral("42")}, {u"neg", QStringLiteral("-7")},
        {u"real", QStringLiteral("12.5")}, {u"wholeReal", QStringLiteral("5")},
        {u"big", QStringLiteral("9223372036854775807")}, {u"huge", QStringLiteral("1e+21")},
        {u"t", QStringLiteral("true")}, {u"f", QStringLiteral("false")},
        {u"obj", std::nullopt}, {u"arr", std::nullopt}, {u"absent", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringView(c.key).toString().toStdString());
        EXPECT_EQ(json::optString(o, {c.key}), c.expected);
    }
    // Qt compares a null and an empty QString as equal; what matters here is that the optional is
    // engaged, which sets an empty text apart from a missing key.
    EXPECT_TRUE(json::optString(o, {u"empty"}).has_value()) << "an empty text is present";
}

TEST(JsonReadText, AnyValueAsTextOrCompactJson)
{
    const QJsonObject o = parsed(R"({"n": 5, "t": "x", "o": {"a": [1, 2]}, "l": [1, "b"], "z": null})");
    EXPECT_EQ(json::toTextOrJson(o.value(u"n")), str("5"));
    EXPECT_EQ(json::toTextOrJson(o.value(u"t")), str("x"));
    // A top-level text comes back bare, as x above, but texts inside a container keep their JSON
    // quotes, as "b" does in the array below.
    EXPECT_EQ(json::toTextOrJson(o.value(u"o")), str(R"({"a":[1,2]})"));
    EXPECT_EQ(json::toTextOrJson(o.value(u"l")), str(R"([1,"b"])"));
    EXPECT_EQ(json::toTextOrJson(o.value(u"z")), std::nullopt);
    EXPECT_EQ(json::toTextOrJson(o.value(u"absent")), std::nullopt);
}

TEST(JsonReadBoolean, TrueFromBooleanAnyCaseTrueOrIntegerOne)
{
    const QJsonObject o = parsed(R"({"t": true, "f": false, "T": "True", "TRUE": "TRUE", "padded": " true",
        "one": 1, "two": 2, "zero": 0, "half": 0.5, "oneText": "1", "yes": "yes", "obj": {}, "nul": null})");
    struct Case { const char16_t *key; bool expected; };
    const Case cases[] = {
        {u"t", true}, {u"f", false}, {u"T", true}, {u"TRUE", true}, {u"padded", false},
        {u"one", true}, {u"two", false}, {u"zero", false}, {u"half", false}, {u"oneText", false},
        {u"yes", false}, {u"obj", false},
    };
    // The fallback passed is the opposite of the expected answer, so a present value mistaken for
    // a missing one fails its row: "yes" is read with fallback true and must still give false.
    for (const Case &c : cases)
        EXPECT_EQ(json::boolean(o, {c.key}, !c.expected), c.expected) << QStringView(c.key).toString().toStdString();
    // The fallback applies only when no key is present.
    EXPECT_TRUE(json::boolean(o, {u"nul", u"absent"}, true));
    EXPECT_EQ(json::optBoolean(o, {u"nul"}), std::nullopt);
    // Text that is not a true word counts as a present false, so nullopt is left to mean that no
    // key had a value.
    EXPECT_EQ(json::optBoolean(o, {u"yes"}), false);
}

TEST(JsonReadBoolean, LooseRuleAcceptsWordsAndAnyNonZeroNumber)
{
    // The blanks in "Yes " and " T" are ignored here, unlike in the strict rule. "truthy" shows
    // that words are matched whole and not by their first letter.
    const QJsonObject o = parsed(R"({"a": "Yes ", "b": "no", "c": 2, "d": 0, "e": " T", "f": "1", "g": "y",
        "h": 0.5, "i": true, "j": "truthy", "k": []})");
    struct Case { const char16_t *key; bool expected; };
    const Case cases[] = {
        {u"a", true}, {u"b", false}, {u"c", true}, {u"d", false}, {u"e", true}, {u"f", true},
        {u"g", true}, {u"h", true}, {u"i", true}, {u"j", false}, {u"k", false}, {u"absent", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(json::looseBoolean(o, {c.key}), c.expected) << QStringView(c.key).toString().toStdString();
}

TEST(JsonReadInteger, IntegerOrIntegralText)
{
    struct Case { const char *text; std::optional<qint64> expected; };
    // The bounds are tested on both sides: the minimum has a magnitude one greater than the
    // maximum, so reading the digits as a positive qint64 and negating would lose it.
    // 0x8000000000000000 is 2^63, one past the maximum. As text, 12.0 and 1e3 are refused even
    // though their values are whole, and digits outside ASCII are refused too.
    const Case cases[] = {
        {"12", 12}, {" 12 ", 12}, {"+12", 12}, {"-12", -12}, {"0x1F", 31}, {"-0X10", -16},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt}, {"-9223372036854775809", std::nullopt},
        {"0x8000000000000000", std::nullopt}, {"12.0", std::nullopt}, {"1e3", std::nullopt},
        {"", std::nullopt}, {"  ", std::nullopt}, {"+", std::nullopt}, {"0x", std::nullopt},
        {"12abc", std::nullopt}, {"- 5", std::nullopt}, {"0xG", std::nullopt}, {"١٢", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(json::parseInteger(QString::fromUtf8(c.text)), c.expected) << c.text;

    const QJsonObject o = parsed(R"({"i": 7, "text": "42", "real": 12.5, "wholeReal": 5.0, "t": true,
        "word": "abc", "big": 3000000000, "obj": {}})");
    EXPECT_EQ(json::integer(o, {u"i"}), 7);
    EXPECT_EQ(json::integer(o, {u"text"}), 42);
    // A fraction makes the value unusable here, so the fallback is returned rather than a
    // truncated 12.
    EXPECT_EQ(json::integer(o, {u"real"}, -1), -1);
    EXPECT_EQ(json::integer(o, {u"wholeReal"}), 5) << "the parser gives 5.0 as the integer 5";
    // true does not stand for 1 when an integer is asked for, although the integer 1 does read as
    // true.
    EXPECT_EQ(json::integer(o, {u"t"}, -1), -1);
    EXPECT_EQ(json::integer(o, {u"word"}, -1), -1);
    EXPECT_EQ(json::integer(o, {u"obj"}, -1), -1);
    EXPECT_EQ(json::integer(o, {u"big"}, -1), -1) << "out of int range is no value, not a wrapped one";
    // 3000000000 is above the int maximum of 2147483647 but well within 64 bits, so the wider
    // reader returns it.
    EXPECT_EQ(json::integer64(o, {u"big"}), 3000000000LL);
    EXPECT_EQ(json::optInteger(o, {u"word"}), std::nullopt);
    EXPECT_EQ(json::optInteger(o, {u"absent"}), std::nullopt);

    // A real number made in code has a fraction or it is an integer, as after parsing.
    const QJsonObject made{{QStringLiteral("r"), 12.5}, {QStringLiteral("w"), 5.0}};
    EXPECT_EQ(json::optInteger(made, {u"r"}), std::nullopt);
    EXPECT_EQ(json::optInteger(made, {u"w"}), 5);
}

TEST(JsonReadInteger, LooseIntegerTruncatesRealNumbers)
{
    const QJsonObject o = parsed(R"({"a": 12.9, "b": -12.9, "c": "12.5", "d": "12", "e": 1e300, "f": 3})");
    EXPECT_EQ(json::optLooseInteger(o, {u"a"}), 12);
    // Truncation goes towards zero: -12.9 gives -12, where rounding down would give -13.
    EXPECT_EQ(json::optLooseInteger(o, {u"b"}), -12);
    // Truncation applies to JSON numbers; text must still spell an integer, so "12.5" gives
    // nothing while "12" reads.
    EXPECT_EQ(json::optLooseInteger(o, {u"c"}), std::nullopt);
    EXPECT_EQ(json::optLooseInteger(o, {u"d"}), 12);
    // 1e300 must be rejected before any cast, since converting a double outside the target's range
    // to an integer is undefined in C++.
    EXPECT_EQ(json::optLooseInteger(o, {u"e"}), std::nullopt);
    EXPECT_EQ(json::looseInteger(o, {u"absent"}, 9), 9);
    EXPECT_EQ(json::looseInteger(o, {u"f"}), 3);
}

TEST(JsonReadNumber, NumberOrNumericText)
{
    const QJsonObject o = parsed(R"({"i": 3, "r": 2.5, "t": " 4.25 ", "e": "1e3", "nan": "nan", "inf": "inf",
        "comma": "1,5", "word": "x", "b": true})");
    EXPECT_DOUBLE_EQ(json::number(o, {u"i"}), 3.0);
    EXPECT_DOUBLE_EQ(json::number(o, {u"r"}), 2.5);
    EXPECT_DOUBLE_EQ(json::number(o, {u"t"}), 4.25);
    EXPECT_DOUBLE_EQ(json::number(o, {u"e"}), 1000.0);
    // The texts "nan" and "inf" are refused, so they cannot bring a non-finite number into later
    // arithmetic. No field holds -1, so getting -1.0 proves the fallback was used.
    for (auto key : {u"nan", u"inf", u"comma", u"word", u"b", u"absent"})
        EXPECT_DOUBLE_EQ(json::number(o, {key}, -1.0), -1.0) << QStringView(key).toString().toStdString();
    EXPECT_EQ(json::optNumber(o, {u"word"}), std::nullopt);
}

TEST(JsonReadContainers, ObjectsArraysListsAndStringLists)
{
    const QJsonObject o = parsed(R"({"obj": {"k": 1}, "arr": [1, 2], "text": "one",
        "names": ["a", 2, null, {"x": 1}, true, 1.5],
        "rows": [{"id": 1}, 7, "x", null, {"id": 2}]})");
    EXPECT_EQ(json::object(o, {u"obj"}).value(u"k").toInt(), 1);
    EXPECT_TRUE(json::object(o, {u"arr"}).isEmpty());
    EXPECT_EQ(json::optObject(o, {u"arr"}), std::nullopt);
    EXPECT_EQ(json::array(o, {u"arr"}).size(), 2);
    EXPECT_TRUE(json::array(o, {u"obj"}).isEmpty());

    // Scalars are turned into text, while null and the object are dropped: six elements give four
    // strings, so positions in the result need not match those in the array.
    EXPECT_EQ(json::stringList(o, {u"names"}),
              (QStringList{QStringLiteral("a"), QStringLiteral("2"), QStringLiteral("true"), QStringLiteral("1.5")}));
    EXPECT_TRUE(json::stringList(o, {u"text"}).isEmpty()) << "a single text is not a list";

    struct Row { int id; static Row fromJson(const QJsonObject &j) { return {json::integer(j, {u"id"})}; } };
    // The 7, the "x" and the null are skipped without calling fromJson, which leaves two rows from
    // five elements.
    const QList<Row> rows = json::list(o, {u"rows"}, &Row::fromJson);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[1].id, 2);
    EXPECT_TRUE(json::list(o, {u"absent"}, &Row::fromJson).isEmpty());
    // This overload takes an array already in hand, and the element type of the result follows
    // from what the callable returns, here int.
    const auto ids = json::list(json::array(o, {u"rows"}), [](const QJsonObject &j) { return j.value(u"id").toInt(); });
    EXPECT_EQ(ids, (QList<int>{1, 2}));
}

// The strict list reads every element or fails: which failure it names
// tells a wrong value from a wrong element.
TEST(JsonReadContainers, StrictListReadsObjectsOrFails)
{
    const QJsonObject o = parsed(R"({"rows": [{"id": 1}, {"id": 2}], "none": null, "text": "x",
        "mixed": [{"id": 1}, 7]})");
    const auto id = [](const QJsonObject &j) { return j.value(u"id").toInt(); };
    // The flag is true when an element is at fault and false when the value itself is no list;
    // throwing carries that out of strictList as a message the loop below can compare.
    const auto fail = [](bool inElement) { throw std::runtime_error(inElement ? "element" : "value"); };
    EXPECT_EQ(json::strictList(o, u"rows", id, fail), (QList<int>{1, 2}));
    // Null and absent both count as an empty list and do not call fail; the wrong type does.
    EXPECT_TRUE(json::strictList(o, u"none", id, fail).isEmpty());
    EXPECT_TRUE(json::strictList(o, u"absent", id, fail).isEmpty());
    struct Case { const char *key; const char *failure; };
    for (const Case c : {Case{"text", "value"}, Case{"mixed", "element"}}) {
        try {
            json::strictList(o, QString::fromLatin1(c.key), id, fail);
            // Reached when strictList returns without throwing, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << c.key << " read";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), c.failure) << c.key;
        }
    }
}

TEST(JsonReadBody, ParseObjectAndArray)
{
    EXPECT_TRUE(json::parseObject(R"({"a":1})").has_value());
    // Valid JSON with the wrong outermost type is refused just like the truncated and empty bodies
    // below.
    EXPECT_FALSE(json::parseObject("[1]").has_value());
    EXPECT_FALSE(json::parseObject("{\"a\":").has_value());
    EXPECT_FALSE(json::parseObject("").has_value());
    EXPECT_FALSE(json::parseObject("\"text\"").has_value());
    ASSERT_TRUE(json::parseArray("[1, {}]").has_value());
    EXPECT_EQ(json::parseArray("[1, {}]")->size(), 2);
    EXPECT_FALSE(json::parseArray(R"({"a":1})").has_value());
    EXPECT_FALSE(json::parseArray("[1,]").has_value());
}
