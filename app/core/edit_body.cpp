/*
 * Builds the JSON body of a save by choosing, key by key, between the value the form shows and the
 * value the record was loaded with. The edited marks decide for put and putFrom, while keep,
 * keepFrom and keepRest take the stored value and set takes the given one. Calls return the body
 * itself, so they can be chained.
 */
#include "app/core/edit_body.h"

#include <utility>

namespace edit_body {

EditBody::EditBody(StoredRecord stored, EditedKeys edited) : m_stored(std::move(stored)), m_edited(std::move(edited)) {}

// With an empty record keep() finds nothing, so a put() whose key is not in `keys` adds nothing to
// the body.
EditBody EditBody::forNew(EditedKeys keys)
{
    const StoredRecord nothing;
    return EditBody(nothing, std::move(keys));
}

EditBody EditBody::nested(const QString &key, EditedKeys edited) const
{
    return EditBody(m_stored.child(key), std::move(edited));
}

QJsonObject EditBody::sentKeys() const
{
    return m_body.toJsonObject();
}

EditBody &EditBody::put(const QString &key, const platform::OrderedJsonValue &shown)
{
    if (m_edited.has(key))
        return set(key, shown);
    return keep(key);
}

EditBody &EditBody::keep(const QString &key)
{
    // Tests for presence, not for a value: a key stored as null is sent as null, and only a
    // missing key is left out.
    if (m_stored.contains(key))
        m_body.insert(key, m_stored.value(key));
    return *this;
}

EditBody &EditBody::putFrom(const QString &key, const QStringList &storedAt, const platform::OrderedJsonValue &shown)
{
    if (m_edited.has(key))
        return set(key, shown);
    return keepFrom(key, storedAt);
}

EditBody &EditBody::keepFrom(const QString &key, const QStringList &storedAt)
{
    // Walks down one key per step: for {"user", "name"} the value is first the whole record, then
    // the "user" object, then the name. A missing key or a non-object on the way leaves the body
    // untouched.
    QJsonValue value = m_stored.json();
    for (const QString &step : storedAt) {
        if (!value.isObject())
            return *this;
        const QJsonObject object = value.toObject();
        if (!object.contains(step))
            return *this;
        value = object.value(step);
    }
    if (!storedAt.isEmpty())
        m_body.insert(key, value);
    return *this;
}

EditBody &EditBody::set(const QString &key, const platform::OrderedJsonValue &value)
{
    m_body.insert(key, value);
    return *this;
}

EditBody &EditBody::keepRest()
{
    const QJsonObject &stored = m_stored.json();
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        // Keys already in the body win, so an edited value is not overwritten by the stored one.
        if (!m_body.contains(it.key()))
            m_body.insert(it.key(), QJsonValue(it.value()));
    }
    return *this;
}

EditBodyList &EditBodyList::append(EditBody row)
{
    m_body.append(row.body());
    ++m_size;
    return *this;
}

EditBodyList &EditBodyList::appendNew(platform::OrderedJsonObject row)
{
    m_body.append(std::move(row));
    ++m_size;
    return *this;
}

} // namespace edit_body
