// The desktop scheduler of the record pages and the hand-off of the "Meet"
// buttons, offscreen against the loopback backend.

#include "tests/app/meetings/meetings_fixture.h"
#include "tests/support/shown_icons.h"

#include "app/lead_screens/mobile/lead_contact_actions.h"
#include "app/meetings/desktop/desktop_meeting_scheduler.h"
#include "app/meetings/desktop/meetings_screen_desktop.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "app/meetings/meetings_feature.h"
#include "app/meetings/schedule_meeting.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_page_chrome.h"
#include "tests/support/screen_shots.h"
#include "tests/support/keeps_place.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

QJsonObject schedulerSlots()
{
    // 10:00–11:00 in Kolkata on 15 December.
    return {{u"date"_s, u"2026-12-15"_s}, {u"timezone"_s, u"Asia/Kolkata"_s},
            {u"free_slots"_s, QJsonArray{QJsonObject{{u"free_from"_s, u"2026-12-15T04:30:00Z"_s},
                                                     {u"free_to"_s, u"2026-12-15T05:30:00Z"_s}}}},
            {u"total_slots"_s, 1}};
}

QPushButton *slotTile(QWidget *panel, const QString &slot)
{
    // The newest tile: a rebuilt grid's old tiles wait for their deletion.
    QPushButton *found = nullptr;
    for (QPushButton *tile : panel->findChildren<QPushButton *>(u"slotTile"_s))
        if (tile->property("slot").toString() == slot)
            found = tile;
    return found;
}

} // namespace

TEST_F(MeetingsTest, SchedulerPicksADayAndAFreeSlot)
{
    backend.answer("GET", u"/google/calendar/slots/"_s, Answer::json(schedulerSlots()));
    auto *panel = show(new DesktopMeetingScheduler(u"lead"_s, u"42"_s, u"ann@example.com"_s));
    auto &controller = platform::Locator::instance().find<MeetingController>();
    ASSERT_TRUE(waitUntil([&] { return !controller.isSlotLoading() && !controller.timeSlots.isEmpty(); }));

    // December 2026 starts on a Tuesday: two leading cells, 42 in all.
    const QList<QToolButton *> cells = panel->calendar()->cells();
    ASSERT_EQ(cells.size(), 42);
    EXPECT_EQ(cells.at(2)->property("date").toDate(), QDate(2026, 12, 1));
    EXPECT_EQ(panel->calendar()->title()->text(), u"December 2026"_s);
    // Yesterday does nothing.
    cells.at(2 + 13)->click();
    EXPECT_EQ(controller.selectedDate(), QDate(2026, 12, 15));

    EXPECT_EQ(panel->summary()->text(), u"Pick a date and slot to continue."_s);
    QPushButton *busy = slotTile(panel, u"09:30 AM - 10:00 AM"_s);
    ASSERT_TRUE(busy);
    EXPECT_FALSE(busy->isEnabled());
    QPushButton *free = slotTile(panel, u"10:00 AM - 10:30 AM"_s);
    ASSERT_TRUE(free);
    free->click();
    EXPECT_EQ(panel->summary()->text(), u"Tue, 15 Dec 2026 · 10:00 AM - 10:30 AM"_s);
    // The chosen tile leads with its check-circle; the address chip leaves by its cross.
    EXPECT_TRUE(test_support::findIcon(slotTile(panel, u"10:00 AM - 10:30 AM"_s), u"circle_check"_s));
    EXPECT_FALSE(test_support::findIcon(slotTile(panel, u"10:30 AM - 11:00 AM"_s), u"circle_check"_s));
    EXPECT_TRUE(test_support::findIcon(panel->findChild<QToolButton *>(u"removeEmail"_s), u"close"_s));
    // The section headers, the slot pane, the month buttons and the summary strip show their icons.
    for (const QString &icon : {u"clock"_s, u"notes"_s, u"calender"_s, u"arrow_left"_s, u"arrow_right_small"_s})
        EXPECT_TRUE(test_support::findIcon(panel, icon)) << icon.toStdString();
    saveShot(*panel, u"meetings"_s, u"desktop_meeting_scheduler"_s);

    // Reset keeps the day and the record's address and drops the slot.
    controller.attendees.add(u"bob@example.com"_s);
    panel->resetButton()->click();
    EXPECT_EQ(controller.selectedDate(), QDate(2026, 12, 15));
    EXPECT_FALSE(controller.selectedSlot());
    EXPECT_EQ(controller.attendees(), QList<QString>{u"ann@example.com"_s});
    EXPECT_EQ(panel->summary()->text(), u"Pick a date and slot to continue."_s);

    // A new day drops the slot chosen before.
    slotTile(panel, u"10:00 AM - 10:30 AM"_s)->click();
    cells.at(2 + 15)->click();
    EXPECT_EQ(controller.selectedDate(), QDate(2026, 12, 16));
    EXPECT_FALSE(controller.selectedSlot());

    // Loading shows the spinner; a day without slots the empty calendar.
    ASSERT_TRUE(waitUntil([&] { return !controller.isSlotLoading(); }));
    controller.isSlotLoading.set(true);
    EXPECT_TRUE(panel->slotPane()->findChild<QWidget *>(u"slotSpinner"_s));
    controller.timeSlots.clear();
    controller.isSlotLoading.set(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(panel->slotPane()->findChild<QWidget *>(u"slotSpinner"_s));
    EXPECT_TRUE(test_support::findIcon(panel->slotPane(), u"calendar_blank"_s));
}

// The day's slots read again (a reload after a change, a retry) keep the
// reader's place in the slot pane and the form beside it.
TEST_F(MeetingsTest, SchedulerSlotsKeepTheReadersPlaceAcrossAReload)
{
    backend.answer("GET", u"/google/calendar/slots/"_s, Answer::json(schedulerSlots()));
    window->resize(1000, 420);
    auto *panel = show(new DesktopMeetingScheduler(u"lead"_s, u"42"_s, u"ann@example.com"_s));
    auto &controller = platform::Locator::instance().find<MeetingController>();
    ASSERT_TRUE(waitUntil([&] { return !controller.isSlotLoading() && controller.timeSlots.size() > 4; }));
    EXPECT_TRUE(keepsPlace({.page = panel, .reload = [&] {
                                QList<QString> fewer = controller.timeSlots();
                                fewer.removeLast();
                                controller.isSlotLoading.set(true);
                                controller.timeSlots.assignAll(fewer);
                                controller.isSlotLoading.set(false);
                            }}));
}

TEST_F(MeetingsTest, AnotherRecordsPanelStartsItsOwnAttendeeList)
{
    backend.answer("GET", u"/google/calendar/slots/"_s, Answer::json(schedulerSlots()));
    auto *first = show(new DesktopMeetingScheduler(u"contact"_s, u"1"_s, u"a@example.com"_s));
    auto &controller = platform::Locator::instance().find<MeetingController>();
    EXPECT_EQ(first->emails()->chipTexts(), QStringList{u"a@example.com"_s});
    delete first;
    EXPECT_TRUE(controller.sourceType().isEmpty());

    auto *second = show(new DesktopMeetingScheduler(u"contact"_s, u"2"_s, u"b@example.com"_s));
    EXPECT_EQ(second->emails()->chipTexts(), QStringList{u"b@example.com"_s});
    EXPECT_EQ(controller.sourceId(), u"2"_s);

    // The field takes a valid address once, refuses others and keeps them.
    QLineEdit *input = second->emails()->input();
    for (const QString &typed : {u" b@example.com "_s, u"c+crm@my-firm.example"_s, u"c+crm@my-firm.example"_s})
    {
        input->setText(typed);
        QTest::keyClick(input, Qt::Key_Return);
        EXPECT_TRUE(input->text().isEmpty());
    }
    input->setText(u"x@y.c"_s);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_TRUE(second->emails()->isInvalid());
    EXPECT_EQ(input->text(), u"x@y.c"_s);
    EXPECT_EQ(controller.attendees(), (QList<QString>{u"b@example.com"_s, u"c+crm@my-firm.example"_s}));
    // Many addresses wrap inside the box, the input after the last chip;
    // the input is the same one throughout, so typing goes on.
    for (int n = 0; n < 12; ++n)
        controller.attendees.add(u"person.number%1@example.com"_s.arg(n));
    settleAnimations();
    QCoreApplication::processEvents();
    EXPECT_EQ(second->emails()->input(), input);
    EXPECT_LE(second->emails()->width(), window->width());
    EXPECT_LE(second->emails()->sizeHint().width(), window->width());
    EXPECT_GT(input->y(), 0); // below the first line of chips
    EXPECT_EQ(second->emails()->chipTexts().size(), 14);

    // An empty address adds nothing.
    delete second;
    auto *third = show(new DesktopMeetingScheduler(u"deal"_s, u"3"_s, QString()));
    EXPECT_TRUE(third->emails()->chipTexts().isEmpty());
}

TEST_F(MeetingsTest, MeetButtonHandsOffToScheduling)
{
    registerMeetingsFeature();
    ASSERT_TRUE(LeadMeetingSeam::hasOpener());
    auto &nav = *new DesktopNavController;
    platform::Locator::instance().put(std::unique_ptr<DesktopNavController>(&nav));
    backend.answer("GET", u"/google/calendar/slots/"_s, Answer::json(schedulerSlots()));
    auto *button = show(new MeetingButtonUpdate(u"ann@example.com"_s, u"leads"_s, u"42"_s));

    // No status at all: nothing to decide on.
    button->click();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Unable to check Google Calendar integration"_s); }));
    EXPECT_FALSE(toastTexts().contains(u"Meeting scheduling is not available yet"_s));

    // Not connected: the connect sheet.
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, false}}));
    button->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<GoogleCalendarConnectSheet *>() != nullptr; }));
    for (const QString &icon : {u"calender"_s, u"info"_s})
        EXPECT_TRUE(test_support::findIcon(window->findChild<GoogleCalendarConnectSheet *>(), icon)) << icon.toStdString();
    CustomBottomSheet::close(window->findChild<GoogleCalendarConnectSheet *>());
    ASSERT_TRUE(waitUntil([&] {
        clock.step(50);
        return window->findChild<GoogleCalendarConnectSheet *>() == nullptr && !button->isBusy();
    }));

    // Connected: the person and the record go to the new-meeting form.
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}}));
    button->click();
    ASSERT_TRUE(waitUntil([&] { return nav.canPop(); }));
    auto &controller = platform::Locator::instance().find<MeetingController>();
    EXPECT_EQ(controller.attendees(), QList<QString>{u"ann@example.com"_s});
    EXPECT_EQ(controller.sourceType(), u"leads"_s);
    EXPECT_EQ(controller.sourceId(), u"42"_s);
    LeadMeetingSeam::setOpener({});
    ShellPages::clear();
}

// The button element: a 40-high row with the meeting icon and its words; a
// tap hands its person and record over like the record pages' "Meet".
TEST_F(MeetingsTest, ScheduleMeetingButtonHandsItsPersonOver)
{
    registerMeetingsFeature();
    auto &nav = *new DesktopNavController;
    platform::Locator::instance().put(std::unique_ptr<DesktopNavController>(&nav));
    backend.answer("GET", u"/google/calendar/slots/"_s, Answer::json(schedulerSlots()));
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}}));
    auto *button = show(new ScheduleMeetingButton(u"bo@example.com"_s, u"Contacts"_s, u"7"_s));
    EXPECT_EQ(button->height(), 40);
    EXPECT_EQ(button->text(), u"Schedule Meeting"_s);
    EXPECT_TRUE(test_support::findIcon(button, u"meeting"_s));
    button->click();
    ASSERT_TRUE(waitUntil([&] { return nav.canPop(); }));
    auto &controller = platform::Locator::instance().find<MeetingController>();
    EXPECT_EQ(controller.attendees(), QList<QString>{u"bo@example.com"_s});
    EXPECT_EQ(controller.sourceType(), u"Contacts"_s);
    EXPECT_EQ(controller.sourceId(), u"7"_s);
    LeadMeetingSeam::setOpener({});
    ShellPages::clear();
}

// On a small screen too: the dialog fits the window, its texts wrapped
// whole.
TEST_F(MeetingsTest, ConnectSheetLeadsToTheConnectDialog)
{
    window->resize(400, 720);
    auto *anchor = show(new QWidget);
    auto showing = ScheduleMeetingButton::showConnectSheet(anchor);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<GoogleCalendarConnectSheet *>() != nullptr; }));
    saveSettledShot(*window, u"meetings"_s, u"calendar_connect_sheet_small"_s, QSize(400, 720));
    window->findChild<GoogleCalendarConnectSheet *>()->nextButton()->click();
    ASSERT_TRUE(waitUntil([&] {
        clock.step(50);
        return window->findChild<ConnectGoogleCalendarDialog *>() != nullptr;
    }));
    saveSettledShot(*window, u"meetings"_s, u"calendar_connect_dialog_small"_s);
    auto *dialog = window->findChild<ConnectGoogleCalendarDialog *>();
    EXPECT_TRUE(dialog->parentWidget()->rect().contains(dialog->geometry())) << "not cut by its panel";
    EXPECT_GE(dialog->height(), dialog->heightForWidth(dialog->width()));
    window->findChild<ConnectGoogleCalendarDialog *>()->okButton()->click();
    ASSERT_TRUE(waitUntil([&] {
        clock.step(50);
        return showing.isReady();
    }));
}

TEST(MeetingsPage, PageSizeKeepsTheFirstRowShown)
{
    struct Case {
        int total, oldSize, page, newSize, expected;
    };
    for (const Case c : {Case{45, 20, 3, 50, 1}, Case{45, 20, 2, 100, 1}, Case{200, 20, 5, 50, 2}, Case{0, 20, 4, 50, 1}})
        EXPECT_EQ(MeetingsScreenDesktop::pageForNewSize(c.total, c.oldSize, c.page, c.newSize), c.expected)
            << c.total << ' ' << c.page << ' ' << c.newSize;
}

TEST_F(MeetingsTest, MeetingsPageShowsTabsPagesAndDeletes)
{
    QJsonArray rows;
    for (int i = 1; i <= 25; ++i)
        rows.append(meetingRow(i, {}, i % 5 == 0));
    // Descriptions are saved as plain text: what looks like markup is words.
    QJsonObject first = rows.at(0).toObject();
    first.insert(u"description"_s, u"Agenda <draft>\nIntroductions &amp; owners"_s);
    rows.replace(0, first);
    backend.handle("GET", u"/meetings/"_s, [rows](const loopback::RecordedRequest &request) {
        const int page = request.queryValue(u"page"_s).toInt();
        QJsonArray slice;
        for (int i = (page - 1) * 20; i < std::min<int>(rows.size(), page * 20); ++i)
            slice.append(rows.at(i));
        return Answer::json(meetingsPage(slice, int(rows.size())));
    });
    auto *page = show(new MeetingsScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return page->model()->viewRowCount() == 20; }));
    saveShot(*window, u"meetings"_s, u"meetings_screen_desktop"_s, QSize(1280, 860));
    // The description cell reads it whole, on one line.
    QStringList descriptions;
    for (int column = 0; column < page->model()->columns(); ++column)
        if (page->model()->columnInfo(column).key == u"description"_s)
            for (int row = 0; row < 2; ++row)
                descriptions << page->model()->cellContent(row, column).text;
    EXPECT_EQ(descriptions, (QStringList{u"Agenda <draft> Introductions &amp; owners"_s, u"—"_s}));
    // The schedule-type chips lead with their kind's icon.
    page->table()->grab();
    for (const QString &icon : {u"link"_s, u"edit_calendar"_s})
        EXPECT_TRUE(test_support::findIcon(page->table(), icon)) << icon.toStdString();
    // Page 2 needs the second server page.
    page->choosePage(2);
    ASSERT_TRUE(waitUntil([&] { return page->model()->viewRowCount() == 5; }));
    page->selectTab(2);
    EXPECT_EQ(page->model()->viewRowCount(), 5);
    EXPECT_EQ(page->page(), 1);
    page->selectTab(1);
    EXPECT_EQ(page->model()->viewRowCount(), 20);
    // A tap on a tab moves the choice of the strip the user pressed: the
    // strip stays, so its pill can animate to the new tab.
    DtTabStrip *strip = page->findChild<DtTabStrip *>();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->currentIndex(), 1);
    QTest::mouseClick(strip->pill(0), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->findChild<DtTabStrip *>(), strip);
    EXPECT_EQ(strip->currentIndex(), 0);
    EXPECT_EQ(page->model()->viewRowCount(), 20);
    page->selectTab(1);
    EXPECT_EQ(strip->currentIndex(), 1);

    // A refused delete is told.
    backend.answer("DELETE", u"/meetings/bulk_delete/"_s,
                   Answer::json(QJsonObject{{u"message"_s, u"Meeting is locked"_s}}, 400));
    auto &controller = platform::Locator::instance().find<MeetingController>();
    controller.selectedIds.assignAll({1});
    EXPECT_FALSE(runTask(controller.deleteSelectedMeetings()));
    EXPECT_EQ(controller.errorMessage(), u"Meeting is locked"_s);

    // Nothing to show: the empty calendar over "No meetings yet".
    controller.meetings.clear();
    EXPECT_EQ(page->emptyText()->text(), u"No meetings yet"_s);
    EXPECT_TRUE(page->emptyText()->isVisibleTo(page));
    auto *emptyIcon = qobject_cast<QWidget *>(test_support::findIcon(page->emptyText()->parentWidget(), u"calendar_blank"_s));
    ASSERT_TRUE(emptyIcon);
    EXPECT_TRUE(emptyIcon->isVisibleTo(page));

    // While the first page loads the placeholder has a strip per row the page shows.
    page->choosePageSize(10);
    controller.isLoading.set(true);
    const auto shownShimmer = [page]() -> DtListShimmer * {
        for (DtListShimmer *shimmer : page->findChildren<DtListShimmer *>())
            if (shimmer->isVisibleTo(page))
                return shimmer;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return shownShimmer() != nullptr; }));
    EXPECT_EQ(shownShimmer()->rowCount(), 10);
    controller.isLoading.set(false);
}

// The meetings table keeps the reader's place when a refresh brings a
// renamed meeting.
TEST_F(MeetingsTest, TheMeetingsTableKeepsTheReadersPlaceAcrossARefresh)
{
    const auto rows = [](const QString &renamed) {
        QJsonArray list;
        for (int i = 1; i <= 20; ++i)
            list.append(meetingRow(i, i == 12 ? renamed : QString()));
        return Answer::json(meetingsPage(list));
    };
    backend.answer("GET", u"/meetings/"_s, rows(u"Roadmap"_s));
    window->resize(1280, 560);
    auto *page = show(new MeetingsScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return page->model()->viewRowCount() == 20; }));
    settleAnimations();
    auto &controller = platform::Locator::instance().find<MeetingController>();
    backend.answer("GET", u"/meetings/"_s, rows(u"Roadmap review"_s));
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] { runTask(controller.refreshMeetings()); }}));
}
