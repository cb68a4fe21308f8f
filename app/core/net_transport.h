#pragma once
// How the application's requests reach the network. The application library
// holds no networking code of its own: the transport lives in the library
// data/network.so (with Qt Network), which is loaded on the first request, so
// the first frame never waits for it. A program that links the transport
// library (app_net: tests, benches) has it installed from its start.
//
//   NetTransport *transport = NetTransports::current(&failure);
//   if (!transport) ...the request fails with `failure`

#include "app/core/api_service.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

// The answer to a plain GET: no status when none came (then `error` says why).
struct NetFetch
{
    int statusCode = 0;
    QByteArray body;
    QString error;
    bool timedOut = false;
};

class NetTransport
{
public:
    virtual ~NetTransport() = default;

    // One request; only http(s) addresses with a host go out.
    virtual QCoro::Task<ApiResponse> send(QByteArray method, QString address, HeaderList headers,
                                          std::optional<QByteArray> body) = 0;
    // A multipart form of `fields` then `files` (a file part with a path is
    // read now).
    virtual QCoro::Task<ApiResponse> sendMultipart(QString address, HeaderList headers, FormFields fields,
                                                   QList<MultipartFile> files) = 0;
    // A GET that follows only redirects that keep the scheme as safe, given up
    // after `timeout`.
    virtual QCoro::Task<NetFetch> fetch(QUrl url, std::chrono::milliseconds timeout) = 0;
    // A GET through the pictures' disk cache (kept across runs, preferred over
    // the network), given up after `timeoutMs`; `done` gets the bytes, or
    // none on failure, on `context`'s thread, unless `context` is gone.
    virtual void fetchCached(QUrl url, int timeoutMs, QObject *context,
                             std::function<void(std::optional<QByteArray>)> done) = 0;
};

namespace NetTransports {

// Sets the transport (not owned; it lives for the run).
void install(NetTransport *transport);
// The installed transport, else the one of data/network.so, loaded now;
// nullptr with the reason when that library cannot be loaded.
NetTransport *current(QString *failure = nullptr);

} // namespace NetTransports
