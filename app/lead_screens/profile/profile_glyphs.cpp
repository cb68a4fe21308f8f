#include "app/lead_screens/profile/profile_glyphs.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace lead_profile {

namespace {

// Every glyph is drawn on a 24 x 24 grid scaled into the box.
void drawOn(QPainter &p, Glyph glyph, const QColor &color)
{
    QPen pen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const auto fill = [&] { p.setBrush(color); };
    switch (glyph) {
    case Glyph::Mail:
        p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
        p.drawPolyline(QPolygonF({QPointF(3.5, 6.5), QPointF(12, 13), QPointF(20.5, 6.5)}));
        break;
    case Glyph::Phone: {
        QPainterPath path;
        path.moveTo(6, 3.5);
        path.lineTo(9.5, 3.5);
        path.lineTo(11, 8);
        path.lineTo(8.8, 9.6);
        path.cubicTo(10, 12.2, 11.8, 14, 14.4, 15.2);
        path.lineTo(16, 13);
        path.lineTo(20.5, 14.5);
        path.lineTo(20.5, 18);
        path.cubicTo(20.5, 19.5, 19.4, 20.5, 18, 20.5);
        path.cubicTo(10, 20, 4, 14, 3.5, 6);
        path.cubicTo(3.5, 4.6, 4.6, 3.5, 6, 3.5);
        p.drawPath(path);
        break;
    }
    case Glyph::Chat: {
        QPainterPath path;
        path.addRoundedRect(QRectF(3.5, 4, 17, 12.5), 3, 3);
        p.drawPath(path);
        p.drawPolyline(QPolygonF({QPointF(8, 16.5), QPointF(7, 20.5), QPointF(12, 16.5)}));
        break;
    }
    case Glyph::Briefcase:
        p.drawRoundedRect(QRectF(3, 7.5, 18, 12), 2, 2);
        p.drawRoundedRect(QRectF(9, 4, 6, 3.5), 1, 1);
        p.drawLine(QPointF(3, 12.5), QPointF(21, 12.5));
        break;
    case Glyph::Person:
        p.drawEllipse(QPointF(12, 8), 3.8, 3.8);
        p.drawArc(QRectF(4.5, 13.5, 15, 13), 0, 180 * 16);
        break;
    case Glyph::PersonOff:
        p.drawEllipse(QPointF(12, 8), 3.8, 3.8);
        p.drawArc(QRectF(4.5, 13.5, 15, 13), 0, 180 * 16);
        p.drawLine(QPointF(4, 4), QPointF(20, 20));
        break;
    case Glyph::Building:
        p.drawRect(QRectF(5, 3.5, 10, 17));
        p.drawRect(QRectF(15, 9.5, 4.5, 11));
        for (qreal y : {7.0, 11.0, 15.0}) {
            p.drawLine(QPointF(8, y), QPointF(8.5, y));
            p.drawLine(QPointF(11.5, y), QPointF(12, y));
        }
        break;
    case Glyph::Verified: {
        fill();
        p.setPen(Qt::NoPen);
        QPainterPath star;
        for (int i = 0; i < 16; ++i) {
            const qreal r = i % 2 ? 8.2 : 10;
            const qreal a = M_PI * i / 8;
            const QPointF point(12 + r * std::cos(a), 12 + r * std::sin(a));
            i ? star.lineTo(point) : star.moveTo(point);
        }
        star.closeSubpath();
        p.drawPath(star);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(8, 12.3), QPointF(10.8, 15), QPointF(16, 9.5)}));
        break;
    }
    case Glyph::Flag:
        p.drawLine(QPointF(5.5, 3.5), QPointF(5.5, 21));
        p.drawPolygon(QPolygonF({QPointF(5.5, 4), QPointF(19, 4), QPointF(16, 8.5), QPointF(19, 13), QPointF(5.5, 13)}));
        break;
    case Glyph::Timeline:
        p.drawPolyline(QPolygonF({QPointF(3, 17), QPointF(9, 11), QPointF(13, 15), QPointF(21, 7)}));
        fill();
        for (const QPointF c : {QPointF(9, 11), QPointF(13, 15)})
            p.drawEllipse(c, 1.6, 1.6);
        break;
    case Glyph::Voice:
        p.drawRoundedRect(QRectF(9, 3, 6, 11), 3, 3);
        p.drawArc(QRectF(5.5, 6, 13, 12), 180 * 16, 180 * 16);
        p.drawLine(QPointF(12, 18), QPointF(12, 21));
        break;
    case Glyph::Source:
    case Glyph::Link:
        p.drawRoundedRect(QRectF(2.5, 9, 10, 6), 3, 3);
        p.drawRoundedRect(QRectF(11.5, 9, 10, 6), 3, 3);
        break;
    case Glyph::Dashboard:
        p.drawRoundedRect(QRectF(3.5, 3.5, 7.5, 9), 1.5, 1.5);
        p.drawRoundedRect(QRectF(13, 3.5, 7.5, 5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(3.5, 14.5, 7.5, 6), 1.5, 1.5);
        p.drawRoundedRect(QRectF(13, 10.5, 7.5, 10), 1.5, 1.5);
        break;
    case Glyph::BarChart:
        p.drawLine(QPointF(6, 20), QPointF(6, 12));
        p.drawLine(QPointF(12, 20), QPointF(12, 5));
        p.drawLine(QPointF(18, 20), QPointF(18, 9));
        break;
    case Glyph::Groups:
        p.drawEllipse(QPointF(12, 8), 3, 3);
        p.drawEllipse(QPointF(5.5, 10), 2.2, 2.2);
        p.drawEllipse(QPointF(18.5, 10), 2.2, 2.2);
        p.drawArc(QRectF(6.5, 13, 11, 10), 0, 180 * 16);
        p.drawArc(QRectF(1.5, 14, 7, 7), 60 * 16, 120 * 16);
        p.drawArc(QRectF(15.5, 14, 7, 7), 0, 120 * 16);
        break;
    case Glyph::History:
        p.drawArc(QRectF(3.5, 3.5, 17, 17), 200 * 16, -290 * 16);
        p.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(4.2, 11.2), QPointF(7.2, 10)}));
        p.drawPolyline(QPolygonF({QPointF(12, 7.5), QPointF(12, 12), QPointF(15, 14)}));
        break;
    case Glyph::Event:
    case Glyph::Calendar:
        p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
        p.drawLine(QPointF(3.5, 9.5), QPointF(20.5, 9.5));
        p.drawLine(QPointF(8, 3), QPointF(8, 6.5));
        p.drawLine(QPointF(16, 3), QPointF(16, 6.5));
        if (glyph == Glyph::Event) {
            fill();
            p.drawRect(QRectF(13, 13.5, 4, 4));
        }
        break;
    case Glyph::Fingerprint:
        for (qreal r : {3.0, 5.5, 8.0})
            p.drawArc(QRectF(12 - r, 12 - r, 2 * r, 2 * r), 20 * 16, 250 * 16);
        p.drawLine(QPointF(12, 12), QPointF(12, 17));
        break;
    case Glyph::Contacts:
        p.drawRoundedRect(QRectF(4, 3.5, 16, 17), 2, 2);
        p.drawEllipse(QPointF(12, 10), 2.6, 2.6);
        p.drawArc(QRectF(7.5, 14, 9, 7), 0, 180 * 16);
        break;
    case Glyph::Badge:
        p.drawRoundedRect(QRectF(3, 6, 18, 13), 2, 2);
        p.drawEllipse(QPointF(8.5, 11.5), 2, 2);
        p.drawLine(QPointF(13, 10.5), QPointF(18, 10.5));
        p.drawLine(QPointF(13, 14), QPointF(16.5, 14));
        p.drawArc(QRectF(5.5, 14, 6, 5), 0, 180 * 16);
        break;
    case Glyph::Share:
        p.drawLine(QPointF(7, 12), QPointF(17, 6.5));
        p.drawLine(QPointF(7, 12), QPointF(17, 17.5));
        fill();
        p.drawEllipse(QPointF(6.5, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(17.5, 6), 2.5, 2.5);
        p.drawEllipse(QPointF(17.5, 18), 2.5, 2.5);
        break;
    case Glyph::Chip:
        p.drawRoundedRect(QRectF(6.5, 6.5, 11, 11), 1.5, 1.5);
        p.drawRect(QRectF(10, 10, 4, 4));
        for (qreal t : {9.5, 14.5}) {
            p.drawLine(QPointF(t, 3), QPointF(t, 6.5));
            p.drawLine(QPointF(t, 17.5), QPointF(t, 21));
            p.drawLine(QPointF(3, t), QPointF(6.5, t));
            p.drawLine(QPointF(17.5, t), QPointF(21, t));
        }
        break;
    case Glyph::Insights:
        p.drawPolyline(QPolygonF({QPointF(3, 18), QPointF(8.5, 11.5), QPointF(13, 15), QPointF(20.5, 6.5)}));
        p.drawPolyline(QPolygonF({QPointF(16, 6.5), QPointF(20.5, 6.5), QPointF(20.5, 11)}));
        break;
    case Glyph::Bank:
        p.drawPolygon(QPolygonF({QPointF(3, 9), QPointF(12, 3.5), QPointF(21, 9)}));
        for (qreal x : {6.0, 10.0, 14.0, 18.0})
            p.drawLine(QPointF(x, 11), QPointF(x, 17));
        p.drawLine(QPointF(3, 20), QPointF(21, 20));
        break;
    case Glyph::Storefront:
        p.drawPolyline(QPolygonF({QPointF(3, 9), QPointF(4.5, 4), QPointF(19.5, 4), QPointF(21, 9)}));
        p.drawArc(QRectF(3, 6, 6, 6), 180 * 16, 180 * 16);
        p.drawArc(QRectF(9, 6, 6, 6), 180 * 16, 180 * 16);
        p.drawArc(QRectF(15, 6, 6, 6), 180 * 16, 180 * 16);
        p.drawPolyline(QPolygonF({QPointF(4.5, 12), QPointF(4.5, 20.5), QPointF(19.5, 20.5), QPointF(19.5, 12)}));
        p.drawRect(QRectF(9.5, 15, 5, 5.5));
        break;
    case Glyph::At:
        p.drawEllipse(QPointF(12, 12), 3.5, 3.5);
        p.drawArc(QRectF(3.5, 3.5, 17, 17), -30 * 16, -300 * 16);
        p.drawArc(QRectF(15.5, 9, 5, 6.5), 180 * 16, 140 * 16);
        break;
    case Glyph::Medal:
        p.drawEllipse(QPointF(12, 15), 5, 5);
        p.drawPolyline(QPolygonF({QPointF(8, 11.5), QPointF(5.5, 3.5), QPointF(10, 3.5), QPointF(12, 10)}));
        p.drawPolyline(QPolygonF({QPointF(16, 11.5), QPointF(18.5, 3.5), QPointF(14, 3.5), QPointF(12, 10)}));
        break;
    case Glyph::Tree:
        p.drawRect(QRectF(9, 3, 6, 4.5));
        p.drawRect(QRectF(3, 16.5, 6, 4.5));
        p.drawRect(QRectF(15, 16.5, 6, 4.5));
        p.drawPolyline(QPolygonF({QPointF(12, 7.5), QPointF(12, 12), QPointF(6, 12), QPointF(6, 16.5)}));
        p.drawPolyline(QPolygonF({QPointF(12, 12), QPointF(18, 12), QPointF(18, 16.5)}));
        break;
    case Glyph::Globe:
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        p.drawEllipse(QPointF(12, 12), 3.8, 8.5);
        p.drawLine(QPointF(3.5, 12), QPointF(20.5, 12));
        break;
    case Glyph::Map:
        p.drawPolygon(QPolygonF({QPointF(3, 6), QPointF(9, 4), QPointF(15, 6), QPointF(21, 4), QPointF(21, 18),
                                 QPointF(15, 20), QPointF(9, 18), QPointF(3, 20)}));
        p.drawLine(QPointF(9, 4), QPointF(9, 18));
        p.drawLine(QPointF(15, 6), QPointF(15, 20));
        break;
    case Glyph::City:
        p.drawRect(QRectF(3.5, 9, 6, 11.5));
        p.drawRect(QRectF(9.5, 3.5, 6, 17));
        p.drawRect(QRectF(15.5, 12, 5, 8.5));
        break;
    case Glyph::Factory:
        p.drawPolygon(QPolygonF({QPointF(3, 20.5), QPointF(3, 10), QPointF(8.5, 13), QPointF(8.5, 10),
                                 QPointF(14, 13), QPointF(14, 4), QPointF(19, 4), QPointF(21, 20.5)}));
        break;
    case Glyph::Edit:
        p.drawPolygon(QPolygonF({QPointF(4, 20), QPointF(4.8, 15.8), QPointF(15.5, 5), QPointF(19, 8.5),
                                 QPointF(8.2, 19.2)}));
        p.drawLine(QPointF(13, 7.5), QPointF(16.5, 11));
        break;
    case Glyph::List:
        for (qreal y : {6.5, 12.0, 17.5}) {
            p.drawLine(QPointF(8.5, y), QPointF(20.5, y));
            p.drawPoint(QPointF(4.5, y));
        }
        break;
    case Glyph::Tag:
        p.drawPolygon(QPolygonF({QPointF(3.5, 3.5), QPointF(11.5, 3.5), QPointF(20.5, 12.5), QPointF(12.5, 20.5),
                                 QPointF(3.5, 11.5)}));
        p.drawEllipse(QPointF(8, 8), 1.4, 1.4);
        break;
    case Glyph::Money:
        p.drawRoundedRect(QRectF(2.5, 6.5, 19, 11), 2, 2);
        p.drawEllipse(QPointF(12, 12), 2.8, 2.8);
        break;
    }
}

} // namespace

void paintGlyph(QPainter &painter, const QRectF &box, Glyph glyph, const QColor &color)
{
    const qreal side = qMin(box.width(), box.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center().x() - side / 2, box.center().y() - side / 2);
    painter.scale(side / 24.0, side / 24.0);
    drawOn(painter, glyph, color);
    painter.restore();
}

GlyphView::GlyphView(Glyph glyph, const QColor &color, int size, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_color(color)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlyphView::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void GlyphView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintGlyph(painter, rect(), m_glyph, m_color);
}

} // namespace lead_profile
