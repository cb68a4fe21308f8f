#include "app/lists/table/dt_text_binding.h"

#include "platform/rx/rx.h"

#include <QLineEdit>

void dtBindText(QLineEdit *edit, platform::Rx<QString> &text, std::function<void(const QString &)> onEdited)
{
    edit->setText(text.value());
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&text, onEdited](const QString &value) {
        text.set(value);
        if (onEdited)
            onEdited(value);
    });
    text.watch(edit, [edit](const QString &value) {
        if (edit->text() != value)
            edit->setText(value);
    });
}
