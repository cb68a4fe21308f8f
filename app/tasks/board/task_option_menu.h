#pragma once

// The rows of an option menu on the task board and in the task editor: one
// row per option, a dot in the option's colour and its label; the board's
// cells mark the current value with a blue check mark.

#include "app/core/dropdown_option_model.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>

#include <functional>
#include <optional>

namespace task_board {

struct OptionRowsLook {
    int height = 36;
    int dot = 10;
    // The value that carries a check mark; none marks nothing.
    std::optional<QString> current;
    // The label's ink for an option.
    std::function<QColor(const DropdownOptionModel &)> ink;
};

// Rows named "optionChoice_<value>", in the options' order.
QList<QAbstractButton *> optionMenuRows(const QList<DropdownOptionModel> &options, const OptionRowsLook &look);

} // namespace task_board
