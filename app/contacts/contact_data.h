#pragma once

// The contact as every contact list, table and picker sees it: one element
// of the paged "/contacts/" and "/mastercontacts/" lists, and the envelope.
//
// Reading is strict about JSON types: a quoted id, a text where a boolean
// belongs or a number where an object belongs makes the row, and so its
// whole page, unreadable. Readers that fail throw std::invalid_argument
// carrying the reader's message ("results[2].id: expected an integer, got a
// text"). Missing keys and nulls take the defaults.

#include "app/core/answer_reader.h"
#include "app/core/stored_record.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace platform::json {
class StrictReader;
}

// Whether a conversation with the contact has begun, per channel.
struct IsConversationStarted {
    bool whatsapp = false;

    static IsConversationStarted fromJson(const QJsonObject &json);
    friend bool operator==(const IsConversationStarted &, const IsConversationStarted &) = default;
};

// Creator or updater of a contact row.
struct ContactUser {
    qint64 id = 0;

    static ContactUser read(platform::json::StrictReader &reader);
    static ContactUser fromJson(const QJsonObject &json);
    friend bool operator==(const ContactUser &, const ContactUser &) = default;
};

struct ContactData {
    qint64 id = 0;
    QString name;
    QString lastName;
    QString title;
    QString email;
    qint64 businessId = 0;
    QString corporatePhone;
    QString seniority;
    QString departments;
    QString country;
    QString createdOn;
    QString updatedAt;
    QString source;
    QString countryCode; // country_object.code, else country_code
    QString mobilePhone;
    QString profilePicture;
    QJsonArray partnerAssignments;
    std::optional<IsConversationStarted> isConversationStarted;
    QString callStatus;
    QString callRemark;
    QString remark; // `remarks`
    QString secondaryEmail;
    std::optional<QString> tertiaryEmail;
    std::optional<QString> emailStatus;
    std::optional<QString> otherCountryCode;
    std::optional<QString> workDirectPhone;
    std::optional<QString> homePhone;
    std::optional<QString> otherPhone;
    std::optional<QString> stage;
    std::optional<QString> personLinkedinUrl;
    std::optional<QString> facebookUrl;
    std::optional<QString> twitterUrl;
    std::optional<QString> websiteUrl;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> keywords;
    std::optional<QString> technologies;
    bool verified = false;
    std::optional<QString> uploadedOn;
    std::optional<QString> message;
    std::optional<QString> businessName;
    std::optional<qint64> associatedCompanyId;
    std::optional<QJsonObject> countryObject;
    std::optional<ContactUser> createdBy;
    std::optional<ContactUser> updatedBy;
    QJsonArray tags;
    // The row as the server sent it.
    StoredRecord stored;

    static ContactData read(AnswerReader &reader);
    // The values of a contact object that is no answer (a route's
    // argument): read as a row is, with no stored record.
    static ContactData fromValues(const QJsonObject &values);
    // A row an answer holds, kept as its stored record. Throws
    // std::invalid_argument when the object is unreadable.
    static ContactData fromJson(const StoredRecord &answer);

    // A copy with each given value replacing the call status, call remark or
    // remark; an empty text given does replace.
    ContactData copyWith(std::optional<QString> callStatus = std::nullopt,
                         std::optional<QString> callRemark = std::nullopt,
                         std::optional<QString> remark = std::nullopt) const;

    struct Changes {
        std::optional<QString> callStatus;
        std::optional<QString> callRemark;
        std::optional<QString> remark;
    };
    ContactData copyWith(const Changes &changes) const
    {
        return copyWith(changes.callStatus, changes.callRemark, changes.remark);
    }

    QString fullName() const;

    friend bool operator==(const ContactData &, const ContactData &) = default;
};

// One page of a contact list. `totalData`, `next` and `previous` are checked
// for their types and not kept: `count` alone gives the total.
struct ContactModel {
    int count = 0;
    QList<ContactData> results;

    // Throws std::invalid_argument when unreadable.
    static ContactModel fromJson(const StoredRecord &answer);
    // The body decoded and read; throws when it is not a JSON object.
    static ContactModel fromBody(const QByteArray &body);
};
