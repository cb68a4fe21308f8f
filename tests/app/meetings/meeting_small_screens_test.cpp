// The small-screen meeting pages: the list with its calendar prompt,
// selection and empty states, the detail, the new-meeting and editor
// screens and the event-type form, offscreen against the loopback backend.

#include "tests/app/meetings/meetings_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"

#include "app/contact_actions/plain_snack_bar.h"
#include "app/lists/controls/small_selection_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/meetings/desktop/meeting_slot_card.h"
#include "app/meetings/meeting_calendar_status.h"
#include "app/meetings/mobile/add_event_screen.h"
#include "app/meetings/mobile/add_meetings.h"
#include "app/meetings/mobile/meeting_detail_screen.h"
#include "app/meetings/mobile/meeting_link_tab.h"
#include "app/lists/panels/floating_header.h"
#include "app/meetings/mobile/meeting_screen.h"
#include "app/ui_kit/widgets/soft_shadow.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "tests/support/screen_shots.h"

#include <QScrollBar>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

MeetingModel smallMeeting(const QString &status, const QString &gmt, const QString &createdOn, const QString &description)
{
    QJsonObject row = meetingRow(3, u"Sync"_s);
    row.insert(u"status"_s, status);
    row.insert(u"time_zone_gmt"_s, gmt);
    row.insert(u"created_on"_s, createdOn);
    row.insert(u"description"_s, description);
    return MeetingModel::fromJson(StoredRecord::fromAnswer(row));
}

void smallShot(QWidget *window, const QString &name)
{
    saveShot(*window, u"meetings"_s, name, QSize(420, 820));
}

} // namespace

TEST_F(MeetingsTest, DetailShowsTheMeetingsSections)
{
    struct Case {
        QString status, gmt, createdOn, description;
        QStringList expected; // rows that must show
        QStringList absent;   // rows or sections that must not
        QString shownDescription = description; // as it reads
    };
    const QList<Case> cases{
        {u"SCHEDULED"_s, u"(GMT+5:30)"_s, u"2025-03-14T10:30:00Z"_s, u"Agenda <draft>\nIntroductions"_s,
         {u"Cancel/Reschedule: No "_s, u"Timezone: Asia/Kolkata ((GMT+5:30))"_s, u"Created On: 2025-03-14 16:00:00"_s,
          u"Description"_s},
         {}},
        {u"Scheduled"_s, QString(), QString(), QString(),
         {u"Cancel/Reschedule: No "_s, u"Created On: -"_s},
         {u"Description"_s, u"Timezone"_s}},
        {u"Cancelled"_s, QString(), u"soon"_s, QString(), {u"Cancel/Reschedule: Yes "_s, u"Created On: soon"_s}, {}},
        // A description saved as HTML reads as its words; "a & b" typed reads whole.
        {u"Scheduled"_s, QString(), QString(), u"<p>Hi</p>"_s, {u"Description"_s}, {}, u"Hi"_s},
        {u"Scheduled"_s, QString(), QString(), u"a & b"_s, {u"Description"_s}, {}},
    };
    for (const Case &c : cases) {
        auto *screen = show(new MeetingDetailScreen(
            {{u"meeting"_s, QVariant::fromValue(smallMeeting(c.status, c.gmt, c.createdOn, c.description))}}));
        const QString rows = screen->shownRows().join(u'\n');
        for (const QString &row : c.expected)
            EXPECT_TRUE(rows.contains(row)) << c.status.toStdString() << ": " << row.toStdString() << "\n" << rows.toStdString();
        for (const QString &row : c.absent)
            EXPECT_FALSE(rows.contains(row)) << c.status.toStdString() << ": " << row.toStdString();
        EXPECT_TRUE(rows.contains(u"Internal Name: Sync"_s));
        // A typed description reads whole, its line break kept.
        if (const auto *description = screen->findChild<AppHtmlView *>(u"meetingDescription"_s))
            EXPECT_EQ(description->document()->toPlainText(), c.shownDescription);
        else
            EXPECT_TRUE(c.description.isEmpty());
        if (c.status == u"SCHEDULED"_s)
            smallShot(window.get(), u"meeting_detail_small"_s);
        delete screen;
    }
    // The same meeting set again keeps the page; a changed one is drawn anew.
    auto &controller = MeetingController::findOrPut();
    MeetingModel meeting = smallMeeting(u"SCHEDULED"_s, u"(GMT+5:30)"_s, QString(), QString());
    auto *screen = show(new MeetingDetailScreen({{u"meeting"_s, QVariant::fromValue(meeting)}}));
    const QList<QWidget *> sections = screen->findChildren<QWidget *>(u"detailSection"_s);
    controller.selectedMeeting.set(meeting);
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->findChildren<QWidget *>(u"detailSection"_s), sections);
    meeting.internalName = u"Renamed"_s;
    controller.selectedMeeting.set(meeting);
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->shownRows().contains(u"Internal Name: Renamed"_s));
}

TEST_F(MeetingsTest, ListFollowsTheCalendarConnection)
{
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, false}}));
    auto *screen = show(new MeetingScreen);
    ASSERT_TRUE(waitUntil([&] { return MeetingCalendarStatus::current().has_value(); }));
    auto &controller = platform::Locator::instance().find<MeetingController>();
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading(); }));
    EXPECT_TRUE(screen->calendarPrompt()->isVisibleTo(screen));
    // A card on a light shadow; its button at least 40 % of the screen's width.
    EXPECT_TRUE(qobject_cast<SoftShadowFrame *>(screen->calendarPrompt()->parentWidget()));
    auto *connectButton = screen->calendarPrompt()->findChild<QPushButton *>(u"connectCalendar"_s);
    ASSERT_NE(connectButton, nullptr);
    EXPECT_GE(connectButton->width(), int(screen->width() * 0.4));
    EXPECT_FALSE(screen->searchBar()->isVisibleTo(screen));
    EXPECT_FALSE(screen->addButton()->isVisibleTo(screen));
    EXPECT_FALSE(screen->selectionAction()->isVisibleTo(screen));
    EXPECT_TRUE(screen->emptyTitle().isEmpty());

    // Connected with one meeting: search, count, card and the new-meeting button.
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}}));
    backend.answer("GET", u"/meetings/"_s, Answer::json(meetingsPage({meetingRow(3, u"Sync"_s)})));
    ASSERT_EQ(runTask(MeetingCalendarStatus::refresh()), std::optional<bool>(true));
    runTask(controller.refreshMeetings());
    ASSERT_EQ(screen->tiles().size(), 1);
    EXPECT_FALSE(screen->calendarPrompt()->isVisibleTo(screen));
    EXPECT_TRUE(screen->searchBar()->isVisibleTo(screen));
    EXPECT_TRUE(screen->addButton()->isVisibleTo(screen));
    EXPECT_EQ(screen->countLine()->text(), u"Showing <b>1</b> Meetings"_s);
    const QStringList texts = screen->tiles().first()->texts();
    EXPECT_EQ(texts.at(0), u"Sync"_s);
    EXPECT_TRUE(texts.at(2).startsWith(u"16 Dec 2026"_s));
    EXPECT_EQ(texts.at(4), u"1 Guests"_s);
    // The card's lines lead with their icons; a meeting made by hand is "Manual" with a person.
    for (const QString &icon : {u"edit"_s, u"arrow_right_small"_s, u"calender"_s, u"clock"_s, u"person"_s})
        EXPECT_TRUE(test_support::findIcon(screen->tiles().first(), icon)) << icon.toStdString();
    EXPECT_FALSE(test_support::findIcon(screen->tiles().first(), u"link"_s));
    EXPECT_TRUE(test_support::findIcon(screen->selectionAction(), u"checklist"_s));
    smallShot(window.get(), u"meeting_screen_small"_s);
    expectRoundCorners(*screen, "meeting_screen_small");

    EXPECT_TRUE(test_support::findIcon(screen->addButton(), u"plus"_s)); // a white plus on the blue circle
    ASSERT_NE(screen->searchHeader(), nullptr);
    EXPECT_TRUE(screen->searchHeader()->header()->isAncestorOf(screen->searchBar()));

    // A long press selects; a tap on the same card deselects, selection stays.
    // The card itself stays: picking changes its look in place.
    CommonMeetingsTile *card = screen->tiles().first();
    const int made = screen->tilesMade();
    screen->longPress(controller.meetings().first());
    EXPECT_TRUE(controller.isSelectionMode());
    EXPECT_EQ(screen->tiles().first(), card);
    EXPECT_TRUE(card->isSelected());
    EXPECT_EQ(screen->tilesMade(), made);
    auto *bar = screen->findChild<SmallSelectionBar *>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(test_support::findIcon(bar->deleteButton(), u"delete"_s));
    EXPECT_TRUE(test_support::findIcon(bar, u"close"_s));
    EXPECT_EQ(controller.selectedIds(), QList<qint64>{3});
    screen->tap(controller.meetings().first());
    EXPECT_TRUE(controller.selectedIds.isEmpty());
    EXPECT_TRUE(controller.isSelectionMode());
    EXPECT_FALSE(screen->deleteButton()->isEnabled());
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_FALSE(controller.isSelectionMode());

    // A search that finds nothing, then none at all.
    backend.answer("GET", u"/meetings/"_s, Answer::json(meetingsPage({})));
    controller.searchController.set(u"zzz"_s);
    runTask(controller.refreshMeetings());
    EXPECT_EQ(screen->emptyTitle(), u"No meetings found"_s);
    controller.searchController.set(QString());
    EXPECT_EQ(screen->emptyTitle(), u"Create Meeting"_s);
}

// The meetings list keeps the search being typed and the reader's place
// when a refresh brings a renamed meeting and when the next page comes in.
TEST_F(MeetingsTest, TheMeetingsListKeepsTheReadersPlace)
{
    backend.answer("GET", u"/gmail/status/"_s, Answer::json(QJsonObject{{u"connected"_s, true}}));
    const auto page = [](qint64 first, qint64 last, const QString &renamed) {
        QJsonArray rows;
        for (qint64 id = first; id <= last; ++id)
            rows.append(meetingRow(id, id == 4 ? renamed : QString()));
        return Answer::json(meetingsPage(rows, 24));
    };
    backend.answer("GET", u"/meetings/"_s, page(1, 20, u"Roadmap"_s));
    window->resize(420, 760);
    auto *screen = show(new MeetingScreen);
    auto &controller = platform::Locator::instance().find<MeetingController>();
    ASSERT_TRUE(waitUntil([&] { return MeetingCalendarStatus::current() == std::optional<bool>(true); }));
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && screen->tiles().size() == 20; }));
    settleAnimations();
    backend.answer("GET", u"/meetings/"_s, page(1, 20, u"Roadmap review"_s));
    EXPECT_TRUE(keepsPlace({.page = screen,
                            .field = static_cast<InlineSearchBar *>(screen->searchBar())->lineEdit(),
                            .typed = u"Meet"_s,
                            .reload = [&] { runTask(controller.refreshMeetings()); }}));
    backend.answer("GET", u"/meetings/"_s, page(21, 24, QString()));
    EXPECT_TRUE(keepsPlace({.page = screen, .reload = [&] { runTask(controller.fetchMeetings(true)); }}));
    EXPECT_EQ(screen->tiles().size(), 24);
}

TEST_F(MeetingsTest, SmallNewMeetingAndEditorScreens)
{
    backend.answer("GET", u"/google/calendar/slots/"_s, Answer::json(QJsonObject{{u"free_slots"_s, QJsonArray()}}));
    auto &controller = MeetingController::findOrPut();
    auto *add = show(new AddMeetings);
    add->selectTab(0);
    EXPECT_FALSE(add->saveButton()->isVisibleTo(add));
    add->selectTab(1);
    EXPECT_TRUE(add->saveButton()->isVisibleTo(add));
    EXPECT_FALSE(add->slotArea()->isVisibleTo(add));
    controller.selectedDate.set(QDate(2026, 12, 15));
    EXPECT_TRUE(add->slotArea()->isVisibleTo(add));
    EXPECT_FALSE(add->chosenSlot()->isVisibleTo(add));
    // The "Slots" strip and its box frame the tiles only: while the slots
    // load the spinner stands alone, and so does the red text after a refusal.
    {
        auto *card = add->slotArea()->findChild<MeetingSlotCard *>();
        auto *strip = card->findChild<QLabel *>(u"slotTitle"_s);
        controller.isSlotLoading.set(true);
        EXPECT_TRUE(card->findChild<QWidget *>(u"slotSpinner"_s)->isVisibleTo(card));
        EXPECT_FALSE(strip->isVisibleTo(card));
        controller.isSlotLoading.set(false);
        controller.isSlotAvailable.set(false);
        EXPECT_EQ(card->stateText(), u"Select Different Time Zone!"_s);
        EXPECT_FALSE(strip->isVisibleTo(card));
        controller.isSlotAvailable.set(true);
        controller.timeSlots.assignAll({u"10:00 AM - 10:30 AM"_s});
        EXPECT_TRUE(strip->isVisibleTo(card));
        EXPECT_EQ(card->tiles().size(), 1);
    }
    // The slot box is 0.3 of the screen's height, and follows it.
    QCoreApplication::processEvents();
    auto *slotBox = add->slotArea()->findChild<MeetingSlotCard *>()->findChild<QScrollArea *>();
    ASSERT_NE(slotBox, nullptr);
    EXPECT_NEAR(slotBox->height(), window->height() * 0.3, 1);
    const QSize screenSize = window->size();
    window->resize(screenSize.width(), 700);
    QCoreApplication::processEvents();
    EXPECT_NEAR(slotBox->height(), 210, 1);
    window->resize(screenSize);
    QCoreApplication::processEvents();
    controller.selectedDuration.set(u"45m"_s);
    EXPECT_TRUE(add->durationField()->text().startsWith(u"45m"_s));
    controller.attendees.add(u"ann@example.com"_s);
    // A chosen slot shows in the blue pill with its calendar and clock; the address is added by a plus in a circle.
    controller.selectedSlot.set(u"10:00 AM - 10:30 AM"_s);
    EXPECT_TRUE(add->chosenSlot()->isVisibleTo(add));
    for (const QString &icon : {u"calender"_s, u"clock"_s})
        EXPECT_TRUE(test_support::findIcon(add->chosenSlot(), icon)) << icon.toStdString();
    EXPECT_TRUE(test_support::findIcon(add, u"add_circle"_s));
    // The plus sits inside the e-mail field, at its end, and adds what is typed.
    auto *email = add->findChild<QLineEdit *>(u"emailInput"_s);
    ASSERT_NE(email, nullptr);
    auto *plus = email->findChild<QToolButton *>(u"addEmail"_s);
    ASSERT_NE(plus, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(email->rect().contains(plus->geometry()));
    EXPECT_GT(plus->geometry().left(), email->width() / 2);
    email->setText(u"bo@example.com"_s);
    controller.emailController.set(u"bo@example.com"_s);
    plus->click();
    EXPECT_TRUE(controller.attendees.values().contains(u"bo@example.com"_s));
    controller.attendees.removeOne(u"bo@example.com"_s);
    smallShot(window.get(), u"add_meetings_small"_s);
    // The header is pinned and its open part collapses as the form scrolls
    // down; the link tab, at its top, shows it open again.
    EXPECT_EQ(add->headerGap()->height(), AddMeetings::kHeaderCollapse);
    QScrollArea *form = nullptr;
    for (QWidget *part = add->titleInput(); part && !form; part = part->parentWidget())
        form = qobject_cast<QScrollArea *>(part);
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->verticalScrollBar()->maximum(), AddMeetings::kHeaderCollapse);
    form->verticalScrollBar()->setValue(8);
    EXPECT_EQ(add->headerGap()->maximumHeight(), AddMeetings::kHeaderCollapse - 8);
    form->verticalScrollBar()->setValue(form->verticalScrollBar()->maximum());
    EXPECT_EQ(add->headerGap()->maximumHeight(), 0);
    add->selectTab(0);
    EXPECT_EQ(add->headerGap()->maximumHeight(), AddMeetings::kHeaderCollapse);
    add->selectTab(1);
    EXPECT_EQ(add->headerGap()->maximumHeight(), 0);
    form->verticalScrollBar()->setValue(0);
    expectRoundCorners(*add, "add_meetings_small");
    // Leaving resets the form; the tab is kept for the next opening.
    delete add;
    EXPECT_FALSE(controller.selectedDate().has_value());
    EXPECT_TRUE(controller.attendees.isEmpty());
    EXPECT_EQ(controller.currentTabIndex(), 1);

    struct Case {
        QString status;
        bool checked;
    };
    for (const Case c : {Case{u"SCHEDULED"_s, false}, Case{u"Scheduled"_s, false}, Case{u"Cancelled"_s, true}}) {
        controller.selectedMeeting.set(smallMeeting(c.status, u"(GMT+5:30)"_s, QString(), QString()));
        auto *edit = show(new EditMeeting);
        EXPECT_EQ(edit->cancelRescheduleBox()->isChecked(), c.checked) << c.status.toStdString();
        EXPECT_TRUE(test_support::findIcon(edit->cancelRescheduleBox(), c.checked ? u"checkbox_on"_s : u"checkbox_off"_s));
        EXPECT_EQ(edit->internalNameInput()->text(), u"Sync"_s);
        EXPECT_EQ(controller.selectedSlot(), u"10:00 AM - 10:30 AM"_s);
        // Each slot cell has its round mark: a dot in the chosen one's.
        QPushButton *own = edit->slotBox()->tile(u"10:00 AM - 10:30 AM"_s);
        ASSERT_TRUE(own);
        EXPECT_TRUE(test_support::findIcon(own, u"radio_on"_s));
        EXPECT_TRUE(test_support::findIcon(edit->slotBox()->tile(u"09:30 AM - 10:00 AM"_s), u"radio_off"_s));
        delete edit;
    }
    auto *edit = show(new EditMeeting);
    smallShot(window.get(), u"edit_meeting_small"_s);
    expectRoundCorners(*edit, "edit_meeting_small");
    // A change of the attendees keeps the address being typed and the chip box's scroll.
    QStringList many;
    for (int i = 1; i <= 9; ++i)
        many.append(u"guest.number%1@example.com"_s.arg(i));
    controller.attendees.assignAll(many);
    auto *chipsBox = qobject_cast<QAbstractScrollArea *>(
        edit->findChild<QWidget *>(u"attendeeChips"_s)->parentWidget()->parentWidget());
    ASSERT_TRUE(chipsBox);
    window->resize(400, 760); // a phone's width: the chips take more lines than the box shows
    QCoreApplication::processEvents();
    EXPECT_TRUE(keepsPlace({.field = edit->findChild<QLineEdit *>(u"emailInput"_s),
                            .typed = u"zed@exa"_s,
                            .reload = [&] { controller.attendees.add(u"late.guest@example.com"_s); }}));
    for (QScrollArea *page : edit->findChildren<QScrollArea *>())
        if (page != chipsBox && page->isAncestorOf(chipsBox))
            page->ensureWidgetVisible(chipsBox);
    smallShot(window.get(), u"edit_meeting_chips_small"_s);
    // While the update runs, a spinner stands in the bar in place of "Save".
    controller.isUpdating.set(true);
    EXPECT_TRUE(edit->saveAction()->isBusy());
    EXPECT_FALSE(edit->saveButton()->isVisibleTo(edit));
    controller.isUpdating.set(false);
    EXPECT_TRUE(edit->saveButton()->isVisibleTo(edit));
    edit->internalNameInput()->selectAll();
    QTest::keyClick(edit->internalNameInput(), Qt::Key_Delete);
    EXPECT_EQ(edit->fieldMessage(edit->internalNameInput()), u"Internal Name is required"_s);
    runTask(edit->save());
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Internal name is required"_s); }));
    EXPECT_TRUE(backend.requestsTo("PUT", u"/meetings/3/"_s).isEmpty());
}

// The small new-meeting form keeps the title being typed and the reader's
// place at its foot when a day's slots arrive and when a save is refused for
// want of a slot;
// the event form keeps its name across a refused create.
TEST_F(MeetingsTest, TheSmallFormsKeepTheReadersPlace)
{
    QJsonArray free{QJsonObject{{u"free_from"_s, u"2026-12-15T04:30:00Z"_s}, {u"free_to"_s, u"2026-12-15T08:30:00Z"_s}}};
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(QJsonObject{{u"date"_s, u"2026-12-15"_s}, {u"timezone"_s, u"Asia/Kolkata"_s},
                                            {u"free_slots"_s, free}, {u"total_slots"_s, 1}}));
    auto &controller = MeetingController::findOrPut();
    window->resize(420, 560);
    auto *add = show(new AddMeetings);
    add->selectTab(1);
    settleAnimations();
    const struct {
        const char *name;
        std::function<void()> reload;
        std::function<bool()> landed; // none: the page's texts change
    } reloads[] = {
        {"the day's slots",
         [&] {
             controller.selectDay(QDate(2026, 12, 15));
             waitUntil([&] { return !controller.isSlotLoading() && !controller.timeSlots.isEmpty(); });
         },
         {}},
        {"a save without a slot", [&] { runTask(add->save()); },
         [&] { return toastTexts().contains(u"Date or time slot not selected"_s); }},
    };
    for (const auto &c : reloads) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(keepsPlace({.page = add,
                                .field = add->titleInput(),
                                .typed = u"Kick-off"_s,
                                .reload = c.reload,
                                .at = 1,
                                .landed = c.landed}));
    }
    delete add;

    window->resize(420, 520);
    auto *form = show(new AddEventScreen);
    settleAnimations();
    backend.answer("POST", u"/event-types/"_s, Answer::json(QJsonObject{{u"message"_s, u"Slug taken"_s}}, 400));
    EXPECT_TRUE(keepsPlace({.page = form,
                            .field = form->nameInput(),
                            .typed = u"Demo call"_s,
                            .reload = [&] { runTask(form->save()); },
                            .at = 1,
                            .landed = [&] {
                                for (const PlainSnackBar *bar : window->findChildren<PlainSnackBar *>())
                                    if (bar->message() == u"Slug taken"_s)
                                        return true;
                                return false;
                            }}));
}

TEST_F(MeetingsTest, SmallEventFormStartsClearedAndSendsItsCopy)
{
    auto &controller = MeetingController::findOrPut();
    controller.eventColor.set(u"#E91E63"_s);
    controller.eventDescription.set(u"left from an edit"_s);
    auto *form = show(new AddEventScreen);
    EXPECT_EQ(form->title(), u"Create Event Type"_s);
    EXPECT_EQ(form->maxDaysInput()->placeholderText(), u"60"_s);
    EXPECT_EQ(form->minNoticeInput()->placeholderText(), u"4"_s);
    EXPECT_TRUE(form->durationField()->text().startsWith(u"30 min"_s));
    EXPECT_TRUE(test_support::findIcon(form->durationField(), u"arrow_down"_s));
    EXPECT_TRUE(form->outlinedColor().isEmpty());
    // A tap on the page outside a field takes the keyboard focus away.
    window->activateWindow();
    form->nameInput()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return form->nameInput()->hasFocus(); }));
    QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(form->width() - 4, form->height() - 4));
    EXPECT_FALSE(form->nameInput()->hasFocus());
    EXPECT_FALSE(runTask(form->save()));
    EXPECT_TRUE(form->nameError()->isVisibleTo(form));
    controller.isEventSaving.set(true);
    EXPECT_TRUE(form->saveAction()->isBusy());
    controller.isEventSaving.set(false);

    backend.answer("POST", u"/event-types/"_s, Answer::json(QJsonObject{{u"id"_s, 8}}, 201));
    form->nameInput()->setText(u"Demo"_s);
    form->maxDaysInput()->setText(u"abc"_s);
    EXPECT_TRUE(runTask(form->save()));
    const QJsonObject body = backend.requestsTo("POST", u"/event-types/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"color"_s).toString(), u"#4CAF50"_s);
    EXPECT_EQ(body.value(u"max_days_in_future"_s).toInt(), 0);
    EXPECT_TRUE(body.value(u"description"_s).toString().isEmpty());
    delete form;

    MeetingTypeModel type;
    type.id = 8;
    type.name = u"Demo"_s;
    type.duration = 45;
    type.color = u"#FF9800"_s;
    type.maxDaysInFuture = 30;
    controller.loadEventForEdit(type);
    auto *edit = show(new AddEventScreen(type));
    EXPECT_EQ(edit->title(), u"Edit Event Types"_s);
    EXPECT_EQ(edit->outlinedColor(), u"#FF9800"_s);
    EXPECT_EQ(edit->maxDaysInput()->text(), u"30"_s);
    EXPECT_TRUE(edit->durationField()->text().startsWith(u"45 min"_s));
    smallShot(window.get(), u"add_event_small"_s);
}
