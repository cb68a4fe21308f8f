/*
 * Keeps a text button's enabled state tied to whether it has a press action, and sizes and paints
 * it from its label, font, padding and height. Setters that change the measurements ask the layout
 * for a new size, while the colour setter only repaints.
 */
#include "app/ui_kit/overlay/custom_text_button.h"

#include "app/ui_kit/widgets/widget_style.h"

#include <QPainter>

CustomTextButton::CustomTextButton(const QString &label, std::function<void()> onPressed, QWidget *parent)
    : PaintedTextButton(parent)
{
    setLabel(label);
    setFont(widget_style::uiFont(13, 600));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover); // repaint the hover tint
    // Connected once and reading m_onPressed at click time, so a later setOnPressed needs no
    // reconnect.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
    setOnPressed(std::move(onPressed));
}

void CustomTextButton::setOnPressed(std::function<void()> onPressed)
{
    m_onPressed = std::move(onPressed);
    updateState();
}

void CustomTextButton::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

void CustomTextButton::setFontSize(qreal pixelSize)
{
    QFont f = font();
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    setFont(f);
    updateGeometry();
}

void CustomTextButton::setFontWeight(int weight)
{
    QFont f = font();
    f.setWeight(QFont::Weight(weight));
    setFont(f);
    updateGeometry();
}

void CustomTextButton::setPadding(const QMargins &padding)
{
    m_padding = padding;
    updateGeometry();
}

void CustomTextButton::setButtonHeight(int height)
{
    m_height = height;
    updateGeometry();
}

void CustomTextButton::updateState()
{
    setEnabled(bool(m_onPressed));
    setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// The set height is a minimum: with padding 8 + 8, a 16 high font needs 32 and gets 35, while a 24
// high font gets 40.
QSize CustomTextButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(text()) + m_padding.left() + m_padding.right();
    return {width, std::max(m_height, metrics.height() + m_padding.top() + m_padding.bottom())};
}

void CustomTextButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isEnabled() && (isDown() || underMouse())) {
        p.setPen(Qt::NoPen);
        p.setBrush(widget_style::withOpacity(m_color, isDown() ? 0.12 : 0.06));
        p.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    // Set after the tint, so the fading applies to the label alone.
    p.setOpacity(isEnabled() ? 1.0 : 0.45);
    p.setPen(m_color);
    p.setFont(font());
    p.drawText(rect().marginsRemoved(m_padding), Qt::AlignCenter, text());
}
