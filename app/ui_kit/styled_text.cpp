/*
 * Wraps, measures and paints plain text itself instead of leaving that to QLabel. wrappedLines
 * breaks the text, displayedLines applies the line limit and the ellipsis, and both heightForWidth
 * and paintEvent work from that result, so the height asked for matches the lines drawn. Nothing
 * is cached: each call wraps the current text again with the current font.
 */
#include "app/ui_kit/styled_text.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

StyledText::StyledText(const QString &text, const TextStyle &style, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setText(text);
    setTextStyle(style);
}

void StyledText::setTextStyle(const TextStyle &style)
{
    m_style = style;
    m_style.applyTo(this);
    updateGeometry();
    update();
}

void StyledText::setMaxLines(std::optional<int> lines)
{
    // Zero and negative limits become "no limit". displayedLines depends on this: with a limit of
    // 0 it would index the line before the first.
    m_maxLines = lines && *lines > 0 ? lines : std::nullopt;
    updateGeometry();
    update();
}

void StyledText::setOverflow(std::optional<TextOverflow> overflow)
{
    // The overflow changes only the wording of the last shown line, not the number of lines, so
    // the geometry stays valid and a repaint is enough.
    m_overflow = overflow;
    update();
}

QList<StyledText::Line> StyledText::wrappedLines(int width) const
{
    QList<Line> lines;
    const QString content = text();
    qsizetype offset = 0;
    const auto paragraphs = content.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            // An empty paragraph still takes a line: "a\n\nb" gives three, and an empty text gives
            // one.
            lines.append({QString(), offset});
        } else {
            QTextLayout layout(paragraph, font());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // Margins wider than the label make the inner width zero or negative; the layout
                // still gets at least one pixel.
                line.setLineWidth(std::max(1, width));
                // The blank a line breaks at is not part of what it shows:
                // kept, it would push a centred or right-aligned line aside.
                QString shown = paragraph.mid(line.textStart(), line.textLength());
                while (!shown.isEmpty() && shown.back().isSpace())
                    shown.chop(1);
                lines.append({shown, offset + line.textStart()});
            }
            layout.endLayout();
        }
        // The extra 1 stands for the newline that split removed. In "ab\ncd" the second line
        // therefore starts at 3, which displayedLines uses to cut into the whole text.
        offset += paragraph.size() + 1;
    }
    return lines;
}

QStringList StyledText::displayedLines(int width) const
{
    const QList<Line> all = wrappedLines(width);
    const qsizetype shown = m_maxLines ? std::min<qsizetype>(*m_maxLines, all.size()) : all.size();
    QStringList lines;
    for (qsizetype i = 0; i < shown; ++i)
        lines << all[i].text;
    if (shown < all.size() && m_overflow == TextOverflow::Ellipsis) {
        // The last shown line takes as much of the rest as fits before the ellipsis.
        const QFontMetrics metrics(font());
        QString rest = text().mid(all[shown - 1].start).trimmed();
        rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString ellipsis(QChar(0x2026));
        QString last = metrics.elidedText(rest, Qt::ElideRight, std::max(1, width));
        // The rest may fit whole although lines were dropped: "ab\ncd" limited to one line becomes
        // "ab cd", which elidedText returns unchanged in a wide label. Adding the ellipsis first
        // makes the cut visible.
        if (!last.endsWith(ellipsis))
            last = metrics.elidedText(rest + ellipsis, Qt::ElideRight, std::max(1, width));
        // In a width too narrow for elidedText to leave an ellipsis, one is added anyway;
        // paintEvent clips what sticks out.
        if (!last.endsWith(ellipsis))
            last += ellipsis;
        lines.last() = last;
    }
    return lines;
}

int StyledText::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const int inner = width - m.left() - m.right();
    const int count = std::max<qsizetype>(1, displayedLines(inner).size());
    // Rounded up so that a fractional line spacing does not cut the last line: three lines of 17.5
    // need 53 pixels, not 52.
    return int(std::ceil(count * QFontMetricsF(font()).lineSpacing())) + m.top() + m.bottom();
}

QSize StyledText::sizeHint() const
{
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString &paragraph : text().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(paragraph));
    const QMargins m = contentsMargins();
    // The spare pixel covers the rounding of horizontalAdvance to whole pixels, which could
    // otherwise make the widest paragraph wrap at its own hinted width.
    const int width = widest + m.left() + m.right() + 1;
    return {width, heightForWidth(width)};
}

QSize StyledText::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    return {0, QFontMetrics(font()).height() + m.top() + m.bottom()};
}

void StyledText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    // The colour comes from the style, not from the palette, so a later palette change on the
    // widget does not recolour the text.
    painter.setPen(m_style.color);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    const QFontMetricsF metrics(font());
    const QStringList lines = displayedLines(area.width());
    const double blockHeight = lines.size() * metrics.lineSpacing();
    double y = area.top();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (align & Qt::AlignVCenter)
        y += std::max(0.0, (area.height() - blockHeight) / 2);
    else if (align & Qt::AlignBottom)
        y += std::max(0.0, area.height() - blockHeight);
    for (const QString &line : lines) {
        const QRectF lineRect(area.left(), y, area.width(), metrics.lineSpacing());
        painter.drawText(lineRect, int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += metrics.lineSpacing();
    }
}
