/*
 * Parses an answer into numbered nodes once, then lets each reader look at one object of it by
 * node number. A read finds its value node with member() and passes it to accepts(), which turns
 * absent and null into the default and records a wrong type as the failure. Nested objects and
 * list elements get child readers, whose failure adopt() copies up to the parent. Binding names
 * first only speeds up member(); the reads give the same values without it.
 */
#include "app/pelmora/data/pelmora_json.h"

#include "app/ui_kit/iso_date.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>

using platform::json::JsonText;
using Kind = PelmoraReader::Kind;

// Text that does not parse and a root that is not an object throw alike, so a reader can take the
// root node as an object without checking.
PelmoraJsonBody PelmoraJsonBody::parse(const QByteArray &text)
{
    std::optional<JsonText> document = JsonText::parse(text);
    if (!document || document->type(JsonText::root()) != JsonText::Type::Object)
        throw std::invalid_argument("the answer is not a JSON object");
    PelmoraJsonBody body;
    body.m_text = std::move(*document);
    return body;
}

// Goes through text so that built objects meet the same type rules as answers. A double holding
// 5.0 is written as 5 and therefore reads as an integer here.
PelmoraJsonBody PelmoraJsonBody::of(const QJsonObject &object)
{
    return parse(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject PelmoraJsonBody::object() const
{
    return m_text.value(JsonText::root()).toObject();
}

namespace {

// Keys are a few letters long: compared in place, length first.
bool pelmoraJsonSameKey(QStringView a, QStringView b)
{
    const qsizetype size = a.size();
    if (size != b.size())
        return false;
    const char16_t *x = a.utf16();
    const char16_t *y = b.utf16();
    // The sizes already match, so one shared start means equal keys; this is the usual hit when
    // both views come from the same literal.
    if (x == y)
        return true;
    for (qsizetype i = 0; i < size; ++i) {
        if (x[i] != y[i])
            return false;
    }
    return true;
}

QString pelmoraJsonDescribe(const JsonText &text, qsizetype value)
{
    switch (text.type(value)) {
    case JsonText::Type::String:
        return QStringLiteral("a text");
    case JsonText::Type::Boolean:
        return QStringLiteral("a boolean");
    case JsonText::Type::Number:
        // The integer form is empty for a number such as 5.0, so that one is described as a real
        // number.
        return text.integer(value) ? QStringLiteral("an integer") : QStringLiteral("a real number");
    case JsonText::Type::Array:
        return QStringLiteral("an array");
    case JsonText::Type::Object:
        return QStringLiteral("an object");
    case JsonText::Type::Null:
        break;
    }
    return QStringLiteral("null");
}

} // namespace

// The body is held by reference and must outlive the reader. The value slots are not filled here;
// the name count of 0 keeps member() from reading them until bindFields() has run.
PelmoraReader::PelmoraReader(const PelmoraJsonBody &body)
    : m_body(body)
    , m_object(JsonText::root())
{
}

// Keeps a pointer to the parent and a view of the key, so both must outlive the child, as they do
// while nested() or list() is running.
PelmoraReader::PelmoraReader(const PelmoraReader &parent, qsizetype object, QStringView key, qsizetype index)
    : m_body(parent.m_body)
    , m_object(object)
    , m_parent(&parent)
    , m_key(key)
    , m_index(index)
{
}

void PelmoraReader::fail(const QString &message)
{
    // An empty message is replaced because ok() tests for an empty error: stored as it is, the
    // failure would go unnoticed.
    if (m_error.isEmpty())
        m_error = message.isEmpty() ? QStringLiteral("unreadable record") : message;
}

QString PelmoraReader::path() const
{
    if (!m_parent)
        return {};
    // Each level asks its parent for the part before it. For element 2 of the root's "results"
    // this gives "results[2]", and childPath("id") on that reader gives "results[2].id".
    return m_index < 0 ? m_parent->childPath(m_key) : m_parent->elementPath(m_key, m_index);
}

QString PelmoraReader::childPath(QStringView key) const
{
    const QString own = path();
    // The root's own path is empty, so its members get no leading dot.
    return own.isEmpty() ? key.toString() : own + u'.' + key.toString();
}

QString PelmoraReader::elementPath(QStringView key, qsizetype index) const
{
    return childPath(key) + u'[' + QString::number(index) + u']';
}

void PelmoraReader::failType(const QString &path, Kind expected, qsizetype value)
{
    fail(QStringLiteral("%1: expected %2, got %3")
             .arg(path, platform::json::StrictReader::kindName(expected), pelmoraJsonDescribe(m_body.text(), value)));
}

bool PelmoraReader::adopt(const PelmoraReader &child)
{
    if (child.ok())
        return true;
    // The child's message already holds the full path from the root and is copied unchanged. If
    // this reader failed earlier, fail() keeps that first message.
    fail(child.error());
    return false;
}

void PelmoraReader::bindFields(const QStringView *names, qsizetype count)
{
    // A name left at -1 after the walk is known to be absent, so member() can answer without
    // searching.
    for (qsizetype n = 0; n < count; ++n)
        m_values[n] = -1;
    const JsonText &text = m_body.text();
    // Answers write their keys in one order: the name after the last one
    // found is nearly always the next key.
    qsizetype guess = 0;
    // A key sits at k and its value at k + 1; next(k + 1) steps over the whole value, nested
    // content included, to the following key. With names id, name, role and keys id, extra, name,
    // the guess moves to 1 after id, stays there over the unknown extra, and hits name at once.
    for (qsizetype k = m_object + 1, last = text.next(m_object); k < last; k = text.next(k + 1)) {
        qsizetype n = guess < count && text.equals(k, names[guess]) ? guess : -1;
        for (qsizetype i = 0; n < 0 && i < count; ++i) {
            if (text.equals(k, names[i]))
                n = i;
        }
        if (n >= 0) {
            // A repeated key overwrites the slot, so its later value wins.
            m_values[n] = k + 1;
            guess = n + 1;
        }
    }
    m_names = names;
    m_nameCount = count;
    m_nextName = 0;
}

qsizetype PelmoraReader::member(QStringView key)
{
    if (m_nameCount > 0) {
        // A record reads its members in the order it bound them: the next
        // name is nearly always the one asked for.
        qsizetype n = m_nextName < m_nameCount && pelmoraJsonSameKey(m_names[m_nextName], key) ? m_nextName : -1;
        for (qsizetype i = 0; n < 0 && i < m_nameCount; ++i) {
            if (pelmoraJsonSameKey(m_names[i], key))
                n = i;
        }
        // A bound name that was absent returns its -1 here; only a key outside the bound names
        // reaches the search below.
        if (n >= 0) {
            m_nextName = n + 1;
            return m_values[n];
        }
    }
    return m_body.text().member(m_object, key);
}

bool PelmoraReader::isKind(qsizetype value, Kind kind) const
{
    const JsonText &text = m_body.text();
    switch (kind) {
    case Kind::Text:
        return text.type(value) == JsonText::Type::String;
    case Kind::Integer:
        // Tests whether an integer form exists, not its value, so 0 counts as an integer.
        return text.type(value) == JsonText::Type::Number && text.integer(value);
    case Kind::Number:
        return text.type(value) == JsonText::Type::Number;
    case Kind::Boolean:
        return text.type(value) == JsonText::Type::Boolean;
    case Kind::Array:
        return text.type(value) == JsonText::Type::Array;
    case Kind::Object:
        return text.type(value) == JsonText::Type::Object;
    }
    return false;
}

bool PelmoraReader::accepts(QStringView key, qsizetype value, Kind kind)
{
    // The test for -1 comes first because an absent member has no node to ask for a type. Absent
    // and null return false without a failure; a wrong type returns false and records one. Callers
    // answer their default in both cases.
    if (value < 0 || m_body.text().type(value) == JsonText::Type::Null)
        return false;
    if (isKind(value, kind))
        return true;
    failType(childPath(key), kind, value);
    return false;
}

std::optional<QString> PelmoraReader::optText(QStringView key)
{
    const qsizetype value = member(key);
    if (!accepts(key, value, Kind::Text))
        return std::nullopt;
    return m_body.text().string(value);
}

QString PelmoraReader::firstText(std::initializer_list<QStringView> keys)
{
    for (QStringView key : keys) {
        const qsizetype value = member(key);
        if (value < 0 || m_body.text().type(value) == JsonText::Type::Null)
            continue;
        // The first value that is not null decides. An empty text ends the search with an empty
        // result, and a wrong type fails the read instead of moving on to the next key.
        return accepts(key, value, Kind::Text) ? m_body.text().string(value) : QString();
    }
    return {};
}

bool PelmoraReader::boolean(QStringView key)
{
    const qsizetype value = member(key);
    return accepts(key, value, Kind::Boolean) && m_body.text().boolean(value);
}

std::optional<QJsonObject> PelmoraReader::object(QStringView key)
{
    const qsizetype value = member(key);
    if (!accepts(key, value, Kind::Object))
        return std::nullopt;
    return m_body.text().value(value).toObject();
}

QList<std::pair<QString, qsizetype>> PelmoraReader::members(QStringView key)
{
    QList<std::pair<QString, qsizetype>> out;
    const qsizetype map = member(key);
    if (!accepts(key, map, Kind::Object))
        return out;
    const JsonText &text = m_body.text();
    for (qsizetype k = map + 1, last = text.next(map); k < last; k = text.next(k + 1)) {
        // A key written twice counts once, with its later value, in its later place.
        const QString name = text.string(k);
        // For a:1, b:2, a:3 the list ends as b:2, a:3.
        out.removeIf([&name](const auto &entry) { return entry.first == name; });
        out.append({name, k + 1});
    }
    return out;
}

// Pairs are used because a QJsonObject sorts its keys and would lose the answer's order.
QList<std::pair<QString, QJsonValue>> PelmoraReader::orderedObject(QStringView key)
{
    QList<std::pair<QString, QJsonValue>> out;
    for (const auto &[name, node] : members(key))
        out.append({name, m_body.text().value(node)});
    return out;
}

QJsonArray PelmoraReader::array(QStringView key)
{
    const qsizetype value = member(key);
    if (!accepts(key, value, Kind::Array))
        return {};
    return m_body.text().value(value).toArray();
}

void PelmoraReader::expect(QStringView key, Kind kind)
{
    // The result is ignored on purpose: the effect wanted is the failure accepts() records for a
    // wrong type.
    accepts(key, member(key), kind);
}

std::optional<qint64> PelmoraReader::optInteger(QStringView key)
{
    const qsizetype value = member(key);
    if (!accepts(key, value, Kind::Integer))
        return std::nullopt;
    return m_body.text().integer(value);
}

qint64 PelmoraReader::integer(QStringView key, qint64 fallback)
{
    return optInteger(key).value_or(fallback);
}

qint64 PelmoraReader::requiredInteger(QStringView key)
{
    const std::optional<qint64> value = optInteger(key);
    // A wrong type has already been recorded by optInteger(), so "required" is reported only for
    // an absent or null value. The 0 returned then means nothing unless ok() holds.
    if (!value && ok())
        fail(childPath(key) + QStringLiteral(": required"));
    return value.value_or(0);
}

namespace {

qint64 pelmoraJsonTruncated(const JsonText &text, qsizetype number)
{
    // The integer form is tried first because a double cannot hold every whole number above 2^53:
    // 9007199254740993 would come out changed. Otherwise the fraction is cut towards zero, so 2.9
    // gives 2 and -2.9 gives -2.
    if (const std::optional<qint64> whole = text.integer(number))
        return *whole;
    return qint64(std::trunc(text.number(number)));
}

} // namespace

qint64 PelmoraReader::truncated(QStringView key, qint64 fallback)
{
    const qsizetype value = member(key);
    return accepts(key, value, Kind::Number) ? pelmoraJsonTruncated(m_body.text(), value) : fallback;
}

// None covers empty and unreadable text alike; requiredDateTime() turns it into a failure,
// lenientDateTime() passes it on.
std::optional<QDateTime> pelmoraParseDateTime(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // The shapes the backend sends take the hand-written reader; anything
    // else Qt's.
    if (const std::optional<IsoDate::Parsed> fast = IsoDate::parse(text))
        return fast->instant();
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

QDateTime PelmoraReader::requiredDateTime(QStringView key)
{
    const std::optional<QString> raw = optText(key);
    // Holds for a wrong type here and for any earlier failure of this reader, so after one failure
    // even a readable date comes back as an invalid QDateTime.
    if (!ok())
        return {};
    if (!raw) {
        fail(childPath(key) + QStringLiteral(": required date-time is missing"));
        return {};
    }
    const std::optional<QDateTime> parsed = pelmoraParseDateTime(*raw);
    if (!parsed) {
        fail(childPath(key) + QStringLiteral(": unreadable date-time"));
        return {};
    }
    return *parsed;
}

std::optional<QDateTime> PelmoraReader::lenientDateTime(QStringView key)
{
    const std::optional<QString> raw = optText(key);
    // A wrong type also ends here as none, but optText() has by then failed the read.
    if (!raw)
        return std::nullopt;
    return pelmoraParseDateTime(*raw);
}

QList<std::pair<QString, qint64>> PelmoraReader::countMap(QStringView key)
{
    QList<std::pair<QString, qint64>> out;
    const JsonText &text = m_body.text();
    for (const auto &[name, node] : members(key)) {
        // Tested directly and not through accepts(), so a null count fails too, unlike a null
        // field elsewhere. One bad entry drops the counts gathered before it.
        if (text.type(node) != JsonText::Type::Number) {
            fail(childPath(key) + u'.' + name + QStringLiteral(": expected a number"));
            return {};
        }
        out.append({name, pelmoraJsonTruncated(text, node)});
    }
    return out;
}
