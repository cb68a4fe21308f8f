/*
 * Wraps a read-only text field so that the whole widget acts as one button: the inner field
 * ignores the mouse and takes no focus, and a click, Space, Return or Enter runs the tap callback.
 * With sideways scrolling on, press, move and release share a small drag state that decides
 * whether a gesture moves the text or counts as a tap. Wheel and drag both end in scrollText,
 * which works only when the field's editor is a QLineEdit.
 */
#include "app/lists/sheets/custom_picker_field.h"

#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/app_text_field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cstdlib>
#include <utility>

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
    // Focus stays on the outer widget, otherwise keyPressEvent here would not see the keys that
    // open the picker.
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
    // QLineEdit leaves its cursor at the end after setText, which would show the tail of a long
    // text; position 0 brings its start back into view.
    if (auto *line = qobject_cast<QLineEdit *>(m_field->editor()); line && m_scrollsSideways)
        line->setCursorPosition(0);
}

void CustomPickerField::setScrollsSideways(bool on)
{
    m_scrollsSideways = on;
    if (auto *line = qobject_cast<QLineEdit *>(m_field->editor()); line && on)
        line->setCursorPosition(0);
}

void CustomPickerField::scrollText(int dx)
{
    auto *line = qobject_cast<QLineEdit *>(m_field->editor());
    if (!line || dx == 0)
        return;
    // A read-only line keeps its (hidden) cursor in view: putting it just
    // past one edge moves the text by that much. The line works out where
    // its text stands when it paints, so it paints at once: the next step
    // starts from where this one left it.
    const QRect box = line->contentsRect().marginsRemoved(line->textMargins());
    const int y = box.center().y();
    // With a box from 10 to 209, dx = -15 gives x = 224, past the right edge, so later text comes
    // into view; dx = 15 gives x = -5 and reveals earlier text.
    const int x = dx < 0 ? box.right() - dx : box.left() - dx;
    line->setCursorPosition(line->cursorPositionAt(QPoint(x, y)));
    if (line->isVisible())
        line->repaint();
}

void CustomPickerField::mousePressEvent(QMouseEvent *event)
{
    m_dragging = false;
    m_pressX = m_lastX = qRound(event->position().x());
    QWidget::mousePressEvent(event);
}

void CustomPickerField::mouseMoveEvent(QMouseEvent *event)
{
    if (m_scrollsSideways && (event->buttons() & Qt::LeftButton)) {
        const int x = qRound(event->position().x());
        // Below the start distance the gesture still counts as a tap. The first step then covers
        // the whole way from the press: pressed at 100 and first past the threshold at 88, the
        // text moves by -12.
        if (!m_dragging && std::abs(x - m_pressX) >= QApplication::startDragDistance()) {
            m_dragging = true;
            m_lastX = m_pressX;
        }
        if (m_dragging) {
            scrollText(x - m_lastX);
            m_lastX = x;
            event->accept();
            return;
        }
    }
    QWidget::mouseMoveEvent(event);
}

void CustomPickerField::wheelEvent(QWheelEvent *event)
{
    // Pixel deltas win where the device reports them; otherwise a notch of 120 angle units becomes
    // 30 pixels. A purely vertical wheel gives 0 and goes to the base class, which leaves it to
    // the parent.
    const int dx = event->pixelDelta().x() != 0 ? event->pixelDelta().x() : event->angleDelta().x() / 4;
    if (m_scrollsSideways && dx != 0) {
        scrollText(dx);
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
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

// Hint, error and arrow are set together, so a changed error needs the whole decoration built
// again from the stored members.
void CustomPickerField::decorate()
{
    m_field->setDecoration(InputDecorations::textFieldDecoration(
        m_hint, m_error, dtGlyphIcon(DtGlyph::ChevronDown, QColor(0x1E, 0x9B, 0xE1), 24)));
}

void CustomPickerField::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is read and cleared in one step, whichever button was released. A release outside
    // the widget does not open the picker either.
    const bool dragged = std::exchange(m_dragging, false);
    if (event->button() == Qt::LeftButton && !dragged && rect().contains(event->position().toPoint()) && m_onTap)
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
