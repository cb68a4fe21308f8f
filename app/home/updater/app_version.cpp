/*
 * Converts version text into values that can be ordered, and back into text. parse() cuts the text
 * at its first "+", gives each half to a strict helper and returns nothing as soon as one of them
 * refuses; fromParts() only joins its two strings and takes the same route. Numbers are stored
 * without trailing zeros, so printing has to handle a version that has no numbers left.
 */
#include "app/home/updater/app_version.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

std::optional<QVersionNumber> parseNumbers(const QString &text)
{
    // The whole text is matched first because fromString() accepts a numeric prefix and would read
    // "1.2-beta" as 1.2.
    static const QRegularExpression dotted(u"^\\d+(\\.\\d+)*$"_s);
    if (!dotted.match(text).hasMatch())
        return std::nullopt;
    qsizetype end = 0;
    QVersionNumber numbers = QVersionNumber::fromString(text, &end);
    // Each part must fit; QVersionNumber stops at a part it cannot hold.
    if (end != text.size())
        return std::nullopt;
    // "1.4.0" becomes 1.4, and "0.0" becomes a version without any parts.
    return numbers.normalized();
}

std::optional<qint64> parseBuild(const QString &text)
{
    static const QRegularExpression digits(u"^\\d+$"_s);
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // Digits alone are not enough: a number too large for qint64 clears ok and is refused.
    const qint64 build = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(build) : std::nullopt;
}

} // namespace

std::optional<AppVersion> AppVersion::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype plus = trimmed.indexOf(u'+');
    const QString numberPart = plus < 0 ? trimmed : trimmed.left(plus);
    const std::optional<QVersionNumber> numbers = parseNumbers(numberPart);
    if (!numbers)
        return std::nullopt;
    AppVersion version{*numbers, 0};
    if (plus >= 0) {
        // Everything after the first "+" must be digits, so "1.2+" and "1.2+3+4" both fail here.
        const std::optional<qint64> build = parseBuild(trimmed.mid(plus + 1));
        if (!build)
            return std::nullopt;
        version.build = *build;
    }
    return version;
}

std::optional<AppVersion> AppVersion::fromParts(const QString &version, const QString &buildNumber)
{
    const QString build = buildNumber.trimmed();
    // A blank build number must leave out the "+" as well, since parse() refuses "1.4+".
    return parse(build.isEmpty() ? version : version.trimmed() + u'+' + build);
}

QString AppVersion::toString() const
{
    // Version zero has lost all its parts to normalizing and prints as "0".
    const QString text = numbers.isNull() ? u"0"_s : numbers.toString();
    return build > 0 ? text + u'+' + QString::number(build) : text;
}

std::strong_ordering operator<=>(const AppVersion &a, const AppVersion &b)
{
    // The fields are public and may hold numbers that parse() never normalized; a plain compare
    // would put 1.4 before 1.4.0.
    const int byNumbers = QVersionNumber::compare(a.numbers.normalized(), b.numbers.normalized());
    if (byNumbers != 0)
        return byNumbers < 0 ? std::strong_ordering::less : std::strong_ordering::greater;
    return a.build <=> b.build;
}
