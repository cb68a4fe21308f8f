#include "app/ui_kit/overlay/overlay_icons.h"
#include "app/ui_kit/country_catalogue.h"

#include "app/ui_kit/widgets/app_icon.h"

#include "app/ui_kit/widgets/widget_style.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include <optional>

namespace overlay_icons {
namespace {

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

QString nameOf(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Cross: return QStringLiteral("close");
    case Glyph::Magnifier: return QStringLiteral("search");
    case Glyph::ChevronDown: return QStringLiteral("arrow_down");
    case Glyph::Calendar: return QStringLiteral("calender");
    case Glyph::CheckCircle: return QStringLiteral("circle_check_filled");
    case Glyph::AlertCircle: return QStringLiteral("alert_circle");
    case Glyph::WarningTriangle: return QStringLiteral("alert_triangle");
    }
    return {};
}

void paint(QPainter &p, const QRectF &box, Glyph glyph, const QColor &color)
{
    app_icon::paint(p, box, nameOf(glyph), color);
}

QIcon icon(Glyph glyph, const QColor &color, int size)
{
    return app_icon::icon(nameOf(glyph), size, color);
}

void setIcon(QAbstractButton *button, Glyph glyph, const QColor &color, int size)
{
    app_icon::setIcon(button, nameOf(glyph), size, color);
}

void setIcon(QAction *action, Glyph glyph, const QColor &color, int size)
{
    app_icon::setIcon(action, nameOf(glyph), size, color);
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
