/*
 * Cuts a network answer into text lines and passes them to a callback while it arrives. SseStream
 * gives each chunk to SseLineReader::feed, which decodes the complete lines together when all are
 * short and otherwise goes through feedLineByLine. Both paths share m_buffer, the bytes of the
 * unfinished line, and m_skipping. However a stream ends, m_done is set before ended() is emitted,
 * so finished() either returns at once or waits for that signal. postPlainJson is the unstreamed
 * counterpart with the same request headers and address check.
 */
#include "app/brain/sse_line_reader.h"

#include "app/net/app_network.h"
#include "platform/log/logger.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

using namespace Qt::StringLiterals;

QStringList SseLineReader::feed(QByteArrayView chunk)
{
    QStringList out;
    // An error is final until reset(): later chunks give no lines.
    if (m_error)
        return out;
    const qsizetype lastLf = chunk.lastIndexOf('\n');
    // The usual case, every line of the chunk short: the complete part is
    // decoded in one go and cut into lines.
    bool shortLines = lastLf >= 0 && !m_skipping && chunk.size() - lastLf - 1 <= kMaxLineBytes;
    qsizetype lineCount = 0;
    for (qsizetype start = 0, lf = 0; shortLines && start <= lastLf; start = lf + 1, ++lineCount) {
        lf = chunk.indexOf('\n', start);
        // The first line also counts the carried-over bytes. With "ab" in the buffer, the chunk
        // "cd\nef\n" gives lengths 4 and 2.
        const qsizetype length = lf - start + (start == 0 ? m_buffer.size() : 0);
        shortLines = length <= kMaxLineBytes;
    }
    // Nothing has been changed yet, so the other path starts from the same buffer and flags.
    if (!shortLines)
        return feedLineByLine(chunk);
    QString text;
    if (m_buffer.isEmpty()) {
        // The last line feed is left out, else the split below would add an empty line: "a\nb\n"
        // is decoded as "a\nb" and gives two lines.
        text = m_decoder.decode(chunk.first(lastLf));
    } else {
        m_buffer.append(chunk.first(lastLf));
        text = m_decoder.decode(m_buffer);
    }
    m_buffer = chunk.sliced(lastLf + 1).toByteArray();
    if (m_decoder.hasError()) {
        m_error = true;
        return out;
    }
    out.reserve(lineCount);
    for (QStringView line : qTokenize(text, u'\n'))
        out.append(line.trimmed().toString());
    return out;
}

QStringList SseLineReader::feedLineByLine(QByteArrayView chunk)
{
    QStringList out;
    qsizetype start = 0;
    while (start < chunk.size()) {
        const qsizetype lf = chunk.indexOf('\n', start);
        if (lf < 0) {
            if (m_skipping)
                return out;
            // No line feed yet and already too long: the bytes held so far are let go, and the
            // rest is ignored until a line feed comes.
            if (m_buffer.size() + (chunk.size() - start) > kMaxLineBytes) {
                m_buffer.clear();
                m_skipping = true;
                return out;
            }
            m_buffer.append(chunk.sliced(start));
            return out;
        }
        const QByteArrayView piece = chunk.sliced(start, lf - start);
        if (m_skipping) {
            // This line feed ends the overlong line. Its tail is dropped and the next line is read
            // normally.
            m_skipping = false;
        } else if (m_buffer.isEmpty()) {
            if (piece.size() <= kMaxLineBytes)
                takeLine(piece, out);
        } else {
            // The limit holds for the joined line: 600 KiB held plus a piece of 500 KiB exceeds
            // 1024 KiB and is dropped.
            if (m_buffer.size() + piece.size() <= kMaxLineBytes) {
                m_buffer.append(piece);
                takeLine(m_buffer, out);
            }
            m_buffer.clear();
        }
        if (m_error)
            return out;
        start = lf + 1;
    }
    return out;
}

void SseLineReader::takeLine(QByteArrayView bytes, QStringList &out)
{
    QString line = m_decoder.decode(bytes);
    if (m_decoder.hasError()) {
        m_error = true;
        return;
    }
    out.append(line.trimmed());
}

// Serves an answer that ends without a line feed. A remainder of blanks alone gives no line, and
// one cut inside a character sets the error. m_error survives the call so that SseStream::end can
// still ask for it.
QStringList SseLineReader::finish()
{
    QStringList out;
    if (!m_error && !m_skipping && !m_buffer.isEmpty()) {
        takeLine(m_buffer, out);
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
    }
    m_buffer.clear();
    m_skipping = false;
    return m_error ? QStringList() : out;
}

void SseLineReader::reset()
{
    m_buffer.clear();
    m_decoder.resetState();
    m_skipping = false;
    m_error = false;
}

std::optional<QString> SseLineReader::dataPayload(const QString &line)
{
    // The space is required: "data:{}" gives none. The 6 below is the length of this prefix.
    if (!line.startsWith(u"data: "))
        return std::nullopt;
    QString rest = line.mid(6).trimmed();
    if (rest.isEmpty())
        return std::nullopt;
    return rest;
}

namespace {

QNetworkRequest plainJsonRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setRawHeader("Content-Type", "application/json");
    // Manual cookie handling keeps the shared manager's cookies off the request and does not store
    // those of the answer.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    return request;
}

bool sseAddressUsable(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

} // namespace

SseStream::SseStream(QString url, QByteArray body, LineHandler onLine, QObject *parent)
    : QObject(parent), m_onLine(std::move(onLine))
{
    const QUrl address(url);
    platform::log::debugUrl(u"API => "_s, url);
    platform::log::debugBody(u"REQUEST BODY => "_s, body);
    if (!sseAddressUsable(address)) {
        // No signal is emitted, as nobody can be connected during construction; finished() sees
        // m_done and returns this error at once.
        m_outcome.error = u"Not an http(s) address"_s;
        m_done = true;
        return;
    }
    m_reply = appNetwork().post(plainJsonRequest(address), body);
    connect(m_reply, &QNetworkReply::readyRead, this, &SseStream::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &SseStream::end);
}

SseStream::~SseStream()
{
    if (m_reply) {
        // Disconnected first, because QNetworkReply::abort() emits finished() and would call end()
        // on an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void SseStream::readAvailable()
{
    if (m_done || !m_reply)
        return;
    const QStringList lines = m_reader.feed(m_reply->readAll());
    for (const QString &line : lines) {
        // Checked for every line, since the handler itself may abort the stream.
        if (m_done)
            return;
        m_onLine(line);
    }
    if (m_reader.hasError() && !m_done) {
        // Set before abort(), which writes "aborted" only into an empty error.
        m_outcome.error = u"invalid UTF-8 in the stream"_s;
        abort();
    }
}

void SseStream::end()
{
    if (m_done)
        return;
    if (m_reply) {
        // Bytes still unread are handed over before the outcome is filled in.
        readAvailable();
        if (m_done)
            return; // aborted while reading: abort() has told the waiter
        m_outcome.statusCode = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError error = m_reply->error();
        // Errors from ContentAccessDenied upward describe an HTTP answer and are left to
        // statusCode: a 404 has an empty error and status 404, a refused connection has an error
        // text.
        if (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
            m_outcome.error = m_reply->errorString();
        for (const QString &line : m_reader.finish())
            m_onLine(line);
        if (m_reader.hasError() && m_outcome.error.isEmpty())
            m_outcome.error = u"invalid UTF-8 in the stream"_s;
    }
    m_done = true;
    Q_EMIT ended();
}

void SseStream::abort()
{
    if (m_done)
        return;
    // Set first, so that whatever runs during the abort already sees the stream as ended.
    m_done = true;
    m_aborted = true;
    if (m_outcome.error.isEmpty())
        m_outcome.error = u"aborted"_s;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    Q_EMIT ended();
}

QCoro::Task<SseStream::Outcome> SseStream::finished()
{
    // Waiting after the end would never finish, since ended() is not emitted again.
    if (!m_done)
        co_await qCoro(this, &SseStream::ended);
    co_return m_outcome;
}

QCoro::Task<ApiResponse> postPlainJson(QString url, QByteArray body)
{
    const QUrl address(url);
    ApiResponse response;
    if (!sseAddressUsable(address)) {
        response.transportError = u"Not an http(s) address"_s;
        co_return response;
    }
    platform::log::debugUrl(u"API => "_s, url);
    platform::log::debugBody(u"REQUEST BODY => "_s, body);
    QNetworkReply *started = appNetwork().post(plainJsonRequest(address), body);
    // Deleted later rather than directly, because the coroutine resumes from the reply's own
    // finished() signal.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(started,
                                                                          [](QNetworkReply *r) { r->deleteLater(); });
    co_await reply.get();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means no HTTP answer came. A 404 or 500 does have one and is returned with its
    // body, not as a transport error.
    if (!status.isValid() || status.toInt() <= 0) {
        response.transportError = reply->errorString();
        co_return response;
    }
    response.statusCode = status.toInt();
    response.body = reply->readAll();
    platform::log::debugBody(u"RESPONSE BODY => "_s, response.body);
    co_return response;
}
