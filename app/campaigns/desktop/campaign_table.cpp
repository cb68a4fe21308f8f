#include "app/campaigns/desktop/campaign_table.h"

#include "app/campaigns/campaign_controller.h"
#include "app/campaigns/campaign_display.h"
#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/locator/locator.h"

#include <QPointer>

using namespace Qt::StringLiterals;
using namespace dt_style;
namespace cd = campaign_display;

namespace {

constexpr int kCampaignGap = 15;

DtWindowedTableSource<Campaign> campaignTableSource(CampaignController &ctrl)
{
    return {.owner = &ctrl,
            .rows = &ctrl.campaigns,
            .filtered = [&ctrl] { return ctrl.filteredPositions(); },
            .sorted = &cd::sortedOrder,
            .selected = &ctrl.selectedCampaignIds,
            .toggle = [&ctrl](qint64 id) { ctrl.toggleCampaignSelection(id); },
            // The filters narrow the rows once applied: their chips, not
            // what is typed in the open drawer, redraw the table.
            .filters = {dtWatch(ctrl.appliedFilters)},
            .table = {.frozenWidth = campaign_table::kFrozenWidth,
                      .scrollWidth = campaign_table::kScrollWidth,
                      .frozenColumns = 2,
                      .rowHeight = campaign_table::kRowHeight,
                      .headerHeight = campaign_table::kHeaderHeight,
                      .borderless = true},
            .objectName = u"campaignTable"_s,
            .emptyPageText = u"No campaigns on this page"_s};
}

} // namespace

QList<Campaign> campaignPageRows(const QList<Campaign> &rows, const QList<qsizetype> &positions, int page,
                                 int pageSize, const DtSort &sort)
{
    return dtPageRows<Campaign>(rows, positions, page, pageSize, sort, &cd::sortedOrder);
}

CampaignTable::CampaignTable(CampaignController &controller, std::function<void(const QString &)> onSort,
                             QWidget *parent)
    : DtWindowedTable<Campaign>(campaignTableSource(controller), std::move(onSort), parent), m_ctrl(controller)
{
    start(columns());
}

void CampaignTable::openProfile(const Campaign &campaign)
{
    auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
    if (!nav)
        return;
    const QVariantMap args{{u"id"_s, campaign.id}};
    nav->push(ShellPages::create(u"CampaignProfileScreenDesktop"_s, campaign.campaignName, args), campaign.campaignName);
}

QCoro::Task<void> CampaignTable::confirmAndDelete(qint64 id)
{
    QPointer<CampaignTable> self(this);
    QPointer<CampaignController> ctrl(&m_ctrl);
    const bool confirmed = co_await dtConfirmBulkDelete(this, 1, u"campaigns"_s, u"campaign"_s);
    if (!self || !ctrl || !confirmed)
        co_return;
    const ActionResult deleted = co_await ctrl->deleteCampaign(id);
    if (!self)
        co_return;
    customSnackBar(this, deleted.ok() ? u"Campaign deleted successfully"_s : deleted.failure(),
                   deleted.ok() ? ToastType::success : ToastType::failed);
}

QList<DtColumn<Campaign>> CampaignTable::columns()
{
    using Column = DtColumn<Campaign>;
    QList<Column> list;
    list.append(Column{.key = u"select"_s, .width = 16 + 44, .kind = DtCellKind::Check});

    Column name{.key = u"name"_s, .label = u"Campaign Name"_s, .width = kCampaignGap + 200 + 16,
                .kind = DtCellKind::Avatar, .color = [](const Campaign &) { return dtColor(kAccent); }, .weight = 600};
    name.text = [](const Campaign &c) { return c.campaignName.isEmpty() ? cd::kDash : c.campaignName; };
    name.sortText = [](const Campaign &c) { return c.campaignName.toLower(); };
    name.onClick = [this](const Campaign &c) { openProfile(c); };
    list.append(name);

    // The table sorts through the page; a sort text marks a column sortable.
    const auto column = [](const char16_t *key, const char16_t *label, int width, bool sortable,
                           std::function<QString(const Campaign &)> text) {
        Column c{.key = QString::fromUtf16(key), .label = QString::fromUtf16(label), .width = kCampaignGap + width};
        c.text = std::move(text);
        if (sortable)
            c.sortText = [](const Campaign &) { return QString(); };
        return c;
    };
    list.append(column(u"type", u"Type", 110, true, [](const Campaign &c) { return cd::typeLabel(c.campaignType); }));

    Column status{.key = u"status"_s, .label = u"Status"_s, .width = kCampaignGap + 130, .kind = DtCellKind::Badge};
    status.text = [](const Campaign &c) { return cd::statusPalette(c.campaignStatus).label; };
    status.color = [](const Campaign &c) { return cd::statusPalette(c.campaignStatus).text; };
    status.background = [](const Campaign &c) { return cd::statusPalette(c.campaignStatus).background; };
    status.border = [](const Campaign &c) { return cd::statusPalette(c.campaignStatus).border; };
    status.sortText = [](const Campaign &) { return QString(); };
    list.append(status);

    list.append(column(u"source", u"Source Type", 120, true,
                       [](const Campaign &c) { return cd::sourceLabel(c.sourceModelName); }));
    list.append(column(u"timeSpan", u"Time Span", 130, false, [](const Campaign &c) { return cd::timeSpan(c); }));
    list.append(column(u"start", u"Start Date", 170, true,
                       [](const Campaign &c) { return cd::formatDateTime(c.startDatetime); }));
    list.append(column(u"lastRun", u"Last Run", 170, true,
                       [](const Campaign &c) { return cd::formatDateTime(c.lastExecutedAt); }));
    const auto listName = [](const Campaign &c) {
        return c.listName && !c.listName->isEmpty() ? *c.listName : cd::kDash;
    };
    list.append(column(u"business", u"Business", 160, false, listName));
    list.append(column(u"list", u"List Name", 130, true, listName));
    list.append(column(u"recipients", u"Total Recipients", 130, true,
                       [](const Campaign &c) { return QString::number(c.totalRecipients.value_or(0)); }));
    list.append(column(u"partner", u"Partner", 90, false, [](const Campaign &) { return cd::kDash; }));
    list.append(column(u"template", u"Template", 200, true, [](const Campaign &c) {
        return c.messageTemplateInfo ? c.messageTemplateInfo->templateName : cd::kDash;
    }));
    list.append(column(u"executions", u"Executions", 100, true,
                       [](const Campaign &c) { return QString::number(c.executionCount.value_or(0)); }));

    Column actions{.key = u"actions"_s, .label = u"Actions"_s, .width = kCampaignGap + 70 + 12,
                   .kind = DtCellKind::Actions};
    actions.actionsOnHover = false;
    actions.actions = {
        {DtGlyph::Delete, u"Delete"_s, QColor(0xEF, 0x44, 0x44), [this](const Campaign &c) { confirmAndDelete(c.id); }},
    };
    list.append(actions);
    return list;
}
