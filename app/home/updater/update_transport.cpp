/*
 * Downloads a resource over HTTPS into memory, with an upper limit on its size. The address is
 * checked before the request and again on the reply, since redirects are followed in between.
 * Progress reports cut the transfer off once it passes the limit. After the wait the outcome is
 * tested step by step, and a failure is thrown as an UpdateError.
 */
#include "app/home/updater/update_transport.h"
#include "app/net/app_network.h"

#include <QCoreApplication>
#include <QCoro/QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QNetworkAccessManager &network()
{
    return appNetwork();
}

} // namespace

UpdateError::UpdateError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

bool isHttpsAddress(const QUrl &url)
{
    return url.isValid() && url.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
}

QCoro::Task<QByteArray> HttpsUpdateTransport::fetch(QUrl url, qint64 maxBytes)
{
    if (!isHttpsAddress(url))
        throw UpdateError(u"not an https address: "_s + url.toDisplayString());

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(120000); // ms without any data before giving up

    // The coroutine may resume inside one of the reply's own signals, where a plain delete would
    // destroy an object still in use; deleteLater() waits for the event loop.
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        network().get(request), [](QNetworkReply *r) { r->deleteLater(); });
    // Shared with the connection, which may outlive this frame until the
    // reply is deleted.
    const auto tooLarge = std::make_shared<bool>(false);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [raw = reply.get(), maxBytes, tooLarge](qint64 received, qint64) {
                         if (received > maxBytes && !*tooLarge) {
                             *tooLarge = true;
                             // The flag is set before this call because abort() emits finished(),
                             // which may resume the coroutine at once.
                             raw->abort();
                         }
                     });
    co_await reply.get();

    // Tested before the general error: an aborted reply reports an error too, and its text would
    // hide the real reason.
    if (*tooLarge)
        throw UpdateError(u"the answer is larger than expected: "_s + url.toDisplayString());
    if (reply->error() != QNetworkReply::NoError)
        throw UpdateError(reply->errorString());
    if (!isHttpsAddress(reply->url()))
        throw UpdateError(u"redirected away from https: "_s + reply->url().toDisplayString());
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200)
        throw UpdateError(u"status %1 for %2"_s.arg(QString::number(status), url.toDisplayString()));
    const QByteArray body = reply->readAll();
    // The bytes actually read have the last word, whatever the progress reports said. With a limit
    // of 100, a body of 100 passes and one of 101 is refused.
    if (body.size() > maxBytes)
        throw UpdateError(u"the answer is larger than expected: "_s + url.toDisplayString());
    co_return body;
}
