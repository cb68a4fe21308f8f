/*
 * Turns a filter's key and value into chip text, in capitalised words for small screens and in
 * upper case for desktop.
 */
#include "app/lists/filters/applied_filter.h"

#include <QStringList>

namespace {

// Runs of blanks or underscores shrink to one blank, and outer ones vanish: "_NEW__lead" gives
// "New Lead".
QString titleCaseWords(const QString &text)
{
    QString spaced = text;
    spaced.replace(QLatin1Char('_'), QLatin1Char(' '));
    QStringList words;
    for (const QString &piece : spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        words.append(piece.left(1).toUpper() + piece.mid(1).toLower());
    return words.join(QLatin1Char(' '));
}

// Keeps every blank, unlike titleCaseWords(): "a__b" gives "A  B" with two.
QString upperSpaced(const QString &text)
{
    QString spaced = text;
    spaced.replace(QLatin1Char('_'), QLatin1Char(' '));
    return spaced.toUpper();
}

} // namespace

QString appliedFilterChipText(const QString &key, const QString &label)
{
    const QString formattedKey = titleCaseWords(key);
    const QString formattedLabel = titleCaseWords(label);
    return formattedKey.isEmpty() ? formattedLabel : formattedKey + QStringLiteral(": ") + formattedLabel;
}

QString dtAppliedFilterChipText(const QString &key, const QString &label)
{
    return upperSpaced(key) + QStringLiteral(" : ") + upperSpaced(label);
}
