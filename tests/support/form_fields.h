#pragma once
// Typing into a form's field found by object name: a drawer text field takes
// the text, a phone number field the number; no such field fails the test.
//
//   typeIntoField(page, u"email"_s, u"info@acme"_s);

#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"

#include <gtest/gtest.h>

#include <QWidget>

inline void typeIntoField(QWidget *page, const QString &name, const QString &text)
{
    if (auto *field = page->findChild<DrawerTextField *>(name))
        field->setText(text);
    else if (auto *phone = page->findChild<PhoneNumberField *>(name))
        phone->setNumber(text);
    else
        ADD_FAILURE() << "no field " << name.toStdString();
}
