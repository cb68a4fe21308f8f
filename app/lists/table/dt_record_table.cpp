/*
 * Lays out the shell of a record table and applies a select-all to the selected ids. The parts
 * handed back tell the table whether it has a no-rows line to switch to.
 */
#include "app/lists/table/dt_record_table.h"

#include "app/lists/table/dt_style.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

DtRecordTableParts dtLayOutRecordTable(QWidget *table, DtTableModel *model, const DtRecordTableLook &look)
{
    DtRecordTableParts parts;
    parts.shell = new DtFrozenTableShell(model,
                                         {.frozenWidth = look.frozenWidth,
                                          .scrollWidth = look.scrollWidth,
                                          .frozenColumns = 2,
                                          .rowHeight = look.rowHeight,
                                          .headerHeight = look.headerHeight,
                                          .borderless = true,
                                          .tintScrollingPart = look.tintScrollingPart,
                                          .header = look.header},
                                         table);
    auto *outer = new QVBoxLayout(table);
    outer->setContentsMargins(0, 0, 0, 0);
    // Without the text, `noRows` and `stack` stay null, so callers check `stack` before switching.
    if (look.noRowsText.isEmpty()) {
        outer->addWidget(parts.shell);
        return parts;
    }
    parts.noRows = new QLabel(look.noRowsText, table);
    parts.noRows->setAlignment(Qt::AlignCenter);
    parts.noRows->setFont(dtFont(13));
    parts.noRows->setStyleSheet(u"color:#677489;"_s);
    parts.stack = new QStackedLayout;
    // The first widget added becomes the current one, so the table starts on its rows.
    parts.stack->addWidget(parts.shell);
    parts.stack->addWidget(parts.noRows);
    outer->addLayout(parts.stack);
    return parts;
}

void dtSelectShown(platform::RxList<qint64> &selected, const QList<qint64> &shown, bool selectAll,
                   const std::function<void()> &noneLeft)
{
    if (selectAll) {
        // With 3 and 9 selected and 3 and 4 shown, selecting adds only 4; clearing then takes out
        // 3 and 4 and leaves 9, so `noneLeft` does not run.
        for (qint64 id : shown)
            if (!selected.values().contains(id))
                selected.add(id);
        return;
    }
    selected.removeIf([&](qint64 id) { return shown.contains(id); });
    if (selected.isEmpty() && noneLeft)
        noneLeft();
}
