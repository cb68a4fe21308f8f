#include "app/lists/table/dt_text_binding.h"

#include "platform/rx/rx.h"

#include <QLineEdit>

void dtBindText(QLineEdit *edit, platform::Rx<QString> &text, std::function<void(const QString &)> onEdited)
{
    edit->setText(text.value());
    // The watcher lives with the edit, so it ends only when the field does.
    const platform::Subscription shown = text.watch(edit, [edit](const QString &value) {
        if (edit->text() != value)
            edit->setText(value);
    });
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&text, onEdited, shown](const QString &value) {
        if (!shown.isActive())
            return;
        text.set(value);
        if (onEdited)
            onEdited(value);
    });
}
