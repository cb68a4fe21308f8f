#include "app/ui_kit/forms/edit_marks.h"

#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/app_text_field.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace edit_body {

void markTextEdits(AppTextField *field, EditedKeys &edited, const QString &key)
{
    if (auto *line = qobject_cast<QLineEdit *>(field->editor()))
        markOnChange(line, &QLineEdit::textChanged, edited, key);
    else if (auto *multi = qobject_cast<QPlainTextEdit *>(field->editor()))
        markOnChange(multi, &QPlainTextEdit::textChanged, edited, key);
}

void markTextEdits(DrawerTextField *field, EditedKeys &edited, const QString &key)
{
    markOnChange(field, &DrawerTextField::textChanged, edited, key);
}

void markTextEdits(PhoneNumberField *field, EditedKeys &edited, const QString &key)
{
    markOnChange(field, &PhoneNumberField::numberChanged, edited, key);
}

} // namespace edit_body
