/*
 * Draws a rounded outline around one editor and keeps it in step with the editor's focus and the
 * error flag. The outline is not stored: setError and the event filter only ask for a repaint, and
 * paintEvent then calls border() to work out colour and width from the current state.
 */
#include "app/ui_kit/overlay/drawer_input_frame.h"

#include "app/ui_kit/widgets/field_focus.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace widget_style;

DrawerBorder drawerBorder(const QColor &color, std::optional<qreal> width)
{
    return {color, width.value_or(1.0)};
}

void applyDrawerEditorLook(QWidget *editor)
{
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, kInk);
    palette.setColor(QPalette::PlaceholderText, kHintGrey);
    editor->setPalette(palette);
    editor->setFont(uiFont(13));
}

DrawerInputFrame::DrawerInputFrame(QWidget *editor, const QMargins &padding, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    layout->addWidget(editor);
    editor->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Focus events go to the editor, not to this frame, so without the filter the outline would
    // keep its old colour.
    editor->installEventFilter(this);
    focusInputOnClick(this, editor);
}

void DrawerInputFrame::setError(bool error)
{
    if (m_error == error)
        return;
    m_error = error;
    update();
}

DrawerBorder DrawerInputFrame::border() const
{
    // m_editor is a QPointer, so the null test covers an editor destroyed before its frame.
    const bool focused = isEnabled() && m_editor && m_editor->hasFocus();
    if (m_error)
        return drawerBorder(kDropdownRed, focused ? 1.4 : 1.0);
    if (focused)
        return drawerBorder(kBrandBlue, 1.4);
    return drawerBorder(kDrawerOutlineGrey);
}

bool DrawerInputFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void DrawerInputFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const DrawerBorder outline = border();
    // A pen is centred on its path, so moving the path in by half the width (0.7 for 1.4) keeps
    // the whole stroke inside the widget.
    const qreal inset = outline.width / 2;
    p.setPen(QPen(outline.color, outline.width));
    // A field that cannot be typed in reads as such: filled light grey.
    p.setBrush(isEnabled() ? QColor(Qt::white) : QColor(0xF3, 0xF4, 0xF6));
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), DrawerBorder::kRadius,
                      DrawerBorder::kRadius);
}
