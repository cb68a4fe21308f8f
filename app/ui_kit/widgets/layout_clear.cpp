#include "app/ui_kit/widgets/layout_clear.h"

#include <QLayout>
#include <QWidget>

namespace {

void clearLayoutItems(QLayout *layout, bool later)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        // A nested layout is its own item: its widgets go first, then it.
        if (QLayout *nested = item->layout())
            clearLayoutItems(nested, later);
        if (QWidget *widget = item->widget()) {
            if (later) {
                widget->hide();
                widget->deleteLater();
            } else {
                delete widget;
            }
        }
        delete item;
    }
}

} // namespace

void clearLayoutNow(QLayout *layout)
{
    clearLayoutItems(layout, false);
}

void clearLayoutLater(QLayout *layout)
{
    clearLayoutItems(layout, true);
}
