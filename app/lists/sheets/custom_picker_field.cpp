#include "app/lists/sheets/custom_picker_field.h"

#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/app_text_field.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

CustomPickerField::CustomPickerField(const std::optional<QString> &value, const QString &hint,
                                     const std::optional<QString> &errorText, std::function<void()> onTap,
                                     QWidget *parent)
    : QWidget(parent), m_hint(hint), m_error(errorText), m_onTap(std::move(onTap))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_field = new AppTextField(this);
    m_field->setReadOnly(true);
    // Every pointer event goes to this field's own tap area.
    m_field->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_field->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_field);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    decorate();
    setValue(value);
}

void CustomPickerField::setValue(const std::optional<QString> &value)
{
    m_field->setText(value.value_or(QString()));
}

void CustomPickerField::setErrorText(const std::optional<QString> &errorText)
{
    m_error = errorText;
    decorate();
}

QString CustomPickerField::shownText() const
{
    return m_field->text();
}

void CustomPickerField::decorate()
{
    m_field->setDecoration(InputDecorations::textFieldDecoration(
        m_hint, m_error, dtGlyphIcon(DtGlyph::ChevronDown, QColor(0x1E, 0x9B, 0xE1), 24)));
}

void CustomPickerField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
    QWidget::mouseReleaseEvent(event);
}

void CustomPickerField::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_onTap) {
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}
