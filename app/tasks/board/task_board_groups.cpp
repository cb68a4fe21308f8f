/*
 * Sorts tasks into the board's groups and turns stored values into cell texts and colours.
 * buildGroups picks a builder by the group-by key; the builder first fills Buckets in one pass
 * over the tasks, then decides which buckets become groups, in what order and with what label and
 * colour. Labels and colours come from the user's options where one matches, and from fixed
 * fallbacks otherwise. Nothing is kept between calls apart from constant tables, so the result
 * depends on the arguments and, for due dates, on the local time zone.
 */
#include "app/tasks/board/task_board_groups.h"

#include "platform/json/json_read.h"
#include "platform/text/view_text.h"

#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace task_board {

namespace {

const QRgb kGrey = 0xFF94A3B8;
const QRgb kBlue = 0xFF2196F3;
const QRgb kGreen = 0xFF22C55E;

// Buckets in order of first appearance.
struct Buckets {
    QStringList order;
    QMap<QString, QList<Task>> byKey;
    void add(const QString &key, const Task &task)
    {
        // The check has to come before byKey[key], which creates the entry. QMap sorts by key, so
        // the order of first appearance is kept in its own list.
        if (!byKey.contains(key))
            order.append(key);
        byKey[key].append(task);
    }
};

// Used when no option matches a status. Case is ignored, and whatever is neither in progress nor
// completed, "to-do" included, comes out grey.
QColor statusFallback(const QString &key)
{
    const QString k = key.toLower();
    if (k == u"in_progress" || k == u"inprogress")
        return QColor::fromRgba(kBlue);
    if (k == u"completed" || k == u"done")
        return QColor::fromRgba(kGreen);
    return QColor::fromRgba(kGrey);
}

// The three fixed groups appear even when empty, so the board keeps its shape. Statuses are
// matched exactly: for tasks "done", "to-do", "blocked", "done" the to-do group gets one task and
// "other" gets three, because "done" is not "completed" here.
QList<TaskGroup> statusGroups(const QList<Task> &tasks, const QList<DropdownOptionModel> &options)
{
    Buckets buckets;
    for (const Task &task : tasks)
        buckets.add(task.status, task);
    QList<TaskGroup> groups;
    for (const QString &key : {u"to-do"_s, u"in_progress"_s, u"completed"_s}) {
        const DropdownOptionModel *option = findOption(options, key);
        groups.append({key, option ? option->label : humanise(key), option ? option->color() : statusFallback(key),
                       buckets.byKey.value(key)});
    }
    TaskGroup other{u"other"_s, u"Other"_s, QColor::fromRgba(kGrey), {}};
    // Whole buckets are joined, so tasks that share an unlisted status stand together in "other"
    // even if they were apart in the list.
    for (const QString &key : std::as_const(buckets.order))
        if (key != u"to-do" && key != u"in_progress" && key != u"completed")
            other.tasks += buckets.byKey.value(key);
    groups.append(other);
    return groups;
}

// Options without tasks give no group, unlike the status grouping. A value listed by two options
// is shown once, under the first of them; values without an option follow in order of first
// appearance.
QList<TaskGroup> genericGroups(const QList<Task> &tasks, bool byType, const QList<DropdownOptionModel> &options)
{
    Buckets buckets;
    for (const Task &task : tasks)
        buckets.add(byType ? task.taskType : task.priority, task);
    QList<TaskGroup> groups;
    QStringList used;
    for (const DropdownOptionModel &option : options) {
        if (used.contains(option.value))
            continue;
        const QList<Task> bucket = buckets.byKey.value(option.value);
        if (bucket.isEmpty())
            continue;
        used.append(option.value);
        groups.append({option.value, option.label, option.color(), bucket});
    }
    for (const QString &key : std::as_const(buckets.order)) {
        if (used.contains(key))
            continue;
        // An empty value gets a key of its own, so the group can still be told apart when it is
        // opened or closed. A left-over "very_high" is labelled "Very High".
        groups.append({key.isEmpty() ? u"__empty__"_s : key, key.isEmpty() ? u"Other"_s : humanise(key),
                       QColor::fromRgba(kGrey), buckets.byKey.value(key)});
    }
    return groups;
}

QList<TaskGroup> assigneeGroups(const QList<Task> &tasks)
{
    Buckets buckets;
    QMap<QString, QString> names;
    for (const Task &task : tasks) {
        // An assignee id of 0 counts as unassigned, the same as no id.
        const bool assigned = task.assignedTo && *task.assignedTo != 0;
        const QString key = assigned ? QString::number(*task.assignedTo) : u"__unassigned__"_s;
        buckets.add(key, task);
        if (assigned)
            names.insert(key, task.assignedToDetail ? task.assignedToDetail->name : u"User "_s + key);
    }
    QStringList keys;
    for (const QString &key : std::as_const(buckets.order))
        if (key != u"__unassigned__")
            keys.append(key);
    // Compares names in lower case. The sort is stable, so two people of the same name stay in the
    // order in which their tasks first appeared.
    std::stable_sort(keys.begin(), keys.end(), [&names](const QString &a, const QString &b) {
        return names.value(a).toLower() < names.value(b).toLower();
    });
    QList<TaskGroup> groups;
    for (const QString &key : std::as_const(keys))
        groups.append({key, names.value(key, u"User "_s + key), QColor::fromRgba(kBlue), buckets.byKey.value(key)});
    if (buckets.byKey.contains(u"__unassigned__"_s))
        groups.append({u"__unassigned__"_s, u"Unassigned"_s, QColor::fromRgba(kGrey),
                       buckets.byKey.value(u"__unassigned__"_s)});
    return groups;
}

// Reads hex digits with or without "#". "FF" is put in front and the low 32 bits are kept:
// "#22C55E" becomes FF22C55E, opaque, while "#8022C55E" becomes FF8022C55E and is cut back to
// 8022C55E, keeping its own alpha.
std::optional<QColor> readHex(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    QString hex = text;
    if (const qsizetype hash = hex.indexOf(u'#'); hash >= 0)
        hex.remove(hash, 1);
    bool ok = false;
    const quint64 value = (u"FF"_s + hex).toULongLong(&ok, 16);
    // A lone "#" leaves no digits, yet the "FF" in front would still parse as a number, hence the
    // second test.
    if (!ok || hex.isEmpty())
        return std::nullopt;
    return QColor::fromRgba(QRgb(value & 0xFFFFFFFFu));
}

QString tagColorText(const QJsonObject &tag) { return json::string(tag, {u"color", u"tag_color", u"color_hex"}); }

} // namespace

std::optional<QColor> tagColor(const QJsonObject &tag) { return readHex(tagColorText(tag)); }

QList<std::pair<QString, QString>> groupByChoices()
{
    return {{kGroupStatus, u"Status"_s},
            {kGroupType, u"Task Type"_s},
            {kGroupPriority, u"Priority"_s},
            {kGroupAssignee, u"Assigned To"_s}};
}

// An unknown key reads "Status", in step with buildGroups, which falls back to the status
// grouping.
QString groupByLabel(const QString &key)
{
    for (const auto &[k, label] : groupByChoices())
        if (k == key)
            return label;
    return u"Status"_s;
}

// Changes the first letter of a word and leaves the rest as stored. Two separators in a row give
// an empty word; it is skipped because it has no first letter, and both blanks stay.
QString humanise(const QString &value)
{
    if (value.isEmpty())
        return u"Unknown"_s;
    QString text = value;
    text.replace(u'_', u' ').replace(u'-', u' ');
    QStringList words = text.split(u' ');
    for (QString &word : words)
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    return words.join(u' ');
}

QList<TaskGroup> buildGroups(const QString &groupBy, const QList<Task> &topLevel,
                             const QList<DropdownOptionModel> &statusOptions,
                             const QList<DropdownOptionModel> &typeOptions,
                             const QList<DropdownOptionModel> &priorityOptions)
{
    if (groupBy == kGroupType)
        return genericGroups(topLevel, true, typeOptions);
    if (groupBy == kGroupPriority)
        return genericGroups(topLevel, false, priorityOptions);
    if (groupBy == kGroupAssignee)
        return assigneeGroups(topLevel);
    return statusGroups(topLevel, statusOptions);
}

// Answers a pointer into the caller's list, so it is good only while that list lives unchanged.
// The match is exact, case included, and the first one wins.
const DropdownOptionModel *findOption(const QList<DropdownOptionModel> &options, const QString &value)
{
    const auto it = std::find_if(options.begin(), options.end(),
                                 [&value](const DropdownOptionModel &o) { return o.value == value; });
    return it == options.end() ? nullptr : &*it;
}

QString optionLabel(const QList<DropdownOptionModel> &options, const QString &value)
{
    const DropdownOptionModel *option = findOption(options, value);
    return option ? option->label : humanise(value);
}

// The user's option decides first. The named fallbacks ignore case, and an unknown priority gets a
// neutral tone.
QColor priorityColor(const QList<DropdownOptionModel> &options, const QString &priority)
{
    if (const DropdownOptionModel *option = findOption(options, priority))
        return option->color();
    const QString p = priority.toLower();
    if (p == u"high")
        return QColor::fromRgba(0xFFEF4444);
    if (p == u"medium")
        return QColor::fromRgba(0xFFF59E0B);
    if (p == u"low")
        return QColor::fromRgba(0xFF22C55E);
    return QColor::fromRgba(0xFF677489);
}

QString reminderLabel(const QString &value)
{
    static const QMap<QString, QString> labels{
        {u"none"_s, u"No Reminder"_s},           {u""_s, u"No Reminder"_s},
        {u"on_time"_s, u"On Time"_s},            {u"on time"_s, u"On Time"_s},
        {u"5_min"_s, u"5 Minutes Before"_s},     {u"5_minutes"_s, u"5 Minutes Before"_s},
        {u"5_min_before"_s, u"5 Minutes Before"_s},
        {u"15_min"_s, u"15 Minutes Before"_s},   {u"15_minutes"_s, u"15 Minutes Before"_s},
        {u"15_min_before"_s, u"15 Minutes Before"_s},
        {u"30_min"_s, u"30 Minutes Before"_s},   {u"30_minutes"_s, u"30 Minutes Before"_s},
        {u"30_min_before"_s, u"30 Minutes Before"_s},
        {u"1_hour"_s, u"1 Hour Before"_s},       {u"1_hour_before"_s, u"1 Hour Before"_s},
        {u"1_day"_s, u"1 Day Before"_s},         {u"1_day_before"_s, u"1 Day Before"_s},
    };
    const auto found = labels.constFind(value.toLower());
    if (found != labels.cend())
        return *found;
    // An unlisted value keeps its case and loses its underscores: "2_hours" reads "2 hours".
    return QString(value).replace(u'_', u' ');
}

// An empty time tells the callers that there is one line to draw. A text with a zone is shown in
// local time: "2024-03-05T14:30:00Z" at two hours east of UTC gives "05-Mar-2024" and "04:30 PM".
// A text without a zone is taken as local already.
DueText dueText(const std::optional<QString> &due)
{
    if (!due || due->isEmpty())
        return {u"—"_s, {}};
    QDateTime when = QDateTime::fromString(*due, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(*due, Qt::ISODate);
    if (!when.isValid())
        return {*due, {}};
    when = when.toLocalTime();
    return {when.toString(u"dd-MMM-yyyy"_s), when.toString(u"hh:mm AP"_s)};
}

QString associatedText(const AssociateWith &with)
{
    QStringList kinds;
    if (!with.contacts.isEmpty())
        kinds << u"Contacts"_s;
    if (!with.leads.isEmpty())
        kinds << u"Leads"_s;
    if (!with.deals.isEmpty())
        kinds << u"Deals"_s;
    if (!with.partners.isEmpty())
        kinds << u"Partners"_s;
    if (!with.teams.isEmpty())
        kinds << u"Teams"_s;
    return kinds.isEmpty() ? u"—"_s : kinds.join(u", "_s);
}

namespace {
// Notes are stored as HTML or as plain text: HTML notes lose their tags and
// read their character references ("<p>Hi</p>" reads "Hi"), plain notes read
// as typed ("Call <after 5pm>"). One line: line breaks read as blanks.
QString plainPreview(const QString &notes)
{
    // A note saved as HTML previews its words; one typed as text as typed.
    return platform::ViewText::stored(notes).plainText().simplified();
}
} // namespace

// Exactly 40 characters are kept whole; 41 become the first 40 and the ellipsis.
QString notesPreview(const QString &notes)
{
    const QString text = plainPreview(notes);
    return text.size() > 40 ? text.left(40) + u"…"_s : text;
}

// An HTML note counts as long even when its words are few, because the preview drops its
// formatting.
bool notesAreLong(const QString &notes)
{
    return plainPreview(notes).size() > 40 || platform::ViewText::stored(notes).isHtml();
}

QString tagName(const QJsonObject &tag) { return json::string(tag, {u"tag_name", u"name", u"label"}); }

QColor tagForeground(const QJsonObject &tag)
{
    const auto color = readHex(tagColorText(tag));
    return color ? *color : QColor::fromRgba(0xFF6366F1);
}

QString assigneeName(const QJsonObject &user)
{
    const QString name = json::string(user, {u"name"});
    return name.isEmpty() ? json::string(user, {u"email"}) : name;
}

QString assigneeLabel(const QJsonObject &user)
{
    const QString name = assigneeName(user);
    return name.isEmpty() ? u"Unknown"_s : name;
}

QColor tagBackground(const QJsonObject &tag)
{
    auto color = readHex(tagColorText(tag));
    if (!color)
        return QColor::fromRgba(0xFFE0E7FF);
    // Replaces whatever alpha the stored colour had, so chip backgrounds are equally pale.
    color->setAlphaF(0.15);
    return *color;
}

} // namespace task_board
