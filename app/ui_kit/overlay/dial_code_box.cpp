/*
 * Draws a button as one centred row of flag, code text and arrow, and filters typed text down to
 * digits. The button's setters store a value and then ask for a new layout, a repaint or both,
 * depending on what the value affects. sizeHint and paintEvent each add up the row from the same
 * constants, so a change to one must be repeated in the other. The validator shares no state with
 * the button.
 */
#include "app/ui_kit/overlay/dial_code_box.h"

#include "app/ui_kit/overlay/overlay_icons.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QPainter>

using namespace widget_style;

namespace {
constexpr int kSidePadding = 10;
constexpr int kFlagGap = 6;
constexpr int kArrowGap = 4;
constexpr int kArrowSize = 16;
} // namespace

DialCodeBox::DialCodeBox(QWidget *parent)
    : PaintedTextButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFont(uiFont(14));
    // Shown until setCodeText supplies a code.
    setText(QStringLiteral("+"));
}

void DialCodeBox::setFlag(const QString &flag, const QString &isoCode)
{
    m_flag = flag;
    m_iso = isoCode;
    updateGeometry();
    update();
}

void DialCodeBox::setCodeText(const QString &text, const QColor &color)
{
    setLabel(text);
    m_codeColor = color;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void DialCodeBox::setShowArrow(bool show)
{
    m_arrow = show;
    updateGeometry();
    update();
}

void DialCodeBox::setBorderColor(const std::optional<QColor> &color)
{
    // The outline is drawn inside the box and takes no part in sizeHint, so a repaint is enough.
    m_border = color;
    update();
}

void DialCodeBox::setRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void DialCodeBox::setFontSize(qreal pixelSize)
{
    QFont f = font();
    // QFont refuses pixel sizes of 0 or less, hence the lower bound of 1.
    f.setPixelSize(std::max(1, qRound(pixelSize)));
    setFont(f);
    updateGeometry();
}

void DialCodeBox::setFlagSize(qreal pixelSize)
{
    m_flagSize = pixelSize;
    updateGeometry();
}

void DialCodeBox::setBoxHeight(int height)
{
    // Also sets the maximum height, which is where sizeHint finds it again.
    setFixedHeight(height);
    updateGeometry();
}

void DialCodeBox::setMinimumBoxWidth(int width)
{
    m_minWidth = width;
    updateGeometry();
}

QSize DialCodeBox::sizeHint() const
{
    // With a text 30 wide, a flag of size 24 and the arrow this gives 20 + 30 + (31 + 6) + (4 +
    // 16) = 107.
    int width = 2 * kSidePadding + QFontMetrics(font()).horizontalAdvance(text());
    if (!m_flag.isEmpty())
        width += qRound(m_flagSize * 1.3) + kFlagGap;
    if (m_arrow)
        width += kArrowGap + kArrowSize;
    // A maximum height still at Qt's default means that no box height was set; 44 is used then.
    return {std::max(width, m_minWidth), maximumHeight() < QWIDGETSIZE_MAX ? maximumHeight() : 44};
}

void DialCodeBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal penWidth = m_border ? 1.0 : 0.0;
    p.setPen(m_border ? QPen(*m_border, penWidth) : Qt::NoPen);
    p.setBrush(isDown() ? QColor(0xF8, 0xFA, 0xFC) : QColor(Qt::white));
    p.drawRoundedRect(QRectF(rect()).adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2), m_radius,
                      m_radius);

    // The content is centred as one row.
    const QFontMetrics metrics(font());
    const int flagWidth = m_flag.isEmpty() ? 0 : qRound(m_flagSize * 1.3);
    const int textWidth = metrics.horizontalAdvance(text());
    const int contentWidth
        = flagWidth + (flagWidth ? kFlagGap : 0) + textWidth + (m_arrow ? kArrowGap + kArrowSize : 0);
    // When the row is wider than the box it starts at the padding and runs over on the right only.
    // For the 107 example the row itself is 87 wide: x is 10 in a box of 107 and 16.5 in one of
    // 120.
    qreal x = std::max(qreal(kSidePadding), (width() - contentWidth) / 2.0);
    const qreal mid = height() / 2.0;
    if (flagWidth) {
        overlay_icons::paintFlag(p, QRectF(x, mid - m_flagSize / 2, flagWidth, m_flagSize), m_flag, m_iso, m_flagSize);
        x += flagWidth + kFlagGap;
    }
    p.setPen(m_codeColor);
    p.setFont(font());
    // One spare pixel for rounding in the measured width; the arrow's place is reckoned without
    // it.
    p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    x += textWidth;
    if (m_arrow) {
        x += kArrowGap;
        overlay_icons::paint(p, QRectF(x, mid - kArrowSize / 2.0, kArrowSize, kArrowSize),
                             overlay_icons::Glyph::ChevronDown, kHintGrey);
    }
}

QValidator::State DigitsOnlyValidator::validate(QString &input, int &pos) const
{
    QString digits;
    digits.reserve(input.size());
    int newPos = pos;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        // Compares with the range 0 to 9 instead of asking QChar for digits, so digits of other
        // scripts are dropped too.
        if ((c >= u'0' && c <= u'9') || (m_blanksAndHyphens && (c.isSpace() || c == u'-')))
            digits += c;
        else if (i < pos)
            --newPos;
    }
    input = digits;
    // The cursor steps back once for each character removed before it: "12a34" with the cursor at
    // 3 becomes "1234" with the cursor at 2.
    pos = std::clamp(newPos, 0, int(digits.size()));
    // The input has been rewritten by now, so nothing is ever rejected; an empty result is
    // acceptable as well.
    return Acceptable;
}
