#include "app/ui_kit/overlay/overlay_icons.h"
#include "app/ui_kit/country_catalogue.h"

#include "app/ui_kit/widgets/small_views.h"

#include "app/ui_kit/widgets/widget_style.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextLayout>

#include <optional>

namespace overlay_icons {
namespace {

QRectF square(const QRectF &box)
{
    const qreal side = std::min(box.width(), box.height());
    return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
}

QPen linePen(const QColor &color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Whether the installed fonts (fallbacks included) draw a flag emoji as one
// picture rather than as missing-glyph boxes, asked of the catalogue's own
// flag for India (the phone fields' fallback country). Asked once per run.
bool fontsHaveFlags()
{
    static const bool answer = [] {
        QTextLayout layout(CountryCatalogue::flagEmoji(u"IN"), QGuiApplication::font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        if (runs.isEmpty())
            return false;
        for (const QGlyphRun &run : runs) {
            for (const quint32 glyph : run.glyphIndexes()) {
                if (glyph == 0)
                    return false;
            }
        }
        // Two regional indicators drawn separately are letters in boxes, not a flag.
        qsizetype glyphs = 0;
        for (const QGlyphRun &run : runs)
            glyphs += run.glyphIndexes().size();
        return glyphs == 1;
    }();
    return answer;
}

} // namespace

void paint(QPainter &p, const QRectF &box, Glyph glyph, const QColor &color)
{
    const QRectF r = square(box);
    const qreal s = r.width();
    auto at = [&](qreal x, qreal y) { return QPointF(r.left() + x * s, r.top() + y * s); };

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::Cross:
        p.setPen(linePen(color, std::max(1.4, s * 0.11)));
        p.drawLine(at(0.25, 0.25), at(0.75, 0.75));
        p.drawLine(at(0.75, 0.25), at(0.25, 0.75));
        break;
    case Glyph::Magnifier:
        p.setPen(linePen(color, std::max(1.4, s * 0.1)));
        p.drawEllipse(QRectF(at(0.16, 0.16), at(0.66, 0.66)));
        p.drawLine(at(0.6, 0.6), at(0.84, 0.84));
        break;
    case Glyph::ChevronDown:
        p.setPen(linePen(color, std::max(1.4, s * 0.1)));
        p.drawPolyline(QPolygonF{at(0.28, 0.4), at(0.5, 0.62), at(0.72, 0.4)});
        break;
    case Glyph::Calendar: {
        p.setPen(linePen(color, std::max(1.2, s * 0.08)));
        const QRectF page(at(0.14, 0.2), at(0.86, 0.86));
        p.drawRoundedRect(page, s * 0.08, s * 0.08);
        p.drawLine(at(0.14, 0.4), at(0.86, 0.4));
        p.drawLine(at(0.34, 0.1), at(0.34, 0.28));
        p.drawLine(at(0.66, 0.1), at(0.66, 0.28));
        break;
    }
    case Glyph::CheckCircle:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(at(0.08, 0.08), at(0.92, 0.92)));
        p.setBrush(Qt::NoBrush);
        p.setPen(linePen(Qt::white, std::max(1.5, s * 0.1)));
        p.drawPolyline(QPolygonF{at(0.3, 0.52), at(0.44, 0.66), at(0.71, 0.38)});
        break;
    case Glyph::AlertCircle:
        p.setPen(linePen(color, std::max(1.4, s * 0.08)));
        p.drawEllipse(QRectF(at(0.1, 0.1), at(0.9, 0.9)));
        p.setPen(linePen(color, std::max(1.6, s * 0.1)));
        p.drawLine(at(0.5, 0.3), at(0.5, 0.54));
        p.drawPoint(at(0.5, 0.69));
        break;
    case Glyph::WarningTriangle: {
        QPainterPath triangle;
        triangle.moveTo(at(0.5, 0.12));
        triangle.lineTo(at(0.92, 0.86));
        triangle.lineTo(at(0.08, 0.86));
        triangle.closeSubpath();
        p.setPen(linePen(color, std::max(1.4, s * 0.08)));
        p.drawPath(triangle);
        p.setPen(linePen(color, std::max(1.6, s * 0.1)));
        p.drawLine(at(0.5, 0.4), at(0.5, 0.6));
        p.drawPoint(at(0.5, 0.73));
        break;
    }
    }
    p.restore();
}

QIcon icon(Glyph glyph, const QColor &color, int size)
{
    return paintedIcon(size, {1.0, 2.0}, [&](QPainter &painter, const QRectF &box) { paint(painter, box, glyph, color); });
}

void paintFlag(QPainter &p, const QRectF &box, const QString &flag, const QString &isoCode, qreal pixelSize)
{
    if (flag.isEmpty())
        return;
    p.save();
    if (fontsHaveFlags()) {
        QFont font = p.font();
        font.setPixelSize(std::max(1, qRound(pixelSize)));
        p.setFont(font);
        p.drawText(box, Qt::AlignCenter, flag);
    } else {
        // A small grey tag with the letters keeps the column aligned.
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF tag(box.center().x() - pixelSize * 0.62, box.center().y() - pixelSize * 0.42,
                         pixelSize * 1.24, pixelSize * 0.84);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF1, 0xF5, 0xF9));
        p.drawRoundedRect(tag, 3, 3);
        p.setPen(QColor(0x47, 0x55, 0x69));
        p.setFont(widget_style::uiFont(std::max(8.0, pixelSize * 0.45), 600));
        p.drawText(tag, Qt::AlignCenter, isoCode.toUpper());
    }
    p.restore();
}

} // namespace overlay_icons
