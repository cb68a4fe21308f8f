// Empty states and small list elements, the record detail panels, the
// avatars, the KPI card and the hourly open graph.
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "tests/app/lists/lists_fixture.h"

#include "app/core/paged_loads.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/hourly_open_bar_graph.h"
#include "app/ui_kit/charts/chart_kit.h"
#include "app/lists/panels/kpi_card.h"
#include "app/lists/panels/record_panels.h"
#include "app/lists/controls/custom_app_bar.h"
#include "tests/support/shown_text.h"
#include "tests/support/shown_icons.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/lists/panels/small_list_screen.h"
#include "tests/support/keeps_place.h"
#include "app/lists/panels/text_content_dialog.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "platform/plugins/clipboard_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "tests/app/ui_kit/local_zone.h"
#include "tests/support/task_runner.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QBoxLayout>
#include <QVBoxLayout>

#include <QCoro/QCoroSignal>

using namespace Qt::StringLiterals;

// --- empty state ------------------------------------------------------------------

TEST(EmptyStateWidgetTest, ButtonsDescriptionAndCompactForm)
{
    EmptyStateWidget bare("No companies yet");
    // Without options the accessors return null and not a hidden button, so a caller has to check
    // before using one.
    EXPECT_EQ(bare.primaryButton(), nullptr);
    EXPECT_EQ(bare.secondaryButton(), nullptr);
    EXPECT_NE(bare.findChild<QScrollArea *>(), nullptr); // the regular panel can scroll

    EmptyStateWidget::Options options;
    // A description of blanks counts as none: it is not shown and its gap falls to 0, so no empty
    // band is left under the title.
    options.description = "   ";
    options.isPrimaryBtnShow = true; // no handler: enabled, does nothing
    options.buttonText = "Create Company";
    options.prefixIconShow = false;
    options.isSecondaryBtnShow = true;
    options.secondaryButtonText = "Import Companies";
    EmptyStateWidget panel("No companies yet", options);
    EXPECT_FALSE(panel.showsDescription());
    EXPECT_EQ(panel.descriptionGap(), 0);
    ASSERT_NE(panel.primaryButton(), nullptr);
    EXPECT_TRUE(panel.primaryButton()->hasAction());
    EXPECT_EQ(panel.primaryButton()->title(), QStringLiteral("Create Company"));
    EXPECT_EQ(panel.secondaryButton()->title(), QStringLiteral("Import Companies"));
    // The gap is compared after the same scaling and rounding as on the panel, so the check holds
    // at whatever scale the test runs.
    EXPECT_EQ(panel.badgeGap(), qRound(ScreenScale::current().h(48)));
    EXPECT_EQ(test_support::findIcon(&panel, u"plus"_s), nullptr); // its prefix is turned off

    // The same options are changed and used again, so the button flags and texts set above still
    // hold. With these changes the panel comes out compact: a badge gap of 32 and not 48, and no
    // scroll area of its own.
    options.description = "Add companies to start managing your records";
    options.descFontSize = 13;
    options.imagePath = "assets/svg/company.svg";
    options.prefixIconShow = true;
    EmptyStateWidget compact("No companies yet", options);
    EXPECT_NE(test_support::findIcon(&compact, u"company"_s), nullptr);
    EXPECT_NE(test_support::findIcon(compact.primaryButton(), u"plus"_s), nullptr);
    EXPECT_TRUE(compact.isCompact());
    EXPECT_EQ(compact.badgeGap(), qRound(ScreenScale::current().h(32)));
    EXPECT_EQ(compact.descriptionGap(), qRound(ScreenScale::current().h(8)));
    EXPECT_EQ(compact.findChild<QScrollArea *>(), nullptr);
}

// --- pull to refresh -----------------------------------------------------------------

namespace {

QCoro::Task<bool> panelsLoaded()
{
    // Nothing is awaited, and a QCoro task starts running when it is called, so the load has
    // already ended when the caller gets its task.
    co_return true;
}

// A load that ends when the test fires its gate, telling `ok`.
QCoro::Task<bool> panelsGatedLoad(QTimer *gate, const bool *ok)
{
    // The call runs up to here and then returns to its caller, which leaves the load out until the
    // timer fires. The gate has to be started after the call, since a timeout before it would be
    // missed.
    co_await qCoro(gate, &QTimer::timeout);
    // Read only after the gate has fired, so a test may still choose the outcome while the load is
    // out. The pointer must stay valid until then.
    co_return *ok;
}

// A next page as a paged controller runs it: its busy flag while it is out,
// then the failure or whether another page follows.
QCoro::Task<void> panelsGatedNextPage(PagedTabState *state, QTimer *gate, const bool *ok, const bool *moreAfter)
{
    // Set before the first wait, so the state already tells of a running load when the call
    // returns and the checks after it need no waiting.
    state->isLoadingMore.set(true);
    state->loadError.set(std::nullopt);
    co_await qCoro(gate, &QTimer::timeout);
    // A failure leaves hasMore as it was, so the page that failed can be asked for again; only a
    // load that worked may end the list.
    if (*ok)
        state->hasMore.set(*moreAfter);
    else
        state->loadError.set(QStringLiteral("down"));
    // The busy flag falls last, so whoever reacts to the end of the load finds hasMore or
    // loadError already settled.
    state->isLoadingMore.set(false);
}

} // namespace

// The wrapper owns the pull: it runs the page's load once, ends the pull
// itself when the load ends (as failed when it failed), and its footer and
// pulling up follow the controller's next-page state, however a next page
// began.
TEST(AppSmartRefreshTest, OwnsItsPullsAndFollowsTheNextPageState)
{
    using R = RefreshController::RefreshState;
    using L = RefreshController::LoadState;
    // The state, the gates and the flags come before the list because its loads refer to them.
    // Locals are destroyed in reverse order, so the list goes first.
    PagedTabState state;
    QTimer refreshGate, pageGate;
    // Single-shot matters to `open` below: such a timer turns inactive when it fires, while a
    // repeating one would stay active and the wait would never succeed.
    refreshGate.setSingleShot(true);
    pageGate.setSingleShot(true);
    bool refreshOk = true, pageOk = false, moreAfter = true;
    int refreshes = 0, nextPages = 0;
    // Fires a gate on the next pass of the event loop and tells whether it fired. The checks then
    // wait for the list's state by itself, as a fired gate alone does not say that the list has
    // taken in the outcome.
    const auto open = [](QTimer &gate) {
        gate.start(0);
        return waitUntil([&gate] { return !gate.isActive(); });
    };

    SmartRefreshLoads loads;
    // Connects the loads with the paged state before they are moved into the list; from then on
    // changes to `state` reach the footer and the pull-up.
    followNextPages(loads, state);
    loads.refresh = [&] {
        ++refreshes;
        return panelsGatedLoad(&refreshGate, &refreshOk);
    };
    loads.loadMore = [&] {
        ++nextPages;
        return panelsGatedNextPage(&state, &pageGate, &pageOk, &moreAfter);
    };
    // The loads are moved in, so `loads` is not used after this line; the test goes on through
    // `state`, the gates and the counters.
    AppSmartRefresh list(new QListWidget, std::move(loads));
    RefreshController *shown = list.state();
    // static_cast checks nothing at run time. It relies on the loads leaving `footer` at its
    // default, for which the list makes this kind of footer.
    auto *footer = static_cast<DefaultRefreshFooter *>(list.footer());

    // A pull short of the mark runs nothing; one past it runs the load once,
    // however often the user pulls again while it runs.
    list.pullDown(AppSmartRefresh::kThreshold - 1);
    list.releasePull();
    EXPECT_EQ(refreshes, 0);
    for (int pull = 0; pull < 2; ++pull) {
        // A pull of exactly kThreshold is enough, while one pixel less ran nothing. The second
        // turn comes while the first load still waits at its gate, so the count stays at 1.
        list.pullDown(AppSmartRefresh::kThreshold);
        list.releasePull();
    }
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(shown->refreshState(), R::Refreshing);
    // The header stays open for as long as the refresh runs, and is checked to be closed again
    // once one has ended.
    EXPECT_GT(list.header()->height(), 0);
    ASSERT_TRUE(open(refreshGate));
    ASSERT_TRUE(waitUntil([&] { return shown->refreshState() == R::Completed; }));
    // The load reads this flag when its gate fires, so setting it before the pull decides how the
    // second refresh ends.
    refreshOk = false;
    list.pullDown(AppSmartRefresh::kThreshold);
    list.releasePull();
    ASSERT_TRUE(open(refreshGate));
    ASSERT_TRUE(waitUntil([&] { return shown->refreshState() == R::Failed; })) << "a failed refresh ends as failed";
    EXPECT_EQ(list.header()->height(), 0);
    EXPECT_EQ(refreshes, 2);

    // A next page: loading while it runs, no second one meanwhile, the
    // failure told, a tap on the footer tries again.
    ASSERT_TRUE(list.enablePullUp());
    list.pullUp(AppSmartRefresh::kThreshold);
    // At the mark the text changes while the pull is still held; the load starts only on release.
    EXPECT_EQ(footer->text(), QStringLiteral("Release to load more"));
    list.releasePull();
    EXPECT_EQ(nextPages, 1);
    EXPECT_TRUE(footer->showsSpinner());
    // A pull well past the mark changes nothing while isLoadingMore is set, so one page is never
    // asked for twice.
    list.pullUp(200);
    list.releasePull();
    EXPECT_EQ(nextPages, 1);
    ASSERT_TRUE(open(pageGate));
    ASSERT_TRUE(waitUntil([&] { return shown->loadState() == L::Failed; }));
    EXPECT_EQ(footer->text(), QStringLiteral("Failed to load more"));
    // The retry is set up to work and to be the last page, so one tap leads from the failure
    // through loading to the end of the list.
    pageOk = true;
    moreAfter = false;
    // The tap calls the load directly, without a pull, so the count is already 2 on the next line.
    QTest::mouseClick(footer, Qt::LeftButton);
    EXPECT_EQ(nextPages, 2);
    ASSERT_TRUE(open(pageGate));
    ASSERT_TRUE(waitUntil([&] { return shown->loadState() == L::NoMore; }));
    EXPECT_EQ(footer->text(), QStringLiteral("No more Data"));
    EXPECT_FALSE(list.enablePullUp());

    // Next pages the page began by itself (the end of the list reached), and
    // a first page starting the list over.
    state.isLoading.set(true);
    state.hasMore.set(true);
    state.isLoading.set(false);
    EXPECT_EQ(shown->loadState(), L::Idle);
    EXPECT_TRUE(list.enablePullUp());
    // The flags are set here without loadMore being called, as when the page begins the load
    // itself; the footer must follow the state and not its own pulls.
    state.isLoadingMore.set(true);
    EXPECT_TRUE(footer->showsSpinner());
    // The error is set before the busy flag falls, in the order the gated load above uses, so the
    // end of loading is seen together with its failure.
    state.loadError.set(QStringLiteral("down"));
    state.isLoadingMore.set(false);
    EXPECT_EQ(shown->loadState(), L::Failed);
    // The first page starts while the next page's failure still stands and clears it before
    // ending, so the footer must not keep offering a retry.
    state.isLoading.set(true);
    state.loadError.set(std::nullopt);
    state.isLoading.set(false);
    EXPECT_EQ(shown->loadState(), L::Idle) << "a first page is no next page's failure";
    // Still the two from the pull and the tap: following the state must not start a load by
    // itself.
    EXPECT_EQ(nextPages, 2);
}

// Nothing runs once the controller the loads use has gone; a list that
// loads no further page shows no footer.
TEST(AppSmartRefreshTest, RunsNothingOnceItsGuardHasGone)
{
    auto guard = std::make_unique<QObject>();
    int refreshes = 0;
    // The loads name a guard object and no loadMore. The first ties the refresh to that object's
    // life, and the second is why the footer is hidden from the start.
    AppSmartRefresh list(new QListWidget, {.guard = guard.get(), .refresh = [&] {
                                               ++refreshes;
                                               return panelsLoaded();
                                           }});
    EXPECT_TRUE(list.footer()->isHidden());
    guard.reset();
    // A full pull, which would start the load if the guard were alive. The state must come back to
    // Idle as well, or the list would show a refresh that nobody ends.
    list.pullDown(AppSmartRefresh::kThreshold);
    list.releasePull();
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(list.state()->refreshState(), RefreshController::RefreshState::Idle);
}

// The load-more footer is always there, 60 high, under a list shorter than
// its viewport too: both footers tell their state there.
TEST(AppSmartRefreshTest, TheFooterShowsUnderAShortList)
{
    using F = SmartRefreshLoads::Footer;
    // The two kinds of footer differ in their idle text, and in the end text only by a capital
    // letter, so the comparison has to be exact.
    const struct {
        F footer;
        const char *idle, *noMore;
    } cases[] = {{F::Default, "", "No more Data"}, {F::List, "Pull to load more", "No more data"}};
    for (const auto &c : cases) {
        // A fresh state for each kind of footer, declared before the list that follows it so that
        // it outlives the list.
        PagedTabState state;
        state.hasMore.set(true);
        SmartRefreshLoads loads;
        followNextPages(loads, state);
        loads.loadMore = [] { return panelsLoaded(); };
        loads.footer = c.footer;
        // Three rows in a list 400 high leave free space under them, the case in which there is
        // nothing to scroll to and the footer must still be seen.
        auto *rows = new QListWidget;
        for (int i = 0; i < 3; ++i)
            rows->addItem(QStringLiteral("Row %1").arg(i));
        AppSmartRefresh list(rows, std::move(loads));
        list.resize(300, 400);
        list.show();
        ASSERT_TRUE(waitUntil([&] { return list.isVisible(); }));
        EXPECT_FALSE(list.footer()->isHidden()) << c.idle;
        EXPECT_EQ(list.footer()->height(), 60);
        EXPECT_EQ(list.footer()->text(), QString::fromLatin1(c.idle));
        // The end of the list changes only the words. The footer stays, so the user can tell a
        // finished list from one that is still loading.
        state.hasMore.set(false);
        EXPECT_FALSE(list.footer()->isHidden());
        EXPECT_EQ(list.footer()->text(), QString::fromLatin1(c.noMore));
    }
}

TEST(AppSmartRefreshTest, TheTwoFootersSayDifferentThings)
{
    using S = RefreshController::LoadState;
    // The footers are driven through showState() alone, without a list or loads, so only the words
    // for each state are under test.
    DefaultRefreshFooter plain;
    AppListFooter list;
    const struct {
        S state;
        const char *plain, *list;
    } cases[] = {
        {S::Idle, "", "Pull to load more"},
        {S::Failed, "Failed to load more", "Load Failed! Click retry!"},
        {S::CanLoading, "Release to load more", "Release to load more"},
        {S::NoMore, "No more Data", "No more data"},
    };
    for (const auto &c : cases) {
        plain.showState(c.state);
        list.showState(c.state);
        EXPECT_EQ(plain.text(), QString::fromUtf8(c.plain));
        EXPECT_EQ(list.text(), QString::fromUtf8(c.list));
    }
    // Loading is kept out of the table because there the footers differ in what they draw and not
    // in a text: one has a spinner, the other a shimmer.
    plain.showState(S::Loading);
    list.showState(S::Loading);
    EXPECT_TRUE(plain.showsSpinner());
    EXPECT_TRUE(list.showsShimmer());
}

// --- menus, banners, texts ------------------------------------------------------------

TEST_F(ListsWindowTest, PopMenuDividersAndEntries)
{
    int paused = 0, deleted = 0;
    // The last value of an entry asks for a divider above it. Pause and Delete ask for one, but
    // Pause stands first and gets none, so one divider is left.
    auto *menu = new CommonPopMenu({{"Pause", {}, {}, [&] { ++paused; }, true},
                                    {"Duplicate", {}, {}, {}, false},
                                    {"Delete", {}, QColor(0xDB, 0, 0), [&] { ++deleted; }, true}},
                                   window.get());
    menu->move(600, 100);
    menu->show();
    click(menu);
    // The entries exist only while the menu is open, so the test waits for all three before it
    // takes one to find the panel.
    ASSERT_TRUE(waitUntil([&] { return menu->entries().size() == 3; }));
    EXPECT_EQ(menu->dividerCount(), 1); // none above the first entry
    QWidget *panel = menu->entries().first()->parentWidget();
    // The menu stands at x = 600 and its panel opens 120 to the left of that, at 480. The position
    // is mapped to the window because the panel's own coordinates are relative to its parent.
    EXPECT_EQ(panel->mapTo(window.get(), QPoint(0, 0)).x(), 600 - 120);
    shot(window.get(), "common_pop_menu");
    // Entry 2 is Delete. Its handler runs within the click, while the closing of the panel is
    // waited for.
    click(menu->entries().at(2));
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(waitUntil([&] { return menu->entries().isEmpty(); }));
}

TEST(NotificationBannerTest, ColourByKind)
{
    // fromRgba() takes the opacity from the top byte, so the leading FF is needed: without it the
    // expected colour would be fully transparent and would not match.
    EXPECT_EQ(NotificationBanner::colorFor(ToastType::success), QColor::fromRgba(0xFF2196F3));
    EXPECT_EQ(NotificationBanner::colorFor(ToastType::failed), QColor::fromRgba(0xFFDB0000));
    EXPECT_EQ(NotificationBanner::colorFor(ToastType::warning), QColor::fromRgba(0xFFE65100));
}

TEST_F(ListsWindowTest, ClampedTextOpensTheWholeTextOnlyWhenCut)
{
    const TextStyle style = AppTextStyle::text14StyleW400();
    auto *fits = new ClampedTextReadMore("A short note.", "About", 3, style, "Read more", window.get());
    auto *blank = new ClampedTextReadMore("   ", "About", 3, style, "Read more", window.get());
    // Sixty numbered words cannot fit into three lines at a width of 300, so this text is sure to
    // be cut.
    QString longText;
    for (int i = 0; i < 60; ++i)
        longText += QStringLiteral("word%1 ").arg(i);
    auto *cut = new ClampedTextReadMore(longText, "About", 3, style, "Read more", window.get());
    for (auto *w : {fits, cut}) {
        // Where the text breaks depends on the width, so it is fixed before showing; whether a
        // text fits three lines has no answer without it.
        w->setFixedWidth(300);
        w->show();
    }
    TestClock::flush();
    EXPECT_FALSE(fits->showsLink());
    // A blank text asks for no height at all, so it leaves no gap where it stands.
    EXPECT_EQ(blank->heightForWidth(300), 0);
    EXPECT_FALSE(blank->isVisible());
    EXPECT_TRUE(cut->isClamped());
    EXPECT_TRUE(cut->showsLink());
    // The shown text holds its line breaks, so three lines have two of them between.
    EXPECT_EQ(cut->shownText().count('\n'), 2); // three lines
    EXPECT_TRUE(cut->shownText().endsWith(QStringLiteral("…")));

    click(cut->link());
    auto *dialog = waitFor<TextContentDialog>();
    ASSERT_NE(dialog, nullptr);
    // The text was built with a blank after each word, and the dialog drops the last one.
    EXPECT_EQ(dialog->shownText(), longText.trimmed());
    // The dialog's size is read only after the opening animation has ended, as a size taken on the
    // way would differ.
    ASSERT_TRUE(settleAnimations());
    // The whole width the dialog may take, and the text whole without a scroll.
    EXPECT_EQ(dialog->width(), 640);
    EXPECT_LT(dialog->height(), 560);
    auto *body = dialog->findChild<QTextBrowser *>(QStringLiteral("body"));
    ASSERT_NE(body, nullptr);
    // A scroll range of 0 proves that the whole text is in view, which the height alone would not.
    EXPECT_EQ(body->verticalScrollBar()->maximum(), 0);
    shot(window.get(), "text_content_dialog");
    QTest::keyClick(dialog->parentWidget(), Qt::Key_Escape);
    EXPECT_TRUE(goneAfterWait<TextContentDialog>());

    // This dialog is never shown: the size hint alone tells the bounds, here for 1200 words.
    TextContentDialog tall("About", longText.repeated(20));
    EXPECT_EQ(tall.sizeHint(), QSize(640, 560)) << "a text that does not fit scrolls inside 560";

    // Blanks and line breaks alone count as no text, so the dialog says so and does not open with
    // an empty body.
    TextContentDialog empty("About", "  \n ");
    EXPECT_TRUE(empty.showsEmptyText());
    EXPECT_EQ(empty.shownText(), QStringLiteral("No content to display"));
    EXPECT_EQ(empty.closeIcon()->toolTip(), QStringLiteral("Close"));
}

TEST_F(ListsWindowTest, TextDialogKeepsItsDistanceFromTheWindowEdges)
{
    // 48 from the sides and 32 from the top and bottom, whatever the text asks.
    struct Case { QSize window; QSize dialog; };
    // The dialog is the smaller of its own 640x560 and what the window leaves. At 1280x500 the
    // height is 500 - 64 = 436 and the width stays 640; at 600x720 the width is 600 - 96 = 504,
    // while the height could be 656 and stays at 560.
    const Case cases[] = {
        {{1280, 720}, {640, 560}}, // room enough: the dialog's own bounds
        {{1280, 500}, {640, 500 - 2 * 32}},
        {{600, 720}, {600 - 2 * 48, 560}},
    };
    for (const Case &c : cases) {
        window->resize(c.window);
        TestClock::flush();
        // The text is 4000 words so that the dialog always asks for its full height and the bounds
        // decide. The returned value is kept to the end of the round and never read.
        [[maybe_unused]] auto showing = TextContentDialog::show(window.get(), QStringLiteral("word ").repeated(4000), "About");
        auto *dialog = waitFor<TextContentDialog>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(settleAnimations());
        EXPECT_EQ(dialog->size(), c.dialog) << c.window.width() << "x" << c.window.height();
        QTest::keyClick(dialog->parentWidget(), Qt::Key_Escape);
        // The old dialog must be gone before the next round, or waitFor() would find it and
        // measure the size for the window before.
        ASSERT_TRUE(goneAfterWait<TextContentDialog>());
    }
}

// --- detail panels ------------------------------------------------------------------------

namespace {
// Keeps the copied text in a field, so the test can read what was copied and the system clipboard
// is neither changed nor relied on.
class FakeClipboard final : public platform::ClipboardPlugin
{
public:
    void setText(const QString &text) override { copied = text; }
    QString text() const override { return copied; }
    QString copied;
};
} // namespace

TEST_F(ListsWindowTest, DetailsHeaderCopiesTheEmailEvenUnderASubtitle)
{
    platform::PluginRegistry registry;
    auto clipboard = std::make_shared<FakeClipboard>();
    // The test keeps its own shared pointer beside the registry's, so it can still read the fake
    // after the header has written to it.
    registry.registerPlugin<platform::ClipboardPlugin>(clipboard);
    // The registry in use is one for the whole program, so the old one is remembered here and put
    // back at the end of the test.
    platform::PluginRegistry *previous = platform::PluginRegistry::instance();
    platform::PluginRegistry::setInstance(&registry);
    // Toasts are shown in the window named here; it has to be the test's own, since waitFor()
    // searches only there.
    DesktopToasts::setMainWindow(window.get());

    // The e-mail and the subtitle differ on purpose: the line shows the subtitle, so a copy taken
    // from the shown line would give acme.test and fail the check below.
    auto *header = new details_widgets::ContactHeader("acme corp", "hello@acme.test", QString("acme.test"), true,
                                                      std::nullopt, window.get());
    header->show();
    EXPECT_EQ(header->lineText(), QStringLiteral("acme.test"));
    EXPECT_EQ(header->letter(), QStringLiteral("A"));
    EXPECT_EQ(header->statusText(), QStringLiteral("Active"));
    ASSERT_NE(header->copyButton(), nullptr);
    click(header->copyButton());
    EXPECT_EQ(clipboard->copied, QStringLiteral("hello@acme.test"));
    auto *toast = waitFor<ToastCard>();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->message(), QStringLiteral("Email copied to clipboard"));

    details_widgets::ContactHeader nameless("", "", std::nullopt, false);
    EXPECT_TRUE(nameless.letter().isEmpty()); // an empty blue circle
    // Without an e-mail there is nothing to copy, so there is no button at all, and the accessor
    // returns null.
    EXPECT_EQ(nameless.copyButton(), nullptr);
    EXPECT_EQ(nameless.statusText(), QStringLiteral("Inactive"));
    EXPECT_EQ(nameless.statusColor(), QColor(0xDB, 0x00, 0x00));
    // `registry` is a local that ends with this test, so the global pointer must be moved off it
    // before then.
    platform::PluginRegistry::setInstance(previous);
}

TEST(RecordPanelsTest, ProfileHeaderLabeledValueAndSectionCard)
{
    // An e-mail of blanks counts as missing, while the badge depends on its own flag and shows
    // either way.
    contact_helper::ContactHeader spaces("Ravi", "", "   ", true);
    EXPECT_FALSE(spaces.showsEmail());
    EXPECT_TRUE(spaces.showsBadge());
    contact_helper::ContactHeader plain("Ravi", "", " ravi@x.test ", false);
    // The blanks around an e-mail are dropped before it is shown.
    EXPECT_EQ(plain.emailText(), QStringLiteral("ravi@x.test"));
    EXPECT_FALSE(plain.showsBadge());

    // A long name is cut with an ellipsis only where the header's width ends.
    const QString longName = QStringLiteral("Alexandra Montgomery-Featherstonehaugh");
    contact_helper::ContactHeader wide(longName, "", "alexandra@x.test", true);
    // One header goes through both widths, so the check also covers that a cut is worked out anew
    // after a resize and not kept from the first layout.
    for (const auto &[width, cut] : {std::pair{700, false}, std::pair{160, true}}) {
        SCOPED_TRACE(width);
        wide.resize(width, 200);
        wide.show();
        // Applies the layout now; otherwise the label could still have its old width when the
        // checks read it.
        wide.layout()->activate();
        auto *nameLabel = wide.findChild<ElidedLabel *>(QStringLiteral("name"));
        ASSERT_TRUE(nameLabel);
        EXPECT_EQ(nameLabel->isCut(), cut);
        // Holds in both cases: the shown text equals the full name exactly when nothing was cut.
        EXPECT_EQ(nameLabel->shownText() == longName, !cut);
        EXPECT_LE(nameLabel->geometry().right(), width);
    }

    QWidget parent;
    auto *column = new QVBoxLayout(&parent);
    // The comparison minds the case: "Not Available" stands for a missing value and hides the
    // line, while "not available" is an ordinary value and is shown.
    auto *missing = new LabeledValue("Phone", "Not Available");
    auto *shown = new LabeledValue("Phone", "not available");
    column->addWidget(missing);
    column->addWidget(shown);
    // Showing a parent shows its children except those hidden on purpose, so the first line stays
    // away only because it hid itself. Its size hint of 0 keeps it from taking room in the column.
    parent.show();
    EXPECT_FALSE(missing->isVisible());
    EXPECT_EQ(missing->sizeHint(), QSize(0, 0));
    EXPECT_TRUE(shown->isVisible());

    auto *body = new QLabel("Basic fields");
    // The card starts expanded, so the first click on the heading closes it and the second opens
    // it again.
    SectionCard card("Basic Information", body, QString("Step 1"));
    card.show();
    EXPECT_TRUE(card.isExpanded());
    QTest::mouseClick(card.heading(), Qt::LeftButton);
    EXPECT_FALSE(card.isExpanded());
    EXPECT_FALSE(card.chevronPointsUp());
    EXPECT_FALSE(body->isVisible());
    QTest::mouseClick(card.heading(), Qt::LeftButton);
    EXPECT_TRUE(card.chevronPointsUp());
    // Closing only hides the body. The same widget comes back, so whatever the user typed into it
    // is kept.
    EXPECT_EQ(card.child(), body);
    EXPECT_TRUE(body->isVisible());

    // A title longer than the card is cut with an ellipsis before the chevron.
    SectionCard narrow("Scheduling and reminders for the whole sales team", new QLabel("fields"));
    // At 200 pixels the title cannot fit, and it has to give way to the chevron, which would be
    // pushed out of the card otherwise.
    narrow.resize(200, 120);
    narrow.show();
    auto *title = narrow.findChild<ElidedLabel *>(QStringLiteral("title"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->isCut());
    EXPECT_TRUE(title->shownText().endsWith(QChar(0x2026))) << qPrintable(title->shownText());
}

// The record headers show a name, an e-mail and a subtitle from the server
// as typed, whatever markup they hold.
TEST(RecordPanelsTest, HeadersShowOutsideTextAsTyped)
{
    using test_support::kMarkupValue;
    // The address carries tags of its own, so the e-mail lines are tested for markup as well as
    // the names.
    const QString email = u"<i>a@b.test</i>"_s;
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    column->addWidget(new details_widgets::ContactHeader(kMarkupValue, email, kMarkupValue, true));
    column->addWidget(new contact_helper::ContactHeader(kMarkupValue, {}, email, true));
    column->addWidget(new LabeledValue(kMarkupValue, kMarkupValue));
    column->addWidget(new SectionCard(kMarkupValue, new QWidget, kMarkupValue));
    column->addWidget(new ExpandedCustomAppBar({kMarkupValue, {}, email, true}, 200, new QWidget, {}, {}));
    column->addWidget(new CustomSliverAppBar(kMarkupValue, 200, new QWidget, {}, {}));
    page.show();
    // Each header's name, subtitle, caption and title shows as typed (the
    // narrow ones cut with an ellipsis); none draws it as markup.
    EXPECT_EQ(test_support::labelsShowing(&page, u"<b>Mk</b> &"_s).size(), 8);
    // Two of the widgets show the address, the profile header and the expanded app bar. The
    // details header was given it too, but its line shows the subtitle.
    EXPECT_EQ(test_support::labelsShowing(&page, email).size(), 2);
    // This is what would be left if a label read the value as rich text: the tags gone and the
    // entity turned into a plain sign.
    EXPECT_TRUE(test_support::labelsShowing(&page, u"Mk & "_s).isEmpty());
}

// --- avatars --------------------------------------------------------------------------------

TEST(CircularCommonWidgetTest, CheckPictureIconLetterOrPerson)
{
    using S = CircularCommonWidget::Shows;
    // Builds a throwaway avatar for each set of parameters and returns only its choice, so no case
    // can affect the next.
    auto shows = [](CircularCommonWidget::Params p) { return CircularCommonWidget(p).shows(); };
    // A selectable avatar shows its check even when it has a name, so selection comes before the
    // letter.
    EXPECT_EQ(shows({.isSelectable = true, .name = "bob"}), S::Check);
    EXPECT_EQ(shows({.name = QString::fromUtf8("Émile")}), S::Person); // not an ASCII letter
    EXPECT_EQ(shows({.name = "9lives"}), S::Person);
    EXPECT_EQ(shows({.name = "bob"}), S::Letter);
    EXPECT_EQ(CircularCommonWidget({.name = "bob"}).letter(), QStringLiteral("B"));
    // A blank name shows the person icon, or the letter the caller gives for it.
    EXPECT_EQ(shows({.name = " "}), S::Person);
    // The spare letter is for blank names only; the next line shows that a usable name still wins
    // over it.
    EXPECT_EQ(CircularCommonWidget({.name = " ", .blankLetter = "?"}).letter(), QStringLiteral("?"));
    EXPECT_EQ(CircularCommonWidget({.name = "bob", .blankLetter = "?"}).letter(), QStringLiteral("B"));
    EXPECT_EQ(shows({.name = "bob", .iconPath = "assets/svg/company.svg"}), S::Icon);
    CircularCommonWidget iconAvatar({.name = "bob", .iconPath = "assets/svg/company.svg"});
    // grab() paints the avatar without showing it. The icon is then found on the avatar itself,
    // because it draws the picture and has no child for it.
    iconAvatar.grab();
    EXPECT_EQ(test_support::findIcon(&iconAvatar, u"company"_s), &iconAvatar);
    // A picture not loaded (yet) shows the letter avatar.
    EXPECT_EQ(shows({.name = "bob", .imageUrl = "not a url"}), S::Letter);
}

TEST(AvatarStackTest, OverflowBubble)
{
    const QStringList seven{"a", "b", "c", "d", "e", "f", "g"};
    // Three of the seven names are shown and 7 - 3 = 4 go into the bubble.
    AvatarStack stack(seven, {}, 3);
    EXPECT_EQ(stack.shownCount(), 3);
    EXPECT_EQ(stack.overflowText(), QStringLiteral("+4"));
    const int step = qRound(ScreenScale::current().r(14));
    const int ring = qRound(2 * ScreenScale::current().r(16));
    // At a scale of 1 a step is 14 and a circle 32, so the stack is 3 * 14 + 32 + 14 = 88 wide
    // with its bubble and 74 without. Step and circle are rounded one by one, as rounding the sum
    // could be a pixel off.
    EXPECT_EQ(stack.width(), 3 * step + ring + step);
    // Exactly as many names as the limit: nothing is left over, so there is no "+0" bubble and no
    // room kept for one.
    AvatarStack three({"a", "b", "c"}, {"Ann"}, 3);
    EXPECT_TRUE(three.overflowText().isEmpty());
    EXPECT_EQ(three.width(), 3 * step + ring);
}

// --- KPI card and the hourly graph ---------------------------------------------------------------

TEST(CommonKpiCardTest, OptionalParts)
{
    EXPECT_FALSE(CommonKpiCard("TOTAL INVOICES", "12", std::nullopt, Qt::blue).showsSubtitle());
    CommonKpiCard full("OVERDUE", "3", QString("this month"), Qt::red, QIcon());
    EXPECT_TRUE(full.showsSubtitle());
    EXPECT_TRUE(full.showsIcon());

    // A value wider than its card is cut with an ellipsis and shown whole in
    // the tooltip; a short one is drawn whole.
    CommonKpiCard wide("OUTSTANDING", "$12,400,000,000.00 across all open invoices", QString("this month"), Qt::red);
    wide.resize(160, 90);
    wide.show();
    auto *value = wide.findChild<ElidedLabel *>(QStringLiteral("value"));
    ASSERT_TRUE(value);
    EXPECT_TRUE(value->isCut());
    EXPECT_TRUE(value->shownText().endsWith(QChar(0x2026))) << qPrintable(value->shownText());
    EXPECT_EQ(value->toolTip(), QStringLiteral("$12,400,000,000.00 across all open invoices"));
    wide.resize(600, 90);
    // The card is visible, so the resize lays it out at once and the label can be asked straight
    // away.
    EXPECT_FALSE(value->isCut());
}

TEST(HourlyOpenGraphRules, HourTextsAndLabels)
{
    using G = CommonHourlyOpenBarGraph;
    // The start has no minutes and the end has them. The end is hour + 1, so 11 turns to PM at
    // 12:00, and 23 gives 24, which has to wrap round to 12:00 AM.
    EXPECT_EQ(G::hourRange(0), QStringLiteral("12 AM - 1:00 AM"));
    EXPECT_EQ(G::hourRange(9), QStringLiteral("9 AM - 10:00 AM"));
    EXPECT_EQ(G::hourRange(11), QStringLiteral("11 AM - 12:00 PM"));
    EXPECT_EQ(G::hourRange(12), QStringLiteral("12 PM - 1:00 PM"));
    EXPECT_EQ(G::hourRange(23), QStringLiteral("11 PM - 12:00 AM"));
    // The label takes the hour as text: 0 and 12 both read 12, later hours lose 12, so 20 becomes
    // 8p, and a text that is no number gives an empty label.
    EXPECT_EQ(G::xLabel("0"), QStringLiteral("12a"));
    EXPECT_EQ(G::xLabel("4"), QStringLiteral("4a"));
    EXPECT_EQ(G::xLabel("12"), QStringLiteral("12p"));
    EXPECT_EQ(G::xLabel("20"), QStringLiteral("8p"));
    EXPECT_EQ(G::xLabel("x"), QString());
}

TEST(HourlyOpenGraphRules, BuildFromLeadsCountsLocalHours)
{
    // Set before the series is built, because a time with a zone is moved to local time: 03:40 UTC
    // becomes 09:10 and counts for hour 9. The half hour in the offset also shows that minutes are
    // taken into account.
    LocalZone zone("Asia/Kolkata"); // UTC+5:30
    using G = CommonHourlyOpenBarGraph;
    const G::Series series = G::buildFromLeads({
        {true, QString("2024-03-05T03:40:00Z")},  // 09:10 local
        {false, QString("2024-03-05T03:50:00Z")}, // 09:20 local
        {true, QString("2024-03-05T14:05:00")},   // no zone: local 14
        {true, QString("2024-03-05T14:35:00.000")},
        {true, std::nullopt},                     // no time: counted nowhere
        {true, QString("")},
        {true, QString("yesterday")},
    });
    // Asserted and not only expected, since the lines below index into the lists and would read
    // past the end of shorter ones.
    ASSERT_EQ(series.opens.size(), 24);
    ASSERT_EQ(series.sent.size(), 24);
    // Each lead with a readable time counts as sent, whether opened or not; the opens count only
    // those whose flag is true. Hour 9 has one of each kind, hence 2 and 1.
    EXPECT_EQ(series.sent[9].count, 2);
    EXPECT_EQ(series.opens[9].count, 1);
    EXPECT_EQ(series.sent[3].count, 0); // not the UTC hour
    EXPECT_EQ(series.opens[14].count, 2);
    EXPECT_EQ(series.opens[14].label, QStringLiteral("14"));
    // Six leads are flagged as opened, but three of them have no readable time, so 1 at hour 9 and
    // 2 at hour 14 make 3.
    EXPECT_EQ(G::totalOpens(series.opens), 3);
}

TEST_F(ListsWindowTest, HourlyGraphBestTimeColumnsAndTooltip)
{
    using G = CommonHourlyOpenBarGraph;
    QList<BarDataPoint> sent, opens;
    for (int h = 0; h < 24; ++h) {
        // Sends are 5, 2 and 1 at hours 9, 14 and 20. Opens there are 2, 2 and 3 until the line
        // after the loop lowers the last one to 2.
        sent.append({QString::number(h), h == 9 ? 5 : h == 14 ? 2 : h == 20 ? 1 : 0});
        opens.append({QString::number(h), h == 9 || h == 14 ? 2 : h == 20 ? 3 : 0});
    }
    opens[20].count = 2; // a tie at 2 with 9 and 14: the earliest wins
    auto *graph = new G(sent, opens, "Email Open Timing", "Shows which hours of the day get the most email opens",
                        window.get());
    graph->setGeometry(20, 20, 700, 320);
    graph->show();
    TestClock::flush();
    EXPECT_EQ(graph->bestTimeText(), QStringLiteral("9 AM - 10:00 AM"));
    EXPECT_EQ(graph->totalText(), QStringLiteral("6 OPENS"));
    // The grey part is what was sent and not opened, 5 - 2 = 3 at hour 9. At hour 20 it would be 1
    // - 2, which is held at 0 so that no column gets a negative part.
    EXPECT_EQ(graph->greyParts()[9], 3);
    EXPECT_EQ(graph->greyParts()[20], 0); // sent below opens: no grey part
    shot(window.get(), "hourly_open_graph");
    graph->showTooltip(20);
    EXPECT_TRUE(graph->tooltip()->isVisible());
    EXPECT_EQ(graph->tooltipText(20), QStringLiteral("8 PM - 9:00 PM\nOpens 2\nSent 1")); // the raw numbers
    // The hours run from 0 to 23, so 24 is just past the end and gives an empty text.
    EXPECT_TRUE(graph->tooltipText(24).isEmpty());
    // The columns as the chart draws them, and a click on one: its tooltip
    // over it (hour 20 of 24 lies right of the middle).
    const chart_kit::Chart *drawn = chart_kit::description(graph->chartView());
    ASSERT_NE(drawn, nullptr);
    // The first set is the grey part and the second the opens. Only the opens are rounded, as they
    // form the top of a column, so the order of the sets matters.
    ASSERT_EQ(drawn->series.at(0).sets.size(), 2);
    EXPECT_EQ(drawn->series.at(0).sets.at(0).values.value(9), 3);
    EXPECT_EQ(drawn->series.at(0).sets.at(1).values.value(20), 2);
    EXPECT_GT(drawn->series.at(0).sets.at(1).topCornerRadius, 0) << "the opens have rounded tops";
    EXPECT_EQ(drawn->series.at(0).sets.at(0).topCornerRadius, 0);
    EXPECT_EQ(drawn->axes.at(0).categories.value(20), QStringLiteral("8p"));
    // Hidden first, or the tooltip opened above would make the check after the click pass by
    // itself.
    graph->tooltip()->hide();
    // Calls the chart's click handler with the hour, as a click on that column does, so the test
    // needs no pixel position.
    drawn->clicked(20);
    EXPECT_TRUE(graph->tooltip()->isVisible());
    EXPECT_GT(graph->tooltip()->geometry().center().x(), graph->width() / 2);

    QList<BarDataPoint> none;
    // All 24 hours are present with a count of 0. That is no best time, not a tie won by hour 0,
    // so the graph shows a dash.
    for (int h = 0; h < 24; ++h)
        none.append({QString::number(h), 0});
    G empty(none, none, "t", "s");
    EXPECT_EQ(empty.bestTimeText(), QStringLiteral("—"));
    EXPECT_EQ(empty.totalText(), QStringLiteral("0 OPENS"));
    EXPECT_FALSE(G::bestOpen(none).has_value());
}

// --- small list page --------------------------------------------------------------

namespace {

// A small list page over plain fields: one card per row.
struct SmallListFields {
    platform::RxBool isLoading{false}, hasMore{false}, isSelectionMode{false};
    platform::RxInt totalCount{0};
    platform::RxString errorMessage, searchQuery;
    platform::Rx<std::optional<QString>> loadFailure;
    platform::RxList<qint64> selected;
    platform::RxList<qint64> rows;
};

class CardsPage final : public SmallListScreen
{
public:
    // texts() and source() are static because they run before the base class is built, when there
    // is no object yet to call a member on.
    explicit CardsPage(SmallListFields &fields)
        : SmallListScreen(texts(), source(fields)), m_fields(fields)
    {
        // Called from this body and not by the base constructor: there a virtual call would not
        // reach buildCards(), and m_fields would not be bound yet.
        start();
    }

    // Looks the area up on each call and keeps no pointer. It is known by the name of its content,
    // so that name must match contentName in texts(). Gives null when there is no such area.
    QScrollArea *listArea() const
    {
        for (QScrollArea *area : findChildren<QScrollArea *>())
            if (area->widget() && area->widget()->objectName() == u"cardsContent")
                return area;
        return nullptr;
    }

protected:
    void buildCards(QVBoxLayout *column, QWidget *host, bool) override
    {
        for (const qint64 id : m_fields.rows) {
            auto *card = new QPushButton(u"Card %1"_s.arg(id), host);
            // A fixed height makes the list's length sure: 30 cards take at least 1800 pixels, far
            // more than the 760-high window, so there is something to scroll.
            card->setFixedHeight(60);
            column->addWidget(card);
        }
    }

private:
    static SmallListTexts texts()
    {
        SmallListTexts t;
        t.objectName = u"cardsPage"_s;
        t.title = u"Cards"_s;
        t.contentName = u"cardsContent"_s;
        t.searchName = u"cardsSearch"_s;
        t.addName = u"cardsAdd"_s;
        // The %1 is replaced by a number, as in "Showing 61 Cards", so it has to stay in each text
        // that counts.
        t.countText = u"Showing %1 Cards"_s;
        t.selectionText = u"%1 card(s) selected"_s;
        t.deleteQuestion = u"Delete %1 card(s)?"_s;
        t.emptyText = u"No cards yet"_s;
        t.plural = u"cards"_s;
        return t;
    }

    static SmallListSource source(SmallListFields &f)
    {
        // The source holds pointers into the fields and a reference in loadedCount, not copies. A
        // change to a field is therefore seen by the page, and the fields must outlive it.
        SmallListSource s;
        s.isLoading = &f.isLoading;
        s.hasMore = &f.hasMore;
        s.isSelectionMode = &f.isSelectionMode;
        s.totalCount = &f.totalCount;
        s.errorMessage = &f.errorMessage;
        s.searchQuery = &f.searchQuery;
        s.loadFailure = &f.loadFailure;
        s.selected = &f.selected;
        // Counted anew on each call, so it follows rows added or replaced after the page was
        // built.
        s.loadedCount = [&f] { return f.rows.size(); };
        s.watchRows = dtWatch(f.rows);
        // From here on most actions do nothing: the test plays the controller and changes the
        // fields itself.
        s.onSearch = [](const QString &) {};
        s.clearSearch = [] {};
        s.toggleSelectionMode = [] {};
        s.clearSelection = [] {};
        s.selectAll = [] {};
        // A coroutine without a wait, so the refresh has already ended when the page gets its
        // task.
        s.refresh = []() -> QCoro::Task<void> { co_return; };
        s.loadMore = []() -> QCoro::Task<void> { co_return; };
        s.deleteSelected = []() -> QCoro::Task<bool> { co_return false; };
        s.deletedAll = [] { return false; };
        s.onAdd = [] {};
        return s;
    }

    SmallListFields &m_fields;
};

} // namespace

// The next page, a refresh and the count keep the search being typed and the
// place the list is scrolled to.
TEST(SmallListScreenTest, KeepsTheSearchAndTheScrollAcrossItsLoads)
{
    // Declared before the window, so it is destroyed after the page that reads it.
    SmallListFields fields;
    for (qint64 id = 1; id <= 30; ++id)
        fields.rows.add(id);
    // A total above the 30 loaded rows, as for a list that has more pages to come.
    fields.totalCount.set(60);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *page = new CardsPage(fields);
    column->addWidget(page);
    window.resize(400, 760);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_NE(page->listArea(), nullptr);
    // The place can only be kept where there is something to scroll, so the test waits until the
    // layout has made a scroll range.
    ASSERT_TRUE(waitUntil([&] { return page->listArea()->verticalScrollBar()->maximum() > 0; }));

    const struct {
        const char *what;
        std::function<void()> reload;
    } loads[] = {
        {"the next page",
         [&] {
             // Events run while the loading flag is up, so the page goes through its loading state
             // as it does in use. Set and cleared in one go, the flag might leave that step
             // untested.
             fields.isLoading.set(true);
             QCoreApplication::processEvents();
             QList<qint64> more;
             for (qint64 id = 31; id <= 40; ++id)
                 more.append(id);
             // Ids 31 to 40 go on after the 30 there are, so what the user is looking at does not
             // move by itself.
             fields.rows.addAll(more);
             fields.isLoading.set(false);
         }},
        {"a refresh with the same rows",
         [&] {
             fields.isLoading.set(true);
             QCoreApplication::processEvents();
             // The list is assigned its own values: nothing changes for the user, yet the rows are
             // replaced, which could rebuild the cards and lose the place.
             fields.rows.assignAll(fields.rows.values());
             fields.totalCount.set(61);
             fields.isLoading.set(false);
         }},
    };
    for (const auto &load : loads) {
        SCOPED_TRACE(load.what);
        // The helper gets the search field, the text to type and the load to run, and tells
        // whether the typing and the place outlived it. Both loads run on the same page, so the
        // second starts from the 40 rows of the first.
        EXPECT_TRUE(keepsPlace({.field = page->searchField(),
                                .typed = u"a"_s,
                                .reload = [&] {
                                    load.reload();
                                    // Lets updates that were only queued happen before the
                                    // comparison; a rebuild coming later would go unnoticed.
                                    QCoreApplication::processEvents();
                                }}));
    }
    // The refresh raised the total to 61, so the count follows the total and not the 40 rows
    // loaded.
    EXPECT_EQ(page->countText(), u"Showing 61 Cards"_s);
    saveShot(window, u"lists"_s, u"small_list_cards"_s);
}

// The key-figure cards and the round avatars side by side, for a person to
// look at: the accent top border and shadow, an icon and a subtitle, a value
// cut with an ellipsis; a check, a letter, an icon and a person avatar; an
// avatar stack with its "+n" bubble.
TEST_F(ListsWindowTest, KpiCardsAndAvatarsPicture)
{
    auto *page = new QWidget(window.get());
    // A plain child widget paints no background of its own, so without this the window behind
    // would show between the cards.
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    auto *cards = new QHBoxLayout;
    cards->addWidget(new CommonKpiCard("TOTAL INVOICES", "128", std::nullopt, QColor(0x21, 0x96, 0xF3)));
    // The long value shares its row with two other cards, which leaves it too little width and
    // shows the ellipsis in the picture.
    cards->addWidget(new CommonKpiCard("OUTSTANDING", "$12,400,000,000.00 and more", QString("across 12 invoices"),
                                       QColor(0xF5, 0x9E, 0x0B), app_icon::icon(u"dollar"_s, 14)));
    cards->addWidget(new CommonKpiCard("OVERDUE", "3", QString("this month"), QColor(0xEF, 0x44, 0x44)));
    column->addLayout(cards);
    auto *avatars = new QHBoxLayout;
    // A selected and an unselected check stand side by side, so the two can be told apart in the
    // picture.
    avatars->addWidget(new CircularCommonWidget({.isSelectable = true, .isSelected = true, .radius = 20}));
    avatars->addWidget(new CircularCommonWidget({.isSelectable = true, .radius = 20}));
    avatars->addWidget(new CircularCommonWidget({.radius = 20, .name = "bob"}));
    avatars->addWidget(new CircularCommonWidget({.radius = 20, .name = "Acme", .backgroundColor = QColor(0x22, 0xC5, 0x5E)}));
    avatars->addWidget(new CircularCommonWidget({.radius = 20, .name = "x", .iconPath = "assets/svg/company.svg",
                                                 .iconSize = 20}));
    avatars->addWidget(new CircularCommonWidget({.radius = 20, .name = QString::fromUtf8("Émile")}));
    avatars->addWidget(new AvatarStack({"a", "b", "c", "d", "e", "f", "g"}, {"Ann", "Bo", "Cy"}, 3));
    avatars->addStretch();
    column->addLayout(avatars);
    column->addStretch();
    // No layout of the window holds the page, so its size has to be set by hand before the picture
    // is taken.
    page->setGeometry(0, 0, 900, 300);
    page->show();
    shot(window.get(), "kpi_cards_and_avatars");
}

// The record-page pieces on one small page, for a person to look at: both
// person headers, caption-over-value lines (one coloured, one with a badge
// after it) and a titled section with its caption and chevron.
TEST_F(ListsWindowTest, RecordPanelsPicture)
{
    auto *page = new QWidget(window.get());
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new details_widgets::ContactHeader("Northwind Trading", "hello@northwind.test",
                                                         QString("northwind.test"), true));
    column->addWidget(new contact_helper::ContactHeader("Alexandra Montgomery-Featherstonehaugh", "",
                                                        "alexandra@x.test", true));
    column->addWidget(new LabeledValue("Stage", "Qualified", QColor(0x22, 0xC5, 0x5E)));
    auto *badge = new QLabel("Verified");
    column->addWidget(new LabeledValue("Email", "alexandra.montgomery@northwind.test", std::nullopt, true, badge));
    // This value counts as missing, so the line hides itself; the picture should show no gap
    // between the e-mail and the section.
    column->addWidget(new LabeledValue("Phone", "Not Available"));
    column->addWidget(new SectionCard("Basic Information", new QLabel("Basic fields"), QString("Step 1")));
    column->addStretch();
    page->setGeometry(0, 0, 400, 720);
    page->show();
    // Saves the page alone and not the window around it, so the picture has the small-screen size
    // of 400x720.
    saveShot(*page, QStringLiteral("lists"), QStringLiteral("record_panels_small"));
}

// The empty-state panel with both buttons, and the three message bands, at
// the small-screen size, for a person to look at.
TEST_F(ListsWindowTest, EmptyStateAndBannersPicture)
{
    auto *page = new QWidget(window.get());
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    EmptyStateWidget::Options options;
    options.imagePath = "assets/svg/company_list.svg";
    options.description = "Add companies to start managing your records";
    options.isPrimaryBtnShow = true;
    options.buttonText = "Create Company";
    options.isSecondaryBtnShow = true;
    options.secondaryButtonText = "Import Companies";
    options.borderColor = QColor(0xE2, 0xE8, 0xF0);
    // The stretch of 1 gives the panel the height that is left over, while the bands below keep
    // the height their text needs.
    column->addWidget(new EmptyStateWidget("No companies yet", options), 1);
    // The texts differ in length, so at a width of 400 the picture also shows how a longer message
    // sits in its band.
    column->addWidget(new NotificationBanner("Your changes were saved and will show on the next sync.",
                                             ToastType::success, 13));
    column->addWidget(new NotificationBanner("The import failed: the file has no header row.", ToastType::failed, 13));
    column->addWidget(new NotificationBanner("Only the first 500 rows are imported.", ToastType::warning, 13));
    page->setGeometry(0, 0, 400, 820);
    page->show();
    saveShot(*page, QStringLiteral("lists"), QStringLiteral("empty_state_and_banners_small"));
}
