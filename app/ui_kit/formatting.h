#pragma once
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// Routines that turn backend values into display texts and colours and check
// URL fields. Dates are read as ISO 8601 texts and written in English; unless
// a routine says otherwise the value is shown as parsed, not converted to
// local time (a text ending in "Z" shows its UTC date and time). A null
// QString stands for an absent value.

// "dd-MM-yyyy"; the input unchanged when it does not parse.
QString formatDate(const QString &text);
// "MMM dd, yyyy, HH:mm"; the input unchanged when it does not parse.
QString formatDateTimeReadable(const QString &text);
// "dd MMM yyyy"; the input unchanged when it does not parse.
QString formatDateDdMmmYyyy(const QString &text);
// A day typed as "dd-MM-yyyy" to the API form: local midnight of that day in
// UTC as "yyyy-MM-dd'T'HH:mm:ss'Z'". The trimmed input when it does not parse.
QString toApiDateUtcZ(const QString &text);
// "Today", "Yesterday" or "MMM d, yyyy", comparing the calendar date of
// `moment` as it is held with the local date of today.
QString chatDateLabel(const QDateTime &moment);
QString chatDateLabel(const QDateTime &moment, QDate today);

// One of "New", "Outreach Started", "Responded / Interested", "Qualified",
// "Disqualified", or the code in title case.
QString formatLeadStage(const QString &code);
// "N/A" when absent or blank; else "_" as blanks and each word capitalised.
QString formatStatus(const QString &code);
QColor getStatusColor(const QString &code);

struct ActiveStatus {
    QString text;
    QColor color;
};
ActiveStatus getActiveStatus(bool active);

// The text, or "Not Available" when absent or blank.
QString getDisplayValue(const QString &text);
// A name in title case: words split at white space, and each part between
// hyphens and apostrophes capitalised (ab-cd ef'gh gives Ab-Cd Ef'Gh).
QString StringCasing(const QString &name);

// Validators: the message to show under the field, or nothing when the value
// is acceptable (an absent or blank value always is).
std::optional<QString> validateUrl(const QString &value);
std::optional<QString> validateLinkedinUrl(const QString &value);
