/*
 * Runs the task pages in a 390 by 800 window, with a real router and overlay host working over one
 * stacked widget. A test usually registers a loaded controller, opens a page by its route, answers
 * the sheets and dialogs that appear, and then reads the toasts or the backend's requests. The
 * Locator and the router instance are shared by the whole process, so teardown has to clear the
 * one and restore the other. The waiting helpers poll until widgets exist or are gone, because
 * pages and dialogs finish their work in the event loop.
 */
#pragma once

// The small-screen task pages' fixture: a phone-sized window with the task
// routes, and the helpers that open pages, answer pickers and read toasts.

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

inline QJsonObject named(qint64 id, const QString &name) { return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}}; }
inline QJsonObject tagOf(qint64 id, const QString &name) { return {{QStringLiteral("id"), id}, {QStringLiteral("tag_name"), name}}; }

class TaskPagesTest : public TasksTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        // The base goes first so that the backend and the signed-in user are there before a page
        // or controller asks for data.
        TasksTest::SetUp();
        screens = new QStackedWidget;
        openPageWindow(QSize(390, 800), Margins::none, screens);
        overlay = platform::OverlayHost::of(window.get());
        // With no transition time, toasts and page changes need no extra wait for an animation.
        overlay->setToastTransitionDuration(0);
        // Makes a route builder that shows a plain label. The name is captured by value because
        // the builder is called long after this lambda has returned.
        auto page = [](QString name) {
            return [name](const QVariantMap &) { return new QLabel(name); };
        };
        router = std::make_unique<platform::Router>(
            QList<platform::RouteDefinition>{
                {QStringLiteral("/home"), {}, page(QStringLiteral("home"))},
                {QStringLiteral("/tasks"), {}, [](const QVariantMap &) { return new TaskScreen; }},
                {QStringLiteral("/task-detail"), {}, [](const QVariantMap &args) { return new TaskDetailScreen(args); }},
                {QStringLiteral("/add-new-task"), {}, [](const QVariantMap &args) { return new AddTaskScreen(args); }}},
            screens);
        router->setTransitionDuration(0);
        // The current instance is saved before it is replaced, so that TearDown can put it back.
        previousRouter = platform::Router::instance();
        platform::Router::setInstance(router.get());
        router->offAllNamed(QStringLiteral("/home"));
        window->show();
    }

    void TearDown() override
    {
        // Layers are closed first, while the window and overlay still exist, and the wait lets
        // their closing finish. The global router pointer is restored before router.reset(),
        // otherwise it would point at a destroyed object. The router goes before the window
        // because it was built over the window's stacked widget.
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
        // The reference is taken before the move. Moving a unique_ptr hands over ownership but
        // leaves the controller at its address, so the reference holds until the Locator is reset.
        TaskController &ctrl = *owned;
        platform::Locator::instance().put(std::move(owned));
        // Registering can start loads of its own, so this waits until the controller is idle and
        // holds as many tasks as there are rows. It is an EXPECT because ASSERT cannot be used in
        // a function that returns a value; on a timeout the caller still gets the controller.
        EXPECT_TRUE(waitUntil([&] { return !ctrl.isLoading() && ctrl.tasks.size() == rows.size(); }))
            << ctrl.tasks.size() << " " << backend.requests().size();
        return ctrl;
    }

    // A registered controller over one task whose tag catalogue is `tags`,
    // once the tags are in.
    TaskController &registeredWithTags(const QJsonArray &tags)
    {
        // The answer has to be in place before the controller is registered, since the tags are
        // fetched from then on. registered() waits for the tasks alone, hence the second wait for
        // the tags.
        backend.answer("GET", QStringLiteral("/tags/autocomplete/"), loopback::Answer::json(tags));
        TaskController &ctrl = registered({taskRow(41)});
        EXPECT_TRUE(waitUntil([&] { return ctrl.filteredTaskTags.size() == tags.size(); }));
        return ctrl;
    }

    // "/add-new-task" opened without a task, laid out.
    AddTaskScreen *openAdd()
    {
        router->toNamed(QStringLiteral("/add-new-task"));
        // The cast gives null when the route led to another kind of page.
        auto *add = qobject_cast<AddTaskScreen *>(router->currentPage());
        QCoreApplication::processEvents();
        return add;
    }

    // The task travels in the route arguments under "task", wrapped in a QVariant. Unlike
    // openAdd(), this helper runs no events itself, so a test that measures the page should
    // process them first.
    TaskDetailScreen *openDetail(const Task &task)
    {
        router->toNamed(QStringLiteral("/task-detail"), {{QStringLiteral("task"), QVariant::fromValue(task)}});
        return qobject_cast<TaskDetailScreen *>(router->currentPage());
    }

    // The button with `text` of the open delete question, or null.
    QAbstractButton *dialogButton(const QString &text) const
    {
        QWidget *dialog = window->findChild<QWidget *>(QStringLiteral("deleteTaskDialog"));
        if (!dialog)
            return nullptr;
        // isVisible() also requires the parents to be shown, so a button with the right text in a
        // hidden part of the dialog is passed over.
        for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->text() == text && button->isVisible())
                return button;
        return nullptr;
    }

    QStringList toasts() const
    {
        // Joins the recorded messages with the cards now on the window. The recorded ones come
        // first whatever their age, so look for a text in the list rather than at a position.
        QStringList texts = messages.texts();
        for (ToastCard *card : window->findChildren<ToastCard *>())
            texts.append(card->message());
        return texts;
    }

    void shot(const QString &name) const { saveShot(*window, QStringLiteral("tasks"), name); }

    // Opens the field's sheet, checks what it lists and picks row `index`.
    void pickInSheet(TaskChoiceField *field, int index, const QStringList &labels)
    {
        field->open();
        // A failed ASSERT leaves just this helper, and the calling test carries on after it.
        ASSERT_TRUE(waitUntil([&] { return window->findChild<PickListSheet *>() != nullptr; }));
        auto *sheet = window->findChild<PickListSheet *>();
        EXPECT_EQ(sheet->shownLabels(), labels);
        sheet->row(index)->click();
        // findChild also finds hidden widgets, so this waits until the sheet is destroyed. A
        // second pick made sooner could get hold of the old sheet.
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
        // Without a time the picker ends with the date dialog, so its removal is the end of the
        // answer.
        if (!time) {
            ASSERT_TRUE(waitUntil([&] { return window->findChild<DatePickerDialog *>() == nullptr; }));
            return;
        }
        // The date dialog may still exist while the time dialog opens, so it is not waited for
        // here; the last wait requires both to be gone.
        ASSERT_TRUE(waitUntil([&] { return window->findChild<TimePickerDialog *>() != nullptr; }));
        auto *times = window->findChild<TimePickerDialog *>();
        times->timeEdit()->setTime(*time);
        QTest::mouseClick(times->okButton(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] {
            return !window->findChild<DatePickerDialog *>() && !window->findChild<TimePickerDialog *>();
        }));
    }

    QStackedWidget *screens = nullptr;
    // Looked up from the window and not deleted here, so it must not be used after
    // closePageWindow().
    platform::OverlayHost *overlay = nullptr;
    std::unique_ptr<platform::Router> router;
    platform::Router *previousRouter = nullptr;
};
