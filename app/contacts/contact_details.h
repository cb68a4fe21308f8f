#pragma once

// The full record of one contact ("/contacts/<id>/", "/mastercontacts/<id>/")
// with its linked company, experience, education and deals, and the
// contact's activity log ("/contacts/get_contact_logs/").
//
// Unlike the contact row, the detail reader is tolerant of scalar types (a
// text field takes the text form of any scalar, counts may come as text) but
// still fails on a wrong container or boolean type. Failing readers throw
// std::invalid_argument.

#include "app/contacts/contact_data.h"
#include "app/core/performed_by.h"

#include "app/core/stored_record.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A reference to a user (creator, updater).
struct UserInfo {
    qint64 id = 0;
    QString name;

    static UserInfo read(platform::json::StrictReader &reader);
    friend bool operator==(const UserInfo &, const UserInfo &) = default;
};

// One deal linked to a record.
struct AssociatedDeal {
    qint64 id = 0;
    QString dealName;
    QString dealStage;
    QString pipeline;
    std::optional<double> dealAmount;

    static AssociatedDeal read(platform::json::StrictReader &reader);
    friend bool operator==(const AssociatedDeal &, const AssociatedDeal &) = default;
};

struct AssociatedCompanyInfo {
    qint64 id = 0;
    QString companyName;
    QString companyEmail;
    QString companyPhone;
    QString industry;
    QString companyCity;
    QString companyState;
    QString companyCountry;
    QString website;
    QString employees;
    QString annualRevenue;
    std::optional<QString> headquarters;
    std::optional<QString> description;
    std::optional<QString> linkedinUrl;
    std::optional<QString> founded;
    std::optional<QString> companyType;
    std::optional<QString> contactPerson;
    // The company object as the contact's answer carried it.
    StoredRecord stored;

    // Read from the company object of a contact's answer, kept as it came.
    static AssociatedCompanyInfo fromJson(const StoredRecord &answer);
    friend bool operator==(const AssociatedCompanyInfo &, const AssociatedCompanyInfo &) = default;
};

struct ContactExperience {
    std::optional<QString> company;
    std::optional<QString> position;
    std::optional<QString> location;
    std::optional<QString> companyPictureUrl;
    std::optional<QString> start;
    std::optional<QString> end;

    static ContactExperience fromJson(const QJsonObject &json);
    friend bool operator==(const ContactExperience &, const ContactExperience &) = default;
};

struct ContactEducation {
    std::optional<QString> school;
    std::optional<QString> degree;
    std::optional<QString> fieldOfStudy;
    std::optional<QString> logo;
    std::optional<QString> start;
    std::optional<QString> end;

    static ContactEducation fromJson(const QJsonObject &json);
    friend bool operator==(const ContactEducation &, const ContactEducation &) = default;
};

struct ContactDetails {
    qint64 id = 0;
    QString name;
    std::optional<QString> lastName;
    std::optional<QString> title;
    std::optional<QString> email;
    std::optional<qint64> businessId;
    std::optional<QString> corporatePhone;
    std::optional<QString> seniority;
    std::optional<QString> departments;
    std::optional<QString> country;
    QString createdOn;
    QString updatedAt;
    QString source;
    std::optional<QString> mobilePhone;
    QJsonArray partnerAssignments;
    std::optional<qint64> partnersCount;
    std::optional<bool> verified;
    std::optional<bool> isPremium;
    std::optional<bool> openToWork;
    std::optional<QString> websiteUrl; // website_url, else the linked company's website
    std::optional<AssociatedCompanyInfo> associatedCompanyInfo;
    QList<AssociatedDeal> associatedDeals;
    std::optional<IsConversationStarted> isConversationStarted;
    std::optional<UserInfo> createdBy;
    std::optional<UserInfo> updatedBy;
    QString businessName;
    QString keywords;
    QString city;
    QString state;
    QString otherPhone;
    QString personLinkedinUrl;
    QString facebookUrl;
    QString profilePicture;
    QString twitterUrl;
    QString secondaryEmail;
    QString callStatus;
    QString callRemark;
    QString remark; // `remarks`
    QString lastContacted;
    QString leadFeedback;
    QString interestedCareer;
    QString timeToStart;
    QString age;
    QString highestQualification;
    std::optional<QString> headline;
    std::optional<QString> location;
    std::optional<QString> summary;
    std::optional<qint64> followerCount;
    std::optional<qint64> connectionsCount;
    std::optional<qint64> recentPostCount;
    QList<ContactExperience> experience;
    QList<ContactEducation> education;
    // The record as the server sent it; empty for one made in code. The
    // edit forms send what the user left alone from it.
    StoredRecord stored;

    // Read from a contact's answer (kept as `stored`). Throws
    // std::invalid_argument when the body is unreadable.
    static ContactDetails fromJson(const StoredRecord &answer);

    ContactDetails copyWith(std::optional<QString> callStatus = std::nullopt,
                            std::optional<QString> callRemark = std::nullopt,
                            std::optional<QString> remark = std::nullopt) const;
    ContactDetails copyWith(const ContactData::Changes &changes) const
    {
        return copyWith(changes.callStatus, changes.callRemark, changes.remark);
    }

    QString fullName() const;

    friend bool operator==(const ContactDetails &, const ContactDetails &) = default;
};

// One entry of a contact's activity log.
struct ContactLog {
    QString action;
    QString timestamp;
    QJsonObject extraInfo;
    PerformedBy performedBy;
    QString contactName;

    static ContactLog read(platform::json::StrictReader &reader);
    static ContactLog fromJson(const QJsonObject &json);
    friend bool operator==(const ContactLog &, const ContactLog &) = default;
};

struct ContactLogsResponse {
    QList<ContactLog> logs; // in the order the server sends them

    // Throws std::invalid_argument when unreadable.
    static ContactLogsResponse fromJson(const QJsonObject &json);

    friend bool operator==(const ContactLogsResponse &, const ContactLogsResponse &) = default;
};
