/*
 * Builds the label and the cross in one row and paints the rounded ground behind them. Removal is
 * left to the callback: the chip neither hides nor deletes itself when the cross is clicked.
 */
#include "app/ui_kit/widgets/removable_chip.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

RemovableChip::RemovableChip(const QString &text, const Look &look, std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent), m_look(look)
{
    setObjectName(QStringLiteral("chip"));
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 3, 7, 3);
    row->setSpacing(4);
    m_label = platform::plainLabel(text, this);
    QFont font = m_label->font();
    font.setPixelSize(look.textPixels);
    font.setWeight(QFont::Weight(look.weight));
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, look.ink);
    m_label->setPalette(palette);
    row->addWidget(m_label);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("chipClose"));
    // Carries the chip's text, so that assistive tools can tell the crosses of several chips
    // apart.
    m_close->setAccessibleName(QStringLiteral("Remove %1").arg(text));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFixedSize(14, 14);
    m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 0; }"));
    app_icon::setIcon(m_close, QStringLiteral("close"), 12, look.closeInk.isValid() ? look.closeInk : look.ink);
    // The chip is the connection's context, so the callback is dropped with it. It is called
    // without a check for an empty function, so pass a real one.
    connect(m_close, &QToolButton::clicked, this, std::move(onRemove));
    row->addWidget(m_close);
}

void RemovableChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(m_look.border.isValid() ? QPen(m_look.border, 1) : QPen(Qt::NoPen));
    p.setBrush(m_look.fill);
    // Capped at half the height: a radius of 10 on an 18-high chip becomes 9, giving fully round
    // ends.
    const qreal radius = std::min<qreal>(m_look.radius, height() / 2.0);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
