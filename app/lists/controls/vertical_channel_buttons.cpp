/*
 * Draws a pressable outlined box with a channel picture above a label, and offers it in two fixed
 * variants. The button paints only outline and fill; a child widget paints picture and label and
 * lets the mouse through. The button holds the selection and passes it to the child as a label
 * colour. A click only runs the handler, so the owner has to call setSelected to move the
 * selection.
 */
#include "app/lists/controls/vertical_channel_buttons.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

const QColor kVerticalChannelButtonsAccent{0x21, 0x96, 0xF3};

QString assetOf(ChannelIcon icon)
{
    // Anything other than WhatsApp gets the email picture, so a new channel needs its own case
    // here.
    return icon == ChannelIcon::WhatsApp ? u"assets/svg/real_whatapp.svg"_s : u"assets/svg/real_email.svg"_s;
}

} // namespace

void paintChannelIcon(QPainter &painter, const QRect &box, ChannelIcon icon, std::optional<QColor> tint)
{
    // With no tint given, a default QColor is passed on, which Qt treats as invalid rather than as
    // black.
    app_icon::paint(painter, box, app_icon::nameOf(assetOf(icon)), tint.value_or(QColor()));
}

VerticalIconText::VerticalIconText(ChannelIcon icon, const QString &label, const QColor &labelColor, int iconSize,
                                   QWidget *parent)
    : QWidget(parent), m_icon(icon), m_label(label), m_color(labelColor), m_iconSize(iconSize)
{
    setFont(widget_style::uiFont(12, 500));
    // Mouse events go straight to the widget underneath, so a button holding this one is pressed
    // over its picture and text too.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VerticalIconText::setLabelColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize VerticalIconText::sizeHint() const
{
    // The wider of picture and label decides the width. With a 16 icon, a label 40 wide and a font
    // 15 high this gives 40 by 35.
    return QSize(std::max(m_iconSize, fontMetrics().horizontalAdvance(m_label)), m_iconSize + 4 + fontMetrics().height());
}

void VerticalIconText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int total = m_iconSize + 4 + fontMetrics().height();
    // Centres the block, but never starts above the widget. At height 51 and total 35 top is 8; at
    // height 30 it is 0, so the label loses its lower edge and the picture stays whole.
    const int top = std::max(0, (height() - total) / 2);
    paintChannelIcon(painter, QRect((width() - m_iconSize) / 2, top, m_iconSize, m_iconSize), m_icon);
    painter.setPen(m_color);
    painter.setFont(font());
    painter.drawText(QRect(0, top + m_iconSize + 4, width(), fontMetrics().height()), Qt::AlignCenter,
                     fontMetrics().elidedText(m_label, Qt::ElideRight, width()));
}

VerticalChannelButton::VerticalChannelButton(ChannelIcon icon, const QString &label, bool selected,
                                             std::function<void()> onPressed, QWidget *parent)
    : PaintedTextButton(parent), m_selected(selected)
{
    setLabel(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // Owned by this button through the Qt parent. sizeHint, setSelected and resizeEvent use it
    // without a null check, so it must exist for the button's whole life.
    m_content = new VerticalIconText(icon, label, selected ? kVerticalChannelButtonsAccent : widget_style::kHintGrey, 16, this);
    connect(this, &QAbstractButton::clicked, this, [onPressed] {
        // Calling an empty std::function would throw, so a button without a handler ignores the
        // click.
        if (onPressed)
            onPressed();
    });
}

void VerticalChannelButton::setSelected(bool selected)
{
    m_selected = selected;
    m_content->setLabelColor(selected ? kVerticalChannelButtonsAccent : widget_style::kHintGrey);
    // The child repaints itself when its colour is set; this repaints the outline and fill, which
    // belong to the button.
    update();
}

QSize VerticalChannelButton::sizeHint() const
{
    // Must stay larger than the 16 by 12 that resizeEvent takes off as margins. Content of 40 by
    // 35 gives 72 by 55, which leaves the child 56 by 43.
    return m_content->sizeHint() + QSize(32, 20);
}

void VerticalChannelButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // No layout manages the child, so it is placed by hand at each resize.
    m_content->setGeometry(rect().adjusted(8, 6, -8, -6));
}

void VerticalChannelButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 wide outline on whole pixels and keeps it from being cut at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(m_selected ? kVerticalChannelButtonsAccent : widget_style::kBorder, 1));
    painter.setBrush(m_selected ? widget_style::withOpacity(kVerticalChannelButtonsAccent, 0.08) : QColor(Qt::transparent));
    painter.drawRoundedRect(box, 8, 8);
}

VerticalWhatsAppButton::VerticalWhatsAppButton(bool selected, std::function<void()> onPressed, QWidget *parent)
    : VerticalChannelButton(ChannelIcon::WhatsApp, u"WhatsApp"_s, selected, std::move(onPressed), parent)
{
}

VerticalEmailButton::VerticalEmailButton(bool selected, std::function<void()> onPressed, QWidget *parent)
    : VerticalChannelButton(ChannelIcon::Email, u"Email"_s, selected, std::move(onPressed), parent)
{
}
