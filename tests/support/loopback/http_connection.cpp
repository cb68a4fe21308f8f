/*
 * Serves HTTP/1.x requests from one socket, one at a time. Incoming bytes gather in m_buffer;
 * serveBuffered parses the request at its front, gets an Answer from the server and sends it,
 * after its delay if it has one. m_busy stays set from taking a request until finishAnswer clears
 * it, so answers leave in the order of their requests. A partial request stays in the buffer and
 * is parsed again from its start when more bytes come. Malformed input gets an error answer, after
 * which the connection closes.
 */
#include "tests/support/loopback/http_connection.h"

#include "platform/clock/timer.h"

#include "tests/support/loopback/loopback_server.h"
#include "tests/support/loopback/multipart.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace loopback {

namespace {

constexpr qsizetype kMaxHeaderBytes = 64 * 1024;
// Bounds a Content-Length and the size of a single chunk. The cast comes before the shift because
// 1 << 32 does not fit a 32-bit int.
constexpr qlonglong kMaxBodyBytes = qlonglong(1) << 32;
// Both markers are negative so that they cannot be mistaken for a buffer offset.
constexpr qsizetype kIncomplete = -1;
constexpr qsizetype kMalformed = -2;

// Compares whole list items without regard to case: "Keep-Alive, Upgrade" contains keep-alive, but
// "closed" does not contain close.
bool containsToken(QByteArrayView headerValue, QByteArrayView token)
{
    for (const QByteArray &piece : headerValue.toByteArray().split(',')) {
        if (token.compare(piece.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Decodes a chunked body that starts at `pos`; gives the offset just after
// it, kIncomplete when more bytes are needed or kMalformed.
qsizetype readChunkedBody(const QByteArray &buffer, qsizetype pos, QByteArray *body)
{
    // For "3\r\nabc\r\n0\r\n\r\n" the first pass appends abc and moves 8 bytes on; the zero chunk
    // and the empty line then end the body 13 bytes after its start.
    while (true) {
        const qsizetype lineEnd = buffer.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return kIncomplete;
        QByteArrayView sizeText = QByteArrayView(buffer).sliced(pos, lineEnd - pos);
        // Drops a chunk extension: "1a;x=1" is read as hexadecimal 1a, 26 bytes.
        if (const qsizetype extension = sizeText.indexOf(';'); extension >= 0)
            sizeText = sizeText.first(extension);
        bool ok = false;
        const qlonglong size = sizeText.trimmed().toByteArray().toLongLong(&ok, 16);
        if (!ok || size < 0 || size > kMaxBodyBytes)
            return kMalformed;
        pos = lineEnd + 2;
        if (size == 0) {
            // Optional trailer lines, then the empty line that ends the body.
            while (true) {
                const qsizetype end = buffer.indexOf("\r\n", pos);
                if (end < 0)
                    return kIncomplete;
                const bool emptyLine = end == pos;
                pos = end + 2;
                if (emptyLine)
                    return pos;
            }
        }
        // The 2 is for the line break that follows the data, which must have arrived too before
        // the chunk is taken.
        if (buffer.size() < pos + size + 2)
            return kIncomplete;
        if (QByteArrayView(buffer).sliced(pos + size, 2) != QByteArrayView("\r\n"))
            return kMalformed;
        body->append(buffer.constData() + pos, size);
        pos += size + 2;
    }
}

// Tries JSON first, whatever the Content-Type says, and multipart only when that fails. A body
// that is neither stays available as raw bytes in request.body.
void decodeBody(RecordedRequest &request)
{
    if (request.body.isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    if (error.error == QJsonParseError::NoError) {
        if (document.isObject())
            request.json = document.object();
        else if (document.isArray())
            request.json = document.array();
        return;
    }
    if (const auto boundary = multipartBoundary(request.header("Content-Type"))) {
        if (auto parts = parseMultipart(request.body, *boundary))
            request.parts = std::move(*parts);
    }
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, LoopbackServer *server)
    : QObject(server)
    , m_socket(socket)
    , m_server(server)
{
    // The socket becomes a child, so it is destroyed together with the connection.
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readIncoming);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        // Timers and queued calls can still run before the deferred deletion, and this flag makes
        // them return without writing. Deletion is deferred because the signal comes from the
        // connection's own child.
        m_closed = true;
        deleteLater();
    });
    // Bytes that arrived before the connect above raise no new readyRead by themselves, so a read
    // is queued for them.
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &HttpConnection::readIncoming, Qt::QueuedConnection);
}

void HttpConnection::readIncoming()
{
    m_buffer.append(m_socket->readAll());
    if (!m_busy)
        serveBuffered();
}

void HttpConnection::serveBuffered()
{
    // A queued call from finishAnswer can find that readIncoming has already started the next
    // request, hence the check.
    if (m_busy || m_closed)
        return;
    Parsed parsed;
    switch (parseNext(&parsed)) {
    case ParseState::Incomplete:
        return;
    case ParseState::Malformed:
        fail(400, QStringLiteral("Malformed request."));
        return;
    case ParseState::HeadersTooLarge:
        fail(431, QStringLiteral("Request headers too large."));
        return;
    case ParseState::Complete:
        break;
    }
    m_busy = true;
    m_keepAlive = parsed.keepAlive;
    const Answer answer = m_server->respond(std::move(parsed.request));
    // The lambda holds its own copy of the answer, since the local one is gone when the timer
    // fires.
    if (answer.delay.count() > 0)
        platform::Timer::singleShot(int(answer.delay.count()), this, [this, answer] { send(answer); });
    else
        send(answer);
}

HttpConnection::ParseState HttpConnection::parseNext(Parsed *parsed)
{
    // Stray line breaks between requests are allowed and skipped.
    while (m_buffer.startsWith("\r\n"))
        m_buffer.remove(0, 2);

    const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n");
    // Without the empty line the headers are still arriving, and the size check stops an endless
    // header block from being buffered. The second check covers a block that arrived complete but
    // too long.
    if (headerEnd < 0)
        return m_buffer.size() > kMaxHeaderBytes ? ParseState::HeadersTooLarge : ParseState::Incomplete;
    if (headerEnd > kMaxHeaderBytes)
        return ParseState::HeadersTooLarge;

    // For "GET /a HTTP/1.1\r\nHost: x\r\n\r\n" headerEnd is 24 and the body starts at 28.
    // Splitting at '\n' leaves a '\r' on every line but the last, which is removed below.
    const QList<QByteArray> lines = m_buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.front().trimmed().split(' ');
    if (requestLine.size() != 3 || requestLine[0].isEmpty() || !requestLine[2].startsWith("HTTP/1."))
        return ParseState::Malformed;

    RecordedRequest &request = parsed->request;
    request.method = requestLine[0];
    QByteArray target = requestLine[1];
    if (target.startsWith("http://") || target.startsWith("https://")) {
        const QUrl absolute(QString::fromLatin1(target));
        target = absolute.path(QUrl::FullyEncoded).toLatin1();
        if (absolute.hasQuery())
            target += '?' + absolute.query(QUrl::FullyEncoded).toLatin1();
    }
    if (!target.startsWith('/') && target != "*")
        return ParseState::Malformed;
    const qsizetype questionMark = target.indexOf('?');
    const QByteArray rawPath = questionMark < 0 ? target : target.left(questionMark);
    request.path = QUrl::fromPercentEncoding(rawPath);
    if (questionMark >= 0) {
        request.rawQuery = QString::fromUtf8(target.mid(questionMark + 1));
        request.query = QUrlQuery(request.rawQuery);
    }

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype colon = line.indexOf(':');
        // Refuses a line without a colon, one with an empty name, and a folded line that continues
        // the header before it.
        if (colon <= 0 || line.startsWith(' ') || line.startsWith('\t'))
            return ParseState::Malformed;
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }

    const bool http10 = requestLine[2] == "HTTP/1.0";
    const QByteArray connection = request.header("Connection");
    // HTTP/1.0 closes unless keep-alive is asked for; later versions stay open unless close is.
    parsed->keepAlive = http10 ? containsToken(connection, "keep-alive") : !containsToken(connection, "close");

    const qsizetype bodyStart = headerEnd + 4;
    qsizetype requestEnd = bodyStart;
    // Chunked wins over Content-Length when both are present. With neither, the request ends right
    // after its headers.
    if (containsToken(request.header("Transfer-Encoding"), "chunked")) {
        requestEnd = readChunkedBody(m_buffer, bodyStart, &request.body);
        if (requestEnd == kMalformed)
            return ParseState::Malformed;
    } else if (request.hasHeader("Content-Length")) {
        bool ok = false;
        const qlonglong length = request.header("Content-Length").toLongLong(&ok);
        if (!ok || length < 0 || length > kMaxBodyBytes)
            return ParseState::Malformed;
        requestEnd = m_buffer.size() >= bodyStart + length ? bodyStart + length : kIncomplete;
        if (requestEnd != kIncomplete)
            request.body = m_buffer.mid(bodyStart, length);
    }

    if (requestEnd == kIncomplete) {
        // Each new batch of bytes repeats the parse, so the flag keeps the interim reply to one
        // per request. The client may be holding its body back until it sees this reply.
        if (!m_continueSent && containsToken(request.header("Expect"), "100-continue")) {
            m_continueSent = true;
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        return ParseState::Incomplete;
    }

    // Removes just this request; pipelined bytes behind it stay for the next parse.
    m_buffer.remove(0, requestEnd);
    m_continueSent = false;
    decodeBody(request);
    return ParseState::Complete;
}

void HttpConnection::send(const Answer &answer)
{
    if (m_closed)
        return;
    const int status = answer.status;
    // Statuses below 200, 204 and 304 carry no body, so they get no Content-Length either.
    const bool mayHaveBody = status >= 200 && status != 204 && status != 304;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    if (!answer.contentType.isEmpty())
        head += "Content-Type: " + answer.contentType + "\r\n";
    if (answer.streamed)
        head += "Transfer-Encoding: chunked\r\n";
    else if (mayHaveBody)
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    for (const auto &[name, value] : answer.headers)
        head += name + ": " + value + "\r\n";
    head += m_keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    m_socket->write(head);

    if (answer.streamed) {
        writeChunk(answer, 0);
        return;
    }
    if (mayHaveBody)
        m_socket->write(answer.body);
    finishAnswer();
}

// Writes one chunk and schedules the next. Three chunks 100 ms apart go out at 0, 100 and 200 ms,
// and the end marker follows the last at once. A skipped empty entry still takes up its interval.
void HttpConnection::writeChunk(const Answer &answer, qsizetype index)
{
    if (m_closed)
        return;
    if (index >= answer.chunks.size()) {
        m_socket->write("0\r\n\r\n");
        finishAnswer();
        return;
    }
    // An empty chunk would end the body early, so empty entries are skipped.
    const QByteArray &chunk = answer.chunks[index];
    if (!chunk.isEmpty())
        m_socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
    m_socket->flush();
    if (index + 1 < answer.chunks.size())
        platform::Timer::singleShot(int(answer.chunkInterval.count()), this,
                                    [this, answer, index] { writeChunk(answer, index + 1); });
    else
        writeChunk(answer, index + 1);
}

void HttpConnection::finishAnswer()
{
    m_socket->flush();
    if (m_server)
        ++m_server->m_answersSent;
    // m_busy stays set here, so requests left in the buffer are not served while the socket
    // closes.
    if (!m_keepAlive) {
        m_socket->disconnectFromHost();
        return;
    }
    m_busy = false;
    // Pipelined requests wait in the buffer; serve them from the event loop
    // so that a long pipeline does not recurse.
    QMetaObject::invokeMethod(this, &HttpConnection::serveBuffered, Qt::QueuedConnection);
}

// Closes after the answer, because once parsing has failed there is no telling where the next
// request would start. The server's respond is not called, but the answer still counts in
// m_answersSent.
void HttpConnection::fail(int status, const QString &text)
{
    m_busy = true;
    m_keepAlive = false;
    send(Answer::detail(status, text));
}

} // namespace loopback
