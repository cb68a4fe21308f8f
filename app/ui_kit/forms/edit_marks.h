#pragma once

// The edit marks of the kit's text and phone fields: from the call on, every
// edit the user makes in the field (a keystroke, a paste, a pick of its dial
// code) marks its body key as changed by the user (see app/core/edit_body.h).
// A text the form sets itself (the stored value, a value derived from
// another field, a detected dial code) never marks: the marks follow the
// fields' user-edit signals, not their change signals.

#include "app/core/edit_body.h"

class AppTextField;
class CountryCodeFieldBase;
class DrawerTextField;
class PhoneNumberField;

namespace edit_body {

void markTextEdits(AppTextField *field, EditedKeys &edited, const QString &key);
void markTextEdits(DrawerTextField *field, EditedKeys &edited, const QString &key);
// The number typed and the dial code picked in the field's own drawer.
void markTextEdits(PhoneNumberField *field, EditedKeys &edited, const QString &key);
void markTextEdits(CountryCodeFieldBase *field, EditedKeys &edited, const QString &key);

} // namespace edit_body
