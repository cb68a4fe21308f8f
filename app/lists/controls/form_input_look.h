#pragma once

// The look of the inputs on a desktop add form's card (team member,
// partner): white boxes with a thin slate rule, 10 px inside, blue while
// focused. `formControlsLook` is what any card's input look needs beside
// its own rules: the phone field's number input keeps the field's one frame
// (the card's rule for line edits would draw a second inside it) and a
// drop-down box's arrow place is cleared for the chevron a
// `DtChevronComboBox` draws.

#include "app/lists/table/dt_chevron_combo_box.h"

#include <QColor>
#include <QLineEdit>
#include <QMap>
#include <QPalette>
#include <QString>
#include <QStyle>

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

// The desktop add forms' field look for `selector`: a white box with a thin
// slate rule, 12 px inside, blue while focused, red on a field marked in
// error (`markFormFieldErrors`).
inline QString errorMarkingInputLook(const QString &selector = QStringLiteral("QLineEdit"))
{
    return QStringLiteral("%1{background:white;border:1px solid #E2E8F0;border-radius:6px;padding:12px;min-height:18px;"
                          "font-size:13px;}%1:focus{border:1.4px solid #2196F3;}%1[error=\"true\"]{border:1px solid #EF4444;}"
                          "%1[error=\"true\"]:focus{border:1.4px solid #EF4444;}")
        .arg(selector);
}

// The inks of such a field go by palette: a style sheet colour would tint
// the hint too. Dark text, the hint in the form's grey.
inline void setFormInputInks(QLineEdit *edit)
{
    QPalette inks = edit->palette();
    inks.setColor(QPalette::Text, QColor(0x0F172A));
    inks.setColor(QPalette::PlaceholderText, QColor(0x677489));
    edit->setPalette(inks);
}

// Marks the inputs of `fields` whose caption is in `errors` as in error
// (their border turns red) and clears the mark on the others.
inline void markFormFieldErrors(const QMap<QString, QLineEdit *> &fields, const QMap<QString, QString> &errors)
{
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        QLineEdit *edit = it.value();
        if (!edit || edit->property("error").toBool() == errors.contains(it.key()))
            continue;
        edit->setProperty("error", errors.contains(it.key()));
        edit->style()->unpolish(edit);
        edit->style()->polish(edit);
    }
}
