#include "app/ui_kit/widgets/elided_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>

#include <algorithm>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setMaxLines(int lines)
{
    m_maxLines = std::max(1, lines);
    // More than one line wraps (drawn here, at word boundaries).
    setWordWrap(m_maxLines > 1);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(m_maxLines > 1);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

QStringList ElidedLabel::linesFor(int width, bool *cut) const
{
    const QFontMetrics metrics = fontMetrics();
    const QString whole = text();
    if (m_maxLines == 1) {
        const QString shown = metrics.elidedText(whole, Qt::ElideRight, width);
        if (cut)
            *cut = shown != whole;
        return {shown};
    }
    QStringList lines;
    bool more = false;
    const QStringList paragraphs = whole.split(u'\n');
    for (qsizetype p = 0; p < paragraphs.size() && !more; ++p) {
        const QString &paragraph = paragraphs[p];
        QTextLayout layout(paragraph, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1, width));
            if (lines.size() == m_maxLines - 1) {
                // The last line takes the rest of its paragraph, cut to fit,
                // and ends in "…" when anything follows.
                const QString rest = paragraph.mid(line.textStart());
                QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
                more = shown != rest || p + 1 < paragraphs.size();
                if (more && shown == rest)
                    shown = metrics.elidedText(rest + QChar(0x2026), Qt::ElideRight, width);
                lines.append(shown);
                break;
            }
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (lines.size() == m_maxLines)
            break;
    }
    if (cut)
        *cut = more;
    return lines;
}

QString ElidedLabel::shownText() const
{
    return linesFor(contentsRect().width()).join(u'\n');
}

bool ElidedLabel::isCut() const
{
    bool cut = false;
    linesFor(contentsRect().width(), &cut);
    return cut;
}

QSize ElidedLabel::sizeHint() const
{
    if (m_maxLines == 1)
        return QLabel::sizeHint();
    const QMargins m = contentsMargins();
    int widest = 0;
    for (const QString &paragraph : text().split(u'\n'))
        widest = std::max(widest, fontMetrics().horizontalAdvance(paragraph));
    const int width = widest + m.left() + m.right() + 1;
    return {width, heightForWidth(width)};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins m = contentsMargins();
    if (m_maxLines == 1)
        return {0, QLabel::minimumSizeHint().height()};
    return {0, fontMetrics().height() + m.top() + m.bottom()};
}

int ElidedLabel::heightForWidth(int width) const
{
    if (m_maxLines == 1)
        return QLabel::heightForWidth(width);
    const QMargins m = contentsMargins();
    const qsizetype count = std::max<qsizetype>(1, linesFor(width - m.left() - m.right()).size());
    return int(count) * fontMetrics().lineSpacing() + m.top() + m.bottom();
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    // The text may have changed since the last resize.
    updateToolTip();
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const QRect area = contentsRect();
    if (m_maxLines == 1) {
        style()->drawItemText(&painter, area, int(alignment() | Qt::TextSingleLine), option.palette, isEnabled(),
                              shownText(), foregroundRole());
        return;
    }
    const QStringList lines = linesFor(area.width());
    const int spacing = fontMetrics().lineSpacing();
    int top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += std::max(0, (area.height() - int(lines.size()) * spacing) / 2);
    else if (alignment() & Qt::AlignBottom)
        top += std::max(0, area.height() - int(lines.size()) * spacing);
    for (const QString &line : lines) {
        const QRect lineRect(area.left(), top, area.width(), spacing);
        style()->drawItemText(&painter, lineRect,
                              int((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine),
                              option.palette, isEnabled(), line, foregroundRole());
        top += spacing;
    }
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A style sheet or font change alters the metrics the cut is made with.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    if (!toolTip().isEmpty() && toolTip() != m_autoTip)
        return;
    m_autoTip = isCut() ? text() : QString();
    if (toolTip() != m_autoTip)
        setToolTip(m_autoTip);
}
