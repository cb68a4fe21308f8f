#pragma once

// The value rules of the profile pages that need no lead record: JSON
// scalars as text, initials, codes in words, partner assignments and their
// dates. The contact profile reads them too.

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace lead_profile {

// The first letters of the first two words, upper-cased; "?" for a blank name.
QString initials(const QString &name);

// "lead_partner_assign" -> "Lead Partner Assign".
QString humanize(const QString &action);

// "d MMM yyyy" of an ISO date-time in local time; "" when absent or unreadable.
QString formatAssignedDate(const QString &value);

// The text form of a JSON scalar; "" for null, absent, arrays and objects.
QString jsonText(const QJsonValue &value);
// Trimmed, with the text "null" counting as empty.
QString presentText(const QJsonValue &value);

// One partner assignment as the allocation views show it.
struct PartnerView {
    QString name;     // partner_name, else business_name, else "—"
    QString business; // business_name, or ""
    QString email;    // partner_email ("" for absent or "null")
    QString phone;    // partner_phone ("" for absent or "null")
    QString status;   // status as text, or ""
    QString assignedAt;

    static PartnerView from(const QJsonObject &assignment);
    // The business line is shown only when it adds something to the name.
    bool showsBusiness() const { return !business.isEmpty() && business != name; }
};
// The object entries of an assignment list, in order; other entries are skipped.
QList<QJsonObject> assignmentObjects(const QJsonArray &assignments);
// Green for ACTIVE/ACCEPTED, blue for NEW, amber for PENDING, red for
// INACTIVE/REJECTED, slate grey otherwise (compared upper-cased).
QColor partnerStatusColor(const QString &status);

} // namespace lead_profile
