/*
 * Works out the texts, the order and the page rows of a saved list's entries without keeping any
 * state. sorted() builds one comparison text per record with sortText(), orders those texts
 * together with their indexes, and then copies the records out in that order. Missing values
 * become empty text for sorting and a dash or "Unknown" for display.
 */
#include "app/lead_screens/add/lead_list_records.h"

#include "app/lists/table/dt_list_detail_page.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace LeadListRecords {

namespace {

const QString kDash = u"—"_s;

QString lowerOf(const std::optional<QString> &value)
{
    return value.value_or(QString()).toLower();
}

// The text each key compares.
QString sortText(const ListRecord &record, const QString &key)
{
    const RecordData data = record.recordData.value_or(RecordData());
    if (key == kSortName)
        return displayName(record).toLower();
    if (key == kSortCompany)
        return lowerOf(data.companyName);
    if (key == kSortEmail)
        return lowerOf(data.email);
    // Phones compare as plain text, so "10" comes before "9".
    if (key == kSortPhone)
        return data.phone.value_or(QString());
    // Only the added-at key is left here, as sorted() turns unknown keys away first. The stored
    // text is compared, not a parsed date.
    return record.addedAt.value_or(QString());
}

// A new sort key must be added here and in sortText(); without this entry sorted() returns the
// records in their given order.
bool isSortKey(const QString &key)
{
    return key == kSortName || key == kSortCompany || key == kSortEmail || key == kSortPhone || key == kSortAddedAt;
}

} // namespace

QString displayName(const ListRecord &record)
{
    if (!record.recordData)
        return {};
    const RecordData &data = *record.recordData;
    QString name = data.name.value_or(QString()).trimmed();
    if (name.isEmpty())
        name = data.str.value_or(QString()).trimmed();
    const QString last = data.lastName.value_or(QString()).trimmed();
    if (last.isEmpty())
        return name;
    return name.isEmpty() ? last : name + u' ' + last;
}

QString shownName(const ListRecord &record)
{
    const QString name = displayName(record);
    return name.isEmpty() ? u"Unknown"_s : name;
}

QString formatAddedAt(const std::optional<QString> &addedAt)
{
    return dtListAddedAtText(addedAt);
}

QString cellText(const std::optional<QString> &value)
{
    return value && !value->isEmpty() ? *value : kDash;
}

QList<ListRecord> sorted(QList<ListRecord> records, const QString &sortKey, bool ascending)
{
    if (!isSortKey(sortKey))
        return records;
    // One key per record, computed once.
    QList<std::pair<QString, qsizetype>> keys;
    keys.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        keys.append({sortText(records.at(i), sortKey), i});
    // Ties keep their given order when ascending. The reversal below turns ties round too: equal
    // texts at indexes 0 and 1 come out as 1, 0.
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    if (!ascending)
        std::reverse(keys.begin(), keys.end());
    QList<ListRecord> out;
    out.reserve(records.size());
    for (const auto &[text, index] : std::as_const(keys))
        out.append(records.at(index));
    return out;
}

QList<ListRecord> pageSlice(const QList<ListRecord> &records, int page, int rowsPerPage)
{
    if (page < 1 || rowsPerPage < 1)
        return {};
    // Widened before multiplying, so a large page number cannot overflow int. Page 3 with 25 rows
    // starts at 50; of 60 records, mid() then gives the last 10.
    const qint64 start = qint64(page - 1) * rowsPerPage;
    if (start >= records.size())
        return {};
    return records.mid(qsizetype(start), rowsPerPage);
}

qint64 leadIdOf(const ListRecord &record)
{
    if (record.objectId != 0)
        return record.objectId;
    return record.recordData ? record.recordData->id : 0;
}

} // namespace LeadListRecords
