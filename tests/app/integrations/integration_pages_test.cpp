// The desktop integrations page against the loopback backend: its tabs, the
// three states of each connection and the controls that follow the
// controller's flags.

#include "tests/support/shown_icons.h"
#include "app/integrations/integration_controller.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/lists/table/dt_section_failure.h"
#include "tests/support/screen_shots.h"
#include "tests/support/test_clock.h"
#include "tests/support/keeps_place.h"
#include "app/integrations/ui/integration_screen.h"
#include "app/integrations/ui/integration_screen_desktop.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "tests/app/home/home_fixture.h"
#include "tests/support/app_look.h"
#include "tests/support/readable_page.h"

#include "platform/overlay/overlay_host.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Puts the desktop and small integrations screens in a real window, feeds them staged HTTP answers
// and checks the labels, buttons and spinners they show. SetUp stages an answer for each status
// path; a test stages another before the request it should affect, opens a screen and waits on
// loadsDone(). The reading helpers go through page->tabBody(), so they see the selected desktop
// tab and need open() first. The window owns the screens, while the controller lives in the shared
// Locator and outlasts a page, so TearDown has to drop both, the window first.
class IntegrationPagesTest : public HomeTest
{
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1280, 900);
        // The layout is installed on the window by its constructor, so open() can reach it through
        // window->layout() and the window owns whatever is added.
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The overlay host and the toasts' window are in place before a page exists, since the
        // first test looks for its toast among the window's children.
        platform::OverlayHost::install(window.get());
        DesktopToasts::setMainWindow(window.get());
        // An empty list makes the LinkedIn tab read "0 agents", the text tests wait for as the
        // sign that its request has landed.
        backend.answer("GET", u"/ai-sdr/agents/"_s, Answer::json(QJsonArray()));
        backend.answer("GET", u"/gmail/status/"_s,
                       Answer::json(QJsonObject{{u"connected"_s, true},
                                                {u"email"_s, u"me@x.co"_s},
                                                {u"connected_at"_s, u"2025-06-02T09:30:00Z"_s},
                                                {u"aliases"_s, QJsonArray{u"me@x.co"_s, u"team@x.co"_s}}}));
        // Connected, but with both texts empty: the view has to show a dash for the name and leave
        // the phone line out.
        backend.answer("GET", u"/whatsapp/status/"_s,
                       Answer::json(QJsonObject{{u"connected"_s, true}, {u"business_name"_s, u""_s}, {u"phone_number"_s, u""_s}}));
        // The Meta Ads record sits under "data", while the Gmail and WhatsApp ones are at the top
        // level.
        backend.answer("GET", u"/meta-ads/status/"_s,
                       Answer::json(QJsonObject{{u"data"_s, QJsonObject{{u"is_connected"_s, true}, {u"currency"_s, u"INR"_s}}}}));
        // The status succeeds and the account fails, so by default the Meta Ads tab has a currency
        // but no account name.
        backend.answer("GET", u"/meta-ads/account/"_s, Answer::json(QJsonObject{}, 500));
    }

    void TearDown() override
    {
        // Cleared before the window goes, because deleting the window deletes the page this points
        // to.
        page = nullptr;
        window.reset();
        // The controllers go after the widgets, so no screen is left following a controller that
        // is gone, and the next test starts with an empty Locator.
        platform::Locator::instance().reset();
        DesktopToasts::setMainWindow(nullptr);
        HomeTest::TearDown();
    }

    // Hands the new page to the window's layout, which makes the window its owner. A test that
    // opens twice deletes the first page itself, or both would stand in the layout.
    IntegrationScreenDesktop *open()
    {
        page = new IntegrationScreenDesktop;
        window->layout()->addWidget(page);
        window->show();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return page;
    }

    // Clicks the pill as a user would; the order is 0 LinkedIn, 1 Gmail, 2 WhatsApp, 3 Meta Ads.
    // Posted events are then run so the new tab can be read at once.
    void select(int tab)
    {
        page->tabStrip()->pills().at(tab)->click();
        QCoreApplication::processEvents();
    }

    // False until a screen has registered the controller, since tryFind may give null, then true
    // once the three loading flags are down. It reads the flags alone, so it is also true before a
    // refresh starts; a caller that has just triggered one relies on the flag going up at once.
    bool loadsDone() const
    {
        auto *ctrl = platform::Locator::instance().tryFind<IntegrationController>();
        return ctrl && !ctrl->isGmailLoading() && !ctrl->isWhatsappLoading() && !ctrl->isMetaLoading();
    }

    // Collects the texts in the order findChildren gives them, and the Meta Ads check relies on a
    // value coming right after its caption. Visibility is measured against the page, so labels in
    // hidden parts are left out.
    QStringList texts() const
    {
        QStringList out;
        for (const QLabel *label : page->tabBody()->findChildren<QLabel *>())
            if (label->isVisibleTo(page) && !label->text().isEmpty())
                out.append(label->text());
        return out;
    }

    // Gives the first visible button with exactly this title, or null. Null is a result in its own
    // right: the failure test uses it to show that the connect view is absent.
    PrimaryButton *button(const QString &title) const
    {
        for (PrimaryButton *b : page->tabBody()->findChildren<PrimaryButton *>())
            if (b->isVisibleTo(page) && b->title() == title)
                return b;
        return nullptr;
    }

    // Looks for a spinner that stands for the whole tab. One whose parent is a PrimaryButton is
    // that button's own busy mark and does not count, which lets a refresh be told from a first
    // load.
    bool showsSpinner() const
    {
        for (const LoadingSpinner *s : page->tabBody()->findChildren<LoadingSpinner *>())
            if (s->isVisibleTo(page) && !qobject_cast<PrimaryButton *>(s->parentWidget()))
                return true;
        return false;
    }

    void shoot(const QString &name) const
    {
        // Animations are brought to rest first, so the picture does not depend on how far a
        // transition had got.
        settleAnimations();
        saveShot(*window, u"f37"_s, name);
    }

    std::unique_ptr<QWidget> window;
    // Not owned: the window deletes it. After a manual delete it dangles until open() or the test
    // sets it again.
    IntegrationScreenDesktop *page = nullptr;
};

TEST_F(IntegrationPagesTest, OpensOnLinkedinAndEachConnectionShowsItsFirstAnswer)
{
    // The first Gmail answer comes late: its tab spins until then.
    backend.answer("GET", u"/gmail/status/"_s,
                   Answer::json(QJsonObject{{u"connected"_s, true}, {u"email"_s, u"me@x.co"_s}})
                       .withDelay(std::chrono::milliseconds(400)));
    // Replaces the connected default, so that the WhatsApp tab shows its connect view further
    // down.
    backend.answer("GET", u"/whatsapp/status/"_s, Answer::json(QJsonObject{{u"connected"_s, false}}));
    // Shows that the page itself registers the controller: there is none before open() and one
    // after.
    ASSERT_FALSE(platform::Locator::instance().tryFind<IntegrationController>());
    open();
    ASSERT_TRUE(platform::Locator::instance().tryFind<IntegrationController>());
    EXPECT_EQ(page->selectedTab(), 0);
    EXPECT_TRUE(page->tabStrip()->pills().at(0)->isSelected());
    ASSERT_TRUE(waitUntil([&] { return texts().contains(u"0 agents"_s); }));
    EXPECT_TRUE(texts().contains(u"GHOST"_s));
    shoot(u"integration_linkedin"_s);
    EXPECT_TRUE(test_support::findIcon(page, u"linkedin"_s)) << "the LinkedIn tab's badge";

    // The pointer is kept to compare after the click: a strip built anew would have a different
    // address and could not ease its choice across.
    DtTabStrip *strip = page->tabStrip();
    select(1);
    EXPECT_EQ(page->tabStrip(), strip) << "a tap keeps the strip, its choice moved eased";
    EXPECT_TRUE(strip->pills().at(1)->isSelected());
    // The 400 ms delay leaves Gmail loading here, although the agents have already arrived.
    EXPECT_TRUE(showsSpinner());
    ASSERT_TRUE(waitUntil([&] { return loadsDone(); }));
    EXPECT_FALSE(showsSpinner());
    EXPECT_TRUE(texts().contains(u"me@x.co"_s));
    // The late answer carries neither aliases nor a connection date, so the count is 0, the empty
    // text shows and the date is a dash.
    EXPECT_TRUE(texts().contains(u"Email Aliases (0)"_s));
    EXPECT_TRUE(texts().contains(u"No aliases found for this account."_s));
    EXPECT_TRUE(texts().contains(u"Connected on: —"_s));

    // Not connected: the connect view.
    select(2);
    EXPECT_TRUE(texts().contains(u"Connect WhatsApp Business"_s));
    button(u"Connect WhatsApp"_s)->click();
    // The toast is looked for under the window, since it is not part of the tab's body that the
    // helpers search.
    EXPECT_TRUE(waitUntil([&] { return !window->findChildren<ToastCard *>().isEmpty(); }));
    EXPECT_TRUE(window->findChildren<ToastCard *>().first()->message().endsWith(u"is not available yet"_s));

    // Reopening starts on LinkedIn again.
    delete page;
    // open() points page at the new screen before it is read again. The controller is still the
    // one in the Locator, but the chosen tab goes with the page that held it.
    open();
    EXPECT_EQ(page->selectedTab(), 0);
}

// A refresh of the LinkedIn agents draws their counts again where the page
// is read.
TEST_F(IntegrationPagesTest, TheAgentCountsKeepTheReadersPlace)
{
    // A low window makes the page scroll; without that there would be no place to lose.
    window->resize(1280, 420);
    open();
    ASSERT_TRUE(waitUntil([&] { return texts().contains(u"0 agents"_s); }));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                backend.answer("GET", u"/ai-sdr/agents/"_s,
                                               Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"agent_name"_s, u"Ann"_s},
                                                                                   {u"is_active"_s, true}}}));
                                findOrRegisterLinkedinHub().fetchAgents();
                                // The reload step returns once the new count is drawn, so the
                                // place is compared after the redraw and not before it. A failed
                                // ASSERT here leaves the lambda, not the whole test.
                                ASSERT_TRUE(waitUntil([&] { return texts().contains(u"1 agents"_s); }));
                            }}));
}

// A status that fails to load is told in its tab with Retry, never as "not
// connected"; Retry with a good answer shows the connection.
TEST_F(IntegrationPagesTest, AStatusThatFailsToLoadOffersRetryNotTheConnectView)
{
    // For each tab: its index, the status path, the failure title expected, and the connect button
    // that must stay away until a good answer comes.
    const struct {
        int tab;
        QString path;
        QString title;
        QString connectTitle;
    } tabs[] = {{1, u"/gmail/status/"_s, u"Could not load the Gmail status"_s, u"Connect Gmail"_s},
                {2, u"/whatsapp/status/"_s, u"Could not load the WhatsApp status"_s, u"Connect WhatsApp"_s},
                {3, u"/meta-ads/status/"_s, u"Could not load the Meta Ads status"_s, u"Connect Meta Ads"_s}};
    // All three fail before open(), because opening the page asks for all of them.
    for (const auto &tab : tabs)
        backend.answer("GET", tab.path, Answer::detail(503, u"Status is down"_s));
    open();
    ASSERT_TRUE(waitUntil([&] { return loadsDone(); }));
    for (const auto &tab : tabs) {
        SCOPED_TRACE(tab.title.toStdString());
        select(tab.tab);
        DtSectionFailure *shown = nullptr;
        // Takes the panel that is visible, so one left hidden by another tab is not mistaken for
        // this tab's.
        for (DtSectionFailure *panel : page->tabBody()->findChildren<DtSectionFailure *>())
            if (panel->isVisibleTo(page))
                shown = panel;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->title(), tab.title);
        EXPECT_EQ(shown->reason(), u"Status is down"_s);
        // An unknown status must not read as "not connected", which would invite the user to
        // connect an account that may already be linked.
        EXPECT_EQ(button(tab.connectTitle), nullptr);
        if (tab.tab == 1)
            shoot(u"integration_gmail_failed"_s);
        backend.answer("GET", tab.path, Answer::json(QJsonObject{{u"connected"_s, false}}));
        shown->retryButton()->click();
        // Waits for the button as well as the flags, since the flags going down does not by itself
        // show that the tab has been redrawn.
        ASSERT_TRUE(waitUntil([&] { return loadsDone() && button(tab.connectTitle) != nullptr; }));
    }
}

TEST_F(IntegrationPagesTest, ConnectedViewsShowTheRecordsAndTheirPlaceholders)
{
    open();
    ASSERT_TRUE(waitUntil([&] { return loadsDone(); }));
    select(1);
    // The expected text goes from 09:30 UTC through local time, so the check holds in any time
    // zone. On a machine two hours ahead of UTC it is "02/06/2025, 11:30:00".
    const QString when = QDateTime(QDate(2025, 6, 2), QTime(9, 30), Qt::UTC).toLocalTime().toString(u"dd/MM/yyyy, HH:mm:ss"_s);
    EXPECT_TRUE(texts().contains(u"Connected on: "_s + when));
    EXPECT_TRUE(texts().contains(u"Email Aliases (2)"_s));
    EXPECT_TRUE(texts().contains(u"team@x.co"_s));
    for (const QString &icon : {u"at"_s, u"logout"_s})
        EXPECT_TRUE(test_support::findIcon(page->tabBody(), icon)) << icon.toStdString();
    shoot(u"integration_gmail"_s);

    select(2);
    EXPECT_TRUE(texts().contains(u"WhatsApp Business Connected!"_s));
    EXPECT_TRUE(texts().contains(u"—"_s)) << "an empty business name";
    // filter() matches inside a label, so a plus sign anywhere in the tab would count.
    EXPECT_EQ(texts().filter(u"+"_s).size(), 0) << "no phone line";
    EXPECT_TRUE(test_support::findIcon(page->tabBody(), u"download"_s)) << "the guide's download icon";
    shoot(u"integration_whatsapp"_s);

    // The account failed: its name is unknown and the status's currency shows.
    select(3);
    const QStringList meta = texts();
    const qsizetype name = meta.indexOf(u"Account Name"_s);
    // Needed before name + 1 is used: a missing caption gives -1, and the next line would then
    // read label 0.
    ASSERT_GE(name, 0);
    EXPECT_EQ(meta.value(name + 1), u"—"_s);
    // value() gives an empty string past the end, so a missing caption or value fails the
    // comparison instead of reading out of range.
    EXPECT_EQ(meta.value(meta.indexOf(u"Currency"_s) + 1), u"INR"_s);
    shoot(u"integration_meta"_s);
}

// The Meta Ads answers carry figures the view does not show (the account's
// spend and balance, the page's id), which change while ads run: a resume or
// "Refresh Status" that changes only those keeps the connected view, and the
// button the user focused keeps the focus. A changed name draws it again.
TEST_F(IntegrationPagesTest, AMetaAdsAnswerThatShowsTheSameKeepsTheView)
{
    // Stages an account answer without asking for it. The spend goes into both amount_spent and
    // balance, figures the view leaves out, while the name is one it draws.
    const auto account = [&](const QString &name, const QString &spent) {
        backend.answer("GET", u"/meta-ads/account/"_s,
                       Answer::json(QJsonObject{{u"data"_s, QJsonObject{{u"name"_s, name}, {u"amount_spent"_s, spent},
                                                                        {u"balance"_s, spent}}}}));
    };
    account(u"Acme Ads"_s, u"10"_s);
    open();
    ASSERT_TRUE(waitUntil([&] { return loadsDone(); }));
    // QApplication::focusWidget() answers for the active window alone, so the window has to be
    // active before focus can be compared.
    window->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window.get(); }));
    select(3);
    ASSERT_TRUE(texts().contains(u"Acme Ads"_s));
    // A QPointer turns null if the button is deleted, so a view built anew shows up in the
    // comparison below without a dangling pointer.
    const QPointer<PrimaryButton> disconnect = button(u"Disconnect Meta Ads"_s);
    ASSERT_TRUE(disconnect);
    disconnect->setFocus(Qt::TabFocusReason);
    auto &ctrl = IntegrationController::findOrPut();

    account(u"Acme Ads"_s, u"25"_s);
    backend.answer("GET", u"/meta-ads/status/"_s,
                   Answer::json(QJsonObject{{u"data"_s, QJsonObject{{u"is_connected"_s, true}, {u"currency"_s, u"INR"_s},
                                                                    {u"page_id"_s, u"p2"_s}}}}));
    // One call refreshes both records: the status is asked for and the account's new spend arrives
    // with it.
    runTask(ctrl.fetchMetaStatus());
    // Objects given to deleteLater() may still exist after the task. This deletes them now, so a
    // replaced button could not pass for a kept one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Proves that the new answer was read; otherwise a refresh that did nothing would also keep
    // the button.
    EXPECT_EQ(ctrl.metaAdsAccount()->amountSpent, u"25"_s);
    EXPECT_EQ(button(u"Disconnect Meta Ads"_s), disconnect.data());
    EXPECT_EQ(QApplication::focusWidget(), disconnect.data());

    account(u"Acme Ads EU"_s, u"25"_s);
    runTask(ctrl.fetchMetaStatus());
    // The counterpart of the check above: a name is drawn, so the same refresh has to change the
    // view.
    EXPECT_TRUE(texts().contains(u"Acme Ads EU"_s));
}

TEST_F(IntegrationPagesTest, ControlsFollowTheirFlags)
{
    open();
    ASSERT_TRUE(waitUntil([&] { return loadsDone(); }));
    select(1);
    auto &ctrl = IntegrationController::findOrPut();

    // A refresh keeps the connected view; only its own button waits.
    backend.answer("GET", u"/gmail/status/"_s,
                   Answer::json(QJsonObject{{u"connected"_s, true}, {u"email"_s, u"me@x.co"_s}})
                       .withDelay(std::chrono::milliseconds(300)));
    // The answer staged above waits 300 ms, which keeps the request open while the flag and
    // buttons are checked.
    button(u"Refresh Status"_s)->click();
    // No event has run since the click, so the flag must go up inside the click itself.
    EXPECT_TRUE(ctrl.isGmailLoading());
    EXPECT_FALSE(showsSpinner());
    EXPECT_FALSE(button(u"Refresh Status"_s)->isEnabled());
    EXPECT_TRUE(button(u"Refresh Aliases"_s)->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isGmailLoading(); }));
    EXPECT_TRUE(button(u"Refresh Status"_s)->isEnabled());

    // Two quick presses make one disconnection.
    backend.clearRequests();
    // The 200 ms wait keeps the first disconnection open when the second press comes.
    backend.answer("POST", u"/gmail/disconnect/"_s, Answer::noContent(204).withDelay(std::chrono::milliseconds(200)));
    // Staged before the press, so a status read that follows the disconnection finds Gmail not
    // connected and the connect view appears.
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, false}}));
    PrimaryButton *disconnect = button(u"Disconnect Gmail"_s);
    disconnect->click();
    // Nothing runs between the two presses, so the first must block the second at once. The count
    // of one POST below confirms it.
    disconnect->click();
    EXPECT_FALSE(disconnect->isEnabled());
    EXPECT_TRUE(disconnect->findChild<LoadingSpinner *>(u"busySpinner"_s)) << "a red spinner in place of the icon";
    EXPECT_FALSE(test_support::findIcon(disconnect, u"logout"_s));
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isGmailDisconnecting(); }));
    EXPECT_EQ(backend.countOf("POST", u"/gmail/disconnect/"_s), 1);
    EXPECT_TRUE(texts().contains(u"Connect your Gmail account"_s));
    EXPECT_TRUE(test_support::findIcon(page->tabBody(), u"login"_s)) << "the connect button's log-in icon";
    shoot(u"integration_gmail_connect"_s);

    // While the sign-in address is fetched the button keeps its title, turns
    // grey and not pressable, and a spinner stands where the icon was.
    ctrl.isGmailConnecting.set(true);
    // The flag is set by hand with no request behind it, so what follows tests the button's
    // response to the flag alone.
    PrimaryButton *connect = button(u"Connect Gmail"_s);
    ASSERT_TRUE(connect);
    EXPECT_FALSE(connect->isEnabled());
    EXPECT_FALSE(connect->isLoading()) << "the title stays";
    EXPECT_TRUE(connect->findChild<LoadingSpinner *>(u"busySpinner"_s));
    EXPECT_FALSE(test_support::findIcon(connect, u"login"_s));
    ctrl.isGmailConnecting.set(false);
    // Read through the same pointer as before: the button is changed in place and gets its icon
    // back, with no new button made.
    EXPECT_TRUE(connect->isEnabled());
    EXPECT_TRUE(test_support::findIcon(connect, u"login"_s));
}

TEST_F(IntegrationPagesTest, TheSmallScreenHidesItsCardWhileGmailLoads)
{
    // Built without open(), so page stays null here and texts(), button() and showsSpinner()
    // cannot be used.
    auto *small = new IntegrationScreen;
    window->layout()->addWidget(small);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return loadsDone(); }));
    auto shown = [&] {
        QStringList out;
        // content() is asked for at each call, because the small screen puts a spinner in place of
        // its card while it loads.
        for (const QLabel *label : small->content()->findChildren<QLabel *>())
            if (label->isVisibleTo(small))
                out.append(label->text());
        return out;
    };
    EXPECT_TRUE(shown().contains(u"Email Aliases (2)"_s));
    // The date goes through the screen's own formatter, so this checks that the right moment is
    // shown and not how it is written.
    EXPECT_TRUE(shown().contains(u"Connected on: "_s +
                                 IntegrationScreen::formatConnected(QDateTime(QDate(2025, 6, 2), QTime(9, 30), Qt::UTC))));
    saveShot(*window, u"f37"_s, u"integration_small"_s);

    backend.answer("GET", u"/gmail/status/"_s,
                   Answer::json(QJsonObject{{u"connected"_s, true}}).withDelay(std::chrono::milliseconds(300)));
    PrimaryButton *refresh = nullptr;
    for (PrimaryButton *b : small->content()->findChildren<PrimaryButton *>())
        if (b->title() == u"Refresh Status"_s)
            refresh = b;
    ASSERT_TRUE(refresh);
    refresh->click();
    // The spinner is the content itself, not a mark inside a button: the desktop page keeps its
    // view during a refresh, this one does not.
    EXPECT_TRUE(qobject_cast<LoadingSpinner *>(small->content()));
    ASSERT_TRUE(waitUntil([&] { return loadsDone() && !qobject_cast<LoadingSpinner *>(small->content()); }));
    // contains() compares whole labels, so this is a label that is a lone hyphen. The desktop page
    // writes a long dash for a missing value.
    EXPECT_TRUE(shown().contains(u"-"_s)) << "no address";
    EXPECT_TRUE(shown().contains(u"No aliases found for this account."_s));

    // A refresh that brings the aliases keeps the reader where they were,
    // through the spinner that stands in meanwhile.
    window->resize(400, 420);
    backend.answer("GET", u"/gmail/status/"_s,
                   Answer::json(QJsonObject{{u"connected"_s, true},
                                            {u"email"_s, u"me@x.co"_s},
                                            {u"aliases"_s, QJsonArray{u"me@x.co"_s, u"team@x.co"_s, u"sales@x.co"_s}}}));
    EXPECT_TRUE(keepsPlace({.page = small, .reload = [&] {
                                IntegrationController::findOrPut().fetchStatus();
                                waitUntil([&] { return loadsDone() && !qobject_cast<LoadingSpinner *>(small->content()); });
                            }}));
}

// Every tab of the page at the desktop size and the small page, with long
// addresses and names: each action and line reads whole.
TEST_F(IntegrationPagesTest, EveryTabReadsWhole)
{
    // The long domain has no spaces to wrap at, which makes it the hard case for a narrow page.
    backend.answer("GET", u"/gmail/status/"_s,
                   Answer::json(QJsonObject{{u"connected"_s, true},
                                            {u"email"_s, u"outreach.team.lead@a-rather-long-company-domain.example"_s},
                                            {u"connected_at"_s, u"2025-06-02T09:30:00Z"_s},
                                            {u"aliases"_s, QJsonArray{u"me@x.co"_s, u"sales.and.partnerships@a-rather-long-company-domain.example"_s}}}));
    backend.answer("GET", u"/whatsapp/status/"_s,
                   Answer::json(QJsonObject{{u"connected"_s, true}, {u"business_name"_s, u"Norvale Trading and Logistics Private Limited"_s},
                                            {u"phone_number"_s, u"+91 98765 43210"_s}}));
    AppLookScope look(*window, QSize(1280, 720));
    open();
    ASSERT_TRUE(waitUntil([&] { return loadsDone(); }));
    const QStringList tabs{u"integration_linkedin_look"_s, u"integration_gmail_look"_s, u"integration_whatsapp_look"_s,
                           u"integration_meta_look"_s};
    for (int tab = 0; tab < tabs.size(); ++tab) {
        select(tab);
        QCoreApplication::processEvents();
        shoot(tabs[tab]);
        // The unreadable parts are joined into one string, so a failure prints what they are and
        // an empty string means there are none.
        EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << tabs[tab].toStdString();
        // The aliases stand one under another, none drawn over the next.
        QList<QRect> aliases;
        for (QLabel *label : page->tabBody()->findChildren<QLabel *>())
            if (label->objectName() == u"integrationAlias"_s && label->isVisibleTo(page)) {
                // Mapped to the page, because labels may have different parents and their own
                // positions could not be compared.
                const QRect box(label->mapTo(page, QPoint(0, 0)), label->size());
                // Each box is held against those collected before it, so every pair is tested
                // once.
                for (const QRect &other : aliases)
                    EXPECT_FALSE(box.intersects(other)) << label->text().toStdString();
                // A row squeezed below the height of one text line would cut its letters without
                // touching its neighbour, which the overlap check would miss.
                EXPECT_GE(box.height(), label->fontMetrics().height()) << label->text().toStdString();
                aliases.append(box);
            }
    }
    delete page;
    // shoot() reads the window and not the page, so it can still be used for the small screen.
    page = nullptr;

    AppLookScope small(*window, QSize(400, 760));
    auto *screen = new IntegrationScreen;
    window->layout()->addWidget(screen);
    ASSERT_TRUE(waitUntil([&] { return loadsDone(); }));
    QCoreApplication::processEvents();
    shoot(u"integration_small_look"_s);
    // A layout widens a top-level window whose content needs more room, so a window still 400 wide
    // means the long alias wrapped or was shortened.
    EXPECT_EQ(window->width(), 400) << "a long alias widens the page past the screen";
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << "small";
}

} // namespace
