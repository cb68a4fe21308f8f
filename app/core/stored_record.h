#pragma once

// A record as the server sent it: the JSON object of an answer, untouched.
//
// Only the readers that parse an answer make one (`fromAnswer`), and a typed
// model a page shows keeps its StoredRecord beside it. An edit's body starts
// from it (edit_body::EditBody takes nothing else), so a value the user left
// alone goes back exactly as it came: a stored null stays null, a number
// stays a number, a key the app does not know stays in the record. A record
// rebuilt from a typed model (where null has become "" and 0 a text) cannot
// be passed in its place.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

struct ApiResponse;

class StoredRecord
{
public:
    // No record (nothing was loaded): every key a body keeps is absent.
    StoredRecord() = default;

    // The object of an answer as parsed: the whole body, or an object found
    // in it (a "data" member, a "results" row). Readers call this on what
    // came from the server, never on an object they built.
    static StoredRecord fromAnswer(const QJsonObject &answerObject) { return StoredRecord(answerObject); }
    // The body of `response` when it is one JSON object; nothing otherwise.
    static std::optional<StoredRecord> fromResponse(const ApiResponse &response);
    // Each object of an answer's array, in order (other entries are skipped).
    static QList<StoredRecord> listFromAnswer(const QJsonArray &answerArray);

    // A member object as it came (an empty record when the member is not an
    // object): a nested settings block, a sub-record.
    StoredRecord child(const QString &key) const;

    bool isEmpty() const { return m_json.isEmpty(); }
    bool contains(const QString &key) const { return m_json.contains(key); }
    QJsonValue value(const QString &key) const { return m_json.value(key); }
    const QJsonObject &json() const { return m_json; }

    // The stored record after a save the server confirmed, so that the next
    // save keeps what this one sent: the record the answer carries when it
    // is a whole one (an object with an "id" and every key this record
    // holds); else this record with the keys the save sent put over it, and
    // over those the keys of an answer that is part of the record (an
    // object with an "id": a PATCH's echo of what it changed).
    StoredRecord updatedBy(const QJsonObject &sentKeys, const ApiResponse &answer) const;

    friend bool operator==(const StoredRecord &a, const StoredRecord &b) { return a.m_json == b.m_json; }

private:
    explicit StoredRecord(QJsonObject json) : m_json(std::move(json)) {}

    QJsonObject m_json;
};
