#pragma once

// A task of the backend's "/tasks/" resource, its parts, and the paged list
// answer. Plain values built by their readers; a parent task holds its
// subtasks.
//
// The readers are strict about kinds: a present value of the wrong JSON
// type (a text id, a tag that is a bare number, a subtask that is not an
// object) throws std::invalid_argument, and the caller treats the whole
// answer as failed. Absent and null keys take the defaults below.

#include "app/core/answer_reader.h"
#include "app/core/stored_record.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace platform::json {
class JsonView;
class StrictReader;
}

struct Repeat {
    bool isRepeat = false;
    QString repeatFrequency = QStringLiteral("daily");
    int noOfTimes = 0;
    QString endsOn;

    static Repeat read(platform::json::StrictReader &reader);
    static Repeat fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    friend bool operator==(const Repeat &, const Repeat &) = default;
};

struct AssignedToDetail {
    qint64 id = 0;
    QString name;

    static AssignedToDetail read(platform::json::StrictReader &reader);
    static AssignedToDetail fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    friend bool operator==(const AssignedToDetail &, const AssignedToDetail &) = default;
};

// The linked records, one list per kind under its source-model key, kept
// exactly as received (objects from the backend, ids when sent).
struct AssociateWith {
    static inline const QString kContacts = QStringLiteral("lead.Contacts");
    static inline const QString kLeads = QStringLiteral("lead.DynamicDataRecord");
    static inline const QString kDeals = QStringLiteral("lead.DealsAndOpportunity");
    static inline const QString kTeams = QStringLiteral("teams");
    static inline const QString kPartners = QStringLiteral("lead.Partners");

    QJsonArray contacts;
    QJsonArray leads;
    QJsonArray deals;
    QJsonArray teams;
    QJsonArray partners;

    static AssociateWith read(platform::json::StrictReader &reader);
    static AssociateWith fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    // The five lists in key order: contacts, leads, deals, teams, partners.
    QList<const QJsonArray *> lists() const { return {&contacts, &leads, &deals, &teams, &partners}; }
    qsizetype totalEntries() const;
    friend bool operator==(const AssociateWith &, const AssociateWith &) = default;
};

struct Task {
    qint64 id = 0;
    QString taskType;
    QString priority;
    QString title;
    AssociateWith associateWith;
    std::optional<qint64> assignedTo;
    std::optional<AssignedToDetail> assignedToDetail;
    QString status;
    std::optional<QString> dueDate;
    Repeat repeat;
    QString createdOn;
    QString reminder = QStringLiteral("none");
    QString notes;
    QList<QJsonObject> tags;
    std::optional<qint64> parent;
    QList<Task> subtasks;
    // The task as the answer held it: an edit's body starts from it.
    StoredRecord stored;

    static Task read(AnswerReader &reader);
    // A task an answer holds, kept as its stored record.
    static Task fromJson(const StoredRecord &answer);
    // Subtasks are not written.
    QJsonObject toJson() const;

    // The first present parent value as an id: an integer, an object's
    // "id", or a whole-number text.
    static std::optional<qint64> parentId(const platform::json::JsonView &value);

    // Absent or 0 parent.
    bool isTopLevel() const { return !parent || *parent == 0; }

    struct Changes {
        std::optional<std::optional<qint64>> assignedTo;
        std::optional<AssignedToDetail> assignedToDetail;
        std::optional<QString> notes;
        std::optional<QString> priority;
        std::optional<QString> status;
        std::optional<QList<Task>> subtasks;
        std::optional<QList<QJsonObject>> tags;
    };
    // A copy with the given values replaced; an absent value keeps the
    // current one, so a copy never clears a field.
    Task copyWith(const Changes &changes) const;
    friend bool operator==(const Task &, const Task &) = default;
};

struct TaskModel {
    int totalData = 0;
    int count = 0;
    std::optional<QString> next;
    std::optional<QString> previous;
    QList<Task> results;

    static TaskModel fromJson(const StoredRecord &answer);
    // The body read in place; throws std::invalid_argument when it is not a
    // JSON object ("the answer is not a JSON object") or unreadable.
    static TaskModel fromBody(const QByteArray &body);
    QJsonObject toJson() const;
};

// Status normalisation of a saved task: trimmed, lower-cased, blanks as
// "_"; then "to_do", "to-do", "todo" give "to-do", "pending" gives
// "in_progress", "in_progress" and "completed" stay, anything else "to-do".
QString normaliseTaskStatus(const QString &status);
// Lower case with each blank as "_" (priority, type, reminder, frequency).
QString taskValueForm(const QString &value);
Q_DECLARE_METATYPE(Task)
