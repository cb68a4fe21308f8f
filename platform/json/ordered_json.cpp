/*
 * Builds JSON objects and arrays that keep insertion order and writes them as UTF-8 text. Values
 * hold either a Qt JSON value or a shared, constant copy of a nested builder, and the writer
 * recurses through them by visiting the variant. The toJson() methods create a writer for one
 * document, write the root at indent 0, finish it and then take the buffer. The other way out,
 * toJsonObject() and toJsonArray(), converts recursively to Qt's containers, where object members
 * no longer keep their order.
 */
#include "platform/json/ordered_json.h"

#include <QLocale>
#include <QVariant>

#include <algorithm>

#include <cmath>

namespace platform {

// Writes the same text QJsonDocument would for the same members in the same
// order: escapes, number forms and the four-space indented layout.
class OrderedJsonWriter
{
public:
    explicit OrderedJsonWriter(bool compact) : m_compact(compact) {}

    // Moves the buffer out, so it comes last, after finishDocument().
    QByteArray take() { return std::move(m_out); }

    // Recursion ends because a nested builder is a copy made before it was inserted, so a builder
    // can't contain itself. The pointers come from make_shared in the constructors, hence no null
    // test.
    void value(const OrderedJsonValue &value, int indent)
    {
        std::visit(
            [&](const auto &held) {
                using T = std::decay_t<decltype(held)>;
                if constexpr (std::is_same_v<T, QJsonValue>)
                    jsonValue(held, indent);
                else if constexpr (std::is_same_v<T, std::shared_ptr<const OrderedJsonObject>>)
                    orderedObject(*held, indent);
                else
                    orderedArray(*held, indent);
            },
            value.m_value);
    }

    // indent is the level of the closing bracket, and members stand one deeper. Indented, {a: 1}
    // at level 0 gives an opening line, four spaces with "a": 1, and the bracket in column 0; an
    // empty object is just its two brackets on separate lines.
    void orderedObject(const OrderedJsonObject &object, int indent)
    {
        open('{');
        for (qsizetype i = 0; i < object.m_members.size(); ++i) {
            const auto &[key, member] = object.m_members.at(i);
            memberKey(key, indent + 1);
            value(member, indent + 1);
            separator(i + 1 == object.m_members.size());
        }
        close('}', indent);
    }

    void orderedArray(const OrderedJsonArray &array, int indent)
    {
        open('[');
        for (qsizetype i = 0; i < array.m_items.size(); ++i) {
            pad(indent + 1);
            value(array.m_items.at(i), indent + 1);
            separator(i + 1 == array.m_items.size());
        }
        close(']', indent);
    }

    void jsonValue(const QJsonValue &value, int indent)
    {
        switch (value.type()) {
        case QJsonValue::Null:
        // Undefined has no JSON form; writing null keeps the text valid after a key has already
        // gone out.
        case QJsonValue::Undefined:
            m_out += "null";
            break;
        case QJsonValue::Bool:
            m_out += value.toBool() ? "true" : "false";
            break;
        case QJsonValue::Double:
            // The whole value is passed, not its double, so that number() can still see a 64-bit
            // integer.
            number(value);
            break;
        case QJsonValue::String:
            string(value.toString());
            break;
        case QJsonValue::Array:
            jsonArray(value.toArray(), indent);
            break;
        case QJsonValue::Object:
            jsonObject(value.toObject(), indent);
            break;
        }
    }

    void finishDocument()
    {
        // Only the indented layout ends in a newline, as QJsonDocument's does. Nested containers
        // don't call this; their line end comes from separator().
        if (!m_compact)
            m_out += '\n';
    }

private:
    void jsonObject(const QJsonObject &object, int indent)
    {
        open('{');
        for (auto it = object.begin(); it != object.end();) {
            memberKey(it.key(), indent + 1);
            jsonValue(it.value(), indent + 1);
            // The step comes before the separator so that reaching end() tells that the member
            // just written was the last.
            ++it;
            separator(it == object.end());
        }
        close('}', indent);
    }

    void jsonArray(const QJsonArray &array, int indent)
    {
        open('[');
        for (qsizetype i = 0; i < array.size(); ++i) {
            pad(indent + 1);
            jsonValue(array.at(i), indent + 1);
            separator(i + 1 == array.size());
        }
        close(']', indent);
    }

    void number(const QJsonValue &value)
    {
        // Integers keep all 64 bits; a double prints as Qt's writer prints
        // it, and a non-finite one (never valid JSON) as null.
        const QVariant held = value.toVariant();
        const double d = value.toDouble();
        // The variant is a LongLong when Qt holds the number as an integer. Going through the
        // double would change values past 2^53: 9007199254740993 would become 9007199254740992.
        if (held.typeId() == QMetaType::LongLong)
            m_out += QByteArray::number(held.toLongLong());
        else if (std::isfinite(d))
            m_out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
        else
            m_out += "null";
    }

    void string(QStringView text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        // Room for the quotes and one byte per unit, which is exact for plain ASCII; escapes and
        // longer UTF-8 forms grow the buffer further.
        m_out.reserve(m_out.size() + text.size() + 2);
        m_out += '"';
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = text[i].unicode();
            if (u < 0x80) {
                switch (u) {
                case u'"': m_out += "\\\""; break;
                case u'\\': m_out += "\\\\"; break;
                case u'\b': m_out += "\\b"; break;
                case u'\f': m_out += "\\f"; break;
                case u'\n': m_out += "\\n"; break;
                case u'\r': m_out += "\\r"; break;
                case u'\t': m_out += "\\t"; break;
                default:
                    if (u < 0x20) {
                        m_out += "\\u00";
                        m_out += hex[u >> 4];
                        m_out += hex[u & 0xf];
                    } else {
                        m_out += char(u);
                    }
                }
            } else if (u < 0x800) {
                // Two bytes, for U+0080 to U+07FF: é (0xe9) gives c3 a9.
                m_out += char(0xc0 | (u >> 6));
                m_out += char(0x80 | (u & 0x3f));
            } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                // ++i consumes the low surrogate here, so the loop does not meet it again as a
                // lone one. The pair d83d de00 is U+1F600 and gives f0 9f 98 80.
                const char32_t c = QChar::surrogateToUcs4(u, text[++i].unicode());
                m_out += char(0xf0 | (c >> 18));
                m_out += char(0x80 | ((c >> 12) & 0x3f));
                m_out += char(0x80 | ((c >> 6) & 0x3f));
                m_out += char(0x80 | (c & 0x3f));
            } else if (QChar::isSurrogate(u)) {
                // A lone surrogate has no UTF-8 form; the escape keeps it.
                m_out += "\\u";
                m_out += hex[u >> 12];
                m_out += hex[(u >> 8) & 0xf];
                m_out += hex[(u >> 4) & 0xf];
                m_out += hex[u & 0xf];
            } else {
                // Three bytes for the remaining units. Surrogates were handled above and must not
                // get here, as their three-byte form is not valid UTF-8. The euro sign, 0x20ac,
                // gives e2 82 ac.
                m_out += char(0xe0 | (u >> 12));
                m_out += char(0x80 | ((u >> 6) & 0x3f));
                m_out += char(0x80 | (u & 0x3f));
            }
        }
        m_out += '"';
    }

    void memberKey(QStringView key, int indent)
    {
        pad(indent);
        string(key);
        m_out += m_compact ? ":" : ": ";
    }

    void open(char bracket)
    {
        m_out += bracket;
        if (!m_compact)
            m_out += '\n';
    }

    // Adds no newline of its own: separator() or finishDocument() ends the line, since a comma may
    // have to follow the bracket.
    void close(char bracket, int indent)
    {
        pad(indent);
        m_out += bracket;
    }

    // Called after each element, the last one too, because the indented layout needs its newline
    // even where no comma follows.
    void separator(bool last)
    {
        if (!last)
            m_out += ',';
        if (!m_compact)
            m_out += '\n';
    }

    void pad(int indent)
    {
        if (!m_compact)
            m_out.append(qsizetype(4) * indent, ' ');
    }

    bool m_compact;
    QByteArray m_out;
};

// Copies the object, so later inserts into the original don't reach this value. Copies of the
// value share that one constant object.
OrderedJsonValue::OrderedJsonValue(const OrderedJsonObject &object)
    : m_value(std::make_shared<const OrderedJsonObject>(object))
{
}

OrderedJsonValue::OrderedJsonValue(const OrderedJsonArray &array)
    : m_value(std::make_shared<const OrderedJsonArray>(array))
{
}

// Nested builders are converted afresh on each call; a held Qt value is returned as it is.
QJsonValue OrderedJsonValue::toJsonValue() const
{
    return std::visit(
        [](const auto &held) -> QJsonValue {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, QJsonValue>)
                return held;
            else if constexpr (std::is_same_v<T, std::shared_ptr<const OrderedJsonObject>>)
                return held->toJsonObject();
            else
                return held->toJsonArray();
        },
        m_value);
}

OrderedJsonObject::OrderedJsonObject(std::initializer_list<std::pair<QAnyStringView, OrderedJsonValue>> members)
{
    m_members.reserve(qsizetype(members.size()));
    // Going through insert() applies its rule to repeated keys: {a: 1, b: 2, a: 3} becomes a: 3,
    // b: 2, with a still first.
    for (const auto &[key, value] : members)
        insert(key, value);
}

OrderedJsonObject &OrderedJsonObject::insert(QAnyStringView key, OrderedJsonValue value)
{
    // A linear scan keeps keys unique without a second structure, at a cost that grows with the
    // members already held.
    for (auto &member : m_members) {
        if (key == member.first) {
            member.second = std::move(value);
            return *this;
        }
    }
    // The key is only a view, so it is copied into a QString the member owns; the caller's text
    // may go away afterwards.
    m_members.emplace_back(key.toString(), std::move(value));
    return *this;
}

bool OrderedJsonObject::contains(QAnyStringView key) const
{
    return std::any_of(m_members.cbegin(), m_members.cend(), [key](const auto &member) { return key == member.first; });
}

QStringList OrderedJsonObject::keys() const
{
    QStringList out;
    out.reserve(m_members.size());
    for (const auto &member : m_members)
        out.append(member.first);
    return out;
}

QByteArray OrderedJsonObject::toJson(QJsonDocument::JsonFormat format) const
{
    OrderedJsonWriter writer(format == QJsonDocument::Compact);
    writer.orderedObject(*this, 0);
    writer.finishDocument();
    return writer.take();
}

QJsonObject OrderedJsonObject::toJsonObject() const
{
    QJsonObject out;
    // QJsonObject::insert() removes the key when given Undefined, so such a member is missing here
    // while toJson() writes it as null.
    for (const auto &[key, value] : m_members)
        out.insert(key, value.toJsonValue());
    return out;
}

OrderedJsonArray::OrderedJsonArray(std::initializer_list<OrderedJsonValue> items)
    : m_items(items)
{
}

// Returns the array itself so that calls can be chained. Unlike an object's insert(), equal values
// are all kept.
OrderedJsonArray &OrderedJsonArray::append(OrderedJsonValue value)
{
    m_items.append(std::move(value));
    return *this;
}

QByteArray OrderedJsonArray::toJson(QJsonDocument::JsonFormat format) const
{
    OrderedJsonWriter writer(format == QJsonDocument::Compact);
    writer.orderedArray(*this, 0);
    writer.finishDocument();
    return writer.take();
}

QJsonArray OrderedJsonArray::toJsonArray() const
{
    QJsonArray out;
    for (const auto &item : m_items)
        out.append(item.toJsonValue());
    return out;
}

} // namespace platform
