/*
 * Paints table cells by the kind of their column and answers clicks and tooltip requests on them.
 * Each request reads the column's info and the cell's content from the model afresh, then works
 * out where the chip, icons, box or avatar lies from the cell's rectangle. Painting and hit
 * testing share those rectangle functions, so a change to one moves the picture and its click area
 * together. The delegate keeps no state but the hover callback, and a click that hits something
 * ends in a call on the model.
 */
#include "app/lists/table/dt_table_delegate.h"

#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_option_chip.h"
#include "app/lists/table/dt_style.h"
#include "platform/text/plain_tool_tip.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

using namespace dt_style;

namespace {

constexpr int kCheckSize = 18;
constexpr int kDtTableDelegateChipHeight = 30;
constexpr int kActionSize = 28;
constexpr int kActionGap = 4;
constexpr QRgb kSelectedTint = 0xFFEFF6FF;
constexpr QRgb kHoverTint = 0xFFF5F9FF;
constexpr QRgb kStripe = 0xFFFAFBFC;
constexpr QRgb kRowLine = 0xFFF1F5F9;

// Null when the index is invalid or belongs to another model class, a proxy included, so callers
// test the result first.
const DtTableModel *dtModel(const QModelIndex &index)
{
    return qobject_cast<const DtTableModel *>(index.model());
}

QRect inner(const QRect &cell, const DtColumnInfo &info)
{
    return cell.adjusted(info.padding, 0, -info.padding, 0);
}

// The pill is 20 px wider than its text but no wider than the padded cell. A 40 px text gives a 60
// px pill and 60 - 18 = 42 px for eliding, so the text stays whole until the cell itself is too
// narrow.
void paintBadge(QPainter &painter, const QRect &cell, const DtColumnInfo &info, const DtCellContent &content)
{
    const QRect box = inner(cell, info);
    // Measured in the font the painter draws it in: the kit's size over the
    // view's family.
    const QFont badgeFont = dtFont(12, 600).resolve(painter.font());
    const QFontMetrics metrics(badgeFont);
    const int width = qMin(box.width(), metrics.horizontalAdvance(content.text) + 20);
    int x = box.left();
    if (info.align & Qt::AlignHCenter)
        x = box.left() + (box.width() - width) / 2;
    const qreal height = qMin(info.badgeHeight, cell.height());
    const QRectF pill(x, cell.center().y() - height / 2.0 + 0.5, width, height);
    painter.setRenderHint(QPainter::Antialiasing);
    if (content.border.isValid())
        painter.setPen(QPen(content.border, 1));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(content.background.isValid() ? content.background : QColor::fromRgba(0xFFF5F5F5));
    // A pen straddles the path it follows, so a bordered pill is pulled in by half a pixel to keep
    // its 1 px stroke inside the rectangle.
    painter.drawRoundedRect(content.border.isValid() ? pill.adjusted(0.5, 0.5, -0.5, -0.5) : pill, height / 2.0,
                            height / 2.0);
    painter.setFont(badgeFont);
    painter.setPen(content.color.isValid() ? content.color : dtColor(kMuted));
    // The pill is as wide as the text's whole-pixel advance; the text's own
    // width can be a fraction more, so eliding gets a pixel of slack.
    painter.drawText(pill.adjusted(9, 0, -9, 0), Qt::AlignCenter,
                     metrics.elidedText(content.text, Qt::ElideRight, int(pill.width()) - 18));
}

// Painting and hit testing both build the look here, because the look decides how wide the chip
// is.
DtOptionChipLook chipLookFor(const DtColumnInfo &info, const DtCellContent &content)
{
    DtOptionChipLook look = dtOptionChipLook(content.options, content.text, info.placeholder);
    look.dotted = info.chipDotted;
    return look;
}

// QRect::center() rounds down for even sizes, and the + 1 makes up for it. In a cell 48 px high
// from y = 0 the centre is 23, so the chip starts at 23 - 15 + 1 = 9 and leaves 9 px above and
// below.
QRect chipRectFor(const QRect &cell, const DtColumnInfo &info, const DtOptionChipLook &look)
{
    const QRect box = inner(cell, info);
    const int width = dtOptionChipWidth(look, box.width());
    return {box.left(), cell.center().y() - kDtTableDelegateChipHeight / 2 + 1, width, kDtTableDelegateChipHeight};
}

} // namespace

void paintDtCheckBox(QPainter &painter, const QRectF &box, bool checked)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (checked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(dtColor(kAccent));
        painter.drawRoundedRect(box, 4, 4);
        paintDtGlyph(painter, box.adjusted(2, 2, -2, -2), DtGlyph::Check, Qt::white);
    } else {
        painter.setPen(QPen(QColor::fromRgba(0xFF94A3B8), 1.5));
        painter.setBrush(Qt::white);
        // Half of the 1.5 px pen lies outside its path, so the outline is drawn 0.75 px further in
        // and the unticked box looks as large as the ticked one.
        painter.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
    painter.restore();
}

// An empty function is allowed: no row then counts as hovered, and the icons of an actionsOnHover
// column stay hidden and cannot be clicked.
DtTableDelegate::DtTableDelegate(std::function<int()> hoveredRow, QObject *parent)
    : QStyledItemDelegate(parent), m_hoveredRow(std::move(hoveredRow))
{
}

// A left-aligned box goes to the padded left edge only where more than 3 * 18 = 54 px lie inside
// the padding; otherwise it is centred on the whole cell. A cell 40 px wide from x = 0 gives 19 -
// 9 + 1 = 11, with 11 px on either side.
QRect DtTableDelegate::checkRect(const QRect &cell, const DtColumnInfo &info)
{
    const QRect box = inner(cell, info);
    const int x = (info.align & Qt::AlignLeft) && !(info.align & Qt::AlignHCenter) && box.width() > 3 * kCheckSize
        ? box.left()
        : cell.center().x() - kCheckSize / 2 + 1;
    return {x, cell.center().y() - kCheckSize / 2 + 1, kCheckSize, kCheckSize};
}

QRect DtTableDelegate::chipRect(const QRect &cell, const DtColumnInfo &info, const DtCellContent &content)
{
    return chipRectFor(cell, info, chipLookFor(info, content));
}

// `action` is a position among the icons drawn, not an index into the column's actions, so a
// caller showing a subset passes the slot and the number shown. Three icons take 3 * 28 + 2 * 4 =
// 92 px, each starting 32 px after the one before.
QRect DtTableDelegate::actionRect(const QRect &cell, const DtColumnInfo &info, int action, int count)
{
    const QRect box = inner(cell, info);
    if (count < 0)
        count = int(info.actionGlyphs.size());
    const int total = count * kActionSize + qMax(0, count - 1) * kActionGap;
    int x = box.left();
    if (info.align & Qt::AlignHCenter)
        x = box.left() + (box.width() - total) / 2;
    else if (info.align & Qt::AlignRight)
        x = box.right() + 1 - total;
    return {x + action * (kActionSize + kActionGap), cell.center().y() - kActionSize / 2 + 1, kActionSize,
            kActionSize};
}

QRect DtTableDelegate::avatarRect(const QRect &cell, const DtColumnInfo &info)
{
    const QRect box = inner(cell, info);
    return {box.left(), cell.center().y() - info.avatarSize / 2 + 1, info.avatarSize, info.avatarSize};
}

// The first match wins: a selected row keeps its tint under the pointer, and hover covers the
// stripe. Rows count from 0, so stripes fall on the second, the fourth and so on.
QColor DtTableDelegate::rowBackground(const DtTableModel &model, int viewRow, bool hovered, bool tintSelected)
{
    if (tintSelected && model.isRowSelected(viewRow))
        return dtColor(kSelectedTint);
    if (hovered)
        return dtColor(kHoverTint);
    if (model.striped() && viewRow % 2 == 1)
        return dtColor(kStripe);
    return Qt::white;
}

// Draws the cell without calling the base class, so the style's own selection and focus marks do
// not appear. The background and the line under the row go first and the content goes over them.
void DtTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const DtTableModel *model = dtModel(index);
    if (!model)
        return;
    const int row = index.row();
    const int column = index.column();
    const QRect cell = option.rect;
    const bool hovered = m_hoveredRow && m_hoveredRow() == row;
    const DtColumnInfo info = model->columnInfo(column);
    const DtCellContent content = model->cellContent(row, column);

    painter->save();
    // A missing widget and an unset property both leave the selection tint on.
    const bool tintSelected = !(option.widget && option.widget->property(kUntintedSelection).toBool());
    painter->fillRect(cell, rowBackground(*model, row, hovered, tintSelected));
    painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), dtColor(kRowLine));
    // Keeps content, custom painting included, out of the neighbouring cells; the restore at the
    // end lifts the clip.
    painter->setClipRect(cell);

    switch (info.kind) {
    case DtCellKind::Text:
        paintDtCellText(*painter, inner(cell, info), content.text,
                        content.color.isValid() ? content.color : dtColor(kDtCellColor), content.weight, info.align);
        break;
    case DtCellKind::Avatar: {
        const QRect avatar = avatarRect(cell, info);
        paintDtAvatar(*painter, QRectF(avatar), content.text, content.imageUrl);
        // QRect::right() is the last pixel inside, so + 11 leaves a 10 px gap. An avatar at 8..39
        // in a cell padded to end at 191 puts the text at 50 with a width of 142, which ends at
        // 191 again.
        const QRect text(avatar.right() + 11, cell.top(), inner(cell, info).right() - avatar.right() - 10,
                         cell.height());
        paintDtCellText(*painter, text, content.text, content.color.isValid() ? content.color : dtColor(kStrong),
                        content.weight, Qt::AlignLeft, 13);
        break;
    }
    case DtCellKind::OptionChip: {
        const DtOptionChipLook look = chipLookFor(info, content);
        paintDtOptionChip(*painter, QRectF(chipRectFor(cell, info, look)), look);
        break;
    }
    case DtCellKind::StatusCircle: {
        const QRect box = inner(cell, info);
        const int x = (info.align & Qt::AlignHCenter) ? cell.center().x() - 8 : box.left();
        paintDtStatusCircle(*painter, QRectF(x, cell.center().y() - 8, 18, 18), content.flag);
        break;
    }
    case DtCellKind::Check:
        // A cell without a flag is drawn unticked.
        paintDtCheckBox(*painter, QRectF(checkRect(cell, info)), content.flag.value_or(false));
        break;
    case DtCellKind::Badge:
        paintBadge(*painter, cell, info, content);
        break;
    case DtCellKind::Actions:
        if (!info.actionsOnHover || hovered) {
            // content.actions holds indexes into the column's action lists, packed from slot 0:
            // with {0, 2}, action 2 is drawn in slot 1 and action 1 leaves no hole.
            const int count = int(content.actions.size());
            for (int slot = 0; slot < count; ++slot) {
                const int i = content.actions.at(slot);
                const QRect button = actionRect(cell, info, slot, count);
                // value() gives an invalid colour for an index past the end, which falls back to
                // the muted grey. The glyph is read with at(), so each action offered must have
                // one.
                const QColor tint = info.actionColors.value(i).isValid() ? info.actionColors.value(i) : dtColor(kMuted);
                paintDtGlyph(*painter, QRectF(button).adjusted(5, 5, -5, -5), info.actionGlyphs.at(i), tint);
            }
        }
        break;
    case DtCellKind::Custom:
        model->paintCustom(*painter, cell, row, column, {row, model->isRowSelected(row), hovered});
        break;
    }
    painter->restore();
}

QSize DtTableDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const DtTableModel *model = dtModel(index);
    return {model ? model->columnInfo(index.column()).width : 120, 48};
}

// Acts on the release of the left button. Presses and double clicks are reported as handled
// without doing anything, which keeps the view from starting an edit of its own. True means the
// click was used, false leaves it to the view.
bool DtTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *itemModel, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    auto *model = qobject_cast<DtTableModel *>(itemModel);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (!model || mouse->button() != Qt::LeftButton)
        return false;
    const QPoint pos = mouse->position().toPoint();
    const QRect cell = option.rect;
    if (!cell.contains(pos))
        return false;
    const int row = index.row();
    const int column = index.column();
    const DtColumnInfo info = model->columnInfo(column);

    switch (info.kind) {
    case DtCellKind::Check:
        // The whole narrow cell is the box's target: easier to hit.
        model->toggleRow(row);
        return true;
    case DtCellKind::OptionChip: {
        const DtCellContent content = model->cellContent(row, column);
        const QRect chip = chipRect(cell, info, content);
        if (!chip.contains(pos))
            return false;
        auto *host = const_cast<QWidget *>(option.widget);
        auto *view = qobject_cast<QAbstractItemView *>(host);
        // option.rect is in the viewport's coordinates, so the menu is anchored there and not to
        // the view, whose origin can differ by its frame and headers.
        QWidget *anchorHost = view ? view->viewport() : host;
        if (!anchorHost)
            return false;
        // Stays unset, which is not the same as an empty label, when the column has no entry for
        // adding a value.
        std::optional<QString> addLabel;
        if (info.hasAddNew)
            addLabel = info.addLabel;
        // The row may move while the menu is open (a reload, a sort): the
        // choice goes to the row that was clicked, found again by position
        // only if the model is still the same one.
        QPointer<DtTableModel> guard(model);
        const QPersistentModelIndex target(index);
        openDtOptionMenu(anchorHost, chip, content.options, content.text, info.plainItems, addLabel,
                         [guard, target](const QString &value) {
                             // The guard turns null when the model is destroyed, and the
                             // persistent index turns invalid when its row is removed or the model
                             // is reset. In either case the choice is dropped instead of landing
                             // on another row.
                             if (guard && target.isValid())
                                 guard->chooseOption(target.row(), target.column(), value);
                         });
        return true;
    }
    case DtCellKind::Actions: {
        // The same hover rule as in paint, so an icon that is not drawn cannot be triggered.
        const bool shown = !info.actionsOnHover || (m_hoveredRow && m_hoveredRow() == row);
        if (!shown)
            return false;
        const QList<int> offered = model->cellContent(row, column).actions;
        // Slots are measured with the same count as in paint. A click in the 4 px gap between two
        // icons hits neither and stays unhandled.
        for (int slot = 0; slot < offered.size(); ++slot) {
            if (actionRect(cell, info, slot, int(offered.size())).contains(pos)) {
                model->triggerAction(row, column, offered.at(slot));
                return true;
            }
        }
        return false;
    }
    default:
        if (info.clickable) {
            model->clickCell(row, column);
            return true;
        }
        return false;
    }
}

bool DtTableDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                const QModelIndex &index)
{
    const DtTableModel *model = dtModel(index);
    if (!model || !event || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const DtColumnInfo info = model->columnInfo(index.column());
    const QPoint pos = event->pos();
    QString tip;
    if (info.kind == DtCellKind::OptionChip) {
        if (chipRect(option.rect, info, model->cellContent(index.row(), index.column())).contains(pos))
            tip = info.tooltip;
    } else if (info.kind == DtCellKind::Actions) {
        const QList<int> offered = model->cellContent(index.row(), index.column()).actions;
        // The slot finds the icon, and offered.at(slot) names the action whose tip is shown; an
        // action without a tip gives an empty one.
        for (int slot = 0; slot < offered.size(); ++slot)
            if (actionRect(option.rect, info, slot, int(offered.size())).contains(pos))
                tip = info.actionTooltips.value(offered.at(slot));
    } else if (info.kind == DtCellKind::Text || info.kind == DtCellKind::Avatar) {
        // Only a text that is cut short needs its full form on hover.
        const DtCellContent content = model->cellContent(index.row(), index.column());
        // The avatar and its 10 px gap come off the padded width, matching the text rectangle in
        // paint: 200 px with a 32 px avatar leaves 158 px.
        const int room = inner(option.rect, info).width() - (info.kind == DtCellKind::Avatar ? info.avatarSize + 10 : 0);
        if (QFontMetrics(dtFont(12, content.weight).resolve(option.font)).horizontalAdvance(content.text) > room)
            tip = content.text;
    }
    if (tip.isEmpty()) {
        // Takes down a tip still standing from another cell or icon.
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    platform::showPlainToolTip(event->globalPos(), tip, view);
    return true;
}
