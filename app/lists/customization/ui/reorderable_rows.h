#pragma once
// A column of rows that the user reorders by dragging a row's handle. It
// does not scroll by itself (the page does). A drop reports the old index
// and the target slot counted before the row is taken out, as reorderable
// lists do: moving the first of three rows below the last reports (0, 3).

#include <QList>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

class ReorderableRows : public QWidget
{
    Q_OBJECT
public:
    explicit ReorderableRows(QWidget *parent = nullptr);

    // Replaces the rows (deleting the old ones). A drag starts from a row's
    // handle only; with dragging off no row moves.
    void setRows(const QList<QWidget *> &rows, const QList<QWidget *> &handles);
    void setDragEnabled(bool enabled);
    bool dragEnabled() const { return m_dragEnabled; }
    int count() const { return int(m_rows.size()); }
    QWidget *row(int index) const;

    // The index being dragged, or -1.
    int draggedIndex() const { return m_dragged; }
    // The slot a drag would drop into at `y` (in this widget).
    int slotAt(int y) const;

signals:
    void moved(int oldIndex, int newIndex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateIndicator();

    QVBoxLayout *m_column;
    QList<QPointer<QWidget>> m_rows;
    QList<QPointer<QWidget>> m_handles;
    bool m_dragEnabled = true;
    int m_dragged = -1;
    int m_slot = -1;
    QWidget *m_indicator = nullptr;
};
