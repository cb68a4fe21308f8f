#include "platform/json/ordered_json.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <limits>

using platform::OrderedJsonArray;
using platform::OrderedJsonObject;

namespace {

QByteArray qtCompact(const QJsonObject &object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

} // namespace

TEST(OrderedJson, KeepsInsertionOrderAndReplacesInPlace)
{
    OrderedJsonObject body{{u"zeta", 1}, {u"alpha", QStringLiteral("a")}};
    body.insert(u"mid", true).insert("alpha", QStringLiteral("b")).insert(QStringLiteral("last"), nullptr);
    EXPECT_EQ(body.toJson(), R"({"zeta":1,"alpha":"b","mid":true,"last":null})");
    EXPECT_EQ(body.keys(), (QStringList{QStringLiteral("zeta"), QStringLiteral("alpha"), QStringLiteral("mid"),
                                        QStringLiteral("last")}));
    EXPECT_TRUE(body.contains(u"mid"));
    EXPECT_FALSE(body.contains(u"Mid"));
    EXPECT_EQ(body.size(), 4);
}

TEST(OrderedJson, ValueKindsAreWrittenAsTheirJsonType)
{
    OrderedJsonObject o;
    o.insert(u"literal", "text");          // not a boolean
    o.insert(u"nullType", QJsonValue::Null); // not false
    o.insert(u"view", QStringView(u"v"));
    o.insert(u"utf16", u"ü");
    o.insert(u"latin1", QLatin1StringView("l"));
    o.insert(u"int", 5);
    o.insert(u"u64", std::numeric_limits<quint64>::max());
    o.insert(u"i64", std::numeric_limits<qint64>::min());
    o.insert(u"real", 0.5);
    o.insert(u"qtObject", QJsonObject{{QStringLiteral("b"), 1}, {QStringLiteral("a"), 2}});
    o.insert(u"qtArray", QJsonArray{1, QStringLiteral("x")});
    EXPECT_EQ(o.toJson(), R"({"literal":"text","nullType":null,"view":"v","utf16":"ü","latin1":"l","int":5,)"
                          R"("u64":18446744073709552000,"i64":-9223372036854775808,"real":0.5,)"
                          R"("qtObject":{"a":2,"b":1},"qtArray":[1,"x"]})");
}

TEST(OrderedJson, NestedOrderedContainersKeepTheirOrderAndValueSemantics)
{
    OrderedJsonObject inner{{u"y", 1}, {u"x", 2}};
    OrderedJsonArray items{1, inner, OrderedJsonArray{}};
    OrderedJsonObject outer{{u"items", items}, {u"inner", inner}};
    inner.insert(u"later", 3); // the copies inserted above are not changed
    items.append(4);
    EXPECT_EQ(outer.toJson(), R"({"items":[1,{"y":1,"x":2},[]],"inner":{"y":1,"x":2}})");
    EXPECT_EQ(items.toJson(), R"([1,{"y":1,"x":2},[],4])");
}

TEST(OrderedJson, StringsAndNumbersMatchQtWriter)
{
    // One member per object, so Qt's sorted order equals ours.
    const QString texts[] = {
        QStringLiteral("plain"), QStringLiteral("quote \" and backslash \\"), QStringLiteral("slash /"),
        QString::fromUtf8("\b\f\n\r\t\x01\x1f\x7f"), QString::fromUtf8("é ü 中文 \u2028"),
        QString::fromUtf8("emoji 😀"), QString(),
    };
    for (const QString &text : texts) {
        OrderedJsonObject o{{u"k", text}};
        EXPECT_EQ(o.toJson(), qtCompact(QJsonObject{{QStringLiteral("k"), text}})) << text.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(o.toJson()).object().value(u"k").toString(), text);
    }
    const QString keyText = QStringLiteral("ke\"y\n");
    EXPECT_EQ(OrderedJsonObject({{keyText, 1}}).toJson(), qtCompact(QJsonObject{{keyText, 1}}));

    const double reals[] = {0.1, 5.0, -0.0, 1e21, 1.5e-7, 123456.789, 1e20, 9223372036854775808.0, 1e300, -2.5};
    for (double d : reals) {
        OrderedJsonObject o{{u"n", d}};
        EXPECT_EQ(o.toJson(), qtCompact(QJsonObject{{QStringLiteral("n"), d}})) << d;
    }
    const qint64 integers[] = {0, -1, 9007199254740993LL, std::numeric_limits<qint64>::max()};
    for (qint64 i : integers) {
        OrderedJsonObject o{{u"n", i}};
        EXPECT_EQ(o.toJson(), qtCompact(QJsonObject{{QStringLiteral("n"), i}})) << i;
    }
    EXPECT_EQ(OrderedJsonObject({{u"nan", qQNaN()}}).toJson(), R"({"nan":null})");
}

TEST(OrderedJson, LoneSurrogateStaysValidJson)
{
    const QString lone(QChar(0xd800));
    const QByteArray text = OrderedJsonObject({{u"k", lone}}).toJson();
    EXPECT_EQ(text, R"({"k":"\ud800"})");
    QJsonParseError error;
    QJsonDocument::fromJson(text, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError);
}

TEST(OrderedJson, IndentedLayoutMatchesQtAndRoundTrips)
{
    // Keys inserted in sorted order so that QJsonDocument writes the same text.
    const OrderedJsonObject o{
        {u"a", OrderedJsonArray{1, OrderedJsonObject{{u"b", OrderedJsonArray{}}, {u"c", OrderedJsonObject{}}}}},
        {u"d", QStringLiteral("x")},
        {u"e", OrderedJsonObject{{u"f", false}}},
    };
    const QJsonObject qt = o.toJsonObject();
    EXPECT_EQ(o.toJson(QJsonDocument::Indented), QJsonDocument(qt).toJson(QJsonDocument::Indented));
    EXPECT_EQ(o.toJson(QJsonDocument::Compact), qtCompact(qt));
    EXPECT_EQ(QJsonDocument::fromJson(o.toJson()).object(), qt);

    EXPECT_EQ(OrderedJsonObject().toJson(QJsonDocument::Indented), QJsonDocument(QJsonObject()).toJson());
    const OrderedJsonArray array{1, OrderedJsonObject{{u"k", QJsonArray{}}}};
    EXPECT_EQ(array.toJson(QJsonDocument::Indented), QJsonDocument(array.toJsonArray()).toJson());
}
