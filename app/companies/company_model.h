#pragma once

// The company records read from the backend's company answers: one list row
// (CompanyData), its paged envelope (CompanyResponse), the full company of a
// profile (CompanyDetailsModel) with its linked contacts, the company
// reference of a partner (CompanyModel) and the distinct-industry answer.
//
// List rows and envelopes are read strictly: a value of the wrong kind in a
// strict field throws std::invalid_argument, and the caller treats the whole
// answer as failed. The creator/editor reference (UserInfo) and the linked
// deal (AssociatedDeal) are the contact records' own.

#include "app/contacts/contact_details.h"
#include "app/core/answer_reader.h"

#include "platform/json/ordered_json.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct CompanyData {
    qint64 id = 0;
    QString companyName;
    QString contactPerson;
    QString annualRevenue;
    QDateTime createdOn;
    QString website;
    QString companyCountry;
    QString industry;
    QString employees;
    QString technologies;
    std::optional<QString> companyEmail;
    std::optional<QString> contactNumber;
    QString source;
    std::optional<UserInfo> createdBy;
    // The row as the server sent it.
    StoredRecord stored;

    // A row an answer holds, kept as its stored record.
    static CompanyData fromJson(const StoredRecord &answer);
    static CompanyData read(AnswerReader &reader);
    // The values of a company object that is no answer (a route's
    // argument): read as a row is, with no stored record.
    static CompanyData fromValues(const QJsonObject &values);
    platform::OrderedJsonObject toJson() const;
    friend bool operator==(const CompanyData &, const CompanyData &) = default;
};

struct CompanyResponse {
    qint64 totalData = 0;
    qint64 count = 0;
    std::optional<QString> next;
    std::optional<QString> previous;
    QList<CompanyData> results;

    static CompanyResponse fromJson(const StoredRecord &answer);
    platform::OrderedJsonObject toJson() const;
};

// The rows of one master database page.
inline constexpr int kMasterCompanyPageSize = 20;

// The envelope as the paged controllers read it: the total from "totalData"
// (the company lists) or from "count" (master companies).
template <bool FromTotalData>
struct CompanyPage {
    qint64 count = 0;
    QList<CompanyData> results;
    bool next = false;

    bool hasNext() const { return next; }
    static CompanyPage fromBody(const QByteArray &body);
};
using CompanyTotalPage = CompanyPage<true>;
using MasterCompanyPage = CompanyPage<false>;

struct AssociatedContact {
    qint64 id = 0;
    QString name;
    std::optional<QString> title;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> departments;

    static AssociatedContact fromAny(const QJsonValue &value);
    static AssociatedContact fromJson(const QJsonObject &json);
    platform::OrderedJsonObject toJson() const;
    friend bool operator==(const AssociatedContact &, const AssociatedContact &) = default;
};

struct CompanyDetailsModel {
    qint64 id = 0;
    QList<AssociatedContact> associatedContacts;
    bool deleted = false;
    std::optional<QDateTime> createdOn;
    std::optional<QDateTime> deletedOn;
    std::optional<QDateTime> updatedAt;
    QString contactPerson;
    QString companyName;
    QString technologies;
    QString corporatePhone;
    QString employees;
    QString industry;
    QString website;
    std::optional<QString> companyLinkedinUrl;
    std::optional<QString> companyAddress;
    std::optional<QString> companyCity;
    std::optional<QString> companyState;
    QString companyCountry;
    QString companyPhone;
    std::optional<QString> companyZip;
    QJsonValue socialData;
    QJsonValue extraData;
    QJsonValue emails;
    QJsonValue telephones;
    QJsonValue tranco;
    QJsonValue majestic;
    QJsonValue umbrella;
    QJsonValue social;
    QJsonValue seoDescription;
    QString annualRevenue;
    QJsonValue totalFunding;
    QJsonValue latestFunding;
    QJsonValue latestFundingAmount;
    QJsonValue lastRaisedAt;
    QJsonValue numberOfRetailLocations;
    QString source;
    std::optional<UserInfo> createdBy;
    std::optional<UserInfo> updatedBy;
    QJsonValue business;
    QJsonArray partners;
    QList<AssociatedDeal> associatedDeals;
    // The record as the server sent it; an edit sends what the user left
    // alone from it.
    StoredRecord stored;

    // Read from the record the server sent, which it keeps as `stored`.
    static CompanyDetailsModel fromJson(const StoredRecord &answer);
    platform::OrderedJsonObject toJson() const;

    // The company's e-mail: the first address of "emails", else a
    // "corporate_phone" that holds an "@" (never a phone then).
    QString primaryEmail() const;
    // "corporate_phone" when it is a phone, not an e-mail address.
    QString corporatePhoneNumber() const;
    friend bool operator==(const CompanyDetailsModel &, const CompanyDetailsModel &) = default;
};

struct CompanyModel {
    qint64 id = 0;
    static CompanyModel fromJson(const QJsonObject &json);
};

namespace IndustryModel {
// The industry names of a distinct-industry answer, trimmed, blanks and
// repeats dropped, in first-seen order. Never throws.
QStringList parseNames(const QJsonValue &answer);
} // namespace IndustryModel

// An ISO 8601 date-time text or a plain date; none otherwise.
std::optional<QDateTime> parseCompanyDate(const QJsonValue &value);
