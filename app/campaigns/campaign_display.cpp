/*
 * Turns the raw values of a campaign into screen text and colours, and works out the row order for
 * a sorted table. The label and date functions are independent of each other and keep no state; a
 * missing value comes out as kDash. Dates go through CampaignTime::parse(), and status labels
 * through humanise(). Sorting moves no campaigns: sortedOrder() takes one sort value per listed
 * row from the two helpers above it and returns reordered positions.
 */
#include "app/campaigns/campaign_display.h"

#include "app/campaigns/campaign_time.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

// Raises the first letter of each part and leaves the others as they are, so capitals in the input
// survive. Empty parts are kept, so a double underscore gives two spaces.
QString campaign_display::typeLabel(const QString &type)
{
    if (type.isEmpty())
        return kDash;
    QStringList parts = type.split(u'_');
    for (QString &part : parts) {
        if (!part.isEmpty())
            part[0] = part[0].toUpper();
    }
    return parts.join(u' ');
}

QString campaign_display::sourceLabel(const QString &source)
{
    if (source.isEmpty())
        return kDash;
    const QString lower = source.toLower();
    // The order of these checks matters: "lead.Contacts" holds both "contact" and "lead" and must
    // give "Contact". A source that matches none of the words is shown by typeLabel().
    if (lower.contains(u"contact"))
        return u"Contact"_s;
    if (lower.contains(u"lead"))
        return u"Lead"_s;
    // The shortened word matches both "company" and "companies".
    if (lower.contains(u"compan"))
        return u"Company"_s;
    if (lower.contains(u"deal"))
        return u"Deal"_s;
    return typeLabel(source);
}

QString campaign_display::timeSpan(const Campaign &campaign)
{
    const auto &from = campaign.timeSpanStartRange;
    const auto &to = campaign.timeSpanEndRange;
    if (!from && !to)
        return kDash;
    const QString unit = campaign.timeSpanType.value_or(QString());
    // With one end missing, the other stands alone: a start of 5, no end and the unit MINUTES give
    // "5 MINUTES".
    const QString range = from && to ? u"%1-%2"_s.arg(QString::number(*from), QString::number(*to)) : QString::number(from ? *from : *to);
    // Trimming removes the space left over when there is no unit: "1-2 " becomes "1-2".
    return (range + u' ' + unit).trimmed();
}

QString campaign_display::formatDateTime(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return kDash;
    const std::optional<QDateTime> at = CampaignTime::parse(text);
    if (!at)
        return *text;
    // The fixed English locale keeps month names and AM/PM the same whatever the system language
    // is.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(at->toLocalTime(), u"MMM d, yyyy, hh:mm AP"_s);
}

QString campaign_display::formatCreatedOn(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return kDash;
    const std::optional<QDateTime> at = CampaignTime::parse(text);
    if (!at)
        return *text;
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(at->toLocalTime(), u"MMM d, yyyy, HH:mm"_s);
}

// Unlike typeLabel(), this lowers the rest of each word and folds runs of blanks into one space.
QString campaign_display::humanise(const QString &text)
{
    QString spaced = text;
    spaced.replace(u'_', u' ').replace(u'-', u' ');
    spaced = spaced.trimmed();
    // Text made of separators alone, such as "--", has no words left and is returned unchanged.
    if (spaced.isEmpty())
        return text;
    static const QRegularExpression blanks(u"\\s+"_s);
    QStringList words = spaced.split(blanks, Qt::SkipEmptyParts);
    for (QString &word : words)
        word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(u' ');
}

// Picks the colours by looking for word stems in the lower-cased status. The groups are tried from
// top to bottom and the first match wins, so moving a group can recolour a status that matches two
// of them.
campaign_display::StatusPalette campaign_display::statusPalette(const QString &status)
{
    const QString trimmed = status.trimmed();
    const QColor grey(0xF1, 0xF5, 0xF9);
    StatusPalette neutral{grey, QColor(0xE2, 0xE8, 0xF0), QColor(0x64, 0x74, 0x8B), kDash};
    if (trimmed.isEmpty())
        return neutral;
    const QString label = humanise(trimmed);
    const QString s = trimmed.toLower();
    const auto any = [&s](std::initializer_list<const char16_t *> words) {
        return std::any_of(words.begin(), words.end(), [&s](const char16_t *w) { return s.contains(QStringView(w)); });
    };
    // "done" and "success" must be the whole status. As a stem, "done" would also match
    // "abandoned", which now falls through to the neutral colours.
    if (any({u"complete", u"delivered"}) || s == u"done" || s == u"success")
        return {QColor(0xEC, 0xFD, 0xF5), QColor(0xA7, 0xF3, 0xD0), QColor(0x04, 0x78, 0x57), label};
    if (any({u"progress", u"running", u"active", u"sending"}))
        return {QColor(0xEF, 0xF6, 0xFF), QColor(0xBF, 0xDB, 0xFE), QColor(0x1D, 0x4E, 0xD8), label};
    if (any({u"pending", u"schedul", u"queued"}))
        return {QColor(0xFF, 0xFB, 0xEB), QColor(0xFD, 0xE6, 0x8A), QColor(0xB4, 0x53, 0x09), label};
    if (any({u"fail", u"error", u"cancel", u"stop"}))
        return {QColor(0xFE, 0xF2, 0xF2), QColor(0xFE, 0xCA, 0xCA), QColor(0xB9, 0x1C, 0x1C), label};
    if (any({u"paus", u"draft"}))
        return {grey, QColor(0xCB, 0xD5, 0xE1), QColor(0x47, 0x55, 0x69), label};
    // An unknown status keeps its own words on the neutral colours; the dash is for an empty
    // status.
    neutral.label = label;
    return neutral;
}

namespace {

// Names and words are lowered so that case doesn't affect the order, while the two dates are given
// as their stored text, unparsed. A missing value gives an empty text, which sorts first when
// ascending.
QString campaignSortText(const Campaign &c, const QString &key)
{
    if (key == u"name")
        return c.campaignName.toLower();
    if (key == u"type")
        return c.campaignType.toLower();
    if (key == u"status")
        return c.campaignStatus.toLower();
    if (key == u"source")
        return c.sourceModelName.toLower();
    if (key == u"start")
        return c.startDatetime.value_or(QString());
    if (key == u"lastRun")
        return c.lastExecutedAt.value_or(QString());
    if (key == u"list")
        return c.listName.value_or(QString()).toLower();
    if (key == u"template")
        return c.messageTemplateInfo ? c.messageTemplateInfo->templateName.toLower() : QString();
    return {};
}

// A missing count sorts as 0, level with a real 0.
qint64 campaignSortNumber(const Campaign &c, const QString &key)
{
    if (key == u"recipients")
        return c.totalRecipients.value_or(0);
    if (key == u"executions")
        return c.executionCount.value_or(0);
    return 0;
}

} // namespace

// Each position must be a valid index into `rows`. An unknown key gives equal empty texts, and the
// stable sort then keeps the incoming order.
std::vector<qsizetype> campaign_display::sortedOrder(const QList<Campaign> &rows, const QList<qsizetype> &positions,
                                                     const QString &key, bool ascending)
{
    std::vector<qsizetype> order(positions.cbegin(), positions.cend());
    if (key.isEmpty())
        return order;
    if (key == u"recipients" || key == u"executions") {
        // The values are indexed by row position, not by place in `order`, so the comparison can
        // look them up while `order` is being rearranged. With positions {2, 0} and counts of 30
        // for row 2 and 10 for row 0, ascending gives {0, 2}.
        std::vector<qint64> values(size_t(rows.size()));
        for (const qsizetype i : order)
            values[size_t(i)] = campaignSortNumber(rows.at(i), key);
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            // Descending swaps the operands instead of reversing the result, so equal rows keep
            // their incoming order both ways.
            return ascending ? values[size_t(a)] < values[size_t(b)] : values[size_t(b)] < values[size_t(a)];
        });
        return order;
    }
    std::vector<QString> texts(size_t(rows.size()));
    for (const qsizetype i : order)
        texts[size_t(i)] = campaignSortText(rows.at(i), key);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return ascending ? texts[size_t(a)] < texts[size_t(b)] : texts[size_t(b)] < texts[size_t(a)];
    });
    return order;
}
