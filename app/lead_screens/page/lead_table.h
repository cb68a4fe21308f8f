#pragma once

// The lead table of the All Leads and My Leads tabs: a frozen select box
// and name on the left, twelve columns scrolling sideways on the right, one
// painting delegate for every cell. It reads and changes rows only through
// its LeadsSource; sorting works on the rows held, and on a source that
// pages on the client only the current page of the sorted rows is shown.

#include "app/lead_screens/page/leads_source.h"
#include "app/lists/table/dt_record_table.h"
#include "app/lists/table/dt_table_model.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class DtFrozenTableShell;

// Name and last name joined by a blank, trimmed.
QString leadFullName(const Lead &lead);
// City, state and country, each trimmed, the empty ones left out, joined by ", ".
QString leadLocation(const Lead &lead);
// A creation time as the table shows it: "5 Mar, 2024" in local time; "—"
// for an empty text; a text that is not a date as it is.
QString leadCreatedOnText(const QString &createdOn);
// The text a lead is compared by under a sort key; empty for an unknown key
// (every lead then compares equal).
QString leadSortText(const Lead &lead, const QString &key);
// `rows` in `sort` order (stable; unchanged without a key).
QList<Lead> sortedLeads(QList<Lead> rows, const DtSort &sort);

namespace lead_table {
inline constexpr int kFrozenWidth = 311;
inline constexpr int kScrollWidth = 2012;
inline constexpr int kRowHeight = 48;
inline constexpr int kHeaderHeight = 40;
} // namespace lead_table

class LeadsTable : public DtRecordTable<Lead>
{
    Q_OBJECT
public:
    explicit LeadsTable(LeadsSource &source, QWidget *parent = nullptr);

    // The sort the page keeps; the header shows it.
    void setSort(const DtSort &sort);
    DtSort sort() const { return m_sort; }
    // The page shown when the source pages on the client (from 1).
    void setPage(int page);

    // What the row's cells do.
    void openProfile(const Lead &lead) const;
    QCoro::Task<void> confirmDelete(Lead lead);

private:
    void rebuildRows();
    QList<DtColumn<Lead>> columns();

    LeadsSource &m_source;
    DtSort m_sort;
    int m_page = 1;
};
