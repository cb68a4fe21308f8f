#pragma once
// Persistent key-value stores (the preferences store and the box store).

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace platform {

// A store could not keep what it was given (its file cannot be written).
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class KeyValueStore
{
public:
    virtual ~KeyValueStore() = default;

    // Nothing when the key is absent or its value is not of the asked type.
    virtual std::optional<QString> getString(const QString &key) const = 0;
    virtual std::optional<qint64> getInt(const QString &key) const = 0;
    virtual std::optional<bool> getBool(const QString &key) const = 0;
    virtual std::optional<double> getDouble(const QString &key) const = 0;

    // Writes are kept before they return; a store that cannot keep them
    // throws StoreError.
    virtual void setString(const QString &key, const QString &value) = 0;
    virtual void setInt(const QString &key, qint64 value) = 0;
    virtual void setBool(const QString &key, bool value) = 0;
    virtual void setDouble(const QString &key, double value) = 0;

    virtual bool contains(const QString &key) const = 0;
    virtual void remove(const QString &key) = 0;
    virtual void clear() = 0;
    virtual QStringList keys() const = 0;
};

// The shared behaviour of stores that keep every value as text: a number or
// a flag is written in its plain text form, and a typed read accepts only a
// text of that type ("true"/"false", a whole number, a number). A string read
// gives the text of any value.
class TextKeyValueStore : public KeyValueStore
{
public:
    std::optional<QString> getString(const QString &key) const final;
    std::optional<qint64> getInt(const QString &key) const final;
    std::optional<bool> getBool(const QString &key) const final;
    std::optional<double> getDouble(const QString &key) const final;

    void setString(const QString &key, const QString &value) final;
    void setInt(const QString &key, qint64 value) final;
    void setBool(const QString &key, bool value) final;
    void setDouble(const QString &key, double value) final;

protected:
    virtual std::optional<QString> readText(const QString &key) const = 0;
    virtual void writeText(const QString &key, const QString &text) = 0;
};

} // namespace platform
