// The desktop campaign profile and its edit drawers against the loopback
// backend: what the page reads, recipients paging on, and the PATCH bodies
// and answers of the two drawers.

#include "tests/app/campaigns/campaigns_fixture.h"
#include "tests/support/form_fields.h"

#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"
#include "app/campaigns/campaign_detail_controller.h"
#include "app/campaigns/desktop/campaign_edit_drawers.h"
#include "app/ui_kit/widgets/platform_pickers.h"

#include <QCalendarWidget>
#include "app/campaigns/desktop/campaign_profile_screen_desktop.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/lists/panels/text_content_dialog.h"
#include "app/lists/table/dt_section_failure.h"

#include <QScrollArea>
#include <algorithm>
#include <vector>
#include <QScrollBar>

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

QJsonObject profileCampaign()
{
    return QJsonObject{
        {u"id"_s, 7},
        {u"campaign_name"_s, u"Spring launch"_s},
        {u"campaign_type"_s, u"BULK_WHATSAPP"_s},
        {u"campaign_status"_s, u"paused"_s},
        {u"start_datetime"_s, u"2025-03-05T10:00:00.000+0530"_s},
        // The record's end date is its last run; it keeps no end_datetime.
        {u"last_executed_at"_s, u"2025-03-09T18:00:00.000+0530"_s},
        {u"time_span_type"_s, u"SECONDS"_s},
        {u"time_span_start_range"_s, 1},
        {u"time_span_end_range"_s, 2},
        {u"total_recipients"_s, 45},
        {u"recipient_stats"_s, QJsonObject{{u"delivered"_s, 30}, {u"pending"_s, 10}, {u"failed"_s, 5}}},
        {u"message_template_info"_s, QJsonObject{{u"id"_s, 9}, {u"template_name"_s, u"Hi"_s},
                                                 {u"template_body"_s, u"<p>Hello <b>there</b><script>x()</script></p>"_s}}},
    };
}

class CampaignProfileTest : public CampaignsTest
{
protected:
    void SetUp() override
    {
        CampaignsTest::SetUp();
        CampaignTime::setLocalZone(QTimeZone("Asia/Kolkata"));
        backend.answer("GET", u"/campaigns/7/"_s, Answer::json(profileCampaign()));
        backend.answer("GET", u"/campaigns/7/recipients_summary/"_s, Answer::json(QJsonObject{}));
        backend.handle("GET", u"/campaigns/7/recipients/"_s, [](const RecordedRequest &request) {
            const int page = request.queryValue(u"page"_s).toInt();
            QJsonArray rows;
            const int first = (page - 1) * 20 + 1;
            for (int i = first; i < first + (page < 3 ? 20 : 5); ++i)
                rows.append(QJsonObject{{u"id"_s, i}, {u"recipient_name"_s, u"R%1"_s.arg(i)},
                                        {u"message_status"_s, u"DELIVERED"_s}, {u"model_name"_s, u"Contact"_s}});
            return Answer::json(QJsonObject{{u"next"_s, page < 3 ? QJsonValue(u"n"_s) : QJsonValue()}, {u"results"_s, rows}});
        });
    }

    CampaignProfileScreenDesktop *openProfile()
    {
        auto *page = new CampaignProfileScreenDesktop(7);
        window->layout()->addWidget(page);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(waitUntil([&] { return !page->controller().isLoadingAll(); }));
        return page;
    }
};

TEST_F(CampaignProfileTest, ShowsTheCampaignAndPagesRecipientsToTheEnd)
{
    CampaignProfileScreenDesktop *page = openProfile();
    EXPECT_EQ(page->state(), u"shown"_s);
    const QStringList texts = page->shownTexts();
    for (const QString &expected : {u"Spring launch"_s, u"Bulk Whatsapp"_s, u"PAUSED"_s, u"45"_s, u"30"_s, u"SECONDS"_s})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    // "End Date" in the left column and in the record info both show the last run.
    const QString lastRun = QLocale(QLocale::English, QLocale::UnitedStates)
                                .toString(QDateTime::fromString(u"2025-03-09T18:00:00.000+05:30"_s, Qt::ISODateWithMs)
                                              .toLocalTime(),
                                          u"MMM d, yyyy, HH:mm"_s);
    EXPECT_EQ(texts.count(lastRun), 2) << lastRun.toStdString();
    EXPECT_FALSE(texts.join(u'\n').contains(u"x()"_s)); // the template's script is not shown
    EXPECT_EQ(page->recipientRows(), 20);
    shot(u"profile"_s);
    while (page->controller().hasMoreRecipients())
        runTask(page->controller().loadMoreRecipients());
    EXPECT_EQ(page->recipientRows(), 45);
}

// A reload with the same record rebuilds no card and keeps every column's
// scroll; a changed name rebuilds only the cards that show it.
TEST_F(CampaignProfileTest, AReloadRedrawsOnlyWhatChanged)
{
    window->resize(1280, 560);
    CampaignProfileScreenDesktop *page = openProfile();
    QCoreApplication::processEvents();
    QList<QScrollBar *> bars;
    for (QScrollArea *area : page->findChildren<QScrollArea *>())
        if (area->verticalScrollBar()->maximum() > 0)
            bars.append(area->verticalScrollBar());
    ASSERT_FALSE(bars.isEmpty());
    for (QScrollBar *bar : bars)
        bar->setValue(bar->maximum() / 2);
    QList<int> scrolled;
    for (QScrollBar *bar : bars)
        scrolled.append(bar->value());
    const int builds = page->cardBuilds();

    page->controller().fetchAll();
    EXPECT_TRUE(page->controller().isLoadingAll());
    ASSERT_TRUE(waitUntil([&] { return !page->controller().isLoadingAll(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->cardBuilds(), builds) << "the same record builds no card";
    for (qsizetype i = 0; i < bars.size(); ++i)
        EXPECT_EQ(bars[i]->value(), scrolled[i]) << "column " << i;
    EXPECT_EQ(page->recipientRows(), 20);

    // The page has no field of its own: a name being typed in its open
    // Basic Details drawer keeps its focus and caret, and the columns their
    // scroll, while the campaign loads again behind it, renamed elsewhere:
    // only the cards that show the name are made again.
    page->editBasicDetails();
    DrawerTextField *name = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (DrawerTextField *field : window->findChildren<DrawerTextField *>())
            if (field->hint() == u"Enter campaign name"_s && field->isVisible())
                name = field;
        return name != nullptr;
    }));
    settleAnimations();
    QJsonObject renamed = profileCampaign();
    renamed.insert(u"campaign_name"_s, u"Summer launch"_s);
    backend.answer("GET", u"/campaigns/7/"_s, Answer::json(renamed));
    EXPECT_TRUE(keepsPlace({.page = page,
                            .field = name,
                            .typed = u" 2"_s,
                            .reload =
                                [&] {
                                    page->controller().fetchAll();
                                    ASSERT_TRUE(waitUntil([&] { return !page->controller().isLoadingAll(); }));
                                }}));
    closeDesktopEditDrawer(name);
    settleAnimations();
    EXPECT_TRUE(page->shownTexts().contains(u"Summer launch"_s));
    EXPECT_GT(page->cardBuilds(), builds);
    EXPECT_LE(page->cardBuilds(), builds + 2) << "only the cards showing the name";
}

// A range being typed in the Time Span drawer keeps its focus and caret
// across a save the server refuses, while the drawer's header is busy and
// then tells the refusal.
TEST_F(CampaignProfileTest, TheTimeSpanDrawerKeepsTheTypingAcrossARefusedSave)
{
    CampaignProfileScreenDesktop *page = openProfile();
    backend.answer("PATCH", u"/campaigns/7/"_s, Answer::json(QJsonObject{{u"message"_s, u"The campaign is locked"_s}}, 400));
    page->editTimeSpan();
    CampaignTimeSpanForm *form = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        form = window->findChild<CampaignTimeSpanForm *>();
        return form && form->isVisible();
    }));
    settleAnimations();
    EXPECT_TRUE(keepsPlace({.page = form, .field = form->endField(), .typed = u"0"_s,
                            .reload = [&] { runTask(form->save()); }, .scrolls = false,
                            .landed = [&] { return toastTexts().contains(u"The campaign is locked"_s); }}));
    closeDesktopEditDrawer(form);
    settleAnimations();
}

// At 1280 x 720 the recipients table is wider than its column: it scrolls
// sideways, its titles read whole, and a long address is cut with "…" and
// whole in its tooltip; a delivery state is a pill.
// A profile opened over another takes the locator's place; the one beneath
// then reads nothing of the gone controller, and closing it leaves the newer
// page's controller registered. The newer page closing removes its own.
TEST_F(CampaignProfileTest, AProfileClosingLeavesALaterProfilesController)
{
    CampaignProfileScreenDesktop *older = openProfile();
    auto *newer = new CampaignProfileScreenDesktop(7);
    window->layout()->addWidget(newer);
    ASSERT_TRUE(waitUntil([&] { return !newer->controller().isLoadingAll(); }));
    CampaignDetailController *newerController = &newer->controller();
    auto &locator = platform::Locator::instance();
    EXPECT_EQ(locator.tryFind<CampaignDetailController>(), newerController);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the replaced controller goes
    older->editBasicDetails(); // reads nothing of the gone controller
    EXPECT_EQ(older->state(), u"shown"_s);
    delete older;
    EXPECT_EQ(locator.tryFind<CampaignDetailController>(), newerController);
    EXPECT_EQ(newer->state(), u"shown"_s);
    newer->controller().fetchAll();
    ASSERT_TRUE(waitUntil([&] { return !newer->controller().isLoadingAll(); }));
    EXPECT_EQ(newer->recipientRows(), 20);

    delete newer;
    EXPECT_EQ(locator.tryFind<CampaignDetailController>(), nullptr);
}

TEST_F(CampaignProfileTest, RecipientsReadWholeAndScrollSideways)
{
    backend.handle("GET", u"/campaigns/7/recipients/"_s, [](const RecordedRequest &) {
        QJsonArray rows;
        const char16_t *states[] = {u"DELIVERED", u"QUEUED", u"SENT"};
        for (int i = 0; i < 3; ++i)
            rows.append(QJsonObject{{u"id"_s, i + 1}, {u"recipient_name"_s, u"Recipient %1"_s.arg(i + 1)},
                                    {u"recipient_email"_s, u"a.very.long.mailbox.name.%1@example-company.com"_s.arg(i)},
                                    {u"message_status"_s, QString::fromUtf16(states[i])},
                                    {u"model_name"_s, u"Contact"_s},
                                    {u"scheduled_time"_s, u"2025-03-05T10:00:00.000+0530"_s}});
        return Answer::json(QJsonObject{{u"next"_s, QJsonValue()}, {u"results"_s, rows}});
    });
    window->resize(1280, 720);
    CampaignProfileScreenDesktop *page = openProfile();
    settleAnimations();
    auto *scroll = page->findChild<QScrollArea *>(u"recipientsScroll"_s);
    ASSERT_TRUE(scroll);
    EXPECT_LT(scroll->viewport()->width(), campaign_profile::kRecipientsMinWidth);
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    // Every row is on show: the sideways scroller is as tall as the table.
    EXPECT_GE(scroll->viewport()->height(), scroll->widget()->sizeHint().height());
    EXPECT_EQ(cutLabels(*page), QStringList());
    QStringList pills;
    for (const QLabel *pill : page->findChildren<QLabel *>(u"recipientStatus"_s))
        pills << pill->text();
    EXPECT_EQ(pills, (QStringList{u"Delivered"_s, u"Queued"_s, u"Sent"_s}));
    // The overview and recipients sections open with their header strip:
    // the icon on a pale tile and a thin line under it.
    const QList<QWidget *> strips = page->findChildren<QWidget *>(u"sectionStrip"_s);
    ASSERT_EQ(strips.size(), 2);
    EXPECT_NE(test_support::findIcon(strips.at(0)->findChild<QWidget *>(u"sectionTile"_s), u"info"_s), nullptr);
    EXPECT_NE(test_support::findIcon(strips.at(1)->findChild<QWidget *>(u"sectionTile"_s), u"groups"_s), nullptr);
    for (const QWidget *strip : strips)
        EXPECT_NE(strip->findChild<QFrame *>(u"sectionRule"_s), nullptr);
    // The template's body stands in its pale blue box, in 12-pixel text.
    const QWidget *box = page->findChild<QWidget *>(u"templatePreviewBox"_s);
    ASSERT_NE(box, nullptr);
    const auto *preview = box->findChild<AppHtmlView *>(u"templatePreview"_s);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->options().fontPx, 12);
    shot(u"profile_1280"_s);
}

// A campaign that never ran has no end date on the page and none in the drawer.
TEST_F(CampaignProfileTest, ACampaignThatNeverRanShowsNoEndDate)
{
    QJsonObject record = profileCampaign();
    record.remove(u"last_executed_at"_s);
    backend.answer("GET", u"/campaigns/7/"_s, Answer::json(record));
    CampaignProfileScreenDesktop *page = openProfile();
    EXPECT_TRUE(page->shownTexts().contains(u"Not Available"_s));
    auto *basics = new CampaignBasicDetailsForm(Campaign::fromJson(StoredRecord::fromAnswer(record)), [] {});
    auto showing = showDesktopEditDrawer(window.get(), basics);
    settleAnimations();
    shot(u"profile_basic_drawer"_s);
    EXPECT_FALSE(basics->end().has_value());
    runTask(basics->save());
    EXPECT_EQ(toastTexts().last(), u"Please select start and end dates"_s);
    closeDesktopEditDrawer(basics);
    runTask(std::move(showing));
}

// The end date's picker opens at the chosen start: no day before it is
// offered, so SAVE is not the first to refuse one.
TEST_F(CampaignProfileTest, TheEndPickerStartsAtTheChosenStart)
{
    const Campaign campaign = Campaign::fromJson(StoredRecord::fromAnswer(profileCampaign()));
    auto *basics = new CampaignBasicDetailsForm(campaign, [] {});
    auto showing = showDesktopEditDrawer(window.get(), basics);
    settleAnimations();
    const QDate start = QDate::currentDate().addDays(20);
    basics->pickStart(start);
    basics->endField()->pick();
    DatePickerDialog *picker = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (picker = window->findChild<DatePickerDialog *>()) != nullptr; }));
    EXPECT_EQ(picker->calendar()->minimumDate(), start);
    EXPECT_EQ(picker->calendar()->selectedDate(), start.addDays(7)) << "the start plus 7 days, with no end";
    picker->cancelButton()->click();
    settleAnimations();
    closeDesktopEditDrawer(basics);
    runTask(std::move(showing));
}

TEST_F(CampaignProfileTest, DrawersPatchOnlyTheirKeys)
{
    const Campaign campaign = Campaign::fromJson(StoredRecord::fromAnswer(profileCampaign()));
    int reloads = 0;
    auto *basics = new CampaignBasicDetailsForm(campaign, [&] { ++reloads; });
    auto showing = showDesktopEditDrawer(window.get(), basics);
    backend.answer("PATCH", u"/campaigns/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}));
    retype(basics->nameField(), u"  Spring 2  "_s);
    runTask(basics->save());
    const RecordedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.method, "PATCH");
    // Read without a description, nothing typed: the backend's stays; the
    // dates, not picked, are not rewritten (the end shown is the last run).
    EXPECT_EQ(sent.body, R"({"campaign_name":"Spring 2"})");
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(toastTexts().last(), u"Campaign updated successfully"_s);
    runTask(std::move(showing));

    // A typed description is sent; a picked end day lasts to its end.
    auto *again = new CampaignBasicDetailsForm(campaign, [&] { ++reloads; });
    auto second = showDesktopEditDrawer(window.get(), again);
    retype(again->descriptionField(), u"Notes"_s);
    again->pickStart(QDate(2025, 3, 10));
    EXPECT_FALSE(again->end().has_value()); // the old end lay before the new start
    again->pickEnd(QDate(2025, 3, 10));
    EXPECT_EQ(keysInOrder(again->body().body().toJson()),
              (QStringList{u"campaign_name"_s, u"description"_s, u"start_datetime"_s, u"end_datetime"_s, u"start_datetime_gmt"_s,
                           u"end_datetime_gmt"_s}));
    EXPECT_EQ(QJsonDocument::fromJson(again->body().body().toJson()).object().value(u"end_datetime"_s).toString(),
              u"2025-03-10T23:59:59.999+0530"_s);
    closeDesktopEditDrawer(again);
    runTask(std::move(second));

    auto *span = new CampaignTimeSpanForm(campaign, [&] { ++reloads; });
    auto third = showDesktopEditDrawer(window.get(), span);
    struct Case
    {
        QString from;
        QString to;
        QString toast;
    };
    const Case refused[] = {{u"5.5"_s, u"10"_s, u"Please enter valid numbers"_s},
                            {u"10"_s, u"10"_s, u"End range must be greater than start range"_s}};
    for (const Case &c : refused) {
        retype(span->startField(), c.from);
        retype(span->endField(), c.to);
        runTask(span->save());
        EXPECT_EQ(toastTexts().last(), c.toast);
    }
    // The unit picker shows its value and its options by their labels; the
    // user picks "Minutes" from the open panel.
    window->show();
    settleAnimations();
    auto *unitBox = span->findChild<SearchableDropdownBox *>();
    ASSERT_TRUE(unitBox);
    EXPECT_EQ(unitBox->shownText(), u"Seconds"_s);
    unitBox->open();
    ASSERT_TRUE(unitBox->panel());
    EXPECT_EQ(unitBox->panel()->shownLabels(), (QStringList{u"Seconds"_s, u"Minutes"_s, u"Hours"_s}));
    shot(u"profile_time_span_drawer"_s);
    unitBox->panel()->pickShownRow(1);
    EXPECT_EQ(span->unit(), u"MINUTES"_s);
    EXPECT_EQ(unitBox->shownText(), u"Minutes"_s);
    retype(span->startField(), u" 5 "_s);
    retype(span->endField(), u"10"_s);
    backend.answer("PATCH", u"/campaigns/7/"_s, Answer::json(QJsonObject{{u"message"_s, u"Campaign is running"_s}}, 400));
    runTask(span->save());
    EXPECT_EQ(toastTexts().last(), u"Campaign is running"_s);
    EXPECT_EQ(backend.lastRequest().body, R"({"time_span_type":"MINUTES","time_span_start_range":5,"time_span_end_range":10})");
    backend.answer("PATCH", u"/campaigns/7/"_s, Answer::raw("<html>down</html>", "text/html", 500));
    runTask(span->save());
    EXPECT_EQ(toastTexts().last(), u"Failed to save campaign"_s);
    EXPECT_EQ(reloads, 1);

    // Closed while the save runs: no toast and no reload when it answers.
    Answer slow = Answer::json(QJsonObject{{u"id"_s, 7}});
    slow.delay = std::chrono::milliseconds(300);
    backend.answer("PATCH", u"/campaigns/7/"_s, slow);
    const qsizetype toasts = toastTexts().size();
    const qsizetype patches = backend.countOf("PATCH", u"/campaigns/7/"_s);
    auto saving = span->save();
    // The answer's delay starts when the request has arrived.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", u"/campaigns/7/"_s) == patches + 1; }));
    closeDesktopEditDrawer(span);
    settleAnimations();
    clock.advance(300);
    runTask(std::move(saving));
    runTask(std::move(third));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(toastTexts().size(), toasts);
}

// A long description is cut after three lines with "Read more"; a short one
// is shown whole; the cover carries the initials.
TEST_F(CampaignProfileTest, LongValuesOfferReadMore)
{
    QJsonObject campaign = profileCampaign();
    campaign.insert(u"description"_s, QStringList(8, u"A line of the campaign's long description"_s).join(u'\n'));
    backend.answer("GET", u"/campaigns/7/"_s, Answer::json(campaign));
    CampaignProfileScreenDesktop *page = openProfile();
    QCoreApplication::processEvents();
    QList<bool> clamped;
    for (const ClampedTextReadMore *value : page->findChildren<ClampedTextReadMore *>()) {
        if (value->property("fullText") == campaign.value(u"description"_s).toString() ||
            value->property("fullText") == u"Spring launch"_s)
            clamped << value->isClamped();
    }
    EXPECT_EQ(clamped, (QList<bool>{false, true})) << "name whole, description cut";
    auto *avatar = page->findChild<QLabel *>(u"profileAvatar"_s);
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->text(), u"SL"_s);
    EXPECT_EQ(avatar->y() + avatar->height() / 2, 80) << "the avatar sits on the banner's lower edge";
    shot(u"profile_cover"_s);
    // The section headers, the rows' captions and the status pill draw their icons.
    for (const QString &icon : {u"flag"_s, u"megaphone"_s, u"category"_s, u"play"_s, u"stop"_s, u"clock"_s, u"info"_s,
                                u"groups"_s, u"fingerprint"_s, u"document"_s})
        EXPECT_TRUE(test_support::findIcon(page, icon)) << icon.toStdString();
    EXPECT_TRUE(test_support::findIcon(page->findChild<QWidget *>(u"statusChip"_s), u"flag"_s));
}

} // namespace

// "Campaign not found" is said only of a campaign the server does not know;
// a refused load shows the kit's failure, and Retry loads the page again.
TEST_F(CampaignProfileTest, ARefusedCampaignIsAFailureWithRetryNotMissing)
{
    backend.answer("GET", u"/campaigns/7/"_s, Answer::detail(404, u"Not found."_s));
    CampaignProfileScreenDesktop *missing = openProfile();
    EXPECT_EQ(missing->state(), u"missing"_s);
    EXPECT_TRUE(test_support::findIcon(missing, u"megaphone"_s)) << "a grey megaphone over the text";
    EXPECT_FALSE(missing->findChild<DtLoadErrorPanel *>()->isVisibleTo(missing));
    delete missing;

    backend.answer("GET", u"/campaigns/7/"_s, Answer::detail(500, u"down"_s));
    CampaignProfileScreenDesktop *page = openProfile();
    EXPECT_EQ(page->state(), u"failed"_s);
    auto *panel = page->findChild<DtLoadErrorPanel *>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->title(), u"Could not load the campaign"_s);
    EXPECT_EQ(panel->reason(), u"down"_s);
    backend.answer("GET", u"/campaigns/7/"_s, Answer::json(profileCampaign()));
    panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->state() == u"shown"_s && !page->controller().isLoadingAll(); }));
    EXPECT_EQ(page->recipientRows(), 20);
}

// A refused first page of recipients is not "No recipients yet": the
// section's failure stands in the table's place and Retry loads the rows.
TEST_F(CampaignProfileTest, RefusedRecipientsShowTheFailureWithRetry)
{
    backend.answer("GET", u"/campaigns/7/recipients/"_s, Answer::detail(502, u"gateway"_s));
    CampaignProfileScreenDesktop *page = openProfile();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->state(), u"shown"_s);
    EXPECT_FALSE(page->findChild<QWidget *>(u"recipientsEmpty"_s));
    EXPECT_FALSE(page->shownTexts().contains(u"No recipients yet"_s));
    EXPECT_FALSE(page->controller().hasMoreRecipients());
    auto *panel = page->findChild<DtSectionFailure *>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->title(), u"Could not load recipients"_s);
    EXPECT_EQ(panel->reason(), u"gateway"_s);
    const auto framed = [&] { return page->findChild<QScrollArea *>(u"recipientsScroll"_s)->property("framed").toBool(); };
    EXPECT_FALSE(framed()) << "a state stands without the table's border";
    shot(u"profile_recipients_failed"_s);

    backend.handle("GET", u"/campaigns/7/recipients/"_s, [](const RecordedRequest &) {
        return Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"recipient_name"_s, u"R1"_s}}}}});
    });
    panel->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->recipientRows() == 1; }));
    EXPECT_FALSE(page->findChild<DtSectionFailure *>());
    EXPECT_TRUE(framed()) << "the rows stand in a bordered table";
}

// A campaign without recipients shows the note in its pale box, no table.
TEST_F(CampaignProfileTest, NoRecipientsShowTheNoteInAPaleBox)
{
    backend.answer("GET", u"/campaigns/7/recipients/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
    CampaignProfileScreenDesktop *page = openProfile();
    ASSERT_TRUE(waitUntil([&] { return page->shownTexts().contains(u"No recipients yet"_s); }));
    const QWidget *note = page->findChild<QWidget *>(u"recipientsEmpty"_s);
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->styleSheet().contains(u"background"_s));
    EXPECT_FALSE(page->findChild<QScrollArea *>(u"recipientsScroll"_s)->property("framed").toBool());
    settleAnimations();
    shot(u"profile_no_recipients"_s);
}

// With no recipients on a page taller than its content, the recipients card
// is as tall as what it holds: the spare page height stays below it.
TEST_F(CampaignProfileTest, NoRecipientsCardHoldsNoLeftoverHeight)
{
    backend.answer("GET", u"/campaigns/7/recipients/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
    window->resize(1280, 1600);
    CampaignProfileScreenDesktop *page = openProfile();
    ASSERT_TRUE(waitUntil([&] { return page->shownTexts().contains(u"No recipients yet"_s); }));
    settleAnimations();
    QCoreApplication::processEvents();
    auto *scroll = page->findChild<QScrollArea *>(u"recipientsScroll"_s);
    ASSERT_TRUE(scroll);
    const QWidget *card = scroll->parentWidget();
    const QWidget *note = page->findChild<QWidget *>(u"recipientsEmpty"_s);
    ASSERT_TRUE(note);
    EXPECT_EQ(card->height(), card->sizeHint().height());
    EXPECT_LE(scroll->height(), note->height() + scroll->horizontalScrollBar()->sizeHint().height());
    shot(u"profile_no_recipients_tall"_s);
}
