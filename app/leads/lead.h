#pragma once

// The lead as lists and pickers show it: one element of the backend's paged
// "/records/" list (the backend calls a lead a record), with its nested
// business-stage record and partner allocations, and the page envelope.
//
// Reading is strict about JSON types and tolerant about shape: a quoted id,
// a text where a boolean belongs or a list where an object belongs makes the
// record unreadable, while missing keys and nulls take the defaults and
// several fields accept alternative keys or the nested `business_info`.
// Readers that fail throw std::invalid_argument carrying the reader's
// message ("id: expected an integer, got a text").

#include "app/core/answer_reader.h"
#include "app/core/stored_record.h"
#include "platform/json/ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform::json {
class StrictReader;
}

// The lead's business-stage record: stage, assignment time, call remark,
// the checklist flags and remarks. Also the shape of a full lead's
// `business_info` (LeadDetails).
struct BusinessInfo {
    qint64 id = 0; // a numeric text is parsed; anything unreadable gives 0
    QString leadStage;
    QString assignedAt;
    std::optional<QString> callRemark;
    bool addressShared = false;
    bool aadharShared = false;
    bool panShared = false;
    bool ogtCompleted = false;
    bool documentationCompleted = false;
    bool noShow = false;
    std::optional<QString> remarks;

    static BusinessInfo read(platform::json::StrictReader &reader);
    static BusinessInfo fromJson(const QJsonObject &json);
    // The eleven keys in declaration order.
    platform::OrderedJsonObject toJson() const;

    // A copy with a new stage and/or call remark; everything else (the id and
    // the assignment time too) is kept.
    BusinessInfo copyWith(std::optional<QString> newLeadStage, std::optional<QString> newCallRemark) const;

    friend bool operator==(const BusinessInfo &, const BusinessInfo &) = default;
};

// One partner the lead is allocated to.
struct PartnerAssignment {
    qint64 id = 0;
    qint64 partnerId = 0;
    std::optional<QString> businessName;
    std::optional<QString> userName;
    QString status;
    QString leadStage;
    std::optional<QString> remarks;

    static PartnerAssignment read(platform::json::StrictReader &reader);
    static PartnerAssignment fromJson(const QJsonObject &json);
    // The seven keys in declaration order.
    platform::OrderedJsonObject toJson() const;

    friend bool operator==(const PartnerAssignment &, const PartnerAssignment &) = default;
};

struct Lead {
    qint64 id = 0;
    QString name;
    QString lastName;
    QString email;
    QString corporatePhone;
    QString company;
    QString seniority;
    QString industry;
    QString annualRevenue;
    QString createdOn;
    std::optional<QString> updatedOn; // updated_on, updatedAt, modified_at, modifiedAt
    QString city;
    QString state;
    QString country;
    int partnersCount = 0;
    QStringList partnerNames;         // from `partners`, else `partner_assignments`
    QString leadStage;                // root or business_info `lead_stage`, else root `stage`
    std::optional<QString> assignedStatus; // `assigned_status`, else `status`; never empty
    QString personLinkedinUrl;        // person_linkedin_url, linkedin
    QString facebookUrl;
    QString twitterUrl;               // twitter_url, x_url
    QString website;
    QString secondaryEmail;
    QString associatedCompany;        // the linked company's id as text, else `company_name`
    QString associatedContact;        // the linked contact's id as text, else `contact_name`
    QList<qint64> associatedContactIds; // without repeats, first seen first
    QStringList associatedContactNames;
    QString remarks;
    QList<PartnerAssignment> partnerAssignments;
    std::optional<BusinessInfo> businessInfo;
    std::optional<QString> profilePicture; // profile_picture, profile_picture_url, photo, image
    // The row as the answer held it: an edit of the lead starts from it.
    StoredRecord stored;

    static Lead read(AnswerReader &reader);
    // A row an answer holds, kept as its stored record. Throws
    // std::invalid_argument when the object is unreadable.
    static Lead fromJson(const StoredRecord &answer);
    // The 31 keys in declaration order, absent values as null.
    platform::OrderedJsonObject toJson() const;

    struct Changes {
        std::optional<QString> leadStage;
        std::optional<QString> remark; // replaces `remarks`
        std::optional<QList<PartnerAssignment>> partnerAssignments;
        std::optional<BusinessInfo> businessInfo;
    };
    Lead copyWith(const Changes &changes) const;

    friend bool operator==(const Lead &, const Lead &) = default;
};

// One page of "/records/".
struct LeadsModel {
    int totalData = 0;      // read and kept; shown nowhere
    int count = 0;          // leads matching the request over all pages
    std::optional<QString> next;
    std::optional<QString> previous;
    QList<Lead> results;

    // `totalData`, `count` and `results` are required, and every row must
    // read: a page with a row that cannot be read is unreadable as a whole,
    // so the list shows the failure rather than fewer rows than it counts.
    // Throws std::invalid_argument, naming the first bad row, when unreadable.
    static LeadsModel fromJson(const StoredRecord &answer);
    // The body decoded and read; throws std::invalid_argument when it is not
    // a JSON object or unreadable.
    static LeadsModel fromBody(const QByteArray &body);
    platform::OrderedJsonObject toJson() const;

    // True exactly when `next` is a text that is not empty.
    bool hasNext() const { return next.has_value() && !next->isEmpty(); }
};
