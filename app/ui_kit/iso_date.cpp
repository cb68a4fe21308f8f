#include "app/ui_kit/iso_date.h"

#include <QRegularExpression>


#include <array>

namespace IsoDate {
namespace {
const std::array<const char *, 12> kMonthNames = {"January", "February", "March", "April", "May", "June",
                                                  "July", "August", "September", "October", "November", "December"};

QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}
} // namespace

QDateTime Parsed::instant() const
{
    if (!offsetSeconds)
        return QDateTime(date, time, Qt::LocalTime);
    return QDateTime(date, time, Qt::UTC).addSecs(-*offsetSeconds);
}

QDateTime Parsed::fieldsAsParsed() const
{
    if (!offsetSeconds)
        return QDateTime(date, time, Qt::UTC);
    return QDateTime(date, time, Qt::UTC).addSecs(-*offsetSeconds);
}

std::optional<Parsed> parse(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))"
        R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;

    Parsed parsed;
    parsed.date = QDate(match.capturedView(1).toInt(), match.capturedView(2).toInt(), match.capturedView(3).toInt());
    if (!parsed.date.isValid())
        return std::nullopt;

    const int hour = match.capturedView(4).toInt();
    const int minute = match.capturedView(5).toInt();
    const int second = match.capturedView(6).toInt();
    int msec = 0;
    if (match.hasCaptured(7))
        msec = match.capturedView(7).left(3).toString().leftJustified(3, QLatin1Char('0')).toInt();
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    parsed.time = QTime(hour, minute, second, msec);

    if (match.hasCaptured(8)) {
        if (!match.hasCaptured(9)) {
            parsed.offsetSeconds = 0;
        } else {
            const int hours = match.capturedView(10).toInt();
            const int minutes = match.capturedView(11).toInt();
            if (minutes > 59)
                return std::nullopt;
            const int sign = match.capturedView(9) == u"-" ? -1 : 1;
            parsed.offsetSeconds = sign * (hours * 3600 + minutes * 60);
        }
    }
    return parsed;
}

QString monthAbbreviation(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(kMonthNames[month - 1]).left(3);
}

QString format(QDate date, QTime time, QStringView pattern)
{
    QString out;
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    while (i < n) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            if (i + 1 < n && pattern[i + 1] == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            ++i;
            while (i < n) {
                if (pattern[i] == u'\'') {
                    if (i + 1 < n && pattern[i + 1] == u'\'') {
                        out += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += pattern[i++];
            }
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && pattern[i + run] == c)
            ++run;
        const int count = int(run);
        switch (c.unicode()) {
        case 'd':
            out += padded(date.day(), count);
            break;
        case 'M':
            if (count >= 4)
                out += QString::fromLatin1(kMonthNames[date.month() - 1]);
            else if (count == 3)
                out += monthAbbreviation(date.month());
            else
                out += padded(date.month(), count);
            break;
        case 'y':
            out += count == 2 ? padded(date.year() % 100, 2) : padded(date.year(), count);
            break;
        case 'H':
            out += padded(time.hour(), count);
            break;
        case 'h': {
            const int h12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
            out += padded(h12, count);
            break;
        }
        case 'm':
            out += padded(time.minute(), count);
            break;
        case 's':
            out += padded(time.second(), count);
            break;
        case 'a':
            out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            break;
        default:
            out += pattern.mid(i, run);
            break;
        }
        i += run;
    }
    return out;
}
} // namespace IsoDate
