#pragma once

// Percent-encoding of query values and path segments. Every text from the
// user or the server goes through one of these before it is placed in an
// address, so it can never add a parameter or a path step of its own.

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

namespace platform::url {

enum class Encoding {
    Percent,   // RFC 3986: letters, digits and - . _ ~ stay; a blank is %20
    Component, // URI component: also ! * ' ( ) stay; a blank is %20
    Form,      // form query: as Percent, but a blank is "+" (and "+" is %2B)
};

// Every character outside the kept set is written as the %XX escapes of its
// UTF-8 bytes (upper-case hex): "sales & ops" gives "sales%20%26%20ops".
QString encode(QStringView text, Encoding encoding);
inline QString percentEncode(QStringView text) { return encode(text, Encoding::Percent); }
inline QString componentEncode(QStringView text) { return encode(text, Encoding::Component); }
inline QString formEncode(QStringView text) { return encode(text, Encoding::Form); }
// One path segment: "/" is escaped like everything outside the kept set. A
// segment of "." or ".." would climb out of its place (a sheet tab, an
// invoice number, a slug named so), and encoding its dots does not stop a
// reader that decodes them: they come out as "%2E" / "%2E%2E", and the
// network transport refuses any address holding such a step
// (holdsDotSegment).
QString pathSegment(QStringView text);
// Whether `text` is a dot step ("." or "..").
bool isDotSegment(QStringView text);
// Whether the path of `address` (its steps decoded) holds a "." or ".." step.
bool holdsDotSegment(const QString &address);

// A query "k=v&k2=v2" built pair by pair: insertion order and repeated keys
// are kept, and keys are encoded like their values.
class QueryBuilder
{
public:
    explicit QueryBuilder(Encoding encoding = Encoding::Percent) : m_encoding(encoding) {}

    QueryBuilder &add(QAnyStringView key, QAnyStringView value) { return add(key, value, m_encoding); }
    QueryBuilder &add(QAnyStringView key, QAnyStringView value, Encoding encoding);
    QueryBuilder &add(QAnyStringView key, qint64 value);

    bool isEmpty() const { return m_pairs.isEmpty(); }
    // Without a leading "?" or "&".
    QString toString() const;

private:
    Encoding m_encoding;
    QList<std::pair<QString, QString>> m_pairs;
};

} // namespace platform::url
