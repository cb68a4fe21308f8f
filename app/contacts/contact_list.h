#pragma once

// Saved contact lists: the summary record, the paged answer, one list with
// its records, and the thin service over the saved-list resource. Integers
// of these records are read with toInt(), which never fails.

#include "app/core/api_service.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

namespace contact_lists {

// An integer as it is; any other value's text form parsed as a whole number
// (sign, blanks around, "0x" hex); 0 when that fails, for null, booleans and
// numbers with a fraction. Qt's parser keeps no difference between 5 and
// 5.0, so an integral 5.0 reads as 5.
qint64 toInt(const QJsonValue &value);

} // namespace contact_lists

struct ContactList {
    qint64 id = 0;
    QString listName;
    std::optional<QString> description;
    qint64 recordCount = 0;
    std::optional<QString> createdOn;
    std::optional<QString> updatedAt;
    std::optional<QString> createdBy; // the creator's name

    static ContactList fromJson(const QJsonObject &json);
    friend bool operator==(const ContactList &, const ContactList &) = default;
};

struct ContactListResponse {
    qint64 count = 0;
    QList<ContactList> results;

    // Throws std::invalid_argument when `results` is not an array of objects.
    static ContactListResponse fromJson(const QJsonObject &json);
};

// A saved contact list's record and its contact (the lead lists have records
// of their own shape, hence the prefix).
struct ContactRecordData {
    qint64 id = 0; // the contact's id
    std::optional<QString> type;
    std::optional<QString> str;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> title;
    std::optional<QString> callStatus;
    std::optional<QString> callRemark;

    static ContactRecordData fromJson(const QJsonObject &json);
    ContactRecordData copyWith(std::optional<QString> callRemark, std::optional<QString> callStatus) const;
    friend bool operator==(const ContactRecordData &, const ContactRecordData &) = default;
};

struct ContactListRecord {
    qint64 id = 0; // the list-record id
    qint64 list = 0;
    qint64 contentType = 0;
    std::optional<qint64> contentTypeDisplayId;
    qint64 objectId = 0;
    std::optional<ContactRecordData> recordData;
    std::optional<QString> notes;
    std::optional<QString> addedAt;

    // Throws std::invalid_argument when a nested value is not an object.
    static ContactListRecord fromJson(const QJsonObject &json);
    ContactListRecord copyWith(std::optional<ContactRecordData> recordData) const;
    friend bool operator==(const ContactListRecord &, const ContactListRecord &) = default;
};

struct ContactListDetail {
    qint64 id = 0;
    QString listName;
    std::optional<QString> listDescription;
    QList<ContactListRecord> listRecords;

    // Throws std::invalid_argument when unreadable.
    static ContactListDetail fromJson(const QJsonObject &json);
    friend bool operator==(const ContactListDetail &, const ContactListDetail &) = default;
};

class ContactListService
{
public:
    static constexpr int kPageSize = 20;
    // The record kind of contact lists: the one resource serves every kind,
    // so lead and company lists are kept out by asking for this one.
    static inline const QString kSourceModel = QStringLiteral("lead.Contact");

    static QString listsUrl(int page, const QString &search);

    // Throws std::runtime_error ("Failed to load contact lists: 500") on a
    // status other than 200, std::invalid_argument on an unreadable answer.
    QCoro::Task<ContactListResponse> fetchContactLists(int page, QString search) const;
    QCoro::Task<ContactListDetail> fetchContactListById(qint64 id) const;

private:
    ApiService m_api;
};
