// The desktop task editor against the sample backend's tasks: the assignee
// dialog, a task created and edited with its tags, a done task renamed, and
// the associated-with search.

#include "tests/app/tasks/task_board_fixture.h"

#include <QCalendarWidget>
#include <QTimeEdit>

namespace json = platform::json;

TEST_F(TaskBoardTest, EditorAssigneeIsChosenInSelectAssigneeAndSavedOnlyBySave)
{
    auto *editor = showEditor();
    ASSERT_NE(editor, nullptr);
    settle();
    EXPECT_TRUE(editor->assigneeBox()->text().startsWith(u"Select Assignee"_s));
    const QList<QJsonObject> users = ctrl->assignableUsers();
    ASSERT_GE(users.size(), 3);
    auto dialogShown = [this] {
        auto *dialog = window->findChild<AssigneeSelectDialog *>();
        return dialog && dialog->isVisible() ? dialog : nullptr;
    };
    auto waitClosed = [&] { return waitFor([&] { return dialogShown() == nullptr; }); };

    // No assignee: nothing selected and "Save" inactive.
    editor->assigneeBox()->click();
    ASSERT_TRUE(waitFor([&] { return dialogShown() != nullptr; }));
    AssigneeSelectDialog *dialog = dialogShown();
    EXPECT_EQ(dialog->titleLabel()->text(), u"Select Assignee"_s);
    EXPECT_EQ(dialog->picker()->shownText(), u"Select assignee"_s);
    EXPECT_FALSE(dialog->primaryButton()->isEnabled());
    dialog->findChild<QPushButton *>(u"dialogCancel"_s)->click();
    ASSERT_TRUE(waitClosed());

    // The current assignee starts selected; a pick only selects, "Save" applies.
    ctrl->selectAssignee(users.at(1));
    editor->assigneeBox()->click();
    ASSERT_TRUE(waitFor([&] { return dialogShown() != nullptr; }));
    dialog = dialogShown();
    EXPECT_EQ(dialog->picker()->value(), users.at(1));
    EXPECT_TRUE(dialog->primaryButton()->isEnabled());
    dialog->picker()->open();
    ASSERT_NE(dialog->picker()->panel(), nullptr);
    const QString wanted = users.at(2).value(u"name"_s).toString();
    dialog->picker()->panel()->setQuery(u"  "_s + wanted.left(3).toUpper());
    EXPECT_EQ(dialog->picker()->panel()->shownLabels(), QStringList{wanted});
    screenshot(u"select_assignee"_s);
    dialog->picker()->panel()->pickShownRow(0);
    EXPECT_EQ(dialog->picker()->value(), users.at(2));
    EXPECT_EQ(ctrl->assigneeId(), json::integerValue(users.at(1).value(u"id"_s)));
    dialog->primaryButton()->click();
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(ctrl->assigneeId(), json::integerValue(users.at(2).value(u"id"_s)));
    EXPECT_EQ(ctrl->assigneeDisplayName(), wanted);
    EXPECT_TRUE(editor->assigneeBox()->text().startsWith(wanted));

    // The list is followed while the dialog shows; a user with neither name
    // nor e-mail reads "Unknown" and leaves the display name empty.
    editor->assigneeBox()->click();
    ASSERT_TRUE(waitFor([&] { return dialogShown() != nullptr; }));
    dialog = dialogShown();
    ctrl->assignableUsers.add(QJsonObject{{u"id"_s, 77}});
    ASSERT_EQ(dialog->picker()->items().size(), users.size() + 1);
    dialog->picker()->open();
    dialog->picker()->panel()->setQuery(u"unknown"_s);
    dialog->picker()->panel()->pickShownRow(0);
    dialog->primaryButton()->click();
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(ctrl->assigneeId(), 77);
    EXPECT_EQ(ctrl->assigneeDisplayName(), QString());
    EXPECT_TRUE(editor->assigneeBox()->text().startsWith(u"Select Assignee"_s));
}

TEST_F(TaskBoardTest, CreatesAndEditsInTheEditor)
{
    auto &nav = platform::Locator::instance().find<DesktopNavController>();
    auto *editor = showEditor();
    ASSERT_NE(editor, nullptr);
    editor->titleEdit()->setText(u"Editor made"_s);
    ctrl->titleController.set(u"Editor made"_s);
    ctrl->selectedStatus.set(u"blocked"_s);
    runTask(editor->addTag(u"urgent"_s));
    // A name no task tag has is made a tag first, so that its id is sent.
    runTask(editor->addTag(u"Brand new"_s));
    EXPECT_EQ(ctrl->selectedTags(), (QList<QString>{u"Urgent"_s, u"Brand new"_s}));
    const QList<qint64> sentTags = ctrl->getSelectedTagIds();
    ASSERT_EQ(sentTags.size(), 2);
    settle();
    screenshot(u"editor"_s);
    // A change of the chosen tags keeps the tag being typed where it is (the
    // editor fits its window).
    EXPECT_TRUE(keepsPlace({.field = editor->tagInput(), .typed = u"Bil"_s,
                            .reload = [&] { ctrl->selectedTags.add(u"Extra"_s); }, .scrolls = false}));
    ctrl->selectedTags.removeOne(u"Extra"_s);
    // The typing opened the panel: the matching tag, then the offer to create
    // what was typed; a click on the tag takes it and closes the panel.
    ASSERT_TRUE(waitFor([&] { return editor->tagPanel() != nullptr; }));
    settle();
    screenshot(u"editor_tag_panel"_s);
    // The panel stands as tall as its rows (two rows of 36 here).
    EXPECT_GE(editor->tagPanel()->height(), 72);
    QAbstractButton *billing = nullptr;
    for (QAbstractButton *row : editor->tagPanel()->findChildren<QAbstractButton *>(u"tagChoice"_s))
        for (QLabel *label : row->findChildren<QLabel *>())
            if (label->text() == u"Billing"_s)
                billing = row;
    ASSERT_NE(billing, nullptr);
    EXPECT_NE(editor->tagPanel()->findChild<QAbstractButton *>(u"tagCreate"_s), nullptr);
    QTest::mouseClick(billing, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return editor->tagPanel() == nullptr; }));
    EXPECT_TRUE(ctrl->selectedTags().contains(u"Billing"_s));
    ctrl->selectedTags.removeOne(u"Billing"_s);
    editor->tagInput()->clear();
    runTask(editor->save());
    ASSERT_TRUE(waitFor([&nav] { return nav.stackPages().isEmpty(); }));
    const auto posted = std::find_if(sample.requests().rbegin(), sample.requests().rend(), [](const auto &request) {
        return request.method == "POST" && request.path == u"/tasks/";
    });
    ASSERT_NE(posted, sample.requests().rend());
    EXPECT_EQ(posted->jsonObject().value(u"tags"_s).toArray().size(), 2);
    const auto made = std::find_if(ctrl->tasks.begin(), ctrl->tasks.end(), [](const Task &t) { return t.title == u"Editor made"; });
    ASSERT_NE(made, ctrl->tasks.end());
    EXPECT_EQ(made->status, u"blocked"_s);
    ASSERT_EQ(made->tags.size(), 1);

    // Editing keeps the task's own tags and notes.
    const Task stored = *made;
    page->show();
    page->openTask(stored);
    editor = qobject_cast<TaskEditScreenDesktop *>(nav.stackPages().last());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(ctrl->selectedTags(), QList<QString>{u"Urgent"_s});
    ctrl->selectedPriority.set(u"high"_s);
    runTask(editor->save());
    ASSERT_TRUE(waitFor([this, &stored] {
        const auto now = ctrl->findTask(stored.id);
        return now && now->priority == u"high";
    }));
    EXPECT_EQ(ctrl->findTask(stored.id)->tags.size(), 1);

    // Associations search the backend, encoded, and keep one kind.
    const QString address = editor->associationAddress(u"contacts"_s, u"a b&c"_s);
    EXPECT_TRUE(address.endsWith(u"/contacts/?page=1&page_size=20&search=a%20b%26c"_s)) << address.toStdString();
}

// A done task renamed in the editor stays done: the PUT is the task as
// stored with the new title, whatever the option lists know of its status,
// its type and its repeat block.
TEST_F(TaskBoardTest, RenamingADoneTaskSendsTheStoredTaskWithTheNewTitle)
{
    const QJsonObject stored = stored_fixture::record({
        {u"id"_s, 900},
        {u"title"_s, u"Send the report"_s},
        {u"status"_s, u"done"_s},
        {u"task_type"_s, u"Follow Up"_s},
        {u"priority"_s, u"High"_s},
        {u"reminder"_s, u"1_day_before"_s},
        {u"notes"_s, stored_fixture::htmlBody()},
        {u"assigned_to"_s, QJsonValue::Null},
        {u"assigned_to_detail"_s, QJsonValue::Null},
        {u"due_date"_s, QJsonValue::Null},
        {u"repeat"_s, QJsonObject{{u"is_repeat"_s, false}, {u"repeat_frequency"_s, u"daily"_s},
                                  {u"no_of_times"_s, 0}, {u"ends_on"_s, QJsonValue::Null}}},
        {u"tags"_s, QJsonArray{QJsonObject{{u"id"_s, 77}, {u"tag_name"_s, u"Old tag"_s}}}},
        {u"associate_with"_s, QJsonObject{{AssociateWith::kContacts, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"name"_s, u"Ann"_s}}}}}},
        {u"subtasks"_s, QJsonArray{}},
    });
    sample.answer("GET", u"/tasks/"_s, loopback::Answer::json(tasksPage({stored})));
    sample.answer("PUT", u"/tasks/900/"_s, loopback::Answer::json(stored));
    runTask(ctrl->refreshTasks());
    const std::optional<Task> task = ctrl->findTask(900);
    ASSERT_TRUE(task);

    auto *editor = showEditor(*task);
    ASSERT_NE(editor, nullptr);
    settle();
    editor->titleEdit()->setFocus();
    editor->titleEdit()->end(false);
    QTest::keyClicks(editor->titleEdit(), u" today"_s);
    sample.clearRequests();
    editor->saveButton()->click();
    ASSERT_TRUE(waitFor([this] { return sample.countOf("PUT", u"/tasks/900/"_s) == 1; }));
    // The linked tag and contact go as the ids of the stored ones, the form
    // the server takes them in.
    EXPECT_TRUE(stored_fixture::sentStoredExcept(
        sample.requestsTo("PUT", u"/tasks/900/"_s).last(), stored,
        {{u"title"_s, u"Send the report today"_s},
         {u"tags"_s, QJsonArray{77}},
         {u"associate_with"_s, QJsonObject{{AssociateWith::kContacts, QJsonArray{5}}}}}));
}

// The associated-with search: a pause in typing searches the kind shown;
// the results float under the box while the typing goes on in it, and a
// pick takes the record as a chip and closes them.
TEST_F(TaskBoardTest, AssociationResultsFloatUnderTheSearchAndAPickMakesAChip)
{
    sample.answer("GET", u"/contacts/"_s,
                  loopback::Answer::json(QJsonObject{
                      {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"name"_s, u"Ann Lee"_s}},
                                                QJsonObject{{u"id"_s, 6}, {u"email"_s, u"bo@example.com"_s}}}}}));
    TaskEditScreenDesktop *editor = showEditor();
    ASSERT_NE(editor, nullptr);
    window->activateWindow();
    editor->associationSearch()->setFocus();
    QTest::keyClicks(editor->associationSearch(), u"an"_s);
    ASSERT_TRUE(waitFor([&] { return editor->associationResults() != nullptr; }));
    settle();
    screenshot(u"editor_association_results"_s);
    QWidget *results = editor->associationResults();
    const QList<QAbstractButton *> rows = results->findChildren<QAbstractButton *>(u"associationResult"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_GE(results->height(), 72);
    EXPECT_LE(results->height(), 280);
    EXPECT_TRUE(editor->associationSearch()->hasFocus());
    QTest::keyClicks(editor->associationSearch(), u"n"_s);
    EXPECT_EQ(editor->associationSearch()->text(), u"ann"_s);
    QTest::mouseClick(rows.first(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return editor->associationResults() == nullptr; }));
    EXPECT_EQ(ctrl->associatedContactIds(), QList<qint64>{5});
    EXPECT_EQ(ctrl->associatedContactNames(), QList<QString>{u"Ann Lee"_s});
    EXPECT_TRUE(editor->associationSearch()->text().isEmpty());

    // Nothing found: "No results" in the panel.
    sample.answer("GET", u"/contacts/"_s, loopback::Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
    QTest::keyClicks(editor->associationSearch(), u"zz"_s);
    ASSERT_TRUE(waitFor([&] { return editor->associationResults() != nullptr; }));
    EXPECT_NE(editor->associationResults()->findChild<QLabel *>(u"associationNoResults"_s), nullptr);
}

// DUE DATE and TIME open on the due date as it stands: its day and its time
// of day, or today and the time now when the form has none.
TEST_F(TaskBoardTest, EditorDateAndTimePickersOpenOnTheDueDate)
{
    auto *editor = showEditor();
    ASSERT_NE(editor, nullptr);
    auto pickerOf = [](QToolButton *box, auto *kind) {
        QMenu *menu = box->menu();
        emit menu->aboutToShow();
        return menu->findChild<std::remove_pointer_t<decltype(kind)> *>();
    };
    ctrl->selectedDueDate.set(std::nullopt);
    auto *calendar = pickerOf(editor->dueDateBox(), static_cast<QCalendarWidget *>(nullptr));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    auto *time = pickerOf(editor->dueTimeBox(), static_cast<QTimeEdit *>(nullptr));
    ASSERT_NE(time, nullptr);
    EXPECT_LE(std::abs(time->time().secsTo(QTime::currentTime())), 120);

    ctrl->selectedDueDate.set(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    EXPECT_EQ(pickerOf(editor->dueDateBox(), calendar)->selectedDate(), QDate(2026, 3, 5));
    EXPECT_EQ(pickerOf(editor->dueTimeBox(), time)->time(), QTime(9, 30));
}
