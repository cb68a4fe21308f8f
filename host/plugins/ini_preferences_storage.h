#pragma once
// Named key-value stores as INI files in one folder ("<name>.ini").

#include "platform/plugins/preferences_storage_plugin.h"

#include <QHash>
#include <QString>

namespace host {

class IniPreferencesStorage final : public platform::PreferencesStoragePlugin
{
public:
    explicit IniPreferencesStorage(QString directory);

    std::shared_ptr<platform::KeyValueStore> open(const QString &name) override;

    static bool isValidName(const QString &name);

private:
    QString m_directory;
    QHash<QString, std::shared_ptr<platform::KeyValueStore>> m_open;
};

} // namespace host
