#pragma once

// The edit marks of the kit's text fields: from the call on, every change of
// the field's text marks its body key as changed by the user (see
// app/core/edit_body.h). A form calls it once it has put the stored value
// in, so the opening text never counts.

#include "app/core/edit_body.h"

class AppTextField;
class DrawerTextField;
class PhoneNumberField;

namespace edit_body {

void markTextEdits(AppTextField *field, EditedKeys &edited, const QString &key);
void markTextEdits(DrawerTextField *field, EditedKeys &edited, const QString &key);
// The number; the form marks a change of the dial code from its callback.
void markTextEdits(PhoneNumberField *field, EditedKeys &edited, const QString &key);

} // namespace edit_body
