#include "platform/json/strict_reader.h"

#include "platform/json/json_text.h"

#include <gtest/gtest.h>

using platform::json::StrictReader;

namespace {

QJsonObject strictReaderParsed(const char *text)
{
    const auto object = platform::json::parseObject(QByteArray(text));
    EXPECT_TRUE(object.has_value()) << text;
    return object.value_or(QJsonObject{});
}

// A row shaped like the strict contact rows: typed scalars, an optional
// nested user, a list of tag objects.
struct User
{
    qint64 id = 0;
    static User read(StrictReader &r)
    {
        r.expect({u"name"}, StrictReader::Kind::Text);
        return {r.integer64({u"id"})};
    }
};

struct Row
{
    int id = 0;
    QString name;
    std::optional<QString> city;
    bool verified = false;
    std::optional<User> createdBy;
    QJsonArray tags;

    static Row read(StrictReader &r)
    {
        Row row;
        row.id = r.integer({u"id"});
        row.name = r.text({u"name"});
        row.city = r.optText({u"city"});
        row.verified = r.boolean({u"verified"});
        row.createdBy = r.nested({u"created_by"}, &User::read);
        row.tags = r.array({u"tags"});
        return row;
    }
};

} // namespace

TEST(StrictReader, MissingAndNullGiveDefaults)
{
    StrictReader r(strictReaderParsed(R"({"id": 7, "city": null, "verified": null, "created_by": null})"));
    const Row row = Row::read(r);
    EXPECT_TRUE(r.ok()) << r.error().toStdString();
    EXPECT_EQ(row.id, 7);
    EXPECT_EQ(row.name, QString());
    EXPECT_EQ(row.city, std::nullopt);
    EXPECT_FALSE(row.verified);
    EXPECT_EQ(row.createdBy.has_value(), false);
    EXPECT_TRUE(row.tags.isEmpty());
}

TEST(StrictReader, WrongTypeFailsWithPath)
{
    struct Case { const char *json; const char *error; };
    const Case cases[] = {
        {R"({"id": "12"})", "id: expected an integer, got a text"},
        {R"({"id": 1.5})", "id: expected an integer, got a real number"},
        {R"({"name": 5})", "name: expected a text, got an integer"},
        {R"({"verified": "true"})", "verified: expected a boolean, got a text"},
        {R"({"verified": 1})", "verified: expected a boolean, got an integer"},
        {R"({"tags": {}})", "tags: expected an array, got an object"},
        {R"({"created_by": true})", "created_by: expected an object, got a boolean"},
        {R"({"created_by": {"id": "3"}})", "created_by.id: expected an integer, got a text"},
        {R"({"created_by": {"id": 3, "name": []}})", "created_by.name: expected a text, got an array"},
        {R"({"id": 3000000000})", "id: integer 3000000000 out of range"},
    };
    for (const Case &c : cases) {
        StrictReader r(strictReaderParsed(c.json));
        Row::read(r);
        EXPECT_FALSE(r.ok()) << c.json;
        EXPECT_EQ(r.error().toStdString(), c.error);
    }
}

TEST(StrictReader, FirstFailureIsKeptAndReadsGoOnWithDefaults)
{
    StrictReader r(strictReaderParsed(R"({"id": "x", "name": 5, "city": "Pune"})"));
    const Row row = Row::read(r);
    EXPECT_EQ(r.error().toStdString(), "id: expected an integer, got a text");
    EXPECT_EQ(row.id, 0);
    EXPECT_EQ(row.city, QStringLiteral("Pune"));
    r.fail(QStringLiteral("later"));
    EXPECT_EQ(r.error().toStdString(), "id: expected an integer, got a text");
}

TEST(StrictReader, ObjectListFailsWholeOnOneBadElement)
{
    StrictReader good(strictReaderParsed(R"({"results": [{"id": 1}, {"id": 2}], "next": null})"));
    const auto rows = good.objectList({u"results"}, &Row::read);
    good.expect({u"next"}, StrictReader::Kind::Text);
    EXPECT_TRUE(good.ok());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].id, 2);

    StrictReader badElement(strictReaderParsed(R"({"results": [{"id": 1}, {"id": "2"}]})"));
    EXPECT_TRUE(badElement.objectList({u"results"}, &Row::read).isEmpty());
    EXPECT_EQ(badElement.error().toStdString(), "results[1].id: expected an integer, got a text");

    StrictReader notObject(strictReaderParsed(R"({"results": [{"id": 1}, 5]})"));
    EXPECT_TRUE(notObject.objectList({u"results"}, &Row::read).isEmpty());
    EXPECT_EQ(notObject.error().toStdString(), "results[1]: expected an object, got an integer");

    StrictReader badNext(strictReaderParsed(R"({"results": [], "next": 2})"));
    badNext.expect({u"next"}, StrictReader::Kind::Text);
    EXPECT_EQ(badNext.error().toStdString(), "next: expected a text, got an integer");
}

TEST(StrictReader, AlternativeKeysAndTextForm)
{
    StrictReader r(strictReaderParsed(R"({"linkedin": "https://x", "updatedAt": 5, "count": 3, "ratio": 0.5})"));
    EXPECT_EQ(r.text({u"person_linkedin_url", u"linkedin"}), u"https://x");
    // The text form reads any scalar and never fails.
    EXPECT_EQ(r.textForm({u"updated_on", u"updatedAt"}), u"5");
    EXPECT_EQ(r.optTextForm({u"absent"}), std::nullopt);
    EXPECT_EQ(r.integer64({u"count"}), 3);
    EXPECT_DOUBLE_EQ(r.number({u"ratio"}), 0.5);
    EXPECT_DOUBLE_EQ(r.number({u"count"}), 3.0);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.text({u"updatedAt"}), QString());
    EXPECT_FALSE(r.ok());
}

namespace {

// The row read from Qt's parse of `text` and from the text itself.
struct BothReads {
    Row parsed;
    Row inPlace;
    QString parsedError;
    QString inPlaceError;
};

BothReads strictReaderBoth(const QByteArray &text)
{
    BothReads both;
    StrictReader parsed(strictReaderParsed(text.constData()));
    both.parsed = Row::read(parsed);
    both.parsedError = parsed.error();
    const auto document = platform::json::JsonText::parse(text);
    EXPECT_TRUE(document.has_value()) << text.constData();
    if (!document)
        return both;
    StrictReader inPlace(platform::json::JsonView(*document, platform::json::JsonText::root()));
    both.inPlace = Row::read(inPlace);
    both.inPlaceError = inPlace.error();
    return both;
}

} // namespace

// An answer's text reads as its parse does: the same values and defaults,
// the same first failure with its path, Qt's leniencies included (5.0 is an
// integer, a key written twice counts once, at its later value; an escaped
// key is the key it spells).
TEST(StrictReader, ReadsAnAnswersTextAsItsParse)
{
    const char *cases[] = {
        R"({"id": 7, "city": null, "verified": null, "created_by": null})",
        R"({"id": "12"})",
        R"({"id": 1.5})",
        R"({"id": 5.0, "name": "A", "verified": true, "tags": [1, "x", {"a": null}]})",
        R"({"id": 1e2, "created_by": {"id": 3, "name": "B"}})",
        R"({"id": 3000000000})",
        R"({"id": 9223372036854775808})",
        R"({"name": 5})",
        R"({"verified": "true"})",
        R"({"tags": {}})",
        R"({"created_by": true})",
        R"({"created_by": {"id": "3"}})",
        R"({"created_by": {"id": 3, "name": []}})",
        R"({"id": "x", "name": 5, "city": "Pune"})",
        R"({"id": 1, "id": 2, "n\u0061me": "escaped", "city": "caf\u00e9", "c\u00e9": 1})",
        R"({"id": 1, "id": "2"})",
        R"({"id": "1", "id": 2})",
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        const BothReads both = strictReaderBoth(text);
        EXPECT_EQ(both.inPlaceError, both.parsedError);
        EXPECT_EQ(both.inPlace.id, both.parsed.id);
        EXPECT_EQ(both.inPlace.name, both.parsed.name);
        EXPECT_EQ(both.inPlace.city, both.parsed.city);
        EXPECT_EQ(both.inPlace.verified, both.parsed.verified);
        EXPECT_EQ(both.inPlace.createdBy.has_value(), both.parsed.createdBy.has_value());
        if (both.parsed.createdBy && both.inPlace.createdBy)
            EXPECT_EQ(both.inPlace.createdBy->id, both.parsed.createdBy->id);
        EXPECT_EQ(both.inPlace.tags, both.parsed.tags);
    }
    EXPECT_EQ(strictReaderBoth(R"({"id": 1, "id": 2, "n\u0061me": "escaped"})").inPlace.name, u"escaped");
}

// A node's members are found by key however many there are and whatever
// their keys share (length, first, middle and last letters), and a key
// that is not there is absent.
TEST(StrictReader, FindsEveryMemberOfALargeObject)
{
    QByteArray text = "{";
    for (int i = 0; i < 300; ++i)
        text += "\"k" + QByteArray::number(i) + "x\":" + QByteArray::number(i) + ',';
    text += R"("aXbYc": "first", "aZbWc": "second", "caf\u00e9": "accented", "": "empty"})";
    const auto document = platform::json::JsonText::parse(text);
    ASSERT_TRUE(document.has_value());
    StrictReader reader(platform::json::JsonView(*document, platform::json::JsonText::root()));
    for (int i = 0; i < 300; ++i) {
        const QString key = u'k' + QString::number(i) + u'x';
        EXPECT_EQ(reader.integer({key}), i) << key.toStdString();
    }
    EXPECT_EQ(reader.text({u"aXbYc"}), u"first");
    EXPECT_EQ(reader.text({u"aZbWc"}), u"second");
    EXPECT_EQ(reader.text({u"caf\u00e9"}), u"accented");
    EXPECT_EQ(reader.text({u""}), u"empty");
    EXPECT_TRUE(reader.member(u"aQbQc").isUndefined());
    EXPECT_TRUE(reader.member(u"k300x").isUndefined());
    EXPECT_TRUE(reader.ok()) << reader.error().toStdString();
}
