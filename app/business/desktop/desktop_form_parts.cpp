/*
 * Builds the pieces of a form card and ties its inputs to reactive values. DesktopFormGrid lays
 * out captioned fields with m_row as its cursor, so callers add them in reading order, and it
 * records each error label in the caller's map. The input builders start from the bound value and
 * write edits back; the phone field also listens, so there changes travel both ways. The bound
 * values and the error map are held by reference and must outlive their use here.
 */
#include "app/business/desktop/desktop_form_parts.h"
#include "app/ui_kit/widgets/form_label.h"
#include "platform/text/plain_labels.h"

#include "app/core/app_base_theme.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/overlay/phone_number_field.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include "app/lists/controls/form_input_look.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QPalette>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DesktopFormGrid::DesktopFormGrid(QWidget *card, QMap<QString, QLabel *> &errors, QString captionStyle)
    : m_grid(new QGridLayout(card)), m_errors(errors), m_captionStyle(std::move(captionStyle))
{
    m_grid->setContentsMargins(20, 18, 20, 20);
    m_grid->setHorizontalSpacing(20);
    m_grid->setVerticalSpacing(14);
}

// A heading takes the row at the cursor. After a lone left-column field, step row() first: place()
// leaves the cursor there, and both would share that row.
void DesktopFormGrid::heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(u"font-size:14px;font-weight:700;color:#0F172A;"_s);
    m_grid->addWidget(label, m_row++, 0, 1, 2);
}

void DesktopFormGrid::place(const QString &caption, bool required, QWidget *control, int col, bool wide)
{
    auto *box = new QWidget;
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(4);
    auto *label = requiredCaptionLabel(caption, required);
    label->setStyleSheet(m_captionStyle);
    boxColumn->addWidget(label);
    boxColumn->addWidget(control);
    auto *error = new QLabel;
    // "Contact Person" gives the object name "errorContactPerson"; the map key below keeps the
    // space.
    error->setObjectName(u"error"_s + QString(caption).remove(u' '));
    error->setStyleSheet(u"color:#EF4444;font-size:11px;"_s);
    error->hide();
    boxColumn->addWidget(error);
    m_errors.insert(caption, error);
    // Top alignment keeps this field in place when its neighbour's error line appears and makes
    // the row taller.
    m_grid->addWidget(box, m_row, col, 1, wide ? 2 : 1, Qt::AlignTop);
    if (col == 1 || wide)
        ++m_row;
}

QLineEdit *desktopFormLineEdit(platform::RxString &bound, const QString &hint)
{
    auto *edit = new QLineEdit(bound());
    edit->setPlaceholderText(hint);
    setFormInputInks(edit);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&bound](const QString &value) { bound.set(value); });
    return edit;
}

PhoneNumberField *desktopFormPhone(platform::RxString &number, platform::Rx<std::optional<QString>> &dialCode,
                                   const QString &hint)
{
    // No code or a blank one shows as "+91"; "44" shows as "+44".
    const auto shown = [](const std::optional<QString> &code) {
        const QString digits = code.value_or(QString()).trimmed();
        return u"+"_s + (digits.isEmpty() ? u"91"_s : digits);
    };
    auto *field = new PhoneNumberField(shown(dialCode()), hint);
    field->setFieldHeight(44);
    field->setNumber(number());
    field->setOnDialCodeChanged([&dialCode](const QString &picked) {
        QString code = picked.trimmed();
        if (code.startsWith(u'+'))
            code.remove(0, 1);
        // "+ 44" ends as "44", and a lone "+" as no code at all.
        code = code.trimmed();
        dialCode.set(code.isEmpty() ? std::nullopt : std::optional(code));
    });
    // A pick of "+44" stores "44" and comes back here as "+44", equal to the text shown, so
    // nothing happens. Without the test the country would be resolved again from its code alone,
    // and a code such as "+1" belongs to several countries.
    dialCode.watch(field, [field, shown](const std::optional<QString> &code) {
        if (field->dialCodeText() != shown(code))
            field->showCountry(PhoneNumberField::resolve(shown(code)));
    });
    QObject::connect(field, &PhoneNumberField::numberChanged, field, [&number](const QString &text) { number.set(text); });
    number.watch(field, [field](const QString &text) {
        if (field->number() != text)
            field->setNumber(text);
    });
    return field;
}

void markDesktopFieldErrors(const QMap<QString, QLineEdit *> &fields, const QMap<QString, QString> &errors)
{
    markFormFieldErrors(fields, errors);
}

void desktopFormScroll(QVBoxLayout *column, QWidget *card)
{
    auto *scroll = new QScrollArea;
    auto *padding = new QWidget;
    auto *padded = new QVBoxLayout(padding);
    padded->setContentsMargins(20, 16, 20, 16);
    padded->addWidget(card);
    padded->addStretch(1);
    scroll->setWidget(padding);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    column->addWidget(scroll, 1);
}
