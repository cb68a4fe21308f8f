#pragma once
// Modal dialogs of the list kit in the window's overlay layer: a tap on the
// barrier and the Escape key dismiss them (the result then is
// `dismissResult`).

#include "app/ui_kit/widgets/dialog_content.h"

#include <QColor>
#include <QVariant>

#include <QCoroTask>

struct DtDialogLook {
    QColor barrier = QColor(0, 0, 0, 138); // black at 54 %
    int margin = 20;                        // least distance from the window's edges
    int marginY = -1;                       // from its top and bottom; -1 keeps `margin`
    bool dismissible = true;
};

// Shows `content` over the window holding `context` and completes with the
// value it finished with. Without an overlay layer the content is deleted
// and the dismiss result comes back at once.
QCoro::Task<QVariant> dtPresentDialog(QWidget *context, DialogContent *content, QVariant dismissResult = {},
                                      DtDialogLook look = {});
