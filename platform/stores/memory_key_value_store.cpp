/*
 * Holds text values in a sorted map, so keys() comes back in key order; the base class does the
 * typed conversions.
 */
#include "platform/stores/memory_key_value_store.h"

namespace platform {

bool MemoryKeyValueStore::contains(const QString &key) const
{
    return m_values.contains(key);
}

void MemoryKeyValueStore::remove(const QString &key)
{
    m_values.remove(key);
}

void MemoryKeyValueStore::clear()
{
    m_values.clear();
}

QStringList MemoryKeyValueStore::keys() const
{
    return m_values.keys();
}

std::optional<QString> MemoryKeyValueStore::readText(const QString &key) const
{
    // One lookup tells both whether the key exists and what it holds, so a stored empty text is
    // not taken for absent.
    const auto it = m_values.constFind(key);
    return it != m_values.cend() ? std::optional<QString>(*it) : std::nullopt;
}

void MemoryKeyValueStore::writeText(const QString &key, const QString &text)
{
    m_values.insert(key, text);
}

} // namespace platform
