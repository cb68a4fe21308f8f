#pragma once

// Saved lists of the backend's "/lists/" resource, which serves every kind of
// saved list (told apart by `source_model`; lead lists are
// "lead.DynamicDataRecord"): the summary and its paged answer, and one list's
// detail with its entries. The partner, business and deal lists read the same
// records.
//
// Numbers are tolerant (an integer, or a text that reads as a decimal whole
// number; 0 otherwise) and texts take any scalar in its text form, so only
// the shape can fail: a `results` or `list_records` that is not a list, an
// element that is not an object, or a nested record that is not an object
// makes the answer unreadable (std::invalid_argument).

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace platform::json {
class StrictReader;
}

// One saved list as the list tables show it.
struct LeadList {
    qint64 id = 0;
    QString name;                        // list_name, name
    std::optional<QString> description;  // list_description, description
    qint64 recordCount = 0;              // record_count, recordCount
    std::optional<QString> createdOn;    // created_on, created_at, createdAt
    std::optional<QString> updatedAt;    // updated_at, updatedAt
    // `created_by_name` when not empty; else the name (or full name) of a
    // `created_by` object ("" when it has neither); none when `created_by`
    // is absent or not an object (a bare user id).
    std::optional<QString> creatorName;

    static LeadList read(platform::json::StrictReader &reader);
    static LeadList fromJson(const QJsonObject &json);

    friend bool operator==(const LeadList &, const LeadList &) = default;
};

// One page of "/lists/".
struct LeadListResponse {
    qint64 count = 0;
    std::optional<QString> next;
    QList<LeadList> results;

    static LeadListResponse fromJson(const QJsonObject &json);
    // The body decoded and read; throws std::invalid_argument when it is not
    // a JSON object or unreadable.
    static LeadListResponse fromBody(const QByteArray &body);
    bool hasNext() const { return next.has_value() && !next->isEmpty(); }
};

struct SourceModelDisplay {
    qint64 id = 0;

    static SourceModelDisplay read(platform::json::StrictReader &reader);
    static SourceModelDisplay fromJson(const QJsonObject &json);
    friend bool operator==(const SourceModelDisplay &, const SourceModelDisplay &) = default;
};

// The kind of a listed record; nothing of it is kept.
struct ContentTypeDisplay {
    static ContentTypeDisplay read(platform::json::StrictReader &reader);
    static ContentTypeDisplay fromJson(const QJsonObject &json);
    friend bool operator==(const ContentTypeDisplay &, const ContentTypeDisplay &) = default;
};

// The listed record's display data.
struct RecordData {
    qint64 id = 0;
    std::optional<QString> str; // the record's display text
    std::optional<QString> name;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> phone; // phone, corporate_phone
    std::optional<QString> companyName;

    static RecordData read(platform::json::StrictReader &reader);
    static RecordData fromJson(const QJsonObject &json);
    friend bool operator==(const RecordData &, const RecordData &) = default;
};

// One entry of a saved list.
struct ListRecord {
    qint64 id = 0;       // the entry's own id
    qint64 objectId = 0; // the listed record's id
    std::optional<RecordData> recordData;
    std::optional<QString> addedAt;

    static ListRecord read(platform::json::StrictReader &reader);
    static ListRecord fromJson(const QJsonObject &json);
    friend bool operator==(const ListRecord &, const ListRecord &) = default;
};

// One saved list with its entries ("/lists/<id>/"). The number of records
// shown is the number of entries; `record_count` is not kept.
struct LeadListDetail {
    qint64 id = 0;
    qint64 business = 0;
    QString listName;
    std::optional<QString> listDescription;
    qint64 sourceModel = 0; // the numeric id of the record kind
    std::optional<SourceModelDisplay> sourceModelDisplay;
    qint64 createdBy = 0;   // a user id
    std::optional<QString> createdByName;
    std::optional<QString> createdOn;
    std::optional<QString> updatedAt;
    QList<ListRecord> listRecords;

    static LeadListDetail fromJson(const QJsonObject &json);
    // The same list with other entries (the deal list page drops some).
    LeadListDetail withRecords(QList<ListRecord> records) const;

    friend bool operator==(const LeadListDetail &, const LeadListDetail &) = default;
};
