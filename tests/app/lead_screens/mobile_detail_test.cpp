// The small-screen lead detail: opening and its states, the header's
// values, and the delete of the shown lead.

#include "tests/app/lead_screens/mobile_fixture.h"

#include "app/lead_screens/fields/fields_registration.h"
#include "app/lead_screens/fields/lead_edit_sheets.h"
#include "app/lead_screens/mobile/lead_contact_actions.h"
#include "app/lead_screens/mobile/lead_overview_tab.h"

#include "app/lists/panels/small_list_elements.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>

#include "tests/support/test_clock.h"

using State = LeadDetailsScreen::State;

TEST_F(MobileLeadTest, OpeningLoadsTheLeadOnceAndShowsTheProfile)
{
    LeadsController &controller = startLeads();
    // The answer has to be in place before the page opens, because opening it sends the request.
    answerLead(leadRecord(42));
    LeadDetailsScreen *screen = openDetail({{QStringLiteral("id"), 42}});
    EXPECT_EQ(controller.selectedLeadId(), 42);
    // No event loop has run since the opening, so the loading state is seen before the answer can
    // be taken in.
    EXPECT_EQ(screen->state(), State::Loading);
    ASSERT_TRUE(waitUntil([&] { return screen->state() == State::Profile; }));
    // The log is fetched apart from the lead; its end is awaited so that the request counts below
    // are final.
    EXPECT_TRUE(waitUntil([&] { return !controller.isLoadingLogs(); }));

    // A second page on the held lead (opened without arguments) asks for nothing.
    LeadDetailsScreen again;
    // Without an id in its arguments the page takes the controller's selected lead, 42, and shows
    // the held record at once, with no loading state in between.
    EXPECT_EQ(again.state(), State::Profile);
    EXPECT_EQ(again.leadId(), 42);
    // Gives an unwanted second request time to reach the backend before the requests are counted.
    QTest::qWait(20);
    EXPECT_EQ(backend.countOf("GET", QStringLiteral("/records/42/")), 1);
    EXPECT_EQ(backend.countOf("GET", QStringLiteral("/records/get_lead_logs/")), 1);
    EXPECT_EQ(backend.requestsTo("GET", QStringLiteral("/records/get_lead_logs/")).first().queryValue(
                  QStringLiteral("lead_id")),
              QStringLiteral("42"));
}

TEST_F(MobileLeadTest, AReloadOfTheShownLeadKeepsTheProfileAndRedrawsOnlyForTheNewRecord)
{
    LeadsController &controller = startLeads();
    answerLead(leadRecord(42));
    LeadDetailsScreen *screen = openAndLoad(42);
    // The pointer serves as a mark of identity: the same address later means that the header was
    // not built again.
    CustomSliverAppBar *header = screen->header();
    // The delay keeps the reload open long enough to see the page while the loading flag is up and
    // the old values still stand.
    backend.answer("GET", QStringLiteral("/records/42/"),
                   loopback::Answer::json(leadRecord(42, {{QStringLiteral("name"), QStringLiteral("grace")}}))
                       .withDelay(std::chrono::milliseconds(100)));
    controller.fetchLeadById(42);
    EXPECT_TRUE(controller.isLoadingDetails());
    EXPECT_EQ(screen->state(), State::Profile);
    EXPECT_EQ(screen->header(), header); // nothing redrawn for the loading flag
    EXPECT_EQ(screen->overviewTab()->rowValue(QStringLiteral("Basic Information"), QStringLiteral("First Name")),
              QStringLiteral("ada"));
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingDetails(); }));
    EXPECT_NE(screen->header(), header);
    EXPECT_EQ(screen->overviewTab()->rowValue(QStringLiteral("Basic Information"), QStringLiteral("First Name")),
              QStringLiteral("grace"));
    // The former header has been replaced, so the new one is taken as the mark before the flag is
    // switched on and off without a new record.
    header = screen->header();
    controller.isLoadingDetails.set(true);
    controller.isLoadingDetails.set(false);
    EXPECT_EQ(screen->header(), header);
}

// A save's reload keeps the overview's widgets: its scroll position, a
// focused Edit link of a section that did not change, the switches and the
// recent entries; only the section with the new value is made again.
TEST_F(MobileLeadTest, AReloadKeepsTheOverviewsScrollFocusAndUnchangedSections)
{
    // Widgets are compared by address before and after the reload. Only the city differs in the
    // second answer, so just the Basic Information section has a reason to be made again.
    LeadsController &controller = startLeads();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QJsonArray logs{logEntry(QStringLiteral("lead_updated"), today + QStringLiteral("T09:00:00"), QStringLiteral("Bob"))};
    answerLead(leadRecord(42), logs);
    LeadDetailsScreen *screen = openAndLoad(42);
    LeadOverviewTab *overview = screen->overviewTab();
    // Lets the layout run, without which the scroll bar has no range yet.
    QCoreApplication::processEvents();
    QScrollBar *bar = overview->scrollArea()->verticalScrollBar();
    // The range must reach past 80, since a scroll bar cuts a larger value down to its maximum:
    // with a maximum of 60, setValue(80) would leave it at 60.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 80; }));
    bar->setValue(80);
    QAbstractButton *edit = overview->sectionAction(QStringLiteral("Social Media Links"));
    ASSERT_NE(edit, nullptr);
    // The focus goes to a section other than the one with the city, so a rebuild of the whole
    // overview would lose it.
    edit->setFocus();
    auto *toggle = overview->businessSwitch(QStringLiteral("no_show"));
    const QList<QWidget *> entries = overview->findChild<QWidget *>(QStringLiteral("activityBox"))->findChildren<QWidget *>();
    CustomSliverAppBar *header = screen->header();

    // The same log entries are answered again, so the recent entries have no cause to change
    // either.
    answerLead(leadRecord(42, {{QStringLiteral("city"), QStringLiteral("Pune")}}), logs);
    controller.fetchLeadById(42);
    controller.fetchLeadLogs(42);
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoadingDetails() && !controller.isLoadingLogs(); }));
    // Updates that were queued by the answers are delivered before the widgets are compared.
    QCoreApplication::processEvents();

    EXPECT_EQ(overview->rowValue(QStringLiteral("Basic Information"), QStringLiteral("City")), QStringLiteral("Pune"));
    EXPECT_EQ(bar->value(), 80);
    EXPECT_EQ(overview->sectionAction(QStringLiteral("Social Media Links")), edit);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(overview->businessSwitch(QStringLiteral("no_show")), toggle);
    EXPECT_EQ(overview->findChild<QWidget *>(QStringLiteral("activityBox"))->findChildren<QWidget *>(), entries);
    EXPECT_EQ(screen->header(), header); // nothing in it changed
}

TEST_F(MobileLeadTest, WithoutAnyLeadIdTheScreenSaysSoAndAsksNothing)
{
    startLeads();
    // Drops what starting the controller may have asked for, so that only this page's requests are
    // looked at.
    backend.clearRequests();
    // No lead was selected before, so there is no held id to fall back on once the text "42" is
    // turned down.
    LeadDetailsScreen screen({{QStringLiteral("id"), QStringLiteral("42")}}); // a text is not an id
    EXPECT_EQ(screen.state(), State::InvalidId);
    QTest::qWait(20);
    EXPECT_TRUE(backend.requestsTo("GET", QStringLiteral("/records/42/")).isEmpty());
}

TEST_F(MobileLeadTest, AnotherLeadsRecordNeverShowsUnderTheNewId)
{
    LeadsController &controller = startLeads();
    answerLead(leadRecord(17));
    // Leaves lead 17 in the controller as the held record, the one that could wrongly appear when
    // 42 is opened.
    runTask(controller.fetchLeadById(17));
    // The 150 ms keep lead 42 unanswered while the checks right after the opening run.
    backend.answer("GET", QStringLiteral("/records/42/"),
                   loopback::Answer::json(leadRecord(42, {{QStringLiteral("name"), QStringLiteral("grace")}}))
                       .withDelay(std::chrono::milliseconds(150)));
    LeadDetailsScreen *screen = openDetail({{QStringLiteral("id"), 42}});
    EXPECT_EQ(screen->state(), State::Loading);
    // A record is held at this point, but its id is not the one asked for, so the page has no
    // overview at all rather than one with lead 17 in it.
    EXPECT_EQ(screen->overviewTab(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->state() == State::Profile; }));
    EXPECT_EQ(screen->overviewTab()->lead().id, 42);
    // The stored first name "grace" is shown with a capital and joined with the last name from the
    // fixture's record.
    EXPECT_EQ(LeadDetailsScreen::displayOf(screen->overviewTab()->lead()).fullName, QStringLiteral("Grace Lovelace"));
}

// A sheet's save that answers after its sheet was dragged away and another
// lead opened reloads nothing over the lead now shown: that lead's profile
// and its log stay as they are.
TEST_F(MobileLeadTest, ASaveAnsweredOnceAnotherLeadShowsLeavesThatLeadsProfileAndLog)
{
    LeadsController &controller = startLeads();
    // Registers the edit sheets; the Edit link clicked below needs them to open one.
    registerFieldsLeadScreens();
    TestClock clock; // the save answers when the test moves time on
    answerLead(leadRecord(42));
    LeadDetailsScreen *screen = openAndLoad(42);
    backend.answer("PUT", QStringLiteral("/records/*/"),
                   loopback::Answer::json(leadRecord(42, {{QStringLiteral("city"), QStringLiteral("Pune")}}))
                       .withDelay(std::chrono::milliseconds(500)));
    // The sheet is reached through the profile's own Edit link, so its save carries the same
    // reload callback as in the app.
    QAbstractButton *edit = screen->overviewTab()->sectionAction(QStringLiteral("Social Media Links"));
    ASSERT_NE(edit, nullptr);
    edit->click();
    settleAnimations();
    auto *sheet = window->findChild<LeadEditSheet *>();
    ASSERT_NE(sheet, nullptr);
    sheet->save();
    // The request must have reached the backend before the sheet is closed, or there would be no
    // late answer to test.
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("PUT", QStringLiteral("/records/42/")).isEmpty(); }));
    overlay->closeAllLayers(); // dragged away while it saves
    settleAnimations();

    const QJsonArray logs{logEntry(QStringLiteral("lead_updated"), QStringLiteral("2026-01-05T09:00:00"), QStringLiteral("Bob"))};
    answerLead(leadRecord(43, {{QStringLiteral("name"), QStringLiteral("grace")}}), logs);
    screen = openAndLoad(43);
    ASSERT_EQ(controller.logsOf(43).size(), 1);
    // Counted once lead 43 is shown, so that a higher count later can only come from the late
    // answer for 42.
    const qsizetype asked = backend.requestsTo("GET", QStringLiteral("/records/42/")).size();
    // Exactly the delay given to the save's answer, which is therefore due now and not earlier.
    clock.step(500);
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() == backend.requests().size(); }));
    QTest::qWait(50); // the answer reaches the sheet's task, and what it asks for is answered
    // A reload started by mistake would send requests and raise the loading flags. Waiting for
    // both to settle lets its effect show; checking at once could pass too early.
    ASSERT_TRUE(waitUntil([&] {
        return backend.answersSent() == backend.requests().size() && !controller.isLoadingDetails() && !controller.isLoadingLogs();
    }));

    EXPECT_EQ(backend.requestsTo("GET", QStringLiteral("/records/42/")).size(), asked) << "no reload of the lead left";
    EXPECT_EQ(screen->state(), State::Profile);
    EXPECT_EQ(controller.leadDetails()->id, 43);
    EXPECT_EQ(controller.logsOf(43).size(), 1) << "the shown lead's log stays";
}

TEST_F(MobileLeadTest, LoadFailuresShowTheErrorStateEvenWithTheLeadStored)
{
    startLeads();
    struct Case {
        const char *what;
        loopback::Answer lead;
        QString error;
    };
    // In the first case the lead itself loads and only its company 9 fails: the page shows a
    // general text and not the server's "boom". In the second the server's own detail is shown as
    // it came.
    const QList<Case> cases{
        {"linked company fails", loopback::Answer::json(leadRecord(42, {{QStringLiteral("associated_company"), 9}})),
         QStringLiteral("Failed to load associated company")},
        {"lead refused", loopback::Answer::detail(404, QStringLiteral("Not found.")), QStringLiteral("Not found.")},
    };
    backend.answer("GET", QStringLiteral("/companies/9/"), loopback::Answer::detail(500, QStringLiteral("boom")));
    backend.answer("GET", QStringLiteral("/records/get_lead_logs/"), loopback::Answer::json(QJsonArray()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the held record, so that no case starts from what the one before may have left; a
        // held lead would open straight as a profile.
        platform::Locator::instance().find<LeadsController>().leadDetails.set(std::nullopt);
        backend.answer("GET", QStringLiteral("/records/42/"), c.lead);
        LeadDetailsScreen screen({{QStringLiteral("id"), 42}});
        ASSERT_TRUE(waitUntil([&] { return screen.state() == State::LoadError; }));
        EXPECT_EQ(screen.errorText(), c.error);
        // The error state replaces the profile, tabs included.
        EXPECT_EQ(screen.tabBar(), nullptr);
    }
}

// displayOf is a static function of the record alone, so the cases need neither a controller nor a
// page.
TEST_F(MobileLeadTest, HeaderValuesFollowTheRecord)
{
    struct Case {
        const char *what;
        QJsonObject extra;
        QString phone;
        QStringList chips;
    };
    // A corporate phone of blanks counts as none, so the mobile phone is shown with each run of
    // blanks cut to one: "+91  98765   43210" becomes "+91 98765 43210". A missing stage still
    // gets a chip, "Stage: N/A", while a missing role or status gets none. Stored values such as
    // "in_progress" are shown as words, "In Progress".
    const QList<Case> cases{
        {"mobile phone with inner blanks, no business info",
         {{QStringLiteral("corporate_phone"), QStringLiteral("  ")},
          {QStringLiteral("mobile_phone"), QStringLiteral("+91  98765   43210")}},
         QStringLiteral("+91 98765 43210"),
         {QStringLiteral("Stage: N/A")}},
        {"role, status and stage",
         {{QStringLiteral("seniority"), QStringLiteral("Senior")},
          {QStringLiteral("title"), QStringLiteral("CTO")},
          {QStringLiteral("partner_assignments"),
           QJsonArray{QJsonObject{{QStringLiteral("status"), QStringLiteral("in_progress")}}}},
          {QStringLiteral("business_info"), QJsonObject{{QStringLiteral("lead_stage"), QStringLiteral("qualified")}}}},
         QString(),
         {QStringLiteral("Senior • CTO"), QStringLiteral("Status: In Progress"), QStringLiteral("Stage: Qualified")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto display = LeadDetailsScreen::displayOf(LeadDetails::fromJson(StoredRecord::fromAnswer(leadRecord(1, c.extra))));
        EXPECT_EQ(display.fullName, QStringLiteral("Ada Lovelace"));
        EXPECT_EQ(display.phone, c.phone);
        EXPECT_EQ(display.chips, c.chips);
    }
}

TEST_F(MobileLeadTest, HeaderButtonsAndVerifiedMark)
{
    startLeads();
    // The e-mail is overridden with an empty text because the fixture's record has one; the second
    // half of the test relies on that default.
    answerLead(leadRecord(42, {{QStringLiteral("email"), QString()},
                               {QStringLiteral("mobile_phone"), QStringLiteral("(555) 010-2030")},
                               {QStringLiteral("verified"), false}}));
    LeadDetailsScreen *screen = openAndLoad(42);
    ASSERT_NE(screen->callButton(), nullptr);
    // The blanks, brackets and dash are taken out for dialling: "(555) 010-2030" becomes
    // "5550102030".
    EXPECT_EQ(screen->callButton()->dialText(), QStringLiteral("5550102030"));
    EXPECT_EQ(screen->emailButton(), nullptr); // no e-mail: only "Meet" in the row
    ASSERT_NE(screen->meetButton(), nullptr);
    EXPECT_EQ(screen->meetButton()->request().sourceType, QStringLiteral("leads"));
    // The request carries the lead's id as text, though the record holds a number.
    EXPECT_EQ(screen->meetButton()->request().sourceId, QStringLiteral("42"));
    EXPECT_FALSE(screen->showsVerifiedMark());

    // The meeting step is the meetings feature's: the button hands the request to it.
    LeadMeetingRequest asked;
    LeadMeetingSeam::setOpener([&asked](QWidget *, LeadMeetingRequest request) -> QCoro::Task<void> {
        asked = std::move(request);
        co_return;
    });
    screen->meetButton()->click();
    EXPECT_TRUE(waitUntil([&] { return asked.sourceId == QStringLiteral("42"); }));
    // The opener is shared by the whole program and refers to the local variable above, so it must
    // be taken out before that variable goes.
    LeadMeetingSeam::setOpener({});

    // This record keeps the fixture's defaults, an e-mail and no phone, so the buttons are the
    // other way round: e-mail present, call missing.
    answerLead(leadRecord(43, {{QStringLiteral("verified"), true}}));
    LeadDetailsScreen *verified = openAndLoad(43);
    EXPECT_TRUE(verified->showsVerifiedMark());
    EXPECT_EQ(verified->callButton(), nullptr);
    ASSERT_NE(verified->emailButton(), nullptr);
}

// A long role text does not push the status and stage chips out of the
// header: the chips wrap onto a centred second row inside the open header,
// also after the page is made narrower.
TEST_F(MobileLeadTest, HeaderChipsWrapInsideTheOpenHeader)
{
    startLeads();
    answerLead(leadRecord(42, {{QStringLiteral("seniority"), QStringLiteral("Senior Vice President")},
                               {QStringLiteral("title"), QStringLiteral("Global Head of Partnerships")},
                               {QStringLiteral("business_info"), QJsonObject{{QStringLiteral("lead_stage"), QStringLiteral("qualified")}}},
                               {QStringLiteral("partner_assignments"),
                                QJsonArray{QJsonObject{{QStringLiteral("status"), QStringLiteral("in_progress")}}}}}));
    window->resize(400, 760);
    LeadDetailsScreen *screen = openAndLoad(42);
    // Run once for each width. The chips are looked up afresh each time, as a resize may have made
    // new ones, and their places are taken relative to the header's content so that the boxes can
    // be compared.
    const auto checkChips = [&] {
        settleAnimations();
        QWidget *content = screen->header()->content();
        const QList<QWidget *> chips = content->findChild<QWidget *>(QStringLiteral("leadChips"))
                                           ->findChildren<QWidget *>(QStringLiteral("chip"));
        ASSERT_EQ(chips.size(), 3);
        int lowest = 0;
        for (QWidget *chip : chips) {
            const QRect box(chip->mapTo(content, QPoint(0, 0)), chip->size());
            EXPECT_GE(box.left(), 0) << chip->property("text").toString().toStdString();
            EXPECT_LE(box.right(), content->width());
            // Measured against the height of the open header, because a chip below that line would
            // be cut off even if the content itself were taller.
            EXPECT_LE(box.bottom(), screen->header()->expandedHeight());
            // Despite its name this is the largest top edge, the start of the lowest row. With
            // tops of 100, 100 and 132 it is 132, above the first chip's 100; on a single row both
            // would be 100 and the check below would fail.
            lowest = std::max(lowest, box.top());
        }
        // Not all on one row.
        EXPECT_GT(lowest, chips.first()->mapTo(content, QPoint(0, 0)).y());
    };
    checkChips();
    saveShot(window.get(), QStringLiteral("mobile_header_long_role.png"));
    // The page stays open while the window narrows, so this tests a new layout of existing chips
    // and not just the first one.
    window->resize(320, 760);
    checkChips();
}

class MobileLeadDeleteTest : public MobileLeadTest
{
protected:
    // Sets up a trap: leads 7 and 8 are selected in the list while 42 is the one shown. A delete
    // that went by the selection would hit the wrong records.
    LeadDetailsScreen *openSelected()
    {
        LeadsController &controller = startLeads();
        controller.leads.assignAll({Lead::fromJson(StoredRecord::fromAnswer(leadRow(7))), Lead::fromJson(StoredRecord::fromAnswer(leadRow(8))), Lead::fromJson(StoredRecord::fromAnswer(leadRow(42)))});
        // Set by hand to match the three rows, so that a successful delete can be seen to lower it
        // to 2.
        controller.totalCount.set(3);
        controller.selectedIds.assignAll({7, 8});
        controller.isSelectionMode.set(true);
        answerLead(leadRecord(42));
        return openAndLoad(42);
    }

    void confirm(LeadDetailsScreen *screen, const QString &button)
    {
        // The delete is started but not waited for, since it cannot end before a button of its
        // dialog is clicked.
        screen->deleteLead();
        ASSERT_TRUE(waitUntil([&] { return dialogButton(button) != nullptr; }));
        auto *text = window->findChild<QLabel *>(QStringLiteral("confirmText"));
        ASSERT_NE(text, nullptr);
        // One lead, although two are selected: the question is about the lead shown.
        EXPECT_EQ(text->text(), QStringLiteral("Are you sure you want to delete 1 lead?"));
        dialogButton(button)->click();
    }
};

TEST_F(MobileLeadDeleteTest, DeletesOnlyThisLeadOnTheServerAndCloses)
{
    LeadDetailsScreen *screen = openSelected();
    backend.answer("DELETE", QStringLiteral("/records/42/"), loopback::Answer::noContent());
    confirm(screen, QStringLiteral("Delete"));
    ASSERT_TRUE(waitUntil([&] { return mobileRouter->currentRoute() == QStringLiteral("/home"); }));
    EXPECT_EQ(backend.countOf("DELETE", QStringLiteral("/records/42/")), 1);
    EXPECT_EQ(backend.countOf("DELETE", QStringLiteral("/records/7/")), 0);
    EXPECT_EQ(backend.countOf("DELETE", QStringLiteral("/records/8/")), 0);
    LeadsController &controller = leads();
    // The selection belongs to the list page and must outlive a delete made from the detail.
    EXPECT_EQ(controller.selectedIds(), (QList<qint64>{7, 8}));
    // Only the row of lead 42 has left the list, and the total has gone down with it from 3 to 2.
    EXPECT_EQ(controller.leads.size(), 2);
    EXPECT_EQ(controller.totalCount(), 2);
    EXPECT_TRUE(toasts().contains(QStringLiteral("Leads deleted successfully")));
}

TEST_F(MobileLeadDeleteTest, CancelDeletesNothing)
{
    LeadDetailsScreen *screen = openSelected();
    // The header's "more" menu: blue dots, one red "Delete lead" that asks first.
    auto *more = screen->findChild<MoreMenuButton *>(QStringLiteral("moreMenu"));
    ASSERT_NE(more, nullptr);
    // The icon is drawn to an image so that its colour can be read from the pixels.
    const QImage dots = more->icon().pixmap(20, 20).toImage();
    bool blue = false;
    // The scan ends at the first nearly opaque pixel of exactly this blue. The softened edges of
    // the dots are partly transparent, so the alpha limit leaves them out.
    for (int y = 0; y < dots.height() && !blue; ++y)
        for (int x = 0; x < dots.width() && !blue; ++x)
            blue = dots.pixelColor(x, y).alpha() > 200 && dots.pixelColor(x, y).rgb() == QColor(0x2196F3).rgb();
    EXPECT_TRUE(blue);
    ASSERT_EQ(more->items().size(), 1);
    EXPECT_EQ(more->items().first().label, QStringLiteral("Delete lead"));
    EXPECT_TRUE(more->items().first().destructive);
    const QList<QAbstractButton *> entries = more->openMenu();
    ASSERT_EQ(entries.size(), 1);
    entries.first()->click();
    ASSERT_TRUE(waitUntil([&] { return dialogButton(QStringLiteral("Cancel")) != nullptr; }));
    dialogButton(QStringLiteral("Cancel"))->click();
    // An absent request cannot be waited for, so a short pause gives a wrong one time to arrive.
    QTest::qWait(30);
    EXPECT_EQ(backend.countOf("DELETE", QStringLiteral("/records/42/")), 0);

    // Asks a second time, now through deleteLead() directly, which also shows that a cancelled
    // delete does not block the next one.
    confirm(screen, QStringLiteral("Cancel"));
    QTest::qWait(30);
    EXPECT_EQ(backend.countOf("DELETE", QStringLiteral("/records/42/")), 0);
    EXPECT_EQ(mobileRouter->currentRoute(), QStringLiteral("/lead-detail"));
}

TEST_F(MobileLeadDeleteTest, ARefusedDeleteKeepsThePageAndTheRow)
{
    LeadDetailsScreen *screen = openSelected();
    // The body is plain text, so there is no detail to show, and the message comes from the count
    // of deleted and failed leads.
    backend.answer("DELETE", QStringLiteral("/records/42/"), loopback::Answer::raw("oops", "text/plain", 500));
    confirm(screen, QStringLiteral("Delete"));
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(QStringLiteral("0 deleted, 1 failed")); }));
    EXPECT_EQ(mobileRouter->currentRoute(), QStringLiteral("/lead-detail"));
    // The row and the open profile must both survive, because the lead still exists on the server.
    EXPECT_EQ(leads().leads.size(), 3);
    EXPECT_EQ(screen->state(), State::Profile);
}
