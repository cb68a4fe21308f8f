#pragma once
// A key-value store in an INI file. Every write is flushed to the file
// before it returns.

#include "platform/stores/key_value_store.h"

#include <memory>

class QSettings;

namespace platform {

class IniKeyValueStore final : public TextKeyValueStore
{
public:
    // Creates the file's folder when it does not exist yet.
    explicit IniKeyValueStore(const QString &filePath);
    ~IniKeyValueStore() override;

    QString filePath() const;

    bool contains(const QString &key) const override;
    void remove(const QString &key) override;
    void clear() override;
    QStringList keys() const override;

protected:
    std::optional<QString> readText(const QString &key) const override;
    void writeText(const QString &key, const QString &text) override;

private:
    void commit();

    std::unique_ptr<QSettings> m_settings;
};

} // namespace platform
