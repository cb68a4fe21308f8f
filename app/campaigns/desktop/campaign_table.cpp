#include "app/campaigns/desktop/campaign_table.h"

#include "app/campaigns/campaign_controller.h"
#include "app/campaigns/campaign_display.h"
#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;
namespace cd = campaign_display;

namespace {
constexpr int kCampaignGap = 15;
} // namespace

QList<Campaign> campaignPageRows(const QList<Campaign> &rows, const QList<qsizetype> &positions, int page,
                                 int pageSize, const DtSort &sort)
{
    const std::vector<qsizetype> order = cd::sortedOrder(rows, positions, sort.key, sort.ascending);
    const qsizetype start = qsizetype(qMax(1, page) - 1) * pageSize;
    QList<Campaign> out;
    if (pageSize <= 0 || start >= qsizetype(order.size()))
        return out;
    const qsizetype end = qMin(qsizetype(order.size()), start + pageSize);
    out.reserve(end - start);
    for (qsizetype i = start; i < end; ++i)
        out.append(rows.at(order[size_t(i)]));
    return out;
}

CampaignTable::CampaignTable(CampaignController &controller, std::function<void(const QString &)> onSort,
                             QWidget *parent)
    : QWidget(parent), m_ctrl(controller), m_model(new DtRowTableModel<Campaign>(this))
{
    setObjectName(u"campaignTable"_s);
    m_model->setColumns(columns());
    m_model->setRowsComeSorted(true);
    m_model->setSelection([this](const Campaign &c) { return m_ctrl.selectedCampaignIds.values().contains(c.id); },
                          [this](const Campaign &c) { m_ctrl.toggleCampaignSelection(c.id); });
    // The header box adds or removes this page's ids only.
    m_model->setToggleAllHandler([this](bool selectAll) {
        QList<qint64> ids = m_ctrl.selectedCampaignIds.values();
        for (const Campaign &c : m_model->rows()) {
            if (selectAll && !ids.contains(c.id))
                ids.append(c.id);
            else if (!selectAll)
                ids.removeAll(c.id);
        }
        m_ctrl.selectedCampaignIds.assignAll(ids);
    });
    m_model->setSortHandler(std::move(onSort));

    m_stack = new QStackedWidget(this);
    m_shell = new DtFrozenTableShell(m_model,
                                     {.frozenWidth = campaign_table::kFrozenWidth,
                                      .scrollWidth = campaign_table::kScrollWidth,
                                      .frozenColumns = 2,
                                      .rowHeight = campaign_table::kRowHeight,
                                      .headerHeight = campaign_table::kHeaderHeight,
                                      .borderless = true},
                                     m_stack);
    m_stack->addWidget(m_shell);
    m_empty = new QLabel(u"No campaigns on this page"_s, m_stack);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(dtFont(14));
    m_empty->setStyleSheet(u"color:#677489;"_s);
    m_stack->addWidget(m_empty);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    m_ctrl.campaigns.watch(this, [this] { refresh(); });
    m_ctrl.filterName.watch(this, [this] { refresh(); });
    m_ctrl.filterTypes.watch(this, [this] { refresh(); });
    m_ctrl.filterStatuses.watch(this, [this] { refresh(); });
    m_ctrl.filterClosedFrom.watch(this, [this] { refresh(); });
    m_ctrl.filterClosedTo.watch(this, [this] { refresh(); });
    m_ctrl.selectedCampaignIds.watch(this, [this] { m_model->refreshSelection(); });
    refresh();
}

void CampaignTable::setWindow(int page, int pageSize, const DtSort &sort)
{
    m_page = page;
    m_pageSize = pageSize;
    m_sort = sort;
    refresh();
}

bool CampaignTable::showsEmptyText() const
{
    return m_stack->currentWidget() == m_empty;
}

void CampaignTable::refresh()
{
    const QList<Campaign> rows =
        campaignPageRows(m_ctrl.campaigns(), m_ctrl.filteredPositions(), m_page, m_pageSize, m_sort);
    m_model->setSort(m_sort);
    m_model->setRows(rows);
    m_stack->setCurrentWidget(rows.isEmpty() ? static_cast<QWidget *>(m_empty) : m_shell);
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
    const QString failure = co_await ctrl->deleteCampaign(id);
    if (!self)
        co_return;
    customSnackBar(this, failure.isEmpty() ? u"Campaign deleted successfully"_s : failure,
                   failure.isEmpty() ? ToastType::success : ToastType::failed);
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
