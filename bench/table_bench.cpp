// Cost of the frozen-column table with 10,000 lead-shaped rows: filling the
// model, drawing one 1280 x 720 viewport offscreen, and scrolling by one
// page and drawing again (one frame). The goal is 8 ms or less per frame.
// Run by hand: build/bench/bench_table

#include "app/lists/table/dt_frozen_table_shell.h"
#include "app/lists/table/dt_table_model.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

// The value type that both DtColumn and DtRowTableModel are instantiated with. leadColumns reads
// the text fields through pointers to QString members, so a field that changes type no longer fits
// its text helper and needs a lambda of its own, as assigned has.
struct LeadRow
{
    qint64 id = 0;
    QString name;
    QString email;
    QString phone;
    QString company;
    QString location;
    QString title;
    QString industry;
    QString callRemark;
    QString stage;
    bool assigned = false;
    QString createdOn;
};

// Builds the rows from the index alone, without randomness, so each run measures the same data.
QList<LeadRow> makeRows(int count)
{
    static const QStringList first{"Asha", "Ravi", "Meera", "John", "Li", "Fatima", "Carlos", "Anya"};
    static const QStringList last{"Patel", "Singh", "Iyer", "Smith", "Wei", "Khan", "Diaz", "Volkova"};
    static const QStringList stages{"LEAD_CAPTURED", "OUTREACH_STARTED", "RESPONDED", "SALES_QUALIFIED", "LOST"};
    QList<LeadRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        LeadRow row;
        row.id = i + 1;
        // The first name changes with each row and the last name every eight rows: i = 9 gives
        // first[1] and last[1], "Ravi Singh". That makes 64 different names, so 10,000 rows hold
        // many equal sort keys.
        row.name = first[i % first.size()] + QLatin1Char(' ') + last[(i / 8) % last.size()];
        row.email = QStringLiteral("lead%1@example.com").arg(i);
        // Starting from 10000000 keeps the number part at eight digits, so the texts are equally
        // long.
        row.phone = QStringLiteral("+91 98%1").arg(10000000 + i);
        row.company = QStringLiteral("Company %1").arg(i % 400);
        row.location = QStringLiteral("Pune, Maharashtra, India");
        row.title = QStringLiteral("Director");
        row.industry = QStringLiteral("Software");
        row.callRemark = QStringLiteral("NOT_STARTED");
        row.stage = stages[i % stages.size()];
        row.assigned = i % 3 == 0;
        row.createdOn = QStringLiteral("5 Mar, 2024");
        rows.append(row);
    }
    return rows;
}

QList<DropdownOptionModel> stageOptions()
{
    QList<DropdownOptionModel> options;
    const QList<std::pair<QString, QString>> entries{{"LEAD_CAPTURED", "#2196F3"}, {"OUTREACH_STARTED", "#F59E0B"},
                                                     {"RESPONDED", "#8B5CF6"}, {"SALES_QUALIFIED", "#22C55E"},
                                                     {"LOST", "#EF4444"}};
    for (const auto &[value, colour] : entries) {
        DropdownOptionModel option;
        option.value = value;
        // The label is derived from the code: "SALES_QUALIFIED" becomes "sales qualified".
        option.label = value.toLower().replace(QLatin1Char('_'), QLatin1Char(' '));
        option.colorHex = colour;
        options.append(option);
    }
    return options;
}

// Order matters here: Table asks for two frozen columns, and select and name are the first two.
QList<DtColumn<LeadRow>> leadColumns()
{
    using C = DtColumn<LeadRow>;
    const auto options = stageOptions();
    // Turns a member pointer into a cell reader. The inner lambda captures the pointer by value
    // because it outlives this call.
    auto text = [](QString LeadRow::*field) {
        return [field](const LeadRow &row) { return row.*field; };
    };
    QList<C> columns;
    columns.append(C{.key = "select", .width = 44, .kind = DtCellKind::Check});
    columns.append(C{.key = "name", .label = "Name", .width = 220, .kind = DtCellKind::Avatar,
                     .text = text(&LeadRow::name), .color = [](const LeadRow &) { return QColor(0x21, 0x96, 0xF3); },
                     .weight = 600, .sortText = [](const LeadRow &r) { return r.name.toLower(); }});
    // These six columns differ only in label, field and width. The label doubles as the key, so a
    // sort on one of them has to name it as "Mobile Phone", for example.
    for (const auto &[label, field, width] :
         QList<std::tuple<QString, QString LeadRow::*, int>>{{"Email", &LeadRow::email, 210},
                                                            {"Mobile Phone", &LeadRow::phone, 140},
                                                            {"Company", &LeadRow::company, 160},
                                                            {"Location", &LeadRow::location, 150},
                                                            {"Title", &LeadRow::title, 140},
                                                            {"Industry", &LeadRow::industry, 140}}) {
        C column{.key = label, .label = label, .width = width, .text = text(field)};
        column.sortText = [field](const LeadRow &r) { return (r.*field).toLower(); };
        columns.append(column);
    }
    // The lambda holds its own copy of the options, since the local list is gone once the columns
    // are in use. QList shares its data implicitly, so returning it per call doesn't copy the
    // entries.
    columns.append(C{.key = "callRemark", .label = "Call Remark", .width = 170, .kind = DtCellKind::OptionChip,
                     .text = text(&LeadRow::callRemark), .options = [options](const LeadRow &) { return options; },
                     .placeholder = "Call Remark"});
    columns.append(C{.key = "stage", .label = "Lead Stage", .width = 170, .kind = DtCellKind::OptionChip,
                     .text = text(&LeadRow::stage), .options = [options](const LeadRow &) { return options; },
                     .placeholder = "Stage"});
    columns.append(C{.key = "assigned", .label = "Assigned Status", .width = 150, .kind = DtCellKind::Badge,
                     .text = [](const LeadRow &r) { return r.assigned ? QStringLiteral("Unassign") : QStringLiteral("Assign"); }});
    columns.append(C{.key = "createdBy", .label = "Created By", .width = 140,
                     .text = [](const LeadRow &) { return QStringLiteral("—"); }});
    columns.append(C{.key = "created", .label = "Created On", .width = 140, .text = text(&LeadRow::createdOn)});
    columns.append(C{.key = "actions", .label = "Actions", .width = 110, .kind = DtCellKind::Actions,
                     .actions = {{DtGlyph::Edit, "Edit", {}, {}}, {DtGlyph::View, "View", {}, {}},
                                 {DtGlyph::Delete, "Delete", QColor(0xEF, 0x44, 0x44), {}}},
                     .actionsOnHover = false});
    return columns;
}

// A shown table with its model and a drawing target. It creates widgets, so a QApplication must
// exist first.
struct Table
{
    Table()
    {
        model.setColumns(leadColumns());
        // Every seventh id counts as selected, 1,428 of 10,000 rows, so frames include both row
        // states. The second callback does nothing, so the selection stays fixed.
        model.setSelection([](const LeadRow &r) { return r.id % 7 == 0; }, [](const LeadRow &) {});
        shell = std::make_unique<DtFrozenTableShell>(
            &model, DtFrozenTableOptions{.frozenWidth = 311, .scrollWidth = 2012, .frozenColumns = 2});
        shell->resize(1280, 720);
        shell->show();
        // Handles the events that showing the shell has queued, so that they don't fall into a
        // timed loop.
        QCoreApplication::processEvents();
    }

    // One frame: both parts' viewports drawn as the window would draw them.
    void drawFrame()
    {
        // mapTo gives the viewport's origin in shell coordinates, so the two parts land side by
        // side in the one image instead of both at its corner.
        for (QTableView *view : {shell->frozenView(), shell->scrollView()})
            view->viewport()->render(&image, view->viewport()->mapTo(shell.get(), QPoint(0, 0)));
    }

    // Declared before the shell, which holds a pointer to it: members are destroyed in reverse
    // order, so the model outlives the shell.
    DtRowTableModel<LeadRow> model;
    std::unique_ptr<DtFrozenTableShell> shell;
    // Matches the shell's size, and is reused so that no frame pays for allocating it.
    QImage image{1280, 720, QImage::Format_ARGB32_Premultiplied};
};

// The rows are made once, outside the loop, so building their strings isn't timed. Only the first
// iteration fills an empty model; later ones replace the rows. No events are processed in the
// loop, so work left to the event loop isn't counted.
void BM_FillModel(benchmark::State &state)
{
    const QList<LeadRow> rows = makeRows(int(state.range(0)));
    Table table;
    for (auto _ : state) {
        table.model.setRows(rows);
        benchmark::DoNotOptimize(table.model.rowCount());
    }
}
BENCHMARK(BM_FillModel)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SortModel(benchmark::State &state)
{
    Table table;
    table.model.setRows(makeRows(int(state.range(0))));
    bool ascending = true;
    for (auto _ : state) {
        // "name" must match a column key from leadColumns. Flipping the direction means that no
        // iteration asks for the order already set, and the result averages both directions.
        table.model.setSort({QStringLiteral("name"), ascending});
        ascending = !ascending;
    }
}
BENCHMARK(BM_SortModel)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_PaintViewport(benchmark::State &state)
{
    Table table;
    table.model.setRows(makeRows(10000));
    // Lets events queued by the new rows run before timing starts; the loop then draws the same
    // unscrolled frame each time.
    QCoreApplication::processEvents();
    for (auto _ : state)
        table.drawFrame();
}
BENCHMARK(BM_PaintViewport)->Unit(benchmark::kMillisecond);

void BM_ScrollOnePage(benchmark::State &state)
{
    Table table;
    table.model.setRows(makeRows(10000));
    QCoreApplication::processEvents();
    QScrollBar *bar = table.shell->scrollV();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        // Starts again at the top once a full page no longer fits. With a maximum of 1000 and a
        // page of 600, the values go 0, 600, 0. Without this the bar would stop at its maximum and
        // later iterations would draw without scrolling.
        bar->setValue(next > bar->maximum() ? 0 : next);
        table.drawFrame();
    }
}
BENCHMARK(BM_ScrollOnePage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Has to come before QApplication, whose constructor picks the platform plugin. A platform
    // already set in the environment is kept, so the bench can also run on a real display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Lives until main returns, since the benchmark bodies create their widgets inside
    // RunSpecifiedBenchmarks. It takes Qt's own flags out of argv before the benchmark library
    // reads the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
