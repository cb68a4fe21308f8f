#include "app/ui_kit/widgets/painted_text_button.h"

#include <QKeySequence>

void setPaintedText(QAbstractButton *button, const QString &label)
{
    // QAbstractButton keeps the text for those who read it (text()), and
    // registers its "&" as an Alt shortcut: that one is dropped at once.
    button->setText(label);
    button->setShortcut(QKeySequence());
}

PaintedTextButton::PaintedTextButton(QWidget *parent) : QAbstractButton(parent) {}

PaintedTextButton::PaintedTextButton(const QString &label, QWidget *parent) : QAbstractButton(parent)
{
    setLabel(label);
}

void PaintedTextButton::setLabel(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    setPaintedText(this, label);
    setAccessibleName(label);
    updateGeometry();
    update();
}
