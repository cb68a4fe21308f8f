// The desktop new-meeting page, its link tab and event-type drawer, the
// meeting editor and the time-zone drawer, offscreen against the loopback
// backend.

#include "tests/app/meetings/meetings_fixture.h"

#include <QScrollArea>
#include "platform/overlay/overlay_host.h"
#include "app/meetings/mobile/meeting_link_tab.h"
#include "tests/support/shown_icons.h"
#include "tests/support/app_look.h"
#include "tests/support/qt_printers.h"
#include "tests/support/readability.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "tests/support/stored_fixture.h"

#include "app/core/box_store.h"
#include "app/core/env_settings.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/meetings/desktop/add_meeting_screen_desktop.h"
#include "app/meetings/desktop/desktop_meeting_scheduler.h"
#include "app/meetings/desktop/meeting_edit_screen_desktop.h"
#include "app/meetings/desktop/meeting_link_tab_desktop.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/meetings/desktop/meeting_slot_card.h"
#include "app/meetings/desktop/time_zone_picker_drawer.h"
#include "app/meetings/mobile/add_meetings.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/meetings/mobile/meeting_form_parts.h"
#include "app/meetings/mobile/meeting_link_tab.h"
#include "app/meetings/mobile/meeting_screen.h"
#include "app/meetings/meeting_calendar_status.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/small_views.h"
#include "tests/support/shown_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <functional>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Free from `from` to `to` (UTC instants) on `day`.
QJsonObject pagesSlots(const QString &day, const QString &from, const QString &to)
{
    // `day` fills only the answer's date; the free tiles come from the two instants. From 04:30Z
    // to 05:30Z gives the hour from 10:00 to 11:00 in Kolkata, which is two slots of 30 minutes or
    // one of 60.
    return {{u"date"_s, day}, {u"timezone"_s, u"Asia/Kolkata"_s},
            {u"free_slots"_s, QJsonArray{QJsonObject{{u"free_from"_s, from}, {u"free_to"_s, to}}}},
            {u"total_slots"_s, 1}};
}

// `count` event types, "Type 1" on.
Answer pagesEventTypes(int count)
{
    QJsonArray list;
    // Ids run from 1, so a call with a larger count gives the same rows with new ones at the end.
    // The tests that check the reader's place reload with such a longer list.
    for (int id = 1; id <= count; ++id)
        list.append(QJsonObject{{u"id"_s, id}, {u"name"_s, u"Type %1"_s.arg(id)}, {u"slug"_s, u"type-%1"_s.arg(id)},
                                {u"duration"_s, 30}, {u"color"_s, u"#4CAF50"_s}, {u"location_type"_s, u"google_meet"_s},
                                {u"max_days_in_future"_s, 60}, {u"min_notice_hours"_s, 4}});
    return Answer::json(list);
}

// Every day of the week open from 9 to 5.
QJsonArray pagesWeekHours()
{
    QJsonArray hours;
    // QLocale numbers its days from 1 for Monday, while `day_of_week` starts at 0, hence day + 1.
    // The C locale gives English names whatever the machine's language is. The record's id is day
    // + 1 as well: Sunday is at place 6 and has id 7.
    for (int day = 0; day < 7; ++day)
        hours.append(QJsonObject{{u"id"_s, day + 1}, {u"day_of_week"_s, day}, {u"day_name"_s, QLocale::c().dayName(day + 1)},
                                 {u"start_time"_s, u"09:00:00"_s}, {u"end_time"_s, u"17:00:00"_s}, {u"is_available"_s, true}});
    return hours;
}

// A cell counts only if it shows text as well as holding the date, so a blank cell is passed over.
// The result is null when the month on show has no such day; callers use it unchecked and
// therefore ask for days of December 2026, the month the calendar opens at.
QToolButton *pagesDayCell(MeetingMonthCalendar *calendar, const QDate &day)
{
    for (QToolButton *cell : calendar->cells())
        if (cell->property("date").toDate() == day && !cell->text().isEmpty())
            return cell;
    return nullptr;
}

// Posted layout and paint events run first, so the picture shows the window as the last step left
// it.
void pagesShot(QWidget *window, const QString &name)
{
    QCoreApplication::processEvents();
    saveShot(*window, u"boards"_s, name);
}

// Checks that the text fits its button and stands out from the ground behind it by a contrast of
// at least 3. The messages carry the object name and the text, since callers run this over several
// buttons and a bare failure would not say which one it was.
void expectTileReadable(QPushButton &button)
{
    const std::string name = button.objectName().toStdString() + " \"" + button.text().toStdString() + "\"";
    EXPECT_TRUE(textFitsButton(button)) << name;
    EXPECT_GE(drawnContrast(button), 3.0) << name;
}

} // namespace

// Takes the manual tab from empty to sent: a refused create, a day, a slot, another length, the
// attendees, then the POST. The body at the end has to mirror the last choices and not the first:
// 10:00 to 11:00 in Kolkata is 04:30Z to 05:30Z, with 60 minutes as its length.
TEST_F(MeetingsTest, NewMeetingPageCreatesAndLeaves)
{
    // The locator takes ownership on the next line; the reference stays good as long as the
    // locator holds the controller, so it must not be deleted here.
    auto &nav = *new DesktopNavController;
    platform::Locator::instance().put(std::unique_ptr<DesktopNavController>(&nav));
    // 10:00–11:00 in Kolkata on 15 December.
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(pagesSlots(u"2026-12-15"_s, u"2026-12-15T04:30:00Z"_s, u"2026-12-15T05:30:00Z"_s)));
    backend.answer("GET", u"/working-hours/"_s, Answer::json(QJsonArray()));
    // A QPointer, because the page is taken off the navigation at the end; should it be deleted
    // then, the pointer turns null and does not dangle.
    QPointer<AddMeetingScreenDesktop> page = show(new AddMeetingScreenDesktop);
    // The page has to be on the navigation stack, because its leaving is later read from
    // nav.canPop() turning false.
    nav.push(page, u"Add Meeting"_s);
    auto &controller = platform::Locator::instance().find<MeetingController>();
    EXPECT_EQ(page->tabIndex(), 0);
    page->selectTab(1);

    // With no day chosen the card shows a text in place of tiles.
    EXPECT_EQ(page->slotCard()->stateText(), u"Pick a date first"_s);
    EXPECT_FALSE(page->createButton()->isEnabled());
    // Nothing filled in: both checks speak and nothing is sent.
    runTask(page->create());
    EXPECT_TRUE(page->titleError()->isVisibleTo(page));
    EXPECT_TRUE(page->emailsError()->isVisibleTo(page));

    // Yesterday is inert; today loads its slots.
    pagesDayCell(page->calendar(), QDate(2026, 12, 14))->click();
    // The click on the 14th, the day before the test clock's today, left the date unset.
    EXPECT_FALSE(controller.selectedDate().has_value());
    pagesDayCell(page->calendar(), QDate(2026, 12, 15))->click();
    ASSERT_TRUE(waitUntil([&] { return page->slotCard()->tile(u"10:00 AM - 10:30 AM"_s) != nullptr; }));
    // Busy times are shown as well, as disabled tiles: 09:30 lies just before the free hour that
    // starts at 10:00.
    QPushButton *busy = page->slotCard()->tile(u"09:30 AM - 10:00 AM"_s);
    ASSERT_TRUE(busy);
    EXPECT_FALSE(busy->isEnabled());
    // Kept as pointers, so being equal after the pick means the very same buttons and not new ones
    // with the same texts.
    const QList<QPushButton *> before = page->slotCard()->tiles();
    page->slotCard()->tile(u"10:30 AM - 11:00 AM"_s)->click();
    // A pick keeps the day's tiles and only moves the chosen look.
    EXPECT_EQ(page->slotCard()->tiles(), before);
    EXPECT_TRUE(page->slotCard()->tile(u"10:30 AM - 11:00 AM"_s)->property("chosen").toBool());

    // A new length drops the slot and reloads the day.
    emit page->durationBox()->picked(2);
    // Entry 2 of the length box is one hour.
    EXPECT_EQ(controller.selectedDuration(), u"1h"_s);
    EXPECT_FALSE(controller.selectedSlot().has_value());
    // At 60 minutes the free hour holds exactly one slot, 10:00 to 11:00. A tile with that text
    // cannot come from the old 30-minute grid, so finding it shows that the day was loaded again.
    ASSERT_TRUE(waitUntil([&] { return page->slotCard()->tile(u"10:00 AM - 11:00 AM"_s) != nullptr; }));
    page->slotCard()->tile(u"10:00 AM - 11:00 AM"_s)->click();

    QTest::keyClicks(page->titleInput(), u"Kick-off"_s);
    // Day, slot and title are there, but no attendee yet, and that is enough to keep the button
    // off.
    EXPECT_FALSE(page->createButton()->isEnabled());
    // Enter and the add button at the input's end add alike.
    QToolButton *addEmail = page->emails()->addButton();
    ASSERT_TRUE(addEmail);
    EXPECT_TRUE(test_support::findIcon(addEmail, u"plus"_s));
    // geometry() is in the parent's coordinates, so the comparison with the input's own rect makes
    // sense because the button is a child of the input.
    EXPECT_TRUE(page->emails()->input()->rect().contains(addEmail->geometry())) << "at the input's end";
    struct Entry {
        QString typed;
        bool byButton;
    };
    // The three entries go in by Return, by the button, and by the button again. The first two
    // have spaces around the address, and the third repeats the first.
    for (const Entry &entry : {Entry{u"  ann+crm@my-firm.example "_s, false}, Entry{u" bo@my-firm.example"_s, true},
                               Entry{u"ann+crm@my-firm.example"_s, true}}) {
        page->emails()->input()->setText(entry.typed);
        if (entry.byButton)
            addEmail->click();
        else
            QTest::keyClick(page->emails()->input(), Qt::Key_Return);
        EXPECT_TRUE(page->emails()->input()->text().isEmpty()) << entry.typed.toStdString();
    }
    // Three entries leave two attendees: the spaces are cut before the address is compared and
    // stored, and the repeated one is told by a toast and not added. The input is emptied in each
    // case.
    EXPECT_EQ(controller.attendees(), (QList<QString>{u"ann+crm@my-firm.example"_s, u"bo@my-firm.example"_s}));
    // Climbs from the attendee box to the nearest scroll area around it and scrolls there, so the
    // picture shows the chips even if the form is longer than the window.
    for (QWidget *up = page->emails(); up; up = up->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(up)) {
            area->ensureWidgetVisible(page->emails());
            break;
        }
    pagesShot(window.get(), u"add_meeting_attendees"_s);
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Email already added"_s); }));
    EXPECT_TRUE(page->createButton()->isEnabled());
    pagesShot(window.get(), u"add_meeting_manual"_s);
    EXPECT_TRUE(test_support::findIcon(page, u"arrow_left"_s)); // "Back to Meetings"
    // While a create runs the button shows a white spinner in place of its text.
    controller.isSaving.set(true);
    // The flag is set by hand, so the busy look can be checked without a request under way.
    auto *spinner = page->createButton()->findChild<QWidget *>(u"buttonSpinner"_s);
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(spinner->isVisibleTo(page));
    EXPECT_TRUE(page->createButton()->text().isEmpty());
    EXPECT_FALSE(page->createButton()->isEnabled());
    // Has to be taken back before the real create: the button is off while saving, and a click on
    // it would do nothing.
    controller.isSaving.set(false);
    EXPECT_FALSE(spinner->isVisibleTo(page));
    EXPECT_EQ(page->createButton()->text(), u"Create Meeting"_s);

    backend.answer("POST", u"/meetings/"_s,
                   Answer::json(QJsonObject{{u"message"_s, u"Meeting created"_s}, {u"meeting"_s, meetingRow(9)}}, 201));
    page->createButton()->click();
    // The page leaves by itself once the create has succeeded; that the stack cannot be popped any
    // more is the sign of it.
    ASSERT_TRUE(waitUntil([&] { return !nav.canPop(); }));
    const QJsonObject body = backend.requestsTo("POST", u"/meetings/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"start"_s).toString(), u"2026-12-15T04:30:00Z"_s);
    EXPECT_EQ(body.value(u"end"_s).toString(), u"2026-12-15T05:30:00Z"_s);
    EXPECT_EQ(body.value(u"time_zone"_s).toString(), u"Asia/Kolkata"_s);
    // The length follows the box's last choice, one hour, not the half hour the page began with.
    EXPECT_EQ(body.value(u"time_duration"_s).toInt(), 60);
}

// The new-meeting form keeps the title being typed and the reader's place at
// its foot when the day's slots arrive and when a create is refused for what
// is missing; the link tab keeps its place when its lists are read again.
TEST_F(MeetingsTest, TheNewMeetingPageKeepsTheReadersPlace)
{
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(pagesSlots(u"2026-12-15"_s, u"2026-12-15T04:30:00Z"_s, u"2026-12-15T05:30:00Z"_s)));
    QJsonArray hours = pagesWeekHours();
    backend.answer("GET", u"/working-hours/"_s, Answer::json(hours));
    backend.answer("GET", u"/event-types/"_s, pagesEventTypes(4));
    // The window is kept low so that the pages are longer than it and there is a scroll position
    // to lose.
    window->resize(1280, 520);
    auto *page = show(new AddMeetingScreenDesktop);
    auto &controller = platform::Locator::instance().find<MeetingController>();
    // Both lists have to be in before a place is noted; a first load landing later would move the
    // rows by itself and blur what the reload did.
    ASSERT_TRUE(waitUntil([&] { return controller.eventTypes.size() == 4 && controller.availabilityList.size() == 7; }));
    settleAnimations();
    // Each reload brings something different from what is on show, a fifth event type or a later
    // end on Monday, so rows really change under the reader. An identical answer might leave the
    // rows untouched and prove less.
    const struct {
        const char *name;
        std::function<void()> reload;
    } linkReloads[] = {
        {"event types", [&] {
             backend.answer("GET", u"/event-types/"_s, pagesEventTypes(5));
             runTask(controller.getEventType());
         }},
        {"working hours", [&] {
             QJsonObject monday = hours.at(0).toObject();
             monday[u"end_time"_s] = u"18:00:00"_s;
             hours[0] = monday;
             backend.answer("GET", u"/working-hours/"_s, Answer::json(hours));
             runTask(controller.getAvailiablity());
         }},
    };
    for (const auto &c : linkReloads) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(keepsPlace({.page = page->linkTab(), .reload = c.reload}));
    }

    page->selectTab(1);
    settleAnimations();
    // Both run on the same page in this order, so the refused create starts from the day, the
    // slots and the typed title that the first left behind.
    const struct {
        const char *name;
        std::function<void()> reload;
    } formReloads[] = {
        {"the day's slots", [&] {
             pagesDayCell(page->calendar(), QDate(2026, 12, 15))->click();
             waitUntil([&] { return page->slotCard()->tile(u"10:00 AM - 10:30 AM"_s) != nullptr; });
         }},
        {"a create without attendees", [&] { runTask(page->create()); }},
    };
    for (const auto &c : formReloads) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(keepsPlace({.page = page, .field = page->titleInput(), .typed = u"Kick-off"_s, .reload = c.reload, .at = 1}));
    }
    // Shows that the second reload did get as far as the refusal; a create that did nothing at all
    // would have kept the place too.
    EXPECT_TRUE(page->emailsError()->isVisibleTo(page));
}

// Three things drop a chosen slot here: another day, another zone and a reset. Before the zone
// step a slot is set again, so that there is something to drop.
TEST_F(MeetingsTest, NewMeetingPageZoneAndReset)
{
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(pagesSlots(u"2026-12-15"_s, u"2026-12-15T04:30:00Z"_s, u"2026-12-15T05:30:00Z"_s)));
    backend.answer("GET", u"/working-hours/"_s, Answer::json(QJsonArray()));
    auto *page = show(new AddMeetingScreenDesktop);
    page->selectTab(1);
    auto &controller = platform::Locator::instance().find<MeetingController>();
    controller.selectDay(QDate(2026, 12, 15));
    // The load has to end before the slot is set, or the arriving answer might still act on the
    // choice.
    ASSERT_TRUE(waitUntil([&] { return !controller.isSlotLoading(); }));
    controller.selectedSlot.set(u"10:00 AM - 10:30 AM"_s);
    // Another day drops the slot chosen on the first.
    pagesDayCell(page->calendar(), QDate(2026, 12, 16))->click();
    EXPECT_EQ(controller.selectedDate(), QDate(2026, 12, 16));
    EXPECT_FALSE(controller.selectedSlot().has_value());
    ASSERT_TRUE(waitUntil([&] { return !controller.isSlotLoading(); }));
    // The day change has just dropped the slot, so it is chosen anew; otherwise the check after
    // the zone change would hold with nothing chosen.
    controller.selectedSlot.set(u"10:00 AM - 10:30 AM"_s);

    // The zone comes back from the drawer as an IANA id.
    page->zoneBox()->pick();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<TimeZonePickerDrawer *>() != nullptr; }));
    auto *drawer = window->findChild<TimeZonePickerDrawer *>();
    saveSettledShot(*window, u"meetings"_s, u"time_zone_drawer_1280"_s, QSize(1280, 720));
    // The labels are searched as they are shown, with a space in New York, while the controller
    // has to end up with the id, which has an underscore there.
    drawer->filter(u"new york"_s);
    drawer->pickShownRow(0);
    ASSERT_TRUE(waitUntil([&] { return controller.timeZoneId() == u"America/New_York"_s; }));
    EXPECT_TRUE(page->zoneBox()->shownText().contains(u"America/New York"_s));
    // 300 ms later the day reloads in that zone and the slot is dropped.
    clock.step(MeetingController::kSlotReloadMs);
    // The request's zone is waited for and not the busy flag, which can be false before the
    // delayed reload has begun.
    ASSERT_TRUE(waitUntil([&] { return backend.lastRequest().queryValue(u"timezone"_s) == u"America/New_York"_s; }));
    EXPECT_FALSE(controller.selectedSlot().has_value());

    // A reset takes back the day, the slots and the zone, and leaves the calendar at the current
    // month.
    page->resetButton()->click();
    EXPECT_EQ(page->slotCard()->stateText(), u"Pick a date first"_s);
    EXPECT_EQ(controller.timeZoneId(), u"Asia/Kolkata"_s);
    EXPECT_EQ(page->calendar()->title()->text(), u"December 2026"_s);
}

// A failed slot load leaves nothing of the day before to pick: a refusal
// other than "Invalid timezone" and an unreachable server both show the
// failure with its reason and Retry, never "Select Different Time Zone!".
TEST_F(MeetingsTest, AFailedSlotLoadLeavesNoSlotOfAnotherDay)
{
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(pagesSlots(u"2026-12-15"_s, u"2026-12-15T04:30:00Z"_s, u"2026-12-15T05:30:00Z"_s)));
    backend.answer("GET", u"/working-hours/"_s, Answer::json(QJsonArray()));
    auto *page = show(new AddMeetingScreenDesktop);
    page->selectTab(1);
    auto &controller = platform::Locator::instance().find<MeetingController>();
    // Kept so that the address can be switched away and back within each case; baseUrl() is an
    // optional, hence the fallback.
    const QString reachable = EnvSettings::baseUrl().value_or(QString());
    struct Case {
        const char *name;
        std::function<void()> fail;
    };
    // Two ways to fail: the server answers with a 500 and a reason, or the base address points at
    // a port where no server is expected, so the request ends without any answer.
    const QList<Case> cases{
        {"refused", [&] { backend.answer("GET", u"/google/calendar/slots/"_s, Answer::detail(500, u"Calendar down"_s)); }},
        {"unreachable", [&] { EnvSettings::setBaseUrl(u"http://127.0.0.1:1"_s); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first restores a working address and a good answer, as the one before it
        // changed them.
        EnvSettings::setBaseUrl(reachable);
        backend.answer("GET", u"/google/calendar/slots/"_s,
                       Answer::json(pagesSlots(u"2026-12-15"_s, u"2026-12-15T04:30:00Z"_s, u"2026-12-15T05:30:00Z"_s)));
        pagesDayCell(page->calendar(), QDate(2026, 12, 15))->click();
        ASSERT_TRUE(waitUntil([&] { return page->slotCard()->tile(u"10:00 AM - 10:30 AM"_s) != nullptr; }));
        // A slot of the 15th is chosen, so that the failed load of the 16th has both tiles and a
        // choice to drop.
        page->slotCard()->tile(u"10:00 AM - 10:30 AM"_s)->click();

        c.fail();
        pagesDayCell(page->calendar(), QDate(2026, 12, 16))->click();
        ASSERT_TRUE(waitUntil([&] { return page->slotCard()->failurePanel() != nullptr; }));
        EXPECT_TRUE(controller.timeSlots.isEmpty());
        EXPECT_FALSE(controller.selectedSlot().has_value());
        EXPECT_TRUE(page->slotCard()->tiles().isEmpty());
        EXPECT_NE(page->slotCard()->stateText(), u"Select Different Time Zone!"_s);
        // Some reason has to be shown in either case, but only the refusal's words are known here:
        // those of a failed connection come from the network layer. The name is wrapped in a
        // std::string below because comparing two char pointers would compare addresses.
        EXPECT_FALSE(page->slotCard()->failurePanel()->reason().isEmpty());
        if (std::string(c.name) == "refused")
            EXPECT_TRUE(page->slotCard()->failurePanel()->reason().contains(u"Calendar down"_s));
        pagesShot(window.get(), u"add_meeting_slots_failed_"_s + QString::fromUtf8(c.name));

        // Retry loads the day again.
        EnvSettings::setBaseUrl(reachable);
        backend.answer("GET", u"/google/calendar/slots/"_s,
                       Answer::json(pagesSlots(u"2026-12-16"_s, u"2026-12-16T04:30:00Z"_s, u"2026-12-16T05:30:00Z"_s)));
        // Retry has to ask for the day now chosen, the 16th; the success then takes the failure
        // panel away.
        page->slotCard()->failurePanel()->retryButton()->click();
        ASSERT_TRUE(waitUntil([&] { return page->slotCard()->tile(u"10:00 AM - 10:30 AM"_s) != nullptr; }));
        EXPECT_EQ(page->slotCard()->failurePanel(), nullptr);
    }
    EnvSettings::setBaseUrl(reachable);
}

// The two tabs change by a sideways swipe as well as by their buttons.
TEST_F(MeetingsTest, NewMeetingTabsFollowASwipe)
{
    backend.answer("GET", u"/working-hours/"_s, Answer::json(QJsonArray()));
    // The desktop page and the small screen: a sideways drag moves to the
    // next tab and its button follows; the button takes it back.
    struct Page {
        QWidget *page;
        SwipeTabView *views;
        std::function<void(int)> pick;
    };
    auto *desktop = show(new AddMeetingScreenDesktop);
    auto *small = show(new AddMeetings);
    // The small screen keeps its tab in the controller, which both pages share, so the tab is set
    // outright and not taken for granted.
    small->selectTab(0);
    const QList<Page> pages{{desktop, desktop->tabViews(), [desktop](int i) { desktop->selectTab(i); }},
                            {small, small->tabViews(), [small](int i) { small->selectTab(i); }}};
    for (const Page &c : pages) {
        settleAnimations();
        ASSERT_EQ(c.views->currentIndex(), 0);
        // The view under the pointer at the press. The moves and the release go to this same
        // widget, as they would in a real drag, even if another view becomes current meanwhile.
        QWidget *on = c.views->currentView();
        // Builds each mouse event by hand and delivers it at once, so its effect can be checked on
        // the next line. The global position is worked out from the local one, so that both tell
        // of the same point.
        const auto send = [on](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), QPointF(on->mapToGlobal(at)), button, held, Qt::NoModifier);
            QApplication::sendEvent(on, &event);
        };
        // From three quarters of the width to one quarter, with a drop of only 4 pixels, so the
        // drag is clearly sideways. In a view 400 wide it goes from x = 300 to x = 100, in five
        // moves of 40 pixels.
        const QPoint from(on->width() * 3 / 4, 60);
        const QPoint to(on->width() / 4, 64);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 5; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / 5, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        // The index changes with the release itself; the animation that follows is awaited only
        // afterwards, before the buttons are read.
        EXPECT_EQ(c.views->currentIndex(), 1) << c.page->metaObject()->className();
        settleAnimations();
        const QList<QPushButton *> tabs = c.page->findChildren<QPushButton *>(u"meetingTab"_s);
        ASSERT_EQ(tabs.size(), 2);
        EXPECT_FALSE(tabs.at(0)->isChecked());
        EXPECT_TRUE(tabs.at(1)->isChecked());
        tabs.at(0)->click();
        settleAnimations();
        EXPECT_EQ(c.views->currentIndex(), 0);
    }
    // The small screen keeps the tab in the controller and shows Save only
    // on the form.
    EXPECT_EQ(platform::Locator::instance().find<MeetingController>().currentTabIndex(), 0);
    // The last click went back to the first tab, which is not the form, so there is no Save to
    // show.
    EXPECT_FALSE(small->saveAction()->isVisible());
}

// The drawer is made without a window or a backend; its rows come from kTimeZones() and need no
// request.
TEST(TimeZoneDrawer, SearchesLabelsInTheirOrder)
{
    TimeZonePickerDrawer drawer;
    const QStringList all = drawer.shownLabels();
    ASSERT_EQ(all.size(), kTimeZones().size());
    // Plain text order: every positive offset before every negative one.
    EXPECT_TRUE(all.first().startsWith(u"(GMT+"_s));
    // In character order "+" (0x2B) comes before "-" (0x2D), so the list ends with the zones
    // behind UTC.
    EXPECT_TRUE(all.last().startsWith(u"(GMT-"_s));
    // `none` is looked at first and ends the case; otherwise `every` decides whether each shown
    // row or at least one of them has to hold `expected`.
    struct Case {
        QString query;
        QString expected; // a label part every shown row must have, or one row has
        bool every;
        bool none;
    };
    // "new_york" finds nothing because the search reads the labels, where the underscore of the id
    // is a space. "+05:30" finds rows by their offset, and each of them has to show it.
    for (const Case &c : {Case{u"kolkata"_s, u"Asia/Kolkata"_s, true, false},
                          Case{u"new york"_s, u"America/New York"_s, false, false},
                          Case{u"new_york"_s, QString(), false, true},
                          Case{u"+05:30"_s, u"(GMT+05:30)"_s, true, false}}) {
        drawer.filter(c.query);
        const QStringList shown = drawer.shownLabels();
        if (c.none) {
            EXPECT_TRUE(shown.isEmpty()) << c.query.toStdString();
            continue;
        }
        // all_of is true for an empty list, so an empty result has to be ruled out before it is
        // asked.
        ASSERT_FALSE(shown.isEmpty()) << c.query.toStdString();
        if (c.every)
            EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [&](const QString &l) { return l.contains(c.expected); }))
                << c.query.toStdString();
        else
            EXPECT_TRUE(shown.join(u'|').contains(c.expected)) << c.query.toStdString();
    }
    // A query of blanks counts as none and brings the whole list back.
    drawer.filter(u"   "_s);
    EXPECT_EQ(drawer.shownLabels().size(), all.size());
    for (const QString &icon : {u"search"_s, u"close"_s})
        EXPECT_TRUE(test_support::findIcon(&drawer, icon)) << icon.toStdString();
}

TEST_F(MeetingsTest, EventTypeDrawerCreatesWithItsDefaults)
{
    auto &controller = MeetingController::findOrPut();
    // An edit left behind: the new type keeps only its duration.
    MeetingTypeModel old;
    old.id = 4;
    old.name = u"Long call"_s;
    old.duration = 60;
    old.color = u"#FF9800"_s;
    old.maxDaysInFuture = 10;
    old.minNoticeHours = 1;
    controller.loadEventForEdit(old);
    // The task is kept and not awaited: it ends when the drawer closes, which is how the test
    // learns of the closing further down.
    auto showing = MeetingEventTypeDrawer::open(show(new QWidget), controller);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<MeetingEventTypeDrawer *>() != nullptr; }));
    auto *drawer = window->findChild<MeetingEventTypeDrawer *>();
    EXPECT_TRUE(drawer->nameInput()->text().isEmpty());
    // The values 60 and 4 are the drawer's own defaults, not the 10 and 1 of the type edited
    // before. The 60 checked for the duration a few lines on is a different matter: that one is
    // taken over from the old type.
    EXPECT_EQ(drawer->maxDaysInput()->text(), u"60"_s);
    EXPECT_EQ(drawer->minNoticeInput()->text(), u"4"_s);
    EXPECT_EQ(drawer->tickedColor(), u"#1E9BE1"_s);
    EXPECT_EQ(controller.eventDuration(), 60);
    EXPECT_FALSE(drawer->submitButton()->isEnabled());
    settleAnimations();
    pagesShot(window.get(), u"event_type_drawer"_s);
    // Spaces do not count as a name, so the button stays off.
    drawer->nameInput()->setText(u"  "_s);
    EXPECT_FALSE(drawer->submitButton()->isEnabled());

    drawer->nameInput()->setText(u" Intro "_s);
    // An emptied field reads as 0 in the controller, yet the body sent at the end has to carry the
    // default of 60 days.
    drawer->maxDaysInput()->clear();
    EXPECT_EQ(controller.eventMaxDays(), 0);
    // A negative number is taken into the controller as typed; the next text, which is no number,
    // replaces it, and the body then has to carry the default of 4 and not this -5.
    drawer->minNoticeInput()->setText(u"-5"_s);
    EXPECT_EQ(controller.eventMinNotice(), -5);
    drawer->minNoticeInput()->setText(u"soon"_s);

    // A refusal is told and the drawer stays.
    backend.answer("POST", u"/event-types/"_s, Answer::json(QJsonObject{{u"message"_s, u"Slug taken"_s}}, 400));
    // submit() gives false for the refusal, and what was typed stays in the drawer for the second
    // attempt, which is sent without filling anything in again.
    EXPECT_FALSE(runTask(drawer->submit()));
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Slug taken"_s); }));
    EXPECT_TRUE(window->findChild<MeetingEventTypeDrawer *>());

    backend.answer("POST", u"/event-types/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}, 201));
    drawer->submitButton()->click();
    // The clock is stepped while waiting, so that a closing that takes time on the test clock can
    // run to its end.
    ASSERT_TRUE(waitUntil([&] {
        clock.step(50);
        return showing.isReady();
    }));
    // last(), because the refused attempt is the first POST in the list.
    const QJsonObject body = backend.requestsTo("POST", u"/event-types/"_s).last().jsonObject();
    EXPECT_EQ(body.value(u"name"_s).toString(), u"Intro"_s);
    EXPECT_EQ(body.value(u"duration"_s).toInt(), 60);
    EXPECT_EQ(body.value(u"max_days_in_future"_s).toInt(), 60);
    EXPECT_EQ(body.value(u"min_notice_hours"_s).toInt(), 4);
    EXPECT_EQ(body.value(u"color"_s).toString(), u"#1E9BE1"_s);
}

// The event-type drawer keeps the name being typed when a create is refused.
TEST_F(MeetingsTest, TheEventTypeDrawerKeepsTheTypedNameAcrossARefusal)
{
    auto &controller = MeetingController::findOrPut();
    auto showing = MeetingEventTypeDrawer::open(show(new QWidget), controller);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<MeetingEventTypeDrawer *>() != nullptr; }));
    auto *drawer = window->findChild<MeetingEventTypeDrawer *>();
    settleAnimations();
    backend.answer("POST", u"/event-types/"_s, Answer::json(QJsonObject{{u"message"_s, u"Slug taken"_s}}, 400));
    // `landed` names the refusal's toast as the sign that the answer has been dealt with, so the
    // name is not compared before the refusal could have touched it.
    EXPECT_TRUE(keepsPlace({.page = drawer,
                            .field = drawer->nameInput(),
                            .typed = u"Intro call"_s,
                            .reload = [&] { runTask(drawer->submit()); },
                            .scrolls = false, // the form fits the drawer
                            .landed = [&] { return toastTexts().contains(u"Slug taken"_s); }}));
}

TEST_F(MeetingsTest, LinkTabShowsTypesAndWorkingHours)
{
    // The colour is a text that cannot be read as one; the row has to be shown all the same, with
    // its 90 minutes as 1 Hour 30 Min.
    backend.answer("GET", u"/event-types/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Intro"_s}, {u"slug"_s, u"intro"_s},
                                                       {u"duration"_s, 90}, {u"color"_s, u"not a colour"_s},
                                                       {u"location_type"_s, u"google_meet"_s},
                                                       {u"max_days_in_future"_s, 60}, {u"min_notice_hours"_s, 4}}}));
    // Monday starts switched off, so pressing its switch below turns it on and brings out the two
    // time boxes.
    backend.answer("GET", u"/working-hours/"_s,
                   Answer::json(QJsonArray{
                       QJsonObject{{u"id"_s, 1}, {u"day_of_week"_s, 0}, {u"day_name"_s, u"Monday"_s},
                                   {u"start_time"_s, u"09:00:00"_s}, {u"end_time"_s, u"17:05:00"_s}, {u"is_available"_s, false}}}));
    backend.answer("PUT", u"/working-hours/1/"_s, Answer::json(QJsonObject{}));
    auto *page = show(new AddMeetingScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return page->linkTab()->findChild<QLabel *>(u"eventTypeName"_s) != nullptr; }));
    EXPECT_EQ(page->linkTab()->findChild<QLabel *>(u"eventTypeDuration"_s)->text(), u"1 Hour 30 Min"_s);
    // Without an invitation code there is no link to show; copying says why.
    EXPECT_FALSE(page->linkTab()->findChild<QLabel *>(u"meetingLink"_s));
    // The copy button stays enabled without a link, because pressing it is the way to learn what
    // is missing.
    auto *copy = page->linkTab()->findChild<QToolButton *>(u"copyLink"_s);
    ASSERT_TRUE(copy && copy->isEnabled());
    copy->click();
    ASSERT_TRUE(waitUntil([&] { return !toastTexts().filter(u"no invitation code"_s).isEmpty(); }));
    EXPECT_FALSE(toastTexts().contains(u"Link copied to clipboard"_s));

    // The label is looked up again at each turn, as it may not exist before the hours have been
    // loaded.
    ASSERT_TRUE(waitUntil([&] {
        auto *off = page->linkTab()->findChild<QLabel *>(u"unavailable"_s);
        return off && off->isVisibleTo(page);
    }));
    // The day's control is a switch; the row is updated in place, so the
    // switch just pressed is the one still shown.
    auto *toggle = page->linkTab()->findChild<QCheckBox *>(u"dayToggle"_s);
    ASSERT_TRUE(dynamic_cast<SwitchBox *>(toggle));
    toggle->click();
    // The times were in the record all along; they come into view once the day is open, with
    // 09:00:00 written as 9:00 am.
    ASSERT_TRUE(waitUntil([&] {
        auto *start = page->linkTab()->findChild<QPushButton *>(u"startTime"_s);
        return start && start->isVisibleTo(page) && start->text() == u"9:00 am"_s;
    }));
    EXPECT_EQ(page->linkTab()->findChild<QPushButton *>(u"endTime"_s)->text(), u"5:05 pm"_s);
    // The same object as before the press: a row built anew would take the focus and the running
    // press away from the user.
    EXPECT_EQ(page->linkTab()->findChild<QCheckBox *>(u"dayToggle"_s), toggle);
    EXPECT_TRUE(toggle->isChecked());

    // The event types loaded again as they were keep their rows.
    QWidget *typeRow = page->linkTab()->findChild<QLabel *>(u"eventTypeName"_s)->parentWidget();
    auto &controller = platform::Locator::instance().find<MeetingController>();
    runTask(controller.getEventType());
    EXPECT_EQ(page->linkTab()->findChild<QLabel *>(u"eventTypeName"_s)->parentWidget(), typeRow);
    pagesShot(window.get(), u"add_meeting_link_tab"_s);
    expectRoundCorners(*page, "add_meeting_link_tab");
}

// While a list of the link tab loads, the small tab shows the spinner in
// the list's place: the event types on every reload, and the working hours
// after each change until the server answers. The desktop tab keeps its
// rows on show meanwhile (the spinner stands in for no row only).
TEST_F(MeetingsTest, TheSmallLinkTabShowsItsSpinnerWhileItsListsLoad)
{
    const QJsonObject intro{{u"id"_s, 1},          {u"name"_s, u"Intro"_s},         {u"slug"_s, u"intro"_s},
                            {u"duration"_s, 30},   {u"color"_s, u"#4CAF50"_s},      {u"location_type"_s, u"google_meet"_s},
                            {u"max_days_in_future"_s, 60}, {u"min_notice_hours"_s, 4}};
    const QJsonObject monday{{u"id"_s, 1}, {u"day_of_week"_s, 0}, {u"day_name"_s, u"Monday"_s},
                             {u"start_time"_s, u"09:00:00"_s}, {u"end_time"_s, u"17:00:00"_s}, {u"is_available"_s, true}};
    backend.answer("GET", u"/event-types/"_s, Answer::json(QJsonArray{intro}));
    backend.answer("GET", u"/working-hours/"_s, Answer::json(QJsonArray{monday}));
    auto &controller = MeetingController::findOrPut();
    // The types are loaded before either page exists, so that both have a row on show when the
    // reload begins.
    runTask(controller.getEventType());
    auto *desktop = show(new AddMeetingScreenDesktop);
    auto *tab = show(new MeetingLinkTab(controller, [](std::optional<MeetingTypeModel>) {}));
    ASSERT_TRUE(waitUntil([&] { return tab->findChild<QWidget *>(u"eventCard"_s) != nullptr; }));
    // The spinner and the card both exist from here on and only trade places, so the two pointers
    // stay good through the reload.
    QWidget *spinner = tab->findChild<QWidget *>(u"eventTypesLoading"_s);
    QWidget *card = tab->findChild<QWidget *>(u"eventCard"_s);
    ASSERT_TRUE(spinner);

    // The answer waits one second of the test clock, so the loading state lasts until the clock is
    // stepped.
    backend.answer("GET", u"/event-types/"_s, Answer::json(QJsonArray{intro}).withDelay(std::chrono::seconds(1)));
    // The pages may have asked for the types on their own already, so the request to wait for is
    // counted from here.
    const qsizetype asked = backend.countOf("GET", u"/event-types/"_s);
    auto reloading = controller.getEventType();
    // The flag is up as soon as the call returns, before the event loop has turned, so no wait is
    // needed ahead of the checks.
    ASSERT_TRUE(controller.isEventTypesLoading());
    EXPECT_TRUE(spinner->isVisibleTo(tab));
    EXPECT_FALSE(card->isVisibleTo(tab)) << "the rows give way to the spinner";
    EXPECT_TRUE(desktop->linkTab()->findChild<QLabel *>(u"eventTypeName"_s)->isVisibleTo(desktop)) << "the desktop keeps its rows";
    pagesShot(window.get(), u"link_tab_small_reloading"_s);
    // The request has to be at the backend before the clock moves: stepped sooner, the second
    // would pass before the answer's delay had begun.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/event-types/"_s) == asked + 1; }));
    clock.step(1000);
    runTask(std::move(reloading));
    EXPECT_FALSE(spinner->isVisibleTo(tab));
    EXPECT_EQ(tab->findChild<QWidget *>(u"eventCard"_s), card) << "the card is kept";
    EXPECT_TRUE(card->isVisibleTo(tab));
    desktop->hide();

    tab->availabilityField()->click();
    MeetingAvailabilitySheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<MeetingAvailabilitySheet *>()) != nullptr; }));
    // The hours have to be at rest first; otherwise the busy state seen after the toggle could
    // belong to an earlier load.
    ASSERT_TRUE(waitUntil([&] { return !controller.isAvailabilityLoading() && controller.availabilityList.size() == 1; }));
    QWidget *days = sheet->findChild<QWidget *>(u"availabilityDays"_s);
    ASSERT_TRUE(days && days->isVisibleTo(sheet));
    // Answered a second late as well, so the sheet can be looked at between the change and the
    // server's word on it.
    backend.answer("PUT", u"/working-hours/1/"_s, Answer::json(QJsonObject{}).withDelay(std::chrono::seconds(1)));
    auto changing = controller.toggleAvailability(0, false);
    ASSERT_TRUE(controller.isAvailabilityLoading());
    EXPECT_FALSE(days->isVisibleTo(sheet)) << "the days give way to the spinner until the server answers";
    EXPECT_TRUE(sheet->findChild<LoadingSpinner *>()->isVisibleTo(sheet));
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/working-hours/1/"_s) == 1; }));
    // Lets the PUT's answer out; the days come back once no write is under way any more.
    clock.step(1000);
    EXPECT_TRUE(runTask(std::move(changing)));
    EXPECT_TRUE(days->isVisibleTo(sheet));
    platform::OverlayHost::of(window.get())->closeAllLayers();
}

// The small link tab keeps the reader's place among its event types while
// they are read again behind the spinner, and the working-hours sheet among
// its days while a change is answered.
TEST_F(MeetingsTest, TheSmallLinkTabAndItsSheetKeepTheReadersPlace)
{
    QJsonArray hours = pagesWeekHours();
    // Nine cards are more than a window 560 high can show, so there is a place among them to keep.
    backend.answer("GET", u"/event-types/"_s, pagesEventTypes(9));
    backend.answer("GET", u"/working-hours/"_s, Answer::json(hours));
    window->resize(420, 560);
    auto &controller = MeetingController::findOrPut();
    runTask(controller.getEventType());
    auto *tab = show(new MeetingLinkTab(controller, [](std::optional<MeetingTypeModel>) {}));
    ASSERT_TRUE(waitUntil([&] { return tab->findChildren<QWidget *>(u"eventCard"_s).size() == 9; }));
    settleAnimations();
    // The reload brings a tenth type, so the list really changes while the spinner stands in for
    // it.
    backend.answer("GET", u"/event-types/"_s, pagesEventTypes(10));
    EXPECT_TRUE(keepsPlace({.page = tab, .reload = [&] { runTask(controller.getEventType()); }}));

    // Made lower still, so that the seven days do not fit into the sheet.
    window->resize(420, 400);
    settleAnimations();
    tab->availabilityField()->click();
    MeetingAvailabilitySheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<MeetingAvailabilitySheet *>()) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return !controller.isAvailabilityLoading() && controller.availabilityList.size() == 7; }));
    settleAnimations();
    backend.answer("PUT", u"/working-hours/7/"_s, Answer::json(QJsonObject{}));
    // Place 6 in the list is Sunday, whose record has id 7: the PUT goes to that id, which is the
    // one given an answer above.
    EXPECT_TRUE(keepsPlace({.page = sheet, .reload = [&] { runTask(controller.toggleAvailability(6, false)); }}));
    platform::OverlayHost::of(window.get())->closeAllLayers();
}

// An empty list can mean that there are no types or that they could not be loaded. The failure
// kept in the controller tells the two apart, and each tab has to show the one text and hide the
// other.
TEST_F(MeetingsTest, AFailedEventTypeLoadShowsItsFailureWithRetryNotNoEventTypes)
{
    backend.answer("GET", u"/event-types/"_s, Answer::detail(500, u"down"_s));
    backend.answer("GET", u"/working-hours/"_s, Answer::json(QJsonArray{}));
    auto *page = show(new AddMeetingScreenDesktop);
    auto &controller = platform::Locator::instance().find<MeetingController>();
    // Both conditions are needed: the failure has to be recorded and the load over before the
    // panel is looked at.
    ASSERT_TRUE(waitUntil([&] { return controller.eventTypesFailure().has_value() && !controller.isEventTypesLoading(); }));
    auto *failed = page->linkTab()->findChild<DtLoadErrorPanel *>(u"eventTypesFailed"_s);
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->isVisibleTo(page));
    EXPECT_FALSE(page->linkTab()->findChild<QLabel *>(u"noEventTypes"_s)->isVisibleTo(page));

    // Retry loads again; an empty answer is the fact "none".
    backend.answer("GET", u"/event-types/"_s, Answer::json(QJsonArray{}));
    // The answer was changed before the press, so the retry gets an empty list; the panel goes,
    // and the text for "none" is now the right one.
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !controller.eventTypesFailure() && !controller.isEventTypesLoading(); }));
    EXPECT_FALSE(failed->isVisibleTo(page));
    EXPECT_TRUE(page->linkTab()->findChild<QLabel *>(u"noEventTypes"_s)->isVisibleTo(page));

    // The small tab reads the same outcome.
    backend.answer("GET", u"/event-types/"_s, Answer::detail(500, u"down"_s));
    runTask(controller.getEventType());
    // Made after the load has failed, so it has to show the outcome the controller holds and not
    // just react to a change.
    auto *tab = show(new MeetingLinkTab(controller, [](std::optional<MeetingTypeModel>) {}));
    auto *smallFailed = tab->findChild<DtLoadErrorPanel *>(u"eventTypesFailed"_s);
    ASSERT_NE(smallFailed, nullptr);
    EXPECT_TRUE(smallFailed->isVisibleTo(tab));
    EXPECT_FALSE(tab->findChild<QLabel *>(u"noEvent"_s)->isVisibleTo(tab));
}

// The working hours alike: a failed load shows its failure with Retry in
// the desktop card and in the small sheet, never "No Time Availability".
TEST_F(MeetingsTest, AFailedWorkingHoursLoadShowsItsFailureWithRetryNotNoAvailability)
{
    backend.answer("GET", u"/event-types/"_s, Answer::json(QJsonArray{}));
    backend.answer("GET", u"/working-hours/"_s, Answer::detail(500, u"down"_s));
    auto *page = show(new AddMeetingScreenDesktop);
    auto &controller = platform::Locator::instance().find<MeetingController>();
    ASSERT_TRUE(waitUntil([&] { return controller.availabilityFailure().has_value() && !controller.isAvailabilityLoading(); }));
    auto *failed = page->linkTab()->findChild<DtLoadErrorPanel *>(u"availabilityFailed"_s);
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->isVisibleTo(page));

    auto *tab = show(new MeetingLinkTab(controller, [](std::optional<MeetingTypeModel>) {}));
    tab->availabilityField()->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<MeetingAvailabilitySheet *>() != nullptr; }));
    auto *sheet = window->findChild<MeetingAvailabilitySheet *>();
    // A load begun by the opening sheet would fail as well, because the backend still answers 500,
    // so the panel has to be there either way.
    ASSERT_TRUE(waitUntil([&] { return !controller.isAvailabilityLoading(); }));
    auto *sheetFailed = sheet->findChild<DtLoadErrorPanel *>(u"availabilityFailed"_s);
    ASSERT_NE(sheetFailed, nullptr);
    EXPECT_TRUE(sheetFailed->isVisibleTo(sheet));
    EXPECT_FALSE(sheet->findChild<QLabel *>(u"noAvailability"_s)->isVisibleTo(sheet));

    // Retry loads again; the days take the failure's place in both.
    backend.answer("GET", u"/working-hours/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"day_of_week"_s, 0}, {u"day_name"_s, u"Monday"_s},
                                                       {u"start_time"_s, u"09:00:00"_s}, {u"end_time"_s, u"17:00:00"_s},
                                                       {u"is_available"_s, true}}}));
    // Pressed in the sheet, yet the desktop card has to change too, since both read the one
    // controller.
    sheetFailed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !controller.availabilityFailure() && controller.availabilityList.size() == 1; }));
    EXPECT_FALSE(sheetFailed->isVisibleTo(sheet));
    EXPECT_FALSE(failed->isVisibleTo(page));
    platform::OverlayHost::of(window.get())->closeAllLayers();
}

TEST_F(MeetingsTest, AFailedMeetingsLoadShowsItsFailureWithRetryNotNoMeetings)
{
    backend.answer("GET", u"/meetings/"_s, Answer::detail(500, u"down"_s));
    auto &controller = MeetingController::findOrPut();
    auto *list = show(new MeetingsScreenDesktop);
    // The list page asks for the meetings by itself; the test only waits for that load to fail.
    ASSERT_TRUE(waitUntil([&] { return controller.meetingsLoadError().has_value() && !controller.isLoading(); }));
    auto *failed = list->findChild<DtLoadErrorPanel *>();
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->isVisibleTo(list));
    EXPECT_FALSE(list->emptyText()->isVisibleTo(list));

    backend.answer("GET", u"/meetings/"_s, Answer::json(meetingsPage(QJsonArray{meetingRow(1, u"Roadmap"_s)}, 1)));
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return list->model()->viewRowCount() == 1; }));
    EXPECT_FALSE(controller.meetingsLoadError());
    // Hidden, so that the small screen shown next has the window to itself.
    list->hide();

    // The small list reads the same outcome: failure with Retry, never "Create Meeting".
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}}));
    // The calendar is known to be connected before the small screen is made, so what the screen
    // shows turns on the load of the meetings alone.
    ASSERT_EQ(runTask(MeetingCalendarStatus::refresh()), std::optional<bool>(true));
    backend.answer("GET", u"/meetings/"_s, Answer::detail(500, u"down"_s));
    runTask(controller.refreshMeetings());
    ASSERT_TRUE(controller.meetingsLoadError().has_value());
    auto *small = show(new MeetingScreen);
    QCoreApplication::processEvents();
    auto *smallFailed = small->findChild<DtLoadErrorPanel *>(u"meetingsLoadFailed"_s);
    // Looked up by name, as the small screen may hold more than one panel of this type.
    ASSERT_NE(smallFailed, nullptr);
    EXPECT_TRUE(smallFailed->isVisibleTo(small));
    // With a failure on show there must be no title of the empty state, whose button would offer
    // to create a meeting.
    EXPECT_TRUE(small->emptyTitle().isEmpty());
    backend.answer("GET", u"/meetings/"_s, Answer::json(meetingsPage(QJsonArray{meetingRow(1, u"Roadmap"_s)}, 1)));
    smallFailed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return small->tiles().size() == 1; }));
}

// In the application's look at 1280 x 720: the working-hours boxes of the
// link tab and every tile of the free-slot grid show their times.
TEST_F(MeetingsTest, HoursBoxesAndSlotTilesReadInTheApplicationsLook)
{
    AppLookForTest look(window.get());
    window->resize(1280, 720);
    backend.answer("GET", u"/working-hours/"_s,
                   Answer::json(QJsonArray{
                       QJsonObject{{u"id"_s, 1}, {u"day_of_week"_s, 0}, {u"day_name"_s, u"Monday"_s},
                                   {u"start_time"_s, u"09:00:00"_s}, {u"end_time"_s, u"17:00:00"_s}, {u"is_available"_s, true}}}));
    // 09:00–12:00 in Kolkata on 15 December.
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(pagesSlots(u"2026-12-15"_s, u"2026-12-15T03:30:00Z"_s, u"2026-12-15T06:30:00Z"_s)));
    auto *page = show(new AddMeetingScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return page->linkTab()->findChild<QPushButton *>(u"startTime"_s) != nullptr; }));
    QCoreApplication::processEvents();
    // Both boxes go through the same check of fit and contrast as the slot tiles below.
    for (const char *box : {"startTime", "endTime"}) {
        auto *button = page->linkTab()->findChild<QPushButton *>(QString::fromLatin1(box));
        ASSERT_TRUE(button);
        expectTileReadable(*button);
    }
    EXPECT_EQ(page->linkTab()->findChild<QPushButton *>(u"startTime"_s)->text(), u"9:00 am"_s);
    EXPECT_EQ(page->linkTab()->findChild<QPushButton *>(u"endTime"_s)->text(), u"5:00 pm"_s);
    pagesShot(window.get(), u"add_meeting_link_tab_1280"_s);

    page->selectTab(1);
    pagesDayCell(page->calendar(), QDate(2026, 12, 15))->click();
    ASSERT_TRUE(waitUntil([&] { return page->slotCard()->tile(u"10:00 AM - 10:30 AM"_s) != nullptr; }));
    QCoreApplication::processEvents();
    // One tile is chosen, so the loop below also measures the chosen look and not just the plain
    // one.
    page->slotCard()->tile(u"10:30 AM - 11:00 AM"_s)->click();
    QCoreApplication::processEvents();
    // Counts the tiles really checked. From 09:00 to 12:00 there are six half hours; should fewer
    // than two be enabled, the loop would have measured next to nothing.
    int free = 0;
    for (QPushButton *tile : page->slotCard()->tiles()) {
        if (!tile->isEnabled())
            continue;
        ++free;
        expectTileReadable(*tile);
    }
    EXPECT_GE(free, 2);
    // Three tiles a row, each 3.6 times as wide as high.
    const QPushButton *chosen = page->slotCard()->tile(u"10:30 AM - 11:00 AM"_s);
    // Rules out a division by zero in the ratio below; a tile 180 wide, for example, has to be
    // about 50 high.
    ASSERT_GT(chosen->height(), 0);
    EXPECT_NEAR(double(chosen->width()) / chosen->height(), 3.6, 0.1);
    pagesShot(window.get(), u"add_meeting_slots_1280"_s);
}

// The meeting lasts from 10:00 to 11:00 in Kolkata, 04:30Z to 05:30Z, while the calendar reports
// only the hour before it as free. The editor has to offer the meeting's own slot anyway, keep it
// chosen, and send the same times when nothing is changed.
TEST_F(MeetingsTest, EditorKeepsTheMeetingsSlotAndLeavesAfterUpdate)
{
    auto &nav = *new DesktopNavController;
    platform::Locator::instance().put(std::unique_ptr<DesktopNavController>(&nav));
    // The server counts the meeting itself as busy: only 09:00–10:00 is free.
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(pagesSlots(u"2026-12-16"_s, u"2026-12-16T03:30:00Z"_s, u"2026-12-16T04:30:00Z"_s)));
    QJsonObject row = meetingRow(5, u"Roadmap"_s);
    row.insert(u"time_duration"_s, 60);
    row.insert(u"meeting_slot"_s, u"10:00 AM - 11:00 AM"_s);
    row.insert(u"start"_s, u"2026-12-16T04:30:00Z"_s);
    row.insert(u"end"_s, u"2026-12-16T05:30:00Z"_s);
    auto &controller = MeetingController::findOrPut();
    // The editor fills its fields from the chosen meeting, so the meeting has to be set before the
    // editor is made.
    controller.selectedMeeting.set(MeetingModel::fromJson(StoredRecord::fromAnswer(row)));
    QPointer<MeetingEditScreenDesktop> editor = show(new MeetingEditScreenDesktop(5));
    nav.push(editor, u"Roadmap"_s);
    ASSERT_TRUE(waitUntil([&] { return !controller.isSlotLoading() && editor->slotCard()->tile(u"09:00 AM - 10:00 AM"_s); }));
    // This slot lies outside the free range answered above, so its being enabled comes from the
    // meeting itself.
    QPushButton *own = editor->slotCard()->tile(u"10:00 AM - 11:00 AM"_s);
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->isEnabled());
    EXPECT_EQ(controller.selectedSlot(), u"10:00 AM - 11:00 AM"_s);
    EXPECT_EQ(editor->summary()->text(), u"2026-12-16 , 10:00 AM - 11:00 AM"_s);
    // 60 minutes read as "60m": shown as "30 Min", kept as it is.
    EXPECT_EQ(editor->durationBox()->currentText(), u"30 Min"_s);
    EXPECT_EQ(controller.selectedDuration(), u"60m"_s);
    EXPECT_EQ(editor->emailCount()->text(), u"1 emails"_s);
    EXPECT_EQ(editor->internalNameInput()->text(), u"Roadmap"_s);
    // Every day can be picked in the editor, past ones too.
    EXPECT_TRUE(pagesDayCell(editor->calendar(), QDate(2026, 12, 1))->property("enabledDay").toBool());
    // The slot tiles flow in rows, as many to a row as the panel has room
    // for, each of one size.
    QCoreApplication::processEvents();
    const QList<QPushButton *> tiles = editor->slotCard()->tiles();
    ASSERT_GT(tiles.size(), 4);
    // Heights are compared in the editor's coordinates, which one common frame makes possible
    // whatever widgets lie between.
    const int rowTop = tiles.first()->mapTo(editor, QPoint()).y();
    const auto inFirstRow = std::count_if(tiles.begin(), tiles.end(), [&](QPushButton *t) {
        return t->mapTo(editor, QPoint()).y() == rowTop;
    });
    // With gaps of 8, n tiles take n times the width and n - 1 gaps, so the most that fit are
    // (room + 8) / (width + 8), rounded down. At a room of 500 and a width of 150 that is 508 /
    // 158, so 3: three take 466, and four would need 624.
    const int room = tiles.first()->parentWidget()->width();
    EXPECT_EQ(inFirstRow, (room + 8) / (tiles.first()->width() + 8));
    EXPECT_EQ(tiles.first()->size(), QSize(150, 34));
    pagesShot(window.get(), u"meeting_edit_desktop"_s);

    backend.answer("PUT", u"/meetings/5/"_s, Answer::json(row));
    editor->updateButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !nav.canPop(); }));
    const QJsonObject body = backend.requestsTo("PUT", u"/meetings/5/"_s).first().jsonObject();
    // The length box reads 30 Min, but the hour kept in the controller is what goes out.
    EXPECT_EQ(body.value(u"time_duration"_s).toInt(), 60);
    EXPECT_EQ(body.value(u"start"_s).toString(), u"2026-12-16T04:30:00Z"_s);
    // Leaving after the update clears the edit state, so no later save can go to this meeting by
    // mistake.
    EXPECT_EQ(controller.editingMeetingId(), 0);
}

// The editor keeps the name being typed and the reader's place in its form
// when another day's slots arrive.
TEST_F(MeetingsTest, TheEditorKeepsTheTypedNameAsAnotherDaysSlotsArrive)
{
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(pagesSlots(u"2026-12-16"_s, u"2026-12-16T03:30:00Z"_s, u"2026-12-16T04:30:00Z"_s)));
    QJsonObject row = meetingRow(5, u"Roadmap"_s);
    row.insert(u"meeting_slot"_s, u"10:00 AM - 10:30 AM"_s);
    row.insert(u"start"_s, u"2026-12-16T04:30:00Z"_s);
    row.insert(u"end"_s, u"2026-12-16T05:00:00Z"_s);
    auto &controller = MeetingController::findOrPut();
    controller.selectedMeeting.set(MeetingModel::fromJson(StoredRecord::fromAnswer(row)));
    // Low enough for the form to scroll, so that there is a place to keep.
    window->resize(1280, 520);
    auto *editor = show(new MeetingEditScreenDesktop(5));
    ASSERT_TRUE(waitUntil([&] { return !controller.isSlotLoading() && editor->slotCard()->tile(u"09:00 AM - 09:30 AM"_s); }));
    // Changed only after the first load has landed, so that this answer goes to the day picked
    // inside `reload`.
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(pagesSlots(u"2026-12-17"_s, u"2026-12-17T03:30:00Z"_s, u"2026-12-17T04:30:00Z"_s)));
    EXPECT_TRUE(keepsPlace({.page = editor,
                            .field = editor->internalNameInput(),
                            .typed = u" review"_s,
                            .reload = [&] {
                                pagesDayCell(editor->calendar(), QDate(2026, 12, 17))->click();
                                // The date is asked for as well as the busy flag, because the flag
                                // alone would also be down if the click had chosen nothing.
                                waitUntil([&] { return !controller.isSlotLoading() && controller.selectedDate() == QDate(2026, 12, 17); });
                            }}));
}

// A meeting re-titled in the editor keeps its room, its organizer and its
// scheduling title: the PUT is the meeting as stored with the new title (and
// the summary the form writes from it).
TEST_F(MeetingsTest, ReTitledMeetingKeepsItsLocationOrganizerAndSchedulingTitle)
{
    auto &nav = *new DesktopNavController;
    platform::Locator::instance().put(std::unique_ptr<DesktopNavController>(&nav));
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(pagesSlots(u"2026-12-16"_s, u"2026-12-16T03:30:00Z"_s, u"2026-12-16T04:30:00Z"_s)));
    QJsonObject row = meetingRow(5, u"Quarterly review"_s);
    // Values the form does not show or might be tempted to fill in itself: a room, an organizer
    // who is not the signed-in user, and a scheduling title unlike the event title. Each of them
    // has to come back in the PUT as it was.
    const QJsonObject awkward = stored_fixture::record({
        {u"location"_s, u"Room 4B, Mumbai office"_s},
        {u"organizer"_s, 12},
        {u"scheduling_title"_s, u"Q3 numbers"_s},
        {u"summary"_s, u"Quarterly review"_s},
        {u"start"_s, u"2026-12-16T04:30:00Z"_s},
        {u"end"_s, u"2026-12-16T05:00:00Z"_s},
    });
    // insert() replaces a key the row already has, so these values win over those of meetingRow().
    for (auto it = awkward.begin(); it != awkward.end(); ++it)
        row.insert(it.key(), it.value());
    row.insert(u"status"_s, u"SCHEDULED"_s);
    auto &controller = MeetingController::findOrPut();
    controller.selectedMeeting.set(MeetingModel::fromJson(StoredRecord::fromAnswer(row)));
    QPointer<MeetingEditScreenDesktop> editor = show(new MeetingEditScreenDesktop(5));
    nav.push(editor, u"Quarterly review"_s);
    ASSERT_TRUE(waitUntil([&] { return !controller.isSlotLoading(); }));
    EXPECT_EQ(editor->schedulingTitleInput()->text(), u"Q3 numbers"_s);

    editor->eventTitleInput()->setFocus();
    // Moves the cursor to the end without selecting, so the keys add to the title and do not
    // replace it.
    editor->eventTitleInput()->end(false);
    QTest::keyClicks(editor->eventTitleInput(), u" v2"_s);
    backend.answer("PUT", u"/meetings/5/"_s, Answer::json(row));
    editor->updateButton()->click();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/meetings/5/"_s) == 1; }));
    // The body is held against the same `row` the controller was given. The two listed fields are
    // the differences allowed, so any other field that is lost or altered fails here.
    EXPECT_TRUE(stored_fixture::sentStoredExcept(backend.requestsTo("PUT", u"/meetings/5/"_s).first(), row,
                                                 {{u"event_title"_s, u"Quarterly review v2"_s},
                                                  {u"summary"_s, u"Quarterly review v2"_s}}));
}

TEST(MeetingColours, HexTextsReadAsArgb)
{
    // Six digits give a colour with full opacity, which is what this three-part QColor stands for.
    EXPECT_EQ(MeetingController::hexToColor(u"#2197F3"_s), QColor(0x21, 0x97, 0xF3));
    // Eight digits are read with the alpha first: the leading 80 is the opacity, and red is the 21
    // after it.
    EXPECT_EQ(MeetingController::hexToColor(u"802197F3"_s).alpha(), 0x80);
    // More than one leading # is put up with, and so are small letters.
    EXPECT_EQ(MeetingController::hexToColor(u"##4caf50"_s), QColor(0x4C, 0xAF, 0x50));
    // A text that is no number and an empty one both throw, so a caller with unchecked input has
    // to catch or use swatchColor(), which falls back to a colour.
    for (const QString &bad : {u"#GGGGGG"_s, QString()})
        EXPECT_THROW(MeetingController::hexToColor(bad), std::invalid_argument) << bad.toStdString();
    // Swatches read exactly six digits, else the screens' blue.
    EXPECT_EQ(MeetingController::swatchColor(u"#E91E63"_s), QColor(0xE9, 0x1E, 0x63));
    // Eight digits are not cut to six: the whole text is turned down and the fallback colour comes
    // back.
    EXPECT_EQ(MeetingController::swatchColor(u"#80E91E63"_s), QColor(0x21, 0x96, 0xF3));
}

#include "tests/support/readable_page.h"
#include "tests/support/screen_shots.h"
#include "app/meetings/desktop/meetings_screen_desktop.h"
#include "app/meetings/mobile/meeting_screen.h"
#include "app/meetings/meeting_calendar_status.h"
// The meetings page, the link tab, the editor, the scheduler and the small
// list, with long titles and a full week of hours.
TEST_F(MeetingsTest, MeetingPagesReadWhole)
{
    auto &nav = *new DesktopNavController;
    platform::Locator::instance().put(std::unique_ptr<DesktopNavController>(&nav));
    // The calendar's status is read once, when the first page asks for it.
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}}));
    AppLookScope look(*window, QSize(1280, 720));
    QJsonArray rows;
    // Meeting 3 has a title too long for most columns and meeting 2 three addresses, one of them
    // very long, so the page is checked with texts that have to be shortened or wrapped.
    for (int i = 1; i <= 25; ++i) {
        QJsonObject r = meetingRow(i, i == 3 ? u"Quarterly roadmap review with the whole partner team and finance"_s : QString(), i % 5 == 0);
        if (i == 2)
            r.insert(u"attendees"_s, QJsonArray{u"ann@example.com"_s, u"bob.longname@very-long-company-domain.example"_s, u"c@x.io"_s});
        rows.append(r);
    }
    backend.answer("GET", u"/meetings/"_s, Answer::json(meetingsPage(rows, 25)));
    backend.answer("GET", u"/event-types/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Intro call with a rather long name"_s}, {u"slug"_s, u"intro"_s},
                                                       {u"duration"_s, 90}, {u"color"_s, u"#2196F3"_s},
                                                       {u"location_type"_s, u"google_meet"_s},
                                                       {u"max_days_in_future"_s, 60}, {u"min_notice_hours"_s, 4}}}));
    QJsonArray hours;
    const QStringList days{u"Monday"_s, u"Tuesday"_s, u"Wednesday"_s, u"Thursday"_s, u"Friday"_s, u"Saturday"_s, u"Sunday"_s};
    // Monday to Friday are open and the weekend is not, so both looks of a day row are in the
    // picture.
    for (int d = 0; d < 7; ++d)
        hours.append(QJsonObject{{u"id"_s, d + 1}, {u"day_of_week"_s, d}, {u"day_name"_s, days[d]},
                                 {u"start_time"_s, u"09:00:00"_s}, {u"end_time"_s, u"17:00:00"_s}, {u"is_available"_s, d < 5}});
    backend.answer("GET", u"/working-hours/"_s, Answer::json(hours));
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(pagesSlots(u"2026-12-16"_s, u"2026-12-16T03:30:00Z"_s, u"2026-12-16T08:30:00Z"_s)));
    auto *list = show(new MeetingsScreenDesktop);
    // Twenty-five meetings are answered, but the table shows one page of 20 rows.
    ASSERT_TRUE(waitUntil([&] { return list->model()->viewRowCount() == 20; }));
    QCoreApplication::processEvents();
    saveShot(*window, u"boards"_s, u"meetings_page"_s);
    // The parts are joined into one text, so a failure prints which of them cannot be read and not
    // merely that there are some.
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << u"meetings_page"_s.toStdString();
    // The check and the picture both take the whole window, so each page is hidden before the next
    // one is shown.
    list->hide();

    // With an invitation code and the web app's address, each type shows its booking link.
    struct WebAppAddress {
        // Sets the address for this scope and takes it back in the destructor, so it is gone even
        // if an ASSERT ends the test early.
        WebAppAddress() { EnvSettings::setValue(u"WEB_APP_URL"_s, u"https://app.example.test"_s); }
        ~WebAppAddress() { EnvSettings::setValue(u"WEB_APP_URL"_s, std::nullopt); }
    } webApp;
    BoxStore::store().setString(BoxKeys::invitationCode, u"team-code"_s);
    auto *add = show(new AddMeetingScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return add->linkTab()->findChild<QPushButton *>(u"startTime"_s) != nullptr; }));
    settleAnimations();
    QCoreApplication::processEvents();
    saveShot(*window, u"boards"_s, u"link_tab"_s);
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << u"link_tab"_s.toStdString();
    ASSERT_TRUE(add->linkTab()->findChild<QLabel *>(u"meetingLink"_s));
    expectRoundCorners(*add, "link_tab");
    // The colour stripe follows the row's rounded corner: its top-left
    // pixel lies outside the curve, its middle is the type's colour.
    QWidget *stripe = add->linkTab()->findChild<QWidget *>(u"eventStripe"_s);
    ASSERT_TRUE(stripe);
    // The whole window is grabbed and not the stripe alone, because the corner has to be judged
    // with what lies behind it.
    const QImage drawn = window->grab().toImage();
    // The image is in device pixels and widget positions are not, so the mapped point is scaled:
    // at a ratio of 2, the point (10, 40) is read at pixel (20, 80).
    const auto at = [&](QPoint p) { return drawn.pixelColor(stripe->mapTo(window.get(), p) * drawn.devicePixelRatio()); };
    // A QColor made from a plain number is opaque, so it can be compared with a drawn pixel
    // directly.
    EXPECT_EQ(at(QPoint(1, stripe->height() / 2)), QColor(0x2196F3));
    EXPECT_NE(at(QPoint(0, 0)), QColor(0x2196F3));
    add->selectTab(1);
    pagesDayCell(add->calendar(), QDate(2026, 12, 16))->click();
    ASSERT_TRUE(waitUntil([&] { return !add->slotCard()->tiles().isEmpty(); }));
    QCoreApplication::processEvents();
    saveShot(*window, u"boards"_s, u"add_meeting_manual"_s);
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << u"add_meeting_manual"_s.toStdString();
    add->hide();

    QJsonObject row = meetingRow(5, u"Roadmap"_s);
    auto &controller = MeetingController::findOrPut();
    controller.selectedMeeting.set(MeetingModel::fromJson(StoredRecord::fromAnswer(row)));
    auto *editor = show(new MeetingEditScreenDesktop(5));
    // The tiles are waited for along with the busy flag, since the flag may be down before the
    // editor's load has begun.
    ASSERT_TRUE(waitUntil([&] { return !controller.isSlotLoading() && !editor->slotCard()->tiles().isEmpty(); }));
    QCoreApplication::processEvents();
    saveShot(*window, u"boards"_s, u"meeting_editor"_s);
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << u"meeting_editor"_s.toStdString();
    editor->hide();

    // The scheduler is opened for a lead with an address already filled in, and uses the same
    // controller as the pages before it.
    auto *scheduler = show(new DesktopMeetingScheduler(u"lead"_s, u"42"_s, u"ann@example.com"_s));
    for (QToolButton *cell : scheduler->calendar()->cells())
        if (cell->property("date").toDate() == QDate(2026, 12, 16) && !cell->text().isEmpty())
            cell->click();
    ASSERT_TRUE(waitUntil([&] { return !controller.isSlotLoading(); }));
    QCoreApplication::processEvents();
    saveShot(*window, u"boards"_s, u"scheduler"_s);
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << u"scheduler"_s.toStdString();
    scheduler->hide();

    // Opened while the first look is still in force; as a later local it also ends first, so the
    // two are undone in reverse order.
    AppLookScope small(*window, QSize(400, 760));
    auto *mobile = show(new MeetingScreen);
    // Both the calendar's status and the meetings have to be known, or the picture would show a
    // passing state.
    ASSERT_TRUE(waitUntil([&] { return MeetingCalendarStatus::current().has_value() && !controller.isLoading(); }));
    settleAnimations();
    QCoreApplication::processEvents();
    saveShot(*window, u"boards"_s, u"meetings_small"_s);
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << u"meetings_small"_s.toStdString();
}

// Event-type names and the addresses of the attendee chips are drawn as
// they were typed, never taken for markup.
TEST_F(MeetingsTest, LinkTabAndAttendeeChipsShowNamesAsTyped)
{
    using test_support::kMarkupValue;
    AppLookScope look(*window, QSize(1280, 720));
    backend.answer("GET", u"/event-types/"_s,
                   Answer::json(QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, kMarkupValue}, {u"slug"_s, u"intro"_s},
                                                       {u"duration"_s, 30}, {u"color"_s, u"#2196F3"_s},
                                                       {u"location_type"_s, u"google_meet"_s},
                                                       {u"max_days_in_future"_s, 60}, {u"min_notice_hours"_s, 4}}}));
    auto *page = show(new AddMeetingScreenDesktop);
    ASSERT_TRUE(waitUntil([&] { return page->linkTab()->findChild<QLabel *>(u"eventTypeName"_s) != nullptr; }));
    // shownText gives what the label draws. Were the name taken for markup, its tags would be
    // missing from that text.
    EXPECT_EQ(test_support::shownText(page->linkTab()->findChild<QLabel *>(u"eventTypeName"_s)), kMarkupValue);
    // Any other label that shows part of the name, whatever its object name, has to draw it whole
    // and literally too.
    for (QLabel *label : test_support::labelsShowing(page, u"Mk"_s))
        EXPECT_EQ(test_support::shownText(label), kMarkupValue) << label->objectName().toStdString();
    for (const QString &icon : {u"copy"_s, u"edit"_s, u"delete"_s, u"clock"_s, u"plus"_s})
        EXPECT_TRUE(test_support::findIcon(page->linkTab(), icon)) << icon.toStdString();
    pagesShot(window.get(), u"link_tab_markup"_s);

    auto &controller = MeetingController::findOrPut();
    page->hide();
    // The small tab is checked at the size of a phone; the desktop page has been hidden so that it
    // does not take part.
    AppLookScope small(*window, QSize(400, 760));
    auto *tab = show(new MeetingLinkTab(controller, [](std::optional<MeetingTypeModel>) {}));
    ASSERT_TRUE(waitUntil([&] { return tab->findChild<QLabel *>(u"eventName"_s) != nullptr; }));
    EXPECT_EQ(test_support::shownText(tab->findChild<QLabel *>(u"eventName"_s)), kMarkupValue);
    for (const QString &icon : {u"link"_s, u"edit"_s, u"delete"_s, u"clock"_s})
        EXPECT_TRUE(test_support::findIcon(tab, icon)) << icon.toStdString();
    pagesShot(window.get(), u"link_tab_small_markup"_s);
    expectRoundCorners(*tab, "link_tab_small");
    // The availability block is 0.14 of the screen's height.
    QCoreApplication::processEvents();
    auto *block = tab->findChild<QWidget *>(u"whiteBlock"_s);
    ASSERT_NE(block, nullptr);
    // At a height of 760 this is 106.4, so a block of 106 or 107 pixels passes.
    EXPECT_NEAR(block->height(), window->height() * 0.14, 1);
    // The working hours open in a sheet with its grab bar over the title.
    tab->availabilityField()->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<MeetingAvailabilitySheet *>() != nullptr; }));
    settleAnimations();
    QCoreApplication::processEvents();
    EXPECT_NE(window->findChild<QWidget *>(u"sheetDragHandle"_s), nullptr);
    pagesShot(window.get(), u"availability_sheet_small"_s);
    // The sheet may be deleted or merely hidden when its layer closes; with a QPointer the wait
    // below can accept either without touching freed memory.
    const QPointer<MeetingAvailabilitySheet> sheet = window->findChild<MeetingAvailabilitySheet *>();
    platform::OverlayHost::of(window.get())->closeAllLayers();
    settleAnimations();
    ASSERT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }));

    controller.attendees.assignAll({kMarkupValue});
    // Declared before the chips so that it is destroyed after them: a child widget that goes first
    // takes itself off its parent's list, while the other order could delete it twice.
    QWidget owner;
    std::unique_ptr<QWidget> chips(MeetingFormParts::attendeeChips(controller, &owner, 8));
    auto *chip = chips->findChild<QLabel *>(u"emailChip"_s);
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(test_support::findIcon(chips.get(), u"close"_s));
    EXPECT_EQ(chips->findChild<QToolButton *>(u"removeEmail"_s)->iconSize(), QSize(16, 16));
    // The address chip has to draw the markup literally, just as the event-type labels did.
    EXPECT_EQ(test_support::shownText(chip), kMarkupValue);
}

// A delete whose answer comes after the locator ended the controller, on
// the desktop page and the small one: neither page reads the controller nor
// reports a failure it cannot know.
TEST_F(MeetingsTest, DeleteOutlivesItsController)
{
    // `dialog` is the object name of the page's confirmation, and `start` shows the page and
    // begins the delete, giving back the running task for the test to finish later.
    struct Case {
        const char *page;
        QString dialog;
        std::function<QCoro::Task<void>(MeetingController &)> start;
    };
    // The desktop page is told which meeting to delete; the small one first ticks a meeting by a
    // long press and then deletes what is ticked.
    const QList<Case> cases{
        {"desktop", u"dtConfirmBulkDelete"_s,
         [this](MeetingController &) { return show(new MeetingsScreenDesktop)->deleteOne(3); }},
        {"small", u"MeetingsDeleteDialog"_s,
         [this](MeetingController &controller) {
             auto *screen = show(new MeetingScreen);
             screen->longPress(controller.meetings().first());
             return screen->deleteSelected();
         }},
    };
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}}));
    backend.answer("GET", u"/meetings/"_s, Answer::json(meetingsPage({meetingRow(3), meetingRow(4)})));
    // A refusal and not a success, since a page still listening would then put up a toast that the
    // checks below can see. The 500 ms leave time to remove the controller while the request is
    // out.
    backend.answer("DELETE", u"/meetings/bulk_delete/"_s,
                   Answer::detail(400, u"Refused"_s).withDelay(std::chrono::milliseconds(500)));
    for (const Case &c : cases) {
        backend.clearRequests();
        // The first case made its controller go, so findOrPut() gives the second a new one.
        // Through the QPointer the test can see the controller end without keeping it alive.
        QPointer<MeetingController> controller(&MeetingController::findOrPut());
        ASSERT_TRUE(waitUntil([&] { return !controller->isLoading() && controller->meetings.size() == 2; })) << c.page;
        auto deleting = c.start(*controller);
        ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(c.dialog) != nullptr; })) << c.page;
        // Closing the dialog's layer with true stands for the user's consent, so the request goes
        // out.
        platform::OverlayHost::of(window.get())->closeTopLayer(true);
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("DELETE", u"/meetings/bulk_delete/"_s) == 1; })) << c.page;
        // Only after the DELETE has arrived: removed sooner, the controller might end before it
        // had sent anything, and there would be no late answer to test.
        platform::Locator::instance().remove<MeetingController>();
        // The object itself has to be gone, not just its entry in the locator, for the pages to be
        // tested without it.
        ASSERT_TRUE(waitUntil([&] { return !controller; })) << c.page;
        // Counted before the clock moves. The growth seen below proves that the late answer did
        // leave the backend, so the silence afterwards is not for want of an answer.
        const qsizetype sent = backend.answersSent();
        clock.step(600);
        ASSERT_TRUE(waitUntil([&] { return backend.answersSent() > sent; })) << c.page;
        // The page's task has to run to its end although the controller it began with no longer
        // exists.
        runTask(std::move(deleting));
        settleAnimations();
        // Nothing is said of a delete whose outcome no one heard.
        EXPECT_TRUE(toastTexts().filter(u"delete"_s, Qt::CaseInsensitive).isEmpty())
            << c.page << ": " << toastTexts().join(u"|"_s).toStdString();
        EXPECT_FALSE(toastTexts().contains(u"Refused"_s)) << c.page;
        // Takes the page of this case off the window, so the next one does not find it.
        // findChildren() gives a list of its own, so deleting during the loop is fine.
        for (QWidget *page : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (qobject_cast<MeetingsScreenDesktop *>(page) || qobject_cast<MeetingScreen *>(page))
                delete page;
    }
}

// A row's own delete asks about that meeting alone and sends it alone; the
// meetings ticked before come back after a Cancel or a refusal, less the
// deleted one once it went.
TEST_F(MeetingsTest, ARowsOwnDeleteKeepsTheEarlierTicks)
{
    struct Case {
        const char *what;
        const char *button;
        int status;
        QList<qint64> ticksAfter;
    };
    // The case that really deletes comes last, as the two before it need meeting 4 in the list. A
    // status of 0 means that no request is to be sent.
    const QList<Case> cases{
        {"cancelled", "cancel", 0, {1, 4}},
        {"refused", "delete", 400, {1, 4}},
        {"deleted", "delete", 204, {1}},
    };
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}}));
    backend.answer("GET", u"/meetings/"_s, Answer::json(meetingsPage({meetingRow(1), meetingRow(3), meetingRow(4)})));
    auto *page = show(new MeetingsScreenDesktop);
    auto &controller = MeetingController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && controller.meetings.size() == 3; }));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        backend.clearRequests();
        // For the cancelled case no answer is set up, and the count further down requires that
        // nothing was asked.
        if (c.status)
            backend.answer("DELETE", u"/meetings/bulk_delete/"_s,
                           c.status == 204 ? Answer::json(QJsonObject{}, 204) : Answer::detail(c.status, u"Refused"_s));
        // Meeting 4 is ticked beforehand and is also the one the row deletes, so the ticks
        // afterwards tell the outcomes apart: still 1 and 4 after a cancel or a refusal, 1 alone
        // after the delete.
        controller.selectedIds.assignAll({1, 4});
        auto deleting = page->deleteOne(4);
        QWidget *dialog = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            dialog = window->findChild<QWidget *>(u"dtConfirmBulkDelete"_s);
            return dialog && dialog->isVisible();
        }));
        // While the question is open the selection holds the row's meeting alone, which is why the
        // request below carries just [4].
        EXPECT_EQ(controller.selectedIds.values(), QList<qint64>{4});
        // The dialog has to stand still first, since the click is sent to a position on the
        // button.
        settleAnimations();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QString::fromLatin1(c.button)), Qt::LeftButton);
        runTask(std::move(deleting));
        // Waits until the old dialog is really deleted; otherwise the next case could find it by
        // name and click on it.
        const QPointer<QWidget> asked(dialog);
        settleAnimations();
        ASSERT_TRUE(waitUntil([&] { return !asked; }));
        const auto sent = backend.requestsTo("DELETE", u"/meetings/bulk_delete/"_s);
        // ASSERT, because first() below is called for the two cases that send.
        ASSERT_EQ(sent.size(), c.status ? 1 : 0);
        if (c.status)
            EXPECT_EQ(sent.first().body, QByteArray(R"({"id__in":[4]})"));
        EXPECT_EQ(controller.selectedIds.values(), c.ticksAfter);
    }
}

// The filter drawer: "Upcoming" picked and applied closes the drawer and
// leaves the upcoming meetings under one chip; "Clear All" empties every row
// and keeps the drawer open.
TEST_F(MeetingsTest, FilterDrawerAppliesAndClearsInPlace)
{
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}}));
    AppLookScope look(*window, QSize(1280, 720));
    QJsonObject upcoming = meetingRow(2, u"Upcoming call"_s);
    upcoming.insert(u"computed_status"_s, u"UPCOMING"_s);
    backend.answer("GET", u"/meetings/"_s, Answer::json(meetingsPage(QJsonArray{meetingRow(1), upcoming}, 2)));
    auto *page = show(new MeetingsScreenDesktop);
    auto &controller = MeetingController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return controller.meetings.size() == 2; }));

    // Kept as a running task that ends with the drawer, so that both closings, by Apply and by the
    // barrier, can be awaited.
    auto opening = showMeetingFilterDrawerDesktop(page);
    ASSERT_TRUE(waitUntil([&] { return window->findChild<MeetingFilterBody *>() != nullptr; }));
    auto *body = window->findChild<MeetingFilterBody *>();
    // Lets the drawer finish sliding in, on the test clock, before the picture is taken.
    clock.step(400);
    QCoreApplication::processEvents();
    saveShot(*window, u"boards"_s, u"meeting_filter_drawer"_s);
    auto *title = body->findChildren<FilterTextRow *>().at(0);
    // The word would fit meeting 2 alone, so the table still showing two rows below means that an
    // edit by itself filters nothing.
    QTest::keyClicks(title->lineEdit(), u"call"_s);
    auto *status = body->findChild<FilterSingleSelectRow *>();
    ASSERT_TRUE(status);
    status->comboBox()->setCurrentIndex(status->comboBox()->findText(u"Upcoming"_s));
    // The choice is in the controller at once, though it takes effect only with Apply.
    EXPECT_EQ(controller.filterStatus(), u"Upcoming"_s);
    controller.meetings.refresh(); // a rebuild, as when a page of meetings comes in
    QCoreApplication::processEvents();
    EXPECT_EQ(page->model()->rowCount(), 2) << "the table behind the drawer waits for Apply";

    // Clear All: every row empty, the drawer still there.
    body->findChild<FilterDrawerHeader *>()->clearButton()->click();
    QCoreApplication::processEvents();
    // The same object as before, so the drawer was neither closed nor opened anew by Clear All.
    EXPECT_EQ(window->findChild<MeetingFilterBody *>(), body);
    EXPECT_TRUE(title->lineEdit()->text().isEmpty());
    EXPECT_TRUE(controller.filterStatus().isEmpty());
    EXPECT_TRUE(controller.appliedFilters.isEmpty());

    // The title row is empty after Clear All, so this choice alone is applied and gives exactly
    // one chip.
    status->comboBox()->setCurrentIndex(status->comboBox()->findText(u"Upcoming"_s));
    body->findChild<FilterDrawerHeader *>()->applyButton()->click();
    ASSERT_TRUE(waitUntil([&] {
        clock.step(50);
        return opening.isReady();
    }));
    ASSERT_EQ(controller.appliedFilters.size(), 1);
    EXPECT_EQ(controller.appliedFilters.at(0).label, u"Upcoming"_s);
    ASSERT_EQ(controller.filteredMeetings().size(), 1);
    EXPECT_EQ(controller.filteredMeetings().at(0).id, 2);
    // The table now follows the applied filter: one row of the two meetings loaded.
    EXPECT_EQ(page->model()->rowCount(), 1);

    // Closed by its barrier, the drawer leaves the rows and the chips as
    // they were, through a rebuild too.
    auto reopening = showMeetingFilterDrawerDesktop(page);
    // The first drawer's body may still be alive while the second opens. Remembered here, it can
    // be passed over; once it is deleted this pointer is null and no body matches it.
    const QPointer<MeetingFilterBody> applied(body);
    // A plain findChild could hand back the old body, and the edits below would then go to a
    // drawer already closed.
    const auto freshBody = [&]() -> MeetingFilterBody * {
        for (MeetingFilterBody *each : window->findChildren<MeetingFilterBody *>())
            if (each != applied)
                return each;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return freshBody() != nullptr; }));
    body = freshBody();
    clock.step(400);
    QCoreApplication::processEvents();
    // Neither this choice nor the title typed next is applied. Had they reached the list, the
    // title, which fits no meeting, would have emptied the table.
    body->findChild<FilterSingleSelectRow *>()->comboBox()->setCurrentIndex(0);
    QTest::keyClicks(body->findChildren<FilterTextRow *>().at(0)->lineEdit(), u"nothing like it"_s);
    ASSERT_TRUE(closeFilterDrawer(body));
    ASSERT_TRUE(waitUntil([&] {
        clock.step(50);
        return reopening.isReady();
    }));
    // Forces a rebuild without any change in the data, the moment at which unapplied edits could
    // slip into the rows.
    controller.meetings.refresh();
    QCoreApplication::processEvents();
    EXPECT_FALSE(page->emptyText()->isVisibleTo(page)) << "the applied chip's meeting is still shown";
    EXPECT_EQ(page->model()->rowCount(), 1);
    // The chip is checked along with the rows, since the two have to go on telling the same
    // filter.
    ASSERT_EQ(controller.appliedFilters.size(), 1);
    EXPECT_EQ(controller.appliedFilters.at(0).label, u"Upcoming"_s);
}
