#pragma once
// Typing into a form's fields as the user does, so that the fields' own
// edit signals fire (a text the test set with setText would be no edit of
// the user's, and a form marks nothing for it).
//
//   typeIntoField(page, u"email"_s, u"info@acme"_s);   // found by name
//   retype(sheet->field(u"city"_s), u"Pune"_s);         // a field in hand

#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/app_text_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

// The input a kit field types into (the widget itself when it is none).
inline QWidget *typedInput(QWidget *field)
{
    if (auto *text = qobject_cast<AppTextField *>(field))
        return text->editor();
    if (auto *drawer = qobject_cast<DrawerTextField *>(field))
        return drawer->editor();
    if (auto *phone = qobject_cast<PhoneNumberField *>(field))
        return phone->numberInput();
    if (auto *picker = qobject_cast<CountryCodeFieldBase *>(field))
        return picker->phoneInput()->editor();
    return field;
}

// `text` over what the field holds: all of it selected, then typed (a
// Backspace for an empty text).
inline void retype(QWidget *field, const QString &text)
{
    QWidget *input = typedInput(field);
    ASSERT_NE(input, nullptr);
    input->setFocus();
    QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(input, Qt::Key_Backspace);
        return;
    }
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(input, c.toLatin1());
        } else if (c == u'\n') {
            QTest::keyClick(input, Qt::Key_Return);
        } else {
            // A letter no key stands for (an accent, a line break): its text.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(input, &press);
        }
    }
}

inline void typeIntoField(QWidget *page, const QString &name, const QString &text)
{
    if (auto *field = page->findChild<DrawerTextField *>(name))
        retype(field, text);
    else if (auto *phone = page->findChild<PhoneNumberField *>(name))
        retype(phone, text);
    else
        ADD_FAILURE() << "no field " << name.toStdString();
}
