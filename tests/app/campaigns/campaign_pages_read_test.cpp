// Every campaign page as a person meets it: on the desktop beside the
// shell's sidebar and under its top bar at 1280 x 720, and on a 400 x 760
// small screen, each reads whole (no button or one-line label cut without
// "…", none too faint), with long names in it.

#include "tests/app/campaigns/campaigns_fixture.h"
#include "tests/support/page_walk.h"

#include "app/campaigns/add_edit_campaign_controller.h"
#include "app/campaigns/campaign_detail_controller.h"
#include "app/campaigns/desktop/add_campaign_screen_desktop.h"
#include "app/campaigns/desktop/campaign_profile_screen_desktop.h"
#include "app/campaigns/desktop/campaign_setup_screen_desktop.h"
#include "app/campaigns/desktop/campaigns_screen_desktop.h"
#include "app/campaigns/mobile/add_edit_campaign_screen.h"
#include "app/campaigns/mobile/campaign_screens.h"
#include "app/core/desktop_nav_controller.h"
#include "app/lists/filters/filter_drawer.h"

#include <optional>

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Opens the campaign pages one after another on canned answers and hands them to walkPages, with
// cutLabels as the check for cut text. SetUp stocks the loopback backend and registers the
// navigation controller, then each opener builds its page and, where data or a drawer arrives
// later, waits for it. The pages share one window and one locator, so the last callback given to
// walkPages closes a step drawer left open and removes the detail controller. The ids the openers
// use must match the canned records: campaign 7, list 4 and template 9.
const QString kLongName = u"Spring launch for the returning customers of the northern region"_s;

QJsonObject walkCampaign()
{
    // The counts add up to the total: 10230 + 1200 + 850 + 200 = 12480. The summary answer reuses
    // this same block, so the two sources agree.
    return QJsonObject{
        {u"id"_s, 7},
        {u"campaign_name"_s, kLongName},
        {u"campaign_type"_s, u"BULK_WHATSAPP"_s},
        {u"campaign_status"_s, u"IN_PROGRESS"_s},
        {u"source_model_name"_s, u"Contact"_s},
        {u"start_datetime"_s, u"2025-03-05T10:00:00.000+0530"_s},
        {u"last_executed_at"_s, u"2025-03-09T18:00:00.000+0530"_s},
        {u"time_span_type"_s, u"MINUTES"_s},
        {u"time_span_start_range"_s, 30},
        {u"time_span_end_range"_s, 90},
        {u"total_recipients"_s, 12480},
        {u"recipient_stats"_s,
         QJsonObject{{u"total"_s, 12480}, {u"delivered"_s, 10230}, {u"queued"_s, 1200}, {u"pending"_s, 850},
                     {u"failed"_s, 200}}},
        {u"message_template_info"_s,
         QJsonObject{{u"id"_s, 9}, {u"template_name"_s, u"Returning customer welcome with a spring offer"_s},
                     {u"template_body"_s, u"<p>Hello {{name}}, spring is here.</p>"_s}}},
    };
}

class CampaignPagesReadTest : public CampaignsTest
{
protected:
    void SetUp() override
    {
        CampaignsTest::SetUp();
        // Fixes the zone so the dates, and with them the label widths, do not depend on the
        // machine. It matches the +0530 in the campaign record.
        CampaignTime::setLocalZone(QTimeZone("Asia/Kolkata"));
        QJsonArray rows;
        // Odd rows are email and even ones WhatsApp; rows 3, 6, 9 and 12 are completed and the
        // rest in progress. Row 2 is therefore a WhatsApp campaign in progress, and it carries the
        // long name.
        for (int i = 1; i <= 12; ++i) {
            QJsonObject row = campaignRow(i, i % 2 ? u"BULK_EMAIL"_s : u"BULK_WHATSAPP"_s,
                                          i % 3 ? u"IN_PROGRESS"_s : u"COMPLETED"_s, u"2025-03-09T18:00:00Z"_s);
            if (i == 2)
                row.insert(u"campaign_name"_s, kLongName);
            rows.append(row);
        }
        // The count equals the number of rows sent, so this one answer is the whole list.
        backend.answer("GET", u"/campaigns/"_s, Answer::json(QJsonObject{{u"count"_s, 12}, {u"results"_s, rows}}));
        backend.answer("GET", u"/campaigns/7/"_s, Answer::json(walkCampaign()));
        backend.answer("GET", u"/campaigns/7/recipients_summary/"_s,
                       Answer::json(QJsonObject{{u"recipient_stats"_s, walkCampaign().value(u"recipient_stats"_s)}}));
        // Gives the same eight rows whatever page is asked for, so next has to be null to end the
        // paging. The first row carries a long name.
        backend.handle("GET", u"/campaigns/7/recipients/"_s, [](const RecordedRequest &) {
            QJsonArray recipients;
            for (int i = 1; i <= 8; ++i)
                recipients.append(QJsonObject{{u"id"_s, i},
                                              {u"recipient_name"_s, i == 1 ? u"Alexandra Montgomery-Fitzgerald"_s : u"R%1"_s.arg(i)},
                                              {u"recipient_contact"_s, u"+91 98765 4321%1"_s.arg(i)},
                                              {u"message_status"_s, i % 2 ? u"DELIVERED"_s : u"QUEUED"_s},
                                              {u"model_name"_s, u"Contact"_s},
                                              {u"scheduled_at"_s, u"2025-03-05T10:00:00Z"_s},
                                              {u"sent_at"_s, u"2025-03-05T10:01:00Z"_s}});
            return Answer::json(QJsonObject{{u"next"_s, QJsonValue()}, {u"results"_s, recipients}});
        });
        // openFilledSetup waits for exactly two lists and one template, then picks ids 4 and 9.
        // Change these rows and that helper together.
        QJsonArray lists{QJsonObject{{u"id"_s, 4}, {u"list_name"_s, u"Trade fair visitors of the spring season"_s},
                                     {u"record_count"_s, 1240}},
                         QJsonObject{{u"id"_s, 5}, {u"list_name"_s, u"Newsletter"_s}, {u"record_count"_s, 12}}};
        backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 2}, {u"results"_s, lists}}));
        QJsonArray templates{QJsonObject{{u"id"_s, 9}, {u"template_name"_s, u"Returning customer welcome"_s},
                                         {u"template_type"_s, u"WHATSAPP"_s}, {u"template_body"_s, u"Hi {{name}}"_s}}};
        backend.answer("GET", u"/templates/"_s, Answer::json(QJsonObject{{u"count"_s, 1}, {u"results"_s, templates}}));
        // Must be registered before openSetup runs, which looks it up in the locator. The locator
        // takes ownership.
        platform::Locator::instance().put(std::make_unique<DesktopNavController>());
    }

    // Reaches the set-up through the add page: that page is pushed, a type is chosen on it, and
    // the set-up is then taken from the top of the page stack.
    CampaignSetupScreenDesktop *openSetup()
    {
        auto &nav = platform::Locator::instance().find<DesktopNavController>();
        auto *add = new AddCampaignScreenDesktop;
        nav.push(add, u"Add Campaign"_s);
        add->openSetup(u"whatsapp"_s);
        auto *setup = qobject_cast<CampaignSetupScreenDesktop *>(nav.stackPages().last());
        // The cast gives null if another page is on top. ASSERT_NE cannot be used in a function
        // that returns a value, so a failure is recorded and the code runs on.
        EXPECT_NE(setup, nullptr);
        return show(setup);
    }

    // The set-up with every step filled in, for the done summary.
    CampaignSetupScreenDesktop *openFilledSetup()
    {
        CampaignSetupScreenDesktop *page = openSetup();
        AddEditCampaignController &ctrl = page->controller();
        // Starts at midnight in the zone SetUp fixed; thirty days on, the end is 4 April 2025.
        const QDateTime start(QDate(2025, 3, 5), QTime(0, 0), QTimeZone("Asia/Kolkata"));
        ctrl.saveBasicDetails(kLongName, u"For the spring"_s, start, start.addDays(30));
        // The lists arrive from the backend later, so the pick has to wait for them; the templates
        // below are waited for in the same way.
        EXPECT_TRUE(waitUntil([&] { return ctrl.contactLists.size() == 2; }));
        // This drawer and the two after it are local objects that are not put on show: they act on
        // the page's controller and are gone when the function returns, leaving what they saved.
        CampaignChoiceDrawer lists(CampaignChoiceDrawer::Kind::Recipients, ctrl);
        lists.pick(4);
        lists.save();
        EXPECT_TRUE(waitUntil([&] { return ctrl.templates.size() == 1; }));
        CampaignChoiceDrawer templates(CampaignChoiceDrawer::Kind::Template, ctrl);
        templates.pick(9);
        templates.save();
        CampaignFrequencyDrawer frequency(ctrl);
        frequency.startField()->setText(u"30"_s);
        frequency.endField()->setText(u"90"_s);
        frequency.save();
        return page;
    }

    // The set-up with its step `step` open in the side drawer.
    QWidget *openStepDrawer(int step)
    {
        // Step 1 opens on an untouched set-up, so its form is seen empty; later steps open on a
        // filled one.
        CampaignSetupScreenDesktop *page = step == 1 ? openSetup() : openFilledSetup();
        // The task is kept rather than awaited here, because it should stay pending while the
        // drawer is open; closeDrawer finishes it.
        m_drawer.emplace(page->openStep(step));
        EXPECT_TRUE(waitUntil([&] { return window->findChild<CampaignStepDrawer *>() != nullptr; }));
        // The drawer can appear before its choices have loaded, and checking it then would measure
        // the loading state instead of the rows.
        if (step >= 2) {
            AddEditCampaignController &ctrl = page->controller();
            EXPECT_TRUE(waitUntil([&] { return !ctrl.isListsLoading() && !ctrl.isTemplatesLoading(); }));
        }
        // Returns the page, not the drawer. The drawer is found under the window, and the check
        // reads the whole window.
        return page;
    }

    CampaignProfileScreenDesktop *openProfile()
    {
        auto *page = show(new CampaignProfileScreenDesktop(7));
        // Waits for the complete load, so the page is checked with its data in place.
        EXPECT_TRUE(waitUntil([&] { return !page->controller().isLoadingAll(); }));
        return page;
    }

    CampaignDetailScreen *openSmallDetail()
    {
        // The controller is placed in the locator and given its id before the screen is built and
        // before fetchAll asks for campaign 7. The clean-up removes it again, so a later page does
        // not find it.
        auto &detail = platform::Locator::instance().findOrPut<CampaignDetailController>(
            [] { return std::make_unique<CampaignDetailController>(); });
        detail.setCampaignId(7);
        auto *screen = show(new CampaignDetailScreen);
        runTask(detail.fetchAll());
        return screen;
    }

    AddEditCampaignScreen *openSmallSetup()
    {
        AddEditCampaignController &ctrl = AddEditCampaignController::replaceRegistered();
        // The type is set before the screen is built on this controller. It is email here, where
        // the desktop set-up uses whatsapp.
        ctrl.campaignType.set(u"email"_s);
        return show(new AddEditCampaignScreen(ctrl));
    }

    // Does nothing for pages that opened no drawer, so it can run after any of them.
    void closeDrawer()
    {
        // The drawer is closed before its task is run to the end; the other way round, the wait
        // would be for a drawer that nobody closes.
        if (auto *body = window->findChild<CampaignStepDrawer *>())
            closeFilterDrawer(body);
        if (m_drawer)
            runTask(std::move(*m_drawer));
        // Moving the task out leaves the optional engaged, so it is emptied here; otherwise the
        // next call would run a moved-from task.
        m_drawer.reset();
    }

    // Holds the pending task of the step drawer between openStepDrawer and closeDrawer, and is
    // empty otherwise.
    std::optional<QCoro::Task<void>> m_drawer;
};

// The desktop pages are shown in the place the shell gives a page at
// 1280 x 720; the small ones fill a 400 x 760 screen.
TEST_F(CampaignPagesReadTest, EveryPageReadsWhole)
{
    // Takes the sidebar's width and the top bar's height off the window, which leaves a page 1060
    // x 656.
    const QSize desktop(1280 - 220, 720 - 64);
    const QSize small(400, 760);
    // Each entry is a name, a size and an opener. The openers are lambdas, so a page is built only
    // when its turn comes, not while the table is made.
    walkPages(
        *window, u"campaigns"_s,
        {
            {"list", desktop, [this] { started(); return show(new CampaignsScreenDesktop); }},
            {"add", desktop, [this] { return show(new AddCampaignScreenDesktop); }},
            {"setup_steps", desktop, [this] { return openSetup(); }},
            {"setup_basic_details", desktop, [this] { return openStepDrawer(1); }},
            {"setup_recipients", desktop, [this] { return openStepDrawer(2); }},
            {"setup_template", desktop, [this] { return openStepDrawer(3); }},
            {"setup_frequency", desktop, [this] { return openStepDrawer(4); }},
            {"setup_done", desktop, [this] { return openFilledSetup(); }},
            {"profile", desktop, [this] { return openProfile(); }},
            {"small_list", small, [this] { started(); return show(new CampaignScreen); }},
            {"small_detail", small, [this] { return openSmallDetail(); }},
            {"small_setup", small, [this] { return openSmallSetup(); }},
        },
        [this] { return cutLabels(*window); },
        [this] {
            // The drawer goes first, so its task has ended before the detail controller is taken
            // out of the locator.
            closeDrawer();
            platform::Locator::instance().remove<CampaignDetailController>();
        });
}

} // namespace
