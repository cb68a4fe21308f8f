// TaskController against the loopback backend: the list requests, the
// save body, inline changes, filters, deletes and the composer.

#include "tests/app/tasks/tasks_fixture.h"

#include "app/lists/table/dt_load_error.h"
#include "app/tasks/board/task_board_view.h"
#include "app/tasks/board/tasks_screen_desktop.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/test_clock.h"

#include "platform/clock/clock.h"

#include <QJsonDocument>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// QJsonObject hands its keys back sorted by name, so the parsed object can't show the order they
// were sent in. The names come from the parsed object and their order from the raw bytes. This
// needs compact JSON with no blank before the colon, and a top-level name must not occur earlier
// inside a nested object.
QStringList keysOf(const QByteArray &body)
{
    // The keys in the order they were written.
    QStringList keys;
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    for (const QString &key : object.keys())
        keys.append(key);
    // For {"title":"A","notes":""} the parser lists notes before title, but the quoted names sit
    // at offsets 13 and 1, so title comes first. The closing quote keeps assigned_to from matching
    // assigned_to_detail, and the colon keeps out a string value that equals a key name.
    std::sort(keys.begin(), keys.end(), [&body](const QString &a, const QString &b) {
        return body.indexOf(('"' + a + "\":").toUtf8()) < body.indexOf(('"' + b + "\":").toUtf8());
    });
    return keys;
}

} // namespace

// These checks compare the raw query text, because the two request paths encode a blank
// differently and a decoded comparison would hide that.
TEST_F(TasksTest, ListRequestsCarryTabSearchOrFilter)
{
    TaskController controller;
    runTask(controller.fetchTasks());
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page=1&page_size=1000"_s);

    // Both the tab and the search stay set for the rest of the test, so the filter request further
    // down has a tab value to override and a search to carry.
    controller.selectedStatusTab.set(u"in_progress"_s);
    controller.searchQuery.set(u"a b"_s);
    runTask(controller.fetchTasks());
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page=1&page_size=1000&status=in_progress&search=a%20b"_s);

    // An applied filter stands in for the tab; the search still goes along.
    controller.filterStatus.set(u"In Review"_s);
    // The chosen label "In Review" goes out as in_review and replaces the tab's in_progress. The
    // same search "a b" is now written a+b, where the plain list wrote a%20b.
    runTask(controller.applyTaskFilters());
    EXPECT_EQ(backend.lastRequest().rawQuery,
              u"title=&search=a+b&ordering=-createdAt&status=in_review&page=1&page_size=1000"_s);
}

// An Apply while an earlier one still loads: the earlier one's answer does
// not end the busy state the later one is in.
TEST_F(TasksTest, OnlyTheNewestApplyEndsApplying)
{
    // Stepping this clock by hand decides which answer is due, so the order of the two answers
    // doesn't depend on how fast the test runs.
    TestClock clock;
    // The handler tells the two requests apart by status: in_review answers after 1000 ms, the
    // other after 5000 ms. One step of 1000 therefore finishes only the first Apply, and 4000 more
    // finishes the second.
    backend.handle("GET", u"/tasks/"_s, [](const loopback::RecordedRequest &request) {
        const bool first = request.queryValue(u"status"_s) == u"in_review";
        return Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}})
            .withDelay(std::chrono::milliseconds(first ? 1000 : 5000));
    });
    TaskController controller;
    controller.filterStatus.set(u"In Review"_s);
    auto first = controller.applyTaskFilters();
    // The first request has to arrive before the filter changes. Its recorded status then decides
    // the short delay, and both requests are under way before the clock moves.
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 1; }));
    controller.filterStatus.set(u"Completed"_s);
    auto second = controller.applyTaskFilters();
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 2; }));
    clock.step(1000);
    ASSERT_TRUE(waitUntil([&] { return first.isReady(); }));
    // The first Apply has completed here, but the second is still waiting for its answer, so the
    // busy flag has to stay up.
    EXPECT_TRUE(controller.isApplyingFilters());
    clock.step(4000);
    ASSERT_TRUE(waitUntil([&] { return second.isReady(); }));
    EXPECT_FALSE(controller.isApplyingFilters());
}

// An Apply with nothing filled in still sends title and search as blank items and makes no chips.
// A search typed afterwards has to take the place of that blank search item.
TEST_F(TasksTest, EmptyApplyThenALaterSearchReachesTheNextRequest)
{
    TaskController controller;
    runTask(controller.applyTaskFilters());
    EXPECT_EQ(backend.lastRequest().rawQuery, u"title=&search=&ordering=-createdAt&page=1&page_size=1000"_s);
    EXPECT_TRUE(controller.appliedFilters.isEmpty());

    controller.searchQuery.set(u"call"_s);
    runTask(controller.fetchTasks());
    EXPECT_EQ(backend.lastRequest().formValue(u"search"_s), u"call"_s);
    // The applied query already contains page, so a reload that appended its own paging to it
    // would send the item twice.
    EXPECT_EQ(backend.lastRequest().query.allQueryItemValues(u"page"_s).size(), 1);
}

TEST_F(TasksTest, FilterValuesAreEncodedAndChipsShowThemAsChosen)
{
    TaskController controller;
    // Tag 4 is the only one with a known id. It turns the chosen name "Urgent" into the number the
    // query needs, while "Unknown" has nothing to map to.
    controller.allTaskTags.assignAll({QJsonObject{{u"id"_s, 4}, {u"tag_name"_s, u"Urgent"_s}}});
    controller.filterTitleController.set(u"two words"_s);
    controller.filterReminder.set(u"Add Task Due Time"_s);
    controller.filterTaskType.set(u"Follow Up"_s);
    controller.filterSelectedTags.assignAll({u"Urgent"_s, u"Unknown"_s});
    controller.filterAssigneeId.set(9);
    runTask(controller.applyTaskFilters());
    const QString query = backend.lastRequest().rawQuery;
    // Two encodings meet in one query: the title is form-encoded with a plus, and the reminder
    // further on uses %20. The task type goes out as follow-up here, whereas the save body writes
    // the same label as follow_up.
    EXPECT_TRUE(query.startsWith(u"title=two+words&search=&ordering=-createdAt"_s)) << query.toStdString();
    EXPECT_TRUE(query.contains(u"&assigned_to__id=9&task_type=follow-up&reminder=Add%20Task%20Due%20Time&tags=4&"_s))
        << query.toStdString();
    QStringList chipKeys;
    for (const AppliedFilter &chip : controller.appliedFilters())
        chipKeys << chip.key + u':' + chip.label;
    // The chips repeat the labels as chosen, including the tag that was not sent for lack of an
    // id. The assignee and the reminder were filtered on too, yet get no chip.
    EXPECT_EQ(chipKeys, (QStringList{u"Title:two words"_s, u"Task Type:Follow Up"_s, u"Tags:Urgent, Unknown"_s}));

    // The form's tag names stay apart from the filter's.
    EXPECT_TRUE(controller.selectedTags.isEmpty());
    // Removing a chip goes by its key. It empties the matching drawer input and asks for the list
    // again without that item.
    runTask(controller.removeAppliedFilter(u"Tags"_s));
    EXPECT_TRUE(controller.filterSelectedTags.isEmpty());
    EXPECT_FALSE(backend.lastRequest().rawQuery.contains(u"tags="_s));
}

// A drawer dismissed by its dimmed area keeps its edits in the inputs: the
// next load and a removed chip still ask for what Apply took, and the chips
// say so.
TEST_F(TasksTest, AnEditLeftInADismissedDrawerIsNotSentNorShown)
{
    TaskController controller;
    controller.filterStatus.set(u"In Review"_s);
    controller.filterPriority.set(u"High"_s);
    runTask(controller.applyTaskFilters());
    const QString applied = u"title=&search=&ordering=-createdAt&status=in_review&priority=high&page=1&page_size=1000"_s;
    ASSERT_EQ(backend.lastRequest().rawQuery, applied);
    // A copy of the chips as Apply left them, to compare with after the inputs have been edited.
    const QList<AppliedFilter> chips = controller.appliedFilters.values();

    // These edits are made without an Apply. One changes a filter already in force and the other
    // fills one that was blank, so a leak of either kind would alter the next query.
    controller.filterStatus.set(u"Completed"_s);
    controller.filterNotesController.set(u"call back"_s);
    runTask(controller.fetchTasks());
    EXPECT_EQ(backend.lastRequest().rawQuery, applied);
    EXPECT_EQ(controller.appliedFilters.values(), chips);

    // Only priority leaves the applied set. The request goes on asking for in_review although the
    // drawer now says Completed, and the notes edit still isn't sent.
    runTask(controller.removeAppliedFilter(u"Priority"_s));
    EXPECT_EQ(backend.lastRequest().rawQuery, u"title=&search=&ordering=-createdAt&status=in_review&page=1&page_size=1000"_s);
    EXPECT_EQ(controller.appliedFilters.values(), (QList<AppliedFilter>{{u"Status"_s, u"In Review"_s, {}}}));
    EXPECT_EQ(controller.filterStatus(), u"Completed"_s) << "the drawer keeps its edit";
    // The removed filter's own input is emptied as well; otherwise the next Apply would bring High
    // back.
    EXPECT_TRUE(controller.filterPriority().isEmpty());
}

// Whether more pages exist is judged from the row count alone: 1000 rows fill the page size of
// 1000 and mean there may be more, 999 mean the end.
TEST_F(TasksTest, PageSizeDecidesHasMoreAndAFailedNextPageStepsBack)
{
    QJsonArray full;
    for (int i = 1; i <= 1000; ++i)
        full.append(QJsonObject{{u"id"_s, i}});
    backend.answer("GET", u"/tasks/"_s, Answer::json(tasksPage(full)));
    TaskController controller;
    runTask(controller.fetchTasks());
    EXPECT_TRUE(controller.hasMore());

    backend.answer("GET", u"/tasks/"_s, Answer::detail(500, u"boom"_s));
    // Passing true asks for the next page, so page 2 is requested. On the 500 the page number
    // returns to 1 and the loaded 1000 rows stay, which lets a repeated call ask for page 2 again
    // instead of skipping it.
    runTask(controller.fetchTasks(true));
    EXPECT_EQ(backend.lastRequest().formValue(u"page"_s), u"2"_s);
    EXPECT_EQ(controller.currentPage(), 1);
    EXPECT_EQ(controller.errorMessage(), u"Server error"_s);
    EXPECT_EQ(controller.tasks.size(), 1000);

    // One row fewer makes 999, just under a full page.
    full.removeLast();
    backend.answer("GET", u"/tasks/"_s, Answer::json(tasksPage(full)));
    runTask(controller.fetchTasks());
    EXPECT_FALSE(controller.hasMore());
    // The record is emptied first so that the check below sees only what the next-page call sends,
    // which is nothing once hasMore is false.
    backend.clearRequests();
    runTask(controller.fetchTasks(true));
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Both loads overlap, and the one started first is answered last. Its late answer must neither
// replace the newer rows nor disturb the loading flag.
TEST_F(TasksTest, ANewerListRequestWinsOverAnOlderAnswer)
{
    backend.handle("GET", u"/tasks/"_s, [](const loopback::RecordedRequest &request) {
        if (request.formValue(u"search"_s) == u"old")
            return Answer::json(tasksPage({taskRow(1)})).withDelay(std::chrono::milliseconds(300));
        return Answer::json(tasksPage({taskRow(2)}));
    });
    TaskController controller;
    controller.searchQuery.set(u"old"_s);
    // Started but not awaited. The search text is changed only after this call, so this request
    // carries "old" and gets the 300 ms delay.
    auto older = controller.fetchTasks();
    controller.searchQuery.set(u"new"_s);
    runTask(controller.fetchTasks());
    // The older load is run to its end before the checks; without this the test would pass before
    // the stale answer had a chance to arrive.
    runTask(std::move(older));
    ASSERT_EQ(controller.tasks.size(), 1);
    EXPECT_EQ(controller.tasks.at(0).id, 2);
    EXPECT_FALSE(controller.isLoading());
}

TEST_F(TasksTest, SearchDebounceLoadsOncePerPause)
{
    // The pauses between keystrokes are measured on this clock and pass only when the test
    // advances it.
    platform::ManualClock clock;
    auto &locator = platform::Locator::instance();
    locator.put(std::make_unique<TaskController>());
    auto *controller = &locator.find<TaskController>();
    // Any load that began with the controller has to be over and its requests dropped, so the
    // counts below concern typing alone.
    ASSERT_TRUE(waitUntil(std::function<bool()>([&] { return !controller->isLoading(); })));
    backend.clearRequests();
    // Each keystroke comes 300 ms after the one before and restarts the wait. After the loop 900
    // ms have gone by since "a" but only 300 since "abc", so nothing has been sent yet.
    for (const QString &text : {u"a"_s, u"ab"_s, u"abc"_s}) {
        controller->onSearchChanged(text);
        clock.advance(300);
    }
    EXPECT_EQ(backend.countOf("GET", u"/tasks/"_s), 0);
    // This makes 1300 ms since the last keystroke. One request goes out, with the last text only.
    clock.advance(1000);
    ASSERT_TRUE(waitUntil(std::function<bool()>([&] { return backend.countOf("GET", u"/tasks/"_s) == 1 && !controller->isLoading(); })));
    EXPECT_EQ(backend.lastRequest().formValue(u"search"_s), u"abc"_s);
}

// Checks one POST body as a whole: the order of its keys, the defaults for fields left alone, and
// how typed text is normalised.
TEST_F(TasksTest, SaveBodyKeepsOrderDefaultsAndOptionStatuses)
{
    backend.answer("POST", u"/tasks/"_s, Answer::json(taskRow(5), 201));
    TaskController controller;
    controller.taskStatusOptions.assignAll({DropdownOptionModel::fromJson(StoredRecord::fromAnswer(statusOption(u"blocked"_s, u"Blocked"_s, 0)))});
    controller.clearTaskForm();
    controller.titleController.set(u"  Call Ann  "_s);
    controller.isRepeat.set(true);
    // Not a number on purpose: the repeat count falls back to 1, as checked below.
    controller.repeatTimesController.set(u"x"_s);
    controller.selectedTaskType.set(u"Follow Up"_s);
    // The first argument is the id of the task to update, and without one the save is a POST. The
    // second becomes the body's parent.
    ASSERT_TRUE(runTask(controller.saveTask(std::nullopt, 42)));

    const auto posted = backend.requestsTo("POST", u"/tasks/"_s);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(keysOf(posted.at(0).body),
              (QStringList{u"title"_s, u"task_type"_s, u"priority"_s, u"status"_s, u"notes"_s, u"reminder"_s,
                           u"assigned_to"_s, u"assigned_to_detail"_s, u"due_date"_s, u"parent"_s, u"repeat"_s,
                           u"associate_with"_s}));
    const QJsonObject body = posted.at(0).json.toObject();
    EXPECT_EQ(body.value(u"title"_s), u"Call Ann"_s);
    EXPECT_EQ(body.value(u"status"_s), u"blocked"_s); // an option value goes as it is
    EXPECT_EQ(body.value(u"task_type"_s), u"follow_up"_s);
    EXPECT_EQ(body.value(u"priority"_s), u"medium"_s);
    EXPECT_EQ(body.value(u"reminder"_s), u"none"_s);
    // isNull holds only for an explicit null. A missing key reads as undefined and would fail, so
    // this also proves that the key is sent.
    EXPECT_TRUE(body.value(u"assigned_to"_s).isNull());
    EXPECT_TRUE(body.value(u"assigned_to_detail"_s).isNull());
    EXPECT_EQ(body.value(u"parent"_s), 42);
    EXPECT_EQ(body.value(u"repeat"_s).toObject().value(u"no_of_times"_s), 1);
    EXPECT_EQ(body.value(u"repeat"_s).toObject().value(u"repeat_frequency"_s), u"daily"_s);
    // With nothing associated the deals list is still sent, as an empty array.
    EXPECT_EQ(body.value(u"associate_with"_s).toObject().value(AssociateWith::kDeals), QJsonArray());
    // Saved: the list reloaded and the form is clean.
    EXPECT_EQ(backend.countOf("GET", u"/tasks/"_s), 1);
    EXPECT_TRUE(controller.titleController().isEmpty());
}

TEST_F(TasksTest, SaveStatusRulesAndFailureTexts)
{
    TaskController controller;
    controller.taskStatusOptions.assignAll({DropdownOptionModel::fromJson(StoredRecord::fromAnswer(statusOption(u"to-do"_s, u"To Do"_s, 0)))});
    // The drawer's filter status must not leak into a save. None of the cases below expects
    // completed, so a mix-up of the two fields would show.
    controller.filterStatus.set(u"completed"_s);
    const struct {
        // "Pending" is sent as in_progress even though no such option is loaded. "Review" matches
        // no option and blanks count as no choice, so both end up as the one loaded option, to-do.
        QString chosen;
        QString sent;
    } statuses[] = {{u"Pending"_s, u"in_progress"_s}, {u"Review"_s, u"to-do"_s}, {u"   "_s, u"to-do"_s}};
    backend.answer("POST", u"/tasks/"_s, Answer::detail(400, u"Bad"_s));
    for (const auto &c : statuses) {
        controller.selectedStatus.set(c.chosen);
        EXPECT_FALSE(runTask(controller.saveTask()));
        EXPECT_EQ(backend.lastRequest().json.toObject().value(u"status"_s), c.sent) << c.chosen.toStdString();
        EXPECT_EQ(controller.errorMessage(), u"Bad"_s);
    }
    // With an empty body there is no detail text to show, so the message is built from the status
    // code.
    backend.answer("POST", u"/tasks/"_s, Answer::raw({}, "application/json", 500));
    EXPECT_FALSE(runTask(controller.saveTask()));
    EXPECT_EQ(controller.errorMessage(), u"Server error: 500"_s);
    // A failed save has to clear the busy flag, or the next save would be turned away as a second
    // one.
    EXPECT_FALSE(controller.isCreating());
}

// The delayed answer keeps the first save running while the second is called. The second returns
// false at once in place of queueing, and the first still succeeds.
TEST_F(TasksTest, ASecondSaveWhileOneRunsSendsNothing)
{
    backend.answer("POST", u"/tasks/"_s, Answer::json(taskRow(5), 201).withDelay(std::chrono::milliseconds(100)));
    TaskController controller;
    controller.titleController.set(u"A"_s);
    auto first = controller.saveTask();
    EXPECT_FALSE(runTask(controller.saveTask()));
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_EQ(backend.countOf("POST", u"/tasks/"_s), 1);
}

TEST_F(TasksTest, TagsAreSentOnlyWhenChosenAndByKnownIds)
{
    backend.answer("PUT", u"/tasks/*/"_s, Answer::json(taskRow(8)));
    TaskController controller;
    // Only "Client" has an id here. The typed name can't be resolved and is left out of the body,
    // so the tags sent are [3].
    controller.allTaskTags.assignAll({QJsonObject{{u"id"_s, 3}, {u"tag_name"_s, u"Client"_s}}});
    controller.prefillFromTask(Task::fromJson(StoredRecord::fromAnswer(taskRow(8))));
    controller.selectedTags.assignAll({u"Client"_s, u"typed"_s});
    ASSERT_TRUE(runTask(controller.saveTask(8)));
    EXPECT_EQ(backend.requestsTo("PUT", u"/tasks/8/"_s).at(0).json.toObject().value(u"tags"_s), QJsonArray{3});
}

// Notes are plain text: the form shows them as stored ("<after 5pm>" is
// not a tag to strip), untouched they go back byte for byte, and an edit
// keeps what the user did not retype.
TEST_F(TasksTest, PrefillResetsTheFormLoadsOwnTagsAndKeepsTheNotesAsStored)
{
    TaskController controller;
    // Leftovers from another task, which the prefill has to clear: the task below has other tags
    // and no due date.
    controller.selectedTags.assignAll({u"Stale"_s});
    controller.selectedDueDate.set(QDateTime::currentDateTime());
    const Task task = Task::fromJson(StoredRecord::fromAnswer(QJsonDocument::fromJson(R"({
        "id": 8, "title": "T", "status": "to-do",
        "notes": "  Call <after 5pm> &amp; ask for <b>Ann</b>\n",
        "tags": [{"id": 3, "tag_name": "Client"}],
        "associate_with": {"lead.Contacts": [{"id": 5, "last_name": "Roe"}, 6]}
    })").object()));
    controller.prefillFromTask(task);
    EXPECT_EQ(controller.notesController(), task.notes);
    EXPECT_EQ(controller.selectedTags(), QList<QString>{u"Client"_s});
    EXPECT_FALSE(controller.selectedDueDate().has_value());
    // The bare 6 in the contact list carries no name and is skipped, so the ids and the names stay
    // the same length and match by position.
    EXPECT_EQ(controller.associatedContactIds(), QList<qint64>{5});
    EXPECT_EQ(controller.associatedContactNames(), QList<QString>{u"Roe"_s});

    // The task's own tag is known though the tag list has not loaded it.
    EXPECT_TRUE(controller.allTaskTags.isEmpty());
    // This save follows the prefill with no edit between, so the notes go back with their leading
    // blanks and trailing newline. The tag id 3 comes from the task itself.
    backend.answer("PUT", u"/tasks/*/"_s, Answer::json(taskRow(8)));
    ASSERT_TRUE(runTask(controller.saveTask(8)));
    const QJsonObject body = backend.requestsTo("PUT", u"/tasks/8/"_s).at(0).json.toObject();
    EXPECT_EQ(body.value(u"notes"_s), task.notes);
    EXPECT_EQ(body.value(u"tags"_s), QJsonArray{3});

    controller.prefillFromTask(task);
    // Once edited, the notes are trimmed at both ends: the two leading blanks go, while the
    // newline stays because " today" now follows it.
    controller.notesController.set(controller.notesController() + u" today"_s);
    ASSERT_TRUE(runTask(controller.saveTask(8)));
    EXPECT_EQ(backend.requestsTo("PUT", u"/tasks/8/"_s).last().json.toObject().value(u"notes"_s),
              u"Call <after 5pm> &amp; ask for <b>Ann</b>\n today"_s);
}

TEST_F(TasksTest, InlineChangesPatchOnlyTheChangedKey)
{
    // Task 11 exists only as a subtask of task 1, so the changes to it must find a nested row by
    // its id.
    const QJsonArray subs{taskRow(11)};
    auto controller = loadedController({taskRow(1, u"to-do"_s, subs)});
    // The empty object tells the controller nothing about the new values, so the rows checked
    // below must have been updated from what was sent.
    backend.answer("PATCH", u"/tasks/*/"_s, Answer::json(QJsonObject{}));

    ASSERT_TRUE(runTask(controller->updateTaskNotes(1, u"top"_s)));
    ASSERT_TRUE(runTask(controller->updateTaskNotes(11, u"nested"_s)));
    const auto patches = backend.requestsTo("PATCH", u"/tasks/1/"_s) + backend.requestsTo("PATCH", u"/tasks/11/"_s);
    ASSERT_EQ(patches.size(), 2);
    for (const auto &patch : patches)
        EXPECT_EQ(patch.json.toObject().keys(), QStringList{u"notes"_s});
    EXPECT_EQ(backend.countOf("PUT", u"/tasks/1/"_s), 0);
    EXPECT_EQ(controller->tasks.at(0).notes, u"top"_s);
    EXPECT_EQ(controller->tasks.at(0).subtasks.at(0).notes, u"nested"_s);
    // The revision goes up once for each change that was applied, a nested one included.
    EXPECT_EQ(controller->tasksRevision(), 2);

    backend.answer("PATCH", u"/tasks/*/"_s, Answer::raw({}, "application/json", 500));
    // The refused change leaves both the nested row's status and the revision as they were.
    EXPECT_FALSE(runTask(controller->quickUpdateTask(11, u"Completed"_s, std::nullopt, true)));
    EXPECT_EQ(controller->errorMessage(), u"Server error: 500"_s);
    EXPECT_EQ(controller->tasks.at(0).subtasks.at(0).status, u"to-do"_s);
    EXPECT_EQ(controller->tasksRevision(), 2);
}

TEST_F(TasksTest, QuickUpdateSendsOneLowerCasedKey)
{
    auto controller = loadedController({taskRow(1)});
    backend.answer("PATCH", u"/tasks/*/"_s, Answer::json(QJsonObject{}));
    // When both a status and a priority are given, only the priority is sent. The status goes out
    // once it stands alone, with its label turned into in_progress.
    ASSERT_TRUE(runTask(controller->quickUpdateTask(1, u"In Progress"_s, u"High"_s, true)));
    EXPECT_EQ(backend.lastRequest().json.toObject(), (QJsonObject{{u"priority"_s, u"high"_s}}));
    ASSERT_TRUE(runTask(controller->quickUpdateTask(1, u"In Progress"_s, std::nullopt, true)));
    EXPECT_EQ(backend.lastRequest().json.toObject(), (QJsonObject{{u"status"_s, u"in_progress"_s}}));
    // Neither call reloads the list; the changes are made with PATCH requests alone.
    EXPECT_EQ(backend.countOf("GET", u"/tasks/"_s), 0);
}

// The new tags are given as ids only. The name of 7 is taken from the task's own tag, while 99 is
// unknown and is kept with an empty name rather than dropped.
TEST_F(TasksTest, TagChangeKeepsTheTasksOwnTagNames)
{
    QJsonObject row = taskRow(1);
    row.insert(u"tags"_s, QJsonArray{QJsonObject{{u"id"_s, 7}, {u"tag_name"_s, u"Own"_s}}});
    auto controller = loadedController({row});
    backend.answer("PATCH", u"/tasks/*/"_s, Answer::json(QJsonObject{}));
    ASSERT_TRUE(runTask(controller->updateTaskTags(1, {7, 99})));
    const QList<QJsonObject> tags = controller->tasks.at(0).tags;
    ASSERT_EQ(tags.size(), 2);
    EXPECT_EQ(tags.at(0).value(u"tag_name"_s), u"Own"_s);
    EXPECT_EQ(tags.at(1).value(u"tag_name"_s), u""_s);
}

TEST_F(TasksTest, BulkDeleteGoesOnAfterARefusalAndStopsWithoutAnAnswer)
{
    auto controller = loadedController({taskRow(1), taskRow(2), taskRow(3)});
    backend.answer("DELETE", u"/tasks/1/"_s, Answer::noContent());
    backend.answer("DELETE", u"/tasks/2/"_s, Answer::detail(500, u"no"_s));
    backend.answer("DELETE", u"/tasks/3/"_s, Answer::noContent());
    controller->isSelectionMode.set(true);
    controller->selectedTaskIds.assignAll({1, 2, 3});
    // Task 2 is refused with an answer, so the run goes on to 3 and reports failure at the end.
    // The deleted rows leave the list and the selection, and only 2 remains in both.
    EXPECT_FALSE(runTask(controller->deleteSelectedTasks()));
    EXPECT_EQ(backend.countOf("DELETE", u"/tasks/3/"_s), 1);
    EXPECT_EQ(controller->errorMessage(), u"Some tasks could not be deleted"_s);
    EXPECT_EQ(controller->selectedTaskIds(), QList<qint64>{2});
    ASSERT_EQ(controller->tasks.size(), 1);
    EXPECT_EQ(controller->tasks.at(0).id, 2);
    EXPECT_FALSE(controller->isDeleting());

    // The second request gets no answer at all: the third is not sent.
    auto other = loadedController({taskRow(1), taskRow(2), taskRow(3)});
    backend.handle("DELETE", u"/tasks/2/"_s, [this](const loopback::RecordedRequest &) {
        // The close is queued so that it runs after this handler has returned. The two-second
        // delay holds the answer back until then, so the client loses the connection without a
        // reply.
        QTimer::singleShot(0, [this] { backend.close(); });
        return Answer::noContent().withDelay(std::chrono::seconds(2));
    });
    // The first half of the test already sent a DELETE for task 3, which would spoil the zero
    // count below.
    backend.clearRequests();
    other->selectedTaskIds.assignAll({1, 2, 3});
    EXPECT_FALSE(runTask(other->deleteSelectedTasks()));
    EXPECT_EQ(backend.countOf("DELETE", u"/tasks/3/"_s), 0);
    EXPECT_FALSE(other->errorMessage().isEmpty());
}

// A successful delete is followed by one reload. The refused one adds none, so the count is still
// 1 at the end, and its message is a fixed text rather than the server's detail.
TEST_F(TasksTest, SingleDeleteReloadsOnlyOnSuccess)
{
    auto controller = loadedController({taskRow(1)});
    backend.answer("DELETE", u"/tasks/1/"_s, Answer::noContent());
    EXPECT_TRUE(runTask(controller->deleteTask(1)));
    EXPECT_EQ(backend.countOf("GET", u"/tasks/"_s), 1);
    backend.answer("DELETE", u"/tasks/1/"_s, Answer::detail(403, u"no"_s));
    EXPECT_FALSE(runTask(controller->deleteTask(1)));
    EXPECT_EQ(controller->errorMessage(), u"Operation failed"_s);
    EXPECT_EQ(backend.countOf("GET", u"/tasks/"_s), 1);
}

TEST_F(TasksTest, ComposerTakesTheGroupStatusAndTheFirstAssignee)
{
    backend.answer("POST", u"/tasks/"_s, Answer::json(taskRow(9), 201));
    TaskController controller;
    controller.taskStatusOptions.assignAll({DropdownOptionModel::fromJson(StoredRecord::fromAnswer(statusOption(u"to-do"_s, u"To Do"_s, 0))),
                                            DropdownOptionModel::fromJson(StoredRecord::fromAnswer(statusOption(u"in_progress"_s, u"In Progress"_s, 1)))});
    controller.assignableUsers.assignAll({QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Me"_s}}});
    controller.openTaskComposer(u"in_progress"_s);
    // A title of blanks sends nothing and leaves the composer usable: the next save works without
    // opening it again and still has the group's status.
    controller.composerTitleController.set(u"   "_s);
    runTask(controller.saveInlineTaskOnly());
    EXPECT_EQ(backend.countOf("POST", u"/tasks/"_s), 0);

    controller.composerTitleController.set(u"New one"_s);
    runTask(controller.saveInlineTaskOnly());
    ASSERT_EQ(backend.countOf("POST", u"/tasks/"_s), 1);
    const QJsonObject body = backend.requestsTo("POST", u"/tasks/"_s).at(0).json.toObject();
    // The status is that of the group the composer was opened for, not the first option, to-do.
    EXPECT_EQ(body.value(u"status"_s), u"in_progress"_s);
    EXPECT_EQ(body.value(u"assigned_to"_s), 1);
    EXPECT_FALSE(controller.openComposerKey().has_value());
    EXPECT_TRUE(controller.composerTitleController().isEmpty());

    // The second toggle closes the composer for subtask 7 but keeps the typed title, unlike a
    // successful save, which closes it and clears the title.
    controller.toggleSubtaskComposer(7);
    controller.composerTitleController.set(u"kept"_s);
    controller.toggleSubtaskComposer(7);
    EXPECT_FALSE(controller.openComposerKey().has_value());
    EXPECT_EQ(controller.composerTitleController(), u"kept"_s);
}

TEST_F(TasksTest, AssignableUsersPutTheSignedInUserFirstOnce)
{
    SessionCache::userId = 5;
    SessionCache::userName = u"Me"_s;
    // Three shapes of row: a nested user with blanks around the name, the signed-in user again,
    // and a row with no user that is named by its business_name.
    backend.answer("GET", u"/partners/get-all-partners/"_s,
                   Answer::json(QJsonObject{{u"results"_s,
                                             QJsonArray{QJsonObject{{u"user"_s, QJsonObject{{u"id"_s, 7}, {u"name"_s, u" Ann "_s}}}},
                                                        QJsonObject{{u"user"_s, QJsonObject{{u"id"_s, 5}, {u"name"_s, u"Me"_s}}}},
                                                        QJsonObject{{u"id"_s, 8}, {u"business_name"_s, u"Shop"_s}}}}}));
    TaskController controller;
    runTask(controller.loadAssignableUsersOnce());
    QStringList names;
    for (const QJsonObject &user : controller.assignableUsers())
        names << user.value(u"name"_s).toString();
    // The signed-in user leads and is not repeated for the row with id 5; the others keep the
    // server's order, with names trimmed.
    EXPECT_EQ(names, (QStringList{u"Me"_s, u"Ann"_s, u"Shop"_s}));
    EXPECT_EQ(backend.lastRequest().formValue(u"page_size"_s), u"20"_s);
    // The list is already loaded, so a second call sends no request.
    runTask(controller.loadAssignableUsersOnce());
    EXPECT_EQ(backend.countOf("GET", u"/partners/get-all-partners/"_s), 1);
}

TEST_F(TasksTest, OptionListsKeepVisibleEntriesByOrder)
{
    // Entry "c" has the lowest order but no is_hidden key, and it is left out: an entry has to say
    // false to be shown. The other two are sorted by order, so b (1) comes before a (2).
    backend.answer("GET", u"/tasks/status/"_s, Answer::json(QJsonDocument::fromJson(R"([
        {"value": "a", "order": 2, "is_hidden": false}, {"value": "b", "order": 1, "is_hidden": false},
        {"value": "c", "order": 0}])").array()));
    TaskController controller;
    runTask(controller.fetchTaskStatuses());
    ASSERT_EQ(controller.taskStatusOptions.size(), 2);
    EXPECT_EQ(controller.taskStatusOptions.at(0).value, u"b"_s);
}

TEST(TaskLabels, RepeatReminderAndOptionTexts)
{
    Task task;
    // Repeats twice with no frequency given, which reads as "Daily". Once isRepeat is off, the
    // count no longer matters.
    task.repeat = {true, QString(), 2, QString()};
    EXPECT_EQ(TaskController::getRepeatText(task), u"Daily (2 times)"_s);
    task.repeat.isRepeat = false;
    EXPECT_EQ(TaskController::getRepeatText(task), u"No Repeat"_s);
    // Reminder codes match whatever their case, so "1H" is found. A code without a text of its
    // own, like "2h", is shown as it is.
    EXPECT_EQ(TaskController::getReminderText(u"1H"_s), u"1 Hour Before"_s);
    EXPECT_EQ(TaskController::getReminderText(u"2h"_s), u"2h"_s);
    EXPECT_EQ(TaskController::formatLabel(QString()), u"-"_s);
    EXPECT_EQ(TaskController::formatLabel(u"in_progress"_s), u"In Progress"_s);
    EXPECT_EQ(TaskController::taskTypeIcon(u"WhatsApp"_s), u"assets/svg/whatsapp-line.svg"_s);
}

// A list the server refuses again after the token was refreshed says so in
// the board's place instead of showing every group without a task; Retry
// asks again and the board comes back.
TEST_F(TasksTest, ARefusedListShowsTheFailureInTheBoardsPlace)
{
    // The refresh itself succeeds, so the list is refused even with a fresh token, and the refusal
    // has to reach the screen.
    backend.answer("POST", u"/token/refresh/"_s, loopback::Answer::json(QJsonObject{{u"access"_s, u"fresh-access"_s}}));
    backend.answer("GET", u"/tasks/"_s,
                   loopback::Answer::json(QJsonObject{{u"detail"_s, u"You do not have permission."_s}}, 403));
    QWidget window;
    window.resize(1280, 720);
    auto *layout = new QVBoxLayout(&window);
    platform::OverlayHost::install(&window);
    auto *page = new TasksScreenDesktop;
    layout->addWidget(page);
    // A child widget is visible only when its window is shown, so without this the board's
    // isVisible would be false whatever the page did.
    window.show();
    ASSERT_TRUE(waitUntil([&] { return page->loadErrorPanel() != nullptr; }));
    EXPECT_EQ(page->loadErrorPanel()->title(), u"Could not load tasks"_s);
    EXPECT_EQ(page->loadErrorPanel()->reason(), u"You do not have permission."_s);
    EXPECT_FALSE(page->board()->isVisible());

    // The new answer has to be in place before the click, because Retry sends its request with
    // whatever the backend then holds.
    backend.answer("GET", u"/tasks/"_s, loopback::Answer::json(tasksPage({taskRow(1)})));
    page->loadErrorPanel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->loadErrorPanel() == nullptr && page->board()->isVisible(); }));
    EXPECT_EQ(platform::Locator::instance().find<TaskController>().tasks.size(), 1);
}

// The partner picker's page: its page and search ride on the partner
// address's own query, a blank percent-encoded; a refused page is a failure
// the picker can show, not an empty list.
TEST_F(TasksTest, PartnerPagesCarryPageAndSearchAndKeepARefusalApart)
{
    TaskController controller;
    const QJsonObject partner{{u"id"_s, 4}, {u"user"_s, QJsonObject{{u"id"_s, 9}, {u"name"_s, u"Ann Lee"_s}}}};
    backend.answer("GET", u"/partners/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{partner}}}));
    struct Case {
        int page;
        QString search;
        const char *rawSearch; // nullptr: no search item
    };
    // The second case has an empty search, which must leave the search item out altogether rather
    // than send it blank.
    for (const Case &c : {Case{2, u"Ann Lee"_s, "Ann%20Lee"}, Case{1, QString(), nullptr}}) {
        backend.clearRequests();
        const auto page = runTask(controller.fetchPartners(c.page, c.search));
        ASSERT_TRUE(page.ok());
        ASSERT_EQ(page.value().size(), 1);
        EXPECT_EQ(page.value().at(0).value(u"user"_s).toObject().value(u"name"_s).toString(), u"Ann Lee"_s);
        const auto request = backend.lastRequest();
        EXPECT_EQ(request.queryValue(u"user_group"_s), u"Partner"_s);
        EXPECT_EQ(request.queryValue(u"all"_s), u"false"_s);
        EXPECT_EQ(request.queryValue(u"page_size"_s), u"20"_s);
        EXPECT_EQ(request.queryValue(u"page"_s), QString::number(c.page));
        EXPECT_EQ(request.hasQueryItem(u"search"_s), c.rawSearch != nullptr);
        // Checked on the raw text, since a decoded value would look the same for a plus and for
        // %20. The check also fixes search as the last item.
        if (c.rawSearch)
            EXPECT_TRUE(request.rawQuery.endsWith(u"&search="_s + QLatin1StringView(c.rawSearch)));
    }
    backend.answer("GET", u"/partners/"_s, Answer::detail(500, u"down"_s));
    EXPECT_FALSE(runTask(controller.fetchPartners(1, QString())).ok());
}

// Top-level tasks leave out a row that names a parent; leaving selection
// mode empties the selection, and picking an id twice unpicks it.
TEST_F(TasksTest, TopLevelTasksAndTheSelection)
{
    // Parent 5 is not among the loaded rows, yet naming it is enough to leave this task out. A
    // parent of 0 counts as none, so task 3 stays on top.
    QJsonObject child = taskRow(2);
    child.insert(u"parent"_s, 5);
    QJsonObject zero = taskRow(3);
    zero.insert(u"parent"_s, 0);
    auto controller = loadedController({taskRow(1), child, zero});
    QList<qint64> ids;
    for (const Task &task : controller->topLevelTasks())
        ids.append(task.id);
    EXPECT_EQ(ids, (QList<qint64>{1, 3}));

    controller->toggleSelectionMode();
    controller->toggleTaskSelection(1);
    controller->toggleTaskSelection(3);
    // Picking 1 a second time takes it out again and leaves only 3.
    controller->toggleTaskSelection(1);
    EXPECT_EQ(controller->selectedTaskIds(), QList<qint64>{3});
    controller->toggleSelectionMode();
    EXPECT_FALSE(controller->isSelectionMode());
    EXPECT_TRUE(controller->selectedTaskIds().isEmpty());
    // With nothing selected the bulk delete returns false and sends no request for the task that
    // had been picked.
    EXPECT_FALSE(runTask(controller->deleteSelectedTasks()));
    EXPECT_EQ(backend.countOf("DELETE", u"/tasks/3/"_s), 0);
}
