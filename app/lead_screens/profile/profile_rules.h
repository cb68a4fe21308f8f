#pragma once

// The value rules of the desktop lead profile: how names, initials, links,
// partner assignments and log actions turn into what the page shows. Kept
// apart from the widgets so that each rule reads (and is tested) on its own.

#include "app/leads/lead_details.h"

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace lead_profile {

// The lead's `name`, then a blank and `last_name` when that is not empty,
// the whole trimmed.
QString displayName(const LeadDetails &lead);
// The same rule over a linked contact record (`name`, `last_name`).
QString contactDisplayName(const QJsonObject &contact);

// The first letters of the first two words, upper-cased; "?" for a blank name.
QString initials(const QString &name);
// One of six avatar colours, picked by a hash of the name that is the same
// on every run.
QColor avatarColor(const QString &name);

// "lead_partner_assign" -> "Lead Partner Assign".
QString humanize(const QString &action);

// The short label of a social or web address: no scheme (in any case), no
// "www." with a LinkedIn profile or company prefix or a Facebook, Twitter or
// X domain, and nothing from the first "/" on. A LinkedIn profile shows its
// handle, a website its host.
QString linkLabel(const QString &address);

// "d MMM yyyy" of an ISO date-time in local time; "" when absent or unreadable.
QString formatAssignedDate(const QString &value);

// The phone the quick actions use: `mobile_phone`, else `corporate_phone`
// when the mobile number is blank; trimmed.
QString quickActionPhone(const LeadDetails &lead);
QString digitsOnly(const QString &text);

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

// `name`, else `company_name` of the linked company, trimmed; "" without one.
QString associatedCompanyName(const LeadDetails &lead);

} // namespace lead_profile
