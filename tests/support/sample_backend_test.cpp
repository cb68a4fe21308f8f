/*
 * Exercises the sample backend over real HTTP on the local machine, first as an in-process server
 * built by a fixture and then as a separate program. Requests go through one coroutine that
 * runTask drives to its end, so each answer is complete before the next request and tokens from
 * one can be passed to the following. Expiry is tested by moving the server's token clock, which
 * comes last in a test because the clock stays moved for that server. The paging test needs no
 * server: it hands built requests straight to pagedAnswer and reads the body back.
 */
#include "tests/support/task_runner.h"
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using loopback::RecordedRequest;

namespace {

struct Reply
{
    // Stays 0 when the request ended without an HTTP answer, since a missing status attribute
    // converts to 0; a body that is not a JSON object likewise leaves `json` empty.
    int status = 0;
    QJsonObject json;
};

// The arguments are taken by value so that they live in the coroutine's frame across the
// suspension; `network` is a reference and must outlive the task. An HTTP error such as 401 does
// not throw, it comes back as the status with its body.
QCoro::Task<Reply> call(QNetworkAccessManager &network, QString url, QByteArray verb,
                        QJsonObject body = {}, QByteArray bearer = {})
{
    // The braces matter: with round ones this line would declare a function instead of a request.
    QNetworkRequest request{QUrl(url)};
    QByteArray payload;
    // `body` is ignored for GET. Other verbs send it even when it is empty, as "{}", so the server
    // still gets valid JSON that merely lacks the fields.
    if (verb != "GET") {
        request.setRawHeader("Content-Type", "application/json");
        payload = QJsonDocument(body).toJson(QJsonDocument::Compact);
    }
    // Tests for null, not for empty: QByteArray() sends no Authorization header at all, while
    // QByteArray("") sends the word Bearer with no token after it. The self_detail cases need
    // both.
    if (!bearer.isNull())
        request.setRawHeader("Authorization", "Bearer " + bearer);
    // The caller owns the reply it gets from the manager, so the unique_ptr frees it once status
    // and body have been read.
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, verb, payload));
    co_await reply.get();
    co_return Reply{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                    QJsonDocument::fromJson(reply->readAll()).object()};
}

// Reads the claims from the middle one of a token's three dot-separated parts: "a.b.c" gives the
// decoded "b". The signature is not checked here. Anything without exactly three parts gives an
// empty object, whose claims read as 0 or empty and so fail the comparisons.
QJsonObject tokenPayload(const QString &token)
{
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    // Tokens use the URL alphabet of base64, with '-' and '_' in place of '+' and '/'; the default
    // decoding would lose those characters.
    const QByteArray json = QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding);
    return QJsonDocument::fromJson(json).object();
}

QJsonObject credentials(const QString &email, const QString &password)
{
    return {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
}

const QString kEmail = QStringLiteral("sam@rivevad.local");

// Each test gets its own fixture object, hence its own server, so a clock moved in one test does
// not reach another.
class SampleBackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the routes are registered, so they see this password from the start.
        data.settings.userPassword = QStringLiteral("from-the-settings");
        registerAllRoutes(server, data);
        // Port 0 lets the system pick a free port, which server.url() then has to supply. A fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(server.listen(0)) << server.errorString().toStdString();
    }

    Reply send(const QString &path, QByteArray verb, QJsonObject body = {}, QByteArray bearer = {})
    {
        return runTask(call(network, server.url(path), verb, body, bearer));
    }

    // Signs in and gives {access, refresh}.
    std::pair<QByteArray, QByteArray> signIn()
    {
        const Reply reply = send(QStringLiteral("/token/obtain/"), "POST", credentials(kEmail, data.settings.userPassword));
        // EXPECT, since ASSERT cannot be used in a function that returns a value. After a failed
        // sign-in the test goes on with empty tokens.
        EXPECT_EQ(reply.status, 200);
        return {reply.json.value(QStringLiteral("access")).toString().toLatin1(),
                reply.json.value(QStringLiteral("refresh")).toString().toLatin1()};
    }

    // Declared before `server` so that it is destroyed after it: the routes were registered with
    // this object.
    SampleData data;
    SampleServer server;
    QNetworkAccessManager network;
};

// The e-mail is matched without regard to case, the password exactly. A wrong password and an
// unknown user must give the same status and detail, so the answer does not tell which of the two
// was wrong; a missing password is a 400 instead.
TEST_F(SampleBackendTest, SignInAcceptsOnlyThePasswordFromTheSettings)
{
    struct Case
    {
        const char *label;
        QString email;
        QString password;
        int status;
        QString detail;
    };
    const Case cases[] = {
        {"settings password", kEmail, QStringLiteral("from-the-settings"), 200, {}},
        {"e-mail in capitals", QStringLiteral("Sam@Rivevad.Local"), QStringLiteral("from-the-settings"), 200, {}},
        {"wrong password", kEmail, QStringLiteral("rivevad-sample"), 401,
         QStringLiteral("No active account found with the given credentials")},
        {"password in other case", kEmail, QStringLiteral("FROM-THE-SETTINGS"), 401,
         QStringLiteral("No active account found with the given credentials")},
        {"unknown user", QStringLiteral("nobody@rivevad.local"), QStringLiteral("from-the-settings"), 401,
         QStringLiteral("No active account found with the given credentials")},
        {"no password", kEmail, QString(), 400, QStringLiteral("E-mail and password are required.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const Reply reply = send(QStringLiteral("/token/obtain/"), "POST", credentials(c.email, c.password));
        EXPECT_EQ(reply.status, c.status);
        // Success rows expect an empty detail, which is also what an absent key reads as.
        EXPECT_EQ(reply.json.value(QStringLiteral("detail")).toString(), c.detail);
        EXPECT_EQ(reply.json.contains(QStringLiteral("access")), c.status == 200);
    }
}

TEST_F(SampleBackendTest, SignInAnswerCarriesSignedTokensWithExpiry)
{
    const Reply reply = send(QStringLiteral("/token/obtain/"), "POST", credentials(kEmail, data.settings.userPassword));
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.json.value(QStringLiteral("name")).toString(), QStringLiteral("Sam Sample"));
    EXPECT_EQ(reply.json.value(QStringLiteral("email")).toString(), kEmail);

    const QJsonObject access = tokenPayload(reply.json.value(QStringLiteral("access")).toString());
    const QJsonObject refresh = tokenPayload(reply.json.value(QStringLiteral("refresh")).toString());
    EXPECT_EQ(access.value(QStringLiteral("user_id")).toInt(), 1);
    EXPECT_EQ(access.value(QStringLiteral("token_type")).toString(), QStringLiteral("access"));
    // Comparing two claims of the same token gives the exact lifetime, whatever the time of the
    // run.
    EXPECT_EQ(access.value(QStringLiteral("exp")).toInteger() - access.value(QStringLiteral("iat")).toInteger(), 3600);
    EXPECT_EQ(refresh.value(QStringLiteral("token_type")).toString(), QStringLiteral("refresh"));
    EXPECT_EQ(refresh.value(QStringLiteral("exp")).toInteger() - refresh.value(QStringLiteral("iat")).toInteger(),
              7 * 24 * 3600);
    // Ties the expiry to the real clock, which the difference above cannot do: it would also hold
    // if both claims were shifted. The 5 seconds allow for the time between issuing and checking.
    EXPECT_NEAR(double(access.value(QStringLiteral("exp")).toInteger()),
                double(QDateTime::currentSecsSinceEpoch() + 3600), 5.0);
}

TEST_F(SampleBackendTest, RefreshGivesAWorkingAccessTokenForARefreshTokenOnly)
{
    const auto [access, refresh] = signIn();
    const Reply refreshed = send(QStringLiteral("/token/refresh/"), "POST", {{QStringLiteral("refresh"), QString::fromLatin1(refresh)}});
    ASSERT_EQ(refreshed.status, 200);
    const QByteArray newAccess = refreshed.json.value(QStringLiteral("access")).toString().toLatin1();
    // Uses the new token on a protected route, since its mere presence in the answer would not
    // show that it works.
    EXPECT_EQ(send(QStringLiteral("/user/self_detail/"), "GET", {}, newAccess).status, 200);

    QByteArray tampered = refresh;
    // Changes the second character of the payload: in "ab.cde.f" the dot is at 2, so index 4, the
    // 'd', becomes 'A'. An 'A' becomes 'B' instead, so the token differs in every case, while it
    // keeps its three parts and its signature, which no longer belongs to the payload.
    tampered[tampered.indexOf('.') + 2] = tampered[tampered.indexOf('.') + 2] == 'A' ? 'B' : 'A';
    struct Case
    {
        const char *label;
        QJsonObject body;
        int status;
    };
    // A token that is present but unacceptable gives 401, an absent one 400. The access token is
    // correctly signed and current, so only its type can rule it out.
    const Case cases[] = {
        {"an access token", {{QStringLiteral("refresh"), QString::fromLatin1(access)}}, 401},
        {"a changed payload", {{QStringLiteral("refresh"), QString::fromLatin1(tampered)}}, 401},
        {"not a token", {{QStringLiteral("refresh"), QStringLiteral("abc")}}, 401},
        {"no refresh token", {}, 400},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const Reply reply = send(QStringLiteral("/token/refresh/"), "POST", c.body);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_FALSE(reply.json.value(QStringLiteral("detail")).toString().isEmpty());
        EXPECT_FALSE(reply.json.contains(QStringLiteral("access")));
    }

    // A refresh token past its 7 days is refused.
    const qint64 later = QDateTime::currentSecsSinceEpoch() + SampleTokens::kRefreshLifetime + 1;
    // The token was issued no later than the moment `later` was computed from, so it has expired
    // by at least a second on this clock.
    server.tokens().setClock([later] { return later; });
    EXPECT_EQ(send(QStringLiteral("/token/refresh/"), "POST", {{QStringLiteral("refresh"), QString::fromLatin1(refresh)}}).status, 401);
}

TEST_F(SampleBackendTest, SelfDetailNeedsAValidBearerAccessToken)
{
    const auto [access, refresh] = signIn();

    const Reply detail = send(QStringLiteral("/user/self_detail/"), "GET", {}, access);
    ASSERT_EQ(detail.status, 200);
    EXPECT_EQ(detail.json.value(QStringLiteral("id")).toInt(), 1);
    EXPECT_EQ(detail.json.value(QStringLiteral("email")).toString(), kEmail);
    EXPECT_EQ(detail.json.value(QStringLiteral("first_name")).toString(), QStringLiteral("Sam"));
    EXPECT_EQ(detail.json.value(QStringLiteral("last_name")).toString(), QStringLiteral("Sample"));
    EXPECT_EQ(detail.json.value(QStringLiteral("full_name")).toString(), QStringLiteral("Sam Sample"));
    EXPECT_EQ(detail.json.value(QStringLiteral("business_name")).toString(), QStringLiteral("Sample Business"));
    EXPECT_GT(detail.json.value(QStringLiteral("business")).toInt(), 0);
    EXPECT_EQ(detail.json.value(QStringLiteral("groups")).toArray().at(0).toObject().value(QStringLiteral("name")).toString(),
              QStringLiteral("Master Admin"));

    struct Case
    {
        const char *label;
        QByteArray bearer;
    };
    // The last token has the right kind and user but comes from a separate SampleTokens object, so
    // the server must accept only what its own signer issued.
    const Case cases[] = {
        {"no Authorization header", QByteArray()},
        {"the bearer word alone", QByteArray("")},
        {"a refresh token", refresh},
        {"a token of another signer", SampleTokens().issue(SampleTokens::Kind::Access, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const Reply reply = send(QStringLiteral("/user/self_detail/"), "GET", {}, c.bearer);
        EXPECT_EQ(reply.status, 401);
        EXPECT_FALSE(reply.json.contains(QStringLiteral("email")));
    }

    // An access token past its hour is refused.
    const qint64 later = QDateTime::currentSecsSinceEpoch() + SampleTokens::kAccessLifetime + 1;
    // Moved only after the other cases, which would otherwise be refused for their age instead of
    // the reason they test.
    server.tokens().setClock([later] { return later; });
    EXPECT_EQ(send(QStringLiteral("/user/self_detail/"), "GET", {}, access).status, 401);
}

TEST(SamplePagingTest, PagesRecordsIntoTheEnvelope)
{
    QList<QJsonObject> records;
    for (int id = 1; id <= 25; ++id)
        records.append(QJsonObject{{QStringLiteral("id"), id}});

    struct Case
    {
        QString query;
        QList<int> ids;
        QString next;      // page number in `next`, empty for null
        QString previous;  // page number in `previous`, empty for null
    };
    // With 25 records and pages of 10, page 2 holds ids 11 to 20 and page 3 the remaining five.
    // Page 9 is past the end: it is empty, has no next, and its previous is 8, not the last filled
    // page. An unreadable page number and a size of 0 fall back to page 1 and size 10, as without
    // a query.
    const Case cases[] = {
        {QString(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, QStringLiteral("2"), QString()},
        {QStringLiteral("page=2&page_size=10&search=a"), {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, QStringLiteral("3"), QStringLiteral("1")},
        {QStringLiteral("page=3&page_size=10"), {21, 22, 23, 24, 25}, QString(), QStringLiteral("2")},
        {QStringLiteral("page=9&page_size=10"), {}, QString(), QStringLiteral("8")},
        {QStringLiteral("page=x&page_size=0"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, QStringLiteral("2"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        RecordedRequest request;
        request.path = QStringLiteral("/records/");
        request.rawQuery = c.query;
        request.query = QUrlQuery(c.query);
        // The links are expected to be built on this Host value; nothing connects to it.
        request.headers = {{"Host", "127.0.0.1:9"}};
        const QJsonObject envelope = QJsonDocument::fromJson(pagedAnswer(request, records).body).object();

        // The count covers all records, not those on the page, so it is 25 even for the empty page
        // 9.
        EXPECT_EQ(envelope.value(QStringLiteral("count")).toInt(), 25);
        QList<int> ids;
        for (const QJsonValue &record : envelope.value(QStringLiteral("results")).toArray())
            ids.append(record.toObject().value(QStringLiteral("id")).toInt());
        EXPECT_EQ(ids, c.ids);
        for (const auto &[key, page] : {std::pair{QStringLiteral("next"), c.next}, std::pair{QStringLiteral("previous"), c.previous}}) {
            const QJsonValue link = envelope.value(key);
            if (page.isEmpty()) {
                // The key must be there with a JSON null; an absent key reads as undefined and
                // fails this.
                EXPECT_TRUE(link.isNull()) << key.toStdString();
                continue;
            }
            const QUrl url(link.toString());
            EXPECT_EQ(url.authority(), QStringLiteral("127.0.0.1:9"));
            EXPECT_EQ(url.path(), QStringLiteral("/records/"));
            EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("page")), page) << key.toStdString();
            // The links must carry the query's other parameters along and change only the page.
            if (c.query.contains(QStringLiteral("search"))) {
                EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("search")), QStringLiteral("a"));
            }
        }
    }
}

// The program itself: started as the run script starts it, on a free port.
TEST(SampleBackendProgramTest, SignsInWithThePasswordFromItsSettingsFile)
{
    const QString program = QStringLiteral(SAMPLE_BACKEND_PROGRAM);
    const QString besideProgram = QFileInfo(program).dir().filePath(QStringLiteral("sample_backend.ini"));
    // Read from the file instead of being written here, so the test follows a change of the
    // shipped password.
    const QString shippedPassword = QSettings(besideProgram, QSettings::IniFormat).value(QStringLiteral("user/password")).toString();
    // An empty password would also break the output check below, as every output contains the
    // empty string.
    ASSERT_FALSE(shippedPassword.isEmpty()) << "no user/password in " << besideProgram.toStdString();

    struct Case
    {
        const char *label;
        QString dataDirPassword;  // written to DIR/sample_backend.ini when not empty
        QString goodPassword;
        QString badPassword;
    };
    // An empty data folder leaves the file beside the program in force. A password in the data
    // folder replaces it, so the shipped one must then be refused.
    const Case cases[] = {
        {"settings next to the program", QString(), shippedPassword, QStringLiteral("wrong")},
        {"settings in the data folder", QStringLiteral("data-dir-secret"), QStringLiteral("data-dir-secret"), shippedPassword},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Declared before `process`, so the program is gone before its folder is removed.
        QTemporaryDir dataDir;
        ASSERT_TRUE(dataDir.isValid());
        if (!c.dataDirPassword.isEmpty()) {
            // QSettings writes the file at the latest when it is destroyed at the end of this
            // block, which comes before the program starts and reads it.
            QSettings ini(dataDir.filePath(QStringLiteral("sample_backend.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("user/password"), c.dataDirPassword);
        }

        QProcess process;
        process.start(program, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"), dataDir.path()});
        QByteArray output;
        const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        QRegularExpressionMatch match;
        // The output is gathered over several reads because the line may arrive in pieces. The
        // wait also ends when the program stops, so a failed start is reported at once with its
        // error output by the next check.
        ASSERT_TRUE(waitUntil([&] {
            output += process.readAllStandardOutput();
            match = listening.match(QString::fromUtf8(output));
            return match.hasMatch() || process.state() == QProcess::NotRunning;
        }));
        ASSERT_TRUE(match.hasMatch()) << output.toStdString() << process.readAllStandardError().toStdString();
        // Covers what was printed up to the line that announces the port.
        EXPECT_FALSE(output.contains(c.goodPassword.toUtf8())) << "the password must not be printed";
        // The captured address includes the port the system chose and has no closing slash, so
        // paths can be appended directly.
        const QString base = match.captured(1);

        QNetworkAccessManager network;
        const Reply good = runTask(call(network, base + QStringLiteral("/token/obtain/"), "POST", credentials(kEmail, c.goodPassword)));
        EXPECT_EQ(good.status, 200);
        const Reply detail = runTask(call(network, base + QStringLiteral("/user/self_detail/"), "GET", {},
                                          good.json.value(QStringLiteral("access")).toString().toLatin1()));
        EXPECT_EQ(detail.status, 200);
        const Reply bad = runTask(call(network, base + QStringLiteral("/token/obtain/"), "POST", credentials(kEmail, c.badPassword)));
        EXPECT_EQ(bad.status, 401);

        process.terminate();
        // Gives the program up to three seconds to end by itself; if it is still running after
        // that, the QProcess destructor kills it.
        process.waitForFinished(3000);
    }
}

} // namespace
