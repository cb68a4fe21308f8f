#pragma once

// The company table of the All Companies and My Companies tabs (and of the
// master companies): a frozen select box and name with the company's icon,
// ten columns scrolling sideways, and Edit and Delete on a hovered row. It
// holds no records: the page hands it the rows, the selection and the
// actions of the tab's controller. Sorting orders the rows on screen only.

#include "app/companies/company_model.h"
#include "app/lists/table/dt_record_table.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class DtFrozenTableShell;

// "5 Mar, 2024": the fields as parsed, without a change of time zone.
QString companyDateText(const QDateTime &time);
// The text a company compares by under a sort key; empty for unknown keys.
QString companySortText(const CompanyData &company, const QString &key);
// The letter of a company's row avatar: the name's first character upper-cased,
// "?" for an empty name.
QString companyInitial(const QString &name);
// `rows` in `sort` order (stable; unchanged without a known key).
QList<CompanyData> sortedCompanies(QList<CompanyData> rows, const DtSort &sort);

struct CompanyTableActions
{
    std::function<void(qint64)> toggle;
    std::function<void()> clear;
    std::function<QCoro::Task<ActionResult>()> deleteSelected;
    // The name and "Edit" open the company.
    std::function<void(const CompanyData &)> open;
    bool canDelete = true;
    // Master companies are viewed, not edited: "View" in place of "Edit".
    bool viewOnly = false;
    // A row's delete asks in the bulk dialog's words for one company
    // ("… delete 1 company? …") in place of "this company".
    bool rowDeleteCountsOne = false;
};

namespace company_table {
inline constexpr int kFrozenWidth = 311;
inline constexpr int kScrollWidth = 1777;
inline constexpr int kRowHeight = 48;
inline constexpr int kHeaderHeight = 40;
} // namespace company_table

class CompanyTable : public DtRecordTable<CompanyData>
{
    Q_OBJECT
public:
    // `header`: the look of the header row, which differs between the pages.
    CompanyTable(platform::RxList<CompanyData> &rows, platform::RxList<qint64> &selected, CompanyTableActions actions,
                 const DtHeaderLook &header, QWidget *parent = nullptr);

    void setSort(const DtSort &sort);

    QCoro::Task<void> confirmDelete(CompanyData company);

private:
    QList<DtColumn<CompanyData>> columns();

    platform::RxList<CompanyData> &m_rows;
    platform::RxList<qint64> &m_selected;
    CompanyTableActions m_actions;
};
