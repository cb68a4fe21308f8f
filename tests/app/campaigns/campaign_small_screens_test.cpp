// The small-screen campaign pages against the loopback backend: the list's
// cards, empty state and selection, the channel sheet, and the detail.

#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"
#include "tests/app/campaigns/campaigns_fixture.h"

#include "app/campaigns/campaign_detail_controller.h"
#include "app/campaigns/mobile/campaign_screens.h"
#include "app/lists/table/dt_load_error.h"

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;
namespace cs = campaign_screens;

namespace {

// Drives the campaign list, channel sheet and detail pages in one test window, with the loopback
// backend giving the HTTP answers. A list test sets an answer, starts the controller and shows the
// screen, then changes the controller or presses buttons and reads the cards back. A detail test
// registers the controller with its campaign id, shows the screen, then runs fetchAll() and reads
// the state and labels. Screen and controller share their state, so a change made through one is
// checked through the other. Answers must be in place before the load that asks for them, and a
// later answer for the same method and path takes over from the earlier one.
class CampaignSmallScreensTest : public CampaignsTest
{
protected:
    // Adding the page to the window's layout makes the window its parent, so a caller may keep the
    // returned pointer without owning it. The size set here replaces an earlier one, so a test
    // that needs another size sets it after this call. A window that is never exposed is reported,
    // but the test goes on.
    template <class Page>
    Page *show(Page *page)
    {
        window->resize(420, 860);
        window->layout()->addWidget(page);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return page;
    }

    // The detail controller a route would register, for campaign `id`.
    CampaignDetailController &detailOf(qint64 id)
    {
        // A controller that is already registered is handed back as it is, and the factory serves
        // only when there is none. A test that moves on to a second campaign therefore removes the
        // first controller, or it would carry on with what that one has loaded.
        auto &detail = platform::Locator::instance().findOrPut<CampaignDetailController>(
            [] { return std::make_unique<CampaignDetailController>(); });
        // The id goes in on each call and before any fetchAll(), since the request paths are built
        // from it: 9 leads to /campaigns/9/ and its recipients and summary.
        detail.setCampaignId(id);
        return detail;
    }
};

TEST(CampaignScreenTexts, StatusAndTimeSpan)
{
    // The pairs cover one rule each: underscores become spaces, each word gets one capital, outer
    // blanks go, and upper case is lowered, so PAUSED_BY_USER reads "Paused By User". An empty
    // status gives "N/A" and not a blank label.
    const std::pair<const char16_t *, const char16_t *> statuses[] = {
        {u"in_progress", u"In Progress"}, {u"completed", u"Completed"}, {u" pending ", u"Pending"},
        {u"PAUSED_BY_USER", u"Paused By User"}, {u"", u"N/A"}};
    for (const auto &[status, label] : statuses)
        EXPECT_EQ(cs::statusLabel(QString::fromUtf16(status)), QString::fromUtf16(label));
    Campaign c;
    // A start without an end is no range, so the text stays "N/A" until both are set. With 1 and 2
    // and no type the unit falls back to "mins"; the type SECONDS turns the same range into "1-2
    // seconds".
    c.timeSpanStartRange = 1;
    EXPECT_EQ(cs::listTimeSpan(c), u"N/A"_s);
    c.timeSpanEndRange = 2;
    EXPECT_EQ(cs::listTimeSpan(c), u"1-2 mins"_s);
    c.timeSpanType = u"SECONDS"_s;
    EXPECT_EQ(cs::listTimeSpan(c), u"1-2 seconds"_s);
}

TEST_F(CampaignSmallScreensTest, ListCardsSelectionAndEmptyState)
{
    QJsonObject unnamed = campaignRow(3);
    // An empty name must still give a card that can be read and picked, so this row is expected as
    // "Unknown".
    unnamed.insert(u"campaign_name"_s, QString());
    // Registered ahead of started(), because the cards are read below without a further load being
    // asked for.
    backend.answer("GET", u"/campaigns/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 3},
                                            {u"results"_s, QJsonArray{campaignRow(1), campaignRow(2), unnamed}}}));
    started();
    auto *screen = show(new CampaignScreen);
    EXPECT_EQ(screen->cardTitles(), (QStringList{u"Campaign 1"_s, u"Campaign 2"_s, u"Unknown"_s}));
    EXPECT_EQ(screen->countText(), u"Showing 3 Campaigns"_s);
    EXPECT_TRUE(test_support::findIcon(screen->findChild<QWidget *>(u"campaignsFilter"_s), u"filter"_s));

    shot(u"small_list"_s);

    // This is the controller the screen already listens to, so what is set on it shows in the
    // cards with no reload.
    auto &ctrl = CampaignController::findOrPut();
    // A filter narrows the loaded cards once applied.
    ctrl.filterName.set(u"campaign 2"_s);
    // Setting the name alone is not the step that narrows the list; this call applies it. The
    // lower-case "campaign 2" finds "Campaign 2", so the match ignores case.
    ctrl.calculateAppliedFilters();
    EXPECT_EQ(screen->cardTitles(), QStringList{u"Campaign 2"_s});
    ctrl.clearCampaignFilter();
    EXPECT_EQ(screen->cardTitles().size(), 3);
    ctrl.toggleSelectionMode();
    // The button decides by what is selected now: with 0 of 3 picked it selects all three, and
    // with 3 of 3 the next press clears them. Clearing this way leaves selection mode on, with
    // Delete disabled because nothing is picked.
    screen->selectAllOrNone();
    EXPECT_EQ(ctrl.selectedCampaignIds.size(), 3);
    screen->selectAllOrNone();
    EXPECT_TRUE(ctrl.selectedCampaignIds.isEmpty());
    EXPECT_TRUE(ctrl.isSelectionMode());
    EXPECT_FALSE(screen->deleteButton()->isEnabled());

    backend.answer("GET", u"/campaigns/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    ctrl.clearSelection();
    runTask(screen->refresh());
    // An empty answer that succeeded shows the empty state, with no count line and no error panel.
    // The failed load further down must give the opposite pair, so the two cases cannot be
    // mistaken for each other.
    EXPECT_TRUE(screen->showsEmptyState());
    EXPECT_EQ(screen->countText(), QString());
    EXPECT_FALSE(screen->loadErrorPanel()->isVisibleTo(screen));

    // A failed load is no empty list: it says so, and Retry loads again.
    backend.answer("GET", u"/campaigns/"_s, Answer::json(QJsonObject{}, 500));
    runTask(screen->refresh());
    EXPECT_FALSE(screen->showsEmptyState());
    ASSERT_TRUE(screen->loadErrorPanel()->isVisibleTo(screen));
    EXPECT_EQ(screen->loadErrorPanel()->title(), u"Could not load campaigns"_s);
    EXPECT_EQ(screen->loadErrorPanel()->reason(), u"Server error"_s);
    EXPECT_EQ(screen->countText(), QString());
    shot(u"small_list_failed"_s);
    backend.answer("GET", u"/campaigns/"_s, Answer::json(QJsonObject{{u"count"_s, 1}, {u"results"_s, QJsonArray{campaignRow(1)}}}));
    screen->loadErrorPanel()->retryButton()->click();
    // The click only starts the load, so the card has to be waited for before the panel and the
    // count are read.
    ASSERT_TRUE(waitUntil([&] { return screen->cardTitles().size() == 1; }));
    EXPECT_FALSE(screen->loadErrorPanel()->isVisibleTo(screen));
    EXPECT_EQ(screen->countText(), u"Showing 1 Campaigns"_s);
}

// "Select All" and Delete cover the campaigns the filters show, never one
// they hide.
TEST_F(CampaignSmallScreensTest, SelectAllAndDeleteCoverOnlyTheShownCampaigns)
{
    backend.answer("GET", u"/campaigns/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 3},
                                            {u"results"_s, QJsonArray{campaignRow(1), campaignRow(2), campaignRow(3)}}}));
    auto &ctrl = started();
    auto *screen = show(new CampaignScreen);
    ctrl.toggleSelectionMode();
    // Campaigns 1 and 2 are picked while both are visible. The filter then hides 1, and applying
    // it must drop 1 from the selection too, or a later delete would reach a card the user cannot
    // see.
    ctrl.toggleCampaignSelection(1);
    ctrl.toggleCampaignSelection(2);
    ctrl.filterName.set(u"campaign 2"_s);
    ctrl.calculateAppliedFilters();
    EXPECT_EQ(screen->cardTitles(), QStringList{u"Campaign 2"_s});
    EXPECT_EQ(ctrl.selectedCampaignIds(), QList<qint64>{2}) << "a hidden campaign leaves the selection";

    // Emptied by hand so that the next press starts from nothing. With 2 still picked and Campaign
    // 2 the only card shown, the press would count as "all selected" and clear instead.
    ctrl.selectedCampaignIds.clear();
    screen->selectAllOrNone();
    EXPECT_EQ(ctrl.selectedCampaignIds(), QList<qint64>{2});
    screen->selectAllOrNone();
    EXPECT_TRUE(ctrl.selectedCampaignIds.isEmpty()) << "every shown campaign was selected: the second press clears";

    screen->selectAllOrNone();
    // The wildcard answers a delete of any id, so a wrong request for 1 or 3 would succeed as well
    // and turn up in the recorded paths below.
    backend.answer("DELETE", u"/campaigns/*/"_s, Answer::noContent());
    EXPECT_TRUE(runTask(ctrl.deleteSelectedCampaigns()));
    QStringList deleted;
    for (const auto &request : backend.requests())
        if (request.method == "DELETE")
            deleted.append(request.path);
    EXPECT_EQ(deleted, QStringList{u"/campaigns/2/"_s});
    // The list answer still holds all three campaigns, so seeing only 1 and 3 shows that the
    // delete took the row out of the loaded list itself.
    ctrl.clearCampaignFilter();
    EXPECT_EQ(screen->cardTitles(), (QStringList{u"Campaign 1"_s, u"Campaign 3"_s}));
}

// The cards are kept by campaign: picking another card, picking them all, a
// next page or another campaign deleted updates the cards there are, so the check box a keyboard is on keeps its focus and the
// list where it is scrolled.
TEST_F(CampaignSmallScreensTest, CardsKeepTheirPlaceAndFocusWhileRowsAndSelectionChange)
{
    // Ids 1 to 12 out of a total of 23, with a next link so that loadMore() has a page to ask for.
    backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(1, 12, 23, u"/campaigns/?page=2"_s)));
    auto &ctrl = started();
    auto *screen = show(new CampaignScreen);
    ctrl.toggleSelectionMode();
    // A QPointer turns null when its widget is destroyed. If a change rebuilt the cards instead of
    // updating them, the checks below would see null and not a dangling pointer.
    QPointer<QCheckBox> box = screen->cardCheckBox(6);
    ASSERT_TRUE(box && box->isVisible());
    QPointer<QWidget> card = box->parentWidget();
    auto *scroll = screen->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    // A widget has the keyboard focus only while its window is active, so the window is activated
    // first and the focus is waited for.
    window->activateWindow();
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitUntil([&] { return box->hasFocus(); }));
    // Space goes through the focused box as a user's key press would, so this also covers the way
    // from the check box into the controller's selection.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(ctrl.selectedCampaignIds(), QList<qint64>{6});
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(test_support::findIcon(box, u"checkbox_on"_s)) << "the blue ticked box";
    EXPECT_TRUE(test_support::findIcon(screen->cardCheckBox(5), u"checkbox_off"_s)) << "the blue empty box";
    shot(u"small_list_selecting"_s);

    // The steps run in this order on one screen and build on each other: 6 is picked already, then
    // 7 joins it, then every card, then a second page arrives, and last Campaign 2 goes. Changing
    // the order changes the totals checked after the loop.
    const std::pair<const char *, std::function<void()>> reloads[] = {
        {"another card picked", [&] { screen->cardCheckBox(7)->click(); }},
        {"every card picked", [&] { screen->selectAllOrNone(); }},
        {"a next page", [&] {
             // The second page brings ids 21 to 23 and has no next link. It is set inside the step
             // because it takes over the path that served the first page.
             backend.answer("GET", u"/campaigns/"_s, Answer::json(campaignsPage(21, 3, 23)));
             runTask(screen->loadMore());
         }},
        {"another campaign deleted", [&] {
             backend.answer("DELETE", u"/campaigns/*/"_s, Answer::noContent());
             EXPECT_TRUE(runTask(ctrl.deleteCampaign(2)).ok());
         }},
    };
    for (const auto &[what, reload] : reloads) {
        EXPECT_TRUE(keepsPlace({.page = screen, .reload = reload})) << what;
        // Stops the test here if the box was destroyed, since the lines below reach through it.
        // Comparing pointers, not titles, is what shows that the same card and box lived on.
        ASSERT_TRUE(box) << what;
        EXPECT_EQ(screen->cardCheckBox(6), box.data()) << what;
        EXPECT_EQ(box->parentWidget(), card.data()) << what;
        EXPECT_EQ(QApplication::focusWidget(), box.data()) << what;
    }
    // 12 cards, plus 3 from the second page, less the deleted one, make 14. Campaign 23 comes last
    // because the new page is added after the cards already there.
    EXPECT_EQ(screen->cardTitles().size(), 14);
    EXPECT_FALSE(screen->cardTitles().contains(u"Campaign 2"_s));
    EXPECT_EQ(screen->cardTitles().last(), u"Campaign 23"_s);

    // Leaving selection mode takes the check boxes away from the same cards.
    ctrl.clearSelection();
    EXPECT_FALSE(ctrl.isSelectionMode());
    ASSERT_TRUE(card);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(screen->cardTitles().contains(u"Campaign 6"_s));
}

// The detail's counters on their tints, the Time Span hint and the six
// columns of a recipient row with its channel and coloured status.
TEST_F(CampaignSmallScreensTest, DetailCountersHintAndRecipientRows)
{
    // The blanks around the status are deliberate: the page has to trim them to show "Pending" in
    // its colour, as checked at the end. The campaign type is also the only source here for the
    // channel in the rows, since the recipients carry none.
    QJsonObject row = campaignRow(9, u"BULK_WHATSAPP"_s, u" pending "_s);
    row.insert(u"time_span_type"_s, u"SECONDS"_s);
    backend.answer("GET", u"/campaigns/9/"_s, Answer::json(row));
    backend.answer("GET", u"/campaigns/9/recipients_summary/"_s,
                   Answer::json(QJsonObject{{u"recipient_stats"_s, QJsonObject{{u"total"_s, 12},
                                                                                {u"delivered"_s, 7},
                                                                                {u"pending"_s, 3},
                                                                                {u"failed"_s, 2}}}}));
    backend.answer("GET", u"/campaigns/9/recipients/"_s,
                   Answer::json(QJsonObject{{u"results"_s,
                                             QJsonArray{QJsonObject{{u"id"_s, 1},
                                                                    {u"recipient_name"_s, u"Ann"_s},
                                                                    {u"recipient_phone"_s, u"+15550100"_s},
                                                                    {u"message_status"_s, u"DELIVERED"_s},
                                                                    {u"scheduled_time"_s, u"2026-03-05T10:00:00Z"_s},
                                                                    {u"sent_at"_s, u"2026-03-06T10:00:00Z"_s}},
                                                        QJsonObject{{u"id"_s, 2},
                                                                    {u"recipient_name"_s, u"Bob"_s},
                                                                    {u"message_status"_s, u"FAILED"_s}}}}}));
    auto &detail = detailOf(9);
    window->resize(400, 760);
    auto *screen = show(new CampaignDetailScreen);
    // show() has just made the window 420 by 860, so the narrower size is set again before the
    // data arrives.
    window->resize(400, 760);
    runTask(detail.fetchAll());
    ASSERT_EQ(screen->state(), u"shown"_s);

    QStringList counters;
    for (QFrame *tile : screen->findChildren<QFrame *>(u"counterTile"_s)) {
        counters.append(tile->findChild<QLabel *>(u"counterValue"_s)->text() + u' '
                        + tile->findChild<QLabel *>(u"counterLabel"_s)->text());
        // Only the beginning of the colour is compared, so each tile is free to have its own tint.
        EXPECT_TRUE(tile->styleSheet().contains(u"background:#1a"_s)) << tile->styleSheet().toStdString();
    }
    EXPECT_EQ(counters, (QStringList{u"12 Recipients"_s, u"7 Delivered"_s, u"3 Pending"_s, u"2 Failed"_s}));

    auto *info = screen->findChild<QLabel *>(u"timeSpanInfo"_s);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->toolTip(), u"Execution time range for scheduling"_s);

    const QList<QWidget *> rows = screen->findChildren<QWidget *>(u"recipientRow"_s);
    ASSERT_EQ(rows.size(), 2);
    const auto cells = [](QWidget *recipient) {
        QStringList texts;
        for (QLabel *cell : recipient->findChildren<QLabel *>(u"recipientCell"_s))
            texts.append(cell->text());
        return texts;
    };
    // The expected days go through toLocalTime() like the shown ones, so the test holds in any
    // time zone. Ten in the morning UTC is already the next day where clocks are fourteen hours
    // ahead, and a fixed text would fail there.
    EXPECT_EQ(cells(rows.at(0)), (QStringList{u"Ann"_s, u"+15550100"_s, u"WhatsApp"_s, u"DELIVERED"_s,
                                              CampaignTime::parse(u"2026-03-05T10:00:00Z"_s)->toLocalTime().toString(u"dd-MM-yyyy"_s),
                                              CampaignTime::parse(u"2026-03-06T10:00:00Z"_s)->toLocalTime().toString(u"dd-MM-yyyy"_s)}));
    // Bob has no phone and no times, and each gap has its own text: "-" for the phone, "N/A" for
    // the scheduled day and "Not Available" for the sent day.
    EXPECT_EQ(cells(rows.at(1)), (QStringList{u"Bob"_s, u"-"_s, u"WhatsApp"_s, u"FAILED"_s, u"N/A"_s, u"Not Available"_s}));
    auto *icon = rows.at(0)->findChild<QLabel *>(u"channelIcon"_s);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->property("asset").toString(), u"assets/svg/whatsapp_template.svg"_s);
    // Cell 3 is the status, counting from 0 after name, phone and channel. A new column before it
    // would shift this index and the one on the next line.
    EXPECT_TRUE(rows.at(0)->findChildren<QLabel *>(u"recipientCell"_s).at(3)->styleSheet().contains(u"#16A34A"_s));
    EXPECT_TRUE(rows.at(1)->findChildren<QLabel *>(u"recipientCell"_s).at(3)->styleSheet().contains(u"#DC2626"_s));
    // The strip keeps its 900 pixels in a window 400 wide, so the six columns are reached by
    // scrolling sideways and are not squeezed.
    EXPECT_EQ(screen->findChild<QWidget *>(u"recipientsStrip"_s)->width(), 900);

    // The status rows read in their colour: "Pending" in orange.
    bool pendingInOrange = false;
    // Several values share this object name, so all are looked through. Text and colour must match
    // on the same label, or an orange value elsewhere would pass for the status.
    for (QLabel *value : screen->findChildren<QLabel *>(u"detailValue"_s))
        pendingInOrange |= value->text() == u"Pending"_s && value->styleSheet().contains(u"#F59E0B"_s);
    EXPECT_TRUE(pendingInOrange);
    shot(u"small_detail_rows"_s);
}

TEST_F(CampaignSmallScreensTest, TypeSheetAnswersTheChannel)
{
    window->resize(420, 860);
    window->show();
    // The returned task stays unfinished until a channel is chosen, so it is kept and not run yet.
    // Waiting for it here would block before choose() could be reached.
    auto asking = CampaignTypeBottomSheet::show(window.get());
    CampaignTypeBottomSheet *sheet = nullptr;
    // The sheet may not be there as soon as show() returns. The condition stores what it finds, so
    // the pointer is set once the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<CampaignTypeBottomSheet *>()) != nullptr; }));
    for (const QString &icon : {u"whatsapp_template"_s, u"gmail"_s, u"plus"_s})
        EXPECT_NE(test_support::findIcon(sheet, icon), nullptr) << icon.toStdString();
    shot(u"small_type_sheet"_s);
    sheet->choose(u"email"_s);
    EXPECT_EQ(runTask(std::move(asking)), std::optional<QString>(u"email"_s));
}

TEST_F(CampaignSmallScreensTest, DetailShowsTheCampaignOrNotFound)
{
    QJsonObject row = campaignRow(7, u"BULK_WHATSAPP"_s, u"COMPLETED"_s);
    backend.answer("GET", u"/campaigns/7/"_s, Answer::json(row));
    backend.answer("GET", u"/campaigns/7/recipients_summary/"_s,
                   Answer::json(QJsonObject{{u"recipient_stats"_s, QJsonObject{{u"total"_s, 45}}}}));
    backend.answer("GET", u"/campaigns/7/recipients/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"recipient_name"_s, u"Ann"_s}}}}}));
    auto &detail = detailOf(7);
    auto *screen = show(new CampaignDetailScreen);
    runTask(detail.fetchAll());
    EXPECT_EQ(screen->state(), u"shown"_s);
    const QStringList texts = screen->shownTexts();
    // A text may stand alone or inside a longer label, so the joined texts are searched as well.
    // "Not Available" comes from Ann's missing sent time.
    for (const QString &expected : {u"Completed"_s, u"45"_s, u"Ann"_s, u"Not Available"_s})
        EXPECT_TRUE(texts.contains(expected) || texts.join(u'\n').contains(expected)) << expected.toStdString();
    EXPECT_TRUE(texts.join(u'\n').contains(u"WhatsApp"_s));
    // A short page leaves room below the cards: each card is as tall as its
    // rows, its title at its top (the one-recipient card as the others).
    QCoreApplication::processEvents();
    const QList<QFrame *> cards = screen->findChildren<QFrame *>(u"detailCard"_s);
    // Also guards cards.first() below, which needs a card to be there.
    ASSERT_GE(cards.size(), 4);
    for (QFrame *card : cards) {
        // Only direct children are searched, so a label nested deeper in the card is not taken for
        // its title. The y compared next is relative to each card, which makes it the same for all
        // of them wherever they stand on the page.
        const QLabel *title = card->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->y(), cards.first()->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly)->y()) << title->text().toStdString();
        // A card stretched to fill the spare room would be taller than its size hint.
        EXPECT_EQ(card->height(), card->sizeHint().height()) << title->text().toStdString();
    }
    shot(u"small_detail"_s);

    // A record that fails to load ends in "Campaign not found".
    delete screen;
    // The screen is deleted first so that it does not outlive the controller it shows. With the
    // controller gone, detailOf(8) builds a new one that holds nothing of campaign 7.
    platform::Locator::instance().remove<CampaignDetailController>();
    backend.answer("GET", u"/campaigns/8/"_s, Answer::json(QJsonObject{}, 404));
    auto &missing = detailOf(8);
    auto *notFound = show(new CampaignDetailScreen);
    runTask(missing.fetchAll());
    // A 404 for the record means "missing", while the 500 in the next test means "failed" and
    // offers Retry.
    EXPECT_EQ(notFound->state(), u"missing"_s);
    // The campaign icon above the line.
    auto *picture = notFound->findChild<QLabel *>(u"pagePicture"_s);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->property("asset").toString(), u"assets/svg/campaign_more.svg"_s);
    // The property gives only the asset's name; a pixmap that is not null shows that the picture
    // was really loaded.
    EXPECT_FALSE(picture->pixmap().isNull());
    auto *text = notFound->findChild<QLabel *>(u"pageMessageText"_s);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), u"Campaign not found"_s);
    shot(u"small_detail_not_found"_s);
}

// A load that failed is told as a failure with Retry, never as "Campaign
// not found", zero counters or an empty recipients card.
TEST_F(CampaignSmallScreensTest, DetailFailuresShowWithRetry)
{
    backend.answer("GET", u"/campaigns/5/"_s, Answer::json(QJsonObject{}, 500));
    backend.answer("GET", u"/campaigns/5/recipients_summary/"_s, Answer::json(QJsonObject{}, 500));
    backend.answer("GET", u"/campaigns/5/recipients/"_s, Answer::json(QJsonObject{}, 500));
    auto &detail = detailOf(5);
    auto *screen = show(new CampaignDetailScreen);
    runTask(detail.fetchAll());
    ASSERT_EQ(screen->state(), u"failed"_s);
    auto *failed = screen->findChild<DtLoadErrorPanel *>(u"campaignDetailFailure"_s);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->title(), u"Could not load the campaign"_s);
    EXPECT_EQ(failed->reason(), u"The server answered 500."_s);

    // Retry: the record comes, the summary and the recipients still fail.
    backend.answer("GET", u"/campaigns/5/"_s, Answer::json(campaignRow(5, u"BULK_EMAIL"_s, u"PENDING"_s)));
    backend.answer("GET", u"/campaigns/5/recipients_summary/"_s, Answer::json(QJsonObject{}, 500));
    backend.answer("GET", u"/campaigns/5/recipients/"_s, Answer::json(QJsonObject{}, 500));
    failed->retryButton()->click();
    // The record alone decides the page's state: once it loads, the page is "shown" even though
    // the summary and recipients still answer 500.
    ASSERT_TRUE(waitUntil([&] { return screen->state() == u"shown"_s; }));
    EXPECT_TRUE(screen->findChildren<QFrame *>(u"counterTile"_s).isEmpty()) << "no zero counters for a failed summary";
    QStringList titles;
    // The titles are sorted so that the order in which the panels are found does not matter.
    // Exactly two are expected, so the panel for the whole page must be gone too, and its pointer
    // is not used again.
    for (DtLoadErrorPanel *panel : screen->findChildren<DtLoadErrorPanel *>())
        titles.append(panel->title());
    titles.sort();
    EXPECT_EQ(titles, (QStringList{u"Could not load the recipients"_s, u"Could not load the recipients summary"_s}));
    shot(u"small_detail_failures"_s);

    // The summary's own Retry brings the counters.
    backend.answer("GET", u"/campaigns/5/recipients_summary/"_s,
                   Answer::json(QJsonObject{{u"recipient_stats"_s, QJsonObject{{u"total"_s, 4}}}}));
    // The panel is picked by title because both failures use the same type. Only the summary is
    // retried, and its answer holds just a total, yet all four counters are expected.
    for (DtLoadErrorPanel *panel : screen->findChildren<DtLoadErrorPanel *>())
        if (panel->title() == u"Could not load the recipients summary"_s)
            panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->findChildren<QFrame *>(u"counterTile"_s).size() == 4; }));
}

} // namespace

// The detail page keeps the place read, down the page and across the
// recipients' strip, as the campaign loads again: renamed after an edit,
// and with one recipient more.
TEST_F(CampaignSmallScreensTest, TheDetailKeepsItsPlaceAcrossAReload)
{
    QJsonObject row = campaignRow(9, u"BULK_WHATSAPP"_s, u"ACTIVE"_s);
    backend.answer("GET", u"/campaigns/9/"_s, Answer::json(row));
    backend.answer("GET", u"/campaigns/9/recipients_summary/"_s,
                   Answer::json(QJsonObject{{u"recipient_stats"_s, QJsonObject{{u"total"_s, 12}}}}));
    QJsonArray recipients;
    // Adds one recipient and registers the whole grown list again, since the answer has to be set
    // anew to include it. Ids follow the length, so six calls give 1 to 6 and the later change
    // adds 7.
    const auto addRecipient = [&] {
        const qint64 id = recipients.size() + 1;
        recipients.append(QJsonObject{{u"id"_s, id}, {u"recipient_name"_s, u"Recipient %1"_s.arg(id)},
                                      {u"message_status"_s, u"DELIVERED"_s}});
        backend.answer("GET", u"/campaigns/9/recipients/"_s, Answer::json(QJsonObject{{u"results"_s, recipients}}));
    };
    for (int i = 0; i < 6; ++i)
        addRecipient();
    auto &detail = detailOf(9);
    window->resize(400, 560);
    auto *screen = show(new CampaignDetailScreen);
    runTask(detail.fetchAll());
    ASSERT_EQ(screen->state(), u"shown"_s);
    // The second change reuses addRecipient, which captures by reference, so it grows the same
    // list and does not start a new one.
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"renamed", [&] {
             row.insert(u"campaign_name"_s, u"Summer launch"_s);
             backend.answer("GET", u"/campaigns/9/"_s, Answer::json(row));
         }},
        {"one recipient more", addRecipient},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        // Only the backend's answer changes here, while the screen still shows the old data. The
        // reload passed to keepsPlace() then brings the change in, so the place is compared across
        // a load that really alters the page.
        change();
        EXPECT_TRUE(keepsPlace({.page = screen, .reload = [&] { runTask(detail.fetchAll()); }}));
    }
}
