#include "app/core/edit_body.h"

#include "app/core/api_service.h"
#include "platform/json/json_text.h"
#include "platform/json/json_view.h"

#include "tests/support/json_text.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using edit_body::EditBody;
using edit_body::EditedKeys;

namespace {

QJsonObject sent(const EditBody &body)
{
    return QJsonDocument::fromJson(body.body().toJson()).object();
}

// Values a form shows differently from how the record holds them: each one,
// left alone by the user, goes back exactly as stored.
TEST(EditBody, UntouchedValuesGoBackAsStoredWhateverTheFormShows)
{
    struct Case {
        const char *what;
        QString key;
        QJsonValue stored;
        QJsonValue shown;
    };
    const QList<Case> cases{
        {"first name of a two-word name, shown split at the first blank", u"name"_s, u"Mary Ann"_s, u"Mary"_s},
        {"last name, shown with the rest of the split", u"last_name"_s, u"Smith"_s, u"Ann Smith"_s},
        {"tags holding a comma, shown rebuilt from the text", u"product_tags"_s, QJsonArray{u"a, b"_s, u"c"_s},
         QJsonArray{u"a"_s, u"b"_s, u"c"_s}},
        {"empty country, shown as the detected one", u"country"_s, u""_s, u"India"_s},
        {"bare link, shown with a scheme", u"website"_s, u"example.com"_s, u"https://example.com"_s},
        {"stored null, shown as empty text", u"state"_s, QJsonValue::Null, u""_s},
        {"null list item, shown as text", u"hq_locations"_s, QJsonArray{QJsonValue::Null, u"Pune"_s},
         QJsonArray{u"null"_s, u"Pune"_s}},
        {"time with seconds, shown to the minute", u"discovery_time"_s, u"09:30:15"_s, u"09:30:00"_s},
        {"untrimmed text, shown trimmed", u"title"_s, u"  CTO "_s, u"CTO"_s},
        {"stored 0, shown as the lowest step", u"daily_lead_cap"_s, 0, 1},
    };
    QJsonObject record;
    for (const Case &c : cases)
        record.insert(c.key, c.stored);
    record.insert(u"city"_s, u"Pune"_s);
    EditedKeys edited;
    edited.mark(u"city"_s);

    EditBody body(StoredRecord::fromAnswer(record), edited);
    for (const Case &c : cases)
        body.put(c.key, c.shown);
    body.put(u"city"_s, u"Mumbai"_s);
    const QJsonObject json = sent(body);
    for (const Case &c : cases)
        EXPECT_EQ(json.value(c.key), c.stored) << c.what;
    EXPECT_EQ(json.value(u"city"_s), u"Mumbai"_s); // the one edit goes as shown

    QStringList order;
    for (const Case &c : cases)
        order.append(c.key);
    order.append(u"city"_s);
    EXPECT_EQ(keysInOrder(body.body().toJson()), order); // the order the form puts them in
}

TEST(EditBody, ChangesAbsentKeysAndTheRestOfTheRecord)
{
    const QJsonObject record{{u"title"_s, u"CTO"_s}, {u"legacy_flag"_s, true}, {u"note"_s, QJsonValue::Null}};
    EditedKeys edited;
    edited.mark(u"title"_s);
    edited.mark(u"city"_s);
    int worked = 0;
    EditBody body(StoredRecord::fromAnswer(record), edited);
    body.put(u"title"_s, u""_s)                 // cleared by the user: sent cleared
        .put(u"city"_s, u"Pune"_s)              // typed into a field the record lacks
        .put(u"country"_s, u"India"_s)          // shown, untouched, not in the record: left out
        .putWith(u"state"_s, [&] { return ++worked, QJsonValue(u"x"_s); })
        .keepRest();
    const QJsonObject json = sent(body);
    EXPECT_EQ(json.value(u"title"_s), u""_s);
    EXPECT_EQ(json.value(u"city"_s), u"Pune"_s);
    EXPECT_FALSE(json.contains(u"country"_s));
    EXPECT_FALSE(json.contains(u"state"_s));
    EXPECT_EQ(worked, 0);
    EXPECT_EQ(json.value(u"legacy_flag"_s), true); // a key the form does not know
    EXPECT_TRUE(json.value(u"note"_s).isNull());
}

// A new record's body: each key named goes as shown, others are left out.
TEST(EditBody, ANewRecordSendsItsNamedKeysAsShown)
{
    EditedKeys keys;
    keys.mark(u"name"_s);
    keys.mark(u"subject"_s);
    EditBody body = EditBody::forNew(keys);
    body.put(u"name"_s, u"Welcome"_s).put(u"subject"_s, u""_s).put(u"footer"_s, u"Bye"_s).keepRest();
    EXPECT_EQ(sent(body), (QJsonObject{{u"name"_s, u"Welcome"_s}, {u"subject"_s, u""_s}}));
    EXPECT_TRUE(body.storedRecord().isEmpty());
}

// A body key the record keeps under another name or in a member object:
// untouched, the value found there goes back as it is (a null too); absent
// on the way, the key is left out; changed, the shown value goes.
TEST(EditBody, ValuesKeptUnderAnotherNameGoBackFromWhereTheyAre)
{
    const QJsonObject record{{u"user"_s, QJsonObject{{u"name"_s, u" Ann "_s}, {u"contact"_s, QJsonValue::Null}}},
                             {u"company_name"_s, u"Acme"_s},
                             {u"x_twitter_url"_s, u"x.com/a"_s}};
    EditedKeys edited;
    edited.mark(u"twitter_url"_s);
    EditBody body(StoredRecord::fromAnswer(record), edited);
    body.putFrom(u"contact_person"_s, {u"user"_s, u"name"_s}, u"Ann"_s)
        .putFrom(u"phone_number"_s, {u"user"_s, u"contact"_s}, u""_s)
        .keepFrom(u"business_name"_s, {u"company_name"_s})
        .putFrom(u"email"_s, {u"user"_s, u"email"_s}, u"a@b.c"_s)
        .putFrom(u"zip"_s, {u"company_name"_s, u"zip"_s}, u"1"_s)
        .putFrom(u"twitter_url"_s, {u"x_twitter_url"_s}, u"https://x.com/b"_s);
    const QJsonObject json = sent(body);
    EXPECT_EQ(json.value(u"contact_person"_s), u" Ann "_s);
    EXPECT_TRUE(json.contains(u"phone_number"_s) && json.value(u"phone_number"_s).isNull());
    EXPECT_EQ(json.value(u"business_name"_s), u"Acme"_s);
    EXPECT_FALSE(json.contains(u"email"_s));
    EXPECT_FALSE(json.contains(u"zip"_s));
    EXPECT_EQ(json.value(u"twitter_url"_s), u"https://x.com/b"_s);
}

TEST(EditBody, AFieldIsMarkedByItsEditsAfterOpeningOnly)
{
    EditedKeys edited;
    QLineEdit line;
    line.setText(u"as stored"_s);
    edit_body::markOnChange(&line, &QLineEdit::textChanged, edited, u"title"_s);
    EXPECT_FALSE(edited.has(u"title"_s));
    line.setText(u"other"_s);
    line.setText(u"as stored"_s); // back to the opening text: still an edit
    EXPECT_TRUE(edited.has(u"title"_s));
}

} // namespace

// After a save the stored record takes what was sent, and what the answer
// says of the record: a whole record replaces it, a part of one (a PATCH's
// echo) is laid over it, and an answer that is no record leaves the sent keys.
TEST(StoredRecordUpdatedBy, AnswerTakenAsTheWholeRecordOnlyWhenItIsOne)
{
    const StoredRecord stored = StoredRecord::fromAnswer(
        QJsonObject{{u"id"_s, 7}, {u"title"_s, u"Old"_s}, {u"notes"_s, QJsonValue::Null}, {u"custom"_s, 3}});
    const QJsonObject sentKeys{{u"title"_s, u"New"_s}};
    const auto answered = [](const QByteArray &body) {
        ApiResponse response;
        response.statusCode = 200;
        response.body = body;
        return response;
    };
    struct Case {
        const char *what;
        QByteArray answer;
        QJsonObject expected;
    };
    const Case cases[] = {
        {"a whole record", R"({"id":7,"title":"New","notes":"n","custom":4,"updated_at":"t"})",
         QJsonObject{{u"id"_s, 7}, {u"title"_s, u"New"_s}, {u"notes"_s, u"n"_s}, {u"custom"_s, 4}, {u"updated_at"_s, u"t"_s}}},
        {"a partial PATCH answer", R"({"id":7,"title":"New","updated_at":"t"})",
         QJsonObject{{u"id"_s, 7}, {u"title"_s, u"New"_s}, {u"notes"_s, QJsonValue::Null}, {u"custom"_s, 3}, {u"updated_at"_s, u"t"_s}}},
        {"no record", R"({"message":"ok"})",
         QJsonObject{{u"id"_s, 7}, {u"title"_s, u"New"_s}, {u"notes"_s, QJsonValue::Null}, {u"custom"_s, 3}}},
        {"no body", "", QJsonObject{{u"id"_s, 7}, {u"title"_s, u"New"_s}, {u"notes"_s, QJsonValue::Null}, {u"custom"_s, 3}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stored.updatedBy(sentKeys, answered(c.answer)).json(), c.expected) << c.what;
}

// A record read from an answer's text stays in that text until it is asked
// for, and is then the object Qt's parse of the answer holds; copies share
// the one parse, and two records compare as their objects do.
TEST(StoredRecordOfText, IsTheObjectItsTextHolds)
{
    const QByteArray answer = R"({"results": [ {"id": 7, "notes": null, "n": 5.0, "custom": {"a": [1]}},
        {"id":7,"notes":null,"n":5,"custom":{"a":[1]}}, { }, {"id": 8} ]})";
    const platform::json::JsonText text = *platform::json::JsonText::parse(answer);
    const qsizetype results = text.member(platform::json::JsonText::root(), u"results");
    QList<StoredRecord> rows;
    for (qsizetype row = results + 1; row < text.next(results); row = text.next(row))
        rows.append(StoredRecord::fromAnswer(platform::json::JsonView(text, row)));
    const QJsonArray parsed = QJsonDocument::fromJson(answer).object().value(u"results").toArray();
    ASSERT_EQ(rows.size(), 4);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].json(), parsed.at(i).toObject()) << i;
        EXPECT_EQ(rows[i].isEmpty(), parsed.at(i).toObject().isEmpty()) << i;
        EXPECT_EQ(rows[i], StoredRecord::fromAnswer(parsed.at(i).toObject())) << i;
    }
    EXPECT_TRUE(rows[0].value(u"notes"_s).isNull());
    EXPECT_TRUE(rows[0].contains(u"custom"_s));
    EXPECT_EQ(rows[0].child(u"custom"_s).json(), (QJsonObject{{u"a"_s, QJsonArray{1}}}));

    const StoredRecord copy = rows[3];
    EXPECT_EQ(&copy.json(), &rows[3].json());
    // Other bytes, the same object (5.0 and 5 alike); other objects differ.
    EXPECT_EQ(rows[0], rows[1]);
    EXPECT_FALSE(rows[0] == rows[3]);
    EXPECT_FALSE(rows[2] == rows[3]);
    EXPECT_EQ(rows[2], StoredRecord());

    // An edit starts from it as from the parsed record.
    EXPECT_EQ(rows[0].updatedBy(QJsonObject{{u"notes"_s, u"n"_s}}, ApiResponse()).json(),
              rows[1].updatedBy(QJsonObject{{u"notes"_s, u"n"_s}}, ApiResponse()).json());
    EditedKeys edited;
    edited.mark(u"notes"_s);
    EditBody body(rows[0], edited);
    body.put(u"notes"_s, u"n"_s);
    body.keepRest();
    EXPECT_EQ(sent(body), (QJsonObject{{u"id"_s, 7}, {u"notes"_s, u"n"_s}, {u"n"_s, 5}, {u"custom"_s, QJsonObject{{u"a"_s, QJsonArray{1}}}}}));
}

// A body read in place is a record exactly when the parse of the same
// response gives one, and then the same record.
TEST(StoredRecordOfBody, IsTheRecordOfTheResponseItsBodyMakes)
{
    const QByteArray bodies[] = {
        R"({"id": 7, "notes": null, "n": 5.0, "tags": [{"id": 1}]})",
        "\xEF\xBB\xBF { } ",
        R"({"a": 1, "a": 2})",
        "[{\"id\": 1}]",
        "\"text\"",
        "",
        R"({"a": 1} x)",
        R"({"a": )",
    };
    for (const QByteArray &body : bodies) {
        SCOPED_TRACE(body.toStdString());
        ApiResponse response;
        response.statusCode = 200;
        response.body = body;
        const std::optional<StoredRecord> parsed = StoredRecord::fromResponse(response);
        const std::optional<StoredRecord> inPlace = StoredRecord::fromBody(body);
        ASSERT_EQ(inPlace.has_value(), parsed.has_value());
        if (!parsed)
            continue;
        EXPECT_EQ(inPlace->json(), parsed->json());
        EXPECT_EQ(inPlace->isEmpty(), parsed->isEmpty());
        EXPECT_EQ(*inPlace, *parsed);
    }
}
