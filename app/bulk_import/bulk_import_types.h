#pragma once

// The records of a bulk import: its source and target kind, a column's
// mapping, an assignable user and a saved Google Sheet import.

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The record kind an import creates; selects the upload endpoint.
enum class BulkImportEntity { contact, lead, company };
// Where the rows come from.
enum class ImportContactType { file, sheet, google };

// How one column is imported: the attribute as the user sees it (a label of
// the attribute list, or "ignore"), and a dialling code for phone columns.
struct ColumnMappingEntry
{
    QString attribute;
    std::optional<QString> countryCode;
    friend bool operator==(const ColumnMappingEntry &, const ColumnMappingEntry &) = default;
};

struct AssignableUser
{
    QJsonValue id; // as the server gives it
    QString name;  // trimmed
    QString email;
    // The id as an integer, -1 when absent or not a number.
    qint64 intId() const;
    friend bool operator==(const AssignableUser &, const AssignableUser &) = default;
};

// One saved Google Sheet import. Every key may be missing or null; a present
// value of another type makes fromJson throw std::invalid_argument.
struct GoogleSheetConfigModel
{
    std::optional<qint64> id;
    std::optional<QString> user;
    std::optional<bool> deleted;
    std::optional<QString> createdOn;
    std::optional<QString> deletedOn;
    std::optional<QString> updatedAt;
    std::optional<QString> fileName;
    std::optional<QString> sheetUrl;
    std::optional<QString> sheetTabName;
    std::optional<qint64> totalRecords;
    std::optional<QString> lastSyncAt;
    std::optional<QStringList> productTags;
    std::optional<QJsonObject> mapping;
    std::optional<QJsonObject> assignmentConfig;
    std::optional<qint64> createdBy;
    std::optional<qint64> updatedBy;

    static GoogleSheetConfigModel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    friend bool operator==(const GoogleSheetConfigModel &, const GoogleSheetConfigModel &) = default;
};
