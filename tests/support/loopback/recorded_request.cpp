/*
 * Looks up headers, query items, parts and the bearer token in one recorded request, without
 * changing it. Header and part lookups scan in order and the first match wins, except
 * headerValues(), which gathers them all. Since header() gives an empty value for an absent
 * header, hasHeader() is what tells absent from empty.
 */
#include "tests/support/loopback/recorded_request.h"

#include <QUrl>

namespace loopback {

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QList<QByteArray> RecordedRequest::headerValues(QByteArrayView name) const
{
    QList<QByteArray> values;
    for (const auto &[key, value] : headers) {
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values;
}

bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    for (const auto &entry : headers) {
        if (name.compare(entry.first, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString RecordedRequest::queryValue(const QString &key) const
{
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

QString RecordedRequest::formValue(const QString &key) const
{
    for (const QString &pair : rawQuery.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        // "+" is replaced before percent-decoding, so an encoded plus survives: "a+b%2Bc" becomes
        // "a b+c". Without "=" the index is -1 and left() returns the whole pair as the name.
        const QString name = QUrl::fromPercentEncoding(pair.left(equals).replace(u'+', u' ').toUtf8());
        if (name == key)
            return equals < 0 ? QString() : QUrl::fromPercentEncoding(pair.mid(equals + 1).replace(u'+', u' ').toUtf8());
    }
    return {};
}

// The pointer refers into this request's own list, so it must not outlive the request.
const MultipartPart *RecordedRequest::part(QStringView name) const
{
    for (const auto &candidate : parts) {
        if (candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

QByteArray RecordedRequest::bearerToken() const
{
    const QByteArray value = header("Authorization").trimmed();
    constexpr QByteArrayView scheme("Bearer ");
    // A header of just "Bearer " is trimmed to 6 characters, shorter than the 7 of the scheme, and
    // gives no token.
    if (value.size() <= scheme.size()
        || scheme.compare(QByteArrayView(value).first(scheme.size()), Qt::CaseInsensitive) != 0)
        return {};
    return value.mid(scheme.size()).trimmed();
}

} // namespace loopback
