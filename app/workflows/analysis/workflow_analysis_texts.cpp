/*
 * Turns analytics records, raw status words and form texts into the labels, figures and colours
 * the page shows. Nothing here keeps state, so callers may use the functions in any order; only
 * runStarted also depends on the machine's time zone. Status and type words are lowered before
 * they are compared, and a missing status is handled as an empty one. Some rules build on others:
 * failedShare on ratePercent, runDuration on hoursMinutes, and emailPageAfterSizeChange on
 * emailLastPage.
 */
#include "app/workflows/analysis/workflow_analysis_texts.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace workflow_texts {

namespace {

const QString kTextsDash = u"\u2014"_s;

QString textsLower(const std::optional<QString> &value)
{
    return value.value_or(QString()).toLower();
}

} // namespace

QString grouped(qint64 value)
{
    // The sign is set aside so that the loop counts digits alone: -123456 becomes "-123,456",
    // where a counted sign would give "-,123,456".
    const bool negative = value < 0;
    QString digits = QString::number(negative ? -value : value);
    // Working from the right keeps the positions still to come unshifted; i > 0 keeps a comma off
    // the front of "123".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return negative ? u'-' + digits : digits;
}

int ratePercent(int part, int total)
{
    if (total < 1)
        return 0;
    // 1 of 8 is 12.5, plus 0.5 and floored gives 13. There is no upper limit: a part above the
    // total gives more than 100.
    return int(std::floor(double(part) * 100.0 / double(total) + 0.5));
}

QString failedShare(int failed, int total)
{
    // The dash keeps "no runs at all" apart from "runs, none of them failed", which reads "0%".
    if (total == 0)
        return kTextsDash;
    return QString::number(ratePercent(failed, total)) + u'%';
}

QString hoursMinutes(double seconds)
{
    // Written as a negation so that NaN ends here too; "seconds <= 0" would let it through to the
    // rounding.
    if (!(seconds > 0))
        return u"0m"_s;
    // Rounded once, before the split, so the parts agree with each other: 3599.6 becomes 3600 and
    // reads "1h 0m".
    const qint64 whole = std::llround(seconds);
    const qint64 hours = whole / 3600;
    const qint64 minutes = whole % 3600 / 60;
    if (hours == 0)
        return QString::number(minutes) + u'm';
    return QString::number(hours) + u"h "_s + QString::number(minutes) + u'm';
}

QString runDuration(std::optional<double> seconds)
{
    // Zero counts as absent here, so the "0m" that hoursMinutes gives for it does not appear for a
    // run; 30 s still reads "0m".
    if (!seconds || !(*seconds > 0))
        return kTextsDash;
    return hoursMinutes(*seconds);
}

QString avgMsText(std::optional<double> avgMs)
{
    return avgMs ? QString::number(*avgMs, 'f', 1) + u"ms"_s : kTextsDash;
}

QString inspectorAvgText(std::optional<double> avgMs)
{
    if (!avgMs)
        return kTextsDash;
    // The unit is chosen from the unrounded value: 1520 gives "1.5s", 850.4 gives "850ms".
    if (*avgMs >= 1000)
        return QString::number(*avgMs / 1000.0, 'f', 1) + u's';
    return QString::number(std::llround(*avgMs)) + u"ms"_s;
}

QString cardAvgText(std::optional<double> avgMs)
{
    // Empty and not the dash, unlike the two functions above.
    if (!avgMs)
        return {};
    if (*avgMs >= 1000)
        return u"Avg "_s + QString::number(*avgMs / 1000.0, 'f', 1) + u" s"_s;
    return u"Avg "_s + QString::number(std::llround(*avgMs)) + u" ms"_s;
}

QString shortId(const QString &id)
{
    return u'#' + (id.size() > 8 ? id.left(8) : id);
}

NodeTypeSpec nodeTypeSpec(const QString &nodeType, const QString &actionType)
{
    const QString node = nodeType.toLower();
    const QString action = actionType.toLower();
    // These are substring tests and the first hit wins, so their order is part of the rule: a node
    // type "email_trigger" is a Trigger, and a node "action" with the action "send_email" is an
    // Email. The WhatsApp and LinkedIn tests look at the action type alone.
    if (node.contains(u"trigger"))
        return {u"Trigger"_s, QColor(0xFFFFEDD5), QColor(0xFFF59E0B), u"thunder"_s};
    if (action.contains(u"email") || node.contains(u"email"))
        return {u"Email"_s, QColor(0xFFEFF6FF), QColor(0xFF2196F3), u"mail"_s};
    if (action.contains(u"whatsapp") || action.contains(u"wapp"))
        return {u"WhatsApp"_s, QColor(0xFFDCFCE7), QColor(0xFF25D366), u"chat"_s};
    if (action.contains(u"linkedin") || action.contains(u"li_"))
        return {u"LinkedIn"_s, QColor(0xFFEFF6FF), QColor(0xFF0A66C2), u"briefcase"_s};
    if (node.contains(u"condition"))
        return {u"Condition"_s, QColor(0xFFF8FAFC), QColor(0xFF677489), u"device_hub"_s};
    if (node.contains(u"delay"))
        return {u"Delay"_s, QColor(0xFFFEF9C3), QColor(0xFFF59E0B), u"clock"_s};
    if (node.contains(u"end"))
        return {u"End"_s, QColor(0xFFF1F5F9), QColor(0xFF585858), u"stop"_s};
    // An unknown type keeps its own spelling as the label.
    return {nodeType.isEmpty() ? u"Node"_s : nodeType, QColor(0xFFF8FAFC), QColor(0xFF677489), u"play_circle"_s};
}

NodeKind nodeKind(const QString &nodeType)
{
    struct Row {
        const char16_t *type;
        const char16_t *label;
        const char16_t *icon;
        QRgb color;
    };
    // Plain UTF-16 literals and numbers, so the table itself allocates nothing; the strings are
    // made for the matching row alone.
    static const Row rows[] = {
        {u"trigger", u"Trigger", u"thunder", 0xFF800080},
        {u"condition", u"Condition", u"account_tree", 0xFFE65100},
        {u"delay", u"Delay", u"clock", 0xFF677489},
        {u"action", u"Action", u"setting_icon", 0xFF009056},
        {u"email", u"Email", u"email", 0xFF2196F3},
        {u"whatsapp", u"WhatsApp", u"chat", 0xFF2196F3},
        {u"send_invitation", u"Send Invitation", u"send_icon", 0xFF2196F3},
        {u"webhook", u"Webhook", u"webhook", 0xFF009056},
        {u"end", u"End", u"flag", 0xFFDB0000},
        {u"email_validator", u"Email Validator", u"email_validator", 0xFFE65100},
        {u"linkedin_message", u"LinkedIn Message", u"message", 0xFF2196F3},
        {u"linkedin_invite", u"LinkedIn Invite", u"person_add", 0xFF2196F3},
        {u"add_linkedin_lead", u"Add LinkedIn Lead", u"user_plus", 0xFF009056},
        {u"human_pause", u"Human Pause", u"circle_pause", 0xFF677489},
        {u"people_finder", u"People Finder", u"manage_search", 0xFFE65100},
        {u"email_outreach", u"Email Outreach", u"forward_to_inbox", 0xFF2196F3},
        {u"linkedin_people_finder", u"LinkedIn People Finder", u"group", 0xFFE65100},
    };
    // A whole-word match, unlike nodeTypeSpec, so "email_validator" is not taken for "email" and
    // the order of the rows does not matter while their types differ.
    const QString lowered = nodeType.toLower();
    for (const Row &row : rows)
        if (lowered == QStringView(row.type))
            return {QString::fromUtf16(row.label), QString::fromUtf16(row.icon), QColor::fromRgba(row.color)};
    // Only the first letter is raised: "foo_bar" gives "Foo_bar".
    const QString label = nodeType.isEmpty() ? kTextsDash : nodeType.left(1).toUpper() + nodeType.mid(1);
    return {label, u"thunder"_s, QColor(0xFF2196F3)};
}

QList<int> countsPerHour(const QList<HourlyHeat> &heat)
{
    // The result has 24 cells whatever comes in, so callers can index it by hour; entries with an
    // hour outside 0 to 23 are dropped, which also keeps the write inside the list.
    QList<int> counts(24, 0);
    for (const HourlyHeat &entry : heat)
        if (entry.hour >= 0 && entry.hour < 24)
            counts[entry.hour] = entry.count;
    return counts;
}

std::optional<HourlyHeat> peakHour(const QList<HourlyHeat> &heat)
{
    if (heat.isEmpty())
        return std::nullopt;
    // Starting from a real entry means that a list of zero counts still has a peak, with count 0.
    HourlyHeat best = heat.first();
    for (const HourlyHeat &entry : heat)
        if (entry.count > best.count)
            best = entry;
    return best;
}

QColor desktopHeatColor(int count, int maximum)
{
    // Keeps the division below away from a zero maximum, and gives hours without activity a shade
    // of their own.
    if (count == 0 || maximum == 0)
        return QColor(0xFFEEF8EE);
    const double ratio = double(count) / double(maximum);
    // The limits are exclusive, so an exact quarter moves up: 5 of 20 is 0.25 and gets the second
    // green, whereas heatStep puts the same 5 of 20 in step 1.
    if (ratio < 0.25)
        return QColor(0xFFC6E6C6);
    if (ratio < 0.5)
        return QColor(0xFF86C786);
    if (ratio < 0.75)
        return QColor(0xFF4CAF50);
    return QColor(0xFF2E7D32);
}

int heatStep(int count, int scale)
{
    if (scale == 0 || count == 0)
        return 0;
    // Rounding up lets the smallest count show: 1 of 100 is 0.04 and becomes step 1. The clamp
    // holds a count above the scale at step 4.
    return std::clamp(int(std::ceil(double(count) / double(scale) * 4.0)), 1, 4);
}

QColor heatPalette(int step)
{
    static const QRgb palette[] = {0xFFEEF8EE, 0xFFC6E6C6, 0xFF86C786, 0xFF4CAF50, 0xFF2E7D32};
    // The clamp keeps the index inside the five colours; a step beyond either end takes the colour
    // at that end.
    return QColor::fromRgba(palette[std::clamp(step, 0, 4)]);
}

QString twoDigits(int hour)
{
    return QString::number(hour).rightJustified(2, u'0');
}

QString twelveHour(int hour)
{
    // The remainder of a negative number is negative in C++, hence the second round: -1 becomes 23
    // and reads "11:00 PM", while 24 becomes 0 and reads "12:00 AM".
    const int h = ((hour % 24) + 24) % 24;
    const int shown = h % 12 == 0 ? 12 : h % 12;
    return QString::number(shown) + u":00 "_s + (h < 12 ? u"AM"_s : u"PM"_s);
}

bool leadPasses(LeadFilter filter, const std::optional<QString> &status)
{
    // A lead without a status is empty here and so passes the `all` filter alone.
    const QString s = textsLower(status);
    switch (filter) {
    case LeadFilter::all:
        return true;
    case LeadFilter::passed:
        return s == u"completed" || s == u"passed";
    case LeadFilter::condFailed:
        return s == u"cond_failed" || s == u"condition_failed";
    case LeadFilter::runFailed:
        return s == u"failed" || s == u"run_failed";
    case LeadFilter::skipped:
        return s == u"skipped";
    }
    return false;
}

QColor runStatusColor(const std::optional<QString> &status)
{
    const QString s = textsLower(status);
    if (s == u"completed" || s == u"passed")
        return QColor(0xFF16A34A);
    if (s == u"failed" || s == u"run_failed" || s == u"cond_failed")
        return QColor(0xFFEF4444);
    if (s == u"running")
        return QColor(0xFF6366F1);
    // Absent, skipped and unknown statuses share this grey.
    return QColor(0xFF9CA3AF);
}

QString runStatusChip(const std::optional<QString> &status)
{
    const QString s = textsLower(status);
    if (s.isEmpty())
        return kTextsDash;
    return s.left(1).toUpper() + s.mid(1);
}

QString stepShortLabel(const StepLog &step)
{
    // Trimmed before the test, so a label of spaces falls back to the type. The cut applies to
    // either: "condition" gives "condi".
    QString label = step.nodeLabel.value_or(QString()).trimmed();
    if (label.isEmpty())
        label = step.nodeType.value_or(QString()).trimmed();
    if (label.isEmpty())
        return kTextsDash;
    return label.left(5);
}

QColor stepColor(const StepLog &step)
{
    const QString s = textsLower(step.status);
    if (s == u"success" || s == u"completed")
        return QColor(0xFF16A34A);
    if (s == u"failed")
        return QColor(0xFFEF4444);
    if (s == u"running")
        return QColor(0xFF6366F1);
    if (s == u"skipped")
        return QColor(0xFF9CA3AF);
    // A paler grey than that of "skipped", so a step with no known status can be told from one
    // passed over.
    return QColor(0xFFCBD5E1);
}

QString runStarted(const std::optional<QString> &startedAt)
{
    const QString raw = startedAt.value_or(QString());
    if (raw.isEmpty())
        return kTextsDash;
    QDateTime when = QDateTime::fromString(raw, Qt::ISODateWithMs);
    if (!when.isValid())
        return raw;
    // A text with "Z" or an offset is converted to local time; one without is read as local time
    // already. The fixed English locale keeps month names from following the system language.
    return QLocale(QLocale::English).toString(when.toLocalTime(), u"d MMM, HH:mm"_s);
}

int emailLastPage(int total, int pageSize)
{
    // An empty table still has its page 1, so the pager's lower limit holds.
    if (total <= 0 || pageSize <= 0)
        return 1;
    // Division rounded up: 100 rows at 50 give 149 / 50 = 2, 101 rows give 150 / 50 = 3.
    return std::clamp((total + pageSize - 1) / pageSize, 1, 9999);
}

int emailPageAfterSizeChange(int currentPage, int oldSize, int newSize, int total)
{
    // (currentPage - 1) * oldSize is the index of the first row shown. Page 3 at 50 starts at row
    // 100; at 20 a page that is 100 / 20 + 1 = 6. `newSize` must not be 0, as it divides here
    // before emailLastPage tests it.
    const int page = (currentPage - 1) * oldSize / newSize + 1;
    return std::clamp(page, 1, emailLastPage(total, newSize));
}

QString scheduleWindow(const QString &start, const QString &end, const QString &zone)
{
    const QString s = start.trimmed(), e = end.trimmed(), z = zone.trimmed();
    // A zone alone makes no window; with one time missing, its place shows dashes, as in "08:00 –
    // --:--".
    if (s.isEmpty() && e.isEmpty())
        return {};
    QString out = (s.isEmpty() ? u"--:--"_s : s) + u" \u2013 "_s + (e.isEmpty() ? u"--:--"_s : e);
    if (!z.isEmpty())
        out += u" ("_s + z + u')';
    return out;
}

QString delayPreview(const QString &minText, const QString &maxText)
{
    // Text that is empty or not a whole number counts as not given.
    bool minOk = false, maxOk = false;
    const int min = minText.trimmed().toInt(&minOk);
    const int max = maxText.trimmed().toInt(&maxOk);
    if (!minOk && !maxOk)
        return u"No random delay configured"_s;
    // Exactly one bound is readable, and it stands alone: "5" and "" give "5 minutes".
    if (minOk != maxOk)
        return QString::number(minOk ? min : max) + u" minutes"_s;
    return QString::number(min) + u" \u2013 "_s + QString::number(max) + u" minutes"_s;
}

PillColors emailStatusColors(const QString &status)
{
    const QString s = status.toLower();
    if (s == u"sent" || s == u"delivered")
        return {QColor(0xFFDCFCE7), QColor(0xFF15803D)};
    if (s == u"failed" || s == u"bounced")
        return {QColor(0xFFFEE2E2), QColor(0xFFEF4444)};
    if (s == u"pending" || s == u"queued")
        return {QColor(0xFFFEF9C3), QColor(0xFFB45309)};
    return {QColor(0xFFF1F5F9), QColor(0xFF585858)};
}

PillColors workflowStatusPill(const QString &status, QString *label)
{
    const QString s = status.toLower();
    // `label` may be null when the colours alone are wanted; it gets the lowered status, not the
    // text as passed.
    if (label)
        *label = s.isEmpty() ? kTextsDash : s;
    if (s == u"active")
        return {QColor(0xFFDCFCE7), QColor(0xFF15803D)};
    if (s == u"paused")
        return {QColor(0xFFFEF3C7), QColor(0xFFB45309)};
    if (s.isEmpty())
        return {QColor(0xFFE5E7EB), QColor(0xFF475569)};
    // A status that is present but unknown is blue, which sets it apart from the grey of a missing
    // one.
    return {QColor(0xFFEFF6FF), QColor(0xFF1D4ED8)};
}

} // namespace workflow_texts
