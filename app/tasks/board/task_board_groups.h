#pragma once

// How the desktop task board groups the top-level tasks and turns stored
// values into the texts and colours of its cells. Pure functions over
// values; the board rebuilds its groups from the loaded list every time.

#include "app/core/dropdown_option_model.h"
#include "app/tasks/task.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

struct TaskGroup {
    QString key;
    QString label;
    QColor color;
    QList<Task> tasks;
};

namespace task_board {

inline const QString kGroupStatus = QStringLiteral("status");
inline const QString kGroupType = QStringLiteral("task_type");
inline const QString kGroupPriority = QStringLiteral("priority");
inline const QString kGroupAssignee = QStringLiteral("assigned_to");

// The four group-by keys with their menu labels, in menu order.
QList<std::pair<QString, QString>> groupByChoices();
QString groupByLabel(const QString &key);

// "in_progress" gives "In Progress"; "" gives "Unknown".
QString humanise(const QString &value);

// Status: always "to-do", "in_progress", "completed" and "other" (every
// other status). Type and priority: option order, then left-over values.
// Assignee: by name case-blind, "Unassigned" last.
QList<TaskGroup> buildGroups(const QString &groupBy, const QList<Task> &topLevel,
                             const QList<DropdownOptionModel> &statusOptions,
                             const QList<DropdownOptionModel> &typeOptions,
                             const QList<DropdownOptionModel> &priorityOptions);

// The option's label for `value`, else the value humanised.
QString optionLabel(const QList<DropdownOptionModel> &options, const QString &value);
const DropdownOptionModel *findOption(const QList<DropdownOptionModel> &options, const QString &value);
QColor priorityColor(const QList<DropdownOptionModel> &options, const QString &priority);

// The reminder as the board shows it, for both reminder vocabularies.
QString reminderLabel(const QString &value);
// Due date: two lines ("dd-MMM-yyyy", "hh:mm a"), "—" when absent, the
// text itself when it is no date.
struct DueText {
    QString date;
    QString time;
};
DueText dueText(const std::optional<QString> &due);
// The linked kinds in column order, "—" when none.
QString associatedText(const AssociateWith &with);
// Notes as plain preview text, cut to 40 characters with "…".
QString notesPreview(const QString &notes);
bool notesAreLong(const QString &notes);
// A tag's name and colours (on the board, a tag without a readable colour
// reads indigo on pale indigo).
QString tagName(const QJsonObject &tag);
// The tag's own colour, none when it has none or it does not read.
std::optional<QColor> tagColor(const QJsonObject &tag);
QColor tagForeground(const QJsonObject &tag);
QColor tagBackground(const QJsonObject &tag);
// An assignable user's name, else its e-mail, else empty; and as listed in
// the pickers, where a user with neither reads "Unknown".
QString assigneeName(const QJsonObject &user);
QString assigneeLabel(const QJsonObject &user);

} // namespace task_board
