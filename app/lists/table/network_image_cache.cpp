/*
 * Serves pictures by address from a bounded memory cache and starts a download on the first miss.
 * An address moves from m_loading to m_ready or m_failed when the transport answers, and a signal
 * then tells the views to ask again. The sets keep repeated paints from starting repeated
 * downloads.
 */
#include "app/lists/table/network_image_cache.h"
#include "app/core/app_network.h"
#include "app/core/net_transport.h"

#include <QImage>
#include <QPointer>
#include <QUrl>

namespace {
constexpr int kMemoryBudgetKb = 48 * 1024;
constexpr int kTimeoutMs = 15000;
constexpr int kMaxSide = 512;
} // namespace

NetworkImageCache &NetworkImageCache::instance()
{
    // Lives for the run and goes before the application object does (the
    // transport keeps the pictures' disk cache).
    static QPointer<NetworkImageCache> cache;
    // The QPointer turns null once the cache is deleted, so a later call would build a new one.
    if (!cache) {
        cache = new NetworkImageCache;
        deleteBeforeApplicationExit(cache);
    }
    return *cache;
}

NetworkImageCache::NetworkImageCache() : m_ready(kMemoryBudgetKb) {}

QPixmap NetworkImageCache::pixmap(const QString &url)
{
    if (url.isEmpty())
        return {};
    // The cache owns the object and may evict it on a later insert, so a copy is returned.
    if (const QPixmap *ready = m_ready.object(url))
        return *ready;
    if (!m_loading.contains(url) && !m_failed.contains(url))
        fetch(url);
    return {};
}

NetworkImageCache::State NetworkImageCache::state(const QString &url) const
{
    if (m_ready.contains(url))
        return State::Ready;
    if (m_loading.contains(url))
        return State::Loading;
    if (m_failed.contains(url))
        return State::Failed;
    return State::Unknown;
}

void NetworkImageCache::clear()
{
    // m_loading stays, so a download under way still lands in m_ready. Clearing m_failed lets
    // failed addresses be tried again.
    m_ready.clear();
    m_failed.clear();
}

void NetworkImageCache::fetch(const QString &url)
{
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Recorded before the signal, so a slot that calls pixmap again does not re-enter fetch.
        m_failed.insert(url);
        emit imageFailed(url);
        return;
    }
    QString failure;
    NetTransport *transport = NetTransports::current(&failure);
    if (!transport) {
        m_failed.insert(url);
        emit imageFailed(url);
        return;
    }
    m_loading.insert(url);
    transport->fetchCached(address, kTimeoutMs, this, [this, url](std::optional<QByteArray> bytes) {
        m_loading.remove(url);
        QImage image;
        if (bytes)
            image.loadFromData(*bytes);
        // Covers both missing bytes and bytes that do not decode.
        if (image.isNull()) {
            m_failed.insert(url);
            emit imageFailed(url);
            return;
        }
        // Avatars and headers are small: a bounded copy keeps the memory
        // budget honest whatever the server sends.
        if (image.width() > kMaxSide || image.height() > kMaxSide)
            image = image.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        auto *picture = new QPixmap(QPixmap::fromImage(std::move(image)));
        // Cost is four bytes a pixel in KB: 512 by 512 costs 1024, so 48 such pictures fit. A 10
        // by 10 one rounds to 0 and is counted as 1.
        const int costKb = qMax(1, int(qint64(picture->width()) * picture->height() * 4 / 1024));
        m_ready.insert(url, picture, costKb);
        emit imageReady(url);
    });
}
