#pragma once

// The partner records: one row of the partner list (the one reader of a
// partner row: the partner pages and the partner pickers of leads, contacts
// and deals all read rows through Partner::fromJson), the page envelope of
// the list, and one partner's profile with its login user.
//
// The row reader is tolerant: each field walks its keys in order and takes
// the first usable value. The readers throw std::invalid_argument only when
// a nested value has the wrong JSON kind.

#include "app/partners/member_fields.h"

#include "platform/json/ordered_json.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The lead status counts of a partner.
struct PartnerStatusCounts {
    std::optional<qint64> inProgress; // IN_PROGRESS
    std::optional<qint64> notStarted; // NOT_STARTED

    // Both counts, a missing one as 0.
    qint64 total() const { return inProgress.value_or(0) + notStarted.value_or(0); }

    static PartnerStatusCounts fromJson(const QJsonObject &json);
    platform::OrderedJsonObject toJson() const;
    friend bool operator==(const PartnerStatusCounts &, const PartnerStatusCounts &) = default;
};

struct Partner : MemberRowFields {
    using StatusCounts = PartnerStatusCounts;

    QString type;
    std::optional<qint64> leadsCount;
    std::optional<StatusCounts> statusCounts;
    bool ndaSigned = false;
    bool partnershipAgreement = false;
    QString website; // publisher.website_url; not written back

    static Partner fromJson(const QJsonObject &json);
    platform::OrderedJsonObject toJson() const;

    // The picker label: the name, with the business name in brackets when
    // there is one.
    QString pickerLabel() const;

    friend bool operator==(const Partner &, const Partner &) = default;
};

// The walk of a partner flag: missing or null keys are skipped, a boolean is
// the answer, a text (or number) of "true", "1", "yes" is true and "false",
// "0", "no" is false; anything else is skipped. False when nothing answers.
bool partnerPickBool(const QJsonObject &json, std::initializer_list<QStringView> keys);

// The partner a partner assignment row (of a lead or a contact) names: its
// "partner_id" when the row has that key, null included (then none), else
// its "id"; a number or a whole-number text, 64-bit. 0 when it names none.
qint64 assignmentPartnerId(const QJsonObject &assignment);

struct PartnersModel {
    qint64 totalData = 0;
    std::optional<QString> next;
    QList<Partner> results;

    static PartnersModel fromJson(const QJsonObject &json);
    bool hasNext() const { return next && !next->isEmpty(); }
};

struct PartnerUser : MemberUserFields {
    static PartnerUser fromJson(const QJsonObject &json);
    friend bool operator==(const PartnerUser &, const PartnerUser &) = default;
};

struct PartnerDetails : MemberPlaceFields {
    qint64 id = 0;
    PartnerUser user;
    QString type;
    QString createdOn;
    QString updatedAt;
    std::optional<qint64> leadsCount;
    std::optional<QJsonObject> statusCounts; // as received
    // The keys of `statusCounts` in the order the answer wrote them (the
    // parsed object keeps them sorted); empty when not known.
    QStringList statusOrder;
    bool ndaConfirmed = false;

    // Read from the record an answer carried, which it keeps as `stored`.
    static PartnerDetails fromJson(const StoredRecord &answer);
    friend bool operator==(const PartnerDetails &, const PartnerDetails &) = default;
};
