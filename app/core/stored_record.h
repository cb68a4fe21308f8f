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
//
// A record read from an answer's text (a JsonText node) keeps the answer's
// bytes (shared with every record of that answer) and its own range of them,
// and is parsed only when a key or the object is asked for; copies share
// that one parse. Two such records compare by their bytes first. The record
// of a whole body read in place (`fromBody`) also keeps the body's JsonText,
// so that an AnswerReader over it reads the records it holds from the text.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <concepts>
#include <memory>
#include <optional>

struct ApiResponse;

class AnswerReader;

namespace platform::json {
class JsonText;
class JsonView;
}

class StoredRecord
{
public:
    // No record (nothing was loaded): every key a body keeps is absent.
    StoredRecord() = default;

    // The object of an answer as parsed: the whole body, or an object found
    // in it (a "data" member, a "results" row). Readers call this on what
    // came from the server, never on an object they built.
    static StoredRecord fromAnswer(const QJsonObject &answerObject) { return StoredRecord(answerObject); }
    // The same for the object a view of the answer holds: a node of the
    // answer's text stays its text until it is asked for. (A template, so
    // that `fromAnswer({})` stays the empty object's.)
    static StoredRecord fromAnswer(const std::same_as<platform::json::JsonView> auto &answerObject)
    {
        return fromAnswerView(answerObject);
    }
    // The body of `response` when it is one JSON object; nothing otherwise.
    static std::optional<StoredRecord> fromResponse(const ApiResponse &response);
    // The same body read in place (json_text.h): the body when Qt's reader
    // reads it as one JSON object, nothing otherwise.
    static std::optional<StoredRecord> fromBody(const QByteArray &body);
    // Each object of an answer's array, in order (other entries are skipped).
    static QList<StoredRecord> listFromAnswer(const QJsonArray &answerArray);

    // A member object as it came (an empty record when the member is not an
    // object): a nested settings block, a sub-record.
    StoredRecord child(const QString &key) const;

    bool isEmpty() const;
    bool contains(const QString &key) const { return json().contains(key); }
    QJsonValue value(const QString &key) const { return json().value(key); }
    const QJsonObject &json() const;

    // The stored record after a save the server confirmed, so that the next
    // save keeps what this one sent: the record the answer carries when it
    // is a whole one (an object with an "id" and every key this record
    // holds); else this record with the keys the save sent put over it, and
    // over those the keys of an answer that is part of the record (an
    // object with an "id": a PATCH's echo of what it changed).
    StoredRecord updatedBy(const QJsonObject &sentKeys, const ApiResponse &answer) const;

    friend bool operator==(const StoredRecord &a, const StoredRecord &b);

private:
    friend class AnswerReader; // reads the record through view()
    struct Text;

    explicit StoredRecord(QJsonObject json) : m_json(std::move(json)) {}
    static StoredRecord fromAnswerView(const platform::json::JsonView &answerObject);
    // The record of the object `node` of `document`, kept as its bytes.
    static std::shared_ptr<Text> textOf(const platform::json::JsonText &document, qsizetype node);

    // The record as a view: a node of the body's text for a record of
    // fromBody(), the object in Qt's form otherwise.
    platform::json::JsonView view() const;

    QJsonObject m_json;
    // A record still in its answer's text; m_json is then unused.
    std::shared_ptr<const Text> m_text;
};
