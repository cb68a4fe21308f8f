// A signed-in user's road through the task board against the sample
// backend's tasks: the groups by each key, a task and a subtask added
// inline, a status change, notes changed in place, a filter and a delete;
// the editor's own road is in task_editor_test.cpp.

#include "tests/app/tasks/task_board_fixture.h"

namespace json = platform::json;

TEST_F(TaskBoardTest, GroupsByEachKey)
{
    // The page starts grouped by status, in the fixed order that other tests index into: 0 is To
    // Do and 2 is Completed.
    EXPECT_EQ(groupLabels(), (QStringList{u"To Do"_s, u"In Progress"_s, u"Completed"_s, u"Other"_s}));
    EXPECT_EQ(page->toggleAllLabel(), u"Collapse all"_s);
    screenshot(u"board"_s);

    page->setGroupBy(kGroupPriority);
    EXPECT_EQ(groupLabels(), (QStringList{u"Low"_s, u"Medium"_s, u"High"_s}));
    page->setGroupBy(kGroupType);
    EXPECT_EQ(groupLabels().first(), u"To Do"_s);
    page->setGroupBy(kGroupAssignee);
    EXPECT_EQ(groupLabels(), (QStringList{u"Julia Stone"_s, u"Ravi Kumar"_s, u"Sam Carter"_s, u"Unassigned"_s}));
    screenshot(u"by_assignee"_s);

    // Collapsing removes the rows below a group's header line from the model, so the column header
    // row of the unassigned group serves as the probe: -1 while collapsed, found again once
    // expanded.
    page->toggleAll();
    EXPECT_EQ(page->toggleAllLabel(), u"Expand all"_s);
    EXPECT_EQ(rowOf(RowKind::ColumnHeader, u"__unassigned__"_s), -1);
    page->toggleAll();
    EXPECT_NE(rowOf(RowKind::ColumnHeader, u"__unassigned__"_s), -1);

    const double before = ctrl->nameColumnWidth();
    // Adding 1000 takes any starting width from zero up past the limit, so the clamp yields 600.
    // The board has to follow the controller's value with no further call.
    ctrl->nameColumnWidth.set(std::clamp(before + 1000, 160.0, 600.0));
    EXPECT_EQ(page->board()->columnWidth(Title), 600);
}

TEST_F(TaskBoardTest, HeadersGroupByAndEditorChipsDrawTheirIcons)
{
    // The column headers carry the up-down glyph, the rows their pencils and "Add Task" its plus.
    page->board()->viewport()->grab();
    // The glyphs are expected on the viewport itself, not on a child widget, because the table's
    // cells are painted. The grab before this makes sure that they have been painted once.
    QWidget *viewport = page->board()->viewport();
    for (const QString &name : {u"sort_updown"_s, u"edit"_s, u"plus"_s})
        EXPECT_EQ(test_support::findIcon(viewport, name), viewport) << name.toStdString();
    EXPECT_TRUE(task_board::showsSortGlyph(Title) && task_board::showsSortGlyph(Notes));
    EXPECT_FALSE(task_board::showsSortGlyph(Tags) || task_board::showsSortGlyph(Reminder)
                 || task_board::showsSortGlyph(Actions));

    // Group by: the current choice in blue, bold, with its check mark; a pick regroups.
    EXPECT_EQ(test_support::findIcon(page->groupByButton(), u"arrow_down"_s), page->groupByButton());
    // The arrow is drawn as an icon, so the button's text must not carry an arrow character as
    // well.
    EXPECT_FALSE(page->groupByButton()->text().contains(u"▾"_s));
    page->groupByButton()->click();
    QAbstractButton *current = nullptr;
    // The choices are found by object name, "groupByChoice_" plus the key. The condition stores
    // the widget it finds in `current`, and the lines below use that pointer.
    ASSERT_TRUE(waitFor([&] { return (current = window->findChild<QAbstractButton *>(u"groupByChoice_status"_s)) != nullptr; }));
    EXPECT_NE(test_support::findIcon(current, u"check_mark"_s), nullptr);
    EXPECT_TRUE(current->findChild<QLabel *>()->styleSheet().contains(u"font-weight: 700"_s));
    EXPECT_TRUE(current->findChild<QLabel *>()->styleSheet().contains(u"#2196F3"_s));
    auto *other = window->findChild<QAbstractButton *>(u"groupByChoice_priority"_s);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(test_support::findIcon(other, u"check_mark"_s), nullptr);
    other->click();
    EXPECT_EQ(page->groupBy(), kGroupPriority);

    // The editor: each field's icon, and a chip leaves by its own close only.
    auto *editor = showEditor();
    ASSERT_NE(editor, nullptr);
    for (const QString &name : {u"status"_s, u"person"_s, u"calender"_s, u"bell"_s, u"tag"_s, u"arrow_down"_s})
        EXPECT_NE(test_support::findIcon(editor, name), nullptr) << name.toStdString();
    // The tags go straight into the controller's list. The editor has to build its chips from that
    // list, so the two chips show that it follows the controller.
    ctrl->selectedTags.addAll({u"alpha"_s, u"beta"_s});
    settle();
    QList<RemovableChip *> chips = editor->findChildren<RemovableChip *>();
    ASSERT_EQ(chips.size(), 2);
    // A click on the chip's label must leave both tags in place; otherwise a tap meant for reading
    // would take a tag off.
    QTest::mouseClick(chips.first()->label(), Qt::LeftButton);
    EXPECT_EQ(ctrl->selectedTags.size(), 2);
    EXPECT_NE(test_support::findIcon(chips.first(), u"close"_s), nullptr);
    // The first chip is "alpha", so "beta" is what remains. The chip pointers were collected
    // before the click and are not used after it.
    chips.first()->closeButton()->click();
    EXPECT_EQ(ctrl->selectedTags.values(), QList<QString>{u"beta"_s});
}

TEST_F(TaskBoardTest, AddsATaskAndASubtaskInline)
{
    // The composer opens in the group whose "Add Task" row was activated. Nothing below sets a
    // status, so the "in_progress" of the saved task has to come from that group.
    page->activateCell(rowOf(RowKind::AddTask, u"in_progress"_s), 0);
    settle();
    auto *composer = qobject_cast<TaskInlineComposer *>(page->composer());
    ASSERT_NE(composer, nullptr);
    EXPECT_FALSE(composer->saveButton()->isEnabled());
    QTest::keyClicks(composer->titleEdit(), u"Inline from the board"_s);
    EXPECT_TRUE(composer->saveButton()->isEnabled());
    // A thin line stands between the last chip and Save.
    auto *separator = composer->findChild<QWidget *>(u"composerSeparator"_s);
    ASSERT_NE(separator, nullptr);
    EXPECT_TRUE(separator->isVisible());
    EXPECT_EQ(separator->width(), 1);
    // QRect::right() is the last column inside the rectangle, so "less than" means that the line
    // ends before the button begins, without sharing a pixel.
    EXPECT_LT(separator->geometry().right(), composer->saveButton()->geometry().left());
    screenshot(u"composer"_s);
    composer->saveButton()->click();
    ASSERT_TRUE(waitFor([this] {
        return std::any_of(ctrl->tasks.begin(), ctrl->tasks.end(),
                           [](const Task &t) { return t.title == u"Inline from the board"; });
    }));
    // A copy is taken because later loads replace the controller's list, and a reference into it
    // would not outlive them.
    const Task added = *std::find_if(ctrl->tasks.begin(), ctrl->tasks.end(),
                                     [](const Task &t) { return t.title == u"Inline from the board"; });
    EXPECT_EQ(added.status, u"in_progress"_s);
    // No assignee was picked, so the new task belongs to the signed-in user.
    EXPECT_EQ(added.assignedTo, 1);
    // The composer has to be closed by a successful save, otherwise toggling the subtask composer
    // below would start from an open one.
    EXPECT_FALSE(ctrl->openComposerKey().has_value());

    ctrl->toggleSubtaskComposer(added.id);
    settle();
    composer = qobject_cast<TaskInlineComposer *>(page->composer());
    ASSERT_NE(composer, nullptr);
    QTest::keyClicks(composer->titleEdit(), u"A step"_s);
    QTest::keyClick(composer->titleEdit(), Qt::Key_Return);
    // findTask() returns a copy, so the parent is fetched again on every check; a copy taken once
    // would not gain the subtask.
    ASSERT_TRUE(waitFor([this, &added] {
        const auto parent = ctrl->findTask(added.id);
        return parent && parent->subtasks.size() == 1;
    }));
    settle();
    // The subtask is looked up by its own id and has to have a row of its own, marked as a
    // subtask, below the parent that was just extended.
    const int subRow = rowOfTask(ctrl->findTask(added.id)->subtasks.at(0).id);
    ASSERT_NE(subRow, -1);
    EXPECT_TRUE(model()->row(subRow).isSubtask);
}

// The open composer is made once: another row's change, a reload and a
// search typed in the toolbar leave the same widget with its text, caret,
// picked chips and focus (or the focus where the user put it), and the
// board where it was scrolled.
TEST_F(TaskBoardTest, ComposerKeepsWhatIsTypedWhileTheRowsChange)
{
    page->activateCell(rowOf(RowKind::AddTask, u"in_progress"_s), 0);
    settle();
    auto *composer = qobject_cast<TaskInlineComposer *>(page->composer());
    ASSERT_NE(composer, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), composer->titleEdit());
    QTest::keyClicks(composer->titleEdit(), u"Half typed"_s);
    // Position 4 is inside the ten characters of "Half typed". A field that was rebuilt and
    // refilled would have its caret at an end, so the middle tells a kept field from a restored
    // one.
    composer->titleEdit()->setCursorPosition(4);
    QToolButton *priority = composer->optionChips().at(0);
    // The chip's menu gets its entries when it is about to show. Emitting the signal by hand fills
    // it without opening it on the screen.
    emit priority->menu()->aboutToShow();
    ASSERT_FALSE(priority->menu()->actions().isEmpty());
    priority->menu()->actions().constLast()->trigger();
    const QString pickedText = priority->text();
    ASSERT_FALSE(pickedText.isEmpty());
    QScrollBar *scroll = page->board()->verticalScrollBar();

    // Copied from the To Do group, while the composer stands in In Progress. The status change
    // below moves this task to another group, so rows around the composer shift, and its id must
    // still be at hand.
    const Task other = model()->groups().at(0).tasks.at(0);
    QLineEdit *search = page->findChild<DtSearchBar *>()->lineEdit();
    struct Case {
        const char *name;
        std::function<void()> change;
        bool typingInSearch;
    };
    // The three cases change the rows in different ways: one task moves, the whole list is loaded
    // again, and the toolbar takes the focus. The last one clears the query before it fetches, so
    // the full list comes back and not one narrowed to the typed word.
    const QList<Case> cases{
        {"another row's status", [&] { runTask(page->changeStatus(other.id, u"completed"_s)); }, false},
        {"a reload", [&] { runTask(ctrl->fetchTasks()); }, false},
        {"a search typed in the toolbar", [&] {
             search->setFocus();
             QTest::keyClicks(search, u"Task"_s);
             ctrl->searchQuery.set(QString());
             runTask(ctrl->fetchTasks());
         }, true},
    };
    for (const Case &c : cases) {
        // Every round starts from the same focus, caret and scroll position, because the search
        // case leaves the focus in the toolbar.
        composer->titleEdit()->setFocus();
        composer->titleEdit()->setCursorPosition(4);
        // The board may not be able to scroll by 40, so the smaller of the two is set, and the
        // value actually reached is what the check compares with.
        scroll->setValue(std::min(scroll->maximum(), 40));
        const int scrolled = scroll->value();
        c.change();
        settle();
        // The pointers are compared: a new composer filled with the same text would fail here,
        // since it would have lost the input state of the old one.
        EXPECT_EQ(page->composer(), composer) << c.name;
        EXPECT_EQ(composer->titleEdit()->text(), u"Half typed"_s) << c.name;
        EXPECT_EQ(priority->text(), pickedText) << c.name;
        EXPECT_EQ(scroll->value(), scrolled) << c.name;
        if (c.typingInSearch) {
            EXPECT_EQ(QApplication::focusWidget(), search) << c.name;
        } else {
            EXPECT_EQ(QApplication::focusWidget(), composer->titleEdit()) << c.name;
            EXPECT_EQ(composer->titleEdit()->cursorPosition(), 4) << c.name;
        }
    }
    screenshot(u"composer_kept"_s);
}

// A change to one task moves or redraws that task's rows, not the board.
TEST_F(TaskBoardTest, OneTaskChangedCostsItsOwnRows)
{
    const Task task = model()->groups().at(0).tasks.at(0);
    const int rows = model()->rowCount();
    // Picks a priority that differs from the present one: "high" becomes "low" and anything else
    // becomes "high". Setting the same value again might redraw nothing, and the count of one
    // would not hold.
    runTask(page->changePriority(task.id, task.priority == u"high" ? u"low"_s : u"high"_s));
    settle();
    EXPECT_EQ(model()->lastChanges().inserted, 0);
    EXPECT_EQ(model()->lastChanges().removed, 0);
    EXPECT_EQ(model()->lastChanges().redrawn, 1);
    runTask(page->changeStatus(task.id, u"completed"_s));
    settle();
    EXPECT_EQ(model()->rowCount(), rows);
    // A task moves together with its subtasks. With two subtasks, three rows leave the old group
    // and three enter the new one, so the number of rows stays the same. More than that would mean
    // that the board was rebuilt.
    EXPECT_EQ(model()->lastChanges().inserted, 1 + int(task.subtasks.size()));
    EXPECT_EQ(model()->lastChanges().removed, 1 + int(task.subtasks.size()));
}

TEST_F(TaskBoardTest, ComposerAssigneePopupNarrowsOnEachKeystroke)
{
    // The loaded users are replaced by four known ones so that the filtered lists can be given
    // exactly. The last has no name and has to be listed and searched by e-mail.
    ctrl->assignableUsers.assignAll({QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Mary"_s}},
                                     QJsonObject{{u"id"_s, 5}, {u"name"_s, u"Omar"_s}},
                                     QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Bob"_s}},
                                     QJsonObject{{u"id"_s, 7}, {u"email"_s, u"kmarsh@x.io"_s}}});
    page->activateCell(rowOf(RowKind::AddTask, u"to-do"_s), 0);
    settle();
    auto *composer = qobject_cast<TaskInlineComposer *>(page->composer());
    ASSERT_NE(composer, nullptr);

    composer->assigneeChip()->click();
    DropdownPanel *popup = composer->assigneePopup();
    ASSERT_NE(popup, nullptr);
    auto *search = qobject_cast<QLineEdit *>(popup->searchInput());
    EXPECT_EQ(search->placeholderText(), u"Search…"_s);
    EXPECT_EQ(popup->shownLabels(), (QStringList{u"Mary"_s, u"Omar"_s, u"Bob"_s, u"kmarsh@x.io"_s}));
    QTest::keyClicks(search, u"M"_s);
    EXPECT_EQ(popup->shownLabels().size(), 3);
    QTest::keyClicks(search, u"AR"_s);
    // Any case, anywhere in the name; a user without one by e-mail.
    EXPECT_EQ(popup->shownLabels(), (QStringList{u"Mary"_s, u"Omar"_s, u"kmarsh@x.io"_s}));
    screenshot(u"composer_assignee"_s);

    // Dismissed, nothing changes; a tapped user becomes the assignee.
    QTest::keyClick(popup->searchInput(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(composer->assigneePopup(), nullptr);
    // Escape must leave the form without an assignee, not with the first or last row that was
    // shown.
    EXPECT_FALSE(ctrl->assigneeId().has_value());
    composer->assigneeChip()->click();
    popup = composer->assigneePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shownLabels().size(), 4); // each opening starts unfiltered
    // "oma" leaves Omar alone. The row number counts the rows still shown, so 0 means Omar here
    // although he is second in the full list.
    QTest::keyClicks(popup->searchInput(), u"oma"_s);
    popup->pickShownRow(0);
    settle();
    EXPECT_EQ(composer->assigneePopup(), nullptr);
    EXPECT_EQ(ctrl->assigneeId(), 5);
    EXPECT_EQ(ctrl->assigneeDisplayName(), u"Omar"_s);
    // The form records that the user chose the assignee, which sets the pick apart from the
    // default.
    EXPECT_TRUE(ctrl->assigneeTouched());
    EXPECT_TRUE(composer->assigneeChip()->text().contains(u"Omar"_s));
}

// The due-date chip opens the date picker titled "Due date" on today, from
// 1 January of last year to 1 January five years on; a picked day shows on
// the chip as "MMM d", a dismissed picker leaves the form as it was.
TEST_F(TaskBoardTest, ComposerDueDatePickerIsTitledAndBounded)
{
    page->activateCell(rowOf(RowKind::AddTask, u"to-do"_s), 0);
    settle();
    auto *composer = qobject_cast<TaskInlineComposer *>(page->composer());
    ASSERT_NE(composer, nullptr);
    const QDate today = QDate::currentDate();
    // Gives null when no dialog appears, and the caller asserts on it. GoogleTest's ASSERT macros
    // return without a value, so they cannot be used inside a lambda that returns a pointer.
    auto openPicker = [&]() -> DatePickerDialog * {
        composer->dueChip()->click();
        if (!waitFor([&] { return window->findChild<DatePickerDialog *>() != nullptr; }))
            return nullptr;
        return window->findChild<DatePickerDialog *>();
    };

    DatePickerDialog *dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->title(), u"Due date"_s);
    EXPECT_EQ(dialog->calendar()->selectedDate(), today);
    EXPECT_EQ(dialog->calendar()->minimumDate(), QDate(today.year() - 1, 1, 1));
    EXPECT_EQ(dialog->calendar()->maximumDate(), QDate(today.year() + 5, 1, 1));
    dialog->cancelButton()->click();
    // The dismissed dialog has to be gone from the window before the next opening, or openPicker()
    // could find the old one and hand it back.
    ASSERT_TRUE(waitFor([&] { return window->findChild<DatePickerDialog *>() == nullptr; }));
    EXPECT_FALSE(ctrl->selectedDueDate().has_value());

    // 4 March of the current year lies within the bounds checked above in whatever year the test
    // runs, and its name on the chip has a known form, "Mar 4".
    const QDate day(today.year(), 3, 4);
    dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    dialog->calendar()->setSelectedDate(day);
    dialog->okButton()->click();
    ASSERT_TRUE(waitFor([&] { return ctrl->selectedDueDate().has_value(); }));
    EXPECT_EQ(ctrl->selectedDueDate()->date(), day);
    EXPECT_TRUE(composer->dueChip()->text().contains(u"Mar 4"_s));
    // It opens again on the day the form holds.
    dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->calendar()->selectedDate(), day);
    dialog->cancelButton()->click();
}

// Notes are stored as HTML or as plain text: the popup shows a typed note
// with every word and line break, and a note saved as HTML as its words.
TEST_F(TaskBoardTest, NotesPopupShowsStoredNotesOfEitherKind)
{
    const Task task = model()->groups().at(0).tasks.at(0);
    // The typed note contains something like a tag, something like entities, a bare ampersand and
    // a line break. Read as HTML it would lose words or change them, so it has to come back letter
    // for letter.
    const QString typed = u"Call <after 5pm> about the renewal\nbring &lt;docs&gt; & the signed form"_s;
    const std::pair<QString, QString> cases[] = {
        {typed, typed}, {u"<p>Hi</p>"_s, u"Hi"_s}, {u"a & b and more words than forty characters"_s,
                                                    u"a & b and more words than forty characters"_s}};
    for (const auto &[stored, shown] : cases) {
        SCOPED_TRACE(stored.toStdString());
        ASSERT_TRUE(runTask(ctrl->updateTaskNotes(task.id, stored)));
        settle();
        // The row is looked up after the update, since a change can redraw or move rows, and it is
        // scrolled into view before its cell is activated.
        page->board()->scrollTo(model()->index(rowOfTask(task.id), Actions));
        // The point inside the cell decides what happens: near the left edge it toggles the popup,
        // while the notes dialog is opened in another test with a point 500 pixels in.
        page->activateCell(rowOfTask(task.id), Notes, QPoint(10, 10));
        ASSERT_NE(page->notesPopup(), nullptr);
        auto *view = page->notesPopup()->findChild<AppHtmlView *>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->document()->toPlainText(), shown);
        if (stored == typed)
            screenshot(u"notes_popup_plain"_s);
        // The same point closes the popup again. Without this the next round's click would close
        // it instead of opening it on the next note.
        page->activateCell(rowOfTask(task.id), Notes, QPoint(10, 10));
        ASSERT_EQ(page->notesPopup(), nullptr);
    }
}

TEST_F(TaskBoardTest, LongNotesLinkReadsViewLessWhileThePopupShows)
{
    const Task task = model()->groups().at(0).tasks.at(0);
    // The note is two letters long, far below the preview limit, but stored as HTML, and that
    // alone makes it count as long and gives it a link.
    ASSERT_TRUE(runTask(ctrl->updateTaskNotes(task.id, u"<p>Hi</p>"_s)));
    settle();
    // Asks the model anew on each call, so the same helper shows the link changing from "Read
    // more" to "View less" and back.
    auto link = [this, &task] { return model()->notesLink(rowOfTask(task.id)); };
    EXPECT_EQ(link(), u"Read more"_s);
    page->board()->scrollTo(model()->index(rowOfTask(task.id), Actions));
    page->activateCell(rowOfTask(task.id), Notes, QPoint(10, 10));
    ASSERT_NE(page->notesPopup(), nullptr);
    EXPECT_EQ(link(), u"View less"_s);
    screenshot(u"notes_popup"_s);
    page->activateCell(rowOfTask(task.id), Notes, QPoint(10, 10));
    EXPECT_EQ(page->notesPopup(), nullptr);
    EXPECT_EQ(link(), u"Read more"_s);

    // Its close icon hides it as well; a short note has no link.
    page->activateCell(rowOfTask(task.id), Notes, QPoint(10, 10));
    page->notesPopup()->findChild<QPushButton *>(u"notesPopupClose"_s)->click();
    // The close icon has to reset the link as well, not just hide the popup; otherwise the cell
    // would go on offering "View less" with nothing open.
    EXPECT_EQ(page->notesPopup(), nullptr);
    EXPECT_EQ(link(), u"Read more"_s);
    ASSERT_TRUE(runTask(ctrl->updateTaskNotes(task.id, u"Short"_s)));
    settle();
    // "Short" is plain text within the limit, so the preview already shows all of it and the link
    // is empty.
    EXPECT_EQ(link(), QString());
}

TEST_F(TaskBoardTest, FilterDrawerOptionRowsFollowTheirLists)
{
    struct Case {
        const char *row;
        platform::RxList<DropdownOptionModel> *options;
        platform::RxString *value;
    };
    const Case cases[] = {{"Status", &ctrl->taskStatusOptions, &ctrl->filterStatus},
                          {"Priority", &ctrl->taskPriorityOptions, &ctrl->filterPriority},
                          {"Task Type", &ctrl->taskTypeOptions, &ctrl->filterTaskType}};
    QList<QList<DropdownOptionModel>> loaded;
    // The loaded options are put aside, the lists emptied and the second option chosen, all before
    // the drawer is made. This is the state in which a drawer is opened while its options are
    // still on their way.
    for (const Case &c : cases) {
        loaded.append(c.options->values());
        ASSERT_GE(loaded.last().size(), 2) << c.row;
        c.options->assignAll({});
        c.value->set(loaded.last().at(1).value); // kept while the options load
    }
    TaskFilterBody drawer;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        auto *row = drawer.findChild<FilterChoiceRow *>(QString::fromLatin1(c.row));
        ASSERT_NE(row, nullptr) << c.row;
        EXPECT_EQ(row->comboBox()->count(), 0) << c.row;
        // Adding the first entry to an empty QComboBox makes entry 0 current. If the row passed
        // that on, the stored filter would jump to the first option while the list fills; the
        // checks below require the second one to stay, both shown and stored.
        c.options->assignAll(loaded.at(i));
        EXPECT_EQ(row->comboBox()->count(), loaded.at(i).size()) << c.row;
        EXPECT_EQ(row->comboBox()->itemText(0), loaded.at(i).at(0).label) << c.row;
        EXPECT_EQ(row->shownChoice(), loaded.at(i).at(1).label) << c.row;
        EXPECT_EQ(c.value->value(), loaded.at(i).at(1).value) << c.row;
        // A choice made in the box, unlike one caused by filling it, has to reach the controller's
        // value.
        row->comboBox()->setCurrentIndex(0);
        EXPECT_EQ(c.value->value(), loaded.at(i).at(0).value) << c.row;
    }
}

TEST_F(TaskBoardTest, RowMenusCheckTheCurrentOptionAndChangeIt)
{
    // The copy serves both rounds: the first changes the status only, so the priority held here is
    // still the current one when the second round starts.
    const Task task = model()->groups().at(0).tasks.at(0);
    for (const int column : {int(Status), int(Priority)}) {
        const bool isStatus = column == Status;
        const QString current = isStatus ? task.status : task.priority;
        const QList<DropdownOptionModel> options = isStatus ? ctrl->taskStatusOptions() : ctrl->taskPriorityOptions();
        page->activateCell(rowOfTask(task.id), column);
        AnchoredPopup *menu = page->optionMenu();
        ASSERT_TRUE(menu) << column;
        const QList<DtMenuRow *> rows = menu->panel()->findChildren<DtMenuRow *>();
        // One menu row is expected for each option, so nothing such as a "none" entry is added.
        ASSERT_EQ(rows.size(), options.size());
        saveShot(*menu->panel(), u"tasks"_s, isStatus ? u"task_row_status_menu"_s : u"task_row_priority_menu"_s);
        // A blue check mark on the current value only.
        DtMenuRow *other = nullptr;
        for (DtMenuRow *row : rows) {
            const bool isCurrent = row->objectName() == u"optionChoice_"_s + current;
            EXPECT_EQ(test_support::findIcon(row, u"check_mark"_s) != nullptr, isCurrent) << row->objectName().toStdString();
            if (!isCurrent && !other)
                other = row;
        }
        ASSERT_TRUE(other);
        // The value is cut out of the object name, for example "optionChoice_completed" gives
        // "completed". It is read before the click, because choosing closes the menu and its rows
        // go with it.
        const QString chosen = other->objectName().mid(QStringLiteral("optionChoice_").size());
        other->click();
        ASSERT_TRUE(waitFor([&]() -> bool {
            const std::optional<Task> now = ctrl->findTask(task.id);
            return now && (isStatus ? now->status : now->priority) == chosen;
        })) << column;
        settle();
        // Choosing has to close the menu by itself; the next round opens one on another column.
        EXPECT_FALSE(page->optionMenu());
    }
}

TEST_F(TaskBoardTest, ChangesStatusTagsAndNotesInPlace)
{
    const TaskGroup todo = model()->groups().at(0);
    ASSERT_FALSE(todo.tasks.isEmpty());
    const Task task = todo.tasks.at(0);
    runTask(page->changeStatus(task.id, u"completed"_s));
    settle();
    EXPECT_EQ(ctrl->findTask(task.id)->status, u"completed"_s);
    // Index 2 is the Completed group. The status groups keep their fixed order, so the index holds
    // even when a group is empty.
    const auto &completed = model()->groups().at(2).tasks;
    EXPECT_TRUE(std::any_of(completed.begin(), completed.end(), [&task](const Task &t) { return t.id == task.id; }));

    // Notes through the row's dialog.
    const int row = rowOfTask(task.id);
    // A point this far into the cell opens the editing dialog instead of toggling the popup with
    // the full note.
    page->activateCell(row, Notes, QPoint(500, 10));
    settle();
    auto *dialog = window->findChild<EditNotesDialog *>();
    ASSERT_NE(dialog, nullptr);
    screenshot(u"notes_dialog"_s);
    saveShot(*dialog, u"tasks"_s, u"tasks_notes_dialog_itself"_s);
    // One line of notes stands in the least height; the text reads whole.
    auto *view = dialog->findChild<QTextEdit *>(u"notesView"_s);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->height(), 80);
    EXPECT_EQ(view->toPlainText(), task.notes);
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    // The dialog opens for reading. Its editor is there only after the Edit button was pressed,
    // and the visibility check skips a button that the present mode hides.
    for (QPushButton *button : buttons)
        if (button->text().contains(u"Edit"_s) && button->isVisible())
            button->click();
    ASSERT_NE(dialog->editor(), nullptr);
    dialog->editor()->setPlainText(u"Changed in place"_s);
    dialog->primaryButton()->click();
    ASSERT_TRUE(waitFor([this, &task] { return ctrl->findTask(task.id)->notes == u"Changed in place"; }));
    // The saved note and the closed dialog are two separate events. The dialog has to be gone
    // before the tags dialog opens in the same window.
    ASSERT_TRUE(waitFor([this] { return window->findChild<EditNotesDialog *>() == nullptr; }));

    // Tags: add a known one by name, save.
    page->activateCell(rowOfTask(task.id), Tags);
    settle();
    auto *tags = window->findChild<EditTagsDialog *>();
    ASSERT_NE(tags, nullptr);
    for (QPushButton *button : tags->findChildren<QPushButton *>())
        if (button->text().contains(u"Edit"_s) && button->isVisible())
            button->click();
    ASSERT_NE(tags->input(), nullptr);
    // The name is typed in lower case and has to match the known tag "Billing", which is how it
    // appears in the selection below.
    tags->addByName(u"billing"_s);
    settle();
    saveShot(*tags, u"tasks"_s, u"tasks_tags_dialog_itself"_s);
    // A name that matches no tag adds nothing and stays in the field, so that the user can correct
    // it instead of typing it again.
    tags->input()->setText(u"nothing like it"_s);
    tags->addByName(tags->input()->text());
    EXPECT_TRUE(tags->selectedNames().contains(u"Billing"_s));
    EXPECT_EQ(tags->input()->text(), u"nothing like it"_s);
    tags->primaryButton()->click();
    ASSERT_TRUE(waitFor([this, &task] {
        const auto now = ctrl->findTask(task.id);
        return std::any_of(now->tags.begin(), now->tags.end(),
                           [](const QJsonObject &t) { return t.value(u"tag_name"_s).toString() == u"Billing"; });
    }));
}

TEST_F(TaskBoardTest, FiltersAndDeletes)
{
    ctrl->filterStatus.set(u"blocked"_s);
    runTask(ctrl->applyTaskFilters());
    settle();
    // This has to come first: all_of is true for an empty list, so the check below would pass even
    // if the filter had found no task.
    ASSERT_FALSE(ctrl->tasks.isEmpty());
    EXPECT_TRUE(std::all_of(ctrl->tasks.begin(), ctrl->tasks.end(), [](const Task &t) { return t.status == u"blocked"; }));
    EXPECT_TRUE(page->chipsBar()->isVisible());
    screenshot(u"filtered"_s);

    const qint64 id = ctrl->tasks.at(0).id;
    // The deletion waits for the answer to its question, so it is held while the test finds the
    // dialog and presses the button. Running it to its end here would wait for an answer that
    // nobody gives.
    auto deleting = page->confirmAndDelete(id);
    ASSERT_TRUE(waitFor([this] { return window->findChild<QWidget *>(u"deleteTaskDialog"_s) != nullptr; }));
    screenshot(u"delete_confirm"_s);
    QAbstractButton *confirm = nullptr;
    // The dialog's buttons are told apart by their exact text, so "Delete" is pressed and not the
    // button that dismisses it.
    for (auto *button : window->findChild<QWidget *>(u"deleteTaskDialog"_s)->findChildren<QAbstractButton *>())
        if (button->text() == u"Delete")
            confirm = button;
    ASSERT_NE(confirm, nullptr);
    confirm->click();
    runTask(std::move(deleting));
    EXPECT_FALSE(ctrl->findTask(id).has_value());
    EXPECT_TRUE(ctrl->appliedFilters.isEmpty()); // the reload drops the filters
    EXPECT_FALSE(page->chipsBar()->isVisible());
}

TEST(TaskDueText, PastAndFutureReadTheirWay)
{
    // The present moment is fixed and passed in, so the wording does not depend on the day the
    // test runs.
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    const std::pair<qint64, const char *> cases[] = {
        {-30, "a moment ago"}, {-600, "10 minutes ago"}, {-3 * 86400, "3 days ago"},
        {2 * 3600, "in 2 hours"}, {40 * 86400, "in about a month"}, {-800 * 86400, "2 years ago"},
    };
    for (const auto &[offset, text] : cases) {
        // The offsets are seconds, negative for the past: -600 is ten minutes ago and 40 * 86400
        // is forty days ahead, which reads "in about a month". 800 days are a little over two
        // years and read "2 years ago".
        const QDateTime due = now.addSecs(offset);
        EXPECT_EQ(relativeDueText(due, now), QString::fromUtf8(text)) << offset;
    }
}

TEST_F(TaskBoardTest, SmallScreenQuickAddsAndBulkDeletes)
{
    auto *screen = new TaskScreen;
    // The layout gives the small screen to the window. The desktop page stays alive but hidden, so
    // both work with the same controller.
    window->layout()->addWidget(screen);
    page->hide();
    settle();
    ASSERT_GT(screen->listModel()->rowCount(), 0);
    // Tab 2 shows the tasks in progress and makes the controller load again, which is why the test
    // waits for the loading to end before it reads the rows. Tab 0 lifts the restriction.
    screen->selectTab(2);
    ASSERT_TRUE(waitFor([this] { return !ctrl->isLoading(); }));
    settle();
    for (int r = 0; r < screen->listModel()->rowCount(); ++r)
        EXPECT_EQ(ctrl->findTask(screen->listModel()->taskIdAt(r))->status, u"in_progress"_s);
    screen->selectTab(0);
    ASSERT_TRUE(waitFor([this] { return !ctrl->isLoading(); }));

    // Two characters are not enough for the confirm button to show. The next keystrokes go on in
    // the same field, which then holds "abc quick".
    QTest::keyClicks(screen->quickAdd(), u"ab"_s);
    EXPECT_FALSE(screen->quickAddConfirm()->isVisible());
    QTest::keyClicks(screen->quickAdd(), u"c quick"_s);
    EXPECT_TRUE(screen->quickAddConfirm()->isVisible());
    screen->quickAddConfirm()->click();
    ASSERT_TRUE(waitFor([this] {
        return std::any_of(ctrl->tasks.begin(), ctrl->tasks.end(), [](const Task &t) { return t.title == u"abc quick"; });
    }));
    screenshot(u"small_screen"_s);

    ctrl->toggleSelectionMode();
    // Both ids are taken before the deletion, since the rows they stand in will be gone or filled
    // by other tasks afterwards.
    const qint64 first = screen->listModel()->taskIdAt(0);
    const qint64 second = screen->listModel()->taskIdAt(1);
    ctrl->toggleTaskSelection(first);
    ctrl->toggleTaskSelection(second);
    settle();
    EXPECT_EQ(screen->deleteButton()->text(), u"Delete (2)"_s);
    // Held like the deletion on the board: it goes on only once the dialog's button was pressed.
    auto deleting = screen->deleteSelected();
    ASSERT_TRUE(waitFor([this] { return window->findChild<QWidget *>(u"deleteTasksDialog"_s) != nullptr; }));
    for (auto *button : window->findChild<QWidget *>(u"deleteTasksDialog"_s)->findChildren<QAbstractButton *>())
        if (button->text() == u"Delete")
            button->click();
    runTask(std::move(deleting));
    EXPECT_FALSE(ctrl->findTask(first).has_value());
    EXPECT_FALSE(ctrl->findTask(second).has_value());
    // A finished deletion also ends the selection mode; the ids it had collected no longer exist.
    EXPECT_FALSE(ctrl->isSelectionMode());
}

TEST_F(TaskBoardTest, SmallScreenFilterSheetNarrowsTheSampleTasks)
{
    TaskFilterSheet sheet;
    // The size of the unfiltered list is kept for comparison. A filtered list must be smaller than
    // this and not empty, which rules out both a filter that was ignored and one that matches
    // nothing.
    const qsizetype all = ctrl->tasks.size();
    // A tag of a repeating task, picked from its suggestions, and repeating
    // tasks only.
    auto repeating = std::find_if(ctrl->tasks().begin(), ctrl->tasks().end(),
                                  [](const Task &t) { return t.repeat.isRepeat && !t.tags.isEmpty(); });
    ASSERT_NE(repeating, ctrl->tasks().end());
    // The tag is copied out, because applying the filter replaces the tasks and leaves the
    // iterator pointing into the old list.
    const QJsonObject tag = repeating->tags.at(0);
    const QString tagName = tag.value(u"tag_name"_s).toString();
    QTest::keyClicks(sheet.tagField()->input(), tagName);
    ASSERT_FALSE(sheet.tagField()->suggestionRows().isEmpty());
    sheet.tagField()->suggestionRows().at(0)->click();
    ASSERT_EQ(ctrl->filterSelectedTags.values(), QList<QString>{tagName});
    ctrl->filterIsRepeat.set(true); // the sheet's Yes (its picker is covered with the small pages)
    // The value was set in code and not through the sheet's picker, so the controller is told of
    // the change by hand.
    ctrl->onFilterChanged();

    runTask(sheet.apply());
    ASSERT_TRUE(waitFor([this] { return !ctrl->isLoading(); }));
    // The two filters have to hold together, so the loop below checks both on every task that is
    // left. Tags are compared by id, not by name.
    EXPECT_EQ(ctrl->appliedFilters.size(), 2); // Tags, Is Repeat
    EXPECT_GT(ctrl->tasks.size(), 0);
    EXPECT_LT(ctrl->tasks.size(), all);
    for (const Task &task : ctrl->tasks()) {
        EXPECT_TRUE(task.repeat.isRepeat) << task.id;
        EXPECT_TRUE(std::any_of(task.tags.begin(), task.tags.end(),
                                [&](const QJsonObject &t) { return t.value(u"id"_s) == tag.value(u"id"_s); }))
            << task.id;
    }

    // Cleared, then one creator: fewer than all, more than none.
    runTask(sheet.clearAll());
    ASSERT_TRUE(waitFor([this] { return !ctrl->isLoading(); }));
    EXPECT_EQ(ctrl->tasks.size(), all);
    EXPECT_TRUE(ctrl->appliedFilters.isEmpty());
    // One of the partners the sample tasks were made by.
    const QList<QJsonObject> creators = runTask(ctrl->fetchPartners(1, u"Nair"_s)).value();
    ASSERT_FALSE(creators.isEmpty());
    ctrl->filterCreatedBy.assignAll({creators.at(0)});
    runTask(sheet.apply());
    ASSERT_TRUE(waitFor([this] { return !ctrl->isLoading(); }));
    EXPECT_GT(ctrl->tasks.size(), 0);
    EXPECT_LT(ctrl->tasks.size(), all);
}

// The board, the editor and the small list at the sizes people use them.
TEST_F(TaskBoardTest, BoardEditorAndSmallListReadWhole)
{
    AppLookScope look(*window, QSize(1280, 720));
    settle();
    QCoreApplication::processEvents();
    saveShot(*window, u"tasks"_s, u"task_board"_s);
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << u"task_board"_s.toStdString();
    // Checks whatever the window shows at the moment of the call. It uses EXPECT, so one
    // unreadable page is reported and the pages after it are still checked.
    auto readsWhole = [this](const QString &name) {
        settle();
        QCoreApplication::processEvents();
        saveSettledShot(*window, u"tasks"_s, name);
        const QString unreadable = unreadableParts(*window).join(u"; ");
        EXPECT_TRUE(unreadable.isEmpty()) << name.toStdString() << ": " << unreadable.toStdString();
    };

    // The composer's assignee popup, a note's popup and the filter drawer.
    page->activateCell(rowOf(RowKind::AddTask, u"to-do"_s), 0);
    settle();
    auto *composer = qobject_cast<TaskInlineComposer *>(page->composer());
    ASSERT_NE(composer, nullptr);
    composer->assigneeChip()->click();
    readsWhole(u"task_board_composer_assignee"_s);
    QTest::keyClick(composer->assigneePopup()->searchInput(), Qt::Key_Escape);
    // The popup and the composer are closed before the next picture, so that they do not cover the
    // notes popup.
    ctrl->closeTaskComposer();
    const Task noted = model()->groups().at(0).tasks.at(0);
    ASSERT_TRUE(runTask(ctrl->updateTaskNotes(noted.id, u"<p>Call back after the demo; bring the figures</p>"_s)));
    settle();
    page->board()->scrollTo(model()->index(rowOfTask(noted.id), Actions));
    page->activateCell(rowOfTask(noted.id), Notes, QPoint(10, 10));
    readsWhole(u"task_board_notes_popup"_s);
    page->activateCell(rowOfTask(noted.id), Notes, QPoint(10, 10));
    // The drawer's task ends when the drawer is closed. It is held here and run to its end after
    // closeFilterDrawer(), so nothing of it is left over when the editor is opened.
    auto drawer = showTaskFilterDrawerDesktop(page);
    ASSERT_TRUE(waitFor([this] { return window->findChild<TaskFilterBody *>() != nullptr; }));
    readsWhole(u"task_filter_drawer"_s);
    closeFilterDrawer(window->findChild<TaskFilterBody *>());
    runTask(std::move(drawer));

    auto *editor = showEditor(ctrl->tasks.at(0));
    ASSERT_NE(editor, nullptr);
    readsWhole(u"task_editor"_s);
    // The fields stand on a light grey page: a spot between them is grey.
    auto *editorBody = editor->findChild<QWidget *>(u"editorBody"_s);
    ASSERT_NE(editorBody, nullptr);
    EXPECT_EQ(editorBody->grab().toImage().pixelColor(4, 4), QColor(0xF5, 0xF7, 0xFA));
    editor->assigneeBox()->click();
    ASSERT_TRUE(waitFor([this] { return window->findChild<AssigneeSelectDialog *>() != nullptr; }));
    readsWhole(u"task_editor_select_assignee"_s);
    window->findChild<AssigneeSelectDialog *>()->picker()->open();
    readsWhole(u"task_editor_select_assignee_open"_s);
    // Closes the dialog and the list opened inside it in one go. The wait after it keeps the layer
    // from covering the small screens that follow.
    platform::OverlayHost::of(window.get())->closeAllLayers();
    ASSERT_TRUE(waitFor([this] { return window->findChild<AssigneeSelectDialog *>() == nullptr; }));
    editor->hide();
    auto *screen = new TaskScreen;
    window->layout()->addWidget(screen);
    // The desktop look is still in force, since `look` lives to the end of the test. This one is
    // laid over it, and the two are undone in reverse order.
    AppLookScope small(*window, QSize(400, 760));
    settle();
    QCoreApplication::processEvents();
    saveShot(*window, u"tasks"_s, u"task_list_small"_s);
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << u"task_list_small"_s.toStdString();
    screen->hide();
    auto *detail = new TaskDetailScreen({{u"task"_s, QVariant::fromValue(ctrl->tasks.at(0))}});
    window->layout()->addWidget(detail);
    readsWhole(u"task_detail_small"_s);
}

// Save and Apply show a small spinner in place of their label while their
// request runs, and take no second press then.
TEST_F(TaskBoardTest, SaveAndApplyShowASpinnerWhileTheyRun)
{
    page->activateCell(rowOf(RowKind::AddTask, u"in_progress"_s), 0);
    settle();
    auto *composer = qobject_cast<TaskInlineComposer *>(page->composer());
    ASSERT_NE(composer, nullptr);
    // Save stays disabled while the title is empty. With a title typed, the disabled state seen
    // below can only come from the running request, and the button can become usable again
    // afterwards.
    QTest::keyClicks(composer->titleEdit(), u"Call back"_s);
    // Opening the editor hides the board page but keeps it, so the composer's button can be
    // checked next to the editor's.
    TaskEditScreenDesktop *editor = showEditor();
    ASSERT_NE(editor, nullptr);
    TaskFilterSheet sheet;
    QTest::keyClicks(sheet.titleEdit(), u"c"_s);
    const QList<std::pair<QPushButton *, QString>> buttons{
        {composer->saveButton(), u"Save"_s}, {editor->saveButton(), u"Save"_s}, {sheet.applyButton(), u"Apply"_s}};

    // The flags are set by hand and no request is sent, which keeps the busy state in place for as
    // long as the checks need. The first flag drives both Save buttons, the second one Apply.
    ctrl->isCreating.set(true);
    ctrl->isApplyingFilters.set(true);
    for (const auto &[button, label] : buttons) {
        EXPECT_NE(buttonSpinner(button), nullptr) << label.toStdString();
        EXPECT_FALSE(button->isEnabled()) << label.toStdString();
        // The label makes way for the spinner, so the text must be empty now and has to come back
        // exactly as it was when the flags fall.
        EXPECT_TRUE(button->text().isEmpty()) << label.toStdString();
    }
    ctrl->isCreating.set(false);
    ctrl->isApplyingFilters.set(false);
    for (const auto &[button, label] : buttons) {
        EXPECT_EQ(buttonSpinner(button), nullptr) << label.toStdString();
        EXPECT_EQ(button->text(), label);
        EXPECT_TRUE(button->isEnabled()) << label.toStdString();
    }
}

// A group's header line belongs to its card, not to the wide table: with
// the columns scrolled to their far end the group's dot and label are
// still where the user left them.
TEST_F(TaskBoardTest, GroupHeaderLineStaysWhileTheColumnsScrollSideways)
{
    AppLookScope look(*window, QSize(1280, 720));
    settle();
    QCoreApplication::processEvents();
    TaskBoardView *board = page->board();
    QScrollBar *sideways = board->horizontalScrollBar();
    // Without columns reaching beyond the window there would be nothing to scroll, and the
    // comparison at the end would hold for any header.
    ASSERT_GT(sideways->maximum(), 0);
    const int header = rowOf(RowKind::GroupHeader, model()->groups().at(0).key);
    ASSERT_GE(header, 0);
    const QRgb dot = model()->groups().at(0).color.rgb();
    const auto dotShown = [&] {
        const QImage shown = board->viewport()->grab().toImage();
        const QRect cell = board->cellRect(header, 0);
        // The dot is looked for 40 pixels from the viewport's left edge (4 + 14 + 18 + 4). The
        // cell's own left edge is not used, because it moves with the columns. Downwards the point
        // is the middle of the cell below a gap of 8: a cell at 0 with a height of 48 gives 8 + 20
        // = 28.
        const QPoint at(4 + 14 + 18 + 4, cell.top() + 8 + (cell.height() - 8) / 2);
        // The grabbed image is in device pixels, so the point is scaled: at a ratio of 2, (40, 28)
        // becomes (80, 56).
        return QColor(shown.pixel(at * shown.devicePixelRatio())).rgb();
    };
    // Checked before scrolling too, which confirms that the chosen point really lies on the dot.
    EXPECT_EQ(dotShown(), dot);
    sideways->setValue(sideways->maximum());
    QCoreApplication::processEvents();
    saveShot(*window, u"tasks"_s, u"task_board_scrolled_sideways"_s);
    EXPECT_EQ(dotShown(), dot);
}

// The filter drawer and the tags dialog keep what is typed while they
// refill: the drawer's option lists arrive (read from its foot), the tags
// dialog gives back the suggestion of a chip taken off.
TEST_F(TaskBoardTest, TheFilterDrawerAndTheTagsDialogKeepTheReadersPlace)
{
    auto *drawer = new TaskFilterBody;
    // The drawer is kept low so that its last row can be reached only by scrolling; a refill that
    // jumped to the top would then be noticed.
    drawer->resize(420, 360);
    drawer->show();
    FilterTextRow *notes = nullptr;
    for (FilterTextRow *row : drawer->findChildren<FilterTextRow *>())
        notes = row; // the last: Notes
    ASSERT_TRUE(notes);
    EXPECT_TRUE(keepsPlace({.page = drawer, .field = notes->lineEdit(), .typed = u"Call"_s,
                            .reload = [&] {
                                ctrl->taskTypeOptions.add(
                                    DropdownOptionModel::fromJson(StoredRecord::fromAnswer(statusOption(u"fax"_s, u"Fax"_s, 9))));
                            },
                            .at = 1,
                            .landed = [&] {
                                // Tells when the new option has arrived. findText() gives -1 until
                                // the box holds "Fax", so the place is not judged before the
                                // refill took place.
                                auto *row = drawer->findChild<FilterChoiceRow *>(u"Task Type"_s);
                                return row && row->comboBox()->findText(u"Fax"_s) >= 0;
                            }}))
        << "options arriving in the drawer";
    // The drawer has no parent, so the test deletes it. It also must not react when the
    // controller's lists are changed below.
    delete drawer;

    // Thirty more tags, 900 to 929, all begin with "Extra tag", so the typed "Ex" leaves a long
    // list of suggestions to keep one's place in.
    QList<QJsonObject> many = ctrl->allTaskTags.values();
    for (int id = 900; id < 930; ++id)
        many.append(QJsonObject{{u"id"_s, id}, {u"tag_name"_s, u"Extra tag %1"_s.arg(id)}});
    ctrl->allTaskTags.assignAll(many);
    const Task task = model()->groups().at(0).tasks.at(0);
    auto *tags = new EditTagsDialog(*ctrl, task);
    window->layout()->addWidget(tags);
    tags->show();
    // isVisibleTo() asks whether the button would show when the dialog does, so it finds the Edit
    // button regardless of the state of the window around it.
    for (QPushButton *button : tags->findChildren<QPushButton *>())
        if (button->text().contains(u"Edit"_s) && button->isVisibleTo(tags))
            button->click();
    ASSERT_NE(tags->input(), nullptr);
    // Tag 905 has to be a chip first. Taking it off then puts it back among the suggestions, and
    // that is the refill under test.
    tags->addByName(u"Extra tag 905"_s);
    settle();
    EXPECT_TRUE(keepsPlace({.page = tags, .field = tags->input(), .typed = u"Ex"_s,
                            .reload = [&] { tags->removeName(u"Extra tag 905"_s); }}))
        << "a chip taken off in the tags dialog";
}
