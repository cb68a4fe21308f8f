/*
 * Checks how a server answer becomes either a usable result or a failure text. A load succeeds
 * only when the status is good and the parser finds a value, while an action succeeds on a 204
 * with no body. The failure text is the transport error, the body's detail, or a sentence made for
 * the case.
 */
#include "app/core/load_result.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace {

ApiResponse answer(int status, QByteArray body)
{
    ApiResponse response;
    response.statusCode = status;
    response.body = std::move(body);
    return response;
}

// Text that is not JSON parses to a null document, whose object is empty, so "<html>" ends as
// nullopt just like a missing count. A count of 0 is still a value.
std::optional<int> countOf(const ApiResponse &response)
{
    const QJsonObject object = QJsonDocument::fromJson(response.body).object();
    if (!object.contains(u"count"))
        return std::nullopt;
    return object.value(u"count").toInt();
}

} // namespace

TEST(LoadResultTest, AFailureNeverReadsAsAValue)
{
    struct Case {
        ApiResponse response;
        bool ok;
        int value;
        QString failure;
    };
    ApiResponse noAnswer;
    noAnswer.transportError = QStringLiteral("Connection refused");
    const Case cases[] = {
        {answer(200, R"({"count":3})"), true, 3, {}},
        {answer(200, R"({"count":0})"), true, 0, {}},
        {answer(200, "<html>"), false, 0, QStringLiteral("The server's answer could not be read.")},
        {answer(500, R"({"detail":"Database down"})"), false, 0, QStringLiteral("Database down")},
        {answer(404, "{}"), false, 0, QStringLiteral("The server answered 404.")},
        {noAnswer, false, 0, QStringLiteral("Connection refused")},
    };
    for (const Case &c : cases) {
        const auto result = LoadResult<int>::parsed(c.response, countOf);
        ASSERT_EQ(result.ok(), c.ok) << c.response.body.constData();
        if (c.ok)
            EXPECT_EQ(result.value(), c.value);
        else
            EXPECT_EQ(result.failure(), c.failure);
        // Mapping turns 3 into 6, and a failed result must carry its text through unchanged.
        const auto doubled = result.map([](int n) { return n * 2; });
        EXPECT_EQ(doubled.ok(), c.ok);
        if (c.ok)
            EXPECT_EQ(doubled.value(), c.value * 2);
        else
            EXPECT_EQ(doubled.failure(), c.failure);
    }
}

TEST(LoadResultTest, AnActionIsDoneOnlyOnSuccess)
{
    EXPECT_TRUE(ActionResult::of(answer(204, {})).ok());
    const ActionResult refused = ActionResult::of(answer(500, R"({"detail":"Locked"})"));
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure(), QStringLiteral("Locked"));
}
