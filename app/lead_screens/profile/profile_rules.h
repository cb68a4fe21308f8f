#pragma once

// The value rules of the desktop lead profile: how names, initials, links,
// partner assignments and log actions turn into what the page shows. Kept
// apart from the widgets so that each rule reads (and is tested) on its own.

#include "app/lead_screens/profile/profile_values.h"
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

// One of six avatar colours, picked by a hash of the name that is the same
// on every run.
QColor avatarColor(const QString &name);


// The short label of a social or web address: no scheme (in any case), no
// "www." with a LinkedIn profile or company prefix or a Facebook, Twitter or
// X domain, and nothing from the first "/" on. A LinkedIn profile shows its
// handle, a website its host.
QString linkLabel(const QString &address);


// The phone the quick actions use: `mobile_phone`, else `corporate_phone`
// when the mobile number is blank; trimmed.
QString quickActionPhone(const LeadDetails &lead);
QString digitsOnly(const QString &text);



// `name`, else `company_name` of the linked company, trimmed; "" without one.
QString associatedCompanyName(const LeadDetails &lead);

} // namespace lead_profile
