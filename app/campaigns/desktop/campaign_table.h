#pragma once

// The table of the desktop campaign page: one page of the loaded campaigns
// that pass the controller's filters, sorted on the client by the column
// the page picked, with a frozen select box and name beside the columns
// that scroll sideways.

#include "app/campaigns/campaign.h"
#include "app/lists/table/dt_windowed_table.h"

#include <QCoro/QCoroTask>

#include <functional>

class CampaignController;

namespace campaign_table {
inline constexpr int kFrozenWidth = 291;
inline constexpr int kScrollWidth = 1917;
inline constexpr int kRowHeight = 52;
inline constexpr int kHeaderHeight = 42;
} // namespace campaign_table

// The rows of page `page` (from 1) at `pageSize` out of the rows at
// `positions`, sorted by `sort`.
QList<Campaign> campaignPageRows(const QList<Campaign> &rows, const QList<qsizetype> &positions, int page,
                                 int pageSize, const DtSort &sort);

class CampaignTable : public DtWindowedTable<Campaign>
{
    Q_OBJECT
public:
    CampaignTable(CampaignController &controller, std::function<void(const QString &key)> onSort,
                  QWidget *parent = nullptr);

    void openProfile(const Campaign &campaign);
    // Asks, then deletes this one campaign; the selection stays.
    QCoro::Task<void> confirmAndDelete(qint64 id);

private:
    QList<DtColumn<Campaign>> columns();

    CampaignController &m_ctrl;
};
