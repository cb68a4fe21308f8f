// The workspace's pages as a user sees them: the nine tabs, the dashboard's
// counters, funnel and drafting button, the leads and pipeline lists with
// their sheets, and the activity tab with a run's sheet.

#include "tests/app/pelmora/pelmora_fixture.h"
#include "tests/app/pelmora/cut_texts.h"
#include "tests/support/screen_shots.h"
#include "tests/support/app_look.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/bulk_import/outreach_csv_import_model.h"
#include "app/contacts/add_contact_list_controller.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/kpi_card.h"
#include "app/lists/table/dt_load_error.h"
#include "app/pelmora/controllers/pelmora_v2_activity_controller.h"
#include "app/pelmora/pelmora_feature.h"
#include "app/pelmora/ui/pelmora_activity_tab.h"
#include "app/pelmora/ui/pelmora_filter_sheets.h"
#include "app/pelmora/ui/pelmora_leads_tab.h"
#include "app/pelmora/ui/pelmora_pipeline_tab.h"
#include "app/pelmora/ui/pelmora_setup_tabs.h"
#include "app/pelmora/ui/setup/pelmora_setup_pages.h"
#include "app/pelmora/ui/pelmora_v2_screen.h"
#include "app/pelmora/ui/pelmora_widgets.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/overlay/overlay_host.h"
#include "tests/app/ui_kit/local_zone.h"
#include "tests/support/keeps_place.h"
#include "tests/support/test_clock.h"
#include "tests/support/app_routes.h"

#include "tests/support/shown_icons.h"

#include <chrono>
#include <QScopeGuard>
#include <QJsonDocument>
#include <QScrollArea>
#include <QSet>
#include <QScrollBar>
#include <QDir>
#include <QTest>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

using loopback::Answer;
using namespace Qt::StringLiterals;

namespace {

// Gives each test an empty 430 by 900 window that serves as overlay host and toast window, with
// helpers that fill it. A test sets its backend answers first and then calls openScreen(), which
// returns once the start-up loads are over. An answer set later is seen only by a later request.
class PelmoraScreensTest : public PelmoraTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the window lives wholly within
        // its lifetime.
        PelmoraTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(430, 900);
        new QVBoxLayout(window.get());
        // Without margins the screen gets the window's full size, so the sizes a test gives the
        // window are the sizes its page has to live with.
        window->layout()->setContentsMargins(0, 0, 0, 0);
        platform::OverlayHost::install(window.get());
        DesktopToasts::setMainWindow(window.get());
    }

    void TearDown() override
    {
        // The registered tabs, the opener and the toast window are set through static calls and
        // would outlast the test. The opener may even hold a reference to a test's local list, so
        // all are reset here.
        PelmoraSetupTabs::clear();
        PelmoraLeadEmail::setOpener({});
        // Unset before the window is destroyed, so that no toast is sent to a dead widget.
        DesktopToasts::setMainWindow(nullptr);
        window.reset();
        PelmoraTest::TearDown();
    }

    // The screen in the window, once every start-up load has ended.
    PelmoraV2Screen *openScreen()
    {
        auto *screen = new PelmoraV2Screen(window.get());
        window->layout()->addWidget(screen);
        window->show();
        PelmoraV2Controller *c = screen->controller();
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        // After a timeout the failure is noted and the screen is still returned.
        EXPECT_TRUE(waitUntil([&] {
            return !c->isLoading() && !c->isSendersLoading() && !c->isTemplatesLoading();
        }));
        TestClock::flush();
        return screen;
    }

    // The activity tab over `runs` (the raw answer of the runs list), once
    // its loads have ended; no timeline and no logs.
    PelmoraV2ActivityTab *openActivity(const QByteArray &runs, int total)
    {
        // The runs go out as raw bytes so that a test decides their exact JSON, down to keys a run
        // leaves out.
        backend.answer("GET", u"/outreach/logs/runs/"_s, Answer::raw(runs, "application/json"));
        backend.answer("GET", u"/outreach/logs/summary/"_s, Answer::json(QJsonObject{{u"total"_s, total}}));
        backend.answer("GET", u"/outreach/activity/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
        backend.answer("GET", u"/outreach/logs/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
        PelmoraV2Screen *screen = openScreen();
        // The activity page is the last of the nine tabs, which count from 0.
        screen->selectTab(8);
        auto *activity = screen->findChild<PelmoraV2ActivityTab *>();
        // When the tab is not found, the check fails without touching the null pointer and null is
        // returned; callers assert the result before they use it.
        EXPECT_TRUE(activity && waitUntil([&] { return !activity->controller()->isLoading(); }));
        TestClock::flush();
        return activity;
    }

    // Collects the labels that would show if `root` did. isVisibleTo() does not need `root` itself
    // on screen, so a page behind another tab can be read, while labels hidden inside it are left
    // out.
    QStringList texts(QWidget *root) const
    {
        QStringList out;
        for (const QLabel *label : root->findChildren<QLabel *>())
            if (label->isVisibleTo(root))
                out.append(label->text());
        return out;
    }

    // Searches the whole window, so it finds toasts whichever page raised them. Repeats are kept,
    // and the drafting test counts them.
    QStringList toastTexts() const
    {
        QStringList out;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            out.append(card->message());
        return out;
    }

    // Animations are brought to their end first, so a picture shows the final look and not a frame
    // in between.
    void shoot(const QString &name)
    {
        settleAnimations();
        TestClock::flush();
        saveShot(*window, u"f28a"_s, name);
    }

    // Owns the widgets placed in it, the screen included, so a pointer from openScreen() is good
    // only until TearDown() resets this.
    std::unique_ptr<QWidget> window;
};

// The same window and helpers over the seeded backend, for tests that want full lists without
// setting each answer.
class PelmoraSampleScreensTest : public OnSampleBackend<PelmoraScreensTest>
{
};

} // namespace

// Registers a page for one setup tab only. Tab 4 must then hold that page while tab 5 keeps the
// placeholder, which shows that a tab without a registered page still has its place among the
// nine.
TEST_F(PelmoraSampleScreensTest, NineTabsOverTheSeededPipeline)
{
    PelmoraSetupTabs::registerTab(u"senders"_s, [](QWidget *parent) {
        // The label is made under the parent handed in, which then owns it; its object name is how
        // the test knows it again.
        auto *page = new QLabel(u"senders page"_s, parent);
        page->setObjectName(u"registeredSenders"_s);
        return page;
    });
    PelmoraV2Screen *screen = openScreen();
    ASSERT_EQ(screen->tabBar()->count(), 9);
    EXPECT_EQ(screen->pages()->count(), 9);
    EXPECT_EQ(screen->pages()->widget(4)->objectName(), u"registeredSenders"_s);
    EXPECT_EQ(screen->pages()->widget(5)->objectName(), u"pelmoraSetupPlaceholder"_s);
    EXPECT_EQ(screen->findChildren<CommonKpiCard *>().size(), 4);
    auto *addLeads = qobject_cast<PelmoraV2AddLeadsTab *>(screen->pages()->widget(3));
    ASSERT_TRUE(addLeads);
    EXPECT_EQ(addLeads->cardTitles(), (QStringList{u"Add contacts"_s, u"Add via list"_s, u"Import CSV"_s}));
    EXPECT_TRUE(test_support::findIcon(screen, u"play"_s)) << "the drafting button's play icon";
    // Each figure card shows its own icon beside its value.
    for (const QString &icon : {u"building"_s, u"contacts"_s, u"send_icon"_s, u"mail_opened"_s})
        EXPECT_TRUE(test_support::findIcon(screen, icon)) << icon.toStdString();
    shoot(u"dashboard"_s);
    // Tab 0 was pictured just above, and the setup tabs 4 to 7 are passed over here; the test at
    // 1280 × 720 walks through all nine.
    for (int tab : {1, 2, 3, 8}) {
        screen->selectTab(tab);
        TestClock::flush();
        // The activity page loads through a controller of its own, which openScreen() does not
        // wait for. Without this wait the picture could show a half-loaded page.
        if (tab == 8)
            ASSERT_TRUE(waitUntil([&] {
                return !platform::Locator::instance().find<PelmoraV2ActivityController>().isLoading();
            }));
        shoot(u"tab_%1"_s.arg(tab));
    }
}

// In a 1280 × 720 window every one of the nine tabs can be reached and its
// label reads whole; each tab's page is pictured for a person to look at.
TEST_F(PelmoraSampleScreensTest, NineTabsReadAt1280x720)
{
    // Registered before the screen opens, so that the setup tabs have their real pages to show;
    // TearDown() clears the registration.
    registerPelmoraSetupPages();
    window->resize(1280, 720);
    PelmoraV2Screen *screen = openScreen();
    AppTabBarCommonWidget *bar = screen->tabBar();
    ASSERT_EQ(bar->count(), 9);
    for (int tab = 0; tab < 9; ++tab) {
        TabPill *pill = bar->pill(tab);
        // The pill's corner is mapped into the window's coordinates, so contains() asks that the
        // whole pill lies inside. In a 1280 wide window the last column a pill may cover is 1279.
        const QRect box(pill->mapTo(window.get(), QPoint(0, 0)), pill->size());
        EXPECT_TRUE(window->rect().contains(box)) << pill->text().toStdString();
        // The width of the text in the pill's own font is the least the pill can have for its
        // label to read whole; padding comes on top.
        EXPECT_GE(pill->width(), pill->fontMetrics().horizontalAdvance(pill->text())) << pill->text().toStdString();
        // A real click, and not selectTab(), so the link from each pill to its page is tested too.
        pill->click();
        TestClock::flush();
        EXPECT_EQ(screen->pages()->currentIndex(), tab);
        if (tab == 8)
            ASSERT_TRUE(waitUntil([&] {
                return !platform::Locator::instance().find<PelmoraV2ActivityController>().isLoading();
            }));
        shoot(u"desktop_tab_%1"_s.arg(tab));
    }
}

// One set of rows is followed through the funnel's counts, percentages and bar heights. The same
// funnel widget is then squeezed into a small window and last emptied by a range without rows, so
// the steps build on each other in this order.
TEST_F(PelmoraScreensTest, FunnelAndCountersOfTheRange)
{
    // Ten people, two of them without an address (still enriched: the first
    // two stages agree), eight e-mails: six scheduled, five sent, two of
    // those opened.
    QJsonArray people;
    QJsonArray emails;
    for (int i = 0; i < 10; ++i)
        people.append(pelmoraPerson(i + 1, u"P%1"_s.arg(i), i < 8 ? u"p%1@x.com"_s.arg(i) : QString(),
                                    u"2025-01-05T10:00:00Z"_s));
    for (int i = 0; i < 8; ++i) {
        // No e-mail here has the status "scheduled": five are sent and three pending. The funnel's
        // count of six can therefore only be reached through the eta put on the first six, the
        // pending sixth among them.
        QJsonObject email = pelmoraEmail(i + 1, u"p%1@x.com"_s.arg(i), i < 5 ? u"sent"_s : u"pending"_s,
                                         u"2025-01-05T10:00:00Z"_s);
        if (i < 6)
            email.insert(u"scheduled_eta"_s, u"2025-01-06T10:00:00Z"_s);
        // The opened two are among the five sent, which gives the "2 of 5 sent" expected further
        // down.
        email.insert(u"opened"_s, i < 2);
        emails.append(email);
    }
    // The answers must stand before the screen opens, since its first load reads them.
    answerLists(emails, people, {}, pelmoraConfig());
    PelmoraV2Screen *screen = openScreen();
    auto *funnel = screen->findChild<PelmoraV2Funnel *>();
    ASSERT_TRUE(funnel);
    QStringList pcts;
    QList<int> counts;
    QList<bool> red;
    // The steps are split into three lists, so that one comparison each shows a whole row of the
    // funnel when it fails.
    for (const PelmoraV2Funnel::Step &step : funnel->steps()) {
        pcts.append(step.pct);
        counts.append(step.count);
        red.append(PelmoraV2Funnel::isFalling(step));
    }
    EXPECT_EQ(counts, (QList<int>{10, 10, 8, 6, 5, 2}));
    // The stages do not all share one base. 8, 6 and 5 are measured against the ten people, giving
    // 80%, 60% and 50%, while the 2 opened are measured against the 5 sent, giving 40%. The first
    // stage has nothing before it and reads "start".
    EXPECT_EQ(pcts, (QStringList{u"start"_s, u"100%"_s, u"80%"_s, u"60%"_s, u"50%"_s, u"40%"_s}));
    // "start" and 100% are not falling; the four stages below 100% are.
    EXPECT_EQ(red, (QList<bool>{false, false, true, true, true, true}));
    // Heights follow the count against the first stage, with 120 for the full ten: 8 gives 96, 6
    // gives 72, 5 gives 60 and 2 gives 24. The last bar thus uses another base than its 40% label.
    EXPECT_EQ(funnel->barHeights(), (QList<qreal>{120, 120, 96, 72, 60, 24}));
    EXPECT_TRUE(texts(screen).contains(u"2 of 5 sent"_s));
    EXPECT_EQ(screen->controller()->contactsEnriched(), 10);
    shoot(u"dashboard_table"_s);
    // On a small window the six 72-wide columns keep their width and the
    // row scrolls sideways under the card's title.
    const QSize wide = window->size();
    // Held in an optional so that the look can be ended by hand further down, before the window
    // gets its old size back, and not only at the end of the test.
    std::optional<AppLookForTest> look(std::in_place, window.get());
    window->resize(400, 760);
    // The layout answers a resize through events, so they must run before any width is read.
    QCoreApplication::processEvents();
    QScrollArea *row = funnel->row();
    // Six columns of 72 make 432, more than the 400 of the window, so the row needs a scroll
    // range. The card itself must stay below 432 + 32 = 464, or it would have grown with its
    // content instead.
    EXPECT_EQ(row->widget()->width(), 6 * PelmoraV2Funnel::kColumnWidth);
    EXPECT_GT(row->horizontalScrollBar()->maximum(), 0);
    EXPECT_LT(funnel->width(), 6 * PelmoraV2Funnel::kColumnWidth + 32);
    shoot(u"dashboard_small"_s);
    look.reset();
    window->resize(wide);

    // A range with nothing in it: zeros, "0%" and six short bars.
    screen->controller()->applyCustom(QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    // The rows date from January 2025, so a range of one day in January 2024 holds none of them.
    TestClock::flush();
    ASSERT_EQ(screen->findChild<PelmoraV2Funnel *>(), funnel) << "the funnel is kept, so its bars move";
    // A bar does not shrink to nothing: with all counts at zero each of the six has the height 20.
    // These are the heights aimed at, known at once.
    EXPECT_EQ(funnel->barHeights(), (QList<qreal>(6, 20)));
    EXPECT_TRUE(settleAnimations());
    // The heights as drawn are compared only after the animations have settled, because the bars
    // travel to their new values.
    EXPECT_EQ(funnel->shownHeights(), (QList<qreal>(6, 20)));
    // With no people there is nothing to divide by, so the stage shows a dash in place of a
    // percentage, while the open rate falls back to "0%".
    EXPECT_EQ(funnel->steps().at(1).pct, u"\u2014"_s);
    EXPECT_TRUE(texts(screen).contains(u"0 of 0 sent"_s));
    EXPECT_TRUE(texts(screen).contains(u"0%"_s));
}

// The dashboard's list is made once: a new range and a reload refresh its
// figures where the user scrolled to, rather than building it again.
TEST_F(PelmoraScreensTest, TheDashboardKeepsItsScrollAcrossARangeAndAReload)
{
    // The window is made low on purpose, so that the dashboard is taller than its view and has
    // something to scroll.
    window->resize(430, 420);
    PelmoraV2Screen *screen = openScreen();
    auto *scroll = screen->findChild<QScrollArea *>(u"pelmoraDashboardScroll"_s);
    ASSERT_TRUE(scroll);
    // The scroll bar gets its range from the layout, which runs in these events.
    QCoreApplication::processEvents();
    QScrollBar *bar = scroll->verticalScrollBar();
    // A scroll bar clamps its value to its maximum, so the range must exceed 40 for the position
    // 40 to hold at all.
    ASSERT_GT(bar->maximum(), 40) << "the dashboard must scroll in a short window";
    bar->setValue(40);

    screen->controller()->applyCustom(QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    TestClock::flush();
    QCoreApplication::processEvents();
    // The same pointer shows that the list was kept. One built anew would be another widget and
    // would start at the top.
    EXPECT_EQ(screen->findChild<QScrollArea *>(u"pelmoraDashboardScroll"_s), scroll);
    EXPECT_EQ(bar->value(), 40);

    // The range change above only filters what is loaded, whereas this reads the lists from the
    // server again; both ways must leave the position alone.
    runTask(screen->controller()->fetchAll());
    TestClock::flush();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->findChild<QScrollArea *>(u"pelmoraDashboardScroll"_s), scroll);
    EXPECT_TRUE(scroll->isVisibleTo(screen));
    EXPECT_EQ(bar->value(), 40);
    EXPECT_EQ(screen->findChildren<CommonKpiCard *>().size(), 4);
}

// One unreadable person row fails the whole read: every list page says so in
// its own place with a Retry instead of showing zeros, and Retry reloads.
TEST_F(PelmoraScreensTest, AnUnreadableRowShowsTheFailureNotZeros)
{
    answerLists({pelmoraEmail(1, u"a@x.com"_s, u"sent"_s, u"2025-01-05T10:00:00Z"_s)},
                {pelmoraPerson(1, u"Ann"_s, u"a@x.com"_s, u"2025-01-05T10:00:00Z"_s)}, {}, pelmoraConfig());
    QJsonObject garbled = pelmoraPerson(2, u"Bo"_s, u"b@x.com"_s, u"2025-01-05T10:00:00Z"_s);
    // Only the id is altered, to the text "2" instead of a number, so this one field is what makes
    // the row unreadable.
    garbled.insert(u"id"_s, u"2"_s);
    // Set after answerLists(), so it takes the place of the good people page given there; the
    // other lists still answer well.
    backend.answer("GET", kPeoples,
                   Answer::json(pelmoraPage({pelmoraPerson(1, u"Ann"_s, u"a@x.com"_s, u"2025-01-05T10:00:00Z"_s), garbled})));
    PelmoraV2Screen *screen = openScreen();
    auto *dashboardError = screen->findChild<DtLoadErrorPanel *>(u"pelmoraDashboardError"_s);
    ASSERT_TRUE(dashboardError);
    EXPECT_TRUE(dashboardError->isVisibleTo(screen));
    EXPECT_EQ(dashboardError->title(), u"Could not load outreach data"_s);
    EXPECT_FALSE(dashboardError->reason().isEmpty());
    EXPECT_TRUE(screen->findChildren<CommonKpiCard *>().isEmpty()) << "no counters over a failed read";
    shoot(u"dashboard_load_error"_s);
    for (int tab : {1, 2}) {
        screen->selectTab(tab);
        TestClock::flush();
        // Searched under the tab's own page, because a search from the screen would find the
        // dashboard's panel first.
        auto *panel = screen->pages()->widget(tab)->findChild<DtLoadErrorPanel *>();
        ASSERT_TRUE(panel) << tab;
        EXPECT_TRUE(panel->isVisibleTo(screen)) << tab;
        EXPECT_EQ(panel->title(), u"Could not load outreach data"_s);
    }
    // The count line is blank, since "0 leads" would claim that the list had been read and was
    // empty.
    EXPECT_TRUE(screen->findChild<QLabel *>(u"pelmoraLeadsCount"_s)->text().isEmpty());

    // The server mends the row; Retry brings the figures back.
    backend.answer("GET", kPeoples,
                   Answer::json(pelmoraPage({pelmoraPerson(1, u"Ann"_s, u"a@x.com"_s, u"2025-01-05T10:00:00Z"_s)})));
    screen->selectTab(0);
    screen->findChild<DtLoadErrorPanel *>(u"pelmoraDashboardError"_s)->retryButton()->click();
    // A failed read shows no counters, so the return of all four marks the end of a good reload.
    ASSERT_TRUE(waitUntil([&] { return screen->findChildren<CommonKpiCard *>().size() == 4; }));
    EXPECT_TRUE(screen->controller()->loadError().isEmpty());
    // The mended page has one row only, so the count of 1 shows that nothing of the failed read
    // was kept.
    EXPECT_EQ(screen->controller()->contactsEnriched(), 1);
}

// E-mails the server refused take only their own places: the companies and
// people that were read still show, and the e-mails' failure stands where
// they would, with Retry.
TEST_F(PelmoraScreensTest, RefusedEmailsShowTheirFailureBesideTheListsThatLoaded)
{
    answerLists({}, {pelmoraPerson(1, u"Ann"_s, u"a@x.com"_s, u"2025-01-05T10:00:00Z"_s)},
                {pelmoraCompany(1, u"Acme"_s, u""_s, u"2025-01-05T10:00:00Z"_s)}, pelmoraConfig());
    // This replaces the good e-mail page from answerLists(), so one list of the three fails and
    // the other two load.
    backend.answer("GET", kEmails, Answer::detail(500, u"mail store down"_s));
    PelmoraV2Screen *screen = openScreen();
    // The panel for the whole dashboard must not even exist, as companies and people were read.
    EXPECT_FALSE(screen->findChild<DtLoadErrorPanel *>(u"pelmoraDashboardError"_s));
    QStringList kpis;
    // texts() takes a widget that is not const, hence the cast. The labels of a card are joined
    // into one line, in which its title can be looked up.
    for (const CommonKpiCard *card : screen->findChildren<CommonKpiCard *>())
        kpis.append(texts(const_cast<CommonKpiCard *>(card)).join(u' '));
    // Two of the usual four cards are left: those that count companies and contacts, which do not
    // need the e-mails.
    ASSERT_EQ(kpis.size(), 2) << kpis.join(u" | "_s).toStdString();
    EXPECT_TRUE(kpis[0].contains(u"Companies discovered"_s) && kpis[1].contains(u"Contacts enriched"_s));
    auto *emailsError = screen->findChild<DtLoadErrorPanel *>(u"pelmoraDashboardEmailsError"_s);
    ASSERT_TRUE(emailsError);
    EXPECT_TRUE(emailsError->isVisibleTo(screen));
    EXPECT_EQ(emailsError->title(), u"Could not load emails"_s);
    // The reason is the detail the server sent with its 500, passed on unchanged.
    EXPECT_EQ(emailsError->reason(), u"mail store down"_s);
    shoot(u"dashboard_emails_refused"_s);

    screen->selectTab(2);
    TestClock::flush();
    auto *leadsError = screen->pages()->widget(2)->findChild<DtLoadErrorPanel *>();
    // Either outcome is right here: a panel that was not made, or one that is made but hidden.
    EXPECT_FALSE(leadsError && leadsError->isVisibleTo(screen)) << "the leads are not the e-mails";
    EXPECT_TRUE(texts(screen->pages()->widget(2)).contains(u"Ann"_s));
    screen->selectTab(1);
    TestClock::flush();
    auto *pipelineError = screen->pages()->widget(1)->findChild<DtLoadErrorPanel *>();
    ASSERT_TRUE(pipelineError && pipelineError->isVisibleTo(screen));
    EXPECT_EQ(pipelineError->title(), u"Could not load emails"_s);
    shoot(u"pipeline_emails_refused"_s);
    // The same tab changes from e-mails to contacts, so the panel found above has to give way to
    // the list without a reload.
    screen->controller()->changePipelineType(u"contact"_s);
    TestClock::flush();
    EXPECT_FALSE(pipelineError->isVisibleTo(screen)) << "the contacts are not the e-mails";
    EXPECT_TRUE(texts(screen->pages()->widget(1)).contains(u"Ann"_s));

    // The server answers again; Retry brings the e-mail figures back.
    backend.answer("GET", kEmails, Answer::json(pelmoraPage({})));
    screen->selectTab(0);
    emailsError->retryButton()->click();
    // The two e-mail counters come back beside the two that stayed, which makes four again.
    ASSERT_TRUE(waitUntil([&] { return screen->findChildren<CommonKpiCard *>().size() == 4; }));
    // The panel is read after the reload, so it must be hidden and not deleted when the e-mails
    // load.
    EXPECT_FALSE(emailsError->isVisibleTo(screen));
}

// A reload that finds one company more redraws the figures where the reader
// had scrolled the dashboard.
TEST_F(PelmoraScreensTest, ADashboardReloadKeepsThePlace)
{
    window->resize(420, 420);
    PelmoraV2Screen *screen = openScreen();
    auto *dashboard = screen->findChild<PelmoraV2DashboardTab *>();
    ASSERT_TRUE(dashboard);
    // Set once the screen is open, so that the first load sees no company and only the reload
    // finds one.
    answerLists({}, {}, {pelmoraCompany(1, u"Acme"_s, u""_s, u"2025-01-05T10:00:00Z"_s)}, pelmoraConfig());
    EXPECT_TRUE(keepsPlace({.page = dashboard, .reload = [&] {
                                // The load is run to its end inside the callback, so the place is
                                // compared after the figures were redrawn.
                                runTask(screen->controller()->fetchAll());
                                TestClock::flush();
                            }, .at = 1}));
}

// Three drafts are started one after the other: one accepted, one refused in view, and one refused
// after the dashboard was left. Each must end in a toast, and a draft under way must block a
// second.
TEST_F(PelmoraScreensTest, DraftingButtonTellsTheOutcomeOnce)
{
    PelmoraV2Screen *screen = openScreen();
    auto *dashboard = screen->findChild<PelmoraV2DashboardTab *>();
    backend.answer("POST", u"/outreach/emails/draft/"_s,
                   Answer::json(QJsonObject{{u"detail"_s, u"Drafting 12 e-mails"_s}}, 202));
    dashboard->draftButton()->click();
    // The button is off as soon as the first click returns, before any answer. A click on a
    // disabled button does nothing, so the second one sends no request and the backend counts a
    // single POST.
    EXPECT_FALSE(dashboard->draftButton()->isEnabled());
    dashboard->draftButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Drafting 12 e-mails"_s); }));
    EXPECT_TRUE(dashboard->draftButton()->isEnabled());
    EXPECT_EQ(backend.countOf("POST", u"/outreach/emails/draft/"_s), 1);

    backend.answer("POST", u"/outreach/emails/draft/"_s, Answer::detail(500, u"down"_s));
    dashboard->draftButton()->click();
    // The toast has a fixed text of its own; the server's "down" is not what the user reads here.
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to start pipeline"_s); }));

    // The dashboard hidden while the draft is out (another tab chosen): the
    // failure is still told, in the window.
    DesktopToasts::setMainWindow(window.get()); // where a toast of no page goes
    // Runs however the test is left, also when an ASSERT returns early.
    const auto unset = qScopeGuard([] { DesktopToasts::setMainWindow(nullptr); });
    // The toast of the failure before may still be up with the same text, so the count is noted
    // and must rise; finding the text once would prove nothing.
    const qsizetype told = toastTexts().count(u"Failed to start pipeline"_s);
    // The delay of 150 ms keeps the draft out long enough for the tab to change before the refusal
    // arrives.
    backend.answer("POST", u"/outreach/emails/draft/"_s, Answer::detail(500, u"down"_s).withDelay(std::chrono::milliseconds(150)));
    dashboard->draftButton()->click();
    screen->selectTab(1);
    TestClock::flush();
    // The point of this part is a hidden dashboard, so the test stops if it is still on view.
    ASSERT_FALSE(dashboard->isVisible());
    EXPECT_TRUE(waitUntil([&] { return toastTexts().count(u"Failed to start pipeline"_s) > told; }));
}

// Walks the leads list through search, tap, grouping and filters on one open screen, so each part
// starts from the state the one before left.
TEST_F(PelmoraScreensTest, LeadsListSheetsAndFilters)
{
    QJsonArray people;
    // 21 people is one more than the 20 cards the list makes at first, and the first of them has
    // no company.
    for (int i = 0; i < 21; ++i)
        people.append(pelmoraPerson(i + 1, u"Person %1"_s.arg(i), u"p%1@x.com"_s.arg(i), u"2025-01-05T10:00:00Z"_s,
                                    i == 0 ? QString() : u"Acme"_s));
    answerLists({}, people,
                {pelmoraCompany(1, QString(), u""_s, u"2025-01-05T10:00:00Z"_s),
                 pelmoraCompany(2, u"Acme"_s, u""_s, u"2025-01-05T10:00:00Z"_s)},
                pelmoraConfig());
    PelmoraV2Screen *screen = openScreen();
    screen->selectTab(2);
    auto *leads = screen->findChild<PelmoraV2LeadsTab *>();
    PelmoraV2Controller *c = screen->controller();
    TestClock::flush();
    EXPECT_EQ(leads->countLine()->text(), u"21 leads"_s);
    // The line counts all 21 leads, while only the first 20 have cards.
    EXPECT_EQ(leads->findChildren<PelmoraTapCard *>(u"pelmoraLeadCard"_s).size(), 20);
    // "Person 20" is the last of the 21 and has no card yet, so the search must go through the
    // whole list and not the cards made so far. It also matches in spite of the small "p".
    c->onLeadsSearchChanged(u"person 20"_s);
    TestClock::flush();
    EXPECT_EQ(leads->countLine()->text(), u"1 lead"_s);
    c->onLeadsSearchChanged(u"nobody"_s);
    TestClock::flush();
    EXPECT_TRUE(texts(leads).contains(u"No leads found"_s));

    // A person's card opens their e-mail page through the registered opener.
    QStringList opened;
    // The opener writes into a local list by reference, so it must not outlive the test;
    // TearDown() unsets it.
    PelmoraLeadEmail::setOpener([&](QWidget *, const PelmoraV2People &person, const std::optional<PelmoraV2Email> &email) {
        opened.append(person.name + (email ? u" with e-mail"_s : u" without e-mail"_s));
    });
    c->onLeadsSearchChanged(QString());
    TestClock::flush();
    leads->findChildren<PelmoraTapCard *>(u"pelmoraLeadCard"_s).first()->tap();
    // The e-mail list was answered empty, so the opener is given the person without an e-mail.
    EXPECT_EQ(opened, QStringList{u"Person 0 without e-mail"_s});

    // A company without a name has no people, even those without a company.
    c->leadsGroup.set(u"By company"_s);
    // The group is stored first and the handler called after it, as the handler takes no argument
    // and has to read the new value.
    c->onLeadsGroupChanged();
    TestClock::flush();
    EXPECT_EQ(leads->countLine()->text(), u"2 companies"_s);
    EXPECT_TRUE(test_support::findIcon(leads->findChildren<PelmoraTapCard *>(u"pelmoraCompanyCard"_s).first(), u"company"_s))
        << "a company's tile is a building";
    // The first card is the company without a name, and Person 0 has no company. Comparing the two
    // empty texts would pair them and show 1 contact; the sheet must show 0.
    leads->findChildren<PelmoraTapCard *>(u"pelmoraCompanyCard"_s).first()->tap();
    auto *sheet = window->findChild<PelmoraV2CompanyContactsSheet *>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(texts(sheet).contains(u"0 contacts"_s));
    EXPECT_TRUE(texts(sheet).contains(u"No contacts found for this company"_s));

    // The filter sheet: Reset all sets All Time and every status.
    c->setLeadsStatus(u"email_not_found"_s);
    c->applyFilter(PelmoraDateFilter::today);
    TestClock::flush();
    EXPECT_EQ(pelmoraLeadsStatusLabel(c->leadsStatus()), u"Email-not-found"_s);
    const auto chips = leads->findChildren<AppFilterChip *>();
    // One chip for each filter that is set, the date before the status.
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0]->label(), u"Today"_s);
    EXPECT_EQ(chips[1]->label(), u"Email-not-found"_s);
    PelmoraFilterSheet filters(c, true);
    // No apply() follows: the reset reaches the controller at once.
    filters.reset();
    EXPECT_EQ(c->dateFilter(), PelmoraDateFilter::allTime);
    EXPECT_EQ(c->leadsStatus(), u"all"_s);

    // Custom with only a From date keeps the earlier custom dates.
    c->applyCustom(QDateTime(QDate(2025, 3, 3), QTime(0, 0)), QDateTime(QDate(2025, 3, 17), QTime(0, 0)));
    // Back to All Time, while the custom dates 3 to 17 March stay stored in the controller.
    c->applyFilter(PelmoraDateFilter::allTime);
    PelmoraFilterSheet custom(c, true);
    custom.chooseDate(PelmoraDateFilter::custom);
    custom.setTo(QDate(2025, 3, 10));
    // The To was 10 March, and a From of 12 March lies after it, so the To is dropped and the
    // range is left half chosen.
    custom.setFrom(QDate(2025, 3, 12));
    EXPECT_FALSE(custom.to());
    saveShot(custom, u"f28a"_s, u"leads_filter_sheet"_s, QSize(420, 520));
    custom.apply();
    EXPECT_EQ(c->dateFilter(), PelmoraDateFilter::custom);
    // A half-chosen range is not taken over: the filter turns to custom with the stored 3 to 17
    // March, and the 12 March is not used.
    EXPECT_EQ(c->filterLabel(), u"3 Mar \u2013 17 Mar"_s);
}

TEST_F(PelmoraScreensTest, PipelineCardsShowLocalTimesAndOpenOnlyKnownPeople)
{
    // The zone is set for the whole test so that local times do not depend on the machine. Athens
    // is two hours ahead of UTC in January.
    LocalZone zone("Europe/Athens");
    QJsonObject known = pelmoraEmail(1, u"ann@x.com"_s, u"scheduled"_s, u"2025-01-05T07:00:00Z"_s);
    known.insert(u"scheduled_eta"_s, u"2025-01-06T09:05:00Z"_s);
    known.insert(u"open_count"_s, 2);
    // No person has this address, which is what makes the second card one that cannot be opened.
    const QJsonObject stranger = pelmoraEmail(2, u"who@x.com"_s, u"failed"_s, u"2025-01-05T07:00:00Z"_s);
    answerLists({known, stranger}, {pelmoraPerson(1, u"Ann"_s, u"ann@x.com"_s, u"2025-01-05T10:00:00Z"_s)}, {},
                pelmoraConfig());
    PelmoraV2Screen *screen = openScreen();
    screen->selectTab(1);
    TestClock::flush();
    auto *pipeline = screen->findChild<PelmoraV2PipelineTab *>();
    const auto cards = pipeline->findChildren<PelmoraTapCard *>(u"pelmoraEmailCard"_s);
    ASSERT_EQ(cards.size(), 2);
    // The eta of 09:05 UTC shows as 11:05 in Athens. The card shows the eta and not the 07:00 the
    // e-mail was made with, which would read 09:00.
    EXPECT_TRUE(texts(cards[0]).contains(u"11:05"_s));
    EXPECT_TRUE(test_support::findIcon(cards[0], u"clock"_s)) << "the time's clock";
    // Two opens: an eye beside the count; the unopened e-mail has no badge.
    auto *opens = cards[0]->findChild<QFrame *>(u"pelmoraOpenBadge"_s);
    ASSERT_TRUE(opens);
    EXPECT_TRUE(test_support::findIcon(opens, u"eye_line"_s));
    EXPECT_TRUE(texts(opens).contains(u"2"_s));
    EXPECT_FALSE(cards[1]->findChild<QFrame *>(u"pelmoraOpenBadge"_s));
    // A card can be tapped when a person with the e-mail's address is known; there is nobody to
    // open for the second.
    EXPECT_TRUE(cards[0]->isTappable());
    EXPECT_FALSE(cards[1]->isTappable());
    EXPECT_TRUE(texts(pipeline).contains(u"2 emails"_s));

    // The person whose e-mail failed shows a red "Failed" pill under All.
    screen->controller()->changePipelineType(u"contact"_s);
    TestClock::flush();
    const auto contacts = pipeline->findChildren<PelmoraTapCard *>(u"pelmoraContactCard"_s);
    // Contacts come from the people and not from the e-mails, so the unknown address has no card
    // here.
    ASSERT_EQ(contacts.size(), 1);
    EXPECT_TRUE(texts(contacts[0]).contains(u"Scheduled"_s));
    EXPECT_EQ(PelmoraV2PipelineTab::columnPill(u"failed"_s, false).text, u"Failed"_s);
    // The second argument decides how "paused" reads: "Paused" when it is true, "Discovered" when
    // it is false.
    EXPECT_EQ(PelmoraV2PipelineTab::columnPill(u"paused"_s, true).text, u"Paused"_s);
    EXPECT_EQ(PelmoraV2PipelineTab::columnPill(u"paused"_s, false).text, u"Discovered"_s);
    // The count line forms the plural itself: "company" turns into "companies" and "email" into
    // "emails", and zero takes the plural too.
    EXPECT_EQ(PelmoraV2PipelineTab::countText(1, u"company"_s), u"1 company"_s);
    EXPECT_EQ(PelmoraV2PipelineTab::countText(3, u"company"_s), u"3 companies"_s);
    EXPECT_EQ(PelmoraV2PipelineTab::countText(0, u"email"_s), u"0 emails"_s);
}

// Goes from the run cards to a run's sheet, the level filter, the timeline and last a failed read,
// all on one open tab.
TEST_F(PelmoraScreensTest, ActivityRunsAndTheirSheets)
{
    // The first run passes midnight and has an error. The second leaves out "total" and "errors"
    // and must still be read.
    PelmoraV2ActivityTab *activity = openActivity(QByteArrayLiteral(R"({"results":[
        {"run_id":"r1","first_time":"2025-03-05T23:50:00","last_time":"2025-03-06T00:10:00","total":4,"errors":1,
         "by_event":{"send":2,"bounce":2}},
        {"run_id":"r2","first_time":"2025-03-05T10:00:00","last_time":"2025-03-05T10:10:00",
         "by_event":{"sweep_start":1,"sweep_done":1}}]})"), 3);
    ASSERT_TRUE(activity);
    const auto cards = activity->findChildren<PelmoraTapCard *>(u"pelmoraRunCard"_s);
    ASSERT_EQ(cards.size(), 2);
    const QStringList first = texts(cards[0]);
    // The date is that of the start only, even though the run ends on the next day. The times
    // carry no zone and are shown as they came.
    EXPECT_TRUE(first.contains(u"5 Mar 2025 \u00B7 23:50 \u2013 00:10"_s));
    EXPECT_TRUE(first.contains(u"bounce 2"_s));
    EXPECT_TRUE(first.contains(u"1 error"_s));
    // "sweep_start" and "sweep_done" frame a run and get no pill, so a run made of these two alone
    // shows none.
    EXPECT_EQ(cards[1]->findChildren<QLabel *>(u"pelmoraPill"_s).size(), 0);
    EXPECT_TRUE(test_support::findIcon(cards[0], u"thunder"_s)) << "the run card's bolt tile";
    shoot(u"activity_runs"_s);

    // A run of sweep events only asks nothing and shows an empty body.
    const qsizetype before = backend.countOf("GET", u"/outreach/logs/"_s);
    PelmoraRunDetailSheet sheet(activity->controller()->runs.at(1));
    ASSERT_TRUE(waitUntil([&] { return !sheet.isLoading(); }));
    EXPECT_TRUE(sheet.logsByEvent().isEmpty());
    // The same count as before the sheet was made, so it sent no request for logs.
    EXPECT_EQ(backend.countOf("GET", u"/outreach/logs/"_s), before);

    // Errors only: the runs narrow, nothing is reloaded.
    PelmoraActivityFilterSheet filter(activity->controller());
    filter.choose(u"error"_s);
    filter.apply();
    TestClock::flush();
    // The first run has an error and stays; the second has none and goes.
    EXPECT_EQ(activity->findChildren<PelmoraTapCard *>(u"pelmoraRunCard"_s).size(), 1);
    activity->controller()->viewMode.set(u"Timeline"_s);
    TestClock::flush();
    // openActivity() answered the timeline with an empty list, hence the empty text.
    EXPECT_TRUE(texts(activity).contains(u"No activity found"_s));

    // A run without its required "last_time" spoils the list: the tab says the
    // read failed, with Retry, instead of "No runs found".
    activity->controller()->viewMode.set(u"By run"_s);
    // This run has an id and a start but no end, and it is enough to make the whole answer
    // unreadable.
    backend.answer("GET", u"/outreach/logs/runs/"_s,
                   Answer::raw(R"({"results":[{"run_id":"r1","first_time":"2025-03-05T23:50:00"}]})", "application/json"));
    runTask(activity->controller()->fetchAll());
    TestClock::flush();
    auto *failed = activity->findChild<DtLoadErrorPanel *>();
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->isVisibleTo(activity));
    EXPECT_EQ(failed->title(), u"Could not load activity"_s);
    EXPECT_FALSE(texts(activity).contains(u"No runs found"_s));
    backend.answer("GET", u"/outreach/logs/runs/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
    failed->retryButton()->click();
    // Both are asked for, so that the wait cannot end while the new load is still under way.
    ASSERT_TRUE(waitUntil([&] { return activity->controller()->loadError().isEmpty() && !activity->controller()->isLoading(); }));
    TestClock::flush();
    EXPECT_TRUE(texts(activity).contains(u"No runs found"_s));
}

// Texts the cards cut "with an ellipsis": a long one ends in "…" on its line,
// reads whole in its tip, and leaves the card's pill in view; an e-mail's
// subject takes two lines before it is cut.
TEST_F(PelmoraScreensTest, LongCardTextsAreCutAndKeepTheirPillsInView)
{
    // The texts are made far longer than a card in a 430 wide window can hold, so a cut must take
    // place.
    const QString longName = u"Maximiliana Alexandrina Konstantinopoulou-Vanderbilt of the Northern Isles"_s;
    const QString longCompany = u"Consolidated Intergalactic Widgets and Sprockets Holding Company Limited"_s;
    const QString longSubject = u"A question about how your platform team runs its clusters across three regions at once"_s
                                u" and what it costs you every single month"_s;
    QJsonObject mail = pelmoraEmail(1, u"max@acme.example"_s, u"scheduled"_s, u"2025-01-05T07:00:00Z"_s);
    mail.insert(u"subject"_s, longSubject);
    // The person has the e-mail's address and the company's name, so one row of each list is
    // enough to fill all the cards looked at below.
    answerLists({mail}, {pelmoraPerson(1, longName, u"max@acme.example"_s, u"2025-01-05T10:00:00Z"_s, longCompany)},
                {pelmoraCompany(1, longCompany, u"enriched"_s, u"2025-01-05T10:00:00Z"_s)}, pelmoraConfig());
    PelmoraV2Screen *screen = openScreen();
    PelmoraV2Controller *c = screen->controller();
    // Each case names the tab, the call that brings up the right list, the card to find, the long
    // text on it and how many lines the text may take before it is cut.
    const struct {
        const char *name;
        int tab;
        std::function<void()> show;
        QString card;
        QString text;
        int lines;
    } cases[] = {
        {"lead's name", 2, [c] { c->leadsGroup.set(u"By contact"_s); }, u"pelmoraLeadCard"_s, longName, 1},
        {"lead's company line", 2, [c] { c->leadsGroup.set(u"By contact"_s); }, u"pelmoraLeadCard"_s, longCompany, 1},
        {"company's name", 2, [c] { c->leadsGroup.set(u"By company"_s); }, u"pelmoraCompanyCard"_s, longCompany, 1},
        {"e-mail's subject", 1, [c] { c->changePipelineType(u"email"_s); }, u"pelmoraEmailCard"_s, longSubject, 2},
        {"contact's name", 1, [c] { c->changePipelineType(u"contact"_s); }, u"pelmoraContactCard"_s, longName, 1},
        {"pipeline company's name", 1, [c] { c->changePipelineType(u"company"_s); }, u"pelmoraPipelineCompanyCard"_s,
         longCompany, 1},
    };
    for (const auto &row : cases) {
        screen->selectTab(row.tab);
        row.show();
        TestClock::flush();
        QApplication::processEvents();
        const auto cards = screen->findChildren<PelmoraTapCard *>(row.card);
        // Each list holds one row, so exactly one card of the name is expected, and cards[0] is
        // the one meant.
        ASSERT_EQ(cards.size(), 1) << row.name;
        // cutTextFault() gives an empty text when all is well, so comparing with one puts the
        // fault itself into the failure message.
        EXPECT_EQ(cutTextFault(cards[0], row.text, row.lines), std::string()) << row.name;
    }
    shoot(u"pipeline_long_company"_s);

    // The run sheet's run id: one line, cut.
    const QString longRun = u"run-2025-03-05-morning-sweep-of-the-northern-region-with-a-very-long-identifier"_s;
    // Only the id and the two times are set. The run has no events, so its sheet has no log lines
    // to show.
    ActivityRun run;
    run.runId = longRun;
    run.firstTime = QDateTime(QDate(2025, 3, 5), QTime(10, 0));
    run.lastTime = QDateTime(QDate(2025, 3, 5), QTime(10, 10));
    auto *sheet = new PelmoraRunDetailSheet(run);
    // The three fractions are the height at opening, the least and the greatest, each as a part of
    // the window's height.
    [[maybe_unused]] auto shown = pelmora_ui::showDraggableSheet(sheet, window.get(), {0.65, 0.4, 0.95});
    ASSERT_TRUE(settleAnimations());
    auto *id = sheet->findChild<ElidedLabel *>(u"pelmoraRunId"_s);
    ASSERT_TRUE(id);
    EXPECT_TRUE(id->isCut()) << "the run id";
    EXPECT_EQ(id->toolTip(), longRun);
    // The label's right edge, seen from the sheet, may not pass the sheet's own, or a long id
    // would push out of view.
    EXPECT_LE(id->mapTo(sheet, QPoint(id->width(), 0)).x(), sheet->width());
}

// A run card's event pills and a timeline card's counts wrap onto more lines
// as the card's width needs: on a narrow window each stays whole, inside its
// card, over more than one line.
TEST_F(PelmoraScreensTest, ActivityCardsWrapTheirPillsByTheirWidth)
{
    window->resize(340, 900);
    PelmoraV2ActivityTab *activity = openActivity(QByteArrayLiteral(R"({"results":[
        {"run_id":"r1","first_time":"2025-03-05T10:00:00","last_time":"2025-03-05T10:10:00","total":103,
         "by_event":{"people_found":12,"discover":40,"enrich":30,"draft":8,"schedule":6,"send":5,"bounce":2}}]})"), 103);
    ASSERT_TRUE(activity);
    // openActivity() sets an empty timeline itself, so this answer has to come after it and needs
    // the load that follows to be seen.
    backend.answer("GET", u"/outreach/activity/"_s, Answer::raw(R"({"results":[
        {"id":"t1","kind":"sweep","time":"2025-03-05T10:00:00","note":"Morning sweep","companies":12,"contacts":30,
         "drafted":8,"scheduled":6,"sent":5,"errors":1}]})", "application/json"));
    runTask(activity->controller()->fetchAll());
    // The expected numbers come from the answers above: seven kinds of event in "by_event" make
    // seven pills, and companies, contacts, drafted, scheduled, sent and errors make six counts.
    const struct {
        QString view;
        QString card;
        QString row;
        int items;
    } cases[] = {
        {u"By run"_s, u"pelmoraRunCard"_s, u"pelmoraRunPills"_s, 7},
        {u"Timeline"_s, u"pelmoraTimelineCard"_s, u"pelmoraTimelineStats"_s, 6},
    };
    for (const auto &c : cases) {
        activity->controller()->viewMode.set(c.view);
        TestClock::flush();
        QApplication::processEvents();
        const auto cards = activity->findChildren<PelmoraTapCard *>(c.card);
        ASSERT_EQ(cards.size(), 1) << c.view.toStdString();
        if (c.view == u"By run")
            shoot(u"activity_run_pills_narrow"_s);
        else
            shoot(u"activity_timeline_narrow"_s);
        auto *row = cards[0]->findChild<QWidget *>(c.row);
        ASSERT_TRUE(row) << c.view.toStdString();
        QSet<int> lines;
        int whole = 0;
        for (ElidedLabel *text : row->findChildren<ElidedLabel *>()) {
            // Mapped into the card's coordinates, as the label lies in a row within the card and
            // its own position would not tell whether it sticks out.
            const QRect inCard(text->mapTo(cards[0], QPoint(0, 0)), text->size());
            EXPECT_TRUE(cards[0]->rect().contains(inCard)) << text->text().toStdString() << " leaves its card";
            EXPECT_FALSE(text->isCut()) << text->text().toStdString() << " is cut";
            // Dividing by 8 puts labels of one line into one bucket even if they differ by a
            // little: tops at 0 and 3 both give 0, while one at 26 gives 3. The set then has one
            // entry for each line.
            lines.insert(text->mapTo(row, QPoint(0, 0)).y() / 8);
            ++whole;
        }
        // Counts the labels found, so that a row with too few of them cannot pass on the strength
        // of the rest.
        EXPECT_EQ(whole, c.items) << c.view.toStdString();
        EXPECT_GT(lines.size(), 1) << c.view.toStdString() << ": the items wrap";
    }
}

// Two loads of the activity overlap: the newer one's runs stand, whichever
// answers last, and the flag clears only when the newer one ends.
TEST_F(PelmoraScreensTest, TheNewestActivityLoadWins)
{
    // Time moves only by the steps below, so the order in which the two delayed answers arrive is
    // fixed.
    TestClock clock;
    const auto runsOf = [](const QString &id) {
        return Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"run_id"_s, id},
                                                                              {u"first_time"_s, u"2025-03-05T10:00:00"_s},
                                                                              {u"last_time"_s, u"2025-03-05T10:10:00"_s}}}}});
    };
    backend.answer("GET", u"/outreach/logs/summary/"_s, Answer::json(QJsonObject{{u"total"_s, 0}}));
    backend.answer("GET", u"/outreach/activity/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
    backend.answer("GET", u"/outreach/logs/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    PelmoraV2ActivityController controller;
    backend.answer("GET", u"/outreach/logs/runs/"_s, runsOf(u"old"_s).withDelay(std::chrono::milliseconds(800)));
    auto older = controller.fetchAll();
    // The first request must have reached the backend before the answer is changed, or both loads
    // could be given the "new" one.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/outreach/logs/runs/"_s) == 1; }));
    backend.answer("GET", u"/outreach/logs/runs/"_s, runsOf(u"new"_s).withDelay(std::chrono::milliseconds(200)));
    auto newer = controller.fetchAll();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/outreach/logs/runs/"_s) == 2; }));
    // After 300 ms the newer answer, due at 200, has arrived and the older one, due at 800, has
    // not.
    clock.step(300);
    // The tasks are moved into runTask(), as a coroutine task cannot be copied.
    runTask(std::move(newer));
    ASSERT_EQ(controller.runs.size(), 1);
    EXPECT_EQ(controller.runs.at(0).runId, u"new"_s);
    // The older load is still out at this moment, and the flag must be down all the same.
    EXPECT_FALSE(controller.isLoading());
    // 300 + 600 = 900 ms, past the 800 of the older answer, which now comes in last and must
    // change nothing.
    clock.step(600);
    runTask(std::move(older));
    ASSERT_EQ(controller.runs.size(), 1);
    EXPECT_EQ(controller.runs.at(0).runId, u"new"_s) << "the older answer came last";
    EXPECT_FALSE(controller.isLoading());
}

// Every sheet opens under a drag handle. The contacts sheet is as tall as
// its people, at most 70 % of the window; the run sheet opens at 65 % and
// its handle drags it between 40 % and 95 %.
TEST_F(PelmoraScreensTest, SheetsOpenUnderAHandleAtTheirHeights)
{
    window->show();
    const PelmoraV2Company company = PelmoraV2Company::fromJson(pelmoraCompany(1, u"Acme"_s, QString(), u"2025-01-05T10:00:00Z"_s));
    // Shows a sheet with the given number of contacts, waits until it stands still and looks it up
    // in the window. The lookup returns the first sheet it meets, so an earlier one must be closed
    // before the next call.
    const auto sheetFor = [&](int people) {
        QList<PelmoraV2People> list;
        for (int i = 0; i < people; ++i)
            list.append(PelmoraV2People::fromJson(pelmoraPerson(i + 1, u"Person %1"_s.arg(i), u"p%1@acme.example"_s.arg(i), u"2025-01-05T10:00:00Z"_s)));
        auto *content = new PelmoraV2CompanyContactsSheet(company, list, [](const PelmoraV2People &) {});
        [[maybe_unused]] auto shown = pelmora_ui::showSheet(content, window.get(), 0.7);
        settleAnimations();
        return window->findChild<PelmoraSheet *>();
    };
    PelmoraSheet *few = sheetFor(1);
    ASSERT_TRUE(few);
    EXPECT_TRUE(few->findChild<QWidget *>(u"sheetDragHandle"_s));
    EXPECT_LT(few->height(), 300) << "as tall as one contact needs";
    shoot(u"company_contacts_sheet"_s);
    pelmora_ui::closeSheet(few->content());
    settleAnimations();
    // Confirms that the first sheet is gone, as the next lookup would otherwise find it again.
    ASSERT_FALSE(window->findChild<PelmoraSheet *>());
    PelmoraSheet *many = sheetFor(40);
    ASSERT_TRUE(many);
    // 0.7 of the 900 high window is 630; forty contacts would need more and have to scroll.
    EXPECT_EQ(many->height(), 630) << "70 % of the window";
    pelmora_ui::closeSheet(many->content());
    settleAnimations();

    auto *content = new QWidget;
    [[maybe_unused]] auto shown = pelmora_ui::showDraggableSheet(content, window.get(), {0.65, 0.4, 0.95});
    settleAnimations();
    auto *run = window->findChild<PelmoraSheet *>();
    ASSERT_TRUE(run);
    // 0.65 of 900.
    EXPECT_EQ(run->height(), 585);
    // The strip around the small handle takes the mouse, so the drag is aimed at the handle's
    // parent.
    QWidget *grip = run->handle()->parentWidget();
    const QPoint at = grip->rect().center();
    QTest::mousePress(grip, Qt::LeftButton, {}, at);
    // Built by hand so that the event says the left button is held down and carries a global
    // position 100 above the press, as in a real drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at - QPoint(0, 100)), grip->mapToGlobal(QPointF(at - QPoint(0, 100))),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(grip, &move);
    QTest::mouseRelease(grip, Qt::LeftButton, {}, at - QPoint(0, 100));
    QCoreApplication::processEvents();
    EXPECT_EQ(run->height(), 685) << "pulled up by 100";
    // QRect::bottom() is the top plus the height less 1, so a sheet resting on the lower edge of a
    // 900 high window ends at 899. It grew upward and did not shift.
    EXPECT_EQ(run->geometry().bottom(), run->parentWidget()->height() - 1) << "it stays on the window's lower edge";
    run->dragTo(5000);
    // 5000 is far above the window and stops at 0.95 of 900, which is 855; 0 stops at 0.4, which
    // is 360.
    EXPECT_EQ(run->height(), 855);
    run->dragTo(0);
    EXPECT_EQ(run->height(), 360);
    pelmora_ui::closeSheet(content);
    settleAnimations();
}

// The workspace's labels: one line cut with "…" (the whole text in the tip)
// where the room ends; a label turned to word wrap wraps whole instead.
TEST(PelmoraLabelTest, OneLineIsCutAndAWrappedLabelWraps)
{
    QWidget box;
    auto *column = new QVBoxLayout(&box);
    const QString name = u"Northwind Trading Company of the Greater Lakes Region"_s;
    QLabel *line = pelmora_ui::label(name, u"font-size:14px;"_s, &box);
    QLabel *wrapped = pelmora_ui::label(name, u"font-size:14px;"_s, &box);
    wrapped->setWordWrap(true);
    column->addWidget(line);
    column->addWidget(wrapped);
    // 160 is too narrow for the name on one line, so the first label has to cut it and the second
    // to wrap it.
    box.setFixedWidth(160);
    box.show();
    QCoreApplication::processEvents();
    // pelmora_ui::label() hands out a plain QLabel pointer; the cast shows that the label behind
    // it is one that can cut its text.
    auto *cut = qobject_cast<ElidedLabel *>(line);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->isCut());
    EXPECT_TRUE(cut->shownText().endsWith(QChar(0x2026)));
    EXPECT_EQ(cut->toolTip(), name);
    // The cut touches only what is drawn. text() still gives the whole name, so code that reads
    // the label is not misled.
    EXPECT_EQ(line->text(), name);
    EXPECT_GE(wrapped->heightForWidth(160), 2 * line->sizeHint().height()) << "the wrapped label asks for the lines it needs";
    // Nothing is cut from a wrapped label, so it has no need of a tip.
    EXPECT_TRUE(wrapped->toolTip().isEmpty());
}

TEST_F(PelmoraScreensTest, CustomRangeSheetPicksWithinItsBounds)
{
    TestClock clock;
    // The clock is set before the screen and the sheet are made, as today's date serves as the
    // picker's start and as its last day.
    clock.setCurrentDateTime(QDateTime(QDate(2025, 2, 20), QTime(9, 0)));
    PelmoraV2Screen *screen = openScreen();
    PelmoraV2Controller *c = screen->controller();
    QList<QDate> bounds;
    std::optional<QDate> next;
    // Takes the place of the real picker: it notes the three dates it is given and at once returns
    // whatever `next` holds. An empty `next` plays a picker that was dismissed.
    pelmora_ui::setDatePickerForTests(
        [&](QWidget *, QDate first, QDate initial, QDate last) -> QCoro::Task<std::optional<QDate>> {
            bounds = {first, initial, last};
            co_return next;
        });

    PelmoraCustomDateSheet sheet(c);
    EXPECT_FALSE(sheet.canApply());
    for (const QString &row : {u"pelmoraDateFrom"_s, u"pelmoraDateTo"_s})
        EXPECT_TRUE(test_support::findIcon(sheet.findChild<QWidget *>(row), u"calender_icon"_s)) << row.toStdString();
    next = QDate(2025, 1, 5);
    runTask(sheet.pick(true));
    // With nothing chosen yet, the picker opens on today, 20 February, may go back to the start of
    // 2020 and no later than today.
    EXPECT_EQ(bounds, (QList<QDate>{QDate(2020, 1, 1), QDate(2025, 2, 20), QDate(2025, 2, 20)}));
    next = QDate(2025, 2, 12);
    runTask(sheet.pick(false));
    // The To starts from today as well, and not from the 5 January just chosen as From.
    EXPECT_EQ(bounds.at(1), QDate(2025, 2, 20));
    ASSERT_TRUE(sheet.canApply());
    saveShot(sheet, u"f28a"_s, u"custom_date_sheet"_s, QSize(400, 320));
    sheet.apply();
    EXPECT_EQ(c->dateFilter(), PelmoraDateFilter::custom);
    TestClock::flush();
    auto *bar = screen->findChild<PelmoraV2DateFilterBar *>();
    ASSERT_TRUE(bar);
    // The last chip stands for the custom range and takes the applied dates as its text.
    EXPECT_EQ(bar->chips().last()->text(), u"5 Jan \u2013 12 Feb"_s);
    EXPECT_TRUE(bar->chips().last()->isSelectedLook());

    // Reopened, it starts from the applied range; a From after the To
    // clears the To and Apply is off; a dismissed picker changes nothing.
    PelmoraCustomDateSheet again(c);
    EXPECT_EQ(again.from(), QDate(2025, 1, 5));
    next = QDate(2025, 2, 14);
    runTask(again.pick(true));
    // The From of 14 February lies after the stored To of 12 February, so the To is cleared.
    EXPECT_FALSE(again.to());
    EXPECT_FALSE(again.canApply());
    next.reset();
    runTask(again.pick(false));
    EXPECT_FALSE(again.to());
    // The replacement holds references to locals of this test, so it is taken out before they go.
    pelmora_ui::setDatePickerForTests({});

    // A preset chip keeps the custom dates for the next opening.
    bar->chips().first()->click();
    // The first chip is All Time. It changes the filter but leaves the custom To stored.
    EXPECT_EQ(c->dateFilter(), PelmoraDateFilter::allTime);
    EXPECT_TRUE(c->customTo());
}

namespace {

// "/pelmorav2" opened by name through the application's route table.
class PelmoraRouteTest : public PelmoraTest
{
protected:
    void SetUp() override
    {
        PelmoraTest::SetUp();
        // Only this feature is registered, so the route table under test is no larger than needed.
        appRouter = openAppRoutes(pages, [] { registerPelmoraFeature(); });
    }

    void TearDown() override
    {
        // The fixture's own router is made the current one again before the other is destroyed, so
        // that the shared instance does not point at a dead router.
        platform::Router::setInstance(router.get());
        appRouter.reset();
        AppPages::clearPages();
        DependencyCatalog::clear();
        PelmoraTest::TearDown();
    }

    // The router of this test, kept apart from the fixture's own, which takes over again in
    // TearDown().
    std::unique_ptr<platform::Router> appRouter;
};

} // namespace

// Follows the controllers, the import model and the import hook through one visit: all are there
// once the page is open and gone again after going back.
TEST_F(PelmoraRouteTest, TheBindingOwnsTheControllersWhileTheWorkspaceIsOpen)
{
    auto &locator = platform::Locator::instance();
    ASSERT_TRUE(appRouter->toNamed(u"/pelmorav2"_s));
    // toNamed() only reports that the route was taken; the page itself may come a little later and
    // is waited for.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<PelmoraV2Screen *>(appRouter->currentPage()) != nullptr; }));
    EXPECT_TRUE(locator.isRegistered<PelmoraV2Controller>());
    EXPECT_TRUE(locator.isRegistered<PelmoraV2ActivityController>());
    EXPECT_TRUE(locator.isRegistered<OutreachCsvImportModel>());
    EXPECT_TRUE(OutreachImportHook::current().importContacts);
    // The first load is allowed to end before the page is left, so the controller's removal is
    // tested on its own.
    ASSERT_TRUE(waitUntil([&] { return !locator.find<PelmoraV2Controller>().isLoading(); }));

    appRouter->back();
    EXPECT_TRUE(waitUntil([&] { return !locator.isRegistered<PelmoraV2Controller>(); }));
    TestClock::flush();
    EXPECT_FALSE(locator.isRegistered<PelmoraV2ActivityController>());
    // The hook must be emptied along with the controllers, or an import could still call into a
    // workspace that is closed.
    EXPECT_FALSE(OutreachImportHook::current().importContacts);
}

namespace {

// The chips under `root` that show (not the ones taken out by a rebuild).
QList<PelmoraFilterChip *> pelmoraShownChips(QWidget *root)
{
    // Asks isHidden() and not isVisible(), since a chip on a page or sheet that is not on screen
    // is not visible either and still has to be found.
    QList<PelmoraFilterChip *> out;
    for (PelmoraFilterChip *chip : root->findChildren<PelmoraFilterChip *>())
        if (!chip->isHidden())
            out.append(chip);
    return out;
}

// Returns null when no shown chip has the key. Callers ask again after a click, because a rebuild
// may have put a new chip in the old one's place.
PelmoraFilterChip *pelmoraChipOf(QWidget *root, const QString &key)
{
    for (PelmoraFilterChip *chip : pelmoraShownChips(root))
        if (chip->key() == key)
            return chip;
    return nullptr;
}

// Each channel of `shown` lies at `t` of the way from `a` to `b` (within
// rounding).
::testing::AssertionResult pelmoraBlendAt(const PelmoraChipLook::Colors &shown, const PelmoraChipLook::Colors &a,
                                          const PelmoraChipLook::Colors &b, qreal t)
{
    // Compares red, green and blue with a straight blend and allows 1 for rounding. From 0 to 255
    // at 0.5 the blend is 127.5, so 127 and 128 pass and 129 does not. The opacity is not
    // compared.
    const auto near = [t](const QColor &got, const QColor &from, const QColor &to) {
        const auto at = [t](int x, int y) { return x + (y - x) * t; };
        return std::abs(got.red() - at(from.red(), to.red())) <= 1 &&
               std::abs(got.green() - at(from.green(), to.green())) <= 1 &&
               std::abs(got.blue() - at(from.blue(), to.blue())) <= 1;
    };
    if (near(shown.background, a.background, b.background) && near(shown.border, a.border, b.border) &&
        near(shown.text, a.text, b.text))
        return ::testing::AssertionSuccess();
    // The message gives all three colours and the point in time, since any one of them may be what
    // is off.
    return ::testing::AssertionFailure() << "background " << shown.background.name().toStdString() << ", border "
                                         << shown.border.name().toStdString() << ", text "
                                         << shown.text.name().toStdString() << " at " << t;
}

} // namespace

// The same steps are run on four places with chips: the look at rest, the first moment after a
// tap, half way and the end. A last part turns a blend back before it is done.
TEST_F(PelmoraScreensTest, ChipsBlendTheirLookWhenTheSelectionChanges)
{
    // Blends advance only with the clock's steps, so a colour can be checked at an exact point of
    // its way.
    TestClock clock;
    PelmoraV2Screen *screen = openScreen();
    PelmoraV2Controller *c = screen->controller();
    auto *pipeline = screen->findChild<PelmoraV2PipelineTab *>();
    ASSERT_TRUE(pipeline);
    PelmoraV2ActivityController activity;
    // This sheet and the leads sheet below are never shown, yet their chips blend just as those on
    // the screen do.
    PelmoraActivityFilterSheet levels(&activity);
    PelmoraFilterSheet leadsFilter(c, true);
    const PelmoraChipLook::Style style = PelmoraChipLook::filterChip();

    struct Case {
        const char *name;
        QWidget *root;
        QString key;
        // How long a blend lasts here. The test looks at half of it and at its end, so a changed
        // duration in the code shows up as a wrong colour.
        int durationMs;
        int tab; // the workspace tab it lies on, if any
    };
    const QList<Case> cases{
        {"dashboard date bar", screen->findChild<PelmoraV2DateFilterBar *>(), u"Today"_s, 180, 0},
        {"pipeline columns", pipeline, u"pending"_s, 160, 1},
        {"activity levels", &levels, u"error"_s, 160, -1},
        {"leads filter sheet", &leadsFilter, u"status:"_s + pelmoraLeadsStatuses().value(1), 160, -1},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(test.root);
        // The two sheets have -1, as they do not lie on a tab.
        if (test.tab >= 0) {
            screen->selectTab(test.tab);
            EXPECT_TRUE(settleAnimations());
        }
        // Built without a change, every chip shows its look at once.
        QStringList wereSelected;
        for (PelmoraFilterChip *chip : pelmoraShownChips(test.root)) {
            EXPECT_EQ(chip->look()->shownColors(), chip->isSelectedLook() ? style.selected : style.plain)
                << chip->key().toStdString();
            // More than one chip can be selected at once, as in the leads sheet with its date and
            // its status, so all are noted.
            if (chip->isSelectedLook())
                wereSelected.append(chip->key());
        }
        PelmoraFilterChip *tapped = pelmoraChipOf(test.root, test.key);
        ASSERT_TRUE(tapped);
        // The chip must start out plain, or a tap would cause no blend to look at.
        ASSERT_FALSE(tapped->isSelectedLook());
        tapped->click();
        TestClock::flush();

        // The tapped chip starts plain, the one it replaces starts selected;
        // the chips that did not change show their look at once.
        tapped = pelmoraChipOf(test.root, test.key);
        ASSERT_TRUE(tapped);
        EXPECT_TRUE(tapped->isSelectedLook());
        PelmoraFilterChip *left = nullptr;
        // Of the chips selected before, the one that no longer is must be the one replaced. The
        // chips are looked up by key, as the tap may have rebuilt them.
        for (const QString &key : wereSelected)
            if (PelmoraFilterChip *chip = pelmoraChipOf(test.root, key); chip && !chip->isSelectedLook())
                left = chip;
        ASSERT_TRUE(left);
        // The clock has not been stepped since the tap, so both chips still show the colours they
        // start from, although the selection itself has already changed.
        EXPECT_EQ(tapped->look()->shownColors(), style.plain);
        EXPECT_EQ(left->look()->shownColors(), style.selected);
        for (PelmoraFilterChip *chip : pelmoraShownChips(test.root))
            if (chip != tapped && chip != left)
                EXPECT_EQ(chip->look()->shownColors(), chip->isSelectedLook() ? style.selected : style.plain);

        // 90 of 180 ms or 80 of 160 ms: either way the colours must be half way.
        clock.step(test.durationMs / 2);
        EXPECT_TRUE(pelmoraBlendAt(tapped->look()->shownColors(), style.plain, style.selected, 0.5));
        EXPECT_TRUE(pelmoraBlendAt(left->look()->shownColors(), style.selected, style.plain, 0.5));
        // Only the date bar lasts 180 ms, so one picture is taken and not four.
        if (test.durationMs == 180)
            saveShot(*window, u"f28c"_s, u"date_chips_mid_change"_s);
        // The second half completes the duration, and the blend must now be exactly at its end.
        clock.step(test.durationMs / 2);
        EXPECT_EQ(tapped->look()->shownColors(), style.selected);
        EXPECT_TRUE(tapped->look()->isSemiBold());
        EXPECT_EQ(left->look()->shownColors(), style.plain);
        EXPECT_FALSE(left->look()->isSemiBold());
    }

    // Tapped back half way, a date chip turns back from where it stands.
    auto *bar = screen->findChild<PelmoraV2DateFilterBar *>();
    // Today is still selected from the first case, so this tap sends it towards plain.
    pelmoraChipOf(bar, u"All Time"_s)->click();
    TestClock::flush();
    // Half of the 180 ms: Today now stands midway between the two looks.
    clock.step(90);
    pelmoraChipOf(bar, u"Today"_s)->click();
    TestClock::flush();
    PelmoraFilterChip *today = pelmoraChipOf(bar, u"Today"_s);
    // The second tap must not make the colour jump; it still stands at 0.5.
    EXPECT_TRUE(pelmoraBlendAt(today->look()->shownColors(), style.plain, style.selected, 0.5));
    clock.step(45);
    // The way back takes a full 180 ms again, from 0.5 up to 1. After 45 ms, a quarter of it, the
    // colour is at 0.5 + 0.25 × 0.5 = 0.625.
    EXPECT_TRUE(pelmoraBlendAt(today->look()->shownColors(), style.plain, style.selected, 0.625));
    EXPECT_TRUE(settleAnimations());
    EXPECT_EQ(today->look()->shownColors(), style.selected);
}

// A reload of unchanged rows keeps the pipeline's cards and where it was read;
// a changed e-mail gets a new card of its own, the others stay.
TEST_F(PelmoraScreensTest, APipelineReloadKeepsItsCardsAndPlace)
{
    QJsonArray emails;
    for (int i = 1; i <= 20; ++i)
        emails.append(pelmoraEmail(i, u"p%1@x.com"_s.arg(i), u"scheduled"_s, u"2025-01-05T07:00:00Z"_s));
    answerLists(emails, {}, {}, pelmoraConfig());
    PelmoraV2Screen *screen = openScreen();
    screen->selectTab(1);
    TestClock::flush();
    auto *pipeline = screen->findChild<PelmoraV2PipelineTab *>();
    const QList<PelmoraTapCard *> cards = pipeline->findChildren<PelmoraTapCard *>(u"pelmoraEmailCard"_s);
    // The pointers are kept to tell later which cards are still the same widgets.
    ASSERT_EQ(cards.size(), 20);
    auto *scroll = pipeline->list()->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    QCoreApplication::processEvents();

    // A search typed ("e" is in every subject) and the list read half-way
    // survive the reload.
    QJsonObject changed = emails[4].toObject();
    // The fifth e-mail, at index 4, is the only one changed. Its new subject also has an "e" in
    // it, so the search typed below does not drop it.
    changed[u"subject"_s] = u"Changed subject"_s;
    emails[4] = changed;
    EXPECT_TRUE(keepsPlace({.field = pipeline->searchBar()->lineEdit(),
                            .typed = u"e"_s,
                            .reload =
                                [&] {
                                    answerLists(emails, {}, {}, pelmoraConfig());
                                    // The refresh goes through the controller call for the
                                    // pipeline and is run to its end before the place is compared.
                                    runTask(screen->controller()->onPipelineRefresh());
                                    TestClock::flush();
                                }}));
    QCoreApplication::processEvents();
    // The pipeline may still hold a card that was taken out of the list, so only cards that would
    // show are gathered.
    QList<PelmoraTapCard *> now;
    for (PelmoraTapCard *card : pipeline->findChildren<PelmoraTapCard *>(u"pelmoraEmailCard"_s))
        if (card->isVisibleTo(pipeline))
            now.append(card);
    ASSERT_EQ(now.size(), 20);
    for (int i = 0; i < 20; ++i)
        if (i != 4)
            EXPECT_TRUE(now.contains(cards[i])) << i;
    // Only the pointer is compared, and the old card is not read, as it may have been deleted.
    EXPECT_FALSE(now.contains(cards[4]));
    EXPECT_TRUE(texts(pipeline).contains(u"Changed subject"_s));
}

// The Leads tab's pull-to-refresh keeps the search typed and where the list
// was read, as the pipeline's does.
TEST_F(PelmoraScreensTest, ALeadsReloadKeepsItsSearchAndPlace)
{
    // Every name contains a "p", so the search typed below keeps all 20 and the list stays long
    // enough to scroll.
    QJsonArray people;
    for (int i = 1; i <= 20; ++i)
        people.append(pelmoraPerson(i, u"Person %1"_s.arg(i), u"p%1@x.com"_s.arg(i), u"2025-01-05T10:00:00Z"_s));
    answerLists({}, people, {}, pelmoraConfig());
    PelmoraV2Screen *screen = openScreen();
    screen->selectTab(2);
    TestClock::flush();
    auto *leads = screen->findChild<PelmoraV2LeadsTab *>();
    ASSERT_TRUE(leads);
    // The list's own scroll area, looked for under list(), as the tab may hold others.
    auto *scroll = leads->list()->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    QCoreApplication::processEvents();
    EXPECT_TRUE(keepsPlace({.field = leads->searchBar()->lineEdit(),
                            .typed = u"p"_s,
                            .reload =
                                [&] {
                                    runTask(screen->controller()->onLeadsRefresh());
                                    TestClock::flush();
                                }}));
}

// The activity tab's pull-to-refresh keeps the search typed and the place
// the runs were read, its cards too.
TEST_F(PelmoraScreensTest, AnActivityReloadKeepsItsSearchAndPlace)
{
    QJsonArray runs;
    for (int i = 1; i <= 20; ++i)
        runs.append(QJsonObject{{u"run_id"_s, u"run%1"_s.arg(i)},
                                {u"first_time"_s, u"2025-03-05T10:00:00"_s},
                                {u"last_time"_s, u"2025-03-05T10:10:00"_s},
                                {u"total"_s, 2},
                                {u"by_event"_s, QJsonObject{{u"send"_s, 2}}}});
    // openActivity() takes raw bytes, so the list is written out as JSON here. The total of 40 is
    // 20 runs with 2 events each.
    PelmoraV2ActivityTab *activity =
        openActivity(QJsonDocument(QJsonObject{{u"results"_s, runs}}).toJson(QJsonDocument::Compact), 40);
    ASSERT_TRUE(activity);
    QCoreApplication::processEvents();
    // Checked before the cards are counted, so that a row that could not be read is reported with
    // its reason.
    ASSERT_TRUE(activity->controller()->loadError().isEmpty()) << activity->controller()->loadError().toStdString();
    const QList<PelmoraTapCard *> cards = activity->findChildren<PelmoraTapCard *>(u"pelmoraRunCard"_s);
    ASSERT_EQ(cards.size(), 20);
    auto *search = activity->findChild<InlineSearchBar *>();
    auto *scroll = cards.first()->parentWidget();
    // Climbs from a card to the scroll area around it. The tab's row of chips lies in a scroll
    // area too, so a plain search could return the wrong one.
    while (scroll && !qobject_cast<QScrollArea *>(scroll))
        scroll = scroll->parentWidget();
    ASSERT_TRUE(search && scroll);
    EXPECT_TRUE(keepsPlace({.field = search->lineEdit(),
                            .typed = u"run"_s,
                            .reload =
                                [&] {
                                    runTask(activity->controller()->fetchAll());
                                    TestClock::flush();
                                }}));
    // The lists hold pointers, so equality means the same cards in the same order, none of them
    // rebuilt.
    EXPECT_EQ(activity->findChildren<PelmoraTapCard *>(u"pelmoraRunCard"_s), cards);
}

// A preset chosen at the far end of the date chips, on a narrow screen,
// leaves the row scrolled where the user took it.
TEST_F(PelmoraScreensTest, ADateChipChosenAtTheEndKeepsTheRowWhereItWas)
{
    window->resize(360, 760);
    PelmoraV2Screen *screen = openScreen();
    auto *bar = screen->findChild<PelmoraV2DateFilterBar *>();
    ASSERT_TRUE(bar);
    auto *row = bar->findChild<QScrollArea *>();
    ASSERT_TRUE(row);
    QCoreApplication::processEvents();
    QScrollBar *across = row->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "the chips are wider than the screen";
    // The row is taken to its far end, where a jump back to the start would be plainest to see.
    across->setValue(across->maximum());
    const int end = across->value();
    QList<PelmoraFilterChip *> chips = bar->chips();
    ASSERT_GE(chips.size(), 2);
    // The last chip stands for the custom range, so the one before it is the last preset.
    chips[chips.size() - 2]->click();
    TestClock::flush();
    QCoreApplication::processEvents();
    // Leaves a few milliseconds for a scroll that was put off by a timer or queued, which would
    // otherwise go unnoticed.
    QTest::qWait(5);
    EXPECT_EQ(across->value(), end);
    // The chips are asked for again by place, as the click may have rebuilt them.
    EXPECT_TRUE(bar->chips()[chips.size() - 2]->isSelectedLook());
}

// The rows of chips that scroll sideways (the dashboard's date range, the
// pipeline's columns, the activity totals) move sideways under a mouse wheel
// too, not only under a two-finger swipe.
TEST_F(PelmoraScreensTest, ChipRowsScrollSidewaysUnderTheWheel)
{
    // 340 is narrow enough for all three rows to be wider than their view, which is asserted for
    // each before the wheel turns.
    window->resize(340, 760);
    backend.answer("GET", u"/outreach/logs/summary/"_s, Answer::json(QJsonObject{{u"total"_s, 3}}));
    backend.answer("GET", u"/outreach/logs/runs/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
    backend.answer("GET", u"/outreach/activity/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
    backend.answer("GET", u"/outreach/logs/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    PelmoraV2Screen *screen = openScreen();
    const struct {
        int tab;
        QString inner;
    } rows[] = {{0, u"pelmoraDateFilterInner"_s}, {1, u"pelmoraPipelineColumns"_s}, {8, u"pelmoraActivityChips"_s}};
    for (const auto &row : rows) {
        screen->selectTab(row.tab);
        // The activity chips show the totals of the summary, so the row is not complete until that
        // has arrived.
        if (row.tab == 8)
            ASSERT_TRUE(waitUntil([&] { return screen->findChild<PelmoraV2ActivityTab *>()->controller()->summary().has_value(); }));
        TestClock::flush();
        QApplication::processEvents();
        auto *inner = screen->findChild<QWidget *>(row.inner);
        ASSERT_TRUE(inner) << row.inner.toStdString();
        // A QScrollArea keeps its content inside its viewport, so the area itself is two parents
        // up.
        auto *strip = qobject_cast<QScrollArea *>(inner->parentWidget()->parentWidget());
        ASSERT_TRUE(strip) << row.inner.toStdString();
        QScrollBar *across = strip->horizontalScrollBar();
        ASSERT_GT(across->maximum(), 0) << row.inner.toStdString() << ": the chips are wider than the screen";
        across->setValue(0);
        const QPoint at = strip->viewport()->rect().center();
        // One notch down on an ordinary mouse wheel: a vertical angle of 120 and no pixel
        // distance. The row can only scroll sideways, so it has to turn the vertical movement into
        // a horizontal one.
        QWheelEvent wheel(at, strip->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip->viewport(), &wheel);
        EXPECT_GT(across->value(), 0) << row.inner.toStdString() << ": the wheel moves the row";
    }
}

// A pill stands at least twice its corner radius high, so Qt draws its ends
// round rather than square, whatever the size of its text.
TEST_F(PelmoraScreensTest, PillsAreHighEnoughForRoundEnds)
{
    QLabel *pill = pelmora_ui::pill(u"Default"_s, Qt::white, QColor(u"#2196F3"_s), window.get());
    // The layout sizes the pill once the window is shown, so its height is read only after that.
    window->layout()->addWidget(pill);
    window->show();
    QCoreApplication::processEvents();
    // 18 is twice a corner radius of 9; below it the ends could not be drawn as half circles.
    EXPECT_GE(pill->height(), 18);
}
