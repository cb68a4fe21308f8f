/*
 * Paints table headers, text cells and yes/no marks through free functions that take a painter and
 * a rectangle, and wraps each in a thin widget whose paintEvent calls the same function. That way
 * a delegate and a widget page share one drawing path. The header functions derive sort mark and
 * colours from the spec alone; a header widget reports a click through its callback and does not
 * change its own sort state.
 */
#include "app/lists/table/dt_cells.h"

#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

using namespace dt_style;

namespace {
constexpr int kDtCellsIconSize = 12;
constexpr int kIconGap = 3;
} // namespace

DtSortMark dtSortMark(const DtColHeaderSpec &spec)
{
    // This test comes first, so a column that is active but not sortable still shows no mark; the
    // colour functions below apply the same rule.
    if (!spec.sortable)
        return DtSortMark::None;
    if (spec.active)
        return spec.ascending ? DtSortMark::Up : DtSortMark::Down;
    return DtSortMark::Unfold;
}

QColor dtHeaderLabelColor(const DtColHeaderSpec &spec)
{
    return dtColor(spec.sortable && spec.active ? kAccent : kMuted);
}

QColor dtHeaderIconColor(const DtColHeaderSpec &spec)
{
    return dtColor(spec.sortable && spec.active ? kAccent : kLine);
}

void paintDtColHeader(QPainter &painter, const QRect &rect, const DtColHeaderSpec &spec, int padding)
{
    const QRect box = rect.adjusted(padding, 0, -padding, 0);
    // Padding can use up a narrow column, for example 10 px at each side of a 20 px one; then
    // nothing is drawn.
    if (box.width() <= 0)
        return;
    const DtSortMark mark = dtSortMark(spec);
    const int iconRoom = mark == DtSortMark::None ? 0 : kIconGap + kDtCellsIconSize;
    const QFont labelFont = dtFont(11, 600, 0.4);
    const QFontMetricsF metrics(labelFont);
    // The icon's room is taken off before the label is cut, so a long label never pushes the icon
    // out. In a 120 px box with a sort mark, iconRoom is 3 + 12 = 15 and the label gets at most
    // 105 px.
    const QString label = metrics.elidedText(spec.label, Qt::ElideRight, qMax(0, box.width() - iconRoom));
    const qreal labelWidth = metrics.horizontalAdvance(label);
    const qreal contentWidth = labelWidth + iconRoom;
    qreal x = box.left();
    // Label and icon are aligned as one block. With a 120 px box starting at 0, a 50 px label and
    // an icon, the content is 65 px wide: centred it starts at 27.5, right-aligned at 55.
    // QRect::right() is left + width - 1, hence the + 1. Other alignments stay at the left edge.
    if (spec.align & Qt::AlignHCenter)
        x = box.left() + (box.width() - contentWidth) / 2.0;
    else if (spec.align & Qt::AlignRight)
        x = box.right() + 1 - contentWidth;

    painter.save();
    painter.setFont(labelFont);
    painter.setPen(dtHeaderLabelColor(spec));
    painter.drawText(QRectF(x, box.top(), labelWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    if (mark != DtSortMark::None) {
        const DtGlyph glyph = mark == DtSortMark::Up ? DtGlyph::ArrowUp
            : mark == DtSortMark::Down               ? DtGlyph::ArrowDown
                                                     : DtGlyph::Unfold;
        const QRectF iconBox(x + labelWidth + kIconGap, box.center().y() - kDtCellsIconSize / 2.0 + 0.5, kDtCellsIconSize,
                             kDtCellsIconSize);
        paintDtGlyph(painter, iconBox, glyph, dtHeaderIconColor(spec));
    }
    painter.restore();
}

DtColHeader::DtColHeader(const DtColHeaderSpec &spec, std::function<void()> onSort, QWidget *parent)
    : QWidget(parent), m_spec(spec), m_onSort(std::move(onSort))
{
    setFixedWidth(spec.width);
    setMinimumHeight(40);
    if (isClickable())
        setCursor(Qt::PointingHandCursor);
    setAccessibleName(spec.label);
}

void DtColHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDtColHeader(painter, rect(), m_spec);
}

void DtColHeader::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the header cancels the click. isClickable() also guarantees that m_onSort
    // holds a function, as calling an empty std::function would throw.
    if (event->button() == Qt::LeftButton && isClickable() && rect().contains(event->position().toPoint())) {
        m_onSort();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// Unlike the header and circle painters, this one does not save and restore the painter: its font
// and pen stay set, so a caller drawing on afterwards must set its own.
void paintDtCellText(QPainter &painter, const QRect &rect, const QString &text, const QColor &textColor, int weight,
                     Qt::Alignment align, qreal pixelSize)
{
    const QFont cellFont = dtFont(pixelSize, weight);
    const QFontMetrics metrics(cellFont);
    painter.setFont(cellFont);
    painter.setPen(textColor);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    // Only the horizontal part of `align` is used; the text is vertically centred whatever the
    // caller passes.
    painter.drawText(rect, int((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

DtCell::DtCell(const QString &value, std::optional<QColor> textColor, std::optional<int> weight, QWidget *parent)
    : QWidget(parent), m_value(value), m_color(textColor.value_or(dtColor(kDtCellColor))), m_weight(weight.value_or(400))
{
    // Expanding lets a layout stretch the cell or shrink it below its size hint, which is the
    // width of the uncut text; the ellipsis then covers the shortfall.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setToolTip(QString());
}

QString DtCell::shownText() const
{
    return QFontMetrics(dtFontOn(this, 12, m_weight)).elidedText(m_value, Qt::ElideRight, width());
}

QSize DtCell::sizeHint() const
{
    const QFontMetrics metrics(dtFontOn(this, 12, m_weight));
    return {metrics.horizontalAdvance(m_value), metrics.height()};
}

void DtCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDtCellText(painter, rect(), m_value, m_color, m_weight);
}

void paintDtStatusCircle(QPainter &painter, const QRectF &square, std::optional<bool> value)
{
    // A missing value is drawn exactly like false, matching DtStatusCircle::isPositive().
    const bool positive = value.value_or(false);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dtColor(positive ? kSuccess : kDanger));
    painter.drawEllipse(square);
    // For an 18 px circle the mark is 11.52 px wide, which leaves 3.24 px on each side.
    const qreal mark = square.width() * 0.64;
    const QRectF markBox(square.center().x() - mark / 2, square.center().y() - mark / 2, mark, mark);
    paintDtGlyph(painter, markBox, positive ? DtGlyph::Check : DtGlyph::Close, Qt::white);
    painter.restore();
}

DtStatusCircle::DtStatusCircle(std::optional<bool> value, int size, QWidget *parent) : QWidget(parent), m_value(value)
{
    setFixedSize(size, size);
}

void DtStatusCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDtStatusCircle(painter, QRectF(rect()), m_value);
}
