// Every placeholder family drawn offscreen as the user sees it; the pictures
// land in /tmp for a look, and each must actually show its shapes.
#include "app/ui_kit/skeletons/dashboard_shimmers.h"
#include "app/ui_kit/skeletons/desktop_page_skeletons.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/ui_kit/skeletons/footer_two_line_shimmer.h"
#include "app/ui_kit/skeletons/linkedin_shimmers.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/skeletons/small_list_shimmers.h"
#include "tests/support/test_clock.h"
#include "tests/support/screen_shots.h"

#include <QImage>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Builds a page for each row of a table of placeholder widgets, moves the test clock so the sweep
// is partway across, then grabs each page, saves its picture and requires more than eight sampled
// colours. A row pairs a picture name, page size and background with a factory, because a widget
// may only be constructed once the application object exists, long after this table is
// initialised. The pages are kept alive together in table order, so a single clock step serves
// them all and one index finds both a page and its row.
struct Shot {
    const char *file;
    QSize size;
    QColor page;
    std::function<QWidget *()> make;
};

// Distinct colours in the picture: a page with shapes on it has many
// (the sweep's gradient), a blank one has one or two.
int colourCount(const QImage &image)
{
    // Samples every second pixel on both axes, a quarter of the picture: 1000 by 520 pixels give
    // 500 * 260 = 130,000 lookups. A line one pixel thick on an odd row or column can be missed,
    // so the count is a lower bound.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// Stays above the table, whose rows copy it while they are initialised in order of definition.
const QColor kDesktopPage(0xF3, 0xF4, 0xF6);
const QColor kWhite(Qt::white);

// Stacks the widgets from top to bottom in the order given. The returned box has no parent, so the
// caller must take it over; the layout makes the widgets children of the box, and they are deleted
// with it.
QWidget *column(std::initializer_list<QWidget *> widgets)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    // With 16 on either side, a page 360 wide leaves 360 - 32 = 328 for each skeleton.
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    // The stretch takes up spare height at the bottom, so widgets that do not ask to grow keep
    // their own height instead of being spread over the page.
    layout->addStretch();
    return box;
}

// The name becomes part of the picture's name and labels a failure, so it should be unique. One
// widget may appear at several sizes: the desktop academy page is drawn 1200 and 700 wide to show
// both arrangements.
const Shot kShots[] = {
        Shot{"dt_list", {1000, 520}, kDesktopPage, [] { return new DtListShimmer(12, false); }},
        Shot{"dt_list_embedded", {1000, 400}, kDesktopPage, [] { return new DtListShimmer(3, true); }},
        Shot{"contacts_companies_list", {360, 724}, kWhite, [] { return new ContactsCompaniesListShimmer(10); }},
        Shot{"invoices", {360, 724}, QColor(0xF8, 0xFA, 0xFC),
             [] { return column({new InvoiceKpiShimmer, new FooterTwoLineShimmer, new InvoiceListShimmer(6)}); }},
        Shot{"dashboard", {1200, 1400}, kDesktopPage,
             [] {
                 return column({new DtStatsRowShimmer, new DtPipelineShimmer, new DtSourcesShimmer, new DtTasksShimmer,
                                new DtTeamShimmer});
             }},
        Shot{"linkedin_dashboard", {1200, 1000}, kDesktopPage, [] { return new LinkedinDashboardShimmer; }},
        Shot{"linkedin_leads_table", {1100, 400}, kWhite, [] { return new LinkedinLeadsTableShimmer(50); }},
        Shot{"contact_profile_desktop", {1300, 900}, kDesktopPage, [] { return new ContactProfileDesktopSkeleton; }},
        Shot{"customization", {900, 700}, kDesktopPage, [] { return new CustomizationSubCategoryDesktopSkeleton(8); }},
        Shot{"workflow_detail", {1400, 900}, kDesktopPage,
             [] { return column({new WorkflowAnalysisHeaderSkeleton, new WorkflowAnalysisDashboardSkeleton}); }},
        Shot{"workflow_grid", {1200, 600}, kDesktopPage, [] { return new WorkflowListGridSkeleton(8, 260, 14); }},
        Shot{"workflow_table", {1200, 600}, kDesktopPage, [] { return new WorkflowListTableSkeleton(8); }},
        Shot{"academy_desktop", {1200, 700}, kDesktopPage, [] { return new AcademyDesktopSkeleton(6); }},
        Shot{"academy_desktop_narrow", {700, 1000}, kDesktopPage, [] { return new AcademyDesktopSkeleton(6); }},
        Shot{"team_list", {360, 724}, QColor(0xFA, 0xFA, 0xFA), [] { return new TeamListShimmer(8); }},
        Shot{"deals_list", {360, 724}, QColor(0xF8, 0xFA, 0xFC), [] { return new DealsListShimmer(8); }},
        Shot{"linkedin_leads", {360, 724}, kWhite, [] { return new LinkedinLeadsShimmer(6); }},
        Shot{"workflow_list", {360, 724}, QColor(0xF8, 0xFA, 0xFC), [] { return new WorkflowListShimmer(6); }},
        Shot{"invite", {360, 724}, kWhite, [] { return new InviteShimmer; }},
        Shot{"academy", {360, 724}, kWhite, [] { return new AcademyShimmer; }},
        Shot{"contact_detail", {360, 1000}, kWhite, [] { return new ContactDetailShimmer; }},
        Shot{"deal_detail", {360, 1000}, kWhite, [] { return new DealDetailShimmer; }},
        Shot{"team_detail", {600, 900}, kWhite, [] { return new TeamDetailShimmer; }},
        Shot{"role_detail", {360, 1000}, kWhite, [] { return new RoleDetailShimmer; }},
        Shot{"campaign_detail", {360, 1300}, QColor(0xF8, 0xFA, 0xFC),
             [] { return column({new CampaignSectionShimmer, new CampaignDetailShimmer}); }},
        Shot{"template_preview", {600, 1000}, kWhite, [] { return new TemplatePreviewShimmer; }},
        Shot{"whatsapp_chat", {360, 900}, QColor(0xEF, 0xEA, 0xE2), [] { return new WhatsAppChatShimmer; }},
        Shot{"contact_form", {360, 724}, kWhite, [] { return new ContactFormShimmer; }},
};

TEST(SkeletonScreens, EachFamilyDrawsItsShapes)
{
    TestClock clock; // declared first: the pages go before it
    // Owns the pages, and through Qt's parent links everything placed on them.
    std::vector<std::unique_ptr<QWidget>> pages;
    for (const Shot &shot : kShots) {
        auto page = std::make_unique<QWidget>();
        QPalette palette = page->palette();
        // The palette is a copy, so the new colour counts only after it is handed back to the
        // page. Window is the role that the automatic background fill uses.
        palette.setColor(QPalette::Window, shot.page);
        page->setPalette(palette);
        page->setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(page.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The factory's widget has no owner until the layout makes it a child of the page.
        layout->addWidget(shot.make());
        page->resize(shot.size);
        // Pages are shown before the clock is stepped, because a skeleton joins the shared
        // animation only while it is visible.
        page->show();
        pages.push_back(std::move(page));
    }
    // Let the sweep's band reach the middle of the pictures.
    clock.step(700);
    // Runs after the step, so that the pictures are all taken at the same moment of the sweep.
    for (size_t i = 0; i < pages.size(); ++i) {
        const QImage image = pages[i]->grab().toImage();
        // Saved before the check, so a failing page still leaves its picture to look at.
        saveShot(*pages[i], QStringLiteral("skeletons"), QStringLiteral("skeleton_%1").arg(QLatin1String(kShots[i].file)));
        // Nine colours pass and eight fail. The check does not stop the test, so the remaining
        // pages are still drawn and judged.
        EXPECT_GT(colourCount(image), 8) << kShots[i].file;
    }
}

} // namespace
