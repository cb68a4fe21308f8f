#pragma once

// Strict reading of the outreach pipeline's answers.
//
// A key holds one JSON type; an absent or null value takes the record's
// default; a value of another type makes the whole answer unreadable. A Qt
// JSON document keeps 5 and 5.0 alike, so an answer is read from its text:
// the keys that carry a number written with a fraction or an exponent are
// noted while the text is parsed, and an integer field under such a key fails.

#include "platform/json/strict_reader.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QString>

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>

// One answer body: its root object and the keys with real-number literals.
class PelmoraJsonBody
{
public:
    // Throws std::invalid_argument when the text is not a JSON object.
    static PelmoraJsonBody parse(const QByteArray &text);
    // A body built in code (its numbers carry no literal form).
    static PelmoraJsonBody of(QJsonObject object);

    const QJsonObject &object() const { return m_object; }
    bool hasRealLiteral(QStringView key) const { return m_realKeys && m_realKeys->contains(key.toString()); }
    // The keys of the next object written under `key`, in the text's order
    // (a Qt JSON object sorts its keys); each call moves to the next such
    // object. Empty for a body built in code.
    QStringList nextKeyOrder(const QString &key) const;

private:
    QJsonObject m_object;
    QByteArray m_text;
    std::shared_ptr<const QSet<QString>> m_realKeys;
    mutable QHash<QString, std::pair<QList<QStringList>, int>> m_keyOrders;
    friend class PelmoraReader;
};

// A strict reader that also knows the body's real-number keys.
class PelmoraReader
{
public:
    PelmoraReader(platform::json::StrictReader &reader, const PelmoraJsonBody &body)
        : r(reader), m_body(body) {}

    platform::json::StrictReader &r;

    // Finds the members a record reads in one walk over its object: the
    // reads below then search no object, and a key the record lacks costs
    // nothing. A key outside `names` is still looked up; `names` outlives
    // the reader.
    template <std::size_t N>
    void bindFields(const QStringView (&names)[N])
    {
        static_assert(N <= kMaxFields);
        bindFields(names, qsizetype(N));
    }

    QString text(QStringView key) { return optText(key).value_or(QString()); }
    std::optional<QString> optText(QStringView key);
    // The first present, non-null one of `keys`, which must be a text.
    QString firstText(std::initializer_list<QStringView> keys);
    bool boolean(QStringView key);
    // An object; none when absent or null.
    std::optional<QJsonObject> object(QStringView key);
    // Checks the type of a value that the record does not keep.
    void expect(QStringView key, platform::json::StrictReader::Kind kind);
    // A JSON integer written without fraction or exponent.
    qint64 integer(QStringView key, qint64 fallback = 0);
    std::optional<qint64> optInteger(QStringView key);
    // An integer that must be present and not null.
    qint64 requiredInteger(QStringView key);
    // Any JSON number, its fraction dropped.
    qint64 truncated(QStringView key, qint64 fallback = 0);
    // An ISO 8601 date-time text; a missing or unreadable one fails the read.
    QDateTime requiredDateTime(QStringView key);
    // A JSON string read as a date-time; none when absent, null or unreadable
    // (a value that is not a text still fails).
    std::optional<QDateTime> lenientDateTime(QStringView key);
    // An object of numbers, each with its fraction dropped, in the answer's
    // key order.
    QList<std::pair<QString, qint64>> countMap(QStringView key);

    const PelmoraJsonBody &body() const { return m_body; }

private:
    static constexpr qsizetype kMaxFields = 24;

    void bindFields(const QStringView *names, qsizetype count);
    // The member in place (no copy of its value is made).
    std::optional<QJsonValueConstRef> member(QStringView key);
    // Whether `value` is present and of `kind`; another kind fails the read.
    bool accepts(QStringView key, const std::optional<QJsonValueConstRef> &value,
                 platform::json::StrictReader::Kind kind);

    const PelmoraJsonBody &m_body;
    const QStringView *m_names = nullptr;
    qsizetype m_nameCount = 0;
    qsizetype m_nextName = 0;
    // Each bound name's position in the object, -1 when absent.
    qsizetype m_positions[kMaxFields];
};

// An ISO 8601 date-time: with "Z" or an offset an instant, without one local
// time. None when unreadable.
std::optional<QDateTime> pelmoraParseDateTime(const QString &text);

// Reads `record` with `read(PelmoraReader &)`; throws std::invalid_argument
// with the reader's first failure.
template <class F>
auto pelmoraReadRecord(const PelmoraJsonBody &body, const QJsonObject &record, F &&read)
{
    platform::json::StrictReader strict(record);
    PelmoraReader reader(strict, body);
    auto value = read(reader);
    if (!strict.ok())
        throw std::invalid_argument(strict.error().toStdString());
    return value;
}

// The records of the body's "results" array (required when `required`; else
// absent or null gives none); throws on the first unreadable element.
template <class F>
auto pelmoraReadResults(const PelmoraJsonBody &body, F &&read, bool required = true)
{
    platform::json::StrictReader strict(body.object());
    PelmoraReader outer(strict, body);
    if (required && !body.object().value(QStringLiteral("results")).isArray())
        throw std::invalid_argument("results: expected an array");
    auto list = strict.objectList({u"results"}, [&](platform::json::StrictReader &element) {
        PelmoraReader reader(element, body);
        return read(reader);
    });
    if (!strict.ok())
        throw std::invalid_argument(strict.error().toStdString());
    return list;
}
