#include "app/campaigns/desktop/campaigns_screen_desktop.h"

#include "app/campaigns/campaign_controller.h"
#include "app/campaigns/desktop/campaign_filter_drawer.h"
#include "app/campaigns/desktop/campaign_table.h"
#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/locator/locator.h"

using namespace Qt::StringLiterals;

namespace {

DtLoadedListTexts campaignsPageTexts()
{
    return {.objectName = u"CampaignsScreenDesktop"_s,
            .title = u"Manage Campaigns"_s,
            .subtitle = u"Browse, search, and manage campaigns"_s,
            .cardName = u"campaignsCard"_s,
            .emptyName = u"campaignsEmpty"_s,
            .emptyText = u"No campaigns yet"_s,
            .emptyIcon = u"megaphone"_s,
            .plural = u"campaigns"_s,
            .singular = u"campaign"_s};
}

// A partly failed delete says so on the page.
// The page toasts the outcome.
QCoro::Task<ActionResult> campaignsPageDelete(CampaignController *controller)
{
    co_return co_await controller->deleteSelectedCampaigns();
}

// `page` is not built yet: it is only kept for later.
DtLoadedListSource campaignsPageSource(CampaignsScreenDesktop *page, CampaignController *controller)
{
    DtLoadedListSource source;
    bindLoadedListState(source, controller, controller->campaigns, controller->selectedCampaignIds);
    QPointer<CampaignController> ctrl(controller);
    source.fetch = [controller](bool more) { return controller->fetchCampaigns(more); };
    source.deleteSelected = [controller](QWidget *) { return campaignsPageDelete(controller); };
    source.chips = [controller] {
        QList<AppliedFilter> chips;
        for (const CampaignFilterChip &chip : controller->appliedFilters())
            chips.append({chip.key, chip.label, chip.value ? QVariant(*chip.value) : QVariant()});
        return chips;
    };
    source.watchChips = dtWatch(controller->appliedFilters);
    source.removeChip = [ctrl](const QString &key, const QVariant &value) {
        if (!ctrl)
            return;
        ctrl->removeAppliedFilter(key, value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt);
        ctrl->fetchCampaigns();
    };
    source.clearChips = [ctrl] {
        if (!ctrl)
            return;
        ctrl->clearCampaignFilter();
        ctrl->fetchCampaigns();
    };
    source.openFilter = [page] { [[maybe_unused]] auto showing = showCampaignFilterDrawerDesktop(page); };
    return source;
}

QWidget *campaignsAddButton(CampaignsScreenDesktop *page)
{
    auto *button = new DtPrimaryButton(DtGlyph::Plus, u"Add Campaign"_s, [page] { page->addCampaign(); });
    button->setObjectName(u"addCampaignButton"_s);
    return button;
}

DtWindowedTableBase *campaignsTable(std::function<void(const QString &)> onSort, QWidget *parent)
{
    return new CampaignTable(CampaignController::findOrPut(), std::move(onSort), parent);
}

} // namespace

CampaignsScreenDesktop::CampaignsScreenDesktop(QWidget *parent)
    : DtLoadedListPage(campaignsPageTexts(), campaignsPageSource(this, &CampaignController::findOrPut()),
                       {campaignsAddButton(this)}, &campaignsTable, parent)
{
}

CampaignTable *CampaignsScreenDesktop::table() const
{
    return static_cast<CampaignTable *>(windowedTable());
}

void CampaignsScreenDesktop::addCampaign()
{
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(ShellPages::create(u"AddCampaignScreenDesktop"_s, u"Add Campaign"_s), u"Add Campaign"_s);
}
