#include "app/lists/table/dt_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace {

// All glyphs are designed on a 24 x 24 grid and scaled into the box.
void strokePen(QPainter &p, const QColor &color, qreal width = 2.0)
{
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

void drawGlyph(QPainter &p, DtGlyph glyph, const QColor &color)
{
    switch (glyph) {
    case DtGlyph::ArrowUp:
        strokePen(p, color);
        p.drawLine(QPointF(12, 19), QPointF(12, 5));
        p.drawPolyline(QPolygonF({QPointF(6, 11), QPointF(12, 5), QPointF(18, 11)}));
        break;
    case DtGlyph::ArrowDown:
        strokePen(p, color);
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawPolyline(QPolygonF({QPointF(6, 13), QPointF(12, 19), QPointF(18, 13)}));
        break;
    case DtGlyph::Unfold:
        strokePen(p, color);
        p.drawPolyline(QPolygonF({QPointF(7, 9), QPointF(12, 4), QPointF(17, 9)}));
        p.drawPolyline(QPolygonF({QPointF(7, 15), QPointF(12, 20), QPointF(17, 15)}));
        break;
    case DtGlyph::ChevronLeft:
        strokePen(p, color);
        p.drawPolyline(QPolygonF({QPointF(15, 6), QPointF(9, 12), QPointF(15, 18)}));
        break;
    case DtGlyph::ChevronRight:
        strokePen(p, color);
        p.drawPolyline(QPolygonF({QPointF(9, 6), QPointF(15, 12), QPointF(9, 18)}));
        break;
    case DtGlyph::ChevronUp:
        strokePen(p, color);
        p.drawPolyline(QPolygonF({QPointF(6, 15), QPointF(12, 9), QPointF(18, 15)}));
        break;
    case DtGlyph::ChevronDown:
        strokePen(p, color);
        p.drawPolyline(QPolygonF({QPointF(6, 9), QPointF(12, 15), QPointF(18, 9)}));
        break;
    case DtGlyph::FirstPage:
        strokePen(p, color);
        p.drawLine(QPointF(7, 6), QPointF(7, 18));
        p.drawPolyline(QPolygonF({QPointF(17, 6), QPointF(11, 12), QPointF(17, 18)}));
        break;
    case DtGlyph::LastPage:
        strokePen(p, color);
        p.drawLine(QPointF(17, 6), QPointF(17, 18));
        p.drawPolyline(QPolygonF({QPointF(7, 6), QPointF(13, 12), QPointF(7, 18)}));
        break;
    case DtGlyph::Check:
        strokePen(p, color, 2.4);
        p.drawPolyline(QPolygonF({QPointF(5, 12.5), QPointF(10, 17.5), QPointF(19, 7)}));
        break;
    case DtGlyph::Close:
        strokePen(p, color);
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case DtGlyph::Plus:
        strokePen(p, color, 2.2);
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case DtGlyph::Delete:
        strokePen(p, color, 1.8);
        p.drawLine(QPointF(4, 6.5), QPointF(20, 6.5));
        p.drawPolyline(QPolygonF({QPointF(9, 6.5), QPointF(9.5, 4), QPointF(14.5, 4), QPointF(15, 6.5)}));
        p.drawPolyline(QPolygonF({QPointF(6, 6.5), QPointF(7, 20), QPointF(17, 20), QPointF(18, 6.5)}));
        p.drawLine(QPointF(10, 10), QPointF(10, 16.5));
        p.drawLine(QPointF(14, 10), QPointF(14, 16.5));
        break;
    case DtGlyph::Refresh: {
        strokePen(p, color, 2.0);
        const QRectF ring(5, 5, 14, 14);
        p.drawArc(ring, 60 * 16, 290 * 16);
        // Arrow head at the arc's start (the 60° point).
        const qreal a = 60.0 * M_PI / 180.0;
        const QPointF tip(12 + 7 * std::cos(a), 12 - 7 * std::sin(a));
        p.drawPolyline(QPolygonF({tip + QPointF(-4.5, -1.0), tip, tip + QPointF(-0.5, 4.5)}));
        break;
    }
    case DtGlyph::Tune:
        strokePen(p, color, 1.8);
        p.drawLine(QPointF(4, 7), QPointF(20, 7));
        p.drawLine(QPointF(4, 12), QPointF(20, 12));
        p.drawLine(QPointF(4, 17), QPointF(20, 17));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(15, 7), 2.2, 2.2);
        p.drawEllipse(QPointF(8, 12), 2.2, 2.2);
        p.drawEllipse(QPointF(13, 17), 2.2, 2.2);
        break;
    case DtGlyph::Search:
        strokePen(p, color, 2.0);
        p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
        p.drawLine(QPointF(15, 15), QPointF(20, 20));
        break;
    case DtGlyph::Edit: {
        strokePen(p, color, 1.8);
        QPainterPath pen;
        pen.moveTo(5, 19);
        pen.lineTo(6, 15);
        pen.lineTo(16, 5);
        pen.lineTo(19, 8);
        pen.lineTo(9, 18);
        pen.closeSubpath();
        p.drawPath(pen);
        p.drawLine(QPointF(14, 7), QPointF(17, 10));
        break;
    }
    case DtGlyph::View: {
        strokePen(p, color, 1.8);
        QPainterPath eye;
        eye.moveTo(3, 12);
        eye.quadTo(12, 3, 21, 12);
        eye.quadTo(12, 21, 3, 12);
        p.drawPath(eye);
        p.drawEllipse(QPointF(12, 12), 3, 3);
        break;
    }
    case DtGlyph::BulletList:
        strokePen(p, color, 1.8);
        for (qreal y : {6.5, 12.0, 17.5}) {
            p.drawPoint(QPointF(5, y));
            p.drawLine(QPointF(9, y), QPointF(20, y));
        }
        break;
    case DtGlyph::Grid:
        strokePen(p, color, 1.8);
        p.drawRoundedRect(QRectF(4, 4, 7, 7), 1.2, 1.2);
        p.drawRoundedRect(QRectF(13, 4, 7, 7), 1.2, 1.2);
        p.drawRoundedRect(QRectF(4, 13, 7, 7), 1.2, 1.2);
        p.drawRoundedRect(QRectF(13, 13, 7, 7), 1.2, 1.2);
        break;
    case DtGlyph::Info:
        strokePen(p, color, 1.8);
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 7.7), 1.2, 1.2);
        break;
    case DtGlyph::Person:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 8), 4, 4);
        {
            QPainterPath body;
            body.moveTo(4, 20);
            body.cubicTo(4, 14, 20, 14, 20, 20);
            body.closeSubpath();
            p.drawPath(body);
        }
        break;
    case DtGlyph::Calendar:
        strokePen(p, color, 1.8);
        p.drawRoundedRect(QRectF(4, 5.5, 16, 14.5), 2, 2);
        p.drawLine(QPointF(4, 10), QPointF(20, 10));
        p.drawLine(QPointF(8.5, 3.5), QPointF(8.5, 7));
        p.drawLine(QPointF(15.5, 3.5), QPointF(15.5, 7));
        break;
    case DtGlyph::MoreVertical:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (qreal y : {5.5, 12.0, 18.5})
            p.drawEllipse(QPointF(12, y), 1.9, 1.9);
        break;
    case DtGlyph::Copy:
        strokePen(p, color, 1.8);
        p.drawRoundedRect(QRectF(8.5, 8.5, 11.5, 11.5), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(15.5, 5.5), QPointF(15.5, 4), QPointF(4, 4), QPointF(4, 15.5),
                                  QPointF(5.5, 15.5)}));
        break;
    case DtGlyph::Verified: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        QPainterPath badge;
        for (int i = 0; i < 16; ++i) {
            const qreal a = i * M_PI / 8.0;
            const qreal r = (i % 2 == 0) ? 10.0 : 8.2;
            const QPointF pt(12 + r * std::cos(a), 12 + r * std::sin(a));
            i == 0 ? badge.moveTo(pt) : badge.lineTo(pt);
        }
        badge.closeSubpath();
        p.drawPath(badge);
        strokePen(p, Qt::white, 2.0);
        p.drawPolyline(QPolygonF({QPointF(8, 12.5), QPointF(11, 15.5), QPointF(16.5, 9.5)}));
        break;
    }
    case DtGlyph::DropDown:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(QPolygonF({QPointF(7, 10), QPointF(17, 10), QPointF(12, 15)}));
        break;
    case DtGlyph::Mail:
        strokePen(p, color, 1.8);
        p.drawRoundedRect(QRectF(3.5, 6, 17, 12.5), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(4.5, 7.5), QPointF(12, 13), QPointF(19.5, 7.5)}));
        break;
    case DtGlyph::Chat: {
        strokePen(p, color, 1.8);
        // The bubble, its tail at the lower left.
        QPainterPath bubble;
        bubble.arcMoveTo(QRectF(3.5, 3.5, 17, 17), 225);
        bubble.arcTo(QRectF(3.5, 3.5, 17, 17), 225, -330);
        bubble.lineTo(3.5, 20.5);
        bubble.closeSubpath();
        p.drawPath(bubble);
        // The handset inside.
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        QPainterPath handset;
        handset.moveTo(9, 8.5);
        handset.cubicTo(8.2, 11.5, 11.5, 15.8, 15.5, 15);
        handset.lineTo(15.8, 13.4);
        handset.lineTo(13.8, 12.6);
        handset.lineTo(13, 13.4);
        handset.cubicTo(11.8, 12.9, 11, 12, 10.6, 11);
        handset.lineTo(11.4, 10.2);
        handset.lineTo(10.6, 8.2);
        handset.closeSubpath();
        p.drawPath(handset);
        break;
    }
    }
}

} // namespace

void paintDtGlyph(QPainter &painter, const QRectF &box, DtGlyph glyph, const QColor &color)
{
    const qreal side = qMin(box.width(), box.height());
    if (side <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    drawGlyph(painter, glyph, color);
    painter.restore();
}

QIcon dtGlyphIcon(DtGlyph glyph, const QColor &color, int size)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintDtGlyph(painter, QRectF(0, 0, size, size), glyph, color);
    painter.end();
    return QIcon(pixmap);
}

namespace {
class GlyphView : public QWidget
{
public:
    GlyphView(DtGlyph glyph, const QColor &color, int size, QWidget *parent)
        : QWidget(parent), m_glyph(glyph), m_color(color)
    {
        setFixedSize(size, size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintDtGlyph(painter, rect(), m_glyph, m_color);
    }

private:
    DtGlyph m_glyph;
    QColor m_color;
};
} // namespace

QWidget *dtGlyphView(DtGlyph glyph, const QColor &color, int size, QWidget *parent)
{
    return new GlyphView(glyph, color, size, parent);
}
