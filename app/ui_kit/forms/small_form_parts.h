#pragma once

// Pieces of the small-screen contact forms: a caption over a field, a text
// field kept in step with an observable text, and the app bar's "Save"
// action that turns into a spinner while a save runs.

#include "app/ui_kit/widgets/app_form.h"
#include "app/ui_kit/widgets/app_text_field.h"

#include "platform/rx/rx.h"

#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace small_form {

// A text field over `value` both ways: typing writes it, a prefill
// rewrites the field.
AppTextField *boundText(const QString &name, const QString &hint, platform::Rx<QString> &value,
                        AppTextField::KeyboardType keyboard, FieldValidator validator, AppForm *form,
                        QWidget *parent);
// The check of a required text: `message` when it is blank.
FieldValidator required(QString message);
// A field's caption (14 px, weight 500).
QLabel *caption(const QString &text, QWidget *parent);
// The caption, the field and a gap, added to `column`.
void addLabelled(QVBoxLayout *column, const QString &label, QWidget *field, QWidget *parent);

// The column of a form's step cards in `content`: 16 px at the sides and
// the top, 24 below, 12 between the cards.
QVBoxLayout *cardColumn(QWidget *content);

// "Save", or a small spinner in its place while busy; grey while disabled.
class SaveAction : public QWidget
{
    Q_OBJECT
public:
    // `weight`: the label's font weight.
    explicit SaveAction(std::function<void()> onSave, QWidget *parent = nullptr, int weight = 600);
    void setBusy(bool busy);
    QAbstractButton *button() const { return m_save; }
    bool isBusy() const;

private:
    QAbstractButton *m_save;
    QWidget *m_spinner;
};

} // namespace small_form
