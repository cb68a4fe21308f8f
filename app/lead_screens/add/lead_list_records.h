#pragma once

// How the saved-list detail page shows, orders and pages the entries of one
// lead list. The page searches through LeadListDetailController and keeps
// the sort and the page itself; these rules are plain functions so that the
// table only draws what they give.

#include "app/leads/lead_list.h"

#include <QList>
#include <QString>

#include <optional>

namespace LeadListRecords {

// The sort keys of the table's sortable columns.
inline const QString kSortName = QStringLiteral("name");
inline const QString kSortCompany = QStringLiteral("company");
inline const QString kSortEmail = QStringLiteral("email");
inline const QString kSortPhone = QStringLiteral("phone");
inline const QString kSortAddedAt = QStringLiteral("addedAt");

// The listed record's name ("str" when it has none) and last name, trimmed,
// joined by a blank; empty without record data.
QString displayName(const ListRecord &record);
// The display name, or "Unknown" when it is empty.
QString shownName(const ListRecord &record);

// "—" for a missing or empty time, the text as stored when it is not a
// date-time, else the local date as "dd/MM/yyyy".
QString formatAddedAt(const std::optional<QString> &addedAt);
// The text of a cell: the value, or "—" when it is missing or empty.
QString cellText(const std::optional<QString> &value);

// The records in the order of `sortKey` (the given order for an empty or
// unknown key); descending is the ascending order reversed.
QList<ListRecord> sorted(QList<ListRecord> records, const QString &sortKey, bool ascending);

// The rows of `page` (from 1) with `rowsPerPage` rows each; empty when the
// page starts at or after the last record.
QList<ListRecord> pageSlice(const QList<ListRecord> &records, int page, int rowsPerPage);

// The lead a record stands for: its `object_id`, else the id of its record
// data; 0 when it names none.
qint64 leadIdOf(const ListRecord &record);

} // namespace LeadListRecords
