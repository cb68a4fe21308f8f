#pragma once
// Pictures from the network for avatars and headers: fetched once per run,
// kept in memory, and backed by a disk cache so that later runs show them
// without a round trip.
//
//   const QPixmap picture = NetworkImageCache::instance().pixmap(url);
//   if (picture.isNull()) ...draw the fallback; imageReady(url) follows when it arrives
//
// Only http and https addresses are fetched; anything else counts as failed.
// A picture that failed to load is not asked for again during the run.

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>

class NetworkImageCache : public QObject
{
    Q_OBJECT
public:
    enum class State { Unknown, Loading, Ready, Failed };

    static NetworkImageCache &instance();

    // The loaded picture, or a null pixmap while it loads (the first call
    // starts the fetch) and when it failed.
    QPixmap pixmap(const QString &url);
    State state(const QString &url) const;

    // Forgets everything held in memory (tests; the disk cache stays).
    void clear();

signals:
    void imageReady(const QString &url);
    void imageFailed(const QString &url);

private:
    NetworkImageCache();
    void fetch(const QString &url);

    QCache<QString, QPixmap> m_ready;
    QSet<QString> m_loading;
    QSet<QString> m_failed;
};
