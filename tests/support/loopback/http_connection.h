#pragma once

#include "tests/support/loopback/answer.h"
#include "tests/support/loopback/recorded_request.h"

#include <QObject>
#include <QTcpSocket>

#include <optional>

namespace loopback {

class LoopbackServer;

// One client connection: reads requests one at a time, asks the server for
// the answer and writes it (after its delay, chunk by chunk for a stream).
// The next request on the same connection is read only when the previous
// answer is complete, which keeps HTTP/1.1 answers in request order.
class HttpConnection : public QObject
{
    Q_OBJECT

public:
    // Takes the socket over as a child; the connection is a child of the
    // server and deletes itself when the client goes away.
    HttpConnection(QTcpSocket *socket, LoopbackServer *server);

private:
    struct Parsed
    {
        RecordedRequest request;
        bool keepAlive = true;
    };
    enum class ParseState { Incomplete, Complete, Malformed, HeadersTooLarge };

    void readIncoming();
    void serveBuffered();
    ParseState parseNext(Parsed *parsed);
    void send(const Answer &answer);
    void writeChunk(const Answer &answer, qsizetype index);
    void finishAnswer();
    void fail(int status, const QString &text);

    QTcpSocket *m_socket;
    LoopbackServer *m_server;
    QByteArray m_buffer;
    bool m_busy = false;
    bool m_keepAlive = true;
    bool m_continueSent = false;
    bool m_closed = false;
};

} // namespace loopback
