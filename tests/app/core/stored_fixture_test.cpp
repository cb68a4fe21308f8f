/*
 * Tests the helpers that other tests use to compare a sent PUT with the stored record. One helper
 * expects the whole record back with the touched keys changed, the other accepts a part of it.
 * Both return an assertion result, and its message is checked here for the names of the offending
 * keys.
 */
#include "tests/support/stored_fixture.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

// Fills in the body both as bytes and as parsed JSON, as a received request would carry it, so the
// two cannot disagree.
loopback::RecordedRequest sentPut(const QJsonObject &body)
{
    loopback::RecordedRequest request;
    request.method = "PUT";
    request.path = u"/records/7/"_s;
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    request.json = body;
    return request;
}

// The check passes only the stored record with the touched key over it, and
// its message names each key a save rewrote.
TEST(StoredFixture, SentStoredExceptTellsEachRewrittenKey)
{
    const QJsonObject stored = stored_fixture::record({{u"title"_s, u"Call"_s}});
    EXPECT_EQ(stored_fixture::answer({{u"title"_s, u"Call"_s}}).json(), stored);
    EXPECT_EQ(stored.value(u"notes"_s), QJsonValue(QJsonValue::Null));

    // A copy: the inserts below leave the stored record as it was for the comparison.
    QJsonObject edited = stored;
    edited.insert(u"title"_s, u"Call back"_s);
    EXPECT_TRUE(stored_fixture::sentStoredExcept(sentPut(edited), stored, {{u"title"_s, u"Call back"_s}}));

    QJsonObject rewritten = edited;
    rewritten.insert(u"notes"_s, u""_s);               // a null sent as ""
    rewritten.insert(u"score"_s, u"7"_s);              // a number sent as text
    rewritten.remove(u"server_only_block"_s);          // an unknown key dropped
    rewritten.insert(u"organizer"_s, u"me@x.com"_s);   // a key the record lacks
    const ::testing::AssertionResult result =
        stored_fixture::sentStoredExcept(sentPut(rewritten), stored, {{u"title"_s, u"Call back"_s}});
    EXPECT_FALSE(result);
    const QString message = QString::fromStdString(result.message());
    for (const char *key : {"\"notes\"", "\"score\"", "\"server_only_block\"", "\"organizer\""})
        EXPECT_TRUE(message.contains(QLatin1String(key))) << key << '\n' << message.toStdString();
    // The title was changed too, but to the value announced as touched, so it must not be
    // reported.
    EXPECT_FALSE(message.contains(u"\"title\""_s)) << message.toStdString();

    // A request without a body fails even when no key is announced as touched.
    EXPECT_FALSE(stored_fixture::sentStoredExcept(loopback::RecordedRequest{}, stored, {}));
}

TEST(StoredFixture, SentPartKeepsStoredAllowsASubsetOnly)
{
    const QJsonObject stored = stored_fixture::record();
    // The phone without its plus passes as unchanged, and the city is the announced edit; the keys
    // left out are no fault here.
    const QJsonObject part{{u"phone"_s, stored_fixture::phoneWithoutPlus()}, {u"city"_s, u"Pune"_s}};
    EXPECT_TRUE(stored_fixture::sentPartKeepsStored(sentPut(part), stored, {{u"city"_s, u"Pune"_s}}));

    // Two faults at once: the phone is in its dialled form, and "extra" is a key the record lacks.
    const QJsonObject dialled{{u"phone"_s, u"+91919876543210"_s}, {u"city"_s, u"Pune"_s}, {u"extra"_s, 1}};
    const ::testing::AssertionResult result =
        stored_fixture::sentPartKeepsStored(sentPut(dialled), stored, {{u"city"_s, u"Pune"_s}});
    EXPECT_FALSE(result);
    const QString message = QString::fromStdString(result.message());
    EXPECT_TRUE(message.contains(u"\"phone\""_s) && message.contains(u"\"extra\""_s)) << message.toStdString();
    // The part accepted above now fails, because the city sent is not the one announced.
    EXPECT_FALSE(stored_fixture::sentPartKeepsStored(sentPut(part), stored, {{u"city"_s, u"Delhi"_s}}));
}

} // namespace
