/*
 * Holds JsonText to the behaviour of Qt's own JSON reader by running the same bytes through both
 * and comparing verdicts, values and number kinds. JsonText::parse yields a document whose nodes
 * are addressed by index in text order: the root comes first, an array's first element follows it
 * directly, and an object's keys are nodes too. The tests navigate with member and next, then read
 * a node through string, integer, number, value or textOf. Because Qt is the reference, input
 * outside the JSON grammar must read here wherever Qt reads it.
 */
#include "platform/json/json_text.h"

#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <gtest/gtest.h>

using platform::json::JsonText;
using namespace Qt::StringLiterals;

namespace {

// Gives Qt's verdict on whether the text is an object document. The isObject check is needed
// because an array such as [1] also parses without error.
bool jsonTextQtReadsObject(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    return error.error == QJsonParseError::NoError && document.isObject();
}

// Parses text that is meant to be valid, be it an object or an array. A failure is recorded with
// the parser's message and a default JsonText is returned, so the caller does not dereference an
// empty optional.
JsonText jsonTextParsed(const QByteArray &text)
{
    QString error;
    std::optional<JsonText> document = JsonText::parse(text, &error);
    EXPECT_TRUE(document) << text.constData() << ": " << error.toStdString();
    return document ? std::move(*document) : JsonText();
}

// Builds an object around depth - 1 nested arrays, so the object counts as one level: depth 3
// gives {"a":[[]]}. The depth must be at least 2, since 1 would leave the member without a value.
QByteArray jsonTextNested(int depth)
{
    return "{\"a\":" + QByteArray(depth - 1, '[') + QByteArray(depth - 1, ']') + '}';
}

} // namespace

// Every row is checked against Qt's reader: the same verdict and, where the
// text reads, the same values (Qt's leniencies included).
TEST(JsonTextTest, ReadsExactlyWhatQtReads)
{
    struct Case {
        QByteArray text;
        bool reads;
    };
    // Rows with a NUL byte pass an explicit length, because a QByteArray made from a plain literal
    // stops at the first NUL. The nesting rows sit on either side of the limit, 1024 and 1025.
    // Among the numbers, .5 and 1. read although the JSON grammar forbids them, while 1e-400 fails
    // like 1e400: a number too small for a double is refused, yet the tiny 1e-310 still reads.
    const Case cases[] = {
        // structure
        {R"({"a":1,"b":[true,false,null,{"c":"d"}],"e":{}})", true},
        {" \t\r\n{ \"a\" : [ ] } \r\n", true},
        {"\xEF\xBB\xBF{\"a\":1}", true},
        {R"({"":1,"a":1,"a":2})", true},
        {"{}", true},
        {"", false},
        {"   ", false},
        {"\x0C{}", false},
        {"[1]", false}, // an array, not an object document
        {"5", false},
        {R"("x")", false},
        {R"({"a":1)", false},
        {R"({"a":[1})", false},
        {R"({"a":{"b":1]})", false},
        {R"({"a":1,})", false},
        {R"({,})", false},
        {R"({"a" 1})", false},
        {R"({"a":1 "b":2})", false},
        {R"({"a":[1,]})", false},
        {R"({"a":[,1]})", false},
        {R"({a:1})", false},
        {R"({'a':1})", false},
        {R"({"a":tru})", false},
        {R"({"a":nul})", false},
        {R"({"a":falsey})", false},
        {R"({"a":1} x)", false},
        {R"({"a":1}})", false},
        {R"({"a":1}{})", false},
        {QByteArray("{\"a\":1}\0", 8), false},
        {jsonTextNested(1024), true},
        {jsonTextNested(1025), false},
        // numbers
        {R"({"a":[0,-0,12,-3,5.0,0.5,-0.5,1e5,1E+5,2.5e-3,-0.0e0]})", true},
        {R"({"a":[9223372036854775807,-9223372036854775808,9223372036854775808,123456789012345678901234567890]})", true},
        {R"({"a":[1e308,1e-310,1.79769313486231570e308]})", true},
        {"{\"a\":1." + QByteArray(400, '9') + "}", true},
        {R"({"a":01})", false},
        {R"({"a":-01})", false},
        {R"({"a":00})", false},
        {R"({"a":-})", false},
        {R"({"a":+1})", false},
        {R"({"a":1e})", false},
        {R"({"a":1e+})", false},
        {R"({"a":1.5e})", false},
        {R"({"a":0x10})", false},
        {R"({"a":NaN})", false},
        {R"({"a":Infinity})", false},
        {R"({"a":1e400})", false},
        {R"({"a":-1e400})", false},
        {R"({"a":1e-400})", false},
        {"{\"a\":" + QByteArray(400, '9') + "}", false},
        {R"({"a":[1.,.5,-.5,-12.e-3,0.,-0.,.0,1.e5,10.,9223372036854775808.]})", true},
        {R"({"a":.})", false},
        {R"({"a":-.})", false},
        {R"({"a":.e5})", false},
        {R"({"a":1.e})", false},
        {R"({"a":+.5})", false},
        {R"({"a":..5})", false},
        {R"({"a":1..})", false},
        {R"({"a":1.5.})", false},
        {R"({"a":.1e400})", false},
        // strings
        {R"({"a":"\"\\\/\b\f\n\r\t\u0041\u00e9\u0000\uD83D\uDE00\uffff"})", true},
        {"{\"a\":\"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBE \x7F\"}", true},
        {"{\"\xC3\xA9\":1}", true},
        {R"({"a":"unterminated})", false},
        {R"({"a":"\u12"})", false},
        {R"({"a":"\u12G4"})", false},
        {"{\"a\":\"\xC3\"}", false},
        {"{\"a\":\"\xC0\x80\"}", false},
        {"{\"a\":\"\xE2\x82\"}", false},
        {"{\"a\":\"\xED\xA0\x80\"}", false},
        {"{\"a\":\"\xF4\x90\x80\x80\"}", false},
        {"{\"a\":\"\xFF\"}", false},
        {"{\"a\":\"\x80\"}", false},
        {R"({"a":"\x\'\U0041\a\0\ \{"})", true},
        {R"({"k\ey":"\uD800","\uDC00":["\uD83Dx","\uD800\u0041","\uDE00\uD83D","\uD800\uD800"]})", true},
        {"{\"a\":\"tab\there, line\nbreak, \x01\x1F\"}", true},
        {QByteArray("{\"a\":\"x\0y\"}", 11), true},
        {"{\"a\":\"\\\xFF \\\xC3 \\\x01 \\\n\"}", true},
        {QByteArray("{\"a\":\"\\\0\"}", 10), true},
        {"{\"a\":\"\xC3\xA9\\x\"}", true},
        {"{\"a\":\"\\\xC3\xA9\"}", false}, // a backslash takes one byte of a sequence
        {R"({"a":"\uD83D\uDE00\u"})", false},
        {R"({"a":"\u+123"})", false},
        {R"({"a":"x\)", false},
        // byte order marks in strings with escapes (see StringsKeepTheMarksQtKeeps)
        {"{\"a\":\"\\n\xEF\xBB\xBF\"}", true},
        {"{\"a\":\"\xEF\xBB\xBF\\t\xEF\xBB\xBF\xEF\xBB\xBF\\u0041\xEF\xBB\xBF\"}", true},
        {"{\"a\":\"\xC3\xA9\\\"\xEF\xBB\xBF\xC3\xA9\",\"\\u0041\xEF\xBB\xBF\":2}", true},
    };
    for (const Case &c : cases) {
        // Cutting the trace at 80 bytes keeps the rows with 1024 levels or 400 digits from
        // flooding the output.
        SCOPED_TRACE(c.text.left(80).toStdString());
        const std::optional<JsonText> document = JsonText::parse(c.text);
        // JsonText also parses arrays, so a successful parse alone is not enough: [1] must count
        // as unread here to match the helper's verdict.
        const bool reads = document && document->type(JsonText::root()) == JsonText::Type::Object;
        EXPECT_EQ(reads, c.reads);
        // This checks the table itself: an expectation that disagrees with the Qt in use fails
        // here even when JsonText agrees with the row.
        EXPECT_EQ(jsonTextQtReadsObject(c.text), c.reads);
        if (reads) {
            EXPECT_EQ(document->value(JsonText::root()).toObject(), QJsonDocument::fromJson(c.text).object());
        }
    }
}

// The nodes give back what Qt's reader makes of the same text, numbers and
// escapes included; keys compare in place.
TEST(JsonTextTest, ValuesMatchQtsReading)
{
    const QByteArray text = R"({"id":7,"name":"Zo\u00eb \"Z\"","tags":["a",{"b":[1,2.5]}],
        "when":null,"ok":true,"big":9223372036854775808,"neg":-9223372036854775808,"real":5.0,
        "emoji":"\uD83D\uDE00","caf\u00e9":"\u00e9t\u00e9","dup":1,"dup":2,"nul":"a\u0000b",
        "one":1.,"half":-.5,"k\ey":"\x\uD800"})";
    const JsonText document = jsonTextParsed(text);
    EXPECT_EQ(document.value(JsonText::root()).toObject(), QJsonDocument::fromJson(text).object());

    const qsizetype root = JsonText::root();
    // Both "dup" members are counted, although a lookup by name gives the last one, 2, as checked
    // below.
    EXPECT_EQ(document.count(root), 16);
    EXPECT_EQ(document.member(root, u"missing"), -1);
    EXPECT_EQ(document.string(document.member(root, u"name")), u"Zo\u00eb \"Z\""_s);
    EXPECT_EQ(document.string(document.member(root, u"caf\u00e9")), u"\u00e9t\u00e9"_s);
    EXPECT_EQ(document.string(document.member(root, u"emoji")), QString::fromUcs4(U"\U0001F600"));
    // The escaped NUL is an ordinary character of the string and does not end it: a, NUL and b
    // make three.
    EXPECT_EQ(document.string(document.member(root, u"nul")).size(), 3);
    EXPECT_EQ(document.integer(document.member(root, u"dup")), 2);
    // A backslash before a letter that names no escape is dropped, so k\ey is found as "key" and
    // \x reads as x. The unpaired surrogate is kept as it is.
    EXPECT_EQ(document.string(document.member(root, u"key")), u"x\xD800"_s);

    // The tags array's subtree is skipped as one: the next member is "when".
    const qsizetype tags = document.member(root, u"tags");
    // The count covers direct elements: "a" and the object make two, whatever the object holds.
    EXPECT_EQ(document.count(tags), 2);
    EXPECT_TRUE(document.equals(document.next(tags), u"when"));
    // A key must match in full; a prefix is not enough.
    EXPECT_FALSE(document.equals(document.next(tags), u"whe"));

    struct Number {
        const char16_t *key;
        std::optional<qint64> integer;
        bool real;
        double value;
    };
    // integer and isReal go by how the number is written: 5.0 is real and has no integer, though
    // its value is whole. "big" has neither point nor exponent, so it is not real, but it is one
    // past the qint64 maximum and has no integer either; number still gives its value.
    const Number numbers[] = {
        {u"id", 7, false, 7.0},
        {u"real", std::nullopt, true, 5.0},
        {u"big", std::nullopt, false, 9223372036854775808.0},
        {u"neg", std::numeric_limits<qint64>::min(), false, -9223372036854775808.0},
        {u"one", std::nullopt, true, 1.0},
        {u"half", std::nullopt, true, -0.5},
    };
    for (const Number &n : numbers) {
        SCOPED_TRACE(QString::fromUtf16(n.key).toStdString());
        const qsizetype index = document.member(root, QStringView(n.key));
        // member answers -1 for a missing key, so the test stops here before that could be used as
        // a node index.
        ASSERT_GE(index, 0);
        EXPECT_EQ(document.integer(index), n.integer);
        EXPECT_EQ(document.isReal(index), n.real);
        EXPECT_EQ(document.number(index), n.value);
    }
}

// U+FEFF (EF BB BF) inside strings, as Qt's reader gives the texts: a string
// with escapes keeps every mark, at its start and right after an escape too;
// a string without escapes loses a leading one, as QString::fromUtf8 does
// (there Qt's own object comparison sees the mark it keeps underneath, so
// the texts are compared rather than the objects).
TEST(JsonTextTest, StringsKeepTheMarksQtKeeps)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    const QList<QByteArray> strings{
        "\\n" + bom,
        bom + "\\n" + bom,
        "\\n" + bom + bom + "x" + bom,
        "\\u00e9" + bom + "\\t" + bom,
        "\xC3\xA9\\\"" + bom + "\xC3\xA9",
        bom,
        bom + bom + "x",
        "x" + bom,
        "\xC3\xA9" + bom,
    };
    for (const QByteArray &string : strings) {
        // The mark is invisible when printed, so the trace shows the bytes in hex.
        SCOPED_TRACE(string.toHex().toStdString());
        const QByteArray array = "[\"" + string + "\"]";
        const JsonText ours = jsonTextParsed(array);
        const QString qts = QJsonDocument::fromJson(array).array().at(0).toString();
        // Node root + 1 is the array's only element, the string under test.
        EXPECT_EQ(ours.string(JsonText::root() + 1), qts);
        EXPECT_EQ(ours.value(JsonText::root() + 1).toString(), qts);

        const QByteArray object = "{\"" + string + "\":1}";
        // The same bytes serve as a key, so keys are held to the same rule for marks as values.
        EXPECT_EQ(jsonTextParsed(object).value(JsonText::root()).toObject().keys(),
                  QJsonDocument::fromJson(object).object().keys());
    }
}

TEST(JsonTextTest, FaultsNameTheirPlace)
{
    QString error;
    EXPECT_FALSE(JsonText::parse(R"({"a":"x\u12G4"})", &error));
    // Places are byte offsets counted from 0, and an escape is reported at its backslash: {"a":"
    // takes bytes 0 to 5, x is byte 6 and the backslash byte 7.
    EXPECT_EQ(error, u"bad \\u escape at byte 7"_s);
    EXPECT_FALSE(JsonText::parse(R"({"a":[1,2})", &error));
    // Here the place is the byte that could not follow: the } at offset 9, met while the array was
    // still open.
    EXPECT_EQ(error, u"expected ',' or ']' at byte 9"_s);
}

// Qt's reader keeps a whole number as an integer whenever its double is whole
// and within 64 bits, however it is written; past that range, a double. Both
// the kind kept and the value must agree.
TEST(JsonTextTest, NumbersKeepTheKindQtsReaderKeeps)
{
    // Some rows depend on rounding to a double: 9007199254740992.5 lies where neighbouring doubles
    // are 2 apart, so its double is the whole 9007199254740992 and it is kept as an integer. 10e-1
    // is the integer 1, while 2e-1 stays a fraction.
    const QList<QByteArray> numbers{
        "1e17", "1234567890123456789.0", "9007199254740993.0", "9007199254740992.5", "1.5e15", "10e-1",
        "1000000000000000000000e-3", "-1.e2", "-0.0", "5.0", "1e18", "-1e18", "9223372036854775807",
        "9223372036854775808", "9223372036854775807.0", "-9223372036854775808", "-9223372036854775809",
        "-9223372036854775810", "-9223372036854777856", "18446744073709551616", "1e19", "12345678901234567890",
        "0.5", "2e-1", "123456789012345678901234567890"};
    for (const QByteArray &number : numbers) {
        const QByteArray text = "[" + number + "]";
        const JsonText document = jsonTextParsed(text);
        // QJsonValue reports integers and doubles as one type, so both sides are converted to
        // QCborValue, which tells them apart.
        const QCborValue ours = QCborValue::fromJsonValue(document.value(document.root() + 1));
        const QCborValue qts = QCborValue::fromJsonValue(QJsonDocument::fromJson(text).array().at(0));
        EXPECT_EQ(ours.isInteger(), qts.isInteger()) << number.toStdString();
        if (qts.isInteger()) // a double out of range has no integer to compare
            EXPECT_EQ(ours.toInteger(), qts.toInteger()) << number.toStdString();
        EXPECT_EQ(ours.toDouble(), qts.toDouble()) << number.toStdString();
    }
}

// Each value's own text, as written: Qt's reader makes of it what value()
// gives, and a container's text runs from its bracket to its closing one
// (white space inside kept, none around it).
TEST(JsonTextTest, TextOfEachValueIsItsTextAsWritten)
{
    // The spaces, tab and newline are placed around and inside containers on purpose, so a text
    // that starts too early or ends too late shows up below.
    const QByteArray text = " { \"a\" : [ 1 , [ ] , { } , [ [ \"x\\\"\" ] ] ] ,\n\"b\":{\"c\":{\"d\":[true,false,null,-1.5e3]}\t} ,"
                            "\"e\":\"\\u00e9\\n\",\"f\":[{\"g\":{}}],\"h\":{ } } ";
    const JsonText document = jsonTextParsed(text);
    // Walks every node, keys included, so the text of a key is checked as a string in the same way
    // as a value.
    for (qsizetype index = 0; index < document.nodeCount(); ++index) {
        const QByteArray own = document.textOf(index).toByteArray();
        SCOPED_TRACE(own.toStdString());
        // A QJsonDocument holds an array or an object, so the text is wrapped in brackets to let
        // Qt read a bare scalar too.
        EXPECT_EQ(QJsonDocument::fromJson("[" + own + "]").array().at(0), document.value(index));
        EXPECT_FALSE(own.startsWith(' ') || own.endsWith(' ') || own.endsWith('\t') || own.endsWith('\n'));
    }
    const qsizetype root = JsonText::root();
    EXPECT_EQ(document.textOf(root), text.trimmed());
    // The escaped quote must not end the string, and the inner brackets must not end the array;
    // the text runs to the matching bracket.
    EXPECT_EQ(document.textOf(document.member(root, u"a")), R"([ 1 , [ ] , { } , [ [ "x\"" ] ] ])");
    EXPECT_EQ(document.textOf(document.member(root, u"b")), "{\"c\":{\"d\":[true,false,null,-1.5e3]}\t}");
    // The text stays undecoded: the escapes come back as written, with the quotes around them,
    // where string would give the characters they stand for.
    EXPECT_EQ(document.textOf(document.member(root, u"e")), R"("\u00e9\n")");
    EXPECT_EQ(document.textOf(document.member(root, u"h")), "{ }");
}
