#pragma once

// Strict reading of the outreach pipeline's answers.
//
// A key holds one JSON type; an absent or null value takes the record's
// default; a value of another type makes the whole answer unreadable. An
// answer is read straight from its text (platform/json/json_text.h): keys
// are compared in place, a text becomes a QString only when a record keeps
// it, and a number written with a fraction or an exponent (5.0, 1e3) is not
// an integer.
//
// Failures name their place ("results[2].id: expected an integer, got a
// text"); only the first is kept, and after it every read still answers its
// default, so a record reads straight through and is checked once.

#include "platform/json/json_text.h"
#include "platform/json/strict_reader.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

// One answer body: its text read into nodes, its root an object.
class PelmoraJsonBody
{
public:
    // Throws std::invalid_argument when the text is not a JSON object.
    static PelmoraJsonBody parse(const QByteArray &text);
    // A body built in code, read through its written form.
    static PelmoraJsonBody of(const QJsonObject &object);

    // The root object in Qt's form, built on each call.
    QJsonObject object() const;
    const platform::json::JsonText &text() const { return m_text; }

private:
    platform::json::JsonText m_text;
};

// Reads one object of an answer; made for a record's read(PelmoraReader &).
class PelmoraReader
{
public:
    using Kind = platform::json::StrictReader::Kind;

    // A reader of `body`'s root object.
    explicit PelmoraReader(const PelmoraJsonBody &body);

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    // Marks the read failed; only the first failure is kept.
    void fail(const QString &message);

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
    // An object in Qt's form; none when absent or null.
    std::optional<QJsonObject> object(QStringView key);
    // An object's members in the answer's key order (a key written twice
    // counts once, at its last place); empty when absent or null.
    QList<std::pair<QString, QJsonValue>> orderedObject(QStringView key);
    // An array in Qt's form; empty when absent or null.
    QJsonArray array(QStringView key);
    // Checks the type of a value that the record does not keep.
    void expect(QStringView key, Kind kind);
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
    // key order (a key written twice counts once, at its last place).
    QList<std::pair<QString, qint64>> countMap(QStringView key);

    // A nested object read by `read(PelmoraReader &)`; none when absent or
    // null, or when anything in it fails (the failure is then this reader's).
    template <class F>
    auto nested(QStringView key, F &&read)
    {
        using T = std::decay_t<std::invoke_result_t<F &, PelmoraReader &>>;
        const qsizetype value = member(key);
        if (!accepts(key, value, Kind::Object))
            return std::optional<T>();
        PelmoraReader child(*this, value, key, -1);
        T record = std::invoke(read, child);
        if (!adopt(child))
            return std::optional<T>();
        return std::optional<T>(std::move(record));
    }

    // An array whose every element must be an object, each read by
    // `read(PelmoraReader &)`; empty when absent, null, or failed.
    template <class F>
    auto list(QStringView key, F &&read)
    {
        using T = std::decay_t<std::invoke_result_t<F &, PelmoraReader &>>;
        QList<T> out;
        const qsizetype array = member(key);
        if (!accepts(key, array, Kind::Array))
            return out;
        const platform::json::JsonText &text = m_body.text();
        out.reserve(text.count(array));
        qsizetype i = 0;
        for (qsizetype element = array + 1, last = text.next(array); element < last;
             element = text.next(element), ++i) {
            if (text.type(element) != platform::json::JsonText::Type::Object) {
                failType(elementPath(key, i), Kind::Object, element);
                return QList<T>();
            }
            PelmoraReader child(*this, element, key, i);
            T record = std::invoke(read, child);
            if (!adopt(child))
                return QList<T>();
            out.append(std::move(record));
        }
        return out;
    }

private:
    static constexpr qsizetype kMaxFields = 24;

    // A reader of a member (index < 0) or an array element of `parent`'s
    // object; its path is made only when a read fails.
    PelmoraReader(const PelmoraReader &parent, qsizetype object, QStringView key, qsizetype index);

    void bindFields(const QStringView *names, qsizetype count);
    // The members of the object `key` (its names and value nodes) in the
    // answer's order; empty when absent or null.
    QList<std::pair<QString, qsizetype>> members(QStringView key);
    // The node of the member `key`, -1 when absent.
    qsizetype member(QStringView key);
    // Whether `value` is present, not null and of `kind`; another kind fails
    // the read.
    bool accepts(QStringView key, qsizetype value, Kind kind);
    bool isKind(qsizetype value, Kind kind) const;
    void failType(const QString &path, Kind expected, qsizetype value);
    bool adopt(const PelmoraReader &child);
    QString path() const;
    QString childPath(QStringView key) const;
    QString elementPath(QStringView key, qsizetype index) const;

    const PelmoraJsonBody &m_body;
    qsizetype m_object;
    const PelmoraReader *m_parent = nullptr;
    QStringView m_key;
    qsizetype m_index = -1;
    QString m_error;
    const QStringView *m_names = nullptr;
    qsizetype m_nameCount = 0;
    qsizetype m_nextName = 0;
    // Each bound name's value node, -1 when absent.
    qsizetype m_values[kMaxFields];
};

// An ISO 8601 date-time: with "Z" or an offset an instant, without one local
// time. None when unreadable.
std::optional<QDateTime> pelmoraParseDateTime(const QString &text);

// Reads the body's root object with `read(PelmoraReader &)`; throws
// std::invalid_argument with the reader's first failure.
template <class F>
auto pelmoraReadRecord(const PelmoraJsonBody &body, F &&read)
{
    PelmoraReader reader(body);
    auto value = read(reader);
    if (!reader.ok())
        throw std::invalid_argument(reader.error().toStdString());
    return value;
}

// The records of the root's array `key` (absent or null gives none); throws
// on the first unreadable element.
template <class F>
auto pelmoraReadList(const PelmoraJsonBody &body, QStringView key, F &&read)
{
    PelmoraReader reader(body);
    auto list = reader.list(key, read);
    if (!reader.ok())
        throw std::invalid_argument(reader.error().toStdString());
    return list;
}

// The records of the body's "results" array (required when `required`);
// throws on the first unreadable element.
template <class F>
auto pelmoraReadResults(const PelmoraJsonBody &body, F &&read, bool required = true)
{
    const platform::json::JsonText &text = body.text();
    const qsizetype results = text.member(platform::json::JsonText::root(), u"results");
    if (required && (results < 0 || text.type(results) != platform::json::JsonText::Type::Array))
        throw std::invalid_argument("results: expected an array");
    return pelmoraReadList(body, u"results", std::forward<F>(read));
}
