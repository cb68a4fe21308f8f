/*
 * Turns raw values into display text and loosely typed text into usable values: colours, numbers,
 * durations, dates, revenue, phone numbers, web addresses and names. The functions keep no
 * changing state between calls, and several build on one another, as toFormattedRevenue does on
 * toRevenueValue and currencySymbol, or isValidPhone on sanitizeAuto. Input that cannot be read
 * gives a fallback instead of an error: grey, zero, an empty string or the text unchanged,
 * depending on the function.
 */
#include "app/ui_kit/value_extensions.h"
#include "platform/clock/clock.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/ui_kit_settings.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <cctype>
#include <cmath>

namespace HexColorX {
QColor fromHEX(const QString &code)
{
    // A colour the server or a user typed badly draws in the neutral grey
    // rather than failing the widget that shows it.
    const QColor fallback(0x9E, 0x9E, 0x9E);
    QString digits = code;
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        digits.remove(hash, 1);
    if (digits.size() != 6 && digits.size() != 8)
        return fallback;
    // Six digits carry no alpha and are made opaque: "#336699" becomes ff336699. Eight digits are
    // read with the alpha first, as AARRGGBB.
    if (code.size() == 6 || code.size() == 7)
        digits.prepend(QStringLiteral("ff"));
    for (const QChar c : std::as_const(digits)) {
        // isxdigit is defined only for values in the unsigned char range, so a non-ASCII character
        // is replaced by 'x', which is no hex digit and leads to the fallback.
        if (!isxdigit(c.unicode() < 128 ? c.toLatin1() : 'x'))
            return fallback;
    }
    bool ok = false;
    const uint argb = digits.toUInt(&ok, 16);
    if (!ok)
        return fallback;
    // fromRgba keeps the alpha byte; the QColor constructor taking a QRgb would ignore it.
    return QColor::fromRgba(argb);
}
} // namespace HexColorX

namespace NormalizedColorExtension {
// The alpha is dropped, so a translucent colour does not survive a round trip through fromHEX.
QString toHexFromNormalized(const QColor &color)
{
    return color.name(QColor::HexRgb).toUpper();
}
} // namespace NormalizedColorExtension

namespace NumberFormatting {
QString toFormattedNumber(qint64 value)
{
    QLocale english(QLocale::English, QLocale::UnitedStates);
    english.setNumberOptions(QLocale::DefaultNumberOptions);
    return english.toString(value);
}
} // namespace NumberFormatting

namespace HourFormatter {
QString toFormattedHour(int hour)
{
    // The double modulo brings any hour into 0 to 23, negative ones included: 25 becomes 1 and -1
    // becomes 23. The date is only a carrier, since the pattern prints the time alone.
    return IsoDate::format(QDate(2000, 1, 1), QTime(((hour % 24) + 24) % 24, 0), u"h:mm a");
}
} // namespace HourFormatter

namespace DoubleExtension {
QString toHHMM(double seconds)
{
    if (!std::isfinite(seconds))
        seconds = 0;
    // Leftover seconds are cut, not rounded, and hours do not wrap at a day: 3725 gives "01h:02m"
    // and 360000 gives "100h:00m".
    const qint64 whole = qint64(std::trunc(seconds));
    const qint64 magnitude = whole < 0 ? -whole : whole;
    return QStringLiteral("%1%2h:%3m")
        .arg(whole < 0 ? QStringLiteral("-") : QString(),
             QString::number(magnitude / 3600).rightJustified(2, QLatin1Char('0')),
             QString::number((magnitude % 3600) / 60).rightJustified(2, QLatin1Char('0')));
}
} // namespace DoubleExtension

namespace DurationFormattingExtension {
QString formatDuration(std::optional<double> seconds)
{
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0)
        return {};
    const double value = *seconds;
    if (value < 1)
        return QString::number(std::llround(value * 1000)) + QStringLiteral("ms");
    if (value < 60) {
        const bool whole = value == std::floor(value);
        return (whole ? QString::number(qint64(value)) : QString::number(value, 'f', 1)) + QStringLiteral("s");
    }
    const qint64 ms = std::llround(value * 1000);
    const qint64 hours = ms / 3'600'000;
    if (hours > 0)
        return QStringLiteral("%1h %2m").arg(QString::number(hours), QString::number((ms / 60'000) % 60));
    return QStringLiteral("%1m %2s").arg(QString::number(ms / 60'000), QString::number((ms / 1000) % 60));
}
} // namespace DurationFormattingExtension

namespace DateFormatting {
QString toReadableDateFormat(const QDateTime &value)
{
    return IsoDate::format(value, u"dd MMM yyyy");
}
} // namespace DateFormatting

namespace DateFormattingExtension {
QString toFormattedDate(const QString &text)
{
    return formatDateDdMmmYyyy(text);
}
} // namespace DateFormattingExtension

namespace ReadableDateExtension {
QString toMonthDayYear(const QString &text)
{
    const auto parsed = IsoDate::parse(text);
    return parsed ? IsoDate::format(parsed->local(), u"MMM d, yyyy") : text;
}

QString toReadableDateLabel(const QString &text)
{
    const auto parsed = IsoDate::parse(text);
    return parsed ? IsoDate::format(parsed->local(), u"d MMM yyyy") : text;
}

QString toRelativeTime(const QString &text)
{
    // Only this overload reads the clock; the other takes the moment as an argument, so its result
    // can be reproduced.
    return toRelativeTime(text, platform::Clock::currentDateTime());
}

QString toRelativeTime(const QString &text, const QDateTime &now)
{
    const auto parsed = IsoDate::parse(text);
    if (!parsed)
        return text;
    const QDateTime moment = parsed->local();
    const qint64 age = moment.secsTo(now);
    // A moment in the future has a negative age and also ends up here.
    if (age < 60)
        return QStringLiteral("just now");
    if (age < 3600)
        return QStringLiteral("%1 min ago").arg(age / 60);
    if (age < 86'400)
        return QStringLiteral("%1 hr ago").arg(age / 3600);
    if (age < 7 * 86'400)
        return QStringLiteral("%1 day ago").arg(age / 86'400);
    const QString month = IsoDate::monthAbbreviation(moment.date().month());
    // From seven days on only the month is shown, with the year added when it differs from the
    // current one. The conversion to local time matters around New Year, when a UTC `now` may
    // still be in the other year.
    if (moment.date().year() != now.toLocalTime().date().year())
        return QStringLiteral("%1 %2").arg(month, QString::number(moment.date().year()));
    return month;
}
} // namespace ReadableDateExtension

namespace RevenueFormatter {
double toRevenueValue(const QString &text)
{
    if (text.trimmed().isEmpty())
        return 0;
    // Removing the commas makes both grouping styles equal: "12,34,567" and "1,234,567" read as
    // 1234567.
    const QString lower = text.toLower().remove(QLatin1Char(','));
    static const QRegularExpression number(QStringLiteral(R"(\d+(\.\d+)?)"));
    const auto match = number.match(lower);
    if (!match.hasMatch())
        return 0;
    // The first number in the text counts; later ones, such as the upper end of a range, are
    // ignored.
    const double amount = match.capturedView(0).toDouble();
    struct Unit {
        QRegularExpression word;
        double factor;
    };
    static const QList<Unit> units = {
        {QRegularExpression(QStringLiteral(R"(\b(k|thousand)\b)")), 1e3},
        {QRegularExpression(QStringLiteral(R"(\b(m|million)\b)")), 1e6},
        {QRegularExpression(QStringLiteral(R"(\b(b|billion)\b)")), 1e9},
        {QRegularExpression(QStringLiteral(R"(\b(lakh|lac)\b)")), 1e5},
        {QRegularExpression(QStringLiteral(R"(\b(crore|cr)\b)")), 1e7},
    };
    // Units match as separate words, and the first match in list order decides: "2.5 Cr" gives
    // 25000000.
    for (const Unit &unit : units) {
        if (unit.word.match(lower).hasMatch())
            return amount * unit.factor;
    }
    return amount;
}

// The checks run in order, so a text naming several currencies gets the earliest one listed here;
// a text naming none gets the rupee sign.
QString currencySymbol(const QString &text)
{
    const QString lower = text.toLower();
    if (lower.contains(u"₹") || lower.contains(u"inr"))
        return QStringLiteral("₹");
    if (lower.contains(u"$") || lower.contains(u"usd"))
        return QStringLiteral("$");
    if (lower.contains(u"€") || lower.contains(u"eur"))
        return QStringLiteral("€");
    if (lower.contains(u"£") || lower.contains(u"gbp"))
        return QStringLiteral("£");
    return QStringLiteral("₹");
}

QString toFormattedRevenue(const QString &text)
{
    const double amount = toRevenueValue(text);
    // Zero also stands for text without a number, so both show nothing.
    if (amount == 0)
        return {};
    struct Step {
        double divisor;
        const char *suffix;
    };
    // Must stay in descending order, as the first divisor that fits wins. International and Indian
    // units are mixed: 25000000 gives "2.5Cr" rather than "25.0M", and 250000 gives "2.5L".
    static constexpr Step steps[] = {{1e9, "B"}, {1e7, "Cr"}, {1e6, "M"}, {1e5, "L"}, {1e3, "K"}};
    const QString symbol = currencySymbol(text);
    for (const Step &step : steps) {
        if (amount >= step.divisor)
            return symbol + QString::number(amount / step.divisor, 'f', 1) + QLatin1String(step.suffix);
    }
    return symbol + QString::number(std::llround(amount));
}
} // namespace RevenueFormatter

namespace PhoneExtension {
bool isPhoneDigit(QChar c)
{
    // Only ASCII digits count; QChar::isDigit would also accept those of other scripts.
    return c >= u'0' && c <= u'9';
}

QString dialable(const QString &phone)
{
    QString kept;
    for (const QChar c : phone)
        if (isPhoneDigit(c) || c == u'+')
            kept.append(c);
    return kept;
}

QString phoneDigits(const QString &text)
{
    QString kept;
    for (const QChar c : text)
        if (isPhoneDigit(c))
            kept.append(c);
    return kept;
}

// Without a plus, the country code is chosen from the length and the leading digit, and the order
// of the tests decides. 9876543210 matches the +91 rule before the general ten-digit +1 rule is
// reached, and a ten-digit number with a leading zero must be caught before it too.
QString sanitizeAuto(const QString &phone)
{
    const QString cleaned = dialable(phone);
    // A plus anywhere means the country code is already there; it moves to the front and repeated
    // ones are dropped.
    if (cleaned.contains(QLatin1Char('+')))
        return QLatin1Char('+') + QString(cleaned).remove(QLatin1Char('+'));
    const QString &digits = cleaned;
    const auto startsWithZero = digits.startsWith(QLatin1Char('0'));
    if (digits.size() == 10 && digits[0] >= u'6' && digits[0] <= u'9')
        return QStringLiteral("+91") + digits;
    // The leading zero is replaced by the country code: 0501234567 becomes +971501234567.
    if (startsWithZero && (digits.size() == 9 || digits.size() == 10))
        return QStringLiteral("+971") + digits.mid(1);
    if (digits.size() == 10)
        return QStringLiteral("+1") + digits;
    if (startsWithZero && digits.size() == 11)
        return QStringLiteral("+44") + digits.mid(1);
    // Other lengths, an empty string included, come back as bare digits without a plus.
    return digits;
}

bool isValidPhone(const QString &phone)
{
    // Counted after the country code is added, so ten typed digits count as 11 or more.
    const qsizetype digits = sanitizeAuto(phone).remove(QLatin1Char('+')).size();
    return digits >= 9 && digits <= 15;
}
} // namespace PhoneExtension

namespace WebsiteUtils {
QString domain(const QString &website)
{
    QString text = website.trimmed();
    if (text.isEmpty())
        return {};
    // Without a scheme QUrl would take "example.com" for a path and report an empty host.
    if (!text.startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        text.prepend(QStringLiteral("https://"));
    const QUrl url(text);
    if (!url.isValid())
        return {};
    QString host = url.host();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

QString faviconUrl(const QString &website)
{
    const QString host = domain(website);
    if (host.isEmpty())
        return {};
    return UiKitSettings::current().faviconBaseUrl + QStringLiteral("/s2/favicons?domain=")
        + QString::fromLatin1(QUrl::toPercentEncoding(host)) + QStringLiteral("&sz=128");
}
} // namespace WebsiteUtils

namespace StringCasingExtension {
QString capitalizeWords(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Skipping empty parts also trims and collapses blanks: "  jOHN   smith" becomes "John Smith".
    // Only blanks separate words, so the part after a hyphen stays in lower case.
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString &word : words)
        word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(QLatin1Char(' '));
}
} // namespace StringCasingExtension

namespace StringInitialExtension {
bool isValidInitial(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text[0];
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QString safeInitial(const QString &text)
{
    // A text starting with a digit, a symbol or an accented letter such as "É" has no initial here
    // and gives an empty string.
    return isValidInitial(text) ? text.left(1).toUpper() : QString();
}
} // namespace StringInitialExtension
