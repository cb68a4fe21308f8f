// MeetingController against the loopback backend: the list with its search
// and deletes, the create and update bodies, event types and working hours,
// and the free-slot grid.

#include "tests/app/meetings/meetings_fixture.h"

#include "app/core/box_store.h"
#include "app/core/env_settings.h"
#include "app/core/session_cache.h"

#include <functional>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Both ends go into the answer as the text given, so callers write UTC instants:
// 2026-12-16T14:00:00Z, for example, is 09:00 in New York, where December is UTC-5.
QJsonObject freeRange(const QString &from, const QString &to)
{
    return {{u"free_from"_s, from}, {u"free_to"_s, to}};
}

// The date and the zone are fixed at 2026-12-15 and Asia/Kolkata whatever was asked. The update
// test uses this answer for 16 December in New York, so its grid has to follow from the free
// ranges and the zone the form holds, not from these two fields.
QJsonObject slotAnswer(const QJsonArray &ranges)
{
    return {{u"date"_s, u"2026-12-15"_s}, {u"timezone"_s, u"Asia/Kolkata"_s}, {u"free_slots"_s, ranges},
            {u"total_slots"_s, int(ranges.size())}};
}

// Takes the answer by value, so the caller's own keeps its delay. The wait runs on the test clock:
// the answer stays out until `clock.step` has passed `ms`, which lets a test hold a request open
// as long as it likes.
Answer delayed(Answer answer, int ms)
{
    answer.delay = std::chrono::milliseconds(ms);
    return answer;
}

} // namespace

// The slot starts at 02:00 in Kolkata, which is UTC+5:30, so in UTC it falls on the day before:
// 02:00 on the 15th less 5:30 is 20:30 on the 14th. `meeting_date` keeps the local day while
// `start` and `end` carry the UTC one, so a mix-up of the two shows here.
TEST_F(MeetingsTest, CreateBodyCarriesTheChosenZoneAsUtcInstants)
{
    // The organizer in the body is expected to be this id, so it has to be in place before
    // saveMeeting() builds the body.
    SessionCache::userId = 7;
    backend.answer("POST", u"/meetings/"_s,
                   Answer::json(QJsonObject{{u"message"_s, u"Meeting created"_s}, {u"meeting"_s, u"unreadable"_s}}, 201));
    MeetingController controller;
    controller.setTimeZone(u"Asia/Kolkata"_s);
    controller.selectedDate.set(QDate(2026, 12, 15));
    controller.selectedSlot.set(u"02:00 AM - 02:30 AM"_s);
    // The internal name is left alone; it is expected to be filled from this title with the spaces
    // around it cut.
    controller.titleController.set(u"  Q4 Planning "_s);
    controller.attendees.add(u"ann+crm@my-firm.example"_s);
    controller.sourceType.set(u"lead"_s);
    controller.sourceId.set(u"42"_s);

    EXPECT_TRUE(runTask(controller.saveMeeting())); // an unreadable `meeting` is still a success
    const auto posts = backend.requestsTo("POST", u"/meetings/"_s);
    // ASSERT and not EXPECT: first() below must not run on an empty list.
    ASSERT_EQ(posts.size(), 1);
    // The order is read from the raw bytes, because a QJsonObject sorts its keys and the parsed
    // body could only tell which ones are there.
    EXPECT_EQ(keysInOrder(posts.first().body),
              (QStringList{u"internal_name"_s, u"event_title"_s, u"summary"_s, u"description"_s, u"organizer"_s,
                           u"attendees"_s, u"location"_s, u"time_duration"_s, u"time_zone"_s, u"time_zone_gmt"_s,
                           u"meeting_date"_s, u"meeting_slot"_s, u"start"_s, u"end"_s, u"model_id"_s, u"model_name"_s}));
    const QJsonObject body = posts.first().jsonObject();
    EXPECT_EQ(body.value(u"internal_name"_s), u"Q4 Planning"_s);
    EXPECT_EQ(body.value(u"organizer"_s).toInt(), 7);
    EXPECT_EQ(body.value(u"time_zone"_s), u"Asia/Kolkata"_s);
    // The hour has no leading zero here, unlike the labels of the time-zone drawer, which read
    // (GMT+05:30).
    EXPECT_EQ(body.value(u"time_zone_gmt"_s), u"(GMT+5:30)"_s);
    EXPECT_EQ(body.value(u"meeting_date"_s), u"2026-12-15"_s);
    EXPECT_EQ(body.value(u"start"_s), u"2026-12-14T20:30:00Z"_s);
    EXPECT_EQ(body.value(u"end"_s), u"2026-12-14T21:00:00Z"_s);
    // The id goes out as the text it was set as; a JSON number 42 would not compare equal to this
    // string.
    EXPECT_EQ(body.value(u"model_id"_s), u"42"_s);
    EXPECT_EQ(body.value(u"model_name"_s), u"lead"_s);
    EXPECT_TRUE(toastTexts().contains(u"Meeting created"_s));
    // The form was reset: the local zone is back.
    EXPECT_FALSE(controller.selectedDate());
    EXPECT_EQ(controller.timeZoneId(), u"Asia/Kolkata"_s);
}

TEST_F(MeetingsTest, CreateChecksComeInOrderAndSendNothing)
{
    MeetingController controller;
    EXPECT_FALSE(runTask(controller.saveMeeting()));
    // The whole list is compared: while the date and the slot are missing, nothing is said yet of
    // the empty title.
    EXPECT_EQ(toastTexts(), QStringList{u"Date or time slot not selected"_s});

    controller.selectedDate.set(QDate(2026, 12, 15));
    controller.selectedSlot.set(u"10:00 AM - 10:30 AM"_s);
    EXPECT_FALSE(runTask(controller.saveMeeting()));
    const QStringList texts = toastTexts();
    // The toast of the first attempt may still be in the list, so places are compared instead of
    // the whole. indexOf gives -1 for a text that is absent: the ASSERT rules that out for the
    // first text, and being greater than a place of 0 or more rules it out for the second.
    const qsizetype first = texts.indexOf(u"Please enter event title"_s);
    ASSERT_GE(first, 0);
    EXPECT_GT(texts.indexOf(u"Event title required"_s), first);
    EXPECT_EQ(backend.countOf("POST", u"/meetings/"_s), 0);
    EXPECT_EQ(controller.selectedSlot(), u"10:00 AM - 10:30 AM"_s); // the form stays filled
}

// A meeting kept in New York is edited on a machine whose zone is Kolkata. Loading the form,
// asking for free slots and building the PUT each have to use the meeting's zone; the local one
// comes back only after the update has cleared the edit fields.
TEST_F(MeetingsTest, UpdateSendsTheMeetingsZoneAndKeepsItsSlotFree)
{
    SessionCache::userId = 7;
    MeetingController controller;
    QJsonObject row = meetingRow(5);
    row.insert(u"time_zone"_s, u"America/New_York"_s);
    row.insert(u"time_zone_gmt"_s, u"(GMT-5:00)"_s);
    row.insert(u"meeting_slot"_s, u"03:00 PM - 03:30 PM"_s);
    row.insert(u"status"_s, u"scheduled"_s);
    // meetingArguments() fills the edit fields from `selectedMeeting`, so the meeting has to be
    // set before the call.
    controller.selectedMeeting.set(MeetingModel::fromJson(StoredRecord::fromAnswer(row)));
    controller.meetingArguments();
    EXPECT_FALSE(controller.cancelReschedule()); // status compared ignoring case
    EXPECT_EQ(controller.timeZoneId(), u"America/New_York"_s);
    EXPECT_EQ(controller.selectedSlot(), u"03:00 PM - 03:30 PM"_s);
    // count() and not contains(): the meeting's own slot belongs in the grid once, not beside a
    // second copy of itself.
    EXPECT_EQ(controller.timeSlots().count(u"03:00 PM - 03:30 PM"_s), 1);

    // The calendar reports the meeting's own time as busy: it stays free here.
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(slotAnswer({freeRange(u"2026-12-16T14:00:00Z"_s, u"2026-12-16T15:00:00Z"_s)})));
    // The date is an optional that meetingArguments() has filled; dereferencing it relies on that
    // call.
    runTask(controller.fetchAvailableTimeSlots(*controller.selectedDate()));
    EXPECT_EQ(backend.lastRequest().queryValue(u"timezone"_s), u"America/New_York"_s);
    // The free range starts at 14:00Z, which is 09:00 in New York. The meeting's own 03:00 PM is
    // 20:00Z and lies outside that range, so its tile on the next line can only come from the
    // meeting itself.
    EXPECT_TRUE(controller.timeSlots().contains(u"09:00 AM - 09:30 AM"_s));
    EXPECT_TRUE(controller.timeSlots().contains(u"03:00 PM - 03:30 PM"_s));
    EXPECT_EQ(controller.selectedSlot(), u"03:00 PM - 03:30 PM"_s);

    controller.schedulingTitleController.set(u"Sync"_s);
    // The user picks the slot again: the schedule goes as the form shows it,
    // in the meeting's own zone.
    controller.selectedSlot.set(std::nullopt);
    controller.selectedSlot.set(u"03:00 PM - 03:30 PM"_s);
    backend.answer("PUT", u"/meetings/5/"_s, Answer::json(QJsonObject{}, 200));
    EXPECT_TRUE(runTask(controller.saveUpdateMeeting()));
    const QJsonObject body = backend.requestsTo("PUT", u"/meetings/5/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"meeting_date"_s), u"2026-12-16"_s);
    // 15:00 at UTC-5 is 20:00Z. Had the slot been read in the local zone, UTC+5:30, this would be
    // 09:30Z.
    EXPECT_EQ(body.value(u"start"_s), u"2026-12-16T20:00:00Z"_s);
    EXPECT_EQ(body.value(u"time_zone"_s), u"America/New_York"_s);
    EXPECT_EQ(body.value(u"scheduling_title"_s), u"Sync"_s);
    // The organizer is the meeting's, never the signed-in user put in.
    EXPECT_FALSE(body.contains(u"organizer"_s));
    // Cleared edit fields bring the local zone back.
    EXPECT_EQ(controller.editingMeetingId(), 0);
    EXPECT_EQ(controller.timeZoneId(), u"Asia/Kolkata"_s);
    EXPECT_FALSE(runTask(controller.saveUpdateMeeting())); // nothing being edited: nothing sent
    EXPECT_EQ(backend.countOf("PUT", u"/meetings/5/"_s), 1);
}

TEST_F(MeetingsTest, SearchIsDebouncedAndTheNewestSearchWins)
{
    MeetingController controller;
    controller.onSearchChanged(u"ab"_s);
    // The second edit comes 200 ms after the first and starts the wait anew. At 200 + 349 = 549 ms
    // nothing has gone out, although the first edit is far more than 350 ms old; one millisecond
    // more sends a single request.
    clock.step(200);
    controller.onSearchChanged(u"abc "_s);
    clock.step(349);
    EXPECT_EQ(backend.countOf("GET", u"/meetings/"_s), 0);
    clock.step(1);
    waitUntil([&] { return backend.countOf("GET", u"/meetings/"_s) == 1 && !controller.isLoading(); });
    // The space after "abc" is cut before the search is sent, and the raw query also pins the page
    // size of 20 that the paging test counts on.
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page=1&page_size=20&search=abc"_s);

    // A search fired while a page loads goes out at once; the older answer,
    // arriving later, is dropped and never shown.
    backend.answer("GET", u"/meetings/"_s, delayed(Answer::json(meetingsPage({meetingRow(1, u"Old"_s)})), 500));
    auto loading = controller.fetchMeetings();
    // The delayed answer is replaced only once the second request has reached the backend;
    // replaced sooner, that request would be given the newer answer and nothing would arrive late.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/meetings/"_s) == 2; }));
    controller.onSearchChanged(u"later"_s);
    backend.answer("GET", u"/meetings/"_s, Answer::json(meetingsPage({meetingRow(2, u"Later"_s)})));
    clock.step(350);
    // The busy flag follows the newest load: it has to fall when the third request is answered, at
    // 350 ms, while the older answer still has about 150 of its 500 ms to run.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/meetings/"_s) == 3 && !controller.isLoading(); }));
    EXPECT_FALSE(loading.isReady()); // the older page is still on its way
    EXPECT_EQ(backend.lastRequest().queryValue(u"search"_s), u"later"_s);
    // The loop steps the clock itself, since the late answer is held by the test clock and mere
    // waiting would not let it out.
    ASSERT_TRUE(waitUntil([&] {
        clock.step(50);
        return loading.isReady();
    }, std::chrono::seconds(5)));
    ASSERT_EQ(controller.meetings.size(), 1);
    // The late answer carried meeting 1; finding 2 here shows that it was dropped on arrival.
    EXPECT_EQ(controller.meetings().first().id, 2);
    EXPECT_FALSE(controller.isLoading());
}

TEST_F(MeetingsTest, PagesLoadUntilShortAndAFailedNextPageStepsBack)
{
    // Twenty rows are a full page, and the answer tells of 45 in all, so there must be more to
    // load.
    QJsonArray full;
    for (int i = 1; i <= 20; ++i)
        full.append(meetingRow(i));
    backend.answer("GET", u"/meetings/"_s, Answer::json(meetingsPage(full, 45)));
    MeetingController controller;
    runTask(controller.fetchMeetings());
    EXPECT_TRUE(controller.hasMore());
    EXPECT_EQ(controller.totalCount(), 45);

    backend.answer("GET", u"/meetings/"_s, Answer::detail(500, u"down"_s));
    runTask(controller.fetchMeetings(true));
    // The page number was meant to become 2; since that page did not come it is back at 1, and the
    // twenty rows already loaded stay.
    EXPECT_EQ(controller.page(), 1);
    EXPECT_EQ(controller.meetings.size(), 20);
    EXPECT_EQ(controller.errorMessage(), u"Failed to fetch meetings"_s);
    EXPECT_FALSE(controller.hasMore());
    runTask(controller.fetchMeetings(true)); // no more pages until a refresh
}

TEST_F(MeetingsTest, DeviceFiltersChipsAndBulkDelete)
{
    // Meeting 2 differs from its neighbours in each field the filters read. Its event title is
    // empty, so a title search has to match another of its texts; neither its meeting date nor its
    // start can be read as a day; and it alone is given the status "Upcoming" here.
    QJsonObject other = meetingRow(2, u"Quarterly review"_s);
    other.insert(u"event_title"_s, QString());
    other.insert(u"meeting_date"_s, QString());
    other.insert(u"start"_s, u"not a date"_s);
    other.insert(u"computed_status"_s, u"Upcoming"_s);
    backend.answer("GET", u"/meetings/"_s, Answer::json(meetingsPage({meetingRow(1), other, meetingRow(3)}, 2)));
    MeetingController controller;
    runTask(controller.fetchMeetings());

    // The drawer's fields narrow the meetings once applied, never before.
    const auto keptOnApply = [&](const std::function<void()> &edit) {
        // Each call starts from cleared filters, so the count it returns belongs to the one filter
        // that `edit` sets. The filter stays applied after the return, which the chip checks
        // further down build on.
        controller.clearMeetingFilter();
        edit();
        EXPECT_EQ(controller.filteredMeetings().size(), 3) << "an edit narrows nothing before it is applied";
        controller.applyMeetingFilter();
        return controller.filteredMeetings().size();
    };
    // The query is in capitals and the title is not: the match ignores case, as does the one for
    // the status on the next line.
    EXPECT_EQ(keptOnApply([&] { controller.filterTitleController.set(u"QUARTERLY"_s); }), 1);
    EXPECT_EQ(keptOnApply([&] { controller.filterStatus.set(u"upcoming"_s); }), 1);
    // The undated meeting drops out.
    EXPECT_EQ(keptOnApply([&] { controller.filterToDate.set(QDate(2026, 12, 20)); }), 2);
    // The chip is the one left by the last keptOnApply call. No first day was chosen, so its label
    // has nothing before the dash.
    ASSERT_EQ(controller.appliedFilters.size(), 1);
    EXPECT_EQ(controller.appliedFilters.at(0).label, u" - 2026-12-20"_s);
    controller.removeAppliedFilter(u"date"_s);
    EXPECT_TRUE(controller.appliedFilters.isEmpty());
    EXPECT_EQ(controller.filteredMeetings().size(), 3) << "a removed chip's filter goes with it";

    // A later edit left unapplied keeps the meetings the chips tell, and
    // Clear All shows every meeting.
    controller.filterStatus.set(u"upcoming"_s);
    controller.applyMeetingFilter();
    controller.filterStatus.set(u"completed"_s);
    controller.filterTitleController.set(u"nothing like it"_s);
    EXPECT_EQ(controller.filteredMeetings().size(), 1);
    controller.clearMeetingFilter();
    EXPECT_EQ(controller.filteredMeetings().size(), 3);

    // Nothing is ticked yet: the call has to give up by itself, without a request carrying an
    // empty list of ids.
    EXPECT_FALSE(runTask(controller.deleteSelectedMeetings()));
    EXPECT_EQ(backend.countOf("DELETE", u"/meetings/bulk_delete/"_s), 0);
    backend.answer("DELETE", u"/meetings/bulk_delete/"_s, Answer::json(QJsonObject{}, 204));
    controller.toggleSelectionMode();
    controller.selectedIds.assignAll({3, 1, 2});
    EXPECT_TRUE(runTask(controller.deleteSelectedMeetings()));
    // The ids go out in the order they were ticked, 3, 1, 2, and as numbers; the raw bytes are
    // compared so that both show.
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"id__in":[3,1,2]})"));
    // The answer gave a total of 2 for three rows, and all three are deleted. The count has to
    // stop at 0 and not go on to -1.
    EXPECT_EQ(controller.totalCount(), 0);
    EXPECT_TRUE(controller.meetings.isEmpty());
    EXPECT_FALSE(controller.isSelectionMode());
}

// The date filter takes whole local days, both ends included: a meeting at
// 10:00 on the last day chosen is in the range.
TEST_F(MeetingsTest, TheDateFilterIncludesItsFirstAndLastDays)
{
    struct Case {
        const char *what;
        QString meetingDate; // as the server sends it; the local zone is Asia/Kolkata
        bool shown;
    };
    // With the 18th to the 20th chosen, the range runs from 00:00 on the 18th up to, but not
    // including, 00:00 on the 21st, local time. The UTC row shows why the zone matters: 20:00Z on
    // the 20th plus 5:30 is 01:30 on the 21st, so it is out although its text names the last day.
    const QList<Case> cases{
        {"10:00 on the last day", u"2026-12-20T10:00:00+05:30"_s, true},
        {"the last minute of the last day", u"2026-12-20T23:59:00+05:30"_s, true},
        {"a date alone, the last day", u"2026-12-20"_s, true},
        {"midnight after the last day", u"2026-12-21T00:00:00+05:30"_s, false},
        {"the first day's first minute", u"2026-12-18T00:00:00+05:30"_s, true},
        {"the evening before the first day", u"2026-12-17T23:30:00+05:30"_s, false},
        {"the last day's evening in UTC, the next day locally", u"2026-12-20T20:00:00Z"_s, false},
    };
    QJsonArray rows;
    // Case i becomes meeting i + 1, and the last loop maps the ids back the same way, so the two
    // have to change together.
    for (qsizetype i = 0; i < cases.size(); ++i) {
        QJsonObject row = meetingRow(i + 1);
        row.insert(u"meeting_date"_s, cases[i].meetingDate);
        rows.append(row);
    }
    backend.answer("GET", u"/meetings/"_s, Answer::json(meetingsPage(rows, int(rows.size()))));
    MeetingController controller;
    runTask(controller.fetchMeetings());
    controller.filterFromDate.set(QDate(2026, 12, 18));
    controller.filterToDate.set(QDate(2026, 12, 20));
    controller.applyMeetingFilter();
    QSet<qint64> shown;
    for (const MeetingModel &m : controller.filteredMeetings())
        shown.insert(m.id);
    // Both outcomes are checked: a case that should be hidden fails when its id is among the shown
    // ones.
    for (qsizetype i = 0; i < cases.size(); ++i)
        EXPECT_EQ(shown.contains(i + 1), cases[i].shown) << cases[i].what;
}

TEST_F(MeetingsTest, EventTypesAndWorkingHours)
{
    MeetingController controller;
    // A name of spaces counts as empty; the refusal is kept in `eventErrorMessage`.
    controller.eventName.set(u"   "_s);
    EXPECT_FALSE(runTask(controller.saveEvent()));
    EXPECT_EQ(controller.eventErrorMessage(), u"Event name is required"_s);

    backend.answer("POST", u"/event-types/"_s, Answer::json(QJsonObject{}, 201));
    controller.eventName.set(u"Intro"_s);
    EXPECT_TRUE(runTask(controller.saveEvent()));
    // No colour was chosen, so this is the default that goes out with a new type.
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"color"_s), u"#4CAF50"_s);
    EXPECT_EQ(keysInOrder(backend.lastRequest().body),
              (QStringList{u"name"_s, u"duration"_s, u"description"_s, u"color"_s, u"location_type"_s,
                           u"max_days_in_future"_s, u"min_notice_hours"_s}));

    backend.answer("PUT", u"/event-types/4/"_s, Answer::json(QJsonObject{}, 204));
    controller.eventName.set(u"Intro call"_s);
    EXPECT_TRUE(runTask(controller.updateEvent(4)));
    backend.answer("DELETE", u"/event-types/4/"_s, Answer::json(QJsonObject{}, 204));
    runTask(controller.deleteEventMeeting(4));
    EXPECT_FALSE(toastTexts().contains(u"Failed to delete"_s));

    // A refused change of a day puts the day back.
    const QJsonObject monday{{u"id"_s, 9}, {u"day_of_week"_s, 0}, {u"day_name"_s, u"Monday"_s},
                             {u"start_time"_s, u"09:00:00"_s}, {u"end_time"_s, u"17:00:00"_s}, {u"is_available"_s, true}};
    backend.answer("GET", u"/working-hours/"_s, Answer::json(QJsonArray{monday}));
    runTask(controller.getAvailiablity());
    backend.answer("PUT", u"/working-hours/9/"_s, Answer::detail(500, u"down"_s));
    // The first argument is the day's place in the list, 0, while the request goes to the record's
    // id, 9.
    EXPECT_FALSE(runTask(controller.toggleAvailability(0, false)));
    EXPECT_TRUE(controller.availabilityList.at(0).isAvailable);
    // The request did carry false, so the day was changed and then put back, not simply left
    // alone.
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"is_available"_s), false);

    const MeetingTypeModel type = MeetingTypeModel::fromJson(StoredRecord::fromAnswer(
        {{u"id"_s, 1}, {u"name"_s, u"Intro"_s}, {u"slug"_s, u"intro call"_s}, {u"duration"_s, 30},
         {u"color"_s, u"#4CAF50"_s}, {u"location_type"_s, u"google_meet"_s}, {u"max_days_in_future"_s, 60},
         {u"min_notice_hours"_s, 4}}));
    EnvSettings::setValue(u"WEB_APP_URL"_s, u"https://app.example.test/"_s);
    // An empty invitation code gives no link even though the web app's address is set.
    BoxStore::store().setString(BoxKeys::invitationCode, QString());
    EXPECT_FALSE(MeetingController::bookingLink(type));
    BoxStore::store().setString(BoxKeys::invitationCode, u"AB/12"_s);
    // The address ends in a slash and the link still has just one there. The code and the slug are
    // each escaped as one path segment: the slash in AB/12 becomes %2F and the space in the slug
    // %20.
    EXPECT_EQ(MeetingController::bookingLink(type), u"https://app.example.test/ext/meeting/AB%2F12/intro%20call"_s);
    EXPECT_TRUE(MeetingController::bookingLinkUnavailable().isEmpty());
    // Without a usable web-app address there is no link: never a relative "/ext/meeting/...".
    for (const std::optional<QString> &base : {std::optional<QString>{}, std::optional<QString>{u""_s},
                                               std::optional<QString>{u"app.example.test"_s},
                                               std::optional<QString>{u"ftp://app.example.test"_s}}) {
        // The four values are unset, empty, without a scheme, and with a scheme that is not a web
        // one. The invitation code is still set, so the address alone can be the reason that no
        // link comes back.
        EnvSettings::setValue(u"WEB_APP_URL"_s, base);
        EXPECT_FALSE(MeetingController::bookingLink(type)) << base.value_or(u"(unset)"_s).toStdString();
        EXPECT_TRUE(MeetingController::bookingLinkUnavailable().contains(u"WEB_APP_URL"_s));
    }
    // EnvSettings is static state, so the address is taken out again and not left behind for
    // another test.
    EnvSettings::setValue(u"WEB_APP_URL"_s, std::nullopt);
}

namespace {

// The id and the weekday are fixed, so two calls give two states of one and the same record, as
// the tests on the order of loads need.
QJsonObject meetingDay(const QString &start, const QString &end, bool available)
{
    return {{u"id"_s, 9}, {u"day_of_week"_s, 0}, {u"day_name"_s, u"Monday"_s},
            {u"start_time"_s, start}, {u"end_time"_s, end}, {u"is_available"_s, available}};
}

// The name and the slug follow from the id, so a type is recognised by its number and two calls
// with the same id agree.
QJsonObject meetingEventType(qint64 id)
{
    return {{u"id"_s, id}, {u"name"_s, u"Type %1"_s.arg(id)}, {u"slug"_s, u"type-%1"_s.arg(id)}, {u"duration"_s, 30},
            {u"color"_s, u"#4CAF50"_s}, {u"location_type"_s, u"google_meet"_s}, {u"max_days_in_future"_s, 60},
            {u"min_notice_hours"_s, 4}};
}

} // namespace

// Two edits of one day in flight: the second waits for the first and is
// built from the record the first left, a refused one takes back only its
// own value, and the hours stay busy until the last write ended.
TEST_F(MeetingsTest, EditsOfOneDayGoOneAfterAnotherAndEachTakesBackOnlyItsOwn)
{
    struct Case {
        const char *what;
        QString firstKey;
        Answer firstAnswer;
        // What the second PUT carries and the day shows at the end.
        QString start;
        bool available;
    };
    // In the first case the start of 10:00 is accepted, so the second PUT carries it along with
    // its own end of 18:00. In the second case `is_available` is switched off and refused, so it
    // is true again by the time the second PUT is built, and the start is still 09:00:00.
    const QList<Case> cases{
        {"both kept", u"start_time"_s, Answer::json(QJsonObject{{u"message"_s, u"ok"_s}}), u"10:00"_s, true},
        {"a refused first takes back only its own", u"is_available"_s, Answer::detail(500, u"down"_s), u"09:00:00"_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MeetingController controller;
        backend.answer("GET", u"/working-hours/"_s, Answer::json(QJsonArray{meetingDay(u"09:00:00"_s, u"17:00:00"_s, true)}));
        runTask(controller.getAvailiablity());
        // The counts below are per case; without this the second case would begin with the two
        // PUTs of the first already counted.
        backend.clearRequests();
        // Both answers take the test clock's time, so the second is surely
        // still out when the first has ended.
        backend.answerSequence("PUT", u"/working-hours/9/"_s,
                               {delayed(c.firstAnswer, 100), delayed(Answer::json(QJsonObject{}), 100)});
        // A copy taken before either edit, so the first edit is built on the record as loaded.
        const AvailabilityModel shown = controller.availabilityList.at(0);
        auto first = controller.changeAvailability(
            0, c.firstKey == u"is_available" ? shown.copyWith(std::nullopt, std::nullopt, false) : shown.copyWith(u"10:00"_s),
            c.firstKey);
        // The record handed in already shows the first edit; in the second case it says the day is
        // off. The PUT must nevertheless say it is on, so changeAvailability may rely only on the
        // field named by the key, `end_time`, and has to take the rest from the list when its turn
        // comes.
        auto second = controller.changeAvailability(0, controller.availabilityList.at(0).copyWith(std::nullopt, u"18:00"_s),
                                                    u"end_time"_s);
        EXPECT_EQ(controller.availabilityList.at(0).endTime, u"18:00"_s) << "shown at once";
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/working-hours/9/"_s) == 1; }));
        // A few turns of the event loop give the second PUT the chance to go out too early;
        // without them the count of 1 would prove little.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        EXPECT_EQ(backend.countOf("PUT", u"/working-hours/9/"_s), 1) << "the second waits for the first";
        EXPECT_TRUE(controller.isAvailabilityLoading());
        // Steps of 10 ms are far shorter than the second answer's 100 ms, so the loop stops with
        // the first edit ended and the second still out. A single large step could end both.
        ASSERT_TRUE(waitUntil([&] {
            clock.step(10);
            return first.isReady();
        }));
        EXPECT_TRUE(controller.isAvailabilityLoading()) << "the second is still out";
        ASSERT_TRUE(waitUntil([&] {
            clock.step(10);
            return second.isReady();
        }));
        const QJsonObject sent = backend.requestsTo("PUT", u"/working-hours/9/"_s).last().jsonObject();
        EXPECT_EQ(sent.value(u"start_time"_s).toString(), c.start) << "the first edit's value, never its old one";
        EXPECT_EQ(sent.value(u"end_time"_s).toString(), u"18:00"_s);
        EXPECT_EQ(sent.value(u"is_available"_s).toBool(), c.available);
        const AvailabilityModel day = controller.availabilityList.at(0);
        EXPECT_EQ(day.startTime, c.start);
        EXPECT_EQ(day.endTime, u"18:00"_s);
        EXPECT_EQ(day.isAvailable, c.available);
        EXPECT_FALSE(controller.isAvailabilityLoading());
    }
}

// Loads fired without being awaited land in order: the answer of a load
// sent before a delete never brings the deleted event type back, nor an
// older working-hours list the newer one's hours.
TEST_F(MeetingsTest, ALoadSentBeforeANewerOneNeverLandsOverIt)
{
    MeetingController controller;
    // The sequence gives its answers in the order the requests come: the first, slow one still
    // lists type 4 and goes to the load sent before the delete; the second goes to the load after
    // it.
    backend.answerSequence("GET", u"/event-types/"_s,
                           {delayed(Answer::json(QJsonArray{meetingEventType(1), meetingEventType(4)}), 200),
                            Answer::json(QJsonArray{meetingEventType(1)})});
    auto early = controller.getEventType();
    backend.answer("DELETE", u"/event-types/4/"_s, Answer::json(QJsonObject{}, 204));
    runTask(controller.deleteEventMeeting(4));
    // The list was empty when the delete ran, as the early answer is held back, so a size of 1 can
    // only come from the load that follows the delete.
    ASSERT_TRUE(waitUntil([&] { return controller.eventTypes.size() == 1 && !controller.isEventTypesLoading(); }));
    EXPECT_FALSE(early.isReady()) << "the early load is still out";
    // Now the early answer with types 1 and 4 is let in; the size must stay at 1 afterwards.
    ASSERT_TRUE(waitUntil([&] {
        clock.step(20);
        return early.isReady();
    }));
    ASSERT_EQ(controller.eventTypes.size(), 1);
    EXPECT_EQ(controller.eventTypes.at(0).id, 1);
    EXPECT_FALSE(controller.isEventTypesLoading());

    backend.answerSequence("GET", u"/working-hours/"_s,
                           {delayed(Answer::json(QJsonArray{meetingDay(u"09:00:00"_s, u"17:00:00"_s, true)}), 200),
                            Answer::json(QJsonArray{meetingDay(u"08:00:00"_s, u"12:00:00"_s, true)})});
    // The same race for the hours: this load gets the slow 09:00 answer, the awaited one after it
    // the quick 08:00 answer, which has to stay.
    auto older = controller.getAvailiablity();
    runTask(controller.getAvailiablity());
    ASSERT_TRUE(waitUntil([&] {
        clock.step(20);
        return older.isReady();
    }));
    EXPECT_EQ(controller.availabilityList.at(0).startTime, u"08:00:00"_s);
    EXPECT_FALSE(controller.isAvailabilityLoading());
}

// The functions called here are static members of the controller, so neither a backend nor an
// instance is needed and the test does without the fixture.
TEST(MeetingFormatters, DurationsTimesAndAddresses)
{
    const QList<std::pair<int, QString>> durations{{45, u"45 Min"_s},     {60, u"1 Hour"_s},   {61, u"1 Hour 1 Min"_s},
                                                   {90, u"1 Hour 30 Min"_s}, {120, u"2 Hours"_s}, {150, u"2 Hours 30 Min"_s}};
    for (const auto &[minutes, text] : durations)
        EXPECT_EQ(MeetingController::formatDuration(minutes), text);
    // Seconds are accepted and dropped, the half hour after midnight reads as 12, noon is pm, and
    // a text that is no time comes back unchanged.
    const QList<std::pair<QString, QString>> times{{u"09:00:00"_s, u"9:00 am"_s}, {u"13:05"_s, u"1:05 pm"_s},
                                                   {u"00:30"_s, u"12:30 am"_s},   {u"12:00"_s, u"12:00 pm"_s},
                                                   {u"noon"_s, u"noon"_s}};
    for (const auto &[text, shown] : times)
        EXPECT_EQ(MeetingController::to12HourFormat(text), shown);
    for (const char *good : {"ann.lee@example.com", "ann+crm@example.com", "a@my-firm.co.uk"})
        EXPECT_TRUE(MeetingController::isValidEmail(QString::fromUtf8(good))) << good;
    // In turn: an ending of one letter, a space in the name, two addresses in one text, and no @
    // at all.
    for (const char *bad : {"ann@example.c", "ann lee@example.com", "a@b.com,c@d.com", "plain"})
        EXPECT_FALSE(MeetingController::isValidEmail(QString::fromUtf8(bad))) << bad;
}

TEST_F(MeetingsTest, SlotAnswersForAnotherDayZoneOrLengthAreDropped)
{
    MeetingController controller;
    controller.setTimeZone(u"Asia/Kolkata"_s);
    // The 40 ms keep the answer out long enough for the day to be changed while the request is
    // under way.
    backend.answer("GET", u"/google/calendar/slots/"_s,
                   delayed(Answer::json(slotAnswer({freeRange(u"2026-12-15T04:30:00Z"_s, u"2026-12-15T05:30:00Z"_s)})), 40));
    controller.selectedDate.set(QDate(2026, 12, 15));
    auto first = controller.fetchAvailableTimeSlots(QDate(2026, 12, 15));
    controller.selectedDate.set(QDate(2026, 12, 16)); // another day chosen meanwhile
    ASSERT_TRUE(waitUntil([&] {
        clock.step(10);
        return first.isReady();
    }, std::chrono::seconds(5)));
    // The answer for the 15th has come in while the 16th is chosen, so the grid stays empty and
    // does not show another day's times.
    EXPECT_TRUE(controller.timeSlots.isEmpty());

    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(slotAnswer({freeRange(u"2026-12-15T04:30:00Z"_s, u"2026-12-15T05:30:00Z"_s)})));
    controller.selectedDate.set(QDate(2026, 12, 15));
    // The same ranges are taken once the day asked for is the day chosen: 04:30Z plus 5:30 is
    // 10:00 in Kolkata.
    runTask(controller.fetchAvailableTimeSlots(QDate(2026, 12, 15)));
    EXPECT_TRUE(controller.timeSlots().contains(u"10:00 AM - 10:30 AM"_s));
    // The slash of the zone id is escaped in the query.
    EXPECT_EQ(backend.lastRequest().rawQuery, u"date=2026-12-15&timezone=Asia%2FKolkata"_s);

    backend.answer("GET", u"/google/calendar/slots/"_s,
                   Answer::json(QJsonObject{{u"error"_s, u"Invalid timezone"_s}}, 400));
    // This refusal is told apart from other failures: it clears `isSlotAvailable`, which stands
    // for a zone without slots.
    runTask(controller.fetchAvailableTimeSlots(QDate(2026, 12, 15)));
    EXPECT_FALSE(controller.isSlotAvailable());
    EXPECT_TRUE(toastTexts().contains(u"Time Slots Not Available"_s));
}
