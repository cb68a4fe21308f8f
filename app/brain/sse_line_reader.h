#pragma once

// Reading a server-sent line stream as it arrives: the bytes of each chunk
// join a carry-over buffer, the buffer is cut at each line feed, and every
// complete line is decoded as UTF-8 and trimmed. A line feed never falls
// inside a multi-byte character, so a chunk that ends mid-character or
// mid-line is simply kept for the next one.
//
// A line longer than kMaxLineBytes is dropped whole (up to its line feed)
// instead of being held. Invalid UTF-8 sets hasError(); the caller ends the
// stream then.
//
// SseStream sends the POST whose answer is such a stream through the app's
// one network manager and hands over each line while the answer arrives.

#include "app/core/api_service.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <functional>
#include <optional>

#include <QNetworkReply>

class SseLineReader
{
public:
    static constexpr qsizetype kMaxLineBytes = 1024 * 1024;

    // The complete lines the chunk ends, trimmed, in order.
    QStringList feed(QByteArrayView chunk);
    // The rest of the buffer as a last line (trimmed), when not empty.
    QStringList finish();
    void reset();
    bool hasError() const { return m_error; }

    // The text after "data: " of a trimmed line, trimmed; none for any other
    // line or an empty payload.
    static std::optional<QString> dataPayload(const QString &line);

private:
    QStringList feedLineByLine(QByteArrayView chunk);
    void takeLine(QByteArrayView bytes, QStringList &out);

    QByteArray m_buffer;
    // Each line ends at a line feed, so it holds whole characters: a
    // character cut at its end is invalid.
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    bool m_skipping = false; // inside a line that was too long
    bool m_error = false;
};

// One streamed POST of a JSON body, sent with the header Content-Type
// "application/json" alone (no credential, no retry).
class SseStream : public QObject
{
    Q_OBJECT
public:
    using LineHandler = std::function<void(const QString &line)>;

    struct Outcome
    {
        int statusCode = 0;
        QString error; // empty when the stream ended normally
    };

    SseStream(QString url, QByteArray body, LineHandler onLine, QObject *parent = nullptr);
    ~SseStream() override;

    // Completes when the answer has ended, failed or was aborted; the last
    // line has been handed over by then.
    QCoro::Task<Outcome> finished();
    // Stops reading: no line is handed over after this. The waiter of
    // finished() resumes inside this call, so a caller that may drop its
    // last reference there keeps one for the call's length.
    void abort();
    bool isRunning() const { return m_reply && !m_done; }

Q_SIGNALS:
    void ended();

private:
    void readAvailable();
    void end();

    QPointer<QNetworkReply> m_reply;
    LineHandler m_onLine;
    SseLineReader m_reader;
    Outcome m_outcome;
    bool m_done = false;
    bool m_aborted = false;
};

// A plain POST of a JSON body with only the Content-Type header, through
// the app's one network manager; the answer whatever its status.
QCoro::Task<ApiResponse> postPlainJson(QString url, QByteArray body);
