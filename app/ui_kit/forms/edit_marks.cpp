/*
 * Connects the user-edit signals of the form fields to a body key through markOnChange(). The
 * field classes are included here because naming their signals needs the full types, which the
 * header only declares.
 */
#include "app/ui_kit/forms/edit_marks.h"

#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/app_text_field.h"

namespace edit_body {

void markTextEdits(AppTextField *field, EditedKeys &edited, const QString &key)
{
    markOnChange(field, &AppTextField::textEdited, edited, key);
}

void markTextEdits(DrawerTextField *field, EditedKeys &edited, const QString &key)
{
    markOnChange(field, &DrawerTextField::textEdited, edited, key);
}

void markTextEdits(PhoneNumberField *field, EditedKeys &edited, const QString &key)
{
    markOnChange(field, &PhoneNumberField::numberEdited, edited, key);
    // Picking a dial code changes the number without any typing, so it needs its own connection to
    // the same key.
    markOnChange(field, &PhoneNumberField::dialCodePicked, edited, key);
}

void markTextEdits(CountryCodeFieldBase *field, EditedKeys &edited, const QString &key)
{
    // Typing is covered by the inner phone input, picking a country by the outer field.
    markTextEdits(field->phoneInput(), edited, key);
    markOnChange(field, &CountryCodeFieldBase::countryPicked, edited, key);
}

} // namespace edit_body
