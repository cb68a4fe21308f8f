// The small-screen task pages: the detail page, the add/edit form with its
// pickers, and the filter sheet.

#include "tests/app/tasks/task_pages_fixture.h"

#include "app/lists/sheets/sheet_parts.h"

using namespace Qt::StringLiterals;

namespace {

// These task_detail helpers are called directly, so no fixture, window or backend is needed. Each
// takes records as the server sends them and must still give a readable text when names are
// missing or a value is unknown.
TEST(TaskDetailTexts, AssociationAndTagsAndPills)
{
    // Each case's `what` is streamed into the expectation, since one loop runs them all and a bare
    // failure would not tell which links were wrong.
    struct Case {
        const char *what;
        QJsonObject links;
        std::optional<QString> expected;
    };
    // The text is the first linked name, trimmed, plus the number of links left over: one contact
    // and two deals are three links, so "Ann" is followed by +2. A record without a name falls
    // back to its last name. Bare ids have no name to show, so the heading "Associated With"
    // stands in, while no links at all give nullopt and not an empty text.
    const QList<Case> cases{
        {"no links", {}, std::nullopt},
        {"one contact and two deals",
         {{AssociateWith::kContacts, QJsonArray{named(1, u"Ann"_s)}},
          {AssociateWith::kDeals, QJsonArray{named(2, u"X"_s), named(3, u"Y"_s)}}},
         u"Ann +2"_s},
        {"one link", {{AssociateWith::kLeads, QJsonArray{named(4, u" Bo "_s)}}}, u"Bo"_s},
        {"last name when no name",
         {{AssociateWith::kPartners, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"last_name"_s, u"Lee"_s}}}}},
         u"Lee"_s},
        {"bare ids", {{AssociateWith::kTeams, QJsonArray{7, 8}}}, u"Associated With"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(task_detail::associationText(AssociateWith::fromJson(c.links)), c.expected) << c.what;

    // Of three tags one has a name, one has an empty name and one has no `tag_name` key. The last
    // two are dropped, so no blank entry is left in the list.
    EXPECT_EQ(task_detail::tagNames({QJsonObject{{u"tag_name"_s, u"vip"_s}}, QJsonObject{{u"tag_name"_s, u""_s}},
                                     QJsonObject{{u"id"_s, 3}}}),
              QStringList{u"vip"_s});

    // The list holds only "done" at first, so "blocked" matches nothing and gets the fallback text
    // in grey. Once a "To Do" option is appended, the same unknown value turns blue: the
    // fallback's colour depends on the options loaded, not on the value alone.
    QList<DropdownOptionModel> options{DropdownOptionModel::fromJson(StoredRecord::fromAnswer(statusOption(u"done"_s, u"Done"_s, 0)))};
    EXPECT_EQ(task_detail::pill(options, u"done"_s, u"To Do"_s).text, u"Done"_s);
    const auto unknown = task_detail::pill(options, u"blocked"_s, u"To Do"_s);
    EXPECT_EQ(unknown.text, u"To Do"_s);
    EXPECT_EQ(unknown.color, QColor(0x9E, 0x9E, 0x9E));
    options.append(DropdownOptionModel::fromJson(StoredRecord::fromAnswer(statusOption(u"to-do"_s, u"To Do"_s, 1))));
    EXPECT_EQ(task_detail::pill(options, u"blocked"_s, u"To Do"_s).color, QColor(u"#2196F3"_s));
}

TEST_F(TaskPagesTest, ListTapOpensDetailAndPlusOpensAdd)
{
    // The notes of task 11 are one short paragraph, which is what lets the test expect no "View
    // more" link on its detail page.
    QJsonObject row = taskRow(11);
    row[u"notes"_s] = u"<p>Short</p>"_s;
    TaskController &ctrl = registered({row, taskRow(12)});
    auto owned = std::make_unique<TaskScreen>();
    // `owned` keeps the screen alive to the end of the test; `list` is just a plain pointer for
    // reaching it.
    TaskScreen *list = owned.get();
    list->findChild<QAbstractButton *>(u"addTaskButton"_s)->click();
    EXPECT_EQ(router->currentRoute(), u"/add-new-task"_s);
    // Going back puts the router where it was before the add page, so the tap on a tile further
    // down starts from there.
    router->back();

    ASSERT_EQ(list->tiles().size(), 2);
    // The tile ends in a chevron; the quick-add row's buttons are the icon set's pictures.
    EXPECT_NE(test_support::findIcon(list->tiles().at(0), u"arrow_right_small"_s), nullptr);
    for (const QString &icon : {u"person"_s, u"calender"_s, u"flag"_s, u"circle"_s})
        EXPECT_NE(test_support::findIcon(list->findChild<InlineTaskQuickAdd *>(), icon), nullptr) << icon.toStdString();
    // A real press and release is sent to a point inside the tile, so the tap passes through the
    // tile's own mouse handling.
    QTest::mouseClick(list->tiles().at(0), Qt::LeftButton, {}, QPoint(60, 20));
    ASSERT_EQ(router->currentRoute(), u"/task-detail"_s);
    auto *detail = qobject_cast<TaskDetailScreen *>(router->currentPage());
    // qobject_cast gives null when the current page is of another type, so the test stops here and
    // does not read through a bad pointer.
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->taskId(), std::optional<qint64>(11));
    EXPECT_NE(test_support::findIcon(detail->findChild<QPushButton *>(u"taskBack"_s), u"arrow_left"_s), nullptr);
    EXPECT_EQ(detail->findChild<QLabel *>(u"taskDetailTitle"_s)->text(), u"Task 11"_s);
    // isVisibleTo asks whether the link would show if the page did, so the answer does not depend
    // on the page being on screen at this moment.
    EXPECT_FALSE(detail->findChild<QPushButton *>(u"notesToggle"_s)->isVisibleTo(detail)); // short notes need no link

    // The list reloading without the task leaves "Task not found" and no Edit.
    ctrl.tasks.removeIf([](const Task &t) { return t.id == 11; });
    EXPECT_NE(detail->findChild<QLabel *>(u"taskNotFound"_s), nullptr);
    EXPECT_FALSE(detail->editButton()->isVisibleTo(detail));

}

// The home controller's tab index and the task list's status tab follow each other: a new list
// starts from the index, choosing a tab writes it, and writing it moves the list.
TEST_F(TaskPagesTest, ListOpensOnTheTabLastShown)
{
    TaskController &ctrl = registered({taskRow(11)});
    auto ownedHome = std::make_unique<HomeController>();
    // The reference is taken before the unique_ptr is moved into the locator, because `ownedHome`
    // is null afterwards. The controller has to be in the locator and its index set before
    // TaskScreen is constructed, as the screen takes its first tab from there.
    HomeController &home = *ownedHome;
    platform::Locator::instance().put(std::move(ownedHome));
    home.taskTabIndex.set(7);
    // Requests made while the controller was being registered are dropped, so a GET found below
    // was sent by the list's opening.
    backend.clearRequests();
    auto list = std::make_unique<TaskScreen>();
    // Index 7 stands for "completed". This is checked without waiting, so the tab is settled by
    // the constructor; the request that carries it may come later and is waited for.
    EXPECT_EQ(ctrl.selectedStatusTab(), u"completed"_s);
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("GET", u"/tasks/"_s).isEmpty(); }));
    EXPECT_EQ(backend.requestsTo("GET", u"/tasks/"_s).last().queryValue("status"), u"completed"_s);
    // Both directions are tried. selectTab(1) has to reach the home controller, and index 2
    // written there has to come back as "in_progress".
    list->selectTab(1);
    EXPECT_EQ(home.taskTabIndex(), 1);
    home.taskTabIndex.set(2);
    EXPECT_EQ(ctrl.selectedStatusTab(), u"in_progress"_s);
}

TEST_F(TaskPagesTest, LongNotesCollapseAndExpand)
{
    QJsonObject row = taskRow(21);
    // Twelve paragraphs make the notes taller than the collapsed height at the test window's size,
    // so the toggle is offered.
    row[u"notes"_s] = u"<p>line</p>"_s.repeated(12);
    registered({row});
    auto *detail = openDetail(Task::fromJson(StoredRecord::fromAnswer(row)));
    ASSERT_NE(detail, nullptr);
    auto *toggle = detail->findChild<QPushButton *>(u"notesToggle"_s);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), u"View more"_s);
    shot(u"task_detail"_s);
    toggle->click();
    // Objects given up with deleteLater are still found by findChild until their deletion event
    // runs. Flushing those events first, and looking the button up again in place of using
    // `toggle`, makes sure the text is read from the button now shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(detail->findChild<QPushButton *>(u"notesToggle"_s)->text(), u"View less"_s);
}

// The notes are measured at the width they are laid out at, and again when
// it changes: the same text overflows on a narrow page and fits a wide one.
// A long linked name stays on one line, cut with "…".
TEST_F(TaskPagesTest, NotesAreMeasuredAtTheirWidthAndALongLinkIsCut)
{
    // The text is one paragraph of 16 × 12 = 192 characters, so its number of lines depends on the
    // width alone and resizing the window is enough to make it overflow or fit.
    QJsonObject row = taskRow(31);
    row[u"notes"_s] = u"<p>"_s + u"a few words "_s.repeated(16) + u"</p>"_s;
    row[u"associate_with"_s] = QJsonObject{
        {AssociateWith::kContacts, QJsonArray{named(1, u"Bartholomew Fitzgerald-Montgomery of Consolidated Holdings"_s)}}};
    registered({row});
    auto *detail = openDetail(Task::fromJson(StoredRecord::fromAnswer(row)));
    ASSERT_NE(detail, nullptr);
    auto *toggle = detail->findChild<QPushButton *>(u"notesToggle"_s);
    auto *notes = detail->findChild<AppHtmlView *>(u"taskDetailNotes"_s);
    ASSERT_TRUE(toggle && notes);
    struct Case {
        int width;
        bool overflows;
    };
    // The narrow width comes twice, before and after the wide one. The second time shows that the
    // notes collapse again when the page shrinks, and that the toggle is not just set once and
    // left.
    for (const Case &c : {Case{390, true}, Case{1200, false}, Case{390, true}}) {
        window->resize(c.width, 800);
        // The resize reaches the notes through layout events, so these have to run before heights
        // and visibility are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(toggle->isVisibleTo(detail), c.overflows) << c.width;
        // Overflowing notes take exactly the collapsed height. Notes that fit must be at least as
        // tall as their text needs at the width they really have, or the last line would be cut
        // with no link to open it.
        if (c.overflows)
            EXPECT_EQ(notes->height(), TaskDetailScreen::kCollapsedNotesHeight) << c.width << ": clipped";
        if (!c.overflows)
            EXPECT_GE(notes->height(), notes->heightForWidth(notes->width())) << c.width << ": shown whole";
    }
    EXPECT_EQ(toggle->text(), u"View more"_s);
    toggle->click();
    EXPECT_EQ(toggle->text(), u"View less"_s);
    // The toggle's text changes at once, but the new height needs a layout pass, so it is waited
    // for.
    EXPECT_TRUE(waitUntil([&] { return notes->height() > TaskDetailScreen::kCollapsedNotesHeight; })) << "shown whole";

    auto *linked = detail->findChild<ElidedLabel *>(u"detailValue:Associated With"_s);
    ASSERT_TRUE(linked);
    // isCut alone would not show what is left of the name, so the visible text is also checked: it
    // still starts with the name's beginning and has no line break.
    EXPECT_TRUE(linked->isCut());
    EXPECT_TRUE(linked->shownText().startsWith(u"Bartholomew"_s)) << linked->shownText().toStdString();
    EXPECT_FALSE(linked->shownText().contains(u'\n'));
    // geometry() is in the parent's coordinates, so the label's right edge can be compared
    // directly with the parent's width.
    EXPECT_LE(linked->geometry().right(), linked->parentWidget()->width()) << "within its row";
    EXPECT_TRUE(linked->styleSheet().contains(u"#2196F3"_s));
    shot(u"task_detail_long_link"_s);
}

TEST_F(TaskPagesTest, TypeChipShowsTheIconOfItsType)
{
    // This table gives both the task types to load and the picture expected for each. Its index
    // also numbers the tasks: 70 for the call, 71 for the email, 72 for the meeting.
    const std::pair<const char *, const char *> cases[] = {
        {"call", "assets/svg/phone-line.svg"}, {"email", "assets/svg/mail-line.svg"}, {"meeting", "assets/svg/survey-line.svg"}};
    QJsonArray rows;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        QJsonObject row = taskRow(70 + i);
        row[u"task_type"_s] = QString::fromLatin1(cases[i].first);
        rows.append(row);
    }
    registered(rows);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const QString type = QString::fromLatin1(cases[i].first);
        ASSERT_EQ(TaskController::taskTypeIcon(type), QString::fromLatin1(cases[i].second));
        auto *detail = openDetail(Task::fromJson(StoredRecord::fromAnswer(rows.at(i).toObject())));
        ASSERT_NE(detail, nullptr);
        auto *icon = detail->findChild<QLabel *>(u"typeIcon"_s);
        ASSERT_NE(icon, nullptr) << cases[i].first;
        const QImage shown = icon->pixmap().toImage();
        // The image holds device pixels: at a ratio of 2 it is 28 by 28 and still 14 by 14 in
        // layout units. Comparing the device-independent size keeps the test valid on any screen.
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(14, 14)) << cases[i].first;
        // The expected picture is rendered at the pixel ratio of the one shown, since a different
        // ratio would give another pixel count and the comparison would fail for a correct icon.
        const QImage expected = SvgGenImage(QString::fromLatin1(cases[i].second))
                                    .image({std::nullopt, 14, 14}, shown.devicePixelRatio());
        ASSERT_FALSE(expected.isNull()) << cases[i].first;
        // QImage equality also compares the pixel format, so both images are brought to ARGB32
        // first; then the pixels alone decide.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32))
            << cases[i].first;
        EXPECT_EQ(detail->findChild<QLabel *>(u"typeText"_s)->text(), TaskController::formatLabel(type));
        if (i == 0)
            shot(u"task_detail_type_chip"_s);
        // Leaving the detail page before the next turn keeps the pages from piling up, so each
        // openDetail starts from the same route.
        router->back();
    }
}

TEST_F(TaskPagesTest, PickersAndMemberSearchSendTheBearer)
{
    registered({taskRow(42)});
    router->toNamed(u"/add-new-task"_s);
    auto *add = qobject_cast<AddTaskScreen *>(router->currentPage());
    ASSERT_NE(add, nullptr);
    const QJsonObject page{{u"results"_s, QJsonArray{named(5, u"Eve"_s)}}};
    // Each kind of record is paired with the path its picker asks. Leads are read from /records/,
    // and teams and partners share /partners/.
    const std::pair<const char *, const char *> kinds[] = {{"contacts", "/contacts/"}, {"leads", "/records/"},
                                                           {"deals", "/deals/"},       {"teams", "/partners/"},
                                                           {"partners", "/partners/"}};
    for (const auto &[kind, path] : kinds) {
        backend.answer("GET", QString::fromLatin1(path), loopback::Answer::json(page));
        // The first opening and a search alike.
        for (const QString &search : {QString(), u"ev"_s}) {
            // Cleared before each call, so that the count of one below belongs to this load alone.
            // Teams and partners share a path and still send a request each on their first
            // opening, so a page kept for one is not handed to the other.
            backend.clearRequests();
            EXPECT_EQ(runTask(add->loadPickerPage(QString::fromLatin1(kind), 1, search)).value().size(), 1) << kind;
            ASSERT_EQ(backend.requests().size(), 1) << kind; // answered at once, no refresh round
            EXPECT_EQ(backend.lastRequest().bearerToken(), "access-1") << kind;
        }
    }

    TaskFilterSheet sheet;
    backend.clearRequests();
    QList<QJsonObject> seen;
    // The answer set for /partners/ in the loop above still serves here. Page 2 with a search has
    // to go to the backend, as the controller's own users can stand in only for a first page
    // without search.
    EXPECT_EQ(runTask(sheet.loadMembers(2, u"e"_s, &seen)).value().size(), 1);
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.lastRequest().path, u"/partners/"_s);
    EXPECT_EQ(backend.lastRequest().bearerToken(), "access-1");
}

TEST_F(TaskPagesTest, DeleteAsksFirstThenLeavesAndReportsFailure)
{
    registered({taskRow(31)});
    auto *detail = openDetail(Task::fromJson(StoredRecord::fromAnswer(taskRow(31))));
    ASSERT_NE(detail, nullptr);

    // Cancelling sends nothing and stays.
    auto cancelled = detail->deleteShownTask();
    ASSERT_TRUE(waitUntil([&] { return dialogButton(u"Cancel"_s) != nullptr; }));
    dialogButton(u"Cancel"_s)->click();
    runTask(std::move(cancelled));
    // The first dialog has to be gone before a second one is asked for, or dialogButton could find
    // a button of the old one.
    ASSERT_TRUE(waitUntil([&] { return window->findChild<QWidget *>(u"deleteTaskDialog"_s) == nullptr; }));
    EXPECT_TRUE(backend.requestsTo("DELETE", u"/tasks/31/"_s).isEmpty());
    EXPECT_EQ(router->currentRoute(), u"/task-detail"_s);

    // Confirming leaves the page at once; the failure shows afterwards.
    backend.answer("DELETE", u"/tasks/31/"_s, loopback::Answer::raw({}, "application/json", 500));
    auto deleting = detail->deleteShownTask();
    ASSERT_TRUE(waitUntil([&] { return dialogButton(u"Delete"_s) != nullptr; }));
    dialogButton(u"Delete"_s)->click();
    runTask(std::move(deleting));
    EXPECT_EQ(router->currentRoute(), u"/home"_s);
    // The cancelled try sent nothing, so exactly one DELETE over the whole test means that the
    // confirmed one was sent once and not repeated after its failure.
    EXPECT_EQ(backend.requestsTo("DELETE", u"/tasks/31/"_s).size(), 1);
    EXPECT_TRUE(waitUntil([&] { return toasts().contains(u"Operation failed"_s); })) << toasts().join(u"|"_s).toStdString();
}

TEST(AddTaskPickers, NamesStayParallelToIds)
{
    // The second record has no name, so its e-mail address has to serve as its label.
    const QList<QJsonObject> loaded{named(1, u"Ann"_s), QJsonObject{{u"id"_s, 2}, {u"email"_s, u"b@x.io"_s}}};
    // 1 and 2 from the loaded records, 3 keeps its earlier name, 4 has none.
    EXPECT_EQ(add_task::namesFor({1, 2, 3, 4}, loaded, u"contacts"_s, {3, 9}, {u"Cy"_s, u"Old"_s}),
              (QList<QString>{u"Ann"_s, u"b@x.io"_s, u"Cy"_s, u"#4"_s}));

    struct Case {
        QString kind;
        int page;
        QString search;
        QString expected;
    };
    // The ApiPath texts differ in how a query is joined on: contacts and leads take it directly,
    // deals needs a "?", teams and partners an "&". A search is percent-encoded, so "a&b" becomes
    // a%26b and cannot start a new parameter, and an empty one is left out. For teams the search
    // comes before the page.
    for (const Case &c : QList<Case>{
             {u"contacts"_s, 1, u""_s, ApiPath::getContactData() + u"page=1&page_size=20"_s},
             {u"leads"_s, 2, u"a&b"_s, ApiPath::getRecords() + u"page=2&page_size=20&search=a%26b"_s},
             {u"deals"_s, 1, u"x y"_s, ApiPath::getDeals() + u"?page=1&page_size=20&search=x%20y"_s},
             {u"teams"_s, 1, u"q"_s, ApiPath::getTeams() + u"&search=q&page=1&page_size=20"_s},
             {u"partners"_s, 3, u""_s, ApiPath::getPartners() + u"&page=3&page_size=20"_s}})
        EXPECT_EQ(add_task::pickerAddress(c.kind, c.page, c.search), c.expected) << c.kind.toStdString();
}

TEST_F(TaskPagesTest, AddRefusesBlankTitleAndPickerCachesFirstPage)
{
    TaskController &ctrl = registered({taskRow(41)});
    router->toNamed(u"/add-new-task"_s);
    auto *add = qobject_cast<AddTaskScreen *>(router->currentPage());
    ASSERT_NE(add, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(add->isEditing());
    // Three spaces are typed, so the title is not empty but blank; the save has to look at the
    // trimmed text, show the error and send nothing.
    QTest::keyClicks(add->titleEdit(), u"   "_s);
    runTask(add->save());
    EXPECT_TRUE(add->titleError()->isVisibleTo(add));
    EXPECT_TRUE(backend.requestsTo("POST", u"/tasks/"_s).isEmpty());
    // While a save runs the app bar's spinner stands in Save's place.
    auto *spinner = add->findChild<QWidget *>(u"savingTaskIndicator"_s);
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isHidden());
    // The flag is set directly, so that button and spinner can be checked in both states without
    // holding a real save open.
    ctrl.isCreating.set(true);
    EXPECT_TRUE(add->saveButton()->isHidden());
    EXPECT_FALSE(spinner->isHidden());
    ctrl.isCreating.set(false);
    EXPECT_FALSE(add->saveButton()->isHidden());
    EXPECT_TRUE(spinner->isHidden());

    backend.answer("GET", u"/contacts/"_s,
                   loopback::Answer::json(QJsonObject{{u"results"_s, QJsonArray{named(5, u"Eve"_s)}}}));
    EXPECT_EQ(runTask(add->loadPickerPage(u"contacts"_s, 1, {})).value().size(), 1);
    EXPECT_EQ(runTask(add->loadPickerPage(u"contacts"_s, 1, {})).value().size(), 1);
    EXPECT_EQ(backend.requestsTo("GET", u"/contacts/"_s).size(), 1); // the second came from memory

    // A linked deal is set up first, because confirming contacts has to empty it: links of the two
    // kinds do not stay side by side.
    ctrl.associatedDealIds.assignAll({8});
    ctrl.associatedDealNames.assignAll({u"Big deal"_s});
    // Id 5 gets its name from the contacts page loaded just above. Id 6 was on no loaded page, so
    // its chip reads "#6".
    add->confirmAssociations(u"contacts"_s, {5, 6});
    EXPECT_TRUE(ctrl.associatedDealIds.isEmpty());
    EXPECT_EQ(ctrl.associatedContactNames.values(), (QList<QString>{u"Eve"_s, u"#6"_s}));

    // The button: its words, a blue pill with the count, a down arrow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(add->associationLabel()->text(), u"Contact"_s);
    EXPECT_TRUE(add->associationCount()->isVisibleTo(add));
    EXPECT_EQ(add->associationCount()->text(), u"2"_s);
    EXPECT_NE(test_support::findIcon(add->associationButton(), u"arrow_down"_s), nullptr);
    // squarePills returns the pills that are not round, so an empty list passes and each entry
    // becomes a failure with its own description.
    for (const SquarePill &pill : squarePills(*add)) // the count pill and the chips keep round ends
        ADD_FAILURE() << pill.describe().toStdString();
    // A chip goes by its close icon only.
    QList<RemovableChip *> chips = add->findChildren<RemovableChip *>(u"associationChip"_s);
    ASSERT_EQ(chips.size(), 2);
    // A click on the chip's label must change nothing: both ids are still there afterwards.
    QTest::mouseClick(chips.first()->label(), Qt::LeftButton);
    EXPECT_EQ(ctrl.associatedContactIds.size(), 2);
    // Closing the first chip takes out Eve (id 5) and leaves "#6". The pointers in `chips` must
    // not be used after this, since the chips are drawn again and old ones are deleted at the next
    // flush.
    chips.first()->closeButton()->click();
    EXPECT_EQ(ctrl.associatedContactNames.values(), QList<QString>{u"#6"_s});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(add->associationCount()->text(), u"1"_s);
    // A chip that goes keeps the title being typed and the form's scroll.
    ctrl.associatedContactIds.assignAll({5, 6, 7, 8});
    ctrl.associatedContactNames.assignAll({u"Eve"_s, u"#6"_s, u"#7"_s, u"#8"_s});
    QScrollArea *form = nullptr;
    // The page can hold more than one scroll area, so the form is taken to be the one that
    // contains the title field.
    for (QScrollArea *area : add->findChildren<QScrollArea *>())
        if (area->isAncestorOf(add->titleEdit()))
            form = area;
    ASSERT_TRUE(form);
    // The reload removes the last of the four chips, taking index 3 from the ids and then from the
    // names so that the two lists stay in step.
    EXPECT_TRUE(keepsPlace({.field = add->titleEdit(),
                            .typed = u"Call"_s,
                            .reload = [&] {
                                ctrl.associatedContactIds.removeAt(3);
                                ctrl.associatedContactNames.removeAt(3);
                            }}));
    // Read from the foot of the form, where the chips' row drawn again must
    // not pull the place up with it.
    EXPECT_TRUE(keepsPlace({.field = add->titleEdit(),
                            .typed = u"s"_s,
                            .reload = [&] { ctrl.associatedContactNames.assignAll({u"Eve"_s, u"#6"_s, u"#9"_s}); },
                            .at = 1}));
    // The count is a small pill in the middle of the button's height.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QLabel *count = add->associationCount();
    // With whole-number division, a button 48 high would allow a pill of at most 24, as the height
    // must be below 25.
    EXPECT_LT(count->height(), add->associationButton()->height() / 2 + 1);
    // The pill's geometry is in its parent's coordinates and rect() in the button's own, so this
    // comparison relies on the pill sitting directly in the button.
    EXPECT_NEAR(count->geometry().center().y(), add->associationButton()->rect().center().y(), 1);
    shot(u"task_add_association_chips"_s);
    // The chooser is a bottom sheet of the five kinds; dismissing it opens nothing.
    add->associationButton()->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() != nullptr; }));
    auto *chooser = window->findChild<PickListSheet *>();
    QTest::qWait(320);
    shot(u"task_add_association_chooser"_s);
    EXPECT_EQ(chooser->shownLabels(), (QStringList{u"Contacts"_s, u"Leads"_s, u"Deals"_s, u"Teams"_s, u"Partners"_s}));
    chooser->closeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() == nullptr; }));
    // Closing the chooser without a choice has to end the whole flow, so the record picker that
    // would come next must not appear.
    EXPECT_EQ(window->findChild<UnifiedPickerBottomSheet *>(), nullptr);
}

// Association ids beyond 32 bits go into the picker and come back whole: the
// one already linked stays ticked, and the one picked is linked by its id.
TEST_F(TaskPagesTest, AssociationPickerKeepsSixtyFourBitIds)
{
    // Both ids are above 4,294,967,295, the largest unsigned 32-bit number. Cut to 32 bits,
    // 6,000,000,002 would become 1,705,032,706 and 5,000,000,001 would become 705,032,705, so a
    // narrowing anywhere on the way shows in the comparisons below.
    constexpr qint64 kLinked = 6'000'000'002;
    constexpr qint64 kPicked = 5'000'000'001;
    backend.answer("GET", u"/contacts/"_s,
                   loopback::Answer::json(QJsonObject{{u"results"_s, QJsonArray{named(kLinked, u"Ann"_s), named(kPicked, u"Bo"_s)}}}));
    TaskController &ctrl = registered({taskRow(41)});
    router->toNamed(u"/add-new-task"_s);
    auto *add = qobject_cast<AddTaskScreen *>(router->currentPage());
    ASSERT_NE(add, nullptr);
    // The link is in place before the picker opens, because the sheet has to start with that
    // contact ticked.
    ctrl.associatedContactIds.assignAll({kLinked});
    ctrl.associatedContactNames.assignAll({u"Ann"_s});
    auto picking = add->pickAssociations(u"contacts"_s);
    UnifiedPickerBottomSheet *sheet = nullptr;
    // The sheet can be there before its rows, which come from the backend, so the wait is for the
    // row itself and not just for the sheet.
    ASSERT_TRUE(waitUntil([&] {
        sheet = window->findChild<UnifiedPickerBottomSheet *>();
        return sheet && sheet->rowFor(kPicked);
    }));
    EXPECT_EQ(sheet->selectedIds().size(), 1) << "the linked contact is ticked";
    sheet->rowFor(kPicked)->click();
    sheet->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return ctrl.associatedContactIds.size() == 2; }));
    // The contact already linked stays first and the new one follows. The names keep the same
    // order, so each still belongs to its id.
    EXPECT_EQ(ctrl.associatedContactIds.values(), (QList<qint64>{kLinked, kPicked}));
    EXPECT_EQ(ctrl.associatedContactNames.values(), (QList<QString>{u"Ann"_s, u"Bo"_s}));
}

TEST_F(TaskPagesTest, AddPageTagsDueDateAndRepeatReachTheBody)
{
    TaskController &ctrl = registeredWithTags({tagOf(3, u"Urgent"_s), tagOf(4, u"Follow up"_s)});
    auto *add = openAdd();
    ASSERT_NE(add, nullptr);
    TaskTagField *tags = add->tagField();

    // Typing narrows the suggestions; a name without a tag offers none.
    QTest::keyClicks(tags->input(), u"zz"_s);
    EXPECT_TRUE(tags->panel()->isVisibleTo(add));
    EXPECT_TRUE(tags->suggestionRows().isEmpty());
    // keyClicks adds to what the field holds, so "zz" has to be removed before the next search is
    // typed.
    tags->input()->clear();
    // Upper-case "URG" has to find "Urgent": the match ignores case and needs just a part of the
    // name. Picking the tag also empties the field and closes the panel.
    QTest::keyClicks(tags->input(), u"URG"_s);
    ASSERT_EQ(tags->suggestionRows().size(), 1);
    tags->suggestionRows().at(0)->click();
    EXPECT_EQ(ctrl.selectedTags.values(), QList<QString>{u"Urgent"_s});
    EXPECT_TRUE(tags->input()->text().isEmpty());
    EXPECT_FALSE(tags->panel()->isVisibleTo(add));
    // The arrow that reopens the list sits inside the search field, at its end.
    EXPECT_EQ(tags->toggleButton()->parentWidget(), tags->input());
    // The button is a child of the field, so its geometry is already in the field's coordinates
    // and can be tested against the field's own rectangle.
    EXPECT_TRUE(tags->input()->rect().contains(tags->toggleButton()->geometry()));
    EXPECT_GT(tags->toggleButton()->geometry().left(), tags->input()->width() / 2);
    // Reopened, the same filtered list shows the tag ticked; a second tap
    // keeps it once.
    tags->toggleButton()->click();
    ASSERT_EQ(tags->suggestionRows().size(), 1);
    EXPECT_NE(test_support::findIcon(tags->suggestionRows().at(0), u"check_mark"_s), nullptr);
    tags->suggestionRows().at(0)->click();
    // Tapping a ticked tag neither adds it a second time nor takes it off; the chip stays as it
    // was.
    EXPECT_EQ(ctrl.selectedTags.size(), 1);
    EXPECT_EQ(tags->chips().size(), 1);

    // The day is counted from today, so the date offered to the picker lies in the future whenever
    // the test runs. It is kept in a variable because the field's text and the request body are
    // compared with it later.
    const QDate day = QDate::currentDate().addDays(2);
    auto pickingDue = add->dueDateField()->pickDateTime();
    answerDatePicker(day, QTime(9, 30));
    ASSERT_TRUE(waitUntil([&] { return ctrl.selectedDueDate().has_value(); }));
    EXPECT_EQ(add->dueDateField()->textField()->text(), day.toString(u"dd MMM yyyy"_s) + u", 09:30"_s);

    // The repeat block shows while repeat is on and keeps its values when
    // it is turned off.
    EXPECT_FALSE(add->repeatBlock()->isVisibleTo(add));
    add->repeatBox()->click();
    EXPECT_TRUE(add->repeatBlock()->isVisibleTo(add));
    EXPECT_EQ(add->frequencyBox()->shownText(), u"Daily"_s);
    add->frequencyBox()->open();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() != nullptr; }));
    EXPECT_EQ(window->findChild<PickListSheet *>()->shownLabels(), (QStringList{u"Daily"_s, u"Weekly"_s, u"Monthly"_s}));
    window->findChild<PickListSheet *>()->row(1)->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() == nullptr; }));
    // The number already in the field is selected first, so that the typed 3 replaces it and is
    // not added behind it.
    add->timesEdit()->selectAll();
    QTest::keyClicks(add->timesEdit(), u"3"_s);
    auto pickingEnd = add->endsOnField()->pickDateTime();
    answerDatePicker(day.addDays(30));
    ASSERT_TRUE(waitUntil([&] { return ctrl.repeatEndsOn().has_value(); }));
    // Repeat is turned off to see that "weekly" survives, then on again, since the save below
    // expects `is_repeat` to be true with all of its values.
    add->repeatBox()->click();
    EXPECT_FALSE(add->repeatBlock()->isVisibleTo(add));
    EXPECT_EQ(ctrl.repeatFrequency(), u"weekly"_s);
    add->repeatBox()->click();
    shot(u"task_add_scheduling"_s);

    QTest::keyClicks(add->titleEdit(), u"Call back"_s);
    backend.answer("POST", u"/tasks/"_s, loopback::Answer::json(taskRow(90), 201));
    runTask(add->save());
    const auto posted = backend.requestsTo("POST", u"/tasks/"_s);
    ASSERT_EQ(posted.size(), 1);
    const QJsonObject body = posted.at(0).jsonObject();
    // The page works with tag names while the server wants ids, so "Urgent" has to arrive as 3.
    EXPECT_EQ(body.value(u"tags"_s).toArray(), QJsonArray{3});
    // Only the beginning is compared, day and minutes, because the exact ending of the sent time
    // is not what this test is about.
    EXPECT_TRUE(body.value(u"due_date"_s).toString().startsWith(day.toString(Qt::ISODate) + u"T09:30"_s));
    const QJsonObject repeat = body.value(u"repeat"_s).toObject();
    EXPECT_EQ(repeat.value(u"is_repeat"_s), true);
    EXPECT_EQ(repeat.value(u"repeat_frequency"_s), u"weekly"_s);
    EXPECT_EQ(repeat.value(u"no_of_times"_s), 3);
    EXPECT_TRUE(repeat.value(u"ends_on"_s).toString().startsWith(day.addDays(30).toString(Qt::ISODate)));
}

// On the add page a typed name no tag has is offered as a last "Create" row;
// a tap makes the tag (so the save sends its id) and picks it, a refusal is
// told and picks nothing. The filter sheet, which filters by existing tags,
// offers no such row.
TEST_F(TaskPagesTest, TheAddPageOffersToCreateATypedTag)
{
    TaskController &ctrl = registeredWithTags({tagOf(3, u"Urgent"_s)});
    auto *add = openAdd();
    ASSERT_NE(add, nullptr);
    TaskTagField *tags = add->tagField();
    struct Case {
        const char *typed;
        QString offered; // the create row's text, empty for none
        int suggestions;
    };
    // "Urg" finds one tag but equals none, so it gets a suggestion and a create row. " urgent "
    // equals "Urgent" once trimmed and with case ignored, so creating it would make a duplicate
    // and no row is offered. "Client" matches nothing and gets the create row alone. It has to be
    // last, because its text stays in the field for the steps below.
    const QList<Case> cases{{"Urg", u"  Create \"Urg\""_s, 1}, {" urgent ", QString(), 1}, {"Client", u"  Create \"Client\""_s, 0}};
    for (const Case &c : cases) {
        tags->input()->clear();
        QTest::keyClicks(tags->input(), QString::fromLatin1(c.typed));
        EXPECT_EQ(tags->suggestionRows().size(), c.suggestions) << c.typed;
        QAbstractButton *create = tags->createRow();
        // A button's text may carry "&" for its shortcut, so the comparison uses the text as the
        // reader sees it. Without a create row an empty text is compared.
        EXPECT_EQ(create ? test_support::shownMnemonicText(create->text()) : QString(), c.offered) << c.typed;
        if (create)
            EXPECT_TRUE(test_support::findIcon(create, u"plus"_s)) << c.typed;
    }
    shot(u"task_add_create_tag"_s);

    backend.answer("POST", u"/tags/bulk-create/"_s, loopback::Answer::detail(500, u"tags down"_s));
    // The refusal has to leave "Client" in the field and its row in place: the second try below
    // taps the row again without typing anything.
    tags->createRow()->click();
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(u"Could not create the tag: tags down"_s); }));
    EXPECT_TRUE(ctrl.selectedTags.isEmpty());

    backend.answer("POST", u"/tags/bulk-create/"_s,
                   loopback::Answer::json(QJsonArray{tagOf(9, u"Client"_s)}, 201));
    tags->createRow()->click();
    ASSERT_TRUE(waitUntil([&] { return ctrl.selectedTags.size() == 1; }));
    EXPECT_EQ(ctrl.selectedTags.values(), QList<QString>{u"Client"_s});
    // Both tries are recorded, so the last request is the one that succeeded. It sends the name in
    // a list, even for one tag.
    EXPECT_EQ(backend.requestsTo("POST", u"/tags/bulk-create/"_s).last().jsonObject().value(u"tags"_s).toArray(),
              QJsonArray{u"Client"_s});
    EXPECT_TRUE(tags->input()->text().isEmpty());
    EXPECT_FALSE(tags->panel()->isVisibleTo(add));
    EXPECT_FALSE(tags->createRow());
    QTest::keyClicks(add->titleEdit(), u"Call back"_s);
    backend.answer("POST", u"/tasks/"_s, loopback::Answer::json(taskRow(90), 201));
    runTask(add->save());
    ASSERT_EQ(backend.requestsTo("POST", u"/tasks/"_s).size(), 1);
    // The id 9 was given by the bulk-create answer and was in no list loaded before, so the page
    // must have kept the new tag's id along with its name.
    EXPECT_EQ(backend.requestsTo("POST", u"/tasks/"_s).at(0).jsonObject().value(u"tags"_s).toArray(), QJsonArray{9});

    auto *sheet = new TaskFilterSheet;
    // The sheet is made with `new` and handed to the `screens` stack, which becomes its parent, so
    // the test does not delete it.
    screens->addWidget(sheet);
    screens->setCurrentWidget(sheet);
    QTest::keyClicks(sheet->tagField()->input(), u"Prospect"_s);
    // The controller does hold a new tag's text at this point, so the missing row is the sheet's
    // own decision and not the result of having nothing to create.
    EXPECT_FALSE(ctrl.newTagText().isEmpty());
    EXPECT_FALSE(sheet->tagField()->createRow()) << "the filter sheet creates no tag";
}

// A tag's name keeps its "&" on its suggestion row and its chip.
TEST_F(TaskPagesTest, TagRowsAndChipsShowANameAsTyped)
{
    // The name holds both markup and ampersands: read as rich text it would lose its tags and show
    // bold, and as a button text it would lose an "&" to a shortcut.
    const QString name = u"<b>Mk</b> & R&D"_s;
    backend.answer("GET", u"/tags/autocomplete/"_s, loopback::Answer::json(QJsonArray{tagOf(3, name)}));
    TaskController &ctrl = registered({taskRow(41)});
    // The tags arrive after the controller is registered, and the add page needs them for its
    // suggestions, so they are waited for before the page opens.
    ASSERT_TRUE(waitUntil([&] { return ctrl.filteredTaskTags.size() == 1; }));
    router->toNamed(u"/add-new-task"_s);
    auto *add = qobject_cast<AddTaskScreen *>(router->currentPage());
    ASSERT_NE(add, nullptr);
    QCoreApplication::processEvents();
    TaskTagField *tags = add->tagField();
    tags->toggleButton()->click();
    ASSERT_EQ(tags->suggestionRows().size(), 1);
    // The row's text is read as shown, with shortcut marks resolved, and trimmed because the rows
    // pad their text with leading spaces.
    EXPECT_EQ(test_support::shownMnemonicText(tags->suggestionRows().at(0)->text()).trimmed(), name);
    tags->suggestionRows().at(0)->click();
    ASSERT_EQ(tags->chips().size(), 1);
    // The widget returned by chips() is a part inside the chip, so the name's label is reached
    // through its parent.
    EXPECT_EQ(tags->chips().at(0)->parentWidget()->findChild<QLabel *>()->text(), name);
}

TEST_F(TaskPagesTest, AssigneeSheetSearchesPicksAndClears)
{
    // The automatic load of assignable users is given an empty answer and waited for. If it ended
    // later, it could replace the three users assigned by hand below.
    backend.answer("GET", u"/partners/get-all-partners/"_s, loopback::Answer::json(QJsonArray{}));
    TaskController &ctrl = registered({taskRow(41)});
    ASSERT_TRUE(waitUntil([&] { return ctrl.assignableUsersLoaded(); }));
    // User 1 is signed in for this test, which is why exactly one row bears the "myself" label.
    // The id is shared by the whole process and is put back to 0 at the end.
    SessionCache::userId = 1;
    ctrl.assignableUsers.assignAll({named(1, u"me"_s), named(8, u"tia ray"_s),
                                    QJsonObject{{u"id"_s, 9}, {u"email"_s, u"x@y.io"_s}}});
    router->toNamed(u"/add-new-task"_s);
    auto *add = qobject_cast<AddTaskScreen *>(router->currentPage());
    ASSERT_NE(add, nullptr);
    QCoreApplication::processEvents();
    // Each opening makes a new sheet, so it is looked up afresh each time and no pointer is kept
    // from one opening to the next.
    auto sheetOf = [&] { return window->findChild<TaskAssigneeSheet *>(); };

    auto picking = add->pickAssignee();
    ASSERT_TRUE(waitUntil([&] { return sheetOf() != nullptr; }));
    TaskAssigneeSheet *sheet = sheetOf();
    ASSERT_EQ(sheet->rows().size(), 3);
    EXPECT_EQ(sheet->rows().at(2)->text(), u"x@y.io"_s);
    EXPECT_EQ(sheet->findChildren<QLabel *>(u"myselfLabel"_s).size(), 1);
    EXPECT_EQ(sheet->clearButton(), nullptr);
    EXPECT_TRUE(test_support::findIcon(sheet->searchEdit(), u"search"_s)); // the app's own, with or without a theme
    // Of "me", "tia ray" and the nameless user with an e-mail address, just "tia ray" contains
    // "ti" when case is ignored, so one row is left.
    QTest::keyClicks(sheet->searchEdit(), u"TI"_s);
    ASSERT_EQ(sheet->rows().size(), 1);
    EXPECT_TRUE(settleAnimations());
    shot(u"task_assignee_sheet"_s);
    sheet->rows().at(0)->click();
    ASSERT_TRUE(waitUntil([&] { return ctrl.assigneeId() == 8; }));
    // The stored name is "tia ray"; the field shows it with each word capitalised.
    EXPECT_EQ(add->assigneeField()->shownText(), u"Tia Ray"_s);
    // The wait makes sure the next lookup finds the second sheet and not the first one still
    // closing.
    ASSERT_TRUE(waitUntil([&] { return sheetOf() == nullptr; }));

    // The current assignee's row alone has the close button; it clears.
    auto again = add->pickAssignee();
    ASSERT_TRUE(waitUntil([&] { return sheetOf() != nullptr; }));
    ASSERT_NE(sheetOf()->clearButton(), nullptr);
    sheetOf()->clearButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !ctrl.assigneeId().has_value(); }));
    EXPECT_FALSE(ctrl.assigneeDisplayName().has_value());
    SessionCache::userId = 0;
}

TEST(AddTaskTexts, CapitalisedWords)
{
    EXPECT_EQ(add_task::capitaliseWords(u"weekly"_s), u"Weekly"_s);
    // The rest of each word is lowered too, so "OTHER" becomes "Other"; raising just the first
    // letters would leave it as it is.
    EXPECT_EQ(add_task::capitaliseWords(u"every OTHER day"_s), u"Every Other Day"_s);
}

TEST_F(TaskPagesTest, EditSavesThatTaskAndLeaves)
{
    registered({taskRow(51)});
    // The task travels as a route argument wrapped in a QVariant. The edit form opened from the
    // detail page must then work on that same task, as its title and the id in the PUT path show.
    router->toNamed(u"/task-detail"_s, {{u"task"_s, QVariant::fromValue(Task::fromJson(StoredRecord::fromAnswer(taskRow(51))))}});
    auto *detail = qobject_cast<TaskDetailScreen *>(router->currentPage());
    ASSERT_NE(detail, nullptr);
    detail->editButton()->click();
    auto *edit = qobject_cast<AddTaskScreen *>(router->currentPage());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isEditing());
    // Events are run before the title is read, so that whatever the form does after it opens has
    // been done.
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->titleEdit()->text(), u"Task 51"_s);
    shot(u"task_edit"_s);

    backend.answer("PUT", u"/tasks/51/"_s, loopback::Answer::json(taskRow(51)));
    runTask(edit->save());
    EXPECT_EQ(backend.requestsTo("PUT", u"/tasks/51/"_s).size(), 1);
    EXPECT_EQ(router->currentRoute(), u"/task-detail"_s);

    // A refused save stays with its message.
    router->toNamed(u"/add-new-task"_s, {{u"task"_s, QVariant::fromValue(Task::fromJson(StoredRecord::fromAnswer(taskRow(51))))}});
    auto *again = qobject_cast<AddTaskScreen *>(router->currentPage());
    QCoreApplication::processEvents();
    // This replaces the earlier good answer for the same address, so the second save is refused.
    // The form has to stay open, or what the reader typed would be lost with it.
    backend.answer("PUT", u"/tasks/51/"_s, loopback::Answer::raw({}, "application/json", 500));
    runTask(again->save());
    EXPECT_EQ(router->currentRoute(), u"/add-new-task"_s);
    EXPECT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
}

TEST(TaskFilterTexts, MemberLabelIdAndTagColour)
{
    const QJsonObject withUser{{u"id"_s, 9}, {u"user"_s, QJsonObject{{u"id"_s, 3}, {u"full_name"_s, u"Ann Lee"_s}}}};
    EXPECT_EQ(task_filter::memberLabel(withUser), u"Ann Lee"_s);
    // When a team record wraps a user, the user's id 3 counts and not the record's own 9. Without
    // a user, as with "Acme", the record's own id is taken. Filters compare with these ids, so
    // mixing the two up would select the wrong person.
    EXPECT_EQ(task_filter::memberId(withUser), 3);
    const QJsonObject business{{u"id"_s, 4}, {u"business_name"_s, u"Acme"_s}};
    EXPECT_EQ(task_filter::memberLabel(business), u"Acme"_s);
    EXPECT_EQ(task_filter::memberId(business), 4);
    EXPECT_EQ(task_filter::memberLabel(QJsonObject{{u"id"_s, 5}}), u"Unknown"_s);
    // An index of -1, as a search that finds nothing returns, must still give a colour.
    EXPECT_EQ(task_filter::tagColor(-1), QColor(0xFF009688));
    EXPECT_EQ(task_filter::tagColor(7), QColor(0xFF2196F3));
}

TEST_F(TaskPagesTest, FilterSheetAppliesAndAssigneePickerKeepsAssignableUsers)
{
    TaskController &ctrl = registered({taskRow(61)});
    ctrl.assignableUsers.assignAll({QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Me"_s}}});
    // The loaded flag goes with the list: it tells that the users assigned here are complete and
    // can be used as they are.
    ctrl.assignableUsersLoaded.set(true);
    TaskFilterSheet sheet;
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
    QTest::keyClicks(sheet.titleEdit(), u"c"_s);
    EXPECT_TRUE(sheet.applyButton()->isEnabled());

    // Page 1 without search is the cached users; a search asks the backend
    // and its team records never become the assignable users.
    QList<QJsonObject> seen;
    EXPECT_EQ(runTask(sheet.loadMembers(1, {}, &seen)).value().size(), 1);
    EXPECT_TRUE(backend.requestsTo("GET", u"/partners/"_s).isEmpty());
    backend.answer("GET", u"/partners/"_s,
                   loopback::Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 8}, {u"name"_s, u"Tia"_s}}}}}));
    EXPECT_EQ(runTask(sheet.loadMembers(1, u"t i"_s, &seen)).value().size(), 1);
    // queryValue gives the text back with its space, so the search reached the backend whole.
    EXPECT_EQ(backend.lastRequest().queryValue("search"), u"t i"_s);
    EXPECT_EQ(seen.size(), 2);
    EXPECT_EQ(ctrl.assignableUsers.size(), 1);

    runTask(sheet.apply());
    EXPECT_EQ(backend.lastRequest().path, u"/tasks/"_s);
    EXPECT_EQ(backend.lastRequest().queryValue("title"), u"c"_s);
}

TEST_F(TaskPagesTest, FilterSheetClearAllEmptiesEveryFieldAndReloadsThePlainList)
{
    TaskController &ctrl = registered({taskRow(61)});
    TaskFilterSheet sheet;
    QTest::keyClicks(sheet.titleEdit(), u"call"_s);
    QTest::keyClicks(sheet.notesEdit(), u"soon"_s);
    ctrl.selectFilterAssignee(5, u"Bo"_s);
    ctrl.filterDueAfter.set(QDate::currentDate());
    // The date was written straight to the controller and not picked on the sheet, so the sheet's
    // state is brought up to date by this call.
    ctrl.onFilterChanged();
    // The filter is applied once first, and the ASSERTs confirm that its values really were sent.
    // Without that, their absence after clearing would prove nothing.
    runTask(sheet.apply());
    ASSERT_EQ(backend.lastRequest().queryValue("title"), u"call"_s);
    ASSERT_TRUE(backend.lastRequest().hasQueryItem(u"assigned_to__id"_s));
    ASSERT_TRUE(sheet.clearButton()->isEnabled());

    runTask(sheet.clearAll());
    EXPECT_EQ(backend.lastRequest().path, u"/tasks/"_s);
    // The keys have to be gone from the request, not sent with empty values.
    for (const char *key : {"title", "notes", "assigned_to__id", "due_after"})
        EXPECT_FALSE(backend.lastRequest().hasQueryItem(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(sheet.titleEdit()->text().isEmpty());
    EXPECT_TRUE(sheet.notesEdit()->toPlainText().isEmpty());
    EXPECT_FALSE(sheet.assigneeChip()->isVisibleTo(&sheet));
    EXPECT_EQ(sheet.dateButton(task_filter::DateBox::DueStart)->text(), u"Start date"_s);
    EXPECT_FALSE(sheet.applyButton()->isEnabled());
    EXPECT_FALSE(sheet.clearButton()->isEnabled());
}

TEST(TaskFilterTexts, DateWindowsCreatorAndReminderTexts)
{
    using task_filter::DateBox;
    // dateWindow is given today's date as an argument, so the cases can use a fixed day and do not
    // change with the calendar.
    const QDate today(2026, 6, 10);
    struct Case {
        DateBox box;
        std::optional<QDate> start, end;
        std::optional<task_filter::DateWindow> expected;
    };
    const QDate d1(2026, 7, 1), d2(2026, 8, 1);
    // A start date may go back to 2000 and opens on its present value or today. An end needs a
    // start: it begins there and opens on itself, or on the start when unset. Due dates reach 365
    // days on, from today for the start (10 June 2027) and from the start for the end (1 July 2027
    // for d1). Created dates stop at today, as nothing is created later.
    for (const Case &c : QList<Case>{
             {DateBox::DueStart, {}, {}, task_filter::DateWindow{QDate(2000, 1, 1), today, today.addDays(365)}},
             {DateBox::DueStart, d1, {}, task_filter::DateWindow{QDate(2000, 1, 1), d1, today.addDays(365)}},
             {DateBox::DueEnd, {}, d2, std::nullopt},
             {DateBox::DueEnd, d1, {}, task_filter::DateWindow{d1, d1, d1.addDays(365)}},
             {DateBox::DueEnd, d1, d2, task_filter::DateWindow{d1, d2, d1.addDays(365)}},
             {DateBox::CreatedStart, {}, {}, task_filter::DateWindow{QDate(2000, 1, 1), today, today}},
             {DateBox::CreatedEnd, {}, {}, std::nullopt},
             {DateBox::CreatedEnd, QDate(2026, 1, 5), {},
              task_filter::DateWindow{QDate(2026, 1, 5), QDate(2026, 1, 5), today}}}) {
        const auto got = task_filter::dateWindow(c.box, c.start, c.end, today);
        // This has to stop the test on a mismatch, because the lines below read c.expected
        // whenever `got` has a value.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << int(c.box);
        if (got) {
            EXPECT_EQ(got->first, c.expected->first) << int(c.box);
            EXPECT_EQ(got->initial, c.expected->initial) << int(c.box);
            EXPECT_EQ(got->last, c.expected->last) << int(c.box);
        }
    }
    const QJsonObject full{{u"id"_s, 2}, {u"business_name"_s, u"Acme"_s},
                           {u"user"_s, QJsonObject{{u"id"_s, 7}, {u"name"_s, u"Ann"_s}, {u"email"_s, u"a@x.io"_s}}}};
    // The creator's text joins name, e-mail and business name, while the updater's is the name
    // alone. A record with none of them gives an empty text, not a placeholder.
    EXPECT_EQ(task_filter::creatorText(full), u"Ann • a@x.io (Acme)"_s);
    EXPECT_EQ(task_filter::updaterText(full), u"Ann"_s);
    EXPECT_EQ(task_filter::creatorText(QJsonObject{{u"id"_s, 3}}), QString());
    EXPECT_EQ(task_filter::reminderLabel(u"1h"_s), u"1 Hour Before"_s);
    // A text that is already a label comes back unchanged, while a stored value without a label
    // gives an empty text, so the raw value is not shown.
    EXPECT_EQ(task_filter::reminderLabel(u"Add Task Due Time"_s), u"Add Task Due Time"_s);
    EXPECT_EQ(task_filter::reminderLabel(u"5_min_before"_s), QString());
}

TEST_F(TaskPagesTest, FilterSheetTagsDatesRepeatAndCreatorReachTheQuery)
{
    backend.answer("GET", u"/tags/autocomplete/"_s,
                   loopback::Answer::json(QJsonArray{tagOf(3, u"Urgent"_s), tagOf(4, u"Follow up"_s)}));
    TaskController &ctrl = registered({taskRow(61)});
    ASSERT_TRUE(waitUntil([&] { return ctrl.filteredTaskTags.size() == 2; }));
    auto *sheet = new TaskFilterSheet;
    screens->addWidget(sheet);
    screens->setCurrentWidget(sheet);
    using task_filter::DateBox;

    // Typing a tag search enables nothing; picking a tag does, and it is the
    // filter's tag, not the task form's.
    QTest::keyClicks(sheet->tagField()->input(), u"fol"_s);
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    ASSERT_EQ(sheet->tagField()->suggestionRows().size(), 1);
    sheet->tagField()->suggestionRows().at(0)->click();
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
    EXPECT_EQ(ctrl.filterSelectedTags.values(), QList<QString>{u"Follow up"_s});
    EXPECT_TRUE(ctrl.selectedTags.isEmpty());

    // The end date waits for its start; a later start drops an earlier end.
    runTask(sheet->pickDate(DateBox::DueEnd));
    EXPECT_TRUE(waitUntil([&] { return toasts().contains(u"Please select start date first"_s); }));
    EXPECT_EQ(window->findChild<DatePickerDialog *>(), nullptr);
    const QDate today = QDate::currentDate();
    // The start is day 10 and the end day 20, counted from today. Moving the start to day 30 would
    // leave an end before its start, so the end is dropped and its button goes back to "End date".
    auto pickingStart = sheet->pickDate(DateBox::DueStart);
    answerDatePicker(today.addDays(10));
    auto pickingEnd = sheet->pickDate(DateBox::DueEnd);
    answerDatePicker(today.addDays(20));
    ASSERT_TRUE(waitUntil([&] { return ctrl.filterDueBefore().has_value(); }));
    EXPECT_EQ(sheet->dateButton(DateBox::DueEnd)->text(), today.addDays(20).toString(u"dd MMM yyyy"_s));
    auto pickingLater = sheet->pickDate(DateBox::DueStart);
    answerDatePicker(today.addDays(30));
    ASSERT_TRUE(waitUntil([&] { return ctrl.filterDueAfter() == today.addDays(30); }));
    EXPECT_FALSE(ctrl.filterDueBefore().has_value());
    EXPECT_EQ(sheet->dateButton(DateBox::DueEnd)->text(), u"End date"_s);

    // Reminder and Is Repeat are pickers whose sheets list the labels.
    pickInSheet(sheet->repeatBox(), 0, {u"Yes"_s, u"No"_s});
    // Index 3 counts from 0, so it picks "1 Hour Before". The sheet shows the label, while the
    // filter stores "1h", the value sent in the query.
    pickInSheet(sheet->reminderBox(), 3,
                {u"No Reminder"_s, u"Add Task Due Time"_s, u"30 Minutes Before"_s, u"1 Hour Before"_s,
                 u"1 Day Before"_s, u"1 Week Before"_s});
    EXPECT_EQ(ctrl.filterReminder(), u"1h"_s);
    EXPECT_EQ(sheet->reminderBox()->shownText(), u"1 Hour Before"_s);
    EXPECT_EQ(ctrl.filterIsRepeat(), true);
    ctrl.filterCreatedBy.assignAll({QJsonObject{{u"id"_s, 2}, {u"business_name"_s, u"Acme"_s},
                                                {u"user"_s, QJsonObject{{u"id"_s, 7}, {u"name"_s, u"Ann"_s}}}}});
    // This creator has no e-mail address, so the separator goes with it and just the name and the
    // business are shown.
    EXPECT_EQ(sheet->createdByButton()->text(), u"Ann (Acme)"_s);
    ctrl.selectFilterAssignee(5, u"Bo"_s);
    ASSERT_TRUE(sheet->assigneeChip()->isVisibleTo(sheet));
    shot(u"task_filter_sheet"_s);
    for (const SquarePill &pill : squarePills(*sheet))
        ADD_FAILURE() << pill.describe().toStdString();
    // A tap on the chip removes the assignee again, after it has been seen on the sheet and in the
    // picture.
    sheet->assigneeChip()->click();
    EXPECT_FALSE(ctrl.filterAssigneeId().has_value());

    runTask(sheet->apply());
    const auto request = backend.lastRequest();
    EXPECT_EQ(request.path, u"/tasks/"_s);
    // Tags are sent by id, so "Follow up" arrives as 4. The creator is sent by the user's id 7,
    // not the record's 2, and the end date dropped above is not sent at all.
    EXPECT_EQ(request.queryValue("tags"), u"4"_s);
    EXPECT_EQ(request.queryValue("due_after"), today.addDays(30).toString(Qt::ISODate));
    EXPECT_EQ(request.queryValue("is_repeat"), u"true"_s);
    EXPECT_EQ(request.queryValue("reminder"), u"1h"_s);
    EXPECT_EQ(request.queryValue("created_by"), u"7"_s);
    EXPECT_TRUE(request.queryValue("due_before").isEmpty());
}

} // namespace

// The filter sheet and the add page's tag field keep what is typed while
// they refill: the sheet as its options arrive and an assignee is chosen
// (read from its foot), the tag field as the matching tags come.
TEST_F(TaskPagesTest, TheFilterSheetAndTheTagFieldKeepTheReadersPlace)
{
    QJsonArray tags;
    for (int id = 1; id <= 12; ++id)
        tags.append(tagOf(id, u"Tag %1"_s.arg(id)));
    TaskController &ctrl = registeredWithTags(tags);
    // The window is made low so that the sheet is taller than its view; without scrolling there
    // would be no place to keep.
    window->resize(390, 560);
    auto *sheet = new TaskFilterSheet;
    screens->addWidget(sheet);
    screens->setCurrentWidget(sheet);
    settleAnimations();
    EXPECT_TRUE(keepsPlace({.page = sheet, .field = sheet->notesEdit(), .typed = u"Call"_s,
                            .reload = [&] { ctrl.taskPriorityOptions.add(
                                    DropdownOptionModel::fromJson(StoredRecord::fromAnswer(statusOption(u"urgent"_s, u"Urgent"_s, 9)))); },
                            .at = 1,
                            .landed = [&] {
                                for (const DropdownOptionModel &o : ctrl.taskPriorityOptions())
                                    if (o.value == u"urgent")
                                        return true;
                                return false;
                            }}))
        << "options arriving";
    // The typing goes on in the same notes field while the chosen assignee makes a chip appear,
    // which changes the height of the content above or below the reader.
    EXPECT_TRUE(keepsPlace({.page = sheet, .field = sheet->notesEdit(), .typed = u" back"_s,
                            .reload = [&] { ctrl.selectFilterAssignee(8, u"Tia Ray"_s); }, .at = 1}))
        << "an assignee chosen";

    AddTaskScreen *add = openAdd();
    ASSERT_NE(add, nullptr);
    TaskTagField *field = add->tagField();
    field->toggleButton()->click();
    settleAnimations();
    EXPECT_TRUE(keepsPlace({.page = field, .field = field->input(), .typed = u"Ta"_s, .reload = [&] {
                                // A copy is extended, so `tags` keeps its twelve entries. The
                                // thirteenth tag also contains "Ta", so the new list is a
                                // believable result for the text being typed.
                                QJsonArray more = tags;
                                more.append(tagOf(13, u"Tag 13"_s));
                                QList<QJsonObject> found;
                                for (const QJsonValue &tag : more)
                                    found.append(tag.toObject());
                                ctrl.filteredTaskTags.assignAll(found);
                            }}))
        << "the matching tags";
}
