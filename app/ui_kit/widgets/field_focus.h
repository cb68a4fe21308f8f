#pragma once

class QWidget;

// A click anywhere on a field's frame (its padding, the room above and
// below a centred line) puts the focus in the field's input, as a click on
// the input itself does. The frame takes no Tab stop of its own: Tab still
// reaches the input alone.
//   focusInputOnClick(box, lineEdit);
void focusInputOnClick(QWidget *frame, QWidget *input);
