#pragma once
// A key-value store that lives for the run only (tests, fallbacks).

#include "platform/stores/key_value_store.h"

#include <QMap>

namespace platform {

class MemoryKeyValueStore final : public TextKeyValueStore
{
public:
    bool contains(const QString &key) const override;
    void remove(const QString &key) override;
    void clear() override;
    QStringList keys() const override;

protected:
    std::optional<QString> readText(const QString &key) const override;
    void writeText(const QString &key, const QString &text) override;

private:
    QMap<QString, QString> m_values;
};

} // namespace platform
