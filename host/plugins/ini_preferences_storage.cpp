#include "host/plugins/ini_preferences_storage.h"

#include "platform/stores/ini_key_value_store.h"

#include <QDir>
#include <QRegularExpression>

#include <stdexcept>
#include <utility>

namespace host {

IniPreferencesStorage::IniPreferencesStorage(QString directory)
    : m_directory(std::move(directory))
{
}

bool IniPreferencesStorage::isValidName(const QString &name)
{
    // A plain file name inside the folder: no separators, no "." or "..".
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    return pattern.match(name).hasMatch() && name != QLatin1String(".") && name != QLatin1String("..");
}

std::shared_ptr<platform::KeyValueStore> IniPreferencesStorage::open(const QString &name)
{
    if (!isValidName(name))
        throw std::invalid_argument("Not a store name: " + name.toStdString());
    auto &store = m_open[name];
    if (!store)
        store = std::make_shared<platform::IniKeyValueStore>(QDir(m_directory).filePath(name + QStringLiteral(".ini")));
    return store;
}

} // namespace host
