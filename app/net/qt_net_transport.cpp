// The transport of the application's requests over Qt Network. Linked into
// data/network.so, whose loading installs it, and into the programs that
// link app_net (tests, benches).
#include "app/net/qt_net_transport.h"

#include "platform/url/query.h"

#include "app/net/app_network.h"
#include "platform/log/logger.h"
#include "platform/url/query.h"

#include <QCoro/QCoroNetworkReply>
#include <QDir>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>

#include <memory>

// GCC 12 destroys some temporaries of a co_await expression twice, so every
// coroutine here is called in a statement of its own and its task awaited by
// name.

namespace {

constexpr qint64 kPictureDiskBudgetBytes = 64LL * 1024 * 1024;

ApiResponse qtNetFailure(QString reason)
{
    ApiResponse response;
    response.transportError = std::move(reason);
    return response;
}

// Only http(s) addresses with a host go out: an address built from an absent
// setting, or a file: or data: address handed over by a server, is refused
// here instead of being read from the local disk.
std::optional<QUrl> qtNetParseAddress(const QString &address)
{
    const QUrl url(address);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}

ApiResponse qtNetRefusedAddress(const QString &address)
{
    platform::log::warning(u"REQUEST FAILED => ", QStringLiteral("not an http(s) address: ") + platform::log::urlShape(address));
    return qtNetFailure(QStringLiteral("Not an http(s) address: ") + address);
}

// A "." or ".." step (an outside value placed as a path step, encoded or not)
// would send the request to another resource than the one named: refused.
ApiResponse qtNetClimbingAddress(const QString &address)
{
    platform::log::warning(u"REQUEST FAILED => ", QStringLiteral("a dot step in the address: ") + platform::log::urlShape(address));
    return qtNetFailure(QStringLiteral("The address holds a \".\" or \"..\" step: ") + address);
}

QNetworkRequest qtNetRequest(const QUrl &url, const HeaderList &headers)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    // No cookies are kept or sent: every request stands on its headers alone.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    return request;
}

bool qtNetIsNetworkFailure(QNetworkReply::NetworkError error)
{
    // Below 200: the connection or proxy failed, possibly mid-answer;
    // ProtocolFailure: the answer broke off or could not be read. Qt's other
    // codes name HTTP error statuses, which are answers like any other.
    return (error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied)
        || error == QNetworkReply::ProtocolFailure;
}

struct QtNetDeleteLater
{
    void operator()(QNetworkReply *reply) const { reply->deleteLater(); }
};

QCoro::Task<ApiResponse> qtNetAwait(QNetworkReply *started, QString address)
{
    const std::unique_ptr<QNetworkReply, QtNetDeleteLater> reply(started);
    co_await reply.get();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || status.toInt() <= 0 || qtNetIsNetworkFailure(reply->error())) {
        const ApiResponse failure = qtNetFailure(reply->errorString());
        platform::log::warning(u"REQUEST FAILED => ", platform::log::urlShape(address) + QStringLiteral(": ") + failure.transportError);
        co_return failure;
    }
    ApiResponse response;
    response.statusCode = status.toInt();
    response.body = reply->readAll();
    response.headers = reply->rawHeaderPairs();
    co_return response;
}

// A name or file name inside a quoted Content-Disposition parameter: a quote
// or line break in it must not end the parameter or the part's headers.
QByteArray qtNetQuotedParameter(const QString &text)
{
    QByteArray out = text.toUtf8();
    out.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + out + '"';
}

// The pictures' manager, with a disk cache no other request shares.
QNetworkAccessManager &qtNetPictureNetwork()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = newAppOwnedNetwork();
        const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (!base.isEmpty()) {
            auto *disk = new QNetworkDiskCache(manager);
            disk->setCacheDirectory(QDir(base).filePath(QStringLiteral("images")));
            disk->setMaximumCacheSize(kPictureDiskBudgetBytes);
            manager->setCache(disk);
        }
    }
    return *manager;
}

class QtNetTransport final : public NetTransport
{
public:
    QCoro::Task<ApiResponse> send(QByteArray method, QString address, HeaderList headers,
                                  std::optional<QByteArray> body) override
    {
        const std::optional<QUrl> url = qtNetParseAddress(address);
        if (!url)
            co_return qtNetRefusedAddress(address);
        if (platform::url::holdsDotSegment(address))
            co_return qtNetClimbingAddress(address);
        const QNetworkRequest request = qtNetRequest(*url, headers);
        QNetworkAccessManager &manager = appNetwork();
        QNetworkReply *reply = nullptr;
        if (method == "GET")
            reply = manager.get(request);
        else if (method == "POST")
            reply = manager.post(request, body.value_or(QByteArray()));
        else if (method == "PUT")
            reply = manager.put(request, body.value_or(QByteArray()));
        else if (method == "DELETE" && !body)
            reply = manager.deleteResource(request);
        else
            reply = body ? manager.sendCustomRequest(request, method, *body) : manager.sendCustomRequest(request, method);
        auto answer = qtNetAwait(reply, address);
        co_return co_await answer;
    }

    QCoro::Task<ApiResponse> sendMultipart(QString address, HeaderList headers, FormFields fields,
                                           QList<MultipartFile> files) override
    {
        const std::optional<QUrl> url = qtNetParseAddress(address);
        if (!url)
            co_return qtNetRefusedAddress(address);
        if (platform::url::holdsDotSegment(address))
            co_return qtNetClimbingAddress(address);

        auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        for (const auto &[name, value] : fields) {
            QHttpPart part;
            part.setRawHeader("Content-Disposition", "form-data; name=" + qtNetQuotedParameter(name));
            part.setBody(value.toUtf8());
            form->append(part);
        }
        for (const MultipartFile &file : files) {
            QHttpPart part;
            part.setRawHeader("Content-Disposition", "form-data; name=" + qtNetQuotedParameter(file.field)
                                                         + "; filename=" + qtNetQuotedParameter(file.fileName));
            part.setRawHeader("Content-Type", file.contentType.isEmpty() ? QByteArray("application/octet-stream")
                                                                         : file.contentType.toUtf8());
            if (file.filePath.isEmpty()) {
                part.setBody(file.bytes);
            } else {
                auto *device = new QFile(file.filePath, form.get());
                if (!device->open(QIODevice::ReadOnly)) {
                    const QString reason = QStringLiteral("Could not read the file ") + file.filePath
                        + QStringLiteral(": ") + device->errorString();
                    platform::log::warning(u"REQUEST FAILED => ", reason);
                    co_return qtNetFailure(reason);
                }
                part.setBodyDevice(device);
            }
            form->append(part);
        }

        QNetworkReply *reply = appNetwork().post(qtNetRequest(*url, headers), form.get());
        form.release()->setParent(reply); // the form lives as long as its reply
        auto answer = qtNetAwait(reply, address);
        co_return co_await answer;
    }

    QCoro::Task<NetFetch> fetch(QUrl url, std::chrono::milliseconds timeout) override
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        const std::unique_ptr<QNetworkReply, QtNetDeleteLater> reply(appNetwork().get(request));
        const bool finished = co_await qCoro(reply.get()).waitForFinished(timeout);
        NetFetch result;
        if (!finished) {
            reply->abort();
            result.timedOut = true;
            co_return result;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            result.error = reply->errorString();
            co_return result;
        }
        result.statusCode = status.toInt();
        result.body = reply->readAll();
        co_return result;
    }

    void fetchCached(QUrl url, int timeoutMs, QObject *context,
                     std::function<void(std::optional<QByteArray>)> done) override
    {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(timeoutMs);
        QNetworkReply *reply = qtNetPictureNetwork().get(request);
        QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError) {
                done(std::nullopt);
                return;
            }
            done(reply->readAll());
        });
        // A context gone first: the reply goes too.
        QObject::connect(context, &QObject::destroyed, reply, [reply] {
            reply->abort();
            reply->deleteLater();
        });
    }
};

// Installed as this library is loaded or this program starts.
const bool kQtNetTransportInstalled = [] {
    NetTransports::install(&qtNetTransport());
    return true;
}();

} // namespace

NetTransport &qtNetTransport()
{
    static QtNetTransport transport;
    return transport;
}

// Named at the link of a program, so that the linker takes this file in.
extern "C" NetTransport *rivevad_builtin_net_transport()
{
    return &qtNetTransport();
}
