#include "app/core/edit_body.h"

#include <utility>

namespace edit_body {

EditBody::EditBody(QJsonObject stored, EditedKeys edited) : m_stored(std::move(stored)), m_edited(std::move(edited)) {}

EditBody &EditBody::put(const QString &key, const platform::OrderedJsonValue &shown)
{
    if (m_edited.has(key))
        return set(key, shown);
    return keep(key);
}

EditBody &EditBody::keep(const QString &key)
{
    if (m_stored.contains(key))
        m_body.insert(key, m_stored.value(key));
    return *this;
}

EditBody &EditBody::set(const QString &key, const platform::OrderedJsonValue &value)
{
    m_body.insert(key, value);
    return *this;
}

EditBody &EditBody::keepRest()
{
    for (auto it = m_stored.constBegin(); it != m_stored.constEnd(); ++it) {
        if (!m_body.contains(it.key()))
            m_body.insert(it.key(), QJsonValue(it.value()));
    }
    return *this;
}

} // namespace edit_body
