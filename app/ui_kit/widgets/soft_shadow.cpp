/*
 * Draws a blurred shadow under a card, either for a widget that paints itself or through a holder
 * widget that reserves the needed margins. The card size picks one of two paths: a large card gets
 * a small blurred patch with stretched edges, a small one gets a blur of its exact size. Both
 * paths take their picture from the pixmap cache, so repeated paints seldom blur again.
 */
#include "app/ui_kit/widgets/soft_shadow.h"

#include <qdrawutil.h>
#include <QGraphicsBlurEffect>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A rounded rectangle of `shape` size in the shade, blurred by `blur`, on a
// picture `blur` larger on every side. Blurred once and kept in the pixmap
// cache.
QPixmap blurredShape(QSize shape, qreal radius, qreal blur, const QColor &shade)
{
    const int room = int(std::ceil(blur));
    // The key holds every input that changes the pixels. The offset is left out because it only
    // moves the place where the picture is drawn; a new input to the drawing has to join the key,
    // or stale pictures come back.
    const QString key = QStringLiteral("softShadow:") + QString::number(shape.width()) + u'x'
        + QString::number(shape.height()) + u':' + QString::number(radius) + u':' + QString::number(blur) + u':'
        + QString::number(shade.rgba(), 16);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const QSize size(shape.width() + 2 * room, shape.height() + 2 * room);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is turned into a pixmap.
        QGraphicsScene scene(QRectF(QPointF(0, 0), QSizeF(size)));
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(room, room), QSizeF(shape)), radius, radius);
        QGraphicsPathItem *item = scene.addPath(path, Qt::NoPen, shade);
        auto *effect = new QGraphicsBlurEffect;
        effect->setBlurRadius(blur);
        effect->setBlurHints(QGraphicsBlurEffect::QualityHint);
        item->setGraphicsEffect(effect);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), scene.sceneRect());
    }
    cached = QPixmap::fromImage(image);
    QPixmapCache::insert(key, cached);
    return cached;
}

} // namespace

QMargins SoftShadow::room() const
{
    // With blur 18 and offset (0, 6) the sides are 18 left, 12 top, 18 right and 24 bottom. An
    // offset larger than the blur gives 0 on the far side, not a negative margin.
    const auto side = [this](qreal shift) { return std::max(0, int(std::ceil(blur + shift))); };
    return {side(-offset.x()), side(-offset.y()), side(offset.x()), side(offset.y())};
}

QColor SoftShadow::shade() const
{
    QColor c = color;
    c.setAlpha(std::clamp(alpha, 0, 255) * color.alpha() / 255);
    return c;
}

void SoftShadow::paint(QPainter &painter, const QRectF &card, qreal radius) const
{
    if (card.isEmpty() || alpha <= 0)
        return;
    const int room = int(std::ceil(blur));
    const QRect target = card.translated(offset).toAlignedRect().adjusted(-room, -room, room, room);
    // A picture of any size from one small blurred patch: corners as they
    // are, edges stretched. A card smaller than the patch is blurred as it is.
    const int border = 2 * room + int(std::ceil(radius));
    // Blur 18 and radius 12 give a border of 48 and a shape of 62, so the patch is 62 + 36 = 98
    // wide and 2 plain pixels remain between the borders to be stretched. Targets under 96 either
    // way would make the borders overlap.
    const int patchShape = 2 * (room + int(std::ceil(radius))) + 2;
    if (target.width() >= 2 * border && target.height() >= 2 * border) {
        const QPixmap patch = blurredShape(QSize(patchShape, patchShape), radius, blur, shade());
        const QMargins margins(border, border, border, border);
        qDrawBorderPixmap(&painter, target, margins, patch, patch.rect(), margins, QTileRules(Qt::StretchTile));
        return;
    }
    painter.drawPixmap(target, blurredShape(card.toAlignedRect().size(), radius, blur, shade()));
}

SoftShadowFrame::SoftShadowFrame(QWidget *card, const SoftShadow &shadow, qreal radius, QWidget *parent)
    : QWidget(parent), m_card(card), m_shadow(shadow), m_radius(radius)
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(shadow.room());
    column->addWidget(card);
    setSizePolicy(card->sizePolicy());
}

void SoftShadowFrame::setShadow(const SoftShadow &shadow)
{
    m_shadow = shadow;
    layout()->setContentsMargins(shadow.room());
    update();
}

void SoftShadowFrame::paintEvent(QPaintEvent *)
{
    // A card hidden on its own leaves no shadow behind, while a holder that is not shown yet does
    // not count as a hidden card.
    if (!m_card || !m_card->isVisibleTo(this))
        return;
    QPainter painter(this);
    m_shadow.paint(painter, QRectF(m_card->geometry()), m_radius);
}

SoftShadowFrame *withSoftShadow(QWidget *card, const SoftShadow &shadow, qreal radius)
{
    return new SoftShadowFrame(card, shadow, radius);
}
