#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>

#include <chrono>

namespace loopback {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// What the server sends back for one request. Plain answers carry a body;
// streamed answers carry chunks that are written one after another with
// `chunkInterval` between them (chunked transfer encoding), as a server that
// pushes lines would. Delays and intervals run on platform::Clock: under a
// test's ManualClock an answer goes out when the test moves time past it.
struct Answer
{
    int status = 200;
    QByteArray body;
    QByteArray contentType;
    HeaderList headers;
    std::chrono::milliseconds delay{0};
    QList<QByteArray> chunks;
    std::chrono::milliseconds chunkInterval{0};
    bool streamed = false;

    static Answer json(const QJsonValue &value, int status = 200);
    static Answer raw(QByteArray body, QByteArray contentType, int status = 200);
    static Answer noContent(int status = 204);
    static Answer stream(QList<QByteArray> chunks, std::chrono::milliseconds interval,
                         QByteArray contentType = QByteArrayLiteral("text/event-stream"));
    // {"detail": text} with the status: the failure shape the client reads.
    static Answer detail(int status, const QString &text);
    static Answer notFound();

    [[nodiscard]] Answer withHeader(QByteArray name, QByteArray value) const;
    [[nodiscard]] Answer withDelay(std::chrono::milliseconds wait) const;
};

// Compact JSON text of any JSON value, scalars included.
QByteArray jsonText(const QJsonValue &value);

// The reason phrase of a status line ("OK", "Not Found" …).
QByteArray reasonPhrase(int status);

} // namespace loopback
