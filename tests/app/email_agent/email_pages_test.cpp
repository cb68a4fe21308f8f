// The agent's pages against the sample backend: the dashboard's figures and
// range, the leads tab's cards, chips and views, the templates tab and the
// settings list, as a user sees them.

#include "platform/clock/clock.h"
#include "platform/router/router.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/support/keeps_place.h"
#include "tests/support/tab_row.h"
#include "tests/support/swipe.h"
#include <QStackedWidget>
#include "tests/app/email_agent/email_agent_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/email_agent/mobile/email_leads_tab.h"
#include "app/email_agent/mobile/email_main_screen.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/table/showing_list_count.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/ui_kit/widgets/date_range_picker.h"
#include "app/ui_kit/widgets/date_picker_fields.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include <QCalendarWidget>
#include "app/linkedin/ui/mobile/linkedin_stat_cards.h"
#include "tests/support/test_clock.h"
#include "tools/sample_backend/routes.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Fixture for the page tests: a shared window on the sample backend, plus helpers that put a
// screen in it, wait for its loads, read its labels and save pictures. Controller state is read
// through EmailMainController::findOrPut(), so what a test sets there is what the page in the
// window shows.
class EmailPagesTest : public OnSampleBackend<EmailAgentWindowTest>
{
protected:
    // Puts a new main screen in the window and returns it once leads, companies and the
    // controller's general load have all finished. The layout gives the screen to the window,
    // which then owns it, so callers must not delete the pointer.
    EmailMainScreen *openMain()
    {
        auto *screen = new EmailMainScreen;
        window->resize(420, 860);
        window->layout()->addWidget(screen);
        window->show();
        EmailMainController &c = EmailMainController::findOrPut();
        EXPECT_TRUE(waitUntil([&] { return !c.isLoading() && !c.isLeadsLoading() && !c.isCompaniesLoading(); }));
        // The flags clear before the page has necessarily caught up; a few milliseconds of event
        // loop let posted updates and layouts run.
        QTest::qWait(5);
        return screen;
    }

    // The leads tab with its first page of 20 cards, long enough to scroll.
    EmailLeadsTab *openLeads()
    {
        // Builds on openMain(), then waits in two steps: first for the 20 cards to exist, then for
        // the layout to give them height. The second wait matters because QScrollBar clamps a
        // value to its maximum, so a later setValue(400) on a list not yet laid out would land
        // short. Returns null if the tab is missing, so callers assert on it.
        EmailMainScreen *screen = openMain();
        screen->showTab(1);
        auto *tab = screen->findChild<EmailLeadsTab *>();
        if (!tab)
            return nullptr;
        EXPECT_TRUE(waitUntil([&] { return tab->findChildren<EmailLeadCard *>().size() == 20; }));
        EXPECT_TRUE(waitUntil([&] { return tab->scrollArea()->verticalScrollBar()->maximum() > 400; }));
        return tab;
    }

    // Animations are settled first so that a picture does not catch a page or sheet halfway
    // through its move.
    void shoot(const QString &name)
    {
        settleAnimations();
        QTest::qWait(5);
        saveShot(*window, u"f29"_s, name);
    }

    // Collects the texts a user could reach under root. isVisibleTo(window) leaves out labels on
    // hidden pages but keeps those merely scrolled out of sight. Plain labels come first and the
    // self-drawn ones after, so the order is not that of the screen; use contains() on the result.
    QStringList labelTexts(const QWidget *root) const
    {
        QStringList texts;
        for (const QLabel *label : root->findChildren<QLabel *>())
            if (label->isVisibleTo(window.get()))
                texts.append(label->text());
        // The stat cards' titles shrink to fit rather than cut: they draw themselves.
        for (const LinkedinFitLabel *label : root->findChildren<LinkedinFitLabel *>())
            if (label->isVisibleTo(window.get()))
                texts.append(label->text());
        return texts;
    }
};

TEST(EmailDashboardRates, OneDecimalOverTheTotal)
{
    // The rate is part over total times 100 with one decimal: 10 of 40 gives 25.0%. It is not
    // capped, so 60 of 40 gives 150.0%, and a total of zero gives a plain "0%" with no decimal
    // instead of dividing.
    EXPECT_EQ(EmailDashboardTab::rateOf(10, 40), u"25.0%"_s);
    EXPECT_EQ(EmailDashboardTab::rateOf(60, 40), u"150.0%"_s);
    EXPECT_EQ(EmailDashboardTab::rateOf(1, 8), u"12.5%"_s);
    EXPECT_EQ(EmailDashboardTab::rateOf(5, 0), u"0%"_s);
}

TEST(EmailCompanyCardTexts, SenderAndDates)
{
    // The first sender is named and the rest are counted, so three senders read "+2". No senders
    // give an empty text.
    EXPECT_EQ(EmailCompanyCard::senderText({}), QString());
    EXPECT_EQ(EmailCompanyCard::senderText({u"Maya"_s}), u"Sent via Maya"_s);
    EXPECT_EQ(EmailCompanyCard::senderText({u"Maya"_s, u"Tom"_s, u"Ops"_s}), u"Sent via Maya +2"_s);
    EmailCompanyLeadModel company;
    // A run date that cannot be parsed is shown as it came, while an empty one yields no line at
    // all.
    company.runDate = u"not a date"_s;
    EXPECT_EQ(EmailCompanyCard::dateLine(company), u"Fetched not a date"_s);
    company.runDate.clear();
    EXPECT_EQ(EmailCompanyCard::dateLine(company), QString());

    // The status is decided in order: opened, then sent, then pending. Each step below clears the
    // flag that won before, to let the next one show.
    EmailContactModel contact;
    contact.opened = true;
    EXPECT_EQ(emailContactStatus(contact).label, u"Opened"_s) << "opened wins over a missing sent flag";
    contact.opened = false;
    contact.emailSent = true;
    EXPECT_EQ(emailContactStatus(contact).label, u"Sent"_s);
    contact.emailSent = false;
    EXPECT_EQ(emailContactStatus(contact).label, u"Pending"_s);
}

// "Custom Range" opens one range picker: the first tap is the start, a tap
// before it starts again, the next one ends the range; OK only then.
TEST_F(EmailPagesTest, CustomRangeIsPickedInOneRangePicker)
{
    EmailMainScreen *screen = openMain();
    EmailMainController &c = EmailMainController::findOrPut();
    auto *dashboard = screen->findChild<EmailDashboardTab *>();
    ASSERT_TRUE(dashboard);
    // The task stays pending while the dialog is open, so it is held here and run to its end after
    // OK is clicked. Waiting for it now would block before a day could be picked.
    auto choosing = dashboard->chooseRange(u"Custom Range"_s);
    DateRangePickerDialog *picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = window->findChild<DateRangePickerDialog *>()) != nullptr; }));
    // Today is read from the platform clock, and the calendar's last day must match it; all the
    // picks below are counted back from this date.
    const QDate today = platform::Clock::currentDateTime().date();
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), today);
    EXPECT_FALSE(picker->okButton()->isEnabled());
    const QDate start = today.addDays(-20);
    // The picks in turn: day -10 becomes the start; day -20 lies before it, so it replaces the
    // start and leaves the end unset; tomorrow is past the maximum and is ignored; day -5 closes
    // the range. The result is -20 to -5.
    picker->pickDay(today.addDays(-10));
    EXPECT_FALSE(picker->okButton()->isEnabled()) << "a start alone is no range";
    picker->pickDay(start);
    EXPECT_EQ(picker->start(), start) << "a tap before the start begins again";
    EXPECT_FALSE(picker->end().isValid());
    picker->pickDay(today.addDays(1));
    EXPECT_FALSE(picker->end().isValid()) << "no day past the last";
    picker->pickDay(today.addDays(-5));
    ASSERT_TRUE(picker->okButton()->isEnabled());
    saveShot(*picker, u"f29"_s, u"email_stat_range_picker"_s);
    picker->okButton()->click();
    // Finishing the task lets chooseRange() hand the picked days to the controller, which is
    // checked next.
    runTask(std::move(choosing));
    EXPECT_EQ(c.selectedDateRange(), u"Custom Range"_s);
    ASSERT_TRUE(c.dateFrom() && c.dateTo());
    EXPECT_EQ(c.dateFrom()->date(), start);
    EXPECT_EQ(c.dateTo()->date(), today.addDays(-5));
}

// One walk through the tabs on a single screen. The steps depend on each other: the status filter
// and view set on the leads tab carry over into the checks that follow, so moving a block changes
// what later ones see.
TEST_F(EmailPagesTest, DashboardLeadsTemplatesAndSettings)
{
    EmailMainScreen *screen = openMain();
    EmailMainController &c = EmailMainController::findOrPut();
    auto *dashboard = screen->findChild<EmailDashboardTab *>();
    ASSERT_TRUE(dashboard);
    ASSERT_TRUE(waitUntil([&] { return screen->findChildren<CommonStatCard *>().size() == 4; }));
    const QStringList shown = labelTexts(dashboard);
    EXPECT_TRUE(shown.contains(u"Sync Companies"_s));
    EXPECT_TRUE(shown.contains(u"TOTAL"_s));
    EXPECT_FALSE(screen->addButton()->isVisible()) << "no add button on the dashboard";
    shoot(u"email_stat_dashboard"_s);

    // A custom range picks from, then to; a cancelled pick changes nothing.
    EmailDashboardTab::setRangePickerForTests([](QWidget *) -> QCoro::Task<std::optional<std::pair<QDateTime, QDateTime>>> {
        // An empty optional stands for a cancelled picker. The range must then remain at "All
        // Time", even though "Custom Range" was the option chosen.
        co_return std::nullopt;
    });
    runTask(dashboard->chooseRange(u"Custom Range"_s));
    EXPECT_EQ(c.selectedDateRange(), u"All Time"_s);
    EmailDashboardTab::setRangePickerForTests([](QWidget *) -> QCoro::Task<std::optional<std::pair<QDateTime, QDateTime>>> {
        co_return std::make_pair(QDateTime(QDate(2025, 1, 1), QTime(0, 0)), QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
    });
    runTask(dashboard->chooseRange(u"Custom Range"_s));
    // The replacement picker is set through a static function, so it would outlast this test. Left
    // in place, a later custom range in the same process would get January 2025 without opening
    // the dialog.
    EmailDashboardTab::setRangePickerForTests({});
    EXPECT_EQ(c.selectedDateRange(), u"Custom Range"_s);
    ASSERT_TRUE(c.dateFrom());
    EXPECT_EQ(c.dateFrom()->date(), QDate(2025, 1, 1));

    screen->showTab(1);
    EXPECT_TRUE(screen->addButton()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return screen->findChildren<EmailLeadCard *>().size() == 20; }));
    auto *leadsTab = screen->findChild<EmailLeadsTab *>();
    ASSERT_TRUE(leadsTab);
    // The count line tells the total on the backend, not the cards loaded: 20 cards are on the
    // page while it reads 45.
    EXPECT_TRUE(waitUntil([&] { return leadsTab->countLine()->text() == u"Showing 45 Leads"_s; }));
    shoot(u"email_stat_leads_contacts"_s);

    auto *opened = screen->findChild<QPushButton *>(u"emailStatusFilter_opened"_s);
    ASSERT_TRUE(opened);
    opened->click();
    // All three conditions are needed. The filter's name may change before its leads arrive, and
    // an empty list would let the loop below pass without checking a single contact.
    ASSERT_TRUE(waitUntil([&] { return !c.isLeadsLoading() && c.statusFilter() == u"opened"_s && !c.leads().isEmpty(); }));
    for (const EmailContactModel &contact : c.leads())
        EXPECT_TRUE(contact.opened);

    // The "opened" filter is still on when the view changes, so the wait asks for some company
    // cards, not for a full page. The full 20, out of 30 companies, are expected after the filter
    // goes back to "all".
    c.leadsView.set(u"By Company"_s);
    ASSERT_TRUE(waitUntil([&] { return !screen->findChildren<EmailCompanyCard *>().isEmpty(); }));
    shoot(u"email_stat_leads_companies"_s);
    c.onStatusFilterChanged(u"all"_s);
    ASSERT_TRUE(waitUntil([&] { return !c.isCompaniesLoading() && screen->findChildren<EmailCompanyCard *>().size() == 20; }));
    EXPECT_TRUE(waitUntil([&] { return leadsTab->countLine()->text() == u"Showing 30 Companies"_s; }))
        << leadsTab->countLine()->text().toStdString();
    shoot(u"email_stat_leads_companies_all"_s);

    screen->showTab(2);
    EXPECT_FALSE(screen->addButton()->isVisible());
    // The tab row highlights the tab shown by code, and shows it.
    EXPECT_EQ(tabRowFault(*screen, 2), std::string());
    EXPECT_EQ(screen->findChildren<QPushButton *>(u"emailTemplateCard"_s).size(), 4);
    // The card's menu is the lists kit's "more" button, in its blue.
    auto *cardMenu = screen->findChild<MoreMenuButton *>(u"emailTemplateCardMenu"_s);
    ASSERT_NE(cardMenu, nullptr);
    EXPECT_EQ(moreMenuInk(*cardMenu), QColor(0x21, 0x96, 0xF3));
    shoot(u"email_stat_templates"_s);
}

// A new range reloads the figures under the range box: the reader stays
// where they had scrolled, through the spinner that stands in meanwhile.
TEST_F(EmailPagesTest, ANewRangeKeepsTheDashboardsPlace)
{
    EmailMainScreen *screen = openMain();
    // A shorter window than openMain() gives leaves more of the dashboard below the edge, so there
    // is a scroll position to lose.
    window->resize(420, 560);
    EmailMainController &c = EmailMainController::findOrPut();
    auto *dashboard = screen->findChild<EmailDashboardTab *>();
    ASSERT_TRUE(dashboard);
    ASSERT_TRUE(waitUntil([&] { return screen->findChildren<CommonStatCard *>().size() == 4; }));
    settleAnimations();
    EXPECT_TRUE(keepsPlace({.page = dashboard, .reload = [&] {
                                // "Today" is a preset and needs no picker. The reload counts as
                                // done when the stats flag clears, after the spinner has come and
                                // gone.
                                runTask(dashboard->chooseRange(u"Today"_s));
                                waitUntil([&] { return !c.isStatsLoading(); });
                            }, .at = 1}));
}

// A sideways drag over a page moves to the next one, and the tab bar and
// the add button follow; a tab tap moves the pages back.
TEST_F(EmailPagesTest, ThePagesFollowASwipeAndTheTabs)
{
    EmailMainScreen *screen = openMain();
    EmailMainController &c = EmailMainController::findOrPut();
    SwipeTabView *pages = screen->pages();
    ASSERT_NE(pages, nullptr);
    swipeToNext(pages->currentView());
    // The index and the controller's tab are checked before animations settle: both must change
    // with the swipe itself, not at the end of the slide. The add button and the tab row are
    // checked once things are at rest.
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(c.selectedTab(), 1) << "the tab bar follows the swipe";
    ASSERT_TRUE(settleAnimations());
    EXPECT_TRUE(screen->addButton()->isVisible());
    EXPECT_EQ(tabRowFault(*screen, 1), std::string());

    screen->showTab(2);
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_FALSE(screen->addButton()->isVisible());
}

TEST_F(EmailPagesTest, LeadsTabKeepsItsPlaceAndTheSearchFocusAcrossLoads)
{
    EmailLeadsTab *tab = openLeads();
    ASSERT_TRUE(tab);
    EmailMainController &c = EmailMainController::findOrPut();
    QScrollBar *bar = tab->scrollArea()->verticalScrollBar();

    // A next page adds its cards under those read, and the list stays put.
    bar->setValue(400);
    // A QPointer turns null when its object is destroyed. If loading a page rebuilt the scroll
    // area, the comparison below would fail, even if the new one happened to get the old address.
    const QPointer<QScrollArea> scroll(tab->scrollArea());
    runTask(c.loadMore());
    ASSERT_TRUE(waitUntil([&] { return tab->findChildren<EmailLeadCard *>().size() == 40; }));
    // A jump in the list would show up after the new cards are laid out, so the position is read
    // after the event loop has had a turn.
    QTest::qWait(5);
    EXPECT_EQ(tab->scrollArea(), scroll.data());
    EXPECT_EQ(bar->value(), 400);

    // The floating search block has gone with the scroll down and comes
    // back as soon as the list is scrolled up.
    EXPECT_EQ(tab->floatingHeader()->shownHeight(), 0);
    // The header comes back pixel for pixel with the scroll: from 400 up to 380 is 20 pixels, so
    // 20 pixels of it show.
    bar->setValue(380);
    EXPECT_EQ(tab->floatingHeader()->shownHeight(), 20);
    shoot(u"email_stat_leads_floating_search"_s);
    bar->setValue(0);

    // A search, once typing pauses, reloads the list; the field keeps the
    // focus and what is typed next goes on in it.
    const QPointer<QLineEdit> field(tab->searchBar()->lineEdit());
    // Qt gives keyboard focus to widgets of the active window, so the window is activated before
    // the field asks for it.
    window->activateWindow();
    field->setFocus();
    // Taking the start of a loaded lead's name makes sure the search has something to find. It is
    // copied before typing, because the search replaces the list of leads.
    const QString typed = c.leads().first().name.left(3);
    QTest::keyClicks(field.data(), typed);
    ASSERT_TRUE(waitUntil([&] { return c.searchText() == typed && !c.isLeadsLoading(); }));
    QTest::qWait(5);
    ASSERT_TRUE(field);
    EXPECT_EQ(tab->searchBar()->lineEdit(), field.data());
    EXPECT_EQ(window->focusWidget(), field.data());
    // The key goes to whatever holds the focus, not to the field by name. If the reload had moved
    // the focus, the "x" would end up elsewhere; if it had selected the text, the "x" would
    // replace it.
    QTest::keyClicks(window->focusWidget(), u"x"_s);
    EXPECT_EQ(field->text(), typed + u"x"_s);
}

// A refresh that brings one changed lead remakes that card alone: the
// search typed and the place the list was read stay.
TEST_F(EmailPagesTest, ARefreshWithOneChangedLeadKeepsTheSearchAndThePlace)
{
    EmailLeadsTab *tab = openLeads();
    ASSERT_TRUE(tab);
    EmailMainController &c = EmailMainController::findOrPut();
    QScrollBar *bar = tab->scrollArea()->verticalScrollBar();
    // The search typed reads its first page (the list starts at its top again).
    QLineEdit *field = tab->searchBar()->lineEdit();
    window->activateWindow();
    field->setFocus();
    QTest::keyClicks(field, u"P"_s);
    ASSERT_TRUE(waitUntil([&] { return c.searchText() == u"P"_s && !c.isLeadsLoading(); }));
    // The scroll range must be back to at least 400 before a place in the list can be set and
    // compared.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() >= 400; })); // the search's cards laid out
    QList<EmailLeadCard *> cards;
    EXPECT_TRUE(keepsPlace({.field = field,
                            .reload =
                                [&] {
                                    // The cards are noted inside the reload step, just before the
                                    // change, so that those made by the search count as the old
                                    // ones. The list lives outside the lambda because the final
                                    // count compares against it.
                                    cards = tab->findChildren<EmailLeadCard *>();
                                    QList<EmailContactModel> changed = c.leads();
                                    ASSERT_GT(changed.size(), 5);
                                    changed[5].name = u"Renamed Person"_s;
                                    // The whole list is assigned anew with one name changed. The
                                    // page therefore has to work out for itself which cards can
                                    // stay.
                                    c.leads.assignAll(changed);
                                    // The page follows on its next turn: the changed card is made again.
                                    ASSERT_TRUE(waitUntil([&] {
                                        for (EmailLeadCard *card : tab->findChildren<EmailLeadCard *>())
                                            if (!cards.contains(card))
                                                return true;
                                        return false;
                                    }));
                                    // A replaced card scheduled with deleteLater() stays a child
                                    // of the tab until its delete event is delivered. Without this
                                    // flush, findChildren() could return the old card beside the
                                    // new one and the size check would be off by one.
                                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                                }}));
    const QList<EmailLeadCard *> now = tab->findChildren<EmailLeadCard *>();
    ASSERT_EQ(now.size(), cards.size());
    qsizetype kept = 0;
    // Cards are compared by pointer: a kept card is the very same widget, not an equal one. With
    // 20 cards and one changed lead, 19 must remain.
    for (EmailLeadCard *card : now)
        kept += cards.contains(card) ? 1 : 0;
    EXPECT_EQ(kept, cards.size() - 1) << "only the changed lead's card is made again";
}

TEST_F(EmailPagesTest, DateFilterSheetResults)
{
    const QDateTime from(QDate(2025, 3, 1), QTime(0, 0));
    auto *sheet = new EmailLeadsDateFilterSheet(from, u"custom"_s, std::nullopt);
    window->resize(390, 640);
    window->layout()->addWidget(sheet);
    window->show();
    EmailDateFilterResult result = sheet->result();
    EXPECT_EQ(result.preset, u"custom"_s);
    ASSERT_TRUE(result.from);
    EXPECT_EQ(result.from->date(), QDate(2025, 3, 1));
    EXPECT_FALSE(result.to) << "a custom range may carry one date alone";
    // Tells whether an option's row shows the given icon. Deferred deletes are delivered first, so
    // that a row or icon already replaced is not the one found.
    const auto rowIcon = [&](const QString &option, const QString &icon) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return test_support::findIcon(sheet->findChild<QPushButton *>(u"emailDateOption_"_s + option), icon) != nullptr;
    };
    EXPECT_TRUE(rowIcon(u"custom"_s, u"check_mark"_s)) << "the chosen row's blue check mark";
    // The two date fields: read-only fields with their hints and calendar icons.
    auto *fromField = sheet->findChild<AppDatePickerField *>(u"emailDateFrom"_s);
    auto *toField = sheet->findChild<AppDatePickerField *>(u"emailDateTo"_s);
    ASSERT_TRUE(fromField && toField);
    EXPECT_EQ(fromField->textField()->text(), u"1 Mar 2025"_s);
    EXPECT_EQ(toField->textField()->text(), QString());
    for (AppDatePickerField *field : {fromField, toField})
        EXPECT_NE(test_support::findIcon(field, u"calender"_s), nullptr) << "each date field's calendar icon";
    shoot(u"email_date_filter_custom"_s);
    // Choosing a preset moves the check mark: "today" gains it, and the custom row goes back to
    // its calendar icon. The result then has both ends set, on the same day.
    sheet->select(u"today"_s);
    EXPECT_TRUE(rowIcon(u"today"_s, u"check_mark"_s));
    EXPECT_TRUE(rowIcon(u"custom"_s, u"calender_icon"_s)) << "Custom Range, not chosen, shows its calendar";
    EXPECT_FALSE(rowIcon(u"custom"_s, u"check_mark"_s));
    result = sheet->result();
    ASSERT_TRUE(result.from && result.to);
    EXPECT_EQ(result.from->date(), result.to->date());
    // Reset returns to "all", which carries no dates; the custom start given to the constructor
    // must not linger.
    sheet->reset();
    result = sheet->result();
    EXPECT_EQ(result.preset, u"all"_s);
    EXPECT_FALSE(result.from || result.to);
}

TEST_F(EmailPagesTest, SettingsListsTheThreeAutomationPages)
{
    auto *settings = new EmailSettingsScreen;
    window->resize(420, 700);
    window->layout()->addWidget(settings);
    window->show();
    const QStringList shown = labelTexts(settings);
    for (const QString &title : {u"Outreach Schedule"_s, u"Discovery Frequency"_s, u"Search Filters"_s})
        EXPECT_TRUE(shown.contains(title)) << title.toStdString();
    EXPECT_TRUE(shown.contains(u"Control automated company discovery"_s));
    QStringList icons = test_support::shownIconNames(settings);
    // The arrow repeats from row to row. removeDuplicates() keeps the first of each and the order,
    // so the exact list still catches a missing, added or reordered icon.
    icons.removeDuplicates();
    EXPECT_EQ(icons, (QStringList{u"back"_s, u"send_icon"_s, u"arrow_right_small"_s, u"search"_s, u"tune"_s}));
    shoot(u"email_settings"_s);
}

// The add-lead sheet's rows lead with their icons on blue tiles.
TEST_F(EmailPagesTest, AddLeadSheetRowsCarryTheirIcons)
{
    window->resize(420, 760);
    window->show();
    // The returned task ends when the sheet closes. It is kept so that the close button can be
    // clicked first; closing without a choice gives an empty result.
    auto choosing = EmailAddLeadBottomSheet::show(window.get());
    settleAnimations();
    auto *sheet = window->findChild<EmailAddLeadBottomSheet *>();
    ASSERT_NE(sheet, nullptr);
    const QStringList icons = test_support::shownIconNames(sheet);
    for (const QString &icon : {u"menu_list"_s, u"contact_tab"_s, u"search"_s, u"file_upload_line"_s})
        EXPECT_TRUE(icons.contains(icon)) << icon.toStdString();
    saveShot(*window, u"email"_s, u"email_add_lead_sheet"_s);
    sheet->findChild<QPushButton *>(u"emailAddLeadClose"_s)->click();
    EXPECT_FALSE(runTask(std::move(choosing)).has_value());
}

// The agent's two sheets are as tall as what they hold, their last button
// at the foot; the date sheet grows with the date fields of a custom range.
TEST_F(EmailPagesTest, TheSheetsAreAsTallAsTheirContent)
{
    window->resize(420, 860);
    window->show();
    // The defaults of -1 mean that the sheet or button was not found. They fail the check for room
    // of at least 0, so a missing widget cannot pass as a good fit.
    struct Foot {
        int room = -1; // under the last button
        int height = -1;
    };
    // Measures the open sheet once it is at rest. Old widgets are deleted before layout requests
    // are delivered, so they take no space. It runs twice because the first round can start
    // further layouts or animations.
    const auto foot = [&](const QString &lastButton) {
        for (int i = 0; i < 2; ++i) {
            settleAnimations();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        auto *sheet = window->findChild<CustomContentSheet *>();
        auto *button = window->findChild<QPushButton *>(lastButton);
        if (!sheet || !button)
            return Foot{};
        // The button's bottom edge is mapped into the sheet and taken from the sheet's height: a
        // 500 pixel sheet with the button ending at 476 has 24 pixels of room.
        return Foot{sheet->height() - button->mapTo(sheet, QPoint(0, button->height())).y(), sheet->height()};
    };
    // The room under the button must be 0 to 40 pixels, and the sheet must stay under 70% of the
    // window: below 602 pixels for a window 860 high.
    const auto fits = [&](const Foot &shown) {
        EXPECT_GE(shown.room, 0);
        EXPECT_LE(shown.room, 40) << "no empty band under the buttons: the margins alone";
        EXPECT_LT(shown.height, window->height() * 0.7);
    };

    auto dates = EmailLeadsDateFilterSheet::show(window.get(), std::nullopt, u"all"_s, std::nullopt);
    const Foot presets = foot(u"emailDateFilterApply"_s);
    fits(presets);
    window->findChild<QPushButton *>(u"emailDateOption_custom"_s)->click();
    // The same button is measured again, since the date fields push it down while the sheet should
    // grow by as much.
    const Foot custom = foot(u"emailDateFilterApply"_s);
    fits(custom);
    EXPECT_GT(custom.height, presets.height) << "the date fields of a custom range add to the sheet";
    saveShot(*window, u"f29"_s, u"email_date_filter_sheet"_s);
    window->findChild<CustomContentSheet *>()->findChild<QToolButton *>(u"sheetClose"_s)->click();
    // The date sheet must be closed and its task finished before the next one opens: foot() looks
    // a sheet up by type alone and could otherwise measure this one.
    EXPECT_FALSE(runTask(std::move(dates)).has_value());

    auto adding = EmailAddLeadBottomSheet::show(window.get());
    fits(foot(u"emailAddLeadClose"_s));
    window->findChild<QPushButton *>(u"emailAddLeadClose"_s)->click();
    EXPECT_FALSE(runTask(std::move(adding)).has_value());
}

TEST_F(EmailPagesTest, TheGearAndTheSettingsRowsOpenTheirRoutes)
{
    // The host is declared before the router that is given its address, so it is destroyed after
    // it.
    QStackedWidget host;
    QStringList opened;
    const auto page = [&opened](const QString &name) {
        // The name is captured by value because the builder runs long after page() has returned;
        // the opened list is a local of the test and can be held by reference.
        return [&opened, name](const QVariantMap &) {
            opened.append(name);
            return new QWidget;
        };
    };
    QList<platform::RouteDefinition> routes{{u"/home"_s, {}, page(u"/home"_s)}};
    for (const QString &name : {u"/email-settings"_s, u"/email-outreach-schedule"_s, u"/email-discovery-frequency"_s,
                                u"/email-search-filters"_s})
        routes.append({name, {}, page(name)});
    platform::Router pages(routes, &host);
    // With no transition time, a route change needs no waiting and the current route can be read
    // right after each click.
    pages.setTransitionDuration(0);
    // The previous router is kept and put back at the end, because this one is a local and the
    // global pointer would dangle once the test returns.
    platform::Router *previous = platform::Router::instance();
    platform::Router::setInstance(&pages);
    pages.offAllNamed(u"/home"_s);

    auto *screen = new EmailMainScreen;
    window->layout()->addWidget(screen);
    window->show();
    auto *gear = screen->findChild<QToolButton *>(u"emailSettingsButton"_s);
    ASSERT_NE(gear, nullptr);
    gear->click();
    EXPECT_EQ(pages.currentRoute(), u"/email-settings"_s);

    auto *settings = new EmailSettingsScreen;
    window->layout()->addWidget(settings);
    const QList<std::pair<QString, QString>> rows{{u"Outreach Schedule"_s, u"/email-outreach-schedule"_s},
                                                  {u"Discovery Frequency"_s, u"/email-discovery-frequency"_s},
                                                  {u"Search Filters"_s, u"/email-search-filters"_s}};
    for (const auto &[title, route] : rows) {
        QFrame *row = nullptr;
        for (QLabel *label : settings->findChildren<QLabel *>()) {
            // A row is found through its title: the label's parent must be the QFrame that takes
            // the click, so wrapping the title in another widget breaks this lookup.
            if (label->text() == title)
                row = qobject_cast<QFrame *>(label->parentWidget());
        }
        ASSERT_NE(row, nullptr) << title.toStdString();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        EXPECT_EQ(pages.currentRoute(), route);
    }
    platform::Router::setInstance(previous);
}

TEST_F(EmailPagesTest, SenderTooltipHidesThreeSecondsAfterTheLastTap)
{
    // The test clock moves time by hand, so the tooltip's three seconds pass without real waiting.
    TestClock clock;
    EmailCompanyLeadModel company;
    company.companyName = u"Northwind"_s;
    company.trackedEmails = {{1, true, u"maya.cole@rivevad.local"_s}};
    company.runDate = u"2025-03-05"_s;
    auto *card = new EmailCompanyCard(company);
    window->layout()->addWidget(card);
    window->show();
    auto *info = card->findChild<QToolButton *>(u"emailCompanySenderInfo"_s);
    ASSERT_TRUE(info);
    EXPECT_TRUE(test_support::findIcon(info, u"info"_s));
    EXPECT_TRUE(test_support::findIcon(card, u"arrow_right_small"_s)) << "the date line ends in a chevron";
    info->click();
    ASSERT_TRUE(card->senderTooltip());
    EXPECT_TRUE(card->senderTooltip()->isVisible());
    EXPECT_EQ(card->senderTooltip()->text(), EmailCompanyCard::kSenderTooltip);
    // The second tap comes at 2000 ms. At 4500 ms the first tap's three seconds are long over, but
    // just 2500 have passed since the second, so the tooltip is still up. The last 500 complete
    // the 3000 and hide it.
    clock.step(2000);
    info->click();
    clock.step(2500);
    EXPECT_TRUE(card->senderTooltip()->isVisible()) << "the second tap restarts the three seconds";
    clock.step(500);
    EXPECT_FALSE(card->senderTooltip()->isVisible());
}
