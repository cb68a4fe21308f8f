#pragma once

#include "app/home/updater/app_version.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// One release of the update feed: an RSS item whose enclosure carries the
// installer's address, its version, its size in bytes and the DSA
// signature of the installer (base64).
struct AppcastItem
{
    QString title;
    AppVersion version;
    QUrl url;
    std::optional<qint64> length;
    QByteArray dsaSignature; // decoded
    QString os;              // empty: any platform
};

// The update feed: an RSS channel of items. The enclosure's attributes are
// matched by their local names (url, version, length, dsaSignature, os), so
// the namespace prefix the feed uses does not matter; a version given as an
// element of the item instead of an enclosure attribute counts as well.
class AppcastReader
{
public:
    AppcastReader() = delete;

    struct Result
    {
        QList<AppcastItem> items; // the usable ones, in feed order
        int skipped = 0;          // items without a readable version, address or signature
        QString error;            // set when the document is not a readable feed
    };

    static Result parse(const QByteArray &xml);

    // The newest item for `os` (items naming another platform are left
    // out) that is newer than `current`; none when there is no such item.
    static std::optional<AppcastItem> newestUpdate(const QList<AppcastItem> &items, const AppVersion &current,
                                                   const QString &os);
};
