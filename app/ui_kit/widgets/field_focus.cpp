#include "app/ui_kit/widgets/field_focus.h"

#include <QWidget>

void focusInputOnClick(QWidget *frame, QWidget *input)
{
    if (!frame || !input || frame == input)
        return;
    // A press gives the focus to the first widget under it, going outwards,
    // whose policy takes a click; through the proxy that is the input.
    frame->setFocusProxy(input);
    frame->setFocusPolicy(Qt::ClickFocus);
}
