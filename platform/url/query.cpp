/*
 * Writes text as percent escapes of its UTF-8 bytes, and builds path segments and queries from
 * that. QueryBuilder encodes each pair as it is added, so toString only joins finished pieces: an
 * "&" or "=" inside a key or value is already escaped. holdsDotSegment goes the other way and
 * decodes an address to look for dot steps.
 */
#include "platform/url/query.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <QUrl>

namespace platform::url {

namespace {

bool kept(uchar c, Encoding encoding)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
        return true;
    case '!':
    case '*':
    case '\'':
    case '(':
    case ')':
        return encoding == Encoding::Component;
    default:
        return false;
    }
}

} // namespace

QString encode(QStringView text, Encoding encoding)
{
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QString out;
    out.reserve(utf8.size());
    for (const char byte : utf8) {
        // A plain char may be signed, and a byte such as 0xC3 would then give a negative index
        // into `hex`. Unsigned, "é" (0xC3 0xA9) gives "%C3%A9".
        const auto c = uchar(byte);
        if (kept(c, encoding)) {
            out += QChar(c);
        } else if (c == ' ' && encoding == Encoding::Form) {
            out += u'+';
        } else {
            out += u'%';
            out += QChar(hex[c >> 4]);
            out += QChar(hex[c & 0xf]);
        }
    }
    return out;
}

bool isDotSegment(QStringView text)
{
    return text == u"." || text == u"..";
}

QString pathSegment(QStringView text)
{
    if (isDotSegment(text))
        return text.size() == 1 ? QStringLiteral("%2E") : QStringLiteral("%2E%2E");
    return encode(text, Encoding::Percent);
}

bool holdsDotSegment(const QString &address)
{
    // Decoding comes before the split, so "%2E%2E" counts as ".." and an escaped slash parts two
    // steps like a plain one.
    const QString path = QUrl(address).path(QUrl::FullyDecoded);
    const QStringList steps = path.split(u'/');
    return std::any_of(steps.begin(), steps.end(), [](const QString &step) { return isDotSegment(step); });
}

QueryBuilder &QueryBuilder::add(QAnyStringView key, QAnyStringView value, Encoding encoding)
{
    m_pairs.emplace_back(encode(key.toString(), encoding), encode(value.toString(), encoding));
    return *this;
}

QueryBuilder &QueryBuilder::add(QAnyStringView key, qint64 value)
{
    return add(key, QString::number(value));
}

QString QueryBuilder::toString() const
{
    QString out;
    for (const auto &[key, value] : m_pairs) {
        if (!out.isEmpty())
            out += u'&';
        out += key;
        out += u'=';
        out += value;
    }
    return out;
}

} // namespace platform::url
