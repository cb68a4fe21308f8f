/*
 * Reads one JSON value from either of two backings, a node index into a JsonText or a held
 * QJsonValue, and treats a view with neither as absent. The accessors test m_text first, so a
 * node-backed view does not consult m_value. Views reached from a node point at the same JsonText,
 * which must stay alive and in place while they are used. The text conversions build on these
 * accessors, and a hash index of one object's keys serves repeated lookups, where index() has to
 * run before find().
 */
#include "platform/json/json_view.h"

#include "platform/json/json_read.h"
#include "platform/json/json_text.h"

#include <QJsonDocument>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace platform::json {

// JsonView::type() maps a node's type by its place.
static_assert(quint8(JsonText::Type::Null) + 1 == quint8(JsonView::Type::Null)
              && quint8(JsonText::Type::Boolean) + 1 == quint8(JsonView::Type::Boolean)
              && quint8(JsonText::Type::Number) + 1 == quint8(JsonView::Type::Number)
              && quint8(JsonText::Type::String) + 1 == quint8(JsonView::Type::String)
              && quint8(JsonText::Type::Array) + 1 == quint8(JsonView::Type::Array)
              && quint8(JsonText::Type::Object) + 1 == quint8(JsonView::Type::Object));

// Reached from type() only when there is no document. An empty m_value and a held Undefined both
// come out as Undefined, so callers need not tell them apart.
JsonView::Type JsonView::qtType() const
{
    if (!m_value)
        return Type::Undefined;
    switch (m_value->type()) {
    case QJsonValue::Null:
        return Type::Null;
    case QJsonValue::Bool:
        return Type::Boolean;
    case QJsonValue::Double:
        return Type::Number;
    case QJsonValue::String:
        return Type::String;
    case QJsonValue::Array:
        return Type::Array;
    case QJsonValue::Object:
        return Type::Object;
    case QJsonValue::Undefined:
        break;
    }
    return Type::Undefined;
}

QString JsonView::toString() const
{
    if (!m_text)
        return m_value ? m_value->toString() : QString();
    return isString() ? m_text->string(m_node) : QString();
}

bool JsonView::toBool() const
{
    if (!m_text)
        return m_value && m_value->toBool();
    return isBool() && m_text->boolean(m_node);
}

double JsonView::toDouble() const
{
    if (!m_text)
        return m_value ? m_value->toDouble() : 0.0;
    return isNumber() ? m_text->number(m_node) : 0.0;
}

std::optional<qint64> JsonView::integer() const
{
    if (!m_text)
        return m_value ? integerValue(*m_value) : std::nullopt;
    if (!isNumber())
        return std::nullopt;
    if (const std::optional<qint64> whole = m_text->integer(m_node))
        return whole;
    // As Qt's reader: a number whose double is whole and within the signed
    // 64-bit range is an integer however it is written (5.0, 1e17).
    const double real = m_text->number(m_node);
    // The upper bound is exclusive because 2^63 is a double but no qint64, while -2^63 fits
    // exactly. So 5.0 gives 5, 1.5 fails the floor test, and 9223372036854775807.0, which rounds
    // up to 2^63, gives none.
    if (real == std::floor(real) && real >= -9223372036854775808.0 && real < 9223372036854775808.0)
        return qint64(real);
    return std::nullopt;
}

QJsonValue JsonView::toValue() const
{
    if (!m_text)
        return m_value.value_or(QJsonValue(QJsonValue::Undefined));
    // A container through Qt's own reader over its text: it builds Qt's
    // values in one pass, where value() inserts them one by one.
    const JsonText::Type kind = m_text->type(m_node);
    if (kind != JsonText::Type::Array && kind != JsonText::Type::Object)
        return m_text->value(m_node);
    const QByteArrayView text = m_text->textOf(m_node);
    // fromRawData copies nothing: the array borrows the document's bytes, which have to live only
    // until fromJson returns with its own values.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), text.size()));
    return kind == JsonText::Type::Object ? QJsonValue(document.object()) : QJsonValue(document.array());
}

JsonView JsonView::member(QStringView key) const
{
    if (!isObject())
        return {};
    // isObject() has already shown that m_value is set. For a missing key Qt returns Undefined,
    // which the new view reports as absent, like the default view of the node branch.
    if (!m_text)
        return JsonView(m_value->toObject().value(key));
    const qsizetype found = m_text->member(m_node, key);
    return found < 0 ? JsonView() : JsonView(*m_text, found);
}

// A null member does not stop the search: over {"a": null, "b": 1} the keys a, b give the view of
// 1.
JsonView JsonView::find(std::initializer_list<QStringView> keys) const
{
    for (QStringView key : keys) {
        JsonView value = member(key);
        if (value.isPresent())
            return value;
    }
    return {};
}

qsizetype JsonView::size() const
{
    if (m_text) {
        const JsonText::Type kind = m_text->type(m_node);
        return kind == JsonText::Type::Array || kind == JsonText::Type::Object ? m_text->count(m_node) : 0;
    }
    if (!m_value)
        return 0;
    if (m_value->isArray())
        return m_value->toArray().size();
    return m_value->isObject() ? m_value->toObject().size() : 0;
}

JsonView::Iterator JsonView::begin() const
{
    if (!isArray())
        return end();
    // A node's first element directly follows it. In [1,[2,3],4] at node 0 the elements are nodes
    // 1, 2 and 5 and the end is 6; an empty array ends at its own index plus one, so begin equals
    // end.
    return Iterator(*this, m_text ? m_node + 1 : 0);
}

JsonView::Iterator JsonView::end() const
{
    if (!isArray())
        return Iterator(*this, 0);
    return Iterator(*this, m_text ? m_text->next(m_node) : m_value->toArray().size());
}

JsonView JsonView::Iterator::operator*() const
{
    if (const JsonText *text = m_array->m_text)
        return JsonView(*text, m_at);
    return JsonView(m_array->m_value->toArray().at(m_at));
}

JsonView::Iterator &JsonView::Iterator::operator++()
{
    // In a document m_at is a node index and must jump over the element's whole subtree; adding
    // one would step into a nested container. Over a Qt array it is a plain position.
    m_at = m_array->m_text ? m_array->m_text->next(m_at) : m_at + 1;
    return *this;
}

std::optional<QString> toText(const JsonView &value)
{
    switch (value.type()) {
    case JsonView::Type::String:
        return value.toString();
    case JsonView::Type::Boolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonView::Type::Number:
        // The integer form is tried first, so 5.0 reads "5" and 1e3 reads "1000"; only what is
        // left, such as 0.1, is printed as a double with the fewest digits that read back the
        // same.
        if (const auto i = value.integer())
            return QString::number(*i);
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return std::nullopt;
    }
}

std::optional<QString> toTextOrJson(const JsonView &value)
{
    if (!value.isPresent())
        return std::nullopt;
    if (auto text = toText(value))
        return text;
    // Absent, null and scalar values have returned by now, so the value is an object or an array.
    const QJsonValue whole = value.toValue();
    const QJsonDocument document = whole.isObject() ? QJsonDocument(whole.toObject()) : QJsonDocument(whole.toArray());
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

// ---- JsonTextMembers --------------------------------------------------------

namespace {

// A key's length and three of its units (first, middle, last) mixed: keys
// are short and mostly differ there, and a collision costs one comparison
// in place. A key's bytes (ASCII) and its QString hash alike.
template <class Unit>
quint32 jsonViewHash(const Unit *units, qsizetype size)
{
    if (size == 0)
        return 0;
    // For "id" the size is 2 and the middle and last unit are both d: 0x2 ^ 0x3480 ^ 0x190000 ^
    // 0xC800000 = 0xC993482. An empty key has returned above, since units[size - 1] needs at least
    // one unit.
    const quint32 mixed = quint32(size) ^ (quint32(char16_t(units[0])) << 7)
        ^ (quint32(char16_t(units[size / 2])) << 14) ^ (quint32(char16_t(units[size - 1])) << 21);
    return mixed * 0x9E3779B1u;
}

quint32 jsonViewHash(QStringView key)
{
    return jsonViewHash(key.utf16(), key.size());
}

quint32 jsonViewNodeHash(const JsonText &text, qsizetype key)
{
    // Raw bytes stand in for UTF-16 units only when the key is plain ASCII. An é is two bytes but
    // one unit, so such keys are decoded first, or find() would compute another hash for them.
    if (text.node(key).flags & (JsonText::Escaped | JsonText::NonAscii))
        return jsonViewHash(text.string(key));
    const QByteArrayView bytes = text.bytes(key);
    return jsonViewHash(reinterpret_cast<const uchar *>(bytes.data()), bytes.size());
}

bool jsonViewSameKey(const JsonText &text, qsizetype a, qsizetype b)
{
    const auto plain = [&text](qsizetype k) { return !(text.node(k).flags & (JsonText::Escaped | JsonText::NonAscii)); };
    if (plain(a) && plain(b))
        return text.bytes(a) == text.bytes(b);
    return text.string(a) == text.string(b);
}

} // namespace

void JsonTextMembers::index(const JsonText &text, qsizetype object)
{
    m_text = &text;
    qsizetype size = 8;
    // The size is a power of two, so the mask can wrap an index, and at least twice the member
    // count, so a probe always meets an empty slot. Five members take 16 slots; 32 still fit the
    // 64 inline ones, and 33 need 128 in m_more.
    while (size < 2 * text.count(object))
        size *= 2;
    m_mask = quint32(size - 1);
    m_more.clear();
    if (size > kInlineSlots)
        m_more.assign(size_t(size), Slot{0, -1});
    else
        std::fill_n(m_inline, size, Slot{0, -1});
    Slot *const entries = table();
    // k steps over key nodes: the value is at k + 1, and next(k + 1) passes its subtree to reach
    // the following key.
    for (qsizetype k = object + 1, last = text.next(object); k < last; k = text.next(k + 1)) {
        const quint32 hash = jsonViewNodeHash(text, k);
        // The multiplication mixes best into the high bits but the mask keeps the low ones, so the
        // halves are swapped first. find() must start and step the same way.
        for (quint32 at = ((hash >> 16) | (hash << 16)) & m_mask;; at = (at + 1) & m_mask) {
            Slot &slot = entries[at];
            if (slot.value < 0) {
                slot = {hash, qint32(k + 1)};
                break;
            }
            if (slot.hash == hash && jsonViewSameKey(text, slot.value - 1, k)) {
                slot.value = qint32(k + 1); // the later one, as Qt's reader keeps
                break;
            }
        }
    }
}

qsizetype JsonTextMembers::find(QStringView key) const
{
    const quint32 hash = jsonViewHash(key);
    const Slot *const entries = table();
    for (quint32 at = ((hash >> 16) | (hash << 16)) & m_mask;; at = (at + 1) & m_mask) {
        const Slot &slot = entries[at];
        // Slots are never emptied after index() fills them, so the first empty one on the probe
        // path proves the key absent.
        if (slot.value < 0)
            return -1;
        if (slot.hash == hash && m_text->equals(slot.value - 1, key))
            return slot.value;
    }
}

} // namespace platform::json
