#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QUrl>

#include <stdexcept>

// A step of the update check that failed; the message is for the log.
class UpdateError : public std::runtime_error
{
public:
    explicit UpdateError(const QString &message);
};

// How the updater fetches the feed and the installer.
class UpdateTransport
{
public:
    virtual ~UpdateTransport() = default;
    // The body of a GET answered with 200; throws UpdateError for anything
    // else, and when the body grows beyond `maxBytes`.
    virtual QCoro::Task<QByteArray> fetch(QUrl url, qint64 maxBytes) = 0;
};

// Over HTTPS only: other addresses are refused before anything is sent, and
// a redirect may not leave HTTPS.
class HttpsUpdateTransport final : public UpdateTransport
{
public:
    QCoro::Task<QByteArray> fetch(QUrl url, qint64 maxBytes) override;
};

// True for an absolute https address with a host.
bool isHttpsAddress(const QUrl &url);
