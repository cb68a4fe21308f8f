/*
 * Keeps text values in an INI file through one QSettings object, which the constructor opens after
 * making the folder. The typed getters and setters of the base class arrive here as readText and
 * writeText. Changes end in commit(), which turns a failed write into a StoreError.
 */
#include "platform/stores/ini_key_value_store.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace platform {

IniKeyValueStore::IniKeyValueStore(const QString &filePath)
{
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    m_settings = std::make_unique<QSettings>(filePath, QSettings::IniFormat);
}

IniKeyValueStore::~IniKeyValueStore() = default;

QString IniKeyValueStore::filePath() const
{
    return m_settings->fileName();
}

bool IniKeyValueStore::contains(const QString &key) const
{
    return m_settings->contains(key);
}

void IniKeyValueStore::remove(const QString &key)
{
    m_settings->remove(key);
    commit();
}

void IniKeyValueStore::clear()
{
    m_settings->clear();
    commit();
}

QStringList IniKeyValueStore::keys() const
{
    return m_settings->allKeys();
}

std::optional<QString> IniKeyValueStore::readText(const QString &key) const
{
    // An absent key gives an invalid QVariant, which keeps it apart from a stored empty text.
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    // A hand-edited file may hold an unquoted list ("a, b"); read it back as
    // the text it was.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

void IniKeyValueStore::writeText(const QString &key, const QString &text)
{
    m_settings->setValue(key, text);
    commit();
}

void IniKeyValueStore::commit()
{
    // setValue() and remove() may only change what QSettings holds in memory; sync() writes the
    // file now, so status() can tell of a failure.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw StoreError("Could not write the settings file " + m_settings->fileName().toStdString());
}

} // namespace platform
