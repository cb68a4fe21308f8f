#pragma once

#include "app/core/stored_record.h"

// The fields that the records of the member resource "/partners/" share,
// whichever group a page reads them for (team members, partners, business
// accounts). Each group's reader fills them by its own rules.

#include <QString>

#include <optional>

// One row of a member list.
struct MemberRowFields {
    qint64 id = 0;
    std::optional<qint64> userId;
    QString name;
    QString email;
    QString businessName;
    QString country;
    QString contact;
    QString userType;
    QString createdOn;
    friend bool operator==(const MemberRowFields &, const MemberRowFields &) = default;
};

// The login user of a member.
struct MemberUserFields {
    qint64 id = 0;
    QString email;
    QString firstName;
    QString lastName;
    QString name;
    QString userType;
    bool partnershipAgreement = false;
    bool ndaSigned = false;
    QString contact;
    QString customLastLogin;
    friend bool operator==(const MemberUserFields &, const MemberUserFields &) = default;
};

// Where a member's business is.
struct MemberPlaceFields {
    QString address;
    QString city;
    QString country;
    QString state;
    QString businessName;
    QString zipCode;
    // The member as the server sent it; an edit sends what the user left
    // alone from it.
    StoredRecord stored;
    friend bool operator==(const MemberPlaceFields &, const MemberPlaceFields &) = default;
};
