/*
 * Lays out rows in a column and turns a mouse drag on a row's handle into one moved signal.
 * setRows installs this widget as event filter on the handles; eventFilter then follows press,
 * move and release, while slotAt turns the pointer's height into a target slot and updateIndicator
 * draws the drop line there. The widget does not reorder its own rows: whoever receives moved has
 * to call setRows with the new order. m_rows and m_handles run in parallel, so a handle's index is
 * also its row's.
 */
#include "app/lists/customization/ui/reorderable_rows.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QVBoxLayout>

ReorderableRows::ReorderableRows(QWidget *parent) : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The drop line, drawn above the rows while a drag is on.
    m_indicator = new QWidget(this);
    m_indicator->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_indicator->setAutoFillBackground(true);
    QPalette palette = m_indicator->palette();
    palette.setColor(QPalette::Window, QColor(0x21, 0x96, 0xF3));
    m_indicator->setPalette(palette);
    m_indicator->hide();
}

// The rows passed in must be new widgets: one that is shown already would be deleted with the old
// rows. A row without a handle, or with a null one, is shown but cannot be dragged.
void ReorderableRows::setRows(const QList<QWidget *> &rows, const QList<QWidget *> &handles)
{
    // A drag under way ends here, because its indexes refer to the old rows.
    m_dragged = -1;
    m_slot = -1;
    // The old rows go on the next turn: this may run inside a click on one of
    // them.
    for (const QPointer<QWidget> &old : std::as_const(m_rows)) {
        if (!old)
            continue;
        m_column->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    m_rows.clear();
    m_handles.clear();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QWidget *row = rows.at(i);
        row->setParent(this);
        m_column->addWidget(row);
        m_rows.append(row);
        QWidget *handle = i < handles.size() ? handles.at(i) : nullptr;
        m_handles.append(handle);
        if (handle) {
            handle->installEventFilter(this);
            handle->setCursor(m_dragEnabled ? Qt::OpenHandCursor : Qt::ArrowCursor);
        }
        // Setting a parent hides a widget, so the row has to be shown again.
        row->show();
    }
    updateIndicator();
}

void ReorderableRows::setDragEnabled(bool enabled)
{
    m_dragEnabled = enabled;
    for (const QPointer<QWidget> &handle : std::as_const(m_handles))
        if (handle)
            handle->setCursor(enabled ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

QWidget *ReorderableRows::row(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index).data() : nullptr;
}

// The result runs from 0 to the number of rows and changes at each row's middle. With three rows
// 40 high, y = 10 gives 0, y = 30 gives 1 and y = 110 gives 3, the slot after the last row.
int ReorderableRows::slotAt(int y) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const QWidget *row = m_rows.at(i);
        if (row && y < row->geometry().center().y())
            return i;
    }
    return int(m_rows.size());
}

bool ReorderableRows::eventFilter(QObject *watched, QEvent *event)
{
    // Handles of replaced rows are no longer in the list, so their late events pass through
    // untouched.
    const int index = int(m_handles.indexOf(qobject_cast<QWidget *>(watched)));
    if (index < 0 || !m_dragEnabled)
        return QWidget::eventFilter(watched, event);
    auto *handle = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_dragged = index;
            m_slot = index;
            handle->setCursor(Qt::ClosedHandCursor);
            // The dragged row is drawn raised.
            auto *raised = new QGraphicsDropShadowEffect(m_rows.at(index));
            raised->setBlurRadius(16);
            raised->setOffset(0, 2);
            raised->setColor(QColor(0, 0, 0, 60));
            m_rows.at(index)->setGraphicsEffect(raised);
            updateIndicator();
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (m_dragged >= 0) {
            // The event's own position is relative to the handle; slotAt needs it in this widget's
            // coordinates.
            const QPoint at = mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            m_slot = slotAt(at.y());
            updateIndicator();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_dragged >= 0) {
            const QPoint at = mapFromGlobal(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            const int from = m_dragged;
            const int to = slotAt(at.y());
            if (QWidget *row = m_rows.at(from))
                row->setGraphicsEffect(nullptr);
            handle->setCursor(Qt::OpenHandCursor);
            // The drag state is cleared before the signal, so a receiver that calls setRows or
            // draggedIndex finds no drag on.
            m_dragged = -1;
            m_slot = -1;
            updateIndicator();
            // Slots are counted with the dragged row still in place, so the two beside it leave it
            // where it is: for row 1 these are slots 1 and 2.
            if (to != from && to != from + 1)
                emit moved(from, to); // may rebuild the rows: nothing of this row is used after it
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ReorderableRows::updateIndicator()
{
    if (m_dragged < 0 || m_slot < 0 || m_slot == m_dragged || m_slot == m_dragged + 1) {
        m_indicator->hide();
        return;
    }
    int y = 0;
    if (m_slot < m_rows.size() && m_rows.at(m_slot))
        y = m_rows.at(m_slot)->geometry().top();
    else if (!m_rows.isEmpty() && m_rows.last())
        y = m_rows.last()->geometry().bottom();
    // The line covers the last pixel above the boundary and the first below it; at slot 0 it is
    // held at the top edge so that it is not cut.
    m_indicator->setGeometry(0, std::max(0, y - 1), width(), 2);
    // Rows added by setRows come later in the stacking order and would cover the line.
    m_indicator->raise();
    m_indicator->show();
}
