#pragma once

// The deals table of the All Deals and My Deals tabs: a frozen select box
// and name, twelve columns scrolling sideways. It holds no records: the page
// hands it the rows, the selection and the actions of the tab's controller;
// the option lists and labels always come from DealsController. Sorting
// orders the rows of the page on screen only.

#include "app/deals/deal_model.h"
#include "app/deals/deal_service.h"
#include "app/lists/table/dt_record_table.h"
#include "app/lists/table/dt_table_model.h"

#include "platform/json/ordered_json.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class DealsController;
class DtFrozenTableShell;

// "$ 12,34,567": groups of three then two from the right; "—" without an amount.
QString dealAmountText(const std::optional<qint64> &amount);
// "05 Mar, 2025" in local time; "—" for empty; unreadable text as it is.
QString dealDateText(const QString &text);
// "05 Mar, 2025, 14:07" likewise.
QString dealDateTimeText(const QString &text);
// What a deal compares by under a sort key; empty for keys that compare all rows equal.
QString dealSortText(const DealsController &options, const DealModel &deal, const QString &key);

struct DealsTableActions
{
    std::function<void(qint64)> toggle;
    std::function<void(qint64, DealField, QString)> update;
    std::function<QCoro::Task<ActionResult>()> deleteSelected;
    std::function<void()> clear;
};

namespace deals_table {
inline constexpr int kFrozenWidth = 311;
inline constexpr int kScrollWidth = 1862;
inline constexpr int kRowHeight = 48;
inline constexpr int kHeaderHeight = 40;
} // namespace deals_table

class DealsTable : public DtRecordTable<DealModel>
{
    Q_OBJECT
public:
    DealsTable(DealsController &options, platform::RxList<DealModel> &rows, platform::RxList<qint64> &selected,
               DealsTableActions actions, QWidget *parent = nullptr);

    void setSort(const DtSort &sort);

    void openProfile(const DealModel &deal) const;
    QCoro::Task<void> confirmDelete(DealModel deal);

private:
    QList<DtColumn<DealModel>> columns();

    DealsController &m_options;
    platform::RxList<DealModel> &m_rows;
    platform::RxList<qint64> &m_selected;
    DealsTableActions m_actions;
};
