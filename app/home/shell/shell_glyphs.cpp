/*
 * Draws each glyph as outline strokes on a 24-unit grid that is scaled to the largest square
 * centred in the given box. Painting and icon creation share the same drawing code, so a glyph
 * looks alike in both. Coordinates are grid units, with x to the right and y downwards, and no
 * shape is filled.
 */
#include "app/home/shell/shell_glyphs.h"

#include "app/ui_kit/widgets/small_views.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace shell_glyphs {
namespace {

// A box 40 wide and 24 high gives a 24 square starting 8 from the left edge, so a glyph is never
// stretched.
QRectF square(const QRectF &box)
{
    const qreal side = std::min(box.width(), box.height());
    return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
}

} // namespace

void paint(QPainter &p, const QRectF &box, Glyph glyph, const QColor &color)
{
    const QRectF r = square(box);
    // The scale of everything below: with a side of 48, grid point (6, 17) lies 12 right of and 34
    // below the square's corner.
    const qreal s = r.width();
    // Points on a 24-unit grid inside the box.
    const auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * s / 24, r.top() + y * s / 24); };
    // Paired with the restore at the end, so the caller's pen, brush and render hints survive; a
    // case must therefore leave by break, not by return.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The stroke grows with the glyph but stays at least 1.2 wide: a side of 26 gives 2, while 13
    // would give 1 and is raised to 1.2.
    p.setPen(QPen(color, std::max<qreal>(1.2, s / 13.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // There is no default branch, so a new Glyph value needs its own case here or nothing is drawn
    // for it.
    switch (glyph) {
    case Glyph::Bell: {
        QPainterPath bell;
        bell.moveTo(at(6, 17));
        bell.lineTo(at(6, 10.5));
        bell.cubicTo(at(6, 7), at(8.7, 4.5), at(12, 4.5));
        bell.cubicTo(at(15.3, 4.5), at(18, 7), at(18, 10.5));
        bell.lineTo(at(18, 17));
        bell.lineTo(at(19.5, 18.5));
        bell.lineTo(at(4.5, 18.5));
        // Draws the last slanted edge, from the rim's left end at (4.5, 18.5) back to the start at
        // (6, 17).
        bell.closeSubpath();
        p.drawPath(bell);
        QPainterPath clapper;
        clapper.moveTo(at(10, 21));
        clapper.quadTo(at(12, 22.5), at(14, 21));
        p.drawPath(clapper);
        break;
    }
    case Glyph::Logout: {
        QPainterPath door;
        door.moveTo(at(10, 4));
        door.lineTo(at(5, 4));
        door.lineTo(at(5, 20));
        door.lineTo(at(10, 20));
        p.drawPath(door);
        p.drawLine(at(10, 12), at(20, 12));
        p.drawPolyline(QList<QPointF>{at(16, 8), at(20, 12), at(16, 16)});
        break;
    }
    case Glyph::BackArrow:
        p.drawLine(at(19, 12), at(5, 12));
        p.drawPolyline(QList<QPointF>{at(11, 6), at(5, 12), at(11, 18)});
        break;
    case Glyph::ChevronDown:
        p.drawPolyline(QList<QPointF>{at(6, 9), at(12, 15), at(18, 9)});
        break;
    case Glyph::ChevronRight:
        p.drawPolyline(QList<QPointF>{at(9, 6), at(15, 12), at(9, 18)});
        break;
    case Glyph::Trash: {
        p.drawLine(at(4, 6.5), at(20, 6.5));
        p.drawPolyline(QList<QPointF>{at(9, 6.5), at(9.5, 4), at(14.5, 4), at(15, 6.5)});
        // Left open at the top, because the lid line at y 6.5 already joins both ends.
        QPainterPath can;
        can.moveTo(at(6, 6.5));
        can.lineTo(at(7, 20));
        can.lineTo(at(17, 20));
        can.lineTo(at(18, 6.5));
        p.drawPath(can);
        p.drawLine(at(10, 10.5), at(10, 16.5));
        p.drawLine(at(14, 10.5), at(14, 16.5));
        break;
    }
    case Glyph::Briefcase:
        p.drawRoundedRect(QRectF(at(3.5, 7.5), at(20.5, 19.5)), s / 16, s / 16);
        p.drawPolyline(QList<QPointF>{at(9, 7.5), at(9, 5), at(15, 5), at(15, 7.5)});
        p.drawLine(at(3.5, 12.5), at(20.5, 12.5));
        break;
    case Glyph::CheckCircle:
        p.drawEllipse(QRectF(at(3, 3), at(21, 21)));
        p.drawPolyline(QList<QPointF>{at(8, 12.5), at(11, 15.5), at(16.5, 9)});
        break;
    case Glyph::Close:
        p.drawLine(at(6.5, 6.5), at(17.5, 17.5));
        p.drawLine(at(17.5, 6.5), at(6.5, 17.5));
        break;
    }
    p.restore();
}

QIcon icon(Glyph glyph, const QColor &color, int size)
{
    // Falls back to a ratio of 1 when no application object exists.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    return paintedIcon(size, {ratio}, [&](QPainter &painter, const QRectF &box) { paint(painter, box, glyph, color); });
}

} // namespace shell_glyphs
