#pragma once
// Draws every cell of a DtTableModel and turns clicks into the model's cell
// events: the select box, the option chip's menu, the action icons and the
// cell's own click.

#include "app/lists/table/dt_table_model.h"

#include <QStyledItemDelegate>

#include <functional>

class DtTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // `hoveredRow` tells which row the pointer is over (-1 for none).
    explicit DtTableDelegate(std::function<int()> hoveredRow, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // Hit areas inside a cell's rectangle, shared by painting and clicks.
    static QRect checkRect(const QRect &cell, const DtColumnInfo &info);
    static QRect chipRect(const QRect &cell, const DtColumnInfo &info, const DtCellContent &content);
    // The place of the `action`-th of `count` icons (all of the column's when
    // `count` is negative).
    static QRect actionRect(const QRect &cell, const DtColumnInfo &info, int action, int count = -1);
    static QRect avatarRect(const QRect &cell, const DtColumnInfo &info);

    // The row background: selected tint, hover tint, stripes, white.
    static QColor rowBackground(const DtTableModel &model, int viewRow, bool hovered, bool tintSelected = true);
    // A view with this property set draws its selected rows in their plain
    // fill (the other part of a frozen table carries the selection tint).
    static constexpr const char *kUntintedSelection = "dtUntintedSelection";

private:
    std::function<int()> m_hoveredRow;
};

// The select box of a row or of the header: ticked blue, else outlined.
void paintDtCheckBox(QPainter &painter, const QRectF &box, bool checked);
