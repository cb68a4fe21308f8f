#pragma once

// Type-checked reading of one JSON object, for the records whose reader must
// fail when a key holds the wrong JSON type (a quoted id, a text "true" for a
// boolean, an array where an object belongs). Missing and null values give
// the default; a wrong type marks the reader failed and keeps the first
// failure's message ("results[2].id: expected an integer, got a text").
// After a failure every read still answers its default, so a model's
// fromJson reads straight through and checks ok() once at the end.
//
// The object read is a QJsonObject or a node of an answer's text
// (JsonText, through a JsonView): one reader, the same rules, lookups and
// messages for both; a record reads from the text without building Qt's
// values of what it does not keep.

#include "platform/json/json_read.h"
#include "platform/json/json_view.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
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
    // The object `object` views (a node of a JsonText document, which then
    // outlives the reader; anything but an object reads as an empty one).
    explicit StrictReader(const JsonView &object, QString path = {});

    // The object in Qt's form (for a node, built on the first call).
    const QJsonObject &source() const;
    // The object as a view (a node stays a node).
    JsonView view() const;
    // The member `key` as it is: absent when missing.
    JsonView member(QStringView key) const;
    // The first present, non-null member among `keys`; absent when none.
    JsonView find(Keys keys) const;
    // The first present, non-null member among `keys`, which must be of
    // `kind`: another kind fails the read and gives an absent view.
    JsonView valueOf(Keys keys, Kind kind) { return lookup(keys, kind).value; }
    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    // Marks the read failed; only the first failure is kept.
    void fail(const QString &message);

    // A JSON string only.
    QString text(Keys keys, const QString &fallback = {});
    std::optional<QString> optText(Keys keys);
    // The same for a member already in hand (`value` of `key`), as a reader
    // walking its object once uses it.
    std::optional<QString> optTextOf(QStringView key, const JsonView &value);
    // Whether such a member is present and of `kind`: missing and null give
    // false, another kind fails the read (with this reader's path) and gives
    // false.
    bool holds(QStringView key, const JsonView &value, Kind kind);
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
        JsonView value;
    };

    // A reader of a member (index < 0) or an array element of `parent`'s
    // object. Its path in messages is made only when a read fails, so a
    // page of records spends nothing on it; `parent` and `key` outlive it.
    StrictReader(const JsonView &object, const StrictReader *parent, QStringView key, qsizetype index = -1);

    // The first present, non-null value; a value of another kind fails the
    // read and counts as not present.
    Found lookup(Keys keys, Kind kind);
    QString elementPath(QStringView key, qsizetype index) const;
    void failType(const QString &path, Kind expected, const JsonView &actual);
    bool adopt(const StrictReader &child);

    // nested() and objectList() over child readers of the type `Reader`
    // (this reader's own type, or a subclass that is what this reader is),
    // made as `Reader(view, parent, key, index)` over a view of the object.
    template <class Reader, class F>
    auto nestedOf(Keys keys, F &&read)
    {
        using T = std::decay_t<std::invoke_result_t<F &, Reader &>>;
        const Found found = lookup(keys, Kind::Object);
        if (!found.present)
            return std::optional<T>();
        Reader child(found.value, static_cast<const Reader *>(this), found.key, -1);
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
        out.reserve(found.value.size());
        qsizetype i = 0;
        for (const JsonView element : found.value) {
            if (!element.isObject()) {
                failType(elementPath(found.key, i), Kind::Object, element);
                return QList<T>();
            }
            Reader child(element, static_cast<const Reader *>(this), found.key, i);
            T record = std::invoke(read, child);
            if (!adopt(child))
                return QList<T>();
            out.append(std::move(record));
            ++i;
        }
        return out;
    }

private:
    void take(const JsonView &object);
    QString path() const;
    QString childPath(QStringView key) const;
    // A value in Qt's form; a node's container built once for each text
    // (shared by every reader under the same root).
    QJsonValue qtForm(const JsonView &value) const;

    // The object of a Qt source; of a node, its Qt form once asked for.
    mutable QJsonObject m_object;
    mutable bool m_built = true;
    const JsonText *m_text = nullptr;
    qsizetype m_node = -1;
    // A node's members, indexed at the first lookup.
    mutable JsonTextMembers m_members;
    struct QtForms;
    mutable std::shared_ptr<QtForms> m_qtForms;
    QString m_path;
    const StrictReader *m_parent = nullptr;
    QStringView m_key;
    qsizetype m_index = -1;
    QString m_error;
};

} // namespace platform::json
