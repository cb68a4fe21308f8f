/*
 * Hands out key-value stores by name, creating each on first request and returning the same shared
 * object afterwards, so users of one name work on one instance.
 */
#include "host/plugins/ini_preferences_storage.h"

#include "platform/stores/ini_key_value_store.h"

#include <QDir>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace host {

IniPreferencesStorage::IniPreferencesStorage(QString directory)
    : m_directory(std::move(directory))
{
}

bool IniPreferencesStorage::isValidName(const QString &name)
{
    // A plain file name inside the folder: letters, digits, '_', '.' and '-'
    // only (no separators), and not "." or "..".
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // Compared by character code so that only ASCII passes: "ui.v2" is accepted, "a/b" and "é" are
    // not.
    return std::all_of(name.cbegin(), name.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
               || u == u'.' || u == u'-';
    });
}

std::shared_ptr<platform::KeyValueStore> IniPreferencesStorage::open(const QString &name)
{
    if (!isValidName(name))
        throw std::invalid_argument("Not a store name: " + name.toStdString());
    // operator[] inserts an empty pointer for a new name, and the reference lets the lines below
    // fill that slot.
    auto &store = m_open[name];
    if (!store)
        store = std::make_shared<platform::IniKeyValueStore>(QDir(m_directory).filePath(name + QStringLiteral(".ini")));
    return store;
}

} // namespace host
