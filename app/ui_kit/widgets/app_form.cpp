/*
 * Runs a group of fields as one unit, testing the guarded widget pointer before each call because
 * the raw handle belongs to the same object and dangles once that is destroyed.
 */
#include "app/ui_kit/widgets/app_form.h"

AppForm::AppForm(QObject *parent, AutovalidateMode mode)
    : QObject(parent)
    , m_mode(mode)
{
}

void AppForm::addHandle(QWidget *widget, FormFieldHandle *handle)
{
    m_fields.append({widget, handle});
    handle->setFormAutovalidateMode(m_mode);
}

bool AppForm::validate()
{
    // A form without living fields passes.
    bool valid = true;
    for (const auto &entry : std::as_const(m_fields)) {
        if (entry.widget && !entry.handle->validate())
            valid = false; // every field still shows its outcome
    }
    return valid;
}

void AppForm::resetValidation()
{
    for (const auto &entry : std::as_const(m_fields)) {
        if (entry.widget)
            entry.handle->resetValidation();
    }
}
