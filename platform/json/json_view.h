#pragma once

// One JSON value as a reader sees it, wherever it is held: a value of Qt's
// JSON types, or a node of a JsonText document read in place (which then
// outlives the view). A record's reader is written once over views and
// reads a parsed QJsonObject and an answer's text alike, by the same rules.
//
// A node gives what Qt's reader makes of the same text (json_text.h): a
// number written 5.0 or 1e3 is the integer 5 or 1000, a whole number past
// 64 bits a real number, a key written twice its later value.

#include "platform/json/json_text.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <optional>
#include <vector>

namespace platform::json {

class JsonView
{
public:
    enum class Type : quint8 { Undefined, Null, Boolean, Number, String, Array, Object };

    // Absent.
    JsonView() = default;
    JsonView(const QJsonValue &value) : m_value(value) {}
    JsonView(const QJsonObject &object) : m_value(QJsonValue(object)) {}
    // The node `node` of `text`.
    JsonView(const JsonText &text, qsizetype node) : m_text(&text), m_node(node) {}

    Type type() const
    {
        // A node's type is the document's, one step along (after Undefined).
        return m_text ? Type(quint8(m_text->type(m_node)) + 1) : qtType();
    }
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    // Neither absent nor null.
    bool isPresent() const { return type() > Type::Null; }
    bool isBool() const { return type() == Type::Boolean; }
    bool isNumber() const { return type() == Type::Number; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // A string's text; empty for any other value.
    QString toString() const;
    bool toBool() const;
    double toDouble() const;
    // A number with an integral value in the signed 64-bit range.
    std::optional<qint64> integer() const;

    // The value in Qt's form (a node's containers built on each call).
    QJsonValue toValue() const;
    QJsonObject toObject() const { return toValue().toObject(); }
    QJsonArray toArray() const { return toValue().toArray(); }

    // The member `key` of an object (its later value when written twice);
    // absent when there is none or this is no object.
    JsonView member(QStringView key) const;
    // The first of `keys` whose member is present and not null; absent
    // when there is none.
    JsonView find(std::initializer_list<QStringView> keys) const;

    // The document and node this view reads, when it reads one.
    const JsonText *document() const { return m_text; }
    qsizetype node() const { return m_node; }

    // The elements of an array (none for any other value), in order.
    class Iterator
    {
    public:
        JsonView operator*() const;
        Iterator &operator++();
        bool operator!=(const Iterator &other) const { return m_at != other.m_at; }

    private:
        friend class JsonView;
        Iterator(const JsonView &array, qsizetype at) : m_array(&array), m_at(at) {}
        const JsonView *m_array;
        qsizetype m_at;
    };
    // Iterate only while this view lives.
    Iterator begin() const;
    Iterator end() const;
    // Elements of an array, members of an object; 0 for any other value.
    qsizetype size() const;

private:
    Type qtType() const;

    const JsonText *m_text = nullptr;
    qsizetype m_node = -1;
    // A value of Qt's types; none for a node or an absent value (so that a
    // node's views never touch Qt's values).
    std::optional<QJsonValue> m_value;
};

// The rules of json_read.h over a view: a scalar's text form, and any value
// as text (objects and arrays as compact JSON).
std::optional<QString> toText(const JsonView &value);
std::optional<QString> toTextOrJson(const JsonView &value);

// The members of one object of a JsonText document by key, for a reader
// that asks for many of them: the object is walked once, and each lookup
// then hashes its key and compares one or two keys in place.
class JsonTextMembers
{
public:
    // Indexes `object` of `text` (a JsonText::Type::Object node).
    void index(const JsonText &text, qsizetype object);
    bool indexed() const { return m_text != nullptr; }
    // The value node of `key` (the later one when written twice), -1 when
    // absent.
    qsizetype find(QStringView key) const;

private:
    struct Slot
    {
        quint32 hash;
        qint32 value; // -1: empty
    };
    static constexpr qsizetype kInlineSlots = 64;

    Slot *table() { return m_more.empty() ? m_inline : m_more.data(); }
    const Slot *table() const { return m_more.empty() ? m_inline : m_more.data(); }

    const JsonText *m_text = nullptr;
    quint32 m_mask = 0;
    Slot m_inline[kInlineSlots];
    std::vector<Slot> m_more;
};

} // namespace platform::json
