#include "app/lists/controls/vertical_channel_buttons.h"

#include "app/core/svg_gen_image.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

const QColor kVerticalChannelButtonsAccent{0x21, 0x96, 0xF3};
const QColor kWhatsAppGreen{0x25, 0xD3, 0x66};

QString assetOf(ChannelIcon icon)
{
    return icon == ChannelIcon::WhatsApp ? u"assets/svg/real_whatapp.svg"_s : u"assets/svg/real_email.svg"_s;
}

} // namespace

void paintChannelIcon(QPainter &painter, const QRect &box, ChannelIcon icon, std::optional<QColor> tint)
{
    SvgGenImage::Options options{tint, box.height(), box.width()};
    const QImage image = SvgGenImage(assetOf(icon)).image(options, painter.device()->devicePixelRatioF());
    if (!image.isNull()) {
        painter.drawImage(box, image);
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(box).adjusted(0.75, 0.75, -0.75, -0.75);
    if (icon == ChannelIcon::WhatsApp) {
        // A speech bubble with a receiver in it.
        const QColor colour = tint.value_or(kWhatsAppGreen);
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(r.adjusted(0, 0, 0, -1));
        QPainterPath tail;
        tail.moveTo(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.25);
        tail.lineTo(r.left(), r.bottom());
        tail.lineTo(r.left() + r.width() * 0.35, r.bottom() - r.height() * 0.1);
        painter.drawPath(tail);
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(r.center().x() - r.width() * 0.15, r.center().y() - r.height() * 0.15,
                                   r.width() * 0.3, r.height() * 0.3));
    } else {
        // An envelope.
        const QColor colour = tint.value_or(QColor(0xEA, 0x43, 0x35));
        const QRectF env = r.adjusted(0, r.height() * 0.15, 0, -r.height() * 0.15);
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(env, 1.5, 1.5);
        QPainterPath flap;
        flap.moveTo(env.topLeft());
        flap.lineTo(env.center().x(), env.center().y());
        flap.lineTo(env.topRight());
        painter.drawPath(flap);
    }
    painter.restore();
}

VerticalIconText::VerticalIconText(ChannelIcon icon, const QString &label, const QColor &labelColor, int iconSize,
                                   QWidget *parent)
    : QWidget(parent), m_icon(icon), m_label(label), m_color(labelColor), m_iconSize(iconSize)
{
    setFont(widget_style::uiFont(12, 500));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VerticalIconText::setLabelColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize VerticalIconText::sizeHint() const
{
    return QSize(std::max(m_iconSize, fontMetrics().horizontalAdvance(m_label)), m_iconSize + 4 + fontMetrics().height());
}

void VerticalIconText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int total = m_iconSize + 4 + fontMetrics().height();
    const int top = std::max(0, (height() - total) / 2);
    paintChannelIcon(painter, QRect((width() - m_iconSize) / 2, top, m_iconSize, m_iconSize), m_icon);
    painter.setPen(m_color);
    painter.setFont(font());
    painter.drawText(QRect(0, top + m_iconSize + 4, width(), fontMetrics().height()), Qt::AlignCenter,
                     fontMetrics().elidedText(m_label, Qt::ElideRight, width()));
}

VerticalChannelButton::VerticalChannelButton(ChannelIcon icon, const QString &label, bool selected,
                                             std::function<void()> onPressed, QWidget *parent)
    : QAbstractButton(parent), m_selected(selected)
{
    setText(label);
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    m_content = new VerticalIconText(icon, label, selected ? kVerticalChannelButtonsAccent : widget_style::kHintGrey, 16, this);
    connect(this, &QAbstractButton::clicked, this, [onPressed] {
        if (onPressed)
            onPressed();
    });
}

void VerticalChannelButton::setSelected(bool selected)
{
    m_selected = selected;
    m_content->setLabelColor(selected ? kVerticalChannelButtonsAccent : widget_style::kHintGrey);
    update();
}

QSize VerticalChannelButton::sizeHint() const
{
    return m_content->sizeHint() + QSize(32, 20);
}

void VerticalChannelButton::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    m_content->setGeometry(rect().adjusted(8, 6, -8, -6));
}

void VerticalChannelButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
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
