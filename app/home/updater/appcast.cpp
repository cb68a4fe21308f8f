/*
 * Reads an RSS feed into checked release items and picks the one to install. parse() walks the XML
 * once, collects each item's texts in a RawItem and converts them at the item's end tag; an item
 * that fails conversion is counted, while broken XML discards the whole list. newestUpdate() then
 * works on the finished list and keeps no state.
 */
#include "app/home/updater/appcast.h"

#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// The texts of one item as they were found, unchecked until toItem() sees them all.
struct RawItem
{
    QString title;
    QString url;
    QString version;
    QString elementVersion;
    QString length;
    QString signature;
    QString os;
};

QString attribute(const QXmlStreamAttributes &attributes, QStringView localName)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.name() == localName)
            return attribute.value().toString().trimmed();
    }
    // A missing attribute looks the same as a blank one; toItem() decides which of them may be
    // empty.
    return {};
}

std::optional<AppcastItem> toItem(const RawItem &raw)
{
    // The element counts only when the enclosure names no version; an unreadable enclosure version
    // is not replaced by it.
    const std::optional<AppVersion> version = AppVersion::parse(raw.version.isEmpty() ? raw.elementVersion : raw.version);
    const QUrl url(raw.url, QUrl::StrictMode);
    // With this option a stray character makes decoding fail instead of being skipped.
    const auto signature =
        QByteArray::fromBase64Encoding(raw.signature.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!version || !url.isValid() || url.isRelative() || !signature || signature.decoded.isEmpty())
        return std::nullopt;
    AppcastItem item;
    item.title = raw.title;
    item.version = *version;
    item.url = url;
    item.dsaSignature = signature.decoded;
    // Lower case here matches the lower-cased name in newestUpdate(), so "Windows" in the feed
    // fits "windows".
    item.os = raw.os.toLower();
    // No length is acceptable and leaves the field unset, but a length that is present and
    // unreadable or negative rejects the item.
    if (!raw.length.isEmpty()) {
        bool ok = false;
        const qint64 length = raw.length.toLongLong(&ok);
        if (!ok || length < 0)
            return std::nullopt;
        item.length = length;
    }
    return item;
}

} // namespace

AppcastReader::Result AppcastReader::parse(const QByteArray &xml)
{
    Result result;
    QXmlStreamReader reader(xml);
    bool sawChannel = false;
    std::optional<RawItem> item;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = reader.name();
            if (name == u"channel") {
                sawChannel = true;
            } else if (name == u"item") {
                item = RawItem();
            } else if (item && name == u"title") {
                // The channel has a title of its own, which is ignored because no item is open
                // then. readElementText() reads up to the end tag and raises a reader error if it
                // meets a child element.
                item->title = reader.readElementText().trimmed();
            } else if (item && name == u"version") {
                item->elementVersion = reader.readElementText().trimmed();
            } else if (item && name == u"enclosure") {
                const QXmlStreamAttributes attributes = reader.attributes();
                // All five values are replaced together, so with several enclosures in an item the
                // last one counts.
                item->url = attribute(attributes, u"url");
                item->version = attribute(attributes, u"version");
                item->length = attribute(attributes, u"length");
                item->signature = attribute(attributes, u"dsaSignature");
                item->os = attribute(attributes, u"os");
            }
        } else if (token == QXmlStreamReader::EndElement && reader.name() == u"item" && item) {
            // Converting at the end tag lets the version element stand before or after the
            // enclosure.
            if (std::optional<AppcastItem> usable = toItem(*item))
                result.items.append(std::move(*usable));
            else
                ++result.skipped;
            item.reset();
        }
    }
    if (reader.hasError()) {
        // Items read before the error are dropped too, so a truncated feed never yields a partial
        // list.
        result.items.clear();
        result.error = reader.errorString();
    } else if (!sawChannel) {
        result.error = u"no RSS channel"_s;
    }
    return result;
}

std::optional<AppcastItem> AppcastReader::newestUpdate(const QList<AppcastItem> &items, const AppVersion &current,
                                                       const QString &os)
{
    std::optional<AppcastItem> newest;
    for (const AppcastItem &item : items) {
        if (!item.os.isEmpty() && item.os != os.toLower())
            continue;
        if (item.version <= current)
            continue;
        // The strict comparison keeps the first of two equal versions in feed order.
        if (!newest || item.version > newest->version)
            newest = item;
    }
    return newest;
}
