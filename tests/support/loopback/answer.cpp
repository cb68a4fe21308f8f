/*
 * Builds the answers that a connection later writes out. The factories start from a default Answer
 * and set only what differs, so whatever they leave alone, such as delay or headers, keeps its
 * default. The with functions then work on a copy, so calls can be chained and one base answer
 * reused with different headers or delays.
 */
#include "tests/support/loopback/answer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace loopback {

// An undefined value gives empty text, while null takes the scalar path and gives the four letters
// null. Undefined has to be caught before the wrapping, because a QJsonArray would store it as
// null.
QByteArray jsonText(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    if (value.isUndefined())
        return {};
    // QJsonDocument holds only objects and arrays: wrap the scalar and unwrap its text.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Cuts off the two brackets: 42 is written as [42], four characters, and mid(1, 2) leaves 42.
    return wrapped.mid(1, wrapped.size() - 2);
}

Answer Answer::json(const QJsonValue &value, int status)
{
    Answer answer;
    answer.status = status;
    answer.body = jsonText(value);
    answer.contentType = QByteArrayLiteral("application/json");
    return answer;
}

Answer Answer::raw(QByteArray body, QByteArray contentType, int status)
{
    Answer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.contentType = std::move(contentType);
    return answer;
}

// With no content type set, the connection writes no Content-Type line.
Answer Answer::noContent(int status)
{
    Answer answer;
    answer.status = status;
    return answer;
}

Answer Answer::stream(QList<QByteArray> chunks, std::chrono::milliseconds interval,
                      QByteArray contentType)
{
    Answer answer;
    answer.chunks = std::move(chunks);
    answer.chunkInterval = interval;
    answer.contentType = std::move(contentType);
    // This flag, not the chunk list, selects chunked sending, so an empty list still gives a
    // streamed answer that ends at once.
    answer.streamed = true;
    return answer;
}

Answer Answer::detail(int status, const QString &text)
{
    return json(QJsonObject{{QStringLiteral("detail"), text}}, status);
}

Answer Answer::notFound()
{
    return detail(404, QStringLiteral("Not found."));
}

// Appends without looking for an earlier header of the same name, so adding a name twice sends two
// lines, in the order added.
Answer Answer::withHeader(QByteArray name, QByteArray value) const
{
    Answer copy = *this;
    copy.headers.append({std::move(name), std::move(value)});
    return copy;
}

Answer Answer::withDelay(std::chrono::milliseconds wait) const
{
    Answer copy = *this;
    copy.delay = wait;
    return copy;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100: return QByteArrayLiteral("Continue");
    case 200: return QByteArrayLiteral("OK");
    case 201: return QByteArrayLiteral("Created");
    case 202: return QByteArrayLiteral("Accepted");
    case 204: return QByteArrayLiteral("No Content");
    case 301: return QByteArrayLiteral("Moved Permanently");
    case 302: return QByteArrayLiteral("Found");
    case 304: return QByteArrayLiteral("Not Modified");
    case 400: return QByteArrayLiteral("Bad Request");
    case 401: return QByteArrayLiteral("Unauthorized");
    case 403: return QByteArrayLiteral("Forbidden");
    case 404: return QByteArrayLiteral("Not Found");
    case 405: return QByteArrayLiteral("Method Not Allowed");
    case 409: return QByteArrayLiteral("Conflict");
    case 413: return QByteArrayLiteral("Payload Too Large");
    case 415: return QByteArrayLiteral("Unsupported Media Type");
    case 422: return QByteArrayLiteral("Unprocessable Entity");
    case 429: return QByteArrayLiteral("Too Many Requests");
    case 431: return QByteArrayLiteral("Request Header Fields Too Large");
    case 500: return QByteArrayLiteral("Internal Server Error");
    case 502: return QByteArrayLiteral("Bad Gateway");
    case 503: return QByteArrayLiteral("Service Unavailable");
    case 504: return QByteArrayLiteral("Gateway Timeout");
    // An unlisted status still gets a phrase, so 418 goes out as "HTTP/1.1 418 Status".
    default: return QByteArrayLiteral("Status");
    }
}

} // namespace loopback
