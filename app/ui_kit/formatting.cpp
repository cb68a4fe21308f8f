/*
 * Turns backend texts into display texts and colours, and checks typed URLs. The three date
 * formatters share formatParsed(), which hands back what it cannot read; formatLeadStage() and
 * formatStatus() share titleCaseAtBlanks() for codes in words; both validators rest on
 * parseWebAddress(). The routines keep no state between calls beyond constant tables and patterns,
 * but some read the clock, the local time zone or the current settings.
 */
#include "app/ui_kit/formatting.h"
#include "platform/clock/clock.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/ui_kit_settings.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {
QString formatParsed(const QString &text, QStringView pattern)
{
    const auto parsed = IsoDate::parse(text);
    if (!parsed)
        return text;
    return IsoDate::format(parsed->fieldsAsParsed(), pattern);
}

QString capitalised(const QString &word)
{
    if (word.isEmpty())
        return word;
    // The rest is lowered, so capitals inside a word are lost: "inPROGRESS" becomes "Inprogress".
    return word.left(1).toUpper() + word.mid(1).toLower();
}

// Splits at every single blank (empty pieces stay, so double blanks survive),
// capitalises each piece and joins with single blanks.
QString titleCaseAtBlanks(const QString &text)
{
    QStringList pieces = text.split(QLatin1Char(' '));
    for (QString &piece : pieces)
        piece = capitalised(piece);
    return pieces.join(QLatin1Char(' '));
}

std::optional<QUrl> parseWebAddress(const QString &value)
{
    const QUrl url(value.trimmed(), QUrl::StrictMode);
    // QUrl takes "example.com" as a valid relative path, so a scheme and a host are asked for
    // separately.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

const QColor kGrey(0x67, 0x74, 0x89);
} // namespace

QString formatDate(const QString &text)
{
    return formatParsed(text, u"dd-MM-yyyy");
}

QString formatDateTimeReadable(const QString &text)
{
    return formatParsed(text, u"MMM dd, yyyy, HH:mm");
}

QString formatDateDdMmmYyyy(const QString &text)
{
    return formatParsed(text, u"dd MMM yyyy");
}

QString toApiDateUtcZ(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return trimmed;
    // One-digit days and months match as well, so "5-1-2024" is read. A text in another form, such
    // as one already in the API form, does not match and comes back trimmed.
    static const QRegularExpression pattern(QStringLiteral(R"(^(\d{1,2})-(\d{1,2})-(\d{4})$)"));
    const auto match = pattern.match(trimmed);
    if (!match.hasMatch())
        return trimmed;
    // The pattern checks digits only; QDate refuses days that do not exist, such as 31-02-2024.
    const QDate day(match.capturedView(3).toInt(), match.capturedView(2).toInt(), match.capturedView(1).toInt());
    if (!day.isValid())
        return trimmed;
    // startOfDay() gives the first moment of the day even where a clock change skips midnight. At
    // UTC+5:30, "05-01-2024" becomes 2024-01-04T18:30:00Z, a day earlier by its date.
    const QDateTime utc = day.startOfDay(Qt::LocalTime).toUTC();
    if (!utc.isValid())
        return trimmed;
    return IsoDate::format(utc, u"yyyy-MM-dd'T'HH:mm:ss'Z'");
}

QString chatDateLabel(const QDateTime &moment)
{
    // Takes today from platform::Clock; the other overload does the comparing and can be given any
    // day as today.
    return chatDateLabel(moment, platform::Clock::currentDateTime().date());
}

QString chatDateLabel(const QDateTime &moment, QDate today)
{
    // Calendar dates, not "midnight minus 24 hours": a day of a summer-time
    // change is 23 or 25 hours long.
    const QDate day = moment.date();
    if (day == today)
        return QStringLiteral("Today");
    if (day == today.addDays(-1))
        return QStringLiteral("Yesterday");
    return IsoDate::format(moment, u"MMM d, yyyy");
}

QString formatLeadStage(const QString &code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("New");
    const QString lower = trimmed.toLower();
    struct Stage {
        QStringList codes;
        QString label;
    };
    // Codes are compared before "_" is replaced, so both spellings are listed where a code has two
    // words. Entries must be lower case, because they are compared with `lower`.
    static const QList<Stage> stages = {
        {{QStringLiteral("new"), QStringLiteral("created"), QStringLiteral("lead_captured"), QStringLiteral("lead captured")},
         QStringLiteral("New")},
        {{QStringLiteral("outreach_started"), QStringLiteral("outreach started"), QStringLiteral("contacted"), QStringLiteral("outreach")},
         QStringLiteral("Outreach Started")},
        {{QStringLiteral("responded"), QStringLiteral("interested"), QStringLiteral("responded/interested"),
          QStringLiteral("responded / interested")},
         QStringLiteral("Responded / Interested")},
        {{QStringLiteral("qualified")}, QStringLiteral("Qualified")},
        {{QStringLiteral("disqualified"), QStringLiteral("lost"), QStringLiteral("not interested")}, QStringLiteral("Disqualified")},
    };
    for (const Stage &stage : stages) {
        if (stage.codes.contains(lower))
            return stage.label;
    }
    // Unknown codes still get a readable label: "follow_up" becomes "Follow Up". The copy is
    // needed because replace() changes the text in place.
    return titleCaseAtBlanks(QString(trimmed).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

QString formatStatus(const QString &code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("N/A");
    return titleCaseAtBlanks(QString(trimmed).replace(QLatin1Char('_'), QLatin1Char(' ')));
}

QColor getStatusColor(const QString &code)
{
    // Takes the raw code, not the label from formatStatus(). Case and outer blanks do not matter,
    // and a blank or unknown code gets the grey.
    const QString c = code.trimmed().toLower();
    if (c == u"not_started" || c == u"not started" || c == u"pending")
        return QColor(0xE6, 0x51, 0x00);
    if (c == u"in_progress" || c == u"in progress" || c == u"active")
        return QColor(0x1E, 0x9B, 0xE1);
    if (c == u"completed" || c == u"done")
        return QColor(0x00, 0x90, 0x56);
    if (c == u"failed" || c == u"rejected")
        return QColor(0xDB, 0x00, 0x00);
    return kGrey;
}

ActiveStatus getActiveStatus(bool active)
{
    if (active)
        return {QStringLiteral("Active"), QColor(0x00, 0x90, 0x56)};
    return {QStringLiteral("Inactive"), QColor(0xDB, 0x00, 0x00)};
}

QString getDisplayValue(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("Not Available");
    // Trimming serves the test only; the text is returned with its outer blanks.
    return text;
}

QString StringCasing(const QString &name)
{
    if (name.isEmpty())
        return name;
    static const QRegularExpression whiteSpace(QStringLiteral(R"(\s+)"));
    // Runs of white space count as one break and are joined again with single blanks, unlike in
    // titleCaseAtBlanks(). A name of blanks alone gives an empty text.
    QStringList words = name.trimmed().split(whiteSpace, Qt::SkipEmptyParts);
    for (QString &word : words) {
        QString cased;
        QString piece;
        for (const QChar c : std::as_const(word)) {
            // A mark closes the piece gathered so far and is kept behind it. For "mary-ann" the
            // hyphen adds "Mary-" to `cased` and "ann" is left in `piece`.
            if (c == u'-' || c == u'\'') {
                cased += capitalised(piece) + c;
                piece.clear();
            } else {
                piece += c;
            }
        }
        // No mark follows the last piece, so it is added here: "Mary-" and "Ann".
        word = cased + capitalised(piece);
    }
    return words.join(QLatin1Char(' '));
}

std::optional<QString> validateUrl(const QString &value)
{
    if (value.trimmed().isEmpty())
        return std::nullopt;
    // The sample address in the message comes from the current settings.
    if (!parseWebAddress(value))
        return QStringLiteral("Enter a valid URL (e.g. %1)").arg(UiKitSettings::current().sampleUrl);
    return std::nullopt;
}

std::optional<QString> validateLinkedinUrl(const QString &value)
{
    if (value.trimmed().isEmpty())
        return std::nullopt;
    const auto url = parseWebAddress(value);
    // Parsing comes first, since the domain test needs a host; a malformed address therefore gets
    // the general message.
    if (!url)
        return QStringLiteral("Enter a valid URL");
    if (!url->host().contains(UiKitSettings::current().linkedinDomain, Qt::CaseInsensitive))
        return QStringLiteral("Enter a valid LinkedIn URL");
    return std::nullopt;
}
