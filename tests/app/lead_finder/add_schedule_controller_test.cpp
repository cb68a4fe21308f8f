// The schedule editor's controller: what an opened schedule shows, the body
// it sends by POST or PATCH, and the list reloaded before it reports saved.

#include "tests/app/lead_finder/lead_finder_fixture.h"

#include "app/lead_finder/add_schedule_controller.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Starts from the fixture's schedule 4 and replaces the keys the editor shows. The values stay as
// raw as the server might store them ("7:5", a cap of 500), because the model keeps the stored
// record next to what it reads from it.
FindLeadsScheduleModel scheduleEditorStored(const QString &frequency, const QString &day, const QString &runTime, qint64 cap)
{
    QJsonObject json = findLeadsSchedule(4, false);
    json.insert(u"frequency"_s, frequency);
    json.insert(u"day"_s, day);
    json.insert(u"run_time"_s, runTime);
    json.insert(u"cap"_s, cap);
    json.insert(u"user_icp"_s, 2);
    json.insert(u"prompt"_s, u"Find decision makers"_s);
    json.insert(u"destination"_s, u"deals"_s);
    return FindLeadsScheduleModel::fromJson(StoredRecord::fromAnswer(json));
}

} // namespace

// Stored values the editor cannot show are replaced by the nearest or default choice on opening,
// rather than refused.
TEST_F(LeadFinderTest, AnOpenedScheduleKeepsWhatTheEditorCanHold)
{
    struct Case
    {
        // The first three strings and the cap are what the server stored; the "shown" members are
        // what the editor should make of them.
        QString frequency, day, runTime;
        qint64 cap;
        QString shownFrequency, shownDay, shownTime;
        int shownCap;
    };
    // "7:5" is padded to 07:05 and seconds are dropped. Hour and minute fall back separately:
    // "x:30" keeps its 30 and takes 9 as the hour. The cap is held within 1 to 200, so 500 becomes
    // 200 and 0 becomes 1. An unknown frequency turns into Daily, which has no day, and a monthly
    // schedule without a day gets the first.
    const QList<Case> cases = {
        {u"Weekly"_s, u"Tuesday"_s, u"7:5"_s, 150, u"Weekly"_s, u"Tuesday"_s, u"07:05"_s, 150},
        {u"weekly"_s, u"Saturday"_s, u"abc"_s, 500, u"Weekly"_s, u"Saturday"_s, u"09:00"_s, 200},
        {u"Monthly"_s, QString(), u"x:30"_s, 0, u"Monthly"_s, u"1"_s, u"09:30"_s, 1},
        {u"hourly"_s, QString(), u"17:45:00"_s, 50, u"Daily"_s, QString(), u"17:45"_s, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frequency.toStdString() + " " + c.runTime.toStdString());
        AddScheduleController editor(scheduleEditorStored(c.frequency, c.day, c.runTime, c.cap));
        EXPECT_EQ(editor.frequency(), c.shownFrequency);
        EXPECT_EQ(editor.day(), c.shownDay);
        EXPECT_EQ(AddScheduleController::formatTime(editor.time()), c.shownTime);
        EXPECT_EQ(editor.cap(), c.shownCap);
        EXPECT_EQ(editor.destination(), u"deals"_s);
    }
    AddScheduleController saturday(scheduleEditorStored(u"Weekly"_s, u"Saturday"_s, u"9:00"_s, 50));
    EXPECT_EQ(saturday.dayDisplayLabel(), u"Saturday"_s);
    // A weekday means nothing in a monthly schedule, so the change puts the day back to "1".
    saturday.chooseFrequency(u"Monthly"_s);
    EXPECT_EQ(saturday.day(), u"1"_s);
    EXPECT_EQ(saturday.dayDisplayLabel(), u"1st day"_s);
}

TEST_F(LeadFinderTest, SavingSendsTheBodyThenReloadsTheListBeforeReportingSaved)
{
    backend.answer("GET", u"/find-leads/schedules/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{findLeadsSchedule(4, false)}}}));
    backend.answer("PATCH", u"/find-leads/schedules/4/"_s, Answer::json(findLeadsSchedule(4, false)));
    // The lead finder is open with its own first loads still out.
    FindLeadsController &finder = FindLeadsController::findOrPut();
    // Makes sure the first list load is still open when the save happens; the save then has to ask
    // for the list itself.
    ASSERT_TRUE(finder.isLoadingSchedules());
    AddScheduleController editor(scheduleEditorStored(u"Weekly"_s, u"Tuesday"_s, u"7:5"_s, 150));
    // The blanks around the name are trimmed before it is sent.
    editor.nameController.set(u"  Renamed  "_s);
    EXPECT_TRUE(runTask<bool>(editor.submit()));
    const QByteArray body = backend.requestsTo("PATCH", u"/find-leads/schedules/4/"_s).first().body;
    // A rename sends the name; every other key as stored (the run time the
    // editor reads as 07:05 too, and the cap over the editor's range).
    const QJsonObject sent = QJsonDocument::fromJson(body).object();
    const QJsonObject stored = editor.edited->stored.json();
    EXPECT_EQ(sent.value(u"name"_s).toString(), u"Renamed"_s);
    // Walks the keys that were sent, so a key the stored record lacks fails as well: it would be
    // compared with an undefined value.
    for (const QString &key : sent.keys())
        if (key != u"name")
            EXPECT_EQ(sent.value(key), stored.value(key)) << qPrintable(key);
    EXPECT_EQ(sent.value(u"run_time"_s).toString(), u"7:5"_s);
    EXPECT_FALSE(sent.contains(u"notify"_s)) << "the schedule stores none";
    // The first load and the reload after saving make two.
    EXPECT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/find-leads/schedules/"_s) == 2; }));
    EXPECT_EQ(finder.schedules().size(), 1);
    EXPECT_TRUE(toastTexts().contains(u"Schedule updated"_s));
    EXPECT_FALSE(editor.saving());

    backend.answer("POST", u"/find-leads/schedules/"_s, Answer::detail(400, u"bad"_s));
    // An editor opened without a schedule creates one, so submitting it goes out as a POST.
    AddScheduleController fresh;
    fresh.nameController.set(u"New"_s);
    EXPECT_FALSE(runTask<bool>(fresh.submit())); // no ICP: nothing is sent
    EXPECT_EQ(backend.countOf("POST", u"/find-leads/schedules/"_s), 0);
    // The ICP was the one thing missing: with it the request goes out, and this time the server's
    // refusal makes submit() return false.
    fresh.icpId.set(2);
    EXPECT_FALSE(runTask<bool>(fresh.submit()));
    EXPECT_EQ(backend.countOf("POST", u"/find-leads/schedules/"_s), 1);
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to create schedule"_s); }));
    EXPECT_FALSE(fresh.saving());
}
