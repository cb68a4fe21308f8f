#pragma once
// A stored record holding every value a form tends to rewrite on a save, and
// the check that a save sent it back untouched but for what the user edited.
//
// Each form's row extends the shared record with its own keys (its title,
// its status, its phone field…), opens the form over it, touches one field
// and saves:
//
//   const QJsonObject task = stored_fixture::record({{u"id"_s, 7}, {u"title"_s, u"Call back"_s},
//                                                    {u"status"_s, u"done"_s}});
//   backend.answer("GET", "/tasks/7/", loopback::Answer::json(task));
//   … open the editor, type " today" after the title, press Save …
//   EXPECT_TRUE(stored_fixture::sentStoredExcept(backend.requestsTo("PUT", "/tasks/7/").last(), task,
//                                                {{u"title"_s, u"Call back today"_s}}));
//
// The record stands for an answer: `answer()` gives it as the StoredRecord a
// reader makes of one, for a test that hands a stored record to a form
// directly.

#include "app/core/stored_record.h"
#include "tests/support/loopback/recorded_request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace stored_fixture {

using namespace Qt::StringLiterals;

// The awkward values, for a row that gives one of its own keys such a value.
inline QString padded() { return u"  Padded with blanks  "_s; }
inline QString phoneWithoutPlus() { return u"919876543210"_s; }
inline QString unknownStatus() { return u"archived-by-import"_s; }
inline QString unknownMode() { return u"semi-auto-v3"_s; }
inline QString htmlBody()
{
    return u"<div class=\"sig\"><p>Hi <b>there</b></p><img src=\"https://cdn.example.com/a.png\" width=\"40\"></div>"_s;
}

// The shared record: a stored null, numbers (an integer, a fraction, a
// zero), a key and a nested block no form knows, an unknown status and mode,
// text with surrounding blanks, a phone without "+", an empty country and an
// HTML body. `own` adds the form's keys and wins over a shared key of the
// same name.
inline QJsonObject record(std::initializer_list<std::pair<QString, QJsonValue>> own = {})
{
    QJsonObject json{
        {u"notes"_s, QJsonValue::Null},
        {u"score"_s, 7},
        {u"amount"_s, 1250.5},
        {u"retry_count"_s, 0},
        {u"server_only_flag"_s, true},
        {u"server_only_block"_s, QJsonObject{{u"source"_s, u"import"_s},
                                             {u"tags"_s, QJsonArray{u"a"_s, QJsonValue::Null, 3}},
                                             {u"weight"_s, QJsonValue::Null}}},
        {u"status"_s, unknownStatus()},
        {u"mode"_s, unknownMode()},
        {u"description"_s, padded()},
        {u"phone"_s, phoneWithoutPlus()},
        {u"country"_s, u""_s},
        {u"body"_s, htmlBody()},
    };
    for (const auto &[key, value] : own)
        json.insert(key, value);
    return json;
}

// The shared record with the keys of `own` put over it.
inline QJsonObject record(const QJsonObject &own)
{
    QJsonObject json = record();
    for (auto it = own.begin(); it != own.end(); ++it)
        json.insert(it.key(), it.value());
    return json;
}

// The same record as the StoredRecord a reader makes of the answer.
inline StoredRecord answer(std::initializer_list<std::pair<QString, QJsonValue>> own = {})
{
    return StoredRecord::fromAnswer(record(own));
}

namespace detail {

inline QString shown(const QJsonValue &value)
{
    if (value.isUndefined())
        return u"(absent)"_s;
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // A scalar, shown as JSON shows it (a text quoted, a null as null).
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

inline QJsonObject sentObject(const loopback::RecordedRequest &request, QString *problem)
{
    if (request.method.isEmpty())
        *problem = u"no request was sent"_s;
    else if (!request.json.isObject())
        *problem = u"%1 %2 sent no JSON object: %3"_s.arg(QString::fromLatin1(request.method), request.path,
                                                        QString::fromUtf8(request.body.left(200)));
    return request.json.toObject();
}

inline void compareKey(const QString &key, const QJsonValue &expected, const QJsonValue &sent, QStringList *differences)
{
    if (sent != expected)
        differences->append(u"  \"%1\": sent %2, expected %3"_s.arg(key, shown(sent), shown(expected)));
}

} // namespace detail

// The body `request` sent is `stored` with the `touched` keys put over it,
// and nothing else: every other key as stored (a null still null, a number
// still a number, the unknown keys there), no key added, none left out. A
// failure lists every key that differs.
inline ::testing::AssertionResult sentStoredExcept(const loopback::RecordedRequest &request, const QJsonObject &stored,
                                                   const QJsonObject &touched)
{
    QString problem;
    const QJsonObject sent = detail::sentObject(request, &problem);
    if (!problem.isEmpty())
        return ::testing::AssertionFailure() << problem.toStdString();
    QJsonObject expected = stored;
    for (auto it = touched.begin(); it != touched.end(); ++it)
        expected.insert(it.key(), it.value());
    QStringList differences;
    QSet<QString> keys;
    for (const QString &key : expected.keys())
        keys.insert(key);
    for (const QString &key : sent.keys())
        keys.insert(key);
    QStringList ordered(keys.cbegin(), keys.cend());
    ordered.sort();
    for (const QString &key : ordered)
        detail::compareKey(key, expected.value(key), sent.value(key), &differences);
    if (differences.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << request.method.toStdString() << ' ' << request.path.toStdString()
                                         << " rewrote the stored record:\n"
                                         << differences.join(u'\n').toStdString();
}

// Where a sent key is kept in the record when it is not under its own name:
// {"contact_person", {"user", "name"}}, {"email", {"emails", "0"}}.
using StoredAt = QList<std::pair<QString, QStringList>>;

namespace detail {

inline QJsonValue storedValue(const QJsonObject &stored, const QString &key, const StoredAt &storedAt)
{
    for (const auto &[sent, path] : storedAt) {
        if (sent != key)
            continue;
        QJsonValue value = stored;
        for (const QString &step : path) {
            bool index = false;
            const int at = step.toInt(&index);
            value = value.isArray() && index ? value.toArray().at(at) : value.toObject().value(step);
        }
        return value;
    }
    return stored.value(key);
}

} // namespace detail

// For a body that sends part of the record (a PATCH of one section): every
// key it sends that the record holds goes as stored, the `touched` keys go
// with the values given, and it adds no key beyond the record's and the
// touched ones. A key the record keeps elsewhere is read where `storedAt`
// says.
inline ::testing::AssertionResult bodyKeepsStored(const QJsonObject &sent, const QJsonObject &stored,
                                                  const QJsonObject &touched, const StoredAt &storedAt = {})
{
    QStringList differences;
    for (auto it = touched.begin(); it != touched.end(); ++it)
        detail::compareKey(it.key(), it.value(), sent.value(it.key()), &differences);
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        if (touched.contains(it.key()))
            continue;
        const QJsonValue kept = detail::storedValue(stored, it.key(), storedAt);
        if (kept.isUndefined())
            differences.append(u"  \"%1\": sent %2, not in the stored record"_s.arg(it.key(), detail::shown(it.value())));
        else
            detail::compareKey(it.key(), kept, it.value(), &differences);
    }
    if (differences.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the body rewrote the stored record:\n" << differences.join(u'\n').toStdString();
}

// The same for the body a request sent.
inline ::testing::AssertionResult sentPartKeepsStored(const loopback::RecordedRequest &request,
                                                      const QJsonObject &stored, const QJsonObject &touched,
                                                      const StoredAt &storedAt = {})
{
    QString problem;
    const QJsonObject sent = detail::sentObject(request, &problem);
    if (!problem.isEmpty())
        return ::testing::AssertionFailure() << problem.toStdString();
    return bodyKeepsStored(sent, stored, touched, storedAt) << " (" << request.method.toStdString() << ' '
                                                            << request.path.toStdString() << ')';
}

} // namespace stored_fixture
