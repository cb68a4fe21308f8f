/*
 * Paints the table's header row and turns mouse clicks on it into calls to the model. Column
 * details, sort state and the select-all state are read from the DtTableModel at each paint, so
 * the view itself keeps only its look and the section pressed last. A press records a section, and
 * the release reports it if the pointer is still there.
 */
#include "app/lists/table/dt_header_view.h"

#include "app/lists/table/dt_cells.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_delegate.h"
#include "app/lists/table/dt_table_model.h"

#include <QMouseEvent>
#include <QPainter>

using namespace dt_style;

DtHeaderView::DtHeaderView(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // QHeaderView's own click and sort handling stays off, since the mouse handlers below do that
    // work.
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSortIndicatorShown(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
    setFixedHeight(40);
    setMouseTracking(true);
}

void DtHeaderView::setModel(QAbstractItemModel *model)
{
    QHeaderView::setModel(model);
}

DtTableModel *DtHeaderView::dtModel() const
{
    // Null when no model is set or it is of another type, so callers check the result before using
    // it.
    return qobject_cast<DtTableModel *>(model());
}

void DtHeaderView::setLook(const DtHeaderLook &look)
{
    m_look = look;
    viewport()->update();
}

void DtHeaderView::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before the base class opens its own on the same
        // viewport. The fill covers the stretch beyond the last section.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), dtColor(m_look.fill));
    }
    QHeaderView::paintEvent(event);
    QPainter painter(viewport());
    // The rules come after the sections, whose fill would otherwise cover them.
    painter.fillRect(QRect(0, height() - 1, viewport()->width(), 1), dtColor(kLine));
    if (m_look.ruleAbove)
        painter.fillRect(QRect(0, 0, viewport()->width(), 1), dtColor(kLine));
}

void DtHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    const DtTableModel *model = dtModel();
    if (!model || logicalIndex >= model->columns())
        return;
    const DtColumnInfo info = model->columnInfo(logicalIndex);
    painter->save();
    painter->fillRect(rect, dtColor(m_look.fill));
    if (info.kind == DtCellKind::Check) {
        if (model->hasToggleAll())
            paintDtCheckBox(*painter, QRectF(DtTableDelegate::checkRect(rect, info)), model->allRowsSelected());
    } else {
        DtColHeaderSpec spec;
        spec.label = info.label;
        spec.width = rect.width();
        spec.sortable = info.sortable;
        spec.align = info.align;
        spec.active = info.sortable && model->sort().key == info.key;
        spec.ascending = model->sort().ascending;
        paintDtColHeader(*painter, rect, spec, info.padding);
    }
    painter->restore();
}

void DtHeaderView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? logicalIndexAt(event->position().toPoint()) : -1;
    event->accept();
}

void DtHeaderView::mouseReleaseEvent(QMouseEvent *event)
{
    const int section = logicalIndexAt(event->position().toPoint());
    const int pressed = m_pressed;
    m_pressed = -1;
    event->accept();
    // Dragging off to another section before letting go cancels the click.
    if (event->button() != Qt::LeftButton || section < 0 || section != pressed)
        return;
    if (DtTableModel *model = dtModel())
        model->headerClicked(section);
}

void DtHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    // Only sortable sections and the select-all box look clickable.
    const int section = logicalIndexAt(event->position().toPoint());
    const DtTableModel *model = dtModel();
    bool clickable = false;
    if (model && section >= 0 && section < model->columns()) {
        const DtColumnInfo info = model->columnInfo(section);
        clickable = info.sortable || (info.kind == DtCellKind::Check && model->hasToggleAll());
    }
    viewport()->setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    event->accept();
}

// The second press of a quick pair arrives here and not in mousePressEvent, so m_pressed stays -1
// and its release tells the model nothing.
void DtHeaderView::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}
