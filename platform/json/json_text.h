#pragma once

// A JSON document read in place from its UTF-8 text.
//
// One pass checks the text and lays its values out as a flat array of nodes
// in document order; a value's text is decoded only when it is asked for,
// so a reader that looks at a few members of many records builds no Qt JSON
// values and no string per key.
//
// It accepts what Qt's parser (QJsonDocument::fromJson) accepts and gives
// the same values, so an answer Qt reads also reads here. The text must be
// an object or an array, optionally after a UTF-8 byte order mark and
// surrounded by white space. Beyond RFC 8259, as in Qt: control characters
// inside strings, a backslash before any other byte (the byte itself, read
// as Latin-1: \x is x), \u escapes as single UTF-16 units (a lone
// surrogate stays one), and numbers with an empty side of the point (1.,
// .5, -12.e-3). Refused: invalid UTF-8, bad \u escapes, other numbers
// outside the grammar (01, ., 1e, +1) or that a double cannot hold (1e400,
// 1e-400), containers nested deeper than 1024, and anything after the
// document.
//
// Layout: a container's members follow it; an object's members come as a
// key node (a string) and then its value. Every node knows the index just
// past its own subtree (`end`), which is the next sibling.

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace platform::json {

class JsonText
{
public:
    enum class Type : quint8 { Null, Boolean, Number, String, Array, Object };
    enum Flag : quint8 {
        Escaped = 1,  // a string with at least one escape
        NonAscii = 2, // a string with bytes above 0x7F
        Fraction = 4, // a number written with a decimal point (1. and .5 too)
        Exponent = 8, // a number written with an exponent
    };
    struct Node
    {
        // A string's first byte after its quote, a number's first character,
        // a container's bracket.
        quint32 offset = 0;
        // Bytes of a string (quotes excluded) or a number; members of a
        // container (an object's key-value pairs); 1 for true.
        quint32 size = 0;
        // The index just past this node's subtree.
        quint32 end = 0;
        Type type = Type::Null;
        quint8 flags = 0;
    };
    static constexpr qsizetype kMaxDepth = 1024;

    JsonText() = default;

    // The document in `text`; none when it is not well formed, with the
    // reason and its byte offset in `error`.
    static std::optional<JsonText> parse(QByteArray text, QString *error = nullptr);

    static constexpr qsizetype root() { return 0; }
    const QByteArray &text() const { return m_text; }
    qsizetype nodeCount() const { return qsizetype(m_nodes.size()); }
    const Node &node(qsizetype index) const { return m_nodes[size_t(index)]; }
    Type type(qsizetype index) const { return node(index).type; }
    // The sibling after `index` (past its subtree).
    qsizetype next(qsizetype index) const { return node(index).end; }
    // Elements of an array, members of an object.
    qsizetype count(qsizetype index) const { return node(index).size; }

    // The value of the member `key` of `object`, -1 when there is none; of
    // a key written twice, the later one (as Qt's reader keeps).
    qsizetype member(qsizetype object, QStringView key) const;

    // A string's raw bytes between its quotes (escapes not decoded).
    QByteArrayView bytes(qsizetype index) const
    {
        return QByteArrayView(m_text.constData() + node(index).offset, node(index).size);
    }
    // Whether the string at `index` reads `text`; compared in place unless
    // it holds escapes.
    bool equals(qsizetype index, QStringView text) const;
    QString string(qsizetype index) const;

    bool boolean(qsizetype index) const { return node(index).size != 0; }
    // A number written with a fraction or an exponent (5.0, 1., .5, 1e3).
    bool isReal(qsizetype index) const { return node(index).flags & (Fraction | Exponent); }
    // A number written as a whole number within the signed 64-bit range.
    std::optional<qint64> integer(qsizetype index) const;
    double number(qsizetype index) const;

    // The value as Qt's JSON types (its numbers as Qt's reader gives them).
    QJsonValue value(qsizetype index) const;
    // The value as written, from its first byte to its last: a string with
    // its quotes, a container with its brackets. Qt's reader makes of it
    // what value() gives.
    QByteArrayView textOf(qsizetype index) const;

private:
    friend class JsonTextParser;

    QByteArray m_text;
    std::vector<Node> m_nodes;
};

} // namespace platform::json
