#include "app/ui_kit/widgets/elided_label.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void ElidedLabel::setMaxLines(int lines)
{
    m_maxLines = std::max(1, lines);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(m_maxLines > 1);
    setSizePolicy(policy);
    updateGeometry();
    update();
}

void ElidedLabel::setLineHeight(qreal factor)
{
    m_lineHeight = std::max<qreal>(0, factor);
    updateGeometry();
    update();
}

int ElidedLabel::lineStep() const
{
    const int spacing = fontMetrics().lineSpacing();
    if (m_lineHeight <= 0)
        return spacing;
    return std::max(fontMetrics().height(), int(std::lround(QFontInfo(font()).pixelSize() * m_lineHeight)));
}

QStringList ElidedLabel::linesFor(int width, bool *cut) const
{
    const QFontMetrics metrics = fontMetrics();
    if (m_maxLines <= 1) {
        const QString shown = metrics.elidedText(text(), Qt::ElideRight, width);
        if (cut)
            *cut = shown != text();
        return {shown};
    }
    // Wrapped at words (anywhere in a word longer than the line); what does
    // not fit in the lines before the last is cut on the last.
    // A line break in the text starts a new line.
    const QString whole = QString(text()).replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    bool wasCut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        if (lines.size() == m_maxLines - 1) {
            const QString rest = whole.mid(line.textStart()).replace(QChar::LineSeparator, u' ');
            const QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
            wasCut = shown != rest;
            lines.append(shown);
            break;
        }
        lines.append(whole.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    if (cut)
        *cut = wasCut;
    return lines;
}

QString ElidedLabel::shownText() const
{
    return linesFor(contentsRect().width()).join(u'\n');
}

bool ElidedLabel::isCut() const
{
    bool cut = false;
    (void)linesFor(contentsRect().width(), &cut);
    return cut;
}

namespace {

// Whether the label itself turned its Ignored width policy to Fixed.
constexpr char kFixedByWidth[] = "elidedLabelFixedByWidth";

// A label takes no width from its text (its horizontal policy is Ignored),
// which a layout reads as "no width wanted": given a fixed width in a row
// whose other cells stretch, it would be laid out at none and drawn over its
// neighbours. While its width is fixed it asks for that width; once freed it
// goes back to asking for none. Called where a layout asks for the label's
// sizes: the layout reads the policy right after, so it sees the change.
void followFixedWidth(QWidget *label)
{
    const bool fixed = label->minimumWidth() > 0 && label->minimumWidth() == label->maximumWidth();
    const bool fixedByWidth = label->property(kFixedByWidth).toBool();
    QSizePolicy policy = label->sizePolicy();
    if (fixed && policy.horizontalPolicy() == QSizePolicy::Ignored)
        policy.setHorizontalPolicy(QSizePolicy::Fixed);
    else if (!fixed && fixedByWidth && policy.horizontalPolicy() == QSizePolicy::Fixed)
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
    else
        return;
    label->setProperty(kFixedByWidth, fixed);
    label->setSizePolicy(policy);
}

} // namespace

QSize ElidedLabel::minimumSizeHint() const
{
    followFixedWidth(const_cast<ElidedLabel *>(this));
    return {0, QLabel::minimumSizeHint().height()};
}

QSize ElidedLabel::sizeHint() const
{
    followFixedWidth(const_cast<ElidedLabel *>(this));
    if (m_maxLines <= 1)
        return QLabel::sizeHint();
    const QSize natural = QLabel::sizeHint();
    return {natural.width(), heightForWidth(std::max(1, natural.width()))};
}

int ElidedLabel::heightForWidth(int width) const
{
    if (m_maxLines <= 1)
        return QLabel::heightForWidth(width);
    const QMargins margins = contentsMargins();
    const int lines = int(linesFor(width - margins.left() - margins.right()).size());
    return std::max(1, lines) * lineStep() + margins.top() + margins.bottom();
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    // The text may have changed since the last resize.
    updateToolTip();
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    if (m_maxLines <= 1) {
        style()->drawItemText(&painter, contentsRect(), int(alignment() | Qt::TextSingleLine), option.palette,
                              isEnabled(), shownText(), foregroundRole());
        return;
    }
    const QRect box = contentsRect();
    const QStringList lines = linesFor(box.width());
    const int step = lineStep();
    int top = box.top();
    if (alignment() & Qt::AlignVCenter)
        top += (box.height() - int(lines.size()) * step) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += box.height() - int(lines.size()) * step;
    for (const QString &line : lines) {
        style()->drawItemText(&painter, QRect(box.left(), top, box.width(), step),
                              int((alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine),
                              option.palette, isEnabled(), line, foregroundRole());
        top += step;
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
