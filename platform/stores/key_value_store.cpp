/*
 * Turns typed values into text and back over two virtual calls, readText and writeText, which the
 * derived store supplies. No type is stored with a value, so a typed read parses the text anew:
 * "12" reads as an integer, a double and a string, but not as a flag.
 */
#include "platform/stores/key_value_store.h"

#include <QLocale>

namespace platform {

std::optional<QString> TextKeyValueStore::getString(const QString &key) const
{
    return readText(key);
}

std::optional<qint64> TextKeyValueStore::getInt(const QString &key) const
{
    const std::optional<QString> text = readText(key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // The whole text must be a base 10 number: "12.5" or a value beyond 64 bits clears ok, and the
    // caller gets nothing rather than 0.
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<bool> TextKeyValueStore::getBool(const QString &key) const
{
    const std::optional<QString> text = readText(key);
    // An empty optional equals no text, so an absent key falls through both comparisons, as "True"
    // and "1" do.
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<double> TextKeyValueStore::getDouble(const QString &key) const
{
    const std::optional<QString> text = readText(key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = text->toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

void TextKeyValueStore::setString(const QString &key, const QString &value)
{
    writeText(key, value);
}

void TextKeyValueStore::setInt(const QString &key, qint64 value)
{
    writeText(key, QString::number(value));
}

void TextKeyValueStore::setBool(const QString &key, bool value)
{
    writeText(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void TextKeyValueStore::setDouble(const QString &key, double value)
{
    // The shortest text that reads back as exactly this double.
    writeText(key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

} // namespace platform
