#pragma once

#include "app/business/business_model.h"
#include "app/business/small/associated_profile_sources.h"

struct TeamDetails;
struct TeamUser;

// The profile views of a business account and of a team member.
AssociatedProfileView businessAssociatedView(const Business &business);
AssociatedProfileView teamAssociatedView(const std::optional<TeamDetails> &details, const std::optional<TeamUser> &user,
                                         std::optional<qint64> openId);
// A date as the profile shows it (blank stays blank), and "Yes" or "No".
QString associatedDate(const QString &text);
QString associatedYesNo(bool value);

// The sections of a person who works for an account (a team member or a
// partner): the user's own fields and the details of the account record.
template <class User, class Details>
QList<AssociatedSection> associatedMemberSections(const QString &name, const User &u, const Details &d)
{
    using namespace Qt::StringLiterals;
    return {
        {u"About"_s,
         {{u"Contact Person"_s, name},
          {u"Email"_s, u.email},
          {u"Contact"_s, u.contact},
          {u"Country"_s, d.country},
          {u"NDA Signed"_s, associatedYesNo(u.ndaSigned)},
          {u"Partnership Agreement"_s, associatedYesNo(u.partnershipAgreement)}}},
        {u"Data Highlights"_s,
         {{u"Created On"_s, associatedDate(d.createdOn)},
          {u"Updated At"_s, associatedDate(d.updatedAt)},
          {u"Last Login"_s, u.customLastLogin},
          {u"Assigned Leads"_s, d.leadsCount ? QString::number(*d.leadsCount) : QString()},
          {u"User Type"_s, u.userType}}},
        {u"Business Details"_s,
         {{u"Business Name"_s, d.businessName},
          {u"Address"_s, d.address},
          {u"City"_s, d.city},
          {u"State"_s, d.state},
          {u"Country"_s, d.country},
          {u"Zip Code"_s, d.zipCode},
          {u"NDA Confirm"_s, associatedYesNo(d.ndaConfirmed)}}},
    };
}

// Fills in the "business" and "team" kinds.
void registerBuiltinAssociatedSources();
