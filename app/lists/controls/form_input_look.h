#pragma once

// The look of the inputs on a desktop add form's card (team member,
// partner): white boxes with a thin slate rule, 10 px inside, blue while
// focused. `formControlsLook` is what any card's input look needs beside
// its own rules: the phone field's number input keeps the field's one frame
// (the card's rule for line edits would draw a second inside it) and a
// drop-down box's arrow place is cleared for the chevron a
// `DtChevronComboBox` draws.

#include "app/lists/table/dt_chevron_combo_box.h"

#include <QString>

inline QString formControlsLook()
{
    return QStringLiteral("PhoneNumberField QLineEdit{border:none;padding:0;background:transparent;}")
           + DtChevronComboBox::arrowPlaceStyle();
}

inline QString formInputLook()
{
    return QStringLiteral("QLineEdit, QComboBox{background:white;border:1px solid #E2E8F0;border-radius:6px;padding:10px;"
                          "font-size:13px;color:#0F172A;}QLineEdit:focus{border:1.4px solid #2196F3;}")
           + formControlsLook();
}
