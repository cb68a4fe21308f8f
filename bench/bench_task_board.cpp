// The desktop task board under load.
//  - BM_TasksAnswerToFirstFrame: a 1,000-task "/tasks/" answer (every
//    fourth task with two subtasks) arriving as bytes, read into tasks as
//    the task controller reads them, handed to a new page that shows its
//    placeholder while the first load runs, and the board's first frame
//    painted offscreen. Aim: 16.7 ms or less. The counters give the rows
//    the answer put in (every row of the board).
//  - BM_TasksFromBody: the reading alone; BM_TasksBareParse, its
//    reference: the bytes parsed into a QJsonDocument.
//  - BM_FirstFrameOfLoadedTasks: the same 1,000 tasks, already read, handed
//    to such a page and its first frame painted. Aim: 16.7 ms or less
//    (one frame at 60 Hz).
//  - BM_RowsOfLoadedTasks: the share of the above before painting (the
//    tasks put in, the rows made and laid out).
//  - BM_InlineStatusChangeToFrame: one task's status changed in the loaded
//    list (as after a 2xx), the board regrouped and painted. Aim: 16 ms or
//    less. The counters give the rows the change inserted, removed and
//    redrew: one task moving between groups costs its own row out and in
//    and the two group headers whose counts changed, never the board.
//  - BM_InlinePriorityChangeToFrame: one task's priority changed; its row
//    stays in its group and is the one row redrawn.
//  - BM_FrameOnly: the same board painted again without a change, the
//    share of painting in the two above.
// The page stands in a window dressed as the program dresses its own
// (bench_page::dressAsTheProgram: the bundled fonts and the application
// theme), so the frames are drawn in the look a user sees.
// Run by hand: build/bench/bench_task_board

#include "bench/bench_page_support.h"

#include "app/core/env_settings.h"
#include "app/tasks/board/task_board_view.h"
#include "app/tasks/board/tasks_screen_desktop.h"
#include "app/tasks/task_controller.h"

#include "platform/locator/locator.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

QJsonObject taskJson(int id, int parent = 0)
{
    static const char *statuses[] = {"to-do", "in_progress", "completed", "blocked"};
    static const char *priorities[] = {"high", "medium", "low"};
    QJsonObject task{{"id", id},
                     {"title", QStringLiteral("Task number %1 with a longer title").arg(id)},
                     {"status", statuses[id % 4]},
                     {"priority", priorities[id % 3]},
                     {"task_type", "call"},
                     {"assigned_to", 1 + id % 3},
                     {"assigned_to_detail", QJsonObject{{"id", 1 + id % 3}, {"name", QStringLiteral("User %1").arg(id % 3)}}},
                     {"due_date", "2026-12-20T10:30:00Z"},
                     {"reminder", "30_min_before"},
                     {"notes", id % 2 ? "<p>Call <b>back</b> about the renewal and the new pricing</p>" : ""},
                     {"tags", QJsonArray{QJsonObject{{"id", 1}, {"tag_name", "Urgent"}, {"color", "#EF4444"}}}},
                     {"associate_with", QJsonObject{{"lead.Contacts", QJsonArray{QJsonObject{{"id", 5}, {"name", "Ann"}}}}}},
                     {"parent", parent ? QJsonValue(parent) : QJsonValue()}};
    if (!parent && id % 4 == 0)
        task.insert("subtasks", QJsonArray{taskJson(100000 + id, id), taskJson(200000 + id, id)});
    return task;
}

QByteArray answerBytes(int count)
{
    QJsonArray results;
    for (int i = 1; i <= count; ++i)
        results.append(taskJson(i));
    return QJsonDocument(QJsonObject{{"count", count}, {"next", QJsonValue()}, {"results", results}}).toJson(QJsonDocument::Compact);
}

QList<DropdownOptionModel> statusOptions()
{
    QList<DropdownOptionModel> list;
    int order = 0;
    for (const char *value : {"to-do", "in_progress", "completed", "blocked"}) {
        DropdownOptionModel option;
        option.value = QString::fromLatin1(value);
        option.label = option.value;
        option.order = order++;
        list.append(option);
    }
    return list;
}

// The board page in a window dressed as the program's (its fonts, palette
// and style sheet): the frames are the ones a user sees.
struct Board {
    Board()
    {
        bench_page::refuseRequests();
        bench_page::dressAsTheProgram(&window);
        window.resize(1440, 900);
        page = new TasksScreenDesktop(&window);
        page->resize(window.size());
        ctrl = &platform::Locator::instance().find<TaskController>();
        bench_page::spin(200);
        ctrl->taskStatusOptions.assignAll(statusOptions());
    }
    ~Board()
    {
        delete page;
        platform::Locator::instance().reset();
    }
    // The page as it stands while its first answer is awaited: new, its
    // controller loading with no task and the placeholder painted. (A page
    // that had drawn the board would keep its rows until the answer, and
    // the answer would redraw none.)
    void awaitAnswer()
    {
        delete page;
        ctrl->tasks.clear();
        ctrl->loadError.set(std::nullopt);
        ctrl->isLoading.set(true);
        page = new TasksScreenDesktop(&window);
        page->resize(window.size());
        frame();
    }
    // The answer's tasks put in as the controller puts them, its load ended,
    // and the board's rows made.
    void putIn(const QList<Task> &tasks)
    {
        ctrl->tasks.addAll(tasks);
        ctrl->loadError.set(std::nullopt);
        ctrl->isLoading.set(false);
        QCoreApplication::processEvents(); // the queued rebuild
    }
    void answer(const QList<Task> &tasks)
    {
        putIn(tasks);
        frame();
    }
    void frame()
    {
        QCoreApplication::processEvents();
        // One buffer for every frame, as a window's backing store is.
        if (image.size() != page->size())
            image = QImage(page->size(), QImage::Format_ARGB32_Premultiplied);
        page->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
    QImage image;
    QWidget window;
    TasksScreenDesktop *page = nullptr;
    TaskController *ctrl = nullptr;
};

void BM_TasksAnswerToFirstFrame(benchmark::State &state)
{
    const QByteArray bytes = answerBytes(int(state.range(0)));
    Board board;
    for (auto _ : state) {
        state.PauseTiming();
        board.awaitAnswer();
        state.ResumeTiming();
        board.answer(TaskModel::fromBody(bytes).results);
    }
    const TaskBoardModel::Changes &changes = board.page->board()->boardModel()->lastChanges();
    state.counters["inserted"] = changes.inserted;
    state.counters["removed"] = changes.removed;
    state.counters["redrawn"] = changes.redrawn;
}
BENCHMARK(BM_TasksAnswerToFirstFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

// Reads the answer's bytes with `read` each round.
template <typename Read>
void readEachRound(benchmark::State &state, Read read)
{
    const QByteArray bytes = answerBytes(int(state.range(0)));
    for (auto _ : state) {
        const auto result = read(bytes);
        benchmark::DoNotOptimize(result);
    }
}

void BM_TasksFromBody(benchmark::State &state)
{
    readEachRound(state, [](const QByteArray &bytes) { return TaskModel::fromBody(bytes); });
}
BENCHMARK(BM_TasksFromBody)->Arg(1000)->Unit(benchmark::kMillisecond);

// The reference for the reading: the same bytes parsed into a document.
void BM_TasksBareParse(benchmark::State &state)
{
    readEachRound(state, [](const QByteArray &bytes) { return QJsonDocument::fromJson(bytes); });
}
BENCHMARK(BM_TasksBareParse)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FirstFrameOfLoadedTasks(benchmark::State &state)
{
    const QList<Task> tasks = TaskModel::fromBody(answerBytes(int(state.range(0)))).results;
    Board board;
    for (auto _ : state) {
        state.PauseTiming();
        board.awaitAnswer();
        state.ResumeTiming();
        board.answer(tasks);
    }
    state.counters["rows"] = board.page->board()->boardModel()->rowCount();
}
BENCHMARK(BM_FirstFrameOfLoadedTasks)->Arg(1000)->Unit(benchmark::kMillisecond);

// The part of the above before painting: the tasks put in and the board's
// rows made and laid out.
void BM_RowsOfLoadedTasks(benchmark::State &state)
{
    const QList<Task> tasks = TaskModel::fromBody(answerBytes(int(state.range(0)))).results;
    Board board;
    for (auto _ : state) {
        state.PauseTiming();
        board.awaitAnswer();
        state.ResumeTiming();
        board.putIn(tasks);
    }
    state.counters["rows"] = board.page->board()->boardModel()->rowCount();
}
BENCHMARK(BM_RowsOfLoadedTasks)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_InlineStatusChangeToFrame(benchmark::State &state)
{
    const QByteArray bytes = answerBytes(int(state.range(0)));
    Board board;
    board.ctrl->tasks.assignAll(TaskModel::fromBody(bytes).results);
    board.frame();
    int n = 0;
    for (auto _ : state) {
        board.ctrl->applyQuickFieldLocally(1, (n++ % 2) ? QStringLiteral("completed") : QStringLiteral("to-do"), std::nullopt);
        board.frame();
    }
    const TaskBoardModel::Changes &changes = board.page->board()->boardModel()->lastChanges();
    state.counters["inserted"] = changes.inserted;
    state.counters["removed"] = changes.removed;
    state.counters["redrawn"] = changes.redrawn;
    state.counters["rows"] = board.page->board()->boardModel()->rowCount();
}
BENCHMARK(BM_InlineStatusChangeToFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

// One task's priority changed: grouped by status the row stays where it is,
// and the change costs that row alone (the counters show one row redrawn).
void BM_InlinePriorityChangeToFrame(benchmark::State &state)
{
    const QByteArray bytes = answerBytes(int(state.range(0)));
    Board board;
    board.ctrl->tasks.assignAll(TaskModel::fromBody(bytes).results);
    board.frame();
    int n = 0;
    for (auto _ : state) {
        board.ctrl->applyQuickFieldLocally(5, std::nullopt, (n++ % 2) ? QStringLiteral("high") : QStringLiteral("low"));
        board.frame();
    }
    const TaskBoardModel::Changes &changes = board.page->board()->boardModel()->lastChanges();
    state.counters["inserted"] = changes.inserted;
    state.counters["removed"] = changes.removed;
    state.counters["redrawn"] = changes.redrawn;
}
BENCHMARK(BM_InlinePriorityChangeToFrame)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_FrameOnly(benchmark::State &state)
{
    const QByteArray bytes = answerBytes(int(state.range(0)));
    Board board;
    board.ctrl->tasks.assignAll(TaskModel::fromBody(bytes).results);
    board.frame();
    for (auto _ : state)
        board.frame();
}
BENCHMARK(BM_FrameOnly)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return bench_page::run(argc, argv);
}
