/*
 * Edits and paints a one-time code as a row of cells in a single widget, without a line edit
 * inside. Keys, paste, input method commits and setText() all end in replaceText(), which stores
 * the code, starts the entry animation and emits the signals. Typing appends and Backspace cuts at
 * the end, so the length of the code alone tells which cells are filled and which one is active.
 * Painting, the input method and callers share cellRect() for the geometry.
 */
#include "app/auth/code_input/code_cell_input.h"

#include "platform/clock/clock.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>

namespace {

constexpr int kDefaultGap = 10;

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        // ASCII digits only: the server compares the code as typed.
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

} // namespace

CodeCellInput::Style CodeCellInput::smallScreenStyle()
{
    return Style{};
}

CodeCellInput::Style CodeCellInput::desktopStyle()
{
    Style style;
    style.cellSize = QSize(52, 52);
    style.radius = 6;
    return style;
}

// A length below 1 is raised to 1, which keeps activeCell() from going negative.
CodeCellInput::CodeCellInput(int length, QWidget *parent)
    : QWidget(parent)
    , m_length(std::max(1, length))
    , m_entry(new QVariantAnimation(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // A plain QWidget gets no input method events without this attribute, so an on-screen keyboard
    // could not deliver digits to inputMethodEvent().
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(tr("Verification code"));
    m_entry->setStartValue(0.0);
    m_entry->setEndValue(1.0);
    m_entry->setDuration(150);
    m_entry->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_entry, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

void CodeCellInput::setText(const QString &text)
{
    replaceText(digitsOf(text).left(m_length));
}

void CodeCellInput::setStyle(const Style &style)
{
    m_style = style;
    updateGeometry();
    update();
}

int CodeCellInput::activeCell() const
{
    // With six cells, "123" gives 3, the first empty cell; a full code gives 5 instead of 6, which
    // would lie outside the row.
    return std::min<int>(m_text.size(), m_length - 1);
}

int CodeCellInput::gap() const
{
    // The cells spread over the width they are given, never closer than the
    // minimum gap.
    const int free = width() - m_length * m_style.cellSize.width();
    // A single cell has no gap, and the division below would be by zero.
    if (m_length < 2)
        return 0;
    // Six 52-pixel cells in a width of 400 leave 88, so the gap is 88 / 5 = 17; in a width of 330
    // the 18 left would give 3, which is raised to the minimum of 8.
    return std::max(m_style.minimumGap, free / (m_length - 1));
}

QRect CodeCellInput::cellRect(int index) const
{
    const int step = m_style.cellSize.width() + gap();
    const int rowWidth = m_length * m_style.cellSize.width() + (m_length - 1) * gap();
    // The rounding in gap() can leave a few pixels over, which are split between both sides. A row
    // wider than the widget starts at 0 rather than at a negative position.
    const int left = std::max(0, (width() - rowWidth) / 2);
    const int top = std::max(0, (height() - m_style.cellSize.height()) / 2);
    return QRect(QPoint(left + index * step, top), m_style.cellSize);
}

QSize CodeCellInput::sizeHint() const
{
    return QSize(m_length * m_style.cellSize.width() + (m_length - 1) * kDefaultGap, m_style.cellSize.height() + 2);
}

QSize CodeCellInput::minimumSizeHint() const
{
    return QSize(m_length * m_style.cellSize.width() + (m_length - 1) * m_style.minimumGap,
                 m_style.cellSize.height() + 2);
}

void CodeCellInput::insert(const QString &typed)
{
    const QString digits = digitsOf(typed);
    if (digits.isEmpty())
        return;
    // Cutting after appending drops what does not fit: "1234" plus "5678" in six cells becomes
    // "123456".
    replaceText((m_text + digits).left(m_length));
}

void CodeCellInput::replaceText(const QString &digits)
{
    // A digit typed into a full row or Delete in an empty one ends here, so no signal is sent and
    // completed is not repeated.
    if (digits == m_text)
        return;
    // The entry animation plays for a longer code only; after Backspace the remaining digits stay
    // as they are.
    const bool grew = digits.size() > m_text.size();
    m_text = digits;
    if (grew) {
        m_entry->stop();
        platform::Clock::startAnimation(m_entry);
    }
    update();
    QAccessibleValueChangeEvent changed(this, m_text);
    QAccessible::updateAccessibility(&changed);
    emit textChanged(m_text);
    // Asked after the textChanged handlers have run, so a handler that clears the code also
    // prevents completed. A handler that copies the code has it before completion is announced.
    if (isComplete())
        emit completed(m_text);
}

void CodeCellInput::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = this->font();
    font.setPixelSize(m_style.fontPixelSize);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);

    // A stopped animation counts as finished, so digits show in full when nothing is running.
    const double entry = m_entry->state() != QAbstractAnimation::Stopped ? m_entry->currentValue().toDouble() : 1.0;
    for (int i = 0; i < m_length; ++i) {
        // 0.75 is half of the widest pen, which keeps the 1.5-pixel active outline inside its
        // cell.
        const QRectF cell = QRectF(cellRect(i)).adjusted(0.75, 0.75, -0.75, -0.75);
        const bool active = hasFocus() && i == activeCell() && !isComplete();
        const bool filled = i < m_text.size();
        QColor border = m_style.idleBorder;
        qreal borderWidth = 1.0;
        if (active) {
            border = m_style.activeBorder;
            borderWidth = 1.5;
        } else if (filled) {
            border = m_style.filledBorder;
        }
        QPainterPath outline;
        outline.addRoundedRect(cell, m_style.radius, m_style.radius);
        painter.fillPath(outline, m_style.fill);
        painter.setPen(QPen(border, borderWidth));
        painter.drawPath(outline);

        if (!filled)
            continue;
        // Only the last digit is animated, even when a paste fills several cells at once.
        const bool fresh = i == m_text.size() - 1;
        painter.save();
        painter.setPen(m_style.textColor);
        if (fresh && m_style.effect == EntryEffect::Fade) {
            painter.setOpacity(entry);
        } else if (fresh) {
            // Grows from half size at entry 0 to full size at 1. Moving the origin to the cell's
            // centre and back makes the digit grow in place.
            const double scale = 0.5 + 0.5 * entry;
            painter.translate(cell.center());
            painter.scale(scale, scale);
            painter.translate(-cell.center());
        }
        painter.drawText(cell, Qt::AlignCenter, m_text.at(i));
        painter.restore();
    }
}

void CodeCellInput::keyPressEvent(QKeyEvent *event)
{
    // Tested before the modifier check further down, which would pass Ctrl+V on to the parent.
    if (event->matches(QKeySequence::Paste)) {
        if (const QClipboard *clipboard = QGuiApplication::clipboard())
            insert(clipboard->text());
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (!m_text.isEmpty())
            replaceText(m_text.chopped(1));
        event->accept();
        return;
    case Qt::Key_Delete:
        replaceText(QString());
        event->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // These keys can carry text, which the branch below would swallow. The base class ignores
        // them, so the parent can still act on them.
        QWidget::keyPressEvent(event);
        return;
    default:
        break;
    }
    if (!event->text().isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Non-digits are swallowed so they never reach the shortcuts around.
        insert(event->text());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CodeCellInput::inputMethodEvent(QInputMethodEvent *event)
{
    // Only committed text is taken; text still being composed is not shown or stored.
    insert(event->commitString());
    event->accept();
}

QVariant CodeCellInput::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImHints:
        return int(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
    case Qt::ImEnterKeyType:
        return int(Qt::EnterKeyDone);
    case Qt::ImCursorRectangle:
        // Tells the input method where the next digit goes, so its popups can be placed by that
        // cell.
        return cellRect(activeCell());
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void CodeCellInput::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void CodeCellInput::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void CodeCellInput::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
