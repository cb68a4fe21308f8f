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
//   edit_body::EditBody body(storedRecord, m_edited);
//   body.put(u"title"_s, m_title->text().trimmed());   // shown when edited
//   body.keep(u"email"_s);                            // as stored
//   send(body.body());

#include "platform/json/ordered_json.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QString>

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

// Marks `key` in `edited` on every emission of `signal` from now on: a form
// connects its field's change signal once it has set the stored value, so
// opening never counts as an edit.
template <class Sender, class Signal>
void markOnChange(Sender *sender, Signal signal, EditedKeys &edited, const QString &key)
{
    const std::weak_ptr<QSet<QString>> keys = edited.m_keys;
    QObject::connect(sender, signal, sender, [keys, key] {
        if (const std::shared_ptr<QSet<QString>> held = keys.lock())
            held->insert(key);
    });
}

class EditBody
{
public:
    // `stored`: the record as loaded, under the body's keys; `edited`: what
    // the user changed.
    EditBody(QJsonObject stored, EditedKeys edited);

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
    // A value the form always sends (an identifier, a value it derives).
    EditBody &set(const QString &key, const platform::OrderedJsonValue &value);
    // Every stored key not in the body yet, as stored, in the record's
    // order: keys the form does not know go back as they came.
    EditBody &keepRest();

    bool changed(const QString &key) const { return m_edited.has(key); }
    bool storedHas(const QString &key) const { return m_stored.contains(key); }
    QJsonValue stored(const QString &key) const { return m_stored.value(key); }
    const EditedKeys &edited() const { return m_edited; }

    const platform::OrderedJsonObject &body() const { return m_body; }

private:
    QJsonObject m_stored;
    EditedKeys m_edited;
    platform::OrderedJsonObject m_body;
};

} // namespace edit_body
