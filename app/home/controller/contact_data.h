#pragma once

// One contact as the contact lists, tables and pickers see it, and the page
// envelope the contact list endpoints answer with. The row reader is strict:
// a value of the wrong JSON type (an id sent as text, a "verified" sent as
// "true") fails the row, and so the whole page.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace platform::json {
class StrictReader;
}

// The creator or updater of a row.
struct ContactUser
{
    qint64 id = 0;

    static ContactUser read(platform::json::StrictReader &reader);
    friend bool operator==(const ContactUser &, const ContactUser &) = default;
};

// Whether a conversation with the contact has begun, per channel.
struct IsConversationStarted
{
    bool whatsapp = false;

    static IsConversationStarted fromJson(const QJsonObject &json);
    friend bool operator==(const IsConversationStarted &, const IsConversationStarted &) = default;
};

struct ContactData
{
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
    QString remark; // JSON "remarks"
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

    static ContactData read(platform::json::StrictReader &reader);
    // Throws std::invalid_argument naming the first key of the wrong type.
    static ContactData fromJson(const QJsonObject &json);

    struct Changes
    {
        std::optional<QString> callStatus;
        std::optional<QString> callRemark;
        std::optional<QString> remark;
    };
    // A copy with the given values in place; an omitted value keeps the old
    // one, a given empty text replaces it.
    ContactData copyWith(const Changes &changes) const;

    friend bool operator==(const ContactData &, const ContactData &) = default;
};

// The page envelope: `count` gives the total (`totalData`, `next` and
// `previous` are only type-checked).
struct ContactModel
{
    int count = 0;
    QList<ContactData> results;

    // Throws std::invalid_argument when a value has the wrong type.
    static ContactModel fromJson(const QJsonObject &json);
};
