// The small-screen task pages: the list opening the detail and add pages,
// the detail page, the add/edit form with its pickers, and the filter sheet.

#include "tests/app/tasks/tasks_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/square_pills.h"
#include "tests/support/test_clock.h"

#include "app/home/controller/home_controller.h"
#include "app/core/session_cache.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/tasks/mobile/add_task_screen.h"
#include "app/tasks/mobile/task_detail_screen.h"
#include "app/tasks/mobile/task_filter_sheet.h"
#include "app/core/api_path.h"
#include "app/core/svg_gen_image.h"
#include "app/tasks/board/task_row_dialogs.h"
#include "app/tasks/mobile/inline_task_quick_add.h"
#include "app/tasks/mobile/task_screen.h"
#include "app/tasks/mobile/task_list_tile.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/removable_chip.h"
#include "tests/support/shown_icons.h"
#include "app/ui_kit/widgets/priority_dropdown.h"
#include "tests/support/app_look.h"
#include "tests/support/shown_text.h"
#include "app/tasks/mobile/task_tag_field.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/date_picker_fields.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"
#include "tests/support/screen_shots.h"
#include "tests/support/page_window.h"
#include "app/tasks/mobile/task_choice_field.h"
#include "app/tasks/mobile/task_filter_chips.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/filters/search_and_chips.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QScrollArea>
#include <QTimeEdit>
#include <QToolButton>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QJsonObject named(qint64 id, const QString &name) { return {{u"id"_s, id}, {u"name"_s, name}}; }
QJsonObject tagOf(qint64 id, const QString &name) { return {{u"id"_s, id}, {u"tag_name"_s, name}}; }

class TaskPagesTest : public TasksTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        TasksTest::SetUp();
        screens = new QStackedWidget;
        openPageWindow(QSize(390, 800), Margins::none, screens);
        overlay = platform::OverlayHost::of(window.get());
        overlay->setToastTransitionDuration(0);
        auto page = [](QString name) {
            return [name](const QVariantMap &) { return new QLabel(name); };
        };
        router = std::make_unique<platform::Router>(
            QList<platform::RouteDefinition>{
                {u"/home"_s, {}, page(u"home"_s)},
                {u"/tasks"_s, {}, [](const QVariantMap &) { return new TaskScreen; }},
                {u"/task-detail"_s, {}, [](const QVariantMap &args) { return new TaskDetailScreen(args); }},
                {u"/add-new-task"_s, {}, [](const QVariantMap &args) { return new AddTaskScreen(args); }}},
            screens);
        router->setTransitionDuration(0);
        previousRouter = platform::Router::instance();
        platform::Router::setInstance(router.get());
        router->offAllNamed(u"/home"_s);
        window->show();
    }

    void TearDown() override
    {
        overlay->closeAllLayers();
        QTest::qWait(300);
        platform::Router::setInstance(previousRouter);
        platform::Locator::instance().reset();
        QTest::qWait(5);
        router.reset();
        closePageWindow();
        TasksTest::TearDown();
    }

    // A registered controller holding `rows`.
    TaskController &registered(const QJsonArray &rows)
    {
        auto owned = loadedController(rows);
        TaskController &ctrl = *owned;
        platform::Locator::instance().put(std::move(owned));
        EXPECT_TRUE(waitUntil([&] { return !ctrl.isLoading() && ctrl.tasks.size() == rows.size(); }))
            << ctrl.tasks.size() << " " << backend.requests().size();
        return ctrl;
    }

    TaskDetailScreen *openDetail(const Task &task)
    {
        router->toNamed(u"/task-detail"_s, {{u"task"_s, QVariant::fromValue(task)}});
        return qobject_cast<TaskDetailScreen *>(router->currentPage());
    }

    // The button with `text` of the open delete question, or null.
    QAbstractButton *dialogButton(const QString &text) const
    {
        QWidget *dialog = window->findChild<QWidget *>(u"deleteTaskDialog"_s);
        if (!dialog)
            return nullptr;
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->text() == text && button->isVisible())
                return button;
        return nullptr;
    }

    QStringList toasts() const
    {
        QStringList texts = messages.texts();
        for (ToastCard *card : window->findChildren<ToastCard *>())
            texts.append(card->message());
        return texts;
    }

    void shot(const QString &name) const { saveShot(*window, u"tasks"_s, name); }

    // Opens the field's sheet, checks what it lists and picks row `index`.
    void pickInSheet(TaskChoiceField *field, int index, const QStringList &labels)
    {
        field->open();
        ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() != nullptr; }));
        auto *sheet = window->findChild<PickListSheet *>();
        EXPECT_EQ(sheet->shownLabels(), labels);
        sheet->row(index)->click();
        ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() == nullptr; }));
    }

    // Answers the open date picker with `day` (and the time picker with
    // `time` when one follows).
    void answerDatePicker(QDate day, std::optional<QTime> time = std::nullopt)
    {
        ASSERT_TRUE(waitUntil([&] { return window->findChild<DatePickerDialog *>() != nullptr; }));
        auto *dates = window->findChild<DatePickerDialog *>();
        dates->calendar()->setSelectedDate(day);
        QTest::mouseClick(dates->okButton(), Qt::LeftButton);
        if (!time) {
            ASSERT_TRUE(waitUntil([&] { return window->findChild<DatePickerDialog *>() == nullptr; }));
            return;
        }
        ASSERT_TRUE(waitUntil([&] { return window->findChild<TimePickerDialog *>() != nullptr; }));
        auto *times = window->findChild<TimePickerDialog *>();
        times->timeEdit()->setTime(*time);
        QTest::mouseClick(times->okButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] {
            return !window->findChild<DatePickerDialog *>() && !window->findChild<TimePickerDialog *>();
        }));
    }

    QStackedWidget *screens = nullptr;
    platform::OverlayHost *overlay = nullptr;
    std::unique_ptr<platform::Router> router;
    platform::Router *previousRouter = nullptr;
};

TEST(TaskDetailTexts, AssociationAndTagsAndPills)
{
    struct Case {
        const char *what;
        QJsonObject links;
        std::optional<QString> expected;
    };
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

    EXPECT_EQ(task_detail::tagNames({QJsonObject{{u"tag_name"_s, u"vip"_s}}, QJsonObject{{u"tag_name"_s, u""_s}},
                                     QJsonObject{{u"id"_s, 3}}}),
              QStringList{u"vip"_s});

    QList<DropdownOptionModel> options{DropdownOptionModel::fromJson(statusOption(u"done"_s, u"Done"_s, 0))};
    EXPECT_EQ(task_detail::pill(options, u"done"_s, u"To Do"_s).text, u"Done"_s);
    const auto unknown = task_detail::pill(options, u"blocked"_s, u"To Do"_s);
    EXPECT_EQ(unknown.text, u"To Do"_s);
    EXPECT_EQ(unknown.color, QColor(0x9E, 0x9E, 0x9E));
    options.append(DropdownOptionModel::fromJson(statusOption(u"to-do"_s, u"To Do"_s, 1)));
    EXPECT_EQ(task_detail::pill(options, u"blocked"_s, u"To Do"_s).color, QColor(u"#2196F3"_s));
}

TEST_F(TaskPagesTest, ListTapOpensDetailAndPlusOpensAdd)
{
    QJsonObject row = taskRow(11);
    row[u"notes"_s] = u"<p>Short</p>"_s;
    TaskController &ctrl = registered({row, taskRow(12)});
    auto owned = std::make_unique<TaskScreen>();
    TaskScreen *list = owned.get();
    list->findChild<QAbstractButton *>(u"addTaskButton"_s)->click();
    EXPECT_EQ(router->currentRoute(), u"/add-new-task"_s);
    router->back();

    ASSERT_EQ(list->tiles().size(), 2);
    // The tile ends in a chevron; the quick-add row's buttons are the icon set's pictures.
    EXPECT_NE(test_support::findIcon(list->tiles().at(0), u"arrow_right_small"_s), nullptr);
    for (const QString &icon : {u"person"_s, u"calender"_s, u"flag"_s, u"circle"_s})
        EXPECT_NE(test_support::findIcon(list->findChild<InlineTaskQuickAdd *>(), icon), nullptr) << icon.toStdString();
    QTest::mouseClick(list->tiles().at(0), Qt::LeftButton, {}, QPoint(60, 20));
    ASSERT_EQ(router->currentRoute(), u"/task-detail"_s);
    auto *detail = qobject_cast<TaskDetailScreen *>(router->currentPage());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->taskId(), std::optional<qint64>(11));
    EXPECT_NE(test_support::findIcon(detail->findChild<QPushButton *>(u"taskBack"_s), u"arrow_left"_s), nullptr);
    EXPECT_EQ(detail->findChild<QLabel *>(u"taskDetailTitle"_s)->text(), u"Task 11"_s);
    EXPECT_EQ(detail->findChild<QPushButton *>(u"notesToggle"_s), nullptr); // short notes need no link

    // The list reloading without the task leaves "Task not found" and no Edit.
    ctrl.tasks.removeIf([](const Task &t) { return t.id == 11; });
    EXPECT_NE(detail->findChild<QLabel *>(u"taskNotFound"_s), nullptr);
    EXPECT_FALSE(detail->editButton()->isVisibleTo(detail));

}

TEST_F(TaskPagesTest, ListOpensOnTheTabLastShown)
{
    TaskController &ctrl = registered({taskRow(11)});
    auto ownedHome = std::make_unique<HomeController>();
    HomeController &home = *ownedHome;
    platform::Locator::instance().put(std::move(ownedHome));
    home.taskTabIndex.set(7);
    backend.clearRequests();
    auto list = std::make_unique<TaskScreen>();
    EXPECT_EQ(ctrl.selectedStatusTab(), u"completed"_s);
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("GET", u"/tasks/"_s).isEmpty(); }));
    EXPECT_EQ(backend.requestsTo("GET", u"/tasks/"_s).last().queryValue("status"), u"completed"_s);
    list->selectTab(1);
    EXPECT_EQ(home.taskTabIndex(), 1);
    home.taskTabIndex.set(2);
    EXPECT_EQ(ctrl.selectedStatusTab(), u"in_progress"_s);
}

TEST_F(TaskPagesTest, LongNotesCollapseAndExpand)
{
    QJsonObject row = taskRow(21);
    row[u"notes"_s] = u"<p>line</p>"_s.repeated(12);
    registered({row});
    auto *detail = openDetail(Task::fromJson(row));
    ASSERT_NE(detail, nullptr);
    auto *toggle = detail->findChild<QPushButton *>(u"notesToggle"_s);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), u"View more"_s);
    shot(u"task_detail"_s);
    toggle->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(detail->findChild<QPushButton *>(u"notesToggle"_s)->text(), u"View less"_s);
}

TEST_F(TaskPagesTest, TypeChipShowsTheIconOfItsType)
{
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
        auto *detail = openDetail(Task::fromJson(rows.at(i).toObject()));
        ASSERT_NE(detail, nullptr);
        auto *icon = detail->findChild<QLabel *>(u"typeIcon"_s);
        ASSERT_NE(icon, nullptr) << cases[i].first;
        const QImage shown = icon->pixmap().toImage();
        EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(14, 14)) << cases[i].first;
        const QImage expected = SvgGenImage(QString::fromLatin1(cases[i].second))
                                    .image({std::nullopt, 14, 14}, shown.devicePixelRatio());
        ASSERT_FALSE(expected.isNull()) << cases[i].first;
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), expected.convertToFormat(QImage::Format_ARGB32))
            << cases[i].first;
        EXPECT_EQ(detail->findChild<QLabel *>(u"typeText"_s)->text(), TaskController::formatLabel(type));
        if (i == 0)
            shot(u"task_detail_type_chip"_s);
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
    const std::pair<const char *, const char *> kinds[] = {{"contacts", "/contacts/"}, {"leads", "/records/"},
                                                           {"deals", "/deals/"},       {"teams", "/partners/"},
                                                           {"partners", "/partners/"}};
    for (const auto &[kind, path] : kinds) {
        backend.answer("GET", QString::fromLatin1(path), loopback::Answer::json(page));
        // The first opening and a search alike.
        for (const QString &search : {QString(), u"ev"_s}) {
            backend.clearRequests();
            EXPECT_EQ(runTask(add->loadPickerPage(QString::fromLatin1(kind), 1, search)).value().size(), 1) << kind;
            ASSERT_EQ(backend.requests().size(), 1) << kind; // answered at once, no refresh round
            EXPECT_EQ(backend.lastRequest().bearerToken(), "access-1") << kind;
        }
    }

    TaskFilterSheet sheet;
    backend.clearRequests();
    QList<QJsonObject> seen;
    EXPECT_EQ(runTask(sheet.loadMembers(2, u"e"_s, &seen)).value().size(), 1);
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.lastRequest().path, u"/partners/"_s);
    EXPECT_EQ(backend.lastRequest().bearerToken(), "access-1");
}

TEST_F(TaskPagesTest, DeleteAsksFirstThenLeavesAndReportsFailure)
{
    registered({taskRow(31)});
    auto *detail = openDetail(Task::fromJson(taskRow(31)));
    ASSERT_NE(detail, nullptr);

    // Cancelling sends nothing and stays.
    auto cancelled = detail->deleteShownTask();
    ASSERT_TRUE(waitUntil([&] { return dialogButton(u"Cancel"_s) != nullptr; }));
    dialogButton(u"Cancel"_s)->click();
    runTask(std::move(cancelled));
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
    EXPECT_EQ(backend.requestsTo("DELETE", u"/tasks/31/"_s).size(), 1);
    EXPECT_TRUE(waitUntil([&] { return toasts().contains(u"Operation failed"_s); })) << toasts().join(u"|"_s).toStdString();
}

TEST(AddTaskPickers, NamesStayParallelToIds)
{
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
    QTest::keyClicks(add->titleEdit(), u"   "_s);
    runTask(add->save());
    EXPECT_TRUE(add->titleError()->isVisibleTo(add));
    EXPECT_TRUE(backend.requestsTo("POST", u"/tasks/"_s).isEmpty());
    // While a save runs the app bar's spinner stands in Save's place.
    auto *spinner = add->findChild<QWidget *>(u"savingTaskIndicator"_s);
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isHidden());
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

    ctrl.associatedDealIds.assignAll({8});
    ctrl.associatedDealNames.assignAll({u"Big deal"_s});
    add->confirmAssociations(u"contacts"_s, {5, 6});
    EXPECT_TRUE(ctrl.associatedDealIds.isEmpty());
    EXPECT_EQ(ctrl.associatedContactNames.values(), (QList<QString>{u"Eve"_s, u"#6"_s}));

    // The button: its words, a blue pill with the count, a down arrow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(add->associationLabel()->text(), u"Contact"_s);
    EXPECT_TRUE(add->associationCount()->isVisibleTo(add));
    EXPECT_EQ(add->associationCount()->text(), u"2"_s);
    EXPECT_NE(test_support::findIcon(add->associationButton(), u"arrow_down"_s), nullptr);
    for (const SquarePill &pill : squarePills(*add)) // the count pill and the chips keep round ends
        ADD_FAILURE() << pill.describe().toStdString();
    // A chip goes by its close icon only.
    QList<RemovableChip *> chips = add->findChildren<RemovableChip *>(u"associationChip"_s);
    ASSERT_EQ(chips.size(), 2);
    QTest::mouseClick(chips.first()->label(), Qt::LeftButton);
    EXPECT_EQ(ctrl.associatedContactIds.size(), 2);
    chips.first()->closeButton()->click();
    EXPECT_EQ(ctrl.associatedContactNames.values(), QList<QString>{u"#6"_s});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(add->associationCount()->text(), u"1"_s);
    // A chip that goes keeps the title being typed and the form's scroll.
    ctrl.associatedContactIds.assignAll({5, 6, 7, 8});
    ctrl.associatedContactNames.assignAll({u"Eve"_s, u"#6"_s, u"#7"_s, u"#8"_s});
    QScrollArea *form = nullptr;
    for (QScrollArea *area : add->findChildren<QScrollArea *>())
        if (area->isAncestorOf(add->titleEdit()))
            form = area;
    ASSERT_TRUE(form);
    EXPECT_TRUE(keepsPlace({.field = add->titleEdit(),
                            .typed = u"Call"_s,
                            .reload = [&] {
                                ctrl.associatedContactIds.removeAt(3);
                                ctrl.associatedContactNames.removeAt(3);
                            },
                            .scrolled = {{form}}}));
    // The chooser is a bottom sheet of the five kinds; dismissing it opens nothing.
    add->associationButton()->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() != nullptr; }));
    auto *chooser = window->findChild<PickListSheet *>();
    EXPECT_EQ(chooser->shownLabels(), (QStringList{u"Contacts"_s, u"Leads"_s, u"Deals"_s, u"Teams"_s, u"Partners"_s}));
    chooser->closeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() == nullptr; }));
    EXPECT_EQ(window->findChild<UnifiedPickerBottomSheet *>(), nullptr);
}

TEST_F(TaskPagesTest, AddPageTagsDueDateAndRepeatReachTheBody)
{
    backend.answer("GET", u"/tags/autocomplete/"_s,
                   loopback::Answer::json(QJsonArray{tagOf(3, u"Urgent"_s), tagOf(4, u"Follow up"_s)}));
    TaskController &ctrl = registered({taskRow(41)});
    ASSERT_TRUE(waitUntil([&] { return ctrl.filteredTaskTags.size() == 2; }));
    router->toNamed(u"/add-new-task"_s);
    auto *add = qobject_cast<AddTaskScreen *>(router->currentPage());
    ASSERT_NE(add, nullptr);
    QCoreApplication::processEvents();
    TaskTagField *tags = add->tagField();

    // Typing narrows the suggestions; a name without a tag offers nothing to
    // create.
    QTest::keyClicks(tags->input(), u"zz"_s);
    EXPECT_TRUE(tags->panel()->isVisibleTo(add));
    EXPECT_TRUE(tags->suggestionRows().isEmpty());
    tags->input()->clear();
    QTest::keyClicks(tags->input(), u"URG"_s);
    ASSERT_EQ(tags->suggestionRows().size(), 1);
    tags->suggestionRows().at(0)->click();
    EXPECT_EQ(ctrl.selectedTags.values(), QList<QString>{u"Urgent"_s});
    EXPECT_TRUE(tags->input()->text().isEmpty());
    EXPECT_FALSE(tags->panel()->isVisibleTo(add));
    // Reopened, the same filtered list shows the tag ticked; a second tap
    // keeps it once.
    tags->toggleButton()->click();
    ASSERT_EQ(tags->suggestionRows().size(), 1);
    EXPECT_NE(test_support::findIcon(tags->suggestionRows().at(0), u"check_mark"_s), nullptr);
    tags->suggestionRows().at(0)->click();
    EXPECT_EQ(ctrl.selectedTags.size(), 1);
    EXPECT_EQ(tags->chips().size(), 1);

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
    add->timesEdit()->selectAll();
    QTest::keyClicks(add->timesEdit(), u"3"_s);
    auto pickingEnd = add->endsOnField()->pickDateTime();
    answerDatePicker(day.addDays(30));
    ASSERT_TRUE(waitUntil([&] { return ctrl.repeatEndsOn().has_value(); }));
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
    EXPECT_EQ(body.value(u"tags"_s).toArray(), QJsonArray{3});
    EXPECT_TRUE(body.value(u"due_date"_s).toString().startsWith(day.toString(Qt::ISODate) + u"T09:30"_s));
    const QJsonObject repeat = body.value(u"repeat"_s).toObject();
    EXPECT_EQ(repeat.value(u"is_repeat"_s), true);
    EXPECT_EQ(repeat.value(u"repeat_frequency"_s), u"weekly"_s);
    EXPECT_EQ(repeat.value(u"no_of_times"_s), 3);
    EXPECT_TRUE(repeat.value(u"ends_on"_s).toString().startsWith(day.addDays(30).toString(Qt::ISODate)));
}

// A tag's name keeps its "&" on its suggestion row and its chip.
TEST_F(TaskPagesTest, TagRowsAndChipsShowANameAsTyped)
{
    const QString name = u"<b>Mk</b> & R&D"_s;
    backend.answer("GET", u"/tags/autocomplete/"_s, loopback::Answer::json(QJsonArray{tagOf(3, name)}));
    TaskController &ctrl = registered({taskRow(41)});
    ASSERT_TRUE(waitUntil([&] { return ctrl.filteredTaskTags.size() == 1; }));
    router->toNamed(u"/add-new-task"_s);
    auto *add = qobject_cast<AddTaskScreen *>(router->currentPage());
    ASSERT_NE(add, nullptr);
    QCoreApplication::processEvents();
    TaskTagField *tags = add->tagField();
    tags->toggleButton()->click();
    ASSERT_EQ(tags->suggestionRows().size(), 1);
    EXPECT_EQ(test_support::shownMnemonicText(tags->suggestionRows().at(0)->text()).trimmed(), name);
    tags->suggestionRows().at(0)->click();
    ASSERT_EQ(tags->chips().size(), 1);
    EXPECT_EQ(tags->chips().at(0)->parentWidget()->findChild<QLabel *>()->text(), name);
}

TEST_F(TaskPagesTest, AssigneeSheetSearchesPicksAndClears)
{
    backend.answer("GET", u"/partners/get-all-partners/"_s, loopback::Answer::json(QJsonArray{}));
    TaskController &ctrl = registered({taskRow(41)});
    ASSERT_TRUE(waitUntil([&] { return ctrl.assignableUsersLoaded(); }));
    SessionCache::userId = 1;
    ctrl.assignableUsers.assignAll({named(1, u"me"_s), named(8, u"tia ray"_s),
                                    QJsonObject{{u"id"_s, 9}, {u"email"_s, u"x@y.io"_s}}});
    router->toNamed(u"/add-new-task"_s);
    auto *add = qobject_cast<AddTaskScreen *>(router->currentPage());
    ASSERT_NE(add, nullptr);
    QCoreApplication::processEvents();
    auto sheetOf = [&] { return window->findChild<TaskAssigneeSheet *>(); };

    auto picking = add->pickAssignee();
    ASSERT_TRUE(waitUntil([&] { return sheetOf() != nullptr; }));
    TaskAssigneeSheet *sheet = sheetOf();
    ASSERT_EQ(sheet->rows().size(), 3);
    EXPECT_EQ(sheet->rows().at(2)->text(), u"x@y.io"_s);
    EXPECT_EQ(sheet->findChildren<QLabel *>(u"myselfLabel"_s).size(), 1);
    EXPECT_EQ(sheet->clearButton(), nullptr);
    EXPECT_TRUE(test_support::findIcon(sheet->searchEdit(), u"search"_s)); // the app's own, with or without a theme
    QTest::keyClicks(sheet->searchEdit(), u"TI"_s);
    ASSERT_EQ(sheet->rows().size(), 1);
    EXPECT_TRUE(settleAnimations());
    shot(u"task_assignee_sheet"_s);
    sheet->rows().at(0)->click();
    ASSERT_TRUE(waitUntil([&] { return ctrl.assigneeId() == 8; }));
    EXPECT_EQ(add->assigneeField()->shownText(), u"Tia Ray"_s);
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
    EXPECT_EQ(add_task::capitaliseWords(u"every OTHER day"_s), u"Every Other Day"_s);
}

TEST_F(TaskPagesTest, EditSavesThatTaskAndLeaves)
{
    registered({taskRow(51)});
    router->toNamed(u"/task-detail"_s, {{u"task"_s, QVariant::fromValue(Task::fromJson(taskRow(51)))}});
    auto *detail = qobject_cast<TaskDetailScreen *>(router->currentPage());
    ASSERT_NE(detail, nullptr);
    detail->editButton()->click();
    auto *edit = qobject_cast<AddTaskScreen *>(router->currentPage());
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isEditing());
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->titleEdit()->text(), u"Task 51"_s);
    shot(u"task_edit"_s);

    backend.answer("PUT", u"/tasks/51/"_s, loopback::Answer::json(taskRow(51)));
    runTask(edit->save());
    EXPECT_EQ(backend.requestsTo("PUT", u"/tasks/51/"_s).size(), 1);
    EXPECT_EQ(router->currentRoute(), u"/task-detail"_s);

    // A refused save stays with its message.
    router->toNamed(u"/add-new-task"_s, {{u"task"_s, QVariant::fromValue(Task::fromJson(taskRow(51)))}});
    auto *again = qobject_cast<AddTaskScreen *>(router->currentPage());
    QCoreApplication::processEvents();
    backend.answer("PUT", u"/tasks/51/"_s, loopback::Answer::raw({}, "application/json", 500));
    runTask(again->save());
    EXPECT_EQ(router->currentRoute(), u"/add-new-task"_s);
    EXPECT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
}

TEST(TaskFilterTexts, MemberLabelIdAndTagColour)
{
    const QJsonObject withUser{{u"id"_s, 9}, {u"user"_s, QJsonObject{{u"id"_s, 3}, {u"full_name"_s, u"Ann Lee"_s}}}};
    EXPECT_EQ(task_filter::memberLabel(withUser), u"Ann Lee"_s);
    EXPECT_EQ(task_filter::memberId(withUser), 3);
    const QJsonObject business{{u"id"_s, 4}, {u"business_name"_s, u"Acme"_s}};
    EXPECT_EQ(task_filter::memberLabel(business), u"Acme"_s);
    EXPECT_EQ(task_filter::memberId(business), 4);
    EXPECT_EQ(task_filter::memberLabel(QJsonObject{{u"id"_s, 5}}), u"Unknown"_s);
    EXPECT_EQ(task_filter::tagColor(-1), QColor(0xFF009688));
    EXPECT_EQ(task_filter::tagColor(7), QColor(0xFF2196F3));
}

TEST_F(TaskPagesTest, FilterSheetAppliesAndAssigneePickerKeepsAssignableUsers)
{
    TaskController &ctrl = registered({taskRow(61)});
    ctrl.assignableUsers.assignAll({QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Me"_s}}});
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
    ctrl.onFilterChanged();
    runTask(sheet.apply());
    ASSERT_EQ(backend.lastRequest().queryValue("title"), u"call"_s);
    ASSERT_TRUE(backend.lastRequest().hasQueryItem(u"assigned_to__id"_s));
    ASSERT_TRUE(sheet.clearButton()->isEnabled());

    runTask(sheet.clearAll());
    EXPECT_EQ(backend.lastRequest().path, u"/tasks/"_s);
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
    const QDate today(2026, 6, 10);
    struct Case {
        DateBox box;
        std::optional<QDate> start, end;
        std::optional<task_filter::DateWindow> expected;
    };
    const QDate d1(2026, 7, 1), d2(2026, 8, 1);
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
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << int(c.box);
        if (got) {
            EXPECT_EQ(got->first, c.expected->first) << int(c.box);
            EXPECT_EQ(got->initial, c.expected->initial) << int(c.box);
            EXPECT_EQ(got->last, c.expected->last) << int(c.box);
        }
    }
    const QJsonObject full{{u"id"_s, 2}, {u"business_name"_s, u"Acme"_s},
                           {u"user"_s, QJsonObject{{u"id"_s, 7}, {u"name"_s, u"Ann"_s}, {u"email"_s, u"a@x.io"_s}}}};
    EXPECT_EQ(task_filter::creatorText(full), u"Ann • a@x.io (Acme)"_s);
    EXPECT_EQ(task_filter::updaterText(full), u"Ann"_s);
    EXPECT_EQ(task_filter::creatorText(QJsonObject{{u"id"_s, 3}}), QString());
    EXPECT_EQ(task_filter::reminderLabel(u"1h"_s), u"1 Hour Before"_s);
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
    pickInSheet(sheet->reminderBox(), 3,
                {u"No Reminder"_s, u"Add Task Due Time"_s, u"30 Minutes Before"_s, u"1 Hour Before"_s,
                 u"1 Day Before"_s, u"1 Week Before"_s});
    EXPECT_EQ(ctrl.filterReminder(), u"1h"_s);
    EXPECT_EQ(sheet->reminderBox()->shownText(), u"1 Hour Before"_s);
    EXPECT_EQ(ctrl.filterIsRepeat(), true);
    ctrl.filterCreatedBy.assignAll({QJsonObject{{u"id"_s, 2}, {u"business_name"_s, u"Acme"_s},
                                                {u"user"_s, QJsonObject{{u"id"_s, 7}, {u"name"_s, u"Ann"_s}}}}});
    EXPECT_EQ(sheet->createdByButton()->text(), u"Ann (Acme)"_s);
    ctrl.selectFilterAssignee(5, u"Bo"_s);
    ASSERT_TRUE(sheet->assigneeChip()->isVisibleTo(sheet));
    shot(u"task_filter_sheet"_s);
    for (const SquarePill &pill : squarePills(*sheet))
        ADD_FAILURE() << pill.describe().toStdString();
    sheet->assigneeChip()->click();
    EXPECT_FALSE(ctrl.filterAssigneeId().has_value());

    runTask(sheet->apply());
    const auto request = backend.lastRequest();
    EXPECT_EQ(request.path, u"/tasks/"_s);
    EXPECT_EQ(request.queryValue("tags"), u"4"_s);
    EXPECT_EQ(request.queryValue("due_after"), today.addDays(30).toString(Qt::ISODate));
    EXPECT_EQ(request.queryValue("is_repeat"), u"true"_s);
    EXPECT_EQ(request.queryValue("reminder"), u"1h"_s);
    EXPECT_EQ(request.queryValue("created_by"), u"7"_s);
    EXPECT_TRUE(request.queryValue("due_before").isEmpty());
}

} // namespace

namespace {

DropdownOptionModel option(const QString &value, const QString &label, int order)
{
    return DropdownOptionModel::fromJson(statusOption(value, label, order));
}

// The entry of an open option menu with `value`, or null.
QWidget *menuEntry(QWidget *window, const QString &value)
{
    for (QWidget *entry : window->findChildren<QWidget *>(u"menuEntry"_s))
        if (entry->property("entryValue").toString() == value && entry->isVisible())
            return entry;
    return nullptr;
}

// Runs what is waiting, deferred deletes included.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

class TaskListTest : public TaskPagesTest
{
protected:
    // "/tasks" over `ctrl`, with its status and priority options.
    TaskScreen *openList(TaskController &ctrl)
    {
        ctrl.taskStatusOptions.assignAll({option(u"to-do"_s, u"To Do"_s, 0), option(u"in_progress"_s, u"In Progress"_s, 1),
                                          option(u"completed"_s, u"Completed"_s, 2)});
        ctrl.taskPriorityOptions.assignAll(
            {option(u"low"_s, u"Low"_s, 0), option(u"medium"_s, u"Medium"_s, 1), option(u"high"_s, u"High"_s, 2)});
        router->toNamed(u"/tasks"_s);
        settle();
        return qobject_cast<TaskScreen *>(router->currentPage());
    }
};

// A chip's menu changes the task in place and says so; the current value
// sends nothing; a refusal shows the reason.
TEST_F(TaskListTest, ChipsChangeStatusAndPriority)
{
    TaskController &ctrl = registered({taskRow(11), taskRow(12)});
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->tiles().size(), 2);
    TaskListTile *tile = list->tiles().at(0);
    EXPECT_EQ(tile->statusChip()->shownLabel(), u"Status : To Do"_s);
    EXPECT_EQ(tile->priorityChip()->shownLabel(), u"Priority : Medium"_s);
    EXPECT_EQ(tile->statusChip()->menuEntries().size(), 3); // no entry for adding options

    runTask(tile->priorityChip()->choose(u"medium"_s));
    EXPECT_TRUE(backend.requestsTo("PATCH", u"/tasks/11/"_s).isEmpty());

    backend.answer("PATCH", u"/tasks/11/"_s, loopback::Answer::json(taskRow(11, u"completed"_s)));
    tile->statusChip()->openMenu();
    ASSERT_TRUE(waitUntil([&] { return menuEntry(window.get(), u"completed"_s) != nullptr; }));
    QTest::mouseClick(menuEntry(window.get(), u"completed"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return toasts().contains(u"Status updated successfully"_s); }));
    const auto patches = backend.requestsTo("PATCH", u"/tasks/11/"_s);
    ASSERT_EQ(patches.size(), 1);
    EXPECT_EQ(patches.at(0).jsonObject(), (QJsonObject{{u"status"_s, u"completed"_s}}));
    EXPECT_FALSE(backend.requestsTo("GET", u"/tasks/"_s).isEmpty()); // the list reloads

    backend.answer("PATCH", u"/tasks/12/"_s, loopback::Answer::detail(400, u"Not allowed"_s));
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isLoading() && list->tiles().size() == 2; }));
    settle();
    runTask(list->tiles().at(1)->priorityChip()->choose(u"high"_s));
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isUpdatingInline(); }));
    const QString expected = ctrl.errorMessage().isEmpty() ? u"Failed to update priority"_s : ctrl.errorMessage();
    EXPECT_TRUE(waitUntil([&] { return toasts().contains(expected); })) << toasts().join(u"|"_s).toStdString();
    EXPECT_EQ(backend.requestsTo("PATCH", u"/tasks/12/"_s).at(0).jsonObject(), (QJsonObject{{u"priority"_s, u"high"_s}}));
}

// A long press starts picking with that task; picking hides the tabs,
// search and quick add and stills the chips. An empty tab offers "Refresh",
// and the placeholder tiles stand in while the list loads.
TEST_F(TaskListTest, LongPressPicksAndEmptyTabRefreshes)
{
    TaskController &ctrl = registered({taskRow(11), taskRow(12)});
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->tiles().size(), 2);
    {
        TestClock clock;
        TaskListTile *tile = list->tiles().at(0);
        QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(80, 20));
        clock.step(TaskListTile::kLongPressMs + 50);
        QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(80, 20));
    }
    EXPECT_TRUE(ctrl.isSelectionMode());
    EXPECT_EQ(ctrl.selectedTaskIds(), QList<qint64>{11});
    settle();
    EXPECT_FALSE(list->quickAddRow()->isVisibleTo(list));
    EXPECT_TRUE(list->tiles().at(0)->isSelected());
    EXPECT_TRUE(list->tiles().at(1)->statusChip()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseClick(list->tiles().at(1), Qt::LeftButton, {}, QPoint(80, 20));
    EXPECT_EQ(ctrl.selectedTaskIds(), (QList<qint64>{11, 12}));
    settle();
    EXPECT_EQ(list->deleteButton()->text(), u"Delete (2)"_s);
    ctrl.clearTaskSelection();

    backend.answer("GET", u"/tasks/"_s, loopback::Answer::json(tasksPage({})));
    list->selectTab(3);
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isLoading() && list->emptyState() != nullptr; }));
    EXPECT_FALSE(test_support::labelsShowing(list->emptyState(), u"No tasks found"_s).isEmpty());
    ASSERT_NE(list->emptyState()->primaryButton(), nullptr);
    EXPECT_EQ(list->emptyState()->primaryButton()->text(), u"Refresh"_s);

    backend.answer("GET", u"/tasks/"_s,
                   loopback::Answer::json(tasksPage({taskRow(13, u"completed"_s)})).withDelay(std::chrono::milliseconds(300)));
    backend.clearRequests();
    list->emptyState()->primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return list->placeholder() != nullptr; }));
    EXPECT_TRUE(list->tiles().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !ctrl.isLoading() && list->tiles().size() == 1; }));
    EXPECT_EQ(list->placeholder(), nullptr);
    EXPECT_TRUE(list->tiles().at(0)->showsCompletedCheck());
    EXPECT_EQ(backend.requestsTo("GET", u"/tasks/"_s).size(), 1);
}

// The list keeps its cards: picking one changes the looks of the cards in
// place, and a reload whose tasks read the same makes no card anew. The bar
// shows a plus icon, the chips read key " : " label, the search floats, and
// the delete question follows the selection while it stands.
TEST_F(TaskListTest, CardsStayWhilePickingAndTheQuestionFollowsTheCount)
{
    TaskController &ctrl = registered({taskRow(11), taskRow(12)});
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->tiles().size(), 2);
    EXPECT_TRUE(test_support::findIcon(list->findChild<QAbstractButton *>(u"addTaskButton"_s), u"plus"_s));
    ASSERT_NE(list->searchHeader(), nullptr);
    EXPECT_TRUE(list->searchHeader()->header()->isAncestorOf(list->findChild<QWidget *>(u"taskSearch"_s)));
    const QList<TaskListTile *> before = list->tiles();
    const int made = list->tilesMade();

    ctrl.toggleSelectionMode();
    ctrl.toggleTaskSelection(11);
    settle();
    EXPECT_EQ(list->tiles(), before);
    EXPECT_EQ(list->tilesMade(), made);
    EXPECT_TRUE(list->tiles().at(0)->isSelected());
    EXPECT_FALSE(list->tiles().at(1)->isSelected());
    EXPECT_TRUE(list->tiles().at(1)->statusChip()->testAttribute(Qt::WA_TransparentForMouseEvents));

    auto deleting = list->deleteSelected();
    QWidget *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<QWidget *>(u"deleteTasksDialog"_s)) != nullptr; }));
    auto *question = dialog->findChild<QLabel *>(u"text"_s);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(), u"Are you sure you want to delete 1 task(s)?"_s);
    ctrl.toggleTaskSelection(12);
    EXPECT_EQ(question->text(), u"Are you sure you want to delete 2 task(s)?"_s);
    for (auto *button : dialog->findChildren<QAbstractButton *>())
        if (button->text() == u"Cancel")
            button->click();
    runTask(std::move(deleting));
    EXPECT_TRUE(backend.requestsTo("DELETE", u"/tasks/11/"_s).isEmpty());
    ctrl.clearTaskSelection();
    if (ctrl.isSelectionMode())
        ctrl.toggleSelectionMode();

    // A change the cards do not show keeps every card; a renamed task
    // makes its own card anew and no other.
    QList<Task> rows = ctrl.tasks();
    rows[0].notes = u"Bring the contract"_s;
    ctrl.tasks.assignAll(rows);
    settle();
    EXPECT_EQ(list->tiles(), before);
    EXPECT_EQ(list->tilesMade(), made);
    rows[1].title = u"Renamed"_s;
    ctrl.tasks.assignAll(rows);
    settle();
    ASSERT_EQ(list->tiles().size(), 2);
    EXPECT_EQ(list->tiles().at(0), before.at(0));
    EXPECT_EQ(list->tiles().at(1)->titleText(), u"Renamed"_s);
    EXPECT_EQ(list->tilesMade(), made + 1);

    ctrl.appliedFilters.assignAll({AppliedFilter{u"Task Type"_s, u"Call"_s, {}}});
    settle();
    ASSERT_EQ(list->chipsRow()->chips().size(), 1);
    EXPECT_EQ(list->chipsRow()->chips().at(0)->label(), u"Task Type : Call"_s);
    EXPECT_TRUE(list->chipsRow()->isVisibleTo(list));
    EXPECT_EQ(list->chipsRow()->clearAllButton()->text(), u"Clear All"_s);
    // A filter that stays applied keeps its chip when another is added.
    AppFilterChip *callChip = list->chipsRow()->chips().at(0);
    ctrl.appliedFilters.assignAll(
        {AppliedFilter{u"Task Type"_s, u"Call"_s, {}}, AppliedFilter{u"Priority"_s, u"High"_s, {}}});
    settle();
    ASSERT_EQ(list->chipsRow()->chips().size(), 2);
    EXPECT_EQ(list->chipsRow()->chips().at(0), callChip);
    EXPECT_EQ(list->chipsRow()->chips().at(1)->label(), u"Priority : High"_s);
    ctrl.appliedFilters.assignAll({AppliedFilter{u"Task Type"_s, u"Call"_s, {}}});
    settle();
    ASSERT_EQ(list->chipsRow()->chips().size(), 1);
    AppLookScope look(*window, QSize(400, 760));
    settle();
    shot(u"task_list_chips"_s);
}

// Pulling up loads the next page (a failure ends as failed and keeps the
// list); pulling down reloads the first.
TEST_F(TaskListTest, PullsRefreshAndLoadMore)
{
    TaskController &ctrl = registered({taskRow(11), taskRow(12)});
    bool failNext = true;
    backend.handle("GET", u"/tasks/"_s, [&failNext](const loopback::RecordedRequest &request) {
        if (request.queryValue(u"page"_s) == u"2") {
            if (std::exchange(failNext, false))
                return loopback::Answer::detail(500, u"Busy"_s);
            return loopback::Answer::json(tasksPage({taskRow(13)}));
        }
        return loopback::Answer::json(tasksPage({taskRow(11), taskRow(12)}, u"http://next/?page=2"_s));
    });
    runTask(ctrl.fetchTasks());
    ASSERT_TRUE(ctrl.hasMore());
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->smartRefresh()->enablePullUp());

    // The second page fails, then comes, and is the last.
    for (const auto expected : {RefreshController::LoadState::Failed, RefreshController::LoadState::NoMore}) {
        list->smartRefresh()->pullUp(AppSmartRefresh::kThreshold + 20);
        list->smartRefresh()->releasePull();
        ASSERT_TRUE(waitUntil([&] { return list->smartRefresh()->state()->loadState() == expected; }))
            << int(list->smartRefresh()->state()->loadState());
        settle();
    }
    EXPECT_EQ(list->tiles().size(), 3);
    EXPECT_EQ(backend.requestsTo("GET", u"/tasks/"_s).last().queryValue(u"page"_s), u"2"_s);
    EXPECT_FALSE(list->smartRefresh()->enablePullUp());

    backend.clearRequests();
    list->smartRefresh()->pullDown(AppSmartRefresh::kThreshold + 20);
    list->smartRefresh()->releasePull();
    ASSERT_TRUE(waitUntil([&] {
        return list->smartRefresh()->state()->refreshState() == RefreshController::RefreshState::Completed;
    }));
    EXPECT_EQ(backend.requestsTo("GET", u"/tasks/"_s).last().queryValue(u"page"_s), u"1"_s);
    settle();
    EXPECT_EQ(list->tiles().size(), 2);
}

// The quick-add row: its actions from the third character, the fixed
// priority and type choices, a due date within a year, and the assignee
// sheet that falls back to the signed-in user; the check saves it all.
TEST_F(TaskListTest, QuickAddPicksAndSaves)
{
    SessionCache::userId = 8;
    TaskController &ctrl = registered({taskRow(11)});
    ctrl.assignableUsers.assignAll({named(3, u"Ann"_s), named(8, u"Sam"_s)});
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    InlineTaskQuickAdd *row = list->quickAddRow();
    QTest::keyClicks(row->titleEdit(), u"ab"_s);
    EXPECT_FALSE(row->confirmButton()->isVisible());
    QTest::keyClicks(row->titleEdit(), u"c"_s);
    EXPECT_TRUE(row->confirmButton()->isVisible());
    EXPECT_TRUE(row->closeButton()->isVisible());
    row->closeButton()->click();
    EXPECT_TRUE(row->titleEdit()->text().isEmpty());
    EXPECT_FALSE(row->confirmButton()->isVisible());

    struct Pick {
        QAbstractButton *button;
        QStringList labels;
        int index;
        std::function<QString()> stored;
        QString expected;
    };
    const QList<Pick> picks{
        {row->priorityButton(), {u"None"_s, u"Low"_s, u"Medium"_s, u"High"_s}, 3, [&] { return ctrl.selectedPriority(); }, u"High"_s},
        {row->typeButton(), {u"To-Do"_s, u"Email"_s, u"Whatsapp"_s, u"Call"_s}, 2, [&] { return ctrl.selectedTaskType(); }, u"WhatsApp"_s},
    };
    for (const Pick &pick : picks) {
        pick.button->click();
        ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() != nullptr; }));
        auto *sheet = window->findChild<PickListSheet *>();
        EXPECT_EQ(sheet->shownLabels(), pick.labels);
        sheet->row(pick.index)->click();
        ASSERT_TRUE(waitUntil([&] { return pick.stored() == pick.expected; })) << pick.stored().toStdString();
        ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() == nullptr; }));
    }

    const QDate today = platform::Clock::currentDateTime().date();
    row->dueDateButton()->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<DatePickerDialog *>() != nullptr; }));
    auto *calendar = window->findChild<DatePickerDialog *>()->calendar();
    EXPECT_EQ(calendar->minimumDate(), today);
    EXPECT_EQ(calendar->maximumDate(), today.addDays(365));
    answerDatePicker(today.addDays(3));
    ASSERT_TRUE(waitUntil([&] { return ctrl.selectedDueDate().has_value(); }));
    EXPECT_EQ(ctrl.selectedDueDate()->date(), today.addDays(3));

    // Dismissing the sheet without a choice leaves the signed-in user assigned.
    EXPECT_FALSE(ctrl.assigneeId().has_value());
    row->assigneeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return window->findChild<TaskAssigneeSheet *>() != nullptr; }));
    EXPECT_TRUE(settleAnimations());
    overlay->closeTopLayer();
    ASSERT_TRUE(waitUntil([&] { return ctrl.assigneeId() == 8; }));

    backend.answer("POST", u"/tasks/"_s, loopback::Answer::json(taskRow(99), 201));
    QTest::keyClicks(row->titleEdit(), u"Call back"_s);
    row->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("POST", u"/tasks/"_s).isEmpty(); }));
    const QJsonObject body = backend.requestsTo("POST", u"/tasks/"_s).at(0).jsonObject();
    EXPECT_EQ(body.value(u"title"_s).toString(), u"Call back"_s);
    EXPECT_EQ(body.value(u"priority"_s).toString(), u"high"_s);
    EXPECT_EQ(body.value(u"task_type"_s).toString(), u"whatsapp"_s);
    EXPECT_EQ(body.value(u"assigned_to"_s).toInteger(), 8);
    EXPECT_TRUE(body.value(u"due_date"_s).toString().startsWith(today.addDays(3).toString(Qt::ISODate)));
    ASSERT_TRUE(waitUntil([&] { return row->titleEdit()->text().isEmpty(); }));
    SessionCache::userId = 0;
}

// The save of the quick add answered after the controller ended: nothing of
// it is read (the check stays off, the page keeps its text).
TEST_F(TaskListTest, QuickAddSaveOutlivesItsController)
{
    TaskController &ctrl = registered({taskRow(11)});
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    backend.answer("POST", u"/tasks/"_s,
                   loopback::Answer::json(taskRow(99), 201).withDelay(std::chrono::milliseconds(200)));
    QTest::keyClicks(list->quickAdd(), u"Follow up"_s);
    list->quickAddConfirm()->click();
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("POST", u"/tasks/"_s).isEmpty(); }));
    const qsizetype sent = backend.answersSent();
    platform::Locator::instance().remove<TaskController>();
    ASSERT_TRUE(waitUntil([&] { return backend.answersSent() > sent; }));
    settle();
    EXPECT_EQ(list->quickAdd()->text(), u"Follow up"_s);
}

// The detail's delete leaves the page first; when that ends the controller
// the page registered, its late answer is read by no one.
TEST_F(TaskPagesTest, DetailDeleteOutlivesTheRouteThatHeldTheController)
{
    backend.answer("GET", u"/tasks/"_s, loopback::Answer::json(tasksPage({taskRow(31)})));
    backend.answer("DELETE", u"/tasks/31/"_s,
                   loopback::Answer::detail(500, u"Busy"_s).withDelay(std::chrono::milliseconds(200)));
    auto *detail = openDetail(Task::fromJson(taskRow(31)));
    ASSERT_NE(detail, nullptr);
    QPointer<TaskController> ctrl(platform::Locator::instance().tryFind<TaskController>());
    ASSERT_TRUE(ctrl);
    ASSERT_TRUE(waitUntil([&] { return detail->deleteButton() != nullptr; }));

    auto deleting = detail->deleteShownTask();
    ASSERT_TRUE(waitUntil([&] { return dialogButton(u"Delete"_s) != nullptr; }));
    dialogButton(u"Delete"_s)->click();
    runTask(std::move(deleting));
    EXPECT_EQ(router->currentRoute(), u"/home"_s);
    EXPECT_FALSE(ctrl);
    EXPECT_EQ(backend.requestsTo("DELETE", u"/tasks/31/"_s).size(), 1);
    settle();
    EXPECT_TRUE(toasts().isEmpty()) << toasts().join(u"|"_s).toStdString();
}

// The detail page is drawn again only when its own task changed: another
// task's change (or a reload bringing it back as it was) keeps the page.
TEST_F(TaskPagesTest, DetailKeepsItsWidgetsWhileItsTaskStaysTheSame)
{
    TaskController &ctrl = registered({taskRow(51), taskRow(52)});
    auto *detail = openDetail(ctrl.tasks().first());
    ASSERT_NE(detail, nullptr);
    auto *title = detail->findChild<QLabel *>(u"taskDetailTitle"_s);
    ASSERT_NE(title, nullptr);
    QList<Task> rows = ctrl.tasks();
    rows[1].title = u"Another"_s;
    ctrl.tasks.assignAll(rows);
    QCoreApplication::processEvents();
    EXPECT_EQ(detail->findChild<QLabel *>(u"taskDetailTitle"_s), title);
    rows[0].title = u"Renamed"_s;
    ctrl.tasks.assignAll(rows);
    QCoreApplication::processEvents();
    bool renamedShown = false;
    for (QLabel *label : detail->findChildren<QLabel *>(u"taskDetailTitle"_s))
        renamedShown |= label->text() == u"Renamed"_s;
    EXPECT_TRUE(renamedShown);
}

// Names, assignees and tags from the server show as typed on the detail.
TEST_F(TaskPagesTest, DetailShowsOutsideTextAsTyped)
{
    using test_support::kMarkupValue;
    QJsonObject row = taskRow(51);
    row[u"title"_s] = kMarkupValue;
    row[u"assigned_to"_s] = 4;
    row[u"assigned_to_detail"_s] = QJsonObject{{u"id"_s, 4}, {u"name"_s, kMarkupValue}};
    row[u"tags"_s] = QJsonArray{tagOf(6, kMarkupValue)};
    // Notes are saved as plain text: every word and line break stays.
    row[u"notes"_s] = u"Call <after 5pm>\nbring &lt;docs&gt;"_s;
    registered({row});
    auto *detail = openDetail(Task::fromJson(row));
    ASSERT_NE(detail, nullptr);
    for (const char *name : {"taskDetailTitle", "taskDetailAssignee", "taskDetailTag"}) {
        auto *label = detail->findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(test_support::shownText(label), kMarkupValue) << name;
    }
    auto *notes = detail->findChild<AppHtmlView *>(u"taskDetailNotes"_s);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->document()->toPlainText(), u"Call <after 5pm>\nbring &lt;docs&gt;"_s);
    for (QLabel *label : test_support::labelsShowing(detail, u"Mk"_s))
        EXPECT_EQ(test_support::shownText(label), kMarkupValue) << label->objectName().toStdString();
    AppLookScope look(*window, QSize(400, 760));
    settle();
    shot(u"task_detail_markup"_s);
}

// Saving the tags sends back, by id, every tag of the task the user left
// alone, also those the loaded catalogue does not name.
TEST_F(TaskPagesTest, TagsDialogKeepsTagsTheCatalogueLacks)
{
    TaskController &ctrl = registered({taskRow(61)});
    ctrl.allTaskTags.assignAll({tagOf(1, u"Billing"_s), tagOf(2, u"Urgent"_s)});
    QJsonObject row = taskRow(61);
    row[u"tags"_s] = QJsonArray{tagOf(1, u"Billing"_s), QJsonObject{{u"id"_s, 7}, {u"name"_s, u"Legacy"_s}},
                                QJsonObject{{u"id"_s, 9}}};
    backend.answer("PATCH", u"/tasks/61/"_s, loopback::Answer::json(row));
    auto *dialog = new EditTagsDialog(ctrl, Task::fromJson(row));
    window->layout()->addWidget(dialog);
    dialog->show();
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text().contains(u"Edit"_s) && button->isVisibleTo(dialog))
            button->click();
    ASSERT_NE(dialog->input(), nullptr);
    EXPECT_EQ(dialog->selectedNames(), (QStringList{u"Billing"_s, u"Legacy"_s}));
    dialog->addByName(u"urgent"_s);
    dialog->primaryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("PATCH", u"/tasks/61/"_s).isEmpty(); }));
    EXPECT_EQ(backend.requestsTo("PATCH", u"/tasks/61/"_s).at(0).jsonObject().value(u"tags"_s),
              (QJsonArray{1, 7, 9, 2}));
}

// The list at its size, with a task whose names hold markup.
TEST_F(TaskListTest, ListLooksAtItsSize)
{
    using test_support::kMarkupValue;
    QJsonObject marked = taskRow(71);
    marked[u"title"_s] = kMarkupValue;
    marked[u"assigned_to_detail"_s] = QJsonObject{{u"id"_s, 4}, {u"name"_s, kMarkupValue}};
    marked[u"due_date"_s] = platform::Clock::currentDateTime().addDays(-3).toString(Qt::ISODate);
    QJsonObject done = taskRow(72, u"completed"_s);
    done[u"task_type"_s] = u"whatsapp"_s;
    QJsonObject todo = taskRow(73, u"in_progress"_s);
    todo[u"task_type"_s] = u"to-do"_s;
    todo[u"priority"_s] = u"high"_s;
    TaskController &ctrl = registered({marked, done, todo});
    AppLookScope look(*window, QSize(400, 760));
    TaskScreen *list = openList(ctrl);
    ASSERT_NE(list, nullptr);
    settle();
    ASSERT_EQ(list->tiles().size(), 3);
    EXPECT_EQ(list->tiles().at(0)->titleText(), kMarkupValue);
    EXPECT_EQ(list->tiles().at(0)->assigneeText(), kMarkupValue);
    EXPECT_EQ(list->tiles().at(0)->dueText(), u"3 days ago"_s);
    EXPECT_EQ(list->tiles().at(1)->discColor(), QColor::fromRgba(0xFF009056));
    EXPECT_EQ(list->tiles().at(2)->discColor(), QColor::fromRgba(0xFFFF6F00));
    shot(u"task_list_cards"_s);
    ctrl.toggleSelectionMode();
    ctrl.toggleTaskSelection(72);
    settle();
    shot(u"task_list_cards_selecting"_s);
    ctrl.toggleSelectionMode();
    backend.answer("GET", u"/tasks/"_s, loopback::Answer::json(tasksPage({})).withDelay(std::chrono::milliseconds(300)));
    [[maybe_unused]] auto loading = ctrl.refreshTasks();
    ASSERT_TRUE(waitUntil([&] { return list->placeholder() != nullptr; }));
    settle();
    shot(u"task_list_cards_loading"_s);
    ASSERT_TRUE(waitUntil([&] { return list->emptyState() != nullptr; }));
    settle();
    shot(u"task_list_cards_empty"_s);
}
