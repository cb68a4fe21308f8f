/*
 * Runs ApiService operations as coroutine tasks against a loopback backend and compares three
 * things: the requests the backend recorded, the ApiResponse the caller got, and the state the
 * session was left in. A test registers answers by method and path, calls an operation, drives its
 * task with runTask() and then reads the recorded requests. Much of the suite follows a refused
 * request: a 401 or 403 leads to a shared token refresh, then to a repeat with the new token, to
 * the first answer handed back, or to a sign-out. Tests that loop over cases reuse one fixture, so
 * each pass has to reset the routes, requests, tokens or counters its checks depend on.
 */
#include "app/core/api_service.h"

#include "app/core/header_data.h"
#include "app/core/net_transport.h"
#include "app/net/qt_net_transport.h"
#include "platform/plugins/lazy_module.h"
#include "platform/json/json_read.h"
#include "platform/json/ordered_json.h"
#include "platform/url/query.h"
#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/test_clock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// The token that refresh answers hand out and that freshTokenOnly() accepts. It differs from the
// "access-1" that a bare signIn() stores, so a 200 from such a route proves the request carried
// the refreshed token.
const QByteArray kFresh = "fresh-access";

// One ApiService operation, sent to `url` with a small body where it has one.
struct Operation
{
    const char *name;
    QByteArray method;
    // The task can outlive both the temporary ApiService it was made from and the url passed in,
    // because some tests keep it and run it later. An operation therefore cannot lean on either
    // after it first suspends.
    std::function<QCoro::Task<ApiResponse>(const QString &url)> call;
    bool bearer;     // the first send carries the bearer set
    QByteArray body; // what the first send carries
    // When false, the refusal goes straight to the caller: one send and no refresh. This does not
    // follow from `bearer`: the plain GET retries without having sent a token, while resendInvite
    // sends one and does not retry.
    bool retries;    // refresh and repeat on 401/403
};

// Bodies are compared byte for byte, so key order matters. The ordered object keeps name before
// age, where a QJsonObject would sort them and write age first. The static gives the returned
// reference a lifetime beyond the call.
const platform::OrderedJsonObject &sampleBody()
{
    static const platform::OrderedJsonObject body{{u"name", "Ada"}, {u"age", 36}};
    return body;
}

// The table behind the tests that loop over operations; a new row is picked up by all of them.
// "GET plain" has to stay first, since RefreshAndRetryByOperation takes it by index for its 403
// case.
QList<Operation> operations()
{
    // Written in compact form without spaces, as it must equal the sent bytes exactly.
    const QByteArray json = R"({"name":"Ada","age":36})";
    return {
        {"GET plain", "GET", [](const QString &url) { return ApiService().getRequest(url); }, false, {}, true},
        {"GET bearer", "GET", [](const QString &url) { return ApiService().getRequest(url, true); }, true, {}, true},
        {"POST plain", "POST", [](const QString &url) { return ApiService().postRequest(sampleBody(), url); }, false, json, false},
        {"POST bearer", "POST", [](const QString &url) { return ApiService().postRequest(sampleBody(), url, true); }, true, json, true},
        {"PUT", "PUT", [](const QString &url) { return ApiService().putAction(sampleBody(), url); }, true, json, true},
        {"PATCH", "PATCH", [](const QString &url) { return ApiService().patchAction(sampleBody(), url); }, true, json, true},
        {"DELETE", "DELETE", [](const QString &url) { return ApiService().deleteRequest(url); }, true, {}, true},
        {"DELETE with body", "DELETE",
         [](const QString &url) { return ApiService().deleteRequest(url, JsonBody(QJsonObject{{"ids", QJsonArray{1, 2}}})); },
         true, R"({"ids":[1,2]})", true},
        {"resendInvite", "POST", [](const QString &url) { return ApiService().resendInvite(url); }, true, {}, false},
    };
}

// The header of exactly this name and letter case.
std::optional<QByteArray> exactHeader(const RecordedRequest &request, const QByteArray &name)
{
    // QByteArray comparison is case-sensitive, which is the point here: the two header sets spell
    // "Content-Type" and "Content-type" differently. A missing header gives nullopt, so it cannot
    // be mistaken for one with an empty value.
    for (const auto &[key, value] : request.headers) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

// Adds the two sides of a refresh to the shared fixture: a route that refuses stale tokens and a
// refresh endpoint with a chosen answer. Registering an answer again for the same method and path
// replaces the earlier one, which lets a test change the server's behaviour halfway.
class ApiServiceTest : public DataLayerTest
{
protected:
    // Answers 200 to the fresh token only, 401 (or `status`) to anything else.
    void freshTokenOnly(const QByteArray &method, const QString &path, int status = 401)
    {
        // The status is captured by value because the handler runs when a request arrives, long
        // after this function has returned.
        backend.handle(method, path, [status](const RecordedRequest &request) {
            return request.bearerToken() == kFresh ? Answer::json(QJsonObject{{"ok", true}})
                                                   : Answer::detail(status, "Given token not valid");
        });
    }
    void refreshGives(Answer answer) { backend.answer("POST", "/token/refresh/", std::move(answer)); }
    // Counts since the last clearRequests(), so a looping test gets a figure per pass only if it
    // clears first.
    qsizetype refreshPosts() const { return backend.countOf("POST", "/token/refresh/"); }
};

} // namespace

// Sends each operation once while signed in and checks the whole request. Even operations without
// a body carry a JSON content type, and both header sets carry the same Accept value.
TEST_F(ApiServiceTest, HeaderSetsAndBodiesOfEachOperation)
{
    signIn();
    for (const Operation &operation : operations()) {
        SCOPED_TRACE(operation.name);
        backend.answer(operation.method, "/things/", Answer::json(QJsonObject{{"ok", true}}));
        // The pass expects exactly one recorded request; without this the second pass would
        // already find two.
        backend.clearRequests();
        // The route is registered as "/things/" but the address carries "?page=1": answers are
        // matched by path alone, and the query is recorded separately.
        const ApiResponse response = runTask(operation.call(backend.url("/things/?page=1")));
        EXPECT_EQ(response.statusCode, 200);
        EXPECT_EQ(response.body, R"({"ok":true})");
        ASSERT_EQ(backend.requests().size(), 1);
        const RecordedRequest sent = backend.lastRequest();
        EXPECT_EQ(sent.method, operation.method);
        EXPECT_EQ(sent.path, "/things/");
        EXPECT_EQ(sent.queryValue("page"), "1");
        EXPECT_EQ(sent.header("Accept"), "application/json, text/plain, */*");
        // The sets differ in more than the token. The bearer set writes "Content-Type", the plain
        // one "Content-type", so a mix-up shows even in the spelling.
        if (operation.bearer) {
            EXPECT_EQ(exactHeader(sent, "Content-Type"), "application/json");
            EXPECT_EQ(exactHeader(sent, "Authorization"), "Bearer access-1");
        } else {
            EXPECT_EQ(exactHeader(sent, "Content-type"), "application/json");
            EXPECT_FALSE(sent.hasHeader("Authorization"));
        }
        EXPECT_EQ(sent.body, operation.body);
    }
}

// An HTTP answer of whatever status listed here reaches the caller with its body and headers and
// no transport error. 401 and 403 are left out because they start the refresh path instead.
TEST_F(ApiServiceTest, ErrorStatusesAreGivenAsAnswers)
{
    signIn();
    for (const int status : {400, 402, 404, 405, 409, 422, 429, 500, 502, 503}) {
        SCOPED_TRACE(status);
        backend.answer("GET", "/e/", Answer::detail(status, "no"));
        const ApiResponse response = runTask(ApiService().getRequest(backend.url("/e/"), true));
        EXPECT_EQ(response.statusCode, status);
        EXPECT_TRUE(response.transportError.isEmpty());
        EXPECT_EQ(response.body, R"({"detail":"no"})");
        EXPECT_EQ(response.header("content-type"), "application/json");
    }
    // Ten statuses and ten sends: none of them, not even 429 or 503, is repeated.
    EXPECT_EQ(backend.countOf("GET", "/e/"), 10);
}

// Checks that a missing network module becomes an ordinary failed response carrying the loader's
// reason, and that requests work again once the transport is back.
TEST_F(ApiServiceTest, WithoutTheNetworkLibraryARequestFailsWithTheReasonAndSendsNothing)
{
    signIn();
    backend.answer("GET", "/a/", Answer::json(QJsonObject{}));
    // A fresh empty directory holds no network.so, so loading from it has to fail.
    QTemporaryDir empty;
    // The module directory and the installed transport are static state that outlives this test.
    // Both are put back below, and the checks in between are EXPECT rather than ASSERT, since an
    // ASSERT would return early and leave later tests without a network.
    const QString modules = platform::LazyModule::directory();
    platform::LazyModule::setDirectory(empty.path());
    // Removing the installed transport forces the next lookup to go through the module directory
    // set above.
    NetTransports::install(nullptr);

    QString failure;
    EXPECT_EQ(NetTransports::current(&failure), nullptr);
    EXPECT_TRUE(failure.contains(QStringLiteral("network.so cannot be loaded"))) << failure.toStdString();
    const ApiResponse response = runTask(ApiService().getRequest(backend.url("/a/"), true));

    platform::LazyModule::setDirectory(modules);
    NetTransports::install(&qtNetTransport());
    EXPECT_TRUE(response.isTransportError());
    EXPECT_TRUE(response.transportError.contains(QStringLiteral("network.so cannot be loaded")));
    EXPECT_EQ(backend.countOf("GET", "/a/"), 0);
    // The same call now succeeds, so the earlier load failure is not remembered.
    EXPECT_EQ(runTask(ApiService().getRequest(backend.url("/a/"), true)).statusCode, 200);
}

// The header set is built from the stored token at each call. With no sign-in the third entry is
// "Bearer " with its trailing space, and after signIn("t-2") the next call gives "Bearer t-2".
TEST_F(ApiServiceTest, BearerSetAfterSignOutCarriesTheBareWord)
{
    const HeaderList headers = HeaderData::instance().headerStrapi();
    // Stops the test before at(2) could read past the end of a shorter list.
    ASSERT_EQ(headers.size(), 3);
    EXPECT_EQ(headers.at(2), (QPair<QByteArray, QByteArray>("Authorization", "Bearer ")));
    signIn(QStringLiteral("t-2"));
    EXPECT_EQ(HeaderData::instance().headerStrapi().at(2).second, "Bearer t-2");
    EXPECT_EQ(HeaderData::instance().headersFormData(),
              (HeaderList{{"Content-type", "application/json"}, {"Accept", "application/json, text/plain, */*"}}));
}

// Checks the encoded form as the server parses it: fields first, then files, each in the order
// given, under the bearer set but with a multipart content type.
TEST_F(ApiServiceTest, MultipartCarriesFieldsFilesAndItsOwnContentType)
{
    signIn();
    backend.answer("POST", "/upload/", Answer::json(QJsonObject{{"id", 7}}, 201));
    const FormFields fields{{"title", "Q3 leads"}, {"note", "ünïcode"}};
    // The second file's length is given explicitly because its data begins with a zero byte, where
    // a plain C string would end. It also names no content type, to exercise the default.
    const QList<MultipartFile> files{
        MultipartFile::fromBytes("file", "a,b\n1,2\n", "leads.csv", "text/csv"),
        MultipartFile::fromBytes("raw", QByteArray("\x00\x01\x02", 3), "odd\"name\r\n.bin"),
    };
    const ApiResponse response = runTask(ApiService().multipartRequest(fields, files, backend.url("/upload/")));
    EXPECT_EQ(response.statusCode, 201);

    const RecordedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_TRUE(sent.header("Content-Type").startsWith("multipart/form-data; boundary="));
    EXPECT_FALSE(sent.header("Content-Type").contains("application/json"));
    // The multipart type has to replace the JSON type of the bearer set; adding it beside that one
    // would give two values here.
    EXPECT_EQ(sent.headerValues("Content-Type").size(), 1);
    EXPECT_EQ(sent.header("Authorization"), "Bearer access-1");
    EXPECT_EQ(sent.header("Accept"), "application/json, text/plain, */*");
    // Two fields and two files make four parts, so the files sit at indexes 2 and 3.
    ASSERT_EQ(sent.parts.size(), 4);
    EXPECT_EQ(sent.parts.at(0).name, "title");
    EXPECT_EQ(sent.parts.at(0).data, "Q3 leads");
    EXPECT_EQ(QString::fromUtf8(sent.parts.at(1).data), QStringLiteral("ünïcode"));
    EXPECT_EQ(sent.parts.at(2).filename, "leads.csv");
    EXPECT_EQ(sent.parts.at(2).contentType, "text/csv");
    EXPECT_EQ(sent.parts.at(2).data, "a,b\n1,2\n");
    // A quote or line break in a file name cannot end its header.
    EXPECT_EQ(sent.parts.at(3).filename, "odd%22name%0D%0A.bin");
    // The type a file gets when the caller gives none.
    EXPECT_EQ(sent.parts.at(3).contentType, "application/octet-stream");
    EXPECT_EQ(sent.parts.at(3).data, QByteArray("\x00\x01\x02", 3));
}

// Runs eleven cases: the nine operations with 401, the plain GET with 403, and a multipart upload
// with 401. Those that retry must refresh once, send twice and end with 200; the others must hand
// back the refusal untouched.
TEST_F(ApiServiceTest, RefreshAndRetryByOperation)
{
    struct Case
    {
        Operation operation;
        int status;
    };
    QList<Case> cases;
    for (const Operation &operation : operations())
        cases.append({operation, 401});
    cases.append({operations().at(0), 403});
    // Multipart is added here and not in operations(), because its content type and changing
    // boundary would not match the exact header and body checks made there.
    cases.append({{"multipart", "POST",
                   [](const QString &url) {
                       return ApiService().multipartRequest({{"a", "1"}}, {MultipartFile::fromBytes("f", "x", "f.txt")}, url);
                   },
                   true, {}, true},
                  401});

    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.operation.name) + " " + std::to_string(c.status));
        // The previous pass may have stored the fresh token. Without a new sign-in, a bearer
        // request would be accepted at its first send and no refresh would happen.
        signIn();
        backend.clearRoutes();
        backend.clearRequests();
        freshTokenOnly(c.operation.method, "/things/", c.status);
        refreshGives(Answer::json(QJsonObject{{"access", QString::fromLatin1(kFresh)}}));

        const ApiResponse response = runTask(c.operation.call(backend.url("/things/")));
        const QList<RecordedRequest> sent = backend.requestsTo(c.operation.method, "/things/");
        if (c.operation.retries) {
            EXPECT_EQ(response.statusCode, 200);
            ASSERT_EQ(sent.size(), 2);
            EXPECT_EQ(refreshPosts(), 1);
            // The repeat always carries a fresh bearer set, even after a plain first send.
            EXPECT_EQ(exactHeader(sent.at(1), "Authorization"), "Bearer " + kFresh);
            if (sent.at(0).parts.isEmpty()) {
                EXPECT_EQ(sent.at(1).body, sent.at(0).body);
            } else { // a new boundary, the same parts
                ASSERT_EQ(sent.at(1).parts.size(), sent.at(0).parts.size());
                for (qsizetype i = 0; i < sent.at(0).parts.size(); ++i)
                    EXPECT_EQ(sent.at(1).parts.at(i).data, sent.at(0).parts.at(i).data);
            }
            // The new token must be stored as well as used for the repeat, so that later requests
            // start with it.
            EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), QString::fromLatin1(kFresh));
        } else {
            EXPECT_EQ(response.statusCode, c.status);
            EXPECT_EQ(sent.size(), 1);
            EXPECT_EQ(refreshPosts(), 0);
        }
        // Holds for both branches: neither a successful refresh nor a refusal that is not retried
        // may sign the user out or move them to another page.
        EXPECT_EQ(router->currentRoute(), "/home");
        EXPECT_EQ(firebase->signOutCalls, 0);
    }
}

// Two requests refused at about the same time must wait for one refresh, then each repeat with the
// token it gave.
TEST_F(ApiServiceTest, ConcurrentUnauthorizedRequestsShareOneRefresh)
{
    signIn();
    freshTokenOnly("GET", "/a/");
    freshTokenOnly("PUT", "/b/");
    // The delay keeps the refresh running long enough for both refusals to arrive while it is
    // still open. With an instant answer the two might not overlap.
    refreshGives(Answer::json(QJsonObject{{"access", QString::fromLatin1(kFresh)}}).withDelay(std::chrono::milliseconds(150)));

    // A QCoro task starts running when it is created, so both requests are under way before the
    // first runTask() waits.
    auto first = ApiService().getRequest(backend.url("/a/"), true);
    auto second = ApiService().putAction(QJsonObject{{"x", 1}}, backend.url("/b/"));
    EXPECT_EQ(runTask(std::move(first)).statusCode, 200);
    EXPECT_EQ(runTask(std::move(second)).statusCode, 200);

    EXPECT_EQ(refreshPosts(), 1);
    const RecordedRequest refresh = backend.requestsTo("POST", "/token/refresh/").at(0);
    EXPECT_EQ(refresh.jsonObject(), (QJsonObject{{"refresh", "refresh-1"}}));
    EXPECT_EQ(exactHeader(refresh, "Content-type"), "application/json");
    // The refresh goes out with the plain header set: its token travels in the body, and the
    // expired access token is not sent.
    EXPECT_FALSE(refresh.hasHeader("Authorization"));
    for (const auto &[method, path] : {std::pair<QByteArray, QString>{"GET", "/a/"}, {"PUT", "/b/"}}) {
        const QList<RecordedRequest> sent = backend.requestsTo(method, path);
        ASSERT_EQ(sent.size(), 2) << path.toStdString();
        EXPECT_EQ(sent.at(0).bearerToken(), "access-1");
        EXPECT_EQ(sent.at(1).bearerToken(), kFresh);
    }
}

// A request is repeated at most once. The second 401 is returned as it is, without another refresh
// and without signing out, since the refresh itself succeeded.
TEST_F(ApiServiceTest, RetryThatIsRejectedAgainIsGivenAsItIs)
{
    signIn();
    backend.answerSequence("GET", "/a/", {Answer::detail(401, "first"), Answer::detail(401, "second")});
    refreshGives(Answer::json(QJsonObject{{"access", QString::fromLatin1(kFresh)}}));

    const ApiResponse response = runTask(ApiService().getRequest(backend.url("/a/"), true));
    EXPECT_EQ(response.statusCode, 401);
    // The two refusals differ only in their detail, so "second" shows the caller got the answer to
    // the repeat and not the stored first one.
    EXPECT_EQ(platform::json::parseObject(response.body)->value("detail"), "second");
    EXPECT_EQ(backend.countOf("GET", "/a/"), 2);
    EXPECT_EQ(refreshPosts(), 1);
    EXPECT_EQ(firebase->signOutCalls, 0);
    EXPECT_EQ(router->currentRoute(), "/home");
}

// When the refresh endpoint rejects the token with 401 or 400, the session is over: each waiting
// request gets its own first answer, and together they cause a single sign-out. Runs four passes,
// two answers by two sign-out speeds.
TEST_F(ApiServiceTest, FailedRefreshGivesTheFirstAnswersAndSignsOutOnce)
{
    struct Case
    {
        const char *name;
        Answer refresh;
        // The messages expected from the sign-out: the detail of the refresh answer if it has one,
        // otherwise none.
        QStringList messages;
    };
    const Case cases[] = {
        {"rejected with detail", Answer::detail(401, "Token is invalid or expired"), {"Token is invalid or expired"}},
        {"rejected without detail", Answer::json(QJsonObject{{"code", "token_not_valid"}}, 400), {}},
    };
    // A Firebase sign-out that ends at once lets the whole sign-out finish
    // before the waiting requests resume; a slow one keeps it running.
    for (const bool immediate : {true, false})
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (immediate ? ", immediate" : ", slow"));
        firebase->immediate = immediate;
        signIn();
        // Comes before routeChanges.clear() so that this move back to the start page is not
        // counted among the changes the refusals cause.
        router->offAllNamed("/home");
        routeChanges.clear();
        messages.clear();
        firebase->signOutCalls = 0;
        backend.clearRoutes();
        backend.clearRequests();
        freshTokenOnly("GET", "/a/");
        // A different status from the other two routes, so the checks can tell that a request
        // received its own answer and not a neighbour's or that of the refresh.
        freshTokenOnly("PATCH", "/b/", 403);
        freshTokenOnly("DELETE", "/c/");
        // Works on a copy because the table is const and is walked again for the slow sign-out.
        // The delay lets all three refusals gather behind the one refresh.
        refreshGives(Answer(c.refresh).withDelay(std::chrono::milliseconds(100)));

        auto a = ApiService().getRequest(backend.url("/a/"), true);
        auto b = ApiService().patchAction(QJsonObject{{"x", 1}}, backend.url("/b/"));
        auto d = ApiService().deleteRequest(backend.url("/c/"));
        EXPECT_EQ(runTask(std::move(a)).statusCode, 401);
        EXPECT_EQ(runTask(std::move(b)).statusCode, 403);
        EXPECT_EQ(runTask(std::move(d)).statusCode, 401);
        // The requests can resume before the sign-out has finished, so the route is waited for and
        // not read at once.
        ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == "/login"; }));
        // Give any stray sign-out a chance to show itself.
        QTest::qWait(50);

        EXPECT_EQ(refreshPosts(), 1);
        EXPECT_EQ(backend.requests().size(), 4); // three first sends and the refresh, no repeat
        EXPECT_EQ(firebase->signOutCalls, 1);
        EXPECT_EQ(routeChanges, QStringList{"/login"});
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_TRUE(SharedPref::readString(PrefKeys::userAccessTokenKey).isEmpty());
        EXPECT_TRUE(SharedPref::readString(PrefKeys::refreshTokenKey).isEmpty());
        EXPECT_FALSE(SharedPref::readBool());
    }
}

// A refresh the server could not answer (a failing server, an answer
// without a token) says nothing of the session: the waiting requests get
// their first answers, the user stays signed in with what they have open,
// and the next refused request tries the refresh again.
TEST_F(ApiServiceTest, ARefreshTheServerCouldNotAnswerKeepsTheSession)
{
    // The last answer has status 200 but is no JSON. Success is judged by whether a token can be
    // read, not by the status alone.
    const Answer failures[] = {
        Answer::detail(500, "boom"),
        Answer::detail(503, "maintenance"),
        Answer::raw("<html>ok</html>", "text/html"),
    };
    for (const Answer &failure : failures) {
        SCOPED_TRACE(failure.status);
        signIn();
        router->offAllNamed("/home");
        routeChanges.clear();
        firebase->signOutCalls = 0;
        backend.clearRoutes();
        backend.clearRequests();
        freshTokenOnly("GET", "/a/");
        freshTokenOnly("PATCH", "/b/", 403);
        // The 50 ms keep the refresh open while the second refusal comes in, so both requests
        // share its failure.
        refreshGives(Answer(failure).withDelay(std::chrono::milliseconds(50)));

        auto a = ApiService().getRequest(backend.url("/a/"), true);
        auto b = ApiService().patchAction(QJsonObject{{"x", 1}}, backend.url("/b/"));
        EXPECT_EQ(runTask(std::move(a)).statusCode, 401);
        EXPECT_EQ(runTask(std::move(b)).statusCode, 403);
        QTest::qWait(50); // room for a stray sign-out to show itself

        EXPECT_EQ(refreshPosts(), 1);
        EXPECT_EQ(firebase->signOutCalls, 0);
        EXPECT_TRUE(routeChanges.isEmpty());
        // Both tokens must survive; clearing either would make the later refresh impossible or end
        // the session.
        EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), "access-1");
        EXPECT_EQ(SharedPref::readString(PrefKeys::refreshTokenKey), "refresh-1");

        // The server is back: the next refused request refreshes and repeats.
        refreshGives(Answer::json(QJsonObject{{"access", QString::fromLatin1(kFresh)}}));
        EXPECT_EQ(runTask(ApiService().getRequest(backend.url("/a/"), true)).statusCode, 200);
        // Requests are not cleared within the pass, so this counts the failed refresh and the
        // successful one. A failure must therefore leave nothing behind that blocks the next
        // attempt.
        EXPECT_EQ(refreshPosts(), 2);
    }
}

// A request belongs to the session that sent it: a refusal that comes after
// its user signed out (and another signed in) is neither refreshed nor sent
// again with the new user's token, and signs nobody out.
TEST_F(ApiServiceTest, AnAnswerForASessionThatEndedIsGivenAsItCame)
{
    // The two moments at which the user may change: while the first answer is outstanding, or
    // after the 401 while the refresh is running. Seven retrying operations at two moments make
    // fourteen passes.
    enum class SignOutDuring { request, refresh };
    for (const SignOutDuring when : {SignOutDuring::request, SignOutDuring::refresh})
    for (const Operation &operation : operations()) {
        if (!operation.retries)
            continue;
        SCOPED_TRACE(std::string(operation.name) + (when == SignOutDuring::request ? ", before the answer" : ", during the refresh"));
        TestClock clock;
        signIn();
        router->offAllNamed("/home");
        firebase->signOutCalls = 0;
        backend.clearRoutes();
        backend.clearRequests();
        // Just one of the two delays is set per pass, which pins the exchange at the chosen step.
        // For `request` the 401 is held for 500 ms and the refresh for none; for `refresh` it is
        // the reverse.
        const auto held = std::chrono::milliseconds(when == SignOutDuring::request ? 500 : 0);
        const auto refreshHeld = std::chrono::milliseconds(when == SignOutDuring::refresh ? 500 : 0);
        backend.answer(operation.method, "/things/", Answer::detail(401, "Given token not valid").withDelay(held));
        refreshGives(Answer::json(QJsonObject{{"access", QString::fromLatin1(kFresh)}}).withDelay(refreshHeld));

        auto request = operation.call(backend.url("/things/"));
        const QString waitedFor = when == SignOutDuring::request ? QStringLiteral("/things/") : QStringLiteral("/token/refresh/");
        // Waiting until the held request has reached the backend makes sure the sign-out falls
        // inside the chosen step and not before it.
        ASSERT_TRUE(waitUntil([&] { return backend.countOf(when == SignOutDuring::request ? operation.method : QByteArray("POST"), waitedFor) == 1; }));
        // The order matters: the old session ends, the second user's tokens are stored, a new
        // session begins, and only then does the clock move by the 500 ms that the answer was
        // held.
        runTask(auth().logout());
        signIn(QStringLiteral("access-2"), QStringLiteral("refresh-2"));
        AuthController::beginSession();
        // Returns to the start page after the sign-out, so a late sign-out caused by the old
        // request would show as a changed route.
        router->offAllNamed("/home");
        clock.step(500);

        const ApiResponse response = runTask(std::move(request));
        EXPECT_EQ(response.statusCode, 401);
        EXPECT_EQ(backend.countOf(operation.method, "/things/"), 1); // never repeated as the second user
        // If the session ended before the 401 came, no refresh may start. If it ended during the
        // refresh, that one request has already gone out and only its result can be dropped.
        EXPECT_EQ(refreshPosts(), when == SignOutDuring::request ? 0 : 1);
        // In the refresh case the endpoint did give a fresh token, but to the old session. Storing
        // it would overwrite the second user's "access-2".
        EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), "access-2");
        EXPECT_EQ(SharedPref::readString(PrefKeys::refreshTokenKey), "refresh-2");
        EXPECT_EQ(firebase->signOutCalls, 1); // the user's own sign-out only
        EXPECT_EQ(router->currentRoute(), "/home");
    }
}

// Calls refreshToken() directly. With only an access token stored it returns false without a
// request, and that early exit must not leave the refresh marked as running, or the second call
// could not send.
TEST_F(ApiServiceTest, RefreshWithoutStoredTokenSendsNothingAndCanStartLater)
{
    SharedPref::saveString(PrefKeys::userAccessTokenKey, "access-1");
    // Status 201 is used to show that a success other than 200 also counts.
    refreshGives(Answer::json(QJsonObject{{"access", "new"}}, 201));
    EXPECT_FALSE(runTask(auth().refreshToken()));
    EXPECT_EQ(refreshPosts(), 0);

    SharedPref::saveString(PrefKeys::refreshTokenKey, "refresh-1");
    EXPECT_TRUE(runTask(auth().refreshToken()));
    EXPECT_EQ(refreshPosts(), 1);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), "new");
    // A refresh token in the answer is not taken over.
    EXPECT_EQ(SharedPref::readString(PrefKeys::refreshTokenKey), "refresh-1");
}

// Covers answers that arrive with status 200 but give no token to store, such as a number where a
// string belongs or a page of HTML. The refresh reports false, the old access token stays, and no
// message is recorded.
TEST_F(ApiServiceTest, RefreshAnswersThatCarryNoUsableToken)
{
    const Answer answers[] = {
        Answer::json(QJsonObject{{"access", 12}}),
        Answer::json(QJsonObject{{"access", ""}}),
        Answer::raw("<html>ok</html>", "text/html"),
    };
    for (const Answer &answer : answers) {
        SCOPED_TRACE(answer.body.toStdString());
        signIn();
        refreshGives(answer);
        EXPECT_FALSE(runTask(auth().refreshToken()));
        EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), "access-1");
    }
    EXPECT_TRUE(messages.messages().isEmpty());
}

// The repeat has to build the form again from its sources. A file already read to its end by the
// first send would otherwise arrive empty the second time.
TEST_F(ApiServiceTest, MultipartRetryResendsFilesAndFields)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("contacts.csv");
    {
        // The inner block closes the file, and so flushes it to disk, before the upload reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("name,email\nAda,ada@example.com\n");
    }
    signIn();
    freshTokenOnly("POST", "/bulk/");
    refreshGives(Answer::json(QJsonObject{{"access", QString::fromLatin1(kFresh)}}));

    const ApiResponse response = runTask(ApiService().multipartRequest(
        {{"list_id", "12"}}, {MultipartFile::fromPath("file", path, "text/csv"), MultipartFile::fromBytes("logo", "PNG", "l.png", "image/png")},
        backend.url("/bulk/")));
    EXPECT_EQ(response.statusCode, 200);

    const QList<RecordedRequest> sent = backend.requestsTo("POST", "/bulk/");
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(1).bearerToken(), kFresh);
    // Both sends get the same checks: one field and two files make three parts, and the file from
    // disk is named by the last step of its path.
    for (const RecordedRequest &request : sent) {
        ASSERT_EQ(request.parts.size(), 3);
        EXPECT_EQ(request.part(u"list_id")->data, "12");
        EXPECT_EQ(request.part(u"file")->filename, "contacts.csv");
        EXPECT_EQ(request.part(u"file")->data, "name,email\nAda,ada@example.com\n");
        EXPECT_EQ(request.part(u"logo")->data, "PNG");
    }

    // A file that cannot be read is a failed request, not a crash or an empty part.
    const ApiResponse missing = runTask(ApiService().multipartRequest(
        {}, {MultipartFile::fromPath("file", dir.filePath("gone.csv"))}, backend.url("/bulk/")));
    EXPECT_EQ(missing.statusCode, 0);
    EXPECT_TRUE(missing.transportError.contains("gone.csv"));
    // Still the two sends from above: the unreadable file stopped the upload before anything
    // reached the server.
    EXPECT_EQ(backend.countOf("POST", "/bulk/"), 2);
}

// Status 0 with a reason and an empty body is how a request without an HTTP answer is reported.
// The addresses cover a missing scheme, schemes other than HTTP, a missing host, a closed port and
// dot steps in the path.
TEST_F(ApiServiceTest, AddressesThatCannotBeSentGiveStatusZero)
{
    // Opened only to obtain a port of this machine and then closed, so that connecting to it is
    // refused.
    TestBackend closed;
    const QString refused = closed.url("/x/");
    closed.close();
    const QString addresses[] = {
        QStringLiteral("/records/?"), // built from an absent BASE_URL
        QStringLiteral("file:///etc/hostname"),
        QStringLiteral("ftp://127.0.0.1/x"),
        QStringLiteral("http:///no-host"),
        refused,
        // An outside value of ".." placed as a path step would climb out of it.
        backend.url(u"/sheets/"_s + platform::url::pathSegment(u"..") + u"/rows/"_s),
        backend.url(u"/invoices/./send/"_s),
    };
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        const ApiResponse response = runTask(ApiService().getRequest(address, true));
        EXPECT_EQ(response.statusCode, 0);
        EXPECT_TRUE(response.isTransportError());
        EXPECT_FALSE(response.transportError.isEmpty());
        EXPECT_TRUE(response.body.isEmpty());
    }
    // The addresses with dot steps point at this running backend, so an empty record shows they
    // were stopped before sending. Resolved as a URL, "/invoices/./send/" would have become
    // "/invoices/send/", a different path from the one written.
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Every kind of request names its address by the path and the query's
// keys: a search, an e-mail or a name in the query never reaches the log.
TEST_F(ApiServiceTest, LogLinesNameTheAddressWithoutItsQueryValues)
{
    signIn("access", "refresh");
    // The values are percent-encoded, so the checks below look for fragments such as "Ada" and
    // "example.com", which read the same encoded or decoded.
    const QString query = u"/a/?search=Ada%20King&email=ada%40example.com&page=2"_s;
    for (const char *method : {"GET", "POST", "PUT", "DELETE"})
        backend.answer(method, u"/a/"_s, Answer::json(QJsonObject{}));
    const QString address = backend.url(query);
    const std::pair<const char *, std::function<QCoro::Task<ApiResponse>()>> requests[] = {
        {"get", [&] { return ApiService().getRequest(address, true); }},
        {"post", [&] { return ApiService().postRequest(QJsonObject{}, address, true); }},
        {"put", [&] { return ApiService().putAction(QJsonObject{}, address); }},
        {"delete", [&] { return ApiService().deleteRequest(address); }},
        {"multipart", [&] { return ApiService().multipartRequest({}, {}, address); }},
        {"invite", [&] { return ApiService().resendInvite(address); }},
    };
    for (const auto &[what, request] : requests) {
        SCOPED_TRACE(what);
        // A new capture per pass, so the expected address must come from this request and not from
        // an earlier one.
        LogCapture log;
        runTask(request());
        // The keys stay, in their original order, and only the values go: "search=Ada%20King" is
        // logged as "search".
        EXPECT_TRUE(log.contains(backend.url(u"/a/?search&email&page"_s)));
        for (const QString &line : log.lines()) {
            EXPECT_FALSE(line.contains(u"Ada"_s)) << line.toStdString();
            EXPECT_FALSE(line.contains(u"example.com"_s)) << line.toStdString();
            EXPECT_FALSE(line.contains(u"page=2"_s)) << line.toStdString();
        }
    }
}

// Takes tokens, passwords and a one-time code through sign-in, refresh, retry and upload, then
// searches every captured line for them. The responses themselves are not checked.
TEST_F(ApiServiceTest, NoLogLineCarriesACredential)
{
    // Starts before signIn() so that whatever the sign-in logs is captured too.
    LogCapture log;
    signIn("access-SECRET-1", "refresh-SECRET-2");
    backend.answer("POST", "/token/obtain/",
                   Answer::json(QJsonObject{{"access_token", "access-SECRET-3"}, {"refresh", "refresh-SECRET-4"}, {"name", "Ada"}}));
    // The stored token is not the fresh one, so the GET below is refused, refreshed and repeated,
    // and writes the log lines of each step.
    freshTokenOnly("GET", "/a/");
    backend.answer("POST", "/token/refresh/", Answer::json(QJsonObject{{"access", QString::fromLatin1(kFresh)}}));
    backend.answer("POST", "/verify_login_otp", Answer::json(QJsonObject{{"user", QJsonObject{{"token", "tok-SECRET-5"}}}}));

    runTask(ApiService().postRequest(
        platform::OrderedJsonObject{{u"email", "ada@example.com"}, {u"password", "pw-SECRET-6"}}, backend.url("/token/obtain/")));
    runTask(ApiService().getRequest(backend.url("/a/"), true));
    runTask(ApiService().postRequest(QJsonObject{{"otp", "918273"}, {"new_password", "pw-SECRET-7"}}, backend.url("/verify_login_otp")));
    runTask(ApiService().multipartRequest({{"password", "pw-SECRET-8"}, {"name", "Ada"}}, {}, backend.url("/a/")));
    // Replaces the earlier successful answer, so that the direct refresh below takes the failing
    // branch, with a secret inside the rejected body.
    backend.answer("POST", "/token/refresh/", Answer::json(QJsonObject{{"detail", "bad"}, {"refresh", "refresh-SECRET-9"}}, 401));
    runTask(auth().refreshToken());

    const QStringList lines = log.lines();
    // With no lines at all the searches below would pass without having checked anything.
    ASSERT_FALSE(lines.isEmpty());
    // Most of the planted values contain the word SECRET, so one search finds them all; the code
    // and the fresh token do not and are looked up by themselves.
    for (const QString &secret : QStringList{"SECRET", "918273", QString::fromLatin1(kFresh)}) {
        for (const QString &line : lines)
            EXPECT_FALSE(line.contains(secret)) << line.toStdString();
    }
    // From here on the expected lines are looked for, which proves that the masked header and both
    // outcomes of a refresh were really logged and not simply left out.
    EXPECT_TRUE(log.contains("Bearer ***"));
    EXPECT_TRUE(log.contains(QStringLiteral("TOKEN EXPIRED (401) — attempting refresh...")));
    EXPECT_TRUE(log.contains(QStringLiteral("TOKEN REFRESHED — retrying original request...")));
    EXPECT_TRUE(log.contains("RETRY RESPONSE => 200"));
    EXPECT_TRUE(log.contains("Success refreshToken"));
    EXPECT_TRUE(log.contains("Error refreshToken => "));
    // Bodies and fields are logged by their keys: no e-mail or name either.
    EXPECT_TRUE(log.contains("REQUEST BODY => <JSON object, "));
    // The fields were passed as password, then name, but are logged in alphabetical order.
    EXPECT_TRUE(log.contains("FIELDS => {name, password}"));
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains("ada@example.com")) << line.toStdString();
        EXPECT_FALSE(line.contains("Ada")) << line.toStdString();
    }
}
