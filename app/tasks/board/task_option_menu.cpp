/*
 * Turns a list of options into menu row widgets in one pass, with the caller's look deciding
 * sizes, label ink and the marked value. No click is connected here, and a row's index equals its
 * option's index.
 */
#include "app/tasks/board/task_option_menu.h"

#include "app/lists/table/dt_row_menu.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace task_board {

QList<QAbstractButton *> optionMenuRows(const QList<DropdownOptionModel> &options, const OptionRowsLook &look)
{
    QList<QAbstractButton *> rows;
    for (const DropdownOptionModel &option : options) {
        // Made without a parent, so whoever takes the list also takes over the rows.
        auto *row = new DtMenuRow(look.height);
        row->setObjectName(u"optionChoice_"_s + option.value);
        auto *dot = new QWidget(row);
        dot->setObjectName(u"optionDot"_s);
        dot->setFixedSize(look.dot, look.dot);
        // Half the dot's size as radius turns the square into a circle: 10 gives 5px.
        dot->setStyleSheet(u"background:%1;border-radius:%2px;"_s.arg(option.color().name(QColor::HexArgb),
                                                                       QString::number(look.dot / 2)));
        row->content()->addWidget(dot);
        QLabel *text = platform::plainLabel(option.label, row);
        // An empty function would throw when called, hence the test and the dark default.
        const QColor ink = look.ink ? look.ink(option) : QColor(0x1B, 0x1B, 0x1B);
        text->setStyleSheet(u"color:%1;font-size:13px;"_s.arg(ink.name(QColor::HexArgb)));
        row->content()->addWidget(text, 1);
        if (look.current && option.value == *look.current)
            row->content()->addWidget(app_icon::view(u"check_mark"_s, 16, QColor(0x21, 0x96, 0xF3), row));
        rows << row;
    }
    return rows;
}

} // namespace task_board
