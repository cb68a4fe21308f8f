/*
 * Tests the scripted HTTP server, mostly over real connections, with the multipart parser and the
 * route matching called directly. A test scripts its routes, sends requests, waits through
 * runTask() or waitUntil(), then checks both what the client received and what the server
 * recorded. Tests that depend on exact timing create a TestClock before sending and move it by
 * hand; the others run in real time. A second fixture writes raw bytes to a socket for pipelined
 * and malformed requests.
 */
#include "tests/support/loopback/multipart.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_backend.h"
#include "tests/support/test_clock.h"

#include <QCoroNetworkReply>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace std::chrono_literals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Holds copies of what the tests check, so it stays usable after the network reply is gone.
struct Reply
{
    // Stays 0 when no HTTP response came, because the missing attribute converts to 0.
    int status = 0;
    QByteArray body;
    QByteArray contentType;

    // A body that is not a JSON object gives an empty object, so a wrong answer shows up as a
    // failed comparison of values.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// The request, verb and body are taken by value because the coroutine's frame must keep them while
// it is suspended. The network manager is a reference and has to outlive the task. An error status
// such as 404 or 500 is returned like any other reply.
QCoro::Task<Reply> fetch(QNetworkAccessManager &network, QNetworkRequest request,
                         QByteArray verb = "GET", QByteArray body = {})
{
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, verb, body));
    // Resumes when the reply has finished, so readAll() below returns the whole body.
    co_await reply.get();
    co_return Reply{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
                    reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
}

class LoopbackServerTest : public ::testing::Test
{
protected:
    QNetworkRequest request(const QString &pathAndQuery) const
    {
        return QNetworkRequest(QUrl(backend.url(pathAndQuery)));
    }

    // Declared before the network manager, so it is destroyed after it and the server outlasts its
    // client.
    TestBackend backend;
    QNetworkAccessManager network;
};

TEST_F(LoopbackServerTest, ListensOnLoopbackOnly)
{
    // The port would be 0 if the backend were not listening yet.
    EXPECT_GT(backend.port(), 0);
    EXPECT_EQ(backend.baseUrl().host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(backend.url(QStringLiteral("/x/")), QStringLiteral("http://127.0.0.1:%1/x/").arg(backend.port()));
}

TEST_F(LoopbackServerTest, RecordsMethodPathQueryHeadersAndJsonBody)
{
    backend.answer("POST", QStringLiteral("/records/"), Answer::json(QJsonObject{{QStringLiteral("id"), 7}}, 201));

    // "%26" is an encoded "&" inside a value. It must not split the item: the raw text keeps the
    // escape while queryValue() gives "a b&c".
    QNetworkRequest post = request(QStringLiteral("/records/?page=2&search=a%20b%26c&all=false"));
    post.setRawHeader("Content-Type", "application/json");
    post.setRawHeader("X-Custom-Thing", "yes");
    const QByteArray body = R"({"name":"Ada","tags":["x","y"]})";
    const Reply reply = runTask(fetch(network, post, "POST", body));

    EXPECT_EQ(reply.status, 201);
    EXPECT_EQ(reply.contentType, "application/json");
    EXPECT_EQ(reply.json().value(QStringLiteral("id")).toInt(), 7);

    ASSERT_EQ(backend.requests().size(), 1);
    // Refers into the server's log, so no further request may be sent while it is in use.
    const RecordedRequest &seen = backend.requests().front();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, QStringLiteral("/records/"));
    EXPECT_EQ(seen.rawQuery, QStringLiteral("page=2&search=a%20b%26c&all=false"));
    EXPECT_EQ(seen.queryValue(QStringLiteral("search")), QStringLiteral("a b&c"));
    EXPECT_EQ(seen.queryValue(QStringLiteral("all")), QStringLiteral("false"));
    // Both names are asked for in another letter case than they were sent in.
    EXPECT_EQ(seen.header("content-type"), "application/json");
    EXPECT_EQ(seen.header("X-CUSTOM-THING"), "yes");
    // An absent header and an empty one look the same through header(), so both calls are checked.
    EXPECT_FALSE(seen.hasHeader("Authorization"));
    EXPECT_TRUE(seen.header("Authorization").isEmpty());
    EXPECT_EQ(seen.body, body);
    ASSERT_TRUE(seen.isJson());
    EXPECT_EQ(seen.jsonObject().value(QStringLiteral("name")).toString(), QStringLiteral("Ada"));
    EXPECT_EQ(seen.jsonObject().value(QStringLiteral("tags")).toArray().size(), 2);
    EXPECT_EQ(backend.countOf("POST", QStringLiteral("/records/")), 1);
}

TEST_F(LoopbackServerTest, RecordsMultipartParts)
{
    backend.answer("POST", QStringLiteral("/upload/"), Answer::json(QJsonObject{}));

    // File data that looks like framing must come through byte for byte.
    const QByteArray fileData = QByteArray("name,email\r\n--not-a-boundary\r\n\r\n") + QByteArray(3, '\0') + "\xff";
    // On the heap because the upload reads from it after post() has returned; it needs an owner
    // that lives as long as the reply.
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart title;
    title.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"title\""));
    title.setBody("Quarterly");
    form->append(title);
    QHttpPart file;
    // The semicolon inside the quoted file name would cut the name to "report" if the header were
    // split without regard to quotes.
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"report; q1.csv\""));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/csv"));
    file.setBody(fileData);
    form->append(file);

    std::unique_ptr<QNetworkReply> reply(network.post(request(QStringLiteral("/upload/")), form));
    // Ties the form to the reply, so it stays alive during the upload and is deleted along with
    // it.
    form->setParent(reply.get());
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

    // A copy, which also owns the part that filePart points to below.
    const RecordedRequest seen = backend.lastRequest();
    EXPECT_TRUE(seen.header("Content-Type").startsWith("multipart/form-data; boundary="));
    EXPECT_FALSE(seen.isJson());
    ASSERT_EQ(seen.parts.size(), 2);
    EXPECT_EQ(seen.parts[0].name, QStringLiteral("title"));
    EXPECT_FALSE(seen.parts[0].isFile());
    EXPECT_EQ(seen.parts[0].data, "Quarterly");
    const loopback::MultipartPart *filePart = seen.part(u"file");
    ASSERT_NE(filePart, nullptr);
    EXPECT_EQ(filePart->filename, QStringLiteral("report; q1.csv"));
    EXPECT_EQ(filePart->contentType, "text/csv");
    EXPECT_EQ(filePart->data, fileData);
}

// Runs the boundary lookup and the parser in a row on literal bodies, without a server.
TEST(MultipartParserTest, HandlesFramingCases)
{
    struct Case
    {
        const char *label;
        QByteArray contentType;
        QByteArray body;
        qsizetype parts;  // -1: rejected
    };
    // The first boundary contains a blank and so comes quoted. The second body has a dropped
    // preamble, a part without headers, a part with empty data and no line break after the closing
    // delimiter. The third holds a readable part but never closes, which rejects all of it.
    const Case cases[] = {
        {"quoted boundary", R"(multipart/form-data; boundary="a b")",
         "--a b\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\n1\r\n--a b--\r\n", 1},
        {"preamble and empty part", "multipart/form-data; boundary=zz",
         "ignored\r\n--zz\r\n\r\nraw\r\n--zz\r\nContent-Disposition: form-data; name=\"y\"\r\n\r\n\r\n--zz--", 2},
        {"no closing delimiter", "multipart/form-data; boundary=zz",
         "--zz\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\n1", -1},
        {"no boundary in the body", "multipart/form-data; boundary=zz", "just text", -1},
    };
    for (const Case &c : cases) {
        // Adds the label to a failure message, since all the cases share the same checks.
        SCOPED_TRACE(c.label);
        const auto boundary = loopback::multipartBoundary(c.contentType);
        // Stops here on failure, because the boundary is dereferenced next.
        ASSERT_TRUE(boundary.has_value());
        const auto parts = loopback::parseMultipart(c.body, *boundary);
        if (c.parts < 0) {
            EXPECT_FALSE(parts.has_value());
        } else {
            ASSERT_TRUE(parts.has_value());
            EXPECT_EQ(parts->size(), c.parts);
        }
    }
    // One has the wrong type, the other the right type without a boundary; both give nothing.
    EXPECT_FALSE(loopback::multipartBoundary("application/json").has_value());
    EXPECT_FALSE(loopback::multipartBoundary("multipart/form-data").has_value());
}

TEST_F(LoopbackServerTest, SequenceAnswersInTurnAndRepeatsTheLast)
{
    // Two answers for three requests: the third finds the list used up and gets the second answer
    // again. Each fetch ends before the next begins, so the order is fixed.
    backend.answerSequence("GET", QStringLiteral("/user/self_detail/"),
                           {Answer::detail(401, QStringLiteral("expired")),
                            Answer::json(QJsonObject{{QStringLiteral("id"), 1}})});
    QList<int> statuses;
    for (int i = 0; i < 3; ++i)
        statuses.append(runTask(fetch(network, request(QStringLiteral("/user/self_detail/")))).status);
    EXPECT_EQ(statuses, (QList<int>{401, 200, 200}));
}

TEST_F(LoopbackServerTest, DelayedAnswerLetsALaterRequestFinishFirst)
{
    // Made before any request, so the 300 ms pass only when the test steps the clock and the slow
    // answer cannot finish by itself.
    TestClock clock;
    backend.answer("GET", QStringLiteral("/slow/"), Answer::json(QJsonObject{}).withDelay(300ms));
    backend.answer("GET", QStringLiteral("/fast/"), Answer::json(QJsonObject{}));

    QStringList finished;
    std::unique_ptr<QNetworkReply> slow(network.get(request(QStringLiteral("/slow/"))));
    std::unique_ptr<QNetworkReply> fast(network.get(request(QStringLiteral("/fast/"))));
    QObject::connect(slow.get(), &QNetworkReply::finished, [&] { finished.append(QStringLiteral("slow")); });
    QObject::connect(fast.get(), &QNetworkReply::finished, [&] { finished.append(QStringLiteral("fast")); });

    // Also waits until the slow request has been recorded. If the clock moved before the request
    // arrived, its delay would start after the step and not run out.
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1 && backend.countOf("GET", QStringLiteral("/slow/")) == 1; }));
    clock.step(300);
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 2; }));
    // The slow request was sent first, so this order shows that its delay did not hold up the
    // other connection.
    EXPECT_EQ(finished, (QStringList{QStringLiteral("fast"), QStringLiteral("slow")}));
    EXPECT_EQ(slow->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(fast->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
}

TEST_F(LoopbackServerTest, ConcurrentRequestsEachGetTheirOwnAnswer)
{
    // Later requests are answered sooner, so answers finish out of request order.
    constexpr int kRequests = 12;
    // Request 0 waits (12 - 0) * 15 = 180 ms and request 11 waits 15 ms. The number comes back as
    // the body, which ties each answer to its request.
    backend.handle("GET", QStringLiteral("/echo/"), [](const RecordedRequest &request) {
        const int n = request.queryValue(QStringLiteral("n")).toInt();
        return Answer::json(n).withDelay(std::chrono::milliseconds((kRequests - n) * 15));
    });

    std::vector<std::unique_ptr<QNetworkReply>> replies;
    for (int n = 0; n < kRequests; ++n)
        replies.emplace_back(network.get(request(QStringLiteral("/echo/?n=%1").arg(n))));
    // Waits for all of them together, so the test does not depend on the order in which they
    // finish.
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(replies.begin(), replies.end(), [](const auto &reply) { return reply->isFinished(); });
    }));
    // An answer delivered to the wrong request would show here as a different number.
    for (int n = 0; n < kRequests; ++n)
        EXPECT_EQ(replies[n]->readAll(), QByteArray::number(n));
    EXPECT_EQ(backend.countOf("GET", QStringLiteral("/echo/")), kRequests);
}

TEST_F(LoopbackServerTest, ClientsThatLeaveBeforeTheAnswerDoNotDisturbTheServer)
{
    // No TestClock here: the delays run in real time, and the wait further down has to cover them.
    backend.answer("GET", QStringLiteral("/slow/"), Answer::json(QJsonObject{}).withDelay(100ms));
    backend.answer("GET", QStringLiteral("/stream/"), Answer::stream({"a\n", "b\n", "c\n"}, 50ms));
    backend.answer("GET", QStringLiteral("/ok/"), Answer::json(QStringLiteral("still here")));

    for (const QString &path : {QStringLiteral("/slow/"), QStringLiteral("/stream/")}) {
        std::unique_ptr<QNetworkReply> reply(network.get(request(path)));
        // Leaving only once the request is recorded makes the abort fall after the server has
        // taken it on, with the delayed answer or the later chunks still to come.
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", path) == 1; }));
        reply->abort();
    }
    // Longer than the 100 ms delay and than the two 50 ms gaps between the three chunks, so
    // whatever was still scheduled for the departed clients has come due.
    QTest::qWait(200);
    // A normal answer now shows that the server outlived both departures.
    const Reply after = runTask(fetch(network, request(QStringLiteral("/ok/"))));
    EXPECT_EQ(after.status, 200);
    EXPECT_EQ(after.body, "\"still here\"");
}

TEST_F(LoopbackServerTest, StreamedChunksArriveInOrderAndOverTime)
{
    TestClock clock; // the chunks go out as the test moves time on
    const QList<QByteArray> chunks{"data: {\"type\":\"text_delta\",\"delta\":\"Hel\"}\n\n",
                                   "data: {\"type\":\"text_delta\",\"delta\":\"lo\"}\n\n",
                                   "data: {\"type\":\"done\"}\n\n"};
    backend.answer("POST", QStringLiteral("/onboarding/chat/"), Answer::stream(chunks, 150ms));

    QNetworkRequest post = request(QStringLiteral("/onboarding/chat/"));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(network.post(post, QByteArray("{}")));
    QList<QByteArray> reads;
    // A read may hold part of a chunk or several of them, so the checks look at the joined text,
    // not at single reads.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] { reads.append(reply->readAll()); });
    // The first chunk goes out without a clock step; only the later ones wait for the interval.
    ASSERT_TRUE(waitUntil([&] { return reads.join().contains(chunks.front()); }));
    EXPECT_FALSE(reads.join().contains(chunks.at(1))) << "the next chunk waits its interval";
    // One millisecond short of the 150 ms interval; the step after it completes the interval and
    // releases the second chunk.
    clock.step(149);
    EXPECT_FALSE(reads.join().contains(chunks.at(1)));
    clock.step(1);
    ASSERT_TRUE(waitUntil([&] { return reads.join().contains(chunks.at(1)); }));
    EXPECT_FALSE(reply->isFinished());
    // The third chunk is due 150 ms after the second, at 300 ms in all, and it ends the reply.
    clock.step(150);
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    // Collects what arrived after the last readyRead was handled.
    reads.append(reply->readAll());

    EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), "text/event-stream");
    EXPECT_EQ(reads.join(), chunks.join());
    // A stream counts as one answer, however many chunks it has.
    EXPECT_EQ(backend.answersSent(), 1);
}

TEST_F(LoopbackServerTest, ADelayedAnswerGoesOutWhenTheClockReachesIt)
{
    TestClock clock;
    backend.answer("GET", QStringLiteral("/slow/"), Answer::json(QStringLiteral("late")).withDelay(500ms));
    std::unique_ptr<QNetworkReply> reply(network.get(request(QStringLiteral("/slow/"))));
    // The delay is counted from the moment the server answers, so the request must have arrived
    // before the clock moves.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", QStringLiteral("/slow/")) == 1; }));
    clock.step(499);
    EXPECT_EQ(backend.answersSent(), 0);
    EXPECT_FALSE(reply->isFinished());
    clock.step(1);
    // Read right after the step with no wait between, so the answer has to go out within step()
    // itself.
    EXPECT_EQ(backend.answersSent(), 1);
    // The bytes still have to travel through the socket, so the client's side needs a wait even
    // though the server is done.
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->readAll(), "\"late\"");
}

TEST_F(LoopbackServerTest, RoutesByMethodAndPathWithWildcards)
{
    // "/records/stats/" fits both this pattern and the next one, and the one without a wildcard
    // must win. The DELETE route shares this pattern and has to stay separate by its method.
    backend.answer("GET", QStringLiteral("/records/*/"), Answer::json(QStringLiteral("one record")));
    backend.answer("GET", QStringLiteral("/records/stats/"), Answer::json(QStringLiteral("stats")));
    backend.answer("GET", QStringLiteral("/lists/*/records/*/"), Answer::json(QStringLiteral("nested")));
    backend.answer("DELETE", QStringLiteral("/records/*/"), Answer::noContent());

    struct Case
    {
        QByteArray method;
        QString path;
        int status;
        QByteArray body;
        QStringList captures;
    };
    // The last three miss for different reasons: no route has the method PUT, a "*" does not
    // accept the empty segment in "/records//", and "/records/42" has three segments where the
    // pattern has four.
    const Case cases[] = {
        {"GET", QStringLiteral("/records/42/"), 200, "\"one record\"", {QStringLiteral("42")}},
        {"GET", QStringLiteral("/records/stats/"), 200, "\"stats\"", {}},
        {"GET", QStringLiteral("/lists/3/records/9/"), 200, "\"nested\"", {QStringLiteral("3"), QStringLiteral("9")}},
        {"DELETE", QStringLiteral("/records/42/"), 204, "", {QStringLiteral("42")}},
        {"PUT", QStringLiteral("/records/42/"), 404, R"({"detail":"Not found."})", {}},
        {"GET", QStringLiteral("/records//"), 404, R"({"detail":"Not found."})", {}},
        {"GET", QStringLiteral("/records/42"), 404, R"({"detail":"Not found."})", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.method + ' ' + c.path.toUtf8()).constData());
        RecordedRequest incoming;
        incoming.method = c.method;
        incoming.path = c.path;
        // Calls the server directly, without a socket. The request is passed by value, so the
        // captures are read from the log below and not from this object.
        const Answer answer = backend.respond(incoming);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.body, c.body);
        EXPECT_EQ(backend.lastRequest().captures, c.captures);
    }

    // A later route with the same method and pattern replaces the earlier one.
    backend.answer("GET", QStringLiteral("/records/*/"), Answer::json(QStringLiteral("replaced")));
    RecordedRequest again;
    again.method = "GET";
    again.path = QStringLiteral("/records/1/");
    EXPECT_EQ(backend.respond(again).body, "\"replaced\"");
}

TEST_F(LoopbackServerTest, HandlersKeepStateAndAFailingHandlerGives500)
{
    int calls = 0;
    // The counter belongs to the test and is captured by reference, so it must outlive the
    // requests.
    backend.handle("POST", QStringLiteral("/counter/"), [&calls](const RecordedRequest &request) {
        ++calls;
        return Answer::json(QJsonObject{{QStringLiteral("calls"), calls},
                                        {QStringLiteral("echo"), request.jsonObject().value(QStringLiteral("v"))}});
    });
    backend.handle("GET", QStringLiteral("/broken/"), [](const RecordedRequest &) -> Answer {
        // The exception's text becomes the "detail" of the 500 answer, which lets a test see why
        // its handler failed.
        throw std::runtime_error("seed data missing");
    });

    runTask(fetch(network, request(QStringLiteral("/counter/")), "POST", R"({"v":1})"));
    // The echoed value must be this request's 2 while the count also covers the first call, so the
    // handler sees fresh data and keeps its state.
    const Reply second = runTask(fetch(network, request(QStringLiteral("/counter/")), "POST", R"({"v":2})"));
    EXPECT_EQ(second.json().value(QStringLiteral("calls")).toInt(), 2);
    EXPECT_EQ(second.json().value(QStringLiteral("echo")).toInt(), 2);

    const Reply broken = runTask(fetch(network, request(QStringLiteral("/broken/"))));
    EXPECT_EQ(broken.status, 500);
    EXPECT_EQ(broken.json().value(QStringLiteral("detail")).toString(), QStringLiteral("seed data missing"));
}

// Raw bytes: what QNetworkAccessManager never sends on its own.
class RawSocketTest : public LoopbackServerTest
{
protected:
    // Sends the bytes in one write and collects the response until the predicate accepts it. The
    // predicate gets everything received so far, not just the newest piece, so it can look for
    // text that arrives split.
    QByteArray exchange(const QByteArray &bytes, const std::function<bool(const QByteArray &)> &complete)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, backend.port());
        EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        socket.write(bytes);
        QByteArray received;
        // Reset before the signal is connected, so an earlier exchange in the same test leaves no
        // trace.
        closed = false;
        QObject::connect(&socket, &QTcpSocket::disconnected, [this] { closed = true; });
        EXPECT_TRUE(waitUntil([&] {
            // Reading comes before the check, so bytes that arrive along with the close are still
            // collected.
            received += socket.readAll();
            return complete(received);
        }));
        return received;
    }

    // A member rather than a local of exchange(), so that a test's own predicate can wait for the
    // disconnect.
    bool closed = false;
};

TEST_F(RawSocketTest, PipelinedRequestsOnOneConnectionAnswerInOrder)
{
    // The delay is on the first request, so a server that answered whichever was ready first would
    // send "second" ahead of it.
    backend.answer("POST", QStringLiteral("/echo/"), Answer::json(QStringLiteral("first")).withDelay(100ms));
    backend.answer("GET", QStringLiteral("/second/"), Answer::json(QStringLiteral("second")));

    // Both requests travel together. Chunk sizes are hexadecimal and text after a semicolon is an
    // extension to ignore: 5 bytes "hello" and 6 bytes " world" make an 11-byte body, and the
    // chunk of size 0 ends it. The GET must then be read from exactly the byte that follows.
    const QByteArray bytes = "POST /echo/ HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                             "5\r\nhello\r\n6;ext=1\r\n world\r\n0\r\n\r\n"
                             "GET /second/?q=1 HTTP/1.1\r\nHost: x\r\n\r\n";
    const QByteArray received = exchange(bytes, [](const QByteArray &data) { return data.count("HTTP/1.1 200") == 2; });

    const qsizetype first = received.indexOf("\"first\"");
    const qsizetype second = received.indexOf("\"second\"");
    // Needed besides the order check, because a missing first answer gives -1 and any found second
    // one would still be greater.
    EXPECT_GE(first, 0);
    EXPECT_GT(second, first);
    EXPECT_TRUE(received.contains("Connection: keep-alive"));
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests()[0].body, "hello world");
    EXPECT_EQ(backend.requests()[1].queryValue(QStringLiteral("q")), QStringLiteral("1"));
}

TEST_F(RawSocketTest, MalformedRequestGets400AndTheConnectionCloses)
{
    // Done only when the server hangs up, not when the status line arrives, so the test covers the
    // close as well.
    const QByteArray received = exchange("NONSENSE\r\n\r\n", [this](const QByteArray &) { return closed; });
    EXPECT_TRUE(received.startsWith("HTTP/1.1 400 Bad Request\r\n"));
    EXPECT_TRUE(received.contains("Connection: close"));
    // A request that cannot be parsed is answered without being recorded.
    EXPECT_TRUE(backend.requests().isEmpty());
}

} // namespace
