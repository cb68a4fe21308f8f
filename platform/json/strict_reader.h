#pragma once

// Type-checked reading of one JSON object, for the records whose reader must
// fail when a key holds the wrong JSON type (a quoted id, a text "true" for a
// boolean, an array where an object belongs). Missing and null values give
// the default; a wrong type marks the reader failed and keeps the first
// failure's message ("results[2].id: expected an integer, got a text").
// After a failure every read still answers its default, so a model's
// fromJson reads straight through and checks ok() once at the end.

#include "platform/json/json_read.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>
#include <type_traits>
#include <utility>

namespace platform::json {

class StrictReader
{
public:
    enum class Kind { Text, Integer, Number, Boolean, Array, Object };
    // A kind as failure messages name it ("an integer").
    static QString kindName(Kind kind);

    // `path` names the object in failure messages ("" for a body's root).
    explicit StrictReader(QJsonObject object, QString path = {});

    const QJsonObject &source() const { return m_object; }
    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    // Marks the read failed; only the first failure is kept.
    void fail(const QString &message);

    // A JSON string only.
    QString text(Keys keys, const QString &fallback = {});
    std::optional<QString> optText(Keys keys);
    // The same for a member already in hand (`value` of `key`), as a reader
    // walking its object once uses it.
    std::optional<QString> optTextOf(QStringView key, const QJsonValue &value);
    // Whether such a member is present and of `kind`: missing and null give
    // false, another kind fails the read (with this reader's path) and gives
    // false.
    bool holds(QStringView key, const QJsonValue &value, Kind kind);
    // Any scalar in its text form (see json_read.h); never fails.
    QString textForm(Keys keys, const QString &fallback = {}) const;
    std::optional<QString> optTextForm(Keys keys) const;
    // A JSON integer only (a numeric text fails).
    int integer(Keys keys, int fallback = 0);
    std::optional<int> optInteger(Keys keys);
    qint64 integer64(Keys keys, qint64 fallback = 0);
    std::optional<qint64> optInteger64(Keys keys);
    // Any JSON number.
    double number(Keys keys, double fallback = 0.0);
    std::optional<double> optNumber(Keys keys);
    // A JSON boolean only.
    bool boolean(Keys keys, bool fallback = false);
    std::optional<bool> optBoolean(Keys keys);
    // An array (empty when missing or null).
    QJsonArray array(Keys keys);
    // An object (none when missing or null).
    std::optional<QJsonObject> object(Keys keys);
    // Checks the type of a value that the record does not keep.
    void expect(Keys keys, Kind kind);

    // A nested record: `read(StrictReader &)` is given a reader over the
    // object; none when the key is missing or null, or when anything in it
    // fails (the failure is then this reader's).
    template <class F>
    auto nested(Keys keys, F &&read)
    {
        return nestedOf<StrictReader>(keys, std::forward<F>(read));
    }

    // An array whose every element must be an object, each read by
    // `read(StrictReader &)`; empty when missing, null, or failed.
    template <class F>
    auto objectList(Keys keys, F &&read)
    {
        return listOf<StrictReader>(keys, std::forward<F>(read));
    }

protected:
    // What a reader of records nested in an answer builds on (the app's
    // AnswerReader): the lookup, the child readers and their failures.
    struct Found
    {
        bool present = false;
        QStringView key;
        QJsonValue value;
    };

    // A reader of a member (index < 0) or an array element of `parent`'s
    // object. Its path in messages is made only when a read fails, so a
    // page of records spends nothing on it; `parent` and `key` outlive it.
    StrictReader(QJsonObject object, const StrictReader *parent, QStringView key, qsizetype index = -1);

    // The first present, non-null value; a value of another kind fails the
    // read and counts as not present.
    Found lookup(Keys keys, Kind kind);
    QString elementPath(QStringView key, qsizetype index) const;
    void failType(const QString &path, Kind expected, const QJsonValue &actual);
    bool adopt(const StrictReader &child);

    // nested() and objectList() over child readers of the type `Reader`
    // (this reader's own type, or a subclass that is what this reader is),
    // made as `Reader(object, parent, key, index)`.
    template <class Reader, class F>
    auto nestedOf(Keys keys, F &&read)
    {
        using T = std::decay_t<std::invoke_result_t<F &, Reader &>>;
        const Found found = lookup(keys, Kind::Object);
        if (!found.present)
            return std::optional<T>();
        Reader child(found.value.toObject(), static_cast<const Reader *>(this), found.key, -1);
        T record = std::invoke(read, child);
        if (!adopt(child))
            return std::optional<T>();
        return std::optional<T>(std::move(record));
    }

    template <class Reader, class F>
    auto listOf(Keys keys, F &&read)
    {
        using T = std::decay_t<std::invoke_result_t<F &, Reader &>>;
        QList<T> out;
        const Found found = lookup(keys, Kind::Array);
        if (!found.present)
            return out;
        const QJsonArray elements = found.value.toArray();
        out.reserve(elements.size());
        for (qsizetype i = 0; i < elements.size(); ++i) {
            const QJsonValue element = elements.at(i);
            if (!element.isObject()) {
                failType(elementPath(found.key, i), Kind::Object, element);
                return QList<T>();
            }
            Reader child(element.toObject(), static_cast<const Reader *>(this), found.key, i);
            T record = std::invoke(read, child);
            if (!adopt(child))
                return QList<T>();
            out.append(std::move(record));
        }
        return out;
    }

private:
    QString path() const;
    QString childPath(QStringView key) const;

    QJsonObject m_object;
    QString m_path;
    const StrictReader *m_parent = nullptr;
    QStringView m_key;
    qsizetype m_index = -1;
    QString m_error;
};

} // namespace platform::json
