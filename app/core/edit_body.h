#pragma once

// The body of an edit's save. It starts from the record as it was loaded
// and puts in only what the user changed, so a value the user left alone
// goes back exactly as stored, whatever the form shows for it: a field shown
// trimmed, defaulted (a detected country, a slider's lowest step) or
// prefixed ("https://") never rewrites the record on a save that changed
// something else.
//
// Whether a field changed is tracked from the edit itself (a keystroke, a
// pick, a toggle marks its key in `EditedKeys`), never by comparing what the
// form shows with what it showed at opening: a stored 0 shown as 1 and then
// set to 1 by the user is a change.
//
//   edit_body::EditBody body(m_stored, m_edited);      // m_stored: StoredRecord
//   body.put(u"title"_s, m_title->text().trimmed());   // shown when edited
//   body.keep(u"email"_s);                            // as stored
//   send(body.body());

#include "app/core/stored_record.h"
#include "platform/json/ordered_json.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace edit_body {

// The body keys the user changed since the form opened. A copy holds keys
// of its own; the marks a field connects (markOnChange) reach only the
// object they were connected to, and stop when it is gone, even while the
// form's widgets are still being torn down.
class EditedKeys
{
public:
    EditedKeys() = default;
    EditedKeys(std::initializer_list<QString> keys) : m_keys(std::make_shared<QSet<QString>>(keys)) {}
    EditedKeys(const EditedKeys &other) : m_keys(std::make_shared<QSet<QString>>(*other.m_keys)) {}
    EditedKeys &operator=(const EditedKeys &other)
    {
        *m_keys = *other.m_keys;
        return *this;
    }

    void mark(const QString &key) { m_keys->insert(key); }
    bool has(const QString &key) const { return m_keys->contains(key); }
    bool isEmpty() const { return m_keys->isEmpty(); }
    void clear() { m_keys->clear(); }

private:
    template <class Sender, class Signal>
    friend void markOnChange(Sender *sender, Signal signal, EditedKeys &edited, const QString &key);

    std::shared_ptr<QSet<QString>> m_keys = std::make_shared<QSet<QString>>();
};

// Marks `key` in `edited` on every emission of `signal` from now on. The
// signal is the field's user-edit one (textEdited, activated, clicked, a
// pick), never a change signal that the form's own set emits too
// (textChanged, currentIndexChanged, toggled): a value the form or another
// field sets is no edit (the source rule edit_mark_rule_test holds it).
template <class Sender, class Signal>
void markOnChange(Sender *sender, Signal signal, EditedKeys &edited, const QString &key)
{
    const std::weak_ptr<QSet<QString>> keys = edited.m_keys;
    QObject::connect(sender, signal, sender, [keys, key] {
        if (const std::shared_ptr<QSet<QString>> held = keys.lock())
            held->insert(key);
    });
}

// Runs `write` with a form's `marking` flag off: a value the form sets
// itself (a detected country, the code a dial box shows) marks no edit.
template <class F>
void unmarked(bool &marking, F &&write)
{
    const bool was = marking;
    marking = false;
    write();
    marking = was;
}

class EditBody
{
public:
    // `stored`: the record as the server sent it; `edited`: what the user
    // changed.
    EditBody(StoredRecord stored, EditedKeys edited);
    // A record not saved yet: nothing is stored, and each of `keys` goes as
    // the form shows it. An existing record's edit starts from its stored
    // record, never from none.
    static EditBody forNew(EditedKeys keys);
    // The stored record's member object `key` (a nested settings block) as
    // the record a nested body starts from.
    EditBody nested(const QString &key, EditedKeys edited) const;

    // `key` as the user left it: `shown` when they changed it, else the
    // stored value as it was loaded (left out when the record has none).
    EditBody &put(const QString &key, const platform::OrderedJsonValue &shown);
    // The same, with the shown value worked out only for a changed key.
    template <class F>
    EditBody &putWith(const QString &key, F &&shown)
    {
        if (m_edited.has(key))
            return set(key, shown());
        return keep(key);
    }
    // `key` as stored, whatever the form shows (left out when absent).
    EditBody &keep(const QString &key);
    // `key` for a value the record keeps under another name or inside a
    // member object (`storedAt`: the path of keys to it, e.g. {"user",
    // "name"}): `shown` when the user changed it, else the value found there
    // as stored (left out when the record has none).
    EditBody &putFrom(const QString &key, const QStringList &storedAt, const platform::OrderedJsonValue &shown);
    EditBody &keepFrom(const QString &key, const QStringList &storedAt);
    // A value the form always sends (an identifier, a value it derives).
    EditBody &set(const QString &key, const platform::OrderedJsonValue &value);
    // Every stored key not in the body yet, as stored, in the record's
    // order: keys the form does not know go back as they came.
    EditBody &keepRest();

    bool changed(const QString &key) const { return m_edited.has(key); }
    bool storedHas(const QString &key) const { return m_stored.contains(key); }
    QJsonValue stored(const QString &key) const { return m_stored.value(key); }
    const StoredRecord &storedRecord() const { return m_stored; }
    const EditedKeys &edited() const { return m_edited; }

    const platform::OrderedJsonObject &body() const { return m_body; }
    // The body's keys and values (for the stored record after the save).
    QJsonObject sentKeys() const;

private:
    StoredRecord m_stored;
    EditedKeys m_edited;
    platform::OrderedJsonObject m_body;
};

// The body of a write over a list of records (an option list's sync): one
// EditBody per stored row, in order, and the rows the user added, which have
// no stored record and send what the user gave them.
class EditBodyList
{
public:
    EditBodyList &append(EditBody row);
    EditBodyList &appendNew(platform::OrderedJsonObject row);

    const platform::OrderedJsonArray &body() const { return m_body; }
    qsizetype size() const { return m_size; }

private:
    platform::OrderedJsonArray m_body;
    qsizetype m_size = 0;
};

} // namespace edit_body
