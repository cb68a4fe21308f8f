#pragma once

// The deal records of "/deals/": the list item and its paged envelope, one
// deal in full, and a deal's activity log. Each is read once from a decoded
// JSON object and never changed; a changed deal is read again from the
// server's answer.
//
// Readers are strict: a value of the wrong JSON type (a fractional or quoted
// amount, a numeric name) makes fromJson throw std::invalid_argument, which
// ends the reading of the whole answer.
//
// The list item and the full deal carry nested records of the same names
// with different fields and defaults: DealListParts and DealDetailParts.

#include "app/core/answer_reader.h"
#include "app/core/stored_record.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace platform::json {
class StrictReader;
}

// The fields the list item and the full deal share, over the nested records
// of `Parts`.
template <class Parts>
struct DealShared : Parts
{
    using typename Parts::BusinessRecordData;
    using typename Parts::CompanyData;
    using typename Parts::ContactData;
    using typename Parts::LeadData;
    using typename Parts::PartnerData;

    // The deal as the answer held it: an edit's body starts from it.
    StoredRecord stored;
    qint64 id = 0;
    QString dealName;
    std::optional<PartnerData> partnersData;
    std::optional<ContactData> contactData;
    std::optional<BusinessRecordData> businessRecordData;
    std::optional<LeadData> leadData;
    std::optional<CompanyData> companyData;
    QString pipeline;
    QString priority;
    QString referralSource;
    QString type;
    QString dealStage;
    std::optional<qint64> dealAmount;
    friend bool operator==(const DealShared &, const DealShared &) = default;
};

// The nested records of a list item.
struct DealListParts
{
    struct PartnerData
    {
        qint64 id = 0;
        QString businessName;
        QString userName;              // "user_name", else the name of "user"
        std::optional<QString> email;  // of "user"
        static PartnerData read(platform::json::StrictReader &reader);
        friend bool operator==(const PartnerData &, const PartnerData &) = default;
    };
    struct ContactData
    {
        qint64 id = 0;
        QString name;
        QString lastName;
        QString businessName;
        static ContactData read(platform::json::StrictReader &reader);
        friend bool operator==(const ContactData &, const ContactData &) = default;
    };
    struct BusinessRecordData
    {
        qint64 id = 0;
        QString businessName;
        std::optional<QString> status;
        std::optional<QString> name;   // of "user"
        std::optional<QString> email;  // of "user"
        static BusinessRecordData read(platform::json::StrictReader &reader);
        friend bool operator==(const BusinessRecordData &, const BusinessRecordData &) = default;
    };
    struct LeadData
    {
        qint64 id = 0;
        QString name, lastName, email, company, country;
        static LeadData read(platform::json::StrictReader &reader);
        friend bool operator==(const LeadData &, const LeadData &) = default;
    };
    struct CompanyData
    {
        qint64 id = 0;
        QString companyName, companyEmail, companyPhone, website;
        static CompanyData read(platform::json::StrictReader &reader);
        friend bool operator==(const CompanyData &, const CompanyData &) = default;
    };
    friend bool operator==(const DealListParts &, const DealListParts &) = default;
};

struct DealModel : DealShared<DealListParts>
{
    QString closedDate;
    std::optional<QString> status; // the business record's status
    QString dealDescription;
    QString dealNote;
    QString createdOn;
    QString updatedAt;

    static DealModel read(AnswerReader &reader);
    // A deal an answer holds, kept as its stored record.
    static DealModel fromJson(const StoredRecord &answer);
    // A JSON object body; throws when it is none or unreadable.
    static DealModel fromBody(const QByteArray &body);
    friend bool operator==(const DealModel &, const DealModel &) = default;
};

struct DealResponse
{
    qint64 totalData = 0;
    qint64 count = 0;
    std::optional<QString> next;
    std::optional<QString> previous;
    QList<DealModel> results;

    bool hasNext() const { return next.has_value() && !next->isEmpty(); }

    static DealResponse fromJson(const StoredRecord &answer);
    static DealResponse fromBody(const QByteArray &body);
};

// The nested records of the full deal.
struct DealDetailParts
{
    struct PartnerData
    {
        qint64 id = 0;
        QString businessName;
        QString userName;
        std::optional<QString> email;
        static PartnerData read(platform::json::StrictReader &reader);
        friend bool operator==(const PartnerData &, const PartnerData &) = default;
    };
    struct ContactData
    {
        qint64 id = 0;
        QString name, lastName, businessName;
        std::optional<QString> email;
        static ContactData read(platform::json::StrictReader &reader);
        friend bool operator==(const ContactData &, const ContactData &) = default;
    };
    struct LeadData
    {
        qint64 id = 0;
        QString name;
        std::optional<QString> lastName, email, company, country;
        static LeadData read(platform::json::StrictReader &reader);
        friend bool operator==(const LeadData &, const LeadData &) = default;
    };
    struct CompanyData
    {
        qint64 id = 0;
        QString companyName;
        std::optional<QString> companyEmail, companyPhone, website;
        static CompanyData read(platform::json::StrictReader &reader);
        friend bool operator==(const CompanyData &, const CompanyData &) = default;
    };
    struct BusinessRecordData
    {
        qint64 id = 0;
        QString businessName;
        std::optional<QString> status;
        std::optional<QString> name, email, contact; // of "user"
        std::optional<QString> address, city, state, country;
        std::optional<QString> zipCode; // any JSON value in its text form
        std::optional<QString> websiteUrl, linkedinUrl, facebookUrl, xTwitterUrl;
        static BusinessRecordData read(platform::json::StrictReader &reader);
        friend bool operator==(const BusinessRecordData &, const BusinessRecordData &) = default;
    };

    friend bool operator==(const DealDetailParts &, const DealDetailParts &) = default;
};

struct DealDetailModel : DealShared<DealDetailParts>
{
    std::optional<QString> closedDate;
    std::optional<QString> status;
    std::optional<QString> dealDescription;
    std::optional<QString> dealNote;
    std::optional<QString> createdOn;
    std::optional<QString> updatedAt;

    static DealDetailModel fromJson(const StoredRecord &answer);
    static DealDetailModel fromBody(const QByteArray &body);
    friend bool operator==(const DealDetailModel &, const DealDetailModel &) = default;
};

struct DealLog
{
    // The author of an entry; the other logs have records of that name of their own.
    struct PerformedBy
    {
        qint64 id = 0;
        QString name;
        QString email;
        QStringList groups;
        static PerformedBy read(platform::json::StrictReader &reader);
        friend bool operator==(const PerformedBy &, const PerformedBy &) = default;
    };

    QString action;
    qint64 objectId = 0;
    QString timestamp;
    std::optional<QVariantMap> extraInfo;
    QString modelName;
    PerformedBy performedBy;
    qint64 dealId = 0;
    QString dealName;
    QString pipeline;
    static DealLog read(platform::json::StrictReader &reader);
    friend bool operator==(const DealLog &, const DealLog &) = default;
};

struct DealLogsResponse
{
    qint64 dealId = 0;
    QString dealName;
    qint64 totalLogs = 0;
    QList<DealLog> logs;

    static DealLogsResponse fromJson(const QJsonObject &json);
    static DealLogsResponse fromBody(const QByteArray &body);
    friend bool operator==(const DealLogsResponse &, const DealLogsResponse &) = default;
};
